// Another company's books restored, locally or from the online service, into
// a company whose data file cannot be written: the restored books and the
// settings that follow them are held in the program, the settings file is
// not written before the data file, and every ending (the close that gives
// the restore up, the close after the file became writable, the end signal
// either way) leaves on disk the old pair or the new pair, never one file of
// each; the next start shows that pair. Writing the held pair fails at each
// of its steps in turn: before the data file is written nothing is, and the
// pair stays held; a settings file that refuses its rename after the data
// file was written is told as the failure it is, and the next save writes it.
// A restore into a data file that can be written writes the pair the same
// way, the settings following the books first: a settings file that cannot
// be written leaves both files as they were and the pair held.
#include "tests/app/ShellFixture.h"

#include "app/AppSaving.h"
#include "app/SessionEnd.h"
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
#include "platform/AtomicFile.h"

#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace ShellTest {
namespace {

const QString OwnNip = QStringLiteral("5260250995");
const QString OtherNip = QStringLiteral("7740001454");
const QString OtherCompany = QStringLiteral("Piekarnia Anna Nowak, NIP 7740001454");

enum class TEnding { CloseGivingUp, WritableBeforeClose, SignalUnwritable, SignalWritable };

struct TPairCase {
  const char* Name;
  bool Online;
  TEnding Ending;
  bool NewPair;  // the restored pair on disk at the end; else the old one
};

const TPairCase PairCases[] = {
    {"LocalCloseGivingUp", false, TEnding::CloseGivingUp, false},
    {"LocalWritableBeforeClose", false, TEnding::WritableBeforeClose, true},
    {"LocalSignalUnwritable", false, TEnding::SignalUnwritable, false},
    {"LocalSignalWritable", false, TEnding::SignalWritable, true},
    {"OnlineCloseGivingUp", true, TEnding::CloseGivingUp, false},
    {"OnlineWritableBeforeClose", true, TEnding::WritableBeforeClose, true},
    {"OnlineSignalUnwritable", true, TEnding::SignalUnwritable, false},
    {"OnlineSignalWritable", true, TEnding::SignalWritable, true},
};

class TRestorePairFixture : public TShellFixture {
protected:
  ~TRestorePairFixture() override
  {
    GiveUpRestoredBooks();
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

  // Through the local backup window, as the main window's command shows it.
  void RestoreLocally()
  {
    CreateBackupWindows();
    Dialogs.Answers.push_back(TFileDialogAnswer{{Archive()}, 1});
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
  TestSupport::TScriptedFileDialogs Dialogs;
  std::unique_ptr<TZK630KRV19> Window;
  QByteArray OldData;
  QByteArray OldSettings;
};

class RestorePairTest : public TRestorePairFixture, public testing::WithParamInterface<TPairCase> {};

TEST_P(RestorePairTest, TheFilesOnDiskAreAlwaysAPair)
{
  const TPairCase& row = GetParam();
  StartAndRestore(row.Online);
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  const QString told = Boxes.Calls[1].Text;
  EXPECT_TRUE(told.startsWith(QStringLiteral("Baza danych została przywrócona w programie, ale nie udało się zapisać "
                                             "jej w pliku danych")))
      << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("program nie zapisze też pliku ustawień: oba pliki na dysku pozostają "
                                           "takie, jakie były przed przywróceniem")))
      << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("zgodne z księgami: ") + OtherCompany +
                            QStringLiteral(". W pliku ustawień zostaną zapisane dopiero razem z przywróconymi danymi.")))
      << told.toStdString();
  EXPECT_TRUE(RestoredBooksHeld());
  EXPECT_EQ(Settings()->CompanyVatid(), OtherNip) << "in the program, the settings follow the books";
  EXPECT_EQ(BooksNip(), OtherNip);
  EXPECT_EQ(ReadFile(DataFile()), OldData);
  EXPECT_EQ(ReadFile(SettingsFile()), OldSettings) << "the settings file waits for the data file";

  // A settings change while held writes nothing and says why.
  Boxes.Calls.clear();
  Settings()->SetReportFontSize(11);
  SaveChangedSettings();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("Nie zapisano ustawień w pliku ") + SettingsFile() +
                                             QStringLiteral(": należą do przywróconych danych firmy ") + OtherCompany))
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(ReadFile(SettingsFile()), OldSettings);

  Boxes.Calls.clear();
  switch (row.Ending) {
  case TEnding::CloseGivingUp: {
    Boxes.Answers = {IDNO, IDYES};
    EXPECT_FALSE(CanCloseApplication()) << "No stays";
    EXPECT_TRUE(CanCloseApplication());
    ASSERT_EQ(Boxes.Calls.size(), 2u);
    const auto& question = Boxes.Calls[1];
    EXPECT_EQ(question.Flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    EXPECT_TRUE(question.Text.startsWith(QStringLiteral("Nie można zapisać pliku danych ") + DataFile()))
        << question.Text.toStdString();
    EXPECT_TRUE(question.Text.contains(QStringLiteral("Przywrócone dane firmy ") + OtherCompany +
                                       QStringLiteral(" i należące do nich ustawienia są tylko w pamięci programu. "
                                                      "Jeśli teraz zakończysz jego pracę, przywrócenie tej firmy "
                                                      "zostanie porzucone, a pliki danych i ustawień na dysku "
                                                      "pozostaną takie, jakie były przed przywróceniem.")))
        << question.Text.toStdString();
    break;
  }
  case TEnding::WritableBeforeClose:
    SetWritable(true);
    EXPECT_TRUE(CanCloseApplication());
    EXPECT_TRUE(Boxes.Calls.empty());
    break;
  case TEnding::SignalUnwritable:
    // What the end signal and the session's end do, asking nothing.
    EXPECT_FALSE(SaveCommittedWork());
    EXPECT_TRUE(Boxes.Calls.empty()) << "nothing asked";
    break;
  case TEnding::SignalWritable:
    SetWritable(true);
    EXPECT_TRUE(SaveCommittedWork());
    EXPECT_TRUE(Boxes.Calls.empty()) << "nothing asked";
    break;
  }
  const QString nip = row.NewPair ? OtherNip : OwnNip;
  EXPECT_EQ(SettingsNip(SettingsFile()), nip);
  if (!row.NewPair) {
    EXPECT_EQ(ReadFile(DataFile()), OldData);
    EXPECT_EQ(ReadFile(SettingsFile()), OldSettings);
  }

  EXPECT_EQ(RestoredBooksHeld(), !row.NewPair) << "written as a pair, or still only in the program";

  // The next start, the folder mended (the program that held them ended):
  // the pair, and nothing to tell.
  GiveUpRestoredBooks();
  SetWritable(true);
  Boxes.Calls.clear();
  Start();
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_EQ(Settings()->CompanyVatid(), nip);
  EXPECT_EQ(BooksNip(), nip);
}

