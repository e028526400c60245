// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/shell/program_start.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace shell {

namespace {

constexpr char kFallbackName[] = "morvane";

struct HeldMessage {
  QtMsgType type;
  QString text;
};

// Only one start per process; the message handler is a plain function.
QtMessageHandler g_previousHandler = nullptr;
std::vector<HeldMessage>* g_held = nullptr;
const char* g_programName = kFallbackName;

bool Printable(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
  }
  return true;
}

const char* BaseName(const char* path) {
  if (path == nullptr || *path == '\0') return kFallbackName;
  const char* slash = std::strrchr(path, '/');
  const char* name = slash != nullptr ? slash + 1 : path;
  return *name != '\0' ? name : kFallbackName;
}

}  // namespace

void NeutraliseQtScaling() {
  for (const char* name : kIgnoredQtVariables) qunsetenv(name);
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  // Style metrics and any point-sized font are measured at 96 dpi, as the layout is drawn.
  QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
}

QString NoDisplayMessage(const QString& platform, const QString& display) {
  const QString name = platform.section(QLatin1Char(':'), 0, 0);
  if (!name.isEmpty() && name != QLatin1String("xcb")) {
    if (!Printable(name)) return QStringLiteral("cannot start the window system platform");
    return QStringLiteral("cannot start the window system platform \"%1\"").arg(name);
  }
  if (display.isEmpty()) return QStringLiteral("cannot open the display: DISPLAY is not set");
  if (!Printable(display)) return QStringLiteral("cannot open the display");
  return QStringLiteral("cannot open the display \"%1\"").arg(display);
}

ProgramStart::ProgramStart(const char* programPath) {
  static char fallback[] = "morvane";
  argv_[0] =
      programPath != nullptr && *programPath != '\0' ? const_cast<char*>(programPath) : fallback;
  g_programName = BaseName(programPath);
  NeutraliseQtScaling();
  g_held = new std::vector<HeldMessage>;
  g_previousHandler = qInstallMessageHandler(&ProgramStart::HoldMessage);
}

ProgramStart::~ProgramStart() {
  Started();
}

void ProgramStart::Started() {
  if (started_) return;
  started_ = true;
  qInstallMessageHandler(g_previousHandler);
  const std::vector<HeldMessage> held = std::move(*g_held);
  delete g_held;
  g_held = nullptr;
  for (const HeldMessage& message : held) {
    if (g_previousHandler != nullptr) {
      g_previousHandler(message.type, QMessageLogContext(), message.text);
    } else {
      std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
    }
  }
}

void ProgramStart::HoldMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) {
    // The platform could not be started: Qt would abort. One line instead, and status 1.
    const QString line =
        NoDisplayMessage(qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"));
    std::fprintf(stderr, "%s: %s\n", g_programName, line.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
  }
  if (g_held != nullptr) g_held->push_back({type, message});
}

}  // namespace shell
