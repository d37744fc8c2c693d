// Reading a statement and writing it back keeps its meaning: on a small
// SQLite database, the statement as written and the statement the model
// writes return the same rows, and writing, reading and writing again gives
// the same text.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "parser/parsererror.h"
#include "parser/selectparser.h"

namespace Vexar {
namespace {

// The data is chosen so that rewriting mistakes change results. Order 14 points at customer 9, who
// does not exist, and customers 5 and 6 have no orders, so LEFT, RIGHT and FULL joins each add
// different NULL-padded rows. NULL city, status, price and qty separate IS NULL from = NULL.
// Quotes and a percent sign inside texts test literal writing. The repeated order line
// (12,1,1,2.5) and the repeated ('hot',1) make DISTINCT and row counts matter. "order date",
// "Product Tags", "Tag" and "product id" need quoted names.
const char kSchema[] = R"sql(
CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT NOT NULL, city TEXT);
CREATE TABLE products (id INTEGER PRIMARY KEY, title TEXT NOT NULL, category TEXT, price REAL);
CREATE TABLE orders (id INTEGER PRIMARY KEY, customer_id INTEGER, status TEXT,
                     "order date" TEXT);
CREATE TABLE order_lines (order_id INTEGER, product_id INTEGER, qty INTEGER, price REAL);

INSERT INTO customers VALUES
  (1, 'Ann', 'Oslo'), (2, 'Bob', NULL), (3, 'O''Hara', 'Cork'), (4, 'Dee', 'Oslo'),
  (5, 'Ann', 'Bergen'), (6, '"Quoted"', 'Cork');
INSERT INTO products VALUES
  (1, 'Tea', 'drink', 2.5), (2, 'Scone''s jam', 'food', 4.0), (3, 'Coffee', 'drink', 3.0),
  (4, 'Mystery', NULL, NULL), (5, '50% off', 'food', 1.0);
INSERT INTO orders VALUES
  (10, 1, 'open', '2024-01-02'), (11, 1, 'paid', '2024-01-05'), (12, 2, 'paid', NULL),
  (13, 3, NULL, '2024-02-01'), (14, 9, 'open', '2024-02-03'), (15, 4, 'paid', '2024-03-01'),
  (16, 4, 'paid', '2024-03-01');
INSERT INTO order_lines VALUES
  (10, 1, 2, 2.5), (10, 2, 1, 4.0), (11, 3, 5, 3.0), (12, 1, 1, 2.5), (12, 1, 1, 2.5),
  (13, 4, 3, NULL), (15, 5, 10, 1.0), (16, 2, NULL, 4.0), (14, 3, 1, 3.0);
CREATE TABLE "Product Tags" ("Tag" TEXT, "product id" INTEGER);
INSERT INTO "Product Tags" VALUES ('hot', 1), ('hot', 3), ('sweet', 2), ('it''s "new"', 5),
  ('hot', 1);
)sql";

// Each case gets a new in-memory database, built in SetUp and closed in TearDown, so cases never
// share data or see each other's changes.
class SQLiteRoundTrip : public ::testing::Test {
 public:
  sqlite3* Db = nullptr;

  void SetUp() override {
    // ASSERT in SetUp ends the case before its body runs if the database cannot be opened.
    ASSERT_EQ(sqlite3_open(":memory:", &Db), SQLITE_OK);
    char* Error = nullptr;
    // On failure, sqlite3_exec sets Error to its message, which is streamed into the failure
    // report.
    ASSERT_EQ(sqlite3_exec(Db, kSchema, nullptr, nullptr, &Error), SQLITE_OK) << Error;
  }
  void TearDown() override { sqlite3_close(Db); }

