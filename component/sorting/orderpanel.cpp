/*
 * Implements the sorting panel: two lists that fields move between by buttons, double clicks or
 * drags, plus the direction and position controls of the sorted list. Every handler that changes
 * the lists then calls UpdateParser, which rewrites the model's ORDER BY list from Ordering(), and
 * then HandleSelectItem, which recomputes which buttons are enabled. RefreshFields goes the other
 * way: it splits the model's entries into those shown in the sorted list and those kept in FKept,
 * which Ordering merges back at their model positions. Both lists are rebuilt there, so handlers
 * must leave the widgets and the model in step.
 */
#include "component/sorting/orderpanel.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "component/diagram/bitmaps.h"
#include "component/messages.h"
#include "parser/resource.h"
#include "parser/selectparser.h"
#include "platform/exception.h"

namespace Vexar {

namespace {

constexpr int LabelHeight = 20;
constexpr int SpeedWidth = 23, SpeedHeight = 22;
constexpr const char* AscendingCaption = "A..Z";
constexpr const char* DescendingCaption = "Z..A";
// The direction of a sorted item is stored as an int in column 0 under this role, and column 1
// only shows its text.
constexpr int OrderRole = Qt::UserRole;

// A field dragged from one of the panel's lists to the other: the panel and
// the list it left.
constexpr const char* SortEntryMimeType = "application/x-vexar-sort-entry";
// Tells the two lists of one panel apart inside a drag payload.
enum TVXSortList { slOutput, slSorted };

// The payload is the panel's address as a decimal number, a newline, and the list's enum value, so
// a drag from another panel's list never matches.
QMimeData* SortEntryData(const TVXOrderPanel* Panel, TVXSortList From) {
  auto* Data = new QMimeData;
  Data->setData(SortEntryMimeType, QByteArray::number(reinterpret_cast<quintptr>(Panel)) + '\n' +
                                       QByteArray::number(int(From)));
  return Data;
}

// Whether Data is a field dragged from the list From of Panel.
bool IsSortEntry(const QMimeData* Data, const TVXOrderPanel* Panel, TVXSortList From) {
  if (!Data || !Data->hasFormat(SortEntryMimeType))
    return false;
  // Anything other than exactly two newline-separated parts is refused.
  const QList<QByteArray> Parts = Data->data(SortEntryMimeType).split('\n');
  return Parts.size() == 2 && Parts[0] == QByteArray::number(reinterpret_cast<quintptr>(Panel)) &&
         Parts[1] == QByteArray::number(int(From));
}

// The drag and drop of one list: a drag carries the panel's own payload
// (nothing is removed by the drag itself); a drop is taken only from the
// other list of the same panel and runs Dropped.
template <class Base>
class TVXSortListView : public Base {
 public:
  TVXSortListView(TVXOrderPanel* Panel, TVXSortList Self, std::function<void()> Dropped)
      : Base(Panel), FPanel(Panel), FSelf(Self), FDropped(std::move(Dropped)) {
    this->setDragEnabled(true);
    this->setAcceptDrops(true);
    this->viewport()->setAcceptDrops(true);
    this->setDragDropMode(QAbstractItemView::DragDrop);
    // The drop position has no effect, because the drop handler always appends to the end of the
    // target list, so no indicator is drawn.
    this->setDropIndicatorShown(false);
  }

 protected:
  // The supported actions are ignored and a copy is offered, so Qt never removes the source item.
  // The move itself is done on the drop side, by a handler that acts on the source list's
  // selection.
  void startDrag(Qt::DropActions) override {
    if (this->selectedItems().isEmpty())
      return;
    auto* Drag = new QDrag(this);
    Drag->setMimeData(SortEntryData(FPanel, FSelf));
    Drag->exec(Qt::CopyAction);
  }
  bool Accepts(const QMimeData* Data) const {
    // Only a payload from the other list of this same panel is taken; a drop within one list is
    // refused.
    return IsSortEntry(Data, FPanel, FSelf == slOutput ? slSorted : slOutput);
  }
  void dragEnterEvent(QDragEnterEvent* Event) override {
    Accepts(Event->mimeData()) ? Event->acceptProposedAction() : Event->ignore();
  }
  void dragMoveEvent(QDragMoveEvent* Event) override {
    Accepts(Event->mimeData()) ? Event->acceptProposedAction() : Event->ignore();
  }
  void dropEvent(QDropEvent* Event) override {
    if (!Accepts(Event->mimeData())) {
      Event->ignore();
      return;
    }
    Event->acceptProposedAction();
    GuardedCall(this, FDropped);
  }

