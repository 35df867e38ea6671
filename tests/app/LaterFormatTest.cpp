// Company files the program cannot read because a later version of it wrote
// them, and what an earlier version left of such a company: the later file
// is named and left as it is, with nothing written over or beside it; an
// empty company beside a whole copy of its books kept aside is offered that
// copy; the temporaries of stopped automatic backups are settled.
#include "tests/app/ShellFixture.h"

#include "app/AppSaving.h"
#include "app/CompanyPairState.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "foundation/ZipStreams.h"
#include "ledger/Book.h"
#include "ledger/ZkDataObjectFactory.h"
#include "storage/StorageErrors.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFileInfo>

#include <map>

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
};

TEST_F(LaterFormatTest, TheLaterSignaturesAreOfTheFamilyAndAfterTheListsLast)
{
  const QByteArray lastArchive = Zkdataspace::ZkArchiveSignatures.back();
  const QByteArray nextArchive = "ZK" + QByteArray::number(lastArchive.mid(2, 3).toInt() + 10) + lastArchive.mid(5);
  const struct {
    QByteArray Signature;
    bool Later;
  } rows[] = {
      {"ZK650KRV20", true},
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
      {"ZK650KRV20", {"ZK650KRV20", QByteArray(today).replace(CurrentFormat, "ZK650KRV20")}},
      {"ZK650KRV20 zipped", {"ZK650KRV20", Zipped(QByteArray(today).replace(CurrentFormat, "ZK650KRV20"))}},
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

// What an earlier version did to a company of a later format: kept its file
// aside as damaged and wrote an empty company of its own format over it. The
// next start offers the kept copy; Nie changes nothing, Tak restores it as a
// backup is restored, keeping the empty file aside. A copy that is not a
// later format's or holds no books, or a data file that holds books, is no
// such sign.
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

  const struct {
    const char* Name;
    QByteArray Data;
    QByteArray Copy;
    bool Offered;
  } signs[] = {
      {"the sign", empty, books, true},
      {"a copy of the data file's format", empty, QByteArray(books).replace(CurrentFormat, earlier.toLatin1()), false},
      {"a copy without books", empty, emptyToday, false},
      {"a data file with books", QByteArray(books).replace(CurrentFormat, earlier.toLatin1()), books, false},
      {"a copy of a later version", empty, QByteArray(books).replace(CurrentFormat, NextFormat()), false},
  };
  for (const auto& sign : signs) {
    SCOPED_TRACE(sign.Name);
    WriteFile(DataFile(), sign.Data);
    WriteFile(kept, sign.Copy);
    QFile::remove(kept2);
    Boxes.Calls.clear();
    Boxes.Answers = {IDNO};
    Start();
    EXPECT_EQ(Boxes.Calls.size(), sign.Offered ? 1u : 0u);
    EXPECT_EQ(ReadFile(DataFile()), sign.Data);
    EXPECT_EQ(ReadFile(kept), sign.Copy);
    EXPECT_FALSE(QFileInfo::exists(kept2));
  }

  // Nie: the question names both files and formats; the empty company.
  WriteFile(DataFile(), empty);
  WriteFile(kept, books);
  Boxes.Calls.clear();
  Boxes.Answers = {IDNO};
  Start();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  const QString offer = Boxes.Calls[0].Text;
  EXPECT_TRUE(offer.startsWith(QStringLiteral("Plik danych ") + DataFile() +
                               QStringLiteral(" nie zawiera żadnej księgi i jest zapisany w formacie danych ") + earlier +
                               QStringLiteral(", a obok niego leży cała kopia ") + kept +
                               QStringLiteral(" zapisana 05-03-2019 14:07 w nowszym formacie danych ") +
                               QString::fromLatin1(CurrentFormat)))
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
                                     QStringLiteral(". Pusty plik danych zachowano jako ") + kept2 + u'.');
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

// An automatic backup killed at its write or at its rename left its hidden
// temporary in "Autobackup": the next start leaves nothing hidden there. A
// whole one is the backup it was to be; one cut short holds none and goes.
TEST_F(LaterFormatTest, AStoppedAutomaticBackupLeavesNothingHiddenAtTheNextStart)
{
  MakeCompany();
  QDir().mkpath(Autobackup());
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  Dbstorage::ZkDBStorage().SaveToStream(&buffer, false);
  const QByteArray plain = buffer.data();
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
