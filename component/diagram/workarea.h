// TVXWorkArea: the diagram of the query designer. A scroll area over a
// 5000 x 5000 plane that owns the table boxes (front-most first), the box
// pairs (joins) and the links between rows, keeps the query model's join
// definitions in step with the links, asks the component's permission
// before a box or a link comes or goes, tells the component about every
// change through its On... events, and paints the whole diagram: boxes
// front to back, each hiding what lies behind it, then the background, then
// the links under the boxes.
//
// Objects call back into their work area directly; the one call that must
// run later (deleting a link from its own menu) is queued and looks the link
// up again when it runs.
#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "component/diagram/floatobject.h"
#include "component/types.h"
#include "component/vexar.h"
#include "parser/tabledefs.h"
#include "platform/fields.h"
#include "platform/params.h"

class QLabel;
class QLineEdit;
class QMenu;
class QDropEvent;
class QMimeData;
class QPixmap;
class QScrollBar;
class QTimer;

namespace Vexar {

class TCustomVexar;
class TVXJoin;
class TVXLink;
class TVXListItem;
class TVXTable;

using TVXAddEvent = std::function<void(TVXWorkArea* Sender, TVXFloatObject* Object)>;
using TVXRemoveEvent = std::function<void(TVXWorkArea* Sender, TVXFloatObject* Object)>;
using TVXChangeStringEvent = std::function<void(TVXTable* Sender, const std::string& OldValue)>;
using TVXSelectionLinkEvent =
    std::function<void(TVXWorkArea* Sender, TVXTable* Table1, TVXTable* Table2, TVXListItem* Item1,
                       TVXListItem* Item2, int State)>;
using TVXCheckItemEvent = std::function<void(TVXTable* Sender, TVXListItem* Item)>;
// Shows the link properties of Link; true when the user confirmed changes.
using TVXLinkPropertiesFunction = std::function<bool(TVXWorkArea* Sender, TVXLink* Link)>;
// Starts a drag of Data (the work area's own QDrag when not replaced); the
// picture is what the pointer shows.
using TVXStartDragFunction =
    std::function<void(TVXWorkArea* Sender, QMimeData* Data, const QPixmap& Picture)>;

class TVXWorkArea : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr int PlaneSize = 5000;

  // Owner must be the component; Parent is where the widget sits. A null
  // owner raises Exception "Given parent is not valid for WorkArea!".
  TVXWorkArea(TCustomVexar* Owner, QWidget* Parent);
  ~TVXWorkArea() override;

  TCustomVexar* Owner() const { return FOwner; }

  // Boxes, front-most first.
  int TablesCount() const { return static_cast<int>(FTables.size()); }
  TVXTable* Tables(int Index) const;
  int IndexOfTable(const TVXTable* Table) const;
  int LinksCount() const { return static_cast<int>(FLinks.size()); }
  TVXLink* Links(int Index) const;
  int IndexOfLink(const TVXLink* Link) const;
  int JoinsCount() const { return static_cast<int>(FJoins.size()); }
  TVXJoin* Joins(int Index) const;
  // The box or link with Serial (TVXFloatObject::Serial), or null.
  TVXTable* TableBySerial(uint64_t Serial) const;
  TVXLink* LinkBySerial(uint64_t Serial) const;
  uint64_t NextSerial() { return ++FLastSerial; }
  // Box, a box of this work area, went by Old until now.
  void AliasChanged(TVXTable* Box, const std::string& Old);

  TVXFloatObject* SelectedObject() const { return FSelectedObject; }
  TVXFloatObject* HotObject() const { return FHotObject; }
  // Makes Object (a box or link of this work area, or null) the selected
  // object, deselecting the previous one.
  void SetSelectedObject(TVXFloatObject* Object);

