// TVXSelectParser: the root of the query model and the reader and writer of
// SQL text. It owns the scanner, the model lists, the operator table and the
// aggregate list; SetExpression turns a SELECT statement into the model and
// GetExpression writes the model back as a statement.
//
// Reading is a state machine over the clauses; one handler per clause reads
// tokens, fills the model and names the next state:
//
//   ssBegin -SELECT-> ssSelect -[DISTINCT]-> ssFieldDefs -FROM-> ssFrom
//   ssFrom -> ssTableDefs -> ssWhere -> ssGroupBy -> ssHaving -> ssOrderBy
//   (a clause may be left out, none comes back: NextClause decides from a
//   table of the clauses allowed after each one; a keyword that no clause
//   knows leads to ssAppendix, where dialects read their trailing clauses;
//   the end of the text or ";" leads to ssEnd; any handler that cannot go
//   on sets ssError).
//
// Parsers are made in two phases so that a dialect's factories run: always
// through TVXSelectParser::Create<T>().
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "parser/criterions.h"
#include "parser/funcdefs.h"
#include "parser/grouping.h"
#include "parser/limits.h"
#include "parser/modelhost.h"
#include "parser/parsererror.h"
#include "parser/parsetree.h"
#include "parser/scanner.h"
#include "parser/scriptformat.h"
#include "parser/tabledefs.h"
#include "parser/words.h"
#include "platform/compiler.h"
#include "platform/persistent.h"
#include "platform/stringlist.h"
#include "platform/strutils.h"

namespace Vexar {

enum TVXSelectState {
  ssBegin,
  ssError,
  ssEnd,
  ssSelect,
  ssFieldDefs,
  ssInto,
  ssFrom,
  ssTableDefs,
  ssWhere,
  ssGroupBy,
  ssHaving,
  ssOrderBy,
  ssAppendix
};

class TVXSelectParser;
using TVXParserErrorEvent = std::function<void(TVXSelectParser* Sender, const std::string& ErrorMsg,
                                               const std::string& Token, int LineNo, int LinePos)>;

class TVXSelectParser : public TPersistent {
 public:
  ~TVXSelectParser() override;

  template <class T, class... A>
  static std::unique_ptr<T> Create(A&&... Args) {
    std::unique_ptr<T> P(new T(std::forward<A>(Args)...));
    P->Initialize();
    return P;
  }

  // Parses S into the model (an empty text only clears it). Errors go to
  // OnParserError when it is set, else raise EVXParserError.
  void SetExpression(const std::string& S);
  // The statement written from the model; empty without tables and fields.
  virtual std::string GetExpression();
  // Empties every model list and the scanner's text; Distinct, the
  // vocabularies and the script format stay.
  virtual void Clear();

  // The parts of a whole statement besides its first SELECT, which the
  // model holds: the WITH clause before it («WITH x AS (...)», ending in a
  // line break), the compound parts after it («UNION ALL» and the next
  // SELECT, ... with the ORDER BY and limits of the whole), and the generic
  // dialect's LIMIT, OFFSET or FETCH clause. Each is kept as the text the
  // reading of its statements writes; empty when absent.
  const std::string& WithText() const { return FWithText; }
  const std::string& CompoundText() const { return FCompoundText; }
  const std::string& LimitText() const { return FLimitText; }
  // The statement's first query when it is a VALUES list of rows
  // («VALUES (1, 2), (3, 4)»), which the model does not hold: it is kept as
  // its reading writes it, and the model stays empty; empty for a SELECT.
  const std::string& ValuesText() const { return FValuesText; }
  // The first SELECT's WINDOW clause («WINDOW w AS (PARTITION BY a)»),
  // written after HAVING as read; empty when absent.
  const std::string& WindowText() const { return FWindowText; }
  // Whether the first SELECT stands in parentheses, as in
  // «(SELECT ...) UNION (SELECT ...)»: it is written back in them.
  bool FirstQueryParenthesised() const { return FFirstParenthesised; }

