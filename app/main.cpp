// Placeholder program entry until the shell exists.
#include <QApplication>

#include "calc/fpu.h"
#include "calc/number_text.h"
#include "ui/about/about_box.h"
#include "ui/edit_sz/edit_sz.h"
#include "ui/widgets/classic_look.h"

int main(int argc, char* argv[]) {
  calc::fpu::InitEnvironment();
  calc::ReadDecimalSeparatorFromLocale();
  QApplication app(argc, argv);
  ui::ApplyClassicLook();
  Form1 = new TForm1;
  AboutBox = new TAboutBox;
  Form1->show();
  app.exec();
  return 0;
}
