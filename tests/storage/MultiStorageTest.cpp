// The multi-company storage over a temporary data root: the index and the
// company folders, numbering, copying the company files, permissions.
#include "storage/MultiStorage.h"

#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "foundation/IniFile.h"
#include "platform/AtomicFile.h"
#include "tests/support/AgedLeftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>

namespace {

using Multistorage::EMultiStorageError;
using Multistorage::TMultiStorage;
using Multistorage::TMultiStorageItem;

// Gives the permission bits alone, the file type masked off, or -1 where stat fails, so a missing
// path can never match an expected mode such as 0600.
int ModeOf(const QString& path)
{
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
}

// Every test gets its own fixture and so its own temporary data root, which doubles as the
// program's working folder; companies are its numbered subfolders.
class MultiStorageTest : public testing::Test {
protected:
  // The pinned time shows up in expected values: the deletion mark reads "2024-03-05 14:07:09" and
  // a backup folder put aside is named "Autobackup_20240305 140709". Changing it here breaks those
  // checks.
  MultiStorageTest() : Clock(EncodeDateTime(2024, 3, 5, 14, 7, 9, 0))
  {
    Storage.UseDataRoot(Root.path());
    // These names are what import and export copy. Most tests leave legacy.dat out on purpose,
    // which covers a switched file that does not exist.
    for (const char* name : {"zk.dat", "zk.ini", "legacy.dat"}) Storage.AddSwitchedFile(QLatin1String(name));
    Storage.AddSwitchedFolder(QStringLiteral("Autobackup"));
  }
  // The fault hook is static and outlives the test. A failed ASSERT leaves a test before its own
  // reset, so without this one the next test would run with a hook that may refer to dead local
  // variables.
  ~MultiStorageTest() override { Platform::TAtomicFile::SetFaultHook(nullptr); }

  QString Path(const QString& relative) const { return Root.filePath(relative); }

