#include "battle/fighter/hero_asset.h"

#include <map>

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/class_registry.h"
#include "battle/fighter/fighter_sign.h"
#include "battle/fighter/hero_sound_ctrl.h"
#include "battle/fighter/skill_v3.h"
#include "engine/anim/after_image.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/log.h"
#include "engine/fx/particles.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody2d.h"

namespace {

using ae::Json;

std::map<std::string, std::shared_ptr<const HeroAsset>>& Cache() {
    static std::map<std::string, std::shared_ptr<const HeroAsset>> c;
    return c;
}

// Typed reads that fall back (with a log line naming the asset and key) on a wrong type.
struct Reader {
    const std::string& source;

    const Json* Child(const Json& j, const char* key) const {
        if (!j.is_object()) return nullptr;
        auto it = j.find(key);
        return it == j.end() || it->is_null() ? nullptr : &*it;
    }
    float Float(const Json& j, const char* key, float def) const {
        const Json* v = Child(j, key);
        if (!v) return def;
        if (!v->is_number()) {
            ae::Log::Warn(ae::Str(source, ": '", key, "' is not a number"));
            return def;
        }
        return v->get<float>();
    }
    int Int(const Json& j, const char* key, int def) const {
        const Json* v = Child(j, key);
        if (!v) return def;
        if (!v->is_number_integer()) {
            ae::Log::Warn(ae::Str(source, ": '", key, "' is not an integer"));
            return def;
        }
        return v->get<int>();
    }
    bool Bool(const Json& j, const char* key, bool def) const {
        const Json* v = Child(j, key);
        if (!v) return def;
        if (!v->is_boolean()) {
            ae::Log::Warn(ae::Str(source, ": '", key, "' is not true or false"));
            return def;
        }
        return v->get<bool>();
    }
    std::string Text(const Json& j, const char* key, const std::string& def) const {
        const Json* v = Child(j, key);
        if (!v) return def;
        if (!v->is_string()) {
            ae::Log::Warn(ae::Str(source, ": '", key, "' is not a text"));
            return def;
        }
        return v->get<std::string>();
    }
    ae::Vec2 Vec(const Json& j, const char* key, ae::Vec2 def) const {
        const Json* v = Child(j, key);
        if (!v) return def;
        if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
            ae::Log::Warn(ae::Str(source, ": '", key, "' is not a pair of numbers"));
            return def;
        }
        return {(*v)[0].get<float>(), (*v)[1].get<float>()};
    }
    std::pair<float, float> Range(const Json& j, const char* key, float a, float b) const {
        const Json* v = Child(j, key);
        if (!v) return {a, b};
        if (v->is_number()) return {v->get<float>(), v->get<float>()};
        ae::Vec2 r = Vec(j, key, {a, b});
        return {r.x, r.y};
    }
    ae::Color Colour(const Json& j, const char* key, ae::Color def) const {
        const Json* v = Child(j, key);
        if (!v) return def;
        auto c = v->is_string() ? ae::ParseColor(v->get<std::string>()) : std::nullopt;
        if (!c) {
            ae::Log::Warn(ae::Str(source, ": '", key, "' is not a colour"));
            return def;
        }
        return *c;
    }
};

ae::ParticleShape ShapeOf(const std::string& s) {
    if (s == "square") return ae::ParticleShape::Square;
    if (s == "spark") return ae::ParticleShape::Spark;
    if (s == "ring") return ae::ParticleShape::Ring;
    return ae::ParticleShape::Circle;
}

// A shot: a bright core with a short fading trail.
ae::ParticleSettings Blast(ae::Color c) {
    ae::ParticleSettings s;
    s.shape = ae::ParticleShape::Circle;
    s.burst = 1;
    s.rate = 70;
    s.duration = 1;
    s.loop = true;
    s.maxParticles = 40;
    s.lifetimeMin = 0.12f;
    s.lifetimeMax = 0.22f;
    s.speedMin = 0;
    s.speedMax = 0.6f;
    s.emitRadius = 0.12f;
    s.sizeMin = 0.7f;
    s.sizeMax = 0.9f;
    s.sizeEnd = 0.2f;
    s.colorA = ae::Color::Lerp(c, ae::Color::White(), 0.6f);
    s.colorB = c;
    s.colorEnd = c.WithAlpha(0);
    return s;
}

