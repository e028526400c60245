// SPDX-License-Identifier: GPL-2.0-or-later
// libxlsxwriter, loaded the first time a workbook is written. Linked into the programs, it and the
// libraries it needs (libcrypto, minizip) would be loaded and initialised at every start of the
// design window and of every morvane-sheet run, most of which never write a workbook.
#pragma once

#include <xlsxwriter.h>

#include <string>

namespace sheet {

// The library's functions this program calls, each with the library's own signature.
struct XlsxLibrary {
  decltype(&::workbook_new) workbook_new = nullptr;
  decltype(&::workbook_set_properties) workbook_set_properties = nullptr;
  decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
  decltype(&::workbook_add_format) workbook_add_format = nullptr;
  decltype(&::workbook_close) workbook_close = nullptr;
  decltype(&::format_set_bold) format_set_bold = nullptr;
  decltype(&::format_set_num_format) format_set_num_format = nullptr;
  decltype(&::worksheet_freeze_panes) worksheet_freeze_panes = nullptr;
  decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
  decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
  decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
  decltype(&::lxw_strerror) lxw_strerror = nullptr;
};

// The library, loaded on the first call; nullptr with `reason` (in the user's language) when it
// cannot be loaded or lacks one of the functions.
const XlsxLibrary* LoadXlsxLibrary(std::string& reason);

}  // namespace sheet