  // Adds a box for table Name with DataSet's columns (a stored-procedure box
  // with Params' parameters). The box gets a unique alias (EMP, EMP1, ...),
  // is placed on the row at 20 right of the boxes there, and is selected.
  // Null when the component refuses it.
  TVXTable* AddPanel(const std::string& Name, const TDataSet* DataSet);
  TVXTable* AddProc(const std::string& Name, const TDataSet* DataSet, const TParams* Params);
  // Lays Boxes (boxes of this work area, in reading order) out in rows from
  // the top left, with room between neighbours for the links that join
  // them; a row wraps where the next box would pass the visible width.
  // Used for the boxes of a loaded statement. A diagram not shown yet
  // wraps at its window's width (at least 800 pixels) and lays the boxes
  // out again at its own width when it is first shown, unless a box has
  // been moved or the contents changed since.
  void ArrangeBoxes(const std::vector<TVXTable*>& Boxes);
  // The front-most box whose GetAlias is Alias; with a blank Alias the only
  // box when there is exactly one.
  TVXTable* GetTable(const std::string& Alias) const;
  // Scrolls so that box Obj is in view.
  void ShowPanel(TVXTable* Obj);
  void TableToFront(TVXFloatObject* Obj);

  // The pair of Table1 and Table2 in either order (Reversed when found as
  // Table2, Table1), or null.
  TVXJoin* FindJoin(TVXTable* Table1, TVXTable* Table2, bool& Reversed) const;
  bool FindLink(TVXTable* Table1, TVXTable* Table2, TVXListItem* Item1, TVXListItem* Item2) const;
  // Links row Item1 of Table1 to row Item2 of Table2 and adds the join
  // definition to the model. Null when refused or when the arguments are not
  // two distinct open boxes of this work area with columns of theirs.
  TVXLink* AddLink(TVXTable* Table1, TVXTable* Table2, TVXListItem* Item1, TVXListItem* Item2);
  // Removes Link (at Index of the link list, or found when Index does not
  // hold it), its join definition, and its pair when it was the last link.
  void RemoveLink(TVXLink* Link, int Index, bool Invalidate);
  // Asks the component and removes Link when allowed. Runs queued after the
  // delete confirmation; does nothing when the link is gone.
  void DeleteLink(TVXLink* Link);
  // Closes Box: asks the component first; when allowed, unticks its rows,
  // fires OnRemoveTable, removes its links and frees it. A refusal changes
  // nothing.
  void CloseTable(TVXTable* Box);
  // Gives the pair Join the kind Kind: every join definition of its links
  // takes it, so that the SQL and the end markers agree; all its links
  // repaint.
  void SetJoinKind(TVXJoin* Join, TVXJoinKind Kind);
  // Sets the comparison of Link's join definition; a blank comparison
  // raises Exception and changes nothing.
  void SetLinkComparison(TVXLink* Link, const std::string& Comparison);
  // Whether the rows of a box under a field drag are being scrolled.
  bool DragScrolling() const;
  // Removes every link that ends at Box, without asking.
  void UnlinkTable(TVXTable* Box);
  // Frees every link, pair and box without events or model changes.
  void ClearContents();
  void ClearSelection();

  void SelectLink(TVXListItem* Item1, TVXListItem* Item2, int State);
  void DoEnterParameter(TVXTable* Table, TVXListItem* Item);
  void HandleCheckItem(TVXTable* Table, TVXListItem* Item);
  // The links of Box re-route and repaint after it moved or changed size.
  void HandleMoveControl(TVXTable* Box);
  void HandleResizeControl(TVXTable* Box);

  // Starts editing the selected box's alias in place; the edit commits on
  // Enter or focus loss (CommitAliasEdit), Escape drops it.
  void EditAlias(TVXTable* Box);
  // Sets Box's alias to Text as the user typed it: blanks and dots removed,
  // the table's own name meaning no alias. An alias that another box already
  // goes by raises Exception "Table with alias X already exist" and changes
  // nothing. Fires OnChangeAlias.
  void RenameTable(TVXTable* Box, const std::string& Text);

  QFont GetFont() const { return font(); }
  void SetFont(const QFont& Font);
  // The pixel height of the diagram font.
  int FontHeight() const { return FFontHeight; }
  bool GetDragFieldName() const;

