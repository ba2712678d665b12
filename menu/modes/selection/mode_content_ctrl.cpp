/*
 * Swaps the active child by index, hiding the old one before showing the new one. An index outside
 * the children is logged and leaves the current view in place.
 */
#include "menu/modes/selection/mode_content_ctrl.h"

#include "engine/core/log.h"

void ModeContentCtrl::SelectedIdChange(int id) {
    if (id == viewId) return;
    const int count = static_cast<int>(transform()->childCount());
    if (id < 0 || id >= count) {
        ae::Log::Warn(ae::Str("ModeContentCtrl: no content ", id, " among ", count));
        return;
    }
    if (viewId >= 0 && viewId < count) transform()->GetChild(viewId)->gameObject()->SetActive(false);
    transform()->GetChild(id)->gameObject()->SetActive(true);
    viewId = id;
}
