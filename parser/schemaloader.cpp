#include "parser/schemaloader.h"

#include <utility>
#include <vector>

#include "parser/selectparser.h"
#include "platform/strutils.h"

namespace Vexar {

namespace {

// Whether the column Column is the one field F names: an unquoted name
// matches without regard to case, a quoted one exactly, or also without
// regard to case where the dialect's engines compare column names so.
bool Names(const TVXFieldDef& F, const std::string& Column, bool IgnoreCase) {
  if (!F.NameQuoted() || IgnoreCase)
    return F.Name().size() == Column.size() && SameText(F.Name(), Column);
  return F.Name() == Column;
}

bool HasColumn(const TDataSet& DataSet, const TVXFieldDef& F, bool IgnoreCase) {
  if (DataSet.Fields().FindField(F.Name()))
    return true;
  for (int i = 0; i < DataSet.Fields().Count(); ++i)
    if (Names(F, DataSet.Fields().Fields(i)->FieldName(), IgnoreCase))
      return true;
  return false;
}

}  // namespace

int LoadSchema(TVXSelectParser& Parser, const TVXGetTableFields& GetTableFields) {
  const bool IgnoreCase = Parser.Scanner()->ColumnNamesIgnoreCase();
  TVXTableDefs* Tables = Parser.TableDefs();
  TParams InputParams;
  int Done = 0;
  // The columns of each table reconciled, for placing unqualified columns.
  std::vector<std::pair<TVXTableDef*, const TDataSet*>> Known;
  for (int t = 0; t < Tables->Count(); ++t, ++Done) {
    TVXTableDef* Table = Tables->Items(t);
    // A definition without name holds the unqualified outputs of a statement
    // over several tables; it has no columns of its own to ask for. Nor has
    // a derived table or a parenthesised join (its entry's text is its
    // name): the application knows no table of that name, and asking would
    // end the load before the tables after it.
    if (Table->Name().empty() || !Table->EntryText().empty())
      continue;
    InputParams.Clear();
    TDataSet* DataSet = nullptr;
    TParams* Params = nullptr;
    if (GetTableFields)
      GetTableFields(Table->Name(), DataSet, Params);
    if (!DataSet)
      break;
    if (Params) {
      for (int i = 0; i < Params->Count(); ++i) {
        TParam* P = Params->Items(i);
        if (P->ParamType() == ptInput || P->ParamType() == ptInputOutput)
          InputParams.Add()->Assign(P);
      }
    }
    // A field survives when its table has a column or input parameter of
    // that name, or when it is not a plain column (a call, a literal, a star).
    TVXFieldDefs* Fields = Table->FieldDefs();
    for (int i = 0; i < Fields->Count();) {
      TVXFieldDef* F = Fields->Items(i);
      bool Known =
          F->Kind() != fkIdentifier || F->IsInputParam() || HasColumn(*DataSet, *F, IgnoreCase);
      if (!Known && Table->TableType() == qttStoredProc) {
        for (int p = 0; p < InputParams.Count() && !Known; ++p)
          Known = Names(*F, InputParams.Items(p)->Name(), IgnoreCase);
      }
      if (Known)
        ++i;
      else
        Fields->Delete(i);
    }
    Known.emplace_back(Table, DataSet);
    Tables->UpdateFieldAliases();
  }
  // An unqualified column goes under the one table that has it; a column
  // that several tables have, or none of those asked, stays unqualified.
  for (int t = 0; t < Tables->Count(); ++t) {
    TVXTableDef* Free = Tables->Items(t);
    if (!Free->Name().empty())
      continue;
    for (int i = 0; i < Free->FieldDefs()->Count();) {
      TVXFieldDef* F = Free->FieldDefs()->Items(i);
      TVXTableDef* Owner = nullptr;
      int Owners = 0;
      if (F->Kind() == fkIdentifier)
        for (const auto& [Table, Columns] : Known)
          if (HasColumn(*Columns, *F, IgnoreCase)) {
            Owner = Table;
            ++Owners;
          }
      if (Owners == 1)
        Tables->MoveField(F, Owner);  // the next field takes index i
      else
        ++i;
    }
  }
  Tables->UpdateFieldAliases();
  return Done;
}

}  // namespace Vexar
