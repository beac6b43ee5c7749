#pragma once
// A uniform grid over the enemies' object positions, rebuilt (without allocating once warm) when
// enemies have moved, so circle queries look only at the cells they overlap instead of at
// every enemy. Entries keep their position in the active list for tie-breaks, and how far their
// enemy had walked, so that a query for the furthest along (or the least far) passes over the
// cells and entries that cannot beat what it has found without reading their enemies.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "enemies/PathDistance.h"

namespace ok {

class Enemy;

class EnemyGrid {
public:
    struct Entry {
        Vec2 position;
        Enemy* enemy;
        int order;       // index in the list the grid was built from
        float distance;  // walked along the path, at the build
    };

    static constexpr float kCellSize = 1.0f;
    static constexpr int kMaxCellsPerAxis = 64;

    EnemyGrid();

    void Build(std::span<Enemy* const> enemies);
    void Clear();
    [[nodiscard]] int BuiltCount() const { return builtCount_; }
    // The largest distance between an enemy's object position (what the grid holds) and its
    // aiming point; queries on aiming points widen their circle by it.
    [[nodiscard]] float AimMargin() const { return aimMargin_; }
    // True while no enemy has been placed since the build, so the entries' positions are the
    // enemies' own and a query need not read the enemy to measure it.
    [[nodiscard]] bool PositionsCurrent() const;
    // True while, besides, no enemy's distance has been written since the build and none was
    // NaN: then the entries' distances and each cell's span of them are the enemies' own.
    [[nodiscard]] bool DistancesCurrent() const;

    // Calls visit(entry) for every entry in the cells that the circle's bounding box touches;
    // the caller tests the exact distance. Cells are walked row by row, so visit order is not
    // list order.
    template <class Visit>
    void ForEachNear(Vec2 center, float radius, Visit&& visit) const {
        ForEachCellNear(center, radius, [&](std::span<const Entry> cell, float, float) {
            for (const Entry& entry : cell) visit(entry);
        });
    }

    // As ForEachNear, a cell at a time: visit(entries, furthest, nearest) with the cell's entries
    // and the largest and smallest distance among them.
    template <class Visit>
    void ForEachCellNear(Vec2 center, float radius, Visit&& visit) const {
        if (builtCount_ == 0) return;
        if (!(radius >= 0.0f)) return;
        const int x0 = CellX(center.x - radius);
        const int x1 = CellX(center.x + radius);
        const int y0 = CellY(center.y - radius);
        const int y1 = CellY(center.y + radius);
        for (int y = y0; y <= y1; ++y) {
            const int row = y * cols_;
            for (int x = x0; x <= x1; ++x) {
                const int cell = row + x;
                const int begin = cellStart_[cell];
                const int end = cellStart_[cell + 1];
                if (begin == end) continue;
                const CellSpan& span = cellSpan_[static_cast<std::size_t>(cell)];
                visit(std::span<const Entry>(entries_.data() + begin, static_cast<std::size_t>(end - begin)),
                      span.furthest, span.nearest);
            }
        }
    }

private:
    struct CellSpan {
        float furthest;
        float nearest;
    };
    [[nodiscard]] int CellX(float x) const;
    [[nodiscard]] int CellY(float y) const;

    Vec2 origin_{};
    float inverseCell_ = 1.0f / kCellSize;
    int cols_ = 1;
    int rows_ = 1;
    int builtCount_ = 0;
    float aimMargin_ = 0;
    std::uint64_t builtAtPlacement_ = 0;
    std::uint64_t builtAtDistanceWrite_ = 0;
    bool distancesComparable_ = false;  // no NaN among them
    // The enemies' positions read once per build, so the passes over cells stay in one array.
    std::vector<Vec2> positions_;
    std::vector<float> distances_;
    std::vector<int> cellStart_;
    std::vector<int> cellOf_;
    std::vector<Entry> entries_;
    std::vector<CellSpan> cellSpan_;
};

}  // namespace ok
