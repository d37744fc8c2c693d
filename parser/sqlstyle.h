// TVXSQLStyle: how the text of a statement is written in one dialect and
// script format. Names are quoted by the dialect's scanner, keywords and
// function names re-cased by the script format. The parser makes one from
// its scanner and script format; every writer of the model goes through it,
// and a writer given no style writes its words and names as they stand.
//
// Names have two rules, both here:
//   - a model item's name (AppendName) is quoted by the scanner, except
//     that a file-based table's name (customer.db) is one identifier;
//   - a name read between identifier quotes (AppendIdent, AppendQualifier)
//     is quoted where reading it back bare would not give the same name.
// A string list's entries (GROUP BY and ORDER BY) are quoted by the
// scanner's rule alone (AppendListName), a file-based name split at its
// points as any qualified name. The rules for names and strings are defined
// with the writer's own (parser/scriptwriter.cpp); the re-casing of words is
// defined in sqlstyle.cpp.
#pragma once

#include <string>
#include <string_view>

namespace Vexar {

class TVXSQLScanner;
class TVXScriptFormat;

class TVXSQLStyle {
 public:
  // Scanner and Format stay their owner's; the style only refers to them.
  void Attach(const TVXSQLScanner* Scanner, const TVXScriptFormat* Format) {
    FScanner = Scanner;
    FFormat = Format;
  }
  const TVXSQLScanner& Scanner() const { return *FScanner; }

  // Keywords and function names re-cased by the script format.
  void AppendKeyword(std::string& Out, std::string_view S) const;
  void AppendFunction(std::string& Out, std::string_view S) const;
  std::string Keyword(std::string_view S) const;
  std::string Function(std::string_view S) const;

  // A string literal holding Value, in the dialect's string quoting.
  void AppendString(std::string& Out, std::string_view Value) const;

  // Names, by the rules above.
  void AppendName(std::string& Out, std::string_view S) const;
  void AppendIdent(std::string& Out, std::string_view S, bool Quoted) const;
  // A name read between quotes where quoting is no choice (a parameter
  // named after «:»): bare when that reads back as the same name, quoted
  // otherwise, whatever QuoteIdentifiers says. A name read bare is written
  // as it stands.
  void AppendReadableName(std::string& Out, std::string_view S, bool Quoted) const;
  void AppendQualifier(std::string& Out, std::string_view Q, bool Quoted) const;
  void AppendListName(std::string& Out, std::string_view S) const;

  // Whether Text reads back as a plain name: a word of letters, digits and
  // "_" that is no keyword or function.
  bool ReadsAsPlainName(std::string_view Text) const;
  // Whether the name S, written without quotes, would read back as some
  // other token: no plain name, or a word that stands for a value.
  bool NeedsQuotesToRead(std::string_view S) const;

 private:
  // Whether the name S, read between quotes, is written between them: it
  // holds the quote or a character that ends a word, or, by the dialect's
  // rule when ByRule, otherwise when written bare it would not read back
  // as itself.
  bool QuotesName(std::string_view S, bool ByRule) const;
  const TVXSQLScanner* FScanner = nullptr;
  const TVXScriptFormat* FFormat = nullptr;
};

}  // namespace Vexar
