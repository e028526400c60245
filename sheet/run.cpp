// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/run.h"

#include "sheet/format.h"
#include "sheet/help.h"
#include "sheet/i18n.h"
#include "sheet/options.h"
#include "sheet/placeholders.h"
#include "sheet/sheet.h"

namespace sheet {

namespace {

int BadArguments(std::ostream& err, const std::string& message) {
  err << kProgramName << ": " << message << "\n"
      << Fill(_("Try '{program} --help' for more information."), {{"program", kProgramName}})
      << "\n";
  return kExitBadArguments;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  try {
    options = ParseArguments(args);
  } catch (const ArgumentError& e) {
    return BadArguments(err, e.what());
  }

  switch (options.action) {
    case Action::kHelp:
      out << HelpText();
      break;
    case Action::kVersion:
      out << VersionText();
      break;
    case Action::kSheet: {
      if (options.format == Format::kJson || options.htmlPath) {
        return BadArguments(err, _("--json and --html are not available yet"));
      }
      const Sheet sheet = CalculateSheet(options);
      Write(out, sheet, options.format);
      out.flush();
      if (!out) {
        err << kProgramName << ": " << _("the sheet could not be written") << "\n";
        return kExitRowFailed;
      }
      return sheet.AnyFailed() ? kExitRowFailed : kExitOk;
    }
  }
  out.flush();
  if (!out) return kExitRowFailed;
  return kExitOk;
}

}  // namespace sheet
