#pragma once
// A hit effect taken from the skill pool and held by a routine across its waits: put back when the
// routine ends, also when it is stopped midway (a cancelled cast) or its body is destroyed (a
// transformation), and only while it is still the one handed out.
#include <cstdint>
#include <memory>

#include "engine/core/world.h"

struct HeldEffect {
    // A pooled effect as it was handed out.
    struct Effect {
        ae::Ref<ae::GameObject> object;
        std::uint32_t generation = 0;
        explicit operator bool() const { return static_cast<bool>(object); }
    };

    Effect effect;
    ~HeldEffect() { Return(effect); }

    // The effect template at pos from the skill pool, playing (empty without the pool or a template).
    static Effect At(const std::shared_ptr<const ae::Prefab>& templ, ae::Vec2 pos);
    // The pooled object of t as it is handed out now (an empty effect without one).
    static Effect Of(ae::Transform* t);
    // Back to the pool unless it was handed out again since; the effect is emptied.
    static void Return(Effect& effect);
};
