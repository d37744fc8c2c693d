// The work area's input: hovering with cursors and delayed hints, pressing,
// moving and resizing boxes, right-click menus, double clicks, the keyboard
// (Tab through the boxes, Delete, the selected object's keys, the field
// search) and field drag-and-drop, which links a column of one box to a
// compatible column of another.
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTimer>

#include "component/diagram/bitmaps.h"
#include "component/diagram/links.h"
#include "component/diagram/table.h"
#include "component/diagram/workarea.h"
#include "component/dragdata.h"
#include "component/messages.h"
#include "component/vexar.h"

namespace Vexar {

namespace {

// The zones where a left-button drag moves a box (caption) or resizes it (the four edges and four
// corners); mouseMoveEvent sends these to DragBox instead of the box's own MouseMove.
const TSetOfTableHits DragHits{htTLeft,       htTTop,      htTRight,       htTBottom, htTLeftTop,
                               htTLeftBottom, htTRightTop, htTRightBottom, htTCaption};

// True when Box is either end of the link's pair, so a caption drag repaints only the links that
// moved with the box.
bool Touches(const TVXLink* L, const TVXTable* Box) {
  return L->Join()->GetTable(0) == Box || L->Join()->GetTable(1) == Box;
}

}  // namespace

// The first set that contains Source decides, and Target must be in that same set; a type in none
// of the three sets is compatible only with itself.
bool TVXWorkArea::FieldsCompatible(TFieldType Source, TFieldType Target) {
  if (sNumeric.Contains(Source))
    return sNumeric.Contains(Target);
  if (sFloat.Contains(Source))
    return sFloat.Contains(Target);
  if (sString.Contains(Source))
    return sString.Contains(Target);
  return Source == Target;
}

// Boxes are tried front-most first, so a box lying over another wins, and closing boxes are
// skipped; links are tried only when no box is hit, so a box drawn over a link takes the point.
// When nothing is hit, Zone comes back as htTOutSide.
TVXFloatObject* TVXWorkArea::HitObject(const QPoint& P, TTableHitTest& Zone) const {
  for (const auto& T : FTables) {
    if (T->Closing())
      continue;
    Zone = T->HitTest(P);
    if (Zone != htTOutSide)
      return T.get();
  }
  for (const auto& L : FLinks) {
    Zone = L->HitTest(P);
    if (Zone != htTOutSide)
      return L.get();
  }
  Zone = htTOutSide;
  return nullptr;
}

// Edges get resize cursors and corners get diagonal ones; every zone not listed, the caption and
// client among them, gets the arrow. The cursor is set on the viewport because the viewport is the
// widget the mouse moves over.
void TVXWorkArea::SetupCursor(TTableHitTest Zone) {
  Qt::CursorShape Shape = Qt::ArrowCursor;
  switch (Zone) {
    case htTLeft:
    case htTRight:
      Shape = Qt::SizeHorCursor;
      break;
    case htTTop:
    case htTBottom:
      Shape = Qt::SizeVerCursor;
      break;
    case htTLeftTop:
    case htTRightBottom:
      Shape = Qt::SizeFDiagCursor;
      break;
    case htTLeftBottom:
    case htTRightTop:
      Shape = Qt::SizeBDiagCursor;
      break;
    case htTEndLine:
      Shape = Qt::UpArrowCursor;
      break;
    case htTPoint:
      Shape = Qt::SizeAllCursor;
      break;
    default:
      break;
  }
  viewport()->setCursor(Shape);
}

// Stopping the auto-hide timer as well keeps a hide that is still pending from acting on a hint
// shown later.
void TVXWorkArea::HideHint() {
  FHintHideTimer->stop();
  FHintWindow->hide();
}

// Shows only while the mouse still rests where Hover last restarted the wait, so any move in
// between cancels it, and an empty hint shows nothing; the window sits 10 pixels right of and 20
// below the pointer in screen coordinates, and the auto-hide timer starts.
void TVXWorkArea::ShowHint() {
  if (!FHotObject || FHitZone == htTOutSide || FLastMouse != FHintPos)
    return;
  const std::string Hint = FHotObject->GetHint();
  if (Hint.empty())
    return;
  FHintWindow->setText(QString::fromStdString(Hint));
  FHintWindow->adjustSize();
  FHintWindow->move(viewport()->mapToGlobal(FHintPos) + QPoint(10, 20));
  FHintWindow->show();
  FHintHideTimer->start();
}

// The object under the mouse becomes the hot object; the one it left hears
// of it, and the hint waits 500 ms for the mouse to rest.
void TVXWorkArea::Hover(QMouseEvent* Event) {
  const QPoint P = Event->position().toPoint();
  FLastMouse = P;
  HideHint();
  TTableHitTest Zone = htTOutSide;
  TVXFloatObject* Object = HitObject(P, Zone);
  SetupCursor(Zone);
  // The old hot object hears LeaveHit with its old zone, also when the mouse stays on the same
  // object but moves into another zone.
  if (Object != FHotObject || Zone != FHitZone) {
    if (FHotObject)
      FHotObject->LeaveHit(Event, FHitZone);
    FHotObject = Object;
    FHitZone = Zone;
  }
  // Over empty space a pending hint is cancelled.
  if (!Object) {
    FHintTimer->stop();
    return;
  }
  // Restarting the timer on every move is what makes the hint wait until the mouse rests.
  FHintPos = P;
  Object->MouseMove(Event, Zone);
  FHintTimer->start();
}

// Taking focus here routes the keyboard to the diagram. Only the left button acts on press; the
// right-click menu opens on release.
void TVXWorkArea::mousePressEvent(QMouseEvent* Event) {
  HideHint();
  FHintTimer->stop();
  setFocus();
  if (Event->button() != Qt::LeftButton)
    return;
  // The press decides on its own position, whether or not a move came first.
  const QPoint P = Event->position().toPoint();
  TTableHitTest Zone = htTOutSide;
  TVXFloatObject* Object = HitObject(P, Zone);
  if (Object != FHotObject && FHotObject)
    FHotObject->LeaveHit(Event, FHitZone);
  FHotObject = Object;
  FHitZone = Zone;
  FLastMouse = P;
  // The selection follows the press, and a press on empty space deselects.
  if (FSelectedObject != FHotObject)
    SetSelectedObject(FHotObject);
  if (!FHotObject)
    return;
  FHotObject->MouseDown(Event, FHitZone);
  auto* Box = dynamic_cast<TVXTable*>(FHotObject);
  // FGrab is the press point's offset from the box's top-left in plane coordinates. Example: box
  // at (100,250), press at viewport (130,60) scrolled by (0,200) gives plane (130,260) and FGrab
  // (30,10).
  if (Box && DragHits.Contains(FHitZone))
    FGrab = P + QPoint(ScrollX(), ScrollY()) - QPoint(Box->Left(), Box->Top());
}

// mouseMoveEvent calls this only when the hot object is a TVXTable and the zone is in DragHits.
void TVXWorkArea::DragBox(QMouseEvent* Event) {
  auto* Box = static_cast<TVXTable*>(FHotObject);
  const QPoint P = Event->position().toPoint();
  const int SX = ScrollX();
  const int SY = ScrollY();
  const QPoint D = P + QPoint(SX, SY);
  switch (FHitZone) {
    case htTCaption: {
      // New top-left is the plane point minus the grab offset, kept so the box stays on the plane;
      // the max(0, ...) keeps the range valid for a box larger than the plane. Example: D.x 4990,
      // grab 30, width 200: 4960 is clamped to 4800.
      const int Left = std::clamp(D.x() - FGrab.x(), 0, std::max(0, PlaneSize - Box->Width()));
      const int Top = std::clamp(D.y() - FGrab.y(), 0, std::max(0, PlaneSize - Box->Height()));
      // MoveTable takes offsets, hence target minus current position.
      Box->MoveTable(Left - Box->Left(), Top - Box->Top());
      const int CW = viewport()->width();
      const int CH = viewport()->height();
      // Dragging past a viewport edge scrolls by the overshoot while plane remains: with viewport
      // width 600, P.x 620 and SX 0, the view scrolls to 20; past the left edge by 15 with SX 40,
      // it scrolls to 25.
      if (P.x() > CW && P.x() + SX < PlaneSize)
        horizontalScrollBar()->setValue(SX + P.x() - CW);
      if (P.y() > CH && P.y() + SY < PlaneSize)
        verticalScrollBar()->setValue(SY + P.y() - CH);
      if (P.x() < 0 && SX > 0)
        horizontalScrollBar()->setValue(SX + P.x());
      if (P.y() < 0 && SY > 0)
        verticalScrollBar()->setValue(SY + P.y());
      return;
    }
    default:
      break;
  }
  // A corner sets two flags, e.g. htTLeftTop moves both the left and the top edge.
  const bool Left = FHitZone == htTLeft || FHitZone == htTLeftTop || FHitZone == htTLeftBottom;
  const bool Right = FHitZone == htTRight || FHitZone == htTRightTop || FHitZone == htTRightBottom;
  const bool Top = FHitZone == htTTop || FHitZone == htTLeftTop || FHitZone == htTRightTop;
  const bool Bottom =
      FHitZone == htTBottom || FHitZone == htTLeftBottom || FHitZone == htTRightBottom;
  // Left and top edges follow the pointer minus the grab offset, never going below 0; MoveLeft and
  // MoveUpper take offsets.
  if (Left)
    Box->MoveLeft(std::max(0, D.x() - FGrab.x()) - Box->Left());
  if (Top)
    Box->MoveUpper(std::max(0, D.y() - FGrab.y()) - Box->Top());
  // Right and bottom edges follow the plane pointer, capped so the box ends at PlaneSize at most.
  if (Right)
    Box->SetWidth(std::min(D.x() - Box->Left(), PlaneSize - Box->Left()));
  if (Bottom)
    Box->SetHeight(std::min(D.y() - Box->Top(), PlaneSize - Box->Top()));
}

void TVXWorkArea::mouseMoveEvent(QMouseEvent* Event) {
  // Without the left button this is hovering; a move report at the unchanged position is ignored,
  // so the hint wait is not restarted.
  if (!(Event->buttons() & Qt::LeftButton)) {
    if (Event->position().toPoint() != FLastMouse)
      Hover(Event);
    return;
  }
  // The zone found at press time decides what the drag does.
  FAliasEdit->hide();
  if (!FHotObject)
    return;
  if (DragHits.Contains(FHitZone) && dynamic_cast<TVXTable*>(FHotObject))
    DragBox(Event);
  else
    FHotObject->MouseMove(Event, FHitZone);
}

void TVXWorkArea::mouseReleaseEvent(QMouseEvent* Event) {
  const QPoint P = Event->position().toPoint();
  // The menu belongs to whatever lies under the release point, not to the hot object.
  if (Event->button() == Qt::RightButton) {
    TTableHitTest Zone = htTOutSide;
    if (TVXFloatObject* Object = HitObject(P, Zone))
      ShowPopup(Object, P, Zone);
    return;
  }
  if (Event->button() != Qt::LeftButton || !FHotObject)
    return;
  // After a caption drag of the selected box, each link ending at it repaints its GetClipRgn(0)
  // region before the box gets MouseUp.
  if (auto* Box = dynamic_cast<TVXTable*>(FSelectedObject); Box && FHitZone == htTCaption)
    for (const auto& L : FLinks)
      if (Touches(L.get(), Box))
        UpdateRegion(L->GetClipRgn(0));
  FHotObject->MouseUp(Event, FHitZone);
}

// The menu is rebuilt for each opening and the object is selected first, so its actions apply to
// it; the menu shows only when the object added actions.
void TVXWorkArea::ShowPopup(TVXFloatObject* Object, const QPoint& P, TTableHitTest Zone) {
  FPopup->clear();
  ClearSelection();
  SetSelectedObject(Object);
  Object->PopupMenu(FPopup, P.x(), P.y(), Zone);
  if (!FPopup->actions().isEmpty())
    FPopup->popup(viewport()->mapToGlobal(P));
}

void TVXWorkArea::mouseDoubleClickEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton || !FSelectedObject)
    return;
  // A selected link opens its properties wherever the double click lands; a box gets DblClick only
  // when the click is still on it.
  if (auto* Link = dynamic_cast<TVXLink*>(FSelectedObject)) {
    Link->HandleLinkProperties();
    return;
  }
  TTableHitTest Zone = htTOutSide;
  TVXFloatObject* Object = HitObject(Event->position().toPoint(), Zone);
  if (auto* Box = dynamic_cast<TVXTable*>(FSelectedObject); Box && Object == Box)
    Box->DblClick(Event, Zone);
}

