// The dialect scanners: vocabularies, character classes, quote tables, name
// quoting, and MySQL's escaped strings.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "dialects/ibscanner.h"
#include "dialects/myscanner.h"
#include "parser/parsererror.h"
#include "platform/strutils.h"
#include "tests/scanner_readings.h"

namespace Vexar {

// Google Test finds this printer by argument-dependent lookup when it shows a failing token kind.
// Names is indexed by the kind's value, so its order must follow the order of TTokenKind's
// enumerators.
static void PrintTo(TTokenKind K, std::ostream* Os) {
  static const char* const Names[] = {"tkUnknown",     "tkKeyword",   "tkFunction",  "tkDelim",
                                      "tkInteger",     "tkFloat",     "tkString",    "tkQuote",
                                      "tkSpace",       "tkEol",       "tkEnd",       "tkIdent",
                                      "tkIdentString", "tkOperation", "tkComparison"};
  *Os << Names[K];
}

namespace {

// One scanned token, its text and kind. The defaulted == compares both members, so EXPECT_EQ can
// compare whole vectors of Tok and report the difference.
struct Tok {
  std::string Text;
  TTokenKind Kind;
  bool operator==(const Tok&) const = default;
};

// Prints a Tok as {"text", kind} in failure messages, so a mismatched token list shows each
// token's text beside its kind.
[[maybe_unused]] void PrintTo(const Tok& T, std::ostream* Os) {
  *Os << "{\"" << T.Text << "\", ";
  // The call is qualified because, inside this unnamed namespace, unqualified lookup finds this
  // PrintTo(const Tok&) first and stops there, hiding the overload for TTokenKind.
  Vexar::PrintTo(T.Kind, Os);
  *Os << "}";
}

// Every token of Text up to (not including) the end.
std::vector<Tok> Scan(TVXSQLScanner& S, const std::string& Text) {
  std::vector<Tok> R;
  S.SetExpression(Text);
  // The token that is current right after SetExpression is recorded before the first GetNextToken,
  // so the scanner must already stand on the first token. The closing tkEnd token is never
  // recorded. Guard stops the loop after 1000 tokens if tkEnd never comes.
  for (int Guard = 0; S.TokenKind() != tkEnd && Guard < 1000; ++Guard) {
    R.push_back({S.Token(), S.TokenKind()});
    S.GetNextToken();
  }
  return R;
}

// Makes an InterBase scanner already switched to Dialect, for tests that need one scanner per
// dialect.
std::unique_ptr<TVXIBScanner> IBScanner(TVXSQLDialect Dialect) {
  auto S = TVXScanner::Create<TVXIBScanner>();
  S->SetSQLDialect(Dialect);
  return S;
}

TEST(DialectScannerTest, VocabulariesAreComplete) {
  auto IB = TVXScanner::Create<TVXIBScanner>();
  // Exact counts pin the vocabularies, so adding or dropping a single word fails here.
  EXPECT_EQ(IB->Keywords()->Count(), 290);
  EXPECT_EQ(IB->Functions()->CommaText(), "AVG,CAST,COUNT,GEN_ID,MAX,MIN,SUM,UPPER");
  EXPECT_EQ(IB->Operations()->Count(), 5);
  for (const char* W : {"RDB$DB_KEY", "OPTIONOR", "ROWS", "PERCENT", "TIES", "FIRST", "SKIP",
                        "LIKE", "CONTAINING", "YEARDAY"})
    EXPECT_TRUE(IB->IsKeyword(W)) << W;

  auto My = TVXScanner::Create<TVXMySQLScanner>();
  EXPECT_EQ(My->Keywords()->Count(), 232);
  EXPECT_EQ(My->Functions()->Count(), 136);
  EXPECT_EQ(My->Operations()->CommaText(), "*,+,-,/");
  for (const char* W : {"STRAIGHT_JOIN", "SQL_BUFFER_RESULT", "DISTINCTROW", "LIMIT", "ZEROFILL"})
    EXPECT_TRUE(My->IsKeyword(W)) << W;
  for (const char* W : {"BIT_COUNT", "COALESCE", "MASTER_POS_WAIT", "LEFT", "IF"})
    EXPECT_TRUE(My->IsFunction(W)) << W;
  // OFFSET is not a MySQL keyword here, which is why "Offset" reads as an identifier in the "my
  // words" case.
  EXPECT_FALSE(My->IsKeyword("OFFSET"));
}

// The dialects' word lists are written in sorted order, so that loading them
// puts every word at the end of its list.
TEST(DialectScannerTest, VocabulariesAreWrittenInSortedOrder) {
  auto Generic = TVXScanner::Create<TVXSQLScanner>();
  auto IB = TVXScanner::Create<TVXIBScanner>();
  auto My = TVXScanner::Create<TVXMySQLScanner>();
  for (const TVXSQLScanner* S : {Generic.get(), static_cast<TVXSQLScanner*>(IB.get()),
                                 static_cast<TVXSQLScanner*>(My.get())})
    for (const std::string& Text :
         {S->GetCommaKeywords(), S->GetCommaFunctions(), S->GetCommaOperations()}) {
      TStringList Words;
      Words.SetCommaText(Text);
      // Each neighbouring pair must compare strictly below zero, so a repeated word fails as well
      // as a word out of order.
      for (int i = 1; i < Words.Count(); ++i)
        EXPECT_LT(CompareText(Words[i - 1], Words[i]), 0) << Words[i] << " in " << Text;
    }
}

// A scanner's SQL dialect is its own: switching one scanner changes the
// quotes of no other.
TEST(DialectScannerTest, SQLDialectBelongsToOneScanner) {
  auto A = IBScanner(qibDialect3);
  auto B = IBScanner(qibDialect3);
  // Dialect 1 reads double-quoted text as a string, dialect 3 as a quoted identifier, so this one
  // text shows which dialect a scanner is in.
  const std::string Text = R"("x")";
  A->SetSQLDialect(qibDialect1);
  EXPECT_EQ(Scan(*A, Text), (std::vector<Tok>{{"x", tkString}}));
  EXPECT_EQ(Scan(*B, Text), (std::vector<Tok>{{"x", tkIdent}}));
  // A freshly made dialect-3 scanner still reads an identifier, showing the switch of A reached no
  // scanner made after it either.
  EXPECT_EQ(Scan(*IBScanner(qibDialect3), Text), (std::vector<Tok>{{"x", tkIdent}}));
  A->SetSQLDialect(qibDialect3);
  B->SetSQLDialect(qibDialect1);
  EXPECT_EQ(Scan(*A, Text), (std::vector<Tok>{{"x", tkIdent}}));
  EXPECT_EQ(Scan(*B, Text), (std::vector<Tok>{{"x", tkString}}));
}

struct ScanCase {
  const char* Name;
  std::function<std::unique_ptr<TVXSQLScanner>()> Make;
  std::string Text;
  std::vector<Tok> Tokens;
};

// Unquoted identifiers come back in upper case for InterBase (t to T) but keep their case for
// MySQL, while keywords and functions keep their written case in both. In "ib concat", || between
// spaces or quotes is an operation, but a||b written together reads as one tkUnknown token.
TEST(DialectScannerTest, TokensPerDialect) {
  auto IB1 = [] { return std::unique_ptr<TVXSQLScanner>(IBScanner(qibDialect1)); };
  auto IB3 = [] { return std::unique_ptr<TVXSQLScanner>(IBScanner(qibDialect3)); };
  auto My = [] { return std::unique_ptr<TVXSQLScanner>(TVXScanner::Create<TVXMySQLScanner>()); };
  const ScanCase Cases[] = {
      {"ib3 quotes",
       IB3,
       R"(SELECT "my col", 'it''s', "ABC" FROM t)",
       {{"SELECT", tkKeyword},
        {"my col", tkIdent},
        {",", tkDelim},
        {"it's", tkString},
        {",", tkDelim},
        {"ABC", tkIdent},
        {"FROM", tkKeyword},
        {"T", tkIdent}}},
      {"ib1 quotes",
       IB1,
       R"(SELECT "ABC", 'x')",
       {{"SELECT", tkKeyword}, {"ABC", tkString}, {",", tkDelim}, {"x", tkString}}},
      // Unquoted names are read in upper case; quoted ones keep their case.
      {"ib3 case",
       IB3,
       R"(select name, MY$COL, "Mixed" from customer)",
       {{"select", tkKeyword},
        {"NAME", tkIdent},
        {",", tkDelim},
        {"MY$COL", tkIdent},
        {",", tkDelim},
        {"Mixed", tkIdent},
        {"from", tkKeyword},
        {"CUSTOMER", tkIdent}}},
      {"ib functions",
       IB3,
       "count(x) upper(y) gen_id(g, 1)",
       {{"count", tkFunction},
        {"(", tkDelim},
        {"X", tkIdent},
        {")", tkDelim},
        {"upper", tkFunction},
        {"(", tkDelim},
        {"Y", tkIdent},
        {")", tkDelim},
        {"gen_id", tkFunction},
        {"(", tkDelim},
        {"G", tkIdent},
        {",", tkDelim},
        {"1", tkInteger},
        {")", tkDelim}}},
      {"ib concat",
       IB3,
       "a || b 'x'||'y' a||b",
       {{"A", tkIdent},
        {"||", tkOperation},
        {"B", tkIdent},
        {"x", tkString},
        {"||", tkOperation},
        {"y", tkString},
        {"a||b", tkUnknown}}},
      {"my quotes",
       My,
       R"(SELECT `my col`, "x", 'y', `a``b`)",
       {{"SELECT", tkKeyword},
        {"my col", tkIdent},
        {",", tkDelim},
        {"x", tkString},
        {",", tkDelim},
        {"y", tkString},
        {",", tkDelim},
        {"a`b", tkIdent}}},
      {"my words",
       My,
       "left(a, 1) LIMIT Offset",
       {{"left", tkFunction},
        {"(", tkDelim},
        {"a", tkIdent},
        {",", tkDelim},
        {"1", tkInteger},
        {")", tkDelim},
        {"LIMIT", tkKeyword},
        {"Offset", tkIdent}}},
  };
  for (const ScanCase& C : Cases) {
    auto S = C.Make();
    EXPECT_EQ(Scan(*S, C.Text), C.Tokens) << C.Name;
  }
}

// In dialect 3 a part is quoted when it has lower-case letters, is a reserved word such as DATE,
// TYPE or COUNT, or holds a space. Each part of a dotted name is decided alone ("c.NAME" to
// "\"c\".NAME"), text already quoted is kept, and an inner double quote is doubled. Dialect 1
// never quotes: it upper-cases and turns spaces into underscores.
TEST(DialectScannerTest, InterBaseNames) {
  struct Case {
    TVXSQLDialect Dialect;
    std::string Name, Written;
  };
  const Case Cases[] = {
      {qibDialect3, "CUSTOMER", "CUSTOMER"},
      {qibDialect3, "customer", "\"customer\""},
      {qibDialect3, "DATE", "\"DATE\""},
      {qibDialect3, "TYPE", "\"TYPE\""},
      {qibDialect3, "COUNT", "\"COUNT\""},
      {qibDialect3, "MY TABLE", "\"MY TABLE\""},
      {qibDialect3, "MY$COL", "MY$COL"},
      {qibDialect3, "C.NAME", "C.NAME"},
      {qibDialect3, "c.NAME", "\"c\".NAME"},
      {qibDialect3, "\"DATE\"", "\"DATE\""},
      {qibDialect3, "a\"b", "\"a\"\"b\""},
      {qibDialect1, "customer", "CUSTOMER"},
      {qibDialect1, "my table.my col", "MY_TABLE.MY_COL"},
      {qibDialect1, "DATE", "DATE"},
  };
  for (const Case& C : Cases) {
    auto S = IBScanner(C.Dialect);
    EXPECT_EQ(S->ProcessName(C.Name), C.Written) << C.Name;
  }
  EXPECT_TRUE(IBScanner(qibDialect3)->GetQuoteIdentifiers());
  EXPECT_FALSE(IBScanner(qibDialect1)->GetQuoteIdentifiers());
  EXPECT_TRUE(IBScanner(qibDialect1)->GetProcessAliases());
}

// MySQL backquotes every part of a dotted name, even a plain one, and doubles an inner backquote.
// Turning identifier quoting off also turns off alias processing.
TEST(DialectScannerTest, MySQLNames) {
  auto S = TVXScanner::Create<TVXMySQLScanner>();
  EXPECT_EQ(S->ProcessName("t.a"), "`t`.`a`");
  EXPECT_EQ(S->ProcessName("`t`.a"), "`t`.`a`");
  EXPECT_EQ(S->ProcessName("a`b"), "`a``b`");
  EXPECT_EQ(S->ProcessName("DATE"), "`DATE`");
  EXPECT_TRUE(S->GetProcessAliases());
  S->SetQuoteIdentifiers(false);
  EXPECT_EQ(S->ProcessName("t.a"), "t.a");
  EXPECT_FALSE(S->GetProcessAliases());
}

// String literals as written, their values, and the text they are written
// back as; writing the value and reading it again must give the value.
TEST(DialectScannerTest, MySQLStringsRoundTrip) {
  struct Case {
    std::string Literal, Value, Written;
  };
  // A doubled quote is one quote; a backslash and the character after it
  // stay as read, for the server to read after its own mode.
  const Case Cases[] = {
      {R"('it\'s')", R"(it\'s)", R"('it\'s')"},
      {R"('it''s')", "it's", R"('it''s')"},
      {R"('C:\\dir')", R"(C:\\dir)", R"('C:\\dir')"},
      {R"('C:\\')", R"(C:\\)", R"('C:\\')"},  // two backslashes do not escape the quote
      {R"('a\\\'b')", R"(a\\\'b)", R"('a\\\'b')"},
      {R"('a''\'')", R"(a'\')", R"('a''\'')"},
      {R"("say \"hi\" or ""so""")", R"(say \"hi\" or "so")", R"('say \"hi\" or "so"')"},
      {R"('50\%')", R"(50\%)", R"('50\%')"},
      {R"('x\ny\0\Z')", R"(x\ny\0\Z)", R"('x\ny\0\Z')"},
      {"''", "", "''"},
      {R"('\\')", R"(\\)", R"('\\')"},
  };
  auto S = TVXScanner::Create<TVXMySQLScanner>();
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Literal);
    // The trailing " x" checks that the string ends exactly where it should. With 'C:\\', if the
    // second backslash escaped the closing quote, the string would run on and x would never appear
    // as an identifier.
    EXPECT_EQ(Scan(*S, C.Literal + " x"), (std::vector<Tok>{{C.Value, tkString}, {"x", tkIdent}}))
        << C.Literal;
    // The written form is single-quoted with single quotes doubled. The double-quoted case
    // therefore comes back in single quotes, with its inner double quotes and backslashes left as
    // they were.
    const std::string Written = S->QuoteString(C.Value);
    EXPECT_EQ(Written, C.Written) << C.Literal;
    EXPECT_EQ(Scan(*S, Written), (std::vector<Tok>{{C.Value, tkString}})) << C.Literal;
  }
}