  // The rows of S, each as one text with a marker for NULL; the statement
  // must run.
  std::vector<std::string> Rows(const std::string& S) {
    // Both the original and the written statement go through this same conversion, so they are
    // compared as text. For example, customer 2 selected as id, name, city becomes
    // "2|Bob|<null>|".
    std::vector<std::string> R;
    sqlite3_stmt* Stmt = nullptr;
    // A length of -1 makes SQLite read up to the terminating NUL. Only the first statement in the
    // text is compiled, since the tail pointer is not asked for.
    const int Prepared = sqlite3_prepare_v2(Db, S.c_str(), -1, &Stmt, nullptr);
    // EXPECT, not ASSERT, because ASSERT cannot be used in a function that returns a value. A
    // statement that does not compile is reported with SQLite's message and its text, and an empty
    // vector is returned.
    EXPECT_EQ(Prepared, SQLITE_OK) << sqlite3_errmsg(Db) << "\n" << S;
    if (Prepared != SQLITE_OK)
      return R;
    // Reading stops at the first step result other than SQLITE_ROW, keeping the rows gathered up
    // to then.
    while (sqlite3_step(Stmt) == SQLITE_ROW) {
      std::string Row;
      for (int i = 0; i < sqlite3_column_count(Stmt); ++i) {
        // sqlite3_column_text gives NULL only for an SQL NULL and converts numbers to their text,
        // so a NULL cell can be told apart from a text column.
        const unsigned char* V = sqlite3_column_text(Stmt, i);
        Row += (V ? reinterpret_cast<const char*>(V) : "<null>") + std::string("|");
      }
      R.push_back(Row);
    }
    // Finalizing releases the prepared statement. The early return above has no statement to
    // release.
    sqlite3_finalize(Stmt);
    return R;
  }
};

// Reads S into a new parser's model with SetExpression and writes the model back with
// GetExpression. A fresh parser on each call keeps one statement from affecting the next. Parse
// failures throw EVXParserError, which callers catch.
std::string Regenerate(const std::string& S) {
  auto P = TVXSelectParser::Create<TVXSelectParser>();
  P->SetExpression(S);
  return P->GetExpression();
}

