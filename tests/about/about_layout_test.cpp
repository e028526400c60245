// SPDX-License-Identifier: GPL-2.0-or-later
// The About window as built: its properties, every control against the required layout, the
// labels, the panel's bevels, the pictures, and scaling to other display resolutions. The
// required layout is written out here by hand, never taken from the window's own layout table,
// so that a wrong coordinate there fails here.
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <set>

#include "res/pictures.h"
#include "ui/about/about_box.h"
#include "ui/about/about_scaling.h"
#include "ui/about/stretched_picture.h"
#include "ui/widgets/classic_look.h"
#include "ui/widgets/window_face.h"

namespace {

constexpr QSize kClientSize(323, 267);

struct ExpectedControl {
  const char* name;
  const char* className;
  const char* parent;
  QRect rect;        // in the client area of the parent, at 96 dpi
  const char* text;  // UTF-8; nullptr: any text of our own
};

// clang-format off
constexpr ExpectedControl kExpectedControls[] = {
  {"Panel1",      "QFrame",                   "AboutBox", QRect(  8,   8, 305, 209), ""},
  {"OKButton",    "about::DefaultPushButton", "AboutBox", QRect(119, 228,  75,  25), "OK"},
  {"ProgramIcon", "about::StretchedPicture",  "Panel1",   QRect(  8,   8,  65,  57), ""},
  {"ProductName", "QLabel",                   "Panel1",   QRect( 88,  16, 121,  13), "Morvane"},
  {"Version",     "QLabel",                   "Panel1",   QRect( 88,  40,  15,  13), "1.0"},
  {"Label1",      "QLabel",                   "Panel1",   QRect(  5,  88, 244,  13),
                  "本软件适用于围护结构（2003规范），"},
  {"Label2",      "QLabel",                   "Panel1",   QRect(  5, 104, 292,  13),
                  "且只得用于辅助性计算，计算结果由设计者本人"},
  {"Label3",      "QLabel",                   "Panel1",   QRect(  5, 120, 220,  13),
                  "决定，与软件设计者本人无关。"},
  // The four maker lines: our own texts, only their places are fixed.
  {"Notice",      "QLabel",                   "Panel1",   QRect(  5, 136, 268,  13), nullptr},
  {"Label4",      "QLabel",                   "Panel1",   QRect(189, 156, 108,  13), nullptr},
  {"Label5",      "QLabel",                   "Panel1",   QRect(197, 172,  92,  13), nullptr},
  {"Label6",      "QLabel",                   "Panel1",   QRect( 96, 192, 201,  13), nullptr},
};
// clang-format on

}  // namespace

class AboutLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { ui::ApplyClassicLook(); }

  void windowProperties();
  void controls_data();
  void controls();
  void labelsAreOneLineOpaqueAndFit();
  void panelHasEtchedBevel();
  void pictureIsStretchedWithoutSmoothing();
  void picturesAreOurOwn();

  void scaling_data();
  void scaling();
  void notScaledAtDesignResolution();
  void screenshot();
};

void AboutLayoutTest::windowProperties() {
  TAboutBox box;
  QCOMPARE(box.windowTitle(), QStringLiteral("About"));
  QCOMPARE(box.size(), kClientSize);
  QCOMPARE(box.minimumSize(), kClientSize);
  QCOMPARE(box.maximumSize(), kClientSize);
  QVERIFY(box.isWindow());
  QVERIFY(box.parentWidget() == nullptr);
  QVERIFY(!box.isVisible());  // created hidden
  const Qt::WindowFlags flags = box.windowFlags();
  QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);  // not transient for the main window
  QVERIFY(flags & Qt::WindowCloseButtonHint);
  QVERIFY(flags & Qt::WindowTitleHint);
  QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
  QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  QCOMPARE(box.font().family(), ui::WindowFont().family());
  // No caption icon: an icon of its own (not the program's), with no visible pixel.
  const QImage icon = box.windowIcon().pixmap(16, 16).toImage();
  QVERIFY(!icon.isNull());
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x) QCOMPARE(qAlpha(icon.pixel(x, y)), 0);
}

