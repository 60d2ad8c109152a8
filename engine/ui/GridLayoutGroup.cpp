/*
 * Arranges child rectangles in a grid of equal cells, filling rows or columns from a chosen
 * corner. The two input methods report the room the grid asks for, and the two layout methods then
 * act on the children: the horizontal pass sizes them, the vertical pass places them on both axes.
 * Without a fixed count the row count depends on the current width, so the horizontal work has to
 * come before the vertical. Setters report a change only when a value really differs.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Adding b - 1 before the truncating division rounds up: 7 cells in rows of 3 give 9 / 3 = 3.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : (a + b - 1) / b;
}

}  // namespace

void GridLayoutGroup::SetCellSize(const glm::vec2& s) {
    if (s == cellSize_) return;
    cellSize_ = s;
    Changed();
}

void GridLayoutGroup::SetSpacing(const glm::vec2& s) {
    if (s == spacing_) return;
    spacing_ = s;
    Changed();
}

void GridLayoutGroup::SetStartCorner(Corner c) {
    if (c == corner_) return;
    corner_ = c;
    Changed();
}

void GridLayoutGroup::SetStartAxis(StartAxis a) {
    if (a == axis_) return;
    axis_ = a;
    Changed();
}

void GridLayoutGroup::SetConstraint(Constraint c, int count) {
    // Raised to 1 before the comparison, so the count can be divided by, and passing 0 when 1 is
    // stored changes nothing.
    count = std::max(count, 1);
    if (c == constraint_ && count == constraintCount_) return;
    constraint_ = c;
    constraintCount_ = count;
    Changed();
}

int GridLayoutGroup::FittingCount(float space, int axis) const {
    float step = cellSize_[axis] + spacing_[axis];
    if (step <= 0) return INT_MAX;
    float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    // Cells have one gap fewer than their number, so one spacing is added to the space first. With
    // cells of 100, gaps of 10 and no padding, 320 gives 330 / 110 = 3. The small addend keeps
    // rounding errors from losing a cell that fits exactly, and at least one is returned however
    // small the space.
    return std::max(1, static_cast<int>(std::floor((space - pad + spacing_[axis] + 0.001f) / step)));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren_.size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, constraintCount_);
    } else {
        minColumns = 1;
        // Aims at a roughly square grid: 10 children prefer 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float pad = static_cast<float>(padding().horizontal());
    float step = cellSize_.x + spacing_.x;
    // The step counts a gap after every column, so the last one is taken off: 3 columns of 100
    // with gaps of 10 ask for 330 - 10 = 320 plus padding.
    SetLayoutInputForAxis(pad + step * static_cast<float>(minColumns) - spacing_.x,
                          pad + step * static_cast<float>(preferredColumns) - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren_.size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilDiv(n, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // Reads the width the rectangle has now: if 3 columns fit, 7 children need 3 rows.
        minRows = CeilDiv(n, FittingCount(rectTransform()->size().x, 0));
    }
    float space = static_cast<float>(padding().vertical()) +
                  (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}

void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int n = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // The first pass only sizes the cells; the second places them.
        for (RectTransform* rt : rectChildren_) {
            // Both anchors sit on the parent's top left corner, so the size delta below is the
            // cell's full size whatever the parent measures.
            rt->SetAnchors({0, 1}, {0, 1});
            rt->SetSizeDelta(cellSize_);
        }
        return;
    }
    // The clamps below use n as their upper bound, which must not fall under 1.
    if (n == 0) return;
    glm::vec2 size = rectTransform()->size();
    int countX = 1, countY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        countX = constraintCount_;
        if (n > countX) countY = CeilDiv(n, countX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        countY = constraintCount_;
        if (n > countY) countX = CeilDiv(n, countY);
    } else {
        countX = FittingCount(size.x, 0);
        countY = FittingCount(size.y, 1);
    }
    // The corner's value holds two flags: the remainder mirrors the columns, the half mirrors the
    // rows, so 3 mirrors both.
    int cornerX = static_cast<int>(corner_) % 2;
    int cornerY = static_cast<int>(corner_) / 2;
    int perMainAxis, actualX, actualY;
    if (axis_ == StartAxis::Horizontal) {
        perMainAxis = countX;
        // Trims the counts to what the children really fill. With room for 5 columns but only 2
        // children this is 2, so the block is offset and mirrored by its real width.
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, CeilDiv(n, perMainAxis));
    } else {
        perMainAxis = countY;
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, CeilDiv(n, perMainAxis));
    }
    glm::vec2 required(
        static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
        static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y);
    glm::vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (axis_ == StartAxis::Horizontal) {
            // With 3 per row, child 3 lands in column 0 of row 1; mirrored over 3 columns it moves
            // to column 2, which with cells of 100 and gaps of 10 is 220 from the start.
            px = i % perMainAxis;
            py = i / perMainAxis;
        } else {
            px = i / perMainAxis;
            py = i % perMainAxis;
        }
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform* rt = rectChildren_[static_cast<size_t>(i)];
        SetChildAlongAxis(rt, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(px), cellSize_.x);
        SetChildAlongAxis(rt, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(py), cellSize_.y);
    }
}

}  // namespace engine
