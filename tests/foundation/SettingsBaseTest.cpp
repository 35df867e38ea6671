// The settings persistence base: round trips through files, bytes, lines,
// text and the per-user registry file; range guards; escaped INI texts.
#include "foundation/SettingsBase.h"

#include "foundation/Clock.h"
#include "foundation/IniFile.h"
#include "foundation/MyApplication.h"
#include "foundation/Registry.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "SettingsTestFiles.h"

namespace {

// A small settings class: one value of each kind, with registry forms.
class TSampleSettings : public TAppSettingsBase {
public:
  QString Name = QStringLiteral("start");
  qint32 Count = 3;
  bool Flag = true;

protected:
  // The current field values serve as defaults, so a key missing from the file leaves its field as
  // it was.
  void DoLoad(const TDBSafeMemIniFile& ini) override
  {
    Name = DecodeSpecialChars(ini.ReadString("SAMPLE", "Name", EncodeSpecialChars(Name)));
    Count = EnsureIntegralRange(ini.ReadInteger("SAMPLE", "Count", Count), 0, 10);
    Flag = ini.ReadBool("SAMPLE", "Flag", Flag);
  }
  void DoSave(TDBSafeMemIniFile& ini) override
  {
    ini.WriteString("SAMPLE", "Name", EncodeSpecialChars(Name));
    ini.WriteInteger("SAMPLE", "Count", Count);
    ini.WriteBool("SAMPLE", "Flag", Flag);
  }
  void DoLoad(TRegistry& registry) override
  {
    // The registry forms take the text as it is, without the special-character encoding, and apply
    // no range guard to Count.
    Name = ReadString(registry, "Name", Name);
    Count = ReadInteger(registry, "Count", Count);
    Flag = ReadBool(registry, "Flag", Flag);
  }
  void DoSave(TRegistry& registry) override
  {
    WriteString(registry, "Name", Name);
    WriteInteger(registry, "Count", Count);
    WriteBool(registry, "Flag", Flag);
  }
};

// The same without registry forms, as the application settings are.
class TFileOnlySettings : public TAppSettingsBase {
public:
  TFileOnlySettings() : TAppSettingsBase() {}

protected:
  void DoLoad(const TDBSafeMemIniFile&) override {}
  void DoSave(TDBSafeMemIniFile&) override {}
};

// Points the program's data root at a temporary folder for one test.
class TDataRoot {
public:
  TDataRoot() { MyApp()->SetDataDirectory(FDir.path()); }
  // Runs before FDir is destroyed, so the program no longer points at the folder when it is
  // deleted.
  ~TDataRoot() { MyApp()->SetDataDirectory(QString()); }
  QString Path(const QString& name) const { return FDir.filePath(name); }

private:
  QTemporaryDir FDir;
};

// A value out of range falls to the lower end even when the upper one is closer: 9 in 1 to 6 gives
// 1. The exponential form also sends odd values there, so 3 in 1 to 1024 gives 1, but it accepts
// any even value in range, such as 6, not just powers of two.
TEST(SettingsBase, RangeGuardsGiveTheLowerEndNotTheNearerOne)
{
  struct TCase {
    const char* Name;
    qint64 Value, Min, Max, Expected;
    bool Exponential;
  };
  const TCase cases[] = {
      {"AboveRange", 9, 1, 6, 1, false},          {"BelowRange", 0, 1, 6, 1, false},
      {"Inside", 4, 1, 6, 4, false},              {"EvenInside", 6, 1, 1024, 6, true},
      {"OneIsTheLowerEnd", 1, 1, 1024, 1, true},  {"Odd", 3, 1, 1024, 1, true},
      {"EvenAbove", 2048, 1, 1024, 1, true},      {"UpperEnd", 1024, 1, 1024, 1024, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each row runs through the signed and the unsigned overload. The table holds only small
    // values that are not negative, so these casts lose nothing.
    const auto v = static_cast<qint32>(c.Value), lo = static_cast<qint32>(c.Min), hi = static_cast<qint32>(c.Max);
    const auto uv = static_cast<quint32>(c.Value), ulo = static_cast<quint32>(c.Min), uhi = static_cast<quint32>(c.Max);
    if (c.Exponential) {
      EXPECT_EQ(TAppSettingsBase::EnsureIntegralExponentialRange(v, lo, hi), c.Expected);
      EXPECT_EQ(TAppSettingsBase::EnsureIntegralExponentialRange(uv, ulo, uhi), static_cast<quint32>(c.Expected));
    } else {
      EXPECT_EQ(TAppSettingsBase::EnsureIntegralRange(v, lo, hi), c.Expected);
      EXPECT_EQ(TAppSettingsBase::EnsureIntegralRange(uv, ulo, uhi), static_cast<quint32>(c.Expected));
    }
  }
  // The unsigned form compares as unsigned: a stored -1 is a very large value.
  EXPECT_EQ(TAppSettingsBase::EnsureIntegralRange(static_cast<quint32>(-1), 0u, 2u), 0u);
  // The signed form compares with the sign, so -1 lies inside -5 to 2 and is kept.
  EXPECT_EQ(TAppSettingsBase::EnsureIntegralRange(-1, -5, 2), -1);
}

TEST(SettingsBase, SpecialCharactersSurviveAnIniValue)
{
  const QString texts[] = {
      QStringLiteral("ends with a blank "),
      QStringLiteral(" \"quoted\"\r\nsecond line\n"),
      // The stand-in characters and the escape itself, as real text.
      QString::fromUtf8("Sp\xC3\xB3\xC5\x82ka \xC3\xBA\xC5\xB1\xC3\xB7\xC5\xAF"),
      QString(QChar(0xE000)) + QChar(0x00FA) + QChar(0xE000),
      QString(),
  };
  for (const QString& text : texts) {
    SCOPED_TRACE(text.toStdString());
    const QString encoded = TAppSettingsBase::EncodeSpecialChars(text);
    // Line ends would break the value into further lines, and blanks or quotes at its ends might
    // not survive reading, so none of them may remain in the encoded text.
    EXPECT_FALSE(encoded.contains(u'\n') || encoded.contains(u'\r') || encoded.contains(u' ') ||
                 encoded.contains(u'"'));
    // Through a real INI text, as the file holds it.
    TMemIniFile ini;
    ini.WriteString("S", "K", encoded);
    TMemIniFile back;
    back.SetText(ini.GetText());
    EXPECT_EQ(TAppSettingsBase::DecodeSpecialChars(back.ReadString("S", "K", "")), text);
  }
  EXPECT_EQ(TAppSettingsBase::EncodeSpecialChars("a b\"\n\r"), QString::fromUtf8("a\xC3\xB7" "b\xC5\xAF\xC3\xBA\xC5\xB1"));
  // Values written before the escape existed read as they always did.
  EXPECT_EQ(TAppSettingsBase::DecodeSpecialChars(QString::fromUtf8("FV\xC3\xB7/\xC3\xBA\xC5\xB1\xC5\xAFx\xC5\xAF")),
            "FV /\n\r\"x\"");
}

TEST(SettingsBase, SaveToFileKeepsUnknownSectionsWritesTheHeaderAndIsAtomic)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("sample.ini");
  // The file brings a section and a key the settings class does not know, plus a Count that must
  // be overwritten.
  WriteRaw(path, "[FOREIGN]\nKeep=me\n[SAMPLE]\nCount=7\nExtra=kept\n");
  // The header records the time of saving, so the clock is pinned to make the whole file
  // comparable byte for byte.
  TPinnedClock clock(EncodeDateTime(2019, 3, 5, 14, 7, 9, 0));
  TSampleSettings settings;
  settings.Name = "a b";
  settings.SaveToFile(path);
  // Count changes from 7 to 3 in its old place, while Name and Flag are new and follow the last
  // key of the section. The header section did not exist, so it comes last.
  EXPECT_EQ(ReadAll(path), QByteArray("[FOREIGN]\nKeep=me\n\n"
                                      "[SAMPLE]\nCount=3\nExtra=kept\nName=a\xC3\xB7" "b\nFlag=1\n\n"
                                      "[HEAD]\nCreationDateTime=2019-03-05 14:07:09\n\n"));

  // A save that fails leaves the file as it was and says so.
  const QByteArray before = ReadAll(path);
  // From here until the test ends, each atomic save fails at its write step, so nothing that needs
  // a working save may follow.
  TFailingSaveStep failing(Platform::TAtomicStep::Write);
  settings.Count = 9;
  EXPECT_THROW(settings.SaveToFile(path), EFileError);
  EXPECT_EQ(ReadAll(path), before);
}

TEST(SettingsBase, LoadFromFileReadsAndAMissingFileChangesNothing)
{
  QTemporaryDir dir;
  TSampleSettings settings;
  settings.LoadFromFile(dir.filePath("none.ini"));
  EXPECT_EQ(settings.Name, "start");
  EXPECT_EQ(settings.Count, 3);

  // Section and key names are in lower case here and still match. Flag is absent, which is why it
  // stays true.
  WriteRaw(dir.filePath("s.ini"), "[sample]\ncount=11\nname=x\xC3\xB7y\n");
  settings.LoadFromFile(dir.filePath("s.ini"));
  EXPECT_EQ(settings.Name, "x y");
  EXPECT_EQ(settings.Count, 0); // 11 is outside 0 to 10
  EXPECT_TRUE(settings.Flag);
}

TEST(SettingsBase, StreamLinesAndTextGiveTheFileBytes)
{
  QTemporaryDir dir;
  TPinnedClock clock(EncodeDateTime(2020, 1, 2, 3, 4, 5, 0));
  TSampleSettings settings;
  settings.Name = "line\nbreak";
  settings.Count = 8;
  settings.Flag = false;
  settings.SaveToFile(dir.filePath("new.ini"));
  const QByteArray fileBytes = ReadAll(dir.filePath("new.ini"));

  // The bytes are replaced and not appended to, so none of this text may remain.
  QByteArray stream = "old content that must go";
  settings.SaveToStream(stream);
  EXPECT_EQ(stream, fileBytes);
  EXPECT_EQ(settings.AsString().toUtf8(), fileBytes);
  QStringList lines;
  settings.AsStrings(lines);
  // With no earlier file the header section comes first, unlike a save into a file that already
  // has sections.
  EXPECT_EQ(lines.first(), "[HEAD]");
  // One entry per line feed: the closing blank line counts, but nothing is added for the empty
  // rest after the last line end.
  EXPECT_EQ(lines.size(), fileBytes.count('\n'));

  const auto check = [](const TSampleSettings& s) {
    EXPECT_EQ(s.Name, "line\nbreak");
    EXPECT_EQ(s.Count, 8);
    EXPECT_FALSE(s.Flag);
  };
  TSampleSettings fromStream, fromLines, fromText;
  fromStream.LoadFromStream(stream);
  fromLines.FromStrings(lines);
  fromText.FromString(settings.AsString());
  check(fromStream);
  check(fromLines);
  check(fromText);
}

TEST(SettingsBase, RegistryFormsGoThroughTheUsersOwnFile)
{
  TDataRoot root;
  TSampleSettings settings;
  settings.Name = "stored";
  settings.Count = 5;
  settings.SaveToRegistry(TRegistryRoot::CurrentUser, "Software\\Korvane\\Sample");
  // The registry is an INI file in the data root. Root name and key path together form the section
  // name, and a Boolean is stored as 1 or 0.
  EXPECT_EQ(ReadAll(root.Path("registry.ini")),
            "[HKEY_CURRENT_USER\\Software\\Korvane\\Sample]\nName=stored\nCount=5\nFlag=1\n\n");

  TSampleSettings loaded;
  // The trailing backslash is ignored, so this path names the same key as the one saved above.
  loaded.LoadFromRegistry(TRegistryRoot::CurrentUser, "Software\\Korvane\\Sample\\");
  EXPECT_EQ(loaded.Name, "stored");
  EXPECT_EQ(loaded.Count, 5);

  // A key that does not exist, another root, and values of the wrong kind.
  TSampleSettings untouched;
  // The same path under another root is a different key. It does not exist, so the object keeps
  // its starting values.
  untouched.LoadFromRegistry(TRegistryRoot::LocalMachine, "Software\\Korvane\\Sample");
  EXPECT_EQ(untouched.Name, "start");
  {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("Software\\Korvane\\Sample", false));
    // Text in place of a number makes the integer read fall back to the default. The load below
    // therefore keeps Count at 3 but still takes Name from the same key.
    registry.WriteString("Count", "many");
    registry.CloseKey();
  }
  untouched.LoadFromRegistry(TRegistryRoot::CurrentUser, "Software\\Korvane\\Sample");
  EXPECT_EQ(untouched.Count, 3);
  EXPECT_EQ(untouched.Name, "stored");

