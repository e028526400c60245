// SPDX-License-Identifier: GPL-2.0-or-later
// The sheet for other programs: one JSON document (RFC 8259, UTF-8).
#pragma once

#include <ostream>
#include <string>

#include "sheet/model/sheet.h"

namespace sheet {

// {"program": {name, version}, "code": {id, title}, "inputs": {...}, "columns": [{key, heading,
// numeric}], "rows": [{"values": {key: {"number", "text"}}, "notes": [...], "error": null or
// {"code", "message"}}], "notes": [...], "failed": bool}. A value's "text" is the table's text;
// its "number" the double behind it (null for a text column). Failed rows have only z. Error
// messages are the core's, untranslated; their codes are stable.
void WriteJson(std::ostream& out, const Sheet& sheet, const std::string& version);

}  // namespace sheet
