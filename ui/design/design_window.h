// SPDX-License-Identifier: GPL-2.0-or-later
// The design window: the inputs on the left, the results on the right, recalculated at every
// change; project files, exports, printing and the short help in its menus.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <functional>
#include <optional>

#include "sheet/input/project_file.h"
#include "sheet/input/reader.h"
#include "ui/design/results/exports.h"

class QAction;
class QMenu;
class QScrollArea;
class QSplitter;

namespace design {

class InputForm;
class ResultsView;

class DesignWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The most files the File menu lists as recent.
  static constexpr int kMostRecentFiles = 8;

  explicit DesignWindow(QWidget* parent = nullptr);
  ~DesignWindow() override;

  // Opens a project file. An unreadable, foreign or newer file is refused with its message in a
  // box, and the window keeps what it had. Asks nothing about unsaved changes.
  bool OpenFile(const QString& path);
  // Saves the inputs to `path`, whole or not at all; a failure is shown in a box. When `path` is
  // the file this window opened or saved and it changed on disk since (another window saved
  // it), asks first, naming the times of both versions.
  bool SaveFile(const QString& path);
  // Writes the current results as `kind` to `path`; a failure is shown in a box. A PDF is
  // printed on a thread of its own while a progress box with Cancel shows and the window's
  // events go on; a cancelled print writes nothing and shows no box.
  bool ExportFile(ExportKind kind, const QString& path);

  InputForm* Form() const { return form_; }
  ResultsView* Results() const { return results_; }
  // The request the results show; absent while the inputs are incomplete.
  const std::optional<sheet::Options>& Request() const { return request_; }
  // What the results view was told is missing or wrong; empty while results are shown.
  QString IncompleteReason() const { return incomplete_; }
  QString FilePath() const { return filePath_; }
  // The recent files, at most kMostRecentFiles of them however many the settings hold.
  QStringList RecentFiles() const;
  // Sizes the window for the screen area `available` (device-independent pixels): what it
  // needs, at most 90 % of the area, centred on it; side by side where the governing values fit
  // beside the inputs, else the inputs above the results.
  void FitTo(const QRect& available);
  // Whether a print runs on its thread now.
  bool Printing() const { return printCancel_ != nullptr; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildKeys();
  // F6: from the inputs to the results, and back to the field last used.
  void SwitchPane();
  void Recalculate();
  void UpdateTitle();
  void UpdateRecentMenu();
  void RememberFile(const QString& path);
  // Save / Discard / Cancel when the inputs differ from the file; true to go on.
  bool MayDiscardChanges();
  bool Save();
  bool SaveAs();
  void NewProject();
  void Open();
  void ExportAs(ExportKind kind);
  void OpenReport();
  void CopyResults();
  void Print();
  void ShowHelp();
  QString StartFolder() const;
  void SetStartFolder(const QString& path);
  // A box with `text` captioned with the window's title.
  void Warn(const QString& text);
  // Runs `job` on a thread of its own while a progress box shows `label` with Cancel, which
  // sets the flag `job` is given. Returns false when it was cancelled. Closing the window
  // meanwhile cancels it, and the window closes once `job` has ended.
  bool RunInBackground(const QString& label,
                       const std::function<void(const std::atomic<bool>&)>& job);
  // A file as it is on disk: its size, time and content, to see another program's change.
  struct DiskVersion {
    bool exists = false;
    qint64 size = -1;
    QDateTime modified;
    QByteArray hash;
  };
  static DiskVersion VersionOnDisk(const QString& path);
  // Whether `path` may be written: not the file this window opened or saved, or as the window
  // left it, or the user says to overwrite the other version.
  bool MayOverwrite(const QString& path);

  InputForm* form_ = nullptr;
  QScrollArea* inputs_ = nullptr;  // the form's scroll area
  QPointer<QWidget> lastInput_;
  ResultsView* results_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QTimer recalculation_;
  std::optional<sheet::Options> request_;
  QString incomplete_;
  QString filePath_;
  sheet::ProjectInputs saved_;                // the inputs as last opened or saved
  DiskVersion savedVersion_;                  // filePath_ as last opened or saved
  std::atomic<bool>* printCancel_ = nullptr;  // while a print runs
  bool closeAfterPrint_ = false;
  QStringList openedReports_;  // the files of Open report, removed with the window
  QMenu* fileMenu_ = nullptr;
  QAction* recentSeparator_ = nullptr;
  QList<QAction*> recentActions_;
  QList<QAction*> resultActions_;  // need results: exports, copy, print
  QAction* pdfAction_ = nullptr;
};

}  // namespace design