  TFileOnlySettings fileOnly;
  // The class overrides no registry forms, and the base versions throw. Loading throws only once
  // the key is found, since a missing key ends the load before those forms are called.
  EXPECT_THROW(fileOnly.SaveToRegistry(TRegistryRoot::CurrentUser, "X"), EAbstractError);
  fileOnly.LoadFromRegistry(TRegistryRoot::CurrentUser, "Missing"); // no key: nothing to read
  EXPECT_THROW(fileOnly.LoadFromRegistry(TRegistryRoot::CurrentUser, "Software\\Korvane\\Sample"), EAbstractError);
}

// Every folder the registry file needs is made private, not only the last;
// a key path or value name with a line break is refused.
TEST(Registry, MakesItsFoldersPrivateAndRefusesLineBreaksInNames)
{
  QTemporaryDir dir;
  // None of the three folders exists yet, so the registry has to create the whole chain.
  const QString fileName = dir.filePath("a/b/c/registry.ini");
  {
    TRegistry registry(TRegistryRoot::CurrentUser, fileName);
    ASSERT_TRUE(registry.OpenKey("Software\\Korvane", true));
    registry.WriteString("Name", "value");
    // A bad value name throws, whereas a bad key path below only makes OpenKey return false, so
    // callers must test that result.
    EXPECT_THROW(registry.WriteString("Forged\n[HKEY_LOCAL_MACHINE]", "x"), EConvertError);
    registry.CloseKey();
    EXPECT_FALSE(registry.OpenKey("Software\nKorvane", true));
  }
  for (const char* folder : {"a", "a/b", "a/b/c"}) {
    SCOPED_TRACE(folder);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.filePath(folder)).constData(), &info), 0);
    // The mask drops the file type bits; 0700 leaves access to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }
  // The refused name left no trace: only the valid value reached the file.
  EXPECT_EQ(ReadAll(fileName), "[HKEY_CURRENT_USER\\Software\\Korvane]\nName=value\n\n");
}

