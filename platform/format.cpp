/*
 * Fills a format text with arguments, taking each %s or %d placeholder in turn.
 */
#include "platform/format.h"

namespace Vexar {

std::string FormatArgs(std::string_view Fmt, const TFormatArg* Args, size_t Count) {
  std::string R;
  R.reserve(Fmt.size() + 16 * Count);
  size_t Next = 0;
  for (size_t i = 0; i < Fmt.size(); ++i) {
    char C = Fmt[i];
    if (C != '%' || i + 1 >= Fmt.size()) {
      R += C;
      continue;
    }
    char D = Fmt[i + 1];
    if (D == '%') {
      R += '%';
      ++i;
      continue;
    }
    // Any other letter after % is copied unchanged, the % now and the letter on the next pass, so
    // "%x" stays "%x".
    if (D != 's' && D != 'd') {
      R += C;
      continue;
    }
    ++i;
    // A placeholder with no argument left is dropped: "a%db" with no arguments gives "ab".
    if (Next >= Count)
      continue;
    // The output follows the argument's type, not the letter, so a string given for %d is written
    // as text.
    const auto& V = Args[Next++].Value();
    if (const auto* S = std::get_if<std::string>(&V))
      R += *S;
    else
      R += std::to_string(std::get<int64_t>(V));
  }
  return R;
}

}  // namespace Vexar
