// The rows of the condition editor. A condition panel shows one WHERE or
// HAVING clause as a tree of text rows: a group row ("All of following are
// met") or a condition row (field, operator, operands). Every word of a row
// is an element (TVXControl) that can be clicked; a row lays its elements
// out itself, so that the panel only paints and hit-tests them.
//
// Element kinds, by index in the row:
//   0      the number button (1., 2.1.)          both kinds of row
//   1      the first aggregate (HAVING) / the group word
//   2      the field (left-hand expression)      condition rows only
//   3      the operator (its caption)
//   4      the second aggregate (HAVING), applied to the first operand
//   5 + i  operand i
//
// A row mirrors one condition of the model (its Criterion) and writes every
// change of its texts into it at once; the top row stands for the whole
// clause and has none.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/conditions/conditiontext.h"

namespace Vexar {

class TVXCriterion;
class TVXCriterionPanel;
class TVXCriterionRow;
class TVXCriterionRows;
class TVXFunctionDef;
class TVXOperator;
class TVXSQLScanner;

enum TVXElementKind {
  vxeButton = 0,
  vxeAggregate1 = 1,
  vxeGroupWord = 1,
  vxeField = 2,
  vxeOperator = 3,
  vxeAggregate2 = 4,
  vxeFirstArgument = 5
};

// One element of a row: a text with a left edge and a width, spanning the
// row's height. An element of width 0 is neither drawn nor hit.
class TVXControl {
 public:
  TVXControl(TVXCriterionRow* Row, int Kind) : FRow(Row), FKind(Kind) {}

  TVXCriterionRow* Row() const { return FRow; }
  int Kind() const { return FKind; }
  const std::string& Text() const { return FText; }
  // Stores the text as shown (NormalizeElementText).
  void SetText(std::string_view S) { FText = NormalizeElementText(S); }
  int Left = 0;   // in unscrolled panel coordinates
  int Width = 0;  // 0: not shown
  int Right() const { return Left + Width; }

 private:
  TVXCriterionRow* FRow;
  int FKind;
  std::string FText;
};

// The child rows of one row (or the panel's top list).
class TVXCriterionRows {
 public:
  TVXCriterionRows(TVXCriterionPanel* Panel, TVXCriterionRow* ParentRow)
      : FPanel(Panel), FParentRow(ParentRow) {}
  ~TVXCriterionRows();
  TVXCriterionRows(const TVXCriterionRows&) = delete;
  TVXCriterionRows& operator=(const TVXCriterionRows&) = delete;

  TVXCriterionPanel* Panel() const { return FPanel; }
  TVXCriterionRow* ParentRow() const { return FParentRow; }
  int Count() const { return static_cast<int>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  TVXCriterionRow* Items(int Index) const { return FItems.at(static_cast<size_t>(Index)).get(); }
  TVXCriterionRow* Last() const { return FItems.empty() ? nullptr : FItems.back().get(); }
  // A new row with the defaults, at the end or at Index.
  TVXCriterionRow* Add();
  TVXCriterionRow* Insert(int Index);
  // Frees the row at Index with everything below it.
  void Delete(int Index);
  // Frees every row, last first.
  void Clear();
  // Clears, then adds one copy of every row of Source (and of its children).
  void Assign(const TVXCriterionRows& Source);

 private:
  void Renumber(int From);

  friend class TVXCriterionRow;
  TVXCriterionPanel* FPanel;
  TVXCriterionRow* FParentRow;
  std::vector<std::unique_ptr<TVXCriterionRow>> FItems;
  int FNewIndex = 0;  // the place of the row being made
};

class TVXCriterionRow {
 public:
  // A condition row with the defaults: placeholder texts, the first operator
  // of the table and one placeholder per operand; laid out one indent step
  // right of its parent row.
  explicit TVXCriterionRow(TVXCriterionRows* Collection);
  ~TVXCriterionRow();
  TVXCriterionRow(const TVXCriterionRow&) = delete;
  TVXCriterionRow& operator=(const TVXCriterionRow&) = delete;

  TVXCriterionRows* Collection() const { return FCollection; }
  TVXCriterionPanel* Panel() const;
  TVXCriterionRow* ParentRow() const;
  // Position in the row's own list.
  int Index() const { return FIndex; }
  TVXCriterionRows* Rows() const { return FRows.get(); }

