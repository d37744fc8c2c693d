// The MySQL scanner: MySQL's vocabulary, names between backquotes, strings
// between single or double quotes with MySQL's backslash escapes.
//
// Quoted text is turned into its value on reading (UnquoteText) and written
// back so that MySQL reads the same value (QuoteString, QuoteIdent): inside
// strings a backslash escapes the next character and a doubled quote stands
// for one quote; inside backquotes only a doubled backquote is special.
#pragma once

#include "parser/scanner.h"

namespace Vexar {

class TVXMySQLScanner : public TVXSQLScanner {
 public:
  bool IsQuote(char C) const override;
  bool IsIdentQuote(char C) const override;
  bool IsTerminator(char C, std::string_view Token, char Quote, char Next) const override;
  char GetIdentQuote() const override;
  bool GetProcessAliases() const override;
  // Whether S is a word MySQL and MariaDB reserve. The keyword list holds
  // many they do not (STATUS, DATA, TYPE, ...): those are read as names.
  static bool IsReservedWord(std::string_view S);
  // MySQL keeps the case of names and compares column names without it.
  bool FoldsUnquotedNames() const override { return false; }
  std::string GetCommaKeywords() const override;
  std::string GetCommaFunctions() const override;
  std::string UnquoteText(std::string_view Raw, char Quote) const override;
  std::string QuoteString(std::string_view Value) const override;
  std::string QuoteIdent(std::string_view Name) const override;

 protected:
  // A keyword the servers do not reserve is read as a name.
  void TokenRead() override;
  bool KeepsWordTests() const override { return typeid(*this) == typeid(TVXMySQLScanner); }
  const TCharClasses* SharedCharClasses() const override;
  friend class TVXScanner;
  // "#" starts a comment, and "--" only before a blank.
  TVXMySQLScanner() {
    FHashComments = true;
    FDashCommentNeedsBlank = true;
  }
};

}  // namespace Vexar
