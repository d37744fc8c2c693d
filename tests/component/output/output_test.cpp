// The output grid on the component's "Selection" page: what it shows of the
// SELECT list, and what its edits (real keys and clicks, drops of diagram
// columns) write into the statement. The SQL text is the oracle; after every
// edit the grid must show what a grid freshly built from the model shows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <functional>

#include "component/dragdata.h"
#include "component/ibvexar.h"
#include "component/output/selectgrid.h"
#include "component/output/selectpanel.h"
#include "guitest.h"
#include "output/boxes.h"
#include "platform/exception.h"

namespace Vexar {
namespace {

std::string RowsOf(const TVXSelectGrid* Grid) {
  std::string R;
  for (int Row = 0; Row < Grid->RowCount(); ++Row) {
    if (Row)
      R += "; ";
    R += Grid->Cells(0, Row) + "|" + Grid->Cells(1, Row) + "|" + Grid->Cells(2, Row);
  }
  return R;
}

const char* BaseSql =
    "SELECT C.NAME, C.PRICE, SUM(O.AMOUNT) AS TOTAL FROM CUSTOMER C "
    "INNER JOIN ORDERS O ON C.ID = O.CUST_ID";

class OutputGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    D.AddTable("CUSTOMER", {"ID", "NAME", "CITY", "PRICE"});
    D.AddTable("ORDERS", {"ID", "CUST_ID", "AMOUNT"});
    D.V.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&D.V));
  }

  TVXSelectGrid* Grid() { return D.V.SelectPanel()->Grid(); }
  std::string Rows() { return RowsOf(Grid()); }
  void Load(const std::string& Sql) { D.Load(Sql, TCustomVexar::vxpSelection); }

  QPoint CellCenter(int Col, int Row) {
    return Grid()->visualRect(Grid()->model()->index(Row, Col)).center();
  }
  // Double-clicks the cell, replaces the editor's text by Text, and presses Enter.
  void EditCell(int Col, int Row, const std::string& Text) {
    QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, CellCenter(Col, Row));
    ASSERT_NE(Grid()->ActiveEditor(), nullptr);
    QWidget* Keys = Col == 0 ? static_cast<QWidget*>(Grid()->CellEdit())
                             : static_cast<QWidget*>(Grid()->CellCombo()->lineEdit());
    QTest::keyClick(Keys, Qt::Key_A, Qt::ControlModifier);
    if (Text.empty())
      QTest::keyClick(Keys, Qt::Key_Backspace);
    else
      QTest::keyClicks(Keys, QString::fromStdString(Text));
    QTest::keyClick(Keys, Qt::Key_Return);
    EXPECT_EQ(Grid()->ActiveEditor(), nullptr);
  }
  // Drops the column Alias.Column of a box on Row (below the rows when Row
  // is past the end); false when the grid refused the drag.
  bool Drop(int Row, const std::string& Alias, const std::string& Column,
            const char* Mime = FieldMimeType) {
    QMimeData Data;
    if (std::string(Mime) == FieldMimeType)
      SetDraggedField(&Data, {Alias, Column});
    else
      Data.setData(Mime, "x");
    const QPoint P =
        Row < Grid()->RowCount() ? CellCenter(1, Row) : QPoint(5, Grid()->viewport()->height() - 2);
    QDragEnterEvent Enter(P, Qt::CopyAction, &Data, Qt::LeftButton, {});
    QApplication::sendEvent(Grid()->viewport(), &Enter);
    if (!Enter.isAccepted())
      return false;
    QDragMoveEvent Move(P, Qt::CopyAction, &Data, Qt::LeftButton, {});
    QApplication::sendEvent(Grid()->viewport(), &Move);
    QDropEvent DropEvent(QPointF(P), Qt::CopyAction, &Data, Qt::LeftButton, {});
    QApplication::sendEvent(Grid()->viewport(), &DropEvent);
    return DropEvent.isAccepted();
  }
  // The grid shows exactly what a grid built from the model now shows.
  void ExpectGridShowsModel() {
    QWidget Host;
    TVXSelectPanel Fresh(&Host);
    Fresh.SetParser(D.V.Parser());
    Fresh.RefreshFields();
    EXPECT_EQ(Rows(), RowsOf(Fresh.Grid()));
    EXPECT_EQ(D.V.SelectPanel()->Distinct(), D.V.Parser()->GetDistinct());
  }

  TBoxedVexar D;
};

