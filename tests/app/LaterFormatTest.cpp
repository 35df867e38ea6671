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
#include "ledger/BookItem.h"
#include "ledger/Employee.h"
#include "ledger/ZkDataObjectFactory.h"
#include "platform/BoundedFile.h"
#include "storage/StorageErrors.h"
#include "tests/support/ImmutableFiles.h"
#include "tests/support/QuestionShot.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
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
  // Today's company's books in a copy kept aside ("_bck") beside an empty
  // data file; the books' bytes.
  QByteArray EmptyCompanyBesideItsBooks()
  {
    MakeCompany();
    const QByteArray books = ReadFile(DataFile());
    WriteFile(DataFile() + QStringLiteral("_bck"), books);
    Dbstorage::ZkDBStorage().ResetAll();
    Dbstorage::ZkDBStorage().SaveToFile(DataFile(), false);
    return books;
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
      {"ZK670KRV20", true},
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
      {"ZK670KRV20", {"ZK670KRV20", QByteArray(today).replace(CurrentFormat, "ZK670KRV20")}},
      {"ZK670KRV20 zipped", {"ZK670KRV20", Zipped(QByteArray(today).replace(CurrentFormat, "ZK670KRV20"))}},
      {"next", {NextFormat(), QByteArray(today).replace(CurrentFormat, NextFormat())}},
      {"next zipped", {NextFormat(), Zipped(QByteArray(today).replace(CurrentFormat, NextFormat()))}},
      {"later archive", {laterArchive, archiveLater}},
  };
  for (const auto& [name, later] : files) {
    SCOPED_TRACE(name);
    WriteFile(DataFile(), later.Bytes);
    // A folder open to others: the refused start leaves its mode as it was.
    const QFile::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(Root(), open));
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
    EXPECT_EQ(QFile::permissions(Root()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              open);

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
      {"a data file with books beside a later copy of them", QByteArray(books).replace(CurrentFormat, earlier.toLatin1()),
       books, {}, nullptr},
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
  EXPECT_EQ(Boxes.Calls[0].Buttons.size(), 3);
  EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, MB_DEFBUTTON1) << "the books come back on Enter";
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

