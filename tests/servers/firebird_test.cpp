// The InterBase/Firebird dialect on a real engine: the embedded Firebird
// engine, with a private configuration root and lock folder, opens two
// databases in a temporary folder (SQL dialect 3 and SQL dialect 1) and runs
// each statement and the text the parser writes back from it; both must be
// accepted and return the same rows, and writing the text read back gives
// that text again.
#include <ibase.h>

#include <memory>
#include <string>
#include <vector>

#include "dialects/ibparser.h"
#include "parser/parsererror.h"
#include "serverkit.h"

namespace Vexar {
namespace {

using namespace ServerKit;

// Tables with mixed-case and keyword names (dialect 3), and a selectable
// procedure with two parameters.
const char* const kSchema3[] = {
    "CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40) NOT NULL, "
    "CITY VARCHAR(40))",
    "CREATE TABLE PRODUCTS (ID INTEGER NOT NULL PRIMARY KEY, TITLE VARCHAR(40) NOT NULL, "
    "CATEGORY VARCHAR(20), PRICE NUMERIC(6,2))",
    "CREATE TABLE ORDERS (ID INTEGER NOT NULL PRIMARY KEY, CUSTOMER_ID INTEGER, "
    "STATUS VARCHAR(10), \"DATE\" DATE, \"TYPE\" VARCHAR(10))",
    "CREATE TABLE \"Order Lines\" (\"OrderId\" INTEGER, \"ProductId\" INTEGER, QTY INTEGER, "
    "PRICE NUMERIC(6,2))",
    "CREATE TABLE \"notes\" (\"id\" INTEGER, \"Note\" VARCHAR(40))",
    "CREATE PROCEDURE ORDERS_OF (CUST INTEGER, MIN_QTY INTEGER) "
    "RETURNS (ORDER_ID INTEGER, TOTAL INTEGER) AS BEGIN "
    "  FOR SELECT O.ID, SUM(L.QTY) FROM ORDERS O JOIN \"Order Lines\" L "
    "  ON L.\"OrderId\" = O.ID WHERE O.CUSTOMER_ID = :CUST GROUP BY O.ID "
    "  HAVING SUM(L.QTY) >= :MIN_QTY INTO :ORDER_ID, :TOTAL DO SUSPEND; "
    "END",
};
// The rows hold NULLs in several columns, quotes doubled inside literals, two equal lines in
// "Order Lines" for order 12, order 14 for customer 9 whom CUSTOMERS lacks, and customers 5 and 6
// with no order, so outer joins, DISTINCT and UNION give results that differ from their plainer
// forms.
const char* const kRows3[] = {
    "INSERT INTO CUSTOMERS VALUES (1, 'Ann', 'Oslo')",
    "INSERT INTO CUSTOMERS VALUES (2, 'Bob', NULL)",
    "INSERT INTO CUSTOMERS VALUES (3, 'O''Hara', 'Cork')",
    "INSERT INTO CUSTOMERS VALUES (4, 'Dee', 'Oslo')",
    "INSERT INTO CUSTOMERS VALUES (5, 'Ann', 'Bergen')",
    "INSERT INTO CUSTOMERS VALUES (6, '\"Quoted\"', 'Cork')",
    "INSERT INTO PRODUCTS VALUES (1, 'Tea', 'drink', 2.5)",
    "INSERT INTO PRODUCTS VALUES (2, 'Scone''s jam', 'food', 4.0)",
    "INSERT INTO PRODUCTS VALUES (3, 'Coffee', 'drink', 3.0)",
    "INSERT INTO PRODUCTS VALUES (4, 'Mystery', NULL, NULL)",
    "INSERT INTO PRODUCTS VALUES (5, '50% off', 'food', 1.0)",
    "INSERT INTO ORDERS VALUES (10, 1, 'open', '2024-01-02', 'web')",
    "INSERT INTO ORDERS VALUES (11, 1, 'paid', '2024-01-05', 'shop')",
    "INSERT INTO ORDERS VALUES (12, 2, 'paid', NULL, NULL)",
    "INSERT INTO ORDERS VALUES (13, 3, NULL, '2024-02-01', 'web')",
    "INSERT INTO ORDERS VALUES (14, 9, 'open', '2024-02-03', 'web')",
    "INSERT INTO ORDERS VALUES (15, 4, 'paid', '2024-03-01', 'shop')",
    "INSERT INTO ORDERS VALUES (16, 4, 'paid', '2024-03-01', 'web')",
    "INSERT INTO \"Order Lines\" VALUES (10, 1, 2, 2.5)",
    "INSERT INTO \"Order Lines\" VALUES (10, 2, 1, 4.0)",
    "INSERT INTO \"Order Lines\" VALUES (11, 3, 5, 3.0)",
    "INSERT INTO \"Order Lines\" VALUES (12, 1, 1, 2.5)",
    "INSERT INTO \"Order Lines\" VALUES (12, 1, 1, 2.5)",
    "INSERT INTO \"Order Lines\" VALUES (13, 4, 3, NULL)",
    "INSERT INTO \"Order Lines\" VALUES (15, 5, 10, 1.0)",
    "INSERT INTO \"Order Lines\" VALUES (16, 2, NULL, 4.0)",
    "INSERT INTO \"Order Lines\" VALUES (14, 3, 1, 3.0)",
    "INSERT INTO \"notes\" VALUES (1, 'first')",
    "INSERT INTO \"notes\" VALUES (3, 'it''s late')",
};

// Dialect 1 knows no quoted names: plain upper-case tables.
const char* const kSchema1[] = {
    "CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), "
    "CITY VARCHAR(40))",
    "CREATE TABLE ORDERS (ID INTEGER NOT NULL PRIMARY KEY, CUSTOMER_ID INTEGER, "
    "STATUS VARCHAR(10))",
};
// Customers 2 and 4 have no order and order 13 names customer 9, who is not in CUSTOMERS, so the
// left join of the dialect 1 cases yields rows with NULL order columns as well as unmatched orders
// being dropped.
const char* const kRows1[] = {
    "INSERT INTO CUSTOMERS VALUES (1, 'Ann', 'Oslo')",
    "INSERT INTO CUSTOMERS VALUES (2, 'Bob', NULL)",
    "INSERT INTO CUSTOMERS VALUES (3, 'O''Hara', 'Cork')",
    "INSERT INTO CUSTOMERS VALUES (4, 'Dee', 'Oslo')",
    "INSERT INTO ORDERS VALUES (10, 1, 'open')",
    "INSERT INTO ORDERS VALUES (11, 1, 'paid')",
    "INSERT INTO ORDERS VALUES (12, 3, NULL)",
    "INSERT INTO ORDERS VALUES (13, 9, 'open')",
};

// Turns an engine status vector into text: fb_interpret writes one message into Buffer, advances P
// past it and returns the message length, so the loop ends at the end of the vector. An empty
// result becomes "unknown error", because the callers treat an empty text as success.
std::string StatusText(const ISC_STATUS* Status) {
  std::string R;
  char Buffer[512];
  const ISC_STATUS* P = Status;
  while (fb_interpret(Buffer, sizeof Buffer, &P) > 0)
    R += std::string(Buffer) + "\n";
  return R.empty() ? "unknown error" : R;
}

// One database of the embedded engine, opened with one SQL dialect.
class TFirebirdDatabase {
 public:
  // Only stores the file name and dialect; nothing talks to the engine until Create, and FDb stays
  // 0 until then.
  TFirebirdDatabase(std::string File, unsigned short Dialect)
      : FFile(std::move(File)), FDialect(Dialect) {}
  // Detaches only a database that Create attached; a handle of 0 means there is nothing to
  // release. The status of the detach is not looked at.
  ~TFirebirdDatabase() {
    ISC_STATUS_ARRAY Status;
    if (FDb)
      isc_detach_database(Status, &FDb);
  }

