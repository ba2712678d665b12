// JSON assets by path: good, missing and broken files.
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "core_support.h"
#include "engine/core/assets.h"

namespace fs = std::filesystem;
using ae::Assets;
using coretest::LogCapture;

namespace {

// Runs the asset loader against real files in a temporary folder that each test gets for itself.
// SetUp remembers the global asset root and points it at the new folder, Write fills that folder,
// and TearDown puts the old root back before deleting everything. The root is shared by the whole
// process, so a test that left it changed would affect the ones after it. Failed loads are judged
// by a null result together with a log line holding the full path.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot_ = Assets::Root();
        std::string tmpl = (fs::path(::testing::TempDir()) / "assets_test_XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer,
        // and tmpl holds the real folder name only after this call.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        Assets::SetRoot(dir_.string());
    }
    void TearDown() override {
        Assets::SetRoot(oldRoot_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir_ / rel).parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before a test loads it.
        std::ofstream(dir_ / rel, std::ios::binary) << text;
    }
    std::string oldRoot_;
    fs::path dir_;
};

TEST_F(AssetsTest, LoadsByPathWithOrWithoutTheExtension) {
    Write("Heroes/Hero_3.json", R"({"id": 3, "name": "x"})");
    auto a = Assets::LoadJson("Heroes/Hero_3");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ((*a)["id"], 3);
    auto b = Assets::LoadJson("Heroes/Hero_3.json");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ((*b)["name"], "x");
    EXPECT_TRUE(Assets::Exists("Heroes/Hero_3.json"));
    EXPECT_EQ(Assets::FullPath("Heroes/Hero_3.json"), (dir_ / "Heroes/Hero_3.json").string());
}

struct BadCase {
    const char* name;
    const char* file;     // nullptr: the file does not exist
    const char* content;
    bool folder = false;  // the path is a folder
};

class BadAsset : public AssetsTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadAsset, GivesNothingAndALogLineNamingThePath) {
    const auto& c = GetParam();
    // The pointer is tested, not the text: "" still creates a file of zero bytes, while nullptr
    // leaves the path absent unless the case asks for a folder.
    if (c.content) Write(c.file, c.content);
    if (c.folder) fs::create_directories(dir_ / c.file);
    LogCapture log;
    EXPECT_EQ(Assets::LoadJson(c.file), nullptr);
    EXPECT_TRUE(log.Contains((dir_ / c.file).string())) << (log.lines.empty() ? "" : log.lines.back());
    // Still nothing the second time (a failure is not remembered as a value).
    EXPECT_EQ(Assets::LoadJson(c.file), nullptr);
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, BadAsset,
                         ::testing::Values(BadCase{"Missing", "none/here.json", nullptr},
                                           BadCase{"Malformed", "broken.json", "{\"id\": 3,"},
                                           BadCase{"Empty", "empty.json", ""},
                                           BadCase{"NotJsonAtAll", "text.json", "hello"},
                                           BadCase{"Folder", "folder.json", nullptr, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetsTest, AFileFixedAfterAFailureLoads) {
    Write("late.json", "{");
    EXPECT_EQ(Assets::LoadJson("late"), nullptr);
    // Same path, new content, and no call in between to reset the loader: the earlier failure must
    // not stick.
    Write("late.json", "[1, 2]");
    auto j = Assets::LoadJson("late");
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->size(), 2u);
}

// What is not a regular file of an asset's size is never read: the load returns at once, with a
// line naming the path and why.
TEST_F(AssetsTest, AFifoADeviceOrAHugeFileIsRefusedUnread) {
    // Opening a FIFO with no writer would normally block, and /dev/zero never reaches an end, so a
    // loader that simply opened and read would hang here instead of failing. The lambdas capture
    // nothing, which lets them convert to the plain function pointer in make.
    struct Case {
        const char* file;
        const char* why;
        void (*make)(const fs::path&);
    } cases[] = {
        {"pipe.json", "a FIFO, not a regular file", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
        {"endless.json", "a character device, not a regular file",
         [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"nowhere.json", "a broken link", [](const fs::path& p) { fs::create_symlink("gone.json", p); }},
        {"huge.json", "bytes, above the limit of",
         [](const fs::path& p) {
             std::ofstream(p) << "[";
             // One byte past the limit is the smallest size that must be refused. resize_file
             // needs an existing file, which the line before creates and closes.
             fs::resize_file(p, Assets::kMaxTextBytes + 1);  // sparse: nothing is written
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        c.make(dir_ / c.file);
        LogCapture log;
        EXPECT_EQ(Assets::LoadJson(c.file), nullptr);
        EXPECT_EQ(Assets::ReadText(c.file), std::nullopt);
        EXPECT_TRUE(log.Contains((dir_ / c.file).string()));
        EXPECT_TRUE(log.Contains(c.why)) << (log.lines.empty() ? "" : log.lines.back());
    }
    // A link to a regular file is read as the file.
    Write("real.json", "[1]");
    // Links as such are accepted: the device link above is refused for what it points to, and this
    // one loads because its target is a regular file.
    fs::create_symlink(dir_ / "real.json", dir_ / "linked.json");
    ASSERT_NE(Assets::LoadJson("linked"), nullptr);
    EXPECT_EQ(Assets::LoadJson("linked")->size(), 1u);
}

}  // namespace
