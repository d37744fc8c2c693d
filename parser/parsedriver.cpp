// The parser's driver: reading a statement into tokens, the state machine
// over the clauses, the clause handlers that only pass control on, and the
// one path every error is reported through.
#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "parser/limits.h"
#include "parser/parsetree.h"
#include "parser/scriptwriter.h"
#include "parser/selectparser.h"
#include "platform/set.h"
#include "platform/strutils.h"

namespace Vexar {

// ---------------------------------------------------------------------------
// Tokens and the cursor

const TVXSelectParser::TVXParseToken& TVXSelectParser::TokenOutside(int Index) const {
  static const TVXParseToken EndToken;
  if (FTokens.empty())
    return EndToken;
  return Index < 0 ? FTokens.front() : FTokens.back();
}

void TVXSelectParser::SetTokenIndex(int Index) {
  if (Index < 0)
    Index = 0;
  if (Index >= static_cast<int>(FTokens.size()))
    Index = static_cast<int>(FTokens.size()) - 1;
  FTokenIndex = Index < 0 ? 0 : Index;
}

std::string TVXSelectParser::NameOf(const TVXParseToken& T) const {
  if (!T.Quoted)
    return std::string(T.Text);
  // Quoted text that reads as a plain word is stored without its quotes
  // (the dialect's quoting adds them again when the text is written); any
  // other quoted name keeps them, so that it is never split at a point or
  // written as something else.
  if (ReadsAsPlainName(T.Text))
    return std::string(T.Text);
  return Scanner()->QuoteIdent(T.Text);
}

std::string TVXSelectParser::BareName(const TVXParseToken& T, bool& Quoted) const {
  Quoted = false;
  if (!T.Quoted || T.Kind == tkFunction)
    return std::string(T.Text);
  if (!HasQuotedNames())
    return NameOf(T);
  Quoted = true;
  return std::string(T.Text);
}

std::string TVXSelectParser::QualifierText(const TVXExprNode& N) const {
  if (N.Quals.size() == 1)
    return N.Quals[0];
  std::string R;
  for (size_t i = 0; i < N.Quals.size(); ++i) {
    if (i)
      R += '.';
    const std::string& Q = N.Quals[i];
    if (i < N.QualsQuoted.size() && N.QualsQuoted[i] && !ReadsAsPlainName(Q))
      R += Scanner()->QuoteIdent(Q);
    else
      R += Q;
  }
  return R;
}

bool TVXSelectParser::HasQuotedNames() const {
  const TVXSQLScanner* S = Scanner();
  return S->IsIdentQuote(S->GetIdentQuote());
}

int TVXSelectParser::MatchingParen(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(FMatch.size()))
    return -1;
  return FMatch[Index];
}

void TVXSelectParser::FailAt(int Index) {
  SetTokenIndex(Index);
  FState = ssError;
}

bool TVXSelectParser::ReadNumber(int& Value) {
  NextToken();
  const TVXParseToken& T = CurToken();
  if (T.Kind != tkInteger || T.Quoted || !TryStrToInt(T.Text, Value)) {
    Fail();
    return false;
  }
  return true;
}

bool TVXSelectParser::TooDeep() {
  Fail();
  return false;
}

// Reads the whole text with the scanner. An unterminated string ends the
// list with an end token that stands for the error, so that it is reported
// where the reader meets it, like any other error, and not before an error
// earlier in the text.
void TVXSelectParser::Tokenize(const std::string& Text) {
  FTokens.clear();
  FMatch.clear();
  FTokenIndex = 0;
  FUnterminated = -1;
  FTokens.reserve(Text.size() / 2 + 1);
  try {
    Scanner()->ReadTokens(Text, FTokens, FTokenChars);
  } catch (const EVXParserError& E) {
    if (E.ErrorCode() != ecUnterminatedString)
      throw;
    // The quoted text that never ends stands as the end token.
    FUnterminatedText = E.Token();
    TVXParseToken T;
    T.Text = FUnterminatedText;
    T.Kind = tkEnd;
    T.LineNo = E.LineNo();
    T.Column = E.LinePos();
    T.Quoted = true;
    FUnterminated = static_cast<int>(FTokens.size());
    FTokens.push_back(T);
  }
  // A ";" ends the statement; anything but blanks, comments and more ";"
  // after it is an error at its first token, never text dropped unread.
  FTrailing = false;
  const TVXParseToken& Last = FTokens.back();
  if (FUnterminated < 0 && Last.Kind == tkEnd && !Last.Quoted && Last.Text == ";") {
    TVXSQLScanner* S = Scanner();
    try {
      for (;;) {
        S->ReadToken();
        if (S->TokenKind() == tkEnd && (S->Token().empty() || S->Token() == ";") &&
            !S->TokenQuoted()) {
          if (S->Token().empty())
            break;
          continue;
        }
        FTrailing = true;
        FTrailingText = S->Token();
        FTrailingLine = S->LineNo();
        FTrailingColumn = S->TokenColumn();
        break;
      }
    } catch (const EVXParserError& E) {
      FTrailing = true;
      FTrailingText = E.Token();
      FTrailingLine = E.LineNo();
      FTrailingColumn = E.LinePos();
    }
  }
  // Most statements hold no «~»: one look at the text spares the pass.
  if (Text.find('~') != std::string::npos && ReadsBitOperations())
    SplitBitNots();
  JoinNumbers(Text);
  // Parentheses are paired once, so that looking past a parenthesised part
  // costs nothing.
  FMatch.assign(FTokens.size(), -1);
  std::vector<int>& Open = FOpenParens;
  Open.clear();
  for (int i = 0; i < static_cast<int>(FTokens.size()); ++i) {
    const TVXParseToken& T = FTokens[i];
    if (T.Text.size() != 1)  // most tokens: no parenthesis
      continue;
    if (IsSymbol(T, "(")) {
      Open.push_back(i);
    } else if (IsSymbol(T, ")") && !Open.empty()) {
      FMatch[Open.back()] = i;
      FMatch[i] = Open.back();
      Open.pop_back();
    }
  }
}

