/*
 * Counts play and spending for the day and over all time, turns the counts into claimable quests
 * and achievements, and pays their rewards through Db. Loading comes first: it brings the arrays
 * to at least kCount entries, which the adders and claims then index without a size check. An
 * adder moves a counter, stores it and sets a done flag when a goal is met; a claim pays, updates
 * the flags and then has the menu redrawn. Quest and achievement ids double as array positions
 * throughout.
 */
#include "data/db_quest.h"

#include <algorithm>
#include <climits>

#include "data/achievement_data.h"
#include "data/db.h"
#include "data/db_hooks.h"
#include "data/pref_arrays.h"
#include "engine/core/log.h"
#include "engine/device/clock.h"
#include "engine/store/pref_store.h"

namespace {

ae::PrefStore& Store() { return ae::Prefs::Get(); }

// The sum is taken in 64 bits and clamped, so a counter at INT_MAX stays there instead of
// overflowing.
int Add(int a, int b) { return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX)); }

// Arrays saved before these keys existed, or shorter, read as six entries.
template <class T>
std::vector<T> ReadSix(const char* key, std::vector<T> v) {
    // Only a short array is changed, with false or 0 in the new places; a longer one passes as it
    // is.
    if (v.size() < static_cast<std::size_t>(DbQuest::kCount)) {
        // An absent key is padded without a warning, since nothing saved was cut short.
        if (Store().HasKey(key))
            ae::Log::Warn(ae::Str("DbQuest: saved ", key, " holds ", v.size(), " entries, padded to ", DbQuest::kCount));
        v.resize(DbQuest::kCount, T{});
    }
    return v;
}

std::vector<bool> ReadFlags(const char* key) { return ReadSix(key, PrefArrays::GetBoolArray(key)); }

}  // namespace

// ---------------------------------------------------------------- set-up

void DbQuest::InitDailyDb() {
    // Stores the members as they stand and resets nothing, so a caller starting a new day must
    // clear them first.
    ae::PrefStore::Batch batch(Store());
    auto& s = Store();
    dailyToday = ae::Clock::ShortDateToday();
    s.SetString("dailyToday", dailyToday);
    s.SetInt("nDailyCompleteQuest", nDailyCompleteQuest);
    s.SetInt("nDailyVersus", nDailyVersus);
    s.SetInt("nDailyWinVersus", nDailyWinVersus);
    s.SetInt("nDailyTournament", nDailyTournament);
    s.SetInt("nDailyWinTournament", nDailyWinTournament);
    s.SetInt("nDailyCompleteTournament", nDailyCompleteTournament);
    PrefArrays::SetBoolArray("dailyQuestDone", dailyQuestDone);
    PrefArrays::SetBoolArray("dailyQuestClaimed", dailyQuestClaimed);
}

void DbQuest::InitAchievementDb() {
    // The batch groups these writes into one commit.
    ae::PrefStore::Batch batch(Store());
    auto& s = Store();
    s.SetInt("nVersus", nVersus);
    s.SetInt("nWinVersus", nWinVersus);
    s.SetInt("nTournament", nTournament);
    s.SetInt("nWinTournament", nWinTournament);
    s.SetInt("nCompleteTournament", nCompleteTournament);
    s.SetInt("nSpin", nSpin);
    s.SetInt("nSpendCoin", nSpendCoin);
    s.SetInt("nSpendGem", nSpendGem);
    PrefArrays::SetIntArray("achievementState", achievementState);
    PrefArrays::SetBoolArray("achievementStatus", achievementStatus);
    PrefArrays::SetBoolArray("achievementClaimed", achievementClaimed);
}

// The day roll-over happens here only, when the save is loaded.
void DbQuest::LoadDailyDb() {
    auto& s = Store();
    dailyToday = s.GetString("dailyToday", "");
    std::string today = ae::Clock::ShortDateToday();
    // Any difference in the date counts as a new day, even a clock set back. On the same day the
    // counters and flags are restored together, so a goal already passed keeps its flag.
    if (dailyToday == today) {
        nDailyCompleteQuest = s.GetInt("nDailyCompleteQuest", 0);
        nDailyVersus = s.GetInt("nDailyVersus", 0);
        nDailyWinVersus = s.GetInt("nDailyWinVersus", 0);
        nDailyTournament = s.GetInt("nDailyTournament", 0);
        nDailyWinTournament = s.GetInt("nDailyWinTournament", 0);
        nDailyCompleteTournament = s.GetInt("nDailyCompleteTournament", 0);
        dailyQuestDone = ReadFlags("dailyQuestDone");
        dailyQuestClaimed = ReadFlags("dailyQuestClaimed");
        return;
    }
    dailyToday = today;
    // Cleared before InitDailyDb, which writes whatever these members hold under the new date.
    nDailyCompleteQuest = nDailyVersus = nDailyWinVersus = 0;
    nDailyTournament = nDailyWinTournament = nDailyCompleteTournament = 0;
    dailyQuestDone.assign(kCount, false);
    dailyQuestClaimed.assign(kCount, false);
    InitDailyDb();
}

