#pragma once
// A hero's unlock rule and live unlock state. The unlock table's rows are shared: the player's
// unlock list holds the same objects, so a change made through either is seen by both.
#include "data/game_enums.h"

class EntityUnlock {
public:
    int id = 0;
    bool status = false;  // unlocked
    UnlockType type = UnlockType::Free;
    float price = 0;      // coins, gems, videos, steps or login days, by type
    int progress = 0;     // videos watched (steps done)
    bool ready = false;   // offered in hero lists and draws
    int order = 0;        // list order
    bool trial = false;   // today's trial hero (set by the menu)

    EntityUnlock() = default;
    EntityUnlock(int id, bool status, UnlockType type, float price, bool ready)
        : id(id), status(status), type(type), price(price), ready(ready) {}
    // Copies id, status, type and price only; the rest keeps its defaults.
    explicit EntityUnlock(const EntityUnlock& other)
        : id(other.id), status(other.status), type(other.type), price(other.price) {}
    EntityUnlock& operator=(const EntityUnlock&) = delete;

    // The record that stands for a random hero: id -1, unlocked, Free, price 0, not ready.
    static const EntityUnlock& Default();
};
