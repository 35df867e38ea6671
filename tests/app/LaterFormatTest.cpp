// Company files the program cannot read because a later version of it wrote
// them, and what an earlier version left of such a company: the later file
// is named and left as it is, with nothing written over or beside it; an
// empty company beside a whole copy of its books kept aside is offered that
// copy; the temporaries of stopped automatic backups are settled.
#include "tests/app/ShellFixture.h"

#include "app/AppSaving.h"
#include "app/CompanyPairState.h"
#include "app/DamagedFiles.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "foundation/ZipStreams.h"
#include "ledger/Book.h"
#include "ledger/ZkDataObjectFactory.h"
#include "platform/BoundedFile.h"
#include "storage/StorageErrors.h"
#include "tests/support/ImmutableFiles.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFileInfo>

#include <cerrno>
#include <map>
#include <new>

namespace ShellTest {
namespace {

using Zkdataspace::ZkDataSignatures;

const QByteArray CurrentFormat = ZkDataSignatures.back();

// The list's last signature with its number ten up: later than any the
// program knows whatever it knows.
QByteArray NextFormat()
{
  const QByteArray last = CurrentFormat;
  return "ZK" + QByteArray::number(last.mid(2, 3).toInt() + 10) + last.mid(5);
}

QByteArray Zipped(QByteArray bytes)
{
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadWrite);
  ZipStreamInPlace(&buffer);
  return bytes;
}

// Every file under the folder, hidden ones too, with its bytes.
std::map<QString, QByteArray> FolderContent(const QString& folder)
{
  std::map<QString, QByteArray> content;
  QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot,
                     QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = files.next();
    QFile file(path);
    content[path] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<folder>");
  }
  return content;
}

class LaterFormatTest : public TShellFixture {
protected:
  // Today's company: a book of 2019 and two customers, saved.
  void MakeCompany()
  {
    Start();
    Zkdataspace::TBook book;
    book.Year = 2019;
    Dbstorage::ZkDBStorage().SaveObjectTree(&book);
    AddCustomer(QStringLiteral("Hurtownia Zenit"));
    AddCustomer(QStringLiteral("Piekarnia Nowak"));
    ASSERT_TRUE(SaveSettings(true));
    ASSERT_TRUE(SaveData());
    Boxes.Calls.clear();
  }
  static int BookCount() { return Dbstorage::ZkDBStorage().GetObjectCount(Zkdataspace::ZkType::Book); }
  QString Autobackup() const { return Root() + QStringLiteral("Autobackup"); }
  // The program's store as a plain data file holds it.
  static QByteArray StoreBytes()
  {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Dbstorage::ZkDBStorage().SaveToStream(&buffer, false);
    return buffer.data();
  }
};

TEST_F(LaterFormatTest, TheLaterSignaturesAreOfTheFamilyAndAfterTheListsLast)
{
  const QByteArray lastArchive = Zkdataspace::ZkArchiveSignatures.back();
  const QByteArray nextArchive = "ZK" + QByteArray::number(lastArchive.mid(2, 3).toInt() + 10) + lastArchive.mid(5);
  const struct {
    QByteArray Signature;
    bool Later;
  } rows[] = {
      {"ZK660KRV20", true},
      {NextFormat(), true},
      {CurrentFormat.left(8) + QByteArray::number(CurrentFormat.mid(8).toInt() + 1), true},  // the year alone
      {nextArchive, true},
      {CurrentFormat, false},
      {ZkDataSignatures.front(), false},
      {lastArchive, false},
      {"ZK" + QByteArray::number(CurrentFormat.mid(2, 3).toInt() - 5) + CurrentFormat.mid(5), false},  // between
      {"ZK999KRV10", true},  // the number first, then the year
      {"zk650krv20", false},
      {"XX650KRV20", false},
      {"ZK650KRV2", false},
      {"ZK650KRV20 ", false},
      {"ZK6A0KRV20", false},
      {"ZK650KRV20_BCK", true},
      {"ZK650KRV20_bck", false},
      {"", false},
  };
  for (const auto& row : rows)
    EXPECT_EQ(Zkdataspace::IsLaterZkSignature(row.Signature), row.Later) << row.Signature.toStdString();
}