void AboutLayoutTest::controls_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("className");
  QTest::addColumn<QString>("parentName");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("text");

  for (const ExpectedControl& want : kExpectedControls) {
    QTest::newRow(want.name) << QString::fromLatin1(want.name)
                             << QString::fromLatin1(want.className)
                             << QString::fromLatin1(want.parent) << want.rect
                             << QString::fromUtf8(want.text);
  }
}

void AboutLayoutTest::controls() {
  QFETCH(QString, name);
  QFETCH(QString, className);
  QFETCH(QString, parentName);
  QFETCH(QRect, geometry);
  QFETCH(QString, text);

  TAboutBox box;
  auto* control = box.findChild<QWidget*>(name);
  QVERIFY2(control != nullptr, qPrintable(name));
  QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
  QCOMPARE(control->parentWidget()->objectName(), parentName);
  if (auto* label = qobject_cast<QLabel*>(control)) {
    // A label is widened only as far as its text needs, when the window font is wider than
    // the face the layout was drawn with.
    QCOMPARE(control->pos(), geometry.topLeft());
    QCOMPARE(control->height(), geometry.height());
    const QFontMetrics metrics(label->font());
    const int textWidth = qMax(metrics.horizontalAdvance(label->text()),
                               metrics.tightBoundingRect(label->text()).right() + 1);
    QCOMPARE(control->width(), qMax(geometry.width(), textWidth));
  } else {
    QCOMPARE(control->geometry(), geometry);
  }
  if (auto* label = qobject_cast<QLabel*>(control)) {
    if (!text.isNull()) QCOMPARE(label->text(), text);
    QVERIFY2(!label->text().isEmpty(), "every label has a caption");
  }
  if (auto* button = qobject_cast<QPushButton*>(control)) QCOMPARE(button->text(), text);
  // Only OKButton is a tab stop.
  QCOMPARE(control->focusPolicy() != Qt::NoFocus, name == QLatin1String("OKButton"));
}

void AboutLayoutTest::labelsAreOneLineOpaqueAndFit() {
  TAboutBox box;
  const auto labels = box.findChildren<QLabel*>();
  QCOMPARE(labels.size(), 9);
  const QStringList makerLines = {QStringLiteral("Notice"), QStringLiteral("Label4"),
                                  QStringLiteral("Label5"), QStringLiteral("Label6")};
  for (const QLabel* label : labels) {
    const QString name = label->objectName();
    QVERIFY2(!label->wordWrap(), qPrintable(name));
    QVERIFY2(label->autoFillBackground(), qPrintable(name));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(label->font().family(), ui::WindowFont().family());
    QCOMPARE(label->font().pixelSize(), ui::WindowFont().pixelSize());
    // No label shows a glyph cut off at its right edge.
    const QFontMetrics metrics(label->font());
    const int ink = metrics.tightBoundingRect(label->text()).right() + 1;
    QVERIFY2(ink <= label->width(), qPrintable(QStringLiteral("%1: ink %2 px in a %3 px label")
                                                   .arg(name)
                                                   .arg(ink)
                                                   .arg(label->width())));
    // Our own maker lines fit with their full advance.
    if (makerLines.contains(name)) {
      const int advance = metrics.horizontalAdvance(label->text());
      QVERIFY2(advance <= label->width(),
               qPrintable(QStringLiteral("%1: text %2 px in a %3 px label")
                              .arg(name)
                              .arg(advance)
                              .arg(label->width())));
    }
  }
}

