#pragma once
// The colours of the interface's visual style.
#include "engine/Math.h"

namespace ok::UiStyle {

inline constexpr Color MainText{0.24f, 0.14f, 0.07f, 1.0f};
inline constexpr Color DisabledButtonText{0.62f, 0.55f, 0.5f, 1.0f};
inline constexpr Color GreyedOut{0.55f, 0.52f, 0.5f, 1.0f};
inline constexpr Color BlueText{0.16f, 0.45f, 0.85f, 1.0f};
inline constexpr Color ButtonGreen{0.36f, 0.78f, 0.3f, 1.0f};
inline constexpr Color ButtonRed{0.9f, 0.32f, 0.27f, 1.0f};
inline constexpr Color ButtonBlue{0.22f, 0.6f, 0.95f, 1.0f};
inline constexpr Color HighlightMain{0.93f, 0.42f, 0.08f, 1.0f};
// The reward tiles: green while the reward is (or was) today's, grey while it lies ahead.
inline constexpr Color DailyRewardGreen{0.45f, 0.8f, 0.38f, 1.0f};
inline constexpr Color DailyRewardGrey{0.7f, 0.68f, 0.66f, 1.0f};
// What the black-and-white material does to a locked tower's pictures.
inline constexpr Color BlackAndWhite{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace ok::UiStyle