// Each statement must parse, its written form must return the same rows on the same data, and
// writing that form again must give the same text.
TEST_F(SQLiteRoundTrip, RegeneratedStatementsReturnTheSameRows) {
  // One statement and whether its row order is fixed.
  struct TCase {
    const char* Statement;
    bool Ordered;  // ORDER BY fixes the order of every row
  } Cases[] = {
      {"SELECT id, name FROM customers WHERE city = 'Oslo' OR city = 'Cork' AND id > 3", false},
      {"SELECT id FROM customers WHERE NOT city = 'Oslo' OR name = 'Bob'", false},
      {"SELECT id FROM customers WHERE NOT (city = 'Oslo' OR name LIKE 'A%') AND id < 6", false},
      {"SELECT id FROM customers WHERE (id = 1 OR id = 2) AND (city IS NULL OR city <> 'Oslo')",
       false},
      {"SELECT id FROM orders WHERE customer_id IN (1, 3, 9) AND status NOT IN ('open')", false},
      {"SELECT id FROM orders WHERE status IS NULL OR id BETWEEN 11 AND 12", false},
      {"SELECT id FROM orders WHERE id NOT BETWEEN 11 AND 15 AND status IS NOT NULL", false},
      {"SELECT id, title FROM products WHERE title LIKE '%''%' OR title NOT LIKE '%e%'", false},
      {"SELECT id, price * 2 + 1, -price FROM products WHERE price < -1 OR price > -+2", false},
      {"SELECT c.name, o.id FROM customers c LEFT JOIN orders o ON c.id = o.customer_id", false},
      {"SELECT c.name, o.id FROM orders o LEFT OUTER JOIN customers c ON c.id = o.customer_id",
       false},
      {"SELECT c.id, o.id FROM customers c RIGHT JOIN orders o ON o.customer_id = c.id", false},
      {"SELECT c.id, o.id FROM customers c FULL OUTER JOIN orders o ON o.customer_id = c.id",
       false},
      // A star schema: order lines joined to orders and to products.
      {"SELECT l.qty, p.title, o.status FROM order_lines l INNER JOIN orders o ON "
       "l.order_id = o.id JOIN products p ON p.id = l.product_id WHERE p.category = 'drink'",
       false},
      {"SELECT l.qty, p.title FROM order_lines l JOIN products p ON (p.id = l.product_id AND "
       "p.price = l.price)",
       false},
      {"SELECT a.id, b.id FROM orders a JOIN orders b ON a.customer_id = b.customer_id AND "
       "a.id < b.id",
       false},
      {"SELECT o.customer_id, COUNT(*), SUM(l.qty) FROM orders o JOIN order_lines l ON "
       "l.order_id = o.id GROUP BY o.customer_id",
       false},
      {"SELECT o.customer_id, COUNT(*) AS n FROM orders o GROUP BY o.customer_id "
       "HAVING COUNT(*) > 1 OR o.customer_id = 2",
       false},
      {"SELECT COUNT(*) FROM orders o GROUP BY o.customer_id", false},
      {"SELECT city FROM customers GROUP BY city", false},
      {"SELECT DISTINCT name FROM customers", false},
      // Parts of JSON values.
      {"SELECT id, json_object('n', name) ->> '$.n' AS n FROM customers WHERE "
       "json_object('c', city)->'$.c' <> 'null'",
       false},
      {"SELECT name, id FROM customers ORDER BY name DESC, id", true},
      {"SELECT id, city FROM customers ORDER BY 2, 1 DESC", true},
      {"SELECT o.id, o.\"order date\" AS \"when\" FROM orders o WHERE o.\"order date\" >= "
       "'2024-02-01' ORDER BY o.\"order date\" ASC, o.id DESC",
       true},
      {"SELECT id, name n FROM customers WHERE name = '\"Quoted\"' OR name = 'O''Hara'", false},
      {"SELECT UPPER(LOWER(name)), LENGTH(city) FROM customers WHERE ABS(-id) > 2", false},
      {"SELECT o.id, c.name FROM orders o, customers c WHERE o.customer_id = c.id", false},
      // Unqualified columns over several tables stay unqualified.
      {"SELECT name, status, UPPER(title) FROM customers c JOIN orders o ON o.customer_id = c.id "
       "JOIN order_lines l ON l.order_id = o.id JOIN products p ON p.id = l.product_id",
       false},
      {"SELECT c.*, o.id FROM customers c JOIN orders o ON o.customer_id = c.id", false},
      // Star schemas: the lines in the middle, orders, customers and products around.
      {"SELECT c.name, p.title, l.qty FROM order_lines l JOIN orders o ON o.id = l.order_id "
       "JOIN customers c ON c.id = o.customer_id JOIN products p ON p.id = l.product_id",
       false},
      {"SELECT o.id, c.name, p.title FROM orders o LEFT JOIN customers c ON c.id = "
       "o.customer_id INNER JOIN order_lines l ON l.order_id = o.id LEFT OUTER JOIN products p "
       "ON p.id = l.product_id AND p.price = l.price",
       false},
      {"SELECT c.name, o.id, l.qty FROM customers c LEFT JOIN orders o ON o.customer_id = c.id "
       "LEFT JOIN order_lines l ON l.order_id = o.id",
       false},
      {"SELECT p.title, o.id FROM orders o RIGHT JOIN order_lines l ON l.order_id = o.id "
       "RIGHT OUTER JOIN products p ON p.id = l.product_id",
       false},
      {"SELECT p.title, t.\"Tag\" FROM products p JOIN \"Product Tags\" t ON t.\"product id\" = "
       "p.id "
       "WHERE t.\"Tag\" <> 'hot' OR p.title = 'Tea'",
       false},
      {"SELECT \"Tag\", COUNT(*) FROM \"Product Tags\" GROUP BY \"Tag\"", false},
      {"SELECT id FROM products WHERE title IN ('Tea', 'Scone''s jam', '50% off') OR category "
       "NOT IN ('food', 'drink')",
       false},
      {"SELECT id FROM orders WHERE customer_id NOT IN (1, 2) AND NOT (status = 'paid' OR "
       "status IS NULL)",
       false},
      {"SELECT id, 'say \"hi\", it''s', name FROM customers WHERE name <> 'it''s' AND NOT name "
       "LIKE '%\"%'",
       false},
      {"SELECT o.customer_id, SUM(l.qty) AS total, MIN(l.price), MAX(l.price), AVG(l.price) "
       "FROM orders o JOIN order_lines l ON l.order_id = o.id GROUP BY o.customer_id HAVING "
       "NOT COUNT(*) = 1 AND (SUM(l.qty) > 2 OR MIN(l.price) IS NULL)",
       false},
      {"SELECT customer_id, status, COUNT(*) FROM orders GROUP BY customer_id, status ORDER BY "
       "3 DESC, 1, 2 DESC",
       true},
      {"SELECT DISTINCT city, name FROM customers WHERE city IS NOT NULL", false},
      {"SELECT DISTINCT c.city FROM customers c JOIN orders o ON o.customer_id = c.id", false},
      {"SELECT DISTINCT l.product_id, l.price FROM order_lines l", false},
      {"SELECT c.city, c.id FROM customers c ORDER BY c.city DESC, c.id ASC", true},
      // Quoted names with blanks, comments, words that stand for values,
      // HAVING without GROUP BY, an alias named by ORDER BY.
      {"SELECT o.\"order date\" AS \"the day\", o.id FROM orders o WHERE o.\"order date\" IS NOT "
       "NULL ORDER BY \"the day\", o.id",
       true},
      {"SELECT name -- the name\r\nFROM customers /* all of them,\r\n but */ WHERE id < 4", false},
      // Empty statements before the statement, and a lone carriage return.
      {" ; ;SELECT name FROM customers\rWHERE id < 4\r", false},
      {"SELECT ALL id, TRUE, NULL FROM orders WHERE status = NULL OR customer_id = 1", false},
      {"SELECT COUNT(*) AS count FROM orders HAVING COUNT(*) > 2", false},
      {"SELECT c.name, o.id FROM customers c LEFT JOIN orders o ON c.id = o.customer_id AND "
       "o.status = 'paid'",
       false},
      {"SELECT id AS Ident FROM customers ORDER BY Ident DESC", true},
      {"SELECT o.id, c.name FROM orders o INNER JOIN customers c ON c.id = o.customer_id "
       "ORDER BY c.name, o.id DESC",
       true},
  };
  // Each statement is checked on its own, so one statement's failure is reported and the rest
  // still run.
  for (const TCase& C : Cases) {
    std::string Text;
    // A parse error is recorded with the statement, and the loop skips to the next case instead of
    // ending the test.
    try {
      Text = Regenerate(C.Statement);
    } catch (const EVXParserError& E) {
      ADD_FAILURE() << E.Message() << "\n" << C.Statement;
      continue;
    }
    // An empty written text would make the row comparison meaningless, so it ends the whole test.
    ASSERT_FALSE(Text.empty()) << C.Statement;
    // Both statements run on the same fixture database, so any difference in rows comes from the
    // rewriting alone.
    std::vector<std::string> Want = Rows(C.Statement), Got = Rows(Text);
    // Every statement must return rows, because two empty results would match even if the
    // rewriting lost the meaning.
    EXPECT_FALSE(Want.empty()) << "the statement should return rows: " << C.Statement;
    // Without ORDER BY, SQL leaves row order open, so both lists are sorted before comparing;
    // duplicates stay because vectors are sorted, not merged. Ordered cases are compared as
    // returned, which catches a lost or changed ORDER BY. For example, "ORDER BY name DESC, id"
    // must give O'Hara, Dee, Bob, Ann (id 1), Ann (id 5), then "Quoted", because a double quote
    // sorts below letters and the tie on Ann falls back to id.
    if (!C.Ordered) {
      std::sort(Want.begin(), Want.end());
      std::sort(Got.begin(), Got.end());
    }
    EXPECT_EQ(Got, Want) << C.Statement << "\nwritten back as:\n" << Text;
    // Writing the written text again must give it back unchanged, so the writer's output is stable
    // under a second pass through the parser.
    EXPECT_EQ(Regenerate(Text), Text) << C.Statement;
  }
}

