#pragma once
// The game state of the whole run: the saved player record and what passes between the menu
// and the battle. Every change of saved state is written to the preference store at once.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/daily_reward.h"
#include "data/entity_battle_boosts.h"
#include "data/entity_battle_info.h"
#include "data/entity_player.h"
#include "data/entity_reward.h"
#include "data/entity_tournament.h"
#include "data/game_enums.h"
#include "data/singleton_ultimate.h"
#include "engine/core/event.h"

class Db : public SingletonUltimate<Db> {
public:
    static constexpr const char* kDbVersion = "v0220";

    Db();
    // Loads the save (upgrading an older one), or writes the first run's values.
    void Start() override;

    // ---- state read and written across the game
    GMView gmView = GMView::MainView;  // menu view to open next; memory only
    EntityPlayer* player() const { return _player.get(); }  // nullptr until the save is loaded
    int rewardDay() const { return _rewardDay; }
    const std::string& rewardDateStr() const { return _rewardDateStr; }
    bool loadDbSuccess() const { return _loadDbSuccess; }
    int trainingHero = 0;
    std::vector<int> storyLevels;  // copy of player()->storyLevels, kept in step
    bool sound = true;
    bool music = true;
    LevelOfDifficult aiVersusLvl = LevelOfDifficult::Normal;
    LevelOfDifficult aiTournamentLvl = LevelOfDifficult::Normal;
    std::shared_ptr<EntityTournament> tournamentData;
    std::shared_ptr<EntityBattleInfo> battleInfo;  // the battle holds this very record
    EntityBattleBoosts battleBoosts;
    ae::Event<> completeLoadDb;  // never raised
    std::array<int, 4> tournamentCoinRewards{500, 1000, 1600, 2400};
    std::array<int, 4> tournamentGemRewards{4, 8, 14, 20};
    std::array<int, 4> versusCoinRewards{200, 400, 600, 800};
    std::string trialDateStr;
    bool trialStatus = false;  // the day's trial battle was played
    bool trialAds = false;     // the day's trial video was watched
    std::vector<int> trialHeroes{1, 3, 13, 34, 39, 45, 46, 48, 50};
    int showRated = 0;  // 0 none due, 1 due, 2 shown (this run)
    int showRateCount = 0;
    bool unlockedNewHero = false;

    // ---- save
    void SetExistedFlag();
    void InitDb();
    void LoadDb();

    // ---- settings, hand-over, hero ids
    void SetSound(bool on);
    void SetMusic(bool on);
    void SetAIVersusLvl(LevelOfDifficult level) { aiVersusLvl = level; }
    void SetAITournamentLvl(LevelOfDifficult level) { aiTournamentLvl = level; }
    void SetBattleInfo(GameMode mode, int playerHero, int enemyHero, LevelOfDifficult difficult);
    void SetStoryHero(int id);
    int GetStoryHero() const;
    void SetHeroId(int id);
    int GetHeroId() const;
    void SetEnemyId(int id);
    int GetEnemyId() const;

    // ---- rate prompt, trial flags, spins
    void UpdateShowRateCount();
    void UpdateTrialAdsSuccess();
    void UpdateTrialSuccess();
    // When the date has changed since the day's trial was drawn (a run left open past midnight):
    // the new day's trial, not opened and not used, with new heroes; true when that happened.
    bool RenewTrialDay();
    void UpdateNSpin();
    static std::string ArrayToString(const std::vector<int>& array);

    // ---- currency and unlocks
    void AddCoins(int amount);
    void AddGems(int amount);
    void WatchVideoCoinSuccess(int amount) { AddCoins(amount); }
    void WatchVideoGemSuccess(int amount) { AddGems(amount); }
    // The live unlock row of the hero; nullptr (logged) for an unknown id.
    std::shared_ptr<EntityUnlock> GetUnlockHeroStatus(int heroId) const;
    bool UnlockHeroByCoins(int heroId);
    bool UnlockHeroByGems(int heroId);
    void UnlockHero(int id);
    void UpdateProgressHeroUnlock(int id);

    // ---- hero lists and picks
    std::vector<std::shared_ptr<EntityUnlock>> GetUnlockHeroes() const;
    std::vector<std::shared_ptr<EntityUnlock>> GetLockHeroes() const;
    std::string GetUnlockHeroesProgress() const;
    int GetRandomOkHeroId() const;
    int GetRandomUnlockedHeroId() const;
    std::array<int, 2> GetRandomVersusHeroIds() const;
    int GetRandomHeroId() const;
    std::vector<int> RandomTrialHeroes() const;

    // ---- story and battle rewards
    int GetCurrentStoryState() const;
    int GetCurrentStoryLvl() const;
    std::vector<int> GetStoryLvlsState(int stateId) const;
    int GetUnlockLvlStars(int level) const;
    void SetStoryResult(int stateId, int level, int stars);
    void UnlockNextLevel(int state, int level);
    // battleInfo advanced to the next level, or nullptr after a chapter's last level.
    std::shared_ptr<EntityBattleInfo> GetNextStoryBattleInfo();
    EntityReward GetBattleReward(int stars) const;
    EntityReward GetVersusReward(LevelOfDifficult difficult) const;
    EntityReward GetCurrentVersusReward() const { return GetVersusReward(aiVersusLvl); }
    EntityReward GetTournamentReward(LevelOfDifficult difficult) const;

    // ---- tournament
    void SetTournamentHero(int id);
    void SaveTournamentHero(int heroId) { SetTournamentHero(heroId); }
    int GetTournamentHero() const;
    std::vector<int> RandomHeroesForTournament() const;
    void SaveTournamentHeroes(const std::vector<int>& heroIds);
    void SaveTournamentHeroResults(const std::vector<int>& heroResults);
    void SaveInTournament(bool inTournament);
    void SaveTournamentState(TournamentState currentState);
    void SaveTournamentDifficult(LevelOfDifficult difficult);
    std::vector<int> RandomResultRoundBattles(TournamentState state) const;
    std::vector<int> RandomResultRoundBattlesWithoutPlayer(TournamentState state, int playerRs) const;
    // The prize of a won final, owed until it is claimed and kept across restarts: its amount is
    // the table's for the final's difficulty, times 3 once a video tripled it. The caller saves
    // the bracket's end in the same commit (a Batch around both).
    void SaveTournamentPrize(LevelOfDifficult difficult, bool tripled);
    bool HasTournamentPrize() const;
    EntityReward TournamentPrize() const;  // 0 and 0 when none is owed
    // Pays the prize owed, coins and gems, and clears it, in one commit; what was paid (0 and 0
    // when nothing was owed).
    EntityReward ClaimTournamentPrize();

    // ---- login reward
    void SetDailyRewardDay();
    void ClaimDailyRewardDay(const DailyReward& reward);

private:
    bool ExistDb();
    // Before a first run over a store that already holds keys: a copy of the file, logged.
    void KeepUnversionedStore();
    // The player record, or nullptr with a log line naming the operation.
    EntityPlayer* Loaded(const char* op) const;
    EntityUnlock* Unlock(const char* op, int heroId) const;
    // A new trial day from trialDateStr on: stored, with the flags cleared and new heroes drawn.
    void StartTrialDay();

    bool _existedDb = false;
    std::string dbVersion = kDbVersion;
    std::string currentDbVersion = kDbVersion;
    std::shared_ptr<EntityPlayer> _player;
    int _rewardDay = -1;
    std::string _rewardDateStr;
    bool _loadDbSuccess = false;
};
