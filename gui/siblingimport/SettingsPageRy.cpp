/*
 * Gives the user a page to type, pick, search for and check the sibling program's folder. The edit
 * is the shared state: LoadSettings fills it, the picker and the registry search replace its text,
 * and only SaveSettings writes it back to the settings. The free functions test a folder for the
 * program file or for data the import can read. The check button puts the data file's own check
 * before both.
 */
#include "gui/siblingimport/SettingsPageRy.h"

#include "foundation/FileUtils.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "platform/Registry.h"
#include "siblingimport/RyDBStorage.h"
#include "siblingimport/RyToZkConverter.h"
#include "storage/MultiStorage.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QByteArray Messages = "SETTINGSPAGERYMESSAGES";
const QString UninstallKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
// The program's name as its uninstall entries start, in lower case.
const QString ProductName = QStringLiteral("tarvin lumirex");
const QString ProgramFile = QStringLiteral("kx.exe");

QString Message(const char* key) { return VRT_LngStrW(Messages, key); }

// The folder as the program's file is looked for in it: a trailing
// delimiter added when missing (either kind counts).
QString ProgramPath(const QString& folder)
{
  // "C:\Kx" gains a separator before the file name, while "C:\Kx\" and "C:/Kx/" are used as they
  // stand.
  QString path = folder;
  if (!path.endsWith(u'/') && !path.endsWith(u'\\')) path += QDir::separator();
  return path + ProgramFile;
}

// isFile is false for a missing path and for a directory of that name alike.
bool ProgramIn(const QString& folder) { return QFileInfo(ProgramPath(folder)).isFile(); }

}  // namespace

bool RyProgramInFolder(const QString& folder) { return ProgramIn(folder.trimmed()); }

QString RyDataFileIn(const QString& folder)
{
  return QDir(folder.trimmed()).filePath(QLatin1String(RyDataFileName));
}

bool RyDataInFolder(const QString& folder)
{
  // QDir takes an empty path as the working directory, so without this test blank text could
  // report data that merely lies there.
  if (folder.trimmed().isEmpty()) return false;
  const QDir dir(folder.trimmed());
  // Either one is enough. The data file must pass its signature check, whereas the index file only
  // has to exist; its content is not read here.
  return Rydataspace::CheckRyDataFile(RyDataFileIn(folder)) == Rydataspace::TRyDataFileCheck::Signed ||
         QFileInfo(dir.filePath(QLatin1String(Multistorage::TMultiStorage::IndexFileName))).isFile();
}

