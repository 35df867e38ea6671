#include "foundation/FileDialogs.h"

#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/internal/ServiceSlot.h"
#include "platform/KeptFiles.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QListView>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTreeView>

#include <algorithm>
#include <map>

namespace {

// The toolkit's chooser, whose save refuses a kept file while it stays
// open, before its own question about replacing an existing file.
class TChooser : public QFileDialog {
public:
  using QFileDialog::QFileDialog;

  void accept() override
  {
    const QStringList files = selectedFiles();
    if (acceptMode() == AcceptSave && !files.isEmpty() && RefuseKeptFile(files.first())) return;
    QFileDialog::accept();
  }
};

// The chooser's list of files shows each column whole (a file's date and
// time of change too) beside the names, which take the room left; the
// chooser opens wide enough for them and within a 1366x768 screen.
void ShowColumnsWhole(QFileDialog& chooser)
{
  const QRect screen = chooser.screen() != nullptr ? chooser.screen()->availableGeometry() : QRect(0, 0, 1366, 768);
  chooser.resize(std::min(900, screen.width() - 80), std::min(540, screen.height() - 80));
  // The places beside the list show their names whole.
  if (auto* places = chooser.findChild<QListView*>(QStringLiteral("sidebar")))
    places->setMinimumWidth(places->sizeHintForColumn(0) + 2 * places->frameWidth() + 8);
  auto* files = chooser.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (files == nullptr) return;
  QHeaderView* header = files->header();
  header->setStretchLastSection(false);
  for (int column = 0; column < header->count(); ++column)
    header->setSectionResizeMode(column, column == 0 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
}

class TStandardFileDialogService : public TFileDialogService {
public:
  bool Execute(const TOpenDialog& dialog, QWidget* owner, TFileDialogAnswer& answer) override
  {
    TChooser chooser(owner, dialog.Title(), dialog.InitialDir);
    const QStringList filters = QtNameFilters(dialog.Filter);
    if (!filters.isEmpty()) {
      chooser.setNameFilters(filters);
      chooser.selectNameFilter(filters.value(dialog.FilterIndex - 1, filters.first()));
    }
    chooser.setDefaultSuffix(dialog.DefaultExt);
    if (dialog.IsSaveDialog()) {
      chooser.setAcceptMode(QFileDialog::AcceptSave);
      chooser.setFileMode(QFileDialog::AnyFile);
      if (!(dialog.Options & TOpenDialog::ofOverwritePrompt)) chooser.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
      chooser.setAcceptMode(QFileDialog::AcceptOpen);
      if (dialog.Options & TOpenDialog::ofAllowMultiSelect)
        chooser.setFileMode(QFileDialog::ExistingFiles);
      else
        chooser.setFileMode(dialog.Options & TOpenDialog::ofFileMustExist ? QFileDialog::ExistingFile
                                                                          : QFileDialog::AnyFile);
    }
    if (!dialog.FileName.isEmpty()) chooser.selectFile(dialog.FileName);
    ShowColumnsWhole(chooser);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return false;
    answer.Files = chooser.selectedFiles();
    answer.FilterIndex = std::max<int>(filters.indexOf(chooser.selectedNameFilter()), 0) + 1;
    return true;
  }
};

TServiceSlot<TFileDialogService, TStandardFileDialogService>& DialogSlot()
{
  static TServiceSlot<TFileDialogService, TStandardFileDialogService> slot;
  return slot;
}

// The folder last chosen for each kind of file (by default extension, in
// lower case), for this run.
std::map<QString, QString>& LastFolders()
{
  static std::map<QString, QString> folders;
  return folders;
}

QString DocumentsFolder()
{
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

TOpenDialog::TOpenDialog(QObject* owner)
  : QObject(owner)
{
}

bool TOpenDialog::Execute(QWidget* owner)
{
  // The starting folder is chosen for this asking only; the dialog's own
  // InitialDir stays as its owner set it.
  const QString kind = DefaultExt.toLower();
  const QString ownFolder = InitialDir;
  if (InitialDir.isEmpty() && (FileName.isEmpty() || QFileInfo(FileName).path() == QLatin1String("."))) {
    const auto last = LastFolders().find(kind);
    InitialDir = last != LastFolders().end() && QFileInfo(last->second).isDir() ? last->second : DocumentsFolder();
  }
  TFileDialogAnswer answer;
  const QString ownName = FileName;
  bool chosen = false;
  for (;;) {
    answer = {};
    chosen = FileDialogService().Execute(*this, owner != nullptr ? owner : QApplication::activeWindow(), answer) &&
             !answer.Files.isEmpty();
    if (!chosen || !IsSaveDialog() || !RefuseKeptFile(answer.Files.first())) break;
    // Asked again where the refused file lies, with the name proposed first.
    InitialDir = QFileInfo(answer.Files.first()).absolutePath();
    FileName = QFileInfo(ownName).fileName();
  }
  InitialDir = ownFolder;
  if (!chosen) {
    FileName = ownName;
    return false;
  }
  Files = answer.Files;
  FileName = Files.first();
  FilterIndex = answer.FilterIndex;
  LastFolders()[kind] = QFileInfo(FileName).absolutePath();
  return true;
}

bool RefuseKeptFile(const QString& path)
{
  if (!Platform::IsKeptFile(path)) return false;
  ErrorMsg(VRT_LngStrW("SAVEFILE", "ErrorProtectedFile", path));
  return true;
}

TSaveDialog::TSaveDialog(QObject* owner)
  : TOpenDialog(owner)
{
}

QString ProposedSavePath(const QString& previous, const QString& name, const QString& defaultExt)
{
  QString fileName = name.trimmed();
  if (fileName.isEmpty()) return previous;
  for (const QChar c : {QChar(u'/'), QChar(u'\\'), QChar(u':')}) fileName.replace(c, QLatin1Char('_'));
  const QString extension = QLatin1Char('.') + defaultExt;
  if (!fileName.endsWith(extension, Qt::CaseInsensitive)) fileName += extension;
  const QFileInfo before(previous.trimmed());
  QString folder;
  if (!previous.trimmed().isEmpty() && before.path() != QLatin1String(".") && QFileInfo(before.path()).isDir()) {
    folder = before.path();
  } else {
    const auto last = LastFolders().find(defaultExt.toLower());
    folder = last != LastFolders().end() && QFileInfo(last->second).isDir() ? last->second : DocumentsFolder();
  }
  return QDir(folder).filePath(fileName);
}

std::unique_ptr<TFileDialogService> SetFileDialogService(std::unique_ptr<TFileDialogService> service)
{
  return DialogSlot().Install(std::move(service));
}

TFileDialogService& FileDialogService()
{
  return DialogSlot().Current();
}

QStringList QtNameFilters(const QString& filter)
{
  QStringList result;
  const QStringList parts = filter.split(u'|');
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      pattern = pattern.trimmed();
      if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
    }
    // A description that shows its patterns already loses them, so they are not shown twice.
    static const QRegularExpression shownPatterns(QStringLiteral("\\s*\\([^()]*\\)$"));
    QString description = parts[i].trimmed();
    description.remove(shownPatterns);
    result.append(description + QLatin1String(" (") + patterns.join(u' ') + u')');
  }
  return result;
}
