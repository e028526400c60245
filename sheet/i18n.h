// SPDX-License-Identifier: GPL-2.0-or-later
// Translation of the sheet's own texts. English is the source language.
#pragma once

namespace sheet {

// The text in the user's language; the English text itself until a catalogue is loaded.
inline const char* _(const char* english) { return english; }

}  // namespace sheet
