#include "foundation/FileDialogs.h"

#include "foundation/internal/ServiceSlot.h"

#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>

#include <algorithm>

namespace {

class TStandardFileDialogService : public TFileDialogService {
public:
  bool Execute(const TOpenDialog& dialog, QWidget* owner, TFileDialogAnswer& answer) override
  {
    QFileDialog chooser(owner, dialog.Title(), dialog.InitialDir);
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

} // namespace

TOpenDialog::TOpenDialog(QObject* owner)
  : QObject(owner)
{
}

bool TOpenDialog::Execute(QWidget* owner)
{
  TFileDialogAnswer answer;
  if (!FileDialogService().Execute(*this, owner != nullptr ? owner : QApplication::activeWindow(), answer) ||
      answer.Files.isEmpty())
    return false;
  Files = answer.Files;
  FileName = Files.first();
  FilterIndex = answer.FilterIndex;
  return true;
}

TSaveDialog::TSaveDialog(QObject* owner)
  : TOpenDialog(owner)
{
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
