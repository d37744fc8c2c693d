/*
 * Fills the rows of the WHERE and HAVING condition panels from their parsed conditions, and points
 * each panel at its own clause of the parser. Both panels show the left side's script as the field
 * and bind the operator found by the stored caption. Each right-side operand's script becomes one
 * argument text. The HAVING panel first takes a one-argument aggregate call off the left side and
 * off the first operand, so the row shows the aggregate in its own element and the bare argument
 * as text.
 */
#include "component/conditions/conditionpanels.h"

#include "parser/criterions.h"
#include "parser/selectparser.h"

namespace Vexar {

namespace {

// The operator of a condition is the one whose caption it stores.
TVXOperator* OperatorOf(const TVXCriterionPanel* Panel, const TVXCriterion* K) {
  const TVXOperators* Ops = Panel->GetOperators();
  // With no operator table, or no operator whose caption matches the stored one, the row gets a
  // null operator.
  return Ops ? Ops->FindByCaption(K->Operator()) : nullptr;
}

}  // namespace

TVXWherePanel::TVXWherePanel(TCustomVexar* Vexar, QWidget* Parent)
    : TVXCriterionPanel(Vexar, Parent) {
  setObjectName("WherePanel");
  SetShowAggregates(false);
}

TVXCriterions* TVXWherePanel::ClauseItems() const {
  // Without a parser there is no clause, so the panel gets no items.
  return Parser() ? Parser()->WhereItems() : nullptr;
}

void TVXWherePanel::FillConditionRow(TVXCriterionRow* W, TVXCriterion* K) {
  W->SetField(K->LeftSide()->GetScript());
  W->SetOperator(OperatorOf(this, K));
  std::vector<std::string> Args;
  for (int i = 0; i < K->RightSideCount(); ++i)
    Args.push_back(K->RightSide()->Items(i)->GetScript());
  W->SetArgumentTexts(Args);
}

TVXHavingPanel::TVXHavingPanel(TCustomVexar* Vexar, QWidget* Parent)
    : TVXCriterionPanel(Vexar, Parent) {
  setObjectName("HavingPanel");
  SetShowAggregates(true);
}

TVXCriterions* TVXHavingPanel::ClauseItems() const {
  return Parser() ? Parser()->HavingItems() : nullptr;
}

std::string TVXHavingPanel::AggregateOf(const TVXFunctionDef* Node) const {
  const TStringList* A = GetAggregates();
  // Example: COUNT(x), with COUNT in the aggregate list, gives "COUNT". COUNT(x, y), a name not in
  // the list, or a bare column all give empty, so the whole text stays in the field.
  if (!A || Node->Kind() != fkFunction || !Node->HasArguments() ||
      Node->Arguments()->Count() != 1 || A->IndexOf(Node->Name()) < 0)
    return {};
  return Node->Name();
}

void TVXHavingPanel::FillConditionRow(TVXCriterionRow* W, TVXCriterion* K) {
  const TVXFunctionDef* L = K->LeftSide();
  if (const std::string Aggregate = AggregateOf(L); !Aggregate.empty()) {
    W->SetAggregateFunc1(Aggregate);
    // The field shows only the aggregate's single argument, such as x for COUNT(x).
    W->SetField(L->Arguments()->Items(0)->GetScript());
  } else {
    W->SetField(L->GetScript());
  }
  W->SetOperator(OperatorOf(this, K));
  std::vector<std::string> Args;
  for (int i = 0; i < K->RightSideCount(); ++i) {
    const TVXFunctionDef* V = K->RightSide()->Items(i);
    // Only the first operand has an aggregate element of its own; any other
    // keeps its call in its text.
    const std::string Aggregate = i == 0 ? AggregateOf(V) : std::string();
    if (!Aggregate.empty()) {
      W->SetAggregateFunc2(Aggregate);
      Args.push_back(V->Arguments()->Items(0)->GetScript());
    } else {
      Args.push_back(V->GetScript());
    }
  }
  W->SetArgumentTexts(Args);
}

}  // namespace Vexar
