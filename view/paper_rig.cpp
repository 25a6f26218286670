/*
 * Reads a rig from JSON text and computes poses from it. Parsing goes through parts, then bones,
 * then animations, because each step turns names into indices of lists filled earlier; a reported
 * fault in one of them ends the parse without a rig. At run time, sampling blends two neighbouring
 * keys into a pose and a root, and part_transforms turns these into one frame per bone, parents
 * first. The stored indices are positions in the bone and part lists, so those lists must keep
 * their order after parsing.
 */
#include "view/paper_rig.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

namespace foldwick {

namespace {

using Json = nlohmann::ordered_json;

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// Maps 0 to 0, 0.25 to about 0.146, 0.5 to 0.5 and 1 to 1. The slope is zero at both ends, so
// motion slows to rest at each key.
float eased(float f) { return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * f); }

// Callers pass a null value for an absent key, which fails the array test, so a missing list and a
// malformed one are treated alike.
bool is_number_list(const Json& value, std::size_t size) {
    return value.is_array() && value.size() == size &&
           std::all_of(value.begin(), value.end(), [](const Json& entry) { return entry.is_number(); });
}

// Does no checking of its own: is_number_list with size 2 must have accepted the value first.
Vec2 read_point(const Json& value) { return {value[0].get<float>(), value[1].get<float>()}; }

bool fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

}  // namespace

// Null means the pose does not mention the bone, which sample treats differently from an angle of
// 0. The pointer leads into `angles` and is valid only until that list changes.
const float* PaperRig::Pose::angle_of(int bone) const {
    for (const BoneAngle& angle : angles) {
        if (angle.bone == bone) return &angle.degrees;
    }
    return nullptr;
}

std::optional<PaperRig> PaperRig::parse(std::string_view text, std::string& error) {
    // With exceptions turned off, malformed text yields a discarded value. That is not an object
    // either, so the next test covers both syntax errors and a wrong top level.
    const Json rig = Json::parse(text, nullptr, false);
    if (!rig.is_object()) {
        error = "the rig is not a JSON object";
        return std::nullopt;
    }
    // The code below reads these keys with operator[] on a const object, which requires the key to
    // exist, so their presence has to be settled first.
    for (const char* key : {"atlas_scale", "state_animations", "animations", "blend_ticks", "skeleton",
                            "draw_order", "parts"}) {
        if (!rig.contains(key)) {
            error = std::string("the rig lacks \"") + key + "\"";
            return std::nullopt;
        }
    }
    PaperRig result;
    if (!rig["atlas_scale"].is_number() || !rig["blend_ticks"].is_number()) {
        error = "the rig's atlas_scale and blend_ticks must be numbers";
        return std::nullopt;
    }
    result._atlas_scale = rig["atlas_scale"].get<float>();
    result._blend_ticks = rig["blend_ticks"].get<float>();
    // The order matters: bones look up their parts, and animations look up both bones and tool
    // parts.
    if (!result.read_parts(rig, error) || !result.read_skeleton(rig, error) ||
        !result.read_animations(rig, error)) {
        return std::nullopt;
    }
    return result;
}

bool PaperRig::read_parts(const Json& rig, std::string& error) {
    if (!rig["parts"].is_object()) return fail(error, "the rig's parts are not an object");
    for (const auto& [name, part] : rig["parts"].items()) {
        if (!is_number_list(part.value("region", Json()), 4) ||
            !is_number_list(part.value("pivot", Json()), 2))
            return fail(error, "part \"" + name + "\" needs a region and a pivot");
        const Json& region = part["region"];
        _parts.push_back(
            {name,
             {region[0].get<float>(), region[1].get<float>(), region[2].get<float>(), region[3].get<float>()},
             read_point(part["pivot"])});
    }
    // A rig without this part is refused even if no bone names it.
    if (part_index("cap") == NONE) return fail(error, "the rig has no part \"cap\"");
    return true;
}

