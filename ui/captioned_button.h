#pragma once

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace foldwick {

// A text-less button whose words are labels laid out inside it; its caption is its title label's text,
// what a player reads on it first.
class CaptionedButton : public ui::Button {
public:
    // The title's text.
    const std::string& caption() const { return _title->text(); }

protected:
    // The label that reads as the button's caption; set once by the subclass.
    ui::Label* _title = nullptr;
};

}  // namespace foldwick
