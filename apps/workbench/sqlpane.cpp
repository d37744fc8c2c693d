/*
 * Implements the SQL pane: a fixed-font, non-wrapping editor with a highlighter, a note label and
 * Revert and Apply buttons. FShown is the designer's statement last put into the editor, and text
 * that differs from it counts as edited; while edited, ShowStatement holds the designer's newer
 * statement in FPending instead of replacing the text. SetText is the one path that overwrites the
 * editor, and it also drops pending and error state. UpdateNote runs on every text change and sets
 * the buttons and note unless an error is shown.
 */
#include "apps/workbench/sqlpane.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QVBoxLayout>

#include "apps/workbench/highlighter.h"

namespace Vexar::Workbench {

namespace {

// The editor keeps lines apart with plain line feeds; the designer may write
// other line breaks, which must not count as an edit.
QString WithLineFeeds(QString Text) {
  // The pair is replaced first so that a CRLF becomes one line feed, not two: "a\r\nb\rc" becomes
  // "a\nb\nc".
  return Text.replace("\r\n", "\n").replace('\r', '\n');
}

}  // namespace

TSqlPane::TSqlPane(QWidget* Parent) : QWidget(Parent) {
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(2);
  FEditor = new QPlainTextEdit(this);
  FEditor->setObjectName("SqlEditor");
  FEditor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  FEditor->setLineWrapMode(QPlainTextEdit::NoWrap);
  FEditor->setTabChangesFocus(true);
  FHighlighter = new TSqlHighlighter(FEditor->document(), TDialect::Generic);
  Layout->addWidget(FEditor, 1);

  auto* Bar = new QHBoxLayout;
  FNote = new QLabel(this);
  FNote->setObjectName("SqlNote");
  FNote->setWordWrap(true);
  FNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Bar->addWidget(FNote, 1);
  FRevert = new QPushButton(tr("Revert"), this);
  FRevert->setObjectName("SqlRevert");
  FRevert->setToolTip(tr("Show the designer's statement again"));
  FApply = new QPushButton(tr("Apply"), this);
  FApply->setObjectName("SqlApply");
  FApply->setToolTip(tr("Load the text into the designer (Ctrl+Return)"));
  Bar->addWidget(FRevert);
  Bar->addWidget(FApply);
  Layout->addLayout(Bar);

  auto* Shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), FEditor);
  // The shortcut fires only while the editor has focus.
  Shortcut->setContext(Qt::WidgetShortcut);
  connect(Shortcut, &QShortcut::activated, this, [this] { emit ApplyRequested(Text()); });
  connect(FApply, &QPushButton::clicked, this, [this] { emit ApplyRequested(Text()); });
  connect(FRevert, &QPushButton::clicked, this, [this] { Revert(); });
  connect(FEditor, &QPlainTextEdit::textChanged, this, [this] { UpdateNote(); });
  UpdateNote();
}

QString TSqlPane::Text() const {
  return FEditor->toPlainText();
}

bool TSqlPane::IsEdited() const {
  return Text() != FShown;
}

void TSqlPane::ShowStatement(const QString& Designer) {
  const QString Statement = WithLineFeeds(Designer);
  if (IsEdited()) {
    FPending = Statement;
    // FHasPending stays false when the designer has come back to the statement already shown, so
    // Revert has nothing newer to offer.
    FHasPending = Statement != FShown;
    UpdateNote();
    return;
  }
  // When not edited the editor already equals FShown, so an unchanged statement is not set again
  // and the cursor stays where it is.
  if (Statement != FShown || Text() != Statement)
    SetText(Statement);
}

void TSqlPane::SetText(const QString& Given) {
  const QString Text = WithLineFeeds(Given);
  // FShown is set before the editor text, so the textChanged from setPlainText sees the pane as
  // unedited.
  FShown = Text;
  FHasPending = false;
  FPending.clear();
  ClearError();
  if (FEditor->toPlainText() != Text)
    FEditor->setPlainText(Text);
  UpdateNote();
}

void TSqlPane::Revert() {
  // Prefers the designer's held-back statement over the one last shown.
  SetText(FHasPending ? FPending : FShown);
}

void TSqlPane::ShowError(const QString& Message, int Line, int Column) {
  // Reset first, so a line beyond the text leaves position -1 and no mark while the message is
  // still shown.
  FErrorPosition = -1;
  FHasError = true;
  QList<QTextEdit::ExtraSelection> Marks;
  if (Line > 0) {
    const QTextBlock Block = FEditor->document()->findBlockByNumber(Line - 1);
    if (Block.isValid()) {
      // A block's length counts its separator, so the last offset is length - 1: for "abc" (length
      // 4), column 10 gives clamp(9, 0, 3) = 3, just after c, and column 0 gives 0.
      const int InLine = std::clamp(Column - 1, 0, std::max(0, Block.length() - 1));
      FErrorPosition = Block.position() + InLine;
      QTextCursor C(FEditor->document());
      C.setPosition(FErrorPosition);
      // The mark covers the word at the position, or one character.
      C.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
      // At the end of a word or on a space EndOfWord may not move, so one character is marked
      // instead.
      if (!C.hasSelection())
        C.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
      QTextEdit::ExtraSelection Mark;
      Mark.cursor = C;
      Mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
      Mark.format.setUnderlineColor(Qt::red);
      Mark.format.setBackground(QColor(255, 225, 225));
      Marks << Mark;
      QTextCursor Caret(FEditor->document());
      Caret.setPosition(FErrorPosition);
      FEditor->setTextCursor(Caret);
    }
  }
  // An empty list also removes the mark of an earlier error.
  FEditor->setExtraSelections(Marks);
  FNote->setStyleSheet("color: #b71c1c;");
  // The note shows the line and column as given, not as clamped.
  FNote->setText(Line > 0 ? tr("Line %1, column %2: %3").arg(Line).arg(Column).arg(Message)
                          : Message);
}

void TSqlPane::ClearError() {
  FErrorPosition = -1;
  FHasError = false;
  FEditor->setExtraSelections({});
  FNote->setStyleSheet(QString());
  FNote->clear();
}

QString TSqlPane::ErrorText() const {
  // Without an error the note holds only editing hints, which are not error text.
  return FHasError ? FNote->text() : QString();
}

void TSqlPane::UpdateNote() {
  const bool Edited = IsEdited();
  FApply->setEnabled(true);
  // Revert is offered when there is typed text to drop or a held-back designer statement to show.
  FRevert->setEnabled(Edited || FHasPending);
  if (FHasError)
    return;  // an error stays shown until the next apply or revert
  if (Edited && FHasPending)
    FNote->setText(
        tr("The designer has changed; Apply loads the text typed, Revert shows the "
           "designer's statement."));
  else if (Edited)
    FNote->setText(tr("Edited: Apply loads the text into the designer."));
  else
    FNote->clear();
}

}  // namespace Vexar::Workbench
