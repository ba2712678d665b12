#pragma once
// One item of the versus multi grid: a hero's live unlock record, its kind of cell and whose pick
// it is marked as. ChangeSelectedStatus tells the cell that shows it (even when unchanged).
#include <memory>

#include "data/entity_unlock.h"
#include "engine/core/event.h"

enum class SelectedStatus { PLAYER = 0, COM = 1, NONE = 2 };
enum class MultiCellType { LOCK = 0, UNLOCK = 1, TRIAL = 2 };

class HeroMultiData {
public:
    std::shared_ptr<EntityUnlock> unlockData;
    MultiCellType cellType = MultiCellType::LOCK;
    ae::Event<SelectedStatus> selectedChanged;
    SelectedStatus status = SelectedStatus::NONE;

    HeroMultiData(std::shared_ptr<EntityUnlock> unlockData, SelectedStatus status,
                  MultiCellType cellType = MultiCellType::LOCK)
        : unlockData(std::move(unlockData)), cellType(cellType), status(status) {}

    int heroId() const { return unlockData ? unlockData->id : -1; }
    void ChangeSelectedStatus(SelectedStatus s) {
        status = s;
        selectedChanged.Raise(s);
    }
    void SetSelectedStatus(SelectedStatus s) { status = s; }
};
