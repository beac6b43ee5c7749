/*
 * Checks how a web address is split into the parts needed for a request, and which addresses are
 * refused with an error text.
 */
#include "platform/HttpUrl.h"

#include <gtest/gtest.h>

namespace ok {
namespace {

// The rows show what is filled in and what is dropped: ports 80 and 443 by scheme, "/" for a
// missing path, no fragment. `host` loses the brackets of an IPv6 address, and `SchemeHostPort`
// puts them back so that its colons are not taken for the port's. Escapes such as `%20` stay as
// written.
TEST(HttpUrlTest, TakesUsableAddressesApart) {
    struct Case {
        const char* url;
        bool https;
        const char* host;
        int port;
        const char* path;
        const char* schemeHostPort;
    } cases[] = {
        {"http://127.0.0.1:8765/time", false, "127.0.0.1", 8765, "/time", "http://127.0.0.1:8765"},
        {"HTTPS://Example.org", true, "Example.org", 443, "/", "https://Example.org:443"},
        {"http://host?x=1#frag", false, "host", 80, "/?x=1", "http://host:80"},
        {"http://[::1]:9000/okp/event_1.json#top", false, "::1", 9000, "/okp/event_1.json", "http://[::1]:9000"},
        {"https://files.example.org/okp/a%20b.png?v=2", true, "files.example.org", 443, "/okp/a%20b.png?v=2",
         "https://files.example.org:443"},
    };
    for (const auto& c : cases) {
        auto u = HttpUrl::Parse(c.url);
        ASSERT_TRUE(u) << c.url;
        EXPECT_EQ(u->https, c.https) << c.url;
        EXPECT_EQ(u->host, c.host) << c.url;
        EXPECT_EQ(u->port, c.port) << c.url;
        EXPECT_EQ(u->pathAndQuery, c.path) << c.url;
        EXPECT_EQ(u->SchemeHostPort(), c.schemeHostPort) << c.url;
    }
}

TEST(HttpUrlTest, RefusesWhatCouldMisdirectTheRequest) {
    // Ports 0 and 65536 lie just outside the valid range. A line break in the path would end the
    // request line early and let the address add headers of its own.
    for (const char* url : {"", "ftp://host/x", "file:///etc/passwd", "http://", "http:///path", "http://host:/x",
                            "http://host:0/", "http://host:65536/", "http://host:12ab/", "http://user:pw@host/",
                            "http://host/a b", "http://host/x\r\nX-Injected: 1", "http://[::1/", "http://[zz]/",
                            "http://[::1]x/", "http://ho$t/", "127.0.0.1:8765/time"}) {
        std::string error;
        EXPECT_FALSE(HttpUrl::Parse(url, &error)) << url;
        EXPECT_FALSE(error.empty()) << url;
    }
}

}  // namespace
}  // namespace ok
