#pragma once

#include "platform/core/signal.h"
#include "platform/ui/layer.h"

namespace foldwick {

// The question before every mimble is set to explode: go on playing or start the countdowns. Dims the
// game and takes every pointer event while it shows; hidden when built.
class NukeConfirmation : public ui::Layer {
public:
    // A hidden question.
    NukeConfirmation();

    // The player answered: true starts the countdowns.
    Signal<bool> decided;

protected:
    std::string_view default_kind() const override { return "NukeConfirmation"; }
};

}  // namespace foldwick
