/*
 * Implements the scrolling diagram that owns the table boxes, the links between their rows, and
 * the joins that group links by box pair, and keeps these in step with the parser's table and join
 * definitions. FTables runs front to back: new boxes and boxes brought forward go to index 0, and
 * painting starts there. Adding or removing a box or link first asks the owner through
 * DoAddRemoveTable or DoAddRemoveLink. It then updates the alias index, the pair index and the
 * left-sorted placement cache, repaints the affected area and fires the matching On... callback.
 * Closed boxes wait in FClosed until a queued call frees them, after every reference to them has
 * been dropped.
 */
#include "component/diagram/workarea.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <queue>

#include "component/diagram/links.h"
#include "component/diagram/storedproc.h"
#include "component/diagram/table.h"
#include "component/messages.h"
#include "component/vexar.h"
#include "parser/resource.h"
#include "platform/exception.h"
#include "platform/strutils.h"

namespace Vexar {

namespace {

// Where placement of a new box starts and where each arranged row begins. BoxGap is the space
// PlaceBox leaves after a box it moves past.
constexpr int FirstLeft = 50;
constexpr int FirstTop = 20;
constexpr int BoxGap = 10;
// Between the boxes of a loaded statement: wide enough for the links'
// end stubs and markers and a readable stretch of line between them.
constexpr int ArrangeGapX = 50;
constexpr int ArrangeGapY = 40;
// The narrowest width rows wrap at, and the least width assumed for a
// diagram that is not shown yet.
constexpr int ArrangeMinWidth = 300;
constexpr int ArrangeHiddenWidth = 800;

// A work area without an owner throws here, before any member is built.
TCustomVexar* CheckedOwner(TCustomVexar* Owner) {
  if (!Owner)
    throw Exception(LoadResString(rsFloatPanelIsNotValidWorkArea));
  return Owner;
}

// A pixel-sized font gives its size directly; a point-sized one falls back to its metrics' line
// height.
int PixelHeight(const QFont& Font) {
  return Font.pixelSize() > 0 ? Font.pixelSize() : QFontMetrics(Font).height();
}

}  // namespace

// Keeps the alias edit's commit to one per edit: Enter and focus loss
// commit, Escape drops the text.
// The search box hands its keys to a handler and hides on focus loss.
class TVXAliasEditFilter : public QObject {
 public:
  // Done gets true to commit and false to cancel. Key, when set, sees each key press first and
  // consumes it by setting its flag. The filter is parented to the work area.
  TVXAliasEditFilter(TVXWorkArea* Area, std::function<void(bool)> Done,
                     std::function<void(QKeyEvent*, bool&)> Key = nullptr)
      : QObject(Area), FDone(std::move(Done)), FKey(std::move(Key)) {}

 protected:
  // With a key handler, only that handler decides about keys. Without one, Enter and Return commit
  // and Escape cancels; other keys pass on. Focus loss calls Done with true if there is one,
  // otherwise it hides the watched widget, and the event still passes on.
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::KeyPress) {
      auto* K = static_cast<QKeyEvent*>(Event);
      if (FKey) {
        bool Handled = false;
        FKey(K, Handled);
        if (Handled)
          return true;
      } else if (K->key() == Qt::Key_Escape || K->key() == Qt::Key_Return ||
                 K->key() == Qt::Key_Enter) {
        FDone(K->key() != Qt::Key_Escape);
        return true;
      }
    } else if (Event->type() == QEvent::FocusOut) {
      if (FDone)
        FDone(true);
      else if (auto* W = qobject_cast<QWidget*>(Watched))
        W->hide();
    }
    return QObject::eventFilter(Watched, Event);
  }

 private:
  std::function<void(bool)> FDone;
  std::function<void(QKeyEvent*, bool&)> FKey;
};

