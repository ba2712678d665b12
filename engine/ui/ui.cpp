/*
 * Builds UI nodes and widgets from code. The rect helpers only compute a RectSpec; Node creates
 * the object and applies the spec to a new UIRect, and the widget builders add their components on
 * top, so a Button is a Panel with a UIButton and usually a child label. Grid and Group instead
 * add a component to a node that already exists. Find and Click reach the built nodes by path.
 */
#include "engine/ui/ui.h"

#include "engine/core/log.h"

namespace ae::ui {

RectSpec Center(float x, float y, float w, float h) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {w, h}}; }

RectSpec Anchor(Vec2 a, Vec2 pos, Vec2 size) { return {a, a, a, pos, size}; }

// With the anchors at opposite corners, size is the difference from the parent's size, hence
// negative for an inset. Stretch(10, 0, 30, 0) gives pos.x -10 and size.x -40: in a parent 200
// wide the node is 160 wide, centred 10 left of the middle.
RectSpec Stretch(float l, float b, float r, float t) {
    // Offsets: min corner moved by (l, b), max corner by (-r, -t); the pivot in the middle.
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {(l - r) * 0.5f, (b - t) * 0.5f}, {-(l + r), -(b + t)}};
}

void Apply(UIRect& r, const RectSpec& s) {
    r.anchorMin = s.anchorMin;
    r.anchorMax = s.anchorMax;
    r.pivot = s.pivot;
    r.anchoredPosition = s.pos;
    r.sizeDelta = s.size;
}

GameObject* Node(GameObject* parent, const std::string& name, const RectSpec& rect) {
    GameObject* go = GameObject::Create(name, parent);
    Apply(*go->AddComponent<UIRect>(), rect);
    return go;
}

UICanvas* Canvas(const std::string& name, float depth, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    Apply(*go->AddComponent<UIRect>(), Fill());
    // The depth and order are set in the callback, as part of adding the canvas, not afterwards on
    // the returned pointer.
    return go->AddComponentInit<UICanvas>([&](UICanvas& c) {
        c.depth = depth;
        c.sortingOrder = sortingOrder;
    });
}

UIImage* Panel(GameObject* parent, const std::string& name, const RectSpec& rect, Color color, UIShape shape,
               float cornerRadius) {
    auto* img = Node(parent, name, rect)->AddComponent<UIImage>();
    img->color = color;
    img->shape = shape;
    img->cornerRadius = cornerRadius;
    return img;
}

UILabel* Label(GameObject* parent, const std::string& name, const RectSpec& rect, const std::string& text, float size,
               Color color, TextAlign align, bool bold) {
    auto* l = Node(parent, name, rect)->AddComponent<UILabel>();
    l->text = text;
    l->fontSize = size;
    l->color = color;
    l->align = align;
    l->bold = bold;
    return l;
}

UIButton* Button(GameObject* parent, const std::string& name, const RectSpec& rect, const std::string& text,
                 Color color, std::function<void()> onClick, float textSize) {
    // The corner radius is 30% of the height, capped at 16: a height of 40 gives 12, while 64
    // would give 19.2 and gets 16.
    UIImage* img = Panel(parent, name, rect, color, UIShape::RoundedRect, std::min(rect.size.y * 0.3f, 16.f));
    // The button shares its node with the panel's image, which is how UIButton::Targets can match
    // that image while no targetGraphic is set.
    auto* b = img->gameObject()->AddComponent<UIButton>();
    if (onClick) b->onClick.Subscribe(std::move(onClick));
    // With an empty text there is no "Text" child, and a later Find for it returns nullptr.
    if (!text.empty()) Label(img->gameObject(), "Text", Fill(), text, textSize, Color::White(), TextAlign::Center, true);
    return b;
}

UIProgressBar* ProgressBar(GameObject* parent, const std::string& name, const RectSpec& rect, Color fill,
                           Color background, float cornerRadius) {
    auto* bar = Node(parent, name, rect)->AddComponent<UIProgressBar>();
    bar->fillColor = fill;
    bar->backgroundColor = background;
    bar->cornerRadius = cornerRadius;
    return bar;
}

UIViews* Views(GameObject* parent, const std::string& name, const RectSpec& rect) {
    return Node(parent, name, rect)->AddComponent<UIViews>();
}

namespace {
// The viewport of a scroll view and its content; T is the scroll view's class.
template <class T>
T* Viewport(GameObject* parent, const std::string& name, const RectSpec& rect, Vec2 contentSize, Color background) {
    // The image, the mask and the scroll component share the viewport node, with the content as
    // its child. The content is built before the scroll component because the callback that
    // initialises the latter stores the content's UIRect.
    UIImage* view = Panel(parent, name, rect, background);
    view->gameObject()->AddComponent<UIMask>();
    GameObject* content = Node(view->gameObject(), "Content", Anchor({0, 1}, {0, 0}, contentSize));
    return view->gameObject()->AddComponentInit<T>([&](T& s) { s.content = content->GetComponent<UIRect>(); });
}
}  // namespace

UIScrollView* ScrollView(GameObject* parent, const std::string& name, const RectSpec& rect, Vec2 contentSize,
                         bool vertical, bool horizontal, Color background) {
    auto* s = Viewport<UIScrollView>(parent, name, rect, contentSize, background);
    s->vertical = vertical;
    s->horizontal = horizontal;
    return s;
}

UIRecyclingScrollView* RecyclingScrollView(GameObject* parent, const std::string& name, const RectSpec& rect,
                                           Color background) {
    // The content starts with no size of its own, as the caller has none to give here.
    return Viewport<UIRecyclingScrollView>(parent, name, rect, {0, 0}, background);
}

UIGridLayout* Grid(GameObject* node, Vec2 cellSize, int perRow, Vec2 spacing) {
    return node->AddComponentInit<UIGridLayout>([&](UIGridLayout& g) {
        g.cellSize = cellSize;
        g.constraintCount = perRow;
        g.spacing = spacing;
    });
}

UICanvasGroup* Group(GameObject* node, float alpha, bool interactable, bool blocksRaycasts) {
    return node->AddComponentInit<UICanvasGroup>([&](UICanvasGroup& g) {
        g.alpha = alpha;
        g.interactable = interactable;
        g.blocksRaycasts = blocksRaycasts;
    });
}

// An empty path means the root itself, so Find<UIButton>(node, "") reads a component of node. A
// null root or one no longer alive gives nullptr.
GameObject* Find(GameObject* root, const std::string& path) {
    if (!root || !root->IsAlive()) return nullptr;
    if (path.empty()) return root;
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// Only a missing button is logged here; one that is not interactable returns false from
// UIButton::Click without a message.
bool Click(GameObject* root, const std::string& path) {
    auto* b = Find<UIButton>(root, path);
    if (!b) {
        Log::Warn(Str("No button at '", path, "' under ", root ? root->name : "(none)"));
        return false;
    }
    return b->Click();
}

}  // namespace ae::ui
