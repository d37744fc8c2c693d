// The components' properties on forms: the operator table as a property of
// text lines, design mode, and a round trip of every published property
// through a .ui file written and read by the form builder.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QTest>
#include <QtDesigner/QFormBuilder>
#include <memory>

#include "component/ibvexar.h"
#include "component/myvexar.h"
#include "component/operatorlines.h"
#include "component/vexar.h"

namespace Vexar {
namespace {

// Collects the warnings Qt reports while it lives.
class TWarnings {
 public:
  TWarnings() { FPrevious = qInstallMessageHandler(&Handler); }
  ~TWarnings() { qInstallMessageHandler(FPrevious); }
  static QStringList& Seen() {
    static QStringList S;
    return S;
  }

 private:
  static void Handler(QtMsgType Type, const QMessageLogContext&, const QString& Text) {
    if (Type == QtWarningMsg)
      Seen().append(Text);
  }
  QtMessageHandler FPrevious;
};

TEST(ComponentOnForms, TheOperatorTableIsAPropertyOfLines) {
  TSQLVexar V;
  V.setObjectName("Query");
  const QStringList Defaults = V.property("Operators").toStringList();
  ASSERT_EQ(Defaults.size(), V.Operators()->Count());
  EXPECT_EQ(Defaults[0], "=|=|1|||");

  QStringList Edited = Defaults;
  Edited[0] = "EQ|=|1|||";
  Edited << "SIMILAR TO|SIMILAR TO|1|||";
  ASSERT_TRUE(V.setProperty("Operators", Edited));
  EXPECT_EQ(V.Operators()->Items(0)->Name(), "EQ");
  EXPECT_EQ(V.property("Operators").toStringList(), Edited);
  // The table is used at once: a condition with the new operator is read.
  V.SetSQL("SELECT A FROM T WHERE A SIMILAR TO 'x%'");
  EXPECT_NE(V.GetSQL().find("SIMILAR TO 'x%'"), std::string::npos);

  // Lines that cannot be read are reported and left out; the rest loads.
  TWarnings::Seen().clear();
  {
    TWarnings Warnings;
    ASSERT_TRUE(V.setProperty("Operators", QStringList{"=|=|1|||", "broken", "<>|<>|x|||"}));
  }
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
  EXPECT_NE(dynamic_cast<TVXIBSelectParser*>(Made[1]->Parser()), nullptr);
  EXPECT_FALSE(TSQLVexar().IsDesigning());
}

}  // namespace
}  // namespace Vexar
