/*
 * Turns a hero's JSON description into fighters in two stages. Load parses a path once into a
 * cached asset that holds the stats and the pool templates; Instantiate then builds a new object
 * tree from that asset for one fighter, reading looks, clip names, timings and anchors from the
 * JSON kept inside it. Both stages share the helpers for particle looks, so the same defaults and
 * ranges hold in each. Unknown class names are logged and replaced by a default class.
 */
#include "battle/fighter/hero_asset.h"

#include <map>

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/class_registry.h"
#include "battle/fighter/fighter_sign.h"
#include "battle/fighter/hero_sound_ctrl.h"
#include "battle/fighter/skill_v3.h"
#include "data/heroes_data.h"
#include "engine/anim/after_image.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/asset_reader.h"
#include "engine/core/log.h"
#include "engine/fx/particles.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody2d.h"

namespace {

using ae::Json;

// The map lives inside the function so that it is built on first use, whatever the order of static
// initialisation. The key is the path exactly as it was passed in.
std::map<std::string, std::shared_ptr<const HeroAsset>>& Cache() {
    static std::map<std::string, std::shared_ptr<const HeroAsset>> c;
    return c;
}

using ae::AssetReader;
namespace Range = ae::AssetRanges;

constexpr ae::AssetRange kHeroIds{0, HeroesData::kCount - 1};
constexpr ae::AssetRange kParticleCount{0, ae::ParticleSystem::kMaxParticles};
constexpr std::size_t kMaxSounds = 16;  // clips in one sound list
constexpr std::size_t kMaxExtras = 32;  // named extra templates, effects or anchors of each kind

// An unknown word gives the circle, without a warning.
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
    // At 70 a second and at most 0.22 seconds of life, about 15 trail particles are alive at once,
    // well under the cap of 40.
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
    // The end colour keeps the tint and loses only its alpha, so the trail fades out instead of
    // turning dark.
    s.colorEnd = c.WithAlpha(0);
    return s;
}

// A particle look: a preset tinted by "color" (or the hero's aura), then any setting by name.
ae::ParticleSettings ParseParticles(const AssetReader& j, const std::string& defaultPreset, ae::Color aura) {
    std::string preset = j.Text("preset", defaultPreset);
    ae::Color c = j.Colour("color", aura);
    // These start as the plain defaults and stay so for an empty name, "None" or an unknown
    // preset; only the last of these warns. The Dust preset takes no colour, so "color" does not
    // tint it.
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
        j.Warn("preset", ae::Str("names no particle preset: '", preset, "'"));
    // Tested with Has because the fallback word "circle" would otherwise replace the shape that
    // the preset chose.
    if (j.Has("shape")) s.shape = ShapeOf(j.Text("shape", "circle"));
    // From here each read passes the current value as its default, so a key left out of the asset
    // keeps what the preset set. The preset must therefore be applied before these lines.
    s.burst = j.Int("burst", s.burst, kParticleCount);
    s.rate = j.Float("rate", s.rate, Range::kRate);
    s.duration = j.Float("duration", s.duration, Range::kTime);
    s.loop = j.Bool("loop", s.loop);
    s.maxParticles = j.Int("maxParticles", s.maxParticles, kParticleCount);
    std::tie(s.lifetimeMin, s.lifetimeMax) = j.Span("lifetime", s.lifetimeMin, s.lifetimeMax, Range::kTime);
    std::tie(s.speedMin, s.speedMax) = j.Span("speed", s.speedMin, s.speedMax, Range::kSpeed);
    std::tie(s.sizeMin, s.sizeMax) = j.Span("size", s.sizeMin, s.sizeMax, Range::kSize);
    s.direction = j.Float("direction", s.direction, Range::kAngle);
    s.spread = j.Float("spread", s.spread, {0, 360});
    s.emitRadius = j.Float("emitRadius", s.emitRadius, Range::kSize);
    s.emitLength = j.Float("emitLength", s.emitLength, Range::kSize);
    s.emitOffset = j.Vec("offset", s.emitOffset, Range::kOffset);
    s.gravity = j.Vec("gravity", s.gravity, Range::kAcceleration);
    s.drag = j.Float("drag", s.drag, {0, 100});
    s.sizeEnd = j.Float("sizeEnd", s.sizeEnd, {0, 100});
    s.thickness = j.Float("thickness", s.thickness, Range::kSize);
    s.colorA = j.Colour("colorA", s.colorA);
    s.colorB = j.Colour("colorB", s.colorB);
    s.colorEnd = j.Colour("colorEnd", s.colorEnd);
    s.worldSpace = j.Bool("worldSpace", s.worldSpace);
    return s;
}

