// Links: TVXJoin is an ordered pair of boxes with the join kind shared by
// every link between them; TVXLink is one row-to-row join condition drawn as
// a polyline. Point 0 lies on the first row's edge and point 1 ten pixels
// outside it; the last point lies on the second row's edge and the one before
// it ten pixels outside; the points between are the user's. The two end
// sections are routed from the rows' positions whenever a box moves,
// resizes, collapses or scrolls; inner points stay where the user put them.
//
// The work area owns pairs and links (AddLink, RemoveLink); a link's rows
// belong to the pair's boxes: Item1 to Table1, Item2 to Table2.
#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <string>
#include <vector>

#include "component/diagram/floatobject.h"
#include "parser/tabledefs.h"

namespace Vexar {

class TVXLink;
class TVXListItem;
class TVXTable;

class TVXJoin {
 public:
  TVXJoin(TVXWorkArea* WorkArea, TVXTable* Table1, TVXTable* Table2)
      : FWorkArea(WorkArea), FTable1(Table1), FTable2(Table2) {}

  TVXWorkArea* WorkArea() const { return FWorkArea; }
  TVXJoinKind JoinKind() const { return FJoinKind; }
  void SetJoinKind(TVXJoinKind Value) { FJoinKind = Value; }
  // Table1 for 0, Table2 for 1, null otherwise.
  TVXTable* GetTable(int I) const;
  // The table name (not the alias) of box I; empty for other I.
  std::string GetTableName(int I) const;
  // The links between the pair (kept by the work area).
  int LinkCount() const { return static_cast<int>(FLinks.size()); }
  const std::vector<TVXLink*>& Links() const { return FLinks; }

 private:
  friend class TVXWorkArea;
  TVXWorkArea* FWorkArea;
  TVXTable* FTable1;
  TVXTable* FTable2;
  TVXJoinKind FJoinKind = vxjInnerJoin;
  std::vector<TVXLink*> FLinks;
};

class TVXLink : public TVXFloatObject {
 public:
  // The comparisons the properties dialog offers, in its order.
  static const std::vector<std::string>& ComparisonList();

  TVXLink(TVXWorkArea* WorkArea, TVXJoin* Join, TVXListItem* Item1, TVXListItem* Item2);

  TVXJoin* Join() const { return FJoin; }
  TVXListItem* Item1() const { return FItem1; }
  TVXListItem* Item2() const { return FItem2; }
  // Index into ComparisonList, -1 for a comparison typed in the dialog.
  int ComparisonIndex() const { return FComparisonIndex; }
  void SetComparisonIndex(int Value) { FComparisonIndex = Value; }
  // The comparison the link stands for: its join definition's, else the
  // list entry of ComparisonIndex, else "=".
  std::string Comparison() const;
  // The join definition of the model this link stands for, or null.
  TVXJoinDef* FindJoinDef() const;

  int GetCountPoints() const { return static_cast<int>(FPoints.size()); }
  // Point I in window coordinates; Exception "Invalid index = I " outside.
  QPoint GetPoint(int I) const;
  // Stores diagram point P as point I; Exception outside the points.
  void SetPoint(int I, const QPoint& P);
  // The polyline in diagram coordinates.
  const std::vector<QPoint>& Points() const { return FPoints; }
  QRect GetBounds() const { return FBounds; }
  void SetBounds(const QRect& R) { FBounds = R; }
  QPoint WorkPoint() const { return FWorkPoint; }
  int DragPoint() const { return FDragPoint; }

  // Routes the end sections and recomputes Bounds. Exception "Invalid table
  // %s in Link control" when the pair lacks a box.
  void SetBoundaryRect();
  // The window region of the whole link (0), its first end (1) or its last
  // end (2).
  QRegion GetClipRgn(int Part) const;

  void Paint(QPainter& Painter) override;
  TTableHitTest HitTest(const QPoint& P) override;
  void MouseDown(QMouseEvent* Event, TTableHitTest Hit) override;
  void MouseMove(QMouseEvent* Event, TTableHitTest Hit) override;
  void MouseUp(QMouseEvent* Event, TTableHitTest Hit) override;
  void PopupMenu(QMenu* Menu, int X, int Y, TTableHitTest Hit) override;
  void SetSelect(bool Value) override;
  std::string GetHint() override;

  // Menu commands; WorkPoint is where the menu was opened (window).
  void HandleInsertPoint();
  void HandleDeletePoint();
  // Asks "Do you really want to delete the link ..." and, unless the answer
  // is No, queues the deletion (the work area asks the component first).
  void HandleDeleteLink();
  void HandleLinkProperties();
  void Remove() { HandleDeleteLink(); }
  // Sets the menu position (window coordinates), as opening the menu does.
  void SetWorkPoint(const QPoint& P) { FWorkPoint = P; }

 private:
  QPoint Scroll() const;
  void CheckIndex(int I) const;

  TVXJoin* FJoin;
  TVXListItem* FItem1;
  TVXListItem* FItem2;
  int FComparisonIndex = 0;
  std::vector<QPoint> FPoints;
  QRect FBounds;
  QPoint FWorkPoint;
  int FDragPoint = -1;
};

}  // namespace Vexar
