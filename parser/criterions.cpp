/*
 * Builds the condition tree and the operator table. A condition makes its sub-condition and
 * operand lists on first request and hands its parser to them and to its left side. When its
 * operator is unknown to the table, it falls back to the table's first operator. Groups refuse new
 * conditions at the nesting limit, which is counted by walking owner conditions upward. The
 * operator table keeps an index by the capital of each caption's first character, built lazily by
 * a counting sort and made stale by any caption or item change.
 */
#include "parser/criterions.h"

#include <algorithm>

#include "parser/limits.h"
#include "parser/resource.h"
#include "parser/scriptwriter.h"
#include "platform/strutils.h"

namespace Vexar {

std::string GetFilterAsString(TVXCriterionFilter Filter) {
  switch (Filter) {
    case cfAll:
      return LoadResString(rsParserAll);
    case cfAny:
      return LoadResString(rsParserAny);
    case cfNone:
      return LoadResString(rsParserNone);
    case cfNotAll:
      return LoadResString(rsParserNotAll);
  }
  // Reached only for a value outside the four filters.
  return std::string();
}

// ---------------------------------------------------------------------------
// TVXCriterion

// The left side is made with the condition and initialised with it.
void TVXCriterion::Init() {
  FLeftSide.Init();
}

TVXCriterions* TVXCriterion::SubItems() const {
  if (!FSubItems) {
    // The const_cast allows lazy creation from a const accessor; the group's owner is this
    // condition, which is what later depth checks walk through.
    FSubItems = std::make_unique<TVXCriterions>(const_cast<TVXCriterion*>(this),
                                                &ItemClassOf<TVXCriterion>);
    // SetParser reaches only lists already made, so a new list gets the parser here.
    FSubItems->SetParser(Parser());
  }
  return FSubItems.get();
}

TVXFunctionDefs* TVXCriterion::RightSide() const {
  if (!FRightSide) {
    FRightSide = std::make_unique<TVXFunctionDefs>(const_cast<TVXCriterion*>(this),
                                                   &ItemClassOf<TVXFunctionDef>);
    FRightSide->SetParser(Parser());
  }
  return FRightSide.get();
}

int TVXCriterion::RightSideCount() const {
  // Counting without calling RightSide() keeps an unmade list unmade.
  return FRightSide ? FRightSide->Count() : 0;
}

TVXCriterion::~TVXCriterion() {
  // The left side, a member, goes after the lists.
  FRightSide.reset();
  FSubItems.reset();
}

void TVXCriterion::SetSubItems(const TVXCriterions* Value) {
  // Assigning the condition's own list changes nothing; any other list is copied into this
  // condition's list, which is made if needed.
  if (Value != FSubItems.get())
    SubItems()->Assign(Value);
}

void TVXCriterion::SetRightSide(const TVXFunctionDefs* Value) {
  if (Value != FRightSide.get())
    RightSide()->Assign(Value);
}

void TVXCriterion::SetLeftSide(const TVXFunctionDef* Value) {
  if (Value != &FLeftSide)
    FLeftSide.Assign(Value);
}

bool TVXCriterion::IsComposite() const {
  // A condition whose group was made but then emptied counts as a leaf.
  return FSubItems && FSubItems->Count() > 0;
}

void TVXCriterion::SetParser(TVXSelectParser* Value) {
  TVXCollectionItem::SetParser(Value);
  FLeftSide.SetParser(Value);
  if (FRightSide)
    FRightSide->SetParser(Value);
  if (FSubItems)
    FSubItems->SetParser(Value);
  // The operator is checked only against a non-empty table. With the defaults loaded, an unknown
  // operator such as "~~" becomes "=".
  if (const TVXModelHost* H = Host()) {
    TVXOperators* Ops = H->Operators;
    if (Ops && Ops->Count() > 0 && !Ops->FindByCaption(FOperator))
      FOperator = Ops->Items(0)->Caption();
  }
}

void TVXCriterion::Assign(const TPersistent* Source) {
  const auto* Src = dynamic_cast<const TVXCriterion*>(Source);
  if (!Src) {
    TVXCollectionItem::Assign(Source);
    return;
  }
  // Returns before the base copy, so assigning a condition to itself changes nothing.
  if (Src == this)
    return;
  TVXCollectionItem::Assign(Source);
  FLeftSide.Assign(&Src->FLeftSide);
  FOperator = Src->FOperator;
  // Lists neither side has made stay unmade.
  if (Src->FRightSide)
    RightSide()->Assign(Src->FRightSide.get());
  else if (FRightSide)
    FRightSide->Clear();
  if (Src->FSubItems)
    SubItems()->Assign(Src->FSubItems.get());
  else if (FSubItems) {
    FSubItems->Clear();
    // Resetting the filter makes a cleared group match a freshly made one; otherwise it would keep
    // its old AND/OR choice.
    FSubItems->SetFilter(cfAll);
  }
}

int TVXCriterion::NestingDepth() const {
  int Depth = 0;
  const TVXCriterion* C = this;
  // Each step moves from a condition's group to the condition owning that group. A clause list has
  // no owner, so the walk stops there. Example: a condition in a WHERE list has depth 0, and a
  // sub-condition of that condition has depth 1.
  while (const auto* Group = dynamic_cast<const TVXCriterions*>(C->Collection())) {
    C = Group->OwnerCriterion();
    if (!C)
      break;
    ++Depth;
  }
  return Depth;
}

std::string TVXCriterion::GetScript() const {
  std::string R;
  ScriptWriter::AppendOwnScript(R, *this);
  return R;
}

// ---------------------------------------------------------------------------
// TVXCriterions

TVXCriterions::TVXCriterions(TPersistent* Owner, TCollectionItemClass ItemClass)
    : TVXCollection(Owner, ItemClass), FOwnerCriterion(dynamic_cast<TVXCriterion*>(Owner)) {}

void TVXCriterions::CheckDepth() const {
  // A group owned by a condition of depth d holds conditions of depth d + 1, and the add is
  // refused once that reaches the limit. With a limit of 4, conditions may stand at depths 0 to 3.
  // Clause lists have no owner and never refuse.
  if (const TVXCriterion* C = OwnerCriterion())
    if (C->NestingDepth() + 1 >= MaxNestingDepth)
      throw EVXNestingError();
}

TVXCriterion* TVXCriterions::Add() {
  CheckDepth();
  return static_cast<TVXCriterion*>(TVXCollection::Add());
}

TVXCriterion* TVXCriterions::Insert(int Index) {
  CheckDepth();
  return static_cast<TVXCriterion*>(TVXCollection::Insert(Index));
}

void TVXCriterions::Assign(const TPersistent* Source) {
  // The base copies the conditions first; the filter is taken only from a condition group.
  TVXCollection::Assign(Source);
  // A copy of a group keeps how its conditions combine.
  if (const auto* Src = dynamic_cast<const TVXCriterions*>(Source))
    FFilter = Src->FFilter;
}

std::string TVXCriterions::GetScript() const {
  std::string R;
  ScriptWriter::AppendOwnScript(R, *this);
  return R;
}

std::string TVXWhereItems::GetScript() const {
  std::string R;
  ScriptWriter::AppendOwnScript(R, *this);
  return R;
}

std::string TVXHavingItems::GetScript() const {
  std::string R;
  ScriptWriter::AppendOwnScript(R, *this);
  return R;
}

// ---------------------------------------------------------------------------
// Operators

void TVXOperator::SetCaption(const std::string& Value) {
  FCaption = Value;
  // Any caption change marks the table's first-character index stale.
  CaptionChanged();
}

void TVXOperator::CaptionChanged() {
  if (auto* Ops = dynamic_cast<TVXOperators*>(Collection()))
    Ops->FStartsValid = false;
}

void TVXOperator::Assign(const TPersistent* Source) {
  const auto* Src = dynamic_cast<const TVXOperator*>(Source);
  if (!Src) {
    TCollectionItem::Assign(Source);
    return;
  }
  FCount = Src->FCount;
  FPrefix = Src->FPrefix;
  FRelate = Src->FRelate;
  FCaption = Src->FCaption;
  // Assign writes FCaption directly, so it must also mark the index stale.
  CaptionChanged();
  FName = Src->FName;
  FPostfix = Src->FPostfix;
}

TVXOperator* TVXOperators::AddOperator(const std::string& Caption, int Count,
                                       const std::string& Prefix, const std::string& Relate,
                                       const std::string& Postfix) {
  TVXOperator* Op = Add();
  // Name and caption get the same text, so FindByName and FindByCaption both find the new operator
  // under it.
  Op->SetName(Caption);
  Op->SetCaption(Caption);
  Op->SetCount(Count);
  Op->SetPrefix(Prefix);
  Op->SetRelate(Relate);
  Op->SetPostfix(Postfix);
  return Op;
}

void TVXOperators::LoadDefaults() {
  // Made once: every parser loads the same texts.
  struct TDefault {
    std::string Caption;
    int Count;
    std::string Prefix, Relate, Postfix;
  };
  static const TDefault Defaults[] = {
      {"=", 1, "", "", ""},          {"<>", 1, "", "", ""},
      {"<", 1, "", "", ""},          {">", 1, "", "", ""},
      {"<=", 1, "", "", ""},         {">=", 1, "", "", ""},
      {"LIKE", 1, "", "", ""},       {"NOT LIKE", 1, "", "", ""},
      {"IN", 1, "(", "", ")"},       {"NOT IN", 1, "(", "", ")"},
      {"BETWEEN", 2, "", "AND", ""}, {"NOT BETWEEN", 2, "", "AND", ""},
      {"IS NULL", 0, "", "", ""},    {"IS NOT NULL", 0, "", "", ""},
  };
  // Clearing first means the defaults replace any operators already in the table rather than join
  // them.
  BeginUpdate();
  Clear();
  for (const TDefault& D : Defaults)
    AddOperator(D.Caption, D.Count, D.Prefix, D.Relate, D.Postfix);
  EndUpdate();
}

void TVXOperators::Update(TCollectionItem* Item) {
  // Any item change marks the index stale, not only a caption edit.
  FStartsValid = false;
  TCollection::Update(Item);
}

// A counting sort by the capital of each caption's first character keeps
// the table's order within each character, so the first of several equal
// captions still wins.
void TVXOperators::CollectStarts() const {
  // Called only for non-empty captions, so Caption[0] exists.
  auto Bucket = [](const std::string& Caption) {
    return static_cast<unsigned char>(UpperChar(Caption[0]));
  };
  // Counts land one slot up, so the prefix sums make FStartAt[b] the start of bucket b. Example:
  // captions "=", "<>", "LIKE", "<" give '<' slots 0 to 1, '=' slot 2 and 'L' slot 3. The
  // placement loop then puts "<>" before "<", as in the table.
  FStartAt.fill(0);
  // Empty captions are kept out of the index; only the first of them is remembered, for
  // FindByCaption.
  FFirstEmpty = nullptr;
  for (TCollectionItem* Item : List()) {
    auto* Op = static_cast<TVXOperator*>(Item);
    if (!Op->Caption().empty())
      ++FStartAt[Bucket(Op->Caption()) + 1];
    else if (!FFirstEmpty)
      FFirstEmpty = Op;
  }
  for (size_t b = 1; b < FStartAt.size(); ++b)
    FStartAt[b] += FStartAt[b - 1];
  // FStartAt[256] ends up holding the number of operators with a non-empty caption.
  FByStart.assign(FStartAt[256], nullptr);
  std::array<uint32_t, 256> Next;
  // Next holds a write cursor for each bucket, starting at that bucket's first slot.
  std::copy(FStartAt.begin(), FStartAt.end() - 1, Next.begin());
  for (TCollectionItem* Item : List()) {
    auto* Op = static_cast<TVXOperator*>(Item);
    if (!Op->Caption().empty())
      FByStart[Next[Bucket(Op->Caption())]++] = Op;
  }
  FStartsValid = true;
}

TVXOperator* TVXOperators::FindByCaption(const std::string& S) const {
  // Among the captions of its first character; the first in the table wins.
  // A new condition asks for its empty operator: answered from the index too.
  if (S.empty()) {
    if (!FStartsValid)
      CollectStarts();
    return FFirstEmpty;
  }
  // The bucket ignores case only for the first character, so the exact comparison still runs:
  // "like" does not find "LIKE".
  for (TVXOperator* Op : StartingWith(S[0]))
    if (Op->Caption() == S)
      return Op;
  return nullptr;
}

TVXOperator* TVXOperators::FindByName(const std::string& S) const {
  // Names have no index; this is a linear scan in table order.
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->Name() == S)
      return Items(i);
  return nullptr;
}

TVXOperator* TVXOperators::FindNearest(const std::string& S, bool& Partial) const {
  if (S.empty())
    return nullptr;
  // The comparison ignores case and takes the first caption in table order that begins with S.
  // Example: "not" finds "NOT LIKE" with Partial true, "in" finds "IN" with Partial false, and
  // "is" finds "IS NULL" with Partial true.
  const std::string U = UpperCase(S);
  for (int i = 0; i < Count(); ++i) {
    const std::string C = UpperCase(Items(i)->Caption());
    if (C.compare(0, U.size(), U) == 0) {
      Partial = C != U;
      return Items(i);
    }
  }
  return nullptr;
}

}  // namespace Vexar
