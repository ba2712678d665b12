#pragma once
// The cost or progress line a hero cell shows under a locked hero: the price of a coin or gem
// unlock, "watch 1/3" for videos, "2/5" for spins and login gifts, else nothing.
#include <string>

#include "data/entity_unlock.h"

std::string UnlockStatusLine(const EntityUnlock& u);
