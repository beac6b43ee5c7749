#pragma once

namespace ok {

class Tower;

// The one thing bullets and tower kinds may ask of the tower controller: a tower's range in
// play, with its card modifier applied.
class ITowersController {
public:
    virtual ~ITowersController() = default;
    [[nodiscard]] virtual float GetTowerRange(const Tower& tower) const = 0;
};

}  // namespace ok
