#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gfx/colour.h"
#include "platform/gfx/float_rect.h"
#include "platform/gfx/vec2.h"
#include "platform/ui/control.h"
#include "sim/mimble.h"
#include "sim/skill_rules.h"

namespace foldwick::ui {
class Label;
class Panel;
class TextureStyleBox;
}  // namespace foldwick::ui

namespace foldwick {

// The short texts over the play field: the tag that follows the mimble under the
// pointer, and the notice above the bottom bar that fades out. A pointer-transparent
// layer filling the HUD area, in HUD units; the HUD builds it and the mission
// controller fills it every frame. Owns the wording of every refusal.
class PlayInfo : public ui::Control {
public:
    // Makes the paper "label" frame with the given content margin; the notice fades it through its modulate.
    using FrameMaker = std::function<std::shared_ptr<ui::TextureStyleBox>(float content_margin)>;

    // Seconds a notice lives.
    static constexpr float NOTICE_SECONDS = 2.4f;
    // Seconds of fade-out at the end of a notice's life.
    static constexpr float NOTICE_FADE = 0.4f;
    // Czech names of the states, indexed by state value.
    static constexpr std::array<std::string_view, STATE_COUNT> STATE_NAMES = {
        "Padá",  "Chodec", "Splácl se", "Doma",     "Blokař", "Stavitel", "Stavitel bez cihel",
        "Razič", "Kopáč",  "Leze",      "Snáší se", "Horník", "Topí se",  "Hoří",
    };
    // Colour of the tag's reason line.
    static constexpr Colour REASON_COLOUR = Colour::from_rgba8(0x8a, 0x4a, 0x2c);

    // A layer keeping clear of bars `top_bar_height` and `bottom_bar_height` units high,
    // its frames made by `paper_label` (the kit's paper "label" unless told otherwise).
    PlayInfo(float top_bar_height, float bottom_bar_height,
             const FrameMaker& paper_label = paper_label_frame);

    // The kit's paper "label" frame with `content_margin`.
    static std::shared_ptr<ui::TextureStyleBox> paper_label_frame(float content_margin);

    // Tags `mimble` (null hides the tag) whose head top is at the screen point `screen_at`;
    // `crowd` mimbles are at the pointer; `reason` is a refusal text or empty.
    void show_target(const Mimble* mimble, Vec2 screen_at, int crowd, std::string_view reason);
    // Whether the tag shows.
    bool target_visible() const;
    // The tag's title line.
    const std::string& target_title() const;
    // The tag's reason line.
    const std::string& target_reason() const;
    // The tag's rectangle in layer units, as placed by the last `show_target`.
    FloatRect target_rect() const { return _tag_rect; }

    // Shows `text` as the notice for its full time, replacing one on show; empty is ignored.
    void show_notice(std::string text);
    // The notice's text while it shows, else empty.
    std::string notice_text() const;
    // The notice's opacity, 1 until its fade begins.
    float notice_opacity() const { return _notice_opacity; }
    // Advances the notice by `delta` seconds of real time (also while the game is paused).
    void update(float delta);

    // The Czech text for refusing `skill` to `mimble` (null for none) for `refusal`.
    static std::string refusal_text(SkillRules::Refusal refusal, Skill skill, const Mimble* mimble);
    // The verb of a working state, or empty for the others.
    static std::string_view work_name(State state);

protected:
    std::string_view default_kind() const override { return "PlayInfo"; }

private:
    static std::string title_for(const Mimble& mimble, int crowd);
    ui::Panel& build_tag(const FrameMaker& paper_label);
    ui::Panel& build_notice(const FrameMaker& paper_label);
    void place_tag(Vec2 at);
    void set_notice_opacity(float opacity);
    float ui_scale() const;

    float _top_bar_height;
    float _bottom_bar_height;
    ui::Panel* _tag = nullptr;
    ui::Label* _title = nullptr;
    ui::Label* _reason = nullptr;
    ui::Panel* _notice = nullptr;
    ui::Label* _notice_label = nullptr;
    std::shared_ptr<ui::TextureStyleBox> _notice_frame;
    FloatRect _tag_rect;
    float _notice_left = 0.0f;
    float _notice_opacity = 1.0f;
};

}  // namespace foldwick
