// SPDX-License-Identifier: GPL-2.0-or-later
// The mark of an English text of the core that the outputs show in the user's language. The core
// has no catalogue: N_ leaves the text as it is and only lets xgettext find it (keyword N_, in
// po/CMakeLists.txt); whoever shows the text translates it there.
#pragma once

#ifndef N_
#define N_(text) text
#endif
