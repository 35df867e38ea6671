// A second copy of the program on one data root: the start's question, the
// saves while the first copy runs and after it ended, and the close. The
// first copy is its lock file in the runtime folder and its data file.
#include "tests/app/ShellFixture.h"

#include "app/AppSaving.h"
#include "app/CompanyFiles.h"
#include "app/KeptAsideNotice.h"
#include "datacore/DataObjectFactory.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "gui/framework/windows/FrameworkHooks.h"
#include "app/SessionEnd.h"
#include "app/ZK630KRV19.h"
#include "ledger/ZkDataObjectFactory.h"
#include "storage/CopyJournal.h"
#include "tests/support/AgedLeftovers.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <QStatusBar>
#include <QTest>

#include <csignal>
#include <memory>

namespace ShellTest {
namespace {

class SecondCopyTest : public TShellFixture {
protected:
  ~SecondCopyTest() override
  {
    FrameworkHooks().SaveDataFile = nullptr;
    Window.reset();
  }

  void HoldLockAsAnotherInstance()
  {
    QDir().mkpath(Root());
    Other = std::make_unique<QLockFile>(InstanceLockPath());
    Other->setStaleLockTime(0);
    ASSERT_TRUE(Other->tryLock(0));
  }

  // The first copy runs with one customer in its data file; the second
  // starts beside it (the user answers Yes) and saves as the windows do.
  void StartBesideTheFirst()
  {
    HoldLockAsAnotherInstance();
    WriteFirstCopysFiles();
    Boxes.Answers = {IDYES};
    Start();
    ASSERT_FALSE(CompanyFiles().OwnsCompanyFiles());
    ASSERT_EQ(CustomerCount(), 1);
    Boxes.Calls.clear();
    FrameworkHooks().SaveDataFile = [] { SaveDataAfterCommit(); };
  }

  // The first copy's data file with one customer, and what it saves later
  // with a second one.
  void WriteFirstCopysFiles()
  {
    RegisterDataObjectFactory(&Zkdataspace::ZkDataObjectFactory());
    SetDefaultDataObjectFactory(&Zkdataspace::ZkDataObjectFactory());
    Dbstorage::TZkDBStorage& store = Dbstorage::ZkDBStorage();
    store.SetDataSignature(Zkdataspace::ZkDataSignatures.back());
    store.SetArchiveSignature(Dbstorage::TZkDBStorage::CurrentArchiveSignature);
    store.ClearAll();
    AddCustomer(QStringLiteral("Pierwsza"));
    store.SaveToFile(DataFile(), false);
    AddCustomer(QStringLiteral("Trzecia"));
    FirstCopysLaterSave = Root() + QStringLiteral("first-later.bck");
    store.SaveToFile(FirstCopysLaterSave, false);
    FirstCopysFile = ReadFile(DataFile());
  }

  // The first copy saves its own later work into the data file.
  void FirstCopySavesItsWork() { WriteFile(DataFile(), ReadFile(FirstCopysLaterSave)); }

  // What a store file holds, by customer count (the store is replaced).
  int CustomersIn(const QString& path)
  {
    Dbstorage::ZkDBStorage().ClearAll();
    Dbstorage::ZkDBStorage().LoadFromFile(path);
    return CustomerCount();
  }

  QStringList FilesAside() const
  {
    return QDir(Root()).entryList({QStringLiteral("*_second-copy*")}, QDir::Files);
  }

  // The temporary files of the atomic writer in the data root.
  QStringList TemporaryFiles() const
  {
    QStringList files;
    for (const QString& name : QDir(Root()).entryList(QDir::Files | QDir::Hidden))
      if (Platform::TAtomicFile::IsTempName(name)) files << Root() + name;
    return files;
  }

  // A save under way in another process: its temporary file, held locked,
  // has been written to for a while.
  QString HoldSave(Platform::TAtomicFile& save, const QByteArray& content)
  {
    const QStringList before = TemporaryFiles();
    save.Write(content);
    for (const QString& path : TemporaryFiles())
      if (!before.contains(path)) return path;
    return QString();
  }