INSTANTIATE_TEST_SUITE_P(Shell, RestorePairTest, testing::ValuesIn(PairCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// What writes the held pair: a settings save, the data save after a window
// committed a change, the close; or the restore itself into a data file that
// can be written, locally or online: the settings follow the books in the
// program first, and the restore writes the two as a pair.
enum class TPairSave { Settings, AfterCommit, Close, RestoreLocally, RestoreOnline };

struct TFaultCase {
  const char* Name;
  Platform::TAtomicStep Step;  // the step of the writer that fails ...
  int Occurrence;              // ... the how-manieth time it is taken; 0: the settings file is read-only instead;
                               // -1: nothing fails
  TPairSave Save;
  bool DataWritten;  // the data file took the books; else neither file changed
};

// The settings' new content is staged first (its flush is the first Sync),
// the data file renamed next (the first Rename), the settings file last.
const TFaultCase FaultCases[] = {
    {"SettingsFileReadOnly", Platform::TAtomicStep::Create, 0, TPairSave::Settings, false},
    {"SettingsStageFails", Platform::TAtomicStep::Sync, 1, TPairSave::Settings, false},
    {"SettingsStageFailsAfterCommit", Platform::TAtomicStep::Write, 1, TPairSave::AfterCommit, false},
    {"DataCommitFails", Platform::TAtomicStep::Rename, 1, TPairSave::Settings, false},
    {"DataCommitFailsAtClose", Platform::TAtomicStep::Rename, 1, TPairSave::Close, false},
    {"SettingsRenameFails", Platform::TAtomicStep::Rename, 2, TPairSave::Settings, true},
    {"SettingsRenameFailsAfterCommit", Platform::TAtomicStep::Rename, 2, TPairSave::AfterCommit, true},
    {"SettingsRenameFailsAtClose", Platform::TAtomicStep::Rename, 2, TPairSave::Close, true},
    {"RestoreSettingsFileReadOnly", Platform::TAtomicStep::Create, 0, TPairSave::RestoreLocally, false},
    {"RestoreOnlineSettingsFileReadOnly", Platform::TAtomicStep::Create, 0, TPairSave::RestoreOnline, false},
    {"RestoreSettingsStageFails", Platform::TAtomicStep::Sync, 1, TPairSave::RestoreLocally, false},
    {"RestoreOnlineSettingsStageFails", Platform::TAtomicStep::Write, 1, TPairSave::RestoreOnline, false},
    {"RestoreDataCommitFails", Platform::TAtomicStep::Rename, 1, TPairSave::RestoreLocally, false},
    {"RestoreSettingsRenameFails", Platform::TAtomicStep::Rename, 2, TPairSave::RestoreLocally, true},
    {"RestoreOnlineSettingsRenameFails", Platform::TAtomicStep::Rename, 2, TPairSave::RestoreOnline, true},
    {"RestoreAllWritable", Platform::TAtomicStep::Rename, -1, TPairSave::RestoreLocally, true},
    {"RestoreOnlineAllWritable", Platform::TAtomicStep::Rename, -1, TPairSave::RestoreOnline, true},
};

class RestorePairFaultTest : public TRestorePairFixture, public testing::WithParamInterface<TFaultCase> {
protected:
  // The writer's temporary files left in the company's folder.
  QStringList TempFiles() const
  {
    QStringList temps;
    for (const QString& name : QDir(Root()).entryList(QDir::Files | QDir::Hidden))
      if (Platform::TAtomicFile::IsTempName(name)) temps << name;
    return temps;
  }
  void SetSettingsWritable(bool writable)
  {
    QFile::setPermissions(SettingsFile(),
                          QFileDevice::ReadOwner | (writable ? QFileDevice::WriteOwner : QFileDevice::ReadOwner));
  }
};

TEST_P(RestorePairFaultTest, APairStepThatFailsLeavesNoMixedPairUntold)
{
  const TFaultCase& row = GetParam();
  const bool restore = row.Save == TPairSave::RestoreLocally || row.Save == TPairSave::RestoreOnline;
  int taken = 0;
  const auto inject = [this, &row, &taken] {
    if (row.Occurrence == 0) {
      SetSettingsWritable(false);
    } else if (row.Occurrence > 0) {
      Platform::TAtomicFile::SetFaultHook([&row, &taken](Platform::TAtomicStep step, qint64) {
        return step != row.Step || ++taken != row.Occurrence;
      });
    }
  };
  if (restore) {
    // The fault meets the restore's own write, after the live files were
    // set aside.
    Arm = inject;
    StartAndRestore(row.Save == TPairSave::RestoreOnline, true);
    Arm = [] {};
  } else {
    StartAndRestore(false);
    ASSERT_TRUE(RestoredBooksHeld());
    SetWritable(true);
    inject();
    Boxes.Calls.clear();
    Boxes.Answers = {IDNO};
  }
  switch (row.Save) {
  case TPairSave::Settings:
    SaveChangedSettings();
    break;
  case TPairSave::AfterCommit:
    if (row.DataWritten) {
      SaveDataAfterCommit();
    } else {
      EXPECT_THROW(SaveDataAfterCommit(), EFileError);
    }
    break;
  case TPairSave::Close:
    EXPECT_FALSE(CanCloseApplication()) << "No stays";
    break;
  case TPairSave::RestoreLocally:
  case TPairSave::RestoreOnline: {
    // The question, then what the restore did.
    ASSERT_EQ(Boxes.Calls.size(), 2u);
    const auto told = Boxes.Calls[1];
    const QString followed = QStringLiteral("zgodne z księgami: ") + OtherCompany + QStringLiteral(". ");
    if (!row.DataWritten) {
      EXPECT_EQ(told.Flags & MB_ICONMASK, MB_ICONERROR);
      EXPECT_FALSE(told.Text.contains(QStringLiteral("pomyślnie"))) << told.Text.toStdString();
      EXPECT_TRUE(told.Text.startsWith(QStringLiteral("Baza danych została przywrócona w programie, ale nie udało się "
                                                      "zapisać jej w pliku danych")))
          << told.Text.toStdString();
      EXPECT_TRUE(told.Text.contains(followed + QStringLiteral("W pliku ustawień zostaną zapisane dopiero razem z "
                                                               "przywróconymi danymi.")))
          << told.Text.toStdString();
      // The close asks whether to give the restore up, naming the company
      // the settings in the program follow; No stays.
      Boxes.Calls.clear();
      Boxes.Answers = {IDNO};
      taken = 0;
      EXPECT_FALSE(CanCloseApplication());
      ASSERT_EQ(Boxes.Calls.size(), 1u);
      EXPECT_EQ(Boxes.Calls[0].Flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
      EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("Nie można zapisać pliku danych ") + DataFile()))
          << Boxes.Calls[0].Text.toStdString();
      EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("Przywrócone dane firmy ") + OtherCompany))
          << Boxes.Calls[0].Text.toStdString();
    } else if (row.Occurrence > 0) {
      EXPECT_EQ(told.Flags & MB_ICONMASK, MB_ICONWARNING);
      EXPECT_TRUE(told.Text.contains(followed + QStringLiteral("Nie udało się jednak zapisać ich w pliku ustawień (")))
          << told.Text.toStdString();
    } else {
      EXPECT_EQ(told.Flags & MB_ICONMASK, MB_ICONINFORMATION);
      EXPECT_TRUE(told.Text.contains(followed)) << told.Text.toStdString();
      EXPECT_FALSE(told.Text.contains(QStringLiteral("Nie udało się"))) << told.Text.toStdString();
    }
    Boxes.Calls.clear();
    break;
  }
  }
  Platform::TAtomicFile::SetFaultHook(nullptr);
  SetSettingsWritable(true);
  EXPECT_EQ(taken, std::max(row.Occurrence, 0)) << "the fault was met";
  EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(u' ').toStdString();
  if (row.Occurrence < 0) {
    EXPECT_EQ(SettingsNip(SettingsFile()), OtherNip) << "the new pair";
  } else {
    EXPECT_EQ(ReadFile(SettingsFile()), OldSettings) << "the settings file has not taken the restored settings";
  }
  EXPECT_EQ(ReadFile(DataFile()) != OldData, row.DataWritten);
  EXPECT_EQ(RestoredBooksHeld(), !row.DataWritten);

  // The failure is told as what it is, never as a success.
  const bool told = !restore && (row.Save != TPairSave::AfterCommit || row.DataWritten);
  ASSERT_EQ(Boxes.Calls.size(), told ? 1u : 0u);
  if (told) {
    const QString text = Boxes.Calls[0].Text;
    if (!row.DataWritten) {
      EXPECT_TRUE(text.contains(QStringLiteral("przed przywróceniem"))) << text.toStdString();
    } else if (row.Save == TPairSave::Close) {
      EXPECT_EQ(Boxes.Calls[0].Flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
      EXPECT_TRUE(text.startsWith(QStringLiteral("Nie można zapisać ustawień w pliku ") + SettingsFile()))
          << text.toStdString();
      EXPECT_TRUE(text.contains(QStringLiteral("Przywrócone dane firmy ") + OtherCompany +
                                QStringLiteral(" są już zapisane w pliku danych, ale należące do nich ustawienia są "
                                               "tylko w pamięci programu")))
          << text.toStdString();
      EXPECT_FALSE(text.contains(QStringLiteral("pozostaną takie, jakie były"))) << text.toStdString();
    } else {
      EXPECT_TRUE(text.startsWith(QStringLiteral("Przywrócone dane firmy ") + OtherCompany +
                                  QStringLiteral(" zapisano w pliku danych, ale nie udało się zapisać należących do "
                                                 "nich ustawień w pliku ") +
                                  SettingsFile()))
          << text.toStdString();
    }
  }

  // The next save writes what is missing: the pair, or the settings alone.
  Boxes.Calls.clear();
  SaveDataAfterCommit();
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_FALSE(RestoredBooksHeld());
  EXPECT_NE(ReadFile(DataFile()), OldData);
  EXPECT_EQ(SettingsNip(SettingsFile()), OtherNip);
  EXPECT_TRUE(CanCloseApplication());
  EXPECT_TRUE(Boxes.Calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Shell, RestorePairFaultTest, testing::ValuesIn(FaultCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace ShellTest
