// The versus multi grid's look: the single-hero grid's rows with a second frame, the try label
// and the lock icon on each cell.
#include "data/hero_portrait_image.h"
#include "menu/hero_screens/widgets/hero_widgets.h"
#include "menu/modes/versus/multi_select_hero_controller.h"
#include "menu/modes/versus/multi_select_heroes_view_cell.h"
#include "style/style_kit.h"

using ae::Color;
using ae::GameObject;
using ae::UIImage;
namespace ui = ae::ui;

namespace hero_widgets {

namespace {
// A clear panel with only an outline, so the portrait stays visible inside it. It starts hidden
// and takes no raycasts, which leaves taps to the card's button.
UIImage* Frame(GameObject* content, const std::string& name, Color color) {
    UIImage* f = ui::Panel(content, name, ui::Fill(), Color::Clear(), ae::UIShape::RoundedRect, 10);
    f->outlineColor = color;
    f->outlineThickness = 4;
    f->raycastTarget = false;
    f->gameObject()->SetActive(false);
    return f;
}

// The card itself carries the button and the cell component, while the visible parts sit under
// Content. The component is added last, when all the nodes of the cell are in place.
void Cell(GameObject* row, const std::string& name) {
    UIImage* card = ui::Panel(row, name, ui::Fill(), Color::RGB(24, 30, 54), ae::UIShape::RoundedRect, 10);
    card->gameObject()->AddComponent<ae::UIButton>();
    GameObject* content = ui::Node(card->gameObject(), "Content", ui::Fill());
    UIImage* plate = ui::Panel(content, "Plate", ui::Stretch(4, 4, 4, 4), Color::RGB(10, 12, 24),
                               ae::UIShape::RoundedRect, 8);
    plate->raycastTarget = false;
    // The mask clips the portrait below to the plate's rounded corners.
    plate->gameObject()->AddComponent<ae::UIMask>();
    ui::Node(plate->gameObject(), "Avatar", ui::Fill())->AddComponent<HeroPortraitImage>();
    UIImage* tryLabel = ui::Panel(content, "TryLabel", ui::Anchor({0.5f, 1}, {0, -6}, {52, 20}), kit::kGreen,
                                  ae::UIShape::RoundedRect, 8);
    tryLabel->raycastTarget = false;
    ui::Label(tryLabel->gameObject(), "Text", ui::Fill(), "TRY", 15, kit::kInk, ae::TextAlign::Center, true);
    tryLabel->gameObject()->SetActive(false);
    GameObject* lock = ui::Node(content, "Lock", ui::Anchor({1, 0}, {-6, 6}, {22, 24}));
    UIImage* lockImg = ui::Panel(lock, "Img", ui::Fill(), kit::kGold, ae::UIShape::RoundedRect, 4);
    lockImg->raycastTarget = false;
    lock->SetActive(false);
    Frame(content, "PlayerFrame", Color::RGB(80, 170, 255));
    Frame(content, "ComFrame", Color::RGB(240, 84, 84));
    card->gameObject()->AddComponent<MultiSelectHeroViewCell>();
}
}  // namespace

// Builds a scroll view with one hidden row as its template and returns the controller, which lives
// on the scroll view's own object.
MultiSelectHeroController* VersusMultiGrid(GameObject* parent, const std::string& name, const ui::RectSpec& rect) {
    ae::UIRecyclingScrollView* scroller = ui::RecyclingScrollView(parent, name, rect, Color::RGB(8, 10, 22, 160));
    GameObject* view = scroller->gameObject();
    GameObject* row = ui::Node(view, "RowTemplate",
                               ui::Anchor({0, 1}, {0, 0}, {rect.size.x, MultiSelectHeroController::kRowHeight}));
    // Each cell gives up 8 units for the gap, and the padding of 4 centres the row. With 8 cells
    // in a width of 800, cellW is 100 and a cell is 92 wide: 4 + 8 * 92 + 7 * 8 = 796, leaving 4
    // on the right as well. The height works the same way, with 4 above and 4 below.
    const float cellW = rect.size.x / kCellsPerRow;
    ae::UIGridLayout* g = ui::Grid(row, {cellW - 8, MultiSelectHeroController::kRowHeight - 8}, kCellsPerRow, {8, 0});
    g->paddingLeft = 4;
    g->paddingTop = 4;
    g->fitContent = false;
    for (int i = 0; i < kCellsPerRow; ++i) Cell(row, "Cell" + std::to_string(i));
    row->AddComponent<MultiSelectHeroesViewCell>();
    // Hidden once complete, so the template does not show as a row of its own.
    row->SetActive(false);
    ae::Ref<GameObject> tmpl = row;
    return view->AddComponentInit<MultiSelectHeroController>([&](MultiSelectHeroController& c) {
        c.scroller = scroller;
        c.cellViewPrefab = tmpl;
        // The same constant sets the grid's columns, the cells built into the row and the
        // controller's count; these must agree for heroes to land in the right cells.
        c.numberOfCellsPerRow = kCellsPerRow;
    });
}

}  // namespace hero_widgets
