// The shared library through its exported interface, bound by the client.
#include "TalveroTestSupport.h"
#include "TranslationTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <cstring>

using namespace TalveroTest;
using TranslationTest::Language;
using TranslationTest::ReadFile;
using TranslationTest::WriteFile;

namespace {

// Lists the library's dynamic symbols with nm, which must be on the search path, and compares them
// with the client's names as sets. A symbol exported by accident fails the test just like a
// missing one.
TEST(TalveroExports, LibraryExportsExactlyTheEntryPoints)
{
  QProcess nm;
  nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                  QStringLiteral(ZK_TALVERO_LIBRARY)});
  ASSERT_TRUE(nm.waitForFinished(30000));
  ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
  QSet<QByteArray> exported;
  for (const QByteArray& line : nm.readAllStandardOutput().split('\n')) {
    // A line of nm holds address, type and name. Collapsing the blanks gives three fields, and the
    // empty piece after the last line break gives fewer, so it is skipped.
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() >= 3) exported.insert(fields.last());
  }
  QSet<QByteArray> expected;
  for (const char* name : TalveroEntryPointNames) expected.insert(name);
  EXPECT_EQ(exported, expected);
  // The comparison above would still pass if a name left both the library and the list. The fixed
  // number catches that.
  EXPECT_EQ(exported.size(), 76);
}

using TalveroSlots = TalveroFixture;

TEST_F(TalveroSlots, StartsWithOneEmptyActiveShell)
{
  EXPECT_EQ(VRT_GetShellCount(), 1u);
  EXPECT_EQ(VRT_GetActiveShell(), 0u);
  EXPECT_EQ(VRT_GetSectionCount(), 0u);
  // The first characters are preset so that a written terminator shows. A text that is not found
  // still counts as success and yields an empty string.
  char16_t buffer[8] = {u'x', u'x'};
  EXPECT_TRUE(VRT_GetStringW("S", "k", nullptr, 0, buffer, 8));
  EXPECT_EQ(buffer[0], u'\0');
}

// A freed slot stays empty and new shells are appended, so an index held by a caller cannot come
// to mean another shell. Only VRT_FreeAllShells starts the numbering again.
TEST_F(TalveroSlots, FreedIndexesAreNeverReused)
{
  EXPECT_EQ(VRT_CreateNewShell(), 1u);
  EXPECT_EQ(VRT_CreateNewShell(), 2u);
  EXPECT_EQ(VRT_GetActiveShell(), 0u);  // creating does not activate
  ASSERT_TRUE(VRT_ActivateShell(2));

  EXPECT_TRUE(VRT_FreeShell(1));
  EXPECT_EQ(VRT_GetShellCount(), 2u);
  // Shell 2 was active and is not the one freed, yet shell 0 takes over. After freeing any shell,
  // a caller has to activate the one it wants.
  EXPECT_EQ(VRT_GetActiveShell(), 0u);  // the first occupied slot
  EXPECT_FALSE(VRT_ActivateShell(1));
  EXPECT_FALSE(VRT_FreeShell(1));
  EXPECT_TRUE(VRT_ActivateShell(2));
  // The next index is 3 although just two shells exist: the count covers occupied slots, not the
  // highest index.
  EXPECT_EQ(VRT_CreateNewShell(), 3u);
  EXPECT_FALSE(VRT_ActivateShell(4));
  EXPECT_EQ(VRT_GetActiveShell(), 2u);

  ASSERT_TRUE(VRT_FreeAllShells());
  EXPECT_EQ(VRT_GetShellCount(), 1u);
  EXPECT_EQ(VRT_GetActiveShell(), 0u);
  EXPECT_FALSE(VRT_ActivateShell(2));
  // Index 1 is given out a second time here, so indexes kept from before VRT_FreeAllShells must be
  // thrown away.
  EXPECT_EQ(VRT_CreateNewShell(), 1u);
}

// There is always a shell to work on: when the last one goes, an empty one takes slot 1 and
// becomes active. Slot 0 stays unused, so code must not assume that shell 0 exists.
TEST_F(TalveroSlots, FreeingTheOnlyShellAppendsANewOne)
{
  LoadText(Language("[S]\nk=v\n"));
  ASSERT_TRUE(VRT_FreeShell(0));
  EXPECT_EQ(VRT_GetShellCount(), 1u);
  EXPECT_EQ(VRT_GetActiveShell(), 1u);
  EXPECT_FALSE(VRT_ActivateShell(0));
  EXPECT_EQ(VRT_GetSectionCount(), 0u);
}

