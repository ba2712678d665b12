/*
 * Finds the first living child with the requested name before touching any other, so a failed
 * lookup leaves both the views and current_ as they were.
 */
#include "engine/ui/ui_views.h"

#include "engine/core/log.h"

namespace ae {

bool UIViews::Show(const std::string& name) {
    Transform* t = transform();
    GameObject* target = nullptr;
    for (auto* c : t->children())
        if (c->gameObject()->IsAlive() && c->gameObject()->name == name) {
            target = c->gameObject();
            break;
        }
    if (!target) {
        Log::Warn(Str("UIViews ", gameObject()->name, ": no view named '", name, "'"));
        return false;
    }
    // The old view is disabled before the new one is enabled.
    auto children = t->children();
    // Walks a separate copy of the list, so children added or removed by handlers of SetActive do
    // not disturb the loop.
    for (auto* c : children)
        if (c->gameObject() != target) c->gameObject()->SetActive(false);
    target->SetActive(true);
    current_ = name;
    return true;
}

}  // namespace ae
