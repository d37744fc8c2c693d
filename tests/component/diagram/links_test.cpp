// Links: routing of the end sections, regions, hit tests with their
// tolerances, inner points, the hint, the menu and the delete confirmation.
#include <QMenu>
#include <QPainter>

#include "diagramtest.h"
#include "guitest.h"
#include "platform/exception.h"

namespace Vexar {
namespace {

using Links = DiagramTest;

TEST_F(Links, EndsLeaveByTheFacingEdges) {
  Add("A");
  Add("B");
  TVXTable* A = Box("A");
  TVXTable* B = Box("B");
  A->SetLeft(0);
  B->SetLeft(200);
  TVXLink* L = Link("A.X", "B.X");
  ASSERT_NE(L, nullptr);
  const int MA = 41 + 8;  // middle of row 0: 41 + 16 / 2
  EXPECT_EQ(L->Points(), (std::vector<QPoint>{{100, MA}, {110, MA}, {190, MA}, {200, MA}}));
  EXPECT_EQ(L->GetBounds(), QRect(97, MA - 3, 106, 6));

  // Swapped places swap the sides.
  A->SetLeft(300);
  B->SetLeft(0);
  EXPECT_EQ(L->Points(), (std::vector<QPoint>{{300, MA}, {290, MA}, {110, MA}, {100, MA}}));

  // Boxes that overlap horizontally are both left by their right edges.
  B->SetLeft(250);
  B->SetTop(300);
  const int MB = 300 + 21 + 8;
  EXPECT_EQ(L->Points(), (std::vector<QPoint>{{400, MA}, {410, MA}, {360, MB}, {350, MB}}));
}

TEST_F(Links, EndsAttachToCaptionOrBottomForRowsOutOfView) {
  TVXTable* Long = W->AddPanel("L", Schema.Columns(10));
  Add("A");
  Box("A")->SetLeft(300);
  TVXLink* Top = W->AddLink(Long, Box("A"), Long->Items(0), Row("A.X"));
  TVXLink* Bottom = W->AddLink(Long, Box("A"), Long->Items(9), Row("A.X"));
  ASSERT_NE(Top, nullptr);
  ASSERT_NE(Bottom, nullptr);
  // Row 9 is below the six visible rows: the 2-pixel bottom strip.
  EXPECT_EQ(Bottom->Points()[0], QPoint(150, 20 + 128 - 1));
  Long->SetFirstVisibleItem(4);
  // Row 0 scrolled out above: the middle of the caption strip.
  EXPECT_EQ(Top->Points()[0], QPoint(150, 30));
  EXPECT_EQ(Bottom->Points()[0], QPoint(150, 41 + 5 * 17 + 8));
  Long->SetExpand(false);
  EXPECT_EQ(Bottom->Points()[0], QPoint(150, 30));
}

TEST_F(Links, HitsPointsAndMenuCommands) {
  Add("A");
  Add("B");
  Box("A")->SetLeft(0);
  Box("B")->SetLeft(200);
  TVXLink* L = Link("A.X", "B.X");
  const int Y = 49;
  // Four points: tolerance 4 (city-block) along the line.
  EXPECT_EQ(L->HitTest({150, Y + 4}), htTClient);
  EXPECT_EQ(L->HitTest({150, Y + 5}), htTOutSide);
  EXPECT_EQ(L->HitTest({101, Y + 1}), htTEndLine);
  EXPECT_EQ(L->HitTest({198, Y}), htTEndLine);

  // "Insert point" on a stub does nothing; on the middle segment it adds one.
  L->SetWorkPoint({105, Y});
  L->HandleInsertPoint();
  EXPECT_EQ(L->GetCountPoints(), 4);
  L->SetWorkPoint({150, Y + 2});
  L->HandleInsertPoint();
  ASSERT_EQ(L->GetCountPoints(), 5);
  EXPECT_EQ(L->Points()[2], QPoint(150, Y + 2));
  L->SetWorkPoint({160, Y});
  L->HandleInsertPoint();
  ASSERT_EQ(L->GetCountPoints(), 6);
  EXPECT_EQ(L->HitTest({150, Y + 3}), htTPoint);
  // Six points: the tolerance grows to 6.
  EXPECT_EQ(L->HitTest({130, Y + 7}), htTClient);
  EXPECT_EQ(L->HitTest({130, Y + 8}), htTOutSide);

  // Inner points stay where the user put them when a box moves.
  Box("B")->SetTop(200);
  EXPECT_EQ(L->Points()[2], QPoint(150, Y + 2));
  EXPECT_EQ(L->Points()[5], QPoint(200, 200 + 29));

  // "Delete point" removes the point near the menu position only.
  L->SetWorkPoint({100, 100});
  L->HandleDeletePoint();
  EXPECT_EQ(L->GetCountPoints(), 6);
  L->SetWorkPoint({151, Y + 3});
  L->HandleDeletePoint();
  EXPECT_EQ(L->GetCountPoints(), 5);
  EXPECT_EQ(L->Points()[2], QPoint(160, Y));

  try {
    L->GetPoint(5);
    FAIL() << "no exception";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "Invalid index = 5 ");
  }
  EXPECT_THROW(L->SetPoint(-1, {0, 0}), Exception);

