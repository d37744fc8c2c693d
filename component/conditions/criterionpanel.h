// TVXCriterionPanel: the scrolling view of one condition tree (WHERE or
// HAVING). It owns the rows (criterionrow.h), paints them, keeps the element
// under the pointer (HoverElement) and the element with the keyboard focus
// frame (ActiveElement), and turns clicks, menu choices and keys into the
// editing commands, which change the rows and the model's conditions
// together. A click on a field or an operand opens the in-place value
// editor; Shift+Enter in it opens the field list of the diagram's tables;
// a column dragged from the diagram can be dropped on a field or operand.
//
// Rows and elements are placed in unscrolled content coordinates; the
// viewport shows them shifted by the scroll bars' values.
//
// Every command that cannot act raises Exception with the catalogue's text;
// clicks, keys and menu choices show it through the component's message
// function. Rows that go take every reference to them along: the hover,
// active and drop elements, the edited element and the menus' target.
#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QFontMetrics>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component/conditions/criterioneditor.h"
#include "component/conditions/criterionrow.h"
#include "component/types.h"

class QMenu;
class QMimeData;
class QAction;
class QTreeWidget;
class QTreeWidgetItem;

namespace Vexar {

class TCustomVexar;
class TVXCriterions;
class TVXOperators;
class TVXSelectParser;
class TStringList;

// A box of the diagram as the field list offers it: its alias and the
// names of its output columns.
struct TVXFieldListTable {
  std::string Alias;
  std::vector<std::string> Fields;
};
using TVXGetFieldListTables = std::function<void(std::vector<TVXFieldListTable>& Tables)>;

class TVXCriterionPanel : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // Raises Exception (rsWherePanelInvalidPanelParent) without a component.
  TVXCriterionPanel(TCustomVexar* Vexar, QWidget* Parent);
  ~TVXCriterionPanel() override;

  TCustomVexar* Vexar() const { return FVexar; }
  TVXSelectParser* Parser() const { return FParser; }
  // Stores the parser; nothing is refreshed.
  void SetParser(TVXSelectParser* Value) { FParser = Value; }
  bool ShowAggregates() const { return FShowAggregates; }
  void SetShowAggregates(bool Value) { FShowAggregates = Value; }
  // Whether aggregate elements take room: they are to be shown and the
  // parser has aggregates.
  bool AggregatesShown() const;
  TVXOperators* GetOperators() const;
  TStringList* GetAggregates() const;

  // Builds the top row ("All") and the group and aggregate menus; once,
  // after SetParser and SetShowAggregates.
  void Activate();
  // Cancels an open edit and empties the tree below the top row; the model
  // is not touched.
  void Clear();
  // Rebuilds the rows from the model's clause list (an open edit is
  // committed first).
  virtual void RefreshRows();
  // The model's clause list this panel edits.
  virtual TVXCriterions* ClauseItems() const = 0;

  TVXCriterionRows* Rows() const { return FRows.get(); }
  TVXCriterionRow* RootRow() const { return !FRows || FRows->Empty() ? nullptr : FRows->Items(0); }
  int RowHeight() const { return FRowHeight; }
  void SetRowHeight(int Value);
  int Indent() const { return FIndent; }
  const QFont& DrawFont() const { return FDrawFont; }
  // The width of S in the drawing font, bold and underlined or plain.
  int TextWidth(std::string_view S, bool Bold) const;

  TVXControl* ActiveElement() const { return FActiveElement; }
  TVXControl* HoverElement() const { return FHoverElement; }
  void SetHoverElement(TVXControl* Element);
  TVXControl* DropElement() const { return FDropElement; }

  // The rows shown, in display order (children of expanded rows after them).
  const std::vector<TVXCriterionRow*>& DisplayRows() const;
  // The rectangle of Element in viewport coordinates.
  QRect ElementRect(const TVXControl* Element) const;
  // The element at a viewport point (null when none), with its row's
  // unscrolled top.
  TVXControl* ElementAt(QPoint Pos, int* Top = nullptr) const;
  // (0, 0, width, height) of the rows shown, or of all rows with All.
  QRect GetFullExtention(bool All) const;
  void UpdateScrollRanges();
  int HPos() const;
  int VPos() const;

