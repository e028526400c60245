// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/design/input_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/building_zones.h"
#include "calc/category.h"
#include "calc/clauses.h"
#include "calc/code_constants.h"
#include "calc/number_text.h"
#include "calc/shape_presets.h"
#include "calc/wind_load_2012.h"
#include "sheet/input/reader.h"
#include "sheet/model/choices.h"
#include "sheet/model/input_lines.h"
#include "sheet/text/clause_text.h"
#include "sheet/text/i18n.h"
#include "sheet/text/local_number.h"
#include "sheet/text/placeholders.h"
#include "ui/design/language.h"

namespace design {

namespace {

using sheet::Code;
using sheet::OptionId;

enum class Kind {
  kNumber,    // a number, or a height list, typed
  kText,      // any text (the project block), or a date
  kChoice,    // a word of a list
  kEditable,  // a word of a list or a number typed (the 2001 shape coefficient)
  kFlag,      // on or off
  kSelector,  // a choice among inputs: which of them apply
};

// The keys of the two selectors, which stand for no option of their own.
const QString kTerrainKind = QStringLiteral("terrain-kind");
const QString kInternalKind = QStringLiteral("internal-kind");

// Marks the items added for a word a list does not know.
constexpr int kAddedWordRole = Qt::UserRole + 1;

constexpr const char* kInvalidFrame = "%1 { border: 2px solid #c62828; border-radius: 2px; }";

// The label as a screen reader should say it: no mnemonic marker (nor the "(&X)" after a label
// whose script has no such letter), no closing colon.
QString AccessibleText(QString text) {
  static const QRegularExpression kBracketedMnemonic(QStringLiteral("\\s*\\(&[^)]\\)"));
  text.remove(kBracketedMnemonic);
  text.remove(QLatin1Char('&'));
  while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A))) text.chop(1);
  return text.trimmed();
}

QString ClauseText(calc::Clause clause) {
  return QString::fromStdString(sheet::ReferenceText(clause));
}

// Selects the item whose data is `word` (any case); a word the list does not know is added as
// it is, so that nothing read from a file is lost and the sheet can say what is wrong with it.
void SelectWord(QComboBox* box, const QString& word) {
  for (int i = 0; i < box->count(); ++i) {
    if (box->itemData(i).toString().compare(word, Qt::CaseInsensitive) == 0) {
      box->setCurrentIndex(i);
      return;
    }
  }
  box->addItem(word, word);
  box->setItemData(box->count() - 1, true, kAddedWordRole);
  box->setCurrentIndex(box->count() - 1);
}

// The list of a choice as wide as its longest item, however narrow the field.
void FitPopup(QComboBox* box) {
  box->view()->setTextElideMode(Qt::ElideNone);
  int widest = 0;
  for (int i = 0; i < box->count(); ++i) {
    widest = std::max(widest, box->fontMetrics().horizontalAdvance(box->itemText(i)));
  }
  box->view()->setMinimumWidth(widest +
                               4 * box->style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth) +
                               box->view()->verticalScrollBar()->sizeHint().width());
}

// What a field stands for: an input of the sheet, by its id, or a choice among inputs.
struct FieldInput {
  FieldInput(OptionId option) : key(QString::fromLatin1(sheet::RowOf(option).name)), id(option) {}
  FieldInput(QString selector) : key(std::move(selector)) {}
  QString key;
  std::optional<OptionId> id;
};

// Whether `key`, an input's name in a project, is the input `id`'s.
bool IsInput(const QString& key, OptionId id) {
  return key == QLatin1String(sheet::RowOf(id).name);
}

// The word of a roof kind, of an internal pressure; whether a word is a hill's place.
QString WordOf(calc::code2012::RoofKind kind) {
  return QString::fromLatin1(sheet::ChoiceOf(sheet::kRoofChoices, kind)->word);
}
QString WordOf(calc::code2012::InternalPressure internal) {
  return QString::fromLatin1(sheet::ChoiceOf(sheet::kInternalChoices, internal)->word);
}
bool IsHillWord(const QString& word) {
  return sheet::ChoiceNamed(sheet::kHillChoices, word.toStdString()) != nullptr;
}

}  // namespace

