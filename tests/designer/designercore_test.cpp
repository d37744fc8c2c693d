// The plug-in inside Designer's own form editor, run headless: what the
// property editor shows of a placed component (the appearance settings as
// properties of their own, the version read-only), what Designer writes
// to a form, read back by the form builder as an application does, and the
// form's preview, which has working components.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QMainWindow>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>
#include <QtDesigner/QFormBuilder>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <memory>

#include "component/ibvexar.h"
#include "component/myvexar.h"
#include "component/vexar.h"
#include "guitest.h"

namespace Vexar {
namespace {

// A form holding one component of class ClassName named "Query".
QString FormWith(const char* ClassName) {
  return QStringLiteral(
             "<ui version=\"4.0\"><class>Form</class>"
             "<widget class=\"QWidget\" name=\"Form\">"
             "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>400</width>"
             "<height>400</height></rect></property>"
             "<widget class=\"%1\" name=\"Query\">"
             "<property name=\"geometry\"><rect><x>10</x><y>10</y><width>300</width>"
             "<height>340</height></rect></property>"
             "</widget></widget></ui>")
      .arg(QLatin1String(ClassName));
}

// A property value as text, for messages.
std::string Text(const QVariant& Value) {
  if (Value.canConvert<QStringList>())
    return Value.toStringList().join(QLatin1String(", ")).toStdString();
  return Value.toString().toStdString();
}

// The properties the components publish (those of QWidget left out).
QStringList PublishedProperties(const QObject* Object) {
  QStringList Names;
  const QMetaObject* Meta = Object->metaObject();
  for (int i = QWidget::staticMetaObject.propertyCount(); i < Meta->propertyCount(); ++i)
    Names << QString::fromLatin1(Meta->property(i).name());
  return Names;
}

// Every published property of each component of Expected has the same
// value in Actual.
void ExpectSameComponents(const QWidget* Expected, const QWidget* Actual) {
  const auto Components = Expected->findChildren<TCustomVexar*>();
  ASSERT_FALSE(Components.isEmpty());
  for (const TCustomVexar* E : Components) {
    const auto* A = Actual->findChild<TCustomVexar*>(E->objectName());
    ASSERT_NE(A, nullptr) << E->objectName().toStdString();
    for (const QString& Name : PublishedProperties(E)) {
      if (Name == "Palette" || Name == "Style")
        continue;  // the objects themselves; their fields are compared
      const QByteArray N = Name.toLatin1();
      EXPECT_TRUE(A->property(N) == E->property(N))
          << E->objectName().toStdString() << "." << Name.toStdString() << ": "
          << Text(A->property(N)) << " instead of " << Text(E->property(N));
    }
  }
}

// A form editor with nothing but its extension manager.
struct TBareFormEditor : QDesignerFormEditorInterface {
  TBareFormEditor() { setExtensionManager(new QExtensionManager(this)); }
};

class DesignerForms : public ::testing::Test {
 protected:
  // One form editor for the suite, as Designer has one; it finds the
  // plug-in in the build tree's plug-in folder. Another editor has
  // initialised the same plug-in instance before it, as a second tool in
  // the process may: Designer's editor still gets the task menu and the
  // property sheet.
  static void SetUpTestSuite() {
    QStandardPaths::setTestModeEnabled(true);  // Designer keeps its settings
    QCoreApplication::addLibraryPath(QStringLiteral(VEXAR_PLUGINS_DIR));
    QPluginLoader Loader(QStringLiteral(VEXAR_DESIGNER_PLUGIN));
    Bare = new TBareFormEditor;
    if (auto* Plugin = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(Loader.instance())) {
      for (QDesignerCustomWidgetInterface* W : Plugin->customWidgets())
        W->initialize(Bare);
    } else {
      ADD_FAILURE() << Loader.errorString().toStdString();
    }
    Top = new QMainWindow;
    Core = QDesignerComponents::createFormEditor(nullptr);
    Core->setTopLevel(Top);
    QDesignerComponents::initializePlugins(Core);
    new QDesignerIntegration(Core, Core);
  }
  static void TearDownTestSuite() {
    delete Core;
    delete Top;
    delete Bare;
  }