  // Commands; they act on HoverElement.
  void AddCondition();
  void MakeCompositCondition();
  void DeleteCondition();
  void ExpandCollapse();
  // Menu choices: Action is an item of GroupMenu, AggregateMenu or
  // OperatorMenu; another action does nothing.
  void SelectGroupFuncs(QAction* Action);
  void SelectAgrFuncs(QAction* Action);
  void SelectOperator(QAction* Action);
  // Fills OperatorMenu from the operator table, as it is now.
  void HandlePopupOpersMenu();
  // Rewrites the qualifier OldAlias into NewAlias in the rows and in the
  // model's clause list (both in the dialect's name form).
  void ChangeAlias(const std::string& NewAlias, const std::string& OldAlias);
  // Bracket a replacement of the operator table: rows remember their
  // operators by name and are bound to the new table's operators afterwards.
  void PrepareToReloadOperators();
  void ReloadOperators();

  // In-place editing.
  bool EditorOpen() const { return FEditRow != nullptr; }
  TVXControl* EditedElement() const;
  TVXValueEditor* ValueEditor() const { return FValueEditor; }
  TVXFieldList* FieldList() const { return FFieldList; }
  // Opens the value editor over a field or operand element.
  void OpenEditor(TVXControl* Element);
  // Writes the editor's text into its element's row and the model.
  void CommitEditor();
  // Closes the editor without writing.
  void CancelEditor();
  // Shows the field list by the editor.
  void InsertField();
  // Hides the field list and clears AllowChange when it was showing.
  void HideFieldList(bool& AllowChange);
  // Hides the field list; with Insert the chosen column goes into the editor.
  void CloseFieldList(bool Insert);
  // Inserts the chosen column of the field list at the editor's caret.
  void SetFieldFromList();

  // The menus: the row button's, the group words, the aggregates, the
  // operators and the value editor's.
  QMenu* ButtonMenu() const { return FButtonMenu; }
  QMenu* GroupMenu() const { return FGroupMenu; }
  QMenu* AggregateMenu() const { return FAggregateMenu; }
  QMenu* OperatorMenu() const { return FOperatorMenu; }
  QMenu* EditorMenu() const { return FEditorMenu; }

  // A click on an element: the button's menu, the group, aggregate or
  // operator menu, or the value editor.
  void ButtonClick(TVXControl* Element);
  void TextClick(TVXControl* Element);

  // Asked for the diagram's boxes when the field list is filled.
  TVXGetFieldListTables OnGetFieldTables;

 signals:
  // The model's conditions changed through this panel.
  void ConditionsChanged();