struct InputForm::Field {
  FieldInput input;
  Kind kind = Kind::kNumber;
  bool required = false;              // needed whenever it applies
  const char* label = nullptr;        // English, translated where shown
  std::vector<calc::Clause> clauses;  // for its tooltip
  QLabel* labelWidget = nullptr;
  QWidget* editor = nullptr;
  QLabel* problem = nullptr;
  bool hadText = false;     // typed in since the inputs were set: emptied, it is marked
  QString toolTip = {};     // what the field is; a list's tooltip adds its choice in full
  QString key = input.key;  // the input's long name, or a selector's key
  std::optional<OptionId> id = input.id;  // checked on its own by the sheet

  QString Text() const {
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) return edit->text().trimmed();
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
      if (kind != Kind::kEditable) return box->currentData().toString();
      // An item as chosen stands for its word; anything else is as typed.
      const int index = box->currentIndex();
      if (index >= 0 && box->currentText() == box->itemText(index)) {
        return box->itemData(index).toString();
      }
      return box->currentText().trimmed();
    }
    if (auto* check = qobject_cast<QCheckBox*>(editor)) {
      return check->isChecked() ? QStringLiteral("true") : QString();
    }
    return {};
  }
};

struct InputForm::Members {
  std::vector<Field> fields;  // in reading order
  // Inputs of an opened file that no field shows, written back as they came.
  std::vector<std::pair<std::string, std::string>> extras;
  QComboBox* code = nullptr;
  QComboBox* category = nullptr;
  QComboBox* terrainKind = nullptr;
  QComboBox* roof = nullptr;
  QComboBox* internalKind = nullptr;
  QComboBox* openingFacade = nullptr;
};

InputForm::InputForm(QWidget* parent) : QWidget(parent), members_(std::make_unique<Members>()) {
  Build();
  CodeChanged();
}

InputForm::~InputForm() = default;

InputForm::Field* InputForm::FieldOf(const QString& key) const {
  for (Field& field : members_->fields) {
    if (field.key == key) return &field;
  }
  return nullptr;
}

InputForm::Field* InputForm::FieldOf(OptionId id) const {
  for (Field& field : members_->fields) {
    if (field.id == id) return &field;
  }
  return nullptr;
}

