/*
 * Checks how a root passes pointer events to its tree and what it remembers between them. An event
 * goes to the topmost control that takes it and climbs to the parents while they pass it on;
 * handle returns whether the interface consumed it, and false leaves it to the game. Between
 * events the root keeps the hovered control, a capture lasting from a used press to its release,
 * the tooltip's waiting time and an open pop-up. Several tests send a chain of events, so their
 * order matters, and the last ones delete controls, or the root, from inside a callback.
 */
#include "platform/ui/root.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/input_event.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/layer.h"
#include "platform/ui/panel.h"
#include "tests/platform/ui/ui_test_support.h"

namespace foldwick::ui {
namespace {

using test::Probe;

// A root of 200 x 100 units holding `bottom`, a 100 x 100 probe at the left, and over
// it `top`, a probe in the middle of it (25..75 both ways), inside `middle`, a probe
// covering `bottom` exactly; the filters and whether they use events vary.
struct Stack {
    // `bottom` is already made by its member initialiser when this body runs, so `middle`, made
    // later in the same parent, lies over it.
    Stack(PointerFilter middle_filter, bool is_middle_using, PointerFilter top_filter, bool is_top_using) {
        root.set_viewport({200, 100});
        bottom.place({}, {0, 0, 100, 100});
        middle = &root.content().make<Probe>(middle_filter, is_middle_using);
        middle->place({}, {0, 0, 100, 100});
        top = &middle->make<Probe>(top_filter, is_top_using);
        top->place({}, {25, 25, 75, 75});
    }