// A particle look: a preset tinted by "color" (or the hero's aura), then any setting by name.
ae::ParticleSettings ParseParticles(const Reader& r, const Json& j, const std::string& defaultPreset, ae::Color aura) {
    std::string preset = r.Text(j, "preset", defaultPreset);
    ae::Color c = r.Colour(j, "color", aura);
    ae::ParticleSettings s;
    if (preset == "HitSparks")
        s = ae::ParticlePresets::HitSparks(c);
    else if (preset == "AuraFlames")
        s = ae::ParticlePresets::AuraFlames(c);
    else if (preset == "ChargeGlow")
        s = ae::ParticlePresets::ChargeGlow(c);
    else if (preset == "Dust")
        s = ae::ParticlePresets::Dust();
    else if (preset == "Explosion")
        s = ae::ParticlePresets::Explosion(c);
    else if (preset == "Blast")
        s = Blast(c);
    else if (!preset.empty() && preset != "None")
        ae::Log::Warn(ae::Str(r.source, ": no particle preset '", preset, "'"));
    if (!j.is_object()) return s;
    if (r.Child(j, "shape")) s.shape = ShapeOf(r.Text(j, "shape", "circle"));
    s.burst = r.Int(j, "burst", s.burst);
    s.rate = r.Float(j, "rate", s.rate);
    s.duration = r.Float(j, "duration", s.duration);
    s.loop = r.Bool(j, "loop", s.loop);
    s.maxParticles = r.Int(j, "maxParticles", s.maxParticles);
    std::tie(s.lifetimeMin, s.lifetimeMax) = r.Range(j, "lifetime", s.lifetimeMin, s.lifetimeMax);
    std::tie(s.speedMin, s.speedMax) = r.Range(j, "speed", s.speedMin, s.speedMax);
    std::tie(s.sizeMin, s.sizeMax) = r.Range(j, "size", s.sizeMin, s.sizeMax);
    s.direction = r.Float(j, "direction", s.direction);
    s.spread = r.Float(j, "spread", s.spread);
    s.emitRadius = r.Float(j, "emitRadius", s.emitRadius);
    s.emitOffset = r.Vec(j, "offset", s.emitOffset);
    s.gravity = r.Vec(j, "gravity", s.gravity);
    s.drag = r.Float(j, "drag", s.drag);
    s.sizeEnd = r.Float(j, "sizeEnd", s.sizeEnd);
    s.thickness = r.Float(j, "thickness", s.thickness);
    s.colorA = r.Colour(j, "colorA", s.colorA);
    s.colorB = r.Colour(j, "colorB", s.colorB);
    s.colorEnd = r.Colour(j, "colorEnd", s.colorEnd);
    s.worldSpace = r.Bool(j, "worldSpace", s.worldSpace);
    return s;
}

// One effect of the effects table: absent gives the default look, false gives none.
const Json* EffectJson(const Reader& r, const Json& effects, const char* key, bool& wanted) {
    const Json* e = r.Child(effects, key);
    wanted = !(e && e->is_boolean() && !e->get<bool>());
    return e;
}

struct EffectDefault {
    const char* key;
    const char* preset;
    bool loop;
};

ae::ParticleSettings EffectSettings(const Reader& r, const Json& root, const EffectDefault& d, ae::Color aura,
                                    bool& wanted) {
    static const Json kEmpty = Json::object();
    const Json* effects = r.Child(root, "effects");
    const Json* e = EffectJson(r, effects ? *effects : kEmpty, d.key, wanted);
    ae::ParticleSettings s = ParseParticles(r, e && e->is_object() ? *e : kEmpty, d.preset, aura);
    if (!(e && e->is_object() && e->contains("loop"))) s.loop = d.loop;
    return s;
}

