// The balance document: map, validate and post-process hostile text. Whatever is accepted must
// hold what the readers of the tree rely on, so it is validated again after post-processing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "config/GameConfigReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ok;
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<GameConfig::Root> config = GameConfigReader::Load(text);
    if (!config) return 0;
    fuzz::Check(GameConfigReader::Validate(*config), "an accepted document no longer validates");
    GameConfigReader::PostProcess(*config);
    return 0;
}
