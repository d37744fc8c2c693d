// The writer of the FROM clause: the tables' entries, the joins that join
// them, and the SELECT list that comes before it (TVXTableDef,
// TVXTableDefs, TVXJoinDef, TVXJoinDefs).
#include <algorithm>
#include <array>
#include <memory_resource>
#include <string>
#include <string_view>

#include "parser/funcdefs.h"
#include "parser/scriptwriter.h"
#include "parser/tabledefs.h"

namespace Vexar {

using ScriptWriter::IsExactly;

// ---------------------------------------------------------------------------
// Table entries

namespace {

// The parameter list of a stored procedure, "(:A, :B)", or nothing.
void WriteProcParams(std::string& Out, const TVXTableDef& T) {
  const size_t Start = Out.size();
  const TVXFieldDefs* Fields = T.FieldDefs();
  for (int i = 0; i < Fields->Count(); ++i) {
    const TVXFieldDef* F = Fields->Items(i);
    if (!F->IsInputParam())
      continue;
    Out += Out.size() == Start ? "(" : ", ";
    // A parameter named by the caller is written as one, its name quoted
    // where it was read quoted and would not read back bare; a value given
    // in the statement (a number, a text, an expression) is written as it
    // is.
    if (F->Kind() == fkIdentifier || F->Kind() == fkUnknown) {
      Out += ':';
      T.Style()->AppendReadableName(Out, F->Name(), F->NameQuoted());
    } else {
      ScriptWriter::AppendOwnScript(Out, static_cast<const TVXFunctionDef&>(*F));
    }
  }
  if (Out.size() > Start)
    Out += ')';
}

// Name, procedure parameters and alias (TVXTableDef::GetTableText).
void WriteTableText(std::string& Out, const TVXTableDef& T) {
  const TVXSQLStyle* P = T.Style();
  if (!T.EntryText().empty())
    Out += T.EntryText();
  else
    ScriptWriter::AppendIdent(Out, P, T.Name(), T.NameQuoted());
  if (T.TableType() == qttStoredProc)
    WriteProcParams(Out, T);
  if (!T.Alias().empty() && T.Alias() != T.Name()) {
    Out += ' ';
    ScriptWriter::AppendIdent(Out, P, T.Alias(), T.AliasQuoted());
  }
}

// ---------------------------------------------------------------------------
// Writing joins

// Whether S holds only blanks and control characters (nothing that Trim keeps).
bool IsBlank(std::string_view S) {
  for (char C : S)
    if (static_cast<unsigned char>(C) > ' ')
      return false;
  return true;
}

// What a join's condition names: the qualifiers of its two sides, and the
// joined table of the owner's list (null when the owner is in no list).
// Left is null when the join cannot be written.
struct TJoinSides {
  const std::string* Left = nullptr;
  const std::string* Right = nullptr;
  const TVXTableDef* Joined = nullptr;
  bool LeftQuoted = false, RightQuoted = false;
};

TJoinSides SidesOf(const TVXJoinDef& J) {
  TJoinSides S;
  const TVXTableDef* Owner = J.GetTableDef();
  if (!Owner || J.FieldName().empty() || IsBlank(J.JoinField()) || J.JoinAlias().empty())
    return S;
  if (J.JoinKind() < vxjInnerJoin || J.JoinKind() > vxjFOuterJoin)
    return S;
  const std::string* Right = &J.JoinAlias();
  if (Owner->TableDefs()) {
    S.Joined = J.GetJoinedTable();
    if (!S.Joined)
      return S;
    // Like the left side, a joined table without alias is named by its name.
    Right = &S.Joined->Qualifier();
    S.RightQuoted = S.Joined->QualifierQuoted();
  }
  const std::string* Left = &Owner->Qualifier();
  if (Left->empty() || Right->empty())
    return S;
  S.Left = Left;
  S.Right = Right;
  S.LeftQuoted = Owner->QualifierQuoted();
  return S;
}

// "C.CUST_ID = O.CUST_ID" for a join whose sides S names; with Turned, the
// joined side first and the comparison mirrored ("O.CUST_ID = C.CUST_ID").
void WriteCondition(std::string& Out, const TVXJoinDef& J, const TJoinSides& S,
                    bool Turned = false) {
  const TVXSQLStyle* P = J.Style();
  auto Side = [&](bool Left) {
    if (Left) {
      ScriptWriter::AppendQualifier(Out, P, *S.Left, S.LeftQuoted);
      Out += '.';
      ScriptWriter::AppendIdent(Out, P, J.FieldName(), J.FieldNameQuoted());
    } else {
      ScriptWriter::AppendQualifier(Out, P, *S.Right, S.RightQuoted);
      Out += '.';
      ScriptWriter::AppendIdent(Out, P, J.JoinField(), J.JoinFieldQuoted());
    }
  };
  Side(!Turned);
  Out += ' ';
  Out += Turned ? MirroredComparison(J.Comparison()) : std::string_view(J.Comparison());
  Out += ' ';
  Side(Turned);
}

// " AND O.TOTAL > 10": the rest of J's ON condition, if any.
void WriteRest(std::string& Out, const TVXJoinDef& J) {
  if (J.RestCondition().empty())
    return;
  Out += ' ';
  ScriptWriter::AppendKeyword(Out, J.Style(), "AND");
  Out += ' ';
  Out += J.RestCondition();
}

// The kind words of J ("INNER", "LEFT OUTER", ...), LEFT and RIGHT swapped
// for a join written from its right side.
void WriteKindText(std::string& Out, const TVXJoinDef& J, bool Reversed) {
  TVXJoinKind K = J.JoinKind();
  if (Reversed && K == vxjLOuterJoin)
    K = vxjROuterJoin;
  else if (Reversed && K == vxjROuterJoin)
    K = vxjLOuterJoin;
  const char* Words = nullptr;
  switch (K) {
    case vxjInnerJoin:
      Words = "INNER";
      break;
    case vxjLOuterJoin:
      Words = "LEFT OUTER";
      break;
    case vxjROuterJoin:
      Words = "RIGHT OUTER";
      break;
    case vxjFOuterJoin:
      Words = "FULL OUTER";
      break;
  }
  if (Words)
    ScriptWriter::AppendKeyword(Out, J.Style(), Words);
}

}  // namespace

// ---------------------------------------------------------------------------
// Writing the FROM clause.
//
// The tables and the joins that can be written form a graph. Each connected
// part of it is written as one entry of the FROM list, the entries separated
// by commas in model order of their first tables. An entry starts at its
// first table that no join targets (else at its first table) and walks the
// joins depth first: at each table, first the tables its own joins reach,
// then the tables whose joins reach it, each written once as a JOIN clause.
// A join definition is written once, in the ON condition of whichever of its
// two tables is written later; all definitions between a newly written table
// and the tables already written share its ON condition, joined by AND. A
// join written from its right side turns LEFT into RIGHT and back. For join
// graphs that are trees hanging from unjoined tables, this is exactly the
// walk along each table's own joins.
//
// The writer's lists take their memory from the resource it is given: the
// callers hand it a buffer on the stack that holds the lists of a usual FROM
// clause, so that writing one costs no heap allocation.

namespace {

// Whether the condition text holds OR outside parentheses and quotes.
bool HasTopLevelOr(std::string_view C) {
  int Depth = 0;
  char Quote = 0;
  auto Letter = [](char Ch) {
    return (Ch >= 'a' && Ch <= 'z') || (Ch >= 'A' && Ch <= 'Z') || (Ch >= '0' && Ch <= '9') ||
           Ch == '_' || Ch == '$';
  };
  for (size_t i = 0; i < C.size(); ++i) {
    const char Ch = C[i];
    if (Quote) {
      if (Ch == Quote)
        Quote = 0;
      continue;
    }
    if (Ch == '\'' || Ch == '"' || Ch == '`')
      Quote = Ch;
    else if (Ch == '(')
      ++Depth;
    else if (Ch == ')')
      --Depth;
    else if (Depth == 0 && (Ch == 'O' || Ch == 'o') && i + 1 < C.size() &&
             (C[i + 1] == 'R' || C[i + 1] == 'r') && (i == 0 || !Letter(C[i - 1])) &&
             (i + 2 == C.size() || !Letter(C[i + 2])))
      return true;
  }
  return false;
}

class TFromWriter {
 public:
  TFromWriter(const TVXTableDefs& Tables, std::pmr::memory_resource* Memory)
      : FTables(Tables),
        FIndex(Memory),
        FEdges(Memory),
        FIn(Memory),
        FOutStart(Memory),
        FInStart(Memory),
        FWritten(Memory),
        FEmitted(Memory),
        FPendingSelf(Memory),
        FConds(Memory),
        FPos(Memory),
        FWaiting(Memory),
        FReady(Memory),
        FNear(Memory),
        FChain(Memory) {
    const TItemList& List = Tables.List();
    const int N = static_cast<int>(List.size());
    FWritten.assign(N, false);
    // Table positions by address, for the joined tables the joins name.
    FIndex.reserve(N);
    for (int i = 0; i < N; ++i)
      FIndex.push_back({static_cast<const TVXTableDef*>(List[i]), i});
    std::sort(FIndex.begin(), FIndex.end());
    // The edges come in the order of their tables, so each table's own joins
    // (out) are a run of them, from FOutStart[T] to FOutStart[T + 1].
    FOutStart.assign(N + 1, 0);
    // An entry with join words of its own follows the named entry before
    // it: an edge without join definition leads there from that entry.
    for (int i = 0; i < N; ++i) {
      FOutStart[i] = static_cast<int>(FEdges.size());
      const auto* T = static_cast<const TVXTableDef*>(List[i]);
      if (T->Name().empty())
        continue;  // an unnamed table is never written
      for (const TCollectionItem* Item : T->JoinDefs()->List()) {
        const auto* J = static_cast<const TVXJoinDef*>(Item);
        const TJoinSides S = SidesOf(*J);
        if (!S.Joined || S.Joined->Name().empty() || !S.Left)
          continue;
        FEdges.push_back({J, S, i, IndexOf(S.Joined)});
      }
      for (int k = i + 1; k < N; ++k) {
        const auto* K = static_cast<const TVXTableDef*>(List[k]);
        if (K->Name().empty())
          continue;
        if (!K->JoinWords().empty())
          FEdges.push_back({nullptr, TJoinSides{}, i, k});
        break;
      }
    }
    FOutStart[N] = static_cast<int>(FEdges.size());
    // The joins of other tables that reach a table (in), in the order of the
    // edges: FIn from FInStart[T] to FInStart[T + 1].
    FInStart.assign(N + 1, 0);
    for (const Edge& E : FEdges)
      if (E.To != E.From)
        ++FInStart[E.To + 1];
    for (int i = 0; i < N; ++i)
      FInStart[i + 1] += FInStart[i];
    FIn.resize(FInStart[N]);
    for (int E = 0; E < static_cast<int>(FEdges.size()); ++E)
      if (FEdges[E].To != FEdges[E].From)
        FIn[FInStart[FEdges[E].To]++] = E;
    // Filling moved each table's start on to the next table's start: shift
    // the starts back by one place.
    for (int i = N; i > 0; --i)
      FInStart[i] = FInStart[i - 1];
    FInStart[0] = 0;
    FEmitted.assign(FEdges.size(), false);
  }

