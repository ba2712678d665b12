/*
 * Turns a saved date text into seconds left and a matching button look. Begin reads the time
 * through LoadNext, picks ShowDue or ShowCounting and returns the seconds as a value Step can
 * count down. SaveNext writes the general text form that LoadNext parses, so the two must keep to
 * one format.
 */
#include "services/reward_cooldown.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/store/pref_store.h"
#include "engine/ui/ui_label.h"

namespace cooldown {

ae::DateTime LoadNext(const std::string& key, const ae::DateTime& fallback) {
    auto& store = ae::Prefs::Get();
    if (!store.HasKey(key)) return fallback;
    std::string text = store.GetString(key);
    if (auto t = ae::Clock::ParseGeneral(text)) return *t;
    ae::Log::Warn(ae::Str("Cooldown \"", key, "\": unreadable time \"", text.substr(0, 60), "\"; the reward is due"));
    return fallback;
}

double Begin(const std::string& key, const ae::DateTime& fallback, const Parts& p) {
    ae::DateTime next = LoadNext(key, fallback);
    double left = static_cast<double>(next.ToSeconds() - ae::Clock::SteadyNow().ToSeconds());
    // Exactly 0 seconds left still shows counting; Step then finds the countdown not above 0 and
    // switches to the due look, provided flagOn is false.
    if (left < 0)
        ShowDue(p);
    else
        ShowCounting(p);
    return left;
}

void SaveNext(const std::string& key, const ae::DateTime& next) {
    ae::Prefs::Get().SetString(key, ae::Clock::GeneralText(next));
}

// Null parts are skipped. ShowCounting must touch the same four parts, or one look would leave
// traces in the other.
void ShowDue(const Parts& p) {
    if (p.timeText) p.timeText->SetActive(false);
    if (p.button) p.button->interactable = true;
    if (p.group) p.group->SetEnabled(false);
    if (p.btnObj) p.btnObj->SetActive(true);
}

void ShowCounting(const Parts& p) {
    if (p.timeText) p.timeText->SetActive(true);
    if (p.button) p.button->interactable = false;
    if (p.group) p.group->SetEnabled(true);
    if (p.btnObj) p.btnObj->SetActive(false);
}

void SetText(ae::GameObject* timeText, const std::string& text) {
    if (!timeText) return;
    if (auto* l = timeText->GetComponent<ae::UILabel>()) l->text = text;
}

std::string HoursText(int h, int m, int s) {
    char buf[48];
    // Two digits are a minimum: 100, 5, 9 gives "100:05:09".
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
    return buf;
}

std::string MinutesText(int m, int s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", m, s);
    return buf;
}

}  // namespace cooldown
