#include "parser/scanner.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>

#include "parser/parsererror.h"
#include "parser/scriptwriter.h"
#include "platform/exception.h"
#include "platform/strutils.h"

namespace Vexar {

namespace {

// Character classes of the generic dialect, one entry per byte. Bytes that
// belong to no class (controls, NUL, 0x80-0xFF, quotes, '_', '$', ...) are
// ordinary characters of a word.
enum : uint8_t { ccAlpha = 1, ccDigit = 2, ccDelim = 4, ccSpace = 8, ccComparison = 16 };

constexpr std::array<uint8_t, 256> MakeClasses() {
  std::array<uint8_t, 256> T{};
  for (int C = 'A'; C <= 'Z'; ++C)
    T[C] |= ccAlpha;
  for (int C = 'a'; C <= 'z'; ++C)
    T[C] |= ccAlpha;
  for (int C = '0'; C <= '9'; ++C)
    T[C] |= ccDigit;
  // The twenty delimiters, then carriage return.
  for (char C : std::string_view(".,/\\;:(){}[]*+-<=>!"))
    T[static_cast<unsigned char>(C)] |= ccDelim;
  T['\r'] |= ccDelim;
  T[' '] |= ccSpace;
  T['\t'] |= ccSpace;
  T['<'] |= ccComparison;
  T['='] |= ccComparison;
  T['>'] |= ccComparison;
  return T;
}

constexpr std::array<uint8_t, 256> Classes = MakeClasses();

inline bool HasClass(char C, uint8_t Class) {
  return (Classes[static_cast<unsigned char>(C)] & Class) != 0;
}

// Encloses Text in Quote, doubling every Quote inside.
std::string Enclose(std::string_view Text, char Quote) {
  std::string R;
  R.reserve(Text.size() + 2);
  ScriptWriter::AppendEnclosed(R, Text, Quote);
  return R;
}

}  // namespace

// ---------------------------------------------------------------------------
// TVXScanner

bool TVXScanner::IsAlpha(char C) const {
  return HasClass(C, ccAlpha);
}

// The twenty delimiters ".,/\;:(){}[]*+-<=>!" and the carriage return. A line
// feed is no delimiter: TVXSQLScanner treats it as a line break of its own.
bool TVXScanner::IsDelim(char C) const {
  return HasClass(C, ccDelim);
}

bool TVXScanner::IsDigit(char C) const {
  return HasClass(C, ccDigit);
}

// String quotes. The generic dialect follows standard SQL: only the single
// quote delimits string literals; the double quote delimits identifiers
// (TVXSQLScanner::IsIdentQuote).
bool TVXScanner::IsQuote(char C) const {
  return C == '\'';
}

bool TVXScanner::IsSpace(char C) const {
  return HasClass(C, ccSpace);
}

// Reads the next token and puts back the reading state and the token, so
// that the next GetNextToken reads the same token again. The state is put
// back also when reading raises.
std::string TVXScanner::GetTokenPlus() {
  const TScanState State = FState;
  const std::string Token = FToken;
  auto Restore = [&] {
    FState = State;
    FToken = Token;
  };
  std::string R;
  try {
    R = GetNextToken();
  } catch (...) {
    Restore();
    throw;
  }
  Restore();
  return R;
}

bool TVXScanner::ShouldLevelUp(char C) const {
  return C == '(';
}

bool TVXScanner::ShouldLevelDown(char C) const {
  return C == ')';
}

void TVXScanner::Init() {
  FToken.clear();
  FState = TScanState();
}

// Restarts scanning at Pos, which is limited to 1 .. length + 1 (just past the
// end). The base cannot tell the nesting at Pos, so it restarts from Init;
// TVXSQLScanner keeps the level and the line counters right instead.
void TVXScanner::SetPosition(int Pos) {
  const int Last = static_cast<int>(FExpression.size()) + 1;
  Pos = std::clamp(Pos, 1, Last);
  if (Pos == Position())
    return;
  Init();
  FState.Pos = static_cast<size_t>(Pos - 1);
}

std::string TVXScanner::GetFirstToken() {
  Init();
  return GetNextToken();
}

// Positions are int, so a text must leave room for the position just past
// its end.
void TVXScanner::SetExpression(const std::string& S) {
  if (S.size() >= static_cast<size_t>(INT_MAX))
    throw Exception("SQL text is too long");
  FExpression = S;
  GetFirstToken();
}

// ---------------------------------------------------------------------------
// TVXSQLScanner: construction and word lists

// Second construction phase: runs after the object is complete, so the
// GetComma* lists loaded here are those of the most derived dialect.
void TVXSQLScanner::Initialize() {
  TVXScanner::Initialize();
  auto MakeList = [] {
    auto L = std::make_unique<TStringList>();
    L->SetSorted(true);
    return L;
  };
  FFunctions = MakeList();
  DefineFunctions();
  FKeywords = MakeList();
  DefineKeywords();
  FOperations = MakeList();
  DefineOperations();
  FQuoteIdentifiers = true;
  RefreshCharClasses();
  FStandardWords = KeepsWordTests();
  FOwnTokenRead = typeid(*this) == typeid(TVXSQLScanner);
}

bool TVXSQLScanner::KeepsWordTests() const {
  return typeid(*this) == typeid(TVXSQLScanner);
}

void TVXSQLScanner::RefreshCharClasses() {
  if (const TCharClasses* Shared = SharedCharClasses())
    FCharClasses = *Shared;
  else
    FCharClasses = AskCharClasses();
}

TVXSQLScanner::TCharClasses TVXSQLScanner::AskCharClasses() const {
  TCharClasses Table{};
  for (int I = 0; I < 256; ++I) {
    const char C = static_cast<char>(I);
    uint16_t Bits = 0;
    if (IsQuote(C))
      Bits |= chQuote;
    if (IsIdentQuote(C))
      Bits |= chIdentQuote;
    if (IsDelim(C))
      Bits |= chDelim;
    if (IsSpace(C))
      Bits |= chSpace;
    if (IsDigit(C))
      Bits |= chDigit;
    if (IsAlpha(C))
      Bits |= chAlpha;
    if (IsLegalSymbol(C))
      Bits |= chLegal;
    if (IsComparison(C))
      Bits |= chComparison;
    if (ShouldLevelUp(C))
      Bits |= chLevelUp;
    if (ShouldLevelDown(C))
      Bits |= chLevelDown;
    if ((Bits & (chQuote | chIdentQuote | chDelim | chSpace)) || C == '.' || C == '\n' || C == '\r')
      Bits |= chWordStop;
    if (MayStartComment(C))
      Bits |= chCommentStart;
    Table[I] = Bits;
  }
  return Table;
}

// The classes of this class depend on nothing but the character.
const TVXSQLScanner::TCharClasses* TVXSQLScanner::SharedCharClasses() const {
  if (typeid(*this) != typeid(TVXSQLScanner))
    return nullptr;
  static const TCharClasses Table = AskCharClasses();
  return &Table;
}

// The word lists are written in the order their sorted lists keep (case
// ignored), so that loading one puts every word at the end of the list.
std::string TVXSQLScanner::GetCommaKeywords() const {
  return "AND,AS,ASC,BY,DESC,DISTINCT,FROM,FULL,GROUP,HAVING,INNER,INTO,JOIN,LEFT,NOT,ON,OR,ORDER,"
         "OUTER,RIGHT,SELECT,WHERE";
}

std::string TVXSQLScanner::GetCommaFunctions() const {
  return "AVG,COUNT,MAX,MIN,SUM";
}

std::string TVXSQLScanner::GetCommaOperations() const {
  return "*,+,-,/";
}

namespace {

// Loads List from a comma text, in sorted order. A sorted list puts every
// word in its place as it is added, so only a list that is not sorted needs
// sorting afterwards.
void LoadWords(TStringList& List, std::string_view CommaText) {
  List.Clear();
  List.SetCommaText(CommaText);
  if (!List.Sorted())
    List.Sort();
}

}  // namespace

void TVXSQLScanner::DefineKeywords() {
  LoadWords(*FKeywords, GetCommaKeywords());
}

void TVXSQLScanner::DefineFunctions() {
  LoadWords(*FFunctions, GetCommaFunctions());
}

void TVXSQLScanner::DefineOperations() {
  LoadWords(*FOperations, GetCommaOperations());
}

namespace {

// Copies Source into Target (a null Source empties it), upper-cases the
// entries and sorts them.
void CopyWords(TStringList& Target, const TStringList* Source, bool UpperCaseWords) {
  if (Source != &Target) {
    if (Source)
      Target.Assign(Source);
    else
      Target.Clear();
  }
  if (!UpperCaseWords)
    return;
  for (int I = 0; I < Target.Count(); ++I)
    Target.SetStrings(I, UpperCase(Target[I]));
  Target.Sort();
}

}  // namespace

void TVXSQLScanner::SetKeywords(const TStringList* List) {
  CopyWords(*FKeywords, List, true);
}

void TVXSQLScanner::SetFunctions(const TStringList* List) {
  CopyWords(*FFunctions, List, true);
}

void TVXSQLScanner::SetOperations(const TStringList* List) {
  CopyWords(*FOperations, List, false);
}

// ---------------------------------------------------------------------------
// TVXSQLScanner: classification

void TVXSQLScanner::MergeWordLists() const {
  const TStringList* Lists[3] = {FFunctions.get(), FKeywords.get(), FOperations.get()};
  FMergedCaseless = true;
  size_t Words = 0;
  for (int L = 0; L < 3; ++L) {
    FMergedLists[L] = Lists[L];
    FMergedChanges[L] = Lists[L]->ChangeCount();
    FMergedCaseless = FMergedCaseless && !Lists[L]->CaseSensitive();
    Words += static_cast<size_t>(Lists[L]->Count());
  }
  FWordTable.clear();
  FWordStarts.fill(0);
  FCharWords.fill(0);
  if (!FMergedCaseless)
    return;
  size_t Size = 16;
  while (Size < Words * 4)
    Size *= 2;
  FWordTable.resize(Size);
  const size_t Mask = Size - 1;
  for (int L = 0; L < 3; ++L) {
    for (int I = 0; I < Lists[L]->Count(); ++I) {
      const std::string& W = (*Lists[L])[I];
      if (W.empty())
        continue;
      const size_t Bit = WordStartBit(W);
      FWordStarts[Bit / 64] |= uint64_t{1} << (Bit % 64);
      if (W.size() == 1) {
        const unsigned char C = static_cast<unsigned char>(W[0]);
        FCharWords[C] |= static_cast<uint8_t>(1 << L);
        FCharWords[static_cast<unsigned char>(UpperChar(W[0]))] |= static_cast<uint8_t>(1 << L);
        if (C >= 'A' && C <= 'Z')
          FCharWords[C - 'A' + 'a'] |= static_cast<uint8_t>(1 << L);
      }
      for (size_t Slot = TStringList::HashText(W, false) & Mask;; Slot = (Slot + 1) & Mask) {
        TWordSlot& E = FWordTable[Slot];
        if (E.Word.empty())
          E.Word = UpperCase(W);
        else if (!SameText(E.Word, W))
          continue;
        E.Lists |= static_cast<uint8_t>(1 << L);
        break;
      }
    }
  }
}

uint8_t TVXSQLScanner::ListsHolding(std::string_view S) const {
  const TStringList* Lists[3] = {FFunctions.get(), FKeywords.get(), FOperations.get()};
  uint8_t R = 0;
  for (int L = 0; L < 3; ++L)
    if (Lists[L]->IndexOf(S) >= 0)
      R |= static_cast<uint8_t>(1 << L);
  return R;
}

uint8_t TVXSQLScanner::FindWord(std::string_view S) const {
  auto Up = [](char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C; };
  const size_t Mask = FWordTable.size() - 1;
  for (size_t Slot = TStringList::HashText(S, false) & Mask;; Slot = (Slot + 1) & Mask) {
    const TWordSlot& E = FWordTable[Slot];
    if (E.Word.empty())
      return 0;
    if (E.Word.size() != S.size())
      continue;
    size_t I = 0;
    while (I < S.size() && E.Word[I] == Up(S[I]))
      ++I;
    if (I == S.size())
      return E.Lists;
  }
}

bool TVXSQLScanner::IsOperation(std::string_view S) const {
  return !S.empty() && (LookUpWord(S) & wlOperation) != 0;
}

bool TVXSQLScanner::IsComparison(char C) const {
  return HasClass(C, ccComparison);
}

bool TVXSQLScanner::IsLegalSymbol(char C) const {
  return IsAlpha(C) || IsDigit(C) || C == '-' || C == '_';
}

// Identifier quotes: the double quote only, as in standard SQL.
bool TVXSQLScanner::IsIdentQuote(char C) const {
  return C == '"';
}

bool TVXSQLScanner::IsIdentifier(std::string_view S) const {
  return TableIdentifier(S);
}

// A letter, then letters, digits and the other legal symbols.
bool TVXSQLScanner::TableIdentifier(std::string_view S) const {
  if (S.empty() || !CharIs(S[0], chAlpha))
    return false;
  return std::all_of(S.begin() + 1, S.end(), [this](char C) { return CharIs(C, chLegal); });
}

bool TVXSQLScanner::IsInteger(std::string_view S) const {
  return AllDigits(S);
}

bool TVXSQLScanner::AllDigits(std::string_view S) const {
  return !S.empty() &&
         std::all_of(S.begin(), S.end(), [this](char C) { return CharIs(C, chDigit); });
}

// Where the word that starts at Start ends: at a quote, a delimiter, a blank
// or a line break. Digits followed by a point and digits make one number
// (Float set) when the end, a blank, a line break or a delimiter other than
// a point follows, unless a point stands right before the first digit:
// «1.2.3» is 1 . 2 . 3, never 1 . 2.3.
size_t TVXSQLScanner::WordEnd(size_t Start, bool& Float, uint16_t& Rest) const {
  const char* S = FExpression.data();
  const size_t N = FExpression.size();
  Float = false;
  Rest = 0xFFFF;
  size_t J = Start + 1;
  for (; J < N; ++J) {
    const char D = S[J];
    const uint16_t Bits = FCharClasses[static_cast<unsigned char>(D)];
    if (!(Bits & chWordStop)) {  // most characters of a word end nothing
      Rest &= Bits;
      continue;
    }
    if (D == '.' && (Start == 0 || S[Start - 1] != '.')) {
      const bool Digits = FStandardWords
                              ? CharIs(S[Start], chDigit) && (Rest & chDigit)  // AllDigits
                              : IsInteger(std::string_view(S + Start, J - Start));
      if (Digits) {
        size_t K = J + 1;
        while (K < N && CharIs(S[K], chDigit))
          ++K;
        if (K >= N || CharIs(S[K], chSpace) || S[K] == '\n' ||
            (CharIs(S[K], chDelim) && S[K] != '.')) {
          Float = true;
          return K;
        }
      }
    }
    if (D == '\n' || (Bits & (chQuote | chIdentQuote | chDelim | chSpace)) ||
        (D == '\r' && J + 1 < N && S[J + 1] == '\n'))
      break;
    Rest &= Bits;
  }
  return J;
}

bool TVXSQLScanner::IsKeyword(std::string_view S) const {
  return !S.empty() && (LookUpWord(S) & wlKeyword) != 0;
}

bool TVXSQLScanner::IsValueWord(std::string_view S) const {
  static constexpr std::string_view Words[] = {"NULL",
                                               "TRUE",
                                               "FALSE",
                                               "UNKNOWN",
                                               "CURRENT_DATE",
                                               "CURRENT_TIME",
                                               "CURRENT_TIMESTAMP",
                                               "CURRENT_USER",
                                               "CURRENT_ROLE",
                                               "LOCALTIME",
                                               "LOCALTIMESTAMP"};
  if (S.size() < 4 || S.size() > 17)
    return false;
  for (std::string_view W : Words)
    if (W.size() == S.size() && SameText(W, S))
      return true;
  return false;
}

bool TVXSQLScanner::IsFunction(std::string_view S) const {
  return !S.empty() && (LookUpWord(S) & wlFunction) != 0;
}

// Inside quotes, the quote character C ends the quoted text Token (as written,
// escapes included) when it is not the first of a doubled pair (Next differs)
// and it is not the second of one (an even number of quotes ends Token). Next
// is 0 at the end of the text, so a last quote that completes a pair does not
// end the text either: «'a''» is unterminated.
//
// Only the last quote of a run reaches the count, and it walks back over that
// run alone, so a whole quoted text costs time linear in its length.
bool TVXSQLScanner::IsTerminator(char C, std::string_view Token, char Quote, char Next) const {
  if (C != Quote || Next == Quote)
    return false;
  size_t Trailing = 0;
  for (auto It = Token.rbegin(); It != Token.rend() && *It == Quote; ++It)
    ++Trailing;
  return Trailing % 2 == 0;
}

char TVXSQLScanner::GetIdentQuote() const {
  return '"';
}

bool TVXSQLScanner::GetProcessAliases() const {
  return false;
}

bool TVXSQLScanner::GetQuoteIdentifiers() const {
  return FQuoteIdentifiers;
}

char TVXSQLScanner::GetStringQuote() const {
  return '\'';
}

// False only for one well-formed quoted identifier: S is enclosed in the same
// identifier quote and every such quote inside is doubled. A text like
// «"a" OR "b"» starts and ends with a quote but is not one name, so it needs
// quoting (which escapes its quotes) rather than being written as it stands.
bool TVXSQLScanner::NeedQuotes(std::string_view S) const {
  if (S.size() < 2)
    return true;
  const char Q = S.front();
  if (!IsIdentQuote(Q) || S.back() != Q)
    return true;
  for (size_t I = 1; I + 1 < S.size(); ++I) {
    if (S[I] != Q)
      continue;
    if (I + 2 < S.size() && S[I + 1] == Q)
      ++I;
    else
      return true;
  }
  return false;
}

std::string TVXSQLScanner::ProcessIdent(std::string_view S) const {
  if (S.size() > 1 && S.front() == S.back() && IsIdentQuote(S.front()))
    return std::string(S.substr(1, S.size() - 2));
  return std::string(S);
}

// Generic escape rule: a doubled Quote stands for one quote. A lone Quote can
// only appear in text that never ended and is kept as it is.
std::string TVXSQLScanner::UnquoteText(std::string_view Raw, char Quote) const {
  std::string R;
  R.reserve(Raw.size());
  for (size_t I = 0; I < Raw.size(); ++I) {
    R += Raw[I];
    if (Raw[I] == Quote && I + 1 < Raw.size() && Raw[I + 1] == Quote)
      ++I;
  }
  return R;
}

std::string TVXSQLScanner::QuoteString(std::string_view Value) const {
  return Enclose(Value, GetStringQuote());
}

std::string TVXSQLScanner::QuoteIdent(std::string_view Name) const {
  return Enclose(Name, GetIdentQuote());
}

std::string TVXSQLScanner::ProcessName(std::string_view S) const {
  std::string R;
  ScriptWriter::AppendProcessedName(R, *this, S);
  return R;
}

// ---------------------------------------------------------------------------
// TVXSQLScanner: the scanning step

void TVXSQLScanner::Init() {
  TVXScanner::Init();
  FTokenInText = false;
  FTokenKind = tkUnknown;
  FTokenLength = 0;
  FTokenQuoted = false;
  FSpaceCount = 0;
}

size_t TVXSQLScanner::CommentEnd(size_t I) const {
  const std::string& S = FExpression;
  const size_t N = S.size();
  if (I >= N)
    return 0;
  const char C = S[I];
  const char Next = I + 1 < N ? S[I + 1] : '\0';
  bool Line = C == '#' && FHashComments;
  if (C == '-' && Next == '-') {
    const unsigned char After = I + 2 < N ? static_cast<unsigned char>(S[I + 2]) : 0;
    Line = !FDashCommentNeedsBlank || I + 2 >= N || After <= ' ';
  }
  if (Line) {
    const size_t Feed = S.find('\n', I);
    if (Feed == std::string::npos)
      return N;
    return Feed > I && S[Feed - 1] == '\r' ? Feed - 1 : Feed;
  }
  if (C == '/' && Next == '*') {
    const size_t Close = S.find("*/", I + 2);
    return Close == std::string::npos ? std::string::npos : Close + 2;
  }
  return 0;
}

bool TVXSQLScanner::IsHexNumber(std::string_view Word) {
  if (Word.size() < 3 || Word[0] != '0' || (Word[1] != 'x' && Word[1] != 'X'))
    return false;
  for (size_t I = 2; I < Word.size(); ++I) {
    const char C = Word[I];
    if (!((C >= '0' && C <= '9') || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F')))
      return false;
  }
  return true;
}

// A word is first looked for in the lists (a word of both the function and
// the keyword list is a function), then tested for digits and for the
// identifier rules, its form without identifier quotes included; any token
// but the end may be an operation. A scanner that keeps this class's word
// tests asks the merged table once and answers the digit and identifier
// tests from the character classes WordEnd gathered; any other asks its own
// tests.
TTokenKind TVXSQLScanner::KindOf(TTokenKind Kind, std::string_view Word, uint16_t Rest) const {
  if (FStandardWords) {
    const uint8_t Lists = LookUpCurrentWord(Word);
    if (Kind == tkUnknown) {
      if (Lists & wlFunction)
        Kind = tkFunction;
      else if (Lists & wlKeyword)
        Kind = tkKeyword;
      else if (CharIs(Word[0], chDigit) && (Rest & chDigit))  // AllDigits(Word)
        Kind = tkInteger;
      else if (Word[0] == '0' && IsHexNumber(Word))
        Kind = tkInteger;
      else if ((CharIs(Word[0], chAlpha) && (Rest & chLegal)) ||  // TableIdentifier(Word)
               TableIdentifier(ProcessIdent(Word)))
        Kind = tkIdent;
    }
    if (Kind != tkEnd && (Lists & wlOperation))
      Kind = tkOperation;
    return Kind;
  }
  if (Kind == tkUnknown) {
    if (IsFunction(Word))
      Kind = tkFunction;
    else if (IsKeyword(Word))
      Kind = tkKeyword;
    else if (IsInteger(Word) || IsHexNumber(Word))
      Kind = tkInteger;
    else if (IsIdentifier(Word) || IsIdentifier(ProcessIdent(Word)))
      Kind = tkIdent;
  }
  if (Kind != tkEnd && IsOperation(Word))
    Kind = tkOperation;
  return Kind;
}

// The common tokens are read here: a word, or a delimiter that is no quote,
// blank or line break, after the plain blanks before it (counted in Lead).
// Everything else (quoted text, quotes, comments, line breaks, the end) goes
// to StepOther. A scanner that keeps this class's word tests classifies a
// word by one look at the merged table, and answers the digit and identifier
// tests from the character classes WordEnd gathered (KindOf's own way).
template <bool Classified>
inline void TVXSQLScanner::Step(TScanState& St, TStep& T) const {
  const char* S = FExpression.data();
  const size_t N = FExpression.size();
  size_t I = St.Pos;
  // The rarer tokens are read on copies: the state and the token of the
  // common ones stay in registers.
  auto Other = [&](int Lead) {
    TScanState OtherState = St;
    TStep OtherToken;
    StepOther(OtherState, OtherToken, Classified);
    OtherToken.Lead = Lead;
    St = OtherState;
    T = OtherToken;
  };
  if (St.InQuote) {
    Other(0);
    return;
  }
  const size_t From = I;
  while (I < N && IsPlainBlank(S[I]))
    ++I;
  // One look at the class tells the common tokens from quotes, blanks and
  // what may start a comment.
  if (I >= N || S[I] == '\n' || S[I] == '\r' ||
      (CharIs(S[I], chQuote | chIdentQuote | chSpace | chCommentStart) &&
       (CharIs(S[I], chQuote | chIdentQuote | chSpace) || CommentEnd(I) != 0))) {
    St.LinePos += static_cast<int>(I - From);
    St.Pos = I;
    Other(static_cast<int>(I - From));
    return;
  }
  const char C = S[I];
  T.Quoted = false;
  T.Unterminated = false;
  T.Start = I;
  TTokenKind Kind = tkUnknown;
  size_t J = I + 1;
  uint16_t Rest = 0xFFFF;  // the classes all characters after the first share
  if (CharIs(C, chDelim)) {
    Kind = tkDelim;
    if (CharIs(C, chComparison)) {
      Kind = tkComparison;
      if (J < N && CharIs(S[J], chComparison))
        ++J;
    } else if (C == ';') {
      Kind = tkEnd;  // only an unquoted ";" ends the statement
    }
  } else {
    bool Float = false;
    J = WordEnd(I, Float, Rest);
    if (Float)
      Kind = tkFloat;
  }
  if constexpr (Classified) {
    Kind = KindOf(Kind, std::string_view(S + I, J - I), Rest);
  }
  T.Kind = Kind;
  T.Lead = static_cast<int>(I - From);
  T.Size = J - I;
  T.Columns = static_cast<int>(J - I);
  St.LinePos += static_cast<int>(J - From);  // the blanks and the token, on one line
  St.Pos = J;
  const char Last = S[J - 1];
  if (CharIs(Last, chLevelUp))
    ++St.Level;
  else if (CharIs(Last, chLevelDown))
    --St.Level;
}

// The rarer tokens. Quoted text and comments count their line breaks, and
// every token but a blank, a line break or a quote moves the level by its
// last character.
void TVXSQLScanner::StepOther(TScanState& St, TStep& T, bool Classified) const {
  const char* S = FExpression.data();
  const size_t N = FExpression.size();
  const size_t Start = St.Pos;
  size_t I = Start;
  T.Kind = tkUnknown;
  T.Quoted = false;
  T.Unterminated = false;
  T.Blanks = 0;
  T.Start = Start;
  T.Size = 0;
  int Breaks = 0;  // line feeds inside the token
  bool Word = false;
  uint16_t Rest = 0xFFFF;

  if (St.InQuote && I < N) {
    // Quoted text runs up to the quote that ends it; every other character,
    // line breaks and other quote characters included, is text. The text so
    // far is the source from Start, which is what IsTerminator looks at.
    const char Q = St.QuoteChar;
    size_t J = Start;
    for (;;) {
      const void* Found = std::memchr(S + J, Q, N - J);
      if (!Found) {
        J = N;
        break;
      }
      J = static_cast<size_t>(static_cast<const char*>(Found) - S);
      const char Next = J + 1 < N ? S[J + 1] : '\0';
      if (IsTerminator(Q, std::string_view(S + Start, J - Start), Q, Next))
        break;
      if (++J == N)
        break;
    }
    if (J > Start || St.EmptyString || J == N) {
      T.Size = J - Start;
      I = J;
      if (J < N) {
        // The closing quote is read by the next step.
        const bool Ident = CharIs(Q, chIdentQuote), Str = CharIs(Q, chQuote);
        T.Kind = Ident && Str ? tkIdentString : (Ident ? tkIdent : tkString);
        T.Quoted = true;
        St.EmptyString = false;
      }
      Breaks = static_cast<int>(std::count(S + Start, S + J, '\n'));
    } else {
      St.InQuote = false;
      St.QuoteChar = 0;
      T.Kind = tkQuote;
      T.Size = 1;
      I = J + 1;
    }
  } else if (!St.InQuote && I < N) {
    const char C = S[I];
    const char Next = I + 1 < N ? S[I + 1] : '\0';
    const size_t Comment = MayStartComment(C) ? CommentEnd(I) : 0;
    if (Comment == std::string::npos) {
      // A "/*" that is never closed is a token of its own that no clause
      // takes, and no word; the text after it is not read.
      T.Size = 2;
      T.Columns = 2;
      St.Pos = N;
      St.LinePos += 2;
      return;
    } else if (Comment > 0) {
      // A comment is a blank; its line breaks are counted.
      T.Kind = tkSpace;
      T.Blanks = 1;
      T.Size = Comment - I;
      I = Comment;
      Breaks = static_cast<int>(std::count(S + Start, S + I, '\n'));
    } else if (CharIs(C, chQuote | chIdentQuote)) {
      St.InQuote = true;
      St.QuoteChar = C;
      // The quoted text is empty when the next character closes it.
      St.EmptyString = Next == C && IsTerminator(C, {}, C, I + 2 < N ? S[I + 2] : '\0');
      T.Kind = tkQuote;
      T.Size = 1;
      ++I;
    } else if (C == '\n' || (C == '\r' && Next == '\n')) {
      T.Kind = tkEol;
      T.Blanks = 1;
      T.Size = C == '\r' ? 2 : 1;
      I += T.Size;
    } else if (C == '\r' || (CharIs(C, chSpace) && !CharIs(C, chDelim))) {
      // A carriage return without its line feed is a blank: it ends a word
      // and is skipped like one, wherever it stands.
      T.Kind = tkSpace;
      T.Blanks = 1;
      T.Size = 1;
      ++I;
    } else if (CharIs(C, chDelim)) {
      T.Kind = tkDelim;
      T.Size = 1;
      ++I;
      if (CharIs(C, chComparison)) {
        T.Kind = tkComparison;
        if (I < N && CharIs(S[I], chComparison)) {
          ++T.Size;
          ++I;
        }
      } else if (C == ';') {
        T.Kind = tkEnd;  // only an unquoted ";" ends the statement
      }
    } else {
      bool Float = false;
      const size_t J = WordEnd(I, Float, Rest);
      T.Kind = Float ? tkFloat : tkUnknown;
      Word = true;
      T.Size = J - I;
      I = J;
    }
  }
  St.Pos = I;

  if (T.Kind == tkUnknown && St.InQuote) {
    // Only the end of the text stops quoted text without a kind.
    T.Kind = tkEnd;
    T.Quoted = true;
    T.Unterminated = true;
  } else if (T.Kind == tkUnknown && !Word) {
    T.Kind = tkEnd;  // the end of the text
  }
  if (Classified && !T.Quoted && T.Kind != tkEnd && T.Kind != tkSpace && T.Kind != tkEol)
    T.Kind = KindOf(T.Kind, std::string_view(S + Start, T.Size), Rest);

  // LinePos counts source characters, so quoted text counts its escapes.
  if (T.Kind == tkEol) {
    ++St.LineNo;
    St.LinePos = 1;
    T.Columns = 0;
  } else if (Breaks > 0) {
    St.LineNo += Breaks;
    const char* LastBreak = S + I;
    while (LastBreak[-1] != '\n')
      --LastBreak;
    T.Columns = static_cast<int>(S + I - LastBreak);
    St.LinePos = 1 + T.Columns;
  } else {
    T.Columns = static_cast<int>(T.Size);
    St.LinePos += T.Columns;
  }

  if (T.Kind == tkQuote) {
    if (St.InQuote) {
      St.QuoteLineNo = St.LineNo;
      St.QuoteLinePos = St.LinePos;
    }
  } else if (T.Kind != tkSpace && T.Kind != tkEol && !St.InQuote && T.Size > 0) {
    // Only a token actually read here moves the level: reading the end of
    // the text again after a final «(» must not count it twice.
    const char Last = S[I - 1];
    if (CharIs(Last, chLevelUp))
      ++St.Level;
    else if (CharIs(Last, chLevelDown))
      --St.Level;
  }
}

// ---------------------------------------------------------------------------
// TVXSQLScanner: reading tokens

inline void TVXSQLScanner::SkipToToken(TScanState& St, TStep& T, int& Spaces) const {
  static_assert(tkSpace == tkQuote + 1 && tkEol == tkQuote + 2);
  for (;;) {
    Step<true>(St, T);
    Spaces += T.Lead;
    if (static_cast<unsigned>(T.Kind - tkQuote) > 2)  // no quote, blank or line break
      return;
    if (T.Kind == tkQuote)
      Spaces = 0;
    else
      Spaces += T.Blanks;
  }
}

void TVXSQLScanner::SetQuotedCurrent(const TStep& T) {
  FTokenInText = false;
  FToken = UnquoteText(std::string_view(FExpression).substr(T.Start, T.Size), FState.QuoteChar);
}

[[noreturn]] void TVXSQLScanner::RaiseUnterminated() const {
  throw EVXParserError(ecUnterminatedString, FToken, FState.QuoteLineNo, FState.QuoteLinePos);
}

// The body of the three readers below, inlined into each: reading a token
// is a call, not three.
VX_ALWAYS_INLINE std::string_view TVXSQLScanner::StepToken() {
  FTokenInText = false;
  if (FState.InQuote && FState.Pos >= FExpression.size())
    RaiseUnterminated();
  if (FStandardWords)
    RefreshWordTable();
  TStep T;
  int Spaces = 0;
  SkipToToken(FState, T, Spaces);
  SetCurrent(T, Spaces);
  if (T.Unterminated)
    RaiseUnterminated();
  if (!FOwnTokenRead)
    TokenRead();
  return TokenView();
}

// Returns the next token that is not a quote, a blank or a line break; the
// skipped blanks and line breaks are counted in SpaceCount (a quote resets the
// count, so quoted text has SpaceCount 0). Quoted text arrives without its
// quotes and with its doubled quotes un-doubled (UnquoteText); TokenColumn
// still points at its first source character. Skipping is a loop, so any run
// of blanks is fine.
//
// At the end of the text inside quotes the quoted text read so far becomes
// the token and "Unterminated string." (code 3) is raised with the line and
// column where that text starts; every further call raises it again.
std::string TVXSQLScanner::GetNextToken() {
  StepToken();
  return TokenText();
}

void TVXSQLScanner::ReadToken() {
  StepToken();
  TokenText();
}

std::string_view TVXSQLScanner::ReadTokenView() {
  return StepToken();
}

// The same steps as ReadTokenView, on a state kept in a local: the members
// that describe the current token are written only where a dialect's
// TokenRead looks at them, for quoted text, and for the last token.
void TVXSQLScanner::ReadTokens(const std::string& Text, std::vector<TVXToken>& Tokens,
                               std::string& Copies) {
  Tokens.clear();
  Copies.clear();
  FCopiedTokens.clear();
  // The copies are viewed once all tokens are read, as Copies may move
  // while it grows; also when reading raises.
  struct TViewCopies {
    TVXSQLScanner& S;
    std::vector<TVXToken>& Tokens;
    const std::string& Copies;
    ~TViewCopies() {
      for (size_t i = 0; i < S.FCopiedTokens.size(); ++i) {
        const auto [Index, Start] = S.FCopiedTokens[i];
        const size_t End =
            i + 1 < S.FCopiedTokens.size() ? S.FCopiedTokens[i + 1].second : Copies.size();
        Tokens[Index].Text = std::string_view(Copies.data() + Start, End - Start);
      }
    }
  } Views{*this, Tokens, Copies};
  if (Text.size() >= static_cast<size_t>(INT_MAX))
    throw Exception("SQL text is too long");
  FExpression = Text;
  Init();
  if (FStandardWords)
    RefreshWordTable();
  // This class's TokenRead changes nothing; a dialect's may change a token.
  const bool Adjusts = !FOwnTokenRead;
  // The tokens view the caller's text, not the scanner's copy of it.
  const char* const Base = Text.data();
  TScanState St = FState;
  TStep T;
  int Spaces = 0;
  bool Current = false;  // the members describe the last token read
  const char* const S = FExpression.data();
  const size_t N = FExpression.size();
  for (;;) {
    if (!Adjusts && !St.InQuote) {
      // Most tokens are a word that starts with a letter, or a delimiter
      // that is a token by itself, after plain blanks: read here in
      // registers, as the scanning step reads them. Anything else (and a
      // word that a point or a lone carriage return does not end) is left
      // to the step, from where this token starts.
      size_t I = St.Pos;
      while (I < N && IsPlainBlank(S[I]))
        ++I;
      if (I < N) {
        const uint16_t Bits = FCharClasses[static_cast<unsigned char>(S[I])];
        constexpr uint16_t NoWordStart =
            chQuote | chIdentQuote | chDelim | chSpace | chDigit | chWordStop | chCommentStart;
        constexpr uint16_t NoDelim =
            chQuote | chIdentQuote | chSpace | chComparison | chCommentStart;
        size_t J = I + 1;
        uint16_t Rest = 0xFFFF;
        TTokenKind Kind = tkEnd;  // none read here
        if ((Bits & (chAlpha | NoWordStart)) == chAlpha) {
          uint16_t Stop = 0;
          while (J < N) {
            Stop = FCharClasses[static_cast<unsigned char>(S[J])];
            if (Stop & chWordStop)
              break;
            Rest &= Stop;
            ++J;
          }
          if (J == N || (Stop & (chQuote | chIdentQuote | chDelim | chSpace)) || S[J] == '\n')
            Kind = tkUnknown;
        } else if ((Bits & (chDelim | NoDelim)) == chDelim && S[I] != ';' && S[I] != '\n' &&
                   S[I] != '\r') {
          Kind = tkDelim;
        }
        if (Kind == tkDelim && FStandardWords && FMergedCaseless) {
          // A delimiter is an operation or stays a delimiter.
          if (FCharWords[static_cast<unsigned char>(S[I])] & wlOperation)
            Kind = tkOperation;
        } else if (Kind != tkEnd) {
          Kind = KindOf(Kind, std::string_view(S + I, J - I), Rest);
        }
        if (Kind != tkEnd) {
          const int Lead = static_cast<int>(I - St.Pos);
          Tokens.push_back(
              {std::string_view(Base + I, J - I), St.LineNo, St.LinePos + Lead, Lead, Kind, false});
          St.LinePos += static_cast<int>(J - St.Pos);
          St.Pos = J;
          const uint16_t Last = FCharClasses[static_cast<unsigned char>(S[J - 1])];
          if (Last & chLevelUp)
            ++St.Level;
          else if (Last & chLevelDown)
            --St.Level;
          continue;
        }
      }
    }
    Spaces = 0;
    SkipToToken(St, T, Spaces);
    Current = Adjusts || T.Quoted;
    if (!Current) {
      Tokens.push_back({std::string_view(Base + T.Start, T.Size), St.LineNo, St.LinePos - T.Columns,
                        Spaces, T.Kind, false});
      if (T.Kind == tkEnd)
        break;
      continue;
    }
    FState = St;
    const TStep Read = T;  // a copy: T stays in registers
    SetCurrent(Read, Spaces);
    if (T.Unterminated)
      RaiseUnterminated();
    TokenRead();
    TVXToken Token;
    Token.LineNo = St.LineNo;
    Token.Column = St.LinePos - T.Columns;
    Token.SpaceCount = Spaces;
    Token.Kind = FTokenKind;
    Token.Quoted = T.Quoted;
    if (FTokenInText) {
      Token.Text = std::string_view(Base + FSpanStart, FSpanSize);
    } else {
      FCopiedTokens.emplace_back(Tokens.size(), Copies.size());
      Copies += FToken;
    }
    Tokens.push_back(Token);
    if (Token.Kind == tkEnd)
      break;
  }
  // The scanner is left as reading the end token alone leaves it.
  FState = St;
  if (!Current) {
    const TStep Read = T;
    SetCurrent(Read, Spaces);
  }
  TokenText();
}

// A peek leaves every part of the scanner's state as it was, the current
// token's kind, place and blanks included, also when reading raises.
std::string TVXSQLScanner::GetTokenPlus() {
  TokenText();  // the token the base puts back is the current one
  const TTokenKind TokenKind = FTokenKind;
  const int TokenLength = FTokenLength, SpaceCount = FSpaceCount;
  const bool TokenQuoted = FTokenQuoted;
  auto Restore = [&] {
    FTokenKind = TokenKind;
    FTokenLength = TokenLength;
    FSpaceCount = SpaceCount;
    FTokenQuoted = TokenQuoted;
    FTokenInText = false;
  };
  std::string R;
  try {
    R = TVXScanner::GetTokenPlus();
  } catch (...) {
    Restore();
    throw;
  }
  Restore();
  return R;
}

int TVXSQLScanner::LevelChange(size_t From, size_t To, const TScanState& Start) const {
  TScanState St;
  St.Pos = From;
  St.InQuote = Start.InQuote;
  St.QuoteChar = Start.QuoteChar;
  TStep T;
  while (St.Pos < To) {
    const TScanState Before = St;
    Step<false>(St, T);
    if (T.Start >= To)  // only the blanks before this token lie before To
      return Before.Level;
    if (St.Pos == Before.Pos && T.Kind == tkEnd)
      break;
  }
  return St.Level;
}

// Moves to Pos (limited to 1 .. length + 1, just past the end) so that the
// next GetNextToken reads from there; the parser uses it to step back over
// text it has read. Pos is taken to be outside quoted text.
//
// Unlike a plain restart, Level, LineNo and LinePos keep describing the new
// position: stepping back over «)» raises Level again, so re-reading the «)»
// gives the level it gave the first time, and errors found after stepping
// back still report the right line and column. Level is found by stepping
// over the text between the two positions; the line counters follow from the
// line feeds in it. The cost is linear in the distance moved (plus the
// length of the line Pos lies on when moving back over a line break).
//
// The token is emptied and the kind becomes tkEnd past the end of the text,
// tkUnknown elsewhere. Moving to the current position changes nothing.
void TVXSQLScanner::SetPosition(int Position) {
  const size_t Last = FExpression.size();
  const size_t Pos = static_cast<size_t>(std::clamp(Position, 1, static_cast<int>(Last) + 1) - 1);
  const size_t From = FState.Pos;
  if (Pos == From)
    return;

  const char* S = FExpression.data();
  if (Pos < From) {
    FState.Level -= LevelChange(Pos, From, TScanState());
    const int Breaks = static_cast<int>(std::count(S + Pos, S + From, '\n'));
    if (Breaks == 0) {
      FState.LinePos -= static_cast<int>(From - Pos);
    } else {
      FState.LineNo -= Breaks;
      size_t LineStart = Pos;  // 0-based offset of the first character of Pos's line
      while (LineStart > 0 && S[LineStart - 1] != '\n')
        --LineStart;
      FState.LinePos = static_cast<int>(Pos - LineStart) + 1;
    }
  } else {
    FState.Level += LevelChange(From, Pos, FState);
    const char* End = S + Pos;
    const int Breaks = static_cast<int>(std::count(S + From, End, '\n'));
    if (Breaks == 0) {
      FState.LinePos += static_cast<int>(Pos - From);
    } else {
      FState.LineNo += Breaks;
      const char* LastBreak = End;
      while (*(LastBreak - 1) != '\n')
        --LastBreak;
      FState.LinePos = static_cast<int>(End - LastBreak) + 1;
    }
  }

  FState.Pos = Pos;
  FToken.clear();
  FTokenInText = false;
  FState.InQuote = false;
  FState.QuoteChar = 0;
  FState.EmptyString = false;
  FTokenLength = 0;
  FTokenQuoted = false;
  FTokenKind = Pos == Last ? tkEnd : tkUnknown;
}

}  // namespace Vexar
