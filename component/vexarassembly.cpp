// TCustomVexar: how the views meet. The output grid and the sorting panel
// see the diagram's boxes through BoxColumns; a loaded statement becomes
// boxes, ticked rows and links; a renamed box alias reaches the condition
// panels, the output grid and the GROUP BY and ORDER BY entries.
#include <memory>
#include <vector>

#include "component/conditions/conditionpanels.h"
#include "component/diagram/linkdialog.h"
#include "component/diagram/links.h"
#include "component/diagram/storedproc.h"
#include "component/diagram/table.h"
#include "component/diagram/tablelist.h"
#include "component/diagram/workarea.h"
#include "component/output/selectgrid.h"
#include "component/output/selectpanel.h"
#include "component/vexar.h"
#include "parser/grouping.h"
#include "parser/schemaloader.h"

namespace Vexar {

namespace {

// What the application answered for one table of a statement being loaded.
struct TTableAnswer {
  TDataSet* DataSet = nullptr;
  // The procedure's input parameters, copied while the answer is fresh.
  std::unique_ptr<TParams> InputParams;
};

// Text with its qualifier Old (as written, or as the scanner writes the
// name) replaced by New; false when Text is not qualified by Old.
bool Requalify(const TVXSQLScanner* Scanner, const std::string& New, const std::string& Old,
               std::string& Text) {
  const std::pair<std::string, std::string> Prefixes[] = {
      {Old + ".", New + "."}, {Scanner->ProcessName(Old) + ".", Scanner->ProcessName(New) + "."}};
  for (const auto& [From, To] : Prefixes)
    if (Text.rfind(From, 0) == 0) {
      Text = To + Text.substr(From.size());
      return true;
    }
  return false;
}

// Rewrites the ORDER BY entries qualified by Old, keeping their order and
// direction, and the GROUP BY entries the statement named itself (the
// others are derived from the SELECT list when written).
void RenameListEntries(TVXSelectParser* Parser, const std::string& New, const std::string& Old) {
  const TVXSQLScanner* Scanner = Parser->Scanner();
  TVXOrderByItems* Order = Parser->OrderByItems();
  std::vector<std::pair<std::string, TVXOrderKind>> Entries;
  bool Changed = false;
  for (int i = 0; i < Order->Count(); ++i) {
    std::string Text = Order->Strings(i);
    Changed |= Requalify(Scanner, New, Old, Text);
    Entries.emplace_back(Text, Order->Orders(i));
  }
  if (Changed) {
    Order->Clear();
    for (const auto& [Text, Kind] : Entries)
      Order->AddOrdered(Text, Kind);
  }

  TVXGroupByItems* Group = Parser->GroupByItems();
  std::vector<std::string> Explicit;
  Changed = false;
  for (int i = 0; i < Group->ExplicitEntries().Count(); ++i) {
    std::string Text = Group->ExplicitEntries().Strings(i);
    Changed |= Requalify(Scanner, New, Old, Text);
    Explicit.push_back(Text);
  }
  if (Changed) {
    Group->Clear();
    for (const std::string& Text : Explicit)
      Group->Add(Text);
  }
}

}  // namespace

// The output grid and the sorting panel learn about boxes and rows from the
// work area.
void TCustomVexar::ConnectBoxColumns() {
  BoxColumns.ListColumns = [this](TStringList& Columns) {
    Columns.Clear();
    for (int i = 0; i < FWorkArea->TablesCount(); ++i) {
      const TVXTable* Box = FWorkArea->Tables(i);
      if (Box->Closing())
        continue;
      for (int j = 0; j < Box->Count(); ++j)
        Columns.Add(Box->GetAlias() + "." + Box->Items(j)->Name());
    }
  };
  BoxColumns.FindColumn = [this](const std::string& Alias, const std::string& Column,
                                 std::string& TableName) {
    const TVXTable* Box = FWorkArea->GetTable(Alias);
    if (!Box || Box->Closing() || !Box->GetFieldItem(Column))
      return false;
    TableName = Box->TableName();
    return true;
  };
  BoxColumns.UpdateCheck = [this](const std::string& Alias, const std::string& Column,
                                  bool Checked) {
    if (TVXTable* Box = FWorkArea->GetTable(Alias))
      if (TVXListItem* Row = Box->GetFieldItem(Column); Row && Row->ParamType() == ptOutput)
        Row->UpdateCheck(Checked);
  };
}

void TCustomVexar::ConnectFieldListAndLinkDialog() {
  const auto ListBoxes = [this](std::vector<TVXFieldListTable>& Tables) {
    for (int i = 0; i < FWorkArea->TablesCount(); ++i) {
      const TVXTable* Box = FWorkArea->Tables(i);
      if (Box->Closing())
        continue;
      TVXFieldListTable Table{Box->GetAlias(), {}};
      for (int j = 0; j < Box->Count(); ++j)
        if (Box->Items(j)->ParamType() == ptOutput)
          Table.Fields.push_back(Box->Items(j)->Name());
      Tables.push_back(std::move(Table));
    }
  };
  FWherePanel->OnGetFieldTables = ListBoxes;
  FHavingPanel->OnGetFieldTables = ListBoxes;

  FWorkArea->LinkPropertiesFunction = [this](TVXWorkArea* Sender, TVXLink* Link) {
    TVXJoin* Pair = Link ? Link->Join() : nullptr;
    if (!Pair || !Pair->GetTable(0) || !Pair->GetTable(1))
      return false;
    TVXLinkSubject Subject;
    Subject.TableName1 = Pair->GetTable(0)->TableName();
    Subject.Alias1 = Pair->GetTable(0)->GetAlias();
    Subject.TableName2 = Pair->GetTable(1)->TableName();
    Subject.Alias2 = Pair->GetTable(1)->GetAlias();
    // The link's rows in the pair's order.
    const bool Straight = Link->Item1()->Table() == Pair->GetTable(0);
    Subject.FieldName1 = (Straight ? Link->Item1() : Link->Item2())->Name();
    Subject.FieldName2 = (Straight ? Link->Item2() : Link->Item1())->Name();
    Subject.JoinKind = Pair->JoinKind();
    Subject.Comparison = Link->Comparison();
    if (!TVXLinkPropertiesDialog::Edit(Sender, FParser.get(), Subject))
      return false;
    Sender->SetLinkComparison(Link, Subject.Comparison);
    Link->SetComparisonIndex(TVXLinkPropertiesDialog::ComparisonIndexOf(Subject.Comparison));
    Sender->SetJoinKind(Pair, Subject.JoinKind);
    return true;
  };
}

// The diagram's half of a load: one box per table the application knows,
// in the statement's order, each bound to its own table definition; the
// rows of its output columns ticked; one link per join whose rows exist.
void TCustomVexar::LoadStatementBoxes() {
  TVXTableDefs* Tables = FParser->TableDefs();
  // The application is asked once per named table, in order, until it has
  // no data set for one; the answers are kept for making the boxes.
  std::vector<TTableAnswer> Answers;
  LoadSchema(*FParser, [&](const std::string& Name, TDataSet*& DataSet, TParams*& Params) {
    DataSet = nullptr;
    Params = nullptr;
    if (OnGetTableFields)
      OnGetTableFields(Name, DataSet, Params);
    TTableAnswer& A = Answers.emplace_back();
    A.DataSet = DataSet;
    if (DataSet && Params) {
      A.InputParams = std::make_unique<TParams>();
      for (int i = 0; i < Params->Count(); ++i)
        if (Params->Items(i)->ParamType() == ptInput ||
            Params->Items(i)->ParamType() == ptInputOutput)
          A.InputParams->Add()->Assign(Params->Items(i));
    }
  });
  if (!FWorkArea)
    return;

  // The named definitions, in the order they were asked for.
  std::vector<std::pair<TVXTableDef*, TVXTable*>> Boxes;
  size_t Asked = 0;
  for (int t = 0; t < Tables->Count() && Asked < Answers.size(); ++t) {
    TVXTableDef* Def = Tables->Items(t);
    // The definitions the schema loader asks nothing for get no box: the
    // unqualified outputs' and the entries kept as their text.
    if (Def->Name().empty() || !Def->EntryText().empty())
      continue;
    const TTableAnswer& A = Answers[Asked++];
    if (!A.DataSet)
      break;
    FLoadingDef = Def;
    TVXTable* Box = nullptr;
    try {
      Box = Def->TableType() == qttStoredProc
                ? FTableList->AddProc(Def->Name(), A.DataSet, A.InputParams.get())
                : FTableList->AddTable(Def->Name(), A.DataSet);
    } catch (...) {
      FLoadingDef = nullptr;
      throw;
    }
    FLoadingDef = nullptr;
    if (!Box)
      continue;  // the application refused the box
    if (Box->TableName() != Def->Alias())
      Box->SetAlias(Def->Alias());
    Boxes.emplace_back(Def, Box);
  }

  // Ticks the output rows of the columns each table outputs. Only output
  // rows: a procedure's input parameter is a value, not an output column.
  for (const auto& [Def, Box] : Boxes) {
    TVXFieldDefs* Fields = Def->FieldDefs();
    for (int i = 0; i < Fields->Count(); ++i) {
      const TVXFieldDef* F = Fields->Items(i);
      if (F->Kind() != fkIdentifier || F->IsInputParam())
        continue;
      TVXListItem* Row = Box->GetFieldItem(F->Name());
      if (Row && Row->ParamType() == ptOutput && !Row->Checked())
        Row->SetCheck(true);
    }
  }

  // One link per join. A join whose rows are not found (another spelling
  // of the column) stays in the model without a link.
  auto BoxOf = [&](const std::string& Alias) -> TVXTable* {
    for (const auto& [Def, Box] : Boxes)
      if (Def->Qualifier() == Alias)
        return Box;
    return nullptr;
  };
  for (const auto& [Def, Box] : Boxes) {
    TVXJoinDefs* Joins = Def->JoinDefs();
    for (int j = 0; j < Joins->Count(); ++j) {
      const TVXJoinDef* J = Joins->Items(j);
      TVXTable* Target = BoxOf(J->JoinAlias());
      if (!Target || J->FieldName().empty())
        continue;
      TVXListItem* Row1 = Box->GetFieldItem(J->FieldName());
      TVXListItem* Row2 = Target->GetFieldItem(J->JoinField());
      if (!Row1 || !Row2)
        continue;
      const TVXJoinKind Kind = J->JoinKind();
      // The join is in the model already: a definition the link adds on
      // the pair's other table (a pair linked the other way round before)
      // is a copy and goes again.
      std::vector<int> Before;
      for (const auto& [D, B] : Boxes)
        Before.push_back(D->JoinDefs()->Count());
      TVXLink* Link = FWorkArea->AddLink(Box, Target, Row1, Row2);
      for (size_t b = 0; b < Boxes.size(); ++b) {
        TVXJoinDefs* Other = Boxes[b].first->JoinDefs();
        while (Other->Count() > Before[b])
          Other->Delete(Other->Count() - 1);
      }
      if (Link)
        FWorkArea->SetJoinKind(Link->Join(), Kind);
    }
  }
  // The boxes in the statement's order, with room for the links between them.
  std::vector<TVXTable*> Placed;
  for (const auto& [Def, Box] : Boxes)
    Placed.push_back(Box);
  FWorkArea->ArrangeBoxes(Placed);
  // Both pages that list the statement's columns show the loaded ones.
  RefreshOutputPage(vxpSelection);
  RefreshOutputPage(vxpSorting);
}

// A box alias renamed on the diagram: the condition texts of both panels
// (in the model, shown or not), the output grid's source texts and the
// ORDER BY entries follow.
void TCustomVexar::FollowAliasChange(const std::string& New, const std::string& Old) {
  if (New == Old)
    return;
  const TVXSQLScanner* Scanner = FParser->Scanner();
  if (FWherePanel)
    FWherePanel->ChangeAlias(Scanner->ProcessName(New), Scanner->ProcessName(Old));
  if (FHavingPanel)
    FHavingPanel->ChangeAlias(Scanner->ProcessName(New), Scanner->ProcessName(Old));
  if (FSelectPanel)
    FSelectPanel->Grid()->ChangeAlias(New, Old);
  RenameListEntries(FParser.get(), New, Old);
}

// Views go silently: their events are detached first, so that nothing they
// do while being destroyed reaches the model or the application.
void TCustomVexar::DetachViews() {
  BoxColumns = {};
  if (FWorkArea) {
    FWorkArea->OnAddTable = nullptr;
    FWorkArea->OnRemoveTable = nullptr;
    FWorkArea->OnChangeAlias = nullptr;
    FWorkArea->OnCheckItem = nullptr;
    FWorkArea->OnAddLink = nullptr;
    FWorkArea->OnRemoveLink = nullptr;
    FWorkArea->OnSelectLink = nullptr;
  }
  if (FSelectPanel) {
    TVXSelectGrid* Grid = FSelectPanel->Grid();
    Grid->OnSelectField = nullptr;
    Grid->OnUnselectField = nullptr;
    Grid->OnDeleteField = nullptr;
    Grid->OnChangeFieldAlias = nullptr;
  }
}

}  // namespace Vexar
