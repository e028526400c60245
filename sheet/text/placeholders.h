// SPDX-License-Identifier: GPL-2.0-or-later
// Texts with named placeholders, filled at run time: "{w0} kN/m² raised to {min} kN/m²". A
// translation may put the placeholders in any order; the values are inserted as data.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace sheet {

using Placeholder = std::pair<std::string_view, std::string>;

// `pattern` with every "{name}" of `values` replaced by its value. Inserted values are not
// searched again; a placeholder with no value stays as it is.
std::string Fill(std::string_view pattern, std::initializer_list<Placeholder> values);

}  // namespace sheet
