// Reading outside JSON (reports to merge, game definitions) with nlohmann-json,
// within limits that keep a hostile file from costing time or memory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace marroway::json {

struct Limits {
    int maxDepth = 32;          // containers inside containers
    size_t maxValues = 100000;  // values of any kind, containers included
};

// Parses one JSON document into `out`. An error text when it is not well
// formed (with nlohmann's line and column), nests deeper or holds more values
// than `limits`, or names a member of an object twice.
std::optional<std::string> parse(std::string_view text, nlohmann::json& out, const Limits& limits = {});

// The JSON type of `value` in words ("a string", "an object" ...), for errors.
std::string kindOf(const nlohmann::json& value);

}  // namespace marroway::json
