#pragma once
// Base of everything a UI node draws (images, labels, bars, and the game's own graphics).
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"

namespace ae {

struct UIDrawArgs {
    Rect rect;                 // the node's screen rectangle
    float alpha = 1;           // product of the enclosing canvas groups' alpha
    bool interactable = true;  // every enclosing canvas group is interactable
    float scale = 1;           // the node's scale on screen (text sizes, corner radii)
};

class UIGraphic : public Behaviour {
public:
    Color color = Color::White();
    // Catches the pointer: a hit on it goes to the nearest button above it, or nowhere.
    bool raycastTarget = true;
    virtual void DrawGraphic(Renderer& r, const UIDrawArgs& args) = 0;
};

}  // namespace ae
