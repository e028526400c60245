// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output/xlsx_library.h"

#include <dlfcn.h>

#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"
#include "xlsxwriter_soname.h"  // generated: MORVANE_XLSXWRITER_SONAME

namespace sheet {

namespace {

struct Loaded {
  XlsxLibrary library;
  std::string failure;  // empty when loaded
};

// `function` from the library, or the name of the first function missing in `missing`.
template <typename Function>
void Resolve(void* handle, const char* name, Function& function, std::string& missing) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (function == nullptr && missing.empty()) missing = name;
}

Loaded Load() {
  Loaded loaded;
  // Kept loaded for the rest of the run: a workbook written once is often written again.
  void* handle = dlopen(MORVANE_XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = dlerror();
    loaded.failure = error != nullptr ? error : MORVANE_XLSXWRITER_SONAME;
    return loaded;
  }
  XlsxLibrary& l = loaded.library;
  std::string missing;
#define MORVANE_RESOLVE(name) Resolve(handle, #name, l.name, missing)
  MORVANE_RESOLVE(workbook_new);
  MORVANE_RESOLVE(workbook_set_properties);
  MORVANE_RESOLVE(workbook_add_worksheet);
  MORVANE_RESOLVE(workbook_add_format);
  MORVANE_RESOLVE(workbook_close);
  MORVANE_RESOLVE(format_set_bold);
  MORVANE_RESOLVE(format_set_num_format);
  MORVANE_RESOLVE(worksheet_freeze_panes);
  MORVANE_RESOLVE(worksheet_set_column);
  MORVANE_RESOLVE(worksheet_write_number);
  MORVANE_RESOLVE(worksheet_write_string);
  MORVANE_RESOLVE(lxw_strerror);
#undef MORVANE_RESOLVE
  if (!missing.empty()) {
    loaded.failure = std::string(MORVANE_XLSXWRITER_SONAME) + ": " + missing;
  }
  return loaded;
}

}  // namespace

const XlsxLibrary* LoadXlsxLibrary(std::string& reason) {
  static const Loaded loaded = Load();
  if (!loaded.failure.empty()) {
    reason = Fill(_("the library that writes Excel workbooks cannot be loaded ({reason})"),
                  {{"reason", loaded.failure}});
    return nullptr;
  }
  return &loaded.library;
}

}  // namespace sheet
