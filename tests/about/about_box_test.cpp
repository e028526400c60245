// The About window on its own: layout, pictures, showing, closing, keys, focus and scaling.
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <set>

#include "res/pictures.h"
#include "ui/about/about_box.h"
#include "ui/about/about_layout.h"
#include "ui/about/about_scaling.h"
#include "ui/about/stretched_picture.h"
#include "ui/widgets/classic_look.h"

namespace {

QPushButton* OkButton(TAboutBox& box) {
  return box.findChild<QPushButton*>(QStringLiteral("OKButton"));
}

// Shows the box the way the about button does and waits until it is the active window.
bool ShowAndActivate(TAboutBox& box) {
  box.Show();
  return QTest::qWaitForWindowActive(&box);
}

bool OnX11() {
  return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Output of xprop for the given window (or the root window for 0).
QString XProp(WId window, const QStringList& properties) {
  QProcess xprop;
  QStringList args;
  if (window == 0)
    args << QStringLiteral("-root");
  else
    args << QStringLiteral("-id") << QString::number(window);
  xprop.start(QStringLiteral("xprop"), args + properties);
  xprop.waitForFinished(10000);
  return QString::fromUtf8(xprop.readAllStandardOutput());
}

// The program's client windows from bottom to top, as the window manager stacks them.
QList<WId> StackingOrder() {
  const QString line = XProp(0, {QStringLiteral("_NET_CLIENT_LIST_STACKING")});
  QList<WId> ids;
  const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
  for (auto it = hex.globalMatch(line); it.hasNext();)
    ids << WId(it.next().captured().toULongLong(nullptr, 16));
  return ids;
}

QPoint ExpectedCentre(const QSize& outer) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  return screen.topLeft() + QPoint(qMax(0, (screen.width() - outer.width()) / 2),
                                   qMax(0, (screen.height() - outer.height()) / 2));
}

}  // namespace

class AboutBoxTest : public QObject {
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

  void firstShowingIsCentredByOuterSize();
  void laterShowingIsWhereItWasLeft();
  void showWhileOpenOnlyActivates();
  void closing_data();
  void closing();
  void keysThatDoNotClose_data();
  void keysThatDoNotClose();
  void focusAndDefaultButton();
  void closingReturnsActivationToTheWindowBefore();
  void closingNeverEndsTheProgram();

  void scaling_data();
  void scaling();
  void notScaledAtDesignResolution();
  void screenshot();

  // Under a real X server and window manager only (run_under_x11.py).
  void x11KeptOffTaskbarAndNotTransient();
  void x11EitherWindowCanLieAbove();
};

void AboutBoxTest::windowProperties() {
  TAboutBox box;
  QCOMPARE(box.windowTitle(), QStringLiteral("About"));
  QCOMPARE(box.size(), QSize(323, 267));
  QCOMPARE(box.minimumSize(), QSize(323, 267));
  QCOMPARE(box.maximumSize(), QSize(323, 267));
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

void AboutBoxTest::controls_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("className");
  QTest::addColumn<QString>("parentName");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("text");

  const auto row = [](const char* name, const char* cls, const char* parent, QRect rect,
                      const char* text) {
    QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(cls)
                        << QString::fromLatin1(parent) << rect << QString::fromUtf8(text);
  };
  row("Panel1", "QFrame", "AboutBox", QRect(8, 8, 305, 209), "");
  row("OKButton", "about::DefaultPushButton", "AboutBox", QRect(119, 228, 75, 25), "OK");
  row("ProgramIcon", "about::StretchedPicture", "Panel1", QRect(8, 8, 65, 57), "");
  row("ProductName", "QLabel", "Panel1", QRect(88, 16, 121, 13), "Morvane");
  row("Version", "QLabel", "Panel1", QRect(88, 40, 15, 13), "1.0");
  row("Label1", "QLabel", "Panel1", QRect(5, 88, 244, 13), "本软件适用于围护结构（2003规范），");
  row("Label2", "QLabel", "Panel1", QRect(5, 104, 292, 13),
      "且只得用于辅助性计算，计算结果由设计者本人");
  row("Label3", "QLabel", "Panel1", QRect(5, 120, 220, 13), "决定，与软件设计者本人无关。");
  // The four maker lines: our own texts, only their places are fixed.
  row("Notice", "QLabel", "Panel1", QRect(5, 136, 268, 13), nullptr);
  row("Label4", "QLabel", "Panel1", QRect(189, 156, 108, 13), nullptr);
  row("Label5", "QLabel", "Panel1", QRect(197, 172, 92, 13), nullptr);
  row("Label6", "QLabel", "Panel1", QRect(96, 192, 201, 13), nullptr);
}