  // The menu: insert or delete point, a separator, delete link, property.
  QMenu Menu;
  L->PopupMenu(&Menu, 150, Y, htTClient);
  QStringList Texts;
  for (QAction* A : Menu.actions())
    Texts << (A->isSeparator() ? "-" : A->text());
  EXPECT_EQ(Texts, QStringList({"Insert point", "-", "Delete link", "Property"}));
  QMenu EndMenu;
  L->PopupMenu(&EndMenu, 100, Y, htTEndLine);
  EXPECT_TRUE(EndMenu.actions().isEmpty());
}

TEST_F(Links, RegionCoversLineEndsAndHandles) {
  Add("A");
  Add("B");
  Box("A")->SetLeft(0);
  Box("B")->SetLeft(200);
  TVXLink* L = Link("A.X", "B.X");
  const QRegion All = L->GetClipRgn(0);
  for (const QPoint P : {QPoint(100, 49), QPoint(150, 49), QPoint(199, 49), QPoint(106, 52)})
    EXPECT_TRUE(All.contains(P)) << P.x();
  EXPECT_FALSE(All.contains(QPoint(150, 55)));
  const QRegion First = L->GetClipRgn(1);
  EXPECT_TRUE(First.contains(QPoint(105, 49)));
  EXPECT_FALSE(First.contains(QPoint(195, 49)));
  EXPECT_TRUE(L->GetClipRgn(2).contains(QPoint(195, 49)));
}

TEST_F(Links, HintNamesBothEndsWithTheComparison) {
  Add("EMP");
  Add("DEPT");
  TVXLink* L = Link("EMP.DEPT_ID", "DEPT.ID");
  EXPECT_EQ(L->GetHint(), "EMP.DEPT_ID=DEPT.ID");
  // A comparison typed into the model (no list entry) is shown as it is.
  V->Parser()->TableDefs()->FindByAlias("EMP")->JoinDefs()->Items(0)->SetComparison(">=");
  L->SetComparisonIndex(-1);
  EXPECT_EQ(L->GetHint(), "EMP.DEPT_ID>=DEPT.ID");
}

TEST_F(Links, DeletionAsksAndRunsQueued) {
  Add("EMP");
  Add("DEPT");
  TVXLink* L = Link("EMP.DEPT_ID", "DEPT.ID");
  {
    TRecordedMessages No(vxrNo);
    L->HandleDeleteLink();
    ProcessQueued();
    ASSERT_EQ(No.Messages().size(), 1u);
    EXPECT_EQ(No.Messages()[0].Caption, "Attention!");
    EXPECT_EQ(No.Messages()[0].Text,
              "Do you really want to delete the link between \r\nEMP and DEPT");
    EXPECT_EQ(W->LinksCount(), 1);
  }
  TRecordedMessages Yes(vxrYes);
  L->HandleDeleteLink();
  EXPECT_EQ(W->LinksCount(), 1);  // removed only when the queued call runs
  ProcessQueued();
  EXPECT_EQ(W->LinksCount(), 0);
  EXPECT_EQ(SQL(), "SELECT *\r\nFROM\r\n  EMP,\r\n  DEPT\r\n");
}

TEST_F(Links, QueuedDeletionOfALinkThatIsGoneDoesNothing) {
  Add("EMP");
  Add("DEPT");
  Add("PROJ");
  TVXLink* L = Link("EMP.DEPT_ID", "DEPT.ID");
  TRecordedMessages Yes(vxrYes);
  int Asked = 0;
  V->OnAddRemoveLink = [&](TCustomVexar*, TVXLink*, TVXAction Action, bool&) {
    Asked += Action == vxaRemove;
  };
  L->HandleDeleteLink();
  W->RemoveLink(L, 0, true);  // gone before the queued call runs
  TVXLink* Other = Link("PROJ.DEPT_ID", "DEPT.ID");
  ASSERT_NE(Other, nullptr);
  ProcessQueued();
  EXPECT_EQ(Asked, 0);
  EXPECT_EQ(W->LinksCount(), 1);
  EXPECT_EQ(W->Links(0), Other);
}

TEST_F(Links, EndMarkersFollowTheJoinKind) {
  Add("A");
  Add("B");
  Box("A")->SetLeft(0);
  Box("B")->SetLeft(200);
  TVXLink* L = Link("A.X", "B.X");
  auto Paint = [&] {
    QImage Img(300, 100, QImage::Format_RGB32);
    Img.fill(Qt::white);
    QPainter P(&Img);
    L->Paint(P);
    return Img;
  };
  // Point 0 at (100, 49): an arrow's tip touches the edge, a circle does
  // not reach the point's own row ends.
  auto Dark = [](const QImage& I, int X, int Y) { return qGray(I.pixel(X, Y)) < 128; };
  const QImage Inner = Paint();
  L->Join()->SetJoinKind(vxjLOuterJoin);
  const QImage Left = Paint();
  L->Join()->SetJoinKind(vxjFOuterJoin);
  const QImage Full = Paint();
  // The arrow fills the triangle's base corners 6 pixels out; the circle's
  // box is 6 wide and rounded, so its corners stay white.
  EXPECT_FALSE(Dark(Inner, 106, 46));
  EXPECT_TRUE(Dark(Left, 106, 46));
  EXPECT_FALSE(Dark(Left, 194, 46));
  EXPECT_TRUE(Dark(Full, 194, 46));
}

TEST_F(Links, JoinKindAndComparisonReachEveryJoinOfThePair) {
  Add("EMP");
  Add("DEPT");
  Link("EMP.DEPT_ID", "DEPT.ID");
  TVXLink* Second = Link("DEPT.HEAD_ID", "EMP.ID");
  W->SetJoinKind(Second->Join(), vxjLOuterJoin);
  EXPECT_EQ(SQL(),
            "SELECT *\r\nFROM\r\n  EMP \r\n  LEFT OUTER JOIN DEPT ON (EMP.DEPT_ID = DEPT.ID AND "
            "EMP.ID = DEPT.HEAD_ID)\r\n");
  // A new link of an outer pair takes its kind.
  Link("EMP.NAME", "DEPT.NAME");
  W->SetJoinKind(Second->Join(), vxjFOuterJoin);
  EXPECT_EQ(SQL(),
            "SELECT *\r\nFROM\r\n  EMP \r\n  FULL OUTER JOIN DEPT ON (EMP.DEPT_ID = DEPT.ID AND "
            "EMP.ID = DEPT.HEAD_ID AND EMP.NAME = DEPT.NAME)\r\n");
  W->SetLinkComparison(Second, ">=");
  EXPECT_EQ(Second->ComparisonIndex(), 3);
  EXPECT_EQ(Second->GetHint(), "EMP.ID>=DEPT.HEAD_ID");
  EXPECT_THROW(W->SetLinkComparison(Second, "  "), Exception);
  EXPECT_EQ(Second->GetHint(), "EMP.ID>=DEPT.HEAD_ID");
  W->SetLinkComparison(Second, "LIKE");
  EXPECT_EQ(Second->ComparisonIndex(), -1);
  EXPECT_EQ(Second->GetHint(), "EMP.IDLIKEDEPT.HEAD_ID");
}

TEST_F(Links, PictureOfEveryLinkKind) {
  const char* Names[] = {"A", "B", "C"};
  for (const char* N : Names) {
    auto* D = Schema.DataSet(std::string("K") + N);
    for (const char* C : {"ID", "REF", "CODE", "NOTE"})
      D->Fields().Add(C, ftInteger);
    Add(std::string("K") + N);
  }
  Box("KA")->SetLeft(20);
  Box("KB")->SetLeft(260);
  Box("KC")->SetLeft(140);
  Box("KC")->SetTop(170);
  TVXLink* Inner = Link("KA.ID", "KB.REF");
  TVXLink* LeftOuter = Link("KA.REF", "KC.ID");
  TVXLink* RightOuter = Link("KB.CODE", "KC.CODE");
  TVXLink* Full = Link("KC.NOTE", "KA.NOTE");
  W->SetJoinKind(LeftOuter->Join(), vxjLOuterJoin);
  W->SetJoinKind(RightOuter->Join(), vxjROuterJoin);
  W->SetJoinKind(Full->Join(), vxjFOuterJoin);
  Inner->SetWorkPoint({200, 55});
  Inner->HandleInsertPoint();
  Row("KA.ID")->SetCheck(true);
  W->SetSelectedObject(RightOuter);
  V->show();
  EXPECT_FALSE(SaveWidgetPicture(W).empty());
}

}  // namespace
}  // namespace Vexar