// «~» is a character of a word to the scanner: «~a» reaches the parser as
// one word, which stands for «~» and the word after it (a name, a number,
// a keyword), each «~» of «~~a» a token of its own.
void TVXSelectParser::SplitBitNots() {
  auto Joined = [](const TVXParseToken& T) {
    return !T.Quoted && T.Kind != tkEnd && T.Text.size() > 1 && T.Text[0] == '~';
  };
  size_t Count = 0;
  for (const TVXParseToken& T : FTokens)
    if (Joined(T))
      Count += std::min(T.Text.find_first_not_of('~'), T.Text.size() - 1);
  if (Count == 0)
    return;
  const TVXSQLScanner* S = Scanner();
  auto KindOf = [&](std::string_view W) {
    if (S->IsOperation(W))
      return tkOperation;
    if (S->IsFunction(W))
      return tkFunction;
    if (S->IsKeyword(W))
      return tkKeyword;
    if (S->IsInteger(W) || TVXSQLScanner::IsHexNumber(W))
      return tkInteger;
    if (S->IsIdentifier(W))
      return tkIdent;
    return tkUnknown;
  };
  // One new list, so that many of them cost no more than one.
  std::vector<TVXParseToken> Split;
  Split.reserve(FTokens.size() + Count);
  for (const TVXParseToken& T : FTokens) {
    if (!Joined(T)) {
      Split.push_back(T);
      continue;
    }
    TVXParseToken Piece = T;
    while (Piece.Text.size() > 1 && Piece.Text[0] == '~') {
      TVXParseToken Not = Piece;
      Not.Text = Piece.Text.substr(0, 1);
      Not.Kind = tkUnknown;
      Split.push_back(Not);
      Piece.Text.remove_prefix(1);
      Piece.Column += 1;
      Piece.SpaceCount = 0;
    }
    Piece.Kind = Piece.Text == "~" ? tkUnknown : KindOf(Piece.Text);
    Split.push_back(Piece);
  }
  FTokens.swap(Split);
}

