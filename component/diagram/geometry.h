// Geometry helpers of the diagram, also exported for applications: hit tests
// on polylines and polygons, an affine transform of point runs, a masked
// block copy and the locale-aware upper-casing of a string list.
//
// Points are diagram or window pixels. A polyline is a list of vertices;
// segment i joins vertex i to vertex i + 1.
#pragma once

#include <QPoint>
#include <cstdint>
#include <vector>

class QImage;
class QPainter;

namespace Vexar {

class TStringList;

// Replaces every line of Items by its upper-case form (by the user's locale,
// not only ASCII). A null list does nothing.
void UpperCaseItems(TStringList* Items);

// The matrix of TransformCoordinates: rows 0 and 1 are the linear part, row 2
// the translation.
using TVXMatrix = int16_t[3][2];

// Replaces each of the Count points from Points on by
//   X' = M[0][0]·X + M[1][0]·Y + M[2][0],  Y' = M[0][1]·X + M[1][1]·Y + M[2][1]
// in 32-bit integer arithmetic, both from the old X and Y. Count <= 0 or a
// null Points does nothing.
void TransformCoordinates(QPoint* Points, int Count, const TVXMatrix& M);

// Copies the Width x Height block of Source at (SourceX, SourceY) onto Dest
// at (X, Y), except where the monochrome Mask (read from (MaskX, MaskY)) has
// a set bit (pixel index 1): there the destination keeps its pixels. Pixels
// outside Source or Mask are left as they are. Always true.
bool TransparentBlt(QPainter& Dest, int X, int Y, int Width, int Height, const QImage& Source,
                    int SourceX, int SourceY, const QImage& Mask, int MaskX, int MaskY);

// The index of the first segment of Points that passes within Tolerance of
// P, or -1. Horizontal and vertical segments pass when P lies within their
// span and at most Tolerance away across it; other segments are searched by
// bisection along their longer axis for the point of least city-block
// distance. Fewer than two vertices give -1.
int IsPointNearLine(const std::vector<QPoint>& Points, const QPoint& P, double Tolerance);

// Whether P lies inside the closed polygon Points, by counting the edges
// crossed by the ray from P towards smaller X. An edge counts when P's row
// lies in its half-open span of rows (the lower end included, the upper one
// not), so a vertex on P's row is counted once and horizontal edges never
// count: a rectangle holds its left and top edges, not its right and bottom
// ones, and every corner gets one answer.
bool IsPointInPoly(const std::vector<QPoint>& Points, const QPoint& P);

}  // namespace Vexar