TEST_F(OutputGrid, ShowsTheSelectListInOutputOrderWithABlankLastRow) {
  Load(
      "SELECT SUM(O.AMOUNT) AS TOTAL, C.NAME, C.PRICE * 2 AS DOUBLED, COUNT(*) "
      "FROM CUSTOMER C INNER JOIN ORDERS O ON C.ID = O.CUST_ID");
  EXPECT_EQ(Rows(),
            "TOTAL|SUM|O.AMOUNT; NAME||C.NAME; DOUBLED||C.PRICE * 2; FIELD_1||COUNT(*); ||");
  EXPECT_EQ(Grid()->GetFieldAlias("O.AMOUNT"), "TOTAL");
  EXPECT_EQ(Grid()->GetFieldAlias("C.CITY"), "");
  const QHeaderView* H = Grid()->horizontalHeader();
  EXPECT_EQ(H->model()->headerData(0, Qt::Horizontal).toString(), "Name of output field");
  EXPECT_EQ(H->model()->headerData(1, Qt::Horizontal).toString(), "Aggregate");
  EXPECT_EQ(H->model()->headerData(2, Qt::Horizontal).toString(), "Source field name");
  SaveWidgetPicture(D.V.SelectPanel());

  D.V.Clear();
  EXPECT_EQ(Rows(), "||");
}

// The parser's own text of an expression is its source: the output name
// stands in its own cell, never also after AS in the source cell.
TEST_F(OutputGrid, SourceOfAnExpressionHasNoOutputName) {
  Load("SELECT C.PRICE * 2 AS DOUBLED, UPPER(C.NAME) AS UNAME FROM CUSTOMER C");
  EXPECT_EQ(Rows(), "DOUBLED||C.PRICE * 2; UNAME||UPPER(C.NAME); ||");
}