TEST_F(TalveroSlots, EachShellAnswersForItself)
{
  LoadText(Language("[S]\nk=polski\n"));
  const uint32_t english = VRT_CreateNewShell();
  ASSERT_TRUE(VRT_ActivateShell(english));
  LoadText(Language("[S]\nk=english\n", "EN", "English"));
  EXPECT_EQ(VRT_LngStr("S", "k"), "english");
  // The calls ending in "_2" name their shell, so shell 0 answers while the English one stays
  // active.
  EXPECT_EQ(VRT_LngStr_2(0, "S", "k"), "polski");
  EXPECT_EQ(VRT_LngStrW_2(english, "s", "K"), QStringLiteral("english"));
  TLangHeader header;
  ASSERT_TRUE(VRT_GetShellHdr(0, &header));
  EXPECT_EQ(header.Symbol, "PL");
  // Reads the active shell, unlike VRT_GetShellHdr above, and overwrites the same header.
  VRT_GetLangHeader(&header);
  EXPECT_EQ(header.Name, QStringLiteral("English"));
}

// An unknown shell is told apart from a missing text: the call returns false and leaves the buffer
// as it was, whereas a missing text returns true and writes an empty string. Calls that return a
// position or a count give -1.
TEST_F(TalveroSlots, InvalidShellIndexFailsAndWritesNothing)
{
  char buffer[4] = {'x', 'x', 'x', 'x'};
  char16_t wide[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_FALSE(VRT_GetString_2(7, "S", "k", nullptr, 0, buffer, 4));
  EXPECT_FALSE(VRT_GetStringW_2(7, "S", "k", nullptr, 0, wide, 4));
  EXPECT_FALSE(VRT_GetStringRes_2(7, 1, nullptr, 0, buffer, 4));
  EXPECT_FALSE(VRT_GetListItem_2(7, "S", "k", 0, buffer, 4));
  EXPECT_FALSE(VRT_GetListItemW_2(7, "S", "k", 0, wide, 4));
  EXPECT_EQ(buffer[0], 'x');
  EXPECT_EQ(wide[0], u'x');
  EXPECT_EQ(VRT_GetListItemIndex_2(7, "S", "k", "a"), -1);
  EXPECT_EQ(VRT_GetListItemIndexW_2(7, "S", "k", u"a"), -1);
  EXPECT_EQ(VRT_GetListItemCount_2(7, 0, "k"), -1);
  EXPECT_FALSE(VRT_GetShellHdr(7, nullptr));
  EXPECT_FALSE(VRT_SaveShellMem_2(7, nullptr));
  EXPECT_FALSE(VRT_RestoreShell_2(7));
  // This call reports nothing, so the restore of shell 0 after it shows that no backup was taken
  // for that shell by mistake.
  VRT_BackupShell_2(7);
  EXPECT_FALSE(VRT_RestoreShell_2(0));
}

using TalveroResults = TalveroFixture;

// The size includes the terminator: 5 leaves room for "abcd", and all ten letters need 11. Size 0
// writes nothing and size 1 only the terminator. A shortened text still returns true, so the
// result does not tell the caller that something was cut.
TEST_F(TalveroResults, BufferSizesZeroOneAndTooShort)
{
  LoadText(Language("[S]\nten=abcdefghij\n"));
  char buffer[16];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_TRUE(VRT_GetString("S", "ten", nullptr, 0, buffer, 0));
  EXPECT_EQ(buffer[0], 'x');
  EXPECT_TRUE(VRT_GetString("S", "ten", nullptr, 0, buffer, 1));
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(buffer[1], 'x');
  EXPECT_TRUE(VRT_GetString("S", "ten", nullptr, 0, buffer, 5));
  EXPECT_STREQ(buffer, "abcd");
  EXPECT_TRUE(VRT_GetString("S", "ten", nullptr, 0, buffer, 11));
  EXPECT_STREQ(buffer, "abcdefghij");
  EXPECT_TRUE(VRT_GetString("S", "ten", nullptr, 0, nullptr, 5));

  char16_t wide[16];
  std::fill(std::begin(wide), std::end(wide), u'x');
  // Section 1 is S, since the header is section 0. Sizes of wide buffers count char16_t units, not
  // bytes.
  VRT_GetValueW(1, 0, wide, 0);
  EXPECT_EQ(wide[0], u'x');
  VRT_GetValueW(1, 0, wide, 1);
  EXPECT_EQ(wide[0], u'\0');
  VRT_GetValueW(1, 0, wide, 5);
  EXPECT_EQ(QString::fromUtf16(wide), QStringLiteral("abcd"));
}

TEST_F(TalveroResults, CutsNeverSplitACharacter)
{
  // Mixes characters of one, two and four UTF-8 bytes. The emoji is also a surrogate pair in
  // UTF-16, so both loops meet a character that can be split.
  const QString text = QStringLiteral("zażółć 😀 gęślą");
  LoadText(Language("[S]\nk=" + text.toUtf8() + "\n"));
  const QByteArray utf8 = text.toUtf8();
  // Runs one past the text's length, so the last round has room for the whole text and its
  // terminator.
  for (uint32_t size = 1; size <= uint32_t(utf8.size()) + 1; ++size) {
    SCOPED_TRACE(size);
    QByteArray buffer(int(size), 'x');
    ASSERT_TRUE(VRT_GetString("S", "k", nullptr, 0, buffer.data(), size));
    const QByteArray got(buffer.constData());
    EXPECT_TRUE(got.isValidUtf8());
    EXPECT_TRUE(utf8.startsWith(got));
    // The terminator takes one byte, and dropping a cut four-byte character loses at most three
    // more: size - 1 - 3.
    EXPECT_GE(got.size(), qsizetype(size) - 4);  // at most one character short
  }
  for (uint32_t size = 1; size <= uint32_t(text.size()) + 1; ++size) {
    SCOPED_TRACE(size);
    std::vector<char16_t> buffer(size, u'x');
    ASSERT_TRUE(VRT_GetStringW("S", "k", nullptr, 0, buffer.data(), size));
    const QString got = QString::fromUtf16(buffer.data());
    // 0xD83D is the first half of the emoji's surrogate pair. A cut between the halves would leave
    // it at the end.
    EXPECT_FALSE(got.endsWith(QChar(0xD83D)));
    EXPECT_TRUE(text.startsWith(got));
    // One unit goes to the terminator and at most one to a dropped half: size - 1 - 1.
    EXPECT_GE(got.size(), qsizetype(size) - 2);
  }
}

using TalveroTexts = TalveroFixture;

TEST_F(TalveroTexts, ArgumentsFillThePlaceholdersInOrder)
{
  // LScale ends in a single "%", which is stored as "%%". The call with nine arguments below shows
  // this, as it gets the stored format back unfilled.
  LoadText(Language("[PRINTPREVIEWWND]\nPage=Strona %s z %s\n[IMAGEPREVIEWWND]\nLScale=Powiększenie: %s%\n"
                    "[NUMBERS]\nMonths=styczeń;luty;marzec;kwiecień;maj;\n"));
  EXPECT_EQ(VRT_LngStr("PRINTPREVIEWWND", "Page", "3"), "");  // too few arguments
  EXPECT_EQ(VRT_LngStr("PRINTPREVIEWWND", "Page", VRT_StrArgsA("3", "7"), 2), "Strona 3 z 7");
  EXPECT_EQ(VRT_LngStrW("printpreviewwnd", "page", VRT_StrArgsW("3", "7", "9"), 3), QStringLiteral("Strona 3 z 7"));
  EXPECT_EQ(VRT_LngStrW("IMAGEPREVIEWWND", "LScale", QStringLiteral("150")), QStringLiteral("Powiększenie: 150%"));
  EXPECT_EQ(VRT_LngStrW("IMAGEPREVIEWWND", "LScale", VRT_StrArgsW("1", "2", "3", "4", "5", "6", "7", "8", "9"), 9),
            QStringLiteral("Powiększenie: %s%%"));
  EXPECT_EQ(VRT_LngStr("NUMBERS", "Missing"), "");
  EXPECT_EQ(VRT_GetListItem2("Numbers", "Months", 4), "maj");
  EXPECT_EQ(VRT_GetListItemW2(0, "Numbers", "Months", 1), QStringLiteral("luty"));
  EXPECT_EQ(VRT_GetListItemW2("Numbers", "Months", 5), QString());
  EXPECT_EQ(VRT_GetListItemIndex("NUMBERS", "Months", "MAJ"), 4);
  // The header is section 0 and the two preview sections are 1 and 2, which makes NUMBERS 3.
  EXPECT_EQ(VRT_GetListItemCount(3, "Months"), 5);
  EXPECT_EQ(VRT_GetListItemCount(9, "Months"), -1);
}

TEST_F(TalveroTexts, StringTableTextsComeFromTheResourceModule)
{
  VRT_SetResourceModule(":/translationtest");
  EXPECT_EQ(VRT_LngStrW(7, QStringLiteral("12")), QStringLiteral("Zapisano 12 rekordów."));
  // The narrow call returns the same text as UTF-8 bytes.
  EXPECT_EQ(VRT_LngStr_2(0, 7, "5"), QStringLiteral("Zapisano 5 rekordów.").toUtf8());
  EXPECT_EQ(VRT_LngStrW(8), QString());
  EXPECT_TRUE(VRT_LoadShellRes(500));
  EXPECT_EQ(VRT_LngStr("S", "k"), "v");
  // Resource 500 was found under the path set above, so it is out of reach once the module is
  // reset.
  VRT_SetResourceModule(nullptr);
  EXPECT_FALSE(VRT_LoadShellRes(500));
}

// A decoder that returns false stops the load, even though the text itself is valid.
bool RefuseEverything(QByteArray*)
{
  return false;
}

// Edits the stream in place before it is parsed, so "k=v" arrives in the shell as "k=V".
bool UpperCaseValues(QByteArray* stream)
{
  stream->replace("=v", "=V");
  return true;
}

TEST_F(TalveroTexts, StreamDecoderSeesEveryText)
{
  VRT_SetStreamDecoder(&RefuseEverything);
  QByteArray text = Language("[S]\nk=v\n");
  EXPECT_FALSE(VRT_LoadShellMem(&text));
  VRT_SetStreamDecoder(&UpperCaseValues);
  ASSERT_TRUE(VRT_LoadShellMem(&text));
  EXPECT_EQ(VRT_LngStr("S", "k"), "V");
  // Taken out again so that later loads get their bytes unchanged.
  VRT_SetStreamDecoder(nullptr);
}

TEST_F(TalveroTexts, BuiltInLanguageLoadsIntoShellZero)
{
  // The part with the header has to come first, as it does in this list.
  const int32_t ids[] = {10302, 10002, 10202};
  ASSERT_TRUE(VRT_LoadMultiPartShellRes(ids, 3));
  EXPECT_EQ(VRT_GetActiveShell(), 0u);
  TLangHeader header;
  VRT_GetLangHeader(&header);
  EXPECT_EQ(header.Symbol, "PL");
  EXPECT_EQ(header.Name, QStringLiteral("Polski"));
  // A language loaded from resources has no file, so its file name is empty.
  EXPECT_EQ(header.FileName, "");
  // Sections of every part answer.
  EXPECT_EQ(VRT_LngStrW("numbers", "yes"), QStringLiteral("tak"));
  EXPECT_EQ(VRT_LngStrW("SPLASHWND", "VersionInfo", VRT_StrArgsW("Zorbika", "6.3"), 2),
            QStringLiteral("Zorbika wersja 6.3"));
  // 38 characters reach seven letters into the library's name. That covers the sentence and the
  // filled placeholder and leaves the rest of the text free to change.
  EXPECT_EQ(VRT_LngStrW("INIT", "ErrorCantLoadLibrary", QStringLiteral("libtalvero.so")).left(38),
            QStringLiteral("Nie można załadować biblioteki libtalv"));
  // The client is the program's text lookup.
  EXPECT_EQ(TextLookup().GetListItem("Numbers", "Months", 4), QStringLiteral("maj"));
  EXPECT_EQ(TextLookup().GetListItemIndex("Numbers", "Months", QStringLiteral("MAJ")), 4);
  EXPECT_EQ(TextLookup().GetText("Numbers", "TaxExempt"), QStringLiteral("zw."));
  // The ids are valid, but a count of zero gives no first part to take a header from.
  EXPECT_FALSE(VRT_LoadMultiPartShellRes(ids, 0));
}

using TalveroFiles = TalveroFixture;

TEST_F(TalveroFiles, HeadersAndAvailableLanguageFiles)
{
  TLangHeader header;
  ASSERT_TRUE(VRT_LoadShellHdrRes(10302, &header));
  EXPECT_EQ(header.Symbol, "PL");
  EXPECT_EQ(VRT_GetSectionCount(), 0u);  // no shell is touched

  QTemporaryDir dir;
  WriteFile(dir.filePath("en.lng"), Language("[S]\nk=v\n", "EN", "English"));
  WriteFile(dir.filePath("de.lng"), Language("[S]\nk=v\n", "DE", "Deutsch"));
  // This file has no header section, so the pattern below matches three files but only two are
  // listed.
  WriteFile(dir.filePath("notes.lng"), "[S]\nk=v\n");
  const QByteArray folder = QFile::encodeName(dir.path());
  ASSERT_TRUE(VRT_LoadShellHdr(folder + "/en.lng", &header));
  EXPECT_EQ(header.FileName, folder + "/en.lng");

  EXPECT_EQ(VRT_LoadAvailableShellsHdrs(folder + "/*.lng"), 2u);
  EXPECT_EQ(VRT_GetAvailableShellsCount(), 2u);
  // The path is compared without regard to case, so the upper-cased form still finds de.lng.
  VRT_GetAvailableShellHdr_File(folder.toUpper() + "/DE.LNG", &header);
  EXPECT_EQ(header.Name, QStringLiteral("Deutsch"));
  VRT_GetAvailableShellHdr_Indx(2, &header);  // past the list: left as it was
  EXPECT_EQ(header.Name, QStringLiteral("Deutsch"));
  // Positions start at 0 and de.lng comes before en.lng, although it was written later.
  VRT_GetAvailableShellHdr_Indx(1, &header);
  EXPECT_EQ(header.Symbol, "EN");
}

TEST_F(TalveroFiles, RestoringLanguageFiles)
{
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.filePath("pl.lng"));
  // The existing content is there to be replaced: restoring overwrites the file with the resource,
  // byte for byte.
  WriteFile(dir.filePath("pl.lng"), "old");
  ASSERT_TRUE(VRT_RestoreLngFile(path, 10302));
  QFile resource(QStringLiteral(":/rcdata/10302"));
  ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
  EXPECT_EQ(ReadFile(dir.filePath("pl.lng")), resource.readAll());
  // An unknown resource must not leave an empty file behind.
  EXPECT_FALSE(VRT_RestoreLngFile(path + "x", 4242));
  EXPECT_FALSE(QFile::exists(dir.filePath("pl.lngx")));

  // There is no default language file: nothing is written, nothing reported as written.
  EXPECT_FALSE(VRT_RestoreDefaultLngFile(QFile::encodeName(dir.path())));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"pl.lng"});
  char name[4] = {'x', 'x', 'x', 'x'};
  // Without a default file the name is empty, and only the terminator is written.
  VRT_GetDefaultFileName(name, 4);
  EXPECT_EQ(name[0], '\0');
  EXPECT_EQ(name[1], 'x');
}

