// Coins and gems, hero unlocks, hero lists and random picks.
#include <set>

#include "data/event_collect_ctrl.h"
#include "data/pref_arrays.h"
#include "db_fixture.h"
#include "log_capture.h"

namespace {

// Checks how balances, hero rows and stored values change together through Db, over an in-memory
// store. SetUp already runs a first start, so each test begins with a loaded player and the
// shipped hero rows. Tests put balances or rows into memory directly, call one Db method, then
// compare the player's fields with what the store holds. Draws use the seed fixed by the fixture,
// so the sets gathered over many rounds are the same on each run.
class CurrencyTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        Start();
    }
    // Writes the player's fields only, never the store. A balance later read back from the store
    // was therefore put there by the call under test, not by this set-up.
    void SetBalances(int coins, int gems) {
        P().coins = coins;
        P().gems = gems;
    }
    // Keeps the order of the list, so comparing its result checks sorting as well as membership.
    std::vector<int> Ids(const std::vector<std::shared_ptr<EntityUnlock>>& list) {
        std::vector<int> out;
        for (auto& u : list) out.push_back(u->id);
        return out;
    }
};

TEST_F(CurrencyTest, CoinPurchasePaysStoresRaisesThenUnlocks) {
    auto* hub = ae::GameObject::Create("GM")->AddComponent<EventCollectCtrl>();
    std::vector<int> raised;
    // The handler runs inside UnlockHeroByCoins, with no frame stepped in between, so its checks
    // see the state halfway through a purchase. The default of -1 tells a stored 0 from a key that
    // is absent.
    hub->OnChangeCoins.Subscribe([&](int coins) {
        raised.push_back(coins);
        EXPECT_EQ(Store().GetInt("coins", -1), 0);  // the debit is stored first
        EXPECT_FALSE(P().unlocks[32]->status);      // the unlock comes after
    });
    SetBalances(12000, 0);
    EXPECT_TRUE(db->UnlockHeroByCoins(32));  // Coin, 12000
    EXPECT_EQ(P().coins, 0);
    EXPECT_EQ(Store().GetInt("coins", -1), 0);
    EXPECT_EQ(raised, std::vector<int>{0});
    EXPECT_TRUE(P().unlocks[32]->status);
    // Despite its name, heroLocks holds true for a hero that is unlocked.
    EXPECT_TRUE(P().heroLocks[32]);
    EXPECT_TRUE(HeroesUnlockData::defaultUnlock()[32]->status);  // the same row
    EXPECT_TRUE(PrefArrays::GetBoolArray("unlockState")[32]);
    EXPECT_TRUE(db->unlockedNewHero);
    EXPECT_EQ(Q().nSpendCoin, 0);  // payments feed no achievement
}

TEST_F(CurrencyTest, GemPurchaseIgnoresTheUnlockType) {
    auto* hub = ae::GameObject::Create("GM")->AddComponent<EventCollectCtrl>();
    std::vector<int> gems;
    hub->OnChangeGems.Subscribe([&](int g) { gems.push_back(g); });
    SetBalances(0, 20000);
    // Only the currency of the call matters: 20000 gems less the price of 15000 leaves 5000, and
    // the event carries the new balance, not the amount paid.
    EXPECT_TRUE(db->UnlockHeroByGems(26));  // a Coin hero priced 15000
    EXPECT_EQ(P().gems, 5000);
    EXPECT_EQ(gems, std::vector<int>{5000});
    EXPECT_TRUE(P().unlocks[26]->status);
    EXPECT_EQ(Q().nSpendGem, 0);
}

TEST_F(CurrencyTest, RefusedPurchasesChangeNothing) {
    struct Case { const char* name; bool gems; int hero; int balance; };
    // 17999 is one short of hero 3's price of 18000, and 349 one short of hero 4's 350, so a slip
    // in the comparison at the boundary shows. The other two rows have ample money, which leaves
    // the hero's unlocked state as the sole reason to refuse.
    for (const Case& c : {Case{"too few coins", false, 3, 17999}, Case{"too few gems", true, 4, 349},
                          Case{"already unlocked (coins)", false, 21, 100000},
                          Case{"already unlocked (gems)", true, 9, 100000}}) {
        SCOPED_TRACE(c.name);
        // Both balances get the same amount, so a debit from the wrong currency would show too.
        SetBalances(c.balance, c.balance);
        auto before = Snapshot();
        bool ok = c.gems ? db->UnlockHeroByGems(c.hero) : db->UnlockHeroByCoins(c.hero);
        EXPECT_FALSE(ok);
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(P().coins, c.balance);
        EXPECT_EQ(P().gems, c.balance);
    }
}

TEST_F(CurrencyTest, PurchaseWithNoHubRaisesNothingAndSucceeds) {
    SetBalances(400, 0);
    EXPECT_TRUE(db->UnlockHeroByCoins(12));  // a Gem hero priced 350, paid in coins
    EXPECT_EQ(P().coins, 50);
    EXPECT_TRUE(P().unlocks[12]->status);
}

