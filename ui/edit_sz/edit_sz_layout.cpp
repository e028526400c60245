// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/edit_sz/edit_sz_layout.h"

namespace edit_sz {

using ui::Control;
using ui::ControlKind;

namespace {

constexpr ControlKind kLabel = ControlKind::Label;
constexpr ControlKind kEdit = ControlKind::Edit;
constexpr ControlKind kButton = ControlKind::PushButton;
constexpr ControlKind kGroup = ControlKind::GroupBox;
constexpr ControlKind kRadios = ControlKind::RadioGroup;
constexpr ControlKind kCombo = ControlKind::ComboBox;

constexpr char kGroupBox1[] = "GroupBox1";

std::vector<ui::ControlDef> MakeLayout() {
  return {
      // Below the client area: the calculate command writes the state here.
      Control(kLabel, "Label3", nullptr, 104, 424, 32, 13, "Label3"),
      Control(kLabel, "Label5", nullptr, 104, 456, 32, 13, "Label5"),
      Control(kLabel, "Label6", nullptr, 104, 480, 32, 13, "Label6"),
      Control(kLabel, "Label7", nullptr, 104, 512, 32, 13, "Label7"),
      Control(kLabel, "Label8", nullptr, 216, 424, 32, 13, "Label8"),
      Control(kLabel, "Label9", nullptr, 208, 448, 32, 13, "Label9"),
      Control(kLabel, "Label10", nullptr, 208, 480, 38, 13, "Label10"),
      Control(kLabel, "Label11", nullptr, 208, 512, 38, 13, "Label11"),
      Control(kLabel, "Label4", nullptr, 96, 312, 95, 13, "风荷载标准值：").FixedSize().Font(-11),
      // Three units under GroupBox1, never seen.
      Control(kLabel, "Label15", nullptr, 344, 40, 28, 13, "KN/m"),
      Control(kLabel, "Label16", nullptr, 373, 39, 6, 13, "2").Font(-5),
      Control(kLabel, "Label17", nullptr, 352, 48, 28, 13, "KN/m"),
      Control(kLabel, "Label18", nullptr, 381, 47, 6, 13, "2").Font(-5),
      Control(kLabel, "Label19", nullptr, 360, 56, 28, 13, "KN/m"),
      Control(kLabel, "Label20", nullptr, 389, 55, 6, 13, "2").Font(-5),
      // The unit of the result.
      Control(kLabel, "Label21", nullptr, 312, 312, 28, 13, "KN/m"),
      Control(kLabel, "Label22", nullptr, 342, 311, 6, 13, "2").Font(-5),
      Control(kButton, "Button1", nullptr, 80, 360, 73, 25, "计    算")
          .TabOrder(1)
          .OnClick("Button1Click"),
      Control(kGroup, kGroupBox1, nullptr, 24, 16, 393, 281, "请输入：").TabOrder(0),
      Control(kEdit, "Edit3", nullptr, 211, 308, 89, 24, "")
          .TabOrder(4)
          .Font(-13)
          .Disabled()
          .AccessibleName("风荷载标准值"),
      Control(kButton, "Button2", nullptr, 176, 360, 81, 25, "退    出")
          .TabOrder(2)
          .OnClick("Button2Click"),
      Control(kButton, "Button3", nullptr, 280, 360, 73, 25, "关    于")
          .TabOrder(3)
          .OnClick("Button3Click"),

      // Inside GroupBox1.
      Control(kLabel, "Label1", kGroupBox1, 212, 64, 60, 13, "计算高度："),
      Control(kLabel, "Label2", kGroupBox1, 212, 40, 60, 13, "基本风压："),
      Control(kLabel, "Label12", kGroupBox1, 344, 40, 28, 13, "KN/m"),
      Control(kLabel, "Label13", kGroupBox1, 373, 39, 6, 13, "2").Font(-5),
      Control(kLabel, "Label14", kGroupBox1, 344, 64, 8, 13, "m"),
      Control(kEdit, "Edit1", kGroupBox1, 275, 61, 60, 21, "50")
          .TabOrder(2)
          .AccessibleName("计算高度")
          .OnExit("Edit1Exit")
          .OnKeyPress("Edit1KeyPress"),
      Control(kRadios, "RadioGroup1", kGroupBox1, 16, 24, 177, 65, "地面粗糙度：")
          .TabOrder(0)
          .Columns(4)
          .Items({"A", "B", "C", "D"}, 2)
          .OnClick("RadioGroup1Click"),
      Control(kEdit, "Edit2", kGroupBox1, 275, 37, 60, 21, "0.4")
          .TabOrder(1)
          .AccessibleName("基本风压")
          .OnExit("Edit2Exit")
          .OnKeyPress("Edit2KeyPress"),
      Control(kRadios, "RadioGroup2", kGroupBox1, 16, 104, 361, 161, "体型系数：")
          .TabOrder(3)
          .Items({"墙面区1.2", "墙角区2.0", "屋面部位2.2", "檐口、雨篷、遮阳板等突出构件2.0",
                  "自定义"},
                 0)
          .OnClick("RadioGroup2Click"),
      Control(kCombo, "ComboBox1", kGroupBox1, 96, 234, 60, 21, "2.0")
          .TabOrder(4)
          .Items({"1.2", "2.0", "2.2"}, 1)
          .Disabled()
          .AccessibleName("自定义")
          .OnExit("ComboBox1Exit")
          .OnKeyPress("ComboBox1KeyPress"),
  };
}

}  // namespace

const std::vector<ui::ControlDef>& Layout() {
  static const std::vector<ui::ControlDef> layout = MakeLayout();
  return layout;
}

}  // namespace edit_sz
