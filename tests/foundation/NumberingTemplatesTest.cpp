// Document numbering templates: resolving for a date, matching and reading
// stored numbers, the next number, and the INI form of a template list.
#include "foundation/NumberingTemplates.h"

#include "foundation/IniFile.h"

#include <gtest/gtest.h>

namespace {

// Day and month have one digit each, so padded and unpadded tokens give different text: "03"
// against "3".
const TDateTime March5th2019 = EncodeDate(2019, 3, 5);

// A doubled letter pads to two digits and a single one does not. R and Y both stand for the year,
// and a token of another length, such as #RRR#, stays in the text unchanged.
TEST(SeqNoTemplates, TranslateReplacesDateTokensInAnyCase)
{
  const std::pair<const char*, const char*> cases[] = {
      {"/#MM#/#RRRR#", "/03/2019"}, {"#m#.#d#.#yy#", "3.5.19"}, {"no tokens", "no tokens"},
      {"#RRRR#-#YYYY#", "2019-2019"}, {"#RR#-#YY#", "19-19"},   {"#DD#/#dd#", "05/05"},
      {"#RRR#", "#RRR#"},           {"", ""},
  };
  for (const auto& [tmpl, expected] : cases) {
    SCOPED_TRACE(tmpl);
    EXPECT_EQ(TSeqNoTemplates::TranslateSeqNoTemplate(QString::fromLatin1(tmpl), March5th2019),
              QString::fromLatin1(expected));
  }
  EXPECT_EQ(TSeqNoTemplates::TranslateSeqNoTemplate("#MM#-#DD#", EncodeDate(2019, 11, 23)), "11-23");
}

// The two functions are independent. A match needs the exact prefix and suffix, case included,
// with nothing but digits, or nothing at all, between them. The counter takes the span between
// them by length, not by content, and joins its digits: "DW/x1y2/03/2019" does not match yet gives
// 12, and "DW/5/04/2019" gives 5 despite the wrong month. A counter too large for 32 bits reads as
// 0.
TEST(SeqNoTemplates, MatchAndCounter)
{
  const QString prefix = QStringLiteral("DW/");
  const QString suffix = QStringLiteral("/03/2019");
  struct TCase {
    const char* Number;
    bool Matches;
    quint32 Counter;
  };
  const TCase cases[] = {
      {"DW/7/03/2019", true, 7},       {"DW/7a/03/2019", false, 7},   {"dw/7/03/2019", false, 7},
      {"DW//03/2019", true, 0},        {"DW/0012/03/2019", true, 12}, {"DW/x1y2/03/2019", false, 12},
      {"DW/99999999999/03/2019", true, 0}, {"DW/2147483647/03/2019", true, 2147483647u},
      {"DW/5/04/2019", false, 5},      {"DW/", false, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Number);
    EXPECT_EQ(TSeqNoTemplates::SeqNoMatchesTemplate(c.Number, prefix, suffix), c.Matches);
    EXPECT_EQ(TSeqNoTemplates::GetSeqNoCounter(c.Number, prefix, suffix), c.Counter);
  }
  // Empty prefix and suffix: the whole number is the counter.
  EXPECT_TRUE(TSeqNoTemplates::SeqNoMatchesTemplate("42", "", ""));
  EXPECT_EQ(TSeqNoTemplates::GetSeqNoCounter("42", "", ""), 42u);
}

// The suffix is translated for the date first, and only stored numbers that match the result are
// searched for the highest counter.
TEST(SeqNoTemplates, NextNumberFollowsTheHighestMatchingCounter)
{
  const QStringList stored = {"DW/1/03/2019", "DW/2/03/2019", "  ", "KZM/9/03/2019", "DW/x/03/2019",
                              "DW/8/02/2019"};
  // For March only counters 1 and 2 match: 8 belongs to February, 9 to another prefix, and "x" is
  // not a digit. The next is 3, padded to three places.
  EXPECT_EQ(TSeqNoTemplates::NextSeqNo("DW/", "/#MM#/#RRRR#", 3, March5th2019, stored), "DW/003/03/2019");
  // The April suffix matches none of the stored numbers, so counting starts again at 1.
  EXPECT_EQ(TSeqNoTemplates::NextSeqNo("DW/", "/#MM#/#RRRR#", 3, EncodeDate(2019, 4, 1), stored), "DW/001/04/2019");
  EXPECT_EQ(TSeqNoTemplates::NextSeqNo("DW/", "/#MM#/#RRRR#", 0, March5th2019, stored), "DW/3/03/2019");
  // Padding is a minimum width and never cuts: 9 is followed by 10, which keeps both digits with a
  // padding of 1.
  EXPECT_EQ(TSeqNoTemplates::NextSeqNo("KZM/", "/#MM#/#RRRR#", 1, March5th2019, stored), "KZM/10/03/2019");
  EXPECT_EQ(TSeqNoTemplates::NextSeqNo("", "", 2, March5th2019, {}), "01");
}

TEST(SeqNoTemplates, ListOperations)
{
  TSeqNoTemplates list;
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Last(), nullptr);
  TSeqNoTemplate* first = list.AddItem(1, "A/", "/1", 0);
  TSeqNoTemplate* second = list.AddItem(1, "B/", "/2", 2);
  list.AddItem(3, "C/", "/3", 4);
  // Two entries share type 1, and the search returns the one added first.
  EXPECT_EQ(list.FindByType(1), first);
  EXPECT_EQ(list.FindByType(7), nullptr);
  EXPECT_EQ(list.getPointer(1), second);
  // Positions outside the list, above or below, give null, so callers can probe without checking
  // Count first.
  EXPECT_EQ(list.getPointer(3), nullptr);
  EXPECT_EQ(list.getPointer(-1), nullptr);
  EXPECT_EQ(list.Last()->Prefix(), "C/");

