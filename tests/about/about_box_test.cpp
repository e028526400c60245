// SPDX-License-Identifier: GPL-2.0-or-later
// The About window on its own: showing, placing, closing, keys, focus and activation, and on X11
// its window manager hints and stacking.
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "ui/about/about_box.h"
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
  void destroyingTheShownActiveWindow();

  // Under a real X server and window manager only (run_under_x11.py).
  void x11KeptOffTaskbarAndNotTransient();
  void x11EitherWindowCanLieAbove();
};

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

// The program ends (SIGTERM, SIGINT) while the About window is shown and active: destroying it
// moves the focus and activation from inside ~QWidget, and nothing may call back into the
// window then (the sanitizer build reports any such call).
void AboutBoxTest::destroyingTheShownActiveWindow() {
  QWidget main;
  main.setWindowTitle(QStringLiteral("main"));
  auto* field = new QPushButton(QStringLiteral("field"), &main);
  field->setFocus();
  main.resize(200, 100);
  main.show();
  QVERIFY(QTest::qWaitForWindowActive(&main));

  for (int round = 0; round < 2; ++round) {
    auto* box = new TAboutBox;
    QVERIFY(ShowAndActivate(*box));
    QCOMPARE(QApplication::focusWidget(), OkButton(*box));
    delete box;
    QTest::qWait(20);
    QVERIFY(main.isVisible());
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    // The window before keeps its focus control and can open the next About window.
    QCOMPARE(QApplication::focusWidget(), field);
  }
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
