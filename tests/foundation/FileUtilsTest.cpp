/*
 * Checks the file helpers against a real file system: cleaning names, making private temporary
 * files and folders, opening files by disposition and sharing mode, listing by mask and attribute,
 * and reading sizes. Tests that touch the disk work in their own temporary folder, which is
 * removed when they end. Folder browsing runs against a scripted picker installed in place of a
 * dialog. Failures come back in different ways: an exception for temporary files, false for
 * folders, an invalid handle for opens and 0 for sizes.
 */
#include "foundation/FileUtils.h"

#include "foundation/FolderPicker.h"
#include "platform/Exception.h"
#include "tests/support/TempFolderOverride.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Keeps only the nine permission bits. A failed stat gives 0xFFFF, which no masked mode can equal,
// so a missing file fails the comparison instead of passing by chance.
unsigned ModeOf(const QString& path)
{
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0xFFFF;
  return st.st_mode & 0777;
}

// A fatal assertion leaves only the function it stands in, so after a failed write the calling
// test is marked as failed but still runs on.
void WriteFile(const QString& path, const QByteArray& content)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(content), content.size());
}

// The marker text tells a file that cannot be opened from one that is empty; the disposition table
// relies on that difference.
QByteArray ReadFile(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

struct TValidNameCase {
  const char* Name;
  const char* Input;
  const char* Expected;
};

// Nine characters are invalid, and each becomes one underscore, so the length stays the same and
// neighbours are not merged. Control characters are not among them and pass through.
const TValidNameCase ValidNameCases[] = {
  {"EachInvalidCharacter", "a<b>c*d?e\\f/g:h\"i|j", "a_b_c_d_e_f_g_h_i_j"},
  {"OnlyInvalid", "<>*?\\/:\"|", "_________"},
  {"NothingInvalid", "Faktura 2024-01 (kopia).pdf", "Faktura 2024-01 (kopia).pdf"},
  {"ApostropheAndSemicolonStay", "O'Brien;Spółka", "O'Brien;Spółka"},
  {"ControlCharactersStay", "a\tb\x01", "a\tb\x01"},
  {"Empty", "", ""},
};

TEST(FileUtils, MakeValidFileName)
{
  for (const auto& row : ValidNameCases) {
    SCOPED_TRACE(row.Name);
    const QString input = QString::fromUtf8(row.Input);
    EXPECT_EQ(MakeValidFileName(input), QString::fromUtf8(row.Expected));
    // The second form changes its argument, so it works on a copy and must reach the same result
    // as the first.
    QString inPlace = input;
    ReplaceInvalidFileNameChars(inPlace);
    EXPECT_EQ(inPlace, QString::fromUtf8(row.Expected));
  }
}

TEST(FileUtils, TempFilesAreNewPrivateAndUnpredictable)
{
  QTemporaryDir temp;
  // Declared after the temporary folder, so the override ends before the folder it points to is
  // removed.
  TTempFolderOverride override(temp.path());
  const QString first = MakeTempFileName(QString(), 0);
  const QString second = MakeTempFileName(QString(), 0);
  // The number follows the prefix in upper-case hexadecimal, so 0x1A gives a name that starts with
  // PDF1A. Asking twice with the same number must still give two files.
  const QString numbered = MakeTempFileName(QStringLiteral("PDF"), 0x1A);
  const QString numberedAgain = MakeTempFileName(QStringLiteral("PDF"), 0x1A);
  for (const QString& path : {first, second, numbered, numberedAgain}) {
    SCOPED_TRACE(path.toStdString());
    // The expected folder has its symbolic links resolved, so the returned path must use the
    // resolved form too.
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(temp.path()).canonicalPath());
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_EQ(ModeOf(path), 0600u);
  }
  EXPECT_NE(first, second);
  // A unique number names the file but never makes it predictable.
  EXPECT_TRUE(QFileInfo(numbered).fileName().startsWith(QLatin1String("PDF1A")));
  EXPECT_NE(numbered, numberedAgain);
}

TEST(FileUtils, TempFileFailureRaises)
{
  QTemporaryDir temp;
  // The folder is never created, so no file can be made in it, and the caller gets an exception,
  // not an empty name.
  TTempFolderOverride override(temp.filePath(QStringLiteral("missing")));
  EXPECT_THROW(MakeTempFileName(QString(), 0), EFileError);
}

TEST(FileUtils, FoldersAreTheUsersOwn)
{
  QTemporaryDir temp;
  const QString folder = temp.filePath(QStringLiteral("Korvane Zorbika"));
  ASSERT_TRUE(CreateDirectoryForEveryone(folder, true));
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_EQ(ModeOf(folder), 0700u);

  // An existing folder is refused and left as it was.
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0750), 0);
  WriteFile(folder + QStringLiteral("/info"), "kept");
  EXPECT_FALSE(CreateDirectoryForEveryone(folder, true));
  // 0750 differs from the 0700 a new folder gets, so a refused call that still reset the
  // permissions would show up here.
  EXPECT_EQ(ModeOf(folder), 0750u);
  EXPECT_EQ(ReadFile(folder + QStringLiteral("/info")), "kept");

  // No intermediate folders are made.
  const QString deep = temp.filePath(QStringLiteral("missing/001"));
  EXPECT_FALSE(CreateDirectoryForEveryone(deep, false));
  // The parent must not be left behind either, so a refused call leaves no trace on disk.
  EXPECT_FALSE(QFileInfo(temp.filePath(QStringLiteral("missing"))).exists());
}

