// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/design/design_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryFile>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "sheet/text/i18n.h"
#include "sheet/text/placeholders.h"
#include "sheet/text/quote.h"
#include "ui/design/input_form.h"
#include "ui/design/language.h"
#include "ui/design/printing.h"
#include "ui/design/results/results_view.h"

namespace design {

namespace {

const char* const kRecentFilesKey = "recentFiles";
const char* const kGeometryKey = "window/geometry";
const char* const kSplitterKey = "window/splitter";
const char* const kLastFolderKey = "lastFolder";
const char* const kProjectSuffix = ".morvane";
// Project files are far smaller; a larger file at a project's name is compared by size and time.
constexpr qint64 kMostHashedBytes = 4 * 1024 * 1024;

std::string LocalPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

QString CannotWrite(const QString& path, const std::string& reason) {
  return FromUtf8(sheet::Fill(sheet::_("cannot write {file}: {reason}"),
                              {{"file", sheet::Quoted(path.toStdString())}, {"reason", reason}}));
}

}  // namespace

DesignWindow::DesignWindow(QWidget* parent) : QMainWindow(parent) {
  form_ = new InputForm;
  auto* scroll = new QScrollArea;
  inputs_ = scroll;
  scroll->setWidget(form_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // No stop of its own for Tab: it scrolls to the field that has the focus.
  scroll->setFocusPolicy(Qt::NoFocus);
  results_ = new ResultsView;
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->addWidget(scroll);
  splitter_->addWidget(results_);
  splitter_->setStretchFactor(1, 1);
  splitter_->setChildrenCollapsible(false);
  setCentralWidget(splitter_);
  statusBar();

  recalculation_.setSingleShot(true);
  recalculation_.setInterval(0);
  connect(&recalculation_, &QTimer::timeout, this, &DesignWindow::Recalculate);
  connect(form_, &InputForm::changed, &recalculation_, qOverload<>(&QTimer::start));

  // No field takes a text longer than a project file holds. A field counts UTF-16 units and
  // the file characters, so a field takes twice the file's limit (never cutting a text that a
  // file may hold) and saving refuses what the file would.
  auto limit = [this](const std::string& option) {
    QWidget* editor = form_->Editor(QString::fromStdString(option));
    QLineEdit* edit = qobject_cast<QLineEdit*>(editor);
    if (auto* box = qobject_cast<QComboBox*>(editor)) edit = box->lineEdit();
    if (edit != nullptr)
      edit->setMaxLength(static_cast<int>(2 * sheet::MaxProjectTextLength(option)));
  };
  for (const sheet::OptionRow& row : sheet::OptionTable()) limit(row.name);

  BuildMenus();
  BuildKeys();
  QSettings settings;
  if (!restoreGeometry(settings.value(kGeometryKey).toByteArray()) ||
      !splitter_->restoreState(settings.value(kSplitterKey).toByteArray())) {
    const QScreen* screen = this->screen();
    if (screen != nullptr) FitTo(screen->availableGeometry());
  }
  saved_ = form_->Inputs();
  UpdateTitle();
  Recalculate();
}

DesignWindow::~DesignWindow() {
  // The reports that Open report handed to the browser, read by now.
  for (const QString& path : openedReports_) QFile::remove(path);
}

void DesignWindow::BuildKeys() {
  auto key = [this](const QKeySequence& keys, auto slot) {
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, slot);
  };
  // The results' tabs from anywhere in the window, as a tab widget does from inside.
  for (const QKeySequence& keys :
       {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}) {
    key(keys, [this] { results_->StepTab(1); });
  }
  for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                   QKeySequence(Qt::CTRL | Qt::Key_PageUp)}) {
    key(keys, [this] { results_->StepTab(-1); });
  }
  // F6 between the two panes: from the inputs to the results, from anywhere else back to the
  // field last used.
  for (const QKeySequence& keys :
       {QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)}) {
    key(keys, &DesignWindow::SwitchPane);
  }
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now != nullptr && form_->isAncestorOf(now)) lastInput_ = now;
  });
}