void InputForm::Build() {
  auto* column = new QVBoxLayout(this);
  QFormLayout* form = nullptr;
  auto group = [&](const char* title) {
    auto* box = new QGroupBox(Tr(title), this);
    form = new QFormLayout(box);
    // On a narrow screen a label goes above its field rather than widening the form.
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    column->addWidget(box);
  };
  // Adds a field: its label bound to it, its unit beside it, the line for its fault under it.
  auto add = [&](Field field, QWidget* editor, const char* unit = nullptr) {
    field.editor = editor;
    // Every field's input is one a project holds, or the window would show results that ignore
    // it and could not save it.
    if (field.id && !sheet::ProjectHolds(*field.id)) {
      throw std::logic_error("a field of an input no project holds: " + field.key.toStdString());
    }
    field.labelWidget = new QLabel(Tr(field.label), this);
    field.labelWidget->setBuddy(editor);
    editor->setAccessibleName(AccessibleText(field.labelWidget->text()));
    if (auto* box = qobject_cast<QComboBox*>(editor); box != nullptr && box->isEditable()) {
      // The text field inside the list is what a screen reader meets when typing.
      box->lineEdit()->setAccessibleName(editor->accessibleName());
    }
    QWidget* cell = editor;
    if (unit != nullptr) {
      cell = new QWidget(this);
      auto* row = new QHBoxLayout(cell);
      row->setContentsMargins(0, 0, 0, 0);
      row->addWidget(editor, 1);
      row->addWidget(new QLabel(QString::fromUtf8(unit), cell));
    }
    form->addRow(field.labelWidget, cell);
    field.problem = new QLabel(this);
    field.problem->setWordWrap(true);
    field.problem->setTextFormat(Qt::PlainText);  // a refused text may look like markup
    QPalette palette = field.problem->palette();
    palette.setColor(QPalette::WindowText, QColor(0xc6, 0x28, 0x28));
    field.problem->setPalette(palette);
    field.problem->hide();
    form->addRow(field.problem);
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
      connect(edit, &QLineEdit::textChanged, this, &InputForm::changed);
    } else if (auto* box = qobject_cast<QComboBox*>(editor)) {
      // Items are short; a longer one must not widen the form, and its tooltip says it in full.
      box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
      box->setMinimumContentsLength(12);
      FitPopup(box);
      if (field.kind == Kind::kEditable) {
        connect(box, &QComboBox::currentTextChanged, this, &InputForm::changed);
      } else {
        connect(box, &QComboBox::currentIndexChanged, this, &InputForm::changed);
      }
      const QString key = field.key;
      connect(box, &QComboBox::currentTextChanged, this, [this, key] {
        if (Field* f = FieldOf(key)) ShowChoiceInToolTip(*f);
      });
    } else if (auto* check = qobject_cast<QCheckBox*>(editor)) {
      connect(check, &QCheckBox::toggled, this, &InputForm::changed);
    }
    members_->fields.push_back(std::move(field));
  };
  auto line = [this] { return new QLineEdit(this); };
  auto words = [this](const std::vector<std::pair<QString, QString>>& items) {
    auto* box = new QComboBox(this);
    for (const auto& [text, word] : items) {
      box->addItem(text, word);
      box->setItemData(box->count() - 1, text, Qt::ToolTipRole);
    }
    return box;
  };
  namespace c12 = calc::code2012;
  using calc::Clause;

  group(N_("Code and site"));
  // The codes by their numbers, their titles in full in the tooltips.
  members_->code = new QComboBox(this);
  for (const Code code : {Code::k2012, Code::k2001}) {
    const QString title = FromUtf8(sheet::CodeTitle(code));
    static const QRegularExpression kCodeNumber(QStringLiteral("GB \\d+-\\d+"));
    const QRegularExpressionMatch number = kCodeNumber.match(title);
    members_->code->addItem(number.hasMatch() ? number.captured() : title,
                            QString::fromLatin1(sheet::CodeId(code)));
    members_->code->setItemData(members_->code->count() - 1, title, Qt::ToolTipRole);
  }
  add({OptionId::kCode, Kind::kChoice, true, N_("&Code"), {}}, members_->code);
  members_->category = new QComboBox(this);
  members_->category->setPlaceholderText(FromUtf8(
      sheet::Fill(sheet::_("choose {categories}"),
                  {{"categories", sheet::WordList(sheet::WordsOf(sheet::kCategoryChoices))}})));
  add({OptionId::kCategory,
       Kind::kChoice,
       true,
       N_("Ground &roughness category"),
       {Clause::kHeightVariation}},
      members_->category);
  add({OptionId::kW0,
       Kind::kNumber,
       true,
       N_("Basic &wind pressure w0"),
       {Clause::kBasicPressure, Clause::kGeneralBasicPressure}},
      line(), "kN/m²");
  auto* shape = new QComboBox(this);
  shape->setEditable(true);
  // The presets in words, short, each standing for its name on the command line.
  const std::pair<const char*, const char*> shortMeanings[] = {
      {"projecting", N_("projecting parts")}};
  for (const calc::ShapePreset& p : calc::ShapePresets()) {
    const char* meaning = p.meaning;
    for (const auto& [name, text] : shortMeanings) {
      if (std::string_view(p.name) == name) meaning = text;
    }
    shape->addItem(Tr(meaning), QString::fromLatin1(p.name));
    shape->setItemData(shape->count() - 1, Tr(p.meaning), Qt::ToolTipRole);
  }
  add({OptionId::kShape, Kind::kEditable, true, N_("&Shape coefficient μs"), {}}, shape);

  group(N_("Terrain"));
  // Flat terrain, the hill's places in the sheet's words, a given η.
  std::vector<std::pair<QString, QString>> terrains = {
      {Tr("flat terrain, η = 1"), QStringLiteral("flat")}};
  for (const auto& hill : sheet::kHillChoices) {
    terrains.emplace_back(Tr(hill.display), QString::fromLatin1(hill.word));
  }
  terrains.emplace_back(Tr("a given η"), QStringLiteral("eta"));
  members_->terrainKind = words(terrains);
  add({kTerrainKind, Kind::kSelector, false, N_("&Terrain"), {Clause::kTerrainCorrection}},
      members_->terrainKind);
  add({OptionId::kHillHeight,
       Kind::kNumber,
       true,
       N_("Hei&ght of the hill or slope"),
       {Clause::kTerrainCorrection}},
      line(), "m");
  add({OptionId::kHillSlope,
       Kind::kNumber,
       true,
       N_("Windward s&lope tan α"),
       {Clause::kTerrainCorrection}},
      line());
  add({OptionId::kTerrain,
       Kind::kNumber,
       true,
       N_("&Given terrain factor η"),
       {Clause::kTerrainCorrection}},
      line());

  group(N_("Building"));
  add({OptionId::kBuildingHeight,
       Kind::kNumber,
       true,
       N_("B&uilding height H"),
       {Clause::kLocalShape}},
      line(), "m");
  add({OptionId::kWidth, Kind::kNumber, true, N_("Plan side &B"), {Clause::kLocalShape}}, line(),
      "m");
  add({OptionId::kDepth, Kind::kNumber, true, N_("Plan side &D"), {Clause::kLocalShape}}, line(),
      "m");
  // The roof's kind in the words every output uses for it ("double-pitch roof").
  const auto roofItem = [](const char* word) {
    return std::pair{
        FromUtf8(sheet::Fill(sheet::_("{roof} roof"), {{"roof", sheet::RoofKindWord(word)}})),
        QString::fromLatin1(word)};
  };
  std::vector<std::pair<QString, QString>> roofs;
  for (const auto& roof : sheet::kRoofChoices) roofs.push_back(roofItem(roof.word));
  members_->roof = words(roofs);
  add({OptionId::kRoof, Kind::kChoice, false, N_("R&oof"), {Clause::kLocalShape}}, members_->roof);
  add({OptionId::kSlope, Kind::kNumber, true, N_("Roof slo&pe α"), {Clause::kLocalShape}}, line(),
      "°");
  auto* facadeNames = line();
  facadeNames->setPlaceholderText(QStringLiteral("B1,D1,B2,D2"));
  add({OptionId::kFacadeNames,
       Kind::kText,
       false,
       N_("Façade names, clockwise (each uni&que)"),
       {Clause::kLocalShape}},
      facadeNames);
  connect(facadeNames, &QLineEdit::textChanged, this, &InputForm::NameFacades);

  group(N_("Internal pressure"));
  members_->internalKind =
      words({{FromUtf8(sheet::Fill(sheet::_("closed building, ±{value}"),
                                   {{"value", sheet::LocalNumber(c12::kClosedInternal.text)}})),
              QStringLiteral("closed")},
             {Tr("a dominant opening in one wall"), QStringLiteral("opening")},
             {Tr("none (0)"), QStringLiteral("none")},
             {Tr("a given μsi"), QStringLiteral("number")}});
  members_->internalKind->setItemData(
      0,
      FromUtf8(sheet::Fill(sheet::_("closed building, ±{value}, whichever is worse with μsl"),
                           {{"value", sheet::LocalNumber(c12::kClosedInternal.text)}})),
      Qt::ToolTipRole);
  add({kInternalKind,
       Kind::kSelector,
       false,
       N_("&Internal pressure coefficient μsi"),
       {Clause::kInternalPressure}},
      members_->internalKind);
  add({OptionId::kOpening, Kind::kNumber, true, N_("Ope&ning ratio"), {Clause::kInternalPressure}},
      line());
  // The façades by their standard names: a project keeps them whatever the façades are called.
  members_->openingFacade = new QComboBox(this);
  members_->openingFacade->addItem(Tr("any wall, the worst place for each case"), QString());
  for (const auto& facade : sheet::kFacadeChoices) {
    members_->openingFacade->addItem(QString::fromLatin1(facade.display),
                                     QString::fromLatin1(facade.word));
  }
  for (int i = 0; i < members_->openingFacade->count(); ++i) {
    members_->openingFacade->setItemData(i, members_->openingFacade->itemText(i), Qt::ToolTipRole);
  }
  add({OptionId::kOpeningAt,
       Kind::kChoice,
       false,
       N_("Façade of the openin&g"),
       {Clause::kDominantOpening}},
      members_->openingFacade);
  add({OptionId::kOpeningFrom,
       Kind::kNumber,
       false,
       N_("Opening's centre from the façade's lef&t end"),
       {Clause::kDominantOpening}},
      line(), "m");
  add({OptionId::kInternal, Kind::kNumber, true, N_("Give&n μsi"), {Clause::kInternalPressure}},
      line());

  group(N_("Members and design value"));
  add({OptionId::kMemberArea,
       Kind::kNumber,
       false,
       N_("Tributar&y areas of the members"),
       {Clause::kAreaReduction}},
      line(), "m²");
  auto* curtain = new QCheckBox(
      FromUtf8(sheet::Fill(sheet::_("applied, |wk| not less than {minimum} kN/m²"),
                           {{"minimum", sheet::LocalNumber(c12::kLeastCurtainWallLoad.text)}})),
      this);
  add({OptionId::kCurtainWall,
       Kind::kFlag,
       false,
       N_("Curtain wall &minimum"),
       {Clause::kCurtainWallMinimum}},
      curtain);
  auto* gamma = line();
  gamma->setPlaceholderText(FromUtf8(sheet::LocalNumber(c12::kPartialFactorOfWind.text)));
  add({OptionId::kGamma,
       Kind::kNumber,
       false,
       N_("Partial factor γw of the de&sign value"),
       {Clause::kGeneralPartialFactor}},
      gamma);

  group(N_("Wall rows"));
  add({OptionId::kHeight,
       Kind::kNumber,
       false,
       N_("Heights of the wall rows &z (m)"),
       {Clause::kHeightVariation}},
      line());

  group(N_("Title block of the report"));
  add({OptionId::kProject, Kind::kText, false, N_("Pro&ject"), {}}, line());
  add({OptionId::kLocation, Kind::kText, false, N_("&Location"), {}}, line());
  add({OptionId::kDesigner, Kind::kText, false, N_("C&alculated by"), {}}, line());
  add({OptionId::kChecker, Kind::kText, false, N_("Chec&ked by"), {}}, line());
  add({OptionId::kApprover, Kind::kText, false, N_("Appro&ved by"), {}}, line());
  auto* date = line();
  date->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
  add({OptionId::kReportDate, Kind::kText, false, N_("Re&port date"), {}}, date);
  column->addStretch(1);

  // What a choice changes: which fields apply, and for the code their words and clauses.
  connect(members_->code, &QComboBox::currentIndexChanged, this, &InputForm::CodeChanged);
  for (QComboBox* box :
       {members_->terrainKind, members_->roof, members_->internalKind, members_->openingFacade}) {
    connect(box, &QComboBox::currentIndexChanged, this, &InputForm::UpdateApplicability);
  }
}

