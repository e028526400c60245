// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/widgets/focus_order.h"

#include <QRadioButton>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace ui {

namespace {

constexpr char kTabOrder[] = "ui_tabOrder";
constexpr char kFocusable[] = "ui_focusable";
constexpr char kClickFocus[] = "ui_clickFocus";

void Collect(QWidget* parent, QList<QWidget*>& order) {
  QList<QWidget*> children;
  for (QObject* object : parent->children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (child != nullptr && !child->isWindow() && child->property(kTabOrder).isValid()) {
      children.append(child);
    }
  }
  std::stable_sort(children.begin(), children.end(), [](const QWidget* a, const QWidget* b) {
    return a->property(kTabOrder).toInt() < b->property(kTabOrder).toInt();
  });
  for (QWidget* child : children) {
    if (IsFocusable(child)) order.append(child);
    Collect(child, order);
  }
}

bool CanTakeFocus(const QWidget* control, const QWidget* window) {
  return control->isEnabled() && control->isVisibleTo(window);
}

QWidget* Step(QWidget* window, QWidget* from, bool forward,
              const std::function<bool(QWidget*)>& accept) {
  const QList<QWidget*> order = FocusOrder(window);
  const int count = static_cast<int>(order.size());
  if (count == 0) return nullptr;
  int at = static_cast<int>(order.indexOf(from));
  if (at < 0) at = forward ? -1 : count;
  for (int step = 1; step <= count; ++step) {
    const int index = ((at + (forward ? step : -step)) % count + count) % count;
    if (accept(order[index])) return order[index];
  }
  return nullptr;
}

}  // namespace

void SetTabOrder(QWidget* control, int order) {
  control->setProperty(kTabOrder, order);
}

void SetFocusable(QWidget* control, bool focusable) {
  control->setProperty(kFocusable, focusable);
}

bool IsFocusable(const QWidget* control) {
  return control->property(kFocusable).toBool();
}

bool TakesFocusOnClick(const QWidget* control) {
  return control->property(kClickFocus).toBool();
}

void TakeOverClickFocus(QWidget* window) {
  for (QWidget* control : window->findChildren<QWidget*>()) {
    const Qt::FocusPolicy policy = control->focusPolicy();
    SetFocusable(control, policy != Qt::NoFocus);
    if ((policy & Qt::ClickFocus) == 0) continue;
    control->setProperty(kClickFocus, true);
    control->setFocusPolicy((policy & Qt::TabFocus) != 0 ? Qt::TabFocus : Qt::NoFocus);
  }
}

QList<QWidget*> FocusOrder(QWidget* window) {
  QList<QWidget*> order;
  Collect(window, order);
  return order;
}

bool IsTabStop(const QWidget* control, const QWidget* window) {
  if (!CanTakeFocus(control, window)) return false;
  if (const auto* radio = qobject_cast<const QRadioButton*>(control)) return radio->isChecked();
  return true;
}

QWidget* NextTabStop(QWidget* window, QWidget* from, bool forward) {
  return Step(window, from, forward, [window](QWidget* w) { return IsTabStop(w, window); });
}

QWidget* NextSibling(QWidget* window, QWidget* from, bool forward) {
  if (from == nullptr) return nullptr;
  QWidget* parent = from->parentWidget();
  return Step(window, from, forward, [window, parent](QWidget* w) {
    return w->parentWidget() == parent && CanTakeFocus(w, window);
  });
}

}  // namespace ui
