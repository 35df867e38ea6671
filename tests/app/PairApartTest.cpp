// The company's two files may be two companies' while the record of a pair
// write stands that could not be put back: found by the start, left by the
// end of the held pair's write, or met by a copy that takes the files over
// from a copy killed during a pair write. Every road (a save, the close with
// its automatic backup, a company switch, the end signal, a restore) then
// writes neither file and backs nothing up as the company's, and what it
// tells says so; once the files are mended, the next start puts the
// company's own pair back. Beside them: a restore over held books, the
// declaration data after another company's books came in, and the endings a
// held restore must survive.
#include "tests/app/RestorePairFixture.h"

#include "app/CompaniesCommand.h"
#include "app/CompaniesFrame.h"
#include "app/CompanyFiles.h"
#include "app/CompanyPairState.h"
#include "app/MainCommands.h"
#include "app/MultiCompanyWnds.h"
#include "app/SessionEnd.h"
#include "storage/SecondCopyFiles.h"
#include "gui/framework/windows/FrameworkHooks.h"
#include "storage/MultiStorage.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QLockFile>
#include <QMap>
#include <QRadioButton>

#include <vector>

namespace ShellTest {
namespace PairApartTests {
namespace {

enum class TSource { StartCannotPutBack, PairWriteCannotPutBack, TakeOverAfterKill, SecondCopyBesideRecord };
enum class TRoad { Save, CloseWithBackup, Switch, Signal, Restore };

struct TApartCase {
  TSource Source;
  TRoad Road;
};

const char* const SourceNames[] = {"StartCannotPutBack", "PairWriteCannotPutBack", "TakeOverAfterKill",
                                   "SecondCopyBesideRecord"};
const char* const RoadNames[] = {"Save", "CloseWithBackup", "Switch", "Signal", "Restore"};

std::vector<TApartCase> ApartCases()
{
  std::vector<TApartCase> cases;
  for (int source = 0; source < 4; ++source)
    for (int road = 0; road < 5; ++road) cases.push_back({TSource(source), TRoad(road)});
  return cases;
}

const QString Apart = QStringLiteral("mogą należeć do różnych firm");

// The message-box service at the end of the session: nobody is there to
// answer, so any box is a fault of the test's road.
class TNoBoxAtAll : public TMessageBoxService {
public:
  int Show(QWidget*, const QString& text, const QString&, int) override
  {
    ADD_FAILURE() << "a message box at the end of the session: " << text.toStdString();
    return IDNO;
  }
};

class TNoBoxScope {
public:
  TNoBoxScope() : FPrevious(SetMessageBoxService(std::make_unique<TNoBoxAtAll>())) {}
  ~TNoBoxScope() { SetMessageBoxService(std::move(FPrevious)); }
  TNoBoxScope(const TNoBoxScope&) = delete;
  TNoBoxScope& operator=(const TNoBoxScope&) = delete;

private:
  std::unique_ptr<TMessageBoxService> FPrevious;
};

// The company's pair, with what a pair write leaves around it.
class TPairApartFixture : public TRestorePairFixture {
protected:
  ~TPairApartFixture() override
  {
    SetImmutable(DataFile(), false);
    SetImmutable(Previous("zk.dat"), false);
    FrameworkHooks().SaveDataFile = nullptr;
  }

  QString Record() const { return Root() + QLatin1String(Multistorage::PairJournalName); }
  QString Previous(const char* name) const
  {
    return Root() + u'.' + QLatin1String(name) + QLatin1String(Multistorage::PairPreviousMarker);
  }
  QStringList Autobackups() const
  {
    return QDir(Root() + QStringLiteral("Autobackup")).entryList(QDir::Files | QDir::NoDotAndDotDot);
  }

  // What no road may change while the pair stands apart: the company's two
  // files and its automatic backups.
  struct TOnDisk {
    QByteArray Data;
    QByteArray Settings;
    QStringList Autobackups;
  };
  TOnDisk OnDisk() const { return {ReadFile(DataFile()), ReadFile(SettingsFile()), Autobackups()}; }
  void ExpectOnDisk(const TOnDisk& before) const
  {
    EXPECT_EQ(ReadFile(DataFile()), before.Data);
    EXPECT_EQ(ReadFile(SettingsFile()), before.Settings);
    EXPECT_EQ(Autobackups(), before.Autobackups) << "nothing backed up as the company's";
  }

  // What a pair write killed between its two renames leaves: the data file
  // holding the other company's books, the settings file still the
  // company's, both previous files kept and the record naming them; the
  // data file then immutable (`frozen`), so that they cannot be put back.
  bool LeaveThePairApart(bool frozen = true)
  {
    WriteFile(Previous("zk.dat"), OldData);
    WriteFile(Previous("zk.ini"), OldSettings);
    WriteFile(Root() + QStringLiteral(".zk.ini.zk-save-Ab12Cd"), "[COMPANY]\nVatid=7740001454\n");
    WriteFile(DataFile(), ReadFile(Archive()));
    WriteFile(Record(), QByteArray(".zk.dat.zk-save-Cd34Ef\tzk.dat\t.zk.dat.zk-pair-previous\n"
                                   ".zk.ini.zk-save-Ab12Cd\tzk.ini\t.zk.ini.zk-pair-previous\n"));
    return !frozen || SetImmutable(DataFile(), true);
  }

  // The next pair write fails after the data file took its new content, and
  // the data file can then no longer be replaced by its previous one
  // (`frozen` false where files cannot be made immutable here).
  void FailPairWriteAfterTheDataFile(bool& frozen)
  {
    Multistorage::TCompanyFilePair::SetStepHook([this, &frozen](Multistorage::TPairStep step) {
      if (step != Multistorage::TPairStep::RenameSettings) return true;
      frozen = SetImmutable(DataFile(), true);
      return false;
    });
  }

  // Another company's books restored (Yes to the question), their held
  // pair's write failing after the data file took them, and the data file
  // then no longer replaceable by its previous one; false where files cannot
  // be made immutable here.
  bool RestoreLeavingThePairApart()
  {
    bool frozen = true;
    Arm = [this, &frozen] { FailPairWriteAfterTheDataFile(frozen); };
    Boxes.Calls.clear();
    Boxes.Answers = {IDYES};
    RestoreLocally();
    Arm = [] {};
    Multistorage::TCompanyFilePair::SetStepHook(nullptr);
    return frozen;
  }

  // This copy starts beside a first one that holds the company's files.
  void StartBesideFirstCopy()
  {
    StartCompanyFilesAfresh();
    First = std::make_unique<QLockFile>(InstanceLockPath());
    First->setStaleLockTime(0);
    EXPECT_TRUE(First->tryLock(0));
    Boxes.Answers.push_front(IDYES);
    Start();
    EXPECT_FALSE(CompanyFiles().OwnsCompanyFiles());
  }

  std::vector<QString> ToldTexts() const
  {
    std::vector<QString> texts;
    for (const auto& call : Boxes.Calls) texts.push_back(call.Text);
    return texts;
  }

