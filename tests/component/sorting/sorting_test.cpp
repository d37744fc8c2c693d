// The sorting panel on the component's "Sorting" page: the two lists, the
// buttons and their states, double clicks and drags between the lists, and
// the ORDER BY clause each action writes.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <sstream>

#include "component/sorting/orderpanel.h"
#include "guitest.h"
#include "output/boxes.h"
#include "platform/exception.h"

namespace Vexar {
namespace {

// The statement joins two boxes, CUSTOMER as C and ORDERS as O, so the panel offers the six
// columns of both tables, each qualified by its alias.
const char* BaseSql =
    "SELECT C.NAME, C.CITY, O.AMOUNT FROM CUSTOMER C INNER JOIN ORDERS O ON C.ID = O.CUST_ID";

class SortingPanel : public ::testing::Test {
 protected:
  // The two tables give the boxes of BaseSql their columns, and waiting for the window to be
  // exposed lets the mouse clicks at item rectangles reach visible viewports.
  void SetUp() override {
    D.AddTable("CUSTOMER", {"ID", "NAME", "CITY"});
    D.AddTable("ORDERS", {"ID", "CUST_ID", "AMOUNT"});
    D.V.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&D.V));
  }
  void Load(const std::string& Sql) { D.Load(Sql, TCustomVexar::vxpSorting); }
  TVXOrderPanel* P() { return D.V.OrderPanel(); }

  // Joins the texts of the left list with ", " so that a whole list compares as one string; an
  // empty list gives "".
  std::string Left() {
    std::string R;
    for (int i = 0; i < P()->OutputList()->count(); ++i)
      R += (i ? ", " : "") + P()->OutputList()->item(i)->text().toStdString();
    return R;
  }
  // Each sorted row reads as its field (column 0) and its direction (column 1), for example
  // "C.NAME Descending".
  std::string Right() {
    std::string R;
    for (int i = 0; i < P()->SortedList()->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* Item = P()->SortedList()->topLevelItem(i);
      R += (i ? ", " : "") + Item->text(0).toStdString() + " " + Item->text(1).toStdString();
    }
    return R;
  }
  // Takes the first exact match, or returns nullptr so that the click helpers can report the text
  // that is missing.
  QListWidgetItem* LeftItem(const std::string& Text) {
    const auto Found = P()->OutputList()->findItems(QString::fromStdString(Text), Qt::MatchExactly);
    return Found.isEmpty() ? nullptr : Found.first();
  }
  QTreeWidgetItem* RightItem(const std::string& Text) {
    const auto Found = P()->SortedList()->findItems(QString::fromStdString(Text), Qt::MatchExactly);
    return Found.isEmpty() ? nullptr : Found.first();
  }
  // Clicking the centre of the item's rectangle makes it current. With Double, the single click
  // comes before the double click, as it does with a real mouse. The ASSERT_NE returns only from
  // this helper, so the calling test goes on.
  void ClickLeft(const std::string& Text, bool Double = false) {
    QListWidgetItem* Item = LeftItem(Text);
    ASSERT_NE(Item, nullptr) << Text;
    const QPoint At = P()->OutputList()->visualItemRect(Item).center();
    QTest::mouseClick(P()->OutputList()->viewport(), Qt::LeftButton, {}, At);
    if (Double)
      QTest::mouseDClick(P()->OutputList()->viewport(), Qt::LeftButton, {}, At);
  }
  void ClickRight(const std::string& Text, bool Double = false) {
    QTreeWidgetItem* Item = RightItem(Text);
    ASSERT_NE(Item, nullptr) << Text;
    const QPoint At = P()->SortedList()->visualItemRect(Item).center();
    QTest::mouseClick(P()->SortedList()->viewport(), Qt::LeftButton, {}, At);
    if (Double)
      QTest::mouseDClick(P()->SortedList()->viewport(), Qt::LeftButton, {}, At);
  }
  void Click(QAbstractButton* B) { QTest::mouseClick(B, Qt::LeftButton); }
  // Drops the payload of a drag out of one list on the other list; false
  // when the target refused it.
  bool DropOn(QAbstractItemView* Target, QMimeData* Data) {
    // Owned deletes the payload on every return; both events only borrow the same pointer.
    std::unique_ptr<QMimeData> Owned(Data);
    const QPoint At(5, 5);
    // The drop is sent only after the enter event was accepted, so a view that refuses the drag
    // never receives the drop.
    QDragEnterEvent Enter(At, Qt::CopyAction, Data, Qt::LeftButton, {});
    QApplication::sendEvent(Target->viewport(), &Enter);
    if (!Enter.isAccepted())
      return false;
    QDropEvent Drop(QPointF(At), Qt::CopyAction, Data, Qt::LeftButton, {});
    QApplication::sendEvent(Target->viewport(), &Drop);
    return Drop.isAccepted();
  }
  // Runs one action of a script: "add X", "double X" (in the left list),
  // "select X", "unsort X" (double click in the right list), "remove",
  // "order", "up", "down", "add all", "remove all", "drag X" (left to
  // right), "drag back X".
  void Run(const std::string& Action) {
    SCOPED_TRACE(Action);
    // Splits at the first blank: "drag back O.ID" gives Verb "drag" and Arg "back O.ID". That is
    // why "drag back " is matched by prefix before Verb "drag", and why "add all" and "remove all"
    // are compared whole before the plain "add" and "remove" verbs.
    const size_t Blank = Action.find(' ');
    const std::string Verb = Action.substr(0, Blank);
    const std::string Arg = Blank == std::string::npos ? "" : Action.substr(Blank + 1);
    if (Action == "add all")
      Click(P()->AddAllButton());
    else if (Action == "remove all")
      Click(P()->RemoveAllButton());
    else if (Verb == "add") {
      // The field is first selected in the left list, because Add acts on that selection.
      ClickLeft(Arg);
      Click(P()->AddButton());
    } else if (Verb == "double")
      ClickLeft(Arg, true);
    else if (Verb == "select")
      ClickRight(Arg);
    else if (Verb == "unsort")
      ClickRight(Arg, true);
    else if (Verb == "remove")
      Click(P()->RemoveButton());
    else if (Verb == "order")
      Click(P()->OrderButton());
    else if (Verb == "up")
      Click(P()->UpButton());
    else if (Verb == "down")
      Click(P()->DownButton());
    else if (Action.rfind("drag back ", 0) == 0) {
      // Skips the ten characters of "drag back ". Selecting in the right list first makes
      // CreateDragData(true) build its payload from the sorted list's selection.
      ClickRight(Action.substr(10));
      EXPECT_TRUE(DropOn(P()->OutputList(), P()->CreateDragData(true)));
    } else if (Verb == "drag") {
      ClickLeft(Arg);
      EXPECT_TRUE(DropOn(P()->SortedList(), P()->CreateDragData(false)));
    } else
      FAIL() << "unknown action";
  }
  void RunAll(const std::string& Script) {
    std::stringstream In(Script);
    std::string Action;
    // Each piece between semicolons is one action; leading blanks are stripped and empty pieces
    // are skipped, so "add C.NAME; " runs one action.
    while (std::getline(In, Action, ';')) {
      while (!Action.empty() && Action.front() == ' ')
        Action.erase(0, 1);
      if (!Action.empty())
        Run(Action);
    }
  }

