// Placeholder main window until the real layout and handlers exist.
#include "ui/edit_sz/edit_sz.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("风荷载计算"));
  setFixedSize(442, 408);
}