  // The lock of the first copy, while it runs.
  std::unique_ptr<QLockFile> First;
};

class PairApartTest : public TPairApartFixture, public testing::WithParamInterface<TApartCase> {
protected:
  // The company's files as the row's source leaves them; false where files
  // cannot be made immutable here.
  bool Prepare()
  {
    Autobackup = true;
    Start();
    Window = std::make_unique<TZK630KRV19>();
    switch (GetParam().Source) {
    case TSource::StartCannotPutBack: {
      MakeTheFiles();
      if (!LeaveThePairApart()) return false;
      Boxes.Calls.clear();
      Start();
      // Told at once, and the company not opened: neither file was read.
      EXPECT_EQ(Boxes.Calls.size(), 1u);
      const QString told = Boxes.Calls.empty() ? QString() : Boxes.Calls[0].Text;
      EXPECT_TRUE(told.contains(QStringLiteral("firma nie została otwarta do pracy"))) << told.toStdString();
      EXPECT_TRUE(told.contains(QStringLiteral("zk.dat"))) << "the file that refused: " << told.toStdString();
      EXPECT_FALSE(told.contains(QStringLiteral("Cannot"))) << told.toStdString();
      EXPECT_TRUE(Settings()->CompanyVatid().isEmpty());
      EXPECT_TRUE(BooksNip().isEmpty());
      break;
    }
    case TSource::PairWriteCannotPutBack: {
      MakeTheFiles();
      if (!RestoreLeavingThePairApart()) return false;
      EXPECT_TRUE(RestoredBooksHeld());
      EXPECT_EQ(Boxes.Calls.size(), 2u) << "the question, then what the restore did";
      const QString told = Boxes.Calls.size() < 2 ? QString() : Boxes.Calls[1].Text;
      EXPECT_TRUE(told.contains(Apart)) << told.toStdString();
      // The data file holds the restored books now.
      EXPECT_FALSE(told.contains(QStringLiteral("pozostają takie, jakie były przed przywróceniem"))) << told.toStdString();
      EXPECT_FALSE(told.contains(QStringLiteral("nadal zawiera dotychczasowe dane"))) << told.toStdString();
      EXPECT_FALSE(told.contains(QStringLiteral("kliknij Start"))) << "no restore runs now: " << told.toStdString();
      EXPECT_FALSE(told.contains(QStringLiteral("Cannot"))) << told.toStdString();
      // Typed while held: a change of the program's own.
      AddCustomer(QStringLiteral("Wpisany po przywróceniu"));
      break;
    }
    case TSource::TakeOverAfterKill: {
      // This copy starts beside the first and reads the company's pair;
      // the first is killed while it writes a pair.
      MakeTheFiles();
      StartBesideFirstCopy();
      EXPECT_EQ(BooksNip(), OwnNip);
      if (!LeaveThePairApart()) return false;
      First.reset();
      AddCustomer(QStringLiteral("Wpisany w drugiej kopii"));
      break;
    }
    case TSource::SecondCopyBesideRecord: {
      // The first copy holds the files and its pair write's record stands
      // (only the first knows whether it could put them back): this copy
      // reads neither file. Nothing frozen: only the program keeps them.
      MakeTheFiles();
      LeaveThePairApart(false);
      Boxes.Calls.clear();
      StartBesideFirstCopy();
      EXPECT_EQ(Boxes.Calls.size(), 2u) << "the question of the second copy, then why the company is not opened";
      const QString told = Boxes.Calls.size() < 2 ? QString() : Boxes.Calls[1].Text;
      EXPECT_TRUE(told.contains(QStringLiteral("firma nie została w niej otwarta do pracy"))) << told.toStdString();
      EXPECT_TRUE(told.contains(Apart)) << told.toStdString();
      EXPECT_TRUE(Settings()->CompanyVatid().isEmpty());
      EXPECT_TRUE(BooksNip().isEmpty());
      break;
    }
    }
    Boxes.Calls.clear();
    Boxes.Answers.clear();
    return true;
  }
};

TEST_P(PairApartTest, NothingIsWrittenOrBackedUpAsTheCompanysAndTheRoadSaysWhy)
{
  const TApartCase& row = GetParam();
  if (!Prepare()) GTEST_SKIP() << "no immutable files here";
  if (testing::Test::HasFailure()) return;
  const TOnDisk before = OnDisk();
  const bool held = RestoredBooksHeld();

  switch (row.Road) {
  case TRoad::Save: {
    // As a window saves after its change: told once, not at every save.
    FrameworkHooks().SaveDataFile = [] { SaveDataAfterCommit(); };
    EXPECT_FALSE(SaveDataFile());
    EXPECT_FALSE(SaveDataFile());
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    const QString told = Boxes.Calls[0].Text;
    EXPECT_TRUE(told.contains(Apart)) << told.toStdString();
    EXPECT_TRUE(told.contains(DataFile()) && told.contains(SettingsFile())) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("nie wykonuje kopii automatycznej"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("Nie można zapisać zmian w pliku danych"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("przerwan"))) << "a failed write is no interruption: " << told.toStdString();
    break;
  }
  case TRoad::CloseWithBackup: {
    Boxes.Answers = {IDNO, IDYES};
    EXPECT_FALSE(CanCloseApplication()) << "No stays";
    EXPECT_TRUE(CanCloseApplication());
    ASSERT_EQ(Boxes.Calls.size(), 2u) << "the question, twice, and no other word";
    for (const auto& question : Boxes.Calls) {
      EXPECT_EQ(question.Flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
      EXPECT_TRUE(question.Text.contains(Apart)) << question.Text.toStdString();
      EXPECT_TRUE(question.Text.contains(QStringLiteral("nic nie zostanie zapisane ani skopiowane do kopii "
                                                        "automatycznej")))
          << question.Text.toStdString();
      EXPECT_EQ(question.Text.contains(QStringLiteral("Przywrócenie danych firmy ") + OtherCompany), held)
          << question.Text.toStdString();
    }
    EXPECT_FALSE(RestoredBooksHeld());
    break;
  }
  case TRoad::Switch:
    Boxes.Answers = {IDYES};
    EXPECT_TRUE(MainWindow->BeforeCompanySwitch());
    ASSERT_EQ(Boxes.Calls.size(), 1u) << "the question, and no other word";
    EXPECT_EQ(Boxes.Calls[0].Flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(Apart)) << Boxes.Calls[0].Text.toStdString();
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("Czy mimo to przełączyć firmę")))
        << Boxes.Calls[0].Text.toStdString();
    break;
  case TRoad::Signal: {
    TNoBoxScope nobody;
    EXPECT_FALSE(SaveCommittedWork());
    break;
  }
  case TRoad::Restore: {
    RestoreLocally();
    ASSERT_EQ(Boxes.Calls.size(), 1u) << "refused before the question";
    const QString told = Boxes.Calls[0].Text;
    EXPECT_TRUE(told.contains(Apart)) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Kopia zapasowa nie została przywrócona"))) << told.toStdString();
    EXPECT_EQ(RestoredBooksHeld(), held);
    EXPECT_FALSE(QFileInfo::exists(Root() + QStringLiteral("zk.dat_bck2"))) << "nothing set aside either";
    break;
  }
  }
  for (const QString& text : ToldTexts()) EXPECT_FALSE(text.contains(QStringLiteral("Cannot"))) << text.toStdString();
  ExpectOnDisk(before);
  EXPECT_TRUE(QFileInfo::exists(Record()));

  // The files mended (the first copy ended), the next start puts the
  // company's own pair back.
  First.reset();
  ASSERT_TRUE(SetImmutable(DataFile(), false));
  ForgetRestoredBooks();
  Boxes.Calls.clear();
  Boxes.Answers.clear();
  Start();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("przywrócono pliki sprzed tego zapisu")))
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(ReadFile(DataFile()), OldData);
  EXPECT_EQ(ReadFile(SettingsFile()), OldSettings);
  EXPECT_EQ(Settings()->CompanyVatid(), OwnNip);
  EXPECT_EQ(BooksNip(), OwnNip);
}

INSTANTIATE_TEST_SUITE_P(Shell, PairApartTest, testing::ValuesIn(ApartCases()), [](const auto& info) {
  return std::string(SourceNames[int(info.param.Source)]) + RoadNames[int(info.param.Road)];
});

class PairMendedTest : public PairApartTest {};

