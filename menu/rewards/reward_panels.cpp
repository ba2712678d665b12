// The shared panels of received items, notices and the flying coins and gems.
#include <vector>

#include "engine/ui/ui.h"
#include "menu/rewards/panel_effect_ctrl.h"
#include "menu/rewards/panel_notify_ctrl.h"
#include "menu/rewards/panel_receive_items_ctrl.h"
#include "menu/shell/gm.h"
#include "menu/shell/menu_parts.h"
#include "style/style_kit.h"

using ae::Color;
using ae::GameObject;
namespace ui = ae::ui;

namespace {

// Lays the shown items out side by side, centred.
class RowOfShown : public ae::Behaviour {
public:
    static constexpr float kGap = 30;
    // Runs each frame, after the normal updates, so a change in which items are shown is laid out
    // without anyone asking for it.
    void LateUpdate() override {
        std::vector<ae::UIRect*> shown;
        float width = 0;
        for (ae::Transform* t : transform()->children())
            if (t->gameObject()->activeSelf())
                if (auto* r = t->gameObject()->GetComponent<ae::UIRect>()) {
                    shown.push_back(r);
                    width += r->sizeDelta.x;
                }
        // Besides having nothing to place, an empty row must stop here because size() - 1 is
        // unsigned and would wrap to a huge number.
        if (shown.empty()) return;
        // The left edge of the centred row. Two items 250 wide give -(500 + 30) / 2 = -265, so
        // their middles land at -140 and 140; one alone starts at -125 and lands at 0.
        float x = -(width + kGap * static_cast<float>(shown.size() - 1)) * 0.5f;
        for (ae::UIRect* r : shown) {
            // The position is that of the item's middle, which is why half its width is added to
            // the left edge.
            r->anchoredPosition.x = x + r->sizeDelta.x * 0.5f;
            x += r->sizeDelta.x + kGap;
        }
    }
};

// One received item: its icon over a plate and its amount beside it.
GameObject* Item(GameObject* parent, const std::string& name, float x, bool gem, ae::UILabel*& amount) {
    return kit::RewardItem(parent, name, ui::Center(x, 0, 250, 150), gem, amount);
}

// Puts the controller on the panel and fills its references as the parts are made. The coin, gem
// and hero items share one parent, so that RowOfShown can place whichever of them are shown.
GameObject* BuildReceive(MenuBuild& b) {
    GameObject* panel = kit::DimPanel(b.panels, "PanelReceive");
    GameObject* card = kit::Card(panel, "Card", ui::Center(0, 0, 680, 460), "REWARD", kit::kGold);
    auto* ctrl = panel->AddComponent<PanelReceiveItemsCtrl>();
    ctrl->textContent = ui::Label(card, "TextContent", ui::Center(0, 100, 600, 36), "You received", 26, kit::kMuted);
    GameObject* items = ui::Node(card, "Items", ui::Center(0, -10, 620, 160));
    // Item returns the icon's object and hands its amount label back through these pointers.
    ae::UILabel *coins = nullptr, *gems = nullptr;
    ctrl->itemCoin = Item(items, "ItemCoin", -140, false, coins);
    ctrl->itemGem = Item(items, "ItemGem", 140, true, gems);
    ctrl->textCoin = coins;
    ctrl->textGem = gems;
    GameObject* hero = ui::Node(items, "ItemHero", ui::Center(0, 0, 170, 170));
    ae::UIImage* frame = ui::Panel(hero, "Frame", ui::Fill(), kit::kPlate, ae::UIShape::RoundedRect, 18);
    frame->outlineColor = kit::kGold;
    frame->outlineThickness = 3;
    // Clips the portrait to the frame's rounded shape; its inset of 6 keeps it clear of the
    // outline.
    frame->gameObject()->AddComponent<ae::UIMask>();
    ctrl->itemHero = hero;
    // Lays out direct children only, so the three items move as wholes and their inner parts keep
    // their places.
    items->AddComponent<RowOfShown>();
    ctrl->imgHero = ui::Node(frame->gameObject(), "ImgHero", ui::Stretch(6, 6, 6, 6))->AddComponent<HeroPortraitImage>();
    ae::Ref<PanelReceiveItemsCtrl> ref = ctrl;
    kit::Btn(card, "BtnReceive", ui::Center(0, -160, 280, 70), "Receive", kit::kGreen, [ref] {
        if (ref) ref->ReceiveRewards();
    });
    return panel;
}

GameObject* BuildNotify(MenuBuild& b) {
    GameObject* panel = kit::DimPanel(b.panels, "PanelNotify");
    // The card gets no title because PanelNotifyCtrl writes the header into a label of its own.
    GameObject* card = kit::Card(panel, "Card", ui::Center(0, 0, 640, 380), "");
    auto* ctrl = panel->AddComponent<PanelNotifyCtrl>();
    ctrl->header = kit::ShadowedLabel(card, "Header", ui::Anchor({0.5f, 1}, {0, -28}, {600, 70}), "", 44, kit::kInk);
    ae::UILabel* content = ui::Label(card, "Content", ui::Center(0, 10, 560, 140), "", 26, kit::kMuted);
    content->wrap = true;
    ctrl->content = content;
    // The button closes the panel through GM, looked up at the moment of the click, so nothing
    // happens if GM is absent.
    ctrl->btnOK = kit::Btn(card, "BtnOK", ui::Center(0, -120, 240, 66), "OK", kit::kGreen, [] {
                      if (GM* gm = GM::Instance.get()) gm->HidePanelNotify();
                  })->gameObject();
    return panel;
}

// Builds one kind of flight, ending at target. The node fills the panel, and the component calls
// makeItem for the icons it sends.
ae::UIFlyingItems* Flights(GameObject* panel, const std::string& name, GameObject* target, bool gem) {
    GameObject* node = ui::Node(panel, name, ui::Fill());
    return node->AddComponentInit<ae::UIFlyingItems>([&](ae::UIFlyingItems& f) {
        f.target = target;
        // gem is captured by value because the component keeps this function after Flights has
        // returned; a reference to the parameter would dangle.
        f.makeItem = [gem](GameObject* parent) {
            return (gem ? kit::GemIcon(parent, "FlyingGem", ui::Center(0, 0, 34, 34))
                        : kit::CoinIcon(parent, "FlyingCoin", ui::Center(0, 0, 32, 32)))
                ->gameObject();
        };
    });
}

GameObject* BuildEffect(MenuBuild& b) {
    GameObject* panel = ui::Node(b.panels, "PanelEffect", ui::Fill());
    auto* ctrl = panel->AddComponent<PanelEffectCtrl>();
    // Both start points begin at the panel's centre, which is where items leave from until a Play
    // call moves the point.
    ctrl->startCoin = ui::Node(panel, "StartCoin", ui::Center(0, 0, 10, 10));
    ctrl->startGem = ui::Node(panel, "StartGem", ui::Center(0, 0, 10, 10));
    // The target icons are read while the panel is being built, so they must already be set in
    // MenuBuild by then.
    ctrl->coinsEffect = Flights(panel, "CoinsEffect", b.coinIcon, false);
    ctrl->gemsEffect = Flights(panel, "GemsEffect", b.gemIcon, true);
    return panel;
}

// Initialising this constant registers the three builders at program start, with no call from
// elsewhere. Each builder runs later, with the menu's MenuBuild, and stores its controller in GM,
// through which the panels are then reached.
const bool registered = [] {
    MenuParts::Register(MenuPart::Panel("PanelNotify", 80, [](MenuBuild& b) {
                             GameObject* p = BuildNotify(b);
                             b.gm->panelNotify = p->GetComponent<PanelNotifyCtrl>();
                             return p;
                         }));
    MenuParts::Register(MenuPart::Panel("PanelReceive", 90, [](MenuBuild& b) {
                             GameObject* p = BuildReceive(b);
                             b.gm->panelReceive = p->GetComponent<PanelReceiveItemsCtrl>();
                             return p;
                         }));
    return MenuParts::Register(MenuPart::Panel("PanelEffect", 100, [](MenuBuild& b) {
                                    GameObject* p = BuildEffect(b);
                                    b.gm->panelEffect = p->GetComponent<PanelEffectCtrl>();
                                    return p;
                                }));
}();

}  // namespace
