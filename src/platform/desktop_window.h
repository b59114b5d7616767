#pragma once

// What a window asks of the desktop's window manager beyond Qt's own window
// flags, through the X11 window properties that the desktops read. On any
// other platform (the headless one of the tests included) these do nothing.
//
// Each call belongs just before the window is mapped, in its show event:
// the manager reads the properties when it maps the window, and drops some
// of them when the window is withdrawn.

class QWidget;

namespace DesktopWindow {

// No taskbar button and no place in the pager: the skip-taskbar and
// skip-pager states.
void skipTaskbar(QWidget *window);

// The next map shows the window in its normal state. Qt leaves the
// initial-state hint iconic after it has minimised the window, also when the
// window manager has restored it since.
void showNormally(QWidget *window);

// Asks the window manager to offer no move of the window (Motif hints, which
// openbox and most others honour); a close stays allowed.
void forbidMove(QWidget *window);

} // namespace DesktopWindow
