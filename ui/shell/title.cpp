// SPDX-License-Identifier: GPL-2.0-or-later
// The application title: the executable's file name, cut and cased by a fixed rule.
#include "ui/shell/title.h"

#include <QCoreApplication>

namespace shell {

namespace {
constexpr int kMaxTitleLength = 255;
}  // namespace

QString TitleFromExecutablePath(const QString& path) {
  QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  const int dot = static_cast<int>(name.indexOf(QLatin1Char('.')));
  if (dot >= 0) name.truncate(dot);
  if (name.isEmpty()) return name;

  // The first character keeps its case, every later one is lower-cased ("CALC" -> "Calc",
  // "morvane" -> "morvane"). A character outside the BMP is two UTF-16 units.
  const int firstLength = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
  QString title = name.left(firstLength) + name.mid(firstLength).toLower();
  if (title.size() > kMaxTitleLength) {
    int cut = kMaxTitleLength;
    if (title.at(cut - 1).isHighSurrogate()) --cut;  // never split a surrogate pair
    title.truncate(cut);
  }
  return title;
}

QString ApplicationTitle() {
  // Derived once, on the first call after the application object exists.
  static QString title;
  static bool derived = false;
  if (!derived && QCoreApplication::instance() != nullptr) {
    title = TitleFromExecutablePath(QCoreApplication::applicationFilePath());
    derived = true;
  }
  return title;
}

}  // namespace shell