// The cause removed while the program runs: asking whether the pair stands
// apart puts nothing back; the next save does, and then writes as usual
// into the file it put back: the held books with their settings as a pair,
// a second copy's own books into the data file it loaded (not aside, not
// as if the other copy had saved there).
TEST_P(PairMendedTest, TheNextSaveWritesIntoTheFilesPutBack)
{
  if (!Prepare()) GTEST_SKIP() << "no immutable files here";
  if (testing::Test::HasFailure()) return;
  const bool held = RestoredBooksHeld();
  FrameworkHooks().SaveDataFile = [] { SaveDataAfterCommit(); };
  EXPECT_FALSE(SaveDataFile()) << "still apart";
  ASSERT_TRUE(CompanyPairApart());

  ASSERT_TRUE(SetImmutable(DataFile(), false));
  EXPECT_TRUE(CompanyPairApart());
  EXPECT_TRUE(QFileInfo::exists(Record())) << "the question puts nothing back";
  Boxes.Calls.clear();
  EXPECT_TRUE(SaveDataFile());
  EXPECT_TRUE(Boxes.Calls.empty()) << (Boxes.Calls.empty() ? std::string() : Boxes.Calls[0].Text.toStdString());
  EXPECT_FALSE(CompanyPairApart());
  EXPECT_FALSE(QFileInfo::exists(Record()));
  EXPECT_FALSE(RestoredBooksHeld());
  EXPECT_TRUE(Multistorage::ListSecondCopyFiles(DataFile(), QLatin1String(Multistorage::SecondCopyDataExtension)).isEmpty())
      << "nothing went aside";
  EXPECT_EQ(SettingsNip(SettingsFile()), held ? OtherNip : OwnNip);

  // What the next start reads is what was typed.
  Start();
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_EQ(BooksNip(), held ? OtherNip : OwnNip);
  EXPECT_EQ(CustomerCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Shell, PairMendedTest,
                         testing::Values(TApartCase{TSource::PairWriteCannotPutBack, TRoad::Save},
                                         TApartCase{TSource::TakeOverAfterKill, TRoad::Save}),
                         [](const auto& info) { return std::string(SourceNames[int(info.param.Source)]); });

class PairApartAroundTest : public TPairApartFixture {};

// The held books' own write at the close falls apart: one question (No the
// default, the restore given up in its own sentence), then no automatic
// backup. The message after the restore that held them says how to go back
// only once they are written.
TEST_F(PairApartAroundTest, ThePairFallingApartInTheClosesWriteOfHeldBooksMakesNoBackup)
{
  Autobackup = true;
  StartAndRestore(false);
  ASSERT_TRUE(RestoredBooksHeld());
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  const QString restored = Boxes.Calls[1].Text;
  EXPECT_TRUE(restored.contains(QStringLiteral("Gdy przywrócone dane zostaną zapisane na dysku, możesz do nich wrócić")))
      << restored.toStdString();
  EXPECT_FALSE(restored.contains(QStringLiteral("kliknij Start"))) << restored.toStdString();

  SetWritable(true);
  const QStringList autobackups = Autobackups();
  bool frozen = true;
  FailPairWriteAfterTheDataFile(frozen);
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  const bool closed = CanCloseApplication();
  Multistorage::TCompanyFilePair::SetStepHook(nullptr);
  if (!frozen) GTEST_SKIP() << "no immutable files here";
  EXPECT_TRUE(closed);
  ASSERT_EQ(Boxes.Calls.size(), 1u) << "one question, and no other word";
  const QString asked = Boxes.Calls[0].Text;
  EXPECT_EQ(Boxes.Calls[0].Flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
  EXPECT_TRUE(asked.contains(Apart)) << asked.toStdString();
  EXPECT_TRUE(asked.contains(QStringLiteral("zostaną utracone. Przywrócenie danych firmy ") + OtherCompany))
      << asked.toStdString();
  EXPECT_EQ(Autobackups(), autobackups) << "nothing backed up as the company's";
  EXPECT_TRUE(QFileInfo::exists(Record()));
  EXPECT_FALSE(RestoredBooksHeld());
}

// The end of the session in a copy that takes the files over from one
// killed during a pair write: the pair is put back and this copy's books
// go into the data file it put back, with no box shown; the next road that
// may tell says what was put back.
TEST_F(PairApartAroundTest, TheEndSignalShowsNothingWhenTakingOverPutsThePairBack)
{
  Start();
  Window = std::make_unique<TZK630KRV19>();
  MakeTheFiles();
  StartBesideFirstCopy();
  LeaveThePairApart(false);
  First.reset();
  AddCustomer(QStringLiteral("Wpisany w drugiej kopii"));
  {
    // What the signal runs (one end a process: another test here ends it).
    TNoBoxScope nobody;
    EXPECT_TRUE(SaveCommittedWork());
  }
  EXPECT_FALSE(QFileInfo::exists(Record()));
  EXPECT_EQ(SettingsNip(SettingsFile()), OwnNip);
  EXPECT_TRUE(Multistorage::ListSecondCopyFiles(DataFile(), QLatin1String(Multistorage::SecondCopyDataExtension)).isEmpty());

  Boxes.Calls.clear();
  TellTakeOver();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("Poprzednia kopia programu zakończyła pracę")))
      << Boxes.Calls[0].Text.toStdString();
  Boxes.Calls.clear();
  Start();
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_EQ(BooksNip(), OwnNip);
  EXPECT_EQ(CustomerCount(), 1);
}

// A copy that read the company before the first copy's pair write began:
// while that write's record stands, its close backs nothing up as the
// company's (and says so); once the record is gone, it does again.
TEST_F(PairApartAroundTest, ASecondCopyBacksNothingUpWhileTheFirstCopysRecordStands)
{
  Autobackup = true;
  Start();
  Window = std::make_unique<TZK630KRV19>();
  MakeTheFiles();
  StartBesideFirstCopy();
  ASSERT_EQ(BooksNip(), OwnNip);
  LeaveThePairApart(false);
  const TOnDisk before = OnDisk();
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  EXPECT_TRUE(CanCloseApplication());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("Nie wykonano kopii automatycznej")))
      << Boxes.Calls[0].Text.toStdString();
  ExpectOnDisk(before);

  ASSERT_TRUE(QFile::remove(Record()));
  Boxes.Calls.clear();
  EXPECT_TRUE(CanCloseApplication());
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_EQ(Autobackups().size(), before.Autobackups.size() + 1);
}

// The kept previous data file is the one the system refuses to move: the
// start names it, not the data file, which could be replaced.
TEST_F(PairApartAroundTest, TheStartNamesTheKeptPreviousFileThatRefuses)
{
  Start();
  Window = std::make_unique<TZK630KRV19>();
  MakeTheFiles();
  LeaveThePairApart(false);
  if (!SetImmutable(Previous("zk.dat"), true)) GTEST_SKIP() << "no immutable files here";
  Boxes.Calls.clear();
  Start();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  const QString told = Boxes.Calls[0].Text;
  EXPECT_TRUE(told.contains(QStringLiteral("plik ") + Previous("zk.dat"))) << told.toStdString();
  EXPECT_FALSE(told.contains(QStringLiteral("plik ") + DataFile() + u' ')) << told.toStdString();
  EXPECT_FALSE(told.contains(QStringLiteral("przerwan"))) << told.toStdString();
  EXPECT_TRUE(CompanyPairApart());
}

// ---- What the pair's texts say, at the moment they are shown ---------------------

enum class TPairText {
  OwnerMetTheRecord,       // a second copy beside an owner that met the record as it began
  OwnersOwnWrite,          // a second copy beside the owner's own pair write
  CauseFoundAtTheLoad,     // Koniec after the start's cause was removed
  SecondCopysClose,        // a second copy's close with its settings and its data aside
  FailedPutBack,           // the restore whose pair write could not be put back
  SkippedBackupAtTheClose  // a second copy that read the company, the first copy's record standing
};

struct TPairTextCase {
  const char* Name;
  TPairText Text;
};

const TPairTextCase PairTextCases[] = {
    {"OwnerMetTheRecord", TPairText::OwnerMetTheRecord},
    {"OwnersOwnWrite", TPairText::OwnersOwnWrite},
    {"CauseFoundAtTheLoad", TPairText::CauseFoundAtTheLoad},
    {"SecondCopysClose", TPairText::SecondCopysClose},
    {"FailedPutBack", TPairText::FailedPutBack},
    {"SkippedBackupAtTheClose", TPairText::SkippedBackupAtTheClose},
};

class PairTextTest : public TPairApartFixture, public testing::WithParamInterface<TPairTextCase> {
protected:
  // The record's time moved by `seconds` from now: older or newer than the
  // first copy's hold on the files.
  void AgeRecord(int seconds)
  {
    QFile record(Record());
    ASSERT_TRUE(record.open(QIODevice::ReadWrite));
    ASSERT_TRUE(record.setFileTime(QDateTime::currentDateTime().addSecs(seconds), QFileDevice::FileModificationTime));
  }
  QString Company() const { return QStringLiteral("w folderze ") + QDir::cleanPath(Root()); }
  QString ReadOnly(const QString& path) const
  {
    return QStringLiteral("plik ") + path + QStringLiteral(" albo jego katalog jest tylko do odczytu (brak uprawnień do zapisu)");
  }
};

