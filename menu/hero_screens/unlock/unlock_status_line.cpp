/*
 * Builds a locked hero's cost or progress text and lays it out on a cell's strip. ShowStatusLine
 * decides whether there is a line to show, takes the text from UnlockStatusLine and matches the
 * marks and alignment to it.
 */
#include "menu/hero_screens/unlock/unlock_status_line.h"

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/ui/format.h"
#include "engine/ui/ui.h"

// Does not look at status, so a caller has to rule out unlocked heroes first, as ShowStatusLine
// does.
std::string UnlockStatusLine(const EntityUnlock& u) {
    switch (u.type) {
        case UnlockType::Coin:
        case UnlockType::Gem: return ae::fmt::Grouped(static_cast<std::int64_t>(u.price));
        case UnlockType::Video: return "watch " + std::to_string(u.progress) + "/" + ae::fmt::Plain(u.price);
        case UnlockType::Spin:
        case UnlockType::LoginGift: return std::to_string(u.progress) + "/" + ae::fmt::Plain(u.price);
        default: return "";
    }
}

void ShowStatusLine(ae::UILabel* strip, const EntityUnlock* locked) {
    if (!strip) return;
    const bool shown = locked && !locked->status;
    strip->text = shown ? UnlockStatusLine(*locked) : "";
    const bool coin = shown && locked->type == UnlockType::Coin, gem = shown && locked->type == UnlockType::Gem;
    ae::GameObject* go = strip->gameObject();
    ae::GameObject* coinMark = ae::ui::Find(go, "Coin");
    ae::GameObject* gemMark = ae::ui::Find(go, "Gem");
    // Both marks are set on every call: when a strip that showed a coin price gets a gem hero, the
    // coin mark has to go off.
    if (coinMark) coinMark->SetActive(coin);
    if (gemMark) gemMark->SetActive(gem);
    // Beside a mark the price keeps to the right.
    const bool marked = (coin && coinMark) || (gem && gemMark);
    // A strip without the matching mark child keeps its price centred.
    strip->align = marked ? ae::TextAlign::Right : ae::TextAlign::Center;
    go->SetActive(!strip->text.empty());
}