void AboutBoxTest::controls() {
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

void AboutBoxTest::labelsAreOneLineOpaqueAndFit() {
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

void AboutBoxTest::panelHasEtchedBevel() {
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

void AboutBoxTest::pictureIsStretchedWithoutSmoothing() {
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

void AboutBoxTest::picturesAreOurOwn() {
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

void AboutBoxTest::firstShowingIsCentredByOuterSize() {
  TAboutBox box;
  QVERIFY(ShowAndActivate(box));
  const QSize outer = box.frameGeometry().size();
  QVERIFY2(outer != box.size(), "the test platform draws a frame around windows");
  QTRY_COMPARE(box.frameGeometry().topLeft(), ExpectedCentre(outer));
}

void AboutBoxTest::laterShowingIsWhereItWasLeft() {
  TAboutBox box;
  QVERIFY(ShowAndActivate(box));
  QTRY_COMPARE(box.frameGeometry().topLeft(), ExpectedCentre(box.frameGeometry().size()));
  const QPoint dragged(40, 30);
  box.move(dragged);
  QTRY_COMPARE(box.pos(), dragged);
  box.Close();
  QTRY_VERIFY(!box.isVisible());
  QVERIFY(ShowAndActivate(box));
  QTest::qWait(50);
  QCOMPARE(box.pos(), dragged);
  // And again without moving it: still there, not back in the middle.
  box.Close();
  QVERIFY(ShowAndActivate(box));
  QTest::qWait(50);
  QCOMPARE(box.pos(), dragged);
}

void AboutBoxTest::showWhileOpenOnlyActivates() {
  QWidget other;
  other.setWindowTitle(QStringLiteral("other"));
  other.resize(200, 100);
  TAboutBox box;
  QVERIFY(ShowAndActivate(box));
  const QPoint placed = box.pos();

  other.show();
  other.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  QVERIFY(box.isVisible());  // modeless: stays open behind the other window

  QSignalSpy shown(box.windowHandle(), &QWindow::visibleChanged);
  box.Show();
  QVERIFY(QTest::qWaitForWindowActive(&box));
  QCOMPARE(shown.count(), 0);  // not hidden and shown again, just activated
  QCOMPARE(box.pos(), placed);
  QCOMPARE(QApplication::focusWidget(), OkButton(box));
  int aboutWindows = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<TAboutBox*>(w) != nullptr && w->isVisible()) ++aboutWindows;
  QCOMPARE(aboutWindows, 1);
}

void AboutBoxTest::closing_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<int>("modalResult");
  QTest::newRow("click on OK") << "click" << 1;
  QTest::newRow("Enter") << "return" << 1;
  QTest::newRow("keypad Enter") << "enter" << 1;
  QTest::newRow("Space on OK") << "space" << 1;
  QTest::newRow("close box or Alt+F4 (window manager close request)") << "wm" << 0;
  QTest::newRow("Close()") << "close" << 0;
}

void AboutBoxTest::closing() {
  QFETCH(QString, how);
  QFETCH(int, modalResult);
  TAboutBox box;
  QVERIFY(ShowAndActivate(box));
  QPushButton* ok = OkButton(box);
  if (how == QLatin1String("click")) {
    QTest::mouseClick(ok, Qt::LeftButton);
  } else if (how == QLatin1String("return")) {
    QTest::keyClick(box.windowHandle(), Qt::Key_Return);
  } else if (how == QLatin1String("enter")) {
    QTest::keyClick(box.windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
  } else if (how == QLatin1String("space")) {
    QTest::keyClick(box.windowHandle(), Qt::Key_Space);
  } else if (how == QLatin1String("wm")) {
    QVERIFY(box.windowHandle()->close());
  } else {
    box.Close();
  }
  QTRY_VERIFY(!box.isVisible());
  QCOMPARE(box.ModalResult(), modalResult);
  // Hidden, not destroyed: the same window with the same controls shows again.
  QVERIFY(ShowAndActivate(box));
  QCOMPARE(OkButton(box), ok);
}

void AboutBoxTest::keysThatDoNotClose_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
  QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
  QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier);
  QTest::newRow("Alt+Enter") << int(Qt::Key_Return) << int(Qt::AltModifier);
  QTest::newRow("Ctrl+keypad Enter")
      << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier);
  QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier);
  QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier);
}

