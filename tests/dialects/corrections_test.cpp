// Statements whose reading or writing changed a user's query: each row names
// the dialect, the statement and the exact text written from it (or the
// error reported). Every text written must read back to itself.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "dialects/ibparser.h"
#include "dialects/myparser.h"
#include "parser/selectparser.h"
#include "tests/sqllines.h"

namespace Vexar {
namespace {

// The six setups the rows run under. The two quoted setups differ from their plain ones only in
// whether names are written in quotes. dFirebird and dInterBase1 share one parser class: the
// server and the SQL dialect are set together as a pair.
enum TDialect { dGeneric, dGenericQuoted, dMySQL, dMySQLQuoted, dFirebird, dInterBase1 };

// Builds a new parser for one setup, so no settings or model carry over from an earlier row or
// reading.
std::unique_ptr<TVXSelectParser> MakeParser(TDialect D) {
  std::unique_ptr<TVXSelectParser> P;
  switch (D) {
    case dGeneric:
    case dGenericQuoted:
      P = TVXSelectParser::Create<TVXSelectParser>();
      P->Scanner()->SetQuoteIdentifiers(D == dGenericQuoted);
      break;
    case dMySQL:
    case dMySQLQuoted:
      P = TVXSelectParser::Create<TVXMySelectParser>();
      P->Scanner()->SetQuoteIdentifiers(D == dMySQLQuoted);
      break;
    case dFirebird:
    case dInterBase1: {
      // Kept as the InterBase class until its settings are made, because SetSQLServer and
      // IBScanner are reached through that type and not through the base pointer.
      auto IB = TVXSelectParser::Create<TVXIBSelectParser>();
      IB->SetSQLServer(D == dFirebird ? qssFireBird : qssInterBase);
      // Firebird runs with SQL dialect 3 and InterBase with SQL dialect 1, which reads double
      // quotes as a string (see NestedTest).
      IB->IBScanner()->SetSQLDialect(D == dFirebird ? qibDialect3 : qibDialect1);
      P = std::move(IB);
      break;
    }
  }
  return P;
}

// The text written from S, or "error N: message" for a statement refused.
std::string Written(TDialect D, const std::string& S) {
  // A parser of its own for each call, so the read-back in CheckRows starts from the same state as
  // the first reading.
  auto P = MakeParser(D);
  try {
    // A refused statement throws EVXParserError. Any other exception passes out of this function
    // and fails the test.
    P->SetExpression(S);
  } catch (const EVXParserError& E) {
    return "error " + std::to_string(E.ErrorCode()) + ": " + E.Message();
  }
  // The text is written from the model the reading built, not copied from S.
  return P->GetExpression();
}

struct TRow {
  TDialect Dialect;
  const char* Sql;
  std::string Expected;
};

// Each row is checked twice: once for the exact text, then, unless it was refused, for a text that
// reads back to itself unchanged.
void CheckRows(const std::vector<TRow>& Rows) {
  for (const TRow& R : Rows) {
    const std::string Text = Written(R.Dialect, R.Sql);
    EXPECT_EQ(Text, R.Expected) << "from: " << R.Sql;
    // rfind from position 0 tests only whether the text starts with "error", so a text that merely
    // contains the word is still read back.
    if (Text.rfind("error", 0) != 0) {
      EXPECT_EQ(Written(R.Dialect, Text), Text) << "written again from: " << R.Sql;
    }
  }
}

// NULL, TRUE, current_date and CURRENT_USER stay as written, with no table and no quotes, while
// real names are quoted. ALL is dropped, not read as a column: "SELECT ALL col2" writes only
// "cor0"."col2".
TEST(WordsTest, ValueWordsAndTheQuantifierAreNeverNames) {
  CheckRows({
      {dGenericQuoted, "SELECT a FROM t WHERE c = NULL",
       Lines({"SELECT ", "  \"t\".\"a\"", "FROM", "  \"t\"", "WHERE", "  (\"c\" = NULL)"})},
      {dGenericQuoted, "SELECT a FROM t WHERE d = current_date",
       Lines({"SELECT ", "  \"t\".\"a\"", "FROM", "  \"t\"", "WHERE", "  (\"d\" = current_date)"})},
      {dGenericQuoted, "SELECT a, TRUE AS yes FROM t",
       Lines({"SELECT ", "  \"t\".\"a\",", "  TRUE AS yes", "FROM", "  \"t\""})},
      {dMySQLQuoted, "SELECT a FROM t WHERE b = TRUE",
       Lines({"SELECT ", "  `t`.`a`", "FROM", "  `t`", "WHERE", "  (`b` = TRUE)"})},
      {dMySQLQuoted, "SELECT a FROM t WHERE d < CURRENT_DATE",
       Lines({"SELECT ", "  `t`.`a`", "FROM", "  `t`", "WHERE", "  (`d` < CURRENT_DATE)"})},
      {dGenericQuoted, "SELECT ALL col2 FROM tab1 AS cor0",
       Lines({"SELECT ", "  \"cor0\".\"col2\"", "FROM", "  \"tab1\" \"cor0\""})},
      {dFirebird, "SELECT a FROM t WHERE c = NULL",
       Lines({"SELECT ", "  T.A", "FROM", "  T", "WHERE", "  (C = NULL)"})},
      {dFirebird, "SELECT a FROM t WHERE c <> CURRENT_USER",
       Lines({"SELECT ", "  T.A", "FROM", "  T", "WHERE", "  (C <> CURRENT_USER)"})},
      // A quoted word is a name.
      {dGenericQuoted, "SELECT \"NULL\" FROM t",
       Lines({"SELECT ", "  \"t\".\"NULL\"", "FROM", "  \"t\""})},
  });
}

TEST(CommentsTest, CommentsAreBlanks) {
  const std::string Plain = Lines({"SELECT ", "  t.a", "FROM", "  t"});
  CheckRows({
      {dGeneric, "SELECT a -- note\r\nFROM t", Plain},
      {dGeneric, "SELECT a /* two\r\nlines */ FROM t -- end", Plain},
      {dGeneric, "SELECT a/**/FROM t", Plain},
      {dMySQL, "SELECT a # note\r\nFROM t", Plain},
      {dMySQL, "SELECT a -- note\r\nFROM t", Plain},
      {dMySQL, "SELECT a /* note */ FROM t", Plain},
      {dFirebird, "SELECT a -- note\r\nFROM t /* x */", Lines({"SELECT ", "  T.A", "FROM", "  T"})},
      // Markers inside quotes are text.
      {dGeneric, "SELECT '--x', '/*' FROM t",
       Lines({"SELECT ", "  '--x' AS FIELD_1,", "  '/*' AS FIELD_2", "FROM", "  t"})},
      // MySQL's "--" starts a comment only before a blank.
      {dMySQL, "SELECT a --1 FROM t", Lines({"SELECT ", "  a - -1 AS FIELD_1", "FROM", "  t"})},
      {dGeneric, "SELECT a /* never ends", "error 1: Invalid token '/*' at position 10 of line 1."},
      {dGeneric, "SELECT a FROM t\r\n/* never\r\nends",
       "error 1: Invalid token '/*' at position 1 of line 2."},
  });
}

// Only the four base setups run; quoting does not change how strings are read. The position points
// past the opening quote. In "SELECT a FROM t WHERE b = 'abc", the quote is character 27, so the
// token "abc" starts at 28.
TEST(UnterminatedTest, EveryDialectReportsTheUnterminatedString) {
  for (TDialect D : {dGeneric, dMySQL, dFirebird, dInterBase1}) {
    auto P = MakeParser(D);
    try {
      P->SetExpression("SELECT a FROM t WHERE b = 'abc");
      // Reached only if SetExpression returned without throwing.
      ADD_FAILURE() << "no error in dialect " << D;
    } catch (const EVXParserError& E) {
      EXPECT_EQ(E.ErrorCode(), 3);
      EXPECT_EQ(E.Message(), "Unterminated string.");
      EXPECT_EQ(E.Token(), "abc");
      EXPECT_EQ(E.LineNo(), 1);
      EXPECT_EQ(E.LinePos(), 28);
    }
  }
}

// A ";" before the statement: the generic dialect's engines pass over the
// empty statements and read the one that follows; MySQL and Firebird refuse
// the ";", which is reported where it stands. A text of nothing but ";" and
// blanks is an empty text. A carriage return without its line feed is a
// blank wherever it stands, at the end of the text too.
TEST(TextEdgesTest, LeadingSemicolonsAndLoneCarriageReturns) {
  const std::string Plain = Lines({"SELECT ", "  t.a", "FROM", "  t"});
  CheckRows({
      {dGeneric, ";SELECT a FROM t", Plain},
      {dGeneric, " ; ;\r\n-- note\r\n;SELECT a FROM t;", Plain},
      {dGeneric, ";SELECT a FROM t WHERE", "error 2: Unexpected end of statement."},
      {dGeneric, ";\r\n SELECT a FROM t x, u x",
       "error 1: Invalid token 'x' at position 23 of line 2."},
      {dGeneric, ";SELECT 'open FROM t", "error 3: Unterminated string."},
      {dGeneric, " ; ", ""},
      {dMySQL, ";SELECT a FROM t", "error 1: Invalid token ';' at position 1 of line 1."},
      {dMySQL, "\r\n  ; SELECT a FROM t", "error 1: Invalid token ';' at position 3 of line 2."},
      {dFirebird, ";SELECT a FROM t", "error 1: Invalid token ';' at position 1 of line 1."},
      {dFirebird, "; ", ""},
      {dGeneric, "SELECT a FROM t\r", Plain},
      {dGeneric, "SELECT a\rFROM t\r\r", Plain},
      {dMySQL, "SELECT a FROM t\r", Plain},
      {dFirebird, "SELECT a FROM t\r", Lines({"SELECT ", "  T.A", "FROM", "  T"})},
      {dGeneric, "SELECT a FROM t WHERE b = 'x\ry'",
       Lines({"SELECT ", "  t.a", "FROM", "  t", "WHERE", "  (b = 'x\ry')"})},
  });
}

// The parser of nested statements is kept from one subquery to the next;
// each reading of a statement gives it the settings the reading finds.
TEST(NestedTest, SubqueriesFollowTheSettingsOfEachReading) {
  // The nested statement compares e with "x" in double quotes, so each reading decides whether
  // that is a name or a string.
  const std::string Sql =
      "SELECT a FROM t WHERE b IN (SELECT c FROM u) AND EXISTS (SELECT d FROM v WHERE e = \"x\")";
  auto P = MakeParser(dGeneric);
  P->SetExpression(Sql);
  const std::string First = P->GetExpression();
  EXPECT_NE(First.find("(b IN (SELECT \r\n  u.c\r\nFROM\r\n  u))"), std::string::npos) << First;
  // Both settings are changed between readings on the same parser. If the kept subquery parser
  // held the first reading's settings, the nested statement would still be written "SELECT" with
  // bare names.
  P->ScriptFormat()->SetKeywordsFormat(qfmLowerCase);
  P->Scanner()->SetQuoteIdentifiers(true);
  P->SetExpression(Sql);
  const std::string Second = P->GetExpression();
  EXPECT_NE(Second.find("in (select \r\n  \"u\".\"c\"\r\nfrom\r\n  \"u\"))"), std::string::npos)
      << Second;
  // With quoting on, "x" is still a name inside the nested statement and is written quoted, like
  // e.
  EXPECT_NE(Second.find("where\r\n  (\"e\" = \"x\")))"), std::string::npos) << Second;

  // SQL dialect 1 reads double quotes as a string, in the nested statement too.
  auto IB = TVXSelectParser::Create<TVXIBSelectParser>();
  // This parser runs with the settings it is created with, which write "x" as a quoted name.
  IB->SetExpression(Sql);
  EXPECT_NE(IB->GetExpression().find("(E = \"x\")"), std::string::npos) << IB->GetExpression();
  // Only the SQL dialect changes before the second reading, so the switch from "x" to 'x' in the
  // subquery comes from that setting alone.
  IB->IBScanner()->SetSQLDialect(qibDialect1);
  IB->SetExpression(Sql);
  EXPECT_NE(IB->GetExpression().find("(E = 'x')"), std::string::npos) << IB->GetExpression();
}

TEST(JoinsTest, AChainOfJoinsWritesBackToItself) {
  const char* Sql =
      "SELECT o.id, p.title, l.qty FROM products p JOIN lines l ON p.id = l.product_id "
      "JOIN orders o ON o.id = l.order_id";
  // (LINES is a reserved word of MySQL.)
  for (TDialect D : {dGeneric, dGenericQuoted, dFirebird}) {
    // The first text may differ from the query. The test asks that it is stable: written again, it
    // gives the same text, and that text gives itself once more.
    const std::string Once = Written(D, Sql);
    const std::string Twice = Written(D, Once);
    EXPECT_EQ(Written(D, Twice), Twice);
    EXPECT_EQ(Twice, Once) << "dialect " << D;
  }
}

// An outer join keeps the whole of its ON condition: the table it joins is
// written after every table its condition names.
TEST(JoinsTest, AnOuterJoinKeepsItsWholeCondition) {
  // JOIN becomes INNER JOIN and LEFT JOIN becomes LEFT OUTER JOIN. Each comparison has the earlier
  // table on its left: "b.id = a.id" becomes "a.id = b.id". In these rows the terms of an AND come
  // out with the earlier table's term first: "d.id = c.id AND d.k = a.k" becomes "(a.k = d.k AND
  // c.id = d.id)".
  CheckRows({
      {dGeneric,
       "SELECT a.x FROM a JOIN b ON b.id = a.id JOIN c ON c.id = b.id "
       "LEFT JOIN d ON d.id = c.id AND d.k = a.k",
       Lines({"SELECT ", "  a.x", "FROM", "  a ", "  INNER JOIN b ON (a.id = b.id)",
              "  INNER JOIN c ON (b.id = c.id)",
              "  LEFT OUTER JOIN d ON (a.k = d.k AND c.id = d.id)"})},
      {dGeneric,
       "SELECT a.x FROM a LEFT JOIN b ON b.id = a.id RIGHT JOIN c ON c.id = b.id "
       "JOIN d ON c.x = d.x AND a.y = d.y",
       Lines({"SELECT ", "  a.x", "FROM", "  a ", "  LEFT OUTER JOIN b ON (a.id = b.id)",
              "  RIGHT OUTER JOIN c ON (b.id = c.id)",
              "  INNER JOIN d ON (a.y = d.y AND c.x = d.x)"})},
  });
}

// The second use of an alias is refused at that alias. In "SELECT z.a FROM a z, c z", the last z
// is character 24.
TEST(AliasesTest, OneAliasNamesOneTable) {
  CheckRows({
      {dGeneric, "SELECT z.a FROM a z, c z",
       "error 1: Invalid token 'z' at position 24 of line 1."},
      {dGeneric, "SELECT x.a FROM a x JOIN b z ON x.id = z.id JOIN c z ON x.id = z.id",
       "error 1: Invalid token 'z' at position 52 of line 1."},
      {dMySQL, "SELECT a.id FROM a, b a", "error 1: Invalid token 'a' at position 23 of line 1."},
  });
}

// HAVING is written even with no GROUP BY. Its expression keeps the names as read, "COUNT(a)",
// while the select list is qualified as "COUNT(t.a)".
TEST(HavingTest, HavingWithoutGroupByIsKept) {
  CheckRows({
      {dGeneric, "SELECT a FROM t HAVING count(b) > 1",
       Lines({"SELECT ", "  t.a", "FROM", "  t", "HAVING", "  (count(b) > 1)"})},
      {dMySQL, "SELECT COUNT(a) FROM t HAVING COUNT(a) > 1 ORDER BY 1",
       Lines({"SELECT ", "  COUNT(t.a) AS FIELD_1", "FROM", "  t", "HAVING", "  (COUNT(a) > 1)",
              "ORDER BY", "  1"})},
      {dFirebird, "SELECT a FROM t HAVING COUNT(b) > 1",
       Lines({"SELECT ", "  T.A", "FROM", "  T", "HAVING", "  (COUNT(B) > 1)"})},
  });
}

// In SQL terms, the first row reads 'a\'b' and '\\'; backslash sequences are written exactly as
// read. A double-quoted MySQL string is written in single quotes with its inner quote doubled:
// "x'y" becomes 'x''y'.
TEST(MySQLStringsTest, QuotesAreDoubledAndBackslashesKeptAsRead) {
  CheckRows({
      {dMySQL, "SELECT 'it''s', 'a\\'b', 'c\\nd', '\\\\' FROM t",
       Lines({"SELECT ", "  'it''s' AS FIELD_1,", "  'a\\'b' AS FIELD_2,", "  'c\\nd' AS FIELD_3,",
              "  '\\\\' AS FIELD_4", "FROM", "  t"})},
      {dMySQL, "SELECT a FROM t WHERE b = \"x'y\"",
       Lines({"SELECT ", "  t.a", "FROM", "  t", "WHERE", "  (b = 'x''y')"})},
  });
}

// Generic quoting leaves the alias Foo bare in both places. MySQL quoting quotes it in both
// places, so the ORDER BY entry always matches its alias.
TEST(AliasQuotingTest, AnOrderByEntryIsWrittenLikeTheAliasItNames) {
  CheckRows({
      {dGenericQuoted, "SELECT a AS Foo FROM t ORDER BY Foo",
       Lines({"SELECT ", "  \"t\".\"a\" AS Foo", "FROM", "  \"t\"", "ORDER BY", "  Foo"})},
      {dGenericQuoted, "SELECT a AS Foo FROM t ORDER BY Foo DESC, t.a",
       Lines({"SELECT ", "  \"t\".\"a\" AS Foo", "FROM", "  \"t\"", "ORDER BY", "  Foo DESC,",
              "  \"t\".\"a\""})},
      {dMySQLQuoted, "SELECT a AS Foo FROM t ORDER BY Foo",
       Lines({"SELECT ", "  `t`.`a` AS `Foo`", "FROM", "  `t`", "ORDER BY", "  `Foo`"})},
  });
}

// Firebird keeps the quotes on "c", since bare it would be read as C; the bare d is written D.
TEST(BareNamesTest, QuotedNamesAreStoredWithoutTheirQuotes) {
  CheckRows({
      {dGenericQuoted, "SELECT \"my col\", id FROM t",
       Lines({"SELECT ", "  \"t\".\"my col\",", "  \"t\".\"id\"", "FROM", "  \"t\""})},
      {dGeneric, "SELECT \"my col\" AS \"my alias\" FROM \"my t\" ORDER BY \"my alias\"",
       Lines({"SELECT ", "  \"my t\".\"my col\" AS \"my alias\"", "FROM", "  \"my t\"", "ORDER BY",
              "  \"my alias\""})},
      {dMySQL, "SELECT `my col`, `select` FROM t",
       Lines({"SELECT ", "  t.`my col`,", "  t.`select`", "FROM", "  t"})},
      {dFirebird, "SELECT \"c\", d FROM t",
       Lines({"SELECT ", "  T.\"c\",", "  T.D", "FROM", "  T"})},
  });
  // What the model should hold after one reading: the table's name and alias, and the single
  // field's name and alias.
  struct TModelRow {
    TDialect Dialect;
    const char* Sql;
    const char *Table, *TableAlias, *Field, *Alias;
  };
  // Where no alias is given, the alias equals the name ("my t", "t", "a.b"). The quoted "a.b"
  // stays one field name; the dot inside the quotes does not split it.
  for (const TModelRow& R : std::vector<TModelRow>{
           {dGenericQuoted, "SELECT \"my col\" AS \"my alias\" FROM \"my t\"", "my t", "my t",
            "my col", "my alias"},
           {dGeneric, "SELECT x.\"a.b\" FROM \"s\" AS x", "s", "x", "a.b", "a.b"},
           {dMySQL, "SELECT `my col` AS `my alias` FROM `t` `u`", "t", "u", "my col", "my alias"},
           {dFirebird, "SELECT \"c\" AS \"x y\" FROM \"t\"", "t", "t", "c", "x y"},
       }) {
    auto P = MakeParser(R.Dialect);
    P->SetExpression(R.Sql);
    // An ASSERT, because Items(0) is read next; a wrong count ends the test here.
    ASSERT_EQ(P->TableDefs()->Count(), 1) << R.Sql;
    const TVXTableDef* T = P->TableDefs()->Items(0);
    EXPECT_EQ(T->Name(), R.Table) << R.Sql;
    EXPECT_EQ(T->Alias(), R.TableAlias) << R.Sql;
    ASSERT_EQ(T->FieldDefs()->Count(), 1) << R.Sql;
    EXPECT_EQ(T->FieldDefs()->Items(0)->Name(), R.Field) << R.Sql;
    EXPECT_EQ(T->FieldDefs()->Items(0)->Alias(), R.Alias) << R.Sql;
  }
}

}  // namespace
}  // namespace Vexar
