// A component loaded with a statement over a known schema, with the boxes
// of a diagram standing in for the work area: each table of the model is a
// box with the schema's columns, and the rows of its output columns are
// ticked. The output and sorting tests drive the component's pages on it.
#pragma once

#include <QTabWidget>
#include <QTest>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "component/vexar.h"
#include "platform/fields.h"

namespace Vexar {

class TBoxedVexar {
 public:
  struct TBox {
    std::string Alias, Table;
    std::vector<std::string> Columns;
    std::set<std::string> Checked;
  };

  explicit TBoxedVexar(std::unique_ptr<TCustomVexar> Component = std::make_unique<TSQLVexar>())
      : FComponent(std::move(Component)), V(*FComponent) {
    V.SetQuoteIdentifiers(false);
    V.OnGetTableFields = [this](const std::string& Name, TDataSet*& DataSet, TParams*&) {
      auto It = FDataSets.find(Name);
      if (It != FDataSets.end())
        DataSet = It->second.get();
    };
    V.BoxColumns.ListColumns = [this](TStringList& Columns) {
      for (const TBox& B : Boxes)
        for (const std::string& C : B.Columns)
          Columns.Add(B.Alias + "." + C);
    };
    V.BoxColumns.FindColumn = [this](const std::string& Alias, const std::string& Column,
                                     std::string& Table) {
      const TBox* B = Box(Alias);
      if (!B || std::find(B->Columns.begin(), B->Columns.end(), Column) == B->Columns.end())
        return false;
      Table = B->Table;
      return true;
    };
    V.BoxColumns.UpdateCheck = [this](const std::string& Alias, const std::string& Column,
                                      bool Checked) {
      if (TBox* B = Box(Alias))
        Checked ? (void)B->Checked.insert(Column) : (void)B->Checked.erase(Column);
    };
    V.resize(700, 420);
  }

  void AddTable(const std::string& Name, const std::vector<std::string>& Columns) {
    auto& D = FDataSets[Name];
    D = std::make_unique<TDataSet>();
    for (const auto& C : Columns)
      D->Fields().Add(C, ftString);
    FColumns[Name] = Columns;
  }

  // Loads Sql and puts one box per table of the model on the "diagram".
  void Load(const std::string& Sql, TCustomVexar::TVXPage Page) {
    V.SetSQL(Sql);
    Boxes.clear();
    TVXTableDefs* Tables = V.Parser()->TableDefs();
    for (int i = 0; i < Tables->Count(); ++i) {
      const TVXTableDef* T = Tables->Items(i);
      if (T->Name().empty())
        continue;
      TBox B{T->Qualifier(), T->Name(), FColumns[T->Name()], {}};
      for (int f = 0; f < T->FieldDefs()->Count(); ++f)
        if (T->FieldDefs()->Items(f)->Kind() == fkIdentifier)
          B.Checked.insert(T->FieldDefs()->Items(f)->Name());
      Boxes.push_back(B);
    }
    if (V.PageControl()->currentIndex() == Page)
      V.PageControl()->setCurrentIndex(Page == 0 ? 1 : 0);
    V.PageControl()->setCurrentIndex(Page);
  }

  TBox* Box(const std::string& Alias) {
    for (TBox& B : Boxes)
      if (B.Alias == Alias)
        return &B;
    return nullptr;
  }
  bool Ticked(const std::string& Alias, const std::string& Column) {
    TBox* B = Box(Alias);
    return B && B->Checked.count(Column) > 0;
  }

  // The SELECT list of the statement, items separated by ", ", with
  // "DISTINCT " in front when it is set.
  std::string Outputs() {
    const std::string Sql = V.GetSQL();
    size_t Begin = Sql.find("\r\n");
    const size_t End = Sql.find("\r\nFROM");
    if (Begin == std::string::npos || End == std::string::npos)
      return "<" + Sql + ">";
    std::string Head = Sql.substr(0, Begin), List = Sql.substr(Begin + 4, End - Begin - 4), R;
    if (Head.find("DISTINCT") != std::string::npos)
      R = "DISTINCT ";
    for (size_t P = List.find(",\r\n  "); P != std::string::npos; P = List.find(",\r\n  "))
      List.replace(P, 5, ", ");
    return R + List;
  }
  // The ORDER BY list, items separated by ", ".
  std::string Ordering() {
    const std::string Sql = V.GetSQL();
    size_t Begin = Sql.find("ORDER BY\r\n  ");
    if (Begin == std::string::npos)
      return "";
    std::string List = Sql.substr(Begin + 12);
    while (!List.empty() && (List.back() == '\n' || List.back() == '\r'))
      List.pop_back();
    for (size_t P = List.find(",\r\n  "); P != std::string::npos; P = List.find(",\r\n  "))
      List.replace(P, 5, ", ");
    return List;
  }

  std::vector<TBox> Boxes;

 private:
  std::unique_ptr<TCustomVexar> FComponent;

 public:
  TCustomVexar& V;

 private:
  std::map<std::string, std::unique_ptr<TDataSet>> FDataSets;
  std::map<std::string, std::vector<std::string>> FColumns;
};

}  // namespace Vexar
