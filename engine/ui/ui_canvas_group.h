#pragma once
// Settings shared by a node and everything under it: alpha multiplies, interactable and
// blocksRaycasts combine with the enclosing groups'. A disabled group has no effect.
#include "engine/core/game_object.h"

namespace ae {

class UICanvasGroup : public Cloneable<UICanvasGroup> {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Clips the drawing and the hit tests of a node's descendants to the node's rectangle.
class UIMask : public Cloneable<UIMask> {};

}  // namespace ae
