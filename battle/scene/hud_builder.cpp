/*
 * Builds the battle HUD's object tree under one canvas and returns pointers to the parts that the
 * scene set-up wires further. BuildBattleHud creates the canvas and its GPUICtrl first, because
 * the later steps store their nodes in that controller. The helpers then build one part apiece and
 * fill both the controller and the BattleHud record. Buttons bound here look up GPV3::Instance or
 * GPSoundCtrl::Instance at click time, so the HUD can be built before those exist. HudBar draws
 * the HP, Ki and story bars from its inherited value.
 */
#include "battle/scene/hud_builder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/fighter/btn_effect_v3.h"
#include "battle/scene/btns_nav_story_ctrl.h"
#include "battle/scene/enemy_bar_ctrl.h"
#include "battle/scene/gp_collect_effect_mng.h"
#include "battle/scene/gp_sound_ctrl.h"
#include "battle/scene/gp_v3.h"
#include "battle/scene/gpui_ctrl.h"
#include "battle/scene/hero_bar_ctrl.h"
#include "battle/scene/panel_ko_ctrl.h"
#include "battle/scene/panel_load_scene_ctrl.h"
#include "battle/scene/panel_ready_v3.h"
#include "battle/scene/panel_versus_win_ctrl.h"
#include "battle/scene/ready_graphich_ctrl.h"
#include "data/hero_portrait_image.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/core/time.h"
#include "engine/fx/tween_set.h"
#include "style/style_kit.h"

using ae::Color;
using ae::GameObject;
using ae::Rect;
using ae::Renderer;
using ae::Vec2;
namespace ui = ae::ui;
using namespace kit;

namespace {

constexpr const char* kBannerSkeleton = "skeletons/battle_banner";

// ---- the bar widget: a slanted bar, filled with a gradient, from either end, whose shown fill
// can trail behind its value (the red HP bar catching up after a hit)

class HudBar : public ae::UIProgressBar {
public:
    bool fromRight = false;
    float slant = 12;                // pixels the top edge is shifted against the bottom one
    float trailDelay = 0;            // seconds a drop waits before the fill follows
    float trailRate = 0;             // share of the bar per second; 0: the fill follows at once
    int ticks = 0;                   // separators dividing the bar
    bool drawBackground = true;
    Color fillTop = Color::White(), fillBottom = Color::White();
    Color edgeColor = Color::RGB(0, 0, 0, 200);

    // Moves shown_ towards the value frame by frame. A rise, the first frame and a bar without a
    // trail jump straight to the target; a drop waits trailDelay and then shrinks at trailRate.
    // With 0.45 s and 0.6 per second, a fall from 1 to 0.7 holds for 0.45 s and then takes 0.3 /
    // 0.6 = 0.5 s.
    void Update() override {
        const float target = Target();
        // Refilling wait_ on this path gives a drop right after a rise its full delay, even though
        // last_ is not updated here.
        if (shown_ < 0 || trailRate <= 0 || target > shown_) {
            shown_ = target;
            wait_ = trailDelay;
            return;
        }
        // Comparing with the previous target, not with shown_, keeps a steady lower value from
        // restarting the wait on each frame.
        if (target < last_) wait_ = trailDelay;  // a new drop restarts the wait
        last_ = target;
        if (wait_ > 0) {
            wait_ -= ae::Time::deltaTime();
            return;
        }
        // The max stops the trail exactly on the target when a long frame would carry it past.
        shown_ = std::max(target, shown_ - trailRate * ae::Time::deltaTime());
    }