using TalveroEditing = TalveroFixture;

TEST_F(TalveroEditing, EditSaveAndReloadEqual)
{
  LoadText(Language("[MAIN]\nTitle\t=Księga\nHint=@Podpowiedź\n"));
  const uint32_t extra = VRT_AddSection("EXTRA");
  // HEAD and MAIN are sections 0 and 1, so the new one is appended as 2.
  ASSERT_EQ(extra, 2u);
  ASSERT_EQ(VRT_AddValue(extra, "Lines", u"x"), 0);
  // Takes the notation of a language file, so "||", "\t" and "##" are kept as they are. The "%" is
  // stored doubled, and so is the one given to VRT_SetValue below.
  ASSERT_TRUE(VRT_SetValueFromRawW(extra, 0, u"jeden||dwa\\ttrzy ## 50%"));
  ASSERT_EQ(VRT_AddValue(extra, "Plain", u"y"), 1);
  ASSERT_TRUE(VRT_SetValue(extra, 1, "zażółć 10%"));
  ASSERT_TRUE(VRT_SetValueName(1, 1, "Tip"));
  // Moving EXTRA to the front shifts HEAD to 1 and MAIN to 2. The calls that address sections by
  // index therefore come before this one.
  ASSERT_EQ(VRT_SetSectionIndex(2, 0), 0);
  const std::string edited = DumpActive();
  EXPECT_EQ(edited, "[EXTRA]Lines=jeden||dwa\\ttrzy ## 50%%,Plain=zażółć 10%% "
                    "[HEAD]Symbol=PL,Name=Polski [MAIN]Title=Księga,Tip=@Podpowiedź");
  EXPECT_EQ(VRT_LngStrW("extra", "lines"), QStringLiteral("jeden\r\ndwa\ttrzy # 50%"));

  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.filePath("saved.lng"));
  ASSERT_TRUE(VRT_SaveShell(path));
  QByteArray stream = "old content";
  // The old bytes must be replaced, not appended to, or the stream would differ from the saved
  // file.
  ASSERT_TRUE(VRT_SaveShellMem(&stream));
  EXPECT_EQ(stream, ReadFile(dir.filePath("saved.lng")));

  // The header need not be the first section of a file.
  const uint32_t other = VRT_CreateNewShell();
  ASSERT_TRUE(VRT_ActivateShell(other));
  ASSERT_TRUE(VRT_LoadShell(path));
  EXPECT_EQ(DumpActive(), edited);
  TLangHeader header;
  VRT_GetLangHeader(&header);
  EXPECT_EQ(header.FileName, path);
  // Saves shell 0 while the other shell is active, over the file just loaded. The bytes must equal
  // those of the first save.
  ASSERT_TRUE(VRT_SaveShell_2(0, path));
  EXPECT_EQ(ReadFile(dir.filePath("saved.lng")), stream);
}

