/*
 * Runs in-place editing of a condition panel's field and argument elements. It uses a plain-text
 * editor laid over the element, a sorted tree of tables and columns that inserts a qualified
 * column at the caret, and column drops from the component's diagram. OpenEditor places and fills
 * the editor while FClosingEditor is set, so the fill is not taken as typing. Each later text
 * change refits the editor through SetBoundText and shifts the row's later elements. CommitEditor
 * writes the trimmed text back through WriteText, while CancelEditor only lays the row out again.
 */
#include "component/conditions/criterioneditor.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

#include "component/conditions/criterionpanel.h"
#include "component/diagram/bitmaps.h"
#include "component/dragdata.h"
#include "component/messages.h"
#include "component/vexar.h"
#include "parser/resource.h"
#include "parser/selectparser.h"

namespace Vexar {

namespace {

// S without leading and trailing blanks and line breaks.
std::string TrimEdges(const std::string& S) {
  size_t First = 0;
  size_t Last = S.size();
  // Every character at or below a space counts as an edge, so tabs and the CR LF pairs that
  // EditText produces are trimmed too.
  while (First < Last && static_cast<unsigned char>(S[First]) <= ' ')
    ++First;
  while (Last > First && static_cast<unsigned char>(S[Last - 1]) <= ' ')
    --Last;
  return S.substr(First, Last - First);
}

}  // namespace

// ---------------------------------------------------------------------------
// TVXValueEditor

TVXValueEditor::TVXValueEditor(TVXCriterionPanel* Panel, QWidget* Parent)
    : QPlainTextEdit(Parent), FPanel(Panel) {
  setObjectName("ValueEditor");
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  document()->setDocumentMargin(1);
  // The editor uses the panel's drawing font, so its text measures like the element it covers.
  setFont(Panel->DrawFont());
  setToolTip(QString::fromStdString(LoadResString(rsWherePanelPressShiftEnter)));
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& Pos) { FPanel->EditorMenu()->popup(mapToGlobal(Pos)); });
  connect(this, &QPlainTextEdit::textChanged, this,
          [this] { GuardedCall(this, [this] { FPanel->SetBoundText(); }); });
}

std::string TVXValueEditor::EditText() const {
  // The text goes out with CR LF line breaks, and SetEditText turns CR LF and a lone CR back into
  // LF, so a round trip keeps every break.
  return toPlainText().replace('\n', "\r\n").toStdString();
}

void TVXValueEditor::SetEditText(const std::string& Text) {
  QString T = QString::fromStdString(Text);
  T.replace("\r\n", "\n").replace('\r', '\n');
  setPlainText(T);
}

bool TVXValueEditor::event(QEvent* Event) {
  bool Result = false;
  GuardedCall(this, [&] { Result = QPlainTextEdit::event(Event); });
  return Result;
}

void TVXValueEditor::keyPressEvent(QKeyEvent* Event) {
  FPanel->EditorKey(Event);
  // The panel accepts Escape and Enter itself. It ignores every other key, which then reaches the
  // normal text editing.
  if (!Event->isAccepted())
    QPlainTextEdit::keyPressEvent(Event);
}

void TVXValueEditor::focusOutEvent(QFocusEvent* Event) {
  QPlainTextEdit::focusOutEvent(Event);
  // A menu of the editor or another window taking the focus ends no edit.
  if (Event->reason() == Qt::PopupFocusReason || Event->reason() == Qt::ActiveWindowFocusReason)
    return;
  // FClosingEditor is set while the panel itself hides or fills the editor. A visible field list
  // means the focus went to it for an insert. Neither case may commit.
  if (FPanel->FClosingEditor || (FPanel->FieldList() && FPanel->FieldList()->isVisible()))
    return;
  FPanel->CommitEditor();
}

// ---------------------------------------------------------------------------
// TVXFieldList

TVXFieldList::TVXFieldList(TVXCriterionPanel* Panel, QWidget* Parent)
    : QTreeWidget(Parent), FPanel(Panel) {
  setObjectName("FieldList");
  setHeaderHidden(true);
  setColumnCount(1);
  setIconSize(QSize(16, 16));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSortingEnabled(true);
  // Tables and their columns are shown in ascending order, whatever order BuildFieldList adds them
  // in.
  sortByColumn(0, Qt::AscendingOrder);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
}

bool TVXFieldList::event(QEvent* Event) {
  bool Result = false;
  GuardedCall(this, [&] { Result = QTreeWidget::event(Event); });
  return Result;
}

void TVXFieldList::keyPressEvent(QKeyEvent* Event) {
  switch (Event->key()) {
    case Qt::Key_Escape:
      // Escape closes the list without inserting anything, while Enter inserts the current column.
      FPanel->CloseFieldList(false);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      FPanel->CloseFieldList(true);
      return;
    default:
      QTreeWidget::keyPressEvent(Event);
  }
}

