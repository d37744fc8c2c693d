// TVXSelectGrid: the grid of output columns on the "Selection" page. One row
// per output column of the statement, in output order, with three cells:
// the output name (alias), the aggregate function (empty for none) and the
// source (alias.column, or an expression). The last row is always blank: it
// is the place where a new output column is typed or dropped.
//
// The grid never changes the model itself. Its edits are reported through
// four events that the component turns into model edits:
//   OnUnselectField  a row is about to stop holding (source, aggregate, alias)
//   OnSelectField    a row now holds (source, aggregate, alias)
//   OnDeleteField    a row holding (source, aggregate, alias) was deleted
//   OnChangeFieldAlias (source, old alias, new alias by reference) before an
//                    output name is stored; the handler decides what is stored
// Each event carries the cells of the row concerned in the order source,
// aggregate, output name. After an edit has been reported, OnEdited asks the
// owner (the panel) to rebuild the grid from the model, so that the grid
// always shows what the model holds. A handler that refuses an edit raises;
// the grid is rebuilt all the same and the error goes to the user.
//
// Cells are edited in place: Enter or a double click opens the editor of the
// current cell (a line edit for the output name, an editable drop-down list
// for the aggregate and the source). Enter or leaving the editor commits it
// once; Escape cancels. An editor remembers the cell it was opened on and
// commits nothing when that row has gone. Ctrl+Delete deletes the current
// row after a question, the context menu's "Delete current row" without one.
// Columns dragged from the diagram (the field payload of dragdata.h) are
// dropped on a row: on the blank row they add an output column, on a filled
// row they replace that row's column. Rows cannot be reordered by dragging:
// the SELECT list's order is the model's.
#pragma once

#include <QPersistentModelIndex>
#include <QTableWidget>
#include <functional>
#include <string>

#include "platform/stringlist.h"

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;

namespace Vexar {

class TVXFieldDef;

using TVXSelectEvent =
    std::function<void(const std::string& FieldValue, const std::string& AggregateValue,
                       const std::string& AliasValue)>;
using TVXChangeFieldAliasEvent = std::function<void(
    const std::string& FieldName, const std::string& Alias, std::string& NewAlias)>;

class TVXSelectGrid : public QTableWidget {
  Q_OBJECT

 public:
  enum TVXGridColumn { gcAlias, gcAggregate, gcSource, gcCount };
  static constexpr int DefaultRowHeight = 20;

  // Parent must not be null (Exception "Invalid parent for SelectGrid").
  explicit TVXSelectGrid(QWidget* Parent);
  ~TVXSelectGrid() override;

  // Pick lists of the aggregate and source editors; the setters copy.
  TStringList* Aggregates() { return &FAggregates; }
  void SetAggregates(const TStringList* Value);
  TStringList* Fields() { return &FFields; }
  void SetFields(const TStringList* Value);

  // The text of a cell; rows count from 0, the blank row is RowCount() - 1.
  std::string Cells(int Col, int Row) const;
  void SetCells(int Col, int Row, const std::string& Text);
  int RowCount() const { return rowCount(); }
  // Back to one blank row; an open editor is cancelled first.
  void ClearRows();

  // Appends the output column F before the blank row (nothing for null and
  // for stored-procedure input parameters, which are no output columns).
  void CheckField(const TVXFieldDef* F);
  // Deletes every row whose source is F's qualified column (identifiers only).
  void UnCheckField(const TVXFieldDef* F);
  // The output name of the first row whose source is FieldName; empty when none.
  std::string GetFieldAlias(const std::string& FieldName) const;
  // Replaces "OldAlias." by "NewAlias." in every source cell (a table was
  // renamed); the output names stay.
  void ChangeAlias(const std::string& NewAlias, const std::string& OldAlias);

  // Opens the editor of the cell; nothing outside the grid.
  void HandleEditText(int Col, int Row);
  // Deletes Row and reports it; the blank row raises "Can't delete last row!".
  void HandleDeleteCurrentRow(int Row);
  // The editor open now (null when none), and the cell it edits.
  QWidget* ActiveEditor() const;
  QLineEdit* CellEdit() const { return FCellEdit; }
  QComboBox* CellCombo() const { return FCellCombo; }
  // Closes an open editor: with Commit its text is stored and reported.
  void CloseEditor(bool Commit);
  // The context menu; each opening sets its action's target row.
  QMenu* GridMenu() const { return FGridMenu; }
  void PopupGridMenu(int Row, const QPoint& GlobalPos);

  TVXSelectEvent OnSelectField;
  TVXSelectEvent OnUnselectField;
  TVXSelectEvent OnDeleteField;
  TVXChangeFieldAliasEvent OnChangeFieldAlias;
  // Called after an edit was reported, to rebuild the grid from the model.
  std::function<void()> OnEdited;

 protected:
  bool event(QEvent* Event) override;
  bool viewportEvent(QEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void dragEnterEvent(QDragEnterEvent* Event) override;
  void dragMoveEvent(QDragMoveEvent* Event) override;
  void dragLeaveEvent(QDragLeaveEvent* Event) override;
  void dropEvent(QDropEvent* Event) override;

 private:
  void SetColumnWidths();
  void AppendBlankRow();
  // Runs the reporting part of an edit, then OnEdited even when a handler
  // raised (the error is passed on afterwards).
  template <class F>
  void Report(F&& Events, bool Rebuild);
  // Stores Text in Cell (the cell an editor was opened on) and reports it.
  void HandleSetCellText(const QPersistentModelIndex& Cell, const std::string& Text);
  void HandleDrop(const QPoint& Pos, const std::string& Alias, const std::string& Column);
  // The drop row for a point of the viewport: a data row, or the blank row
  // below the rows.
  int DropRow(const QPoint& Pos) const;

  TStringList FAggregates;
  TStringList FFields;
  QLineEdit* FCellEdit = nullptr;
  QComboBox* FCellCombo = nullptr;
  QWidget* FEditor = nullptr;       // the open editor, or null
  QPersistentModelIndex FEditCell;  // the cell it was opened on
  QMenu* FGridMenu = nullptr;
  QAction* FDeleteAction = nullptr;
  bool FDestroying = false;
};

}  // namespace Vexar
