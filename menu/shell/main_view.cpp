// The main view: the title, a large Play button (to mode selection) and the buttons for heroes,
// shop, quests and achievements, lucky wheel and login reward.
#include "data/db.h"
#include "data/db_quest.h"
#include "data/hero_portrait_image.h"
#include "data/heroes_mng.h"
#include "engine/core/time.h"
#include "engine/device/clock.h"
#include "engine/ui/ui.h"
#include "menu/meta/login/panel_daily_reward_ctrl.h"
#include "menu/shell/gm.h"
#include "menu/shell/main_ctrl.h"
#include "menu/shell/menu_parts.h"
#include "style/style_kit.h"

using ae::Color;
using ae::GameObject;
namespace ui = ae::ui;

namespace {

// A hero standing guard at one side of the title, drawn from the look of a fixed hero in a
// framed plate.
void Guard(GameObject* view, const std::string& name, float x, int heroId, bool mirrored, Color edge) {
    // The plates stand at x = -440 and 440, on either side of the title.
    ae::UIImage* frame = ui::Panel(view, name, ui::Center(x, 40, 250, 290), Color::RGB(14, 16, 30, 235),
                                   ae::UIShape::RoundedRect, 26);
    frame->outlineColor = edge;
    frame->outlineThickness = 4;
    // The plate is decoration, so it must not catch clicks.
    frame->raycastTarget = false;
    // The mask keeps the portrait inside the plate's rounded corners.
    frame->gameObject()->AddComponent<ae::UIMask>();
    // The inset of 5 on each side leaves room for the outline of 4.
    auto* img = ui::Node(frame->gameObject(), "Portrait", ui::Stretch(5, 5, 5, 5))->AddComponent<HeroPortraitImage>();
    img->portrait = HeroesMng::Instance()->GetHeroAvatar(heroId);
    img->mirrored = mirrored;
}

// A red dot with "!" on a button's corner, shown while something can be claimed.
GameObject* Badge(ae::UIButton* b) {
    // Anchored to the button's top right corner and moved 8 out both ways, so the dot overhangs
    // the corner.
    ae::UIImage* dot = ui::Panel(b->gameObject(), "Badge", ui::Anchor({1, 1}, {8, 8}, {30, 30}), kit::kRed,
                                 ae::UIShape::Circle);
    dot->outlineColor = kit::kInk;
    dot->outlineThickness = 2;
    // A press on the dot must still reach the button below it.
    dot->raycastTarget = false;
    ui::Label(dot->gameObject(), "Mark", ui::Fill(), "!", 20, kit::kInk, ae::TextAlign::Center, true);
    // Hidden until MainBadges has looked at the game state.
    dot->gameObject()->SetActive(false);
    return dot->gameObject();
}

// Keeps the main view's badges in step with the game state: the login gift while today's is
// unclaimed, the quests while a finished quest or an achievement level waits to be claimed.
class MainBadges : public ae::Behaviour {
public:
    // Seconds between two looks at the state; the lookups search the scene for objects, so they
    // are not made each frame.
    static constexpr float kInterval = 0.5f;
    ae::Ref<GameObject> daily, quests;

