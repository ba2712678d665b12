/*
 * Pairs each pooled effect with the generation number it had when handed out, which is given back
 * to the pool on return, so that a late holder cannot take away an object now used elsewhere.
 */
#include "battle/fighter/held_effect.h"

#include "battle/fighter/core_controller_v3.h"
#include "engine/fx/particles.h"
#include "engine/pool/pool.h"

HeldEffect::Effect HeldEffect::At(const std::shared_ptr<const ae::Prefab>& templ, ae::Vec2 pos) {
    Effect e;
    if (!templ || !*templ || !ae::Pools::Exists(CoreControllerV3::kSkillPool)) return e;
    ae::GameObject* go = ae::Pools::Get(CoreControllerV3::kSkillPool)->Spawn(*templ, pos, 0);
    if (!go) return e;
    if (auto* ps = go->GetComponent<ae::ParticleSystem>()) ps->Play();
    e.object = go;
    e.generation = ae::Pools::Generation(go);
    return e;
}

HeldEffect::Effect HeldEffect::Of(ae::Transform* t) {
    Effect e;
    if (!t) return e;
    e.object = t->gameObject();
    e.generation = ae::Pools::Generation(t->gameObject());
    return e;
}

void HeldEffect::Return(Effect& effect) {
    if (effect.object && ae::Pools::Exists(CoreControllerV3::kSkillPool))
        ae::Pools::Despawn(effect.object.get(), effect.generation);
    // Emptying it makes a second return, such as the destructor's after an early one, do nothing.
    effect = {};
}
