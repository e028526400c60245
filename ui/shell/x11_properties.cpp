// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/shell/x11_properties.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef MORVANE_HAVE_XCB
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#endif

namespace shell {

#ifdef MORVANE_HAVE_XCB
namespace {

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

// The X server connection of the running application; null on any other window system.
xcb_connection_t* X11Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

bool IsLatin1(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() > 0xff) return false;
  }
  return true;
}

}  // namespace

void SetIconName(QWidget* window, const QString& name) {
  window->setWindowIconText(name);
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t utf8 = InternAtom(connection, "UTF8_STRING");
  const xcb_atom_t netIconName = InternAtom(connection, "_NET_WM_ICON_NAME");
  if (utf8 == XCB_ATOM_NONE || netIconName == XCB_ATOM_NONE) return;

  const QByteArray utf8Name = name.toUtf8();
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netIconName, utf8, 8,
                      static_cast<uint32_t>(utf8Name.size()), utf8Name.constData());
  const bool latin1 = IsLatin1(name);
  const QByteArray iconName = latin1 ? name.toLatin1() : utf8Name;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_ICON_NAME,
                      latin1 ? xcb_atom_t{XCB_ATOM_STRING} : utf8, 8,
                      static_cast<uint32_t>(iconName.size()), iconName.constData());
  xcb_flush(connection);
}

void KeepOutOfTaskbar(QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t state = InternAtom(connection, "_NET_WM_STATE");
  const xcb_atom_t wanted[] = {InternAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                               InternAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
  if (state == XCB_ATOM_NONE) return;

  // Keep whatever Qt or anyone else put there; Qt merges its own states in the same way
  // when it maps the window.
  std::vector<xcb_atom_t> atoms;
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024);
  if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
    if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
      const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
      atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
  }
  for (const xcb_atom_t atom : wanted) {
    if (atom != XCB_ATOM_NONE && std::find(atoms.begin(), atoms.end(), atom) == atoms.end()) {
      atoms.push_back(atom);
    }
  }
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(atoms.size()), atoms.data());
  xcb_flush(connection);
}
#else
void SetIconName(QWidget* window, const QString& name) {
  window->setWindowIconText(name);
}

void KeepOutOfTaskbar(QWidget*) {}
#endif

}  // namespace shell