TVXWorkArea::TVXWorkArea(TCustomVexar* Owner, QWidget* Parent)
    : QAbstractScrollArea(Parent), FOwner(CheckedOwner(Owner)) {
  setObjectName("WorkArea");
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  viewport()->setMouseTracking(true);
  UpdateScrollRanges();
  // Seeds caption and row heights; HandleSetFont recomputes it when the font changes.
  FFontHeight = PixelHeight(font());

  // This bar scrolls the selected box's rows rather than the plane: its value goes to
  // HandleScrollTableContents.
  FScrollBar = new QScrollBar(Qt::Vertical, viewport());
  FScrollBar->setObjectName("BoxScrollBar");
  FScrollBar->setFocusPolicy(Qt::NoFocus);
  FScrollBar->hide();
  connect(FScrollBar, &QScrollBar::valueChanged, this, [this](int Position) {
    GuardedCall(this, [&] { HandleScrollTableContents(Position); });
  });

  FAliasEdit = new QLineEdit(viewport());
  FAliasEdit->setObjectName("AliasEdit");
  FAliasEdit->setFrame(false);
  FAliasEdit->hide();
  FAliasEdit->installEventFilter(new TVXAliasEditFilter(this, [this](bool Commit) {
    GuardedCall(this, [&] {
      if (Commit)
        CommitAliasEdit();
      else
        CancelAliasEdit();
    });
  }));

  FFindEdit = new QLineEdit(viewport());
  FFindEdit->setObjectName("FindEdit");
  // The height is fixed; the width follows the typed text.
  FFindEdit->setFixedHeight(15);
  FFindEdit->hide();

  FPopup = new QMenu(this);
  FPopup->setObjectName("DiagramMenu");

  // A tooltip-style label, shown when FHintTimer fires after 500 ms and hidden by FHintHideTimer
  // after 2 s.
  FHintWindow = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint);
  FHintWindow->setObjectName("HintWindow");
  FHintWindow->setMaximumWidth(200);
  FHintWindow->setWordWrap(true);
  FHintWindow->setAutoFillBackground(true);
  FHintWindow->setStyleSheet(
      "QLabel { background: #ffffe1; border: 1px solid black; padding: 1px; }");
  FHintWindow->hide();
  FHintTimer = new QTimer(this);
  FHintTimer->setSingleShot(true);
  FHintTimer->setInterval(500);
  connect(FHintTimer, &QTimer::timeout, this,
          [this] { GuardedCall(this, [this] { ShowHint(); }); });
  FHintHideTimer = new QTimer(this);
  FHintHideTimer->setSingleShot(true);
  FHintHideTimer->setInterval(2000);
  connect(FHintHideTimer, &QTimer::timeout, this, [this] { HideHint(); });
  // Every 200 ms, scrolls the drop box by FDragScrollStep rows. It stops itself once the drop box
  // is gone or closing.
  FDragScrollTimer = new QTimer(this);
  FDragScrollTimer->setInterval(200);
  connect(FDragScrollTimer, &QTimer::timeout, this, [this] {
    GuardedCall(this, [this] {
      if (FDropTable && !FDropTable->Closing())
        FDropTable->SetFirstVisibleItem(FDropTable->FirstVisibleItem() + FDragScrollStep);
      else
        FDragScrollTimer->stop();
    });
  });
  FFindEdit->installEventFilter(
      new TVXAliasEditFilter(this, nullptr, [this](QKeyEvent* E, bool& Handled) {
        GuardedCall(this, [&] { HandleFindFieldKey(E, Handled); });
      }));
  // Clearing the text hides the search box and gives focus back to the diagram. Otherwise the box
  // grows to the text's width plus 20 pixels, and the search only reaches FFindTable while it is
  // still listed.
  connect(FFindEdit, &QLineEdit::textEdited, this, [this](const QString& Text) {
    GuardedCall(this, [&] {
      if (Text.isEmpty()) {
        FFindEdit->hide();
        setFocus();
        return;
      }
      FFindEdit->setFixedWidth(FFindEdit->fontMetrics().horizontalAdvance(Text) + 20);
      if (FFindTable && IndexOfTable(FFindTable) >= 0)
        FFindTable->HandleFindField(Text.toStdString());
    });
  });
}

// Silent: the component removes its views before the model; nothing here
// reaches the model or the component's events.
TVXWorkArea::~TVXWorkArea() {
  // Raw pointers are dropped first. Then links go before the joins and boxes they refer to, and
  // the closed boxes go last.
  FSelectedObject = nullptr;
  FHotObject = nullptr;
  FAliasTarget = nullptr;
  FLinks.clear();
  FJoinIndex.clear();
  FJoins.clear();
  FTables.clear();
  FClosed.clear();
}

// ---------------------------------------------------------------------------
// Contents

TVXTable* TVXWorkArea::Tables(int Index) const {
  // An out-of-range index gives null rather than failing; Links and Joins below do the same.
  return Index >= 0 && Index < TablesCount() ? FTables[Index].get() : nullptr;
}

// Null gives -1. Elsewhere, a result of 0 or more serves as the test that a box pointer is still
// listed.
int TVXWorkArea::IndexOfTable(const TVXTable* Table) const {
  if (!Table)
    return -1;
  for (int i = 0; i < TablesCount(); ++i)
    if (FTables[i].get() == Table)
      return i;
  return -1;
}

TVXLink* TVXWorkArea::Links(int Index) const {
  return Index >= 0 && Index < LinksCount() ? FLinks[Index].get() : nullptr;
}

int TVXWorkArea::IndexOfLink(const TVXLink* Link) const {
  if (!Link)
    return -1;
  for (int i = 0; i < LinksCount(); ++i)
    if (FLinks[i].get() == Link)
      return i;
  return -1;
}

TVXJoin* TVXWorkArea::Joins(int Index) const {
  return Index >= 0 && Index < JoinsCount() ? FJoins[Index].get() : nullptr;
}

// Lookups by serial let FPendingArrange outlive closed boxes: a serial whose box is gone finds
// nothing.
TVXTable* TVXWorkArea::TableBySerial(uint64_t Serial) const {
  for (const auto& T : FTables)
    if (T->Serial() == Serial)
      return T.get();
  return nullptr;
}

TVXLink* TVXWorkArea::LinkBySerial(uint64_t Serial) const {
  for (const auto& L : FLinks)
    if (L->Serial() == Serial)
      return L.get();
  return nullptr;
}

// Only a listed, non-closing box or a listed link can be selected; any other object is ignored and
// the old selection stays. Null clears the selection. The old object is unselected before the new
// one is selected.
void TVXWorkArea::SetSelectedObject(TVXFloatObject* Object) {
  if (Object == FSelectedObject)
    return;
  auto* Box = dynamic_cast<TVXTable*>(Object);
  auto* Link = dynamic_cast<TVXLink*>(Object);
  if (Object && !(Box && IndexOfTable(Box) >= 0 && !Box->Closing()) &&
      !(Link && IndexOfLink(Link) >= 0))
    return;
  if (FSelectedObject)
    FSelectedObject->SetSelect(false);
  FSelectedObject = Object;
  if (Object)
    Object->SetSelect(true);
}

// AddPanel and AddProc differ only in the box class they build.
TVXTable* TVXWorkArea::AddPanel(const std::string& Name, const TDataSet* DataSet) {
  return AddBox(std::make_unique<TVXTable>(this, DataSet, Name), Name);
}

TVXTable* TVXWorkArea::AddProc(const std::string& Name, const TDataSet* DataSet,
                               const TParams* Params) {
  return AddBox(std::make_unique<TVXStoredProc>(this, DataSet, Name, Params), Name);
}

