#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/core/key.h"

namespace foldwick {

// The names of keys as the web's KeyboardEvent.code spells them ("KeyF",
// "Digit1", "ArrowLeft"), so scripted runs can name keys in plain text.
class KeyNames {
public:
    // One key and its name.
    struct Entry {
        Key key;
        std::string_view name;
    };

    // Every named key, in the order of their numbers.
    static std::span<const Entry> table();
    // The name of `key`; empty when it has none.
    static std::string_view name(Key key);
    // The key called `name` (exact spelling); none for an unknown name.
    static std::optional<Key> key(std::string_view name);
};

}  // namespace foldwick
