#include "enemies/EnemyGrid.h"

#include <algorithm>
#include <cmath>

#include "core/Prefetch.h"
#include "enemies/Enemy.h"

namespace ok {
namespace {
// How far ahead the build asks for the enemies it reads, and how much of each: its first
// fields, where the position lies.
constexpr std::size_t kPrefetchAhead = 8;
constexpr std::size_t kEnemyHotBytes = 128;
}  // namespace

EnemyGrid::EnemyGrid() {
    cellStart_.reserve(kMaxCellsPerAxis * kMaxCellsPerAxis + 1);
    cellSpan_.reserve(kMaxCellsPerAxis * kMaxCellsPerAxis);
    cellStart_.assign(2, 0);
}

void EnemyGrid::Clear() {
    builtCount_ = 0;
    aimMargin_ = 0;
    cols_ = rows_ = 1;
    cellStart_.assign(2, 0);
}

int EnemyGrid::CellX(float x) const {
    const float cell = std::floor((x - origin_.x) * inverseCell_);
    // Points outside the box (and NaN) fall into the border cells, where the exact test decides.
    if (!(cell > 0.0f)) return 0;
    return cell >= static_cast<float>(cols_ - 1) ? cols_ - 1 : static_cast<int>(cell);
}

int EnemyGrid::CellY(float y) const {
    const float cell = std::floor((y - origin_.y) * inverseCell_);
    if (!(cell > 0.0f)) return 0;
    return cell >= static_cast<float>(rows_ - 1) ? rows_ - 1 : static_cast<int>(cell);
}

bool EnemyGrid::PositionsCurrent() const { return builtAtPlacement_ == Enemy::Placements(); }

bool EnemyGrid::DistancesCurrent() const {
    return distancesComparable_ && PositionsCurrent() && builtAtDistanceWrite_ == PathDistance::Writes();
}

void EnemyGrid::Build(std::span<Enemy* const> enemies) {
    builtCount_ = static_cast<int>(enemies.size());
    builtAtPlacement_ = Enemy::Placements();
    builtAtDistanceWrite_ = PathDistance::Writes();
    distancesComparable_ = true;
    if (enemies.empty()) {
        Clear();
        return;
    }
    Vec2 min{INFINITY, INFINITY};
    Vec2 max{-INFINITY, -INFINITY};
    float margin2 = 0;
    positions_.resize(enemies.size());
    distances_.resize(enemies.size());
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        if (i + kPrefetchAhead < enemies.size()) Prefetch(enemies[i + kPrefetchAhead], kEnemyHotBytes);
        const Enemy& enemy = *enemies[i];
        const Vec2 p = enemy.ObjectPosition();
        positions_[i] = p;
        distances_[i] = enemy.distance;
        margin2 = std::max(margin2, (enemy.GetPosition() - p).SqrLength());
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;  // lands in a border cell
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    aimMargin_ = std::isfinite(margin2) ? std::sqrt(margin2) : 0.0f;
    if (min.x > max.x) min = max = Vec2{};
    origin_ = min;
    const float width = max.x - min.x;
    const float height = max.y - min.y;
    // Coarser cells when enemies spread far, so the cell table has a fixed ceiling.
    float cell = kCellSize;
    const float extent = std::max(width, height);
    if (extent / cell > static_cast<float>(kMaxCellsPerAxis - 1)) cell = extent / static_cast<float>(kMaxCellsPerAxis - 1);
    inverseCell_ = 1.0f / cell;
    cols_ = std::clamp(static_cast<int>(width * inverseCell_) + 1, 1, kMaxCellsPerAxis);
    rows_ = std::clamp(static_cast<int>(height * inverseCell_) + 1, 1, kMaxCellsPerAxis);

    const int cells = cols_ * rows_;
    cellStart_.assign(static_cast<std::size_t>(cells) + 1, 0);
    cellOf_.resize(enemies.size());
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const Vec2 p = positions_[i];
        const int c = CellY(p.y) * cols_ + CellX(p.x);
        cellOf_[i] = c;
        ++cellStart_[static_cast<std::size_t>(c) + 1];
    }
    for (int c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    entries_.resize(enemies.size());
    cellSpan_.assign(static_cast<std::size_t>(cells), CellSpan{-INFINITY, INFINITY});
    // Fill each cell in list order, advancing its start as a write cursor.
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        Entry& entry = entries_[static_cast<std::size_t>(cellStart_[cellOf_[i]]++)];
        entry.position = positions_[i];
        entry.enemy = enemies[i];
        entry.order = static_cast<int>(i);
        const float distance = distances_[i];
        entry.distance = distance;
        distancesComparable_ = distancesComparable_ && !std::isnan(distance);
        CellSpan& span = cellSpan_[static_cast<std::size_t>(cellOf_[i])];
        span.furthest = std::max(span.furthest, distance);
        span.nearest = std::min(span.nearest, distance);
    }
    // Each start now points at the next cell's start: shift back by one cell.
    for (int c = cells; c > 0; --c) cellStart_[c] = cellStart_[c - 1];
    cellStart_[0] = 0;
}

}  // namespace ok
