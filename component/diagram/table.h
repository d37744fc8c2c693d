// Table boxes: TVXListItem (one row: a column of the table, or a parameter of
// a stored procedure) and TVXTable (the box: caption strip with the name and
// alias, three buttons and a check icon over a scrollable list of rows).
//
// Positions and sizes are diagram coordinates on the work area's 5000 x 5000
// plane; a window rectangle is the diagram rectangle minus the work area's
// scroll positions. Rectangles here are left/top inclusive and right/bottom
// exclusive, as QRect(x, y, width, height) holds them.
//
// A box belongs to its work area, which creates it (AddPanel, AddProc), owns
// it and frees it when it is closed. Its rows belong to the box.
#pragma once

#include <QColor>
#include <QRect>
#include <memory>
#include <string>
#include <vector>

#include "component/diagram/floatobject.h"
#include "platform/fields.h"
#include "platform/params.h"

namespace Vexar {

class TVXTable;

// Type groups whose columns can be joined with each other.
using CompatibleFields = TSet<TFieldType>;
extern const CompatibleFields sFloat;
extern const CompatibleFields sNumeric;
extern const CompatibleFields sString;
extern const CompatibleFields sDateTime;

class TVXListItem {
 public:
  TVXListItem(TVXTable* Table, std::string BaseName, std::string Name, TFieldType FieldType,
              TParamType ParamType);

  TVXTable* Table() const { return FTable; }
  const std::string& Name() const { return FName; }
  const std::string& BaseName() const { return FBaseName; }
  TFieldType FieldType() const { return FFieldType; }
  // ptOutput for a column, ptInput for a stored procedure's parameter; only
  // columns are ticked into the output, counted in the field state and linked.
  TParamType ParamType() const { return FParamType; }
  bool Checked() const { return FChecked; }
  // True while a selected link ends at this row (drawn bold).
  bool Selected() const { return FSelected; }
  // A parameter's value and whether it is null (no value).
  const TParamValue& Value() const { return FValue; }
  void SetValue(const TParamValue& V) { FValue = V; }
  bool IsNull() const { return FIsNull; }
  void SetIsNull(bool V) { FIsNull = V; }
  // True while the parameter-entry event runs for this row.
  bool Entering() const { return FEntering; }

  // The user's tick: a parameter row first runs the parameter-entry event
  // (once; a call from inside that event only sets the tick); a column row
  // tells the work area (OnCheckItem). Then as UpdateCheck.
  void SetCheck(bool Value);
  // The silent tick: sets Checked, repaints the check cell and recomputes
  // the box's field state. Fires nothing.
  void UpdateCheck(bool Value);
  // Sets the tick without repainting or events (loading a procedure's
  // parameters, unticking a closing box).
  void SetCheckedDirect(bool Value) { FChecked = Value; }
  void SetSelect(bool Value);
  // Position in the box's rows, or -1.
  int GetIndex() const;
  // The rectangle a link attaches to (diagram coordinates).
  QRect GetBoundsRect() const;
  // The type text shown with the field and in hints ("Integer", "String", ...).
  std::string GetDataName() const;

 private:
  TVXTable* FTable;
  std::string FBaseName;
  std::string FName;
  TParamValue FValue;
  TFieldType FFieldType;
  TParamType FParamType;
  bool FChecked = false;
  bool FSelected = false;
  bool FIsNull = true;
  bool FEntering = false;
};

class TVXTable : public TVXFloatObject {
 public:
  // Rows from DataSet's fields (none when it is null). A null work area
  // raises Exception "Invalid parent for table object!".
  TVXTable(TVXWorkArea* WorkArea, const TDataSet* DataSet, const std::string& TableName);
  ~TVXTable() override;

  const std::string& TableName() const { return FTableName; }
  // The alias as stored; empty means none (see GetAlias).
  const std::string& Alias() const { return FAlias; }
  // Sets the alias; the box widens when its caption no longer fits.
  void SetAlias(const std::string& Value);
  // The alias, or the table name when the alias is blank: the name other
  // parts of the diagram and the model know the box by.
  std::string GetAlias() const { return AliasName(); }
  // GetAlias without a copy.
  const std::string& AliasName() const;
  // The table name, with " (alias)" when there is an alias.
  std::string GetCaption() const;
  // The first row named exactly Name, or null.
  TVXListItem* GetFieldItem(const std::string& Name) const;

  int Count() const { return static_cast<int>(FItems.size()); }
  TVXListItem* Items(int Index) const;
  int IndexOf(const TVXListItem* Item) const;

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  // The height when expanded.
  int Height() const { return FHeight; }
  bool Expand() const { return FExpand; }
  bool Closing() const { return FClosing; }
  int FieldState() const { return FFieldState; }
  int CaptionHeight() const { return FCaptionHeight; }
  int ItemHeight() const { return FItemHeight; }
  int ButtonsWidth() const { return FButtonsWidth; }
  int BorderWidth() const { return FBorderWidth; }
  int ClientIndent() const { return FClientIndent; }
  int ScrollBarWidth() const { return FScrollBarWidth; }
  int FirstVisibleItem() const { return FFirstVisibleItem; }
  int VisibleCount() const { return FVisibleCount; }
  TVXListItem* CurrentItem() const { return FCurrentItem; }
  int PressedButton() const { return FPressedButton; }
  int HotButton() const { return FHotButton; }
  const std::string& Hint() const { return FHint; }