// An effect template: a scene object carrying one particle system, played by whoever spawns it.
CoreControllerV3::Template EffectTemplate(const std::string& name, const ae::ParticleSettings& settings) {
    return std::make_shared<const ae::Prefab>([name, settings](ae::GameObject& go) {
        go.name = name;
        go.AddComponentInit<ae::ParticleSystem>([&](ae::ParticleSystem& p) {
            p.settings = settings;
            p.settings.playOnEnable = false;
        });
    });
}

CoreControllerV3::Template SkillTemplate(const Reader& r, const Json& root, const char* key,
                                         const std::string& defaultClass, const std::string& heroTagName,
                                         ae::Color aura) {
    static const Json kEmpty = Json::object();
    const Json* skills = r.Child(root, "skills");
    const Json* sj = skills ? r.Child(*skills, key) : nullptr;
    const Json& j = sj && sj->is_object() ? *sj : kEmpty;
    std::string cls = r.Text(j, "class", defaultClass);
    if (!ClassRegistry::HasSkill(cls)) {
        ae::Log::Error(ae::Str(r.source, ": no skill class '", cls, "'; ", key, " uses ", defaultClass));
        cls = defaultClass;
    }
    float speed = r.Float(j, "speed", 18.f);
    float lifeTime = r.Float(j, "lifeTime", 5.f);
    float ratio = r.Float(j, "ratio", 1.f);
    float magnitude = r.Float(j, "magnitude", 0.5f);
    float duration = r.Float(j, "duration", 1.f);
    float delay = r.Float(j, "delay", 0.f);
    int hitType = r.Int(j, "hitType", 0);
    float radius = r.Float(j, "radius", 0.4f);
    const Json* look = r.Child(j, "look");
    ae::ParticleSettings ps = ParseParticles(r, look && look->is_object() ? *look : kEmpty, "Blast", aura);
    if (!(look && look->is_object() && look->contains("loop"))) ps.loop = true;
    std::string name = heroTagName + "." + key;
    return std::make_shared<const ae::Prefab>(
        [=](ae::GameObject& go) {
            go.name = name;
            go.AddComponentInit<ae::Rigidbody2D>([](ae::Rigidbody2D& rb) {
                rb.bodyType = ae::RigidbodyType2D::Kinematic;
                rb.gravityScale = 0;
            });
            go.AddComponentInit<ae::CircleCollider2D>([&](ae::CircleCollider2D& c) {
                c.isTrigger = true;
                c.radius = radius;
            });
            go.AddComponentInit<ae::ParticleSystem>([&](ae::ParticleSystem& p) { p.settings = ps; });
            ClassRegistry::AddSkill(cls, go, [&](SkillV3& s) {
                s.SetTemplateValues(speed, lifeTime, ratio, magnitude, duration, delay, hitType);
            });
        });
}

// An object under key, or an empty one (logged when the key holds something else).
const Json& SubObject(const Reader& r, const Json& j, const char* key) {
    static const Json kEmpty = Json::object();
    const Json* c = r.Child(j, key);
    if (!c) return kEmpty;
    if (!c->is_object()) {
        ae::Log::Warn(ae::Str(r.source, ": '", key, "' is not an object"));
        return kEmpty;
    }
    return *c;
}

std::vector<GPSound> Sounds(const Reader& r, const Json& root, const char* key) {
    std::vector<GPSound> out;
    const Json* sounds = r.Child(root, "sounds");
    const Json* list = sounds ? r.Child(*sounds, key) : nullptr;
    if (!list) return out;
    if (!list->is_array()) {
        ae::Log::Warn(ae::Str(r.source, ": sounds '", key, "' is not a list"));
        return out;
    }
    for (auto& v : *list) {
        GPSound s;
        if (v.is_string()) s.audioClip = v.get<std::string>();
        out.push_back(s);
    }
    return out;
}

}  // namespace

std::string HeroAsset::PathOf(int id) { return "HeroV3s/Hero_" + std::to_string(id); }