TEST_F(CurrencyTest, OnlyGainsFeedTheSpendAchievementsAndBalancesStayAtZeroOrMore) {
    struct Case { int balance; int amount; int after; int counted; };
    // The second row would end at -300 and stops at 0. The last has room for only 647 more before
    // the largest int, yet the full 5000 is counted: the achievement follows the amount asked for,
    // not the change in the balance.
    for (const Case& c : {Case{0, 500, 500, 500}, Case{200, -500, 0, 0}, Case{1000, -300, 700, 0},
                          Case{2147483000, 5000, 2147483647, 5000}}) {
        Q().nSpendCoin = 0;
        Q().nSpendGem = 0;
        SetBalances(c.balance, c.balance);
        db->AddCoins(c.amount);
        db->AddGems(c.amount);
        EXPECT_EQ(P().coins, c.after);
        EXPECT_EQ(P().gems, c.after);
        EXPECT_EQ(Store().GetInt("coins", -1), c.after);
        EXPECT_EQ(Store().GetInt("gems", -1), c.after);
        EXPECT_EQ(Q().nSpendCoin, c.counted);
        EXPECT_EQ(Q().nSpendGem, c.counted);
    }
    // The counters still hold 5000 from the last row, so 300 and 4 bring them to 5300 and 5004,
    // although both balances are already at their upper limit.
    db->WatchVideoCoinSuccess(300);
    db->WatchVideoGemSuccess(4);
    EXPECT_EQ(Q().nSpendCoin, 5300);
    EXPECT_EQ(Q().nSpendGem, 5004);
}

TEST_F(CurrencyTest, VideoStepsUnlockAtThePrice) {
    int hero = 25;  // Video, 5
    for (int step = 1; step <= 5; ++step) {
        // Checked before each step, so an unlock one step early fails here; the fifth step reaches
        // the price of 5 and unlocks.
        EXPECT_FALSE(P().unlocks[hero]->status);
        db->UpdateProgressHeroUnlock(hero);
        EXPECT_EQ(P().unlocks[hero]->progress, step);
        EXPECT_EQ(PrefArrays::GetIntArray("unlockProgress")[hero], step);
    }
    EXPECT_TRUE(P().unlocks[hero]->status);
    EXPECT_TRUE(PrefArrays::GetBoolArray("unlockState")[hero]);
    auto before = Snapshot();
    db->UpdateProgressHeroUnlock(hero);  // unlocked: nothing more
    EXPECT_EQ(P().unlocks[hero]->progress, 5);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(CurrencyTest, StepsCountOnlyForLockedVideoOrSpinHeroes) {
    struct Case { int hero; UnlockType type; float price; bool counts; };
    // Type and price are written over the shipped row, so each case tests the rule and not the
    // catalogue. Hero 9 has a type that counts but is already unlocked. A Spin price of 0.5 takes
    // no step, while a price of 3 does.
    for (const Case& c : {Case{4, UnlockType::Gem, 350, false}, Case{3, UnlockType::Coin, 18000, false},
                          Case{62, UnlockType::LoginGift, 7, false}, Case{9, UnlockType::Video, 5, false},  // unlocked
                          Case{44, UnlockType::Spin, 3, true}, Case{45, UnlockType::Spin, 0.5f, false}}) {
        auto& r = *P().unlocks[c.hero];
        r.type = c.type;
        r.price = c.price;
        db->UpdateProgressHeroUnlock(c.hero);
        EXPECT_EQ(r.progress, c.counts ? 1 : 0) << c.hero;
    }
}

TEST_F(CurrencyTest, ListsAreStableByOrderAndCountReadyHeroes) {
    // Nine unlocked heroes out of 46 on offer, which leaves the 37 locked ones counted below.
    EXPECT_EQ(db->GetUnlockHeroesProgress(), "9/46");
    LogCapture log;
    EXPECT_EQ(Ids(db->GetUnlockHeroes()), (std::vector<int>{0, 1, 8, 9, 16, 20, 21, 31, 35}));
    EXPECT_TRUE(log.Has("number hero unlock: 9"));
    auto locked = Ids(db->GetLockHeroes());
    EXPECT_EQ(locked.size(), 37u);
    EXPECT_EQ(locked.front(), 2);
    EXPECT_EQ(locked.back(), 80);
    // A hero unlocked but not offered counts in the progress text only.
    db->UnlockHero(50);
    EXPECT_EQ(db->GetUnlockHeroesProgress(), "10/46");
    EXPECT_EQ(db->GetUnlockHeroes().size(), 9u);
    // Before the first load every row's order is 0: id order.
    P().unlocks[35]->order = 1;
    EXPECT_EQ(Ids(db->GetUnlockHeroes()).back(), 35);
    // From the load on the order is the catalogue's; equal orders keep id order.
    Restart();
    db->UnlockHero(50);
    // The load replaced the order set before the restart, so it is set again; 35 now moves up from
    // the end to just before 8.
    P().unlocks[35]->order = 1;
    EXPECT_EQ(Ids(db->GetUnlockHeroes()), (std::vector<int>{0, 1, 35, 8, 9, 16, 20, 21, 31}));
    EXPECT_EQ(db->GetUnlockHeroes()[0].get(), P().unlocks[0].get());  // the shared rows
}

TEST_F(CurrencyTest, RandomPicks) {
    std::set<int> ok, unlocked;
    // 2000 draws over 46 heroes average about 43 each, enough for the size check below to expect
    // each of them to turn up.
    for (int i = 0; i < 2000; ++i) {
        ok.insert(db->GetRandomOkHeroId());
        unlocked.insert(db->GetRandomUnlockedHeroId());
        auto pair = db->GetRandomVersusHeroIds();
        ASSERT_NE(pair[0], pair[1]);
        EXPECT_TRUE(P().unlocks[pair[0]]->status && P().unlocks[pair[1]]->status);
    }
    EXPECT_EQ(ok.size(), 46u);
    EXPECT_EQ(unlocked, (std::set<int>{0, 1, 8, 9, 16, 20, 21, 31, 35}));
    // With just two heroes unlocked the pair is forced, so only its order is left to chance, and
    // both orders must appear.
    for (auto& u : P().unlocks) u->status = u->id == 4 || u->id == 70;
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 200; ++i) {
        auto pair = db->GetRandomVersusHeroIds();
        seen.insert({pair[0], pair[1]});
    }
    EXPECT_EQ(seen, (std::set<std::vector<int>>{{4, 70}, {70, 4}}));
}