// The façades' list shows the names the user gave, once the four are good names.
void InputForm::NameFacades() {
  const QString text = FieldOf(OptionId::kFacadeNames)->Text();
  std::array<std::string, 4> names = {"B1", "D1", "B2", "D2"};
  if (!text.isEmpty() &&
      !sheet::CheckValue(OptionId::kFacadeNames, text.toStdString(), Code::k2012)) {
    names = sheet::ParseFacadeNames(text.toStdString());
  }
  for (int i = 1; i < members_->openingFacade->count() && i <= 4; ++i) {
    const QString id = members_->openingFacade->itemData(i).toString();
    const QString name = FromUtf8(names[static_cast<std::size_t>(i - 1)]);
    const QString shown = name == id ? id : name + QStringLiteral(" (") + id + QLatin1Char(')');
    members_->openingFacade->setItemText(i, shown);
    members_->openingFacade->setItemData(i, shown, Qt::ToolTipRole);
  }
}

sheet::Code InputForm::CodeInUse() const {
  const std::string word = members_->code->currentData().toString().toStdString();
  const sheet::Choice<Code>* choice = sheet::ChoiceNamed(sheet::kCodeChoices, word);
  return choice != nullptr ? choice->value : Code::k2012;
}

// The words and clauses that differ between the editions, then which fields apply.
void InputForm::CodeChanged() {
  const Code code = CodeInUse();
  {
    const QSignalBlocker blocker(members_->category);
    const int chosen = members_->category->currentIndex();
    members_->category->clear();
    for (const auto& category : sheet::kCategoryChoices) {
      const QString text =
          FromUtf8(sheet::Fill(sheet::_("{letter} ({meaning})"),
                               {{"letter", category.display},
                                {"meaning", sheet::CategoryMeaning(category.value, code)}}));
      members_->category->addItem(text, QString::fromLatin1(category.word));
      members_->category->setItemData(members_->category->count() - 1, text, Qt::ToolTipRole);
    }
    FitPopup(members_->category);
    members_->category->setCurrentIndex(chosen);
  }
  FieldOf(OptionId::kCategory)->clauses = {code == Code::k2001 ? calc::Clause::k2001HeightVariation
                                                               : calc::Clause::kHeightVariation};
  Field& heights = *FieldOf(OptionId::kHeight);
  heights.label =
      code == Code::k2001 ? N_("Heights &z (m)") : N_("Heights of the wall rows &z (m)");
  heights.required = code == Code::k2001;
  heights.labelWidget->setText(Tr(heights.label));
  heights.editor->setAccessibleName(AccessibleText(heights.labelWidget->text()));
  for (Field& field : members_->fields) {
    // What the input is, with its unit where it has one, then where the code gives it: the
    // sheet's description of a value typed, else the label; never the command line's words.
    QStringList lines;
    const bool typed = field.kind == Kind::kNumber || field.kind == Kind::kEditable ||
                       field.id == OptionId::kReportDate;
    if (typed && field.id && sheet::RowOf(*field.id).expected != nullptr) {
      lines << FromUtf8(sheet::RowOf(*field.id).expected(code));
    } else {
      lines << AccessibleText(field.labelWidget->text());
    }
    if (field.id &&
        (sheet::RowOf(*field.id).titleHeading != nullptr || *field.id == OptionId::kReportDate)) {
      lines << Tr("printed in the title block of the report");
    }
    for (calc::Clause clause : field.clauses) lines << ClauseText(clause);
    field.toolTip = lines.join(QLatin1Char('\n'));
    field.labelWidget->setToolTip(field.toolTip);
    ShowChoiceInToolTip(field);
  }
  UpdateApplicability();
}