void DesignWindow::SwitchPane() {
  if (inputs_->isAncestorOf(QApplication::focusWidget())) {
    results_->FocusResults();
    return;
  }
  QWidget* target = lastInput_;
  if (target == nullptr || !target->isEnabled() || !target->isVisibleTo(this)) {
    target = nullptr;
    for (QWidget* editor : form_->Editors()) {
      if (editor->isEnabled()) {
        target = editor;
        break;
      }
    }
  }
  if (target != nullptr) target->setFocus(Qt::ShortcutFocusReason);
}

void DesignWindow::FitTo(const QRect& available) {
  ensurePolished();
  // What each pane needs: the inputs their width (the form scrolls in height), the results the
  // whole governing table, and at least its columns up to wd.
  const int scrollBar = inputs_->verticalScrollBar()->sizeHint().width();
  const int inputsWidth = form_->sizeHint().width() + 2 * inputs_->frameWidth() + scrollBar;
  const int inputsLeast = form_->minimumSizeHint().width() + 2 * inputs_->frameWidth() + scrollBar;
  const int handle = splitter_->handleWidth();
  const int resultsWidth = results_->NeededWidth(false);
  const int resultsLeast = results_->NeededWidth(true);
  const int chrome = menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
  const QSize needed(inputsWidth + handle + resultsWidth,
                     chrome + std::max(form_->sizeHint().height(), results_->sizeHint().height()));
  const QSize most(available.width() * 9 / 10, available.height() * 9 / 10);
  const QSize size = needed.boundedTo(most).expandedTo(minimumSizeHint().boundedTo(most));
  resize(size);
  move(available.center() - QPoint(size.width() / 2, size.height() / 2));
  if (inputsLeast + handle + resultsLeast <= size.width()) {
    // Side by side: the results keep the room for the governing values, the inputs take what
    // is left up to what they need.
    splitter_->setOrientation(Qt::Horizontal);
    const int inputs =
        std::max(inputsLeast, std::min(inputsWidth, size.width() - handle - resultsLeast));
    splitter_->setSizes({inputs, std::max(size.width() - handle - inputs, resultsLeast)});
  } else {
    // Too narrow for both: the inputs above, scrolling, the results below across the width.
    splitter_->setOrientation(Qt::Vertical);
    const int height = size.height() - chrome - handle;
    splitter_->setSizes({height * 2 / 5, height - height * 2 / 5});
  }
}

