#include "designer/propertysheet.h"

#include <QtDesigner/QDesignerDynamicPropertySheetExtension>
#include <QtDesigner/QExtensionManager>

#include "component/vexar.h"

namespace Vexar {

TVXPropertySheet::TVXPropertySheet(QDesignerPropertySheetExtension* Inner, QObject* Parent)
    : QObject(Parent), FInner(Inner), FVersion(Inner->indexOf(QStringLiteral("_Version"))) {}

void TVXPropertySheet::setProperty(int Index, const QVariant& Value) {
  if (!IsFixed(Index))
    FInner->setProperty(Index, Value);
}

void TVXPropertySheet::setChanged(int Index, bool Changed) {
  if (!IsFixed(Index))
    FInner->setChanged(Index, Changed);
}

// Designer's sheet of an object answers for its dynamic properties as well;
// asked that way it is found without asking this factory again.
QObject* TVXPropertySheetFactory::createExtension(QObject* Object, const QString& Iid,
                                                  QObject* Parent) const {
  if (Iid != Q_TYPEID(QDesignerPropertySheetExtension) || !qobject_cast<TCustomVexar*>(Object))
    return nullptr;
  QObject* Designers =
      extensionManager()->extension(Object, Q_TYPEID(QDesignerDynamicPropertySheetExtension));
  auto* Inner = qobject_cast<QDesignerPropertySheetExtension*>(Designers);
  return Inner ? new TVXPropertySheet(Inner, Parent) : nullptr;
}

}  // namespace Vexar
