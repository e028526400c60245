// SPDX-License-Identifier: GPL-2.0-or-later
// The inputs of the design window: one field per input of morvane-sheet, grouped, each with its
// label, unit, clause and the reason it is refused.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <string>

#include "sheet/input/project_file.h"
#include "sheet/input/reader.h"
#include "sheet/model/inputs.h"

class QLabel;

namespace design {

class InputForm : public QWidget {
  Q_OBJECT

 public:
  explicit InputForm(QWidget* parent = nullptr);
  ~InputForm() override;

  // The inputs as a project: the fields that apply to the code and choices made, as canonical
  // texts, and the inputs of an opened file that no field shows, unchanged.
  sheet::ProjectInputs Inputs() const;
  // Fills every field from `inputs`; a field it does not name is left empty (or at the code's
  // default). Emits no changed().
  void SetInputs(const sheet::ProjectInputs& inputs);
  sheet::Code CodeInUse() const;

  // Checks each field that applies, on its own, and marks the bad ones with their reason, and a
  // needed field the user emptied as well. Returns the labels of the fields that are bad or empty
  // though needed, in reading order.
  QStringList CheckFields();
  // Marks the field of `option` with `reason`, for a fault that only shows with the other
  // inputs. Returns its label, or an empty text when no field shows that option.
  QString MarkOption(sheet::OptionId option, const QString& reason);

  // The field of an option ("w0", "curtain-wall"), or of a choice that sets several
  // ("terrain-kind", "internal-kind"); nullptr if none.
  QWidget* Editor(const QString& key) const;
  // The label of a field, the line that says what is wrong with it.
  QLabel* LabelOf(const QString& key) const;
  QLabel* ProblemOf(const QString& key) const;
  // Every field in reading order.
  QList<QWidget*> Editors() const;

 signals:
  // A field was changed by the user (not by SetInputs).
  void changed();

 private:
  struct Field;
  struct Members;

  Field* FieldOf(const QString& key) const;
  Field* FieldOf(sheet::OptionId id) const;
  void Build();
  void CodeChanged();
  void UpdateApplicability();
  void NameFacades();
  void ShowProblem(Field& field, const QString& reason, bool framed);
  void ShowChoiceInToolTip(Field& field);
  bool Applies(const Field& field) const;

  std::unique_ptr<Members> members_;
};

}  // namespace design
