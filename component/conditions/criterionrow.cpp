/*
 * Keeps the condition tree's rows. TVXCriterionRows is an ordered list that owns its rows, and
 * each row owns a child list, which gives the tree. A row holds its shown texts (group word,
 * aggregates, field, operator, operands) and a vector of elements laid out left to right. Its
 * setters also write each change into the bound model criterion when one is set. Rows tell the
 * panel through RowsChanged, RowDestroyed and ElementDestroyed, so the panel's display order and
 * element pointers stay current. Each row's FIndex equals its position in its list; Renumber
 * restores this after every insert or erase.
 */
#include "component/conditions/criterionrow.h"

#include <algorithm>

#include "component/conditions/criterionpanel.h"
#include "parser/criterions.h"
#include "parser/funcdefs.h"

namespace Vexar {

namespace {

// A free-standing copy of Node (in no collection), to be freed by the caller.
std::unique_ptr<TVXFunctionDef> CopyOf(const TVXFunctionDef* Node) {
  std::unique_ptr<TVXFunctionDef> Copy(TCollectionItem::Create<TVXFunctionDef>(nullptr));
  Copy->Assign(Node);
  return Copy;
}

// Node becomes the expression Text and nothing else.
void WriteExpression(TVXFunctionDef* Node, const std::string& Text) {
  Node->Clear();
  Node->SetName(Text);
  Node->SetKind(fkExpression);
}

}  // namespace

// ---------------------------------------------------------------------------
// TVXCriterionRows

TVXCriterionRows::~TVXCriterionRows() {
  Clear();
}

TVXCriterionRow* TVXCriterionRows::Add() {
  return Insert(Count());
}

TVXCriterionRow* TVXCriterionRows::Insert(int Index) {
  // Out-of-range indices are clamped, so Insert(-3) inserts at the front and Insert(Count() + 5)
  // appends; Add relies on Insert(Count()).
  Index = std::clamp(Index, 0, Count());
  // The row lays itself out on creation, so it must already know its place.
  FItems.insert(FItems.begin() + Index, nullptr);
  Renumber(Index);
  // The row constructor takes its FIndex from FNewIndex, because Insert cannot set it until
  // construction returns.
  FNewIndex = Index;
  try {
    FItems[static_cast<size_t>(Index)] = std::make_unique<TVXCriterionRow>(this);
  } catch (...) {
    // If construction throws, the null slot is removed and the later rows are renumbered back, so
    // the list never keeps a null entry.
    FItems.erase(FItems.begin() + Index);
    Renumber(Index);
    throw;
  }
  FItems[static_cast<size_t>(Index)]->FIndex = Index;
  if (FPanel)
    FPanel->RowsChanged();
  return FItems[static_cast<size_t>(Index)].get();
}

// The row leaves the list before it is freed, so that nothing that its
// destruction notifies finds it there.
void TVXCriterionRows::Delete(int Index) {
  // at() throws for a bad index before the list is changed.
  std::unique_ptr<TVXCriterionRow> Gone = std::move(FItems.at(static_cast<size_t>(Index)));
  FItems.erase(FItems.begin() + Index);
  Renumber(Index);
  if (FPanel)
    FPanel->RowsChanged();
  Gone.reset();
}

void TVXCriterionRows::Clear() {
  // Deleting from the back means Renumber has no later rows to walk.
  while (!FItems.empty())
    Delete(Count() - 1);
}

void TVXCriterionRows::Assign(const TVXCriterionRows& Source) {
  // Without this guard, Clear would empty Source before anything was copied.
  if (&Source == this)
    return;
  Clear();
  for (int i = 0; i < Source.Count(); ++i)
    Add()->Assign(*Source.Items(i));
}

void TVXCriterionRows::Renumber(int From) {
  for (int i = From; i < Count(); ++i)
    if (FItems[static_cast<size_t>(i)])
      FItems[static_cast<size_t>(i)]->FIndex = i;
}

// ---------------------------------------------------------------------------
// TVXCriterionRow

TVXCriterionRow::TVXCriterionRow(TVXCriterionRows* Collection)
    : FCollection(Collection),
      FIndex(Collection->FNewIndex),
      FRows(std::make_unique<TVXCriterionRows>(Collection->Panel(), this)) {
  // Each element's kind equals its position in FControls, so later code can index it as
  // FControls[vxeButton] and so on. Operand elements come later from SetArgumentStrings.
  for (int Kind = vxeButton; Kind < vxeFirstArgument; ++Kind)
    FControls.push_back(std::make_unique<TVXControl>(this, Kind));
  // Resets the texts to placeholders and picks the first operator of the table, or none when there
  // is no panel or the table is empty.
  Init();
  // Pads or trims the operand texts to the operator's operand count and adds one element per
  // operand.
  SetArgumentStrings();
  const TVXCriterionRow* Parent = ParentRow();
  const int Indent = Panel() ? Panel()->Indent() : 0;
  // A top-level row starts at Indent; a child starts Indent to the right of its parent's left
  // bound, e.g. 15 further per level by default.
  SetDimensionControls(Parent ? Parent->GetLeftBound() + Indent : Indent);
}

TVXCriterionRow::~TVXCriterionRow() {
  // The panel drops the hover, edit and menu references to this row before anything else goes.
  if (Panel())
    Panel()->RowDestroyed(this);
  // Children go first, while this row still exists for their notices.
  FRows.reset();
}

TVXCriterionPanel* TVXCriterionRow::Panel() const {
  return FCollection->Panel();
}

TVXCriterionRow* TVXCriterionRow::ParentRow() const {
  return FCollection->ParentRow();
}

void TVXCriterionRow::Init() {
  FGroupOperator.clear();
  FAggregateFunc1 = VXPlaceholder;
  SetField(VXPlaceholder);
  FAggregateFunc2 = VXPlaceholder;
  TVXOperators* Ops = Panel() ? Panel()->GetOperators() : nullptr;
  SetOperator(Ops && Ops->Count() > 0 ? Ops->Items(0) : nullptr);
}

void TVXCriterionRow::SetGroupOperator(const std::string& S) {
  // Setting a group word also expands the row, and the display order is invalidated because its
  // children become visible.
  FGroupOperator = S;
  FExpanded = true;
  if (Panel())
    Panel()->RowsChanged();
  LayOut();
}

void TVXCriterionRow::SetExpanded(bool Value) {
  FExpanded = Value;
  if (Panel())
    Panel()->RowsChanged();
  SetArgumentStrings();
  LayOut();
}

TVXFunctionDef* TVXCriterionRow::FieldTarget() const {
  TVXFunctionDef* L = FCriterion->LeftSide();
  // Without an aggregate, the left side itself is the field. With one, the left side is the
  // aggregate call and the field is its single argument, rebuilt empty: in SUM(price), price is
  // that argument.
  if (IsBlankText(FAggregateFunc1))
    return L;
  L->Arguments()->Clear();
  return L->Arguments()->Add();
}

void TVXCriterionRow::SetField(const std::string& S) {
  // An equal text returns early, so the model is not rewritten.
  if (S == FField)
    return;
  FField = S;
  if (FCriterion)
    WriteExpression(FieldTarget(), S);
}

void TVXCriterionRow::SetOperator(TVXOperator* Op) {
  if (Op == FOperator)
    return;
  FOperator = Op;
  if (FControls.size() < vxeFirstArgument)
    return;  // still being made: the constructor lays the row out
  // An operator without operands leaves no operand for the second
  // aggregate to apply to.
  if (Op && Op->Count() <= 0)
    FAggregateFunc2 = VXPlaceholder;
  // A null operator changes only the row; the model keeps its operator text.
  if (Op && FCriterion) {
    FCriterion->SetOperator(Op->Caption());
    // Operands the operator does not take leave the model with the row's
    // texts, so that a later operator with more operands starts empty on
    // both sides.
    if (TVXFunctionDefs* Right =
            FCriterion->RightSideCount() > 0 ? FCriterion->RightSide() : nullptr)
      while (Right->Count() > std::max(Op->Count(), 0))
        Right->Delete(Right->Count() - 1);
  }
  SetArgumentStrings();
  LayOut();
}

void TVXCriterionRow::ForgetOperator() {
  // Unlike SetOperator, this leaves the model and the layout alone; the operand texts stay while
  // their elements are removed.
  FOperator = nullptr;
  SetArgumentStrings();
}

void TVXCriterionRow::SetCriterion(TVXCriterion* C) {
  if (C == FCriterion)
    return;
  FCriterion = C;
  // Binding a criterion pushes only the operator caption into it; the other texts are not written.
  if (C && FOperator)
    C->SetOperator(FOperator->Caption());
}

void TVXCriterionRow::WrapAggregate(TVXFunctionDef* Node, const std::string& Old,
                                    const std::string& S) {
  // Old blank and S named: the node is wrapped, price becomes SUM(price). Old named and S empty: a
  // single argument is unwrapped back; otherwise the node is left unnamed and of unknown kind.
  // Both named: the call is renamed, e.g. SUM to MAX.
  if (!S.empty() && IsBlankText(Old)) {
    // The node itself becomes the wrapper, so its old content is copied before it moves one level
    // down.
    const std::unique_ptr<TVXFunctionDef> Copy = CopyOf(Node);
    Node->Arguments()->Clear();
    Node->Arguments()->Add()->Assign(Copy.get());
    Node->SetName(S);
    Node->SetKind(fkFunction);
  } else if (S.empty() && !IsBlankText(Old)) {
    if (Node->HasArguments() && Node->Arguments()->Count() == 1) {
      // The argument is copied before Clear, which would otherwise discard what Assign reads.
      const std::unique_ptr<TVXFunctionDef> Copy = CopyOf(Node->Arguments()->Items(0));
      Node->Arguments()->Clear();
      Node->Assign(Copy.get());
    } else {
      Node->SetName("");
      Node->SetKind(fkUnknown);
    }
  } else if (!S.empty()) {
    Node->SetName(S);
    Node->SetKind(fkFunction);
  }
}

void TVXCriterionRow::SetAggregateFunc1(const std::string& S) {
  if (S == FAggregateFunc1)
    return;
  // The model is updated before FAggregateFunc1 changes, because WrapAggregate needs the old name
  // to choose its case.
  if (FCriterion)
    WrapAggregate(FCriterion->LeftSide(), FAggregateFunc1, S);
  FAggregateFunc1 = S;
}

void TVXCriterionRow::SetAggregateFunc2(const std::string& S) {
  if (S == FAggregateFunc2)
    return;
  if (FCriterion) {
    TVXFunctionDefs* Right = FCriterion->RightSide();
    // An empty right side gets an operand, so the second aggregate has a node to wrap.
    if (Right->Count() == 0)
      Right->Add();
    WrapAggregate(Right->Items(0), FAggregateFunc2, S);
  }
  FAggregateFunc2 = S;
}

TVXFunctionDef* TVXCriterionRow::ArgumentTarget(int K) const {
  TVXFunctionDefs* Right = FCriterion->RightSide();
  // Grows the right side to K + 1 empty nodes, e.g. K = 1 on an empty side adds two. With a second
  // aggregate, operand 0 is that call's argument.
  while (Right->Count() < K + 1)
    Right->Add();
  TVXFunctionDef* T = Right->Items(K);
  if (K == 0 && !IsBlankText(FAggregateFunc2)) {
    T->Arguments()->Clear();
    T = T->Arguments()->Add();
  }
  return T;
}

void TVXCriterionRow::WriteArgumentToModel(int K) {
  if (FCriterion)
    WriteExpression(ArgumentTarget(K), FArguments[static_cast<size_t>(K)]);
}

void TVXCriterionRow::SetArgument(int K, const std::string& S) {
  // An index outside the operand list is ignored.
  if (K < 0 || K >= static_cast<int>(FArguments.size()))
    return;
  std::string Text = S;
  // An operand list written without its operator's brackets (IN) gets them:
  // without them the statement would not read back.
  if (FOperator && !IsBlankText(Text) &&
      !(FOperator->Prefix().empty() && FOperator->Postfix().empty()) &&
      !IsEnclosedIn(Text, FOperator->Prefix(), FOperator->Postfix()))
    Text = FOperator->Prefix() + Text + FOperator->Postfix();
  FArguments[static_cast<size_t>(K)] = Text;
  WriteArgumentToModel(K);
}

void TVXCriterionRow::SetArgumentTexts(const std::vector<std::string>& Texts) {
  // Replaces the texts wholesale and fits them to the operator, without writing to the model.
  FArguments = Texts;
  SetArgumentStrings();
}

void TVXCriterionRow::SetArgumentStrings() {
  if (FOperator) {
    // A negative count counts as zero. With a count of 2, three texts are trimmed to two, and no
    // texts become two placeholders.
    const size_t Count = static_cast<size_t>(std::max(FOperator->Count(), 0));
    FArguments.resize(std::min(FArguments.size(), Count));
    while (FArguments.size() < Count)
      FArguments.push_back(VXPlaceholder);
  }
  // A row without operator keeps its operand texts but shows none of them.
  const size_t Elements = vxeFirstArgument + (FOperator ? FArguments.size() : 0);
  while (FControls.size() > Elements) {
    // Surplus elements are reported before they are freed, so the panel lets go of them.
    if (Panel())
      Panel()->ElementDestroyed(FControls.back().get());
    FControls.pop_back();
  }
  while (FControls.size() < Elements)
    FControls.push_back(std::make_unique<TVXControl>(this, static_cast<int>(FControls.size())));
}

void TVXCriterionRow::SetDimensionControls(int X) {
  TVXCriterionPanel* P = Panel();
  const auto W = [P](const std::string& S, bool Bold) { return P ? P->TextWidth(S, Bold) : 0; };
  const int RowHeight = P ? P->RowHeight() : 0;

  TVXControl* Button = FControls[vxeButton].get();
  Button->SetText(GetFullIndex());
  Button->Left = X;
  // The button is RowHeight wide plus its bold index text; the next element starts 5 pixels after
  // it.
  Button->Width = RowHeight + W(Button->Text(), true);
  X += Button->Width + 5;

  if (IsGroup()) {
    TVXControl* Word = FControls[vxeGroupWord].get();
    // A collapsed group shows a single space, so its word keeps a nonzero width.
    Word->SetText(FExpanded ? FGroupOperator : std::string(" "));
    Word->Left = X;
    Word->Width = W(Word->Text(), true);
    // Everything after the group word belongs to the condition the group
    // once was: it takes no room and cannot be hit.
    for (size_t i = vxeField; i < FControls.size(); ++i) {
      FControls[i]->Left = Word->Right();
      FControls[i]->Width = 0;
    }
    return;
  }

  const bool Aggregates = P && P->AggregatesShown();
  // Hidden aggregates stay at X with width 0 and do not move X on.
  const auto Place = [&](TVXControl* E, const std::string& Text, bool Shown, int Gap) {
    E->SetText(Text);
    E->Left = X;
    if (Shown) {
      E->Width = W(E->Text(), true);
      X += E->Width + Gap;
    } else {
      E->Width = 0;
    }
  };
  Place(FControls[vxeAggregate1].get(), FAggregateFunc1, Aggregates, 5);
  Place(FControls[vxeField].get(), FField, true, 5);
  Place(FControls[vxeOperator].get(), FOperator ? FOperator->Caption() : std::string(" "), true, 5);
  Place(FControls[vxeAggregate2].get(), FAggregateFunc2, Aggregates, 5);
  // Each operand is followed by room for the operator's Relate text plus 5 pixels.
  const int Gap = W(FOperator ? FOperator->Relate() : std::string(" "), false) + 5;
  for (size_t i = 0; vxeFirstArgument + i < FControls.size() && i < FArguments.size(); ++i)
    Place(FControls[vxeFirstArgument + i].get(), FArguments[i], true, Gap);
}

void TVXCriterionRow::OffsetControls(int From, int Delta) {
  // Moves elements from index From onward left by Delta; a negative From starts at 0.
  for (size_t i = static_cast<size_t>(std::max(From, 0)); i < FControls.size(); ++i)
    FControls[i]->Left -= Delta;
}

int TVXCriterionRow::GetTopBound() const {
  TVXCriterionPanel* P = Panel();
  if (!P)
    return -1;
  // DisplayRows refreshes the cache, which stamps the shown rows with their display index and
  // generation. A stale generation means the row is not shown (-1). E.g. display index 4 with
  // height 20 gives 80.
  P->DisplayRows();
  return FDisplayGen == P->FDisplayGen && FDisplayIndex >= 0 ? FDisplayIndex * P->RowHeight() : -1;
}

TVXCriterionRow* TVXCriterionRow::GetNextRow() const {
  // An expanded group with children goes to its first child; otherwise the walk climbs to the
  // nearest following sibling.
  if (FExpanded && !FRows->Empty())
    return FRows->Items(0);
  const TVXCriterionRow* R = this;
  while (R) {
    if (R->Index() + 1 < R->Collection()->Count())
      return R->Collection()->Items(R->Index() + 1);
    R = R->ParentRow();
    // The top row's own siblings are never looked at.
    if (!R || !R->ParentRow())
      return nullptr;
  }
  return nullptr;
}

TVXCriterionRow* TVXCriterionRow::GetPreviousRow() const {
  // A first child's predecessor is its parent. Otherwise it is the deepest last visible descendant
  // of the previous sibling.
  if (FIndex == 0)
    return ParentRow();
  TVXCriterionRow* R = FCollection->Items(FIndex - 1);
  while (R->Expanded() && !R->Rows()->Empty())
    R = R->Rows()->Last();
  return R;
}

std::string TVXCriterionRow::GetFullIndex() const {
  // The top row shows a space. The second child of the top row's first child reads "1.2.".
  if (!ParentRow())
    return " ";
  std::string R;
  for (const TVXCriterionRow* Row = this; Row->ParentRow(); Row = Row->ParentRow())
    R.insert(0, std::to_string(Row->Index() + 1) + ".");
  return R;
}

void TVXCriterionRow::Assign(const TVXCriterionRow& Source) {
  if (&Source == this)
    return;
  if (Source.IsGroup())
    SetGroupOperator(Source.GroupOperator());
  SetAggregateFunc1(Source.AggregateFunc1());
  SetField(Source.Field());
  SetAggregateFunc2(Source.AggregateFunc2());
  SetOperator(Source.Operator());
  // Assigning directly skips SetArgument's bracket wrapping and its model writes.
  FArguments = Source.Arguments();
  SetArgumentStrings();
  FValid = Source.Valid();
  FExpanded = Source.Expanded();
  if (Panel())
    Panel()->RowsChanged();
  SetDimensionControls(Source.GetLeftBound() + (Panel() ? Panel()->Indent() : 0));
}

bool TVXCriterionRow::RenameAlias(const std::string& NewAlias, const std::string& OldAlias,
                                  const TVXSQLScanner* Scanner) {
  bool Any = false;
  bool Changed = false;
  // Any collects the changes over the field and every operand; the row is re-laid out only if one
  // of them changed.
  FField = RenameQualifier(FField, NewAlias, OldAlias, Scanner, &Changed);
  Any = Changed;
  for (std::string& A : FArguments) {
    A = RenameQualifier(A, NewAlias, OldAlias, Scanner, &Changed);
    Any = Any || Changed;
  }
  if (Any)
    LayOut();
  return Any;
}

bool TVXCriterionRow::Contains(const TVXCriterionRow* Row) const {
  // True for the row itself or any descendant, found by walking up from Row.
  for (; Row; Row = Row->ParentRow())
    if (Row == this)
      return true;
  return false;
}

int TVXCriterionRow::Level() const {
  // The top row is level 0, its children level 1.
  int L = 0;
  for (const TVXCriterionRow* R = ParentRow(); R; R = R->ParentRow())
    ++L;
  return L;
}

}  // namespace Vexar
