#pragma once
// Daily quests and achievements: counters, done / claimable / claimed flags, and the claims that
// pay them. Every change is written to the preference store at once.
#include <string>
#include <vector>

#include "data/entity_achievement.h"
#include "data/entity_daily_quest.h"
#include "data/singleton_ultimate.h"

class DbQuest : public SingletonUltimate<DbQuest> {
public:
    static constexpr int kCount = 6;  // quests, and achievements

    bool loadDbSuccess = true;
    std::string dailyToday;  // the day the daily state belongs to
    int nDailyCompleteQuest = 0;  // quests 1 to 5 claimed today
    int nDailyVersus = 0;
    int nDailyWinVersus = 0;
    int nDailyTournament = 0;
    int nDailyWinTournament = 0;
    int nDailyCompleteTournament = 0;
    std::vector<bool> dailyQuestDone = std::vector<bool>(kCount, false);
    std::vector<bool> dailyQuestClaimed = std::vector<bool>(kCount, false);
    int nVersus = 0;
    int nWinVersus = 0;
    int nTournament = 0;
    int nWinTournament = 0;
    int nCompleteTournament = 0;
    int nSpin = 0;  // the key "nSpin" is the player's spin count too
    int nSpendCoin = 0;
    int nSpendGem = 0;
    std::vector<int> achievementState = std::vector<int>(kCount, 0);  // levels claimed
    std::vector<bool> achievementStatus = std::vector<bool>(kCount, false);  // current level claimable
    std::vector<bool> achievementClaimed = std::vector<bool>(kCount, false);  // every level claimed

    // ---- set-up, called by Db
    void InitDailyDb();
    void InitAchievementDb();
    void LoadDailyDb();
    void LoadAchievementDb();

    // ---- daily quests
    std::vector<int> GetDailyProgressQuest() const;
    void AddDailyVersus();
    void AddDailyTournament();
    void AddDailyCompleteTournament();
    void DoneDailyQuest(int questId);
    void ClaimDoneDailyQuest(const EntityDailyQuest& questDone);

    // ---- achievements
    std::vector<int> GetAchievementProgress() const;
    void AddVersusAchievement();
    void AddTournamentAchievement();
    void AddCompleteTournamentAchievement();
    void AddSpendCoinAchievement(int amount);
    void AddSpendGemAchievement(int amount);
    void AddSpinAchievement();
    void AddWinVersusAchievement() {}
    void ClaimAchievement(const EntityAchievement& achievementData);
    void CheckAfterClaim(const EntityAchievement& achievementData);

private:
    void AddAchievement(int id, int& counter, const char* key, int amount);
    void MarkDone(int questId);
};
