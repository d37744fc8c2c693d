// TVXWord: the words of the grammar as an enumeration, made from
// parser/words.def, with their texts. The reader compares a token with a
// word through IsWordText: texts of another length, most of those compared,
// are told apart without looking at a character, and the word's length is
// known when the program is compiled.
#pragma once

#include <string_view>

#include "platform/compiler.h"
#include "platform/strutils.h"

namespace Vexar {

enum TVXWord {
#define VX_WORD(Name, Text) wd##Name,
#include "parser/words.def"
#undef VX_WORD
  wdWordCount
};

namespace WordTable {
inline constexpr std::string_view Texts[] = {
#define VX_WORD(Name, Text) Text,
#include "parser/words.def"
#undef VX_WORD
};
static_assert(sizeof(Texts) / sizeof(Texts[0]) == wdWordCount);
// IsWordText looks at the first character before comparing.
static_assert([] {
  for (std::string_view T : Texts)
    if (T.empty() || T[0] < 'A' || T[0] > 'Z')
      return false;
  return true;
}());
}  // namespace WordTable

// The text of W, in upper case.
constexpr std::string_view WordText(TVXWord W) {
  return WordTable::Texts[W];
}

// Whether Text is the word W, ignoring case.
VX_ALWAYS_INLINE bool IsWordText(std::string_view Text, TVXWord W) {
  const std::string_view Word = WordText(W);
  // Every word starts with a capital letter: a first character that is
  // neither it nor its small letter tells a name of the same length apart
  // («A0» from AS) without a call.
  if (Text.size() != Word.size() || (Text[0] & ~0x20) != Word[0])
    return false;
  // The rest in place: the word is in capitals, so only the text's small
  // letters need raising.
  for (size_t i = 1; i < Word.size(); ++i) {
    char C = Text[i];
    if (C >= 'a' && C <= 'z')
      C = static_cast<char>(C - 'a' + 'A');
    if (C != Word[i])
      return false;
  }
  return true;
}

}  // namespace Vexar