// Tab and Shift+Tab stay in the diagram: they pick the boxes in turn.
bool TVXWorkArea::focusNextPrevChild(bool) {
  // Returning false makes Qt deliver Tab and Shift+Tab to keyPressEvent instead of moving focus
  // away.
  return false;
}

void TVXWorkArea::keyPressEvent(QKeyEvent* Event) {
  HideHint();
  const int Key = Event->key();
  if (Key == Qt::Key_Tab || Key == Qt::Key_Backtab) {
    if (FTables.empty())
      return;
    int i = IndexOfTable(dynamic_cast<TVXTable*>(FSelectedObject));
    i = Key == Qt::Key_Backtab ? i + 1 : TablesCount() - 1;
    // With Ctrl, Tab walks the links instead.
    if (Event->modifiers() & Qt::ControlModifier) {
      if (FLinks.empty())
        return;
      const int L = IndexOfLink(dynamic_cast<TVXLink*>(FSelectedObject));
      // Steps to the link after the selected one, wrapping: with 4 links, link 3 leads to link 0.
      SetSelectedObject(FLinks[(L + 1) % LinksCount()].get());
      return;
    }
    // The clamp keeps the index inside the box list: with 3 boxes, an index of 3 picks box 2.
    SetSelectedObject(FTables[std::clamp(i, 0, TablesCount() - 1)].get());
    return;
  }
  if (Key == Qt::Key_Delete) {
    // The selection is cleared before the box closes or the link goes, so the selected pointer
    // never refers to an object that is being removed.
    TVXFloatObject* Object = FSelectedObject;
    SetSelectedObject(nullptr);
    if (auto* Box = dynamic_cast<TVXTable*>(Object))
      Box->Close();
    else if (auto* Link = dynamic_cast<TVXLink*>(Object))
      Link->Remove();
    return;
  }
  // A box's menu opens at its caption's centre; a link's menu opens at the midpoint of its points
  // 1 and 2, with the client zone.
  if (Key == Qt::Key_Menu && FSelectedObject) {
    // The menu key opens the selected object's menu at the object.
    if (auto* Box = dynamic_cast<TVXTable*>(FSelectedObject)) {
      const QRect C = Box->WindowRect(Box->GetCaptionRect());
      ShowPopup(Box, C.center(), htTCaption);
    } else if (auto* Link = dynamic_cast<TVXLink*>(FSelectedObject)) {
      const QPoint A = Link->GetPoint(1);
      const QPoint B = Link->GetPoint(2);
      ShowPopup(Link, (A + B) / 2, htTClient);
    }
    return;
  }
  // Any other key goes to the selected object, if there is one.
  if (FSelectedObject) {
    int K = Key;
    FSelectedObject->KeyDown(K, Event->modifiers());
  }
}

