/*
 * Holds the player's record, settings and progress in memory and writes saved changes through to
 * the key-value store. Start chooses between creating a first save (InitDb) and reading an
 * existing one (LoadDb); before that there is no player, and methods that go through Loaded or
 * Unlock log an error and return a neutral value. Methods that touch several keys hold a Batch so
 * the keys commit as one. Purchases, prizes and story results build on smaller methods such as
 * AddCoins and UnlockHero, whose own batches then nest in the caller's.
 */
#include "data/db.h"

#include <algorithm>
#include <climits>

#include "data/db_hooks.h"
#include "data/db_quest.h"
#include "data/daily_reward_data.h"
#include "data/db_update.h"
#include "data/event_collect_ctrl.h"
#include "data/heroes_data.h"
#include "data/heroes_unlock_data.h"
#include "data/pref_arrays.h"
#include "data/story_lvls_data.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/device/clock.h"
#include "engine/store/pref_store.h"

namespace {

// Looked up on each call and not cached, because KeepUnversionedStore can replace the current
// store during Start.
ae::PrefStore& Store() { return ae::Prefs::Get(); }

// Only a stored 1 reads as true; a missing key or another number is false.
bool GetBool(const std::string& key) { return Store().GetInt(key, 0) == 1; }
void SetBool(const std::string& key, bool v) { Store().SetInt(key, v ? 1 : 0); }

std::string Today() { return ae::Clock::ShortDateToday(); }

// Callers add in long long and narrow here, so a counter at INT_MAX stays there when 1 is added
// instead of overflowing.
int Saturate(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

bool ValidHeroId(int id) { return id >= 0 && id < HeroesData::kCount; }

// Saved values are outside input: out of range, they are brought into range and the key logged.
int ClampSaved(const char* key, int v, int lo, int hi) {
    if (v >= lo && v <= hi) return v;
    int c = std::clamp(v, lo, hi);
    ae::Log::Warn(ae::Str("Db: saved ", key, " = ", v, " is out of range, using ", c));
    return c;
}

// The same for every entry of a saved array, logged once for the key.
void ClampEntries(const char* key, std::vector<int>& v, int lo, int hi) {
    int bad = 0;
    for (int& e : v)
        if (e < lo || e > hi) {
            e = std::clamp(e, lo, hi);
            ++bad;
        }
    if (bad) ae::Log::Warn(ae::Str("Db: saved ", key, " has ", bad, " entries out of range ", lo, "-", hi, ", clamped"));
}

// Makes indexes up to n - 1 valid after loading a short array. Saved entries keep their places,
// longer arrays are left alone, and the store itself is not rewritten here.
template <class T>
void PadSaved(const char* key, std::vector<T>& v, std::size_t n, T fill) {
    if (v.size() >= n) return;
    ae::Log::Warn(ae::Str("Db: saved ", key, " holds ", v.size(), " entries, padded to ", n));
    v.resize(n, fill);
}

// The fixed list for the day of the first start; later days are drawn by RandomTrialHeroes. Its
// size, nine, is also the cap LoadDb puts on a saved list.
const std::vector<int> kFirstTrialHeroes{1, 3, 13, 34, 39, 45, 46, 48, 50};

// What the services hub writes at every start, before the save is loaded (its new-day test).
const char* const kServicesStartKeys[] = {"dayofyear", "numRewardToday"};

}  // namespace

// Gives battleInfo a value from construction on, so that it is not null before Start replaces it.
Db::Db() : battleInfo(std::make_shared<EntityBattleInfo>(GameMode::Versus, 8, 6, LevelOfDifficult::Easy)) {}

// ---------------------------------------------------------------- start and save

void Db::Start() {
    battleInfo = std::make_shared<EntityBattleInfo>(GameMode::Versus, 6, 0, 4, LevelOfDifficult::Easy);
    battleBoosts = EntityBattleBoosts();
    // The save is read once. When Start runs again after a load, it only resets the battle
    // hand-over and the training hero and calls the hooks, leaving the player's record as it is.
    if (!Db::Instance()->loadDbSuccess()) {
        _existedDb = ExistDb();
        // Has to come before the batch is opened: it may swap in another store, and the batch
        // belongs to the store it was given.
        if (!_existedDb) KeepUnversionedStore();
        // The whole start-up write set commits together.
        ae::PrefStore::Batch batch(Store());
        if (!_existedDb) {
            InitDb();
            // Written in the same batch as the values of InitDb, so a version found at the next
            // start means that those values were committed with it.
            Store().SetString("dbVersion", dbVersion);
        } else {
            // The update runs before LoadDb, so whatever it changes in the store is what gets
            // loaded. It is skipped when the saved version already equals dbVersion or the
            // component is absent.
            auto* update = GetComponent<DbUpdate>();
            if (update && currentDbVersion != dbVersion) update->UpdateDb(dbVersion);
            LoadDb();
        }
    }
    // RenewTrialDay and HasTournamentPrize test this flag. It is set before the hooks run, so code
    // they call already sees a loaded save.
    _loadDbSuccess = true;
    trainingHero = 0;
    auto& hooks = DbHooks::Get();
    DbHooks::Call(hooks.startMenu);
    DbHooks::Call(hooks.initBattleSound);
    DbHooks::Call(hooks.initMenuSound);
}

// The version string alone decides whether a save exists. A store with other keys but no version
// counts as a first start, which is the case KeepUnversionedStore handles.
bool Db::ExistDb() {
    currentDbVersion = Store().GetString("dbVersion", "");
    return !currentDbVersion.empty();
}

// Runs before InitDb overwrites a store that has keys but no version. It ends in one of three
// ways: nothing worth keeping is found, the store is copied aside, or the copy fails and the run
// moves to a store in memory.
void Db::KeepUnversionedStore() {
    // Keys written earlier in this run (the services start first) are no saved state.
    const std::size_t keys = Store().keysAtOpen();
    if (keys == 0) return;
    if (!Store().savesProgress()) return;  // a save read into memory only: nothing will be overwritten
    // Nor is the services' day record alone: a first start stopped before its save was written
    // leaves only that, which no player ever had.
    const std::vector<std::string> held = Store().Keys();
    // True only if every key is one of the two start keys: dayofyear with numRewardToday passes,
    // but one more key such as coins makes it false and the store is copied. An empty list also
    // passes.
    const bool servicesOnly = std::all_of(held.begin(), held.end(), [](const std::string& k) {
        return std::find(std::begin(kServicesStartKeys), std::end(kServicesStartKeys), k) != std::end(kServicesStartKeys);
    });
    if (servicesOnly) {
        ae::Log::Info(ae::Str("Db: ", Store().path(), " holds only the services' day record; starting the first save over it"));
        return;
    }
    const std::string path = Store().path();
    std::string copy = Store().CopyAside("before-first-run");
    if (copy.empty()) {
        // Nothing may overwrite what could not be kept: this run's save stays in memory.
        ae::Log::Error(ae::Str("Db: ", path, " holds ", keys,
                               " keys but no save version and could not be copied; keeping this run's save in memory"));
        // From here Store() returns the new store, so the InitDb that follows writes there and the
        // original is left untouched.
        ae::Prefs::Set(ae::PrefStore::OpenUnsaved(ae::PrefStore::Notice::Unavailable));
        return;
    }
    ae::Log::Warn(ae::Str("Db: ", path, " holds ", keys, " keys but no save version; copied it to ", copy,
                          " before the first run writes its values"));
}

// Marks the store as an existing save: the next start finds the version in ExistDb and loads
// instead of initialising.
void Db::SetExistedFlag() { Store().SetString("dbVersion", dbVersion); }

// Creates a player with the record's default values and writes them out key by key. A key added
// here needs its counterpart in LoadDb, or the value is lost at the next start. The version is
// left to the caller.
void Db::InitDb() {
    ae::PrefStore::Batch batch(Store());
    _player = std::make_shared<EntityPlayer>();
    EntityPlayer& p = *_player;
    auto& s = Store();
    s.SetString("name", p.name);
    s.SetInt("id", p.id);
    s.SetInt("coins", p.coins);
    s.SetInt("gems", p.gems);
    s.SetInt("storyHero", p.storyHero);
    PrefArrays::SetBoolArray("unlockState", p.GetStatus());
    PrefArrays::SetIntArray("unlockProgress", p.heroProgress);
    PrefArrays::SetIntArray("storyLevels", std::vector<int>(EntityPlayer::kStoryLevels, 0));
    storyLevels = p.storyLevels;

    s.SetInt("currentStoryLvl", p.currentStoryLvl);
    s.SetInt("currentStoryState", p.currentStoryState);
    s.SetInt("tournamentHero", 6);  // the record keeps 0 in memory
    SetBool("inTournament", false);
    PrefArrays::SetIntArray("tournamentHeroIds", p.tournamentHeroIds);
    PrefArrays::SetIntArray("tournamentHeroResults", p.tournamentHeroResults);
    s.SetInt("tournamentState", p.tournamentState);
    s.SetInt("tournamentDifficult", p.tournamentDifficult);

    s.SetInt("nLogin", p.nLogin);
    s.SetInt("nStory", p.nStory);
    s.SetInt("nVersus", p.nVersus);
    s.SetInt("nTournament", p.nTournament);
    s.SetInt("nWinTournament", p.nWinTournament);
    s.SetInt("nEasyVersus", p.nEasyVersus);
    s.SetInt("nNormalVersus", p.nNormalVersus);
    s.SetInt("nHardVersus", p.nHardVersus);
    s.SetInt("nExtremeVersus", p.nExtremeVersus);
    s.SetInt("nLogin", p.nLogin);

    s.SetInt("rewardDay", _rewardDay);
    s.SetString("rewardDateStr", _rewardDateStr);
    SetBool("sound", sound);
    SetBool("music", music);
    s.SetInt("nSpin", p.nSpin);
    PrefArrays::SetBoolArray("spinClaimProgress", p.spinClaimProgress);

    // Dating the fixed list today makes LoadDb keep it for the rest of the day and draw a new one
    // when the date differs.
    trialDateStr = Today();
    s.SetString("trialDateStr", trialDateStr);
    SetBool("trialStatus", trialStatus);
    SetBool("trialAds", trialAds);
    trialHeroes = kFirstTrialHeroes;
    PrefArrays::SetIntArray("trialHeroes", trialHeroes);

    DbQuest* quest = DbQuest::Instance();
    quest->InitDailyDb();
    quest->InitAchievementDb();
}

// Reads the save into a fresh player, bringing out-of-range values into range on the way. Most
// repairs stay in memory until the key is next written; the unlock arrays, the tournament hero and
// a new trial day are written back at once, which is why loading holds a batch.
void Db::LoadDb() {
    ae::PrefStore::Batch batch(Store());
    auto& s = Store();
    _player = std::make_shared<EntityPlayer>();
    EntityPlayer& p = *_player;
    p.name = s.GetString("name", "");
    p.id = s.GetInt("id", 0);
    // A saved -5 becomes 0 in memory while the store keeps -5 until AddCoins next writes the key.
    p.coins = ClampSaved("coins", s.GetInt("coins", 0), 0, INT_MAX);
    p.gems = ClampSaved("gems", s.GetInt("gems", 0), 0, INT_MAX);

    // Sends the loaded, already clamped balances to the collector, if there is one; loading works
    // without it.
    if (ae::FindObjectOfType<EventCollectCtrl>() && EventCollectCtrl::Instance) {
        EventCollectCtrl::Instance->CreateCoinChangeEvent(p.coins);
        EventCollectCtrl::Instance->CreateGemsChangeEvent(p.gems);
    }

    // Unlock arrays shorter than the table are completed from it and written back.
    const std::size_t heroes = HeroesUnlockData::defaultUnlock().size();
    // The saved entries are laid over the defaults, so heroes added to the table since the save
    // get their default state: with 78 saved entries and 80 in the table, entries 78 and 79 come
    // from the table. The copy fits because it runs only when the saved array is the shorter one.
    std::vector<bool> locks = PrefArrays::GetBoolArray("unlockState");
    if (locks.size() < heroes) {
        std::vector<bool> full = HeroesUnlockData::GetDefaultUnlockStatus();
        std::copy(locks.begin(), locks.end(), full.begin());
        locks = std::move(full);
        PrefArrays::SetBoolArray("unlockState", locks);
    }
    p.heroLocks = locks;
    std::vector<int> progress = PrefArrays::GetIntArray("unlockProgress");
    if (progress.size() < heroes) {
        // The player is still fresh here, so GetProgress supplies default progress for the heroes
        // the save does not cover. This has to happen before heroProgress is replaced.
        std::vector<int> full = p.GetProgress();
        std::copy(progress.begin(), progress.end(), full.begin());
        progress = std::move(full);
        PrefArrays::SetIntArray("unlockProgress", progress);
    }
    ClampEntries("unlockProgress", progress, 0, INT_MAX);
    p.heroProgress = progress;
    // Brings the loaded locks and progress into the unlock records. The tournament hero check and
    // the trial draw below read those records, so they must stay after this call.
    p.SetUnlockInfo(p.heroLocks, p.heroProgress);

    p.storyHero = s.GetInt("storyHero", 0);
    // With the range 0 to 0 the call acts as a logged reset. An invalid id cannot be 0, so it is
    // reported and becomes hero 0.
    if (!ValidHeroId(p.storyHero)) p.storyHero = ClampSaved("storyHero", p.storyHero, 0, 0);
    p.currentStoryLvl = ClampSaved("currentStoryLvl", s.GetInt("currentStoryLvl", 0), 0, 8);
    p.currentStoryState =
        ClampSaved("currentStoryState", s.GetInt("currentStoryState", 0), 0, StoryLvlsData::MAX_STORY_STATE - 1);
    p.storyLevels = PrefArrays::GetIntArray("storyLevels");
    PadSaved("storyLevels", p.storyLevels, EntityPlayer::kStoryLevels, 0);
    ClampEntries("storyLevels", p.storyLevels, 0, 3);
    // A second copy of the stars: GetStoryLvlsState reads this one, GetUnlockLvlStars and
    // GetBattleReward read the player's. SetStoryResult updates both.
    storyLevels = p.storyLevels;

    p.tournamentHero = s.GetInt("tournamentHero", 0);
    // The id is checked first because it is then used as an index. A valid but locked hero is also
    // replaced by 0, though only an invalid id is logged. The 6 that InitDb stores is therefore
    // kept only if hero 6 is unlocked.
    if (!ValidHeroId(p.tournamentHero) || !p.unlocks[static_cast<std::size_t>(p.tournamentHero)]->status) {
        if (!ValidHeroId(p.tournamentHero)) ClampSaved("tournamentHero", p.tournamentHero, 0, 0);
        p.tournamentHero = 0;
        s.SetInt("tournamentHero", 0);
    }

    p.inTournament = GetBool("inTournament");
    p.tournamentHeroIds = PrefArrays::GetIntArray("tournamentHeroIds");
    PadSaved("tournamentHeroIds", p.tournamentHeroIds, EntityPlayer::kTournamentSlots, 0);
    int unknown = 0;
    for (int& id : p.tournamentHeroIds)
        if (!ValidHeroId(id)) {
            id = 0;
            ++unknown;
        }
    if (unknown) ae::Log::Warn(ae::Str("Db: saved tournamentHeroIds has ", unknown, " unknown heroes, using hero 0"));
    p.tournamentHeroResults = PrefArrays::GetIntArray("tournamentHeroResults");
    PadSaved("tournamentHeroResults", p.tournamentHeroResults, EntityPlayer::kTournamentSlots, 0);
    p.tournamentState = ClampSaved("tournamentState", s.GetInt("tournamentState", 0), 0,
                                   static_cast<int>(TournamentState::End));
    p.tournamentDifficult = ClampSaved("tournamentDifficult", s.GetInt("tournamentDifficult", 0), 0,
                                       static_cast<int>(LevelOfDifficult::Extreme));
    // Cast only after the clamp, so the value lies between 0 and Extreme.
    aiTournamentLvl = static_cast<LevelOfDifficult>(p.tournamentDifficult);
    // Absent in saves from before prizes were kept; anything but -1 (none) or a difficulty is
    // logged and taken as the nearest of them.
    p.tournamentPrize = ClampSaved("tournamentPrize", s.GetInt("tournamentPrize", -1), -1,
                                   static_cast<int>(LevelOfDifficult::Extreme));
    // The tripling flag counts only together with a prize; without one it reads as false whatever
    // is stored.
    p.tournamentPrizeX3 = p.tournamentPrize >= 0 && GetBool("tournamentPrizeX3");

    p.nSpin = s.GetInt("nSpin", 0);
    p.spinClaimProgress = PrefArrays::GetBoolArray("spinClaimProgress");
    PadSaved("spinClaimProgress", p.spinClaimProgress, EntityPlayer::kSpinMilestones, false);

    sound = GetBool("sound");
    music = GetBool("music");
    // Allows -1 to 7, one past each end of the reward steps 0 to 6. A saved 12 is loaded as 7.
    _rewardDay = ClampSaved("rewardDay", s.GetInt("rewardDay", 0), -1, DailyRewardData::kLastDay + 1);
    _rewardDateStr = s.GetString("rewardDateStr", "");

    // Set before the comparison because StartTrialDay stores trialDateStr as it finds it.
    trialDateStr = Today();
    if (s.GetString("trialDateStr", "") == trialDateStr) {
        trialStatus = GetBool("trialStatus");
        trialAds = GetBool("trialAds");
        std::vector<int> stored = PrefArrays::GetIntArray("trialHeroes");
        trialHeroes.clear();
        std::size_t dropped = 0;
        int firstDropped = 0;
        for (int id : stored) {
            // Keeps the first nine valid ids in their saved order. With ten valid ids the tenth is
            // dropped and is also the one named in the log, since dropped is still 0 when it is
            // met.
            if (ValidHeroId(id) && trialHeroes.size() < kFirstTrialHeroes.size()) {
                trialHeroes.push_back(id);
            } else if (dropped++ == 0) {
                firstDropped = id;
            }
        }
        if (dropped)  // one line for the key, however long the array
            ae::Log::Warn(ae::Str("Db: saved trialHeroes holds ", stored.size(), " entries; dropped ", dropped,
                                  " (unknown heroes or past the day's ", kFirstTrialHeroes.size(), "), the first ",
                                  firstDropped));
    } else {
        // Draws from the locked heroes, so it relies on _player and its unlock records being
        // filled in above.
        StartTrialDay();
    }

    auto& hooks = DbHooks::Get();
    // The saved count is read only when the hook is set and reports that the hub is not rated;
    // otherwise showRated and showRateCount keep the values they have.
    if (hooks.hubNotRated && hooks.hubNotRated()) {
        showRated = 0;
        showRateCount = s.GetInt("showRateCount", 0);
    }

    DbQuest* quest = DbQuest::Instance();
    quest->LoadDailyDb();
    quest->LoadAchievementDb();
}

// The common gate for methods that need the player: null means the save is not loaded and the
// error has been logged under the caller's name, so callers just return their fallback. The player
// keeps ownership of the pointer.
EntityPlayer* Db::Loaded(const char* op) const {
    if (!_player) ae::Log::Error(ae::Str("Db.", op, ": the save is not loaded"));
    return _player.get();
}

// Adds the range check to Loaded. The hero id is used directly as the index into unlocks, so the
// records must stay in id order. The result is a borrowed pointer, or null after a logged error.
EntityUnlock* Db::Unlock(const char* op, int heroId) const {
    EntityPlayer* p = Loaded(op);
    if (!p) return nullptr;
    if (heroId < 0 || heroId >= static_cast<int>(p->unlocks.size())) {
        ae::Log::Error(ae::Str("Db.", op, ": no hero with id ", heroId));
        return nullptr;
    }
    return p->unlocks[static_cast<std::size_t>(heroId)].get();
}

// ---------------------------------------------------------------- settings and hand-over

void Db::SetSound(bool on) {
    sound = on;
    SetBool("sound", on);
}

void Db::SetMusic(bool on) {
    music = on;
    SetBool("music", on);
}

void Db::SetBattleInfo(GameMode mode, int playerHero, int enemyHero, LevelOfDifficult difficult) {
    battleInfo = std::make_shared<EntityBattleInfo>(mode, playerHero, enemyHero, difficult);
}

void Db::SetStoryHero(int id) {
    if (EntityPlayer* p = Loaded("SetStoryHero")) {
        p->storyHero = id;
        Store().SetInt("storyHero", id);
    }
}

int Db::GetStoryHero() const {
    EntityPlayer* p = Loaded("GetStoryHero");
    return p ? p->storyHero : 0;
}

// Kept in memory only, as is the enemy's id; unlike the story hero, neither is written to the
// store.
void Db::SetHeroId(int id) {
    if (EntityPlayer* p = Loaded("SetHeroId")) p->heroId = id;
}

int Db::GetHeroId() const {
    EntityPlayer* p = Loaded("GetHeroId");
    return p ? p->heroId : 0;
}

void Db::SetEnemyId(int id) {
    if (EntityPlayer* p = Loaded("SetEnemyId")) p->enemyId = id;
}

int Db::GetEnemyId() const {
    EntityPlayer* p = Loaded("GetEnemyId");
    // The fallback is -1 here, while the other hero getters fall back to 0, which is a valid hero
    // id.
    return p ? p->enemyId : -1;
}

// ---------------------------------------------------------------- rate prompt, trials, spins

void Db::UpdateShowRateCount() {
    ae::PrefStore::Batch batch(Store());
    showRated = 2;
    showRateCount = Saturate(static_cast<long long>(showRateCount) + 1);
    Store().SetInt("showRateCount", showRateCount);
    // Tests for exactly 3, so the hook is called on the step from 2 to 3 and not again when the
    // count goes on to 4.
    if (showRateCount == 3) {
        // The key is stored even without a hub; the hub reads it when it next loads.
        DbHooks::Call(DbHooks::Get().setHubRated);
        SetBool("isRated", true);
    }
}

// Stores the date, clears both flags and draws the day's heroes. The caller must already have set
// trialDateStr and holds the batch that commits these keys together.
void Db::StartTrialDay() {
    Store().SetString("trialDateStr", trialDateStr);
    trialStatus = false;
    SetBool("trialStatus", false);
    trialAds = false;
    SetBool("trialAds", false);
    trialHeroes = RandomTrialHeroes();
    PrefArrays::SetIntArray("trialHeroes", trialHeroes);
}

bool Db::RenewTrialDay() {
    // Does nothing before the save is loaded, as there would be no heroes to draw from, or while
    // the date is unchanged. True tells the caller that the trial list was replaced.
    if (!_loadDbSuccess || trialDateStr == Today()) return false;
    ae::Log::Info("Db: a new day since the trial of " + trialDateStr + "; the new day's trial heroes are drawn");
    trialDateStr = Today();
    ae::PrefStore::Batch batch(Store());
    StartTrialDay();
    // Yesterday's trial heroes are plain locked heroes until a grid marks the new day's.
    if (_player)
        for (auto& u : _player->unlocks)
            if (u) u->trial = false;
    return true;
}

void Db::UpdateTrialAdsSuccess() {
    trialAds = true;
    SetBool("trialAds", true);
}

void Db::UpdateTrialSuccess() {
    trialStatus = true;
    SetBool("trialStatus", true);
}

void Db::UpdateNSpin() {
    if (EntityPlayer* p = Loaded("UpdateNSpin")) {
        p->nSpin = Saturate(static_cast<long long>(p->nSpin) + 1);
        Store().SetInt("nSpin", p->nSpin);
    }
}

std::string Db::ArrayToString(const std::vector<int>& array) { return EntityTournament::ArrayToString(array); }

// ---------------------------------------------------------------- currency and unlocks

void Db::AddCoins(int amount) {
    // A negative amount takes coins away. The sum is limited to the int range and then to 0 or
    // more, so 300 coins with -500 become 0 and not -200. Callers that charge a price must check
    // the balance first, as UnlockHeroByCoins does.
    EntityPlayer* p = Loaded("AddCoins");
    if (!p) return;
    ae::PrefStore::Batch batch(Store());
    p->coins = Saturate(static_cast<long long>(p->coins) + amount);
    // Fed by gains only: a payment has a negative amount and adds nothing. Its writes share the
    // batch with the new balance.
    if (amount > 0) DbQuest::Instance()->AddSpendCoinAchievement(amount);
    if (p->coins < 0) p->coins = 0;
    Store().SetInt("coins", p->coins);
}

void Db::AddGems(int amount) {
    EntityPlayer* p = Loaded("AddGems");
    if (!p) return;
    ae::PrefStore::Batch batch(Store());
    p->gems = Saturate(static_cast<long long>(p->gems) + amount);
    // As with coins, only gems received count; the balance follows the same limits.
    if (amount > 0) DbQuest::Instance()->AddSpendGemAchievement(amount);
    if (p->gems < 0) p->gems = 0;
    Store().SetInt("gems", p->gems);
}

// Returns the live record, shared with the player and not a copy, so later changes to its status
// or progress show through the pointer.
std::shared_ptr<EntityUnlock> Db::GetUnlockHeroStatus(int heroId) const {
    if (!Unlock("GetUnlockHeroStatus", heroId)) return nullptr;
    return _player->unlocks[static_cast<std::size_t>(heroId)];
}

// The unlock type plays no part: any locked hero can be bought at its price.
bool Db::UnlockHeroByCoins(int heroId) {
    EntityUnlock* r = Unlock("UnlockHeroByCoins", heroId);
    // A hero that is already unlocked is refused before anything is charged, so a repeated
    // purchase costs nothing.
    if (!r || r->status) return false;
    if (r->price > static_cast<float>(_player->coins)) return false;
    // Payment and unlock commit together: a stop between them cannot take the coins alone.
    ae::PrefStore::Batch batch(Store());
    AddCoins(-static_cast<int>(r->price));
    // Sent after AddCoins so that the event carries the balance left after the payment.
    if (EventCollectCtrl::Instance) EventCollectCtrl::Instance->CreateCoinChangeEvent(_player->coins);
    UnlockHero(heroId);
    return true;
}

bool Db::UnlockHeroByGems(int heroId) {
    EntityUnlock* r = Unlock("UnlockHeroByGems", heroId);
    if (!r || r->status) return false;
    if (r->price > static_cast<float>(_player->gems)) return false;
    ae::PrefStore::Batch batch(Store());
    AddGems(-static_cast<int>(r->price));
    if (EventCollectCtrl::Instance) EventCollectCtrl::Instance->CreateGemsChangeEvent(_player->gems);
    UnlockHero(heroId);
    return true;
}

// The lock state lives in three places: the record's status, the heroLocks array and the stored
// unlockState. They are changed together here, so unlock through this method and do not set one of
// them alone. It also raises unlockedNewHero, even for a hero that was already unlocked.
void Db::UnlockHero(int id) {
    EntityUnlock* r = Unlock("UnlockHero", id);
    if (!r) return;
    r->status = true;
    auto& locks = _player->heroLocks;
    if (static_cast<std::size_t>(id) >= locks.size()) locks.resize(static_cast<std::size_t>(id) + 1, false);
    locks[static_cast<std::size_t>(id)] = true;
    unlockedNewHero = true;
    PrefArrays::SetBoolArray("unlockState", _player->GetStatus());
}

void Db::UpdateProgressHeroUnlock(int id) {
    EntityUnlock* r = Unlock("UpdateProgressHeroUnlock", id);
    if (!r || r->status) return;
    // Progress counts for Video heroes and for Spin heroes priced at 1 or more; for these, price
    // is the number of steps needed and not an amount of currency.
    if (!(r->type == UnlockType::Video || (r->type == UnlockType::Spin && r->price >= 1))) return;
    ae::PrefStore::Batch batch(Store());
    auto& progress = _player->heroProgress;
    if (static_cast<std::size_t>(id) >= progress.size()) progress.resize(static_cast<std::size_t>(id) + 1, 0);
    // The record and the saved array each hold the count, so both move by one and must agree for
    // the unlock to survive a reload at the same step.
    r->progress = Saturate(static_cast<long long>(r->progress) + 1);
    progress[static_cast<std::size_t>(id)] = Saturate(static_cast<long long>(progress[static_cast<std::size_t>(id)]) + 1);
    PrefArrays::SetIntArray("unlockProgress", progress);
    // Progress rises by one per call, so it meets a whole-number price exactly: at price 3 the
    // third call unlocks the hero, in the same batch as the count.
    if (r->price == static_cast<float>(r->progress)) UnlockHero(id);
}

// ---------------------------------------------------------------- hero lists and picks

namespace {

// Picks ready heroes with the given lock state and sorts them by their order field. The stable
// sort keeps table order for equal values, so the result is the same each time, which the
// index-based draws rely on.
std::vector<std::shared_ptr<EntityUnlock>> Select(const EntityPlayer& p, bool status) {
    std::vector<std::shared_ptr<EntityUnlock>> out;
    for (auto& u : p.unlocks)
        if (u->status == status && u->ready) out.push_back(u);
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
    return out;
}

template <class Pred>
std::vector<int> IdsWhere(const EntityPlayer& p, Pred pred) {
    std::vector<int> out;
    for (auto& u : p.unlocks)
        if (pred(*u)) out.push_back(u->id);
    return out;
}

// The upper bound of Range is exclusive, so passing the size lets each id be drawn. An empty list
// has no valid index; it is logged and hero 0 is returned.
int Draw(const std::vector<int>& ids, const char* op) {
    if (ids.empty()) {
        ae::Log::Error(ae::Str("Db.", op, ": no hero to draw from"));
        return 0;
    }
    return ids[static_cast<std::size_t>(ae::Random::Range(0, static_cast<int>(ids.size())))];
}

}  // namespace

std::vector<std::shared_ptr<EntityUnlock>> Db::GetUnlockHeroes() const {
    EntityPlayer* p = Loaded("GetUnlockHeroes");
    if (!p) return {};
    auto out = Select(*p, true);
    ae::Log::Info(ae::Str("number hero unlock: ", out.size()));
    return out;
}

std::vector<std::shared_ptr<EntityUnlock>> Db::GetLockHeroes() const {
    EntityPlayer* p = Loaded("GetLockHeroes");
    if (!p) return {};
    return Select(*p, false);
}

// The two counts are independent: an unlocked hero that is not ready adds to the left number only.
// Ten unlocked among 60 ready heroes read "10/60".
std::string Db::GetUnlockHeroesProgress() const {
    EntityPlayer* p = Loaded("GetUnlockHeroesProgress");
    if (!p) return "0/0";
    int unlocked = 0, ready = 0;
    for (auto& u : p->unlocks) {
        unlocked += u->status ? 1 : 0;
        ready += u->ready ? 1 : 0;
    }
    return std::to_string(unlocked) + "/" + std::to_string(ready);
}

int Db::GetRandomOkHeroId() const {
    EntityPlayer* p = Loaded("GetRandomOkHeroId");
    if (!p) return 0;
    return Draw(IdsWhere(*p, [](const EntityUnlock& u) { return u.ready; }), "GetRandomOkHeroId");
}

int Db::GetRandomUnlockedHeroId() const {
    EntityPlayer* p = Loaded("GetRandomUnlockedHeroId");
    if (!p) return 0;
    return Draw(IdsWhere(*p, [](const EntityUnlock& u) { return u.status; }), "GetRandomUnlockedHeroId");
}

std::array<int, 2> Db::GetRandomVersusHeroIds() const {
    EntityPlayer* p = Loaded("GetRandomVersusHeroIds");
    if (!p) return {0, 0};
    std::vector<int> pool = IdsWhere(*p, [](const EntityUnlock& u) { return u.status; });
    // Two different heroes need a pool of two. With one unlocked hero both places get that hero,
    // and with none both get 0.
    if (pool.size() < 2) {
        ae::Log::Error(ae::Str("Db.GetRandomVersusHeroIds: ", pool.size(), " unlocked heroes, two are needed"));
        int only = pool.empty() ? 0 : pool[0];
        return {only, only};
    }
    auto k1 = static_cast<std::size_t>(ae::Random::Range(0, static_cast<int>(pool.size())));
    int first = pool[k1];
    // Removing the first pick keeps the two heroes different: from {1, 5, 9}, drawing index 1
    // gives 5 and leaves {1, 9} for the second draw.
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k1));
    auto k2 = static_cast<std::size_t>(ae::Random::Range(0, static_cast<int>(pool.size())));
    return {first, pool[k2]};
}

