// Statements as users paste them, in every dialect: each is written as the
// expected text (which reads back to itself), or refused with the error
// that names the construct the dialect's engines do not read. And the model
// edits that touch a join kept as read.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "parser/selectparser.h"
#include "tests/dialects/writtenby.h"
#include "tests/sqllines.h"

namespace Vexar {
namespace {

TEST(FormsTest, StatementsAreWrittenAsExpectedOrRefusedByName) {
  struct TRow {
    const char* Dialect;
    const char* Sql;
    std::string Expected;
  };
  const std::vector<TRow> Rows = {
      // Small forms: <=> and ESCAPE in MySQL; the empty list and the postfix
      // NULL tests only where the engines read them.
      {"mysql", "SELECT a FROM t WHERE a <=> b OR a LIKE 'x!%' ESCAPE '!'",
       Lines({"SELECT ", "  t.a", "FROM", "  t", "WHERE", "  (a <=> b) OR ",
              "  (a LIKE 'x!%' ESCAPE '!')"})},
      {"mysql", "SELECT a FROM t WHERE a IN ()",
       "error 1: Invalid token ')' at position 29 of line 1."},
      {"firebird", "SELECT A FROM T WHERE A NOT NULL",
       "error 1: Invalid token 'NULL' at position 29 of line 1."},
      {"generic", "SELECT a FROM t WHERE a NOTNULL AND b IN ()",
       Lines(
           {"SELECT ", "  t.a", "FROM", "  t", "WHERE", "  (a IS NOT NULL) AND ", "  (b IN ())"})},
      {"generic", "SELECT <=> FROM t", "error 1: Invalid token '<=>' at position 8 of line 1."},
      // Joins kept as read, each after the entry before it.
      {"firebird",
       "SELECT A.X FROM A CROSS JOIN B NATURAL JOIN C JOIN D USING (X) LEFT JOIN (E JOIN F ON "
       "E.Y = F.Y) ON F.Z = A.Z",
       Lines({"SELECT ", "  A.X", "FROM", "  A ", "  CROSS JOIN B", "  NATURAL JOIN C",
              "  INNER JOIN D USING (X)", "  LEFT OUTER JOIN (E ",
              "  INNER JOIN F ON (E.Y = F.Y)) ON (F.Z = A.Z)"})},
      // Compound statements: UNION only in InterBase and Firebird, where
      // INTERSECT is no word of the engines and names a table.
      {"firebird", "SELECT A FROM T INTERSECT",
       Lines({"SELECT ", "  INTERSECT.A", "FROM", "  T INTERSECT"})},
      {"mysql", "SELECT a FROM t UNION DISTINCT SELECT b FROM u ORDER BY 1 LIMIT 1",
       Lines({"SELECT ", "  t.a", "FROM", "  t", "UNION DISTINCT", "SELECT ", "  u.b", "FROM",
              "  u", "ORDER BY", "  1", "LIMIT 1"})},
      // Queries in parentheses, each with its own ORDER BY and limit; the
      // ORDER BY and limit of the whole after the last one is kept as read.
      {"mysql",
       "(SELECT a FROM t ORDER BY a LIMIT 1) UNION ALL (SELECT b FROM u) ORDER BY 1 LIMIT 3",
       Lines({"(SELECT ", "  t.a", "FROM", "  t", "ORDER BY", "  a", "LIMIT 1)", "UNION ALL",
              "(SELECT ", "  u.b", "FROM", "  u)", "ORDER BY 1 LIMIT 3"})},
      {"generic", "(WITH w AS (SELECT 1 AS n) SELECT n FROM w)",
       Lines({"(WITH w AS (SELECT ", "  1 AS n)", "SELECT ", "  w.n", "FROM", "  w)"})},
      {"mysql", "(SELECT a FROM t UNION SELECT b FROM u) UNION SELECT c FROM v",
       "error 1: Invalid token 'UNION' at position 18 of line 1."},
      {"mysql", "(SELECT a FROM t) x", "error 1: Invalid token 'x' at position 19 of line 1."},
      {"mysql", "(SELECT a FROM t) UNION (SELECT b FROM)",
       "error 1: Invalid token ')' at position 39 of line 1."},
      // ORDER BY expressions are kept as their text; a string is a constant.
      {"generic", "SELECT a FROM t ORDER BY COUNT(*) DESC, a + 1 ASC, -a, 'x', (SELECT 1), 2",
       Lines({"SELECT ", "  t.a", "FROM", "  t", "ORDER BY", "  COUNT(*) DESC,", "  a + 1,",
              "  -a,", "  'x',", "  (SELECT ", "  1 AS FIELD_1),", "  2"})},
      {"mysql", "SELECT a FROM t ORDER BY \"x\"",
       Lines({"SELECT ", "  t.a", "FROM", "  t", "ORDER BY", "  'x'"})},
      {"generic", "SELECT a FROM t ORDER BY a +", "error 2: Unexpected end of statement."},
      // GROUP BY expressions and positions likewise.
      {"generic", "SELECT COUNT(*) FROM t GROUP BY a % 2, 2",
       Lines({"SELECT ", "  COUNT(*) AS FIELD_1", "FROM", "  t", "GROUP BY", "  a % 2,", "  2"})},
      {"mysql", "SELECT a, COUNT(*) FROM t GROUP BY a, a DIV 10",
       Lines({"SELECT ", "  t.a,", "  COUNT(*) AS FIELD_1", "FROM", "  t", "GROUP BY", "  t.a,",
              "  a DIV 10"})},
      {"generic", "WITH x (n) AS (SELECT 1) SELECT n FROM x ORDER BY n FETCH FIRST 1 ROW ONLY",
       Lines({"WITH x (n) AS (SELECT ", "  1 AS FIELD_1)", "SELECT ", "  x.n", "FROM", "  x",
              "ORDER BY", "  n", "FETCH FIRST 1 ROWS ONLY"})},
      // Found by fuzzing: clauses and limits after a select list without
      // FROM start on a line of their own, and read back.
      {"generic", "SELECT t.a, COUNT(*) x",
       Lines({"SELECT ", "  t.a,", "  COUNT(*) AS x", "GROUP BY", "  t.a"})},
      {"generic", "SELECT 1 WHERE 2 > 1 ORDER BY 1",
       Lines({"SELECT ", "  1 AS FIELD_1", "WHERE", "  (2 > 1)", "ORDER BY", "  1"})},
      {"mysql", "SELECT 1 LIMIT 1", "SELECT \r\n  1 AS FIELD_1\r\nLIMIT 1"},
      // An error inside a nested statement names its token where it stands,
      // also when the statement starts on a line after its parenthesis.
      {"generic", "SELECT a FROM t WHERE a IN (\n  SELECT b FROM u WHERE c = = 1)",
       "error 1: Invalid token '=' at position 29 of line 2."},
      {"mysql", "SELECT a FROM (\n  SELECT b FROM u WHERE c = = 1) AS x",
       "error 1: Invalid token '=' at position 29 of line 2."},
      // A nested statement is read in its place: in MySQL «--» before «)»
      // is two minus signs, not a comment that ends the statement.
      {"mysql", "SELECT a FROM t WHERE a IN (SELECT 1 --)",
       "error 1: Invalid token ')' at position 40 of line 1."},
      {"generic", "SELECT a FROM t LIMIT", "error 2: Unexpected end of statement."},
      {"generic", "SELECT a FROM t OFFSET 2", "error 2: Unexpected end of statement."},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Sql);
    const std::string Text = WrittenBy(R.Dialect, R.Sql);
    EXPECT_EQ(Text, R.Expected);
    if (Text.rfind("error", 0) != 0) {
      EXPECT_EQ(WrittenBy(R.Dialect, Text), Text) << "written again";
    }
  }
}

// A link made on a join kept as read adds its comparison to the join's
// condition (a cross join becomes an inner one), without changing what the
// kept condition means; the first table removed, the next one starts the
// clause.
TEST(FormsTest, EditsOfAJoinKeptAsRead) {
  auto P = MakeDialectParser("generic");
  P->SetExpression("SELECT a.x FROM a CROSS JOIN b LEFT JOIN c ON c.y = b.y OR c.y IS NULL");
  TVXTableDef* A = P->TableDefs()->FindByAlias("a");
  ASSERT_NE(A, nullptr);
  TVXJoinDef* J = A->JoinDefs()->Add();
  J->SetFieldName("x");
  J->SetJoinAlias("b");
  J->SetJoinField("x");
  J = A->JoinDefs()->Add();
  J->SetFieldName("z");
  J->SetJoinAlias("c");
  J->SetJoinField("z");
  // The links come first and the kept condition after them, as a join with
  // the rest of its condition is written: the text reads back to itself.
  const std::string Edited =
      Lines({"SELECT ", "  a.x", "FROM", "  a ", "  INNER JOIN b ON (a.x = b.x)",
             "  LEFT OUTER JOIN c ON (a.z = c.z AND (c.y = b.y OR c.y IS NULL))"});
  EXPECT_EQ(P->GetExpression(), Edited);
  P->SetExpression(Edited);
  EXPECT_EQ(P->GetExpression(), Edited);

  // Links that reach a kept join before the entry its words follow: that
  // entry is written first, crossed with the tables written, never lost.
  P->SetExpression("SELECT a.x FROM a, t JOIN c ON c.k = 1, d");
  auto Link = [&](const char* Owner, const char* Field, const char* To, const char* ToField) {
    TVXJoinDef* L = P->TableDefs()->FindByAlias(Owner)->JoinDefs()->Add();
    L->SetFieldName(Field);
    L->SetJoinAlias(To);
    L->SetJoinField(ToField);
  };
  Link("a", "y", "d", "e");
  Link("d", "x", "c", "x");
  const std::string Linked =
      Lines({"SELECT ", "  a.x", "FROM", "  a ", "  INNER JOIN d ON (a.y = d.e)", "  CROSS JOIN t",
             "  INNER JOIN c ON (d.x = c.x AND c.k = 1)"});
  EXPECT_EQ(P->GetExpression(), Linked);
  P->SetExpression(Linked);
  EXPECT_EQ(P->GetExpression(), Linked);

  P->SetExpression("SELECT * FROM a CROSS JOIN b NATURAL JOIN c");
  P->TableDefs()->Delete(P->TableDefs()->FindByAlias("a")->Index());
  EXPECT_EQ(P->GetExpression(), Lines({"SELECT *", "FROM", "  b ", "  NATURAL JOIN c"}));
}

}  // namespace
}  // namespace Vexar
