// The SQL pane below the designer: shows the statement the designer writes
// after every change, and lets the user type one and apply it. Text the user
// has typed is never replaced behind their back: while it differs from what
// was last shown, a change in the designer only says so ("Revert" shows the
// designer's statement again). An error of an applied text is marked at its
// line and column, the text staying as typed.
#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace Vexar::Workbench {

class TSqlHighlighter;

class TSqlPane : public QWidget {
  Q_OBJECT

 public:
  explicit TSqlPane(QWidget* Parent = nullptr);

  QPlainTextEdit* Editor() const { return FEditor; }
  TSqlHighlighter* Highlighter() const { return FHighlighter; }
  QString Text() const;
  // Whether the text differs from the statement last shown.
  bool IsEdited() const;

  // The designer's statement: shown unless the user's typed text is in the
  // way; in that case only the note says that the designer has changed.
  void ShowStatement(const QString& Statement);
  // Replaces the text whatever it holds (a file was opened, Revert).
  void SetText(const QString& Text);
  // Marks an error at a 1-based line and column (0: no position) with Message.
  void ShowError(const QString& Message, int Line, int Column);
  void ClearError();
  QString ErrorText() const;
  // The 0-based character position in the text where the error mark begins, or -1.
  int ErrorPosition() const { return FErrorPosition; }

 signals:
  // The user asks to apply the text (Apply button or Ctrl+Return).
  void ApplyRequested(const QString& Text);

 private:
  void Revert();
  void UpdateNote();

  QPlainTextEdit* FEditor = nullptr;
  TSqlHighlighter* FHighlighter = nullptr;
  QLabel* FNote = nullptr;
  QPushButton* FApply = nullptr;
  QPushButton* FRevert = nullptr;
  QString FShown;    // the designer's statement as last shown
  QString FPending;  // the designer's newer statement held back by typed text
  bool FHasPending = false;
  int FErrorPosition = -1;
  bool FHasError = false;
};

}  // namespace Vexar::Workbench