// Written is matched as a substring, so each case pins down only the part of the layout it is
// about. The expected texts show the writer's style: "\r\n" line ends, two-space indents,
// identifiers in double quotes and FIELD_n names for unnamed expressions.
struct TFormCase {
  const char* Statement;
  const char* Written;  // found in the written statement
};

// Each statement is read, written as the expected text (found in the
// statement written), returns the rows of the statement as given (in any
// order), and writes back to itself.
void CheckForms(SQLiteRoundTrip& T, const std::vector<TFormCase>& Cases);

// The forms of SQL's expressions.
TEST_F(SQLiteRoundTrip, ExpressionFormsKeepTheirTextAndRows) {
  // *this passes the fixture, whose database CheckForms runs both statements on. The numbering of
  // FIELD_n counts only unnamed expressions. In "SELECT id, city = 'Oslo' AS oslo, NOT id > 3, id
  // BETWEEN 2 AND 4", the plain column and the one named oslo take no number, so NOT gets FIELD_1
  // and BETWEEN gets FIELD_2.
  CheckForms(
      *this,
      {
          {"SELECT id, CASE WHEN price > 2.5 THEN 'dear' WHEN price IS NULL OR id = 4 THEN 'none' "
           "ELSE 'cheap' END AS band FROM products",
           "CASE WHEN \"price\" > 2.5 THEN 'dear' WHEN \"price\" IS NULL OR \"id\" = 4 THEN 'none' "
           "ELSE 'cheap' END AS band"},
          {"SELECT id, CASE category WHEN 'food' THEN 1 WHEN 'drink' THEN 2 END FROM products",
           "CASE \"category\" WHEN 'food' THEN 1 WHEN 'drink' THEN 2 END AS FIELD_1"},
          {"SELECT id FROM products WHERE price = CASE WHEN id > 2 THEN 3.0 ELSE 2.5 END",
           "(\"price\" = CASE WHEN \"id\" > 2 THEN 3.0 ELSE 2.5 END)"},
          {"SELECT CAST(price AS INTEGER), CAST(id AS decimal(10,2)) FROM products",
           "CAST(\"price\" AS INTEGER) AS FIELD_1,\r\n  CAST(\"id\" AS DECIMAL(10, 2)) AS FIELD_2"},
          {"SELECT COUNT(DISTINCT city), COUNT(ALL city), COUNT(*) FROM customers",
           "COUNT(DISTINCT \"city\") AS FIELD_1,\r\n  COUNT(ALL \"city\") AS FIELD_2"},
          {"SELECT name || ' of ' || city, id % 4, id & 6, id | 1 FROM customers",
           "\"name\" || ' of ' || \"city\" AS FIELD_1,\r\n  \"id\" % 4 AS FIELD_2"},
          {"SELECT id FROM customers WHERE id != 2 AND city!='Oslo'", "(\"id\" <> 2) AND"},
          {"SELECT 1.5e3 * id, 2E-1 + id, 1e2, 7.0 FROM customers",
           "1.5e3 * \"id\" AS FIELD_1,\r\n  2E-1 + \"id\" AS FIELD_2"},
          {"SELECT X'414243', NULL, TRUE, FALSE FROM customers WHERE id = 1",
           "X'414243' AS FIELD_1"},
          // The letters of typed literals as aliases: X, N and B before a
          // point qualify columns.
          {"SELECT x.name, n.id, b.city, X'41' FROM customers x, orders n, customers b WHERE "
           "x.id = n.customer_id AND b.id = x.id",
           "\"x\".\"name\",\r\n  \"n\".\"id\",\r\n  \"b\".\"city\",\r\n  X'41' AS FIELD_1"},
          {"SELECT id, city = 'Oslo' AS oslo, NOT id > 3, id BETWEEN 2 AND 4 FROM customers",
           "\"city\" = 'Oslo' AS oslo,\r\n  NOT \"id\" > 3 AS FIELD_1,\r\n  \"id\" BETWEEN 2 AND 4 "
           "AS FIELD_2"},
          {"SELECT TRIM(name, 'O'), SUBSTR(name, 2, 2), COALESCE(city, 'x') FROM customers",
           "COALESCE(\"customers\".\"city\", 'x') AS FIELD_3"},
          {"SELECT id, (CASE WHEN (id > 2 AND id < 5) THEN -id END) FROM orders",
           "(CASE WHEN (\"id\" > 2 AND \"id\" < 5) THEN -\"id\" END)"},
          // Subqueries: nested statements written by the same writer.
          {"SELECT id FROM customers WHERE id IN (SELECT customer_id FROM orders WHERE status = "
           "'paid') AND city NOT IN (SELECT city FROM customers WHERE id = 5)",
           "(\"id\" IN (SELECT \r\n  \"orders\".\"customer_id\"\r\nFROM"},
          {"SELECT c.name, (SELECT COUNT(*) FROM orders o WHERE o.customer_id = c.id) AS n FROM "
           "customers c",
           "(SELECT \r\n  COUNT(*) AS FIELD_1\r\nFROM\r\n  \"orders\" \"o\""},
          {"SELECT id FROM customers c WHERE EXISTS (SELECT 1 FROM orders o WHERE o.customer_id = "
           "c.id) AND NOT EXISTS (SELECT 1 FROM orders o WHERE o.customer_id = c.id AND o.status "
           "IS "
           "NULL)",
           "(EXISTS (SELECT "},
          {"SELECT id FROM products WHERE price >= (SELECT AVG(price) FROM products) OR id = "
           "(SELECT "
           "MIN(product_id) FROM order_lines)",
           ">= (SELECT "},
          {"SELECT id, CASE WHEN id IN (SELECT customer_id FROM orders) THEN 'buyer' END FROM "
           "customers",
           "CASE WHEN \"id\" IN (SELECT "},
          // Statements without FROM.
          {"SELECT DISTINCT - 41 + + 3 AS col2", "-41 + +3 AS col2"},
          {"SELECT ALL CASE WHEN 1 > 0 THEN 'a' || 'b' END, 7 % 3, 2 != 3", "7 % 3 AS FIELD_2"},
          // A condition in parentheses as the first part of a value.
          {"SELECT id, (city = 'Oslo') OR id > 3, city ISNULL AND id > 1 OR id NOTNULL FROM "
           "customers",
           "(\"city\" = 'Oslo') OR \"id\" > 3 AS FIELD_1"},
          // Clauses after a list without FROM begin on their own line.
          {"SELECT 7 AS n WHERE 1 > 0 ORDER BY n", "7 AS n\r\nWHERE"},
          {"SELECT COUNT(*) HAVING COUNT(*) > 0", "\r\nHAVING"},
          {"SELECT id FROM orders WHERE \"order date\" > DATE('2024-01-31') AND -id < - - -12",
           "(\"order date\" > DATE('2024-01-31'))"},
          // LIKE with an escape character, numbers that start with their point,
          // the empty list and SQLite's postfix NULL tests.
          {"SELECT id FROM products WHERE title LIKE '50!%%' ESCAPE '!' OR title NOT LIKE '%e%' "
           "ESCAPE 'e'",
           "(\"title\" LIKE '50!%%' ESCAPE '!') OR"},
          {"SELECT id, .5 * id, id + .25e1 FROM customers WHERE id > .5",
           ".5 * \"id\" AS FIELD_1,\r\n  \"id\" + .25e1 AS FIELD_2"},
          {"SELECT id FROM orders WHERE status NOT IN () OR customer_id IN ()",
           "(\"status\" NOT IN ())"},
          {"SELECT id, city NOTNULL, city NOT NULL, city ISNULL FROM customers WHERE city NOT NULL "
           "AND name ISNULL OR id NOTNULL",
           "\"city\" IS NOT NULL AS FIELD_1"},
      });
}

