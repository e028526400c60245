// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/about/about_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include "ui/about/about_layout.h"
#include "ui/about/about_scaling.h"
#include "ui/shell/shell.h"
#include "ui/shell/window_placement.h"
#include "ui/shell/x11_properties.h"
#include "ui/widgets/layout.h"

TAboutBox* AboutBox = nullptr;

namespace {

bool g_buildOnFirstShow = false;

// A fixed dialog frame with a caption and a close button only. A plain window rather than
// Qt::Dialog or Qt::Tool: on X11 Qt makes those transient for the program's other windows,
// which keeps them above the main window; this window and the main window must be able to lie
// above one another in either order. KeepOutOfTaskbar() keeps it off the taskbar instead.
constexpr Qt::WindowFlags kWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

}  // namespace

void BuildAboutBoxOnFirstShow() {
  g_buildOnFirstShow = true;
}

TAboutBox* AboutBoxToShow() {
  if (AboutBox == nullptr && g_buildOnFirstShow) AboutBox = new TAboutBox;
  return AboutBox;
}

TAboutBox::TAboutBox(QWidget* parent)
    : TAboutBox(about::ScalingForDpi(about::DisplayDpi()), parent) {}

TAboutBox::TAboutBox(const about::Scaling& scaling, QWidget* parent)
    : QWidget(parent, kWindowFlags) {
  setObjectName(QStringLiteral("AboutBox"));
  // Closing this window never ends the program, and an open About window never keeps the
  // program running once the main window has closed.
  setAttribute(Qt::WA_QuitOnClose, false);

  // No icon in the caption bar: a window without an icon of its own would show the program's.
  QPixmap blank(16, 16);
  blank.fill(Qt::transparent);
  setWindowIcon(QIcon(blank));

  const QHash<QString, QWidget*> controls = about::BuildAboutLayout(this, scaling);
  ui::FetchControl(controls, Panel1, "Panel1", "AboutBox");
  ui::FetchControl(controls, OKButton, "OKButton", "AboutBox");

  // The only control that takes the focus: it has it whenever the window is active.
  OKButton->setFocus();
  connect(OKButton, &QPushButton::clicked, this, [this] {
    shell::Guarded([this] {
      modal_result_ = about::kOKButtonModalResult;
      OKButtonClick();
    });
  });
  focus_watch_ = connect(qApp, &QApplication::focusChanged, this, &TAboutBox::RememberWindowBefore);
}

TAboutBox::~TAboutBox() {
  disconnect(focus_watch_);
  if (centring_ && windowHandle() != nullptr) windowHandle()->removeEventFilter(this);
  centring_ = false;
}

void TAboutBox::OKButtonClick() {
  Close();
}

void TAboutBox::Show() {
  if (!isVisible()) {
    if (!shown_before_) {
      shown_before_ = true;
      PlaceAtScreenCentre();
    }
    show();
  }
  raise();
  activateWindow();
}

void TAboutBox::Close() {
  close();
}

void TAboutBox::PlaceAtScreenCentre() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // The frame is known only once the window manager has framed the mapped window (X11). Until
  // then assume the frame of the program's other windows, and correct on the first expose.
  const QSize outer = size().grownBy(shell::ExpectedFrameMargins(this));
  move(shell::CentredTopLeft(screen->geometry(), outer));
  winId();  // creates the native window so that its expose can be watched
  centring_ = true;
  windowHandle()->installEventFilter(this);
}

void TAboutBox::CorrectCentreForFrame() {
  centring_ = false;
  windowHandle()->removeEventFilter(this);
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect frame = frameGeometry();
  const QPoint centre = shell::CentredTopLeft(screen->geometry(), frame.size());
  if (frame.topLeft() != centre) move(centre);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
  if (centring_ && watched == windowHandle() && event->type() == QEvent::Expose &&
      windowHandle()->isExposed()) {
    CorrectCentreForFrame();
  }
  return QWidget::eventFilter(watched, event);
}

void TAboutBox::showEvent(QShowEvent* event) {
  // Sent before the window is mapped, whoever shows it (Show, or the shell restoring the
  // program's windows after a minimise).
  if (!event->spontaneous()) shell::KeepOutOfTaskbar(this);
  QWidget::showEvent(event);
}

void TAboutBox::closeEvent(QCloseEvent* event) {
  // Nothing vetoes the close; accepting it hides the window, which keeps all its controls.
  pass_activation_ = isActiveWindow();
  event->accept();
}

void TAboutBox::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!pass_activation_) return;
  pass_activation_ = false;
  if (QWidget* next = WindowToActivateAfterClose()) {
    next->raise();
    next->activateWindow();
  }
}

void TAboutBox::RememberWindowBefore(QWidget* old_focus, QWidget* new_focus) {
  if (old_focus == nullptr || new_focus == nullptr) return;
  QWidget* before = old_focus->window();
  if (new_focus->window() == this && before != this && !before->isModal()) {
    window_before_ = before;
  }
}

QWidget* TAboutBox::WindowToActivateAfterClose() const {
  const auto usable = [this](const QWidget* w) {
    return w != nullptr && w != this && w->isVisible() && w->isEnabled() && !w->isMinimized() &&
           (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog);
  };
  if (usable(window_before_)) return window_before_;
  const auto windows = QApplication::topLevelWidgets();
  for (QWidget* w : windows) {
    if (usable(w)) return w;
  }
  return nullptr;
}
