// The diagram under the mouse and the keyboard: gestures at exact pixels
// with the statement text as the oracle, keys and the field search, hints
// and cursors, field drag-and-drop in its two halves.
#include <QApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>

#include "component/dragdata.h"
#include "diagramtest.h"
#include "guitest.h"

namespace Vexar {
namespace {

class Gestures : public DiagramTest {
 protected:
  Gestures() {
    V->show();
    W->StartDragFunction = [this](TVXWorkArea*, QMimeData* Data, const QPixmap& Picture) {
      Dragged = DraggedField(Data);
      DragPicture = Picture;
    };
  }

  void Send(QEvent::Type Type, QPoint P, Qt::MouseButton Button, Qt::MouseButtons Buttons) {
    QMouseEvent E(Type, P, W->viewport()->mapToGlobal(P), Button, Buttons, Qt::NoModifier);
    QApplication::sendEvent(W->viewport(), &E);
  }
  void Press(QPoint P, Qt::MouseButton B = Qt::LeftButton) {
    Send(QEvent::MouseButtonPress, P, B, B);
  }
  void Release(QPoint P, Qt::MouseButton B = Qt::LeftButton) {
    Send(QEvent::MouseButtonRelease, P, B, Qt::NoButton);
  }
  void Click(QPoint P, Qt::MouseButton B = Qt::LeftButton) {
    Press(P, B);
    Release(P, B);
  }
  void DoubleClick(QPoint P) {
    Click(P);
    Send(QEvent::MouseButtonDblClick, P, Qt::LeftButton, Qt::LeftButton);
    Release(P);
  }
  void DragTo(QPoint From, QPoint To) {
    Press(From);
    Send(QEvent::MouseMove, To, Qt::NoButton, Qt::LeftButton);
    Release(To);
  }
  void Hover(QPoint P) { Send(QEvent::MouseMove, P, Qt::NoButton, Qt::NoButton); }
  void Key(int K, Qt::KeyboardModifiers M = Qt::NoModifier) { QTest::keyClick(W, Qt::Key(K), M); }