  // A form window holding Xml.
  QDesignerFormWindowInterface* Open(const QString& Xml) {
    FWindow.reset(Core->formWindowManager()->createFormWindow(nullptr));
    FWindow->setContents(Xml);
    return FWindow.get();
  }
  QWidget* Find(const char* Name) const {
    return FWindow->mainContainer()->findChild<QWidget*>(QLatin1String(Name));
  }
  static QDesignerPropertySheetExtension* Sheet(QObject* Object) {
    return qt_extension<QDesignerPropertySheetExtension*>(Core->extensionManager(), Object);
  }
  // The form as Designer writes it, loaded as an application loads it.
  std::unique_ptr<QWidget> Reload(QByteArray* Xml = nullptr) const {
    QByteArray Data = FWindow->contents().toUtf8();
    if (Xml)
      *Xml = Data;
    QBuffer Buffer(&Data);
    Buffer.open(QIODevice::ReadOnly);
    QFormBuilder Builder;
    Builder.setPluginPath({QStringLiteral(VEXAR_DESIGNER_PLUGIN_DIR)});
    return std::unique_ptr<QWidget>(Builder.load(&Buffer));
  }

  static QDesignerFormEditorInterface* Core;
  static QDesignerFormEditorInterface* Bare;
  static QMainWindow* Top;
  std::unique_ptr<QDesignerFormWindowInterface> FWindow;
};

QDesignerFormEditorInterface* DesignerForms::Core = nullptr;
QDesignerFormEditorInterface* DesignerForms::Bare = nullptr;
QMainWindow* DesignerForms::Top = nullptr;

const char* const SettingProperties[] = {
    "Palette_ActiveCondition",     "Palette_ProcClient",      "Palette_TableClient",
    "Palette_ConditionItemText",   "Palette_ConditionText",   "Palette_ItemText",
    "Palette_SelectedItemText",    "Palette_InactiveCaption", "Palette_ActiveCaption",
    "Style_ButtonStyle",           "Style_ObjectStyle_Flat",  "Style_ObjectStyle_FlatButtons",
    "Style_ObjectStyle_BorderKind"};

TEST_F(DesignerForms, ThePropertyEditorShowsTheSettingsAndTheVersionReadOnly) {
  Open(FormWith("Vexar::TSQLVexar"));
  auto* V = qobject_cast<TSQLVexar*>(Find("Query"));
  ASSERT_NE(V, nullptr);
  EXPECT_TRUE(V->IsDesigning());
  QDesignerPropertySheetExtension* S = Sheet(V);
  ASSERT_NE(S, nullptr);
  for (const char* Name : SettingProperties) {
    SCOPED_TRACE(Name);
    const int i = S->indexOf(QLatin1String(Name));
    ASSERT_GE(i, 0);
    EXPECT_TRUE(S->isVisible(i));
    EXPECT_TRUE(S->isEnabled(i));
    EXPECT_FALSE(S->isChanged(i));
  }
  const int Version = S->indexOf(QStringLiteral("_Version"));
  ASSERT_GE(Version, 0);
  EXPECT_TRUE(S->isVisible(Version));
  EXPECT_FALSE(S->isEnabled(Version));
  EXPECT_FALSE(S->hasReset(Version));
  FWindow->cursor()->setWidgetProperty(V, QStringLiteral("_Version"), QStringLiteral("9.99"));
  EXPECT_EQ(V->property("_Version").toString(), "2.02");
  // The settings objects themselves are reached through their fields only.
  for (const char* Name : {"Palette", "Style"})
    EXPECT_FALSE(S->isVisible(S->indexOf(QLatin1String(Name)))) << Name;

  // A component just placed writes nothing but its geometry; the version is
  // never written.
  const QString Xml = FWindow->contents();
  const qsizetype Start = Xml.indexOf("<widget class=\"Vexar::TSQLVexar\"");
  const qsizetype End = Xml.indexOf("</widget>", Start);
  ASSERT_GE(Start, 0);
  EXPECT_EQ(Xml.mid(Start, End - Start).count("<property "), 1) << Xml.toStdString();
}

struct TEdit {
  const char* Property;
  QVariant Value;
  QVariant Shown;  // the value the component reads back, when it differs
};

// Every published property changed in Designer is written to the form and
// read back equal by the form builder; a property set back to its default
// and the version are not written.
TEST_F(DesignerForms, EveryPublishedPropertyRoundTripsThroughDesigner) {
  const std::vector<TEdit> Common = {
      {"Aggregates", QStringList{"SUM", "MEDIAN"}, {}},
      {"Functions", QStringList{"UPPER", "TRIM"}, QStringList{"TRIM", "UPPER"}},
      {"Keywords", QStringList{"SELECT", "FROM", "WHERE"}, QStringList{"FROM", "SELECT", "WHERE"}},
      {"Options", QVariant::fromValue(TVXOptions(vxoDragFieldName | vxoHideSelection)), {}},
      {"TabHeight", 230, {}},
      {"VisibleTabs", QVariant::fromValue(TVXVisibleTabs(vxtSelection | vxtSorting)), {}},
      {"Operators", QStringList{"EQ|=|1|||", "QUOTED|\"is\" \\| \\n like|1|||"}, {}},
      {"Palette_ActiveCondition", "#ffff00", {}},
      {"Palette_ProcClient", "system:5", {}},
      {"Palette_TableClient", "navy", "#000080"},
      {"Palette_ConditionItemText", "255", "#ff0000"},
      {"Palette_ConditionText", "536870911", {}},  // neither plain nor a system colour
      {"Palette_ItemText", " #102030 ", "#102030"},
      {"Palette_SelectedItemText", "system:13", {}},
      {"Palette_InactiveCaption", "#c0c0c0", {}},
      {"Palette_ActiveCaption", "system:15", {}},
      {"Style_ButtonStyle", QVariant::fromValue(TCustomVexar::vxs3DLook), {}},
      {"Style_ObjectStyle_Flat", false, {}},
      {"Style_ObjectStyle_FlatButtons", false, {}},
      {"Style_ObjectStyle_BorderKind", QVariant::fromValue(TCustomVexar::vxkSunken), {}},
  };
  struct TCase {
    const char* ClassName;
    std::vector<TEdit> Own;
  };
  const TCase Cases[] = {
      {"Vexar::TSQLVexar", {{"QuoteIdentifiers", false, {}}}},
      {"Vexar::TInterBaseVexar",
       {{"SQLDialect", QVariant::fromValue(TInterBaseVexar::qibDialect1), {}},
        {"SQLServer", QVariant::fromValue(TInterBaseVexar::qssFireBird), {}}}},
      {"Vexar::TMySQLVexar", {{"QuoteIdentifiers", false, {}}}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.ClassName);
    Open(FormWith(C.ClassName));
    auto* V = qobject_cast<TCustomVexar*>(Find("Query"));
    ASSERT_NE(V, nullptr);
    QStringList Edited;
    std::vector<TEdit> Edits = Common;
    Edits.insert(Edits.end(), C.Own.begin(), C.Own.end());
    for (const TEdit& E : Edits) {
      FWindow->cursor()->setWidgetProperty(V, QLatin1String(E.Property), E.Value);
      const QVariant Shown = E.Shown.isValid() ? E.Shown : E.Value;
      EXPECT_TRUE(V->property(E.Property) == Shown)
          << E.Property << ": " << Text(V->property(E.Property)) << " instead of " << Text(Shown);
      Edited << QLatin1String(E.Property);
    }
    // Every property the component keeps on forms is in the table.
    const QMetaObject* Meta = V->metaObject();
    for (const QString& Name : PublishedProperties(V)) {
      if (Meta->property(Meta->indexOfProperty(Name.toLatin1())).isStored()) {
        EXPECT_TRUE(Edited.contains(Name)) << "not edited: " << Name.toStdString();
      }
    }
    EXPECT_TRUE(FWindow->isDirty());

    QByteArray Xml;
    std::unique_ptr<QWidget> Loaded = Reload(&Xml);
    ASSERT_NE(Loaded, nullptr);
    ExpectSameComponents(FWindow->mainContainer(), Loaded.get());
    EXPECT_FALSE(Xml.contains("_Version"));
    EXPECT_TRUE(Xml.contains("<property name=\"Palette_TableClient\" stdset=\"0\">"));

    // Set back to its default, a property is no longer written.
    FWindow->cursor()->resetWidgetProperty(V, QStringLiteral("Palette_TableClient"));
    EXPECT_EQ(V->property("Palette_TableClient").toString(), "#ffffff");
    Reload(&Xml);
    EXPECT_FALSE(Xml.contains("Palette_TableClient"));
  }
}

// "Edit Operators..." of a component on a form is one step of Designer's
// undo history and marks the form modified.
TEST_F(DesignerForms, TheOperatorEditorsResultCanBeUndone) {
  Open(FormWith("Vexar::TSQLVexar"));
  auto* V = qobject_cast<TSQLVexar*>(Find("Query"));
  ASSERT_NE(V, nullptr);
  auto* Menu = qt_extension<QDesignerTaskMenuExtension*>(Core->extensionManager(), V);
  ASSERT_NE(Menu, nullptr);
  ASSERT_NE(Menu->preferredEditAction(), nullptr);
  FWindow->setDirty(false);
  const QStringList Before = V->property("Operators").toStringList();
  QTimer::singleShot(0, [] {
    QWidget* E = QApplication::activeModalWidget();
    ASSERT_NE(E, nullptr);
    QTest::mouseClick(E->findChild<QPushButton*>("buDelete"), Qt::LeftButton);
    QTest::mouseClick(E->findChild<QPushButton*>("buOK"), Qt::LeftButton);
  });
  Menu->preferredEditAction()->trigger();
  EXPECT_EQ(V->property("Operators").toStringList(), Before.mid(1));
  EXPECT_TRUE(FWindow->isDirty());
  FWindow->commandHistory()->undo();
  EXPECT_EQ(V->property("Operators").toStringList(), Before);
}

// The form the tests compile with uic, opened and saved again in Designer,
// loads with the same values: Designer writes what uic reads.
TEST_F(DesignerForms, DesignerKeepsEveryPropertyOfASavedForm) {
  QFile File(QStringLiteral(VEXAR_FORMS_DIR "/components.ui"));
  ASSERT_TRUE(File.open(QIODevice::ReadOnly));
  const QByteArray Original = File.readAll();
  Open(QString::fromUtf8(Original));
  ASSERT_NE(Find("Generic"), nullptr);

  QByteArray Data = Original;
  QBuffer Buffer(&Data);
  Buffer.open(QIODevice::ReadOnly);
  QFormBuilder Builder;
  Builder.setPluginPath({QStringLiteral(VEXAR_DESIGNER_PLUGIN_DIR)});
  const std::unique_ptr<QWidget> FromFile(Builder.load(&Buffer));
  ASSERT_NE(FromFile, nullptr);
  QByteArray Saved;
  const std::unique_ptr<QWidget> FromDesigner = Reload(&Saved);
  ASSERT_NE(FromDesigner, nullptr);
  ExpectSameComponents(FromFile.get(), FromDesigner.get());
  EXPECT_TRUE(Saved.contains("<enum>Vexar::TCustomVexar::vxs3DLook</enum>")) << Saved.data();
}

// The component on the form being edited is in design mode (pages only);
// the same form shown by Form > Preview, which Designer builds again through
// the plug-in, and loaded by a form builder, has a working component with
// its diagram and panels.
TEST_F(DesignerForms, APreviewOfTheFormHasWorkingComponents) {
  Open(FormWith("Vexar::TMySQLVexar"));
  auto* Edited = qobject_cast<TMySQLVexar*>(Find("Query"));
  ASSERT_NE(Edited, nullptr);
  EXPECT_TRUE(Edited->IsDesigning());
  EXPECT_EQ(Edited->WorkArea(), nullptr);

  QDesignerFormWindowManagerInterface* Manager = Core->formWindowManager();
  Manager->setActiveFormWindow(FWindow.get());
  QAction* Preview = Manager->action(QDesignerFormWindowManagerInterface::DefaultPreviewAction);
  ASSERT_NE(Preview, nullptr);
  ASSERT_TRUE(Preview->isEnabled());
  Preview->trigger();
  QList<TCustomVexar*> Previewed;
  for (QWidget* Window : QApplication::topLevelWidgets()) {
    if (!Window->isVisible())
      continue;
    for (TCustomVexar* V : Window->findChildren<TCustomVexar*>())
      if (!QDesignerFormWindowInterface::findFormWindow(V))
        Previewed << V;
  }
  ASSERT_EQ(Previewed.size(), 1);
  EXPECT_EQ(Previewed[0]->objectName(), "Query");
  EXPECT_FALSE(Previewed[0]->IsDesigning());
  EXPECT_NE(Previewed[0]->WorkArea(), nullptr);
  EXPECT_NE(Previewed[0]->WherePanel(), nullptr);
  SaveWidgetPicture(Previewed[0]->window());
  Manager->closeAllPreviews();
  EXPECT_TRUE(Edited->IsDesigning());  // the form itself is untouched

  const std::unique_ptr<QWidget> Loaded = Reload();
  ASSERT_NE(Loaded, nullptr);
  auto* Built = Loaded->findChild<TMySQLVexar*>("Query");
  ASSERT_NE(Built, nullptr);
  EXPECT_FALSE(Built->IsDesigning());
  EXPECT_NE(Built->WorkArea(), nullptr);
}

}  // namespace
}  // namespace Vexar
