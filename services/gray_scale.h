#pragma once
// Drives the grey-out amount of its object's sprite material.
#include <string>

#include "engine/core/world.h"
#include "engine/ui/ui_image.h"

// A sprite drawn with a material that has float properties. The engine has no sprite renderer
// yet: a drawable that greys out implements this, and GrayScale finds it on its object.
class MaterialSprite {
public:
    virtual ~MaterialSprite() = default;
    virtual void SetMaterialFloat(const std::string& property, float value) = 0;
};

class GrayScale : public ae::Behaviour {
public:
    void Awake() override;
    void Start() override;
    void SetGrayScale(float amount);

private:
    MaterialSprite* spriteRenderer = nullptr;
    ae::Ref<ae::UIImage> image;
    bool warned_ = false;
};