// Name, or Name followed by the first number n = 1, 2, ... that no box goes
// by; Number is 0 when Name itself is free.
std::string TVXWorkArea::UniqueAlias(const std::string& Name, int& Number) const {
  // For example, with EMP and EMP1 taken, Name EMP tries EMP, then EMP1, then EMP2, and returns
  // EMP2 with Number 2.
  Number = 0;
  std::string Candidate = Name;
  while (FAliasIndex.count(Candidate))
    Candidate = Name + std::to_string(++Number);
  return Candidate;
}

// One alias can list several boxes; GetTable and RenameTable handle that case.
void TVXWorkArea::IndexAlias(TVXTable* Box) {
  FAliasIndex[Box->AliasName()].push_back(Box);
}

// When the last box leaves an alias, the entry is dropped, so UniqueAlias sees that name as free
// again.
void TVXWorkArea::UnindexAlias(TVXTable* Box, const std::string& Alias) {
  auto It = FAliasIndex.find(Alias);
  if (It == FAliasIndex.end())
    return;
  std::vector<TVXTable*>& Boxes = It->second;
  Boxes.erase(std::remove(Boxes.begin(), Boxes.end(), Box), Boxes.end());
  if (Boxes.empty())
    FAliasIndex.erase(It);
}

// Old must be the alias before the change; IndexAlias reads the box's current one.
void TVXWorkArea::AliasChanged(TVXTable* Box, const std::string& Old) {
  UnindexAlias(Box, Old);
  IndexAlias(Box);
}

// Moves Bounds right, from its place, past the boxes it overlaps: at the
// front-most box it overlaps, its left becomes that box's right + 10, and
// the search starts again, until it overlaps none. The result is kept on
// the plane.
//
// Bounds only moves right, and at each position only boxes whose left edge
// lies within the widest box's width of it can overlap it: a binary search
// over the boxes ordered by their left edges finds them. The positions of
// the last search are kept: when the only change since is the box it placed
// (the newest, so the front-most) and the new box has the same size, the
// new search takes the old positions up to the first one that overlaps that
// box and goes on from its right edge.
QRect TVXWorkArea::PlaceBox(const QRect& Bounds) const {
  const int W = Bounds.width();
  const int Top = Bounds.top();
  const int Bottom = Bounds.top() + Bounds.height();
  // The cache is rebuilt after anything marked it stale (a move, resize or close). A rebuild also
  // drops the kept positions, which were found against the old layout.
  if (!FByLeftValid) {
    FByLeft.clear();
    FWidest = 0;
    for (const auto& T : FTables) {
      FByLeft.push_back(T.get());
      FWidest = std::max(FWidest, T->Width());
    }
    std::stable_sort(FByLeft.begin(), FByLeft.end(),
                     [](const TVXTable* A, const TVXTable* B) { return A->Left() < B->Left(); });
    FByLeftValid = true;
    FPlaceChain.clear();
  }
  // Comparisons are strict, so boxes that only share an edge do not overlap, and an empty box
  // overlaps nothing.
  auto Overlaps = [&](const QRect& B, int X) {
    return !B.isEmpty() && B.left() < X + W && B.left() + B.width() > X && B.top() < Bottom &&
           Top < B.top() + B.height();
  };
  int X = Bounds.left();
  // The replay needs the same start, size and top as the last search, and the box placed last must
  // still be the front-most.
  const bool Replay = !FPlaceChain.empty() && FPlaceChain.front() == X &&
                      FPlaceSize == Bounds.size() && FPlaceTop == Top && FPlacedBox &&
                      FPlacedBox == FTables.front().get();
  if (Replay) {
    const QRect New = FPlacedBox->GetBoundsRect();
    size_t i = 0;
    // For example, with kept positions 50, 260 and 470, W = 200, and a new box spanning 480 to 680
    // on the same rows: only 470 overlaps. The positions are cut after 470, and the search goes on
    // from 690.
    while (i < FPlaceChain.size() && !Overlaps(New, FPlaceChain[i]))
      ++i;
    // If no kept position overlaps the new box, the last result stands and the loop below is
    // skipped.
    if (i == FPlaceChain.size()) {
      X = FPlaceChain.back();
    } else {
      FPlaceChain.resize(i + 1);
      X = New.left() + New.width() + BoxGap;
    }
  } else {
    FPlaceChain.clear();
  }
  if (!Replay || X != FPlaceChain.back()) {
    for (;;) {
      FPlaceChain.push_back(X);
      // No box whose left edge is at or before X - FWidest can reach X, so the scan starts past
      // them. It stops at the first left edge at or beyond X + W.
      auto It = std::upper_bound(FByLeft.begin(), FByLeft.end(), X - FWidest,
                                 [](int V, const TVXTable* T) { return V < T->Left(); });
      const TVXTable* Front = nullptr;
      // Among the boxes that overlap, the highest FFrontStamp wins, which is the box added or
      // brought forward last.
      for (; It != FByLeft.end() && (*It)->Left() < X + W; ++It)
        if (Overlaps((*It)->GetBoundsRect(), X) &&
            (!Front || (*It)->FFrontStamp > Front->FFrontStamp))
          Front = *It;
      if (!Front)
        break;
      X = Front->Left() + Front->Width() + BoxGap;
    }
  }
  FPlaceSize = Bounds.size();
  FPlaceTop = Top;
  // Keeps the box on the plane: X stays within 0 to PlaneSize - W, or is 0 when the box is wider
  // than the plane.
  X = std::clamp(X, 0, std::max(0, PlaneSize - W));
  return QRect(X, Bounds.top(), W, Bounds.height());
}

