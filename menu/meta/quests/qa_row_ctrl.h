#pragma once
// What a quest row and an achievement row share: the background in its two looks, the progress
// bar and text, the description and the claim button.
#include "engine/core/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_progress_bar.h"

class QARowCtrl : public ae::Behaviour {
public:
    ae::Ref<ae::UIImage> bgImg;
    ae::Color normalSprite = ae::Color::White();
    ae::Color claimableSprite = ae::Color::White();
    ae::Ref<ae::UIProgressBar> progressor;
    ae::Ref<ae::UILabel> questProgressText;
    ae::Ref<ae::UILabel> questDescText;
    ae::Ref<ae::UIButton> btnClaim;
    ae::Ref<ae::GameObject> progressObj;  // shown while not claimable

    // progressor = progress / goal (may pass 1); the text "progress / goal".
    void LoadDailyProgress(int progress, int goal);
    void ShowClaimable();
    void HideClaimable();
    // The claim button as a plain "Claim", or dimmed as "claimed".
    void SetClaimButton(bool claimed);
};