bool InputForm::Applies(const Field& field) const {
  const bool is2001 = CodeInUse() == Code::k2001;
  if (field.id == OptionId::kShape) return is2001;
  if (!field.id && field.kind != Kind::kSelector) return true;
  if (field.kind != Kind::kSelector &&
      sheet::RowOf(*field.id).group != sheet::OptionGroup::kCode2012)
    return true;
  if (is2001) return false;
  if (!field.id) return true;  // a selector of the 2012 code
  const OptionId id = *field.id;
  const QString terrain = members_->terrainKind->currentData().toString();
  const QString internal = members_->internalKind->currentData().toString();
  if (id == OptionId::kHillHeight || id == OptionId::kHillSlope) return IsHillWord(terrain);
  if (id == OptionId::kTerrain) return terrain == QLatin1String("eta");
  if (id == OptionId::kSlope) {
    return members_->roof->currentData().toString() != WordOf(calc::code2012::RoofKind::kFlat);
  }
  if (id == OptionId::kOpening || id == OptionId::kOpeningAt) {
    return internal == QLatin1String("opening");
  }
  if (id == OptionId::kOpeningFrom) {
    return internal == QLatin1String("opening") &&
           !members_->openingFacade->currentData().toString().isEmpty();
  }
  if (id == OptionId::kInternal) return internal == QLatin1String("number");
  return true;
}

