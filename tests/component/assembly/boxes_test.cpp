// The boxes of a loaded statement as the user sees them: whole captions
// with their aliases, and room between the boxes for the links.
#include <QApplication>
#include <QFont>
#include <QFontMetrics>

#include "assemblyfixture.h"
#include "component/diagram/links.h"
#include "component/diagram/table.h"
#include "component/diagram/tablelist.h"
#include "component/diagram/workarea.h"
#include "guitest.h"

namespace Vexar {
namespace {

// The caption's width in the box's bold font.
int CaptionAdvance(const TVXTable* Box) {
  QFont Bold = Box->WorkArea()->GetFont();
  Bold.setBold(true);
  return QFontMetrics(Bold).horizontalAdvance(QString::fromStdString(Box->GetCaption()));
}

// Every box's caption text area holds its whole caption: the table name
// and the alias beside it, whether the alias came with the statement or
// was typed later.
TEST_F(AssemblyTest, AliasedBoxesShowTheirWholeCaption) {
  V->SetSQL(
      "SELECT CUSTOMER_WITH_LONG_ALIAS.NAME, O.TOTAL FROM CUSTOMERS CUSTOMER_WITH_LONG_ALIAS "
      "INNER JOIN ORDERS O ON (CUSTOMER_WITH_LONG_ALIAS.ID = O.CUSTOMER_ID)");
  V->show();
  ASSERT_EQ(Boxes(), (std::vector<std::string>{"CUSTOMERS CUSTOMER_WITH_LONG_ALIAS", "ORDERS O"}));
  for (const char* Alias : {"CUSTOMER_WITH_LONG_ALIAS", "O"}) {
    const TVXTable* B = Box(Alias);
    EXPECT_EQ(B->GetCaption(), B->TableName() + " (" + Alias + ")");
    EXPECT_GE(B->GetCaptionRect().width(), CaptionAdvance(B)) << Alias;
  }
  SaveWidgetPicture(V->WorkArea(), "loaded");

  TVXTable* Orders = Box("O");
  const int Before = Orders->Width();
  V->WorkArea()->RenameTable(Orders, "ORDERS_OF_THE_CUSTOMER");
  EXPECT_GT(Orders->Width(), Before);
  EXPECT_GE(Orders->GetCaptionRect().width(), CaptionAdvance(Orders));
  // A shorter alias leaves the width the user sees as it is.
  const int Wide = Orders->Width();
  V->WorkArea()->RenameTable(Orders, "O");
  EXPECT_EQ(Orders->Width(), Wide);
  EXPECT_NE(SQL().find("INNER JOIN ORDERS O ON (CUSTOMER_WITH_LONG_ALIAS.ID = O.CUSTOMER_ID)"),
            std::string::npos)
      << SQL();
}

// The boxes of a loaded statement stand in the statement's order in rows
// from the top left, at least 40 pixels apart, a row wrapping where the
// next box would pass the visible width.
TEST_F(AssemblyTest, LoadedBoxesLeaveRoomForTheirLinks) {
  V->resize(560, 640);
  V->show();
  V->SetSQL(
      "SELECT C.NAME, I.QTY FROM CUSTOMERS C INNER JOIN ORDERS O ON (C.ID = O.CUSTOMER_ID) "
      "INNER JOIN ITEMS I ON (O.ID = I.ORDER_ID) INNER JOIN PRODUCTS P ON (I.PRODUCT_ID = P.ID)");
  TVXWorkArea* W = V->WorkArea();
  const int Visible = W->viewport()->width();
  std::vector<QRect> R;
  for (const char* Alias : {"C", "O", "I", "P"})
    R.push_back(Box(Alias)->GetBoundsRect());
  EXPECT_EQ(R[0].topLeft(), QPoint(50, 20));
  int Rows = 1;
  for (size_t i = 1; i < R.size(); ++i) {
    const bool SameRow = R[i].top() == R[i - 1].top();
    if (SameRow) {
      EXPECT_GE(R[i].left() - (R[i - 1].left() + R[i - 1].width()), 40) << i;
      EXPECT_LE(R[i].left() + R[i].width(), Visible) << i;
    } else {
      ++Rows;
      EXPECT_EQ(R[i].left(), 50) << i;
      int Above = 0;
      for (size_t j = 0; j < i; ++j)
        Above = std::max(Above, R[j].top() + R[j].height());
      EXPECT_GE(R[i].top() - Above, 40) << i;
    }
    for (size_t j = 0; j < i; ++j)
      EXPECT_FALSE(R[i].intersects(R[j])) << i << " " << j;
  }
  EXPECT_GE(Rows, 2);
  // Each link's line has a stretch of its own between its end stubs.
  for (int i = 0; i < W->LinksCount(); ++i) {
    const TVXLink* L = W->Links(i);
    const QPoint A = L->GetPoint(1);
    const QPoint B = L->GetPoint(L->GetCountPoints() - 2);
    EXPECT_GE(std::abs(A.x() - B.x()) + std::abs(A.y() - B.y()), 20) << i;
  }
  SaveWidgetPicture(W, "four");
}

// A component that has never been shown still puts the boxes of a short
// statement side by side.
TEST_F(AssemblyTest, BoxesOfAControlNotShownYetStandSideBySide) {
  auto Fresh = std::make_unique<TSQLVexar>();
  Fresh->OnGetTableFields = V->OnGetTableFields;
  Fresh->SetSQL("SELECT C.NAME FROM CUSTOMERS C INNER JOIN ORDERS O ON (C.ID = O.CUSTOMER_ID)");
  const TVXTable* C = Fresh->WorkArea()->GetTable("C");
  const TVXTable* O = Fresh->WorkArea()->GetTable("O");
  ASSERT_TRUE(C && O);
  EXPECT_EQ(O->Top(), C->Top());
  EXPECT_EQ(O->Left(), C->Left() + C->Width() + 50);
  // Shown narrower than the two boxes, the second one goes to a row of its
  // own.
  Fresh->resize(300, 500);
  Fresh->show();
  const int Visible = Fresh->WorkArea()->viewport()->width();
  ASSERT_LT(Visible, 50 + C->Width() + 50 + O->Width());
  EXPECT_EQ(O->Left(), 50);
  EXPECT_GE(O->Top(), C->Top() + C->Height() + 40);
  // Once shown, boxes stay where they are.
  Fresh->resize(900, 500);
  QApplication::processEvents();
  EXPECT_EQ(O->Left(), 50);
}

}  // namespace
}  // namespace Vexar
