// Inputs that once broke the reading or writing of statements: the kept
// inputs of fuzz runs (fuzz/corpus/finding-*), read in every configuration
// of their dialect family, and the statements they come down to, each with
// the text it is written as.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "dialects/ibparser.h"
#include "dialects/myparser.h"
#include "parser/selectparser.h"
#include "tests/sqllines.h"

namespace Vexar {
namespace {

using TMake = std::function<std::unique_ptr<TVXSelectParser>()>;

// The configurations a fuzz target of the family reads its inputs in.
std::vector<TMake> Configurations(const std::string& Family) {
  std::vector<TMake> R;
  if (Family == "interbase") {
    for (TVXIBSQLServer Server : {qssInterBase, qssFireBird})
      for (TVXSQLDialect Dialect : {qibDialect1, qibDialect3})
        R.push_back([=]() -> std::unique_ptr<TVXSelectParser> {
          auto P = TVXSelectParser::Create<TVXIBSelectParser>();
          P->SetSQLServer(Server);
          P->IBScanner()->SetSQLDialect(Dialect);
          return P;
        });
    return R;
  }
  for (bool Quote : {true, false})
    R.push_back([=]() -> std::unique_ptr<TVXSelectParser> {
      std::unique_ptr<TVXSelectParser> P;
      if (Family == "mysql")
        P = TVXSelectParser::Create<TVXMySelectParser>();
      else
        P = TVXSelectParser::Create<TVXSelectParser>();
      P->Scanner()->SetQuoteIdentifiers(Quote);
      return P;
    });
  return R;
}

// An accepted statement is written, read back without an error and written
// again to the same text.
void CheckReadsBack(const TMake& Make, const std::string& Text, const std::string& Name) {
  auto P = Make();
  try {
    P->SetExpression(Text);
  } catch (const EVXParserError&) {
    return;  // refused with the catalogue's message: nothing to write
  }
  const std::string First = P->GetExpression();
  auto Again = Make();
  try {
    Again->SetExpression(First);
  } catch (const EVXParserError& E) {
    ADD_FAILURE() << Name << ": the written text does not read back: " << E.Message() << "\n"
                  << First;
    return;
  }
  EXPECT_EQ(Again->GetExpression(), First) << Name;
}

TEST(FindingsTest, KeptInputsReadBackInEveryConfiguration) {
  int Inputs = 0;
  for (const auto& Entry : std::filesystem::directory_iterator(VEXAR_FUZZ_CORPUS)) {
    const std::string Name = Entry.path().filename().string();
    if (Name.rfind("finding-", 0) != 0)
      continue;
    std::ifstream In(Entry.path(), std::ios::binary);
    const std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    const std::string Family = Name.rfind("finding-interbase", 0) == 0 ? "interbase"
                               : Name.rfind("finding-mysql", 0) == 0   ? "mysql"
                                                                       : "generic";
    for (const TMake& Make : Configurations(Family))
      CheckReadsBack(Make, Text, Name);
    ++Inputs;
  }
  EXPECT_GE(Inputs, 21);
}

struct TRow {
  const char* Family;
  bool Quote;  // generic and MySQL: names quoted
  const char* Sql;
  std::string Expected;
};

std::string Written(const TRow& R) {
  std::unique_ptr<TVXSelectParser> P;
  if (std::string(R.Family) == "mysql")
    P = TVXSelectParser::Create<TVXMySelectParser>();
  else if (std::string(R.Family) == "generic")
    P = TVXSelectParser::Create<TVXSelectParser>();
  else {
    auto IB = TVXSelectParser::Create<TVXIBSelectParser>();
    IB->SetSQLServer(std::string(R.Family) == "firebird" ? qssFireBird : qssInterBase);
    IB->IBScanner()->SetSQLDialect(std::string(R.Family) == "interbase1" ? qibDialect1
                                                                         : qibDialect3);
    P = std::move(IB);
  }
  P->Scanner()->SetQuoteIdentifiers(R.Quote);
  try {
    P->SetExpression(R.Sql);
  } catch (const EVXParserError& E) {
    return "error " + std::to_string(E.ErrorCode()) + ": " + E.Message();
  }
  return P->GetExpression();
}

TEST(FindingsTest, TheStatementsTheyComeDownTo) {
  const std::vector<TRow> Rows = {
      // A qualified star standing twice takes no numbered alias.
      {"generic", true, "SELECT o.*, o.* FROM orders o",
       Lines({"SELECT ", "  \"o\".*,", "  \"o\".*", "FROM", "  \"orders\" \"o\""})},
      // An alias named like its function names the call's result.
      {"generic", false, "SELECT upper(name) AS upper FROM t",
       Lines({"SELECT ", "  upper(t.name) AS upper", "FROM", "  t"})},
      // A three-part name is grouped by the column the select list names.
      {"mysql", true, "SELECT s.t.c, SUM(x) FROM t",
       Lines({"SELECT ", "  `s`.`t`.`c`,", "  SUM(`t`.`x`) AS `FIELD_1`", "FROM", "  `t`",
              "GROUP BY", "  `s`.`t`.`c`"})},
      // A name holding quotes of both kinds is quoted once.
      {"mysql", true, "SELECT `a\"b``c.db` FROM t",
       Lines({"SELECT ", "  `t`.`a\"b``c.db`", "FROM", "  `t`"})},
      // Found by hand: aliases named like an aggregate.
      {"generic", false, "SELECT COUNT(a) AS count FROM t",
       Lines({"SELECT ", "  COUNT(t.a) AS count", "FROM", "  t"})},
      {"mysql", true, "SELECT SUM(a) AS sum, b FROM t GROUP BY b",
       Lines({"SELECT ", "  SUM(`t`.`a`) AS `sum`,", "  `t`.`b`", "FROM", "  `t`", "GROUP BY",
              "  `t`.`b`"})},
      // Text after the statement's end is an error, never dropped unread.
      {"generic", false, "SELECT a FROM t; SELECT b FROM u",
       "error 1: Invalid token 'SELECT' at position 18 of line 1."},
      {"generic", false, "SELECT a FROM t;\r\n  DROP TABLE t",
       "error 1: Invalid token 'DROP' at position 3 of line 2."},
      {"mysql", false, "SELECT a FROM t LIMIT 5; garbage here",
       "error 1: Invalid token 'garbage' at position 26 of line 1."},
      // Words MySQL and MariaDB do not reserve are names.
      {"mysql", false, "SELECT DISTINCT o.status, o.type FROM orders o",
       Lines({"SELECT DISTINCT ", "  o.status,", "  o.type", "FROM", "  orders o"})},
      {"mysql", false, "SELECT SQL_CALC_FOUND_ROWS c.name FROM customers c",
       Lines({"SELECT SQL_CALC_FOUND_ROWS ", "  c.name", "FROM", "  customers c"})},
      {"mysql", false, "SELECT status FROM t", Lines({"SELECT ", "  t.status", "FROM", "  t"})},
      // Firebird reads and writes ROWS.
      {"firebird", false, "SELECT c.name FROM customers c ORDER BY c.id ROWS 2 TO 4",
       "SELECT \r\n  C.NAME\r\nFROM\r\n  CUSTOMERS C\r\nORDER BY\r\n  C.ID\r\nROWS 2 TO 4"},
      // An outer join's condition that compares with a constant is kept:
      // the column pair is the link, the rest stays with it.
      {"generic", false,
       "SELECT c.name FROM customers c LEFT JOIN orders o ON c.id = o.cust_id AND o.total > 10",
       Lines({"SELECT ", "  c.name", "FROM", "  customers c ",
              "  LEFT OUTER JOIN orders o ON (c.id = o.cust_id AND o.total > 10)"})},
      {"firebird", false,
       "SELECT c.name FROM customers c LEFT JOIN orders o ON (o.state = 'open' AND "
       "o.cust_id = c.id AND o.total + 1 >= c.lim)",
       Lines({"SELECT ", "  C.NAME", "FROM", "  CUSTOMERS C ",
              "  LEFT OUTER JOIN ORDERS O ON (C.ID = O.CUST_ID AND O.STATE = 'open' AND "
              "O.TOTAL + 1 >= C.LIM)"})},
      // A condition without a column pair is no link: the join is kept as read.
      {"generic", false, "SELECT c.name FROM customers c JOIN orders o ON o.total > 10",
       Lines({"SELECT ", "  c.name", "FROM", "  customers c ",
              "  INNER JOIN orders o ON (o.total > 10)"})},
      // A quoted name holding a delimiter stays quoted, though the dialect
      // counts "-" among the characters of a name.
      {"firebird", false, "SELECT \"DAT-\", MY$COL FROM \"my table\"",
       Lines({"SELECT ", "  \"my table\".\"DAT-\",", "  \"my table\".MY$COL", "FROM",
              "  \"my table\""})},
      // A procedure's parameter read between quotes keeps them where its
      // name would not read back bare (a "~", a blank, a word, small letters
      // that InterBase folds); one that would is written bare, as before.
      {"mysql", true, "SELECT count(*) FROM ca(`SE~L2`)tegories",
       Lines({"SELECT ", "  count(*) AS `FIELD_1`", "FROM", "  `ca`(:`SE~L2`) `tegories`"})},
      {"mysql", false, "SELECT p.x FROM ca(`a b`, `select`, `ab`, :c) p",
       Lines({"SELECT ", "  p.x", "FROM", "  ca(:`a b`, :`select`, :ab, :c) p"})},
      {"interbase", false, "SELECT P.X FROM CA(\"ab\", \"AB\", :c) P",
       Lines({"SELECT ", "  P.X", "FROM", "  CA(:\"ab\", :AB, :C) P"})},
      // Empty quotes name nothing: no table, column or alias.
      {"mysql", false, "SELECT a FROM ''", "error 1: Invalid token '''' at position 15 of line 1."},
      {"generic", true, "SELECT \"\" FROM t",
       "error 1: Invalid token '\"\"' at position 8 of line 1."},
      {"generic", true, "SELECT a AS \"\" FROM t",
       "error 1: Invalid token '\"\"' at position 13 of line 1."},
      // ".db" makes one file name only as the name's last extension; inside a
      // name it separates schema and table.
      {"mysql", true, "SELECT cd FROM cumer.dbT",
       Lines({"SELECT ", "  `cumer`.`dbT`.`cd`", "FROM", "  `cumer`.`dbT`"})},
      // A file-based table qualifies its columns by its whole name.
      {"generic", true, "SELECT cd FROM cumer.db",
       Lines({"SELECT ", "  \"cumer.db\".\"cd\"", "FROM", "  \"cumer.db\""})},
      // Outputs over one entry without a name (a parenthesised join or a
      // derived table without alias) stay unqualified, and «t.*» inside such
      // a join stays «t.*», not every entry's columns.
      {"mysql", true, "SELECT a FROM (t WHER)",
       Lines({"SELECT ", "  `a`", "FROM", "  (`t` `WHER`)"})},
      {"generic", false, "SELECT id FROM (SELECT x FROM s WHERE id = 5)",
       Lines({"SELECT ", "  id", "FROM", "  (SELECT ", "  s.x", "FROM", "  s", "WHERE",
              "  (id = 5))"})},
      {"generic", false, "SELECT t.*, b FROM (t JOIN u ON t.x = u.y)",
       Lines({"SELECT ", "  t.*,", "  b", "FROM", "  (t ", "  INNER JOIN u ON (t.x = u.y))"})},
      // An ON condition that names a table before the last comma stays with
      // its join as read: a link there would let the writer join the parts
      // of the clause in another order, which changes an outer join's rows.
      {"generic", false, "SELECT a FROM a, t JOIN c ON c.k = 1 JOIN d ON c.x = d.x AND a.y = d.e",
       Lines({"SELECT ", "  a", "FROM", "  a,", "  t ", "  INNER JOIN c ON (c.k = 1)",
              "  INNER JOIN d ON (c.x = d.x AND a.y = d.e)"})},
      {"generic", false,
       "SELECT t1.a FROM t1 LEFT JOIN t2 ON t1.a = t2.a, t3 LEFT JOIN t4 ON t4.c = t3.c AND t4.b = "
       "t2.b",
       Lines({"SELECT ", "  t1.a", "FROM", "  t1 ", "  LEFT OUTER JOIN t2 ON (t1.a = t2.a),",
              "  t3 ", "  LEFT OUTER JOIN t4 ON (t4.c = t3.c AND t4.b = t2.b)"})},
      // Quoted names over two lines in SQL dialect 1, where double quotes
      // make strings: kept as read; a column read twice whose name is no
      // plain word is numbered as a computed output.
      {"interbase1", false,
       "SELECT \"Cu\r\nst\".\"Na\r\nme\", \"Cu\r\nst\".\"Na\r\nme\" FROM \"Cust\"",
       Lines({"SELECT ", "  \"Cu\r\nst\".\"Na\r\nme\",", "  \"Cu\r\nst\".\"Na\r\nme\" AS FIELD_1",
              "FROM", "  \"Cust\""})},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Sql);
    const std::string Text = Written(R);
    EXPECT_EQ(Text, R.Expected) << R.Sql;
    if (Text.rfind("error", 0) != 0) {
      TRow Again = R;
      Again.Sql = Text.c_str();
      EXPECT_EQ(Written(Again), Text) << "written again from: " << R.Sql;
    }
  }
}

}  // namespace
}  // namespace Vexar
