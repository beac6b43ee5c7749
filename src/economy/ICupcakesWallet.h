#pragma once
// What the economy needs of the worlds model: the world being played and its cupcakes.
// The world manager implements it; tests use a small fake.
#include <cstdint>

namespace ok {

class ICupcakesWallet {
public:
    virtual ~ICupcakesWallet() = default;

    // The world of the running battle (0 to 2).
    virtual int CurrentWorldIndex() const = 0;
    // −1 for a world index above the last world.
    virtual int32_t GetCupcakesCount(int worldIndex) const = 0;
    // Adds and saves at once.
    virtual void AddCupcakes(int worldIndex, int32_t cupcakes) = 0;
};

}  // namespace ok