  // Whether the name S, written without quotes, would read back as some
  // other token: it is no plain word of letters, digits and "_", or it is a
  // keyword, a function name or a word that stands for a value.
  bool NeedsQuotesToRead(std::string_view S) const { return FHost.Style.NeedsQuotesToRead(S); }
  // The qualifier of a column or star node as the model stores it: one part
  // bare, several parts joined by points, each quoted part that is no plain
  // word in its quoted form (as a table name of several parts is stored).
  std::string QualifierText(const TVXExprNode& N) const;

  // S re-cased by the script format.
  std::string ProcessKeyword(std::string_view S) const { return FHost.Style.Keyword(S); }
  std::string ProcessFunction(std::string_view S) const { return FHost.Style.Function(S); }

  // What the model reaches through its Parser() back-reference, and the
  // style of the text written from it (quoting by the scanner, re-casing by
  // the script format).
  const TVXModelHost& Host() const { return FHost; }
  const TVXSQLStyle* Style() const { return &FHost.Style; }

  TVXSQLScanner* Scanner() const { return FScanner.get(); }
  TVXTableDefs* TableDefs() const { return FTableDefs.get(); }
  TVXWhereItems* WhereItems() const { return FWhereItems.get(); }
  TVXHavingItems* HavingItems() const { return FHavingItems.get(); }
  TVXGroupByItems* GroupByItems() const { return FGroupByItems.get(); }
  TVXOrderByItems* OrderByItems() const { return FOrderByItems.get(); }
  TStringList* Aggregates() const { return FAggregates.get(); }
  TVXOperators* Operators() const { return FOperators.get(); }
  TVXScriptFormat* ScriptFormat() const { return FScriptFormat.get(); }

  // Object-typed setters copy into the parser's own objects.
  void SetTableDefs(const TVXTableDefs* Value);
  void SetWhereItems(const TVXWhereItems* Value);
  void SetHavingItems(const TVXHavingItems* Value);
  void SetGroupByItems(const TVXGroupByItems* Value);
  void SetOrderByItems(const TVXOrderByItems* Value);
  void SetOperators(const TVXOperators* Value);
  void SetScriptFormat(const TVXScriptFormat* Value);
  // Copies List, upper-cased and sorted, unless it is the parser's own.
  void SetAggregates(const TStringList* List);

  virtual bool GetDistinct() const { return FDistinct; }
  virtual void SetDistinct(bool Value) { FDistinct = Value; }
  TVXSelectState State() const { return FState; }
  // The code of the error reported last (a TVXErrorCode), for an
  // OnParserError handler that needs more than the message; ecNone before
  // any report.
  int LastErrorCode() const { return FLastErrorCode; }
  const std::string& LastTableName() const { return FLastTableName; }
  const std::string& LastAlias() const { return FLastAlias; }

  TVXParserErrorEvent OnParserError;

 protected:
  TVXSelectParser() = default;
  // Second construction phase: makes every owned object through the
  // virtual factories, in order.
  virtual void Initialize();

  virtual std::unique_ptr<TVXSQLScanner> CreateScanner();
  virtual std::unique_ptr<TVXTableDefs> CreateTableDefs();
  virtual std::unique_ptr<TVXWhereItems> CreateWhereItems();
  virtual std::unique_ptr<TVXHavingItems> CreateHavingItems();
  virtual std::string GetCommaAggregates() const;
  // Whether S starts a join (INNER, LEFT, RIGHT, FULL, JOIN).
  virtual bool IsJoinDef(std::string_view S) const;
  virtual void DefineAggregates();
  virtual void DefineOperators();

