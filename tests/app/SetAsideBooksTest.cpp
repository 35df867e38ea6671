// The copies of the books beside the data file judged by what each holds,
// record by record, and the books the user set aside by her word (a Tak of
// the offer, a restore in the restore window) kept from coming back: by the
// data file's own record and the settings', each alone enough.
#include "tests/app/RestorePairFixture.h"

#include "app/DamagedFiles.h"
#include "app/HeldRecords.h"
#include "datacore/DataObjectFactory.h"
#include "datacore/StreamIO.h"
#include "foundation/DisplayTexts.h"
#include "ledger/BookItem.h"
#include "ledger/ZkDataObjectFactory.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace ShellTest {
namespace {

using Zkdataspace::ZkDataSignatures;

const QByteArray AsideCurrent = ZkDataSignatures.back();
const QByteArray AsideEarlier = ZkDataSignatures[ZkDataSignatures.size() - 2];
// As the question names it, in the regional format of the test's run.
QString TypedPurchase()
{
  return QStringLiteral("„Zakup materiałów” ") + MoneyText(Currency(123)) + QStringLiteral(" zł");
}
const QString TypedCustomer = QStringLiteral("Tartak Żółkiewski");

class SetAsideBooksTest : public TRestorePairFixture {
protected:
  ~SetAsideBooksTest() override
  {
    Boxes.PressReturn = false;
    Boxes.PressEscape = false;
  }
  // The books both files share: 2019 and a customer; then what each adds.
  static void Books(bool purchase, bool customer)
  {
    Dbstorage::TZkDBStorage& store = Dbstorage::ZkDBStorage();
    store.ResetAll();
    Zkdataspace::TBook book;
    book.Year = 2019;
    store.SaveObjectTree(&book);
    AddCustomer(QStringLiteral("Hurtownia Zenit"));
    if (purchase) {
      Zkdataspace::TBookItem item;
      item.EventDescription = QStringLiteral("Zakup materiałów");
      item.Amount = Currency(123);
      store.SaveObjectTree(&item);
    }
    if (customer) AddCustomer(TypedCustomer);
  }
  // The store as a data file of the format: of the current one as the
  // program saves it; of an earlier one as that version wrote it, each
  // record holding only the properties its format had.
  static void SaveAs(const QString& path, const QByteArray& format, TDateTime moment,
                     const QByteArray& setAside = {})
  {
    Dbstorage::TZkDBStorage& store = Dbstorage::ZkDBStorage();
    if (!setAside.isEmpty()) RecordBooksSetAside(store, setAside);
    if (format == AsideCurrent) {
      TPinnedClock clock(moment);
      store.SaveToFile(path, false);
      return;
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QByteArray& archive = store.GetArchiveSignature();
    StreamIO::WriteBytes(&file, archive.constData(), archive.size());
    StreamIO::WriteLittleEndian<double>(&file, moment);
    for (int i = 0; i < store.GetContainerCount(); ++i) {
      const Dbstorage::TGlobalContainer* container = store.GetContainerAt(i);
      if (container->GetFileName().isEmpty()) continue;
      StreamIO::WriteBytes(&file, format.constData(), format.size());
      StreamIO::WriteLittleEndian<std::uint32_t>(&file, static_cast<std::uint32_t>(container->GetCount()));
      StreamIO::WriteLittleEndian<std::uint32_t>(&file, container->GetLastId());
      for (int j = 0; j < container->GetCount(); ++j) {
        const TBasicDataObject* object = container->GetObject(j);
        StreamIO::WriteLittleEndian<std::uint32_t>(&file, object->Id);
        for (int k = 0; k < object->GetPropertyCount(); ++k) {
          const TObjectProperty* property = object->GetProperty(k);
          if (ColumnExistsInVersion(property->GetVersion(), format)) property->WriteToStream(&file);
        }
      }
    }
  }
  QString Kept(int number = 1) const
  {
    return DataFile() + QStringLiteral("_bck") + (number > 1 ? QString::number(number) : QString());
  }
  QString AutobackupFolder() const { return Root() + QStringLiteral("Autobackup"); }
  std::vector<TestSupport::TMessageBoxCall> Offers() const
  {
    std::vector<TestSupport::TMessageBoxCall> found;
    for (const auto& call : Boxes.Calls)
      if (call.Buttons.size() == 3) found.push_back(call);
    return found;
  }
  static int OfferDefault(const TestSupport::TMessageBoxCall& call)
  {
    const int ids[] = {IDYES, IDNO, IDIGNORE};
    return ids[(call.Flags & MB_DEFMASK) >> 8];
  }
  static int Entries() { return Dbstorage::ZkDBStorage().GetObjectCount(Zkdataspace::ZkType::BookItem); }
  static bool HoldsCustomer(const QString& name)
  {
    const Dbstorage::TGlobalContainer* customers =
        Dbstorage::ZkDBStorage().FindContainer(Zkdataspace::ZkType::Customer);
    for (int i = 0; i < customers->GetCount(); ++i)
      if (const auto* customer = dynamic_cast<const Zkdataspace::TCustomer*>(customers->GetObject(i)))
        if (customer->Name.AsString() == name) return true;
    return false;
  }
  // The shared books as the data file, saved on 06-03 with its settings;
  // the copy beside it, of 05-03, a purchase more.
  void DataFileBesideACopyHoldingMore()
  {
    Start();
    Books(false, false);
    SaveAs(DataFile(), AsideCurrent, EncodeDateTime(2019, 3, 6, 9, 0, 0, 0));
    ASSERT_TRUE(SaveSettings(true));
    Books(true, false);
    SaveAs(Kept(), AsideCurrent, EncodeDateTime(2019, 3, 5, 9, 0, 0, 0));
  }
  // The first start with the main window, and an automatic backup of
  // 01-03 holding the shared books alone; its path.
  QString StartBesideAnOlderBackup()
  {
    Start();
    if (MainWindow == nullptr) Window = std::make_unique<TZK630KRV19>();
    QDir().mkpath(AutobackupFolder());
    const QString backup = AutobackupFolder() + QStringLiteral("/autobackup 2019-03-01 10.00.00.bck");
    Books(false, false);
    SaveAs(backup, AsideCurrent, EncodeDateTime(2019, 3, 1, 10, 0, 0, 0));
    return backup;
  }
  // That start beside the books with a customer as the data file and a
  // copy of the newer books, a purchase more, which a Tak takes; the
  // backup's path.
  QString TakeTheNewerBooksBesideAnOlderBackup()
  {
    const QString backup = StartBesideAnOlderBackup();
    Books(true, false);
    SaveAs(Kept(), AsideCurrent, EncodeDateTime(2019, 3, 5, 9, 0, 0, 0));
    Books(false, true);
    SaveAs(DataFile(), AsideCurrent, EncodeDateTime(2019, 3, 6, 9, 0, 0, 0));
    EXPECT_TRUE(SaveSettings(true));
    Boxes.Answers = {IDYES};
    Start();
    return backup;
  }
  // A start answered by Return.
  void StartOnReturn()
  {
    Boxes.Calls.clear();
    Boxes.Answers.clear();
    Boxes.PressReturn = true;
    Start();
    Boxes.PressReturn = false;
  }
};

enum class THeld { Equal, CopyMore, DataMore, Each };
enum class TFormat { Same, CopyEarlier, CopyLater };
enum class TRecord { DataAndSettings, DataOnly, SettingsOnly, Never };
enum class TAnswer { Return, Nie, Escape };

// {data file, copy kept aside} pairs: equal, the copy holding a purchase
// more, the data file holding a customer more, or each its own; the copy of
// the data file's format, an earlier one or a later one; the copy's books
// set aside by the user as recorded in the data file and the settings, in
// the data file alone (the settings lost or restored), in the settings
// alone, or never (an earlier version's road); answered Return, Nie or
// Escape. An older automatic backup holding the shared books lies beside
// them. Each row checks whether the copy is offered, its default, the names
// in the question, the books after and what the next start asks.
TEST_F(SetAsideBooksTest, ACopyIsOfferedOnlyWhereItHoldsWhatTheDataFileLacks)
{
  Start();
  const TDateTime backupTime = EncodeDateTime(2019, 3, 1, 10, 0, 0, 0);
  const TDateTime copyTime = EncodeDateTime(2019, 3, 5, 10, 0, 0, 0);
  const TDateTime dataTime = EncodeDateTime(2019, 3, 6, 9, 15, 0, 0);
  int rows = 0;
  for (const THeld held : {THeld::Equal, THeld::CopyMore, THeld::DataMore, THeld::Each})
    for (const TFormat format : {TFormat::Same, TFormat::CopyEarlier, TFormat::CopyLater})
      for (const TRecord record : {TRecord::DataAndSettings, TRecord::DataOnly, TRecord::SettingsOnly, TRecord::Never})
        for (const TAnswer answer : {TAnswer::Return, TAnswer::Nie, TAnswer::Escape}) {
          SCOPED_TRACE(testing::Message() << "held " << int(held) << ", format " << int(format) << ", record "
                                          << int(record) << ", answer " << int(answer));
          ++rows;
          for (const QString& file : QDir(Root()).entryList({QStringLiteral("zk.dat*")}, QDir::Files))
            QFile::remove(Root() + file);
          QDir(AutobackupFolder()).removeRecursively();
          QDir().mkpath(AutobackupFolder());
          Books(false, false);
          SaveAs(AutobackupFolder() + QStringLiteral("/autobackup 2019-03-01 10.00.00.bck"), AsideEarlier, backupTime);
          // The copy.
          Books(held == THeld::CopyMore || held == THeld::Each, false);
          SaveAs(Kept(), format == TFormat::CopyEarlier ? AsideEarlier : AsideCurrent, copyTime);
          const QByteArray copyPrint = THeldRecords::OfFile(Kept()).Fingerprint();
          const QByteArray copy = ReadFile(Kept());
          // The data file, with the user's word where it was recorded.
          const bool inData = record == TRecord::DataAndSettings || record == TRecord::DataOnly;
          const bool inSettings = record == TRecord::DataAndSettings || record == TRecord::SettingsOnly;
          Books(false, held == THeld::DataMore || held == THeld::Each);
          SaveAs(DataFile(), format == TFormat::CopyLater ? AsideEarlier : AsideCurrent, dataTime,
                 inData ? copyPrint : QByteArray());
          const QByteArray data = ReadFile(DataFile());
          const QString mark = QStringLiteral("N|#") + QString::fromLatin1(copyPrint);
          Settings()->SetKeptAsideCopies(inSettings ? mark : QString());
          ASSERT_TRUE(SaveSettings(true));

          Boxes.Calls.clear();
          Boxes.Answers.clear();
          Boxes.PressReturn = answer == TAnswer::Return;
          Boxes.PressEscape = answer == TAnswer::Escape;
          if (answer == TAnswer::Nie) Boxes.Answers = {IDNO};
          Start();
          Boxes.PressReturn = false;
          Boxes.PressEscape = false;
          const bool worth = held == THeld::CopyMore || held == THeld::Each;
          const bool offered = worth && record == TRecord::Never;
          const std::vector<TestSupport::TMessageBoxCall> asked = Offers();
          ASSERT_EQ(asked.size(), offered ? 1u : 0u) << (asked.empty() ? std::string() : asked[0].Text.toStdString());
          if (!offered) {
            EXPECT_EQ(ReadFile(DataFile()), data);
            EXPECT_TRUE(Boxes.Calls.empty()) << Boxes.Calls[0].Text.toStdString();
            continue;
          }
          const QString text = asked[0].Text;
          EXPECT_EQ(OfferDefault(asked[0]), held == THeld::CopyMore ? IDYES : IDNO);
          EXPECT_EQ(asked[0].EscapeId, IDNO);
          if (held == THeld::CopyMore) {
            EXPECT_TRUE(text.contains(QStringLiteral("Kopia zawiera wszystko, co zawiera plik danych, a ponadto dane, "
                                                     "których w nim nie ma (zapisy: ") + TypedPurchase() + u')'))
                << text.toStdString();
          } else {
            EXPECT_TRUE(text.contains(QStringLiteral("Tylko w kopii: zapisy: ") + TypedPurchase() +
                                      QStringLiteral(". Tylko w pliku danych: kontrahenci: ") + TypedCustomer + u';'))
                << text.toStdString();
          }
          // Newer in format, and an earlier version's road, only where it is.
          const bool later = format == TFormat::CopyLater;
          EXPECT_EQ(text.contains(QStringLiteral("nowszym formacie")), later) << text.toStdString();
          EXPECT_EQ(text.contains(QStringLiteral("starsza wersja programu")), later) << text.toStdString();
          EXPECT_FALSE(text.contains(QStringLiteral("dokładnie to samo"))) << text.toStdString();
          const bool taken = answer == TAnswer::Return && held == THeld::CopyMore;
          EXPECT_EQ(Entries(), worth && taken ? 1 : 0);
          EXPECT_EQ(HoldsCustomer(TypedCustomer), held == THeld::Each);
          EXPECT_EQ(ReadFile(Kept()), copy);
          if (taken) {
            EXPECT_EQ(ReadFile(Kept(2)), data) << "the data file kept aside";
          } else {
            EXPECT_EQ(ReadFile(DataFile()), data);
          }
          // The next start: nothing after Tak; the copy named again after
          // Nie or Escape, with the same default.
          StartOnReturn();
          const std::vector<TestSupport::TMessageBoxCall> again = Offers();
          ASSERT_EQ(again.size(), taken ? 0u : 1u);
          if (!taken) {
            EXPECT_EQ(OfferDefault(again[0]), held == THeld::CopyMore ? IDYES : IDNO);
          }
          if (taken || held == THeld::CopyMore) {
            EXPECT_EQ(Entries(), 1) << "Return took the copy";
          }
        }
  EXPECT_EQ(rows, 144);
}

// The user's word holds for the books, not for one file: "Nie pytaj o tę
// kopię" keeps every copy of the same books from being offered, whatever
// its name or format; books the user never answered are offered still.
TEST_F(SetAsideBooksTest, NotToBeOfferedAgainHoldsForTheBooks)
{
  DataFileBesideACopyHoldingMore();
  Boxes.Answers = {IDIGNORE};
  Start();
  ASSERT_EQ(Offers().size(), 1u);
  EXPECT_EQ(Entries(), 0);
  // The same books again, in another file and format: not offered.
  Books(true, false);
  SaveAs(Kept(3), AsideEarlier, EncodeDateTime(2019, 3, 7, 9, 0, 0, 0));
  StartOnReturn();
  EXPECT_TRUE(Offers().empty()) << Offers()[0].Text.toStdString();
  EXPECT_EQ(Entries(), 0);
  // Other books: offered.
  Books(true, true);
  SaveAs(Kept(4), AsideCurrent, EncodeDateTime(2019, 3, 8, 9, 0, 0, 0));
  StartOnReturn();
  ASSERT_EQ(Offers().size(), 1u);
  EXPECT_TRUE(Offers()[0].Text.contains(Kept(4)));
}

// Books set aside stay set aside when other books replace the data file:
// a Tak sets the books with a customer aside, an older automatic backup is
// restored, then the settings are lost. Neither file set aside is offered,
// though the books with the customer hold every record of the backup.
TEST_F(SetAsideBooksTest, BooksSetAsideStaySetAsideThroughALaterRestore)
{
  const QString backup = TakeTheNewerBooksBesideAnOlderBackup();
  ASSERT_EQ(Offers().size(), 1u);
  ASSERT_TRUE(QFileInfo::exists(Kept(2))) << "the books with the customer set aside";

  Boxes.Answers = {IDYES};
  RestoreLocally(backup);
  EXPECT_EQ(Entries(), 0);
  ASSERT_TRUE(QFile::remove(SettingsFile()));
  StartOnReturn();
  EXPECT_TRUE(Offers().empty()) << Offers()[0].Text.toStdString();
  EXPECT_EQ(Entries(), 0);
  EXPECT_FALSE(HoldsCustomer(TypedCustomer));
}

// A name ending in its own full stop ends a sentence with it alone.
TEST_F(SetAsideBooksTest, ANameEndingInAFullStopTakesNoSecond)
{
  Start();
  Books(false, false);
  AddCustomer(QStringLiteral("Tartak Sp. z o.o."));
  SaveAs(DataFile(), AsideCurrent, EncodeDateTime(2019, 3, 6, 9, 0, 0, 0));
  ASSERT_TRUE(SaveSettings(true));
  Books(true, false);
  SaveAs(Kept(), AsideCurrent, EncodeDateTime(2019, 3, 5, 9, 0, 0, 0));
  Boxes.Answers = {IDYES};
  Start();
  ASSERT_EQ(Offers().size(), 1u);
  const QString notice = Boxes.Calls.back().Text;
  EXPECT_TRUE(notice.endsWith(QStringLiteral("kontrahenci: Tartak Sp. z o.o."))) << notice.toStdString();
  for (const auto& call : Boxes.Calls)
    EXPECT_FALSE(call.Text.contains(QStringLiteral("o.o.."))) << call.Text.toStdString();
}

// A disk with room for a save of the data file but not for the data file
// kept aside and the copy written anew beside it: the offer of a copy that
// holds more says so and Nie is its default; Escape changes nothing. The
// small file system the test mounts goes, and the company folder is put
// back, however the test ends.
TEST_F(SetAsideBooksTest, RoomForASaveButNotForBothFilesMakesNieTheDefault)
{
  QTemporaryDir point;
  ASSERT_TRUE(point.isValid());
  const QByteArray mountPoint = QFile::encodeName(point.path());
  if (::mount("tmpfs", mountPoint.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=512k,mode=0700") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here (" << std::strerror(errno) << ")";
  struct TPutBack {
    QByteArray Point;
    QString Folder;
    ~TPutBack()
    {
      MyApp()->SetDataDirectory(Folder);
      ::umount2(Point.constData(), MNT_DETACH);
    }
  } putBack{mountPoint, MyApp()->DataDirectory()};
  MyApp()->SetDataDirectory(point.filePath(QStringLiteral("Korvane Zorbika")));
  Start();
  ASSERT_TRUE(SaveSettings(true));
  // Books of some size: the copy a purchase more.
  const auto books = [](bool purchase) {
    Books(purchase, false);
    for (int i = 1; i <= 150; ++i)
      AddCustomer(QStringLiteral("Przedsiębiorstwo Handlowe Numer %1 Spółka Jawna").arg(i));
  };
  books(false);
  SaveAs(DataFile(), AsideCurrent, EncodeDateTime(2019, 3, 6, 9, 0, 0, 0));
  books(true);
  SaveAs(Kept(), AsideCurrent, EncodeDateTime(2019, 3, 5, 9, 0, 0, 0));
  const QByteArray data = ReadFile(DataFile());
  constexpr qint64 Block = 4096;
  const auto blocks = [](qint64 size) { return (size + Block - 1) / Block * Block; };
  const qint64 save = blocks(QFileInfo(DataFile()).size());
  const qint64 both = save + blocks(QFileInfo(Kept()).size());
  ASSERT_GT(both - save, Block) << "the copy takes more than a block";
  // Filled to leave a save's room and a block.
  struct statvfs disk {};
  ASSERT_EQ(::statvfs(mountPoint.constData(), &disk), 0);
  const qint64 free = qint64(disk.f_bfree) * qint64(disk.f_frsize);
  const qint64 room = save + Block;
  ASSERT_GT(free, room);
  WriteFile(point.filePath(QStringLiteral("filler")), QByteArray(free - room, 'f'));
  ASSERT_EQ(::statvfs(mountPoint.constData(), &disk), 0);
  ASSERT_LT(qint64(disk.f_bfree) * qint64(disk.f_frsize), both);

  Boxes.Calls.clear();
  Boxes.PressEscape = true;
  Start();
  Boxes.PressEscape = false;
  ASSERT_EQ(Offers().size(), 1u);
  const QString offer = Offers()[0].Text;
  EXPECT_TRUE(offer.contains(QStringLiteral("Uwaga: na dysku z folderem firmy zostało tylko "))) << offer.toStdString();
  EXPECT_EQ(OfferDefault(Offers()[0]), IDNO) << "a Tak known to fail is not the default";
  EXPECT_EQ(ReadFile(DataFile()), data);
  EXPECT_EQ(Entries(), 0);
  EXPECT_FALSE(QFileInfo::exists(Kept(2)));
}

// A company whose settings cannot be written: "Nie pytaj o tę kopię" says
// the copy will be named again at the next start, and it is.
TEST_F(SetAsideBooksTest, AnAnswerTheSettingsCannotKeepIsSaidToComeAgain)
{
  DataFileBesideACopyHoldingMore();
  // The settings file made immutable: no settings file is written.
  if (!TestSupport::SetImmutable(SettingsFile(), true)) GTEST_SKIP() << "the file system keeps no immutable files";
  // Mutable again however the test ends, so that its folder goes.
  const std::unique_ptr<const QString, void (*)(const QString*)> mutableAgain(
      new QString(SettingsFile()), [](const QString* path) {
        TestSupport::SetImmutable(*path, false);
        delete path;
      });
  Boxes.Answers = {IDIGNORE};
  Start();
  ASSERT_EQ(Offers().size(), 1u);
  const QString told = Boxes.Calls.back().Text;
  EXPECT_TRUE(told.contains(QStringLiteral("nie udało się zachować w ustawieniach firmy"))) << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("zostanie zaproponowana ponownie"))) << told.toStdString();
  StartOnReturn();
  EXPECT_EQ(Offers().size(), 1u);
}

// The Tak and restore-window road with a restart after each step, Return
// answering every start: the older books with a customer typed after Nie
// beside a copy of the newer books of a later format. Tak takes the newer
// books; the restore window takes the older ones back, then the newer ones
// again; the settings are lost. Each start ends on the books the user last
// chose, and the first question names what each holds with Nie the default.
TEST_F(SetAsideBooksTest, TheRestoreWindowRoadEndsOnTheBooksLastChosen)
{
  Start();
  if (MainWindow == nullptr) Window = std::make_unique<TZK630KRV19>();
  Books(true, false);
  SaveAs(Kept(), AsideCurrent, EncodeDateTime(2019, 3, 5, 9, 0, 0, 0));
  Books(false, true);
  SaveAs(DataFile(), AsideEarlier, EncodeDateTime(2019, 3, 6, 9, 0, 0, 0));
  ASSERT_TRUE(SaveSettings(true));

  StartOnReturn();
  ASSERT_EQ(Offers().size(), 1u);
  EXPECT_EQ(OfferDefault(Offers()[0]), IDNO) << "each holds its own";
  EXPECT_TRUE(Offers()[0].Text.contains(TypedCustomer));
  EXPECT_TRUE(HoldsCustomer(TypedCustomer));
  // The user takes the newer books.
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  Start();
  EXPECT_EQ(Entries(), 1);
  EXPECT_FALSE(HoldsCustomer(TypedCustomer));
  ASSERT_TRUE(QFileInfo::exists(Kept(2)));
  StartOnReturn();
  EXPECT_TRUE(Offers().empty()) << Offers()[0].Text.toStdString();
  EXPECT_EQ(Entries(), 1);

  // The restore window: the older books back, the newer ones set aside.
  Boxes.Answers = {IDYES};
  RestoreLocally(Kept(2));
  EXPECT_TRUE(HoldsCustomer(TypedCustomer));
  ASSERT_TRUE(QFileInfo::exists(Kept(3)));
  StartOnReturn();
  EXPECT_TRUE(Offers().empty()) << Offers()[0].Text.toStdString();
  EXPECT_TRUE(HoldsCustomer(TypedCustomer));
  EXPECT_EQ(Entries(), 0);

  // She changes her mind: the newer books again.
  Boxes.Answers = {IDYES};
  RestoreLocally(Kept(3));
  EXPECT_EQ(Entries(), 1);
  StartOnReturn();
  EXPECT_TRUE(Offers().empty()) << Offers()[0].Text.toStdString();
  EXPECT_EQ(Entries(), 1);
  EXPECT_FALSE(HoldsCustomer(TypedCustomer));

  // The settings lost: the data file's own record holds; the start names
  // the missing settings file.
  ASSERT_TRUE(QFile::remove(SettingsFile()));
  StartOnReturn();
  EXPECT_TRUE(Offers().empty()) << Offers()[0].Text.toStdString();
  EXPECT_EQ(Entries(), 1);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("Brak pliku ustawień firmy")))
      << Boxes.Calls[0].Text.toStdString();
}