void TVXFieldList::focusOutEvent(QFocusEvent* Event) {
  QTreeWidget::focusOutEvent(Event);
  if (Event->reason() == Qt::PopupFocusReason || Event->reason() == Qt::ActiveWindowFocusReason)
    return;
  // Losing the focus to anything other than a popup or another window inserts the current column,
  // as Enter does.
  FPanel->CloseFieldList(true);
}

void TVXFieldList::mouseDoubleClickEvent(QMouseEvent* Event) {
  QTreeWidget::mouseDoubleClickEvent(Event);
  // A double click on a table item closes the list without an insert, because SetFieldFromList
  // takes only items that have a parent.
  FPanel->CloseFieldList(true);
}

// ---------------------------------------------------------------------------
// The panel's editing

TVXControl* TVXCriterionPanel::EditedElement() const {
  // A row that now has no control at FEditKind yields no element.
  if (!FEditRow || FEditKind >= FEditRow->ControlCount())
    return nullptr;
  return FEditRow->Controls(FEditKind);
}

void TVXCriterionPanel::OpenEditor(TVXControl* Element) {
  // Only a condition's field and its argument elements are editable. The operator, the aggregates
  // and the group word are not.
  if (!Element || Element->Row()->IsGroup() ||
      (Element->Kind() != vxeField && Element->Kind() < vxeFirstArgument))
    return;
  // An open field list closes without inserting, and an open edit is committed, before the new
  // edit's rectangle is measured.
  CloseFieldList(false);
  CommitEditor();
  BuildFieldList();
  TVXCriterionRow* Row = Element->Row();
  const QRect R = ElementRect(Element);
  // With a null rectangle no edit opens, and FEditRow stays as the commit left it.
  if (R.isNull())
    return;
  FEditRow = Row;
  FEditKind = Element->Kind();
  FHoverElement = Element;
  FHoverTop = Row->GetTopBound();
  FClosingEditor = true;  // filling the editor is no change of the text
  FValueEditor->setGeometry(R.left(), R.top() + 2, Element->Width, FRowHeight);
  FValueEditor->SetEditText(
      Element->Kind() == vxeField
          ? Row->Field()
          : Row->Arguments()[static_cast<size_t>(Element->Kind() - vxeFirstArgument)]);
  FClosingEditor = false;
  // This runs after FClosingEditor is cleared, so the editor is fitted to the text it was just
  // filled with.
  SetBoundText();
  FValueEditor->show();
  FValueEditor->raise();
  FValueEditor->setFocus(Qt::OtherFocusReason);
  FValueEditor->selectAll();
  viewport()->update();
}

// The editor fits its text; the elements after it in the row move with its
// right edge.
void TVXCriterionPanel::SetBoundText() {
  TVXControl* E = EditedElement();
  if (!E || FClosingEditor)
    return;
  const QFontMetrics M(FValueEditor->font());
  const QStringList Lines = FValueEditor->toPlainText().split('\n');
  int MaxW = 0;
  // H starts at 4 and grows by one font height per line. An empty line is measured as one space,
  // so it still has a width.
  int H = 4;
  for (const QString& Line : Lines) {
    MaxW = std::max(MaxW, M.horizontalAdvance(Line.isEmpty() ? QString(" ") : Line));
    H += M.height();
  }
  // Example: a widest line of 60 pixels makes the editor 70 wide. If the editor was 50 wide, Delta
  // is -20 and every element after the edited one moves 20 to the right.
  const int NewWidth = MaxW + 10;
  const int OldWidth = FValueEditor->width();
  FValueEditor->resize(NewWidth, H);
  if (OldWidth != NewWidth) {
    const int Delta = OldWidth - NewWidth;
    E->Width = NewWidth;
    E->Row()->OffsetControls(E->Kind() + 1, Delta);
    const int Top = E->Row()->GetTopBound() - VPos();
    // The repaint starts at whichever is further left, the narrower editor width or the element's
    // left edge, and runs to the viewport's right edge over the row's height.
    const int Left = std::min(FValueEditor->x() + std::min(OldWidth, NewWidth), E->Left - HPos());
    viewport()->update(QRect(Left, Top, viewport()->width() - Left, FRowHeight));
  }
}