void TVXWorkArea::keyReleaseEvent(QKeyEvent* Event) {
  if (FSelectedObject) {
    int K = Event->key();
    FSelectedObject->KeyUp(K, Event->modifiers());
  }
}

// ---------------------------------------------------------------------------
// Field search

void TVXWorkArea::StartFieldSearch(TVXTable* Box, const std::string& Text) {
  // Ignored for a box of another work area or one that is closing. The edit sits one pixel below
  // the box, 20 pixels wider than its text, and the box filters its rows through HandleFindField.
  if (IndexOfTable(Box) < 0 || Box->Closing())
    return;
  SetSelectedObject(Box);
  FFindTable = Box;
  const QRect R = Box->WindowRect(Box->GetBoundsRect());
  FFindEdit->move(R.left(), R.top() + R.height() + 1);
  FFindEdit->setText(QString::fromStdString(Text));
  FFindEdit->setFixedWidth(FFindEdit->fontMetrics().horizontalAdvance(FFindEdit->text()) + 20);
  FFindEdit->setCursorPosition(static_cast<int>(Text.size()));
  FFindEdit->show();
  FFindEdit->setFocus();
  Box->HandleFindField(Text);
}

void TVXWorkArea::HandleFindFieldKey(QKeyEvent* Event, bool& Handled) {
  switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      // These keys end the search: the edit hides, the search box is forgotten and focus returns
      // to the diagram; Handled tells the caller the key was used.
      Handled = true;
      FFindEdit->hide();
      FFindTable = nullptr;
      setFocus();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Field drag-and-drop

void TVXWorkArea::StartFieldDrag(TVXTable* Box, TVXListItem* Row) {
  // Only output rows of this work area's boxes can be dragged; the data carries alias and column,
  // and the label reads alias.column.
  if (IndexOfTable(Box) < 0 || Box->IndexOf(Row) < 0 || Row->ParamType() != ptOutput)
    return;
  auto* Data = new QMimeData;
  SetDraggedField(Data, {Box->GetAlias(), Row->Name()});
  const QString Text = QString::fromStdString(Box->GetAlias() + "." + Row->Name());
  QPixmap Picture;
  if (GetDragFieldName()) {
    // The dragged name, white in a black box.
    QFont Bold = font();
    Bold.setBold(true);
    const QFontMetrics M(Bold);
    // Width is the text plus 4, rounded up to a multiple of 16: text 53 wide gives (57+15)/16*16 =
    // 64.
    const int W = (M.horizontalAdvance(Text) + 4 + 15) / 16 * 16;
    Picture = QPixmap(W, M.height() + 4);
    Picture.fill(Qt::black);
    QPainter P(&Picture);
    P.setPen(Qt::white);
    P.drawRect(Picture.rect().adjusted(0, 0, -1, -1));
    P.setFont(Bold);
    P.drawText(Picture.rect(), Qt::AlignCenter, Text);
  } else {
    Picture = VexarBitmap("DRAGCURSOR");
  }
  // Self turns null when an OnStartDrag handler destroys the work area; the data is then freed and
  // no member is touched.
  QPointer<TVXWorkArea> Self = this;
  if (FOwner->OnStartDrag)
    FOwner->OnStartDrag(FOwner, Data);
  if (!Self) {
    delete Data;
    return;
  }
  // With a replacement drag function the data stays owned here and is deleted after the call; this
  // branch never tells the component through OnEndDrag.
  if (StartDragFunction) {
    StartDragFunction(this, Data, Picture);
    delete Data;
    if (Self)
      EndFieldDrag();
    return;
  }
  // QDrag takes ownership of the mime data; exec blocks until the drop, offering Link by default
  // and allowing Copy.
  auto* Drag = new QDrag(this);
  Drag->setMimeData(Data);
  Drag->setPixmap(Picture);
  Drag->setHotSpot(QPoint(Picture.width() / 2, Picture.height() / 2));
  Drag->exec(Qt::LinkAction | Qt::CopyAction, Qt::LinkAction);
  if (!Self)
    return;
  // The target is held in a QPointer so that it reads null if that object is destroyed before the
  // component hears of the end.
  QPointer<QObject> Target = Drag->target();
  EndFieldDrag();
  FieldDragEnded(Target);
}

void TVXWorkArea::EndFieldDrag() {
  // Stops drag scrolling, clears the highlight (repainting the old row) and forgets the drop
  // target.
  FDragScrollTimer->stop();
  SetHighlightItem(nullptr);
  FDropTable = nullptr;
  FDropItem = nullptr;
}

void TVXWorkArea::SetHighlightItem(TVXListItem* Item) {
  // The old row and the new row both repaint, so the highlight moves without a full update;
  // setting the same row again repaints nothing.
  if (Item == FHighlightItem)
    return;
  if (FHighlightItem)
    UpdateRect(FHighlightItem->Table()->GetItemRect(FHighlightItem));
  FHighlightItem = Item;
  if (Item)
    UpdateRect(Item->Table()->GetItemRect(Item));
}

bool TVXWorkArea::FieldDragOver(const QMimeData* Data, const QPoint& P) {
  FDropItem = nullptr;
  const std::optional<TVXDraggedField> Field = DraggedField(Data);
  // The source box is looked up by alias each time, so one closed or renamed during the drag
  // yields no source and no acceptance.
  TVXTable* Source = Field ? GetTable(Field->Alias) : nullptr;
  TVXListItem* S = Source ? Source->GetFieldItem(Field->Column) : nullptr;
  TVXListItem* R = nullptr;
  bool Accept = false;
  FDragScrollTimer->stop();
  if (S) {
    TVXTable* Target = nullptr;
    // The target is the front-most open box whose client area is under P.
    for (const auto& T : FTables)
      if (!T->Closing() && T->HitTest(P) == htTClient) {
        Target = T.get();
        break;
      }
    if (Target && Target != Source) {
      FDropTable = Target;
      const int Y = P.y() + ScrollY();
      // Near the target's top (within 25 in plane y) or bottom (within 5) the drag-scroll timer
      // starts: box top 100 and Y 110 give step -1.
      if (Y < Target->Top() + 25 || Y > Target->Top() + Target->Height() - 5) {
        FDragScrollStep = Y < Target->Top() + 25 ? -1 : 1;
        FDragScrollTimer->start();
      }
      R = Target->GetItemAt(P.x(), P.y());
      // The row accepts only when both rows are outputs, their types are compatible and the two
      // columns are not linked yet; a row that refuses is still highlighted.
      if (R && R->ParamType() == ptOutput && S->ParamType() == ptOutput &&
          FieldsCompatible(S->FieldType(), R->FieldType()) && !FindLink(Source, Target, S, R)) {
        FDropItem = R;
        Accept = true;
      }
    }
  }
  SetHighlightItem(R);
  return Accept;
}

bool TVXWorkArea::OwnFieldDrag(const QDropEvent* Event) const {
  const QObject* Source = Event->source();
  return Event->mimeData()->hasFormat(FieldMimeType) &&
         (!Source || Source == this || Source == viewport());
}

QPoint TVXWorkArea::ToOwner(const QPoint& P) const {
  // Mapping through screen coordinates works whatever widgets lie between the viewport and the
  // component.
  return FOwner->mapFromGlobal(viewport()->mapToGlobal(P));
}

bool TVXWorkArea::ForeignDragOver(const QDropEvent* Event, TDragState State) {
  const QPoint P = ToOwner(Event->position().toPoint());
  FForeignDrag = true;
  FForeignPos = P;
  // The default answer is whether the data names a table; OnDragOver may change it. The position
  // is kept for the leave notice.
  bool Accept = DraggedTable(Event->mimeData()).has_value();
  if (FOwner->OnDragOver)
    FOwner->OnDragOver(FOwner, Event->source(), Event->mimeData(), P.x(), P.y(), State, Accept);
  return Accept;
}

void TVXWorkArea::dragEnterEvent(QDragEnterEvent* Event) {
  const QMimeData* Data = Event->mimeData();
  if (OwnFieldDrag(Event)) {
    // Entering is accepted so that moves follow; each move decides.
    FieldDragOver(Data, Event->position().toPoint());
    Event->acceptProposedAction();
  } else if (ForeignDragOver(Event, dsDragEnter)) {
    Event->acceptProposedAction();
  } else {
    Event->ignore();
  }
}

void TVXWorkArea::dragMoveEvent(QDragMoveEvent* Event) {
  const bool Accept = OwnFieldDrag(Event)
                          ? FieldDragOver(Event->mimeData(), Event->position().toPoint())
                          : ForeignDragOver(Event, dsDragMove);
  if (Accept)
    Event->acceptProposedAction();
  else
    Event->ignore();
}

void TVXWorkArea::dragLeaveEvent(QDragLeaveEvent*) {
  // Own drag state is always cleared; only a foreign drag tells the component dsDragLeave, at the
  // last position with null source and data, and its answer is not used.
  EndFieldDrag();
  if (!FForeignDrag)
    return;
  FForeignDrag = false;
  bool Accept = false;
  if (FOwner->OnDragOver)
    FOwner->OnDragOver(FOwner, nullptr, nullptr, FForeignPos.x(), FForeignPos.y(), dsDragLeave,
                       Accept);
}

void TVXWorkArea::dropEvent(QDropEvent* Event) {
  const QMimeData* Data = Event->mimeData();
  const QPoint P = Event->position().toPoint();
  if (OwnFieldDrag(Event)) {
    // The target is found again at the drop point, and FDropItem is read before EndFieldDrag
    // clears it.
    const bool Accept = FieldDragOver(Data, P);
    TVXListItem* Target = FDropItem;
    const std::optional<TVXDraggedField> Field = DraggedField(Data);
    EndFieldDrag();
    if (!Accept || !Field) {
      Event->ignore();
      return;
    }
    TVXTable* Source = GetTable(Field->Alias);
    TVXListItem* S = Source ? Source->GetFieldItem(Field->Column) : nullptr;
    // The drop counts as accepted only when AddLink makes a link; the viewport repaints either way
    // to drop the highlight.
    if (S && AddLink(Source, Target->Table(), S, Target))
      Event->acceptProposedAction();
    viewport()->update();
    return;
  }
  FForeignDrag = false;
  // A foreign drop: a table of the application's list becomes a box here;
  // the component hears of every foreign drop.
  QPointer<TVXWorkArea> Self = this;
  // DropTable may run component handlers that destroy the work area, so Self is checked before
  // OnDragDrop; a foreign drop is always accepted.
  if (const std::optional<std::string> Name = DraggedTable(Data))
    DropTable(*Name, P);
  if (Self && FOwner->OnDragDrop) {
    const QPoint Q = ToOwner(P);
    FOwner->OnDragDrop(FOwner, Event->source(), Data, Q.x(), Q.y());
  }
  Event->acceptProposedAction();
}

void TVXWorkArea::FieldDragEnded(QObject* Target) {
  // Drops on the diagram itself are not reported; the component gets the cursor position in its
  // own coordinates and a target that may be null.
  if (Target == this || Target == viewport() || !FOwner->OnEndDrag)
    return;
  const QPoint P = FOwner->mapFromGlobal(QCursor::pos());
  FOwner->OnEndDrag(FOwner, Target, P.x(), P.y());
}

// A table named by the application's own list: its columns (and a stored
// procedure's parameters) come from the component's OnGetTableFields; the
// new box is placed where the table was dropped.
void TVXWorkArea::DropTable(const std::string& Name, const QPoint& P) {
  TDataSet* DataSet = nullptr;
  TParams* Params = nullptr;
  // Without an OnGetTableFields handler both stay null and a plain box with no data set is asked
  // for; returned parameters make it a stored-procedure box.
  if (FOwner->OnGetTableFields)
    FOwner->OnGetTableFields(Name, DataSet, Params);
  TVXTable* Box = Params ? AddProc(Name, DataSet, Params) : AddPanel(Name, DataSet);
  if (!Box)
    return;
  // The box is moved from where AddPanel or AddProc placed it so that its top-left corner lands on
  // the drop point in plane coordinates.
  Box->MoveTable(P.x() + ScrollX() - Box->Left(), P.y() + ScrollY() - Box->Top());
}

}  // namespace Vexar
