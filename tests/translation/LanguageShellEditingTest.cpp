#include "translation/LanguageShell.h"

#include "TranslationTestSupport.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Guitalvero;
using namespace TranslationTest;

namespace {

void Load(LanguageShell& shell, const QByteArray& body)
{
  QByteArray text = Language(body);
  ASSERT_TRUE(shell.LoadStream(text));
}

// The text in UTF-16 little-endian with its byte-order mark.
QByteArray Utf16Le(const QString& text)
{
  QByteArray bytes("\xFF\xFE");
  for (const QChar c : text) {
    bytes += char(c.unicode() & 0xFF);
    bytes += char(c.unicode() >> 8);
  }
  return bytes;
}

// Index of the section of that name, as an unsigned position.
unsigned At(const LanguageShell& shell, const char* name)
{
  return static_cast<unsigned>(shell.GetSectionIndex(name));
}

TEST(ShellSaving, WritesSectionsKeysAndTwoEmptyLines)
{
  LanguageShell shell;
  Load(shell, "[EDITMENU]\nCopy\t\t=Kopiuj\nCut=Wytnij\n");
  EXPECT_EQ(shell.SaveText(),
            "[HEAD]\r\nSymbol=PL\r\nName=Polski\r\n\r\n\r\n"
            "[EDITMENU]\r\nCopy=Kopiuj\r\nCut=Wytnij\r\n\r\n\r\n");
  EXPECT_EQ(LanguageShell().SaveText(), "");
}

TEST(ShellSaving, SavedFileLoadsBackEqual)
{
  LanguageShell shell;
  Load(shell, "[Ś]\nlodz=zażółć gęślą jaźń\nlist=a;b;c;\n[MARKS]\nhash=a##b\npercent=50% i %s\n");
  const unsigned marks = At(shell, "MARKS");
  ASSERT_EQ(shell.AddValue(marks, "lines", QStringLiteral("one\r\ntwo\tthree")), 2);
  ASSERT_EQ(shell.AddValue(marks, "lone", QStringLiteral("cr\rlf\nend")), 3);
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.filePath("saved.lng"));
  ASSERT_TRUE(shell.SaveFile(path));

  LanguageShell loaded;
  ASSERT_TRUE(loaded.LoadFile(path));
  // A lone CR or LF cannot stand in a line of the file: it comes back as a line break.
  shell.SetValue(marks, 3, QStringLiteral("cr\r\nlf\r\nend"));
  EXPECT_EQ(Dump(loaded), Dump(shell));
  EXPECT_EQ(loaded.GetString("marks", "hash"), QStringLiteral("a#b"));
  EXPECT_EQ(loaded.GetString("marks", "lines"), QStringLiteral("one\r\ntwo\tthree"));
}

// Every text that loads is saved as a text that loads again, and loads as the
// same shell; texts whose header would be lost in the save do not load.
TEST(ShellSaving, LoadSaveLoadRoundTrip)
{
  const struct {
    const char* Name;
    QByteArray Text;
    bool Loads;
  } cases[] = {
    {"Plain", Language("[A]\nk=v\n"), true},
    {"EntryBeforeFirstSection", "first=1\n" + Language("[A]\nk=v\n"), true},
    {"NationalKeyOnFirstLine", "\xC5\x81key=1\n" + Language(""), true},
    {"NameOnlyAComment", Language("", "PL", "#"), false},
    {"SymbolOnlyAComment", Language("", "#x", "Polski"), false},
    {"NameWithDoubledHash", Language("", "PL", "##"), true},
    {"NameBreaksAndTabs", Language("[A]\nk=a||b\\tc\n", "PL", "P||l"), true},
    {"EmptySectionName", Language("[]\nk=v\n"), true},
    {"RepeatedSection", Language("[A]\nk=1\n[B]\nj=2\n[a]\nm=3\n"), true},
    {"Utf16", Utf16Le(QString::fromUtf8(Language("[A]\nk=\xC5\x81\n"))), true},
  };
  QTemporaryDir dir;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    LanguageShell first;
    QByteArray text = row.Text;
    ASSERT_EQ(first.LoadStream(text), row.Loads);
    if (!row.Loads) continue;
    const QByteArray path = QFile::encodeName(dir.filePath(QString::fromLatin1(row.Name) + ".lng"));
    ASSERT_TRUE(first.SaveFile(path));
    LanguageShell second;
    ASSERT_TRUE(second.LoadFile(path));
    EXPECT_EQ(Dump(second), Dump(first));
    EXPECT_EQ(second.Header().Name, first.Header().Name);
    EXPECT_EQ(second.SaveText(), first.SaveText());
  }
}