  // Creates the database and runs each statement in its own transaction;
  // the engine's message on failure.
  std::string Create(const std::vector<const char*>& Statements) {
    ISC_STATUS_ARRAY Status;
    isc_tr_handle Tr = 0;
    // CREATE DATABASE goes through execute_immediate with FDb 0 and no transaction; on success the
    // engine leaves FDb attached to the new file, which every later call uses.
    const std::string Create =
        "CREATE DATABASE '" + FFile + "' USER 'SYSDBA' DEFAULT CHARACTER SET UTF8";
    if (isc_dsql_execute_immediate(Status, &FDb, &Tr, 0, Create.c_str(), FDialect, nullptr))
      return StatusText(Status);
    // Each statement gets a fresh transaction handle (Tr reset to 0) and is committed before the
    // next starts, so each insert runs after the CREATE TABLE that precedes it in the list is
    // committed. The statement text is appended to the engine message so the failing line can be
    // found.
    for (const char* S : Statements) {
      Tr = 0;
      if (isc_start_transaction(Status, &Tr, 1, &FDb, 0, nullptr) ||
          isc_dsql_execute_immediate(Status, &FDb, &Tr, 0, S, FDialect, nullptr))
        return StatusText(Status) + S;
      if (isc_commit_transaction(Status, &Tr))
        return StatusText(Status) + S;
    }
    // An empty text is the one success value; SetUpTestSuite stops on anything else.
    return "";
  }

