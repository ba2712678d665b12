/*
 * Returns two fixed names and the build's version macro, without which compilation stops with an
 * error.
 */
#include "engine/device/app_identity.h"

#ifndef AURA_VERSION
#error "AURA_VERSION must be set by the build"
#endif

namespace ae {

std::string AppIdentity::Identifier() { return "com.auraduel.game"; }
std::string AppIdentity::ProductName() { return "Aura Duel"; }
std::string AppIdentity::Version() { return AURA_VERSION; }

}  // namespace ae