  // What a copy killed in mid-save left in the data root: its temporary
  // file of `target`, gone stale.
  QString LeaveStaleSave(const QString& target, const QByteArray& content)
  {
    Platform::TAtomicFile killed(Root() + target);
    killed.Write(content);
    const QString path = killed.Stage();
    killed.Release();
    EXPECT_TRUE(TestSupport::AgeFile(path));
    return path;
  }

  std::unique_ptr<QLockFile> Other;
  std::unique_ptr<TZK630KRV19> Window;
  QString FirstCopysLaterSave;
  QByteArray FirstCopysFile;
};

TEST_F(SecondCopyTest, AnsweringNoEndsTheStartBeforeAnyWindow)
{
  HoldLockAsAnotherInstance();
  Boxes.Answers = {IDNO};
  try {
    LoadApplication(true);
    FAIL() << "the start went on";
  } catch (const EStartUpAbort& abort) {
    EXPECT_EQ(abort.ExitCode(), 0);
  }
  EXPECT_EQ(SplashWnd, nullptr);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("co najmniej jedna instancja")));
}

// The first copy ends while the start's question is open: the second owns
// the company's files from the start and saves as the only copy does.
TEST_F(SecondCopyTest, TheFirstEndingDuringTheQuestionLeavesTheFilesToTheSecond)
{
  class TFirstQuits : public TMessageBoxService {
  public:
    explicit TFirstQuits(QLockFile& lock) : FLock(lock) {}
    int Show(QWidget*, const QString&, const QString&, int) override
    {
      FLock.unlock();
      return IDYES;
    }

  private:
    QLockFile& FLock;
  };
  HoldLockAsAnotherInstance();
  auto boxes = SetMessageBoxService(std::make_unique<TFirstQuits>(*Other));
  Start();
  SetMessageBoxService(std::move(boxes));
  EXPECT_TRUE(CompanyFiles().OwnsCompanyFiles());
  AddCustomer(QStringLiteral("Druga"));
  FrameworkHooks().SaveDataFile = [] { SaveDataAfterCommit(); };
  EXPECT_TRUE(SaveDataFile());
  EXPECT_TRUE(Boxes.Calls.empty()) << "nothing to tell";
  EXPECT_EQ(CustomersIn(DataFile()), 1);
}

// While the first copy runs, a save tells why the data file was not written
// and where the change is instead, and promises nothing; Koniec says where
// again, and No keeps the copy open.
TEST_F(SecondCopyTest, WhileTheFirstRunsTheChangesGoAsideAndTheUserIsToldWhere)
{
  StartBesideTheFirst();
  AddCustomer(QStringLiteral("Druga"));
  EXPECT_FALSE(SaveDataFile());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  const QString told = Boxes.Calls[0].Text;
  ASSERT_EQ(FilesAside(), QStringList{QStringLiteral("zk.dat_second-copy 2019-03-05 14.07.30.bck")});
  const QString aside = Root() + FilesAside().value(0);
  EXPECT_TRUE(told.contains(QStringLiteral("używa go inna uruchomiona kopia programu"))) << told.toStdString();
  EXPECT_TRUE(told.contains(aside)) << told.toStdString();
  EXPECT_FALSE(told.contains(QStringLiteral("Zostaną zapisane"))) << told.toStdString();
  EXPECT_FALSE(told.contains(QStringLiteral(".."))) << told.toStdString();
  EXPECT_EQ(ReadFile(DataFile()), FirstCopysFile);

  AddCustomer(QStringLiteral("Czwarta"));
  Boxes.Calls.clear();
  Boxes.Answers = {IDNO};
  EXPECT_FALSE(CanCloseApplication()) << "No keeps this copy open";
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(aside)) << Boxes.Calls[0].Text.toStdString();
  EXPECT_FALSE(Boxes.Calls[0].Text.contains(QStringLiteral("zk.ini"))) << "the settings did not change";
  Boxes.Answers = {IDYES};
  EXPECT_TRUE(CanCloseApplication());
  EXPECT_TRUE(ClosedWithSave());
  EXPECT_EQ(ReadFile(DataFile()), FirstCopysFile) << "the first copy's file is never written";
  EXPECT_EQ(FilesAside().size(), 1) << "one file aside for the run, brought up to date";
  EXPECT_EQ(CustomersIn(aside), 3) << "everything typed in this copy";
}