TVXTable* TVXWorkArea::AddBox(std::unique_ptr<TVXTable> Box, const std::string& Name) {
  int Number = 0;
  const std::string Alias = UniqueAlias(Name, Number);
  // Adding a box cancels any layout waiting for the diagram to show. The selection is dropped
  // before the owner is asked.
  FPendingArrange.clear();
  SetSelectedObject(nullptr);
  if (Number > 0)
    Box->FAlias = Alias;
  // If the owner refuses, null is returned and the box is freed on return. Nothing has been
  // indexed by then.
  if (!FOwner->DoAddRemoveTable(Box.get(), vxaAdd))
    return nullptr;
  // The box widens to fit its caption, but never beyond the plane.
  const int Fit = Box->CaptionRect(true).width();
  if (Fit > Box->FWidth)
    Box->FWidth = std::min(Fit, PlaneSize);
  const QRect Place =
      PlaceBox(QRect(FirstLeft, FirstTop, Box->FWidth, Box->GetBoundsRect().height()));
  Box->FLeft = Place.left();
  Box->FTop = Place.top();
  TVXTable* Result = Box.get();
  // Index 0 makes the new box front-most. Its stamp records that for PlaceBox.
  FTables.insert(FTables.begin(), std::move(Box));
  Result->FListed = true;
  Result->FFrontStamp = ++FLastFrontStamp;
  FPlacedBox = Result;
  IndexAlias(Result);
  FWidest = std::max(FWidest, Result->Width());
  // Inserting in order keeps the cache valid, so the next placement can replay instead of
  // rebuilding.
  if (FByLeftValid)
    FByLeft.insert(std::upper_bound(
                       FByLeft.begin(), FByLeft.end(), Result,
                       [](const TVXTable* A, const TVXTable* B) { return A->Left() < B->Left(); }),
                   Result);
  UpdateRect(Result->WindowRect(Result->GetBoundsRect()));
  if (OnAddTable)
    OnAddTable(this, Result);
  // OnAddTable may have closed the box, so it is only selected if still listed.
  if (IndexOfTable(Result) >= 0)
    SetSelectedObject(Result);
  return Result;
}

void TVXWorkArea::ArrangeBoxes(const std::vector<TVXTable*>& Boxes) {
  // A diagram not shown yet has no laid-out viewport: its window's width
  // stands in for the visible width until it shows.
  const bool Shown = isVisible();
  const int Visible = Shown ? viewport()->width() : std::max(window()->width(), ArrangeHiddenWidth);
  // Rows wrap at the visible width, never below 300 pixels. For example, in a 700-pixel view,
  // 200-wide boxes go at 50 and 300. The third would end at 750, so it starts a new row at 50,
  // lower by the tallest box so far plus 40.
  const int Limit = std::max(Visible, ArrangeMinWidth);
  FPendingArrange.clear();
  // FArranging stays set until the outermost call ends; HandleMoveControl reads it, so moves made
  // here keep FPendingArrange.
  const bool Outer = !FArranging;
  FArranging = true;
  int X = FirstLeft;
  int Y = FirstTop;
  int RowHeight = 0;
  for (TVXTable* Box : Boxes) {
    if (IndexOfTable(Box) < 0 || Box->Closing())
      continue;
    const int W = Box->Width();
    // A box that starts a row is placed there even when it is wider than the limit.
    if (X > FirstLeft && X + W > Limit) {
      X = FirstLeft;
      Y += RowHeight + ArrangeGapY;
      RowHeight = 0;
    }
    Box->MoveTable(X - Box->Left(), Y - Box->Top());
    X += W + ArrangeGapX;
    RowHeight = std::max(RowHeight, Box->GetBoundsRect().height());
    // While hidden, serials are recorded so showEvent can redo the layout with the real viewport
    // width.
    if (!Shown)
      FPendingArrange.push_back(Box->Serial());
  }
  if (Outer)
    FArranging = false;
}

void TVXWorkArea::showEvent(QShowEvent* Event) {
  QAbstractScrollArea::showEvent(Event);
  // Serials of boxes closed in the meantime find nothing and are skipped.
  if (FPendingArrange.empty())
    return;
  std::vector<TVXTable*> Boxes;
  for (uint64_t Serial : FPendingArrange)
    if (TVXTable* Box = TableBySerial(Serial))
      Boxes.push_back(Box);
  FPendingArrange.clear();
  GuardedCall(this, [&] { ArrangeBoxes(Boxes); });
}

TVXTable* TVXWorkArea::GetTable(const std::string& Alias) const {
  // Trim only decides blankness; the lookup uses Alias as given. With several boxes under one
  // alias, the front-most wins.
  if (!Trim(Alias).empty()) {
    auto It = FAliasIndex.find(Alias);
    if (It == FAliasIndex.end())
      return nullptr;
    if (It->second.size() == 1)
      return It->second.front();
    for (const auto& T : FTables)
      if (T->AliasName() == Alias)
        return T.get();
    return nullptr;
  }
  // A blank alias names the only box when there is exactly one, and nothing otherwise.
  return FTables.size() == 1 ? FTables.front().get() : nullptr;
}

void TVXWorkArea::ShowPanel(TVXTable* Obj) {
  if (IndexOfTable(Obj) < 0)
    return;
  // Scrolls just enough to show the box, favouring its left and top edges. For example, in a
  // 400-pixel view, a box spanning 300 to 600 scrolls by min(200, 300) = 200 and ends at 100 to
  // 400. A box wider than the view ends with its left edge at the view's left.
  const QRect R = Obj->WindowRect(Obj->GetBoundsRect());
  const int Right = R.left() + R.width();
  const int Bottom = R.top() + R.height();
  const int CW = viewport()->width();
  const int CH = viewport()->height();
  QScrollBar* H = horizontalScrollBar();
  QScrollBar* V = verticalScrollBar();
  if (R.left() >= 0 && Right > CW)
    H->setValue(H->value() + std::min(Right - CW, R.left()));
  else if (R.left() < 0)
    H->setValue(H->value() + R.left());
  if (R.top() >= 0 && Bottom > CH)
    V->setValue(V->value() + std::min(Bottom - CH, R.top()));
  else if (R.top() < 0)
    V->setValue(V->value() + R.top());
}

