// The local backup window: zipped and plain database backups and settings
// backups that outside readers accept, restores that keep the live file and
// swap in only a whole archive, recognising a chosen source, the default
// target names and the questions.
#include "gui/framework/windows/FrameworkHooks.h"
#include "app/AppSaving.h"
#include "gui/backup/BackupWnd.h"

#include "backup/ArchiveRestore.h"
#include "backup/BackupHooks.h"
#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MySettings.h"
#include "foundation/ReplaceSettings.h"
#include "foundation/ZipStreams.h"
#include "platform/KeptFiles.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"
#include "ledger/Book.h"
#include "ledger/Company.h"
#include "ledger/ZkDataObjectFactory.h"
#include "storage/MultiStorage.h"
#include "tests/backup/BackupFiles.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using BackupTest::FileBytes;
using BackupTest::PutBytes;
using TestSupport::TCompanyFixture;

// Both refusals, at choosing and at restoring, are compared with this whole text, so one constant
// holds the two to the same sentence.
const QString InvalidArchive =
    QStringLiteral("Wybrane archiwum ma nieprawidłową strukturę i nie może zostać odczytane.");



// Serialises the store uncompressed into memory. The tests use the bytes as the measure of
// "nothing changed": an image taken before an action must equal one taken after it. The same bytes
// are also compared with files that SaveToFile wrote with false, so the image has to stay in that
// plain form.
QByteArray StoreImage(Dbstorage::TDBStorageCore& store)
{
  QBuffer stream;
  stream.open(QIODevice::ReadWrite);
  store.SaveToStream(&stream, false);
  return stream.data();
}

// Runs a program; its exit code and output.
int RunProgram(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
  QProcess process;
  // Error output is merged into the output, so a failed Python assertion leaves its traceback in
  // the text that the tests print on failure.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  // A program that cannot be started and one still running after 30 seconds both give -1, and then
  // the output argument is left as it was.
  if (!process.waitForFinished(30000)) return -1;
  if (output != nullptr) *output = process.readAll();
  // The exit code means nothing after a crash, so a crash also becomes -1 and cannot pass for a
  // successful 0.
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Drives a real backup window against a store and files in a temporary folder. Hooks tell the
// window where the live files are, scripted boxes and dialogs answer for the user, and the
// callbacks note in Steps which restore stages ran. A test usually makes a backup, changes the
// store or settings, chooses the file, queues an answer and clicks restore. It then compares the
// messages, Steps, the store image and the files. An empty Steps shows that a restore stopped
// before touching anything.
class BackupWndTest : public testing::Test {
protected:
  BackupWndTest()
  {
    // Settings() is shared by the whole process, so values left by an earlier test have to go
    // first. Afterwards the settings name no company, which some tests rely on.
    ReplaceSettings(nullptr);
    Texts.Translate(&Window);
    Window.Store = &Company.Store();
    // These hooks send the window to the temporary folder for the company's files. They capture
    // this fixture and would outlive it, so the destructor has to clear them.
    BackupHooks().LiveDataFile = [this] { return Live(); };
    BackupHooks().LiveSettingsFile = [this] { return Folder.filePath(QStringLiteral("zk.ini")); };
    Window.OnBeforeDataRestore = [this](QObject*) { Steps << QStringLiteral("before data"); };
    // Plays the part of the program's save after a restore: it writes the restored store to the
    // live file. It writes no settings and does not release the held books, so RestoredBooksHeld()
    // stays true after a restore that changed the company data.
    Window.OnAfterDataRestore = [this](QObject*) {
      Steps << QStringLiteral("after data");
      Company.Store().SaveToFile(Live(), false);
    };
    Window.OnBeforeSettingsRestore = [this](QObject*) { Steps << QStringLiteral("before settings"); };
    Window.OnAfterSettingsRestore = [this](QObject*) { Steps << QStringLiteral("after settings"); };
    // The text is deliberately no database. Found later in the "_bck" file, it proves that the old
    // file was copied aside, and found in the live file it proves that no restore wrote there.
    PutBytes(Live(), "live data");
    Window.EDestinationFile->setText(Folder.filePath(QStringLiteral("x.bck")));
    WindowKit::ShowForTest(Window);
  }
  ~BackupWndTest() override
  {
    // Restored books whose settings followed them wait for the main
    // window's pair write, which these tests do not have.
    GiveUpRestoredBooks();
    // Giving up comes before forgetting, the same order that the multi-company test keeps in its
    // own clean-up.
    ForgetRestoredBooks();
    Window.hide();
    // Left in place, these lambdas would reach into a destroyed fixture the next time the process
    // asked for a live file.
    BackupHooks().LiveDataFile = nullptr;
    BackupHooks().LiveSettingsFile = nullptr;
  }

  QString Live() const { return Folder.filePath(QStringLiteral("zk.dat")); }
  QString Path(const char* name) const { return Folder.filePath(QLatin1String(name)); }

  // Goes through the field and the button as a user would, so the window's own checks and
  // questions apply. A disabled button ignores click(), and then nothing is written and no message
  // appears. Answers to expected questions must be queued beforehand.
  void Backup(const QString& target)
  {
    Window.EDestinationFile->setText(target);
    Window.BBackup->click();
  }

  // A book of the year, of the company of that name and NIP (in Tarnów).
  void StoreBook(int year, const QString& name, const QString& nip)
  {
    Zkdataspace::TBook book;
    book.Year = year;
    book.Company->FullName = name;
    book.Company->VatId = nip;
    book.Company->City = QStringLiteral("Tarnów");
    Company.Store().SaveObjectTree(&book);
  }

  // Chooses the source in the open dialog.
  void Choose(const QString& path)
  {
    // The answer is queued first because the click opens the dialog and returns after the choice
    // has been handled. A refused file has by then already left its message in Boxes, so tests
    // drain Messages() before they count the next ones.
    Dialogs.Answers.push_back(TFileDialogAnswer{{path}, 1});
    Window.SBSourceFile->click();
  }

  // Hands over the texts shown since the last call and clears the record, so the sizes checked in
  // a test count from the previous call. Clearing also loses the flags: a test that checks the
  // default button or the icon must read Boxes.Calls before calling this. Queued answers are not
  // touched.
  QStringList Messages()
  {
    QStringList texts;
    for (const auto& call : Boxes.Calls) texts << call.Text;
    Boxes.Calls.clear();
    return texts;
  }

  WindowTest::TBuiltinTexts Texts;
  // Declared before Window because Window.Store points into it: members are destroyed in reverse
  // order, so the store is still there while the window goes.
  TCompanyFixture Company;
  QTemporaryDir Folder;
  // Answers holds the scripted replies, and Calls records the text and flags of the boxes shown.
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedFileDialogs Dialogs;
  TBackupWnd Window;
  // The restore callbacks append here in the order they run, so one comparison checks both which
  // stages ran and their sequence.
  QStringList Steps;
};

// Runs the whole round trip once zipped and once plain. Outside readers check the zipped file, the
// plain one must equal the store image byte for byte, and the restore must bring that image back
// into both the store and the live file.
TEST_F(BackupWndTest, DatabaseBackupsComeBackWholeAndKeepTheLiveFile)
{
  for (const bool zip : {true, false}) {
    SCOPED_TRACE(zip ? "zipped" : "plain");
    // Without this the second pass would start with the customers of the first, and with whatever
    // its restore left behind.
    Company.Store().ClearAll();
    Company.AddCustomer(QStringLiteral("Zakład Stolarski Kowalski"), QStringLiteral("5260250995"));
    const QByteArray saved = StoreImage(Company.Store());
    const QString target = Path(zip ? "kopia.bck" : "kopia-plain.bck");
    Window.CBCompress->setChecked(zip);
    Backup(target);
    EXPECT_EQ(Messages(), QStringList({QStringLiteral("Archiwum zostało pomyślnie utworzone i zapisane.")}));
    if (zip) {
      // With -t the tool reads the entry and checks its checksum without unpacking anything to
      // disk.
      EXPECT_EQ(RunProgram(QStringLiteral("unzip"), {QStringLiteral("-tq"), target}), 0);
      QByteArray listed;
      // Python repeats the check with a second implementation: one entry exactly, an intact
      // checksum, and its unpacked length printed. The length is compared with the image here,
      // while the content itself is proved by the restore further down.
      EXPECT_EQ(RunProgram(QStringLiteral(ZK_PYTHON3),
                    {QStringLiteral("-c"),
                     QStringLiteral("import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
                                    "assert z.testzip() is None and len(z.namelist()) == 1; "
                                    "sys.stdout.write(str(len(z.read(z.namelist()[0]))))"),
                     target},
                    &listed),
                0)
          << listed.constData();
      EXPECT_EQ(listed.toLongLong(), saved.size());
    } else {
      EXPECT_EQ(FileBytes(target), saved);
    }

    // The store must differ from the backup before the restore, or a restore that did nothing
    // would pass the image comparison.
    Company.AddCustomer(QStringLiteral("Hurtownia Nowak"), QStringLiteral("7740001454"));
    PutBytes(Live(), "live data");
    // An existing kept copy is not replaced, the next one being named "_bck2". The copy from the
    // first pass therefore has to go, or the second pass would not find its own under "_bck".
    QFile::remove(Live() + QStringLiteral("_bck"));
    Choose(target);
    EXPECT_EQ(Window.FSourceType, 1);
    EXPECT_EQ(Window.LSourceType->text(), QStringLiteral("Rozpoznany typ archiwum: baza danych"));
    EXPECT_EQ(Window.LArchiveDateTime->text(), QStringLiteral("Data/czas utworzenia archiwum: 01-10-2019 18:30"));
    EXPECT_TRUE(Window.BRestore->isEnabled());

    Steps.clear();
    Boxes.Answers = {IDYES};
    Window.BRestore->click();
    // Calls[0] is read next, so an empty record has to end the test here.
    ASSERT_FALSE(Boxes.Calls.empty());
    EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, MB_DEFBUTTON2) << "Enter keeps the company's data";
    const QStringList said = Messages();
    ASSERT_EQ(said.size(), 2);
    // The store holds a customer but no book, and the company's name comes from the books, so the
    // question has to say that the archive names neither a company nor years.
    EXPECT_EQ(said[0], QStringLiteral("Wybrane archiwum (baza danych, utworzone 01-10-2019 18:30):\n"
                                      "Firma: archiwum nie podaje danych firmy\nLata ksiąg: brak ksiąg\n\n") +
                           Texts.GetText("BACKUPWND", "DataRestoreWarning"));
    EXPECT_EQ(said[1], QStringLiteral("Baza danych została pomyślnie przywrócona do stanu zapisanego w archiwum.\n\n"
                                      "Dotychczasowe dane zachowano w pliku:\n") +
                           Live() + QStringLiteral("_bck\n\nAby do nich wrócić, wybierz ten plik na karcie "
                                                   "Odzyskiwanie okna Archiwizacja lokalna i kliknij Start."));
    EXPECT_EQ(Steps, QStringList({QStringLiteral("before data"), QStringLiteral("after data")}));
    EXPECT_EQ(StoreImage(Company.Store()), saved);
    // The restore callback of the fixture wrote this file, so equality shows that the callback ran
    // when the store already held the archive's content.
    EXPECT_EQ(FileBytes(Live()), saved) << "the data file is written";
    EXPECT_EQ(FileBytes(Live() + QStringLiteral("_bck")), QByteArray("live data")) << "the live file is kept";
  }
}

