/*
 * Checks the texts and the star count of the result screen through static functions, so no screen
 * has to be built. One table pairs an outcome (saved, total, won), a JSON record and a demo flag
 * with the exact notes, whose order counts too. A second table sets saved counts against the three
 * star thresholds.
 */
#include "ui/result_screen.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace foldwick {
namespace {

using Json = nlohmann::ordered_json;
using Notes = std::vector<std::string>;

// Records with two and with three failures both expect the first hint, so the second one must not
// turn up in any expected notes.
const std::vector<std::string> HINTS = {"Postav most.", "Kopej dolů."};

TEST(ResultScreenTest, NotesFollowTheRecordAndTheOutcome) {
    struct Case {
        const char* name;
        ResultScreen::Outcome outcome;
        Json info;
        bool can_demo;
        Notes notes;
    };
    const Json thresholds = Json::array({10, 15, 20});
    // Times come from best_ticks at 17 ticks a second: 1020 / 17 = 60 s reads 1:00, and 17 ticks
    // read 0:01. The next star is the threshold at index "stars": one star points at 15, two at
    // 20, three at nothing. A new star is announced when stars exceeds stars_before.
    const Case cases[] = {
        {"an empty record", {12, 20, true}, Json::object(), false, {}},
        {"a first win with a new star and an unlock",
         {12, 20, true},
         {{"new_best", true},
          {"unlocked_next", true},
          {"best_saved", 12},
          {"best_ticks", 1020},
          {"thresholds", thresholds},
          {"stars", 1},
          {"stars_before", 0}},
         true,
         {"Nový rekord!", "Odemčena další mise.", "Nejlepší výsledek: 12 z 20 za 1:00", "Nová hvězda!",
          "Další hvězda za 15 zachráněných."}},
        {"a win equal to the best, no new star",
         {15, 20, true},
         {{"best_saved", 15},
          {"best_ticks", 17},
          {"thresholds", thresholds},
          {"stars", 2},
          {"stars_before", 2}},
         false,
         {"Nejlepší výsledek: 15 z 20 za 0:01", "Další hvězda za 20 zachráněných."}},
        {"a master win has no next star",
         {20, 20, true},
         {{"thresholds", thresholds}, {"stars", 3}, {"stars_before", 2}},
         false,
         {"Nová hvězda!"}},
        {"a first loss gives no help", {8, 20, false}, {{"thresholds", thresholds}, {"fails", 1}}, true, {}},
        {"a second loss gives the first tip and the demo",
         {8, 20, false},
         {{"thresholds", thresholds}, {"fails", 2}},
         true,
         {"Tip: Postav most.", "Nevíš si rady? V pauze je Ukázka řešení."}},
        {"a loss without a solution gives only the tip",
         {8, 20, false},
         {{"fails", 3}},
         false,
         {"Tip: Postav most."}},
        {"a win after the demo",
         {12, 20, true},
         {{"demo_seen", true}},
         true,
         {"Po ukázce řešení – hvězdy platí."}},
        {"a loss after the demo says nothing of it", {2, 20, false}, {{"demo_seen", true}}, true, {}},
        {"a demo's end",
         {20, 20, true},
         {{"demo", true}},
         true,
         {"Teď to zkus sám – hvězdy se počítají jen za vlastní hru."}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResultScreen::notes(c.outcome, {c.info, HINTS, c.can_demo}), c.notes) << c.name;
    }
    // Two failures would bring a tip, so here the empty hint list alone holds it back; the false
    // flag rules out the demo line as well.
    EXPECT_EQ(ResultScreen::notes({8, 20, false}, {{{"fails", 2}}, {}, false}), Notes{})
        << "no tip without hints";
}

// Reaching a threshold exactly is enough: 10 saved earns one star, and 12 still earns one because
// 15 is not reached.
TEST(ResultScreenTest, StarsCountTheThresholdsReached) {
    const Json thresholds = Json::array({10, 15, 20});
    for (const auto& [saved, stars] :
         std::vector<std::pair<int, int>>{{8, 0}, {10, 1}, {12, 1}, {15, 2}, {20, 3}}) {
        EXPECT_EQ(ResultScreen::earned_stars(thresholds, saved), stars) << saved << " saved";
    }
    // Saving 20 passes both entries, yet a list of two gives no stars at all.
    EXPECT_EQ(ResultScreen::earned_stars(Json::array({10, 15}), 20), 0) << "only three thresholds count";
}

}  // namespace
}  // namespace foldwick
