// The library's own bitmaps, compiled in as Qt resources and loaded by
// name: the buttons' glyphs "BTN1" to "BTN3" and the caption's check icons
// "BOX1" to "BOX3" (12 x 12); the rows' check pictures "UNCHECKBMP",
// "CHECKBMP", "INPUTNULL", "INPUTPARAM", the field list's "TABLEBMP" and
// "FIELDBMP", the sorting glyphs "ADD", "ADD_ALL", "REMOVE", "REMOVE_ALL"
// and the column drag's pointer "DRAGCURSOR" (16 x 16).
#pragma once

#include <QPixmap>
#include <QSize>

namespace Vexar {

// The bitmap Name at its size. A bitmap missing from the resources (a
// broken build) gives a plain framed square of that size and one warning
// naming it, never a null picture; an unknown name gives a 16 x 16 one.
QPixmap VexarBitmap(const char* Name);
// The size the bitmap Name has (16 x 16 for an unknown name).
QSize VexarBitmapSize(const char* Name);

}  // namespace Vexar