// Each text says what is true when it is shown, in paragraphs; the row's
// exact text, at the moment its situation stands.
TEST_P(PairTextTest, EachTextIsTrueWhenShown)
{
  const TPairTextCase& row = GetParam();
  Start();
  Window = std::make_unique<TZK630KRV19>();
  QString shown;
  QString expected;
  switch (row.Text) {
  case TPairText::OwnerMetTheRecord:
  case TPairText::OwnersOwnWrite: {
    // The first copy met the record when it began (it could not put the
    // files back, so it did not open the company and writes nothing: no
    // save of its own will come), or wrote it later itself.
    const bool met = row.Text == TPairText::OwnerMetTheRecord;
    MakeTheFiles();
    LeaveThePairApart(false);
    AgeRecord(met ? -3600 : 3600);
    Boxes.Calls.clear();
    StartBesideFirstCopy();
    ASSERT_EQ(Boxes.Calls.size(), 2u);
    shown = Boxes.Calls[1].Text;
    expected =
        met ? QStringLiteral("Inna uruchomiona kopia programu zastała niedokończony wspólny zapis pliku danych i pliku "
                             "ustawień firmy ") +
                  Company() +
                  QStringLiteral(", gdy zaczynała pracę z plikami firmy, i nie zdołała przywrócić plików sprzed tego "
                                 "zapisu, więc oba pliki mogą należeć do różnych firm. Dlatego ta kopia nie odczytała "
                                 "żadnego z nich i firma nie została w niej otwarta do pracy: program nie zapisze tych "
                                 "plików i nie wykona ich kopii automatycznej. Usuń przyczynę, o której tamta kopia "
                                 "powiadomiła (np. przywróć prawo zapisu do plików firmy), a potem zamknij obie kopie "
                                 "programu, tamtą i tę, i uruchom program ponownie: przywróci on wtedy pliki sprzed "
                                 "niedokończonego zapisu.")
            : QStringLiteral("Inna uruchomiona kopia programu nie ma dokończonego wspólnego zapisu pliku danych i pliku "
                             "ustawień firmy ") +
                  Company() +
                  QStringLiteral(", więc oba pliki mogą należeć do różnych firm. Tylko tamta kopia może skończyć ten "
                                 "zapis albo przywrócić pliki sprzed niego, dlatego ta kopia nie odczytała żadnego z "
                                 "nich i firma nie została w niej otwarta do pracy: program nie zapisze tych plików i "
                                 "nie wykona ich kopii automatycznej. Gdy tamta kopia skończy ten zapis albo przywróci "
                                 "pliki sprzed niego (przy najbliższym zapisie plików tej firmy albo przy ponownym "
                                 "uruchomieniu programu), uruchom tę kopię programu ponownie.");
    // Koniec's question gives the same advice.
    Boxes.Calls.clear();
    Boxes.Answers = {IDNO};
    EXPECT_FALSE(CanCloseApplication());
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    const QString advice = shown.mid(shown.indexOf(met ? QStringLiteral("Usuń przyczynę") : QStringLiteral("Gdy tamta")));
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(advice + QStringLiteral("\r\n\r\n"))) << Boxes.Calls[0].Text.toStdString();
    break;
  }
  case TPairText::CauseFoundAtTheLoad: {
    // The data file made writable after the start could not put the pair
    // back: the question names the cause as what the load found.
    MakeTheFiles();
    if (!LeaveThePairApart()) GTEST_SKIP() << "no immutable files here";
    Start();
    ASSERT_TRUE(CompanyNotRead());
    ASSERT_TRUE(SetImmutable(DataFile(), false));
    Boxes.Calls.clear();
    Boxes.Answers = {IDNO};
    EXPECT_FALSE(CanCloseApplication());
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    shown = Boxes.Calls[0].Text;
    expected = QStringLiteral("Plik danych ") + DataFile() + QStringLiteral(" i plik ustawień ") + SettingsFile() +
               QStringLiteral(" firmy ") + Company() +
               QStringLiteral(" mogą należeć do różnych firm: ich wspólny zapis nie został dokończony, a gdy program "
                              "wczytywał firmę, nie udało się przywrócić plików sprzed tego zapisu (") +
               ReadOnly(DataFile()) +
               QStringLiteral("). Dlatego program nie odczytał żadnego z tych plików i dopóki nie wczyta firmy "
                              "ponownie, nie zapisuje ich, nie wykonuje kopii automatycznej pliku danych i nie "
                              "przywraca kopii zapasowych tej firmy. Usuń przyczynę (np. przywróć prawo zapisu do tych "
                              "plików), a potem uruchom program ponownie: program przywróci wtedy pliki sprzed "
                              "niedokończonego zapisu.\r\n\r\nJeśli teraz zakończysz pracę programu, nic nie zostanie "
                              "zapisane ani skopiowane do kopii automatycznej, a zmiany, których program nie zapisał, "
                              "zostaną utracone.\r\n\r\nCzy mimo to zakończyć pracę programu (naciśnij TAK), czy też "
                              "spróbujesz najpierw naprawić problem (naciśnij NIE)?");
    break;
  }
  case TPairText::SecondCopysClose: {
    MakeTheFiles();
    StartBesideFirstCopy();
    Settings()->SetView(1 - Settings()->View());
    AddCustomer(QStringLiteral("Wpisany w drugiej kopii"));
    Boxes.Calls.clear();
    Boxes.Answers = {IDYES};
    EXPECT_TRUE(CanCloseApplication());
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    shown = Boxes.Calls[0].Text;
    const QString aside = Root() + QStringLiteral("zk.%1_second-copy 2019-03-05 14.07.30.%2");
    expected = QStringLiteral("Nie można zapisać ustawień w pliku ") + SettingsFile() +
               QStringLiteral(", bo używa go inna uruchomiona kopia programu. Ustawienia tej kopii programu zapisano "
                              "w osobnym pliku ") +
               aside.arg(QStringLiteral("ini"), QStringLiteral("ini")) +
               QStringLiteral(". Można je przywrócić w oknie Archiwizacja lokalna, na stronie Odzyskiwanie.\n\nNie "
                              "można zapisać zmian w pliku danych ") +
               DataFile() +
               QStringLiteral(", bo używa go inna uruchomiona kopia programu. Zmiany danych wprowadzone w tej kopii "
                              "programu zapisano w osobnym pliku ") +
               aside.arg(QStringLiteral("dat"), QLatin1String(Multistorage::SecondCopyDataExtension).mid(1)) +
               QStringLiteral(". Można je przywrócić w oknie Archiwizacja lokalna, na stronie "
                              "Odzyskiwanie.\r\n\r\nCzy zakończyć pracę tej kopii programu?");
    break;
  }
  case TPairText::FailedPutBack: {
    MakeTheFiles();
    if (!RestoreLeavingThePairApart()) GTEST_SKIP() << "no immutable files here";
    ASSERT_EQ(Boxes.Calls.size(), 2u);
    // The write's failure, then the failed put-back once, in a paragraph of
    // its own; the kept files' paragraphs follow.
    const QString told = Boxes.Calls[1].Text;
    EXPECT_EQ(told.count(QStringLiteral("przywrócić plików sprzed tego zapisu")), 1) << told.toStdString();
    EXPECT_EQ(told.count(Apart), 1) << told.toStdString();
    expected = QStringLiteral("Baza danych została przywrócona w programie, ale nie udało się jej zapisać razem z "
                              "ustawieniami (błąd nośnika przy zapisie pliku ") +
               SettingsFile() +
               QStringLiteral(").\n\nNie udało się też przywrócić plików sprzed tego zapisu (") + ReadOnly(DataFile()) +
               QStringLiteral("), więc plik danych i plik ustawień na dysku mogą należeć do różnych firm (plik danych "
                              "może już zawierać przywrócone dane, a plik ustawień dotychczasowe ustawienia). W całości "
                              "przywrócone dane i należące do nich ustawienia są tylko w programie. Dopóki plików "
                              "sprzed zapisu nie uda się przywrócić, program nie zapisze żadnego z nich, nie wykona "
                              "kopii automatycznej pliku danych i nie przywróci innej kopii zapasowej. Usuń przyczynę "
                              "(np. przywróć prawo zapisu do tych plików): program przywróci je przy najbliższym "
                              "zapisie, najpóźniej przy następnym uruchomieniu.\n\nDotychczasowe dane zachowano także "
                              "w pliku:");
    shown = told.left(expected.size());
    break;
  }
  case TPairText::SkippedBackupAtTheClose: {
    // Read before the first copy's pair write began; its record stands at
    // this copy's close: No stays, Yes ends without a backup.
    Autobackup = true;
    MakeTheFiles();
    StartBesideFirstCopy();
    ASSERT_EQ(BooksNip(), OwnNip);
    LeaveThePairApart(false);
    const QStringList autobackups = Autobackups();
    Boxes.Calls.clear();
    Boxes.Answers = {IDNO, IDYES};
    EXPECT_FALSE(CanCloseApplication());
    EXPECT_TRUE(CanCloseApplication());
    ASSERT_EQ(Boxes.Calls.size(), 2u);
    EXPECT_EQ(Boxes.Calls[0].Flags, MB_YESNO | MB_ICONWARNING);
    EXPECT_EQ(Boxes.Calls[1].Text, Boxes.Calls[0].Text);
    EXPECT_EQ(Autobackups(), autobackups);
    shown = Boxes.Calls[0].Text;
    expected = QStringLiteral("Nie wykonano kopii automatycznej pliku danych ") + DataFile() +
               QStringLiteral(": inna uruchomiona kopia programu nie ma dokończonego wspólnego zapisu plików tej "
                              "firmy, więc mogą one należeć do różnych firm.\r\n\r\nCzy mimo to zakończyć pracę tej "
                              "kopii programu?");
    break;
  }
  }
  EXPECT_EQ(shown.toStdString(), expected.toStdString());
  EXPECT_FALSE(shown.contains(QStringLiteral("||"))) << "paragraphs as paragraphs";
}

