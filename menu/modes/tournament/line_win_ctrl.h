#pragma once
// The pair of lines of one bracket match: the upper one lit when the upper hero went on, the
// lower one when the lower hero did, neither while undecided.
#include "engine/core/world.h"

class LineWinCtrl : public ae::Behaviour {
public:
    ae::Ref<ae::GameObject> upLine;
    ae::Ref<ae::GameObject> downLine;

    // 1: upper, 0: lower, -1: neither; any other value changes nothing.
    void ShowLine(int lineIndex) {
        if (lineIndex < -1 || lineIndex > 1) return;
        if (upLine) upLine->SetActive(lineIndex == 1);
        if (downLine) downLine->SetActive(lineIndex == 0);
    }
};