TEST(Registry, ReadsRefuseMissingValuesAndWritesNeedAnOpenKey)
{
  TDataRoot root;
  TRegistry registry;
  // Opening for reading creates nothing, so it fails here and leaves no key open, which is why the
  // write after it throws.
  EXPECT_FALSE(registry.OpenKeyReadOnly("Software\\New"));
  EXPECT_THROW(registry.WriteInteger("A", 1), ERegistryException);
  ASSERT_TRUE(registry.OpenKey("Software\\New", true));
  EXPECT_THROW(registry.ReadString("A"), ERegistryException);
  registry.WriteInteger("A", 12);
  // Value names ignore case.
  EXPECT_EQ(registry.ReadInteger("a"), 12);
  // Any number other than 0 reads as true; here it is 12.
  EXPECT_TRUE(registry.ReadBool("A"));
  // Nothing reaches the file before the key is closed.
  EXPECT_FALSE(QFile::exists(root.Path("registry.ini")));
  registry.CloseKey();
  EXPECT_TRUE(registry.KeyExists("software\\new"));
  ASSERT_TRUE(registry.OpenKeyReadOnly("Software\\New"));
  // The key is open, but only for reading, so the write is refused just as if none were open.
  EXPECT_THROW(registry.WriteInteger("A", 1), ERegistryException);
}

} // namespace
