// SPDX-License-Identifier: GPL-2.0-or-later
// The sheet for other programs: one JSON document (RFC 8259, UTF-8).
#pragma once

#include <ostream>
#include <string>

#include "sheet/model/sheet.h"

namespace sheet {

// The version of the document's layout, its "schema_version": raised when a field changes its
// meaning or type or goes away. morvane-sheet.schema.json (installed in share/morvane) describes
// the document of this version.
inline constexpr int kJsonSchemaVersion = 2;

// {"schema_version", "program": {name, version}, "code": {id, title}, "inputs": {...}, "columns":
// [{key, heading, numeric}], "rows": [{"values": {key: {"number", "text"}}, "notes": [...],
// "error": null or
// {"code", "message"}}], "summary" (--zones), "notes": [...], "failed": bool}. Each input that
// is a number is {"number", "text"}: as read and as typed; the heights are {"numbers", "text"}. A
// value's "text" is the table's text; its "number" the double behind it (null for a text column).
// Failed rows have only z. Error messages are the core's, untranslated; their codes are stable.
void WriteJson(std::ostream& out, const Sheet& sheet, const std::string& version);

}  // namespace sheet
