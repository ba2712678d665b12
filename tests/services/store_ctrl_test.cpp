/*
 * Runs the store's rewarded-video actions against a scripted ad source and checks what each one
 * answers and credits. A test subscribes a Listener to the delegate belonging to an action, makes
 * the request, then steps the world until the answer arrives. Answers come a few steps later when
 * a video is involved, but inside the call when the request is refused. Some delegates and the
 * menu hooks are shared beyond one test, so the fixture resets them during teardown.
 */
#include "services_fixture.h"

#include <functional>

#include "data/db.h"
#include "services/store_ctrl.h"
#include "services/store_menu_hooks.h"

using Play = ae::ScriptedVideoSource::PlayOutcome;
using Load = ae::ScriptedVideoSource::LoadOutcome;

namespace {
constexpr int kVideoHero = 2;  // a Video hero priced 10 videos

// Builds the world, the database and the services for each test. Db is created before
// StartServices, and the load is asserted last, so a test body can rely on loaded hero rows.
class StoreTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ae::GameObject::Create("Db")->AddComponent<Db>();
        hub = StartServices();
        store = StoreCtrl::Instance();
        db = Db::Instance();
        ASSERT_TRUE(db->loadDbSuccess());
    }
    // unlockResult is static and the hooks are reached through a global accessor, so both outlive
    // a test. The callbacks stored there capture test locals by reference and would dangle in the
    // next test if they were left in place.
    void TearDown() override {
        StoreCtrl::unlockResult.Clear();
        StoreMenuHooks::Get() = StoreMenuHooks{};
        ServicesTest::TearDown();
    }
    // Listens on a delegate as the menu does: added just before the request, removed when told.
    struct Listener {
        // The subscription captures this, so a Listener must stay at one address and live until it
        // has been told. It holds one delegate and one token, hence one pending request at a time.
        ResultDelegate* d = nullptr;
        ae::EventToken token = 0;
        std::vector<bool> got;
        std::function<void()> onAnswer;
        void Listen(ResultDelegate& del) {
            d = &del;
            token = del.Subscribe([this](bool v) {
                // Unsubscribing comes first, so the delegate has already dropped this listener
                // when onAnswer runs, and later requests on the same delegate do not reach it.
                d->Unsubscribe(token);
                got.push_back(v);
                if (onAnswer) onAnswer();
            });
        }
    };
    int Progress(int id) { return db->GetUnlockHeroStatus(id)->progress; }

    QB_Interface* hub = nullptr;
    StoreCtrl* store = nullptr;
    Db* db = nullptr;
};

// One row of the test table. The delegate is fetched through a function because unlockResult is a
// static member while the others belong to the store instance.
struct Action {
    const char* name;
    std::function<ResultDelegate&(StoreCtrl&)> delegate;
    std::function<void(StoreCtrl&)> call;
};
const Action kActions[] = {
    {"UnlockHeroBuyWatchVideo", [](StoreCtrl&) -> ResultDelegate& { return StoreCtrl::unlockResult; },
     [](StoreCtrl& s) { s.UnlockHeroBuyWatchVideo(kVideoHero); }},
    {"WatchVideoToTrial", [](StoreCtrl& s) -> ResultDelegate& { return s.trialHeroes; },
     [](StoreCtrl& s) { s.WatchVideoToTrial(); }},
    {"RewardDailyX3", [](StoreCtrl& s) -> ResultDelegate& { return s.claimX3; },
     [](StoreCtrl& s) { s.RewardDailyX3(); }},
    {"X3Reward", [](StoreCtrl& s) -> ResultDelegate& { return s.claimX3; }, [](StoreCtrl& s) { s.X3Reward(); }},
    {"ClaimBattleBoost", [](StoreCtrl& s) -> ResultDelegate& { return s.claimBoost; },
     [](StoreCtrl& s) { s.ClaimBattleBoost(); }},
};
}  // namespace