  TBoxedVexar D;
};

// Nothing is sorted on loading, so every column stays on the left and the ordering is empty.
TEST_F(SortingPanel, OffersEveryColumnOfEveryBox) {
  Load(BaseSql);
  EXPECT_EQ(Left(), "C.ID, C.NAME, C.CITY, O.ID, O.CUST_ID, O.AMOUNT");
  EXPECT_EQ(Right(), "");
  EXPECT_EQ(D.Ordering(), "");
}

// A null Right leaves the right list unchecked for that case.
struct TSortCase {
  const char* Script;
  const char* Ordering;
  const char* Right;
};

// Each case reloads the statement, so it starts with no ordering. Order flips the direction of the
// selected field: once gives "C.NAME DESC", and twice gives back "C.NAME" with no keyword. The
// last case makes O.ID descending and then moves C.NAME below it.
TEST_F(SortingPanel, EachActionWritesOrderBy) {
  const TSortCase Cases[] = {
      {"add C.NAME; add C.CITY; select C.CITY; up", "C.CITY, C.NAME",
       "C.CITY Ascending, C.NAME Ascending"},
      {"add C.NAME; add C.CITY; select C.NAME; down", "C.CITY, C.NAME",
       "C.CITY Ascending, C.NAME Ascending"},
      {"add C.NAME; select C.NAME; order", "C.NAME DESC", "C.NAME Descending"},
      {"add C.NAME; select C.NAME; order; order", "C.NAME", "C.NAME Ascending"},
      {"add all", "C.ID, C.NAME, C.CITY, O.ID, O.CUST_ID, O.AMOUNT", nullptr},
      {"add O.ID; add C.NAME; remove all", "", ""},
      {"double O.AMOUNT", "O.AMOUNT", "O.AMOUNT Ascending"},
      {"add C.NAME; add O.ID; unsort C.NAME", "O.ID", "O.ID Ascending"},
      {"add C.NAME; add O.ID; select O.ID; remove", "C.NAME", "C.NAME Ascending"},
      {"drag O.ID", "O.ID", "O.ID Ascending"},
      {"drag O.ID; drag C.CITY; drag back O.ID", "C.CITY", "C.CITY Ascending"},
      {"add C.NAME; add O.ID; select O.ID; order; select C.NAME; down", "O.ID DESC, C.NAME",
       "O.ID Descending, C.NAME Ascending"},
  };
  // SCOPED_TRACE names the script of a failing case.
  for (const TSortCase& Case : Cases) {
    SCOPED_TRACE(Case.Script);
    Load(BaseSql);
    RunAll(Case.Script);
    EXPECT_EQ(D.Ordering(), Case.Ordering);
    if (Case.Right) {
      EXPECT_EQ(Right(), Case.Right);
    }
  }
}

