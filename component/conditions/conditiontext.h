// Text helpers of the condition editor that need no widgets: the shown form
// of an element's text, the rename of a table alias inside condition texts,
// and the enclosing of an operand list in its operator's brackets.
#pragma once

#include <string>
#include <string_view>

namespace Vexar {

class TVXSQLScanner;

// The text that stands for an empty entry everywhere in the condition editor:
// nine spaces, wide enough to be clicked.
inline const std::string VXPlaceholder(9, ' ');

// The longest part of a text an element shows before it is cut with "...".
inline constexpr std::size_t VXMaxElementText = 30;

// The text an element shows for S: the placeholder for an empty text, the
// first 30 characters and "..." for a longer one, each line break a space.
std::string NormalizeElementText(std::string_view S);

// Whether S is empty after trimming blanks.
bool IsBlankText(std::string_view S);
// S without leading and trailing blanks.
std::string TrimText(std::string_view S);

// S with every qualifier OldAlias replaced by NewAlias. A qualifier is
// OldAlias followed by a point that stands at the start of S or after a
// character that cannot be part of a name, outside quoted text; text that a
// replacement inserts is not searched again. Without a scanner, ' quotes
// text and " quotes names. Changed tells whether anything was replaced.
std::string RenameQualifier(std::string_view S, std::string_view NewAlias,
                            std::string_view OldAlias, const TVXSQLScanner* Scanner,
                            bool* Changed = nullptr);

// Whether S as a whole stands between Prefix and Postfix: for brackets, the
// one that opens S is the one that closes it (quoted text skipped).
bool IsEnclosedIn(std::string_view S, std::string_view Prefix, std::string_view Postfix);

// A column of a box as the condition editor writes it: Alias + "." + Column,
// each part quoted whole when it holds a point and identifier quoting is on,
// then given the dialect's name form.
std::string QualifiedFieldName(const std::string& Alias, const std::string& Column,
                               const TVXSQLScanner* Scanner);

}  // namespace Vexar
