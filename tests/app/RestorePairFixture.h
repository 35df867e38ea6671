#pragma once
// The shell with two companies' files for the restore tests: the own
// company's pair on disk, another company's archive beside it, and the roads
// that restore it (the local backup window, the online road as its window
// takes it).
#include "tests/app/ShellFixture.h"

#include "app/AppSaving.h"
#include "app/ZK630KRV19.h"
#include "backup/ArchiveRestore.h"
#include "backup/ArchiveSummary.h"
#include "backup/OnlineBackup.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "gui/backup/BackupWindows.h"
#include "gui/backup/BackupWnd.h"
#include "gui/backup/RestoreQuestions.h"
#include "ledger/Book.h"
#include "ledger/Company.h"
#include "storage/CompanyFilePair.h"
#include "tests/support/ImmutableFiles.h"

#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <memory>

namespace ShellTest {

using TestSupport::SetImmutable;

inline const QString OwnNip = QStringLiteral("5260250995");
inline const QString OtherNip = QStringLiteral("7740001454");
inline const QString OtherCompany = QStringLiteral("Piekarnia Anna Nowak, NIP 7740001454");

class TRestorePairFixture : public TShellFixture {
protected:
  ~TRestorePairFixture() override
  {
    ForgetRestoredBooks();
    Multistorage::TCompanyFilePair::SetStepHook(nullptr);
    SetWritable(true);
  }

  QString SettingsFile() const { return Root() + QStringLiteral("zk.ini"); }
  QString Archive() const { return Root() + QStringLiteral("piekarnia.bck"); }

  static void StoreBook(const QString& name, const QString& nip, const QString& city)
  {
    Zkdataspace::TBook book;
    book.Year = 2019;
    book.Company->FullName = name;
    book.Company->VatId = nip;
    book.Company->City = city;
    Dbstorage::ZkDBStorage().SaveObjectTree(&book);
  }

  // The other company's archive, and the own company's pair on disk.
  void MakeTheFiles()
  {
    Dbstorage::TZkDBStorage& store = Dbstorage::ZkDBStorage();
    store.ClearAll();
    StoreBook(QStringLiteral("Piekarnia Anna Nowak"), OtherNip, QStringLiteral("Tarnów"));
    store.SaveToFile(Archive(), false);
    store.ClearAll();
    StoreBook(QStringLiteral("Stolarnia Jan Kowalski"), OwnNip, QStringLiteral("Kraków"));
    Settings()->SetCompanyFullName(QStringLiteral("Stolarnia Jan Kowalski"));
    Settings()->SetCompanyVatid(OwnNip);
    Settings()->SetCompanyCity(QStringLiteral("Kraków"));
    Settings()->SetDoAutobackup(Autobackup);
    Settings()->SetCompressAutobackup(false);
    ASSERT_TRUE(SaveData());
    ASSERT_TRUE(SaveSettings(true));
    OldData = ReadFile(DataFile());
    OldSettings = ReadFile(SettingsFile());
  }

  // The data file's write bit, which the writer keeps as the owner left it.
  void SetWritable(bool writable)
  {
    QFile::setPermissions(DataFile(), QFileDevice::ReadOwner | (writable ? QFileDevice::WriteOwner : QFileDevice::ReadOwner));
  }

  // Through the local backup window, as the main window's command shows it:
  // the other company's archive, or `source`.
  void RestoreLocally(const QString& source = {})
  {
    CreateBackupWindows();
    Dialogs.Answers.push_back(TFileDialogAnswer{{source.isEmpty() ? Archive() : source}, 1});
    Runs.Actions.push_back([this](TBaseForm& form) {
      auto& window = dynamic_cast<TBackupWnd&>(form);
      window.SBSourceFile->click();
      window.OnBeforeDataRestore = [this](QObject*) { Arm(); };
      window.BRestore->click();
      window.OnBeforeDataRestore = nullptr;
      window.BClose->click();
    });
    ShowBackupWindow(*MainWindow);
  }

  // The online road as the online backup object and its window take it:
  // the main window's restore events around the shared restore, the
  // settings following the books before its after-step writes the data
  // file, and the window's message.
  void RestoreOnline()
  {
    CreateBackupWindows();
    Onlinebackup::TOnlineBackup& online = Onlinebackup::OnlineBackup();
    Onlinebackup::TRemoteArchive data;
    data.FFileType = 1;
    const QByteArray archive = ReadFile(Archive());
    const Backup::TArchiveSummary summary = Backup::SummarizeDatabase(archive);
    bool otherCompany = false;
    ASSERT_TRUE(BackupGui::AskRestore("ONLINEBACKUPWND", summary, Dbstorage::ZkDBStorage(), otherCompany));
    const BackupGui::TSettingsFollow follow = BackupGui::SettingsFollow(1, otherCompany);
    BackupGui::TFollowed followed;
    const Backup::TRestoreSteps dataSteps{[&] {
                                            online.OnBeforeRestore(&online, &data);
                                            Arm();
                                          },
                                          [&] {
                                            BackupGui::WriteRestoredBooks(
                                                Dbstorage::ZkDBStorage(), follow,
                                                [&] { online.OnAfterRestore(&online, &data); }, followed);
                                          }};
    const QString keptSettings = Backup::SetSettingsFileAside(SettingsFile());
    try {
      const QString kept = Backup::RestoreDatabase(Dbstorage::ZkDBStorage(), archive, DataFile(), dataSteps);
      const QString text = BackupGui::RestoredText("ONLINEBACKUPWND", 1, kept, followed, keptSettings);
      if (followed.NotWritten.isEmpty()) {
        NotifyMsg(text);
      } else {
        WarnMsg(text);
      }
    } catch (const Backup::ENotWrittenAfterRestore& error) {
      ErrorMsg(BackupGui::NotWrittenText(1, error, followed, keptSettings));
    }
  }

  // The company of the settings file and of the newest book in the data file.
  static QString SettingsNip(const QString& path)
  {
    TMySettings settings;
    settings.LoadFromFile(path);
    return settings.CompanyVatid();
  }
  static QString BooksNip()
  {
    const Zkdataspace::TCompany* company = Backup::NewestBookCompany(Dbstorage::ZkDBStorage());
    return company == nullptr ? QString() : company->VatId.AsString();
  }

  // The first start, the own company's pair on disk with a data file that
  // cannot be written (or can), and the other company's books restored.
  void StartAndRestore(bool online, bool writable = false)
  {
    Start();
    if (MainWindow == nullptr) Window = std::make_unique<TZK630KRV19>();
    MakeTheFiles();
    SetWritable(writable);
    Boxes.Answers = {IDYES};
    if (online) {
      RestoreOnline();
    } else {
      RestoreLocally();
    }
  }

  // Called when the restore has set the live files aside and is about to
  // write: where a fault injected into the restore's own writes starts.
  std::function<void()> Arm = [] {};
  bool Autobackup = false;
  TestSupport::TScriptedFileDialogs Dialogs;
  std::unique_ptr<TZK630KRV19> Window;
  QByteArray OldData;
  QByteArray OldSettings;
};

}  // namespace ShellTest