// Beside the owner every save goes aside: the message comes when what holds
// the changes is new, and the status line tells every save; a write aside
// that fails (the changes are only in memory) is such a change, and so is
// the file aside written again after it. Each save here has a writer of its
// own, as the windows that write once have.
TEST_F(SecondCopyTest, ASaveAsideIsToldAtEachChangeAndTheStatusLineSaysEverySave)
{
  StartBesideTheFirst();
  Window = std::make_unique<TZK630KRV19>();
  AddCustomer(QStringLiteral("Druga"));
  EXPECT_FALSE(SaveDataFile());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  ASSERT_EQ(FilesAside().size(), 1);
  const QString aside = Root() + FilesAside().value(0);
  const auto save = [&](const char* name, bool asideFails) {
    AddCustomer(QString::fromUtf8(name));
    Window->StatusBar->clearMessage();
    if (asideFails)
      Platform::TAtomicFile::SetFaultHook([](Platform::TAtomicStep step, qint64) { return step != Platform::TAtomicStep::Rename; });
    EXPECT_FALSE(SaveDataFile()) << "the data file is not written";
    Platform::TAtomicFile::SetFaultHook({});
    return Window->StatusBar->currentMessage();
  };
  for (const char* name : {"Czwarta", "Piąta"}) {
    const QString status = save(name, false);
    EXPECT_EQ(Boxes.Calls.size(), 1u) << "told before";
    EXPECT_TRUE(status.contains(aside)) << status.toStdString();
  }
  EXPECT_EQ(CustomersIn(aside), 4);

  for (const char* name : {"Szósta", "Siódma"}) {
    const QString status = save(name, true);
    ASSERT_EQ(Boxes.Calls.size(), 2u) << "told once";
    EXPECT_TRUE(Boxes.Calls[1].Text.contains(QStringLiteral("Są tylko w pamięci"))) << Boxes.Calls[1].Text.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("Są tylko w pamięci"))) << status.toStdString();
    EXPECT_FALSE(status.contains(aside)) << status.toStdString();
  }

  const QString status = save("Ósma", false);
  ASSERT_EQ(Boxes.Calls.size(), 3u) << "kept again is told";
  EXPECT_TRUE(Boxes.Calls[2].Text.contains(aside)) << Boxes.Calls[2].Text.toStdString();
  EXPECT_FALSE(Boxes.Calls[2].Text.contains(QStringLiteral("Są tylko w pamięci")));
  EXPECT_TRUE(status.contains(aside)) << status.toStdString();
  EXPECT_EQ(CustomersIn(aside), 7) << "what the failed saves held too";
}

// A file aside whose rename went through but whose folder could not be
// flushed is there: it is told as kept, with the warning, and the next save
// writes over it instead of making a second one.
TEST_F(SecondCopyTest, AFileAsideWhoseFolderFlushFailedIsToldAsKept)
{
  StartBesideTheFirst();
  AddCustomer(QStringLiteral("Druga"));
  Platform::TAtomicFile::SetFaultHook(
      [](Platform::TAtomicStep step, qint64) { return step != Platform::TAtomicStep::SyncFolder; });
  bool kept = false;
  const QString told = CompanyFiles().KeepDataAside(TCompanyFileAccess::InUse, DataFile(), &kept);
  Platform::TAtomicFile::SetFaultHook({});
  EXPECT_TRUE(kept);
  ASSERT_EQ(FilesAside().size(), 1);
  const QString aside = Root() + FilesAside().value(0);
  EXPECT_TRUE(told.contains(QStringLiteral("zapisano w osobnym pliku ") + aside)) << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("nie udało się utrwalić"))) << told.toStdString();
  EXPECT_FALSE(told.contains(QStringLiteral("Są tylko w pamięci"))) << told.toStdString();
  EXPECT_EQ(CompanyFiles().FileAside(DataFile()), aside);

  AddCustomer(QStringLiteral("Czwarta"));
  EXPECT_FALSE(SaveDataFile());
  EXPECT_EQ(FilesAside().size(), 1) << "no second file aside";
  EXPECT_EQ(CustomersIn(aside), 3);
}

