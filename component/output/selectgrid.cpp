/*
 * Implements the output-column grid. CheckField fills rows from the model. Edits go through one
 * shared line edit or combo box: HandleEditText places it over a cell, and CloseEditor commits it.
 * Commits, deletions and drops first change the cells locally and then pass through Report, which
 * calls the callbacks and afterwards OnEdited, so the owner can rebuild every row. FEditor and
 * FEditCell record the open editor and its cell. Each path that may remove rows first closes or
 * commits the editor and then checks the row again.
 */
#include "component/output/selectgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>

#include "component/dragdata.h"
#include "component/messages.h"
#include "parser/funcdefs.h"
#include "parser/resource.h"
#include "parser/tabledefs.h"
#include "platform/exception.h"

namespace Vexar {

namespace {

QString Q(const std::string& S) {
  return QString::fromStdString(S);
}

// The qualifier a column of F's table is shown with: "alias." (the table's
// name when it has no alias), or nothing outside a table.
std::string Prefix(const TVXFieldDef* F) {
  const TVXTableDef* Table = F->OwningTable();
  // An empty qualifier counts as no table, so a lone "." is never produced.
  if (!Table || Table->Qualifier().empty())
    return {};
  return Table->Qualifier() + ".";
}

// Letters, digits and the quoting and dot characters count as part of a name. A match preceded by
// one of them lies inside a longer name: in "TT.A", the "T." at index 1 follows 'T'.
bool IsNameChar(char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_' ||
         C == '.' || C == '"' || C == '`' || C == '$';
}

}  // namespace

TVXSelectGrid::TVXSelectGrid(QWidget* Parent) : QTableWidget(Parent) {
  // Throws before any setup, so a grid without a parent never exists.
  if (!Parent)
    throw Exception(LoadResString(rsSelectOrderInvalidGridParent));
  setObjectName("SelectGrid");
  setColumnCount(gcCount);
  setRowCount(1);
  setHorizontalHeaderLabels({Q(LoadResString(rsSelectOrderNameOfOutputField)),
                             Q(LoadResString(rsSelectOrderAggregate)),
                             Q(LoadResString(rsSelectOrderSourceFieldName))});
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(DefaultRowHeight);
  verticalHeader()->setDefaultSectionSize(DefaultRowHeight);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // Cells are edited by the grid's own editors, which report every change.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragDropMode(QAbstractItemView::NoDragDrop);
  setContextMenuPolicy(Qt::PreventContextMenu);
  // Drops land on the viewport. The filter installed on the viewport lets eventFilter keep the
  // column widths in step with viewport resizes.
  viewport()->setAcceptDrops(true);
  viewport()->installEventFilter(this);
  // Whatever rows setup produced are dropped, so the grid starts with exactly one blank row whose
  // three cells all have items.
  setRowCount(0);
  AppendBlankRow();

  // Both editors are hidden children of the grid and are shared by every cell. The filter lets
  // eventFilter see their keys and focus loss.
  FCellEdit = new QLineEdit(this);
  FCellEdit->setObjectName("CellEdit");
  FCellEdit->hide();
  FCellEdit->installEventFilter(this);
  FCellCombo = new QComboBox(this);
  FCellCombo->setObjectName("CellCombo");
  FCellCombo->setEditable(true);
  FCellCombo->setInsertPolicy(QComboBox::NoInsert);
  FCellCombo->setMaxVisibleItems(10);
  FCellCombo->hide();
  FCellCombo->installEventFilter(this);
  // Keystrokes and focus go to the combo's line edit rather than to the combo itself, so the line
  // edit is filtered too.
  FCellCombo->lineEdit()->installEventFilter(this);

  FGridMenu = new QMenu(this);
  FGridMenu->setObjectName("GridMenu");
  FDeleteAction = FGridMenu->addAction(Q(LoadResString(rsSelectOrderDeleteCurrentRow)));
  // The target row comes from the persistent index that PopupGridMenu stored. If the row was
  // removed while the menu was open, the index is invalid and nothing is deleted. If rows above it
  // changed, the index resolves to the row's current number.
  connect(FDeleteAction, &QAction::triggered, this, [this] {
    GuardedCall(this, [this] {
      const QVariant Target = FDeleteAction->data();
      if (Target.canConvert<QPersistentModelIndex>()) {
        const auto Index = Target.value<QPersistentModelIndex>();
        if (Index.isValid())
          HandleDeleteCurrentRow(Index.row());
      }
    });
  });
}

// The editors go first, with nothing reported: their focus changes while the
// grid is being destroyed must not reach the component.
TVXSelectGrid::~TVXSelectGrid() {
  // Set first, so CloseEditor and eventFilter ignore the focus-outs caused by deleting the
  // editors.
  FDestroying = true;
  FEditor = nullptr;
  delete FCellEdit;
  delete FCellCombo;
}

void TVXSelectGrid::SetAggregates(const TStringList* Value) {
  // Guards assignment from the grid's own list, as in SetAggregates(Aggregates()).
  if (Value != &FAggregates)
    FAggregates.Assign(Value);
}

void TVXSelectGrid::SetFields(const TStringList* Value) {
  if (Value != &FFields)
    FFields.Assign(Value);
}

std::string TVXSelectGrid::Cells(int Col, int Row) const {
  const QTableWidgetItem* Item = item(Row, Col);
  // A cell without an item reads as empty text.
  return Item ? Item->text().toStdString() : std::string();
}

void TVXSelectGrid::SetCells(int Col, int Row, const std::string& Text) {
  // Out-of-range cells are ignored without error.
  if (Row < 0 || Row >= rowCount() || Col < 0 || Col >= gcCount)
    return;
  QTableWidgetItem* Item = item(Row, Col);
  if (!Item) {
    Item = new QTableWidgetItem;
    // Items are enabled and selectable but not editable, so Qt's built-in cell editing never
    // starts.
    Item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(Row, Col, Item);
  }
  Item->setText(Q(Text));
}

void TVXSelectGrid::AppendBlankRow() {
  const int Row = rowCount();
  insertRow(Row);
  // Every cell of the new row gets an item, so it reads as empty text rather than as a missing
  // item.
  for (int Col = 0; Col < gcCount; ++Col)
    SetCells(Col, Row, {});
}

void TVXSelectGrid::ClearRows() {
  // Cancelled rather than committed, because the rows are about to go.
  CloseEditor(false);
  setRowCount(0);
  AppendBlankRow();
}

// Rows are inserted before the blank row, which keeps whatever was typed in it.
void TVXSelectGrid::CheckField(const TVXFieldDef* F) {
  if (!F || F->IsInputParam())
    return;
  // The new row takes the blank row's index and pushes the blank row down. With rows 0 to 2 and
  // the blank at 2, the new row is 2 and the blank moves to 3.
  const int Row = rowCount() - 1;
  insertRow(Row);
  std::string Aggregate, Source;
  // An aggregate over one column is shown as the aggregate and the column;
  // anything else (an aggregate over an expression or over *) is shown as
  // the expression it is, so that editing the row cannot lose part of it.
  const bool OverOneColumn = F->HasArguments() && F->Arguments()->Count() == 1 &&
                             F->Arguments()->Items(0)->Kind() == fkIdentifier &&
                             !F->Arguments()->Items(0)->HasArguments();
  // A function counts as an aggregate only when its name is in FAggregates. Any other function
  // over one column falls through to the expression branch. The qualifier comes from F's own
  // table.
  if (F->Kind() == fkFunction && OverOneColumn && FAggregates.IndexOf(F->Name()) >= 0) {
    Aggregate = F->Name();
    Source = Prefix(F) + F->Arguments()->Items(0)->Name();
  } else if (F->Kind() == fkIdentifier && !F->HasArguments()) {
    Source = Prefix(F) + F->Name();
  } else {
    // The expression alone: the output name has a cell of its own.
    Source = F->TVXFunctionDef::GetScript();
  }
  SetCells(gcAggregate, Row, Aggregate);
  SetCells(gcSource, Row, Source);
  // Without an alias, the output name repeats the source: column A of table alias T shows "T.A" in
  // both cells.
  SetCells(gcAlias, Row, F->Alias().empty() ? Source : F->Alias());
}

void TVXSelectGrid::UnCheckField(const TVXFieldDef* F) {
  // Functions and expressions are never matched; only plain identifiers are.
  if (!F || F->Kind() != fkIdentifier)
    return;
  const std::string Source = Prefix(F) + F->Name();
  // Walks upward from the last data row and skips the blank row, so removing a row never shifts
  // the rows still to be checked. Every matching row goes. An editor open on a removed row is
  // cancelled first.
  for (int Row = rowCount() - 2; Row >= 0; --Row)
    if (Cells(gcSource, Row) == Source) {
      if (FEditCell.isValid() && FEditCell.row() == Row)
        CloseEditor(false);
      removeRow(Row);
    }
}

std::string TVXSelectGrid::GetFieldAlias(const std::string& FieldName) const {
  // The first matching row wins. The comparison is exact text, so "T.A" and "t.a" differ.
  for (int Row = 0; Row < rowCount(); ++Row)
    if (Cells(gcSource, Row) == FieldName)
      return Cells(gcAlias, Row);
  return {};
}

// "Old." is replaced only where a qualifier starts (at the start of the text
// or after a character that cannot be part of a name), so that renaming T
// leaves the column TT.A alone.
void TVXSelectGrid::ChangeAlias(const std::string& NewAlias, const std::string& OldAlias) {
  // An empty old alias would turn every bare "." into "New.", so it changes nothing.
  if (NewAlias == OldAlias || OldAlias.empty())
    return;
  const std::string Old = OldAlias + ".", New = NewAlias + ".";
  for (int Row = 0; Row < rowCount(); ++Row) {
    std::string S = Cells(gcSource, Row);
    bool Changed = false;
    // Trace for Old "T." in "TT.A,T.B". The match at 1 follows 'T', so Pos moves to 2. The match
    // at 5 follows ',', so it is replaced.
    for (size_t Pos = S.find(Old); Pos != std::string::npos; Pos = S.find(Old, Pos)) {
      if (Pos > 0 && IsNameChar(S[Pos - 1])) {
        Pos += 1;
        continue;
      }
      S.replace(Pos, Old.size(), New);
      // Skips the inserted text, so renaming T to TT cannot match again inside its own result.
      Pos += New.size();
      Changed = true;
    }
    if (Changed)
      SetCells(gcSource, Row, S);
  }
  viewport()->update();
}

// ---------------------------------------------------------------------------
// Column widths

void TVXSelectGrid::SetColumnWidths() {
  const int W = viewport()->width();
  // The output name gets 40% of the viewport, the aggregate 10% and the source the rest less 2.
  // For W = 500 that is 200, 50 and 248. The source width never goes below 0.
  const int Col0 = static_cast<int>(std::nearbyint(W * 0.4));
  const int Col1 = static_cast<int>(std::nearbyint(W * 0.1));
  horizontalHeader()->resizeSection(gcAlias, Col0);
  horizontalHeader()->resizeSection(gcAggregate, Col1);
  horizontalHeader()->resizeSection(gcSource, std::max(0, W - Col0 - Col1 - 2));
}

void TVXSelectGrid::resizeEvent(QResizeEvent* Event) {
  QTableWidget::resizeEvent(Event);
  // The viewport filter calls this as well, because the viewport can change width, for example
  // when the vertical scroll bar appears, without the grid itself resizing.
  SetColumnWidths();
}

// ---------------------------------------------------------------------------
// Editors

QWidget* TVXSelectGrid::ActiveEditor() const {
  return FEditor;
}

void TVXSelectGrid::HandleEditText(int Col, int Row) {
  if (Row < 0 || Row >= rowCount() || Col < 0 || Col >= gcCount)
    return;
  // An open editor commits first. Its report may make OnEdited rebuild the grid, so the row is
  // checked again afterwards.
  CloseEditor(true);
  if (Row >= rowCount())  // the commit rebuilt the grid
    return;
  setCurrentCell(Row, Col);
  const QRect Cell = visualRect(model()->index(Row, Col));
  // visualRect is in viewport coordinates; the editors are children of the grid, so the point is
  // mapped into grid coordinates.
  const QPoint TopLeft = viewport()->mapTo(this, Cell.topLeft());
  const QString Text = Q(Cells(Col, Row));
  QWidget* Editor;
  if (Col == gcAlias) {
    FCellEdit->setText(Text);
    FCellEdit->selectAll();
    Editor = FCellEdit;
  } else {
    // The aggregate list starts with an empty entry for "no aggregate"; the source list holds only
    // FFields. setEditText shows the cell's text even when it is not in the list.
    const TStringList& Items = Col == gcAggregate ? FAggregates : FFields;
    FCellCombo->clear();
    if (Col == gcAggregate)
      FCellCombo->addItem(QString());  // no aggregate
    for (int i = 0; i < Items.Count(); ++i)
      FCellCombo->addItem(Q(Items[i]));
    FCellCombo->setEditText(Text);
    Editor = FCellCombo;
  }
  // One pixel wider than the cell, and at least as tall as the editor needs.
  Editor->setGeometry(TopLeft.x(), TopLeft.y(), Cell.width() + 1,
                      std::max(Cell.height(), Editor->sizeHint().height()));
  // The persistent index follows its cell when rows above it are inserted or removed, and becomes
  // invalid when its own row is removed.
  FEditCell = QPersistentModelIndex(model()->index(Row, Col));
  FEditor = Editor;
  Editor->show();
  Editor->raise();
  Editor->setFocus(Qt::OtherFocusReason);
}

void TVXSelectGrid::CloseEditor(bool Commit) {
  if (!FEditor)
    return;
  // State is cleared before the hide. Hiding the focused editor sends it a focus-out that
  // re-enters eventFilter, and with FEditor null that event is not taken for the editor, so a
  // commit happens only once.
  QWidget* Editor = FEditor;
  const QPersistentModelIndex Cell = FEditCell;
  FEditor = nullptr;
  FEditCell = QPersistentModelIndex();
  // The text is read before the editor is hidden.
  const QString Text = Editor == FCellEdit ? FCellEdit->text() : FCellCombo->currentText();
  Editor->hide();
  if (FDestroying)
    return;
  // Returns keyboard focus to the grid, so Enter can open the next editor.
  setFocus(Qt::OtherFocusReason);
  // A cancel, or a row removed since the editor opened, stores nothing.
  if (!Commit || !Cell.isValid())
    return;
  HandleSetCellText(Cell, Text.toStdString());
}

// Stores the committed text in the cell the editor was opened on and
// reports the change.
void TVXSelectGrid::HandleSetCellText(const QPersistentModelIndex& Cell, const std::string& Text) {
  const int Row = Cell.row(), Col = Cell.column();
  // The old cells are read before anything changes, so the unselect report carries what the row
  // held.
  const std::string Source = Cells(gcSource, Row), Aggregate = Cells(gcAggregate, Row),
                    Alias = Cells(gcAlias, Row);
  // Unchanged text gives no report and no rebuild.
  if (Cells(Col, Row) == Text)
    return;
  const bool LastRow = Row == rowCount() - 1;
  if (Col == gcAlias) {
    std::string NewAlias = Text;
    // The alias cell is written only after OnChangeFieldAlias, with whatever NewAlias the handler
    // leaves. Cell.isValid covers a handler that removed the row. An alias typed on the blank row
    // triggers no rebuild.
    Report(
        [&] {
          if (OnChangeFieldAlias)
            OnChangeFieldAlias(Source, Alias, NewAlias);
          if (Cell.isValid())
            SetCells(gcAlias, Cell.row(), NewAlias);
        },
        !LastRow);
    return;
  }
  SetCells(Col, Row, Text);
  const std::string NewSource = Cells(gcSource, Row), NewAggregate = Cells(gcAggregate, Row);
  // A source typed into the blank row completes it, so a new blank row is appended before the
  // report.
  if (LastRow && Col == gcSource && !NewSource.empty())
    AppendBlankRow();
  // A blank row that still has no source holds nothing of the model yet:
  // what was typed in it stays until a source completes it.
  Report(
      [&] {
        if (OnUnselectField)
          OnUnselectField(Source, Aggregate, Alias);
        if (OnSelectField)
          OnSelectField(NewSource, NewAggregate, Alias);
      },
      !(LastRow && NewSource.empty()));
}

template <class F>
void TVXSelectGrid::Report(F&& Events, bool Rebuild) {
  // OnEdited runs on both paths, so the grid matches the model even after a handler raised. The
  // error is then passed on to the GuardedCall around the event.
  try {
    Events();
  } catch (...) {
    if (Rebuild && OnEdited)
      OnEdited();
    throw;
  }
  if (Rebuild && OnEdited)
    OnEdited();
}

bool TVXSelectGrid::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == viewport()) {
    // On the viewport, only resizes are handled here; everything else passes through.
    if (Event->type() == QEvent::Resize)
      SetColumnWidths();
    return QTableWidget::eventFilter(Watched, Event);
  }
  // The combo's line edit counts as the combo.
  const bool FromEditor = FEditor && (Watched == FEditor ||
                                      (FEditor == FCellCombo && Watched == FCellCombo->lineEdit()));
  if (!FromEditor || FDestroying)
    return QTableWidget::eventFilter(Watched, Event);
  if (Event->type() == QEvent::KeyPress) {
    const int Key = static_cast<QKeyEvent*>(Event)->key();
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Escape) {
      // Enter or Return commits and Escape cancels. The key is consumed, so keyPressEvent does not
      // also see Enter and reopen the editor.
      GuardedCall(this, [&] { CloseEditor(Key != Qt::Key_Escape); });
      return true;
    }
  } else if (Event->type() == QEvent::FocusOut) {
    const auto* Focus = static_cast<QFocusEvent*>(Event);
    QWidget* Now = QApplication::focusWidget();
    const bool Inside = Now && (Now == FEditor || FEditor->isAncestorOf(Now));
    // Focus that moves into the combo's popup (PopupFocusReason) or to a child of the editor keeps
    // the editor open. Any other focus loss commits it.
    if (Focus->reason() != Qt::PopupFocusReason && !Inside)
      GuardedCall(this, [&] { CloseEditor(true); });
  }
  return QTableWidget::eventFilter(Watched, Event);
}

