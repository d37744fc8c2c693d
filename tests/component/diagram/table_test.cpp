// Table and stored-procedure boxes: sizes from the font, hit zones at exact
// pixels, row geometry and look-ups, scrolling, ticks and the field state,
// parameter rows.
#include <QLocale>

#include "diagramtest.h"
#include "platform/exception.h"

namespace Vexar {
namespace {

using TableBox = DiagramTest;

// Ten columns cap the visible rows at six, while three columns show all three. The box height is
// six rows at a 17-pixel pitch plus the 20-pixel caption plus 2 and 4 more pixels: 102 + 20 + 2 +
// 4 = 128, the same bottom the link tests reach at 20 + 128 - 1.
TEST_F(TableBox, SizesFollowTheFontAndTheNumberOfColumns) {
  TVXTable* Three = W->AddPanel("T3", Schema.Columns(3));
  TVXTable* Ten = W->AddPanel("T10", Schema.Columns(10));
  EXPECT_EQ(Three->VisibleCount(), 3);
  EXPECT_EQ(Ten->VisibleCount(), 6);
  // Font height 11: the caption is raised to 20, rows to 16.
  EXPECT_EQ(Ten->CaptionHeight(), 20);
  EXPECT_EQ(Ten->ItemHeight(), 16);
  EXPECT_EQ(Ten->Height(), 6 * 17 + 20 + 2 + 4);
  EXPECT_EQ(Ten->Width(), 100);
  Ten->SetWidth(10);
  // Widths below the floor are raised to it. The floor is caption, buttons and 20 pixels, the same
  // rule MoveLeft keeps further down.
  EXPECT_EQ(Ten->Width(), 80);
  Ten->SetHeight(0);
  // A height of 0 is raised to 56, which is 20 + 2 * 16 + 4, the same floor MoveUpper reaches.
  // Only one row then fits in the visible list.
  EXPECT_EQ(Ten->Height(), 56);
  EXPECT_EQ(Ten->VisibleCount(), 1);

  // A larger font makes the caption and rows taller.
  QFont Big = W->font();
  // At 24 pixels neither floor applies, so the caption and the rows take their size from the font
  // itself.
  Big.setPixelSize(24);
  W->SetFont(Big);
  EXPECT_EQ(Ten->CaptionHeight(), 28);
  EXPECT_EQ(Ten->ItemHeight(), 24);
}

TEST_F(TableBox, ConstructionWithoutWorkAreaIsRefused) {
  try {
    // The constructor itself must throw; FAIL is reached only if it returns normally.
    TVXTable T(nullptr, nullptr, "X");
    FAIL() << "no exception";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "Invalid parent for table object!");
  }
}

TEST_F(TableBox, AliasAndCaption) {
  TVXTable* T = Add("EMP");
  EXPECT_EQ(T->GetAlias(), "EMP");
  EXPECT_EQ(T->GetCaption(), "EMP");
  // A blank alias is refused and the old one kept. The caption gains "(alias)" only while the
  // alias differs from the table name.
  T->SetAlias(" ");
  EXPECT_EQ(T->GetAlias(), "EMP");
  EXPECT_EQ(T->GetCaption(), "EMP");
  T->SetAlias("E");
  EXPECT_EQ(T->GetAlias(), "E");
  EXPECT_EQ(T->GetCaption(), "EMP (E)");
  EXPECT_EQ(T->GetFieldItem("DEPT_ID")->GetIndex(), 2);
  // Field look-up by name is case-sensitive: the lower-case name finds nothing.
  EXPECT_EQ(T->GetFieldItem("dept_id"), nullptr);
}

TEST_F(TableBox, HitZonesAtExactPixels) {
  TVXTable* T = W->AddPanel("T", Schema.Columns(10));
  ASSERT_EQ(T->Left(), 50);
  ASSERT_EQ(T->Top(), 20);
  // Bounds x 50..149, y 20..147; caption 20..39; buttons x 108..147, y 22..39;
  // check icon x 56..67, y 24..35.
  struct {
    QPoint P;
    TTableHitTest Zone;
  } Cases[] = {
      {{49, 60}, htTOutSide},     {{150, 60}, htTOutSide},  {{100, 148}, htTOutSide},
      {{50, 60}, htTLeft},        {{53, 60}, htTLeft},      {{54, 60}, htTClient},
      {{149, 60}, htTRight},      {{147, 60}, htTRight},    {{146, 60}, htTClient},
      {{100, 20}, htTTop},        {{100, 23}, htTTop},      {{100, 147}, htTBottom},
      {{100, 145}, htTBottom},    {{100, 144}, htTClient},  {{50, 20}, htTLeftTop},
      {{50, 147}, htTLeftBottom}, {{149, 20}, htTRightTop}, {{149, 147}, htTRightBottom},
      {{100, 30}, htTCaption},    {{108, 30}, htTbutton},   {{145, 39}, htTbutton},
      {{107, 30}, htTCaption},    {{56, 24}, htTCheck},     {{55, 24}, htTCaption},
      {{67, 36}, htTCaption},     {{67, 35}, htTCheck},     {{68, 30}, htTCaption},
      {{100, 40}, htTClient},
  };
  // The left and top edge zones are 4 pixels deep (x 50..53, y 20..23), the right and bottom ones
  // 3 (x 147..149, y 145..147). The probes therefore sit on both sides of each border. Corners win
  // over both edges and caption, the button strip and check icon win over the caption, and y 40 is
  // the first client pixel under the caption.
  for (const auto& C : Cases)
    EXPECT_EQ(T->HitTest(C.P), C.Zone) << C.P.x() << "," << C.P.y();

  // Buttons: 0 left of 121, 2 right of 134 (glyphs 12 wide in 108..148).
  EXPECT_EQ(T->ButtonAt(120), 0);
  // The middle button covers x 121..134 inclusive, 14 pixels.
  EXPECT_EQ(T->ButtonAt(121), 1);
  EXPECT_EQ(T->ButtonAt(134), 1);
  EXPECT_EQ(T->ButtonAt(135), 2);

  // A collapsed box is its caption strip and has no edges to drag.
  T->SetExpand(false);
  EXPECT_EQ(T->GetBoundsRect(), QRect(50, 20, 100, 20));
  EXPECT_EQ(T->HitTest({100, 39}), htTCaption);
  // x 50 is the left edge zone while expanded; collapsed, it counts as caption.
  EXPECT_EQ(T->HitTest({50, 30}), htTCaption);
  // y 40 was the first row; collapsed, the box ends at y 39.
  EXPECT_EQ(T->HitTest({100, 40}), htTOutSide);

  // Window points are diagram points minus the scroll position.
  T->SetExpand(true);
  W->horizontalScrollBar()->setValue(30);
  // With the view scrolled by 30, window x 20 is diagram x 50, the left edge, and window x 50 is
  // diagram x 80, inside the client.
  EXPECT_EQ(T->HitTest({20, 60}), htTLeft);
  EXPECT_EQ(T->HitTest({50, 60}), htTClient);
}

TEST_F(TableBox, RowLookupsStayWithinTheRows) {
  TVXTable* T = W->AddPanel("T", Schema.Columns(10));
  // Row i of the window spans y 41 + 17 i .. 56 + 17 i while unscrolled.
  EXPECT_EQ(T->GetItemAt(100, 41), T->Items(0));
  EXPECT_EQ(T->GetItemAt(100, 56), T->Items(0));
  EXPECT_EQ(T->GetItemAt(100, 57), T->Items(1));
  EXPECT_EQ(T->GetItemAt(100, 140), T->Items(5));  // last whole row: 126..141
  // y 142 is the 1-pixel gap under row 5 (41 + 5 * 17 = 126 .. 141), so no row is found.
  EXPECT_EQ(T->GetItemAt(100, 142), nullptr);      // below the visible rows
  T->SetFirstVisibleItem(1000);
  // 1000 is clamped to 10 rows minus 6 visible = 4, so the list cannot scroll past its last full
  // page.
  EXPECT_EQ(T->FirstVisibleItem(), 4);
  EXPECT_EQ(T->GetItemAt(100, 41), T->Items(4));
  EXPECT_EQ(T->GetItemAt(100, 140), T->Items(9));
  // y 145 lies on the bottom edge strip, below any row.
  EXPECT_EQ(T->GetItemAt(100, 145), nullptr);
  T->SetFirstVisibleItem(-5);
  EXPECT_EQ(T->FirstVisibleItem(), 0);

  // More room than rows: a click below the last row finds nothing.
  TVXTable* Small = W->AddPanel("S", Schema.Columns(3));
  Small->SetHeight(300);
  // Once more rows fit than exist, the first visible row stays 0 and the rows end above the box
  // bottom.
  EXPECT_GT(Small->VisibleCount(), 3);
  EXPECT_EQ(Small->FirstVisibleItem(), 0);
  const QRect Last = Small->GetItemRect(Small->Items(2));
  EXPECT_EQ(Small->GetItemAt(Last.center().x(), Last.bottom()), Small->Items(2));
  EXPECT_EQ(Small->GetItemAt(Last.center().x(), Last.bottom() + 5), nullptr);
  EXPECT_EQ(Small->GetItemRect(nullptr), QRect());
  // A row that belongs to another box gets an empty rectangle, like a null row.
  EXPECT_EQ(Small->GetItemRect(T->Items(0)), QRect());
}

TEST_F(TableBox, AttachmentRectanglesOfRowsInAndOutOfView) {
  TVXTable* T = W->AddPanel("T", Schema.Columns(10));
  T->SetFirstVisibleItem(2);                                           // rows 2..7 visible
  // Rows scrolled out above attach to the caption strip, so a link to them ends on the caption.
  EXPECT_EQ(T->GetFullItemRect(T->Items(0)), QRect(50, 20, 100, 20));  // caption strip
  EXPECT_EQ(T->GetFullItemRect(T->Items(2)), QRect(50, 41, 100, 16));
  EXPECT_EQ(T->GetFullItemRect(T->Items(7)), QRect(50, 126, 100, 16));
  // Row 8 starts at 41 + 6 * 17 = 143, right under the six visible rows; only one pixel of it is
  // left before the box's inner bottom.
  EXPECT_EQ(T->GetFullItemRect(T->Items(8)), QRect(50, 143, 100, 1));  // down to 144
  EXPECT_EQ(T->GetFullItemRect(T->Items(9)), QRect(50, 146, 100, 2));  // bottom strip
  T->SetExpand(false);
  // In a collapsed box every row attaches to the caption strip.
  EXPECT_EQ(T->GetFullItemRect(T->Items(5)), QRect(50, 20, 100, 20));
  EXPECT_EQ(T->GetFullItemRect(nullptr), QRect());
}

TEST_F(TableBox, TicksFieldStateAndTheirEvents) {
  TVXTable* T = Add("DEPT");
  std::vector<std::string> Checked;
  // The handler records each event and then forwards it to the view, which writes the tick into
  // the model; without the forward the statement text would not change.
  W->OnCheckItem = [&](TVXTable* Box, TVXListItem* Item) {
    Checked.push_back(Item->Name() + (Item->Checked() ? "+" : "-"));
    V->HandleCheckField(Box, Item);
  };
  T->GetFieldItem("NAME")->SetCheck(true);
  EXPECT_EQ(T->FieldState(), 1);
  EXPECT_EQ(SQL(), "SELECT \r\n  DEPT.NAME\r\nFROM\r\n  DEPT\r\n");
  // The silent tick fires nothing and does not touch the model.
  T->GetFieldItem("ID")->UpdateCheck(true);
  EXPECT_EQ(T->FieldState(), 1);
  T->GetFieldItem("HEAD_ID")->UpdateCheck(true);
  // FieldState is 0 with no tick, 1 with some and 2 with all. Silent ticks count here, so all
  // three DEPT rows are ticked while the model holds only NAME.
  EXPECT_EQ(T->FieldState(), 2);
  EXPECT_EQ(Checked, std::vector<std::string>{"NAME+"});
  T->SetFieldState(0);
  EXPECT_EQ(T->FieldState(), 0);
  // Clearing the state unticks every row in row order (ID, NAME, HEAD_ID) and fires an event for
  // each, also for the rows that were ticked silently.
  EXPECT_EQ(Checked, (std::vector<std::string>{"NAME+", "ID-", "NAME-", "HEAD_ID-"}));
  EXPECT_EQ(SQL(), "SELECT *\r\nFROM\r\n  DEPT\r\n");
  T->SetFieldState(2);
  EXPECT_EQ(SQL(), "SELECT \r\n  DEPT.ID,\r\n  DEPT.NAME,\r\n  DEPT.HEAD_ID\r\nFROM\r\n  DEPT\r\n");
  // A value outside 0..2 leaves the state as it was.
  T->UpdateFieldState(7);
  EXPECT_EQ(T->FieldState(), 2);
}

TEST_F(TableBox, MovingAndResizingStayOnThePlane) {
  TVXTable* T = W->AddPanel("T", Schema.Columns(3));
  // Moves are clamped to the plane, so negative offsets stop at 0.
  T->MoveTable(-500, -500);
  EXPECT_EQ(T->Left(), 0);
  EXPECT_EQ(T->Top(), 0);
  T->SetLeft(6000);
  EXPECT_EQ(T->Left(), TVXWorkArea::PlaneSize - T->Width());
  // Dragging the left edge 20 to the left widens the box from 100 to 120 while its right edge
  // stays at PlaneSize.
  T->MoveLeft(-20);
  EXPECT_EQ(T->Left(), TVXWorkArea::PlaneSize - T->Width());
  EXPECT_EQ(T->Width(), 120);
  T->MoveLeft(1000);  // never narrower than caption + buttons + 20
  EXPECT_EQ(T->Width(), 80);
  const int Bottom = T->Top() + T->Height();
  // The top edge moves down only until the height reaches its floor of 56; the bottom edge stays
  // put.
  T->MoveUpper(1000);
  EXPECT_EQ(T->Height(), 20 + 2 * 16 + 4);
  EXPECT_EQ(T->Top() + T->Height(), Bottom);
}

TEST_F(TableBox, ProcedureRowsAreColumnsThenParameters) {
  TDataSet Cols;
  Cols.Fields().Add("TOTAL", ftFloat);
  Cols.Fields().Add("N", ftInteger);
  TParams Params;
  Params.CreateParam(ftInteger, "YEAR", ptInput)->SetValue(int64_t(2024));
  Params.CreateParam(ftString, "CUST", ptInput);
  Params.CreateParam(ftString, "NOTE", ptInputOutput)->SetValue(TNullValue{});
  auto* P = static_cast<TVXStoredProc*>(W->AddProc("GET_ORDERS", &Cols, &Params));
  ASSERT_NE(P, nullptr);
  // Two columns plus three parameters make five rows, columns first, so rows 2..4 are YEAR, CUST
  // and NOTE.
  ASSERT_EQ(P->Count(), 5);
  EXPECT_EQ(P->VisibleCount(), 5);
  EXPECT_EQ(P->Height(), 5 * 17 + 20 + 2 + 4);
  EXPECT_EQ(P->Items(2)->ParamType(), ptInput);
  // The in-out NOTE parameter is shown as an input row.
  EXPECT_EQ(P->Items(4)->ParamType(), ptInput);
  EXPECT_TRUE(P->Items(2)->Checked());
  EXPECT_FALSE(P->Items(3)->Checked());
  EXPECT_TRUE(P->Items(4)->IsNull());
  // A valued parameter is written as its literal, one without a value as :NAME and a null one as
  // NULL. The FROM clause, by contrast, names every parameter as :NAME.
  EXPECT_EQ(P->GetParameters(), "2024, :CUST, NULL");
  EXPECT_EQ(SQL(), "SELECT *\r\nFROM\r\n  GET_ORDERS(:YEAR, :CUST, :NOTE)\r\n");

  TDataSet Four;
  for (const char* C : {"A", "B", "C", "D"})
    Four.Fields().Add(C, ftString);
  TParams FourParams;
  for (const char* N : {"P1", "P2", "P3", "P4"})
    FourParams.CreateParam(ftString, N, ptInput);
  TVXTable* Long = W->AddProc("LONG", &Four, &FourParams);
  EXPECT_EQ(Long->Count(), 8);
  // Four columns plus four parameters make eight rows, which the six-row cap limits as for tables.
  EXPECT_EQ(Long->VisibleCount(), 6);
  TVXTable* NoParams = W->AddProc("NOPARAMS", &Four, nullptr);
  // Without a parameter list the box holds only its columns.
  EXPECT_EQ(NoParams->Count(), 4);
}

TEST_F(TableBox, ParameterRowsRunTheEntryEventOnceAndNeverTheCheckEvent) {
  TParams Params;
  Params.CreateParam(ftInteger, "YEAR", ptInput);
  TDataSet Cols;
  Cols.Fields().Add("TOTAL", ftFloat);
  TVXTable* P = W->AddProc("PROC", &Cols, &Params);
  int Entered = 0;
  int CheckEvents = 0;
  // OnCheckItem is counted to prove that parameter rows never fire it.
  W->OnCheckItem = [&](TVXTable*, TVXListItem*) { ++CheckEvents; };
  V->OnEnterProcParameter = [&](TCustomVexar*, TVXTable* Box, TVXListItem* Row) {
    ++Entered;
    EXPECT_EQ(Box, P);
    EXPECT_TRUE(Row->Entering());
    Row->SetValue(int64_t(7));
    Row->SetIsNull(false);
    // A tick from inside the entry event must not start a second entry, else the handler would
    // recurse.
    Row->SetCheck(true);  // from inside the event: no second entry
  };
  TVXListItem* Year = P->GetFieldItem("YEAR");
  Year->SetCheck(true);
  EXPECT_EQ(Entered, 1);
  EXPECT_EQ(CheckEvents, 0);
  EXPECT_TRUE(Year->Checked());
  EXPECT_FALSE(Year->Entering());
  // Parameter rows are left out of FieldState, so the one column TOTAL alone decides it.
  EXPECT_EQ(P->FieldState(), 0);  // parameters do not count
  EXPECT_EQ(static_cast<TVXStoredProc*>(P)->GetParameters(), "7");
  // Ticking all columns leaves the parameter rows alone.
  P->SetFieldState(2);
  // Ticking all rows reaches only the one column, hence exactly one check event and no new entry.
  EXPECT_EQ(CheckEvents, 1);
  EXPECT_EQ(Entered, 1);
}

TEST_F(TableBox, ParameterTextsAreLocaleFreeAndQuoted) {
  const QLocale Saved;
  // The German default locale uses a decimal comma. The expected "2.5" proves the texts ignore the
  // default locale.
  QLocale::setDefault(QLocale(QLocale::German));
  struct {
    const char* Name;
    TParamValue Value;
    TFieldType Type;
    const char* Expected;
  } Cases[] = {
      {"N", int64_t(12), ftInteger, "12"},
      {"F", 2.5, ftFloat, "2.5"},
      {"S", std::string("abc"), ftString, "'abc'"},
      {"Q", std::string("O'Hara"), ftString, "'O''Hara'"},
      {"B", true, ftBoolean, "T"},
      {"D", TDateTime{45000}, ftDate, "'2023-03-15'"},
      {"T", TDateTime{0.5}, ftTime, "'12:00:00'"},
      {"order no", TEmptyValue{}, ftString, ":ORDER_NO"},
      {"#1", TEmptyValue{}, ftString, ":1"},
      {"#", TEmptyValue{}, ftString, ":Par1"},
  };
  // Each case gets its own procedure box with a single parameter. Only EXPECT is used in the loop,
  // so the saved locale is always restored.
  for (const auto& C : Cases) {
    TParams Params;
    Params.CreateParam(C.Type, C.Name, ptInput)->SetValue(C.Value);
    TDataSet Cols;
    Cols.Fields().Add("R", ftString);
    auto* P = static_cast<TVXStoredProc*>(W->AddProc("P", &Cols, &Params));
    EXPECT_EQ(P->GetParameters(), C.Expected) << C.Name;
  }
  QLocale::setDefault(Saved);
}

}  // namespace
}  // namespace Vexar
