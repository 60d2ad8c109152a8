/*
 * Recomputes the rectangle in each fixed step from the child count and the grid's settings.
 */
#include "game/presentation/ContentSizeByGrid.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace rf {

void ContentSizeByGrid::FixedUpdate() {
    engine::GridLayoutGroup* g = grid ? grid.get() : GetComponent<engine::GridLayoutGroup>();
    if (!g) return;
    int c = g->constraintCount();
    int n = transform().childCount();
    int rows = n / c;  // a part-filled last row is not counted
    glm::vec2 cell = g->cellSize();
    glm::vec2 gap = g->spacing();
    // Gaps lie only between cells: 7 children in 3 columns of 100-unit square cells with gaps of
    // 10 and no padding give 320 x 210.
    float w = cell.x * c + gap.x * (c - 1) + padding.x;
    float h = cell.y * rows + gap.y * (rows - 1) + padding.y;
    if (auto* rt = GetComponent<engine::RectTransform>()) rt->SetSizeDelta({w, h});
}

}  // namespace rf
