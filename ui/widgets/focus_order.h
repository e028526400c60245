// SPDX-License-Identifier: GPL-2.0-or-later
// The order in which the keyboard moves the focus through a window's controls.
//
// Every control has a tab order among its siblings. The window's focus order lists the controls
// that can hold the focus, depth first, siblings by tab order. Tab and Shift+Tab go to the next
// or previous tab stop in that list, wrapping: an enabled, shown control, and for a radio button
// only the selected one of its group. The arrow keys go to the next or previous enabled, shown
// control with the same parent, wrapping, tab stops disregarded.
#pragma once

#include <QList>

class QWidget;

namespace ui {

void SetTabOrder(QWidget* control, int order);

// Marks whether `control` can hold the focus at all; set for every control that can by
// TakeOverClickFocus().
void SetFocusable(QWidget* control, bool focusable);
bool IsFocusable(const QWidget* control);

// Whether a press of the left mouse button gives `control` the focus.
bool TakesFocusOnClick(const QWidget* control);

// Takes the focus-on-click decision away from Qt for every control in `window`: the window's
// own press handling gives the focus, before the press is delivered.
void TakeOverClickFocus(QWidget* window);

QList<QWidget*> FocusOrder(QWidget* window);
bool IsTabStop(const QWidget* control, const QWidget* window);

// The next or previous tab stop after `from` (from the start when `from` is not in the list);
// null when there is none.
QWidget* NextTabStop(QWidget* window, QWidget* from, bool forward);

// The next or previous control with the same parent as `from` that can take the focus.
QWidget* NextSibling(QWidget* window, QWidget* from, bool forward);

}  // namespace ui
