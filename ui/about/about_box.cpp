// Placeholder About window: an empty hidden window until the real one exists.
#include "ui/about/about_box.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent) : QWidget(parent, Qt::Dialog) {
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(323, 267);
}

void TAboutBox::Show() {
  show();
  raise();
  activateWindow();
}
