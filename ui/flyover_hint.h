#pragma once

#include "platform/core/signal.h"
#include "platform/ui/layer.h"

namespace foldwick::ui {
class Label;
}  // namespace foldwick::ui

namespace foldwick {

// The caption over the opening flight across the level, and the surface that lets any press skip it:
// it takes every pointer event over the whole screen, the bars included, and draws only its caption.
// Hidden when built.
class FlyoverHint : public ui::Layer {
public:
    // The caption with a mouse and keys.
    static constexpr std::string_view DESKTOP_TEXT = "Přelet mapy · klikni nebo stiskni klávesu a hraj";
    // The caption on a touch screen.
    static constexpr std::string_view TOUCH_TEXT = "Přelet mapy · klepni a hraj";

    // A hidden hint worded for a mouse and keys.
    FlyoverHint();

    // Words the caption for a touch screen or for a mouse and keys.
    void set_touch_mode(bool touch_mode);

    // The caption shown.
    const std::string& text() const;

    // A press anywhere asked to skip the flight.
    Signal<> skipped;

    bool on_pointer(const ui::PointerEvent& event) override;

protected:
    std::string_view default_kind() const override { return "FlyoverHint"; }

private:
    ui::Label* _caption = nullptr;
};

}  // namespace foldwick