// The earlier version's road and its neighbours, judged by what the files
// hold. The copy kept aside holds the 2019 books and two customers; the data
// file, written by the earlier version (its format) on 06-03 after the copy,
// holds: older books equal to an automatic backup of 03-03 (nothing typed
// since), those books with a customer and an employee typed since,
// nothing, or only a customer. The copy is newer (05-03), older (01-03) or cut. Each row is
// answered Tak, Nie, Return, or Nie then Koniec and a later start answered
// by Return; it states what is offered and its default. Tak takes the copy
// and names what it set aside; Nie and Return on Nie leave both files and
// name the copy again at the next start, whatever Koniec wrote.
TEST_F(LaterFormatTest, ANewerCopyBesideTheDataFileIsOfferedByWhatTheFilesHold)
{
  MakeCompany();  // 2019 and two customers
  const QByteArray newer = ReadFile(DataFile());
  const QString kept = DataFile() + QStringLiteral("_bck");
  const QString kept2 = DataFile() + QStringLiteral("_bck2");
  const QString backup = Autobackup() + QStringLiteral("/autobackup 2019-03-03 10.00.00.bck");
  const QByteArray earlier = ZkDataSignatures[ZkDataSignatures.size() - 2];
  Dbstorage::TZkDBStorage& store = Dbstorage::ZkDBStorage();
  const QString typed = QStringLiteral("Sklep Nowy");
  enum TData { EqualToBackup, WorkSince, Empty, CustomerOnly, ManyCustomers };
  enum TCopy { Newer, Older, Cut };
  enum TAnswer { Tak, Nie, Return, NieKoniecReturn };
  // The store's content for a kind of data file, saved under `path` in the
  // earlier format at `moment`.
  const auto write = [&](TData data, const QString& path, TDateTime moment) {
    TPinnedClock clock(moment);
    store.ResetAll();
    if (data == EqualToBackup || data == WorkSince) {
      Zkdataspace::TBook book;
      book.Year = 2018;
      store.SaveObjectTree(&book);
      AddCustomer(QStringLiteral("Hurtownia Zenit"));
    }
    if (data == WorkSince || data == CustomerOnly) AddCustomer(typed);
    // Ninety long names: the question names ten and counts the rest.
    if (data == ManyCustomers)
      for (int i = 1; i <= 90; ++i)
        AddCustomer(QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe Numer %1 Spółka Komandytowa").arg(i));
    if (data == WorkSince) {
      Zkdataspace::TEmployee employee;
      employee.FirstName = QStringLiteral("Jan");
      employee.LastName = QStringLiteral("Kowalski");
      store.AddObject(&employee);
    }
    store.SetDataSignature(earlier);
    store.SaveToFile(path, false);
    store.SetDataSignature(CurrentFormat);
  };
  const struct {
    const char* Name;
    TData Data;
    TCopy Copy;
    int Offered;  // the default of the offer, 0 when none
    const char* Names;  // what the offer names as held by the data file
  } rows[] = {
      {"equal to an older backup, the copy newer", EqualToBackup, Newer, IDYES, "zawiera dokładnie to samo co plik "},
      {"equal to an older backup, the copy older", EqualToBackup, Older, IDNO, "zmiany, których nie ma"},
      {"equal to an older backup, the copy cut", EqualToBackup, Cut, 0, nullptr},
      {"work typed since, the copy newer", WorkSince, Newer, IDNO,
       "(kontrahenci: Sklep Nowy; pracownicy: Kowalski Jan): po przywróceniu kopii nie będzie ich w firmie"},
      {"work typed since, the copy older", WorkSince, Older, IDNO, "kontrahenci: Sklep Nowy; pracownicy: Kowalski Jan"},
      {"work typed since, the copy cut", WorkSince, Cut, 0, nullptr},
      {"empty, the copy newer", Empty, Newer, IDYES, "nie zawiera żadnych danych (pusta firma)"},
      {"empty, the copy older", Empty, Older, IDYES, "nie zawiera żadnych danych (pusta firma)"},
      {"empty, the copy cut", Empty, Cut, 0, nullptr},
      {"emptied with a customer, the copy newer", CustomerOnly, Newer, IDNO, "kontrahenci: Sklep Nowy"},
      {"emptied with a customer, the copy older", CustomerOnly, Older, IDNO, "kontrahenci: Sklep Nowy"},
      {"emptied with ninety customers, the copy newer", ManyCustomers, Newer, IDNO,
       "Numer 10 Spółka Komandytowa, i 80 innych): po przywróceniu kopii nie będzie ich w firmie"},
      {"emptied with a customer, the copy cut", CustomerOnly, Cut, 0, nullptr},
  };
  const auto offerDefault = [](const TestSupport::TMessageBoxCall& call) {
    const int ids[] = {IDYES, IDNO, IDIGNORE};
    return ids[(call.Flags & MB_DEFMASK) >> 8];
  };
  const auto offers = [this] {
    std::vector<TestSupport::TMessageBoxCall> found;
    for (const auto& call : Boxes.Calls)
      if (call.Buttons.size() == 3) found.push_back(call);
    return found;
  };
  for (const auto& row : rows) {
    for (const TAnswer answer : {Tak, Nie, Return, NieKoniecReturn}) {
      SCOPED_TRACE(std::string(row.Name) + ", answered " + std::to_string(int(answer)));
      for (const QString& file : QDir(Root()).entryList({QStringLiteral("zk.dat*")}, QDir::Files))
        QFile::remove(Root() + file);
      QDir(Autobackup()).removeRecursively();
      Settings()->SetKeptAsideCopies(QString());
      ASSERT_TRUE(SaveSettings(true));
      // The copy: the newer books saved on 05-03 or 01-03, or cut.
      QByteArray copy = newer;
      if (row.Copy == Older) {
        WriteFile(DataFile(), newer);
        TPinnedClock clock(EncodeDateTime(2019, 3, 1, 8, 0, 0, 0));
        store.LoadFromFile(DataFile());
        store.SaveToFile(DataFile(), false);
        copy = ReadFile(DataFile());
      }
      if (row.Copy == Cut) copy = newer.left(newer.size() / 2);
      WriteFile(kept, copy);
      if (row.Data == EqualToBackup) {
        QDir().mkpath(Autobackup());
        write(EqualToBackup, backup, EncodeDateTime(2019, 3, 3, 10, 0, 0, 0));
      }
      write(row.Data, DataFile(), EncodeDateTime(2019, 3, 6, 9, 15, 0, 0));
      const QByteArray data = ReadFile(DataFile());

      Boxes.Calls.clear();
      Boxes.Answers.clear();
      if (answer == Tak) Boxes.Answers = {IDYES};
      if (answer == Nie || answer == NieKoniecReturn) Boxes.Answers = {IDNO};
      Boxes.PressReturn = true;
      Start();
      std::vector<TestSupport::TMessageBoxCall> asked = offers();
      if (row.Offered == 0) {
        EXPECT_TRUE(asked.empty()) << asked[0].Text.toStdString();
        EXPECT_EQ(ReadFile(DataFile()), data);
        continue;
      }
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(offerDefault(asked[0]), row.Offered);
      EXPECT_TRUE(asked[0].Text.contains(QString::fromUtf8(row.Names))) << asked[0].Text.toStdString();
      EXPECT_EQ(asked[0].Buttons, (QStringList{QStringLiteral("&Tak"), QStringLiteral("&Nie"),
                                               QStringLiteral("Nie &pytaj o tę kopię")}));
      EXPECT_EQ(asked[0].EscapeId, IDNO);
      if (answer == Tak && row.Copy == Newer)
        TestSupport::SaveQuestionShot(asked[0], QStringLiteral("KeptAsideOffer-%1").arg(int(row.Data)));
      const bool taken = answer == Tak || (answer == Return && row.Offered == IDYES);
      if (answer == NieKoniecReturn) {
        ASSERT_TRUE(CanCloseApplication());
        Boxes.Calls.clear();
        Start();
        asked = offers();
        ASSERT_EQ(asked.size(), 1u) << "named again after Koniec";
        EXPECT_EQ(offerDefault(asked[0]), row.Offered);
        if (row.Offered == IDYES) {
          EXPECT_EQ(CustomerCount(), 2) << "Return took the copy";
          EXPECT_EQ(BookCount(), 1);
        }
        continue;
      }
      if (taken) {
        EXPECT_EQ(CustomerCount(), 2) << "the copy's books";
        EXPECT_EQ(ReadFile(kept2), data) << "the data file kept aside";
        const QString notice = Boxes.Calls.back().Text;
        EXPECT_TRUE(notice.contains(QStringLiteral("zachowano jako ") + kept2)) << notice.toStdString();
        EXPECT_EQ(notice.contains(typed), row.Data == WorkSince || row.Data == CustomerOnly) << notice.toStdString();
      } else {
        EXPECT_EQ(ReadFile(DataFile()), data);
        EXPECT_FALSE(QFileInfo::exists(kept2));
      }
      EXPECT_EQ(ReadFile(kept), copy);
      // The next start: a copy taken is offered no more; one left is named
      // again.
      Boxes.Calls.clear();
      Boxes.Answers.clear();
      Boxes.PressEscape = true;
      Boxes.PressReturn = false;
      Start();
      Boxes.PressEscape = false;
      EXPECT_EQ(offers().size(), taken ? 0u : 1u);
    }
  }
  Boxes.PressReturn = false;
}

// The earlier version's road as the user met it: this program saved 2015
// and 2016 with a purchase of 123,00 typed after the last automatic backup;
// the earlier version, unable to read that file, kept it aside as
// zk.dat_bck, took its own automatic backup from before and wrote it again
// at each Koniec, with a backup of its own each time. The start names the
// copy with Tak the default: the data file holds what the backup from
// before holds. Return takes the copy with the purchase; nothing is asked
// after it.
TEST_F(LaterFormatTest, TheEarlierVersionsRoadEndsWithTheNewerBooksOnReturn)
{
  Start();
  const QByteArray earlier = ZkDataSignatures[ZkDataSignatures.size() - 2];
  const QString kept = DataFile() + QStringLiteral("_bck");
  const QString before = Autobackup() + QStringLiteral("/autobackup 2019-03-01 10.00.00.bck");
  Dbstorage::TZkDBStorage& store = Dbstorage::ZkDBStorage();
  store.ResetAll();
  for (const int year : {2015, 2016}) {
    Zkdataspace::TBook book;
    book.Year = year;
    store.SaveObjectTree(&book);
  }
  AddCustomer(QStringLiteral("Hurtownia Zenit"));
  QDir().mkpath(Autobackup());
  {
    TPinnedClock clock(EncodeDateTime(2019, 3, 1, 10, 0, 0, 0));
    store.SetDataSignature(earlier);
    store.SaveToFile(before, false);
    store.SetDataSignature(CurrentFormat);
  }
  // This program: the purchase typed and saved on 05-03.
  Zkdataspace::TBookItem purchase;
  purchase.EventDescription = QStringLiteral("Zakup materiałów");
  purchase.Amount = Currency(123);
  store.SaveObjectTree(&purchase);
  store.SaveToFile(DataFile(), false);
  const QByteArray newer = ReadFile(DataFile());
  // The earlier version: the file kept aside, its backup written as the
  // data file at each of three Koniec, each with its own backup.
  ASSERT_TRUE(QFile::rename(DataFile(), kept));
  for (const int day : {6, 7, 8}) {
    TPinnedClock clock(EncodeDateTime(2019, 3, day, 18, 0, 0, 0));
    store.LoadFromFile(before);
    store.SetDataSignature(earlier);
    store.SaveToFile(DataFile(), false);
    store.SaveToFile(Autobackup() + QStringLiteral("/autobackup 2019-03-0%1 18.00.00.bck").arg(day), false);
    store.SetDataSignature(CurrentFormat);
  }
  const QByteArray older = ReadFile(DataFile());

  Boxes.PressReturn = true;
  Start();
  ASSERT_GE(Boxes.Calls.size(), 1u);
  const TestSupport::TMessageBoxCall offer = Boxes.Calls[0];
  EXPECT_EQ(offer.Flags & MB_DEFMASK, MB_DEFBUTTON1) << "Tak, the default";
  EXPECT_TRUE(offer.Text.contains(QStringLiteral("zawiera dokładnie to samo co plik ") + before +
                                  QStringLiteral(" zapisany 01-03-2019 10:00, wcześniej niż kopia")))
      << offer.Text.toStdString();
  EXPECT_FALSE(offer.Text.contains(QStringLiteral("zapisano później niż kopię"))) << offer.Text.toStdString();
  EXPECT_EQ(store.GetObjectCount(Zkdataspace::ZkType::BookItem), 1) << "the purchase is back";
  EXPECT_EQ(ReadFile(kept), newer);
  EXPECT_EQ(ReadFile(kept + u'2'), older) << "the earlier version's file kept aside";
  Boxes.Calls.clear();
  Start();
  Boxes.PressReturn = false;
  EXPECT_TRUE(Boxes.Calls.empty()) << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(store.GetObjectCount(Zkdataspace::ZkType::BookItem), 1);
}

// Two whole copies of the books kept aside beside an empty data file: the
// newest by its save is named, whatever its name; taken, neither it nor the
// older copy is offered again.
TEST_F(LaterFormatTest, OfTwoWholeCopiesTheNewestIsNamed)
{
  const QByteArray older = EmptyCompanyBesideItsBooks();  // 2019, saved 05-03
  const QByteArray empty = ReadFile(DataFile());
  const QString kept = DataFile() + QStringLiteral("_bck");
  const QString kept2 = DataFile() + QStringLiteral("_bck2");
  Dbstorage::TZkDBStorage& store = Dbstorage::ZkDBStorage();
  store.LoadFromFile(kept);
  Zkdataspace::TBook book;
  book.Year = 2020;
  store.SaveObjectTree(&book);
  {
    TPinnedClock clock(EncodeDateTime(2019, 3, 7, 8, 0, 0, 0));
    store.SaveToFile(kept2, false);
  }
  // The newer copy under the older name too: the save decides, not the name.
  for (const bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "the newer copy as _bck" : "the newer copy as _bck2");
    if (swapped) {
      const QByteArray newer = ReadFile(kept2);
      WriteFile(kept2, older);
      WriteFile(kept, newer);
    }
    const QString newest = swapped ? kept : kept2;
    WriteFile(DataFile(), empty);
    Settings()->SetKeptAsideCopies(QString());
    ASSERT_TRUE(SaveSettings(true));
    Boxes.Calls.clear();
    Boxes.Answers = {IDYES};
    Start();
    ASSERT_EQ(Boxes.Calls.size(), 2u);
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("leży cała kopia ") + newest +
                                             QStringLiteral(" zapisana 07-03-2019 08:00")))
        << Boxes.Calls[0].Text.toStdString();
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("za lata: 2019, 2020."))) << Boxes.Calls[0].Text.toStdString();
    EXPECT_EQ(BookCount(), 2);
    Boxes.Calls.clear();
    Start();
    EXPECT_TRUE(Boxes.Calls.empty()) << Boxes.Calls[0].Text.toStdString();
    QFile::remove(DataFile() + QStringLiteral("_bck3"));
  }
}