// What an effect falls back on: its key in the effects table, the preset for a look that names
// none, and whether it repeats when the look does not say.
struct EffectDefault {
    const char* key;
    const char* preset;
    bool loop;
};

// One effect of the effects table: absent (or true) gives the default look, false gives none.
ae::ParticleSettings EffectSettings(const AssetReader& root, const EffectDefault& d, ae::Color aura, bool& wanted) {
    AssetReader effects = root.Object("effects");
    const ae::Json* e = effects.Find(d.key);
    // Only a literal false switches the effect off. A value of the wrong type, such as a number,
    // is warned about below and still gives the default look.
    wanted = !(e && e->is_boolean() && !e->get<bool>());
    if (e && !e->is_object() && !e->is_boolean()) effects.Warn(d.key, "is not a particle look or false; using the default");
    // An empty reader sends the default case through the same parsing, where each key is absent
    // and the preset stays as it is.
    AssetReader look = e && e->is_object() ? effects.Object(d.key) : AssetReader::Empty(root.source());
    ae::ParticleSettings s = ParseParticles(look, d.preset, aura);
    // The effect's role decides about looping, not the preset: the same preset can run on as an
    // aura in one place and play once in another.
    if (!look.Has("loop")) s.loop = d.loop;
    return s;
}

// An effect template: a scene object carrying one particle system, played by whoever spawns it.
CoreControllerV3::Template EffectTemplate(const std::string& name, const ae::ParticleSettings& settings) {
    // The builder holds its own copies of the name and settings, because the pool runs it long
    // after this function has returned.
    return std::make_shared<const ae::Prefab>([name, settings](ae::GameObject& go) {
        go.name = name;
        go.AddComponentInit<ae::ParticleSystem>([&](ae::ParticleSystem& p) {
            p.settings = settings;
            // Kept silent on enable so that leaving the pool shows nothing by itself; the spawner
            // calls Play, as HeldEffect::At does.
            p.settings.playOnEnable = false;
        });
    });
}