// A number with an exponent or a fraction reaches the parser in pieces
// («1» «.» «5e» «-» «3»): the pieces standing side by side in Text that
// spell one number become one token; so does «!=».
void TVXSelectParser::JoinNumbers(const std::string& Text) {
  const char* Begin = Text.data();
  const size_t Size = Text.size();
  auto Digit = [](char C) { return C >= '0' && C <= '9'; };
  // The end of the exponent «e [sign] digits» at E, or E when none stands
  // there.
  auto AfterExponent = [&](size_t E) {
    if (E < Size && (Text[E] == 'e' || Text[E] == 'E')) {
      size_t F = E + 1;
      if (F < Size && (Text[F] == '+' || Text[F] == '-'))
        ++F;
      const size_t Digits = F;
      while (F < Size && Digit(Text[F]))
        ++F;
      if (F > Digits)
        return F;
    }
    return E;
  };
  auto InText = [&](const TVXParseToken& T) {
    return !T.Quoted && T.Text.data() >= Begin && T.Text.data() + T.Text.size() <= Begin + Size;
  };
  // Whether a rule below may change the token at i: most tokens are no
  // number, no «.» before digits, no «<=» before «>» and no «!» before «=»,
  // and stay as they are.
  const size_t Count = FTokens.size();
  auto MayJoin = [&](size_t i) {
    const TVXParseToken& T = FTokens[i];
    const char C = T.Text.empty() ? '\0' : T.Text[0];
    if (!(Digit(C) || C == '.' || C == '<' || C == '!') || T.Quoted)
      return false;
    // A token standing right against this one starts with the character
    // after it (every token views a whole string, so that character is
    // there): most numbers and points stand before a blank, a comma or a
    // letter, and are told apart without a look at the next token.
    const char Follow = T.Text.data()[T.Text.size()];
    if ((C == '.' && !Digit(Follow)) ||
        (T.Kind == tkInteger && Follow != '.' && Follow != 'e' && Follow != 'E'))
      return false;
    const TVXParseToken* Next = i + 1 < Count ? &FTokens[i + 1] : nullptr;
    const bool Adjacent = Next && Next->Text.data() == T.Text.data() + T.Text.size();
    if (Digit(C)) {
      // Digits go on only into a fraction or an exponent: «13)» stays.
      const char N = Adjacent && !Next->Text.empty() ? Next->Text[0] : '\0';
      return T.Kind != tkFloat && (T.Kind != tkInteger || N == '.' || N == 'e' || N == 'E');
    }
    if (!Adjacent || Next->Text.empty())
      return false;
    if (C == '.')
      return T.Text.size() == 1 && Digit(Next->Text[0]);
    if (C == '<')
      return T.Text == "<=" && Next->Text == ">";
    return C == '!' && T.Text.size() == 1 && Next->Text == "=";
  };
  // Most tokens start with none of the characters the rules look at.
  static constexpr auto JoinStart = [] {
    std::array<bool, 256> A{};
    for (int C = '0'; C <= '9'; ++C)
      A[C] = true;
    A['.'] = A['<'] = A['!'] = true;
    return A;
  }();
  size_t First = 0;
  for (; First < Count; ++First) {
    const std::string_view Text = FTokens[First].Text;
    if (!Text.empty() && JoinStart[static_cast<unsigned char>(Text[0])] && MayJoin(First))
      break;
  }
  if (First == Count)
    return;
  size_t Out = First;
  for (size_t i = First; i < FTokens.size(); ++i) {
    const TVXParseToken& Here = FTokens[i];
    if (!MayJoin(i)) {
      if (Out != i)
        FTokens[Out] = Here;
      ++Out;
      continue;
    }
    TVXParseToken T = Here;
    const bool Candidate = InText(T) && T.Kind != tkEnd && !T.Text.empty() && Digit(T.Text[0]) &&
                           T.Kind != tkFloat &&
                           !(i > 0 && IsSymbol(FTokens[i - 1], ".") &&
                             FTokens[i - 1].Text.data() + 1 == T.Text.data());
    if (Candidate &&
        (T.Kind != tkInteger ||
         (i + 1 < FTokens.size() && FTokens[i + 1].Text.data() == T.Text.data() + T.Text.size()))) {
      // The longest number from the token's start: digits [. digits] [e [sign] digits].
      size_t P = static_cast<size_t>(T.Text.data() - Begin), E = P;
      while (E < Size && Digit(Text[E]))
        ++E;
      bool Real = false;
      if (E < Size && Text[E] == '.') {
        size_t F = E + 1;
        while (F < Size && Digit(Text[F]))
          ++F;
        if (F > E + 1) {
          E = F;
          Real = true;
        }
      }
      if (const size_t F = AfterExponent(E); F != E) {
        E = F;
        Real = true;
      }
      // The number must end where one of the following tokens ends, and the
      // tokens up to it must stand side by side.
      size_t j = i;
      const char* End = Begin + E;
      while (j + 1 < FTokens.size() && T.Text.data() + T.Text.size() < End &&
             FTokens[j].Text.data() + FTokens[j].Text.size() < End && InText(FTokens[j + 1]) &&
             FTokens[j + 1].Text.data() == FTokens[j].Text.data() + FTokens[j].Text.size())
        ++j;
      if (Real && FTokens[j].Text.data() + FTokens[j].Text.size() == End) {
        T.Text = std::string_view(Begin + P, E - P);
        T.Kind = tkFloat;
        i = j;
      }
    }
    // «.5»: a point that no name or number stands against, digits right
    // after it.
    if (IsSymbol(T, ".") && InText(T) && i + 1 < FTokens.size() && InText(FTokens[i + 1]) &&
        !FTokens[i + 1].Text.empty() && Digit(FTokens[i + 1].Text[0]) &&
        FTokens[i + 1].Text.data() == T.Text.data() + 1) {
      const TVXParseToken* Before = i > 0 ? &FTokens[i - 1] : nullptr;
      const bool Against = Before && Before->Kind != tkEnd &&
                           (Before->Quoted || !InText(*Before) ||
                            Before->Text.data() + Before->Text.size() == T.Text.data()) &&
                           (Before->Quoted || IsNameToken(*Before) || Before->Kind == tkFunction ||
                            Before->Kind == tkKeyword || Before->Kind == tkInteger ||
                            Before->Kind == tkFloat || IsSymbol(*Before, ")"));
      if (!Against) {
        const size_t P = static_cast<size_t>(T.Text.data() - Begin);
        size_t E = P + 1;
        while (E < Size && Digit(Text[E]))
          ++E;
        E = AfterExponent(E);
        // The number ends where one of the following tokens ends, the
        // tokens up to it side by side.
        size_t j = i + 1;
        const char* End = Begin + E;
        while (j + 1 < FTokens.size() && FTokens[j].Text.data() + FTokens[j].Text.size() < End &&
               InText(FTokens[j + 1]) &&
               FTokens[j + 1].Text.data() == FTokens[j].Text.data() + FTokens[j].Text.size())
          ++j;
        if (FTokens[j].Text.data() + FTokens[j].Text.size() == End) {
          T.Text = std::string_view(Begin + P, E - P);
          T.Kind = tkFloat;
          i = j;
        }
      }
    }
    // «<=>» arrives as «<=» and «>».
    if (IsSymbol(T, "<=") && InText(T) && i + 1 < FTokens.size() && IsSymbol(FTokens[i + 1], ">") &&
        FTokens[i + 1].Text.data() == T.Text.data() + 2) {
      T.Text = std::string_view(T.Text.data(), 3);
      ++i;
    }
    // «!=» arrives as «!» and «=».
    if (IsSymbol(T, "!") && InText(T) && i + 1 < FTokens.size() && IsSymbol(FTokens[i + 1], "=") &&
        FTokens[i + 1].Text.data() == T.Text.data() + 1) {
      T.Text = std::string_view(T.Text.data(), 2);
      T.Kind = tkComparison;
      ++i;
    }
    FTokens[Out++] = T;
  }
  FTokens.resize(Out);
  if (FUnterminated >= 0)  // the last token
    FUnterminated = static_cast<int>(Out) - 1;
}