INSTANTIATE_TEST_SUITE_P(Shell, PairTextTest, testing::ValuesIn(PairTextCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- A second copy's reads of the pair, and another copy's write among them -------

enum class TWriteAmongReads {
  RecordAndOtherData,  // a pair write under way: its record, the data file renamed
  WholeOtherPair,      // a pair write done: both files another company's, no record
  SettingsEveryRead,   // the settings file saved again before every read
};

struct TReadCase {
  const char* Name;
  TPairReadMoment At;
  TWriteAmongReads Write;
  int Reads;
  bool Opened;
};

const TReadCase ReadCases[] = {
    {"ARecordAppearsBeforeTheReads", TPairReadMoment::BeforeTheFiles, TWriteAmongReads::RecordAndOtherData, 1, false},
    {"ARecordAppearsBetweenTheFiles", TPairReadMoment::BetweenTheFiles, TWriteAmongReads::RecordAndOtherData, 1, false},
    {"AWholePairWrittenBetweenTheFiles", TPairReadMoment::BetweenTheFiles, TWriteAmongReads::WholeOtherPair, 2, true},
    {"TheSettingsSavedBeforeEveryRead", TPairReadMoment::BeforeTheFiles, TWriteAmongReads::SettingsEveryRead, 3, false},
};

class PairReadBesideOwnerTest : public TPairApartFixture, public testing::WithParamInterface<TReadCase> {
protected:
  ~PairReadBesideOwnerTest() override { SetPairReadHook(nullptr); }
};

// The first copy writes while the second reads: what the second keeps is
// one pair, read when no write stood among the reads; a record seen after
// them opens nothing (told as one seen before), a settings file replaced
// meanwhile means reading both again, and one replaced at every read opens
// nothing either.
TEST_P(PairReadBesideOwnerTest, WhatIsKeptIsOnePair)
{
  const TReadCase& row = GetParam();
  Autobackup = true;
  Start();
  Window = std::make_unique<TZK630KRV19>();
  MakeTheFiles();
  const QByteArray otherSettings = QByteArray(OldSettings).replace(OwnNip.toLatin1(), OtherNip.toLatin1());
  int reads = 0;
  int writes = 0;
  SetPairReadHook([&](TPairReadMoment moment) {
    if (moment == TPairReadMoment::BeforeTheFiles) ++reads;
    if (moment != row.At) return;
    switch (row.Write) {
    case TWriteAmongReads::RecordAndOtherData:
      if (writes++ == 0) LeaveThePairApart(false);
      break;
    case TWriteAmongReads::WholeOtherPair:
      if (writes++ == 0) {
        Platform::TAtomicFile::WriteAll(DataFile(), ReadFile(Archive()));
        Platform::TAtomicFile::WriteAll(SettingsFile(), otherSettings);
      }
      break;
    case TWriteAmongReads::SettingsEveryRead:
      ++writes;
      Platform::TAtomicFile::WriteAll(SettingsFile(), OldSettings);
      break;
    }
  });
  Boxes.Calls.clear();
  StartBesideFirstCopy();
  SetPairReadHook(nullptr);
  Window->UpdateCaption();

  EXPECT_EQ(reads, row.Reads);
  EXPECT_EQ(CompanyNotRead(), !row.Opened);
  EXPECT_EQ(Window->windowTitle().contains(QStringLiteral("firma nie została otwarta")), !row.Opened);
  if (row.Opened) {
    ASSERT_EQ(Boxes.Calls.size(), 1u) << "the question of the second copy, nothing more";
    EXPECT_EQ(Settings()->CompanyVatid(), OtherNip);
    EXPECT_EQ(BooksNip(), OtherNip);
    return;
  }
  // Nothing of what was read is kept, and nothing is written.
  EXPECT_TRUE(Settings()->CompanyVatid().isEmpty());
  EXPECT_TRUE(BooksNip().isEmpty());
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  const QString told = Boxes.Calls[1].Text;
  EXPECT_TRUE(told.startsWith(row.Write == TWriteAmongReads::SettingsEveryRead
                                  ? QStringLiteral("Inna uruchomiona kopia programu zapisywała plik ustawień firmy ")
                                  : QStringLiteral("Inna uruchomiona kopia programu nie ma dokończonego wspólnego "
                                                   "zapisu pliku danych i pliku ustawień firmy ")))
      << told.toStdString();
  EXPECT_TRUE(told.endsWith(QStringLiteral("uruchom tę kopię programu ponownie.")) ||
              told.endsWith(QStringLiteral("odczyta ona wtedy oba pliki jeszcze raz.")))
      << told.toStdString();
  const TOnDisk before = OnDisk();
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  EXPECT_TRUE(CanCloseApplication());
  ExpectOnDisk(before);
}

INSTANTIATE_TEST_SUITE_P(Shell, PairReadBesideOwnerTest, testing::ValuesIn(ReadCases),
                         [](const auto& info) { return std::string(info.param.Name); });

class HeldRestoreTest : public TRestorePairFixture {};

// The road the held message offers (restoring the kept copy of the data
// file) would replace the held books and what was typed into them: it is
// refused, saying why and how to go on; once the pair is written, it runs.
TEST_F(HeldRestoreTest, ARestoreOverHeldBooksIsRefusedKeepingTheTypedEntry)
{
  StartAndRestore(false);
  ASSERT_TRUE(RestoredBooksHeld());
  AddCustomer(QStringLiteral("Wpisany po przywróceniu"));
  // What a save tells is what was not written, as it is (the restore told
  // it already, so the window's save does not tell it again).
  try {
    SaveDataAfterCommit();
    ADD_FAILURE() << "written";
  } catch (const EDataFileKeptAside& error) {
    EXPECT_TRUE(error.ToldBefore());
    EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Nie zapisano przywróconych danych firmy ") + OtherCompany +
                                           QStringLiteral(" razem z należącymi do nich ustawieniami: ")))
        << error.Message().toStdString();
  }
  const QString kept = Root() + QStringLiteral("zk.dat_bck");
  ASSERT_TRUE(QFileInfo::exists(kept));

  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  RestoreLocally(kept);
  ASSERT_EQ(Boxes.Calls.size(), 1u) << "refused before the question";
  const QString told = Boxes.Calls[0].Text;
  EXPECT_TRUE(told.contains(QStringLiteral("Program ma w pamięci dane firmy ") + OtherCompany)) << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("Kolejne przywrócenie zastąpiłoby je, więc nie zostało wykonane")))
      << told.toStdString();
  EXPECT_TRUE(RestoredBooksHeld());
  EXPECT_EQ(CustomerCount(), 1) << "the typed entry stays in the program";
  EXPECT_EQ(BooksNip(), OtherNip);
  EXPECT_EQ(ReadFile(DataFile()), OldData);
  EXPECT_EQ(ReadFile(SettingsFile()), OldSettings);

  // Written as a pair, the typed entry with it; then the restore runs.
  SetWritable(true);
  SaveDataAfterCommit();
  ASSERT_FALSE(RestoredBooksHeld());
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  RestoreLocally(kept);
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_TRUE(Boxes.Calls[1].Text.contains(QStringLiteral("pomyślnie"))) << Boxes.Calls[1].Text.toStdString();
  EXPECT_EQ(BooksNip(), OwnNip);
}