  // Makes the parent folders first, so writing "002/zk.dat" also creates the folder 002, without
  // an "info" file. Existing content is replaced. A failed ASSERT here returns from this helper
  // only; the calling test goes on, already marked as failed.
  void Write(const QString& relative, const QByteArray& content) const
  {
    QDir().mkpath(QFileInfo(Path(relative)).absolutePath());
    QFile file(Path(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  // The marker text keeps a file that cannot be opened apart from an empty one, which would
  // otherwise both read as an empty array.
  QByteArray Read(const QString& relative) const
  {
    QFile file(Path(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  // A company folder with its "info" file.
  void Company(const QString& name, const QString& description) const
  {
    // The description goes in raw, with no escaping, so it must not contain a line break.
    Write(name + QStringLiteral("/info"), "[INFO]\nDescription=" + description.toUtf8() + "\n");
  }
  void Index(const QByteArray& content) const { Write(QStringLiteral("multistorage.info"), content); }

  // Keeps the order of the storage's own list, so comparing with it checks the sorting as well as
  // the content.
  QStringList Names() const
  {
    QStringList names;
    for (int i = 0; i < Storage.ItemCount(); ++i) names << Storage.ItemAt(i)->GetName();
    return names;
  }
  // Hidden entries are included because the writer's temporary files and its journal start with a
  // dot; a comparison before and after a copy would miss them otherwise. Sorting makes the lists
  // comparable.
  QStringList FolderEntries(const QString& relative) const
  {
    return QDir(Path(relative)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
  }

  TPinnedClock Clock;
  // Members are destroyed in reverse order, so Storage goes before Root deletes the folder that
  // Storage points to.
  QTemporaryDir Root;
  TMultiStorage Storage;
};

// One Storage serves all the rows, so LoadIndex must also drop whatever the row before had set:
// companies, mode and selection.
TEST_F(MultiStorageTest, LoadIndexDecidesModeAndSelection)
{
  struct TRow {
    const char* Name;
    bool Companies;
    const char* Index;  // null: no index file
    int Mode;
    // Null means that no company may be selected; in this table that goes with mode 1.
    const char* Selected;
  };
  // Mode and selection fall back separately. A mode of 7 or none gives 1 while the selected 002 is
  // kept; a selected 009 without a folder gives the first company, 001, while mode 2 is kept. With
  // no companies, or an index that is missing or empty, both are reset.
  const TRow rows[] = {
      {"NoIndexFile", true, nullptr, 1, nullptr},
      {"EmptyIndexFile", true, "", 1, nullptr},
      {"NoCompanies", false, "[INFO]\nMode=2\nSelectedItem=001\n", 1, nullptr},
      {"Multiple", true, "[INFO]\nMode=2\nSelectedItem=002\n", 2, "002"},
      {"SelectedNamesNoFolder", true, "[INFO]\nMode=2\nSelectedItem=009\n", 2, "001"},
      {"InvalidMode", true, "[INFO]\nMode=7\nSelectedItem=002\n", 1, "002"},
      {"NoMode", true, "[INFO]\nSelectedItem=002\n", 1, "002"},
      {"Single", true, "[INFO]\nMode=1\n", 1, "001"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    // This removes the root folder itself, not just its content, so it has to be made again before
    // the row is laid out.
    QDir(Root.path()).removeRecursively();
    QDir().mkpath(Root.path());
    if (row.Companies) {
      // Created in the reverse of name order, so a fallback to 001 cannot come from the order of
      // creation.
      Company(QStringLiteral("002"), QStringLiteral("Beta"));
      Company(QStringLiteral("001"), QStringLiteral("Alfa"));
    }
    // A null pointer writes no file, while "" writes an empty one; the first two rows differ in
    // just this.
    if (row.Index != nullptr) Index(row.Index);
    Storage.LoadIndex();
    EXPECT_EQ(Storage.GetMode(), row.Mode);
    if (row.Selected == nullptr) {
      EXPECT_EQ(Storage.GetSelectedItem(), nullptr);
    } else {
      ASSERT_NE(Storage.GetSelectedItem(), nullptr);
      EXPECT_EQ(Storage.GetSelectedItem()->GetName(), QLatin1String(row.Selected));
    }
    // A selected company decides the folder in mode 2 alone. "Multiple" expects the root plus
    // "002/", while "InvalidMode" also has 002 selected and still expects the root. The result
    // ends with a slash in both cases.
    const QString expectedFolder = row.Mode == 2 ? Path(QLatin1String(row.Selected)) + u'/' : Root.path() + u'/';
    EXPECT_EQ(Storage.GetDataFolder(), expectedFolder);
  }
}

TEST_F(MultiStorageTest, OnlyThreeDigitFoldersWithInfoAreCompanies)
{
  // The folders 012 and 1a2 stay empty here. 012 has a valid number and is left out just because
  // it lacks its "info" file, which it gets further down.
  for (const char* name : {"01", "0001", "abc", "012", "1a2"}) QDir().mkpath(Path(QLatin1String(name)));
  // With an "info" file inside, 0001 and 01 can be turned down for nothing but the length of their
  // names.
  Write(QStringLiteral("0001/info"), "[INFO]\nDescription=x\n");
  Write(QStringLiteral("01/info"), "[INFO]\nDescription=x\n");
  Write(QStringLiteral("004"), "a file, not a folder");
  Company(QStringLiteral("013"), QStringLiteral("Trzynasta"));
  Company(QStringLiteral("003"), QStringLiteral("Trzecia"));
  Storage.ScanFolders();
  EXPECT_EQ(Names(), (QStringList{"003", "013"}));
  EXPECT_EQ(Storage.ItemAt(1)->GetDescription(), QStringLiteral("Trzynasta"));
  // A repeated scan must pick up the new company and place it by name, between 003 and 013, not at
  // the end.
  Company(QStringLiteral("012"), QStringLiteral("Dwunasta"));
  Storage.ScanFolders();
  EXPECT_EQ(Names(), (QStringList{"003", "012", "013"}));
}

TEST_F(MultiStorageTest, NewCompaniesTakeTheLowestFreeNumber)
{
  Company(QStringLiteral("001"), QStringLiteral("Alfa"));
  Company(QStringLiteral("003"), QStringLiteral("Gamma"));
  Storage.ScanFolders();
  // 001 and 003 exist on disk, so the gap at 002 is filled first.
  TMultiStorageItem* second = Storage.AddItem();
  EXPECT_EQ(second->GetName(), QStringLiteral("002"));
  EXPECT_TRUE(second->GetDescription().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("002"))));  // nothing written yet
  // 002 has no folder yet but is taken by the listed item, and 003 by its folder, so the next free
  // number is 004.
  EXPECT_EQ(Storage.AddItem()->GetName(), QStringLiteral("004"));

  // A deleted company keeps its folder and data, and with them its number.
  second->SetDescription(QStringLiteral("Beta"));
  ASSERT_TRUE(second->WriteInfo());
  Write(QStringLiteral("002/zk.dat"), "beta data");
  ASSERT_TRUE(second->Delete());
  EXPECT_EQ(Names(), (QStringList{"001", "003", "004"}));
  EXPECT_EQ(Read(QStringLiteral("002/zk.dat")), QByteArray("beta data"));
  // 002 is no longer listed but its folder still holds the number, 003 is a company, and 004 is
  // listed without a folder. That leaves 005.
  EXPECT_EQ(Storage.AddItem()->GetName(), QStringLiteral("005"));
  // A scan rebuilds the list from the disk. 004 and 005 were never written, so they vanish and 004
  // is free again.
  Storage.ScanFolders();
  EXPECT_EQ(Names(), (QStringList{"001", "003"}));
  EXPECT_EQ(Storage.AddItem()->GetName(), QStringLiteral("004"));
}

// A folder's kind by what it holds: an "info" file lists it, the deletion
// mark makes it no company whatever else it holds, and company files with
// neither keep it apart. The index lists and selects a folder kept apart
// only in multiple mode; its description is written back by WriteInfo.
TEST_F(MultiStorageTest, FoldersWithoutInfoAreKeptApartAndTheDeletionMarkWins)
{
  // Lays out one folder of each kind. 001 and 008 are companies, 008 without any data yet; 002 and
  // 003 hold company files but no "info"; 004 and 005 carry the deletion mark, 004 with its "info"
  // still there. 006 is empty and 007 has just a switched folder, so neither holds a company file
  // and both must appear in no list.
  const auto lay = [this] {
    QDir(Root.path()).removeRecursively();
    QDir().mkpath(Root.path());
    Company(QStringLiteral("001"), QStringLiteral("Alfa"));
    Write(QStringLiteral("001/zk.dat"), "alfa");
    Write(QStringLiteral("002/zk.dat"), "tłumacz");  // the info lost
    Write(QStringLiteral("003/zk.ini"), "[COMPANY]\n");
    Company(QStringLiteral("004"), QStringLiteral("Usunięta w pół drogi"));
    Write(QStringLiteral("004/deleted"), "[INFO]\n");
    Write(QStringLiteral("005/deleted"), "[INFO]\n");
    Write(QStringLiteral("005/zk.dat"), "usunięta");
    QDir().mkpath(Path(QStringLiteral("006")));
    QDir().mkpath(Path(QStringLiteral("007/Autobackup")));
    Company(QStringLiteral("008"), QStringLiteral("Nowa"));  // never opened
  };
  lay();
  Storage.ScanFolders();
  EXPECT_EQ(Names(), (QStringList{"001", "008"}));
  // 004 is missing from both lists although it has an "info" file, and 005 although it has company
  // data: the mark is looked at before either.
  EXPECT_EQ(Storage.GetFoldersWithoutInfo(), (QStringList{"002", "003"}));
  EXPECT_FALSE(Storage.ItemAt(0)->InfoMissing());

  const struct {
    const char* Name;
    const char* Index;
    int Mode;
    const char* Selected;
    QStringList Listed;
    QStringList Apart;
  } rows[] = {
      {"the index selects a folder without info", "[INFO]\nMode=2\nSelectedItem=002\n", 2, "002",
       {"001", "002", "008"}, {"003"}},
      {"single mode lists nothing unasked", "[INFO]\nMode=1\nSelectedItem=002\n", 1, "001", {"001", "008"},
       {"002", "003"}},
      {"a deleted folder is never selected", "[INFO]\nMode=2\nSelectedItem=005\n", 2, "001", {"001", "008"},
       {"002", "003"}},
  };
  // The folders are not laid out again between rows. 002 is listed in the first row and apart
  // again in the second, which also shows that loading wrote nothing into it.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Index(row.Index);
    Storage.LoadIndex();
    EXPECT_EQ(Storage.GetMode(), row.Mode);
    EXPECT_EQ(Names(), row.Listed);
    EXPECT_EQ(Storage.GetFoldersWithoutInfo(), row.Apart);
    ASSERT_NE(Storage.GetSelectedItem(), nullptr);
    EXPECT_EQ(Storage.GetSelectedItem()->GetName(), QLatin1String(row.Selected));
  }

  // The one company left, its info lost: still several companies' mode.
  for (const char* name : {"001", "003", "008"}) QDir(Path(QLatin1String(name))).removeRecursively();
  // 004 to 007 are still there but none of them counts, so 002 is the sole candidate. It has to be
  // listed before the storage decides that there are no companies, or the mode would drop to 1 as
  // in the "NoCompanies" row above.
  Index("[INFO]\nMode=2\nSelectedItem=002\n");
  Storage.LoadIndex();
  EXPECT_EQ(Storage.GetMode(), TMultiStorage::ModeMultiple);
  ASSERT_EQ(Names(), QStringList{"002"});
  TMultiStorageItem* lost = Storage.GetSelectedItem();
  ASSERT_EQ(lost, Storage.ItemAt(0));
  EXPECT_TRUE(lost->InfoMissing());
  EXPECT_EQ(Storage.GetDataFolder(), Path(QStringLiteral("002/")));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("002/info")))) << "nothing written at the start";
  lost->SetDescription(QStringLiteral("Biuro Tłumaczeń"));
  ASSERT_TRUE(lost->WriteInfo());
  EXPECT_FALSE(lost->InfoMissing());
  // A second storage shares no memory with the first, so what it reports can only have come from
  // the files.
  TMultiStorage reread;
  reread.UseDataRoot(Root.path());
  reread.AddSwitchedFile(QStringLiteral("zk.dat"));
  reread.LoadIndex();
  ASSERT_EQ(reread.ItemCount(), 1);
  EXPECT_EQ(reread.ItemAt(0)->GetDescription(), QStringLiteral("Biuro Tłumaczeń"));
  EXPECT_FALSE(reread.ItemAt(0)->InfoMissing());

  // Apart folders brought back or left deleted, each for good.
  lay();
  Storage.ScanFolders();
  // Moves the folder from the apart list to the companies and returns the new item, or null where
  // the name is not in the apart list. Nothing lasting happens until the description is set and
  // WriteInfo has run.
  TMultiStorageItem* back = Storage.ListFolderWithoutInfo(QStringLiteral("002"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Names(), (QStringList{"001", "002", "008"})) << "in name order";
  EXPECT_EQ(Storage.ListFolderWithoutInfo(QStringLiteral("002")), nullptr) << "listed already";
  EXPECT_EQ(Storage.ListFolderWithoutInfo(QStringLiteral("005")), nullptr) << "deleted";
  EXPECT_FALSE(Storage.MarkFolderDeleted(QStringLiteral("001"))) << "a listed company is deleted by DeleteItem";
  ASSERT_TRUE(Storage.MarkFolderDeleted(QStringLiteral("003")));
  // Both apart folders are now settled in different ways: 002 was listed and 003 was marked as
  // deleted.
  EXPECT_TRUE(Storage.GetFoldersWithoutInfo().isEmpty());
  EXPECT_EQ(Read(QStringLiteral("003/zk.ini")), QByteArray("[COMPANY]\n")) << "its files stay";
  back->SetDescription(QStringLiteral("Biuro"));
  ASSERT_TRUE(back->WriteInfo());
  // The same result from a fresh scan shows that it rests on the files, the new "info" in 002 and
  // the mark in 003, and not on the list in memory.
  Storage.ScanFolders();
  EXPECT_EQ(Names(), (QStringList{"001", "002", "008"}));
  EXPECT_TRUE(Storage.GetFoldersWithoutInfo().isEmpty());
}

// Deleting writes the mark before it removes the "info" file: the company
// stays deleted through any later scan, is not kept apart as one whose
// description was lost, and keeps its files and its number. Where either
// write fails nothing changes.
TEST_F(MultiStorageTest, ADeletedCompanyStaysDeleted)
{
  Company(QStringLiteral("001"), QStringLiteral("Alfa"));
  Company(QStringLiteral("002"), QStringLiteral("Beta"));
  Write(QStringLiteral("002/zk.dat"), "beta data");
  Write(QStringLiteral("002/zk.ini"), "[COMPANY]\n");
  Index("[INFO]\nMode=2\nSelectedItem=001\n");
  Storage.LoadIndex();
  ASSERT_EQ(Names(), (QStringList{"001", "002"}));
  ASSERT_TRUE(Storage.ItemAt(1)->Delete());
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("002/info"))));
  // The mark is an INI file that keeps the description and the time of deletion, since the "info"
  // file that held the description is removed.
  TMemIniFile mark(Path(QStringLiteral("002/deleted")));
  EXPECT_EQ(mark.ReadString(QStringLiteral("INFO"), QStringLiteral("Description"), QString()), QStringLiteral("Beta"));
  EXPECT_EQ(mark.ReadString(QStringLiteral("INFO"), QStringLiteral("Deleted"), QString()),
            QStringLiteral("2024-03-05 14:07:09"));
  EXPECT_EQ(ModeOf(Path(QStringLiteral("002/deleted"))), 0600);
  EXPECT_TRUE(Storage.IsMarkedDeleted(QStringLiteral("002")));
  // The second round is a start after a start: loading must leave the mark alone and not bring the
  // company back.
  for (int start = 0; start < 2; ++start) {
    Storage.LoadIndex();
    EXPECT_EQ(Names(), QStringList{"001"});
    EXPECT_TRUE(Storage.GetFoldersWithoutInfo().isEmpty());
  }
  EXPECT_EQ(Read(QStringLiteral("002/zk.dat")), QByteArray("beta data"));
  // 002 is in no list any more, yet its folder still takes the number.
  EXPECT_EQ(Storage.AddItem()->GetName(), QStringLiteral("003"));

