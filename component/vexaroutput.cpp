// TCustomVexar: the output grid and the sorting panel, and the handlers that
// turn the grid's edits into edits of the model's SELECT list.
#include <QVBoxLayout>
#include <set>

#include "component/output/selectgrid.h"
#include "component/output/selectpanel.h"
#include "component/sorting/orderpanel.h"
#include "component/vexar.h"
#include "parser/resource.h"
#include "platform/exception.h"
#include "platform/format.h"

namespace Vexar {

namespace {

void FillPage(QWidget* Page, QWidget* Content) {
  auto* Layout = new QVBoxLayout(Page);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->addWidget(Content);
}

// The table definition of a box: by alias, else a table without alias by name.
TVXTableDef* FindTableDef(const TVXTableDefs* Tables, const std::string& Alias) {
  if (TVXTableDef* T = Tables->FindByAlias(Alias))
    return T;
  TVXTableDef* T = Tables->FindByName(Alias);
  return T && T->Alias().empty() ? T : nullptr;
}

// The column an output field stands on: its name, or the name of the one
// column an aggregate runs over.
std::string ColumnOf(const TVXFieldDef* F) {
  if (F->Kind() == fkIdentifier)
    return F->Name();
  if (F->Kind() == fkFunction && F->HasArguments() && F->Arguments()->Count() == 1 &&
      F->Arguments()->Items(0)->Kind() == fkIdentifier)
    return F->Arguments()->Items(0)->Name();
  return {};
}

}  // namespace

void TCustomVexar::CreateOutputPanels() {
  FSelectPanel = new TVXSelectPanel(FPages[vxpSelection]);
  FillPage(FPages[vxpSelection], FSelectPanel);
  FSelectPanel->SetParser(FParser.get());
  TVXSelectGrid* Grid = FSelectPanel->Grid();
  Grid->OnSelectField = [this](const std::string& F, const std::string& A, const std::string& N) {
    HandleSelectField(F, A, N);
  };
  Grid->OnUnselectField = [this](const std::string& F, const std::string& A, const std::string& N) {
    HandleUnselectField(F, A, N);
  };
  Grid->OnDeleteField = [this](const std::string& F, const std::string& A, const std::string& N) {
    HandleDeleteField(F, A, N);
  };
  Grid->OnChangeFieldAlias = [this](const std::string& F, const std::string& A, std::string& N) {
    HandleChangeFieldAlias(F, A, N);
  };

  FOrderPanel = new TVXOrderPanel(FPages[vxpSorting]);
  FillPage(FPages[vxpSorting], FOrderPanel);
  FOrderPanel->SetParser(FParser.get());
  FOrderPanel->OnGetFields = [this](QObject* Sender, TStringList& Strings) {
    HandleGetOrderFields(Sender, Strings);
  };
}

void TCustomVexar::RefreshOutputPage(int Page) {
  if (Page == vxpSelection && FSelectPanel) {
    RefreshSelectGridFields();
    FSelectPanel->RefreshFields();
  } else if (Page == vxpSorting && FOrderPanel) {
    FOrderPanel->RefreshFields();
  }
}

void TCustomVexar::ClearOutputPanels() {
  FReplaced = {};
  if (FSelectPanel)
    FSelectPanel->Clear();
  if (FOrderPanel)
    FOrderPanel->Clear();
}

// ---------------------------------------------------------------------------
// The boxes' columns

void TCustomVexar::GetAvailableFields(TStringList* Strings) {
  if (!Strings)
    return;
  Strings->Clear();
  if (BoxColumns.ListColumns) {
    BoxColumns.ListColumns(*Strings);
    return;
  }
  // Without the diagram: the columns the SELECT list outputs, once each.
  std::set<std::string> Seen;
  for (const TVXFieldDef* F : FParser->TableDefs()->GetOrderedFields()) {
    if (!F || F->IsInputParam() || F->Kind() != fkIdentifier || !F->OwningTable())
      continue;
    const std::string Name = F->OwningTable()->Qualifier() + "." + F->Name();
    if (Seen.insert(Name).second)
      Strings->Add(Name);
  }
}

void TCustomVexar::RefreshSelectGridFields() {
  if (!FSelectPanel)
    return;
  TStringList Fields;
  GetAvailableFields(&Fields);
  FSelectPanel->Grid()->SetFields(&Fields);
}

void TCustomVexar::HandleGetOrderFields(QObject*, TStringList& Strings) {
  GetAvailableFields(&Strings);
}

// A box alias may hold points itself (a file table such as orders.dbf), so
// every point is tried, from the left, as the border between box and column.
bool TCustomVexar::SplitSource(const std::string& Source, std::string& Alias, std::string& Column,
                               std::string& TableName) const {
  for (size_t Dot = Source.find('.'); Dot != std::string::npos; Dot = Source.find('.', Dot + 1)) {
    Alias = Source.substr(0, Dot);
    Column = Source.substr(Dot + 1);
    if (Alias.empty() || Column.empty())
      continue;
    if (BoxColumns.FindColumn) {
      if (BoxColumns.FindColumn(Alias, Column, TableName))
        return true;
    } else if (const TVXTableDef* T = FindTableDef(FParser->TableDefs(), Alias)) {
      TableName = T->Name();
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
// Output fields

// The output column of a grid row: a field (never an input parameter) whose
// output name is AliasValue, or that has none and shows FieldValue; one of
// the table the source names comes first.
TVXFieldDef* TCustomVexar::FindOutputField(const std::string& FieldValue,
                                           const std::string& AliasValue) const {
  TVXFieldDef* Found = nullptr;
  for (TVXFieldDef* F : FParser->TableDefs()->GetOrderedFields()) {
    if (!F || F->IsInputParam())
      continue;
    const bool Match = F->Alias() == AliasValue ||
                       (F->Alias().empty() && F->TVXFunctionDef::GetScript() == FieldValue);
    if (!Match)
      continue;
    const TVXTableDef* T = F->OwningTable();
    if (T && FieldValue.rfind(T->Qualifier() + ".", 0) == 0)
      return F;
    if (!Found)
      Found = F;
  }
  return Found;
}

std::string TCustomVexar::UniqueAlias(TVXFieldDef* F, const std::string& Base, bool Force) const {
  // The field's own output name must not count as taken.
  F->SetAlias({});
  return FParser->TableDefs()->GetUniqueAlias(Base, Force);
}

// The name as the statement writes it must read back as one name and
// nothing else: one identifier (quoted or not; a bare one exactly as
// written, so no keyword or function word), no blanks, points, commas or
// unbalanced quotes around it.
bool TCustomVexar::IsWritableAlias(const std::string& Alias) {
  if (Alias.empty())
    return false;
  TVXSQLScanner* Scanner = FParser->Scanner();
  const std::string Written = Scanner->GetProcessAliases() ? Scanner->ProcessName(Alias) : Alias;
  std::vector<TVXSQLScanner::TVXToken> Tokens;
  std::string Copies;
  try {
    Scanner->ReadTokens(Written, Tokens, Copies);
  } catch (const std::exception&) {
    return false;  // quoted text that never ends
  }
  if (Tokens.size() != 2 || Tokens[1].Kind != tkEnd)
    return false;
  const auto& T = Tokens[0];
  if (T.Quoted)
    return T.Kind == tkIdent || T.Kind == tkIdentString;
  return T.Kind == tkIdent && T.Text == Written;
}

void TCustomVexar::HandleUnselectField(const std::string& FieldValue, const std::string&,
                                       const std::string& AliasValue) {
  FReplaced = {};
  if (TVXFieldDef* F = FindOutputField(FieldValue, AliasValue))
    FReplaced = {F->OutputIndex(), F->Alias()};
  std::string Alias, Column, TableName;
  if (SplitSource(FieldValue, Alias, Column, TableName) && BoxColumns.UpdateCheck)
    BoxColumns.UpdateCheck(Alias, Column, false);
}

// Sets the row's output column: the one the preceding unselect named (kept
// at its place in the SELECT list, moved to the source's table when that
// changed), or a new one at the end. A refused edit changes nothing.
void TCustomVexar::HandleSelectField(const std::string& FieldValue,
                                     const std::string& AggregateValue,
                                     const std::string& AliasValue) {
  const auto Replaced = FReplaced;
  FReplaced = {};
  if (FieldValue.empty())
    return;
  TVXTableDefs* Tables = FParser->TableDefs();
  TVXFieldDef* F = nullptr;
  if (Replaced.OutputIndex >= 0) {
    F = Tables->GetFieldDefs(Replaced.OutputIndex);
    if (F && (F->IsInputParam() || F->Alias() != Replaced.Alias))
      F = nullptr;
  }
  const std::string OldColumn = F ? ColumnOf(F) : std::string();
  std::string Alias, Column, TableName;
  const bool Known = SplitSource(FieldValue, Alias, Column, TableName);
  std::string Refusal;
  if (!Known)
    Refusal = Format(LoadResString(rsSelectOrderUnknownSourceField), FieldValue);
  else if (!AggregateValue.empty() && Aggregates()->IndexOf(AggregateValue) < 0)
    Refusal = Format(LoadResString(rsSelectOrderUnknownAggregate), AggregateValue);
  const bool FollowsColumn = AliasValue.empty() || AliasValue == OldColumn || AliasValue == Column;
  if (Refusal.empty() && !FollowsColumn && !IsWritableAlias(AliasValue))
    Refusal = Format(LoadResString(rsSelectOrderInvalidOutputName), AliasValue);
  if (!Refusal.empty()) {
    // The row the unselect unticked holds its column again.
    if (F && F->Kind() == fkIdentifier && F->OwningTable() && BoxColumns.UpdateCheck)
      BoxColumns.UpdateCheck(F->OwningTable()->Qualifier(), F->Name(), true);
    throw Exception(Refusal);
  }

  if (BoxColumns.UpdateCheck)
    BoxColumns.UpdateCheck(Alias, Column, AggregateValue.empty());
  TVXTableDef* Table = FindTableDef(Tables, Alias);
  if (!Table) {
    Table = Tables->Add();
    Table->SetAlias(Alias);
    Table->SetName(TableName.empty() ? Alias : TableName);
  }
  if (!F)
    F = Table->FieldDefs()->Add();
  else if (F->OwningTable() != Table)
    F = Tables->MoveField(F, Table);

  F->Clear();
  if (AggregateValue.empty()) {
    F->SetName(Column);
    F->SetKind(fkIdentifier);
  } else {
    F->SetName(AggregateValue);
    F->SetKind(fkFunction);
    TVXFunctionDef* Arg = F->Arguments()->Add();
    Arg->SetName(Column);
    Arg->SetKind(fkIdentifier);
  }
  // An output name that only repeated the column's name follows the new
  // column; an aggregate gets a numbered name of its own.
  std::string NewAlias;
  if (!FollowsColumn)
    NewAlias = UniqueAlias(F, AliasValue, false);
  else if (AggregateValue.empty())
    NewAlias = UniqueAlias(F, Column, false);
  else
    NewAlias = UniqueAlias(F, "FIELD_", true);
  F->SetAlias(NewAlias);
}

// Input parameters are never output rows: only an output field is deleted.
void TCustomVexar::HandleDeleteField(const std::string& FieldValue, const std::string&,
                                     const std::string& AliasValue) {
  FReplaced = {};
  TVXFieldDef* F = FindOutputField(FieldValue, AliasValue);
  if (!F)
    return;
  if (F->Kind() == fkIdentifier && F->OwningTable() && BoxColumns.UpdateCheck)
    BoxColumns.UpdateCheck(F->OwningTable()->Qualifier(), F->Name(), false);
  delete F;
}

// An empty name gives the column's name back (a numbered FIELD_ for an
// expression); a name another output column has gets a number.
void TCustomVexar::HandleChangeFieldAlias(const std::string& FieldName, const std::string& Alias,
                                          std::string& NewAlias) {
  FReplaced = {};
  TVXFieldDef* F = FindOutputField(FieldName, Alias);
  if (!F)
    return;
  if (!NewAlias.empty() && !IsWritableAlias(NewAlias))
    throw Exception(Format(LoadResString(rsSelectOrderInvalidOutputName), NewAlias));
  const std::string Column = F->Kind() == fkIdentifier ? F->Name() : std::string();
  std::string Stored;
  if (!NewAlias.empty())
    Stored = UniqueAlias(F, NewAlias, false);
  else if (!Column.empty())
    Stored = UniqueAlias(F, Column, false);
  else
    Stored = UniqueAlias(F, "FIELD_", true);
  F->SetAlias(Stored);
  NewAlias = Stored;
}

}  // namespace Vexar