// Books the user set aside and later took back are hers again: after the
// restore window took the newer books back, their automatic backup of the
// close is the one offered when the data file is damaged, not an older one.
// A settings file brought back from between the two restores, marking the
// newer books set aside, is put right at the next start.
TEST_F(SetAsideBooksTest, BooksTakenBackAreOfferedWhenTheDataFileIsDamaged)
{
  const QString older = TakeTheNewerBooksBesideAnOlderBackup();
  ASSERT_EQ(Entries(), 1);
  Boxes.Answers = {IDYES};
  RestoreLocally(Kept(2));
  ASSERT_TRUE(HoldsCustomer(TypedCustomer));
  ASSERT_TRUE(SaveSettings(true));
  const QByteArray between = ReadFile(SettingsFile());
  Boxes.Answers = {IDYES};
  RestoreLocally(Kept(3));
  ASSERT_EQ(Entries(), 1);
  ASSERT_TRUE(SaveSettings(true));
  const QString newest = AutobackupFolder() + QStringLiteral("/autobackup 2019-03-09 10.00.00.bck");
  ASSERT_TRUE(QFile::copy(DataFile(), newest));
  const QByteArray data = ReadFile(DataFile());

  for (const bool settingsBetween : {false, true}) {
    SCOPED_TRACE(settingsBetween ? "the settings of between the restores" : "the settings as written");
    if (settingsBetween) {
      WriteFile(SettingsFile(), between);
      WriteFile(DataFile(), data);
      StartOnReturn();
      ASSERT_EQ(Entries(), 1);
      ASSERT_TRUE(SaveSettings(true));
    }
    WriteFile(DataFile(), QByteArray("not a data file"));
    StartOnReturn();
    ASSERT_FALSE(Boxes.Calls.empty());
    const QString offer = Boxes.Calls[0].Text;
    EXPECT_TRUE(offer.contains(newest)) << offer.toStdString();
    EXPECT_FALSE(offer.contains(older)) << offer.toStdString();
    EXPECT_EQ(Entries(), 1) << "Return restored the books last chosen";
    EXPECT_FALSE(HoldsCustomer(TypedCustomer));
  }
}

