/*
 * Keeps a statement's FROM list, each table's output fields and its joins consistent as tables are
 * renamed, copied, moved between and freed. A table reports name and alias changes, copies and its
 * own freeing to the TVXTableDefs holding it. That list renames or drops join targets and sort
 * entries, and keeps two maps from alias and from name to the first table holding each. The maps
 * are built by the first lookup of a list longer than ScannedTables, extended in place when a
 * table is appended, and otherwise marked stale; the total field count is cached and invalidated
 * the same way. ScriptWriter writes all SQL text.
 */
#include "parser/tabledefs.h"

#include <unordered_map>
#include <unordered_set>

#include "parser/grouping.h"
#include "parser/scriptwriter.h"
#include "platform/strutils.h"

namespace Vexar {

// ---------------------------------------------------------------------------
// TVXTableDef

void TVXTableDef::Init() {
  // The lists come from the virtual factories, so a derived table can supply its own field or join
  // list types.
  FFieldDefs = CreateFieldDefs();
  FJoinDefs = CreateJoinDefs();
  FTableType = qttTable;
}

std::unique_ptr<TVXFieldDefs> TVXTableDef::CreateFieldDefs() {
  return std::make_unique<TVXFieldDefs>(this, &ItemClassOf<TVXFieldDef>);
}

std::unique_ptr<TVXJoinDefs> TVXTableDef::CreateJoinDefs() {
  return std::make_unique<TVXJoinDefs>(this, &ItemClassOf<TVXJoinDef>);
}

TVXTableDef::~TVXTableDef() {
  // Emptied before they are freed: each field renumbers the SELECT list,
  // which reads the field lists of every table, this one included.
  FJoinDefs->Clear();
  FFieldDefs->Clear();
  // Only after both lists are gone does the owner drop the joins that target this table and the
  // sort entries under its alias; FAlias is still readable then.
  FJoinDefs.reset();
  FFieldDefs.reset();
  if (TVXTableDefs* Tables = TableDefs())
    Tables->TableFreed(this);
}

TVXTableDefs* TVXTableDef::TableDefs() const {
  return ScriptWriter::FastCast<TVXTableDefs>(Collection());
}

void TVXTableDef::SetName(const std::string& Value) {
  if (Value == FName)
    return;
  // An alias that followed the name follows it; join targets keep their text.
  const std::string OldAlias = FAlias, OldName = FName;
  // Example: name and alias both ORDERS, new name SALES: the alias becomes SALES too, and the name
  // map is told first, the alias map after it.
  if (FAlias == FName)
    FAlias = Value;
  FName = Value;
  if (TVXTableDefs* Tables = TableDefs()) {
    Tables->TableNameChanged(this, OldName);
    if (FAlias != OldAlias)
      Tables->TableAliasChanged(this, OldAlias);
  }
}

void TVXTableDef::SetAlias(const std::string& Value) {
  if (Value == FAlias)
    return;
  TVXTableDefs* Tables = TableDefs();
  // Join targets equal to the old alias, in every table of the list, are renamed before FAlias
  // changes, so joins that pointed here still do.
  if (Tables)
    Tables->UpdateTableAlias(FAlias, Value);
  const std::string Old = FAlias;
  FAlias = Value;
  if (Tables)
    Tables->TableAliasChanged(this, Old);
}

void TVXTableDef::SetFieldDefs(const TVXFieldDefs* Value) {
  if (Value != FFieldDefs.get())
    FFieldDefs->Assign(Value);
}

void TVXTableDef::SetJoinDefs(const TVXJoinDefs* Value) {
  if (Value != FJoinDefs.get())
    FJoinDefs->Assign(Value);
}

void TVXTableDef::SetParser(TVXSelectParser* Value) {
  // The parser reaches both child lists, so their fields and joins refer to the same parser as the
  // table.
  TVXCollectionItem::SetParser(Value);
  FFieldDefs->SetParser(Value);
  FJoinDefs->SetParser(Value);
}

void TVXTableDef::Assign(const TPersistent* Source) {
  const auto* Src = dynamic_cast<const TVXTableDef*>(Source);
  if (!Src) {
    TVXCollectionItem::Assign(Source);
    return;
  }
  if (Src == this)
    return;
  TVXCollectionItem::Assign(Source);
  // A copy takes the alias as it stands; it renames no join of the list.
  FAlias = Src->FAlias;
  FAliasQuoted = Src->FAliasQuoted;
  FFieldDefs->Assign(Src->FFieldDefs.get());
  FName = Src->FName;
  FNameQuoted = Src->FNameQuoted;
  FEntryText = Src->FEntryText;
  // Name and alias were changed without KeyChanged, so the maps are only marked stale and rebuilt
  // by the next lookup.
  if (TVXTableDefs* Tables = TableDefs())
    Tables->TableNamesChanged();
}

std::string TVXTableDef::GetProcParams() const {
  std::string R;
  ScriptWriter::AppendProcParams(R, *this);
  return R;
}

std::string TVXTableDef::GetTableText() const {
  std::string R;
  ScriptWriter::AppendTableText(R, *this);
  return R;
}

std::string TVXTableDef::GetScript() const {
  std::string R;
  ScriptWriter::AppendOwnScript(R, *this);
  return R;
}

// ---------------------------------------------------------------------------
// TVXTableDefs

TVXTableDefs::~TVXTableDefs() {
  Clear();
}

void TVXTableDefs::Clear() {
  // While FClearing is set, TableFreed skips pruning joins table by table; the flag is reset
  // before an exception is rethrown, so a failed clear leaves it off.
  FClearing = true;
  try {
    TCollection::Clear();
  } catch (...) {
    FClearing = false;
    throw;
  }
  FClearing = false;
}

void TVXTableDefs::TableFreed(const TVXTableDef* Table) {
  // During Clear every table goes, so joins are not pruned one by one; sort entries are pruned in
  // both cases.
  if (!FClearing)
    UpdateJoins(Table);
  const TVXModelHost* H = Host();
  TVXOrderByItems* Orders = H ? H->OrderByItems : nullptr;
  if (!Orders || Orders->Count() == 0)
    return;
  const std::string Prefix = Table->Alias() + ".";
  // Example: alias C removes "C.NAME" but keeps "CX.NAME". i advances only past a kept entry,
  // because Delete shifts the rest down.
  for (int i = 0; i < Orders->Count();) {
    if (Orders->Strings(i).compare(0, Prefix.size(), Prefix) == 0)
      Orders->Delete(i);
    else
      ++i;
  }
}

void TVXTableDefs::Update(TCollectionItem* Item) {
  TVXCollection::Update(Item);
  FFieldCountValid = false;  // a table came or went, with whatever fields it holds
  // A table added at the end holds only keys no earlier table took; any
  // other change (a table removed or moved) makes the maps again.
  if (FNamesIndexed && Item->Collection() == this && Count() == FIndexedCount + 1 &&
      List().back() == Item) {
    // Example: with 3 tables indexed and Count() now 4, an update of the last table enters its
    // keys; emplace leaves untouched a key an earlier table holds.
    auto* T = static_cast<TVXTableDef*>(Item);
    FByAlias.emplace(T->Alias(), T);
    FByName.emplace(T->Name(), T);
    ++FIndexedCount;
    return;
  }
  // Any other update, or one arriving before the maps exist, marks them stale.
  FNamesIndexed = false;
}

void TVXTableDefs::KeyChanged(std::unordered_map<std::string, TVXTableDef*>& Map,
                              TVXTableDef* Table, const std::string& Old, const std::string& New) {
  // Stale maps are rebuilt whole by the next lookup, so there is nothing to patch.
  if (!FNamesIndexed)
    return;
  auto OldIt = Map.find(Old);
  if (OldIt != Map.end() && OldIt->second == Table) {
    // The old key goes to the next table holding it, if any.
    Map.erase(OldIt);
    const bool ByAlias = &Map == &FByAlias;
    for (TCollectionItem* I : List()) {
      auto* T = static_cast<TVXTableDef*>(I);
      if (T != Table && (ByAlias ? T->Alias() : T->Name()) == Old) {
        Map.emplace(Old, T);
        break;
      }
    }
  }
  // An earlier table that holds New keeps it. When a later table holds it, this table now comes
  // first in list order and should own the key, so the maps are marked stale instead of
  // overwritten.
  auto It = Map.find(New);
  if (It == Map.end()) {
    Map.emplace(New, Table);
  } else if (It->second != Table && It->second->Index() > Table->Index()) {
    FNamesIndexed = false;
  }
}

void TVXTableDefs::TableAliasChanged(TVXTableDef* Table, const std::string& Old) {
  KeyChanged(FByAlias, Table, Old, Table->Alias());
}

void TVXTableDefs::TableNameChanged(TVXTableDef* Table, const std::string& Old) {
  KeyChanged(FByName, Table, Old, Table->Name());
}

void TVXTableDefs::IndexNames() const {
  // Rebuilds both maps from scratch; the members are mutable so that a const lookup can do it.
  FByAlias.clear();
  FByName.clear();
  for (TCollectionItem* I : List()) {
    auto* T = static_cast<TVXTableDef*>(I);
    FByAlias.emplace(T->Alias(), T);  // the first table with the text keeps it
    FByName.emplace(T->Name(), T);
  }
  FIndexedCount = Count();
  FNamesIndexed = true;
}

// A short list is searched from the front, which costs less than keeping
// the maps; longer ones are looked up in them.
constexpr int ScannedTables = 16;

TVXTableDef* TVXTableDefs::FindByAlias(const std::string& S) const {
  return FindTable(S, true);
}

TVXTableDef* TVXTableDefs::FindByName(const std::string& S) const {
  return FindTable(S, false);
}

TVXTableDef* TVXTableDefs::FindTable(const std::string& S, bool ByAlias) const {
  if (Count() <= ScannedTables) {
    // Length and last character first: names of a statement often share
    // their beginnings (T1, T12, ...) and seldom their ends.
    const size_t Size = S.size();
    for (TCollectionItem* I : List()) {
      auto* T = static_cast<TVXTableDef*>(I);
      const std::string& Key = ByAlias ? T->Alias() : T->Name();
      // Size == 0 guards back() on an empty string: an empty S matches only an empty key, such as
      // the alias of a table that has none.
      if (Key.size() == Size && (Size == 0 || Key.back() == S.back()) && Key == S)
        return T;
    }
    return nullptr;
  }
  // Beyond 16 tables the maps answer, and a stale index is rebuilt here first.
  if (!FNamesIndexed)
    IndexNames();
  const auto& Map = ByAlias ? FByAlias : FByName;
  auto It = Map.find(S);
  return It == Map.end() ? nullptr : It->second;
}

std::string TVXTableDefs::GetUniqueAlias(const std::string& Base, bool Force) const {
  // Only the field aliases of all tables count as taken, not table aliases or names.
  std::unordered_set<std::string> Taken;
  for (TCollectionItem* I : List()) {
    const TVXFieldDefs* Fields = static_cast<TVXTableDef*>(I)->FieldDefs();
    for (int j = 0; j < Fields->Count(); ++j)
      Taken.insert(Fields->Items(j)->Alias());
  }
  std::string A = Base;
  bool NeedNumber = Force;
  // Example: Base ID, Taken {ID, ID1}, Force false: ID is taken, ID1 is taken, ID2 is returned.
  // With Force true and ID1 free, ID1 is returned even when ID itself is free.
  for (int n = 1; NeedNumber || Taken.count(A); ++n) {
    A = Base + std::to_string(n);
    NeedNumber = false;
  }
  return A;
}

bool TVXTableDefs::IsTableJoined(const TVXTableDef* T) const {
  if (!T)
    return false;
  // Only the alias is compared, although GetJoinedTable also finds a target by name.
  for (TCollectionItem* I : List()) {
    const TVXJoinDefs* Joins = static_cast<TVXTableDef*>(I)->JoinDefs();
    for (int j = 0; j < Joins->Count(); ++j)
      if (Joins->Items(j)->JoinAlias() == T->Alias())
        return true;
  }
  return false;
}

int TVXTableDefs::GetFieldCount() const {
  // Every table is walked only after Update invalidated the count; otherwise FieldsChanged keeps
  // it current.
  if (!FFieldCountValid) {
    int N = 0;
    for (TCollectionItem* I : List())
      N += static_cast<TVXTableDef*>(I)->FieldDefs()->Count();
    FFieldCount = N;
    FFieldCountValid = true;
  }
  return FFieldCount;
}

TVXFieldDef* TVXTableDefs::GetFieldDefs(int Index) const {
  // Linear search in table and field order; the first field with that OutputIndex wins.
  for (TCollectionItem* I : List()) {
    const TVXFieldDefs* Fields = static_cast<TVXTableDef*>(I)->FieldDefs();
    for (int j = 0; j < Fields->Count(); ++j)
      if (Fields->Items(j)->OutputIndex() == Index)
        return Fields->Items(j);
  }
  return nullptr;
}

std::vector<TVXFieldDef*> TVXTableDefs::GetOrderedFields() const {
  std::vector<TVXFieldDef*> Slots(GetFieldCount(), nullptr);
  for (TCollectionItem* I : List()) {
    for (TCollectionItem* Item : static_cast<TVXTableDef*>(I)->FieldDefs()->List()) {
      auto* F = static_cast<TVXFieldDef*>(Item);
      int p = F->OutputIndex();
      // An index outside the count, or one whose slot an earlier field already filled, is skipped,
      // so such slots stay null or keep the first field.
      if (p >= 0 && p < static_cast<int>(Slots.size()) && !Slots[p])
        Slots[p] = F;
    }
  }
  return Slots;
}

TVXFieldDef* TVXTableDefs::MoveField(TVXFieldDef* Field, TVXTableDef* To) {
  TVXFieldDef* Moved = To->FieldDefs()->Add();  // last in the SELECT list
  Moved->Assign(Field);
  // Exchange places: the copy takes the field's position and the field the
  // last one, so that freeing it renumbers nothing.
  const int Place = Field->OutputIndex();
  Field->SetOutputIndex(Moved->OutputIndex());
  Moved->SetOutputIndex(Place);
  // The caller must use the returned copy; Field is gone after this.
  delete Field;
  return Moved;
}

void TVXTableDefs::UpdateJoins(const TVXTableDef* Skip) {
  // A target exists when any table other than Skip has it as alias or as name.
  auto Exists = [&](const std::string& A) {
    for (TCollectionItem* I : List()) {
      auto* T = static_cast<TVXTableDef*>(I);
      if (T != Skip && (T->Alias() == A || T->Name() == A))
        return true;
    }
    return false;
  };
  for (TCollectionItem* I : List()) {
    auto* T = static_cast<TVXTableDef*>(I);
    if (T == Skip)
      continue;
    TVXJoinDefs* Joins = T->JoinDefs();
    // Skip's own joins are left alone; j advances only past a kept join, because Delete shifts the
    // rest down.
    for (int j = 0; j < Joins->Count();) {
      if (!Exists(Joins->Items(j)->JoinAlias()))
        Joins->Delete(j);
      else
        ++j;
    }
  }
}

void TVXTableDefs::UpdateFieldAliases() {
  for (TCollectionItem* I : List()) {
    TVXFieldDefs* Fields = static_cast<TVXTableDef*>(I)->FieldDefs();
    // How many fields of the table use each alias, kept current as aliases change.
    std::unordered_map<std::string, int> Uses;
    for (int j = 0; j < Fields->Count(); ++j)
      ++Uses[Fields->Items(j)->Alias()];
    for (int j = 0; j < Fields->Count(); ++j) {
      TVXFieldDef* F = Fields->Items(j);
      // An alias of the field's own (one a statement or the user gave) is
      // never replaced: only a field named after its column gets a number.
      if (F->Alias() != F->Name())
        continue;
      auto It = Uses.find(F->Name());
      // Here Alias equals Name, so Others is the number of fields using Name as alias, minus this
      // one. Example: two fields NAME aliased NAME: the first sees 1 other and becomes NAME1
      // (FIELD_1 for a non-identifier), Uses[NAME] drops to 1, and the second keeps NAME.
      int Others = It == Uses.end() ? 0 : It->second - (F->Alias() == F->Name() ? 1 : 0);
      if (Others <= 0)
        continue;
      --Uses[F->Alias()];
      // Uniqueness is checked against the field aliases of all tables, not just this one.
      F->SetAlias(GetUniqueAlias(F->Kind() == fkIdentifier ? F->Name() : "FIELD_", true));
      ++Uses[F->Alias()];
    }
  }
}

void TVXTableDefs::UpdateTableAlias(const std::string& OldAlias, const std::string& NewAlias) {
  for (TCollectionItem* I : List()) {
    TVXJoinDefs* Joins = static_cast<TVXTableDef*>(I)->JoinDefs();
    for (int j = 0; j < Joins->Count(); ++j)
      if (Joins->Items(j)->JoinAlias() == OldAlias)
        Joins->Items(j)->SetJoinAlias(NewAlias);
  }
}

void TVXTableDefs::EndUpdate() {
  TVXCollection::EndUpdate();
  // Field aliases are renumbered once after a batch of changes, when the base update has ended.
  UpdateFieldAliases();
}

std::string TVXTableDefs::GetFromText() const {
  std::string R;
  ScriptWriter::AppendFromText(R, *this);
  return R;
}

std::string TVXTableDefs::GetScript() const {
  std::string R;
  ScriptWriter::AppendOwnScript(R, *this);
  return R;
}

// ---------------------------------------------------------------------------
// TVXJoinDef

TVXTableDef* TVXJoinDef::GetTableDef() const {
  // Null when the item is not held by a join list.
  const auto* Joins = ScriptWriter::FastCast<const TVXJoinDefs>(Collection());
  return Joins ? Joins->OwnerTable() : nullptr;
}

TVXTableDef* TVXJoinDef::GetJoinedTable() const {
  TVXTableDef* Owner = GetTableDef();
  TVXTableDefs* Tables = Owner ? Owner->TableDefs() : nullptr;
  if (!Tables)
    return nullptr;
  TVXTableDef* R = Tables->FindByAlias(FJoinAlias);
  // Alias first, then name: a join targeting ORDERS finds a table named ORDERS aliased O when no
  // table has the alias ORDERS.
  return R ? R : Tables->FindByName(FJoinAlias);
}

void TVXJoinDef::Assign(const TPersistent* Source) {
  const auto* Src = dynamic_cast<const TVXJoinDef*>(Source);
  if (!Src) {
    TVXCollectionItem::Assign(Source);
    return;
  }
  // For a join source the base Assign is not called; every join field is copied directly.
  FJoinKind = Src->FJoinKind;
  FFieldName = Src->FFieldName;
  FJoinField = Src->FJoinField;
  FFieldNameQuoted = Src->FFieldNameQuoted;
  FJoinFieldQuoted = Src->FJoinFieldQuoted;
  FJoinAlias = Src->FJoinAlias;
  FComparison = Src->FComparison;
  FRestCondition = Src->FRestCondition;
}

std::string TVXJoinDef::GetKindText(bool Reversed) const {
  std::string R;
  ScriptWriter::AppendJoinKind(R, *this, Reversed);
  return R;
}

std::string TVXJoinDef::GetCondition() const {
  std::string R;
  ScriptWriter::AppendJoinCondition(R, *this);
  return R;
}

std::string TVXJoinDef::GetScript() const {
  std::string R;
  ScriptWriter::AppendOwnScript(R, *this);
  return R;
}

// ---------------------------------------------------------------------------
// TVXJoinDefs

TVXJoinDef* TVXJoinDefs::Find(const std::string& FieldName, const std::string& JoinAlias,
                              const std::string& JoinField) const {
  for (int i = 0; i < Count(); ++i) {
    TVXJoinDef* J = Items(i);
    // All three texts must match exactly; the first such join in list order is returned.
    if (J->FieldName() == FieldName && J->JoinAlias() == JoinAlias && J->JoinField() == JoinField)
      return J;
  }
  return nullptr;
}

std::string TVXJoinDefs::GetScript() const {
  std::string R;
  ScriptWriter::AppendOwnScript(R, *this);
  return R;
}

}  // namespace Vexar
