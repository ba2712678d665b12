/*
 * Writes the spin progress, so progress 2 and price 5 read "spin 2/5 to get".
 */
#include "menu/hero_screens/unlock/btn_unlock_spin.h"

#include "engine/ui/format.h"

void BtnUnlockSpin::SetUnlockStatus(const EntityUnlock& u) {
    if (textSpin) textSpin->text = "spin " + std::to_string(u.progress) + "/" + ae::fmt::Plain(u.price) + " to get";
}
