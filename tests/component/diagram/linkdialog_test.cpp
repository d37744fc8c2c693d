// The link properties dialog: what it shows for a link, what OK writes into
// the statement (the SQL text is the oracle), Cancel, the refused blank
// comparison, and its width rules.
#include "component/diagram/linkdialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "guitest.h"
#include "parser/selectparser.h"
#include "platform/exception.h"

namespace Vexar {
namespace {

// Two links between ORDERS and CUSTOMERS: the statement compares the first
// with ">", the second with "=".
const char* const TwoLinks =
    "SELECT O.ID FROM ORDERS O INNER JOIN CUSTOMERS C ON (O.CUST_ID > C.ID AND O.SHIP_ID = C.ID)";

class LinkDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    Parser->Scanner()->SetQuoteIdentifiers(false);
    Parser->SetExpression(TwoLinks);
  }
  // The line of the FROM clause that holds the join, as written now.
  std::string JoinLine() {
    const std::string S = Parser->GetExpression();
    const size_t Join = S.find(" JOIN ");
    if (Join == std::string::npos)
      return S;
    const size_t Start = S.rfind("\r\n", Join) + 4;  // after the line break and two blanks
    return S.substr(Start, S.find("\r\n", Start) - Start);
  }
  static TVXLinkSubject Link(const std::string& Field1, const std::string& Field2) {
    TVXLinkSubject S;
    S.TableName1 = "ORDERS";
    S.Alias1 = "O";
    S.FieldName1 = Field1;
    S.TableName2 = "CUSTOMERS";
    S.Alias2 = "C";
    S.FieldName2 = Field2;
    return S;
  }
  std::unique_ptr<TVXSelectParser> Parser = TVXSelectParser::Create<TVXSelectParser>();
};

TEST_F(LinkDialog, ShowsTheLinkWithTheStatementsComparisonAndKind) {
  ASSERT_EQ(JoinLine(), "INNER JOIN CUSTOMERS C ON (O.CUST_ID > C.ID AND O.SHIP_ID = C.ID)");
  Parser->TableDefs()->FindByAlias("O")->JoinDefs()->Items(0)->SetJoinKind(vxjLOuterJoin);
  TVXLinkPropertiesDialog D;
  // The diagram's link says "=" and inner join; the statement says ">" and
  // LEFT: the dialog shows what OK would otherwise overwrite.
  D.SetSubject(Parser.get(), Link("CUST_ID", "ID"));
  D.show();
  EXPECT_EQ(D.CaptionLabel()->text(), "join tables: ORDERS and CUSTOMERS");
  EXPECT_EQ(D.LeftFieldLabel()->text(), "CUST_ID");
  EXPECT_EQ(D.RightFieldLabel()->text(), "ID");
  EXPECT_EQ(D.LeftOuterBox()->text(), "Include all from ORDERS");
  EXPECT_EQ(D.RightOuterBox()->text(), "Include all from CUSTOMERS");
  EXPECT_TRUE(D.LeftOuterBox()->isChecked());
  EXPECT_FALSE(D.RightOuterBox()->isChecked());
  EXPECT_EQ(D.ConditionsBox()->currentText(), ">");
  EXPECT_EQ(D.ConditionsBox()->currentIndex(), 1);
  EXPECT_TRUE(D.OKButton()->isEnabled());
  EXPECT_FALSE(SaveWidgetPicture(&D).empty());

  // OK without a change writes the statement's own values back.
  QTest::mouseClick(D.OKButton(), Qt::LeftButton);
  EXPECT_EQ(D.result(), QDialog::Accepted);
  EXPECT_EQ(JoinLine(), "LEFT OUTER JOIN CUSTOMERS C ON (O.CUST_ID > C.ID AND O.SHIP_ID = C.ID)");
}

