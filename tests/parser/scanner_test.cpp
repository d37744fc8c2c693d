/*
 * Checks the SQL scanner by reading texts token by token and comparing what it reports with
 * expected tables. ForEachToken drives one scanner from SetExpression, which already loads the
 * first token, through GetNextToken up to tkEnd. Scan, ScanPlaced and ScanError build on it and
 * collect blank counts, places or the raised EVXParserError. Other tests work a scanner directly
 * to check nesting level, peeking, stepping back with SetPosition, name and literal quoting, and
 * word lists. Derived scanners check that dialect word lists and character-class overrides are
 * honoured, and that a plain derived class reads and writes names exactly as the library's own
 * scanner does.
 */
#include "parser/scanner.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "parser/parsererror.h"
#include "parser/scriptwriter.h"
#include "tests/scanner_readings.h"

namespace Vexar {

// Defined in Vexar beside TTokenKind so gtest finds it by argument-dependent lookup when printing
// a failed comparison; the table is indexed by the kind's value, so its order must follow the
// declaration order of TTokenKind.
static void PrintTo(TTokenKind K, std::ostream* Os) {
  static const char* const Names[] = {"tkUnknown",     "tkKeyword",   "tkFunction",  "tkDelim",
                                      "tkInteger",     "tkFloat",     "tkString",    "tkQuote",
                                      "tkSpace",       "tkEol",       "tkEnd",       "tkIdent",
                                      "tkIdentString", "tkOperation", "tkComparison"};
  *Os << Names[K];
}

namespace {

// Each call builds a fresh scanner through the TVXScanner factory, so no position or word-list
// change carries from one test into another.
std::unique_ptr<TVXSQLScanner> NewScanner() {
  return TVXScanner::Create<TVXSQLScanner>();
}

// A token as the parser sees it.
struct Tok {
  std::string Text;
  TTokenKind Kind;
  // Blanks counted before the token, as SpaceCount reports them.
  int Spaces;
  bool operator==(const Tok&) const = default;
};

void PrintTo(const Tok& T, std::ostream* Os) {
  *Os << "{\"" << T.Text << "\", ";
  Vexar::PrintTo(T.Kind, Os);
  *Os << ", " << T.Spaces << "}";
}

// A token with where its source text starts.
struct PlacedTok {
  std::string Text;
  TTokenKind Kind;
  int Line;
  // Line and column count from 1 and come from LineNo and TokenColumn.
  int Column;
  bool operator==(const PlacedTok&) const = default;
};

void PrintTo(const PlacedTok& T, std::ostream* Os) {
  *Os << "{\"" << T.Text << "\", ";
  Vexar::PrintTo(T.Kind, Os);
  *Os << ", line " << T.Line << ", col " << T.Column << "}";
}

// Reads Text to its end (tkEnd included) with a bound that catches a scanner
// that stops advancing.
template <class F>
void ForEachToken(TVXSQLScanner& S, const std::string& Text, F Visit) {
  S.SetExpression(Text);
  // The bound allows a few more visits than the text has characters; a scanner that keeps
  // returning tokens without moving on runs it out, and the test fails instead of hanging.
  for (size_t Guard = 0; Guard < Text.size() + 3; ++Guard) {
    // The visitor sees the current token before advancing, so both the token SetExpression loaded
    // and the final tkEnd are visited.
    Visit(S);
    if (S.TokenKind() == tkEnd)
      return;
    S.GetNextToken();
  }
  ADD_FAILURE() << "no end of text reached for \"" << Text << "\"";
}

std::vector<Tok> Scan(const std::string& Text) {
  auto S = NewScanner();
  std::vector<Tok> R;
  ForEachToken(*S, Text, [&](TVXSQLScanner& S) {
    R.push_back({S.Token(), S.TokenKind(), S.SpaceCount()});
  });
  return R;
}

// Same walk as Scan, but records where each token starts instead of its blanks.
std::vector<PlacedTok> ScanPlaced(const std::string& Text) {
  auto S = NewScanner();
  std::vector<PlacedTok> R;
  ForEachToken(*S, Text, [&](TVXSQLScanner& S) {
    R.push_back({S.Token(), S.TokenKind(), S.LineNo(), S.TokenColumn()});
  });
  return R;
}

TEST(ScannerTest, WorkedStatement) {
  const std::vector<PlacedTok> Expected = {
      {"SELECT", tkKeyword, 1, 1}, {"t", tkIdent, 1, 8},        {".", tkDelim, 1, 9},
      {"a", tkIdent, 1, 10},       {",", tkDelim, 1, 11},       {"x'y", tkString, 1, 14},
      {"FROM", tkKeyword, 1, 20},  {"t", tkIdent, 1, 25},       {"WHERE", tkKeyword, 1, 27},
      {"n", tkIdent, 1, 33},       {"<=", tkComparison, 1, 35}, {"1.5", tkFloat, 1, 38},
      {"ORDER", tkKeyword, 2, 1},  {"BY", tkKeyword, 2, 7},     {"1", tkInteger, 2, 10},
      {";", tkEnd, 2, 11}};
  const std::string Text = "SELECT t.a, 'x''y' FROM t WHERE n <= 1.5\r\nORDER BY 1;";
  EXPECT_EQ(ScanPlaced(Text), Expected);

  std::vector<int> Spaces;
  for (const Tok& T : Scan(Text))
    Spaces.push_back(T.Spaces);
  // The quoted 'x''y' reports 0 blanks though a blank precedes it, and the CR LF before ORDER
  // counts as one blank.
  EXPECT_EQ(Spaces, (std::vector<int>{0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
}

struct KindCase {
  const char* Name;
  std::string Text;
  std::vector<Tok> Tokens;  // up to and including the end
};

TEST(ScannerTest, TokenKindsAndSpaceCount) {
  // Most cases end with no blanks before the end; cases whose text ends in blanks list their own
  // end token instead.
  const Tok End{"", tkEnd, 0};
  // Each case names itself so a failure shows which one broke. A ";" ends the text as tkEnd, so
  // "a;b" never yields b; "1.5" is a float but "1.field" and "1.2.3" split at their points; quoted
  // text reports 0 blanks; the NUL case gives std::string an explicit length so the NUL stays
  // inside the text.
  const KindCase Cases[] = {
      {"empty", "", {End}},
      {"semicolon ends", "a;b", {{"a", tkIdent, 0}, {";", tkEnd, 0}}},
      {"comparisons",
       "a<=b <> c",
       {{"a", tkIdent, 0},
        {"<=", tkComparison, 0},
        {"b", tkIdent, 0},
        {"<>", tkComparison, 1},
        {"c", tkIdent, 1},
        End}},
      {"split comparison",
       "a < = b",
       {{"a", tkIdent, 0}, {"<", tkComparison, 1}, {"=", tkComparison, 1}, {"b", tkIdent, 1}, End}},
      {"float at end",
       "x=1.5",
       {{"x", tkIdent, 0}, {"=", tkComparison, 0}, {"1.5", tkFloat, 0}, End}},
      {"float before delimiter",
       "(2.25)",
       {{"(", tkDelim, 0}, {"2.25", tkFloat, 0}, {")", tkDelim, 0}, End}},
      {"number then field",
       "1.field",
       {{"1", tkInteger, 0}, {".", tkDelim, 0}, {"field", tkIdent, 0}, End}},
      {"two points",
       "1.2.3",
       {{"1", tkInteger, 0},
        {".", tkDelim, 0},
        {"2", tkInteger, 0},
        {".", tkDelim, 0},
        {"3", tkInteger, 0},
        End}},
      {"spaced qualifier", "t . a", {{"t", tkIdent, 0}, {".", tkDelim, 1}, {"a", tkIdent, 1}, End}},
      {"tab and blanks", "a \t b", {{"a", tkIdent, 0}, {"b", tkIdent, 3}, End}},
      {"function and operations",
       "COUNT(*)+x/2",
       {{"COUNT", tkFunction, 0},
        {"(", tkDelim, 0},
        {"*", tkOperation, 0},
        {")", tkDelim, 0},
        {"+", tkOperation, 0},
        {"x", tkIdent, 0},
        {"/", tkOperation, 0},
        {"2", tkInteger, 0},
        End}},
      {"comments are blanks",
       "a-- x\r\n/* y\r\n */b - -c / *d",
       {{"a", tkIdent, 0},
        {"b", tkIdent, 3},
        {"-", tkOperation, 1},
        {"-", tkOperation, 1},
        {"c", tkIdent, 0},
        {"/", tkOperation, 1},
        {"*", tkOperation, 1},
        {"d", tkIdent, 0},
        End}},
      {"words are case-insensitive",
       "select Count",
       {{"select", tkKeyword, 0}, {"Count", tkFunction, 1}, End}},
      {"string literal", "'x'", {{"x", tkString, 0}, End}},
      {"quoted identifier", "\"x\"", {{"x", tkIdent, 0}, End}},
      {"quoted keyword is a name", "\"FROM\"", {{"FROM", tkIdent, 0}, End}},
      {"empty string", "'' x", {{"", tkString, 0}, {"x", tkIdent, 1}, End}},
      {"empty string at end", "''", {{"", tkString, 0}, End}},
      {"doubled quote", "'it''s'", {{"it's", tkString, 0}, End}},
      {"only a quote", "''''", {{"'", tkString, 0}, End}},
      {"doubled identifier quote", "\"a\"\"b\"", {{"a\"b", tkIdent, 0}, End}},
      {"other quote inside", "'a\"b' \"c'd\"", {{"a\"b", tkString, 0}, {"c'd", tkIdent, 0}, End}},
      {"quoted text after blanks", "a  'b'", {{"a", tkIdent, 0}, {"b", tkString, 0}, End}},
      {"word after quoted text", "'b'  c", {{"b", tkString, 0}, {"c", tkIdent, 2}, End}},
      {"quoted semicolon is text",
       "sep = ';'",
       {{"sep", tkIdent, 0}, {"=", tkComparison, 1}, {";", tkString, 0}, End}},
      {"quoted operation is text", "'+'", {{"+", tkString, 0}, End}},
      {"quote ends a word", "ab'c'", {{"ab", tkIdent, 0}, {"c", tkString, 0}, End}},
      {"not identifiers",
       "_x a$b 1e5",
       {{"_x", tkUnknown, 0}, {"a$b", tkUnknown, 1}, {"1e5", tkUnknown, 1}, End}},
      {"high and NUL bytes are word characters",
       std::string("a\xE9 b\0c", 6),
       {{"a\xE9", tkUnknown, 0}, {std::string("b\0c", 3), tkUnknown, 1}, End}},
      {"lone carriage return is a blank",
       "a\rb \r",
       {{"a", tkIdent, 0}, {"b", tkIdent, 1}, {"", tkEnd, 2}}},
      {"line breaks count as spaces", "a\r\n\nb", {{"a", tkIdent, 0}, {"b", tkIdent, 2}, End}},
      {"LF ends a word and a number",
       "SELECT\na\n1.5\n",
       {{"SELECT", tkKeyword, 0}, {"a", tkIdent, 1}, {"1.5", tkFloat, 1}, {"", tkEnd, 1}}},
  };
  for (const KindCase& C : Cases)
    EXPECT_EQ(Scan(C.Text), C.Tokens) << C.Name;
}

TEST(ScannerTest, LinesAndColumns) {
  const struct {
    const char* Name;
    std::string Text;
    std::vector<PlacedTok> Tokens;
  } Cases[] = {
      {"LF",
       "a\nbc d",
       {{"a", tkIdent, 1, 1}, {"bc", tkIdent, 2, 1}, {"d", tkIdent, 2, 4}, {"", tkEnd, 2, 5}}},
      {"CR LF", "a\r\n  b", {{"a", tkIdent, 1, 1}, {"b", tkIdent, 2, 3}, {"", tkEnd, 2, 4}}},
      {"blank lines",
       "a\n\r\n\n\tb",
       {{"a", tkIdent, 1, 1}, {"b", tkIdent, 4, 2}, {"", tkEnd, 4, 3}}},
      // Quoted text is placed by its source characters, escapes included.
      {"escaped quotes",
       "'it''s' x",
       {{"it's", tkString, 1, 2}, {"x", tkIdent, 1, 9}, {"", tkEnd, 1, 10}}},
      // A line break inside quoted text is still a line break of the text;
      // the token's column is then that of its part on its last line.
      {"line break in quotes",
       "a 'x\r\ny' b",
       {{"a", tkIdent, 1, 1}, {"x\r\ny", tkString, 2, 1}, {"b", tkIdent, 2, 4}, {"", tkEnd, 2, 5}}},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(ScanPlaced(C.Text), C.Tokens) << C.Name;
}

// Reads Text to its end and returns the nesting level; a "(" raises it and a ")" lowers it with no
// floor at zero, so "a)" ends at -1.
int LevelAtEnd(const std::string& Text) {
  auto S = NewScanner();
  S->SetExpression(Text);
  while (S->TokenKind() != tkEnd)
    S->GetNextToken();
  S->GetNextToken();  // the end read again leaves the level alone
  return S->Level();
}

TEST(ScannerTest, NestingLevel) {
  EXPECT_EQ(LevelAtEnd("((a)"), 1);
  EXPECT_EQ(LevelAtEnd("a)"), -1);
  EXPECT_EQ(LevelAtEnd("f("), 1);
  // Parentheses inside quoted text of either kind do not change the level.
  EXPECT_EQ(LevelAtEnd("'(' \"((\" x"), 0);

  auto S = NewScanner();
  S->SetExpression("f(a, (b))");
  std::vector<int> Levels;
  while (S->TokenKind() != tkEnd) {
    Levels.push_back(S->Level());
    S->GetNextToken();
  }
  // Each level is taken while its token is current, so a parenthesis has already moved it: "f" is
  // at 0, the first "(" at 1, the inner "(" at 2 and the last ")" back at 0.
  EXPECT_EQ(Levels, (std::vector<int>{0, 1, 1, 1, 2, 2, 1, 0}));
}

// The parts of an EVXParserError that a test compares; Column holds its LinePos.
struct Failure {
  int Code;
  std::string Token;
  int Line;
  int Column;
  bool operator==(const Failure&) const = default;
};

void PrintTo(const Failure& F, std::ostream* Os) {
  *Os << "{code " << F.Code << ", \"" << F.Token << "\", line " << F.Line << ", col " << F.Column
      << "}";
}

// The error that reading Text to its end raises, if any.
std::optional<Failure> ScanError(TVXSQLScanner& S, const std::string& Text) {
  // Only EVXParserError is caught; any other exception fails the test that called this.
  try {
    ForEachToken(S, Text, [](TVXSQLScanner&) {});
  } catch (const EVXParserError& E) {
    return Failure{E.ErrorCode(), E.Token(), E.LineNo(), E.LinePos()};
  }
  return std::nullopt;
}

TEST(ScannerTest, UnterminatedQuotedText) {
  const struct {
    std::string Text;
    Failure Expected;
  } Cases[] = {
      {"'abc", {3, "abc", 1, 2}},
      {"SELECT 'abc", {3, "abc", 1, 9}},
      {"a = '", {3, "", 1, 6}},
      {"a\r\n  'it''s", {3, "it's", 2, 4}},
      {"x \"na\"\"me", {3, "na\"me", 1, 4}},
      {"'a''", {3, "a'", 1, 2}},  // the last quote is the second of a pair
      {"'x\ny", {3, "x\ny", 1, 2}},
      {"';", {3, ";", 1, 2}},
  };
  for (const auto& C : Cases) {
    auto S = NewScanner();
    EXPECT_EQ(ScanError(*S, C.Text), C.Expected) << C.Text;
    // Reading on raises the same error again.
    try {
      S->GetNextToken();
      ADD_FAILURE() << "no second error for " << C.Text;
    } catch (const EVXParserError& E) {
      EXPECT_EQ((Failure{E.ErrorCode(), E.Token(), E.LineNo(), E.LinePos()}), C.Expected);
      EXPECT_STREQ(E.what(), "Unterminated string.");
    }
  }
}

// With quoting on, each part is quoted, a part already quoted stays as written and a point inside
// quotes does not split. "s.t.f" splits only at its last point while "\"x\".y.z" gives three
// parts, and a name whose quotes do not form whole quoted parts is quoted as one name with its
// quotes doubled.
TEST(ScannerTest, ProcessNameQuotesEveryPart) {
  const struct {
    std::string Name, Quoted;
  } Cases[] = {
      {"a", "\"a\""},
      {"t.a", "\"t\".\"a\""},
      {"s.t.f", "\"s.t\".\"f\""},
      {"\"my t\".f", "\"my t\".\"f\""},
      {"\"a\"", "\"a\""},
      {"\"a.b\"", "\"a.b\""},
      {"a.\"b\"", "\"a\".\"b\""},
      {"\"x\".y.z", "\"x\".\"y\".\"z\""},
      {"\"a\"\".b\".c", "\"a\"\".b\".\"c\""},
      {"a\"b", "\"a\"\"b\""},
      // Starts and ends with a quote but is not one quoted name.
      {"\"a\" OR \"b\"", "\"\"\"a\"\" OR \"\"b\"\"\""},
      {"\"open", "\"\"\"open\""},
      {"'x'", "\"'x'\""},
  };
  auto S = NewScanner();
  for (const auto& C : Cases)
    EXPECT_EQ(S->ProcessName(C.Name), C.Quoted) << C.Name;
  // With quoting off every name comes back unchanged, including ones that hold quotes or blanks.
  S->SetQuoteIdentifiers(false);
  for (const auto& C : Cases)
    EXPECT_EQ(S->ProcessName(C.Name), C.Name);
}

// Each value is quoted as a string literal and as an identifier, then read back; the " x" after
// the literal shows that the literal ends exactly at the closing quote QuoteString wrote.
TEST(ScannerTest, QuotedTextRoundTrips) {
  auto S = NewScanner();
  const std::string Values[] = {"",
                                "it's",
                                "''",
                                "'",
                                "a'b'c",
                                "\"",
                                "He said \"hi\"",
                                "x\r\ny",
                                ";",
                                "--",
                                std::string("\0\xFF", 2)};
  for (const std::string& V : Values) {
    const std::string Literal = S->QuoteString(V);
    S->SetExpression(Literal + " x");
    EXPECT_EQ(S->Token(), V) << Literal;
    EXPECT_EQ(S->TokenKind(), tkString) << Literal;
    EXPECT_TRUE(S->TokenQuoted());
    // UnquoteText takes the literal without its outer quotes, plus the quote character, and undoes
    // the doubling.
    EXPECT_EQ(S->UnquoteText(Literal.substr(1, Literal.size() - 2), '\''), V);
    EXPECT_EQ(S->GetNextToken(), "x") << Literal;

    const std::string Ident = S->QuoteIdent(V);
    S->SetExpression(Ident);
    EXPECT_EQ(S->Token(), V) << Ident;
    EXPECT_EQ(S->TokenKind(), tkIdent) << Ident;
    EXPECT_FALSE(S->NeedQuotes(Ident)) << Ident;
  }
  EXPECT_EQ(S->QuoteString("it's"), "'it''s'");
  EXPECT_EQ(S->QuoteIdent("a\"b"), "\"a\"\"b\"");
}

// GetTokenPlus peeks at the next token; the tuple gathers every observable part of the state so
// any change made by the peek shows.
TEST(ScannerTest, PeekLeavesTheStateAlone) {
  auto S = NewScanner();
  S->SetExpression("a\r\n  ( b");
  auto State = [&] {
    return std::make_tuple(S->Token(), S->TokenKind(), S->Position(), S->Level(), S->LineNo(),
                           S->LinePos(), S->SpaceCount(), S->InQuote());
  };
  const auto Before = State();
  EXPECT_EQ(S->GetTokenPlus(), "(");
  EXPECT_EQ(State(), Before);
  EXPECT_EQ(S->GetNextToken(), "(");
  EXPECT_EQ(S->Level(), 1);
  // The CR LF counts as one blank and the two spaces as two, giving 3.
  EXPECT_EQ(S->SpaceCount(), 3);

  // A peek after a token read as a view puts that token back as Token().
  S->SetExpression("a b c");
  // ReadTokenView advances like GetNextToken and returns the new token "b".
  EXPECT_EQ(S->ReadTokenView(), "b");
  EXPECT_EQ(S->GetTokenPlus(), "c");
  EXPECT_EQ(S->Token(), "b");
  EXPECT_EQ(S->ReadTokenView(), "c");

  S->SetExpression("a 'b");
  const auto Quoted = State();
  // A peek that runs into unterminated quoted text raises the error but leaves the state as it was
  // before.
  EXPECT_THROW(S->GetTokenPlus(), EVXParserError);
  EXPECT_EQ(State(), Quoted);
}

// Position counts from 1 and names the next character to read; SetPosition restores level, line
// and column for the new place.
TEST(ScannerTest, SteppingBackKeepsLevelAndPlace) {
  auto S = NewScanner();
  // Step back over a «)» that belongs to the caller: it reads again with the
  // same level, line and column.
  S->SetExpression("f(\r\n  (a)\r\n) b");
  while (S->Token() != ")")
    S->GetNextToken();
  EXPECT_EQ(S->Level(), 1);
  // Stepping back one character leaves the inner ")" unread again, so the level returns to 2 and
  // no token is current, which tkUnknown shows.
  S->SetPosition(S->Position() - 1);
  EXPECT_EQ(S->Level(), 2);
  EXPECT_EQ(S->TokenKind(), tkUnknown);
  EXPECT_EQ(S->GetNextToken(), ")");
  EXPECT_EQ(S->Level(), 1);
  EXPECT_EQ(S->LineNo(), 2);
  EXPECT_EQ(S->TokenColumn(), 5);
  S->GetNextToken();
  EXPECT_EQ(S->Level(), 0);
  EXPECT_EQ(S->GetNextToken(), "b");
  EXPECT_EQ(S->LineNo(), 3);
  EXPECT_EQ(S->TokenColumn(), 3);

  // Step back over words across a line break.
  S->SetExpression("x = 1\r\n  NOT y");
  while (S->Token() != "NOT")
    S->GetNextToken();
  S->SetPosition(S->Position() - 3);
  EXPECT_EQ(S->LineNo(), 2);
  EXPECT_EQ(S->LinePos(), 3);
  S->SetPosition(5);  // before the «1»: back over the line break
  EXPECT_EQ(S->LineNo(), 1);
  EXPECT_EQ(S->LinePos(), 5);
  EXPECT_EQ(S->GetNextToken(), "1");
  S->SetPosition(13);  // forward over it again
  EXPECT_EQ(S->LineNo(), 2);
  EXPECT_EQ(S->GetNextToken(), "y");
  // Position 13 is the blank after NOT, so y is read at column 7.
  EXPECT_EQ(S->TokenColumn(), 7);

  // Back to the start of text that opens with quoted text.
  S->SetExpression("\"a\" = (1)");
  while (S->TokenKind() != tkEnd)
    S->GetNextToken();
  // Position 1 is the opening quote, so the quoted name reads again as one identifier.
  S->SetPosition(1);
  EXPECT_EQ(S->Level(), 0);
  EXPECT_EQ(S->GetNextToken(), "a");
  EXPECT_EQ(S->TokenKind(), tkIdent);
  EXPECT_EQ(S->GetNextToken(), "=");

  // Moving to a «(» that follows blanks, forward and back, leaves it unread.
  S->SetExpression("a  (b)  (c)");
  // Position 4 is the first "(" and 9 the second; each time the level reads 0 until GetNextToken
  // takes the parenthesis.
  S->SetPosition(4);
  EXPECT_EQ(S->Level(), 0);
  EXPECT_EQ(S->GetNextToken(), "(");
  EXPECT_EQ(S->Level(), 1);
  while (S->TokenKind() != tkEnd)
    S->GetNextToken();
  S->SetPosition(9);
  EXPECT_EQ(S->Level(), 0);
  EXPECT_EQ(S->GetNextToken(), "(");
  EXPECT_EQ(S->Level(), 1);

  // Positions are limited to the text and just past its end.
  S->SetExpression("\"a\" = (1)");
  // The nine-character text allows positions 1 to 10; 100 becomes 10, where only the end remains,
  // and -4 becomes 1.
  S->SetPosition(100);
  EXPECT_EQ(S->Position(), 10);
  EXPECT_EQ(S->TokenKind(), tkEnd);
  EXPECT_EQ(S->GetNextToken(), "");
  S->SetPosition(-4);
  EXPECT_EQ(S->Position(), 1);
  EXPECT_EQ(S->GetNextToken(), "a");
}

// A dialect that changes its vocabulary only through GetComma*.
class WordyScanner : public TVXSQLScanner {
 public:
  // Comma lists the scanner loads as its keywords and operations in place of the defaults; only
  // the words listed here count.
  std::string GetCommaKeywords() const override { return "select,from,like,count"; }
  std::string GetCommaOperations() const override { return "+,-,*,/,DIV"; }

 protected:
  // TVXScanner::Create builds the scanner, so it is a friend while the constructor stays
  // protected.
  friend class TVXScanner;
  WordyScanner() = default;
};

TEST(ScannerTest, DialectWordListsAreLoaded) {
  auto S = TVXScanner::Create<WordyScanner>();
  std::vector<Tok> R;
  ForEachToken(*S, "Like count a div b where", [&](TVXSQLScanner& S) {
    R.push_back({S.Token(), S.TokenKind(), S.SpaceCount()});
  });
  // "where" is not in this keyword list, so it reads as a name, and "div" matches "DIV" whatever
  // its case.
  EXPECT_EQ(R, (std::vector<Tok>{{"Like", tkKeyword, 0},
                                 {"count", tkFunction, 1},  // functions come first
                                 {"a", tkIdent, 1},
                                 {"div", tkOperation, 1},
                                 {"b", tkIdent, 1},
                                 {"where", tkIdent, 1},
                                 {"", tkEnd, 0}}));
}

// Character classes of a class derived from the generic scanner are its
// own: the generic scanner's answers are not taken for them.
class HashScanner : public TVXSQLScanner {
 public:
  // The added "#" becomes a delimiter of its own, and only "[" raises the level, so "(" no longer
  // does.
  bool IsDelim(char C) const override { return C == '#' || TVXSQLScanner::IsDelim(C); }
  bool ShouldLevelUp(char C) const override { return C == '['; }

 protected:
  friend class TVXScanner;
  HashScanner() = default;
};

TEST(ScannerTest, DerivedCharacterClassesAreAsked) {
  auto S = TVXScanner::Create<HashScanner>();
  std::vector<std::pair<std::string, int>> R;
  ForEachToken(*S, "a#b[(", [&](TVXSQLScanner& S) { R.push_back({S.Token(), S.Level()}); });
  EXPECT_EQ(R, (std::vector<std::pair<std::string, int>>{
                   {"a", 0}, {"#", 0}, {"b", 0}, {"[", 1}, {"(", 1}, {"", 1}}));
  EXPECT_EQ(Scan("a#b")[0].Text, "a#b");  // the generic scanner is unchanged
}

// Every scanner has word lists of its own.
TEST(ScannerTest, WordListsBelongToOneScanner) {
  auto A = NewScanner();
  auto B = NewScanner();
  // Changes go through A's list objects directly; lookups ignore case, as "qualify" shows.
  A->Keywords()->Add("QUALIFY");
  A->Functions()->Delete(A->Functions()->IndexOf("SUM"));
  A->Operations()->Add("||");
  EXPECT_TRUE(A->IsKeyword("qualify"));
  EXPECT_FALSE(A->IsFunction("SUM"));
  EXPECT_TRUE(A->IsOperation("||"));
  // C is made after A's changes, so a new scanner also starts from the default lists.
  auto C = NewScanner();
  for (TVXSQLScanner* S : {B.get(), C.get()}) {
    EXPECT_FALSE(S->IsKeyword("QUALIFY"));
    EXPECT_TRUE(S->IsFunction("SUM"));
    EXPECT_FALSE(S->IsOperation("||"));
    // Both keep the default number of keywords, untouched by A's addition.
    EXPECT_EQ(S->Keywords()->Count(), 22);
  }
}

// SetKeywords and SetFunctions copy the given list upper-cased; SetOperations copies it as
// written, yet "MOD" still matches "mod".
TEST(ScannerTest, ReplacingWordLists) {
  auto S = NewScanner();
  TStringList Words;
  Words.Add("limit");
  Words.Add("Select");
  S->SetKeywords(&Words);
  EXPECT_EQ(S->Keywords()->CommaText(), "LIMIT,SELECT");
  EXPECT_TRUE(S->IsKeyword("Limit"));
  EXPECT_FALSE(S->IsKeyword("FROM"));
  S->Keywords()->Add("where");
  S->SetKeywords(S->Keywords());  // its own list: upper-cased in place
  EXPECT_EQ(S->Keywords()->CommaText(), "LIMIT,SELECT,WHERE");

  S->SetFunctions(&Words);
  EXPECT_EQ(S->Functions()->CommaText(), "LIMIT,SELECT");

  TStringList Ops;
  Ops.Add("mod");
  S->SetOperations(&Ops);
  EXPECT_EQ(S->Operations()->CommaText(), "mod");
  S->SetExpression("a MOD b + c");
  EXPECT_EQ(S->GetNextToken(), "MOD");
  EXPECT_EQ(S->TokenKind(), tkOperation);
  S->GetNextToken();
  EXPECT_EQ(S->GetNextToken(), "+");
  // The new operation list replaced the default one, so "+" is no longer an operation and reads as
  // a delimiter.
  EXPECT_EQ(S->TokenKind(), tkDelim);
}

// A million blanks before one word: all of them are counted and the word sits at column 1000001.
TEST(ScannerTest, LongInputStaysLinear) {
  auto S = NewScanner();
  S->SetExpression(std::string(1000000, ' ') + "word");
  EXPECT_EQ(S->Token(), "word");
  EXPECT_EQ(S->SpaceCount(), 1000000);
  EXPECT_EQ(S->TokenColumn(), 1000001);

  // Half a million escaped quotes inside one literal.
  S->SetExpression("'" + std::string(1000000, '\'') + "' x");
  EXPECT_EQ(S->Token(), std::string(500000, '\''));
  EXPECT_EQ(S->GetNextToken(), "x");
  // The opening quote, the million quotes, the closing quote and the blank fill columns 1 to
  // 1000003, putting x at 1000004.
  EXPECT_EQ(S->TokenColumn(), 1000004);
}

// Every byte value, forward and reversed, plus 300 random texts under 40 characters; about three
// of four characters come from an alphabet of quotes, delimiters, line breaks and a NUL, the rest
// are any byte.
TEST(ScannerTest, ArbitraryBytesEndCleanly) {
  std::mt19937 Random(20240611);
  std::string All;
  for (int C = 0; C < 256; ++C)
    All += static_cast<char>(C);
  std::vector<std::string> Inputs = {All, std::string(All.rbegin(), All.rend())};
  // The NUL is appended apart because inside the literal it would end the text the constructor
  // takes.
  const std::string Alphabet = std::string("'\"();.,<=>\r\n \t01aZ_-*") + '\0';
  for (int N = 0; N < 300; ++N) {
    std::string T;
    const int Length = static_cast<int>(Random() % 40);
    for (int I = 0; I < Length; ++I)
      T += (Random() % 4) ? Alphabet[Random() % Alphabet.size()] : static_cast<char>(Random());
    Inputs.push_back(T);
  }
  for (const std::string& In : Inputs) {
    auto S = NewScanner();
    if (auto E = ScanError(*S, In)) {
      // Unterminated quoted text is the only error allowed.
      EXPECT_EQ(E->Code, 3);
    }
    // The line number cannot exceed one more than the number of characters.
    EXPECT_LE(S->LineNo(), static_cast<int>(In.size()) + 1);
  }
}

}  // namespace
// A derived class classifies words through its own word tests; the
// library's own classes look a word up once in the merged table. Both must
// give the same tokens, places, blanks and nesting for any text.
class GeneralScanner : public TVXSQLScanner {
 protected:
  friend class TVXScanner;
  GeneralScanner() = default;
};

TEST(ScannerTest, ShortAndGeneralReadingsAgree) {
  auto Short = NewScanner();
  auto General = TVXScanner::Create<GeneralScanner>();
  // Fixed texts cover points, comparisons, line breaks, quotes and unusual bytes; 3000 random
  // texts under 24 characters from a similar alphabet follow.
  std::vector<std::string> Texts = {
      "SELECT a.b, SUM(c) AS s FROM t WHERE x >= 1.5 AND y<>2;",
      "1.2.3 1. .5 12.5x 7.e a1.2 (1.2) x.1.2",
      "a<=b>=c<>d!=e==f; g",
      "Count(*) sum max Min avg + - * / , . : \\ [ ] { }",
      "a\r\nb\rc\nd\t e   f",
      "'str''ing' \"id\"\"ent\" a'b c\"d",
      "$x _y x$ x-y x_y \x80\xff\x01",
      ")))(((",
      "",
  };
  std::mt19937 Random(17);
  const std::string Alphabet = "aZ09_.,;:()<=>!+-*/ \t\r\n'\"$\x80";
  for (int i = 0; i < 3000; ++i) {
    std::string T;
    const int Length = static_cast<int>(Random() % 24);
    for (int j = 0; j < Length; ++j)
      T += Alphabet[Random() % Alphabet.size()];
    Texts.push_back(T);
  }
  for (const std::string& T : Texts) {
    // ASSERT stops at the first text whose readings differ and prints it.
    ASSERT_EQ(TokenStates(*Short, T, true), TokenStates(*General, T)) << "text: \"" << T << "\"";
    const auto OneByOne = TokenList(*General, T, false);
    ASSERT_EQ(TokenList(*Short, T, true), OneByOne) << "text: \"" << T << "\"";
    ASSERT_EQ(TokenList(*General, T, true), OneByOne) << "text: \"" << T << "\"";
  }
}

// The writer quotes names of the library's own scanner a shorter way where
// no quote or empty part is involved, and writes a name that is already made
// of quoted parts as it stands; a derived scanner's names go through
// ProcessName. Both must write every name alike.
TEST(ScannerTest, ShortAndGeneralNameQuotingAgree) {
  auto Short = NewScanner();
  auto General = TVXScanner::Create<GeneralScanner>();
  std::vector<std::string> Names = {
      "a", "ab", "s.t.f", "t.c", "a..b", ".a", "a.", "\"q\".c", "t.\"c\"", "x.db", "",
      // Names already written, and near misses.
      "\"a\".\"b\"", "\"a.b\".\"c\"", "\"a\".\"b.c\"", "\"a\"\"\"", "\"\".\"\"", "\"a\".",
      "\"a\"..\"b\"", "\"a\".\"b\".", "\"\"\"", "\"a\"b", "\"a\".b", "\"a\"\"\".\"b\""};
  // 3000 random names under 8 characters, made only of a, b, points and quotes, exercise the
  // quoted-part forms.
  std::mt19937 Random(5);
  const std::string Alphabet = "ab.\"";
  for (int i = 0; i < 3000; ++i) {
    std::string N;
    const int Length = static_cast<int>(Random() % 8);
    for (int j = 0; j < Length; ++j)
      N += Alphabet[Random() % Alphabet.size()];
    Names.push_back(N);
  }
  for (const std::string& N : Names) {
    std::string A, B;
    // AppendScannerName appends to its string, so A and B start empty and hold just this name.
    ScriptWriter::AppendScannerName(A, *Short, N);
    ScriptWriter::AppendScannerName(B, *General, N);
    ASSERT_EQ(A, B) << "name: " << N;
  }
}

}  // namespace Vexar
