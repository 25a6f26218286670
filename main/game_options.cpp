/*
 * Turns the command line into a GameOptions or an error message for the player. The parser tries
 * each argument as a bare flag first, then looks it up in a table that pairs each valued option
 * with a function that checks and stores its value. The first unknown option, missing value or
 * rejected value ends parsing with no options at all. Rules that span several options are checked
 * after the loop, so the order of arguments doesn't affect them.
 */
#include "main/game_options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "main/data_dir.h"
#include "main/device_profile.h"

namespace foldwick {

namespace {

// The whole text must be consumed, so "800px", an empty text and a number too large for int all
// give nullopt.
std::optional<int> whole_number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1x2x3" fails because "2x3" is no
// whole number.
std::optional<PixelSize> window_size(std::string_view text) {
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    const std::optional<int> width = whole_number(text.substr(0, cross));
    const std::optional<int> height = whole_number(text.substr(cross + 1));
    if (!width || !height || !GameOptions::is_window_size({*width, *height})) return std::nullopt;
    return PixelSize{*width, *height};
}

std::optional<double> seconds(const std::string& text) {
    std::size_t end = 0;
    double value = 0.0;
    try {
        value = std::stod(text, &end);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // `stod` stops quietly at trailing text and accepts "nan" and "inf", hence the extra checks;
    // the result lies above 0 and up to 1 inclusive.
    if (end != text.size() || !std::isfinite(value) || value <= 0.0 || value > 1.0) return std::nullopt;
    return value;
}

using ValueReader = std::function<bool(GameOptions&, const std::string&)>;

// A reader returns false to reject its value. The one for `DataDir::OPTION` stores nothing, so
// that value stays available only in `options.arguments`.
const std::map<std::string_view, ValueReader, std::less<>>& valued_options() {
    static const std::map<std::string_view, ValueReader, std::less<>> readers = {
        {"--level", [](GameOptions& o, const std::string& v) { return !(o.level = v).empty(); }},
        {DataDir::OPTION, [](GameOptions&, const std::string& v) { return !v.empty(); }},
        {"--script", [](GameOptions& o, const std::string& v) { return !(o.script = v).empty(); }},
        {"--report", [](GameOptions& o, const std::string& v) { return !(o.report = v).empty(); }},
        {"--window",
         [](GameOptions& o, const std::string& v) {
             const std::optional<PixelSize> size = window_size(v);
             if (size) o.window = *size;
             return size.has_value();
         }},
        {"--fixed-delta",
         [](GameOptions& o, const std::string& v) {
             o.fixed_delta = seconds(v);
             return o.fixed_delta.has_value();
         }},
    };
    return readers;
}

// The assignments double as the result true. The mobile preview flag is accepted without setting a
// field.
bool read_flag(GameOptions& options, std::string_view argument) {
    if (argument == "--headless") return options.headless = true;
    if (argument == "--help") return options.help = true;
    if (argument == "--plain") return options.plain = true;
    if (argument == "--briefing") return options.briefing = true;
    return argument == DeviceProfile::MOBILE_PREVIEW;
}

}  // namespace

bool GameOptions::is_window_size(PixelSize size) {
    const auto is_side = [](int side) { return side >= SMALLEST_WINDOW_SIDE && side <= LARGEST_WINDOW_SIDE; };
    return is_side(size.width) && is_side(size.height);
}

GameOptions::Parsed GameOptions::parse(std::span<const std::string> arguments) {
    if (!arguments.empty() && arguments.front() == DeviceProfile::SEPARATOR) arguments = arguments.subspan(1);
    GameOptions options;
    // Copied after the leading separator is dropped.
    options.arguments.assign(arguments.begin(), arguments.end());
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::size_t equals = arguments[index].find('=');
        const std::string argument = arguments[index].substr(0, equals);
        // A flag written with '=', such as "--help=1", skips this and ends as an unknown option.
        if (equals == std::string::npos && read_flag(options, argument)) continue;
        const auto reader = valued_options().find(argument);
        if (reader == valued_options().end()) return {std::nullopt, "Neznámá volba: " + arguments[index]};
        const bool is_last = index + 1 == arguments.size();
        // Must come before the `++index` below, which would otherwise read past the end.
        if (equals == std::string::npos && is_last)
            return {std::nullopt, "Volbě " + argument + " chybí hodnota."};
        // "--level=a=b" yields "a=b"; "--level a" consumes the next argument, whatever it looks
        // like.
        const std::string value =
            equals == std::string::npos ? arguments[++index] : arguments[index].substr(equals + 1);
        if (!reader->second(options, value)) {
            return {std::nullopt, "Neplatná hodnota volby " + argument + ": " + value};
        }
    }
    if (options.headless && options.script.empty() && !options.help) {
        return {std::nullopt, "Volba --headless vyžaduje --script."};
    }
    return {std::move(options), ""};
}

}  // namespace foldwick