TEST_F(CurrencyTest, RandomHeroNeverDrawsTheListsLast) {
    std::set<int> drawn;
    for (int i = 0; i < 2000; ++i) drawn.insert(db->GetRandomHeroId());
    // The range of the draw stops one short of the list's end: eight of the nine unlocked heroes
    // can come up.
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 8, 9, 16, 20, 21, 31}));  // never 35
}

TEST_F(CurrencyTest, TrialDrawTakesNineButNeverTheLastLockedHero) {
    std::set<int> everDrawn;
    for (int round = 0; round < 300; ++round) {
        // Drawing changes no hero's status, so the rounds all work on the same 37 locked heroes.
        // Leaving out the last, 80, gives the 36 expected in the end.
        auto trial = db->RandomTrialHeroes();
        ASSERT_EQ(trial.size(), 9u);
        EXPECT_EQ(std::set<int>(trial.begin(), trial.end()).size(), 9u);
        for (int id : trial) {
            EXPECT_FALSE(P().unlocks[id]->status);
            EXPECT_TRUE(P().unlocks[id]->ready);
            everDrawn.insert(id);
        }
    }
    EXPECT_EQ(everDrawn.count(80), 0u);
    EXPECT_EQ(everDrawn.size(), 36u);
    // Eight or fewer locked: all of them, in list order.
    for (auto& u : P().unlocks) u->status = true;
    // The ids are given out of order to show that the result follows the list. 80 is included this
    // time: with eight locked heroes nothing is drawn, so the last one is not left out.
    for (int id : {40, 5, 62, 17, 80, 2, 33, 11}) P().unlocks[id]->status = false;
    EXPECT_EQ(db->RandomTrialHeroes(), (std::vector<int>{2, 5, 11, 17, 33, 40, 62, 80}));
}

TEST_F(CurrencyTest, UnknownIdsAndEmptyPoolsAreRefused) {
    LogCapture log;
    // 81 is the first id past the highest hero, 80. The two calls that return nothing must simply
    // come back without harm.
    for (int id : {-1, 81, 100000}) {
        EXPECT_EQ(db->GetUnlockHeroStatus(id), nullptr);
        EXPECT_FALSE(db->UnlockHeroByCoins(id));
        EXPECT_FALSE(db->UnlockHeroByGems(id));
        db->UnlockHero(id);
        db->UpdateProgressHeroUnlock(id);
    }
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_EQ(db->GetUnlockHeroStatus(7).get(), HeroesUnlockData::defaultUnlock()[7].get());
    // With nobody unlocked the picks fall back to 0, which is also a real hero's id, so a caller
    // can't tell an empty pool from a pick of hero 0.
    for (auto& u : P().unlocks) u->status = false;
    EXPECT_EQ(db->GetRandomUnlockedHeroId(), 0);
    EXPECT_EQ(db->GetRandomVersusHeroIds(), (std::array<int, 2>{0, 0}));
    EXPECT_EQ(db->GetRandomHeroId(), 0);
    P().unlocks[8]->status = true;
    // A single unlocked hero fills both places, so the two ids differ only when at least two
    // heroes are unlocked.
    EXPECT_EQ(db->GetRandomVersusHeroIds(), (std::array<int, 2>{8, 8}));
}

}  // namespace