  TSeqNoTemplates copy;
  // This entry must vanish: Copy replaces the content, so the count below is 3 and not 4.
  copy.AddItem(9, "old", "", 0);
  copy.Copy(list);
  ASSERT_EQ(copy.Count(), 3);
  // The copy owns separate items; sharing pointers would tie the two lists' lifetimes together.
  EXPECT_NE(copy.First(), first);
  EXPECT_EQ(copy.getPointer(1)->Prefix(), "B/");
  EXPECT_EQ(copy.getPointer(1)->Padding(), 2u);
  EXPECT_EQ(copy.getPointer(2)->DocumentType(), 3u);

  const TSeqNoTemplate fresh;
  EXPECT_EQ(fresh.DocumentType(), 0u);
  EXPECT_EQ(fresh.Padding(), 0u);
  EXPECT_TRUE(fresh.Prefix().isEmpty());
}

// The keys carry only a position, not the document type, so a list must be loaded into templates
// set up in the same order as when it was saved.
TEST(SeqNoTemplates, IniFormKnowsTemplatesByPositionAndLoadsOnlyWholeTriples)
{
  TSeqNoTemplates two;
  two.AddItem(1, "FV ", "/#MM#", 3);
  two.AddItem(2, QString::fromUtf8("R\xC3\xBA/"), "\"x\"", 0);
  TMemIniFile ini;
  two.SaveToIni(ini, "SEQNOS");
  EXPECT_EQ(ini.ReadSection("SEQNOS"),
            QStringList({"Template0Prefix", "Template0Suffix", "Template0LPadding", "Template1Prefix",
                         "Template1Suffix", "Template1LPadding"}));

  // Loading fills existing templates and adds none. The file holds two triples, so the third
  // template keeps "e" and the types stay those given here.
  TSeqNoTemplates three;
  three.AddItem(1, "a", "b", 1);
  three.AddItem(2, "c", "d", 1);
  three.AddItem(3, "e", "f", 1);
  TMemIniFile reread;
  // Going through the text form tests what a file would hold, not just the values in memory. The
  // section name in the load below differs in case on purpose.
  reread.SetText(ini.GetText());
  three.LoadFromIni(reread, "seqnos");
  EXPECT_EQ(three.getPointer(0)->Prefix(), "FV ");
  EXPECT_EQ(three.getPointer(0)->Suffix(), "/#MM#");
  EXPECT_EQ(three.getPointer(0)->Padding(), 3u);
  // A real stand-in character and quotes survive the round trip.
  EXPECT_EQ(three.getPointer(1)->Prefix(), QString::fromUtf8("R\xC3\xBA/"));
  EXPECT_EQ(three.getPointer(1)->Suffix(), "\"x\"");
  EXPECT_EQ(three.getPointer(1)->DocumentType(), 2u);
  EXPECT_EQ(three.getPointer(2)->Prefix(), "e");
  EXPECT_EQ(three.Count(), 3);

  // Incomplete triples leave their template as it was; a padding no counter
  // needs reads as 0; old files' stand-ins still decode.
  TMemIniFile partial;
  // Position 0 lacks its padding and is skipped whole. Position 1 is complete, with a padding of
  // -1 that becomes 0. Position 2 has empty texts, but its keys are present, so it is complete and
  // overwrites "e" with an empty prefix.
  partial.SetText(QByteArray("[SEQNOS]\nTemplate0Prefix=X\nTemplate0Suffix=Y\n"
                             "Template1Prefix=P\xC3\xB7\nTemplate1Suffix=S\nTemplate1LPadding=-1\n"
                             "Template2Prefix=\nTemplate2Suffix=\nTemplate2LPadding=5\n"));
  three.LoadFromIni(partial, "SEQNOS");
  EXPECT_EQ(three.getPointer(0)->Prefix(), "FV ");
  EXPECT_EQ(three.getPointer(1)->Prefix(), "P ");
  EXPECT_EQ(three.getPointer(1)->Padding(), 0u);
  EXPECT_EQ(three.getPointer(2)->Prefix(), "");
  EXPECT_EQ(three.getPointer(2)->Padding(), 5u);

  // Saving a shorter list keeps the keys of positions past its end.
  TSeqNoTemplates one;
  one.AddItem(1, "Z", "", 0);
  // Only the keys of position 0 are written, so the padding of 5 at position 2 is still there to
  // be read.
  one.SaveToIni(partial, "SEQNOS");
  EXPECT_EQ(partial.ReadString("SEQNOS", "Template0Prefix", ""), "Z");
  EXPECT_EQ(partial.ReadString("SEQNOS", "Template2LPadding", ""), "5");
}

} // namespace
