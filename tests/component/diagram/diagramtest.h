// A component with its diagram and a small schema, for the diagram tests:
// boxes are added by table name, rows and links named "ALIAS.COLUMN", and
// the statement the component writes is the oracle.
#pragma once

#include <gtest/gtest.h>

#include <QScrollBar>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/diagram/links.h"
#include "component/diagram/storedproc.h"
#include "component/diagram/table.h"
#include "component/diagram/tablelist.h"
#include "component/diagram/workarea.h"
#include "component/vexar.h"

namespace Vexar {

// Data sets by table name: columns with their types.
class TTestSchema {
 public:
  TTestSchema();
  // The columns of Name (added to the schema when new).
  TDataSet* DataSet(const std::string& Name);
  // A data set with N string columns F0, F1, ...
  TDataSet* Columns(int N);

 private:
  std::map<std::string, std::unique_ptr<TDataSet>> FSets;
  std::vector<std::unique_ptr<TDataSet>> FExtra;
};

class DiagramTest : public ::testing::Test {
 protected:
  DiagramTest();
  ~DiagramTest() override;

  TVXTable* Add(const std::string& Name);
  // The box known as Alias; fails the test when there is none.
  TVXTable* Box(const std::string& Alias);
  // The row "ALIAS.COLUMN".
  TVXListItem* Row(const std::string& Dotted);
  // Links "A.X" to "B.Y" as a field drag of A.X onto B.Y does.
  TVXLink* Link(const std::string& From, const std::string& To);
  // The link between the two rows, in either direction, or null.
  TVXLink* FindLink(const std::string& From, const std::string& To);
  std::string SQL() const { return V->GetSQL(); }
  // Runs a script of diagram edits, one per word:
  //   @A        add a box for table A
  //   +A.X=B.Y  link row A.X to row B.Y (as a drag of A.X onto B.Y)
  //   -A.X=B.Y  delete that link (with the component's permission)
  //   xA        close box A          uA   remove every link of box A
  void RunScript(const std::string& Script);
  // Runs queued calls (queued link deletions, freeing closed boxes).
  static void ProcessQueued();

  TTestSchema Schema;
  std::unique_ptr<TSQLVexar> V;
  TVXWorkArea* W = nullptr;
};

}  // namespace Vexar