  // The rows of S, each one text with a marker for NULL; the engine's
  // message instead when it rejects S. Every column is fetched as text.
  std::vector<std::string> Rows(const std::string& S, std::string& Error) {
    std::vector<std::string> R;
    ISC_STATUS_ARRAY Status;
    isc_tr_handle Tr = 0;
    isc_stmt_handle Stmt = 0;
    if (isc_start_transaction(Status, &Tr, 1, &FDb, 0, nullptr)) {
      Error = StatusText(Status);
      return R;
    }
    // The descriptor has room for 64 output columns; sqln tells the engine that size, and prepare
    // sets sqld to the number of columns the statement returns.
    std::vector<char> Area(XSQLDA_LENGTH(64));
    auto* Da = reinterpret_cast<XSQLDA*>(Area.data());
    Da->version = SQLDA_VERSION1;
    Da->sqln = 64;
    // Every column is asked back as a VARCHAR of at most Width bytes; its buffer holds a two-byte
    // length followed by the text.
    constexpr short Width = 200;
    std::vector<std::vector<char>> Data;
    std::vector<short> Nulls(64);
    if (isc_dsql_allocate_statement(Status, &FDb, &Stmt) ||
        isc_dsql_prepare(Status, &Tr, &Stmt, 0, S.c_str(), FDialect, Da)) {
      Error = StatusText(Status);
    } else {
      // Overriding each column's type with SQL_VARYING | 1 makes the engine convert every value to
      // text; the low bit marks the column nullable, so the engine writes the NULL flag through
      // sqlind into Nulls[i].
      for (int i = 0; i < Da->sqld; ++i) {
        XSQLVAR& V = Da->sqlvar[i];
        Data.emplace_back(Width + sizeof(short));
        V.sqltype = SQL_VARYING | 1;
        V.sqlsubtype = 0;
        V.sqlscale = 0;
        V.sqllen = Width;
        V.sqldata = Data.back().data();
        V.sqlind = &Nulls[i];
      }
      // The statement takes no input parameters, hence the null input descriptor; the 1 is the
      // descriptor version.
      if (isc_dsql_execute(Status, &Tr, &Stmt, 1, nullptr)) {
        Error = StatusText(Status);
      } else {
        ISC_STATUS Fetched;
        // isc_dsql_fetch returns 0 for each row and 100 once the cursor is exhausted; any other
        // value is an error, whose message goes to Error while the rows fetched so far stay in R.
        while ((Fetched = isc_dsql_fetch(Status, &Stmt, 1, Da)) == 0) {
          std::string Line;
          for (int i = 0; i < Da->sqld; ++i) {
            // A nonzero indicator means NULL; "<null>|" keeps a NULL apart from an empty string,
            // which gives just "|".
            if (Nulls[i]) {
              Line += "<null>|";
              continue;
            }
            // The first two bytes are the length of the text that follows: "Oslo" comes back as
            // length 4 and then the four letters, giving "Oslo|".
            short Length;
            memcpy(&Length, Data[i].data(), sizeof Length);
            Line += std::string(Data[i].data() + sizeof Length, Length) + "|";
          }
          R.push_back(Line);
        }
        if (Fetched != 100)
          Error = StatusText(Status);
      }
      // DSQL_drop frees the statement handle; this runs only on the path where allocation and
      // prepare succeeded.
      isc_dsql_free_statement(Status, &Stmt, DSQL_drop);
    }
    // The transaction is rolled back on every path that started it: Rows only reads, and ending it
    // this way leaves both databases unchanged for the next case.
    isc_rollback_transaction(Status, &Tr);
    return R;
  }