void TVXWorkArea::TableToFront(TVXFloatObject* Obj) {
  const int i = IndexOfTable(dynamic_cast<TVXTable*>(Obj));
  if (i >= 1) {
    // Moves index i to the front and shifts the boxes before it back by one, keeping their order.
    // A changed front-most box voids the kept placement positions.
    std::rotate(FTables.begin(), FTables.begin() + i, FTables.begin() + i + 1);
    FTables.front()->FFrontStamp = ++FLastFrontStamp;
    FPlaceChain.clear();
  }
}

// ---------------------------------------------------------------------------
// Links

std::pair<const TVXTable*, const TVXTable*> TVXWorkArea::PairKey(const TVXTable* A,
                                                                 const TVXTable* B) {
  // RemoveLink erases the entry under the join's GetTable(0), GetTable(1).
  return {A, B};
}

// Reversed means the join holds the pair the other way round, so the caller must swap row order to
// match.
TVXJoin* TVXWorkArea::FindJoin(TVXTable* Table1, TVXTable* Table2, bool& Reversed) const {
  Reversed = false;
  if (!Table1 || !Table2)
    return nullptr;
  auto It = FJoinIndex.find(PairKey(Table1, Table2));
  if (It != FJoinIndex.end())
    return It->second;
  It = FJoinIndex.find(PairKey(Table2, Table1));
  if (It != FJoinIndex.end()) {
    Reversed = true;
    return It->second;
  }
  return nullptr;
}

bool TVXWorkArea::FindLink(TVXTable* Table1, TVXTable* Table2, TVXListItem* Item1,
                           TVXListItem* Item2) const {
  bool Reversed = false;
  const TVXJoin* Join = FindJoin(Table1, Table2, Reversed);
  if (!Join)
    return false;
  if (Reversed)
    std::swap(Item1, Item2);
  for (const TVXLink* L : Join->Links())
    if (L->Item1() == Item1 && L->Item2() == Item2)
      return true;
  return false;
}

TVXLink* TVXWorkArea::AddLink(TVXTable* Table1, TVXTable* Table2, TVXListItem* Item1,
                              TVXListItem* Item2) {
  // Both ends must be output rows of listed, non-closing boxes of this work area. A self-link or a
  // duplicate also gives null.
  auto Usable = [this](TVXTable* T, TVXListItem* I) {
    return T && I && T->WorkArea() == this && T->FListed && !T->Closing() && T->IndexOf(I) >= 0 &&
           I->ParamType() == ptOutput;
  };
  if (Table1 == Table2 || !Usable(Table1, Item1) || !Usable(Table2, Item2) ||
      FindLink(Table1, Table2, Item1, Item2))
    return nullptr;
  // The pair's condition is written with the later of its two entries; a
  // NATURAL or USING join there has no ON to write it in.
  const TVXTableDef* Def1 = FindTableDef(Table1);
  const TVXTableDef* Def2 = FindTableDef(Table2);
  if (Def1 && Def2) {
    const TVXTableDef* Later = Def1->Index() > Def2->Index() ? Def1 : Def2;
    if (Later->TakesNoJoinCondition())
      return nullptr;
  }
  bool Reversed = false;
  TVXJoin* Join = FindJoin(Table1, Table2, Reversed);
  std::unique_ptr<TVXJoin> NewJoin;
  // A new join is only indexed once the owner accepts the link; on refusal, both are freed on
  // return.
  if (!Join) {
    NewJoin = std::make_unique<TVXJoin>(this, Table1, Table2);
    Join = NewJoin.get();
  }
  // Rows are stored in the join's box order.
  if (Reversed)
    std::swap(Item1, Item2);
  auto Owned = std::make_unique<TVXLink>(this, Join, Item1, Item2);
  TVXLink* Link = Owned.get();
  if (!FOwner->DoAddRemoveLink(Link, vxaAdd))
    return nullptr;
  if (NewJoin) {
    FJoinIndex[PairKey(Table1, Table2)] = Join;
    FJoins.push_back(std::move(NewJoin));
  }
  FLinks.push_back(std::move(Owned));
  Join->FLinks.push_back(Link);
  // The join definition sits on the pair's first box's table, found by
  // alias so that the same table twice (EMP, EMP1) gets the right one.
  const TVXTable* A = Join->GetTable(0);
  const TVXTable* B = Join->GetTable(1);
  if (TVXTableDef* Def = FindTableDef(A)) {
    TVXJoinDefs* Defs = Def->JoinDefs();
    // No second definition is added for the same field, alias and join field.
    if (!Defs->Find(Item1->Name(), B->GetAlias(), Item2->Name())) {
      TVXJoinDef* J = Defs->Add();
      J->SetFieldName(Item1->Name());
      J->SetJoinAlias(B->GetAlias());
      J->SetJoinField(Item2->Name());
      J->SetJoinKind(Join->JoinKind());
    }
  }
  UpdateRegion(Link->GetClipRgn(0));
  if (OnAddLink)
    OnAddLink(this, Link);
  return Link;
}

