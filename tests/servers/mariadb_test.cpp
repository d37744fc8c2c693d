// The MySQL dialect on a real server: a private MariaDB server, started in
// a temporary folder on a local socket, runs each statement and the text the
// MySQL parser writes back from it; both must be accepted and return the
// same rows, and writing the text read back gives that text again.
#include <mysql.h>

#include <memory>
#include <string>
#include <vector>

#include "dialects/myparser.h"
#include "parser/parsererror.h"
#include "serverkit.h"

namespace Vexar {
namespace {

using namespace ServerKit;

const char kSchema[] = R"sql(
CREATE TABLE customers (id INT PRIMARY KEY, name VARCHAR(40) NOT NULL, city VARCHAR(40));
CREATE TABLE products (id INT PRIMARY KEY, title VARCHAR(40) NOT NULL, category VARCHAR(20),
                       price DECIMAL(6,2));
CREATE TABLE orders (id INT PRIMARY KEY, customer_id INT, status VARCHAR(10),
                     `order date` DATE);
CREATE TABLE order_lines (order_id INT, product_id INT, qty INT, price DECIMAL(6,2));
CREATE TABLE `Product Tags` (`Tag` VARCHAR(20), `product id` INT);
INSERT INTO customers VALUES
  (1, 'Ann', 'Oslo'), (2, 'Bob', NULL), (3, 'O''Hara', 'Cork'), (4, 'Dee', 'Oslo'),
  (5, 'Ann', 'Bergen'), (6, '"Quoted"', 'Cork');
INSERT INTO products VALUES
  (1, 'Tea', 'drink', 2.5), (2, 'Scone''s jam', 'food', 4.0), (3, 'Coffee', 'drink', 3.0),
  (4, 'Mystery', NULL, NULL), (5, '50% off', 'food', 1.0), (6, 'C:\\dir', 'path', 0.5);
INSERT INTO orders VALUES
  (10, 1, 'open', '2024-01-02'), (11, 1, 'paid', '2024-01-05'), (12, 2, 'paid', NULL),
  (13, 3, NULL, '2024-02-01'), (14, 9, 'open', '2024-02-03'), (15, 4, 'paid', '2024-03-01'),
  (16, 4, 'paid', '2024-03-01');
INSERT INTO order_lines VALUES
  (10, 1, 2, 2.5), (10, 2, 1, 4.0), (11, 3, 5, 3.0), (12, 1, 1, 2.5), (12, 1, 1, 2.5),
  (13, 4, 3, NULL), (15, 5, 10, 1.0), (16, 2, NULL, 4.0), (14, 3, 1, 3.0), (14, 7, 1, 9.0);
INSERT INTO `Product Tags` VALUES ('hot', 1), ('hot', 3), ('sweet', 2), ('it''s "new"', 5),
  ('hot', 1);
)sql";

// One private server for the whole suite and a connection to it. Start()
// leaves the reason in Error() when the server cannot be set up: the
// server's own log included.
class TShopServer {
 public:
  bool Start() {
    if (FServer.Start(VEXAR_MARIADB_INSTALL_DB, VEXAR_MARIADBD, [this] { return Connect(); }))
      return true;
    FError = FServer.Error();
    return false;
  }

  // The connection goes before the server.
  ~TShopServer() {
    if (FDb)
      mysql_close(FDb);
  }

  const std::string& Error() const { return FError; }
  MYSQL* Db() const { return FDb; }

  // Runs a script of statements separated by «;»; the server's message on
  // failure.
  std::string Execute(const std::string& Script) {
    if (mysql_real_query(FDb, Script.c_str(), Script.size()) != 0)
      return mysql_error(FDb);
    do {
      if (MYSQL_RES* R = mysql_store_result(FDb))
        mysql_free_result(R);
    } while (mysql_next_result(FDb) == 0);
    return mysql_errno(FDb) ? mysql_error(FDb) : "";
  }

 private:
  bool Connect() {
    MYSQL* Db = mysql_init(nullptr);
    if (mysql_real_connect(Db, nullptr, "root", "", nullptr, 0, FServer.Socket().c_str(),
                           CLIENT_MULTI_STATEMENTS)) {
      FDb = Db;
      return true;
    }
    mysql_close(Db);
    return false;
  }

