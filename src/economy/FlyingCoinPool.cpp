/*
 * Runs a fixed set of sprites through a ring of idle indices: Launch takes one from the head,
 * Update moves the flying ones, and Return puts those that landed at the tail. A sprite is either
 * active or listed in the ring. Filling again ends all flights.
 */
#include "economy/FlyingCoinPool.h"

namespace ok {

void FlyingCoinPool::Fill(std::size_t count) {
    sprites_.assign(count, FlyingCoin{});
    idle_.resize(count);
    for (std::size_t i = 0; i < count; ++i) idle_[i] = i;
    idleHead_ = 0;
    idleCount_ = count;
}

void FlyingCoinPool::Launch(Vec2 start, float startScale, float endScale, float duration) {
    // With no idle sprite the launch is dropped. This also covers a pool not yet filled, where the
    // modulo below would divide by zero.
    if (idleCount_ == 0) return;
    FlyingCoin& coin = sprites_[idle_[idleHead_]];
    idleHead_ = (idleHead_ + 1) % idle_.size();
    --idleCount_;
    coin.start = start;
    coin.position = start;
    coin.startScale = startScale;
    coin.endScale = endScale;
    coin.scale = startScale;
    coin.elapsed = 0;
    // A flight of no time still lands on the next frame rather than dividing by zero.
    coin.duration = duration > 0 ? duration : 0;
    coin.active = true;
}

int FlyingCoinPool::Update(float frameTime, Vec2 target, Ease moveEase, Ease scaleEase) {
    int arrived = 0;
    // Most frames nothing flies from two of the three pools.
    if (idleCount_ == sprites_.size()) return arrived;
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        FlyingCoin& coin = sprites_[i];
        if (!coin.active) continue;
        coin.elapsed += frameTime;
        const float t = coin.duration > 0 ? coin.elapsed / coin.duration : 1.0f;
        const float move = Evaluate(moveEase, t);
        coin.position = {coin.start.x + (target.x - coin.start.x) * move, coin.start.y + (target.y - coin.start.y) * move};
        coin.scale = coin.startScale + (coin.endScale - coin.startScale) * Evaluate(scaleEase, t);
        if (t >= 1.0f) {
            Return(i);
            ++arrived;
        }
    }
    return arrived;
}

void FlyingCoinPool::Return(std::size_t index) {
    sprites_[index].active = false;
    // The tail follows from head and count, so it must be computed before the count grows: 4
    // slots, head 3 and 2 idle give (3 + 2) % 4 = 1.
    idle_[(idleHead_ + idleCount_) % idle_.size()] = index;
    ++idleCount_;
}

}  // namespace ok
