/*
 * Drives dialogs and the log viewer inside a stepped world. Dialogs are pressed in two ways, by a
 * tap sent through the UI module to a button's screen centre and by a direct Press, and both close
 * the dialog. Current follows the stack: it gives the newest open dialog and falls back to the one
 * beneath when that closes.
 */
#include "device_fixture.h"

#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "engine/device/dialog.h"
#include "engine/device/log_viewer.h"

using namespace ae;

TEST_F(DeviceTest, DialogRunsTheChosenButtonOnce) {
    for (int choice : {0, 1}) {
        int confirm = 0, cancel = 0;
        auto* d = TwoButtonDialog::Show("Title", "line\r\nline", {"OK", [&] { ++confirm; }},
                                        {"LATER", [&] { ++cancel; }});
        EXPECT_EQ(TwoButtonDialog::Current(), d);
        auto& uiModule = World::Current().Module<UIModule>();
        EXPECT_FALSE(uiModule.Tap({5, 5}));  // outside the box: nothing
        EXPECT_TRUE(uiModule.Tap(d->buttonWidget(choice)->GetComponent<UIRect>()->ScreenCenter()));
        // The tap has already run the button, so this press on the closed dialog must do nothing;
        // otherwise the chosen button's count below would be 2.
        d->Press(choice);
        EXPECT_EQ(confirm, choice == 0 ? 1 : 0);
        EXPECT_EQ(cancel, choice == 1 ? 1 : 0);
        EXPECT_EQ(TwoButtonDialog::Current(), nullptr);
        Step(1);
    }
}

TEST_F(DeviceTest, NewestDialogIsOnTopAndAButtonClosesOnlyIt) {
    // The callbacks are null here, so closing must not depend on having one to run.
    auto* first = TwoButtonDialog::Show("A", "", {"1", nullptr}, {"2", nullptr});
    auto* second = TwoButtonDialog::Show("B", "", {"1", nullptr}, {"2", nullptr});
    EXPECT_EQ(TwoButtonDialog::Current(), second);
    EXPECT_GT(second->sortingOrder(), first->sortingOrder());
    // A tap on the shared button position reaches only the newest dialog.
    auto& uiModule = World::Current().Module<UIModule>();
    EXPECT_TRUE(uiModule.Tap(second->buttonWidget(1)->GetComponent<UIRect>()->ScreenCenter()));
    EXPECT_EQ(TwoButtonDialog::Current(), first);
    second = TwoButtonDialog::Show("C", "", {"1", nullptr}, {"2", nullptr});
    second->Press(1);
    EXPECT_EQ(TwoButtonDialog::Current(), first);
    first->Press(0);
    Step(1);
    EXPECT_EQ(TwoButtonDialog::Current(), nullptr);
}

TEST_F(DeviceTest, LogViewerShowsTheNewestLines) {
    auto* go = GameObject::Create("reporter");
    auto* v = go->AddComponent<LogViewer>();
    v->lines = 3;
    // Five messages with room for three leave numbers 2, 3 and 4, oldest first. The line break
    // inside a message becomes a space, so a message takes one line.
    for (int i = 0; i < 5; ++i) Log::Info(Str("viewer line ", i, "\nsecond part"));
    auto lines = v->VisibleLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("viewer line 2 second part"), std::string::npos);
    EXPECT_NE(lines[2].find("viewer line 4"), std::string::npos);
}