  // The state machine and its handlers.
  virtual void DoParse();
  virtual void DoParseBegin();
  virtual void DoParseSelectClause();
  // Whether DoParseSelectClause passes over the quantifier ALL (a dialect
  // that keeps it as a word of its own answers false).
  virtual bool TakesAllQuantifier() const { return true; }
  // Whether a statement may end after its select list, without FROM (a
  // dialect whose engines need a table answers false).
  virtual bool ReadsWithoutFrom() const { return true; }
  // Whether ";" before the statement («;SELECT ...») is passed over as the
  // empty statements the dialect's engines skip; a dialect whose engines
  // refuse it answers false, and the ";" is reported.
  virtual bool SkipsEmptyStatements() const { return true; }
  // Whether «x IN ()» (the empty list) is read.
  virtual bool ReadsEmptyList() const { return true; }
  // Whether «x NOTNULL», «x NOT NULL» and «x ISNULL» are read (as IS NOT
  // NULL and IS NULL).
  virtual bool ReadsPostfixNull() const { return true; }
  // Whether a parenthesised list of values stands as a value (a row value:
  // «(a, b) = (1, 2)», «(a, b) IN (SELECT x, y ...)»).
  virtual bool ReadsRowValues() const { return true; }
  // Whether a statement may be a VALUES list of rows, alone, in WITH, as a
  // compound part or in parentheses.
  virtual bool ReadsValuesStatements() const { return true; }
  // Whether an aggregate takes FILTER (WHERE ...).
  virtual bool ReadsAggregateFilter() const { return true; }
  // Whether a statement takes a WINDOW clause (named windows).
  virtual bool ReadsWindowClause() const { return true; }
  // Whether a window takes a frame (ROWS, RANGE, GROUPS).
  virtual bool ReadsWindowFrames() const { return true; }
  // Whether the token Text, read as one, is a parameter or variable of the
  // dialect's engines besides «?» and «:name», written as read: here
  // «?NNN», «@name» and «$name».
  virtual bool IsParameterText(std::string_view Text) const;
  // Whether «->» and «->>» (a part of a JSON value) are read between values.
  virtual bool ReadsJsonArrows() const { return true; }
  // Whether a call of Function takes the forms of date arithmetic with a
  // unit in words: «DATEADD(1 DAY TO d)», «DATEDIFF(DAY FROM a TO b)».
  virtual bool ReadsDateUnits(std::string_view Function) const {
    (void)Function;
    return false;
  }
  // Whether T is a unit of date arithmetic: YEAR, MONTH, WEEK, DAY, HOUR,
  // MINUTE, SECOND or MILLISECOND.
  static bool IsDateUnit(const TVXSQLScanner::TVXToken& T) {
    if (T.Quoted || T.Kind == tkEnd)
      return false;
    for (std::string_view U :
         {"YEAR", "MONTH", "WEEK", "DAY", "HOUR", "MINUTE", "SECOND", "MILLISECOND"})
      if (SameText(T.Text, U))
        return true;
    return false;
  }
  // Whether a call of Function takes, after its arguments, an ORDER BY of
  // its own and a SEPARATOR («GROUP_CONCAT(a ORDER BY b DESC SEPARATOR
  // ';')»).
  virtual bool ReadsOrderedConcat(std::string_view Function) const {
    (void)Function;
    return false;
  }
  // Whether the bit operations «~», «&», «|», «<<» and «>>» are read.
  virtual bool ReadsBitOperations() const { return true; }
  // Whether an ORDER BY entry takes NULLS FIRST or NULLS LAST.
  virtual bool ReadsNullsOrder() const { return true; }
  // The comparison spelled in words that the tokens from Index start and
  // that the reader keeps as an operation of the expression it stands in
  // («a IS b», «a IS NOT DISTINCT FROM b», «a NOT GLOB b»): how many tokens
  // it takes, its text in Op; 0 when none starts there. The operator
  // table's own captions (IS NULL) are no such operation.
  virtual int WordOperation(int Index, std::string& Op) const;
  // The dialects' comparisons spelled as [NOT] and one of Phrases (words in
  // upper case, one blank between them; a phrase before any shorter one it
  // starts with) from Index, unless a caption of the operator table reads
  // those tokens: how many tokens it takes, its text in Op; 0 when none.
  int PhraseOperation(int Index, std::span<const std::string_view> Phrases, std::string& Op) const;
  // Whether T is TRUE, FALSE or UNKNOWN unquoted: the values the engines
  // without IS between any two values compare with IS («a IS NOT TRUE»).
  static bool IsTruthValue(const TVXSQLScanner::TVXToken& T) {
    return !T.Quoted && T.Kind != tkEnd &&
           (SameText(T.Text, "TRUE") || SameText(T.Text, "FALSE") || SameText(T.Text, "UNKNOWN"));
  }
  // Whether Op, an operation of a binary node, is one WordOperation reads.
  static bool IsWordOperationText(std::string_view Op);
  virtual void DoParseIntoClause();
  virtual void DoParseFieldDef();
  virtual void DoParseFieldDefs();
  virtual void DoParseFromClause();
  virtual void DoParseTableDef();
  virtual void DoParseProcParams(TVXTableDef* TableDef);
  virtual void DoParseJoinDef();
  virtual void DoParseTableDefs();
  virtual void DoParseWhereClause();
  virtual void DoParseGroupByClause();
  virtual void DoParseHavingClause();
  virtual void DoParseOrderByClause();
  virtual void DoParseAppendix();
  // The compound parts from the current UNION, INTERSECT or EXCEPT to the
  // end of the statement.
  virtual void DoParseCompound();
  // What follows a first query in parentheses: compound parts, or the ORDER
  // BY and limits of the whole, or nothing.
  void DoParseAfterFirstQuery();
  // From the current token to the statement's end, kept as read: the ORDER
  // BY and limits after a query in parentheses.
  bool TakeStatementTail(std::string& Text);
  // The WITH clause at the current WITH; the cursor is left on the SELECT
  // after it.
  bool ParseWith();
  // The VALUES statement at the current VALUES, into FValuesText, and what
  // follows it: compound parts, or the ORDER BY and limits of the whole.
  void DoParseValues();
  // The first SELECT's text Select with the WITH clause before it and the
  // compound parts after it: the whole statement.
  std::string WholeStatement(std::string Select) const;
  virtual void DoParseCriterions(TVXCriterions* List);
  // Reads one expression into Def; TableDef receives the table a qualifier
  // names. Terminators and AllowedWords (comma-separated) decide where it ends.
  virtual void DoParseExpression(TVXFunctionDef* Def, TVXTableDef*& TableDef,
                                 TTokenKinds Terminators, const std::string& AllowedWords,
                                 bool UseFullName);
  // Reports an error at Token: through OnParserError when set, else raised.
  virtual void ProcessError(const std::string& Token, int LineNo, int LinePos);

