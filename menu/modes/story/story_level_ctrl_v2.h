#pragma once
// One level button of the story map, with its three looks: closed (not pressable, no stars),
// playable (pressable, with its stars) and the special level won (its own picture and stars, not
// pressable). Its button calls AttackLevel.
#include "engine/core/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "menu/modes/story/story_level_stars_ctrl_v2.h"

class StoryLevelCtrlV2 : public ae::Behaviour {
public:
    enum class Look { Off, On, FinishSpecial };

    int level = 0;  // 0..8
    int state = 0;  // the chapter, 0..3
    ae::Ref<ae::UIImage> levelImg;
    // The three pictures: the colours the level's image takes.
    ae::Color onSprite, offSprite, specialSprite;
    ae::Ref<ae::UIButton> btnAttack;
    ae::Ref<StoryLevelStarsCtrlV2> starsCtrl;

    void SetOffLevel();
    void SetOnLevel(int nStars);
    void SetFinishSpecialLevel(int nStars);
    void AttackLevel();
    Look look() const { return look_; }

private:
    void Set(Look look, bool pressable, int nStars);
    Look look_ = Look::Off;
};
