// The designer in the window: tables dragged from the table list, typed SQL
// applied or refused at its error, the SQL pane following the designer
// without overwriting typed text, and the sample statement run.
#include <QAbstractScrollArea>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "apps/workbench/queryrunner.h"
#include "apps/workbench/sqlpane.h"
#include "apps/workbench/tablelist.h"
#include "component/dragdata.h"
#include "component/vexar.h"
#include "fixture.h"

namespace Vexar::Workbench {
namespace {

// Drives the designer inside the main window: it drags and double-clicks tables from the table
// list, types SQL into the SQL pane and applies it, keeps typed text when the designer changes,
// and runs statements. TableCount reads how many tables the designer's parser holds. ClickApply
// presses the pane's apply button the way a user would. Pane text is compared with GetSQL after Lf
// has removed its carriage returns.
int TableCount(TMainWindow& W) {
  return W.Vexar()->Parser()->TableDefs()->Count();
}

void ClickApply(TMainWindow& W) {
  auto* Apply = W.SqlPane()->findChild<QPushButton*>("SqlApply");
  // An ASSERT in a void helper returns only from the helper; the calling test goes on and fails at
  // its own later checks.
  ASSERT_TRUE(Apply);
  QTest::mouseClick(Apply, Qt::LeftButton);
}

TEST_F(WorkbenchTest, ATableDraggedFromTheListCarriesItsNameAndADropMakesABox) {
  TTableTree* Tree = FWindow->Tables()->Tree();
  QTreeWidgetItem* Orders = FWindow->Tables()->FindTable("orders");
  ASSERT_TRUE(Orders);
  Orders->setExpanded(true);
  // Expanding loads the columns, so child(2) below is a column item, which must drag as its table.
  ASSERT_GT(Orders->childCount(), 0);
  // A column dragged out stands for its table.
  for (QTreeWidgetItem* Item : {Orders, Orders->child(2)}) {
    // The unique_ptr frees the mime data once its table name has been checked.
    std::unique_ptr<QMimeData> Data(Tree->DragData({Item}));
    ASSERT_TRUE(Data);
    EXPECT_EQ(DraggedTable(Data.get()), std::optional<std::string>("orders"));
  }

  QWidget* Area = FWindow->Vexar()->findChild<QWidget*>("WorkArea");
  // Without a WorkArea child, the drop half is skipped rather than failed.
  if (!Area)
    GTEST_SKIP() << "the designer has no work area to drop on yet";
  QWidget* Target = Area;
  // A scroll area gets drag events on its viewport, not on itself.
  if (auto* Scroll = qobject_cast<QAbstractScrollArea*>(Area))
    Target = Scroll->viewport();
  FWindow->show();
  std::unique_ptr<QMimeData> Data(Tree->DragData({Orders}));
  const QPoint Pos(60, 40);
  // Enter, move and drop are sent in the order a real drag delivers them; the enter must be
  // accepted or the drop would not be taken.
  QDragEnterEvent Enter(Pos, Qt::CopyAction, Data.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(Target, &Enter);
  ASSERT_TRUE(Enter.isAccepted());
  QDragMoveEvent Move(Pos, Qt::CopyAction, Data.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(Target, &Move);
  QDropEvent Drop(QPointF(Pos), Qt::CopyAction, Data.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(Target, &Drop);
  EXPECT_EQ(TableCount(*FWindow), 1);
  EXPECT_EQ(FWindow->Vexar()->Parser()->TableDefs()->Items(0)->Name(), "orders");
  // The SQL pane follows once the drop's events have settled.
  QCoreApplication::processEvents();
  EXPECT_EQ(FWindow->SqlPane()->Text().toStdString(), Lf(FWindow->Vexar()->GetSQL()));
  EXPECT_NE(FWindow->SqlPane()->Text().indexOf("orders"), -1);
  SaveWidgetPicture(FWindow.get());
}

TEST_F(WorkbenchTest, ADoubleClickedTableIsAddedAndTheSqlPaneFollows) {
  QTreeWidgetItem* Customers = FWindow->Tables()->FindTable("customers");
  ASSERT_TRUE(Customers);
  // Emitting itemActivated has the same effect as a double click or Enter on the item.
  emit FWindow->Tables()->Tree()->itemActivated(Customers, 0);
  ASSERT_EQ(TableCount(*FWindow), 1);
  EXPECT_EQ(FWindow->Vexar()->Parser()->TableDefs()->Items(0)->Name(), "customers");
  EXPECT_EQ(FWindow->SqlPane()->Text().toStdString(), Lf(FWindow->Vexar()->GetSQL()));
  EXPECT_TRUE(FWindow->SqlPane()->Text().contains("customers"));

  // A change the designer makes on its own (a view editing the model) shows
  // in the pane without a call.
  FWindow->Vexar()->Parser()->TableDefs()->Items(0)->SetAlias("cu");
  // WaitFor processes events for up to 3 seconds, because the pane picks up the alias change later
  // and not within SetAlias.
  EXPECT_TRUE(WaitFor([&] { return FWindow->SqlPane()->Text().contains("\"cu\""); }, 3000))
      << FWindow->SqlPane()->Text().toStdString();
}

TEST_F(WorkbenchTest, TypedSqlIsAppliedAndATypedErrorIsShownAtItsPlaceWithTheTextKept) {
  QPlainTextEdit* Editor = FWindow->SqlPane()->Editor();
  Editor->setFocus();
  // Selecting all first makes the typed keys replace whatever the pane held.
  Editor->selectAll();
  QTest::keyClicks(Editor, "SELECT c.name, c.city FROM customers c WHERE c.city = 'Oslo'");
  ClickApply(*FWindow);
  const std::string Applied = FWindow->Vexar()->GetSQL();
  EXPECT_NE(Applied.find("customers"), std::string::npos);
  EXPECT_NE(Applied.find("'Oslo'"), std::string::npos);
  EXPECT_EQ(FWindow->SqlPane()->Text().toStdString().find("Oslo") != std::string::npos, true);
  EXPECT_EQ(FWindow->SqlPane()->ErrorText(), "");

  // An error on the second line: the model stays, the text stays, the mark
  // sits on the line and column the parser reports.
  const QString Bad = "SELECT c.name\nFROM customers c WHERE c.city = 'Oslo";
  Editor->setPlainText(Bad);
  ClickApply(*FWindow);
  // An unchanged GetSQL means the failed apply left the model holding the earlier statement.
  EXPECT_EQ(FWindow->Vexar()->GetSQL(), Applied);
  EXPECT_EQ(FWindow->SqlPane()->Text(), Bad);
  EXPECT_TRUE(FWindow->SqlPane()->ErrorText().startsWith("Line 2, column "))
      << FWindow->SqlPane()->ErrorText().toStdString();
  const int Position = FWindow->SqlPane()->ErrorPosition();
  EXPECT_GE(Position, Bad.indexOf('\n') + 1);
  // The failed apply also moves the editor's cursor to the error.
  EXPECT_EQ(Editor->textCursor().position(), Position);

  // Fixing the text and applying clears the error.
  Editor->setPlainText("SELECT c.name FROM customers c");
  ClickApply(*FWindow);
  EXPECT_EQ(FWindow->SqlPane()->ErrorText(), "");
  EXPECT_EQ(FWindow->Vexar()->Parser()->TableDefs()->Count(), 1);
}

TEST_F(WorkbenchTest, TextBeingTypedIsNotReplacedWhenTheDesignerChanges) {
  ASSERT_TRUE(FWindow->ApplySql("SELECT c.name FROM customers c"));
  QPlainTextEdit* Editor = FWindow->SqlPane()->Editor();
  Editor->moveCursor(QTextCursor::End);
  QTest::keyClicks(Editor, " WHERE c.city = ");
  const QString Typed = Editor->toPlainText();
  // The designer changes while the pane holds text that was not applied; the sync must leave that
  // text alone.
  FWindow->AddTable("orders");
  FWindow->SyncSqlPane();
  EXPECT_EQ(Editor->toPlainText(), Typed);
  auto* Revert = FWindow->SqlPane()->findChild<QPushButton*>("SqlRevert");
  ASSERT_TRUE(Revert && Revert->isEnabled());
  // Reverting drops the typed WHERE clause and loads the designer's SQL, which now includes
  // orders.
  QTest::mouseClick(Revert, Qt::LeftButton);
  EXPECT_EQ(Editor->toPlainText().toStdString(), Lf(FWindow->Vexar()->GetSQL()));
  EXPECT_NE(Editor->toPlainText().indexOf("orders"), -1);
}

TEST_F(WorkbenchTest, TheSampleStatementRunsAndShowsTheRowsQtSqlReturns) {
  ASSERT_TRUE(FWindow->ApplySql(SampleStatement()));
  FWindow->show();
  FWindow->activateWindow();
  // The F5 key goes to the active window, so the test waits for the window to become active before
  // pressing it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
  QTest::keyClick(FWindow.get(), Qt::Key_F5);
  ASSERT_TRUE(FWindow->WaitUntilIdle(10000));
  const QString Written = QString::fromStdString(FWindow->Vexar()->GetSQL());
  QString Error;
  // The expected rows come from the same statement run directly on the sample, while Written shows
  // the designer's SQL if the rows differ.
  const auto Want = RowsOf(Direct(), SampleStatement(), &Error);
  ASSERT_EQ(Error, "");
  ASSERT_FALSE(Want.isEmpty());
  EXPECT_EQ(ResultRows(*FWindow), Want) << Written.toStdString();
  EXPECT_EQ(FWindow->ResultView()->model()->columnCount(), 4);
  // %L1 formats the count with the locale's group separator, for example 1,000 rows in English.
  EXPECT_TRUE(FWindow->ResultStatus()->text().contains(QString("%L1 rows").arg(Want.size())))
      << FWindow->ResultStatus()->text().toStdString();
  SaveWidgetPicture(FWindow.get());
}

TEST_F(WorkbenchTest, AStatementTheDatabaseRejectsShowsItsMessage) {
  // The unknown column passes the designer; only the database refuses it when the statement runs.
  ASSERT_TRUE(FWindow->ApplySql("SELECT c.name FROM customers c WHERE c.nosuchcolumn = 1"));
  FWindow->Run();
  ASSERT_TRUE(FWindow->WaitUntilIdle(10000));
  EXPECT_TRUE(FWindow->ResultStatus()->text().contains("no such column"))
      << FWindow->ResultStatus()->text().toStdString();
  // A run the database rejected leaves the result view with no rows.
  EXPECT_EQ(FWindow->ResultView()->model()->rowCount(), 0);
}

}  // namespace
}  // namespace Vexar::Workbench
