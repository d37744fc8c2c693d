// "Edit Operators..." in the task menu of a component on a Designer form:
// opens the operator editor on the component's table and, on OK, sets the
// component's Operators property through the form window's cursor, so that
// Designer records an undo step and marks the form modified.
#pragma once

#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionFactory>

class QAction;

namespace Vexar {

class TCustomVexar;

class TVXOperatorsTaskMenu : public QObject, public QDesignerTaskMenuExtension {
  Q_OBJECT
  Q_INTERFACES(QDesignerTaskMenuExtension)

 public:
  TVXOperatorsTaskMenu(TCustomVexar* Vexar, QObject* Parent);

  QAction* preferredEditAction() const override { return FEditAction; }
  QList<QAction*> taskActions() const override { return {FEditAction}; }

  // Opens the editor; true when it closed with OK and the table was set.
  bool EditOperators();

 private:
  TCustomVexar* FVexar;
  QAction* FEditAction;
};

class TVXOperatorsTaskMenuFactory : public QExtensionFactory {
  Q_OBJECT

 public:
  explicit TVXOperatorsTaskMenuFactory(QExtensionManager* Parent = nullptr)
      : QExtensionFactory(Parent) {}

 protected:
  QObject* createExtension(QObject* Object, const QString& Iid, QObject* Parent) const override;
};

}  // namespace Vexar