// Follows a settings backup through an outside parser, a refused question and an accepted one. One
// key is removed from the backup so that the restore has to choose between the default and the
// value currently held.
TEST_F(BackupWndTest, SettingsBackupIsAnIniFileAndRestoresWithDefaults)
{
  Settings()->SetView(1);
  Settings()->SetDoAutobackup(false);
  Window.RBSettings->click();
  EXPECT_FALSE(Window.CBCompress->isEnabled());
  const QString target = Path("ustawienia.ini");
  Backup(target);
  EXPECT_EQ(Messages().size(), 1);
  QByteArray read;
  // The parser is set to accept what an INI file may hold: strict=False allows repeated sections
  // and keys, optionxform keeps the case of key names, and utf-8-sig drops a byte order mark if
  // there is one.
  EXPECT_EQ(RunProgram(QStringLiteral(ZK_PYTHON3),
                {QStringLiteral("-c"),
                 QStringLiteral("import sys, configparser; c = configparser.RawConfigParser(strict=False); "
                                "c.optionxform = str; c.read(sys.argv[1], encoding='utf-8-sig'); "
                                "sys.stdout.write(c.get('HEAD', 'CreationDateTime'))"),
                 target},
                &read),
            0)
      << read.constData();
  EXPECT_EQ(read, QByteArray("2019-10-01 18:30:15"));

  // A key absent from the backup comes back at its default.
  QByteArray text = FileBytes(target);
  // Renaming the key removes DoAutobackup from the backup while the rest of the file stays well
  // formed.
  text.replace("DoAutobackup=", "Dropped=");
  PutBytes(target, text);
  ReplaceSettings(nullptr);
  Settings()->SetView(0);
  PutBytes(Path("zk.ini"), "[X]\nlive=1\n");
  Choose(target);
  EXPECT_EQ(Window.FSourceType, 2);
  EXPECT_EQ(Window.LArchiveDateTime->text(), QStringLiteral("Data/czas utworzenia archiwum: 01-10-2019 18:30"));

  // First the refusal: one box appears, no callback runs, and View keeps the 0 set above although
  // the backup holds 1.
  Boxes.Answers = {IDNO};
  Window.BRestore->click();
  EXPECT_EQ(Messages().size(), 1) << "only the question";
  EXPECT_TRUE(Steps.isEmpty());
  EXPECT_EQ(Settings()->View(), 0);

  // The held value is made false again so that it differs from the default. Reading true after the
  // restore can then come from the default alone.
  Settings()->SetDoAutobackup(false);
  Boxes.Answers = {IDYES};
  Window.BRestore->click();
  EXPECT_TRUE(Messages().last().startsWith(QStringLiteral("Ustawienia zostały pomyślnie przywrócone do stanu zapisanego "
                                                         "w archiwum.\n\nDotychczasowe ustawienia zachowano w pliku:\n") +
                                          Path("zk.ini_bck") + QStringLiteral("\n\nAby do nich wrócić, wybierz ten plik")));
  EXPECT_EQ(Steps, QStringList({QStringLiteral("before settings"), QStringLiteral("after settings")}));
  EXPECT_EQ(Settings()->View(), 1);
  EXPECT_TRUE(Settings()->DoAutobackup()) << "the default, not the value held before";
  // Kept as a settings archive: the live file behind a head of its own.
  const QByteArray kept = FileBytes(Path("zk.ini_bck"));
  // A head with the creation time is put before the untouched live text, separated by a blank
  // line. That head is what lets the window accept the kept file as a settings archive later.
  EXPECT_TRUE(kept.startsWith("[HEAD]\nCreationDateTime=")) << kept.constData();
  EXPECT_TRUE(kept.endsWith("\n\n[X]\nlive=1\n")) << kept.constData();
}

// Tries files that are too short, carry a foreign signature or are cut in half. A valid archive is
// chosen first, so the test can see that a refused file does not displace it as the current
// source.
TEST_F(BackupWndTest, DamagedOrForeignArchivesChangeNothing)
{
  Company.AddCustomer(QStringLiteral("Hurtownia Nowak"), QStringLiteral("7740001454"));
  const QByteArray before = StoreImage(Company.Store());
  Window.CBCompress->setChecked(true);
  Backup(Path("dobra.bck"));
  Messages();
  Choose(Path("dobra.bck"));
  ASSERT_EQ(Window.ESourceFile->text(), Path("dobra.bck"));

  QByteArray foreign = before;
  // The replacement has the same 14 characters as the real signature, so the content after it
  // keeps its place and the signature is the single difference.
  foreign.replace(0, 14, "RY344KRV19_BCK");
  PutBytes(Path("krotki.bck"), QByteArray(21, 'Z'));
  PutBytes(Path("obcy.bck"), foreign);
  for (const char* name : {"krotki.bck", "obcy.bck"}) {
    SCOPED_TRACE(name);
    Choose(Path(name));
    EXPECT_EQ(Messages(), QStringList({InvalidArchive}));
    EXPECT_EQ(Window.ESourceFile->text(), Path("dobra.bck")) << "the earlier source stays";
    EXPECT_EQ(Window.FSourceType, 1);
  }

  // Cut past its head (half of it stays, far more than the head takes):
  // refused when chosen, and when restored (the file shown was cut after
  // it was chosen) before anything is asked or changes.
  const QByteArray whole = FileBytes(Path("dobra.bck"));
  // The file is cut while the window still shows it as the accepted source, so the restore below
  // meets damage that the earlier choice could not have seen.
  PutBytes(Path("dobra.bck"), whole.left(whole.size() / 2));
  Choose(Path("dobra.bck"));
  EXPECT_EQ(Messages(), QStringList({InvalidArchive}));
  // Until now the store equals what the archive held, and a wrongly completed restore would go
  // unnoticed. The extra customer makes the two images differ.
  Company.AddCustomer(QStringLiteral("Zakład Stolarski Kowalski"), QStringLiteral("5260250995"));
  const QByteArray changed = StoreImage(Company.Store());
  // The queued yes is a trap: if a question did appear, the restore would go on and the checks on
  // Steps, the store and the kept copy would fail.
  Boxes.Answers = {IDYES};
  Window.BRestore->click();
  EXPECT_EQ(Messages(), QStringList({InvalidArchive}));
  EXPECT_TRUE(Steps.isEmpty());
  EXPECT_EQ(StoreImage(Company.Store()), changed);
  EXPECT_EQ(FileBytes(Live()), QByteArray("live data"));
  EXPECT_FALSE(QFile::exists(Live() + QStringLiteral("_bck")));
}

