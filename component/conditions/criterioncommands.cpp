// The editing commands of a condition panel. Each changes the rows and the
// model's conditions together; the model is written before a row is made,
// so that a refused condition (nesting too deep) leaves no row behind.
#include <QAction>
#include <QMenu>
#include <algorithm>
#include <cctype>
#include <functional>

#include "component/conditions/criterionpanel.h"
#include "component/messages.h"
#include "parser/criterions.h"
#include "parser/resource.h"
#include "parser/selectparser.h"
#include "platform/exception.h"

namespace Vexar {

namespace {

QString MenuText(const std::string& S) {
  return QString::fromStdString(S).replace('&', "&&");
}

[[noreturn]] void Refuse(TVXResString Message) {
  throw Exception(LoadResString(Message));
}

// The filter whose caption is Word (cfAll when none is).
TVXCriterionFilter FilterOfWord(const std::string& Word) {
  for (const TVXCriterionFilter F : {cfAll, cfAny, cfNone, cfNotAll})
    if (GetFilterAsString(F) == Word)
      return F;
  return cfAll;
}

// Every row below Row, depth first, collapsed groups included.
void ForEachRowBelow(TVXCriterionRow* Row, const std::function<void(TVXCriterionRow*)>& Visit) {
  for (int i = 0; i < Row->Rows()->Count(); ++i) {
    TVXCriterionRow* R = Row->Rows()->Items(i);
    Visit(R);
    ForEachRowBelow(R, Visit);
  }
}

void RenameInNode(TVXFunctionDef* Node, const std::string& NewAlias, const std::string& OldAlias,
                  const TVXSQLScanner* Scanner) {
  // A string literal holds text, not names.
  if (Node->Kind() != fkString)
    Node->SetName(RenameQualifier(Node->Name(), NewAlias, OldAlias, Scanner));
  if (Node->HasArguments())
    for (int i = 0; i < Node->Arguments()->Count(); ++i)
      RenameInNode(Node->Arguments()->Items(i), NewAlias, OldAlias, Scanner);
}

void RenameInCriterions(TVXCriterions* List, const std::string& NewAlias,
                        const std::string& OldAlias, const TVXSQLScanner* Scanner) {
  for (int i = 0; i < List->Count(); ++i) {
    TVXCriterion* K = List->Items(i);
    if (K->IsComposite()) {
      RenameInCriterions(K->SubItems(), NewAlias, OldAlias, Scanner);
      continue;
    }
    RenameInNode(K->LeftSide(), NewAlias, OldAlias, Scanner);
    for (int j = 0; j < K->RightSideCount(); ++j)
      RenameInNode(K->RightSide()->Items(j), NewAlias, OldAlias, Scanner);
  }
}

void RelayoutTree(TVXCriterionRow* Row) {
  Row->LayOut();
  for (int i = 0; i < Row->Rows()->Count(); ++i)
    RelayoutTree(Row->Rows()->Items(i));
}

}  // namespace

void TVXCriterionPanel::RequireHover() const {
  if (!FHoverElement)
    Refuse(rsWherePanelThereIsNoActiveButton);
}

// ---------------------------------------------------------------------------
// Model side of the rows

TVXCriterions* TVXCriterionPanel::ChildCriterions(TVXCriterionRow* Row) {
  if (!Row || Row == RootRow())
    return ClauseItems();
  return EnsureCriterion(Row)->SubItems();
}

TVXCriterion* TVXCriterionPanel::EnsureCriterion(TVXCriterionRow* Row) {
  if (TVXCriterion* C = Row->Criterion())
    return C;
  TVXCriterion* C = NewCriterionAt(Row->Collection(), Row->Index());
  if (Row->IsGroup())
    C->SubItems()->SetFilter(FilterOfWord(Row->GroupOperator()));
  Row->SetCriterion(C);
  return C;
}

TVXCriterion* TVXCriterionPanel::NewCriterionAt(TVXCriterionRows* List, int Index) {
  TVXCriterions* Coll = ChildCriterions(List->ParentRow());
  int Position = 0;
  for (int i = 0; i < Index && i < List->Count(); ++i)
    if (List->Items(i)->Criterion())
      ++Position;
  try {
    return Coll->Insert(Position);
  } catch (...) {
    DropEmptyGroups(List->ParentRow());
    throw;
  }
}

// A group without conditions would write "()" into the statement: its
// condition leaves the model (and so may the groups above it) until a
// condition is added to it again.
void TVXCriterionPanel::DropEmptyGroups(TVXCriterionRow* Row) {
  for (; Row && Row != RootRow(); Row = Row->ParentRow()) {
    TVXCriterion* C = Row->Criterion();
    if (!Row->IsGroup() || !C || C->SubItems()->Count() > 0)
      return;
    Row->DetachCriterion();
    C->Collection()->Delete(C->Index());
  }
}

void TVXCriterionPanel::RelayoutFrom(TVXCriterionRows* List, int From) {
  for (int i = From; i < List->Count(); ++i)
    RelayoutTree(List->Items(i));
}

void TVXCriterionPanel::SetClauseFilter(int Filter) {
  ClauseItems()->SetFilter(static_cast<TVXCriterionFilter>(Filter));
}

// ---------------------------------------------------------------------------
// Commands

void TVXCriterionPanel::AddCondition() {
  RequireHover();
  if (!FParser)
    Refuse(rsWherePanelThereIsNoActiveButton);
  TVXCriterionRow* RH = FHoverElement->Row();
  TVXCriterionRows* List = RH->IsGroup() ? RH->Rows() : RH->Collection();
  TVXCriterion* C = NewCriterionAt(List, List->Count());
  TVXCriterionRow* W = List->Add();
  W->SetCriterion(C);
  UpdateScrollRanges();
  viewport()->update();
  Changed();
}

void TVXCriterionPanel::MakeCompositCondition() {
  RequireHover();
  TVXCriterionRow* RH = FHoverElement->Row();
  if (RH->IsGroup())
    Refuse(rsWherePanelSelectedConditionComposed);
  if (!FParser)
    Refuse(rsWherePanelThereIsNoActiveButton);
  TVXCriterion* Old = EnsureCriterion(RH);
  TVXCriterion* C = Old->SubItems()->Add();
  // The condition moves into its new group; the group's own sides are
  // emptied, so that nothing of them can come back if the group is emptied.
  C->LeftSide()->Assign(Old->LeftSide());
  C->SetOperator(Old->Operator());
  if (Old->RightSideCount() > 0) {
    C->RightSide()->Assign(Old->RightSide());
    Old->RightSide()->Clear();
  }
  Old->LeftSide()->Clear();
  Old->SetOperator("");
  Old->SubItems()->SetFilter(cfAll);
  TVXCriterionRow* Child = RH->Rows()->Add();
  Child->Assign(*RH);
  Child->SetCriterion(C);
  RH->SetGroupOperator(GetFilterAsString(cfAll));
  if (FActiveElement && FActiveElement->Row() == RH)
    FActiveElement = RH->Controls(vxeGroupWord);
  UpdateScrollRanges();
  viewport()->update();
  Changed();
}

void TVXCriterionPanel::DeleteCondition() {
  RequireHover();
  TVXCriterionRow* RH = FHoverElement->Row();
  if (RH == RootRow())
    Refuse(rsWherePanelCantDeleteFirstRow);
  if (!AskYesNo(this, LoadResString(rsSelectOrderConfirmation),
                LoadResString(rsWherePanelSureWantDeleteCondition)))
    return;
  // The question may have let anything happen: the row is looked up again.
  if (!FHoverElement || FHoverElement->Row() != RH)
    return;
  CommitEditor();
  TVXCriterionRow* Parent = RH->ParentRow();
  TVXCriterionRows* List = RH->Collection();
  const int Index = RH->Index();
  if (TVXCriterion* C = RH->Criterion()) {
    RH->DetachCriterion();
    C->Collection()->Delete(C->Index());
  }
  List->Delete(Index);
  // The rows after it move up one number.
  RelayoutFrom(List, Index);
  DropEmptyGroups(Parent);
  FHoverElement = nullptr;
  UpdateScrollRanges();
  viewport()->update();
  Changed();
}

void TVXCriterionPanel::ExpandCollapse() {
  RequireHover();
  TVXCriterionRow* RH = FHoverElement->Row();
  if (!RH->IsGroup())
    Refuse(rsWherePanelCantExpandSimpleCondition);
  if (RH == RootRow())
    Refuse(rsWherePanelCantCollapseFirstCondition);
  RH->SetExpanded(!RH->Expanded());
  // The focus frame never stays on a hidden element.
  if (!RH->Expanded() && FActiveElement && FActiveElement->Row() != RH &&
      RH->Contains(FActiveElement->Row()))
    FActiveElement = RH->Controls(vxeGroupWord);
  UpdateScrollRanges();
  viewport()->update();
}

void TVXCriterionPanel::SelectGroupFuncs(QAction* Action) {
  if (!Action || !FGroupMenu->actions().contains(Action))
    return;
  if (!FHoverElement || FHoverElement->Kind() != vxeGroupWord || !FHoverElement->Row()->IsGroup())
    Refuse(rsWherePanelThereIsNoActiveButton);
  const int Filter = Action->data().toInt();
  if (Filter < cfAll || Filter > cfNotAll)
    return;
  TVXCriterionRow* RH = FHoverElement->Row();
  RH->SetGroupOperator(GetFilterAsString(static_cast<TVXCriterionFilter>(Filter)));
  if (RH == RootRow())
    SetClauseFilter(Filter);
  else if (TVXCriterion* C = RH->Criterion())
    C->SubItems()->SetFilter(static_cast<TVXCriterionFilter>(Filter));
  UpdateScrollRanges();
  viewport()->update();
  Changed();
}

void TVXCriterionPanel::SelectAgrFuncs(QAction* Action) {
  if (!Action || !FAggregateMenu->actions().contains(Action))
    return;
  if (!FHoverElement || FHoverElement->Row()->IsGroup())
    Refuse(rsWherePanelThereIsNoActiveButton);
  const std::string S = Action->data().toString().toStdString();
  TVXCriterionRow* RH = FHoverElement->Row();
  if (FHoverElement->Kind() == vxeAggregate1)
    RH->SetAggregateFunc1(S);
  else
    RH->SetAggregateFunc2(S);
  RH->LayOut();
  viewport()->update();
  Changed();
}

void TVXCriterionPanel::HandlePopupOpersMenu() {
  FOperatorMenu->clear();
  const TVXOperators* Ops = GetOperators();
  for (int i = 0; Ops && i < Ops->Count(); ++i)
    FOperatorMenu->addAction(MenuText(Ops->Items(i)->Caption()))->setData(i);
}

void TVXCriterionPanel::SelectOperator(QAction* Action) {
  if (!Action || !FOperatorMenu->actions().contains(Action))
    return;
  if (!FHoverElement || FHoverElement->Kind() != vxeOperator || FHoverElement->Row()->IsGroup())
    Refuse(rsWherePanelThereIsNoActiveButton);
  // The table may have changed since the menu was filled.
  TVXOperators* Ops = GetOperators();
  const int Index = Action->data().toInt();
  if (!Ops || Index < 0 || Index >= Ops->Count())
    return;
  FHoverElement->Row()->SetOperator(Ops->Items(Index));
  UpdateScrollRanges();
  viewport()->update();
  Changed();
}

// ---------------------------------------------------------------------------
// Maintenance

void TVXCriterionPanel::ChangeAlias(const std::string& NewAlias, const std::string& OldAlias) {
  if (NewAlias == OldAlias)
    return;
  CommitEditor();
  const TVXSQLScanner* Scanner = FParser ? FParser->Scanner() : nullptr;
  // A quoted alias is also renamed where the user typed it without quotes.
  std::vector<std::string> Olds{OldAlias};
  if (Scanner) {
    const std::string Plain = Scanner->ProcessIdent(OldAlias);
    const bool Word = !Plain.empty() && std::all_of(Plain.begin(), Plain.end(), [](char C) {
      return std::isalnum(static_cast<unsigned char>(C)) || C == '_' || C == '$';
    });
    if (Plain != OldAlias && Word && Plain != NewAlias)
      Olds.push_back(Plain);
  }
  for (const std::string& Old : Olds) {
    // The model is rewritten whether or not its rows are shown.
    if (FParser)
      RenameInCriterions(ClauseItems(), NewAlias, Old, Scanner);
    if (TVXCriterionRow* Root = RootRow())
      ForEachRowBelow(Root, [&](TVXCriterionRow* R) {
        if (!R->IsGroup())
          R->RenameAlias(NewAlias, Old, Scanner);
      });
  }
  UpdateScrollRanges();
  viewport()->update();
  Changed();
}

void TVXCriterionPanel::PrepareToReloadOperators() {
  CommitEditor();
  if (TVXCriterionRow* Root = RootRow())
    ForEachRowBelow(Root, [](TVXCriterionRow* R) {
      if (R->IsGroup())
        return;
      R->HadOperator = R->Operator() != nullptr;
      R->ParkedOperator = R->Operator() ? R->Operator()->Name() : std::string();
      R->ForgetOperator();
    });
}

// Each row is bound straight to its operator in the new table, so that its
// operands survive; a row whose operator is gone takes the first one. A row
// that had none (its condition's operator is unknown) is bound only when
// the new table knows the condition's operator.
void TVXCriterionPanel::ReloadOperators() {
  TVXOperators* Ops = GetOperators();
  if (TVXCriterionRow* Root = RootRow())
    ForEachRowBelow(Root, [&](TVXCriterionRow* R) {
      if (R->IsGroup())
        return;
      TVXOperator* Op = nullptr;
      if (Ops && R->HadOperator) {
        Op = Ops->FindByName(R->ParkedOperator);
        if (!Op && Ops->Count() > 0)
          Op = Ops->Items(0);
      } else if (Ops && R->Criterion()) {
        Op = Ops->FindByCaption(R->Criterion()->Operator());
      }
      R->ForgetOperator();
      R->SetOperator(Op);
      R->LayOut();
      R->HadOperator = false;
      R->ParkedOperator.clear();
    });
  UpdateScrollRanges();
  viewport()->update();
  Changed();
}

}  // namespace Vexar
