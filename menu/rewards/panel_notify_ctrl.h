/*
 * Gives each kind of result its header and passes both texts to Set. Nothing here opens the panel,
 * so the caller has to show it. The failed unlock has a fixed text; the other results take theirs
 * from the caller.
 */
#pragma once
// The notice panel: a header and a text for results the player must read.
#include <string>

#include "engine/core/world.h"
#include "engine/ui/ui_label.h"

class PanelNotifyCtrl : public ae::Behaviour {
public:
    ae::Ref<ae::UILabel> header;
    ae::Ref<ae::UILabel> content;
    ae::Ref<ae::GameObject> btnOK;

    void SetWatchVideoNotify(const std::string& contentStr) { Set("congratulations", contentStr); }
    void SetUnlockHeroFailed() { Set("Unlock failed", "Can not unlock this hero. Please check information again."); }
    void SetUnlockHeroSuccess(const std::string& contentStr) { Set("unlock success", contentStr); }
    void SetClaimDailyQuest(const std::string& contentStr) { Set("congratulations", contentStr); }

private:
    void Set(const std::string& h, const std::string& c);
};