// A settings file that is no settings backup is named for what it is when
// chosen: the company's own settings file, or another settings file (a
// copy the start kept of a stopped save), never a damaged archive.
TEST_F(BackupWndTest, ASettingsFileChosenIsNamedForWhatItIs)
{
  // Neither file begins with the head that a settings backup has. The first is at the live path
  // and the second beside it, which is what separates the two expected messages.
  PutBytes(Folder.filePath(QStringLiteral("zk.ini")), "[COMPANY]\nFullName=Piekarnia\n");
  PutBytes(Path("zk.ini_bck2"), "[COMPANY]\nFullName=Piekarnia Nowak\n");
  const struct {
    QString File;
    QString Told;
  } rows[] = {
      {Folder.filePath(QStringLiteral("zk.ini")),
       QStringLiteral("Plik ") + QDir::toNativeSeparators(Folder.filePath(QStringLiteral("zk.ini"))) +
           QStringLiteral(" to obecny plik ustawień firmy, a nie kopia zapasowa: nie ma z czego przywracać ustawień.")},
      {Path("zk.ini_bck2"), QStringLiteral("Plik ") + QDir::toNativeSeparators(Path("zk.ini_bck2")) +
                                QStringLiteral(" jest plikiem ustawień, a nie kopią zapasową ustawień zapisaną w tym "
                                               "oknie")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.File.toStdString());
    Choose(row.File);
    const QStringList told = Messages();
    ASSERT_EQ(told.size(), 1);
    // The message goes on with advice after the part given in the row, so its beginning alone is
    // compared.
    EXPECT_TRUE(told[0].startsWith(row.Told)) << told[0].toStdString();
    EXPECT_TRUE(Window.ESourceFile->text().isEmpty());
    EXPECT_FALSE(Window.BRestore->isEnabled());
  }
}

// A backup a later version wrote, plain or zipped: chosen, it is named with
// its format, not called damaged; restored (it became one after it was
// chosen), it is refused before anything is asked, kept or changed.
TEST_F(BackupWndTest, ALaterVersionsBackupIsNamedAndChangesNothing)
{
  Company.AddCustomer(QStringLiteral("Hurtownia Nowak"), QStringLiteral("7740001454"));
  const QByteArray today = StoreImage(Company.Store());
  const QByteArray current = Zkdataspace::ZkDataSignatures.back();
  // Builds a signature newer than the newest known one by adding 10 to the three digits after "ZK"
  // and keeping the rest. A signature ZK120KRV13, for example, would become ZK130KRV13. Derived
  // this way, it stays ahead when the program's own format moves on.
  const QByteArray next = "ZK" + QByteArray::number(current.mid(2, 3).toInt() + 10) + current.mid(5);
  for (const QByteArray& format : {QByteArray("ZK670KRV20"), next}) {
    for (const bool zipped : {false, true}) {
      SCOPED_TRACE(format.toStdString() + (zipped ? " zipped" : " plain"));
      // The replacement is made in a copy, so today stays the reference for the store. Apart from
      // the signature, the content is a readable archive of the current format.
      QByteArray later = QByteArray(today).replace(current, format);
      if (zipped) {
        // The buffer works directly on later, so zipping the stream in place changes the bytes
        // that are written to the files below.
        QBuffer buffer(&later);
        buffer.open(QIODevice::ReadWrite);
        ZipStreamInPlace(&buffer);
      }
      // The previous pass left the later format under this name, so a readable archive is put back
      // and chosen before the refusal is tried again.
      PutBytes(Path("dobra.bck"), today);
      Choose(Path("dobra.bck"));
      Messages();
      PutBytes(Path("nowsza.bck"), later);
      Choose(Path("nowsza.bck"));
      EXPECT_EQ(Messages(), QStringList({QStringLiteral("Archiwum ") + Path("nowsza.bck") +
                                         QStringLiteral(" zapisała nowsza wersja programu (format danych ") +
                                         QString::fromLatin1(format) +
                                         QStringLiteral("), której ta wersja programu nie zna i nie umie odczytać. "
                                                        "Archiwum nie jest uszkodzone, ale tą wersją programu nie "
                                                        "można go przywrócić; niczego nie zmieniono.")}));
      EXPECT_EQ(Window.ESourceFile->text(), Path("dobra.bck")) << "the earlier source stays";

      // The accepted path now holds the later format without a new choice, so this refusal must
      // come from the restore reading the file again.
      PutBytes(Path("dobra.bck"), later);
      Boxes.Answers = {IDYES};
      Window.BRestore->click();
      const QStringList told = Messages();
      ASSERT_FALSE(told.isEmpty());
      EXPECT_TRUE(told.back().contains(QStringLiteral("zapisała nowsza wersja programu (format danych ") +
                                       QString::fromLatin1(format) + u')'))
          << told.back().toStdString();
      EXPECT_TRUE(Steps.isEmpty());
      EXPECT_EQ(StoreImage(Company.Store()), today);
      EXPECT_EQ(FileBytes(Live()), QByteArray("live data"));
      EXPECT_EQ(FileBytes(Path("dobra.bck")), later);
      EXPECT_FALSE(QFile::exists(Live() + QStringLiteral("_bck")));
    }
  }
}

