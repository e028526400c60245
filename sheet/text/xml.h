// SPDX-License-Identifier: GPL-2.0-or-later
// Text for HTML and SVG content and attribute values.
#pragma once

#include <string>
#include <string_view>

namespace sheet {

// `text` with & < > " ' escaped.
std::string EscapeXml(std::string_view text);

}  // namespace sheet
