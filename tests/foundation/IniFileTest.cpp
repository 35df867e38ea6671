// The program's own INI reader and writer.
#include "foundation/IniFile.h"

#include "platform/AtomicFile.h"
#include "platform/Exception.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "SettingsTestFiles.h"
#include "TestSettings.h"

namespace {

TEST(MemIniFile, ReadsLinesAsTheClassLibraryDid)
{
  TMemIniFile ini;
  // The sample mixes line ends: CR LF, LF alone and, after "Empty=", CR alone. Blanks around names
  // and values are trimmed, so "[ Books ]" is read as "Books"; comments, blank lines and keys
  // before the first section are dropped.
  ini.SetText(QByteArray("\xEF\xBB\xBF"
                         "orphan=before any section\r\n"
                         "  [ Books ]  \r\n"
                         "; a comment\r\n"
                         "\r\n"
                         "  Account  =  3  \r\n"
                         "bare line\n"
                         "Empty=\r"
                         "Equals=a=b\n"
                         "account=second\n"
                         "[other]\n"
                         "Name=\xC5\xBC\xC3\xB3\xC5\x82w\xC2\xA0\n"));
  EXPECT_EQ(ini.ReadSections(), QStringList({"Books", "other"}));
  // Both spellings of "account" are listed, although a lookup reaches just the first. A line
  // without an equals sign counts as a key.
  EXPECT_EQ(ini.ReadSection("BOOKS"), QStringList({"Account", "bare line", "Empty", "Equals", "account"}));
  // Lookups ignore letter case and find the first of two equal names.
  EXPECT_EQ(ini.ReadString("books", "ACCOUNT", "x"), "3");
  // A key that is present but empty gives the empty text; the default is for a missing key.
  EXPECT_EQ(ini.ReadString("Books", "Empty", "x"), "");
  // The line is split at its first equals sign, and the rest belongs to the value.
  EXPECT_EQ(ini.ReadString("Books", "Equals", "x"), "a=b");
  EXPECT_EQ(ini.ReadString("Books", "orphan", "x"), "x");
  EXPECT_EQ(ini.ReadString("Missing", "Account", "x"), "x");
  // UTF-8 text; a no-break space is part of the value, not a blank.
  EXPECT_EQ(ini.ReadString("Other", "Name", ""), QString::fromUtf8("\xC5\xBC\xC3\xB3\xC5\x82w\xC2\xA0"));
  EXPECT_FALSE(ini.ValueExists("Books", "bare"));
  EXPECT_TRUE(ini.ValueExists("Books", "bare line"));
}

TEST(MemIniFile, WritesSectionsAndKeysInOrderAndKeepsWhatItDoesNotKnow)
{
  TMemIniFile ini;
  ini.SetText(QByteArray("[Unknown]\nKept=1\nbare\n[General]\nView=0\n"));
  // A name that matches apart from letter case is changed in place and keeps the file's spelling:
  // "GENERAL" and "view" update View in [General].
  ini.WriteString("GENERAL", "view", "1");
  // A new key goes to the end of its section, and a new section to the end of the file.
  ini.WriteString("General", "New", "x");
  ini.WriteInteger("Company", "Count", -5);
  ini.WriteBool("Company", "Partnership", true);
  EXPECT_EQ(ini.GetText(), QByteArray("[Unknown]\nKept=1\nbare\n\n"
                                      "[General]\nView=1\nNew=x\n\n"
                                      "[Company]\nCount=-5\nPartnership=1\n\n"));
  ini.DeleteKey("general", "NEW");
  ini.EraseSection("unknown");
  EXPECT_EQ(ini.GetText(), QByteArray("[General]\nView=1\n\n[Company]\nCount=-5\nPartnership=1\n\n"));
}

TEST(MemIniFile, DuplicateSectionsReadAsOne)
{
  TMemIniFile ini;
  ini.SetText(QByteArray("[A]\nx=1\n[B]\ny=2\n[a]\nz=3\n"));
  // [A] and [a] are one section under the first spelling, so z, written under [a], is found in A.
  EXPECT_EQ(ini.ReadSections(), QStringList({"A", "B"}));
  EXPECT_EQ(ini.ReadString("A", "z", ""), "3");
}

TEST(MemIniFile, AValueCannotBreakTheLineStructure)
{
  TMemIniFile ini;
  // Written as it is, this value would add a [GENERAL] section to the file. Each CR and each LF
  // becomes one blank, so CR LF leaves two blanks before "[GENERAL]" and the lone LF one before
  // "View".
  ini.WriteString("COMPANY", "FullName", "Firma\r\n[GENERAL]\nView=1");
  TMemIniFile back;
  back.SetText(ini.GetText());
  EXPECT_EQ(back.ReadSections(), QStringList({"COMPANY"}));
  EXPECT_EQ(back.ReadString("COMPANY", "FullName", ""), "Firma  [GENERAL] View=1");
}

TEST(MemIniFile, NamesWithLineBreaksAreRefused)
{
  TMemIniFile ini;
  // Names are refused, not altered as values are.
  for (const char* name : {"a\nb", "a\rb", "a\r\n[B]"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(ini.WriteString(name, "Key", "1"), EConvertError);
    EXPECT_THROW(ini.WriteString("A", name, "1"), EConvertError);
    EXPECT_THROW(ini.WriteInteger("A", name, 1), EConvertError);
  }
  // The section name "A" was valid in the calls that failed on their key, so the key must be
  // checked before the section is created.
  EXPECT_TRUE(ini.ReadSections().isEmpty());
}

TEST(MemIniFile, IntegersAndBooleans)
{
  struct TCase {
    const char* Text;
    qint32 Expected; // 77 = the default: not an integer
  };
  // Hexadecimal is taken with $ or 0x and may fill 32 bits, so $FFFFFFFF is -1. The same number in
  // decimal, 4294967295, is beyond the signed range and gives the default. The lowest value is
  // written as -2147483647 - 1 because 2147483648 does not fit an int.
  const TCase cases[] = {
      {"12", 12},          {"-1", -1},          {"+7", 7},          {"$1F", 31},        {"0x10", 16},
      {"$FFFFFFFF", -1},   {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
      {"2147483648", 77},  {"4294967295", 77},  {"1.5", 77},        {"12a", 77},        {"", 77},
      {"abc", 77},         {"-", 77},           {"$", 77},          {"0x", 77},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    TMemIniFile ini;
    ini.SetText(QByteArray("[S]\nK=") + c.Text + "\n");
    EXPECT_EQ(ini.ReadInteger("S", "K", 77), c.Expected);
  }
  TMemIniFile ini;
  ini.SetText(QByteArray("[S]\nTwo=2\nZero=0\nWord=true\n"));
  // Any integer other than zero counts as true, not just 1.
  EXPECT_TRUE(ini.ReadBool("S", "Two", false));
  EXPECT_FALSE(ini.ReadBool("S", "Zero", true));
  EXPECT_TRUE(ini.ReadBool("S", "Word", true));   // no integer: the default
  EXPECT_FALSE(ini.ReadBool("S", "Word", false));
  EXPECT_TRUE(ini.ReadBool("S", "Missing", true));
}

TEST(DBSafeMemIniFile, FloatsUseThePointWhateverTheLocale)
{
  // Polish format settings hold until the end of the test, to show that numbers in the file do not
  // follow them.
  TScopedFormatSettings polish(PolishSettings());
  TDBSafeMemIniFile ini;
  ini.SetText(QByteArray("[S]\nComma=1,5\nPadded=  2.25  \nEmpty=\nExp=1e3\nGroup=1,000.5\nInf=inf\n"
                         "Neg=-0.5\nHuge=1e400\nDot=.\n"));
  // A missing or empty value gives the default, here 9, but text that is not an acceptable number
  // gives 0. So "1,5", "1,000.5", "inf" and the overflowing "1e400" all read as 0.
  EXPECT_EQ(ini.ReadFloat("S", "Comma", 9), 0);
  EXPECT_EQ(ini.ReadFloat("S", "Padded", 9), 2.25);
  EXPECT_EQ(ini.ReadFloat("S", "Missing", 9), 9);
  EXPECT_EQ(ini.ReadFloat("S", "Empty", 9), 9);
  EXPECT_EQ(ini.ReadFloat("S", "Exp", 9), 1000);
  EXPECT_EQ(ini.ReadFloat("S", "Group", 9), 0);
  EXPECT_EQ(ini.ReadFloat("S", "Inf", 9), 0);
  EXPECT_EQ(ini.ReadFloat("S", "Neg", 9), -0.5);
  EXPECT_EQ(ini.ReadFloat("S", "Huge", 9), 0);
  EXPECT_EQ(ini.ReadFloat("S", "Dot", 9), 0);

  // Numbers are written shortened: 0.1 + 0.2, which is slightly more than 0.3 in binary, becomes
  // "0.3". Exponents carry no plus sign and no leading zeros, as in "1E20" and "1E-5".
  const std::pair<double, const char*> written[] = {
      {23, "23"}, {0.5, "0.5"}, {8.75, "8.75"}, {-3, "-3"}, {0.1 + 0.2, "0.3"}, {43831, "43831"}, {1e20, "1E20"}, {0.00001, "1E-5"},
  };
  for (const auto& [value, text] : written) {
    SCOPED_TRACE(text);
    EXPECT_EQ(SafeIniFloatToStr(value), QString::fromLatin1(text));
    // Compared with the number in the text and not with the original value, since shortening may
    // have dropped its last digits.
    EXPECT_EQ(SafeIniStrToFloat(QString::fromLatin1(text)), QString::fromLatin1(text).toDouble());
  }
}

TEST(MemIniFile, FileRoundTripIsAtomicAndKeepsTheOldFileOnFailure)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("zk.ini");
  // A file that does not exist is no error and reads as empty, as on a first start.
  TMemIniFile missing(path);
  EXPECT_TRUE(missing.ReadSections().isEmpty());

  WriteRaw(path, "[Old]\nKey=1\n");
  TMemIniFile ini(path);
  ini.WriteString("New", "Key", "2");
  {
    // Makes the sync step of the save fail, for this block alone, so the later UpdateFile runs
    // normally.
    TFailingSaveStep failing(Platform::TAtomicStep::Sync);
    EXPECT_THROW(ini.UpdateFile(), EFileError);
  }
  EXPECT_EQ(ReadAll(path), "[Old]\nKey=1\n");
  // The failed save left the change in memory, so saving again is enough. The old section is
  // written back with the new one, each followed by a blank line.
  ini.UpdateFile();
  EXPECT_EQ(ReadAll(path), "[Old]\nKey=1\n\n[New]\nKey=2\n\n");

  // Made without a path, the object has no file to save to, and that is an error, not a silent
  // no-op.
  EXPECT_THROW(TMemIniFile().UpdateFile(), EFileError);
  EXPECT_THROW(TMemIniFile{dir.path()}, EFileError); // a folder is no file
}

} // namespace
