// A scripted run: from the boot scene, a trial video on the local network is watched to its
// reward in the video panel, and a second one closed early pays nothing.
#include "services_fixture.h"

#include "data/db.h"
#include "engine/device/video_panel.h"
#include "engine/ui/ui.h"
#include "services/boot_scene.h"
#include "services/g_boot.h"
#include "services/store_ctrl.h"

TEST_F(ServicesTest, VideoPanelWatchedToItsReward) {
    ae::AdNetworks::Reset();  // the local network with its defaults (no ads.json)
    world_->RegisterScene(0, "Boot", BuildBootScene);
    world_->RegisterScene(1, "Menu", [] {
        ae::GameObject::Create("MenuRoot");
        return true;
    });
    world_->LoadScene(0);
    ASSERT_TRUE(StepUntil([&] { return world_->activeScene().buildIndex == 1; }, 400));
    Seconds(0.5f);
    auto* db = Db::Instance();
    ASSERT_TRUE(db->loadDbSuccess());
    ASSERT_TRUE(QB_Interface::Current()->RewardLoaded);

    auto& ui = world_->Module<ae::UIModule>();
    auto* store = StoreCtrl::Instance();
    std::vector<bool> answers;
    ae::EventToken token = 0;
    auto listen = [&] {
        token = store->trialHeroes.Subscribe([&](bool v) {
            store->trialHeroes.Unsubscribe(token);
            answers.push_back(v);
        });
    };

    // Closed early: no reward.
    listen();
    store->WatchVideoToTrial();
    Step(2);
    auto* panel = ae::VideoPanel::Current();
    ASSERT_NE(panel, nullptr);
    Seconds(2);
    EXPECT_TRUE(ui.Tap(panel->closeButton()->GetComponent<ae::UIRect>()->ScreenCenter()));
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 1; }));
    EXPECT_FALSE(answers[0]);
    EXPECT_FALSE(db->trialAds);

    // Watched to the end: the trial is credited, then the listener is told.
    ASSERT_TRUE(StepUntil([&] { return QB_Interface::Current()->RewardLoaded; }));
    listen();
    store->WatchVideoToTrial();
    Step(2);
    panel = ae::VideoPanel::Current();
    ASSERT_NE(panel, nullptr);
    Seconds(5.1f);
    EXPECT_TRUE(panel->watched());
    EXPECT_TRUE(ui.Tap(panel->closeButton()->GetComponent<ae::UIRect>()->ScreenCenter()));
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 2; }));
    EXPECT_TRUE(answers[1]);
    EXPECT_TRUE(db->trialAds);
    EXPECT_EQ(ae::Prefs::Get().GetInt("numRewardToday", 0), 1);
}
