// TVXFloatObject: what the diagram's boxes and links have in common. They are
// not widgets: the work area owns them, paints them, hit-tests them and
// passes mouse and key input on to them with the hit zone.
#pragma once

#include <QPoint>
#include <Qt>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/set.h"

class QMenu;
class QMouseEvent;
class QPainter;

namespace Vexar {

class TVXWorkArea;

// Where a point lies on a box or a link; the order is fixed (sets use it).
enum TTableHitTest {
  htTOutSide,
  htTLeft,
  htTTop,
  htTRight,
  htTBottom,
  htTLeftTop,
  htTLeftBottom,
  htTRightTop,
  htTRightBottom,
  htTCaption,  // the caption strip of a box
  htTClient,   // the field list of a box, or the line of a link
  htTEndLine,  // an end of a link
  htTPoint,    // an inner point of a link
  htTbutton,   // the button area of a box
  htTCheck,    // the check icon of a box
};
using TSetOfTableHits = TSet<TTableHitTest>;

// The drawing state of a row: current, its box selected, a drop target.
enum TVXItemStateFlag { isSelected, isFocused, isDroped };
using TVXItemState = TSet<TVXItemStateFlag>;

class TVXFloatObject;
// A mouse event of an object: the button that changed (Qt::NoButton on a
// move), the buttons held, the keyboard modifiers and the position relative
// to the object's owner (boxes pass box-relative positions).
using TVXMouseEvent =
    std::function<void(TVXFloatObject* Sender, Qt::MouseButton Button, Qt::MouseButtons Buttons,
                       Qt::KeyboardModifiers Shift, QPoint Pos)>;
using TVXKeyEvent =
    std::function<void(TVXFloatObject* Sender, int& Key, Qt::KeyboardModifiers Shift)>;

class TVXFloatObject {
 public:
  explicit TVXFloatObject(TVXWorkArea* WorkArea);
  virtual ~TVXFloatObject() = default;
  TVXFloatObject(const TVXFloatObject&) = delete;
  TVXFloatObject& operator=(const TVXFloatObject&) = delete;

  TVXWorkArea* WorkArea() const { return FWorkArea; }
  // A number no other object of the work area ever has, not even after
  // this one is freed: queued calls and menu items find their object by it.
  uint64_t Serial() const { return FSerial; }
  bool Selected() const { return FSelected; }

  // Marks the object selected or not; a selected box comes to the front.
  virtual void SetSelect(bool Value);
  virtual std::string GetHint() = 0;
  // Paints the object in window coordinates.
  virtual void Paint(QPainter& Painter) = 0;
  // Mouse input in window coordinates with the zone under the mouse. The
  // base operations fire the matching event slot.
  virtual void MouseDown(QMouseEvent* Event, TTableHitTest Hit);
  virtual void MouseMove(QMouseEvent* Event, TTableHitTest Hit);
  virtual void MouseUp(QMouseEvent* Event, TTableHitTest Hit);
  virtual void KeyDown(int& Key, Qt::KeyboardModifiers Shift);
  virtual void KeyUp(int& Key, Qt::KeyboardModifiers Shift);
  // The mouse has left zone Hit of this object.
  virtual void LeaveHit(QMouseEvent* Event, TTableHitTest Hit);
  // The zone of the object at window point P.
  virtual TTableHitTest HitTest(const QPoint& P) = 0;
  // Adds the object's items for zone Hit at window point (X, Y) to Menu;
  // adds nothing where the object has no menu.
  virtual void PopupMenu(QMenu* Menu, int X, int Y, TTableHitTest Hit) = 0;

  TVXMouseEvent OnMouseDown;
  TVXMouseEvent OnMouseMove;
  TVXMouseEvent OnMouseUp;
  TVXKeyEvent OnKeyDown;
  TVXKeyEvent OnKeyUp;

 protected:
  // Fires Slot, when set, with the event's buttons and Pos.
  void FireMouse(const TVXMouseEvent& Slot, QMouseEvent* Event, QPoint Pos);

  TVXWorkArea* FWorkArea;
  uint64_t FSerial;
  bool FSelected = false;
};

}  // namespace Vexar