  // The whole FROM text: entries separated by "," and a line break.
  void Write(std::string& Out) {
    bool First = true;
    for (int Start : ComponentStarts()) {
      if (!First)
        Out += ",\r\n";
      First = false;
      Entry(Out, Start);
    }
  }

  // The entry that starts at table Start: the table, then one JOIN clause
  // for each table its joins reach. A table is written once every table
  // whose joins reach it is (so that an outer join keeps all of its ON
  // condition), the first such table in list order first; where none is
  // (joins that go round), the first table a join connects to the ones
  // written. Reading the text back gives the same joins in the same order,
  // so the text is written again unchanged.
  void Entry(std::string& Out, int Start) {
    const int N = FTables.Count();
    if (FPos.size() != static_cast<size_t>(N)) {
      FPos.assign(N, -1);
      FWaiting.assign(N, 0);
      // The joins of other tables that reach each table.
      for (const Edge& E : FEdges)
        if (E.From != E.To)
          ++FWaiting[E.To];
    }
    Out += "  ";
    WriteTableText(Out, *FTables.Items(Start));
    const size_t Mark = Out.size();
    Out += ' ';
    // Min-heaps of table positions: those all of whose joining tables are
    // written, and those a join connects to a written one.
    std::pmr::vector<int>& Ready = FReady;
    std::pmr::vector<int>& Near = FNear;
    Ready.clear();
    Near.clear();
    auto Push = [](std::pmr::vector<int>& Heap, int T) {
      Heap.push_back(T);
      std::push_heap(Heap.begin(), Heap.end(), std::greater<int>());
    };
    auto Pop = [&](std::pmr::vector<int>& Heap) {
      while (!Heap.empty()) {
        std::pop_heap(Heap.begin(), Heap.end(), std::greater<int>());
        const int T = Heap.back();
        Heap.pop_back();
        if (!FWritten[T])
          return T;
      }
      return -1;
    };
    auto Written = [&](int T) {
      FWritten[T] = true;
      FPos[T] = FCount++;
      for (int E : Outs(T))
        if (FEdges[E].To != T)
          --FWaiting[FEdges[E].To];
      for (int E : Outs(T)) {
        const int Other = FEdges[E].To;
        if (!FWritten[Other])
          Push(FWaiting[Other] == 0 ? Ready : Near, Other);
      }
      for (int E : Ins(T)) {
        const int Other = FEdges[E].From;
        if (!FWritten[Other])
          Push(FWaiting[Other] == 0 ? Ready : Near, Other);
      }
    };
    for (int E : Outs(Start))
      if (FEdges[E].To == Start)
        FPendingSelf.push_back(E);
    Written(Start);
    bool Any = false;
    for (;;) {
      int Next = Pop(Ready);
      if (Next < 0)
        Next = Pop(Near);
      if (Next < 0)
        break;
      // An entry with join words follows the entry before it: that one, and
      // the ones before it in turn, are written first.
      FChain.clear();
      for (int T = Next; T >= 0 && !FWritten[T]; T = WordsBefore(T))
        FChain.push_back(T);
      for (auto It = FChain.rbegin(); It != FChain.rend(); ++It) {
        if (FWritten[*It])
          continue;
        Written(*It);
        Out += "\r\n  ";
        Clause(Out, *It);
      }
      Any = true;
    }
    if (!Any)
      Out.resize(Mark);
  }

