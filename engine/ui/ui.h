#pragma once
// The UI kit in one include, with helpers to find nodes by path and to build widgets tersely:
//
//   GameObject* root = ui::Canvas("MenuCanvas")->gameObject();
//   ui::Panel(root, "Panel", ui::Center(0, 0, 600, 400), Color::RGB(20, 24, 40));
//   ui::Button(ui::Find(root, "Panel"), "BtnPlay", ui::Center(0, -120, 240, 64), "Play", color, [] {...});
//   ui::Find<UIButton>(root, "Panel/BtnPlay")->Click();
//
// Positions are in layout pixels with y up (see ui_rect.h).
#include <functional>
#include <string>

#include "engine/ui/format.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_canvas_group.h"
#include "engine/ui/ui_grid_layout.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_progress_bar.h"
#include "engine/ui/ui_recycling_scroll_view.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_views.h"

namespace ae::ui {

// Where a node sits in its parent.
struct RectSpec {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 pos{0, 0};
    Vec2 size{100, 100};
};
// Centred on the parent's centre, offset by (x, y) (y up), w by h.
RectSpec Center(float x, float y, float w, float h);
// Pinned at an anchor point of the parent, which is also the node's pivot: Anchor({0, 1}, {20, -20},
// {200, 50}) puts the node's top-left corner 20 pixels in from the parent's top-left corner.
RectSpec Anchor(Vec2 anchor, Vec2 pos, Vec2 size);
// Stretched over the parent, inset by the given margins.
RectSpec Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
inline RectSpec Fill() { return Stretch(); }
void Apply(UIRect& r, const RectSpec& s);

// A node under parent (nullptr: a root) with a UIRect.
GameObject* Node(GameObject* parent, const std::string& name, const RectSpec& rect = Fill());
// A root canvas covering the virtual screen.
UICanvas* Canvas(const std::string& name, float depth = 10, int sortingOrder = 0);
UIImage* Panel(GameObject* parent, const std::string& name, const RectSpec& rect, Color color,
               UIShape shape = UIShape::Rect, float cornerRadius = 12);
UILabel* Label(GameObject* parent, const std::string& name, const RectSpec& rect, const std::string& text,
               float size = 24, Color color = Color::White(), TextAlign align = TextAlign::Center, bool bold = false);
// A rounded button with a child label named "Text".
UIButton* Button(GameObject* parent, const std::string& name, const RectSpec& rect, const std::string& text,
                 Color color, std::function<void()> onClick = {}, float textSize = 26);
UIProgressBar* ProgressBar(GameObject* parent, const std::string& name, const RectSpec& rect, Color fill,
                           Color background, float cornerRadius = 0);
UIViews* Views(GameObject* parent, const std::string& name, const RectSpec& rect = Fill());
// A scroll view: a clipping viewport that catches the pointer (clear unless coloured), with its
// content child "Content" pinned at the top-left corner, contentSize big.
//   UIScrollView* s = ui::ScrollView(view, "Heroes", ui::Center(0, 0, 600, 400), {600, 0});
//   ui::Grid(s->content->gameObject(), {110, 90}, 5);  // 5 cells a row; the height follows
UIScrollView* ScrollView(GameObject* parent, const std::string& name, const RectSpec& rect, Vec2 contentSize,
                         bool vertical = true, bool horizontal = false, Color background = Color::Clear());
// The same with rows from a data source (see ui_recycling_scroll_view.h).
UIRecyclingScrollView* RecyclingScrollView(GameObject* parent, const std::string& name, const RectSpec& rect,
                                           Color background = Color::Clear());
// A grid layout on a node: cells of cellSize, perRow to a row, spacing between them.
UIGridLayout* Grid(GameObject* node, Vec2 cellSize, int perRow, Vec2 spacing = {0, 0});
UICanvasGroup* Group(GameObject* node, float alpha = 1, bool interactable = true, bool blocksRaycasts = true);

inline GameObject* Obj(Component* c) { return c ? c->gameObject() : nullptr; }

// A node by a path of names from root ("Panel/BtnPlay"), active or not; nullptr when absent.
GameObject* Find(GameObject* root, const std::string& path);
inline GameObject* Find(Component* root, const std::string& path) { return Find(Obj(root), path); }
template <class T>
T* Find(GameObject* root, const std::string& path) {
    GameObject* go = Find(root, path);
    return go ? go->GetComponent<T>() : nullptr;
}
template <class T>
T* Find(Component* root, const std::string& path) {
    return Find<T>(Obj(root), path);
}
// Clicks the button at a path; false (logged when missing) when it did not click.
bool Click(GameObject* root, const std::string& path);

}  // namespace ae::ui
