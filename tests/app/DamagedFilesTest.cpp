// A company file that cannot be read at start-up: the data file is kept
// aside and the newest good automatic backup is offered by its date; a
// settings file that holds no settings is kept aside and told.
#include "tests/app/ShellFixture.h"

#include "app/AppSaving.h"
#include "app/DamagedFiles.h"
#include "foundation/IniFile.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "ledger/Book.h"
#include "ledger/ZkDataObjectFactory.h"
#include "platform/AtomicFile.h"
#include "storage/CompanyFilePair.h"
#include "storage/DataFileLoad.h"

#include <QBuffer>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ShellTest {
namespace {

class DamagedFilesTest : public TShellFixture {
protected:
  QString Autobackup() const { return Root() + QStringLiteral("Autobackup/"); }

  // The company as it was before its data file was damaged: two customers,
  // saved in the data file and in an automatic backup of 2019-02-28 17:45;
  // a newer backup that was cut and a newest one of an empty store.
  void MakeCompanyWithBackups()
  {
    Start();
    AddCustomer(QStringLiteral("Hurtownia Zenit"));
    AddCustomer(QStringLiteral("Piekarnia Nowak"));
    ASSERT_TRUE(SaveData());
    QDir().mkpath(Autobackup());
    {
      TPinnedClock then(EncodeDateTime(2019, 2, 28, 17, 45, 0, 0));
      Dbstorage::ZkDBStorage().SaveToFile(Good(), true);
    }
    const QByteArray whole = ReadFile(Good());
    WriteFile(Autobackup() + QStringLiteral("autobackup 2019-03-01 09.00.bck"), whole.left(whole.size() / 2));
    Dbstorage::ZkDBStorage().ClearAll();
    Dbstorage::ZkDBStorage().SaveToFile(Autobackup() + QStringLiteral("autobackup 2019-03-02 09.00.bck"), false);
    const QDateTime now = QDateTime::currentDateTime();
    SetWritten(Good(), now.addDays(-3));
    SetWritten(Autobackup() + QStringLiteral("autobackup 2019-03-01 09.00.bck"), now.addDays(-2));
    SetWritten(Autobackup() + QStringLiteral("autobackup 2019-03-02 09.00.bck"), now.addDays(-1));
    Boxes.Calls.clear();
  }
  QString Good() const { return Autobackup() + QStringLiteral("autobackup 2019-02-28 17.45.bck"); }

  static void SetWritten(const QString& path, const QDateTime& moment)
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(moment, QFileDevice::FileModificationTime));
  }
};

TEST_F(DamagedFilesTest, ADamagedDataFileOffersTheNewestAutobackupThatLoads)
{
  MakeCompanyWithBackups();
  const QByteArray good = ReadFile(DataFile());
  const QStringList backups = QDir(Autobackup()).entryList(QDir::Files);
  struct TDamage {
    const char* Name;
    QByteArray Bytes;
  };
  const TDamage damages[] = {
      {"cut", good.left(good.size() / 2)},
      {"empty", QByteArray()},
      {"random", QByteArray::fromHex("8f03c4e2a917005d3be6f0417c92d8aa").repeated(64)},
  };
  for (const TDamage& damage : damages) {
    SCOPED_TRACE(damage.Name);
    for (const QString& copy : QDir(Root()).entryList({QStringLiteral("zk.dat_bck*")}, QDir::Files))
      QFile::remove(Root() + copy);
    WriteFile(DataFile(), damage.Bytes);

    // Nie: an empty store, as before; the damaged file is kept, nothing is
    // written and no backup is touched.
    Boxes.Calls.clear();
    Boxes.Answers = {IDNO};
    Start();
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    const QString offer = Boxes.Calls[0].Text;
    EXPECT_TRUE(offer.contains(QStringLiteral("nieprawidłową strukturę"))) << offer.toStdString();
    EXPECT_TRUE(offer.contains(QStringLiteral("Uszkodzony plik zachowano jako ") + DataFile() + QStringLiteral("_bck.")));
    EXPECT_TRUE(offer.contains(QStringLiteral("kopia danych zapisana 28-02-2019 17:45:\n") + Good()));
    EXPECT_NE(Boxes.Calls[0].Flags & MB_YESNO, 0);
    EXPECT_EQ(CustomerCount(), 0);
    EXPECT_EQ(ReadFile(DataFile()), damage.Bytes);
    EXPECT_EQ(ReadFile(DataFile() + QStringLiteral("_bck")), damage.Bytes);
    EXPECT_EQ(QDir(Autobackup()).entryList(QDir::Files), backups);

    // Tak: the backup's data, written as the data file at once.
    Boxes.Calls.clear();
    Boxes.Answers = {IDYES};
    Start();
    ASSERT_EQ(Boxes.Calls.size(), 2u);
    EXPECT_EQ(Boxes.Calls[1].Text, QStringLiteral("Dane zostały przywrócone z automatycznej kopii zapasowej zapisanej "
                                                  "28-02-2019 17:45 i zapisane w pliku ") +
                                       DataFile() + u'.');
    EXPECT_EQ(CustomerCount(), 2);
    EXPECT_EQ(ReadFile(DataFile() + QStringLiteral("_bck")), damage.Bytes) << "the first copy stays";
    Boxes.Calls.clear();
    LoadApplication(false);
    EXPECT_TRUE(Boxes.Calls.empty()) << "the data file loads again";
    EXPECT_EQ(CustomerCount(), 2);
  }
}

