// nlohmann-json's parser with a callback that enforces the limits and refuses
// a member named twice (nlohmann itself keeps the last).
#include "Json.h"

#include <set>
#include <vector>

namespace marroway::json {

namespace {

// Parses JSON text under limits and words the kinds of JSON values for messages. The library's
// parser calls check at each event, and check stops it by throwing Refused, which parse catches
// apart from the library's own exceptions. Either way the caller gets a text and a null out.
struct Refused {
    std::string why;
};

}  // namespace

std::optional<std::string> parse(std::string_view text, nlohmann::json& out, const Limits& limits) {
    using nlohmann::json;
    std::vector<std::set<std::string>> keys;  // the members met so far in each open object
    size_t values = 0;
    auto check = [&](int depth, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                // The outermost container has depth 0, so a maxDepth of 2 accepts [[1]] and
                // refuses [[[1]]].
                if (depth >= limits.maxDepth)
                    throw Refused{"nested deeper than " + std::to_string(limits.maxDepth) + " levels"};
                if (event == json::parse_event_t::object_start) keys.emplace_back();
                // A container counts as a value when it opens, so [1,2] makes three.
                [[fallthrough]];
            case json::parse_event_t::value:
                if (++values > limits.maxValues)
                    throw Refused{"more than " + std::to_string(limits.maxValues) + " values"};
                break;
            case json::parse_event_t::key: {
                const auto& name = parsed.get_ref<const std::string&>();
                // The last set belongs to the innermost open object, so {"a":{"a":1}} passes and
                // {"a":1,"a":2} is refused.
                if (!keys.back().insert(name).second)
                    throw Refused{"the member \"" + name.substr(0, 40) + "\" appears twice"};
                break;
            }
            case json::parse_event_t::object_end:
                // Must match the push at object_start, or later keys would be checked against the
                // wrong object.
                keys.pop_back();
                break;
            case json::parse_event_t::array_end:
                break;
        }
        // Returning false would make the parser drop the element and carry on, so refusals throw
        // instead.
        return true;
    };
    try {
        out = json::parse(text.begin(), text.end(), check);
    } catch (const Refused& refused) {
        out = nullptr;
        return refused.why;
    } catch (const json::exception& e) {  // malformed, or a number beyond a double
        out = nullptr;
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 5: ...",
        // "[json.exception.out_of_range.406] number overflow parsing '1e99999'"
        const size_t prefix = what.find("] ");
        // Cuts the library's bracketed tag, and keeps the whole text if there is none.
        return prefix == std::string::npos ? what : what.substr(prefix + 2);
    }
    return std::nullopt;
}

std::string kindOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "true or false";
        // The kind follows the notation, not the amount: 1.0 is stored as a float and so is called
        // a fraction.
        case nlohmann::json::value_t::number_float:
            return "a fraction";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "a whole number";
        default:
            return "something else";
    }
}

}  // namespace marroway::json
