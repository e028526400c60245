// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/text/i18n.h"

#include <libintl.h>

#include <clocale>
#include <filesystem>
#include <mutex>
#include <system_error>

#ifndef MORVANE_LOCALEDIR
#define MORVANE_LOCALEDIR "/usr/local/share/locale"
#endif
#ifndef MORVANE_LOCALEDIR_FROM_BINDIR
#define MORVANE_LOCALEDIR_FROM_BINDIR "../share/locale"
#endif

namespace sheet {

namespace {

constexpr const char* kDomain = "morvane";

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

bool IsFolder(const std::filesystem::path& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}

void LoadCatalogue() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Only the messages category: LC_NUMERIC stays "C" for the C library and iostreams, and
    // LC_CTYPE is not needed because the catalogue is asked for UTF-8 below.
    std::setlocale(LC_MESSAGES, "");
    const std::string folder = CatalogueDirectory();
    bindtextdomain(kDomain, folder.c_str());
    bind_textdomain_codeset(kDomain, "UTF-8");
  });
}

}  // namespace

std::string CatalogueDirectory() {
  const std::filesystem::path here = ExecutableFolder();
  if (!here.empty()) {
    if (IsFolder(here / "locale")) return (here / "locale").string();
    const std::filesystem::path installed =
        (here / MORVANE_LOCALEDIR_FROM_BINDIR).lexically_normal();
    if (IsFolder(installed)) return installed.string();
  }
  return MORVANE_LOCALEDIR;
}

const char* _(const char* english) {
  if (english == nullptr || *english == '\0') return english;  // "" would give the header
  LoadCatalogue();
  return dgettext(kDomain, english);
}

const char* NGettext(const char* singular, const char* plural, unsigned long n) {
  LoadCatalogue();
  return dngettext(kDomain, singular, plural, n);
}

std::string MessageLanguage() {
  // Translators: the language code of this catalogue, as in the lang attribute of HTML ("zh-CN").
  // Leave it "en" in English.
  const char* code = _("language-code:en");
  const std::string text = code;
  const std::string prefix = "language-code:";
  return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : std::string("en");
}

}  // namespace sheet
