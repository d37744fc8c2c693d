// Colours the SQL pane with the designer's own scanner: each line is read
// into tokens of the dialect and each token kind gets its format, so the
// colours agree with how the designer itself reads the text. Quoted text
// that runs past the end of a line carries on into the next one.
#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <memory>

#include "apps/workbench/connection.h"
#include "parser/scanner.h"
#include "parser/selectparser.h"

namespace Vexar::Workbench {

class TSqlHighlighter : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  TSqlHighlighter(QTextDocument* Document, TDialect Dialect);
  ~TSqlHighlighter() override;

  // Reads with a scanner of Dialect, with the word lists of Vocabulary when given.
  void SetDialect(TDialect Dialect, const TVXSelectParser* Vocabulary = nullptr);
  // The format of a token kind (a default format for kinds shown plainly).
  QTextCharFormat FormatOf(TTokenKind Kind) const;

 protected:
  void highlightBlock(const QString& Text) override;

 private:
  std::unique_ptr<TVXSelectParser> FParser;  // owns the scanner that reads
  std::vector<TVXSQLScanner::TVXToken> FTokens;
  std::string FCopies;
};

}  // namespace Vexar::Workbench
