// Edits on the condition panels with real clicks, keys, menu choices and
// drops; the statement's WHERE or HAVING text is the oracle after each.
#include <QDragMoveEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTreeWidget>
#include <functional>

#include "conditionfixture.h"
#include "parser/criterions.h"
#include "parser/resource.h"

namespace Vexar {
namespace {

using ConditionEdit = ConditionFixture;

struct TEditCase {
  const char* Name;
  const char* Sql;
  std::function<void(ConditionEdit&)> Gestures;
  const char* Expected;
};

void RunCases(ConditionEdit& F, const std::vector<TEditCase>& Cases,
              const std::function<std::string()>& Text) {
  for (const TEditCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    F.Vexar->SetSQL(C.Sql);
    C.Gestures(F);
    EXPECT_EQ(Text(), C.Expected);
  }
}

TEST_F(ConditionEdit, WhereEditsWriteTheirSql) {
  QMenu* Ops = Where()->OperatorMenu();
  QMenu* Groups = Where()->GroupMenu();
  const std::vector<TEditCase> Cases = {
      {"add a condition and type its field and value", "SELECT * FROM O",
       [](ConditionEdit& F) {
         F.Key(Qt::Key_Insert);
         F.Type({1}, vxeField, "O.ID");
         F.Type({1}, vxeFirstArgument, "5");
       },
       "(O.ID = 5)"},
      {"a sibling, another operator, Any", "SELECT * FROM O WHERE O.ID = 5",
       [&](ConditionEdit& F) {
         F.Key(Qt::Key_Down);  // onto condition 1.
         F.Key(Qt::Key_Insert);
         F.Type({2}, vxeField, "O.X");
         F.Choose({2}, vxeOperator, Ops, ">");
         F.Type({2}, vxeFirstArgument, "1");
         F.Choose({}, vxeGroupWord, Groups, "Any");
       },
       "(O.ID = 5) OR \n(O.X > 1)"},
      {"compose, add inside the group, None", "SELECT * FROM O WHERE O.ID = 5",
       [&](ConditionEdit& F) {
         F.Key(Qt::Key_Down);
         F.Key(Qt::Key_Insert, Qt::ControlModifier);
         F.Key(Qt::Key_Insert);  // the focus is on the new group's word
         F.Type({1, 2}, vxeField, "O.A");
         F.Type({1, 2}, vxeFirstArgument, "2");
         F.Choose({1}, vxeGroupWord, Groups, "None");
       },
       "(NOT ((O.ID = 5) AND \n(O.A = 2)))"},
      {"delete a condition", "SELECT * FROM O WHERE (O.A = 1) AND (O.B = 2) AND (O.C = 3)",
       [](ConditionEdit& F) { F.ButtonCommand({2}, 2); }, "(O.A = 1) AND \n(O.C = 3)"},
      {"BETWEEN, then = and back", "SELECT * FROM O WHERE O.A = 1",
       [&](ConditionEdit& F) {
         F.Choose({1}, vxeOperator, Ops, "BETWEEN");
         F.Type({1}, vxeFirstArgument + 1, "20");
         EXPECT_EQ(F.WhereText(), "(O.A BETWEEN 1 AND 20)");
         F.Choose({1}, vxeOperator, Ops, "=");
         EXPECT_EQ(F.WhereText(), "(O.A = 1)");
         F.Choose({1}, vxeOperator, Ops, "BETWEEN");
       },
       // the row shows a placeholder for the second operand; the model has none
       "(O.A BETWEEN 1 )"},
      {"drop a column on the second operand", "SELECT * FROM O WHERE O.A BETWEEN 1 AND 2",
       [](ConditionEdit& F) {
         EXPECT_TRUE(F.Drop(F.Element({1}, vxeFirstArgument + 1), "O", "ID"));
       },
       "(O.A BETWEEN 1 AND O.ID)"},
      {"rename an alias", "SELECT * FROM O WHERE (O.A = PO.ID) AND (O.B = 'SHOP.COM')",
       [](ConditionEdit& F) { F.Where()->ChangeAlias("X", "O"); },
       "(X.A = PO.ID) AND \n(X.B = 'SHOP.COM')"},
      {"type over a function call", "SELECT * FROM C WHERE UPPER(C.NAME) = 'A'",
       [](ConditionEdit& F) { F.Type({1}, vxeField, "LOWER(C.NAME)"); }, "(LOWER(C.NAME) = 'A')"},
      {"IN keeps its brackets", "SELECT * FROM O WHERE O.A IN (1, 2)",
       [](ConditionEdit& F) { F.Type({1}, vxeFirstArgument, "3, 4"); }, "(O.A IN (3, 4))"},
      {"a value with quotes", "SELECT * FROM O WHERE O.A = 1",
       [](ConditionEdit& F) { F.Type({1}, vxeFirstArgument, "'it''s'"); }, "(O.A = 'it''s')"},
  };
  RunCases(*this, Cases, [this] { return WhereText(); });
  EXPECT_EQ(Messages->Messages().size(), 1u) << "one delete question";
}

// A group keeps nothing of the condition it was made from: deleting its
// only member removes the group from the statement, and a condition added
// to it later brings only itself.
TEST_F(ConditionEdit, AnEmptiedGroupWritesNothing) {
  Load("SELECT * FROM O WHERE (O.A = 1) AND (O.B = 2)");
  Key(Qt::Key_Down);
  Key(Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(WhereText(), "((O.A = 1)) AND \n(O.B = 2)");
  const TVXCriterion* Group = Vexar->Parser()->WhereItems()->Items(0);
  ASSERT_EQ(Group->SubItems()->Count(), 1);
  EXPECT_EQ(Group->LeftSide()->GetScript(), "");
  ButtonCommand({1, 1}, 2);
  EXPECT_EQ(WhereText(), "(O.B = 2)");
  EXPECT_EQ(Dump(Where()), "  <All>\n1. <All>\n2. O.B = 2\n");
  ButtonCommand({1}, 0);
  Type({1, 1}, vxeField, "O.C");
  Type({1, 1}, vxeFirstArgument, "3");
  EXPECT_EQ(WhereText(), "((O.C = 3)) AND \n(O.B = 2)");
  Where()->RefreshRows();
  EXPECT_EQ(Dump(Where()), "  <All>\n1. <All>\n1.1. O.C = 3\n2. O.B = 2\n");
}

TEST_F(ConditionEdit, HavingEditsWriteTheirSql) {
  QMenu* Aggs = Having()->AggregateMenu();
  const std::vector<TEditCase> Cases = {
      {"aggregates on both sides", "SELECT O.A FROM O GROUP BY O.A",
       [&](ConditionEdit& F) {
         F.Key(Qt::Key_Insert);
         F.Type({1}, vxeField, "O.X");
         F.Choose({1}, vxeAggregate1, Aggs, "SUM");
         F.Type({1}, vxeFirstArgument, "10");
         EXPECT_EQ(F.HavingText(), "(SUM(O.X) = 10)");
         F.Choose({1}, vxeAggregate2, Aggs, "AVG");
         EXPECT_EQ(F.HavingText(), "(SUM(O.X) = AVG(10))");
         F.Type({1}, vxeFirstArgument, "O.Y");
         EXPECT_EQ(F.HavingText(), "(SUM(O.X) = AVG(O.Y))");
         F.Choose({1}, vxeAggregate1, Aggs, "");
       },
       "(O.X = AVG(O.Y))"},
      {"replace an aggregate read from text",
       "SELECT O.A FROM O GROUP BY O.A HAVING COUNT(O.ID) > 5",
       [&](ConditionEdit& F) { F.Choose({1}, vxeAggregate1, Aggs, "MAX"); }, "(MAX(O.ID) > 5)"},
      {"the empty aggregate on a row without one", "SELECT O.A FROM O GROUP BY O.A HAVING O.A > 5",
       [&](ConditionEdit& F) { F.Choose({1}, vxeAggregate1, Aggs, ""); }, "(O.A > 5)"},
      {"an operator without operands drops the second aggregate",
       "SELECT O.A FROM O GROUP BY O.A HAVING SUM(O.X) > AVG(O.Y)",
       [](ConditionEdit& F) {
         QMenu* Ops = F.Having()->OperatorMenu();
         F.Choose({1}, vxeOperator, Ops, "IS NULL");
         F.Choose({1}, vxeOperator, Ops, "=");
         EXPECT_EQ(TrimText(F.Row({1})->AggregateFunc2()), "");
         F.Type({1}, vxeFirstArgument, "3");
       },
       "(SUM(O.X) = 3)"},
      {"drop onto an aggregated field", "SELECT O.A FROM O GROUP BY O.A HAVING SUM(ABS(O.X)) > 5",
       [&](ConditionEdit& F) { EXPECT_TRUE(F.Drop(F.Element({1}, vxeField), "O", "Y")); },
       "(SUM(O.Y) > 5)"},
  };
  ShowHaving();
  RunCases(*this, Cases, [this] {
    Having()->RefreshRows();  // what the panel shows next time is what it wrote
    return HavingText();
  });
}

// Both panels rewrite their model's conditions, whichever page is shown.
TEST_F(ConditionEdit, AliasRenameReachesBothClauses) {
  Load("SELECT O.A FROM O WHERE O.A > 1 GROUP BY O.A HAVING SUM(O.X) > AVG(O.Y)");
  Where()->ChangeAlias("O2", "O");
  Having()->ChangeAlias("O2", "O");
  EXPECT_EQ(WhereText(), "(O2.A > 1)");
  EXPECT_EQ(HavingText(), "(SUM(O2.X) > AVG(O2.Y))");
  ShowHaving();
  EXPECT_EQ(Dump(Having()), "  <All>\n1. [SUM] O2.X > [AVG] O2.Y\n");
  const std::string Sql = Vexar->GetSQL();
  Having()->ChangeAlias("O2", "O2");
  EXPECT_EQ(Vexar->GetSQL(), Sql);
}

// With quoted names the model holds "O"."A"; a condition the user typed
// as O.B is renamed too.
TEST_F(ConditionEdit, AliasRenameWithQuotedNames) {
  Vexar->SetQuoteIdentifiers(true);
  Load("SELECT * FROM O WHERE (O.A = 1) AND (O.B = 'O.C')");
  Type({2}, vxeField, "O.B");
  EXPECT_EQ(WhereText(), "(\"O\".\"A\" = 1) AND \n(O.B = 'O.C')");
  Where()->ChangeAlias("\"PO\"", "\"O\"");
  EXPECT_EQ(WhereText(), "(\"PO\".\"A\" = 1) AND \n(\"PO\".B = 'O.C')");
  EXPECT_EQ(Row({2})->Field(), "\"PO\".B");
}

TEST_F(ConditionEdit, DeleteAnsweredNoKeepsEverything) {
  Messages.reset();  // the recorder installed last must go first
  Messages = std::make_unique<TRecordedMessages>(vxrNo);
  Load("SELECT * FROM O WHERE (O.A = 1) AND ((O.B = 2) OR (O.C = 3))");
  const std::string Rows = Dump(Where());
  ButtonCommand({2}, 2);
  ASSERT_EQ(Messages->Messages().size(), 1u);
  EXPECT_EQ(Messages->Messages()[0].Caption, LoadResString(rsSelectOrderConfirmation));
  EXPECT_EQ(Messages->Messages()[0].Text, LoadResString(rsWherePanelSureWantDeleteCondition));
  EXPECT_EQ(Dump(Where()), Rows);
  EXPECT_EQ(WhereText(), "(O.A = 1) AND \n((O.B = 2) OR \n(O.C = 3))");
}

// Deleting a group that holds the focus frame moves it to the top row's
// word; collapsing one moves it to the group's word.
TEST_F(ConditionEdit, FocusNeverStaysOnAHiddenOrDeletedElement) {
  Load("SELECT * FROM O WHERE (O.A = 1) AND ((O.B = 2) OR (O.C = 3))");
  for (int i = 0; i < 4; ++i)
    Key(Qt::Key_Down);
  ASSERT_EQ(Where()->ActiveElement()->Row(), Row({2, 2}));
  ButtonCommand({2}, 4);  // Collapse condition
  EXPECT_EQ(Where()->ActiveElement(), Element({2}, vxeGroupWord));
  Click({2}, vxeGroupWord);  // a collapsed group expands when clicked
  EXPECT_TRUE(Row({2})->Expanded());
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  ASSERT_EQ(Where()->ActiveElement()->Row(), Row({2, 2}));
  ButtonCommand({2}, 2);
  EXPECT_EQ(Where()->ActiveElement(), Element({}, vxeGroupWord));
  EXPECT_EQ(Where()->HoverElement(), nullptr);
  EXPECT_EQ(WhereText(), "(O.A = 1)");
  Where()->grab();
}

TEST_F(ConditionEdit, KeysMoveTheFocusFrameAndRefuseClearly) {
  const TVXCriterionPanel* P = Where();
  ASSERT_EQ(Dump(Where()), "  <All>\n");
  EXPECT_EQ(P->ActiveElement(), Element({}, vxeGroupWord));
  Key(Qt::Key_Left, Qt::ControlModifier);
  Key(Qt::Key_Delete, Qt::ControlModifier);
  Key(Qt::Key_Tab);
  EXPECT_EQ(P->ActiveElement(), Element({}, vxeGroupWord));
  ASSERT_EQ(Messages->Messages().size(), 2u);
  EXPECT_EQ(Messages->Messages()[0].Text, LoadResString(rsWherePanelCantCollapseFirstCondition));
  EXPECT_EQ(Messages->Messages()[1].Text, LoadResString(rsWherePanelCantDeleteFirstRow));

  Load("SELECT * FROM T WHERE (T.A = 1) AND (T.B BETWEEN 2 AND 3)");
  const struct {
    int Key;
    std::vector<int> Row;
    int Kind;
  } Moves[] = {
      {Qt::Key_Down, {1}, vxeField},  // the hidden aggregate is passed over
      {Qt::Key_Right, {1}, vxeOperator},     {Qt::Key_Right, {1}, vxeFirstArgument},
      {Qt::Key_Right, {2}, vxeField},        {Qt::Key_Left, {1}, vxeFirstArgument},
      {Qt::Key_Down, {2}, vxeFirstArgument}, {Qt::Key_Right, {2}, vxeFirstArgument + 1},
      {Qt::Key_Up, {1}, vxeFirstArgument},   {Qt::Key_Up, {}, vxeGroupWord},
      {Qt::Key_Left, {}, vxeGroupWord},  // nothing before the top row
  };
  for (const auto& M : Moves) {
    Key(M.Key);
    EXPECT_EQ(P->ActiveElement(), Element(M.Row, M.Kind)) << M.Key << " " << M.Kind;
  }
  // Right from the last visible element of the last row has nowhere to go:
  // the hidden aggregate after IS NULL does not keep the frame.
  Load("SELECT * FROM T WHERE T.A IS NULL");
  Key(Qt::Key_Down);
  Key(Qt::Key_Right);
  ASSERT_EQ(P->ActiveElement(), Element({1}, vxeOperator));
  Key(Qt::Key_Right);
  EXPECT_EQ(P->ActiveElement(), Element({1}, vxeOperator));
  Load("SELECT * FROM T WHERE (T.A = 1) AND (T.B BETWEEN 2 AND 3)");
  // Enter on the operator is the click that opens its menu.
  Key(Qt::Key_Down);
  Key(Qt::Key_Right);
  Key(Qt::Key_Return);
  EXPECT_TRUE(P->OperatorMenu()->isVisible());
  EXPECT_EQ(P->OperatorMenu()->actions().size(), Vexar->Operators()->Count());
  P->OperatorMenu()->hide();
}

// Every key on every element: refusals are messages, nothing changes.
TEST_F(ConditionEdit, EveryKeyOnEveryElement) {
  Load("SELECT * FROM T WHERE (T.A = 1) AND ((T.B IS NULL) OR (T.C BETWEEN 1 AND 2))");
  const std::string Sql = Vexar->GetSQL();
  const int Keys[] = {Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Home,  Qt::Key_End,
                      Qt::Key_PageUp, Qt::Key_Space,   Qt::Key_A,     Qt::Key_Delete,
                      Qt::Key_Escape, Qt::Key_F2,      Qt::Key_Return};
  std::vector<TVXControl*> Seen;
  for (int Step = 0; Step < 40; ++Step) {
    TVXControl* A = Where()->ActiveElement();
    for (const int K : Keys) {
      Key(K);
      // Enter opens a menu or the editor: close it unchanged.
      for (QMenu* M : {Where()->GroupMenu(), Where()->OperatorMenu(), Where()->AggregateMenu()})
        M->hide();
      if (Where()->EditorOpen())
        QTest::keyClick(Where()->ValueEditor(), Qt::Key_Escape);
      ASSERT_EQ(Where()->ActiveElement(), A);
    }
    Key(Qt::Key_Right);
    if (Where()->ActiveElement() == A)
      break;
  }
  EXPECT_EQ(Where()->ActiveElement(), Element({2, 2}, vxeFirstArgument + 1));
  EXPECT_EQ(Vexar->GetSQL(), Sql);
}

TEST_F(ConditionEdit, ValueEditorSizesEscapesAndBreaksLines) {
  Load("SELECT * FROM T WHERE T.A = 1");
  TVXCriterionRow* R = Row({1});
  const int Before = R->Controls(vxeOperator)->Left;
  Click({1}, vxeField);
  ASSERT_TRUE(Where()->EditorOpen());
  QPlainTextEdit* Editor = Where()->ValueEditor();
  EXPECT_EQ(Editor->textCursor().selectedText(), "T.A");
  const int OpLeft = R->Controls(vxeOperator)->Left;
  const int Width = Editor->width();
  QTest::keyClick(Editor, Qt::Key_End);
  QTest::keyClicks(Editor, "_LONGER_NAME");
  const int Grown = Editor->width() - Width;
  EXPECT_GT(Grown, 0);
  EXPECT_EQ(R->Controls(vxeOperator)->Left, OpLeft + Grown);
  EXPECT_EQ(R->Controls(vxeField)->Width, Editor->width());
  for (int i = 0; i < 12; ++i)
    QTest::keyClick(Editor, Qt::Key_Backspace);
  EXPECT_EQ(R->Controls(vxeOperator)->Left, OpLeft + Editor->width() - Width);
  // Esc leaves the row and the model as they were.
  QTest::keyClicks(Editor, "ZZZ");
  QTest::keyClick(Editor, Qt::Key_Escape);
  EXPECT_FALSE(Where()->EditorOpen());
  EXPECT_EQ(R->Field(), "T.A");
  EXPECT_EQ(R->Controls(vxeOperator)->Left, Before);
  EXPECT_EQ(WhereText(), "(T.A = 1)");
  EXPECT_TRUE(Where()->hasFocus());
  // Ctrl+Enter breaks the line; the row shows a blank in its place.
  Click({1}, vxeFirstArgument);
  QTest::keyClicks(Editor, "1");
  QTest::keyClick(Editor, Qt::Key_Return, Qt::ControlModifier);
  QTest::keyClicks(Editor, "+ 2");
  EXPECT_EQ(Editor->height(), 4 + 2 * QFontMetrics(Editor->font()).height());
  QTest::keyClick(Editor, Qt::Key_Return);
  EXPECT_EQ(R->Arguments()[0], "1\r\n+ 2");
  EXPECT_EQ(R->Controls(vxeFirstArgument)->Text(), "1  + 2");
  EXPECT_NE(Vexar->GetSQL().find("(T.A = 1\r\n+ 2)"), std::string::npos);
  // A blank value is stored as the placeholder; a long one whole.
  Click({1}, vxeFirstArgument);
  QTest::keyClick(Editor, Qt::Key_Delete);
  QTest::keyClick(Editor, Qt::Key_Return);
  EXPECT_EQ(R->Arguments()[0], VXPlaceholder);
  const std::string Long(10000, '7');
  Click({1}, vxeFirstArgument);
  Editor->setPlainText(QString::fromStdString(Long));
  QTest::keyClick(Editor, Qt::Key_Return);
  EXPECT_EQ(WhereText(), "(T.A = " + Long + ")");
  EXPECT_EQ(R->Controls(vxeFirstArgument)->Text(), std::string(30, '7') + "...");
}

TEST_F(ConditionEdit, FieldListInsertsAColumnAtTheCaret) {
  Vexar->SetQuoteIdentifiers(true);
  Where()->OnGetFieldTables = [](std::vector<TVXFieldListTable>& Tables) {
    Tables = {{"T", {"NAME", "MY COL"}}, {"EMPTY", {}}, {"A.B", {"ID"}}};
  };
  Load("SELECT * FROM T WHERE T.A = 1");
  Click({1}, vxeField);
  QPlainTextEdit* Editor = Where()->ValueEditor();
  QTreeWidget* List = Where()->FieldList();
  QTest::keyClicks(Editor, "UPPER() || 'x'");
  for (int i = 0; i < 8; ++i)
    QTest::keyClick(Editor, Qt::Key_Left);
  const auto Insert = [&](const QString& Table, const QString& Field) {
    QTest::keyClick(Editor, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(List->isVisible());
    EXPECT_TRUE(Where()->EditorOpen());
    const QList<QTreeWidgetItem*> Tables = List->findItems(Table, Qt::MatchExactly);
    ASSERT_EQ(Tables.size(), 1);
    QTreeWidgetItem* Item = Tables[0];
    for (int i = 0; i < Item->childCount(); ++i)
      if (Item->child(i)->text(0) == Field)
        Item = Item->child(i);
    List->setCurrentItem(Item);
    QTest::keyClick(List, Qt::Key_Return);
    EXPECT_FALSE(List->isVisible());
  };
  // Tables and their columns are sorted; the list does not cover the editor.
  QTest::keyClick(Editor, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(List->topLevelItem(0)->text(0), "A.B");
  EXPECT_EQ(List->topLevelItem(2)->child(0)->text(0), "MY COL");
  const QRect EditorRect(Editor->mapTo(Vexar.get(), QPoint(0, 0)), Editor->size());
  EXPECT_FALSE(List->geometry().intersects(EditorRect));
  QTest::keyClick(List, Qt::Key_Escape);
  EXPECT_FALSE(List->isVisible());
  EXPECT_EQ(Editor->toPlainText(), "UPPER() || 'x'");

  Insert("T", "MY COL");
  EXPECT_EQ(Editor->toPlainText(), "UPPER(\"T\".\"MY COL\") || 'x'");
  EXPECT_EQ(Editor->textCursor().position(), 6 + 12);
  Insert("EMPTY", "");  // a table is no column
  EXPECT_EQ(Editor->toPlainText(), "UPPER(\"T\".\"MY COL\") || 'x'");
  QTest::keyClick(Editor, Qt::Key_Return);
  EXPECT_EQ(WhereText(), "(UPPER(\"T\".\"MY COL\") || 'x' = 1)");
  // A dotted table name is quoted whole.
  Click({1}, vxeFirstArgument);
  Insert("A.B", "ID");
  QTest::keyClick(Editor, Qt::Key_Return);
  EXPECT_EQ(WhereText(), "(UPPER(\"T\".\"MY COL\") || 'x' = \"A.B\".\"ID\")");
  // Leaving the page while the list is open first only closes the list.
  Click({1}, vxeFirstArgument);
  QTest::keyClick(Editor, Qt::Key_Return, Qt::ShiftModifier);
  bool Allow = true;
  Where()->HideFieldList(Allow);
  EXPECT_FALSE(Allow);
  EXPECT_FALSE(List->isVisible());
  EXPECT_TRUE(Where()->EditorOpen());
  // So does a press on another page's tab; the next press changes the page
  // and ends the edit.
  QTest::keyClicks(Editor, "9");
  QTest::keyClick(Editor, Qt::Key_Return, Qt::ShiftModifier);
  ASSERT_TRUE(List->isVisible());
  QTabBar* Tabs = Vexar->PageControl()->tabBar();
  const QPoint Tab = Tabs->tabRect(TCustomVexar::vxpGroupingCriteria).center();
  QTest::mouseClick(Tabs, Qt::LeftButton, Qt::NoModifier, Tab);
  EXPECT_FALSE(List->isVisible());
  EXPECT_EQ(Vexar->PageControl()->currentIndex(), TCustomVexar::vxpCriteria);
  QTest::mouseClick(Tabs, Qt::LeftButton, Qt::NoModifier, Tab);
  EXPECT_EQ(Vexar->PageControl()->currentIndex(), TCustomVexar::vxpGroupingCriteria);
  EXPECT_FALSE(Where()->EditorOpen());
  EXPECT_EQ(WhereText(), "(UPPER(\"T\".\"MY COL\") || 'x' = 9)");
}

TEST_F(ConditionEdit, DropsAreRefusedOutsideFieldsAndOperands) {
  Vexar->SetQuoteIdentifiers(true);
  Load("SELECT * FROM O WHERE (O.A = 1) AND ((O.B = 2) OR (O.C = 3))");
  const std::string Sql = Vexar->GetSQL();
  EXPECT_FALSE(Drop(Element({1}, vxeOperator), "O", "ID"));
  EXPECT_FALSE(Drop(Element({2}, vxeGroupWord), "O", "ID"));
  EXPECT_FALSE(Drop(Element({}, vxeButton), "O", "ID"));
  EXPECT_EQ(Vexar->GetSQL(), Sql);
  EXPECT_EQ(Where()->DropElement(), nullptr);
  // A drop while another element is being edited commits that edit first.
  Click({1}, vxeField);
  QTest::keyClicks(Where()->ValueEditor(), "O.Z");
  EXPECT_TRUE(Drop(Element({2, 1}, vxeFirstArgument), "O", "MY COL"));
  EXPECT_FALSE(Where()->EditorOpen());
  EXPECT_EQ(WhereText(),
            "(O.Z = 1) AND \n((\"O\".\"B\" = \"O\".\"MY COL\") OR \n(\"O\".\"C\" = 3))");
}

// Clearing or loading a statement while an edit is open ends the edit
// without writing into the model being replaced.
TEST_F(ConditionEdit, ClearAndLoadDuringAnEdit) {
  Load("SELECT * FROM O WHERE O.A = 1");
  Click({1}, vxeField);
  QTest::keyClicks(Where()->ValueEditor(), "O.Q");
  Vexar->SetSQL("SELECT * FROM P WHERE P.B = 2");
  EXPECT_FALSE(Where()->EditorOpen());
  EXPECT_EQ(WhereText(), "(P.B = 2)");
  Click({1}, vxeFirstArgument);
  Vexar->Clear();
  EXPECT_FALSE(Where()->EditorOpen());
  EXPECT_EQ(Dump(Where()), "  <All>\n");
  // A refresh commits what was typed.
  Load("SELECT * FROM O WHERE O.A = 1");
  Click({1}, vxeFirstArgument);
  QTest::keyClicks(Where()->ValueEditor(), "42");
  Where()->RefreshRows();
  EXPECT_EQ(WhereText(), "(O.A = 42)");
  EXPECT_EQ(Dump(Where()), "  <All>\n1. O.A = 42\n");
}

// A click is a press and a release on one element.
TEST_F(ConditionEdit, APressThatEndsElsewhereIsNoClick) {
  Load("SELECT * FROM O WHERE O.A = 1");
  const QPoint From = Where()->ElementRect(Element({1}, vxeOperator)).center();
  const QPoint To = Where()->ElementRect(Element({1}, vxeField)).center();
  MoveTo(Element({1}, vxeOperator));
  QTest::mousePress(Where()->viewport(), Qt::LeftButton, Qt::NoModifier, From);
  EXPECT_EQ(Where()->ActiveElement(), Element({1}, vxeOperator));
  QTest::mouseRelease(Where()->viewport(), Qt::LeftButton, Qt::NoModifier, To);
  EXPECT_FALSE(Where()->OperatorMenu()->isVisible());
  EXPECT_FALSE(Where()->EditorOpen());
  // The root button's menu offers only "Add condition".
  Click({}, vxeButton);
  const QList<QAction*> Items = Where()->ButtonMenu()->actions();
  ASSERT_EQ(Items.size(), 5);
  EXPECT_TRUE(Items[0]->isEnabled());
  for (const int i : {1, 2, 4})
    EXPECT_FALSE(Items[i]->isEnabled()) << i;
  Where()->ButtonMenu()->hide();
}

// A menu acts on the element it was opened for, checked when an item is
// chosen: a row that went meanwhile is refused, and an operator item beyond
// a table that shrank meanwhile does nothing.
TEST_F(ConditionEdit, MenusCheckTheirTargetWhenChosen) {
  Load("SELECT * FROM O WHERE (O.A = 1) AND (O.B = 2)");
  Click({2}, vxeOperator);
  QMenu* Ops = Where()->OperatorMenu();
  ASSERT_TRUE(Ops->isVisible());
  QAction* Last = Ops->actions().back();  // IS NOT NULL
  TVXOperators Few;
  Few.AddOperator("=", 1);
  Vexar->SetOperators(&Few);
  Ops->hide();
  Last->trigger();
  EXPECT_EQ(WhereText(), "(O.A = 1) AND \n(O.B = 2)");

  Click({2}, vxeButton);
  QAction* Add = Where()->ButtonMenu()->actions().at(0);
  Where()->ButtonMenu()->hide();
  Load("SELECT * FROM O WHERE (O.A = 1)");
  Add->trigger();
  ASSERT_EQ(Messages->Messages().size(), 1u);
  EXPECT_EQ(Messages->Messages()[0].Text, LoadResString(rsWherePanelThereIsNoActiveButton));
  EXPECT_EQ(WhereText(), "(O.A = 1)");
}

// A flat button looks raised under the pointer and pressed while the
// button is held; a release elsewhere is no click.
TEST_F(ConditionEdit, FlatButtonsShowHotAndPressed) {
  Load("SELECT * FROM O WHERE O.A = 1");
  QWidget* View = Where()->viewport();
  const QRect R = Where()->ElementRect(Element({1}, vxeButton));
  const QPoint TopEdge(R.left() + Where()->RowHeight() / 2 + 2, R.top() + 2);
  const auto Pen = [&] { return View->grab().toImage().pixelColor(TopEdge); };
  EXPECT_EQ(Pen(), QColor(0x80, 0x80, 0x80));
  MoveTo(Element({1}, vxeButton));
  EXPECT_EQ(Pen(), QColor(Qt::white));
  QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, R.center());
  EXPECT_EQ(Pen(), QColor(Qt::black));
  QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier,
                      Where()->ElementRect(Element({1}, vxeField)).center());
  EXPECT_FALSE(Where()->ButtonMenu()->isVisible());
  EXPECT_EQ(Pen(), QColor(0x80, 0x80, 0x80));
}

TEST_F(ConditionEdit, PicturesOfNestedTrees) {
  Vexar->resize(760, 520);
  Vexar->SetTabHeight(300);
  Load(
      "SELECT O.A FROM O WHERE (O.A = 1) AND ((O.B BETWEEN 2 AND 3) OR NOT ((O.C LIKE 'x%') "
      "AND (O.D IS NULL))) AND (O.E IN (1, 2, 3)) GROUP BY O.A HAVING (SUM(O.X) > AVG(O.Y)) "
      "AND ((COUNT(O.ID) > 5) OR (MAX(O.Z) < 100))");
  Key(Qt::Key_Down);
  Key(Qt::Key_Right);
  EXPECT_FALSE(SaveWidgetPicture(Vexar.get(), "where").empty());
  ShowHaving();
  QApplication::processEvents();  // the page's layout settles
  Having()->setFocus();
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  EXPECT_FALSE(SaveWidgetPicture(Vexar.get(), "having").empty());
  Click({2, 1}, vxeField);
  QTest::keyClicks(Having()->ValueEditor(), "_WIDER");
  EXPECT_FALSE(SaveWidgetPicture(Vexar.get(), "editing").empty());
}

}  // namespace
}  // namespace Vexar
