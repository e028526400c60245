// SPDX-License-Identifier: GPL-2.0-or-later
// The main window: ground roughness, basic wind pressure, height and shape coefficient in, the
// characteristic wind load out. Its controls come from the layout table (edit_sz_layout.cpp) and
// keep their layout names; its twelve handlers are bound to their events by name.
#pragma once

#include <QGroupBox>
#include <QHash>
#include <QString>
#include <QWidget>

#include "ui/widgets/combo_box.h"
#include "ui/widgets/edit.h"
#include "ui/widgets/form_behaviour.h"
#include "ui/widgets/label.h"
#include "ui/widgets/layout.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/radio_group.h"

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  // Ends the window's behaviour first: ~QWidget hides the window and moves the activation, and
  // no handler may run on this part of the object by then.
  ~TForm1() override;

  // Controls, by their layout names.
  ui::Label* Label1;
  ui::Label* Label2;
  ui::Label* Label3;
  ui::Label* Label4;
  ui::Label* Label5;
  ui::Label* Label6;
  ui::Label* Label7;
  ui::Label* Label8;
  ui::Label* Label9;
  ui::Label* Label10;
  ui::Label* Label11;
  ui::Label* Label12;
  ui::Label* Label13;
  ui::Label* Label14;
  ui::Label* Label15;
  ui::Label* Label16;
  ui::Label* Label17;
  ui::Label* Label18;
  ui::Label* Label19;
  ui::Label* Label20;
  ui::Label* Label21;
  ui::Label* Label22;
  ui::Edit* Edit1;
  ui::Edit* Edit2;
  ui::Edit* Edit3;
  ui::PushButton* Button1;
  ui::PushButton* Button2;
  ui::PushButton* Button3;
  QGroupBox* GroupBox1;
  ui::RadioGroup* RadioGroup1;
  ui::RadioGroup* RadioGroup2;
  ui::ComboBox* ComboBox1;

  // Handlers.
  void FormActivate(QObject* Sender);
  void RadioGroup1Click(QObject* Sender);
  void RadioGroup2Click(QObject* Sender);
  void Edit1Exit(QObject* Sender);
  void Edit1KeyPress(QObject* Sender, char& Key);
  void Edit2Exit(QObject* Sender);
  void Edit2KeyPress(QObject* Sender, char& Key);
  void ComboBox1Exit(QObject* Sender);
  void ComboBox1KeyPress(QObject* Sender, char& Key);
  void Button1Click(QObject* Sender);
  void Button2Click(QObject* Sender);
  void Button3Click(QObject* Sender);

 private:
  // The controls of the layout table, their handlers bound and each fetched into its field.
  void BuildFromLayout();
  ui::HandlerTable<TForm1> Handlers();
  void FetchControls(const QHash<QString, QWidget*>& controls);
  void WriteNumbersWithSeparator();
  void ApplyCategoryRule();
  void ApplyShapeRule();

  ui::FormBehaviour* behaviour_ = nullptr;
};

// The program-wide reference, set by the program entry.
extern TForm1* Form1;
