// A shown component with its condition panels, and the gestures the tests
// of the condition editor make on them: real clicks and keys at the
// elements' positions, menu choices, and drops of a diagram column.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "component/conditions/conditionpanels.h"
#include "component/vexar.h"
#include "guitest.h"

namespace Vexar {

class ConditionFixture : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // Loads a statement and shows the page of Panel (WHERE or HAVING).
  void Load(const std::string& Sql);
  void ShowHaving();
  TVXCriterionPanel* Where() const;
  TVXCriterionPanel* Having() const;
  TVXCriterionPanel* Shown() const { return FShown; }

  // The row at Path below the top row ({} is the top row, {2, 1} is 2.1.).
  TVXCriterionRow* Row(const std::vector<int>& Path) const;
  TVXControl* Element(const std::vector<int>& Path, int Kind) const;

  // The lines of one clause of the statement, without the heading and the
  // indentation, joined by "\n": "(O.ID = 5) AND \n(O.A > 1)".
  std::string Clause(const std::string& Heading) const;
  std::string WhereText() const { return Clause("WHERE"); }
  std::string HavingText() const { return Clause("HAVING"); }

  // Gestures on the shown panel.
  void MoveTo(TVXControl* E);
  void Click(TVXControl* E);
  void Click(const std::vector<int>& Path, int Kind) { Click(Element(Path, Kind)); }
  // Clicks the element and types Text into the value editor, then Enter.
  void Type(const std::vector<int>& Path, int Kind, const std::string& Text);
  // Clicks the row's button and chooses item Index of its menu.
  void ButtonCommand(const std::vector<int>& Path, int Index);
  // Chooses the item of an open menu whose data or text is Text.
  void Pick(QMenu* Menu, const std::string& Text);
  // Clicks the element, then chooses Text in the menu it opens.
  void Choose(const std::vector<int>& Path, int Kind, QMenu* Menu, const std::string& Text);
  void Key(int Key, Qt::KeyboardModifiers Mods = Qt::NoModifier);
  // Sends enter, move and drop of a column of box Alias at the element.
  bool Drop(TVXControl* E, const std::string& Alias, const std::string& Column);

  // The rows as text, one line each: "2.1. [SUM] O.X > [] 5".
  std::string Dump(TVXCriterionPanel* P) const;

  std::unique_ptr<TSQLVexar> Vexar;
  std::unique_ptr<TRecordedMessages> Messages;

 private:
  TVXCriterionPanel* FShown = nullptr;
};

}  // namespace Vexar
