// The operator editor, driven with real clicks and keys: what it shows, the
// previews, what OK keeps, deleting and adding, the count rules and the
// restrictions; and the operator table as text lines.
#include "designer/operatorseditor.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "component/operatorlines.h"
#include "guitest.h"

namespace Vexar {
namespace {

// Replaces an edit box's text by typing, as a user would.
void Type(QLineEdit* Edit, const QString& Text) {
  // Selecting all and pressing Delete before typing makes each character pass through the box's
  // validator and edit signals, as a user's keys would.
  Edit->setFocus();
  Edit->selectAll();
  QTest::keyClick(Edit, Qt::Key_Delete);
  QTest::keyClicks(Edit, Text);
}

// The names are collected in order so that whole tables can be compared with EXPECT_EQ.
std::vector<std::string> Names(const TVXOperators& Ops) {
  std::vector<std::string> R;
  for (int i = 0; i < Ops.Count(); ++i)
    R.push_back(Ops.Items(i)->Name());
  return R;
}

class OperatorsEditor : public ::testing::Test {
 protected:
  // The later tests compare E.Operators() against Defaults and find rows by their original names
  // with IndexOf, so they rely on the editor's edits not showing up in Defaults. The editor must
  // be shown for the clicks and the isVisible checks to work.
  void SetUp() override {
    Defaults.LoadDefaults();
    E.SetOperators(&Defaults);
    E.show();
  }
  // Clicks the list's row for operator Index.
  void Select(int Index) {
    QListWidget* L = E.OperatorList();
    // Scrolling first puts the row inside the viewport, so the centre of its visual rect can be
    // clicked, for example row 999.
    L->scrollToItem(L->item(Index));
    QTest::mouseClick(L->viewport(), Qt::LeftButton, {},
                      L->visualItemRect(L->item(Index)).center());
    ASSERT_EQ(E.CurrentIndex(), Index);
  }
  // Returns -1 when no operator in Defaults has the name.
  int IndexOf(const std::string& Name) const {
    for (int i = 0; i < Defaults.Count(); ++i)
      if (Defaults.Items(i)->Name() == Name)
        return i;
    return -1;
  }
  // Defaults is declared before E, so E is destroyed first.
  TVXOperators Defaults;
  TVXOperatorsEditor E;
};

TEST_F(OperatorsEditor, ShowsEachOperatorWithItsPreview) {
  ASSERT_EQ(E.OperatorList()->count(), Defaults.Count());
  EXPECT_EQ(E.windowTitle(), "Operator properties");
  EXPECT_EQ(E.CurrentIndex(), 0);
  EXPECT_TRUE(E.FeaturesBox()->isVisible());
  EXPECT_TRUE(E.DeleteButton()->isEnabled());
  struct Case {
    const char* Name;
    const char* Operands;
    const char* Preview;
  };
  // The count box shows the stored Count plus one, counting the left operand: "=" is stored with 1
  // and shown as 2, BETWEEN with 2 and shown as 3. The preview joins the operands after the name
  // with Relate, inside Prefix and Postfix.
  const Case Cases[] = {
      {"=", "2", "??? = ??? "},
      {"BETWEEN", "3", "??? BETWEEN ??? AND ??? "},
      {"IN", "2", "??? IN( ??? )"},
      {"IS NULL", "1", "??? IS NULL"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Select(IndexOf(C.Name));
    EXPECT_EQ(E.NameEdit()->text(), C.Name);
    EXPECT_EQ(E.CaptionEdit()->text(), C.Name);
    EXPECT_EQ(E.CountEdit()->text(), C.Operands);
    EXPECT_EQ(E.PreviewLabel()->text(), C.Preview);
  }
  Select(IndexOf("BETWEEN"));
  EXPECT_FALSE(SaveWidgetPicture(&E).empty());
}

TEST_F(OperatorsEditor, AnEmptyTableShowsNothingToEdit) {
  TVXOperators Empty;
  E.SetOperators(&Empty);
  EXPECT_EQ(E.OperatorList()->count(), 0);
  EXPECT_EQ(E.CurrentIndex(), -1);
  EXPECT_FALSE(E.FeaturesBox()->isVisible());
  EXPECT_FALSE(E.DeleteButton()->isEnabled());
  // Clicking the disabled Delete button must change nothing, and OK still accepts the empty table.
  QTest::mouseClick(E.DeleteButton(), Qt::LeftButton);
  QTest::mouseClick(E.OKButton(), Qt::LeftButton);
  EXPECT_EQ(E.result(), QDialog::Accepted);
  EXPECT_EQ(E.Operators()->Count(), 0);
}

// OK takes over every edit of the operator on screen, not only its caption.
TEST_F(OperatorsEditor, OKKeepsEveryEditOfTheShownOperator) {
  Select(IndexOf("BETWEEN"));
  Type(E.NameEdit(), "WITHIN");
  // The list row follows the name as it is typed.
  EXPECT_EQ(E.OperatorList()->currentItem()->text(), "WITHIN");
  Type(E.CaptionEdit(), "WITHIN \"range\"");
  Type(E.CountEdit(), "4");
  Type(E.PrefixEdit(), "[");
  Type(E.RelateEdit(), ",");
  Type(E.PostfixEdit(), "]");
  // The box shows 4, so the preview has the left operand and three more between "[" and "]",
  // joined by ",". The caption takes no part in the preview.
  EXPECT_EQ(E.PreviewLabel()->text(), "??? WITHIN[ ??? , ??? , ??? ]");
  QTest::mouseClick(E.OKButton(), Qt::LeftButton);
  ASSERT_EQ(E.result(), QDialog::Accepted);
  const TVXOperator* Op = E.Operators()->Items(IndexOf("BETWEEN"));
  EXPECT_EQ(Op->Name(), "WITHIN");
  EXPECT_EQ(Op->Caption(), "WITHIN \"range\"");
  // The box showed 4, so the stored Count is 3.
  EXPECT_EQ(Op->Count(), 3);
  EXPECT_EQ(Op->Prefix(), "[");
  EXPECT_EQ(Op->Relate(), ",");
  EXPECT_EQ(Op->Postfix(), "]");
}

// Selecting another operator takes the edits over as well; one that was
// only looked at stays as it was, line breaks in its caption included.
TEST_F(OperatorsEditor, SelectingAnotherOperatorKeepsTheEdits) {
  // The caption is changed in Defaults and the table is handed over again, so the editor starts
  // from the edited copy.
  Defaults.Items(1)->SetCaption("two\nlines");
  E.SetOperators(&Defaults);
  // Row 0 is current after SetOperators. Leaving it for row 1 keeps the typed name; leaving row 1
  // for row 2 must keep its untouched caption, newline included.
  Type(E.NameEdit(), "EQ");
  Select(1);
  Select(2);
  EXPECT_EQ(E.Operators()->Items(0)->Name(), "EQ");
  EXPECT_EQ(E.Operators()->Items(0)->Caption(), "=");
  EXPECT_EQ(E.Operators()->Items(1)->Caption(), "two\nlines");
}

// A box without a number of operands stands for two operands: the preview
// shows two, and leaving the operator stores Count 1. Letters and signs
// cannot be typed, so no count below one operand is shown.
TEST_F(OperatorsEditor, TheCountIsAWholeNumberOfAtLeastOneOperand) {
  Select(IndexOf("BETWEEN"));
  // The validator rejects letters, leaving the box empty; an empty box previews as two operands.
  Type(E.CountEdit(), "abc");
  EXPECT_EQ(E.CountEdit()->text(), "");
  EXPECT_EQ(E.PreviewLabel()->text(), "??? BETWEEN ??? ");
  // The minus sign is rejected, so only "3" arrives.
  Type(E.CountEdit(), "-3");
  EXPECT_EQ(E.CountEdit()->text(), "3");
  Type(E.CountEdit(), "0");
  EXPECT_EQ(E.PreviewLabel()->text(), "??? BETWEEN ??? ");
  EXPECT_EQ(E.PreviewLabel()->text().contains('-'), false);
  // Leaving the operator stores the box's 0 as Count 1, the same as an empty box: two operands.
  Select(0);
  EXPECT_EQ(E.Operators()->Items(IndexOf("BETWEEN"))->Count(), 1);
}

// The deleted operator's edits go with it: the next operator is shown and
// kept whole.
TEST_F(OperatorsEditor, DeletingDropsTheEditsAndShowsTheNextOperatorWhole) {
  Select(IndexOf("LIKE"));
  Type(E.NameEdit(), "LOST");
  Type(E.CaptionEdit(), "LOST");
  // After the delete, the same row index holds the next operator, NOT LIKE, and the typed LOST
  // edits are gone.
  QTest::mouseClick(E.DeleteButton(), Qt::LeftButton);
  EXPECT_EQ(E.Operators()->Count(), Defaults.Count() - 1);
  EXPECT_EQ(E.CurrentIndex(), IndexOf("LIKE"));
  EXPECT_EQ(E.NameEdit()->text(), "NOT LIKE");
  EXPECT_EQ(E.CaptionEdit()->text(), "NOT LIKE");
  // Leaving NOT LIKE stores what it showed, which is unchanged.
  Select(0);
  QTest::mouseClick(E.OKButton(), Qt::LeftButton);
  std::vector<std::string> Expected = Names(Defaults);
  Expected.erase(Expected.begin() + IndexOf("LIKE"));
  EXPECT_EQ(Names(*E.Operators()), Expected);
  EXPECT_EQ(E.Operators()->Items(IndexOf("LIKE"))->Caption(), "NOT LIKE");
}

TEST_F(OperatorsEditor, DeletingTheLastOperatorsEmptiesTheEditor) {
  Select(Defaults.Count() - 1);
  QTest::mouseClick(E.DeleteButton(), Qt::LeftButton);
  // Deleting the last row moves the selection to the new last row instead of past the end.
  EXPECT_EQ(E.CurrentIndex(), Defaults.Count() - 2);  // the new last one
  // Each click removes the current operator, until none is left.
  while (E.Operators()->Count() > 0)
    QTest::mouseClick(E.DeleteButton(), Qt::LeftButton);
  EXPECT_EQ(E.CurrentIndex(), -1);
  EXPECT_FALSE(E.FeaturesBox()->isVisible());
  EXPECT_FALSE(E.DeleteButton()->isEnabled());
}

TEST_F(OperatorsEditor, AddingAppendsANewOperatorAndShowsIt) {
  Select(2);
  // The edit to row 2 must be stored before Add moves to the new row.
  Type(E.RelateEdit(), "OR");
  QTest::mouseClick(E.AddButton(), Qt::LeftButton);
  ASSERT_EQ(E.Operators()->Count(), Defaults.Count() + 1);
  EXPECT_EQ(E.CurrentIndex(), Defaults.Count());
  EXPECT_EQ(E.CountEdit()->text(), "2");
  // The new operator has an empty name and a box of 2, so the preview has two operands with two
  // spaces between them, and it is stored with Count 1.
  EXPECT_EQ(E.PreviewLabel()->text(), "???  ??? ");
  EXPECT_EQ(E.Operators()->Items(2)->Relate(), "OR");  // the edits before were kept
  Type(E.NameEdit(), "SIMILAR TO");
  // Return in the name box triggers OK, the dialog's default button.
  QTest::keyClick(E.NameEdit(), Qt::Key_Return);  // OK is the default button
  EXPECT_EQ(E.result(), QDialog::Accepted);
  EXPECT_EQ(E.Operators()->Items(Defaults.Count())->Name(), "SIMILAR TO");
}

TEST_F(OperatorsEditor, RestrictionsDisableTheirControls) {
  struct Case {
    TVXEditRestrictions R;
    bool Add, Delete, Name, Arguments;
  };
  // Each SetRestrictions call replaces the previous set instead of adding to it. erAdd also
  // disables the name box, and the caption stays enabled under every restriction.
  const Case Cases[] = {
      {{}, true, true, true, true},          {erAdd, false, true, false, true},
      {erDelete, true, false, true, true},   {erName, true, true, false, true},
      {erArgument, true, true, true, false},
  };
  for (const Case& C : Cases) {
    E.SetRestrictions(C.R);
    EXPECT_EQ(E.AddButton()->isEnabled(), C.Add);
    EXPECT_EQ(E.DeleteButton()->isEnabled(), C.Delete);
    EXPECT_EQ(E.NameEdit()->isEnabled(), C.Name);
    for (QLineEdit* A : {E.CountEdit(), E.PrefixEdit(), E.RelateEdit(), E.PostfixEdit()})
      EXPECT_EQ(A->isEnabled(), C.Arguments);
    EXPECT_TRUE(E.CaptionEdit()->isEnabled());
  }
  // Selecting another row must not re-enable a button a restriction disabled.
  E.SetRestrictions(erDelete);
  Select(3);
  EXPECT_FALSE(E.DeleteButton()->isEnabled());
}

TEST_F(OperatorsEditor, AThousandOperatorsAreShownAndKept) {
  TVXOperators Many;
  for (int i = 0; i < 1000; ++i)
    Many.AddOperator("OP" + std::to_string(i), i % 3);
  E.SetOperators(&Many);
  EXPECT_EQ(E.OperatorList()->count(), 1000);
  Select(999);
  EXPECT_EQ(E.CountEdit()->text(), "1");
  QTest::mouseClick(E.OKButton(), Qt::LeftButton);
  // The tables are compared through their text lines, field by field.
  EXPECT_EQ(OperatorsToLines(*E.Operators()), OperatorsToLines(Many));
}

// ---------------------------------------------------------------------------

TEST(OperatorLines, EveryTextSurvivesTheLines) {
  TVXOperators Ops;
  Ops.LoadDefaults();
  // The name is also used as the caption. The text includes a bar, a backslash, quotes and a
  // newline, which the lines escape as "\|", "\\" and "\n".
  Ops.AddOperator("a|b\\c", 3, "(", "\"and\"", "\n)");
  Ops.Items(0)->SetCaption("two\nlines | \\n");
  const QStringList Lines = OperatorsToLines(Ops);
  // Index 10 of the default table is BETWEEN.
  EXPECT_EQ(Lines[10], "BETWEEN|BETWEEN|2||AND|");
  EXPECT_EQ(Lines.last(), "a\\|b\\\\c|a\\|b\\\\c|3|(|\"and\"|\\n)");
  TVXOperators Back;
  QStringList Errors;
  LinesToOperators(Lines, Back, &Errors);
  EXPECT_TRUE(Errors.isEmpty());
  // Reading the lines back and writing them again gives the same lines, so the escaping
  // round-trips.
  EXPECT_EQ(OperatorsToLines(Back), Lines);
  EXPECT_EQ(Back.Items(0)->Caption(), "two\nlines | \\n");
  EXPECT_EQ(Back.Items(Back.Count() - 1)->Postfix(), "\n)");
}

TEST(OperatorLines, BrokenLinesAreReportedAndLeftOut) {
  const QStringList Lines = {"=|=|1|||",  "only|three|fields", "X|X|many|||",
                             "Y|Y|-1|||", "Z|Z|1000|||",       "IS NULL|IS NULL| 0 |||"};
  TVXOperators Ops;
  Ops.LoadDefaults();
  QStringList Errors;
  LinesToOperators(Lines, Ops, &Errors);
  // The defaults loaded before are replaced by the two good lines.
  EXPECT_EQ(Names(Ops), (std::vector<std::string>{"=", "IS NULL"}));
  ASSERT_EQ(Errors.size(), 4);
  EXPECT_EQ(Errors[0], "line 2: 3 fields instead of 6 (Name|Caption|Count|Prefix|Relate|Postfix)");
  EXPECT_EQ(Errors[1], "line 3: the count \"many\" is not a number from 0 to 999");
  EXPECT_TRUE(Errors[3].startsWith("line 5: "));
  // An empty list empties the table; the error list argument can be left out.
  LinesToOperators({}, Ops);
  EXPECT_EQ(Ops.Count(), 0);
}

}  // namespace
}  // namespace Vexar