void DbQuest::LoadAchievementDb() {
    auto& s = Store();
    nVersus = s.GetInt("nVersus", 0);
    nWinVersus = s.GetInt("nWinVersus", 0);
    nTournament = s.GetInt("nTournament", 0);
    nWinTournament = s.GetInt("nWinTournament", 0);
    nCompleteTournament = s.GetInt("nCompleteTournament", 0);
    nSpin = s.GetInt("nSpin", 0);
    nSpendCoin = s.GetInt("nSpendCoin", 0);
    nSpendGem = s.GetInt("nSpendGem", 0);
    achievementState = ReadSix("achievementState", PrefArrays::GetIntArray("achievementState"));
    achievementStatus = ReadFlags("achievementStatus");
    achievementClaimed = ReadFlags("achievementClaimed");
    // A level is an index into the achievement's goals and rewards.
    const auto& all = AchievementData::Achievements();
    // A level equal to nGoal is kept, because it means every level was claimed. With nGoal 3, a
    // saved 7 becomes 3 and a saved -1 becomes 0. The corrected value is not stored here.
    for (std::size_t i = 0; i < all.size() && i < achievementState.size(); ++i) {
        int L = achievementState[i];
        if (L < 0 || L > all[i].nGoal) {
            int c = std::clamp(L, 0, all[i].nGoal);
            ae::Log::Warn(ae::Str("DbQuest: saved achievementState[", i, "] = ", L, " is out of range, using ", c));
            achievementState[i] = c;
        }
    }
}

// ---------------------------------------------------------------- daily quests

std::vector<int> DbQuest::GetDailyProgressQuest() const {
    // Position is the quest id. Versus and tournament counts appear twice because quests 1 and 3,
    // and likewise 2 and 4, are two goals on one counter.
    return {nDailyCompleteQuest, nDailyVersus, nDailyTournament, nDailyVersus, nDailyTournament, nDailyCompleteTournament};
}

void DbQuest::MarkDone(int questId) {
    // The id is not checked here, so callers pass a constant or an id they have tested.
    dailyQuestDone[static_cast<std::size_t>(questId)] = true;
    PrefArrays::SetBoolArray("dailyQuestDone", dailyQuestDone);
}

void DbQuest::AddDailyVersus() {
    ae::PrefStore::Batch batch(Store());
    nDailyVersus = Add(nDailyVersus, 1);
    Store().SetInt("nDailyVersus", nDailyVersus);
    // Equality is enough because the counter moves by one: going from 4 to 5 marks quest 1, and
    // from 9 to 10 marks quest 3.
    if (nDailyVersus == 5) MarkDone(1);
    if (nDailyVersus == 10) MarkDone(3);
}

void DbQuest::AddDailyTournament() {
    ae::PrefStore::Batch batch(Store());
    nDailyTournament = Add(nDailyTournament, 1);
    Store().SetInt("nDailyTournament", nDailyTournament);
    if (nDailyTournament == 5) MarkDone(2);
    if (nDailyTournament == 10) MarkDone(4);
}

void DbQuest::AddDailyCompleteTournament() {
    ae::PrefStore::Batch batch(Store());
    nDailyCompleteTournament = Add(nDailyCompleteTournament, 1);
    Store().SetInt("nDailyCompleteTournament", nDailyCompleteTournament);
    if (nDailyCompleteTournament == 1) MarkDone(5);
}

void DbQuest::DoneDailyQuest(int questId) {
    // Sets the flag directly, without touching the counter behind the quest.
    if (questId < 0 || questId >= kCount) {
        ae::Log::Error(ae::Str("DbQuest.DoneDailyQuest: no quest ", questId));
        return;
    }
    MarkDone(questId);
}

// Checks neither the done flag nor an earlier claim: the menu offers the claim only when due.
void DbQuest::ClaimDoneDailyQuest(const EntityDailyQuest& questDone) {
    int id = questDone.questId;
    if (id < 0 || id >= kCount) {
        ae::Log::Error(ae::Str("DbQuest.ClaimDoneDailyQuest: no quest ", id));
        return;
    }
    {
        // The inner block ends the batch before the redraw hook runs, so the reward, count and
        // claimed flag are committed by then.
        ae::PrefStore::Batch batch(Store());
        dailyQuestClaimed[static_cast<std::size_t>(id)] = true;
        Db* db = Db::Instance();
        db->AddCoins(questDone.rewardCoins);
        db->AddGems(questDone.rewardGems);
        // Quest 0 is met by claiming the other five, so its own claim must not count. The fifth
        // such claim marks it done.
        if (id != 0) {
            nDailyCompleteQuest = Add(nDailyCompleteQuest, 1);
            if (nDailyCompleteQuest == 5) MarkDone(0);
            Store().SetInt("nDailyCompleteQuest", nDailyCompleteQuest);
        }
        PrefArrays::SetBoolArray("dailyQuestClaimed", dailyQuestClaimed);
    }
    DbHooks::Call(DbHooks::Get().redrawDailyQuests);
}