// Multi-company, the second company open: the first company's archive is
// shown with its company and years; the question names both companies; Nie
// leaves everything as it was; Tak keeps the previous data and settings
// where the message says, and the settings' company data and the company's
// name in the list (the window title) follow the restored books. The kept
// file brings the previous company back the same way.
TEST_F(BackupWndTest, AnotherCompanysArchiveIsAskedAboutNamingBothAndKeepsWhatItReplaces)
{
  const QString first = QStringLiteral("Piekarnia Anna Nowak");
  const QString second = QStringLiteral("Stolarnia Jan Kowalski");
  // The first company's books exist in the archive alone; the store is then emptied and becomes
  // the second company's, with the live file and settings saved to match. From here on, the two
  // images and the settings bytes are the references for which company is in place.
  StoreBook(2018, first, QStringLiteral("7740001454"));
  StoreBook(2019, first, QStringLiteral("7740001454"));
  Company.Store().SaveToFile(Path("firma1.bck"), true);
  const QByteArray firstImage = StoreImage(Company.Store());

  Company.Store().ClearAll();
  StoreBook(2019, second, QStringLiteral("526-025-09-95"));
  Company.AddCustomer(QStringLiteral("Hurtownia Drewna"), QStringLiteral("1234563218"));
  const QByteArray secondImage = StoreImage(Company.Store());
  Company.Store().SaveToFile(Live(), false);
  Settings()->SetCompanyFullName(second);
  Settings()->SetCompanyVatid(QStringLiteral("526-025-09-95"));
  Settings()->SetVat7TaxOffice(QStringLiteral("Urząd Skarbowy w Tarnowie"));
  Settings()->SaveToFile(Path("zk.ini"));
  const QByteArray secondSettings = FileBytes(Path("zk.ini"));

  Multistorage::TMultiStorage& storage = Multistorage::MultiStorage();
  storage.SetRootFolder(Folder.filePath(QStringLiteral("firmy")));
  Multistorage::TMultiStorageItem* item = storage.AddItem();
  item->SetDescription(QStringLiteral("Stolarnia"));
  // The name is written to disk now, so that the entry can later be read back and compared with
  // the one in memory.
  ASSERT_TRUE(item->WriteInfo());
  storage.SelectItem(item);
  storage.SetMode(Multistorage::TMultiStorage::ModeMultiple);
  // The list and its mode are shared by the process. A destructor restores them even when an
  // ASSERT leaves the test early, and it runs before the fixture's own destructor.
  struct TLeaveSingle {
    ~TLeaveSingle()
    {
      GiveUpRestoredBooks();  // before the entry it holds goes
      ForgetRestoredBooks();
      Multistorage::MultiStorage().SetMode(Multistorage::TMultiStorage::ModeUndecided);
      Multistorage::MultiStorage().DeleteItem(Multistorage::MultiStorage().GetSelectedItem());
    }
  } leave;

  Choose(Path("firma1.bck"));
  EXPECT_EQ(Window.LArchiveContents->text(),
            QStringLiteral("Firma: Piekarnia Anna Nowak, NIP 7740001454\nLata ksiąg: 2018, 2019"));
  Window.PGC->setCurrentWidget(Window.TSRestore);
  WindowKit::ExpectNoCutText(Window);
  WindowKit::SaveScreenshot(Window, QStringLiteral("BackupWnd-Odzyskiwanie"));

  const QString bothNamed = QStringLiteral("Firma w archiwum: Piekarnia Anna Nowak, NIP 7740001454\n"
                                           "Firma otwarta: Stolarnia Jan Kowalski, NIP 526-025-09-95");
  // After the refusal, everything the restore could touch is compared: store, both live files,
  // both kept copies, the company in the settings and the name in the list.
  Boxes.Answers = {IDNO};
  Window.BRestore->click();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(bothNamed)) << Boxes.Calls[0].Text.toStdString();
  Messages();
  EXPECT_TRUE(Steps.isEmpty());
  EXPECT_EQ(StoreImage(Company.Store()), secondImage);
  EXPECT_EQ(FileBytes(Live()), secondImage);
  EXPECT_EQ(FileBytes(Path("zk.ini")), secondSettings);
  EXPECT_FALSE(QFile::exists(Live() + QStringLiteral("_bck")));
  EXPECT_FALSE(QFile::exists(Path("zk.ini_bck")));
  EXPECT_EQ(Settings()->CompanyFullName(), second);
  EXPECT_EQ(item->GetDescription(), QStringLiteral("Stolarnia"));

  // The same question is now accepted. The result message must name the kept data file, the kept
  // settings file and the company that the settings now follow, and must say that the settings
  // file is still to be written.
  Boxes.Answers = {IDYES};
  Window.BRestore->click();
  QStringList said = Messages();
  ASSERT_EQ(said.size(), 2);
  EXPECT_TRUE(said[0].contains(bothNamed));
  EXPECT_TRUE(said[1].contains(QStringLiteral("Dotychczasowe dane zachowano w pliku:\n") + Live() + QStringLiteral("_bck")))
      << said[1].toStdString();
  EXPECT_TRUE(said[1].contains(QStringLiteral("nazwa firmy w tytule okna są teraz zgodne z księgami: ") + first +
                               QStringLiteral(", NIP 7740001454.")))
      << said[1].toStdString();
  EXPECT_TRUE(said[1].contains(QStringLiteral("W pliku ustawień zostaną zapisane dopiero razem z przywróconymi danymi.")))
      << said[1].toStdString();
  EXPECT_TRUE(said[1].contains(QStringLiteral("Dotychczasowe ustawienia zachowano w pliku:\n") + Path("zk.ini_bck")));
  // The settings followed the books before the data file's after-step,
  // which writes the two as a pair; nothing else writes the settings file.
  EXPECT_EQ(Steps, QStringList({QStringLiteral("before data"), QStringLiteral("after data")}));
  EXPECT_TRUE(RestoredBooksHeld()) << "the after-step here wrote no pair";
  EXPECT_EQ(StoreImage(Company.Store()), firstImage);
  EXPECT_EQ(FileBytes(Live() + QStringLiteral("_bck")), secondImage);
  // The kept settings have a head added in front, so the original bytes are looked for at the end.
  EXPECT_TRUE(FileBytes(Path("zk.ini_bck")).endsWith(secondSettings));
  EXPECT_EQ(Settings()->CompanyFullName(), first);
  EXPECT_EQ(Settings()->CompanyVatid(), QStringLiteral("7740001454"));
  EXPECT_EQ(Settings()->CompanyCity(), QStringLiteral("Tarnów"));
  EXPECT_EQ(item->GetDescription(), first);
  // A second item with the same name reads the entry from disk. It still finds the old description
  // while the item in memory has the new one, which shows that the rename has not been written
  // yet.
  Multistorage::TMultiStorageItem reread(&storage, item->GetName());
  ASSERT_TRUE(reread.ReadInfo());
  EXPECT_EQ(reread.GetDescription(), QStringLiteral("Stolarnia")) << "the list's name goes to disk with the pair";

  // Back again, by the file the message named: not over the books held
  // unwritten, which it would replace; once they are written, it runs.
  Steps.clear();
  // No answer is queued, because the refusal comes before the question: the restored books are
  // still held and a further restore would replace them.
  Choose(Live() + QStringLiteral("_bck"));
  EXPECT_EQ(Window.LArchiveContents->text(),
            QStringLiteral("Firma: Stolarnia Jan Kowalski, NIP 526-025-09-95\nLata ksiąg: 2019"));
  Window.BRestore->click();
  said = Messages();
  ASSERT_EQ(said.size(), 1);
  EXPECT_TRUE(said[0].contains(QStringLiteral("Kolejne przywrócenie zastąpiłoby je"))) << said[0].toStdString();
  EXPECT_EQ(StoreImage(Company.Store()), firstImage);
  // Stands in for the main window having written the books and settings. Once nothing is held, the
  // same click leads to the usual question.
  ForgetRestoredBooks();
  Boxes.Answers = {IDYES};
  Window.BRestore->click();
  said = Messages();
  ASSERT_EQ(said.size(), 2);
  EXPECT_TRUE(said[0].contains(QStringLiteral("Firma w archiwum: Stolarnia Jan Kowalski, NIP 526-025-09-95\n"
                                              "Firma otwarta: Piekarnia Anna Nowak, NIP 7740001454")));
  EXPECT_EQ(StoreImage(Company.Store()), secondImage);
  EXPECT_EQ(Settings()->CompanyVatid(), QStringLiteral("526-025-09-95"));
  EXPECT_EQ(item->GetDescription(), second);
  // The "_bck" file is both the source of this restore and an earlier kept copy. Overwriting it
  // would destroy what is being restored, so the first company's data go to "_bck2".
  EXPECT_EQ(FileBytes(Live() + QStringLiteral("_bck")), secondImage) << "no earlier copy is replaced";
  EXPECT_TRUE(QFile::exists(Live() + QStringLiteral("_bck2")));
}

// Another company's settings come back with the company data of the open
// books, so that declarations never pair one firm's NIP with another's
// books; settings that named no company take the restored books' company.
TEST_F(BackupWndTest, TheSettingsCompanyDataFollowTheBooks)
{
  // The open book belongs to one company while the settings saved below name another. The font
  // size, 12 in the archive and 9 at present, marks which settings came back, separately from the
  // company data.
  Zkdataspace::TBook book;
  book.Year = 2019;
  book.Company->FullName = QStringLiteral("Stolarnia Jan Kowalski");
  book.Company->VatId = QStringLiteral("5260250995");
  Company.Store().SaveObjectTree(&book);
  Settings()->SetCompanyFullName(QStringLiteral("Piekarnia Anna Nowak"));
  Settings()->SetCompanyVatid(QStringLiteral("7740001454"));
  Settings()->SetReportFontSize(12);
  Window.RBSettings->click();
  Backup(Path("piekarnia.ini"));
  Messages();
  Settings()->SetCompanyFullName(QStringLiteral("Stolarnia Jan Kowalski"));
  Settings()->SetCompanyVatid(QStringLiteral("5260250995"));
  Settings()->SetReportFontSize(9);

  Choose(Path("piekarnia.ini"));
  EXPECT_EQ(Window.LArchiveContents->text(), QStringLiteral("Firma: Piekarnia Anna Nowak, NIP 7740001454"));
  Boxes.Answers = {IDYES};
  Window.BRestore->click();
  QStringList said = Messages();
  ASSERT_EQ(said.size(), 2);
  EXPECT_TRUE(said[0].contains(QStringLiteral("Firma w archiwum: Piekarnia Anna Nowak, NIP 7740001454\n"
                                              "Firma otwarta: Stolarnia Jan Kowalski, NIP 5260250995")));
  EXPECT_TRUE(said[1].endsWith(QStringLiteral("\n\nDane firmy w ustawieniach są teraz zgodne z księgami: Stolarnia "
                                              "Jan Kowalski, NIP 5260250995.")))
      << said[1].toStdString();
  EXPECT_EQ(Settings()->ReportFontSize(), 12) << "the rest comes from the archive";
  EXPECT_EQ(Settings()->CompanyVatid(), QStringLiteral("5260250995"));
  EXPECT_EQ(Settings()->CompanyFullName(), QStringLiteral("Stolarnia Jan Kowalski"));

  // A database restored where the settings name no company fills them.
  Company.Store().SaveToFile(Path("stolarnia.bck"), false);
  // The store is emptied and the settings reset, so no company is open that the archive's could
  // differ from. The question must therefore not speak of another company, yet the settings still
  // have to take the name and NIP from the restored book.
  Company.Store().ClearAll();
  ReplaceSettings(nullptr);
  Choose(Path("stolarnia.bck"));
  // The settings restore above left its own steps, which would break the exact comparison at the
  // end.
  Steps.clear();
  Boxes.Answers = {IDYES};
  Window.BRestore->click();
  said = Messages();
  ASSERT_EQ(said.size(), 2);
  EXPECT_FALSE(said[0].contains(QStringLiteral("innej firmy")));
  EXPECT_TRUE(said[1].endsWith(QStringLiteral("Dane firmy w ustawieniach są teraz zgodne z księgami: Stolarnia "
                                              "Jan Kowalski, NIP 5260250995. W pliku ustawień zostaną zapisane "
                                              "dopiero razem z przywróconymi danymi.")))
      << said[1].toStdString();
  EXPECT_EQ(Settings()->CompanyVatid(), QStringLiteral("5260250995"));
  EXPECT_FALSE(QFile::exists(Path("zk.ini_bck2"))) << "no company data to keep";
  EXPECT_EQ(Steps, QStringList({QStringLiteral("before data"), QStringLiteral("after data")}));
}