// Today's file as a later version would write it, plain and zipped, with
// its blocks' format or its archive signature a later one: the start names
// the file and the format, opens nothing, and Koniec leaves every file of
// the folder as it was: no empty company, no copy, no automatic backup, no
// settings.
TEST_F(LaterFormatTest, ADataFileOfALaterFormatIsNamedAndNothingIsWrittenOverOrBesideIt)
{
  MakeCompany();
  const QByteArray today = ReadFile(DataFile());
  const QByteArray lastArchive = Zkdataspace::ZkArchiveSignatures.back();
  const QByteArray laterArchive = "ZK" + QByteArray::number(lastArchive.mid(2, 3).toInt() + 10) + lastArchive.mid(5);
  struct TLater {
    QByteArray Told;  // the format the message names
    QByteArray Bytes;
  };
  QByteArray archiveLater = today;
  archiveLater.replace(0, 14, laterArchive);
  const std::map<std::string, TLater> files = {
      {"ZK660KRV20", {"ZK660KRV20", QByteArray(today).replace(CurrentFormat, "ZK660KRV20")}},
      {"ZK660KRV20 zipped", {"ZK660KRV20", Zipped(QByteArray(today).replace(CurrentFormat, "ZK660KRV20"))}},
      {"next", {NextFormat(), QByteArray(today).replace(CurrentFormat, NextFormat())}},
      {"next zipped", {NextFormat(), Zipped(QByteArray(today).replace(CurrentFormat, NextFormat()))}},
      {"later archive", {laterArchive, archiveLater}},
  };
  for (const auto& [name, later] : files) {
    SCOPED_TRACE(name);
    WriteFile(DataFile(), later.Bytes);
    const std::map<QString, QByteArray> before = FolderContent(Root());
    Boxes.Calls.clear();
    Start();
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    const QString told = Boxes.Calls[0].Text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("Plik danych ") + DataFile() +
                                QStringLiteral(" zapisała nowsza wersja programu (format danych ") +
                                QString::fromLatin1(later.Told) + u')'))
        << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("nieprawidłową strukturę")));
    EXPECT_TRUE(CompanyNotRead());
    EXPECT_EQ(CustomerCount(), 0);
    EXPECT_EQ(BookCount(), 0);

    // Work the program never read is never saved, and Koniec asks nothing.
    AddCustomer(QStringLiteral("Wpisany mimo to"));
    EXPECT_THROW(SaveData(), Exception);
    Boxes.Calls.clear();
    EXPECT_TRUE(CanCloseApplication());
    EXPECT_TRUE(Boxes.Calls.empty()) << Boxes.Calls[0].Text.toStdString();
    EXPECT_EQ(FolderContent(Root()), before);
  }
  // Today's program again: the company is whole.
  WriteFile(DataFile(), today);
  Start();
  EXPECT_FALSE(CompanyNotRead());
  EXPECT_EQ(CustomerCount(), 2);
  EXPECT_EQ(BookCount(), 1);
}

