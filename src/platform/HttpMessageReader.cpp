/*
 * Parses one HTTP/1.0 or 1.1 message from pieces of any size with a state machine. Feed loops over
 * phase_: line phases collect text in line_ through TakeLine and pass it to a line handler, while
 * body phases copy bytes straight into body_. The handlers move phase_ on, and BeginBody picks the
 * body framing once the blank line after the headers arrives. state_ is kept apart from phase_:
 * Feed works only while it is Reading, so Fail or Finish stops the reader until Reset. Whatever is
 * half read stays in members between calls. A body without a stated length completes only through
 * EndOfInput.
 */
#include "platform/HttpMessageReader.h"

#include <algorithm>
#include <cstring>

namespace ok {

namespace {
// A chunk-size line is a few hex digits; extensions are never used by the game's peers.
constexpr std::size_t kLongestChunkLine = 1024;

bool IsTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // strchr also matches the terminating NUL of the list, so a NUL byte has to be ruled out
    // separately.
    return std::strchr("!#$%&'*+-.^_`|~", c) != nullptr && c != '\0';
}

bool IsToken(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), IsTokenChar); }

// Header values and reasons: visible characters, spaces, tabs and bytes above 127; no CR, LF or NUL.
bool IsFieldText(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
        // Where char is signed, bytes above 127 are negative and would fail the comparison with
        // 0x20 without this cast.
        auto u = static_cast<unsigned char>(c);
        return u == '\t' || (u >= 0x20 && u != 0x7f);
    });
}