  // The mark cannot be written: nothing changes.
  Storage.LoadIndex();
  // The reload dropped the unsaved 003, so a count of 1 below means that this company alone is
  // left.
  TMultiStorageItem* alfa = Storage.ItemAt(0);
  // A hook that returns false makes that step fail. Refusing Create stops the mark before any file
  // exists, so the deletion must give up with "info" still in place.
  Platform::TAtomicFile::SetFaultHook([](Platform::TAtomicStep step, qint64) { return step != Platform::TAtomicStep::Create; });
  EXPECT_FALSE(Storage.DeleteItem(alfa));
  Platform::TAtomicFile::SetFaultHook(nullptr);
  EXPECT_EQ(Storage.ItemCount(), 1);
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("001/info"))));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("001/deleted"))));
  // The info cannot be removed (a folder in its place): the mark goes again.
  ASSERT_TRUE(QFile::remove(Path(QStringLiteral("001/info"))));
  // The file inside keeps the folder from being removed as an empty one, so removing "info" fails
  // even for a user with full rights.
  Write(QStringLiteral("001/info/x"), "x");
  // The mark can be written this time and the failure comes after it. A mark left behind would
  // delete the company at the next scan, so it has to be taken back.
  EXPECT_FALSE(Storage.DeleteItem(alfa));
  EXPECT_EQ(Storage.ItemCount(), 1);
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("001/deleted"))));
  // A new company whose folder was never made, or holds nothing yet (its
  // first write failed), needs no mark: it goes where none can be written.
  TMultiStorageItem* unmade = Storage.AddItem();
  // The number is 003, as 001 is listed and 002 has its folder. Deleting must not create the
  // folder just to put a mark in it.
  ASSERT_TRUE(Storage.DeleteItem(unmade));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("003"))));
  TMultiStorageItem* empty = Storage.AddItem();
  ASSERT_TRUE(QDir().mkpath(empty->GetFolder()));
  // With Create refused a mark could not be written, so success here shows that none was needed
  // for the empty folder.
  Platform::TAtomicFile::SetFaultHook([](Platform::TAtomicStep step, qint64) { return step != Platform::TAtomicStep::Create; });
  EXPECT_TRUE(Storage.DeleteItem(empty));
  Platform::TAtomicFile::SetFaultHook(nullptr);
  EXPECT_EQ(Storage.ItemCount(), 1);
}