// The forms of the FROM clause: joins the join definitions cannot hold are
// kept as read, derived tables and parenthesised joins as their text.
TEST_F(SQLiteRoundTrip, FromFormsKeepTheirTextAndRows) {
  // Each case's expected text names the join keyword and placement the writer must keep, such as
  // CROSS JOIN left in its place between other joins and NATURAL LEFT JOIN written as NATURAL LEFT
  // OUTER JOIN.
  CheckForms(
      *this,
      {
          {"SELECT c.name, p.title FROM customers c CROSS JOIN products p WHERE p.id < 3",
           "  \"customers\" \"c\" \r\n  CROSS JOIN \"products\" \"p\"\r\n"},
          {"SELECT * FROM customers AS c CROSS JOIN products p JOIN orders o ON o.customer_id = "
           "c.id",
           "CROSS JOIN \"products\" \"p\"\r\n  INNER JOIN \"orders\" \"o\" ON "},
          {"SELECT * FROM orders o JOIN customers c ON c.id = o.customer_id CROSS JOIN products",
           "ON (\"o\".\"customer_id\" = \"c\".\"id\")\r\n  CROSS JOIN \"products\""},
          {"SELECT * FROM order_lines NATURAL JOIN products", "NATURAL JOIN \"products\""},
          {"SELECT * FROM customers c NATURAL LEFT JOIN orders", "NATURAL LEFT OUTER JOIN"},
          {"SELECT * FROM order_lines l JOIN products p USING (price) JOIN customers USING (id)",
           "INNER JOIN \"products\" \"p\" USING (\"price\")\r\n  INNER JOIN \"customers\" USING "
           "(\"id\")"},
          {"SELECT c.name, o.id FROM customers c LEFT JOIN orders o ON o.customer_id = c.id OR "
           "o.status IS NULL",
           "LEFT OUTER JOIN \"orders\" \"o\" ON (\"o\".\"customer_id\" = \"c\".\"id\" OR "
           "\"o\".\"status\" IS NULL)"},
          {"SELECT c.name, o.id FROM customers c JOIN orders o ON o.customer_id + 0 = c.id",
           "ON (\"o\".\"customer_id\" + 0 = \"c\".\"id\")"},
          {"SELECT c.name, l.qty FROM customers c LEFT JOIN (orders o JOIN order_lines l ON "
           "l.order_id = o.id) ON o.customer_id = c.id",
           "LEFT OUTER JOIN (\"orders\" \"o\" \r\n  INNER JOIN \"order_lines\" \"l\" ON"},
          {"SELECT x.n, c.name FROM (SELECT customer_id, COUNT(*) AS n FROM orders GROUP BY "
           "customer_id) AS x JOIN customers c ON c.id = x.customer_id",
           "GROUP BY\r\n  \"orders\".\"customer_id\") \"x\" \r\n  INNER JOIN"},
          {"SELECT * FROM (SELECT 1 AS one), (SELECT id FROM products WHERE id < 3)",
           "(SELECT \r\n  1 AS one),"},
          {"SELECT main.customers.name FROM main.customers WHERE main.customers.id < 3",
           "FROM\r\n  \"main\".\"customers\""},
      });
}

