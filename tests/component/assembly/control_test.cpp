// The control as a whole: its pictures with a four-table statement on each
// page, design mode, and a silent end.
#include <QSplitter>
#include <QTabWidget>

#include "assemblyfixture.h"
#include "component/conditions/conditionpanels.h"
#include "component/diagram/tablelist.h"
#include "component/diagram/workarea.h"
#include "guitest.h"

namespace Vexar {
namespace {

const char* const FourTables =
    "SELECT C.NAME, C.CITY, SUM(I.QTY) AS FIELD_1 FROM CUSTOMERS C INNER JOIN ORDERS O ON (C.ID "
    "= O.CUSTOMER_ID) LEFT OUTER JOIN ITEMS I ON (O.ID = I.ORDER_ID) INNER JOIN PRODUCTS P ON "
    "(I.PRODUCT_ID = P.ID) WHERE (C.CITY = 'Oslo') AND (P.PRICE > 5) GROUP BY C.NAME, C.CITY "
    "HAVING (SUM(I.QTY) > 2) ORDER BY C.NAME DESC";

TEST_F(AssemblyTest, PicturesOfEveryPageWithFourTables) {
  V->SetSQL(FourTables);
  V->show();
  const char* const Pages[] = {"criteria", "selection", "grouping", "sorting"};
  for (int i = 0; i < TCustomVexar::vxpCount; ++i) {
    ShowPage(static_cast<TCustomVexar::TVXPage>(i));
    EXPECT_FALSE(SaveWidgetPicture(V.get(), Pages[i]).empty());
  }
  EXPECT_EQ(SQL(), FourTables);
}

// On a form designer the control has its pages and splitter only; it still
// keeps a statement and shows and hides its tabs.
TEST(AssemblyDesign, DesignModeHasOnlyPagesAndSplitter) {
  TSQLVexar D(nullptr, TVXDesigning{});
  EXPECT_TRUE(D.IsDesigning());
  EXPECT_EQ(D.WorkArea(), nullptr);
  EXPECT_EQ(D.TableList(), nullptr);
  EXPECT_EQ(D.WherePanel(), nullptr);
  EXPECT_EQ(D.HavingPanel(), nullptr);
  EXPECT_EQ(D.SelectPanel(), nullptr);
  EXPECT_EQ(D.OrderPanel(), nullptr);
  EXPECT_EQ(D.PageControl()->count(), TCustomVexar::vxpCount);
  EXPECT_TRUE(D.Splitter());
  D.SetSQL("SELECT A.X FROM A");
  EXPECT_NE(D.GetSQL().find("FROM"), std::string::npos);
  D.SetVisibleTabs(TVXVisibleTabs(vxtSorting));
  EXPECT_FALSE(D.PageControl()->isTabVisible(TCustomVexar::vxpCriteria));
  EXPECT_TRUE(D.PageControl()->isTabVisible(TCustomVexar::vxpSorting));
  D.SetOperatorLines(D.OperatorLines());  // reload brackets with no panels
  for (int i = 0; i < TCustomVexar::vxpCount; ++i) {
    D.PageControl()->setCurrentIndex(i);
    EXPECT_TRUE(D.Page(static_cast<TCustomVexar::TVXPage>(i))->children().isEmpty());
  }
}

// The control goes without asking or telling the application anything and
// without touching the model while its views go.
TEST_F(AssemblyTest, TheControlGoesSilently) {
  V->SetSQL(FourTables);
  int Events = 0;
  V->OnAddRemoveTable = [&](TCustomVexar*, TVXTable*, TVXAction, bool&) { ++Events; };
  V->OnAddRemoveLink = [&](TCustomVexar*, TVXLink*, TVXAction, bool&) { ++Events; };
  V->OnEnterProcParameter = [&](TCustomVexar*, TVXTable*, TVXListItem*) { ++Events; };
  V.reset();
  EXPECT_EQ(Events, 0);
}

}  // namespace
}  // namespace Vexar