TEST_F(MultiStorageTest, NoNumberPast999)
{
  // Numbers are taken by listed companies and by folders alike.
  QDir(Root.path()).mkdir(QStringLiteral("500"));
  // 998 companies use up every number from 001 to 999 except 500, which the bare folder holds. Up
  // to 499 a company's index is its number less one; from 501 on it is its number less two, so
  // index 997 is 999.
  for (int n = 1; n < 999; ++n) Storage.AddItem();
  EXPECT_EQ(Storage.ItemAt(498)->GetName(), QStringLiteral("499"));
  EXPECT_EQ(Storage.ItemAt(499)->GetName(), QStringLiteral("501"));
  EXPECT_EQ(Storage.ItemAt(997)->GetName(), QStringLiteral("999"));
  // The failed call must leave the list as it was, without a half-made item.
  EXPECT_THROW(Storage.AddItem(), EMultiStorageError);
  EXPECT_EQ(Storage.ItemCount(), 998);
  // Index 9 is 010. It never had a folder, so deleting it really frees the number, unlike a
  // company with data.
  ASSERT_TRUE(Storage.DeleteItem(Storage.ItemAt(9)));
  EXPECT_EQ(Storage.AddItem()->GetName(), QStringLiteral("010"));
  EXPECT_THROW(Storage.AddItem(), EMultiStorageError);
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("1000"))));
}

