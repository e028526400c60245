// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/ui/form_driver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include "app/program_hooks.h"
#include "calc/calculation.h"
#include "calc/number_text.h"
#include "ui/widgets/classic_look.h"

namespace test {

void InitProgram() {
  app::InstallProgramHooks();
  ui::ApplyClassicLook();
  calc::SetDecimalSeparator('.');
}

void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

std::unique_ptr<TForm1> ShowFreshForm() {
  calc::ResetCalculationState();
  auto form = std::make_unique<TForm1>();
  Form1 = form.get();
  form->show();
  // Every test that drives the window relies on its activation (the first activation reads
  // the inputs, keys go to the active window): a window that never becomes active fails the
  // running test function, or the whole suite when called from initTestCase.
  if (!QTest::qWaitForWindowActive(form.get())) {
    QTest::qFail("the main window did not become active", __FILE__, __LINE__);
  }
  Settle();
  return form;
}

QWidget* ControlAt(QWidget* window, QPoint position) {
  QWidget* control = window->childAt(position);
  return control != nullptr ? control : window;
}

void ClickAt(QWidget* window, QPoint position, Qt::MouseButton button) {
  QWidget* control = ControlAt(window, position);
  const QPoint local = control->mapFrom(window, position);
  QTest::mouseClick(control, button, Qt::NoModifier, local);
  Settle();
}

void Click(QWidget* control, Qt::MouseButton button) {
  QWidget* window = control->window();
  ClickAt(window, control->mapTo(window, control->rect().center()), button);
}

QWidget* Focus() {
  QWidget* focus = QApplication::focusWidget();
  return focus != nullptr ? focus : QApplication::activeWindow();
}

void Key(int key, Qt::KeyboardModifiers modifiers) {
  QWidget* target = Focus();
  if (target == nullptr) return;
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
  Settle();
}

void Type(const QString& text) {
  for (const QChar c : text) {
    QWidget* target = Focus();
    if (target == nullptr) return;
    if (c.unicode() < 0x80 && c.isPrint()) {
      QTest::keyClick(target, c.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    Settle();
  }
}

QString DialogText(QWidget* dialog) {
  QStringList texts;
  for (const QLabel* label : dialog->findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) texts.append(label->text());
  }
  return texts.join(QLatin1Char('\n'));
}

DialogCatcher::DialogCatcher() {
  timer_.setInterval(5);
  connect(&timer_, &QTimer::timeout, this, &DialogCatcher::Poll);
  timer_.start();
}

void DialogCatcher::Poll() {
  QWidget* dialog = QApplication::activeModalWidget();
  if (dialog == nullptr || !dialog->isVisible()) return;
  texts_.append(DialogText(dialog));
  QTest::keyClick(dialog, Qt::Key_Return);
}

}  // namespace test
