// The in-place editors of a condition panel: the value editor opened over a
// field or operand, and the drop-down list of the diagram's tables and
// columns that inserts a column name into it.
#pragma once

#include <QPlainTextEdit>
#include <QTreeWidget>
#include <string>

namespace Vexar {

class TVXCriterionPanel;

// A borderless multi-line editor with a thin line around it. Enter commits,
// Esc cancels, Shift+Enter opens the field list, Ctrl+Enter or Alt+Enter
// breaks the line; leaving it commits unless the field list took the focus.
class TVXValueEditor : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TVXValueEditor(TVXCriterionPanel* Panel, QWidget* Parent);
  // The text with CR LF line breaks, as the model stores it.
  std::string EditText() const;
  void SetEditText(const std::string& Text);

 protected:
  bool event(QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;

 private:
  TVXCriterionPanel* FPanel;
};

// Tables (top-level items) and their columns, sorted; the user can resize it.
class TVXFieldList : public QTreeWidget {
  Q_OBJECT

 public:
  explicit TVXFieldList(TVXCriterionPanel* Panel, QWidget* Parent);

 protected:
  bool event(QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;

 private:
  TVXCriterionPanel* FPanel;
};

}  // namespace Vexar