// Backups copied from elsewhere or touched since carry file times that tell
// nothing of when they were made: the offer goes by the moment in the name.
TEST_F(DamagedFilesTest, TheOfferIsTheBackupMadeLastWhateverItsFileTime)
{
  Start();
  QDir().mkpath(Autobackup());
  const QDateTime now = QDateTime::currentDateTime();
  const struct {
    const char* Name;
    TDateTime Made;
    int DaysWritten;  // the file's time of writing, days before now
  } backups[] = {
      {"autobackup 2019-02-26 10.00.00.bck", EncodeDateTime(2019, 2, 26, 10, 0, 0, 0), 1},
      {"autobackup 2019-02-27 10.00.00.bck", EncodeDateTime(2019, 2, 27, 10, 0, 0, 0), 2},
      {"autobackup 2019-02-28 10.00.00.bck", EncodeDateTime(2019, 2, 28, 10, 0, 0, 0), 3},
  };
  for (const auto& backup : backups) {
    AddCustomer(QString::fromLatin1(backup.Name));
    TPinnedClock then(backup.Made);
    Dbstorage::ZkDBStorage().SaveToFile(Autobackup() + QLatin1String(backup.Name), false);
    SetWritten(Autobackup() + QLatin1String(backup.Name), now.addDays(-backup.DaysWritten));
  }
  WriteFile(DataFile(), "NOT A DATA FILE");
  Boxes.Calls.clear();
  Boxes.Answers = {IDNO};
  Start();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("kopia danych zapisana 28-02-2019 10:00:\n") + Autobackup() +
                                           QLatin1String(backups[2].Name)))
      << Boxes.Calls[0].Text.toStdString();
}

TEST_F(DamagedFilesTest, WithoutAGoodBackupTheDamageIsToldWithItsCopy)
{
  QDir().mkpath(Autobackup());
  WriteFile(Autobackup() + QStringLiteral("autobackup 2019-03-01 09.00.bck"), "PK\x03\x04 cut");
  WriteFile(DataFile(), "NOT A DATA FILE");
  WriteFile(DataFile() + QStringLiteral("_bck"), "an earlier copy");
  Start();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_FALSE(Boxes.Calls[0].Text.contains(QStringLiteral("automatycznych kopii")));
  EXPECT_TRUE(Boxes.Calls[0].Text.endsWith(QStringLiteral("\n\nUszkodzony plik zachowano jako ") + DataFile() +
                                           QStringLiteral("_bck2.")))
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(Boxes.Calls[0].Text.count(QStringLiteral("_bck")), 1) << "one copy named, the true one";
  EXPECT_EQ(Boxes.Calls[0].Flags & MB_YESNO, 0) << "nothing to ask";
  EXPECT_EQ(CustomerCount(), 0);
}

