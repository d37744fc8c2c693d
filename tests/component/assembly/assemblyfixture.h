// A whole component over a small SQLite database: OnGetTableFields answers
// from the database's own columns, and the views are read back as plain
// texts (boxes, ticked rows, links, condition rows, grid rows, sort entries).
#pragma once

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/vexar.h"

namespace Vexar {

class TVXTable;
class TVXListItem;

class AssemblyTest : public ::testing::Test {
 protected:
  AssemblyTest();
  ~AssemblyTest() override;

  // The statement the component writes, on one line: line breaks and runs
  // of blanks become one blank.
  std::string SQL() const;
  // "TABLE alias" for every box, front-most last (diagram order reversed,
  // so the first table added comes first).
  std::vector<std::string> Boxes() const;
  // "ALIAS.COLUMN" for every ticked row of every box, boxes in that order.
  std::vector<std::string> Ticked() const;
  // "A.X=B.Y" for every link.
  std::vector<std::string> Links() const;
  // The number of condition rows below the top row of a condition page
  // (the page is shown first).
  int ConditionRows(TCustomVexar::TVXPage Page);
  // "source|aggregate|name" for every filled grid row (Selection shown first).
  std::vector<std::string> GridRows();
  // "field ASC|DESC" for every sorted entry (Sorting shown first).
  std::vector<std::string> SortEntries();

  TVXTable* Box(const std::string& Alias) const;
  TVXListItem* Row(const std::string& Dotted) const;
  void ShowPage(TCustomVexar::TVXPage Page);

  QSqlDatabase FDb;
  std::map<std::string, std::unique_ptr<TDataSet>> FSets;
  std::vector<std::string> FAsked;  // table names OnGetTableFields was asked for
  std::unique_ptr<TSQLVexar> V;
};

}  // namespace Vexar
