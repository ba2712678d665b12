#pragma once
// The menu scene is put together from parts: each view (a node shown one at a time by name) and
// each panel (opened over the views) registers its builder from its own .cpp file, and the menu
// scene's builder calls them all.
//
//   namespace {
//   const bool registered = MenuParts::Register(MenuPart::View("Store", GM::kMainViewName, 30, BuildStore));
//   }
//
// The game library is linked whole, so these registrations are never dropped.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

class GM;

// What a builder gets: the manager (fields set by builders; it wakes once all parts are built),
// the node the views go under (a UIViews), the node the panels go under, and the canvas root.
struct MenuBuild {
    GM* gm = nullptr;
    ae::GameObject* canvas = nullptr;
    ae::GameObject* views = nullptr;
    ae::GameObject* panels = nullptr;
    // The top bar's coin and gem icons, where the collect effects fly to.
    ae::GameObject* coinIcon = nullptr;
    ae::GameObject* gemIcon = nullptr;
};

enum class MenuPartKind { View, Panel };

struct MenuPart {
    using Builder = std::function<ae::GameObject*(MenuBuild&)>;

    std::string node;                 // the node the builder creates under views or panels
    MenuPartKind kind = MenuPartKind::View;
    std::string back;                 // views: where Back and Escape go; empty: no Back button
    int order = 0;                    // build order within its kind; panels draw in this order
    std::string primary;              // views: the button Enter presses, a path under the view
    Builder build;                    // returns the node it built
    // views: where Back goes when that depends on how the view was reached; empty: `back`
    std::function<std::string()> backOf;

    // Where Back and Escape go from the view now; empty: no Back button.
    std::string Back() const { return backOf ? backOf() : back; }

    static MenuPart View(std::string node, std::string back, int order, Builder build, std::string primary = "");
    static MenuPart Panel(std::string node, int order, Builder build);
};

class MenuParts {
public:
    // Adds a part; always true, so that a file can register from a static initialiser. A second
    // part of one node replaces the first (logged).
    static bool Register(MenuPart part);
    // The parts the scene builds: one per node, views then panels, each in order.
    static const std::vector<const MenuPart*>& Effective();
    // The effective part of a node, or nullptr.
    static const MenuPart* Find(const std::string& node);

private:
    struct Registry {
        std::vector<MenuPart> all;
        std::vector<const MenuPart*> effective;
        bool dirty = true;
    };
    static Registry& Get();
};
