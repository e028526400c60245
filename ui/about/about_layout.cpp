// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/about/about_layout.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QWidget>

#include <algorithm>

#include "res/pictures.h"
#include "ui/about/about_scaling.h"
#include "ui/about/default_push_button.h"
#include "ui/about/stretched_picture.h"
#include "ui/widgets/layout.h"

namespace about {
namespace {

QWidget* CreateControl(const ControlSpec& entry, QWidget* parent) {
  const QString text = entry.text != nullptr ? QString::fromUtf8(entry.text) : QString();
  switch (entry.kind) {
    case ControlKind::Panel: {
      auto* panel = new QFrame(parent);
      // Box + Sunken with one-pixel lines: shadow then highlight along the top and left,
      // highlight outermost along the bottom and right, i.e. a lowered outer and a raised
      // inner bevel, read together as an etched line.
      panel->setFrameShape(QFrame::Box);
      panel->setFrameShadow(QFrame::Sunken);
      panel->setLineWidth(1);
      panel->setMidLineWidth(0);
      panel->setAutoFillBackground(true);
      panel->setFocusPolicy(Qt::NoFocus);
      return panel;
    }
    case ControlKind::Button: {
      return new DefaultPushButton(text, parent);
    }
    case ControlKind::Picture: {
      auto* picture = new StretchedPicture(parent);
      picture->SetImage(res::AboutPicture());
      return picture;
    }
    case ControlKind::Label: {
      auto* label = new QLabel(parent);
      label->setTextFormat(Qt::PlainText);
      label->setText(text);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      label->setWordWrap(false);
      label->setMargin(0);
      label->setIndent(0);
      label->setAutoFillBackground(true);  // opaque: fills its rectangle with the panel colour
      label->setFocusPolicy(Qt::NoFocus);
      return label;
    }
  }
  return nullptr;
}

// Width of a label's text in `font`, ink included. The widths of the table are the extents of
// the texts in the face the layout was drawn with; a wider face must not cut off "1.0".
int TextWidth(const ControlSpec& entry, const QFont& font) {
  const QFontMetrics metrics(font);
  const QString text = QString::fromUtf8(entry.text);
  return std::max(metrics.horizontalAdvance(text), metrics.tightBoundingRect(text).right() + 1);
}

}  // namespace

QHash<QString, QWidget*> BuildAboutLayout(QWidget* window, const Scaling& scaling) {
  window->setWindowTitle(QString::fromUtf8(kAboutWindow.caption));
  window->setFont(scaling.font);
  window->setFixedSize(scaling(kAboutWindow.client_width), scaling(kAboutWindow.client_height));

  ui::LayoutBuilder builder(window, "AboutBox");
  for (const ControlSpec& entry : kAboutControls) {
    QWidget* control = CreateControl(entry, builder.Parent(entry.name, entry.parent));
    builder.Add(entry.name, control);
    control->setFont(scaling.font);
    int width = scaling(entry.width);
    if (entry.kind == ControlKind::Label) width = std::max(width, TextWidth(entry, scaling.font));
    control->setGeometry(scaling(entry.left), scaling(entry.top), width, scaling(entry.height));
  }
  return builder.Controls();
}

}  // namespace about
