/*
 * Builds the shared placeholder record once, on the first call.
 */
#include "data/entity_unlock.h"

const EntityUnlock& EntityUnlock::Default() {
    static const EntityUnlock d(-1, true, UnlockType::Free, 0, false);
    return d;
}
