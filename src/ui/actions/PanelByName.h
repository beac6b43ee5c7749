#pragma once
// The registry's popup at a position of UIManager::PanelNames (the journal names it so).
#include <optional>
#include <string_view>

namespace ok {

class Popup;

[[nodiscard]] Popup* PanelAt(int index);
[[nodiscard]] std::optional<int> PanelIndexOf(const Popup& popup);
[[nodiscard]] std::optional<int> PanelIndexNamed(std::string_view name);

}  // namespace ok