void AboutBoxTest::keysThatDoNotClose() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  TAboutBox box;
  QVERIFY(ShowAndActivate(box));
  QTest::keyClick(box.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QTest::qWait(50);
  QVERIFY(box.isVisible());
  QCOMPARE(box.ModalResult(), 0);
  QCOMPARE(QApplication::focusWidget(), OkButton(box));
}

void AboutBoxTest::focusAndDefaultButton() {
  TAboutBox box;
  QVERIFY(ShowAndActivate(box));
  QPushButton* ok = OkButton(box);
  QCOMPARE(QApplication::focusWidget(), ok);
  QVERIFY(ok->isDefault());
  // The default button's outline: the style's darkest colour around the button face.
  const QImage face = ok->grab().toImage();
  QCOMPARE(face.pixelColor(ok->width() / 2, 0), ok->palette().color(QPalette::Shadow));
  QCOMPARE(face.pixelColor(0, ok->height() / 2), ok->palette().color(QPalette::Shadow));
}

void AboutBoxTest::closingReturnsActivationToTheWindowBefore() {
  QWidget main;
  main.setWindowTitle(QStringLiteral("main"));
  auto* field = new QPushButton(QStringLiteral("field"), &main);
  field->setFocus();
  main.resize(200, 100);
  main.show();
  QVERIFY(QTest::qWaitForWindowActive(&main));

  TAboutBox box;
  QVERIFY(ShowAndActivate(box));
  QTest::keyClick(box.windowHandle(), Qt::Key_Return);
  QTRY_VERIFY(!box.isVisible());
  QTRY_COMPARE(QApplication::activeWindow(), &main);
  QCOMPARE(QApplication::focusWidget(), field);
}

void AboutBoxTest::closingNeverEndsTheProgram() {
  TAboutBox box;
  QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
  QVERIFY(ShowAndActivate(box));
  box.Close();
  QTRY_VERIFY(!box.isVisible());
  QTest::qWait(50);
  QCOMPARE(lastClosed.count(), 0);
}

void AboutBoxTest::scaling_data() {
  QTest::addColumn<int>("dpi");
  QTest::newRow("120 dpi") << 120;
  QTest::newRow("144 dpi") << 144;
  QTest::newRow("192 dpi") << 192;
  QTest::newRow("72 dpi") << 72;
}