// Another company's books bring no declaration data: the company before's
// tax office, signer and JPK tax office leave the settings (in the program
// and in the file), and the message says so; locally and online.
TEST_F(HeldRestoreTest, AnotherCompanysBooksLeaveNoDeclarationDataOfTheCompanyBefore)
{
  for (const bool online : {false, true}) {
    SCOPED_TRACE(online ? "online" : "local");
    Start();
    if (MainWindow == nullptr) Window = std::make_unique<TZK630KRV19>();
    TMySettings& settings = *Settings();
    settings.SetVat7TaxOffice(QStringLiteral("1208"));
    settings.SetVat7FirstName(QStringLiteral("Jan"));
    settings.SetVat7LastName(QStringLiteral("Kowalski"));
    settings.SetVat7Phone(QStringLiteral("12 345 67 89"));
    settings.SetVat7Email(QStringLiteral("jan@example.pl"));
    settings.SetJpkPkpirTaxOffice(QStringLiteral("1208"));
    MakeTheFiles();
    Boxes.Calls.clear();
    Boxes.Answers = {IDYES};
    if (online) {
      RestoreOnline();
    } else {
      RestoreLocally();
    }
    ASSERT_FALSE(RestoredBooksHeld());
    ASSERT_EQ(Boxes.Calls.size(), 2u);
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("dane do deklaracji firmy otwartej")) || online)
        << Boxes.Calls[0].Text.toStdString();
    EXPECT_TRUE(Boxes.Calls[1].Text.contains(QStringLiteral("dane poprzedniej firmy (urząd skarbowy, dane osoby "
                                                            "podpisującej, urząd skarbowy dla JPK) usunięto z "
                                                            "ustawień")))
        << Boxes.Calls[1].Text.toStdString();
    TMySettings written;
    written.LoadFromFile(SettingsFile());
    for (const TMySettings* held : std::vector<const TMySettings*>{Settings(), &written}) {
      EXPECT_EQ(held->CompanyVatid(), OtherNip);
      EXPECT_EQ(held->Vat7TaxOffice(), QString());
      EXPECT_EQ(held->Vat7FirstName(), QString());
      EXPECT_EQ(held->Vat7LastName(), QString());
      EXPECT_EQ(held->Vat7Phone(), QString());
      EXPECT_EQ(held->Vat7Email(), QString());
      EXPECT_EQ(held->JpkPkpirTaxOffice(), QString());
    }
    QFile::remove(SettingsFile());
    QFile::remove(DataFile());
  }
}

// The close gives the held restore up only once nothing more keeps the
// program open: No to a failing automatic backup keeps it held. After it
// was given up, the end signal writes nothing. The backup made then holds
// the data file on disk, stamped with the moment it was made.
TEST_F(HeldRestoreTest, TheCloseAndTheEndSignalAroundAGiveUp)
{
  Autobackup = true;
  StartAndRestore(false);
  ASSERT_TRUE(RestoredBooksHeld());
  WriteFile(Root() + QStringLiteral("Autobackup"), "not a folder");
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES, IDNO};
  EXPECT_FALSE(CanCloseApplication());
  ASSERT_EQ(Boxes.Calls.size(), 2u) << "giving the restore up, then the failed backup";
  EXPECT_TRUE(RestoredBooksHeld()) << "No to the backup keeps the program open and the restore held";
  QFile::remove(Root() + QStringLiteral("Autobackup"));

  // A switch gives it up, with its backup made a day later.
  {
    TPinnedClock later(EncodeDateTime(2019, 3, 6, 9, 0, 0, 0));
    Boxes.Calls.clear();
    Boxes.Answers = {IDYES};
    ASSERT_TRUE(MainWindow->BeforeCompanySwitch());
  }
  ASSERT_FALSE(RestoredBooksHeld());
  const QStringList backups = QDir(Root() + QStringLiteral("Autobackup")).entryList(QDir::Files);
  ASSERT_EQ(backups.size(), 1);
  QByteArray backup = ReadFile(Root() + QStringLiteral("Autobackup/") + backups.first());
  Dbstorage::TArchiveInformation information;
  Backup::CheckedDatabaseImage(Dbstorage::ZkDBStorage(), backup, &information);
  EXPECT_EQ(information.SaveTime, EncodeDateTime(2019, 3, 6, 9, 0, 0, 0)) << "when the archive was made";

  SetWritable(true);
  Boxes.Calls.clear();
  EXPECT_FALSE(SaveCommittedWork());
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_EQ(ReadFile(DataFile()), OldData);
  EXPECT_EQ(ReadFile(SettingsFile()), OldSettings);
}

// A wrong restore undone (the company's own data file kept by it restored
// back): the declaration data that restore cleared are in the settings copy
// it kept; the message names that copy, and restoring it brings them back.
TEST_F(HeldRestoreTest, UndoingAWrongRestoreSaysWhereTheDeclarationDataAre)
{
  Start();
  Window = std::make_unique<TZK630KRV19>();
  Settings()->SetVat7TaxOffice(QStringLiteral("1208"));
  Settings()->SetVat7FirstName(QStringLiteral("Jan"));
  Settings()->SetJpkPkpirTaxOffice(QStringLiteral("1208"));
  MakeTheFiles();
  Boxes.Answers = {IDYES};
  RestoreLocally();
  ASSERT_FALSE(RestoredBooksHeld());
  ASSERT_EQ(BooksNip(), OtherNip);
  const QString keptSettings = Root() + QStringLiteral("zk.ini_bck");
  ASSERT_TRUE(QFileInfo::exists(keptSettings));

  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  RestoreLocally(Root() + QStringLiteral("zk.dat_bck"));
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(BooksNip(), OwnNip);
  EXPECT_TRUE(Settings()->Vat7TaxOffice().isEmpty());
  const QString told = Boxes.Calls[1].Text;
  EXPECT_TRUE(told.contains(QStringLiteral("Dane do deklaracji firmy Stolarnia Jan Kowalski, NIP ") + OwnNip +
                            QStringLiteral(" są zachowane w kopii ustawień")))
      << told.toStdString();
  EXPECT_TRUE(told.contains(keptSettings + u'\n')) << told.toStdString();

  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  RestoreLocally(keptSettings);
  EXPECT_EQ(Settings()->Vat7TaxOffice(), QStringLiteral("1208"));
  EXPECT_EQ(Settings()->Vat7FirstName(), QStringLiteral("Jan"));
  EXPECT_EQ(Settings()->JpkPkpirTaxOffice(), QStringLiteral("1208"));
  EXPECT_EQ(Settings()->CompanyVatid(), OwnNip);
}

// ---- The roads that copy a company's files, and a company not opened ----------

using Multistorage::TMultiStorage;
using Multistorage::TMultiStorageItem;

// A record no put-back follows (it names another file): the pair of its
// folder stands apart until the record is gone.
const QByteArray RefusedRecord = QByteArrayLiteral(".zk.dat.zk-save-Ab12Cd\tmultistorage.info\t\n");

class TCompanyRoadsFixture : public TRestorePairFixture {
protected:
  void SetUp() override
  {
    Start();
    Window = std::make_unique<TZK630KRV19>();
    InstallCompaniesCommand(*Window);
  }
  void TearDown() override
  {
    Window.reset();
    MainCommands().ACompanies = nullptr;
    Storage().SetSingleMode();
  }
  static TMultiStorage& Storage() { return Multistorage::MultiStorage(); }
  static void Click(TBaseForm& form, const char* button) { form.findChild<QPushButton*>(QLatin1String(button))->click(); }

  // The company's own files on disk (the working folder in single mode).
  void SaveOwnCompany()
  {
    AddCustomer(QStringLiteral("Klient"));
    ASSERT_TRUE(SaveData());
    ASSERT_TRUE(SaveSettings(true));
  }
  // Several companies, Alfa open with its files saved, Beta with files of
  // its own.
  void StartSeveral()
  {
    SaveOwnCompany();
    for (const char* name : {"Alfa", "Beta"}) {
      TMultiStorageItem* item = Storage().AddItem();
      item->SetDescription(QLatin1String(name));
      ASSERT_TRUE(item->WriteInfo());
    }
    Storage().SetMode(TMultiStorage::ModeMultiple);
    Storage().SelectItem(Storage().ItemAt(0));
    Window->ReloadCompany();
    SaveOwnCompany();
    WriteFile(Folder("Beta") + QStringLiteral("/zk.ini"), "[COMPANY]\nFullName=Beta\n");
  }
  static QString Folder(const char* company) { return Storage().FindByDescription(QLatin1String(company))->GetFolder(); }
  // The company of `folder` (its own) loaded afresh with its pair apart:
  // not opened.
  void OpenNotOpened(TMultiStorageItem* item)
  {
    const QString folder = item == nullptr ? Root() : item->GetFolder() + u'/';
    WriteFile(folder + QLatin1String(Multistorage::PairJournalName), RefusedRecord);
    Boxes.Answers = {IDOK};
    if (item == nullptr) {
      Start();
      Window->UpdateCaption();  // as the first start's main window shows it
    } else {
      Storage().SelectItem(item);
      Window->ReloadCompany();
    }
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    ASSERT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("firma nie została otwarta do pracy")));
    // Only in several companies can the company be chosen again.
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("uruchom program ponownie"))) << Boxes.Calls[0].Text.toStdString();
    EXPECT_EQ(Boxes.Calls[0].Text.contains(QStringLiteral("wybierz tę firmę ponownie")), item != nullptr)
        << Boxes.Calls[0].Text.toStdString();
    ASSERT_TRUE(CompanyNotRead());
    Boxes.Calls.clear();
    Boxes.Answers.clear();
  }
  void RunCompanies() { Window->ACompanies->trigger(); }

  // Every file under the data root (and `extra`) with its content.
  QMap<QString, QByteArray> Disk(const QString& extra = {}) const
  {
    QMap<QString, QByteArray> files;
    for (const QString& root : {Root(), extra}) {
      if (root.isEmpty()) continue;
      QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, ReadFile(path));
      }
    }
    return files;
  }
  QStringList Texts() const
  {
    QStringList texts;
    for (const auto& call : Boxes.Calls) texts << call.Text;
    return texts;
  }
};

