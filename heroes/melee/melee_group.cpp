// The rush, teleport and cinematic heroes: bodies, animation controllers and skill objects.
#include "battle/fighter/class_registry.h"
#include "heroes/frame/hero_group.h"
#include "heroes/melee/hero25/hero25_anim_v3.h"
#include "heroes/melee/hero25/hero25_core_v3.h"
#include "heroes/melee/hero25/skill2_v3_hero25.h"
#include "heroes/melee/hero26/hero26_anim_v3.h"
#include "heroes/melee/hero26/hero26_core_v3.h"
#include "heroes/melee/hero26/skill2_v3_hero26.h"
#include "heroes/melee/hero27/hero27_anim_v3.h"
#include "heroes/melee/hero27/hero27_core_v3.h"
#include "heroes/melee/hero28/hero28_anim_v3.h"
#include "heroes/melee/hero28/hero28_core_v3.h"
#include "heroes/melee/hero28/skill3_v3_hero28.h"
#include "heroes/melee/hero29/hero29_anim_v3.h"
#include "heroes/melee/hero29/hero29_core_v3.h"
#include "heroes/melee/hero29/skill2_v3_hero29.h"
#include "heroes/melee/hero30/hero30_anim_v3.h"
#include "heroes/melee/hero30/hero30_core_v3.h"
#include "heroes/melee/hero30/skill2_v3_hero30.h"
#include "heroes/melee/hero30/skill3_v3_hero30.h"
#include "heroes/melee/hero33/hero33_anim_v3.h"
#include "heroes/melee/hero33/hero33_core_v3.h"
#include "heroes/melee/hero33/skill2_v3_hero33.h"
#include "heroes/melee/hero33/skill3_v3_hero33.h"
#include "heroes/melee/hero37/hero37_anim_v3.h"
#include "heroes/melee/hero37/hero37_core_v3.h"

namespace {

// Constructed during static initialisation, with a lambda that captures nothing and holds the
// whole registration list. The unnamed namespace gives the object internal linkage, so other
// source files can use the name group for their own. Nothing in this file refers to it afterwards;
// it exists for what its constructor does.
const HeroGroup group("melee", [] {
    // The string is the name a hero asset gives as its "body", while the template argument picks
    // the C++ class. The compiler does not compare the two, so a renamed class needs its string
    // looked at by hand, and a changed string needs the assets changed with it.
    ClassRegistry::Body<Hero25_CoreV3>("Hero25_CoreV3");
    ClassRegistry::Body<Hero26_CoreV3>("Hero26_CoreV3");
    ClassRegistry::Body<Hero27_CoreV3>("Hero27_CoreV3");
    ClassRegistry::Body<Hero28_CoreV3>("Hero28_CoreV3");
    ClassRegistry::Body<Hero29_CoreV3>("Hero29_CoreV3");
    ClassRegistry::Body<Hero30_CoreV3>("Hero30_CoreV3");
    ClassRegistry::Body<Hero33_CoreV3>("Hero33_CoreV3");
    ClassRegistry::Body<Hero37_CoreV3>("Hero37_CoreV3");
    // Each body above has its controller here under the same hero number, matching the asset's
    // "anim" entry.
    ClassRegistry::Anim<Hero25_AnimV3>("Hero25_AnimV3");
    ClassRegistry::Anim<Hero26_AnimV3>("Hero26_AnimV3");
    ClassRegistry::Anim<Hero27_AnimV3>("Hero27_AnimV3");
    ClassRegistry::Anim<Hero28_AnimV3>("Hero28_AnimV3");
    ClassRegistry::Anim<Hero29_AnimV3>("Hero29_AnimV3");
    ClassRegistry::Anim<Hero30_AnimV3>("Hero30_AnimV3");
    ClassRegistry::Anim<Hero33_AnimV3>("Hero33_AnimV3");
    ClassRegistry::Anim<Hero37_AnimV3>("Hero37_AnimV3");
    // Not every hero has a class for both skills: 25, 26 and 29 list only skill 2, 28 only skill
    // 3, 30 and 33 both, and 27 and 37 none.
    ClassRegistry::Skill<Skill2V3_Hero25>("Skill2V3_Hero25");
    ClassRegistry::Skill<Skill2V3_Hero26>("Skill2V3_Hero26");
    ClassRegistry::Skill<Skill2V3_Hero29>("Skill2V3_Hero29");
    ClassRegistry::Skill<Skill2V3_Hero30>("Skill2V3_Hero30");
    ClassRegistry::Skill<Skill2V3_Hero33>("Skill2V3_Hero33");
    ClassRegistry::Skill<Skill3V3_Hero28>("Skill3V3_Hero28");
    ClassRegistry::Skill<Skill3V3_Hero30>("Skill3V3_Hero30");
    ClassRegistry::Skill<Skill3V3_Hero33>("Skill3V3_Hero33");
});

}  // namespace
