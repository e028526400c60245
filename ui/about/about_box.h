// The About window: product name, version, scope note. Modeless, one instance, created hidden
// at start-up and owned by the application; Close hides it.
#pragma once

#include <QWidget>

class TAboutBox : public QWidget {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  // Makes the window visible (centred at its first showing only), raises and activates it.
  void Show();
};

// The program-wide reference, set by the program entry.
extern TAboutBox* AboutBox;