TEST_F(BackupWndTest, TargetsAreNamedAskedForAndNeverTheCompanysOwnFiles)
{
  // The old name must vanish when the kind is selected, while its folder is kept for the proposed
  // name.
  Window.EDestinationFile->setText(Path("stara nazwa.bck"));
  Window.RBSettings->click();
  EXPECT_TRUE(Window.EDestinationFile->text().startsWith(Folder.path() + QLatin1Char('/')));
  EXPECT_TRUE(Window.EDestinationFile->text().endsWith(QStringLiteral(" - ustawienia - 20191001 1830.ini")))
      << Window.EDestinationFile->text().toStdString();
  Window.RBDatabase->click();
  EXPECT_TRUE(Window.EDestinationFile->text().endsWith(QStringLiteral(" - baza danych - 20191001 1830.bck")));
  EXPECT_TRUE(Window.CBCompress->isEnabled());

  // A name made of spaces counts as empty, so the backup button is off for both values.
  for (const QString& empty : {QString(), QStringLiteral("   ")}) {
    Window.EDestinationFile->setText(empty);
    EXPECT_FALSE(Window.BBackup->isEnabled());
  }

  // The company's data file is refused; an existing file only after Yes.
  const auto previous = Platform::SetKeptFilesProvider([this] { return QStringList{Live()}; });
  Backup(Live());
  EXPECT_EQ(FileBytes(Live()), QByteArray("live data"));
  EXPECT_EQ(Messages().size(), 1);
  // The other kind of backup is tried on the same path to show that the refusal depends on the
  // target and not on what would be written.
  Window.RBSettings->click();
  Backup(Live());
  EXPECT_EQ(FileBytes(Live()), QByteArray("live data")) << "not even a settings backup";
  Messages();
  Platform::SetKeptFilesProvider(previous);

  PutBytes(Path("istnieje.ini"), "stare");
  // Here the path is one the company does not use, so a question decides: the old bytes survive a
  // no, and a yes leaves a settings archive in their place.
  Boxes.Answers = {IDNO};
  Backup(Path("istnieje.ini"));
  EXPECT_EQ(FileBytes(Path("istnieje.ini")), QByteArray("stare"));
  Boxes.Answers = {IDYES};
  Backup(Path("istnieje.ini"));
  EXPECT_TRUE(Backup::IsSettingsArchive(FileBytes(Path("istnieje.ini"))));
}

// A zipped database backup is named ".zip"; a default name already taken
// (a backup of the same minute) gets a number instead of replacing it.
TEST_F(BackupWndTest, AZippedBackupIsNamedZipAndNoDefaultNameReplacesABackup)
{
  Window.EDestinationFile->setText(Path("x.bck"));
  Window.RBDatabase->click();
  const QString plain = Window.EDestinationFile->text();
  ASSERT_TRUE(plain.endsWith(QStringLiteral(" - baza danych - 20191001 1830.bck"))) << plain.toStdString();
  Window.CBCompress->click();
  const QString zipped = Window.EDestinationFile->text();
  // Cutting four characters removes ".bck", so a name ending in "1830.bck" becomes one ending in
  // "1830.zip".
  EXPECT_EQ(zipped, plain.left(plain.size() - 4) + QStringLiteral(".zip"));
  Window.BBackup->click();
  // These four bytes open a zip's first local file header, so the content is zipped and not merely
  // named so.
  EXPECT_TRUE(FileBytes(zipped).startsWith("PK\x03\x04"));
  Window.CBCompress->click();
  // The zipped backup of the same minute does not block this name, because the two differ in
  // extension and no number is needed.
  EXPECT_EQ(Window.EDestinationFile->text(), plain);
  Window.BBackup->click();
  EXPECT_EQ(Messages().size(), 2) << "two backups, no question";
  EXPECT_TRUE(FileBytes(plain).startsWith("ZK120KRV13_BCK"));
  // Selecting the kind again makes a fresh proposal. The plain name is now taken by the backup
  // just written, so "1830.bck" is followed by "1830 (2).bck".
  Window.RBDatabase->click();
  EXPECT_EQ(Window.EDestinationFile->text(), plain.left(plain.size() - 4) + QStringLiteral(" (2).bck"));
  EXPECT_TRUE(Window.OpenDialog->Filter.contains(QStringLiteral("*.zip")));
}

// A target in a folder that does not exist is told as a whole Polish
// sentence that names the file, and nothing is written.
TEST_F(BackupWndTest, ATargetInAMissingFolderIsToldInASentence)
{
  // The folder "brak" is never created, so the target cannot be opened however good the file name
  // is.
  const QString target = Path("brak/kopia.bck");
  Backup(target);
  const QStringList messages = Messages();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Katalog, w którym ma leżeć plik "))) << messages[0].toStdString();
  EXPECT_TRUE(messages[0].contains(target));
  EXPECT_TRUE(messages[0].endsWith(u'.'));
  EXPECT_FALSE(QFile::exists(target));
}

// A backup on a full disk, of each kind, is told with the reason and leaves
// nothing there.
TEST_F(BackupWndTest, ABackupOnAFullDiskIsToldAndLeavesNothing)
{
  TestSupport::TFullDisk disk;
  // Without a full disk to write to, the test is skipped and does not count as failed.
  SKIP_WITHOUT_FULL_DISK(disk);
  const struct {
    const char* Name;
    bool Database;
    bool Compressed;
  } kinds[] = {{"baza.bck", true, false}, {"baza.zip", true, true}, {"ustawienia.ini", false, false}};
  for (const auto& kind : kinds) {
    // Both buttons are set explicitly, so a row does not depend on the kind left by the row before
    // it.
    Window.RBDatabase->setChecked(kind.Database);
    Window.RBSettings->setChecked(!kind.Database);
    Window.CBCompress->setChecked(kind.Compressed);
    const QString target = disk.FilePath(QLatin1String(kind.Name));
    Backup(target);
    const QStringList messages = Messages();
    ASSERT_EQ(messages.size(), 1) << kind.Name;
    EXPECT_EQ(messages[0], QStringLiteral("Brak miejsca na dysku dla pliku %1.").arg(target));
    // The disk has to be empty after the failure, which also rules out a partly written or
    // temporary file left beside the target.
    EXPECT_TRUE(disk.Files().isEmpty()) << kind.Name << ": " << disk.Files().join(u' ').toStdString();
  }
}

TEST_F(BackupWndTest, InPolishAndWithinTheScreen)
{
  // The fixture has already shown the window without blocking. It is hidden first so that
  // ShowModal can open it as the program does, with the first page and focus that a user would
  // meet.
  Window.hide();
  EXPECT_EQ(Window.windowTitle(), QStringLiteral("Archiwizacja lokalna"));
  EXPECT_EQ(Window.PGC->tabText(0), QStringLiteral("Archiwizacja"));
  EXPECT_EQ(Window.PGC->tabText(1), QStringLiteral("Odzyskiwanie"));
  EXPECT_EQ(Window.CBCompress->text(), QStringLiteral("Skompresuj plik (ZIP)"));
  EXPECT_EQ(Window.BClose->text(), QStringLiteral("Zamknij"));
  EXPECT_EQ(Window.LSourceType->text(), QStringLiteral("Rozpoznany typ archiwum: ???"));
  EXPECT_FALSE(Window.BRestore->isEnabled());
  // ShowModal blocks, so the checks are registered beforehand and run once the window is open.
  // They must end by closing it, here with Escape, or ShowModal would not return.
  WindowTest::WhenModal([&] {
    EXPECT_EQ(Window.PGC->currentWidget(), Window.TSBackup);
    EXPECT_EQ(Window.focusWidget(), Window.RBDatabase);
    WindowKit::ExpectNoCutText(Window);
    WindowKit::ExpectFitsSmallScreen(Window);
    WindowKit::SaveScreenshot(Window);
    Window.PGC->setCurrentWidget(Window.TSRestore);
    WindowKit::ExpectNoCutText(Window);
    WindowKit::SaveScreenshot(Window, QStringLiteral("BackupWnd-restore"));
    QTest::keyClick(&Window, Qt::Key_Escape);
  });
  EXPECT_EQ(Window.ShowModal(), mrCancel);
  // A second opening checks that the close button gives the same result as Escape.
  WindowTest::WhenModal([&] { Window.BClose->click(); });
  EXPECT_EQ(Window.ShowModal(), mrCancel);
}