  TVXSelectState FState = ssBegin;
  bool FDistinct = false;
  std::string FLastTableName;
  std::string FLastAlias;

  // Reading works on the statement's tokens, read once by the scanner when
  // parsing starts; handlers move a cursor over them, so that looking ahead
  // or stepping back never disturbs line and column counting.
  // A token as the scanner returns it (quoted text without its quotes), its
  // text a view of the text being read or of the parser's copies, for that
  // reading only.
  using TVXParseToken = TVXSQLScanner::TVXToken;
  // The token tests below run several times for every token read; they are
  // always inlined (GCC and Clang leave them out of the large readers
  // otherwise, and the calls cost more than the tests).
  VX_ALWAYS_INLINE const TVXParseToken& CurToken() const { return TokenAt(FTokenIndex); }
  // The token Ahead places after the current one (the end token past the end).
  VX_ALWAYS_INLINE const TVXParseToken& PeekToken(int Ahead = 1) const {
    return TokenAt(FTokenIndex + Ahead);
  }
  VX_ALWAYS_INLINE const TVXParseToken& TokenAt(int Index) const {
    if (static_cast<unsigned>(Index) < FTokens.size())
      return FTokens[static_cast<size_t>(Index)];
    return TokenOutside(Index);
  }
  // TokenAt for an index outside the list.
  const TVXParseToken& TokenOutside(int Index) const;
  VX_ALWAYS_INLINE void NextToken() {
    if (FTokenIndex + 1 < static_cast<int>(FTokens.size()))
      ++FTokenIndex;
  }
  int TokenIndex() const { return FTokenIndex; }
  void SetTokenIndex(int Index);
  // Whether T is the unquoted delimiter, operation or comparison Text.
  VX_ALWAYS_INLINE static bool IsSymbol(const TVXParseToken& T, std::string_view Text) {
    return T.Text.size() == Text.size() && !T.Quoted && T.Kind != tkEnd &&
           std::char_traits<char>::compare(T.Text.data(), Text.data(), Text.size()) == 0;
  }
  // Whether T is the unquoted word W (a keyword or a plain word), ignoring case.
  VX_ALWAYS_INLINE static bool IsWord(const TVXParseToken& T, TVXWord W) {
    return !T.Quoted && (T.Kind == tkKeyword || T.Kind == tkIdent || T.Kind == tkUnknown) &&
           IsWordText(T.Text, W);
  }
  // Whether T is a keyword of the dialect (never quoted text).
  static bool IsKeywordToken(const TVXParseToken& T) { return T.Kind == tkKeyword && !T.Quoted; }
  // Whether T can name a table, column or alias (empty quotes name nothing).
  static bool IsNameToken(const TVXParseToken& T) {
    return (T.Kind == tkIdent || T.Kind == tkIdentString || (T.Kind == tkString && T.Quoted)) &&
           !(T.Quoted && T.Text.empty());
  }
  // Whether the token at Index names a part of a possibly qualified name: a
  // name, or a function word no call follows.
  // A column or an alias may bear a function's name («SELECT SUM FROM t»
  // reads one); the writer qualifies it (t.SUM) and writes it in GROUP BY, so
  // it is a name wherever no call follows.
  VX_ALWAYS_INLINE bool IsQualifiedPart(int Index) const {
    const TVXParseToken& T = TokenAt(Index);
    if (IsNameToken(T))
      return true;
    return T.Kind == tkFunction && !T.Quoted && !IsSymbol(TokenAt(Index + 1), "(");
  }
  // The stored form of a name read from T: the plain word, or the quoted
  // form when the name could not be written unquoted (blanks, points,
  // quotes, keywords).
  std::string NameOf(const TVXParseToken& T) const;
  // The name T holds as the model stores it: bare, Quoted telling whether it
  // was read between identifier quotes. A dialect without quoted names (SQL
  // dialect 1, where double quotes make strings) keeps such text in its
  // quoted form, as NameOf gives it.
  std::string BareName(const TVXParseToken& T, bool& Quoted) const;
  // BareName into Out, reusing its room: a plain word is copied in place.
  void AssignBareName(std::string& Out, const TVXParseToken& T, bool& Quoted) const {
    if (!T.Quoted || T.Kind == tkFunction) {
      Quoted = false;
      Out.assign(T.Text);
    } else {
      Out = BareName(T, Quoted);
    }
  }
  // Whether the dialect has identifier quotes.
  bool HasQuotedNames() const;
  // Whether quoted text Text is stored without its quotes: a word of
  // letters, digits and "_" that is no keyword or function.
  bool ReadsAsPlainName(std::string_view Text) const { return FHost.Style.ReadsAsPlainName(Text); }
  // Index of the ")" that closes the "(" at Index, or -1.
  int MatchingParen(int Index) const;
  // Ends the machine in ssError with the cursor on the offending token.
  void Fail() { FState = ssError; }
  void FailAt(int Index);
  // Moves to the next token and takes it when it is an integer that fits an
  // int (the counts of FIRST, SKIP, ROWS and LIMIT); otherwise sets ssError,
  // leaving that token to be reported.
  bool ReadNumber(int& Value);
  // Counts one level of nesting; false (and ssError at the current token)
  // beyond MaxNestingDepth.
  VX_ALWAYS_INLINE bool EnterLevel() {
    if (FDepth >= MaxNestingDepth - 2)
      return TooDeep();
    ++FDepth;
    return true;
  }
  // EnterLevel's failure: the reading fails; false.
  bool TooDeep();
  void LeaveLevel() { --FDepth; }
  // Leaves the level entered with EnterLevel when it goes out of scope.
  struct TLevelGuard {
    TVXSelectParser* Parser;
    ~TLevelGuard() { Parser->LeaveLevel(); }
  };

