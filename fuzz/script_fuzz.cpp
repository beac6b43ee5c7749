// The scenario language: any text either parses or gives an error naming a line, never both
// and never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ok;
    fuzz::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto commands = app::Script::Parse(text, error);
    fuzz::Check(commands.has_value() == error.empty(), "a script both parsed and failed, or neither");
    return 0;
}
