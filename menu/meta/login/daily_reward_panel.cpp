// The login-reward panel: seven day tiles under the title, the Claim button, and the claim
// sub-panel over them with the gift and its choices.
#include "data/daily_reward_data.h"
#include "data/hero_portrait_image.h"
#include "data/heroes_mng.h"
#include "engine/ui/ui.h"
#include "menu/meta/login/daily_reward_ctrl.h"
#include "menu/meta/login/panel_claim_ctrl.h"
#include "menu/meta/login/panel_daily_reward_ctrl.h"
#include "menu/shell/gm.h"
#include "menu/shell/menu_parts.h"
#include "style/style_kit.h"

using ae::Color;
using ae::GameObject;
namespace ui = ae::ui;

namespace {

// A hero's portrait in a gold frame.
GameObject* HeroFrame(GameObject* parent, const std::string& name, const ui::RectSpec& rect, int heroId) {
    // Also used as a gift icon, so the size comes from the caller while the frame's look stays the
    // same.
    ae::UIImage* frame = ui::Panel(parent, name, rect, kit::kPlate, ae::UIShape::RoundedRect, 14);
    frame->outlineColor = kit::kGold;
    frame->outlineThickness = 3;
    // The frame is only decoration and must not catch presses.
    frame->raycastTarget = false;
    // The mask clips the portrait to the rounded frame.
    frame->gameObject()->AddComponent<ae::UIMask>();
    // An inset of 4 on each side leaves the outline, 3 thick, visible around the portrait.
    auto* img = ui::Node(frame->gameObject(), "Portrait", ui::Stretch(4, 4, 4, 4))->AddComponent<HeroPortraitImage>();
    img->portrait = HeroesMng::Instance()->GetHeroAvatar(heroId);
    return frame->gameObject();
}

// The icon of a gift, centred at (0, y) in parent.
void GiftIcon(GameObject* parent, const DailyReward& gift, float y, float size) {
    // The hero case takes the gift's rewards field as a hero id, where coins and gems use it as an
    // amount. With a size of 62 the hero frame becomes 74.4 by 80.6.
    switch (gift.type) {
        case RewardType::Coin: kit::CoinIcon(parent, "Icon", ui::Center(0, y, size, size)); break;
        case RewardType::Gem: kit::GemIcon(parent, "Icon", ui::Center(0, y, size * 1.05f, size * 1.05f)); break;
        default: HeroFrame(parent, "Icon", ui::Center(0, y, size * 1.2f, size * 1.3f), gift.rewards); break;
    }
}

// Builds the tile of one day, counted from zero: day 0 makes the node "Day0" with the label "DAY
// 1".
DailyRewardCtrl* DayTile(GameObject* row, int day, float x) {
    const DailyReward gift = DailyRewardData::GetDailyReward(day);
    GameObject* tile = ui::Node(row, "Day" + std::to_string(day), ui::Center(x, 0, 124, 196));
    // Negative insets make this panel 6 units larger than the tile on each side, 136 by 208. With
    // the plate over its middle, only an orange rim shows around the selected day.
    GameObject* selected = ui::Panel(tile, "Selected", ui::Stretch(-6, -6, -6, -6), kit::kOrange.WithAlpha(0.9f),
                                     ae::UIShape::RoundedRect, 20)
                               ->gameObject();
    ae::UIImage* plate = ui::Panel(tile, "Plate", ui::Fill(), kit::kPlate, ae::UIShape::RoundedRect, 16);
    plate->outlineColor = kit::kCardEdge;
    plate->outlineThickness = 2;
    kit::ShadowedLabel(tile, "Label", ui::Anchor({0.5f, 1}, {0, -8}, {120, 32}), "DAY " + std::to_string(day + 1), 24,
                       kit::kInk);
    GiftIcon(tile, gift, 4, 62);
    // For a hero the number is an id, so a word is shown in its place.
    const std::string amount = gift.type == RewardType::Hero ? "HERO" : ae::fmt::Grouped(gift.rewards);
    kit::ShadowedLabel(tile, "Amount", ui::Anchor({0.5f, 0}, {0, 10}, {120, 32}), amount, 24,
                       gift.type == RewardType::Gem ? kit::kGem : kit::kGold);
    GameObject* claimed = kit::TickBadge(tile, "Claimed", ui::Center(0, 4, 60, 60))->gameObject();
    // The controller gets its parts first; ShowNormal then hides the rim and the tick, which were
    // built visible.
    auto* ctrl = tile->AddComponent<DailyRewardCtrl>();
    ctrl->canvasGroup = ui::Group(tile, 0.45f);
    ctrl->selectedObj = selected;
    ctrl->claimedObj = claimed;
    ctrl->ShowNormal();
    return ctrl;
}

// The gift of the claim sub-panel: an icon over a plate and its amount.
GameObject* ClaimItem(GameObject* parent, const std::string& name, bool gem, ae::Ref<ae::UILabel>& amount) {
    // RewardItem fills in a raw label pointer, which is then stored in the caller's Ref.
    ae::UILabel* label = nullptr;
    GameObject* item = kit::RewardItem(parent, name, ui::Center(0, 40, 280, 170), gem, label);
    amount = label;
    return item;
}

// Builds the sub-panel with the parts for every kind of gift; PanelClaimCtrl later shows those
// that suit the day's gift.
PanelClaimCtrl* BuildClaim(GameObject* panel) {
    GameObject* sub = kit::DimPanel(panel, "PanelClaim");
    GameObject* card = kit::Card(sub, "Card", ui::Center(0, -10, 660, 470), "TODAY'S GIFT", kit::kGold);
    auto* ctrl = sub->AddComponent<PanelClaimCtrl>();
    ae::Ref<PanelClaimCtrl> ref = ctrl;
    // The coin, gem and hero items share one centre, so only one may be visible at a time.
    ctrl->itemCoin = ClaimItem(card, "ItemCoin", false, ctrl->textCoin);
    ctrl->itemGem = ClaimItem(card, "ItemGem", true, ctrl->textGem);
    ctrl->itemHero = HeroFrame(card, "ItemHero", ui::Center(0, 40, 170, 190), DailyRewardData::kGiftHero);

    GameObject* btns = ui::Node(card, "Btns", ui::Anchor({0.5f, 0}, {0, 30}, {600, 80}));
    ctrl->BtnAds = kit::Btn(btns, "BtnAds", ui::Center(-140, 0, 260, 70), "", kit::kOrange, [ref] {
        if (ref) ref->ClaimX3Reward();
    });
    kit::VideoIcon(ctrl->BtnAds->gameObject(), "AdsImg", ui::Center(-70, 0, 46, 40));
    ui::Label(ctrl->BtnAds->gameObject(), "Caption", ui::Center(24, 0, 150, 44), "Triple it", 28, kit::kInk,
              ae::TextAlign::Center, true);
    ctrl->BtnNo = kit::Btn(btns, "BtnNo", ui::Center(140, 0, 240, 70), "Take", kit::kSlate, [ref] {
        if (ref) ref->ClaimReward(false);
    });
    // This button stands in the middle and overlaps the other two, so it is shown only for a hero,
    // when they are hidden.
    ctrl->BtnOk = kit::Btn(btns, "BtnOk", ui::Center(0, 0, 260, 70), "Take the hero", kit::kGreen, [ref] {
        if (ref) ref->ClaimReward(true);
    });
    ctrl->btnsObj = btns;
    // This row has the same anchor and size as the first one and replaces it once the gift has
    // been tripled.
    GameObject* after = ui::Node(card, "BtnAfterAds", ui::Anchor({0.5f, 0}, {0, 30}, {600, 80}));
    kit::Btn(after, "BtnClaim", ui::Center(0, 0, 300, 70), "Claim x3", kit::kGreen, [ref] {
        if (ref) ref->ClaimReward(true);
    });
    ctrl->btnAfterAdsObj = after;
    // The close button goes through the login panel's controller, which is looked up at the press.
    ui::Button(card, "BtnClose", ui::Anchor({1, 1}, {-14, -14}, {48, 48}), "X", kit::kRed, [panel] {
        if (auto* p = panel->GetComponent<PanelDailyRewardCtrl>()) p->HidePanelClaim();
    }, 26)->GetComponent<ae::UIImage>()->shape = ae::UIShape::Circle;
    return ctrl;
}

GameObject* BuildDaily(MenuBuild& b) {
    GameObject* panel = kit::DimPanel(b.panels, "PanelDaily");
    GameObject* view = ui::Node(panel, "View", ui::Fill());
    // The card pops in by its own scale, so the wide-screen fit scales a node around it.
    GameObject* body = ui::Node(view, "Body", ui::Fill());
    GameObject* card = kit::Card(body, "Card", ui::Center(0, -20, 1040, 520), "LOGIN GIFT", kit::kGold);
    ui::Label(card, "Subtitle", ui::Anchor({0.5f, 1}, {0, -98}, {900, 32}),
              "Come back every day: the seventh day gives a hero", 24, kit::kMuted);
    // Added before the tiles and the sub-panel are built, since both are stored in it.
    auto* ctrl = panel->AddComponent<PanelDailyRewardCtrl>();
    ctrl->viewTrans = view;
    GameObject* row = ui::Node(card, "Days", ui::Center(0, 6, 980, 200));
    // Tiles are pushed in day order, so a tile's index is its day. A step of 139 from -417 puts
    // day 3 at 0 and day 6 at 417; with a width of 124 the gaps are 15.
    for (int day = 0; day <= DailyRewardData::kLastDay; ++day)
        ctrl->rewardCtrls.push_back(DayTile(row, day, -417.f + 139.f * static_cast<float>(day)));
    ae::Ref<PanelDailyRewardCtrl> ref = ctrl;
    // Opens the claim sub-panel; the gift is not given until a choice is made there.
    ctrl->btnClaim = kit::Btn(card, "BtnClaim", ui::Anchor({0.5f, 0}, {150, 30}, {300, 70}), "Claim", kit::kOrange, [ref] {
        if (ref) ref->ShowPanelClaim();
    }, 24);
    // Leaves the gift unclaimed.
    kit::Btn(card, "BtnLater", ui::Anchor({0.5f, 0}, {-150, 30}, {240, 70}), "Later", kit::kSlate, [] {
        if (GM* gm = GM::Instance.get()) gm->HidePanelDaily();
    });
    ctrl->panelClaim = BuildClaim(panel);
    // Starts inactive, so the controller's OnEnable reads the day's gift when the sub-panel is
    // opened.
    ctrl->panelClaim->gameObject()->SetActive(false);
    return panel;
}

// A lambda wraps the builder to hand the panel's controller to GM, through which the main view and
// the claim sub-panel reach it.
const bool registered = MenuParts::Register(MenuPart::Panel("PanelDaily", 20, [](MenuBuild& b) {
    GameObject* p = BuildDaily(b);
    b.gm->panelDaily = p->GetComponent<PanelDailyRewardCtrl>();
    return p;
}));

}  // namespace
