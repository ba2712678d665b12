/*
 * Fills a new player record with defaults and moves unlock state between the unlock rows and plain
 * arrays. The rows are shared with the unlock table, so SetUnlockInfo changes what the table's
 * other readers see.
 */
#include "data/entity_player.h"

#include "data/heroes_data.h"
#include "data/heroes_unlock_data.h"
#include "data/story_lvls_data.h"

EntityPlayer::EntityPlayer()
    : unlocks(HeroesUnlockData::defaultUnlock()),
      heroLocks(HeroesUnlockData::GetDefaultUnlockStatus()),
      storyLevels(StoryLvlsData::DefaultLevels()) {
    // Read from the rows, so unlocks must be set first.
    heroProgress = GetProgress();
}

std::vector<int> EntityPlayer::GetProgress() const {
    std::vector<int> out(unlocks.size());
    for (std::size_t i = 0; i < unlocks.size(); ++i) out[i] = unlocks[i]->progress;
    return out;
}

std::vector<bool> EntityPlayer::GetStatus() const {
    std::vector<bool> out(unlocks.size());
    for (std::size_t i = 0; i < unlocks.size(); ++i) out[i] = unlocks[i]->status;
    return out;
}

// Walks the rows, not the arrays, so surplus array entries are ignored. The list order is set even
// for a row neither array reaches.
void EntityPlayer::SetUnlockInfo(const std::vector<bool>& status, const std::vector<int>& progress) {
    for (std::size_t i = 0; i < unlocks.size(); ++i) {
        EntityUnlock& u = *unlocks[i];
        // The load pads both arrays to the table's length; a shorter one leaves the row as it is.
        if (i < status.size()) u.status = status[i];
        if (i < progress.size()) u.progress = progress[i];
        u.order = HeroesData::GetHeroOrder(static_cast<int>(i));
    }
}

std::vector<int> EntityPlayer::GetDefaultLvlResults() { return std::vector<int>(kStoryLevels, 0); }
