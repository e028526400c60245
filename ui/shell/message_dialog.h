// SPDX-License-Identifier: GPL-2.0-or-later
// The simple message dialog: one text, word-wrapped at half the screen width, and one centred
// "OK" button that is both the default and the cancel button.
#pragma once

#include <QDialog>
#include <QLabel>

class QPushButton;

namespace shell {

// The text pane: a plain-text label of fixed size that wraps at word boundaries and breaks a
// word only when that word alone is wider than the pane.
class MessageText : public QLabel {
 public:
  MessageText(const QString& text, int maxWidth, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int flags_;
};

class MessageDialog : public QDialog {
 public:
  MessageDialog(const QString& title, const QString& text, QWidget* parent = nullptr);

  QLabel* Text() const { return text_; }
  QPushButton* OkButton() const { return ok_; }

 private:
  MessageText* text_;
  QPushButton* ok_;
};

}  // namespace shell
