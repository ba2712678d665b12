// The roster's shared classes: the beam body, the skill objects and the animation controllers.
#include "battle/fighter/class_registry.h"
#include "heroes/hero00_anim_v3.h"
#include "heroes/hero05_anim_v3.h"
#include "heroes/hero06_anim_v3.h"
#include "heroes/hero10_anim_v3.h"
#include "heroes/hero14_1_core_v3.h"
#include "heroes/hero14_anim_v3.h"
#include "heroes/hero19_anim_v3.h"
#include "heroes/hero20_anim_v3.h"
#include "heroes/hero22_anim_v3.h"
#include "heroes/hero25_anim_v3.h"
#include "heroes/hero26_anim_v3.h"
#include "heroes/hero27_anim_v3.h"
#include "heroes/hero28_anim_v3.h"
#include "heroes/hero29_anim_v3.h"
#include "heroes/hero30_anim_v3.h"
#include "heroes/hero31_anim_v3.h"
#include "heroes/hero32_anim_v3.h"
#include "heroes/hero33_anim_v3.h"
#include "heroes/hero37_anim_v3.h"
#include "heroes/hero42_anim_v3.h"
#include "heroes/hero62_anim_v3.h"
#include "heroes/hero80_anim_v3.h"
#include "heroes/hero_group.h"
#include "heroes/skill2_v3_hero00.h"
#include "heroes/skill2_v3_hero06.h"
#include "heroes/skill2_v3_hero14.h"
#include "heroes/skill2_v3_hero22.h"
#include "heroes/skill2_v3_hero25.h"
#include "heroes/skill2_v3_hero26.h"
#include "heroes/skill2_v3_hero29.h"
#include "heroes/skill2_v3_hero30.h"
#include "heroes/skill2_v3_hero31.h"
#include "heroes/skill2_v3_hero33.h"
#include "heroes/skill3_v3_hero00.h"
#include "heroes/skill3_v3_hero06.h"
#include "heroes/skill3_v3_hero14.h"
#include "heroes/skill3_v3_hero16.h"
#include "heroes/skill3_v3_hero22.h"
#include "heroes/skill3_v3_hero28.h"
#include "heroes/skill3_v3_hero30.h"
#include "heroes/skill3_v3_hero31.h"
#include "heroes/skill3_v3_hero32.h"
#include "heroes/skill3_v3_hero33.h"
#include "heroes/skill3_v3_hero42.h"
#include "heroes/skill3_v3_hero46.h"

