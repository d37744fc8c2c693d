// The look of the diagram at exact pixels: the library's bitmaps, the
// caption, edges, buttons, check icon and rows of a box, and the links
// with their end markers per join kind.
#include <QApplication>
#include <QDragMoveEvent>
#include <QFontMetrics>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <functional>

#include "component/diagram/bitmaps.h"
#include "component/dragdata.h"
#include "component/settings.h"
#include "diagramtest.h"
#include "guitest.h"

namespace Vexar {
namespace {

// Every bitmap comes from the library's resources at its size; a name the
// resources lack gives a framed placeholder of a size, not a null picture.
TEST(Bitmaps, ComeFromTheResourcesAtTheirSizes) {
  const struct {
    const char* Name;
    int Size;
  } Cases[] = {
      {"BTN1", 12},       {"BTN2", 12},       {"BTN3", 12},       {"BOX1", 12},
      {"BOX2", 12},       {"BOX3", 12},       {"UNCHECKBMP", 16}, {"CHECKBMP", 16},
      {"INPUTNULL", 16},  {"INPUTPARAM", 16}, {"TABLEBMP", 16},   {"FIELDBMP", 16},
      {"DRAGCURSOR", 16}, {"ADD", 16},        {"ADD_ALL", 16},    {"REMOVE", 16},
      {"REMOVE_ALL", 16},
  };
  for (const auto& C : Cases) {
    const QPixmap P = VexarBitmap(C.Name);
    EXPECT_EQ(P.size(), QSize(C.Size, C.Size)) << C.Name;
    // The very picture of the resources, not the placeholder. Both are
    // compared premultiplied, the form a pixmap may keep: taking a half
    // transparent pixel back out of it rounds its colour in a way that
    // differs between processors.
    const QImage Resource = QImage(QStringLiteral(":/vexar/bitmaps/%1.png").arg(C.Name))
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(Resource.isNull()) << C.Name;
    EXPECT_EQ(P.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), Resource) << C.Name;
  }
  // Checked and unchecked pictures differ.
  EXPECT_NE(VexarBitmap("CHECKBMP").toImage(), VexarBitmap("UNCHECKBMP").toImage());
  EXPECT_NE(VexarBitmap("BOX1").toImage(), VexarBitmap("BOX3").toImage());
  const QPixmap Missing = VexarBitmap("NO_SUCH_BITMAP");
  EXPECT_EQ(Missing.size(), QSize(16, 16));
  EXPECT_EQ(VexarBitmap(nullptr).size(), QSize(16, 16));
}

// What a pixel of the diagram must (or must not) be.
struct TProbe {
  QPoint P;
  QColor Colour;
  bool Is = true;
};

const QColor Grey(0x80, 0x80, 0x80);
const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor Teal(0x00, 0x80, 0x80);
const QColor Black(Qt::black);
const QColor White(Qt::white);

class Drawing : public DiagramTest {
 protected:
  Drawing() { V->show(); }