// The header's texts cannot be emptied through the editor, and a shell whose
// header is gone is not saved: the old file stays as it was.
TEST(ShellSaving, HeaderCannotBeLostThroughTheEditor)
{
  LanguageShell shell;
  Load(shell, "[A]\nk=v\n");
  const unsigned head = At(shell, "head");
  const unsigned name = static_cast<unsigned>(shell.GetValueIndex(head, "name"));
  const unsigned symbol = static_cast<unsigned>(shell.GetValueIndex(head, "SYMBOL"));
  EXPECT_FALSE(shell.SetValue(head, name, QString()));
  EXPECT_FALSE(shell.SetValueFromRaw(head, symbol, QStringLiteral("#comment only")));
  EXPECT_TRUE(shell.SetValue(At(shell, "A"), 0, QString()));
  EXPECT_EQ(shell.Header().Name, "Polski");

  QTemporaryDir dir;
  const QString path = dir.filePath("lang.lng");
  ASSERT_TRUE(shell.SaveFile(QFile::encodeName(path)));
  const QByteArray saved = shell.SaveText();
  ASSERT_TRUE(shell.DeleteValue(head, name));
  EXPECT_FALSE(shell.SaveFile(QFile::encodeName(path)));
  ASSERT_TRUE(shell.DeleteSection(head));
  EXPECT_FALSE(shell.SaveFile(QFile::encodeName(path)));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), saved);
}

TEST(ShellSaving, SaveIsWholeOrNothing)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("lang.lng");
  WriteFile(path, "old");
  LanguageShell shell;
  Load(shell, "[S]\nk=v\n");

  for (Platform::TAtomicStep failing : {Platform::TAtomicStep::Write, Platform::TAtomicStep::Sync,
                                        Platform::TAtomicStep::Rename}) {
    Platform::TAtomicFile::SetFaultHook([failing](Platform::TAtomicStep step, qint64) { return step != failing; });
    EXPECT_FALSE(shell.SaveFile(QFile::encodeName(path)));
    Platform::TAtomicFile::SetFaultHook({});
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"lang.lng"});
  }
  EXPECT_FALSE(shell.SaveFile(QFile::encodeName(dir.filePath("missing/lang.lng"))));
  EXPECT_FALSE(shell.SaveFile(""));
  ASSERT_TRUE(shell.SaveFile(QFile::encodeName(path)));
  EXPECT_EQ(ReadFile(path), shell.SaveText());
}

TEST(ShellSaving, StreamHoldsOnlyTheText)
{
  LanguageShell shell;
  Load(shell, "[S]\nk=v\n");
  QByteArray stream = QByteArray(4000, 'x');
  shell.SaveStream(stream);
  EXPECT_EQ(stream, shell.SaveText());
}

struct TValueCase {
  const char* Name;
  bool Raw;  // through SetValueFromRaw, else SetValue
  const char16_t* Text;
  const char16_t* Stored;
  const char16_t* Written;  // GetValue: the language-file notation
};

void PrintTo(const TValueCase& row, std::ostream* os) { *os << row.Name; }

const TValueCase ValueCases[] = {
  {"LonePercentDoubled", false, u"50%", u"50%%", u"50%%"},
  {"DoubledPercentKept", true, u"50%%", u"50%%", u"50%%"},
  {"PlaceholderKept", false, u"%s z %s", u"%s z %s", u"%s z %s"},
  {"BarsStayBars", false, u"a||b", u"a||b", u"a||b"},
  {"RawBarsBreakTheLine", true, u"a||b", u"a\r\nb", u"a||b"},
  {"RawTab", true, u"a\\tb", u"a\tb", u"a\\tb"},
  {"RawHashCutsComment", true, u"a#b", u"a", u"a"},
  {"RawDoubledHash", true, u"a##b", u"a#b", u"a##b"},
  {"PlainHash", false, u"a#b", u"a#b", u"a##b"},
};