    // Coming back to the main view updates the badges at once, without waiting out the interval.
    void OnEnable() override { Refresh(); }
    void Update() override {
        wait_ -= ae::Time::deltaTime();
        if (wait_ <= 0) Refresh();
    }

private:
    void Refresh() {
        // Restarting the wait here covers both callers, so a refresh from OnEnable also puts off
        // the next one from Update.
        wait_ = kInterval;
        Db* db = ae::FindObjectOfType<Db>(true);
        const bool loaded = db && db->loadDbSuccess();
        // Reward days run from 0 to 6; with a day outside that range the badge stays off. Today's
        // gift counts as claimed when the stored date text equals today's. Before the save has
        // loaded, the badge is hidden and Db's values are not read.
        if (daily)
            daily->SetActive(loaded && db->rewardDay() >= 0 && db->rewardDay() <= 6 &&
                             db->rewardDateStr() != ae::Clock::ShortDateToday());
        bool claimable = false;
        if (DbQuest* q = ae::FindObjectOfType<DbQuest>(true); loaded && q) {
            // The two lists may differ in length, so the shorter one sets the limit: with 3 done
            // flags and 2 claimed flags, the third quest is not looked at.
            for (std::size_t i = 0; i < q->dailyQuestDone.size() && i < q->dailyQuestClaimed.size(); ++i)
                claimable = claimable || (q->dailyQuestDone[i] && !q->dailyQuestClaimed[i]);
            // A true entry is an achievement level waiting for its claim; one is enough to show
            // the badge.
            for (bool s : q->achievementStatus) claimable = claimable || s;
        }
        if (quests) quests->SetActive(claimable);
    }
    float wait_ = 0;
};

ae::UIButton* SideButton(GameObject* parent, const std::string& name, float x, float y, const std::string& text,
                         Color color, std::function<void()> onClick) {
    return kit::Btn(parent, name, ui::Center(x, y, 230, 62), text, color, std::move(onClick), 24);
}

GameObject* BuildMainView(MenuBuild& b) {
    GameObject* view = ui::Node(b.views, GM::kMainViewName, ui::Fill());
    // Built first, so that the rest of the view is drawn over it.
    ui::Panel(view, "Background", ui::Fill(), Color::White())->customDraw = kit::AuraBackdrop;
    Guard(view, "HeroLeft", -440, 0, false, Color::RGB(110, 190, 255));
    Guard(view, "HeroRight", 440, 5, true, Color::RGB(255, 110, 90));

    kit::ShadowedLabel(view, "Title", ui::Center(0, 170, 900, 130), "Aura Duel", 104, kit::kInk);
    ui::Panel(view, "Rule", ui::Center(0, 100, 420, 3), Color::RGB(110, 190, 255, 180));
    ui::Label(view, "Subtitle", ui::Center(0, 72, 900, 36), "One-on-one fighting", 26, kit::kMuted);

    kit::Btn(view, "BtnPlay", ui::Center(0, -30, 340, 96), "PLAY", kit::kOrange, [] {
        if (GM* gm = GM::Instance.get()) gm->ShowSelectModesView();
    }, 46);

    // Five buttons 230 wide stand 250 apart, which leaves gaps of 20. They reach from -615 to 615,
    // 1230 in all, and so fit the row's 1240.
    GameObject* row = ui::Node(view, "Buttons", ui::Anchor({0.5f, 0}, {0, 40}, {1240, 150}));
    SideButton(row, "BtnHeroes", -500, 0, "Heroes", kit::kBlue, [] {
        if (GM* gm = GM::Instance.get()) gm->ShowView("Heroes");
    });
    SideButton(row, "BtnShop", -250, 0, "Shop", kit::kGreen, [] {
        if (GM* gm = GM::Instance.get()) gm->ShowShopView(0);
    });
    ae::UIButton* quests = SideButton(row, "BtnQuests", 0, 0, "Quests", kit::kBlue, [] {
        if (GM* gm = GM::Instance.get()) gm->ShowPanelQA();
    });
    SideButton(row, "BtnWheel", 250, 0, "Lucky wheel", kit::kBlue, [] {
        if (GM* gm = GM::Instance.get()) gm->ShowPanelLuckyWheel();
    });
    ae::UIButton* daily = SideButton(row, "BtnDailyGift", 500, 0, "Login gift", kit::kBlue, [] {
        GM* gm = GM::Instance.get();
        Db* db = ae::FindObjectOfType<Db>(true);
        // The reward day is known only after the save has loaded; until then a press does nothing.
        if (!gm || !db || !db->loadDbSuccess()) return;
        gm->ShowPanelDaily();
        if (gm->panelDaily) gm->panelDaily->ShowReward(db->rewardDay());
    });
    // Dimmed while it cannot be pressed.
    ui::Group(daily->gameObject(), 0.5f)->SetEnabled(false);

    // The canvas root is inactive while the parts are built, so both badge references are set
    // before the first OnEnable reads them.
    auto* badges = view->AddComponent<MainBadges>();
    badges->daily = Badge(daily);
    badges->quests = Badge(quests);

    auto* ctrl = view->AddComponent<MainCtrl>();
    ctrl->btnDailyGift = daily;
    // The manager wakes after the parts are built, so it finds this field filled.
    b.gm->mainViewCtrl = ctrl;
    return view;
}

// The empty way back gives the main view no Back button, and order 0 puts it early among the
// views. Enter presses BtnPlay, which is looked up by this name under the view, so renaming the
// button means changing it here too.
const bool registered = MenuParts::Register(MenuPart::View(GM::kMainViewName, "", 0, BuildMainView, "BtnPlay"));

}  // namespace
