// Creates a component, hands it a statement and prints what it writes back;
// then inspects and drives its diagram as an application does: boxes by
// table name and alias, ticked rows, links, a table added and closed.
#include <QApplication>
#include <iostream>

#include "component/diagram/table.h"
#include "component/diagram/tablelist.h"
#include "component/diagram/workarea.h"
#include "component/vexar.h"

namespace {

int Failures = 0;

void Check(bool Ok, const char* What) {
  if (!Ok) {
    std::cerr << "failed: " << What << "\n";
    ++Failures;
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  Vexar::TSQLVexar Designer;
  Designer.SetSQL("select c.name from customer c");
  const std::string Text = Designer.GetSQL();
  std::cout << Text;
  const std::string Expected = "SELECT \r\n  \"c\".\"name\"\r\nFROM\r\n  \"customer\" \"c\"\r\n";
  Check(Text == Expected && Designer.Version() == "2.02", "statement written back");

  // The application knows two tables.
  Vexar::TDataSet Customer, Orders;
  Customer.Fields().Add("id", Vexar::ftInteger);
  Customer.Fields().Add("name", Vexar::ftString);
  Orders.Fields().Add("customer_id", Vexar::ftInteger);
  Orders.Fields().Add("total", Vexar::ftFloat);
  Designer.OnGetTableFields = [&](const std::string& Name, Vexar::TDataSet*& DataSet,
                                  Vexar::TParams*&) {
    DataSet = Name == "customer" ? &Customer : Name == "orders" ? &Orders : nullptr;
  };
  Designer.SetQuoteIdentifiers(false);
  Designer.SetSQL("select c.name from customer c inner join orders o on (c.id = o.customer_id)");
  Vexar::TVXTableList* Tables = Designer.TableList();
  Check(Tables && Tables->GetTablesCount() == 2, "two boxes");
  Vexar::TVXTable* C = Tables->FindByAlias("c");
  Vexar::TVXTable* O = Tables->FindByName("orders");
  Check(C && O && C->TableName() == "customer" && O->GetAlias() == "o", "boxes by name and alias");
  Check(C && C->GetFieldItem("name") && C->GetFieldItem("name")->Checked(), "ticked row");
  Check(C && O && C->Width() > 0 && C->Left() != O->Left(), "boxes laid out side by side");
  Check(C && O &&
            Designer.WorkArea()->FindLink(C, O, C->GetFieldItem("id"),
                                          O->GetFieldItem("customer_id")),
        "link between the joined columns");

  // The user's gestures, driven from outside: tick a row, close a box.
  O->GetFieldItem("total")->SetCheck(true);
  Check(Designer.GetSQL().find("o.total") != std::string::npos, "ticked row in the statement");
  Tables->DeleteTable(O);
  QCoreApplication::processEvents();
  Check(Tables->GetTablesCount() == 1 && Designer.GetSQL().find("orders") == std::string::npos,
        "closed box leaves the statement");
  return Failures == 0 ? 0 : 1;
}