// ---------------------------------------------------------------------------
// Keys, clicks, the menu

bool TVXSelectGrid::event(QEvent* Event) {
  bool Result = false;
  // Every event dispatch runs inside GuardedCall, so an error raised by a handler, for example by
  // a refused edit, ends at this widget.
  GuardedCall(this, [&] { Result = QTableWidget::event(Event); });
  return Result;
}

// Mouse and drop events arrive through the viewport.
bool TVXSelectGrid::viewportEvent(QEvent* Event) {
  bool Result = false;
  GuardedCall(this, [&] { Result = QTableWidget::viewportEvent(Event); });
  return Result;
}

void TVXSelectGrid::keyPressEvent(QKeyEvent* Event) {
  const int Key = Event->key();
  if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
    // With no current cell, the -1 indices make HandleEditText do nothing.
    HandleEditText(currentColumn(), currentRow());
    return;
  }
  if (Key == Qt::Key_Delete && (Event->modifiers() & Qt::ControlModifier)) {
    // The row is read before the dialog, which can change focus.
    const int Row = currentRow();
    if (AskYesNo(this, LoadResString(rsSelectOrderConfirmation),
                 LoadResString(rsSelectOrderSureWantDeleteRow)))
      HandleDeleteCurrentRow(Row);
    return;
  }
  QTableWidget::keyPressEvent(Event);
}

