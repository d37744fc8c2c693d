/*
 * Implements the plumbing shared by the options panels. SetVexar stores the component and connects
 * to its StatementReset signal, so every reset runs Refresh, which passes the dialect parser (or
 * null) to the subclass's ShowOptions. Every event is dispatched inside GuardedCall, so an error
 * raised by a handler stays at the widget. A language change runs Retranslate before the base
 * handling.
 */
#include "component/options/optionspanel.h"

#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "component/messages.h"
#include "component/vexar.h"
#include "dialects/ibparser.h"

namespace Vexar {

TVXOptionsPanel::TVXOptionsPanel(QWidget* Parent) : QWidget(Parent) {}

void TVXOptionsPanel::SetVexar(TCustomVexar* Value) {
  if (Value == FVexar)
    return;
  // Drops the previous component's connection, so only the current component triggers Refresh.
  disconnect(FResetConnection);
  FVexar = Value;
  if (Value)
    FResetConnection = connect(Value, &TCustomVexar::StatementReset, this,
                               [this] { GuardedCall(this, [this] { Refresh(); }); });
  Refresh();
}

TVXIBSelectParser* TVXOptionsPanel::Parser() const {
  return FVexar ? dynamic_cast<TVXIBSelectParser*>(FVexar->Parser()) : nullptr;
}

void TVXOptionsPanel::Refresh() {
  ShowOptions(Parser());
}

QSize TVXOptionsPanel::sizeHint() const {
  const QRect R = childrenRect();
  return QSize(R.right() + 1 + 8, R.bottom() + 1 + 8);
}

int TVXOptionsPanel::TextAsInteger(const QString& Text, bool* Valid) {
  bool Ok = false;
  const int Value = Text.trimmed().toInt(&Ok, 10);
  if (Valid)
    *Valid = Ok;
  // Anything that does not parse gives 0. For example, "12a" and "" give 0 with Valid false, and "
  // 7 " gives 7.
  return Ok ? Value : 0;
}

void TVXOptionsPanel::ShowText(QLineEdit* Edit, const QString& Text) {
  if (Edit->text() == Text)
    return;
  const QSignalBlocker Blocker(Edit);
  Edit->setText(Text);
}

bool TVXOptionsPanel::event(QEvent* Event) {
  bool Result = false;
  GuardedCall(this, [&] { Result = QWidget::event(Event); });
  return Result;
}

void TVXOptionsPanel::changeEvent(QEvent* Event) {
  if (Event->type() == QEvent::LanguageChange)
    Retranslate();
  QWidget::changeEvent(Event);
}

}  // namespace Vexar
