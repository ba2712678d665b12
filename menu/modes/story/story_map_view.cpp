// The story map (node "ModeStory"): the four chapters side by side on one map that scrolls
// sideways, each with its nine levels along a path, the pointer above the next level to win, and
// the attack panel of a tapped level over it.
#include <cmath>

#include "data/hero_portrait_image.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "menu/modes/story/story_controller_v2.h"
#include "menu/modes/story/story_level_ctrl_v2.h"
#include "menu/modes/story/story_maps_ctrl.h"
#include "menu/modes/story/story_panel_attack_ctrl_v2.h"
#include "menu/modes/story/story_states_ctrl_v2.h"
#include "menu/shell/gm.h"
#include "menu/shell/menu_parts.h"
#include "style/style_kit.h"

using ae::Color;
using ae::GameObject;
using ae::Rect;
using ae::Renderer;
using ae::UIImage;
using ae::Vec2;
namespace ui = ae::ui;

namespace {

// Layout pixels: one chapter's slot on the map and the map's height. Four slots side by side make
// the 4000 wide content that BuildStoryMap hands to the scroll view.
constexpr float kChapterW = 1000, kMapH = 520;
constexpr float kLevelSize = 74;

struct ChapterLook {
    const char* name;
    Color color;
};
// Indexed by the chapter number, so the order here is the order on the map, and BuildStoryMap's
// loop over 0..3 needs four entries. The colour tints the chapter's levels, trail, panel and
// title.
const ChapterLook kChapters[] = {{"The Dusty Road", Color::RGB(214, 150, 70)},
                                 {"Iron Valley", Color::RGB(90, 160, 110)},
                                 {"Storm Peaks", Color::RGB(90, 140, 230)},
                                 {"The Last Gate", Color::RGB(200, 80, 110)}};

// A level's place in its chapter: from its top-left corner, y down.
Vec2 LevelPlace(int level) {
    // Even levels lie low and odd ones high, which makes the path zigzag; x grows by 103 a level.
    // Level 0 is at (90, 350), level 1 at (193, 240) and level 8 at (914, 350), inside the 984
    // wide panel. Level 7 is lifted by 24 to y 216, and StoryMapsCtrl gives it a pointer rise of
    // its own.
    const float y = level % 2 == 0 ? 350.f : 240.f;
    return {90.f + static_cast<float>(level) * 103.f, level == 7 ? y - 24 : y};
}

// Wraps a controller method as a click handler. The instance is looked up at the click and not
// when the button is built, so a press without a controller does nothing.
std::function<void()> Call(void (StoryControllerV2::*op)()) {
    return [op] {
        if (StoryControllerV2* c = StoryControllerV2::Instance.get()) (c->*op)();
    };
}

// Builds a five-pointed star from ten corners, alternately at 0.5 and 0.22 of the width from the
// centre: 13 and 5.72 for a 26 wide star. Starting at minus a quarter turn puts the first point at
// the top, as y runs down here.
void DrawStar(Renderer& r, const Rect& rc, Color c) {
    std::vector<Vec2> pts;
    const Vec2 m = rc.Center();
    for (int i = 0; i < 10; ++i) {
        float a = ae::kPi * 2 * static_cast<float>(i) / 10 - ae::kPi / 2;
        float rad = (i % 2 ? 0.22f : 0.5f) * rc.w;
        pts.push_back({m.x + std::cos(a) * rad, m.y + std::sin(a) * rad});
    }
    r.FillPolygon(pts, c);
}

// Builds one level's circle, number, button and stars, and returns the control that later switches
// its look. The chapter stores that control in its level slot.
StoryLevelCtrlV2* Level(GameObject* chapter, int state, int level, Color accent) {
    const Vec2 at = LevelPlace(level);
    // LevelPlace counts y downwards from the top-left corner while the anchored position counts it
    // upwards, hence the minus: level 0 goes to (90, -350).
    GameObject* node = ui::Node(chapter, "Level" + std::to_string(level),
                                ui::Anchor({0, 1}, {at.x, -at.y}, {kLevelSize, kLevelSize}));
    // The trail's dots run between the same LevelPlace points, so the circles have to be centred
    // on them to sit on the path.
    node->GetComponent<ae::UIRect>()->pivot = {0.5f, 0.5f};  // placed by its centre
    const bool special = level == StoryStateCtrlV2::kSpecialLevel;
    UIImage* img = ui::Panel(node, "LevelImg", ui::Fill(), accent, ae::UIShape::Circle);
    img->outlineColor = special ? kit::kGold : Color::RGB(255, 255, 255, 160);
    img->outlineThickness = special ? 5 : 3;
    kit::ShadowedLabel(node, "Number", ui::Fill(), std::to_string(level + 1), 32, kit::kInk);
    auto* btn = node->AddComponent<ae::UIButton>();
    btn->targetGraphic = img;
    GameObject* stars = ui::Node(node, "Stars", ui::Anchor({0.5f, 0}, {0, -30}, {84, 26}));
    auto* starsCtrl = stars->AddComponent<StoryLevelStarsCtrlV2>();
    for (int i = 0; i < 3; ++i) {
        // Stars 28 apart, at x -28, 0 and 28, with the middle one 4 higher. They start unlit;
        // ShowStars lights them by changing the image's colour, which is the colour DrawStar is
        // given.
        UIImage* s = ui::Panel(stars, "Star" + std::to_string(i), ui::Center(-28.f + 28.f * i, i == 1 ? 4.f : 0.f, 26, 26),
                               starsCtrl->offStar);
        s->raycastTarget = false;
        s->customDraw = DrawStar;
        starsCtrl->imgStars[static_cast<std::size_t>(i)] = s;
    }
    // The control gets its level and chapter numbers here together with the three colours it
    // switches between. The open colour is the chapter's accent, the same one the circle was made
    // with.
    auto* ctrl = node->AddComponentInit<StoryLevelCtrlV2>([&](StoryLevelCtrlV2& c) {
        c.level = level;
        c.state = state;
        c.levelImg = img;
        c.onSprite = accent;
        c.offSprite = Color::RGB(54, 60, 80);
        c.specialSprite = kit::kGold;
        c.btnAttack = btn;
        c.starsCtrl = starsCtrl;
    });
    // The click handler keeps a reference it can test rather than a bare pointer, so a click
    // without a live control is ignored.
    ae::Ref<StoryLevelCtrlV2> ref = ctrl;
    btn->onClick.Subscribe([ref] {
        if (ref) ref->AttackLevel();
    });
    return ctrl;
}

StoryStateCtrlV2* Chapter(GameObject* map, int state) {
    const ChapterLook& look = kChapters[state];
    // A margin of 8 on each side leaves a gap of 16 between neighbours: chapter 1 spans x 1008 to
    // 1992 and chapter 2 starts at 2008.
    UIImage* bg = ui::Panel(map, "State" + std::to_string(state),
                            ui::Anchor({0, 1}, {kChapterW * static_cast<float>(state) + 8, -8},
                                       {kChapterW - 16, kMapH - 16}),
                            kit::Shade(look.color, 0.22f), ae::UIShape::RoundedRect, 26);
    bg->outlineColor = kit::Shade(look.color, 0.7f);
    bg->outlineThickness = 3;
    bg->raycastTarget = false;
    GameObject* chapter = bg->gameObject();
    // The path between the levels: a dotted trail.
    UIImage* path = ui::Panel(chapter, "Path", ui::Fill(), Color::White());
    path->raycastTarget = false;
    path->customDraw = [color = look.color](Renderer& r, const Rect& rc, Color tint) {
        Color dot = kit::Mul(kit::Shade(color, 0.75f).WithAlpha(0.8f), tint);
        // LevelPlace works in unscaled layout pixels, so positions and dot radius are scaled by
        // the drawn width. A panel drawn 492 wide gives k = 0.5 and dots of radius 2. The one
        // factor serves both axes, so the panel must keep its proportions.
        const float k = rc.w / (kChapterW - 16);
        // Nine levels have eight gaps, and l + 1 must stay a valid level.
        for (int l = 0; l < 8; ++l) {
            Vec2 a = LevelPlace(l), b = LevelPlace(l + 1);
            // Five dots per gap, at 2/9 to 6/9 of the way, leaving the ends to the level circles.
            // From level 0 to level 1 the first dot falls near (113, 326).
            for (int i = 2; i < 7; ++i) {
                float t = static_cast<float>(i) / 9;
                Vec2 p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                r.FillCircle({rc.x + p.x * k, rc.y + p.y * k}, 4 * k, dot);
            }
        }
    };
    kit::ShadowedLabel(chapter, "Title", ui::Anchor({0.5f, 1}, {0, -36}, {kChapterW - 80, 44}),
                       ae::Str("CHAPTER ", state + 1, ": ", look.name), 34, kit::Shade(look.color, 1.3f));
    auto* ctrl = chapter->AddComponent<StoryStateCtrlV2>();
    // ShowState compares this number with the saved chapter to choose between the finished,
    // current and locked looks.
    ctrl->stateId = state;
    // Slot l must hold level l: the chapter compares the slot's index with the frontier level, and
    // the pointer finds its level by the same index.
    for (int l = 0; l < 9; ++l) ctrl->levelCtrls[static_cast<std::size_t>(l)] = Level(chapter, state, l, look.color);
    return ctrl;
}

// Adds a caption and an empty value label on one line and returns the value label, which
// ShowEnemyInfo fills later. The key only names the two nodes, for example "HpCaption" and
// "HpTxt".
ae::UILabel* StatRow(GameObject* card, const std::string& key, const std::string& caption, float y) {
    ui::Label(card, key + "Caption", ui::Center(60, y, 120, 34), caption, 24, kit::kMuted, ae::TextAlign::Left, true);
    return ui::Label(card, key + "Txt", ui::Center(190, y, 120, 34), "", 26, kit::kInk, ae::TextAlign::Right, true);
}

// Builds the panel under the shared panels node, outside the scrolled map, so it neither moves nor
// is clipped with it. Texts stay empty until ShowEnemyInfo fills them.
GameObject* PanelAttack(MenuBuild& b, StoryControllerV2* story) {
    GameObject* panel = kit::DimPanel(b.panels, "PanelStoryAttack");
    GameObject* card = kit::Card(panel, "Card", ui::Center(0, 0, 680, 520), "ATTACK");
    auto* c = panel->AddComponent<StoryPanelAttackCtrlV2>();
    c->levelTxt = ui::Label(card, "LevelTxt", ui::Anchor({0.5f, 1}, {0, -104}, {600, 30}), "", 24, kit::kMuted);
    UIImage* plate = ui::Panel(card, "Boss", ui::Center(-170, 20, 180, 180), kit::kPlate, ae::UIShape::RoundedRect, 16);
    // Clips the portrait to the plate.
    plate->gameObject()->AddComponent<ae::UIMask>();
    c->enemyImg = ui::Node(plate->gameObject(), "EnemyImg", ui::Fill())->AddComponent<HeroPortraitImage>();
    c->enemyImg->mirrored = true;
    c->enemyNameTxt = kit::ShadowedLabel(card, "EnemyNameTxt", ui::Center(-170, -94, 260, 36), "", 26, kit::kInk);
    c->powerTxt = StatRow(card, "Power", "ATK", 86);
    c->hpTxt = StatRow(card, "Hp", "HP", 46);
    c->mpTxt = StatRow(card, "Mp", "KI", 6);
    c->critTxt = StatRow(card, "Crit", "CRIT", -34);
    ui::Label(card, "RewardCaption", ui::Center(60, -92, 120, 34), "WIN", 24, kit::kMuted, ae::TextAlign::Left, true);
    GameObject* coin = ui::Node(card, "RewardCoin", ui::Center(150, -92, 130, 40));
    kit::CoinIcon(coin, "Icon", ui::Center(-44, 0, 36, 36));
    c->rewardCoinTxt = kit::ShadowedLabel(coin, "Txt", ui::Center(20, 0, 90, 40), "", 26, kit::kGold, ae::TextAlign::Left);
    c->rewardCoinObj = coin;
    GameObject* gem = ui::Node(card, "RewardGem", ui::Center(262, -92, 110, 40));
    kit::GemIcon(gem, "Icon", ui::Center(-44, 0, 34, 34));
    c->rewardGemTxt = kit::ShadowedLabel(gem, "Txt", ui::Center(20, 0, 90, 40), "", 26, kit::kGem, ae::TextAlign::Left);
    // Kept as a whole, icon and number together, because ShowEnemyInfo hides it for a level that
    // pays no gems.
    c->rewardGemObj = gem;
    kit::Btn(card, "BtnFight", ui::Anchor({0.5f, 0}, {-110, 30}, {220, 64}), "FIGHT", kit::kOrange,
             Call(&StoryControllerV2::Fight), 30);
    kit::Btn(card, "BtnClose", ui::Anchor({0.5f, 0}, {130, 30}, {180, 64}), "Close", kit::kSlate,
             Call(&StoryControllerV2::ClosePanelAttack), 26);
    // Starts hidden; the story controller reaches it through the reference stored next.
    panel->SetActive(false);
    story->panelAttackCtrl = c;
    return panel;
}

// Builds the view from the outside in: controller, scroll view, chapters, pointer, then the attack
// panel. The controller comes first because the finished parts are handed to it, and PanelAttack
// writes into it as well.
GameObject* BuildStoryMap(MenuBuild& b) {
    GameObject* view = ui::Node(b.views, "ModeStory", ui::Fill());
    auto* story = view->AddComponent<StoryControllerV2>();
    ae::UIScrollView* scroll = ui::ScrollView(view, "Map", ui::Center(0, -36, 1240, kMapH), {kChapterW * 4, kMapH},
                                              false, true, Color::RGB(8, 10, 22, 120));
    scroll->gameObject()->AddComponent<ae::UIMask>();
    GameObject* content = scroll->content->gameObject();
    auto* maps = content->AddComponent<StoryMapsCtrl>();
    maps->scrollRect = scroll;
    // The moved content itself: SnapTo measures the pointer's distance from it to find the scroll
    // offset.
    maps->stateView = scroll->content;
    auto* states = content->AddComponent<StoryStatesCtrlV2>();
    // Both controls refer to the same four chapters: one to find a level for the pointer, the
    // other to refresh the looks.
    for (int s = 0; s < 4; ++s) {
        StoryStateCtrlV2* chapter = Chapter(content, s);
        maps->states[static_cast<std::size_t>(s)] = chapter;
        states->stateCtrls[static_cast<std::size_t>(s)] = chapter;
    }
    // The pointer: a gold arrow whose tip is its pivot.
    UIImage* pointer = ui::Panel(content, "MapPointer", ui::Anchor({0, 1}, {0, 0}, {44, 40}), kit::kGold);
    pointer->raycastTarget = false;
    // The rim is filled first and the smaller arrow over it, so the rim colour stays visible
    // around the edges. Both shapes point down.
    pointer->customDraw = [](Renderer& r, const Rect& rc, Color c) {
        r.FillPolygon({{rc.x, rc.y}, {rc.x + rc.w, rc.y}, {rc.x + rc.w / 2, rc.y + rc.h}}, kit::Mul(kit::kGoldRim, c));
        r.FillPolygon({{rc.x + 6, rc.y + 4}, {rc.x + rc.w - 6, rc.y + 4}, {rc.x + rc.w / 2, rc.y + rc.h - 8}}, c);
    };
    auto* rect = pointer->gameObject()->GetComponent<ae::UIRect>();
    // The bottom middle is the arrow's tip, so the position set by SetMapPointer is where the tip
    // lands and the arrow stands above it.
    rect->pivot = {0.5f, 0};
    maps->mapPointer = rect;
    story->mapsCtrl = maps;
    story->statesCtrl = states;
    kit::ShadowedLabel(view, "Hint", ui::Anchor({0.5f, 0}, {0, 34}, {900, 32}),
                       "Win a level to open the next one. Each level pays less once you hold its stars.", 22,
                       kit::kMuted);
    PanelAttack(b, story);
    return view;
}

// Initialising this constant is what registers the view, so it must stay even though its value
// isn't read here.
const bool registered = MenuParts::Register(MenuPart::View("ModeStory", "SelectModes", 21, BuildStoryMap));

}  // namespace