// ---------------------------------------------------------------- achievements

std::vector<int> DbQuest::GetAchievementProgress() const {
    // The order must match the ids the adders pass below, since CheckAfterClaim picks the counter
    // by id.
    return {nVersus, nTournament, nCompleteTournament, nSpendCoin, nSpendGem, nSpin};
}

// Shared by the adders below. The counter is a reference to the member, and key must be the name
// that same member is loaded from.
void DbQuest::AddAchievement(int id, int& counter, const char* key, int amount) {
    auto i = static_cast<std::size_t>(id);
    if (achievementClaimed[i]) return;  // finished: the counter no longer grows
    ae::PrefStore::Batch batch(Store());
    counter = Add(counter, amount);
    Store().SetInt(key, counter);
    const EntityAchievement& a = AchievementData::Achievements()[i];
    int L = achievementState[i];
    // The new count is already stored at this point; only the goal test is skipped.
    if (!a.HasLevel(L)) {
        ae::Log::Warn(ae::Str("DbQuest: achievement ", id, " has no level ", L, " to reach"));
        return;
    }
    // Spending can jump past a goal, so this is not a test for equality: 450 plus 100 meets a goal
    // of 500.
    if (counter >= a.goals[static_cast<std::size_t>(L)]) {
        achievementStatus[i] = true;
        PrefArrays::SetBoolArray("achievementStatus", achievementStatus);
    }
}

void DbQuest::AddVersusAchievement() { AddAchievement(0, nVersus, "nVersus", 1); }
void DbQuest::AddTournamentAchievement() { AddAchievement(1, nTournament, "nTournament", 1); }
void DbQuest::AddCompleteTournamentAchievement() { AddAchievement(2, nCompleteTournament, "nCompleteTournament", 1); }
void DbQuest::AddSpendCoinAchievement(int amount) { AddAchievement(3, nSpendCoin, "nSpendCoin", amount); }
void DbQuest::AddSpendGemAchievement(int amount) { AddAchievement(4, nSpendGem, "nSpendGem", amount); }
void DbQuest::AddSpinAchievement() { AddAchievement(5, nSpin, "nSpin", 1); }

// Does not check the claimable flag: the menu offers the claim only when it is due.
void DbQuest::ClaimAchievement(const EntityAchievement& a) {
    int id = a.archId;
    if (id < 0 || id >= kCount) {
        ae::Log::Error(ae::Str("DbQuest.ClaimAchievement: no achievement ", id));
        return;
    }
    auto i = static_cast<std::size_t>(id);
    int L = achievementState[i];
    if (!a.HasLevel(L)) {
        ae::Log::Error(ae::Str("DbQuest.ClaimAchievement: achievement ", id, " has no level ", L));
        return;
    }
    {
        ae::PrefStore::Batch batch(Store());
        auto l = static_cast<std::size_t>(L);
        Db* db = Db::Instance();
        // One claim pays one kind of reward: coins come before gems, and gems before the hero.
        if (a.rewardCoins[l] >= 1)
            db->AddCoins(a.rewardCoins[l]);
        else if (a.rewardGems[l] > 0)
            db->AddGems(a.rewardGems[l]);
        else if (a.rewardHero >= 0)
            db->UnlockHero(a.rewardHero);
        achievementState[i] = L + 1;
        // The flag belonged to the level just paid. Left set, it would offer the next level before
        // its goal is tested.
        achievementStatus[i] = false;
        PrefArrays::SetIntArray("achievementState", achievementState);
        PrefArrays::SetBoolArray("achievementStatus", achievementStatus);
        // With nGoal 3, claiming level 2 makes the state 3, and the achievement is finished.
        if (achievementState[i] == a.nGoal) {
            achievementClaimed[i] = true;
            PrefArrays::SetBoolArray("achievementClaimed", achievementClaimed);
        }
    }
    CheckAfterClaim(a);
}

// The next level may already be reached: it becomes claimable in memory only; the key takes the
// flag at the next adder or claim that stores it.
void DbQuest::CheckAfterClaim(const EntityAchievement& a) {
    int id = a.archId;
    if (id >= 0 && id < kCount) {
        auto i = static_cast<std::size_t>(id);
        int L = achievementState[i];
        // Counters run on across levels. With goals 10 and 20 and a count of 25, claiming the
        // first level makes the second claimable at once.
        if (L < a.nGoal && a.HasLevel(L) && GetAchievementProgress()[i] >= a.goals[static_cast<std::size_t>(L)])
            achievementStatus[i] = true;
    }
    // Runs after the flag is set, so the redrawn menu can show the next level as due.
    DbHooks::Call(DbHooks::Get().redrawAchievements);
}