// Runs 5 actions against 4 outcomes, 20 requests on one world. State carries over between them, so
// the expectations are differences from values read just before each request.
TEST_F(StoreTest, EachActionAgainstEachOutcome) {
    struct Outcome {
        const char* name;
        Load load;
        Play play;
        bool want;
    } outcomes[] = {
        {"success", Load::Fill, Play::Watch, true},
        {"skipped", Load::Fill, Play::Skip, false},
        {"failed", Load::Fill, Play::Fail, false},
        {"no fill", Load::NoFill, Play::Watch, false},
    };
    for (auto& a : kActions) {
        for (auto& o : outcomes) {
            // A fresh video on the network, loaded with the outcome's fill.
            primary_->loads = {o.load};
            primary_->plays = {o.play};
            hub->Reward_Reload();
            Seconds(0.2f);
            int progress = Progress(kVideoHero);
            bool trial = db->trialAds;
            int count = hub->numRewardTodayForTests();
            Listener l;
            l.Listen(a.delegate(*store));
            a.call(*store);
            // Nothing may be heard before the world steps, otherwise a menu would be answered
            // while still inside its own click.
            EXPECT_TRUE(l.got.empty()) << a.name << " " << o.name;  // answered later
            ASSERT_TRUE(StepUntil([&] { return !l.got.empty(); })) << a.name << " " << o.name;
            Step(3);
            EXPECT_EQ(l.got, std::vector<bool>{o.want}) << a.name << " " << o.name;
            // Only a watched video uses up one of the daily rewards; skipped, failed and unfilled
            // ones leave the count alone.
            EXPECT_EQ(hub->numRewardTodayForTests(), count + (o.want ? 1 : 0)) << a.name << " " << o.name;
            bool credits = o.want && std::string(a.name) == "UnlockHeroBuyWatchVideo";
            EXPECT_EQ(Progress(kVideoHero), progress + (credits ? 1 : 0)) << a.name << " " << o.name;
            bool trialCredit = o.want && std::string(a.name) == "WatchVideoToTrial";
            // trialAds stays true once earned. After the trial action's success run, its skipped,
            // failed and no-fill runs still expect true, hence the or with the earlier value.
            EXPECT_EQ(db->trialAds, trial || trialCredit) << a.name << " " << o.name;
            EXPECT_TRUE(a.delegate(*store).Empty()) << a.name << " " << o.name;
            // Without this wait, a retry from a failed run could consume the loads and plays
            // scripted for the next one.
            Seconds(6);  // retries after failures settle
        }
    }
}

// With a cap of 0 the day's count has already reached it. The world is never stepped after a call,
// so the answer must have come from inside it, and playCount confirms that no video started.
TEST_F(StoreTest, OverTheCapEveryActionAnswersFalseBeforeReturning) {
    hub->maxRewardPerDay = 0;
    for (auto& a : kActions) {
        Listener l;
        l.Listen(a.delegate(*store));
        a.call(*store);
        EXPECT_EQ(l.got, std::vector<bool>{false}) << a.name;
        EXPECT_TRUE(a.delegate(*store).Empty()) << a.name;  // the listener removed itself inside the call
    }
    EXPECT_EQ(primary_->playCount, 0);
}

TEST_F(StoreTest, UnlockIsCreditedBeforeTheListenerIsTold) {
    auto row = db->GetUnlockHeroStatus(kVideoHero);
    ASSERT_FALSE(row->status);
    // The hero costs 10 videos, so nine direct steps leave it one short and the video below
    // supplies the tenth.
    for (int i = 0; i < 9; ++i) db->UpdateProgressHeroUnlock(kVideoHero);
    Listener l;
    bool unlockedWhenTold = false;
    // The status is sampled inside the callback. Reading it after StepUntil would pass even if the
    // credit came after the answer.
    l.onAnswer = [&] { unlockedWhenTold = db->GetUnlockHeroStatus(kVideoHero)->status; };
    l.Listen(StoreCtrl::unlockResult);
    store->UnlockHeroBuyWatchVideo(kVideoHero);
    ASSERT_TRUE(StepUntil([&] { return !l.got.empty(); }));
    EXPECT_TRUE(l.got[0]);
    EXPECT_TRUE(unlockedWhenTold);
}

