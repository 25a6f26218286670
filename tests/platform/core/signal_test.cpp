/*
 * Checks the order in which Signal calls its slots, and what happens when slots alter the signal
 * while it is emitting. Slots append to a shared list of strings, so one comparison shows both
 * which slots ran and in what order.
 */
#include "platform/core/signal.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace foldwick {
namespace {

using Calls = std::vector<std::string>;

TEST(SignalTest, CallsSlotsInConnectionOrderWithTheArguments) {
    Signal<std::string, int> signal;
    Calls calls;
    signal.connect(
        [&](const std::string& word, int number) { calls.push_back("a " + word + std::to_string(number)); });
    signal.connect(
        [&](const std::string& word, int number) { calls.push_back("b " + word + std::to_string(number)); });
    signal.emit("x", 1);
    EXPECT_EQ(calls, (Calls{"a x1", "b x1"}));
}

TEST(SignalTest, DisconnectStopsOnlyThatSlotAndIgnoresUnknownHandles) {
    Signal<> signal;
    Calls calls;
    auto first = signal.connect([&] { calls.push_back("first"); });
    signal.connect([&] { calls.push_back("second"); });
    signal.disconnect(first);
    // A handle already used and a default-made one must both do nothing, leaving "second"
    // connected.
    signal.disconnect(first);
    signal.disconnect({});
    signal.emit();
    EXPECT_EQ(calls, (Calls{"second"}));
    EXPECT_EQ(signal.size(), 1u);
}

TEST(SignalTest, SlotsMayChangeTheConnectionsDuringAnEmit) {
    Signal<> signal;
    Calls calls;
    // Declared ahead of the slots because the first lambda captures both by reference and reads
    // them when it runs, after they have been assigned.
    Signal<>::Connection self;
    Signal<>::Connection later;
    self = signal.connect([&] {
        calls.push_back("self");
        signal.disconnect(self);
        signal.disconnect(later);
        // Connected in the middle of the first emit, so it runs from the second one on.
        signal.connect([&] { calls.push_back("new"); });
    });
    later = signal.connect([&] { calls.push_back("later"); });
    signal.emit();
    EXPECT_EQ(calls, (Calls{"self"})) << "a slot disconnected during the emit must not run; a new one waits";
    signal.emit();
    EXPECT_EQ(calls, (Calls{"self", "new"}));
}

TEST(SignalTest, ASlotMayDestroyTheSignalItIsCalledFrom) {
    auto signal = std::make_unique<Signal<>>();
    Calls calls;
    signal->connect([&] {
        calls.push_back("first");
        // Destroys the signal, and with it the owner of the running slot, while emit() is still on
        // the stack. The emit must then stop without calling "second".
        signal.reset();
    });
    signal->connect([&] { calls.push_back("second"); });
    signal->emit();
    EXPECT_EQ(calls, (Calls{"first"}));
}

TEST(SignalTest, ANestedEmitReachesEverySlot) {
    Signal<int> signal;
    Calls calls;
    signal.connect([&](int depth) {
        calls.push_back("outer " + std::to_string(depth));
        // The inner emit runs to its end before the outer one moves on, hence "inner 1" before
        // "inner 0". The depth check ends the recursion.
        if (depth == 0) signal.emit(1);
    });
    signal.connect([&](int depth) { calls.push_back("inner " + std::to_string(depth)); });
    signal.emit(0);
    EXPECT_EQ(calls, (Calls{"outer 0", "outer 1", "inner 1", "inner 0"}));
}

}  // namespace
}  // namespace foldwick
