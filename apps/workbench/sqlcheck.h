// Reading typed SQL before it reaches the designer: a parser of the
// designer's dialect reads the text on its own, so that a text with an error
// is reported at its line and column and the designer's model stays as it was.
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "apps/workbench/connection.h"
#include "parser/selectparser.h"

namespace Vexar::Workbench {

struct TSqlCheck {
  bool Ok = true;
  QString Message;  // the parser's message
  int Line = 0;     // 1-based; 0 when the error has no position
  int Column = 0;   // 1-based
};

// A new parser of the dialect, as the designer of that dialect makes it.
std::unique_ptr<TVXSelectParser> MakeParser(TDialect Dialect);
// Gives To the keyword, function and aggregate lists of From, and for the
// InterBase family its SQL dialect and server.
void CopyVocabulary(const TVXSelectParser& From, TVXSelectParser& To);
// Reads Text with Parser (whose model is replaced) and tells whether it is a statement.
TSqlCheck CheckStatement(TVXSelectParser& Parser, const std::string& Text);

}  // namespace Vexar::Workbench
