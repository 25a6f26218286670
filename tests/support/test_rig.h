#pragma once

#include <string>

#include <gtest/gtest.h>

#include "view/paper_rig.h"

namespace foldwick::test {

// A small rig with round numbers: a body with an arm, a hat and a tool, a looping walk, a held pose with
// tools, the three falling animations and a splat. Every state walks except FALLER (fall), SPLATTING
// (splat) and FLOATER (float); BLOCKER holds.
inline const char* const TEST_RIG = R"({
  "atlas_scale": 10, "blend_ticks": 4,
  "state_animations": ["fall", "walk", "splat", "walk", "hold", "walk", "walk", "walk", "walk", "walk",
                       "float", "walk", "walk", "walk"],
  "parts": {"cap": {"region": [0, 0, 10, 10], "pivot": [5, 10]},
            "stick": {"region": [10, 0, 4, 20], "pivot": [2, 0]},
            "hammer": {"region": [20, 0, 8, 8], "pivot": [4, 8]}},
  "skeleton": {"body": {"parent": "root", "joint": [0, -2], "part": "stick"},
               "arm": {"parent": "body", "joint": [0, -1], "part": "stick", "shade": 0.5},
               "hat": {"parent": "body", "joint": [0, -3], "part": "cap"},
               "tool": {"parent": "arm", "joint": [0, 2]}},
  "draw_order": ["body", "arm", "hat", "tool"],
  "animations": {
    "walk": {"loop": true, "cycle": 8, "tool": "",
             "keys": [{"t": 0, "pose": {"body": 0, "arm": 40}, "root": [0, 0, 0, 1, 1]},
                      {"t": 0.5, "pose": {"body": 20, "hat": 10}, "root": [2, 0, 0, 1, 1]}]},
    "hold": {"loop": false, "cycle": 10, "tool": "hammer", "unfold_ticks": 4,
             "keys": [{"t": 0.2, "pose": {"body": 10, "arm": -90}, "root": [0, 0, 0, 1, 1]},
                      {"t": 0.6, "pose": {"body": 30, "arm": -90}, "root": [0, -1, 0, 1, 1], "tool": "cap"}]},
    "late": {"loop": true, "cycle": 4, "tool": "",
             "keys": [{"t": 0.3, "pose": {"body": 5}, "root": [0, 0, 0, 1, 1]},
                      {"t": 0.7, "pose": {"body": 15}, "root": [0, 0, 0, 1, 1]}]},
    "fall": {"loop": true, "cycle": 4, "tool": "",
             "keys": [{"t": 0, "pose": {"body": 0, "arm": 150}, "root": [0, 0, 0, 1, 1]}]},
    "fall_umbrella": {"loop": true, "cycle": 4, "tool": "cap",
             "keys": [{"t": 0, "pose": {"body": 0, "arm": 170}, "root": [0, 0, 0, 1, 1]}]},
    "float": {"loop": true, "cycle": 4, "tool": "cap",
             "keys": [{"t": 0, "pose": {"body": 0, "arm": 180}, "root": [0, 0, 0, 1, 1]}]},
    "splat": {"loop": false, "cycle": 16, "tool": "",
             "keys": [{"t": 0, "pose": {"body": 90}, "root": [0, 0, 0, 1.5, 0.5]}]}
  }})";

// The test rig, parsed.
inline PaperRig test_rig() {
    std::string error;
    std::optional<PaperRig> rig = PaperRig::parse(TEST_RIG, error);
    EXPECT_TRUE(rig.has_value()) << error;
    return rig.value_or(PaperRig());
}

}  // namespace foldwick::test