// The second link of the pair is edited: the kind reaches both join
// definitions, so the written join (which takes the first one's kind) and
// every arrow of the pair agree.
TEST_F(LinkDialog, OKWritesTheKindToEveryJoinOfThePairAndTheComparisonToTheLink) {
  struct Case {
    bool Left, Right;
    const char* Typed;  // replaces the comparison when set
    const char* Join;
    TVXJoinKind Kind;
    int Index;
  };
  const Case Cases[] = {
      {false, false, nullptr, "INNER JOIN CUSTOMERS C ON (O.CUST_ID > C.ID AND O.SHIP_ID = C.ID)",
       vxjInnerJoin, 0},
      {true, false, nullptr,
       "LEFT OUTER JOIN CUSTOMERS C ON (O.CUST_ID > C.ID AND O.SHIP_ID = C.ID)", vxjLOuterJoin, 0},
      {false, true, "<>",
       "RIGHT OUTER JOIN CUSTOMERS C ON (O.CUST_ID > C.ID AND O.SHIP_ID <> C.ID)", vxjROuterJoin,
       5},
      {true, true, nullptr,
       "FULL OUTER JOIN CUSTOMERS C ON (O.CUST_ID > C.ID AND O.SHIP_ID = C.ID)", vxjFOuterJoin, 0},
      {false, false, "LIKE", "INNER JOIN CUSTOMERS C ON (O.CUST_ID > C.ID AND O.SHIP_ID LIKE C.ID)",
       vxjInnerJoin, -1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Join);
    SetUp();
    TVXLinkPropertiesDialog D;
    D.SetSubject(Parser.get(), Link("SHIP_ID", "ID"));
    D.show();
    if (C.Left)
      QTest::mouseClick(D.LeftOuterBox(), Qt::LeftButton, {}, QPoint(6, 8));
    if (C.Right)
      QTest::mouseClick(D.RightOuterBox(), Qt::LeftButton, {}, QPoint(6, 8));
    if (C.Typed) {
      D.ConditionsBox()->lineEdit()->selectAll();
      QTest::keyClicks(D.ConditionsBox()->lineEdit(), C.Typed);
    }
    QTest::mouseClick(D.OKButton(), Qt::LeftButton);
    ASSERT_EQ(D.result(), QDialog::Accepted);
    EXPECT_EQ(JoinLine(), C.Join);
    const TVXJoinDefs* Joins = Parser->TableDefs()->FindByAlias("O")->JoinDefs();
    EXPECT_EQ(Joins->Items(0)->JoinKind(), C.Kind);
    EXPECT_EQ(Joins->Items(1)->JoinKind(), C.Kind);
    const TVXLinkSubject R = D.Result();
    EXPECT_EQ(R.JoinKind, C.Kind);
    EXPECT_EQ(TVXLinkPropertiesDialog::ComparisonIndexOf(R.Comparison), C.Index);
  }
}

