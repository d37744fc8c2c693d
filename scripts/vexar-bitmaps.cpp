// vexar-bitmaps: draws the library's own bitmaps and writes them as PNG
// files, one per resource name, into the folder given (by default
// component/resources/bitmaps of the source tree). The files are kept in
// the tree and compiled into VexarRT through component/resources/vexar.qrc;
// run this only to change a picture:
//
//   cmake --build build/dev --target vexar-bitmaps
//   build/dev/scripts/vexar-bitmaps component/resources/bitmaps
//
// Every picture is drawn here at its size in pixels, on a transparent
// ground, without antialiasing except the sorting panel's arrows.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>

namespace {

const QColor Grey(0x80, 0x80, 0x80);
const QColor Black(Qt::black);
const QColor White(Qt::white);

struct TBitmap {
  const char* Name;
  int Width;
  int Height;
  std::function<void(QPainter&)> Draw;
};

// Button glyphs, 12 x 12, drawn inside the button's frame: collapse (an
// upward triangle; the box shows it upside down while collapsed), unlink
// (a broken line) and close (a cross).
void Collapse(QPainter& P) {
  P.setPen(Black);
  P.setBrush(Black);
  P.drawPolygon(QPolygon() << QPoint(2, 7) << QPoint(8, 7) << QPoint(5, 3));
}

void Unlink(QPainter& P) {
  P.setPen(Black);
  P.drawLine(1, 5, 3, 5);
  P.drawLine(7, 5, 9, 5);
  P.drawLine(4, 3, 6, 7);
}

void Close(QPainter& P) {
  P.setPen(Black);
  P.drawLine(2, 2, 8, 8);
  P.drawLine(8, 2, 2, 8);
}

// The caption's check icon, 12 x 12: no column ticked, some, all.
void Box(QPainter& P, int State) {
  P.setPen(Black);
  P.setBrush(White);
  P.drawRect(0, 0, 11, 11);
  if (State == 1) {
    P.fillRect(3, 3, 6, 6, Grey);
  } else if (State == 2) {
    P.setPen(QPen(Black, 2));
    P.drawPolyline(QPolygon() << QPoint(3, 6) << QPoint(5, 8) << QPoint(9, 3));
  }
}

// A column's check box, 16 x 16.
void CheckBox(QPainter& P, bool Checked) {
  P.setPen(Grey);
  P.setBrush(White);
  P.drawRect(2, 2, 11, 11);
  if (Checked) {
    P.setPen(QPen(Black, 2));
    P.drawPolyline(QPolygon() << QPoint(4, 8) << QPoint(6, 10) << QPoint(11, 4));
  }
}

// A stored-procedure parameter, 16 x 16: a hollow marker without a value,
// a filled one with a value.
void Parameter(QPainter& P, bool HasValue) {
  P.setPen(Black);
  P.setBrush(HasValue ? Black : White);
  P.drawEllipse(4, 4, 7, 7);
}

// The field list's table (a small grid with a title strip) and column.
void Table(QPainter& P) {
  P.setPen(QColor(0x40, 0x40, 0x40));
  P.setBrush(White);
  P.drawRect(1, 2, 13, 11);
  P.fillRect(2, 3, 12, 3, QColor(0x30, 0x60, 0xB0));
  P.drawLine(1, 9, 14, 9);
  P.drawLine(6, 6, 6, 13);
}

void Field(QPainter& P) {
  P.setPen(QColor(0x40, 0x40, 0x40));
  P.setBrush(QColor(0xF0, 0xE0, 0x90));
  P.drawRect(2, 5, 11, 5);
}

// The pointer of a column drag: a small column card.
void DragCursor(QPainter& P) {
  P.setPen(Black);
  P.setBrush(White);
  P.drawRect(1, 3, 13, 10);
  P.drawLine(3, 6, 12, 6);
  P.drawLine(3, 9, 12, 9);
}

// The sorting panel's glyphs, 16 x 16: one or two arrows to the right
// (add) or to the left (remove).
void Arrows(QPainter& P, bool Right, bool Double) {
  P.setRenderHint(QPainter::Antialiasing);
  P.setPen(Qt::NoPen);
  P.setBrush(QColor(0, 0, 128));
  auto Arrow = [&](qreal X) {
    QPainterPath Path;
    if (Right) {
      Path.moveTo(X, 3);
      Path.lineTo(X + 5, 8);
      Path.lineTo(X, 13);
    } else {
      Path.moveTo(X + 5, 3);
      Path.lineTo(X, 8);
      Path.lineTo(X + 5, 13);
    }
    Path.closeSubpath();
    P.drawPath(Path);
  };
  if (Double) {
    Arrow(3);
    Arrow(8);
  } else {
    Arrow(5.5);
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication App(argc, argv);
  const QString Folder =
      argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("component/resources/bitmaps");
  if (!QDir().mkpath(Folder)) {
    std::fprintf(stderr, "vexar-bitmaps: cannot make %s\n", qPrintable(Folder));
    return 1;
  }
  const TBitmap Bitmaps[] = {
      {"BTN1", 12, 12, Collapse},
      {"BTN2", 12, 12, Unlink},
      {"BTN3", 12, 12, Close},
      {"BOX1", 12, 12, [](QPainter& P) { Box(P, 0); }},
      {"BOX2", 12, 12, [](QPainter& P) { Box(P, 1); }},
      {"BOX3", 12, 12, [](QPainter& P) { Box(P, 2); }},
      {"UNCHECKBMP", 16, 16, [](QPainter& P) { CheckBox(P, false); }},
      {"CHECKBMP", 16, 16, [](QPainter& P) { CheckBox(P, true); }},
      {"INPUTNULL", 16, 16, [](QPainter& P) { Parameter(P, false); }},
      {"INPUTPARAM", 16, 16, [](QPainter& P) { Parameter(P, true); }},
      {"TABLEBMP", 16, 16, Table},
      {"FIELDBMP", 16, 16, Field},
      {"DRAGCURSOR", 16, 16, DragCursor},
      {"ADD", 16, 16, [](QPainter& P) { Arrows(P, true, false); }},
      {"ADD_ALL", 16, 16, [](QPainter& P) { Arrows(P, true, true); }},
      {"REMOVE", 16, 16, [](QPainter& P) { Arrows(P, false, false); }},
      {"REMOVE_ALL", 16, 16, [](QPainter& P) { Arrows(P, false, true); }},
  };
  for (const TBitmap& B : Bitmaps) {
    QImage Image(B.Width, B.Height, QImage::Format_ARGB32);
    Image.fill(Qt::transparent);
    {
      QPainter P(&Image);
      B.Draw(P);
    }
    const QString File = QDir(Folder).filePath(QString::fromLatin1(B.Name) + ".png");
    if (!Image.save(File, "PNG")) {
      std::fprintf(stderr, "vexar-bitmaps: cannot write %s\n", qPrintable(File));
      return 1;
    }
    std::printf("%s\n", qPrintable(File));
  }
  return 0;
}
