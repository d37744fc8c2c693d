// The boxes of a loaded statement as the user sees them: whole captions
// with their aliases, and room between the boxes for the links.
#include <QFont>
#include <QFontMetrics>

#include "assemblyfixture.h"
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

}  // namespace
}  // namespace Vexar