TEST_F(MultiStorageTest, FindsIgnoringLetterCaseAndSelectsOnlyListedItems)
{
  // Ł and Ą lie outside ASCII, so a comparison that folds only A to Z would fail here.
  Company(QStringLiteral("001"), QStringLiteral("Firma Łąka"));
  Storage.ScanFolders();
  EXPECT_EQ(Storage.FindByDescription(QStringLiteral("FIRMA ŁĄKA")), Storage.ItemAt(0));
  // The whole description must match; a part of it at the start is not enough.
  EXPECT_EQ(Storage.FindByDescription(QStringLiteral("Firma")), nullptr);
  EXPECT_EQ(Storage.FindByName(QStringLiteral("001")), Storage.ItemAt(0));
  TMultiStorage other;
  // Has the same name as the listed company but belongs to another storage. Selecting and deleting
  // must go by the item itself, or a stranger's item would act on company 001.
  TMultiStorageItem foreign(&other, QStringLiteral("001"));
  EXPECT_FALSE(Storage.SelectItem(&foreign));
  EXPECT_FALSE(Storage.DeleteItem(&foreign));
  // Scanning alone selects nothing, so a null here also shows that the refused call left no trace.
  EXPECT_EQ(Storage.GetSelectedItem(), nullptr);
  EXPECT_TRUE(Storage.ItemAt(0)->Select());
  EXPECT_EQ(Storage.GetSelectedItem(), Storage.ItemAt(0));
}

TEST_F(MultiStorageTest, IndexAndInfosRoundTripAsTheUsersOwnFiles)
{
  // The data root does not exist yet: writing a company creates it.
  TMultiStorage storage;
  const QString root = Path(QStringLiteral("data/Korvane Zorbika"));
  storage.UseDataRoot(root);
  TMultiStorageItem* item = storage.AddItem();
  // The quotes must survive the INI file, while the line break would split the value over two
  // lines; it comes back as a space.
  item->SetDescription(QStringLiteral("Spółka \"A\"\nB"));
  storage.SetMode(TMultiStorage::ModeMultiple);
  ASSERT_TRUE(item->Select());
  // WriteInfo is never called for this item, yet 001/info exists afterwards: with true, saving the
  // index writes the companies' "info" files too and creates the folders they need.
  ASSERT_TRUE(storage.SaveIndex(true));
  // Folders are 0700 and files 0600, so other users of the machine can neither list nor read
  // company data.
  EXPECT_EQ(ModeOf(root), 0700);
  EXPECT_EQ(ModeOf(root + QStringLiteral("/001")), 0700);
  EXPECT_EQ(ModeOf(root + QStringLiteral("/001/info")), 0600);
  EXPECT_EQ(ModeOf(root + QStringLiteral("/multistorage.info")), 0600);

  TMultiStorage reread;
  // The root is given with a slash at its end this time; the data folder below must still have a
  // single slash between its parts.
  reread.UseDataRoot(root + u'/');
  reread.LoadIndex();
  EXPECT_EQ(reread.GetMode(), TMultiStorage::ModeMultiple);
  ASSERT_EQ(reread.ItemCount(), 1);
  EXPECT_EQ(reread.GetSelectedItem(), reread.ItemAt(0));
  EXPECT_EQ(reread.ItemAt(0)->GetDescription(), QStringLiteral("Spółka \"A\" B"));
  EXPECT_EQ(reread.GetDataFolder(), root + QStringLiteral("/001/"));

  // An index that cannot be written, or an info that cannot, is false.
  storage.SetIndexFile(Path(QStringLiteral("missing/multistorage.info")));
  EXPECT_FALSE(storage.SaveIndex(false));
  // A file standing where the root folder should be fails for any user, whereas a folder without
  // write permission would not stop root.
  Write(QStringLiteral("blocker"), "a file where the root should be");
  TMultiStorage blocked;
  blocked.UseDataRoot(Path(QStringLiteral("blocker")));
  EXPECT_FALSE(blocked.AddItem()->WriteInfo());
  EXPECT_FALSE(blocked.SaveIndex(true));
}