  // The window centre of row "ALIAS.COLUMN" (its text part) and of its
  // check cell.
  QPoint RowText(const std::string& Dotted) {
    const TVXListItem* R = Row(Dotted);
    return R->Table()->GetItemRect(R).center();
  }
  QPoint RowCheck(const std::string& Dotted) {
    const TVXListItem* R = Row(Dotted);
    const QRect Cell = R->Table()->GetItemRect(R);
    return QPoint(Cell.left() + 8, Cell.center().y());
  }
  // Drags column From (by the mouse: press on its text, move) and drops it
  // on the text of column To with synthesized drag events.
  bool DragField(const std::string& From, const std::string& To) {
    Dragged.reset();
    const QPoint P = RowText(From);
    Press(P);
    Press(P);  // a second press: the row is current now
    Send(QEvent::MouseMove, P + QPoint(5, 0), Qt::NoButton, Qt::LeftButton);
    Release(P + QPoint(5, 0));
    if (!Dragged)
      return false;
    QMimeData Data;
    SetDraggedField(&Data, *Dragged);
    const QPoint Target = RowText(To);
    QDragEnterEvent Enter(Target, Qt::LinkAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(W->viewport(), &Enter);
    QDragMoveEvent Move(Target, Qt::LinkAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(W->viewport(), &Move);
    const bool Accepted = Move.isAccepted();
    QDropEvent Drop(Target, Qt::LinkAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(W->viewport(), &Drop);
    return Accepted;
  }

  std::optional<TVXDraggedField> Dragged;
  QPixmap DragPicture;
};

TEST_F(Gestures, TickingRowsByMouse) {
  TVXTable* Emp = Add("EMP");
  ASSERT_EQ(Emp->GetBoundsRect().topLeft(), QPoint(50, 20));
  // A press on a row that is not current only makes it current.
  Click(RowCheck("EMP.NAME"));
  EXPECT_EQ(Emp->CurrentItem(), Row("EMP.NAME"));
  EXPECT_EQ(SQL(), "SELECT *\r\nFROM\r\n  EMP\r\n");
  Click(RowCheck("EMP.NAME"));
  EXPECT_EQ(SQL(), "SELECT \r\n  EMP.NAME\r\nFROM\r\n  EMP\r\n");
  // A click on the row's text does not tick; a double click toggles.
  Click(RowText("EMP.ID"));
  Click(RowText("EMP.ID"));
  EXPECT_EQ(SQL(), "SELECT \r\n  EMP.NAME\r\nFROM\r\n  EMP\r\n");
  DoubleClick(RowText("EMP.ID"));
  EXPECT_EQ(SQL(), "SELECT \r\n  EMP.NAME,\r\n  EMP.ID\r\nFROM\r\n  EMP\r\n");
  // The check icon ticks all, then unticks all.
  Click({56, 28});
  EXPECT_EQ(Emp->FieldState(), 2);
  EXPECT_EQ(SQL(),
            "SELECT \r\n  EMP.NAME,\r\n  EMP.ID,\r\n  EMP.DEPT_ID,\r\n  EMP.BOSS_ID\r\nFROM\r\n  "
            "EMP\r\n");
  Click({56, 28});
  EXPECT_EQ(SQL(), "SELECT *\r\nFROM\r\n  EMP\r\n");
  SaveWidgetPicture(V.get());
}

TEST_F(Gestures, ButtonsActOnReleaseInsideThePressedButton) {
  Add("EMP");
  TVXTable* Dept = Add("DEPT");  // at x 160: buttons 218..257, y 22..39
  Link("EMP.DEPT_ID", "DEPT.ID");
  const QPoint Collapse(224, 30), Unlink(238, 30), Close(251, 30);
  Press(Close);
  Release(Unlink);  // released on another button: nothing
  EXPECT_EQ(W->TablesCount(), 2);
  EXPECT_EQ(Dept->PressedButton(), -1);
  Press(Close);
  Release({251, 300});  // released outside: nothing
  EXPECT_EQ(W->TablesCount(), 2);
  Click(Collapse);
  EXPECT_FALSE(Dept->Expand());
  Click(Collapse);
  EXPECT_TRUE(Dept->Expand());
  Click(Unlink);
  EXPECT_EQ(W->LinksCount(), 0);
  EXPECT_EQ(SQL(), "SELECT *\r\nFROM\r\n  EMP,\r\n  DEPT\r\n");
  Click(Close);
  ProcessQueued();
  EXPECT_EQ(W->TablesCount(), 1);
  EXPECT_EQ(SQL(), "SELECT *\r\nFROM\r\n  EMP\r\n");
}

TEST_F(Gestures, FieldDragsLinkCompatibleColumnsOnly) {
  TTestSchema& S = Schema;
  auto* Nums = S.DataSet("NUMS");
  Nums->Fields().Add("I", ftInteger);
  Nums->Fields().Add("F", ftFloat);
  Nums->Fields().Add("S", ftSmallint);
  auto* Other = S.DataSet("OTHER");
  Other->Fields().Add("I", ftInteger);
  Other->Fields().Add("F", ftFloat);
  Other->Fields().Add("S", ftSmallint);
  Other->Fields().Add("T", ftString);
  Add("NUMS");
  Add("OTHER");
  EXPECT_FALSE(DragField("NUMS.I", "OTHER.F"));  // integer onto float
  EXPECT_EQ(W->HighlightItem(), nullptr);        // forgotten at the drop
  EXPECT_FALSE(DragField("NUMS.I", "OTHER.T"));
  EXPECT_FALSE(DragField("NUMS.I", "NUMS.S"));  // its own box
  EXPECT_EQ(W->LinksCount(), 0);
  EXPECT_TRUE(DragField("NUMS.I", "OTHER.S"));  // integer onto small integer
  EXPECT_EQ(SQL(), "SELECT *\r\nFROM\r\n  NUMS \r\n  INNER JOIN OTHER ON (NUMS.I = OTHER.S)\r\n");
  EXPECT_FALSE(DragField("NUMS.I", "OTHER.S"));  // the link exists
  EXPECT_TRUE(DragField("OTHER.F", "NUMS.F"));
  EXPECT_EQ(W->LinksCount(), 2);
  EXPECT_EQ(SQL(),
            "SELECT *\r\nFROM\r\n  NUMS \r\n  INNER JOIN OTHER ON (NUMS.I = OTHER.S AND NUMS.F = "
            "OTHER.F)\r\n");
  ASSERT_TRUE(Dragged);
  EXPECT_EQ(Dragged->DottedName(), "OTHER.F");
}

TEST_F(Gestures, TheDragTargetRowIsHighlightedEvenWhenRefused) {
  auto* Nums = Schema.DataSet("NUMS");
  Nums->Fields().Add("I", ftInteger);
  auto* Texts = Schema.DataSet("TEXTS");
  Texts->Fields().Add("T", ftString);
  Add("NUMS");
  Add("TEXTS");
  QMimeData Data;
  SetDraggedField(&Data, {"NUMS", "I"});
  QDragEnterEvent Enter(RowText("TEXTS.T"), Qt::LinkAction, &Data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(W->viewport(), &Enter);
  QDragMoveEvent Move(RowText("TEXTS.T"), Qt::LinkAction, &Data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(W->viewport(), &Move);
  EXPECT_FALSE(Move.isAccepted());
  EXPECT_EQ(W->HighlightItem(), Row("TEXTS.T"));
  // Near the bottom of a box its rows scroll; the scrolling stops at the drop.
  TVXTable* Ten = W->AddPanel("TEN", Schema.Columns(10));
  Ten->SetLeft(400);
  const QPoint NearBottom(450, Ten->Top() + Ten->Height() - 4);
  QDragMoveEvent Low(NearBottom, Qt::LinkAction, &Data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(W->viewport(), &Low);
  EXPECT_TRUE(W->DragScrolling());
  QTest::qWait(300);
  EXPECT_GT(Ten->FirstVisibleItem(), 0);
  QDropEvent Drop(NearBottom, Qt::LinkAction, &Data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(W->viewport(), &Drop);
  EXPECT_FALSE(W->DragScrolling());
  QDragMoveEvent Again(RowText("TEXTS.T"), Qt::LinkAction, &Data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(W->viewport(), &Again);
  // The highlighted row's box closes: nothing points at it any more.
  W->CloseTable(Box("TEXTS"));
  EXPECT_EQ(W->HighlightItem(), nullptr);
  EXPECT_EQ(W->DropItem(), nullptr);
}

TEST_F(Gestures, DraggedNameOrPicture) {
  Add("EMP");
  Add("DEPT");
  V->SetOptions(V->Options() | vxoDragFieldName);
  Press(RowText("EMP.NAME"));
  Press(RowText("EMP.NAME"));
  Send(QEvent::MouseMove, RowText("EMP.NAME") + QPoint(4, 0), Qt::NoButton, Qt::LeftButton);
  Release(RowText("EMP.NAME"));
  ASSERT_TRUE(Dragged);
  EXPECT_EQ(Dragged->DottedName(), "EMP.NAME");
  EXPECT_GT(DragPicture.width(), 16);
  EXPECT_EQ(DragPicture.width() % 16, 0);
  // A move over the check cell does not start a drag.
  Dragged.reset();
  Press(RowCheck("EMP.NAME"));
  Send(QEvent::MouseMove, RowCheck("EMP.NAME") + QPoint(1, 0), Qt::NoButton, Qt::LeftButton);
  Release(RowCheck("EMP.NAME"));
  EXPECT_FALSE(Dragged);
}

TEST_F(Gestures, TablesDroppedFromOutsideBecomeBoxesWhereDropped) {
  V->OnGetTableFields = [this](const std::string& Name, TDataSet*& D, TParams*&) {
    D = Schema.DataSet(Name);
  };
  QMimeData Data;
  SetDraggedTable(&Data, "DEPT");
  QDragEnterEvent Enter({300, 200}, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(W->viewport(), &Enter);
  EXPECT_TRUE(Enter.isAccepted());
  QDropEvent Drop({300, 200}, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(W->viewport(), &Drop);
  ASSERT_EQ(W->TablesCount(), 1);
  EXPECT_EQ(Box("DEPT")->GetBoundsRect().topLeft(), QPoint(300, 200));
  EXPECT_EQ(Box("DEPT")->Count(), 3);
  EXPECT_EQ(SQL(), "SELECT *\r\nFROM\r\n  DEPT\r\n");
}

// Drags that are not the diagram's own go to the component's drag events,
// at the component's client coordinates; its OnDragOver's Accept is the
// answer, and a table of the application's list still becomes a box.
TEST_F(Gestures, ForeignDragsGoToTheComponentsDragEvents) {
  V->OnGetTableFields = [this](const std::string& Name, TDataSet*& D, TParams*&) {
    D = Schema.DataSet(Name);
  };
  struct TCall {
    std::string Kind;
    QPoint P;
    TDragState State;
    std::string Text;
    int Boxes;
  };
  std::vector<TCall> Calls;
  bool Answer = true;
  V->OnDragOver = [&](TCustomVexar* Sender, QObject*, const QMimeData* Data, int X, int Y,
                      TDragState State, bool& Accept) {
    EXPECT_EQ(Sender, V.get());
    Calls.push_back({"over", {X, Y}, State, Data ? Data->text().toStdString() : "", 0});
    Accept = Answer;
  };
  V->OnDragDrop = [&](TCustomVexar*, QObject*, const QMimeData* Data, int X, int Y) {
    Calls.push_back({"drop", {X, Y}, dsDragMove, Data->text().toStdString(), W->TablesCount()});
  };
  const QPoint Offset = W->viewport()->mapTo(V.get(), QPoint(0, 0));
  ASSERT_NE(Offset, QPoint(0, 0));

  // Any payload: the application decides.
  QMimeData Text;
  Text.setText("note");
  QDragEnterEvent Enter({30, 300}, Qt::CopyAction, &Text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(W->viewport(), &Enter);
  EXPECT_TRUE(Enter.isAccepted());
  Answer = false;
  QDragMoveEvent Move({40, 310}, Qt::CopyAction, &Text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(W->viewport(), &Move);
  EXPECT_FALSE(Move.isAccepted());
  QDragLeaveEvent Leave;
  QApplication::sendEvent(W->viewport(), &Leave);
  ASSERT_EQ(Calls.size(), 3u);
  EXPECT_EQ(Calls[0].P, QPoint(30, 300) + Offset);
  EXPECT_EQ(Calls[0].State, dsDragEnter);
  EXPECT_EQ(Calls[0].Text, "note");
  EXPECT_EQ(Calls[1].P, QPoint(40, 310) + Offset);
  EXPECT_EQ(Calls[1].State, dsDragMove);
  EXPECT_EQ(Calls[2].State, dsDragLeave);
  EXPECT_EQ(Calls[2].P, QPoint(40, 310) + Offset);
  EXPECT_EQ(W->TablesCount(), 0);

  // A table: refused by the application, nothing; accepted, a box where it
  // was dropped, already there when OnDragDrop runs.
  Calls.clear();
  QMimeData Table;
  SetDraggedTable(&Table, "DEPT");
  QDragEnterEvent Refused({300, 200}, Qt::CopyAction, &Table, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(W->viewport(), &Refused);
  EXPECT_FALSE(Refused.isAccepted());
  Answer = true;
  QDragEnterEvent Over({300, 200}, Qt::CopyAction, &Table, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(W->viewport(), &Over);
  EXPECT_TRUE(Over.isAccepted());
  QDropEvent Drop({300, 200}, Qt::CopyAction, &Table, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(W->viewport(), &Drop);
  ASSERT_EQ(Calls.size(), 3u);
  EXPECT_EQ(Calls[2].Kind, "drop");
  EXPECT_EQ(Calls[2].P, QPoint(300, 200) + Offset);
  EXPECT_EQ(Calls[2].Text, "DEPT");
  EXPECT_EQ(Calls[2].Boxes, 1);
  EXPECT_EQ(Box("DEPT")->GetBoundsRect().topLeft(), QPoint(300, 200));
  EXPECT_EQ(SQL(), "SELECT *\r\nFROM\r\n  DEPT\r\n");

  // Without OnDragOver only tables are taken.
  V->OnDragOver = nullptr;
  QDragEnterEvent Plain({30, 300}, Qt::CopyAction, &Text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(W->viewport(), &Plain);
  EXPECT_FALSE(Plain.isAccepted());
}

// A column drag tells the component when it starts (the application may add
// to what it carries) and, when it ends anywhere but on the diagram, where.
TEST_F(Gestures, ColumnDragsStartAndEndThroughTheComponent) {
  Add("EMP");
  V->OnStartDrag = [](TCustomVexar*, QMimeData* Data) {
    Data->setData("application/x-test", "added");
  };
  QByteArray Carried;
  W->StartDragFunction = [&](TVXWorkArea*, QMimeData* Data, const QPixmap&) {
    Carried = Data->data("application/x-test");
    Dragged = DraggedField(Data);
  };
  Press(RowText("EMP.NAME"));
  Press(RowText("EMP.NAME"));
  Send(QEvent::MouseMove, RowText("EMP.NAME") + QPoint(4, 0), Qt::NoButton, Qt::LeftButton);
  Release(RowText("EMP.NAME"));
  ASSERT_TRUE(Dragged);
  EXPECT_EQ(Dragged->DottedName(), "EMP.NAME");
  EXPECT_EQ(Carried, "added");

  // The platform's own drag: here it ends at once, dropped nowhere.
  W->StartDragFunction = nullptr;
  int Ends = 0;
  QObject* EndTarget = W;
  V->OnEndDrag = [&](TCustomVexar* Sender, QObject* Target, int, int) {
    EXPECT_EQ(Sender, V.get());
    EndTarget = Target;
    ++Ends;
  };
  Press(RowText("EMP.ID"));
  Press(RowText("EMP.ID"));
  Send(QEvent::MouseMove, RowText("EMP.ID") + QPoint(4, 0), Qt::NoButton, Qt::LeftButton);
  Release(RowText("EMP.ID"));
  EXPECT_EQ(Ends, 1);
  EXPECT_EQ(EndTarget, nullptr);
  EXPECT_EQ(W->HighlightItem(), nullptr);
}

TEST_F(Gestures, MovingAndResizingBoxes) {
  TVXTable* T = Add("EMP");
  DragTo({100, 30}, {200, 80});
  EXPECT_EQ(T->GetBoundsRect().topLeft(), QPoint(150, 70));
  DragTo({200, 80}, {-300, -300});  // stops at the plane's edge
  EXPECT_EQ(T->GetBoundsRect().topLeft(), QPoint(0, 0));
  // The right edge (x 97..99) and the bottom edge follow the mouse.
  DragTo({99, 40}, {159, 40});
  EXPECT_EQ(T->Width(), 159);
  const int H = T->Height();
  DragTo({60, H - 1}, {60, H + 49});
  EXPECT_EQ(T->Height(), H + 49);
  DragTo({60, T->Height() - 1}, {60, 5});  // never below its minimum
  EXPECT_EQ(T->Height(), 20 + 2 * 16 + 4);
  // A link follows its box.
  Add("DEPT");
  TVXLink* L = Link("EMP.ID", "DEPT.HEAD_ID");
  const QPoint Before = L->Points().front();
  DragTo({40, 10}, {40, 60});
  EXPECT_EQ(L->Points().front(), Before + QPoint(0, 50));
}

TEST_F(Gestures, RightClicksSelectAndOpenMenus) {
  Add("EMP");
  Add("DEPT");
  TVXLink* L = Link("EMP.DEPT_ID", "DEPT.ID");
  const QPoint OnLine = (L->GetPoint(1) + L->GetPoint(2)) / 2;
  Click(OnLine, Qt::RightButton);
  EXPECT_EQ(W->SelectedObject(), L);
  EXPECT_FALSE(Box("EMP")->Selected());
  EXPECT_FALSE(Box("DEPT")->Selected());
  QStringList Texts;
  for (QAction* A : W->Popup()->actions())
    Texts << (A->isSeparator() ? "-" : A->text());
  EXPECT_EQ(Texts, QStringList({"Insert point", "-", "Delete link", "Property"}));
  W->Popup()->hide();
  // The list area of a box: selected, no menu.
  Click(RowText("EMP.ID"), Qt::RightButton);
  EXPECT_EQ(W->SelectedObject(), Box("EMP"));
  EXPECT_TRUE(W->Popup()->actions().isEmpty());
  // The caption: delete and rename.
  Click({100, 30}, Qt::RightButton);
  Texts.clear();
  for (QAction* A : W->Popup()->actions())
    Texts << (A->isSeparator() ? "-" : A->text());
  EXPECT_EQ(Texts, QStringList({"Delete table", "-", "Rename table"}));
  W->Popup()->actions().front()->trigger();
  W->Popup()->hide();
  ProcessQueued();
  EXPECT_EQ(W->GetTable("EMP"), nullptr);
  EXPECT_EQ(SQL(), "SELECT *\r\nFROM\r\n  DEPT\r\n");
}

TEST_F(Gestures, KeyboardReachesBoxesAndLinksTicksAndDeletes) {
  Add("A");
  Add("B");
  Add("C");  // front to back: C, B, A
  TVXLink* L = Link("A.X", "B.X");
  std::vector<std::string> Picked;
  for (int i = 0; i < 4; ++i) {
    Key(Qt::Key_Tab);
    Picked.push_back(static_cast<TVXTable*>(W->SelectedObject())->GetAlias());
  }
  EXPECT_EQ(Picked, (std::vector<std::string>{"A", "B", "C", "A"}));
  Key(Qt::Key_Down);
  Key(Qt::Key_Space);
  EXPECT_EQ(SQL(), "SELECT \r\n  A.X\r\nFROM\r\n  A \r\n  INNER JOIN B ON (A.X = B.X),\r\n  C\r\n");
  // Ctrl+Tab reaches the link; Delete asks first.
  Key(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(W->SelectedObject(), L);
  {
    TRecordedMessages No(vxrNo);
    Key(Qt::Key_Delete);
    ProcessQueued();
    EXPECT_EQ(No.Messages().size(), 1u);
    EXPECT_EQ(W->LinksCount(), 1);
  }
  W->SetSelectedObject(L);
  {
    TRecordedMessages Yes(vxrYes);
    Key(Qt::Key_Delete);
    ProcessQueued();
    EXPECT_EQ(W->LinksCount(), 0);
  }
  // Delete on a box closes it without asking.
  TRecordedMessages Any(vxrNo);
  W->SetSelectedObject(Box("C"));
  Key(Qt::Key_Delete);
  ProcessQueued();
  EXPECT_TRUE(Any.Messages().empty());
  EXPECT_EQ(W->GetTable("C"), nullptr);
  EXPECT_EQ(SQL(), "SELECT \r\n  A.X\r\nFROM\r\n  A,\r\n  B\r\n");
}

TEST_F(Gestures, RowNavigationAndFieldSearch) {
  TVXTable* Ten = W->AddPanel("TEN", Schema.Columns(10));
  W->SetSelectedObject(Ten);
  Key(Qt::Key_Down);
  EXPECT_EQ(Ten->CurrentItem(), Ten->Items(0));
  Key(Qt::Key_PageDown);
  EXPECT_EQ(Ten->CurrentItem(), Ten->Items(5));
  Key(Qt::Key_End);
  EXPECT_EQ(Ten->CurrentItem(), Ten->Items(9));
  EXPECT_EQ(Ten->FirstVisibleItem(), 4);
  Key(Qt::Key_Home);
  EXPECT_EQ(Ten->FirstVisibleItem(), 0);
  Key(Qt::Key_PageUp);
  EXPECT_EQ(Ten->CurrentItem(), Ten->Items(0));

  auto* Cities = Schema.DataSet("CITIES");
  for (const char* C : {"ID", "CITY", "CODE"})
    Cities->Fields().Add(C, ftString);
  TVXTable* T = Add("CITIES");
  Key(Qt::Key_C);
  EXPECT_TRUE(W->FindEdit()->isVisible());
  EXPECT_EQ(T->CurrentItem(), T->GetFieldItem("CITY"));
  QTest::keyClicks(W->FindEdit(), "O");
  EXPECT_EQ(T->CurrentItem(), T->GetFieldItem("CODE"));
  QTest::keyClick(W->FindEdit(), Qt::Key_Escape);
  EXPECT_FALSE(W->FindEdit()->isVisible());
  // The search box goes with its box.
  Key(Qt::Key_I);
  EXPECT_EQ(T->CurrentItem(), T->GetFieldItem("ID"));
  W->CloseTable(T);
  EXPECT_FALSE(W->FindEdit()->isVisible());
}

TEST_F(Gestures, AliasRenamedInPlace) {
  Add("EMP");
  Row("EMP.NAME")->SetCheck(true);
  DoubleClick({100, 30});
  ASSERT_TRUE(W->AliasEdit()->isVisible());
  W->AliasEdit()->selectAll();
  QTest::keyClicks(W->AliasEdit(), "E");
  QTest::keyClick(W->AliasEdit(), Qt::Key_Return);
  EXPECT_EQ(SQL(), "SELECT \r\n  E.NAME\r\nFROM\r\n  EMP E\r\n");
}

TEST_F(Gestures, CursorsAndHints) {
  TVXTable* T = Add("EMP");  // selected
  struct {
    QPoint P;
    Qt::CursorShape Shape;
  } Cursors[] = {{{50, 60}, Qt::SizeHorCursor},    {{149, 60}, Qt::SizeHorCursor},
                 {{100, 20}, Qt::SizeVerCursor},   {{50, 20}, Qt::SizeFDiagCursor},
                 {{149, 20}, Qt::SizeBDiagCursor}, {{100, 30}, Qt::ArrowCursor}};
  for (const auto& C : Cursors) {
    Hover(C.P);
    EXPECT_EQ(W->viewport()->cursor().shape(), C.Shape) << C.P.x() << "," << C.P.y();
  }
  // Over the close button: the hint shows after 500 ms at the mouse + (10, 20).
  const QPoint Close(141, 30);
  Hover(Close);
  EXPECT_EQ(T->HotButton(), 2);
  EXPECT_FALSE(W->HintWindow()->isVisible());
  QTest::qWait(700);
  ASSERT_TRUE(W->HintWindow()->isVisible());
  EXPECT_EQ(W->HintWindow()->text(), "Close table");
  EXPECT_EQ(W->HintWindow()->pos(), W->viewport()->mapToGlobal(Close) + QPoint(10, 20));
  Hover(Close + QPoint(0, 1));
  EXPECT_FALSE(W->HintWindow()->isVisible());
  // A row's hint names its type.
  Hover(RowText("EMP.DEPT_ID"));
  EXPECT_EQ(T->GetHint(), "DEPT_ID (Integer)");
  EXPECT_EQ(T->HotButton(), -1);
}

}  // namespace
}  // namespace Vexar