  int ScrollX() const;
  int ScrollY() const;
  // Repaints the window rectangle R / region Rgn of the viewport.
  void UpdateRect(const QRect& R);
  void UpdateRegion(const QRegion& Rgn);
  QScrollBar* ScrollBar() const { return FScrollBar; }
  QLineEdit* AliasEdit() const { return FAliasEdit; }
  QMenu* Popup() const { return FPopup; }
  // The table definition of the model that Box stands for: by alias, else a
  // table without alias named like the box's alias.
  TVXTableDef* FindTableDef(const TVXTable* Box) const;

  // Opens the link properties of a link; empty: the menu item does nothing.
  TVXLinkPropertiesFunction LinkPropertiesFunction;
  // Replaces QDrag::exec for field drags (tests record the data instead).
  TVXStartDragFunction StartDragFunction;

  // Whether a column of type Source may be joined to one of type Target:
  // integers with integers, floats with floats, texts with texts, any other
  // type with the same type only.
  static bool FieldsCompatible(TFieldType Source, TFieldType Target);
  // Starts dragging Row of Box (its current row) as alias + column.
  void StartFieldDrag(TVXTable* Box, TVXListItem* Row);
  // Opens the field search of Box with Text.
  void StartFieldSearch(TVXTable* Box, const std::string& Text);
  // The row drawn as the target of a field drag, and the accepted one.
  TVXListItem* HighlightItem() const { return FHighlightItem; }
  TVXListItem* DropItem() const { return FDropItem; }
  QLineEdit* FindEdit() const { return FFindEdit; }
  // The hint window (a small tool-tip window), hidden when no hint shows.
  QLabel* HintWindow() const { return FHintWindow; }
  TTableHitTest HitZone() const { return FHitZone; }

  TVXAddEvent OnAddTable;
  TVXRemoveEvent OnRemoveTable;
  TVXChangeStringEvent OnChangeAlias;
  TVXCheckItemEvent OnCheckItem;
  TVXAddEvent OnAddLink;
  TVXRemoveEvent OnRemoveLink;
  TVXSelectionLinkEvent OnSelectLink;

 signals:
  // A link was queued for deletion and its deletion has run (or found the
  // link gone).
  void LinkDeletionHandled();
  // A paint event painted Region of the viewport.
  void Painted(const QRegion& Region);