TEST_F(TalveroEditing, BackupAndRestore)
{
  LoadText(Language("[A]\na=1\n[B]\nb=2\n"));
  const std::string before = DumpActive();
  VRT_BackupShell();
  while (VRT_GetSectionCount() > 0) ASSERT_TRUE(VRT_DeleteSection(0));
  // Brings back every section, the header included. The backup is used up by this, so a second
  // restore fails until a new one is made.
  ASSERT_TRUE(VRT_RestoreShell());
  EXPECT_EQ(DumpActive(), before);
  EXPECT_FALSE(VRT_RestoreShell());
  VRT_BackupShell_2(0);
  // Section 1 is A, and its value 0 is the entry "a=1".
  ASSERT_TRUE(VRT_DeleteValue(1, 0));
  ASSERT_TRUE(VRT_RestoreShell_2(0));
  EXPECT_EQ(DumpActive(), before);
}

// Refusals differ by return type: AddSection gives TalveroNoIndex, calls with a signed result give
// -1, and reads out of range give an empty string or zero. The dump at the end shows that no
// refused call left a trace.
TEST_F(TalveroEditing, RefusedNamesAndIndexesOutOfRange)
{
  LoadText(Language("[A]\na=1\n"));
  EXPECT_EQ(VRT_AddSection(""), TalveroNoIndex);
  EXPECT_EQ(VRT_AddSection(nullptr), TalveroNoIndex);
  EXPECT_EQ(VRT_AddValue(1, "", u"x"), -1);
  // A name of blanks alone counts as empty.
  EXPECT_EQ(VRT_AddValue(1, "  ", u"x"), -1);
  EXPECT_FALSE(VRT_SetSectionName(1, ""));
  EXPECT_FALSE(VRT_SetValueName(1, 0, nullptr));
  EXPECT_EQ(VRT_GetSectionName2(5), "");
  EXPECT_EQ(VRT_GetValueName2(1, 5), "");
  EXPECT_EQ(VRT_GetValue2(1, 5), "");
  EXPECT_EQ(VRT_GetValueCount(5), 0u);
  EXPECT_EQ(VRT_GetSectionIndex("missing"), -1);
  EXPECT_EQ(VRT_GetValueIndex(1, "A"), 0);
  EXPECT_EQ(VRT_SetSectionIndex(5, 0), -1);
  EXPECT_EQ(DumpActive(), "[HEAD]Symbol=PL,Name=Polski [A]a=1");
}

// A null window or application is refused or ignored, never followed; the
// translation of real windows is tested in the GUI executable
// (TalveroWindowsTest).
TEST_F(TalveroEditing, WindowEntriesTakeANullWindowHarmlessly)
{
  // With a text loaded, the null argument is the only reason for the calls below to do nothing.
  LoadText(Language("[VALUEWND]\nValueWnd=Wartość\n"));
  EXPECT_FALSE(VRT_UpdateMe(nullptr));
  VRT_UpdateMeRes(nullptr);
  VRT_SetAppObject(nullptr);
  VRT_UpdateAll();
}

} // namespace
