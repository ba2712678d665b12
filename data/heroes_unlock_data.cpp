/*
 * Holds the starting unlock rule of every hero as constant data, and a changeable copy of it that
 * the program shares. Build makes the copy on first use, one EntityUnlock per row, and
 * defaultUnlock gives out the list itself, so a change made through it is seen by all later
 * callers. RestoreShippedRows writes the table's values back into the same objects. Apply does the
 * copying in both cases, which keeps a restored row equal to a new one.
 */
#include "data/heroes_unlock_data.h"

namespace {

// Filled by position from the table below, so the fields must stay in the order of the columns.
struct UnlockRow {
    int id;
    bool status;  // unlocked on a fresh install
    UnlockType type;
    // What the number counts depends on type: 18000 under Coin and 350 under Gem are different
    // currencies, so prices compare only within one type. Free rows carry 0.
    float price;
    // True for heroes 0 to 43, 62 and 80, and false for the others. It is independent of status,
    // so a hero can be ready and still locked, as hero 2 is.
    bool ready;
};

// Heroes 9 (Video 5) and 21 (Gem 150) start unlocked although their rule names a cost.
const UnlockRow kUnlocks[] = {
    {0, true, UnlockType::Free, 0.f, true},
    {1, true, UnlockType::Free, 0.f, true},
    {2, false, UnlockType::Video, 10.f, true},
    {3, false, UnlockType::Coin, 18000.f, true},
    {4, false, UnlockType::Gem, 350.f, true},
    {5, false, UnlockType::Gem, 540.f, true},
    {6, false, UnlockType::Gem, 640.f, true},
    {7, false, UnlockType::Gem, 750.f, true},
    {8, true, UnlockType::Free, 0.f, true},
    {9, true, UnlockType::Video, 5.f, true},
    {10, false, UnlockType::Video, 10.f, true},
    {11, false, UnlockType::Coin, 18000.f, true},
    {12, false, UnlockType::Gem, 350.f, true},
    {13, false, UnlockType::Gem, 540.f, true},
    {14, false, UnlockType::Gem, 640.f, true},
    {15, false, UnlockType::Gem, 750.f, true},
    {16, true, UnlockType::Free, 0.f, true},
    {17, false, UnlockType::Gem, 250.f, true},
    {18, false, UnlockType::Gem, 400.f, true},
    {19, false, UnlockType::Gem, 500.f, true},
    {20, true, UnlockType::Free, 0.f, true},
    {21, true, UnlockType::Gem, 150.f, true},
    {22, false, UnlockType::Gem, 300.f, true},
    {23, false, UnlockType::Gem, 420.f, true},
    {24, false, UnlockType::Gem, 540.f, true},
    {25, false, UnlockType::Video, 5.f, true},
    {26, false, UnlockType::Coin, 15000.f, true},
    {27, false, UnlockType::Coin, 18000.f, true},
    {28, false, UnlockType::Coin, 18000.f, true},
    {29, false, UnlockType::Gem, 400.f, true},
    {30, false, UnlockType::Video, 5.f, true},
    {31, true, UnlockType::Free, 0.f, true},
    {32, false, UnlockType::Coin, 12000.f, true},
    {33, false, UnlockType::Gem, 400.f, true},
    {34, false, UnlockType::Gem, 450.f, true},
    {35, true, UnlockType::Free, 0.f, true},
    {36, false, UnlockType::Video, 5.f, true},
    {37, false, UnlockType::Coin, 22500.f, true},
    {38, false, UnlockType::Gem, 300.f, true},
    {39, false, UnlockType::Gem, 540.f, true},
    {40, false, UnlockType::Gem, 800.f, true},
    {41, false, UnlockType::Video, 5.f, true},
    {42, false, UnlockType::Coin, 22500.f, true},
    {43, false, UnlockType::Gem, 400.f, true},
    {44, false, UnlockType::Gem, 800.f, false},
    {45, false, UnlockType::Coin, 24000.f, false},
    {46, false, UnlockType::Gem, 450.f, false},
    {47, false, UnlockType::Gem, 600.f, false},
    {48, false, UnlockType::Gem, 550.f, false},
    {49, false, UnlockType::Gem, 450.f, false},
    {50, false, UnlockType::Gem, 400.f, false},
    {51, false, UnlockType::Gem, 420.f, false},
    {52, false, UnlockType::Gem, 600.f, false},
    {53, false, UnlockType::Gem, 640.f, false},
    {54, false, UnlockType::Gem, 640.f, false},
    {55, false, UnlockType::Gem, 350.f, false},
    {56, false, UnlockType::Gem, 520.f, false},
    {57, false, UnlockType::Coin, 35000.f, false},
    {58, false, UnlockType::Gem, 640.f, false},
    {59, false, UnlockType::Gem, 700.f, false},
    {60, false, UnlockType::Coin, 40000.f, false},
    {61, false, UnlockType::Gem, 850.f, false},
    {62, false, UnlockType::LoginGift, 7.f, true},
    {63, false, UnlockType::Video, 20.f, false},
    {64, false, UnlockType::Coin, 30000.f, false},
    {65, false, UnlockType::Gem, 750.f, false},
    {66, false, UnlockType::Gem, 800.f, false},
    {67, false, UnlockType::Video, 20.f, false},
    {68, false, UnlockType::Coin, 40000.f, false},
    {69, false, UnlockType::Gem, 700.f, false},
    {70, false, UnlockType::Coin, 50000.f, false},
    {71, false, UnlockType::Gem, 800.f, false},
    {72, false, UnlockType::Gem, 700.f, false},
    {73, false, UnlockType::Gem, 900.f, false},
    {74, false, UnlockType::Gem, 800.f, false},
    {75, false, UnlockType::Gem, 850.f, false},
    {76, false, UnlockType::Gem, 800.f, false},
    {77, false, UnlockType::Gem, 850.f, false},
    {78, false, UnlockType::Gem, 950.f, false},
    {79, false, UnlockType::Gem, 950.f, false},
    {80, false, UnlockType::Coin, 20000.f, true},
};

// Overwrites an existing object rather than making a new one. The last three fields have no column
// in the table and are cleared, so progress or a trial from earlier use does not survive a
// restore.
void Apply(EntityUnlock& u, const UnlockRow& r) {
    u.id = r.id;
    u.status = r.status;
    u.type = r.type;
    u.price = r.price;
    u.ready = r.ready;
    u.progress = 0;
    u.order = 0;
    u.trial = false;
}

std::vector<std::shared_ptr<EntityUnlock>> Build() {
    std::vector<std::shared_ptr<EntityUnlock>> out;
    out.reserve(std::size(kUnlocks));
    for (const UnlockRow& r : kUnlocks) {
        // Each row gets its own shared object, so code that keeps a pointer to one hero's rule
        // goes on seeing later changes to it.
        auto u = std::make_shared<EntityUnlock>();
        Apply(*u, r);
        out.push_back(std::move(u));
    }
    return out;
}

}  // namespace

std::vector<std::shared_ptr<EntityUnlock>>& HeroesUnlockData::defaultUnlock() {
    // Built once, at the first call; later calls return the same list with whatever changes it has
    // received.
    static std::vector<std::shared_ptr<EntityUnlock>> rows = Build();
    return rows;
}

// Reads the shared rows as they stand now, not the constant table, so a status changed at run time
// shows in the result. The returned list is a separate copy: with unchanged rows, entries 0 and 1
// are true and entry 2 is false.
std::vector<bool> HeroesUnlockData::GetDefaultUnlockStatus() {
    const auto& rows = defaultUnlock();
    std::vector<bool> out(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) out[i] = rows[i]->status;
    return out;
}

int HeroesUnlockData::GetHeroesLength() { return static_cast<int>(defaultUnlock().size()); }

void HeroesUnlockData::RestoreShippedRows() {
    auto& rows = defaultUnlock();
    // Works in place, so pointers handed out earlier stay valid and see the restored values. Rows
    // are matched by position, and the double limit keeps the loop inside both the list and the
    // table if their lengths differ.
    for (std::size_t i = 0; i < rows.size() && i < std::size(kUnlocks); ++i) Apply(*rows[i], kUnlocks[i]);
}