 private:
  std::string FFile;
  unsigned short FDialect;
  // 0 until Create attaches a database; the destructor uses it to decide whether to detach.
  isc_db_handle FDb = 0;
};

// Fixture whose statics are shared by every test of the suite: the temporary folder, the engine's
// environment and both databases are made once in SetUpTestSuite and torn down after the last
// test.
class FirebirdRoundTrip : public ::testing::Test {
 protected:
  // Owns the temporary folder holding the configuration root, the lock files, the security
  // database and both database files.
  static inline TTempDir* Dir = nullptr;
  static inline TFirebirdDatabase* Db3 = nullptr;
  static inline TFirebirdDatabase* Db1 = nullptr;
  // Empty when both databases are ready; otherwise the first failure, which SetUp reports for
  // every test.
  static inline std::string SetupError;

  // The engine reads its configuration from a private root that borrows
  // the installed plug-ins and messages, and keeps its lock files in the
  // temporary folder: nothing of the system's own Firebird is touched.
  static void SetUpTestSuite() {
    Dir = new TTempDir;
    const std::string T = Dir->Path();
    // An empty path leaves Db3 and Db1 null; SetUp then fails each test before either is used, and
    // TearDownTestSuite deletes the null pointers harmlessly.
    if (T.empty()) {
      SetupError = "cannot make a temporary folder";
      return;
    }
    namespace fs = std::filesystem;
    // VEXAR_FIREBIRD_ROOT is the installed engine's folder; of its plug-ins, character sets, UDFs,
    // messages and plug-in list only those that exist are linked into Root, so a missing one is
    // skipped rather than making create_symlink throw.
    const fs::path Root = T + "/root", Lib = VEXAR_FIREBIRD_ROOT;
    fs::create_directories(Root);
    fs::create_directories(T + "/lock");
    for (const char* Name : {"plugins", "intl", "UDF", "firebird.msg", "plugins.conf"})
      if (fs::exists(Lib / Name))
        fs::create_symlink(Lib / Name, Root / Name);
    // A firebird.conf of its own points the security database into the temporary folder.
    WriteFile((Root / "firebird.conf").string(), "SecurityDatabase = " + T + "/security3.fdb\n");
    // Both variables must be set before the first engine call, which is the CREATE DATABASE in
    // Create; the engine takes its configuration root and lock folder from them.
    setenv("FIREBIRD", Root.c_str(), 1);
    setenv("FIREBIRD_LOCK", (T + "/lock").c_str(), 1);

    // Each database gets its schema statements followed by its rows in one list, so Create commits
    // the tables before filling them.
    std::vector<const char*> All3(std::begin(kSchema3), std::end(kSchema3));
    All3.insert(All3.end(), std::begin(kRows3), std::end(kRows3));
    std::vector<const char*> All1(std::begin(kSchema1), std::end(kSchema1));
    All1.insert(All1.end(), std::begin(kRows1), std::end(kRows1));
    Db3 = new TFirebirdDatabase(T + "/shop3.fdb", 3);
    Db1 = new TFirebirdDatabase(T + "/shop1.fdb", 1);
    // Db1 is created only when Db3 succeeded, so SetupError holds the first failure.
    SetupError = Db3->Create(All3);
    if (SetupError.empty())
      SetupError = Db1->Create(All1);
  }
  static void TearDownTestSuite() {
    // The databases are detached first, then fb_shutdown stops the embedded engine, and the
    // temporary folder goes last, once nothing holds its files open.
    delete Db1;
    delete Db3;
    fb_shutdown(0, fb_shutrsn_app_stopped);
    delete Dir;
  }
  void SetUp() override {
    // FAIL inside SetUp ends the test before its body runs, so no test touches a database the
    // suite could not build.
    if (!SetupError.empty())
      FAIL() << "Firebird: " << SetupError;
  }
};

struct TCase {
  // Which of the two server flavours the parser writes for; the IB cases show that the ROWS clause
  // read for InterBase also runs on Firebird.
  TVXIBSQLServer Server;
  const char* Statement;
  bool Ordered;         // ORDER BY fixes the order of every row
  bool NoRows = false;  // the statement returns no row
};

// Statement and written-back text must run on Db with the same rows.
void CheckCases(TFirebirdDatabase& Db, TVXSQLDialect Dialect, const std::vector<TCase>& Cases) {
  // A fresh parser for each case, set to the case's server and to the scanner dialect matching the
  // database, so no state carries over between statements.
  for (const TCase& C : Cases) {
    auto P = TVXSelectParser::Create<TVXIBSelectParser>();
    P->SetSQLServer(C.Server);
    P->IBScanner()->SetSQLDialect(Dialect);
    std::string Text;
    // When WriteBack returns false the case goes no further; nothing is run on the engine for it.
    if (!WriteBack(*P, C.Statement, Text))
      continue;
    // The statement is run as given first: if the engine rejects it, that alone is reported and
    // the written text is not judged against it.
    std::string WantError, GotError;
    const auto Want = Db.Rows(C.Statement, WantError);
    const auto Got = Db.Rows(Text, GotError);
    EXPECT_EQ(WantError, "") << C.Statement;
    if (!WantError.empty())
      continue;
    EXPECT_EQ(GotError, "") << "the engine rejects the text written from\n"
                            << C.Statement << "\n"
                            << Text;
    // Checks that each case exercises what it claims: NoRows cases such as FIRST 0 must come back
    // empty, all others with at least one row, so an empty result on both sides cannot pass for
    // agreement.
    EXPECT_EQ(Want.empty(), C.NoRows) << C.Statement;
    // Ordered tells ExpectSameRows whether the order of the rows is part of the result.
    ExpectSameRows(Want, Got, C.Ordered, C.Statement, Text);
  }
}

// Short names for the two server flavours used in the case tables.
const auto IB = qssInterBase;
const auto FB = qssFireBird;

// All cases run on the dialect 3 database, where double quotes enclose names such as "DATE" and
// "Order Lines"; a case is Ordered only when its ORDER BY settles every row, as in ORDER BY NAME
// DESC, ID, where ID breaks the tie between the two customers named Ann.
TEST_F(FirebirdRoundTrip, Dialect3StatementsReturnTheSameRows) {
  CheckCases(
      *Db3, qibDialect3,
      {
          {FB, "SELECT FIRST 2 ID, NAME FROM CUSTOMERS ORDER BY ID", true},
          {FB, "SELECT FIRST 2 SKIP 1 ID, NAME FROM CUSTOMERS ORDER BY NAME DESC, ID", true},
          {FB, "SELECT SKIP 4 ID FROM CUSTOMERS ORDER BY ID DESC", true},
          {FB, "SELECT FIRST 3 DISTINCT CITY FROM CUSTOMERS WHERE CITY IS NOT NULL ORDER BY CITY",
           true},
          {FB, "SELECT FIRST 0 ID FROM CUSTOMERS", false, true},
          {FB, "SELECT FIRST 2 SKIP 0 ID FROM CUSTOMERS ORDER BY ID", true},
          // Small letters outside quotes are the server's upper-case names.
          {FB, "select c.name, o.id from customers c join orders o on o.customer_id = c.id", false},
          {FB,
           "SELECT O.ID, O.\"DATE\", O.\"TYPE\" FROM ORDERS O WHERE O.\"TYPE\" = 'web' AND "
           "O.\"DATE\" >= '2024-02-01' ORDER BY O.\"DATE\" DESC, O.ID",
           true},
          {FB,
           "SELECT \"id\", \"Note\" FROM \"notes\" WHERE \"Note\" <> 'it''s late' OR \"id\" = 3",
           false},
          {FB,
           "SELECT C.NAME, N.\"Note\" FROM CUSTOMERS C LEFT JOIN \"notes\" N ON N.\"id\" = C.ID",
           false},
          {FB,
           "SELECT L.\"OrderId\", P.TITLE, L.QTY FROM \"Order Lines\" L JOIN PRODUCTS P ON "
           "P.ID = L.\"ProductId\" WHERE P.TITLE LIKE '%''%' OR P.CATEGORY IS NULL",
           false},
          {FB,
           "SELECT C.NAME, P.TITLE FROM \"Order Lines\" L INNER JOIN ORDERS O ON O.ID = "
           "L.\"OrderId\" INNER JOIN CUSTOMERS C ON C.ID = O.CUSTOMER_ID INNER JOIN PRODUCTS P ON "
           "P.ID = L.\"ProductId\" AND P.PRICE = L.PRICE",
           false},
          {FB, "SELECT C.ID, O.ID FROM CUSTOMERS C RIGHT JOIN ORDERS O ON O.CUSTOMER_ID = C.ID",
           false},
          {FB,
           "SELECT C.ID, O.ID FROM CUSTOMERS C FULL OUTER JOIN ORDERS O ON O.CUSTOMER_ID = C.ID",
           false},
          {FB,
           "SELECT O.CUSTOMER_ID, COUNT(*), SUM(L.QTY) FROM ORDERS O JOIN \"Order Lines\" L ON "
           "L.\"OrderId\" = O.ID WHERE O.STATUS IN ('paid', 'open') OR O.STATUS IS NULL GROUP BY "
           "O.CUSTOMER_ID HAVING NOT COUNT(*) = 1 OR SUM(L.QTY) > 4 ORDER BY 1",
           true},
          {FB,
           "SELECT NAME || ' from ' || CITY, UPPER(NAME) FROM CUSTOMERS WHERE NOT ID BETWEEN 2 "
           "AND 4",
           false},
          // Selectable procedures with their parameters.
          {FB, "SELECT * FROM ORDERS_OF(1, 0)", false},
          {FB, "SELECT P.ORDER_ID, P.TOTAL FROM ORDERS_OF(4, 1) P WHERE P.TOTAL > 1", false},
          {FB, "SELECT FIRST 1 ORDER_ID FROM ORDERS_OF(1, 2) ORDER BY ORDER_ID DESC", true},
          // The ROWS clause written for InterBase servers is Firebird's too.
          {IB, "SELECT ID FROM CUSTOMERS ORDER BY ID ROWS 2", true},
          {IB, "SELECT ID FROM CUSTOMERS ROWS 0", false, true},
          {IB, "SELECT ID, NAME FROM CUSTOMERS ORDER BY NAME, ID ROWS 2 TO 4", true},
          {IB, "SELECT CITY, COUNT(*) FROM CUSTOMERS GROUP BY CITY ORDER BY 2 DESC, 1 ROWS 1 TO 1",
           true},
          // Quoted names with blanks, comments, HAVING without GROUP BY,
          // ROWS for Firebird, words for values, the rest of a join's ON.
          {FB,
           "SELECT L.\"OrderId\" AS \"the order\", L.QTY FROM \"Order Lines\" L WHERE L.QTY > 1 "
           "ORDER BY \"the order\", 2",
           true},
          {FB, "SELECT NAME -- the name\r\nFROM CUSTOMERS /* all */ WHERE ID < 4", false},
          {FB, "SELECT COUNT(*) FROM ORDERS HAVING COUNT(*) > 2", false},
          {FB, "SELECT ID FROM CUSTOMERS ORDER BY ID ROWS 2 TO 3", true},
          {FB, "SELECT ID FROM ORDERS WHERE STATUS IS NULL OR \"DATE\" < CURRENT_DATE", false},
          {FB,
           "SELECT C.NAME, O.ID FROM CUSTOMERS C LEFT JOIN ORDERS O ON O.CUSTOMER_ID = C.ID AND "
           "O.STATUS = 'paid'",
           false},
          // Expressions: CASE, CAST, aggregate DISTINCT, ||, typed literals,
          // EXTRACT, SUBSTRING, TRIM, exponents, != and a value without a table.
          {FB,
           "SELECT ID, CASE WHEN CITY IS NULL THEN 'none' WHEN ID > 3 THEN NAME || '!' ELSE "
           "CITY END AS PLACE FROM CUSTOMERS",
           false},
          {FB,
           "SELECT CASE CITY WHEN 'Oslo' THEN 1 ELSE 0 END, CAST(ID AS VARCHAR(10)) FROM "
           "CUSTOMERS",
           false},
          {FB, "SELECT COUNT(DISTINCT CITY), COUNT(ALL CITY) FROM CUSTOMERS", false},
          {FB,
           "SELECT ID, EXTRACT(YEAR FROM O.\"DATE\"), SUBSTRING(O.\"TYPE\" FROM 1 FOR 2), "
           "TRIM(LEADING 'w' FROM O.\"TYPE\") FROM ORDERS O WHERE O.\"DATE\" > DATE '2024-01-31'",
           false},
          {FB, "SELECT ID * 1.5e1, ID FROM CUSTOMERS WHERE ID != 2", false},
          {FB, "SELECT 1 + 2 FROM RDB$DATABASE", false},
          {FB,
           "SELECT C.NAME, (SELECT COUNT(*) FROM ORDERS O WHERE O.CUSTOMER_ID = C.ID) FROM "
           "CUSTOMERS C WHERE EXISTS (SELECT 1 FROM ORDERS O WHERE O.CUSTOMER_ID = C.ID) AND C.ID "
           "IN (SELECT FIRST 2 CUSTOMER_ID FROM ORDERS ORDER BY ID) OR C.ID > ALL (SELECT ID FROM "
           "ORDERS)",
           false},
          // LIKE ... ESCAPE, numbers from their point.
          {FB,
           "SELECT ID * .5, ID FROM PRODUCTS WHERE TITLE LIKE '%!%%' ESCAPE '!' OR TITLE NOT LIKE "
           "'T%' ESCAPE '#' AND ID > .5",
           false},
          // Joins kept as read, parenthesised joins, derived tables.
          {FB, "SELECT C.NAME, P.TITLE FROM CUSTOMERS C CROSS JOIN PRODUCTS P WHERE P.ID < 3",
           false},
          {FB, "SELECT C.NAME, P.TITLE FROM CUSTOMERS C NATURAL JOIN PRODUCTS P", false},
          {FB, "SELECT C.NAME, P.TITLE FROM CUSTOMERS C JOIN PRODUCTS P USING (ID)", false},
          {FB,
           "SELECT C.NAME, O.ID FROM CUSTOMERS C LEFT JOIN ORDERS O ON O.CUSTOMER_ID = C.ID OR "
           "O.STATUS IS NULL",
           false},
          {FB,
           "SELECT C.NAME, L.QTY FROM CUSTOMERS C LEFT JOIN (ORDERS O JOIN \"Order Lines\" L ON "
           "L.\"OrderId\" = O.ID) ON O.CUSTOMER_ID = C.ID",
           false},
          {FB,
           "SELECT X.N, C.NAME FROM (SELECT CUSTOMER_ID, COUNT(*) AS N FROM ORDERS GROUP BY "
           "CUSTOMER_ID) X JOIN CUSTOMERS C ON C.ID = X.CUSTOMER_ID",
           false},
          // Compound statements, WITH, and the standard limits.
          {FB, "SELECT NAME FROM CUSTOMERS UNION SELECT TITLE FROM PRODUCTS", false},
          {FB, "SELECT ID FROM CUSTOMERS UNION ALL SELECT ID FROM ORDERS ORDER BY 1 DESC", true},
          {FB,
           "WITH RECURSIVE CNT (X) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT X + 1 FROM CNT "
           "WHERE X < 5) SELECT X FROM CNT",
           false},
          {FB, "SELECT ID FROM CUSTOMERS ORDER BY ID OFFSET 1 ROWS FETCH NEXT 2 ROWS ONLY", true},
          // IS DISTINCT FROM, collations, NULLS FIRST and LAST, hexadecimal
          // numbers, windows of PARTITION BY and ORDER BY.
          {FB,
           "SELECT ID, CITY, 0x10 + ID FROM CUSTOMERS WHERE CITY IS DISTINCT FROM 'Oslo' AND NAME "
           "IS NOT DISTINCT FROM NAME ORDER BY CITY COLLATE UNICODE_CI DESC NULLS LAST, ID",
           true},
          {FB, "SELECT ID FROM CUSTOMERS ORDER BY CITY NULLS FIRST, ID", true},
          // CONTAINING, STARTING WITH and SIMILAR TO.
          {FB,
           "SELECT ID FROM CUSTOMERS WHERE NAME CONTAINING 'n' OR CITY NOT STARTING WITH 'O' AND "
           "NAME SIMILAR TO '[A-M]%' ORDER BY ID",
           true},
          {IB, "SELECT ID FROM CUSTOMERS WHERE NAME NOT CONTAINING 'n' OR CITY STARTING 'O'",
           false},
          // Date arithmetic with units in words.
          {FB,
           "SELECT ID, DATEADD(2 DAY TO CAST('2024-01-30' AS DATE)), DATEADD(MONTH, 1, DATE "
           "'2024-01-31') FROM CUSTOMERS WHERE DATEDIFF(DAY FROM DATE '2024-01-01' TO DATE "
           "'2024-03-01') = 60 ORDER BY ID",
           true},
          // A select list that starts with a keyword.
          {FB,
           "SELECT CASE WHEN ID > 2 THEN 'big' ELSE 'small' END, NULL, CAST(ID AS VARCHAR(9)) "
           "FROM CUSTOMERS ORDER BY ID",
           true},
          // IS with a truth value (Firebird's boolean type).
          {FB,
           "SELECT ID, (CITY = 'Oslo') IS TRUE FROM CUSTOMERS WHERE (ID > 1) IS NOT FALSE AND NOT "
           "(CITY = 'x') IS UNKNOWN ORDER BY ID",
           true},
          {FB,
           "SELECT ID, CUSTOMER_ID, SUM(ID) OVER (PARTITION BY CUSTOMER_ID ORDER BY ID) AS S, "
           "COUNT(*) OVER () FROM ORDERS ORDER BY ID",
           false},
      });
}

// The engine refuses a ";" before the statement; the parser reports it.
TEST_F(FirebirdRoundTrip, ASemicolonBeforeTheStatementIsRefused) {
  // The engine's refusal is checked directly, without the parser; the parser must already throw
  // from SetExpression, so there is no written text to compare.
  const std::string Statement = ";SELECT ID FROM CUSTOMERS";
  std::string Error;
  EXPECT_TRUE(Db3->Rows(Statement, Error).empty());
  EXPECT_NE(Error, "");
  auto P = TVXSelectParser::Create<TVXIBSelectParser>();
  EXPECT_THROW(P->SetExpression(Statement), EVXParserError);
}

// The same round trip on the dialect 1 database with a dialect 1 scanner: small letters in names
// resolve to the upper-case tables, and double quotes enclose strings, as "Oslo" in the third
// case.
TEST_F(FirebirdRoundTrip, Dialect1NamesAreUpperCased) {
  CheckCases(
      *Db1, qibDialect1,
      {
          {FB, "select c.name, o.id from customers c left join orders o on o.customer_id = c.id",
           false},
          {FB, "select first 2 skip 1 name from customers order by id", true},
          // Double quotes enclose strings in dialect 1.
          {FB, "SELECT id, \"x\" FROM customers WHERE city = \"Oslo\" OR name = 'O''Hara'", false},
          {IB, "select Id from Customers order by Id rows 2 to 3", true},
      });
}

}  // namespace
}  // namespace Vexar