// A write aside that failed made no file aside: nothing reads as gone aside,
// and a copy that kept nothing aside tells of no changes of its own when it
// takes the data file over at its close.
TEST_F(SecondCopyTest, NothingKeptAsideNothingClaimed)
{
  StartBesideTheFirst();
  Platform::TAtomicFile::SetFaultHook([](Platform::TAtomicStep step, qint64) { return step != Platform::TAtomicStep::Rename; });
  bool kept = true;
  CompanyFiles().KeepDataAside(TCompanyFileAccess::InUse, DataFile(), &kept);
  Platform::TAtomicFile::SetFaultHook({});
  EXPECT_FALSE(kept);
  EXPECT_TRUE(CompanyFiles().FileAside(DataFile()).isEmpty());
  EXPECT_FALSE(CompanyFiles().DataChangedInThisCopy(DataFile())) << "the store is as loaded";

  Other->unlock();  // the first copy ended without a change
  Boxes.Calls.clear();
  EXPECT_TRUE(CanCloseApplication());
  EXPECT_TRUE(Boxes.Calls.empty()) << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(CustomersIn(DataFile()), 1);
}

// Settings changed in this copy go aside too, in the form the restore reads.
TEST_F(SecondCopyTest, ChangedSettingsGoAsideAtTheClose)
{
  StartBesideTheFirst();
  const int view = 1 - Settings()->View();
  Settings()->SetView(view);
  Boxes.Answers = {IDYES};
  EXPECT_TRUE(CanCloseApplication());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  ASSERT_EQ(FilesAside(), QStringList{QStringLiteral("zk.ini_second-copy 2019-03-05 14.07.30.ini")});
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(Root() + FilesAside().value(0))) << Boxes.Calls[0].Text.toStdString();
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("używa go inna uruchomiona kopia")));
  const QByteArray settings = ReadFile(Root() + FilesAside().value(0));
  EXPECT_TRUE(settings.contains("[HEAD]")) << settings.toStdString();
  EXPECT_TRUE(settings.contains("View=" + QByteArray::number(view))) << settings.toStdString();
  EXPECT_FALSE(QFileInfo::exists(Root() + QStringLiteral("zk.ini")));
}

// A second copy started and closed without a change leaves nothing behind and asks nothing.
TEST_F(SecondCopyTest, NothingChangedNothingAsked)
{
  StartBesideTheFirst();
  EXPECT_TRUE(CanCloseApplication());
  EXPECT_TRUE(Boxes.Calls.empty()) << Boxes.Calls[0].Text.toStdString();
  EXPECT_TRUE(FilesAside().isEmpty());
  EXPECT_EQ(ReadFile(DataFile()), FirstCopysFile);
}

// The first copy ends (without a change of its data): the next save of the
// second writes the data file, says so once, and the file aside goes.
TEST_F(SecondCopyTest, TheSecondSavesAfterTheFirstEnded)
{
  StartBesideTheFirst();
  AddCustomer(QStringLiteral("Druga"));
  EXPECT_FALSE(SaveDataFile());
  ASSERT_EQ(FilesAside().size(), 1);
  WriteFile(DataFile(), ReadFile(DataFile()).left(14) + QByteArray(8, '\x01') + ReadFile(DataFile()).mid(22));
  Other->unlock();
  Boxes.Calls.clear();

  AddCustomer(QStringLiteral("Czwarta"));
  EXPECT_TRUE(SaveDataFile());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Flags, MB_ICONINFORMATION | MB_OK);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("zakończyła pracę"))) << Boxes.Calls[0].Text.toStdString();
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(DataFile()));
  EXPECT_TRUE(CompanyFiles().OwnsCompanyFiles());
  EXPECT_TRUE(FilesAside().isEmpty()) << "the data file holds it all now";
  AddCustomer(QStringLiteral("Piąta"));
  EXPECT_TRUE(SaveDataFile());
  EXPECT_EQ(Boxes.Calls.size(), 1u) << "said once";
  Boxes.Calls.clear();
  EXPECT_TRUE(CanCloseApplication());
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_TRUE(QFileInfo::exists(Root() + QStringLiteral("zk.ini")));
  EXPECT_EQ(CustomersIn(DataFile()), 4);
}