    // Paints back to front: edge, inset background, fill, glint, separators. Pixel sizes are
    // multiplied by a.scale and colours by the graphic's own colour and alpha, so tinting or
    // fading the widget affects its layers together.
    void DrawGraphic(Renderer& r, const ae::UIDrawArgs& a) override {
        const Rect& rc = a.rect;
        if (rc.w <= 0 || rc.h <= 0) return;
        // Capping the slant at half the width leaves Point a span of at least half the outer
        // rectangle.
        const float s = std::min(slant * a.scale, rc.w * 0.5f);
        auto tint = [&](Color c) { return Color(c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a * a.alpha); };
        const float pad = std::max(0.f, padding * a.scale);
        if (drawBackground) {
            Quad(r, rc, 0, 1, s, tint(edgeColor), tint(edgeColor));
            Rect in{rc.x + pad, rc.y + pad, rc.w - 2 * pad, rc.h - 2 * pad};
            Quad(r, in, 0, 1, s, tint(backgroundColor), tint(backgroundColor.WithAlpha(backgroundColor.a * 0.7f)));
        }
        // shown_ is still -1 if drawing comes before the first Update, so the target itself is
        // drawn then.
        const float v = shown_ >= 0 ? shown_ : Target();
        if (v <= 0.001f) return;
        Rect in{rc.x + pad, rc.y + pad, rc.w - 2 * pad, rc.h - 2 * pad};
        // Shares along the bar covered by the fill: for v = 0.25 they are 0 to 0.25 from the left,
        // or 0.75 to 1 from the right.
        float a0 = fromRight ? 1 - v : 0, a1 = fromRight ? 1 : v;
        Quad(r, in, a0, a1, s, tint(fillTop), tint(fillBottom));
        // A glint along the top third.
        Rect glint{in.x, in.y + in.h * 0.12f, in.w, in.h * 0.22f};
        Quad(r, glint, a0, a1, s, tint(Color(1, 1, 1, 0.32f)), tint(Color(1, 1, 1, 0.08f)));
        // Starting at 1 and stopping before ticks leaves the two ends bare: ticks = 4 gives lines
        // at 0.25, 0.5 and 0.75, while 0 or 1 gives none.
        for (int i = 1; i < ticks; ++i) {
            float f = static_cast<float>(i) / static_cast<float>(ticks);
            Vec2 top = Point(in, f, 0, s), bottom = Point(in, f, 1, s);
            r.DrawLine(top, bottom, tint(Color(0, 0, 0, 0.45f)), std::max(1.f, 2 * a.scale));
        }
    }

private:
    // Clamps value to 0..1. The test is value >= 0 because a comparison with NaN is false, which
    // sends NaN down the same branch as negatives.
    float Target() const { return value >= 0.f ? std::min(value, 1.f) : 0.f; }  // NaN reads 0

    // A point of the bar at share f along it and at height h (0 top, 1 bottom).
    Vec2 Point(const Rect& rc, float f, float h, float s) const {
        // The slant is taken out of the width, so the shifted edges stay inside rc. With w = 450
        // and s = 14 the span is 436: a left-filled bar's top edge runs from 14 to 450 and its
        // bottom edge from 0 to 436.
        const float span = rc.w - s;
        // The player's bars lean right ("/"), the opponent's lean left ("\").
        float shift = fromRight ? s * h : s * (1 - h);
        return {rc.x + shift + span * f, rc.y + rc.h * h};
    }

    // Fills the slanted strip between shares f0 and f1 as two triangles that share the p0-p2
    // diagonal. Colours are matched to vertices by position, so both lists must change together;
    // the gradient comes from the differing top and bottom vertex colours.
    void Quad(Renderer& r, const Rect& rc, float f0, float f1, float s, Color top, Color bottom) const {
        Vec2 p0 = Point(rc, f0, 0, s), p1 = Point(rc, f1, 0, s), p2 = Point(rc, f1, 1, s), p3 = Point(rc, f0, 1, s);
        r.FillTriangles({p0, p1, p2, p0, p2, p3}, {top, top, bottom, top, bottom, bottom});
    }

