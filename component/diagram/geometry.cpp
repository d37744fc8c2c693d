/*
 * Implements the diagram's geometry helpers. These are hit tests on polylines and polygons that
 * round to whole pixels, an integer affine transform applied in place, and a masked copy built as
 * a transparent image and then drawn.
 */
#include "component/diagram/geometry.h"

#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/stringlist.h"

namespace Vexar {

void UpperCaseItems(TStringList* Items) {
  if (!Items)
    return;
  const QLocale Locale;
  for (int i = 0; i < Items->Count(); ++i)
    Items->SetStrings(i, Locale.toUpper(QString::fromStdString(Items->Strings(i))).toStdString());
}

void TransformCoordinates(QPoint* Points, int Count, const TVXMatrix& M) {
  if (!Points)
    return;
  for (int i = 0; i < Count; ++i) {
    // X and Y are read first because both new coordinates use the old pair: with M =
    // {{1,0},{0,1},{5,-3}}, the point (10,20) becomes (15,17).
    const int X = Points[i].x();
    const int Y = Points[i].y();
    Points[i] = QPoint(M[0][0] * X + M[1][0] * Y + M[2][0], M[0][1] * X + M[1][1] * Y + M[2][1]);
  }
}

bool TransparentBlt(QPainter& Dest, int X, int Y, int Width, int Height, const QImage& Source,
                    int SourceX, int SourceY, const QImage& Mask, int MaskX, int MaskY) {
  if (Width <= 0 || Height <= 0)
    return true;
  // The block starts fully transparent and only unmasked pixels are filled, forced opaque, so
  // drawImage leaves the destination unchanged wherever the mask is set or the source or mask has
  // no pixel.
  QImage Block(Width, Height, QImage::Format_ARGB32);
  Block.fill(Qt::transparent);
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const QPoint S(SourceX + x, SourceY + y);
      const QPoint M(MaskX + x, MaskY + y);
      if (!Source.valid(S) || !Mask.valid(M))
        continue;
      const bool Keep =
          Mask.format() == QImage::Format_Mono || Mask.format() == QImage::Format_MonoLSB
              ? Mask.pixelIndex(M) == 1
              : (Mask.pixel(M) & 0xFFFFFF) != 0;
      if (!Keep)
        Block.setPixel(x, y, Source.pixel(S) | 0xFF000000u);
    }
  }
  Dest.drawImage(X, Y, Block);
  return true;
}

namespace {

bool Between(int V, int A, int B) {
  return V >= std::min(A, B) && V <= std::max(A, B);
}

// Rounds to the nearest integer, halves to even.
int RoundEven(double V) {
  // In the default rounding mode nearbyint rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(V));
}

bool SegmentPasses(const QPoint& A, const QPoint& B, const QPoint& P, double T) {
  if (A.x() == B.x())
    return Between(P.y(), A.y(), B.y()) && std::abs(A.x() - P.x()) <= T;
  if (A.y() == B.y())
    return Between(P.x(), A.x(), B.x()) && std::abs(A.y() - P.y()) <= T;
  const double K1 = double(A.y() - B.y()) / double(A.x() - B.x());
  const double K2 = double(A.x() - B.x()) / double(A.y() - B.y());
  // The search runs along the axis with the larger extent. Neither slope divides by zero here,
  // because both equal-coordinate cases have already returned.
  const bool AlongX = std::abs(K2) >= std::abs(K1);
  int Lo = AlongX ? std::min(A.x(), B.x()) : std::min(A.y(), B.y());
  int Hi = AlongX ? std::max(A.x(), B.x()) : std::max(A.y(), B.y());
  const double Slope = AlongX ? K1 : K2;
  const int OriginIndep = AlongX ? B.x() : B.y();
  const int OriginDep = AlongX ? B.y() : B.x();
  const int PIndep = AlongX ? P.x() : P.y();
  const int PDep = AlongX ? P.y() : P.x();
  // For a coordinate U on the search axis, this rounds the line's other coordinate at U and
  // returns the city-block distance to P.
  auto Distance = [&](int U) {
    const int Dep = RoundEven((U - OriginIndep) * Slope + OriginDep);
    return std::abs(U - PIndep) + std::abs(Dep - PDep);
  };
  int D2 = 0;
  // Each step compares the distances at Mid and Mid + 1 and keeps the half they fall towards. The
  // loop ends once Mid equals Lo, and the last test uses the distance just past it.
  for (;;) {
    const int Mid = Lo + (Hi - Lo) / 2;
    const bool Last = Mid == Lo;
    const int D1 = Distance(Mid);
    if (D1 <= T)
      return true;
    D2 = Distance(Mid + 1);
    if (D2 < D1)
      Lo = Mid;
    else
      Hi = Mid;
    if (Last)
      break;
  }
  return D2 <= T;
}

}  // namespace

int IsPointNearLine(const std::vector<QPoint>& Points, const QPoint& P, double Tolerance) {
  for (size_t i = 0; i + 1 < Points.size(); ++i)
    if (SegmentPasses(Points[i], Points[i + 1], P, Tolerance))
      return static_cast<int>(i);
  return -1;
}

bool IsPointInPoly(const std::vector<QPoint>& Points, const QPoint& P) {
  const size_t N = Points.size();
  int Count = 0;
  for (size_t i = 0; i < N; ++i) {
    const QPoint& A = Points[i];
    const QPoint& B = Points[(i + 1) % N];
    // Half-open in Y: exactly one end at or above P's row (a horizontal
    // edge never qualifies, so the division below never sees a zero).
    if ((A.y() <= P.y()) == (B.y() <= P.y()))
      continue;
    // An edge whose ends both lie at or left of P always crosses the ray; an edge with both ends
    // to the right never does.
    const bool AIn = A.x() <= P.x();
    const bool BIn = B.x() <= P.x();
    if (AIn && BIn) {
      ++Count;
    } else if (AIn != BIn) {
      const QPoint& L = AIn ? A : B;
      const QPoint& R = AIn ? B : A;
      // long long keeps the product from overflowing. For the edge (0,0)-(10,10) and P = (5,5), X
      // is 50 / 10 + 0 = 5, which is counted because 5 <= 5.
      const long long Num = static_cast<long long>(P.y() - L.y()) * (R.x() - L.x());
      const int X = RoundEven(double(Num) / double(R.y() - L.y())) + L.x();
      if (X <= P.x())
        ++Count;
    }
  }
  return Count % 2 == 1;
}

}  // namespace Vexar
