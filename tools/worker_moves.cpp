/*
 * Builds the JSON that describes a jointed figure: its bones, the order to paint them in and its
 * key-framed animations. One function per animation lists the keys with sparse angle maps, and
 * animation() passes them through key_json(), which fills in the bones left out. Part names in the
 * skeleton and tool names in the animations have to match the parts built in worker_parts.cpp. Y
 * grows downward, so a negative vertical offset lifts the figure. Looping animations have no key
 * at 1.0, since the first key follows the last again; those that play once end with one.
 */
#include "tools/worker_moves.h"

#include <array>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace foldwick {

namespace {

using Json = nlohmann::ordered_json;

// Every key of every animation lists these bones in this order, so the jitter numbers them alike.
constexpr std::array<const char*, 7> BODY_BONES = {"torso",     "head",     "cap",      "arm_back",
                                                   "arm_front", "leg_back", "leg_front"};

// One pose of an animation, with `t` as its place in the cycle from 0 to 1. In `root` the first
// two values shift the whole figure across and down, and the last two scale it in the same
// directions. A key that gives no `root` keeps the figure in place at full size.
struct Key {
    double t;
    std::map<std::string, double> angles;
    std::array<double, 5> root{0.0, 0.0, 0.0, 1.0, 1.0};
};

// A bone missing from the key is written as 0, not carried over from the key before. The lookup
// goes by the fixed names, so a misspelt bone in `angles` drops out without an error, and so does
// a "tool" angle when `with_tool` is false.
Json key_json(const Key& key, bool with_tool) {
    Json pose = Json::object();
    for (const char* bone : BODY_BONES) pose[bone] = key.angles.count(bone) ? key.angles.at(bone) : 0.0;
    if (with_tool) pose["tool"] = key.angles.count("tool") ? key.angles.at("tool") : 0.0;
    return {{"t", key.t}, {"pose", pose}, {"root", key.root}};
}

// `tool` must point to a string, empty for free hands, because its first character decides whether
// the poses get a "tool" angle. The "unfold_ticks" entry exists just for counts above zero, so
// whatever reads the result has to treat it as optional.
Json animation(double cycle, bool loop, const char* tool, std::initializer_list<Key> keys,
               int unfold_ticks = 0) {
    Json list = Json::array();
    for (const Key& key : keys) list.push_back(key_json(key, *tool != '\0'));
    Json result = {{"keys", list}, {"loop", loop}, {"cycle", cycle}, {"tool", tool}};
    if (unfold_ticks > 0) result["unfold_ticks"] = unfold_ticks;
    return result;
}

// "shade" is left out at full brightness, so it is an optional entry too. An empty `part` gives a
// joint that has no shape of its own.
Json bone(const char* parent, double x, double y, const char* part, double shade = 1.0) {
    Json result = {{"parent", parent}, {"joint", {x, y}}, {"part", part}};
    if (shade != 1.0) result["shade"] = shade;
    return result;
}

Json walk() {
    return animation(8, true, "",
                     {{0.0,
                       {{"torso", 5},
                        {"head", -3},
                        {"arm_back", -24},
                        {"arm_front", 24},
                        {"leg_back", 26},
                        {"leg_front", -28}}},
                      {0.25,
                       {{"torso", 5}, {"head", 0}, {"cap", 6}, {"leg_back", 2}, {"leg_front", -4}},
                       {0.0, -0.35, 0.0, 1.0, 1.0}},
                      {0.5,
                       {{"torso", 5},
                        {"head", 3},
                        {"arm_back", 24},
                        {"arm_front", -24},
                        {"leg_back", -28},
                        {"leg_front", 26}}},
                      {0.75,
                       {{"torso", 5}, {"head", 0}, {"cap", -4}, {"leg_back", -4}, {"leg_front", 2}},
                       {0.0, -0.35, 0.0, 1.0, 1.0}}});
}

// Both arms stay beyond 90 degrees, so the hands are above the shoulders throughout. The legs
// cross over between the keys, 22 to -8 and -16 to 12, which reads as kicking.
Json fall() {
    return animation(4, true, "",
                     {{0.0,
                       {{"head", -10},
                        {"cap", 14},
                        {"arm_back", 135},
                        {"arm_front", -130},
                        {"leg_back", 22},
                        {"leg_front", -16}}},
                      {0.5,
                       {{"head", -5},
                        {"cap", 24},
                        {"arm_back", 110},
                        {"arm_front", -108},
                        {"leg_back", -8},
                        {"leg_front", 12}}}});
}

// In both keys the tool's angle is the front arm's with the sign turned, 145 against -145 and 138
// against -138. The tool hangs from that arm, so the two cancel and the umbrella stays upright
// while the arm moves. Change one and the other has to follow.
Json fall_umbrella() {
    return animation(4, true, "umbrella_closed",
                     {{0.0,
                       {{"head", -8},
                        {"cap", 10},
                        {"arm_back", 140},
                        {"arm_front", -145},
                        {"tool", 145},
                        {"leg_back", 18},
                        {"leg_front", -12}}},
                      {0.5,
                       {{"head", -4},
                        {"cap", 18},
                        {"arm_back", 115},
                        {"arm_front", -138},
                        {"tool", 138},
                        {"leg_back", -6},
                        {"leg_front", 10}}}});
}

// The open umbrella is kept upright by the same opposite angles, 174 against -174 and 145 against
// -145. The third `root` value swings between -4 and 4 to rock the whole figure. The closing 4 is
// `unfold_ticks`, which no other animation here passes.
Json floating() {
    return animation(12, true, "umbrella",
                     {{0.0,
                       {{"head", -6},
                        {"arm_back", 18},
                        {"arm_front", -174},
                        {"tool", 174},
                        {"leg_back", 10},
                        {"leg_front", -6}},
                       {0.0, 0.0, -4.0, 1.0, 1.0}},
                      {0.5,
                       {{"head", -2},
                        {"cap", 6},
                        {"arm_back", 30},
                        {"arm_front", -145},
                        {"tool", 145},
                        {"leg_back", -4},
                        {"leg_front", 10}},
                       {0.0, 0.0, 4.0, 1.0, 1.0}}},
                     4);
}

// The fall onto the ground is over at 0.12, which is 1.92 units of the 16-unit cycle. Both later
// keys share one set of angles, so from then on the limbs lie still and the scale alone creeps
// from 1.6 by 0.36 to 1.7 by 0.32.
Json splat() {
    const std::map<std::string, double> flat = {{"head", 18},       {"cap", 30},      {"arm_back", 95},
                                                {"arm_front", -95}, {"leg_back", 70}, {"leg_front", -70}};
    return animation(16, false, "",
                     {{0.0, {{"arm_back", 40}, {"arm_front", -40}}},
                      {0.12, flat, {0.0, 0.0, 0.0, 1.6, 0.36}},
                      {1.0, flat, {0.0, 0.0, 0.0, 1.7, 0.32}}});
}

// A jump that peaks at 0.35, 1.8 above the ground, and comes back to 0 by the end. The figure
// shrinks to 0.95 and then 0.85 on the way out. The last two keys name no legs or cap, so these
// return to 0 after the kick.
Json exiting() {
    return animation(
        10, false, "",
        {{0.0, {{"arm_back", 20}, {"arm_front", -20}}},
         {0.35,
          {{"head", -10},
           {"cap", 20},
           {"arm_back", 155},
           {"arm_front", -160},
           {"leg_back", 30},
           {"leg_front", -40}},
          {0.0, -1.8, 0.0, 1.0, 1.0}},
         {0.7, {{"head", -6}, {"arm_back", 140}, {"arm_front", -170}}, {0.0, -0.2, 0.0, 0.95, 0.95}},
         {1.0, {{"head", -6}, {"arm_back", 160}, {"arm_front", -150}}, {0.0, 0.0, 0.0, 0.85, 0.85}}});
}

// The spread legs hold at 16 and -16 while both arms turn by the same 8 degrees, 92 to 100 and -92
// to -84. They stay 184 degrees apart, so the figure seems to sway with stiff arms.
Json block() {
    return animation(16, true, "",
                     {{0.0, {{"arm_back", 92}, {"arm_front", -92}, {"leg_back", 16}, {"leg_front", -16}}},
                      {0.5,
                       {{"head", 5},
                        {"cap", 8},
                        {"arm_back", 100},
                        {"arm_front", -84},
                        {"leg_back", 16},
                        {"leg_front", -16}},
                       {0.0, 0.12, 0.0, 1.0, 1.0}}});
}

// As with the umbrella, the tool's angle mirrors the front arm's in each key, so the bricks don't
// turn with the arm. Most of the bend is done by 0.4, the key at 0.55 presses a little further,
// and the remaining 0.45 of the cycle is left for straightening up.
Json build() {
    return animation(16, true, "bricks",
                     {{0.0,
                       {{"torso", 8},
                        {"head", 4},
                        {"arm_back", -12},
                        {"arm_front", -35},
                        {"tool", 35},
                        {"leg_back", 6},
                        {"leg_front", -6}}},
                      {0.4,
                       {{"torso", 24},
                        {"head", 10},
                        {"cap", 8},
                        {"arm_back", -30},
                        {"arm_front", -78},
                        {"tool", 78},
                        {"leg_back", 12},
                        {"leg_front", -10}},
                       {0.0, 0.25, 0.0, 1.0, 1.0}},
                      {0.55,
                       {{"torso", 26},
                        {"head", 12},
                        {"cap", 10},
                        {"arm_back", -34},
                        {"arm_front", -84},
                        {"tool", 84},
                        {"leg_back", 12},
                        {"leg_front", -10}},
                       {0.0, 0.3, 0.0, 1.0, 1.0}}});
}

// Using one pose at both 0.35 and 0.75 holds the shrug for 40 percent of the cycle. The first and
// last keys are alike, so it ends as it began.
Json shrug() {
    const std::map<std::string, double> up = {
        {"torso", -4}, {"head", -12}, {"cap", 12}, {"arm_back", 125}, {"arm_front", -125}};
    return animation(8, false, "",
                     {{0.0, {{"arm_back", 10}, {"arm_front", -10}}},
                      {0.35, up, {0.0, -0.25, 0.0, 1.0, 1.0}},
                      {0.75, up, {0.0, -0.25, 0.0, 1.0, 1.0}},
                      {1.0, {{"arm_back", 10}, {"arm_front", -10}}}});
}

// Raised at 0.0, struck at 0.45, with a recoil of ten degrees in the front arm by 0.6. The tool
// stays at 180 because tools are drawn with the head above the grip and an arm with the hand below
// the shoulder: half a turn makes the head point onward from the hand.
Json bash() {
    return animation(8, true, "mallet",
                     {{0.0,
                       {{"torso", -8},
                        {"head", -4},
                        {"arm_back", -30},
                        {"arm_front", 165},
                        {"tool", 180},
                        {"leg_back", 14},
                        {"leg_front", -14}}},
                      {0.45,
                       {{"torso", 16},
                        {"head", 6},
                        {"cap", -10},
                        {"arm_back", 30},
                        {"arm_front", -82},
                        {"tool", 180},
                        {"leg_back", 18},
                        {"leg_front", -20}},
                       {0.3, 0.0, 0.0, 1.0, 1.0}},
                      {0.6,
                       {{"torso", 14},
                        {"head", 6},
                        {"cap", -6},
                        {"arm_back", 28},
                        {"arm_front", -72},
                        {"tool", 180},
                        {"leg_back", 18},
                        {"leg_front", -20}},
                       {0.3, 0.0, 0.0, 1.0, 1.0}}});
}

// Both arms swing together here, from 165 and 175 overhead to -40 and -50, as for a two-handed
// tool. The key at 0.65 gives back four degrees in each arm before the loop lifts them again. The
// tool sits at 180 for the same reason as in bash().
Json mine() {
    return animation(8, true, "pick",
                     {{0.0,
                       {{"torso", -6},
                        {"head", -6},
                        {"cap", 8},
                        {"arm_back", 165},
                        {"arm_front", 175},
                        {"tool", 180},
                        {"leg_back", 14},
                        {"leg_front", -18}}},
                      {0.5,
                       {{"torso", 22},
                        {"head", 8},
                        {"cap", -8},
                        {"arm_back", -40},
                        {"arm_front", -50},
                        {"tool", 180},
                        {"leg_back", 14},
                        {"leg_front", -22}},
                       {0.0, 0.2, 0.0, 1.0, 1.0}},
                      {0.65,
                       {{"torso", 22},
                        {"head", 8},
                        {"cap", -6},
                        {"arm_back", -36},
                        {"arm_front", -46},
                        {"tool", 180},
                        {"leg_back", 14},
                        {"leg_front", -22}},
                       {0.0, 0.2, 0.0, 1.0, 1.0}}});
}

// The spade is set 20 and then 10 degrees past the half turn that would line it up with the arm.
// The second key bends the torso from 18 to 28 and lowers the figure by 0.5, as if leaning on the
// handle.
Json dig() {
    return animation(4, true, "spade",
                     {{0.0,
                       {{"torso", 18},
                        {"head", 8},
                        {"arm_back", -38},
                        {"arm_front", -26},
                        {"tool", 200},
                        {"leg_back", 10},
                        {"leg_front", -12}}},
                      {0.5,
                       {{"torso", 28},
                        {"head", 12},
                        {"cap", 8},
                        {"arm_back", -22},
                        {"arm_front", -10},
                        {"tool", 190},
                        {"leg_back", 16},
                        {"leg_front", -18}},
                       {0.0, 0.5, 0.0, 1.0, 1.0}}});
}

// The second key swaps the limbs of the first: arms -92 and -122, legs 4 and -62. An edit to one
// key therefore belongs in the other with back and front exchanged. The figure stays 0.4 forward
// in both keys.
Json climb() {
    return animation(8, true, "",
                     {{0.0,
                       {{"torso", -6},
                        {"head", -14},
                        {"cap", 10},
                        {"arm_back", -92},
                        {"arm_front", -122},
                        {"leg_back", 4},
                        {"leg_front", -62}},
                       {0.4, 0.0, 0.0, 1.0, 1.0}},
                      {0.5,
                       {{"torso", -6},
                        {"head", -14},
                        {"cap", 4},
                        {"arm_back", -122},
                        {"arm_front", -92},
                        {"leg_back", -62},
                        {"leg_front", 4}},
                       {0.4, -0.4, 0.0, 1.0, 1.0}}});
}

// One helper makes all five keys, so they differ just in arm angle and depth. The arms mirror each
// other, and their angle goes up and down from key to key: 150, 118, 158, 122, 150. The depth
// grows in widening steps of 1.0, 1.1, 1.2 and 1.3, so the figure sinks faster towards the end.
Json drown() {
    const auto wave = [](double t, double arms, double sink) {
        return Key{t,
                   {{"head", -12},
                    {"cap", 14},
                    {"arm_back", arms},
                    {"arm_front", -arms},
                    {"leg_back", 20},
                    {"leg_front", -20}},
                   {0.0, sink, 0.0, 1.0, 1.0}};
    };
    return animation(24, false, "",
                     {wave(0.0, 150, 0.0), wave(0.25, 118, 1.0), wave(0.5, 158, 2.1), wave(0.75, 122, 3.3),
                      wave(1.0, 150, 4.6)});
}

// The sign of `hop` picks the leg pose: flail(0.4, -165, 100, -0.6) is in the air and gets legs at
// 34 and -30, while flail(0.6, -105, 160, 0.0) is on the ground and gets -20 and 24. The front
// arm's angle comes before the back one's in the arguments, the reverse of the order in the map.
Json burn() {
    const auto flail = [](double t, double front, double back, double hop) {
        return Key{t,
                   {{"torso", 6},
                    {"head", -10},
                    {"cap", 20},
                    {"arm_back", back},
                    {"arm_front", front},
                    {"leg_back", hop < 0 ? 34 : -20},
                    {"leg_front", hop < 0 ? -30 : 24}},
                   {0.0, hop, 0.0, 1.0, 1.0}};
    };
    return animation(20, false, "",
                     {flail(0.0, -150, 120, -0.6), flail(0.2, -100, 165, 0.0), flail(0.4, -165, 100, -0.6),
                      flail(0.6, -105, 160, 0.0), flail(0.8, -160, 110, -0.5), flail(1.0, -120, 150, 0.0)});
}

}  // namespace

