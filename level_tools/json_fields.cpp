/*
 * Checks JSON values for kind and range and copies them into plain C++ values. The compound reads
 * build on the simple ones, passing on a place that names the entry at hand. The public reads
 * write to the caller's output only once the whole value has passed, so a failed read leaves it as
 * it was. Faults go through one function that keeps the first message and returns false, so a read
 * can return that call directly.
 */
#include "level_tools/json_fields.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace foldwick {

using nlohmann::json;

namespace {

constexpr std::string_view REAL_POINT = "expected [x, y] with two finite numbers";
constexpr std::string_view INT_PAIR = "expected [w, h] with two 32-bit integers";

// Both limits are exact as doubles and count as inside: 2147483647.0 fits, 2147483648.0 does not,
// and NaN fails both comparisons.
bool fits_int(double value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

// Shared by the two range messages: range(1, 8) gives "od 1 do 8".
std::string range(int min, int max) { return "od " + std::to_string(min) + " do " + std::to_string(max); }

bool fits_float(double value) { return std::fabs(value) <= std::numeric_limits<float>::max(); }

// The integer a JSON number stands for, if it is whole and fits 32 bits.
std::optional<int> whole_int(const json& value) {
    // Comes first because is_number_integer is true for unsigned values as well. Read as a signed
    // 64-bit number, 18446744073709551615 would turn into -1 and pass for a fitting integer.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return std::nullopt;
        return static_cast<int>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        // A large value may be rounded as a double, but never back into the 32-bit range.
        if (!fits_int(static_cast<double>(number))) return std::nullopt;
        return static_cast<int>(number);
    }
    const double number = value.get<double>();
    // 12.0 gives 12, while 12.5 has a fraction and 1e10 is too wide. The range must be checked
    // before the cast, which is undefined for a double that does not fit an int.
    if (!std::isfinite(number) || std::trunc(number) != number || !fits_int(number)) return std::nullopt;
    return static_cast<int>(number);
}

}  // namespace

bool JsonFields::fail(const std::string& place, std::string_view message) {
    if (_error.empty()) _error = place + ": " + std::string(message);
    return false;
}

// The pointer leads into `object`, so it lasts no longer than the member does. A member that is
// present with the value null still gives a pointer, which keeps it apart from an absent one.
const json* JsonFields::find(const json& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// Looks only for keys that do not belong; a missing key is no fault here.
bool JsonFields::check_object(const json& value, const std::string& place,
                              const std::vector<std::string_view>& allowed, std::string_view what) {
    if (!value.is_object()) return fail(place, "expected an object");
    for (const auto& [key, member_value] : value.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            return fail(place, "unknown key \"" + key + "\" for " + std::string(what));
        }
    }
    return true;
}

bool JsonFields::check_array(const json& value, const std::string& place) {
    return value.is_array() || fail(place, "expected an array");
}

bool JsonFields::read_int(const json& value, const std::string& place, int& out) {
    if (!value.is_number()) return fail(place, "expected an integer");
    const std::optional<int> number = whole_int(value);
    if (!number) return fail(place, "expected an integer that fits 32 bits, without a fraction");
    out = *number;
    return true;
}

bool JsonFields::read_int_in(const json& value, const std::string& place, int min, int max, int& out) {
    int number = 0;
    if (!read_int(value, place, number)) return false;
    if (number < min || number > max) return fail(place, "hodnota musí být " + range(min, max));
    out = number;
    return true;
}

bool JsonFields::read_real(const json& value, const std::string& place, double& out) {
    if (!value.is_number() || !std::isfinite(value.get<double>()))
        return fail(place, "expected a finite number");
    out = value.get<double>();
    return true;
}

bool JsonFields::read_string(const json& value, const std::string& place, std::string& out) {
    if (!value.is_string()) return fail(place, "expected a string");
    out = value.get<std::string>();
    return true;
}

// Records no fault, so each caller picks the message. x and y are already written when a number
// turns out not to be finite, which is why callers pass a local point. The size is tested before
// the entries are indexed, because the library does not check the index into a const array.
bool JsonFields::read_pair(const json& value, double& x, double& y) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return false;
    x = value[0].get<double>();
    y = value[1].get<double>();
    return std::isfinite(x) && std::isfinite(y);
}

bool JsonFields::read_real_point(const json& value, const std::string& place, RealPoint& out) {
    RealPoint point;
    if (!read_pair(value, point.x, point.y)) return fail(place, REAL_POINT);
    out = point;
    return true;
}

bool JsonFields::read_float_point(const json& value, const std::string& place, FloatPoint& out) {
    RealPoint point;
    // The limits are checked before narrowing: 1e39 is finite as a double but beyond the largest
    // float, about 3.4e38.
    if (!read_pair(value, point.x, point.y) || !fits_float(point.x) || !fits_float(point.y)) {
        return fail(place, REAL_POINT);
    }
    out = {static_cast<float>(point.x), static_cast<float>(point.y)};
    return true;
}

bool JsonFields::read_int_pair(const json& value, const std::string& place, Point& out) {
    // whole_int needs a number, so the kind of both entries is settled first. [16.0, 9] is read as
    // 16 and 9.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        return fail(place, INT_PAIR);
    }
    const std::optional<int> x = whole_int(value[0]);
    const std::optional<int> y = whole_int(value[1]);
    if (!x || !y) return fail(place, INT_PAIR);
    out = {*x, *y};
    return true;
}

bool JsonFields::read_int_pair_in(const json& value, const std::string& place, int min, int max, Point& out) {
    Point pair;
    if (!read_int_pair(value, place, pair)) return false;
    const auto fits = [min, max](int side) { return side >= min && side <= max; };
    // The bounds are inclusive and hold for each side alone: from 1 to 100, [100, 1] passes and
    // [0, 50] does not.
    if (!fits(pair.x) || !fits(pair.y)) return fail(place, "obě strany musí být " + range(min, max));
    out = pair;
    return true;
}

bool JsonFields::read_strings(const json& value, const std::string& place, std::vector<std::string>& out) {
    if (!check_array(value, place)) return false;
    std::vector<std::string> strings(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A wrong third entry of "root.names" is reported at "root.names[2]", and the entries
        // after it are not read.
        if (!read_string(value[i], item(place, i), strings[i])) return false;
    }
    out = std::move(strings);
    return true;
}

bool JsonFields::read_ints(const json& value, const std::string& place, std::vector<std::int32_t>& out) {
    if (!check_array(value, place)) return false;
    std::vector<std::int32_t> numbers(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // read_int writes through an int&, so this relies on std::int32_t being int.
        if (!read_int(value[i], item(place, i), numbers[i])) return false;
    }
    out = std::move(numbers);
    return true;
}

std::string JsonFields::item(const std::string& place, std::size_t index) {
    return place + "[" + std::to_string(index) + "]";
}

std::string JsonFields::member(const std::string& place, std::string_view key) {
    return place + "." + std::string(key);
}

}  // namespace foldwick
