// SPDX-License-Identifier: GPL-2.0-or-later
// The window face compiled into the program against the program's texts: the window font is that
// face; every character the windows, the About window and the messages show has a glyph in it;
// and it measures and draws every one of those texts exactly like the desktop's full face.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QRawFont>
#include <QTest>

#include <memory>

#include "calc/errors.h"
#include "tests/ui/form_driver.h"
#include "ui/about/about_box.h"
#include "ui/shell/shell.h"
#include "ui/widgets/classic_look.h"
#include "ui/widgets/window_face.h"

namespace {

constexpr char kDesktopFace[] = "WenQuanYi Zen Hei Sharp";

// Window title and every caption, item and field text of a window and its controls.
QStringList ShownTexts(const QWidget* window) {
  QStringList texts{window->windowTitle()};
  for (const QWidget* control : window->findChildren<QWidget*>()) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
      texts << label->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
      texts << button->text();
    } else if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
      texts << group->title();
    } else if (const auto* box = qobject_cast<const QComboBox*>(control)) {
      for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
      texts << edit->text();
    }
  }
  texts.removeAll(QString());
  return texts;
}

void ReplaceText(QLineEdit* edit, const QString& text) {
  test::Click(edit);
  edit->selectAll();
  test::Key(Qt::Key_Delete);
  test::Type(text);
}

// The messages the main window's fields show, caught from the dialogs as the user sees them:
// each field refusing its text, and the error display for a custom shape left empty.
QStringList FieldMessages() {
  test::DialogCatcher dialogs;
  const std::unique_ptr<TForm1> form = test::ShowFreshForm();
  ReplaceText(form->Edit2, QStringLiteral("1.2.3"));
  test::Key(Qt::Key_Tab);  // on to Edit1
  ReplaceText(form->Edit1, QString());
  test::Key(Qt::Key_Tab);  // on to the shape coefficient
  test::Click(form->RadioGroup2->Item(4));
  test::Click(form->ComboBox1);
  form->ComboBox1->lineEdit()->selectAll();
  test::Key(Qt::Key_Backspace);
  test::Click(form->RadioGroup2->Item(0));  // refused by the combo box
  test::Click(form->RadioGroup2->Item(0));
  test::Click(form->RadioGroup2->Item(4));  // the empty custom value
  Form1 = nullptr;
  return dialogs.Texts();
}

// The error display's texts for every error of the calculation core, and for an unknown one.
QStringList ErrorMessages() {
  QStringList messages{QStringLiteral("Unknown error")};
  const calc::Exception errors[] = {calc::EInvalidOp(), calc::EZeroDivide(), calc::EOverflow(),
                                    calc::EUnderflow(), calc::EConvertError::InvalidFloat("2.0")};
  for (const calc::Exception& error : errors)
    messages << shell::WithFullStop(QString::fromUtf8(error.what()));
  return messages;
}

// Every character a number, a typed text or a Latin message can hold.
QString AsciiPrintable() {
  QString text;
  for (char16_t c = 0x20; c < 0x7f; ++c) text += QChar(c);
  return text;
}