void TVXSelectGrid::mouseDoubleClickEvent(QMouseEvent* Event) {
  const QModelIndex Index = indexAt(Event->position().toPoint());
  // The base handler is not called, so a double click does nothing besides opening the grid's own
  // editor.
  if (Event->button() == Qt::LeftButton && Index.isValid())
    HandleEditText(Index.column(), Index.row());
}

void TVXSelectGrid::mouseReleaseEvent(QMouseEvent* Event) {
  QTableWidget::mouseReleaseEvent(Event);
  if (Event->button() != Qt::RightButton)
    return;
  const int Row = rowAt(Event->position().toPoint().y());
  // A right click below the rows targets the blank row.
  PopupGridMenu(Row < 0 ? rowCount() - 1 : Row, Event->globalPosition().toPoint());
}

void TVXSelectGrid::PopupGridMenu(int Row, const QPoint& GlobalPos) {
  if (Row < 0 || Row >= rowCount())
    return;
  // An open editor commits first; its rebuild may shorten the grid, so the row is checked again.
  CloseEditor(true);
  if (Row >= rowCount())
    return;
  // Keeps the current column, or uses column 0 when there is none.
  setCurrentCell(Row, std::max(0, currentColumn()));
  FDeleteAction->setData(QVariant::fromValue(QPersistentModelIndex(model()->index(Row, 0))));
  FGridMenu->popup(GlobalPos);
}