void HeroAsset::ClearCache() { Cache().clear(); }

int HeroAsset::LayerIndex(const std::string& name) {
    int l = ae::Layers::NameToLayer(name);
    if (l < 0) {
        ae::Log::Warn(ae::Str("No layer named '", name, "'"));
        return 0;
    }
    return l;
}

std::shared_ptr<const HeroAsset> HeroAsset::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto j = ae::Assets::LoadJson(path);
    if (!j) return nullptr;  // logged by the loader
    if (!j->is_object()) {
        ae::Log::Error(ae::Str("Hero asset ", path, " is not an object"));
        return nullptr;
    }
    auto a = FromJson(*j, path);
    if (a) cache[path] = a;
    return a;
}

std::shared_ptr<const HeroAsset> HeroAsset::FromJson(const ae::Json& j, const std::string& src) {
    if (!j.is_object()) {
        ae::Log::Error(ae::Str("Hero asset ", src, " is not an object"));
        return nullptr;
    }
    auto a = std::make_shared<HeroAsset>();
    a->source = src;
    a->json_ = j;
    Reader r{a->source};
    static const Json kEmpty = Json::object();
    a->heroId = r.Int(j, "heroId", 0);
    a->heroName = r.Text(j, "heroName", "Hero_" + std::to_string(a->heroId));
    a->heroLvl = r.Int(j, "heroLvl", 0);
    a->bodyClass = r.Text(j, "body", "CoreControllerV3");
    a->animClass = r.Text(j, "anim", "AnimControllerV3");
    const Json* st = r.Child(j, "stats");
    const Json& s = st ? *st : kEmpty;
    a->power = r.Float(s, "power", 0);
    a->maxHp = r.Float(s, "maxHp", 0);
    a->maxKi = r.Float(s, "maxKi", 200);
    a->crit = r.Float(s, "crit", 0);
    a->speed = r.Float(s, "speed", 1.5f);
    a->hasTransform = r.Bool(s, "hasTransform", false);
    a->basicHeroId = r.Int(s, "basicHeroId", -1);
    int t = r.Int(s, "skill2Type", 0);
    if (t < 0 || t > 2) {
        ae::Log::Warn(ae::Str(src, ": skill2Type ", t, " is not 0, 1 or 2; using 0"));
        t = 0;
    }
    a->skill2Type = static_cast<Skill2Type>(t);
    a->flashTime = r.Float(s, "flashTime", 0.25f);
    a->flashStep = r.Float(s, "flashStep", 12.5f);

    const Json* lk = r.Child(j, "look");
    ae::Color aura = r.Colour(lk ? *lk : kEmpty, "aura", ae::Color::RGB(255, 210, 60));
    std::string base = "Hero_" + std::to_string(a->heroId);
    a->skill1Pbs = SkillTemplate(r, j, "skill1Pbs", "Skill1V3", base, aura);
    a->skill2Pbs = SkillTemplate(r, j, "skill2Pbs", "SkillV3", base, aura);
    a->skill3Pbs = SkillTemplate(r, j, "skill3Pbs", "SkillV3", base, aura);
    bool wanted = true;
    auto hitAttack = EffectSettings(r, j, {"effHitAttack", "HitSparks", false}, aura, wanted);
    if (wanted) a->effHitAttack = EffectTemplate(base + ".effHitAttack", hitAttack);
    auto hit1 = EffectSettings(r, j, {"effHitSkill1", "HitSparks", false}, aura, wanted);
    if (wanted) a->effHitSkill1 = EffectTemplate(base + ".effHitSkill1", hit1);
    auto hit2 = EffectSettings(r, j, {"effHitSkill2", "Explosion", false}, aura, wanted);
    if (wanted) a->effHitSkill2 = EffectTemplate(base + ".effHitSkill2", hit2);
    auto hit3 = EffectSettings(r, j, {"effHitSkill3", "Explosion", false}, aura, wanted);
    if (wanted) a->effHitSkill3 = EffectTemplate(base + ".effHitSkill3", hit3);
    const Json& extras = SubObject(r, j, "extras");
    const Json& templates = SubObject(r, extras, "templates");
    for (auto& [name, look] : templates.items()) {
        ae::ParticleSettings ps = ParseParticles(r, look.is_object() ? look : kEmpty, "Explosion", aura);
        if (!(look.is_object() && look.contains("loop"))) ps.loop = false;
        a->extraTemplates[name] = EffectTemplate(base + "." + name, ps);
    }
    return a;
}

