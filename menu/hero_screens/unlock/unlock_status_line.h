#pragma once
// The cost or progress line a hero cell shows under a locked hero: the price of a coin or gem
// unlock, "watch 1/3" for videos, "2/5" for spins and login gifts, else nothing.
#include <string>

#include "data/entity_unlock.h"
#include "engine/ui/ui_label.h"

std::string UnlockStatusLine(const EntityUnlock& u);
// Puts the line of a locked hero (nullptr or unlocked: none) on a cell's status strip, the
// strip shown only with a line; a price comes with its coin or gem mark (the strip's children
// "Coin" and "Gem", when it has them), the price then set to the right of it.
void ShowStatusLine(ae::UILabel* strip, const EntityUnlock* locked);