// A list's choice may be cut in a narrow field: its tooltip gives it in full first.
void InputForm::ShowChoiceInToolTip(Field& field) {
  auto* box = qobject_cast<QComboBox*>(field.editor);
  QString chosen;
  // An item as chosen; an editable list's typed text is in sight already.
  if (box != nullptr && box->currentIndex() >= 0 &&
      box->currentText() == box->itemText(box->currentIndex())) {
    chosen = box->currentData(Qt::ToolTipRole).toString();
  }
  field.editor->setToolTip(chosen.isEmpty() ? field.toolTip
                                            : chosen + QLatin1Char('\n') + field.toolTip);
}

void InputForm::UpdateApplicability() {
  for (Field& field : members_->fields) {
    const bool applies = Applies(field);
    field.editor->setEnabled(applies);
    field.labelWidget->setEnabled(applies);
    if (!applies) ShowProblem(field, QString(), false);
  }
}

void InputForm::ShowProblem(Field& field, const QString& reason, bool framed) {
  // Called for every field at each keystroke: a style sheet set again restyles the field.
  if (field.problem->text() == reason && field.editor->accessibleDescription() == reason &&
      field.editor->property("invalid").toBool() == framed) {
    return;
  }
  field.problem->setText(reason);
  field.problem->setVisible(!reason.isEmpty());
  field.editor->setAccessibleDescription(reason);
  field.editor->setProperty("invalid", framed);
  field.editor->setStyleSheet(
      framed ? QString::fromLatin1(kInvalidFrame).arg(field.editor->metaObject()->className())
             : QString());
}

