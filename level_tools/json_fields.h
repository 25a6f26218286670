#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/geometry.h"

namespace foldwick {

// Typed, checked reading of JSON values. Each read names the value's place
// (such as "root.children[3].polygon[2]") and returns false on a fault; the
// first fault is kept as "<place>: <what is wrong>".
class JsonFields {
public:
    // The first fault, empty while there is none.
    const std::string& error() const { return _error; }
    // Records a fault (unless one is already kept) and returns false.
    bool fail(const std::string& place, std::string_view message);

    // The member `key` of an object, or null when it is absent.
    static const nlohmann::json* find(const nlohmann::json& object, std::string_view key);
    // An object whose keys all appear in `allowed`; `what` names it in the message.
    bool check_object(const nlohmann::json& value, const std::string& place,
                      const std::vector<std::string_view>& allowed, std::string_view what);
    // An array of any length.
    bool check_array(const nlohmann::json& value, const std::string& place);

    // A number without a fractional part that fits 32 bits (12.0 counts).
    bool read_int(const nlohmann::json& value, const std::string& place, int& out);
    // An integer from `min` to `max`; outside them, a fault that gives the range.
    bool read_int_in(const nlohmann::json& value, const std::string& place, int min, int max, int& out);
    // A finite number.
    bool read_real(const nlohmann::json& value, const std::string& place, double& out);
    bool read_string(const nlohmann::json& value, const std::string& place, std::string& out);
    // [x, y] with two finite numbers.
    bool read_real_point(const nlohmann::json& value, const std::string& place, RealPoint& out);
    // [x, y] with two numbers that stay finite as 32-bit reals.
    bool read_float_point(const nlohmann::json& value, const std::string& place, FloatPoint& out);
    // [w, h] with two 32-bit integers.
    bool read_int_pair(const nlohmann::json& value, const std::string& place, Point& out);
    // [w, h] with each side from `min` to `max`.
    bool read_int_pair_in(const nlohmann::json& value, const std::string& place, int min, int max,
                          Point& out);
    // An array of strings.
    bool read_strings(const nlohmann::json& value, const std::string& place, std::vector<std::string>& out);
    // An array of 32-bit integers.
    bool read_ints(const nlohmann::json& value, const std::string& place, std::vector<std::int32_t>& out);

    // "<place>[index]".
    static std::string item(const std::string& place, std::size_t index);
    // "<place>.<key>".
    static std::string member(const std::string& place, std::string_view key);

private:
    bool read_pair(const nlohmann::json& value, double& x, double& y);

    std::string _error;
};

}  // namespace foldwick