// Reads and checks all values once, at load; the builder it returns only applies them, so each
// pooled copy is made alike without touching the JSON again.
CoreControllerV3::Template SkillTemplate(const AssetReader& root, const char* key, const std::string& defaultClass,
                                         const std::string& heroTagName, ae::Color aura) {
    AssetReader j = root.Object("skills").Object(key);
    std::string cls = j.Text("class", defaultClass);
    // Settled here rather than in the builder, so a wrong name is logged once per load and not for
    // each copy. The default class is not checked itself and has to be a registered one.
    if (!ClassRegistry::HasSkill(cls)) {
        ae::Log::Error(ae::Str(root.source(), ": no skill class '", cls, "'; ", key, " uses ", defaultClass));
        cls = defaultClass;
    }
    float speed = j.Float("speed", 18.f, Range::kSpeed);
    float lifeTime = j.Float("lifeTime", 5.f, Range::kTime);
    float ratio = j.Float("ratio", 1.f, Range::kFactor);
    float magnitude = j.Float("magnitude", 0.5f, Range::kFactor);
    float duration = j.Float("duration", 1.f, Range::kTime);
    float delay = j.Float("delay", 0.f, Range::kTime);
    // A hit animation by index (-1 to 4), or 666: no hit animation at all.
    int hitType = j.Int("hitType", 0, {-2147483648.0, 2147483647.0});
    // The allowed values are a short range plus one far number, so the read above accepts the
    // whole int range and this test narrows it: 3 and 666 pass, while 5 is reported and becomes 0.
    if ((hitType < HitInfo::kNone || hitType > HitInfo::kHeavy) && hitType != HitInfo::kNoAnim) {
        j.Warn("hitType", ae::Str("is ", hitType, ", neither -1 to 4 nor 666; using 0"));
        hitType = 0;
    }
    // The collider: a circle of "radius", or a box of "box" (width, height) when given, its centre
    // "offset" from the object along the object's own axes (so a turned object turns it too).
    float radius = j.Float("radius", 0.4f, Range::kSize);
    ae::Vec2 box = j.Vec("box", {0, 0}, Range::kSize);
    // Both sides must be above 0 for a box. {1.2, 0} warns and falls back to the circle; {0, 0},
    // the default, takes the circle silently.
    bool boxed = box.x > 0 && box.y > 0;
    if (!boxed && (box.x > 0 || box.y > 0)) j.Warn("box", "needs a width and a height above 0; using the circle");
    ae::Vec2 offset = j.Vec("offset", {0, 0}, Range::kOffset);
    AssetReader look = j.Object("look");
    ae::ParticleSettings ps = ParseParticles(look, "Blast", aura);
    // The look has to last as long as the object does, so it repeats unless the asset says
    // otherwise, even with a preset that plays once.
    if (!look.Has("loop")) ps.loop = true;
    std::string name = heroTagName + "." + key;
    // Everything is captured by value, since the builder outlives this call. Nothing inside it may
    // refer to the readers or to the parameters passed by reference.
    return std::make_shared<const ae::Prefab>(
        [=](ae::GameObject& go) {
            go.name = name;
            go.AddComponentInit<ae::Rigidbody2D>([](ae::Rigidbody2D& rb) {
                // Kinematic and without gravity, so forces do not move the object; its path is
                // left to code.
                rb.bodyType = ae::RigidbodyType2D::Kinematic;
                rb.gravityScale = 0;
            });
            if (boxed) {
                go.AddComponentInit<ae::BoxCollider2D>([&](ae::BoxCollider2D& c) {
                    c.isTrigger = true;
                    c.size = box;
                    c.offset = offset;
                });
            } else {
                go.AddComponentInit<ae::CircleCollider2D>([&](ae::CircleCollider2D& c) {
                    c.isTrigger = true;
                    c.radius = radius;
                    c.offset = offset;
                });
            }
            // Unlike the effect templates, this one leaves playOnEnable as the settings have it
            // instead of waiting for a call to Play.
            go.AddComponentInit<ae::ParticleSystem>([&](ae::ParticleSystem& p) { p.settings = ps; });
            // Added last, so the rigid body, collider and particles are already on the object when
            // the skill component joins it.
            ClassRegistry::AddSkill(cls, go, [&](SkillV3& s) {
                s.SetTemplateValues(speed, lifeTime, ratio, magnitude, duration, delay, hitType);
            });
        });
}

// Only the clip name comes from the asset; the other fields of each sound keep their defaults.
std::vector<GPSound> Sounds(const AssetReader& root, const char* key) {
    std::vector<GPSound> out;
    for (auto& clip : root.Object("sounds").Texts(key, kMaxSounds)) {
        GPSound s;
        s.audioClip = clip;
        out.push_back(s);
    }
    return out;
}

}  // namespace

// For example, 7 gives "HeroV3s/Hero_7". The id is not checked here; a path without an asset shows
// up as a null result from Load.
std::string HeroAsset::PathOf(int id) { return "HeroV3s/Hero_" + std::to_string(id); }

// Fighters already built hold their own shared pointers to the templates and are not affected. An
// asset loaded again gets new templates at new addresses, which the skill pool treats as different
// ones.
void HeroAsset::ClearCache() { Cache().clear(); }

