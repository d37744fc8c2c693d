// Edits across the pages, each read back as the statement the component
// writes after it: boxes added, closed and renamed on the diagram, rows
// ticked, links drawn, aggregates and sorting chosen on their pages.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <ostream>

#include "assemblyfixture.h"
#include "component/conditions/conditionpanels.h"
#include "component/diagram/links.h"
#include "component/diagram/table.h"
#include "component/diagram/tablelist.h"
#include "component/diagram/workarea.h"
#include "component/output/selectgrid.h"
#include "component/output/selectpanel.h"
#include "component/sorting/orderpanel.h"
#include "guitest.h"

namespace Vexar {
namespace {

class EditTest : public AssemblyTest {
 public:
  // The steps below are lambdas outside the class.
  using AssemblyTest::Box;
  using AssemblyTest::V;

  // Adds a box as the application's table list does.
  TVXTable* AddBox(const std::string& Table) {
    TDataSet* DataSet = nullptr;
    TParams* Params = nullptr;
    V->OnGetTableFields(Table, DataSet, Params);
    return V->TableList()->AddTable(Table, DataSet);
  }
  void Tick(const std::string& Dotted, bool On = true) { Row(Dotted)->SetCheck(On); }
  void Join(const std::string& From, const std::string& To) {
    ASSERT_TRUE(V->WorkArea()->AddLink(Row(From)->Table(), Row(To)->Table(), Row(From), Row(To)));
  }
  // Types Text into a grid cell through its editor (column 0 is the output
  // name, 1 the aggregate, 2 the source).
  void EditCell(int Col, int GridRow, const std::string& Text) {
    ShowPage(TCustomVexar::vxpSelection);
    TVXSelectGrid* G = V->SelectPanel()->Grid();
    G->HandleEditText(Col, GridRow);
    if (G->ActiveEditor() == G->CellCombo())
      G->CellCombo()->setCurrentText(QString::fromStdString(Text));
    else
      G->CellEdit()->setText(QString::fromStdString(Text));
    G->CloseEditor(true);
  }
  // Moves Field from the offered list to the sorted list.
  void SortBy(const std::string& Field) {
    ShowPage(TCustomVexar::vxpSorting);
    TVXOrderPanel* P = V->OrderPanel();
    const auto Found = P->OutputList()->findItems(QString::fromStdString(Field), Qt::MatchExactly);
    ASSERT_EQ(Found.size(), 1) << Field;
    P->OutputList()->setCurrentItem(Found.front());
    QTest::mouseClick(P->AddButton(), Qt::LeftButton);
  }
};

struct TStep {
  const char* What;
  std::function<void(EditTest&)> Do;
  std::string Sql;
};

TEST_F(EditTest, EveryEditOnEveryPageReachesTheStatement) {
  const std::vector<TStep> Steps = {
      {"add CUSTOMERS", [](EditTest& T) { T.AddBox("CUSTOMERS"); }, "SELECT * FROM CUSTOMERS"},
      {"tick NAME", [](EditTest& T) { T.Tick("CUSTOMERS.NAME"); },
       "SELECT CUSTOMERS.NAME FROM CUSTOMERS"},
      {"add ORDERS", [](EditTest& T) { T.AddBox("ORDERS"); },
       "SELECT CUSTOMERS.NAME FROM CUSTOMERS, ORDERS"},
      {"join", [](EditTest& T) { T.Join("CUSTOMERS.ID", "ORDERS.CUSTOMER_ID"); },
       "SELECT CUSTOMERS.NAME FROM CUSTOMERS INNER JOIN ORDERS ON (CUSTOMERS.ID = "
       "ORDERS.CUSTOMER_ID)"},
      {"tick TOTAL", [](EditTest& T) { T.Tick("ORDERS.TOTAL"); },
       "SELECT CUSTOMERS.NAME, ORDERS.TOTAL FROM CUSTOMERS INNER JOIN ORDERS ON (CUSTOMERS.ID "
       "= ORDERS.CUSTOMER_ID)"},
      {"SUM over TOTAL", [](EditTest& T) { T.EditCell(1, 1, "SUM"); },
       "SELECT CUSTOMERS.NAME, SUM(ORDERS.TOTAL) AS FIELD_1 FROM CUSTOMERS INNER JOIN ORDERS "
       "ON (CUSTOMERS.ID = ORDERS.CUSTOMER_ID) GROUP BY CUSTOMERS.NAME"},
      {"sort by NAME", [](EditTest& T) { T.SortBy("CUSTOMERS.NAME"); },
       "SELECT CUSTOMERS.NAME, SUM(ORDERS.TOTAL) AS FIELD_1 FROM CUSTOMERS INNER JOIN ORDERS "
       "ON (CUSTOMERS.ID = ORDERS.CUSTOMER_ID) GROUP BY CUSTOMERS.NAME ORDER BY "
       "CUSTOMERS.NAME"},
      {"rename CUSTOMERS to CU",
       [](EditTest& T) { T.V->WorkArea()->RenameTable(T.Box("CUSTOMERS"), "CU"); },
       "SELECT CU.NAME, SUM(ORDERS.TOTAL) AS FIELD_1 FROM CUSTOMERS CU INNER JOIN ORDERS ON "
       "(CU.ID = ORDERS.CUSTOMER_ID) GROUP BY CU.NAME ORDER BY CU.NAME"},
      {"close ORDERS", [](EditTest& T) { T.V->TableList()->DeleteTable(T.Box("ORDERS")); },
       "SELECT CU.NAME FROM CUSTOMERS CU ORDER BY CU.NAME"},
      {"untick NAME", [](EditTest& T) { T.Tick("CU.NAME", false); },
       "SELECT * FROM CUSTOMERS CU ORDER BY CU.NAME"},
  };
  for (const TStep& S : Steps) {
    S.Do(*this);
    EXPECT_EQ(SQL(), S.Sql) << "after " << S.What;
  }
}

// A renamed box alias reaches the conditions of both panels, whether their
// pages were shown or not, the grid's sources, the GROUP BY entries the
// statement named and the ORDER BY entries.
TEST_F(EditTest, ARenamedAliasReachesConditionsGridAndOrdering) {
  V->SetSQL(
      "SELECT C.NAME, SUM(O.TOTAL) AS FIELD_1 FROM CUSTOMERS C INNER JOIN ORDERS O ON (C.ID = "
      "O.CUSTOMER_ID) WHERE (C.CITY = 'Oslo') GROUP BY C.NAME HAVING (SUM(O.TOTAL) > 2) ORDER "
      "BY C.NAME");
  ShowPage(TCustomVexar::vxpCriteria);
  V->WorkArea()->RenameTable(Box("C"), "CU");
  EXPECT_EQ(SQL(),
            "SELECT CU.NAME, SUM(O.TOTAL) AS FIELD_1 FROM CUSTOMERS CU INNER JOIN ORDERS O ON "
            "(CU.ID = O.CUSTOMER_ID) WHERE (CU.CITY = 'Oslo') GROUP BY CU.NAME HAVING "
            "(SUM(O.TOTAL) > 2) ORDER BY CU.NAME");
  V->WorkArea()->RenameTable(Box("O"), "ORD");
  EXPECT_EQ(SQL(),
            "SELECT CU.NAME, SUM(ORD.TOTAL) AS FIELD_1 FROM CUSTOMERS CU INNER JOIN ORDERS ORD ON "
            "(CU.ID = ORD.CUSTOMER_ID) WHERE (CU.CITY = 'Oslo') GROUP BY CU.NAME HAVING "
            "(SUM(ORD.TOTAL) > 2) ORDER BY CU.NAME");
  EXPECT_EQ(GridRows(), (std::vector<std::string>{"CU.NAME||NAME", "ORD.TOTAL|SUM|FIELD_1"}));
  EXPECT_EQ(SortEntries(), (std::vector<std::string>{"CU.NAME Ascending"}));
}

// A grid row deleted unticks its box row; a box the application refuses to
// close keeps its columns, joins and sort entries.
TEST_F(EditTest, GridDeletionUnticksAndARefusedCloseKeepsTheTable) {
  V->SetSQL(
      "SELECT C.NAME, C.CITY FROM CUSTOMERS C INNER JOIN ORDERS O ON (C.ID = O.CUSTOMER_ID) "
      "ORDER BY C.NAME");
  ShowPage(TCustomVexar::vxpSelection);
  V->SelectPanel()->Grid()->HandleDeleteCurrentRow(1);
  EXPECT_EQ(Ticked(), (std::vector<std::string>{"C.NAME"}));
  const std::string Before = SQL();
  EXPECT_EQ(Before,
            "SELECT C.NAME FROM CUSTOMERS C INNER JOIN ORDERS O ON (C.ID = O.CUSTOMER_ID) ORDER "
            "BY C.NAME");

  V->OnAddRemoveTable = [](TCustomVexar*, TVXTable*, TVXAction Action, bool& Accept) {
    Accept = Action != vxaRemove;
  };
  V->TableList()->DeleteTable(Box("C"));
  EXPECT_EQ(SQL(), Before);
  EXPECT_EQ(Boxes().size(), 2u);
}

// The condition panels' field list offers the boxes' columns; a link's
// properties open the link dialog, and its choice reaches the statement.
TEST_F(EditTest, FieldListAndLinkDialogFollowTheDiagram) {
  V->SetSQL("SELECT C.NAME FROM CUSTOMERS C INNER JOIN ORDERS O ON (C.ID = O.CUSTOMER_ID)");
  std::vector<TVXFieldListTable> Tables;
  ASSERT_TRUE(V->WherePanel()->OnGetFieldTables);
  V->WherePanel()->OnGetFieldTables(Tables);
  ASSERT_EQ(Tables.size(), 2u);
  // The list sorts its tables itself; the diagram gives them front-most first.
  std::sort(
      Tables.begin(), Tables.end(),
      [](const TVXFieldListTable& A, const TVXFieldListTable& B) { return A.Alias < B.Alias; });
  EXPECT_EQ(Tables[0].Alias + "|" + Tables[1].Alias, "C|O");
  EXPECT_EQ(Tables[0].Fields, (std::vector<std::string>{"ID", "NAME", "CITY"}));
  ASSERT_TRUE(V->HavingPanel()->OnGetFieldTables);

  ASSERT_EQ(V->WorkArea()->LinksCount(), 1);
  TVXLink* Link = V->WorkArea()->Links(0);
  bool Shown = false;
  QTimer::singleShot(0, [&Shown] {
    auto* Dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!Dialog)
      return;
    Shown = true;
    Dialog->findChild<QCheckBox*>("chLeftOuter")->setChecked(true);
    Dialog->accept();
  });
  ASSERT_TRUE(V->WorkArea()->LinkPropertiesFunction);
  EXPECT_TRUE(V->WorkArea()->LinkPropertiesFunction(V->WorkArea(), Link));
  EXPECT_TRUE(Shown);
  EXPECT_EQ(SQL(),
            "SELECT C.NAME FROM CUSTOMERS C LEFT OUTER JOIN ORDERS O ON (C.ID = O.CUSTOMER_ID)");
}

// A NATURAL or USING join has no ON to hold a link's condition: the diagram
// refuses a link onto it, and the statement stays as read; a link from it to
// a later table is written with that table's join.
TEST_F(EditTest, AJoinWithoutOnTakesNoLinkButLaterTablesDo) {
  for (const char* Sql :
       {"SELECT C.NAME FROM CUSTOMERS C NATURAL JOIN ORDERS O, ITEMS I",
        "SELECT C.NAME FROM CUSTOMERS C INNER JOIN ORDERS O USING (ID), ITEMS I"}) {
    SCOPED_TRACE(Sql);
    V->SetSQL(Sql);
    const std::string Before = SQL();
    EXPECT_EQ(V->WorkArea()->AddLink(Row("C.ID")->Table(), Row("O.CUSTOMER_ID")->Table(),
                                     Row("C.ID"), Row("O.CUSTOMER_ID")),
              nullptr);
    EXPECT_EQ(SQL(), Before);
    Join("O.ID", "I.ORDER_ID");
    EXPECT_NE(SQL().find("INNER JOIN ITEMS I ON (O.ID = I.ORDER_ID)"), std::string::npos) << SQL();
  }
}

// The sorting panel rebuilds the ORDER BY list from its entries' texts: an
// expression among them stays an expression, written as it stands.
TEST_F(EditTest, AnOrderByExpressionSurvivesTheSortingPanel) {
  V->SetSQL("SELECT C.NAME, C.CITY FROM CUSTOMERS C ORDER BY C.ID * 2 DESC");
  SortBy("C.CITY");
  EXPECT_EQ(SQL(), "SELECT C.NAME, C.CITY FROM CUSTOMERS C ORDER BY C.ID * 2 DESC, C.CITY");
}

}  // namespace
}  // namespace Vexar