// Input parameters of a stored procedure live in its field list but are no
// output columns: not shown, and never deleted by deleting a grid row that
// happens to carry the same name.
TEST_F(OutputGrid, StoredProcedureInputParametersAreNoRows) {
  TVXTableDefs* Tables = D.V.Parser()->TableDefs();
  TVXTableDef* P = Tables->Add();
  P->SetName("GET_TOTALS");
  P->SetAlias("P");
  P->SetTableType(qttStoredProc);
  TVXFieldDef* Param = P->FieldDefs()->Add();
  Param->SetName("YEAR");
  Param->SetParamType(ptInput);
  TVXFieldDef* Out = P->FieldDefs()->Add();
  Out->SetName("TOTAL");
  Out->SetKind(fkIdentifier);
  TVXFieldDef* Year = P->FieldDefs()->Add();
  Year->SetName("YEAR_OUT");
  Year->SetKind(fkIdentifier);
  Year->SetAlias("YEAR");
  D.Boxes = {{"P", "GET_TOTALS", {"TOTAL", "YEAR_OUT"}, {"TOTAL", "YEAR_OUT"}}};
  D.V.PageControl()->setCurrentIndex(TCustomVexar::vxpSelection);
  D.V.SelectPanel()->RefreshFields();
  EXPECT_EQ(Rows(), "TOTAL||P.TOTAL; YEAR||P.YEAR_OUT; ||");

  TRecordedMessages Messages(vxrYes);
  Grid()->setCurrentCell(1, 0);
  QTest::keyClick(Grid(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Rows(), "TOTAL||P.TOTAL; ||");
  ASSERT_EQ(P->FieldDefs()->Count(), 2);
  EXPECT_EQ(P->FieldDefs()->Items(0)->Name(), "YEAR");
  EXPECT_EQ(P->FieldDefs()->Items(0)->ParamType(), ptInput);
}

TEST_F(OutputGrid, ColumnWidthsShareTheClientWidth) {
  Load(BaseSql);
  Grid()->resize(400, Grid()->height());
  const int Frame = 400 - Grid()->viewport()->width();
  Grid()->resize(305 + Frame, Grid()->height());
  ASSERT_EQ(Grid()->viewport()->width(), 305);
  EXPECT_EQ(Grid()->columnWidth(0), 122);
  EXPECT_EQ(Grid()->columnWidth(1), 30);  // 30.5, half to even
  EXPECT_EQ(Grid()->columnWidth(2), 151);
}

// Gestures on the grid of the component, with the mouse and the keyboard.
class OutputGridEdits : public OutputGrid {
 public:
  void Edit(int Col, int Row, const std::string& Text) { EditCell(Col, Row, Text); }
  void DropOn(int Row, const std::string& Alias, const std::string& Column) {
    EXPECT_TRUE(Drop(Row, Alias, Column));
  }
  void CtrlDelete(int Row) {
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, CellCenter(0, Row));
    QTest::keyClick(Grid(), Qt::Key_Delete, Qt::ControlModifier);
  }
  void MenuDelete(int Row) {
    QTest::mouseClick(Grid()->viewport(), Qt::RightButton, {}, CellCenter(0, Row));
    ASSERT_TRUE(Grid()->GridMenu()->isVisible());
    EXPECT_EQ(Grid()->GridMenu()->actions().at(0)->text(), "Delete current row");
    Grid()->GridMenu()->actions().at(0)->trigger();
    Grid()->GridMenu()->hide();
  }
  void ClickDistinct() {
    QCheckBox* Box = D.V.SelectPanel()->DistinctBox();
    QTest::mouseClick(Box, Qt::LeftButton, {}, QPoint(8, Box->height() / 2));
  }
};

// Each edit on a grid over BaseSql (C.NAME, C.PRICE, SUM(O.AMOUNT) AS
// TOTAL) and the SELECT list it leaves.
struct TGridEdit {
  const char* Name;
  std::function<void(OutputGridEdits&)> Gesture;
  const char* Outputs;
};

