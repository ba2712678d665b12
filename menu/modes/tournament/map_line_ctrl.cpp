/*
 * Fills one bracket half round by round. The winners' portraits are copied from the slots of the
 * round before, so the heroes must be loaded first and the results drawn in playing order.
 */
#include "menu/modes/tournament/map_line_ctrl.h"

#include <algorithm>

#include "data/heroes_mng.h"

void CopyPicture(HeroPortraitImage* to, const HeroPortraitImage* from) {
    if (to && from) to->portrait = from->portrait;
}

void MapLineCtrl::LoadTournamentHeroes(const std::vector<int>& heroIds) {
    HeroesMng* mng = HeroesMng::Instance();
    // Stops at the shorter of the two lists, so extra ids are ignored.
    std::size_t n = std::min(heroIds.size(), knockoutImgs.size());
    for (std::size_t i = 0; i < n; ++i)
        if (knockoutImgs[i] && mng) knockoutImgs[i]->portrait = mng->GetAvatar(heroIds[i]);
}

void MapLineCtrl::LoadKnockoutResults(const std::vector<int>& rs) {
    std::size_t n = std::min(rs.size(), lineQuarterfinalCtrls.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (lineQuarterfinalCtrls[i]) lineQuarterfinalCtrls[i]->ShowLine(rs[i]);
        // Match i is played between slots 2i and 2i + 1. For match 1, result 1 copies slot 2, the
        // upper hero, and another result copies slot 3.
        CopyPicture(quarterImgs[i].get(), knockoutImgs[rs[i] == 1 ? 2 * i : 2 * i + 1].get());
    }
}

void MapLineCtrl::LoadQuarterResults(const std::vector<int>& rs) {
    std::size_t n = std::min(rs.size(), lineSemifinalCtrls.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (lineSemifinalCtrls[i]) lineSemifinalCtrls[i]->ShowLine(rs[i]);
        CopyPicture(semiImgs[i].get(), quarterImgs[rs[i] == 1 ? 2 * i : 2 * i + 1].get());
    }
}

void MapLineCtrl::LoadSemiResult(int r) {
    if (linefinalCtrl) linefinalCtrl->ShowLine(r);
    // The half's last match has just two slots, 0 above and 1 below.
    CopyPicture(finalImg.get(), semiImgs[r == 1 ? 0 : 1].get());
}

// Clears the lines and the winners' slots; the eight starting portraits stay until
// LoadTournamentHeroes replaces them.
void MapLineCtrl::ResetMapView() {
    for (auto& l : lineQuarterfinalCtrls)
        if (l) l->ShowLine(-1);
    for (auto& l : lineSemifinalCtrls)
        if (l) l->ShowLine(-1);
    if (linefinalCtrl) linefinalCtrl->ShowLine(-1);
    for (auto& img : quarterImgs)
        if (img) img->portrait = nobodySprite;
    for (auto& img : semiImgs)
        if (img) img->portrait = nobodySprite;
    if (finalImg) finalImg->portrait = nobodySprite;
}
