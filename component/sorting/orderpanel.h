// TVXOrderPanel: the content of the "Sorting" page. On the left the fields
// that may be sorted by and are not (OutputList), on the right the sorted
// fields with their direction (SortedList, two columns: field and
// "Ascending"/"Descending"). Four buttons between the lists move fields
// across (add, add all, remove, remove all); above the right list Up and
// Down move the selected sorted field, and the order button switches its
// direction (its caption names the direction a click switches to: "Z..A"
// for an ascending field, "A..Z" otherwise). A double click or a drag moves
// a field to the other list.
//
// The offered fields come from the owner through OnGetFields. After every
// change the panel rewrites the model's ORDER BY list from the right list.
// ORDER BY entries the panel does not offer (positions, expressions, fields
// of no box) are kept in the model at their places; RefreshFields rebuilds
// the lists only when the offered fields or the model's ordering changed,
// so that a refresh of an unchanged state keeps the selection.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "parser/grouping.h"
#include "platform/stringlist.h"

class QLabel;
class QMimeData;
class QListWidget;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Vexar {

class TVXSelectParser;

using TVXGetFieldsEvent = std::function<void(QObject* Sender, TStringList& Fields)>;

class TVXOrderPanel : public QWidget {
  Q_OBJECT

 public:
  // Parent must not be null (Exception "Invalid parent for OrderPanel").
  explicit TVXOrderPanel(QWidget* Parent);
  ~TVXOrderPanel() override;

  QLabel* OutputLabel() const { return FOutputLabel; }
  QListWidget* OutputList() const { return FOutputList; }
  QTreeWidget* SortedList() const { return FSortedList; }
  QToolButton* AddButton() const { return FAddButton; }
  QToolButton* AddAllButton() const { return FAddAllButton; }
  QToolButton* RemoveButton() const { return FRemoveButton; }
  QToolButton* RemoveAllButton() const { return FRemoveAllButton; }
  QPushButton* OrderButton() const { return FOrderButton; }
  QPushButton* UpButton() const { return FUpButton; }
  QPushButton* DownButton() const { return FDownButton; }

  TVXSelectParser* Parser() const { return FParser; }
  // Stores the model root (weak); nothing is refreshed.
  void SetParser(TVXSelectParser* P);

  // The offered fields, asked from OnGetFields.
  TStringList* GetFields();
  // The payload of a drag of the selected field out of OutputList
  // (FromSorted false) or SortedList; the other list takes it.
  QMimeData* CreateDragData(bool FromSorted) const;
  // The direction of a sorted item.
  static TVXOrderKind ItemOrder(const QTreeWidgetItem* Item);

  // Rebuilds both lists from the offered fields and the model's ordering
  // when either changed since the last rebuild (only with a parser).
  void RefreshFields();
  // Empties both lists; the model is not touched.
  void Clear();
  // Rewrites the model's ORDER BY list: the sorted fields in order, with the
  // entries the panel does not offer at their places.
  void UpdateParser();

  void HandleSelectItem();
  void HandleAddClick();
  void HandleAddAllClick();
  void HandleRemoveClick();
  void HandleRemoveAllClick();
  void HandleChangeOrder();
  void HandleMoveUp();
  void HandleMoveDown();

  TVXGetFieldsEvent OnGetFields;

 protected:
  bool event(QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  // An ORDER BY entry of the model that the lists do not show.
  struct TKeptEntry {
    int Index;
    std::string Text;
    TVXOrderKind Order;
  };
  void AppendSorted(const std::string& Text, TVXOrderKind Order);
  void SetItemOrder(QTreeWidgetItem* Item, TVXOrderKind Order);
  QTreeWidgetItem* SelectedSorted() const;
  // The ORDER BY entries the panel stands for, in order.
  std::vector<std::pair<std::string, TVXOrderKind>> Ordering() const;
  void MoveSelected(int Delta);

  QLabel* FOutputLabel = nullptr;
  QListWidget* FOutputList = nullptr;
  QTreeWidget* FSortedList = nullptr;
  QToolButton* FAddButton = nullptr;
  QToolButton* FAddAllButton = nullptr;
  QToolButton* FRemoveButton = nullptr;
  QToolButton* FRemoveAllButton = nullptr;
  QPushButton* FOrderButton = nullptr;
  QPushButton* FUpButton = nullptr;
  QPushButton* FDownButton = nullptr;
  TStringList FFieldsList;
  TVXSelectParser* FParser = nullptr;
  std::vector<TKeptEntry> FKept;
  std::string FOffered;  // comma text of the offered fields at the last rebuild
  bool FBuilt = false;   // whether the lists were built from the model
};

}  // namespace Vexar
