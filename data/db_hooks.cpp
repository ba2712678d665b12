/*
 * Holds the one hook table, created on the first call.
 */
#include "data/db_hooks.h"

DbHooks& DbHooks::Get() {
    static DbHooks hooks;
    return hooks;
}
