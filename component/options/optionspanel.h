// TVXOptionsPanel: the base of the two small panels with which a user edits
// the extra clauses of the InterBase/Firebird dialect by hand
// (TVXIBOptionsPanel: ROWS ... TO ... BY ... PERCENT WITH TIES;
// TVXFBOptionsPanel: FIRST and SKIP).
//
// A panel edits the statement of one component, which an application sets
// with SetVexar; nothing else in the library creates or places the panels.
// The panel holds the component through a guarded pointer: while it has
// none (never set, or the component was destroyed) or the component's
// parser is not of the InterBase/Firebird dialect, every control is inert.
//
// Each user change writes exactly one option, at once; the statement text
// changes the next time the component's SQL is read. A number is read as a
// decimal integer; empty text, letters and numbers out of range read as 0,
// and a number below 1 leaves its word out of the statement.
//
// The panel shows the statement's values when it gets its component and
// after every load and clear of the component, without writing them back.
#pragma once

#include <QPointer>
#include <QWidget>

#include "component/messages.h"
#include "component/vexar.h"

class QLineEdit;

namespace Vexar {

class TVXIBSelectParser;

class TVXOptionsPanel : public QWidget {
  Q_OBJECT

 public:
  TCustomVexar* Vexar() const { return FVexar; }
  // Follows Value's loads and clears from now on and shows its values.
  void SetVexar(TCustomVexar* Value);
  // The component's InterBase/Firebird parser, or null.
  TVXIBSelectParser* Parser() const;

  // Shows the statement's current values in the controls (empty and clear
  // without a parser) without writing them back.
  void Refresh();

  // Room for the controls with a margin of 8 pixels on the right and below.
  QSize sizeHint() const override;

 protected:
  explicit TVXOptionsPanel(QWidget* Parent);

  // Puts the options of Parser (null: none) into the controls.
  virtual void ShowOptions(const TVXIBSelectParser* Parser) = 0;
  // Sets the captions from the message catalogue.
  virtual void Retranslate() = 0;

  // The number an edit box holds: a decimal integer (blanks around it
  // allowed); 0 with Valid false for anything else.
  static int TextAsInteger(const QString& Text, bool* Valid = nullptr);
  // Sets an edit box's text without the box reporting a change.
  static void ShowText(QLineEdit* Edit, const QString& Text);
  // Runs Write with the parser when there is one, inside the exception
  // boundary.
  template <class F>
  void WriteOption(F&& Write);

  bool event(QEvent* Event) override;
  void changeEvent(QEvent* Event) override;

 private:
  QPointer<TCustomVexar> FVexar;
  QMetaObject::Connection FResetConnection;
};

template <class F>
void TVXOptionsPanel::WriteOption(F&& Write) {
  GuardedCall(this, [&] {
    if (TVXIBSelectParser* P = Parser())
      Write(P);
  });
}

}  // namespace Vexar