// The bound count - 1 is part of the draw: the last hero of the list is never drawn.
int Db::GetRandomHeroId() const {
    auto list = GetUnlockHeroes();
    if (list.empty()) {
        ae::Log::Error("Db.GetRandomHeroId: no unlocked hero to draw from");
        return 0;
    }
    // The empty list has to be handled above, since the bound would otherwise be -1. With a single
    // hero both bounds are 0.
    auto k = static_cast<std::size_t>(ae::Random::Range(0, static_cast<int>(list.size()) - 1));
    return list[k]->id;
}

// Nine locked heroes, drawn with the bound count - 1, so the list's current last hero is never
// taken while two or more remain; eight or fewer are all taken, in list order.
std::vector<int> Db::RandomTrialHeroes() const {
    auto list = GetLockHeroes();
    std::vector<int> out;
    if (list.size() <= 8) {
        for (auto& u : list) out.push_back(u->id);
        return out;
    }
    // Each pick is erased from the list, so the nine ids are distinct. The branch above ensures at
    // least nine candidates, so the list cannot run out.
    while (out.size() < 9) {
        auto k = static_cast<std::size_t>(ae::Random::Range(0, static_cast<int>(list.size()) - 1));
        out.push_back(list[k]->id);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return out;
}

// ---------------------------------------------------------------- story and battle rewards

int Db::GetCurrentStoryState() const {
    EntityPlayer* p = Loaded("GetCurrentStoryState");
    return p ? p->currentStoryState : 0;
}

int Db::GetCurrentStoryLvl() const {
    EntityPlayer* p = Loaded("GetCurrentStoryLvl");
    return p ? p->currentStoryLvl : 0;
}

std::vector<int> Db::GetStoryLvlsState(int stateId) const {
    // Level 0 is passed just to test the chapter number, before it is used to compute an index.
    if (!StoryLvlsData::ValidLevel(stateId, 0)) {
        ae::Log::Error(ae::Str("Db.GetStoryLvlsState: no story chapter ", stateId));
        return {};
    }
    // The levels of all chapters lie in one flat array, chapter after chapter. With nine levels to
    // a chapter, chapter 2 covers indexes 18 to 26. Entries the array lacks are reported as 0
    // stars.
    auto from = static_cast<std::size_t>(stateId * StoryLvlsData::kLevelsPerState);
    std::vector<int> out;
    for (std::size_t i = from; i < from + StoryLvlsData::kLevelsPerState; ++i)
        out.push_back(i < storyLevels.size() ? storyLevels[i] : 0);
    return out;
}

int Db::GetUnlockLvlStars(int level) const {
    EntityPlayer* p = Loaded("GetUnlockLvlStars");
    if (!p) return 0;
    if (level < 0 || level >= static_cast<int>(p->storyLevels.size())) {
        ae::Log::Error(ae::Str("Db.GetUnlockLvlStars: no story level ", level));
        return 0;
    }
    return p->storyLevels[static_cast<std::size_t>(level)];
}

void Db::SetStoryResult(int stateId, int level, int stars) {
    EntityPlayer* p = Loaded("SetStoryResult");
    if (!p) return;
    if (!StoryLvlsData::ValidLevel(stateId, level)) {
        ae::Log::Error(ae::Str("Db.SetStoryResult: no story level ", stateId, "-", level));
        return;
    }
    if (stars < 0 || stars > 3) {
        ae::Log::Error(ae::Str("Db.SetStoryResult: ", stars, " stars, kept to 0-3"));
        stars = std::clamp(stars, 0, 3);
    }
    auto i = static_cast<std::size_t>(stateId * StoryLvlsData::kLevelsPerState + level);
    ae::PrefStore::Batch batch(Store());
    // Keeps the best result: 2 stars after 3 change nothing, while 3 after 2 replace the entry in
    // both copies and in the store.
    if (i < p->storyLevels.size() && p->storyLevels[i] < stars) {
        p->storyLevels[i] = stars;
        if (i < storyLevels.size()) storyLevels[i] = stars;
        PrefArrays::SetIntArray("storyLevels", p->storyLevels);
    }
    // Only a win on the furthest open level moves the story on; replaying an earlier level can
    // improve its stars but not the progress. The batch keeps stars and progress together.
    if (stateId == p->currentStoryState && level == p->currentStoryLvl && stars > 0) UnlockNextLevel(stateId, level);
}

void Db::UnlockNextLevel(int state, int level) {
    EntityPlayer* p = Loaded("UnlockNextLevel");
    if (!p) return;
    int next = level + 1;
    // Levels run from 0 to 8, so level 8 of chapter 0 leads to level 0 of chapter 1. After the
    // last level of the last chapter the method returns early and progress stays where it is.
    if (next > 8) {
        state += 1;
        if (state >= StoryLvlsData::MAX_STORY_STATE) return;
        next = 0;
    }
    ae::PrefStore::Batch batch(Store());
    p->currentStoryLvl = next;
    p->currentStoryState = state;
    Store().SetInt("currentStoryLvl", next);
    Store().SetInt("currentStoryState", state);
}

// Moves the current hand-over on in place and returns it, so callers share the object with
// battleInfo. Passing level 8 sets up level 0 of the next chapter but returns null, which tells
// the caller that the chapter has ended.
std::shared_ptr<EntityBattleInfo> Db::GetNextStoryBattleInfo() {
    if (!battleInfo) return nullptr;
    battleInfo->storyLevel += 1;
    if (battleInfo->storyLevel > 8) {
        battleInfo->storyLevel = 0;
        battleInfo->storyState += 1;
        return nullptr;
    }
    battleInfo->result = BattleResult::Launch;
    return battleInfo;
}

EntityReward Db::GetBattleReward(int stars) const {
    EntityReward reward;
    if (!battleInfo) return reward;
    // Versus pays by aiVersusLvl and ignores stars. A mode other than Versus and Story leaves the
    // reward at its default.
    if (battleInfo->mode == GameMode::Versus) {
        reward.coin = GetVersusReward(aiVersusLvl).coin;
    } else if (battleInfo->mode == GameMode::Story) {
        EntityPlayer* p = Loaded("GetBattleReward");
        int state = battleInfo->storyState, level = battleInfo->storyLevel;
        if (!p || !StoryLvlsData::ValidLevel(state, level)) {
            ae::Log::Error(ae::Str("Db.GetBattleReward: no story level ", state, "-", level));
            return reward;
        }
        int R = StoryLvlsData::GetLevelReward(state, level);
        // Integer thirds: for R = 100, t is 33. A first result of 3 stars pays the full 100, 2
        // stars pay 66 and fewer pay 33. With 1 star already held, 3 stars pay 66 and less pays
        // 33; from 2 stars held, each result pays 33.
        int t = R / 3;
        auto at = static_cast<std::size_t>(state * StoryLvlsData::kLevelsPerState + level);
        // Depends on the best result before this battle, so the reward must be asked for before
        // SetStoryResult stores the new stars. Asked afterwards, a first 3-star win would pay only
        // a third.
        int before = at < p->storyLevels.size() ? p->storyLevels[at] : 0;
        if (before <= 0)
            reward.coin = stars >= 3 ? R : stars == 2 ? 2 * t : t;
        else if (before == 1)
            reward.coin = stars >= 3 ? 2 * t : t;
        else
            reward.coin = t;
    }
    return reward;
}

namespace {
// Turns a difficulty into an index from 0 to 3 for the reward tables. Other values are logged and
// moved to the nearest end, so 5 is treated as 3.
std::size_t DifficultyIndex(LevelOfDifficult d, const char* op) {
    int i = static_cast<int>(d);
    if (i < 0 || i > 3) {
        ae::Log::Error(ae::Str("Db.", op, ": no difficulty ", i));
        i = std::clamp(i, 0, 3);
    }
    return static_cast<std::size_t>(i);
}
}  // namespace

EntityReward Db::GetVersusReward(LevelOfDifficult difficult) const {
    return EntityReward(versusCoinRewards[DifficultyIndex(difficult, "GetVersusReward")], 0);
}

EntityReward Db::GetTournamentReward(LevelOfDifficult difficult) const {
    std::size_t i = DifficultyIndex(difficult, "GetTournamentReward");
    return EntityReward(tournamentCoinRewards[i], tournamentGemRewards[i]);
}

// ---------------------------------------------------------------- tournament

void Db::SetTournamentHero(int id) {
    if (EntityPlayer* p = Loaded("SetTournamentHero")) {
        p->tournamentHero = id;
        Store().SetInt("tournamentHero", id);
    }
}

int Db::GetTournamentHero() const {
    EntityPlayer* p = Loaded("GetTournamentHero");
    return p ? p->tournamentHero : 0;
}

// Opponents are drawn with the bound count - 1: the pool's current last entry is never drawn
// while it holds two or more (with the shipped table, hero 80 is never an opponent).
std::vector<int> Db::RandomHeroesForTournament() const {
    EntityPlayer* p = Loaded("RandomHeroesForTournament");
    if (!p) return {};
    std::vector<int> pool = IdsWhere(*p, [](const EntityUnlock& u) { return u.ready; });
    // Enlarges a small pool before drawing: 15 ready heroes become 19 entries.
    if (pool.size() <= 15) pool.insert(pool.end(), {33, 34, 35, 36});
    std::vector<int> result{p->tournamentHero};
    // The player's hero takes the first slot and leaves the pool before any opponent is drawn.
    if (auto it = std::find(pool.begin(), pool.end(), p->tournamentHero); it != pool.end()) pool.erase(it);
    while (result.size() < static_cast<std::size_t>(EntityTournament::kSlots)) {
        // The pool shrinks with each draw. If it runs out, the list returned is shorter than
        // kSlots, so callers should not assume its length.
        if (pool.empty()) {
            ae::Log::Error(ae::Str("Db.RandomHeroesForTournament: only ", result.size(), " heroes to draw"));
            break;
        }
        auto k = static_cast<std::size_t>(ae::Random::Range(0, static_cast<int>(pool.size()) - 1));
        result.push_back(pool[k]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return result;
}

void Db::SaveTournamentHeroes(const std::vector<int>& heroIds) {
    if (EntityPlayer* p = Loaded("SaveTournamentHeroes")) {
        p->tournamentHeroIds = heroIds;
        PrefArrays::SetIntArray("tournamentHeroIds", heroIds);
    }
}

void Db::SaveTournamentHeroResults(const std::vector<int>& heroResults) {
    if (EntityPlayer* p = Loaded("SaveTournamentHeroResults")) {
        p->tournamentHeroResults = heroResults;
        PrefArrays::SetIntArray("tournamentHeroResults", heroResults);
    }
}

void Db::SaveInTournament(bool inTournament) {
    if (EntityPlayer* p = Loaded("SaveInTournament")) {
        p->inTournament = inTournament;
        SetBool("inTournament", inTournament);
    }
}

void Db::SaveTournamentState(TournamentState currentState) {
    if (EntityPlayer* p = Loaded("SaveTournamentState")) {
        p->tournamentState = static_cast<int>(currentState);
        Store().SetInt("tournamentState", p->tournamentState);
    }
}

void Db::SaveTournamentDifficult(LevelOfDifficult difficult) {
    // Set before the player check, so the level in memory changes even when no save is loaded;
    // only the saved value needs the player.
    aiTournamentLvl = difficult;
    if (EntityPlayer* p = Loaded("SaveTournamentDifficult")) {
        p->tournamentDifficult = static_cast<int>(difficult);
        Store().SetInt("tournamentDifficult", p->tournamentDifficult);
    }
}

void Db::SaveTournamentPrize(LevelOfDifficult difficult, bool tripled) {
    EntityPlayer* p = Loaded("SaveTournamentPrize");
    if (!p) return;
    ae::PrefStore::Batch batch(Store());
    // The difficulty is saved, not the amounts, so the prize is worked out from the reward tables
    // when it is read. A later prize replaces one not yet claimed.
    p->tournamentPrize = static_cast<int>(DifficultyIndex(difficult, "SaveTournamentPrize"));
    p->tournamentPrizeX3 = tripled;
    Store().SetInt("tournamentPrize", p->tournamentPrize);
    SetBool("tournamentPrizeX3", tripled);
}

// A prize of -1 means none; 0 is a real prize, for the lowest difficulty, so the test is >= 0.
bool Db::HasTournamentPrize() const { return _player && _loadDbSuccess && _player->tournamentPrize >= 0; }

// Only looks at the prize: it can be called repeatedly to show the amounts, while
// ClaimTournamentPrize pays them and clears the prize.
EntityReward Db::TournamentPrize() const {
    if (!HasTournamentPrize()) return EntityReward(0, 0);
    EntityReward r = GetTournamentReward(static_cast<LevelOfDifficult>(_player->tournamentPrize));
    if (_player->tournamentPrizeX3) {
        r.coin *= 3;
        r.gem *= 3;
    }
    return r;
}

EntityReward Db::ClaimTournamentPrize() {
    if (!HasTournamentPrize()) return EntityReward(0, 0);
    // Read before the fields are cleared below, because TournamentPrize would then return zero.
    const EntityReward r = TournamentPrize();
    ae::PrefStore::Batch batch(Store());
    AddCoins(r.coin);
    AddGems(r.gem);
    // Clearing the prize in the same batch as the payment means a stop in between cannot leave it
    // paid and still claimable. A second call finds -1 and returns zero.
    _player->tournamentPrize = -1;
    _player->tournamentPrizeX3 = false;
    Store().SetInt("tournamentPrize", -1);
    SetBool("tournamentPrizeX3", false);
    return r;
}

namespace {
// The number of battles in a round, halving from 8 to 1. Any state other than the three named here
// counts as the first round with 8.
int Battles(TournamentState state) {
    switch (state) {
        case TournamentState::QuarterFinal: return 4;
        case TournamentState::SemiFinal: return 2;
        case TournamentState::Final: return 1;
        default: return 8;
    }
}
}  // namespace

std::vector<int> Db::RandomResultRoundBattles(TournamentState state) const {
    std::vector<int> rs;
    // One result for each battle, 0 or 1, as the upper bound 2 is exclusive.
    for (int i = Battles(state); i > 0; --i) rs.push_back(ae::Random::Range(0, 2));
    return rs;
}

std::vector<int> Db::RandomResultRoundBattlesWithoutPlayer(TournamentState state, int playerRs) const {
    // The player's own battle comes first with its known result and the others are drawn: a
    // quarter-final gives playerRs and three random results, a final only playerRs.
    std::vector<int> rs{playerRs};
    for (int i = Battles(state) - 1; i > 0; --i) rs.push_back(ae::Random::Range(0, 2));
    return rs;
}

// ---------------------------------------------------------------- login reward

void Db::SetDailyRewardDay() {
    ae::PrefStore::Batch batch(Store());
    // Moves on by one without wrapping to 0; the date is stored along with it to record the day of
    // the claim.
    _rewardDay = Saturate(static_cast<long long>(_rewardDay) + 1);
    _rewardDateStr = Today();
    Store().SetInt("rewardDay", _rewardDay);
    Store().SetString("rewardDateStr", _rewardDateStr);
}

// The reward and the next day commit together, so a stop between them cannot pay twice.
void Db::ClaimDailyRewardDay(const DailyReward& reward) {
    ae::PrefStore::Batch batch(Store());
    // Each branch goes through the ordinary method, so coins and gems also count towards their
    // achievements and a hero raises unlockedNewHero. Their nested batches join the one opened
    // above.
    switch (reward.type) {
        case RewardType::Hero: UnlockHero(reward.rewards); break;
        case RewardType::Gem: AddGems(reward.rewards); break;
        case RewardType::Coin: AddCoins(reward.rewards); break;
    }
    SetDailyRewardDay();
}