void AboutLayoutTest::panelHasEtchedBevel() {
  TAboutBox box;
  auto* panel = box.findChild<QFrame*>(QStringLiteral("Panel1"));
  QVERIFY(panel != nullptr);
  QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
  const QImage image = panel->grab().toImage();
  const QColor shadow = panel->palette().color(QPalette::Dark);
  const QColor highlight = panel->palette().color(QPalette::Light);
  QVERIFY(shadow != highlight);
  const int right = panel->width() - 1;
  const int bottom = panel->height() - 1;
  const int midX = panel->width() / 2;
  const int midY = panel->height() / 2;
  // Outer bevel, lowered: shadow along top and left, highlight along bottom and right.
  QCOMPARE(image.pixelColor(midX, 0), shadow);
  QCOMPARE(image.pixelColor(0, midY), shadow);
  QCOMPARE(image.pixelColor(midX, bottom), highlight);
  QCOMPARE(image.pixelColor(right, midY), highlight);
  // Inner bevel, raised: highlight along top and left, shadow along bottom and right.
  QCOMPARE(image.pixelColor(midX, 1), highlight);
  QCOMPARE(image.pixelColor(1, midY), highlight);
  QCOMPARE(image.pixelColor(midX, bottom - 1), shadow);
  QCOMPARE(image.pixelColor(right - 1, midY), shadow);
  // Interior in the window's colour.
  QCOMPARE(image.pixelColor(2, midY), box.palette().color(QPalette::Window));
}

void AboutLayoutTest::pictureIsStretchedWithoutSmoothing() {
  TAboutBox box;
  auto* picture = box.findChild<about::StretchedPicture*>(QStringLiteral("ProgramIcon"));
  QVERIFY(picture != nullptr);
  const QImage source = picture->Image().convertToFormat(QImage::Format_RGB32);
  QCOMPARE(source.size(), QSize(32, 32));
  const QImage shown = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QCOMPARE(shown.size(), QSize(65, 57));
  // Fills the whole control: the corners show the picture's corners.
  QCOMPARE(shown.pixel(0, 0), source.pixel(0, 0));
  QCOMPARE(shown.pixel(64, 0), source.pixel(31, 0));
  QCOMPARE(shown.pixel(0, 56), source.pixel(0, 31));
  QCOMPARE(shown.pixel(64, 56), source.pixel(31, 31));
  // Stretched, not smoothed: every shown colour is one of the picture's own.
  std::set<QRgb> own;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) own.insert(source.pixel(x, y));
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      QVERIFY2(own.count(shown.pixel(x, y)) == 1,
               qPrintable(QStringLiteral("blended colour at %1,%2").arg(x).arg(y)));
    }
  }
}

void AboutLayoutTest::picturesAreOurOwn() {
  // The About picture: a 630-byte, 32 x 32, 16-colour bitmap.
  QFile bitmap(res::AboutPicturePath());
  QVERIFY(bitmap.open(QIODevice::ReadOnly));
  const QByteArray bytes = bitmap.readAll();
  QCOMPARE(bytes.size(), 630);
  QVERIFY(bytes.startsWith("BM"));
  QCOMPARE(int(uchar(bytes[28])), 4);  // bits per pixel
  const QImage about = res::AboutPicture();
  QCOMPARE(about.size(), QSize(32, 32));
  QCOMPARE(about.colorCount(), 16);
  QVERIFY(!about.hasAlphaChannel());

  // The icon: 32 x 32 with a transparency mask, a different picture.
  const QImage icon(res::ProgramIconPath());
  QCOMPARE(icon.size(), QSize(32, 32));
  QVERIFY(icon.hasAlphaChannel());
  int transparent = 0;
  std::set<QRgb> colours;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const QRgb pixel = icon.pixel(x, y);
      if (qAlpha(pixel) == 0) {
        ++transparent;
      } else {
        QCOMPARE(qAlpha(pixel), 255);
        colours.insert(pixel);
      }
    }
  }
  QVERIFY(transparent > 0);
  QVERIFY(colours.size() <= 16);
  QVERIFY(about.convertToFormat(QImage::Format_ARGB32) !=
          icon.convertToFormat(QImage::Format_ARGB32));
  QVERIFY(!res::ProgramIcon().isNull());
}

