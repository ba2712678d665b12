// The shop view: the tab buttons in a column on the left, and on the right each tab's packs as
// cards with their amount, their button (free or by video) and the countdown while they wait.
#include "engine/ui/ui.h"
#include "menu/meta/shop/free_package_ctrl.h"
#include "menu/meta/shop/shop_ctrl.h"
#include "menu/meta/shop/watch_video1_time_package.h"
#include "menu/meta/shop/watch_video_package_ctrl.h"
#include "menu/shell/gm.h"
#include "menu/shell/menu_parts.h"
#include "style/style_kit.h"

using ae::Color;
using ae::GameObject;
namespace ui = ae::ui;

namespace {

// How a pack is paid and timed. Free is claimed without a video and waits on QB_RewardDay; Minutes
// and Hours take a video and wait on QB_RewardTime and QB_RewardHour. Of the two, only Hours tests
// today's cap before asking for the video.
enum class Kind { Free, Minutes, Hours };

// One row of the shop. The name serves as the card's node name and, after "shop", as its timer's
// rewardName, so it must differ between rows.
struct Pack {
    const char* name;
    const char* title;
    Kind kind;
    bool coin;
    int amount;
    int cooldown;  // seconds; the free pack waits for midnight
};

// What each tab holds, in tab order (Package, Coin, Gem, Free).
const std::vector<std::vector<Pack>> kTabs = {
    {{"PackCoins", "Big coin pack", Kind::Hours, true, 2000, 6 * 3600},
     {"PackGems", "Big gem pack", Kind::Hours, false, 25, 6 * 3600}},
    {{"CoinVideo", "Coins now", Kind::Minutes, true, 200, 120},
     {"CoinHour", "Coin chest", Kind::Hours, true, 1000, 3 * 3600}},
    {{"GemVideo", "Gems now", Kind::Minutes, false, 3, 300},
     {"GemHour", "Gem chest", Kind::Hours, false, 15, 3 * 3600}},
    {{"FreeCoins", "Daily coins", Kind::Free, true, 500, 0}, {"FreeGems", "Daily gems", Kind::Free, false, 5, 0}},
};
// Runs parallel to kTabs. BuildStore loops over both with a bound of 4, so a new tab needs a row
// in each and a higher bound in both loops.
const char* const kTabNames[] = {"Package", "Coin", "Gem", "Free"};

// A heap of coins or gems: three icons, the middle one in front.
void Heap(GameObject* card, bool coin) {
    GameObject* heap = ui::Node(card, "Heap", ui::Center(0, 40, 180, 110));
    // The middle icon, at x 0, is last in the arrays, so it is built after the two it stands in
    // front of.
    const float xs[] = {-42, 42, 0}, ys[] = {-8, -8, 12};
    for (int i = 0; i < 3; ++i) {
        auto rect = ui::Center(xs[i], ys[i], 74, 74);
        coin ? kit::CoinIcon(heap, "Icon" + std::to_string(i), rect) : kit::GemIcon(heap, "Icon" + std::to_string(i), rect);
    }
}

// A pack's controller, paying what the row names when its button is pressed.
template <class PackT>
PackT* AddPack(GameObject* card, const Pack& p, ae::UIButton* btn, void (PackT::*press)()) {
    // PackT must derive from ShopPackCtrl, which holds isCoin and reward. The caller sets the
    // timer afterwards; until then the press methods return at once because their timer is null.
    auto* pack = card->AddComponent<PackT>();
    pack->isCoin = p.coin;
    pack->reward = p.amount;
    // The click handler holds a Ref and tests it at each press instead of keeping a bare pointer
    // to the pack.
    ae::Ref<PackT> ref = pack;
    btn->onClick.Subscribe([ref, press] {
        if (ref) (ref.get()->*press)();
    });
    return pack;
}

// Hides a video pack's caption (the video mark and "Watch") while its countdown shows in its place.
class CaptionSwap : public ae::Behaviour {
public:
    ae::Ref<GameObject> caption, countdown;
    void OnEnable() override { Apply(); }
    // Polled, because StartWait switches the countdown on without telling this component.
    void LateUpdate() override { Apply(); }

private:
    void Apply() {
        // Equal states mean that both show or both are hidden; flipping the caption alone puts
        // that right, and SetActive is not called when they already differ.
        if (caption && countdown && caption->activeSelf() == countdown->activeSelf())
            caption->SetActive(!countdown->activeSelf());
    }
};

// The cooldown of a video pack.
template <class TimerT>
TimerT* Timer(GameObject* card, const std::string& key, int seconds, ae::UIButton* btn, ae::UICanvasGroup* waiting,
              GameObject* timeText) {
    // TimerT is QB_RewardTime or QB_RewardHour, which share these field names. stepTime is in
    // seconds, and StartWait sets it again from watchCooldown at each payment, so PackCard gives
    // both the same cooldown.
    return card->AddComponentInit<TimerT>([&](TimerT& t) {
        t.rewardName = key;
        t.stepTime = static_cast<float>(seconds);
        t.btn_video = btn;
        t.canvas = waiting;
        t.time_text = timeText;
    });
}

// Builds one card from its row: the visible nodes first, then the controller and the timer that
// work on them. The timer gets the button, group and countdown made here, and the controller reads
// the timer to refuse a press while the pack waits. x is the card's offset from the centre of the
// view.
GameObject* PackCard(GameObject* view, const Pack& p, float x) {
    ae::UIImage* plate = ui::Panel(view, p.name, ui::Center(x, -10, 330, 420), kit::kPlate, ae::UIShape::RoundedRect, 20);
    plate->outlineColor = (p.coin ? kit::kGoldRim : kit::kGemRim);
    plate->outlineThickness = 3;
    GameObject* card = plate->gameObject();
    kit::ShadowedLabel(card, "Title", ui::Anchor({0.5f, 1}, {0, -16}, {310, 40}), p.title, 30, kit::kInk);
    Heap(card, p.coin);
    kit::ShadowedLabel(card, "Amount", ui::Center(0, -46, 300, 50), ae::fmt::Number(p.amount, "N0"), 44,
                       p.coin ? kit::kGold : kit::kGem);
    // Whole-number division: 6 * 3600 reads "Every 6 hours" and 120 reads "Every 2 minutes". A
    // cooldown of 5400 would read "Every 1 hours", so rows should keep to whole hours, or to whole
    // minutes below one hour.
    const std::string every = p.kind == Kind::Free ? "Free every day"
                              : p.cooldown >= 3600 ? "Every " + std::to_string(p.cooldown / 3600) + " hours"
                                                   : "Every " + std::to_string(p.cooldown / 60) + " minutes";
    ui::Label(card, "Every", ui::Center(0, -86, 300, 30), every, 22, kit::kMuted);
    // A node of its own around the button: the free pack's timer gets it as btnObj, while the
    // video timers get only the button.
    GameObject* btnObj = ui::Node(card, "BtnObj", ui::Anchor({0.5f, 0}, {0, 26}, {260, 76}));
    const bool free = p.kind == Kind::Free;
    ae::UIButton* btn =
        kit::Btn(btnObj, "Btn", ui::Center(0, 0, 240, 68), free ? "Claim" : "", free ? kit::kOrange : kit::kGreen);
    GameObject* caption = nullptr;
    // A video pack's button has no text of its own; icon and word share one node, so that
    // CaptionSwap can hide both together.
    if (!free) {
        caption = ui::Node(btn->gameObject(), "Watch", ui::Fill());
        kit::VideoIcon(caption, "AdsImg", ui::Center(-60, 0, 46, 40));
        ui::Label(caption, "Caption", ui::Center(22, 0, 140, 40), "Watch", 28, kit::kInk, ae::TextAlign::Center, true);
    }
    // The free pack's countdown stands where its hidden button was; a video pack's replaces the
    // caption of its waiting button.
    ae::UILabel* time = free ? kit::ShadowedLabel(card, "TimeText", ui::Anchor({0.5f, 0}, {0, 42}, {300, 44}), "", 34, kit::kInk)
                             : kit::ShadowedLabel(card, "TimeText", ui::Anchor({0.5f, 0}, {0, 44}, {220, 40}), "", 30, kit::kInk);
    // Hidden before CaptionSwap is added, so a new card begins with its caption showing. A claim
    // turns it on, through StartWait or ClaimFreeReward.
    time->gameObject()->SetActive(false);
    if (caption) {
        ae::Ref<GameObject> captionRef = caption, timeRef = time->gameObject();
        btn->gameObject()->AddComponentInit<CaptionSwap>([&](CaptionSwap& c) {
            c.caption = captionRef;
            c.countdown = timeRef;
        });
    }
    // For example "shopPackCoins". Changing a row's name changes this key as well.
    const std::string key = std::string("shop") + p.name;
    ae::UICanvasGroup* waiting = ui::Group(card, 0.7f);
    if (p.kind == Kind::Free) {
        auto* pack = AddPack<FreePackageCtrl>(card, p, btn, &FreePackageCtrl::ClaimFreeReward);
        pack->rewardDay = card->AddComponentInit<QB_RewardDay>([&](QB_RewardDay& t) {
            t.rewardName = key;
            t.btn_video = btn;
            t.canvasGroup = waiting;
            t.time_text = time->gameObject();
            t.btnObj = btnObj;
        });
    } else if (p.kind == Kind::Minutes) {
        auto* pack = AddPack<WatchVideoPackageCtrl>(card, p, btn, &WatchVideoPackageCtrl::WatchVideo);
        pack->watchCooldown = p.cooldown;
        pack->rewardTime = Timer<QB_RewardTime>(card, key, p.cooldown, btn, waiting, time->gameObject());
    } else {
        auto* pack = AddPack<WathVideo1TimePackage>(card, p, btn, &WathVideo1TimePackage::WatchVideo);
        pack->watchCooldown = p.cooldown;
        pack->rewardHour = Timer<QB_RewardHour>(card, key, p.cooldown, btn, waiting, time->gameObject());
    }
    return card;
}

// Builds one tab button, placed by its index: steps of 104 for a height of 88 leave a gap of 16,
// and idx 2 gives y = -20 - 208 = -228. A press goes through ShopCtrl, so the button and its view
// change together.
BtnShopLeft* TabButton(GameObject* column, int idx, ShopCtrl* shop) {
    ae::Ref<ShopCtrl> ref = shop;
    ae::UIButton* b = ui::Button(column, std::string("Btn") + kTabNames[idx], ui::Anchor({0.5f, 1}, {0, -20.f - 104.f * idx}, {250, 88}),
                                 kTabNames[idx], Color::Clear(), [ref, idx] {
                                     if (ref) ref->ShowViewByIndex(idx);
                                 });
    GameObject* go = b->gameObject();
    auto* tab = go->AddComponent<BtnShopLeft>();
    // The label is used untested below, so the button must have a child named "Text".
    tab->label = ui::Find<ae::UILabel>(go, "Text");
    tab->label->fontSize = BtnShopLeft::kOffSize;
    tab->label->bold = true;
    tab->underline = ui::Panel(go, "Underline", ui::Anchor({0.5f, 0}, {0, 14}, {200, 4}), BtnShopLeft::kOnColor)->gameObject();
    // SetOn has to come first: _status starts false, so SetOff alone would return early and leave
    // the underline showing.
    tab->SetOn();  // upper case, and the off look below
    tab->SetOff();
    return tab;
}

// Builds the whole shop under b.views. ShopCtrl is added before the tab buttons because their
// click handlers refer to it, and it gets its two halves only once both are filled.
GameObject* BuildStore(MenuBuild& b) {
    GameObject* view = ui::Node(b.views, GM::kStoreViewName, ui::Fill());
    GameObject* body = ui::Node(view, "Body", ui::Stretch(0, 0, 0, 84));
    auto* shop = view->AddComponent<ShopCtrl>();
    ShopCtrl::Instance = shop;
    // Only the body is scaled by ShopCtrl::Start; the view node around it keeps its size.
    shop->viewTrans = body;
    kit::ShadowedLabel(body, "Title", ui::Anchor({0.5f, 1}, {0, -4}, {600, 60}), "SHOP", 50, kit::kGold);

    ae::UIImage* columnPlate = ui::Panel(body, "Tabs", ui::Anchor({0, 0.5f}, {30, -30}, {270, 460}), kit::kCard,
                                         ae::UIShape::RoundedRect, 20);
    columnPlate->outlineColor = kit::kCardEdge;
    columnPlate->outlineThickness = 3;
    auto* left = view->AddComponent<ShopLeftBtnsCtrl>();
    for (int i = 0; i < 4; ++i) left->btns.push_back(TabButton(columnPlate->gameObject(), i, shop));

    ae::UIImage* content = ui::Panel(body, "Content", ui::Anchor({1, 0.5f}, {-30, -30}, {920, 540}), kit::kCard,
                                     ae::UIShape::RoundedRect, 20);
    content->outlineColor = kit::kCardEdge;
    content->outlineThickness = 3;
    auto* right = view->AddComponent<ShopRightViewsCtrl>();
    for (int i = 0; i < 4; ++i) {
        GameObject* tab = ui::Node(content->gameObject(), kTabNames[i], ui::Fill());
        const auto& packs = kTabs[static_cast<std::size_t>(i)];
        // Cards stand 380 apart around the centre. Two packs have a middle index of 0.5, so they
        // land at x = -190 and 190, and their width of 330 leaves 50 between them; a single pack
        // would stand at 0.
        for (std::size_t k = 0; k < packs.size(); ++k)
            PackCard(tab, packs[k], (static_cast<float>(k) - (static_cast<float>(packs.size()) - 1) / 2) * 380.f);
        // Matches the starting _viewIdx of 0. ShowView hides only the view it remembers, so
        // another one left active here would stay on screen.
        tab->SetActive(i == 0);
        right->views.push_back(tab);
    }
    shop->_shopLeft = left;
    shop->_shopRight = right;
    // Matches the starting _btnIdx of 0, so the first ShowBtn for another tab turns this button
    // off.
    left->btns[0]->SetOn();
    b.gm->shopViewCtrl = shop;
    return view;
}

// The call runs while static objects are initialised; the variable is there so that it is made.
const bool registered = MenuParts::Register(MenuPart::View(GM::kStoreViewName, GM::kMainViewName, 30, BuildStore));

}  // namespace