// The message names one copy, the one made, whatever name it took, also for
// a file that loaded with repeated ids; without a copy it names none.
TEST_F(DamagedFilesTest, TheMessageNamesTheCopyMadeAndNoOther)
{
  Start();
  const QString copy = DataFile() + QStringLiteral("_bck3");
  const struct {
    const char* Name;
    Dbstorage::TDataFileState State;
    const char* Key;
    QStringList Args;
    const char* Opening;
  } rows[] = {
      {"Damaged", Dbstorage::TDataFileState::Damaged, "ErrorInvalidDataFile", {DataFile()}, "nieprawidłową strukturę"},
      {"Unreadable", Dbstorage::TDataFileState::Unreadable, "ErrorInaccessibleDataFile",
       {DataFile(), QStringLiteral("brak uprawnień")}, "Komunikat błędu: brak uprawnień."},
      {"RepeatedIds", Dbstorage::TDataFileState::RepeatedIds, "WarningRepeatedIds",
       {DataFile(), QStringLiteral("16: 3, 5")}, "(typ: identyfikatory): 16: 3, 5."},
  };
  for (const auto& row : rows) {
    for (const bool copied : {true, false}) {
      SCOPED_TRACE(std::string(row.Name) + (copied ? " copied" : " not copied"));
      Dbstorage::TDataFileLoad load;
      load.State = row.State;
      load.MessageKey = row.Key;
      load.MessageArgs = row.Args;
      load.CopiedAside = copied;
      load.CopyPath = copied ? copy : QString();
      Boxes.Calls.clear();
      EXPECT_FALSE(TellDamagedDataFile(load));
      ASSERT_EQ(Boxes.Calls.size(), 1u);
      const QString& told = Boxes.Calls[0].Text;
      EXPECT_TRUE(told.contains(QString::fromUtf8(row.Opening))) << told.toStdString();
      EXPECT_EQ(told.count(QStringLiteral("_bck")), copied ? 1 : 0) << told.toStdString();
      EXPECT_TRUE(told.endsWith(copied ? QStringLiteral("\n\nUszkodzony plik zachowano jako ") + copy + u'.'
                                       : QStringLiteral("\n\nKopii uszkodzonego pliku nie udało się zapisać, więc plik ") +
                                             DataFile() + QStringLiteral(" nie zostanie zastąpiony bez Twojej zgody.")))
          << told.toStdString();
    }
  }
}

// A damaged settings file that could not be copied aside is not replaced by
// the defaults unasked: a save asks first, Nie the default, and Nie keeps
// the file as it is; a save nobody can answer (the end of a session) never
// replaces it. Tak writes the settings, and later saves ask no more.
TEST_F(DamagedFilesTest, ADamagedSettingsFileWithoutACopyIsReplacedOnlyWhenTheUserAgrees)
{
  Start();
  const QString ini = Root() + QStringLiteral("zk.ini");
  const QByteArray damaged = QByteArray::fromHex("00ff13a2").repeated(100);
  WriteFile(ini, damaged);
  // The copy aside fails: the folder takes no new file at this start.
  const QFile::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  ASSERT_TRUE(QFile::setPermissions(Root(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  Boxes.Calls.clear();
  Start();
  ASSERT_TRUE(QFile::setPermissions(Root(), owner));
  ASSERT_EQ(Boxes.Calls.size(), 2u) << "the damage, then the folder that takes no save";
  EXPECT_EQ(Boxes.Calls[0].Text,
            QStringLiteral("Plik ustawień ") + ini +
                QStringLiteral(" jest uszkodzony i nie można z niego odczytać ustawień (w tym danych firmy: nazwy, "
                               "NIP-u i adresu), a jego kopii nie udało się zapisać. Program użyje ustawień "
                               "domyślnych, ale nie zapisze ich w miejsce tego pliku bez Twojej zgody. Do "
                               "wartości pustych wracają: dane firmy (nazwa, NIP, adres), urząd skarbowy, "
                               "zachowane odpowiedzi o kopiach danych („Nie pytaj o tę kopię”)."));
  EXPECT_TRUE(Boxes.Calls[1].Text.startsWith(QStringLiteral("Program nie będzie mógł zapisywać danych firmy")));

  // Settings changed in the window: Enter to the question keeps the file.
  Settings()->SetCompanyCity(QStringLiteral("Gniezno"));
  Boxes.Calls.clear();
  Boxes.PressReturn = true;
  SaveChangedSettings();
  Boxes.PressReturn = false;
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("Pliku ustawień ") + ini +
                                     QStringLiteral(" nie udało się odczytać przy uruchomieniu programu ani "
                                                    "skopiować. Zapisanie ustawień zastąpi jego dotychczasową "
                                                    "zawartość. Czy mimo to zapisać ustawienia?"));
  EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls[0].Flags), IDNO);
  EXPECT_TRUE(Boxes.Calls[1].Text.contains(QStringLiteral("ustawienia nie zostały zapisane: plik ") + ini +
                                           QStringLiteral(" pozostał bez zmian")))
      << Boxes.Calls[1].Text.toStdString();
  EXPECT_EQ(ReadFile(ini), damaged);

  // The end of a session asks nothing and leaves the file.
  Boxes.Calls.clear();
  QString failure;
  EXPECT_TRUE(SaveSettings(true, &failure));
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_FALSE(failure.isEmpty());
  EXPECT_EQ(ReadFile(ini), damaged);

  // Tak writes the settings over it, once and for all.
  Boxes.Answers = {IDYES};
  EXPECT_TRUE(SaveSettings(false));
  EXPECT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(ReadFile(ini).contains("Gniezno"));
  Boxes.Calls.clear();
  EXPECT_TRUE(SaveSettings(false));
  EXPECT_TRUE(Boxes.Calls.empty());
}