TEST_F(OutputGridEdits, EachEditWritesTheSelectList) {
  using T = OutputGridEdits;
  const TGridEdit Cases[] = {
      {"output name", [](T& G) { G.Edit(0, 0, "CUSTOMER_NAME"); },
       "C.NAME AS CUSTOMER_NAME, C.PRICE, SUM(O.AMOUNT) AS TOTAL"},
      {"aggregate on", [](T& G) { G.Edit(1, 1, "SUM"); },
       "C.NAME, SUM(C.PRICE) AS FIELD_1, SUM(O.AMOUNT) AS TOTAL"},
      {"aggregate changed", [](T& G) { G.Edit(1, 2, "MAX"); },
       "C.NAME, C.PRICE, MAX(O.AMOUNT) AS TOTAL"},
      {"aggregate off", [](T& G) { G.Edit(1, 2, ""); }, "C.NAME, C.PRICE, O.AMOUNT AS TOTAL"},
      {"source replaced", [](T& G) { G.Edit(2, 0, "C.CITY"); },
       "C.CITY, C.PRICE, SUM(O.AMOUNT) AS TOTAL"},
      {"source from another table", [](T& G) { G.Edit(2, 1, "O.CUST_ID"); },
       "C.NAME, O.CUST_ID, SUM(O.AMOUNT) AS TOTAL"},
      {"source under an aggregate", [](T& G) { G.Edit(2, 2, "C.PRICE"); },
       "C.NAME, C.PRICE, SUM(C.PRICE) AS TOTAL"},
      {"source typed in the blank row", [](T& G) { G.Edit(2, 3, "O.ID"); },
       "C.NAME, C.PRICE, SUM(O.AMOUNT) AS TOTAL, O.ID"},
      {"aggregate, then source in the blank row",
       [](T& G) {
         G.Edit(1, 3, "COUNT");
         G.Edit(2, 3, "O.ID");
       },
       "C.NAME, C.PRICE, SUM(O.AMOUNT) AS TOTAL, COUNT(O.ID) AS FIELD_1"},
      {"row deleted with Ctrl+Delete", [](T& G) { G.CtrlDelete(1); },
       "C.NAME, SUM(O.AMOUNT) AS TOTAL"},
      {"row deleted from the menu", [](T& G) { G.MenuDelete(2); }, "C.NAME, C.PRICE"},
      {"distinct on", [](T& G) { G.ClickDistinct(); },
       "DISTINCT C.NAME, C.PRICE, SUM(O.AMOUNT) AS TOTAL"},
      {"distinct on and off",
       [](T& G) {
         G.ClickDistinct();
         G.ClickDistinct();
       },
       "C.NAME, C.PRICE, SUM(O.AMOUNT) AS TOTAL"},
      {"column dropped on the blank row", [](T& G) { G.DropOn(3, "O", "ID"); },
       "C.NAME, C.PRICE, SUM(O.AMOUNT) AS TOTAL, O.ID"},
      {"column dropped below the rows", [](T& G) { G.DropOn(99, "C", "ID"); },
       "C.NAME, C.PRICE, SUM(O.AMOUNT) AS TOTAL, C.ID"},
      {"column dropped on a filled row", [](T& G) { G.DropOn(0, "O", "ID"); },
       "O.ID, C.PRICE, SUM(O.AMOUNT) AS TOTAL"},
      {"empty output name", [](T& G) { G.Edit(0, 1, ""); },
       "C.NAME, C.PRICE, SUM(O.AMOUNT) AS TOTAL"},
      {"output name taken", [](T& G) { G.Edit(0, 1, "NAME"); },
       "C.NAME, C.PRICE AS NAME1, SUM(O.AMOUNT) AS TOTAL"},
      {"the same column name dropped twice",
       [](T& G) {
         G.DropOn(3, "O", "ID");
         G.DropOn(4, "C", "ID");
       },
       "C.NAME, C.PRICE, SUM(O.AMOUNT) AS TOTAL, O.ID, C.ID AS ID1"},
  };
  TRecordedMessages Messages(vxrYes);
  for (const TGridEdit& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Load(BaseSql);
    Case.Gesture(*this);
    EXPECT_EQ(D.Outputs(), Case.Outputs);
    ExpectGridShowsModel();
  }
  // Only the one question of Ctrl+Delete: no edit was refused.
  ASSERT_EQ(Messages.Messages().size(), 1u);
  EXPECT_EQ(Messages.Messages()[0].Kind, vxmQuestion);
  EXPECT_EQ(Messages.Messages()[0].Text, "Are you sure you want to delete current row?");
}

// What is typed in the blank row without a source stays there until a
// source completes the row; only a source adds a new blank row.
TEST_F(OutputGrid, BlankRowGrowsOnlyWithASource) {
  Load(BaseSql);
  EditCell(1, 3, "COUNT");
  EditCell(0, 3, "ORDERS_COUNT");
  EXPECT_EQ(Grid()->RowCount(), 4);
  EXPECT_EQ(Grid()->Cells(1, 3) + "|" + Grid()->Cells(0, 3), "COUNT|ORDERS_COUNT");
  EXPECT_EQ(D.Outputs(), "C.NAME, C.PRICE, SUM(O.AMOUNT) AS TOTAL");
  EditCell(2, 3, "O.ID");
  EXPECT_EQ(Grid()->RowCount(), 5);
  EXPECT_EQ(D.Outputs(), "C.NAME, C.PRICE, SUM(O.AMOUNT) AS TOTAL, COUNT(O.ID) AS ORDERS_COUNT");
  ExpectGridShowsModel();
}