// What the files hold decides the offer, not their formats. Beside a data
// file without books: a whole copy kept aside with books is offered in any
// format the program reads, and where it is cut a whole automatic backup
// with the books is offered instead; a copy without books, or of a later
// version, is none. Beside a data file with books, only a copy an earlier
// version kept aside unread (of a later format) is named. Nie changes
// nothing; Tak restores the copy as a backup is restored, keeping the data
// file aside.
TEST_F(LaterFormatTest, AnEmptyCompanyBesideAWholeKeptAsideCopyOfItsBooksIsOfferedTheCopy)
{
  MakeCompany();
  const QByteArray books = ReadFile(DataFile());
  const QString earlier = QString::fromLatin1(ZkDataSignatures[ZkDataSignatures.size() - 2]);
  Dbstorage::TZkDBStorage& store = Dbstorage::ZkDBStorage();
  // The empty company in the earlier format.
  store.ResetAll();
  store.SetDataSignature(earlier.toLatin1());
  store.SaveToFile(DataFile(), false);
  const QByteArray empty = ReadFile(DataFile());
  store.SetDataSignature(CurrentFormat);
  store.SaveToFile(Root() + QStringLiteral("nothing"), false);
  const QByteArray emptyToday = ReadFile(Root() + QStringLiteral("nothing"));
  QFile::remove(Root() + QStringLiteral("nothing"));
  const QString kept = DataFile() + QStringLiteral("_bck");
  const QString kept2 = DataFile() + QStringLiteral("_bck2");
  const QString backup = Autobackup() + QStringLiteral("/autobackup 2019-03-04 10.00.00.bck");

  const struct {
    const char* Name;
    QByteArray Data;
    QByteArray Copy;
    QByteArray Backup;  // an automatic backup beside them, or none
    const char* Offered;  // what the question names as the copy, or null
  } signs[] = {
      {"the sign", empty, books, {}, "_bck"},
      {"a copy of the data file's own format", empty, QByteArray(books).replace(CurrentFormat, earlier.toLatin1()),
       {}, "_bck"},
      {"the data file saved again in today's format", emptyToday, books, {}, "_bck"},
      {"a copy without books", empty, emptyToday, {}, nullptr},
      {"a copy of a later version", empty, QByteArray(books).replace(CurrentFormat, NextFormat()), {}, nullptr},
      {"a cut copy beside a whole automatic backup", emptyToday, books.left(books.size() / 2), books, "autobackup"},
      {"an automatic backup without books", emptyToday, books.left(books.size() / 2), emptyToday, nullptr},
      {"a data file with books beside a later copy", QByteArray(books).replace(CurrentFormat, earlier.toLatin1()),
       books, {}, "_bck"},
      {"a data file with books beside a copy of its format", books, books, {}, nullptr},
  };
  for (const auto& sign : signs) {
    SCOPED_TRACE(sign.Name);
    WriteFile(DataFile(), sign.Data);
    WriteFile(kept, sign.Copy);
    QFile::remove(kept2);
    QDir(Autobackup()).removeRecursively();
    if (!sign.Backup.isEmpty()) {
      QDir().mkpath(Autobackup());
      WriteFile(backup, sign.Backup);
    }
    Boxes.Calls.clear();
    Boxes.Answers = {IDNO};
    Start();
    ASSERT_EQ(Boxes.Calls.size(), sign.Offered != nullptr ? 1u : 0u);
    if (sign.Offered != nullptr) {
      EXPECT_TRUE(Boxes.Calls[0].Text.contains(QLatin1String(sign.Offered))) << Boxes.Calls[0].Text.toStdString();
    }
    EXPECT_EQ(ReadFile(DataFile()), sign.Data);
    EXPECT_EQ(ReadFile(kept), sign.Copy);
    EXPECT_FALSE(QFileInfo::exists(kept2));
  }
  QDir(Autobackup()).removeRecursively();

  // Nie: the question names both files, their formats and dates, and the
  // road back; the empty company.
  WriteFile(DataFile(), empty);
  WriteFile(kept, books);
  Boxes.Calls.clear();
  Boxes.Answers = {IDNO};
  Start();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  const QString offer = Boxes.Calls[0].Text;
  EXPECT_TRUE(offer.startsWith(QStringLiteral("Plik danych ") + DataFile() + QStringLiteral(" (format danych ") +
                               earlier + QStringLiteral(", zapisany 05-03-2019 14:07) nie zawiera żadnej księgi, a obok "
                                                        "niego leży cała kopia ") +
                               kept + QStringLiteral(" zapisana 05-03-2019 14:07 w formacie danych ") +
                               QString::fromLatin1(CurrentFormat) +
                               QStringLiteral(", z księgami firmy za lata: 2019. Tak bywa, gdy starsza wersja")))
      << offer.toStdString();
  EXPECT_TRUE(offer.contains(QStringLiteral("Kopia ") + kept +
                             QStringLiteral(" zostanie na swoim miejscu: program zaproponuje ją przy każdym "
                                            "uruchomieniu i każdym wyborze tej firmy, dopóki plik danych nie będzie "
                                            "zawierał księgi. Można ją też przywrócić później na karcie Odzyskiwanie "
                                            "okna Archiwizacja lokalna.")))
      << offer.toStdString();
  EXPECT_NE(Boxes.Calls[0].Flags & MB_YESNO, 0);
  EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls[0].Flags), IDYES)
      << "the books come back on Enter";
  EXPECT_EQ(BookCount(), 0);

  // Tak: the books are the company's again, in its data file; the empty
  // file is kept beside it, the copy stays.
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  Start();
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(Boxes.Calls[1].Text, QStringLiteral("Dane firmy przywrócono z kopii ") + kept +
                                     QStringLiteral(" i zapisano w pliku danych ") + DataFile() +
                                     QStringLiteral(". Dotychczasowy plik danych zachowano jako ") + kept2 + u'.');
  EXPECT_EQ(BookCount(), 1);
  EXPECT_EQ(CustomerCount(), 2);
  EXPECT_EQ(ReadFile(kept2), empty);
  EXPECT_EQ(ReadFile(kept), books);
  Boxes.Calls.clear();
  Start();
  EXPECT_TRUE(Boxes.Calls.empty()) << "the data file holds the books";
  EXPECT_EQ(BookCount(), 1);
  EXPECT_EQ(CustomerCount(), 2);
}