// ---------------------------------------------------------------------------
// Errors

void TVXSelectParser::ProcessError(const std::string& Token, int LineNo, int LinePos) {
  const int Code = FErrorCode != ecNone ? FErrorCode
                   : Token.empty()      ? ecUnexpectedEnd
                                        : ecInvalidToken;
  FLastErrorCode = Code;
  EVXParserError E(Code, Token, LineNo, LinePos - static_cast<int>(Token.size()));
  if (OnParserError) {
    OnParserError(this, E.Message(), E.Token(), E.LineNo(), E.LinePos());
    return;
  }
  throw E;
}

// Reports the token at Index: its text, line and start column; the end of
// the statement as an empty token; the unterminated string with its code.
void TVXSelectParser::ReportError(int Index) {
  const TVXParseToken& T = TokenAt(Index);
  const bool Unterminated = FUnterminated >= 0 && Index >= FUnterminated;
  std::string Token(Unterminated || T.Kind != tkEnd ? T.Text : std::string_view());
  int Column = T.Column;
  if (!Unterminated && T.Kind != tkEnd && T.Quoted && T.Text.empty()) {
    // Empty quotes are reported as written: the two quotes, where the first
    // one stands, rather than as the end of the statement.
    const std::string_view Source = FTokenText;
    size_t LineStart = 0;
    for (int Line = 1; Line < T.LineNo && LineStart < Source.size(); ++Line) {
      const size_t Feed = Source.find('\n', LineStart);
      LineStart = Feed == std::string::npos ? Source.size() : Feed + 1;
    }
    const size_t At = LineStart + static_cast<size_t>(T.Column > 1 ? T.Column - 1 : 0);
    if (At < Source.size()) {
      Token.assign(2, Source[At]);
      if (At > LineStart && Source[At - 1] == Source[At])
        --Column;  // the column of the closing quote
    }
  }
  FErrorCode = Unterminated ? ecUnterminatedString : ecNone;
  struct Reset {
    int& Code;
    ~Reset() { Code = ecNone; }
  } ResetCode{FErrorCode};
  ProcessError(Token, T.LineNo, Column + static_cast<int>(Token.size()));
}

// ---------------------------------------------------------------------------
// The state machine

void TVXSelectParser::SetExpression(const std::string& S) {
  try {
    FSource = S;
    bool Empty = false;
    // Empty statements before the statement («;SELECT ...»): the first
    // ";" and where it stands.
    int SemiLine = 0, SemiColumn = 0;
    try {
      TVXSQLScanner* Sc = Scanner();
      Sc->SetExpression(S);
      while (Sc->TokenKind() == tkEnd && !Sc->TokenQuoted() && Sc->Token() == ";") {
        if (SemiLine == 0) {
          SemiLine = Sc->LineNo();
          SemiColumn = Sc->LinePos();
        }
        // Read as the blank it stands for: lines and columns stay.
        FSource[static_cast<size_t>(Sc->Position() - 2)] = ' ';
        Sc->ReadToken();
      }
      Empty = Sc->TokenKind() == tkEnd;
    } catch (const EVXParserError&) {
      // An unterminated string at the very start: DoParse reports it.
    }
    if (SemiLine > 0 && !Empty && !SkipsEmptyStatements()) {
      Clear();
      FState = ssError;
      ProcessError(";", SemiLine, SemiColumn);
      return;
    }
    if (Empty) {
      Clear();
      return;
    }
  } catch (const EVXParserError&) {
    throw;  // the report itself, raised because no handler is set
  } catch (const std::exception&) {
    FailInternally();
    return;
  }
  Parse();
}

void TVXSelectParser::Parse() {
  try {
    DoParse();
  } catch (const EVXParserError&) {
    throw;  // the report itself, raised because no handler is set
  } catch (const std::exception&) {
    FailInternally();
  }
}

