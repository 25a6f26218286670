#pragma once

#include <string>
#include <string_view>

#include "ui/captioned_button.h"

namespace foldwick::ui {
class Control;
class ImageView;
class Label;
}  // namespace foldwick::ui

namespace foldwick {

// One mission of the mission select: a text-less button showing the mission's title, a status line, its
// stars and difficulty dots along the bottom and a badge in the bottom-right corner.
class MissionCard : public CaptionedButton {
public:
    // What a card shows.
    struct Look {
        std::string title;
        std::string status;
        // Empty for no badge.
        std::string badge;
        bool locked = false;
        int stars = 0;
        int tier = 0;
    };

    // An empty card.
    MissionCard();

    // Shows `look`; a locked card cannot be pressed and shows no marks.
    void show(const Look& look);
    // Moves the marks and the badge closer to the bottom edge on low cards.
    void set_compact(bool compact);

    // The title shown.
    const std::string& title() const { return caption(); }
    // The status line shown.
    const std::string& status() const;
    // The badge icon's name, empty for none.
    const std::string& badge() const { return _badge_name; }

private:
    void place_marks();

    ui::Label* _status = nullptr;
    ui::Control* _marks = nullptr;
    ui::ImageView* _badge = nullptr;
    std::string _badge_name;
    bool _compact = false;
};

}  // namespace foldwick
