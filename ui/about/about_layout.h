// SPDX-License-Identifier: GPL-2.0-or-later
// The About window's layout as data: the window's own properties and every control, in creation
// order, with the pixel positions and sizes of a 96 dpi display. BuildAboutLayout() turns the
// table into widgets; nothing else in the program places a control of this window.
#pragma once

#include <QHash>
#include <QString>

#include <cstddef>

class QWidget;

namespace about {

struct Scaling;

enum class ControlKind {
  Panel,    // etched frame: 1 px lowered outer bevel, 1 px raised inner bevel, no caption
  Button,   // push button, the window's default button
  Picture,  // the About picture, stretched to the control's size
  Label,    // fixed-size, one line, left-aligned, opaque, cut off at its right edge
};

struct ControlSpec {
  const char* name;    // object name
  ControlKind kind;    //
  const char* parent;  // object name of the parent control; nullptr for the window
  int left, top;       // relative to the parent's client area
  int width, height;   //
  const char* text;    // UTF-8 caption; nullptr for none
};

struct WindowSpec {
  const char* caption;
  int client_width, client_height;
};

inline constexpr WindowSpec kAboutWindow = {"About", 323, 267};

// clang-format off
inline constexpr ControlSpec kAboutControls[] = {
  {"Panel1",      ControlKind::Panel,   nullptr,    8,   8, 305, 209, nullptr},
  {"ProgramIcon", ControlKind::Picture, "Panel1",   8,   8,  65,  57, nullptr},
  {"ProductName", ControlKind::Label,   "Panel1",  88,  16, 121,  13, "Morvane"},
  {"Version",     ControlKind::Label,   "Panel1",  88,  40,  15,  13, "1.0"},
  {"Notice",      ControlKind::Label,   "Panel1",   5, 136, 268,  13,
                  "本软件可免费使用和复制，欢迎提出改进意见。"},
  {"Label1",      ControlKind::Label,   "Panel1",   5,  88, 244,  13,
                  "本软件适用于围护结构（2003规范），"},
  {"Label2",      ControlKind::Label,   "Panel1",   5, 104, 292,  13,
                  "且只得用于辅助性计算，计算结果由设计者本人"},
  {"Label3",      ControlKind::Label,   "Panel1",   5, 120, 220,  13,
                  "决定，与软件设计者本人无关。"},
  {"Label4",      ControlKind::Label,   "Panel1", 189, 156, 108,  13, "Morvane 开发组"},
  {"Label5",      ControlKind::Label,   "Panel1", 197, 172,  92,  13, "2026年12月"},
  {"Label6",      ControlKind::Label,   "Panel1",  96, 192, 201,  13,
                  "Morvane 建筑围护结构计算工作室"},
  {"OKButton",    ControlKind::Button,  nullptr,  119, 228,  75,  25, "OK"},
};
// clang-format on

inline constexpr std::size_t kAboutControlCount =
    sizeof(kAboutControls) / sizeof(kAboutControls[0]);

// The result a click on OKButton leaves in the window (mrOk). Nothing reads it: the window is
// never shown modally.
inline constexpr int kOKButtonModalResult = 1;

// Sets the window's caption, font and fixed client size, and creates every control of the table
// as a child of `window` with its object name, scaled by `scaling`. A label whose text is wider
// in the window font than its width in the table is widened to its text, so that no text of
// the window is ever cut off. Returns the controls by name; a bad row throws std::logic_error
// (the rows go through ui::LayoutBuilder, as the main window's do).
QHash<QString, QWidget*> BuildAboutLayout(QWidget* window, const Scaling& scaling);

}  // namespace about