  // Expression reading: a tree first, then the model nodes.
  // Comparisons false leaves the comparisons in words (WordOperation) to
  // the caller: the operand of a comparison ends before them.
  TVXExprPtr ParseArithmetic(bool AllowStar, bool Comparisons = true);
  // The operations after First, read into one binary node with it.
  TVXExprPtr ParseOperations(TVXExprPtr First, bool Comparisons);
  // An operand with the collations after it («a COLLATE NOCASE»); most
  // have none, and cost one word test more than the operand.
  TVXExprPtr ParseOperand(bool AllowStar) {
    auto N = ParsePrimary(AllowStar);
    if (!N || !IsWord(CurToken(), wdCollate))
      return N;
    return ParseCollations(std::move(N));
  }
  TVXExprPtr ParsePrimary(bool AllowStar);
  // The most common operand, a column alone («a», «t.a») before a comma,
  // a ")", AS, FROM or the end: its node as ParseValue and ParseArithmetic
  // make it, without the walk through the levels of the expression reader
  // (the select list and the arguments of a call ask for it first).
  // Null, nothing read, for anything else.
  TVXExprPtr ParsePlainColumn();
  // The collations after the operand N.
  TVXExprPtr ParseCollations(TVXExprPtr N);
  TVXExprPtr ParseCall();
  // Call with the FILTER (WHERE ...) and OVER ... after it, where they
  // follow; Call itself otherwise (null stays null).
  TVXExprPtr ParseWindowed(TVXExprPtr Call);
  // ParseWindowed where FILTER or OVER follows the call; the call otherwise.
  TVXExprPtr MaybeWindowed(TVXExprPtr Call) {
    if (Call && (IsWord(CurToken(), wdFilter) || IsWord(CurToken(), wdOver)))
      return ParseWindowed(std::move(Call));
    return Call;
  }
  // The window at the current "(" («(PARTITION BY a ORDER BY b ROWS ...)»),
  // appended to R as written back.
  bool ParseWindowDefinition(std::string& R);
  // Whether the tokens from Index spell «WINDOW name AS (»: the WINDOW
  // clause, which no alias is.
  bool StartsWindowClause(int Index) const;
  // The WINDOW clause at the current WINDOW, into FWindowText.
  bool ParseWindowClause();
  TVXExprPtr ParseTypeName();
  TVXExprPtr ParseCase();
  TVXExprPtr ParseTypedLiteral();
  // An expression, or a condition standing as a value.
  TVXExprPtr ParseValue();
  // Whether T is an operation between operands («+», «||», «%», ...); a
  // dialect adds its own words.
  virtual bool IsOperationToken(const TVXParseToken& T) const;
  // Whether the tokens from Index spell «name{.name}.*».
  bool IsQualifiedStar(int Index) const {
    while (IsQualifiedPart(Index) && IsSymbol(TokenAt(Index + 1), ".")) {
      if (IsSymbol(TokenAt(Index + 2), "*"))
        return true;
      Index += 2;
    }
    return false;
  }
  // The index after the plain name (parts joined by points) that starts at
  // Index, or -1 when none does.
  VX_ALWAYS_INLINE int PlainNameEnd(int Index) const {
    // Text in string quotes may be a constant rather than a name: the
    // expression reader decides.
    if (!IsQualifiedPart(Index) || TokenAt(Index).Kind == tkString)
      return -1;
    ++Index;
    while (IsSymbol(TokenAt(Index), ".") && TokenAt(Index).SpaceCount == 0) {
      if (!IsQualifiedPart(Index + 1) || TokenAt(Index + 1).Kind == tkString)
        return -1;
      Index += 2;
    }
    return Index;
  }
  // Whether T ends a grouping or sort entry that is a plain name: a comma,
  // the end, a word that starts a clause or the appendix, or (Sorting) ASC
  // or DESC.
  bool EndsPlainEntry(const TVXParseToken& T, bool Sorting) const;
  std::string RenderCondition(const TVXCondNode& C) const;
  // Whether the "(" at Index opens a nested statement.
  bool OpensQuery(int Index) const;
  // Reads the parenthesised statement at the current "(" with a parser of
  // the same dialect and settings; the node holds the text it writes.
  TVXExprPtr ParseQuery();
  // The index of the token from First to Last that the error E of a nested
  // text names, that text's column 1 standing at column Column0 + 1 of
  // line Line0; an error at the end of the nested text is at End.
  int NestedErrorIndex(const EVXParserError& E, int First, int Last, int Line0, int Column0,
                       int End) const;
  // Reads the derived table or parenthesised join at the current "(" into
  // Entry, the text its reading writes, parentheses included.
  bool ParseEntryText(std::string& Entry);
  // Whether T is a word that ends an output or a table entry rather than
  // giving it an alias (UNION, LIMIT, CROSS, USING, ON and the like).
  virtual bool IsClauseWord(const TVXParseToken& T) const;
  // Whether T starts a compound part (UNION, INTERSECT, EXCEPT).
  virtual bool IsCompoundWord(const TVXParseToken& T) const;
  // Whether T ends the clause before it and leads to the appendix: a
  // compound word, or a word of the dialect's trailing clauses.
  virtual bool IsAppendixWord(const TVXParseToken& T) const;
  // A parser of the same dialect and settings for a nested statement.
  virtual std::unique_ptr<TVXSelectParser> CreateNested() const;
  // Reads, as SetExpression reads its text, the statement whose tokens are
  // Outer's from First up to End (not included), standing in Outer's text
  // from the offset From up to the offset where End starts: the tokens
  // Outer has read are taken over, not read from the text again. Their
  // lines and columns are counted from the statement's first character, as
  // its own reading would count them; that character stands just after
  // column Column0 of line Line0.
  void SetNestedExpression(const TVXSelectParser& Outer, int First, int End, size_t From, int Line0,
                           int Column0);
  // Gives P this parser's script format, operators, aggregates, quoting and
  // nesting depth; a dialect adds its own settings. CreateNested gives them
  // to the parser it makes, and a kept nested parser gets them again at the
  // start of each reading of the outermost statement.
  virtual void CopySettingsTo(TVXSelectParser& P) const;
  // The SQL text of an expression tree, names quoted as the dialect does.
  std::string RenderExpression(const TVXExprNode& Node) const;
  // RenderExpression and RenderCondition, appended to R.
  void AppendExpression(std::string& R, const TVXExprNode& Node) const;
  void AppendCondition(std::string& R, const TVXCondNode& C) const;
  void BuildExpression(TVXFunctionDef* Def, const TVXExprNode& Node, bool UseFullName);
  // The table definition a qualifier names, made (with only the alias) when
  // none has that alias yet.
  TVXTableDef* QualifierTable(const std::string& Qualifier, bool Quoted);

