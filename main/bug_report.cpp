/*
 * Turns the device facts and the caller's extra entries into one text, then hands it to the user
 * through the clipboard and, when a tracker is set, through a prefilled issue form. send() runs
 * the whole path: diagnostics() writes the text, issue_url() encodes it into the address.
 */
#include "main/bug_report.h"

#include <array>
#include <charconv>

namespace foldwick {

namespace {

std::string size_text(SystemServices::Size size) {
    // Appending, rather than "(" + text, keeps g++ 12 from a false -Wrestrict alarm.
    std::string text = "(";
    text += std::to_string(size.width) + ", " + std::to_string(size.height) + ")";
    return text;
}

// Two decimals whatever the process locale says.
std::string two_decimals(double value) {
    // A value too long for the buffer makes to_chars fail, which gives "?"; 1.5 gives "1.50".
    std::array<char, 64> buffer{};
    auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
    if (error != std::errc()) return "?";
    return {buffer.data(), end};
}

// Compares plain ASCII ranges, as std::isalnum could accept more letters under another locale.
bool is_unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

}  // namespace

std::string BugReport::version(std::string_view configured) {
    return configured.empty() ? std::string("?") : std::string(configured);
}

bool BugReport::is_test_build(std::string_view version) {
    // "1.2.0-beta" counts as a test build, "1.2.0" does not.
    return version.find('-') != std::string_view::npos;
}

std::string BugReport::diagnostics(const SystemServices::Facts& facts, const Extra& extra,
                                   std::string_view version_text) {
    std::string text = "Foldwick " + std::string(version_text);
    text += "\nSystém: " + facts.os_name + " " + facts.os_version + ", zařízení " + facts.device_model;
    text += "\nProcesor: " + facts.processor_name + ", " + std::to_string(facts.processor_count) + " vláken";
    text += "\nGrafika: " + facts.adapter_vendor + " " + facts.adapter_name + ", " + facts.renderer +
            ", API " + facts.graphics_api_version;
    text += "\nObrazovka: " + size_text(facts.screen_size) + ", okno " + size_text(facts.window_size) +
            ", měřítko " + two_decimals(facts.screen_scale);
    text += "\nJazyk: " + facts.locale;
    // Values are written as they are, so a line break in one splits its entry over several lines.
    for (const auto& [caption, value] : extra) text += "\n" + caption + ": " + value;
    return text;
}

std::string BugReport::percent_encode(std::string_view text) {
    static constexpr std::string_view HEX = "0123456789ABCDEF";
    std::string encoded;
    // Three characters per byte is the worst case, so the text never has to grow.
    encoded.reserve(text.size() * 3);
    for (char byte : text) {
        // A plain char may be negative, and its shifted value would then be no valid index into
        // HEX. As unsigned, the UTF-8 bytes of "á" give "%C3%A1".
        auto c = static_cast<unsigned char>(byte);
        if (is_unreserved(c)) {
            encoded += byte;
        } else {
            encoded += '%';
            encoded += HEX[c >> 4];
            encoded += HEX[c & 0x0F];
        }
    }
    return encoded;
}

// Just `text` is encoded, so that an "&" or a line break in it cannot cut the parameter short; the
// tracker goes in unchanged.
std::string BugReport::issue_url(std::string_view text, std::string_view tracker) {
    return std::string(tracker) + "/issues/new?template=" + std::string(TEMPLATE) +
           "&diagnostika=" + percent_encode(text);
}

std::string BugReport::send(SystemServices& services, const Extra& extra, std::string_view tracker) {
    std::string text = diagnostics(services.facts(), extra);
    // Copied whether or not a form opens, so the user can paste the text elsewhere.
    services.copy_to_clipboard(text);
    if (opens_form(tracker)) services.open_in_browser(issue_url(text, tracker));
    return text;
}

}  // namespace foldwick
