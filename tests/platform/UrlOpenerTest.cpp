// Only plain web addresses reach the browser launcher; headless, a page is only logged.
#include "platform/UrlOpener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace ok {
namespace {

// Stands in for the browser launcher and always reports success, so a false from UrlOpener::Open
// means the address was stopped before reaching it.
struct Recording final : IUrlOpener {
    bool Open(std::string_view url) override {
        // Copies the text into a string, because the view need not outlive the call.
        opened.emplace_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

TEST(UrlOpener, OnlyPlainWebAddressesAreHandedOn) {
    struct Case {
        const char* url;
        bool web;
    };
    // The refused entries cover other schemes, an empty host, a space or newline inside the
    // address, a bare option and an upper-case scheme.
    const Case cases[] = {
        {"https://ovenkeep.example/privacy", true},
        {"http://ovenkeep.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://ovenkeep.example/a b", false},
        {"https://ovenkeep.example/\n--new-window", false},
        {"--help", false},
        {"HTTPS://ovenkeep.example", false},
    };
    auto recording = std::make_shared<Recording>();
    UrlOpener::Set(recording);
    for (const Case& c : cases) {
        EXPECT_EQ(UrlOpener::IsWebAddress(c.url), c.web) << c.url;
        EXPECT_EQ(UrlOpener::Open(c.url), c.web) << c.url;
    }
    // Compares the whole list, so a refused address that was handed on anyway would fail here,
    // whatever Open returned.
    EXPECT_EQ(recording->opened, (std::vector<std::string>{"https://ovenkeep.example/privacy", "http://ovenkeep.example"}));
    UrlOpener::Set(nullptr);
}

TEST(UrlOpener, WithoutABrowserThePageIsOnlyLogged) {
    LogCapture log;
    // False although the address is acceptable, since no browser was opened. The refused one below
    // returns false too, so only the log tells the cases apart.
    EXPECT_FALSE(UrlOpener::Open("https://ovenkeep.example/terms"));
    EXPECT_TRUE(log.Contains("Would open https://ovenkeep.example/terms"));
    EXPECT_FALSE(UrlOpener::Open("ftp://ovenkeep.example"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Refused to open a page that is not a web address: ftp://ovenkeep.example"));
}

}  // namespace
}  // namespace ok
