/*
 * Implements the pairs and links of a diagram. Each link keeps its polyline in diagram
 * coordinates, and every window-facing call subtracts the work area's scroll. SetBoundaryRect
 * re-routes the two end sections and recomputes Bounds. GetClipRgn builds the window region that
 * each changing method invalidates before and after its change. Dragging an inner point moves
 * FWorkPoint on screen only and stores it on mouse up. Menu commands find the link again by its
 * serial when they run.
 */
#include "component/diagram/links.h"

#include <QMenu>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPolygon>
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "component/diagram/geometry.h"
#include "component/diagram/table.h"
#include "component/diagram/workarea.h"
#include "component/messages.h"
#include "parser/resource.h"
#include "platform/exception.h"
#include "platform/format.h"

namespace Vexar {

namespace {

// Distance in pixels of point 1 and point N-2 from their row's edge.
constexpr int Stub = 10;
// Half the size of an inner point's drawn circle and of its square in the clip region.
constexpr int HandleRadius = 3;
// Near accepts differences below this in both axes, so at most 3 pixels each way.
constexpr int PointGrip = 4;

// Builds a QRect from left, top, right and bottom; width and height are R-L and B-T.
QRect LTRB(int L, int T, int R, int B) {
  return QRect(L, T, R - L, B - T);
}
// The rectangle spanned by two corners, in whichever order they fall.
QRect Spanned(QPoint A, QPoint B) {
  return LTRB(std::min(A.x(), B.x()), std::min(A.y(), B.y()), std::max(A.x(), B.x()),
              std::max(A.y(), B.y()));
}
bool Near(const QPoint& A, const QPoint& B) {
  return std::abs(A.x() - B.x()) < PointGrip && std::abs(A.y() - B.y()) < PointGrip;
}

}  // namespace

// ---------------------------------------------------------------------------
// TVXJoin

TVXTable* TVXJoin::GetTable(int I) const {
  return I == 0 ? FTable1 : I == 1 ? FTable2 : nullptr;
}

std::string TVXJoin::GetTableName(int I) const {
  const TVXTable* T = GetTable(I);
  return T ? T->TableName() : std::string();
}

// ---------------------------------------------------------------------------
// TVXLink

const std::vector<std::string>& TVXLink::ComparisonList() {
  static const std::vector<std::string> List{"=", ">", "<", ">=", "<=", "<>"};
  return List;
}

TVXLink::TVXLink(TVXWorkArea* WorkArea, TVXJoin* Join, TVXListItem* Item1, TVXListItem* Item2)
    : TVXFloatObject(WorkArea), FJoin(Join), FItem1(Item1), FItem2(Item2), FPoints(4) {
  SetBoundaryRect();
}

// The work area's scroll offset, which turns diagram coordinates into window coordinates.
QPoint TVXLink::Scroll() const {
  return QPoint(FWorkArea->ScrollX(), FWorkArea->ScrollY());
}

void TVXLink::CheckIndex(int I) const {
  if (I < 0 || I >= GetCountPoints())
    throw Exception(Format(LoadResString(rsLinksInvalidIndex), I));
}

QPoint TVXLink::GetPoint(int I) const {
  CheckIndex(I);
  return FPoints[I] - Scroll();
}

void TVXLink::SetPoint(int I, const QPoint& P) {
  CheckIndex(I);
  FPoints[I] = P;
}

// Looks only in the first box's table definition, keyed by the first row, the second box's alias
// and the second row, so a definition kept on the second table is not found here.
TVXJoinDef* TVXLink::FindJoinDef() const {
  TVXTable* A = FJoin ? FJoin->GetTable(0) : nullptr;
  TVXTable* B = FJoin ? FJoin->GetTable(1) : nullptr;
  if (!A || !B)
    return nullptr;
  TVXTableDef* Def = FWorkArea->FindTableDef(A);
  return Def ? Def->JoinDefs()->Find(FItem1->Name(), B->GetAlias(), FItem2->Name()) : nullptr;
}

// For example, index -1 with no definition yields "=", not the typed text.
std::string TVXLink::Comparison() const {
  if (const TVXJoinDef* Def = FindJoinDef())
    return Def->Comparison();
  const auto& List = ComparisonList();
  if (FComparisonIndex >= 0 && FComparisonIndex < static_cast<int>(List.size()))
    return List[FComparisonIndex];
  return "=";
}

void TVXLink::SetBoundaryRect() {
  TVXTable* A = FJoin ? FJoin->GetTable(0) : nullptr;
  TVXTable* B = FJoin ? FJoin->GetTable(1) : nullptr;
  if (!A || !B)
    throw Exception(Format(LoadResString(rsLinksInvalidTable), A   ? A->TableName()
                                                               : B ? B->TableName()
                                                                   : std::string()));
  const QRect RA = FItem1->GetBoundsRect();
  const QRect RB = FItem2->GetBoundsRect();
  const int RightA = RA.x() + RA.width();
  const int RightB = RB.x() + RB.width();
  const int MA = RA.y() + RA.height() / 2;
  const int MB = RB.y() + RB.height() / 2;
  const int N = GetCountPoints();
  // With inner points the first end faces point 2; with only four points point 2 is the stub being
  // recomputed, so the other row's right edge is used instead. Example: a first row at x 200 and
  // width 100 with a second row ending at 120 gives point 0 at (200, middle) and point 1 at (190,
  // middle), exiting left.
  const int RefA = N > 4 ? FPoints[2].x() : RightB;
  if (RA.x() > RefA) {
    FPoints[0] = QPoint(RA.x(), MA);
    FPoints[1] = QPoint(RA.x() - Stub, MA);
  } else {
    FPoints[0] = QPoint(RightA, MA);
    FPoints[1] = QPoint(RightA + Stub, MA);
  }
  // The same rule for the last end, facing point N-3 or the first row's right edge.
  const int RefB = N > 4 ? FPoints[N - 3].x() : RightA;
  if (RB.x() > RefB) {
    FPoints[N - 1] = QPoint(RB.x(), MB);
    FPoints[N - 2] = QPoint(RB.x() - Stub, MB);
  } else {
    FPoints[N - 1] = QPoint(RightB, MB);
    FPoints[N - 2] = QPoint(RightB + Stub, MB);
  }
  // Bounds enclose every point with a 3-pixel margin.
  int MinX = INT_MAX, MinY = INT_MAX, MaxX = 0, MaxY = 0;
  for (const QPoint& P : FPoints) {
    MinX = std::min(MinX, P.x());
    MinY = std::min(MinY, P.y());
    MaxX = std::max(MaxX, P.x());
    MaxY = std::max(MaxY, P.y());
  }
  FBounds = LTRB(MinX - 3, MinY - 3, MaxX + 3, MaxY + 3);
}

// The region is built in window coordinates, so it must be rebuilt after any scroll.
QRegion TVXLink::GetClipRgn(int Part) const {
  const int N = GetCountPoints();
  std::vector<QPoint> P(FPoints);
  for (QPoint& Q : P)
    Q -= Scroll();
  QRegion R;
  // A box around an end marker, reaching 7 pixels toward the next point and 1 pixel behind the
  // end.
  auto Marker = [&](const QPoint& End, const QPoint& Next) {
    const int D = Next.x() <= End.x() ? -1 : 1;
    R += Spanned(QPoint(End.x() - D, End.y() - 4), QPoint(End.x() + 7 * D, End.y() + 4));
  };
  if (Part == 0 || Part == 1)
    Marker(P[0], P[1]);
  if (Part == 0 || Part == 2)
    Marker(P[N - 1], P[N - 2]);
  // Part 1 covers segments 0 and 1, part 2 the last two segments, and part 0 all of them.
  int First = 0, Last = N - 2;
  if (Part == 1)
    Last = 1;
  else if (Part == 2)
    First = N - 3;
  for (int i = First; i <= Last; ++i) {
    const QPoint& A = P[i];
    const QPoint& B = P[i + 1];
    // Integer slope; a vertical segment counts as 2. Steep segments (|dy| ≥ |dx|) get a band 2
    // pixels wide; shallow ones (S 0, for example from (0,0) to (10,3)) get a band 2 pixels high.
    const int S = B.x() == A.x() ? 2 : (B.y() - A.y()) / (B.x() - A.x());
    QPolygon Q;
    if (S != 0)
      Q << QPoint(A.x() - 1, A.y()) << QPoint(B.x() - 1, B.y()) << QPoint(B.x() + 1, B.y())
        << QPoint(A.x() + 1, A.y());
    else
      Q << QPoint(A.x(), A.y() - 1) << QPoint(B.x(), B.y() - 1) << QPoint(B.x(), B.y() + 1)
        << QPoint(A.x(), A.y() + 1);
    R += QRegion(Q);
    // Adds the square of each joint inside the range, not the range's first point.
    if (i > First)
      R += LTRB(A.x() - HandleRadius, A.y() - HandleRadius, A.x() + HandleRadius,
                A.y() + HandleRadius);
  }
  return R;
}

void TVXLink::Paint(QPainter& Painter) {
  const int N = GetCountPoints();
  std::vector<QPoint> P(FPoints);
  for (QPoint& Q : P)
    Q -= Scroll();
  // An inner point being dragged is drawn at the work point, which is already in window
  // coordinates.
  if (FDragPoint > 1 && FDragPoint < N - 2)
    P[FDragPoint] = FWorkPoint;
  Painter.save();
  Painter.setRenderHint(QPainter::Antialiasing, false);
  QPen Pen(Qt::black);
  Pen.setWidth(FSelected ? 2 : 1);
  Painter.setPen(Pen);
  Painter.setBrush(Qt::black);
  // The sign follows the direction in which the line leaves each end; markers are 6 pixels long
  // along it.
  const int DA = P[0].x() < P[1].x() ? 6 : -6;
  const int DB = P[N - 2].x() < P[N - 1].x() ? 6 : -6;
  QPolygon Line;
  Line << (DA < 0 ? P[0] - QPoint(1, 0) : P[0]);
  for (int i = 1; i < N; ++i)
    Line << P[i];
  Painter.drawPolyline(Line);
  for (int i = 2; i <= N - 3; ++i)
    Painter.drawEllipse(QRect(P[i].x() - HandleRadius, P[i].y() - HandleRadius, 2 * HandleRadius,
                              2 * HandleRadius));
  Pen.setWidth(1);
  Painter.setPen(Pen);
  // Left outer and full joins draw an arrow at the first end, right outer and full joins at the
  // last end; the other ends get a small filled ellipse.
  const TVXJoinKind Kind = FJoin ? FJoin->JoinKind() : vxjInnerJoin;
  const bool ArrowA = Kind == vxjLOuterJoin || Kind == vxjFOuterJoin;
  const bool ArrowB = Kind == vxjROuterJoin || Kind == vxjFOuterJoin;
  const QPoint& PA = P[0];
  const QPoint& PB = P[N - 1];
  if (ArrowA)
    Painter.drawPolygon(QPolygon() << PA << QPoint(PA.x() + DA, PA.y() - 3)
                                   << QPoint(PA.x() + DA, PA.y() + 3));
  else
    Painter.drawEllipse(Spanned(QPoint(PA.x(), PA.y() - 3), QPoint(PA.x() + DA, PA.y() + 3)));
  if (ArrowB)
    Painter.drawPolygon(QPolygon() << PB << QPoint(PB.x() - DB, PB.y() - 3)
                                   << QPoint(PB.x() - DB, PB.y() + 3));
  else
    Painter.drawEllipse(Spanned(QPoint(PB.x() - DB, PB.y() - 3), QPoint(PB.x(), PB.y() + 3)));
  Painter.restore();
}

TTableHitTest TVXLink::HitTest(const QPoint& Window) {
  const QPoint P = Window + Scroll();
  const int N = GetCountPoints();
  TTableHitTest Zone = htTOutSide;
  // Later matches override earlier ones: a nearby point wins over the line. The stub points 1 and
  // N-2 are never picked.
  if (IsPointNearLine(FPoints, P, N) != -1)
    Zone = htTClient;
  for (int i = 0; i < N; ++i) {
    if (i == 1 || i == N - 2)
      continue;
    if (Near(FPoints[i], P))
      Zone = (i == 0 || i == N - 1) ? htTEndLine : htTPoint;
  }
  return Zone;
}

void TVXLink::MouseDown(QMouseEvent* Event, TTableHitTest Hit) {
  TVXFloatObject::MouseDown(Event, Hit);
  const QPoint M = Event->position().toPoint();
  const int N = GetCountPoints();
  if (Hit == htTPoint) {
    // Without a break, the last inner point within reach wins.
    for (int i = 2; i <= N - 3; ++i)
      if (Near(GetPoint(i), M)) {
        FDragPoint = i;
        FWorkPoint = GetPoint(i);
      }
  } else if (Hit == htTEndLine) {
    // An end is recorded, but MouseMove and MouseUp act only on inner points.
    FDragPoint = Near(GetPoint(0), M) ? 0 : N - 1;
  }
}

void TVXLink::MouseMove(QMouseEvent* Event, TTableHitTest Hit) {
  TVXFloatObject::MouseMove(Event, Hit);
  const int N = GetCountPoints();
  // Returns unless the left button is held on an inner point (2 to N-3).
  if (!(Event->buttons() & Qt::LeftButton) || FDragPoint <= 1 || FDragPoint >= N - 2)
    return;
  auto Band = [&] {
    const QPoint A = GetPoint(FDragPoint - 1);
    const QPoint B = GetPoint(FDragPoint + 1);
    QRect R = Spanned(A, FWorkPoint) | Spanned(FWorkPoint, B);
    return R.adjusted(-4, -4, 4, 4);
  };
  // Invalidates the band around the old position, then the new one. The 4-pixel margin covers the
  // pen and the handle circle.
  FWorkArea->UpdateRect(Band());
  FWorkPoint = Event->position().toPoint();
  FWorkArea->UpdateRect(Band());
}

void TVXLink::MouseUp(QMouseEvent* Event, TTableHitTest Hit) {
  TVXFloatObject::MouseUp(Event, Hit);
  const int N = GetCountPoints();
  // Stores the dragged point in diagram coordinates. Bounds only grow here; SetBoundaryRect
  // shrinks them later.
  if (FDragPoint >= 2 && FDragPoint < N - 2) {
    FWorkArea->UpdateRect(FBounds.translated(-Scroll()));
    FWorkPoint += Scroll();
    FBounds |= LTRB(FWorkPoint.x() - 3, FWorkPoint.y() - 3, FWorkPoint.x() + 3, FWorkPoint.y() + 3);
    SetPoint(FDragPoint, FWorkPoint);
    FWorkArea->UpdateRegion(GetClipRgn(0));
  }
  FDragPoint = -1;
}

void TVXLink::PopupMenu(QMenu* Menu, int X, int Y, TTableHitTest Hit) {
  if (!Menu || (Hit != htTPoint && Hit != htTClient))
    return;
  // Kept in window coordinates for the insert and delete handlers.
  FWorkPoint = QPoint(X, Y);
  QPointer<TVXWorkArea> Area = FWorkArea;
  const uint64_t Id = Serial();
  // Each item finds its link again when chosen: the link may be gone.
  auto Add = [&](TVXResString Text, void (TVXLink::*Handler)()) {
    QAction* A = Menu->addAction(QString::fromStdString(LoadResString(Text)));
    QObject::connect(A, &QAction::triggered, Area, [Area, Id, Handler] {
      GuardedCall(Area, [&] {
        if (TVXLink* Link = Area ? Area->LinkBySerial(Id) : nullptr)
          (Link->*Handler)();
      });
    });
  };
  if (Hit == htTClient)
    Add(rsLinksInsertPoint, &TVXLink::HandleInsertPoint);
  else
    Add(rsLinksDeletePoint, &TVXLink::HandleDeletePoint);
  Menu->addSeparator();
  Add(rsLinksDeleteLink, &TVXLink::HandleDeleteLink);
  Add(rsLinksProperty, &TVXLink::HandleLinkProperties);
}

void TVXLink::HandleInsertPoint() {
  FWorkPoint += Scroll();
  const int N = GetCountPoints();
  const int K = IsPointNearLine(FPoints, FWorkPoint, N);
  // Only segments between the two stubs accept a point. For example, with four points only segment
  // 1 does, and the new point becomes point 2.
  if (K < 1 || K > N - 3)
    return;
  FWorkArea->UpdateRegion(GetClipRgn(0));
  // The point goes after point K, inside segment K. FWorkPoint now holds diagram coordinates.
  FPoints.insert(FPoints.begin() + K + 1, FWorkPoint);
  FBounds |= LTRB(FWorkPoint.x() - 3, FWorkPoint.y() - 3, FWorkPoint.x() + 3, FWorkPoint.y() + 3);
  FWorkArea->UpdateRegion(GetClipRgn(0));
}

void TVXLink::HandleDeletePoint() {
  const int N = GetCountPoints();
  // Four points leave no inner point to delete.
  if (N < 5)
    return;
  for (int i = 2; i <= N - 3; ++i) {
    if (!Near(GetPoint(i), FWorkPoint))
      continue;
    FWorkArea->UpdateRect(FBounds.translated(-Scroll()));
    FPoints.erase(FPoints.begin() + i);
    // The end routing depends on points 2 and N-3, which may have just changed.
    SetBoundaryRect();
    FWorkArea->UpdateRegion(GetClipRgn(0));
    return;
  }
}

void TVXLink::HandleDeleteLink() {
  const std::string Text = LoadResString(rsLinksWantDeleteLink) + "\r\n" + FJoin->GetTableName(0) +
                           " " + LoadResString(rsLinkPropAnd) + " " + FJoin->GetTableName(1);
  if (!AskYesNo(FWorkArea, LoadResString(rsLinksAttention), Text))
    return;
  // The link is looked up again when the call runs: by then it may be gone,
  // and another link may live at its address.
  QPointer<TVXWorkArea> Area = FWorkArea;
  const uint64_t Id = Serial();
  // The deletion runs later from the event loop, after this handler and its callers have returned.
  QMetaObject::invokeMethod(
      FWorkArea,
      [Area, Id] {
        if (Area)
          GuardedCall(Area, [&] { Area->DeleteLink(Area->LinkBySerial(Id)); });
      },
      Qt::QueuedConnection);
}

void TVXLink::HandleLinkProperties() {
  // Repaints only when the function reports a change.
  if (FWorkArea->LinkPropertiesFunction && FWorkArea->LinkPropertiesFunction(FWorkArea, this))
    FWorkArea->UpdateRegion(GetClipRgn(0));
}

void TVXLink::SetSelect(bool Value) {
  TVXFloatObject::SetSelect(Value);
  FItem1->SetSelect(Value);
  FItem2->SetSelect(Value);
  FWorkArea->SelectLink(FItem1, FItem2, Value ? -1 : 0);
  // Deselecting repaints the whole bounds rectangle rather than the narrower region that selecting
  // uses.
  if (Value)
    FWorkArea->UpdateRegion(GetClipRgn(0));
  else
    FWorkArea->UpdateRect(FBounds.translated(-Scroll()));
}

std::string TVXLink::GetHint() {
  const TVXTable* A = FJoin->GetTable(0);
  const TVXTable* B = FJoin->GetTable(1);
  // Yields, for example, "a.ID=b.A_ID": aliases, row names and the comparison with no spaces.
  return A->GetAlias() + "." + FItem1->Name() + Comparison() + B->GetAlias() + "." + FItem2->Name();
}

}  // namespace Vexar