 protected:
  bool event(QEvent* Event) override;
  bool viewportEvent(QEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void scrollContentsBy(int Dx, int Dy) override;
  void leaveEvent(QEvent* Event) override;
  void dragEnterEvent(QDragEnterEvent* Event) override;
  void dragMoveEvent(QDragMoveEvent* Event) override;
  void dragLeaveEvent(QDragLeaveEvent* Event) override;
  void dropEvent(QDropEvent* Event) override;

  // Where a new condition of the top row goes, and the top row's group word.
  void SetClauseFilter(int Filter);

 private:
  friend class TVXCriterionRow;
  friend class TVXCriterionRows;
  friend class TVXValueEditor;
  friend class TVXFieldList;

  // Called by rows.
  void RowsChanged() { FDisplayValid = false; }
  void RowDestroyed(TVXCriterionRow* Row);
  void ElementDestroyed(TVXControl* Element);

  void CreateMenus();
  // The element a menu was opened for, if it still exists.
  TVXControl* MenuTarget() const;
  void PopupAt(QMenu* Menu, TVXControl* Element);
  void RequireHover() const;
  void Changed();

  // The model collection new children of Row go into; made (with the
  // conditions of the groups above) when a group lost all its conditions.
  TVXCriterions* ChildCriterions(TVXCriterionRow* Row);
  TVXCriterion* EnsureCriterion(TVXCriterionRow* Row);
  // A new criterion for the row list List at the row's index Index.
  TVXCriterion* NewCriterionAt(TVXCriterionRows* List, int Index);
  // Removes the conditions of groups left without members, upwards from Row.
  void DropEmptyGroups(TVXCriterionRow* Row);
  void RelayoutFrom(TVXCriterionRows* List, int From);

  // Painting.
  QColor BackgroundColor() const;
  QColor RowColor(const TVXCriterionRow* Row) const;
  void DrawRow(QPainter& P, TVXCriterionRow* Row, int Top);
  void DrawButton(QPainter& P, TVXCriterionRow* Row, int Top, TVXButtonStyle Style);
  void DrawGroupCondition(QPainter& P, const std::string& Text, int X, int Top);
  void DrawActiveElement(QPainter& P, const QRect& R, bool Sunken, const TVXControl* Element);
  TVXButtonStyle ButtonStyle() const;
  bool RowSelect() const;
  void UpdateElement(const TVXControl* Element, bool WholeRow);
  void UpdateButton(const TVXControl* Element);

  // Keyboard focus movement.
  void MoveFocus(TVXControl* Target, int Key, int Depth);
  void ScrollIntoView(const QRect& R);

  // Editing.
  void BuildFieldList();
  void SetBoundText();
  void EditorKey(QKeyEvent* Event);
  void WriteText(TVXControl* Element, const std::string& Text);
  std::string DroppedName(const QMimeData* Data) const;
  bool AcceptsDrop(const QDropEvent* Event) const;
  void SetDropElement(TVXControl* Element);

  TCustomVexar* FVexar;
  TVXSelectParser* FParser = nullptr;
  bool FShowAggregates = false;
  std::unique_ptr<TVXCriterionRows> FRows;
  int FRowHeight = 20;
  int FIndent = 15;
  QFont FDrawFont;
  QFont FBoldFont;
  QFontMetrics FPlainMetrics;
  QFontMetrics FBoldMetrics;
  TVXControl* FActiveElement = nullptr;
  TVXControl* FHoverElement = nullptr;
  int FHoverTop = 0;
  TVXControl* FDropElement = nullptr;
  // The element a focus move started from (valid during the move only).
  TVXControl* FMoveOrigin = nullptr;
  // The button drawn hot or pressed, and how.
  TVXControl* FHotButton = nullptr;
  TVXButtonStyle FHotStyle = vxsFlat;
  bool FLeftDown = false;

  mutable std::vector<TVXCriterionRow*> FDisplay;
  mutable bool FDisplayValid = false;
  mutable unsigned FDisplayGen = 0;

  QMenu* FButtonMenu;
  QMenu* FGroupMenu;
  QMenu* FAggregateMenu;
  QMenu* FOperatorMenu;
  QMenu* FEditorMenu;
  QAction* FAddAction;
  QAction* FComposeAction;
  QAction* FDeleteAction;
  QAction* FExpandAction;
  // The element the open menu acts on: its row (cleared when the row goes)
  // and kind.
  TVXCriterionRow* FMenuRow = nullptr;
  int FMenuKind = 0;

  TVXValueEditor* FValueEditor;
  QPointer<TVXFieldList> FFieldList;
  // The element being edited: its row (cleared when the row goes) and kind.
  TVXCriterionRow* FEditRow = nullptr;
  int FEditKind = 0;
  bool FClosingEditor = false;
  bool FActivated = false;

 protected:
  // Fills the condition row W from the simple condition K (a refresh).
  virtual void FillConditionRow(TVXCriterionRow* W, TVXCriterion* K) = 0;

 private:
  void BuildRows(TVXCriterions* List, TVXCriterionRows* Rows);
};

}  // namespace Vexar