// Each backup says what it holds and that moving a company to another
// computer takes both: the local window's two pages, and the online window's
// word after it has stored either kind.
TEST_F(BackupWndTest, EachBackupSaysWhatItHoldsAndThatAMoveTakesBoth)
{
  struct TCase {
    const char* Name;
    QString Text;
    QStringList Says;
  };
  // The local texts are read from the window's labels and the online ones from the language table,
  // so no online window or stored backup is needed. Fragments are compared, which leaves the rest
  // of the wording free to change.
  const TCase cases[] = {
      {"BackupPage", Window.LBackup->text(),
       {"baza danych: księgi wszystkich lat", "ustawienia: dane firmy, dane do deklaracji (urząd skarbowy",
        "przenieść firmę na inny komputer, zapisz obie kopie"}},
      {"RestorePage", Window.LRestore->text(),
       {"z innego komputera przywróć z obu kopii: najpierw z kopii bazy danych, potem z kopii ustawień"}},
      {"OnlineData", VRT_LngStrW("ONLINEBACKUPWND", "DataStoredSuccessfully"),
       {"Nie zawiera ona ustawień (m.in. urzędu skarbowego", "inny komputer, wykonaj też kopię ustawień"}},
      {"OnlineSettings", VRT_LngStrW("ONLINEBACKUPWND", "SettingsStoredSuccessfully"),
       {"Nie zawiera ona ksiąg", "inny komputer, wykonaj też kopię danych"}},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    for (const QString& said : row.Says) EXPECT_TRUE(row.Text.contains(said)) << row.Text.toStdString();
  }
}

// The kept settings file is offered back by the message after the restore:
// the window recognises it as settings and restores it.
TEST_F(BackupWndTest, TheKeptSettingsFileComesBackThroughTheWindow)
{
  // The font size tells the files apart: 12 is in the backup, 9 in the live file. The first
  // restore brings 12 and keeps the 9 aside, and restoring the kept file must bring the 9 back.
  Settings()->SetReportFontSize(12);
  Window.RBSettings->click();
  Backup(Path("dwanascie.ini"));
  Settings()->SetReportFontSize(9);
  Settings()->SaveToFile(Path("zk.ini"));
  Messages();
  Choose(Path("dwanascie.ini"));
  Boxes.Answers = {IDYES};
  Window.BRestore->click();
  ASSERT_TRUE(QFile::exists(Path("zk.ini_bck")));
  EXPECT_EQ(Settings()->ReportFontSize(), 12);
  Messages();

  Choose(Path("zk.ini_bck"));
  EXPECT_EQ(Window.FSourceType, 2);
  EXPECT_EQ(Window.LSourceType->text(), QStringLiteral("Rozpoznany typ archiwum: ustawienia"));
  // A date can be read from the kept file because a head with the creation time was added when it
  // was copied aside.
  EXPECT_NE(Window.FArchiveDateTime, 0.0) << "the time the kept file was written";
  Boxes.Answers = {IDYES};
  Window.BRestore->click();
  const QStringList said = Messages();
  ASSERT_EQ(said.size(), 2);
  EXPECT_TRUE(said[1].startsWith(QStringLiteral("Ustawienia zostały pomyślnie przywrócone"))) << said[1].toStdString();
  EXPECT_EQ(Settings()->ReportFontSize(), 9);
}

