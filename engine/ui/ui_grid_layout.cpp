/*
 * Turns a child's place among its siblings into a cell rectangle, and a cell count into a length.
 * SlotOf and LaidOutCount share one test for what takes a cell, so skipped children leave no gap.
 */
#include "engine/ui/ui_grid_layout.h"

#include <algorithm>

#include "engine/ui/ui_rect.h"

namespace ae {

namespace {
// The canvas walk numbers its slots by the same conditions; change both together, or drawing and
// SlotOf disagree.
bool TakesCell(const GameObject* go) { return go->activeSelf() && go->IsAlive() && go->GetComponent<UIRect>(); }
}  // namespace

Rect UIGridLayout::CellRect(const Rect& p, int slot) const {
    int n = std::max(1, constraintCount);
    // With n = 4, slot 6 gives major 1 and minor 2: column 2 of row 1 when Horizontal, column 1 of
    // row 2 when Vertical.
    int major = slot / n, minor = slot % n;
    int col = startAxis == Axis::Horizontal ? minor : major;
    int row = startAxis == Axis::Horizontal ? major : minor;
    float x = p.x + paddingLeft + static_cast<float>(col) * (cellSize.x + spacing.x);
    float top = p.y + p.h - paddingTop - static_cast<float>(row) * (cellSize.y + spacing.y);
    return {x, top - cellSize.y, cellSize.x, cellSize.y};
}

float UIGridLayout::FittedLength(int cellCount) const {
    int n = std::max(1, constraintCount);
    // Rounds up: 9 cells with n = 4 make (9 + 3) / 4 = 3 lines.
    int lines = (std::max(0, cellCount) + n - 1) / n;
    bool rows = startAxis == Axis::Horizontal;
    float cell = rows ? cellSize.y : cellSize.x, gap = rows ? spacing.y : spacing.x;
    float pads = rows ? paddingTop + paddingBottom : paddingLeft + paddingRight;
    return pads + static_cast<float>(lines) * cell + static_cast<float>(std::max(0, lines - 1)) * gap;
}

int UIGridLayout::LaidOutCount(const GameObject* node) {
    int n = 0;
    for (const Transform* c : node->transform()->children())
        if (TakesCell(c->gameObject())) ++n;
    return n;
}

int UIGridLayout::SlotOf(const GameObject* child) {
    const Transform* parent = child->transform()->parent();
    if (!parent || !TakesCell(child)) return -1;
    int slot = 0;
    for (const Transform* c : parent->children()) {
        if (c->gameObject() == child) return slot;
        if (TakesCell(c->gameObject())) ++slot;
    }
    return -1;
}

}  // namespace ae