void TVXWorkArea::RemoveLink(TVXLink* Link, int Index, bool Invalidate) {
  // Index is only a hint: if it does not point at Link, the link is searched for. An unlisted link
  // is ignored. The owner is not asked here; DeleteLink does that.
  if (Index < 0 || Index >= LinksCount() || FLinks[Index].get() != Link)
    Index = IndexOfLink(Link);
  if (Index < 0)
    return;
  if (FHotObject == Link)
    FHotObject = nullptr;
  if (FSelectedObject == Link) {
    FSelectedObject = nullptr;
    Link->SetSelect(false);
  }
  // Repaints while the link still has its region.
  if (Invalidate)
    UpdateRegion(Link->GetClipRgn(0));
  // Found through the pair's boxes and the link's rows, whether or not the
  // row is an output column.
  if (TVXJoinDef* Def = Link->FindJoinDef())
    Def->Collection()->Delete(Def->Index());
  // Owned keeps the link alive through OnRemoveLink and the join bookkeeping. The link is freed
  // when this function returns.
  std::unique_ptr<TVXLink> Owned = std::move(FLinks[Index]);
  FLinks.erase(FLinks.begin() + Index);
  if (OnRemoveLink)
    OnRemoveLink(this, Link);
  TVXJoin* Join = Link->Join();
  std::vector<TVXLink*>& Pair = Join->FLinks;
  Pair.erase(std::remove(Pair.begin(), Pair.end(), Link), Pair.end());
  // A join goes with its last link, index entry included.
  if (Pair.empty()) {
    FJoinIndex.erase(PairKey(Join->GetTable(0), Join->GetTable(1)));
    for (size_t i = 0; i < FJoins.size(); ++i)
      if (FJoins[i].get() == Join) {
        FJoins.erase(FJoins.begin() + i);
        break;
      }
  }
}

void TVXWorkArea::DeleteLink(TVXLink* Link) {
  const int Index = IndexOfLink(Link);
  // The index is checked again because the owner's handler may have changed FLinks.
  // LinkDeletionHandled is emitted even when the owner refuses.
  if (Index >= 0 && FOwner->DoAddRemoveLink(Link, vxaRemove))
    RemoveLink(Link, Index < LinksCount() && FLinks[Index].get() == Link ? Index : -1, true);
  emit LinkDeletionHandled();
}

void TVXWorkArea::SetJoinKind(TVXJoin* Join, TVXJoinKind Kind) {
  // Only joins this work area holds are changed. Each link's model definition takes the new kind,
  // and each link repaints.
  const bool Known =
      std::any_of(FJoins.begin(), FJoins.end(), [Join](const auto& J) { return J.get() == Join; });
  if (!Known)
    return;
  Join->SetJoinKind(Kind);
  for (TVXLink* L : Join->Links()) {
    if (TVXJoinDef* Def = L->FindJoinDef())
      Def->SetJoinKind(Kind);
    UpdateRegion(L->GetClipRgn(0));
  }
}

void TVXWorkArea::SetLinkComparison(TVXLink* Link, const std::string& Comparison) {
  if (IndexOfLink(Link) < 0)
    return;
  // A blank comparison throws before anything changes. A text not in ComparisonList gets index -1
  // but is still written to the definition.
  if (Trim(Comparison).empty())
    throw Exception(LoadResString(rsLinkPropInvalidLink));
  if (TVXJoinDef* Def = Link->FindJoinDef())
    Def->SetComparison(Trim(Comparison));
  const auto& List = TVXLink::ComparisonList();
  const auto It = std::find(List.begin(), List.end(), Trim(Comparison));
  Link->SetComparisonIndex(It == List.end() ? -1 : static_cast<int>(It - List.begin()));
  UpdateRegion(Link->GetClipRgn(0));
}

bool TVXWorkArea::DragScrolling() const {
  return FDragScrollTimer->isActive();
}

void TVXWorkArea::UnlinkTable(TVXTable* Box) {
  if (IndexOfTable(Box) < 0)
    return;
  // i only advances when the link stays, since RemoveLink erases the link at i.
  for (int i = 0; i < LinksCount();) {
    const TVXJoin* J = FLinks[i]->Join();
    if (J->GetTable(0) == Box || J->GetTable(1) == Box)
      RemoveLink(FLinks[i].get(), i, true);
    else
      ++i;
  }
}

// ---------------------------------------------------------------------------
// Closing and clearing

void TVXWorkArea::CloseTable(TVXTable* Box) {
  // An unlisted or already closing box is ignored, and the owner can still refuse.
  if (IndexOfTable(Box) < 0 || Box->Closing())
    return;
  if (!FOwner->DoAddRemoveTable(Box, vxaRemove))
    return;
  // Closing is set first, so the steps below cannot select, link or rename the box.
  Box->SetClosing(true);
  // Every checked row is unchecked. Only output rows notify, through HandleCheckItem.
  for (int i = 0; i < Box->Count(); ++i) {
    TVXListItem* Row = Box->Items(i);
    if (!Row->Checked())
      continue;
    Row->SetCheckedDirect(false);
    if (Row->ParamType() == ptOutput)
      HandleCheckItem(Box, Row);
  }
  Box->FFieldState = 0;
  UnlinkTable(Box);
  if (OnRemoveTable)
    OnRemoveTable(this, Box);
  // OnRemoveTable may already have removed the box, so it is looked up again.
  const int Index = IndexOfTable(Box);
  if (Index < 0)
    return;
  UpdateRect(Box->WindowRect(Box->GetBoundsRect()));
  ForgetObject(Box);
  UnindexAlias(Box, Box->AliasName());
  Box->FListed = false;
  if (FPlacedBox == Box)
    FPlacedBox = nullptr;
  // A box left the plane, so the left-sorted cache is stale.
  FByLeftValid = false;
  FClosed.push_back(std::move(FTables[Index]));
  FTables.erase(FTables.begin() + Index);
  // The box may be in the middle of its own handler: it is freed once the
  // event that closed it has returned.
  QMetaObject::invokeMethod(
      this, [this] { FreeClosedBoxes(); }, Qt::QueuedConnection);
}