// Returns a narrower view of the same characters, so the result lives only as long as the text
// behind s.
std::string_view TrimSpace(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// True when the comma-separated list holds token, compared without case.
bool ListHas(std::string_view list, std::string_view token) {
    while (!list.empty()) {
        std::size_t comma = list.find(',');
        // With no comma left, substr(0, npos) takes the whole remainder. For "keep-alive, Close"
        // and the token "close", the first pass compares "keep-alive", the second the trimmed
        // "Close", which matches.
        if (EqualsNoCase(TrimSpace(list.substr(0, comma)), token)) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

// Returns the minor version. The match is exact and case-sensitive, so "http/1.1" or "HTTP/2"
// gives nullopt, which StartLine turns into Malformed.
std::optional<int> ParseVersion(std::string_view s) {
    if (s == "HTTP/1.1") return 1;
    if (s == "HTTP/1.0") return 0;
    return std::nullopt;
}
}  // namespace

const char* HttpReadErrorText(HttpReadError error) {
    switch (error) {
        case HttpReadError::None: return "no error";
        case HttpReadError::Malformed: return "malformed message";
        case HttpReadError::StartLineTooLong: return "first line too long";
        case HttpReadError::HeadersTooLarge: return "headers too large";
        case HttpReadError::TooManyHeaders: return "too many headers";
        case HttpReadError::BodyTooLarge: return "body too large";
        case HttpReadError::UnsupportedTransferEncoding: return "unsupported transfer encoding";
        case HttpReadError::Truncated: return "connection closed mid-message";
    }
    return "unknown error";
}

HttpMessageReader::HttpMessageReader(Kind kind, HttpLimits limits) : kind_(kind), limits_(limits) {}

// Assigning a fresh reader clears every other member too, noBody_ included, so ExpectNoBody has to
// be called again for the next answer. Take body() and the headers out first.
void HttpMessageReader::Reset() { *this = HttpMessageReader(kind_, limits_); }

// phase_ stays where the reading stopped. The void result lets handlers leave with "return
// Fail(...)".
void HttpMessageReader::Fail(HttpReadError error) {
    state_ = State::Failed;
    error_ = error;
}

void HttpMessageReader::Finish() {
    phase_ = Phase::Finished;
    state_ = State::Done;
}

// False means either that the line is still incomplete, with all bytes used, or that it failed,
// with used left alone. Feed needs no further test: in both cases its loop condition ends the
// loop. The limit does not count the line ending, and a bare LF is accepted as one.
bool HttpMessageReader::TakeLine(std::string_view bytes, std::size_t& used, std::size_t limit, HttpReadError tooLong) {
    const std::string_view rest = bytes.substr(used);
    const std::size_t newline = rest.find('\n');
    const std::string_view piece = rest.substr(0, newline);
    // One byte of room for the CR that ends the line.
    if (line_.size() + piece.size() > limit + 1) {
        Fail(tooLong);
        return false;
    }
    line_.append(piece);
    if (newline == std::string_view::npos) {
        used = bytes.size();
        return false;
    }
    used += newline + 1;
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    // The spare byte may have gone to something other than a CR. With a limit of 0, "\r\n" shrinks
    // to an empty line and passes, while "x\n" gets through the first check and is caught here.
    if (line_.size() > limit) {
        Fail(tooLong);
        return false;
    }
    return true;
}

std::size_t HttpMessageReader::Feed(std::string_view bytes) {
    std::size_t used = 0;
    started_ |= !bytes.empty() && state_ == State::Reading;
    // A break below leaves only the switch; this condition decides whether to go on. Once a
    // message is Done the loop stops at its last byte, so the returned count marks where the next
    // message starts.
    while (state_ == State::Reading && used < bytes.size()) {
        switch (phase_) {
            case Phase::StartLine:
                if (!TakeLine(bytes, used, limits_.startLine, HttpReadError::StartLineTooLong)) break;
                if (!line_.empty()) StartLine();  // blank lines before a message are allowed
                line_.clear();
                break;
            case Phase::Headers:
                if (!TakeLine(bytes, used, limits_.headerBytes - headerBytes_, HttpReadError::HeadersTooLarge)) break;
                HeaderLine();
                line_.clear();
                break;
            case Phase::Body:
            case Phase::ChunkData: {
                std::size_t take = bytes.size() - used;
                // The minimum is taken in 64 bits and is never above the old take, so the cast
                // back to size_t loses nothing.
                if (bodyKind_ != BodyKind::UntilClose) take = static_cast<std::size_t>(std::min<std::uint64_t>(take, remaining_));
                // Subtracting avoids the overflow that adding take to the size could cause. A
                // stated length and a chunk size were already held against the limit before this
                // phase, so this check matters mainly for a body that runs until close.
                if (take > limits_.bodyBytes - body_.size()) {
                    Fail(HttpReadError::BodyTooLarge);
                    break;
                }
                body_.append(bytes.substr(used, take));
                used += take;
                // remaining_ means nothing for this framing; the phase stays Body until
                // EndOfInput.
                if (bodyKind_ == BodyKind::UntilClose) break;
                remaining_ -= take;
                if (remaining_ == 0) {
                    if (phase_ == Phase::Body) {
                        // A body with a stated length ends the message at its last byte, while a
                        // chunk still owes the line end that follows its data.
                        Finish();
                    } else {
                        phase_ = Phase::ChunkEnd;
                    }
                }
                break;
            }
            case Phase::ChunkSize:
                if (!TakeLine(bytes, used, kLongestChunkLine, HttpReadError::Malformed)) break;
                ChunkSizeLine();
                line_.clear();
                break;
            case Phase::ChunkEnd:
                // The limit of 0 accepts nothing but a line end after the chunk data. line_ is
                // therefore empty on success and needs no clearing.
                if (!TakeLine(bytes, used, 0, HttpReadError::Malformed)) break;
                phase_ = Phase::ChunkSize;
                break;
            case Phase::Trailers:
                if (!TakeLine(bytes, used, limits_.headerBytes - headerBytes_, HttpReadError::HeadersTooLarge)) break;
                TrailerLine();
                line_.clear();
                break;
            case Phase::Finished: break;
        }
    }
    return used;
}

void HttpMessageReader::EndOfInput() {
    // Closing after a complete or failed message changes nothing.
    if (state_ != State::Reading) return;
    if (phase_ == Phase::Body && bodyKind_ == BodyKind::UntilClose) {
        Finish();
    } else {
        // A short body, an unfinished chunk sequence and a cut-off head all end here. So does a
        // close with no byte fed at all, where Started() is still false.
        Fail(HttpReadError::Truncated);
    }
}

void HttpMessageReader::StartLine() {
    const std::string_view line = line_;
    const std::size_t first = line.find(' ');
    if (first == std::string_view::npos) return Fail(HttpReadError::Malformed);
    if (kind_ == Kind::Request) {
        const std::size_t second = line.find(' ', first + 1);
        if (second == std::string_view::npos) return Fail(HttpReadError::Malformed);
        const std::string_view method = line.substr(0, first);
        const std::string_view target = line.substr(first + 1, second - first - 1);
        // The version is everything after the second space, so a space inside the target is
        // refused: "GET /a b HTTP/1.1" yields the version "b HTTP/1.1".
        const auto version = ParseVersion(line.substr(second + 1));
        const bool targetOk = !target.empty() && std::all_of(target.begin(), target.end(), [](char c) {
            auto u = static_cast<unsigned char>(c);
            return u > 0x20 && u != 0x7f;
        });
        if (!IsToken(method) || !targetOk || !version) return Fail(HttpReadError::Malformed);
        method_ = method;
        target_ = target;
        versionMinor_ = *version;
    } else {
        const auto version = ParseVersion(line.substr(0, first));
        const std::string_view code = line.substr(first + 1, 3);
        // For "HTTP/1.1 404 Not Found", first is 8, code is "404" and rest is " Not Found". The
        // min matters for a short line such as "HTTP/1.1 40", because substr throws when its start
        // lies past the end.
        const std::string_view rest = line.substr(std::min(line.size(), first + 4));
        const bool digits = code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
        // A rest that does not start with a space means a fourth character in the code, as in
        // "2000". An empty rest is fine: the reason may be missing.
        if (!version || !digits || (!rest.empty() && rest.front() != ' ') || !IsFieldText(rest))
            return Fail(HttpReadError::Malformed);
        status_ = (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
        // Three digits can still spell "099"; BeginBody relies on codes below 200 being real
        // interim ones.
        if (status_ < 100) return Fail(HttpReadError::Malformed);
        reason_ = TrimSpace(rest);
        versionMinor_ = *version;
    }
    phase_ = Phase::Headers;
}

void HttpMessageReader::HeaderLine() {
    headerBytes_ += line_.size() + 2;
    if (line_.empty()) return BeginBody();
    if (++headerCount_ > limits_.headerCount) return Fail(HttpReadError::TooManyHeaders);
    // No folded lines and no space before the colon: both are ways to make two readers of the
    // same message disagree on where it ends.
    const std::size_t colon = line_.find(':');
    if (colon == std::string::npos) return Fail(HttpReadError::Malformed);
    const std::string_view name = std::string_view(line_).substr(0, colon);
    const std::string_view value = TrimSpace(std::string_view(line_).substr(colon + 1));
    // A folded line or a space before the colon leaves a blank in name, which IsToken refuses.
    if (!IsToken(name) || !IsFieldText(value)) return Fail(HttpReadError::Malformed);
    // Copies are stored because Feed clears line_ next. Repeated names are kept in order of
    // arrival, and Header returns the first.
    headers_.emplace_back(name, value);
}

void HttpMessageReader::TrailerLine() {
    headerBytes_ += line_.size() + 2;
    if (line_.empty()) return Finish();
    // The count carries on from the headers: with a limit of 100 and 95 headers, the sixth trailer
    // fails.
    if (++headerCount_ > limits_.headerCount) return Fail(HttpReadError::TooManyHeaders);
    // Trailers are read past and dropped: nothing the game reads may come from them.
    const std::size_t colon = line_.find(':');
    if (colon == std::string::npos || !IsToken(std::string_view(line_).substr(0, colon)) ||
        !IsFieldText(std::string_view(line_).substr(colon + 1)))
        Fail(HttpReadError::Malformed);
}

// Chooses how the body ends, and the order of the tests matters: interim answers first, then
// messages that cannot have a body, then framing errors, and only then the framings themselves.
void HttpMessageReader::BeginBody() {
    if (kind_ == Kind::Response && status_ < 200 && status_ != 101) {
        // An interim answer ("100 Continue"): the real one follows on the same connection.
        const bool noBody = noBody_;
        Reset();
        // Reset clears this flag, but the final answer to a HEAD request still has no body.
        // Without restoring it, that answer's Content-Length would leave the reader waiting for
        // bytes that never come. Feed then carries on with the start line of the real answer.
        noBody_ = noBody;
        return;
    }
    std::optional<std::uint64_t> length;
    bool chunked = false, otherCoding = false, badLength = false;
    for (const auto& [name, value] : headers_) {
        if (EqualsNoCase(name, "Transfer-Encoding")) {
            (EqualsNoCase(TrimSpace(value), "chunked") && !chunked ? chunked : otherCoding) = true;
        } else if (EqualsNoCase(name, "Content-Length")) {
            // Eighteen digits fit in 64 bits, so stoull cannot overflow and throw.
            const bool digits = !value.empty() && value.size() <= 18 &&
                                std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
            const std::uint64_t n = digits ? std::stoull(value) : 0;
            // A repeated Content-Length is accepted when the numbers agree, so "5" and "05" pass,
            // but "5" and "6" do not.
            if (!digits || (length && *length != n)) badLength = true;
            length = n;
        }
    }
    // Decided before the framing errors, because a HEAD or 304 answer may carry a Content-Length
    // describing a body that is not sent.
    const bool bodiless = noBody_ || (kind_ == Kind::Response && (status_ == 204 || status_ == 304 || status_ == 101));
    if (bodiless) {
        bodyKind_ = BodyKind::None;
        return Finish();
    }
    if (otherCoding) return Fail(HttpReadError::UnsupportedTransferEncoding);
    // Both framings at once is how one message is smuggled inside another: refused outright.
    if (badLength || (chunked && length)) return Fail(HttpReadError::Malformed);
    if (chunked) {
        bodyKind_ = BodyKind::Chunked;
        phase_ = Phase::ChunkSize;
        return;
    }
    if (length) {
        // Refusing here comes before any body byte is read, and it keeps the reserve below within
        // the limit.
        if (*length > limits_.bodyBytes) return Fail(HttpReadError::BodyTooLarge);
        bodyKind_ = *length > 0 ? BodyKind::Length : BodyKind::None;
        remaining_ = *length;
        body_.reserve(static_cast<std::size_t>(*length));
        // Feed handles the body phase only when bytes are at hand, so an empty body has to finish
        // now or the message would hang until more arrived.
        if (*length == 0) return Finish();
        phase_ = Phase::Body;
        return;
    }
    // A request without framing has no body, whereas a response without framing runs until the
    // connection closes.
    if (kind_ == Kind::Request) {
        bodyKind_ = BodyKind::None;
        return Finish();
    }
    bodyKind_ = BodyKind::UntilClose;
    phase_ = Phase::Body;
}

void HttpMessageReader::ChunkSizeLine() {
    std::uint64_t size = 0;
    std::size_t i = 0;
    for (; i < line_.size(); ++i) {
        const char c = line_[i];
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) break;
        size = size * 16 + static_cast<std::uint64_t>(digit);
        // Checking after each digit stops a long run of them before size can wrap, given a limit
        // of ordinary size. "1a" becomes 1, then 1 * 16 + 10 = 26.
        if (size > limits_.bodyBytes - body_.size()) return Fail(HttpReadError::BodyTooLarge);
    }
    const std::string_view rest = TrimSpace(std::string_view(line_).substr(i));
    // No digit at all is malformed, and after the digits only an extension introduced by ';' may
    // follow: "5 ;a=b" passes, "5g" does not.
    if (i == 0 || (!rest.empty() && rest.front() != ';') || !IsFieldText(rest)) return Fail(HttpReadError::Malformed);
    // A zero chunk ends the data but not the message; trailer lines up to a blank one still
    // follow.
    if (size == 0) {
        phase_ = Phase::Trailers;
        return;
    }
    remaining_ = size;
    phase_ = Phase::ChunkData;
}

// The view points into headers_, so it must not be used after Reset or while more headers are
// being fed.
std::optional<std::string_view> HttpMessageReader::Header(std::string_view name) const {
    for (const auto& [n, v] : headers_)
        if (EqualsNoCase(n, name)) return std::string_view(v);
    return std::nullopt;
}

// Meaningful once the message is Done; a fresh reader answers true from its defaults. A body ended
// by the close leaves no connection to reuse, "close" wins over "keep-alive", and HTTP/1.0 stays
// open only when asked to.
bool HttpMessageReader::KeepAlive() const {
    if (bodyKind_ == BodyKind::UntilClose) return false;
    const auto connection = Header("Connection");
    if (connection && ListHas(*connection, "close")) return false;
    if (versionMinor_ == 0) return connection && ListHas(*connection, "keep-alive");
    return true;
}

}  // namespace ok
