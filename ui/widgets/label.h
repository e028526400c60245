// SPDX-License-Identifier: GPL-2.0-or-later
// A label: one line of plain text, left- and top-aligned, drawn over its parent's colour. An
// auto-sized label takes the extent of its text whenever its text or font changes and keeps its
// left and top.
#pragma once

#include <QLabel>

namespace ui {

class Label : public QLabel {
  Q_OBJECT

 public:
  explicit Label(QWidget* parent = nullptr);

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on);

  QString Caption() const { return text(); }
  void SetCaption(const QString& caption);

  // The extent of `text` in `font`: its advance width and the font's line height.
  static QSize TextExtent(const QString& text, const QFont& font);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void FitToText();

  bool autoSize_ = true;
};

}  // namespace ui