CoreControllerV3* HeroAsset::Instantiate(ae::Vec2 position, float rotation) const {
    const Json& j = json_;
    Reader r{source};
    static const Json kEmpty = Json::object();
    auto sub = [&](const char* key) -> const Json& {
        const Json* c = r.Child(j, key);
        return c && c->is_object() ? *c : kEmpty;
    };
    const Json& look = sub("look");
    const Json& names = sub("animations");
    const Json& times = sub("times");
    const Json& anchors = sub("anchors");
    ae::Color aura = r.Colour(look, "aura", ae::Color::RGB(255, 210, 60));

    std::string bodyName = bodyClass;
    if (!ClassRegistry::HasBody(bodyName)) {
        ae::Log::Error(ae::Str(source, ": no body class '", bodyName, "'; using CoreControllerV3"));
        bodyName = "CoreControllerV3";
    }
    std::string animName = animClass;
    if (!ClassRegistry::HasAnim(animName)) {
        ae::Log::Error(ae::Str(source, ": no animation class '", animName, "'; using AnimControllerV3"));
        animName = "AnimControllerV3";
    }

    ae::GameObject* root = ae::GameObject::Create(heroName.empty() ? "Hero" : heroName);
    root->transform()->SetPosition(position);
    root->transform()->SetRotation(rotation);
    // The rig stands on its feet at its origin; the body's placement is its middle.
    float scale = r.Float(look, "scale", 1.6f);
    ae::Vec2 offset = r.Vec(look, "offset", {0, -2.f});
    ae::Vec2 box = r.Vec(look, "collider", {1.6f, 4.0f});
    root->AddComponentInit<ae::BoxCollider2D>([&](ae::BoxCollider2D& c) {
        c.isTrigger = true;
        c.size = box;
    });
    auto* sounds = root->AddComponentInit<HeroSoundCtrl>([&](HeroSoundCtrl& h) {
        h.skill2Sounds = Sounds(r, j, "skill2Sounds");
        h.hitSkill2Sounds = Sounds(r, j, "hitSkill2Sounds");
        h.skill3Sounds = Sounds(r, j, "skill3Sounds");
        h.hitSkill3Sounds = Sounds(r, j, "hitSkill3Sounds");
    });

    ae::GameObject* signObj = ae::GameObject::Create("Sign", root);
    signObj->transform()->localPosition = {0, box.y * 0.5f + 0.6f};
    auto* sign = signObj->AddComponent<FighterSign>();
    signObj->SetActive(false);

    ae::GameObject* skel = ae::GameObject::Create("Skeleton", root);
    skel->transform()->localPosition = offset;
    skel->transform()->localScale = {scale, scale};
    auto* skeleton = skel->AddComponentInit<ae::SkeletonAnimation>([&](ae::SkeletonAnimation& s) {
        s.skeletonDataName = r.Text(look, "skeleton", "skeletons/fighter");
        s.initialSkinName = r.Text(look, "skin", "");
        if (const Json* p = r.Child(look, "palette"); p && p->is_object()) s.palette = *p;
        s.animationName = r.Text(names, "idle", "idle");
        s.loop = true;
    });
    if (r.Bool(look, "afterImage", true)) skel->AddComponent<ae::AfterImage>();

    auto anchor = [&](const char* key, ae::Vec2 def) {
        ae::GameObject* a = ae::GameObject::Create(key, skel);
        a->transform()->localPosition = r.Vec(anchors, key, def);
        return a;
    };
    // In the rig's space: chest height, in front.
    ae::GameObject* a1 = anchor("skill1Trans", {0.7f, 1.45f});
    ae::GameObject* a2 = anchor("skill2Trans", {0.8f, 1.45f});
    ae::GameObject* a3 = anchor("skill3Trans", {0.8f, 1.7f});
    ae::Vec2 middle = ae::Vec2{0, 0} - offset;
    middle = {middle.x / scale, middle.y / scale};  // the body's middle in the rig's space

    // The fighter's own effects, children of the skeleton object.
    auto effect = [&](const EffectDefault& d) -> ae::ParticleSystem* {
        bool wanted = true;
        ae::ParticleSettings s = EffectSettings(r, j, d, aura, wanted);
        if (!wanted) return nullptr;
        ae::GameObject* e = ae::GameObject::Create(d.key, skel);
        e->transform()->localPosition = middle;
        return e->AddComponentInit<ae::ParticleSystem>([&](ae::ParticleSystem& p) {
            p.settings = s;
            p.settings.playOnEnable = false;
        });
    };
    ae::ParticleSystem* buffKi = effect({"effBuffKi", "AuraFlames", true});
    ae::ParticleSystem* skill2Eff = effect({"effSkill2", "ChargeGlow", false});
    ae::ParticleSystem* skill3Eff = effect({"effSkill3", "ChargeGlow", false});
    ae::ParticleSystem* transformed = effect({"transformedEff", "AuraFlames", true});
    ae::ParticleSystem* landing = effect({"dustLandingEff", "Dust", false});
    ae::ParticleSystem* dustMove = effect({"dustMoveEff", "Dust", true});
    if (dustMove) {
        dustMove->settings.playOnEnable = true;
        dustMove->gameObject()->SetActive(false);
    }
    ae::GameObject* flash = nullptr;
    {
        bool wanted = true;
        ae::ParticleSettings s = EffectSettings(r, j, {"effFlash", "HitSparks", false}, aura, wanted);
        if (wanted) {
            flash = ae::GameObject::Create("effFlash", skel);
            flash->transform()->localPosition = middle;
            ae::GameObject* p = ae::GameObject::Create("particles", flash);
            p->AddComponentInit<ae::ParticleSystem>([&](ae::ParticleSystem& ps) {
                ps.settings = s;
                ps.settings.playOnEnable = false;
            });
            flash->SetActive(false);
        }
    }

    // What the hero classes read by name.
    HeroExtras extras;
    extras.templates = extraTemplates;
    const Json& extraJson = SubObject(r, j, "extras");
    for (auto& [name, look] : SubObject(r, extraJson, "effects").items()) {
        const Json& l = look.is_object() ? look : kEmpty;
        ae::ParticleSettings s = ParseParticles(r, l, "ChargeGlow", aura);
        if (!l.contains("loop")) s.loop = false;
        ae::GameObject* e = ae::GameObject::Create(name, skel);
        e->transform()->localPosition = r.Vec(l, "at", middle);
        extras.effects[name] = e->AddComponentInit<ae::ParticleSystem>([&](ae::ParticleSystem& p) {
            p.settings = s;
            p.settings.playOnEnable = false;
        });
    }
    const Json& extraAnchors = SubObject(r, extraJson, "anchors");
    for (auto& item : extraAnchors.items()) {
        ae::GameObject* a = ae::GameObject::Create(item.key(), skel);
        a->transform()->localPosition = r.Vec(extraAnchors, item.key().c_str(), {0.8f, 1.45f});
        extras.anchors[item.key()] = a;
    }
    if (const Json* live = r.Child(extraJson, "live")) {
        if (!live->is_array()) ae::Log::Warn(ae::Str(source, ": 'extras.live' is not a list"));
        for (const Json& v : live->is_array() ? *live : Json::array()) {
            std::string name = v.is_string() ? v.get<std::string>() : "";
            const CoreControllerV3::Template* templ = name == "effHitSkill2" ? &effHitSkill2 : name == "effHitSkill3" ? &effHitSkill3 : nullptr;
            if (!templ) {
                ae::Log::Warn(ae::Str(source, ": extras.live names ", v.dump(), ", not effHitSkill2 or effHitSkill3"));
                continue;
            }
            if (!*templ) continue;  // the asset turned the effect off
            // Made like the pool's copies, but kept on the fighter; its particles stay where emitted.
            ae::GameObject* e = ae::GameObject::Create(name, root);
            (**templ)(*e);
            e->name = name;
            if (auto* ps = e->GetComponent<ae::ParticleSystem>()) {
                ps->settings.worldSpace = true;
                extras.effects[name] = ps;
            }
        }
    }

    AnimControllerV3* anim = ClassRegistry::AddAnim(animName, *skel, [&](AnimControllerV3& a) {
        auto name = [&](const char* key) { return r.Text(names, key, key); };
        a.skeletonAnimation = skeleton;
        a.attack1 = name("attack1");
        a.attack2 = name("attack2");
        a.attack3 = name("attack3");
        a.attack4 = name("attack4");
        a.attack5 = name("attack5");
        a.buff = name("buff");
        a.transformer = name("transformer");
        a.dead = name("dead");
        a.defense = name("defense");
        a.hit1 = name("hit1");
        a.hit2 = name("hit2");
        a.hit3 = name("hit3");
        a.hit4 = name("hit4");
        a.idle = name("idle");
        a.idleOnGround = name("idleOnGround");
        a.moveBack = name("moveBack");
        a.moveForward = name("moveForward");
        a.fall = name("fall");
        a.skill11 = name("skill11");
        a.skill12 = name("skill12");
        a.skill2Begin = name("skill2Begin");
        a.skill2Launch = name("skill2Launch");
        a.skill2Buff = name("skill2Buff");
        a.skill3Begin = name("skill3Begin");
        a.skill3Launch = name("skill3Launch");
        a.skill3Buff = name("skill3Buff");
        a.win = name("win");
        a.skill2BeginTime = r.Float(times, "skill2BeginTime", 0.3f);
        a.skill2BuffTime = r.Float(times, "skill2BuffTime", 1.2f);
        a.skill2LaunchTime = r.Float(times, "skill2LaunchTime", 0.8f);
        a.skill3BeginTime = r.Float(times, "skill3BeginTime", 0.3f);
        a.skill3BuffTime = r.Float(times, "skill3BuffTime", 1.5f);
        a.skill3LaunchTime = r.Float(times, "skill3LaunchTime", 1.0f);
        a.transformedEff = transformed;
        a.effBuffKi = buffKi;
        a.effFlash = flash;
        a.effSkill2 = skill2Eff;
        a.effSkill3 = skill3Eff;
        a.skill1Trans = a1;
        a.skill2Trans = a2;
        a.skill3Trans = a3;
        a.dustMoveEff = dustMove;
        a.dustLandingEff = landing;
        a.extras = extras;
    });

    CoreControllerV3* body = ClassRegistry::AddBody(bodyName, *root, [&](CoreControllerV3& b) {
        b.heroId = heroId;
        b.heroName = heroName;
        b.heroLvl = heroLvl;
        b.speed = speed;
        b.power = power;
        b.maxKi = maxKi;
        b.maxHp = maxHp;
        b.crit = crit;
        b.hasTransform = hasTransform;
        b.basicHeroId = basicHeroId;
        b.skill2Type = skill2Type;
        b.flashTime = flashTime;
        b.flashStep = flashStep;
        b.animCtrl = anim;
        b.soundCtrl = sounds;
        b.sign = sign;
        b.skill1Pbs = skill1Pbs;
        b.skill2Pbs = skill2Pbs;
        b.skill3Pbs = skill3Pbs;
        b.effHitAttack = effHitAttack;
        b.effHitSkill1 = effHitSkill1;
        b.effHitSkill2 = effHitSkill2;
        b.effHitSkill3 = effHitSkill3;
        b.extras = extras;
    });
    if (anim) anim->coreCtrl = body;
    return body;
}
