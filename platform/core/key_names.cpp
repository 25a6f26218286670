/*
 * One constant table pairs keys with their text names, and both lookups and the public listing
 * read that same table, so the two directions cannot disagree. Turning a key into a name and a
 * name into a key are linear searches from the front that stop at the first match. The table is
 * built at compile time and never changes, so the functions need no set-up call and share no
 * mutable state.
 */
#include "platform/core/key_names.h"

#include <algorithm>
#include <array>

namespace foldwick {

namespace {

// The array's length is deduced from the rows, so adding a key takes one new row and no count to
// update. Keys and names must each stay unique, because a search returns the first match and a
// later duplicate would never be found. The lookups do not depend on the order of the rows, but
// callers of table() see them in exactly this order.
constexpr std::array ENTRIES = {
    KeyNames::Entry{Key::KEY_A, "KeyA"},
    KeyNames::Entry{Key::KEY_B, "KeyB"},
    KeyNames::Entry{Key::KEY_C, "KeyC"},
    KeyNames::Entry{Key::KEY_D, "KeyD"},
    KeyNames::Entry{Key::KEY_E, "KeyE"},
    KeyNames::Entry{Key::KEY_F, "KeyF"},
    KeyNames::Entry{Key::KEY_G, "KeyG"},
    KeyNames::Entry{Key::KEY_H, "KeyH"},
    KeyNames::Entry{Key::KEY_I, "KeyI"},
    KeyNames::Entry{Key::KEY_J, "KeyJ"},
    KeyNames::Entry{Key::KEY_K, "KeyK"},
    KeyNames::Entry{Key::KEY_L, "KeyL"},
    KeyNames::Entry{Key::KEY_M, "KeyM"},
    KeyNames::Entry{Key::KEY_N, "KeyN"},
    KeyNames::Entry{Key::KEY_O, "KeyO"},
    KeyNames::Entry{Key::KEY_P, "KeyP"},
    KeyNames::Entry{Key::KEY_Q, "KeyQ"},
    KeyNames::Entry{Key::KEY_R, "KeyR"},
    KeyNames::Entry{Key::KEY_S, "KeyS"},
    KeyNames::Entry{Key::KEY_T, "KeyT"},
    KeyNames::Entry{Key::KEY_U, "KeyU"},
    KeyNames::Entry{Key::KEY_V, "KeyV"},
    KeyNames::Entry{Key::KEY_W, "KeyW"},
    KeyNames::Entry{Key::KEY_X, "KeyX"},
    KeyNames::Entry{Key::KEY_Y, "KeyY"},
    KeyNames::Entry{Key::KEY_Z, "KeyZ"},
    KeyNames::Entry{Key::DIGIT_1, "Digit1"},
    KeyNames::Entry{Key::DIGIT_2, "Digit2"},
    KeyNames::Entry{Key::DIGIT_3, "Digit3"},
    KeyNames::Entry{Key::DIGIT_4, "Digit4"},
    KeyNames::Entry{Key::DIGIT_5, "Digit5"},
    KeyNames::Entry{Key::DIGIT_6, "Digit6"},
    KeyNames::Entry{Key::DIGIT_7, "Digit7"},
    KeyNames::Entry{Key::DIGIT_8, "Digit8"},
    KeyNames::Entry{Key::DIGIT_9, "Digit9"},
    KeyNames::Entry{Key::DIGIT_0, "Digit0"},
    KeyNames::Entry{Key::ENTER, "Enter"},
    KeyNames::Entry{Key::ESCAPE, "Escape"},
    KeyNames::Entry{Key::BACKSPACE, "Backspace"},
    KeyNames::Entry{Key::TAB, "Tab"},
    KeyNames::Entry{Key::SPACE, "Space"},
    KeyNames::Entry{Key::MINUS, "Minus"},
    KeyNames::Entry{Key::EQUAL, "Equal"},
    KeyNames::Entry{Key::BRACKET_LEFT, "BracketLeft"},
    KeyNames::Entry{Key::BRACKET_RIGHT, "BracketRight"},
    KeyNames::Entry{Key::BACKSLASH, "Backslash"},
    KeyNames::Entry{Key::SEMICOLON, "Semicolon"},
    KeyNames::Entry{Key::QUOTE, "Quote"},
    KeyNames::Entry{Key::BACKQUOTE, "Backquote"},
    KeyNames::Entry{Key::COMMA, "Comma"},
    KeyNames::Entry{Key::PERIOD, "Period"},
    KeyNames::Entry{Key::SLASH, "Slash"},
    KeyNames::Entry{Key::CAPS_LOCK, "CapsLock"},
    KeyNames::Entry{Key::F1, "F1"},
    KeyNames::Entry{Key::F2, "F2"},
    KeyNames::Entry{Key::F3, "F3"},
    KeyNames::Entry{Key::F4, "F4"},
    KeyNames::Entry{Key::F5, "F5"},
    KeyNames::Entry{Key::F6, "F6"},
    KeyNames::Entry{Key::F7, "F7"},
    KeyNames::Entry{Key::F8, "F8"},
    KeyNames::Entry{Key::F9, "F9"},
    KeyNames::Entry{Key::F10, "F10"},
    KeyNames::Entry{Key::F11, "F11"},
    KeyNames::Entry{Key::F12, "F12"},
    KeyNames::Entry{Key::PRINT_SCREEN, "PrintScreen"},
    KeyNames::Entry{Key::SCROLL_LOCK, "ScrollLock"},
    KeyNames::Entry{Key::PAUSE, "Pause"},
    KeyNames::Entry{Key::INSERT, "Insert"},
    KeyNames::Entry{Key::HOME, "Home"},
    KeyNames::Entry{Key::PAGE_UP, "PageUp"},
    KeyNames::Entry{Key::DELETE, "Delete"},
    KeyNames::Entry{Key::END, "End"},
    KeyNames::Entry{Key::PAGE_DOWN, "PageDown"},
    KeyNames::Entry{Key::ARROW_RIGHT, "ArrowRight"},
    KeyNames::Entry{Key::ARROW_LEFT, "ArrowLeft"},
    KeyNames::Entry{Key::ARROW_DOWN, "ArrowDown"},
    KeyNames::Entry{Key::ARROW_UP, "ArrowUp"},
    KeyNames::Entry{Key::NUM_LOCK, "NumLock"},
    KeyNames::Entry{Key::NUMPAD_DIVIDE, "NumpadDivide"},
    KeyNames::Entry{Key::NUMPAD_MULTIPLY, "NumpadMultiply"},
    KeyNames::Entry{Key::NUMPAD_SUBTRACT, "NumpadSubtract"},
    KeyNames::Entry{Key::NUMPAD_ADD, "NumpadAdd"},
    KeyNames::Entry{Key::NUMPAD_ENTER, "NumpadEnter"},
    KeyNames::Entry{Key::NUMPAD_1, "Numpad1"},
    KeyNames::Entry{Key::NUMPAD_2, "Numpad2"},
    KeyNames::Entry{Key::NUMPAD_3, "Numpad3"},
    KeyNames::Entry{Key::NUMPAD_4, "Numpad4"},
    KeyNames::Entry{Key::NUMPAD_5, "Numpad5"},
    KeyNames::Entry{Key::NUMPAD_6, "Numpad6"},
    KeyNames::Entry{Key::NUMPAD_7, "Numpad7"},
    KeyNames::Entry{Key::NUMPAD_8, "Numpad8"},
    KeyNames::Entry{Key::NUMPAD_9, "Numpad9"},
    KeyNames::Entry{Key::NUMPAD_0, "Numpad0"},
    KeyNames::Entry{Key::NUMPAD_DECIMAL, "NumpadDecimal"},
    KeyNames::Entry{Key::INTL_BACKSLASH, "IntlBackslash"},
    KeyNames::Entry{Key::CONTEXT_MENU, "ContextMenu"},
    KeyNames::Entry{Key::NUMPAD_EQUAL, "NumpadEqual"},
    KeyNames::Entry{Key::CONTROL_LEFT, "ControlLeft"},
    KeyNames::Entry{Key::SHIFT_LEFT, "ShiftLeft"},
    KeyNames::Entry{Key::ALT_LEFT, "AltLeft"},
    KeyNames::Entry{Key::META_LEFT, "MetaLeft"},
    KeyNames::Entry{Key::CONTROL_RIGHT, "ControlRight"},
    KeyNames::Entry{Key::SHIFT_RIGHT, "ShiftRight"},
    KeyNames::Entry{Key::ALT_RIGHT, "AltRight"},
    KeyNames::Entry{Key::META_RIGHT, "MetaRight"},
    KeyNames::Entry{Key::BROWSER_BACK, "BrowserBack"},
};

}  // namespace

// The span refers to the static table itself, so it stays valid for the whole run and copies
// nothing.
std::span<const KeyNames::Entry> KeyNames::table() { return ENTRIES; }

// Searches by key. The returned view points at a string literal in the table, so callers may keep
// it without copying the text.
std::string_view KeyNames::name(Key key) {
    // The whole table may be walked for one lookup, which is cheap at this size.
    const auto found =
        std::find_if(ENTRIES.begin(), ENTRIES.end(), [key](const Entry& entry) { return entry.key == key; });
    // A key without a row, such as Key::UNKNOWN, gives an empty view, which no row uses as its
    // name.
    return found == ENTRIES.end() ? std::string_view() : found->name;
}

// The reverse search, by name. "KeyF" gives Key::KEY_F, while "keyf" and "F" give nothing, because
// the whole text is compared and case counts.
std::optional<Key> KeyNames::key(std::string_view name) {
    // The view is only read during the search, so the caller's text need not outlive the call.
    const auto found = std::find_if(ENTRIES.begin(), ENTRIES.end(),
                                    [name](const Entry& entry) { return entry.name == name; });
    // The end position refers to no row, so it must be ruled out before the key is read.
    if (found == ENTRIES.end()) {
        // An empty optional, not Key::UNKNOWN, reports the failure, so a caller has to handle a
        // misspelt name explicitly.
        return std::nullopt;
    }
    return found->key;
}

}  // namespace foldwick
