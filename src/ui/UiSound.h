#pragma once
// The interface's sounds ("ButtonToggle", "PopupShow", ...). Panels name a slot; the game
// session installs the player once. With none installed the interface is silent, so panels work
// in tools and tests without an audio device.
#include <functional>
#include <string_view>

namespace ok {

class UiSound {
public:
    using Player = std::function<void(std::string_view slot)>;

    static void SetPlayer(Player player) { PlayerRef() = std::move(player); }
    static void Play(std::string_view slot) {
        if (const Player& player = PlayerRef()) player(slot);
    }

private:
    static Player& PlayerRef();
};

}  // namespace ok
