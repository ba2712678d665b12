// The lucky-wheel panel: the wheel on the left with its segments' prizes, and on the right the
// spins made toward the next milestone, the four milestone buttons and the two spin buttons
// with their countdowns.
#include "data/hero_portrait_image.h"
#include "data/heroes_mng.h"
#include "data/lucky_wheel_data.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_prize_wheel.h"
#include "menu/meta/wheel/btn_claim_spin_reward.h"
#include "menu/meta/wheel/btn_free_spin_ctrl.h"
#include "menu/meta/wheel/btn_video_spin_ctrl.h"
#include "menu/meta/wheel/lucky_wheel_ctrl.h"
#include "menu/shell/gm.h"
#include "menu/shell/menu_parts.h"
#include "style/style_kit.h"

using ae::Color;
using ae::GameObject;
namespace ui = ae::ui;

namespace {

// The free spin waits 6 * 3600 = 21600 seconds and the video spin 10 * 60 = 600; SpinButton hands
// each value to its timer as stepTime.
constexpr float kFreeSpinSeconds = 6 * 3600;
constexpr float kVideoSpinSeconds = 10 * 60;
// The odds of the segments, in wheel order: the bigger prizes come up less often.
constexpr float kOdds[] = {20, 22, 4, 3, 14, 18, 9, 6};

// Only the type in data is read here, to choose the icon. The amount label is left empty for
// LoadItemData to fill, and the node is placed at the wheel's centre like its siblings, then
// handed to the wheel through segmentNodes.
LuckyWheelItemCtrl* Segment(GameObject* wheel, int i, const LuckyWheelItemData& data) {
    GameObject* seg = ui::Node(wheel, "Item" + std::to_string(i), ui::Center(0, 0, 96, 78));
    auto* ctrl = seg->AddComponent<LuckyWheelItemCtrl>();
    const bool gem = data.type == RewardType::Gem;
    ctrl->itemImg = gem ? kit::GemIcon(seg, "ItemImg", ui::Center(0, 14, 40, 40))
                        : kit::CoinIcon(seg, "ItemImg", ui::Center(0, 14, 38, 38));
    ctrl->amountTxt = kit::ShadowedLabel(seg, "AmountTxt", ui::Center(0, -22, 96, 30), "", 24, kit::kInk);
    ctrl->lightObj = ui::Panel(seg, "Light", ui::Fill(), Color::RGB(255, 255, 255, 60), ae::UIShape::RoundedRect, 16)
                         ->gameObject();
    // The highlight starts hidden, so no segment looks like a win before a spin has ended.
    ctrl->lightObj->SetActive(false);
    return ctrl;
}

// Builds milestone button i from entry i of spinsClaimDatas(). BuildWheel asks for 0 to 3, so that
// table needs at least four entries.
BtnClaimSpinReward* Milestone(GameObject* row, int i, float x, LuckyWheelCtrl* wheel) {
    const auto& m = LuckyWheelData::spinsClaimDatas()[i];
    ae::Ref<LuckyWheelCtrl> ref = wheel;
    ae::UIButton* b = ui::Button(row, "BtnClaim" + std::to_string(i), ui::Center(x, 0, 116, 150), "", kit::kPlate,
                                 [ref, i] {
                                     // The reference is tested at each click, and i is captured by
                                     // value because the click comes long after the building loop
                                     // has ended.
                                     if (ref) ref->ClaimAchievementReward(i);
                                 });
    auto* img = b->GetComponent<ae::UIImage>();
    img->outlineColor = kit::kGold.WithAlpha(0.8f);
    img->outlineThickness = 3;
    GameObject* go = b->gameObject();
    auto* ctrl = go->AddComponent<BtnClaimSpinReward>();
    ctrl->btn = b;
    ctrl->canva = ui::Group(go, BtnClaimSpinReward::kDimAlpha);
    ctrl->selectedImg = ui::Panel(go, "SelectedImg", ui::Stretch(-5, -5, -5, -5), kit::kOrange.WithAlpha(0.35f),
                                  ae::UIShape::RoundedRect, 16)
                            ->gameObject();
    ctrl->selectedImg->SetActive(false);
    ui::Label(go, "Spins", ui::Anchor({0.5f, 1}, {0, -6}, {110, 28}), std::to_string(m.state) + " spins", 20,
              kit::kMuted, ae::TextAlign::Center, true);
    // Milestones 0 to 2 pay coins, so kMilestoneCoins is read with those indexes only; the last
    // one pays the hero kHeroMilestone and shows a portrait instead of a number.
    if (i < 3) {
        ctrl->itemImg = kit::CoinIcon(go, "ItemImg", ui::Center(0, 6, 50, 50));
        ctrl->rewardTxt = kit::ShadowedLabel(go, "RewardTxt", ui::Anchor({0.5f, 0}, {0, 8}, {110, 32}),
                                             std::to_string(LuckyWheelCtrl::kMilestoneCoins[i]), 26, kit::kGold);
    } else {
        ae::UIImage* frame =
            ui::Panel(go, "ItemImg", ui::Center(0, 6, 62, 66), kit::kCard, ae::UIShape::RoundedRect, 10);
        frame->outlineColor = kit::kGold;
        frame->outlineThickness = 2;
        frame->raycastTarget = false;
        // The mask clips the portrait to the rounded frame. The portrait is inset by 3 on each
        // side, more than the outline's thickness of 2.
        frame->gameObject()->AddComponent<ae::UIMask>();
        ui::Node(frame->gameObject(), "Portrait", ui::Stretch(3, 3, 3, 3))->AddComponent<HeroPortraitImage>()->portrait =
            HeroesMng::Instance()->GetHeroAvatar(LuckyWheelCtrl::kHeroMilestone);
        ctrl->itemImg = frame;
        ctrl->rewardTxt = kit::ShadowedLabel(go, "RewardTxt", ui::Anchor({0.5f, 0}, {0, 8}, {110, 32}), "HERO", 26,
                                             kit::kGold);
    }
    // The tick shares the centre of the reward picture and is created after it; it stays hidden
    // until the milestone counts as claimed.
    ctrl->claimedTxt = kit::TickBadge(go, "ClaimedTxt", ui::Center(0, 6, 58, 58))->gameObject();
    ctrl->claimedTxt->SetActive(false);
    return ctrl;
}

// A spin button with the countdown under it, and its cooldown timer.
QB_RewardHour* SpinButton(GameObject* parent, ae::UIButton* btn, const std::string& key, float seconds) {
    GameObject* go = btn->gameObject();
    // The label is named after the button, such as "BtnSpinTime", and takes the button's x (-140
    // or 140) so that it sits below it. It must exist before the timer's setup looks it up by that
    // same name.
    ui::Label(parent, go->name + "Time", ui::Center(btn->GetComponent<ae::UIRect>()->anchoredPosition.x, -56, 240, 30),
              "", 24, kit::kMuted, ae::TextAlign::Center, true);
    auto* timer = go->AddComponentInit<QB_RewardHour>([&](QB_RewardHour& t) {
        t.rewardName = key;
        t.stepTime = seconds;
        t.btn_video = btn;
        t.canvas = ui::Group(go, 0.55f);
        t.time_text = ui::Find(parent, go->name + "Time");
    });
    return timer;
}

// Builds the panel from the outside in. The controller comes before the segments, milestones and
// buttons because each of them is stored in it, and the timers come last because they need the
// finished spin buttons.
GameObject* BuildWheel(MenuBuild& b) {
    GameObject* panel = kit::DimPanel(b.panels, "PanelLuckyWheel");
    GameObject* view = ui::Node(panel, "View", ui::Fill());
    GameObject* card = kit::Card(view, "Card", ui::Center(0, -30, 1180, 600), "LUCKY WHEEL", kit::kGold);
    // The controller sits on the panel object itself, which is where the registration below looks
    // for it with GetComponent.
    auto* ctrl = panel->AddComponent<LuckyWheelCtrl>();
    ae::Ref<LuckyWheelCtrl> ref = ctrl;

    // The wheel, with a glow behind it.
    ui::Panel(card, "Glow", ui::Center(-300, -30, 470, 470), Color::RGB(255, 190, 60, 40), ae::UIShape::Circle);
    GameObject* wheelGo = ui::Node(card, "Wheel", ui::Center(-300, -30, 440, 440));
    auto* wheel = wheelGo->AddComponent<ae::UIPrizeWheel>();
    const auto items = LuckyWheelData::LuckyWheelItems();
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const bool gem = items[i]->type == RewardType::Gem;
        // Gems are blue and coins orange, each in two shades chosen by position. A gem at index 4
        // gets the darker blue (4 % 4 == 0), while a coin at index 3 gets the lighter orange (3 %
        // 4 == 3).
        const Color col = gem ? (i % 4 == 0 ? Color::RGB(40, 96, 190) : Color::RGB(56, 120, 220))
                              : (i % 4 == 1 ? Color::RGB(196, 110, 30) : Color::RGB(222, 140, 40));
        // The three lists filled in this loop must stay in step: index i has to mean the same
        // segment in segments, itemCtrls and segmentNodes. The eight odds add up to 96, not 100,
        // and i % 8 starts them over if there are more items.
        wheel->segments.push_back({kOdds[i % 8], col});
        LuckyWheelItemCtrl* seg = Segment(wheelGo, i, *items[i]);
        ctrl->itemCtrls.push_back(seg);
        wheel->segmentNodes.push_back(seg->gameObject());
    }
    // 22.5 is half of 360 / 8, so half a segment when eight of them share the circle equally.
    wheel->SetRotation(-22.5f);  // at rest with a segment under the pointer
    // The wheel knows nothing of rewards: it raises start, end and result events, and the
    // controller does the rest. Each handler tests its reference first, so an event that outlives
    // the controller does nothing.
    wheel->onSpinStart.Subscribe([ref] {
        if (ref) ref->OnSpin();
    });
    wheel->onSpinEnd.Subscribe([ref] {
        if (ref) ref->OnEndSpin();
    });
    wheel->onResult.Subscribe([ref](int id) {
        if (ref) ref->ClaimRewardItem(id);
    });
    ctrl->wheel = wheel;