void AboutBoxTest::scaling() {
  QFETCH(int, dpi);
  const about::Scaling scaling = about::ScalingForDpi(dpi);
  // The font follows the resolution.
  const int designPixels = about::WindowFontForDpi(96).pixelSize();
  QCOMPARE(scaling.font.pixelSize(), qRound(designPixels * dpi / 96.0));
  QCOMPARE(scaling.font.family(), ui::WindowFont().family());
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
  QCOMPARE(box.size(), QSize(scaled(323), scaled(267)));
  QCOMPARE(box.font().pixelSize(), scaling.font.pixelSize());
  for (const about::ControlSpec& spec : about::kAboutControls) {
    auto* control = box.findChild<QWidget*>(QString::fromLatin1(spec.name));
    QVERIFY(control != nullptr);
    QCOMPARE(control->pos(), QPoint(scaled(spec.left), scaled(spec.top)));
    QCOMPARE(control->height(), scaled(spec.height));
    if (spec.kind == about::ControlKind::Label)
      QVERIFY(control->width() >= scaled(spec.width));  // widened only to fit a wider text
    else
      QCOMPARE(control->width(), scaled(spec.width));
    QCOMPARE(control->font().pixelSize(), scaling.font.pixelSize());
  }
}

void AboutBoxTest::notScaledAtDesignResolution() {
  QCOMPARE(about::DisplayDpi(), 96);  // the offscreen test screen
  const about::Scaling scaling = about::ScalingForDpi(96);
  QCOMPARE(scaling.Factor(), 1.0);
  for (int v : {5, 8, 13, 88, 119, 228, 267, 305, 323}) QCOMPARE(scaling(v), v);
  QCOMPARE(about::WindowFontForDpi(96).pixelSize(), ui::WindowFont().pixelSize());
}

// Keeps a picture of the window in the working directory for a look by eye.
void AboutBoxTest::screenshot() {
  TAboutBox box;
  QVERIFY(ShowAndActivate(box));
  QVERIFY(box.grab().save(QStringLiteral("about_box.png")));
}

void AboutBoxTest::x11KeptOffTaskbarAndNotTransient() {
  if (!OnX11()) QSKIP("needs an X server and a window manager");
  QWidget main;
  main.resize(200, 100);
  main.show();
  QVERIFY(QTest::qWaitForWindowActive(&main));
  TAboutBox box;
  for (int showing = 0; showing < 2; ++showing) {  // the request is made again at each showing
    QVERIFY(ShowAndActivate(box));
    const QString props =
        XProp(box.winId(), {QStringLiteral("_NET_WM_STATE"), QStringLiteral("WM_TRANSIENT_FOR")});
    QVERIFY2(props.contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR")), qPrintable(props));
    QVERIFY2(props.contains(QLatin1String("WM_TRANSIENT_FOR:  not found")), qPrintable(props));
    box.Close();
    QTRY_VERIFY(!box.isVisible());
    QTRY_VERIFY(main.isActiveWindow());
  }
  const QString mainProps = XProp(main.winId(), {QStringLiteral("_NET_WM_STATE")});
  QVERIFY2(!mainProps.contains(QLatin1String("SKIP_TASKBAR")), qPrintable(mainProps));
}

void AboutBoxTest::x11EitherWindowCanLieAbove() {
  if (!OnX11()) QSKIP("needs an X server and a window manager");
  QWidget main;
  main.setGeometry(QGuiApplication::primaryScreen()->geometry().center().x() - 200, 150, 400, 400);
  main.show();
  QVERIFY(QTest::qWaitForWindowActive(&main));
  TAboutBox box;
  QVERIFY(ShowAndActivate(box));
  const auto above = [](QWidget& upper, QWidget& lower) {
    const QList<WId> order = StackingOrder();
    return order.indexOf(upper.winId()) > order.indexOf(lower.winId()) &&
           order.indexOf(lower.winId()) >= 0;
  };
  QTRY_VERIFY(above(box, main));
  main.raise();
  main.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&main));
  QTRY_VERIFY2(above(main, box), "the main window can lie above the About window");
  QVERIFY(box.isVisible());
  box.Show();
  QVERIFY(QTest::qWaitForWindowActive(&box));
  QTRY_VERIFY(above(box, main));
}

QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