// The user's word that a copy is not to be asked about again is kept with
// the settings, keyed to that copy: the next start names it no more, while
// another copy put under its name is offered.
TEST_F(LaterFormatTest, ACopyTheUserSaidNotToAskAboutAgainIsNotOffered)
{
  EmptyCompanyBesideItsBooks();
  const QString kept = DataFile() + QStringLiteral("_bck");
  Dbstorage::TZkDBStorage& store = Dbstorage::ZkDBStorage();
  Boxes.Answers = {IDIGNORE};
  Start();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Settings()->KeptAsideCopies().startsWith(QStringLiteral("N|zk.dat_bck|"))) << "kept as a fact";
  Boxes.Calls.clear();
  Start();
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_EQ(BookCount(), 0);
  EXPECT_TRUE(Settings()->KeptAsideCopies().startsWith(QStringLiteral("N|zk.dat_bck|"))) << "read from the file";
  // Another copy under the name is another copy.
  {
    TPinnedClock clock(EncodeDateTime(2019, 3, 7, 8, 0, 0, 0));
    Dbstorage::TZkDBStorage copy;
    copy.SetDataSignature(CurrentFormat);
    copy.SetArchiveSignature(store.GetArchiveSignature());
    copy.LoadFromFile(kept);
    copy.SaveToFile(kept, false);
  }
  Boxes.Answers = {IDNO};
  Start();
  EXPECT_EQ(Boxes.Calls.size(), 1u) << "another copy";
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
  const QByteArray books = EmptyCompanyBesideItsBooks();
  const QString kept = DataFile() + QStringLiteral("_bck");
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
  EXPECT_EQ(Boxes.Calls[1].Flags & MB_DEFMASK, MB_DEFBUTTON2) << "a Tak known to fail is not the default";
  EXPECT_TRUE(Boxes.Calls[2].Text.startsWith(QStringLiteral("Nie udało się przywrócić danych z kopii ") + kept +
                                             QStringLiteral(": nie udało się zachować obecnego pliku danych ") +
                                             DataFile() + QStringLiteral(" jako kopii: ")))
      << Boxes.Calls[2].Text.toStdString();
  EXPECT_TRUE(Boxes.Calls[2].Text.contains(QStringLiteral(": katalog ") + QDir::toNativeSeparators(QFileInfo(Root()).absolutePath()) +
                                           QStringLiteral(" jest tylko do odczytu")))
      << "the folder it could not write, not the copy's name: " << Boxes.Calls[2].Text.toStdString();
  EXPECT_FALSE(Boxes.Calls[2].Text.contains(QStringLiteral("plik ") + kept)) << Boxes.Calls[2].Text.toStdString();
  EXPECT_EQ(ReadFile(DataFile()), empty);
  EXPECT_EQ(ReadFile(kept), books);
  EXPECT_FALSE(QFileInfo::exists(kept + u'2'));
  EXPECT_EQ(BookCount(), 0);
}