void TVXSelectGrid::HandleDeleteCurrentRow(int Row) {
  if (Row < 0 || Row >= rowCount())
    return;
  if (Row == rowCount() - 1)
    throw Exception(LoadResString(rsSelectOrderCantDeleteLastRow));
  // Cancelled, and the cells are read before the row is removed, so the report carries the deleted
  // values.
  CloseEditor(false);
  const std::string Source = Cells(gcSource, Row), Aggregate = Cells(gcAggregate, Row),
                    Alias = Cells(gcAlias, Row);
  removeRow(Row);
  Report(
      [&] {
        if (OnDeleteField)
          OnDeleteField(Source, Aggregate, Alias);
      },
      true);
}

// ---------------------------------------------------------------------------
// Columns dropped from the diagram

void TVXSelectGrid::dragEnterEvent(QDragEnterEvent* Event) {
  // Only payloads that DraggedField recognises are accepted; anything else is ignored.
  if (DraggedField(Event->mimeData()))
    Event->acceptProposedAction();
  else
    Event->ignore();
}

void TVXSelectGrid::dragMoveEvent(QDragMoveEvent* Event) {
  if (DraggedField(Event->mimeData()))
    Event->acceptProposedAction();
  else
    Event->ignore();
}

void TVXSelectGrid::dragLeaveEvent(QDragLeaveEvent* Event) {
  Event->accept();
}

