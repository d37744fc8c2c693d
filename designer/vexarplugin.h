// VexarDT: the Qt Designer plug-in of the three components. It puts
// TSQLVexar, TInterBaseVexar and TMySQLVexar, in this order, into the widget
// box group "Dravo Vexar", makes them in design mode on forms being edited,
// and adds "Edit Operators..." to their task menu (TVXOperatorsTaskMenu) and
// the read-only version to their property sheet (TVXPropertySheet).
// Everything else the components do stays in VexarRT.
//
// One instance of the plug-in serves every user in the process: each form
// editor, a form's preview, a form builder of the application. So nothing
// about design mode is kept in the plug-in: each component is in design
// mode when it is made for a form window, and the extensions are registered
// with each form editor that initialises the plug-in.
#pragma once

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <functional>

namespace Vexar {

// The widget box group of the components.
inline constexpr char PaletteGroup[] = "Dravo Vexar";

// One component as Designer sees it.
class TVXDesignerWidget : public QObject, public QDesignerCustomWidgetInterface {
  Q_OBJECT
  Q_INTERFACES(QDesignerCustomWidgetInterface)

 public:
  // Makes the component, in design mode when Designing is set.
  using TFactory = std::function<QWidget*(QWidget* Parent, bool Designing)>;
  // ClassName with its namespace ("Vexar::TSQLVexar"); Letter marks the
  // dialect on the widget box icon.
  TVXDesignerWidget(const QString& ClassName, const QString& IncludeFile, const QString& ToolTip,
                    QChar Letter, TFactory Factory, QObject* Parent);

  QString name() const override { return FClassName; }
  QString group() const override { return QString::fromLatin1(PaletteGroup); }
  QIcon icon() const override;
  QString toolTip() const override { return FToolTip; }
  QString whatsThis() const override { return FToolTip; }
  QString includeFile() const override { return FIncludeFile; }
  bool isContainer() const override { return false; }
  QString domXml() const override;
  // In design mode when Parent lies in a form window.
  QWidget* createWidget(QWidget* Parent) override;
  // Designer initialises a widget only while it reports false, and the
  // plug-in instance is shared by every form editor in the process: so it
  // stays false, and initialize is harmless to repeat.
  bool isInitialized() const override { return false; }
  // Registers the task menu and the property sheet with Core's extension
  // manager, once per manager; Core may be null (nothing to register).
  void initialize(QDesignerFormEditorInterface* Core) override;

 private:
  QString FClassName, FIncludeFile, FToolTip;
  QChar FLetter;
  TFactory FFactory;
};

class TVXDesignerCollection : public QObject, public QDesignerCustomWidgetCollectionInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
  Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

 public:
  explicit TVXDesignerCollection(QObject* Parent = nullptr);
  QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return FWidgets; }

 private:
  QList<QDesignerCustomWidgetInterface*> FWidgets;
};

// The widget box icon of a component: two table boxes joined by a link, the
// dialect's letter below; 24 x 24 pixels.
QIcon ComponentIcon(QChar Letter);

}  // namespace Vexar
