// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/edit_sz/edit_sz.h"

#include <QHash>

#include <string>

#include "calc/calculation.h"
#include "calc/calculation_texts.h"
#include "calc/number_text.h"
#include "ui/about/about_box.h"
#include "ui/edit_sz/edit_sz_layout.h"
#include "ui/shell/shell.h"
#include "ui/widgets/classic_look.h"

TForm1* Form1 = nullptr;

namespace {

constexpr char kWindowName[] = "Form1";

std::string Bytes(const QString& text) {
  return text.toUtf8().toStdString();
}

QString Text(const std::string& text) {
  return QString::fromUtf8(text.c_str());
}

double TextToNumberStored(const QString& text, double& destination) {
  calc::StoreNumber(destination, calc::TextToNumber(Bytes(text)));
  return destination;
}

// An exit handler: the field's text enters the state value, or the message is shown and the
// value stays as it was.
void ExitField(const QString& text, double& destination, const char* message) {
  try {
    TextToNumberStored(text, destination);
  } catch (...) {
    shell::ShowMessage(QString::fromUtf8(message));
  }
}

// A number field takes the digits 0 to 9, the decimal separator in force and Backspace; every
// other character is dropped, the full stop too where the separator is another character.
void NumberKeyFilter(char& key) {
  if ((key >= '0' && key <= '9') || key == calc::DecimalSeparator() || key == '\b') return;
  key = '\0';
}

// A number text of the layout, written with the decimal separator in force.
QString WithSeparator(QString text) {
  return text.replace(QLatin1Char('.'), QChar::fromLatin1(calc::DecimalSeparator()));
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QString::fromUtf8(edit_sz::kCaption));
  setFont(ui::WindowFont());
  setFixedSize(edit_sz::kClientSize);
  move(edit_sz::kOuterTopLeft);
  BuildFromLayout();
  WriteNumbersWithSeparator();
  behaviour_ = new ui::FormBehaviour(this);
  behaviour_->OnActivate = [this](QObject* sender) { FormActivate(sender); };
  Button1->setFocus();  // the window's first focus control
}

TForm1::~TForm1() {
  delete behaviour_;
  behaviour_ = nullptr;
}

void TForm1::BuildFromLayout() {
  ui::HandlerTable<TForm1> handlers = Handlers();
  const QHash<QString, QWidget*> controls =
      ui::BuildControls(this, edit_sz::Layout(), handlers.Lookup());
  handlers.CheckAllBound(kWindowName);
  FetchControls(controls);
}

// Every handler, by the name the layout binds it with.
ui::HandlerTable<TForm1> TForm1::Handlers() {
  return ui::HandlerTable<TForm1>(this,
                                  {
                                      {"RadioGroup1Click", &TForm1::RadioGroup1Click, nullptr},
                                      {"RadioGroup2Click", &TForm1::RadioGroup2Click, nullptr},
                                      {"Edit1Exit", &TForm1::Edit1Exit, nullptr},
                                      {"Edit2Exit", &TForm1::Edit2Exit, nullptr},
                                      {"ComboBox1Exit", &TForm1::ComboBox1Exit, nullptr},
                                      {"Button1Click", &TForm1::Button1Click, nullptr},
                                      {"Button2Click", &TForm1::Button2Click, nullptr},
                                      {"Button3Click", &TForm1::Button3Click, nullptr},
                                      {"Edit1KeyPress", nullptr, &TForm1::Edit1KeyPress},
                                      {"Edit2KeyPress", nullptr, &TForm1::Edit2KeyPress},
                                      {"ComboBox1KeyPress", nullptr, &TForm1::ComboBox1KeyPress},
                                  });
}

// Every control of the layout into its field, checked: a row renamed or of another class, or a
// row no field takes, fails the construction.
void TForm1::FetchControls(const QHash<QString, QWidget*>& controls) {
  int fetched = 0;
  const auto fetch = [&](auto*& field, const char* name) {
    ui::FetchControl(controls, field, name, kWindowName);
    ++fetched;
  };
  fetch(Label1, "Label1");
  fetch(Label2, "Label2");
  fetch(Label3, "Label3");
  fetch(Label4, "Label4");
  fetch(Label5, "Label5");
  fetch(Label6, "Label6");
  fetch(Label7, "Label7");
  fetch(Label8, "Label8");
  fetch(Label9, "Label9");
  fetch(Label10, "Label10");
  fetch(Label11, "Label11");
  fetch(Label12, "Label12");
  fetch(Label13, "Label13");
  fetch(Label14, "Label14");
  fetch(Label15, "Label15");
  fetch(Label16, "Label16");
  fetch(Label17, "Label17");
  fetch(Label18, "Label18");
  fetch(Label19, "Label19");
  fetch(Label20, "Label20");
  fetch(Label21, "Label21");
  fetch(Label22, "Label22");
  fetch(Edit1, "Edit1");
  fetch(Edit2, "Edit2");
  fetch(Edit3, "Edit3");
  fetch(Button1, "Button1");
  fetch(Button2, "Button2");
  fetch(Button3, "Button3");
  fetch(GroupBox1, "GroupBox1");
  fetch(RadioGroup1, "RadioGroup1");
  fetch(RadioGroup2, "RadioGroup2");
  fetch(ComboBox1, "ComboBox1");
  if (fetched != controls.size()) {
    ui::FailLayout(kWindowName, "a row of the layout has no field in TForm1");
  }
}