 private:
  struct Edge {
    const TVXJoinDef* Join;
    TJoinSides Sides;
    int From;
    int To;
  };
  // The edge numbers from First up to Last.
  struct TEdgeNumbers {
    struct Iter {
      int E;
      int operator*() const { return E; }
      Iter& operator++() {
        ++E;
        return *this;
      }
      bool operator!=(const Iter& O) const { return E != O.E; }
    };
    int First, Last;
    Iter begin() const { return {First}; }
    Iter end() const { return {Last}; }
  };
  // The edge numbers of an array part.
  struct TEdgeList {
    const int *First, *Last;
    const int* begin() const { return First; }
    const int* end() const { return Last; }
  };
  TEdgeNumbers Outs(int T) const { return {FOutStart[T], FOutStart[T + 1]}; }
  TEdgeList Ins(int T) const { return {FIn.data() + FInStart[T], FIn.data() + FInStart[T + 1]}; }

  // The position of T in the list; 0 for a table of another list.
  int IndexOf(const TVXTableDef* T) const {
    auto It =
        std::lower_bound(FIndex.begin(), FIndex.end(), std::pair<const TVXTableDef*, int>(T, 0));
    return It != FIndex.end() && It->first == T ? It->second : 0;
  }

  // The entry a table's own join words join it to, or -1.
  int WordsBefore(int T) const {
    for (int E : Ins(T))
      if (FEdges[E].Join == nullptr && FEdges[E].To == T && FEdges[E].From != T)
        return FEdges[E].From;
    return -1;
  }