class ShellValueWrite : public testing::TestWithParam<TValueCase> {};

TEST_P(ShellValueWrite, StoresAndReadsBack)
{
  const TValueCase& row = GetParam();
  LanguageShell shell;
  Load(shell, "[S]\nk=v\n");
  const unsigned s = At(shell, "S");
  const QString text = QString::fromUtf16(row.Text);
  ASSERT_TRUE(row.Raw ? shell.SetValueFromRaw(s, 0, text) : shell.SetValue(s, 0, text));
  EXPECT_EQ(shell.Sections().Item(s).Item(0).Value(), QString::fromUtf16(row.Stored));
  EXPECT_EQ(shell.GetValue(s, 0), QString::fromUtf16(row.Written));
  // What GetValue gives, set back from raw text, stores the same value again;
  // only two bars in a row cannot come back as bars (the notation has no form for them).
  if (QString::fromUtf16(row.Stored).contains(QStringLiteral("||"))) return;
  ASSERT_TRUE(shell.SetValueFromRaw(s, 0, shell.GetValue(s, 0)));
  EXPECT_EQ(shell.Sections().Item(s).Item(0).Value(), QString::fromUtf16(row.Stored));
}

INSTANTIATE_TEST_SUITE_P(Values, ShellValueWrite, testing::ValuesIn(ValueCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ShellEditing, AddingReplacesByNameAndAppends)
{
  LanguageShell shell;
  Load(shell, "[A]\nx=1\ny=2\nz=3\n[B]\nk=v\n");
  // A section added under an existing name (other case) replaces it, empty and last.
  EXPECT_EQ(shell.AddSection("a"), 2);
  EXPECT_EQ(Dump(shell), "[HEAD]Symbol=PL,Name=Polski [B]k=v [a]");
  EXPECT_EQ(shell.AddSection("C"), 3);

  // A value added under an existing key moves to the end with the new text, stored as given.
  const unsigned b = At(shell, "B");
  EXPECT_EQ(shell.AddValue(b, "w", QStringLiteral("1")), 1);
  EXPECT_EQ(shell.AddValue(b, "K", QStringLiteral("50%")), 1);
  EXPECT_EQ(Dump(shell), "[HEAD]Symbol=PL,Name=Polski [B]w=1,K=50% [a] [C]");
  EXPECT_EQ(shell.AddValue(99, "k", QStringLiteral("v")), -1);
}

TEST(ShellEditing, RenamingKeepsDuplicatesAndLookupsFindTheFirst)
{
  LanguageShell shell;
  Load(shell, "[A]\nx=1\ny=2\n[B]\nk=v\n");
  ASSERT_TRUE(shell.SetSectionName(At(shell, "B"), "a"));
  EXPECT_EQ(shell.GetSectionIndex("A"), 1);
  EXPECT_EQ(shell.GetString("a", "x"), QStringLiteral("1"));
  ASSERT_TRUE(shell.SetValueName(1, 1, "X"));
  EXPECT_EQ(shell.GetValueIndex(1, "x"), 0);
  EXPECT_EQ(shell.GetValueIndex(1, "missing"), -1);
  EXPECT_EQ(shell.GetValueIndex(9, "x"), -1);
  EXPECT_FALSE(shell.SetSectionName(9, "Z"));
  EXPECT_FALSE(shell.SetValueName(1, 9, "Z"));
}

TEST(ShellEditing, MovingShiftsTheItemsBetween)
{
  LanguageShell shell;
  Load(shell, "[A]\na=1\nb=2\nc=3\n[B]\n[C]\n");
  EXPECT_EQ(shell.SetSectionIndex(0, 99), 3);  // past the end: the last place
  EXPECT_EQ(Dump(shell), "[A]a=1,b=2,c=3 [B] [C] [HEAD]Symbol=PL,Name=Polski");
  EXPECT_EQ(shell.SetSectionIndex(2, 0), 0);
  EXPECT_EQ(shell.SetSectionIndex(9, 0), -1);
  const unsigned a = At(shell, "A");
  EXPECT_EQ(shell.SetValueIndex(a, 2, 0), 0);
  EXPECT_EQ(shell.SetValueIndex(a, 1, 7), 2);
  EXPECT_EQ(shell.SetValueIndex(a, 3, 0), -1);
  EXPECT_EQ(Dump(shell), "[C] [A]c=3,b=2,a=1 [B] [HEAD]Symbol=PL,Name=Polski");
}

TEST(ShellEditing, DeletingAndOutOfRange)
{
  LanguageShell shell;
  Load(shell, "[A]\na=1\nb=2\n");
  const unsigned a = At(shell, "A");
  EXPECT_TRUE(shell.DeleteValue(a, 0));
  EXPECT_FALSE(shell.DeleteValue(a, 1));
  EXPECT_FALSE(shell.DeleteValue(7, 0));
  EXPECT_EQ(shell.GetValue(a, 5), QString());
  EXPECT_FALSE(shell.SetValue(a, 5, QStringLiteral("x")));
  EXPECT_TRUE(shell.DeleteSection(0));
  EXPECT_FALSE(shell.DeleteSection(1));
  EXPECT_EQ(Dump(shell), "[A]b=2");
}

TEST(ShellEditing, NamesThatCannotBeWrittenAreRefused)
{
  LanguageShell shell;
  Load(shell, "[A]\na=1\n");
  const unsigned a = At(shell, "A");
  for (const QByteArray& name : {QByteArray(""), QByteArray("  "), QByteArray("\t\r\n"), QByteArray("a\r\nb")}) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(shell.AddSection(name), -1);
    EXPECT_EQ(shell.AddValue(a, name, QStringLiteral("x")), -1);
    EXPECT_FALSE(shell.SetSectionName(a, name));
    EXPECT_FALSE(shell.SetValueName(a, 0, name));
  }
  // Keys that would turn their line into a comment, a section or another key,
  // or whose first letter the reader refuses at the start of a line.
  for (const QByteArray& key : {QByteArray("a=b"), QByteArray("a;b"), QByteArray("a#b"), QByteArray("[a"),
                                QByteArray("\xC5\x82\xC3\xB3" "d\xC5\xBA")}) {
    SCOPED_TRACE(key.toStdString());
    EXPECT_EQ(shell.AddValue(a, key, QStringLiteral("x")), -1);
    EXPECT_FALSE(shell.SetValueName(a, 0, key));
  }
  EXPECT_EQ(Dump(shell), "[HEAD]Symbol=PL,Name=Polski [A]a=1");
  // Section names stand after "[", so such characters do no harm there.
  EXPECT_EQ(shell.AddSection("\xC5\x9A;#="), 2);
  EXPECT_EQ(shell.AddValue(a, "d\xC5\xBA", QStringLiteral("x")), 1);
}

