// Statements written by the parsers, built from their lines in the tests.
#pragma once

#include <initializer_list>
#include <string>

namespace Vexar {

// The lines joined as the writer ends them, each with CR LF.
inline std::string Lines(std::initializer_list<const char*> L) {
  std::string R;
  for (const char* S : L)
    R += std::string(S) + "\r\n";
  return R;
}

}  // namespace Vexar
