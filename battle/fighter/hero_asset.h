#pragma once
// A hero asset ("HeroV3s/Hero_<id>"): the assembled hero a body is made from. It holds the body's
// stats, the class names of its body, animation controller and skill objects, the animation names
// and timings, anchors, effects, sound bank, skill templates and the look on the shared rig.
//
// Format (every key optional; defaults in brackets; a value of the wrong type or outside its range
// is logged with the file and key and takes its default, see AssetReader):
//   heroId, heroName, heroLvl
//   body ["CoreControllerV3"], anim ["AnimControllerV3"]
//   stats: power, maxHp, maxKi [200], crit, speed [1.5], hasTransform, basicHeroId [-1],
//          skill2Type [0], flashTime [0.25], flashStep [12.5]
//   look: skeleton ["skeletons/fighter"], skin (or parts layered "a+b+c"), palette {key: "#rrggbb"}, scale [1.6] (of the rig),
//         offset [0, -2] (of the rig's feet from the body's middle), collider [1.6, 4.0] (body
//         units, centred), afterImage [true], aura "#rrggbb" (tints the default effects)
//   animations: {attack1: "attack1", ...}    names of the rig's animations [the field names]
//   times: {skill2BuffTime, skill2LaunchTime, skill2BeginTime, skill3...}
//   anchors: {skill1Trans: [x, y], skill2Trans, skill3Trans} in the rig's space, facing right
//   effects: {effBuffKi, effFlash, effSkill2, effSkill3, transformedEff, dustMoveEff,
//             dustLandingEff, effHitAttack, effHitSkill1, effHitSkill2, effHitSkill3}
//             each a particle look: {"preset": "HitSparks", "color": "#hex", ...settings}, or false;
//             presets HitSparks, AuraFlames, ChargeGlow, Dust, Explosion, Blast (the shots' default)
//   sounds: {skill2Sounds: ["sounds/x"], hitSkill2Sounds, skill3Sounds, hitSkill3Sounds}
//   skills: {skill1Pbs, skill2Pbs, skill3Pbs}: {class ["Skill1V3" / "SkillV3"], speed, lifeTime,
//            ratio, magnitude, duration, delay, hitType, radius, look (a particle look)}
//   extras: what hero classes read by name beyond the fields above (battle/fighter/hero_extras.h):
//     templates: {name: particle look}          hit-effect templates for the skill pool
//     effects:   {name: particle look + "at": [x, y] (in the rig's space) [the body's middle]}
//                effects on the fighter, played where they stand
//     anchors:   {name: [x, y]}                 further points in the rig's space, facing right
//     live:      ["effHitSkill2", "effHitSkill3"]  live copies of those hit effects on the
//                fighter, for bodies that move and play them rather than pool them
#include <map>
#include <memory>
#include <string>

#include "battle/fighter/core_controller_v3.h"
#include "battle/fighter/fighter_types.h"
#include "engine/core/assets.h"

class HeroAsset {
public:
    // The asset at a path, cached; nullptr (logged with the path) when missing or not an object.
    static std::shared_ptr<const HeroAsset> Load(const std::string& path);
    // The path of a hero id's asset.
    static std::string PathOf(int heroId);
    static std::shared_ptr<const HeroAsset> FromJson(const ae::Json& j, const std::string& source);
    static void ClearCache();
    // The layer of a name; 0 (logged) when no layer has it.
    static int LayerIndex(const std::string& name);

    // Makes a body at a placement, with its skeleton, animation controller, sounds and templates.
    // nullptr (logged) when the asset names a body class that does not exist and no fallback helps.
    CoreControllerV3* Instantiate(ae::Vec2 position, float rotation) const;

    std::string source;
    int heroId = 0;
    std::string heroName;
    int heroLvl = 0;
    float power = 0;
    float maxHp = 0;
    float maxKi = 200;
    float crit = 0;
    float speed = 1.5f;
    bool hasTransform = false;
    int basicHeroId = -1;
    Skill2Type skill2Type = Skill2Type::ATTACK;
    float flashTime = 0.25f;
    float flashStep = 12.5f;
    std::string bodyClass = "CoreControllerV3";
    std::string animClass = "AnimControllerV3";

    // Shared by every body made from this asset (the pool knows a template by its builder).
    CoreControllerV3::Template skill1Pbs, skill2Pbs, skill3Pbs;
    CoreControllerV3::Template effHitAttack, effHitSkill1, effHitSkill2, effHitSkill3;
    // The asset's extra hit-effect templates by name.
    std::map<std::string, CoreControllerV3::Template> extraTemplates;

    const ae::Json& json() const { return json_; }

private:
    ae::Json json_;
};
