#pragma once
// Reads one HTTP/1.x request or response as its bytes arrive, within fixed limits, so that a peer
// sending an endless line, a flood of headers or a huge body costs a bounded amount of memory and
// is refused as soon as it oversteps. The game's client and the liveops service both read with it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ok {

struct HttpLimits {
    std::size_t startLine = 8 * 1024;     // the request or status line
    std::size_t headerBytes = 32 * 1024;  // every header line together, trailers included
    std::size_t headerCount = 100;
    std::size_t bodyBytes = 64 * 1024;    // the body after any chunked framing is removed
};

enum class HttpReadError {
    None,
    Malformed,
    StartLineTooLong,
    HeadersTooLarge,
    TooManyHeaders,
    BodyTooLarge,
    UnsupportedTransferEncoding,
    Truncated,  // the peer closed before the message was complete
};

const char* HttpReadErrorText(HttpReadError error);

class HttpMessageReader {
public:
    enum class Kind { Request, Response };
    enum class State { Reading, Done, Failed };

    HttpMessageReader(Kind kind, HttpLimits limits);

    // Takes bytes of the message and returns how many it used; what is left over belongs to the
    // next message on the connection. Takes nothing once Done or Failed.
    std::size_t Feed(std::string_view bytes);
    // The peer closed its side: ends a response body that runs to the end of the connection.
    void EndOfInput();
    // An answer to HEAD has no body whatever its headers say.
    void ExpectNoBody() { noBody_ = true; }
    // Ready for the next message on the same connection (the limits stay).
    void Reset();

    State state() const { return state_; }
    HttpReadError error() const { return error_; }
    bool HeadComplete() const { return phase_ > Phase::Headers; }
    bool Started() const { return started_; }  // any byte taken
    const HttpLimits& limits() const { return limits_; }

    // Request line.
    const std::string& method() const { return method_; }
    const std::string& target() const { return target_; }
    // Status line.
    int status() const { return status_; }
    const std::string& reason() const { return reason_; }

    int versionMinor() const { return versionMinor_; }
    const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }
    // The first header of that name, compared without case.
    std::optional<std::string_view> Header(std::string_view name) const;
    bool HasBody() const { return bodyKind_ != BodyKind::None; }
    bool KeepAlive() const;
    std::string& body() { return body_; }

private:
    enum class Phase { StartLine, Headers, Body, ChunkSize, ChunkData, ChunkEnd, Trailers, Finished };
    enum class BodyKind { None, Length, Chunked, UntilClose };

    // Collects bytes up to the next line end into line_; true once a whole line is there.
    bool TakeLine(std::string_view bytes, std::size_t& used, std::size_t limit, HttpReadError tooLong);
    void Fail(HttpReadError error);
    void StartLine();
    void HeaderLine();
    void BeginBody();
    void ChunkSizeLine();
    void TrailerLine();
    void Finish();

    Kind kind_;
    HttpLimits limits_;
    State state_ = State::Reading;
    HttpReadError error_ = HttpReadError::None;
    Phase phase_ = Phase::StartLine;
    BodyKind bodyKind_ = BodyKind::None;
    bool noBody_ = false;
    bool started_ = false;
    std::string line_;
    std::size_t headerBytes_ = 0;
    std::size_t headerCount_ = 0;
    std::uint64_t remaining_ = 0;  // of the body or of the current chunk

    std::string method_, target_, reason_;
    int status_ = 0;
    int versionMinor_ = 1;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::string body_;
};

}  // namespace ok