    // The milestones and the bar toward the next one.
    GameObject* right = ui::Node(card, "Right", ui::Center(250, -40, 600, 480));
    ctrl->progressTxt =
        kit::ShadowedLabel(right, "ProgressTxt", ui::Anchor({0.5f, 1}, {0, 0}, {580, 40}), "", 28, kit::kInk);
    ctrl->spinProgressor = ui::ProgressBar(right, "SpinProgressor", ui::Anchor({0.5f, 1}, {0, -50}, {540, 20}),
                                           kit::kGold, Color::RGB(30, 34, 56), 10);
    GameObject* row = ui::Node(right, "Milestones", ui::Anchor({0.5f, 1}, {0, -90}, {580, 150}));
    // The four centres are -213, -71, 71 and 213, symmetric about the row's middle; with buttons
    // 116 wide, a step of 142 leaves gaps of 26.
    for (int i = 0; i < 4; ++i)
        ctrl->btnClaims.push_back(Milestone(row, i, -213.f + 142.f * static_cast<float>(i), ctrl));

    // The two spins.
    GameObject* spins = ui::Node(right, "Spins", ui::Anchor({0.5f, 0}, {0, 60}, {580, 100}));
    // The two spin components are created before their buttons so that the click handlers can
    // refer to them. Their wheel and timer are filled in further down, before a click can arrive.
    auto* freeSpin = spins->AddComponent<BtnFreeSpinCtrl>();
    auto* videoSpin = spins->AddComponent<BtnVidepSpinCtrl>();
    ae::Ref<BtnFreeSpinCtrl> freeRef = freeSpin;
    ae::Ref<BtnVidepSpinCtrl> videoRef = videoSpin;
    ctrl->btnSpin = kit::Btn(spins, "BtnSpin", ui::Center(-140, 0, 250, 76), "Free spin", kit::kOrange, [freeRef] {
        if (freeRef) freeRef->Spin();
    }, 30);
    // The button's own text is empty because the video icon and the caption are separate children,
    // placed side by side.
    ctrl->btnSpinVideo = kit::Btn(spins, "BtnSpinVideo", ui::Center(140, 0, 250, 76), "", kit::kGreen, [videoRef] {
        if (videoRef) videoRef->WatchVideoToSpin();
    });
    kit::VideoIcon(ctrl->btnSpinVideo->gameObject(), "AdsImg", ui::Center(-64, 0, 48, 42));
    ui::Label(ctrl->btnSpinVideo->gameObject(), "Caption", ui::Center(24, 0, 150, 44), "Spin", 30, kit::kInk,
              ae::TextAlign::Center, true);
    freeSpin->wheel = wheel;
    videoSpin->wheel = wheel;
    // The chained assignment stores one timer in two places, so the spin component and the panel's
    // controller work on the same cooldown. The two buttons use different keys, which keeps the
    // free and video timers apart.
    freeSpin->rewardHour = ctrl->freeSpinTimer = SpinButton(spins, ctrl->btnSpin.get(), "luckyFreeSpin", kFreeSpinSeconds);
    videoSpin->rewardHour = ctrl->videoSpinTimer =
        SpinButton(spins, ctrl->btnSpinVideo.get(), "luckyVideoSpin", kVideoSpinSeconds);

    // Closing goes through GM, looked up at the click, and does not switch the panel off directly.
    ae::UIButton* close = ui::Button(card, "BtnClose", ui::Anchor({1, 1}, {-16, -16}, {56, 56}), "X", kit::kRed, [] {
        if (GM* gm = GM::Instance.get()) gm->HidePanelLuckyWheel();
    }, 28);
    close->GetComponent<ae::UIImage>()->shape = ae::UIShape::Circle;
    ctrl->btnClose = close;
    return panel;
}

// Initialising this constant registers the panel at program start; the lambda runs later, when the
// menu is built, and also gives GM its pointer to the wheel's controller.
const bool registered = MenuParts::Register(MenuPart::Panel("PanelLuckyWheel", 21, [](MenuBuild& b) {
    GameObject* p = BuildWheel(b);
    b.gm->panelWheelCtrl = p->GetComponent<LuckyWheelCtrl>();
    return p;
}));

}  // namespace
