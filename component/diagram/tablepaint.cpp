// Painting of a table box: caption strip, edges, buttons, check icon and
// rows. The glyphs and check pictures are the library's own bitmaps.
#include <QPainter>
#include <QTransform>
#include <algorithm>

#include "component/diagram/bitmaps.h"
#include "component/diagram/table.h"
#include "component/diagram/workarea.h"
#include "component/settings.h"
#include "component/vexar.h"

namespace Vexar {

namespace {

// Side in pixels of each caption button's square. The buttons sit Glyph + 1 apart.
constexpr int Glyph = 12;
const QColor Grey(0x80, 0x80, 0x80);

// A two-pixel frame in the box's border style; a flat frame is one grey line.
void DrawFrame(QPainter& P, const QRect& R, TVXBorderKind Kind, bool Flat) {
  // save/restore keeps this frame's pen and brush from leaking into the caller's painting.
  P.save();
  P.setBrush(Qt::NoBrush);
  if (Flat) {
    // drawRect's outline covers the rectangle one pixel wider and higher.
    P.setPen(Grey);
    P.drawRect(R.adjusted(0, 0, -1, -1));
    P.restore();
    return;
  }
  // Raised and bump kinds light the top-left and shade the bottom-right. The other kinds swap the
  // two, so the frame looks pressed in. Etched uses grey rather than black for the dark side.
  const bool Raised = Kind == vxkRaised || Kind == vxkBump;
  const QColor Light = Qt::white;
  const QColor Dark = Kind == vxkEtched ? Grey : QColor(Qt::black);
  auto Bevel = [&](const QRect& B, const QColor& TopLeft, const QColor& BottomRight) {
    P.setPen(TopLeft);
    P.drawLine(B.topLeft(), B.topRight());
    P.drawLine(B.topLeft(), B.bottomLeft());
    P.setPen(BottomRight);
    P.drawLine(B.bottomLeft(), B.bottomRight());
    P.drawLine(B.topRight(), B.bottomRight());
  };
  // The bevels' lines run on the frame's outermost pixels (right() and
  // bottom() are the last ones inside R).
  Bevel(R, Raised ? Light : Dark, Raised ? Dark : Light);
  // The inner bevel, one pixel in, repeats the pattern in softer tones, so the frame reads two
  // pixels deep.
  Bevel(R.adjusted(1, 1, -1, -1), Raised ? QColor(0xE0, 0xE0, 0xE0) : Grey,
        Raised ? Grey : QColor(0xE0, 0xE0, 0xE0));
  P.restore();
}

// Both tables are indexed 0..2: by caption button position, and by the clamped field state.
const char* const ButtonGlyphs[] = {"BTN1", "BTN2", "BTN3"};
const char* const StateIcons[] = {"BOX1", "BOX2", "BOX3"};

}  // namespace

// Paint order: caption colour over the whole box, outer frame, sunken list frame when expanded,
// caption text, three buttons, state icon, then the rows clipped to the client rectangle. Each
// later step draws over the earlier ones.
void TVXTable::Paint(QPainter& P) {
  const QRect B = WindowRect(GetBoundsRect());
  TCustomVexar* Owner = FWorkArea->Owner();
  const TVXPalette* Pal = Owner->Palette();
  const TVXObjectStyle* Style = Owner->Style()->ObjectStyle();
  P.save();
  P.setRenderHint(QPainter::Antialiasing, false);
  const QColor Caption =
      ColorToQColor(FSelected ? Pal->ActiveCaption() : Pal->InactiveCaption(), FWorkArea);
  P.fillRect(B, Caption);
  DrawFrame(P, B, Style->BorderKind(), Style->Flat());
  const QRect C = WindowRect(GetClientRect());
  // The list frame sits inside the side and bottom borders, below the caption. For example, a
  // 200x150 box with border 2 and caption 18 gives a 196x130 frame.
  if (FExpand) {
    const QRect List(B.left() + FBorderWidth, B.top() + FCaptionHeight,
                     B.width() - 2 * FBorderWidth, B.height() - FCaptionHeight - FBorderWidth);
    DrawFrame(P, List, vxkSunken, Style->Flat());
  }
  QFont Bold = FWorkArea->GetFont();
  Bold.setBold(true);
  P.setFont(Bold);
  P.setPen(Qt::black);
  const QRect Text = WindowRect(GetCaptionRect());
  // An empty caption draws as one space. A long one is cut with an ellipsis at the caption
  // rectangle's width.
  const std::string CaptionText = GetCaption().empty() ? std::string(" ") : GetCaption();
  P.drawText(Text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             P.fontMetrics().elidedText(QString::fromStdString(CaptionText), Qt::ElideRight,
                                        Text.width()));
  const QRect Buttons = WindowRect(GetButtonRect());
  // Y1 centres each square in the button strip: a 16-pixel strip gives (16 - 12 - 2) / 2 = 1.
  for (int i = 0; i < 3; ++i) {
    const int X1 = Buttons.left() + (Glyph + 1) * i;
    const int Y1 = Buttons.top() + (Buttons.height() - Glyph - 2) / 2;
    // State 0 is pressed, 2 is hot (only on a selected box) and 1 is normal. Pressed draws black
    // over white, so it looks sunken. Hot, and normal unless FlatButtons, draw white over grey, so
    // they look raised. A flat normal button is grey on all sides.
    const int State = i == FPressedButton ? 0 : (FSelected && i == FHotButton ? 2 : 1);
    const QColor TopLeft = (State == 2 || (State == 1 && !Style->FlatButtons())) ? QColor(Qt::white)
                           : State != 0                                          ? Grey
                                        : QColor(Qt::black);
    const QColor BottomRight = State == 0 ? QColor(Qt::white) : Grey;
    P.setPen(TopLeft);
    P.drawLine(X1, Y1 + Glyph, X1, Y1);
    P.drawLine(X1, Y1, X1 + Glyph, Y1);
    P.setPen(BottomRight);
    P.drawLine(X1 + Glyph, Y1, X1 + Glyph, Y1 + Glyph);
    P.drawLine(X1 + Glyph, Y1 + Glyph, X1, Y1 + Glyph);
    QPixmap Picture = VexarBitmap(ButtonGlyphs[i]);
    // A collapsed box shows the collapse glyph upside down: it expands.
    if (i == 0 && !FExpand)
      Picture = Picture.transformed(QTransform().scale(1, -1));
    P.drawPixmap(X1 + 1, Y1 + 1, Picture);
  }
  // FFieldState is clamped, so any value picks one of the three icons. The icon sits 4 pixels
  // right of and 2 pixels below the inner border corner.
  P.drawPixmap(B.left() + FBorderWidth + 4, B.top() + FBorderWidth + 2,
               VexarBitmap(StateIcons[std::clamp(FFieldState, 0, 2)]));
  // Rows only draw on an expanded box with a non-empty client area. The clip intersects, so rows
  // stay inside whatever region paintEvent left free.
  if (FExpand && C.width() > 0 && C.height() > 0) {
    P.setClipRect(C, Qt::IntersectClip);
    P.fillRect(C, GetClientColor());
    const bool ShowTypes = Owner->Options().testFlag(vxoShowFieldTypes);
    const bool HideSelection = Owner->Options().testFlag(vxoHideSelection);
    // One row past the visible count is drawn, so a partly shown last row is filled; Count() caps
    // it. For example, 10 rows, first visible 7 and visible count 5 give min(10, 13), so rows 7 to
    // 9 are drawn.
    const int Last = std::min(Count(), FFirstVisibleItem + FVisibleCount + 1);
    for (int i = FFirstVisibleItem; i < Last; ++i) {
      const TVXListItem* Row = FItems[i].get();
      QRect R = GetItemRect(Row);
      R.setTop(R.top() + 1);
      // With vxoHideSelection, the current row only shows as current while its box is selected.
      const bool Current = Row == FCurrentItem && (!HideSelection || FSelected);
      QColor TextColor = ColorToQColor(Pal->ItemText(), FWorkArea);
      // Output rows get the column check pictures; all other rows get the parameter pictures.
      const bool Column = Row->ParamType() == ptOutput;
      P.drawPixmap(R.left(), R.top(),
                   VexarBitmap(Column ? (Row->Checked() ? "CHECKBMP" : "UNCHECKBMP")
                                      : (Row->Checked() ? "INPUTPARAM" : "INPUTNULL")));
      // The text starts one item height in, leaving a square for the row's picture.
      QRect TextRect = R.adjusted(FItemHeight, 0, 0, 0);
      // The current row on silver, the target of a field drag on teal.
      if (Row == FWorkArea->HighlightItem()) {
        P.fillRect(TextRect, QColor(0x00, 0x80, 0x80));
        TextColor = ColorToQColor(Pal->SelectedItemText(), FWorkArea);
      } else if (Current) {
        P.fillRect(TextRect, QColor(0xC0, 0xC0, 0xC0));
        TextColor = ColorToQColor(Pal->SelectedItemText(), FWorkArea);
      }
      QFont RowFont = FWorkArea->GetFont();
      RowFont.setBold(Row->Selected());
      P.setFont(RowFont);
      P.setPen(TextColor);
      // The label starts with a space. With vxoShowFieldTypes, the row's data name follows in
      // parentheses.
      std::string Label = " " + Row->Name();
      if (ShowTypes)
        Label += " (" + Row->GetDataName() + ")";
      P.drawText(TextRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                 QString::fromStdString(Label));
      // The dotted outline only marks the current row of a selected box. The -1 adjustment offsets
      // drawRect's one-pixel-larger outline.
      if (Current && FSelected) {
        P.setPen(QPen(Qt::black, 1, Qt::DotLine));
        P.setBrush(Qt::NoBrush);
        P.drawRect(TextRect.adjusted(0, 0, -1, -1));
      }
    }
  }
  // Undoes the clip, fonts, pens and render hint set above.
  P.restore();
}

}  // namespace Vexar
