// TVXWord: the words of the grammar as an enumeration, made from
// parser/words.def, with their texts. The reader compares a token with a
// word through IsWordText: texts of another length, most of those compared,
// are told apart without looking at a character, and the word's length is
// known when the program is compiled.
#pragma once

#include <string_view>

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
}  // namespace WordTable

// The text of W, in upper case.
constexpr std::string_view WordText(TVXWord W) {
  return WordTable::Texts[W];
}

// Whether Text is the word W, ignoring case.
inline bool IsWordText(std::string_view Text, TVXWord W) {
  const std::string_view Word = WordText(W);
  return Text.size() == Word.size() && SameText(Text, Word);
}

}  // namespace Vexar
