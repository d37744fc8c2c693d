// The texts of the condition editor: what an element shows, the rename of
// a table alias inside condition texts, operand brackets and the written
// form of a dropped or listed column.
#include "component/conditions/conditiontext.h"

#include <gtest/gtest.h>

#include "parser/selectparser.h"

namespace Vexar {
namespace {

// Each case pairs an input with its shown form: empty text shows as nine blanks, 30 characters
// stay whole, 40 are cut to 30 plus "...", CR LF becomes two blanks and a lone LF one.
TEST(ConditionText, ElementShowsNormalisedText) {
  const struct {
    std::string In, Shown;
  } Cases[] = {
      {"", "         "},
      {"PRICE", "PRICE"},
      {std::string(30, 'A'), std::string(30, 'A')},
      {std::string(40, 'B'), std::string(30, 'B') + "..."},
      {"A\r\nB", "A  B"},
      {"A\nB", "A B"},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(NormalizeElementText(C.In), C.Shown) << C.In;
}

// Only a whole Old name directly before a dot changes: copies inside string literals (also after a
// doubled quote), longer names such as PO or O_, the middle part of S.O.ID and a bare O without a
// dot stay as they are.
TEST(ConditionText, RenameQualifierMatchesWholeQualifiersOutsideText) {
  const auto Parser = TVXSelectParser::Create<TVXSelectParser>();
  const TVXSQLScanner* S = Parser->Scanner();
  const struct {
    std::string In, New, Old, Out;
  } Cases[] = {
      {"T.A", "T2", "T", "T2.A"},
      {"T.A + T.B", "T2", "T", "T2.A + T2.B"},
      {"PO.ID = O.ID", "X", "O", "PO.ID = X.ID"},
      {"'SHOP.COM' || O.NAME", "X", "O", "'SHOP.COM' || X.NAME"},
      {"'it''s O.X' || O.Y", "X", "O", "'it''s O.X' || X.Y"},
      {"S.O.ID", "X", "O", "S.O.ID"},
      {"O_.ID", "X", "O", "O_.ID"},
      {"A.X", "BA", "A", "BA.X"},
      {"BA.X", "A", "BA", "A.X"},
      {"UPPER(O.NAME)", "C", "O", "UPPER(C.NAME)"},
      {"\"O\".\"ID\"", "\"C\"", "\"O\"", "\"C\".\"ID\""},
      {"\"PO\".\"ID\"", "\"C\"", "\"O\"", "\"PO\".\"ID\""},
      {"O", "X", "O", "O"},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(RenameQualifier(C.In, C.New, C.Old, S), C.Out) << C.In;
}

// True only when the opening and closing brackets pair with each other across the whole text; a
// bracket inside a literal does not count, and empty brackets accept any text.
TEST(ConditionText, OperandBrackets) {
  EXPECT_TRUE(IsEnclosedIn("(1, 2)", "(", ")"));
  EXPECT_TRUE(IsEnclosedIn("(')')", "(", ")"));
  EXPECT_FALSE(IsEnclosedIn("(1) + (2)", "(", ")"));
  EXPECT_FALSE(IsEnclosedIn("1, 2", "(", ")"));
  EXPECT_TRUE(IsEnclosedIn("anything", "", ""));
}

// By default both parts are quoted, even an alias that holds a dot; after
// SetQuoteIdentifiers(false) the parts are joined with a dot as given.
TEST(ConditionText, ColumnNameAsTheDialectWritesIt) {
  const auto Parser = TVXSelectParser::Create<TVXSelectParser>();
  TVXSQLScanner* S = Parser->Scanner();
  EXPECT_EQ(QualifiedFieldName("O", "ID", S), "\"O\".\"ID\"");
  EXPECT_EQ(QualifiedFieldName("O", "MY COL", S), "\"O\".\"MY COL\"");
  EXPECT_EQ(QualifiedFieldName("orders.db", "ID", S), "\"orders.db\".\"ID\"");
  S->SetQuoteIdentifiers(false);
  EXPECT_EQ(QualifiedFieldName("O", "ID", S), "O.ID");
  EXPECT_EQ(QualifiedFieldName("orders.db", "ID", S), "orders.db.ID");
}

}  // namespace
}  // namespace Vexar