// A miss returns 0, which is also a valid layer index, so the caller cannot tell the two apart
// except by the warning in the log.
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
    // Handing out the same asset also means that fighters of one hero share its templates, and so
    // their pooled objects.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto j = ae::Assets::LoadJson(path);
    if (!j) return nullptr;  // logged by the loader
    if (!j->is_object()) {
        ae::Log::Error(ae::Str("Hero asset ", path, " is not an object"));
        return nullptr;
    }
    auto a = FromJson(*j, path);
    // Only a success is stored, so a path that failed is tried, and logged, again on the next
    // call.
    if (a) cache[path] = a;
    return a;
}

std::shared_ptr<const HeroAsset> HeroAsset::FromJson(const ae::Json& j, const std::string& src) {
    // Checked here as well because this function can be called without Load. Its result is not
    // cached: each call makes a separate asset with templates of its own.
    if (!j.is_object()) {
        ae::Log::Error(ae::Str("Hero asset ", src, " is not an object"));
        return nullptr;
    }
    auto a = std::make_shared<HeroAsset>();
    a->source = src;
    // The asset keeps its own copy, because Instantiate reads from it later, when the caller's
    // JSON may be gone. The reader below is set on this copy for the same reason.
    a->json_ = j;
    AssetReader r(a->json_, a->source);
    a->heroId = r.Int("heroId", 0, kHeroIds);
    // Needs heroId to be read first, as the fallback name is made from it: id 3 without a name
    // becomes "Hero_3".
    a->heroName = r.Text("heroName", "Hero_" + std::to_string(a->heroId));
    a->heroLvl = r.Int("heroLvl", 0, {0, 1000});
    // The two class names are stored unchecked; Instantiate looks them up and falls back when they
    // are not registered.
    a->bodyClass = r.Text("body", "CoreControllerV3");
    a->animClass = r.Text("anim", "AnimControllerV3");
    AssetReader s = r.Object("stats");
    a->power = s.Float("power", 0, Range::kStat);
    a->maxHp = s.Float("maxHp", 0, Range::kStat);
    a->maxKi = s.Float("maxKi", 200, Range::kStat);
    a->crit = s.Float("crit", 0, Range::kStat);
    a->speed = s.Float("speed", 1.5f, Range::kSpeed);
    a->hasTransform = s.Bool("hasTransform", false);
    // Only ever a path to load (a missing one is handled), never an index.
    a->basicHeroId = s.Int("basicHeroId", -1, {-1, 1e6});
    // The range 0 to 2 matches the enumeration from ATTACK to BEAM, which is what makes the cast
    // valid. A new kind needs a wider range here.
    a->skill2Type = static_cast<Skill2Type>(s.Int("skill2Type", 0, {0, 2}));
    a->flashTime = s.Float("flashTime", 0.25f, Range::kTime);
    a->flashStep = s.Float("flashStep", 12.5f, Range::kSpeed);

    // Instantiate reads the same colour with the same default. Change both together, or the pooled
    // objects and the fighter's own effects will differ in tint.
    ae::Color aura = r.Object("look").Colour("aura", ae::Color::RGB(255, 210, 60));
    std::string base = "Hero_" + std::to_string(a->heroId);
    // Templates are made once per asset and not per fighter, because the pool tells them apart by
    // address. A template rebuilt for each fighter would never reuse another's objects.
    a->skill1Pbs = SkillTemplate(r, "skill1Pbs", "Skill1V3", base, aura);
    a->skill2Pbs = SkillTemplate(r, "skill2Pbs", "SkillV3", base, aura);
    a->skill3Pbs = SkillTemplate(r, "skill3Pbs", "SkillV3", base, aura);
    // EffectSettings sets this flag on every call, so one variable can serve all four effects in
    // turn.
    bool wanted = true;
    auto hitAttack = EffectSettings(r, {"effHitAttack", "HitSparks", false}, aura, wanted);
    // An effect that is switched off leaves its template null, and HeldEffect::At then returns an
    // empty effect.
    if (wanted) a->effHitAttack = EffectTemplate(base + ".effHitAttack", hitAttack);
    auto hit1 = EffectSettings(r, {"effHitSkill1", "HitSparks", false}, aura, wanted);
    if (wanted) a->effHitSkill1 = EffectTemplate(base + ".effHitSkill1", hit1);
    auto hit2 = EffectSettings(r, {"effHitSkill2", "Explosion", false}, aura, wanted);
    if (wanted) a->effHitSkill2 = EffectTemplate(base + ".effHitSkill2", hit2);
    auto hit3 = EffectSettings(r, {"effHitSkill3", "Explosion", false}, aura, wanted);
    if (wanted) a->effHitSkill3 = EffectTemplate(base + ".effHitSkill3", hit3);
    AssetReader templates = r.Object("extras").Object("templates");
    for (const std::string& name : templates.Names(kMaxExtras)) {
        AssetReader look = templates.Object(name);
        ae::ParticleSettings ps = ParseParticles(look, "Explosion", aura);
        // Extra templates play once by default, whatever their preset says.
        if (!look.Has("loop")) ps.loop = false;
        a->extraTemplates[name] = EffectTemplate(base + "." + name, ps);
    }
    return a;
}