TEST_F(MultiStorageTest, ImportAndExportCopyTheCompanyFiles)
{
  Write(QStringLiteral("zk.dat"), "single data");
  Write(QStringLiteral("zk.ini"), "[S]\nx=1\n");
  Write(QStringLiteral("Autobackup/old.zip"), "backup");
  // The new item has number 001 and no folder yet; the import has to make it.
  TMultiStorageItem* item = Storage.AddItem();
  ASSERT_TRUE(item->ImportFromWorkingFolder());
  EXPECT_EQ(Read(QStringLiteral("001/zk.dat")), QByteArray("single data"));
  EXPECT_EQ(Read(QStringLiteral("001/zk.ini")), QByteArray("[S]\nx=1\n"));
  // A switched file missing from the source is passed over and does not fail the copy.
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("001/legacy.dat"))));
  EXPECT_EQ(ModeOf(Path(QStringLiteral("001"))), 0700);
  EXPECT_EQ(ModeOf(Path(QStringLiteral("001/zk.dat"))), 0600);
  // The company starts a fresh, empty automatic-backup folder.
  EXPECT_EQ(FolderEntries(QStringLiteral("001")), (QStringList{"Autobackup", "zk.dat", "zk.ini"}));
  EXPECT_TRUE(FolderEntries(QStringLiteral("001/Autobackup")).isEmpty());
  EXPECT_EQ(ModeOf(Path(QStringLiteral("001/Autobackup"))), 0700);

  // Exporting keeps the program's own legacy.dat and puts its backups aside.
  Write(QStringLiteral("legacy.dat"), "own legacy");
  Write(QStringLiteral("001/zk.dat"), "company data");
  ASSERT_TRUE(item->ExportToWorkingFolder());
  EXPECT_EQ(Read(QStringLiteral("zk.dat")), QByteArray("company data"));
  // The company has no legacy.dat to put in its place, so the existing one is left alone and not
  // deleted.
  EXPECT_EQ(Read(QStringLiteral("legacy.dat")), QByteArray("own legacy"));
  // The old folder is renamed with the pinned time in its name, and a new empty one takes its
  // place, so the program's backups do not mix with the company's.
  EXPECT_EQ(Read(QStringLiteral("Autobackup_20240305 140709/old.zip")), QByteArray("backup"));
  EXPECT_TRUE(FolderEntries(QStringLiteral("Autobackup")).isEmpty());

  // Twice within one second: the stamped name is taken, so the folder stays.
  Write(QStringLiteral("Autobackup/new.zip"), "newer");
  ASSERT_TRUE(item->ExportToWorkingFolder());
  // The clock has not moved, so the stamped name is the same as before. Neither set of backups may
  // be overwritten or merged, and the export still succeeds.
  EXPECT_EQ(Read(QStringLiteral("Autobackup/new.zip")), QByteArray("newer"));
  EXPECT_EQ(Read(QStringLiteral("Autobackup_20240305 140709/old.zip")), QByteArray("backup"));
}

TEST_F(MultiStorageTest, AFailedCopyLeavesNoPartialFile)
{
  Write(QStringLiteral("zk.dat"), "new data");
  Write(QStringLiteral("zk.ini"), "new ini");
  Company(QStringLiteral("001"), QStringLiteral("Alfa"));
  Write(QStringLiteral("001/zk.dat"), "old data");
  Write(QStringLiteral("001/zk.ini"), "old ini");
  Storage.ScanFolders();
  TMultiStorageItem* item = Storage.ItemAt(0);
  // Taken with hidden entries, so a temporary file left by a failed copy would show up as a
  // difference.
  const QStringList before = FolderEntries(QStringLiteral("001"));

  // Writing the second file fails: neither target has changed.
  int writes = 0;
  // Other steps pass without being counted, as the || stops early. The first Write makes the
  // counter 1 and passes, the second makes it 2 and fails, and later ones would pass again.
  Platform::TAtomicFile::SetFaultHook([&writes](Platform::TAtomicStep step, qint64 /*written*/) {
    return step != Platform::TAtomicStep::Write || ++writes != 2;
  });
  // The first file was already written in full when the second failed. zk.dat can still hold its
  // old data only because no target is replaced until all the copies are ready.
  EXPECT_THROW(item->ImportFromWorkingFolder(), EFileError);
  Platform::TAtomicFile::SetFaultHook(nullptr);
  EXPECT_EQ(Read(QStringLiteral("001/zk.dat")), QByteArray("old data"));
  EXPECT_EQ(Read(QStringLiteral("001/zk.ini")), QByteArray("old ini"));
  EXPECT_EQ(FolderEntries(QStringLiteral("001")), before);

  // A source file another program holds locked is not read at all.
  QFile locked(Path(QStringLiteral("zk.ini")));
  ASSERT_TRUE(locked.open(QIODevice::ReadOnly));
  // flock ties the lock to the open file, so a second open of the same file conflicts with it even
  // within one process; the test can thus play the other program. LOCK_NB makes a failure show at
  // once instead of waiting.
  ASSERT_EQ(::flock(locked.handle(), LOCK_EX | LOCK_NB), 0);
  // Written out instead of using EXPECT_THROW because the message is checked too: it must name the
  // locked file.
  try {
    item->ImportFromWorkingFolder();
    ADD_FAILURE() << "copied a locked file";
  } catch (const EFileError& error) {
    EXPECT_TRUE(error.Message().contains(QStringLiteral("zk.ini"))) << error.Message().toStdString();
  }
  // Closing the file releases the lock, which the last import below depends on.
  locked.close();
  EXPECT_EQ(Read(QStringLiteral("001/zk.dat")), QByteArray("old data"));
  EXPECT_EQ(FolderEntries(QStringLiteral("001")), before);

  // The same import now succeeds, so neither failure left anything that blocks a later copy.
  ASSERT_TRUE(item->ImportFromWorkingFolder());
  EXPECT_EQ(Read(QStringLiteral("001/zk.ini")), QByteArray("new ini"));
}