bool PaperRig::read_skeleton(const Json& rig, std::string& error) {
    const Json& skeleton = rig["skeleton"];
    if (!skeleton.is_object()) return fail(error, "the rig's skeleton is not an object");
    // All names are entered before any parent is resolved, so a bone may hang from one listed
    // later in the file.
    for (const auto& [name, bone] : skeleton.items()) {
        _bones.emplace_back();
        _bones.back().name = name;
    }
    for (Bone& bone : _bones) {
        const Json& entry = skeleton[bone.name];
        const std::string parent = entry.value("parent", std::string("root"));
        // "root" is accepted as a parent even when the skeleton has no entry of that name; the
        // bone then has parent NONE. Either way it hangs from the root frame, since
        // part_transforms leaves a "root" entry at that frame.
        bone.parent = bone.name == "root" ? NONE : bone_index(parent);
        if (parent != "root" && bone.parent == NONE)
            return fail(error, "bone \"" + bone.name + "\" hangs from an unknown bone");
        // A missing or malformed joint is no fault; the bone keeps its default one.
        if (is_number_list(entry.value("joint", Json()), 2)) bone.joint = read_point(entry["joint"]);
        const std::string part = entry.value("part", std::string());
        bone.part = part.empty() ? NONE : part_index(part);
        if (!part.empty() && bone.part == NONE)
            return fail(error, "bone \"" + bone.name + "\" names an unknown part");
        bone.shade = entry.value("shade", 1.0f);
    }
    _tool_bone = bone_index("tool");
    for (const Json& name : rig["draw_order"]) {
        const int bone = bone_index(name.is_string() ? name.get<std::string>() : std::string());
        if (bone == NONE) return fail(error, "the draw order names an unknown bone");
        _draw_order.push_back(bone);
    }
    // Ancestors first: a bone is added once its parent is.
    for (const int drawn : _draw_order) {
        // Climbs from the drawn bone until it meets the top or a bone already resolved, then
        // appends the chain reversed. For a hand on an arm on a body, the chain is hand, arm, body
        // and the order gains body, arm, hand; a head on the same body later adds only itself.
        std::vector<int> chain;
        for (int bone = drawn; bone != NONE && std::find(_resolve_order.begin(), _resolve_order.end(),
                                                         bone) == _resolve_order.end();
             bone = _bones[bone].parent) {
            // Without this test, two bones naming each other as parent would keep the climb going
            // forever.
            if (std::find(chain.begin(), chain.end(), bone) != chain.end())
                return fail(error, "bone \"" + _bones[bone].name + "\" is its own ancestor");
            chain.push_back(bone);
        }
        _resolve_order.insert(_resolve_order.end(), chain.rbegin(), chain.rend());
    }
    return true;
}

bool PaperRig::read_animations(const Json& rig, std::string& error) {
    if (!rig["animations"].is_object()) return fail(error, "the rig's animations are not an object");
    // An empty name is valid and means no tool, while an unknown name also gives NONE but returns
    // false. The return value is what tells the two apart.
    const auto tool_of = [this](const Json& entry, int& tool) {
        const std::string name = entry.get<std::string>();
        tool = name.empty() ? NONE : part_index(name);
        return name.empty() || tool != NONE;
    };
    for (const auto& [name, entry] : rig["animations"].items()) {
        Animation animation;
        animation.name = name;
        animation.loop = entry.value("loop", true);
        animation.cycle = entry.value("cycle", 1.0f);
        animation.unfold_ticks = entry.value("unfold_ticks", 0);
        if (!tool_of(entry.value("tool", Json("")), animation.tool))
            return fail(error, "animation \"" + name + "\" names an unknown tool");
        const Json keys = entry.value("keys", Json::array());
        for (const Json& key : keys) {
            Keyframe frame;
            frame.t = key.value("t", 0.0f);
            const Json pose = key.value("pose", Json::object());
            for (const auto& [bone, degrees] : pose.items()) {
                const int index = bone_index(bone);
                if (index == NONE || !degrees.is_number())
                    return fail(error, "animation \"" + name + "\" poses an unknown bone \"" + bone + "\"");
                frame.pose.angles.push_back({index, degrees.get<float>()});
            }
            // A key without a full list of five numbers keeps REST_ROOT.
            if (is_number_list(key.value("root", Json()), 5)) {
                for (std::size_t i = 0; i < 5; ++i) frame.root[i] = key["root"][i].get<float>();
            }
            // Each key starts with the animation's tool and may replace it; an empty name in the
            // key hides the tool for that stretch.
            frame.pose.tool = animation.tool;
            if (key.contains("tool") && !tool_of(key["tool"], frame.pose.tool))
                return fail(error, "animation \"" + name + "\" names an unknown tool");
            animation.keys.push_back(std::move(frame));
        }
        // sample reads the first key unconditionally, so an animation without keys must not get
        // past this point.
        if (animation.keys.empty() || animation.cycle <= 0.0f)
            return fail(error, "animation \"" + name + "\" needs keys and a cycle");
        _animations.emplace(name, std::move(animation));
    }
    // Runs after the animations are stored, because each name is checked against them. List order
    // is kept, as a state's number is its position here.
    for (const Json& name : rig["state_animations"]) {
        _state_animations.push_back(name.is_string() ? name.get<std::string>() : std::string());
        if (animation(_state_animations.back()) == nullptr)
            return fail(error, "state_animations names an unknown animation");
    }
    return true;
}

