// The work area's contents: placement and aliases of new boxes, links and
// their join definitions in the model (the statement text is the oracle),
// closing and unlinking boxes, alias changes, selection, bad input and the
// painting order.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <sstream>

#include "diagramtest.h"
#include "guitest.h"
#include "platform/exception.h"

namespace Vexar {
namespace {

using WorkArea = DiagramTest;

TEST_F(WorkArea, LinkEditsWriteTheirJoins) {
  struct {
    const char* Name;
    const char* Script;
    const char* Expected;
  } Cases[] = {
      {"one link", "@EMP @DEPT +EMP.DEPT_ID=DEPT.ID",
       "SELECT *\r\nFROM\r\n  EMP \r\n  INNER JOIN DEPT ON (EMP.DEPT_ID = DEPT.ID)\r\n"},
      {"dragged the other way", "@EMP @DEPT +DEPT.ID=EMP.DEPT_ID",
       "SELECT *\r\nFROM\r\n  DEPT \r\n  INNER JOIN EMP ON (DEPT.ID = EMP.DEPT_ID)\r\n"},
      {"second link of a pair, dragged back",
       "@EMP @DEPT +EMP.DEPT_ID=DEPT.ID +DEPT.HEAD_ID=EMP.ID",
       "SELECT *\r\nFROM\r\n  EMP \r\n  INNER JOIN DEPT ON (EMP.DEPT_ID = DEPT.ID AND EMP.ID = "
       "DEPT.HEAD_ID)\r\n"},
      {"link deleted", "@EMP @DEPT +EMP.DEPT_ID=DEPT.ID -EMP.DEPT_ID=DEPT.ID",
       "SELECT *\r\nFROM\r\n  EMP,\r\n  DEPT\r\n"},
      {"one of two links deleted",
       "@EMP @DEPT +EMP.DEPT_ID=DEPT.ID +DEPT.HEAD_ID=EMP.ID -EMP.DEPT_ID=DEPT.ID",
       "SELECT *\r\nFROM\r\n  EMP \r\n  INNER JOIN DEPT ON (EMP.ID = DEPT.HEAD_ID)\r\n"},
      {"same table twice", "@EMP @EMP +EMP1.BOSS_ID=EMP.ID",
       "SELECT *\r\nFROM\r\n  EMP EMP1 \r\n  INNER JOIN EMP ON (EMP1.BOSS_ID = EMP.ID)\r\n"},
      {"same table twice, unlinked", "@EMP @EMP +EMP1.BOSS_ID=EMP.ID -EMP1.BOSS_ID=EMP.ID",
       "SELECT *\r\nFROM\r\n  EMP,\r\n  EMP EMP1\r\n"},
      {"same table twice, both ways", "@EMP @EMP +EMP1.BOSS_ID=EMP.ID +EMP.BOSS_ID=EMP1.ID",
       "SELECT *\r\nFROM\r\n  EMP EMP1 \r\n  INNER JOIN EMP ON (EMP1.BOSS_ID = EMP.ID AND EMP1.ID "
       "= EMP.BOSS_ID)\r\n"},
      {"cycle", "@EMP @DEPT @PROJ +EMP.DEPT_ID=DEPT.ID +PROJ.DEPT_ID=DEPT.ID +PROJ.LEAD_ID=EMP.ID",
       "SELECT *\r\nFROM\r\n  PROJ \r\n  INNER JOIN EMP ON (PROJ.LEAD_ID = EMP.ID)\r\n  INNER "
       "JOIN DEPT ON (PROJ.DEPT_ID = DEPT.ID AND EMP.DEPT_ID = DEPT.ID)\r\n"},
      {"cycle drawn the other way",
       "@EMP @DEPT @PROJ +DEPT.HEAD_ID=EMP.ID +EMP.ID=PROJ.LEAD_ID +PROJ.DEPT_ID=DEPT.ID",
       "SELECT *\r\nFROM\r\n  EMP \r\n  INNER JOIN PROJ ON (EMP.ID = PROJ.LEAD_ID)\r\n  INNER JOIN "
       "DEPT ON (EMP.ID = DEPT.HEAD_ID AND PROJ.DEPT_ID = DEPT.ID)\r\n"},
      {"linked box closed", "@EMP @DEPT @PROJ +EMP.DEPT_ID=DEPT.ID +PROJ.DEPT_ID=DEPT.ID xDEPT",
       "SELECT *\r\nFROM\r\n  EMP,\r\n  PROJ\r\n"},
      {"box unlinked",
       "@EMP @DEPT @PROJ +EMP.DEPT_ID=DEPT.ID +PROJ.DEPT_ID=DEPT.ID +PROJ.LEAD_ID=EMP.ID uDEPT",
       "SELECT *\r\nFROM\r\n  DEPT,\r\n  PROJ \r\n  INNER JOIN EMP ON (PROJ.LEAD_ID = EMP.ID)\r\n"},
  };
  for (const auto& C : Cases) {
    // Clearing between cases keeps boxes of the previous case from taking the plain names and
    // pushing aliases to EMP1 and on.
    V->Clear();
    RunScript(C.Script);
    EXPECT_EQ(SQL(), C.Expected) << C.Name;
  }
}

TEST_F(WorkArea, NewBoxesLineUpWithUniqueAliases) {
  for (const char* N : {"A", "B", "C"})
    Add(N);
  EXPECT_EQ(Box("A")->GetBoundsRect().topLeft(), QPoint(50, 20));
  // Each box starts 10 pixels right of the previous one: 50 + 100 + 10 = 160, then 270.
  EXPECT_EQ(Box("B")->GetBoundsRect().topLeft(), QPoint(160, 20));
  EXPECT_EQ(Box("C")->GetBoundsRect().topLeft(), QPoint(270, 20));
  // Tables(0) is the front-most box, and a new box goes there.
  EXPECT_EQ(W->Tables(0), Box("C"));  // the newest is in front and selected
  EXPECT_EQ(W->SelectedObject(), Box("C"));

  V->Clear();
  std::vector<TVXTable*> Boxes;
  for (int i = 0; i < 10; ++i)
    Boxes.push_back(Add("EMP"));
  int X = 50;
  for (int i = 0; i < 10; ++i) {
    // The first box goes by the plain name; the others take the lowest free number: EMP1 .. EMP9.
    EXPECT_EQ(Boxes[i]->GetAlias(), i == 0 ? "EMP" : "EMP" + std::to_string(i));
    EXPECT_EQ(Boxes[i]->Left(), X) << i;
    EXPECT_EQ(Boxes[i]->Top(), 20);
    // Wide enough for its whole caption "EMP (EMPn)".
    EXPECT_GE(Boxes[i]->Width(), Boxes[i]->CaptionRect(true).width());
    X += Boxes[i]->Width() + 10;
  }
  // Every box has its own table definition in the parser's model.
  EXPECT_EQ(V->Parser()->TableDefs()->Count(), 10);

  // A gap left by a closed box is filled again; its alias is free again.
  W->CloseTable(Boxes[0]);
  ProcessQueued();
  TVXTable* Again = Add("EMP");
  // The freed plain name is taken again, shown by an empty alias, and the freed spot at x 50 is
  // reused.
  EXPECT_EQ(Again->Alias(), "");
  EXPECT_EQ(Again->Left(), 50);
}

// The placement as stated: from (50, 20), at the front-most box the new box
// overlaps, its left becomes that box's right + 10 and the scan restarts.
int NaivePlacement(TVXWorkArea* W, int Width, int Height) {
  // The scan starts where the first box of an empty diagram goes.
  QRect R(50, 20, Width, Height);
  for (bool Moved = true; Moved;) {
    Moved = false;
    // Tables are scanned from index 0, the front, so the first hit is the front-most overlapping
    // box.
    for (int i = 0; i < W->TablesCount(); ++i) {
      const QRect B = W->Tables(i)->GetBoundsRect();
      if (R.intersects(B)) {
        // left + width is one past QRect::right(), so a 100-wide box at 0 sends the new box to
        // 110.
        R.moveLeft(B.left() + B.width() + 10);
        Moved = true;
        break;
      }
    }
  }
  // The clamp keeps the box on the plane even if it then overlaps another box.
  return std::clamp(R.left(), 0, TVXWorkArea::PlaneSize - Width);
}

TEST_F(WorkArea, PlacementMatchesTheRestartingScan) {
  // Boxes of several sizes, some moved by the user, some overlapping, one
  // selected (brought to the front): each new box lands where the plain
  // restarting scan puts it.
  unsigned Seed = 7;
  // A fixed-seed linear congruential generator makes every run place the same boxes. The shift
  // drops the low bits, which cycle with short periods.
  auto Next = [&Seed](int Range) {
    Seed = Seed * 1103515245u + 12345u;
    return static_cast<int>((Seed >> 8) % static_cast<unsigned>(Range));
  };
  TDataSet* Cols = nullptr;
  std::string Name;
  for (int i = 0; i < 160; ++i) {
    // Runs of boxes of one size, as loading a statement makes them.
    if (i % 6 == 0) {
      Cols = Schema.Columns(1 + Next(8));
      Name = Next(2) ? "T" : "A_LONGER_NAME_" + std::to_string(Next(100));
    }
    // The probe box is made with the same columns and alias AddPanel will use, to learn the new
    // box's width and height. The expected place is computed before AddPanel, so the new box is
    // not yet part of the scan.
    TVXTable Probe(W, Cols, Name);
    std::string Alias = Name;
    // The alias loop follows the numbering NewBoxesLineUpWithUniqueAliases checks: Name, Name1,
    // Name2 and so on.
    for (int n = 1; W->GetTable(Alias); ++n)
      Alias = Name + std::to_string(n);
    if (Alias != Name)
      Probe.SetAlias(Alias);
    const int Width = std::max(Probe.Width(), Probe.CaptionRect(true).width());
    const int Expected = NaivePlacement(W, Width, Probe.GetBoundsRect().height());
    TVXTable* T = W->AddPanel(Name, Cols);
    ASSERT_NE(T, nullptr);
    ASSERT_EQ(T->Width(), Width);
    EXPECT_EQ(T->Left(), Expected) << "box " << i;
    // User moves, selections that bring a box to the front and collapsed boxes vary positions,
    // front order and heights for the next placements.
    if (i % 7 == 3)
      T->MoveTable(Next(400) - 200, Next(60) - 10);
    if (i % 11 == 5)
      W->SetSelectedObject(W->Tables(Next(W->TablesCount())));
    if (i % 13 == 8)
      T->SetExpand(false);
  }
}

TEST_F(WorkArea, PlacementStepsPastTheFrontMostOverlappingBox) {
  TVXTable* Wide = Add("A");
  TVXTable* Narrow = Add("B");
  // Wide covers x 0..94 and Narrow x 20..99, so a box at 50 overlaps both. Only the front one
  // decides the step.
  Wide->SetLeft(0);
  Wide->SetWidth(95);
  Narrow->SetLeft(20);
  Narrow->SetWidth(80);
  // A new box at 50 overlaps both: past the wide one (front) it is free at
  // 105; past the narrow one it would go to 110.
  W->SetSelectedObject(Wide);
  TVXTable* First = Add("C");
  EXPECT_EQ(First->Left(), 105);
  W->CloseTable(First);
  W->SetSelectedObject(Narrow);
  EXPECT_EQ(Add("C")->Left(), 110);
}

TEST_F(WorkArea, NewBoxesStayOnThePlane) {
  for (int i = 0; i < 60; ++i) {
    // If the scan runs past the right end of the plane, the placement clamps the box back. Its
    // right edge must then stay at or inside PlaneSize.
    TVXTable* T = W->AddPanel("T", Schema.Columns(2));
    ASSERT_NE(T, nullptr);
    EXPECT_LE(T->Left() + T->Width(), TVXWorkArea::PlaneSize) << i;
  }
}

TEST_F(WorkArea, RefusedBoxesAndLinksChangeNothing) {
  int Added = 0, LinksAdded = 0;
  W->OnAddLink = [&](TVXWorkArea*, TVXFloatObject*) { ++LinksAdded; };
  Add("EMP");
  Add("DEPT");
  // The handler is chained to the previous one so that adding keeps working. Added counts how
  // often it runs.
  auto PreviousAdd = W->OnAddTable;
  W->OnAddTable = [&](TVXWorkArea* S, TVXFloatObject* O) {
    ++Added;
    PreviousAdd(S, O);
  };
  // Refusing in OnAddRemoveTable must stop the box before the work area announces it: no
  // OnAddTable call, no box and no model change.
  V->OnAddRemoveTable = [](TCustomVexar*, TVXTable*, TVXAction, bool& Accept) { Accept = false; };
  V->OnAddRemoveLink = [](TCustomVexar*, TVXLink*, TVXAction, bool& Accept) { Accept = false; };
  const std::string Before = SQL();
  EXPECT_EQ(Add("PROJ"), nullptr);
  EXPECT_EQ(Added, 0);
  EXPECT_EQ(W->TablesCount(), 2);
  // A refused link leaves neither a link, a join nor an OnAddLink call behind.
  EXPECT_EQ(Link("EMP.DEPT_ID", "DEPT.ID"), nullptr);
  EXPECT_EQ(W->LinksCount(), 0);
  EXPECT_EQ(W->JoinsCount(), 0);
  EXPECT_EQ(LinksAdded, 0);
  EXPECT_EQ(SQL(), Before);

  V->OnAddRemoveLink = nullptr;
  TVXLink* L = Link("EMP.DEPT_ID", "DEPT.ID");
  const std::string Linked = SQL();
  V->OnAddRemoveLink = [](TCustomVexar*, TVXLink*, TVXAction, bool& Accept) { Accept = false; };
  // DeleteLink asks the same handler, and a refusal keeps both the link and the statement text.
  W->DeleteLink(L);
  EXPECT_EQ(W->LinksCount(), 1);
  EXPECT_EQ(SQL(), Linked);
}

TEST_F(WorkArea, ClosingABoxAsksFirstAndARefusalChangesNothing) {
  Add("EMP");
  Add("DEPT");
  Link("EMP.DEPT_ID", "DEPT.ID");
  std::vector<std::string> Events;
  auto Check = W->OnCheckItem;
  W->OnCheckItem = [&](TVXTable* B, TVXListItem* R) {
    Events.push_back("check " + R->Name());
    // Forwarding to the previous handler keeps the model in step; the entries in Events show the
    // order of the calls.
    Check(B, R);
  };
  auto Remove = W->OnRemoveTable;
  W->OnRemoveTable = [&](TVXWorkArea* S, TVXFloatObject* O) {
    Events.push_back("remove table");
    Remove(S, O);
  };
  W->OnRemoveLink = [&](TVXWorkArea*, TVXFloatObject*) { Events.push_back("remove link"); };
  Row("DEPT.NAME")->SetCheck(true);
  Row("EMP.ID")->SetCheck(true);
  Events.clear();
  const std::string Before = SQL();
  bool Allow = false;
  V->OnAddRemoveTable = [&](TCustomVexar*, TVXTable*, TVXAction A, bool& Accept) {
    Events.push_back(A == vxaRemove ? "asked" : "asked to add");
    Accept = Allow;
  };
  TVXTable* Dept = Box("DEPT");
  // Each path asks once: Close on the box and DeleteTable on the list. After each refusal
  // everything stays as it was, including the tick on DEPT.NAME and the closing flag.
  Dept->Close();
  V->TableList()->DeleteTable(Dept);
  EXPECT_EQ(Events, (std::vector<std::string>{"asked", "asked"}));
  EXPECT_EQ(SQL(), Before);
  EXPECT_TRUE(Row("DEPT.NAME")->Checked());
  EXPECT_EQ(Dept->FieldState(), 1);
  EXPECT_FALSE(Dept->Closing());
  EXPECT_EQ(W->LinksCount(), 1);

  Allow = true;
  Events.clear();
  V->TableList()->DeleteTable(Dept);
  EXPECT_EQ(Events,
            (std::vector<std::string>{"asked", "check NAME", "remove link", "remove table"}));
  EXPECT_EQ(W->GetTable("DEPT"), nullptr);
  EXPECT_EQ(W->LinksCount(), 0);
  EXPECT_EQ(W->JoinsCount(), 0);
  // The EMP.ID tick outlives the closed box, so the statement still names it.
  EXPECT_EQ(SQL(), "SELECT \r\n  EMP.ID\r\nFROM\r\n  EMP\r\n");
  // Closing again, or closing what is gone, does nothing.
  W->CloseTable(Dept);
  ProcessQueued();
  EXPECT_EQ(W->TablesCount(), 1);
}

TEST_F(WorkArea, AliasChanges) {
  Add("EMP");
  Add("DEPT");
  Link("EMP.DEPT_ID", "DEPT.ID");
  Row("DEPT.NAME")->SetCheck(true);
  std::vector<std::string> Old;
  auto Change = W->OnChangeAlias;
  W->OnChangeAlias = [&](TVXTable* B, const std::string& O) {
    Old.push_back(O);
    Change(B, O);
  };
  TVXTable* Dept = Box("DEPT");
  // The alias reaches the caption, the selected field and both the table and the join condition in
  // the statement.
  W->RenameTable(Dept, "D");
  EXPECT_EQ(Dept->GetCaption(), "DEPT (D)");
  EXPECT_EQ(SQL(),
            "SELECT \r\n  D.NAME\r\nFROM\r\n  EMP \r\n  INNER JOIN DEPT D ON (EMP.DEPT_ID = "
            "D.ID)\r\n");
  W->RenameTable(Dept, "x.y");
  // The dot is removed from the new alias.
  EXPECT_EQ(Dept->GetAlias(), "xy");
  W->RenameTable(Dept, "DEPT");  // its own name: no alias
  EXPECT_EQ(Dept->Alias(), "");
  EXPECT_EQ(Dept->GetCaption(), "DEPT");
  // Each change reports the alias it replaces. A box without its own alias reports its table name,
  // hence "DEPT" first.
  EXPECT_EQ(Old, (std::vector<std::string>{"DEPT", "D", "xy"}));
  EXPECT_EQ(SQL(),
            "SELECT \r\n  DEPT.NAME\r\nFROM\r\n  EMP \r\n  INNER JOIN DEPT ON (EMP.DEPT_ID = "
            "DEPT.ID)\r\n");
  try {
    W->RenameTable(Dept, "EMP");
    FAIL() << "no exception";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "Table with alias EMP already exist");
  }
  // The failed rename leaves the alias the box had.
  EXPECT_EQ(Dept->GetAlias(), "DEPT");
}

TEST_F(WorkArea, NoTwoBoxesEverShareAnAlias) {
  TVXTable* First = Add("EMP");
  TVXTable* Second = Add("EMP");
  // The second EMP box goes by EMP1, so the link runs from EMP1.BOSS_ID to the first box's ID.
  Link("EMP1.BOSS_ID", "EMP.ID");
  W->RenameTable(First, "X");
  // Renaming First to X freed the plain name EMP. Second takes its own table name, so its alias
  // becomes empty.
  W->RenameTable(Second, "EMP");  // its own table name, now free
  EXPECT_EQ(Second->GetAlias(), "EMP");
  EXPECT_EQ(SQL(), "SELECT *\r\nFROM\r\n  EMP \r\n  INNER JOIN EMP X ON (EMP.BOSS_ID = X.ID)\r\n");
  // An empty alias means the table's name, which the other box goes by.
  EXPECT_THROW(W->RenameTable(First, ""), Exception);
  // Spaces around the name are ignored, so " EMP " collides just like "EMP".
  EXPECT_THROW(W->RenameTable(First, " EMP "), Exception);
  EXPECT_EQ(First->GetAlias(), "X");
  // The alias change finds the right definition of the two EMP tables.
  W->RenameTable(Second, "B");
  // Both boxes hold table EMP; the rename must change Second's definition (now B) and leave X
  // alone.
  EXPECT_EQ(SQL(), "SELECT *\r\nFROM\r\n  EMP B \r\n  INNER JOIN EMP X ON (B.BOSS_ID = X.ID)\r\n");
}

TEST_F(WorkArea, AliasEditCommitsOnceAndEscapeDrops) {
  TVXTable* T = Add("EMP");
  int Changes = 0;
  auto Change = W->OnChangeAlias;
  W->OnChangeAlias = [&](TVXTable* B, const std::string& O) {
    ++Changes;
    Change(B, O);
  };
  V->show();
  W->EditAlias(T);
  ASSERT_TRUE(W->AliasEdit()->isVisible());
  // The editor opens holding the current alias.
  EXPECT_EQ(W->AliasEdit()->text(), "EMP");
  W->AliasEdit()->setText("E");
  QTest::keyClick(W->AliasEdit(), Qt::Key_Return);
  EXPECT_FALSE(W->AliasEdit()->isVisible());
  EXPECT_EQ(T->GetAlias(), "E");
  // Moving the focus after the Return must not commit a second time, so the counter stays at 1.
  W->setFocus();
  EXPECT_EQ(Changes, 1);
  W->EditAlias(T);
  W->AliasEdit()->setText("Q");
  // Escape hides the editor without a commit, and the later focus change does not commit "Q"
  // either.
  QTest::keyClick(W->AliasEdit(), Qt::Key_Escape);
  W->setFocus();
  EXPECT_EQ(T->GetAlias(), "E");
  EXPECT_EQ(Changes, 1);
}

TEST_F(WorkArea, GetTableAndTableList) {
  EXPECT_EQ(W->GetTable(""), nullptr);
  TVXTable* Emp = Add("EMP");
  EXPECT_EQ(W->GetTable(""), Emp);
  EXPECT_EQ(W->GetTable("  "), Emp);
  TVXTable* Emp1 = Add("EMP");
  EXPECT_EQ(W->GetTable(""), nullptr);
  EXPECT_EQ(W->GetTable("EMP1"), Emp1);
  // Look-up by alias is case-sensitive.
  EXPECT_EQ(W->GetTable("emp"), nullptr);
  TVXTableList* List = V->TableList();
  EXPECT_EQ(List->GetTablesCount(), 2);
  // Index 0 of the list is the front-most box, here the newest.
  EXPECT_EQ(List->GetTable(0), Emp1);
  EXPECT_EQ(List->GetTable(2), nullptr);
  EXPECT_EQ(List->GetTable(-1), nullptr);
  // By table name, the front-most EMP box is found; by alias, the box that goes by plain EMP.
  EXPECT_EQ(List->FindByName("EMP"), Emp1);
  EXPECT_EQ(List->FindByAlias("EMP"), Emp);
  // Selecting a box brings it to the front.
  W->SetSelectedObject(Emp);
  EXPECT_EQ(List->GetTable(0), Emp);
  // The work area is found by its object name "WorkArea".
  EXPECT_EQ(V->findChild<TVXWorkArea*>("WorkArea"), W);
}

TEST_F(WorkArea, ClearContentsIsSilent) {
  Add("EMP");
  Add("DEPT");
  Link("EMP.DEPT_ID", "DEPT.ID");
  Row("EMP.NAME")->SetCheck(true);
  const std::string Before = SQL();
  int Events = 0;
  // One generic lambda fits every handler signature, so any event at all raises the count.
  auto Count = [&](auto&&...) { ++Events; };
  W->OnRemoveTable = Count;
  W->OnRemoveLink = Count;
  W->OnCheckItem = Count;
  W->OnSelectLink = Count;
  V->OnAddRemoveTable = Count;
  V->OnAddRemoveLink = Count;
  W->ClearContents();
  EXPECT_EQ(Events, 0);
  EXPECT_EQ(W->TablesCount(), 0);
  EXPECT_EQ(W->LinksCount(), 0);
  EXPECT_EQ(W->JoinsCount(), 0);
  EXPECT_EQ(W->SelectedObject(), nullptr);
  // Only the diagram is emptied; the model, and with it the statement text, stays the same.
  EXPECT_EQ(SQL(), Before);
}

TEST_F(WorkArea, DeselectingALinkUnboldsItsRows) {
  Add("EMP");
  Add("DEPT");
  TVXLink* L = Link("EMP.DEPT_ID", "DEPT.ID");
  std::vector<int> States;
  W->OnSelectLink = [&](TVXWorkArea*, TVXTable*, TVXTable*, TVXListItem*, TVXListItem*, int State) {
    States.push_back(State);
  };
  W->SetSelectedObject(L);
  // Selecting a link marks both of its rows as selected as well.
  EXPECT_TRUE(L->Item1()->Selected());
  EXPECT_TRUE(L->Item2()->Selected());
  W->ClearSelection();
  EXPECT_EQ(W->SelectedObject(), nullptr);
  EXPECT_FALSE(L->Selected());
  EXPECT_FALSE(L->Item1()->Selected());
  EXPECT_FALSE(L->Item2()->Selected());
  // Selecting and then clearing report one state each, -1 and then 0.
  EXPECT_EQ(States, (std::vector<int>{-1, 0}));
  // Removing the selected link also unbolds its rows.
  W->SetSelectedObject(L);
  TVXListItem* Row1 = L->Item1();
  W->RemoveLink(L, 0, true);
  // Row1 is kept before the removal, because the link is gone afterwards.
  EXPECT_FALSE(Row1->Selected());
  EXPECT_EQ(W->SelectedObject(), nullptr);
}

TEST_F(WorkArea, BadArgumentsAreRefusedCleanly) {
  Add("EMP");
  Add("DEPT");
  TSQLVexar Other;
  TVXTable* Foreign = Other.WorkArea()->AddPanel("EMP", Schema.DataSet("EMP"));
  TVXTable* Emp = Box("EMP");
  TVXTable* Dept = Box("DEPT");
  TVXListItem* EmpId = Row("EMP.ID");
  TVXListItem* DeptId = Row("DEPT.ID");
  EXPECT_EQ(W->AddLink(nullptr, Dept, EmpId, DeptId), nullptr);
  EXPECT_EQ(W->AddLink(Emp, Dept, nullptr, DeptId), nullptr);
  // Each row must belong to the box on its side. Here the two rows are swapped.
  EXPECT_EQ(W->AddLink(Emp, Dept, DeptId, EmpId), nullptr);  // rows of the other box
  // A link between two rows of one box is refused.
  EXPECT_EQ(W->AddLink(Emp, Emp, EmpId, Row("EMP.BOSS_ID")), nullptr);
  // A box from another Vexar's work area is refused.
  EXPECT_EQ(W->AddLink(Foreign, Dept, Foreign->Items(0), DeptId), nullptr);
  TVXLink* L = W->AddLink(Emp, Dept, EmpId, DeptId);
  ASSERT_NE(L, nullptr);
  // The same pair of rows in reverse order counts as the same link.
  EXPECT_EQ(W->AddLink(Dept, Emp, DeptId, EmpId), nullptr);  // the same link again
  EXPECT_EQ(W->LinksCount(), 1);
  const std::string Linked = SQL();
  W->RemoveLink(nullptr, 0, true);
  // The link pointer decides; index 57 does not stop the removal.
  W->RemoveLink(L, 57, true);  // a wrong index: the link is found
  EXPECT_EQ(W->LinksCount(), 0);
  W->RemoveLink(L, 0, true);  // gone
  W->DeleteLink(nullptr);
  W->CloseTable(nullptr);
  W->CloseTable(Foreign);
  W->UnlinkTable(Foreign);
  W->ShowPanel(nullptr);
  W->ShowPanel(Foreign);
  W->TableToFront(Foreign);
  W->SetSelectedObject(Foreign);
  W->RenameTable(Foreign, "F");
  W->EditAlias(Foreign);
  // None of the calls on the foreign box touched this work area. The selection stays on DEPT, the
  // last box added.
  EXPECT_EQ(W->SelectedObject(), Dept);
  EXPECT_EQ(Foreign->GetAlias(), "EMP");
  EXPECT_EQ(Other.WorkArea()->TablesCount(), 1);
  EXPECT_EQ(Emp->Items(-1), nullptr);
  EXPECT_EQ(Emp->Items(4), nullptr);
  EXPECT_EQ(W->Links(0), nullptr);
  EXPECT_EQ(W->Tables(9), nullptr);
  EXPECT_EQ(W->Joins(-1), nullptr);
  Emp->SetCurrentItem(DeptId);
  // A row of another box cannot become the current row, and the current row is left empty.
  EXPECT_EQ(Emp->CurrentItem(), nullptr);
  EXPECT_THROW(TVXWorkArea(nullptr, nullptr), Exception);

  // A box that is closing takes no new links.
  TVXLink* Late = reinterpret_cast<TVXLink*>(1);
  W->OnRemoveTable = [&](TVXWorkArea*, TVXFloatObject*) {
    Late = W->AddLink(Emp, Dept, EmpId, DeptId);
  };
  W->CloseTable(Emp);
  EXPECT_EQ(Late, nullptr);
  EXPECT_EQ(W->LinksCount(), 0);
}

TEST_F(WorkArea, ShowPanelScrollsTheBoxIntoView) {
  V->show();
  TVXTable* T = Add("EMP");
  T->SetLeft(2000);
  T->SetTop(1500);
  W->ShowPanel(T);
  const QRect R = T->WindowRect(T->GetBoundsRect());
  // Converted to window coordinates, the far box must lie wholly inside the viewport after
  // ShowPanel.
  EXPECT_TRUE(W->viewport()->rect().contains(R)) << R.x() << "," << R.y();
  T->SetLeft(10);
  T->SetTop(10);
  W->ShowPanel(T);
  // Window points are diagram points minus the scroll position, so corner (0, 0) means the view
  // scrolled back to 10 and 10.
  EXPECT_EQ(T->WindowRect(T->GetBoundsRect()).topLeft(), QPoint(0, 0));
}

TEST_F(WorkArea, BoxesCoverTheLinksBehindThem) {
  Add("A");
  Add("B");
  Add("C");
  Box("A")->SetLeft(20);
  Box("B")->SetLeft(200);
  Box("C")->SetLeft(400);
  // Boxes span x 20..119, 200..299 and 400..499 on one row. The A-to-C link runs straight along Y
  // and passes under B.
  Link("A.X", "C.X");
  Link("A.X", "B.X");
  V->show();
  const QImage Img = W->viewport()->grab().toImage();
  // Only saved as a picture to look at; nothing here checks the file.
  SaveWidgetPicture(V.get());
  const int Y = 20 + 21 + 8;  // the rows' middle
  const QColor Client = ColorToQColor(V->Palette()->TableClient(), W);
  // The link from A to C runs under B: B's list shows, the line beside B.
  EXPECT_EQ(QColor(Img.pixel(250, Y)), Client);
  EXPECT_EQ(QColor(Img.pixel(350, Y)), QColor(Qt::black));
  EXPECT_EQ(QColor(Img.pixel(150, Y)), QColor(Qt::black));
}

TEST_F(WorkArea, MovingABoxRepaintsOnlyWhatChanged) {
  Add("EMP");
  Add("DEPT");
  Add("PROJ");
  Link("EMP.DEPT_ID", "DEPT.ID");
  Box("PROJ")->SetTop(300);
  V->show();
  // The first paint after show is flushed before the handler is connected, so only the repaints
  // caused by the moves are collected.
  QApplication::processEvents();
  QRegion Painted;
  QObject::connect(W, &TVXWorkArea::Painted, W, [&](const QRegion& R) { Painted += R; });
  TVXTable* Proj = Box("PROJ");
  const QRect Old = Proj->GetBoundsRect();
  Proj->MoveTable(20, 10);
  QApplication::processEvents();
  const QRect New = Proj->GetBoundsRect();
  // An unlinked box: its old and new places only.
  EXPECT_FALSE(Painted.isEmpty());
  // An unlinked box repaints only its old and new places: the painted bounds must lie inside their
  // union.
  EXPECT_TRUE((QRegion(Old) + QRegion(New)).contains(Painted.boundingRect()));
  Painted = QRegion();
  // A linked box adds its links' regions, not the whole view.
  Box("DEPT")->MoveTable(0, 30);
  QApplication::processEvents();
  long Area = 0;
  for (const QRect& R : Painted)
    Area += long(R.width()) * R.height();
  EXPECT_GT(Area, 0);
  // 3 * 100 * 150 = 45000 square pixels, three box-sized areas, is the bound for the box's two
  // places plus its link's region.
  EXPECT_LT(Area, 3 * 100 * 150);
}

}  // namespace
}  // namespace Vexar
