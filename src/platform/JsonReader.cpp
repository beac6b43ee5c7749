/*
 * Reads JSON text into an nlohmann::json value by recursive descent over the pointers p_ and end_.
 * Document starts Value, which picks a reader by the first character; Object and Array return to
 * Value through Items for what they hold. A reader that succeeds leaves p_ just past what it took,
 * and a false from one unwinds the whole read. ReadOrDiscard and ReadOrThrow pass text refused
 * here to the library's own parser, which has the last word.
 */
#include "platform/JsonReader.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace ok {

namespace {

using Json = nlohmann::json;

// Holds pointers into the caller's text without copying it, so the text must outlive the reader.
// After a failure both p_ and the partly filled output are of no use.
class Reader {
public:
    explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool Document(Json& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        // Anything but white space after the value is a failure, so "1 2" is refused.
        return p_ == end_;
    }

private:
    void SkipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool Literal(std::string_view word) {
        // The length is compared first so that the view never reaches past the end of the text.
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }

    bool Value(Json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            // Only containers add to depth, so the outermost one has depth 1. Object and Array
            // hold it against kMaxDepth, which bounds the recursion and so the stack used.
            case '{': return Object(out, depth + 1);
            case '[': return Array(out, depth + 1);
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = std::move(s);
                return true;
            }
            // The value is set before the word is checked; that is harmless because a false result
            // discards it.
            case 't': out = true; return Literal("true");
            case 'f': out = false; return Literal("false");
            case 'n': out = nullptr; return Literal("null");
            default: return Number(out);
        }
    }

    // The items of a list or the members of an object, each read by item, up to close.
    template <class Item>
    bool Items(char close, Item item) {
        ++p_;  // the opening bracket
        SkipSpace();
        // The empty container is handled only here. After a comma an item is required, so "[1,]"
        // fails when the item reader meets ']'.
        if (p_ < end_ && *p_ == close) {
            ++p_;
            return true;
        }
        while (true) {
            SkipSpace();
            if (!item()) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == close) {
                ++p_;
                return true;
            }
            if (*p_++ != ',') return false;
        }
    }

    bool Object(Json& out, int depth) {
        if (depth > JsonReader::kMaxDepth) return false;
        out = Json::object();
        // Working on the underlying container lets each member be parsed straight into its place.
        auto& members = *out.get_ptr<Json::object_t*>();
        std::string key;
        return Items('}', [&] {
            // One key string serves all the members of this object: String clears it first, and
            // members[key] stores its own copy.
            if (p_ == end_ || *p_ != '"' || !String(key)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            // A key given twice keeps its last value, as the general parser does.
            return Value(members[key], depth);
        });
    }

    bool Array(Json& out, int depth) {
        if (depth > JsonReader::kMaxDepth) return false;
        out = Json::array();
        auto& items = *out.get_ptr<Json::array_t*>();
        // The reference from emplace_back stays valid while the nested value is read, because this
        // list grows again only after that returns.
        return Items(']', [&] { return Value(items.emplace_back(), depth); });
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Four hex digits after "\u".
    bool CodeUnit(unsigned& unit) {
        if (end_ - p_ < 4) return false;
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = Hex(*p_++);
            if (digit < 0) return false;
            unit = unit * 16 + static_cast<unsigned>(digit);
        }
        return true;
    }

    // Expects a code point up to 0x10FFFF that is not a surrogate, which Escape ensures. U+20AC
    // takes the three-byte branch and becomes E2 82 AC.
    static void AppendUtf8(std::string& s, unsigned cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    bool Escape(std::string& s) {
        if (p_ == end_) return false;
        switch (*p_++) {
            case '"': s += '"'; return true;
            case '\\': s += '\\'; return true;
            case '/': s += '/'; return true;
            case 'b': s += '\b'; return true;
            case 'f': s += '\f'; return true;
            case 'n': s += '\n'; return true;
            case 'r': s += '\r'; return true;
            case 't': s += '\t'; return true;
            case 'u': break;
            default: return false;
        }
        unsigned unit = 0;
        if (!CodeUnit(unit)) return false;
        if (unit >= 0xDC00 && unit <= 0xDFFF) return false;  // a second half with no first
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            unsigned low = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            if (!CodeUnit(low) || low < 0xDC00 || low > 0xDFFF) return false;
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(s, unit);
        return true;
    }

    // One well-formed UTF-8 sequence of two to four bytes, starting at p_.
    bool Utf8Sequence() {
        const auto byte = [this](std::ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
        const auto in = [](unsigned char b, unsigned char lo, unsigned char hi) { return b >= lo && b <= hi; };
        const unsigned char lead = byte(0);
        std::ptrdiff_t length = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
        // The leads C0 and C1 could only begin overlong forms and F5 upwards would exceed
        // U+10FFFF, so they fall through to the refusal, as does a stray continuation byte.
        if (in(lead, 0xC2, 0xDF)) {
            length = 2;
        } else if (in(lead, 0xE0, 0xEF)) {
            length = 3;
            // The narrowed second byte shuts out overlong forms after E0, and the surrogates
            // U+D800 to U+DFFF after ED.
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
        } else if (in(lead, 0xF0, 0xF4)) {
            length = 4;
            // Likewise, F0 must not encode what fits in three bytes, and F4 must not go past
            // U+10FFFF.
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // The length test has to come first, as byte(1) may lie beyond the text.
        if (end_ - p_ < length || !in(byte(1), lo, hi)) return false;
        for (std::ptrdiff_t i = 2; i < length; ++i) {
            if (!in(byte(i), 0x80, 0xBF)) return false;
        }
        p_ += length;
        return true;
    }

    // The caller has already seen the opening quote at p_. Plain ASCII is appended in whole runs;
    // the loop stops only at a quote, an escape, a control character or a byte above 127.
    bool String(std::string& s) {
        ++p_;  // the opening quote
        s.clear();
        while (true) {
            const char* run = p_;
            while (p_ < end_) {
                const auto c = static_cast<unsigned char>(*p_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++p_;
            }
            s.append(run, p_);
            // The text ended without a closing quote.
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) return false;  // a control character must be escaped
            if (c == '\\') {
                ++p_;
                if (!Escape(s)) return false;
                continue;
            }
            const char* sequence = p_;
            if (!Utf8Sequence()) return false;
            s.append(sequence, p_);
        }
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    // Walks the JSON grammar by hand, since from_chars alone would take forms JSON forbids, such
    // as "1." or "01".
    bool Number(Json& out) {
        const char* start = p_;
        if (p_ < end_ && *p_ == '-') ++p_;
        if (p_ == end_ || !Digit(*p_)) return false;
        // Nothing may follow a leading zero but a fraction or an exponent. For "012" the number
        // ends after the 0, and the caller then fails on the '1'.
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ < end_ && Digit(*p_)) ++p_;
        }
        bool whole = true;
        if (p_ < end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (p_ == end_ || !Digit(*p_)) return false;
            while (p_ < end_ && Digit(*p_)) ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !Digit(*p_)) return false;
            while (p_ < end_ && Digit(*p_)) ++p_;
        }
        // Whole numbers are kept as integers while they fit, as the general parser keeps them.
        if (whole) {
            // Negative numbers are stored as signed and the others as unsigned. One too large for
            // 64 bits, such as 18446744073709551616, fails from_chars and goes on to be read as a
            // double.
            if (*start == '-') {
                std::int64_t v = 0;
                if (const auto r = std::from_chars(start, p_, v); r.ec == std::errc() && r.ptr == p_) {
                    out = static_cast<Json::number_integer_t>(v);
                    return true;
                }
            } else {
                std::uint64_t v = 0;
                if (const auto r = std::from_chars(start, p_, v); r.ec == std::errc() && r.ptr == p_) {
                    out = static_cast<Json::number_unsigned_t>(v);
                    return true;
                }
            }
        }
        double v = 0.0;
        const auto r = std::from_chars(start, p_, v);
        if (r.ec != std::errc() || r.ptr != p_) return false;  // beyond a double: the general parser decides
        out = static_cast<Json::number_float_t>(v);
        return true;
    }

    const char* p_;
    const char* end_;
};

}  // namespace

// An empty result means this reader declined, not that the text is necessarily invalid: nesting
// past kMaxDepth and numbers beyond a double are refused too.
std::optional<nlohmann::json> JsonReader::Read(std::string_view text) {
    Json doc;
    if (!Reader(text).Document(doc)) return std::nullopt;
    return doc;
}

// Does not throw on bad syntax: the false argument makes the library return a discarded value, so
// callers should test is_discarded(). Refused text is parsed a second time from the start.
nlohmann::json JsonReader::ReadOrDiscard(std::string_view text) {
    if (auto doc = Read(text)) return std::move(*doc);
    return nlohmann::json::parse(text, nullptr, false);
}

nlohmann::json JsonReader::ReadOrThrow(std::string_view text) {
    if (auto doc = Read(text)) return std::move(*doc);
    // The library throws its parse error from here, with its own message and position. Text that
    // only this reader declined, for instance for its depth, can still load.
    return nlohmann::json::parse(text.begin(), text.end());
}

}  // namespace ok
