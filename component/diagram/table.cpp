/*
 * Builds and lays out a table box on the diagram. The constructor sizes the caption and the rows
 * from the work area's font and makes one column row per dataset field. The geometry methods
 * derive the caption, button, client and row rectangles from FLeft, FTop, FWidth, FHeight and the
 * scroll offset FFirstVisibleItem. Setters that move or resize the box repaint the old and new
 * bounds through Invalidate, then report to the work area so links follow. Row ticks flow from
 * TVXListItem::SetCheck through UpdateCheck into the box's three-valued field state. The work
 * area's single scroll bar is placed on the selected box by UpdateScrollBar.
 */
#include "component/diagram/table.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>

#include "component/diagram/workarea.h"
#include "component/messages.h"
#include "component/settings.h"
#include "component/vexar.h"
#include "parser/resource.h"
#include "platform/exception.h"
#include "platform/strutils.h"

namespace Vexar {

// GetDataName tests these groups before its switch; a type in none of them falls through to that
// switch.
const CompatibleFields sFloat{ftFloat, ftCurrency};
const CompatibleFields sNumeric{ftSmallint, ftInteger, ftWord, ftAutoInc, ftLargeint};
const CompatibleFields sString{ftString, ftMemo, ftFmtMemo, ftFixedChar, ftWideString};
const CompatibleFields sDateTime{ftDate, ftTime, ftDateTime};

namespace {

// Lower bounds for caption and row heights, used by the constructor and the height setters: with a
// small font a box still gets 20-pixel captions and 16-pixel rows.
constexpr int MinCaptionHeight = 20;
constexpr int MinItemHeight = 16;
// A new box is sized for at most this many rows; a dataset with 3 fields gets room for 3.
constexpr int InitialVisibleRows = 6;
// Width of one end button in ButtonAt's split of the button strip.
constexpr int ButtonGlyph = 12;
// Side of the square check icon that HitTest reports as htTCheck.
constexpr int CheckIcon = 12;
// Thickness of the edge band in which HitTest reports a resize zone on an expanded box.
constexpr int BorderZone = 4;

// Converts left/top/right/bottom edges to QRect's width form, so right and bottom stay exclusive:
// LTRB(10, 5, 30, 25) is 20 wide and 20 high.
QRect LTRB(int L, int T, int R, int B) {
  return QRect(L, T, R - L, B - T);
}
// Exclusive right edge; QRect::right() is one less.
int Right(const QRect& R) {
  return R.x() + R.width();
}
// Exclusive bottom edge; QRect::bottom() is one less.
int Bottom(const QRect& R) {
  return R.y() + R.height();
}

}  // namespace

// ---------------------------------------------------------------------------
// TVXListItem

TVXListItem::TVXListItem(TVXTable* Table, std::string BaseName, std::string Name,
                         TFieldType FieldType, TParamType ParamType)
    : FTable(Table),
      FBaseName(std::move(BaseName)),
      FName(std::move(Name)),
      FFieldType(FieldType),
      FParamType(ParamType) {}

// An input row that is not already inside the entry event lets the work area's DoEnterParameter
// run instead of storing Value. The guard clears FEntering even if that call throws, and a nested
// call from inside it takes the else branch.
void TVXListItem::SetCheck(bool Value) {
  if (FParamType == ptInput && !FEntering) {
    struct TGuard {
      bool& Flag;
      ~TGuard() { Flag = false; }
    } Guard{FEntering};
    FEntering = true;
    FTable->WorkArea()->DoEnterParameter(FTable, this);
  } else {
    FChecked = Value;
  }
  // Only column rows notify the work area, and only after the tick is stored.
  if (FParamType == ptOutput)
    FTable->WorkArea()->HandleCheckItem(FTable, this);
  // Repaints the check cell and recounts the field state, whichever branch ran.
  UpdateCheck(Value);
}

void TVXListItem::UpdateCheck(bool Value) {
  FChecked = Value;
  QRect Cell = FTable->GetItemRect(this);
  // The check mark lives in the leftmost square, one row height wide, so only that square is
  // repainted.
  Cell.setWidth(FTable->ItemHeight());
  FTable->WorkArea()->UpdateRect(Cell);
  // Parameter rows take no part in the field state.
  if (FParamType != ptOutput)
    return;
  // Field state is 2 when all columns are ticked, 0 when none are and 1 when they are mixed. The
  // count starts from this row's new value, and any column that differs makes it 1. For example,
  // ticking one of three unticked columns finds the other two still unticked, which gives 1.
  int State = Value ? 2 : 0;
  for (int i = 0; i < FTable->Count(); ++i) {
    const TVXListItem* Row = FTable->Items(i);
    if (Row->ParamType() == ptOutput && Row->Checked() != Value) {
      State = 1;
      break;
    }
  }
  // UpdateFieldState only stores the state and repaints the icon; SetFieldState would re-tick
  // every row.
  if (State != FTable->FieldState())
    FTable->UpdateFieldState(State);
}

void TVXListItem::SetSelect(bool Value) {
  FSelected = Value;
  QRect Text = FTable->GetItemRect(this);
  // Skips the check square, because selection shows in the name text to its right.
  Text.setLeft(Text.left() + FTable->ItemHeight());
  FTable->WorkArea()->UpdateRect(Text);
}

int TVXListItem::GetIndex() const {
  return FTable->IndexOf(this);
}

// The box computes this, since it alone knows the scrolling and collapse state.
QRect TVXListItem::GetBoundsRect() const {
  return FTable->GetFullItemRect(this);
}

std::string TVXListItem::GetDataName() const {
  // Group membership is tested before the switch. So ftCurrency yields Float and ftWideString
  // yields String, ftUnknown is shown as String, and a type in no case gives an empty text.
  if (sFloat.Contains(FFieldType))
    return "Float";
  if (sNumeric.Contains(FFieldType))
    return "Integer";
  if (sString.Contains(FFieldType) || FFieldType == ftUnknown)
    return "String";
  switch (FFieldType) {
    case ftBoolean:
      return "Boolean";
    case ftBCD:
      return "BCD";
    case ftDate:
      return "Date";
    case ftTime:
      return "Time";
    case ftDateTime:
      return "DateTime";
    case ftBytes:
      return "Bytes";
    case ftVarBytes:
      return "VarBytes";
    case ftBlob:
      return "Blob";
    case ftGraphic:
      return "Graphic";
    case ftParadoxOle:
      return "ParadoxOle";
    case ftDBaseOle:
      return "DBaseOle";
    case ftTypedBinary:
      return "Typed binary";
    case ftCursor:
      return "Cursor";
    case ftADT:
      return "ADT";
    case ftArray:
      return "Array";
    case ftReference:
      return "Reference";
    case ftDataSet:
      return "Data set";
    case ftOraBlob:
      return "Ora blob";
    case ftOraClob:
      return "Ora clob";
    case ftVariant:
      return "Variant";
    case ftInterface:
      return "Interface";
    case ftIDispatch:
      return "IDispatch";
    case ftGuid:
      return "Guid";
    default:
      return "";
  }
}

// ---------------------------------------------------------------------------
// TVXTable

namespace {
// Checks the pointer before the base class constructor receives it, because a member initializer
// is the earliest point that can run; the constructor body then dereferences WorkArea.
TVXWorkArea* CheckedWorkArea(TVXWorkArea* WorkArea) {
  if (!WorkArea)
    throw Exception(LoadResString(rsFloatTableInvalidParentForTable));
  return WorkArea;
}
}  // namespace

TVXTable::TVXTable(TVXWorkArea* WorkArea, const TDataSet* DataSet, const std::string& TableName)
    : TVXFloatObject(CheckedWorkArea(WorkArea)), FTableName(TableName) {
  const int FontHeight = WorkArea->FontHeight();
  // The caption is 4 pixels taller than the font and a row is as tall as the font, each raised to
  // its minimum. For example, a 13-pixel font gives a 20-pixel caption (17 raised to 20) and
  // 16-pixel rows.
  FCaptionHeight = std::max(FontHeight + 4, MinCaptionHeight);
  FItemHeight = std::max(FontHeight, MinItemHeight);
  // Rows are assigned first because AssignItems sets FVisibleCount, which InitialHeight reads.
  AssignItems(DataSet);
  FHeight = InitialHeight();
}

TVXTable::~TVXTable() = default;

int TVXTable::InitialHeight() const {
  // Each row takes its height plus a 1-pixel separator. With border 2 and indent 2, six 16-pixel
  // rows under a 20-pixel caption give 6*17 + 20 + 2 + 4 = 128.
  return FVisibleCount * (FItemHeight + 1) + FCaptionHeight + FBorderWidth + 2 * FClientIndent;
}

void TVXTable::AssignItems(const TDataSet* DataSet) {
  // The current row is cleared before the rows it points to are freed.
  FCurrentItem = nullptr;
  FItems.clear();
  FFirstVisibleItem = 0;
  // Without a dataset the box has no rows and FVisibleCount keeps its previous value.
  if (!DataSet)
    return;
  const TFields& Fields = DataSet->Fields();
  FVisibleCount = std::min(Fields.Count(), InitialVisibleRows);
  FItems.reserve(Fields.Count());
  for (int i = 0; i < Fields.Count(); ++i) {
    const TField* F = Fields.Fields(i);
    AddItem(std::make_unique<TVXListItem>(this, F->FieldName(), F->FieldName(), F->DataType(),
                                          ptOutput));
  }
}

void TVXTable::AddItem(std::unique_ptr<TVXListItem> Item) {
  FItems.push_back(std::move(Item));
}

namespace {
// Whether S is empty or only blanks and control characters.
bool IsBlank(const std::string& S) {
  // The unsigned cast makes bytes above 127, such as parts of UTF-8 characters, count as
  // non-blank.
  for (char C : S)
    if (static_cast<unsigned char>(C) > ' ')
      return false;
  return true;
}
}  // namespace

void TVXTable::SetAlias(const std::string& Value) {
  if (Value == FAlias)
    return;
  // The old effective name is taken before FAlias changes, so the work area can re-index the box.
  // Only a listed box is in that index.
  const std::string Old = AliasName();
  FAlias = Value;
  if (FListed)
    FWorkArea->AliasChanged(this, Old);
  // Repaints the old bounds before any widening; SetWidth then repaints the widened bounds itself.
  Invalidate(GetBoundsRect());
  // The caption shows the alias beside the table name: the box widens so
  // that the whole caption fits, as it does when it is added.
  const int Fit = CaptionRect(true).width();
  if (Fit > FWidth)
    SetWidth(Fit);
}

const std::string& TVXTable::AliasName() const {
  // Returns a reference to either member, so no copy is made.
  return IsBlank(FAlias) ? FTableName : FAlias;
}

std::string TVXTable::GetCaption() const {
  return IsBlank(FAlias) ? FTableName : FTableName + " (" + FAlias + ")";
}

TVXListItem* TVXTable::GetFieldItem(const std::string& Name) const {
  for (const auto& Row : FItems)
    if (Row->Name() == Name)
      return Row.get();
  return nullptr;
}

TVXListItem* TVXTable::Items(int Index) const {
  // An index out of range gives null, not an exception.
  return Index >= 0 && Index < Count() ? FItems[Index].get() : nullptr;
}

int TVXTable::IndexOf(const TVXListItem* Item) const {
  // The owner check rejects rows of other boxes before the linear search.
  if (!Item || Item->Table() != this)
    return -1;
  for (int i = 0; i < Count(); ++i)
    if (FItems[i].get() == Item)
      return i;
  return -1;
}

QRect TVXTable::GetBoundsRect() const {
  // A collapsed box is only its caption strip.
  return QRect(FLeft, FTop, FWidth, FExpand ? FHeight : FCaptionHeight);
}

QRect TVXTable::GetCaptionRect() const {
  const QRect B = GetBoundsRect();
  const int T = B.top() + FBorderWidth;
  // The text starts after a square of caption height on the left, where the check icon sits, and
  // ends before the buttons strip.
  return LTRB(B.left() + FCaptionHeight + FBorderWidth, T, Right(B) - FButtonsWidth - FBorderWidth,
              T + FCaptionHeight - 2 * FBorderWidth);
}

QRect TVXTable::GetClientRect() const {
  const QRect B = GetBoundsRect();
  const int Inset = FBorderWidth + FClientIndent;
  // The client area begins under the caption and is inset by border plus indent on the other
  // sides.
  return LTRB(B.left() + Inset, FTop + FCaptionHeight + FClientIndent, Right(B) - Inset,
              Bottom(B) - Inset);
}

QRect TVXTable::GetButtonRect() const {
  // The buttons fill the right end of the caption strip, inside the border.
  return LTRB(FLeft + FWidth - FBorderWidth - FButtonsWidth, FTop + FBorderWidth,
              FLeft + FWidth - FBorderWidth, FTop + FCaptionHeight);
}

QRect TVXTable::WindowRect(const QRect& R) const {
  // Subtracts the scroll position: at scroll (100, 50), a diagram rectangle at (150, 80) lands at
  // (50, 30) in the window.
  return R.translated(-FWorkArea->ScrollX(), -FWorkArea->ScrollY());
}

QRect TVXTable::GetItemRect(const TVXListItem* Item) const {
  const int i = IndexOf(Item);
  if (i < 0)
    return QRect();
  const QRect B = WindowRect(GetBoundsRect());
  const int Inset = FBorderWidth + FClientIndent;
  // Row i sits (i - FFirstVisibleItem) steps of row height plus one below the caption, so
  // scrolled-off rows get rectangles outside the client area. With caption 20, rows of 16 and
  // first visible row 2, row 4 starts 20 + 1 + 17*2 = 55 below the box top.
  const int T = B.top() + FCaptionHeight + 1 + (FItemHeight + 1) * (i - FFirstVisibleItem);
  return LTRB(B.left() + Inset, T, Right(B) - Inset, T + FItemHeight);
}

QRect TVXTable::GetFullItemRect(const TVXListItem* Item) const {
  const int i = IndexOf(Item);
  if (i < 0)
    return QRect();
  const QRect B = GetBoundsRect();
  // A collapsed box attaches every row's links to its caption strip.
  if (!FExpand)
    return B;
  // Rows scrolled off the top also attach to the caption strip.
  if (i < FFirstVisibleItem)
    return QRect(FLeft, FTop, FWidth, FCaptionHeight);
  const int T = FTop + FCaptionHeight + 1 + (FItemHeight + 1) * (i - FFirstVisibleItem);
  if (i < FFirstVisibleItem + FVisibleCount)
    return LTRB(FLeft, T, FLeft + FWidth, T + FItemHeight);
  // The first row below the view gets the strip from its top down to the client bottom, which may
  // be a partial row.
  if (i == FFirstVisibleItem + FVisibleCount)
    return LTRB(FLeft, T, FLeft + FWidth, FTop + FHeight - FBorderWidth - FClientIndent);
  // All rows further down share the bottom border strip.
  return LTRB(FLeft, FTop + FHeight - FBorderWidth, FLeft + FWidth, FTop + FHeight);
}

// Only rows that exist and are wholly visible answer: a point below the last
// row, or below the visible rows, finds none.
TVXListItem* TVXTable::GetItemAt(int /*X*/, int Y) const {
  // Scans the visible rows from the top and returns the first whose exclusive bottom lies below Y.
  // With the caption ending at window y 20 and rows of 16, row 0 covers 21 to 36, so y 37 picks
  // row 1.
  const int Last = std::min(FFirstVisibleItem + FVisibleCount, Count());
  for (int i = std::max(FFirstVisibleItem, 0); i < Last; ++i) {
    const QRect R = GetItemRect(FItems[i].get());
    if (Bottom(R) > Y)
      return FItems[i].get();
  }
  return nullptr;
}

QRect TVXTable::CaptionRect(bool Fit) const {
  // Measures the caption in the work area's font made bold. An empty caption is measured as one
  // space, so the width is never zero.
  QFont Bold = FWorkArea->GetFont();
  Bold.setBold(true);
  const std::string Caption = GetCaption();
  const int W = QFontMetrics(Bold).horizontalAdvance(
      QString::fromStdString(Caption.empty() ? std::string(" ") : Caption));
  const int T = FTop + FBorderWidth;
  const int B = FTop + FCaptionHeight - FBorderWidth;
  if (!Fit) {
    // Fit false gives the text width plus 2, starting from the caption text's left edge.
    const int L = GetCaptionRect().left();
    return LTRB(L, T, L + W + 2, B);
  }
  // Fit true spans the whole box width needed: the check square, both borders, the buttons and the
  // text. With caption 20, border 2, buttons 40 and text 70, that is 20 + 4 + 40 + 70 + 2 = 136.
  return LTRB(FLeft, T, FLeft + FCaptionHeight + 2 * FBorderWidth + FButtonsWidth + W + 2, B);
}

int TVXTable::ButtonAt(int X) const {
  // Splits the button strip at window X: the first 13 pixels are button 0, pixels past right minus
  // 14 are button 2, and the rest are button 1. For a 40-wide strip at x 100, x 112 is button 0,
  // 113 to 126 is button 1, and 127 up is button 2.
  const QRect R = WindowRect(GetButtonRect());
  if (X < R.left() + ButtonGlyph + 1)
    return 0;
  if (X > Right(R) - ButtonGlyph - 2)
    return 2;
  return 1;
}

TTableHitTest TVXTable::HitTest(const QPoint& Window) {
  // Adds the scroll position back, because the bounds are kept in diagram coordinates.
  const QPoint P = Window + QPoint(FWorkArea->ScrollX(), FWorkArea->ScrollY());
  const QRect B = GetBoundsRect();
  if (!B.contains(P))
    return htTOutSide;
  const int X = P.x();
  const int Y = P.y();
  // Edge zones apply only to an expanded box. Left and right are tested before top and bottom, and
  // a corner wins over its plain edges.
  if (FExpand) {
    const bool L = X >= FLeft && X < FLeft + BorderZone;
    const bool R = FLeft + FWidth >= X && X + BorderZone > FLeft + FWidth;
    const bool T = Y >= FTop && Y < FTop + BorderZone;
    const bool Bo = FTop + FHeight >= Y && Y + BorderZone > FTop + FHeight;
    if (L)
      return T ? htTLeftTop : Bo ? htTLeftBottom : htTLeft;
    if (R)
      return T ? htTRightTop : Bo ? htTRightBottom : htTRight;
    if (T)
      return htTTop;
    if (Bo)
      return htTBottom;
  }
  // Within the caption, the buttons win over the check icon.
  if (Y < FTop + FCaptionHeight) {
    if (GetButtonRect().contains(P))
      return htTbutton;
    // The check icon, hit where it is drawn.
    if (QRect(FLeft + FBorderWidth + 4, FTop + FBorderWidth + 2, CheckIcon, CheckIcon).contains(P))
      return htTCheck;
    return htTCaption;
  }
  return htTClient;
}

void TVXTable::SetSelect(bool Value) {
  TVXFloatObject::SetSelect(Value);
  Invalidate(GetBoundsRect());
  // Selecting shows the shared bar when this box needs one. Unselecting hides it, and so does
  // selecting a box that needs none while it is the work area's selected object.
  if (Value && UpdateScrollBar())
    FWorkArea->ScrollBar()->show();
  else if (!Value || FWorkArea->SelectedObject() == this)
    FWorkArea->ScrollBar()->hide();
}

QColor TVXTable::GetClientColor() const {
  // The colour comes from the owner's palette on each call.
  return ColorToQColor(FWorkArea->Owner()->Palette()->TableClient(), FWorkArea);
}

void TVXTable::Invalidate(const QRect& R) const {
  FWorkArea->UpdateRect(WindowRect(R));
}

void TVXTable::SetLeft(int X) {
  if (X != FLeft)
    MoveTable(X - FLeft, 0);
}

void TVXTable::SetTop(int Y) {
  if (Y != FTop)
    MoveTable(0, Y - FTop);
}

void TVXTable::MoveTable(int DX, int DY) {
  const QRect Old = GetBoundsRect();
  // Clamps the new position onto the plane, using the current height, so a collapsed box may sit
  // lower than an expanded one could. The clamped distances then replace DX and DY.
  const int NewLeft = std::clamp(FLeft + DX, 0, std::max(0, TVXWorkArea::PlaneSize - FWidth));
  const int NewTop = std::clamp(FTop + DY, 0, std::max(0, TVXWorkArea::PlaneSize - Old.height()));
  DX = NewLeft - FLeft;
  DY = NewTop - FTop;
  // A move blocked entirely by the plane's edge repaints and notifies nothing.
  if (DX == 0 && DY == 0)
    return;
  Invalidate(Old);
  FLeft = NewLeft;
  FTop = NewTop;
  Invalidate(GetBoundsRect());
  QScrollBar* Bar = FWorkArea->ScrollBar();
  // The shared scroll bar is a window child, so it is shifted by the same distance to stay on the
  // box.
  if (FWorkArea->SelectedObject() == this && Bar->isVisible())
    Bar->move(Bar->pos() + QPoint(DX, DY));
  FWorkArea->HandleMoveControl(this);
}

void TVXTable::MoveLeft(int DX) {
  // Dragging the left edge keeps the right edge fixed. DX is capped so the width stays at least
  // caption + buttons + 20 and the left edge stays at 0 or more; for example, width 100 at left 10
  // allows DX from -10 to 20.
  const int MinWidth = FCaptionHeight + FButtonsWidth + 20;
  DX = std::min(DX, FWidth - MinWidth);
  DX = std::max(DX, -FLeft);
  if (DX == 0)
    return;
  Invalidate(GetBoundsRect());
  FLeft += DX;
  FWidth -= DX;
  Invalidate(GetBoundsRect());
  if (FSelected && UpdateScrollBar())
    FWorkArea->ScrollBar()->show();
  FWorkArea->HandleResizeControl(this);
}

void TVXTable::MoveUpper(int DY) {
  // The top edge works the same way, with a minimum height of caption, two rows and 4, which is 56
  // with defaults. The visible row count then follows the new height.
  const int MinHeight = FCaptionHeight + 2 * FItemHeight + 4;
  DY = std::min(DY, FHeight - MinHeight);
  DY = std::max(DY, -FTop);
  if (DY == 0)
    return;
  Invalidate(GetBoundsRect());
  FTop += DY;
  FHeight -= DY;
  UpdateVisibleCount();
  Invalidate(GetBoundsRect());
  FWorkArea->HandleResizeControl(this);
}

void TVXTable::SetWidth(int W) {
  // The minimum is applied again inside the plane limit, so a box near the plane's right edge can
  // still keep its minimum width.
  W = std::max(W, FCaptionHeight + FButtonsWidth + 20);
  W = std::min(W, std::max(TVXWorkArea::PlaneSize - FLeft, FCaptionHeight + FButtonsWidth + 20));
  if (W == FWidth)
    return;
  Invalidate(GetBoundsRect());
  FWidth = W;
  Invalidate(GetBoundsRect());
  if (FSelected && UpdateScrollBar())
    FWorkArea->ScrollBar()->show();
  FWorkArea->HandleResizeControl(this);
}

void TVXTable::SetHeight(int H) {
  // Only a minimum applies here; the plane does not limit the height.
  H = std::max(H, 2 * FItemHeight + FCaptionHeight + 4);
  if (H == FHeight)
    return;
  Invalidate(GetBoundsRect());
  FHeight = H;
  UpdateVisibleCount();
  Invalidate(GetBoundsRect());
  FWorkArea->HandleResizeControl(this);
}

void TVXTable::UpdateVisibleCount() {
  // Counts the rows that fit below the caption, border, both indents and one pixel, each row with
  // its separator. Height 140 with caption 20 and rows of 16 gives (140 - 20 - 2 - 4 - 1) / 17 =
  // 6.
  FVisibleCount = std::max(
      0, (FHeight - FCaptionHeight - FBorderWidth - 2 * FClientIndent - 1) / (FItemHeight + 1));
  // If the larger view would show blank space past the end, it scrolls back so the last row sits
  // at the bottom.
  if (FFirstVisibleItem + FVisibleCount > Count())
    SetFirstVisibleItem(Count() - FVisibleCount);
  if (FSelected) {
    if (UpdateScrollBar())
      FWorkArea->ScrollBar()->show();
    else
      FWorkArea->ScrollBar()->hide();
  }
}

void TVXTable::SetExpand(bool Value) {
  if (Value == FExpand)
    return;
  // The full expanded rectangle is repainted so that either direction draws or clears the rows
  // area.
  const QRect Full(FLeft, FTop, FWidth, FHeight);
  FExpand = Value;
  Invalidate(Full);
  if (FSelected) {
    if (Value && UpdateScrollBar())
      FWorkArea->ScrollBar()->show();
    else
      FWorkArea->ScrollBar()->hide();
  }
  FWorkArea->HandleResizeControl(this);
}

void TVXTable::SetCaptionHeight(int H) {
  // A negative height counts by its size, and zero is ignored; the stored value is raised to the
  // minimum.
  H = std::abs(H);
  if (H == 0 || H == FCaptionHeight)
    return;
  FCaptionHeight = std::max(H, MinCaptionHeight);
}

void TVXTable::SetItemHeight(int H) {
  H = std::abs(H);
  if (H == 0 || H == FItemHeight)
    return;
  FItemHeight = std::max(H, MinItemHeight);
}

void TVXTable::SetFirstVisibleItem(int I) {
  // Clamps to 0..Count-VisibleCount: with 10 rows and 6 visible, 7 becomes 4, and with fewer rows
  // than fit, any value becomes 0.
  I = std::max(std::min(I, Count() - FVisibleCount), 0);
  if (I == FFirstVisibleItem)
    return;
  Invalidate(GetClientRect());
  FFirstVisibleItem = I;
  if (FSelected)
    UpdateScrollBar();
  // Links attached to rows move when the view scrolls, so the work area is told.
  FWorkArea->HandleResizeControl(this);
}

bool TVXTable::UpdateScrollBar() {
  // There is no bar for an unselected or collapsed box, or when all rows fit.
  if (!FSelected || !FExpand || Count() <= FVisibleCount)
    return false;
  const QRect C = WindowRect(GetClientRect());
  QScrollBar* Bar = FWorkArea->ScrollBar();
  // Blocks the bar's signals so that setting its geometry, range and value emits nothing to its
  // listeners.
  const QSignalBlocker Block(Bar);
  Bar->setGeometry(Right(C) - FScrollBarWidth, C.top(), FScrollBarWidth, C.height());
  // The range ends at the last valid first row, and one page is a view less one row, at least 1.
  Bar->setRange(0, Count() - FVisibleCount);
  Bar->setValue(FFirstVisibleItem);
  Bar->setPageStep(std::max(1, FVisibleCount - 1));
  return true;
}

void TVXTable::SetCurrentItem(TVXListItem* Item) {
  // Rows of other boxes are ignored; null clears the current row.
  if (Item == FCurrentItem || (Item && IndexOf(Item) < 0))
    return;
  // Repaints the old row and the new row so the highlight moves.
  if (FCurrentItem)
    FWorkArea->UpdateRect(GetItemRect(FCurrentItem));
  FCurrentItem = Item;
  if (Item)
    FWorkArea->UpdateRect(GetItemRect(Item));
}

void TVXTable::SetFieldState(int S) {
  // Stores the state first, then sets every column through SetCheck so the work area hears each
  // change; any state other than 2 unticks. Each row's UpdateCheck recounts the state as the loop
  // goes.
  UpdateFieldState(S);
  for (const auto& Row : FItems)
    if (Row->ParamType() == ptOutput)
      Row->SetCheck(S == 2);
}

void TVXTable::UpdateFieldState(int S) {
  S = std::clamp(S, 0, 2);
  if (S == FFieldState)
    return;
  // Repaints only the caption's left square, where the check icon is drawn.
  Invalidate(QRect(FLeft, FTop, FCaptionHeight, FCaptionHeight));
  FFieldState = S;
}

void TVXTable::Close() {
  FWorkArea->CloseTable(this);
}

void TVXTable::Unlink() {
  FWorkArea->UnlinkTable(this);
}

void TVXTable::PopupMenu(QMenu* Menu, int, int, TTableHitTest Hit) {
  if (Hit != htTCaption || !Menu)
    return;
  // The actions can fire after this box has closed. So the lambdas capture a guarded work-area
  // pointer and the box's serial rather than this, and look the box up again; a missing or closing
  // box does nothing.
  QPointer<TVXWorkArea> Area = FWorkArea;
  const uint64_t Id = Serial();
  auto Alive = [Area, Id]() -> TVXTable* {
    TVXTable* Box = Area ? Area->TableBySerial(Id) : nullptr;
    return Box && !Box->Closing() ? Box : nullptr;
  };
  QAction* Delete = Menu->addAction(QString::fromStdString(LoadResString(rsFloatTableDeleteTable)));
  // Using the work area as the connection context drops the connection when the work area is
  // destroyed.
  QObject::connect(Delete, &QAction::triggered, Area, [Area, Alive] {
    GuardedCall(Area, [&] {
      if (TVXTable* Box = Alive())
        Box->Close();
    });
  });
  Menu->addSeparator();
  QAction* Rename = Menu->addAction(QString::fromStdString(LoadResString(rsFloatTableRenameTable)));
  QObject::connect(Rename, &QAction::triggered, Area, [Area, Alive] {
    GuardedCall(Area, [&] {
      if (TVXTable* Box = Alive())
        Area->EditAlias(Box);
    });
  });
}

}  // namespace Vexar