// An older automatic backup restored on purpose after a customer was typed:
// the file the restore set aside is not offered back, and the start ends on
// the restored books.
TEST_F(SetAsideBooksTest, ARestoredOlderBackupStaysRestored)
{
  const QString backup = StartBesideAnOlderBackup();
  Books(true, true);
  SaveAs(DataFile(), AsideCurrent, EncodeDateTime(2019, 3, 6, 9, 0, 0, 0));
  ASSERT_TRUE(SaveSettings(true));
  StartOnReturn();
  EXPECT_TRUE(Boxes.Calls.empty()) << Boxes.Calls[0].Text.toStdString();

  Boxes.Answers = {IDYES};
  RestoreLocally(backup);
  EXPECT_EQ(Entries(), 0);
  ASSERT_TRUE(QFileInfo::exists(Kept()));
  StartOnReturn();
  EXPECT_TRUE(Offers().empty()) << Offers()[0].Text.toStdString();
  EXPECT_EQ(Entries(), 0);
  EXPECT_FALSE(HoldsCustomer(TypedCustomer));
  // A settings copy from before the restore brought back: still restored.
  Settings()->SetKeptAsideCopies(QString());
  ASSERT_TRUE(SaveSettings(true));
  StartOnReturn();
  EXPECT_TRUE(Offers().empty()) << Offers()[0].Text.toStdString();
  EXPECT_EQ(Entries(), 0);
}

}  // namespace
}  // namespace ShellTest