 private:
  TVXOrderPanel* FPanel;
  TVXSortList FSelf;
  std::function<void()> FDropped;
};

QString Q(const std::string& S) {
  return QString::fromStdString(S);
}

// Any value other than okDesc is shown as ascending.
std::string DirectionText(TVXOrderKind Order) {
  return LoadResString(Order == okDesc ? rsSelectOrderDESC : rsSelectOrderASC);
}

}  // namespace

TVXOrderPanel::TVXOrderPanel(QWidget* Parent) : QWidget(Parent) {
  // The check comes before any child is created, so a failed construction builds no widgets.
  if (!Parent)
    throw Exception(LoadResString(rsSelectOrderInvalidOrderParent));
  setObjectName("OrderPanel");
  setFocusPolicy(Qt::TabFocus);

  FOutputLabel = new QLabel(Q(LoadResString(rsSelectOrderOutputFields)), this);
  FOutputLabel->setGeometry(0, 0, 100, LabelHeight);

  // A drop on the output list comes from the sorted list, so it runs the remove handler; the
  // sorted list's drop runs the add handler.
  FOutputList = new TVXSortListView<QListWidget>(this, slOutput, [this] { HandleRemoveClick(); });
  FOutputList->setObjectName("OutputList");
  FOutputList->setSelectionMode(QAbstractItemView::SingleSelection);
  FOutputList->move(0, LabelHeight + 2);

  auto* Sorted = new TVXSortListView<QTreeWidget>(this, slSorted, [this] { HandleAddClick(); });
  FSortedList = Sorted;
  FSortedList->setObjectName("SortedList");
  FSortedList->setColumnCount(2);
  FSortedList->setHeaderLabels(
      {Q(LoadResString(rsSelectOrderSortedFields)), Q(LoadResString(rsSelectOrderSortOrder))});
  FSortedList->setRootIsDecorated(false);
  FSortedList->setItemsExpandable(false);
  FSortedList->setSelectionMode(QAbstractItemView::SingleSelection);
  FSortedList->setSelectionBehavior(QAbstractItemView::SelectRows);
  FSortedList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FSortedList->header()->setStretchLastSection(false);
  FSortedList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  FSortedList->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  FSortedList->move(0, LabelHeight + 2);

  // Builds one speed button at x 0 and the given top (30, 55, 80, 105: a 25-pixel step).
  // resizeEvent later moves it sideways only. It starts disabled until HandleSelectItem enables
  // it.
  auto Speed = [this](const char* Name, int Top, const char* Glyph,
                      void (TVXOrderPanel::*Handler)()) {
    auto* B = new QToolButton(this);
    B->setObjectName(Name);
    B->setAutoRaise(true);
    B->setIcon(QIcon(VexarBitmap(Glyph)));
    B->setGeometry(0, Top, SpeedWidth, SpeedHeight);
    B->setEnabled(false);
    connect(B, &QToolButton::clicked, this,
            [this, Handler] { GuardedCall(this, [this, Handler] { (this->*Handler)(); }); });
    return B;
  };
  FAddButton = Speed("AddButton", 30, "ADD", &TVXOrderPanel::HandleAddClick);
  FAddAllButton = Speed("AddAllButton", 55, "ADD_ALL", &TVXOrderPanel::HandleAddAllClick);
  FRemoveButton = Speed("RemoveButton", 80, "REMOVE", &TVXOrderPanel::HandleRemoveClick);
  FRemoveAllButton =
      Speed("RemoveAllButton", 105, "REMOVE_ALL", &TVXOrderPanel::HandleRemoveAllClick);

  auto Button = [this](const char* Name, const QString& Caption, int Width,
                       void (TVXOrderPanel::*Handler)()) {
    auto* B = new QPushButton(Caption, this);
    B->setObjectName(Name);
    B->setGeometry(0, 0, Width, LabelHeight);
    B->setEnabled(false);
    connect(B, &QPushButton::clicked, this,
            [this, Handler] { GuardedCall(this, [this, Handler] { (this->*Handler)(); }); });
    return B;
  };
  // The starting caption matches the one Clear sets.
  FOrderButton = Button("OrderButton", AscendingCaption, 30, &TVXOrderPanel::HandleChangeOrder);
  FUpButton =
      Button("UpButton", Q(LoadResString(rsSelectOrderUp)), 35, &TVXOrderPanel::HandleMoveUp);
  FDownButton =
      Button("DownButton", Q(LoadResString(rsSelectOrderDown)), 35, &TVXOrderPanel::HandleMoveDown);

  // Both lists share one state handler; a selection in one list does not clear the other's.
  auto Select = [this] { GuardedCall(this, [this] { HandleSelectItem(); }); };
  connect(FOutputList, &QListWidget::itemSelectionChanged, this, Select);
  connect(FSortedList, &QTreeWidget::itemSelectionChanged, this, Select);
  connect(FOutputList, &QListWidget::itemDoubleClicked, this,
          [this] { GuardedCall(this, [this] { HandleAddClick(); }); });
  connect(FSortedList, &QTreeWidget::itemDoubleClicked, this,
          [this] { GuardedCall(this, [this] { HandleRemoveClick(); }); });
}

// The lists go after this body: what they signal while they are destroyed
// must not reach the panel's handlers.
TVXOrderPanel::~TVXOrderPanel() {
  FOutputList->disconnect(this);
  FSortedList->disconnect(this);
}

bool TVXOrderPanel::event(QEvent* Event) {
  bool Result = false;
  GuardedCall(this, [&] { Result = QWidget::event(Event); });
  return Result;
}

void TVXOrderPanel::SetParser(TVXSelectParser* P) {
  FParser = P;
}

// The buffer is cleared on every call, so without an OnGetFields handler the result is an empty
// list. The returned pointer stays valid while the panel lives, but its contents are replaced by
// the next call.
TStringList* TVXOrderPanel::GetFields() {
  FFieldsList.Clear();
  if (OnGetFields)
    OnGetFields(this, FFieldsList);
  return &FFieldsList;
}

QMimeData* TVXOrderPanel::CreateDragData(bool FromSorted) const {
  return SortEntryData(this, FromSorted ? slSorted : slOutput);
}

TVXOrderKind TVXOrderPanel::ItemOrder(const QTreeWidgetItem* Item) {
  // A null item, or any stored value other than okDesc, counts as ascending.
  return Item && Item->data(0, OrderRole).toInt() == okDesc ? okDesc : okAsc;
}

void TVXOrderPanel::SetItemOrder(QTreeWidgetItem* Item, TVXOrderKind Order) {
  Item->setData(0, OrderRole, int(Order));
  Item->setText(1, Q(DirectionText(Order)));
}

void TVXOrderPanel::AppendSorted(const std::string& Text, TVXOrderKind Order) {
  // Creating the item with the tree as parent appends it as the last top-level row.
  auto* Item = new QTreeWidgetItem(FSortedList, {Q(Text)});
  SetItemOrder(Item, Order);
}

QTreeWidgetItem* TVXOrderPanel::SelectedSorted() const {
  const QList<QTreeWidgetItem*> Selected = FSortedList->selectedItems();
  // Single selection is set in the constructor, so the first selected item is the only one.
  return Selected.isEmpty() ? nullptr : Selected.first();
}

// ---------------------------------------------------------------------------
// Layout

// The left list and the right list share the width; the speed buttons stand
// in a column between them, Up and Down above the right list and the order
// button in the top right corner.
void TVXOrderPanel::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  const int CW = width(), CH = height();
  // L is the width of each list column. For example, a width of 400 gives L = (400 - 23) / 2 =
  // 188: the output list spans 0 to 186, the speed buttons stand at x 188, and the sorted list
  // starts at 188 + 23 + 2 = 213.
  const int L = (CW - SpeedWidth) / 2;
  const int ListTop = LabelHeight + 2;
  FOutputLabel->setGeometry(0, 0, L, LabelHeight);
  // The std::max clamps keep sizes from going negative on a panel smaller than the label and
  // button column.
  FOutputList->setGeometry(0, ListTop, std::max(0, L - 2), std::max(0, CH - ListTop));
  FSortedList->setGeometry(L + SpeedWidth + 2, ListTop, std::max(0, L - 2),
                           std::max(0, CH - ListTop));
  for (QToolButton* B : {FAddButton, FAddAllButton, FRemoveButton, FRemoveAllButton})
    B->move(L, B->y());
  FUpButton->move(FSortedList->x(), 0);
  FDownButton->move(FUpButton->x() + FUpButton->width() + 2, 0);
  FOrderButton->move(CW - FOrderButton->width() - 2, 0);
  update();
}