// Anything else that stops a reading (a text too long to address, memory
// running out, a fault of a dialect's handler) is still an error of this
// statement: it takes the one reporting path, so that a component's handler
// sees it and no other exception reaches the event loop.
void TVXSelectParser::FailInternally() {
  FState = ssError;
  FErrorCode = ecInternal;
  struct Reset {
    int& Code;
    ~Reset() { Code = ecNone; }
  } ResetCode{FErrorCode};
  ProcessError(std::string(), 1, 1);
}

void TVXSelectParser::SetNestedExpression(const TVXSelectParser& Outer, int First, int End,
                                          size_t From, int Line0, int Column0) {
  // No token of a nested statement is a ";" (reading ends there) or stands
  // for quoted text that never ends (that one is the last token of all).
  FTokens.clear();
  FMatch.clear();
  FTokenIndex = 0;
  FUnterminated = -1;
  FTrailing = false;
  FSource.clear();
  if (First == End) {  // nothing but blanks and comments
    Clear();
    return;
  }
  const TVXParseToken& Last = Outer.FTokens[static_cast<size_t>(End)];
  const char* const Text = Outer.FTokenText.data();
  const size_t To = Last.Kind == tkEnd && !(Last.Text == ";" && !Last.Quoted)
                        ? Outer.FTokenText.size()
                        : static_cast<size_t>(Last.Text.data() - Text);
  FTokenText = std::string_view(Text + From, To - From);
  // Copied at once, then counted from the statement's first line.
  FTokens.assign(Outer.FTokens.begin() + First, Outer.FTokens.begin() + End + 1);
  for (TVXParseToken& T : FTokens) {
    if (T.LineNo == Line0)
      T.Column -= Column0;
    T.LineNo -= Line0 - 1;
  }
  // The statement's reading would start at its first character.
  if (Outer.FTokens[static_cast<size_t>(First)].Text.data() == FTokenText.data())
    FTokens.front().SpaceCount = 0;
  // Its end is where End stands.
  TVXParseToken& Close = FTokens.back();
  Close.Text = std::string_view(Text + To, 0);
  Close.Kind = tkEnd;
  Close.Quoted = false;
  FMatch.assign(FTokens.size(), -1);
  for (int i = First; i < End; ++i) {
    const int Match = Outer.FMatch[static_cast<size_t>(i)];
    if (Match >= First && Match < End)
      FMatch[static_cast<size_t>(i - First)] = Match - First;
  }
  FTokensGiven = true;
  struct TReset {
    bool& Given;
    ~TReset() { Given = false; }
  } Reset{FTokensGiven};
  Parse();
}

void TVXSelectParser::DoParse() {
  // The tokens are views of the text, which nothing changes while it is read.
  const std::string& Text = FSource;
  Clear();
  FLastTableName.clear();
  FLastAlias.clear();
  FQualifiedStars.clear();
  FUnqualifiedTable = nullptr;
  FNamedTables.clear();
  FItemStart = 0;
  FHavingIndex = -1;
  FDepth = FBaseDepth;
  FErrorCode = ecNone;
  // The outermost statement's reading gives the nested statements' parser
  // the settings as they are now.
  if (FBaseDepth == 0)
    FNestedStale = true;
  if (!FTokensGiven) {
    Tokenize(Text);
    FTokenText = Text;
  }
  // The tokens serve only this reading; the model keeps none of them. Their
  // lists keep their room for the next reading (a designer reads statement
  // after statement), unless it is large: then it goes when the reading
  // ends, whichever way it ends.
  struct TReleaseTokens {
    TVXSelectParser* P;
    ~TReleaseTokens() {
      constexpr size_t KeptBytes = 256 * 1024;
      if (P->FTokens.capacity() * sizeof(TVXParseToken) > KeptBytes) {
        std::vector<TVXParseToken>().swap(P->FTokens);
        std::vector<int>().swap(P->FMatch);
      } else {
        P->FTokens.clear();
        P->FMatch.clear();
      }
      if (P->FTokenChars.capacity() > KeptBytes)
        std::string().swap(P->FTokenChars);
      P->FTokenIndex = 0;
      P->FTokenText = {};
    }
  } Release{this};
  FState = ssBegin;
  try {
    while (FState != ssError && FState != ssEnd) {
      switch (FState) {
        case ssBegin:
          DoParseBegin();
          break;
        case ssSelect:
          DoParseSelectClause();
          break;
        case ssFieldDefs:
          DoParseFieldDefs();
          break;
        case ssInto:
          DoParseIntoClause();
          break;
        case ssFrom:
          DoParseFromClause();
          break;
        case ssTableDefs:
          DoParseTableDefs();
          break;
        case ssWhere:
          DoParseWhereClause();
          break;
        case ssGroupBy:
          DoParseGroupByClause();
          break;
        case ssHaving:
          DoParseHavingClause();
          break;
        case ssOrderBy:
          DoParseOrderByClause();
          break;
        case ssAppendix:
          if (IsCompoundWord(CurToken()))
            DoParseCompound();
          else
            DoParseAppendix();
          break;
        default:
          FState = ssError;
          break;
      }
      if (FState == ssError || FState == ssEnd)
        break;
      // The select list, the table list and a dialect's appendix start on
      // the token that led into them; every other clause after its keyword.
      if (FState != ssFieldDefs && FState != ssTableDefs && FState != ssAppendix)
        NextToken();
    }
    if (FState == ssEnd && FFirstClose >= 0)
      DoParseAfterFirstQuery();
    if (FState == ssEnd)
      FinishParse();
  } catch (const EVXNestingError&) {
    // The model refused a node below the deepest level.
    FState = ssError;
  }
  if (FState == ssError) {
    ReportError(FTokenIndex);
  } else if (FUnterminated >= 0) {
    ReportError(FUnterminated);
  } else if (FTrailing) {
    FState = ssError;
    ProcessError(FTrailingText, FTrailingLine,
                 FTrailingColumn + static_cast<int>(FTrailingText.size()));
  }
}

