// The InterBase and Firebird option panels: what typing and clicking writes
// into the statement (the SQL text is the oracle), exactly one option per
// change, the values shown after a load and a clear, and panels without a
// component or whose component is gone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "component/ibvexar.h"
#include "component/options/fboptionspanel.h"
#include "component/options/iboptionspanel.h"
#include "guitest.h"
#include "parser/resource.h"

namespace Vexar {
namespace {

const std::string Plain = "SELECT *\r\nFROM\r\n  T\r\n";

// Replaces an edit box's text by typing, as a user would.
void Type(QLineEdit* Edit, const char* Text) {
  Edit->selectAll();
  QTest::keyClick(Edit, Qt::Key_Delete);
  QTest::keyClicks(Edit, Text);
}

class OptionsPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    V->SetSQLServer(qssFireBird);
    V->SetSQL("SELECT * FROM T");
    Fb.SetVexar(V.get());
    Ib.SetVexar(V.get());
  }
  TVXFBOptions& FB() { return *V->IBParser()->FBOptions(); }
  TVXIBOptions& IB() { return *V->IBParser()->IBOptions(); }

  std::unique_ptr<TInterBaseVexar> V = std::make_unique<TInterBaseVexar>();
  TVXFBOptionsPanel Fb;
  TVXIBOptionsPanel Ib;
};

TEST_F(OptionsPanels, TheFirebirdPanelWritesFirstAndSkip) {
  struct Case {
    const char* First;
    const char* Skip;
    const char* Head;  // the text before the select list
  };
  const Case Cases[] = {
      {"10", "", "SELECT FIRST 10 "},
      {"10", "20", "SELECT FIRST 10 SKIP 20 "},
      {"", "20", "SELECT SKIP 20 "},
      {"0", "", "SELECT FIRST 0 "},    // a typed 0 returns no row
      {"1x", "", "SELECT "},           // letters read as 0: the word leaves
      {"-5", "abc", "SELECT "},        // below 1: the word leaves
      {"99999999999", "", "SELECT "},  // out of range reads as 0
      {" 7 ", "  3", "SELECT FIRST 7 SKIP 3 "},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.First) + "|" + C.Skip);
    Type(Fb.FirstEdit(), "5");
    Type(Fb.SkipEdit(), "5");
    Type(Fb.FirstEdit(), C.First);
    Type(Fb.SkipEdit(), C.Skip);
    EXPECT_EQ(V->GetSQL().substr(0, V->GetSQL().find("*")), C.Head);
  }
}

TEST_F(OptionsPanels, TheInterBasePanelWritesTheRowsClause) {
  V->SetSQLServer(qssInterBase);
  EXPECT_EQ(V->GetSQL(), Plain);
  // Percent alone qualifies no clause.
  QTest::mouseClick(Ib.PercentBox(), Qt::LeftButton, {}, QPoint(6, Ib.PercentBox()->height() / 2));
  EXPECT_TRUE(IB().Percent());
  EXPECT_EQ(V->GetSQL(), Plain);

  Type(Ib.RowsEdit(), "5");
  Type(Ib.ToEdit(), "10");
  Type(Ib.ByEdit(), "2");
  QTest::mouseClick(Ib.TiesBox(), Qt::LeftButton, {}, QPoint(6, Ib.TiesBox()->height() / 2));
  EXPECT_EQ(V->GetSQL(), Plain + "ROWS 5 TO 10 BY 2 PERCENT WITH TIES");
  Type(Ib.ByEdit(), "x");
  QTest::keyClick(Ib.PercentBox(), Qt::Key_Space);
  EXPECT_EQ(V->GetSQL(), Plain + "ROWS 5 TO 10 WITH TIES");
  Type(Ib.RowsEdit(), "0");
  EXPECT_EQ(V->GetSQL(), Plain + "ROWS 0 TO 10 WITH TIES");
  Type(Ib.ToEdit(), "");
  EXPECT_EQ(V->GetSQL(), Plain + "ROWS 0 WITH TIES");
  Type(Ib.RowsEdit(), "");
  EXPECT_EQ(V->GetSQL(), Plain);
  SaveWidgetPicture(&Ib);
}

// Each control writes its own option and nothing else: the other values
// read from the statement stay as they are.
TEST_F(OptionsPanels, EachChangeWritesExactlyOneOption) {
  V->SetSQLServer(qssInterBase);
  V->SetSQL("SELECT * FROM T ROWS 0 TO 10 BY 2 PERCENT");
  EXPECT_TRUE(IB().HasRows());
  Type(Ib.ToEdit(), "12");
  EXPECT_EQ(V->GetSQL(), Plain + "ROWS 0 TO 12 BY 2 PERCENT");
  QTest::keyClick(Ib.TiesBox(), Qt::Key_Space);
  EXPECT_EQ(V->GetSQL(), Plain + "ROWS 0 TO 12 BY 2 PERCENT WITH TIES");

  V->SetSQLServer(qssFireBird);
  V->SetSQL("SELECT FIRST 0 SKIP 4 * FROM T");
  Type(Fb.SkipEdit(), "6");
  EXPECT_EQ(FB().First(), 0);
  EXPECT_TRUE(FB().HasFirst());
  EXPECT_EQ(V->GetSQL(), "SELECT FIRST 0 SKIP 6 *\r\nFROM\r\n  T\r\n");
}