// A company folder on a disk filled to its last page: the offer says the
// restore cannot be done for want of room and its default is Nie; Tak,
// taken anyway, either names the folder it could not write the copy in, or
// keeps the small data file aside and says the copy's books stay in the
// program only; the data file stays as it was, no temporary is left.
TEST_F(LaterFormatTest, OnAFullDiskTheOfferSaysSoAndDefaultsToNie)
{
  QTemporaryDir point;
  ASSERT_TRUE(point.isValid());
  const QByteArray mountPoint = QFile::encodeName(point.path());
  if (::mount("tmpfs", mountPoint.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0700") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here";
  MyApp()->SetDataDirectory(point.filePath(QStringLiteral("Korvane Zorbika")));
  const QByteArray books = EmptyCompanyBesideItsBooks();
  const QByteArray empty = ReadFile(DataFile());
  const QString kept = DataFile() + QStringLiteral("_bck");
  {
    // Filled to its last byte, past any buffer.
    const int fd = ::open(QFile::encodeName(point.filePath(QStringLiteral("filler"))).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const QByteArray block(4096, 'f');
    for (const std::size_t piece : {std::size_t{4096}, std::size_t{1}})
      while (::write(fd, block.constData(), piece) > 0) {
      }
    ::close(fd);
  }
  const auto files = [this] { return QDir(Root()).entryList(QDir::Files | QDir::Hidden); };
  Boxes.Calls.clear();
  Boxes.Answers = {IDOK, IDYES};
  Start();
  QStringList told;
  for (const auto& call : Boxes.Calls) told << call.Text;
  ASSERT_EQ(Boxes.Calls.size(), 3u) << told.join(u'\n').toStdString();
  // A page the start's own writes give back may leave room for the small
  // data file's copy but not for the books: the offer says the restore
  // needs more room than is left; with none, that no save can be made.
  const QString offer = Boxes.Calls[1].Text;
  EXPECT_TRUE(offer.contains(QStringLiteral("Uwaga: na dysku z folderem firmy zostało tylko ")) ||
              offer.contains(QStringLiteral("Uwaga: program nie może teraz zapisywać w folderze firmy: brak miejsca")))
      << offer.toStdString();
  EXPECT_EQ(Boxes.Calls[1].Flags & MB_DEFMASK, MB_DEFBUTTON2) << "a Tak known to fail is not the default";
  EXPECT_EQ(ReadFile(DataFile()), empty);
  EXPECT_EQ(ReadFile(kept), books);
  const QString failed = Boxes.Calls[2].Text;
  if (QFileInfo::exists(kept + u'2')) {
    // Kept aside; the books could not be written and stay in the program.
    EXPECT_TRUE(failed.contains(QStringLiteral("ale nie udało się zapisać ich w pliku danych ") + DataFile() +
                                QStringLiteral(": brak miejsca na dysku")))
        << failed.toStdString();
    EXPECT_EQ(ReadFile(kept + u'2'), empty);
    EXPECT_EQ(BookCount(), 1) << "in the program";
  } else {
    // Not even the copy fits: the folder it could not write in is named.
    EXPECT_TRUE(failed.contains(QStringLiteral("brak miejsca na dysku, by zapisać nowy plik w katalogu ") +
                                QDir::toNativeSeparators(QFileInfo(Root()).absolutePath())))
        << failed.toStdString();
    EXPECT_EQ(BookCount(), 0);
  }
  const QStringList left = files();
  for (const QString& name : left)
    EXPECT_FALSE(Platform::TAtomicFile::IsTempName(name)) << "no temporary left: " << name.toStdString();
  MyApp()->SetDataDirectory(Home.filePath(QStringLiteral("Korvane Zorbika")));
  ::umount2(mountPoint.constData(), MNT_DETACH);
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