// A folder a pair write left neither finished nor put back (its record, or a
// kept previous file alone) is no source and no target of a copy: nothing
// is copied, no folder made, and the refusal names the folder and the files.
TEST_F(MultiStorageTest, AFolderWhosePairMayBeTwoCompaniesTakesNoPartInACopy)
{
  Write(QStringLiteral("zk.dat"), "single data");
  Company(QStringLiteral("001"), QStringLiteral("Alfa"));
  Write(QStringLiteral("001/zk.dat"), "company data");
  Storage.ScanFolders();
  TMultiStorageItem* alfa = Storage.ItemAt(0);
  // The first two rows spoil the source of an import, the third the target of an export.
  const struct {
    const char* Name;
    const char* Left;  // what the pair write left
    bool IntoTheWorkingFolder;
  } rows[] = {
      {"a record in the source", "001/.zk-pair-journal", false},
      {"a kept previous file in the source", ".zk.ini.zk-pair-previous", false},
      {"a record in the target", ".zk-pair-journal", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Write(QLatin1String(row.Left), "left");
    // The folder the refusal must name: the company folder for "001/.zk-pair-journal" and the data
    // root for the other two.
    const QString folder = QFileInfo(Path(QLatin1String(row.Left))).absolutePath();
    // An import needs a new company as its target; the export uses the existing one, so null here
    // also tells the checks below that there is no new folder to look for.
    TMultiStorageItem* fresh = row.IntoTheWorkingFolder ? nullptr : Storage.AddItem();
    try {
      if (row.IntoTheWorkingFolder) {
        alfa->ExportToWorkingFolder();
      } else if (folder == Path(QStringLiteral("001"))) {
        // Copies straight from another company's folder, the one case here where the source is not
        // the working folder.
        fresh->ImportFrom(folder);
      } else {
        fresh->ImportFromWorkingFolder();
      }
      ADD_FAILURE() << "copied";
    } catch (const Multistorage::ECompanyCopyPairApart& refused) {
      EXPECT_EQ(refused.Folder(), folder);
      EXPECT_EQ(refused.Files(), QStringList{QFileInfo(Path(QLatin1String(row.Left))).fileName()});
    }
    EXPECT_EQ(Read(QStringLiteral("zk.dat")), QByteArray("single data"));
    EXPECT_EQ(Read(QStringLiteral("001/zk.dat")), QByteArray("company data"));
    if (fresh != nullptr) {
      // The refusal has to come before the target folder is made; an empty numbered folder would
      // otherwise keep its number taken.
      EXPECT_FALSE(QFileInfo::exists(fresh->GetFolder())) << "no folder made for the new company";
      Storage.DeleteItem(fresh);
    }
    // Taken away so that the next row is refused for its own leftover alone, and so that the
    // export after the loop can run.
    QFile::remove(Path(QLatin1String(row.Left)));
  }
  // The folders clean, the copy runs.
  ASSERT_TRUE(alfa->ExportToWorkingFolder());
  EXPECT_EQ(Read(QStringLiteral("zk.dat")), QByteArray("company data"));
}

// A copy killed at any point is finished or rolled back by the next start's
// clean-up: the company holds the old set or the new set, never a mix, and no
// temporary file or journal stays behind.
TEST_F(MultiStorageTest, AnInterruptedCopyIsFinishedOrRolledBackAtStart)
{
  // In this style the child is a plain fork that runs the statement at once, with the folders and
  // the item already set up. The hook is set in the child and never reaches this process.
  testing::FLAGS_gtest_death_test_style = "fast";
  // The journal is the turning point. Killed while creating it, the copy has left just its
  // temporary files, which are thrown away, and the old set stays. Killed once it is in place, the
  // copy can be finished from it, and the new set wins whether or not a file had already been
  // renamed.
  const struct {
    const char* Name;
    Platform::TAtomicStep Step;  // the process dies at the journal's step
    bool OneRenamed;             // and one file was already in place
    bool NewSet;
  } cases[] = {
      {"BeforeTheJournal", Platform::TAtomicStep::Create, false, false},
      {"JournalInPlace", Platform::TAtomicStep::SyncFolder, false, true},
      {"AfterTheFirstRename", Platform::TAtomicStep::SyncFolder, true, true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    QDir(Root.path()).removeRecursively();
    QDir().mkpath(Root.path());
    Write(QStringLiteral("zk.dat"), "new data");
    Write(QStringLiteral("zk.ini"), "new ini");
    Company(QStringLiteral("001"), QStringLiteral("Alfa"));
    Write(QStringLiteral("001/zk.dat"), "old data");
    Write(QStringLiteral("001/zk.ini"), "old ini");
    Write(QStringLiteral("001/notes.txt"), "kept");
    Storage.ScanFolders();
    const QStringList before = FolderEntries(QStringLiteral("001"));
    TMultiStorageItem* item = Storage.ItemAt(0);
    EXPECT_EXIT(
        {
          int creates = 0;
          // The third file made is the journal; the first two are the copies.
          Platform::TAtomicFile::SetFaultHook([&](Platform::TAtomicStep step, qint64) {
            if (step == Platform::TAtomicStep::Create) ++creates;
            // The counter stays at 3 after the journal is created, so a SyncFolder seen then is
            // the journal's own. _exit runs no destructors, as in a real kill; otherwise the child
            // would delete the temporary root that the parent still needs. Code 0 means the chosen
            // step was reached, while an import that runs to its end leaves with 1 or throws, and
            // either fails the test.
            if (creates == 3 && step == row.Step) ::_exit(0);
            return true;
          });
          item->ImportFromWorkingFolder();
          ::_exit(1);
        },
        testing::ExitedWithCode(0), "");
    if (row.OneRenamed) {
      // The name has a random ending and starts with a dot, hence the wildcard and the Hidden
      // filter.
      const QStringList staged = QDir(Path(QStringLiteral("001"))).entryList({".zk.dat.zk-saveset-*"}, QDir::Files | QDir::Hidden);
      ASSERT_EQ(staged.size(), 1);
      // Does by hand the rename that the killed copy had not reached. QFile::rename does not
      // replace an existing file, so the old one has to go first.
      ASSERT_TRUE(QFile::remove(Path(QStringLiteral("001/zk.dat"))));
      ASSERT_TRUE(QFile::rename(Path(QStringLiteral("001/") + staged[0]), Path(QStringLiteral("001/zk.dat"))));
    }
    // Guards the case itself: without anything left by the killed copy, the clean-up below would
    // prove nothing.
    EXPECT_NE(FolderEntries(QStringLiteral("001")), before);

    // The next start comes after the killed copy's files went stale.
    TestSupport::AgeLeftovers(Root.path());
    EXPECT_GT(Storage.CleanUpInterruptedWrites(), 0);
    EXPECT_EQ(Read(QStringLiteral("001/zk.dat")), row.NewSet ? QByteArray("new data") : QByteArray("old data"));
    EXPECT_EQ(Read(QStringLiteral("001/zk.ini")), row.NewSet ? QByteArray("new ini") : QByteArray("old ini"));
    // The list equals the one from before the copy, so the temporary files and the journal are
    // gone while "info" and notes.txt remain.
    EXPECT_EQ(FolderEntries(QStringLiteral("001")), before);
    EXPECT_EQ(Read(QStringLiteral("001/notes.txt")), QByteArray("kept"));
    // A second run finds nothing more to do, so the first one left no half-finished state.
    EXPECT_EQ(Storage.CleanUpInterruptedWrites(), 0);
  }
}

// The start-up clean-up reaches the working folder, every company folder
// and their switched folders, and removes only the writer's leftovers.
TEST_F(MultiStorageTest, CleanUpRemovesLeftoversOfInterruptedSaves)
{
  // One leftover for each kind of place: the working folder, a company folder, a company's
  // switched folder and the working folder's own. The names follow one shape: a dot, the file's
  // name, ".zk-save-" and six letters or digits. Neither 001 nor 002 has an "info" file, and no
  // scan has run, so the clean-up must find numbered folders by itself.
  const QStringList leftovers = {".zk.dat.zk-save-a1B2c3", "001/.zk.ini.zk-save-ZZZZZZ",
                                 "002/Autobackup/.b.zip.zk-save-000000", "Autobackup/.x.zk-save-abcdef"};
  // Near misses that must stay: a real data file, a temporary file with another ending, a name
  // without the leading dot and file name, and a perfect leftover name in abc, which is not a
  // company folder.
  const QStringList others = {"zk.dat", "001/.zk.ini.tmp", "002/zk-save-abcdef", "abc/.zk.dat.zk-save-abcdef"};
  for (const QString& name : leftovers + others) Write(name, "x");
  TestSupport::AgeLeftovers(Root.path());
  // The returned count is of the files removed, four here, so it would also give away a file
  // removed from the other list.
  EXPECT_EQ(Storage.CleanUpInterruptedWrites(), leftovers.size());
  for (const QString& name : leftovers) EXPECT_FALSE(QFileInfo::exists(Path(name))) << name.toStdString();
  for (const QString& name : others) EXPECT_TRUE(QFileInfo::exists(Path(name))) << name.toStdString();
}

}  // namespace
