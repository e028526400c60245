// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's layout: its window properties and its controls, as data.
#pragma once

#include <QPoint>
#include <QSize>

#include <vector>

#include "ui/widgets/layout.h"

namespace edit_sz {

inline constexpr char kCaption[] = "风荷载计算";
inline constexpr QPoint kOuterTopLeft{281, 185};
inline constexpr QSize kClientSize{442, 408};

// The controls in creation order: the window's own children, then those of GroupBox1.
const std::vector<ui::ControlDef>& Layout();

}  // namespace edit_sz
