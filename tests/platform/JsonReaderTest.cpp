// The lean reader builds the general parser's very tree, declines whatever the general parser
// refuses, and reads every shipped document itself (else it would only add a detour).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/JsonReader.h"

namespace ok {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(JsonReader, BuildsTheGeneralParsersTree) {
    const char* cases[] = {
        R"({"a": 1, "b": [true, false, null], "c": {"d": "e"}})",
        (" \t\r\n[1, -1, 0, -0, 18446744073709551615, 18446744073709551616, -9223372036854775808, "
         "-9223372036854775809] "),
        "[1.5, -0.0, 1e3, 1E-3, 2.5e+2, 0.1, 123456789.123456789, 4.9e-324, 1.7976931348623157e308]",
        R"(["plain", "", "quote \" slash \\ \/ \b\f\n\r\t", "\u0000\u00e9\u20AC\ud83c\udf6a", "é€🍪"])",
        R"({"same": 1, "same": 2, "other": {"same": [3]}})",  // a repeated key keeps its last value
        "{}", "[]", "[[], {}, [[]]]", "\"alone\"", "7", "true", "null",
    };
    for (const char* text : cases) {
        const std::optional<json> lean = JsonReader::Read(text);
        ASSERT_TRUE(lean.has_value()) << text;
        const json general = json::parse(text);
        EXPECT_EQ(*lean, general) << text;
        EXPECT_EQ(lean->dump(), general.dump()) << text;  // integer, unsigned and float kinds alike
    }
}

TEST(JsonReader, DeclinesWhatTheGeneralParserRefuses) {
    const std::string cases[] = {
        "", " ", "{", "[1,]", "[1 2]", "{\"a\" 1}", "{\"a\":}", "{a: 1}", "{\"a\": 1,}", "[01]", "[1.]", "[.5]",
        "[1e]", "[-]", "[+1]", "tru", "nul", "[True]", "\"open", "\"bad \\x escape\"", "\"\\u12\"", "\"\\ud800\"",
        "\"\\udc00\"", "\"\\ud800\\u0041\"", "\"tab\tinside\"", std::string("\"nul\0inside\"", 12), "\"\xC0\xAF\"",
        "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xE2\x82\"", "\"\x80\"", "[1] [2]", "[1] x", "// note\n[1]",
        "[NaN]", "[Infinity]",
    };
    for (const std::string& text : cases) {
        EXPECT_FALSE(JsonReader::Read(text).has_value()) << text;
        EXPECT_TRUE(JsonReader::ReadOrDiscard(text).is_discarded()) << text;
        EXPECT_THROW((void)JsonReader::ReadOrThrow(text), json::parse_error) << text;
    }
}

TEST(JsonReader, LeavesTheUnusualToTheGeneralParser) {
    // Declined by the lean reader, yet valid: the general parser reads them as before.
    const std::string cases[] = {
        "\xEF\xBB\xBF{\"marked\": true}",  // a byte order mark
        "[1e-400]",                        // below the smallest double
        std::string(JsonReader::kMaxDepth + 1, '[') + std::string(JsonReader::kMaxDepth + 1, ']'),
    };
    for (const std::string& text : cases) {
        EXPECT_FALSE(JsonReader::Read(text).has_value()) << text.substr(0, 20);
        EXPECT_EQ(JsonReader::ReadOrDiscard(text), json::parse(text)) << text.substr(0, 20);
    }
}

TEST(JsonReader, ReadsEveryShippedDocumentItself) {
    int read = 0;
    for (const auto& entry : fs::recursive_directory_iterator(AssetsFolder::File(""))) {
        if (entry.path().extension() != ".json") continue;
        const auto text = ReadWholeFile(entry.path());
        ASSERT_TRUE(text.has_value()) << entry.path();
        const std::optional<json> lean = JsonReader::Read(*text);
        ASSERT_TRUE(lean.has_value()) << entry.path();
        EXPECT_EQ(lean->dump(), json::parse(*text).dump()) << entry.path();
        ++read;
    }
    EXPECT_GT(read, 5);
}

}  // namespace
}  // namespace ok