// Remove all does not put fields back where they were: the four unsorted fields keep their order,
// and O.ID then C.NAME follow them in their sorted order.
TEST_F(SortingPanel, RemoveAllAppendsTheSortedFieldsInTheirOrder) {
  Load(BaseSql);
  RunAll("add O.ID; add C.NAME; remove all");
  EXPECT_EQ(Left(), "C.ID, C.CITY, O.CUST_ID, O.AMOUNT, O.ID, C.NAME");
  EXPECT_EQ(Right(), "");
}

TEST_F(SortingPanel, ButtonStatesFollowTheSelection) {
  Load(BaseSql);
  // One digit per button in the order of the list below, then the caption of Order.
  auto States = [&] {
    std::string R;
    for (QAbstractButton* B : std::initializer_list<QAbstractButton*>{
             P()->AddButton(), P()->AddAllButton(), P()->RemoveButton(), P()->RemoveAllButton(),
             P()->OrderButton(), P()->UpButton(), P()->DownButton()})
      R += B->isEnabled() ? '1' : '0';
    return R + " " + P()->OrderButton()->text().toStdString();
  };
  // add, add all, remove, remove all, order, up, down
  EXPECT_EQ(States(), "0100000 A..Z");
  ClickLeft("C.NAME");
  EXPECT_EQ(States(), "1100000 A..Z");
  RunAll("add C.NAME; add C.CITY; add O.ID; select C.NAME");
  // C.NAME is the first of three sorted fields, so Up is off and Down is on. Its direction is
  // ascending, so the caption shows "Z..A", the direction that Order would set.
  EXPECT_EQ(States(), "0111101 Z..A");
  RunAll("select C.CITY");
  EXPECT_EQ(States(), "0111111 Z..A");
  RunAll("order");
  // After Order, C.CITY is descending, so the caption turns back to "A..Z".
  EXPECT_EQ(States(), "0111111 A..Z");
  RunAll("select O.ID");
  // O.ID is last, so Down is off.
  EXPECT_EQ(States(), "0111110 Z..A");
  SaveWidgetPicture(P());
  RunAll("add all");  // O.ID, still selected, is no longer last
  // The left list is now empty, so Add and Add all are off.
  EXPECT_EQ(States(), "0011111 Z..A");
}

// Up on the first sorted field and Down on the last leave the order as it
// is, whatever the buttons show.
TEST_F(SortingPanel, UpOnTheFirstAndDownOnTheLastDoNothing) {
  // The handlers are called directly because the buttons at the two ends are disabled.
  Load(BaseSql);
  RunAll("add C.NAME; add O.ID; select C.NAME");
  P()->HandleMoveUp();
  EXPECT_EQ(D.Ordering(), "C.NAME, O.ID");
  RunAll("select O.ID");
  P()->HandleMoveDown();
  EXPECT_EQ(D.Ordering(), "C.NAME, O.ID");
  EXPECT_EQ(Right(), "C.NAME Ascending, O.ID Ascending");
}

TEST_F(SortingPanel, ReadsTheOrderingOfAStatement) {
  // Fields named in ORDER BY are removed from the left list and shown on the right with their
  // directions.
  Load(std::string(BaseSql) + " ORDER BY C.NAME DESC, O.ID");
  EXPECT_EQ(Right(), "C.NAME Descending, O.ID Ascending");
  EXPECT_EQ(Left(), "C.ID, C.CITY, O.CUST_ID, O.AMOUNT");
  EXPECT_EQ(D.Ordering(), "C.NAME DESC, O.ID");
}

// Entries the panel does not offer (positions, unqualified names) stay in
// the statement, at their places, through every sorting action.
TEST_F(SortingPanel, EntriesItDoesNotOfferAreKept) {
  // Positions 2 and 3 and the unqualified AMOUNT match no offered field, so only C.NAME appears on
  // the right. A field added later goes after all of them, and remove all takes out only the
  // offered fields.
  Load(std::string(BaseSql) + " ORDER BY 2, C.NAME, 3 DESC, AMOUNT");
  EXPECT_EQ(Right(), "C.NAME Ascending");
  RunAll("add C.CITY");
  EXPECT_EQ(D.Ordering(), "2, C.NAME, 3 DESC, AMOUNT, C.CITY");
  RunAll("select C.NAME; order");
  EXPECT_EQ(D.Ordering(), "2, C.NAME DESC, 3 DESC, AMOUNT, C.CITY");
  RunAll("remove all");
  EXPECT_EQ(D.Ordering(), "2, 3 DESC, AMOUNT");
}