namespace {

// A namespace-scope object whose construction passes the list to HeroGroup; the unnamed namespace
// keeps its name private to this source file. The lambda captures nothing, so the list depends on
// no other state here. A class that is included above but has no line in the list is not
// registered by this group.
const HeroGroup group("roster", [] {
    // The only body in this group; the other entries are parts that a body is combined with by
    // name.
    ClassRegistry::Body<Hero14_1_CoreV3>("Hero14_1_CoreV3");
    // Ten skill-2 objects follow. Names are plain strings, so the compiler will not notice a
    // string that differs from its class; each one has to agree with the name used in the assets.
    ClassRegistry::Skill<Skill2V3_Hero00>("Skill2V3_Hero00");
    ClassRegistry::Skill<Skill2V3_Hero06>("Skill2V3_Hero06");
    ClassRegistry::Skill<Skill2V3_Hero14>("Skill2V3_Hero14");
    ClassRegistry::Skill<Skill2V3_Hero22>("Skill2V3_Hero22");
    ClassRegistry::Skill<Skill2V3_Hero25>("Skill2V3_Hero25");
    ClassRegistry::Skill<Skill2V3_Hero26>("Skill2V3_Hero26");
    ClassRegistry::Skill<Skill2V3_Hero29>("Skill2V3_Hero29");
    ClassRegistry::Skill<Skill2V3_Hero30>("Skill2V3_Hero30");
    ClassRegistry::Skill<Skill2V3_Hero31>("Skill2V3_Hero31");
    ClassRegistry::Skill<Skill2V3_Hero33>("Skill2V3_Hero33");
    // Twelve skill-3 objects. Heroes 00, 06, 14, 22, 30, 31 and 33 have a class for both skills;
    // 25, 26 and 29 appear only in the list above, and 16, 28, 32, 42 and 46 only in this one.
    ClassRegistry::Skill<Skill3V3_Hero00>("Skill3V3_Hero00");
    ClassRegistry::Skill<Skill3V3_Hero06>("Skill3V3_Hero06");
    ClassRegistry::Skill<Skill3V3_Hero14>("Skill3V3_Hero14");
    ClassRegistry::Skill<Skill3V3_Hero16>("Skill3V3_Hero16");
    ClassRegistry::Skill<Skill3V3_Hero22>("Skill3V3_Hero22");
    ClassRegistry::Skill<Skill3V3_Hero28>("Skill3V3_Hero28");
    ClassRegistry::Skill<Skill3V3_Hero30>("Skill3V3_Hero30");
    ClassRegistry::Skill<Skill3V3_Hero31>("Skill3V3_Hero31");
    ClassRegistry::Skill<Skill3V3_Hero32>("Skill3V3_Hero32");
    ClassRegistry::Skill<Skill3V3_Hero33>("Skill3V3_Hero33");
    ClassRegistry::Skill<Skill3V3_Hero42>("Skill3V3_Hero42");
    ClassRegistry::Skill<Skill3V3_Hero46>("Skill3V3_Hero46");
    // Twenty-one animation controllers, which do not pair one to one with the skill objects.
    // Heroes 05, 10, 19, 20, 27, 37, 62 and 80 have a controller but no skill class in this group,
    // while 16 and 46 have a skill class but no controller. A gap in one list is therefore no sign
    // of a forgotten entry in another.
    ClassRegistry::Anim<Hero00_AnimV3>("Hero00_AnimV3");
    ClassRegistry::Anim<Hero05_AnimV3>("Hero05_AnimV3");
    ClassRegistry::Anim<Hero06_AnimV3>("Hero06_AnimV3");
    ClassRegistry::Anim<Hero10_AnimV3>("Hero10_AnimV3");
    ClassRegistry::Anim<Hero14_AnimV3>("Hero14_AnimV3");
    ClassRegistry::Anim<Hero19_AnimV3>("Hero19_AnimV3");
    ClassRegistry::Anim<Hero20_AnimV3>("Hero20_AnimV3");
    ClassRegistry::Anim<Hero22_AnimV3>("Hero22_AnimV3");
    ClassRegistry::Anim<Hero25_AnimV3>("Hero25_AnimV3");
    ClassRegistry::Anim<Hero26_AnimV3>("Hero26_AnimV3");
    ClassRegistry::Anim<Hero27_AnimV3>("Hero27_AnimV3");
    ClassRegistry::Anim<Hero28_AnimV3>("Hero28_AnimV3");
    ClassRegistry::Anim<Hero29_AnimV3>("Hero29_AnimV3");
    ClassRegistry::Anim<Hero30_AnimV3>("Hero30_AnimV3");
    ClassRegistry::Anim<Hero31_AnimV3>("Hero31_AnimV3");
    ClassRegistry::Anim<Hero32_AnimV3>("Hero32_AnimV3");
    ClassRegistry::Anim<Hero33_AnimV3>("Hero33_AnimV3");
    ClassRegistry::Anim<Hero37_AnimV3>("Hero37_AnimV3");
    ClassRegistry::Anim<Hero42_AnimV3>("Hero42_AnimV3");
    ClassRegistry::Anim<Hero62_AnimV3>("Hero62_AnimV3");
    ClassRegistry::Anim<Hero80_AnimV3>("Hero80_AnimV3");
});

}  // namespace