void AboutLayoutTest::scaling_data() {
  QTest::addColumn<int>("dpi");
  QTest::newRow("120 dpi") << 120;
  QTest::newRow("144 dpi") << 144;
  QTest::newRow("192 dpi") << 192;
  QTest::newRow("72 dpi") << 72;
}

void AboutLayoutTest::scaling() {
  QFETCH(int, dpi);
  const about::Scaling scaling = about::ScalingForDpi(dpi);
  // The font follows the resolution.
  const int designPixels = about::WindowFontForDpi(96).pixelSize();
  // Its size is picked so that the line height is the design line carried to `dpi`, to a pixel
  // (the face's bitmap strikes and its outlines have different lines).
  const double wantedHeight = QFontMetrics(about::WindowFontForDpi(96)).height() * dpi / 96.0;
  QVERIFY2(std::abs(QFontMetrics(scaling.font).height() - wantedHeight) <= 1.0,
           qPrintable(QStringLiteral("line %1 px for %2 px (font %3 px, design %4 px)")
                          .arg(QFontMetrics(scaling.font).height())
                          .arg(wantedHeight)
                          .arg(scaling.font.pixelSize())
                          .arg(designPixels)));
  QVERIFY(scaling.font.family() == ui::WindowFont().family() ||
          scaling.font.family() == ui::WindowOutlineFaceFamily());
  // The factor is the new line height over the line height at 96 dpi.
  const int designHeight = QFontMetrics(about::WindowFontForDpi(96)).height();
  const int newHeight = QFontMetrics(scaling.font).height();
  QCOMPARE(scaling.design_text_height, designHeight);
  QCOMPARE(scaling.new_text_height, newHeight);
  QVERIFY2(dpi > 96 ? newHeight > designHeight : newHeight <= designHeight,
           "the line height follows the resolution");
  const auto scaled = [&](int v) {
    return int(std::floor(double(v) * newHeight / designHeight + 0.5));
  };

  // Built once at that resolution: the window and every control scale by the same factor.
  TAboutBox box(scaling);
  QCOMPARE(box.size(), QSize(scaled(kClientSize.width()), scaled(kClientSize.height())));
  QCOMPARE(box.font().pixelSize(), scaling.font.pixelSize());
  for (const ExpectedControl& want : kExpectedControls) {
    auto* control = box.findChild<QWidget*>(QString::fromLatin1(want.name));
    QVERIFY2(control != nullptr, want.name);
    QCOMPARE(control->pos(), QPoint(scaled(want.rect.left()), scaled(want.rect.top())));
    QCOMPARE(control->height(), scaled(want.rect.height()));
    if (qobject_cast<QLabel*>(control) != nullptr)
      QVERIFY(control->width() >= scaled(want.rect.width()));  // widened only to fit its text
    else
      QCOMPARE(control->width(), scaled(want.rect.width()));
    QCOMPARE(control->font().pixelSize(), scaling.font.pixelSize());
  }
}

void AboutLayoutTest::notScaledAtDesignResolution() {
  QCOMPARE(about::DisplayDpi(), 96);  // the offscreen test screen
  const about::Scaling scaling = about::ScalingForDpi(96);
  QCOMPARE(scaling.Factor(), 1.0);
  for (int v : {5, 8, 13, 88, 119, 228, 267, 305, 323}) QCOMPARE(scaling(v), v);
  QCOMPARE(about::WindowFontForDpi(96).pixelSize(), ui::WindowFont().pixelSize());
}

// Keeps a picture of the window in the working directory for a look by eye.
void AboutLayoutTest::screenshot() {
  TAboutBox box;
  box.Show();
  QVERIFY(QTest::qWaitForWindowActive(&box));
  QVERIFY(box.grab().save(QStringLiteral("about_box.png")));
}

QTEST_MAIN(AboutLayoutTest)
#include "about_layout_test.moc"
