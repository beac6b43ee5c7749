#pragma once

namespace ok {

// A bullet that flies by its own rule (the bouncing donut) instead of the controller's.
class IBulletLogic {
public:
    virtual ~IBulletLogic() = default;
    virtual void Update(float deltaTime) = 0;
};

}  // namespace ok
