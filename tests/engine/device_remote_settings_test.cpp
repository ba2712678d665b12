#include "device_fixture.h"

#include <vector>

using ae::FetchResponse;
using ae::FetchStatus;
using ae::RemoteSettings;

namespace {
class RemoteSettingsTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        RemoteSettings::fetchCompleted().Subscribe([this](const FetchResponse& r) { responses.push_back(r); });
    }
    // Fetches and waits for the answer; the answer never comes inside the call.
    FetchResponse Fetch() {
        std::size_t before = responses.size();
        RemoteSettings::FetchAsync();
        EXPECT_EQ(responses.size(), before);
        if (!StepUntilReal([&] { return responses.size() > before; })) {
            ADD_FAILURE() << "no answer to the fetch";
            return {};
        }
        return responses.back();
    }
    std::vector<FetchResponse> responses;
};
}  // namespace

TEST_F(RemoteSettingsTest, BeforeAnyFetchEveryReadIsItsDefault) {
    EXPECT_EQ(RemoteSettings::GetString("Version", "1.0"), "1.0");
    EXPECT_EQ(RemoteSettings::GetInt("MaxRewardAds", -1), -1);
    EXPECT_TRUE(RemoteSettings::GetBool("BackupAds", true));
    EXPECT_FALSE(RemoteSettings::HasKey("Version"));
}

TEST_F(RemoteSettingsTest, SuccessReplacesTheValuesAndTypesAreChecked) {
    WriteDataFile("remote-settings.json",
                  R"({"Version":"1.2","MaxRewardAds":3,"BackupAds":true,"Big":99999999999,"Text":5,"F":0.5})");
    auto r = Fetch();
    EXPECT_EQ(r.status, FetchStatus::Success);
    EXPECT_EQ(RemoteSettings::GetString("Version", "x"), "1.2");
    EXPECT_EQ(RemoteSettings::GetInt("MaxRewardAds", -1), 3);
    EXPECT_TRUE(RemoteSettings::GetBool("BackupAds", false));
    EXPECT_EQ(RemoteSettings::GetInt("Big", 7), 7);           // out of range
    EXPECT_EQ(RemoteSettings::GetString("Text", "d"), "d");  // wrong type
    EXPECT_EQ(RemoteSettings::GetInt("Version", 4), 4);
    EXPECT_FLOAT_EQ(RemoteSettings::GetFloat("F", 0), 0.5f);
    EXPECT_EQ(RemoteSettings::GetString("Missing", "def"), "def");

    // The values are kept: the next run reads them before its own fetch.
    RemoteSettings::ResetForTests();
    EXPECT_EQ(RemoteSettings::GetInt("MaxRewardAds", -1), 3);
}

TEST_F(RemoteSettingsTest, FailureKeepsTheLastValues) {
    WriteDataFile("remote-settings.json", R"({"MaxRewardAds":2})");
    ASSERT_EQ(Fetch().status, FetchStatus::Success);
    const char* broken[] = {"{not json", "[1,2]", "\"text\""};
    for (const char* text : broken) {
        WriteDataFile("remote-settings.json", text);
        auto r = Fetch();
        EXPECT_EQ(r.status, FetchStatus::Failure) << text;
        EXPECT_FALSE(r.message.empty());
        EXPECT_EQ(RemoteSettings::GetInt("MaxRewardAds", -1), 2) << text;
    }
    std::filesystem::remove(dir_ / "remote-settings.json");
    EXPECT_EQ(Fetch().status, FetchStatus::Failure);
    EXPECT_EQ(RemoteSettings::GetInt("MaxRewardAds", -1), 2);
}

// A file nested hundreds of thousands of levels deep, well under the size cap, is refused by
// its depth (no stack overflow), on the fetch and as the copy a later run reads back.
TEST_F(RemoteSettingsTest, DeeplyNestedFileIsRefusedAndTheLastValuesKept) {
    WriteDataFile("remote-settings.json", R"({"MaxRewardAds":2})");
    ASSERT_EQ(Fetch().status, FetchStatus::Success);
    std::string deep;
    for (std::size_t levels : {std::size_t{100000}, std::size_t{300000}}) {
        SCOPED_TRACE(levels);
        deep = "{\"MaxRewardAds\":" + std::string(levels, '[') + std::string(levels, ']') + "}";
        ASSERT_LT(deep.size(), std::size_t{1} << 20);
        WriteDataFile("remote-settings.json", deep);
        auto r = Fetch();
        EXPECT_EQ(r.status, FetchStatus::Failure);
        EXPECT_NE(r.message.find("nests deeper"), std::string::npos) << r.message;
        EXPECT_EQ(RemoteSettings::GetInt("MaxRewardAds", -1), 2);
    }
    // The same text as the kept copy of an earlier run: the defaults.
    ae::Prefs::Get().SetString("device.remoteSettings", deep);
    RemoteSettings::ResetForTests();
    EXPECT_EQ(RemoteSettings::GetInt("MaxRewardAds", -1), -1);
}

TEST_F(RemoteSettingsTest, ASecondFetchUnderWayIsJoined) {
    WriteDataFile("remote-settings.json", R"({"A":1})");
    RemoteSettings::FetchAsync();
    RemoteSettings::FetchAsync();
    EXPECT_TRUE(RemoteSettings::Fetching());
    ASSERT_TRUE(StepUntilReal([&] { return !RemoteSettings::Fetching(); }));
    Step(3);
    EXPECT_EQ(responses.size(), 1u);
}