// Any string read, made of the characters that matter to MySQL's escapes,
// is written so that it reads back as the same value.
TEST(DialectScannerTest, MySQLStringsOfHostileCharactersRoundTrip) {
  // The length 12 is given explicitly because the alphabet holds a NUL, at which construction from
  // the bare literal would stop.
  const std::string Alphabet("a'\"\\`%_\n\r\0\x1A ", 12);
  // A fixed seed gives the same 2000 literals on every run.
  std::mt19937 Random(5);
  auto S = TVXScanner::Create<TVXMySQLScanner>();
  int Read = 0;
  for (int Round = 0; Round < 2000; ++Round) {
    std::string Literal = "'";
    // Each literal holds 0 to 11 random characters between its quotes.
    for (int N = Random() % 12; N > 0; --N)
      Literal += Alphabet[Random() % Alphabet.size()];
    Literal += "' x";
    std::vector<Tok> Tokens;
    // A literal ending in an odd backslash or otherwise left open makes the scanner throw
    // EVXParserError, and that round is skipped.
    try {
      Tokens = Scan(*S, Literal);
    } catch (const EVXParserError&) {
      continue;  // never closed
    }
    if (Tokens.empty() || Tokens[0].Kind != tkString)
      continue;
    ++Read;
    const std::string Written = S->QuoteString(Tokens[0].Text);
    ASSERT_EQ(Scan(*S, Written + " x"),
              (std::vector<Tok>{{Tokens[0].Text, tkString}, {"x", tkIdent}}))
        << Literal;
  }
  // Requiring more than 200 checked rounds keeps the test from passing merely because most
  // literals were skipped.
  EXPECT_GT(Read, 200);
}

