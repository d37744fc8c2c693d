// The table list beside the designer: the database's tables and views with
// their columns, and a filter box. A table is dragged onto the diagram with
// the table drag payload, or added by a double click. Columns are read when a
// table is first opened, so a database of thousands of tables lists at once.
#pragma once

#include <QList>
#include <QTreeWidget>
#include <functional>

#include "apps/workbench/catalog.h"

class QLineEdit;
class QMimeData;

namespace Vexar::Workbench {

// The tree of tables: its drags carry the table payload.
class TTableTree : public QTreeWidget {
  Q_OBJECT

 public:
  explicit TTableTree(QWidget* Parent = nullptr);
  // The drag payload of Items: the table of the first item that is a table
  // or view (a column item stands for its table); null for none.
  QMimeData* DragData(const QList<QTreeWidgetItem*>& Items) const;

 protected:
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QList<QTreeWidgetItem*>& Items) const override;
};

class TTableList : public QWidget {
  Q_OBJECT

 public:
  using TColumnReader = std::function<QList<TColumnInfo>(const QString& Table)>;

  explicit TTableList(QWidget* Parent = nullptr);

  // Lists Tables and Views; Columns reads a table's columns when it is opened.
  void SetTables(const QStringList& Tables, const QStringList& Views, TColumnReader Columns);
  void Clear();
  // Shows the tables and views whose name holds Text (any case).
  void SetFilter(const QString& Text);

  TTableTree* Tree() const { return FTree; }
  QLineEdit* FilterBox() const { return FFilter; }
  // The item of a table or view, or null.
  QTreeWidgetItem* FindTable(const QString& Name) const;
  // The names of the tables and views shown under the current filter.
  QStringList VisibleTables() const;

 signals:
  // The user asked to add a table (double click or Enter).
  void TableActivated(const QString& Name);

 private:
  void FillColumns(QTreeWidgetItem* Item);

  QLineEdit* FFilter = nullptr;
  TTableTree* FTree = nullptr;
  TColumnReader FColumns;
};

}  // namespace Vexar::Workbench