TEST_F(StoreTest, TrialIsCreditedBeforeTheListenerIsTold) {
    Listener l;
    bool trialWhenTold = false;
    l.onAnswer = [&] { trialWhenTold = db->trialAds; };
    l.Listen(store->trialHeroes);
    store->WatchVideoToTrial();
    ASSERT_TRUE(StepUntil([&] { return !l.got.empty(); }));
    EXPECT_TRUE(trialWhenTold);
    EXPECT_EQ(ae::Prefs::Get().GetInt("trialAds", 0), 1);
}

TEST_F(StoreTest, TwoListenersBothGetOneAnswer) {
    Listener a, b;
    a.Listen(store->claimX3);
    b.Listen(store->claimX3);
    store->X3Reward();
    // Waits for a alone, then checks b without another step, so both must be told in the same
    // step.
    ASSERT_TRUE(StepUntil([&] { return !a.got.empty(); }));
    EXPECT_EQ(a.got, std::vector<bool>{true});
    EXPECT_EQ(b.got, std::vector<bool>{true});
}

TEST_F(StoreTest, ARequestWhileAVideoShowsAnswersOnlyItsOwnListener) {
    // Hold keeps the first video open until EndHeld, which leaves room for a second request in
    // between. Both listeners sit on the same static delegate, yet the refusal's false must reach
    // only the second.
    primary_->plays = {Play::Hold};
    Listener first, second;
    first.Listen(StoreCtrl::unlockResult);
    store->UnlockHeroBuyWatchVideo(kVideoHero);
    Step(3);
    second.Listen(StoreCtrl::unlockResult);
    store->UnlockHeroBuyWatchVideo(25);  // refused: told false at once
    EXPECT_EQ(second.got, std::vector<bool>{false});
    EXPECT_TRUE(first.got.empty());
    int progress2 = Progress(kVideoHero), progress25 = Progress(25);
    primary_->EndHeld(true);
    ASSERT_TRUE(StepUntil([&] { return !first.got.empty(); }));
    EXPECT_EQ(first.got, std::vector<bool>{true});
    // The step is credited to the hero that was asked for.
    EXPECT_EQ(Progress(kVideoHero), progress2 + 1);
    EXPECT_EQ(Progress(25), progress25);
}

// Each call should produce one message, in call order, so index 0 is the first coin reward and
// index 4 the notice. Coins grow by 100 + 50 and gems by 3 + 2.
TEST_F(StoreTest, ShopCreditingShowsThenCredits) {
    std::vector<std::string> seen;
    StoreMenuHooks::Get().showReceiveRewardCoin = [&](int n) {
        seen.push_back("coins " + std::to_string(n) + " balance " + std::to_string(db->player()->coins));
    };
    StoreMenuHooks::Get().showReceiveRewardGem = [&](int n) { seen.push_back("gems " + std::to_string(n)); };
    StoreMenuHooks::Get().showWatchVideoSuccess = [&](const std::string& t) { seen.push_back(t); };
    int coins = db->player()->coins, gems = db->player()->gems;
    store->WatchVideoCoinSuccess(100);
    store->ClaimFreeCoinSuccess(50);
    store->WatchVideoGemSuccess(3);
    store->ClaimFreeGemSuccess(2);
    store->ShowWatchVideoSuccessNotify("thanks");
    EXPECT_EQ(db->player()->coins, coins + 150);
    EXPECT_EQ(db->player()->gems, gems + 5);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], "coins 100 balance " + std::to_string(coins));  // shown before the credit
    EXPECT_EQ(seen[4], "thanks");
}
