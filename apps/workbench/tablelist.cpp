/*
 * Implements the table list: a tree whose top-level items are the tables, then the views, each
 * tagged with its kind in KindRole, and a filter box above it. Column children are made only when
 * a table is first expanded: FillColumns calls the reader once and marks the item with FilledRole.
 * Drags and activation map any item to its table name through TableOf, so a column stands for its
 * table. The filter hides top-level items by a case-insensitive substring, and Clear drops both
 * the items and the reader.
 */
#include "apps/workbench/tablelist.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QVBoxLayout>

#include "component/dragdata.h"

namespace Vexar::Workbench {

namespace {

// Item data: what an item is, and whether a table's columns have been read.
constexpr int KindRole = Qt::UserRole;
constexpr int FilledRole = Qt::UserRole + 1;
enum TItemKind { ikTable, ikView, ikColumn };

// A null item gives an empty name, which callers take as no table.
QString TableOf(const QTreeWidgetItem* Item) {
  if (!Item)
    return QString();
  if (Item->data(0, KindRole).toInt() == ikColumn)
    Item = Item->parent();
  return Item ? Item->text(0) : QString();
}

}  // namespace

TTableTree::TTableTree(QWidget* Parent) : QTreeWidget(Parent) {
  setObjectName("TableTree");
  // The second column shows "view" for views, nothing for tables and the type name for columns.
  setColumnCount(2);
  setHeaderLabels({tr("Name"), tr("Type")});
  header()->setSectionResizeMode(0, QHeaderView::Stretch);
  header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  header()->setStretchLastSection(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  // Double click is left to itemActivated, which adds the table instead of expanding it.
  setExpandsOnDoubleClick(false);
}

QStringList TTableTree::mimeTypes() const {
  return {QString::fromLatin1(TableMimeType)};
}

QMimeData* TTableTree::DragData(const QList<QTreeWidgetItem*>& Items) const {
  // The first item yielding a name wins and the rest are ignored; with none, no payload is made.
  for (const QTreeWidgetItem* Item : Items) {
    const QString Table = TableOf(Item);
    if (!Table.isEmpty()) {
      auto* Data = new QMimeData;
      SetDraggedTable(Data, Table.toStdString());
      return Data;
    }
  }
  return nullptr;
}

QMimeData* TTableTree::mimeData(const QList<QTreeWidgetItem*>& Items) const {
  return DragData(Items);
}

TTableList::TTableList(QWidget* Parent) : QWidget(Parent) {
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(2);
  FFilter = new QLineEdit(this);
  FFilter->setObjectName("TableFilter");
  FFilter->setPlaceholderText(tr("Filter tables"));
  FFilter->setClearButtonEnabled(true);
  FTree = new TTableTree(this);
  Layout->addWidget(FFilter);
  Layout->addWidget(FTree, 1);

  connect(FFilter, &QLineEdit::textChanged, this, [this](const QString& T) { SetFilter(T); });
  connect(FTree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* I) { FillColumns(I); });
  connect(FTree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* Item, int) {
    const QString Table = TableOf(Item);
    if (!Table.isEmpty())
      emit TableActivated(Table);
  });
}

void TTableList::SetTables(const QStringList& Tables, const QStringList& Views,
                           TColumnReader Columns) {
  // Clearing first drops the old items and reader before the new reader is stored.
  Clear();
  FColumns = std::move(Columns);
  QList<QTreeWidgetItem*> Items;
  Items.reserve(Tables.size() + Views.size());
  auto Add = [&Items](const QString& Name, TItemKind Kind) {
    auto* Item = new QTreeWidgetItem(QStringList{Name, Kind == ikView ? tr("view") : QString()});
    Item->setData(0, KindRole, Kind);
    // The arrow shows though no children exist yet, so the user can expand and FillColumns runs.
    Item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    Item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    Items << Item;
  };
  for (const QString& T : Tables)
    Add(T, ikTable);
  for (const QString& V : Views)
    Add(V, ikView);
  FTree->addTopLevelItems(Items);
  // The filter text already typed is applied to the new list.
  SetFilter(FFilter->text());
}

void TTableList::Clear() {
  FTree->clear();
  FColumns = nullptr;
}

void TTableList::SetFilter(const QString& Text) {
  const QString Needle = Text.trimmed();
  // Updates are off during the loop, so hiding thousands of items repaints once.
  FTree->setUpdatesEnabled(false);
  for (int i = 0; i < FTree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* Item = FTree->topLevelItem(i);
    // An empty or all-blank filter shows every item; "ord" shows both "Orders" and "CUSTORDER".
    Item->setHidden(!Needle.isEmpty() && !Item->text(0).contains(Needle, Qt::CaseInsensitive));
  }
  FTree->setUpdatesEnabled(true);
}

QTreeWidgetItem* TTableList::FindTable(const QString& Name) const {
  // The match is exact and case-sensitive, and the first wins, so a name that is both a table and
  // a view finds the table.
  for (int i = 0; i < FTree->topLevelItemCount(); ++i)
    if (FTree->topLevelItem(i)->text(0) == Name)
      return FTree->topLevelItem(i);
  return nullptr;
}

QStringList TTableList::VisibleTables() const {
  QStringList Names;
  for (int i = 0; i < FTree->topLevelItemCount(); ++i)
    if (!FTree->topLevelItem(i)->isHidden())
      Names << FTree->topLevelItem(i)->text(0);
  return Names;
}

void TTableList::FillColumns(QTreeWidgetItem* Item) {
  // Column items and tables already filled are skipped; the mark is set before reading, so a table
  // whose reader returns nothing is not asked again.
  if (!Item || Item->parent() || Item->data(0, FilledRole).toBool())
    return;
  Item->setData(0, FilledRole, true);
  // With no reader set the table gets no columns.
  const QList<TColumnInfo> Columns = FColumns ? FColumns(Item->text(0)) : QList<TColumnInfo>();
  for (const TColumnInfo& C : Columns) {
    auto* Child = new QTreeWidgetItem(Item, QStringList{C.Name, C.TypeName});
    Child->setData(0, KindRole, ikColumn);
    Child->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
  }
  // With no columns the arrow is hidden, so the table no longer looks expandable.
  if (Columns.isEmpty())
    Item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

}  // namespace Vexar::Workbench
