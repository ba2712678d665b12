/*
 * Collects the menu parts that other files register and hands them out as a sorted list of
 * pointers. Register changes the stored parts and marks the list dirty; Effective rebuilds it on
 * the next request, and Find searches it. The pointers refer to elements of the vector that
 * Register grows, so do not keep them across a registration.
 */
#include "menu/shell/menu_parts.h"

#include <algorithm>

#include "engine/core/log.h"

MenuPart MenuPart::View(std::string node, std::string back, int order, Builder build, std::string primary) {
    MenuPart p;
    p.node = std::move(node);
    p.kind = MenuPartKind::View;
    p.back = std::move(back);
    p.order = order;
    p.primary = std::move(primary);
    p.build = std::move(build);
    return p;
}

MenuPart MenuPart::Panel(std::string node, int order, Builder build) {
    MenuPart p;
    p.node = std::move(node);
    p.kind = MenuPartKind::Panel;
    p.order = order;
    p.build = std::move(build);
    return p;
}

MenuParts::Registry& MenuParts::Get() {
    // Created on first use, so a static initialiser in another file can register before this
    // file's own statics are set up.
    static Registry registry;
    return registry;
}

bool MenuParts::Register(MenuPart part) {
    Registry& r = Get();
    r.dirty = true;
    auto& all = r.all;
    for (auto& p : all) {
        if (p.node == part.node) {
            ae::Log::Warn(ae::Str("Menu part \"", part.node, "\" registered twice; the later one is kept"));
            p = std::move(part);
            return true;
        }
    }
    all.push_back(std::move(part));
    return true;
}

const std::vector<const MenuPart*>& MenuParts::Effective() {
    Registry& r = Get();
    if (!r.dirty) return r.effective;
    std::vector<const MenuPart*>& out = r.effective;
    out.clear();
    for (const auto& p : r.all) out.push_back(&p);
    // Static initialisers of different files run in no fixed order, so equal order values are
    // settled by node name to keep the build order the same.
    std::stable_sort(out.begin(), out.end(), [](const MenuPart* a, const MenuPart* b) {
        if (a->kind != b->kind) return a->kind == MenuPartKind::View;
        if (a->order != b->order) return a->order < b->order;
        return a->node < b->node;
    });
    r.dirty = false;
    return out;
}

const MenuPart* MenuParts::Find(const std::string& node) {
    for (const MenuPart* p : Effective())
        if (p->node == node) return p;
    return nullptr;
}
