#pragma once

#include <string>

#include "ui/captioned_button.h"

namespace foldwick {

// The main menu's continue button: the play icon at its left and, beside it, a title over a note.
class ContinueButton : public CaptionedButton {
public:
    // An empty button `width` by `height` units.
    ContinueButton(float width, float height);

    // Shows `title` over `note`.
    void show(std::string title, std::string note);
    // The note shown.
    const std::string& note() const;

private:
    ui::Label* _note = nullptr;
};

}  // namespace foldwick
