#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/gfx/affine.h"
#include "platform/gfx/float_rect.h"
#include "platform/gfx/vec2.h"

namespace foldwick {

// The parsed rig file of the paper figures: a skeleton of bones carrying atlas sprites, posed by keyframed
// animations. Bones and parts are referred to by their index; names are kept for lookups and messages.
// Pure data with pure operations: no GL, no files.
class PaperRig {
public:
    // Root offset x, y (logic pixels), rotation (degrees), scale x, y.
    using Root = std::array<float, 5>;

    // The root as it stands when nothing moves it.
    static constexpr Root REST_ROOT{0.0f, 0.0f, 0.0f, 1.0f, 1.0f};
    // Bone and part index that stands for none.
    static constexpr int NONE = -1;

    // One bone's angle in degrees.
    struct BoneAngle {
        int bone = NONE;
        float degrees = 0.0f;
    };

    // The angles a key (or a sampled pose) gives, in the order the key lists them, and the tool part shown.
    struct Pose {
        std::vector<BoneAngle> angles;
        int tool = NONE;

        // The angle of `bone`, if the pose has one.
        const float* angle_of(int bone) const;
    };

    // A pose with its root, the result of sampling an animation.
    struct Sample {
        Pose pose;
        Root root = REST_ROOT;
    };

    struct Keyframe {
        float t = 0.0f;
        Pose pose;
        Root root = REST_ROOT;
    };

    struct Animation {
        std::string name;
        std::vector<Keyframe> keys;
        bool loop = true;
        float cycle = 1.0f;
        int tool = NONE;
        int unfold_ticks = 0;
    };

    struct Bone {
        std::string name;
        // NONE for a bone hanging from the root frame (and for the entry named "root" itself).
        int parent = NONE;
        Vec2 joint;
        int part = NONE;
        float shade = 1.0f;
    };

    struct Part {
        std::string name;
        FloatRect region;
        Vec2 pivot;
    };

    // The rig of a rig file's text; nullopt with `error` set when it is not a complete rig.
    static std::optional<PaperRig> parse(std::string_view text, std::string& error);

    // Atlas pixels per logic pixel.
    float atlas_scale() const { return _atlas_scale; }
    // Length of a cross-fade between two animations, in ticks.
    float blend_ticks() const { return _blend_ticks; }
    // The animation of each mimble state, by the state's number.
    const std::vector<std::string>& state_animations() const { return _state_animations; }
    // The animations by name.
    const std::map<std::string, Animation, std::less<>>& animations() const { return _animations; }
    // The named animation, or nullptr.
    const Animation* animation(std::string_view name) const;
    // Every bone; a bone's index is its place here.
    const std::vector<Bone>& bones() const { return _bones; }
    // Bones to draw, back to front.
    const std::vector<int>& draw_order() const { return _draw_order; }
    // Every part; a part's index is its place here.
    const std::vector<Part>& parts() const { return _parts; }
    // The index of the named bone or part, or NONE.
    int bone_index(std::string_view name) const;
    int part_index(std::string_view name) const;
    // The index of the bone named "tool", which shows the pose's tool part; NONE without one.
    int tool_bone() const { return _tool_bone; }

    // The pose, root and tool of `animation` at cycle position `t` (eased between keys).
    static Sample sample(const Animation& animation, float t);
    // Each bone's frame (bone coordinates to figure coordinates) under `pose` and `root`, indexed by bone;
    // bones outside the draw order and their ancestors keep the root frame.
    std::vector<Affine> part_transforms(const Pose& pose, const Root& root) const;
    // The root frame alone.
    static Affine root_frame(const Root& root);

private:
    float _atlas_scale = 32.0f;
    float _blend_ticks = 0.0f;
    std::vector<std::string> _state_animations;
    std::map<std::string, Animation, std::less<>> _animations;
    std::vector<Bone> _bones;
    std::vector<int> _draw_order;
    // Every bone the draw order needs, parents before children.
    std::vector<int> _resolve_order;
    std::vector<Part> _parts;
    int _tool_bone = NONE;

    bool read_parts(const nlohmann::ordered_json& rig, std::string& error);
    bool read_skeleton(const nlohmann::ordered_json& rig, std::string& error);
    bool read_animations(const nlohmann::ordered_json& rig, std::string& error);
};

}  // namespace foldwick
