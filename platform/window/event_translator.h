#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <SDL.h>

#include "platform/core/input_event.h"
#include "platform/core/pixel_size.h"

namespace foldwick {

// Turns SDL's events into the game's input records. It remembers what the
// translation needs across events: the sizes of the window and of its
// drawable, the last pointer position, the Ctrl keys held and the finger
// indices of the touches in progress.
class EventTranslator {
public:
    // Zoom factor of one notch of Ctrl+wheel.
    static constexpr float CTRL_WHEEL_FACTOR = 1.1F;
    // Zoom gained per unit of SDL's multi-finger distance change (fractions of the pad).
    static constexpr float MAGNIFY_GAIN = 4.0F;

    // Tells the window's size and its drawable size; both start at 1 x 1.
    void set_sizes(PixelSize window_size, PixelSize drawable_size);
    // The records `event` stands for; none for an event the game does not use.
    std::vector<InputEvent> translate(const SDL_Event& event);
    // Releases every touch in progress, as cancelled (focus lost, background).
    std::vector<InputEvent> cancel_touches();

private:
    std::vector<InputEvent> translate_key(const SDL_KeyboardEvent& event);
    InputEvent translate_button(const SDL_MouseButtonEvent& event) const;
    InputEvent translate_motion(const SDL_MouseMotionEvent& event);
    InputEvent translate_wheel(const SDL_MouseWheelEvent& event) const;
    std::vector<InputEvent> translate_finger(const SDL_TouchFingerEvent& event);
    std::vector<InputEvent> translate_gesture(const SDL_MultiGestureEvent& event) const;
    std::vector<InputEvent> translate_window(const SDL_WindowEvent& event);
    std::vector<InputEvent> translate_application(std::uint32_t type);
    InputEvent touch_record(InputEvent::Type type, int finger, const SDL_TouchFingerEvent& event) const;
    int free_finger_index() const;
    float scale_x() const;
    float scale_y() const;

    PixelSize _window_size{1, 1};
    PixelSize _drawable_size{1, 1};
    float _pointer_x = 0.0F;
    float _pointer_y = 0.0F;
    bool _left_ctrl = false;
    bool _right_ctrl = false;
    // SDL's finger ids to the game's small indices, and each finger's last position.
    struct Touch {
        int index = 0;
        float x = 0.0F;
        float y = 0.0F;
    };
    std::map<SDL_FingerID, Touch> _touches;
};

}  // namespace foldwick
