/*
 * Feeds raw HTTP messages to the incremental reader and checks the state, error and body it ends
 * with. The table test runs each message through `Read` whole, byte by byte and in sevens, since a
 * socket may split the bytes anywhere, even inside a line end or a chunk size. `Feed` returns how
 * many bytes it took and stops at the end of a message, which the second test uses to read two
 * requests from one buffer. Small limits keep the oversized cases short.
 */
#include "platform/HttpMessageReader.h"

#include <gtest/gtest.h>

#include <string>

namespace ok {
namespace {

using Kind = HttpMessageReader::Kind;
using State = HttpMessageReader::State;

struct Outcome {
    State state;
    HttpReadError error;
    std::string body;
    std::size_t used;
};

// Fed in pieces of the given size; a message must read the same however its bytes arrive.
Outcome Read(Kind kind, const std::string& bytes, std::size_t piece, bool close, HttpLimits limits) {
    // Bytes that `Feed` did not take are offered again, and the loop ends once the reader is done
    // or has failed. It relies on `Feed` taking at least one byte while the state is `Reading`;
    // otherwise it would never end.
    HttpMessageReader reader(kind, limits);
    std::size_t used = 0;
    while (used < bytes.size() && reader.state() == State::Reading) used += reader.Feed(std::string_view(bytes).substr(used, piece));
    if (close) reader.EndOfInput();
    return {reader.state(), reader.error(), reader.body(), used};
}

TEST(HttpMessageReaderTest, MessagesReadTheSameWholeOrByteByByte) {
    // In order: start line length, total header size, number of headers, body size. The cases step
    // just past them: five headers against 4, a body of 17 against 16, and two chunks of 9, which
    // fail at the second size line because 18 exceeds 16, before its data arrives.
    const HttpLimits small{64, 128, 4, 16};
    // Some rows fix less obvious rules. Twenty f's as a chunk size exceed 64 bits and must count
    // as too large, not wrap to a small number. An oversized header is refused before its line has
    // ended. A 100 answer is passed over, and the 204 after it needs no body to be complete.
    struct Case {
        const char* what;
        Kind kind;
        std::string bytes;
        // Whether the connection closes after the bytes. That completes a response without a
        // length, but cuts short one that promised 5 bytes and sent 2.
        bool close;
        State state;
        HttpReadError error;
        std::string body;
    } cases[] = {
        {"sized", Kind::Response, "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabcNEXT", false, State::Done, HttpReadError::None, "abc"},
        {"chunked with trailer", Kind::Response, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n1;e=1\r\nc\r\n0\r\nT: x\r\n\r\n", false,
         State::Done, HttpReadError::None, "abc"},
        {"until close", Kind::Response, "HTTP/1.0 200 OK\r\n\r\nabc", true, State::Done, HttpReadError::None, "abc"},
        {"interim answer first", Kind::Response, "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 204 No Content\r\n\r\n", false, State::Done,
         HttpReadError::None, ""},
        {"bare line feeds", Kind::Request, "GET / HTTP/1.1\nHost: x\n\n", false, State::Done, HttpReadError::None, ""},
        {"cut short", Kind::Response, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nab", true, State::Failed, HttpReadError::Truncated, "ab"},
        {"status line too long", Kind::Response, "HTTP/1.1 200 " + std::string(80, 'k') + "\r\n\r\n", false, State::Failed,
         HttpReadError::StartLineTooLong, ""},
        {"headers too large", Kind::Response, "HTTP/1.1 200 OK\r\nA: " + std::string(130, 'a'), false, State::Failed,
         HttpReadError::HeadersTooLarge, ""},
        {"too many headers", Kind::Response, "HTTP/1.1 200 OK\r\nA: 1\r\nB: 2\r\nC: 3\r\nD: 4\r\nE: 5\r\n", false, State::Failed,
         HttpReadError::TooManyHeaders, ""},
        {"sized body over the cap", Kind::Response, "HTTP/1.1 200 OK\r\nContent-Length: 17\r\n\r\n", false, State::Failed,
         HttpReadError::BodyTooLarge, ""},
        {"chunks over the cap", Kind::Response, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n9\r\n123456789\r\n9\r\n", false,
         State::Failed, HttpReadError::BodyTooLarge, "123456789"},
        {"unsized over the cap", Kind::Response, "HTTP/1.1 200 OK\r\n\r\n" + std::string(17, 'x'), false, State::Failed,
         HttpReadError::BodyTooLarge, ""},
        {"huge chunk size", Kind::Response, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffffffff\r\n", false,
         State::Failed, HttpReadError::BodyTooLarge, ""},
        {"chunk without its line end", Kind::Response, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n", false,
         State::Failed, HttpReadError::Malformed, "a"},
        {"other coding", Kind::Response, "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n", false, State::Failed,
         HttpReadError::UnsupportedTransferEncoding, ""},
        {"status not three digits", Kind::Response, "HTTP/1.1 20 OK\r\n\r\n", false, State::Failed, HttpReadError::Malformed, ""},
        {"space before colon", Kind::Request, "GET / HTTP/1.1\r\nHost : x\r\n\r\n", false, State::Failed, HttpReadError::Malformed, ""},
    };
    for (const Case& c : cases) {
        // The braces give all three sizes the same type, which the loop's list needs.
        for (std::size_t piece : {c.bytes.size(), std::size_t{1}, std::size_t{7}}) {
            const Outcome o = Read(c.kind, c.bytes, piece, c.close, small);
            EXPECT_EQ(o.state, c.state) << c.what << " in pieces of " << piece;
            EXPECT_EQ(o.error, c.error) << c.what << " in pieces of " << piece << ": " << HttpReadErrorText(o.error);
            // The `body` column counts for finished messages only; what a failed read has
            // gathered, such as the "ab" of "cut short", is not compared.
            if (o.state == State::Done) {
                EXPECT_EQ(o.body, c.body) << c.what;
            }
        }
    }
}

TEST(HttpMessageReaderTest, WhatFollowsAMessageIsLeftForTheNext) {
    HttpMessageReader reader(Kind::Request, HttpLimits{});
    const std::string two = "GET /a HTTP/1.1\r\n\r\nGET /b HTTP/1.0\r\nConnection: keep-alive\r\n\r\n";
    // Takes the 19 bytes of the first request, up to its blank line, and leaves the other 43 for
    // the next call.
    const std::size_t used = reader.Feed(two);
    ASSERT_EQ(reader.state(), State::Done);
    EXPECT_EQ(reader.target(), "/a");
    EXPECT_TRUE(reader.KeepAlive());
    // A finished reader has to be reset before it takes another message; the caller passes on the
    // bytes left over.
    reader.Reset();
    EXPECT_EQ(reader.Feed(std::string_view(two).substr(used)), two.size() - used);
    EXPECT_EQ(reader.target(), "/b");
    EXPECT_EQ(reader.versionMinor(), 0);
    // Version 1.0 closes by default, so it is the header that keeps this connection open, while
    // the 1.1 request above needed none.
    EXPECT_TRUE(reader.KeepAlive());
    // Sent as `Connection` and asked for in lower case: header names match regardless of case.
    EXPECT_EQ(reader.Header("connection"), "keep-alive");
}

}  // namespace
}  // namespace ok
