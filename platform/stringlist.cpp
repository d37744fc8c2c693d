/*
 * Keeps texts with optional objects in a vector, sorted or in order of entry, and answers IndexOf
 * through a hash table of positions. The first lookup builds the table. Appends keep it current,
 * and any other change to the texts or to the case rule drops it through DropIndex, which also
 * increases ChangeCount. Sorted lists insert at the place Find reports, so Find's binary search
 * depends on the entries staying in CompareStrings order. CommaText, SetCommaText, Text and
 * SetText turn the entries into flat text and back.
 */
#include "platform/stringlist.h"

#include <algorithm>

#include "platform/exception.h"
#include "platform/format.h"
#include "platform/strutils.h"

namespace Vexar {

int TStringList::CompareStrings(std::string_view A, std::string_view B) const {
  // Results are reduced to -1, 0 or 1, the same range CompareText gives.
  if (FCaseSensitive)
    return A.compare(B) < 0 ? -1 : (A == B ? 0 : 1);
  return CompareText(A, B);
}

void TStringList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError(Format("List index out of bounds (%d)", Index));
}

int TStringList::Add(const std::string& S) {
  return AddObject(S, nullptr);
}

int TStringList::AddObject(const std::string& S, TPersistent* Object) {
  int Index = Count();
  // A sorted list is mostly filled in order: text that sorts after the last
  // entry goes at the end without a search.
  if (FSorted && !(Index > 0 && CompareStrings(FItems.back().Text, S) < 0)) {
    // A duplicate that is found is returned under dupIgnore and raises under dupError; under
    // dupAccept it is inserted at the index Find gives.
    if (Find(S, Index)) {
      if (FDuplicates == dupIgnore)
        return Index;
      if (FDuplicates == dupError)
        throw EListError("String list does not allow duplicates");
    }
  }
  if (Index == Count())
    FItems.push_back(Entry{S, Object});
  else
    FItems.insert(FItems.begin() + Index, Entry{S, Object});
  // Only an append to an existing table keeps it: the new position is entered and ChangeCount
  // grows as DropIndex would make it. An insertion shifts the positions after it, so the table is
  // dropped.
  if (Index == Count() - 1 && !FIndex.empty()) {
    IndexEntry(Index);
    ++FChangeCount;
  } else
    DropIndex();
  return Index;
}

void TStringList::Insert(int Index, const std::string& S) {
  if (Index < 0 || Index > Count())
    throw EListError(Format("List index out of bounds (%d)", Index));
  // Insert puts S at Index even in a sorted list, with no check for duplicates.
  FItems.insert(FItems.begin() + Index, Entry{S, nullptr});
  DropIndex();
}

void TStringList::Delete(int Index) {
  CheckIndex(Index);
  FItems.erase(FItems.begin() + Index);
  DropIndex();
}

void TStringList::Clear() {
  FItems.clear();
  DropIndex();
}

void TStringList::Assign(const TPersistent* Source) {
  const auto* Src = dynamic_cast<const TStringList*>(Source);
  if (!Src) {
    TPersistent::Assign(Source);
    return;
  }
  if (Src == this)
    return;
  // The qualified call runs this class's Clear, not an override.
  TStringList::Clear();
  // Entries are copied as they stand; a sorted target re-sorts them.
  FItems = Src->FItems;
  DropIndex();
  if (FSorted)
    Sort();
}

const std::string& TStringList::Strings(int Index) const {
  CheckIndex(Index);
  return FItems[Index].Text;
}

void TStringList::SetStrings(int Index, const std::string& S) {
  CheckIndex(Index);
  FItems[Index].Text = S;
  DropIndex();
}

TPersistent* TStringList::Objects(int Index) const {
  CheckIndex(Index);
  return FItems[Index].Object;
}

void TStringList::SetObjects(int Index, TPersistent* Object) {
  CheckIndex(Index);
  // Objects are not hashed, so the table stays.
  FItems[Index].Object = Object;
}

int TStringList::IndexOf(std::string_view S) const {
  if (FItems.empty())
    return -1;
  if (FIndex.empty())
    BuildIndex();
  // The table size is a power of two, so masking picks a slot. The table is never full, so an
  // empty slot ends every probe.
  const size_t Mask = FIndex.size() - 1;
  for (size_t Slot = HashOf(S) & Mask;; Slot = (Slot + 1) & Mask) {
    const int P = FIndex[Slot];
    if (P < 0)
      return -1;
    const std::string& T = FItems[P].Text;
    // Equal texts always have equal lengths, because case folding maps one byte to one byte, so
    // comparing sizes first skips most comparisons.
    if (T.size() == S.size() && CompareStrings(T, S) == 0)
      return P;
  }
}

void TStringList::BuildIndex() const {
  // At most half the slots in use, so that probes stay short.
  size_t Size = 16;
  // For example, 10 entries need at least 40 slots: 16, then 32, then 64.
  while (Size < FItems.size() * 4)
    Size *= 2;
  FIndex.assign(Size, -1);
  FIndexCount = 0;
  for (int i = 0; i < Count(); ++i)
    IndexEntry(i);
}

void TStringList::IndexEntry(int Position) const {
  // The table is rebuilt before it would pass half full. With 16 slots, the ninth distinct text
  // triggers a rebuild to at least four slots per entry.
  if ((FIndexCount + 1) * 2 > static_cast<int>(FIndex.size())) {
    BuildIndex();  // takes every entry, Position included
    return;
  }
  const size_t Mask = FIndex.size() - 1;
  // Linear probing: a taken slot passes the search on to the next one, wrapping at the end.
  for (size_t Slot = HashOf(FItems[Position].Text) & Mask;; Slot = (Slot + 1) & Mask) {
    const int P = FIndex[Slot];
    if (P < 0) {
      FIndex[Slot] = Position;
      ++FIndexCount;
      return;
    }
    // The first of equal texts is the one IndexOf finds.
    if (CompareStrings(FItems[P].Text, FItems[Position].Text) == 0)
      return;
  }
}