// An archive's kind is read from its content, whatever its name: settings
// saved under the name of a database backup (".bck"), zipped or not, are
// settings, and a database backup named ".ini" is a database; what is
// neither is refused as no archive.
TEST_F(BackupWndTest, AnArchivesKindIsReadFromItsContentWhateverItsName)
{
  Settings()->SetReportFontSize(12);
  Window.RBSettings->click();
  // The settings kind is selected, so the content is settings although the name has the extension
  // of a database backup.
  Backup(Path("firma - ustawienia.bck"));
  Company.Store().SaveToFile(Path("baza.ini"), false);
  Company.Store().SaveToFile(Path("baza.zip"), true);
  {
    // The block closes the file, so its content is on disk before the window reads it.
    QFile file(Path("notatka.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Inne]\nKlucz=1\n");
  }
  Messages();
  const struct {
    const char* Name;
    const char* File;
    int Kind;
  } rows[] = {
      {"SettingsNamedLikeADatabase", "firma - ustawienia.bck", 2},
      {"DatabaseNamedLikeSettings", "baza.ini", 1},
      {"ZippedDatabase", "baza.zip", 1},
      {"NeitherIsADatabaseToCheck", "notatka.ini", 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(Window.DetectSourceType(Path(row.File)), row.Kind);
  }

  // The settings saved as ".bck" restore as settings.
  Settings()->SetReportFontSize(9);
  // Gives the restore below a live settings file to copy aside, holding the size 9 that the
  // archive's 12 must replace.
  Settings()->SaveToFile(Path("zk.ini"));
  Choose(Path("firma - ustawienia.bck"));
  EXPECT_EQ(Window.FSourceType, 2);
  EXPECT_EQ(Window.LSourceType->text(), QStringLiteral("Rozpoznany typ archiwum: ustawienia"));
  Boxes.Answers = {IDYES};
  Window.BRestore->click();
  const QStringList said = Messages();
  ASSERT_FALSE(said.isEmpty());
  EXPECT_TRUE(said.back().startsWith(QStringLiteral("Ustawienia zostały pomyślnie przywrócone"))) << said.back().toStdString();
  EXPECT_EQ(Settings()->ReportFontSize(), 12);
}

// A restore whose file was not written says so, never "pomyślnie": the
// content is in the program, the file holds the previous content, and the
// copy kept of it is named with the way back.
TEST_F(BackupWndTest, ARestoreWhoseFileWasNotWrittenSaysSoAndNamesTheKeptCopy)
{
  Company.AddCustomer(QStringLiteral("Hurtownia Nowak"), QStringLiteral("7740001454"));
  Company.Store().SaveToFile(Path("kopia.bck"), false);
  const QByteArray archived = StoreImage(Company.Store());
  Company.AddCustomer(QStringLiteral("Zakład Stolarski Kowalski"), QStringLiteral("5260250995"));
  Settings()->SetCompanyFullName(QStringLiteral("Hurtownia"));
  // The save after the restore fails by throwing. The text in the exception must appear in
  // brackets in the message, and since nothing writes the live file, it keeps its old content.
  Window.OnAfterDataRestore = [](QObject*) { throw EFileError(QStringLiteral("brak miejsca na dysku")); };
  Choose(Path("kopia.bck"));
  Boxes.Answers = {IDYES};
  Window.BRestore->click();
  QStringList said = Messages();
  ASSERT_EQ(said.size(), 2);
  EXPECT_EQ(said[1], QStringLiteral("Baza danych została przywrócona w programie, ale nie udało się jej zapisać "
                                    "(brak miejsca na dysku).\n\nPlik danych nadal zawiera dotychczasowe dane; "
                                    "przywrócone dane są tylko w programie, który spróbuje zapisać je ponownie przy "
                                    "zamknięciu.\n\nDotychczasowe dane zachowano także w pliku:\n") +
                         Live() + QStringLiteral("_bck\n\nAby do nich wrócić, wybierz ten plik na karcie Odzyskiwanie "
                                                 "okna Archiwizacja lokalna i kliknij Start."));
  // The failed save does not undo the restore: the store holds the archive's content although the
  // file does not.
  EXPECT_EQ(StoreImage(Company.Store()), archived) << "the content is in place";
  EXPECT_EQ(FileBytes(Live() + QStringLiteral("_bck")), QByteArray("live data"));

  // The settings alike.
  Window.RBSettings->click();
  Backup(Path("ustawienia.ini"));
  PutBytes(Path("zk.ini"), "[X]\nlive=1\n");
  Window.OnAfterSettingsRestore = [](QObject*) { throw EFileError(QStringLiteral("plik tylko do odczytu")); };
  Choose(Path("ustawienia.ini"));
  Messages();
  Boxes.Answers = {IDYES};
  Window.BRestore->click();
  said = Messages();
  ASSERT_EQ(said.size(), 2);
  EXPECT_TRUE(said[1].startsWith(QStringLiteral("Ustawienia zostały przywrócone w programie, ale nie udało się zapisać "
                                                "ich w pliku ustawień (plik tylko do odczytu).")))
      << said[1].toStdString();
  EXPECT_TRUE(said[1].contains(QStringLiteral("zachowano także w pliku:\n") + Path("zk.ini_bck")));
  // The word for success must be missing altogether, since the settings are restored in the
  // program but not in the file.
  EXPECT_FALSE(said[1].contains(QStringLiteral("pomyślnie")));
}

// Books restored where the settings name no company take their company
// data in the program before the data file's after-step, which writes the
// two as a pair: when it fails, neither file took them and that is told.
TEST_F(BackupWndTest, CompanyDataThatFollowTheBooksButAreNotWrittenAreTold)
{
  StoreBook(2019, QStringLiteral("Stolarnia Jan Kowalski"), QStringLiteral("5260250995"));
  Company.Store().SaveToFile(Path("stolarnia.bck"), false);
  ReplaceSettings(nullptr);
  Window.OnAfterDataRestore = [](QObject*) { throw EFileError(QStringLiteral("dysk tylko do odczytu")); };
  // The settings callback must not run on this path. If it did, the settings file could take the
  // new company while the data file still held the old books.
  Window.OnAfterSettingsRestore = [](QObject*) { ADD_FAILURE() << "the settings are written with the data file"; };
  Choose(Path("stolarnia.bck"));
  Boxes.Answers = {IDYES};
  Window.BRestore->click();
  // The boxes are read directly because the icon is checked too, and Messages() would discard the
  // flags. The second box is the result, so the count has to be established first.
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(Boxes.Calls[1].Flags & MB_ICONMASK, MB_ICONERROR);
  EXPECT_TRUE(Boxes.Calls[1].Text.startsWith(QStringLiteral("Baza danych została przywrócona w programie, ale nie "
                                                            "udało się jej zapisać (dysk tylko do "
                                                            "odczytu).")))
      << Boxes.Calls[1].Text.toStdString();
  EXPECT_TRUE(Boxes.Calls[1].Text.contains(QStringLiteral("Dane firmy w ustawieniach są teraz zgodne z księgami: "
                                                          "Stolarnia Jan Kowalski, NIP 5260250995. W pliku ustawień "
                                                          "zostaną zapisane dopiero razem z przywróconymi danymi.")))
      << Boxes.Calls[1].Text.toStdString();
  // The books stay held after the failed save, so a later write can still put them on disk
  // together with the settings.
  EXPECT_TRUE(RestoredBooksHeld());
}

// A live file that cannot be copied aside stops the restore with a Polish
// message naming that file, the data file or the settings file, whichever
// copy failed (another company's books keep the settings file first).
TEST_F(BackupWndTest, ALiveFileThatCannotBeKeptIsNamedInPolish)
{
  // Prepares two database archives and one settings archive, and leaves the second company open in
  // both the store and the settings. The first archive is thus another company's and the second is
  // the open company's own.
  StoreBook(2019, QStringLiteral("Piekarnia Anna Nowak"), QStringLiteral("7740001454"));
  Company.Store().SaveToFile(Path("piekarnia.bck"), false);
  Company.Store().ClearAll();
  StoreBook(2019, QStringLiteral("Stolarnia Jan Kowalski"), QStringLiteral("5260250995"));
  Company.Store().SaveToFile(Path("stolarnia.bck"), false);
  Settings()->SetCompanyFullName(QStringLiteral("Stolarnia Jan Kowalski"));
  Settings()->SetCompanyVatid(QStringLiteral("5260250995"));
  Window.RBSettings->click();
  Backup(Path("ustawienia.ini"));
  PutBytes(Path("zk.ini"), "[X]\nlive=1\n");
  Messages();
  const QByteArray before = StoreImage(Company.Store());
  const struct {
    const char* Name;
    const char* Source;
    QString LiveFile;
    const char* Kind;
  } rows[] = {
      {"own books", "stolarnia.bck", Live(), "danych"},
      {"settings", "ustawienia.ini", Path("zk.ini"), "ustawień"},
      {"another company's books", "piekarnia.bck", Path("zk.ini"), "ustawień"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Choose(Path(row.Source));
    Messages();
    // Fails the write step of atomic files and lets the other steps go on. The hook is static and
    // would affect later writes as well, so it is in place just for the click and removed right
    // after it.
    Platform::TAtomicFile::SetFaultHook([](Platform::TAtomicStep step, qint64) { return step != Platform::TAtomicStep::Write; });
    Boxes.Answers = {IDYES};
    Window.BRestore->click();
    Platform::TAtomicFile::SetFaultHook({});
    const QStringList said = Messages();
    ASSERT_EQ(said.size(), 2);
    // The second placeholder is used twice: for zk.dat the message names the live file itself and
    // then the copy "zk.dat_bck" that could not be written.
    EXPECT_EQ(said[1], QStringLiteral("Nie udało się zachować kopii bieżącego pliku %1 %2, więc nic nie zostało "
                                      "przywrócone. Komunikat błędu: błąd nośnika przy zapisie pliku %2_bck.")
                           .arg(QString::fromUtf8(row.Kind), row.LiveFile))
        << said[1].toStdString();
    EXPECT_TRUE(Steps.isEmpty());
    EXPECT_EQ(StoreImage(Company.Store()), before);
    EXPECT_EQ(FileBytes(Live()), QByteArray("live data"));
    EXPECT_EQ(FileBytes(Path("zk.ini")), QByteArray("[X]\nlive=1\n"));
  }
}

// In a copy of the program that may not write the company's files, a
// restore is refused before its question: nothing is asked, kept or changed.
TEST_F(BackupWndTest, ACopyThatMayNotWriteTheFilesRefusesARestoreBeforeAsking)
{
  Company.Store().SaveToFile(Path("kopia.bck"), false);
  Window.RBSettings->click();
  Backup(Path("ustawienia.ini"));
  Messages();
  Company.AddCustomer(QStringLiteral("Hurtownia Nowak"), QStringLiteral("7740001454"));
  const QByteArray before = StoreImage(Company.Store());
  const struct {
    const char* Name;
    const char* Source;
    TLiveFileAccess Access;
    QString Expected;
  } rows[] = {
      {"in use", "kopia.bck", TLiveFileAccess::InUse,
       QStringLiteral("Nie można teraz przywrócić kopii zapasowej: plik %1 używa inna uruchomiona kopia programu, więc "
                      "przywróconych danych nie dałoby się w nim zapisać. Zamknij tamtą kopię programu i spróbuj "
                      "ponownie.")
           .arg(Live())},
      {"changed by the other", "ustawienia.ini", TLiveFileAccess::ChangedByOtherCopy,
       QStringLiteral("Nie można teraz przywrócić kopii zapasowej: inna kopia programu zapisała swoje zmiany w pliku "
                      "%1 już po uruchomieniu tej kopii, więc przywróconych danych nie dałoby się w nim zapisać. "
                      "Uruchom program ponownie i spróbuj jeszcze raz.")
           .arg(Path("zk.ini"))},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const TLiveFileAccess access = row.Access;
    // The answer ignores the path it is asked about, so a row simulates one state for whichever
    // live file the restore checks.
    BackupHooks().LiveFileAccess = [access](const QString&) { return access; };
    Choose(Path(row.Source));
    Messages();
    // A yes is ready, yet the single expected message shows that the question was never reached.
    Boxes.Answers = {IDYES};
    Window.BRestore->click();
    EXPECT_EQ(Messages(), QStringList{row.Expected});
    EXPECT_TRUE(Steps.isEmpty());
    EXPECT_EQ(StoreImage(Company.Store()), before);
    EXPECT_FALSE(QFile::exists(Live() + QStringLiteral("_bck")));
  }
  // The fixture's destructor clears the two path hooks but not this one, so the test has to remove
  // it itself.
  BackupHooks().LiveFileAccess = nullptr;
}

// An archive of 2018 alone while a 2019 book is open: the question says the
// 2019 book goes.
TEST_F(BackupWndTest, TheQuestionNamesTheBooksTheArchiveLacks)
{
  StoreBook(2018, QStringLiteral("Piekarnia Anna Nowak"), QStringLiteral("7740001454"));
  // Saved between the two books, so the archive has 2018 while the store goes on to hold both
  // years. The difference, 2019, is what the question must name.
  Company.Store().SaveToFile(Path("2018.bck"), false);
  StoreBook(2019, QStringLiteral("Piekarnia Anna Nowak"), QStringLiteral("7740001454"));
  const QByteArray before = StoreImage(Company.Store());
  Choose(Path("2018.bck"));
  Boxes.Answers = {IDNO};
  Window.BRestore->click();
  const QStringList said = Messages();
  ASSERT_EQ(said.size(), 1);
  EXPECT_TRUE(said[0].contains(QStringLiteral("\n\nArchiwum nie zawiera ksiąg z lat: 2019. Przywrócenie usunie te "
                                              "księgi z programu.\n\n") +
                               Texts.GetText("BACKUPWND", "DataRestoreWarning")))
      << said[0].toStdString();
  EXPECT_EQ(StoreImage(Company.Store()), before);
}

// A file a second copy kept aside holds that copy's data of its moment:
// restoring it over data the first copy saved since is told before anything
// changes (the customer added since is two records of the store).
TEST_F(BackupWndTest, AFileASecondCopyKeptAsideIsToldOlderThanTheCurrentData)
{
  Company.AddCustomer(QStringLiteral("Hurtownia Nowak"), QStringLiteral("7740001454"));
  // The file is written by the same call as an ordinary backup. The name, the live path followed
  // by "_second-copy" and a time, is what marks it as kept aside by another copy.
  const QString aside = Live() + QStringLiteral("_second-copy 2019-10-01 18.00.00.bck");
  {
    // The clock stands at 18:00 inside this block alone, so the file aside carries an earlier time
    // than the live file saved below at 18:30. The message quotes both.
    TPinnedClock then(EncodeDateTime(2019, 10, 1, 18, 0, 0, 0));
    Company.Store().SaveToFile(aside, false);
  }
  Company.AddCustomer(QStringLiteral("Zakład Stolarski Kowalski"), QStringLiteral("5260250995"));
  Company.Store().SaveToFile(Live(), false);
  const QByteArray current = StoreImage(Company.Store());
  Choose(aside);
  Boxes.Answers = {IDNO};
  Window.BRestore->click();
  const QStringList said = Messages();
  ASSERT_EQ(said.size(), 1);
  EXPECT_TRUE(said[0].contains(QStringLiteral(
      "\n\nTen plik zapisała obok pliku danych druga uruchomiona kopia programu, której nie wolno było zapisać pliku "
      "danych. Bieżące dane są nowsze: plik danych zapisano 01-10-2019 18:30, a ten plik 01-10-2019 18:00. "
      "Tamta kopia programu wczytała dane przy swoim uruchomieniu, więc w tym pliku może brakować także tego, co "
      "zapisano w bieżących danych przed jego zapisaniem. Przywrócenie go usunie albo zmieni 2 rekordy bieżących "
      "danych.\n\n")))
      << said[0].toStdString();
  EXPECT_EQ(StoreImage(Company.Store()), current);
  EXPECT_EQ(FileBytes(Live()), current);
}

// The second copy read the data at its start: a customer the owner saved
// after that, but before the copy's file aside, is not in the file, and the
// copy's own customer took its id there. The question counts what the
// restore removes or changes by content, whatever the moments; a file
// holding all of the current data says that nothing goes.
TEST_F(BackupWndTest, AFileASecondCopyKeptAsideCountsWhatItReplacesSinceThatCopyLoaded)
{
  Company.AddCustomer(QStringLiteral("Hurtownia Nowak"), QStringLiteral("7740001454"));
  // Both copies start from this image: the second adds its customer to the store now, and the
  // owner's later state is rebuilt by loading the image again.
  const QByteArray loaded = StoreImage(Company.Store());  // what the second copy read
  const std::uint32_t secondCopys = Company.AddCustomer(QStringLiteral("Sklep Wiśniewski"), QStringLiteral("5260250995"));
  const QString aside = Live() + QStringLiteral("_second-copy 2019-10-01 18.00.00.bck");
  {
    TPinnedClock then(EncodeDateTime(2019, 10, 1, 18, 0, 0, 0));
    Company.Store().SaveToFile(aside, false);
  }
  // The owner: the data it had, and a customer saved at 17:50.
  QBuffer stream;
  stream.setData(loaded);
  stream.open(QIODevice::ReadOnly);
  Company.Store().LoadFromStream(&stream);
  const std::uint32_t owners = Company.AddCustomer(QStringLiteral("Zakład Stolarski Kowalski"), QStringLiteral("1234563218"));
  // The equal ids are the point of the test. Looking for missing ids would find nothing lost,
  // although the owner's customer would be replaced by a different one; comparing content finds
  // the one changed record that the first row expects.
  ASSERT_EQ(owners, secondCopys) << "both copies gave their customer the same id";
  {
    // 17:50 is before the 18:00 of the file aside. Nothing may therefore call the current data
    // newer, and yet the question must still warn of the loss.
    TPinnedClock then(EncodeDateTime(2019, 10, 1, 17, 50, 0, 0));
    Company.Store().SaveToFile(Live(), false);
  }
  const QByteArray current = StoreImage(Company.Store());
  const struct {
    const char* Name;
    QString Source;
    QString Expected;
  } rows[] = {
      {"the owner's customer goes", aside,
       QStringLiteral("Ten plik zapisała obok pliku danych druga uruchomiona kopia programu, której nie wolno było "
                      "zapisać pliku danych. Tamta kopia programu wczytała dane przy swoim uruchomieniu, więc w tym "
                      "pliku może brakować także tego, co zapisano w bieżących danych przed jego zapisaniem. "
                      "Przywrócenie go usunie albo zmieni 1 rekord bieżących danych.\n\n")},
      {"nothing goes", Live() + QStringLiteral("_second-copy 2019-10-01 18.10.00.bck"),
       QStringLiteral("Ten plik zapisała obok pliku danych druga uruchomiona kopia programu, której nie wolno było "
                      "zapisać pliku danych. Przywrócenie go nie usunie ani nie zmieni żadnego rekordu bieżących "
                      "danych.\n\n")},
  };
  // Saved from the current store, so this file holds all of the current data. Restoring it would
  // change nothing, and the expected text says so without a count.
  Company.Store().SaveToFile(rows[1].Source, false);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Choose(row.Source);
    Messages();
    Boxes.Answers = {IDNO};
    Window.BRestore->click();
    const QStringList said = Messages();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("\n\n") + row.Expected)) << said[0].toStdString();
    EXPECT_FALSE(said[0].contains(QStringLiteral("nowsze"))) << "the data file was saved before the file aside";
  }
  EXPECT_EQ(StoreImage(Company.Store()), current);
}

