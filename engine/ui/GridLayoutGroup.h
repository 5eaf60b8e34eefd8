#pragma once

#include "engine/core/Enum.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
IRONCOURSE_ENUM(GridCorner, UpperLeft, UpperRight, LowerLeft, LowerRight)
enum class GridAxis { Horizontal, Vertical };
IRONCOURSE_ENUM(GridAxis, Horizontal, Vertical)
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
IRONCOURSE_ENUM(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)

// Children in cells of `cellSize`, `spacing` apart, filled from `startCorner` along `startAxis`
// (rows first for Horizontal). The number of columns (rows for a vertical start axis) is
// `constraintCount` when fixed, or as many as fit the room (at least one) when flexible; the
// block of cells sits in the room by the alignment. Every child takes the cell's size.
//
// Data: {"type": "GridLayoutGroup", "cellSize": [120, 120], "spacing": [10, 10],
//        "startCorner": "UpperLeft", "startAxis": "Horizontal", "constraint": "FixedColumnCount",
//        "constraintCount": 5, "childAlignment": "UpperCenter", "padding": {"top": 20}}
class GridLayoutGroup final : public LayoutGroup {
 public:
  const Vec2& CellSize() const { return cellSize_; }
  void SetCellSize(const Vec2& size) { cellSize_ = size; }
  const Vec2& Spacing() const { return spacing_; }
  void SetSpacing(const Vec2& spacing) { spacing_ = spacing; }
  GridCorner StartCorner() const { return startCorner_; }
  void SetStartCorner(GridCorner corner) { startCorner_ = corner; }
  GridAxis StartAxis() const { return startAxis_; }
  void SetStartAxis(GridAxis axis) { startAxis_ = axis; }
  GridConstraint Constraint() const { return constraint_; }
  void SetConstraint(GridConstraint constraint) { constraint_ = constraint; }
  int ConstraintCount() const { return constraintCount_; }
  void SetConstraintCount(int count) { constraintCount_ = count; }

  void ApplyLayout() override;

  static void Describe(TypeBuilder<GridLayoutGroup>& type);

 private:
  // How many cells the first axis filled holds (columns for a horizontal start axis).
  int CellsAlongStartAxis(int children) const;

  Vec2 cellSize_{100.0f};
  Vec2 spacing_{0.0f};
  GridCorner startCorner_ = GridCorner::UpperLeft;
  GridAxis startAxis_ = GridAxis::Horizontal;
  GridConstraint constraint_ = GridConstraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace engine::ui
