// The shot and flurry heroes: bodies, animation controllers and skill objects.
#include "battle/fighter/class_registry.h"
#include "heroes/frame/hero_group.h"
#include "heroes/shots/hero00/hero00_anim_v3.h"
#include "heroes/shots/hero00/hero00_core_v3.h"
#include "heroes/shots/hero00/skill2_v3_hero00.h"
#include "heroes/shots/hero00/skill3_v3_hero00.h"
#include "heroes/shots/hero05/hero05_anim_v3.h"
#include "heroes/shots/hero05/hero05_core_v3.h"
#include "heroes/shots/hero06/hero06_anim_v3.h"
#include "heroes/shots/hero06/hero06_core_v3.h"
#include "heroes/shots/hero06/skill2_v3_hero06.h"
#include "heroes/shots/hero06/skill3_v3_hero06.h"
#include "heroes/shots/hero10/hero10_anim_v3.h"
#include "heroes/shots/hero10/hero10_core_v3.h"
#include "heroes/shots/hero14/hero14_anim_v3.h"
#include "heroes/shots/hero14/hero14_core_v3.h"
#include "heroes/shots/hero14/skill2_v3_hero14.h"
#include "heroes/shots/hero14/skill3_v3_hero14.h"
#include "heroes/shots/hero16/skill3_v3_hero16.h"
#include "heroes/shots/hero19/hero19_anim_v3.h"
#include "heroes/shots/hero19/hero19_core_v3.h"
#include "heroes/shots/hero20/hero20_anim_v3.h"
#include "heroes/shots/hero20/hero20_core_v3.h"
#include "heroes/shots/hero22/hero22_anim_v3.h"
#include "heroes/shots/hero22/hero22_core_v3.h"
#include "heroes/shots/hero22/skill2_v3_hero22.h"
#include "heroes/shots/hero22/skill3_v3_hero22.h"
#include "heroes/shots/hero31/hero31_anim_v3.h"
#include "heroes/shots/hero31/hero31_core_v3.h"
#include "heroes/shots/hero31/skill2_v3_hero31.h"
#include "heroes/shots/hero31/skill3_v3_hero31.h"
#include "heroes/shots/hero32/hero32_anim_v3.h"
#include "heroes/shots/hero32/hero32_core_v3.h"
#include "heroes/shots/hero32/skill3_v3_hero32.h"
#include "heroes/shots/hero42/hero42_anim_v3.h"
#include "heroes/shots/hero42/hero42_core_v3.h"
#include "heroes/shots/hero42/skill3_v3_hero42.h"
#include "heroes/shots/hero46/skill3_v3_hero46.h"
#include "heroes/shots/hero62/hero62_anim_v3.h"
#include "heroes/shots/hero62/hero62_core_v3.h"
#include "heroes/shots/hero80/hero80_anim_v3.h"
#include "heroes/shots/hero80/hero80_core_v3.h"

