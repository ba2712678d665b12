// The quests and achievements panel: two tabs over a scrolling list of rows, each with its
// description, reward, progress bar and claim button.
#include "data/hero_portrait_image.h"
#include "engine/ui/ui.h"
#include "menu/meta/quests/achievements_view_ctrl.h"
#include "menu/meta/quests/aq_ctrl.h"
#include "menu/meta/quests/daily_quests_view_ctrl.h"
#include "menu/meta/quests/qa_ctrl.h"
#include "menu/shell/gm.h"
#include "menu/shell/menu_parts.h"
#include "style/style_kit.h"

using ae::Color;
using ae::GameObject;
namespace ui = ae::ui;

namespace {

// RowBase sizes the rows with these and List sizes its grid cells with them, so a change here
// keeps the two equal. The parts inside a row have fixed offsets and do not follow the width.
constexpr float kRowW = 1000, kRowH = 88;
const Color kRowNormal = Color::RGB(22, 28, 52);
const Color kRowClaimable = Color::RGB(44, 70, 40);

// The parts of a row both lists share; reward is the node the reward sits in.
template <class Row>
Row* RowBase(GameObject* list, const std::string& name, GameObject*& reward, std::function<void(Row&)> claim) {
    GameObject* go = ui::Node(list, name, ui::Center(0, 0, kRowW, kRowH));
    auto* row = go->AddComponent<Row>();
    row->bgImg = ui::Panel(go, "Bg", ui::Fill(), Color::White(), ae::UIShape::RoundedRect, 16);
    row->bgImg->outlineColor = kit::kCardEdge.WithAlpha(0.5f);
    row->bgImg->outlineThickness = 2;
    row->normalSprite = kRowNormal;
    row->claimableSprite = kRowClaimable;
    row->bgImg->color = kRowNormal;
    ae::UILabel* desc = ui::Label(go, "QuestDescText", ui::Anchor({0, 0.5f}, {24, 0}, {430, 70}), "", 24, kit::kInk,
                                  ae::TextAlign::Left, true);
    desc->wrap = true;
    row->questDescText = desc;
    // Handed back through the reference so that each kind of row can fill it in its own way: two
    // amounts for a quest, a single badge for an achievement.
    reward = ui::Node(go, "Reward", ui::Anchor({0, 0.5f}, {470, 0}, {220, 70}));
    // Sits at the same spot as the claim button made below, 24 in from the right edge, which is
    // why ShowClaimable hides this block when it shows the button.
    GameObject* progress = ui::Node(go, "ProgressObj", ui::Anchor({1, 0.5f}, {-24, 0}, {250, 70}));
    row->progressor = ui::ProgressBar(progress, "Progressor", ui::Center(0, -14, 250, 18), kit::kGold,
                                      Color::RGB(10, 12, 24), 9);
    row->questProgressText = ui::Label(progress, "QuestProgressText", ui::Center(0, 16, 250, 30), "", 22, kit::kMuted,
                                       ae::TextAlign::Center, true);
    row->progressObj = progress;
    // The press handler outlives this call, so it holds its own copies of the ref and of claim,
    // and tests the ref before using the row.
    ae::Ref<Row> ref = row;
    row->btnClaim = ui::Button(go, "BtnClaim", ui::Anchor({1, 0.5f}, {-24, 0}, {200, 60}), "Claim", kit::kGreen, [ref, claim] {
        if (ref) claim(*ref);
    });
    return row;
}

// A coin or gem and its amount.
ae::UILabel* Amount(GameObject* parent, const std::string& name, float x, bool gem) {
    if (gem)
        kit::GemIcon(parent, name + "Icon", ui::Anchor({0, 0.5f}, {x, 0}, {36, 36}));
    else
        kit::CoinIcon(parent, name + "Icon", ui::Anchor({0, 0.5f}, {x, 0}, {34, 34}));
    // The text starts 42 after the icon's x, which leaves a gap of 6 after a gem 36 wide and 8
    // after a coin 34 wide.
    return kit::ShadowedLabel(parent, name, ui::Anchor({0, 0.5f}, {x + 42, 0}, {70, 36}), "", 24,
                              gem ? kit::kGem : kit::kGold, ae::TextAlign::Left);
}

DailyQuestCtrl* QuestRow(GameObject* list, int id) {
    GameObject* reward = nullptr;
    auto* row = RowBase<DailyQuestCtrl>(list, "Quest" + std::to_string(id), reward,
                                        [](DailyQuestCtrl& r) { r.ClaimDoneQuest(); });
    row->coinRewardText = Amount(reward, "CoinRewardText", 0, false);
    // The coin part runs from 0 to 112, its text being 70 wide from 42, so the gem part at 130
    // stays clear of it.
    row->gemRewardText = Amount(reward, "GemRewardText", 130, true);
    return row;
}

AchievementCtrl* AchievementRow(GameObject* list, int id) {
    GameObject* reward = nullptr;
    auto* row = RowBase<AchievementCtrl>(list, "Achievement" + std::to_string(id), reward,
                                         [](AchievementCtrl& r) { r.ClaimDoneAchievement(); });
    // The coin, the gem and the portrait frame all start from the same point, which works because
    // RewardViewCtrl shows one of them at a time.
    auto* badge = reward->AddComponent<RewardViewCtrl>();
    badge->coinSprite = kit::CoinIcon(reward, "Coin", ui::Anchor({0, 0.5f}, {0, 0}, {40, 40}))->gameObject();
    badge->gemSprite = kit::GemIcon(reward, "Gem", ui::Anchor({0, 0.5f}, {0, 0}, {42, 42}))->gameObject();
    ae::UIImage* frame = ui::Panel(reward, "RewardImg", ui::Anchor({0, 0.5f}, {0, 0}, {58, 64}), kit::kPlate,
                                   ae::UIShape::RoundedRect, 10);
    frame->outlineColor = kit::kGold;
    frame->outlineThickness = 2;
    frame->raycastTarget = false;
    frame->gameObject()->AddComponent<ae::UIMask>();
    // RewardViewCtrl::ShowHero searches below rewardImg for this component, so the portrait has to
    // stay a child of the frame. Its inset of 3 on each side leaves room for the outline, which is
    // 2 thick.
    ui::Node(frame->gameObject(), "Portrait", ui::Stretch(3, 3, 3, 3))->AddComponent<HeroPortraitImage>();
    badge->rewardImg = frame->gameObject();
    badge->rewardText = kit::ShadowedLabel(reward, "RewardText", ui::Anchor({0, 0.5f}, {50, 0}, {160, 36}), "", 26,
                                           kit::kGold, ae::TextAlign::Left);
    row->rewardCtrl = badge;
    return row;
}

// A list view: a scrolling column of rows, the shown ones one under another.
GameObject* List(GameObject* card, const std::string& name, GameObject*& rows) {
    GameObject* view = ui::Node(card, name, ui::Stretch(40, 30, 40, 170));
    ae::UIScrollView* scroll = ui::ScrollView(view, "Scroll", ui::Fill(), {kRowW + 20, 0});
    // Rows are parented to the scrolled content, while the returned view is the object that the
    // tabs switch on and off; the caller needs both.
    rows = scroll->content->gameObject();
    // One column with 10 between rows. The content is 1020 wide and a row 1000, so the left
    // padding of 10 leaves 10 on the right as well.
    ui::Grid(rows, {kRowW, kRowH}, 1, {0, 10})->paddingLeft = 10;
    return view;
}

BtnQANavCtrl* Tab(GameObject* card, const std::string& name, float x, const std::string& text, AQCtrl* aq, int idx) {
    ae::Ref<AQCtrl> ref = aq;
    // idx goes through AQCtrl::ShowView to both the buttons and the views, so it must be this
    // tab's position in each of those lists.
    ae::UIButton* b = ui::Button(card, name, ui::Anchor({0.5f, 1}, {x, -104}, {300, 56}), text, Color::White(), [ref, idx] {
        if (ref) ref->ShowView(idx);
    });
    b->GetComponent<ae::UIImage>()->outlineColor = kit::kCardEdge;
    b->GetComponent<ae::UIImage>()->outlineThickness = 2;
    GameObject* go = b->gameObject();
    // Starts disabled, although the status of a new BtnQANavCtrl is off; the SetOn and SetOff
    // calls in BuildQA bring the look and the status into line.
    ui::Group(go, 0.7f)->SetEnabled(false);
    auto* nav = go->AddComponent<BtnQANavCtrl>();
    nav->onSprite = kit::kBlue;
    nav->offSprite = kit::kSlate;
    nav->hiddenObj = ui::Panel(go, "HiddenObj", ui::Fill(), Color::RGB(0, 0, 0, 70), ae::UIShape::RoundedRect, 12)
                         ->gameObject();
    // The shade covers the whole tab, so it must not catch the presses meant for the button under
    // it.
    nav->hiddenObj->GetComponent<ae::UIImage>()->raycastTarget = false;
    return nav;
}

GameObject* BuildQA(MenuBuild& b) {
    GameObject* panel = kit::DimPanel(b.panels, "PanelQA");
    GameObject* card = kit::Card(panel, "Card", ui::Center(0, -36, 1120, 620), "QUESTS", kit::kGold);
    auto* qa = panel->AddComponent<QACtrl>();
    QACtrl::Instance = qa;  // the panel wakes only when first shown
    auto* aq = panel->AddComponent<AQCtrl>();
    auto* tabs = panel->AddComponent<AQTopTabsCtrl>();
    auto* views = panel->AddComponent<AQBotViewsCtrl>();
    aq->_topTabs = tabs;
    aq->_botViews = views;
    // The order of these two calls must match the indexes passed to Tab and the order of
    // views->views below: achievements 0, quests 1.
    tabs->btns.push_back(Tab(card, "BtnAchievements", -160, "Achievements", aq, 0));
    tabs->btns.push_back(Tab(card, "BtnQuests", 160, "Daily quests", aq, 1));
    tabs->btns[0]->SetOn();
    // A new tab has its status off, so SetOff alone would return without doing anything. Turning
    // the tab on first makes the SetOff below really apply the off colour, the group and the
    // shade.
    tabs->btns[1]->SetOn();
    tabs->btns[1]->SetOff();

    GameObject* rows = nullptr;
    GameObject* achievements = List(card, "Achievements", rows);
    auto* av = achievements->AddComponent<AchievementsViewCtrl>();
    // A row's position in this list is the achievement index that AchievementsViewCtrl::Init
    // reads, so the order counts. Index 5 is kSpinsRow, which Init hides.
    for (int i = 0; i < 6; ++i) av->achievementCtrls.push_back(AchievementRow(rows, i));
    // This call points rows at the content of the second list, so the achievement rows must all be
    // made before it and the quest rows after it.
    GameObject* quests = List(card, "Quests", rows);
    auto* qv = quests->AddComponent<DailyQuestsViewCtrl>();
    qv->mainQuestCtrl = QuestRow(rows, 0);
    // Starts at 1 because quest 0 is held apart in mainQuestCtrl; DailyQuestsViewCtrl::Init counts
    // on quest 1 being the first entry here.
    for (int i = 1; i <= 5; ++i) qv->dailyQuestCtrls.push_back(QuestRow(rows, i));
    // Matches the starting state of the tabs, where button 0 is on and both _btnIdx and _viewIdx
    // are 0. With both views left on, the two lists would overlap until the first switch.
    quests->SetActive(false);
    views->views = {achievements, quests};
    b.gm->achievementsViewCtrl = av;
    b.gm->questViewCtrl = qv;

    // Closing goes through GM, looked up at the time of the press, so the handler needs to hold no
    // pointer to the panel.
    ae::UIButton* close = ui::Button(card, "BtnClose", ui::Anchor({1, 1}, {-16, -16}, {56, 56}), "X", kit::kRed, [] {
        if (GM* gm = GM::Instance.get()) gm->HidePanelQA();
    }, 28);
    close->GetComponent<ae::UIImage>()->shape = ae::UIShape::Circle;
    return panel;
}

// Initialising this constant is what registers the panel, so nothing else in the file refers to
// BuildQA. The builder also hands the finished panel to GM as panelQAObj.
const bool registered = MenuParts::Register(MenuPart::Panel("PanelQA", 22, [](MenuBuild& b) {
    GameObject* p = BuildQA(b);
    b.gm->panelQAObj = p;
    return p;
}));

}  // namespace
