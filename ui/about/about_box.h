// SPDX-License-Identifier: GPL-2.0-or-later
// The About window: product name, version, scope note. Modeless, one instance, owned by the
// application and built when it is first shown (AboutBoxToShow); Close hides it.
#pragma once

#include <QPointer>
#include <QWidget>

class QFrame;
class QPushButton;

namespace about {
struct Scaling;
}

class TAboutBox : public QWidget {
  Q_OBJECT

 public:
  // Built for the display's resolution (about::DisplayDpi()).
  explicit TAboutBox(QWidget* parent = nullptr);
  // Built for the resolution `scaling` describes (about::ScalingForDpi()).
  explicit TAboutBox(const about::Scaling& scaling, QWidget* parent = nullptr);
  // Cuts the window's links to the application first: ~QWidget hides the window and moves the
  // focus, and nothing may call back into this part of the object by then.
  ~TAboutBox() override;

  // Makes the window visible (centred at its first showing only), raises and activates it.
  void Show();
  // Hides the window, as OK, the close box and Alt+F4 do. If it was the active window, the
  // program's other window that was active before it becomes active again.
  void Close();

  // The result the last click on OKButton left; 0 before the first. Nothing depends on it.
  int ModalResult() const { return modal_result_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OKButtonClick();

  void PlaceAtScreenCentre();
  void CorrectCentreForFrame();
  void RememberWindowBefore(QWidget* old_focus, QWidget* new_focus);
  QWidget* WindowToActivateAfterClose() const;

  QFrame* Panel1 = nullptr;
  QPushButton* OKButton = nullptr;

  int modal_result_ = 0;
  bool shown_before_ = false;
  bool centring_ = false;  // first showing: waiting for the frame to be known
  bool pass_activation_ = false;
  QPointer<QWidget> window_before_;  // the program window that was active before this one
  QMetaObject::Connection focus_watch_;
};

// The program-wide reference: built at the first AboutBoxToShow once the program entry has asked
// for that (BuildAboutBoxOnFirstShow), or set by whoever builds it.
extern TAboutBox* AboutBox;
// Lets AboutBoxToShow build the window the first time it is wanted: the program starts without
// building a window it may never show.
void BuildAboutBoxOnFirstShow();
// The About window to show: AboutBox, built now where the program asked for that and it is not
// built yet; nullptr where the program has none.
TAboutBox* AboutBoxToShow();