    // Comes first because `bottom` is made in its content; the tree owns the three probes.
    Root root;
    Probe& bottom = root.content().make<Probe>(PointerFilter::STOP, false);
    // Pointers rather than references, as these two are made in the constructor's body from its
    // arguments.
    Probe* middle;
    Probe* top;
};

// A press in the middle of the stack, and who saw it.
struct RoutingCase {
    std::string name;
    PointerFilter middle_filter;
    // Whether the probe claims the events it is given, which matters to a PASS control: a used
    // event climbs no further.
    bool is_middle_using;
    PointerFilter top_filter;
    bool is_top_using;
    // What handle should return; the counts after it are the events each probe should have
    // recorded.
    bool is_consumed;
    std::size_t bottom_events;
    std::size_t middle_events;
    std::size_t top_events;
};

// The case's name stands for it in test names and messages.
void PrintTo(const RoutingCase& routing, std::ostream* out) { *out << routing.name; }

class RoutingTest : public ::testing::TestWithParam<RoutingCase> {};

TEST_P(RoutingTest, PressGoesToTheTopmostTakerAndUpWhileItPasses) {
    const RoutingCase& routing = GetParam();
    Stack stack(routing.middle_filter, routing.is_middle_using, routing.top_filter, routing.is_top_using);
    // (50, 50) lies inside all three probes, so the filters alone decide who sees the press.
    const bool consumed = stack.root.handle(PointerEvent::press({50, 50}));
    EXPECT_EQ(consumed, routing.is_consumed) << "case " << routing.name;
    EXPECT_EQ(stack.bottom.events.size(), routing.bottom_events) << "case " << routing.name << ": bottom";
    EXPECT_EQ(stack.middle->events.size(), routing.middle_events) << "case " << routing.name << ": middle";
    EXPECT_EQ(stack.top->events.size(), routing.top_events) << "case " << routing.name << ": top";
}

// STOP ends the climb and consumes the press even if the probe does not use it. PASS receives it
// and hands it to the parent unless it uses it, and IGNORE is skipped. Once a control on top has
// received the press, the sibling beneath is out of the running, even if handle then returns
// false; `bottom` gets its turn in the last case because both probes above it ignore the press.
INSTANTIATE_TEST_SUITE_P(
    Filters, RoutingTest,
    ::testing::Values(RoutingCase{"stop_keeps_it_from_the_parent", PointerFilter::PASS, false,
                                  PointerFilter::STOP, false, true, 0, 0, 1},
                      RoutingCase{"pass_hands_it_to_the_parent", PointerFilter::STOP, false,
                                  PointerFilter::PASS, false, true, 0, 1, 1},
                      RoutingCase{"passing_all_the_way_reaches_the_game_not_the_sibling_beneath",
                                  PointerFilter::PASS, false, PointerFilter::PASS, false, false, 0, 1, 1},
                      RoutingCase{"a_pass_control_that_uses_it_consumes_it", PointerFilter::PASS, false,
                                  PointerFilter::PASS, true, true, 0, 0, 1},
                      RoutingCase{"ignore_lets_it_fall_to_the_parent", PointerFilter::STOP, false,
                                  PointerFilter::IGNORE, false, true, 0, 1, 0},
                      RoutingCase{"ignored_twice_it_falls_to_the_control_beneath", PointerFilter::IGNORE,
                                  false, PointerFilter::IGNORE, false, true, 1, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST(RootTest, EveryControlOnTheWayReportsPressesWheelStepsIncluded) {
    Root root;
    root.set_viewport({200, 100});
    Layer& layer = root.content().make<Layer>();
    layer.set_pointer_filter(PointerFilter::STOP);
    Label& label = layer.make<Label>("tip");
    label.set_pointer_filter(PointerFilter::PASS);
    label.place({}, {0, 0, 50, 50});
    std::vector<PointerButton> on_layer;
    std::vector<PointerButton> on_label;
    layer.pointer_pressed.connect([&](PointerButton button) { on_layer.push_back(button); });
    label.pointer_pressed.connect([&](PointerButton button) { on_label.push_back(button); });
    // The label is on top here and passes the press on, so both logs gain a RIGHT.
    root.handle(PointerEvent::press({10, 10}, PointerButton::RIGHT));
    // Outside the 50 x 50 label, so the step goes to the layer alone.
    root.handle(PointerEvent::wheel({100, 50}, PointerButton::WHEEL_DOWN));
    root.handle(PointerEvent::motion({10, 10}));
    root.handle(PointerEvent::release({10, 10}, PointerButton::RIGHT));
    EXPECT_EQ(on_label, (std::vector<PointerButton>{PointerButton::RIGHT}));
    EXPECT_EQ(on_layer, (std::vector<PointerButton>{PointerButton::RIGHT, PointerButton::WHEEL_DOWN}))
        << "the passed press and the wheel step, but no motion or release";
}

TEST(RootTest, EmptyPlacesGoOnToTheGame) {
    Stack stack(PointerFilter::STOP, false, PointerFilter::STOP, false);
    // The probes end at x 100, so 150 is over nothing and the event is the game's.
    EXPECT_FALSE(stack.root.handle(PointerEvent::press({150, 50})));
    EXPECT_FALSE(stack.root.handle(PointerEvent::motion({150, 50})));
    // Inside `middle` but outside `top`, which starts at 25; a motion over a STOP control counts
    // as consumed too.
    EXPECT_TRUE(stack.root.handle(PointerEvent::motion({10, 10})));
}

TEST(RootTest, HiddenControlsTakeNothing) {
    Stack stack(PointerFilter::STOP, false, PointerFilter::STOP, false);
    // Hiding the parent takes `top` out as well, though its own visibility was not changed, and
    // the press falls through to `bottom`.
    stack.middle->set_visible(false);
    stack.root.handle(PointerEvent::press({50, 50}));
    EXPECT_EQ(stack.bottom.events.size(), 1u);
    EXPECT_TRUE(stack.top->events.empty());
}

TEST(RootTest, LaysOutInScaledUnitsAndTakesScreenPixels) {
    Root root;
    root.set_viewport({400, 200});
    // The viewport is given in screen pixels, so at scale 2 the 400 x 200 pixels are 200 x 100
    // units to lay out in.
    root.set_scale(2.0f);
    Probe& probe = root.content().make<Probe>();
    probe.place({1, 1, 1, 1}, {-50, -20, 0, 0});
    root.layout();
    EXPECT_EQ(root.size(), (Vec2{200, 100}));
    EXPECT_EQ(probe.rect(), (FloatRect{150, 80, 50, 20}));
    // Pixel (310, 170) is unit (155, 85), inside the probe at 150..200 by 80..100.
    EXPECT_TRUE(root.handle(PointerEvent::press({310, 170})));
    ASSERT_EQ(probe.events.size(), 1u);
    EXPECT_EQ(probe.events[0].position, (Vec2{155, 85})) << "controls see interface units";
    EXPECT_FALSE(root.handle(PointerEvent::press({290, 170})))
        << "screen x 290 is unit 145, left of the probe";
}

TEST(RootTest, AUsedPressCapturesThePointerUntilTheRelease) {
    Root root;
    root.set_viewport({200, 100});
    Probe& probe = root.content().make<Probe>(PointerFilter::STOP, true);
    probe.place({}, {0, 0, 50, 50});
    Probe& other = root.content().make<Probe>(PointerFilter::STOP, true);
    other.place({}, {100, 0, 150, 50});
    root.handle(PointerEvent::press({10, 10}));
    // The pointer is now over `other`, but the capture sends the motion to the probe that used the
    // press.
    EXPECT_TRUE(root.handle(PointerEvent::motion({120, 10})))
        << "motion of a captured pointer is the interface's";
    // Outside both probes; the release still goes to the captor and ends the capture.
    EXPECT_TRUE(root.handle(PointerEvent::release({180, 90})));
    EXPECT_EQ(probe.events.size(), 3u) << "press, motion and release all went to the capturing probe";
    EXPECT_TRUE(other.events.empty());
    // The same point as the release, so the changed answer comes from the capture having ended.
    EXPECT_FALSE(root.handle(PointerEvent::motion({180, 90}))) << "released, the pointer is free again";
}

TEST(RootTest, LosingTheWindowFocusEndsACapture) {
    Root root;
    root.set_viewport({200, 100});
    Button& button = root.content().make<Button>("A");
    button.place({}, {0, 0, 100, 50});
    int presses = 0;
    button.pressed.connect([&presses] { ++presses; });
    root.handle(PointerEvent::press({10, 10}));
    InputEvent focus_lost;
    focus_lost.type = InputEvent::Type::FOCUS_LOST;
    // The root acts on the lost focus but does not consume it, so the game can react to it too.
    EXPECT_FALSE(root.handle_input(focus_lost));
    // Under a capture this would have been consumed wherever it fell; with the capture gone, x 150
    // is empty space.
    EXPECT_FALSE(root.handle(PointerEvent::release({150, 10})))
        << "the release no longer belongs to the button";
    // Even a release on the button does not complete the press from before the focus was lost.
    root.handle(PointerEvent::release({10, 10}));
    EXPECT_EQ(presses, 0) << "the press was given up with the focus";
}

TEST(RootTest, ATouchLeavesNoHoverBehind) {
    Root root;
    root.set_viewport({200, 100});
    Button& button = root.content().make<Button>("A");
    button.place({}, {0, 0, 100, 50});
    PointerEvent tap = PointerEvent::press({10, 10});
    tap.is_from_touch = true;
    root.handle(tap);
    // While the finger is down the button looks hovered and pressed, just as under a mouse.
    EXPECT_EQ(button.state(), Button::State::HOVER_PRESSED);
    PointerEvent lift = PointerEvent::release({10, 10});
    lift.is_from_touch = true;
    root.handle(lift);
    // A mouse would still be over the button after the release; a lifted finger is nowhere, so the
    // state goes to NORMAL and not HOVER.
    EXPECT_EQ(button.state(), Button::State::NORMAL);
}

TEST(RootTest, HoverRunsUpToTheFirstStoppingControl) {
    Root root;
    root.set_viewport({200, 100});
    Button& button = root.content().make<Button>("A");
    button.place({}, {0, 0, 100, 50});
    Label& label = button.make<Label>("caption");
    label.set_pointer_filter(PointerFilter::PASS);
    // Covers the whole button, so the pointer meets the label first and the button is reached
    // through it.
    label.fill_parent();
    root.handle(PointerEvent::motion({10, 10}));
    EXPECT_TRUE(button.is_hovered()) << "the pointer over the button's passing label hovers the button";
    EXPECT_EQ(button.state(), Button::State::HOVER);
    root.handle(PointerEvent::motion({150, 10}));
    EXPECT_FALSE(button.is_hovered());
    EXPECT_EQ(root.hovered(), nullptr);
}

TEST(RootTest, ThePointerLeavingTheWindowLeavesNoHoverBehind) {
    Root root;
    root.set_viewport({200, 100});
    Button& button = root.content().make<Button>("A");
    button.place({}, {0, 0, 100, 50});
    root.handle(PointerEvent::motion({10, 10}));
    ASSERT_TRUE(button.is_hovered());
    InputEvent left;
    // No motion outside the window would come to clear the hover, so this event has to do it.
    left.type = InputEvent::Type::POINTER_LEFT;
    root.handle_input(left);
    EXPECT_FALSE(button.is_hovered());
    EXPECT_EQ(root.hovered(), nullptr);
}

TEST(RootTest, TooltipShowsAfterThePointerRestsAndGoesOnPress) {
    Root root;
    root.set_viewport({200, 100});
    Button& button = root.content().make<Button>("A");
    button.place({}, {0, 0, 100, 50});
    button.set_tooltip("Zastaví čas");
    root.handle(PointerEvent::motion({10, 10}));
    // The waiting time adds up over updates: 0.5 of the delay is too short, and 0.5 + 0.6 = 1.1 is
    // past it.
    root.update(Root::TOOLTIP_DELAY * 0.5f);
    EXPECT_EQ(root.shown_tooltip(), "") << "not yet";
    root.update(Root::TOOLTIP_DELAY * 0.6f);
    EXPECT_EQ(root.shown_tooltip(), "Zastaví čas");
    root.handle(PointerEvent::press({10, 10}));
    // The pointer rests over the button for twice the delay, yet the press keeps the tooltip away.
    root.update(Root::TOOLTIP_DELAY * 2.0f);
    EXPECT_EQ(root.shown_tooltip(), "") << "a press puts the tooltip away until the pointer moves on";
    root.handle(PointerEvent::release({10, 10}));
    // Off the button, over empty space, so there is nothing to show a tooltip for.
    root.handle(PointerEvent::motion({150, 10}));
    root.update(Root::TOOLTIP_DELAY * 2.0f);
    EXPECT_EQ(root.shown_tooltip(), "");
}

TEST(RootTest, AnOverlayOpenedUnderARestingPointerTakesItsHoverAndTooltip) {
    Root root;
    root.set_viewport({200, 100});
    Button& button = root.content().make<Button>("A");
    button.place({}, {0, 0, 100, 50});
    button.set_tooltip("Zastaví čas");
    // Made after the button, so it lies on top once it is shown.
    Layer& overlay = root.content().make<Layer>();
    overlay.set_pointer_filter(PointerFilter::STOP);
    overlay.set_visible(false);
    root.handle(PointerEvent::motion({10, 10}));
    root.update(Root::TOOLTIP_DELAY * 1.1f);
    ASSERT_EQ(root.shown_tooltip(), "Zastaví čas");
    overlay.set_visible(true);
    // No pointer event comes in between: the update itself has to notice that another control is
    // now under the resting pointer.
    root.update(0.01f);
    EXPECT_EQ(root.shown_tooltip(), "");
    EXPECT_FALSE(button.is_hovered());
    root.update(Root::TOOLTIP_DELAY * 2.0f);
    EXPECT_EQ(root.shown_tooltip(), "") << "nor does it come back while the overlay covers the button";
    overlay.set_visible(false);
    // The small move over the uncovered button brings its hover back, and the tooltip again has to
    // wait out its delay.
    root.handle(PointerEvent::motion({12, 10}));
    root.update(Root::TOOLTIP_DELAY * 1.1f);
    EXPECT_EQ(root.shown_tooltip(), "Zastaví čas");
}

TEST(RootTest, PressOutsideAPopupClosesItAndIsConsumed) {
    Root root;
    root.set_viewport({200, 100});
    Probe& beneath = root.content().make<Probe>(PointerFilter::STOP, true);
    beneath.fill_parent();
    auto popup = std::make_unique<Probe>(PointerFilter::STOP, true);
    popup->place({}, {10, 10, 60, 60});
    // The root takes ownership of the pop-up; the cast holds because the control handed in is a
    // Probe. `beneath` is the owner for its look.
    Probe& opened = static_cast<Probe&>(root.open_popup(std::move(popup), beneath));
    root.handle(PointerEvent::press({20, 20}));
    root.handle(PointerEvent::release({20, 20}));
    // Read while the pop-up is still open; the reference is not used after the press that closes
    // it.
    EXPECT_EQ(opened.events.size(), 2u) << "a press inside the pop-up is its own";
    EXPECT_TRUE(root.handle(PointerEvent::press({150, 50})));
    EXPECT_FALSE(root.has_popup());
    EXPECT_TRUE(beneath.events.empty()) << "the closing press reaches nothing beneath";
    // The same press again, with the pop-up gone, now reaches the probe.
    root.handle(PointerEvent::press({150, 50}));
    EXPECT_EQ(beneath.events.size(), 1u);
}

TEST(RootTest, StopLayerBlocksEverythingBeneath) {
    Root root;
    root.set_viewport({200, 100});
    Probe& beneath = root.content().make<Probe>(PointerFilter::STOP, true);
    beneath.fill_parent();
    Layer& overlay = root.content().make<Layer>();
    overlay.set_pointer_filter(PointerFilter::STOP);
    // The layer stops the press without using it, and handle still reports it as consumed, so
    // neither the probe nor the game acts on it.
    EXPECT_TRUE(root.handle(PointerEvent::press({150, 50})));
    EXPECT_TRUE(beneath.events.empty());
    overlay.set_visible(false);
    root.handle(PointerEvent::press({150, 50}));
    EXPECT_EQ(beneath.events.size(), 1u);
}

TEST(RootTest, DestroyedControlsLeaveAfterTheEvent) {
    Root root;
    root.set_viewport({200, 100});
    Panel& panel = root.content().make<Panel>();
    panel.fill_parent();
    Button& button = panel.make<Button>("Zavřít");
    // The callback destroys the panel that holds the very button now emitting. Deletion has to
    // wait until the signal and the event are finished, or the button would vanish under its own
    // running code.
    button.pressed.connect([&panel] { panel.destroy(); });
    root.handle(PointerEvent::press({10, 10}));
    root.handle(PointerEvent::release({10, 10}));
    // handle flushes the destroyed controls itself, without a call from the test; `panel` and
    // `button` are dangling references from here on.
    EXPECT_TRUE(root.content().children().empty())
        << "the panel and its button were deleted after the release";
    EXPECT_FALSE(root.handle(PointerEvent::press({10, 10})));
}

TEST(RootTest, ACallbackMayDeleteTheRootItself) {
    auto root = std::make_unique<Root>();
    root->set_viewport({200, 100});
    Button& button = root->content().make<Button>("Konec");
    button.fill_parent();
    int presses = 0;
    button.pressed.connect([&] {
        ++presses;
        // Deletes the root, and the emitting button with it, while handle is still running.
        root.reset();
    });
    // A plain pointer taken beforehand, since the callback empties `root` in the middle of the
    // call.
    Root* handling = root.get();
    handling->handle(PointerEvent::press({10, 10}));
    // handle must work out its answer without touching the root's members once the callback has
    // returned. Afterwards `handling` dangles, so the checks below read just the local variables.
    EXPECT_TRUE(handling->handle(PointerEvent::release({10, 10})));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(root, nullptr);
}

}  // namespace
}  // namespace foldwick::ui
