// Statements set in code, shown on every view: boxes with their aliases,
// ticked rows, links, condition rows, grid rows and sort entries; the text
// the component writes back is the text it was given.
#include <ostream>
#include <stdexcept>

#include "assemblyfixture.h"
#include "component/diagram/links.h"
#include "component/diagram/table.h"
#include "component/diagram/tablelist.h"
#include "component/diagram/workarea.h"
#include "guitest.h"

namespace Vexar {
namespace {

using Strings = std::vector<std::string>;

struct TLoadCase {
  const char* Name;
  std::string Sql;  // as the component writes it, on one line
  Strings Boxes;
  Strings Ticked;
  Strings Links;
  int WhereRows;
  int HavingRows;
  Strings Grid;
  Strings Sort;
};

void PrintTo(const TLoadCase& C, std::ostream* Os) {
  *Os << C.Name;
}

const TLoadCase LoadCases[] = {
    {"OneTable",
     "SELECT C.NAME, C.CITY FROM CUSTOMERS C",
     {"CUSTOMERS C"},
     {"C.NAME", "C.CITY"},
     {},
     0,
     0,
     {"C.NAME||NAME", "C.CITY||CITY"},
     {}},
    {"JoinConditionAndOrder",
     "SELECT C.NAME, O.TOTAL FROM CUSTOMERS C INNER JOIN ORDERS O ON (C.ID = O.CUSTOMER_ID) "
     "WHERE (O.TOTAL > 10) ORDER BY C.NAME",
     {"CUSTOMERS C", "ORDERS O"},
     {"C.NAME", "O.TOTAL"},
     {"C.ID=O.CUSTOMER_ID"},
     1,
     0,
     {"C.NAME||NAME", "O.TOTAL||TOTAL"},
     {"C.NAME Ascending"}},
    {"FourTablesGroupedWithHaving",
     "SELECT C.NAME, SUM(I.QTY) AS FIELD_1 FROM CUSTOMERS C INNER JOIN ORDERS O ON (C.ID = "
     "O.CUSTOMER_ID) LEFT OUTER JOIN ITEMS I ON (O.ID = I.ORDER_ID) INNER JOIN PRODUCTS P ON "
     "(I.PRODUCT_ID = P.ID) WHERE (C.CITY = 'Oslo') AND (P.PRICE > 5) GROUP BY C.NAME HAVING "
     "(SUM(I.QTY) > 2) ORDER BY C.NAME DESC",
     {"CUSTOMERS C", "ORDERS O", "ITEMS I", "PRODUCTS P"},
     {"C.NAME"},
     {"C.ID=O.CUSTOMER_ID", "O.ID=I.ORDER_ID", "I.PRODUCT_ID=P.ID"},
     2,
     1,
     {"C.NAME||NAME", "I.QTY|SUM|FIELD_1"},
     {"C.NAME Descending"}},
    // Each box takes the definition being loaded: the ORDERS table known as
    // CUSTOMERS keeps its name while the CUSTOMERS box first goes by it.
    {"AliasThatNamesAnotherTable",
     "SELECT O.NAME, CUSTOMERS.TOTAL FROM CUSTOMERS O, ORDERS CUSTOMERS",
     {"CUSTOMERS O", "ORDERS CUSTOMERS"},
     {"O.NAME", "CUSTOMERS.TOTAL"},
     {},
     0,
     0,
     {"O.NAME||NAME", "CUSTOMERS.TOTAL||TOTAL"},
     {}},
    // A column written in another case is no row of the box: the join is
    // kept in the statement without a link.
    {"JoinOnAColumnNoBoxHas",
     "SELECT C.NAME FROM CUSTOMERS C INNER JOIN ORDERS O ON (C.id = O.CUSTOMER_ID)",
     {"CUSTOMERS C", "ORDERS O"},
     {"C.NAME"},
     {},
     0,
     0,
     {"C.NAME||NAME"},
     {}},
    // The views edit the first SELECT; a WITH clause before it and the
    // parts of a UNION after it are written back as read.
    {"UnionKeepsItsSecondPart",
     "SELECT C.NAME FROM CUSTOMERS C UNION ALL SELECT P.TITLE FROM PRODUCTS P ORDER BY 1",
     {"CUSTOMERS C"},
     {"C.NAME"},
     {},
     0,
     0,
     {"C.NAME||NAME"},
     {}},
    // An ORDER BY expression is kept as written beside the entries the
    // sorting panel shows.
    {"OrderByAnExpressionIsKept",
     "SELECT C.CITY, COUNT(*) AS FIELD_1 FROM CUSTOMERS C GROUP BY C.CITY ORDER BY COUNT(*) DESC, "
     "C.CITY",
     {"CUSTOMERS C"},
     {"C.CITY"},
     {},
     0,
     0,
     {"C.CITY||CITY", "COUNT(*)||FIELD_1"},
     {"C.CITY Ascending"}},
    {"WithClauseIsKept",
     "WITH OSLO AS (SELECT C.ID FROM CUSTOMERS C WHERE (C.CITY = 'Oslo')) SELECT O.TOTAL FROM "
     "ORDERS O WHERE (O.CUSTOMER_ID IN (SELECT OSLO.ID FROM OSLO))",
     {"ORDERS O"},
     {"O.TOTAL"},
     {},
     1,
     0,
     {"O.TOTAL||TOTAL"},
     {}},
    // A derived table is no table of the application's: it gets no box,
    // and the tables after it still do.
    {"DerivedTableBeforeATable",
     "SELECT X.NAME, O.TOTAL FROM (SELECT C.ID, C.NAME FROM CUSTOMERS C) X, ORDERS O WHERE (X.ID "
     "= O.CUSTOMER_ID)",
     {"ORDERS O"},
     {"O.TOTAL"},
     {},
     1,
     0,
     {"X.NAME||NAME", "O.TOTAL||TOTAL"},
     {}},
    {"Empty", "", {}, {}, {}, 0, 0, {}, {}},
};

class LoadTest : public AssemblyTest, public ::testing::WithParamInterface<TLoadCase> {};

TEST_P(LoadTest, ShowsTheStatementOnEveryViewAndWritesItBack) {
  const TLoadCase& C = GetParam();
  V->SetSQL(C.Sql);
  EXPECT_EQ(SQL(), C.Sql);
  EXPECT_EQ(Boxes(), C.Boxes);
  EXPECT_EQ(Ticked(), C.Ticked);
  EXPECT_EQ(Links(), C.Links);
  EXPECT_EQ(ConditionRows(TCustomVexar::vxpCriteria), C.WhereRows);
  EXPECT_EQ(ConditionRows(TCustomVexar::vxpGroupingCriteria), C.HavingRows);
  EXPECT_EQ(GridRows(), C.Grid);
  EXPECT_EQ(SortEntries(), C.Sort);
  // Showing every page changed nothing.
  EXPECT_EQ(SQL(), C.Sql);
}

INSTANTIATE_TEST_SUITE_P(Statements, LoadTest, ::testing::ValuesIn(LoadCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Each table is asked for by its name; a column the database lacks leaves
// the statement; a table the application does not know ends the loading of
// boxes there, while the statement keeps every table.
TEST_F(AssemblyTest, LoadingAsksByNameDropsMissingColumnsAndStopsAtAnUnknownTable) {
  V->SetSQL("SELECT C.NAME, C.NOPE FROM CUSTOMERS C");
  EXPECT_EQ(FAsked, (Strings{"CUSTOMERS"}));
  EXPECT_EQ(SQL(), "SELECT C.NAME FROM CUSTOMERS C");

  FAsked.clear();
  V->SetSQL("SELECT C.NAME, X.A, O.TOTAL FROM CUSTOMERS C, NOWHERE X, ORDERS O");
  EXPECT_EQ(FAsked, (Strings{"CUSTOMERS", "NOWHERE"}));
  EXPECT_EQ(Boxes(), (Strings{"CUSTOMERS C"}));
  EXPECT_EQ(Ticked(), (Strings{"C.NAME"}));
  EXPECT_EQ(SQL(), "SELECT C.NAME, X.A, O.TOTAL FROM CUSTOMERS C, NOWHERE X, ORDERS O");
}

// An exception from the application while boxes are made ends the load;
// the boxes made after it bind to their own definitions as usual.
TEST_F(AssemblyTest, AnExceptionWhileLoadingLeavesNoLoadInProgress) {
  V->OnAddRemoveTable = [](TCustomVexar*, TVXTable* Box, TVXAction, bool&) {
    if (Box->TableName() == "ORDERS")
      throw std::runtime_error("no orders today");
  };
  EXPECT_THROW(V->SetSQL("SELECT C.NAME, O.TOTAL FROM CUSTOMERS C, ORDERS O"), std::runtime_error);
  V->OnAddRemoveTable = nullptr;
  V->Clear();
  TDataSet* DataSet = nullptr;
  TParams* Params = nullptr;
  V->OnGetTableFields("PRODUCTS", DataSet, Params);
  V->TableList()->AddTable("PRODUCTS", DataSet);
  Row("PRODUCTS.TITLE")->SetCheck(true);
  EXPECT_EQ(SQL(), "SELECT PRODUCTS.TITLE FROM PRODUCTS");
}

// A stored procedure's box: its output row is ticked, its input parameter
// is neither asked for nor added to the statement a second time.
TEST_F(AssemblyTest, AProcedureLoadsWithoutAskingForItsParameters) {
  TDataSet Result;
  Result.Fields().Add("X", ftInteger);
  Result.Fields().Add("Y", ftString);
  TParams Params;
  Params.CreateParam(ftInteger, "C", ptInput);
  Params.CreateParam(ftInteger, "X", ptOutput);
  V->OnGetTableFields = [&](const std::string& Name, TDataSet*& DataSet, TParams*& P) {
    if (Name == "GET_ORDERS") {
      DataSet = &Result;
      P = &Params;
    }
  };
  int Asked = 0;
  V->OnEnterProcParameter = [&](TCustomVexar*, TVXTable*, TVXListItem*) { ++Asked; };
  V->SetSQL("SELECT G.X FROM GET_ORDERS(:C) G");
  EXPECT_EQ(Asked, 0);
  EXPECT_EQ(Boxes(), (Strings{"GET_ORDERS G"}));
  EXPECT_EQ(Ticked(), (Strings{"G.X"}));
  EXPECT_EQ(V->Parser()->TableDefs()->Items(0)->FieldDefs()->Count(), 2);
  EXPECT_EQ(SQL(), "SELECT G.X FROM GET_ORDERS(:C) G");
}

}  // namespace
}  // namespace Vexar
