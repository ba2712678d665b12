#include "menu/hero_screens/unlock/unlock_status_line.h"

#include <cstdint>

#include "engine/ui/format.h"

std::string UnlockStatusLine(const EntityUnlock& u) {
    switch (u.type) {
        case UnlockType::Coin:
        case UnlockType::Gem: return ae::fmt::Grouped(static_cast<std::int64_t>(u.price));
        case UnlockType::Video: return "watch " + std::to_string(u.progress) + "/" + ae::fmt::Plain(u.price);
        case UnlockType::Spin:
        case UnlockType::LoginGift: return std::to_string(u.progress) + "/" + ae::fmt::Plain(u.price);
        default: return "";
    }
}