    // Fill being drawn, as a share of the bar; -1 means that no Update has run yet.
    float shown_ = -1;
    float last_ = 1;
    float wait_ = 0;
};

HudBar* MakeBar(GameObject* parent, const std::string& name, const ui::RectSpec& rect, bool fromRight, Color top,
                Color bottom) {
    GameObject* node = ui::Node(parent, name, rect);
    auto* bar = node->AddComponent<HudBar>();
    bar->fromRight = fromRight;
    bar->fillTop = top;
    bar->fillBottom = bottom;
    bar->backgroundColor = Color::RGB(26, 20, 30, 230);
    bar->padding = 3;
    bar->raycastTarget = false;
    bar->value = 1;
    return bar;
}

// One fighter's bar; the opponent's is the mirror image of the player's.
template <class Bar>
Bar* FighterBar(GameObject* topBar, const std::string& name, bool right) {
    // side picks the screen edge to anchor to and dir the sign of horizontal offsets. at() takes x
    // inward from that edge and y downward from the top, so one set of numbers serves both
    // fighters: at(122, 36, ...) becomes the offset (122, -36) on the left and (-122, -36) on the
    // right.
    const float side = right ? 1.f : 0.f, dir = right ? -1.f : 1.f;
    GameObject* root = ui::Node(topBar, name, ui::Anchor({side, 1}, {dir * 14, -10}, {580, 116}));
    auto* bar = root->AddComponent<Bar>();
    auto at = [&](float x, float y, float w, float h) { return ui::Anchor({side, 1}, {dir * x, -y}, {w, h}); };

    // Portrait in a framed plate.
    ae::UIImage* frame = ui::Panel(root, "PortraitFrame", at(0, 0, 112, 112), Color::RGB(14, 16, 30, 235),
                                   ae::UIShape::RoundedRect, 14);
    frame->outlineColor = right ? Color::RGB(255, 110, 90) : Color::RGB(110, 190, 255);
    frame->outlineThickness = 4;
    frame->gameObject()->AddComponent<ae::UIMask>();
    auto* img = ui::Node(frame->gameObject(), "HeroImg", ui::Stretch(5, 5, 5, 5))->AddComponent<HeroPortraitImage>();
    // The opponent faces the player across the screen.
    if (right) img->transform()->localScale = {-1, 1};
    bar->heroImg = img;

    const ae::TextAlign align = right ? ae::TextAlign::Right : ae::TextAlign::Left;
    bar->nameTxt = ShadowedLabel(root, "NameTxt", at(126, 0, 330, 32), "", 26, kInk, align);

    // HP: the red bar behind, trailing, and the main bar over it.
    HudBar* red = MakeBar(root, "HpRedProgressor", at(122, 36, 450, 32), right, Color::RGB(255, 70, 60),
                          Color::RGB(150, 20, 24));
    // When its value drops, the red bar holds its length for 0.45 s and then shrinks by 60% of the
    // bar per second. The main bar keeps the default trailRate of 0 and follows at once, so the
    // lost part shows in red.
    red->trailDelay = 0.45f;
    red->trailRate = 0.6f;
    red->slant = 14;
    HudBar* hp = MakeBar(root, "HpProgressor", at(122, 36, 450, 32), right, Color::RGB(255, 236, 90),
                         Color::RGB(226, 150, 20));
    // This bar has the same rectangle as the red one and lies over it, so a background here would
    // hide the trail.
    hp->drawBackground = false;
    hp->slant = 14;
    bar->hpRedProgressor = red;
    bar->hpProgressor = hp;

    // Ki: a segmented gauge with its text.
    HudBar* ki = MakeBar(root, "MpProgressor", at(122, 76, 330, 20), right, Color::RGB(120, 230, 255),
                         Color::RGB(30, 110, 230));
    ki->ticks = 4;
    ki->slant = 9;
    bar->mpProgressor = ki;
    ui::Label(root, "KiTag", at(460, 72, 34, 28), "KI", 18, Color::RGB(120, 220, 255), align, true);
    bar->mpTxt = ShadowedLabel(root, "MpTxt", at(492, 72, 90, 28), "100/200", 20, kInk, align);
    return bar;
}

// ---- panels

GameObject* BannerPanel(GameObject* parent, const std::string& name, const std::string& anim,
                        ae::Ref<ReadyGraphichCtrl>& graphic) {
    // Hands back two things: the panel as the return value and the banner's ReadyGraphichCtrl
    // through graphic. The animation name is stored in that controller, whose Play starts it.
    GameObject* panel = ui::Node(parent, name, ui::Fill());
    GameObject* banner = ui::Node(panel, "Banner", ui::Center(0, 20, 1200, 360));
    auto* skel = banner->AddComponentInit<ae::SkeletonGraphic>([](ae::SkeletonGraphic& g) {
        g.skeletonDataName = kBannerSkeleton;
        g.startingLoop = false;
        g.fill = 1;
    });
    skel->raycastTarget = false;
    auto* ctrl = banner->AddComponent<ReadyGraphichCtrl>();
    ctrl->skeletonGraphic = skel;
    ctrl->playAnim = anim;
    graphic = ctrl;
    return panel;
}

// Builds the pause panel with the quit, settings and controls panels as its children. The click
// handlers capture ctrl or button pointers by value and not hud, since hud is a local of
// BuildBattleHud that goes back to the caller by value.
void BuildPausePanels(GameObject* root, GPUICtrl* ctrl, BattleHud& hud) {
    GameObject* pause = DimPanel(root, "PanelPause");
    ctrl->panelPause = pause;
    GameObject* card = Card(pause, "Card", ui::Center(0, 0, 520, 500), "PAUSE");
    hud.btnResume = Btn(card, "BtnResume", ui::Center(0, 95, 360, 64), "Resume", kGreen, [] {
        if (GPV3::Instance) GPV3::Instance->ResumeGame();
    });
    hud.btnSetting = Btn(card, "BtnSetting", ui::Center(0, 15, 360, 64), "Settings", kBlue);
    hud.btnControl = Btn(card, "BtnControl", ui::Center(0, -65, 360, 64), "Controls", kBlue);
    hud.btnQuit = Btn(card, "BtnQuit", ui::Center(0, -165, 360, 64), "Quit", kRed, [ctrl] { ctrl->ShowPanelQuit(); });

    // Quit confirmation.
    GameObject* quit = DimPanel(pause, "PanelQuit", Color::RGB(0, 0, 0, 110));
    ctrl->panelQuit = quit;
    GameObject* qcard = Card(quit, "Card", ui::Center(0, 0, 560, 320), "QUIT?");
    ui::Label(qcard, "Question", ui::Center(0, 20, 500, 40), "Leave this fight and go back to the menu?", 24, kMuted);
    hud.btnQuitYes = Btn(qcard, "BtnYes", ui::Center(-120, -85, 200, 64), "Yes", kRed, [] {
        if (GPV3::Instance) GPV3::Instance->Quit();
    });
    hud.btnQuitNo = Btn(qcard, "BtnNo", ui::Center(120, -85, 200, 64), "No", kSlate, [ctrl] { ctrl->HidePanelQuit(); });

    // Settings: the sound and music switches.
    GameObject* setting = DimPanel(pause, "PanelSetting", Color::RGB(0, 0, 0, 110));
    ctrl->panelSetting = setting;
    GameObject* scard = Card(setting, "Card", ui::Center(0, 0, 520, 400), "SETTINGS");
    ae::UIButton* sound = Btn(scard, "BtnSound", ui::Center(0, 50, 360, 64), "Sound: On", kBlue);
    ae::UIButton* music = Btn(scard, "BtnMusic", ui::Center(0, -30, 360, 64), "Music: On", kBlue);
    // Reads both switches afresh and rewrites both texts; without a sound controller they read On.
    // The button pointers are captured by value because the handlers outlive this function.
    auto refresh = [sound, music] {
        GPSoundCtrl* s = GPSoundCtrl::Instance;
        SetButtonText(sound, std::string("Sound: ") + (!s || s->sound ? "On" : "Off"));
        SetButtonText(music, std::string("Music: ") + (!s || s->music ? "On" : "Off"));
    };
    sound->onClick.Subscribe([refresh] {
        if (GPSoundCtrl* s = GPSoundCtrl::Instance) s->sound ? s->StopSound() : s->PlaySound();
        refresh();
    });
    music->onClick.Subscribe([refresh] {
        if (GPSoundCtrl* s = GPSoundCtrl::Instance) s->music ? s->StopMusic() : s->PlayMusic();
        refresh();
    });
    hud.btnSound = sound;
    hud.btnMusic = music;
    Btn(scard, "BtnBack", ui::Center(0, -135, 240, 60), "Back", kSlate, [ctrl] { ctrl->HidePanelSetting(); });
    hud.btnSetting->onClick.Subscribe([ctrl, refresh] {
        refresh();
        ctrl->ShowPanelSetting();
    });

    // Controls: the keys that stand in for the on-screen controls.
    GameObject* control = DimPanel(pause, "PanelControl", Color::RGB(0, 0, 0, 110));
    ctrl->panelControl = control;
    GameObject* ccard = Card(control, "Card", ui::Center(0, 0, 640, 560), "CONTROLS");
    const auto& keys = ControlKeys();
    // Rows go down from 150 in steps of 40. Nine fit: the ninth is centred at 150 - 8 * 40 = -170
    // and ends at -187, above the Back button's top edge at -204. A tenth would overlap the
    // button.
    float y = 150;
    for (const auto& [action, key] : keys) {
        ui::Label(ccard, action, ui::Center(-110, y, 240, 34), action, 24, kMuted, ae::TextAlign::Right);
        ui::Label(ccard, action + "Key", ui::Center(180, y, 300, 34), key, 24, kInk, ae::TextAlign::Left, true);
        y -= 40;
    }
    Btn(ccard, "BtnBack", ui::Center(0, -232, 240, 56), "Back", kSlate, [ctrl] { ctrl->HidePanelControl(); });
    hud.btnControl->onClick.Subscribe([ctrl] { ctrl->ShowPanelControl(); });

    // The three child panels keep their own inactive state, so showing the pause panel later
    // brings up the pause card alone.
    quit->SetActive(false);
    setting->SetActive(false);
    control->SetActive(false);
    pause->SetActive(false);
}

// Replay and Back are handed out through hud without a click handler; the caller has to bind them.
void BuildLossPanel(GameObject* root, GPUICtrl* ctrl, BattleHud& hud) {
    GameObject* loss = DimPanel(root, "PanelLoss");
    ctrl->panelLoss = loss;
    GameObject* card = Card(loss, "Card", ui::Center(0, 0, 620, 380), "DEFEAT", Color::RGB(255, 110, 96));
    ui::Label(card, "Line", ui::Center(0, 30, 560, 40), "Your fighter was knocked out.", 26, kMuted);
    hud.btnReplay = Btn(card, "BtnReplay", ui::Center(-130, -95, 220, 68), "Replay", kOrange);
    hud.btnBack = Btn(card, "BtnBack", ui::Center(130, -95, 220, 68), "Back", kSlate);
    loss->SetActive(false);
}

// The fight could not be set up (a hero file that cannot be read, a story level that does not
// exist): one card, one way back.
void BuildSetUpStoppedPanel(GameObject* root, GPUICtrl* ctrl, BattleHud& hud) {
    GameObject* panel = DimPanel(root, "PanelSetUpStopped");
    ctrl->panelSetUpStopped = panel;
    GameObject* card = Card(panel, "Card", ui::Center(0, 0, 660, 380), "FIGHT CANCELLED", kOrange);
    ui::Label(card, "Line", ui::Center(0, 50, 600, 40), "This fight could not be set up.", 28, kInk);
    ui::Label(card, "Detail", ui::Center(0, 4, 600, 36), "Some of its game files are missing or damaged.", 24, kMuted);
    ui::Label(card, "Safe", ui::Center(0, -32, 600, 36), "Your progress is safe.", 24, kMuted);
    hud.btnSetUpStoppedBack = Btn(card, "BtnBack", ui::Center(0, -115, 300, 68), "Back to menu", kOrange);
    panel->SetActive(false);
}

// Builds one card for three looks. The reward and story progress blocks share the centre (0, 40),
// and the three button rows share (0, -140), so PanelVersusWinCtrl has to switch one off when it
// shows another.
void BuildWinPanel(GameObject* root, GPUICtrl* ctrl, BattleHud& hud) {
    GameObject* win = DimPanel(root, "PanelWin");
    GameObject* card = Card(win, "Card", ui::Center(0, 0, 660, 470), "VICTORY", kGold);

    // Reward.
    GameObject* reward = ui::Node(card, "Reward", ui::Center(0, 40, 480, 140));
    ui::Label(reward, "Caption", ui::Anchor({0.5f, 1}, {0, 0}, {480, 36}), "Reward", 26, kMuted);
    ui::Panel(reward, "Plate", ui::Center(0, -18, 380, 80), Color::RGB(8, 10, 22, 220), ae::UIShape::RoundedRect, 18);
    ae::UIImage* rewardCoin = CoinIcon(reward, "Coin", ui::Center(124, -18, 56, 56));
    ae::UILabel* rewardCoins = ShadowedLabel(reward, "RewardCoins", ui::Center(-40, -18, 260, 70),
                                             ae::fmt::RightN0(0), 46, kGold, ae::TextAlign::Right);

    // Receive and x3; the receive shown after a successful video.
    GameObject* btns = ui::Node(card, "BtnRewards", ui::Center(0, -140, 560, 80));
    hud.btnReceive = Btn(btns, "BtnReceive", ui::Center(-140, 0, 240, 70), "Receive", kGreen);
    hud.btnX3 = Btn(btns, "BtnX3", ui::Center(140, 0, 240, 70), "x3", kOrange, {}, 34);
    GameObject* btnsAds = ui::Node(card, "BtnRewardAds", ui::Center(0, -140, 300, 80));
    hud.btnReceiveAds = Btn(btnsAds, "BtnReceive", ui::Center(0, 0, 260, 70), "Receive", kGreen);

    // Story progress and navigation.
    GameObject* progress = ui::Node(card, "StoryProgress", ui::Center(0, 40, 520, 140));
    ui::Label(progress, "Caption", ui::Anchor({0.5f, 1}, {0, 0}, {520, 36}), "Story", 26, kMuted);
    HudBar* bar = MakeBar(progress, "Progress", ui::Center(-40, -24, 380, 30), false, Color::RGB(130, 240, 150),
                          Color::RGB(30, 150, 80));
    // One segment per story level, so the fill ends on a separator: storyLevel 2 makes
    // ShowStoryProgress set 3 / 9, which is where the third separator lies.
    bar->ticks = PanelVersusWinCtrl::kStoryLevels;
    ae::UILabel* txtProgress =
        ShadowedLabel(progress, "TxtProgress", ui::Center(200, -24, 100, 44), "1/9", 34, kInk, ae::TextAlign::Left);
    GameObject* nav = ui::Node(card, "BtnsNavStory", ui::Center(0, -140, 600, 80));
    hud.btnMap = Btn(nav, "BtnMap", ui::Center(-140, 0, 240, 70), "Map", kBlue);
    hud.btnNext = Btn(nav, "BtnNext", ui::Center(140, 0, 240, 70), "Next", kGreen);
    // End overlaps its neighbours: it spans -120 to 120, against -260 to -20 for Map and 20 to 260
    // for Next. ShowStoryProgress therefore shows either End or the other two.
    hud.btnEnd = Btn(nav, "BtnEnd", ui::Center(0, 0, 240, 70), "End", kOrange);

    // The coin counter, in the corner, with the coins that fly into it.
    GameObject* counter = ui::Node(win, "CoinCounter", ui::Fill());
    ae::UIImage* pill = ui::Panel(counter, "Pill", ui::Anchor({1, 1}, {-24, -136}, {250, 60}),
                                  Color::RGB(8, 10, 22, 235), ae::UIShape::RoundedRect, 30);
    pill->outlineColor = kGoldRim;
    pill->outlineThickness = 3;
    ae::UIImage* target = CoinIcon(pill->gameObject(), "Coin", ui::Anchor({0, 0.5f}, {8, 0}, {46, 46}));
    ae::UILabel* coinTxt = ShadowedLabel(pill->gameObject(), "CoinTxt", ui::Stretch(62, 0, 18, 0), "00", 32, kGold,
                                         ae::TextAlign::Right);
    GameObject* flights = ui::Node(counter, "CoinFlights", ui::Fill());

    // Components go on once every node is in place; hidden nodes wake when first shown.
    counter->SetActive(false);
    auto* effect = counter->AddComponent<GPCollectEffectMng>();
    effect->coinTxt = coinTxt;
    // makeItem builds a new 30 x 30 coin under the parent it is given. It captures nothing, so it
    // stays valid after this function returns.
    effect->coinsEffect = flights->AddComponentInit<ae::UIFlyingItems>([](ae::UIFlyingItems& f) {
        f.makeItem = [](GameObject* parent) { return CoinIcon(parent, "FlyingCoin", ui::Center(0, 0, 30, 30))->gameObject(); };
    });
    effect->startCoin = rewardCoin->gameObject();
    effect->targetCoin = target->gameObject();

    auto* navCtrl = nav->AddComponent<BtnsNavStoryCtrl>();
    // PanelVersusWinCtrl holds this same Next button. That is why ShowNavStoryMode activates the
    // navigation row before ShowStoryProgress decides whether Next stays visible.
    navCtrl->btnNext = hud.btnNext->gameObject();
    navCtrl->txtMap = ui::Find<ae::UILabel>(hud.btnMap->gameObject(), "Text");

    auto* panel = win->AddComponent<PanelVersusWinCtrl>();
    panel->rewardCoins = rewardCoins;
    panel->rewardObj = reward;
    panel->btnRewardsObj = btns;
    panel->btnRewardAdsObj = btnsAds;
    panel->btnNavStoryModeObj = nav;
    panel->storyProgressObj = progress;
    panel->storyProgress = bar;
    panel->txtProgress = txtProgress;
    panel->btnEnd = hud.btnEnd->gameObject();
    panel->btnMap = hud.btnMap->gameObject();
    panel->btnNext = hud.btnNext->gameObject();
    panel->effectMng = effect;
    ctrl->panelWin = panel;

    btnsAds->SetActive(false);
    progress->SetActive(false);
    nav->SetActive(false);
    win->SetActive(false);
}

}  // namespace