  // "INNER JOIN T A ON (...)" for a table just marked as written.
  void Clause(std::string& Out, int Table) {
    FConds.clear();
    auto Take = [&](int E) {
      const Edge& Ed = FEdges[E];
      if (!FEmitted[E] && FWritten[Ed.From] && FWritten[Ed.To]) {
        FEmitted[E] = true;
        FConds.push_back(E);
      }
    };
    for (int E : Outs(Table))
      Take(E);
    for (int E : Ins(Table))
      Take(E);
    // Conditions of a table on itself wait for the first clause after it.
    for (int E : FPendingSelf)
      Take(E);
    FPendingSelf.clear();
    // In the order of the tables on their other side, as written.
    auto Other = [&](int E) {
      const Edge& Ed = FEdges[E];
      return FPos[Ed.From == Table ? Ed.To : Ed.From];
    };
    std::sort(FConds.begin(), FConds.end(), [&](int A, int B) {
      const int OA = Other(A), OB = Other(B);
      return OA != OB ? OA < OB : A < B;
    });
    // The edge of an entry's own join words holds no condition.
    FConds.erase(std::remove_if(FConds.begin(), FConds.end(),
                                [&](int E) { return FEdges[E].Join == nullptr; }),
                 FConds.end());
    const TVXTableDef& Written = *FTables.Items(Table);
    const TVXSQLStyle* P = Written.Style();
    if (!Written.JoinWords().empty()) {
      // A join kept as read: its words, the entry, its USING list and its
      // ON condition, to which the conditions of join definitions made
      // since are added (a cross join with a condition is an inner join).
      const bool Cross = Written.JoinWords() == "CROSS JOIN";
      ScriptWriter::AppendKeyword(Out, P,
                                  Cross && !FConds.empty() ? "INNER JOIN" : Written.JoinWords());
      Out += ' ';
      WriteTableText(Out, Written);
      if (!Written.JoinUsing().empty()) {
        Out += ' ';
        ScriptWriter::AppendKeyword(Out, P, "USING");
        Out += " (";
        Out += Written.JoinUsing();
        Out += ')';
      }
      if (Written.JoinCondition().empty() && FConds.empty())
        return;
      Out += ' ';
      ScriptWriter::AppendKeyword(Out, P, "ON");
      Out += " (";
      // The kept condition is the last operand of the AND the added ones
      // make: the added column pairs come first, as a join with the rest of
      // its condition is written, so that the text read back is written the
      // same way again.
      const bool Kept = !Written.JoinCondition().empty();
      WriteConditions(Out, Table, false);
      if (Kept && !FConds.empty()) {
        Out += ' ';
        ScriptWriter::AppendKeyword(Out, P, "AND");
        Out += ' ';
      }
      // An OR at the top of the kept condition needs its parentheses
      // after an AND; anything else reads back without them.
      const bool Wrapped = Kept && !FConds.empty() && HasTopLevelOr(Written.JoinCondition());
      if (Wrapped)
        Out += '(';
      if (Kept)
        Out += Written.JoinCondition();
      if (Wrapped)
        Out += ')';
      Out += ')';
      return;
    }
    if (FConds.empty()) {
      // Reached only as the entry before one with join words of its own
      // (written first, below): no join condition ties it to the tables
      // written, so it is crossed with them, as the comma before it did.
      ScriptWriter::AppendKeyword(Out, Written.Style(), "CROSS JOIN");
      Out += ' ';
      WriteTableText(Out, Written);
      return;
    }
    const Edge& First = FEdges[FConds.front()];
    bool Reversed = First.From == Table && First.To != Table;
    const TVXJoinDef* J = First.Join;
    WriteKindText(Out, *J, Reversed);
    Out += ' ';
    ScriptWriter::AppendKeyword(Out, P, "JOIN");
    Out += ' ';
    WriteTableText(Out, Written);
    Out += ' ';
    ScriptWriter::AppendKeyword(Out, P, "ON");
    Out += " (";
    WriteConditions(Out, Table, false);
    Out += ')';
  }

