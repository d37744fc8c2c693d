// Painting of a table box: caption strip, edges, buttons, check icon and
// rows. The glyphs are drawn in code at the sizes of the box's geometry.
#include <QPainter>

#include "component/diagram/table.h"
#include "component/diagram/workarea.h"
#include "component/settings.h"
#include "component/vexar.h"

namespace Vexar {

namespace {

constexpr int Glyph = 12;
const QColor Grey(0x80, 0x80, 0x80);

// A two-pixel frame in the box's border style; a flat frame is one grey line.
void DrawFrame(QPainter& P, const QRect& R, TVXBorderKind Kind, bool Flat) {
  P.save();
  P.setBrush(Qt::NoBrush);
  const QRect Outer = R.adjusted(0, 0, -1, -1);
  if (Flat) {
    P.setPen(Grey);
    P.drawRect(Outer);
    P.restore();
    return;
  }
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
  Bevel(Outer, Raised ? Light : Dark, Raised ? Dark : Light);
  Bevel(Outer.adjusted(1, 1, -1, -1), Raised ? QColor(0xE0, 0xE0, 0xE0) : Grey,
        Raised ? Grey : QColor(0xE0, 0xE0, 0xE0));
  P.restore();
}

// The caption's check icon for field state 0 (empty), 1 (some) or 2 (all).
void DrawStateIcon(QPainter& P, int X, int Y, int State) {
  P.save();
  P.setPen(Qt::black);
  P.setBrush(Qt::white);
  P.drawRect(X, Y, Glyph - 1, Glyph - 1);
  if (State == 1) {
    P.fillRect(X + 3, Y + 3, Glyph - 6, Glyph - 6, Grey);
  } else if (State == 2) {
    QPen Pen(Qt::black, 2);
    P.setPen(Pen);
    P.drawPolyline(QPolygon() << QPoint(X + 3, Y + 6) << QPoint(X + 5, Y + 8)
                              << QPoint(X + 9, Y + 3));
  }
  P.restore();
}

// A row's 16 x 16 check picture: a box for a column, a value marker for a
// stored-procedure parameter.
void DrawRowCheck(QPainter& P, int X, int Y, bool Column, bool Checked) {
  P.save();
  if (Column) {
    P.setPen(Grey);
    P.setBrush(Qt::white);
    P.drawRect(X + 2, Y + 2, 11, 11);
    if (Checked) {
      P.setPen(QPen(Qt::black, 2));
      P.drawPolyline(QPolygon() << QPoint(X + 4, Y + 8) << QPoint(X + 6, Y + 10)
                                << QPoint(X + 11, Y + 4));
    }
  } else {
    P.setPen(Qt::black);
    P.setBrush(Checked ? QColor(Qt::black) : QColor(Qt::white));
    P.drawEllipse(X + 4, Y + 4, 7, 7);
  }
  P.restore();
}

// Button glyphs: 0 collapse/expand, 1 unlink, 2 close.
void DrawButtonGlyph(QPainter& P, int X, int Y, int Index, bool Expanded) {
  P.save();
  P.setPen(Qt::black);
  P.setBrush(Qt::black);
  if (Index == 0) {
    QPolygon Tri =
        Expanded
            ? QPolygon() << QPoint(X + 2, Y + 7) << QPoint(X + 8, Y + 7) << QPoint(X + 5, Y + 3)
            : QPolygon() << QPoint(X + 2, Y + 3) << QPoint(X + 8, Y + 3) << QPoint(X + 5, Y + 7);
    P.drawPolygon(Tri);
  } else if (Index == 1) {
    P.drawLine(X + 1, Y + 5, X + 3, Y + 5);
    P.drawLine(X + 7, Y + 5, X + 9, Y + 5);
    P.drawLine(X + 4, Y + 3, X + 6, Y + 7);
  } else {
    P.drawLine(X + 2, Y + 2, X + 8, Y + 8);
    P.drawLine(X + 8, Y + 2, X + 2, Y + 8);
  }
  P.restore();
}

}  // namespace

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
  const std::string CaptionText = GetCaption().empty() ? std::string(" ") : GetCaption();
  P.drawText(Text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             P.fontMetrics().elidedText(QString::fromStdString(CaptionText), Qt::ElideRight,
                                        Text.width()));
  const QRect Buttons = WindowRect(GetButtonRect());
  for (int i = 0; i < 3; ++i) {
    const int X1 = Buttons.left() + (Glyph + 1) * i;
    const int Y1 = Buttons.top() + (Buttons.height() - Glyph - 2) / 2;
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
    DrawButtonGlyph(P, X1 + 1, Y1 + 1, i, FExpand);
  }
  DrawStateIcon(P, B.left() + FBorderWidth + 2, B.top() + FBorderWidth + 2, FFieldState);
  if (FExpand && C.width() > 0 && C.height() > 0) {
    P.setClipRect(C, Qt::IntersectClip);
    P.fillRect(C, GetClientColor());
    const bool ShowTypes = Owner->Options().testFlag(vxoShowFieldTypes);
    const bool HideSelection = Owner->Options().testFlag(vxoHideSelection);
    const int Last = std::min(Count(), FFirstVisibleItem + FVisibleCount + 1);
    for (int i = FFirstVisibleItem; i < Last; ++i) {
      const TVXListItem* Row = FItems[i].get();
      QRect R = GetItemRect(Row);
      R.setTop(R.top() + 1);
      const bool Current = Row == FCurrentItem && (!HideSelection || FSelected);
      QColor TextColor = ColorToQColor(Pal->ItemText(), FWorkArea);
      DrawRowCheck(P, R.left(), R.top() - 1, Row->ParamType() == ptOutput, Row->Checked());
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
      std::string Label = " " + Row->Name();
      if (ShowTypes)
        Label += " (" + Row->GetDataName() + ")";
      P.drawText(TextRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                 QString::fromStdString(Label));
      if (Current && FSelected) {
        P.setPen(QPen(Qt::black, 1, Qt::DotLine));
        P.setBrush(Qt::NoBrush);
        P.drawRect(TextRect.adjusted(0, 0, -1, -1));
      }
    }
  }
  P.restore();
}

}  // namespace Vexar
