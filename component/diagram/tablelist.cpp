/*
 * Every list operation goes to the work area the list was built for. It is held through a
 * QPointer, so once that work area is gone, counts read 0, look-ups and additions return null, and
 * deletions do nothing.
 */
#include "component/diagram/tablelist.h"

#include "component/diagram/table.h"

namespace Vexar {

int TVXTableList::GetTablesCount() const {
  return FWorkArea ? FWorkArea->TablesCount() : 0;
}

TVXTable* TVXTableList::GetTable(int Index) const {
  return FWorkArea ? FWorkArea->Tables(Index) : nullptr;
}

TVXTable* TVXTableList::AddTable(const std::string& Name, const TDataSet* DataSet) {
  return FWorkArea ? FWorkArea->AddPanel(Name, DataSet) : nullptr;
}

TVXTable* TVXTableList::AddProc(const std::string& Name, const TDataSet* DataSet,
                                const TParams* Params) {
  return FWorkArea ? FWorkArea->AddProc(Name, DataSet, Params) : nullptr;
}

void TVXTableList::DeleteTable(TVXTable* Table) {
  if (FWorkArea)
    FWorkArea->CloseTable(Table);
}

// Scans in the work area's order, where index 0 is the front-most box, so with duplicate names the
// front-most match wins. FindByAlias below does the same with aliases.
TVXTable* TVXTableList::FindByName(const std::string& Name) const {
  for (int i = 0; i < GetTablesCount(); ++i)
    if (GetTable(i)->TableName() == Name)
      return GetTable(i);
  return nullptr;
}

TVXTable* TVXTableList::FindByAlias(const std::string& Alias) const {
  for (int i = 0; i < GetTablesCount(); ++i)
    if (GetTable(i)->GetAlias() == Alias)
      return GetTable(i);
  return nullptr;
}

}  // namespace Vexar
