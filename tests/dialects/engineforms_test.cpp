// The forms of the engines beyond the common grammar: bit operations,
// comparisons in words, collations, the place of NULLs in a sort,
// hexadecimal numbers. Each statement is written as the expected text, which
// reads back to itself, or refused by name where the dialect's engines do
// not read the form.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "parser/selectparser.h"
#include "tests/dialects/writtenby.h"
#include "tests/sqllines.h"

namespace Vexar {
namespace {

struct TRow {
  const char* Dialect;
  const char* Sql;
  std::string Expected;
};

void Check(const std::vector<TRow>& Rows) {
  for (const TRow& R : Rows) {
    SCOPED_TRACE(std::string(R.Dialect) + ": " + R.Sql);
    const std::string Text = WrittenBy(R.Dialect, R.Sql);
    EXPECT_EQ(Text, R.Expected);
    if (Text.rfind("error", 0) != 0) {
      EXPECT_EQ(WrittenBy(R.Dialect, Text), Text) << "written again";
    }
  }
}

TEST(EngineFormsTest, OperationsCollationsAndNullOrder) {
  Check({
      // «~» binds to its operand, also written against it; the bit
      // operations and hexadecimal numbers are kept as read.
      {"generic", "SELECT ~a, ~~b, -~a, ~ -1, 0x1F, a << 2 | b & 3 >> 1 FROM t",
       Lines({"SELECT ", "  ~a AS FIELD_1,", "  ~~b AS FIELD_2,", "  -~a AS FIELD_3,",
              "  ~-1 AS FIELD_4,", "  0x1F AS FIELD_5,", "  a << 2 | b & 3 >> 1 AS FIELD_6", "FROM",
              "  t"})},
      // IS and GLOB compare any two values; IS NULL stays the operator.
      {"generic",
       "SELECT a FROM t WHERE a IS b OR a is not distinct from c AND a NOT GLOB 'x*' AND a IS "
       "NOT NULL",
       Lines({"SELECT ", "  t.a", "FROM", "  t", "WHERE", "  (a IS b) OR ",
              "  ((a IS NOT DISTINCT FROM c) AND ", "  (a NOT GLOB 'x*') AND ",
              "  (a IS NOT NULL))"})},
      // IS has the precedence of «=»: after a comparison it compares the
      // comparison's value, and a parenthesised one stays so.
      {"generic", "SELECT a FROM t WHERE a = b IS c AND (a = 1) IS b",
       Lines({"SELECT ", "  t.a", "FROM", "  t", "WHERE", "  (a = b IS c) AND ",
              "  ((a = 1) IS b)"})},
      // COLLATE binds tighter than any operation; in ORDER BY the direction
      // stands before NULLS FIRST or LAST; a hexadecimal position stays.
      {"generic",
       "SELECT a || b COLLATE NOCASE FROM t ORDER BY a COLLATE \"nocase\" DESC NULLS FIRST, b "
       "ASC NULLS LAST, 0x1, -1",
       Lines({"SELECT ", "  a || b COLLATE NOCASE AS FIELD_1", "FROM", "  t", "ORDER BY",
              "  a COLLATE nocase DESC NULLS FIRST,", "  b NULLS LAST,", "  0x1,", "  -1"})},
      {"generic", "SELECT a FROM t WHERE (a) COLLATE NOCASE = 'x'",
       Lines({"SELECT ", "  t.a", "FROM", "  t", "WHERE", "  ((a) COLLATE NOCASE = 'x')"})},
      {"generic", "SELECT a COLLATE FROM t",
       "error 1: Invalid token 'FROM' at position 18 of line 1."},
      {"mysql", "SELECT a COLLATE binary FROM t",
       Lines({"SELECT ", "  a COLLATE binary AS FIELD_1", "FROM", "  t"})},
      {"generic", "SELECT a FROM t ORDER BY a NULLS",
       "error 1: Invalid token 'NULLS' at position 28 of line 1."},
      // MySQL: bit operations, hexadecimal numbers and collations; no IS
      // between values, no GLOB, no NULLS FIRST.
      {"mysql", "SELECT ~a, a << 2, 0x1F, a COLLATE utf8mb4_bin FROM t",
       Lines({"SELECT ", "  ~a AS FIELD_1,", "  a << 2 AS FIELD_2,", "  0x1F AS FIELD_3,",
              "  a COLLATE utf8mb4_bin AS FIELD_4", "FROM", "  t"})},
      {"mysql", "SELECT a FROM t WHERE a IS b",
       "error 1: Invalid token 'b' at position 28 of line 1."},
      {"mysql", "SELECT a FROM t WHERE a GLOB 'x'",
       "error 1: Invalid token 'GLOB' at position 25 of line 1."},
      {"mysql", "SELECT a FROM t ORDER BY a NULLS FIRST",
       "error 1: Invalid token 'NULLS' at position 28 of line 1."},
      // Firebird: IS DISTINCT FROM and NULLS LAST; no bit operations.
      {"firebird", "SELECT A FROM T WHERE A IS DISTINCT FROM B ORDER BY A DESC NULLS LAST",
       Lines({"SELECT ", "  T.A", "FROM", "  T", "WHERE", "  (A IS DISTINCT FROM B)", "ORDER BY",
              "  A DESC NULLS LAST"})},
      // A name before NULLS keeps its quotes where they tell it apart.
      {"firebird", "SELECT A FROM T ORDER BY \"MyCol\" NULLS FIRST, \"B\" DESC NULLS LAST",
       Lines({"SELECT ", "  T.A", "FROM", "  T", "ORDER BY", "  \"MyCol\" NULLS FIRST,",
              "  B DESC NULLS LAST"})},
      {"firebird", "SELECT ~A FROM T", "error 1: Invalid token '~A' at position 8 of line 1."},
      {"firebird", "SELECT A & 1 FROM T", "error 1: Invalid token '&' at position 10 of line 1."},
      {"firebird", "SELECT A FROM T WHERE A IS B",
       "error 1: Invalid token 'B' at position 28 of line 1."},
      // IS with a truth value: MySQL, and Firebird with its boolean type;
      // InterBase has none. «^» is MySQL's exclusive or of bits.
      {"mysql", "SELECT a IS TRUE, a ^ b FROM t WHERE b IS NOT FALSE AND NOT c IS UNKNOWN",
       Lines({"SELECT ", "  a IS TRUE AS FIELD_1,", "  a ^ b AS FIELD_2", "FROM", "  t", "WHERE",
              "  (b IS NOT FALSE) AND ", "  (NOT ((c IS UNKNOWN)))"})},
      {"firebird", "SELECT A FROM T WHERE (A = 1) IS NOT TRUE",
       Lines({"SELECT ", "  T.A", "FROM", "  T", "WHERE", "  ((A = 1) IS NOT TRUE)"})},
      {"interbase", "SELECT A FROM T WHERE A IS TRUE",
       "error 1: Invalid token 'TRUE' at position 28 of line 1."},
      {"firebird", "SELECT A ^ 1 FROM T", "error 1: Invalid token '^' at position 10 of line 1."},
      // MySQL's regular expressions, and GROUP_CONCAT with its own order
      // and separator; other calls take neither.
      {"mysql",
       "SELECT group_concat(DISTINCT a, b ORDER BY b DESC, a separator '; ') FROM t WHERE a "
       "REGEXP '^x' AND NOT b NOT RLIKE c",
       Lines({"SELECT ",
              "  group_concat(DISTINCT a, b ORDER BY b DESC, a SEPARATOR '; ') AS FIELD_1", "FROM",
              "  t", "WHERE", "  (a REGEXP '^x') AND ", "  (NOT ((b NOT RLIKE c)))"})},
      {"mysql", "SELECT GROUP_CONCAT(a SEPARATOR ',' ORDER BY a) FROM t",
       "error 1: Invalid token 'ORDER' at position 37 of line 1."},
      {"mysql", "SELECT COUNT(a ORDER BY a) FROM t",
       "error 1: Invalid token 'ORDER' at position 16 of line 1."},
      {"generic", "SELECT a FROM t WHERE a REGEXP 'x'",
       "error 1: Invalid token 'REGEXP' at position 25 of line 1."},
      // InterBase's CONTAINING and STARTING [WITH]; Firebird's SIMILAR TO.
      {"interbase",
       "SELECT A FROM T WHERE A CONTAINING 'x' OR B NOT STARTING WITH 'y' AND C starting 'z'",
       Lines({"SELECT ", "  T.A", "FROM", "  T", "WHERE", "  (A CONTAINING 'x') OR ",
              "  ((B NOT STARTING WITH 'y') AND ", "  (C STARTING 'z'))"})},
      {"firebird", "SELECT A FROM T WHERE A NOT SIMILAR TO '[a-c]%'",
       Lines({"SELECT ", "  T.A", "FROM", "  T", "WHERE", "  (A NOT SIMILAR TO '[a-c]%')"})},
      {"interbase", "SELECT A FROM T WHERE A SIMILAR TO 'x'",
       "error 1: Invalid token 'SIMILAR' at position 25 of line 1."},
      // Parts of JSON values; a minus before a comparison stays one.
      {"generic", "SELECT a->'$.x', a ->> '$.y' FROM t WHERE b->>'$.z' = 'q' OR a - 1 > 2",
       Lines({"SELECT ", "  a -> '$.x' AS FIELD_1,", "  a ->> '$.y' AS FIELD_2", "FROM", "  t",
              "WHERE", "  (b ->> '$.z' = 'q') OR ", "  (a - 1 > 2)"})},
      {"firebird", "SELECT A->'x' FROM T", "error 1: Invalid token '>' at position 10 of line 1."},
      // Firebird's date arithmetic with units in words.
      {"firebird",
       "SELECT DATEADD(-2 month TO D), DATEADD(DAY, 1, D) FROM T WHERE DATEDIFF(DAY FROM A TO "
       "CURRENT_DATE) > 30",
       Lines({"SELECT ", "  DATEADD(-2 MONTH TO D) AS FIELD_1,",
              "  DATEADD(DAY, 1, T.D) AS FIELD_2", "FROM", "  T", "WHERE",
              "  (DATEDIFF(DAY FROM A TO CURRENT_DATE) > 30)"})},
      {"firebird", "SELECT DATEDIFF(DAY FROM A) FROM T",
       "error 1: Invalid token ')' at position 27 of line 1."},
      {"interbase", "SELECT DATEADD(1 DAY TO D) FROM T",
       "error 1: Invalid token 'DAY' at position 18 of line 1."},
      {"generic", "SELECT a FROM t WHERE a CONTAINING 'x'",
       "error 1: Invalid token 'CONTAINING' at position 25 of line 1."},
  });
}

TEST(EngineFormsTest, RowValues) {
  Check({
      {"generic",
       "SELECT a FROM t WHERE (a, b) = (1, 2) AND (a, b + 1) IN (SELECT x, y FROM u) AND (a, b) "
       "IN ((1, 2), (3, (SELECT 4)))",
       Lines({"SELECT ", "  t.a", "FROM", "  t", "WHERE", "  ((a, b) = (1, 2)) AND ",
              "  ((a, b + 1) IN (SELECT ", "  u.x,", "  u.y", "FROM", "  u)) AND ",
              "  ((a, b) IN ((1, 2), (3, (SELECT ", "  4 AS FIELD_1))))"})},
      // A statement among other items of a list keeps its parentheses.
      {"generic", "SELECT a FROM t WHERE a IN ((SELECT 1), 2)",
       Lines({"SELECT ", "  t.a", "FROM", "  t", "WHERE", "  (a IN ((SELECT ",
              "  1 AS FIELD_1), 2))"})},
      {"mysql", "SELECT (a, b) = (1, 2) AS r FROM t",
       Lines({"SELECT ", "  (a, b) = (1, 2) AS r", "FROM", "  t"})},
      {"generic", "SELECT a FROM t WHERE (a, ) = (1, 2)",
       "error 1: Invalid token ')' at position 27 of line 1."},
      {"firebird", "SELECT A FROM T WHERE (A, B) = (1, 2)",
       "error 1: Invalid token ',' at position 25 of line 1."},
  });
}

// Windowed calls are kept whole as expressions, written canonically; the
// WINDOW clause stands after HAVING.
TEST(EngineFormsTest, FiltersAndWindows) {
  Check({
      {"generic",
       "select count(*) filter (where b > 1 and c is not null), sum(b) over (partition by c, d "
       "order by a desc nulls last rows between 1 preceding and current row) from t",
       Lines({"SELECT ", "  count(*) FILTER (WHERE b > 1 AND c IS NOT NULL) AS FIELD_1,",
              "  sum(b) OVER (PARTITION BY c, d ORDER BY a DESC NULLS LAST ROWS BETWEEN 1 "
              "PRECEDING AND CURRENT ROW) AS FIELD_2",
              "FROM", "  t"})},
      {"generic",
       "SELECT a, RANK() OVER w, SUM(b) OVER (w ORDER BY b RANGE UNBOUNDED PRECEDING EXCLUDE "
       "TIES) FROM t GROUP BY a, b HAVING COUNT(*) > 1 WINDOW w AS (PARTITION BY a), v AS (w) "
       "ORDER BY 1",
       Lines({"SELECT ", "  t.a,", "  RANK() OVER w AS FIELD_1,",
              "  SUM(b) OVER (w ORDER BY b RANGE UNBOUNDED PRECEDING EXCLUDE TIES) AS FIELD_2",
              "FROM", "  t", "GROUP BY", "  a,", "  b", "HAVING", "  (COUNT(*) > 1)",
              "WINDOW w AS (PARTITION BY a),", "  v AS (w)", "ORDER BY", "  1"})},
      // «over» without a window after it is an alias; WINDOW without a
      // window after it names a table.
      {"generic", "SELECT COUNT(*) over FROM t AS window",
       Lines({"SELECT ", "  COUNT(*) AS over", "FROM", "  t window"})},
      {"generic", "SELECT SUM(a) OVER (ORDER BY a ROWS 1) FROM t",
       "error 1: Invalid token ')' at position 38 of line 1."},
      {"generic", "SELECT a FROM t WINDOW w AS (ORDER BY a) WINDOW v AS (ORDER BY a)",
       "error 1: Invalid token 'WINDOW' at position 42 of line 1."},
      // MySQL: windows, named ones too, but no FILTER; Firebird: PARTITION BY
      // and ORDER BY only.
      {"mysql", "SELECT SUM(b) OVER w FROM t WINDOW w AS (ORDER BY a ROWS 2 PRECEDING)",
       Lines({"SELECT ", "  SUM(b) OVER w AS FIELD_1", "FROM", "  t",
              "WINDOW w AS (ORDER BY a ROWS 2 PRECEDING)"})},
      {"mysql", "SELECT COUNT(*) FILTER (WHERE b > 1) FROM t",
       "error 1: Invalid token 'FILTER' at position 17 of line 1."},
      {"firebird", "SELECT SUM(B) OVER (PARTITION BY C ORDER BY A) FROM T",
       Lines({"SELECT ", "  SUM(B) OVER (PARTITION BY C ORDER BY A) AS FIELD_1", "FROM", "  T"})},
      {"firebird", "SELECT SUM(B) OVER (ORDER BY A ROWS 2 PRECEDING) FROM T",
       "error 1: Invalid token 'ROWS' at position 32 of line 1."},
      {"firebird", "SELECT SUM(B) OVER W FROM T",
       "error 1: Invalid token 'W' at position 20 of line 1."},
  });
}

// A VALUES statement is kept whole beside an empty model, alone, in WITH,
// as a compound part and in parentheses.
TEST(EngineFormsTest, ValuesStatements) {
  Check({
      {"generic", "values (1, 'x'), (2 + 3, NULL)",
       Lines({"VALUES", "  (1, 'x'),", "  (2 + 3, NULL)"})},
      {"generic",
       "WITH x(n) AS (VALUES (1), (2)) SELECT n FROM x UNION ALL VALUES (3) UNION SELECT "
       "column1 FROM (VALUES (4)) AS v",
       Lines({"WITH x (n) AS (VALUES", "  (1),", "  (2))", "SELECT ", "  x.n", "FROM", "  x",
              "UNION ALL", "VALUES", "  (3)", "UNION", "SELECT ", "  v.column1", "FROM",
              "  (VALUES", "  (4)) v"})},
      {"generic", "VALUES (1), (2) UNION SELECT a FROM t ORDER BY 1 LIMIT 1",
       Lines({"VALUES", "  (1),", "  (2)", "UNION", "SELECT ", "  t.a", "FROM", "  t", "ORDER BY",
              "  1", "LIMIT 1"})},
      {"generic", "(VALUES (1)) UNION SELECT 2",
       Lines({"(VALUES", "  (1))", "UNION", "SELECT ", "  2 AS FIELD_1"})},
      {"generic", "SELECT a FROM t WHERE (a, b) IN (VALUES (1, 2))",
       Lines({"SELECT ", "  t.a", "FROM", "  t", "WHERE", "  ((a, b) IN (VALUES", "  (1, 2)))"})},
      {"generic", "VALUES (1, 2", "error 2: Unexpected end of statement."},
      {"generic", "VALUES 1", "error 1: Invalid token '1' at position 8 of line 1."},
      {"generic", "VALUES (1) x", "error 1: Invalid token 'x' at position 12 of line 1."},
      {"mysql", "VALUES (1), (2) LIMIT 1", Lines({"VALUES", "  (1),", "  (2)", "LIMIT 1"})},
      {"firebird", "VALUES (1)", "error 1: Invalid token 'VALUES' at position 1 of line 1."},
  });
}

// The select list starts with any value it reads after a comma: keywords
// that start a value and parameters, also where the dialect lists the word
// as a keyword. Parameters and variables are written as read.
TEST(EngineFormsTest, ValuesThatStartTheSelectListAndParameters) {
  Check({
      {"mysql", "SELECT CASE WHEN a > 1 THEN 'x' END AS k, a FROM t",
       Lines({"SELECT ", "  CASE WHEN a > 1 THEN 'x' END AS k,", "  t.a", "FROM", "  t"})},
      {"mysql", "SELECT NULL, @v FROM t WHERE a = @v",
       Lines({"SELECT ", "  NULL AS FIELD_1,", "  @v AS FIELD_2", "FROM", "  t", "WHERE",
              "  (a = @v)"})},
      {"firebird", "SELECT CURRENT_DATE, DATE '2024-01-31' FROM T",
       Lines({"SELECT ", "  CURRENT_DATE AS FIELD_1,", "  DATE '2024-01-31' AS FIELD_2", "FROM",
              "  T"})},
      {"generic", "SELECT ?, :p, ?2, @v, $w FROM t WHERE a = ?1",
       Lines({"SELECT ", "  ? AS FIELD_1,", "  :p AS FIELD_2,", "  ?2 AS FIELD_3,",
              "  @v AS FIELD_4,", "  $w AS FIELD_5", "FROM", "  t", "WHERE", "  (a = ?1)"})},
      {"mysql", "SELECT FROM t", "error 1: Invalid token 'FROM' at position 8 of line 1."},
      // A quantifier before a parenthesis stays the quantifier.
      {"mysql", "SELECT DISTINCTROW (a) FROM t",
       Lines({"SELECT DISTINCTROW ", "  (a) AS FIELD_1", "FROM", "  t"})},
      {"mysql", "SELECT ALL (a) FROM t", Lines({"SELECT ALL ", "  (a) AS FIELD_1", "FROM", "  t"})},
      {"mysql", "SELECT a FROM t WHERE a = ?2",
       "error 1: Invalid token '?2' at position 27 of line 1."},
      {"firebird", "SELECT A FROM T WHERE A = @V",
       "error 1: Invalid token '@V' at position 27 of line 1."},
  });
}

// The model of a VALUES statement is empty; its text is kept whole.
TEST(EngineFormsTest, AValuesStatementLeavesTheModelEmpty) {
  auto P = MakeDialectParser("generic");
  P->SetExpression("VALUES (1, 2)");
  EXPECT_EQ(P->TableDefs()->Count(), 0);
  EXPECT_EQ(P->ValuesText(), Lines({"VALUES", "  (1, 2)"}));
  P->SetExpression("SELECT a FROM t");
  EXPECT_EQ(P->ValuesText(), "");
  EXPECT_EQ(P->GetExpression(), Lines({"SELECT ", "  t.a", "FROM", "  t"}));
}

// The model keeps the operator of IS NULL, and a comparison in words as a
// condition of its own, its text whole.
TEST(EngineFormsTest, ComparisonsInWordsAreConditionsOfTheirOwn) {
  auto P = MakeDialectParser("generic");
  P->SetExpression("SELECT a FROM t WHERE a IS NOT NULL AND a = 1 IS b");
  ASSERT_EQ(P->WhereItems()->Count(), 2);
  EXPECT_EQ(P->WhereItems()->Items(0)->Operator(), "IS NOT NULL");
  EXPECT_EQ(P->WhereItems()->Items(1)->Operator(), "");
  EXPECT_EQ(P->WhereItems()->Items(1)->LeftSide()->Name(), "a = 1 IS b");
}

// An operator the application adds to the table reads its words before a
// dialect's comparison in words of the same spelling does.
TEST(EngineFormsTest, TheOperatorTableReadsItsCaptionsFirst) {
  for (const char* Dialect : {"firebird", "mysql"}) {
    SCOPED_TRACE(Dialect);
    auto P = MakeDialectParser(Dialect);
    const std::string Word = std::string(Dialect) == "mysql" ? "REGEXP" : "CONTAINING";
    P->SetExpression("SELECT A FROM T WHERE A " + Word + " 'x' AND B NOT " + Word + " 'y'");
    ASSERT_EQ(P->WhereItems()->Count(), 2);
    EXPECT_EQ(P->WhereItems()->Items(0)->Operator(), "");
    P->Operators()->AddOperator(Word, 1);
    P->SetExpression("SELECT A FROM T WHERE A " + Word + " 'x' AND B NOT " + Word + " 'y'");
    ASSERT_EQ(P->WhereItems()->Count(), 2);
    EXPECT_EQ(P->WhereItems()->Items(0)->Operator(), Word);
    EXPECT_EQ(P->WhereItems()->Items(1)->Operator(), "");
  }
}

}  // namespace
}  // namespace Vexar