  const std::string& Field() const { return FField; }
  const std::string& AggregateFunc1() const { return FAggregateFunc1; }
  const std::string& AggregateFunc2() const { return FAggregateFunc2; }
  TVXOperator* Operator() const { return FOperator; }
  const std::vector<std::string>& Arguments() const { return FArguments; }
  bool Valid() const { return FValid; }
  void SetValid(bool Value) { FValid = Value; }
  bool Expanded() const { return FExpanded; }
  const std::string& GroupOperator() const { return FGroupOperator; }
  // A row is a group row exactly when it has a group word.
  bool IsGroup() const { return !FGroupOperator.empty(); }
  TVXCriterion* Criterion() const { return FCriterion; }

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TVXControl* Controls(int Index) const { return FControls.at(static_cast<size_t>(Index)).get(); }
  TVXControl* LastControl() const { return FControls.back().get(); }

  // Resets the texts and the operator to the defaults (no group word).
  void Init();
  // Makes the row a group row with the word S and expands it.
  void SetGroupOperator(const std::string& S);
  void SetExpanded(bool Value);
  // The setters below write the model when the row has a criterion.
  // The left side becomes the expression S (inside the first aggregate when
  // there is one); the node's former arguments go.
  void SetField(const std::string& S);
  // Binds the row to Op (null: none) and gives it as many operands as Op
  // takes; with a criterion the operator's caption is written, and operands
  // the operator no longer takes leave the model too.
  void SetOperator(TVXOperator* Op);
  // Binds the row to C and writes the row's operator caption into it.
  void SetCriterion(TVXCriterion* C);
  // Wraps the left side (or the first operand) into the aggregate S,
  // replaces the aggregate, or, with an empty S, unwraps it.
  void SetAggregateFunc1(const std::string& S);
  void SetAggregateFunc2(const std::string& S);
  // Operand K (0-based) becomes S in the row and, as the expression S, in
  // the model (inside the second aggregate for operand 0); the node's former
  // arguments go. Operator brackets (IN) are added when S lacks them.
  void SetArgument(int K, const std::string& S);
  // The operand texts as given, trimmed or padded to the operator's count.
  void SetArgumentTexts(const std::vector<std::string>& Texts);
  // The row's operator without touching the model, its operand elements
  // removed: the state between PrepareToReloadOperators and ReloadOperators.
  void ForgetOperator();
  // Forgets the criterion without touching the model.
  void DetachCriterion() { FCriterion = nullptr; }
  // Renames the qualifier OldAlias in the field and operand texts without
  // touching the model; true when a text changed.
  bool RenameAlias(const std::string& NewAlias, const std::string& OldAlias,
                   const TVXSQLScanner* Scanner);
  // The name of the operator parked by PrepareToReloadOperators, and
  // whether the row had one.
  std::string ParkedOperator;
  bool HadOperator = false;

  // Brings the operand texts and elements in line with the operator.
  void SetArgumentStrings();
  // Lays the elements out from X; LayOut lays them out from the row's left.
  void SetDimensionControls(int X);
  void LayOut() { SetDimensionControls(GetLeftBound()); }
  // Moves every element from index From on left by Delta pixels.
  void OffsetControls(int From, int Delta);
  int GetLeftBound() const { return FControls.front()->Left; }
  // The unscrolled top of the row, -1 when it is not shown.
  int GetTopBound() const;
  TVXCriterionRow* GetPreviousRow() const;
  TVXCriterionRow* GetNextRow() const;
  // The number on the row's button: "1.", "3.2.", a space for the top row.
  std::string GetFullIndex() const;
  // A copy of Source's texts, operator and state, one level deeper.
  void Assign(const TVXCriterionRow& Source);

  // Whether Row is this row or lies below it.
  bool Contains(const TVXCriterionRow* Row) const;
  // The row's depth below the top list (0 for a row of the top list).
  int Level() const;

 private:
  friend class TVXCriterionRows;
  friend class TVXCriterionPanel;
  // The node a text of the left side or of operand K is written into.
  TVXFunctionDef* FieldTarget() const;
  TVXFunctionDef* ArgumentTarget(int K) const;
  void WrapAggregate(TVXFunctionDef* Node, const std::string& Old, const std::string& S);
  void WriteArgumentToModel(int K);

  TVXCriterionRows* FCollection;
  int FIndex = 0;
  std::unique_ptr<TVXCriterionRows> FRows;
  std::string FField;
  std::string FAggregateFunc1;
  std::string FAggregateFunc2;
  TVXOperator* FOperator = nullptr;
  std::vector<std::string> FArguments;
  bool FValid = true;
  bool FExpanded = false;
  std::vector<std::unique_ptr<TVXControl>> FControls;
  std::string FGroupOperator;
  TVXCriterion* FCriterion = nullptr;
  // The row's place in the panel's display list of generation FDisplayGen.
  mutable int FDisplayIndex = -1;
  mutable unsigned FDisplayGen = 0;
};

}  // namespace Vexar
