/*
 * Checks how a stored text turns into the text a caller receives, from filling placeholders to
 * finding texts by section and key, by string-table id and by list position. A table of formats
 * drives one parameterised test, and separate tests pin the length limits. The lookup tests first
 * load a small language into a LanguageShell and then query it, so their results rest on parsing
 * and formatting together. Texts found by id come from a resource module instead, which one test
 * replaces with a fake and another reads directly.
 */
#include "translation/FormatArgs.h"
#include "translation/LanguageShell.h"
#include "translation/ResourceModule.h"

#include "TranslationTestSupport.h"

#include <gtest/gtest.h>

using namespace Guitalvero;
using namespace TranslationTest;

namespace {

// One table row. An empty Expected stands both for a refused call, such as one with too few
// arguments, and for a format that is empty itself.
struct TFormatCase {
  const char* Name;
  QString Format;
  QStringList Args;
  QString Expected;
};

// Rows print as their name, so test listings stay readable.
void PrintTo(const TFormatCase& row, std::ostream* os) { *os << row.Name; }

// Formats are read from left to right, so in "%%s" the pair gives "%" and the "s" is plain text
// that needs no argument. Too few arguments give an empty result, not a half-filled one. Eight
// arguments are the limit: with nine the format comes back untouched, its "%%" still doubled.
const TFormatCase FormatCases[] = {
  {"TooFewArguments", "Strona %s z %s", {"3"}, ""},
  {"TwoArguments", "Strona %s z %s", {"3", "7"}, "Strona 3 z 7"},
  {"ExtraArgumentIgnored", "Strona %s z %s", {"3", "7", "9"}, "Strona 3 z 7"},
  {"PlaceholderThenLiteralPercent", "Powiększenie: %s%%", {"150"}, "Powiększenie: 150%"},
  {"NineArgumentsLeaveFormat", "Powiększenie: %s%%", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "Powiększenie: %s%%"},
  {"EightArgumentsFill", "%s%s%s%s%s%s%s%s", {"1", "2", "3", "4", "5", "6", "7", "8"}, "12345678"},
  {"NoArgumentsCollapsePercents", "100%% pewności", {}, "100% pewności"},
  {"NoArgumentsNoPercent", "  tekst\t", {}, "tekst"},
  {"NoArgumentsPlaceholder", "a %s b", {}, ""},
  {"DoubledPercentBeforeS", "%%s", {}, "%s"},
  {"EmptyFormat", "", {"x"}, ""},
  {"TrailingPercentNotExamined", "50%", {}, "50%"},
  {"ArgumentsAreNotFormats", "%s", {"%s %d %n %%"}, "%s %d %n %%"},
  {"TrimmedAfterFilling", "%s", {"  wynik\r\n"}, "wynik"},
  // Stored values hold only "%%" and "%s"; any other directive that reaches
  // this point is copied as it stands, never interpreted.
  {"RawPercentD", "a %d b", {"x"}, "a %d b"},
  {"RawPercentN", "%n%s", {"x"}, "%nx"},
  {"RawPercentDWithoutArguments", "a %d %%", {}, "a %d %"},
};

class FormatArgsTest : public testing::TestWithParam<TFormatCase> {};

TEST_P(FormatArgsTest, Substitutes)
{
  // Compared as std::string so that a mismatch prints as readable text.
  EXPECT_EQ(FormatArgs(GetParam().Format, GetParam().Args).toStdString(), GetParam().Expected.toStdString());
}

// The row's Name becomes part of the test name, so googletest needs it to be unique and made of
// plain letters and digits.
INSTANTIATE_TEST_SUITE_P(Arguments, FormatArgsTest, testing::ValuesIn(FormatCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace

TEST(FormatArgs, UsesTheFirst2048CharactersOfTheFormat)
{
  // 2047 + 1 = 2048, so "b" is the last character kept and the whole run of "c" is cut.
  const QString format = QString(2047, u'a') + u'b' + QString(952, u'c');
  EXPECT_EQ(FormatArgs(format, {}), QString(2047, u'a') + u'b');
  // Placeholders are counted over the whole format, before the cut.
  EXPECT_EQ(FormatArgs(QString(2048, u'a') + "%s", {}), "");
  // The argument satisfies the count, but its placeholder starts right after the cut, so nothing
  // of it shows.
  EXPECT_EQ(FormatArgs(QString(2048, u'a') + "%s", {"x"}), QString(2048, u'a'));
}

TEST(FormatArgs, FormatAndArgumentsShareA4096CharacterLimit)
{
  // The format has 1998 + 2 = 2000 characters with its placeholder, which leaves 2096 for the
  // arguments. One more makes 4097 and the result is empty. The last case also reaches 4097 (2000
  // + 2000 + 97), although its second argument has no placeholder to fill: ignored arguments still
  // count.
  const QString format = QString(1998, u'f') + "%s";
  EXPECT_EQ(FormatArgs(format, {QString(2096, u'x')}), QString(1998, u'f') + QString(2096, u'x'));
  EXPECT_EQ(FormatArgs(format, {QString(2097, u'x')}), "");
  EXPECT_EQ(FormatArgs(format, {QString(2000, u'x'), QString(97, u'y')}), "");
}

TEST(Lookup, SectionsAndKeysIgnoreCaseAndValuesAreTrimmed)
{
  LanguageShell shell;
  // Padded ends in a backslash and a "t", which decode to a tab. It reads as "x" only because
  // trimming comes after decoding.
  QByteArray text = Language("[NUMBERS]\nDecimalSeparator=,\nPadded=\t x \\t\n[PRINTPREVIEWWND]\nPage=Strona %s z %s\n"
                             "[ZA\xC5\x81\xC3\x93\xC5\x81" "C]\nK=v\n");
  ASSERT_TRUE(shell.LoadStream(text));
  EXPECT_EQ(shell.GetString("numbers", "decimalseparator"), ",");
  EXPECT_EQ(shell.GetString("Numbers", "Padded"), "x");
  EXPECT_EQ(shell.GetString("PrintPreviewWnd", "page", {"3", "7"}), "Strona 3 z 7");
  EXPECT_EQ(shell.GetString("PrintPreviewWnd", "page", {"3"}), "");
  // Case is ignored for non-ASCII letters too. The literal is split because a hex escape takes in
  // every hex digit that follows, and "c" is one.
  EXPECT_EQ(shell.GetString("za\xC5\x82\xC3\xB3\xC5\x82" "c", "k"), "v");
  EXPECT_EQ(shell.GetString("NUMBERS", "missing"), "");
  EXPECT_EQ(shell.GetString("MISSING", "Page"), "");
}

TEST(Lookup, PercentDirectivesInTextsAreHarmless)
{
  LanguageShell shell;
  QByteArray text = Language("[S]\nd=%d %n %x %s\n");
  ASSERT_TRUE(shell.LoadStream(text));
  // Only "%s" counts as a placeholder, so one argument is enough for this text.
  EXPECT_EQ(shell.GetString("S", "d", {"arg"}), "%d %n %x arg");
}

TEST(Lookup, StringTableTextsByIdDoNotDependOnTheShell)
{
  TSettingsGuard guard;
  // Must outlive the lookups below, which reach it through the pointer handed to
  // SetResourceModule.
  TFakeResourceModule module;
  module.Strings[100] = "Plik %s##1||zapisany#komentarz";
  module.Strings[101] = QString(1500, u'z');
  SetResourceModule(&module);
  LanguageShell empty;
  LanguageShell other;
  QByteArray text = Language("[S]\nk=v\n");
  ASSERT_TRUE(other.LoadStream(text));
  for (const LanguageShell* shell : {&empty, &other}) {
    // LoadResString gives the raw text. GetStringRes decodes it: "##" becomes "#", "||" a line
    // break, and a single "#" starts a comment that is dropped.
    EXPECT_EQ(shell->LoadResString(100), "Plik %s##1||zapisany#komentarz");
    EXPECT_EQ(shell->GetStringRes(100, {"a.csv"}), "Plik a.csv#1\r\nzapisany");
    EXPECT_EQ(shell->GetStringRes(100), "");
    // A string-table text is cut to 1023 characters, here from 1500.
    EXPECT_EQ(shell->LoadResString(101).size(), 1023);
    EXPECT_EQ(shell->GetStringRes(102), "");
  }
}

TEST(Lookup, QtResourceModuleReadsRCDataAndStringTable)
{
  const TQtResourceModule module(":/translationtest");
  ASSERT_TRUE(module.FindString(7));
  EXPECT_EQ(*module.FindString(7), "Zapisano %s rekordów.");
  // Just the low 16 bits of a string id count, so 7 + 0x10000 finds string 7.
  EXPECT_EQ(*module.FindString(7 + 0x10000), "Zapisano %s rekordów.");
  EXPECT_FALSE(module.FindString(8));
  ASSERT_TRUE(module.FindRCData(500));
  EXPECT_TRUE(module.FindRCData(500)->startsWith("[HEAD]"));
  EXPECT_FALSE(module.FindRCData(501));
}

namespace {

const QByteArray ListTexts = Language(
  "[NUMBERS]\n"
  "Months=stycze\xC5\x84;luty;marzec;kwiecie\xC5\x84;maj;czerwiec;lipiec;sierpie\xC5\x84;wrzesie\xC5\x84;"
  "pa\xC5\xBA" "dziernik;listopad;grudzie\xC5\x84;\n"
  "Open=a;b;c\n"
  "Blank=a; b;\n"
  "Holder=%s;x;\n"
  "Percent=50%;x;\n"
  "Empty=\n"
  "[INCL]\n$include=NUMBERS;\n");

} // namespace

TEST(Lookup, ListItemsPositionsAndCounts)
{
  LanguageShell shell;
  // The load gets a copy, since ListTexts is const and a stream may be changed while it is
  // decoded.
  QByteArray text = ListTexts;
  ASSERT_TRUE(shell.LoadStream(text));
  // The header is section 0, so NUMBERS is 1. The count takes this index, while the item lookups
  // take the section's name.
  const int numbers = 1;
  ASSERT_EQ(shell.Sections().Item(numbers).GetName(), "NUMBERS");

  EXPECT_EQ(shell.GetListItem("Numbers", "Months", 0), QStringLiteral("styczeń"));
  EXPECT_EQ(shell.GetListItem("Numbers", "Months", 11), QStringLiteral("grudzień"));
  EXPECT_EQ(shell.GetListItem("Numbers", "Months", 12), "");
  EXPECT_EQ(shell.GetListItemCount(numbers, "months"), 12);
  EXPECT_EQ(shell.GetListItemIndex("NUMBERS", "Months", "MAJ"), 4);
  EXPECT_EQ(shell.GetListItemIndex("NUMBERS", "Months", QStringLiteral("PAŹDZIERNIK")), 9);
  // An item must match as a whole: "ma" is only the start of "marzec" and "maj".
  EXPECT_EQ(shell.GetListItemIndex("NUMBERS", "Months", "ma"), -1);

  // A last item without its ";" is no item.
  EXPECT_EQ(shell.GetListItem("NUMBERS", "Open", 1), "b");
  EXPECT_EQ(shell.GetListItem("NUMBERS", "Open", 2), "");
  EXPECT_EQ(shell.GetListItemCount(numbers, "Open"), 2);
  EXPECT_EQ(shell.GetListItemIndex("NUMBERS", "Open", "c"), -1);

  // Items are not trimmed.
  EXPECT_EQ(shell.GetListItem("NUMBERS", "Blank", 1), " b");
  EXPECT_EQ(shell.GetListItemIndex("NUMBERS", "Blank", "b"), -1);
  EXPECT_EQ(shell.GetListItemIndex("NUMBERS", "Blank", " B"), 1);

  // A list holding a placeholder has no items but its ";" still count.
  EXPECT_EQ(shell.GetListItem("NUMBERS", "Holder", 1), "");
  EXPECT_EQ(shell.GetListItemCount(numbers, "Holder"), 2);
  // Items come with "%%" turned back into "%"; the count reads the stored value.
  EXPECT_EQ(shell.GetListItem("NUMBERS", "Percent", 0), "50%");
  EXPECT_EQ(shell.GetListItemIndex("NUMBERS", "Percent", "50%"), 0);

  // Zero means the value exists but holds no ";", while -1 means that the key or the section was
  // not found.
  EXPECT_EQ(shell.GetListItemCount(numbers, "Empty"), 0);
  EXPECT_EQ(shell.GetListItemCount(numbers, "missing"), -1);
  EXPECT_EQ(shell.GetListItemCount(99, "Months"), -1);
  EXPECT_EQ(shell.GetListItemCount(-1, "Months"), -1);
  EXPECT_EQ(shell.GetListItemIndex("MISSING", "Months", "maj"), -1);

  // Lists are found through "$include" like any text.
  EXPECT_EQ(shell.GetListItem("INCL", "Months", 1), "luty");
  EXPECT_EQ(shell.GetListItemCount(2, "Months"), 12);
}
