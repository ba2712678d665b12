#pragma once
// One hero of a hero grid: the very unlock record Db holds and whether it is the selected one.
// Setting a different selection fires selectedChanged(value); setting the same does nothing.
#include <memory>

#include "data/entity_unlock.h"
#include "engine/core/event.h"

using HeroSelectedChangedDelegate = ae::Event<bool>;

class HeroViewData {
public:
    std::shared_ptr<EntityUnlock> unlockData;
    HeroSelectedChangedDelegate selectedChanged;

    explicit HeroViewData(std::shared_ptr<EntityUnlock> unlock) : unlockData(std::move(unlock)) {}
    bool selected() const { return selected_; }
    void SetSelected(bool value);
    // The hero's id; -1 for an item without a record.
    int heroId() const { return unlockData ? unlockData->id : -1; }

private:
    bool selected_ = false;
};