// A settings file that holds no settings loses the company's name, NIP and
// address: it is kept aside and told; the program goes on with defaults,
// and the next save writes whole settings beside the kept copy.
TEST_F(DamagedFilesTest, ASettingsFileWithoutSettingsIsKeptAsideAndTold)
{
  Start();
  Settings()->SetCompanyFullName(QStringLiteral("Piekarnia Nowak"));
  ASSERT_TRUE(SaveSettings(false));
  const QString ini = Root() + QStringLiteral("zk.ini");
  const QByteArray whole = ReadFile(ini);
  const QByteArray garbage = QByteArray::fromHex("00ff13a2").repeated(100);
  const QByteArray before = QByteArray("CompanyName=Piekarnia\n");  // cut before its first section
  // Binary garbage in which a line happens to look like a section: no
  // settings file written by a program holds a NUL byte.
  const QByteArray sectionInGarbage = garbage + "\n[GENERAL]\nView=1\n" + garbage;
  for (const QByteArray& damaged : {garbage, QByteArray(), before, sectionInGarbage}) {
    for (const QString& copy : QDir(Root()).entryList({QStringLiteral("zk.ini_bck*")}, QDir::Files))
      QFile::remove(Root() + copy);
    WriteFile(ini, damaged);
    Boxes.Calls.clear();
    Start();
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Text,
              QStringLiteral("Plik ustawień ") + ini +
                  QStringLiteral(" jest uszkodzony i nie można z niego odczytać ustawień (w tym danych firmy: nazwy, "
                                 "NIP-u i adresu). Jego kopię zachowano jako ") +
                  ini + QStringLiteral("_bck. Program użyje ustawień domyślnych; dane firmy można wpisać ponownie w "
                                       "ustawieniach albo przywrócić ustawienia z kopii zapasowej (Archiwizacja "
                                       "lokalna, karta Odzyskiwanie). Do wartości pustych wracają: dane "
                                       "firmy (nazwa, NIP, adres), urząd skarbowy, zachowane odpowiedzi o "
                                       "kopiach danych („Nie pytaj o tę kopię”)."));
    EXPECT_EQ(ReadFile(ini + QStringLiteral("_bck")), damaged);
    EXPECT_EQ(Settings()->CompanyFullName(), QString());
    ASSERT_TRUE(SaveSettings(false));
    EXPECT_EQ(ReadFile(ini + QStringLiteral("_bck")), damaged) << "the save leaves the copy";
  }

  // Whole settings, and those of another program's sections, are read as ever.
  WriteFile(ini, whole);
  Boxes.Calls.clear();
  Start();
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_EQ(Settings()->CompanyFullName(), QStringLiteral("Piekarnia Nowak"));
  EXPECT_TRUE(CheckSettingsFile(Root() + QStringLiteral("missing.ini")));
}

