// The components' properties on forms: the operator table as a property of
// text lines, design mode, and a round trip of every published property
// through a .ui file written and read by the form builder.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTest>
#include <QtDesigner/QFormBuilder>
#include <memory>

#include "component/ibvexar.h"
#include "component/myvexar.h"
#include "component/operatorlines.h"
#include "component/vexar.h"
#include "ui_components.h"

namespace Vexar {
namespace {

// Collects the warnings Qt reports while it lives.
class TWarnings {
 public:
  // The handler is installed here and the previous one is put back in the destructor, so warnings
  // are captured only while this object lives. Tests therefore wrap just the call whose warnings
  // they count in a block.
  TWarnings() { FPrevious = qInstallMessageHandler(&Handler); }
  ~TWarnings() { qInstallMessageHandler(FPrevious); }
  // The list is a function-local static, so it outlives every TWarnings and is shared by all of
  // them. The static Handler reaches it without an instance. Nothing clears it automatically, so
  // each test clears it before capturing.
  static QStringList& Seen() {
    static QStringList S;
    return S;
  }

 private:
  // Only QtWarningMsg is kept. No message of any kind is passed on to the previous handler while
  // this one is installed.
  static void Handler(QtMsgType Type, const QMessageLogContext&, const QString& Text) {
    if (Type == QtWarningMsg)
      Seen().append(Text);
  }
  QtMessageHandler FPrevious;
};

TEST(ComponentOnForms, TheOperatorTableIsAPropertyOfLines) {
  TSQLVexar V;
  V.setObjectName("Query");
  // The property reads back as one '|'-separated line per operator, so the line count must equal
  // the operator count. The first field is the Name, the second the Caption.
  const QStringList Defaults = V.property("Operators").toStringList();
  ASSERT_EQ(Defaults.size(), V.Operators()->Count());
  EXPECT_EQ(Defaults[0], "=|=|1|||");

  QStringList Edited = Defaults;
  // This renames "=" to "EQ" but keeps "=" as its caption. The appended line adds an operator the
  // default table does not have.
  Edited[0] = "EQ|=|1|||";
  Edited << "SIMILAR TO|SIMILAR TO|1|||";
  ASSERT_TRUE(V.setProperty("Operators", Edited));
  EXPECT_EQ(V.Operators()->Items(0)->Name(), "EQ");
  EXPECT_EQ(V.property("Operators").toStringList(), Edited);
  // The table is used at once: a condition with the new operator is read.
  V.SetSQL("SELECT A FROM T WHERE A SIMILAR TO 'x%'");
  // GetSQL returns a std::string, hence the comparison with std::string::npos.
  EXPECT_NE(V.GetSQL().find("SIMILAR TO 'x%'"), std::string::npos);

  // Lines that cannot be read are reported and left out; the rest loads.
  TWarnings::Seen().clear();
  {
    TWarnings Warnings;
    // setProperty still returns true although two of the three lines fail: "broken" has too few
    // fields and "x" is not a count.
    ASSERT_TRUE(V.setProperty("Operators", QStringList{"=|=|1|||", "broken", "<>|<>|x|||"}));
  }
  // The new lines replace the whole table rather than merging with the six edited ones, so only
  // the one good line is left.
  EXPECT_EQ(V.Operators()->Count(), 1);
  ASSERT_EQ(TWarnings::Seen().size(), 2);
  EXPECT_TRUE(TWarnings::Seen()[0].startsWith("Query: Operators, line 2: "));
  EXPECT_TRUE(TWarnings::Seen()[1].startsWith("Query: Operators, line 3: "));
}

TEST(ComponentOnForms, DesignModeIsAConstructorFlag) {
  const std::unique_ptr<TCustomVexar> Made[] = {
      std::make_unique<TSQLVexar>(nullptr, TVXDesigning{}),
      std::make_unique<TInterBaseVexar>(nullptr, TVXDesigning{}),
      std::make_unique<TMySQLVexar>(nullptr, TVXDesigning{})};
  for (const auto& V : Made) {
    EXPECT_TRUE(V->IsDesigning());
    EXPECT_NE(V->PageControl(), nullptr);
    EXPECT_NE(V->Splitter(), nullptr);
  }
  // Made[1] is the TInterBaseVexar; its parser must be the InterBase-specific one.
  EXPECT_NE(dynamic_cast<TVXIBSelectParser*>(Made[1]->Parser()), nullptr);
  // A component built without the TVXDesigning tag is not in design mode.
  EXPECT_FALSE(TSQLVexar().IsDesigning());
}

// What tests/designer/forms/components.ui sets, as the three components
// show it.
void ExpectFormProperties(QWidget* Form) {
  // findChild searches recursively and yields null if either the name or the type does not match.
  auto* Generic = Form->findChild<TSQLVexar*>("Generic");
  auto* IB = Form->findChild<TInterBaseVexar*>("InterBase");
  auto* My = Form->findChild<TMySQLVexar*>("MySQL");
  // An ASSERT in a void helper only returns from the helper; the calling test is marked failed but
  // carries on.
  ASSERT_TRUE(Generic && IB && My);
  EXPECT_FALSE(Generic->IsDesigning());
  EXPECT_EQ(Generic->TabHeight(), 200);
  EXPECT_EQ(Generic->VisibleTabs(), TVXVisibleTabs(vxtCriterions | vxtSorting));
  EXPECT_EQ(Generic->Options(), TVXOptions(vxoRowSelect | vxoShowFieldTypes));
  EXPECT_FALSE(Generic->QuoteIdentifiers());
  EXPECT_EQ(Generic->property("Aggregates").toStringList(), (QStringList{"SUM", "MEDIAN"}));
  ASSERT_EQ(Generic->Operators()->Count(), 3);
  EXPECT_EQ(Generic->Operators()->Items(0)->Name(), "EQ");
  EXPECT_EQ(Generic->Operators()->Items(1)->Relate(), "AND");
  // The caption holds quotes, a bar, a backslash and a newline, so it checks the escaping of the
  // operator lines through the .ui file.
  EXPECT_EQ(Generic->Operators()->Items(2)->Caption(), "\"is\" | \\ \n like");
  EXPECT_EQ(Generic->Palette()->TableClient(), 0x00FFFF);
  // The form writes this value as "system:5", the text the broken-properties test replaces.
  EXPECT_EQ(Generic->Palette()->ProcClient(), clSystemColor | 5);
  EXPECT_EQ(Generic->Palette()->ActiveCaption(), clNavy);
  EXPECT_EQ(Generic->Style()->ButtonStyle(), vxs3DLook);
  EXPECT_FALSE(Generic->Style()->ObjectStyle()->Flat());
  EXPECT_TRUE(Generic->Style()->ObjectStyle()->FlatButtons());
  EXPECT_EQ(Generic->Style()->ObjectStyle()->BorderKind(), vxkSunken);
  EXPECT_EQ(IB->GetSQLDialect(), qibDialect1);
  EXPECT_EQ(IB->GetSQLServer(), qssFireBird);
  EXPECT_EQ(My->property("Keywords").toStringList(), (QStringList{"FROM", "SELECT"}));
  // Unchanged properties keep their defaults.
  EXPECT_FALSE(IB->IsTabHeightStored());
  EXPECT_FALSE(My->IsOptionsStored());
  EXPECT_FALSE(Generic->Palette()->IsItemTextStored());
  EXPECT_FALSE(IB->Style()->IsButtonStyleStored());
}

// Ui::ComponentsForm is generated by uic from components.ui, and setupUi builds the widgets in
// code without loading any plug-in.
TEST(ComponentOnForms, AFormCompiledByUicSetsTheProperties) {
  QWidget Form;
  Ui::ComponentsForm Ui;
  Ui.setupUi(&Form);
  ExpectFormProperties(&Form);
}

// An application loading the form at run time through the plug-in gets
// working components, not design-mode ones.
TEST(ComponentOnForms, AFormLoadedThroughThePluginSetsTheProperties) {
  QFormBuilder Builder;
  // QFormBuilder finds the custom widget plug-in only in the directories given here.
  Builder.setPluginPath({QStringLiteral(VEXAR_DESIGNER_PLUGIN_DIR)});
  QFile File(QStringLiteral(VEXAR_FORMS_DIR "/components.ui"));
  ASSERT_TRUE(File.open(QIODevice::ReadOnly));
  // load returns a new top-level widget owned by the caller, or null, in which case errorString
  // says why.
  const std::unique_ptr<QWidget> Form(Builder.load(&File));
  ASSERT_NE(Form, nullptr) << Builder.errorString().toStdString();
  ExpectFormProperties(Form.get());
}

// Unknown properties, values of the wrong kind and unreadable operator
// lines are reported; the form and every other property still load.
TEST(ComponentOnForms, BrokenPropertiesLeaveTheRestOfTheFormIntact) {
  QFile File(QStringLiteral(VEXAR_FORMS_DIR "/components.ui"));
  ASSERT_TRUE(File.open(QIODevice::ReadOnly));
  QString Xml = QString::fromUtf8(File.readAll());
  // Each replace corrupts one property as text; if a pattern is not found, the text stays as it
  // was and the matching expectation below fails. This one cuts the BETWEEN line to two fields.
  Xml.replace("<string>BETWEEN|BETWEEN|2||AND|</string>", "<string>BETWEEN|2</string>");
  Xml.replace("Vexar::vxtCriterions|Vexar::vxtSorting", "Vexar::vxtCriterions|Vexar::vxtNoSuch");
  Xml.replace("<enum>Vexar::TInterBaseVexar::qssFireBird</enum>",
              "<enum>Vexar::TInterBaseVexar::qssNoSuchServer</enum>");
  // This breaks the TableClient colour text.
  Xml.replace(">#ffff00<", ">not a colour<");
  Xml.replace(">system:5<", ">system:300<");
  Xml.replace("Vexar::TCustomVexar::vxs3DLook", "Vexar::TCustomVexar::vxsNoSuch");
  // An unknown property is inserted just before QuoteIdentifiers, to show that the properties
  // after it still load.
  Xml.replace("<property name=\"QuoteIdentifiers\" stdset=\"0\">",
              "<property name=\"NoSuchProperty\" stdset=\"0\"><number>1</number></property>"
              "<property name=\"QuoteIdentifiers\" stdset=\"0\">");
  QByteArray Data = Xml.toUtf8();
  // The buffer reads from Data, which must stay alive as long as Buffer.
  QBuffer Buffer(&Data);
  ASSERT_TRUE(Buffer.open(QIODevice::ReadOnly));
  QFormBuilder Builder;
  Builder.setPluginPath({QStringLiteral(VEXAR_DESIGNER_PLUGIN_DIR)});
  TWarnings::Seen().clear();
  std::unique_ptr<QWidget> Form;
  {
    TWarnings Warnings;
    // Only warnings raised while loading are collected.
    Form.reset(Builder.load(&Buffer));
  }
  ASSERT_NE(Form, nullptr);
  auto* Generic = Form->findChild<TSQLVexar*>("Generic");
  auto* IB = Form->findChild<TInterBaseVexar*>("InterBase");
  ASSERT_TRUE(Generic && IB);
  // The bad BETWEEN line is dropped, leaving two of the three operators, so QUOTED moves up to
  // index 1.
  EXPECT_EQ(Generic->Operators()->Count(), 2);
  EXPECT_EQ(Generic->Operators()->Items(1)->Name(), "QUOTED");
  EXPECT_FALSE(Generic->QuoteIdentifiers());
  EXPECT_EQ(Generic->TabHeight(), 200);
  EXPECT_EQ(Generic->Options(), TVXOptions(vxoRowSelect | vxoShowFieldTypes));
  // A flag value with an unknown member is ignored whole, so VisibleTabs keeps its default AllTabs
  // rather than only vxtCriterions. The warning shows the value as 0xffffffff.
  EXPECT_EQ(Generic->VisibleTabs(), TCustomVexar::AllTabs);
  // Unreadable colours and the unknown enum names fall back to the values expected here, not to
  // the ones the file held.
  EXPECT_EQ(Generic->Palette()->TableClient(), clWhite);
  EXPECT_EQ(Generic->Palette()->ProcClient(), clInfoBk);
  EXPECT_EQ(Generic->Palette()->ActiveCaption(), clNavy);
  EXPECT_EQ(Generic->Style()->ButtonStyle(), vxsFlat);
  EXPECT_EQ(Generic->Style()->ObjectStyle()->BorderKind(), vxkSunken);
  EXPECT_EQ(IB->GetSQLDialect(), qibDialect1);
  EXPECT_EQ(IB->GetSQLServer(), qssInterBase);
  const QString All = TWarnings::Seen().join('\n');
  EXPECT_TRUE(All.contains("Generic: Operators, line 2: ")) << All.toStdString();
  // An unknown enum name reaches the component as -1, which the warning quotes.
  EXPECT_TRUE(All.contains("InterBase: SQLServer, -1 names no value")) << All.toStdString();
  EXPECT_TRUE(All.contains("Generic: VisibleTabs, 0xffffffff holds members that do not exist"))
      << All.toStdString();
  for (const char* Expected :
       {"Generic: Palette_TableClient, \"not a colour\" names no colour; it is ignored",
        "Generic: Palette_ProcClient, \"system:300\" names no colour; it is ignored",
        "Generic: Style_ButtonStyle, -1 names no value; it is ignored"})
    EXPECT_TRUE(All.contains(QLatin1String(Expected))) << All.toStdString();
}

}  // namespace
}  // namespace Vexar
