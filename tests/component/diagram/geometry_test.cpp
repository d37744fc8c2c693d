// The geometry helpers: near-line tests, point-in-polygon, transforms, the
// masked block copy and upper-casing of lists.
#include "component/diagram/geometry.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/stringlist.h"

namespace Vexar {
namespace {

// One table row: a polyline, a probe point, a tolerance and the expected index of the first
// segment within tolerance, or -1 when no segment is near.
struct TNearCase {
  const char* Name;
  std::vector<QPoint> Line;
  QPoint P;
  double Tolerance;
  int Expected;
};

TEST(Geometry, IsPointNearLine) {
  const std::vector<QPoint> Zigzag{{0, 0}, {10, 0}, {10, 50}, {0, 0}};
  // Worked edges: (11,0) is only 1 past the end of (0,0)-(10,0) yet misses, so the tolerance does
  // not stretch a segment past its ends. (3,10) at tolerance 3 hits, so an endpoint and an
  // exact-tolerance distance both count. (2,0) lies on segment 0 and within 4 of segment 2, and 0
  // is returned.
  const TNearCase Cases[] = {
      {"empty", {}, {0, 0}, 4, -1},
      {"one vertex", {{5, 5}}, {5, 5}, 4, -1},
      {"within tolerance across a horizontal", {{0, 0}, {10, 0}}, {5, 4}, 4, 0},
      {"beyond tolerance", {{0, 0}, {10, 0}}, {5, 5}, 4, -1},
      {"past the end of a horizontal", {{0, 0}, {10, 0}}, {11, 0}, 4, -1},
      {"on a vertical", {{0, 0}, {0, 10}}, {3, 10}, 3, 0},
      {"past the end of a vertical", {{0, 0}, {0, 10}}, {0, 11}, 3, -1},
      {"diagonal, city-block 3, tolerance 3", {{0, 0}, {100, 100}}, {3, 0}, 3, 0},
      {"diagonal, city-block 3, tolerance 2", {{0, 0}, {100, 100}}, {3, 0}, 2, -1},
      {"steep segment searched along Y", {{0, 0}, {10, 100}}, {5, 52}, 2, 0},
      {"near segments 0 and 2: the first wins", Zigzag, {2, 0}, 4, 0},
      {"near segment 1 only", Zigzag, {10, 30}, 4, 1},
  };
  // Streaming the case name makes a failure say which row broke.
  for (const TNearCase& C : Cases)
    EXPECT_EQ(IsPointNearLine(C.Line, C.P, C.Tolerance), C.Expected) << C.Name;
}

TEST(Geometry, IsPointInPolyCountsEachBoundaryPointOnce) {
  const std::vector<QPoint> Square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  struct {
    QPoint P;
    bool Inside;
  } Cases[] = {
      {{5, 5}, true},
      {{15, 5}, false},
      {{-1, 5}, false},
      {{5, 11}, false},
      // Left and top edges belong to the square, right and bottom ones do not,
      // so every corner has one answer and nothing divides by zero.
      {{0, 0}, true},
      {{10, 0}, false},
      {{0, 10}, false},
      {{10, 10}, false},
      {{0, 5}, true},
      {{5, 0}, true},
      {{10, 5}, false},
      {{5, 10}, false},
  };
  // A failure prints the probe's coordinates.
  for (const auto& C : Cases)
    EXPECT_EQ(IsPointInPoly(Square, C.P), C.Inside) << C.P.x() << "," << C.P.y();

  // A concave polygon (a U): the notch is outside, the arms inside.
  const std::vector<QPoint> U{{0, 0},   {30, 0},  {30, 30}, {20, 30},
                              {20, 10}, {10, 10}, {10, 30}, {0, 30}};
  EXPECT_TRUE(IsPointInPoly(U, {5, 20}));
  EXPECT_TRUE(IsPointInPoly(U, {25, 20}));
  // (15,20) lies in the notch between the arms (x 10..20, below y 10), so it is outside. (15,5)
  // lies in the base under the notch, so it is inside.
  EXPECT_FALSE(IsPointInPoly(U, {15, 20}));
  EXPECT_TRUE(IsPointInPoly(U, {15, 5}));
  // A slanted edge: the crossing is rounded from the exact intersection.
  const std::vector<QPoint> Triangle{{0, 0}, {20, 10}, {0, 20}};
  // At y 5 the edge from (0,0) to (20,10) crosses at x 10, so x 9 is inside and x 11 is outside.
  EXPECT_TRUE(IsPointInPoly(Triangle, {9, 5}));
  EXPECT_FALSE(IsPointInPoly(Triangle, {11, 5}));
}

TEST(Geometry, TransformCoordinates) {
  QPoint Points[] = {{1, 2}, {-3, 4}};
  // The first two pairs are the linear part and the third is the offset: (1,2) becomes (6,-5).
  const TVXMatrix Move = {{1, 0}, {0, 1}, {5, -7}};
  TransformCoordinates(Points, 2, Move);
  EXPECT_EQ(Points[0], QPoint(6, -5));
  EXPECT_EQ(Points[1], QPoint(2, -3));
  const TVXMatrix Swap = {{0, 1}, {1, 0}, {0, 0}};
  // Swap exchanges x and y: (6,-5) becomes (-5,6).
  TransformCoordinates(Points, 2, Swap);
  EXPECT_EQ(Points[0], QPoint(-5, 6));
  EXPECT_EQ(Points[1], QPoint(-3, 2));
  const TVXMatrix Scale = {{2, 0}, {0, 3}, {0, 0}};
  // A zero count and a null array both leave the points as they were.
  TransformCoordinates(Points, 0, Scale);
  TransformCoordinates(nullptr, 2, Scale);
  EXPECT_EQ(Points[0], QPoint(-5, 6));
}

TEST(Geometry, TransparentBltKeepsTheDestinationWhereTheMaskIsSet) {
  // The 3-pixel source lands at destination x 1..3. The mask reads 0,1,0, so x 1 and 3 turn red, x
  // 2 keeps its blue, and x 0 is outside the copy.
  QImage Dest(4, 1, QImage::Format_RGB32);
  Dest.fill(Qt::blue);
  QImage Source(3, 1, QImage::Format_RGB32);
  Source.fill(Qt::red);
  QImage Mask(3, 1, QImage::Format_Mono);
  // Explicit colours give index 0 black and index 1 white.
  Mask.setColorCount(2);
  Mask.setColor(0, qRgb(0, 0, 0));
  Mask.setColor(1, qRgb(255, 255, 255));
  Mask.setPixel(0, 0, 0);
  Mask.setPixel(1, 0, 1);
  Mask.setPixel(2, 0, 0);
  {
    // The painter is destroyed at the end of the block, which ends painting before the pixels are
    // read.
    QPainter P(&Dest);
    EXPECT_TRUE(TransparentBlt(P, 1, 0, 3, 1, Source, 0, 0, Mask, 0, 0));
  }
  EXPECT_EQ(Dest.pixel(0, 0), qRgb(0, 0, 255));
  EXPECT_EQ(Dest.pixel(1, 0), qRgb(255, 0, 0));
  EXPECT_EQ(Dest.pixel(2, 0), qRgb(0, 0, 255));
  EXPECT_EQ(Dest.pixel(3, 0), qRgb(255, 0, 0));
}

TEST(Geometry, UpperCaseItems) {
  // A null list and an empty list are both accepted and left unchanged.
  UpperCaseItems(nullptr);
  TStringList Empty;
  UpperCaseItems(&Empty);
  EXPECT_EQ(Empty.Count(), 0);
  TStringList L;
  L.Add("sum");
  L.Add("Avg_x1");
  // The UTF-8 accented letters are upper-cased too, not only ASCII.
  L.Add("\xC3\xA9t\xC3\xA9");  // été
  UpperCaseItems(&L);
  EXPECT_EQ(L.Strings(0), "SUM");
  EXPECT_EQ(L.Strings(1), "AVG_X1");
  EXPECT_EQ(L.Strings(2), "\xC3\x89T\xC3\x89");  // ÉTÉ
}

}  // namespace
}  // namespace Vexar
