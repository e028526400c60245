// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/design/language.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <clocale>

#include "calc/number_text.h"
#include "sheet/text/i18n.h"
#include "sheet/text/local_number.h"
#include "sheet/text/placeholders.h"

namespace design {

QString Tr(const char* english) {
  return QString::fromUtf8(sheet::_(english));
}

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString ReasonText(const std::string& reason) {
  QString text = FromUtf8(reason);
  // The core's words for a text that is no number, which the sheet passes on in English.
  static const QLatin1String kNotANumber(" is not a valid floating point value");
  // Translators: after a quoted text that is no number, in the design window: "'abc' is not a
  // valid floating point value".
  text.replace(kNotANumber, QLatin1Char(' ') + Tr("is not a valid floating point value"));
  return text;
}

QString ProductName() {
  // Translators: the design window's name, in its title bar and message boxes, as its desktop
  // entry names it.
  return Tr("Morvane Design");
}

QIcon ProgramIcon() {
  QIcon own;
  for (int size : {32, 48, 64, 128, 256}) {
    // Read by Qt's own PNG reader alone: a reader left to detect the format (as QIcon::addFile
    // does) offers the file to every image plugin first, and so loads all of them.
    QImageReader reader(QStringLiteral(":/icons/morvane-design-%1.png").arg(size),
                        QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull()) own.addPixmap(QPixmap::fromImage(image));
  }
  return own;
}

namespace {

// Waits for the first paint of a window and then for the window to become active, at most
// kMostWaitAfterPaintMs (the lookup's thousands of file probes would compete with the window
// manager still framing and activating the window); looks the theme's icon up once the events
// of that moment are done, and removes itself.
class ThemeIconAfterPaint : public QObject {
 public:
  static constexpr int kMostWaitAfterPaintMs = 500;

  explicit ThemeIconAfterPaint(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_) return false;
    if (!painted_ && event->type() == QEvent::Paint) {
      painted_ = true;
      if (window_->isActiveWindow()) {
        LookUpSoon();
      } else {
        QTimer::singleShot(kMostWaitAfterPaintMs, this, [this] { LookUpSoon(); });
      }
    } else if (painted_ && event->type() == QEvent::WindowActivate) {
      LookUpSoon();
    }
    return false;
  }

 private:
  void LookUpSoon() {
    if (lookingUp_) return;
    lookingUp_ = true;
    window_->removeEventFilter(this);
    QTimer::singleShot(0, this, [this] {
      const QIcon theme = QIcon::fromTheme(QStringLiteral("morvane-design"));
      if (!theme.isNull()) QApplication::setWindowIcon(theme);
      deleteLater();
    });
  }

  QWidget* window_;
  bool painted_ = false;
  bool lookingUp_ = false;
};

}  // namespace

void UseThemeIconAfterFirstPaint(QWidget* window) {
  new ThemeIconAfterPaint(window);
}

bool InstallQtTranslations(QCoreApplication& app) {
  // The language of the window's own texts, not the locale's: where the sheet has no catalogue
  // for the locale, the window is English and so are Qt's buttons.
  const std::string language = sheet::MessageLanguage();
  if (language.empty() || language == "en") return false;
  const QLocale locale(QString::fromStdString(language));
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const char* name : {"qtbase", "qt"}) {
    auto* translator = new QTranslator(&app);
    if (translator->load(locale, QString::fromLatin1(name), QStringLiteral("_"), folder)) {
      QCoreApplication::installTranslator(translator);
      return true;
    }
    delete translator;
  }
  return false;
}

void UseLocaleNumbers() {
  calc::ReadDecimalSeparatorFromLocale();
  // The sheet's writers expect the C library's numbers in "C", as morvane-sheet leaves them.
  std::setlocale(LC_NUMERIC, "C");
}

QString HelpText() {
  const std::string example = sheet::LocalNumber("0.45");
  const QString paragraphs[] = {
      Tr("Morvane Design calculates the wind load on the envelope of a building by the code in "
         "force, GB 50009-2012 with the minimums of GB 55001-2021: every zone of the walls and "
         "the roof, for panels and for members, with the governing values."),
      FromUtf8(sheet::Fill(
          sheet::_("Type the inputs on the left; the results on the right follow every change at "
                   "once. Numbers are written with the decimal separator of your language, such "
                   "as {example}. A field whose text is not a number, or is out of range, is "
                   "framed and says why; the results stay empty until it is corrected."),
          {{"example", example}})),
      Tr("Hover over a field to see what it means and the clause of the code it comes from. "
         "Choose the code GB 50009-2001 only to compare with old calculations: it is "
         "superseded, and its results show the heights only."),
      Tr("By keyboard: Alt and the underlined letter goes to a field; F6 goes between the "
         "inputs and the results; Ctrl+Tab or Ctrl+Page Down shows the next tab of the results, "
         "where the arrow keys move in a table and Tab leaves it."),
      Tr("Save the inputs as a project file (.morvane); morvane-sheet --input reads the same "
         "file. The Export menu writes the calculation report (HTML or PDF), CSV and JSON; "
         "Copy puts the table shown on the clipboard for a spreadsheet."),
      Tr("The results are an aid to the designer, who remains responsible for checking them."),
  };
  QString html;
  for (const QString& p : paragraphs) html += QStringLiteral("<p>") + p.toHtmlEscaped() + "</p>";
  return html;
}

}  // namespace design
