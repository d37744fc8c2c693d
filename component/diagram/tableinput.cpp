// Mouse and keyboard handling of a table box: ticks, the three buttons
// with their pressed and hot looks, the current row, hints, the start of a
// field drag, keyboard navigation, the field search and alias editing.
#include <QMouseEvent>

#include "component/diagram/table.h"
#include "component/diagram/workarea.h"
#include "parser/resource.h"
#include "platform/strutils.h"

namespace Vexar {

namespace {
// The mouse position in window coordinates, rounded to whole pixels.
QPoint Pos(QMouseEvent* Event) {
  return Event->position().toPoint();
}
}  // namespace

// Repaints the button strip only when the pressed index changes; -1 means no button is pressed.
void TVXTable::SetPressedButton(int Index) {
  if (Index == FPressedButton)
    return;
  FPressedButton = Index;
  Invalidate(GetButtonRect());
}

// The same for the hot button under the pointer; -1 means none.
void TVXTable::SetHotButton(int Index) {
  if (Index == FHotButton)
    return;
  FHotButton = Index;
  Invalidate(GetButtonRect());
}

void TVXTable::MouseDown(QMouseEvent* Event, TTableHitTest Hit) {
  const QPoint P = Pos(Event);
  if (Event->button() == Qt::LeftButton) {
    if (Hit == htTCheck) {
      // Clicking the icon ticks every column, or unticks them all when all are ticked.
      SetFieldState(FFieldState == 2 ? 0 : 2);
    } else if (Hit == htTbutton) {
      SetPressedButton(ButtonAt(P.x()));
    } else if (Hit == htTClient) {
      TVXListItem* Row = GetItemAt(P.x(), P.y());
      // Records whether the press landed on the row that was already current; MouseUp needs this
      // before it toggles a tick.
      FPressedOnCurrent = Row && Row == FCurrentItem;
      SetCurrentItem(Row);
    }
  }
  // Handlers receive the point relative to the box's top left corner.
  FireMouse(OnMouseDown, Event, P - WindowRect(GetBoundsRect()).topLeft());
}

void TVXTable::MouseMove(QMouseEvent* Event, TTableHitTest Hit) {
  const QPoint P = Pos(Event);
  const bool Left = Event->buttons() & Qt::LeftButton;
  FHint.clear();
  if (Hit == htTbutton && FSelected) {
    // A point outside the strip gives -1, which clears the hot look and the hint; a valid index
    // picks one of the three hint texts.
    const int Index = WindowRect(GetButtonRect()).contains(P) ? ButtonAt(P.x()) : -1;
    static constexpr TVXResString Hints[] = {rsFloatTableCollapseExpandTable,
                                             rsFloatTableUnlinkTable, rsFloatTableCloseTable};
    if (Index >= 0)
      FHint = LoadResString(Hints[Index]);
    SetHotButton(Index);
  } else if (Hit == htTClient) {
    TVXListItem* Row = FCurrentItem;
    // A left-button drag over a column row that is current, to the right of its check square, goes
    // to the work area as a field drag and fires no move event.
    if (Left && Row && Row->ParamType() == ptOutput &&
        P.x() > GetItemRect(Row).left() + FItemHeight) {
      FWorkArea->StartFieldDrag(this, Row);
      return;
    }
    if (TVXListItem* Under = GetItemAt(P.x(), P.y()))
      FHint = Under->Name() + " (" + Under->GetDataName() + ")";
  } else if (Hit == htTCheck && !Left) {
    FHint = LoadResString(FFieldState == 2 ? rsFloatTableUnselectAllFields
                                           : rsFloatTableSelectAllFields);
  } else if (Hit == htTCaption && !Left) {
    FHint = LoadResString(rsFloatTableDoubleClickAlias);
  }
  FireMouse(OnMouseMove, Event, P - WindowRect(GetBoundsRect()).topLeft());
}

void TVXTable::MouseUp(QMouseEvent* Event, TTableHitTest Hit) {
  const QPoint P = Pos(Event);
  const QPoint Relative = P - WindowRect(GetBoundsRect()).topLeft();
  if (Event->button() == Qt::LeftButton) {
    // A pending button press consumes the release, so the row branch never runs for it.
    if (FPressedButton >= 0) {
      // Only a release inside the pressed button's own square counts.
      const int Pressed = FPressedButton;
      SetPressedButton(-1);
      const bool Inside =
          Hit == htTbutton && WindowRect(GetButtonRect()).contains(P) && ButtonAt(P.x()) == Pressed;
      if (Inside) {
        // Close returns at once, because the work area may have freed the box by then.
        if (Pressed == 2) {
          Close();
          return;
        }
        if (Pressed == 1)
          Unlink();
        else
          SetExpand(!FExpand);
      }
    } else if (Hit == htTClient) {
      // A press on another row only made it current; the tick needs a
      // click on the row that was current already.
      TVXListItem* Row = GetItemAt(P.x(), P.y());
      const bool WasCurrent = FPressedOnCurrent;
      FPressedOnCurrent = false;
      if (WasCurrent && Row && Row == FCurrentItem && Row->ParamType() == ptOutput) {
        const QRect R = GetItemRect(Row);
        // Only the check square toggles: the leftmost row-height pixels of the row.
        if (P.x() >= R.left() && P.x() < R.left() + FItemHeight)
          ToggleItem(Row);
      }
    }
  }
  FireMouse(OnMouseUp, Event, Relative);
}

void TVXTable::LeaveHit(QMouseEvent*, TTableHitTest Hit) {
  if (Hit == htTbutton)
    SetHotButton(-1);
}

void TVXTable::DblClick(QMouseEvent*, TTableHitTest Hit) {
  if (Hit == htTCaption)
    HandleRenameTable();
  else if (Hit == htTClient && FCurrentItem)
    ToggleItem(FCurrentItem);
}

void TVXTable::ToggleItem(TVXListItem* Item) {
  if (IndexOf(Item) < 0)
    return;
  Item->SetCheck(!Item->Checked());
  // A box that began closing during SetCheck's events gets no further tick update.
  if (!FClosing)
    Item->UpdateCheck(Item->Checked());
}

void TVXTable::HandleRenameTable() {
  FWorkArea->EditAlias(this);
}

void TVXTable::MoveCurrentTo(int Index) {
  if (Count() == 0)
    return;
  Index = std::clamp(Index, 0, Count() - 1);
  if (Index < FFirstVisibleItem)
    SetFirstVisibleItem(Index);
  else if (Index >= FFirstVisibleItem + FVisibleCount)
    SetFirstVisibleItem(Index - FVisibleCount + 1);
  SetCurrentItem(FItems[Index].get());
}

void TVXTable::KeyDown(int& Key, Qt::KeyboardModifiers Shift) {
  TVXFloatObject::KeyDown(Key, Shift);
  // Without a current row, movement starts at the first visible row, and the arrow keys select
  // that row rather than step past it.
  const int Current = FCurrentItem ? IndexOf(FCurrentItem) : FFirstVisibleItem;
  switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (FCurrentItem)
        ToggleItem(FCurrentItem);
      return;
    case Qt::Key_Right:
    case Qt::Key_Down:
      MoveCurrentTo(FCurrentItem ? Current + 1 : Current);
      return;
    case Qt::Key_Left:
    case Qt::Key_Up:
      MoveCurrentTo(FCurrentItem ? Current - 1 : Current);
      return;
    case Qt::Key_PageUp:
      // Paging moves by one row less than a view, so one row stays in sight.
      MoveCurrentTo(Current + 1 - FVisibleCount);
      return;
    case Qt::Key_PageDown:
      MoveCurrentTo(Current + FVisibleCount - 1);
      return;
    case Qt::Key_Home:
      MoveCurrentTo(0);
      return;
    case Qt::Key_End:
      MoveCurrentTo(Count() - 1);
      return;
    default:
      break;
  }
  // Qt's key codes for digits and letters equal their uppercase ASCII characters, so the cast
  // gives the first character of the search.
  if ((Key >= Qt::Key_0 && Key <= Qt::Key_9) || (Key >= Qt::Key_A && Key <= Qt::Key_Z))
    FWorkArea->StartFieldSearch(this, std::string(1, static_cast<char>(Key)));
}

void TVXTable::HandleFindField(const std::string& Text) {
  if (Text.empty())
    return;
  // Compares in upper case, and the first matching row wins; a match that is already current is
  // left as it is.
  const std::string Prefix = UpperCase(Text);
  for (int i = 0; i < Count(); ++i) {
    if (UpperCase(FItems[i]->Name()).compare(0, Prefix.size(), Prefix) == 0) {
      if (FItems[i].get() != FCurrentItem)
        MoveCurrentTo(i);
      return;
    }
  }
}

}  // namespace Vexar