void TVXCriterionPanel::EditorKey(QKeyEvent* Event) {
  // The keypad flag is dropped, so Enter on the keypad acts like Return with the same modifiers.
  const Qt::KeyboardModifiers Mods = Event->modifiers() & ~Qt::KeypadModifier;
  switch (Event->key()) {
    case Qt::Key_Escape:
      Event->accept();
      CancelEditor();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Event->accept();
      // Shift+Enter opens the field list, Ctrl+Enter or Alt+Enter inserts a line break, and a
      // plain Enter commits.
      if (Mods.testFlag(Qt::ShiftModifier))
        InsertField();
      else if (Mods.testFlag(Qt::ControlModifier) || Mods.testFlag(Qt::AltModifier))
        FValueEditor->insertPlainText("\n");
      else
        CommitEditor();
      return;
    default:
      // An ignored event goes back to TVXValueEditor, which passes it to normal editing.
      Event->ignore();
  }
}

void TVXCriterionPanel::CommitEditor() {
  if (!FEditRow || FClosingEditor)
    return;
  TVXControl* E = EditedElement();
  std::string Text = TrimEdges(FValueEditor->EditText());
  // A text cleared to nothing stores the placeholder, so the element stays wide enough to click.
  if (Text.empty())
    Text = VXPlaceholder;
  const bool HadFocus = FValueEditor->hasFocus();
  // FEditRow is cleared and FClosingEditor is set before the hide, so a focus-out sent by the hide
  // finds no edit and cannot commit a second time.
  FEditRow = nullptr;
  FClosingEditor = true;
  FValueEditor->hide();
  FClosingEditor = false;
  // E was taken before FEditRow was cleared, because EditedElement needs FEditRow.
  if (E)
    WriteText(E, Text);
  if (HadFocus)
    setFocus(Qt::OtherFocusReason);
}

void TVXCriterionPanel::CancelEditor() {
  if (!FEditRow)
    return;
  TVXCriterionRow* Row = FEditRow;
  const bool HadFocus = FValueEditor->hasFocus() || (FFieldList && FFieldList->hasFocus());
  FEditRow = nullptr;
  FClosingEditor = true;
  FValueEditor->hide();
  if (FFieldList)
    FFieldList->hide();
  FClosingEditor = false;
  // The row is laid out from its stored texts, which undoes the widths SetBoundText changed while
  // typing.
  Row->LayOut();
  viewport()->update();
  // The focus returns to the panel only if the editor or the field list had it.
  if (HadFocus)
    setFocus(Qt::OtherFocusReason);
}

void TVXCriterionPanel::WriteText(TVXControl* Element, const std::string& Text) {
  TVXCriterionRow* Row = Element->Row();
  if (Element->Kind() == vxeField)
    Row->SetField(Text);
  else
    Row->SetArgument(Element->Kind() - vxeFirstArgument, Text);
  Row->LayOut();
  // Any text written into an element marks its row valid again.
  Row->SetValid(true);
  UpdateScrollRanges();
  viewport()->update();
  Changed();
}

// ---------------------------------------------------------------------------
// The field list

void TVXCriterionPanel::BuildFieldList() {
  if (!FFieldList)
    return;
  FFieldList->clear();
  std::vector<TVXFieldListTable> Tables;
  if (OnGetFieldTables)
    OnGetFieldTables(Tables);
  const QIcon Table(VexarBitmap("TABLEBMP"));
  const QIcon Field(VexarBitmap("FIELDBMP"));
  const QFontMetrics M(FFieldList->font());
  // The list is at least 150 pixels wide and grows to the widest column name plus 85.
  int W = 150;
  for (const TVXFieldListTable& T : Tables) {
    // Each table item shows the alias that OnGetFieldTables reports. Its columns are children, so
    // SetFieldFromList qualifies a column with its parent's text.
    auto* Top = new QTreeWidgetItem(FFieldList.data(), {QString::fromStdString(T.Alias)});
    Top->setIcon(0, Table);
    for (const std::string& F : T.Fields) {
      const QString Name = QString::fromStdString(F);
      W = std::max(W, M.horizontalAdvance(Name) + 85);
      new QTreeWidgetItem(Top, {Name});
      Top->child(Top->childCount() - 1)->setIcon(0, Field);
    }
  }
  FFieldList->expandAll();
  FFieldList->resize(W, FFieldList->sizeHint().height());
}

void TVXCriterionPanel::InsertField() {
  if (!EditorOpen() || !FFieldList)
    return;
  QPoint P(FValueEditor->x(), FValueEditor->y() + FValueEditor->height());
  // The list opens below the editor, or above it when it would run past the panel's bottom.
  if (P.y() + FFieldList->height() > height())
    P.setY(FValueEditor->y() - FFieldList->height());
  // The point is in viewport coordinates and is mapped into FVexar's coordinates.
  FFieldList->move(viewport()->mapTo(FVexar, P));
  FFieldList->show();
  FFieldList->raise();
  FFieldList->setFocus(Qt::OtherFocusReason);
}

void TVXCriterionPanel::HideFieldList(bool& AllowChange) {
  if (FFieldList && FFieldList->isVisible()) {
    CloseFieldList(true);
    // A visible list is closed with an insert, and AllowChange is cleared so the caller's change
    // does not go ahead.
    AllowChange = false;
  }
}