 protected:
  bool event(QEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  void scrollContentsBy(int DX, int DY) override;
  void changeEvent(QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void keyReleaseEvent(QKeyEvent* Event) override;
  bool focusNextPrevChild(bool Next) override;
  void dragEnterEvent(QDragEnterEvent* Event) override;
  void dragMoveEvent(QDragMoveEvent* Event) override;
  void dragLeaveEvent(QDragLeaveEvent* Event) override;
  void dropEvent(QDropEvent* Event) override;

 private:
  TVXTable* AddBox(std::unique_ptr<TVXTable> Box, const std::string& Name);
  std::string UniqueAlias(const std::string& Name, int& Number) const;
  void IndexAlias(TVXTable* Box);
  void UnindexAlias(TVXTable* Box, const std::string& Alias);
  QRect PlaceBox(const QRect& Bounds) const;
  TVXTableDefs* ModelTables() const;
  void ForgetObject(TVXFloatObject* Object);
  void HandleSetFont();
  // The object under window point P (boxes front to back, then links).
  TVXFloatObject* HitObject(const QPoint& P, TTableHitTest& Zone) const;
  void Hover(QMouseEvent* Event);
  void SetupCursor(TTableHitTest Zone);
  void ShowHint();
  void HideHint();
  void DragBox(QMouseEvent* Event);
  void ShowPopup(TVXFloatObject* Object, const QPoint& P, TTableHitTest Zone);
  // The field drag's target at P for the dragged column: highlights the row
  // under P and tells whether it may take the link.
  bool FieldDragOver(const QMimeData* Data, const QPoint& P);
  void EndFieldDrag();
  void SetHighlightItem(TVXListItem* Item);
  void HandleFindFieldKey(QKeyEvent* Event, bool& Handled);
  void DropTable(const std::string& Name, const QPoint& P);
  // Whether a drag event is the diagram's own column drag: a column of a
  // diagram whose source is none (synthesized, another application) or this
  // work area. Any other drag is foreign and goes to the component.
  bool OwnFieldDrag(const QDropEvent* Event) const;
  // A foreign drag at viewport point P: the component's OnDragOver decides.
  bool ForeignDragOver(const QDropEvent* Event, TDragState State);
  // P of the viewport in the component's client coordinates.
  QPoint ToOwner(const QPoint& P) const;
  // The column drag has ended on Target (null: nowhere); the component
  // hears of it unless the diagram took it.
  void FieldDragEnded(QObject* Target);
  void UpdateScrollRanges();
  void HandleScrollTableContents(int Position);
  void CommitAliasEdit();
  void CancelAliasEdit();
  void FreeClosedBoxes();
  static std::pair<const TVXTable*, const TVXTable*> PairKey(const TVXTable* A, const TVXTable* B);

  TCustomVexar* FOwner;
  std::vector<std::unique_ptr<TVXTable>> FTables;
  std::vector<std::unique_ptr<TVXLink>> FLinks;
  std::vector<std::unique_ptr<TVXJoin>> FJoins;
  // Pairs by their boxes in the order they were made, for FindJoin.
  std::map<std::pair<const TVXTable*, const TVXTable*>, TVXJoin*> FJoinIndex;
  // The boxes by the alias they go by (GetAlias), for new aliases and
  // GetTable without walking every box.
  std::unordered_map<std::string, std::vector<TVXTable*>> FAliasIndex;
  // The boxes ordered by their left edge, for placing new boxes; made again
  // after a box moved or changed size.
  mutable std::vector<TVXTable*> FByLeft;
  mutable bool FByLeftValid = false;
  mutable int FWidest = 0;  // the widest box's width, while FByLeft is valid
  // The positions the last placement went through, the size it placed,
  // and the box placed then.
  mutable std::vector<int> FPlaceChain;
  mutable QSize FPlaceSize;
  mutable int FPlaceTop = 0;
  TVXTable* FPlacedBox = nullptr;
  uint64_t FLastFrontStamp = 0;
  // Closed boxes wait here until the event that closed them has returned.
  std::vector<std::unique_ptr<TVXTable>> FClosed;
  uint64_t FLastSerial = 0;
  TVXFloatObject* FSelectedObject = nullptr;
  TVXFloatObject* FHotObject = nullptr;
  TVXTable* FAliasTarget = nullptr;
  int FFontHeight = 16;
  QScrollBar* FScrollBar = nullptr;
  QLineEdit* FAliasEdit = nullptr;
  QLineEdit* FFindEdit = nullptr;
  QMenu* FPopup = nullptr;
  QLabel* FHintWindow = nullptr;
  QTimer* FHintTimer = nullptr;
  QTimer* FHintHideTimer = nullptr;
  QTimer* FDragScrollTimer = nullptr;
  int FDragScrollStep = 0;
  TTableHitTest FHitZone = htTOutSide;
  QPoint FGrab;
  QPoint FLastMouse{-1, -1};
  QPoint FHintPos;
  // Field drag state; cleared when their boxes go.
  TVXTable* FDropTable = nullptr;
  TVXListItem* FDropItem = nullptr;
  TVXListItem* FHighlightItem = nullptr;
  TVXTable* FFindTable = nullptr;
  // The boxes (by serial) laid out while the diagram was hidden, to be laid
  // out again when it shows; ArrangeBoxes is moving boxes.
  std::vector<uint64_t> FPendingArrange;
  bool FArranging = false;
  // A foreign drag is over the diagram; where it was last.
  bool FForeignDrag = false;
  QPoint FForeignPos;
};

}  // namespace Vexar