void TVXWorkArea::FreeClosedBoxes() {
  FClosed.clear();
}

// Drops every reference to Object: hover, drop target and its scroll timer, its highlighted and
// drop rows, the search target, the selection (hiding the row scroll bar) and the alias edit.
void TVXWorkArea::ForgetObject(TVXFloatObject* Object) {
  if (FHotObject == Object) {
    FHotObject = nullptr;
    FHitZone = htTOutSide;
  }
  if (FDropTable == Object) {
    FDropTable = nullptr;
    FDropItem = nullptr;
    FDragScrollTimer->stop();
  }
  if (FHighlightItem && FHighlightItem->Table() == Object)
    FHighlightItem = nullptr;
  if (FDropItem && FDropItem->Table() == Object)
    FDropItem = nullptr;
  if (FFindTable == Object) {
    FFindTable = nullptr;
    FFindEdit->hide();
  }
  if (FSelectedObject == Object) {
    FSelectedObject = nullptr;
    Object->SetSelect(false);
    FScrollBar->hide();
  }
  if (FAliasTarget == Object)
    CancelAliasEdit();
}

// Empties the diagram without asking the owner or firing any On... callback. Boxes in FClosed stay
// until FreeClosedBoxes runs.
void TVXWorkArea::ClearContents() {
  FPendingArrange.clear();
  FHotObject = nullptr;
  FHitZone = htTOutSide;
  FSelectedObject = nullptr;
  FDropTable = nullptr;
  FDropItem = nullptr;
  FHighlightItem = nullptr;
  FFindTable = nullptr;
  FDragScrollTimer->stop();
  HideHint();
  FAliasTarget = nullptr;
  FScrollBar->hide();
  FAliasEdit->hide();
  FFindEdit->hide();
  FLinks.clear();
  FJoinIndex.clear();
  FJoins.clear();
  FAliasIndex.clear();
  FPlacedBox = nullptr;
  FByLeft.clear();
  FByLeftValid = false;
  FTables.clear();
  viewport()->update();
}

// Every selected object goes unselected, the selected object included, so
// that rows of a selected link stop being bold and OnSelectLink fires.
void TVXWorkArea::ClearSelection() {
  // FSelectedObject is cleared before SetSelect(false), so handlers run with no selection.
  TVXFloatObject* Selected = FSelectedObject;
  FSelectedObject = nullptr;
  if (Selected)
    Selected->SetSelect(false);
  for (const auto& T : FTables)
    if (T->Selected())
      T->SetSelect(false);
  for (const auto& L : FLinks)
    if (L->Selected())
      L->SetSelect(false);
}

// ---------------------------------------------------------------------------
// Events and notifications

void TVXWorkArea::SelectLink(TVXListItem* Item1, TVXListItem* Item2, int State) {
  // Fires only when both rows are given.
  if (OnSelectLink && Item1 && Item2)
    OnSelectLink(this, Item1->Table(), Item2->Table(), Item1, Item2, State);
}

void TVXWorkArea::DoEnterParameter(TVXTable* Table, TVXListItem* Item) {
  if (FOwner->OnEnterProcParameter)
    FOwner->OnEnterProcParameter(FOwner, Table, Item);
}

void TVXWorkArea::HandleCheckItem(TVXTable* Table, TVXListItem* Item) {
  if (Table && OnCheckItem)
    OnCheckItem(Table, Item);
}

void TVXWorkArea::HandleMoveControl(TVXTable* Box) {
  // A box placed by someone else keeps its place when the diagram shows.
  if (!FArranging)
    FPendingArrange.clear();
  HandleResizeControl(Box);
}

void TVXWorkArea::HandleResizeControl(TVXTable* Box) {
  // Each link touching Box repaints both its old and its new region, with its bounds recomputed in
  // between.
  FByLeftValid = false;
  for (const auto& L : FLinks) {
    const TVXJoin* J = L->Join();
    if (J->GetTable(0) != Box && J->GetTable(1) != Box)
      continue;
    UpdateRegion(L->GetClipRgn(0));
    L->SetBoundaryRect();
    UpdateRegion(L->GetClipRgn(0));
  }
}

void TVXWorkArea::HandleScrollTableContents(int Position) {
  // The row scroll bar only moves a selected box; a selected link ignores it.
  if (auto* Box = dynamic_cast<TVXTable*>(FSelectedObject))
    Box->SetFirstVisibleItem(Position);
}

// ---------------------------------------------------------------------------
// Alias editing

void TVXWorkArea::EditAlias(TVXTable* Box) {
  // Needs some object selected and Box listed and open. The editor then covers Box's caption, one
  // pixel lower, with its text all selected.
  if (!FSelectedObject || IndexOfTable(Box) < 0 || Box->Closing())
    return;
  SetSelectedObject(Box);
  const QRect R = Box->WindowRect(Box->GetCaptionRect());
  FAliasEdit->setGeometry(R.left(), R.top() + 1, R.width(), R.height());
  FAliasEdit->setText(QString::fromStdString(Box->GetAlias()));
  FAliasTarget = Box;
  FAliasEdit->show();
  FAliasEdit->setFocus();
  FAliasEdit->selectAll();
}

void TVXWorkArea::CancelAliasEdit() {
  FAliasTarget = nullptr;
  FAliasEdit->hide();
}

void TVXWorkArea::CommitAliasEdit() {
  TVXTable* Box = FAliasTarget;
  // FAliasTarget is cleared before hiding. So the focus loss that hiding can cause reaches here
  // with no target and renames nothing, and each edit commits at most once.
  FAliasTarget = nullptr;
  FAliasEdit->hide();
  if (Box && IndexOfTable(Box) >= 0 && !Box->Closing())
    RenameTable(Box, FAliasEdit->text().toStdString());
}