void TVXSelectParser::DoParseBegin() {
  FFirstClose = -1;
  // «(SELECT ...) UNION (SELECT ...)»: the first query is read up to its
  // closing parenthesis, which stands for the statement's end until the
  // parts after it are read.
  if (OpensQuery(FTokenIndex)) {
    const int Close = MatchingParen(FTokenIndex);
    if (Close < 0) {
      FailAt(static_cast<int>(FTokens.size()) - 1);
      return;
    }
    FFirstClose = Close;
    FFirstParenthesised = true;
    FFirstCloseKind = FTokens[Close].Kind;
    FTokens[Close].Kind = tkEnd;
    NextToken();
  }
  if (IsWord(CurToken(), wdWith) && !ParseWith())
    return;
  if (IsWord(CurToken(), wdValues) && ReadsValuesStatements()) {
    DoParseValues();
    return;
  }
  FState = IsWord(CurToken(), wdSelect) ? ssSelect : ssError;
}

void TVXSelectParser::DoParseSelectClause() {
  // «SELECT ALL a»: the quantifier, which is what SELECT means without one;
  // a column named all stands before FROM, a comma, a point or AS.
  if (TakesAllQuantifier() && IsWord(CurToken(), wdAll)) {
    const TVXParseToken& After = PeekToken();
    if (After.Kind != tkEnd && !IsSymbol(After, ",") && !IsSymbol(After, ".") &&
        !IsWord(After, wdFrom) && !IsWord(After, wdAs))
      NextToken();
  }
  const bool Distinct = IsKeywordToken(CurToken()) && IsWordText(CurToken().Text, wdDistinct);
  SetDistinct(Distinct);
  if (Distinct)
    NextToken();
  const TVXParseToken& T = CurToken();
  switch (T.Kind) {
    case tkFunction:
    case tkInteger:
    case tkFloat:
    case tkString:
    case tkIdent:
    case tkIdentString:
      FState = ssFieldDefs;
      return;
    case tkKeyword: {
      // A keyword that starts a value: CASE, NOT, EXISTS, a value word
      // (NULL, CURRENT_DATE), a call (CAST(...)) or a typed literal (DATE
      // '...', INTERVAL 1 DAY). The select list reads it as it reads it
      // after a comma. Other keywords (FROM, or a dialect's quantifier and
      // option words, which its own reading takes, «SELECT DISTINCTROW
      // (a)») are no start of the list.
      const TVXParseToken& After = PeekToken();
      const bool Quantifier = IsWord(T, wdAll) || IsWord(T, wdDistinct) ||
                              IsWord(T, wdDistinctRow) || IsWord(T, wdFirst) || IsWord(T, wdSkip);
      const bool Value =
          !T.Quoted && !Quantifier &&
          (IsWord(T, wdCase) || IsWord(T, wdNot) || IsWord(T, wdExists) || IsWord(T, wdInterval) ||
           Scanner()->IsValueWord(T.Text) || IsSymbol(After, "(") || After.Kind == tkString);
      FState = Value ? ssFieldDefs : ssError;
      return;
    }
    default:
      // «*», a parenthesis, a sign, «~» or a parameter may start the list
      // as well.
      FState = IsSymbol(T, "*") || IsSymbol(T, "(") || IsSymbol(T, "-") || IsSymbol(T, "+") ||
                       IsSymbol(T, "~") || IsSymbol(T, "?") || IsSymbol(T, ":") ||
                       (T.Kind != tkEnd && !T.Quoted && !T.Text.empty() && IsParameterText(T.Text))
                   ? ssFieldDefs
                   : ssError;
  }
}

// No clause leads here: SELECT ... INTO is not read.
void TVXSelectParser::DoParseIntoClause() {
  FState = ssError;
}

void TVXSelectParser::DoParseFromClause() {
  FState = IsNameToken(CurToken()) || IsSymbol(CurToken(), "(") ? ssTableDefs : ssError;
}

bool TVXSelectParser::IsJoinDef(std::string_view S) const {
  switch (S.size()) {
    case 4:
      return IsWordText(S, wdLeft) || IsWordText(S, wdFull) || IsWordText(S, wdJoin);
    case 5:
      return IsWordText(S, wdInner) || IsWordText(S, wdRight) || IsWordText(S, wdCross);
    case 7:
      return IsWordText(S, wdNatural);
    default:
      return false;
  }
}

