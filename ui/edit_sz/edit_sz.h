// The main window: ground roughness, basic wind pressure, height and shape coefficient in, the
// characteristic wind load out.
#pragma once

#include <QWidget>

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
};

// The program-wide reference, set by the program entry.
extern TForm1* Form1;
