// What the player waits for in the game state: the first run, the load at start-up, and the
// writes of a purchase and a reward claim, all on a file store.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/daily_reward_data.h"
#include "data/db.h"
#include "data/heroes_unlock_data.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/pref_store.h"

namespace {

struct TempSave {
    TempSave() {
        char tmpl[] = "/tmp/data_bench_XXXXXX";
        if (mkdtemp(tmpl)) dir = tmpl;
        Open();
    }
    ~TempSave() {
        world.reset();
        ae::Prefs::Set(nullptr);
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    void Open() {
        ae::Prefs::Set(nullptr);
        ae::Prefs::Set(ae::PrefStore::OpenFile(dir + "/prefs.db"));
    }
    Db* StartRun() {
        world.reset();
        HeroesUnlockData::RestoreShippedRows();
        world = std::make_unique<ae::World>();
        Db* db = ae::GameObject::Create("Db")->AddComponent<Db>();
        world->Step(1.f / 60);
        return db;
    }
    std::string dir;
    std::unique_ptr<ae::World> world;
};

void BM_FirstRun(benchmark::State& state) {
    TempSave t;
    for (auto _ : state) {
        ae::Prefs::Get().DeleteAll();
        t.StartRun();
    }
}
BENCHMARK(BM_FirstRun)->Unit(benchmark::kMillisecond);

void BM_LoadAtStart(benchmark::State& state) {
    TempSave t;
    t.StartRun();
    for (auto _ : state) t.StartRun();
}
BENCHMARK(BM_LoadAtStart)->Unit(benchmark::kMillisecond);

// A coin purchase: the debit and the unlock array in one commit.
void BM_CoinPurchase(benchmark::State& state) {
    TempSave t;
    Db* db = t.StartRun();
    for (auto _ : state) {
        db->player()->unlocks[3]->status = false;
        db->player()->coins = 18000;
        benchmark::DoNotOptimize(db->UnlockHeroByCoins(3));
    }
}
BENCHMARK(BM_CoinPurchase)->Unit(benchmark::kMicrosecond);

void BM_LoginRewardClaim(benchmark::State& state) {
    TempSave t;
    Db* db = t.StartRun();
    for (auto _ : state) db->ClaimDailyRewardDay(DailyRewardData::GetDailyReward(0));
}
BENCHMARK(BM_LoginRewardClaim)->Unit(benchmark::kMicrosecond);

}  // namespace
