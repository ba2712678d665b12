#include "heroes/frame/hero_group.h"

#include <map>

namespace {

// Built on first use, so a group constructed during static start-up finds it ready.
std::map<std::string, HeroGroup::Register>& Groups() {
    static std::map<std::string, HeroGroup::Register> groups;
    return groups;
}

}  // namespace

HeroGroup::HeroGroup(const char* name, Register reg) { Groups()[name] = reg; }

void HeroGroup::RegisterAll() {
    for (const auto& [name, reg] : Groups())
        if (reg) reg();
}

std::vector<std::string> HeroGroup::Names() {
    std::vector<std::string> out;
    for (const auto& [name, reg] : Groups()) out.push_back(name);
    return out;
}