// The previous version's road: meeting this version's file it kept it aside
// and went on with an automatic backup from before the upgrade, so the data
// file holds older books in its format beside the newer whole copy. The copy
// is named at the start with both dates and formats; where the data file
// was saved after it (books typed since would be set aside), Nie is the
// default, else Tak. Nie keeps both files; Tak takes the copy and keeps the
// data file aside.
TEST_F(LaterFormatTest, OlderBooksBesideANewerCopyAnEarlierVersionKeptAsideAreNamed)
{
  MakeCompany();  // 2019 and two customers, saved 05-03-2019 14:07
  const QByteArray newer = ReadFile(DataFile());
  const QString kept = DataFile() + QStringLiteral("_bck");
  const QString kept2 = DataFile() + QStringLiteral("_bck2");
  const QString earlier = QString::fromLatin1(ZkDataSignatures[ZkDataSignatures.size() - 2]);
  // The older books: 2018 alone, in the earlier format, saved at `moment`.
  const auto olderBooks = [&](TDateTime moment) {
    TPinnedClock clock(moment);
    Dbstorage::TZkDBStorage& store = Dbstorage::ZkDBStorage();
    store.ResetAll();
    Zkdataspace::TBook book;
    book.Year = 2018;
    store.SaveObjectTree(&book);
    store.SetDataSignature(earlier.toLatin1());
    store.SaveToFile(DataFile(), false);
    store.SetDataSignature(CurrentFormat);
    return ReadFile(DataFile());
  };
  const struct {
    const char* Name;
    TDateTime Saved;
    const char* SavedText;
    int Default;
  } rows[] = {
      {"the data file saved after the copy", EncodeDateTime(2019, 3, 6, 9, 15, 0, 0), "06-03-2019 09:15", IDNO},
      {"the data file saved before the copy", EncodeDateTime(2019, 3, 1, 8, 0, 0, 0), "01-03-2019 08:00", IDYES},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const QByteArray older = olderBooks(row.Saved);
    WriteFile(kept, newer);
    QFile::remove(kept2);
    Boxes.Calls.clear();
    Boxes.Answers = {IDNO};
    Start();
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    const QString named = Boxes.Calls[0].Text;
    EXPECT_TRUE(named.startsWith(QStringLiteral("Obok pliku danych ") + DataFile() + QStringLiteral(" (format danych ") +
                                 earlier + QStringLiteral(", zapisany ") + QLatin1String(row.SavedText) +
                                 QStringLiteral(", księgi za lata: 2018) leży cała kopia ") + kept +
                                 QStringLiteral(" zapisana 05-03-2019 14:07 w nowszym formacie danych ") +
                                 QString::fromLatin1(CurrentFormat) + QStringLiteral(", z księgami firmy za lata: 2019.")))
        << named.toStdString();
    EXPECT_EQ(named.contains(QStringLiteral("Plik danych zapisano później niż kopię")), row.Default == IDNO);
    EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls[0].Flags), row.Default);
    EXPECT_EQ(ReadFile(DataFile()), older);
    EXPECT_EQ(ReadFile(kept), newer);
    EXPECT_FALSE(QFileInfo::exists(kept2));
    EXPECT_EQ(BookCount(), 1);
    EXPECT_EQ(CustomerCount(), 0);

    Boxes.Calls.clear();
    Boxes.Answers = {IDYES};
    Start();
    ASSERT_EQ(Boxes.Calls.size(), 2u);
    EXPECT_EQ(CustomerCount(), 2) << "the newer books";
    EXPECT_EQ(ReadFile(kept2), older) << "the older ones kept aside";
    Boxes.Calls.clear();
    Start();
    EXPECT_TRUE(Boxes.Calls.empty());
  }
}