// ---------------------------------------------------------------------------
// Button states

void TVXOrderPanel::HandleSelectItem() {
  QTreeWidgetItem* S = SelectedSorted();
  FAddButton->setEnabled(!FOutputList->selectedItems().isEmpty());
  FAddAllButton->setEnabled(FOutputList->count() > 0);
  // The pointer converts to bool, so these buttons are enabled exactly when a sorted item is
  // selected.
  FRemoveButton->setEnabled(S);
  FRemoveAllButton->setEnabled(FSortedList->topLevelItemCount() > 0);
  FOrderButton->setEnabled(S);
  FUpButton->setEnabled(S);
  FDownButton->setEnabled(S);
  if (S) {
    // The caption names the direction a click would switch to, not the current one.
    FOrderButton->setText(ItemOrder(S) == okAsc ? DescendingCaption : AscendingCaption);
    const int Index = FSortedList->indexOfTopLevelItem(S);
    // These calls override the generic enable just above, so the top item cannot go up and the
    // bottom one cannot go down.
    FUpButton->setEnabled(Index > 0);
    FDownButton->setEnabled(Index < FSortedList->topLevelItemCount() - 1);
  }
}

// ---------------------------------------------------------------------------
// Moving fields across

void TVXOrderPanel::HandleAddClick() {
  const QList<QListWidgetItem*> Selected = FOutputList->selectedItems();
  if (Selected.isEmpty())
    return;
  QListWidgetItem* Item = Selected.first();
  // A newly sorted field always starts ascending.
  AppendSorted(Item->text().toStdString(), okAsc);
  // Deleting the item also removes it from the output list.
  delete Item;
  // The list would select the next entry: the moved one was the selection.
  FOutputList->setCurrentItem(nullptr);
  FOutputList->clearSelection();
  UpdateParser();
  HandleSelectItem();
}

