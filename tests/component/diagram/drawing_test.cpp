// The look of the diagram at exact pixels: the library's bitmaps, the
// caption, edges, buttons, check icon and rows of a box, and the links
// with their end markers per join kind.
#include <QImage>

#include "component/diagram/bitmaps.h"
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
    // The very picture of the resources, not the placeholder.
    const QImage Resource = QImage(QStringLiteral(":/vexar/bitmaps/%1.png").arg(C.Name))
                                .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(Resource.isNull()) << C.Name;
    EXPECT_EQ(P.toImage().convertToFormat(QImage::Format_ARGB32), Resource) << C.Name;
  }
  // Checked and unchecked pictures differ.
  EXPECT_NE(VexarBitmap("CHECKBMP").toImage(), VexarBitmap("UNCHECKBMP").toImage());
  EXPECT_NE(VexarBitmap("BOX1").toImage(), VexarBitmap("BOX3").toImage());
  const QPixmap Missing = VexarBitmap("NO_SUCH_BITMAP");
  EXPECT_EQ(Missing.size(), QSize(16, 16));
  EXPECT_EQ(VexarBitmap(nullptr).size(), QSize(16, 16));
}

}  // namespace
}  // namespace Vexar