TEST_F(LinkDialog, CancelAndEscapeChangeNothing) {
  const std::string Before = Parser->GetExpression();
  for (bool Escape : {false, true}) {
    TVXLinkPropertiesDialog D;
    D.SetSubject(Parser.get(), Link("CUST_ID", "ID"));
    D.show();
    QTest::mouseClick(D.LeftOuterBox(), Qt::LeftButton, {}, QPoint(6, 8));
    D.ConditionsBox()->lineEdit()->selectAll();
    QTest::keyClicks(D.ConditionsBox()->lineEdit(), "<");
    if (Escape)
      QTest::keyClick(&D, Qt::Key_Escape);
    else
      QTest::mouseClick(D.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(D.result(), QDialog::Rejected);
    EXPECT_EQ(Parser->GetExpression(), Before);
  }
}

TEST_F(LinkDialog, ABlankComparisonCannotBeConfirmed) {
  const std::string Before = Parser->GetExpression();
  for (const char* Blank : {"", "   "}) {
    TVXLinkPropertiesDialog D;
    D.SetSubject(Parser.get(), Link("CUST_ID", "ID"));
    D.show();
    D.ConditionsBox()->lineEdit()->selectAll();
    QTest::keyClick(D.ConditionsBox()->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(D.ConditionsBox()->lineEdit(), Blank);
    EXPECT_FALSE(D.OKButton()->isEnabled());
    QTest::keyClick(D.ConditionsBox()->lineEdit(), Qt::Key_Return);
    D.accept();  // also when asked directly
    EXPECT_TRUE(D.isVisible());
    EXPECT_NE(D.result(), QDialog::Accepted);
    EXPECT_EQ(Parser->GetExpression(), Before);
    QTest::keyClicks(D.ConditionsBox()->lineEdit(), "=");
    EXPECT_TRUE(D.OKButton()->isEnabled());
  }
}

// A join read from the other table hangs on CUSTOMERS: the dialog shows it
// from ORDERS' side and writes it back seen from CUSTOMERS.
TEST_F(LinkDialog, AJoinHangingOnTheSecondTableIsShownAndWrittenFromItsOwnSide) {
  Parser->SetExpression("SELECT C.ID FROM CUSTOMERS C LEFT JOIN ORDERS O ON (C.ID < O.CUST_ID)");
  TVXLinkPropertiesDialog D;
  D.SetSubject(Parser.get(), Link("CUST_ID", "ID"));
  D.show();
  EXPECT_EQ(D.ConditionsBox()->currentText(), ">");
  EXPECT_FALSE(D.LeftOuterBox()->isChecked());
  EXPECT_TRUE(D.RightOuterBox()->isChecked());
  QTest::mouseClick(D.LeftOuterBox(), Qt::LeftButton, {}, QPoint(6, 8));
  QTest::mouseClick(D.RightOuterBox(), Qt::LeftButton, {}, QPoint(6, 8));
  D.ConditionsBox()->lineEdit()->selectAll();
  QTest::keyClicks(D.ConditionsBox()->lineEdit(), ">=");
  QTest::mouseClick(D.OKButton(), Qt::LeftButton);
  EXPECT_EQ(JoinLine(), "RIGHT OUTER JOIN ORDERS O ON (C.ID <= O.CUST_ID)");
  EXPECT_EQ(D.Result().JoinKind, vxjLOuterJoin);
}

// Without a join definition between the two tables (or without a model)
// only the link changes.
TEST_F(LinkDialog, EditChangesTheLinkAloneWhenTheModelHasNoJoinForIt) {
  const std::string Before = Parser->GetExpression();
  for (TVXSelectParser* P : {Parser.get(), static_cast<TVXSelectParser*>(nullptr)}) {
    TVXLinkSubject S = Link("ID", "ORDER_ID");
    S.TableName2 = "ITEMS";
    S.Alias2 = "I";
    S.Comparison = "<";
    QTimer::singleShot(0, [] {
      auto* D = qobject_cast<TVXLinkPropertiesDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(D, nullptr);
      EXPECT_EQ(D->ConditionsBox()->currentText(), "<");
      QTest::mouseClick(D->RightOuterBox(), Qt::LeftButton, {}, QPoint(6, 8));
      QTest::mouseClick(D->OKButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(TVXLinkPropertiesDialog::Edit(nullptr, P, S));
    EXPECT_EQ(S.JoinKind, vxjROuterJoin);
    EXPECT_EQ(S.Comparison, "<");
    EXPECT_EQ(Parser->GetExpression(), Before);
  }
}

TEST_F(LinkDialog, ALinkWithoutRowsIsRefused) {
  TVXLinkSubject S = Link("CUST_ID", "");
  try {
    TVXLinkPropertiesDialog::Edit(nullptr, Parser.get(), S);
    FAIL() << "no exception";
  } catch (const Exception& E) {
    EXPECT_STREQ(E.what(), "Invalid link");
  }
}

// The dialog is at least 360 wide and widens so that the caption and both
// check boxes show whole; its height is fixed, its width cannot go below the
// minimum, and the controls stay centred on the middle line.
TEST_F(LinkDialog, WidthFollowsTheTextsAndTheControlsStayCentred) {
  TVXLinkSubject Long = Link("CUST_ID", "ID");
  Long.TableName1 = "CUSTOMER_ORDERS_OF_THE_NORTHERN_REGION_SINCE_THE_YEAR_TWO_THOUSAND";
  TVXLinkPropertiesDialog Short, D;
  Short.SetSubject(Parser.get(), Link("CUST_ID", "ID"));
  D.SetSubject(Parser.get(), Long);
  for (TVXLinkPropertiesDialog* Dialog : {&Short, &D}) {
    Dialog->show();
    EXPECT_GE(Dialog->MinWidth(), 360);
    EXPECT_EQ(Dialog->width(), Dialog->MinWidth());
    const QFontMetrics Caption(Dialog->CaptionLabel()->font());
    EXPECT_LE(Caption.horizontalAdvance(Dialog->CaptionLabel()->text()) + 22, Dialog->width());
    for (QCheckBox* Box : {Dialog->LeftOuterBox(), Dialog->RightOuterBox()}) {
      EXPECT_GE(Box->width(), Box->sizeHint().width());
      EXPECT_GE(Box->x(), 0);
      EXPECT_LE(Box->geometry().right(), Dialog->width());
    }
  }
  EXPECT_GT(D.width(), Short.width());
  SaveWidgetPicture(&D);

  const int Height = D.height();
  D.resize(200, Height + 40);
  EXPECT_EQ(D.width(), D.MinWidth());
  EXPECT_EQ(D.height(), Height);
  D.resize(D.MinWidth() + 101, Height);
  const int W = D.width();
  ASSERT_EQ(W, D.MinWidth() + 101);
  EXPECT_EQ(D.ConditionsBox()->x(), (W - 49) / 2);
  EXPECT_EQ(D.LeftFieldLabel()->geometry().right() + 1, (W - 49) / 2 - 1);
  EXPECT_EQ(D.RightFieldLabel()->x(), (49 + W) / 2 + 1);
  EXPECT_EQ(D.LeftOuterBox()->geometry().right() + 1, W / 2 - 4);
  EXPECT_EQ(D.RightOuterBox()->x(), W / 2 + 4);
  EXPECT_EQ(D.OKButton()->x(), W / 2 - 20 - 75);
  EXPECT_EQ(D.CancelButton()->x(), W / 2 + 20);
  EXPECT_EQ(D.CaptionLabel()->width(), W);
}

}  // namespace
}  // namespace Vexar
