/*
 * Gives a component on a Designer form an "Edit Operators..." task menu entry. The factory makes
 * the menu only when asked for a task menu on a TCustomVexar. The action runs EditOperators
 * through GuardedCall: it opens the editor on a copy of the component's table and, on OK, writes
 * the table back as the Operators property in text lines.
 */
#include "designer/operatorstaskmenu.h"

#include <QAction>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>

#include "component/messages.h"
#include "component/operatorlines.h"
#include "component/vexar.h"
#include "designer/operatorseditor.h"

namespace Vexar {

TVXOperatorsTaskMenu::TVXOperatorsTaskMenu(TCustomVexar* Vexar, QObject* Parent)
    : QObject(Parent), FVexar(Vexar), FEditAction(new QAction(tr("Edit Operators..."), this)) {
  connect(FEditAction, &QAction::triggered, this,
          [this] { GuardedCall(FVexar, [this] { EditOperators(); }); });
}

bool TVXOperatorsTaskMenu::EditOperators() {
  TVXOperatorsEditor Editor(FVexar);
  Editor.setWindowTitle(QStringLiteral("Operators - ") + Editor.windowTitle());
  Editor.SetOperators(FVexar->Operators());
  // On Cancel the component keeps its table; the edited copy goes with the dialog.
  if (Editor.exec() != QDialog::Accepted)
    return false;
  const QStringList Lines = OperatorsToLines(*Editor.Operators());
  // Through the form window the change is an undoable command that marks
  // the form modified; outside a form the component takes it directly.
  if (QDesignerFormWindowInterface* Form = QDesignerFormWindowInterface::findFormWindow(FVexar)) {
    Form->cursor()->setWidgetProperty(FVexar, QStringLiteral("Operators"), Lines);
  } else {
    FVexar->setProperty("Operators", Lines);
  }
  return true;
}

QObject* TVXOperatorsTaskMenuFactory::createExtension(QObject* Object, const QString& Iid,
                                                      QObject* Parent) const {
  // Other interfaces, and objects that are no component, get no extension here.
  if (Iid != Q_TYPEID(QDesignerTaskMenuExtension))
    return nullptr;
  if (auto* Vexar = qobject_cast<TCustomVexar*>(Object))
    return new TVXOperatorsTaskMenu(Vexar, Parent);
  return nullptr;
}

}  // namespace Vexar