void TVXSelectGrid::dropEvent(QDropEvent* Event) {
  const auto Field = DraggedField(Event->mimeData());
  if (!Field) {
    Event->ignore();
    return;
  }
  Event->acceptProposedAction();
  HandleDrop(Event->position().toPoint(), Field->Alias, Field->Column);
}

int TVXSelectGrid::DropRow(const QPoint& Pos) const {
  const int Row = rowAt(Pos.y());
  return Row < 0 ? rowCount() - 1 : Row;
}

// On the blank row the column is added; on a filled row it replaces the
// row's column (the old values are reported first).
void TVXSelectGrid::HandleDrop(const QPoint& Pos, const std::string& Alias,
                               const std::string& Column) {
  // An open editor is cancelled, not committed.
  CloseEditor(false);
  const int Row = DropRow(Pos);
  setCurrentCell(Row, gcSource);
  const bool LastRow = Row == rowCount() - 1;
  const std::string OldSource = Cells(gcSource, Row), OldAggregate = Cells(gcAggregate, Row),
                    OldAlias = Cells(gcAlias, Row);
  // The source is the payload's dotted name and the output name is the bare column.
  const std::string Source = TVXDraggedField{Alias, Column}.DottedName();
  // A drop on the blank row first appends a new blank, so the filled row stops being the last.
  if (LastRow)
    AppendBlankRow();
  // Replacing a row clears its aggregate.
  SetCells(gcAggregate, Row, {});
  SetCells(gcAlias, Row, Column);
  SetCells(gcSource, Row, Source);
  Report(
      [&] {
        // Only a filled row reports its old values; the blank row held nothing of the model.
        if (!LastRow && OnUnselectField)
          OnUnselectField(OldSource, OldAggregate, OldAlias);
        if (OnSelectField)
          OnSelectField(Source, std::string(), Column);
      },
      true);
}

}  // namespace Vexar