  // The conditions of the join definitions in FConds, joined by AND (and
  // after an AND when Continued), then the rest of each.
  void WriteConditions(std::string& Out, int Table, bool Continued) {
    if (FConds.empty())
      return;
    const TVXSQLStyle* P = FEdges[FConds.front()].Join->Style();
    for (size_t c = 0; c < FConds.size(); ++c) {
      if (c || Continued) {
        Out += ' ';
        ScriptWriter::AppendKeyword(Out, P, "AND");
        Out += ' ';
      }
      const Edge& Ed = FEdges[FConds[c]];
      // The side written before comes first, as it does when read back.
      WriteCondition(Out, *Ed.Join, Ed.Sides, Ed.From == Table && Ed.To != Table);
    }
    for (int E : FConds)
      WriteRest(Out, *FEdges[E].Join);
  }

  // The first table of each connected part: its first table that no join of
  // another table targets, else its first table; in model order.
  std::pmr::vector<int> ComponentStarts() {
    std::pmr::memory_resource* Memory = FIn.get_allocator().resource();
    int N = FTables.Count();
    std::pmr::vector<int> Parent(N, Memory);
    for (int i = 0; i < N; ++i)
      Parent[i] = i;
    auto Find = [&](int X) {
      while (Parent[X] != X)
        X = Parent[X] = Parent[Parent[X]];
      return X;
    };
    for (const Edge& E : FEdges)
      Parent[Find(E.From)] = Find(E.To);
    std::pmr::vector<int> Start(N, -1, Memory);
    for (int i = 0; i < N; ++i) {
      if (static_cast<const TVXTableDef*>(FTables.List()[i])->Name().empty())
        continue;
      int C = Find(i);
      // Prefer the first table that no other table's join targets.
      if (Start[C] < 0 ||
          (FInStart[Start[C]] != FInStart[Start[C] + 1] && FInStart[i] == FInStart[i + 1]))
        Start[C] = i;
    }
    std::pmr::vector<int> R(Memory);
    for (int S : Start)
      if (S >= 0)
        R.push_back(S);
    std::sort(R.begin(), R.end());
    return R;
  }

