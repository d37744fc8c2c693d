// The Designer plug-in as Designer sees it: loaded from the build tree, the
// three components in order with their group, icons and XML, working
// components outside a form window, and the task menu that edits the
// operator table, for each form editor that initialises the plug-in.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPluginLoader>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <memory>

#include "component/ibvexar.h"
#include "component/myvexar.h"
#include "guitest.h"

namespace Vexar {
namespace {

QList<QDesignerCustomWidgetInterface*> LoadWidgets() {
  static QPluginLoader Loader(QStringLiteral(VEXAR_DESIGNER_PLUGIN));
  auto* Collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(Loader.instance());
  EXPECT_NE(Collection, nullptr) << Loader.errorString().toStdString();
  return Collection ? Collection->customWidgets() : QList<QDesignerCustomWidgetInterface*>{};
}

// The class and object name of the widget an XML description makes.
std::pair<QString, QString> XmlWidget(const QString& Xml) {
  QXmlStreamReader R(Xml);
  while (R.readNextStartElement()) {
    if (R.name() == QLatin1String("widget"))
      return {R.attributes().value("class").toString(), R.attributes().value("name").toString()};
    if (R.name() != QLatin1String("ui"))
      R.skipCurrentElement();
  }
  return {};
}

TEST(DesignerPlugin, ListsTheThreeComponentsInOrder) {
  const auto Widgets = LoadWidgets();
  ASSERT_EQ(Widgets.size(), 3);
  const char* const Classes[] = {"Vexar::TSQLVexar", "Vexar::TInterBaseVexar",
                                 "Vexar::TMySQLVexar"};
  const char* const Headers[] = {"component/vexar.h", "component/ibvexar.h", "component/myvexar.h"};
  const char* const Objects[] = {"SQLVexar", "InterBaseVexar", "MySQLVexar"};
  for (int i = 0; i < 3; ++i) {
    QDesignerCustomWidgetInterface* W = Widgets[i];
    SCOPED_TRACE(Classes[i]);
    EXPECT_EQ(W->name(), Classes[i]);
    EXPECT_EQ(W->group(), "Dravo Vexar");
    EXPECT_EQ(W->includeFile(), Headers[i]);
    EXPECT_FALSE(W->isContainer());
    EXPECT_FALSE(W->toolTip().isEmpty());
    EXPECT_FALSE(W->icon().isNull());
    EXPECT_TRUE(W->icon().availableSizes().contains(QSize(24, 24)));
    EXPECT_EQ(XmlWidget(W->domXml()), std::make_pair(QString(Classes[i]), QString(Objects[i])));
    EXPECT_TRUE(W->domXml().contains("<width>300</width><height>340</height>"));
    // A placed component carries no property the developer did not set.
    EXPECT_FALSE(W->domXml().contains("toolTip"));
  }
  // Each dialect has an icon of its own.
  EXPECT_NE(Widgets[0]->icon().pixmap(24).toImage(), Widgets[1]->icon().pixmap(24).toImage());
}

// A form editor with nothing but its extension manager.
struct TBareFormEditor : QDesignerFormEditorInterface {
  TBareFormEditor() { setExtensionManager(new QExtensionManager(this)); }
};

// The plug-in instance is shared by the process: each form editor that
// initialises it gets the task menu, not only the first. The task menu
// edits the operator table in the editor and sets it on OK only.
TEST(DesignerPlugin, EachFormEditorGetsTheOperatorTaskMenu) {
  const auto Widgets = LoadWidgets();
  ASSERT_EQ(Widgets.size(), 3);
  const std::unique_ptr<QWidget> Made(Widgets[1]->createWidget(nullptr));
  auto* V = qobject_cast<TInterBaseVexar*>(Made.get());
  ASSERT_NE(V, nullptr);

  TRecordedMessages Messages;
  TBareFormEditor First, Second;
  for (QDesignerFormEditorInterface* Core : {&First, &Second}) {
    SCOPED_TRACE(Core == &First ? "first editor" : "second editor");
    for (QDesignerCustomWidgetInterface* W : Widgets) {
      EXPECT_FALSE(W->isInitialized());  // or Designer would not initialise it
      W->initialize(Core);
    }
    auto* Menu = qt_extension<QDesignerTaskMenuExtension*>(Core->extensionManager(), V);
    ASSERT_NE(Menu, nullptr);
    ASSERT_EQ(Menu->taskActions().size(), 1);  // one menu for all three components
    QAction* Edit = Menu->preferredEditAction();
    ASSERT_NE(Edit, nullptr);
    EXPECT_EQ(Edit->text(), "Edit Operators...");

    const QStringList Before = V->property("Operators").toStringList();
    for (bool Ok : {false, true}) {
      // The plug-in holds its own copy of the editor's class: the dialog is
      // found by class name and driven through its controls' names.
      QTimer::singleShot(0, [Ok, Count = Before.size()] {
        QWidget* E = QApplication::activeModalWidget();
        ASSERT_TRUE(E && E->inherits("Vexar::TVXOperatorsEditor"));
        EXPECT_EQ(E->windowTitle(), "Operators - Operator properties");
        EXPECT_EQ(E->findChild<QListWidget*>("lbOperators")->count(), Count);
        QTest::mouseClick(E->findChild<QPushButton*>("buDelete"), Qt::LeftButton);
        QTest::mouseClick(E->findChild<QPushButton*>(Ok ? "buOK" : "buCancel"), Qt::LeftButton);
      });
      Edit->trigger();
      const QStringList After = V->property("Operators").toStringList();
      EXPECT_EQ(After, Ok ? Before.mid(1) : Before);
    }
  }
  for (const auto& M : Messages.Messages())
    ADD_FAILURE() << M.Text;
}

// Whoever initialised the plug-in, a component made without a form window
// (a form builder, Designer's preview) is a working one: diagram and panels.
TEST(DesignerPlugin, AComponentOutsideAFormWindowIsAWorkingOne) {
  const auto Widgets = LoadWidgets();
  ASSERT_EQ(Widgets.size(), 3);
  TBareFormEditor Core;
  QWidget Form;
  for (QDesignerCustomWidgetInterface* W : Widgets) {
    SCOPED_TRACE(W->name().toStdString());
    W->initialize(&Core);
    for (QWidget* Parent : {static_cast<QWidget*>(nullptr), &Form}) {
      const std::unique_ptr<QWidget> Made(W->createWidget(Parent));
      auto* V = qobject_cast<TCustomVexar*>(Made.get());
      ASSERT_NE(V, nullptr);
      EXPECT_EQ(V->parentWidget(), Parent);
      EXPECT_FALSE(V->IsDesigning());
      EXPECT_NE(V->WorkArea(), nullptr);
      EXPECT_NE(V->WherePanel(), nullptr);
    }
  }
}

}  // namespace
}  // namespace Vexar