// Builds from the leaves up: sounds, sign, rig, anchors and effects first, then the animation
// controller that refers to them, then the body that refers to the controller. Each call makes a
// separate tree; only the templates are shared between fighters.
CoreControllerV3* HeroAsset::Instantiate(ae::Vec2 position, float rotation) const {
    AssetReader r(json_, source);
    AssetReader look = r.Object("look");
    AssetReader names = r.Object("animations");
    AssetReader times = r.Object("times");
    AssetReader anchors = r.Object("anchors");
    ae::Color aura = look.Colour("aura", ae::Color::RGB(255, 210, 60));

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
    float scale = look.Float("scale", 1.6f, Range::kScale);
    // The default offset and collider belong together: the box is 4 high, so its lower edge is 2
    // below the middle, just where the offset of -2 puts the feet. If one changes, the other
    // usually must too.
    ae::Vec2 offset = look.Vec("offset", {0, -2.f}, Range::kOffset);
    // The lower limit of 0.05 keeps either side of the collider from shrinking to nothing.
    ae::Vec2 box = look.Vec("collider", {1.6f, 4.0f}, {0.05, Range::kSize.max});
    root->AddComponentInit<ae::BoxCollider2D>([&](ae::BoxCollider2D& c) {
        c.isTrigger = true;
        c.size = box;
    });
    auto* sounds = root->AddComponentInit<HeroSoundCtrl>([&](HeroSoundCtrl& h) {
        h.skill2Sounds = Sounds(r, "skill2Sounds");
        h.hitSkill2Sounds = Sounds(r, "hitSkill2Sounds");
        h.skill3Sounds = Sounds(r, "skill3Sounds");
        h.hitSkill3Sounds = Sounds(r, "hitSkill3Sounds");
    });

    ae::GameObject* signObj = ae::GameObject::Create("Sign", root);
    // Measured from the body's middle: with the default box this is 4 * 0.5 + 0.6 = 2.6, or 0.6
    // above the top edge.
    signObj->transform()->localPosition = {0, box.y * 0.5f + 0.6f};
    auto* sign = signObj->AddComponent<FighterSign>();
    // Starts switched off, and also without a colour, so it needs both before anything is drawn.
    signObj->SetActive(false);

    // The rig gets a child object of its own so that its offset and scale do not reach the
    // collider or the sign. What hangs under it, the anchors and effects, is moved and scaled
    // along with it.
    ae::GameObject* skel = ae::GameObject::Create("Skeleton", root);
    skel->transform()->localPosition = offset;
    skel->transform()->localScale = {scale, scale};
    auto* skeleton = skel->AddComponentInit<ae::SkeletonAnimation>([&](ae::SkeletonAnimation& s) {
        s.skeletonDataName = look.Text("skeleton", "skeletons/fighter");
        s.initialSkinName = look.Text("skin", "");
        // Set only when the asset has one, so that the component's own default stays otherwise.
        if (look.Has("palette")) s.palette = look.Object("palette").json();
        s.animationName = names.Text("idle", "idle");
        s.loop = true;
    });
    if (look.Bool("afterImage", true)) skel->AddComponent<ae::AfterImage>();

    // Positions are in the rig's space and get scaled with it. With the defaults, {0.7, 1.45} ends
    // up at x = 0.7 * 1.6 = 1.12 and y = 1.45 * 1.6 - 2 = 0.32 from the body's middle.
    auto anchor = [&](const char* key, ae::Vec2 def) {
        ae::GameObject* a = ae::GameObject::Create(key, skel);
        a->transform()->localPosition = anchors.Vec(key, def, Range::kOffset);
        return a;
    };
    // In the rig's space: chest height, in front.
    ae::GameObject* a1 = anchor("skill1Trans", {0.7f, 1.45f});
    ae::GameObject* a2 = anchor("skill2Trans", {0.8f, 1.45f});
    ae::GameObject* a3 = anchor("skill3Trans", {0.8f, 1.7f});
    // Undoes the rig's offset and then its scale. With the defaults, {0, 2} / 1.6 gives {0, 1.25},
    // and 1.25 * 1.6 - 2 is 0 again, the body's middle. The scale must not be 0.
    ae::Vec2 middle = ae::Vec2{0, 0} - offset;
    middle = {middle.x / scale, middle.y / scale};  // the body's middle in the rig's space

    // The fighter's own effects, children of the skeleton object.
    auto effect = [&](const EffectDefault& d, ae::Vec2 at) -> ae::ParticleSystem* {
        // Returns null when the asset switches the effect off, so the controller fields filled
        // from it can be empty.
        bool wanted = true;
        ae::ParticleSettings s = EffectSettings(r, d, aura, wanted);
        if (!wanted) return nullptr;
        ae::GameObject* e = ae::GameObject::Create(d.key, skel);
        e->transform()->localPosition = at;
        return e->AddComponentInit<ae::ParticleSystem>([&](ae::ParticleSystem& p) {
            p.settings = s;
            p.settings.playOnEnable = false;
        });
    };
    // The last value is the default for looping: the two auras run on until something stops them,
    // while the charge glows play once.
    ae::ParticleSystem* buffKi = effect({"effBuffKi", "AuraFlames", true}, middle);
    ae::ParticleSystem* skill2Eff = effect({"effSkill2", "ChargeGlow", false}, middle);
    ae::ParticleSystem* skill3Eff = effect({"effSkill3", "ChargeGlow", false}, middle);
    ae::ParticleSystem* transformed = effect({"transformedEff", "AuraFlames", true}, middle);
    // Dust rises from the ground: at the feet, the rig's origin.
    ae::ParticleSystem* landing = effect({"dustLandingEff", "Dust", false}, {0, 0});
    ae::ParticleSystem* dustMove = effect({"dustMoveEff", "Dust", true}, {0, 0});
    // This effect is run by switching its object on and off. It is created with playOnEnable off
    // like the others; then the flag is turned on and the object switched off, ready for its first
    // use.
    if (dustMove) {
        dustMove->settings.playOnEnable = true;
        dustMove->gameObject()->SetActive(false);
    }
    // The flash is handed over as an object rather than a particle system, so its particles sit
    // one level down. It stays null when the asset turns it off.
    ae::GameObject* flash = nullptr;
    {
        bool wanted = true;
        ae::ParticleSettings s = EffectSettings(r, {"effFlash", "HitSparks", false}, aura, wanted);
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
    // Copies the shared pointers and not the builders, so the pool still sees the same template
    // addresses for each fighter of this asset.
    extras.templates = extraTemplates;
    AssetReader extraJson = r.Object("extras");
    AssetReader extraEffects = extraJson.Object("effects");
    for (const std::string& name : extraEffects.Names(kMaxExtras)) {
        AssetReader l = extraEffects.Object(name);
        ae::ParticleSettings s = ParseParticles(l, "ChargeGlow", aura);
        if (!l.Has("loop")) s.loop = false;
        ae::GameObject* e = ae::GameObject::Create(name, skel);
        // In the rig's space, like the anchors; without "at" the effect sits at the body's middle.
        e->transform()->localPosition = l.Vec("at", middle, Range::kOffset);
        extras.effects[name] = e->AddComponentInit<ae::ParticleSystem>([&](ae::ParticleSystem& p) {
            p.settings = s;
            p.settings.playOnEnable = false;
        });
    }
    AssetReader extraAnchors = extraJson.Object("anchors");
    for (const std::string& name : extraAnchors.Names(kMaxExtras)) {
        ae::GameObject* a = ae::GameObject::Create(name, skel);
        // The default is the same point as that of skill2Trans.
        a->transform()->localPosition = extraAnchors.Vec(name, {0.8f, 1.45f}, Range::kOffset);
        extras.anchors[name] = a;
    }
    for (const std::string& name : extraJson.Texts("live", 2)) {
        const CoreControllerV3::Template* templ =
            name == "effHitSkill2" ? &effHitSkill2 : name == "effHitSkill3" ? &effHitSkill3 : nullptr;
        // Two kinds of absence are kept apart by pointing at the template instead of copying it: a
        // null pointer is a name not allowed here and warns, while an empty template behind a
        // valid pointer is an effect turned off and is skipped quietly.
        if (!templ) {
            extraJson.Warn("live", ae::Str("names '", name, "', not effHitSkill2 or effHitSkill3"));
            continue;
        }
        if (!*templ) continue;  // the asset turned the effect off
        // Made like the pool's copies, but kept on the fighter; its particles stay where emitted.
        ae::GameObject* e = ae::GameObject::Create(name, root);
        (**templ)(*e);
        // The builder has just named the object after the template, as in "Hero_3.effHitSkill2";
        // this puts the plain name back.
        e->name = name;
        if (auto* ps = e->GetComponent<ae::ParticleSystem>()) {
            ps->settings.worldSpace = true;
            // Replaces an entry of the same name from the effects list above.
            extras.effects[name] = ps;
        }
    }

    AnimControllerV3* anim = ClassRegistry::AddAnim(animName, *skel, [&](AnimControllerV3& a) {
        // Each clip name defaults to its own key, so an asset lists only the clips that its
        // skeleton calls something else.
        auto name = [&](const char* key) { return names.Text(key, key); };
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
        // The defaults add up to 0.3 + 1.2 + 0.8 = 2.3 for skill 2 and 0.3 + 1.5 + 1.0 = 2.8 for
        // skill 3.
        a.skill2BeginTime = times.Float("skill2BeginTime", 0.3f, Range::kTime);
        a.skill2BuffTime = times.Float("skill2BuffTime", 1.2f, Range::kTime);
        a.skill2LaunchTime = times.Float("skill2LaunchTime", 0.8f, Range::kTime);
        a.skill3BeginTime = times.Float("skill3BeginTime", 0.3f, Range::kTime);
        a.skill3BuffTime = times.Float("skill3BuffTime", 1.5f, Range::kTime);
        a.skill3LaunchTime = times.Float("skill3LaunchTime", 1.0f, Range::kTime);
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
        // Copied into the controller here and into the body below, so the extras must be complete
        // by now; a later addition would reach neither.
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
    // The controller and the body refer to each other. The controller is made first, so its link
    // back can be set only now, and its initialiser above must not rely on it.
    if (anim) anim->coreCtrl = body;
    return body;
}
