// Another company's books restored, locally or from the online service, into
// a company whose data file cannot be written: the restored books and the
// settings that follow them are held in the program, the settings file is
// not written before the data file, and every ending (the close that gives
// the restore up, the close after the file became writable, the end signal
// either way) leaves on disk the old pair or the new pair, never one file of
// each; the next start shows that pair. Writing the held pair fails, or the
// program is killed, at each of its steps in turn, on each road that writes
// it, or a file cannot be replaced at all: the old pair stays, or the next
// start puts it back and says so.
#include "tests/app/RestorePairFixture.h"

#include "app/SessionEnd.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <functional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ShellTest {
namespace {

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

class RestorePairTest : public TRestorePairFixture, public testing::WithParamInterface<TPairCase> {};

TEST_P(RestorePairTest, TheFilesOnDiskAreAlwaysAPair)
{
  const TPairCase& row = GetParam();
  StartAndRestore(row.Online);
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  const QString told = Boxes.Calls[1].Text;
  EXPECT_TRUE(told.startsWith(QStringLiteral("Baza danych została przywrócona w programie, ale nie udało się jej "
                                             "zapisać (")))
      << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("nie zapisze też pliku ustawień: oba pliki na dysku pozostają takie, jakie "
                                           "były przed przywróceniem")))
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

  EXPECT_EQ(RestoredBooksHeld(), !row.NewPair && row.Ending != TEnding::CloseGivingUp)
      << "written as a pair, given up, or still only in the program";

  // The next start, the folder mended (the program that held them ended):
  // the pair, and nothing to tell.
  ForgetRestoredBooks();
  SetWritable(true);
  Boxes.Calls.clear();
  Start();
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_EQ(Settings()->CompanyVatid(), nip);
  EXPECT_EQ(BooksNip(), nip);
}