  const TVXTableDefs& FTables;
  std::pmr::vector<std::pair<const TVXTableDef*, int>> FIndex;
  std::pmr::vector<Edge> FEdges;
  std::pmr::vector<int> FIn, FOutStart, FInStart;
  std::pmr::vector<bool> FWritten, FEmitted;
  std::pmr::vector<int> FPendingSelf, FConds;
  // The order of writing: each table's place (-1 before), the joins of
  // unwritten tables that still reach it, and the heaps of Entry.
  std::pmr::vector<int> FPos, FWaiting, FReady, FNear;
  std::pmr::vector<int> FChain;  // an entry and the ones its join words follow
  int FCount = 0;
};

// Room on the stack for the lists of a FROM clause of a few tables and joins.
using TFromMemory = std::array<std::byte, 2048>;

}  // namespace

void ScriptWriter::AppendProcParams(std::string& Out, const TVXTableDef& T) {
  WriteProcParams(Out, T);
}

void ScriptWriter::AppendTableText(std::string& Out, const TVXTableDef& T) {
  WriteTableText(Out, T);
}

// The table's entry in the FROM clause, with the joins that hang from it;
// a table in no list is written alone.
void ScriptWriter::AppendOwnScript(std::string& Out, const TVXTableDef& X) {
  const TVXTableDefs* Tables = X.TableDefs();
  if (!Tables) {
    Out += "  ";
    WriteTableText(Out, X);
  } else {
    TFromMemory Buffer;
    std::pmr::monotonic_buffer_resource Memory(Buffer.data(), Buffer.size());
    TFromWriter(*Tables, &Memory).Entry(Out, X.Index());
  }
}

void ScriptWriter::AppendFromText(std::string& Out, const TVXTableDefs& Tables) {
  // Tables that no join connects (the FROM clause of most nested
  // statements): every one is an entry of its own, in the order of the
  // list, as the writer of joined entries would write them.
  bool Joined = false;
  for (const TCollectionItem* Item : Tables.List()) {
    const auto* T = static_cast<const TVXTableDef*>(Item);
    if (!T->Name().empty() && (T->JoinDefs()->Count() > 0 || !T->JoinWords().empty())) {
      Joined = true;
      break;
    }
  }
  if (!Joined) {
    bool First = true;
    for (const TCollectionItem* Item : Tables.List()) {
      const auto* T = static_cast<const TVXTableDef*>(Item);
      if (T->Name().empty())
        continue;  // an unnamed table is never written
      Out += First ? "  " : ",\r\n  ";
      First = false;
      WriteTableText(Out, *T);
    }
    return;
  }
  TFromMemory Buffer;
  std::pmr::monotonic_buffer_resource Memory(Buffer.data(), Buffer.size());
  TFromWriter(Tables, &Memory).Write(Out);
}

// ---------------------------------------------------------------------------
// The SELECT list and the FROM clause

namespace {

// The body of TVXTableDefs::GetScript: the SELECT list (or "*") and the FROM
// clause; nothing without fields and tables.
void WriteTableDefs(std::string& Out, const TVXTableDefs& Tables) {
  const size_t Start = Out.size();
  Out += "\r\n";
  bool AnyField = false;
  for (const TVXFieldDef* F : Tables.GetOrderedFields()) {
    if (!F || F->IsInputParam())
      continue;
    // A field that writes nothing takes no place in the list.
    const size_t Mark = Out.size();
    Out += AnyField ? ",\r\n  " : "  ";
    const size_t Text = Out.size();
    ScriptWriter::AppendScript(Out, *F);
    if (Out.size() == Text)
      Out.resize(Mark);
    else
      AnyField = true;
  }
  if (!AnyField) {
    Out.resize(Start);
    Out += '*';  // taken back when no table is written either
  }
  const size_t Mark = Out.size();
  Out += "\r\n";
  ScriptWriter::AppendKeyword(Out, Tables.Style(), "FROM");
  Out += "\r\n";
  const size_t From = Out.size();
  ScriptWriter::AppendFromText(Out, Tables);
  if (Out.size() == From)
    Out.resize(AnyField ? Mark : Start);
  else
    Out += "\r\n";
}

}  // namespace

// The family's choice between writing the table list here and calling its
// override.
void ScriptWriter::AppendScript(std::string& Out, const TVXTableDefs& X) {
  if (IsExactly<TVXTableDefs>(X))
    WriteTableDefs(Out, X);
  else
    Out += X.GetScript();
}

void ScriptWriter::AppendOwnScript(std::string& Out, const TVXTableDefs& X) {
  WriteTableDefs(Out, X);
}

// ---------------------------------------------------------------------------
// Joins

void ScriptWriter::AppendJoinKind(std::string& Out, const TVXJoinDef& J, bool Reversed) {
  WriteKindText(Out, J, Reversed);
}

void ScriptWriter::AppendJoinCondition(std::string& Out, const TVXJoinDef& J) {
  const TJoinSides S = SidesOf(J);
  if (S.Left)
    WriteCondition(Out, J, S);
}

// "INNER JOIN ORDERS O ON (C.CUST_ID = O.CUST_ID)", or nothing when the
// join cannot be written.
void ScriptWriter::AppendOwnScript(std::string& Out, const TVXJoinDef& X) {
  const TJoinSides S = SidesOf(X);
  if (!S.Left)
    return;
  const TVXSQLStyle* P = X.Style();
  WriteKindText(Out, X, false);
  Out += ' ';
  ScriptWriter::AppendKeyword(Out, P, "JOIN");
  Out += ' ';
  if (const TVXTableDef* Joined = X.GetJoinedTable())
    WriteTableText(Out, *Joined);
  else
    ScriptWriter::AppendItemName(Out, P, X.JoinAlias());
  Out += ' ';
  ScriptWriter::AppendKeyword(Out, P, "ON");
  Out += " (";
  WriteCondition(Out, X, S);
  WriteRest(Out, X);
  Out += ')';
}

// Each join's text (through its GetScript) after a line break and two spaces.
void ScriptWriter::AppendOwnScript(std::string& Out, const TVXJoinDefs& X) {
  if (!X.OwnerTable())
    return;
  for (int i = 0; i < X.Count(); ++i) {
    const std::string S = X.Items(i)->GetScript();
    if (S.empty())
      continue;
    Out += "\r\n  ";
    Out += S;
  }
}

}  // namespace Vexar