// A fresh folder: no data file at the second copy's start; the first copy
// ends and writes its empty store. Nothing of the first's would be lost:
// the second writes the data file.
TEST_F(SecondCopyTest, AFileTheFirstWroteWithoutWorkOfItsOwnIsTakenOver)
{
  HoldLockAsAnotherInstance();
  Boxes.Answers = {IDYES};
  Start();
  ASSERT_FALSE(QFileInfo::exists(DataFile()));
  const QString empty = Root() + QStringLiteral("empty.bck");
  Dbstorage::ZkDBStorage().SaveToFile(empty, false);
  AddCustomer(QStringLiteral("Druga"));
  Boxes.Calls.clear();
  FrameworkHooks().SaveDataFile = [] { SaveDataAfterCommit(); };
  EXPECT_FALSE(SaveDataFile());
  WriteFile(DataFile(), ReadFile(empty));
  Other->unlock();
  EXPECT_TRUE(SaveDataFile());
  EXPECT_EQ(CustomersIn(DataFile()), 1);
}

// The first copy saved its own work after the second started, then ended:
// the second never replaces it, says why, and keeps its own work aside.
TEST_F(SecondCopyTest, WorkTheFirstSavedIsNeverReplaced)
{
  StartBesideTheFirst();
  FirstCopySavesItsWork();
  const QByteArray firstsWork = ReadFile(DataFile());
  Other->unlock();
  AddCustomer(QStringLiteral("Druga"));
  EXPECT_FALSE(SaveDataFile());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  ASSERT_EQ(FilesAside().size(), 1);
  const QString aside = Root() + FilesAside().value(0);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("zapisała w nim swoje zmiany"))) << Boxes.Calls[0].Text.toStdString();
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(aside));
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  EXPECT_TRUE(CanCloseApplication());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(aside));
  EXPECT_EQ(ReadFile(DataFile()), firstsWork);
  EXPECT_EQ(CustomersIn(aside), 2) << "Pierwsza and Druga";
}

// Nowhere to put the changes: the close says they will be lost, and asks with No first.
TEST_F(SecondCopyTest, ChangesThatCannotGoAnywhereAreToldAsLost)
{
  StartBesideTheFirst();
  AddCustomer(QStringLiteral("Druga"));
  Platform::TAtomicFile::SetFaultHook([](Platform::TAtomicStep step, qint64) { return step != Platform::TAtomicStep::Sync; });
  Boxes.Answers = {IDNO};
  EXPECT_FALSE(CanCloseApplication());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("utratę"))) << Boxes.Calls[0].Text.toStdString();
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("Komunikat błędu")));
  EXPECT_TRUE(FilesAside().isEmpty());
}