INSTANTIATE_TEST_SUITE_P(Shell, RestorePairTest, testing::ValuesIn(PairCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The write of the held pair, step by step, on every road that writes it:
// the restore itself (locally, online), a later save, the close, a company
// switch, the end signal. At each step it fails, or the program is killed
// there (in a child process); or a file cannot be replaced at all. Every
// time the old pair stays on disk, or comes back at the next start, which
// then says so; what the road told was true; and while the restore is still
// held, the next save once the fault is gone writes the new pair.
enum class TRoad { RestoreLocally, RestoreOnline, LaterSave, Close, Switch, Signal };
enum class TFault { Fail, Kill, SettingsNotReplaceable, DataNotReplaceable };

struct TStepCase {
  TRoad Road;
  TFault Fault;
  Multistorage::TPairStep Step;  // Fail and Kill only
};

const char* const RoadNames[] = {"RestoreLocally", "RestoreOnline", "LaterSave", "Close", "Switch", "Signal"};
const char* const FaultNames[] = {"Fail", "Kill", "SettingsNotReplaceable", "DataNotReplaceable"};
const char* const StepNames[] = {"CheckTargets", "StageSettings",  "StageData",     "KeepPrevious", "WriteJournal",
                                 "RenameData",   "FlushData",      "RenameSettings", "FlushSettings", "RemoveJournal"};
constexpr int StepCount = 10;

std::vector<TStepCase> StepCases()
{
  std::vector<TStepCase> cases;
  for (int road = 0; road < 6; ++road) {
    for (const TFault fault : {TFault::Fail, TFault::Kill})
      for (int step = 0; step < StepCount; ++step)
        cases.push_back({TRoad(road), fault, Multistorage::TPairStep(step)});
    cases.push_back({TRoad(road), TFault::SettingsNotReplaceable, {}});
    cases.push_back({TRoad(road), TFault::DataNotReplaceable, {}});
  }
  return cases;
}

// The exit codes of the child: killed at the step, or the road went by it.
constexpr int KilledAtStep = 77;
constexpr int StepNotReached = 78;

class PairStepTest : public TRestorePairFixture, public testing::WithParamInterface<TStepCase> {
protected:
  ~PairStepTest() override { SetReplaceable(true); }

  bool Restores() const { return GetParam().Road == TRoad::RestoreLocally || GetParam().Road == TRoad::RestoreOnline; }
  QString Target() const { return GetParam().Fault == TFault::DataNotReplaceable ? DataFile() : SettingsFile(); }

  // A file that cannot be replaced: immutable where the file system has
  // the attribute, else without the owner's write bit.
  void SetReplaceable(bool replaceable)
  {
    const TFault fault = GetParam().Fault;
    if (fault != TFault::SettingsNotReplaceable && fault != TFault::DataNotReplaceable) return;
    const bool immutable = SetImmutable(Target(), !replaceable);
    if (!immutable)
      QFile::setPermissions(Target(), QFileDevice::ReadOwner | (replaceable ? QFileDevice::WriteOwner : QFileDevice::ReadOwner));
  }

  // The fault of the row, from now on.
  void Inject()
  {
    const TStepCase& row = GetParam();
    switch (row.Fault) {
    case TFault::Fail:
      Multistorage::TCompanyFilePair::SetStepHook([this, step = row.Step](Multistorage::TPairStep asked) {
        Met = Met || asked == step;
        return asked != step;
      });
      break;
    case TFault::Kill:
      Multistorage::TCompanyFilePair::SetStepHook([step = row.Step](Multistorage::TPairStep asked) {
        if (asked == step) ::_exit(KilledAtStep);
        return true;
      });
      break;
    case TFault::SettingsNotReplaceable:
    case TFault::DataNotReplaceable:
      SetReplaceable(false);
      break;
    }
  }

  // The road, up to where it tells what it did. The answers given are Yes:
  // to the restore's question, to giving the restore up.
  void Go()
  {
    Boxes.Calls.clear();
    Boxes.Answers = {IDYES};
    switch (GetParam().Road) {
    case TRoad::RestoreLocally: RestoreLocally(); break;
    case TRoad::RestoreOnline: RestoreOnline(); break;
    case TRoad::LaterSave: EXPECT_THROW(SaveDataAfterCommit(), EFileError); break;
    case TRoad::Close: EXPECT_TRUE(CanCloseApplication()); break;
    case TRoad::Switch: EXPECT_TRUE(MainWindow->BeforeCompanySwitch()); break;
    case TRoad::Signal: EXPECT_FALSE(SaveCommittedWork()); break;
    }
  }

  // The company's files as the held roads meet them: the other company's
  // books held, the data file writable again.
  void Prepare()
  {
    Autobackup = true;
    if (Restores()) {
      Start();
      if (MainWindow == nullptr) Window = std::make_unique<TZK630KRV19>();
      MakeTheFiles();
      Arm = [this] { Inject(); };
    } else {
      StartAndRestore(false);
      ASSERT_TRUE(RestoredBooksHeld());
      SetWritable(true);
      Inject();
    }
  }

  // What a write left beside the pair: the intent record, kept previous
  // files, and (`temporary`) the writer's temporary files.
  QStringList Leftovers(bool temporary) const
  {
    QStringList names;
    for (const QString& name : QDir(Root()).entryList(QDir::Files | QDir::Hidden | QDir::System))
      if (name.contains(QStringLiteral("zk-pair")) || (temporary && Platform::TAtomicFile::IsTempName(name)))
        names << name;
    return names;
  }
  QByteArray NewestAutobackup() const
  {
    const QDir folder(Root() + QStringLiteral("Autobackup"));
    const QStringList names = folder.entryList(QDir::Files, QDir::Time);
    return names.isEmpty() ? QByteArray() : ReadFile(folder.filePath(names.first()));
  }

  // What a write killed before its record stood left: nothing, the new
  // settings alone, or both new files whole.
  enum class TStaged { Nothing, Settings, Both };

  // The next start, the program that held the restore gone: one company's
  // pair, the old one; told when an interrupted write was put back, or what
  // a write stopped before its record wrote and where it is kept.
  void StartAgain(bool putBack, TStaged staged = TStaged::Nothing)
  {
    ForgetRestoredBooks();
    Multistorage::TCompanyFilePair::SetStepHook(nullptr);
    SetReplaceable(true);
    SetWritable(true);
    // Where a stopped write's content goes: the first free "_bck" name.
    const auto firstFree = [](const QString& path) {
      QString name = path + QStringLiteral("_bck");
      for (int number = 2; QFileInfo::exists(name); ++number) name = path + QStringLiteral("_bck") + QString::number(number);
      return name;
    };
    const QString keptData = firstFree(DataFile());
    const QString keptSettings = firstFree(SettingsFile());
    Boxes.Calls.clear();
    Start();
    // The data file a stopped write kept holds books the data file lacks
    // and lacks the data file's: it is offered too, Nie the default.
    std::erase_if(Boxes.Calls, [&keptData](const TestSupport::TMessageBoxCall& call) {
      if (call.Buttons.size() != 3) return false;
      EXPECT_TRUE(call.Text.contains(keptData)) << call.Text.toStdString();
      EXPECT_EQ(call.Flags & MB_DEFMASK, MB_DEFBUTTON2) << call.Text.toStdString();
      return true;
    });
    if (putBack) {
      ASSERT_EQ(Boxes.Calls.size(), 1u);
      const QString text = Boxes.Calls[0].Text;
      // A kill and a failed write alike: the write was not finished.
      EXPECT_TRUE(text.startsWith(QStringLiteral("Wspólny zapis pliku danych i pliku ustawień firmy w folderze ") +
                                  QDir::cleanPath(Root()) + QStringLiteral(" nie został dokończony")))
          << text.toStdString();
      EXPECT_TRUE(text.contains(QStringLiteral("przywrócono pliki sprzed tego zapisu"))) << text.toStdString();
    } else if (staged != TStaged::Nothing) {
      ASSERT_EQ(Boxes.Calls.size(), 1u);
      const QString text = Boxes.Calls[0].Text;
      EXPECT_TRUE(text.startsWith(QStringLiteral("Wspólny zapis pliku danych i pliku ustawień firmy w folderze ") +
                                  QDir::cleanPath(Root()) + QStringLiteral(" został przerwany ")))
          << text.toStdString();
      EXPECT_TRUE(text.contains(QStringLiteral("zanim zastąpiono którykolwiek z nich: oba pliki pozostają takie, jakie "
                                               "były przed tym zapisem.")))
          << text.toStdString();
      EXPECT_EQ(SettingsNip(keptSettings), OtherNip) << "the restored company's settings, kept";
      if (staged == TStaged::Both) {
        EXPECT_TRUE(text.contains(QStringLiteral("jest cała i zachowano ją jako ") + keptData +
                                  QStringLiteral(" (plik danych) i ") + keptSettings + QStringLiteral(" (plik ustawień).")))
            << text.toStdString();
        EXPECT_NE(ReadFile(keptData), OldData);
      } else {
        EXPECT_TRUE(text.contains(QStringLiteral("zapisaną część zachowano jako ") + keptSettings +
                                  QStringLiteral(" (plik ustawień). Nie można jej użyć")))
            << text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(keptData));
      }
    } else {
      EXPECT_TRUE(Boxes.Calls.empty()) << (Boxes.Calls.empty() ? std::string() : Boxes.Calls[0].Text.toStdString());
    }
    EXPECT_EQ(ReadFile(DataFile()), OldData);
    EXPECT_EQ(ReadFile(SettingsFile()), OldSettings);
    EXPECT_EQ(Settings()->CompanyVatid(), OwnNip);
    EXPECT_EQ(BooksNip(), OwnNip);
    EXPECT_TRUE(Leftovers(true).isEmpty()) << Leftovers(true).join(u' ').toStdString();
  }

  bool Met = false;
};

TEST_P(PairStepTest, TheOldPairStaysOrComesBackAndWhatWasToldIsTrue)
{
  const TStepCase& row = GetParam();
  Prepare();
  if (row.Fault == TFault::Kill) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Go();
      ::_exit(StepNotReached);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), KilledAtStep) << "the road reached the step";
    // Killed once the intent record stood: the next start puts it back.
    const bool recorded = row.Step >= Multistorage::TPairStep::RenameData;
    EXPECT_EQ(QFileInfo::exists(Root() + QLatin1String(Multistorage::PairJournalName)), recorded);
    if (row.Step > Multistorage::TPairStep::RenameData && row.Step < Multistorage::TPairStep::RemoveJournal) {
      EXPECT_NE(ReadFile(DataFile()), OldData) << "the data file had taken the other company's books";
    }
    using Multistorage::TPairStep;
    StartAgain(recorded, row.Step == TPairStep::StageData                                     ? TStaged::Settings
                         : row.Step == TPairStep::KeepPrevious || row.Step == TPairStep::WriteJournal ? TStaged::Both
                                                                                                       : TStaged::Nothing);
    return;
  }
  Go();
  Arm = [] {};
  if (row.Fault == TFault::Fail) {
    EXPECT_TRUE(Met) << "the step was taken";
  }
  // Nothing of the pair changed on disk, nothing is left beside it.
  EXPECT_EQ(ReadFile(DataFile()), OldData);
  EXPECT_EQ(ReadFile(SettingsFile()), OldSettings);
  const QStringList left = Leftovers(true);
  EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();

  // What the road told.
  const QString company = QStringLiteral("Przywrócone dane firmy ") + OtherCompany;
  switch (row.Road) {
  case TRoad::RestoreLocally:
  case TRoad::RestoreOnline: {
    ASSERT_EQ(Boxes.Calls.size(), 2u) << "the question, then what the restore did";
    const auto& told = Boxes.Calls[1];
    EXPECT_EQ(told.Flags & MB_ICONMASK, MB_ICONERROR);
    EXPECT_FALSE(told.Text.contains(QStringLiteral("pomyślnie"))) << told.Text.toStdString();
    EXPECT_TRUE(told.Text.startsWith(QStringLiteral("Baza danych została przywrócona w programie, ale nie udało się "
                                                    "jej zapisać (")))
        << told.Text.toStdString();
    EXPECT_TRUE(told.Text.contains(QStringLiteral("oba pliki na dysku pozostają takie, jakie były przed przywróceniem")))
        << told.Text.toStdString();
    EXPECT_TRUE(RestoredBooksHeld());
    break;
  }
  case TRoad::LaterSave:
  case TRoad::Signal:
    EXPECT_TRUE(Boxes.Calls.empty()) << "the caller tells, or nobody is there";
    EXPECT_TRUE(RestoredBooksHeld());
    break;
  case TRoad::Close:
  case TRoad::Switch: {
    ASSERT_EQ(Boxes.Calls.size(), 1u) << "the question, and no other word";
    const auto& question = Boxes.Calls[0];
    EXPECT_EQ(question.Flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    EXPECT_TRUE(question.Text.startsWith(QStringLiteral("Nie można zapisać pliku danych ") + DataFile() +
                                         QStringLiteral(" razem z plikiem ustawień.")))
        << question.Text.toStdString();
    EXPECT_TRUE(question.Text.contains(company + QStringLiteral(" i należące do nich ustawienia są tylko w pamięci "
                                                                "programu. Jeśli teraz ") +
                                       (row.Road == TRoad::Close ? QStringLiteral("zakończysz jego pracę")
                                                                 : QStringLiteral("przełączysz firmę"))))
        << question.Text.toStdString();
    EXPECT_FALSE(RestoredBooksHeld()) << "given up";
    EXPECT_EQ(NewestAutobackup(), OldData) << "the backup holds the books on disk, not those given up";
    break;
  }
  }

  // The fault gone, books still held are written as the new pair.
  if (RestoredBooksHeld() && row.Road != TRoad::Signal) {
    Multistorage::TCompanyFilePair::SetStepHook(nullptr);
    SetReplaceable(true);
    Boxes.Calls.clear();
    SaveDataAfterCommit();
    EXPECT_TRUE(Boxes.Calls.empty());
    EXPECT_FALSE(RestoredBooksHeld());
    EXPECT_NE(ReadFile(DataFile()), OldData);
    EXPECT_EQ(SettingsNip(SettingsFile()), OtherNip);
    OldData = ReadFile(DataFile());
    OldSettings = ReadFile(SettingsFile());
    ForgetRestoredBooks();
    Boxes.Calls.clear();
    Start();
    EXPECT_TRUE(Boxes.Calls.empty());
    EXPECT_EQ(Settings()->CompanyVatid(), OtherNip);
    EXPECT_EQ(BooksNip(), OtherNip);
    return;
  }
  StartAgain(false);
}

