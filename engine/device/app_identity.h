#pragma once
// Who the application is: its identifier, product name and version (from the build).
#include <string>

namespace ae {

struct AppIdentity {
    static std::string Identifier();   // "com.auraduel.game"
    static std::string ProductName();  // "Aura Duel"
    static std::string Version();      // AURA_VERSION of the build
};

}  // namespace ae
