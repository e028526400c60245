// SPDX-License-Identifier: GPL-2.0-or-later
// Helpers of the design window's tests: fields set as the user sets them, the sheet's own output
// for the same arguments.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <sstream>
#include <string>
#include <vector>

#include "sheet/cli/run.h"
#include "ui/design/design_window.h"
#include "ui/design/input_form.h"

namespace design_test {

// Gives this test process settings of its own, in a folder removed at its end: suites run side
// by side, and a shared settings file would let one suite's window change another's. Called
// before the application object exists.
inline void IsolateSettings() {
  static QTemporaryDir folder;
  qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
}

// Lets the window's zero-time recalculation run.
inline void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Sets a field by the key of its option: the text of a line or editable list (its item when the
// text is an item's word), the word of a choice, "true"/"" for a check box.
inline void SetField(design::DesignWindow& window, const QString& key, const QString& value) {
  QWidget* editor = window.Form()->Editor(key);
  QVERIFY2(editor != nullptr, qPrintable("no field " + key));
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    edit->setText(value);
  } else if (auto* box = qobject_cast<QComboBox*>(editor)) {
    if (box->isEditable()) {
      // A word of the list is chosen from it, anything else typed.
      const int item = box->findData(value);
      if (item >= 0) {
        box->setCurrentIndex(item);
      } else {
        box->setEditText(value);
      }
    } else {
      const int index = box->findData(value);
      QVERIFY2(index >= 0, qPrintable(key + " has no choice " + value));
      box->setCurrentIndex(index);
    }
  } else if (auto* check = qobject_cast<QCheckBox*>(editor)) {
    check->setChecked(value == QLatin1String("true"));
  }
}

// Fields from "key=value" items, in order.
inline void SetFields(design::DesignWindow& window, const QStringList& items) {
  for (const QString& item : items) {
    const qsizetype at = item.indexOf(QLatin1Char('='));
    SetField(window, item.left(at), item.mid(at + 1));
  }
  Settle();
}

inline std::vector<std::string> Arguments(const QStringList& args) {
  std::vector<std::string> list;
  for (const QString& a : args) list.push_back(a.toStdString());
  return list;
}

// What morvane-sheet writes on standard output for `args`, with its exit status.
inline std::string SheetOutput(const std::vector<std::string>& args, int* status = nullptr) {
  std::ostringstream out, err;
  const int code = sheet::Run(args, out, err);
  if (status != nullptr) *status = code;
  return out.str();
}

}  // namespace design_test