// A save killed while it wrote leaves its temporaries beside the files. The
// next start keeps what each holds under the first free "_bck" name of its
// file and says when that save was stopped and what to do: a lone save's
// whole data file is named by what it holds beyond the file (two customers
// where the file holds one), or said to hold nothing more; a cut one or settings without settings cannot be
// used. A pair write stopped before its record stood is told as one: whole
// only when both its files are, to be used together. The temporaries go
// only once their content is kept; an earlier copy stays, and the program
// starts with the files it kept. The temporaries of a pair write killed
// after its record stood are the record's: the put-back alone speaks, and a
// record that cannot be followed keeps its temporary where it lies. Nothing
// is told twice.
TEST_F(DamagedFilesTest, ASaveStoppedBeforeItsEndIsKeptAndNamedAtTheNextStart)
{
  using TTemporary = Platform::TAtomicFile::TTemporary;
  Start();
  // A whole save holding less than the file: before its customer.
  QByteArray older;
  {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Dbstorage::ZkDBStorage().SaveToStream(&buffer, false);
    older = buffer.data();
  }
  AddCustomer(QStringLiteral("Hurtownia Zenit"));
  ASSERT_TRUE(SaveData());
  const QByteArray kept = ReadFile(DataFile());
  AddCustomer(QStringLiteral("Piekarnia Nowak"));
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  Dbstorage::ZkDBStorage().SaveToStream(&buffer, false);
  const QByteArray newer = buffer.data();
  const QByteArray cut = newer.left(newer.size() / 2);
  const QString ini = Root() + QStringLiteral("zk.ini");
  ASSERT_TRUE(SaveSettings(true));
  const QByteArray settings = ReadFile(ini);
  const QString record = Root() + QLatin1String(Multistorage::PairJournalName);
  const QDateTime stopped(QDate(2019, 3, 4), QTime(10, 15));
  // A save of `target` of that kind killed after it wrote `bytes`.
  const auto killedSave = [&stopped](const QString& target, const QByteArray& bytes, TTemporary kind) {
    Platform::TAtomicFile save(target, Platform::TAtomicFile::TTarget::Program, kind);
    save.Write(bytes);
    const QString temporary = save.Stage();
    save.Release();
    SetWritten(temporary, stopped);
  };
  // A pair write killed between its two renames, its record standing: the
  // data file holds the newer data.
  const auto killedPairWrite = [&] {
    Multistorage::TCompanyFilePair::SetStepHook([&](Multistorage::TPairStep step) {
      if (step == Multistorage::TPairStep::RenameSettings) throw std::runtime_error("killed");
      return true;
    });
    Multistorage::TCompanyFilePair pair(DataFile(), ini);
    EXPECT_THROW(pair.Write([&newer](Platform::TAtomicFile& file) { file.Write(newer); }, "[COMPANY]\nName=x\n"),
                 std::runtime_error);
    Multistorage::TCompanyFilePair::SetStepHook(nullptr);
    EXPECT_EQ(ReadFile(DataFile()), newer);
  };
  const auto temporaries = [this] {
    QStringList names;
    for (const QString& name : QDir(Root()).entryList(QDir::Files | QDir::Hidden))
      if (Platform::TAtomicFile::IsTempName(name)) names << name;
    return names;
  };
  const QString lone = QStringLiteral("Zapis pliku %1 został przerwany 04-03-2019 10:15 (program zakończono w trakcie "
                                      "zapisu)");
  const QString pair = QStringLiteral("Wspólny zapis pliku danych i pliku ustawień firmy w folderze ") +
                       QDir::cleanPath(Root()) + QStringLiteral(" został przerwany 04-03-2019 10:15 (program "
                                                                "zakończono w trakcie zapisu), zanim zastąpiono "
                                                                "którykolwiek z nich");
  const QString data2 = DataFile() + QStringLiteral("_bck2");
  const QString ini2 = ini + QStringLiteral("_bck2");
  enum TEnd { KeptAndNamed, PutBack, RecordStands, Settled };
  // Settings the stopped save was to write that the file does not hold.
  const QByteArray changed = settings + "[EXTRA]\nA=1\n";
  // The file's blocks under a head saved later: what a save killed at its
  // last step writes when nothing changed but the moment.
  QByteArray laterHead;
  {
    Dbstorage::TZkDBStorage store;
    store.SetDataSignature(Zkdataspace::ZkDataSignatures.back());
    store.SetArchiveSignature(Dbstorage::ZkDBStorage().GetArchiveSignature());
    QBuffer source;
    source.setData(kept);
    source.open(QIODevice::ReadOnly);
    store.LoadFromStream(&source);
    TPinnedClock later(EncodeDateTime(2019, 3, 4, 10, 15, 0, 0));
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    store.SaveToStream(&written, false);
    laterHead = written.data();
  }
  ASSERT_NE(laterHead, kept);
  // The settings with the user's answer about a copy, as a save stopped
  // after "Nie pytaj o tę kopię" was to write them.
  const QString answer = QStringLiteral("N|#0123abcd");
  QByteArray answered;
  {
    TMemIniFile text;
    text.SetText(settings);
    text.WriteString(QStringLiteral("FILES"), QStringLiteral("KeptAsideCopies"), answer);
    answered = text.GetText();
  }
  const struct {
    const char* Name;
    std::function<void()> Kill;
    TEnd End;
    QString Told;                                  // how the one message begins
    QString Says;                                  // what it says further on
    std::vector<std::pair<QString, QByteArray>> Kept;  // the files the content is kept in
    QString Answer = {};  // the kept answers the settings file holds after, where they changed
  } rows[] = {
      {"lone data save, whole", [&] { killedSave(DataFile(), newer, TTemporary::Lone); }, KeptAndNamed,
       lone.arg(DataFile()),
       QStringLiteral("ale zapisywana wtedy treść jest cała i zachowano ją jako ") + data2 +
           QStringLiteral(". Zawiera dane, których nie ma w pliku, z którym program rozpoczyna pracę: kontrahenci: "
                          "Piekarnia Nowak."),
       {{data2, newer}}},
      {"lone data save, whole, holding less", [&] { killedSave(DataFile(), older, TTemporary::Lone); }, KeptAndNamed,
       lone.arg(DataFile()),
       QStringLiteral("zachowano ją jako ") + data2 +
           QStringLiteral(". Nie zawiera niczego, czego nie ma w pliku, z którym program rozpoczyna pracę"),
       {{data2, older}}},
      {"lone data save, cut", [&] { killedSave(DataFile(), cut, TTemporary::Lone); }, KeptAndNamed,
       lone.arg(DataFile()), QStringLiteral("zanim zapisano całą treść. Jej zapisaną część zachowano jako ") + data2,
       {{data2, cut}}},
      {"lone settings save", [&] { killedSave(ini, "Company", TTemporary::Lone); }, KeptAndNamed, lone.arg(ini),
       QStringLiteral("zanim zapisano całą treść. Jej zapisaną część zachowano jako ") + ini2,
       {{ini2, "Company"}}},
      {"pair write, both staged whole",
       [&] {
         killedSave(ini, settings, TTemporary::Pair);
         killedSave(DataFile(), newer, TTemporary::Pair);
       },
       KeptAndNamed, pair,
       QStringLiteral("Zapisywana wtedy treść obu plików jest cała i zachowano ją jako ") + data2 +
           QStringLiteral(" (plik danych) i ") + ini2 + QStringLiteral(" (plik ustawień). Może zawierać zmiany nowsze "
                                                                       "niż pliki"),
       {{data2, newer}, {ini2, settings}}},
      {"pair write, stopped before the data",
       [&] {
         killedSave(ini, changed, TTemporary::Pair);
         Platform::TAtomicFile begun(DataFile(), Platform::TAtomicFile::TTarget::Program, TTemporary::Pair);
         begun.Stage();
         begun.Release();
       },
       KeptAndNamed, pair,
       QStringLiteral("Nie zdążono zapisać całej treści obu plików; zapisaną część zachowano jako ") + ini2 +
           QStringLiteral(" (plik ustawień). Nie można jej użyć"),
       {{ini2, changed}}},
      {"pair write, data cut",
       [&] {
         killedSave(ini, settings, TTemporary::Pair);
         killedSave(DataFile(), cut, TTemporary::Pair);
       },
       KeptAndNamed, pair,
       QStringLiteral("Nie zdążono zapisać całej treści obu plików; zapisaną część zachowano jako ") + data2 +
           QStringLiteral(" (plik danych) i ") + ini2 + QStringLiteral(" (plik ustawień)."),
       {{data2, cut}, {ini2, settings}}},
      // A save killed at its last step, byte for byte the file it was to
      // replace, holds nothing newer: settled without a word.
      {"lone settings save equal to the file", [&] { killedSave(ini, settings, TTemporary::Lone); }, Settled, {}, {},
       {}},
      {"lone data save equal to the file", [&] { killedSave(DataFile(), kept, TTemporary::Lone); }, Settled, {}, {},
       {}},
      // Its blocks the file's, only the save time in its head later: the
      // same, settled without a word too.
      {"lone data save of the file's blocks, saved later", [&] { killedSave(DataFile(), laterHead, TTemporary::Lone); },
       Settled, {}, {}, {}},
      {"pair write of the file's blocks, saved later, and the settings as they are",
       [&] {
         killedSave(ini, settings, TTemporary::Pair);
         killedSave(DataFile(), laterHead, TTemporary::Pair);
       },
       Settled, {}, {}, {}},
      // Settings differing only by the program's own record of the copies:
      // settled, the file taking over the user's answer.
      {"lone settings save differing by the kept answers", [&] { killedSave(ini, answered, TTemporary::Lone); },
       Settled, {}, {}, {}, answer},
      {"pair write equal to both files",
       [&] {
         killedSave(ini, settings, TTemporary::Pair);
         killedSave(DataFile(), kept, TTemporary::Pair);
       },
       Settled, {}, {}, {}},
      {"pair write, stopped before the data, its settings as they are",
       [&] {
         killedSave(ini, settings, TTemporary::Pair);
         Platform::TAtomicFile begun(DataFile(), Platform::TAtomicFile::TTarget::Program, TTemporary::Pair);
         begun.Stage();
         begun.Release();
       },
       Settled, {}, {}, {}},
      {"pair write with its record", killedPairWrite, PutBack,
       QStringLiteral("Wspólny zapis pliku danych i pliku ustawień firmy"), {}, {}},
      {"pair write whose record is refused",
       [&] {
         killedPairWrite();
         // A record that names another file is never followed.
         WriteFile(record, ReadFile(record).replace("zk.ini\t", "multistorage.info\t"));
       },
       RecordStands, QStringLiteral("Wspólny zapis pliku danych i pliku ustawień firmy"), {}, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    QFile::remove(record);
    for (const QString& name : QDir(Root()).entryList(QDir::Files | QDir::Hidden))
      if (Platform::TAtomicFile::IsTempName(name) || name.contains(QLatin1String(Multistorage::PairPreviousMarker)) ||
          (name.startsWith(QStringLiteral("zk.")) && name.contains(QStringLiteral("_bck"))))
        QFile::remove(Root() + name);
    WriteFile(DataFile(), kept);
    WriteFile(ini, settings);
    WriteFile(DataFile() + QStringLiteral("_bck"), "an earlier copy");
    WriteFile(ini + QStringLiteral("_bck"), "an earlier copy");
    row.Kill();
    const QStringList left = temporaries();
    ASSERT_FALSE(left.isEmpty());
    // As in a new process: the store holds no signature until the start
    // reads a company, after it settled the stopped saves.
    Dbstorage::ZkDBStorage().SetDataSignature(QByteArray());
    Dbstorage::ZkDBStorage().SetArchiveSignature(QByteArray());
    Boxes.Calls.clear();
    Start();
    ASSERT_EQ(Boxes.Calls.size(), row.End == Settled ? 0u : 1u) << Boxes.Calls[0].Text.toStdString();
    if (row.End != Settled) {
      const QString& told = Boxes.Calls[0].Text;
      EXPECT_TRUE(told.startsWith(row.Told)) << told.toStdString();
      EXPECT_TRUE(told.contains(row.Says)) << told.toStdString();
    }
    EXPECT_EQ(ReadFile(DataFile() + QStringLiteral("_bck")), "an earlier copy");
    EXPECT_EQ(ReadFile(ini + QStringLiteral("_bck")), "an earlier copy");
    EXPECT_EQ(ReadFile(DataFile()), row.End == RecordStands ? newer : kept);
    for (const auto& [path, bytes] : row.Kept) EXPECT_EQ(ReadFile(path), bytes) << path.toStdString();
    for (const QString& path : {data2, ini2}) {
      const bool keptHere = std::any_of(row.Kept.begin(), row.Kept.end(), [&](const auto& k) { return k.first == path; });
      EXPECT_EQ(QFile::exists(path), keptHere) << path.toStdString();
    }
    switch (row.End) {
    case KeptAndNamed:
    case PutBack:
    case Settled:
      EXPECT_TRUE(temporaries().isEmpty()) << temporaries().join(u' ').toStdString();
      if (row.Answer.isEmpty()) {
        EXPECT_EQ(ReadFile(ini), settings);
      } else {
        TMySettings read;
        read.LoadFromFile(ini);
        EXPECT_EQ(read.KeptAsideCopies(), row.Answer) << "the answer taken over";
        EXPECT_EQ(Settings()->KeptAsideCopies(), row.Answer);
      }
      EXPECT_EQ(CustomerCount(), 1);
      break;
    case RecordStands:
      EXPECT_EQ(temporaries(), left) << "left with its record";
      break;
    }

    // Told once: the next start names no stopped save again.
    Boxes.Calls.clear();
    Start();
    for (const auto& call : Boxes.Calls) EXPECT_FALSE(call.Text.contains(QStringLiteral(" został przerwany ")));
    EXPECT_EQ(Boxes.Calls.size(), row.End == RecordStands ? 1u : 0u);
  }
  QFile::remove(record);
}

// A settings file cut short is named at the start with the settings that
// fall back to empty, those after the cut; a line cut within counts as
// lost. A missing one is named where the data file holds books; a whole
// one, nothing.
TEST_F(DamagedFilesTest, ACutOrMissingSettingsFileIsNamedWithWhatFallsBackToEmpty)
{
  Start();
  Zkdataspace::TBook book;
  book.Year = 2019;
  Dbstorage::ZkDBStorage().SaveObjectTree(&book);
  ASSERT_TRUE(SaveData());
  Settings()->SetCompanyFullName(QStringLiteral("Stolarnia Jan Kowalski"));
  Settings()->SetVat7TaxOffice(QStringLiteral("Urząd Skarbowy Kraków-Krowodrza"));
  Settings()->SetKeptAsideCopies(QStringLiteral("N|#0123abcd"));
  ASSERT_TRUE(SaveSettings(true));
  const QString ini = Root() + QStringLiteral("zk.ini");
  const QByteArray whole = ReadFile(ini);
  const qsizetype declarations = whole.indexOf("[DECLARATIONS]");
  const qsizetype office = whole.indexOf("Vat7TaxOffice=");
  ASSERT_GT(declarations, 0);
  ASSERT_GT(office, declarations);
  const QString company = QStringLiteral("dane firmy (nazwa, NIP, adres)");
  const QString taxOffice = QStringLiteral("urząd skarbowy");
  const QString answers = QStringLiteral("zachowane odpowiedzi o kopiach danych");
  const struct {
    const char* Name;
    std::optional<QByteArray> File;  // none: missing
    QString Told;                    // how the message begins; empty: none
    QStringList Lost;
    QStringList Kept;
  } rows[] = {
      {"whole", whole, {}, {}, {}},
      {"cut before the declarations", whole.left(declarations),
       QStringLiteral("Plik ustawień firmy ") + ini + QStringLiteral(" jest ucięty"), {taxOffice, answers}, {company}},
      {"cut within the tax office's line", whole.left(office + 20),
       QStringLiteral("Plik ustawień firmy ") + ini + QStringLiteral(" jest ucięty"), {taxOffice, answers}, {company}},
      {"missing", std::nullopt, QStringLiteral("Brak pliku ustawień firmy ") + ini, {company, taxOffice, answers}, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    if (row.File) {
      WriteFile(ini, *row.File);
    } else {
      QFile::remove(ini);
    }
    Boxes.Calls.clear();
    Start();
    if (row.Told.isEmpty()) {
      EXPECT_TRUE(Boxes.Calls.empty()) << Boxes.Calls[0].Text.toStdString();
      continue;
    }
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    const QString& told = Boxes.Calls[0].Text;
    EXPECT_TRUE(told.startsWith(row.Told)) << told.toStdString();
    for (const QString& lost : row.Lost) EXPECT_TRUE(told.contains(lost)) << lost.toStdString();
    for (const QString& kept : row.Kept) EXPECT_FALSE(told.contains(kept)) << kept.toStdString();
  }
}

}  // namespace
}  // namespace ShellTest
