// The lean JSON reader against the general parser: whatever it reads, the general parser reads
// to the very same tree; whatever the general parser refuses, it declines too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/JsonReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ok;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<nlohmann::json> lean = JsonReader::Read(text);
    if (!lean) return 0;
    const nlohmann::json general = nlohmann::json::parse(text, nullptr, false);
    fuzz::Check(!general.is_discarded(), "the lean reader took a text the general parser refuses");
    fuzz::Check(*lean == general && lean->dump() == general.dump(), "the lean reader built another tree");
    return 0;
}