// `text` drawn in `font` on white, one line.
QImage Drawn(const QString& text, const QFont& font) {
  const QFontMetrics metrics(font);
  QImage image(metrics.horizontalAdvance(text) + 2 * metrics.height(), 2 * metrics.height(),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(metrics.height(), metrics.height() + metrics.ascent() / 2, text);
  painter.end();
  return image;
}

QString Codepoint(char32_t c) {
  return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

class WindowFace : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    test::InitProgram();
    {
      const std::unique_ptr<TForm1> form = test::ShowFreshForm();
      texts_.insert(QStringLiteral("main window"), ShownTexts(form.get()));
      Form1 = nullptr;
    }
    {
      const TAboutBox about;
      texts_.insert(QStringLiteral("About window"), ShownTexts(&about));
    }
    texts_.insert(QStringLiteral("field messages"), FieldMessages());
    texts_.insert(QStringLiteral("error messages"), ErrorMessages());
    texts_.insert(QStringLiteral("ASCII printable"), {AsciiPrintable()});
    // The gathering itself must have worked: each source shows something.
    for (auto it = texts_.cbegin(); it != texts_.cend(); ++it)
      QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
    QCOMPARE(texts_.value(QStringLiteral("field messages")).size(), 4);
  }

  void windowFontIsTheEmbeddedFace() {
    const QString family = ui::WindowFaceFamily();
    QVERIFY(!family.isEmpty());
    QVERIFY(family != QLatin1String(kDesktopFace));
    QCOMPARE(QFontInfo(ui::WindowFont()).family(), family);
    QCOMPARE(QRawFont::fromFont(ui::WindowFont()).familyName(), family);
    QCOMPARE(QRawFont::fromFont(ui::LayoutFont(-5)).familyName(), family);
    QCOMPARE(QRawFont::fromFont(ui::LayoutFont(-13)).familyName(), family);
    QCOMPARE(QApplication::font().family(), family);
  }

  void everyShownCharacterHasAGlyph_data() {
    QTest::addColumn<QStringList>("texts");
    for (auto it = texts_.cbegin(); it != texts_.cend(); ++it)
      QTest::newRow(qPrintable(it.key())) << it.value();
  }

  void everyShownCharacterHasAGlyph() {
    QFETCH(QStringList, texts);
    const QRawFont face(ui::WindowFaceData(), 13);
    QVERIFY(face.isValid());
    for (const QString& text : texts) {
      for (const char32_t c : text.toUcs4()) {
        QVERIFY2(face.supportsCharacter(c),
                 qPrintable(QStringLiteral("%1 (%2) of \"%3\" is not in the window face: add it "
                                           "to ui/widgets/window_face/characters.txt")
                                .arg(QString::fromUcs4(&c, 1), Codepoint(c), text)));
      }
    }
  }

  void facesMeasureAndDrawAlike_data() {
    QTest::addColumn<int>("fontHeight");
    QTest::addColumn<QStringList>("texts");
    // The layout's font heights: the window font, the result box, the exponents of the units.
    const int heights[] = {-11, -13, -5};
    for (const int height : heights) {
      for (auto it = texts_.cbegin(); it != texts_.cend(); ++it) {
        const QString row = QStringLiteral("%1, font height %2").arg(it.key()).arg(height);
        QTest::newRow(qPrintable(row)) << height << it.value();
      }
    }
  }

  void facesMeasureAndDrawAlike() {
    QFETCH(int, fontHeight);
    QFETCH(QStringList, texts);
    if (!QFontDatabase::families().contains(QLatin1String(kDesktopFace)))
      QSKIP("the desktop's WenQuanYi Zen Hei is not installed");
    const QFont embedded = ui::LayoutFont(fontHeight);
    QFont desktop = embedded;
    desktop.setFamilies({QString::fromLatin1(kDesktopFace)});
    QCOMPARE(QFontInfo(desktop).family(), QString::fromLatin1(kDesktopFace));

    const QFontMetrics a(embedded);
    const QFontMetrics b(desktop);
    QCOMPARE(a.height(), b.height());
    QCOMPARE(a.ascent(), b.ascent());
    QCOMPARE(a.descent(), b.descent());
    QCOMPARE(a.leading(), b.leading());
    for (const QString& text : texts) {
      QVERIFY2(a.horizontalAdvance(text) == b.horizontalAdvance(text), qPrintable(text));
      QVERIFY2(a.boundingRect(text) == b.boundingRect(text), qPrintable(text));
      QVERIFY2(Drawn(text, embedded) == Drawn(text, desktop), qPrintable(text));
    }
  }

 private:
  QMap<QString, QStringList> texts_;  // the texts shown, by where they come from
};

QTEST_MAIN(WindowFace)
#include "window_face_test.moc"