INSTANTIATE_TEST_SUITE_P(Shell, PairStepTest, testing::ValuesIn(StepCases()), [](const auto& info) {
  const TStepCase& row = info.param;
  std::string name = std::string(RoadNames[int(row.Road)]) + FaultNames[int(row.Fault)];
  if (row.Fault == TFault::Fail || row.Fault == TFault::Kill) name += StepNames[int(row.Step)];
  return name;
});

// A company switch while the restore is held asks first, as the close does:
// No stays with the restore (the switch does not happen), Yes gives it up
// and says nothing more; once the pair can be written, the switch writes it
// and asks nothing.
class RestoreSwitchTest : public TRestorePairFixture {};

TEST_F(RestoreSwitchTest, ASwitchWhileHeldAsksBeforeGivingTheRestoreUp)
{
  Autobackup = true;
  StartAndRestore(false);
  ASSERT_TRUE(RestoredBooksHeld());
  for (const int answer : {IDNO, IDYES}) {
    Boxes.Calls.clear();
    Boxes.Answers = {answer};
    EXPECT_EQ(MainWindow->BeforeCompanySwitch(), answer == IDYES);
    ASSERT_EQ(Boxes.Calls.size(), 1u) << "the question only";
    EXPECT_EQ(Boxes.Calls[0].Flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("Przywrócone dane firmy ") + OtherCompany))
        << Boxes.Calls[0].Text.toStdString();
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("Czy mimo to przełączyć firmę")))
        << Boxes.Calls[0].Text.toStdString();
    EXPECT_EQ(RestoredBooksHeld(), answer == IDNO);
    EXPECT_EQ(ReadFile(DataFile()), OldData);
    EXPECT_EQ(ReadFile(SettingsFile()), OldSettings);
  }
  EXPECT_THROW(SaveData(), EFileError) << "books given up are never written";
  SetWritable(true);
  Start();
  EXPECT_EQ(Settings()->CompanyVatid(), OwnNip);
  EXPECT_EQ(BooksNip(), OwnNip);

  SetWritable(false);
  Boxes.Answers = {IDYES};
  Boxes.Calls.clear();
  RestoreLocally();
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  ASSERT_TRUE(RestoredBooksHeld());
  SetWritable(true);
  Boxes.Calls.clear();
  EXPECT_TRUE(MainWindow->BeforeCompanySwitch());
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_EQ(SettingsNip(SettingsFile()), OtherNip);
  Start();
  EXPECT_EQ(BooksNip(), OtherNip);
}

}  // namespace
}  // namespace ShellTest
