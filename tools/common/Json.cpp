// A recursive-descent JSON reader, strict about structure, with a depth limit.
#include "Json.h"

namespace marroway::json {

const Value* Value::find(std::string_view key) const {
    if (kind != Kind::Object) return nullptr;
    const auto it = members.find(std::string(key));
    return it == members.end() ? nullptr : &it->second;
}

namespace {

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool document(Value& out, std::string& error) {
        if (!value(out, 0)) {
            error = why_ + " at byte " + std::to_string(at_ + 1);
            return false;
        }
        blanks();
        if (at_ != text_.size()) {
            error = "text after the end of the document at byte " + std::to_string(at_ + 1);
            return false;
        }
        return true;
    }

  private:
    static constexpr int kMaxDepth = 32;

    bool fail(std::string why) {
        why_ = std::move(why);
        return false;
    }
    void blanks() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\t' || text_[at_] == '\r'))
            ++at_;
    }
    bool literal(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return fail("unexpected character");
        at_ += word.size();
        return true;
    }

    bool value(Value& out, int depth) {
        if (depth > kMaxDepth) return fail("nested too deeply");
        blanks();
        if (at_ >= text_.size()) return fail("unexpected end");
        const char c = text_[at_];
        if (c == '{') return object(out, depth);
        if (c == '[') return array(out, depth);
        if (c == '"') {
            out.kind = Value::Kind::String;
            return string(out.text);
        }
        if (c == 't' || c == 'f') {
            out.kind = Value::Kind::Bool;
            out.boolean = c == 't';
            return literal(c == 't' ? "true" : "false");
        }
        if (c == 'n') {
            out.kind = Value::Kind::Null;
            return literal("null");
        }
        return number(out);
    }

    bool number(Value& out) {
        const size_t start = at_;
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        const size_t digits = at_;
        while (at_ < text_.size() &&
               std::string_view("0123456789.eE+-").find(text_[at_]) != std::string_view::npos)
            ++at_;
        if (at_ == digits || text_[digits] < '0' || text_[digits] > '9') return fail("unexpected character");
        out.kind = Value::Kind::Number;
        out.text = std::string(text_.substr(start, at_ - start));
        return true;
    }

    bool string(std::string& out) {
        ++at_;  // the opening quote
        for (;;) {
            if (at_ >= text_.size()) return fail("unterminated string");
            const char c = text_[at_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return fail("control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) return fail("unterminated string");
            const char e = text_[at_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                default:
                    return fail("unsupported escape in a string");
            }
        }
    }

    bool array(Value& out, int depth) {
        out.kind = Value::Kind::Array;
        ++at_;
        blanks();
        if (at_ < text_.size() && text_[at_] == ']') {
            ++at_;
            return true;
        }
        for (;;) {
            out.items.emplace_back();
            if (!value(out.items.back(), depth + 1)) return false;
            blanks();
            if (at_ < text_.size() && text_[at_] == ',') {
                ++at_;
                continue;
            }
            if (at_ < text_.size() && text_[at_] == ']') {
                ++at_;
                return true;
            }
            return fail("expected ',' or ']'");
        }
    }

    bool object(Value& out, int depth) {
        out.kind = Value::Kind::Object;
        ++at_;
        blanks();
        if (at_ < text_.size() && text_[at_] == '}') {
            ++at_;
            return true;
        }
        for (;;) {
            blanks();
            if (at_ >= text_.size() || text_[at_] != '"') return fail("expected a member name");
            std::string key;
            if (!string(key)) return false;
            blanks();
            if (at_ >= text_.size() || text_[at_] != ':') return fail("expected ':'");
            ++at_;
            if (out.members.count(key)) return fail("member \"" + key.substr(0, 40) + "\" appears twice");
            if (!value(out.members[key], depth + 1)) return false;
            blanks();
            if (at_ < text_.size() && text_[at_] == ',') {
                ++at_;
                continue;
            }
            if (at_ < text_.size() && text_[at_] == '}') {
                ++at_;
                return true;
            }
            return fail("expected ',' or '}'");
        }
    }

    std::string_view text_;
    size_t at_ = 0;
    std::string why_;
};

}  // namespace

bool parse(std::string_view text, Value& out, std::string& error) {
    out = Value{};
    return Reader(text).document(out, error);
}

}  // namespace marroway::json