// A refresh with the same offered fields rebuilds the lists when the
// model's ordering changed, and otherwise leaves them (and the selection)
// alone.
TEST_F(SortingPanel, RefreshComparesTheOfferedFieldsAndTheOrdering) {
  Load(std::string(BaseSql) + " ORDER BY C.NAME");
  RunAll("add O.ID; select O.ID");
  // Switching to another page and back makes the panel refresh. Here the ordering is unchanged, so
  // the selection of O.ID survives.
  D.V.PageControl()->setCurrentIndex(TCustomVexar::vxpSelection);
  D.V.PageControl()->setCurrentIndex(TCustomVexar::vxpSorting);
  ASSERT_NE(RightItem("O.ID"), nullptr);
  EXPECT_TRUE(RightItem("O.ID")->isSelected());

  // The model's ordering is replaced behind the panel's back, so the next refresh rebuilds both
  // lists: C.NAME and O.ID return to the left in their offered order.
  D.V.Parser()->OrderByItems()->Clear();
  D.V.Parser()->OrderByItems()->AddOrdered("C.CITY", okDesc);
  D.V.PageControl()->setCurrentIndex(TCustomVexar::vxpSelection);
  D.V.PageControl()->setCurrentIndex(TCustomVexar::vxpSorting);
  EXPECT_EQ(Right(), "C.CITY Descending");
  EXPECT_EQ(Left(), "C.ID, C.NAME, O.ID, O.CUST_ID, O.AMOUNT");
}

TEST_F(SortingPanel, DragsAreTakenOnlyFromTheOtherListOfTheSamePanel) {
  Load(BaseSql);
  ClickLeft("C.NAME");
  // Three drops are refused: one onto the list the drag came from, one carrying another panel's
  // payload, and one of plain text.
  EXPECT_FALSE(DropOn(P()->OutputList(), P()->CreateDragData(false)));
  QWidget Host;
  TVXOrderPanel Other(&Host);
  EXPECT_FALSE(DropOn(P()->SortedList(), Other.CreateDragData(false)));
  auto* Text = new QMimeData;
  Text->setText("C.NAME");
  EXPECT_FALSE(DropOn(P()->SortedList(), Text));
  EXPECT_EQ(D.Ordering(), "");
}

TEST_F(SortingPanel, LayoutPlacesTheButtonsBetweenTheLists) {
  Load(BaseSql);
  P()->resize(400, 170);
  // Integer halves of the width left after the 23-pixel button column: (400 - 23) / 2 = 188. The
  // lists start at y 22 with height 148 and width 186, the sorted list starts at x 213, and Order
  // sits at x 368.
  const int L = (400 - 23) / 2;
  EXPECT_EQ(P()->OutputList()->geometry(), QRect(0, 22, L - 2, 170 - 22));
  EXPECT_EQ(P()->SortedList()->geometry(), QRect(L + 25, 22, L - 2, 170 - 22));
  EXPECT_EQ(P()->AddButton()->geometry(), QRect(L, 30, 23, 22));
  EXPECT_EQ(P()->RemoveAllButton()->geometry(), QRect(L, 105, 23, 22));
  EXPECT_EQ(P()->UpButton()->geometry(), QRect(L + 25, 0, 35, 20));
  EXPECT_EQ(P()->DownButton()->geometry(), QRect(L + 62, 0, 35, 20));
  EXPECT_EQ(P()->OrderButton()->geometry(), QRect(400 - 32, 0, 30, 20));
}

TEST(SortingPanelAlone, WithoutAParserTheListsWorkAndNothingIsWritten) {
  QWidget Host;
  TVXOrderPanel Panel(&Host);
  Panel.OnGetFields = [](QObject*, TStringList& Fields) { Fields.SetCommaText("A,B"); };
  // OnGetFields supplies A and B, but the list stays empty.
  Panel.RefreshFields();
  EXPECT_EQ(Panel.OutputList()->count(), 0);  // only compared
  Panel.OutputList()->addItem("A");
  Panel.OutputList()->setCurrentRow(0);
  Panel.HandleAddClick();
  EXPECT_EQ(Panel.SortedList()->topLevelItemCount(), 1);
  // Constructing a panel without a parent throws.
  EXPECT_THROW(TVXOrderPanel(nullptr), Exception);
}

}  // namespace
}  // namespace Vexar