// Whole statements: the first SELECT is the model's, a WITH clause before
// it and compound parts after it are kept; limits of the generic dialect.
TEST_F(SQLiteRoundTrip, WholeStatementsKeepTheirTextAndRows) {
  // The LIMIT cases still pick particular rows, so the sorted comparison in CheckForms catches a
  // changed limit or offset even though it ignores row order.
  CheckForms(
      *this,
      {
          {"SELECT name FROM customers UNION SELECT title FROM products", "\r\nUNION\r\nSELECT "},
          {"SELECT id FROM customers UNION ALL SELECT id FROM orders WHERE id < 12 ORDER BY 1 "
           "LIMIT 5",
           "UNION ALL\r\nSELECT \r\n  \"orders\".\"id\"\r\nFROM\r\n  \"orders\"\r\nWHERE"},
          {"SELECT city FROM customers INTERSECT SELECT city FROM customers WHERE id > 3 EXCEPT "
           "SELECT 'Cork'",
           "\r\nINTERSECT\r\nSELECT "},
          {"SELECT 1 UNION SELECT 2 UNION ALL SELECT 2", "UNION ALL\r\nSELECT \r\n  2 AS FIELD_1"},
          {"WITH paid AS (SELECT customer_id FROM orders WHERE status = 'paid'), "
           "named (n) AS (SELECT name FROM customers) SELECT c.name FROM customers c WHERE c.id "
           "IN (SELECT customer_id FROM paid)",
           "WITH \"paid\" AS (SELECT "},
          {"WITH RECURSIVE cnt(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM cnt WHERE x < 5) "
           "SELECT x FROM cnt",
           "WITH RECURSIVE \"cnt\" (\"x\") AS (SELECT \r\n  1 AS FIELD_1\r\nUNION ALL\r\n"},
          {"SELECT id FROM orders ORDER BY id LIMIT 3 OFFSET 2", "LIMIT 3 OFFSET 2\r\n"},
          {"SELECT id FROM orders ORDER BY id DESC LIMIT 1, 2", "LIMIT 1, 2\r\n"},
          {"SELECT id FROM orders ORDER BY id LIMIT 2 + 1", "LIMIT 2 + 1\r\n"},
      });
}

