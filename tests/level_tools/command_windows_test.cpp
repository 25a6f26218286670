/*
 * Checks CommandWindows::shifted, which moves one command of a log, picked by index, by a number
 * of ticks and returns the log sorted again, or nothing when the move would lead before tick 0.
 */
#include "level_tools/command_windows.h"

#include <vector>

#include <gtest/gtest.h>

#include "support/difficulty_levels.h"

namespace foldwick {

// gtest finds this printer through the argument's namespace, so it stands in foldwick itself and
// not in the unnamed namespace below.
inline void PrintTo(const CommandRecord& c, std::ostream* os) {
    *os << "{tick " << c.tick << " kind " << c.kind << " target " << c.target << " value " << c.value << "}";
}

namespace {

using test::assign_at;
using test::release_rate_at;

const std::vector<CommandRecord> LOG = {release_rate_at(10, 60), assign_at(20, 0, Skill::BUILDER),
                                        assign_at(20, 1, Skill::BLOCKER), release_rate_at(30, 70)};

TEST(CommandWindows, ShiftedLogsAreSortedKeepingTheLogOrderAmongEqualTicks) {
    using Log = std::vector<CommandRecord>;
    EXPECT_EQ(CommandWindows::shifted(LOG, 0, 10),
              (Log{release_rate_at(20, 60), assign_at(20, 0, Skill::BUILDER),
                   assign_at(20, 1, Skill::BLOCKER), release_rate_at(30, 70)}));
    // Command 1 goes from tick 20 to 30 and lands before the release rate change already there,
    // because its log index 1 is lower than 3.
    EXPECT_EQ(CommandWindows::shifted(LOG, 1, 10),
              (Log{release_rate_at(10, 60), assign_at(20, 1, Skill::BLOCKER),
                   assign_at(30, 0, Skill::BUILDER), release_rate_at(30, 70)}));
    // The same rule the other way: command 3 reaches tick 20 and stays behind both assignments.
    EXPECT_EQ(CommandWindows::shifted(LOG, 3, -10),
              (Log{release_rate_at(10, 60), assign_at(20, 0, Skill::BUILDER),
                   assign_at(20, 1, Skill::BLOCKER), release_rate_at(20, 70)}));
    EXPECT_EQ(CommandWindows::shifted(LOG, 2, -1),
              (Log{release_rate_at(10, 60), assign_at(19, 1, Skill::BLOCKER),
                   assign_at(20, 0, Skill::BUILDER), release_rate_at(30, 70)}));
    EXPECT_EQ(CommandWindows::shifted(LOG, 0, -10),
              (Log{release_rate_at(0, 60), assign_at(20, 0, Skill::BUILDER), assign_at(20, 1, Skill::BLOCKER),
                   release_rate_at(30, 70)}));
    EXPECT_EQ(CommandWindows::shifted(LOG, 0, -11), std::nullopt) << "a negative tick";
}

}  // namespace
}  // namespace foldwick