// ---- the HUD

BtnEffectV3* AddBtnEffect(ae::VirtualButton* button, float kiThreshold) {
    // A null button gives a null result, so the caller need not check for an absent control first.
    // Call this once per button: each call subscribes a further set of handlers.
    if (!button) return nullptr;
    auto* fx = button->gameObject()->AddComponentInit<BtnEffectV3>([&](BtnEffectV3& b) { b.kiThreshold = kiThreshold; });
    // The handlers capture this reference rather than the raw pointer and test it at each event,
    // so an empty reference is skipped.
    ae::Ref<BtnEffectV3> ref = fx;
    button->onPointerDown.Subscribe([ref] {
        if (ref) ref->OnBtnDown();
    });
    button->onPointerUp.Subscribe([ref] {
        if (ref) ref->OnBtnUp();
    });
    button->onClick.Subscribe([ref] {
        if (ref) ref->OnBtnClick();
    });
    return fx;
}

// Creates the tree from the root down and returns plain pointers into it. BattleHud owns nothing,
// so its pointers are usable only while the canvas and its children live.
BattleHud BuildBattleHud(const BattleHudSettings& settings) {
    BattleHud hud;
    hud.canvas = ui::Canvas("HUDCanvas", 20);
    GameObject* root = hud.canvas->gameObject();
    auto* ctrl = root->AddComponent<GPUICtrl>();
    hud.ui = ctrl;
    ctrl->btnCamera = settings.btnCamera;
    ctrl->btnsObj = settings.btnsObj;

    // Top bar: both fighters' bars; the fight's clock runs unseen.
    GameObject* top = ui::Node(root, "TopBar", ui::Fill());
    ctrl->topBarObj = top;
    ui::Panel(top, "Shade", ui::Anchor({0.5f, 1}, {0, 0}, {1280, 150}), Color::White())->customDraw =
        [](Renderer& r, const Rect& rc, Color) {
            const Color a = Color::RGB(0, 0, 0, 150), b = Color::RGB(0, 0, 0, 0);
            Vec2 p0{rc.x, rc.y}, p1{rc.x + rc.w, rc.y}, p2{rc.x + rc.w, rc.y + rc.h}, p3{rc.x, rc.y + rc.h};
            r.FillTriangles({p0, p1, p2, p0, p2, p3}, {a, a, b, a, b, b});
        };
    // The shade spans 1280 x 150 at the top of the screen, so it is taken out of pointer hits to
    // leave what lies beneath it reachable.
    ui::Find(top, "Shade")->GetComponent<ae::UIImage>()->raycastTarget = false;
    hud.heroBar = FighterBar<HeroBarCtrl>(top, "HeroBar", false);
    hud.enemyBar = FighterBar<EnemyBarCtrl>(top, "EnemyBar", true);
    // Pause button at the top, between the bars.
    hud.btnPause = ui::Button(root, "BtnPause", ui::Anchor({0.5f, 1}, {0, -14}, {58, 58}), "",
                              Color::RGB(20, 24, 44, 220), [] {
                                  if (GPV3::Instance) GPV3::Instance->PauseGame();
                              });
    {
        auto* img = hud.btnPause->GetComponent<ae::UIImage>();
        img->shape = ae::UIShape::Circle;
        img->outlineColor = Color::RGB(255, 255, 255, 140);
        img->outlineThickness = 2;
        GameObject* b = hud.btnPause->gameObject();
        ui::Panel(b, "BarL", ui::Center(-8, 0, 9, 26), kInk, ae::UIShape::RoundedRect, 3)->raycastTarget = false;
        ui::Panel(b, "BarR", ui::Center(8, 0, 9, 26), kInk, ae::UIShape::RoundedRect, 3)->raycastTarget = false;
    }
    ctrl->btnPause = hud.btnPause->gameObject();

    // Warning: a pill with its text, pulsing in.
    {
        GameObject* w = ui::Node(root, "WarningText", ui::Center(0, 170, 440, 60));
        auto* pill = w->AddComponent<ae::UIImage>();
        pill->shape = ae::UIShape::RoundedRect;
        pill->cornerRadius = 30;
        pill->color = Color::RGB(120, 14, 20, 215);
        pill->outlineColor = Color::RGB(255, 150, 120, 220);
        pill->outlineThickness = 2;
        pill->raycastTarget = false;
        auto* label = w->AddComponent<ae::UILabel>();
        label->text = "Not enough Ki!";
        label->fontSize = 32;
        label->bold = true;
        label->color = Color::RGB(255, 236, 220);
        w->AddComponentInit<ae::TweenSet>([](ae::TweenSet& pulse) {
            // Showing the node does not start the pulse; it has to be played explicitly.
            pulse.playOnEnable = false;
            pulse.steps.push_back(ScaleStep({1.35f, 1.35f}, 0.25f));
        });
        ctrl->warningText = label;
        w->SetActive(false);
    }

    // Developer test buttons down the left edge.
    {
        GameObject* tests = ui::Node(root, "BtnTests", ui::Anchor({0, 0.5f}, {16, 40}, {170, 220}));
        Btn(tests, "BtnDevMode", ui::Anchor({0.5f, 1}, {0, 0}, {170, 52}), "Dev mode", kSlate,
            [] {
                if (GPV3::Instance) GPV3::Instance->ToggleGameDebug();
            },
            22);
        Btn(tests, "BtnTestWin", ui::Anchor({0.5f, 1}, {0, -70}, {170, 52}), "Win", kSlate,
            [] {
                if (GPV3::Instance) GPV3::Instance->EndgameTest(true);
            },
            22);
        Btn(tests, "BtnTestLoss", ui::Anchor({0.5f, 1}, {0, -140}, {170, 52}), "Lose", kSlate,
            [] {
                if (GPV3::Instance) GPV3::Instance->EndgameTest(false);
            },
            22);
        ctrl->btnTestsObj = tests;
        tests->SetActive(false);
    }

    // Count-in and knock-out banners.
    {
        // Both BannerPanel calls write to this one variable, so koCtrl must copy it before the
        // second call replaces it with the ready banner's controller.
        ae::Ref<ReadyGraphichCtrl> graphic;
        GameObject* ko = BannerPanel(root, "PanelKO", "ko", graphic);
        ko->SetActive(false);
        auto* koCtrl = ko->AddComponent<PanelKOCtrl>();
        koCtrl->graphichCtrl = graphic;
        ctrl->koPanel = koCtrl;

        // Unlike the knock-out panel, this one is left active, so the count-in begins while the
        // HUD is being built. The fight starts 1 + 2 = 3 s later, when PanelReadyV3 calls
        // PlayGame.
        GameObject* ready = BannerPanel(root, "PanelReady", "ready", graphic);
        ctrl->readyPanelObj = ready;
        // Added last: the count-in starts as soon as the panel is enabled.
        ready->AddComponentInit<PanelReadyV3>([&](PanelReadyV3& p) { p.graphichCtrl = graphic; });
    }

    BuildLossPanel(root, ctrl, hud);
    BuildWinPanel(root, ctrl, hud);
    BuildSetUpStoppedPanel(root, ctrl, hud);
    BuildPausePanels(root, ctrl, hud);

    // The loading view shown before the menu loads, and the second loading panel.
    {
        // The first view's bar is not needed, hence nullptr; the second call fills in bar, which
        // PanelLoadSceneCtrl then drives.
        GameObject* view = LoadingView(root, "LoadScenePanel", nullptr);
        ctrl->loadScenePanelObj = view;
        view->SetActive(false);
        ae::UIProgressBar* bar = nullptr;
        GameObject* second = LoadingView(root, "LoadSceneCtrl", &bar);
        second->SetActive(false);
        auto* load = second->AddComponent<PanelLoadSceneCtrl>();
        load->loadingProgressor = bar;
        ctrl->loadSceneCtrl = load;
    }
    return hud;
}
