// Views shown one at a time by node name.
#include "tests/engine/ui_test_util.h"

using namespace ae;
using uitest::UITest;

namespace {

struct Journal : public Behaviour {
    // Must be set before the component is enabled, since both callbacks write through it without a
    // null check.
    std::vector<std::string>* log = nullptr;
    void OnEnable() override { log->push_back("+" + gameObject()->name); }
    void OnDisable() override { log->push_back("-" + gameObject()->name); }
};

// The journal's lines, in a base of their own so that they outlive the world, whose teardown still
// disables the views and writes to them.
struct JournalLines {
    std::vector<std::string> log;
};

// The order of the bases matters: C++ destroys them in reverse, so the world in UITest goes first,
// while the log still exists.
class ViewsTest : public JournalLines, public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        UICanvas* canvas = ui::Canvas("C");
        views = ui::Views(canvas->gameObject(), "Views");
        for (const char* n : {"Main", "Shop", "Settings"}) {
            GameObject* v = ui::Node(views->gameObject(), n);
            v->AddComponentInit<Journal>([&](Journal& j) { j.log = &log; });
        }
        // Drops what enabling the new views wrote, so each test sees only its own changes.
        log.clear();
    }
    bool Active(const char* n) { return ui::Find(views->gameObject(), n)->activeSelf(); }
    UIViews* views = nullptr;
};

TEST_F(ViewsTest, ShowActivatesOneAndHidesItsSiblings) {
    EXPECT_TRUE(views->Show("Shop"));
    EXPECT_FALSE(Active("Main"));
    EXPECT_TRUE(Active("Shop"));
    EXPECT_FALSE(Active("Settings"));
    EXPECT_EQ(views->current(), "Shop");
    // All three views start active, so the first Show has two to disable, and Shop, already on,
    // logs no "+".
    EXPECT_EQ(log, (std::vector<std::string>{"-Main", "-Settings"}));

    log.clear();
    EXPECT_TRUE(views->Show("Settings"));
    EXPECT_EQ(log, (std::vector<std::string>{"-Shop", "+Settings"})) << "the old view is disabled first";

    log.clear();
    EXPECT_TRUE(views->Show("Settings"));
    EXPECT_TRUE(log.empty()) << "showing the current view again changes nothing";
}

TEST_F(ViewsTest, UnknownNameChangesNothing) {
    views->Show("Main");
    log.clear();
    EXPECT_FALSE(views->Show("Nowhere"));
    EXPECT_TRUE(Active("Main"));
    EXPECT_EQ(views->current(), "Main");
    EXPECT_TRUE(log.empty());
}

TEST_F(ViewsTest, ViewsUnderAnInactiveParentWakeWhenItDoes) {
    // Disabling the parent also disables the views, hence the clear that follows. Show then
    // changes only their own flags, and no callback runs until the parent wakes.
    views->gameObject()->SetActive(false);
    log.clear();
    EXPECT_TRUE(views->Show("Shop"));
    EXPECT_TRUE(log.empty());
    views->gameObject()->SetActive(true);
    // Main and Settings were switched off meanwhile, so they stay silent.
    EXPECT_EQ(log, (std::vector<std::string>{"+Shop"}));
}

}  // namespace