TEST(FileUtils, CreateFileDispositions)
{
  QTemporaryDir temp;
  const QString path = temp.filePath(QStringLiteral("zk.dat"));

  // A new file is the user's own.
  TFileHandle fd = CreateFileForEveryone(path, FileAccessWrite, FileShareNone, TCreationDisposition::CreateAlways);
  ASSERT_NE(fd, InvalidFileHandle);
  // These bytes give the second CreateAlways below something to empty.
  ASSERT_EQ(::write(fd, "data", 4), 4);
  ::close(fd);
  EXPECT_EQ(ModeOf(path), 0600u);

  // Creating always over an existing file empties it.
  fd = CreateFileForEveryone(path, FileAccessWrite, FileShareNone, TCreationDisposition::CreateAlways);
  ASSERT_NE(fd, InvalidFileHandle);
  ::close(fd);
  EXPECT_EQ(ReadFile(path), "");

  WriteFile(path, "content");
  // The rows share one file and run in order. TruncateExisting empties it and so has to stay last,
  // after the rows that expect "content" to survive.
  struct TRow {
    const char* Name;
    QString Path;
    TCreationDisposition Disposition;
    bool Opens;
    const char* ContentAfter;
  } rows[] = {
    {"NewOverExisting", path, TCreationDisposition::CreateNew, false, "content"},
    {"OpenExisting", path, TCreationDisposition::OpenExisting, true, "content"},
    {"OpenAlwaysKeepsContent", path, TCreationDisposition::OpenAlways, true, "content"},
    {"OpenMissing", temp.filePath(QStringLiteral("none")), TCreationDisposition::OpenExisting, false, "<missing>"},
    {"TruncateMissing", temp.filePath(QStringLiteral("none")), TCreationDisposition::TruncateExisting, false,
     "<missing>"},
    {"OpenAlwaysCreates", temp.filePath(QStringLiteral("new")), TCreationDisposition::OpenAlways, true, ""},
    {"TruncateExisting", path, TCreationDisposition::TruncateExisting, true, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    fd = CreateFileForEveryone(row.Path, FileAccessRead | FileAccessWrite, FileShareRead, row.Disposition);
    EXPECT_EQ(fd != InvalidFileHandle, row.Opens);
    // The handle is closed in each round, so its sharing mode cannot affect the next row's open of
    // the same file.
    if (fd != InvalidFileHandle) ::close(fd);
    EXPECT_EQ(ReadFile(row.Path), row.ContentAfter);
  }
}

TEST(FileUtils, UnsharedFileRefusesASecondUnsharedOpen)
{
  QTemporaryDir temp;
  const QString path = temp.filePath(QStringLiteral("legacy.dat"));
  const TFileHandle first =
      CreateFileForEveryone(path, FileAccessWrite, FileShareNone, TCreationDisposition::CreateAlways);
  ASSERT_NE(first, InvalidFileHandle);
  // Asking only to read does not help: the first handle shares nothing. Both opens come from the
  // same process, so the exclusion must work per open file; classic fcntl locks belong to the
  // process and would not conflict here.
  EXPECT_EQ(CreateFileForEveryone(path, FileAccessRead, FileShareNone, TCreationDisposition::OpenExisting),
            InvalidFileHandle);
  ::close(first);
  const TFileHandle again = CreateFileForEveryone(path, FileAccessRead, FileShareNone, TCreationDisposition::OpenExisting);
  EXPECT_NE(again, InvalidFileHandle);
  ::close(again);
}

// Answers every request with a scripted folder and remembers what it was asked.
class TScriptedPicker : public TFolderPicker {
public:
  TScriptedPicker(bool confirm, QString answer) : FConfirm(confirm), FAnswer(std::move(answer)) {}
  bool Execute(QWidget*, const QString& title, const QString& initialFolder, QString& path) override
  {
    Title = title;
    InitialFolder = initialFolder;
    // The path is written only on a confirmation, and the scripted answer may be empty, which is
    // how the last case of the picker test is made.
    if (FConfirm) path = FAnswer;
    return FConfirm;
  }
  QString Title;
  QString InitialFolder;

private:
  bool FConfirm;
  QString FAnswer;
};

// Removes the installed picker however the test ends, so a scripted answer cannot leak into later
// tests.
struct TPickerGuard {
  ~TPickerGuard() { SetFolderPicker(nullptr); }
};

TEST(FileUtils, BrowseForFolderGoesThroughThePicker)
{
  TPickerGuard guard;
  QString path = QStringLiteral("/previous");
  // Nothing installed: nothing is shown, the answer is a cancel.
  EXPECT_FALSE(BrowseForFolder(nullptr, QStringLiteral("Katalog źródłowy"), QStringLiteral("/home"), path));
  EXPECT_EQ(path, QStringLiteral("/previous"));

  auto confirming = std::make_unique<TScriptedPicker>(true, QStringLiteral("/srv/sibling"));
  // Ownership moves to the installed picker on the next line, so this pointer is kept to read back
  // what was asked. It must not be used once another picker takes its place.
  TScriptedPicker* picker = confirming.get();
  SetFolderPicker(std::move(confirming));
  EXPECT_TRUE(BrowseForFolder(nullptr, QStringLiteral("Katalog źródłowy"), QStringLiteral("/home"), path));
  EXPECT_EQ(path, QStringLiteral("/srv/sibling"));
  EXPECT_EQ(picker->Title, QStringLiteral("Katalog źródłowy"));
  EXPECT_EQ(picker->InitialFolder, QStringLiteral("/home"));

  path = QStringLiteral("/previous");
  SetFolderPicker(std::make_unique<TScriptedPicker>(false, QStringLiteral("/ignored")));
  EXPECT_FALSE(BrowseForFolder(nullptr, QString(), QString(), path));
  EXPECT_EQ(path, QStringLiteral("/previous"));

  // A confirmation without a folder is no choice.
  SetFolderPicker(std::make_unique<TScriptedPicker>(true, QString()));
  // Execute returns true here and sets its path to empty, yet the caller sees false and keeps
  // "/previous". The picker's path therefore must not reach the caller's variable before it is
  // checked.
  EXPECT_FALSE(BrowseForFolder(nullptr, QString(), QString(), path));
  EXPECT_EQ(path, QStringLiteral("/previous"));
}

TEST(FileUtils, ListFilesSelectsByAttribute)
{
  QTemporaryDir temp;
  QDir root(temp.path());
  // The folders are made out of order, so the sorted lists expected below cannot come from the
  // order of creation.
  for (const char* name : {"003", "001", "Abc", ".hidden"}) ASSERT_TRUE(root.mkdir(QString::fromLatin1(name)));
  WriteFile(root.filePath(QStringLiteral("multistorage.info")), "x");
  WriteFile(root.filePath(QStringLiteral("002.txt")), "x");
  WriteFile(root.filePath(QStringLiteral(".profile")), "x");

  // The leftover entry shows that a listing replaces the list and does not add to it. The same
  // list passes from row to row, so the missing folder must clear what the row before it found.
  QStringList list{QStringLiteral("stale")};
  const QString all = temp.path() + QStringLiteral("/*");
  // The last part of the mask is a name pattern and the rest is the folder. An entry is listed
  // when it has at least one of the requested attributes, which is why .profile joins a request
  // for folders and hidden entries. The archive attribute selects plain files that are not hidden,
  // and folder listings include "." and "..".
  struct TRow {
    const char* Name;
    QString Mask;
    unsigned Attributes;
    QStringList Expected;
  } rows[] = {
    {"Folders", all, FileAttrDirectory, {".", "..", "001", "003", "Abc"}},
    // Hidden entries share the hidden bit, the hidden plain file too.
    {"HiddenToo", all, FileAttrDirectory | FileAttrHidden, {".", "..", ".hidden", ".profile", "001", "003", "Abc"}},
    {"PlainFiles", all, FileAttrArchive, {"002.txt", "multistorage.info"}},
    {"StarDotStarMeansAll", temp.path() + QStringLiteral("/*.*"), FileAttrArchive, {"002.txt", "multistorage.info"}},
    {"PatternIgnoresCase", temp.path() + QStringLiteral("/*.TXT"), FileAttrArchive, {"002.txt"}},
    {"MissingFolder", temp.path() + QStringLiteral("/none/*"), FileAttrDirectory, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    ListFiles(list, row.Mask, row.Attributes);
    EXPECT_EQ(list, row.Expected);
  }
}

TEST(FileUtils, FileSizeOf)
{
  QTemporaryDir temp;
  const QString path = temp.filePath(QStringLiteral("zk.dat"));
  WriteFile(path, QByteArray(1234, 'z'));
  EXPECT_EQ(FileSizeOf(path), 1234);
  WriteFile(temp.filePath(QStringLiteral("empty")), QByteArray());
  EXPECT_EQ(FileSizeOf(temp.filePath(QStringLiteral("empty"))), 0);
  // Errors give 0: a missing file, a folder, a named pipe with no writer.
  EXPECT_EQ(FileSizeOf(temp.filePath(QStringLiteral("missing"))), 0);
  // The system can report a size of its own for a folder, often 4096, so it must not be passed on
  // as a file size.
  EXPECT_EQ(FileSizeOf(temp.path()), 0);
  const QString pipe = temp.filePath(QStringLiteral("pipe"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  // Opening a pipe for reading normally waits until a writer appears, so an implementation that
  // simply opened the path would hang here.
  EXPECT_EQ(FileSizeOf(pipe), 0);
}

} // namespace
