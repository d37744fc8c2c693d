/*
 * Makes standalone parsers per dialect, copies a designer parser's vocabulary into one, and checks
 * a text by parsing it with the error event switched off so that the first error throws.
 * MakeParser picks the parser class and, for the InterBase family, the server. CopyVocabulary
 * brings the keyword, function and aggregate lists and the quoting in line, plus the server and
 * SQL dialect when both parsers are of the InterBase family. CheckStatement turns a thrown error
 * into a TSqlCheck and puts the parser's handler back.
 */
#include "apps/workbench/sqlcheck.h"

#include "dialects/ibparser.h"
#include "dialects/ibscanner.h"
#include "dialects/myparser.h"
#include "parser/parsererror.h"

namespace Vexar::Workbench {

std::unique_ptr<TVXSelectParser> MakeParser(TDialect Dialect) {
  switch (Dialect) {
    case TDialect::MySQL:
      return TVXSelectParser::Create<TVXMySelectParser>();
    case TDialect::Firebird:
    case TDialect::InterBase: {
      auto P = TVXSelectParser::Create<TVXIBSelectParser>();
      P->SetSQLServer(Dialect == TDialect::Firebird ? qssFireBird : qssInterBase);
      return P;
    }
    // Generic leaves the switch and gets the base parser, as does any value no case names.
    case TDialect::Generic:
      break;
  }
  return TVXSelectParser::Create<TVXSelectParser>();
}

void CopyVocabulary(const TVXSelectParser& From, TVXSelectParser& To) {
  To.Scanner()->SetKeywords(From.Scanner()->Keywords());
  To.Scanner()->SetFunctions(From.Scanner()->Functions());
  To.SetAggregates(From.Aggregates());
  To.Scanner()->SetQuoteIdentifiers(From.Scanner()->GetQuoteIdentifiers());
  // The casts succeed only for InterBase-family parsers, so a MySQL or generic pair, or a mixed
  // pair, gets just the shared lists above.
  const auto* FromIB = dynamic_cast<const TVXIBSelectParser*>(&From);
  auto* ToIB = dynamic_cast<TVXIBSelectParser*>(&To);
  if (FromIB && ToIB) {
    ToIB->SetSQLServer(FromIB->SQLServer());
    const auto* FromScanner = dynamic_cast<const TVXIBScanner*>(From.Scanner());
    auto* ToScanner = dynamic_cast<TVXIBScanner*>(To.Scanner());
    if (FromScanner && ToScanner)
      ToScanner->SetSQLDialect(FromScanner->SQLDialect());
  }
}

TSqlCheck CheckStatement(TVXSelectParser& Parser, const std::string& Text) {
  TSqlCheck Result;
  // Errors are raised, not reported through an event, so that reading stops at the first.
  TVXParserErrorEvent Saved = std::move(Parser.OnParserError);
  Parser.OnParserError = nullptr;
  try {
    Parser.SetExpression(Text);
  } catch (const EVXParserError& E) {
    // Line and column come from the parser's exception; any other std::exception gets 0, 0, which
    // TSqlCheck reads as an error without a position.
    Result = {false, QString::fromStdString(E.Message()), E.LineNo(), E.LinePos()};
  } catch (const std::exception& E) {
    Result = {false, QString::fromUtf8(E.what()), 0, 0};
  }
  // Reached after either catch as well, so the designer's handler is back in place whether the
  // text read or failed.
  Parser.OnParserError = std::move(Saved);
  return Result;
}

}  // namespace Vexar::Workbench