void TVXOrderPanel::HandleRemoveClick() {
  QTreeWidgetItem* S = SelectedSorted();
  if (!S)
    return;
  // A removed field goes back to the end of the output list, not to its old place, and its
  // direction is dropped.
  FOutputList->addItem(S->text(0));
  delete S;
  FSortedList->setCurrentItem(nullptr);
  FSortedList->clearSelection();
  UpdateParser();
  HandleSelectItem();
}

void TVXOrderPanel::HandleAddAllClick() {
  if (FOutputList->count() == 0)
    return;
  while (FOutputList->count() > 0) {
    // takeItem detaches the row; the unique_ptr deletes it once its text has been copied.
    std::unique_ptr<QListWidgetItem> Item(FOutputList->takeItem(0));
    AppendSorted(Item->text().toStdString(), okAsc);
  }
  UpdateParser();
  HandleSelectItem();
}

void TVXOrderPanel::HandleRemoveAllClick() {
  if (FSortedList->topLevelItemCount() == 0)
    return;
  while (FSortedList->topLevelItemCount() > 0) {
    std::unique_ptr<QTreeWidgetItem> Item(FSortedList->takeTopLevelItem(0));
    FOutputList->addItem(Item->text(0));
  }
  UpdateParser();
  HandleSelectItem();
}

// ---------------------------------------------------------------------------
// Direction and position

void TVXOrderPanel::HandleChangeOrder() {
  QTreeWidgetItem* S = SelectedSorted();
  if (!S)
    return;
  SetItemOrder(S, ItemOrder(S) == okAsc ? okDesc : okAsc);
  UpdateParser();
  HandleSelectItem();
}

void TVXOrderPanel::HandleMoveUp() {
  MoveSelected(-1);
}

void TVXOrderPanel::HandleMoveDown() {
  MoveSelected(+1);
}