// After a load and after a clear the panels show the statement's values;
// showing them writes nothing back (FIRST 0 and ROWS 0 stay in the text).
TEST_F(OptionsPanels, LoadAndClearAreShownWithoutWritingBack) {
  V->SetSQL("SELECT FIRST 0 SKIP 5 * FROM T");
  EXPECT_EQ(Fb.FirstEdit()->text(), "0");
  EXPECT_EQ(Fb.SkipEdit()->text(), "5");
  EXPECT_EQ(V->GetSQL(), "SELECT FIRST 0 SKIP 5 *\r\nFROM\r\n  T\r\n");

  V->SetSQLServer(qssInterBase);
  V->SetSQL("SELECT * FROM T ROWS 0 TO 3 WITH TIES");
  EXPECT_EQ(Ib.RowsEdit()->text(), "0");
  EXPECT_EQ(Ib.ToEdit()->text(), "3");
  EXPECT_EQ(Ib.ByEdit()->text(), "");
  EXPECT_FALSE(Ib.PercentBox()->isChecked());
  EXPECT_TRUE(Ib.TiesBox()->isChecked());
  EXPECT_EQ(Fb.FirstEdit()->text(), "");
  EXPECT_EQ(V->GetSQL(), Plain + "ROWS 0 TO 3 WITH TIES");

  // A panel given a component that already holds a statement shows it too.
  TVXIBOptionsPanel Late;
  Late.SetVexar(V.get());
  EXPECT_EQ(Late.ToEdit()->text(), "3");

  V->Clear();
  for (QLineEdit* E : {Ib.RowsEdit(), Ib.ToEdit(), Late.ToEdit(), Fb.SkipEdit()})
    EXPECT_EQ(E->text(), "");
  EXPECT_FALSE(Ib.TiesBox()->isChecked());
  EXPECT_EQ(V->GetSQL(), "");
}

// A load that stops on an error still refreshes the panels.
TEST_F(OptionsPanels, AFailedLoadIsShownToo) {
  V->SetSQL("SELECT FIRST 3 * FROM T");
  ASSERT_EQ(Fb.FirstEdit()->text(), "3");
  EXPECT_ANY_THROW(V->SetSQL("SELECT FIRST 8 * FROM T WHERE"));
  // The words read before the error stay in the model and are shown.
  EXPECT_EQ(FB().First(), 8);
  EXPECT_EQ(Fb.FirstEdit()->text(), "8");
}

TEST_F(OptionsPanels, WithoutAComponentTheControlsAreInert) {
  TVXFBOptionsPanel Loose;
  Type(Loose.FirstEdit(), "4");
  EXPECT_EQ(Loose.Parser(), nullptr);

  // The component goes: the panels keep working as inert controls.
  V.reset();
  EXPECT_EQ(Fb.Vexar(), nullptr);
  Type(Fb.FirstEdit(), "4");
  Type(Ib.RowsEdit(), "4");
  QTest::keyClick(Ib.PercentBox(), Qt::Key_Space);
  Fb.Refresh();
  EXPECT_EQ(Fb.FirstEdit()->text(), "");

  // A component of another dialect has no such options.
  TSQLVexar Generic;
  Generic.SetSQL("SELECT * FROM T");
  const std::string Before = Generic.GetSQL();
  Loose.SetVexar(&Generic);
  Type(Loose.FirstEdit(), "4");
  EXPECT_EQ(Generic.GetSQL(), Before);
}

TEST_F(OptionsPanels, CaptionsComeFromTheCatalogue) {
  EXPECT_EQ(Fb.FirstLabel()->text(), "First");
  EXPECT_EQ(Fb.SkipLabel()->text(), "Skip");
  EXPECT_EQ(Fb.FirstLabel()->pos(), QPoint(8, 8));
  EXPECT_EQ(Fb.SkipLabel()->pos(), QPoint(8, 32));
  // The edit boxes stand at 30, or right of a caption that is wider.
  EXPECT_EQ(Fb.FirstEdit()->y(), 6);
  EXPECT_EQ(Fb.SkipEdit()->y(), 30);
  for (QLineEdit* E : {Fb.FirstEdit(), Fb.SkipEdit()}) {
    EXPECT_GE(E->x(), 30);
    EXPECT_GT(E->x(), Fb.FirstLabel()->geometry().right());
    EXPECT_GT(E->x(), Fb.SkipLabel()->geometry().right());
  }
  EXPECT_EQ(Ib.PercentBox()->text(), "Percent");
  EXPECT_EQ(Ib.TiesBox()->text(), "With ties");
  SaveWidgetPicture(&Fb);

  SetResString(rsWindowWithTies, "Avec ex aequo");
  QEvent Change(QEvent::LanguageChange);
  QApplication::sendEvent(&Ib, &Change);
  EXPECT_EQ(Ib.TiesBox()->text(), "Avec ex aequo");
  ResetResStrings();
}

}  // namespace
}  // namespace Vexar