  // Condition reading: OR over AND over NOT over a parenthesised condition
  // or a comparison.
  // Left, when given, is the left side of the first comparison, read already.
  TVXCondPtr ParseOrCondition(TVXExprPtr Left = nullptr);
  TVXCondPtr ParseAndCondition(TVXExprPtr Left = nullptr);
  TVXCondPtr ParseNotCondition(TVXExprPtr Left = nullptr);
  TVXCondPtr ParseComparison(TVXExprPtr Left = nullptr);
  // The operator whose caption the words from Index on spell (the longest
  // one); Words receives how many tokens it takes. Null when none; Reached
  // then receives how many tokens still began some caption.
  TVXOperator* MatchOperator(int Index, int& Words, int* Reached = nullptr) const;
  // The operator IS NULL or IS NOT NULL that «ISNULL», «NOTNULL» or «NOT
  // NULL» at Index stand for, where the dialect reads them; Words receives
  // how many tokens it takes.
  TVXOperator* MatchPostfixNull(int Index, int& Words) const;
  // Whether the expression N is a condition without operator: EXISTS (...),
  // or a comparison the dialect reads as an operation (MySQL's «<=>»).
  bool IsOwnCondition(const TVXExprNode& N) const;
  static bool EndsWithLike(std::string_view Caption);
  // Whether the "(" at Index opens a condition rather than an operand.
  bool OpensCondition(int Index) const;
  void BuildCriterions(TVXCriterions* List, const TVXCondNode& Node);
  void BuildCriterion(TVXCriterion* Item, const TVXCondNode& Node);
  // Makes the table definitions the qualifiers within E name.
  void NoteQualifiers(const TVXExprNode& E);
  // The state after the clause After (ssFieldDefs, ssTableDefs, ssWhere,
  // ssGroupBy, ssHaving, ssOrderBy) ended at the current token: the end,
  // the appendix, an error, or one of the clauses that may follow it.
  void NextClause(TVXSelectState After);
  // Reads a possibly qualified name ("t", "s.t", "t.c") into one text.
  // A name of one part read between quotes is bare, Quoted then set; a
  // name of several parts keeps quoted parts in their quoted form.
  bool ParseQualifiedName(std::string& Name, bool* Quoted = nullptr);
  // Checks made once the whole statement has been read.
  void FinishParse();
  std::string NumberedAlias(const std::string& Name, std::unordered_set<std::string>& Taken,
                            std::unordered_map<std::string, int>& Next) const;