namespace {

// The clauses that may follow each clause, in the order a statement writes
// them. A clause word that may not follow leads to the appendix (and, in
// the generic dialect, to an error at it).
//
//   after \ next    WHERE  GROUP BY  HAVING  ORDER BY
//   select list       x       x        x        x
//   table list        x       x        x        x
//   WHERE                     x        x        x
//   GROUP BY                           x        x
//   HAVING                                      x
//   ORDER BY
constexpr auto ClausesAfter = [] {
  std::array<TSet<TVXSelectState>, ssAppendix + 1> Table{};
  Table[ssFieldDefs] = {ssWhere, ssGroupBy, ssHaving, ssOrderBy};
  Table[ssTableDefs] = {ssWhere, ssGroupBy, ssHaving, ssOrderBy};
  Table[ssWhere] = {ssGroupBy, ssHaving, ssOrderBy};
  Table[ssGroupBy] = {ssHaving, ssOrderBy};
  Table[ssHaving] = {ssOrderBy};
  return Table;
}();

// The word that starts each of those clauses, and whether BY must follow it.
struct TClauseStart {
  TVXSelectState Clause;
  TVXWord Word;
  bool WithBy;
};
constexpr TClauseStart ClauseStarts[] = {
    {ssWhere, wdWhere, false},
    {ssGroupBy, wdGroup, true},
    {ssHaving, wdHaving, false},
    {ssOrderBy, wdOrder, true},
};

}  // namespace

// Decides the clause that follows the clause After from the current token.
// GROUP and ORDER must be followed by BY; the cursor is then left on BY.
void TVXSelectParser::NextClause(TVXSelectState After) {
  const TVXParseToken& T = CurToken();
  // The WINDOW clause, before ORDER BY.
  if (After != ssOrderBy && IsWord(T, wdWindow) && FWindowText.empty() &&
      StartsWindowClause(FTokenIndex)) {
    if (!ReadsWindowClause()) {
      Fail();
      return;
    }
    if (ParseWindowClause())
      NextClause(ssHaving);
    return;
  }
  if (T.Kind == tkEnd) {
    FState = ssEnd;
    return;
  }
  if (IsAppendixWord(T)) {
    FState = ssAppendix;
    return;
  }
  if (!IsKeywordToken(T)) {
    Fail();
    return;
  }
  for (const TClauseStart& C : ClauseStarts) {
    if (!IsWordText(T.Text, C.Word))
      continue;
    if (C.WithBy && !IsWord(PeekToken(), wdBy)) {
      NextToken();
      Fail();
      return;
    }
    if (!ClausesAfter[After].Contains(C.Clause))
      break;
    if (C.Clause == ssHaving)
      FHavingIndex = FTokenIndex;
    if (C.WithBy)
      NextToken();
    FState = C.Clause;
    return;
  }
  FState = ssAppendix;
}

// Name followed by the first number no alias of Taken holds, counting on
// from the number Next last gave Name; the alias found joins Taken. A name
// kept in its quoted form is numbered inside its quotes.
std::string TVXSelectParser::NumberedAlias(const std::string& Name,
                                           std::unordered_set<std::string>& Taken,
                                           std::unordered_map<std::string, int>& Next) const {
  const TVXSQLScanner* S = Scanner();
  const char Q = S->GetIdentQuote();
  const bool Enclosed = Name.size() > 1 && Name.front() == Q && Name.back() == Q;
  const std::string Base =
      Enclosed ? S->UnquoteText(std::string_view(Name).substr(1, Name.size() - 2), Q) : Name;
  // Where the quote is no identifier quote (SQL dialect 1), a quoted alias
  // would read back as a string: the number goes on the plain name. A
  // numbered name that reads as a plain word is kept without quotes, as
  // reading it back would keep it («"DATE"» gives DATE1, not «"DATE1"»).
  const bool Quoted = Enclosed && S->IsIdentQuote(Q);
  // A dialect without quoted names cannot write an alias that is no plain
  // word: such a column is numbered as a computed output is.
  const bool Plain = HasQuotedNames() || ReadsAsPlainName(Base + "1");
  const std::string& Key = Plain ? Name : std::string("FIELD_");
  for (int& n = Next[Key];;) {
    ++n;
    std::string A = (Plain ? Base : Key) + std::to_string(n);
    if (Quoted && !ReadsAsPlainName(A))
      A = S->QuoteIdent(A);
    if (Taken.insert(A).second)
      return A;
  }
}

