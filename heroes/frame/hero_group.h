#pragma once
// A group of hero classes registers itself from its own file, so adding a group edits no shared
// file. In the group's .cpp:
//
//   namespace {
//   const HeroGroup group("shots", [] {
//       ClassRegistry::Body<Hero05_CoreV3>("Hero05_CoreV3");
//       ClassRegistry::Anim<Hero05_AnimV3>("Hero05_AnimV3");
//   });
//   }
//
// RegisterHeroClasses() runs every group's function. The game library is linked whole into every
// program (see CMakeLists.txt), so a group file is never left out for want of a reference.
#include <string>
#include <vector>

class HeroGroup {
public:
    using Register = void (*)();
    HeroGroup(const char* name, Register reg);

    // Runs each group's registration, in the order of the group names.
    static void RegisterAll();
    // The names of the groups linked in.
    static std::vector<std::string> Names();
};