TSettingsPageRy::TSettingsPageRy(QWidget* parent)
  : TAppSettingsFrame(parent)
{
  setObjectName(QStringLiteral("SettingsPageRy"));
  GBRyDirectory = MakeComponent<QGroupBox>(this, "GBRyDirectory");
  LRyInfo = MakeComponent<QLabel>(GBRyDirectory, "LRyInfo");
  LRyInfo->setWordWrap(true);
  LRyVersions = MakeComponent<QLabel>(GBRyDirectory, "LRyVersions");
  LRyVersions->setWordWrap(true);
  ERyDirectory = MakeComponent<QLineEdit>(GBRyDirectory, "ERyDirectory");
  SBRyDirectory = MakeComponent<QToolButton>(GBRyDirectory, "SBRyDirectory");
  SBRyDirectory->setText(QStringLiteral("..."));
  BAutoSearchRyDirectory = MakeComponent<QPushButton>(GBRyDirectory, "BAutoSearchRyDirectory");
  BVerifyRyDirectory = MakeComponent<QPushButton>(GBRyDirectory, "BVerifyRyDirectory");

  // The edit shares row 3 with its picker button; the texts and the button row span both columns.
  auto* group = new QGridLayout(GBRyDirectory);
  group->addWidget(LRyInfo, 0, 0, 1, 2);
  group->setRowMinimumHeight(1, LRyInfo->fontMetrics().height());  // an empty line
  group->addWidget(LRyVersions, 2, 0, 1, 2);
  group->addWidget(ERyDirectory, 3, 0);
  group->addWidget(SBRyDirectory, 3, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(BAutoSearchRyDirectory);
  buttons->addWidget(BVerifyRyDirectory);
  group->addLayout(buttons, 4, 0, 1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(GBRyDirectory);
  // The stretch takes the spare height, which keeps the group at the top of a taller window.
  layout->addStretch(1);

  connect(SBRyDirectory, &QToolButton::clicked, this, &TSettingsPageRy::SBRyDirectoryClick);
  connect(BAutoSearchRyDirectory, &QPushButton::clicked, this, &TSettingsPageRy::BAutoSearchRyDirectoryClick);
  connect(BVerifyRyDirectory, &QPushButton::clicked, this, &TSettingsPageRy::BVerifyRyDirectoryClick);
}

void TSettingsPageRy::LoadSettings() { ERyDirectory->setText(Settings()->RyDirectory()); }

void TSettingsPageRy::SaveSettings() { Settings()->SetRyDirectory(ERyDirectory->text().trimmed()); }

// Walks the entries in the order the registry reader lists them and stops at the first usable one.
// The edit is written only on success, so a failed search leaves its text alone.
bool TSettingsPageRy::AutoSearchDirectory()
{
  const TRegistryReader& registry = LocalMachineRegistry();
  QStringList names;
  if (!registry.GetKeyNames(UninstallKey, names)) return false;
  // Only the start of the name counts, in any letter case: "Tarvin Lumirex 5" is cut to 14
  // characters, lowered and matches.
  for (const QString& name : names) {
    // Shorter names cannot carry the whole product name.
    if (name.left(ProductName.size()).toLower() != ProductName) continue;
    QString folder;
    // An entry without a readable location is passed over, as a later one may still name the
    // folder.
    if (!registry.ReadString(UninstallKey + u'\\' + name, QStringLiteral("InstallLocation"), folder)) continue;
    // An empty folder would turn into a path at the root of the drive, so it is refused before the
    // file test.
    if (folder.isEmpty() || !ProgramIn(folder)) continue;
    ERyDirectory->setText(folder);
    return true;
  }
  return false;
}

void TSettingsPageRy::SBRyDirectoryClick()
{
  // The dialog belongs to the window that holds the page, or to none while the page has no parent.
  QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
  QString folder;
  if (BrowseForFolder(owner, Message("PickFolderTitle"), ERyDirectory->text(), folder)) ERyDirectory->setText(folder);
}

void TSettingsPageRy::BAutoSearchRyDirectoryClick()
{
  // Asked first because a folder found replaces what the edit holds.
  if (!ConfirmMsg(Message("AutoSearchQuestion"))) return;
  if (AutoSearchDirectory())
    NotifyMsg(Message("AutoSearchFound"));
  else
    WarnMsg(Message("AutoSearchNotFound"));
}

void TSettingsPageRy::BVerifyRyDirectoryClick()
{
  // A data file the import would fail on is named first, whatever else the
  // folder holds: its header is what the import reads first.
  if (!ERyDirectory->text().trimmed().isEmpty()) {
    // Needs the non-blank text tested above, since a blank folder would name a file in the working
    // directory.
    const QString dataFile = RyDataFileIn(ERyDirectory->text());
    const char* problem = nullptr;
    // A folder with kx.exe and an empty data file therefore gets the "VerifyDataEmpty" warning,
    // not "VerifyFound".
    switch (Rydataspace::CheckRyDataFile(dataFile)) {
    case Rydataspace::TRyDataFileCheck::Empty: problem = "VerifyDataEmpty"; break;
    case Rydataspace::TRyDataFileCheck::NotSiblingData: problem = "VerifyDataDamaged"; break;
    case Rydataspace::TRyDataFileCheck::Unreadable: problem = "VerifyDataUnreadable"; break;
    // A missing data file is no problem yet: the folder may still hold the program or the index,
    // which the tests below find out.
    case Rydataspace::TRyDataFileCheck::Missing:
    case Rydataspace::TRyDataFileCheck::Signed: break;
    }
    if (problem != nullptr) {
      WarnMsg(VRT_LngStrW(Messages, problem, QDir::toNativeSeparators(dataFile)));
      // Ends here so that one click gives one verdict.
      return;
    }
  }
  // The import reads the program's data, not the program: a folder with
  // the data alone serves it too.
  if (RyProgramInFolder(ERyDirectory->text()))
    NotifyMsg(Message("VerifyFound"));
  else if (RyDataInFolder(ERyDirectory->text()))
    NotifyMsg(Message("VerifyDataFound"));
  else
    WarnMsg(Message("VerifyNotFound"));
}