// A copy started while the one that owns the data root saves: its start
// leaves the company folders alone (the save's temporary file, and what an
// earlier run left there), and the save goes through. The owner's next
// start clears what that run left, but not a file a save still holds; what
// a stopped save of a company file wrote is kept and named, not cleared.
TEST_F(SecondCopyTest, AStartBesideASaveLeavesTheSavesFilesAlone)
{
  HoldLockAsAnotherInstance();
  WriteFirstCopysFiles();
  const QByteArray firstsWork = ReadFile(FirstCopysLaterSave);
  Platform::TAtomicFile saving(DataFile());
  const QString held = HoldSave(saving, firstsWork);
  ASSERT_FALSE(held.isEmpty());
  const QString stale = LeaveStaleSave(QStringLiteral("zk.ini"), "half");
  // A copy of a company cut short after its journal stood.
  const QString copied = Root() + QStringLiteral("copied.txt");
  const QString journal = Root() + QLatin1String(Multistorage::CopyJournalName);
  WriteFile(journal, QFileInfo(LeaveStaleSave(QStringLiteral("copied.txt"), "copied")).fileName().toUtf8() +
                         "\tcopied.txt\n");

  Boxes.Answers = {IDYES};
  Start();
  ASSERT_FALSE(CompanyFiles().OwnsCompanyFiles());
  EXPECT_TRUE(QFileInfo::exists(held));
  EXPECT_TRUE(QFileInfo::exists(stale));
  EXPECT_TRUE(QFileInfo::exists(journal));
  EXPECT_FALSE(QFileInfo::exists(copied));
  EXPECT_NO_THROW(saving.Commit());
  EXPECT_EQ(ReadFile(DataFile()), firstsWork);

  Other->unlock();
  Platform::TAtomicFile exporting(Root() + QStringLiteral("export.csv"));
  const QString exported = HoldSave(exporting, "a;b\n");
  ASSERT_TRUE(TestSupport::AgeFile(exported));
  Boxes.Calls.clear();
  Start();
  ASSERT_TRUE(CompanyFiles().OwnsCompanyFiles());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("Zapis pliku ") + Root() +
                                             QStringLiteral("zk.ini został przerwany")))
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_FALSE(QFileInfo::exists(stale));
  EXPECT_EQ(ReadFile(Root() + QStringLiteral("zk.ini_bck")), QByteArray("half"));
  EXPECT_FALSE(QFileInfo::exists(journal));
  EXPECT_EQ(ReadFile(copied), QByteArray("copied"));
  EXPECT_TRUE(QFileInfo::exists(exported)) << "a save holds it";
  EXPECT_NO_THROW(exporting.Commit());
  EXPECT_EQ(ReadFile(Root() + QStringLiteral("export.csv")), QByteArray("a;b\n"));
  EXPECT_EQ(CustomerCount(), 2);
}

// The copy that owns the company's files tells at its start, once, of the
// changes a copy beside it kept aside, and where they are; a file aside
// written later is told in its turn. A copy beside the owner tells nothing.
TEST_F(SecondCopyTest, TheOwnersNextStartTellsOnceOfChangesKeptAside)
{
  StartBesideTheFirst();
  AddCustomer(QStringLiteral("Druga"));
  EXPECT_FALSE(SaveDataFile());
  Settings()->SetView(1 - Settings()->View());
  Boxes.Answers = {IDYES};
  ASSERT_TRUE(CanCloseApplication());
  const QStringList aside = FilesAside();
  ASSERT_EQ(aside.size(), 2) << aside.join(u' ').toStdString();

  Other->unlock();
  Boxes.Calls.clear();
  Start();
  ASSERT_TRUE(CompanyFiles().OwnsCompanyFiles());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Flags, MB_ICONINFORMATION | MB_OK);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("Archiwizacja lokalna"))) << Boxes.Calls[0].Text.toStdString();
  for (const QString& name : aside)
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(Root() + name)) << Boxes.Calls[0].Text.toStdString();

  Boxes.Calls.clear();
  Start();
  EXPECT_TRUE(Boxes.Calls.empty()) << "told once";

  const QString later = Root() + QStringLiteral("zk.dat_second-copy 2019-03-06 08.00.00.bck");
  ASSERT_TRUE(QFile::copy(Root() + aside.value(0), later));
  QFile file(later);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
  file.close();
  StartCompanyFilesAfresh();  // the owner ended
  HoldLockAsAnotherInstance();
  Boxes.Answers = {IDYES};
  Boxes.Calls.clear();
  Start();
  ASSERT_EQ(Boxes.Calls.size(), 1u) << "only the question of the copy beside the owner";
  Other->unlock();
  Boxes.Calls.clear();
  Start();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(later)) << Boxes.Calls[0].Text.toStdString();
  EXPECT_FALSE(Boxes.Calls[0].Text.contains(Root() + aside.value(0))) << "told before";
}

