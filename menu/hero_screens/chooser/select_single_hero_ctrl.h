#pragma once
// Shows, of a row of per-mode buttons, the one of the current mode: btns[0] for Versus and
// Story, btns[1] for Tournament, btns[2] for Training.
#include <vector>

#include "data/game_enums.h"
#include "engine/core/world.h"

class SelectSingleHeroCtrl : public ae::Behaviour {
public:
    std::vector<ae::Ref<ae::GameObject>> btns;

    void OnEnable() override;
    int btnSelectedId() const { return _btnSelectedId; }

private:
    // The button of a mode, or nullptr (None, or a missing button).
    ae::GameObject* ButtonOf(int mode) const;
    int _btnSelectedId = 0;
};