void TVXCriterionPanel::CloseFieldList(bool Insert) {
  if (!FFieldList || !FFieldList->isVisible())
    return;
  FFieldList->hide();
  if (Insert)
    SetFieldFromList();
  if (EditorOpen())
    FValueEditor->setFocus(Qt::OtherFocusReason);
}

// Only a column (an item under a table) is inserted: at the caret, in place
// of the selection, with all the text after it kept; the caret ends after
// the name as it was written.
void TVXCriterionPanel::SetFieldFromList() {
  if (!EditorOpen() || !FFieldList)
    return;
  QTreeWidgetItem* Item = FFieldList->currentItem();
  if (!Item || !Item->isSelected() || !Item->parent())
    return;
  const TVXSQLScanner* Scanner = FParser ? FParser->Scanner() : nullptr;
  const QString Name = QString::fromStdString(QualifiedFieldName(
      Item->parent()->text(0).toStdString(), Item->text(0).toStdString(), Scanner));
  QTextCursor C = FValueEditor->textCursor();
  const int Start = C.selectionStart();
  C.insertText(Name);
  // Example: with the caret at 5 and the name t.a, the caret ends at 8, just after the name. A
  // selection is replaced starting from its start.
  C.setPosition(Start + static_cast<int>(Name.size()));
  FValueEditor->setTextCursor(C);
}

// ---------------------------------------------------------------------------
// Columns dropped from the diagram

bool TVXCriterionPanel::AcceptsDrop(const QDropEvent* Event) const {
  if (!DraggedField(Event->mimeData()))
    return false;
  // A column of another component's diagram is no column of this statement.
  const auto* Source = qobject_cast<const QWidget*>(Event->source());
  // A drag with no widget source, such as one from another application, is accepted as well.
  return !Source || Source == FVexar || FVexar->isAncestorOf(Source);
}

std::string TVXCriterionPanel::DroppedName(const QMimeData* Data) const {
  const std::optional<TVXDraggedField> F = DraggedField(Data);
  if (!F)
    return {};
  return QualifiedFieldName(F->Alias, F->Column, FParser ? FParser->Scanner() : nullptr);
}

void TVXCriterionPanel::SetDropElement(TVXControl* Element) {
  if (Element == FDropElement)
    return;
  // Both the previous and the new drop element are updated, so each one is repainted.
  UpdateElement(FDropElement, false);
  FDropElement = Element;
  UpdateElement(FDropElement, false);
}

namespace {

bool TakesDrop(const TVXControl* E) {
  // These are the same elements that OpenEditor edits: a condition's field and its arguments.
  return E && !E->Row()->IsGroup() && (E->Kind() == vxeField || E->Kind() >= vxeFirstArgument);
}

}  // namespace

void TVXCriterionPanel::dragEnterEvent(QDragEnterEvent* Event) {
  if (AcceptsDrop(Event))
    dragMoveEvent(Event);
  else
    Event->ignore();
}

void TVXCriterionPanel::dragMoveEvent(QDragMoveEvent* Event) {
  TVXControl* E = AcceptsDrop(Event) ? ElementAt(Event->position().toPoint()) : nullptr;
  if (!TakesDrop(E)) {
    SetDropElement(nullptr);
    // An enter event is taken so that moves over the panel keep coming.
    if (Event->type() == QEvent::DragEnter)
      Event->acceptProposedAction();
    else
      Event->ignore();
    return;
  }
  FHoverTop = E->Row()->GetTopBound();
  SetDropElement(E);
  Event->acceptProposedAction();
}

void TVXCriterionPanel::dragLeaveEvent(QDragLeaveEvent* Event) {
  SetDropElement(nullptr);
  Event->accept();
}

void TVXCriterionPanel::dropEvent(QDropEvent* Event) {
  // The drop element is cleared first, whether or not the drop is taken.
  SetDropElement(nullptr);
  if (!AcceptsDrop(Event)) {
    Event->ignore();
    return;
  }
  // The name is read before the edit ends. The element is looked up again afterwards, because the
  // commit may have moved it.
  const std::string Name = DroppedName(Event->mimeData());
  // An open edit ends first; it may move the elements of its row.
  CloseFieldList(false);
  CommitEditor();
  TVXControl* E = ElementAt(Event->position().toPoint());
  if (!TakesDrop(E) || Name.empty()) {
    Event->ignore();
    return;
  }
  // A drop replaces the element's whole text with the qualified column, unlike an insert from the
  // field list.
  WriteText(E, Name);
  setFocus(Qt::OtherFocusReason);
  Event->acceptProposedAction();
}

}  // namespace Vexar