// It is declared before the tests that call it and takes the fixture by reference, because Rows is
// a fixture member bound to that case's database. Unlike the first test, it always sorts both
// results, so ORDER BY is checked here only through the written text.
void CheckForms(SQLiteRoundTrip& T, const std::vector<TFormCase>& Cases) {
  // Every case in the list runs even after an earlier one fails.
  for (const TFormCase& C : Cases) {
    std::string Text;
    try {
      // A parse error is reported with the statement, and the case is skipped so the others still
      // run.
      Text = Regenerate(C.Statement);
    } catch (const EVXParserError& E) {
      ADD_FAILURE() << E.Message() << "\n" << C.Statement;
      continue;
    }
    // find returns npos when the expected piece is missing; the full written text is printed to
    // show where it differs.
    EXPECT_NE(Text.find(C.Written), std::string::npos) << C.Statement << "\nwritten as:\n" << Text;
    std::vector<std::string> Want = T.Rows(C.Statement), Got = T.Rows(Text);
    // An empty result is refused so that matching rows prove something.
    EXPECT_FALSE(Want.empty()) << "the statement should return rows: " << C.Statement;
    // Both sides are sorted with duplicates kept, so the comparison ignores row order but not how
    // many times a row appears.
    std::sort(Want.begin(), Want.end());
    std::sort(Got.begin(), Got.end());
    EXPECT_EQ(Got, Want) << C.Statement << "\nwritten back as:\n" << Text;
    // The written form must come back as the same text from a second read and write.
    EXPECT_EQ(Regenerate(Text), Text) << C.Statement;
  }
}

}  // namespace
}  // namespace Vexar
