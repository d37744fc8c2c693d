/*
 * Pins down the parser's string catalogue: each identifier's default text, its name, and the
 * lookup from name back to identifier, checked row by row against Catalogue. Two cases change
 * entries, one with SetResString for a single identifier and one with InstallResStrings and a
 * function that picks the text by name. Both end with ResetResStrings, which puts the defaults
 * back for whatever runs next against the same catalogue. The last case passes format entries to
 * Format and checks that an unknown name is refused.
 */
#include "parser/resource.h"

#include <gtest/gtest.h>

#include "platform/format.h"

namespace Vexar {
namespace {

// One expected catalogue row. Name does three jobs: it is the spelling ResStringName must return,
// the key given to FindResString, and the label SCOPED_TRACE attaches to any failure in that row.
struct ExpectedText {
  TVXResString Id;
  const char* Name;
  const char* Text;
};

// Every entry with its exact default text, blanks included.
const ExpectedText Catalogue[] = {
    {rsWindowCriteria, "rsWindowCriteria", "Criteria"},
    {rsWindowSelection, "rsWindowSelection", "Selection"},
    {rsWindowGroupingCriteria, "rsWindowGroupingCriteria", "Grouping criteria"},
    {rsWindowSorting, "rsWindowSorting", "Sorting"},
    {rsWindowFirst, "rsWindowFirst", "First"},
    {rsWindowSkip, "rsWindowSkip", "Skip"},
    {rsWindowRows, "rsWindowRows", "Rows"},
    {rsWindowTo, "rsWindowTo", "To"},
    {rsWindowBy, "rsWindowBy", "By"},
    {rsWindowPercent, "rsWindowPercent", "Percent"},
    {rsWindowWithTies, "rsWindowWithTies", "With ties"},
    {rsWherePanelFollowingMet, "rsWherePanelFollowingMet", " of following are met"},
    {rsWherePanelInvalidPanelParent, "rsWherePanelInvalidPanelParent",
     "Invalid parent for conditions panel"},
    {rsWherePanelInsertField, "rsWherePanelInsertField", "Insert field"},
    {rsWherePanelAddCondition, "rsWherePanelAddCondition", "Add condition"},
    {rsWherePanelMakeComposeCondition, "rsWherePanelMakeComposeCondition",
     "Make compose condition"},
    {rsWherePanelDeleteCondition, "rsWherePanelDeleteCondition", "Delete condition"},
    {rsWherePanelExpandCondition, "rsWherePanelExpandCondition", "Expand condition"},
    {rsWherePanelCollapseCondition, "rsWherePanelCollapseCondition", "Collapse condition"},
    {rsWherePanelPressShiftEnter, "rsWherePanelPressShiftEnter",
     "Press Shift+Enter to insert field"},
    {rsWherePanelThereIsNoActiveButton, "rsWherePanelThereIsNoActiveButton",
     "There is no active button"},
    {rsWherePanelSelectedConditionComposed, "rsWherePanelSelectedConditionComposed",
     "Selected condition is already composed"},
    {rsWherePanelCantDeleteFirstRow, "rsWherePanelCantDeleteFirstRow", "Can't delete first row"},
    {rsWherePanelSureWantDeleteCondition, "rsWherePanelSureWantDeleteCondition",
     "Are you sure you want to delete current condition(s)?"},
    {rsWherePanelCantExpandSimpleCondition, "rsWherePanelCantExpandSimpleCondition",
     "Can't expand/collapse simple condition"},
    {rsWherePanelCantCollapseFirstCondition, "rsWherePanelCantCollapseFirstCondition",
     "Can't collapse first condition"},
    {rsSelectOrderNameOfOutputField, "rsSelectOrderNameOfOutputField", "Name of output field"},
    {rsSelectOrderAggregate, "rsSelectOrderAggregate", "Aggregate"},
    {rsSelectOrderSourceFieldName, "rsSelectOrderSourceFieldName", "Source field name"},
    {rsSelectOrderDeleteCurrentRow, "rsSelectOrderDeleteCurrentRow", "Delete current row"},
    {rsSelectOrderSureWantDeleteRow, "rsSelectOrderSureWantDeleteRow",
     "Are you sure you want to delete current row?"},
    {rsSelectOrderConfirmation, "rsSelectOrderConfirmation", "Confirmation"},
    {rsSelectOrderCantDeleteLastRow, "rsSelectOrderCantDeleteLastRow", "Can't delete last row!"},
    {rsSelectOrderInvalidGridParent, "rsSelectOrderInvalidGridParent",
     "Invalid parent for SelectGrid"},
    {rsSelectOrderInvalidOrderParent, "rsSelectOrderInvalidOrderParent",
     "Invalid parent for OrderPanel"},
    {rsSelectOrderDistinct, "rsSelectOrderDistinct", "Select only unique records"},
    {rsSelectOrderOutputFields, "rsSelectOrderOutputFields", "Output fields"},
    {rsSelectOrderSortedFields, "rsSelectOrderSortedFields", "Sorted fields"},
    {rsSelectOrderSortOrder, "rsSelectOrderSortOrder", "Sort order"},
    {rsSelectOrderUp, "rsSelectOrderUp", "Up"},
    {rsSelectOrderDown, "rsSelectOrderDown", "Down"},
    {rsSelectOrderASC, "rsSelectOrderASC", "Ascending"},
    {rsSelectOrderDESC, "rsSelectOrderDESC", "Descending"},
    {rsLinksInvalidIndex, "rsLinksInvalidIndex", "Invalid index = %d "},
    {rsLinksWantDeleteLink, "rsLinksWantDeleteLink",
     "Do you really want to delete the link between "},
    {rsLinksAttention, "rsLinksAttention", "Attention!"},
    {rsLinksInvalidTable, "rsLinksInvalidTable", "Invalid table %s in Link control"},
    {rsLinksDeletePoint, "rsLinksDeletePoint", "Delete point"},
    {rsLinksInsertPoint, "rsLinksInsertPoint", "Insert point"},
    {rsLinksDeleteLink, "rsLinksDeleteLink", "Delete link"},
    {rsLinksProperty, "rsLinksProperty", "Property"},
    {rsParserAll, "rsParserAll", "All"},
    {rsParserAny, "rsParserAny", "Any"},
    {rsParserNone, "rsParserNone", "None"},
    {rsParserNotAll, "rsParserNotAll", "Not all"},
    {rsParserUnknownError, "rsParserUnknownError", "Unknown error (#%d)."},
    {rsParserInvalidToken, "rsParserInvalidToken", "Invalid token '%s' at position %d of line %d."},
    {rsParserUnexpectedEnd, "rsParserUnexpectedEnd", "Unexpected end of statement."},
    {rsParserUnterminatedString, "rsParserUnterminatedString", "Unterminated string."},
    {rsFloatPanelIsNotValidWorkArea, "rsFloatPanelIsNotValidWorkArea",
     "Given parent is not valid for WorkArea!"},
    {rsFloatPanelTableWithAlias, "rsFloatPanelTableWithAlias", "Table with alias"},
    {rsFloatPanelAlreadyExists, "rsFloatPanelAlreadyExists", "already exist"},
    {rsFloatTableInvalidParentForTable, "rsFloatTableInvalidParentForTable",
     "Invalid parent for table object!"},
    {rsFloatTableCollapseExpandTable, "rsFloatTableCollapseExpandTable", "Collapse/Expand table"},
    {rsFloatTableUnlinkTable, "rsFloatTableUnlinkTable", "Unlink table"},
    {rsFloatTableCloseTable, "rsFloatTableCloseTable", "Close table"},
    {rsFloatTableUnselectAllFields, "rsFloatTableUnselectAllFields", "Unselect all fields"},
    {rsFloatTableSelectAllFields, "rsFloatTableSelectAllFields", "Select all fields"},
    {rsFloatTableDoubleClickAlias, "rsFloatTableDoubleClickAlias", "Double click for edit alias"},
    {rsFloatTableDeleteTable, "rsFloatTableDeleteTable", "Delete table"},
    {rsFloatTableRenameTable, "rsFloatTableRenameTable", "Rename table"},
    {rsLinkPropInvalidLink, "rsLinkPropInvalidLink", "Invalid link"},
    {rsLinkPropJoinTables, "rsLinkPropJoinTables", "join tables: "},
    {rsLinkPropAnd, "rsLinkPropAnd", "and"},
    {rsLinkPropIncludeAllFrom, "rsLinkPropIncludeAllFrom", "Include all from"},
    // Output grid: refused sources and output names.
    {rsSelectOrderUnknownSourceField, "rsSelectOrderUnknownSourceField",
     "Source field '%s' is not a column of a table in the query."},
    {rsSelectOrderInvalidOutputName, "rsSelectOrderInvalidOutputName",
     "'%s' can't be used as the name of an output field."},
    {rsSelectOrderUnknownAggregate, "rsSelectOrderUnknownAggregate",
     "'%s' is not an aggregate function."},
};

// Every identifier must have exactly one correct default text, name and reverse lookup.
TEST(Catalogue, EveryDefaultTextIsExact) {
  // Comparing the table's length with rsResStringCount makes a row left out of Catalogue, or one
  // too many, fail here before any row is checked. ASSERT stops the case so the loop never runs
  // against a table of the wrong length.
  ASSERT_EQ(std::size(Catalogue), size_t(rsResStringCount));
  for (const auto& E : Catalogue) {
    // Without the trace, a mismatch among dozens of rows would report only the two texts and not
    // which entry produced them.
    SCOPED_TRACE(E.Name);
    // The comparison is exact, so trimming would fail it: " of following are met" must keep its
    // leading blank and "Invalid index = %d " its trailing one.
    EXPECT_EQ(LoadResString(E.Id), E.Text);
    // STREQ compares the characters, not the pointers, of the returned name.
    EXPECT_STREQ(ResStringName(E.Id), E.Name);
    TVXResString Found;
    // ASSERT rather than EXPECT, because when the name is not found Found was never filled and
    // comparing it on the next line would read an unset value.
    ASSERT_TRUE(FindResString(E.Name, Found));
    EXPECT_EQ(Found, E.Id);
  }
}

// A text replaced with SetResString is returned by the very next LoadResString of that identifier,
// and ResetResStrings brings back the default.
TEST(Catalogue, ReplacedTextIsSeenAtTheNextLookup) {
  SetResString(rsParserUnexpectedEnd, "Fin inattendue.");
  EXPECT_EQ(LoadResString(rsParserUnexpectedEnd), "Fin inattendue.");
  // The reset also runs when the expectation above fails, since EXPECT does not end the case.
  // Without it, EveryDefaultTextIsExact would see "Fin inattendue." if it ran afterwards.
  ResetResStrings();
  EXPECT_EQ(LoadResString(rsParserUnexpectedEnd), "Unexpected end of statement.");
}

// The installed function is called with each entry's name and default text and returns the text to
// use. Here it swaps only rsParserAll and hands back the default for every other name.
TEST(Catalogue, InstalledTranslationReplacesEveryEntryByName) {
  InstallResStrings([](const char* Name, const char* Default) {
    return std::string(Name) == "rsParserAll" ? std::string("Tous") : std::string(Default);
  });
  // "Tous" shows the name passed in matched "rsParserAll".
  EXPECT_EQ(LoadResString(rsParserAll), "Tous");
  // "Any" shows that a passed-through entry keeps its default, so the function was given that
  // entry's own default text.
  EXPECT_EQ(LoadResString(rsParserAny), "Any");
  ResetResStrings();
  // Reset undoes the whole installed translation, not just single replaced entries.
  EXPECT_EQ(LoadResString(rsParserAll), "All");
}

TEST(Catalogue, FormatStringsTakeTheirArgumentsInOrder) {
  EXPECT_EQ(Format(LoadResString(rsParserInvalidToken), "INTO", 10, 1),
            "Invalid token 'INTO' at position 10 of line 1.");
  // With 7 for %d, the trailing blank of the entry survives into "Invalid index = 7 ".
  EXPECT_EQ(Format(LoadResString(rsLinksInvalidIndex), 7), "Invalid index = 7 ");
  TVXResString Id;
  // An unknown name makes FindResString return false. Id is left unread because its value is then
  // unspecified.
  EXPECT_FALSE(FindResString("rsNoSuchEntry", Id));
}

}  // namespace
}  // namespace Vexar