// The layout writes its numbers with a full stop. Where the decimal separator is another
// character, the initial texts of Edit2 and ComboBox1 and the combo box's items are written with
// it, once, so that they read as numbers; the radio captions ("墙面区1.2") are names and stay.
void TForm1::WriteNumbersWithSeparator() {
  if (calc::DecimalSeparator() == '.') return;
  Edit2->setText(WithSeparator(Edit2->text()));
  const QString text = ComboBox1->Text();
  for (int i = 0; i < ComboBox1->count(); ++i) {
    ComboBox1->setItemText(i, WithSeparator(ComboBox1->itemText(i)));
  }
  ComboBox1->SetText(WithSeparator(text));
}

// RoughnessCategory from the roughness selection: A to D are 1 to 4.
void TForm1::ApplyCategoryRule() {
  calc::RoughnessCategory = calc::CategoryForIndex(RadioGroup1->ItemIndex());
}

// The combo box is enabled only for the custom item; ShapeCoefficient becomes the preset of the
// selected item, or the custom value typed in the combo box.
void TForm1::ApplyShapeRule() {
  const int index = RadioGroup2->ItemIndex();
  double preset = 0.0;
  const bool isPreset = calc::ShapePresetForIndex(index, preset);
  ComboBox1->setEnabled(!isPreset);
  if (isPreset) {
    calc::ShapeCoefficient = preset;
  } else {
    TextToNumberStored(ComboBox1->Text(), calc::ShapeCoefficient);
  }
}

void TForm1::FormActivate(QObject*) {
  ApplyCategoryRule();
  ApplyShapeRule();
  TextToNumberStored(Edit1->text(), calc::CalcHeight);
  TextToNumberStored(Edit2->text(), calc::BasicPressure);
}

void TForm1::RadioGroup1Click(QObject*) {
  ApplyCategoryRule();
}

void TForm1::RadioGroup2Click(QObject*) {
  ApplyShapeRule();
}

void TForm1::Edit1Exit(QObject*) {
  ExitField(Edit1->text(), calc::CalcHeight, "计算高度输入有误!");
}

void TForm1::Edit1KeyPress(QObject*, char& Key) {
  NumberKeyFilter(Key);
}

void TForm1::Edit2Exit(QObject*) {
  ExitField(Edit2->text(), calc::BasicPressure, "基本风压输入有误!");
}

void TForm1::Edit2KeyPress(QObject*, char& Key) {
  NumberKeyFilter(Key);
}

void TForm1::ComboBox1Exit(QObject*) {
  ExitField(ComboBox1->Text(), calc::ShapeCoefficient, "体型系数输入有误!");
}

void TForm1::ComboBox1KeyPress(QObject*, char& Key) {
  NumberKeyFilter(Key);
}

void TForm1::Button1Click(QObject*) {
  // A failing calculation raises before the first text is written: all nine keep what they show.
  const calc::WindLoadTexts texts = calc::CalculateWindLoadWithTexts().texts;
  Edit3->setText(Text(texts.windLoad));
  // The labels below the client area, each with the value it receives.
  Label3->SetCaption(Text(texts.category));
  Label5->SetCaption(Text(texts.shapeCoefficient));
  Label6->SetCaption(Text(texts.height));
  Label7->SetCaption(Text(texts.basicPressure));
  Label8->SetCaption(Text(texts.heightCoefficient));
  Label9->SetCaption(Text(texts.gustCoefficient));
  Label10->SetCaption(Text(texts.fluctuationCoefficient));
  Label11->SetCaption(Text(texts.windLoad));
}

void TForm1::Button2Click(QObject*) {
  close();
}

void TForm1::Button3Click(QObject*) {
  if (TAboutBox* about = AboutBoxToShow()) about->Show();
}
