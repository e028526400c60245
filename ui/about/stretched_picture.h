// SPDX-License-Identifier: GPL-2.0-or-later
// A picture drawn over the whole widget, stretched without keeping its proportions and without
// smoothing, like a classic stretched bitmap: each pixel becomes a block of screen pixels.
#pragma once

#include <QImage>
#include <QWidget>

namespace about {

class StretchedPicture : public QWidget {
  Q_OBJECT

 public:
  explicit StretchedPicture(QWidget* parent = nullptr);

  void SetImage(const QImage& image);
  const QImage& Image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
};

}  // namespace about
