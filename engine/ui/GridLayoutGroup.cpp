/*
 * Places children in a grid of equal cells. ApplyLayout settles the number of cells on each axis,
 * aligns the whole block in the inner area, then turns each child's index into a cell and a
 * position. Axis 0 is x and axis 1 is y, so one set of formulas serves both start axes.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Codec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

IRONCOURSE_TYPE(GridLayoutGroup, LayoutGroup);

namespace {

int DivideRoundingUp(int value, int by) { return (value + by - 1) / by; }

}  // namespace

int GridLayoutGroup::CellsAlongStartAxis(int children) const {
  const int axis = startAxis_ == GridAxis::Horizontal ? 0 : 1;
  const GridConstraint fixedHere = axis == 0 ? GridConstraint::FixedColumnCount : GridConstraint::FixedRowCount;
  const int count = std::max(constraintCount_, 1);
  if (constraint_ == fixedHere) return count;
  // The other axis is the fixed one, so this one takes what the children need: 7 children in 3
  // rows make 3 columns.
  if (constraint_ != GridConstraint::Flexible) return DivideRoundingUp(children, count);
  // The last cell needs no spacing after it, hence the extra one here. Cells of 120 with spacing
  // 10 in 380 give 390 / 130 = 3, and the small addition keeps rounding from making that 2.
  const float room = InnerSize()[axis] + spacing_[axis] + 1e-3f;
  return std::max(static_cast<int>(std::floor(room / (cellSize_[axis] + spacing_[axis]))), 1);
}

void GridLayoutGroup::ApplyLayout() {
  const std::vector<LayoutChild> children = LayoutChildren();
  if (children.empty()) return;
  const int count = static_cast<int>(children.size());
  const int axis = startAxis_ == GridAxis::Horizontal ? 0 : 1;
  Vec2Int cells;
  // Limiting the count to the children keeps empty cells out of the alignment: 3 children with 5
  // fixed columns form a block 3 wide. The early return above guarantees a valid range.
  cells[axis] = std::clamp(CellsAlongStartAxis(count), 1, count);
  cells[1 - axis] = DivideRoundingUp(count, cells[axis]);

  const Vec2 pitch = cellSize_ + spacing_;
  const Vec2 block = Vec2(cells) * pitch - spacing_;
  const Vec2 start = InnerStart() + (InnerSize() - block) * AlignmentFromTopLeft();
  const bool fromRight = startCorner_ == GridCorner::UpperRight || startCorner_ == GridCorner::LowerRight;
  const bool fromBottom = startCorner_ == GridCorner::LowerLeft || startCorner_ == GridCorner::LowerRight;
  for (int i = 0; i < count; ++i) {
    Vec2Int cell;
    cell[axis] = i % cells[axis];
    cell[1 - axis] = i / cells[axis];
    // Mirroring the cell index keeps the fill order but starts at the opposite side, so an
    // unfinished last row lies against the right edge of the block.
    if (fromRight) cell.x = cells.x - 1 - cell.x;
    if (fromBottom) cell.y = cells.y - 1 - cell.y;
    PlaceChild(*children[static_cast<std::size_t>(i)].rect, start + Vec2(cell) * pitch, cellSize_);
  }
}

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& type) {
  type.Field("cellSize", &GridLayoutGroup::cellSize_)
      .Field("spacing", &GridLayoutGroup::spacing_)
      .Field("startCorner", &GridLayoutGroup::startCorner_)
      .Field("startAxis", &GridLayoutGroup::startAxis_)
      .Field("constraint", &GridLayoutGroup::constraint_)
      .Field("constraintCount", &GridLayoutGroup::constraintCount_);
}

}  // namespace engine::ui