enum class TCopyRoad { ToSeveralWithData, BackToOneWithChosen, NewFromSingle, NewFromFolder };
enum class TCopyCause { RecordOnDisk, PreviousFileOnly, CompanyNotOpened, RecordInTheWorkingFolder };

struct TCopyCase {
  const char* Name;
  TCopyRoad Road;
  TCopyCause Cause;
};

const TCopyCase CopyCases[] = {
    {"ToSeveralWithDataFromARecordThisCopyDoesNotKnow", TCopyRoad::ToSeveralWithData, TCopyCause::RecordOnDisk},
    {"ToSeveralWithDataFromTheCompanyNotOpened", TCopyRoad::ToSeveralWithData, TCopyCause::CompanyNotOpened},
    {"BackToOneFromAnotherCompanyWithARecord", TCopyRoad::BackToOneWithChosen, TCopyCause::RecordOnDisk},
    {"BackToOneFromTheCompanyNotOpened", TCopyRoad::BackToOneWithChosen, TCopyCause::CompanyNotOpened},
    {"BackToOneIntoAWorkingFolderWithARecord", TCopyRoad::BackToOneWithChosen, TCopyCause::RecordInTheWorkingFolder},
    {"NewFromTheWorkingFolderWithAPreviousFile", TCopyRoad::NewFromSingle, TCopyCause::PreviousFileOnly},
    {"NewFromAChosenFolderWithARecord", TCopyRoad::NewFromFolder, TCopyCause::RecordOnDisk},
    {"NewFromTheFolderOfTheCompanyNotOpened", TCopyRoad::NewFromFolder, TCopyCause::CompanyNotOpened},
};

class CopyRoadTest : public TCompanyRoadsFixture, public testing::WithParamInterface<TCopyCase> {};