// An automatic backup killed at its write or at its rename left its hidden
// temporary in "Autobackup": the next start leaves nothing hidden there. A
// whole one is the backup it was to be; one cut short holds none and goes.
TEST_F(LaterFormatTest, AStoppedAutomaticBackupLeavesNothingHiddenAtTheNextStart)
{
  MakeCompany();
  QDir().mkpath(Autobackup());
  const QByteArray plain = StoreBytes();
  const QByteArray zipped = Zipped(plain);
  const struct {
    const char* Name;
    const char* Backup;
    QByteArray Written;
    const char* Kept;  // the backup it became, or null
  } rows[] = {
      {"killed at the rename", "autobackup 2019-03-05 14.07.30.bck", plain, "autobackup 2019-03-05 14.07.30.bck"},
      {"killed at the rename, zipped", "autobackup 2019-03-05 14.07.30.zip", zipped,
       "autobackup 2019-03-05 14.07.30.zip"},
      {"killed at the write", "autobackup 2019-03-05 14.07.30.bck", plain.left(plain.size() / 2), nullptr},
      {"killed at the write, zipped", "autobackup 2019-03-05 14.07.30.zip", zipped.left(zipped.size() / 2), nullptr},
      {"an earlier edition's, to the minute", "autobackup 2019-03-04 10.15.bck", plain,
       "autobackup 2019-03-04 10.15.00.bck"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    QDir(Autobackup()).removeRecursively();
    QDir().mkpath(Autobackup());
    {
      Platform::TAtomicFile save(Autobackup() + u'/' + QLatin1String(row.Backup));
      save.Write(row.Written);
      save.Stage();
      save.Release();
    }
    ASSERT_EQ(QDir(Autobackup()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    Boxes.Calls.clear();
    Start();
    EXPECT_TRUE(Boxes.Calls.empty());
    const QStringList left = QDir(Autobackup()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, row.Kept != nullptr ? QStringList{QLatin1String(row.Kept)} : QStringList());
    if (row.Kept != nullptr) {
      EXPECT_EQ(ReadFile(Autobackup() + u'/' + QLatin1String(row.Kept)), row.Written);
    }
  }
}

// A company folder made read-only: why it takes no save comes first, then
// the offer, which says it too; Tak fails with the reason and changes
// nothing.
TEST_F(LaterFormatTest, AReadOnlyFoldersReasonComesBeforeAndWithTheOffer)
{
  MakeCompany();
  const QByteArray books = ReadFile(DataFile());
  const QString kept = DataFile() + QStringLiteral("_bck");
  WriteFile(kept, books);
  Dbstorage::TZkDBStorage& store = Dbstorage::ZkDBStorage();
  store.ResetAll();
  store.SaveToFile(DataFile(), false);
  const QByteArray empty = ReadFile(DataFile());
  const QFile::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  ASSERT_TRUE(QFile::setPermissions(Root(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  Boxes.Calls.clear();
  Boxes.Answers = {IDOK, IDYES};
  Start();
  QFile::setPermissions(Root(), owner);
  const QString reason = QStringLiteral("plik ") + DataFile() +
                         QStringLiteral(" albo jego katalog jest tylko do odczytu (brak uprawnień do zapisu)");
  QStringList told;
  for (const auto& call : Boxes.Calls) told << call.Text;
  ASSERT_EQ(Boxes.Calls.size(), 3u) << told.join(u'\n').toStdString();
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("Program nie będzie mógł zapisywać danych firmy: ") + reason))
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_TRUE(Boxes.Calls[1].Text.contains(QStringLiteral("Uwaga: program nie może teraz zapisywać w folderze firmy: ") +
                                           reason))
      << Boxes.Calls[1].Text.toStdString();
  EXPECT_TRUE(Boxes.Calls[2].Text.startsWith(QStringLiteral("Nie udało się przywrócić danych z kopii ") + kept +
                                             QStringLiteral(": nie udało się zachować obecnego pliku danych ") +
                                             DataFile() + QStringLiteral(" jako kopii: ")))
      << Boxes.Calls[2].Text.toStdString();
  EXPECT_TRUE(Boxes.Calls[2].Text.contains(QStringLiteral("tylko do odczytu"))) << "the reason";
  EXPECT_EQ(ReadFile(DataFile()), empty);
  EXPECT_EQ(ReadFile(kept), books);
  EXPECT_FALSE(QFileInfo::exists(kept + u'2'));
  EXPECT_EQ(BookCount(), 0);
}

// A stopped temporary goes only when it is shown cut. One that could not be
// read (a read error, a lack of memory) or that a later version wrote (its
// name or its content) is kept under the name it was to have and named; so
// is a temporary of the keep-aside step whose content could not be read,
// while a whole one becomes the copy it was to be and a cut one goes.
TEST_F(LaterFormatTest, AStoppedTemporaryGoesOnlyWhenShownCut)
{
  MakeCompany();
  const QByteArray plain = StoreBytes();
  const QByteArray later = QByteArray(plain).replace(CurrentFormat, NextFormat());
  const QString dataCopy = QStringLiteral("zk.dat_bck");
  enum TFault { None, ReadError, NoMemory };
  const struct {
    const char* Name;
    bool InCompanyFolder;  // the keep-aside step's, else the automatic backup's
    const char* Target;
    QByteArray Written;
    TFault Fault;
    const char* Kept;   // where it is kept, or null when it goes
    const char* Named;  // what the message says, or null for none
  } rows[] = {
      {"a read error", false, "autobackup 2019-03-05 14.07.30.bck", plain, ReadError,
       "autobackup 2019-03-05 14.07.30.bck", "Nie udało się sprawdzić, czy zapisano całą treść (błąd nośnika przy odczycie"},
      {"a lack of memory", false, "autobackup 2019-03-05 14.07.30.bck", plain, NoMemory,
       "autobackup 2019-03-05 14.07.30.bck", "(zabrakło pamięci, by go odczytać)"},
      {"a later version's name", false, "autobackup 2019-03-05 14.07.30.125.bck", plain.left(10), None,
       "autobackup 2019-03-05 14.07.30.125.bck", "pochodzi z nowszej wersji programu"},
      {"a later version's content", false, "autobackup 2019-03-05 14.07.30.bck", later, None,
       "autobackup 2019-03-05 14.07.30.bck", "pochodzi z nowszej wersji programu"},
      {"the keep-aside step, whole", true, "zk.dat_bck", plain, None, "zk.dat_bck2", nullptr},
      {"the keep-aside step, cut", true, "zk.dat_bck", plain.left(plain.size() / 2), None, nullptr, nullptr},
      {"the keep-aside step, a read error", true, "zk.dat_bck", plain.left(plain.size() / 2), ReadError, "zk.dat_bck2",
       "Nie udało się sprawdzić"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    QDir(Autobackup()).removeRecursively();
    QDir().mkpath(Autobackup());
    QFile::remove(DataFile() + QStringLiteral("_bck2"));
    // The data file's own copy stands already: the step's copy takes _bck2.
    WriteFile(Root() + dataCopy, ReadFile(DataFile()));
    const QString folder = row.InCompanyFolder ? Root() : Autobackup() + u'/';
    {
      Platform::TAtomicFile save(folder + QLatin1String(row.Target));
      save.Write(row.Written);
      save.Stage();
      save.Release();
    }
    SetStoppedFileReadHook([&row](const QString&) {
      if (row.Fault == ReadError)
        throw EFileReadError(QStringLiteral("read"), QStringLiteral("x"), Platform::TBoundedRead::Unreadable, EIO);
      if (row.Fault == NoMemory) throw std::bad_alloc();
    });
    Boxes.Calls.clear();
    Start();
    SetStoppedFileReadHook({});
    QStringList named;
    for (const auto& call : Boxes.Calls) named << call.Text;
    if (row.Named == nullptr) {
      EXPECT_TRUE(named.isEmpty()) << named.join(u'\n').toStdString();
    } else {
      ASSERT_EQ(named.size(), 1);
      EXPECT_TRUE(named[0].contains(QString::fromUtf8(row.Named))) << named[0].toStdString();
      EXPECT_TRUE(named[0].contains(folder + QLatin1String(row.Kept))) << named[0].toStdString();
    }
    const QDir::Filters files = QDir::Files | QDir::Hidden;
    if (row.InCompanyFolder) {
      for (const QString& name : QDir(Root()).entryList(files))
        EXPECT_FALSE(name.startsWith(u'.')) << "nothing hidden stays: " << name.toStdString();
      EXPECT_EQ(QFileInfo::exists(Root() + QStringLiteral("zk.dat_bck2")), row.Kept != nullptr);
      if (row.Kept != nullptr) {
        EXPECT_EQ(ReadFile(Root() + QLatin1String(row.Kept)), row.Written);
      }
    } else {
      EXPECT_EQ(QDir(Autobackup()).entryList(files), QStringList{QLatin1String(row.Kept)});
      EXPECT_EQ(ReadFile(Autobackup() + u'/' + QLatin1String(row.Kept)), row.Written);
    }
  }
}

// A cut temporary that cannot be removed (its folder immutable) is named,
// and so is one that cannot be kept under its name; both stay.
TEST_F(LaterFormatTest, AStoppedTemporaryThatCannotBeRemovedOrKeptIsNamed)
{
  MakeCompany();
  const QByteArray plain = StoreBytes();
  const struct {
    const char* Name;
    QByteArray Written;
    const char* Named;
  } rows[] = {
      {"cut", plain.left(plain.size() / 2), "Niepełnego pliku tymczasowego"},
      {"whole", plain, "nie udało się zachować pod tą nazwą"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    QDir(Autobackup()).removeRecursively();
    QDir().mkpath(Autobackup());
    QString temporary;
    {
      Platform::TAtomicFile save(Autobackup() + QStringLiteral("/autobackup 2019-03-05 14.07.30.bck"));
      save.Write(row.Written);
      temporary = save.Stage();
      save.Release();
    }
    if (!TestSupport::SetImmutable(Autobackup(), true)) GTEST_SKIP() << "no immutable folders here";
    Boxes.Calls.clear();
    Start();
    TestSupport::SetImmutable(Autobackup(), false);
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(QString::fromUtf8(row.Named))) << Boxes.Calls[0].Text.toStdString();
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(temporary)) << Boxes.Calls[0].Text.toStdString();
    EXPECT_EQ(ReadFile(temporary), row.Written) << "it stays";
  }
}

// A folder on a read-only medium: the automatic backup's question gives the
// reason, not the folder it could not make.
TEST_F(LaterFormatTest, TheAutomaticBackupsFailureGivesItsReason)
{
  MakeCompany();
  Settings()->SetDoAutobackup(true);
  const QFile::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  ASSERT_TRUE(QFile::setPermissions(Root(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  Boxes.Answers = {IDYES};
  EXPECT_TRUE(MakeAutobackup(false));
  QFile::setPermissions(Root(), owner);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text,
            QStringLiteral("Nie udało się zapisać automatycznej kopii zapasowej danych w katalogu Autobackup. "
                           "Komunikat błędu: plik ") +
                Autobackup() +
                QStringLiteral(" albo jego katalog jest tylko do odczytu (brak uprawnień do zapisu). Czy w związku "
                               "z tym kontynuować zamykanie programu?"));
  EXPECT_FALSE(QFileInfo::exists(Autobackup()));
}

}  // namespace
}  // namespace ShellTest
