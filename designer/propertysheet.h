// The property sheet Designer uses for a component on a form: Designer's
// own sheet of the component, with _Version shown ("2.02") but not
// changeable. Designer hides every property it cannot write, so the
// version keeps a writer (which changes nothing); this sheet marks it
// disabled, so that Designer refuses an edit of it ("Unable to set
// property"), and offers no reset. Designer's property editor greys out
// rows only for the sheets of its own private class, so the row looks like
// any other; a refused edit shows "2.02" again when the editor next reads
// the component. The version is never marked changed, so never written.
#pragma once

#include <QVariant>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionFactory>

namespace Vexar {

class TVXPropertySheet : public QObject, public QDesignerPropertySheetExtension {
  Q_OBJECT
  Q_INTERFACES(QDesignerPropertySheetExtension)

 public:
  // Inner is Designer's sheet of the component; it stays Designer's.
  TVXPropertySheet(QDesignerPropertySheetExtension* Inner, QObject* Parent);

  int count() const override { return FInner->count(); }
  int indexOf(const QString& Name) const override { return FInner->indexOf(Name); }
  QString propertyName(int Index) const override { return FInner->propertyName(Index); }
  QString propertyGroup(int Index) const override { return FInner->propertyGroup(Index); }
  void setPropertyGroup(int Index, const QString& Group) override {
    FInner->setPropertyGroup(Index, Group);
  }
  bool hasReset(int Index) const override { return !IsFixed(Index) && FInner->hasReset(Index); }
  bool reset(int Index) override { return !IsFixed(Index) && FInner->reset(Index); }
  bool isVisible(int Index) const override { return FInner->isVisible(Index); }
  void setVisible(int Index, bool Visible) override { FInner->setVisible(Index, Visible); }
  bool isAttribute(int Index) const override { return FInner->isAttribute(Index); }
  void setAttribute(int Index, bool Attribute) override { FInner->setAttribute(Index, Attribute); }
  QVariant property(int Index) const override { return FInner->property(Index); }
  void setProperty(int Index, const QVariant& Value) override;
  bool isChanged(int Index) const override { return !IsFixed(Index) && FInner->isChanged(Index); }
  void setChanged(int Index, bool Changed) override;
  bool isEnabled(int Index) const override { return !IsFixed(Index) && FInner->isEnabled(Index); }

 private:
  bool IsFixed(int Index) const { return Index >= 0 && Index == FVersion; }

  QDesignerPropertySheetExtension* FInner;
  int FVersion;
};

// Makes the sheet for the components; other objects keep Designer's.
class TVXPropertySheetFactory : public QExtensionFactory {
  Q_OBJECT

 public:
  explicit TVXPropertySheetFactory(QExtensionManager* Parent) : QExtensionFactory(Parent) {}

 protected:
  QObject* createExtension(QObject* Object, const QString& Iid, QObject* Parent) const override;
};

}  // namespace Vexar
