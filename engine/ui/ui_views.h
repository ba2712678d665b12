#pragma once
// Shows one child view at a time, by the child's node name.
#include <string>

#include "engine/core/game_object.h"

namespace ae {

class UIViews : public Cloneable<UIViews> {
public:
    // Deactivates every other child, then activates the one named; false (logged, nothing
    // changed) when no child has that name.
    bool Show(const std::string& viewName);
    const std::string& current() const { return current_; }

private:
    std::string current_;
};

}  // namespace ae