sheet::ProjectInputs InputForm::Inputs() const {
  sheet::ProjectInputs inputs;
  for (const Field& field : members_->fields) {
    if (!Applies(field)) continue;
    const QString text = field.Text();
    if (text.isEmpty()) continue;
    const std::string key = field.key.toStdString();
    switch (field.kind) {
      case Kind::kNumber: {
        std::string canonical = sheet::CanonicalText(text.toStdString());
        if (field.id == OptionId::kHeight) {
          // A list keeps the separator typed: under a decimal point "," is one the sheet takes
          // as it is, and it prints the list as typed.
          if (calc::DecimalSeparator() == '.') canonical = text.toStdString();
          inputs.heights.push_back(std::move(canonical));
        } else {
          inputs.Set(key, std::move(canonical));
        }
        break;
      }
      case Kind::kEditable:
        // A preset's name stays as it is; a number is written canonically.
        inputs.Set(key, sheet::CanonicalText(text.toStdString()));
        break;
      case Kind::kText:
      case Kind::kFlag:
        inputs.Set(key, text.toStdString());
        break;
      case Kind::kChoice:
        // The defaults of the sheet are left out, as on its command line.
        if (field.id == OptionId::kRoof && text == WordOf(calc::code2012::RoofKind::kFlat)) break;
        inputs.Set(key, text.toStdString());
        break;
      case Kind::kSelector:
        if (field.key == kTerrainKind && IsHillWord(text)) {
          inputs.Set(sheet::RowOf(OptionId::kHill).name, text.toStdString());
        } else if (field.key == kInternalKind &&
                   text == WordOf(calc::code2012::InternalPressure::kNone)) {
          // The closed building is the sheet's default, left out.
          inputs.Set(sheet::RowOf(OptionId::kInternal).name, text.toStdString());
        }
        break;
    }
  }
  // Every zone of the building by the code in force: so the file computes the same sheet in
  // morvane-sheet --input as here.
  if (CodeInUse() == Code::k2012) inputs.Set(sheet::RowOf(OptionId::kZones).name, "true");
  for (const auto& [key, value] : members_->extras) inputs.Set(key, value);
  return inputs;
}

