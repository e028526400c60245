// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/about/stretched_picture.h"

#include <QPainter>

namespace about {

StretchedPicture::StretchedPicture(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void StretchedPicture::SetImage(const QImage& image) {
  image_ = image;
  update();
}

void StretchedPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (image_.isNull()) {
    painter.fillRect(rect(), palette().window());
    return;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(rect(), image_);
}

}  // namespace about
