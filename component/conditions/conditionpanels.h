// The two condition panels of the component: TVXWherePanel edits the
// statement's WHERE conditions (page "Criteria"), TVXHavingPanel its HAVING
// conditions (page "Grouping criteria"), where the aggregates applied to a
// condition's field and to its first operand have elements of their own.
//
// Making one (the component does this):
//   auto* Where = new TVXWherePanel(Vexar, Page);
//   Where->SetParser(Vexar->Parser());
//   Where->Activate();
//   ... Where->RefreshRows() whenever its page becomes active.
#pragma once

#include "component/conditions/criterionpanel.h"

namespace Vexar {

class TVXWherePanel : public TVXCriterionPanel {
  Q_OBJECT

 public:
  TVXWherePanel(TCustomVexar* Vexar, QWidget* Parent);
  TVXCriterions* ClauseItems() const override;

 protected:
  void FillConditionRow(TVXCriterionRow* W, TVXCriterion* K) override;
};

class TVXHavingPanel : public TVXCriterionPanel {
  Q_OBJECT

 public:
  TVXHavingPanel(TCustomVexar* Vexar, QWidget* Parent);
  TVXCriterions* ClauseItems() const override;

 protected:
  void FillConditionRow(TVXCriterionRow* W, TVXCriterion* K) override;

 private:
  // The aggregate Node calls, or empty: a call of an aggregate name with
  // exactly one argument, which the row can show and write back unchanged.
  std::string AggregateOf(const TVXFunctionDef* Node) const;
};

}  // namespace Vexar