TEST(DialectScannerTest, UnterminatedStrings) {
  auto My = TVXScanner::Create<TVXMySQLScanner>();
  for (const char* Text : {R"(SELECT 'abc\')", R"(SELECT 'abc\\\')", "SELECT `a", "SELECT \"a"}) {
    try {
      Scan(*My, Text);
      ADD_FAILURE() << Text << " was read to its end";
    } catch (const EVXParserError& E) {
      EXPECT_EQ(E.ErrorCode(), 3) << Text;
      EXPECT_EQ(E.LinePos(), 9) << Text;
    }
  }
  // A backquoted name has no escapes: the backslash is a character of it.
  EXPECT_EQ(Scan(*My, R"(`a\` b)"), (std::vector<Tok>{{R"(a\)", tkIdent}, {"b", tkIdent}}));
}

}  // namespace
// Derived classes classify words through their own word tests, the
// dialects' own classes through the merged word table: both must read
// alike, in every SQL dialect and with the dialects' own letters and quotes.
class GeneralIBScanner : public TVXIBScanner {
 protected:
  // Friendship lets TVXScanner::Create reach the protected constructor, the same way it builds the
  // dialects' own classes.
  friend class TVXScanner;
  GeneralIBScanner() = default;
};

class GeneralMySQLScanner : public TVXMySQLScanner {
 protected:
  friend class TVXScanner;
  GeneralMySQLScanner() = default;
};

