// Rows of the condition panels built from statements: layout numbers
// measured with the panel's own font, numbering, display order, and what
// the rows write back.
#include <QFontMetrics>

#include "conditionfixture.h"
#include "parser/criterions.h"

namespace Vexar {
namespace {

using ConditionRows = ConditionFixture;

int Bold(const TVXCriterionPanel* P, const std::string& S) {
  QFont F = P->DrawFont();
  F.setBold(true);
  F.setUnderline(true);
  return QFontMetrics(F).horizontalAdvance(QString::fromStdString(S));
}

int Plain(const TVXCriterionPanel* P, const std::string& S) {
  return QFontMetrics(P->DrawFont()).horizontalAdvance(QString::fromStdString(S));
}

TEST_F(ConditionRows, LayoutFollowsTheMeasuredTexts) {
  Load("SELECT * FROM T WHERE (T.A BETWEEN 10 AND 20) AND ((T.B = 1) OR (T.C = 2))");
  const TVXCriterionPanel* P = Where();
  ASSERT_EQ(P->RowHeight(), 20);
  ASSERT_EQ(P->Indent(), 15);
  const TVXCriterionRow* Root = Row({});
  EXPECT_EQ(Root->Controls(vxeButton)->Left, 15);
  EXPECT_EQ(Root->Controls(vxeButton)->Width, 20 + Bold(P, " "));
  EXPECT_EQ(Root->Controls(vxeGroupWord)->Text(), "All");

  const TVXCriterionRow* First = Row({1});
  const TVXControl* Button = First->Controls(vxeButton);
  EXPECT_EQ(Button->Left, 30);
  EXPECT_EQ(Button->Width, 20 + Bold(P, "1."));
  // No aggregates on WHERE: the field follows the button.
  EXPECT_EQ(First->Controls(vxeAggregate1)->Width, 0);
  EXPECT_EQ(First->Controls(vxeAggregate2)->Width, 0);
  const TVXControl* Field = First->Controls(vxeField);
  EXPECT_EQ(Field->Left, Button->Right() + 5);
  EXPECT_EQ(Field->Width, Bold(P, "T.A"));
  const TVXControl* Op = First->Controls(vxeOperator);
  EXPECT_EQ(Op->Left, Field->Right() + 5);
  EXPECT_EQ(Op->Text(), "BETWEEN");
  ASSERT_EQ(First->ControlCount(), 7);
  const TVXControl* A0 = First->Controls(5);
  const TVXControl* A1 = First->Controls(6);
  EXPECT_EQ(A0->Left, Op->Right() + 5);
  EXPECT_EQ(A1->Left, A0->Right() + Plain(P, "AND") + 5);
  EXPECT_EQ(A1->Text(), "20");

  // A group row: nothing after its word takes room.
  const TVXCriterionRow* Group = Row({2});
  EXPECT_EQ(Group->Controls(vxeButton)->Left, 30);
  for (int i = vxeField; i < Group->ControlCount(); ++i)
    EXPECT_EQ(Group->Controls(i)->Width, 0) << i;
  EXPECT_EQ(Row({2, 1})->Controls(vxeButton)->Left, 45);
  EXPECT_EQ(Row({2, 1})->Controls(vxeButton)->Width, 20 + Bold(P, "2.1."));
}

TEST_F(ConditionRows, HavingShowsAggregatesOnBothSides) {
  Load(
      "SELECT O.A FROM O GROUP BY O.A HAVING (COUNT(O.ID) > 5) AND (SUM(ABS(O.X)) < MAX(O.Y)) "
      "AND (O.B IN (MIN(O.C), MAX(O.D)))");
  ShowHaving();
  EXPECT_EQ(Dump(Having()),
            "  <All>\n"
            "1. [COUNT] O.ID > [] 5\n"
            "2. [SUM] ABS(O.X) < [MAX] O.Y\n"
            "3. [] O.B IN [] (MIN(O.C), MAX(O.D))\n");
  const TVXCriterionRow* R = Row({2});
  EXPECT_EQ(R->Controls(vxeAggregate1)->Width, Bold(Having(), "SUM"));
  EXPECT_EQ(R->Controls(vxeField)->Left, R->Controls(vxeAggregate1)->Right() + 5);
  // Shown as written, written back unchanged.
  EXPECT_EQ(
      HavingText(),
      "(COUNT(O.ID) > 5) AND \n(SUM(ABS(O.X)) < MAX(O.Y)) AND \n(O.B IN (MIN(O.C), MAX(O.D)))");
}

TEST_F(ConditionRows, NumberingAndDisplayOrder) {
  Load("SELECT * FROM T WHERE (T.A = 1) AND ((T.B = 1) OR (T.C = 2) OR ((T.D = 3) AND (T.E = 4)))");
  EXPECT_EQ(Dump(Where()),
            "  <All>\n"
            "1. T.A = 1\n"
            "2. <Any>\n"
            "2.1. T.B = 1\n"
            "2.2. T.C = 2\n"
            "2.3. <All>\n"
            "2.3.1. T.D = 3\n"
            "2.3.2. T.E = 4\n");
  EXPECT_EQ(Row({2, 3, 2})->GetNextRow(), nullptr);
  EXPECT_EQ(Row({2, 2})->GetNextRow(), Row({2, 3}));
  EXPECT_EQ(Row({2, 3, 2})->GetPreviousRow(), Row({2, 3, 1}));
  EXPECT_EQ(Row({2})->GetPreviousRow(), Row({1}));
  EXPECT_EQ(Row({1})->GetPreviousRow(), Row({}));
  EXPECT_EQ(Row({2, 3})->GetTopBound(), 5 * 20);
  // A childless expanded row is a leaf; a collapsed group hides its rows.
  EXPECT_TRUE(Row({1})->Expanded());
  EXPECT_EQ(Row({1})->GetNextRow(), Row({2}));
  Row({2})->SetExpanded(false);
  EXPECT_EQ(Row({2})->GetNextRow(), nullptr);
  EXPECT_EQ(Row({2, 1})->GetTopBound(), -1);
  EXPECT_EQ(Where()->DisplayRows().size(), 3u);
  EXPECT_EQ(Row({2})->Controls(vxeGroupWord)->Text(), " ");
}

// Statements read from text show as the rows they are and write back
// unchanged; refreshing again gives the same rows.
TEST_F(ConditionRows, StatementsRoundTripThroughTheRows) {
  const char* Statements[] = {
      "SELECT * FROM T WHERE (T.A = 1)",
      "SELECT * FROM T WHERE (T.A BETWEEN 10 AND 20) AND (T.B IS NULL)",
      "SELECT * FROM T WHERE (T.A IN (1, 2, 3)) OR (T.B NOT LIKE 'x''y%')",
      "SELECT * FROM T WHERE NOT ((T.A = 1) AND ((T.B > 2) OR (T.C < 5)))",
      "SELECT * FROM T WHERE (UPPER(T.NAME) = 'A') AND (T.X + 1 >= T.Y * 2)",
  };
  for (const char* S : Statements) {
    SCOPED_TRACE(S);
    Load(S);
    const std::string Sql = Vexar->GetSQL();
    const std::string Rows = Dump(Where());
    Where()->RefreshRows();
    EXPECT_EQ(Dump(Where()), Rows);
    EXPECT_EQ(Vexar->GetSQL(), Sql);
  }
}

TEST_F(ConditionRows, RowsFindTheirOperatorByCaption) {
  TVXOperators Ops;
  Ops.LoadDefaults();
  for (int i = 0; i < Ops.Count(); ++i)
    Ops.Items(i)->SetName("op" + std::to_string(i));
  Vexar->SetOperators(&Ops);
  Load("SELECT * FROM T WHERE (T.A BETWEEN 1 AND 2)");
  ASSERT_NE(Row({1})->Operator(), nullptr);
  EXPECT_EQ(Row({1})->Operator()->Caption(), "BETWEEN");
  EXPECT_EQ(WhereText(), "(T.A BETWEEN 1 AND 2)");
}

// A condition whose operator the table does not know shows no operands and
// keeps its text in the model.
TEST_F(ConditionRows, UnknownOperatorHasOnlyTheFixedElements) {
  Load("SELECT * FROM T WHERE (T.A BETWEEN 1 AND 2)");
  Vexar->Parser()->WhereItems()->Items(0)->SetOperator("~~");
  Where()->RefreshRows();
  const TVXCriterionRow* R = Row({1});
  EXPECT_EQ(R->Operator(), nullptr);
  EXPECT_EQ(R->ControlCount(), 5);
  EXPECT_EQ(R->Controls(vxeOperator)->Text(), " ");
  EXPECT_EQ(R->Arguments(), (std::vector<std::string>{"1", "2"}));
  Where()->grab();  // painting reads no operator
  EXPECT_EQ(WhereText(), "(T.A ~~)");
  // A table that knows the operator binds the row again.
  TVXOperators Ops;
  Ops.LoadDefaults();
  Ops.AddOperator("~~", 2, "", "TO");
  Vexar->SetOperators(&Ops);
  EXPECT_EQ(Dump(Where()), "  <All>\n1. T.A ~~ 1 2\n");
  EXPECT_EQ(WhereText(), "(T.A ~~ 1 TO 2)");
}

// Replacing the operator table keeps each row's operator and operands,
// also when the application does not bracket the replacement itself.
TEST_F(ConditionRows, OperatorReloadKeepsOperands) {
  Load("SELECT * FROM T WHERE (T.A BETWEEN 10 AND 20) AND (T.B LIKE 'x%')");
  TVXOperators Ops;
  Ops.LoadDefaults();
  Ops.Items(0)->SetCaption("==");  // "=" keeps its name, not its caption
  for (const bool Bracketed : {true, false}) {
    SCOPED_TRACE(Bracketed);
    if (Bracketed)
      Vexar->BeginReload();
    Vexar->SetOperators(&Ops);
    if (Bracketed)
      Vexar->EndReload();
    EXPECT_EQ(Dump(Where()), "  <All>\n1. T.A BETWEEN 10 20\n2. T.B LIKE 'x%'\n");
    EXPECT_EQ(WhereText(), "(T.A BETWEEN 10 AND 20) AND \n(T.B LIKE 'x%')");
  }
  // Without BETWEEN the row falls back to the first operator.
  TVXOperators Few;
  Few.AddOperator("=", 1);
  Few.AddOperator("LIKE", 1);
  Vexar->SetOperators(&Few);
  EXPECT_EQ(Dump(Where()), "  <All>\n1. T.A = 10\n2. T.B LIKE 'x%'\n");
  EXPECT_EQ(WhereText(), "(T.A = 10) AND \n(T.B LIKE 'x%')");
  // An empty table leaves every row without operator and the model as it is.
  TVXOperators None;
  Vexar->SetOperators(&None);
  EXPECT_EQ(Row({1})->ControlCount(), 5);
  EXPECT_EQ(Row({2})->Arguments(), (std::vector<std::string>{"'x%'"}));
  Where()->grab();
}

}  // namespace
}  // namespace Vexar
