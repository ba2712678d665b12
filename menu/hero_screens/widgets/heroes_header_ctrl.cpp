/*
 * Writes Db's progress text into the label on its own object, if there is one.
 */
#include "menu/hero_screens/widgets/heroes_header_ctrl.h"

#include "data/db.h"
#include "engine/ui/ui_label.h"

void HeroesHeaderCtrl::UpdateStatus() {
    Db* db = Db::Instance();
    if (!db || !db->loadDbSuccess()) return;
    if (auto* l = GetComponent<ae::UILabel>()) l->text = "unlocked: " + db->GetUnlockHeroesProgress();
}
