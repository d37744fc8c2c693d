/*
 * Gives each test a fresh in-memory SQLite database holding four empty tables, and a component
 * whose OnGetTableFields describes a table from that database's own columns. Data sets are built
 * once per table name, kept in FSets and lent to the component as raw pointers. The reading
 * helpers turn the component's views back into plain strings, and the page-based ones switch the
 * tab first. The destructor removes the component before it closes and drops the connection.
 */
#include "assemblyfixture.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTreeWidget>
#include <atomic>

#include "component/conditions/conditionpanels.h"
#include "component/conditions/criterionrow.h"
#include "component/diagram/links.h"
#include "component/diagram/table.h"
#include "component/diagram/tablelist.h"
#include "component/diagram/workarea.h"
#include "component/output/selectgrid.h"
#include "component/output/selectpanel.h"
#include "component/sorting/orderpanel.h"

namespace Vexar {

namespace {

// Only these tables have columns to report; any other name gives an empty record and no data set.
const char* const Schema[] = {
    "CREATE TABLE CUSTOMERS (ID INTEGER, NAME TEXT, CITY TEXT)",
    "CREATE TABLE ORDERS (ID INTEGER, CUSTOMER_ID INTEGER, TOTAL REAL, ORDERED TEXT)",
    "CREATE TABLE ITEMS (ORDER_ID INTEGER, PRODUCT_ID INTEGER, QTY INTEGER)",
    "CREATE TABLE PRODUCTS (ID INTEGER, TITLE TEXT, PRICE REAL)",
};

// Int and LongLong become integers and Double becomes a float; every other type, an invalid one
// included, is read as a string.
TFieldType FieldTypeOf(QMetaType Type) {
  switch (Type.id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
      return ftInteger;
    case QMetaType::Double:
      return ftFloat;
    default:
      return ftString;
  }
}

}  // namespace

AssemblyTest::AssemblyTest() {
  // The counter gives each fixture its own connection name ("assembly1", "assembly2", ...),
  // because adding a connection under a name already in use replaces that connection.
  static std::atomic<int> Counter{0};
  const QString Name = QStringLiteral("assembly%1").arg(++Counter);
  FDb = QSqlDatabase::addDatabase("QSQLITE", Name);
  FDb.setDatabaseName(":memory:");
  EXPECT_TRUE(FDb.open());
  QSqlQuery Q(FDb);
  for (const char* S : Schema)
    EXPECT_TRUE(Q.exec(S)) << S;

  V = std::make_unique<TSQLVexar>();
  V->resize(900, 640);
  V->SetQuoteIdentifiers(false);
  // Every name asked for is recorded, even an unknown one; an unknown table leaves DataSet as the
  // caller passed it, and the params are never set.
  V->OnGetTableFields = [this](const std::string& Table, TDataSet*& DataSet, TParams*&) {
    FAsked.push_back(Table);
    const QSqlRecord R = FDb.record(QString::fromStdString(Table));
    if (R.isEmpty())
      return;
    // Caching the set means a second request for the same table returns the same object instead of
    // adding its fields again.
    auto& Set = FSets[Table];
    if (!Set) {
      Set = std::make_unique<TDataSet>();
      for (int i = 0; i < R.count(); ++i)
        Set->Fields().Add(R.fieldName(i).toStdString(), FieldTypeOf(R.field(i).metaType()));
    }
    DataSet = Set.get();
  };
}

AssemblyTest::~AssemblyTest() {
  // The component goes first, while the data sets and connection it may still refer to are alive.
  V.reset();
  const QString Name = FDb.connectionName();
  FDb.close();
  // Qt warns on removeDatabase while a handle still uses the connection, so FDb is emptied first.
  FDb = QSqlDatabase();
  QSqlDatabase::removeDatabase(Name);
}

std::string AssemblyTest::SQL() const {
  std::string R;
  for (char C : V->GetSQL()) {
    // Blanks are never added at the start or twice in a row, and a trailing blank is trimmed
    // below: "SELECT A\r\n  FROM B " becomes "SELECT A FROM B".
    if (C == '\r' || C == '\n' || C == ' ') {
      if (!R.empty() && R.back() != ' ')
        R += ' ';
    } else {
      R += C;
    }
  }
  while (!R.empty() && R.back() == ' ')
    R.pop_back();
  return R;
}

std::vector<std::string> AssemblyTest::Boxes() const {
  std::vector<std::string> R;
  TVXTableList* L = V->TableList();
  for (int i = L->GetTablesCount() - 1; i >= 0; --i)
    R.push_back(L->GetTable(i)->TableName() + " " + L->GetTable(i)->GetAlias());
  return R;
}

std::vector<std::string> AssemblyTest::Ticked() const {
  std::vector<std::string> R;
  TVXTableList* L = V->TableList();
  for (int i = L->GetTablesCount() - 1; i >= 0; --i) {
    TVXTable* B = L->GetTable(i);
    for (int j = 0; j < B->Count(); ++j)
      if (B->Items(j)->Checked())
        R.push_back(B->GetAlias() + "." + B->Items(j)->Name());
  }
  return R;
}

std::vector<std::string> AssemblyTest::Links() const {
  std::vector<std::string> R;
  TVXWorkArea* W = V->WorkArea();
  for (int i = 0; i < W->LinksCount(); ++i) {
    const TVXLink* L = W->Links(i);
    R.push_back(L->Item1()->Table()->GetAlias() + "." + L->Item1()->Name() + "=" +
                L->Item2()->Table()->GetAlias() + "." + L->Item2()->Name());
  }
  return R;
}

void AssemblyTest::ShowPage(TCustomVexar::TVXPage Page) {
  V->PageControl()->setCurrentIndex(Page);
}

int AssemblyTest::ConditionRows(TCustomVexar::TVXPage Page) {
  ShowPage(Page);
  // The cast gives both branches one common panel type.
  TVXCriterionPanel* P = Page == TCustomVexar::vxpCriteria
                             ? static_cast<TVXCriterionPanel*>(V->WherePanel())
                             : V->HavingPanel();
  // The minus one leaves out the top row.
  return static_cast<int>(P->DisplayRows().size()) - 1;
}

std::vector<std::string> AssemblyTest::GridRows() {
  ShowPage(TCustomVexar::vxpSelection);
  TVXSelectGrid* G = V->SelectPanel()->Grid();
  std::vector<std::string> R;
  // The last grid row is skipped, and the columns are read from 2 down to 0.
  for (int i = 0; i < G->RowCount() - 1; ++i)
    R.push_back(G->Cells(2, i) + "|" + G->Cells(1, i) + "|" + G->Cells(0, i));
  return R;
}

std::vector<std::string> AssemblyTest::SortEntries() {
  ShowPage(TCustomVexar::vxpSorting);
  QTreeWidget* L = V->OrderPanel()->SortedList();
  std::vector<std::string> R;
  for (int i = 0; i < L->topLevelItemCount(); ++i)
    R.push_back(L->topLevelItem(i)->text(0).toStdString() + " " +
                L->topLevelItem(i)->text(1).toStdString());
  return R;
}

TVXTable* AssemblyTest::Box(const std::string& Alias) const {
  TVXTable* B = V->TableList()->FindByAlias(Alias);
  // EXPECT rather than ASSERT: the test is marked failed, but null is returned so callers can
  // check it.
  EXPECT_TRUE(B) << "no box " << Alias;
  return B;
}

TVXListItem* AssemblyTest::Row(const std::string& Dotted) const {
  // With no dot, Dot+1 wraps to 0, so the whole text serves as both alias and column.
  const size_t Dot = Dotted.find('.');
  TVXTable* B = Box(Dotted.substr(0, Dot));
  TVXListItem* I = B ? B->GetFieldItem(Dotted.substr(Dot + 1)) : nullptr;
  EXPECT_TRUE(I) << "no row " << Dotted;
  return I;
}

}  // namespace Vexar