// The texts are three fixed statements plus 2000 random strings drawn from letters, digits,
// punctuation, all three quote characters, a backslash and a high byte. Each is compared between
// the dialect's own class and its plain subclass, first in both InterBase dialects, then for
// MySQL.
TEST(DialectScannerTest, ShortAndGeneralReadingsAgree) {
  std::mt19937 Random(23);
  const std::string Alphabet = "aZq09_$.,;:()<=>!+-*/ \t\r\n'\"`\\\x80";
  std::vector<std::string> Texts = {"select Name, sum(x) from Customer c where c.ID >= 1.5;",
                                    "SELECT FIRST 5 SKIP 2 a$b, rdb$db_key FROM t ROWS 1 TO 3",
                                    "select `a b`, 'it\\'s' from t limit 1, 2"};
  for (int i = 0; i < 2000; ++i) {
    std::string T;
    // Random texts are 0 to 19 characters long, short enough that many end inside a quote or half
    // a word.
    const int Length = static_cast<int>(Random() % 20);
    for (int j = 0; j < Length; ++j)
      T += Alphabet[Random() % Alphabet.size()];
    Texts.push_back(T);
  }
  for (TVXSQLDialect D : {qibDialect1, qibDialect3}) {
    auto Short = TVXScanner::Create<TVXIBScanner>();
    auto General = TVXScanner::Create<GeneralIBScanner>();
    Short->SetSQLDialect(D);
    General->SetSQLDialect(D);
    for (const std::string& T : Texts) {
      ASSERT_EQ(TokenStates(*Short, T, true), TokenStates(*General, T))
          << "dialect " << D << ": " << T;
      // OneByOne, the general scanner read with false, is the reference list, and both scanners
      // read with true must equal it.
      const auto OneByOne = TokenList(*General, T, false);
      ASSERT_EQ(TokenList(*Short, T, true), OneByOne) << "dialect " << D << ": " << T;
      ASSERT_EQ(TokenList(*General, T, true), OneByOne) << "dialect " << D << ": " << T;
    }
  }
  // MySQL has no SQL dialect to switch, so it runs a single pass over the same texts.
  auto Short = TVXScanner::Create<TVXMySQLScanner>();
  auto General = TVXScanner::Create<GeneralMySQLScanner>();
  for (const std::string& T : Texts) {
    ASSERT_EQ(TokenStates(*Short, T, true), TokenStates(*General, T)) << "mysql: " << T;
    const auto OneByOne = TokenList(*General, T, false);
    ASSERT_EQ(TokenList(*Short, T, true), OneByOne) << "mysql: " << T;
    ASSERT_EQ(TokenList(*General, T, true), OneByOne) << "mysql: " << T;
  }
}

}  // namespace Vexar
