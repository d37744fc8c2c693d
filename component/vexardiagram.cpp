// The component's side of the diagram: creating the work area and the table
// list, and the handlers that turn the diagram's events into edits of the
// query model.
#include <QVBoxLayout>

#include "component/diagram/storedproc.h"
#include "component/diagram/table.h"
#include "component/diagram/tablelist.h"
#include "component/diagram/workarea.h"
#include "component/vexar.h"
#include "platform/stringlist.h"

namespace Vexar {

namespace {

// The table definition known by Alias: the one with that alias, else one
// without alias named so. Never a table found by its name alone, so that
// the same table twice (EMP, EMP1) keeps its two definitions apart.
TVXTableDef* TableDefByAlias(TVXTableDefs* Defs, const std::string& Alias) {
  if (TVXTableDef* Def = Defs->FindByAlias(Alias))
    return Def;
  TVXTableDef* Def = Defs->FindByName(Alias);
  return Def && Def->Alias().empty() ? Def : nullptr;
}

}  // namespace

void TCustomVexar::CreateDiagram() {
  auto* Layout = new QVBoxLayout(FTopArea);
  Layout->setContentsMargins(0, 0, 0, 0);
  FWorkArea = new TVXWorkArea(this, FTopArea);
  Layout->addWidget(FWorkArea);
  FTableList = std::make_unique<TVXTableList>(FWorkArea);
  FWorkArea->OnAddTable = [this](TVXWorkArea* Sender, TVXFloatObject* Object) {
    HandleAddTable(Sender, Object);
  };
  FWorkArea->OnRemoveTable = [this](TVXWorkArea* Sender, TVXFloatObject* Object) {
    HandleRemoveTable(Sender, Object);
  };
  FWorkArea->OnChangeAlias = [this](TVXTable* Box, const std::string& Old) {
    HandleChangeAlias(Box, Old);
  };
  FWorkArea->OnCheckItem = [this](TVXTable* Box, TVXListItem* Row) { HandleCheckField(Box, Row); };
}

void TCustomVexar::HandleAddTable(TVXWorkArea*, TVXFloatObject* Object) {
  auto* Box = dynamic_cast<TVXTable*>(Object);
  if (!Box)
    return;
  TVXTableDefs* Defs = FParser->TableDefs();
  const std::string Alias = Box->GetAlias();
  // A box made by a load takes the definition being loaded (assembly).
  TVXTableDef* Def = FLoadingDef ? FLoadingDef : Defs->FindByAlias(Alias);
  if (!Def)
    Def = TableDefByAlias(Defs, Alias);
  if (!Def) {
    Def = Defs->Add();
    Def->SetName(Box->TableName());
    Def->SetAlias(Alias);
  }
  Def->SetName(Box->TableName());
  if (dynamic_cast<TVXStoredProc*>(Box)) {
    Def->SetTableType(qttStoredProc);
    for (int i = 0; i < Box->Count(); ++i) {
      const TVXListItem* Row = Box->Items(i);
      if (Row->ParamType() != ptInput && Row->ParamType() != ptInputOutput)
        continue;
      TVXFieldDef* F = Def->FieldDefs()->FindByName(Row->Name());
      if (!F)
        F = Def->FieldDefs()->Add();
      F->SetName(Row->Name());
      F->SetParamType(Row->ParamType());
    }
  } else {
    Def->SetTableType(qttTable);
  }
  RefreshActivePage();
}

void TCustomVexar::HandleRemoveTable(TVXWorkArea*, TVXFloatObject* Object) {
  auto* Box = dynamic_cast<TVXTable*>(Object);
  if (!Box)
    return;
  if (TVXTableDef* Def = TableDefByAlias(FParser->TableDefs(), Box->GetAlias()))
    delete Def;
  RefreshActivePage();
}

void TCustomVexar::HandleChangeAlias(TVXTable* Box, const std::string& OldValue) {
  if (!Box)
    return;
  if (TVXTableDef* Def = TableDefByAlias(FParser->TableDefs(), OldValue))
    Def->SetAlias(Box->GetAlias());
  FollowAliasChange(Box->GetAlias(), OldValue);  // assembly
  RefreshActivePage();
}

void TCustomVexar::HandleCheckField(TVXTable* Box, TVXListItem* Row) {
  if (!Box || !Row)
    return;
  TVXTableDef* Def = TableDefByAlias(FParser->TableDefs(), Box->GetAlias());
  if (!Def)
    return;
  TVXFieldDefs* Fields = Def->FieldDefs();
  TVXFieldDef* F = Fields->FindByName(Row->Name());
  if (Row->Checked() && !F) {
    F = Fields->Add();
    F->SetName(Row->Name());
    F->SetKind(fkIdentifier);
  } else if (!Row->Checked() && F) {
    delete F;
  }
  RefreshActivePage();
}

}  // namespace Vexar