 private:
  // DoParse, its failures other than a report made an internal error.
  void Parse();
  void FailInternally();
  void Tokenize(const std::string& Text);
  void JoinNumbers(const std::string& Text);
  void SplitBitNots();
  void ReportError(int Index);

  // The offset in FSource where the token at Index starts.
  size_t SourceOffset(int Index) const;

  std::string FSource;
  std::string_view FTokenText;  // the text the tokens view, while it is read
  // The tokens were taken over from the statement this one is nested in
  // (SetNestedExpression): DoParse does not read the text.
  bool FTokensGiven = false;
  std::string FWithText, FCompoundText;
  std::string FWindowText, FValuesText;
  bool FFirstParenthesised = false;
  int FFirstClose = -1;                  // while it is read: the token closing the first query
  TTokenKind FFirstCloseKind = tkDelim;  // that token's own kind

 protected:
  std::string FLimitText;
  // The length of the text GetExpression wrote last: the room the next one
  // takes at once (a statement is written again and again while it is
  // edited, and statements of a batch are alike).
  size_t FLastScriptSize = 0;

 private:
  TVXNodePool FNodes;  // the nodes of the trees of expressions and conditions
  std::vector<TVXParseToken> FTokens;
  // The texts of the tokens that differ from the text read, one after the
  // other, and of quoted text that never ends.
  std::string FTokenChars;
  std::string FUnterminatedText;
  std::vector<int> FMatch;
  std::vector<int> FOpenParens;    // scratch of Tokenize
  std::vector<char> FQueryParens;  // scratch of ParseQuery and ParseEntryText
  // Scratch of DoParseExpression: the qualifiers of one expression and their tables.
  std::vector<std::pair<std::string, TVXTableDef*>> FSeenQualifiers;
  // Scratch of the select list: the aliases of the outputs read so far, as
  // a list and, once an alias has to be generated, as a set; and the last
  // number given to a generated alias.
  std::vector<std::string> FOutputAliases;
  std::unordered_set<std::string> FOutputAliasSet;
  bool FOutputAliasSetMade = false;
  int FFieldAliasNumber = 0;
  int FTokenIndex = 0;
  int FUnterminated = -1;  // index of the token standing for an unterminated string
  // The first token after the ";" that ended the statement, if any.
  bool FTrailing = false;
  std::string FTrailingText;
  int FTrailingLine = 0, FTrailingColumn = 0;
  int FErrorCode = ecNone;
  int FLastErrorCode = ecNone;
  int FDepth = 0;
  int FBaseDepth = 0;  // the depth of the statement this one is nested in
  int FHavingIndex = -1;
  bool FAliasGiven = false;
  bool FStarRead = false;
  std::vector<TVXFieldDef*> FQualifiedStars;
  TVXTableDef* FUnqualifiedTable = nullptr;
  std::vector<TVXTableDef*> FNamedTables;  // in the order the FROM clause names them
  size_t FItemStart = 0;  // the first of FNamedTables since the last comma of the FROM clause
  std::unique_ptr<TVXFieldDef> FFreeField;  // DoParseFieldDef reads each output into it
  // The parser of the statements nested in this one, made by CreateNested
  // for the first of them and kept for the others and for later readings:
  // it takes the settings as each reading of the outermost statement finds
  // them (CopySettingsTo), so a statement of many subqueries, or a run of
  // statements, makes one parser, not one each.
  std::unique_ptr<TVXSelectParser> FNested;
  bool FNestedStale = true;

 private:
  TVXModelHost FHost;  // refers to the objects below, filled as they are made
  std::unique_ptr<TVXSQLScanner> FScanner;
  std::unique_ptr<TVXTableDefs> FTableDefs;
  std::unique_ptr<TVXWhereItems> FWhereItems;
  std::unique_ptr<TVXHavingItems> FHavingItems;
  std::unique_ptr<TVXGroupByItems> FGroupByItems;
  std::unique_ptr<TVXOrderByItems> FOrderByItems;
  std::unique_ptr<TStringList> FAggregates;
  std::unique_ptr<TVXOperators> FOperators;
  std::unique_ptr<TVXScriptFormat> FScriptFormat;
};

}  // namespace Vexar