  // Geometry (diagram coordinates unless said otherwise).
  QRect GetBoundsRect() const;
  QRect GetCaptionRect() const;
  QRect GetClientRect() const;
  QRect GetButtonRect() const;
  // Window rectangle of a row (empty for a foreign row).
  QRect GetItemRect(const TVXListItem* Item) const;
  // The attachment rectangle of a row for links (empty for a foreign row).
  QRect GetFullItemRect(const TVXListItem* Item) const;
  // The row at window point (X, Y) among the whole visible rows, or null.
  TVXListItem* GetItemAt(int X, int Y) const;
  // The caption's text rectangle (Fit false), or the box width that shows
  // the whole caption (Fit true).
  QRect CaptionRect(bool Fit) const;
  // Index of the button at window X (0 collapse/expand, 1 unlink, 2 close).
  int ButtonAt(int X) const;
  // The window rectangle of the bounds.
  QRect WindowRect(const QRect& R) const;

  TTableHitTest HitTest(const QPoint& P) override;
  void SetSelect(bool Value) override;
  std::string GetHint() override { return FHint; }
  void Paint(QPainter& Painter) override;
  void PopupMenu(QMenu* Menu, int X, int Y, TTableHitTest Hit) override;
  virtual QColor GetClientColor() const;
  // Input (window coordinates, the zone under the mouse): ticks, buttons,
  // the current row, hints and the start of a field drag.
  void MouseDown(QMouseEvent* Event, TTableHitTest Hit) override;
  void MouseMove(QMouseEvent* Event, TTableHitTest Hit) override;
  void MouseUp(QMouseEvent* Event, TTableHitTest Hit) override;
  void LeaveHit(QMouseEvent* Event, TTableHitTest Hit) override;
  // Caption: edit the alias; a row: toggle its tick.
  virtual void DblClick(QMouseEvent* Event, TTableHitTest Hit);
  // Arrows, pages, Home/End move the current row; Enter and Space toggle
  // it; a letter or digit opens the field search with that character.
  void KeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
  // Makes the first row whose name starts with Text (any case) current.
  void HandleFindField(const std::string& Text);
  void HandleRenameTable();
  // Toggles Item's tick as a double click does.
  void ToggleItem(TVXListItem* Item);

  void SetLeft(int X);
  void SetTop(int Y);
  // Moves the box by (DX, DY), kept on the plane; its links follow.
  void MoveTable(int DX, int DY);
  // Drags of the left and top edges.
  void MoveLeft(int DX);
  void MoveUpper(int DY);
  void SetWidth(int W);
  void SetHeight(int H);
  void SetExpand(bool Value);
  void SetCaptionHeight(int H);
  void SetItemHeight(int H);
  void SetFirstVisibleItem(int I);
  void SetCurrentItem(TVXListItem* Item);
  // Places the work area's shared scroll bar on this box; true when it shows.
  bool UpdateScrollBar();
  // Ticks (2) or unticks (0) every column, each firing OnCheckItem.
  void SetFieldState(int S);
  // Stores the field state (clamped to 0..2) and repaints the check icon.
  void UpdateFieldState(int S);
  // Asks the work area to close the box (permission first; see TVXWorkArea).
  void Close();
  void HandleRemoveTable() { Close(); }
  // Removes every link of the box.
  void Unlink();
  void SetHint(const std::string& Value) { FHint = Value; }

  // Rows from DataSet's fields, replacing the rows (used by the constructor).
  void AssignItems(const TDataSet* DataSet);

 protected:
  friend class TVXWorkArea;
  friend class TVXListItem;
  // Repaints the window part of diagram rectangle R.
  void Invalidate(const QRect& R) const;
  // Recomputes VisibleCount from Height and keeps the first row in range.
  void UpdateVisibleCount();
  void AddItem(std::unique_ptr<TVXListItem> Item);
  void SetClosing(bool Value) { FClosing = Value; }
  void SetVisibleCountRaw(int V) { FVisibleCount = V; }
  void SetHeightRaw(int H) { FHeight = H; }
  int InitialHeight() const;
  // Makes row Index (clamped) current, scrolling it into view.
  void MoveCurrentTo(int Index);
  void SetPressedButton(int Index);
  void SetHotButton(int Index);

  // Kept by the work area: whether the box is in its list (its alias is in
  // the work area's alias index), and when it last came to the front.
  bool FListed = false;
  uint64_t FFrontStamp = 0;        // larger is nearer the front
  bool FPressedOnCurrent = false;  // the last press was on the current row

  std::string FTableName;
  std::string FAlias;
  std::string FHint;
  std::vector<std::unique_ptr<TVXListItem>> FItems;
  TVXListItem* FCurrentItem = nullptr;
  int FFieldState = 0;
  int FPressedButton = -1;
  int FHotButton = -1;
  bool FExpand = true;
  bool FClosing = false;
  int FCaptionHeight = 20;
  int FButtonsWidth = 40;
  int FBorderWidth = 2;
  int FClientIndent = 2;
  int FScrollBarWidth = 16;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 100;
  int FHeight = 0;
  int FItemHeight = 16;
  int FFirstVisibleItem = 0;
  int FVisibleCount = 0;
};

}  // namespace Vexar
