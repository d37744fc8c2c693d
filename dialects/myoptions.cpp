/*
 * Resets, copies and writes the MySQL option record. Clear empties the LIMIT numbers, the option
 * words and the filter word, and Assign copies them from another record. The Get...Script methods
 * turn these fields into text, each keyword re-cased through the parser when one is set.
 */
#include "dialects/myoptions.h"

#include "parser/selectparser.h"
#include "platform/format.h"

namespace Vexar {

const char* MySQLSelectOptionWord(TVXMySQLSelectOption Option) {
  switch (Option) {
    case mysoStraightJoin:
      return "STRAIGHT_JOIN";
    case mysoSQLSmallResult:
      return "SQL_SMALL_RESULT";
    case mysoSQLBigResult:
      return "SQL_BIG_RESULT";
    case mysoSQLBufferResult:
      return "SQL_BUFFER_RESULT";
    case mysoHighPriority:
      return "HIGH_PRIORITY";
    case mysoSQLCalcFoundRows:
      return "SQL_CALC_FOUND_ROWS";
  }
  // Reached only for a value outside the enumeration, which gets no word.
  return "";
}

void TVXMySQLOptions::Clear() {
  FLimitRows = 0;
  FLimitOffset = 0;
  FHasLimit = false;
  FSelectOptions.Clear();
  FFilter = myfoNone;
}

void TVXMySQLOptions::Assign(const TPersistent* Source) {
  // FParser is not copied, so the texts keep the casing of this record's own parser.
  if (const auto* S = dynamic_cast<const TVXMySQLOptions*>(Source)) {
    FFilter = S->FFilter;
    FLimitRows = S->FLimitRows;
    FLimitOffset = S->FLimitOffset;
    FHasLimit = S->FHasLimit;
    FSelectOptions = S->FSelectOptions;
    return;
  }
  TPersistent::Assign(Source);
}

std::string TVXMySQLOptions::Keyword(const char* S) const {
  // Without a parser the word keeps the upper case it is given.
  return FParser ? FParser->ProcessKeyword(S) : std::string(S);
}

std::string TVXMySQLOptions::GetFilterScript() const {
  switch (FFilter) {
    case myfoDistinct:
      return Keyword("DISTINCT") + " ";
    case myfoDistinctRow:
      return Keyword("DISTINCTROW") + " ";
    case myfoAll:
      return Keyword("ALL") + " ";
    case myfoNone:
      break;
  }
  return {};
}

// An offset is written with the row count, also a count of 0; a count
// alone when it is 1 or more, or when a LIMIT clause was read: a 0 there
// empties the result.
std::string TVXMySQLOptions::GetLimitScript() const {
  const std::string L = Keyword("LIMIT");
  // Offset 20 and 0 rows give "LIMIT 20, 0".
  if (FLimitOffset >= 1)
    return Format("%s %d, %d", L, FLimitOffset, FLimitRows);
  // A count of 0 with no LIMIT clause read writes nothing.
  if (FLimitRows >= 1 || (FHasLimit && FLimitRows == 0))
    return Format("%s %d", L, FLimitRows);
  return {};
}

std::string TVXMySQLOptions::GetOptionsScript() const {
  std::string R;
  // The fixed list puts the words in enumeration order, whatever order they were read in.
  for (auto Option : {mysoStraightJoin, mysoSQLSmallResult, mysoSQLBigResult, mysoSQLBufferResult,
                      mysoHighPriority, mysoSQLCalcFoundRows}) {
    if (!FSelectOptions.Contains(Option))
      continue;
    if (!R.empty())
      R += " ";
    R += Keyword(MySQLSelectOptionWord(Option));
  }
  // The trailing blank lets the filter word or select list follow directly.
  if (!R.empty())
    R += " ";
  return R;
}

}  // namespace Vexar