bool TStringList::Find(std::string_view S, int& Index) const {
  int L = 0, H = Count() - 1;
  bool Found = false;
  while (L <= H) {
    int M = L + (H - L) / 2;
    int C = CompareStrings(FItems[M].Text, S);
    if (C < 0) {
      L = M + 1;
    } else {
      H = M - 1;
      // Under dupAccept the search keeps going left, so Index ends at the first equal entry.
      // Otherwise L = M ends the loop at once, leaving Index at the equal entry just met.
      if (C == 0) {
        Found = true;
        if (FDuplicates != dupAccept)
          L = M;
      }
    }
  }
  // When S is not found, L is the first entry after it: "b" in ["a", "c"] gives 1.
  Index = L;
  return Found;
}

void TStringList::Exchange(int Index1, int Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  std::swap(FItems[Index1], FItems[Index2]);
  DropIndex();
}

void TStringList::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex)
    return;
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  // The entry is copied before erase. NewIndex was checked against the old count, which equals the
  // length after the erase, so inserting there stays in range.
  Entry E = FItems[CurIndex];
  FItems.erase(FItems.begin() + CurIndex);
  FItems.insert(FItems.begin() + NewIndex, E);
  DropIndex();
}

void TStringList::Sort() {
  // Lists are mostly sorted already (filled in order, or sorted by Add):
  // then a pass of comparisons finds nothing to move.
  const auto Less = [this](const Entry& A, const Entry& B) {
    return CompareStrings(A.Text, B.Text) < 0;
  };
  if (!std::is_sorted(FItems.begin(), FItems.end(), Less))
    std::stable_sort(FItems.begin(), FItems.end(), Less);
  DropIndex();
}

void TStringList::SetSorted(bool Value) {
  if (FSorted == Value)
    return;
  // Turning Sorted off leaves the entries where they are.
  if (Value)
    Sort();
  FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (FCaseSensitive == Value)
    return;
  FCaseSensitive = Value;
  // Hashes and equality depend on the case rule, so the table goes; a sorted list is sorted again
  // because the order may change.
  DropIndex();
  if (FSorted)
    Sort();
}

std::string TStringList::CommaText() const {
  std::string R;
  for (size_t i = 0; i < FItems.size(); ++i) {
    if (i)
      R += ',';
    const std::string& S = FItems[i].Text;
    // A lone empty entry writes nothing, while an empty entry among others becomes "" so that it
    // survives being read back.
    bool Quote = S.empty() && FItems.size() > 1;
    for (char C : S)
      if (C == ',' || C == '"' || static_cast<unsigned char>(C) <= ' ')
        Quote = true;
    if (!Quote) {
      R += S;
      continue;
    }
    R += '"';
    for (char C : S) {
      // Inner quotes are doubled: a"b is written as "a""b".
      if (C == '"')
        R += '"';
      R += C;
    }
    R += '"';
  }
  return R;
}

void TStringList::SetCommaText(std::string_view Text) {
  // Clearing comes first, so an all-blank text leaves the list empty.
  Clear();
  size_t P = 0, N = Text.size();
  // No entries in a text of nothing but what Trim drops.
  if (std::all_of(Text.begin(), Text.end(),
                  [](char C) { return static_cast<unsigned char>(C) <= ' '; }))
    return;
  // Room for an entry per comma (a quoted comma only leaves some unused).
  FItems.reserve(static_cast<size_t>(std::count(Text.begin(), Text.end(), ',')) + 1);
  while (true) {
    while (P < N && (Text[P] == ' ' || Text[P] == '\t'))
      ++P;
    std::string Item;
    if (P < N && Text[P] == '"') {
      ++P;
      while (P < N) {
        if (Text[P] == '"') {
          // Inside quotes, a doubled quote reads as one quote.
          if (P + 1 < N && Text[P + 1] == '"') {
            Item += '"';
            P += 2;
            continue;
          }
          ++P;
          break;
        }
        Item += Text[P++];
      }
      // Text after the closing quote is skipped up to the comma: "a"b,c gives a and c.
      while (P < N && Text[P] != ',')
        ++P;
    } else {
      size_t B = P;
      while (P < N && Text[P] != ',')
        ++P;
      Item = Trim(Text.substr(B, P - B));
    }
    // Add lets a sorted list place each entry and apply Duplicates. A trailing comma adds an empty
    // last entry: "a," gives a and "".
    Add(Item);
    if (P >= N)
      break;
    ++P;  // the comma
  }
}

std::string TStringList::Text() const {
  std::string R;
  for (const Entry& E : FItems) {
    R += E.Text;
    // The last entry also gets a line break.
    R += "\r\n";
  }
  return R;
}

void TStringList::SetText(std::string_view Text) {
  Clear();
  size_t P = 0, N = Text.size();
  while (P < N) {
    size_t B = P;
    while (P < N && Text[P] != '\r' && Text[P] != '\n')
      ++P;
    // A final line break adds no empty entry. CR LF counts as one break and LF CR as two: "a\n\rb"
    // gives a, "" and b.
    Add(std::string(Text.substr(B, P - B)));
    if (P < N && Text[P] == '\r')
      ++P;
    if (P < N && Text[P] == '\n')
      ++P;
  }
}

}  // namespace Vexar