// Moves the selected sorted field by Delta places; at either end nothing
// happens, whatever the buttons show.
void TVXOrderPanel::MoveSelected(int Delta) {
  QTreeWidgetItem* S = SelectedSorted();
  if (!S)
    return;
  const int Index = FSortedList->indexOfTopLevelItem(S);
  const int Target = Index + Delta;
  if (Target < 0 || Target >= FSortedList->topLevelItemCount())
    return;
  // takeTopLevelItem removes the item's selection, so it is set current and selected again after
  // the insert.
  QTreeWidgetItem* Item = FSortedList->takeTopLevelItem(Index);
  FSortedList->insertTopLevelItem(Target, Item);
  FSortedList->setCurrentItem(Item);
  Item->setSelected(true);
  UpdateParser();
  HandleSelectItem();
}

// ---------------------------------------------------------------------------
// The model

std::vector<std::pair<std::string, TVXOrderKind>> TVXOrderPanel::Ordering() const {
  // Merges the shown sorted items with the kept entries. A kept entry is emitted as soon as the
  // result holds its model Index entries, or once the shown items run out. Example: kept {Index 1,
  // "2"} with shown A, B gives A, then "2" (result size 1 is at least Index 1), then B.
  std::vector<std::pair<std::string, TVXOrderKind>> R;
  size_t Kept = 0;
  const int Count = FSortedList->topLevelItemCount();
  // The loop runs until both sources are used up, so a kept index past the end still lands once,
  // after the last shown item.
  for (int i = 0; i < Count || Kept < FKept.size();) {
    if (Kept < FKept.size() && (FKept[Kept].Index <= int(R.size()) || i >= Count)) {
      R.emplace_back(FKept[Kept].Text, FKept[Kept].Order);
      ++Kept;
    } else {
      const QTreeWidgetItem* Item = FSortedList->topLevelItem(i++);
      R.emplace_back(Item->text(0).toStdString(), ItemOrder(Item));
    }
  }
  return R;
}

void TVXOrderPanel::UpdateParser() {
  // Without a parser nothing is written, so the lists change only on screen.
  if (!FParser)
    return;
  TVXOrderByItems* Items = FParser->OrderByItems();
  // The whole ORDER BY list is replaced, so entry order comes solely from Ordering().
  Items->Clear();
  for (const auto& [Text, Order] : Ordering())
    Items->AddOrdered(Text, Order);
}

void TVXOrderPanel::RefreshFields() {
  // The fields are requested before the parser check, so OnGetFields runs even without a model.
  const TStringList* F = GetFields();
  if (!FParser)
    return;
  const TVXOrderByItems* Items = FParser->OrderByItems();
  // Skips the rebuild when the offered fields have the same comma text as at the last rebuild and
  // Ordering() matches the model entry by entry in text and direction; this keeps the current
  // selection.
  if (FBuilt && F->CommaText() == FOffered) {
    const auto Shown = Ordering();
    bool Same = int(Shown.size()) == Items->Count();
    for (int i = 0; Same && i < Items->Count(); ++i)
      Same = Shown[i].first == Items->Strings(i) && Shown[i].second == Items->Orders(i);
    if (Same)
      return;
  }
  FBuilt = true;
  FOffered = F->CommaText();
  FOutputList->clear();
  FSortedList->clear();
  FKept.clear();
  TStringList Offered;
  Offered.Assign(F);
  for (int i = 0; i < Items->Count(); ++i) {
    // Each match removes one copy from Offered. A field sorted twice but offered once is therefore
    // shown the first time and kept the second time.
    const int At = Offered.IndexOf(Items->Strings(i));
    if (At >= 0) {
      Offered.Delete(At);
      AppendSorted(Items->Strings(i), Items->Orders(i));
    } else {
      // i is the entry's position in the model's list, which Ordering uses to put it back in the
      // same place.
      FKept.push_back({i, Items->Strings(i), Items->Orders(i)});
    }
  }
  // The remaining offered fields fill the output list in the order the owner gave them.
  for (int i = 0; i < Offered.Count(); ++i)
    FOutputList->addItem(Q(Offered[i]));
  HandleSelectItem();
}

void TVXOrderPanel::Clear() {
  FSortedList->clear();
  FOutputList->clear();
  FKept.clear();
  FOffered.clear();
  // Resetting FBuilt forces the next RefreshFields to rebuild, whatever the offered fields are.
  FBuilt = false;
  FOrderButton->setText(AscendingCaption);
  HandleSelectItem();
}

}  // namespace Vexar
