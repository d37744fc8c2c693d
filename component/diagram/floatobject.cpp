/*
 * Gives the diagram's boxes and links their shared base behaviour. Each object takes a serial from
 * its work area when it is made, and selecting it brings it to the front. The default input
 * handlers only forward mouse and key events to the optional event slots.
 */
#include "component/diagram/floatobject.h"

#include <QMouseEvent>

#include "component/diagram/workarea.h"

namespace Vexar {

TVXFloatObject::TVXFloatObject(TVXWorkArea* WorkArea)
    : FWorkArea(WorkArea), FSerial(WorkArea ? WorkArea->NextSerial() : 0) {}

void TVXFloatObject::SetSelect(bool Value) {
  FSelected = Value;
  if (Value)
    FWorkArea->TableToFront(this);
}

void TVXFloatObject::FireMouse(const TVXMouseEvent& Slot, QMouseEvent* Event, QPoint Pos) {
  if (Slot && Event)
    Slot(this, Event->button(), Event->buttons(), Event->modifiers(), Pos);
}

void TVXFloatObject::MouseDown(QMouseEvent* Event, TTableHitTest) {
  // The base handlers ignore Hit and pass on the event's own position unchanged.
  if (Event)
    FireMouse(OnMouseDown, Event, Event->position().toPoint());
}

void TVXFloatObject::MouseMove(QMouseEvent* Event, TTableHitTest) {
  if (Event)
    FireMouse(OnMouseMove, Event, Event->position().toPoint());
}

void TVXFloatObject::MouseUp(QMouseEvent* Event, TTableHitTest) {
  if (Event)
    FireMouse(OnMouseUp, Event, Event->position().toPoint());
}

// Key is passed by reference, so a slot can change it for the caller.
void TVXFloatObject::KeyDown(int& Key, Qt::KeyboardModifiers Shift) {
  if (OnKeyDown)
    OnKeyDown(this, Key, Shift);
}

void TVXFloatObject::KeyUp(int& Key, Qt::KeyboardModifiers Shift) {
  if (OnKeyUp)
    OnKeyUp(this, Key, Shift);
}

void TVXFloatObject::LeaveHit(QMouseEvent*, TTableHitTest) {}

}  // namespace Vexar