// The note of the files aside told names them: a file whose time lies
// behind the one told before (another computer's clock) is told all the
// same, a file written again is told again, and a note of an earlier
// edition (the newest time told) still counts what it told.
TEST_F(SecondCopyTest, TheFilesAsideToldAreKnownByName)
{
  const QString settings = Root() + QStringLiteral("zk.ini");
  QDir().mkpath(Root());
  const QDateTime noon(QDate(2019, 3, 5), QTime(12, 0));
  const auto put = [this, &noon](const char* name, int minutes) {
    const QString path = Root() + QLatin1String(name);
    WriteFile(path, "aside");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    EXPECT_TRUE(file.setFileTime(noon.addSecs(minutes * 60), QFileDevice::FileModificationTime));
    return path;
  };
  const QString early = put("zk.dat_second-copy 2019-03-05 11.00.00.bck", -60);
  const QString newer = put("zk.dat_second-copy 2019-03-05 12.00.00.bck", 0);
  const QString note = Root() + QLatin1String(KeptAsideToldFileName);
  WriteFile(note, QByteArray::number(noon.addSecs(-30 * 60).toMSecsSinceEpoch()));  // an earlier edition's
  EXPECT_EQ(TakeUntoldFilesAside(DataFile(), settings), QStringList{newer});
  EXPECT_TRUE(TakeUntoldFilesAside(DataFile(), settings).isEmpty()) << "told once";

  const QString behind = put("zk.ini_second-copy 2019-03-05 09.00.00.ini", -180);
  EXPECT_EQ(TakeUntoldFilesAside(DataFile(), settings), QStringList{behind});
  put("zk.dat_second-copy 2019-03-05 11.00.00.bck", -50);
  EXPECT_EQ(TakeUntoldFilesAside(DataFile(), settings), QStringList{early}) << "written again";
  EXPECT_TRUE(TakeUntoldFilesAside(DataFile(), settings).isEmpty());
}

// A copy beside the owner ended by the end-of-session signal: its changes
// go aside without a question, and the owner's next start names the file.
TEST_F(SecondCopyTest, ASecondCopyEndedBySignalKeepsItsChangesAsideAndTheNextStartSaysWhere)
{
  StartBesideTheFirst();
  Window = std::make_unique<TZK630KRV19>();  // the end saves once the main window exists
  InstallSessionEnd(*qApp);
  int ends = 0;
  const TSessionEndAction previous = SetSessionEndAction([&ends] { ++ends; });
  AddCustomer(QStringLiteral("Druga"));
  ASSERT_EQ(::raise(SIGTERM), 0);
  EXPECT_TRUE(QTest::qWaitFor([&ends] { return ends > 0; }, 5000));
  SetSessionEndAction(previous);
  EXPECT_TRUE(Boxes.Calls.empty()) << "nothing asked";
  ASSERT_EQ(FilesAside(), QStringList{QStringLiteral("zk.dat_second-copy 2019-03-05 14.07.30.bck")});
  const QString aside = Root() + FilesAside().value(0);
  EXPECT_EQ(ReadFile(DataFile()), FirstCopysFile);

  Other->unlock();
  Start();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(aside)) << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(CustomersIn(aside), 2);
}

// A data file that cannot be read when this copy has taken the files over is
// not written, and the user is told of the read error, not of work the other
// copy saved; once it can be read again, the next save writes it.
TEST_F(SecondCopyTest, ADataFileThatCannotBeReadIsToldAsAReadError)
{
  StartBesideTheFirst();
  Other->unlock();
  ASSERT_TRUE(QFile::remove(DataFile()));
  ASSERT_TRUE(QDir().mkdir(DataFile()));  // no file to read, for any user
  AddCustomer(QStringLiteral("Druga"));
  EXPECT_FALSE(SaveDataFile());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  const QString told = Boxes.Calls[0].Text;
  EXPECT_TRUE(told.contains(QStringLiteral("nie udało się go odczytać"))) << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("w miejscu pliku ") + DataFile() + QStringLiteral(" nie ma zwykłego pliku"))) << told.toStdString();
  EXPECT_FALSE(told.contains(QStringLiteral("zapisała w nim swoje zmiany"))) << told.toStdString();
  ASSERT_EQ(FilesAside().size(), 1);
  EXPECT_TRUE(told.contains(Root() + FilesAside().value(0))) << told.toStdString();

  ASSERT_TRUE(QDir().rmdir(DataFile()));
  WriteFile(DataFile(), FirstCopysFile);
  AddCustomer(QStringLiteral("Czwarta"));
  EXPECT_TRUE(SaveDataFile());
  EXPECT_TRUE(FilesAside().isEmpty());
  EXPECT_EQ(CustomersIn(DataFile()), 3);
}

}  // namespace
}  // namespace ShellTest
