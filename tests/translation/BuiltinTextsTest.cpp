// The built-in Polish language: three resources of the program, loaded as one.
#include "resources/Resources.h"
#include "translation/LanguageFiles.h"
#include "translation/LanguageShell.h"
#include "translation/ResourceModule.h"

#include "TranslationTestSupport.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Guitalvero;
using namespace TranslationTest;

namespace {

class BuiltinTexts : public testing::Test {
protected:
  // Runs once, before the first test of the suite, so each test can look the parts up by number.
  static void SetUpTestSuite() { Resources::InitResources(); }

  // Copies the numbers in the order of the array; RestoredPartLoadsFromItsFile picks the first of
  // them straight from the array.
  static QList<int> Parts() { return {std::begin(Resources::BuiltinLanguage), std::end(Resources::BuiltinLanguage)}; }

  // ASSERT_TRUE compiles only in a function returning void, so the caller's shell is filled by
  // reference. A failed load ends only this helper; the calling test goes on.
  static void LoadBuiltin(LanguageShell& shell) { ASSERT_TRUE(shell.LoadResources(Parts())); }
};

TEST_F(BuiltinTexts, ThreePartsLoadAsOnePolishLanguage)
{
  LanguageShell shell;
  LoadBuiltin(shell);
  EXPECT_EQ(shell.Header().Symbol, "PL");
  EXPECT_EQ(shell.Header().Name, "Polski");
  // Texts taken from resources have no file, so the name stays empty; after LoadFile it is the
  // path, as the last test shows.
  EXPECT_EQ(shell.Header().FileName, "");
  // A section of every part.
  EXPECT_EQ(shell.GetString("Numbers", "DateFormat"), "dd-mm-yyyy");
  EXPECT_EQ(shell.GetString("CSVWND", "BExecute"), "Wykonaj");
  // The argument in braces lands inside the sentence, here between the parentheses.
  EXPECT_EQ(shell.GetString("DBSERVER", "ERROR_CSV_TO_MANY_IMPORT_LINES", {"5000"}),
            QStringLiteral("Przekroczona maksymalna liczba wierszy w źródłowym CSV (5000). Aby zaimportować więcej "
                           "danych należy podzielić je na części."));
}

TEST_F(BuiltinTexts, EveryPartParsesWholeAndNoSectionOrKeyRepeats)
{
  // Kept outside the loop, so a section name that comes back in a later part is caught too; the
  // line counts below see only one part at a time.
  QSet<QByteArray> sections;
  for (int id : Parts()) {
    SCOPED_TRACE(id);
    const std::optional<QByteArray> bytes = HostResourceModule().FindRCData(id);
    ASSERT_TRUE(bytes);
    CIniFile parser(QByteArray{});
    // The parser reports a refused line on the standard output, so an empty capture means it
    // stopped at none.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(parser.Load(&*bytes));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // The parser joins repeated sections and keys, so counting the written
    // lines against what it filed shows any repetition.
    const QString text = QString::fromUtf8(*bytes);
    // With MultilineOption "^" matches at the start of each line, not just of the text.
    const qsizetype sectionLines = text.count(QRegularExpression("^\\[", QRegularExpression::MultilineOption));
    // Counts a line once however many "=" it has. The class before "=" keeps out section and
    // comment lines, and its "\n" stops a match from running on into the next line.
    const qsizetype entryLines = text.count(QRegularExpression("^[^;\\[\\n]*=", QRegularExpression::MultilineOption));
    qsizetype entries = 0;
    for (int s = 0; s < parser.SectionCount(); ++s) {
      // Lowered because the parser takes names differing only in ASCII case as one.
      const QByteArray name = parser.SectionName(s).toLower();
      EXPECT_FALSE(sections.contains(name)) << name.constData();
      sections.insert(name);
      entries += parser.EntryCount(s);
      for (int e = 0; e < parser.EntryCount(s); ++e) {
        // Every "#" is written doubled: no value loses text to a comment.
        const QString value = parser.EntryValue(s, e, QString());
        // An even count alone would pass "a#b#c"; the pattern below finds such a single "#"
        // between two other characters.
        EXPECT_EQ(value.count(u'#') % 2, 0) << parser.EntryName(s, e).constData();
        EXPECT_FALSE(value.contains(QRegularExpression("[^#]#[^#]"))) << parser.EntryName(s, e).constData();
      }
    }
    EXPECT_EQ(sectionLines, parser.SectionCount());
    // A key written twice in a section gives two lines but one filed entry, so the left side would
    // be larger by one.
    EXPECT_EQ(entryLines, entries);
  }
}

TEST_F(BuiltinTexts, NumberFormatsAndLists)
{
  LanguageShell shell;
  LoadBuiltin(shell);
  // GetListItemCount takes the section's index, not its name, so the index is searched for first.
  // Without such a section the loop ends at Count and the assertion stops the test before the
  // index is used.
  int numbers = 0;
  while (numbers < shell.Sections().Count() && shell.Sections().Item(numbers).GetName() != "NUMBERS") ++numbers;
  ASSERT_LT(numbers, shell.Sections().Count());
  EXPECT_EQ(shell.GetString("NUMBERS", "DecimalSeparator"), ",");
  EXPECT_EQ(shell.GetString("NUMBERS", "ThousandSeparator"), "");
  EXPECT_EQ(shell.GetString("Numbers", "Yes"), "tak");
  // List items count from 0: item 4 is the fifth month, and item 2 of the quarters the third. The
  // search by text below ignores case, so "MAJ" gives 4 again.
  EXPECT_EQ(shell.GetListItem("Numbers", "Months", 4), "maj");
  EXPECT_EQ(shell.GetListItemCount(numbers, "Months"), 12);
  EXPECT_EQ(shell.GetListItemIndex("Numbers", "Months", "MAJ"), 4);
  EXPECT_EQ(shell.GetListItem("NUMBERS", "Quarters", 2), QStringLiteral("III kwartał"));
  EXPECT_EQ(shell.GetListItem("NUMBERS", "MonthStatus", 4), QStringLiteral("zakończony"));
  EXPECT_EQ(shell.GetListItemIndex("Numbers", "TaxExemptOptions", "Z.W."), 1);
  EXPECT_EQ(shell.GetListItemIndex("Numbers", "TaxUndefinedOptions", "-"), 0);
  EXPECT_EQ(shell.GetString("Numbers", "TaxNA"), "n.p.");
  EXPECT_EQ(shell.GetListItem("SEQNOTEMPLATESWND", "CBDocumentType", 3), QStringLiteral("dowód zwiększenia kosztów (art. 24d)"));
  // The resource has each "#" doubled, as the parsing test demands; the shell gives them back
  // single, so "##D##" reads "#D#".
  EXPECT_EQ(shell.GetString("SEQNOTEMPLATESWND", "LFixedRemark"), "#D#, #DD#, #M#, #MM#, #RR# lub #RRRR#");
}

TEST_F(BuiltinTexts, MessagesTakeTheirArguments)
{
  LanguageShell shell;
  LoadBuiltin(shell);
  // The first 37 characters are the 31 of the fixed beginning and six of the argument, "textmo":
  // enough to show the argument in its place without fixing the rest of the message.
  EXPECT_EQ(shell.GetString("INIT", "ErrorCantLoadLibrary", {"textmorf.dll"}).left(37),
            QStringLiteral("Nie można załadować biblioteki textmo"));
  EXPECT_TRUE(shell.GetString("INIT", "ErrorInvalidDataFile", {"/d/zk.dat"}).startsWith("Plik danych /d/zk.dat ma"));
  EXPECT_EQ(shell.GetString("Calculators", "ErrorCannotRun", {"/opt/kalk"}),
            QStringLiteral("Nie można uruchomić programu /opt/kalk."));
  // Two arguments go to two places: the first stands before "wersja", the second after it.
  EXPECT_EQ(shell.GetString("SPLASHWND", "VersionInfo", {"(c) Korvane", "6.3.0"}), "(c) Korvane wersja 6.3.0");
  EXPECT_EQ(shell.GetString("CSVWND", "ImportSuccessful", {"12 rekordów"}),
            QStringLiteral("Operacja zakończona pomyślnie. Zaimportowano 12 rekordów."));
  // Counted words have their three forms: one, a few, many.
  for (const char* key : {"Records", "FurtherNotes", "Files", "Characters"}) {
    SCOPED_TRACE(key);
    for (unsigned form = 0; form < 3; ++form) EXPECT_FALSE(shell.GetListItem("PLURALS", key, form).isEmpty());
    // The three forms are items 0 to 2; reading past the end of a list gives an empty text, which
    // proves there is no fourth.
    EXPECT_TRUE(shell.GetListItem("PLURALS", key, 3).isEmpty());
  }
  // Server error codes 1-25 and 27-45 each have a text, and the CSV import
  // its invalid value and the two places it names, its four notes on the
  // records it left out or cut, and the file that is no text.
  ASSERT_NE(shell.Sections().Find("DBSERVER"), nullptr);
  // An exact count: adding or removing a text in this section means changing the number here.
  EXPECT_EQ(shell.Sections().Find("DBSERVER")->Count(), 51);
  EXPECT_EQ(shell.GetString("DBSERVER", "ERROR_INVALID_REQUEST"), QStringLiteral("Zapytanie do serwera jest nieprawidłowe."));
  EXPECT_EQ(shell.GetString("DBALIASES", "CUSTOMER_VATID"), "NIP");
  EXPECT_EQ(shell.GetString("QUERYALIASES", "QRY_CUSTOMERS_CSVLIST"), "Kontrahenci");
}

TEST_F(BuiltinTexts, RestoredPartLoadsFromItsFile)
{
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.filePath("polski.lng"));
  ASSERT_TRUE(RestoreLanguageFile(path, Resources::BuiltinLanguage[0]));
  // The restored file must equal the resource byte for byte, with no change of encoding or line
  // breaks.
  EXPECT_EQ(ReadFile(QFile::decodeName(path)), *HostResourceModule().FindRCData(Resources::BuiltinLanguage[0]));
  LanguageShell shell;
  // The first part is loaded alone here, and still gives the language's symbol: the header stands
  // in that part.
  ASSERT_TRUE(shell.LoadFile(path));
  EXPECT_EQ(shell.Header().Symbol, "PL");
  EXPECT_EQ(shell.Header().FileName, path);
}

}  // namespace
