#pragma once
// One half of the tournament bracket: eight heroes' portraits down to the half's finalist, with
// the lines of its seven matches.
#include <array>
#include <vector>

#include "data/hero_portrait.h"
#include "data/hero_portrait_image.h"
#include "engine/core/world.h"
#include "menu/modes/tournament/line_win_ctrl.h"

class MapLineCtrl : public ae::Behaviour {
public:
    std::array<ae::Ref<LineWinCtrl>, 4> lineQuarterfinalCtrls;  // the four knockout matches
    std::array<ae::Ref<LineWinCtrl>, 2> lineSemifinalCtrls;     // the two quarter-final matches
    ae::Ref<LineWinCtrl> linefinalCtrl;                          // the semi-final match
    HeroPortrait nobodySprite;                                   // an undecided slot
    std::array<ae::Ref<HeroPortraitImage>, 8> knockoutImgs;
    std::array<ae::Ref<HeroPortraitImage>, 4> quarterImgs;
    std::array<ae::Ref<HeroPortraitImage>, 2> semiImgs;
    ae::Ref<HeroPortraitImage> finalImg;

    // At most eight ids; the slots past the given ones are left alone.
    void LoadTournamentHeroes(const std::vector<int>& heroIds);
    // One result per match of the stage (1: the upper hero went on); missing results draw nothing.
    void LoadKnockoutResults(const std::vector<int>& rs);
    void LoadQuarterResults(const std::vector<int>& rs);
    void LoadSemiResult(int rs);
    void ResetMapView();
};

// Gives an image the picture of another (nothing when either is missing).
void CopyPicture(HeroPortraitImage* to, const HeroPortraitImage* from);
