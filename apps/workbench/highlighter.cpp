#include "apps/workbench/highlighter.h"

#include <QColor>
#include <QFont>
#include <algorithm>
#include <vector>

#include "apps/workbench/sqlcheck.h"

namespace Vexar::Workbench {

namespace {

constexpr int NoQuote = -1;

QTextCharFormat Format(const QColor& Colour, bool Bold = false) {
  QTextCharFormat F;
  F.setForeground(Colour);
  if (Bold)
    F.setFontWeight(QFont::Bold);
  return F;
}

// Index in the line's QString of each byte offset of its UTF-8 text (one
// more entry for the end), since the scanner counts bytes.
std::vector<int> CharIndexOfBytes(const QByteArray& Utf8) {
  std::vector<int> Map(static_cast<size_t>(Utf8.size()) + 1);
  int Char = 0;
  for (qsizetype b = 0; b < Utf8.size(); ++b) {
    const unsigned char C = static_cast<unsigned char>(Utf8[b]);
    Map[static_cast<size_t>(b)] = Char;
    if ((C & 0xC0) != 0x80)
      Char += C >= 0xF0 ? 2 : 1;  // beyond the basic plane a character takes two QChars
  }
  Map.back() = Char;
  return Map;
}

}  // namespace

TSqlHighlighter::TSqlHighlighter(QTextDocument* Document, TDialect Dialect)
    : QSyntaxHighlighter(Document) {
  SetDialect(Dialect);
}

TSqlHighlighter::~TSqlHighlighter() = default;

void TSqlHighlighter::SetDialect(TDialect Dialect, const TVXSelectParser* Vocabulary) {
  FParser = MakeParser(Dialect);
  if (Vocabulary)
    CopyVocabulary(*Vocabulary, *FParser);
  rehighlight();
}

QTextCharFormat TSqlHighlighter::FormatOf(TTokenKind Kind) const {
  switch (Kind) {
    case tkKeyword:
      return Format(QColor(0x1f, 0x3a, 0x93), true);
    case tkFunction:
      return Format(QColor(0x8e, 0x24, 0xaa));
    case tkString:
    case tkIdentString:
      return Format(QColor(0x2e, 0x7d, 0x32));
    case tkInteger:
    case tkFloat:
      return Format(QColor(0xc6, 0x28, 0x28));
    case tkOperation:
    case tkComparison:
      return Format(QColor(0x6d, 0x4c, 0x41), true);
    case tkIdent:
      return Format(QColor(0x00, 0x5b, 0x7f));
    default:
      return QTextCharFormat();
  }
}

void TSqlHighlighter::highlightBlock(const QString& Text) {
  setCurrentBlockState(NoQuote);
  if (!FParser)
    return;
  // Quoted text open at the end of the previous line goes on here: the line
  // is read as if the quote stood before it.
  const int OpenQuote = previousBlockState();
  const int Shift = OpenQuote > 0 ? 1 : 0;
  QByteArray Utf8 = Text.toUtf8();
  if (Shift)
    Utf8.prepend(static_cast<char>(OpenQuote));
  const std::vector<int> Map = CharIndexOfBytes(Utf8);
  auto CharAt = [&](int ByteColumn) {  // 1-based byte column in Utf8 -> index in Text
    const size_t B = static_cast<size_t>(std::clamp(ByteColumn - 1, 0, int(Utf8.size())));
    return std::max(0, Map[B] - Shift);
  };

  TVXSQLScanner* Scanner = FParser->Scanner();
  FTokens.clear();
  FCopies.clear();
  const std::string Line = Utf8.toStdString();
  bool Unterminated = false;
  try {
    Scanner->ReadTokens(Line, FTokens, FCopies);
  } catch (...) {
    Unterminated = true;  // quoted text that does not end on this line
  }
  int ReadEnd = 1;  // byte column after the last token coloured
  for (size_t i = 0; i + 1 < FTokens.size() || (Unterminated && i < FTokens.size()); ++i) {
    const auto& T = FTokens[i];
    if (T.Kind == tkEnd)
      break;
    const int Start = T.Column;
    // A token ends where the blanks before the next one begin; the last one
    // read before an unterminated quote is a word or delimiter as written.
    int End = Start + static_cast<int>(T.Text.size());
    if (i + 1 < FTokens.size())
      End = FTokens[i + 1].Column - FTokens[i + 1].SpaceCount;
    End = std::max(End, Start + 1);
    ReadEnd = End;
    setFormat(CharAt(Start), CharAt(End) - CharAt(Start), FormatOf(T.Kind));
  }
  if (Unterminated) {
    // The rest of the line, from the opening quote on, is quoted text.
    int From = ReadEnd;
    char Quote = Shift ? static_cast<char>(OpenQuote) : 0;
    for (size_t b = static_cast<size_t>(std::max(ReadEnd - 1, 0)); b < Line.size(); ++b) {
      if (Line[b] == '\'' || Line[b] == '"' || Line[b] == '`') {
        From = static_cast<int>(b) + 1;
        Quote = Line[b];
        break;
      }
    }
    if (Quote) {
      setFormat(CharAt(From), static_cast<int>(Text.size()) - CharAt(From), FormatOf(tkString));
      setCurrentBlockState(static_cast<unsigned char>(Quote));
    }
  }
}

}  // namespace Vexar::Workbench
