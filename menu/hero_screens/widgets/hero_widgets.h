#pragma once
// Builders of the hero widgets every hero-choosing view shows, in the style kit's look: the
// single-hero recycling grid, the stat panel, the idle preview, the unlock-status widget, the
// unlock buttons and the unlocked-heroes header. Each returns its controller, wired to its nodes.
//
//   SelectHeroesController* grid = hero_widgets::SingleHeroGrid(view, "Grid", ui::Center(-200, -40, 560, 450));
//   HeroesListDetailCtrl* stats = hero_widgets::StatPanel(view, "Stats", ui::Center(390, -150, 380, 210));
//   HeroesListPreviewCtrl* preview = hero_widgets::Preview(view, "Preview", ui::Center(390, 110, 380, 300));
//
// Node names (for tests and the views' own code): a grid row is "Cell a to b" under
// "<grid>/Content", its cells "Cell0".."Cell4", each with the parts SelectHeroCellView names.
#include <string>

#include "engine/ui/ui.h"

class BtnUnlockStatesCtrl;
class HeroesHeaderCtrl;
class HeroesListDetailCtrl;
class HeroesListPreviewCtrl;
class MultiSelectHeroController;
class SelectHeroesController;
class UnlockStatusCtrl;

namespace hero_widgets {

// Cells a row and the cell size of the single-hero grid.
constexpr int kCellsPerRow = 5;

// One hero cell: a pressable card with the portrait ("Content/Plate/Avatar"), the name
// ("Content/Name"), the status line ("Content/Status") and the hidden frame ("Content/Frame").
ae::GameObject* HeroCard(ae::GameObject* parent, const std::string& name, const ae::ui::RectSpec& rect);
// The recycling grid: a clipped viewport, its row template (inactive, under the grid) and the
// data source. training: the Training view's cells (SelectTrainingHeroCellView).
SelectHeroesController* SingleHeroGrid(ae::GameObject* parent, const std::string& name, const ae::ui::RectSpec& rect,
                                       bool training = false);
// The versus multi grid on the recycling scroll view: rows of kCellsPerRow cells with the
// parts MultiSelectHeroViewCell names; empty until its LoadData.
MultiSelectHeroController* VersusMultiGrid(ae::GameObject* parent, const std::string& name,
                                           const ae::ui::RectSpec& rect);
// Attack, HP, Ki and critical chance, as numbers and bars, on a card.
HeroesListDetailCtrl* StatPanel(ae::GameObject* parent, const std::string& name, const ae::ui::RectSpec& rect);
// The idle animation with the hero's name, the lock icon and the highlight, on a card.
HeroesListPreviewCtrl* Preview(ae::GameObject* parent, const std::string& name, const ae::ui::RectSpec& rect);
// The cost or progress line with the kind's icon and an unlock button ("BtnUnlock", bound to
// onUnlock), or "Unlocked"; withButton adds the second button "Btn" (UnlockStatusBtnCtrl).
UnlockStatusCtrl* UnlockStatus(ae::GameObject* parent, const std::string& name, const ae::ui::RectSpec& rect,
                               std::function<void()> onUnlock = {}, bool withButton = false,
                               std::function<void()> onBtn = {});
// The seven unlock buttons over each other: coin and gem pay ("Buy", the mark, the price), video
// asks for one video ("watch n/m"), spin shows its count; an unlocked hero's shows nothing.
BtnUnlockStatesCtrl* UnlockButtons(ae::GameObject* parent, const std::string& name, const ae::ui::RectSpec& rect);
// A hero screen's unlock row: the status widget's icon and line on the left (no button of its
// own; withButton makes it an UnlockStatusBtnCtrl without its second button) and the unlock
// buttons ("Buttons") on the right.
struct UnlockRow {
    UnlockStatusCtrl* status = nullptr;
    BtnUnlockStatesCtrl* buttons = nullptr;
};
UnlockRow UnlockStatusWithButtons(ae::GameObject* parent, const std::string& name, const ae::ui::RectSpec& rect,
                                  bool withButton = false);
// The coin and gem marks ("Coin", "Gem", hidden) at the left of a cell's status strip.
void StatusMarks(ae::GameObject* strip);
// "unlocked: n/m".
HeroesHeaderCtrl* HeroesHeader(ae::GameObject* parent, const std::string& name, const ae::ui::RectSpec& rect);
// The icon of an unlock kind (UnlockStatusCtrl's order: coin, gem, video, spin, login gift).
ae::UIImage* KindIcon(ae::GameObject* parent, const std::string& name, const ae::ui::RectSpec& rect, int icon);

}  // namespace hero_widgets