void TVXWorkArea::RenameTable(TVXTable* Box, const std::string& Text) {
  if (IndexOfTable(Box) < 0 || Box->Closing())
    return;
  std::string New;
  // Dots are removed and the text trimmed, so " E.M " becomes "EM". A blank result, or the table
  // name itself, means no alias.
  for (char C : Trim(Text))
    if (C != '.')
      New += C;
  New = Trim(New);
  if (New == Box->TableName())
    New.clear();
  const std::string Effective = New.empty() ? Box->TableName() : New;
  auto Taken = FAliasIndex.find(Effective);
  // The effective name, the alias or else the table name, must not belong to another box;
  // otherwise this throws and nothing changes.
  if (Taken != FAliasIndex.end() && (Taken->second.size() > 1 || Taken->second.front() != Box))
    throw Exception(LoadResString(rsFloatPanelTableWithAlias) + " " + Effective + " " +
                    LoadResString(rsFloatPanelAlreadyExists));
  const std::string Old = Box->GetAlias();
  // An unchanged alias causes no repaint and no OnChangeAlias.
  if (New == Box->Alias())
    return;
  Box->SetAlias(New);  // re-indexes the box under its new alias
  if (Box->GetCaptionRect().width() > 0)
    UpdateRect(Box->WindowRect(Box->GetBoundsRect()));
  if (OnChangeAlias)
    OnChangeAlias(Box, Old);
}

// ---------------------------------------------------------------------------
// Font, coordinates, painting

void TVXWorkArea::SetFont(const QFont& Font) {
  if (Font != font())
    setFont(Font);
}

void TVXWorkArea::HandleSetFont() {
  FFontHeight = PixelHeight(font());
  for (const auto& T : FTables) {
    // Captions are the font height plus 4 pixels; rows are the font height.
    T->SetCaptionHeight(FFontHeight + 4);
    T->SetItemHeight(FFontHeight);
  }
  viewport()->update();
}

bool TVXWorkArea::GetDragFieldName() const {
  return FOwner->Options().testFlag(vxoDragFieldName);
}

int TVXWorkArea::ScrollX() const {
  return horizontalScrollBar()->value();
}

int TVXWorkArea::ScrollY() const {
  return verticalScrollBar()->value();
}

void TVXWorkArea::UpdateRect(const QRect& R) {
  if (!R.isEmpty())
    viewport()->update(R);
}

void TVXWorkArea::UpdateRegion(const QRegion& Rgn) {
  if (!Rgn.isEmpty())
    viewport()->update(Rgn);
}

TVXTableDefs* TVXWorkArea::ModelTables() const {
  return FOwner->Parser() ? FOwner->Parser()->TableDefs() : nullptr;
}

TVXTableDef* TVXWorkArea::FindTableDef(const TVXTable* Box) const {
  TVXTableDefs* Defs = ModelTables();
  if (!Defs || !Box)
    return nullptr;
  // Matches by alias first. A table whose name equals the box's alias only matches when that table
  // has no alias of its own.
  const std::string Alias = Box->GetAlias();
  if (TVXTableDef* Def = Defs->FindByAlias(Alias))
    return Def;
  TVXTableDef* Def = Defs->FindByName(Alias);
  return Def && Def->Alias().empty() ? Def : nullptr;
}

bool TVXWorkArea::event(QEvent* Event) {
  bool Result = false;
  GuardedCall(this, [&] { Result = QAbstractScrollArea::event(Event); });
  return Result;
}

void TVXWorkArea::changeEvent(QEvent* Event) {
  QAbstractScrollArea::changeEvent(Event);
  if (Event->type() == QEvent::FontChange)
    HandleSetFont();
}

// The scroll bars span the plane: the last position shows its far edge.
void TVXWorkArea::UpdateScrollRanges() {
  const QSize View = viewport()->size();
  // For example, a 600-pixel-wide view gets a range of 0 to PlaneSize - 600 and a page step of
  // 600.
  horizontalScrollBar()->setRange(0, std::max(0, PlaneSize - View.width()));
  horizontalScrollBar()->setPageStep(std::max(1, View.width()));
  verticalScrollBar()->setRange(0, std::max(0, PlaneSize - View.height()));
  verticalScrollBar()->setPageStep(std::max(1, View.height()));
}

void TVXWorkArea::resizeEvent(QResizeEvent* Event) {
  QAbstractScrollArea::resizeEvent(Event);
  UpdateScrollRanges();
}

void TVXWorkArea::scrollContentsBy(int DX, int DY) {
  // Shifts the painted pixels and child widgets with the contents; only the uncovered strip is
  // repainted.
  viewport()->scroll(DX, DY);
}

// Boxes front to back, each hiding what lies behind it; then the background
// where no box is; then the links, which the boxes cover.
void TVXWorkArea::paintEvent(QPaintEvent* Event) {
  QPainter Painter(viewport());
  // Free starts as the damaged region and shrinks by each painted box, so a box further back only
  // paints where nothing in front of it did.
  QRegion Free = Event->region();
  for (const auto& T : FTables) {
    const QRect R = T->WindowRect(T->GetBoundsRect());
    if (!Free.intersects(R))
      continue;
    Painter.setClipRegion(Free);
    T->Paint(Painter);
    Free -= R;
  }
  Painter.setClipRegion(Free);
  Painter.fillRect(Free.boundingRect(), viewport()->palette().color(QPalette::Base));
  // Link bounds are plane coordinates, shifted by the scroll position for the test.
  for (const auto& L : FLinks)
    if (Free.intersects(L->GetBounds().translated(-ScrollX(), -ScrollY())))
      L->Paint(Painter);
  // Painted carries the whole damaged region, boxes included.
  emit Painted(Event->region());
}

}  // namespace Vexar