// A refresh of the page cancels an open editor: what was typed is dropped,
// not written into a model that may have changed under it.
TEST_F(OutputGrid, RefreshCancelsAnOpenEditor) {
  Load(BaseSql);
  QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, CellCenter(0, 1));
  ASSERT_EQ(Grid()->ActiveEditor(), Grid()->CellEdit());
  QTest::keyClicks(Grid()->CellEdit(), "X");
  D.V.SetSQL("SELECT O.ID FROM ORDERS O");
  EXPECT_EQ(Grid()->ActiveEditor(), nullptr);
  EXPECT_FALSE(Grid()->CellEdit()->isVisible());
  EXPECT_EQ(D.Outputs(), "O.ID");
  EXPECT_EQ(Rows(), "ID||O.ID; ||");
}

// An editor commits into the row it was opened on, wherever that row has
// moved meanwhile, and commits nothing when the row is gone.
TEST_F(OutputGrid, EditorCommitsIntoTheRowItWasOpenedOn) {
  Load(BaseSql);
  QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, CellCenter(0, 2));
  QTest::keyClick(Grid()->CellEdit(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(Grid()->CellEdit(), "GRAND");
  Grid()->UnCheckField(D.V.Parser()->TableDefs()->FindByAlias("C")->FieldDefs()->Items(0));
  EXPECT_EQ(Rows(), "PRICE||C.PRICE; TOTAL|SUM|O.AMOUNT; ||");
  QTest::keyClick(Grid()->CellEdit(), Qt::Key_Return);
  EXPECT_EQ(D.Outputs(), "C.NAME, C.PRICE, SUM(O.AMOUNT) AS GRAND");

  QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, CellCenter(0, 1));
  QTest::keyClicks(Grid()->CellEdit(), "X");
  Grid()->UnCheckField(D.V.Parser()->TableDefs()->FindByAlias("C")->FieldDefs()->Items(1));
  EXPECT_EQ(Grid()->ActiveEditor(), nullptr);
  EXPECT_EQ(D.Outputs(), "C.NAME, C.PRICE, SUM(O.AMOUNT) AS GRAND");
}

