#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "cli/run_cli.h"

namespace vexa::testing {

// Objects keep their keys in the order read, and two objects are equal only
// with the same keys in the same order: comparing with an expected object
// checks keys, their order, the types and the values at once.
using Json = nlohmann::ordered_json;

// Each line of a --json report parsed on its own, as a script reads it. A
// line that is no JSON fails the test and stands as a discarded value.
inline std::vector<Json> JsonLines(const std::string& out) {
    std::vector<Json> values;
    for (const std::string& line : Lines(out)) {
        values.push_back(Json::parse(line, nullptr, false));
        if (values.back().is_discarded()) ADD_FAILURE() << "not a JSON value: " << line.substr(0, 300);
    }
    return values;
}

// The values of an 81-character grid ('.' for 0), row-major.
inline Json CellsOf(std::string_view grid) {
    Json cells = Json::array();
    for (const char ch : grid) cells.push_back(ch == '.' ? 0 : ch - '0');
    return cells;
}

// The candidates of a press that leaves none: 81 empty strings.
inline Json NoCandidates() { return Json(std::vector<std::string>(81, "")); }

inline Json Messages(const std::vector<std::string_view>& texts) {
    Json messages = Json::array();
    for (const std::string_view text : texts) messages.push_back(std::string(text));
    return messages;
}

// One press object with its keys in the documented order.
inline Json PressObject(int puzzle, int press, Json messages, int solveLevel, int problemLevel, Json cells,
                        Json placements, Json candidates) {
    Json object = Json::object();
    object["puzzle"] = puzzle;
    object["press"] = press;
    object["messages"] = std::move(messages);
    object["solveLevel"] = solveLevel;
    object["problemLevel"] = problemLevel;
    object["cells"] = std::move(cells);
    object["placements"] = std::move(placements);
    object["candidates"] = std::move(candidates);
    return object;
}

// One placement object; a naked single has no unit (null).
inline Json Placement(int cell, int digit, std::string_view rule, Json unit = nullptr) {
    Json object = Json::object();
    object["cell"] = cell;
    object["digit"] = digit;
    object["rule"] = std::string(rule);
    object["unit"] = std::move(unit);
    return object;
}

// The keys of an object, in order.
inline std::vector<std::string> KeysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

}  // namespace vexa::testing