const PaperRig::Animation* PaperRig::animation(std::string_view name) const {
    const auto found = _animations.find(name);
    return found == _animations.end() ? nullptr : &found->second;
}

int PaperRig::bone_index(std::string_view name) const {
    const auto found =
        std::find_if(_bones.begin(), _bones.end(), [name](const Bone& b) { return b.name == name; });
    return found == _bones.end() ? NONE : static_cast<int>(found - _bones.begin());
}

int PaperRig::part_index(std::string_view name) const {
    const auto found =
        std::find_if(_parts.begin(), _parts.end(), [name](const Part& p) { return p.name == name; });
    return found == _parts.end() ? NONE : static_cast<int>(found - _parts.begin());
}

// Expects the keys in ascending t, which parsing takes over from the file. A looping position
// wraps, so 2.25 becomes 0.25 and -0.25 becomes 0.75; otherwise it is clamped to 0 to 1.
PaperRig::Sample PaperRig::sample(const Animation& animation, float t) {
    const std::vector<Keyframe>& keys = animation.keys;
    t = animation.loop ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Keyframe& key = keys[i];
        const bool last = i + 1 == keys.size();
        // A non-looping animation has nothing to blend towards after its last key, so it holds
        // that pose.
        if (last && !animation.loop) return {key.pose, key.root};
        const Keyframe& next = last ? keys.front() : keys[i + 1];
        // In a loop the last key blends into the first one of the next cycle. With keys at 0 and
        // 0.5, the last span runs from 0.5 to 1, and t = 0.75 lies halfway through it.
        const float next_t = last ? 1.0f + next.t : next.t;
        // The span excludes its end, so the division below never sees a zero length, and of two
        // keys at the same t the later one takes over at once.
        if (!(key.t <= t && t < next_t)) continue;
        const float f = eased((t - key.t) / (next_t - key.t));
        // The tool is not blended: the earlier key's tool stays until the next key is reached.
        Sample result{{{}, key.pose.tool}, key.root};
        // Only bones of the earlier key appear in the result, and one that the next key omits
        // holds its angle. Degrees are blended as plain numbers, so 10 to 30 gives 20 halfway, and
        // 350 to 10 turns back through 180 rather than crossing 360.
        for (const BoneAngle& angle : key.pose.angles) {
            const float* to = next.pose.angle_of(angle.bone);
            const float b = to != nullptr ? *to : angle.degrees;
            result.pose.angles.push_back({angle.bone, angle.degrees + (b - angle.degrees) * f});
        }
        for (std::size_t entry = 0; entry < result.root.size(); ++entry)
            result.root[entry] += (next.root[entry] - key.root[entry]) * f;
        return result;
    }
    // A looping position before the first key falls in no span and gets that key unblended.
    return {keys.front().pose, keys.front().root};
}

// Scale acts first, then rotation, then the offset, so the offset is neither turned nor stretched.
Affine PaperRig::root_frame(const Root& root) {
    return Affine::translation({root[0], root[1]}) * Affine::rotation(radians(root[2])) *
           Affine::scaling({root[3], root[4]});
}

std::vector<Affine> PaperRig::part_transforms(const Pose& pose, const Root& root) const {
    // Bones the pose does not mention stay at 0 degrees. The pose's bone indices are used
    // unchecked, so they must come from this same rig.
    std::vector<float> angles(_bones.size(), 0.0f);
    for (const BoneAngle& angle : pose.angles) angles[angle.bone] = angle.degrees;
    const Affine base = root_frame(root);
    std::vector<Affine> frames(_bones.size(), base);
    // Parents come before children in this order, so the parent's frame is already final when it
    // is read. Bones not in the list keep the base frame they were filled with.
    for (const int bone : _resolve_order) {
        const Bone& b = _bones[bone];
        if (b.name == "root") continue;
        const Affine& parent = b.parent == NONE ? base : frames[b.parent];
        // The joint is given in the parent's coordinates, and the bone turns about it, carrying
        // its children along.
        frames[bone] = parent * Affine::translation(b.joint) * Affine::rotation(radians(angles[bone]));
    }
    return frames;
}

}  // namespace foldwick
