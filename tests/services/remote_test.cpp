/*
 * Checks how fetched settings reach the hub. At start the hub takes the values kept from an
 * earlier fetch, or else the scene's defaults, and a fetch begins; success overwrites the hub's
 * fields, and failure leaves them as they are. The fetch runs on another thread, so the tests step
 * frames in real time until it ends.
 */
#include "services_fixture.h"

#include "engine/device/app_identity.h"
#include "services/qb_remote.h"


class RemoteTest : public ServicesTest {
protected:
    QB_Interface* StartAndFetch() {
        auto s = CreateServicesObject();
        Step(1);
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(StepUntilReal([] { return !ae::RemoteSettings::Fetching(); }));
        Step(1);
        return s.hub;
    }
};

TEST_F(RemoteTest, SuccessfulFetchIsCopiedIntoTheHub) {
    WriteDataFile("remote-settings.json",
                  R"({"Version":"9.9","UpdateNote":"a;b","MaxRewardAds":3,"BackupAds":true})");
    auto s = CreateServicesObject();
    Step(1);
    // The first read, before the fetch: the scene defaults.
    EXPECT_EQ(s.hub->maxRewardPerDay, 20);
    EXPECT_FALSE(s.hub->backupAds);
    ASSERT_TRUE(StepUntilReal([] { return !ae::RemoteSettings::Fetching(); }));
    EXPECT_EQ(s.hub->Version, "9.9");
    EXPECT_EQ(s.hub->UpdateNote, "a;b");
    EXPECT_EQ(s.hub->maxRewardPerDay, 3);
    EXPECT_TRUE(s.hub->backupAds);

    // The next run reads the fetched values first.
    Restart();
    // With the file gone, the 3 below can come only from what the last run stored.
    std::filesystem::remove(dir_ / "remote-settings.json");
    auto* hub = CreateServicesObject().hub;
    Step(1);
    EXPECT_EQ(hub->maxRewardPerDay, 3);
}

TEST_F(RemoteTest, FailedFetchKeepsTheFirstRead) {
    // No file, broken JSON, and valid JSON whose top level is not an object.
    const char* files[] = {nullptr, "{oops", R"(["MaxRewardAds",3])"};
    for (const char* f : files) {
        Restart();
        std::filesystem::remove(dir_ / "remote-settings.json");
        if (f) WriteDataFile("remote-settings.json", f);
        auto* hub = StartAndFetch();
        EXPECT_EQ(hub->maxRewardPerDay, 20) << (f ? f : "no file");
        EXPECT_EQ(hub->Version, ae::AppIdentity::Version());
        EXPECT_FALSE(hub->backupAds);
    }
}

TEST_F(RemoteTest, MissingOrBadKeysKeepTheSceneDefaults) {
    // Each value has the wrong type for its field, and UpdateNote is absent.
    WriteDataFile("remote-settings.json", R"({"MaxRewardAds":"many","BackupAds":1,"Version":2})");
    auto* hub = StartAndFetch();
    EXPECT_EQ(hub->maxRewardPerDay, 20);
    EXPECT_FALSE(hub->backupAds);
    EXPECT_EQ(hub->Version, ae::AppIdentity::Version());
    EXPECT_EQ(hub->UpdateNote, "");

    Restart();
    WriteDataFile("remote-settings.json", R"({"MaxRewardAds":-7})");
    // A negative remote cap is turned down in favour of the default, although the hub itself takes
    // -1 as no limit; 0, tried next, is accepted and refuses every video.
    EXPECT_EQ(StartAndFetch()->maxRewardPerDay, 20);
    Restart();
    WriteDataFile("remote-settings.json", R"({"MaxRewardAds":0})");
    auto* off = StartAndFetch();
    EXPECT_EQ(off->maxRewardPerDay, 0);
    EXPECT_FALSE(off->canRewardView());
}