TEST(ShellBackup, RestoreBringsBackSectionsOnce)
{
  LanguageShell shell;
  Load(shell, "[A]\na=1\nb=2\n[B]\nk=v\n");
  const std::string before = Dump(shell);
  EXPECT_FALSE(shell.Restore());
  shell.Backup();
  while (shell.Sections().Count() > 0) shell.DeleteSection(0);
  ASSERT_TRUE(shell.Restore());
  EXPECT_EQ(Dump(shell), before);
  EXPECT_FALSE(shell.Restore());
  // Includes of the restored sections find their siblings again.
  Load(shell, "[A]\n$include=B;\n[B]\nk=v\n");
  shell.Backup();
  shell.DeleteSection(At(shell, "B"));
  ASSERT_TRUE(shell.Restore());
  EXPECT_EQ(shell.GetString("A", "k"), QStringLiteral("v"));
}

TEST(ShellBackup, CopyIsTakenAtBackupAndSurvivesLoads)
{
  LanguageShell shell;
  Load(shell, "[A]\na=1\n");
  shell.Backup();
  ASSERT_TRUE(shell.SetValue(At(shell, "A"), 0, QStringLiteral("changed")));
  QByteArray other = Language("[OTHER]\nx=y\n", "EN", "English");
  ASSERT_TRUE(shell.LoadStream(other));
  ASSERT_TRUE(shell.Restore());
  // The earlier sections under the new header.
  EXPECT_EQ(Dump(shell), "[HEAD]Symbol=PL,Name=Polski [A]a=1");
  EXPECT_EQ(shell.Header().Symbol, "EN");
}

} // namespace