// A settings file a second copy kept aside is told older than the settings
// file written since.
TEST_F(BackupWndTest, SettingsASecondCopyKeptAsideAreToldOlderThanTheCurrentOnes)
{
  const QString aside = Path("zk.ini_second-copy 2019-10-01 18.00.00.ini");
  PutBytes(aside, "[HEAD]\nCreationDateTime=2019-10-01 18:00:00\n\n[GENERAL]\nView=1\n");
  PutBytes(Path("zk.ini"), "[GENERAL]\nView=0\n");
  // The live settings file has no head with a creation time, so the 18:30 in the message has to
  // come from its modification time, which is set here. The file aside gives its 18:00 through its
  // own head. The file must be open for its time to be set.
  QFile live(Path("zk.ini"));
  ASSERT_TRUE(live.open(QIODevice::ReadWrite));
  ASSERT_TRUE(live.setFileTime(DateTimeToQDateTime(EncodeDateTime(2019, 10, 1, 18, 30, 0, 0)),
                               QFileDevice::FileModificationTime));
  // Closed before the choice so that the window works with a file that nothing else holds open.
  live.close();
  Choose(aside);
  EXPECT_EQ(Window.FSourceType, 2);
  Boxes.Answers = {IDNO};
  Window.BRestore->click();
  const QStringList said = Messages();
  ASSERT_EQ(said.size(), 1);
  EXPECT_TRUE(said[0].contains(QStringLiteral(
      "\n\nTen plik zapisała obok pliku ustawień druga uruchomiona kopia programu, której nie wolno było zapisać pliku "
      "ustawień. Bieżące ustawienia są nowsze: plik ustawień zapisano 01-10-2019 18:30, a ten plik 01-10-2019 18:00. "
      "Tamta kopia programu wczytała ustawienia przy swoim uruchomieniu, więc przywrócenie tego pliku zastąpi "
      "wszystko, co zmieniono w ustawieniach od tamtej chwili, także przed jego zapisaniem.\n\n")))
      << said[0].toStdString();
  EXPECT_EQ(FileBytes(Path("zk.ini")), QByteArray("[GENERAL]\nView=0\n"));
}

// The proposed name is taken by the backup itself: a file that took it after
// it was proposed keeps it, and the backup takes the next one.
TEST_F(BackupWndTest, AProposedNameTakenMeanwhileIsNeverReplaced)
{
  Window.RBDatabase->click();
  const QString proposed = Window.EDestinationFile->text();
  // Takes the name after the window proposed it, which simulates another program or copy writing
  // there first.
  PutBytes(proposed, "another backup");
  Window.BBackup->click();
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("Archiwum zostało pomyślnie utworzone i zapisane.")})
      << "no question: nothing is replaced";
  EXPECT_EQ(FileBytes(proposed), QByteArray("another backup"));
  // The four characters removed are ".bck", so a proposal ending in "1830.bck" becomes "1830
  // (2).bck", and the field must show the name that was really used.
  const QString taken = proposed.left(proposed.size() - 4) + QStringLiteral(" (2).bck");
  EXPECT_EQ(Window.EDestinationFile->text(), taken);
  EXPECT_TRUE(FileBytes(taken).startsWith("ZK120KRV13_BCK"));

  // Typed over, even to the very text proposed, the name is the user's: an
  // existing file is replaced only after the question.
  Window.RBDatabase->click();
  const QString again = Window.EDestinationFile->text();
  PutBytes(again, "another backup");
  // Key events are used because setText does not count as an edit by the user: QLineEdit emits
  // textEdited for typing alone. Removing and retyping the last character leaves the text
  // identical to the proposal, so the outcome depends on who wrote the name and not on what it
  // says.
  Window.EDestinationFile->setFocus();
  Window.EDestinationFile->end(false);
  QTest::keyClick(Window.EDestinationFile, Qt::Key_Backspace);
  QTest::keyClicks(Window.EDestinationFile, again.right(1));
  ASSERT_EQ(Window.EDestinationFile->text(), again);
  // The refusal leaves the other file's bytes alone, and unlike the untouched proposal above, the
  // backup does not move on to a numbered name by itself.
  Boxes.Answers = {IDNO};
  Window.BBackup->click();
  EXPECT_EQ(Messages().size(), 1) << "the question";
  EXPECT_EQ(FileBytes(again), QByteArray("another backup"));
}

}  // namespace