// Once the statement has been read: a qualified star among other outputs, or over several tables,
// is written as such; a column read twice gets a numbered alias.
void TVXSelectParser::FinishParse() {
  TVXTableDefs* Tables = TableDefs();
  // The named tables take the places they hold among the definitions in the
  // order of the FROM clause (the select list may have made them in another
  // order), so that the FROM clause is written in its own order. A single
  // table has its place already.
  if (FNamedTables.size() > 1) {
    std::vector<int> Places;
    Places.reserve(FNamedTables.size());
    for (TVXTableDef* T : FNamedTables)
      Places.push_back(T->Index());
    std::sort(Places.begin(), Places.end());
    for (size_t k = 0; k < FNamedTables.size(); ++k) {
      TVXTableDef* T = FNamedTables[k];
      const int From = T->Index(), To = Places[k];
      if (From == To)
        continue;
      // Exchange with the table at To; everything else stays in place.
      Tables->Items(To)->SetIndex(From);
      T->SetIndex(To);
    }
  }
  // Unqualified outputs of a statement over several tables belong to no
  // table in particular: they move to a definition without name, whose
  // fields are written unqualified, as the statement wrote them. So do those
  // over one derived table or parenthesised join without alias: no name
  // could qualify them.
  TVXTableDef* Shared = FUnqualifiedTable;
  const bool Nameless =
      Shared && !Shared->EntryText().empty() && Shared->Qualifier() == Shared->EntryText();
  // The marker of «*» (a field without name) stays: it stands for all
  // columns of the FROM clause wherever it is.
  if ((FNamedTables.size() > 1 || Nameless) && Shared && !Shared->Name().empty()) {
    std::vector<TVXFieldDef*> Moving;
    for (int j = 0; j < Shared->FieldDefs()->Count(); ++j) {
      TVXFieldDef* F = Shared->FieldDefs()->Items(j);
      if (!F->IsInputParam() && (!F->Name().empty() || F->Kind() == fkString))
        Moving.push_back(F);
    }
    TVXTableDef* Free = Moving.empty() ? nullptr : Tables->Add();
    for (TVXFieldDef* F : Moving)
      Tables->MoveField(F, Free);
  }
  // The lists are walked in place below: every table and field is visited,
  // and a checked lookup each cost more than the visit.
  int Named = 0, Fields = 0;
  for (TCollectionItem* Item : Tables->List()) {
    const auto* T = static_cast<const TVXTableDef*>(Item);
    if (!T->Name().empty())
      ++Named;
    for (TCollectionItem* Field : T->FieldDefs()->List())
      if (!static_cast<const TVXFieldDef*>(Field)->IsInputParam())
        ++Fields;
  }
  // A «t.*» is kept as written where the statement has more than it, and
  // where «t» names no entry of the FROM clause (a table inside a
  // parenthesised join): a bare «*» would then take every entry's columns.
  for (TVXFieldDef* F : FQualifiedStars) {
    const TVXTableDef* Owner = F->OwningTable();
    if (Named > 1 || Fields > 1 || !Owner || Owner->Name().empty()) {
      std::string Text;
      if (Owner && !Owner->Alias().empty()) {
        ScriptWriter::AppendQualifier(Text, Style(), Owner->Alias(), Owner->AliasQuoted());
        Text += '.';
      }
      Text += '*';
      F->SetName(Text);
      F->SetKind(fkExpression);
      F->SetAlias(F->Name());
    }
  }
  // A column read twice from one table gets a numbered alias the second
  // time; aliases the statement gives are kept as they are. Sets of the
  // aliases taken keep this linear in the length of the select list; they
  // are made only once a column is found read twice, and a short list is
  // searched in place.
  constexpr int ShortList = 16;
  std::unordered_set<std::string> Taken;
  std::unordered_map<std::string, int> Next;
  bool TakenMade = false;
  for (TCollectionItem* Table : Tables->List()) {
    const TItemList& List = static_cast<const TVXTableDef*>(Table)->FieldDefs()->List();
    auto FieldAt = [&List](int j) { return static_cast<TVXFieldDef*>(List[j]); };
    const int Count = static_cast<int>(List.size());
    if (Count < 2)
      continue;
    const bool Short = Count <= ShortList;
    std::unordered_set<std::string> Before;  // aliases of the fields before j
    for (int j = 0; j < Count; ++j) {
      TVXFieldDef* F = FieldAt(j);
      // Only columns are numbered: a qualified star written as «t.*» takes
      // no alias, however often it stands.
      if (j > 0 && F->Kind() == fkIdentifier && !F->Name().empty() && F->Alias() == F->Name() &&
          !F->IsInputParam()) {
        bool Twice = false;
        if (Short) {
          for (int k = 0; k < j && !Twice; ++k)
            Twice = FieldAt(k)->Alias() == F->Name();
        } else {
          Twice = Before.count(F->Name()) > 0;
        }
        if (Twice) {
          if (!TakenMade) {
            // No alias has changed yet: these are the statement's own.
            for (int t = 0; t < Tables->Count(); ++t) {
              TVXFieldDefs* L = Tables->Items(t)->FieldDefs();
              for (int k = 0; k < L->Count(); ++k)
                Taken.insert(L->Items(k)->Alias());
            }
            TakenMade = true;
          }
          F->SetAlias(NumberedAlias(F->Name(), Taken, Next));
          F->SetAliasQuoted(F->NameQuoted());
        }
      }
      if (!Short)
        Before.insert(F->Alias());
    }
  }
}

}  // namespace Vexar
