/*
 * Implements expression nodes with argument lists made on first use, and SELECT-list fields kept
 * in per-table field lists. Each argument list records once, when it is built, whether its owner
 * is a node or a table. NestingDepth and OwningTable walk upward through those recorded owners,
 * and Add and Insert check the depth before a new node is made. Fields keep a slot in the SELECT
 * order of their table list: Init sets it and the destructor closes the gap. A field's alias
 * follows its name through SetName and SetKind, and a field list reports changes in its count to
 * the table list through Update.
 */
#include "parser/funcdefs.h"

#include <typeinfo>

#include "parser/criterions.h"
#include "parser/limits.h"
#include "parser/nodelist.h"
#include "parser/scanner.h"
#include "parser/scriptwriter.h"
#include "parser/tabledefs.h"

namespace Vexar {

// ---------------------------------------------------------------------------
// TVXFunctionDef

TVXFunctionDef::~TVXFunctionDef() = default;

void TVXFunctionDef::Init() {}

TVXFunctionDefs* TVXFunctionDef::Arguments() const {
  if (!FArguments) {
    // The const_cast is needed because a const accessor builds the list. CreateArguments is
    // virtual, so a derived node picks its own argument class. The new list gets the node's parser
    // so both refer to the same one.
    FArguments = const_cast<TVXFunctionDef*>(this)->CreateArguments();
    FArguments->SetParser(Parser());
  }
  return FArguments.get();
}

bool TVXFunctionDef::HasArguments() const {
  // An argument list that was made and then emptied counts as no arguments, and asking never
  // builds a list.
  return FArguments && FArguments->Count() > 0;
}

void TVXFunctionDef::MoveArguments(TVXFunctionDef* Src) {
  if (FArguments)
    FArguments->Clear();
  if (!Src->HasArguments())
    return;
  TVXFunctionDefs* Own = Arguments();
  TVXFunctionDefs* From = Src->FArguments.get();
  // Nodes move only into a list that would have made them alike; a list of
  // another kind (a derived field's own argument class) gets copies.
  if (Own->ItemClass() != From->ItemClass() || typeid(*Own) != typeid(*From)) {
    // Src is cleared after the copy, so it ends empty just as it would after a real move.
    Own->Assign(From);
    From->Clear();
    return;
  }
  // Item 0 is taken each time, so the nodes keep their order. The loop ends only because
  // SetCollection takes each node out of From.
  while (From->Count() > 0)
    From->Items(0)->SetCollection(Own);
}

void TVXFunctionDef::CopyArguments(const TVXFunctionDef* Src) {
  // A source without arguments never builds a list here; an existing list is only emptied.
  if (Src->HasArguments())
    Arguments()->Assign(Src->FArguments.get());
  else if (FArguments)
    FArguments->Clear();
}

std::unique_ptr<TVXFunctionDefs> TVXFunctionDef::CreateArguments() {
  return std::make_unique<TVXFunctionDefs>(this, &ItemClassOf<TVXFunctionDef>);
}

void TVXFunctionDef::SetName(const std::string& Value) {
  if (FName != Value)
    FName = Value;
}

void TVXFunctionDef::SetKind(TVXFunctionKind Value) {
  if (FKind != Value)
    FKind = Value;
}

void TVXFunctionDef::SetArguments(const TVXFunctionDefs* Value) {
  if (Value == FArguments.get())
    return;
  // An empty source only clears a list that already exists, so no list is made just to stay empty.
  if (Value && Value->Count() == 0) {
    if (FArguments)
      FArguments->Clear();
    return;
  }
  Arguments()->Assign(Value);
}

void TVXFunctionDef::SetParser(TVXSelectParser* Value) {
  TVXCollectionItem::SetParser(Value);
  if (FArguments)
    FArguments->SetParser(Value);
}

void TVXFunctionDef::Clear() {
  SetName("");
  SetKind(fkUnknown);
  FNameQuoted = false;
  if (FArguments)
    FArguments->Clear();
}

void TVXFunctionDef::Assign(const TPersistent* Source) {
  const auto* Src = dynamic_cast<const TVXFunctionDef*>(Source);
  if (!Src) {
    TVXCollectionItem::Assign(Source);
    return;
  }
  // Assigning a node to itself changes nothing.
  if (Src == this)
    return;
  TVXCollectionItem::Assign(Source);
  CopyArguments(Src);
  SetKind(Src->FKind);
  SetName(Src->FName);
  FNameQuoted = Src->FNameQuoted;
}

int TVXFunctionDef::NestingDepth() const {
  int Depth = 0;
  const TVXFunctionDef* Node = this;
  // A list whose owner is not a node, such as a field list or a condition's list, ends the walk.
  // An argument of a call held by a field gets depth 1: its list's owner is the field, and the
  // field list above that has no owner node.
  while (const auto* List = dynamic_cast<const TVXFunctionDefs*>(Node->Collection())) {
    Node = List->OwnerNode();
    if (!Node)
      break;
    ++Depth;
  }
  return Depth;
}

// Every field script and every grouping entry asks for its table, so the
// walk up the argument lists uses the owners each list decided when it was
// made.
TVXTableDef* TVXFunctionDef::OwningTable() const {
  const TVXFunctionDef* Node = this;
  // The first list owned by a table decides the result; each list owned by a node moves the walk
  // up one level.
  while (const TVXFunctionDefs* List = ListOf(*Node)) {
    if (TVXTableDef* Table = List->OwnerTable())
      return Table;
    Node = List->OwnerNode();
    if (!Node)
      break;
  }
  return nullptr;
}

std::string TVXFunctionDef::GetScript() const {
  std::string R;
  ScriptWriter::AppendOwnScript(R, *this);
  return R;
}

// ---------------------------------------------------------------------------
// TVXFunctionDefs

namespace {

// Owner as a To, or null. The owners of argument lists are mostly
// conditions, which are neither nodes nor tables: they are told apart
// without a failing dynamic_cast.
template <class To, class... Exact>
To* OwnerAs(TPersistent* Owner) {
  // A criterion owner gives null at once, so it never reaches FastCast.
  if (!Owner || ScriptWriter::IsExactly<TVXCriterion>(*Owner))
    return nullptr;
  return ScriptWriter::FastCast<To, Exact...>(Owner);
}

}  // namespace

TVXFunctionDefs::TVXFunctionDefs(TPersistent* Owner, TCollectionItemClass ItemClass)
    : TVXCollection(Owner, ItemClass),
      FOwnerNode(OwnerAs<TVXFunctionDef, TVXFieldDef>(Owner)),
      FOwnerTable(OwnerAs<TVXTableDef>(Owner)) {}

TVXFunctionDefs::TVXFunctionDefs(TVXFunctionDef* Owner, TCollectionItemClass ItemClass)
    : TVXCollection(Owner, ItemClass), FOwnerNode(Owner), FOwnerTable(nullptr) {}

TVXFunctionDefs::TVXFunctionDefs(TVXTableDef* Owner, TCollectionItemClass ItemClass)
    : TVXCollection(Owner, ItemClass), FOwnerNode(nullptr), FOwnerTable(Owner) {}

TVXFunctionDefs::~TVXFunctionDefs() {
  Clear();
}

void TVXFunctionDefs::CheckDepth() const {
  // A new item would stand one level below the owner node. If MaxNestingDepth were 3, a list under
  // a node at depth 2 would refuse, since 2 + 1 >= 3. Lists that have no owner node never refuse.
  if (const TVXFunctionDef* Node = FOwnerNode)
    if (Node->NestingDepth() + 1 >= MaxNestingDepth)
      throw EVXNestingError();
}

TVXFunctionDef* TVXFunctionDefs::Add() {
  CheckDepth();
  return static_cast<TVXFunctionDef*>(TVXCollection::Add());
}

TVXFunctionDef* TVXFunctionDefs::Insert(int Index) {
  CheckDepth();
  return static_cast<TVXFunctionDef*>(TVXCollection::Insert(Index));
}

std::string TVXFunctionDefs::GetScript() const {
  std::string R;
  ScriptWriter::AppendOwnScript(R, *this);
  return R;
}

// ---------------------------------------------------------------------------
// TVXFieldDef

namespace {

// The table list a field belongs to through its table, or null.
TVXTableDefs* TableListOf(const TVXFieldDef* Field) {
  // Goes from the field to its field list, then to that list's table, then to the table list. A
  // missing step anywhere gives null.
  const auto* Fields = ScriptWriter::FastCast<const TVXFieldDefs>(Field->Collection());
  TVXTableDef* Table = Fields ? Fields->TableDef() : nullptr;
  return Table ? Table->TableDefs() : nullptr;
}

}  // namespace

void TVXFieldDef::Init() {
  TVXFunctionDef::Init();
  // A new field is last in the SELECT list, whatever its place in its table.
  if (TVXTableDefs* Tables = TableListOf(this))
    FOutputIndex = Tables->GetFieldCount() - 1;
  else
    FOutputIndex = Index() < 0 ? 0 : Index();
  FParamType = ptResult;
}

TVXFieldDef::~TVXFieldDef() {
  // Close the gap this field leaves in the SELECT list.
  if (TVXTableDefs* Tables = TableListOf(this)) {
    if (Tables->Clearing())
      return;  // every field goes; nothing to renumber
    // Every field after this one moves up one slot. Removing slot 1 of 4 makes slots 2 and 3 into
    // 1 and 2. Empty slots are skipped.
    std::vector<TVXFieldDef*> Slots = Tables->GetOrderedFields();
    for (size_t p = static_cast<size_t>(FOutputIndex) + 1; p < Slots.size(); ++p)
      if (Slots[p])
        Slots[p]->FOutputIndex = static_cast<int>(p) - 1;
  } else if (TCollection* List = Collection()) {
    // Without a table list, fields of the same list with a higher output index each move down by
    // one.
    for (TCollectionItem* Item : List->List()) {
      auto* Field = dynamic_cast<TVXFieldDef*>(Item);
      if (Field && Field != this && Field->FOutputIndex > FOutputIndex)
        --Field->FOutputIndex;
    }
  }
}

void TVXFieldDef::SetName(const std::string& Value) {
  // Setting the name it already has leaves the field alone (its alias would
  // otherwise count itself as taken and gain a number).
  if (Value == Name())
    return;
  // The alias follows the name only while the two are equal, so an alias set by hand is kept.
  if (FAlias == Name())
    FAlias = GenerateAlias(Value, false);
  TVXFunctionDef::SetName(Value);
}

void TVXFieldDef::SetKind(TVXFunctionKind Value) {
  TVXFunctionDef::SetKind(Value);
  // Once the field becomes a call, literal or expression, an alias that merely repeated the name
  // is replaced by a numbered "FIELD_" alias.
  if (FAlias == Name() && Value != fkUnknown && Value != fkIdentifier)
    FAlias = GenerateAlias("FIELD_", true);
}

void TVXFieldDef::Clear() {
  TVXFunctionDef::Clear();
  // The alias becomes the empty name, so the next SetName drives it again.
  FAlias = Name();
  FAliasQuoted = false;
}

void TVXFieldDef::Assign(const TPersistent* Source) {
  const auto* Src = dynamic_cast<const TVXFieldDef*>(Source);
  if (!Src) {
    TVXFunctionDef::Assign(Source);
    return;
  }
  if (Src == this)
    return;
  // The alias is copied as well, so the alias rules of SetName and SetKind
  // have nothing to decide: copy name and kind directly.
  TVXCollectionItem::Assign(Source);
  CopyArguments(Src);
  TVXFunctionDef::SetKind(Src->Kind());
  TVXFunctionDef::SetName(Src->Name());
  SetNameQuoted(Src->NameQuoted());
  FAlias = Src->FAlias;
  FAliasQuoted = Src->FAliasQuoted;
  FParamType = Src->FParamType;
}

void TVXFieldDef::TakeFrom(TVXFieldDef* Source) {
  if (Source == this)
    return;
  MoveArguments(Source);
  TakeNameAndKind(*Source);
  FAlias = std::move(Source->FAlias);
  // Clearing after the move leaves Source with a defined empty alias.
  Source->FAlias.clear();
  FAliasQuoted = Source->FAliasQuoted;
  Source->FAliasQuoted = false;
  FParamType = Source->FParamType;
}

std::string TVXFieldDef::GenerateAlias(const std::string& Base, bool Force) const {
  if (TVXTableDefs* Tables = TableListOf(this))
    return Tables->GetUniqueAlias(Base, Force);
  // Without a table list nothing is checked for uniqueness: Force gives "FIELD_1" for "FIELD_",
  // and otherwise Base comes back unchanged.
  return Force ? Base + "1" : Base;
}

std::string TVXFieldDef::GetTableAlias() const {
  const auto* Fields = ScriptWriter::FastCast<const TVXFieldDefs>(Collection());
  TVXTableDef* Table = Fields ? Fields->TableDef() : nullptr;
  return Table ? Table->Alias() : std::string();
}

std::string TVXFieldDef::ProcessAlias(std::string_view S) const {
  // With no style the text comes back unchanged.
  if (Style() && Style()->Scanner().GetProcessAliases())
    return ProcessName(S);
  return std::string(S);
}

std::string TVXFieldDef::GetScript() const {
  std::string R;
  ScriptWriter::AppendOwnScript(R, *this);
  return R;
}

// ---------------------------------------------------------------------------
// TVXFieldDefs

TVXTableDef* TVXFieldDefs::TableDef() const {
  return OwnerTable();
}

void TVXFieldDefs::Update(TCollectionItem* Item) {
  TVXFunctionDefs::Update(Item);
  // Delta is the change since the last report. If 3 fields were reported and there are now 5, the
  // table list is told 2 and FReportedCount becomes 5. Updates that leave the count alone tell
  // nothing.
  const int Delta = Count() - FReportedCount;
  if (Delta == 0)
    return;
  FReportedCount = Count();
  if (TVXTableDef* Table = OwnerTable())
    if (TVXTableDefs* Tables = Table->TableDefs())
      Tables->FieldsChanged(Delta);
}

TVXFieldDef* TVXFieldDefs::FindByAlias(const std::string& S) const {
  // Returns the first field whose alias matches exactly, case included, or null when none does.
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->Alias() == S)
      return Items(i);
  return nullptr;
}

TVXFieldDef* TVXFieldDefs::FindByName(const std::string& S) const {
  // Returns the first field whose name matches exactly, case included, or null when none does.
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->Name() == S)
      return Items(i);
  return nullptr;
}

std::string TVXFieldDefs::GetScript() const {
  std::string R;
  ScriptWriter::AppendOwnScript(R, *this);
  return R;
}

}  // namespace Vexar
