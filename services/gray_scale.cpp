/*
 * Finds the sprite to grey out on its own object and forwards amounts to it.
 */
#include "services/gray_scale.h"

#include "engine/core/log.h"

void GrayScale::Awake() {
    // MaterialSprite is a separate interface, so each component is tested by dynamic_cast and the
    // first match wins.
    for (auto& c : gameObject()->components())
        if (auto* s = dynamic_cast<MaterialSprite*>(c.get())) {
            spriteRenderer = s;
            break;
        }
    image = GetComponent<ae::UIImage>();
}

void GrayScale::Start() {
    // The image draws with the default UI material.
    if (image) image->grey = false;
}

void GrayScale::SetGrayScale(float amount) {
    if (!spriteRenderer) {
        // Warns once, then ignores further calls.
        if (!warned_) ae::Log::Warn("GrayScale on " + gameObject()->name + ": no sprite to grey out");
        warned_ = true;
        return;
    }
    spriteRenderer->SetMaterialFloat("_GrayscaleAmount", amount);
}