// No road copies a company's files from, or into, a folder whose pair may be
// two companies': the road says why before anything is asked or written,
// promises nothing, and brings the choice back.
TEST_P(CopyRoadTest, AFolderWhosePairMayBeTwoCompaniesIsNeitherCopiedNorCopiedInto)
{
  const TCopyCase& row = GetParam();
  const bool single = row.Road == TCopyRoad::ToSeveralWithData;
  if (single) {
    SaveOwnCompany();
  } else {
    StartSeveral();
  }
  // The folder the copy would read: its files, then the cause.
  QString source = single ? Root() : Folder("Beta") + u'/';
  if (row.Road == TCopyRoad::NewFromSingle) source = Root();
  if (row.Road == TCopyRoad::NewFromFolder && row.Cause == TCopyCause::RecordOnDisk) {
    source = Home.filePath(QStringLiteral("obca")) + u'/';
    ASSERT_TRUE(QDir().mkpath(source));
    WriteFile(source + QStringLiteral("zk.dat"), "dane");
  }
  switch (row.Cause) {
  case TCopyCause::RecordOnDisk: WriteFile(source + QLatin1String(Multistorage::PairJournalName), RefusedRecord); break;
  case TCopyCause::PreviousFileOnly: WriteFile(source + QStringLiteral(".zk.dat.zk-pair-previous"), "poprzedni"); break;
  case TCopyCause::CompanyNotOpened:
    OpenNotOpened(single ? nullptr : Storage().FindByDescription(QStringLiteral("Beta")));
    break;
  case TCopyCause::RecordInTheWorkingFolder:
    WriteFile(Root() + QLatin1String(Multistorage::PairJournalName), RefusedRecord);
    break;
  }
  if (testing::Test::HasFatalFailure()) return;
  const QMap<QString, QByteArray> before = Disk(Home.filePath(QStringLiteral("obca")));
  const int companies = Storage().ItemCount();
  const TMultiStorageItem* open = Storage().GetSelectedItem();
  const QString chosen =
      row.Cause == TCopyCause::RecordInTheWorkingFolder ? QStringLiteral("Alfa") : QStringLiteral("Beta");
  bool shownAgain = false;

  switch (row.Road) {
  case TCopyRoad::ToSeveralWithData:
    Runs.Actions = {[](TBaseForm& form) { Click(form, "BSwitch"); },
                    [](TBaseForm& form) { Click(form, "BNext"); },  // with the data, as offered
                    [&shownAgain](TBaseForm& form) {
                      auto* window = dynamic_cast<TSingleToMultipleCompaniesWnd*>(&form);
                      ASSERT_NE(window, nullptr) << "the switch window again, not " << form.objectName().toStdString();
                      shownAgain = true;
                      EXPECT_TRUE(window->RBCreateWithImport->isChecked());
                      window->BCancel->click();
                    }};
    break;
  case TCopyRoad::BackToOneWithChosen:
    Runs.Actions = {[](TBaseForm& form) { Click(form, "BSwitch"); },
                    [chosen](TBaseForm& form) {
                      auto& window = static_cast<TMultipleToSingleCompanyWnd&>(form);
                      QComboBox* list = window.CompaniesFrame->CBCompanies;
                      list->setCurrentIndex(list->findText(chosen));
                      Click(form, "BOK");
                    },
                    [chosen, &shownAgain](TBaseForm& form) {
                      auto* window = dynamic_cast<TMultipleToSingleCompanyWnd*>(&form);
                      ASSERT_NE(window, nullptr) << "the switch window again, not " << form.objectName().toStdString();
                      shownAgain = true;
                      EXPECT_TRUE(window->RBImport->isChecked());
                      EXPECT_EQ(window->CompaniesFrame->CBCompanies->currentText(), chosen);
                      window->BCancel->click();
                    }};
    Boxes.Answers = {IDOK, IDYES};  // the refusal; dropping the choice
    break;
  case TCopyRoad::NewFromSingle:
  case TCopyRoad::NewFromFolder: {
    const bool fromFolder = row.Road == TCopyRoad::NewFromFolder;
    Runs.Actions = {[](TBaseForm& form) {
                      Click(form, "BNew");
                      form.close();
                    },
                    [fromFolder, source](TBaseForm& form) {
                      auto& window = static_cast<TNewCompanyWnd&>(form);
                      window.EName->setText(QStringLiteral("Gamma"));
                      (fromFolder ? window.RBImportFromDirectory : window.RBImportFromSingle)->click();
                      if (fromFolder) window.EImportDirectory->setText(source);
                      ASSERT_TRUE(window.BOK->isEnabled());
                      window.BOK->click();
                    },
                    [fromFolder, &shownAgain](TBaseForm& form) {
                      auto* window = dynamic_cast<TNewCompanyWnd*>(&form);
                      ASSERT_NE(window, nullptr) << "the new-company window again, not " << form.objectName().toStdString();
                      shownAgain = true;
                      EXPECT_EQ(window->GetName(), QStringLiteral("Gamma"));
                      EXPECT_TRUE((fromFolder ? window->RBImportFromDirectory : window->RBImportFromSingle)->isChecked());
                      window->BCancel->click();
                    }};
    Boxes.Answers = {IDOK, IDYES};  // the refusal; dropping the typed name
    break;
  }
  }
  RunCompanies();

  EXPECT_TRUE(shownAgain) << "the choice comes back";
  const QStringList texts = Texts();
  ASSERT_GE(texts.size(), 1);
  EXPECT_EQ(Boxes.Calls[0].Flags & MB_ICONMASK, MB_ICONERROR);
  EXPECT_TRUE(texts[0].contains(QStringLiteral("Dane i ustawienia firmy nie zostały skopiowane"))) << texts[0].toStdString();
  EXPECT_TRUE(texts[0].contains(Apart)) << texts[0].toStdString();
  if (row.Cause == TCopyCause::CompanyNotOpened) {
    EXPECT_TRUE(texts[0].contains(QStringLiteral("ich wspólny zapis nie został dokończony"))) << "the open company's state";
  } else {
    EXPECT_TRUE(texts[0].contains(row.Cause == TCopyCause::PreviousFileOnly ? QStringLiteral(".zk.dat.zk-pair-previous")
                                                                             : QStringLiteral(".zk-pair-journal")))
        << texts[0].toStdString();
  }
  for (const QString& text : texts) {
    EXPECT_FALSE(text.contains(QStringLiteral("nic nie zostanie zapisane ani skopiowane"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Ta operacja spowoduje"))) << "no warning before the refusal";
  }
  EXPECT_EQ(Disk(Home.filePath(QStringLiteral("obca"))), before) << "nothing written, copied or set aside";
  EXPECT_EQ(Storage().GetMode(), single ? TMultiStorage::ModeSingle : TMultiStorage::ModeMultiple);
  EXPECT_EQ(Storage().ItemCount(), companies);
  EXPECT_EQ(Storage().GetSelectedItem(), open);
}

INSTANTIATE_TEST_SUITE_P(Shell, CopyRoadTest, testing::ValuesIn(CopyCases),
                         [](const auto& info) { return std::string(info.param.Name); });

class NotOpenedTest : public TCompanyRoadsFixture {
protected:
  // The company's own files, and a second copy started beside a first one
  // whose pair write's record stands in the company's folder.
  void OpenBesideOwnersRecord()
  {
    SaveOwnCompany();
    WriteFile(Root() + QLatin1String(Multistorage::PairJournalName), RefusedRecord);
    StartCompanyFilesAfresh();
    First = std::make_unique<QLockFile>(InstanceLockPath());
    First->setStaleLockTime(0);
    ASSERT_TRUE(First->tryLock(0));
    Boxes.Calls.clear();
    Boxes.Answers = {IDYES, IDOK};
    Start();
    Window->UpdateCaption();
    ASSERT_EQ(Boxes.Calls.size(), 2u) << Texts().join(u'|').toStdString();
    ASSERT_TRUE(Boxes.Calls[1].Text.contains(QStringLiteral("firma nie została w niej otwarta do pracy")))
        << Boxes.Calls[1].Text.toStdString();
    EXPECT_TRUE(CompanyNotRead());
    Boxes.Calls.clear();
    Boxes.Answers.clear();
  }
  std::unique_ptr<QLockFile> First;
};

enum class TNotOpened { OneCompany, SeveralCompanies, BesideOwnersRecord };

// A company whose pair stood apart at its load, or that a second copy did
// not read beside the first copy's pair record, shows as not opened: the
// title says so, no command offers its books (the commands say why), no
// backup is made of what was never read; in several companies, choosing
// it again tries the put-back again, and opens it once that succeeds.
TEST_F(NotOpenedTest, ShownAsNotOpenedAndOpenedByChoosingItAgain)
{
  for (const TNotOpened how : {TNotOpened::OneCompany, TNotOpened::BesideOwnersRecord, TNotOpened::SeveralCompanies}) {
    const bool several = how == TNotOpened::SeveralCompanies;
    SCOPED_TRACE(several ? "several companies" : how == TNotOpened::OneCompany ? "one company" : "beside the owner");
    switch (how) {
    case TNotOpened::OneCompany:
      SaveOwnCompany();
      OpenNotOpened(nullptr);
      break;
    case TNotOpened::SeveralCompanies:
      StartSeveral();
      OpenNotOpened(Storage().FindByDescription(QStringLiteral("Beta")));
      break;
    case TNotOpened::BesideOwnersRecord: OpenBesideOwnersRecord(); break;
    }
    if (testing::Test::HasFatalFailure()) return;
    const QString title = Window->windowTitle();
    EXPECT_TRUE(title.contains(QStringLiteral("firma nie została otwarta"))) << title.toStdString();
    EXPECT_EQ(title.contains(QStringLiteral("[Beta]")), several) << title.toStdString();

    // A book command: refused with the reason, nothing shown.
    bool ran = false;
    MainCommands().ABooks = [&ran](TZK630KRV19&) { ran = true; };
    Window->UpdateActions();
    Window->ABooks->trigger();
    MainCommands().ABooks = nullptr;
    EXPECT_FALSE(ran);
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Flags & MB_ICONMASK, MB_ICONERROR);
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("Firma nie została otwarta do pracy")))
        << Boxes.Calls[0].Text.toStdString();
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(Apart)) << Boxes.Calls[0].Text.toStdString();
    EXPECT_EQ(Boxes.Calls[0].Text.contains(QStringLiteral("wybierz tę firmę ponownie")), several)
        << Boxes.Calls[0].Text.toStdString();

    // Backups of the database and of the settings: refused, nothing written.
    Boxes.Calls.clear();
    QStringList targets;
    CreateBackupWindows();
    Runs.Actions.push_back([&targets](TBaseForm& form) {
      auto& window = dynamic_cast<TBackupWnd&>(form);
      for (QRadioButton* kind : {window.RBDatabase, window.RBSettings}) {
        kind->click();
        targets << window.EDestinationFile->text();  // as the window proposes it
        window.BBackup->click();
      }
      window.BClose->click();
    });
    ShowBackupWindow(*MainWindow);
    ASSERT_EQ(targets.size(), 2);
    for (const QString& target : targets) EXPECT_FALSE(target.isEmpty() || QFileInfo::exists(target)) << target.toStdString();
    ASSERT_EQ(Boxes.Calls.size(), 2u) << Texts().join(u'|').toStdString();
    for (const auto& call : Boxes.Calls) {
      EXPECT_TRUE(call.Text.contains(Apart)) << call.Text.toStdString();
      EXPECT_TRUE(call.Text.contains(QStringLiteral("Kopia zapasowa nie została utworzona"))) << call.Text.toStdString();
      EXPECT_FALSE(call.Text.contains(QStringLiteral("pomyślnie"))) << call.Text.toStdString();
      EXPECT_FALSE(call.Text.contains(QStringLiteral("signatures"))) << call.Text.toStdString();
    }
    Boxes.Calls.clear();
    if (!several) {
      First.reset();
      QFile::remove(Root() + QLatin1String(Multistorage::PairJournalName));
      Start();
      continue;
    }

    // Chosen again: the put-back is tried again (and fails, told so) ...
    const auto chooseBeta = [](TBaseForm& form) {
      auto& window = static_cast<TMultipleCompaniesWnd&>(form);
      EXPECT_EQ(window.GetSelectedItem()->GetDescription(), QStringLiteral("Beta")) << "the open company is selected";
      window.BOpen->click();
    };
    Runs.Actions = {chooseBeta};
    Boxes.Answers = {IDYES, IDOK};
    RunCompanies();
    EXPECT_EQ(Texts().size(), 2) << Texts().join(u'|').toStdString();
    EXPECT_FALSE(Texts().contains(VRT_LngStrW("MULTIPLECOMPANIESWND", "ErrorOpeningActiveCompany")));
    EXPECT_TRUE(Texts().constLast().contains(QStringLiteral("firma nie została otwarta do pracy")));
    EXPECT_TRUE(CompanyNotRead());
    // ... and once the cause is gone, it opens.
    QFile::remove(Folder("Beta") + u'/' + QLatin1String(Multistorage::PairJournalName));
    Boxes.Calls.clear();
    Runs.Actions = {chooseBeta};
    Boxes.Answers = {IDYES};
    RunCompanies();
    EXPECT_EQ(Texts(), QStringList{VRT_LngStrW("MULTIPLECOMPANIESWND", "OpenCompanyPrompt")});
    EXPECT_FALSE(CompanyNotRead());
    EXPECT_EQ(Settings()->CompanyFullName(), QStringLiteral("Beta")) << "its settings were read";
    EXPECT_TRUE(Window->windowTitle().endsWith(QStringLiteral("[Beta]"))) << Window->windowTitle().toStdString();
  }
}

}  // namespace
}  // namespace PairApartTests
}  // namespace ShellTest
