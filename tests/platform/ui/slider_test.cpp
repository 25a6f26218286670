/*
 * Checks how a Slider turns given values and pointer positions into held ones, and when it reports
 * them. The fixture collects what value_changed emits in changes, so a test can tell silent
 * changes from reported ones. The last test puts a slider inside a ScrollArea to see which of the
 * two takes the wheel.
 */
#include "platform/ui/slider.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/root.h"
#include "platform/ui/scroll_area.h"
#include "tests/platform/ui/ui_test_support.h"

namespace foldwick::ui {
namespace {

// A slider from 0 to 100 in steps of 5 along x 0..200 of a root.
class SliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.set_viewport({300, 100});
        slider.place({}, {0, 0, 200, 40});
        slider.value_changed.connect([this](float value) { changes.push_back(value); });
        root.layout();
    }

    Root root;
    Slider& slider = root.content().make<Slider>(0.0f, 100.0f, 5.0f);
    std::vector<float> changes;
};

TEST_F(SliderTest, ValuesHoldToStepsAndRange) {
    struct Case {
        float given;
        float held;
    };
    // 83 and 82 go to the nearest multiple of 5, the tie 82.5 goes up, and -10 and 140 stop at the
    // ends.
    for (const Case& held :
         {Case{83, 85}, Case{82, 80}, Case{82.5f, 85}, Case{-10, 0}, Case{140, 100}, Case{0, 0}}) {
        slider.set_value(held.given);
        EXPECT_EQ(slider.value(), held.held) << "set to " << held.given;
    }
    EXPECT_TRUE(changes.empty()) << "set_value emits nothing";
}

TEST_F(SliderTest, PressAndDragMoveTheValueInSteps) {
    root.handle(PointerEvent::press({83, 20}));
    // 200 units of width span 100 of value, so x 84 means 42. That holds to the same 40 as the
    // press, and no second change is reported.
    root.handle(PointerEvent::motion({84, 20}));
    root.handle(PointerEvent::motion({150, 20}));
    root.handle(PointerEvent::motion({250, 20}));
    root.handle(PointerEvent::release({250, 20}));
    // The release ended the drag, so this motion adds no change.
    root.handle(PointerEvent::motion({20, 20}));
    EXPECT_EQ(changes, (std::vector<float>{40, 75, 100}))
        << "41.5 and 42 hold to 40, 75 exactly, beyond the end 100";
}

TEST_F(SliderTest, RangeChangeHoldsTheValue) {
    slider.set_value(70);
    slider.set_range(0, 50, 10);
    EXPECT_EQ(slider.value(), 50.0f);
    slider.set_range(0, 50, 0);
    // A step of 0 turns rounding off: 33 / 200 of a range of 50 is 8.25.
    EXPECT_EQ(slider.value_at(33.0f), 8.25f) << "without steps any value in the range";
}

TEST(SliderInScrollAreaTest, WheelStepsScrollTheAreaNotTheSlider) {
    Root root;
    root.set_viewport({300, 100});
    ScrollArea& area = root.content().make<ScrollArea>();
    area.fill_parent();
    Control& page = area.make<Control>();
    page.set_min_size({300, 400});
    Slider& slider = page.make<Slider>();
    slider.place({}, {0, 0, 200, 40});
    root.layout();
    EXPECT_TRUE(root.handle(PointerEvent::wheel({50, 20}, PointerButton::WHEEL_DOWN)));
    EXPECT_EQ(area.scroll(), ScrollArea::WHEEL_STEP);
    EXPECT_EQ(slider.value(), 0.0f);
}

}  // namespace
}  // namespace foldwick::ui