void DesignWindow::BuildMenus() {
  auto action = [this](QMenu* menu, const char* text, const QKeySequence& keys, auto slot) {
    QAction* a = menu->addAction(Tr(text));
    a->setShortcut(keys);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  fileMenu_ = menuBar()->addMenu(Tr("&File"));
  fileMenu_->setToolTipsVisible(true);
  action(fileMenu_, N_("&New"), QKeySequence(Qt::CTRL | Qt::Key_N), &DesignWindow::NewProject)
      ->setObjectName("newAction");
  action(fileMenu_, N_("&Open…"), QKeySequence(Qt::CTRL | Qt::Key_O), &DesignWindow::Open)
      ->setObjectName("openAction");
  action(fileMenu_, N_("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), &DesignWindow::Save)
      ->setObjectName("saveAction");
  action(fileMenu_, N_("Save &As…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         &DesignWindow::SaveAs)
      ->setObjectName("saveAsAction");
  recentSeparator_ = fileMenu_->addSeparator();
  QAction* print =
      action(fileMenu_, N_("&Print…"), QKeySequence(Qt::CTRL | Qt::Key_P), &DesignWindow::Print);
  print->setObjectName("printAction");
  fileMenu_->insertSeparator(print);
  fileMenu_->addSeparator();
  action(fileMenu_, N_("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), &QWidget::close)
      ->setObjectName("quitAction");
  UpdateRecentMenu();

  QMenu* edit = menuBar()->addMenu(Tr("&Edit"));
  QAction* copy =
      action(edit, N_("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), &DesignWindow::CopyResults);
  copy->setObjectName("copyAction");

  QMenu* exports = menuBar()->addMenu(Tr("E&xport"));
  exports->setToolTipsVisible(true);
  for (const ExportEntry& file : ExportEntries()) {
    QAction* a = exports->addAction(Tr(file.menuText));
    const ExportKind chosen = file.output;
    connect(a, &QAction::triggered, this, [this, chosen] { ExportAs(chosen); });
    resultActions_ << a;
    if (chosen == ExportKind::kPdfReport) pdfAction_ = a;
    // Without pandoc or rsvg-convert there is no Word document: the entry says why.
    if (chosen == ExportKind::kDocxReport) {
      a->setObjectName("docxAction");
      if (const auto why = DocxUnavailableReason()) {
        a->setToolTip(FromUtf8(*why));
        a->setStatusTip(FromUtf8(*why));
        resultActions_.removeAll(a);
        a->setEnabled(false);
      }
    }
  }
  pdfAction_->setObjectName("pdfAction");
  exports->addSeparator();
  QAction* openReport =
      action(exports, N_("&Open report"), QKeySequence(), &DesignWindow::OpenReport);
  openReport->setObjectName("openReportAction");
  resultActions_ << openReport << copy << print;

  // Without Chromium there is no PDF, and so no printing: both say why.
  if (const auto why = PdfUnavailableReason()) {
    for (QAction* a : {pdfAction_, print}) {
      a->setToolTip(FromUtf8(*why));
      a->setStatusTip(FromUtf8(*why));
      resultActions_.removeAll(a);
      a->setEnabled(false);
    }
  }

  QMenu* help = menuBar()->addMenu(Tr("&Help"));
  action(help, N_("&Help"), QKeySequence(Qt::Key_F1), &DesignWindow::ShowHelp)
      ->setObjectName("helpAction");
}

void DesignWindow::Recalculate() {
  recalculation_.stop();
  const sheet::ProjectInputs inputs = form_->Inputs();
  setWindowModified(!(inputs == saved_));
  request_.reset();
  QStringList faulty = form_->CheckFields();
  if (faulty.isEmpty()) {
    try {
      sheet::ReadResult read = sheet::ReadRequest(sheet::NamedInputsOf(inputs));
      request_ = std::move(read.request);
      for (const sheet::InputFault& fault : read.faults) {
        const QString reason = ReasonText(fault.reason);
        const QString label = fault.input ? form_->MarkOption(*fault.input, reason) : QString();
        faulty << (label.isEmpty() ? reason : label);
      }
    } catch (const std::exception& e) {
      // Nothing else is expected; shown rather than ending the program from an event handler.
      faulty << FromUtf8(e.what());
    }
  }
  // Translators: between the names of the fields in "inputs incomplete: …".
  incomplete_ = request_ ? QString() : faulty.join(Tr(", "));
  if (request_) {
    results_->ShowResults(*request_);
  } else {
    results_->ShowIncomplete(incomplete_);
  }
  for (QAction* a : resultActions_) a->setEnabled(request_.has_value());
}

void DesignWindow::UpdateTitle() {
  const QString name = filePath_.isEmpty() ? Tr("Untitled") : QFileInfo(filePath_).fileName();
  setWindowTitle(name + QStringLiteral("[*] — ") + ProductName());
  setWindowFilePath(filePath_);
}

QStringList DesignWindow::RecentFiles() const {
  // The settings may hold more (another program's, an edited file): the first ones count.
  return QSettings().value(kRecentFilesKey).toStringList().mid(0, kMostRecentFiles);
}

void DesignWindow::RememberFile(const QString& path) {
  QStringList files = RecentFiles();
  const QString absolute = QFileInfo(path).absoluteFilePath();
  files.removeAll(absolute);
  files.prepend(absolute);
  while (files.size() > kMostRecentFiles) files.removeLast();
  QSettings().setValue(kRecentFilesKey, files);
  SetStartFolder(absolute);
  UpdateRecentMenu();
}

void DesignWindow::UpdateRecentMenu() {
  for (QAction* a : recentActions_) {
    fileMenu_->removeAction(a);
    a->deleteLater();
  }
  recentActions_.clear();
  const QStringList files = RecentFiles();
  // Before the separator that opens the print block.
  QAction* before = fileMenu_->actions().at(fileMenu_->actions().indexOf(recentSeparator_) + 1);
  int number = 0;
  for (const QString& path : files) {
    ++number;
    QString name = QFileInfo(path).fileName();
    name.replace(QLatin1Char('&'), QLatin1String("&&"));  // no mnemonic from the name
    auto* a = new QAction(QStringLiteral("&%1 %2").arg(number).arg(name), fileMenu_);
    a->setToolTip(path);
    a->setStatusTip(path);
    a->setData(path);
    connect(a, &QAction::triggered, this, [this, path] {
      if (!MayDiscardChanges()) return;
      if (!OpenFile(path)) {
        QStringList kept = RecentFiles();
        kept.removeAll(path);
        QSettings().setValue(kRecentFilesKey, kept);
        UpdateRecentMenu();
      }
    });
    fileMenu_->insertAction(before, a);
    recentActions_ << a;
  }
  recentSeparator_->setVisible(!files.isEmpty());
}

QString DesignWindow::StartFolder() const {
  const QString folder = QSettings().value(kLastFolderKey).toString();
  return folder.isEmpty() ? QDir::homePath() : folder;
}

void DesignWindow::SetStartFolder(const QString& path) {
  QSettings().setValue(kLastFolderKey, QFileInfo(path).absolutePath());
}

void DesignWindow::Warn(const QString& text) {
  QMessageBox box(QMessageBox::Warning, ProductName(), text, QMessageBox::Ok, this);
  box.setTextFormat(Qt::PlainText);  // file names and typed texts are no markup
  box.exec();
}

bool DesignWindow::MayDiscardChanges() {
  if (form_->Inputs() == saved_) return true;
  QMessageBox box(QMessageBox::Warning, ProductName(),
                  Tr("The project has changes that are not saved."),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  box.setInformativeText(Tr("Save them first?"));
  box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
    case QMessageBox::Save:
      return Save();
    case QMessageBox::Discard:
      return true;
    default:
      return false;
  }
}

bool DesignWindow::OpenFile(const QString& path) {
  sheet::ProjectInputs inputs;
  try {
    inputs = sheet::LoadProjectFile(LocalPath(path));
  } catch (const sheet::ProjectFileError& e) {
    Warn(FromUtf8(e.what()));
    return false;
  }
  form_->SetInputs(inputs);
  // As the fields hold them, so that a file just opened has no changes.
  saved_ = form_->Inputs();
  filePath_ = QFileInfo(path).absoluteFilePath();
  savedVersion_ = VersionOnDisk(filePath_);
  RememberFile(path);
  UpdateTitle();
  Recalculate();
  return true;
}

bool DesignWindow::SaveFile(const QString& path) {
  const sheet::ProjectInputs inputs = form_->Inputs();
  std::string text;
  try {
    text = sheet::WriteProjectFile(inputs);
  } catch (const std::exception& e) {
    Warn(CannotWrite(path, e.what()));
    return false;
  }
  if (!MayOverwrite(path)) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), static_cast<qint64>(text.size())) !=
          static_cast<qint64>(text.size()) ||
      !file.commit()) {
    Warn(CannotWrite(path, file.errorString().toStdString()));
    return false;
  }
  saved_ = inputs;
  filePath_ = QFileInfo(path).absoluteFilePath();
  savedVersion_ = VersionOnDisk(filePath_);
  RememberFile(path);
  UpdateTitle();
  setWindowModified(false);
  return true;
}

DesignWindow::DiskVersion DesignWindow::VersionOnDisk(const QString& path) {
  DiskVersion version;
  const QFileInfo info(path);
  if (!info.exists()) return version;
  version.exists = true;
  version.size = info.size();
  version.modified = info.lastModified();
  // Only a file's content is read: a pipe or a device at the name would be waited on.
  QFile file(path);
  if (info.isFile() && version.size <= kMostHashedBytes && file.open(QIODevice::ReadOnly)) {
    version.hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
  }
  return version;
}

bool DesignWindow::MayOverwrite(const QString& path) {
  if (filePath_.isEmpty() || QFileInfo(path).absoluteFilePath() != filePath_) return true;
  const DiskVersion now = VersionOnDisk(filePath_);
  // Gone, or as this window left it (a touch that kept the content counts as no change).
  if (!now.exists || !savedVersion_.exists) return true;
  const bool same =
      now.size == savedVersion_.size && (now.hash.isEmpty() ? now.modified == savedVersion_.modified
                                                            : now.hash == savedVersion_.hash);
  if (same) return true;
  const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
  QMessageBox box(
      QMessageBox::Warning, ProductName(),
      FromUtf8(sheet::Fill(sheet::_("{file} was changed on disk after this window opened or "
                                    "saved it."),
                           {{"file", sheet::Quoted(path.toStdString())}})),
      QMessageBox::Save | QMessageBox::Cancel, this);
  box.setTextFormat(Qt::PlainText);
  box.setInformativeText(FromUtf8(sheet::Fill(
      sheet::_("The file on disk is the version of {disk}; this window holds the version of "
               "{window} with its changes. Overwrite the file on disk?"),
      {{"disk", now.modified.toString(format).toStdString()},
       {"window", savedVersion_.modified.toString(format).toStdString()}})));
  box.setDefaultButton(QMessageBox::Cancel);
  return box.exec() == QMessageBox::Save;
}

bool DesignWindow::Save() {
  return filePath_.isEmpty() ? SaveAs() : SaveFile(filePath_);
}

bool DesignWindow::SaveAs() {
  const QString start = filePath_.isEmpty()
                            ? QDir(StartFolder()).filePath(Tr("Untitled") + kProjectSuffix)
                            : filePath_;
  QString path = QFileDialog::getSaveFileName(this, Tr("Save project"), start,
                                              Tr("Morvane projects (*.morvane)"));
  if (path.isEmpty()) return false;
  if (QFileInfo(path).suffix().isEmpty()) path += kProjectSuffix;
  return SaveFile(path);
}

void DesignWindow::NewProject() {
  if (!MayDiscardChanges()) return;
  form_->SetInputs({});
  saved_ = form_->Inputs();
  filePath_.clear();
  savedVersion_ = {};
  UpdateTitle();
  Recalculate();
}

void DesignWindow::Open() {
  if (!MayDiscardChanges()) return;
  const QString path = QFileDialog::getOpenFileName(
      this, Tr("Open project"), StartFolder(),
      Tr("Morvane projects (*.morvane)") + QStringLiteral(";;") + Tr("All files (*)"));
  if (!path.isEmpty()) OpenFile(path);
}

bool DesignWindow::ExportFile(ExportKind kind, const QString& path) {
  if (!request_) return false;
  std::string reason;
  // Written over the project file this window has open (by any name), it would replace it.
  struct stat project {};
  struct stat target {};
  if (!filePath_.isEmpty() && ::stat(LocalPath(filePath_).c_str(), &project) == 0 &&
      ::stat(LocalPath(path).c_str(), &target) == 0 && project.st_dev == target.st_dev &&
      project.st_ino == target.st_ino) {
    Warn(CannotWrite(path, sheet::_("it is the project file this window has open; the export "
                                    "would replace it")));
    return false;
  }
  if (kind != ExportKind::kPdfReport && kind != ExportKind::kDocxReport) {
    // The sheet the results show; without one it is calculated, to say why it cannot be.
    const sheet::Sheet* shown = results_->CurrentSheet();
    const bool written = shown != nullptr ? Export(*shown, *request_, kind, LocalPath(path), reason)
                                          : Export(*request_, kind, LocalPath(path), reason);
    if (!written) {
      Warn(CannotWrite(path, reason));
      return false;
    }
    return true;
  }
  // Chromium and pandoc take seconds (and a stalled one minutes): they run on a thread of their
  // own, from the report made here, and the file is written here once they are done.
  std::string html, pdf;
  bool printed = false;
  const sheet::Sheet* shown = results_->CurrentSheet();
  std::optional<sheet::Sheet> calculated;
  if (shown == nullptr) {
    try {
      calculated = sheet::CalculateSheet(*request_);
      shown = &*calculated;
    } catch (const std::exception& e) {
      reason = e.what();
    }
  }
  if (shown != nullptr && ExportContent(*shown, *request_, kind, html, reason)) {
    const std::string projectName = request_->inputs.project.name;
    const bool finished = kind == ExportKind::kDocxReport
                              ? RunInBackground(Tr("Making the Word document…"),
                                                [&](const std::atomic<bool>& cancel) {
                                                  printed = ConvertReportToDocx(
                                                      html, projectName, pdf, reason, cancel);
                                                })
                              : RunInBackground(Tr("Printing the report to PDF…"),
                                                [&](const std::atomic<bool>& cancel) {
                                                  printed = PrintReport(html, pdf, reason, cancel);
                                                });
    if (!finished) return false;
  }
  if (!printed || !WriteExport(LocalPath(path), pdf, reason)) {
    Warn(CannotWrite(path, reason));
    return false;
  }
  return true;
}

bool DesignWindow::RunInBackground(const QString& label,
                                   const std::function<void(const std::atomic<bool>&)>& job) {
  std::atomic<bool> cancel{false};
  QProgressDialog progress(label, Tr("Cancel"), 0, 0, this);
  progress.setObjectName("progress");
  progress.setWindowTitle(ProductName());
  progress.setWindowModality(Qt::WindowModal);
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  progress.setMinimumDuration(0);
  const std::unique_ptr<QThread> thread(QThread::create([&job, &cancel] { job(cancel); }));
  QEventLoop loop;
  connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
  connect(&progress, &QProgressDialog::canceled, &loop, [&cancel, &progress] {
    cancel = true;
    progress.setLabelText(Tr("Cancelling…"));
  });
  printCancel_ = &cancel;
  thread->start();
  progress.show();
  loop.exec();
  thread->wait();
  printCancel_ = nullptr;
  progress.hide();
  if (closeAfterPrint_) {
    closeAfterPrint_ = false;
    QTimer::singleShot(0, this, &QWidget::close);
  }
  return !cancel.load();
}

void DesignWindow::ExportAs(ExportKind kind) {
  const ExportEntry& file = ExportEntryOf(kind);
  const QString base =
      filePath_.isEmpty() ? Tr("Untitled") : QFileInfo(filePath_).completeBaseName();
  QString path = QFileDialog::getSaveFileName(
      this, Tr("Export"), QDir(StartFolder()).filePath(base + file.suffix), Tr(file.filter));
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += file.suffix;
  SetStartFolder(path);
  ExportFile(kind, path);
}

void DesignWindow::OpenReport() {
  // Left for the browser to read after this call; removed when the window goes.
  QTemporaryFile file(
      QDir(QDir::tempPath()).filePath(QStringLiteral("morvane-report-XXXXXX.html")));
  file.setAutoRemove(false);
  if (!file.open()) {
    Warn(CannotWrite(file.fileTemplate(), file.errorString().toStdString()));
    return;
  }
  const QString path = file.fileName();
  file.close();
  openedReports_ << path;
  if (!ExportFile(ExportKind::kHtmlReport, path)) return;
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
    Warn(FromUtf8(sheet::Fill(sheet::_("No program to show the report was found; it is in {file}."),
                              {{"file", sheet::Quoted(path.toStdString())}})));
  }
}

void DesignWindow::CopyResults() {
  QGuiApplication::clipboard()->setText(results_->CopyText());
}

void DesignWindow::Print() {
  if (!request_) return;
  if (const auto why = PdfUnavailableReason()) {
    Warn(FromUtf8(*why));
    return;
  }
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // Printed to a file by the dialog's choice: the report's own PDF is that file.
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    ExportFile(ExportKind::kPdfReport, printer.outputFileName());
    return;
  }
  QTemporaryFile pdf(QDir(QDir::tempPath()).filePath(QStringLiteral("morvane-print-XXXXXX.pdf")));
  if (!pdf.open()) {
    Warn(CannotWrite(pdf.fileTemplate(), pdf.errorString().toStdString()));
    return;
  }
  pdf.close();
  if (!ExportFile(ExportKind::kPdfReport, pdf.fileName())) return;
  QString failure;
  const QString name = printer.printerName();
  const QString file = pdf.fileName();
  RunInBackground(
      Tr("Sending the report to the printer…"),
      [&failure, &name, &file](const std::atomic<bool>&) { failure = SendToPrinter(name, file); });
  if (!failure.isEmpty()) Warn(failure);
}

void DesignWindow::ShowHelp() {
  QDialog dialog(this);
  dialog.setWindowTitle(Tr("Help"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* text = new QLabel(HelpText(), &dialog);
  text->setWordWrap(true);
  text->setTextFormat(Qt::RichText);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  layout->addWidget(text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog.resize(560, dialog.sizeHint().height());
  dialog.exec();
}

void DesignWindow::closeEvent(QCloseEvent* event) {
  if (Printing()) {
    // The print ends first (Chromium with its group and its folder); then the window closes.
    printCancel_->store(true);
    closeAfterPrint_ = true;
    event->ignore();
    return;
  }
  if (!MayDiscardChanges()) {
    event->ignore();
    return;
  }
  QSettings settings;
  settings.setValue(kGeometryKey, saveGeometry());
  settings.setValue(kSplitterKey, splitter_->saveState());
  event->accept();
}

}  // namespace design
