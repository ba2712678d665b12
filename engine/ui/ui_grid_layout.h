#pragma once
// Places a node's children in a grid of equal cells, computed with the rest of the layout (on
// demand, so positions read at any time are current). Each active child with a UIRect takes the
// next cell in sibling order and the cell's size; its anchors, position and size are ignored,
// its pivot and scale kept. Cells start at the node's top-left corner inside the padding.
#include "engine/core/game_object.h"

namespace ae {

class UIGridLayout : public Cloneable<UIGridLayout> {
public:
    enum class Axis { Horizontal, Vertical };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    // Left, top, right and bottom margins inside the node.
    float paddingLeft = 0, paddingTop = 0, paddingRight = 0, paddingBottom = 0;
    // Cells per row (Horizontal: a row fills left to right, then the next row below) or per
    // column (Vertical: a column fills top to bottom, then the next column to the right).
    int constraintCount = 4;
    Axis startAxis = Axis::Horizontal;
    // The node's own size along the growing axis (height for Horizontal, width for Vertical)
    // follows its cell count, so a scroll view's content fits what it holds.
    bool fitContent = true;

    // The cell of a slot in the node's layout rectangle (y up).
    Rect CellRect(const Rect& nodeLocal, int slot) const;
    // The size that holds n cells along the growing axis.
    float FittedLength(int cellCount) const;
    // The children that take cells: active, with a UIRect.
    static int LaidOutCount(const GameObject* node);
    // The slot of a child, or -1 when it takes no cell.
    static int SlotOf(const GameObject* child);
};

}  // namespace ae