  QColor Palette(TColor C) const { return ColorToQColor(C, W); }
  void Hover(QPoint P, Qt::MouseButtons Buttons = Qt::NoButton) {
    QMouseEvent E(QEvent::MouseMove, P, W->viewport()->mapToGlobal(P), Qt::NoButton, Buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(W->viewport(), &E);
  }
  void Press(QPoint P) {
    QMouseEvent E(QEvent::MouseButtonPress, P, W->viewport()->mapToGlobal(P), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(W->viewport(), &E);
  }
  // Two boxes with one column each, A at x 20 and B at x 300, linked by
  // kind Kind; the link's end points (window coordinates) come back.
  TVXLink* LinkedPair(TVXJoinKind Kind) {
    Add("A");
    Add("B");
    Box("A")->SetLeft(20);
    Box("B")->SetLeft(300);
    TVXLink* L = Link("A.X", "B.X");
    W->SetJoinKind(L->Join(), Kind);
    W->SetSelectedObject(nullptr);
    return L;
  }
  // Probes of the end markers: an arrow fills the upper corner of its
  // triangle's base 6 pixels out, a circle (filled) leaves it; both cover
  // the marker's middle.
  static std::vector<TProbe> Markers(const TVXLink* L, bool ArrowAtA, bool ArrowAtB) {
    const QPoint A = L->GetPoint(0);
    const QPoint B = L->GetPoint(L->GetCountPoints() - 1);
    return {
        {A + QPoint(6, -3), Black, ArrowAtA},
        {A + QPoint(3, 0), Black},
        {B + QPoint(-6, -3), Black, ArrowAtB},
        {B + QPoint(-3, 0), Black},
    };
  }
};

// The box EMP at (50, 20), 100 wide, font height 11: caption y 20..39,
// frame on the bounds' edge, list frame at x 52 / y 40, check icon at
// (56, 24) 12 x 12, button 0's square x 108..120, y 24..36, rows 17 apart
// from y 41 with their text part from x 70.
TEST_F(Drawing, PixelsAtTheirPlaces) {
  const struct {
    const char* Name;
    std::function<std::vector<TProbe>()> Run;
  } Cases[] = {
      {"caption-active",
       [&] {
         Add("EMP");
         const QColor C = Palette(V->Palette()->ActiveCaption());
         return std::vector<TProbe>{{{70, 30}, C}, {{51, 21}, C}, {{104, 37}, C}};
       }},
      {"caption-inactive",
       [&] {
         Add("EMP");
         W->SetSelectedObject(nullptr);
         const QColor C = Palette(V->Palette()->InactiveCaption());
         return std::vector<TProbe>{{{70, 30}, C}, {{104, 37}, C}};
       }},
      {"edge-flat",
       [&] {
         Add("EMP");
         return std::vector<TProbe>{{{50, 60}, Grey},   {{149, 60}, Grey}, {{100, 20}, Grey},
                                    {{100, 113}, Grey}, {{52, 60}, Grey},  {{100, 40}, Grey}};
       }},
      {"edge-raised",
       [&] {
         V->Style()->ObjectStyle()->SetFlat(false);
         Add("EMP");
         return std::vector<TProbe>{{{50, 60}, White},
                                    {{100, 20}, White},
                                    {{149, 60}, Black},
                                    {{100, 113}, Black},
                                    {{51, 60}, QColor(0xE0, 0xE0, 0xE0)},
                                    {{148, 60}, Grey}};
       }},
      {"button-normal",
       [&] {
         Add("EMP");
         return std::vector<TProbe>{
             {{108, 30}, Grey}, {{114, 24}, Grey}, {{120, 30}, Grey}, {{114, 36}, Grey}};
       }},
      {"button-hot",
       [&] {
         Add("EMP");
         Hover({114, 30});
         return std::vector<TProbe>{{{108, 30}, White},
                                    {{114, 24}, White},
                                    {{120, 30}, Grey},
                                    {{114, 36}, Grey},
                                    {{121, 30}, Grey}};
       }},
      {"button-pressed",
       [&] {
         Add("EMP");
         Press({114, 30});
         return std::vector<TProbe>{
             {{108, 30}, Black}, {{114, 24}, Black}, {{120, 30}, White}, {{114, 36}, White}};
       }},
      {"check-icon-none",
       [&] {
         Add("EMP");
         const QColor C = Palette(V->Palette()->ActiveCaption());
         return std::vector<TProbe>{{{56, 24}, Black}, {{67, 35}, Black}, {{61, 29}, White},
                                    {{55, 30}, C},     {{68, 30}, C},     {{61, 23}, C},
                                    {{61, 36}, C}};
       }},
      {"check-icon-some",
       [&] {
         Add("EMP");
         Row("EMP.NAME")->SetCheck(true);
         return std::vector<TProbe>{{{56, 24}, Black}, {{61, 29}, Grey}, {{57, 25}, White}};
       }},
      {"rows",
       [&] {
         Add("EMP");
         Row("EMP.NAME")->SetCheck(true);
         const QColor Client = Palette(V->Palette()->TableClient());
         // Row 0 from y 42 (its rectangle's top moved down 1): the check
         // picture at (54, 42), the text part from x 70; row 1 from y 59.
         return std::vector<TProbe>{
             {{56, 44}, Grey},    {{57, 45}, White},   {{56, 61}, Grey},         {{60, 67}, Black},
             {{140, 50}, Client}, {{140, 66}, Client}, {{53, 50}, Client, false}};
       }},
      {"current-row-selected-box",
       [&] {
         Add("EMP")->SetCurrentItem(Row("EMP.NAME"));
         const QColor Client = Palette(V->Palette()->TableClient());
         return std::vector<TProbe>{
             {{140, 66}, Silver}, {{71, 66}, Silver}, {{69, 66}, Client}, {{140, 50}, Client}};
       }},
      {"current-row-other-box",
       [&] {
         Add("EMP")->SetCurrentItem(Row("EMP.NAME"));
         W->SetSelectedObject(nullptr);
         return std::vector<TProbe>{{{140, 66}, Silver}};
       }},
      {"current-row-hidden",
       [&] {
         V->SetOptions(V->Options() | vxoHideSelection);
         Add("EMP")->SetCurrentItem(Row("EMP.NAME"));
         W->SetSelectedObject(nullptr);
         return std::vector<TProbe>{{{140, 66}, Palette(V->Palette()->TableClient())}};
       }},
      {"drop-target",
       [&] {
         Add("EMP");
         Add("DEPT");  // at x 160
         QMimeData Data;
         SetDraggedField(&Data, {"EMP", "ID"});
         QDragEnterEvent Enter({240, 50}, Qt::LinkAction, &Data, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(W->viewport(), &Enter);
         QDragMoveEvent Move({240, 50}, Qt::LinkAction, &Data, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(W->viewport(), &Move);
         EXPECT_TRUE(Move.isAccepted());
         return std::vector<TProbe>{{{250, 50}, Teal}, {{181, 50}, Teal}};
       }},
      {"link-inner",
       [&] {
         TVXLink* L = LinkedPair(vxjInnerJoin);
         std::vector<TProbe> R = Markers(L, false, false);
         const QPoint M = (L->GetPoint(1) + L->GetPoint(2)) / 2;
         R.push_back({M, Black});
         R.push_back({M + QPoint(0, -1), Black, false});
         R.push_back({M + QPoint(0, 1), Black, false});
         return R;
       }},
      {"link-left", [&] { return Markers(LinkedPair(vxjLOuterJoin), true, false); }},
      {"link-right", [&] { return Markers(LinkedPair(vxjROuterJoin), false, true); }},
      {"link-full", [&] { return Markers(LinkedPair(vxjFOuterJoin), true, true); }},
      {"link-selected",
       [&] {
         TVXLink* L = LinkedPair(vxjInnerJoin);
         W->SetSelectedObject(L);
         const QPoint M = (L->GetPoint(1) + L->GetPoint(2)) / 2;
         // Two pixels wide; the linked rows' names are drawn bold.
         return std::vector<TProbe>{{M, Black},
                                    {M + QPoint(0, -1), Black},
                                    {M + QPoint(0, -2), Black, false},
                                    {M + QPoint(0, 1), Black, false}};
       }},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    V->Clear();
    V->SetOptions(TCustomVexar::DefaultOptions);
    V->Style()->ObjectStyle()->SetFlat(true);
    const std::vector<TProbe> Probes = C.Run();
    QApplication::processEvents();
    const QImage Img = W->viewport()->grab().toImage();
    SaveWidgetPicture(W->viewport(), C.Name);
    for (const TProbe& Probe : Probes) {
      const QColor Got = Img.pixelColor(Probe.P);
      if (Probe.Is)
        EXPECT_EQ(Got, Probe.Colour) << Probe.P.x() << "," << Probe.P.y();
      else
        EXPECT_NE(Got, Probe.Colour) << Probe.P.x() << "," << Probe.P.y();
    }
  }
}

// The texts start where their rectangles do: the caption at the caption
// text area's left (x 72), a row's text after its blank from x 70.
TEST_F(Drawing, TextsStartAtTheirRectangles) {
  Add("EMP");
  QApplication::processEvents();
  const QImage Img = W->viewport()->grab().toImage();
  auto FirstDark = [&](int X0, int X1, int Y0, int Y1) {
    for (int X = X0; X < X1; ++X)
      for (int Y = Y0; Y <= Y1; ++Y)
        if (qGray(Img.pixel(X, Y)) < 100)
          return X;
    return -1;
  };
  const int Caption = FirstDark(69, 106, 22, 37);
  EXPECT_GE(Caption, 72);
  EXPECT_LE(Caption, 74);
  const int Blank = QFontMetrics(W->GetFont()).horizontalAdvance(' ');
  const int Text = FirstDark(70, 140, 42, 57);
  EXPECT_GE(Text, 70 + Blank);
  EXPECT_LE(Text, 70 + Blank + 3);
  // Nothing of the row's text below its 16 pixels.
  EXPECT_EQ(FirstDark(70, 140, 58, 58), -1);
}

}  // namespace
}  // namespace Vexar