void InputForm::SetInputs(const sheet::ProjectInputs& inputs) {
  std::vector<QSignalBlocker> blockers;
  for (Field& field : members_->fields) blockers.emplace_back(field.editor);
  // Every field empty or at its default first, then the code, whose words the others follow.
  for (Field& field : members_->fields) {
    if (auto* edit = qobject_cast<QLineEdit*>(field.editor)) edit->clear();
    if (auto* check = qobject_cast<QCheckBox*>(field.editor)) check->setChecked(false);
    if (auto* box = qobject_cast<QComboBox*>(field.editor)) {
      // Words added for a file's unknown value go again.
      while (box->count() > 0 && box->itemData(box->count() - 1, kAddedWordRole).toBool()) {
        box->removeItem(box->count() - 1);
      }
      box->setCurrentIndex(box == members_->category ? -1 : 0);
    }
  }
  SelectWord(
      members_->code,
      QString::fromStdString(
          inputs.Get(sheet::RowOf(OptionId::kCode).name).value_or(sheet::CodeId(Code::k2012))));
  CodeChanged();
  members_->extras.clear();
  for (const auto& [key, value] : inputs.values) {
    const QString name = QString::fromStdString(key);
    const QString text = QString::fromStdString(value);
    if (IsInput(name, OptionId::kCode) || IsInput(name, OptionId::kZones)) continue;
    if (IsInput(name, OptionId::kHill)) {
      SelectWord(members_->terrainKind, text);
      continue;
    }
    if (IsInput(name, OptionId::kInternal) &&
        sheet::ChoiceNamed(sheet::kInternalChoices, value) != nullptr) {
      SelectWord(members_->internalKind, text.toLower());
      continue;
    }
    Field* field = FieldOf(name);
    if (field == nullptr) {
      members_->extras.emplace_back(key, value);
      continue;
    }
    const QString local = FromUtf8(sheet::LocalText(value));
    if (field->id == OptionId::kTerrain) {
      SelectWord(members_->terrainKind, QStringLiteral("eta"));
    } else if (field->id == OptionId::kInternal) {
      SelectWord(members_->internalKind, QStringLiteral("number"));
    } else if (field->id == OptionId::kOpening) {
      SelectWord(members_->internalKind, QStringLiteral("opening"));
    }
    switch (field->kind) {
      case Kind::kNumber:
        qobject_cast<QLineEdit*>(field->editor)->setText(local);
        break;
      case Kind::kText:
        qobject_cast<QLineEdit*>(field->editor)->setText(text);
        break;
      case Kind::kEditable: {
        auto* box = qobject_cast<QComboBox*>(field->editor);
        const int index = box->findData(text, Qt::UserRole, Qt::MatchFixedString);
        if (index >= 0) {
          box->setCurrentIndex(index);
        } else {
          box->setEditText(local);
        }
        break;
      }
      case Kind::kChoice:
        SelectWord(qobject_cast<QComboBox*>(field->editor), text);
        break;
      case Kind::kFlag:
        qobject_cast<QCheckBox*>(field->editor)->setChecked(value == "true");
        break;
      case Kind::kSelector:
        break;
    }
  }
  // Every --height of the file in one list, in the field's notation.
  std::string heights;
  for (const std::string& h : inputs.heights) heights += (heights.empty() ? "" : ";") + h;
  qobject_cast<QLineEdit*>(FieldOf(OptionId::kHeight)->editor)
      ->setText(FromUtf8(sheet::LocalText(heights)));
  NameFacades();
  UpdateApplicability();
  for (Field& field : members_->fields) {
    ShowProblem(field, QString(), false);
    field.hadText = !field.Text().isEmpty();
  }
}

QStringList InputForm::CheckFields() {
  QStringList faulty;
  const Code code = CodeInUse();
  for (Field& field : members_->fields) {
    ShowProblem(field, QString(), false);
    if (!Applies(field) || field.kind == Kind::kSelector || field.kind == Kind::kFlag) continue;
    const QString text = field.Text();
    const QString label = AccessibleText(field.labelWidget->text());
    if (text.isEmpty()) {
      if (field.required) {
        const sheet::OptionRow& row = sheet::RowOf(*field.id);
        const QString needed = FromUtf8(sheet::Fill(sheet::_("needed; expected {expected}"),
                                                    {{"expected", row.expected(code)}}));
        if (field.hadText) {
          // Emptied: refused where it is, as a wrong text is.
          ShowProblem(field, needed, true);
        } else {
          // Not wrong, only not there yet: listed with the results, told to a screen reader.
          field.editor->setAccessibleDescription(needed);
        }
        faulty << label;
      }
      continue;
    }
    field.hadText = true;
    if (const auto reason = sheet::CheckValue(*field.id, text.toStdString(), code)) {
      ShowProblem(field, ReasonText(*reason), true);
      faulty << label;
    }
  }
  return faulty;
}

QString InputForm::MarkOption(sheet::OptionId option, const QString& reason) {
  QString key = QString::fromLatin1(sheet::RowOf(option).name);
  if (option == OptionId::kHill) key = kTerrainKind;
  if (option == OptionId::kInternal &&
      members_->internalKind->currentData().toString() != QLatin1String("number")) {
    key = kInternalKind;
  }
  Field* field = FieldOf(key);
  if (field == nullptr) return {};
  ShowProblem(*field, reason, true);
  return AccessibleText(field->labelWidget->text());
}

QWidget* InputForm::Editor(const QString& key) const {
  const Field* field = FieldOf(key);
  return field != nullptr ? field->editor : nullptr;
}

QLabel* InputForm::LabelOf(const QString& key) const {
  const Field* field = FieldOf(key);
  return field != nullptr ? field->labelWidget : nullptr;
}

QLabel* InputForm::ProblemOf(const QString& key) const {
  const Field* field = FieldOf(key);
  return field != nullptr ? field->problem : nullptr;
}

QList<QWidget*> InputForm::Editors() const {
  QList<QWidget*> editors;
  for (const Field& field : members_->fields) editors << field.editor;
  return editors;
}

}  // namespace design
