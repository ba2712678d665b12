// The prize wheel: a spin eases onto the segment it was given or drew, tells its start, end and
// result once each, refuses a second spin while turning, and keeps its segment nodes on their
// segments.
#include <cmath>

#include "engine/core/random.h"
#include "engine/ui/ui_prize_wheel.h"
#include "tests/engine/ui_test_util.h"

using namespace ae;
using uitest::UITest;

namespace {

class WheelTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Random::InitState(11);
        GameObject* root = ui::Canvas("C")->gameObject();
        GameObject* node = ui::Node(root, "Wheel", ui::Center(0, 0, 400, 400));
        wheel = node->AddComponent<UIPrizeWheel>();
        for (int i = 0; i < 8; ++i) {
            wheel->segments.push_back({1, Color::White()});
            wheel->segmentNodes.push_back(ui::Node(node, "Seg" + std::to_string(i), ui::Center(0, 0, 40, 40)));
        }
        wheel->spinDuration = 2;
        wheel->onSpinStart.Subscribe([this] { log += "start "; });
        wheel->onSpinEnd.Subscribe([this] { log += "end "; });
        wheel->onResult.Subscribe([this](int i) { log += "result" + std::to_string(i) + " "; });
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) Frame();
    }
    Vec2 NodePos(int i) const { return wheel->segmentNodes[i]->GetComponent<UIRect>()->anchoredPosition; }
    UIPrizeWheel* wheel = nullptr;
    std::string log;
};

TEST_F(WheelTest, SpinEasesOntoTheChosenSegment) {
    for (int target : {0, 3, 7, 3}) {
        log.clear();
        const float before = wheel->rotation();
        ASSERT_TRUE(wheel->SpinTo(target));
        EXPECT_EQ(log, "start ");
        EXPECT_FALSE(wheel->SpinTo(1));  // already turning
        EXPECT_FALSE(wheel->Spin());
        Seconds(0.5f);
        // Eased out: most of the way turned in the first quarter of the time.
        const float early = wheel->rotation() - before;
        EXPECT_TRUE(wheel->spinning());
        EXPECT_GT(early, 0.5f * 6 * 360);  // over half of the longest turn (five turns and a bit)
        Seconds(1.6f);
        EXPECT_FALSE(wheel->spinning()) << target;
        EXPECT_EQ(log, "start end result" + std::to_string(target) + " ");
        EXPECT_EQ(wheel->SegmentAt(wheel->rotation()), target);
        EXPECT_EQ(wheel->result(), target);
        Seconds(1);
        EXPECT_EQ(log, "start end result" + std::to_string(target) + " ");  // told once
    }
}

TEST_F(WheelTest, HiddenWheelLandsAtOnce) {
    ASSERT_TRUE(wheel->SpinTo(2));
    Seconds(0.5f);
    wheel->gameObject()->SetActive(false);
    EXPECT_FALSE(wheel->spinning());
    EXPECT_EQ(log, "start end result2 ");
    EXPECT_EQ(wheel->SegmentAt(wheel->rotation()), 2);
    log.clear();
    ASSERT_TRUE(wheel->SpinTo(6));
    EXPECT_EQ(log, "start end result6 ");
}

TEST_F(WheelTest, DrawsOnlySegmentsWithAWeight) {
    EXPECT_FALSE(wheel->SpinTo(8));
    EXPECT_FALSE(wheel->SpinTo(-1));
    for (auto& s : wheel->segments) s.weight = 0;
    EXPECT_EQ(wheel->DrawSegment(), -1);
    EXPECT_FALSE(wheel->Spin());
    wheel->segments[5].weight = 2;
    wheel->segments[2].weight = 1;
    int counts[8] = {};
    for (int i = 0; i < 300; ++i) ++counts[wheel->DrawSegment()];
    EXPECT_EQ(counts[5] + counts[2], 300);
    EXPECT_GT(counts[5], counts[2]);
    EXPECT_GT(counts[2], 50);
}

TEST_F(WheelTest, SegmentUnderThePointerAndNodesFollowTheTurn) {
    // Segment i spans [45 i, 45 (i + 1)) degrees clockwise from the pointer at the wheel's rest.
    EXPECT_EQ(wheel->SegmentAt(0), 0);
    EXPECT_EQ(wheel->SegmentAt(-50), 1);   // turned back 50: segment 1 under the pointer
    EXPECT_EQ(wheel->SegmentAt(100), 5);   // turned on 100: 260 of the wheel under it
    EXPECT_EQ(wheel->SegmentAt(720), 0);
    wheel->SetRotation(0);
    // Segment 0's middle sits at 22.5 degrees clockwise from the top, at 0.64 of the 200 radius.
    const Vec2 p = NodePos(0);
    EXPECT_NEAR(p.x, std::sin(22.5f * kDeg2Rad) * 128, 0.01f);
    EXPECT_NEAR(p.y, std::cos(22.5f * kDeg2Rad) * 128, 0.01f);
    wheel->SetRotation(-22.5f);
    EXPECT_NEAR(NodePos(0).x, 0, 0.01f);
    EXPECT_NEAR(NodePos(0).y, 128, 0.01f);
}

}  // namespace