TEST_F(OutputGrid, EscapeCancelsAndLeavingTheEditorCommitsOnce) {
  Load(BaseSql);
  int Changes = 0;
  const auto Handler = Grid()->OnChangeFieldAlias;
  Grid()->OnChangeFieldAlias = [&](const std::string& F, const std::string& A, std::string& N) {
    ++Changes;
    Handler(F, A, N);
  };
  QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, CellCenter(0, 0));
  QTest::keyClicks(Grid()->CellEdit(), "X");
  QTest::keyClick(Grid()->CellEdit(), Qt::Key_Escape);
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(D.Outputs(), "C.NAME, C.PRICE, SUM(O.AMOUNT) AS TOTAL");

  QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, CellCenter(0, 0));
  QTest::keyClick(Grid()->CellEdit(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(Grid()->CellEdit(), "N");
  D.V.SelectPanel()->DistinctBox()->setFocus();  // the editor loses the focus
  QApplication::processEvents();
  QTest::keyClick(Grid()->CellEdit(), Qt::Key_Return);  // hidden: nothing more
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(D.Outputs(), "C.NAME AS N, C.PRICE, SUM(O.AMOUNT) AS TOTAL");
}

// A new source replaces the row's output column in place: the old column
// leaves the SELECT list and its box row is unticked, the new one is ticked
// (unless an aggregate runs over it).
TEST_F(OutputGrid, ReplacedSourceUnticksTheOldColumn) {
  Load(BaseSql);
  EditCell(2, 0, "C.CITY");
  EXPECT_FALSE(D.Ticked("C", "NAME"));
  EXPECT_TRUE(D.Ticked("C", "CITY"));
  ASSERT_TRUE(Drop(0, "O", "CUST_ID"));
  EXPECT_FALSE(D.Ticked("C", "CITY"));
  EXPECT_TRUE(D.Ticked("O", "CUST_ID"));
  EditCell(1, 1, "AVG");
  EXPECT_FALSE(D.Ticked("C", "PRICE"));
  EXPECT_EQ(D.Outputs(), "O.CUST_ID, AVG(C.PRICE) AS FIELD_1, SUM(O.AMOUNT) AS TOTAL");
  EXPECT_EQ(Rows(), "CUST_ID||O.CUST_ID; FIELD_1|AVG|C.PRICE; TOTAL|SUM|O.AMOUNT; ||");
}

// Sources that name no column of a box, and aggregates that are none, are
// refused with a message; the model and the grid stay as they were.
TEST_F(OutputGrid, UnknownSourcesAndAggregatesAreRefused) {
  struct TCase {
    const char* Name;
    int Col, Row;
    const char* Text;
    const char* Message;
  } Cases[] = {
      {"unknown column", 2, 0, "C.NOPE",
       "Source field 'C.NOPE' is not a column of a table in the query."},
      {"unknown box", 2, 2, "X.ID", "Source field 'X.ID' is not a column of a table in the query."},
      {"no point", 2, 1, "PRICE", "Source field 'PRICE' is not a column of a table in the query."},
      {"unknown aggregate", 1, 1, "FOO", "'FOO' is not an aggregate function."},
      {"blank row", 2, 3, "Q.ID", "Source field 'Q.ID' is not a column of a table in the query."},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Load(BaseSql);
    TRecordedMessages Messages;
    EditCell(Case.Col, Case.Row, Case.Text);
    ASSERT_EQ(Messages.Messages().size(), 1u);
    EXPECT_EQ(Messages.Messages()[0].Kind, vxmError);
    EXPECT_EQ(Messages.Messages()[0].Text, Case.Message);
    EXPECT_EQ(D.Outputs(), "C.NAME, C.PRICE, SUM(O.AMOUNT) AS TOTAL");
    EXPECT_EQ(Rows(), "NAME||C.NAME; PRICE||C.PRICE; TOTAL|SUM|O.AMOUNT; ||");
    EXPECT_TRUE(D.Ticked("C", "NAME"));
    EXPECT_TRUE(D.Ticked("C", "PRICE"));
  }
  Load(BaseSql);
  TRecordedMessages Messages;
  EXPECT_TRUE(Drop(0, "Z", "ID"));
  EXPECT_EQ(Messages.Messages().size(), 1u);
  EXPECT_EQ(D.Outputs(), "C.NAME, C.PRICE, SUM(O.AMOUNT) AS TOTAL");
  EXPECT_TRUE(D.Ticked("C", "NAME"));
}

// Output names typed into a row: each is stored (as shown) or refused with
// a message; the grid always shows what the statement holds and a stored
// name reads back from the statement as itself.
TEST_F(OutputGrid, OutputNamesAreStoredOrRefused) {
  const std::string Long(1000, 'A');
  struct TCase {
    const char* Name;
    std::string Typed;
    std::string Stored;  // empty: refused
  } Cases[] = {
      {"plain", "GRAND", "GRAND"},
      {"taken by another column", "NAME", "NAME1"},
      {"its own", "PRICE", "PRICE"},
      {"quoted name", "\"Grand Total\"", "\"Grand Total\""},
      {"1000 characters", Long, Long},
      {"blank inside", "grand total", ""},
      {"single quote", "it's", ""},
      {"keyword", "FROM", ""},
      {"point", "A.B", ""},
      {"comma", "A,B", ""},
      {"unbalanced quote", "\"A", ""},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Load(BaseSql);
    TRecordedMessages Messages;
    EditCell(0, 1, Case.Typed);
    const TVXFieldDef* F = D.V.Parser()->TableDefs()->GetFieldDefs(1);
    if (Case.Stored.empty()) {
      ASSERT_EQ(Messages.Messages().size(), 1u);
      EXPECT_EQ(Messages.Messages()[0].Text,
                "'" + Case.Typed + "' can't be used as the name of an output field.");
      EXPECT_EQ(F->Alias(), "PRICE");
    } else {
      EXPECT_TRUE(Messages.Messages().empty());
      EXPECT_EQ(F->Alias(), Case.Stored);
      TSQLVexar Reader;
      Reader.SetQuoteIdentifiers(false);
      Reader.SetSQL(D.V.GetSQL());
      EXPECT_EQ(Reader.GetSQL(), D.V.GetSQL());
    }
    EXPECT_EQ(Grid()->Cells(0, 1), F->Alias());
    ExpectGridShowsModel();
  }
}

// Where the dialect quotes output names, a name with blanks is written
// quoted and taken.
TEST(OutputGridDialects, QuotedOutputNamesOfInterBase) {
  TBoxedVexar D(std::make_unique<TInterBaseVexar>());
  D.V.SetQuoteIdentifiers(true);
  D.AddTable("CUSTOMER", {"ID", "NAME"});
  D.Load("SELECT C.NAME FROM CUSTOMER C", TCustomVexar::vxpSelection);
  TRecordedMessages Messages;
  std::string Alias = "grand total";
  D.V.HandleChangeFieldAlias("C.NAME", "NAME", Alias);
  EXPECT_TRUE(Messages.Messages().empty());
  EXPECT_EQ(D.Outputs(), "C.NAME AS \"grand total\"");
}

// Rows are not dragged within the grid, so its order is always the
// statement's; drops other than diagram columns are refused.
TEST_F(OutputGrid, OnlyDiagramColumnsAreDropped) {
  Load(BaseSql);
  EXPECT_EQ(Grid()->dragDropMode(), QAbstractItemView::NoDragDrop);
  EXPECT_FALSE(Drop(0, "", "", "application/x-qabstractitemmodeldatalist"));
  EXPECT_FALSE(Drop(0, "", "", "text/plain"));
  EXPECT_EQ(D.Outputs(), "C.NAME, C.PRICE, SUM(O.AMOUNT) AS TOTAL");
}

TEST_F(OutputGrid, TheBlankLastRowCannotBeDeleted) {
  Load(BaseSql);
  {
    TRecordedMessages Messages(vxrYes);
    Grid()->setCurrentCell(3, 0);
    QTest::keyClick(Grid(), Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(Messages.Messages().size(), 2u);
    EXPECT_EQ(Messages.Messages()[0].Kind, vxmQuestion);
    EXPECT_EQ(Messages.Messages()[0].Caption, "Confirmation");
    EXPECT_EQ(Messages.Messages()[1].Text, "Can't delete last row!");
  }
  {
    TRecordedMessages Messages(vxrNo);  // the question answered No
    Grid()->setCurrentCell(0, 0);
    QTest::keyClick(Grid(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Messages.Messages().size(), 1u);
  }
  EXPECT_EQ(Rows(), "NAME||C.NAME; PRICE||C.PRICE; TOTAL|SUM|O.AMOUNT; ||");
  EXPECT_EQ(D.Outputs(), "C.NAME, C.PRICE, SUM(O.AMOUNT) AS TOTAL");
}

// Every key pressed on every cell, without an editor open: only Enter
// opens one, and no key changes the statement.
TEST_F(OutputGrid, KeysOnCellsChangeNothing) {
  Load(BaseSql);
  TRecordedMessages Messages(vxrNo);
  const std::string Before = D.V.GetSQL();
  const Qt::Key Keys[] = {Qt::Key_A,      Qt::Key_Space,  Qt::Key_Delete,   Qt::Key_Backspace,
                          Qt::Key_F2,     Qt::Key_Escape, Qt::Key_Insert,   Qt::Key_Tab,
                          Qt::Key_Home,   Qt::Key_End,    Qt::Key_PageDown, Qt::Key_Down,
                          Qt::Key_Return, Qt::Key_Minus,  Qt::Key_Period};
  for (int Row = 0; Row < Grid()->RowCount(); ++Row)
    for (int Col = 0; Col < 3; ++Col)
      for (Qt::Key Key : Keys)
        for (Qt::KeyboardModifiers Mods :
             {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
          Grid()->setCurrentCell(Row, Col);
          QTest::keyClick(Grid(), Key, Mods);
          if (QWidget* Editor = Grid()->ActiveEditor()) {
            EXPECT_EQ(Key, Qt::Key_Return);
            QTest::keyClick(Editor == Grid()->CellEdit() ? Editor : Grid()->CellCombo()->lineEdit(),
                            Qt::Key_Escape);
          }
          ASSERT_EQ(D.V.GetSQL(), Before) << Row << "," << Col << " key " << Key;
        }
  EXPECT_EQ(Messages.Messages().size(), 0u);
}

TEST_F(OutputGrid, PagesHoldThePanelsAndTheGridOffersEveryBoxColumn) {
  EXPECT_EQ(D.V.SelectPanel()->parentWidget(), D.V.Page(TCustomVexar::vxpSelection));
  EXPECT_EQ(D.V.SelectPanel()->DistinctBox()->text(), "Select only unique records");
  Load(BaseSql);
  EXPECT_EQ(Grid()->Fields()->CommaText(), "C.ID,C.NAME,C.CITY,C.PRICE,O.ID,O.CUST_ID,O.AMOUNT");
  QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, CellCenter(1, 0));
  EXPECT_EQ(Grid()->CellCombo()->count(), D.V.Aggregates()->Count() + 1);  // and "no aggregate"
  EXPECT_EQ(Grid()->CellCombo()->itemText(0), "");
  SaveWidgetPicture(D.V.SelectPanel(), "aggregate-editor");
  QTest::keyClick(Grid()->CellCombo()->lineEdit(), Qt::Key_Escape);

  // Without the diagram's part the model's output columns are offered.
  D.V.BoxColumns = {};
  D.V.RefreshSelectGridFields();
  EXPECT_EQ(Grid()->Fields()->CommaText(), "C.NAME,C.PRICE");
}

// A box alias may hold points (a file table): every point of the source is
// tried as the border between box and column.
TEST_F(OutputGrid, SourcesOfBoxesWithDottedAliases) {
  Load(BaseSql);
  D.Boxes.push_back({"orders.dbf", "orders.dbf", {"NAME", "db.X"}, {}});
  D.Boxes.push_back({"orders.db", "orders.db", {"ID"}, {}});
  EditCell(2, 3, "orders.dbf.NAME");
  EditCell(2, 4, "orders.db.ID");
  EditCell(2, 5, "orders.dbf.db.X");
  EXPECT_EQ(D.V.Parser()->TableDefs()->FindByAlias("orders.dbf")->FieldDefs()->Count(), 2);
  EXPECT_EQ(D.V.Parser()->TableDefs()->FindByAlias("orders.db")->FieldDefs()->Count(), 1);
  EXPECT_TRUE(D.Ticked("orders.dbf", "NAME"));
  EXPECT_TRUE(D.Ticked("orders.dbf", "db.X"));
  EXPECT_TRUE(D.Ticked("orders.db", "ID"));
}

// A renamed box renames the qualifiers of the source cells, and only
// those: a longer alias ending in the old one stays.
TEST_F(OutputGrid, ChangeAliasRenamesQualifiersOnly) {
  QWidget Host;
  TVXSelectPanel Panel(&Host);
  TVXSelectGrid* G = Panel.Grid();
  for (const char* Source : {"T.A", "TT.A", "UPPER(T.B)", "T"}) {
    G->insertRow(G->RowCount() - 1);
    G->SetCells(0, G->RowCount() - 2, "N");
    G->SetCells(2, G->RowCount() - 2, Source);
  }
  G->ChangeAlias("T2", "T");
  EXPECT_EQ(RowsOf(G), "N||T2.A; N||TT.A; N||UPPER(T2.B); N||T; ||");
  EXPECT_THROW(TVXSelectGrid(nullptr), Exception);
  EXPECT_THROW(TVXSelectPanel(nullptr), Exception);
}

}  // namespace
}  // namespace Vexar