  TMariaDBServer FServer;
  std::string FError;
  MYSQL* FDb = nullptr;
};

class MariaDBRoundTrip : public ::testing::Test {
 protected:
  static inline TShopServer* Server = nullptr;
  static inline std::string SetupError;

  static void SetUpTestSuite() {
    Server = new TShopServer;
    if (!Server->Start())
      SetupError = Server->Error();
    else
      SetupError = Server->Execute("CREATE DATABASE shop; USE shop;" + std::string(kSchema));
  }
  static void TearDownTestSuite() {
    delete Server;
    Server = nullptr;
  }
  void SetUp() override {
    if (!SetupError.empty())
      FAIL() << "MariaDB: " << SetupError;
  }

  // The rows of S, each one text with a marker for NULL; the server's
  // message instead when it rejects S.
  static std::vector<std::string> Rows(const std::string& S, std::string& Error) {
    std::vector<std::string> R;
    MYSQL* Db = Server->Db();
    if (mysql_real_query(Db, S.c_str(), S.size()) != 0) {
      Error = mysql_error(Db);
      return R;
    }
    MYSQL_RES* Result = mysql_store_result(Db);
    if (!Result) {
      Error = mysql_error(Db);
      return R;
    }
    const unsigned Columns = mysql_num_fields(Result);
    while (MYSQL_ROW Row = mysql_fetch_row(Result)) {
      std::string Line;
      for (unsigned i = 0; i < Columns; ++i)
        Line += (Row[i] ? Row[i] : "<null>") + std::string("|");
      R.push_back(Line);
    }
    mysql_free_result(Result);
    return R;
  }
};

struct TCase {
  const char* Statement;
  bool Ordered;         // ORDER BY fixes the order of every row
  bool Quote = true;    // the scanner's QuoteIdentifiers
  bool NoRows = false;  // the statement returns no row
};

TEST_F(MariaDBRoundTrip, RegeneratedStatementsReturnTheSameRows) {
  const TCase Cases[] = {
      {"SELECT `c`.`name`, o.id FROM customers c JOIN orders o ON o.customer_id = c.id", false},
      {"SELECT c.name, o.id FROM customers c JOIN orders o ON o.customer_id = c.id", false, false},
      {"SELECT c.name, o.id FROM customers c LEFT JOIN orders o ON o.customer_id = c.id", false},
      {"SELECT c.id, o.id FROM customers c RIGHT JOIN orders o ON o.customer_id = c.id", false},
      {"SELECT p.title, l.qty FROM order_lines l RIGHT OUTER JOIN products p ON p.id = "
       "l.product_id LEFT JOIN orders o ON o.id = l.order_id AND o.customer_id = l.qty",
       false},
      {"SELECT c.name, p.title, l.qty FROM order_lines l JOIN orders o ON o.id = l.order_id "
       "JOIN customers c ON c.id = o.customer_id JOIN products p ON p.id = l.product_id "
       "WHERE p.category = 'drink' OR NOT c.city = 'Oslo'",
       false},
      {"SELECT STRAIGHT_JOIN c.name, o.id FROM customers c JOIN orders o ON o.customer_id = "
       "c.id",
       false},
      {"SELECT SQL_SMALL_RESULT SQL_BUFFER_RESULT HIGH_PRIORITY DISTINCT city FROM customers",
       false},
      {"SELECT DISTINCT HIGH_PRIORITY name FROM customers", false},
      {"SELECT SQL_BIG_RESULT customer_id, COUNT(*) FROM orders GROUP BY customer_id", false},
      {"SELECT DISTINCTROW name FROM customers", false},
      {"SELECT STRAIGHT_JOIN DISTINCTROW c.city FROM customers c JOIN orders o ON "
       "o.customer_id = c.id",
       false},
      {"SELECT ALL name FROM customers", false},
      {"SELECT id, name FROM customers ORDER BY id LIMIT 2", true},
      {"SELECT id, name FROM customers ORDER BY name DESC, id LIMIT 1, 3", true},
      {"SELECT id FROM customers ORDER BY id DESC LIMIT 2 OFFSET 1", true},
      {"SELECT id FROM customers ORDER BY id LIMIT 3, 0", true, true, true},
      {"SELECT id FROM customers ORDER BY id LIMIT 0", true, true, true},
      {"SELECT id, title FROM products WHERE title = 'Scone\\'s jam' OR title = 'C:\\\\dir' "
       "OR title = \"50% off\"",
       false},
      {"SELECT id, 'it\\'s', \"say \\\"hi\\\"\", 'back\\\\slash' FROM customers WHERE name = "
       "\"O'Hara\" OR name LIKE '\\\"%'",
       false},
      {"SELECT o.id, o.`order date` AS `when` FROM orders o WHERE o.`order date` >= "
       "'2024-02-01' ORDER BY o.`order date` ASC, o.id DESC",
       true},
      {"SELECT p.title, t.`Tag` FROM products p JOIN `Product Tags` t ON t.`product id` = p.id "
       "WHERE t.`Tag` <> 'hot' OR p.title = 'Tea'",
       false},
      {"SELECT p.title, t.`Tag` FROM products p JOIN `Product Tags` t ON t.`product id` = p.id",
       false, false},
      // STATUS is a word of the dialect: a column of that name is backquoted.
      {"SELECT id FROM orders WHERE customer_id IN (1, 3, 9) AND `status` NOT IN ('open') OR id "
       "BETWEEN 15 AND 16",
       false},
      {"SELECT id FROM orders WHERE NOT (`status` = 'paid' OR `status` IS NULL) AND customer_id "
       "NOT BETWEEN 2 AND 3",
       false},
      {"SELECT o.customer_id, SUM(l.qty) AS total, MIN(l.price), MAX(l.price) FROM orders o "
       "JOIN order_lines l ON l.order_id = o.id GROUP BY o.customer_id HAVING NOT COUNT(*) = 1 "
       "AND (SUM(l.qty) > 2 OR MIN(l.price) IS NULL) ORDER BY 2 DESC",
       true},
      {"SELECT HIGH_PRIORITY customer_id, `status`, COUNT(*) FROM orders GROUP BY "
       "customer_id, `status` ORDER BY 3 DESC, 1, 2 DESC LIMIT 4",
       true},
      // Quoted names with blanks, also with quoting off; comments; HAVING
      // without GROUP BY; words the server does not reserve; the rest of
      // an outer join's condition.
      {"SELECT o.`order date` AS `the day`, t.`Tag` FROM orders o, `Product Tags` t WHERE "
       "t.`product id` = o.id - 9 ORDER BY `the day`, t.`Tag`",
       true, false},
      {"SELECT name -- the name\r\nFROM customers # all\r\nWHERE /* some */ id < 4", false},
      {"SELECT COUNT(*) AS count FROM orders HAVING COUNT(*) > 2", false},
      {"SELECT DISTINCT o.status FROM orders o WHERE status IS NOT NULL", false, false},
      {"SELECT SQL_CALC_FOUND_ROWS c.name FROM customers c", false},
      {"SELECT c.name, o.id FROM customers c LEFT JOIN orders o ON o.customer_id = c.id AND "
       "o.status = 'paid'",
       false},
      // Expressions: CASE, CAST, aggregate DISTINCT, DIV, MOD, %, INTERVAL,
      // typed and X'' literals, !=, a comparison as a value, no table.
      {"SELECT id, CASE WHEN city IS NULL THEN 'none' WHEN id > 3 THEN CONCAT(name, '!') ELSE "
       "city END AS place FROM customers",
       false},
      {"SELECT CAST(id AS CHAR), CAST(id AS DECIMAL(10,2)), COUNT(DISTINCT city) FROM customers "
       "GROUP BY id",
       false},
      {"SELECT id DIV 2, id MOD 3, id % 2, id = 1 AS first FROM customers WHERE id != 2", false},
      {"SELECT DATE '2024-01-31' + INTERVAL 1 DAY, X'414243', 1.5e3 * 2", false},
      // Subqueries.
      {"SELECT id FROM products WHERE price >= ALL (SELECT price FROM products WHERE price IS NOT "
       "NULL) OR id = ANY (SELECT product_id FROM order_lines WHERE qty > 2)",
       false},
      {"SELECT c.name, (SELECT COUNT(*) FROM orders o WHERE o.customer_id = c.id) AS n FROM "
       "customers c WHERE EXISTS (SELECT 1 FROM orders o WHERE o.customer_id = c.id) AND c.id IN "
       "(SELECT customer_id FROM orders)",
       false},
      {"SELECT EXTRACT(YEAR FROM DATE '2024-05-01'), SUBSTRING(name FROM 2 FOR 2), TRIM(BOTH "
       "'A' FROM name) FROM customers",
       false},
      // LIKE ... ESCAPE, <=>, numbers from their point.
      {"SELECT id, city <=> NULL, .5 * id FROM customers WHERE city <=> 'Oslo' OR name LIKE "
       "'A!%' ESCAPE '!' OR NOT id <=> .5e1",
       false},
      // Joins kept as read, parenthesised joins, derived tables.
      {"SELECT c.name, p.title FROM customers c CROSS JOIN products p WHERE p.id < 3", false},
      {"SELECT c.name, p.title FROM customers c NATURAL JOIN products p", false},
      {"SELECT * FROM order_lines l JOIN products p USING (price) NATURAL LEFT JOIN customers",
       false},
      {"SELECT c.name, o.id FROM customers c LEFT JOIN orders o ON o.customer_id = c.id OR "
       "o.status IS NULL",
       false},
      {"SELECT c.name, l.qty FROM customers c LEFT JOIN (orders o JOIN order_lines l ON "
       "l.order_id = o.id) ON o.customer_id = c.id",
       false},
      {"SELECT x.n, c.name FROM (SELECT customer_id, COUNT(*) AS n FROM orders GROUP BY "
       "customer_id) AS x JOIN customers c ON c.id = x.customer_id",
       false},
      // Compound statements and WITH.
      {"SELECT name FROM customers UNION SELECT title FROM products", false},
      {"SELECT id FROM customers UNION ALL SELECT id FROM orders WHERE id < 12 ORDER BY 1 DESC "
       "LIMIT 4",
       true},
      {"(SELECT id FROM customers ORDER BY id DESC LIMIT 2) UNION ALL (SELECT id FROM orders "
       "ORDER BY id LIMIT 2) ORDER BY 1 LIMIT 3",
       true},
      {"SELECT city FROM customers INTERSECT SELECT city FROM customers WHERE id > 3 EXCEPT "
       "SELECT 'Cork'",
       false},
      {"WITH RECURSIVE cnt (x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM cnt WHERE x < 5), paid "
       "AS (SELECT customer_id FROM orders WHERE `status` = 'paid') SELECT x, c.name FROM cnt "
       "JOIN customers c ON c.id = cnt.x WHERE c.id IN (SELECT customer_id FROM paid)",
       false},
      // Bit operations, hexadecimal numbers, collations, row values.
      {"SELECT id, ~id & 0xFF ^ 5, id | 8, id << 2, id >> 1, 0x41 + 0 FROM customers WHERE (id, "
       "city) IN (SELECT customer_id, 'Oslo' FROM orders) OR (id, 1) = (3, 1)",
       false},
      // Regular expressions; GROUP_CONCAT with its order and separator.
      {"SELECT c.id, GROUP_CONCAT(DISTINCT o.`status`, o.id ORDER BY o.id DESC SEPARATOR '/') AS "
       "s FROM customers c JOIN orders o ON o.customer_id = c.id WHERE c.name REGEXP '^[A-M]' AND "
       "c.name NOT RLIKE 'x$' GROUP BY c.id",
       false},
      // A select list that starts with a keyword; a user variable.
      {"SELECT CASE WHEN id > 2 THEN 'big' ELSE 'small' END AS size, name FROM customers WHERE "
       "id > @unset OR @unset IS NULL",
       false},
      // IS with a truth value.
      {"SELECT id, city = 'Oslo' IS TRUE AS oslo FROM customers WHERE id > 1 IS NOT FALSE AND "
       "NOT city IS UNKNOWN",
       false},
      {"SELECT CONVERT(name USING utf8mb4) COLLATE utf8mb4_bin AS n FROM customers WHERE "
       "CONVERT(name USING utf8mb4) COLLATE utf8mb4_general_ci = 'ann' ORDER BY "
       "CONVERT(name USING utf8mb4) COLLATE utf8mb4_bin DESC, id",
       true},
      // Windows, named ones too, and VALUES statements.
      {"SELECT id, customer_id, SUM(id) OVER (PARTITION BY customer_id ORDER BY id ROWS BETWEEN "
       "1 PRECEDING AND CURRENT ROW) AS s, RANK() OVER w AS r FROM orders WINDOW w AS (ORDER BY "
       "customer_id DESC) ORDER BY id",
       true},
      {"VALUES (1, 'a'), (2, 'b') UNION SELECT id, name FROM customers WHERE id < 3", false},
      {"WITH v (n) AS (VALUES (2), (3)) SELECT c.name FROM customers c JOIN v ON v.n = c.id",
       false},
      {"SELECT * FROM (VALUES (4), (5)) AS t", false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Statement);
    auto P = TVXSelectParser::Create<TVXMySelectParser>();
    P->Scanner()->SetQuoteIdentifiers(C.Quote);
    std::string Text;
    if (!WriteBack(*P, C.Statement, Text))
      continue;
    std::string WantError, GotError;
    const auto Want = Rows(C.Statement, WantError);
    const auto Got = Rows(Text, GotError);
    ASSERT_EQ(WantError, "") << C.Statement;
    EXPECT_EQ(GotError, "") << "the server rejects the text written from\n"
                            << C.Statement << "\n"
                            << Text;
    EXPECT_EQ(Want.empty(), C.NoRows) << C.Statement;
    ExpectSameRows(Want, Got, C.Ordered, C.Statement, Text);
  }
}

// The server refuses a ";" before the statement; the parser reports it.
TEST_F(MariaDBRoundTrip, ASemicolonBeforeTheStatementIsRefused) {
  const std::string Statement = ";SELECT id FROM customers";
  std::string Error;
  EXPECT_TRUE(Rows(Statement, Error).empty());
  EXPECT_NE(Error, "");
  auto P = TVXSelectParser::Create<TVXMySelectParser>();
  EXPECT_THROW(P->SetExpression(Statement), EVXParserError);
}

// With NO_BACKSLASH_ESCAPES a backslash is an ordinary character: a quote
// in a literal is doubled, which reads the same in both modes, and a
// backslash read is written as it was.
TEST_F(MariaDBRoundTrip, LiteralsReadTheSameWithoutBackslashEscapes) {
  ASSERT_EQ(Server->Execute("SET SESSION sql_mode = CONCAT(@@sql_mode, ',NO_BACKSLASH_ESCAPES')"),
            "");
  for (const char* Statement : {
           "SELECT id, name FROM customers WHERE name = 'O''Hara' OR name = \"O'Hara\"",
           "SELECT id, title FROM products WHERE title = 'C:\\dir' OR title = 'Scone''s jam'",
       }) {
    SCOPED_TRACE(Statement);
    auto P = TVXSelectParser::Create<TVXMySelectParser>();
    std::string Text;
    if (!WriteBack(*P, Statement, Text))
      continue;
    std::string WantError, GotError;
    const auto Want = Rows(Statement, WantError);
    const auto Got = Rows(Text, GotError);
    EXPECT_EQ(WantError, "");
    EXPECT_EQ(GotError, "") << Text;
    EXPECT_FALSE(Want.empty());
    ExpectSameRows(Want, Got, false, Statement, Text);
  }
  ASSERT_EQ(
      Server->Execute("SET SESSION sql_mode = REPLACE(@@sql_mode, 'NO_BACKSLASH_ESCAPES', '')"),
      "");
}

}  // namespace
}  // namespace Vexar
