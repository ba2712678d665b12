/*
 * Supplies the gem balance; ShowBalance checks Db and its player before calling.
 */
#include "menu/rewards/gem_event_ctrl.h"

#include "data/db.h"

int GemEventCtrl::Balance() const { return ae::FindObjectOfType<Db>(true)->player()->gems; }
