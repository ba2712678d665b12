/*
 * Supplies the coin balance; ShowBalance checks Db and its player before calling.
 */
#include "menu/rewards/coin_event_ctrl.h"

#include "data/db.h"

int CoinEventCtrl::Balance() const { return ae::FindObjectOfType<Db>(true)->player()->coins; }