namespace {

// A constant at namespace scope, so it is constructed during static initialization and no other
// code has to name it. For the same reason a linker may drop this object file from a static
// library if nothing else refers to it. The unnamed namespace keeps the variable local to this
// file, so another file can have its own group variable. The lambda captures nothing and depends
// on no other state here.
const HeroGroup group("shots", [] {
    // The bodies. Each string repeats its class name, but the compiler does not compare the two: a
    // misspelt string still builds and registers the class under the wrong name. A new hero needs
    // its header above as well, since the template takes the class itself.
    ClassRegistry::Body<Hero00_CoreV3>("Hero00_CoreV3");
    ClassRegistry::Body<Hero05_CoreV3>("Hero05_CoreV3");
    ClassRegistry::Body<Hero06_CoreV3>("Hero06_CoreV3");
    ClassRegistry::Body<Hero10_CoreV3>("Hero10_CoreV3");
    ClassRegistry::Body<Hero14_CoreV3>("Hero14_CoreV3");
    ClassRegistry::Body<Hero19_CoreV3>("Hero19_CoreV3");
    ClassRegistry::Body<Hero20_CoreV3>("Hero20_CoreV3");
    ClassRegistry::Body<Hero22_CoreV3>("Hero22_CoreV3");
    ClassRegistry::Body<Hero31_CoreV3>("Hero31_CoreV3");
    ClassRegistry::Body<Hero32_CoreV3>("Hero32_CoreV3");
    ClassRegistry::Body<Hero42_CoreV3>("Hero42_CoreV3");
    ClassRegistry::Body<Hero62_CoreV3>("Hero62_CoreV3");
    ClassRegistry::Body<Hero80_CoreV3>("Hero80_CoreV3");
    // The animation controllers, for the same thirteen heroes as the bodies. A hero added to one
    // list normally needs a line in the other.
    ClassRegistry::Anim<Hero00_AnimV3>("Hero00_AnimV3");
    ClassRegistry::Anim<Hero05_AnimV3>("Hero05_AnimV3");
    ClassRegistry::Anim<Hero06_AnimV3>("Hero06_AnimV3");
    ClassRegistry::Anim<Hero10_AnimV3>("Hero10_AnimV3");
    ClassRegistry::Anim<Hero14_AnimV3>("Hero14_AnimV3");
    ClassRegistry::Anim<Hero19_AnimV3>("Hero19_AnimV3");
    ClassRegistry::Anim<Hero20_AnimV3>("Hero20_AnimV3");
    ClassRegistry::Anim<Hero22_AnimV3>("Hero22_AnimV3");
    ClassRegistry::Anim<Hero31_AnimV3>("Hero31_AnimV3");
    ClassRegistry::Anim<Hero32_AnimV3>("Hero32_AnimV3");
    ClassRegistry::Anim<Hero42_AnimV3>("Hero42_AnimV3");
    ClassRegistry::Anim<Hero62_AnimV3>("Hero62_AnimV3");
    ClassRegistry::Anim<Hero80_AnimV3>("Hero80_AnimV3");
    // The skill-2 objects, for just five of the heroes. Heroes 32 and 42, for example, have none
    // because their skill 2 writes its hits straight onto the opponent.
    ClassRegistry::Skill<Skill2V3_Hero00>("Skill2V3_Hero00");
    ClassRegistry::Skill<Skill2V3_Hero06>("Skill2V3_Hero06");
    ClassRegistry::Skill<Skill2V3_Hero14>("Skill2V3_Hero14");
    ClassRegistry::Skill<Skill2V3_Hero22>("Skill2V3_Hero22");
    ClassRegistry::Skill<Skill2V3_Hero31>("Skill2V3_Hero31");
    // The skill-3 objects. Heroes 05, 10, 19, 20, 62 and 80 have a body and an animation
    // controller in this group but no skill object of their own.
    ClassRegistry::Skill<Skill3V3_Hero00>("Skill3V3_Hero00");
    ClassRegistry::Skill<Skill3V3_Hero06>("Skill3V3_Hero06");
    ClassRegistry::Skill<Skill3V3_Hero14>("Skill3V3_Hero14");
    // Hero 16, like hero 46 at the end of the list, has only its skill-3 object here, with neither
    // a body nor an animation controller in this group.
    ClassRegistry::Skill<Skill3V3_Hero16>("Skill3V3_Hero16");
    ClassRegistry::Skill<Skill3V3_Hero22>("Skill3V3_Hero22");
    ClassRegistry::Skill<Skill3V3_Hero31>("Skill3V3_Hero31");
    ClassRegistry::Skill<Skill3V3_Hero32>("Skill3V3_Hero32");
    ClassRegistry::Skill<Skill3V3_Hero42>("Skill3V3_Hero42");
    ClassRegistry::Skill<Skill3V3_Hero46>("Skill3V3_Hero46");
});

}  // namespace