Json WorkerMoves::skeleton() {
    return {{"hips", bone("root", 0.0, -2.5, "")},
            {"torso", bone("hips", 0.0, 0.0, "torso")},
            {"head", bone("torso", 0.1, -3.1, "head")},
            {"cap", bone("head", 0.25, -2.0, "cap")},
            {"arm_back", bone("torso", -0.2, -2.65, "arm", 0.8)},
            {"arm_front", bone("torso", 0.3, -2.65, "arm")},
            {"tool", bone("arm_front", 0.0, 2.85, "")},
            {"leg_back", bone("hips", -0.5, -0.1, "leg", 0.78)},
            {"leg_front", bone("hips", 0.5, -0.1, "leg")}};
}

// The tool comes just before the front arm, so the hand covers the handle. "hips" is absent
// because it has no part to paint.
Json WorkerMoves::draw_order() {
    return {"arm_back", "leg_back", "leg_front", "torso", "head", "cap", "tool", "arm_front"};
}

// The keys are the names state_animations() refers to, so they may differ from the function names:
// floating() is stored as "float", a reserved word in C++, and exiting() as "exit".
Json WorkerMoves::animations() {
    return {{"walk", walk()},      {"fall", fall()},   {"fall_umbrella", fall_umbrella()},
            {"float", floating()}, {"splat", splat()}, {"exit", exiting()},
            {"block", block()},    {"build", build()}, {"shrug", shrug()},
            {"bash", bash()},      {"mine", mine()},   {"dig", dig()},
            {"climb", climb()},    {"drown", drown()}, {"burn", burn()}};
}

// The position is the state's number, so "fall" is 0, "walk" 1 and "float" 10. Reordering or
// inserting entries gives states the wrong animation. "fall_umbrella" belongs to no state and
// can't be reached through this list.
Json WorkerMoves::state_animations() {
    return {"fall", "walk", "splat", "exit",  "block", "build", "shrug",
            "bash", "dig",  "climb", "float", "mine",  "drown", "burn"};
}

}  // namespace foldwick
