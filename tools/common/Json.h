// A small JSON reader for the tools' own reports: numbers are kept as their
// text, so 64-bit counts and larger sums read back exactly.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace marroway::json {

struct Value {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text;  // a number's digits or a string's characters
    std::vector<Value> items;
    std::map<std::string, Value> members;

    // The member `key` of an object, or null when absent.
    const Value* find(std::string_view key) const;
};

// Parses one JSON document; false with `error` (what, and at which byte) when
// it is not well formed.
bool parse(std::string_view text, Value& out, std::string& error);

}  // namespace marroway::json
