// The SQL pane's colours come from the designer's scanner: the kind of the
// token at a place decides its format, also across lines and after
// characters of several bytes.
#include "apps/workbench/highlighter.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace Vexar::Workbench {
namespace {

// The foreground of the character at a 0-based line and column.
QColor ColourAt(const QTextDocument& Doc, int Line, int Column) {
  const QTextBlock Block = Doc.findBlockByNumber(Line);
  for (const QTextLayout::FormatRange& R : Block.layout()->formats())
    if (Column >= R.start && Column < R.start + R.length)
      return R.format.foreground().color();
  return QColor();
}

struct TCase {
  TDialect Dialect;
  const char* Text;
  const char* Word;  // the token looked at: its first occurrence
  int Line;
  TTokenKind Kind;  // tkUnknown: shown plainly
};

TEST(SqlHighlighter, ColoursEachTokenByTheKindTheScannerReads) {
  const TCase Cases[] = {
      {TDialect::Generic, "SELECT a FROM t", "SELECT", 0, tkKeyword},
      {TDialect::Generic, "select a from t", "from", 0, tkKeyword},
      {TDialect::Generic, "SELECT COUNT(a) FROM t", "COUNT", 0, tkFunction},
      {TDialect::Generic, "SELECT a FROM t WHERE b = 'it''s'", "s'", 0, tkString},
      {TDialect::Generic, "SELECT a FROM t WHERE b > 42", "42", 0, tkInteger},
      {TDialect::Generic, "SELECT a FROM t WHERE b > 4.5", "4.5", 0, tkFloat},
      {TDialect::Generic, "SELECT \"from\" FROM t", "from\"", 0, tkIdent},
      {TDialect::Generic, "SELECT 'é, ü' AS x, COUNT(a) FROM t", "COUNT", 0, tkFunction},
      // Quoted text that spans lines, and what follows it on the next line.
      {TDialect::Generic, "SELECT a FROM t WHERE b = 'one\ntwo' AND c = 1", "two", 1, tkString},
      {TDialect::Generic, "SELECT a FROM t WHERE b = 'one\ntwo' AND c = 1", "AND", 1, tkKeyword},
      {TDialect::MySQL, "SELECT `order` FROM t LIMIT 5", "order", 0, tkIdent},
      {TDialect::MySQL, "SELECT a FROM t LIMIT 5", "LIMIT", 0, tkKeyword},
      {TDialect::Firebird, "SELECT FIRST 5 a FROM t", "FIRST", 0, tkKeyword},
  };
  for (const TCase& C : Cases) {
    QPlainTextEdit Edit;
    const QTextDocument& Doc = *Edit.document();
    TSqlHighlighter H(Edit.document(), C.Dialect);
    Edit.setPlainText(QString::fromUtf8(C.Text));
    const QString Line = Doc.findBlockByNumber(C.Line).text();
    const int Column = static_cast<int>(Line.indexOf(QString::fromUtf8(C.Word)));
    ASSERT_GE(Column, 0) << C.Text;
    EXPECT_EQ(ColourAt(Doc, C.Line, Column), H.FormatOf(C.Kind).foreground().color())
        << C.Text << " at " << C.Word;
  }
}

TEST(SqlHighlighter, TextAfterAnUnclosedQuoteIsQuotedToTheEnd) {
  QPlainTextEdit Edit;
  const QTextDocument& Doc = *Edit.document();
  TSqlHighlighter H(Edit.document(), TDialect::Generic);
  Edit.setPlainText("SELECT a FROM t WHERE b = 'open\nstill open\n");
  const QColor String = H.FormatOf(tkString).foreground().color();
  EXPECT_EQ(ColourAt(Doc, 0, 27), String);
  EXPECT_EQ(ColourAt(Doc, 1, 6), String);
  EXPECT_EQ(ColourAt(Doc, 0, 0), H.FormatOf(tkKeyword).foreground().color());
}

}  // namespace
}  // namespace Vexar::Workbench
