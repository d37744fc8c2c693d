/*
 * Test fixture that drives a condition editor window through real Qt mouse, key, menu and drag
 * events and reads back what they produced. SetUp shows the window with a message recorder that
 * answers yes, and sets FShown, the panel that Load, Row, Element, the clicks, Key and Drop all
 * act on. FShown is the WHERE panel until ShowHaving switches it to HAVING, so ShowHaving must
 * come before any HAVING row is addressed. Clause reads one clause back out of the generated SQL,
 * and Dump turns the panel's displayed rows into text.
 */
#include "conditionfixture.h"

#include <QDragEnterEvent>
#include <QMimeData>

#include "component/dragdata.h"
#include "parser/criterions.h"

namespace Vexar {

void ConditionFixture::SetUp() {
  Messages = std::make_unique<TRecordedMessages>(vxrYes);
  Vexar = std::make_unique<TSQLVexar>();
  Vexar->SetQuoteIdentifiers(false);
  Vexar->resize(700, 420);
  Vexar->show();
  Vexar->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Vexar.get()));
  // Gestures go to the WHERE panel until ShowHaving changes this.
  FShown = Where();
}

void ConditionFixture::TearDown() {
  Vexar.reset();
  Messages.reset();
}

void ConditionFixture::Load(const std::string& Sql) {
  Vexar->SetSQL(Sql);
  FShown->RefreshRows();
}

void ConditionFixture::ShowHaving() {
  Vexar->PageControl()->setCurrentIndex(TCustomVexar::vxpGroupingCriteria);
  FShown = Having();
}

TVXCriterionPanel* ConditionFixture::Where() const {
  return Vexar->WherePanel();
}

TVXCriterionPanel* ConditionFixture::Having() const {
  return Vexar->HavingPanel();
}

// Each path entry is a 1-based child position, starting from the root row. An empty path is the
// root itself, and {2, 1} is the first child of the second row.
TVXCriterionRow* ConditionFixture::Row(const std::vector<int>& Path) const {
  TVXCriterionRow* R = FShown->RootRow();
  for (int I : Path)
    R = R->Rows()->Items(I - 1);
  return R;
}

TVXControl* ConditionFixture::Element(const std::vector<int>& Path, int Kind) const {
  return Row(Path)->Controls(Kind);
}

std::string ConditionFixture::Clause(const std::string& Heading) const {
  const std::string Sql = Vexar->GetSQL();
  std::string R;
  bool In = false;
  size_t Start = 0;
  while (Start < Sql.size()) {
    size_t End = Sql.find("\r\n", Start);
    if (End == std::string::npos)
      End = Sql.size();
    const std::string Line = Sql.substr(Start, End - Start);
    // On the last line End equals the size, so Start moves past it and the loop stops.
    Start = End + 2;
    if (Line == Heading) {
      In = true;
      continue;
    }
    // The clause ends at the first line after the heading that lacks the indent.
    if (In && Line.rfind("  ", 0) != 0)
      break;
    if (In)
      R += (R.empty() ? "" : "\n") + Line.substr(2);
  }
  return R;
}

void ConditionFixture::MoveTo(TVXControl* E) {
  ASSERT_NE(E, nullptr);
  const QPoint C = FShown->ElementRect(E).center();
  QTest::mouseMove(FShown->viewport(), C);
  // The pointer may already be there; a move event is sent in any case.
  QMouseEvent Move(QEvent::MouseMove, C, FShown->viewport()->mapToGlobal(C), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(FShown->viewport(), &Move);
}

void ConditionFixture::Click(TVXControl* E) {
  MoveTo(E);
  QTest::mouseClick(FShown->viewport(), Qt::LeftButton, Qt::NoModifier,
                    FShown->ElementRect(E).center());
}

void ConditionFixture::Type(const std::vector<int>& Path, int Kind, const std::string& Text) {
  Click(Path, Kind);
  ASSERT_TRUE(FShown->EditorOpen());
  QTest::keyClicks(FShown->ValueEditor(), QString::fromStdString(Text));
  QTest::keyClick(FShown->ValueEditor(), Qt::Key_Return);
}

// Matches an item by its data or by its text. The menu is hidden before the item is triggered. A
// disabled match is reported as a failure and is not triggered, and a missing item is also a
// failure.
void ConditionFixture::Pick(QMenu* Menu, const std::string& Text) {
  const QString T = QString::fromStdString(Text);
  for (QAction* A : Menu->actions())
    if (!A->isSeparator() && (A->data().toString() == T || A->text() == T)) {
      EXPECT_TRUE(A->isEnabled()) << Text;
      Menu->hide();
      if (A->isEnabled())
        A->trigger();
      return;
    }
  Menu->hide();
  ADD_FAILURE() << "no menu item " << Text;
}

// Index is a position in the menu's actions() list. The menu is hidden before the chosen action
// runs.
void ConditionFixture::ButtonCommand(const std::vector<int>& Path, int Index) {
  Click(Path, vxeButton);
  QMenu* Menu = FShown->ButtonMenu();
  ASSERT_TRUE(Menu->isVisible());
  QAction* A = Menu->actions().at(Index);
  Menu->hide();
  ASSERT_TRUE(A->isEnabled()) << A->text().toStdString();
  A->trigger();
}

void ConditionFixture::Choose(const std::vector<int>& Path, int Kind, QMenu* Menu,
                              const std::string& Text) {
  Click(Path, Kind);
  ASSERT_TRUE(Menu->isVisible());
  Pick(Menu, Text);
}

void ConditionFixture::Key(int K, Qt::KeyboardModifiers Mods) {
  QTest::keyClick(FShown, static_cast<Qt::Key>(K), Mods);
}

// Sends enter, move and drop events at the element's centre. The result is true only if both the
// move and the drop were accepted.
bool ConditionFixture::Drop(TVXControl* E, const std::string& Alias, const std::string& Column) {
  QMimeData Data;
  SetDraggedField(&Data, {Alias, Column});
  const QPointF P = FShown->ElementRect(E).center();
  QWidget* V = FShown->viewport();
  QDragEnterEvent Enter(P.toPoint(), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(V, &Enter);
  QDragMoveEvent Move(P.toPoint(), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(V, &Move);
  const bool Accepted = Move.isAccepted();
  QDropEvent Dropped(P, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(V, &Dropped);
  return Accepted && Dropped.isAccepted();
}

// One line per displayed row, such as "1.1. O.C = 3" or "1. <All>". Aggregates appear in brackets
// when the panel shows them, and blank arguments are written as "_".
std::string ConditionFixture::Dump(TVXCriterionPanel* P) const {
  std::string R;
  for (TVXCriterionRow* Row : P->DisplayRows()) {
    R += Row->GetFullIndex() + (Row->IsGroup() ? " <" + Row->GroupOperator() + ">" : "");
    if (!Row->IsGroup()) {
      if (P->ShowAggregates())
        R += " [" + TrimText(Row->AggregateFunc1()) + "]";
      R += " " + Row->Field() + " " + (Row->Operator() ? Row->Operator()->Caption() : "?");
      if (P->ShowAggregates())
        R += " [" + TrimText(Row->AggregateFunc2()) + "]";
      for (const std::string& A : Row->Arguments())
        R += " " + (IsBlankText(A) ? "_" : A);
    }
    R += "\n";
  }
  return R;
}

}  // namespace Vexar
