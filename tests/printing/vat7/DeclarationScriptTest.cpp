// The declaration script: the document's frame on the printer's paper, the
// templates as UTF-8, the placeholders filled in one pass with escaped
// values, and the errors of missing templates.
#include "printing/PrinterService.h"
#include "tests/printing/vat7/DeclarationScriptTestSupport.h"

#include <gtest/gtest.h>

namespace {

const QString SheetLine1 = QStringLiteral("<class name=\"fldtext\" position=\"absolute\" left=\"1mm\" top=\"3mm\" />");
const QString SheetLine2 =
    QStringLiteral("<class name=\"fillgridtext\" position=\"absolute\" top=\"3.5mm\" fontsize=\"3mm\" />");

QString PageLine(int width, int height)
{
  return QStringLiteral("</head><page autodimensions=\"off\" adjustpadding=\"off\" width=\"%1mm\" height=\"%2mm\" "
                        "padding-left=\"0mm\" padding-top=\"0mm\" padding-right=\"0mm\" padding-bottom=\"0mm\" "
                        "interln=\"100%\" fontface=\"Arial\" fontsize=\"12\" fontcolor=\"#000000\" fontbold=\"off\" "
                        "fontitalic=\"off\" fontunderline=\"off\"/><body>")
      .arg(width)
      .arg(height);
}

class DeclarationScriptTest : public testing::Test {
protected:
  TDeclarationPrintoutScope Scope;
};

// The frame of the document: title, the class sheet (its byte-order mark
// skipped), the page of the paper in portrait without margins, the body's
// lines, the footer; whatever the output held before is gone.
TEST_F(DeclarationScriptTest, FrameFollowsThePrinterPaperInPortrait)
{
  struct TPaper {
    const char* Name;
    int Width;
    int Height;
  };
  for (const TPaper& paper : {TPaper{"A4", 210, 297}, TPaper{"A3", 297, 420}}) {
    SCOPED_TRACE(paper.Name);
    TFakePrinterScope printer(paper.Width, paper.Height, 600);
    Printer().SetOrientation(TPrinterOrientation::poLandscape);
    TScriptedDeclarationScript script(SmallBodyId, SmallClassSheetId);
    QStringList output{QStringLiteral("stale line"), QStringLiteral("another")};
    script.Make(output);

    EXPECT_EQ(Printer().Orientation(), TPrinterOrientation::poPortrait);
    ASSERT_EQ(output.size(), 6 + 5 + 1);
    EXPECT_EQ(output.at(0), QStringLiteral("<document><head><title>Deklaracja VAT-7</title>"));
    EXPECT_EQ(output.at(1), QStringLiteral("<style>"));
    EXPECT_EQ(output.at(2), SheetLine1);
    EXPECT_EQ(output.at(3), SheetLine2);
    EXPECT_EQ(output.at(4), QStringLiteral("</style>"));
    EXPECT_EQ(output.at(5), PageLine(paper.Width, paper.Height));
    EXPECT_TRUE(output.at(6).startsWith(QStringLiteral("<div class=\"editablefld\">")));
    EXPECT_EQ(output.at(9), QStringLiteral("<text name=\"99\">#99#</text><text class=\"fillgridtext\">#4."));
    EXPECT_EQ(output.last(), QStringLiteral("</body></document>"));
    EXPECT_EQ(script.BuildCalls, 1);
    EXPECT_EQ(script.MarginLeft() + script.MarginTop() + script.MarginRight() + script.MarginBottom(), 0u);
  }
}

// Values replace their placeholders once, escaped for the markup, as UTF-8
// beside the template's own Polish text; the first of two pairs wins; a value
// that looks like a placeholder is printed as typed; unknown and split
// placeholders stay.
TEST_F(DeclarationScriptTest, FillsPlaceholdersInOnePassWithEscapedValues)
{
  const QString office = QStringLiteral("Urząd Skarbowy Łódź-Bałuty");
  TScriptedDeclarationScript script(SmallBodyId, SmallClassSheetId,
                                    {{QStringLiteral("#1.1#"), QStringLiteral("#20#")},
                                     {QStringLiteral("#6#"), office},
                                     {QStringLiteral("#9#"), QStringLiteral("A & B <c> \"d\"")},
                                     {QStringLiteral("#6#"), QStringLiteral("later")},
                                     {QStringLiteral("#20#"), QStringLiteral("1 234")},
                                     {QStringLiteral("#1.10#"), QString()},
                                     {QStringLiteral("#4.1#"), QStringLiteral("7")},
                                     {QStringLiteral("#77#"), QStringLiteral("nowhere")}});
  QStringList output;
  script.Make(output);
  const QByteArray markup = output.join(QStringLiteral("\r\n")).toUtf8();

  EXPECT_TRUE(markup.contains("<text class=\"fldtext\" name=\"6\">Urz\xC4\x85""d Skarbowy \xC5\x81\xC3\xB3""d\xC5\xBA-Ba\xC5\x82uty</text>"));
  EXPECT_TRUE(markup.contains("6. Urz\xC4\x85""d skarbowy, do kt\xC3\xB3rego adresowana jest deklaracja"));
  EXPECT_FALSE(markup.contains("later"));
  EXPECT_EQ(output.at(7), QStringLiteral("<text class=\"fillgridtext\">#20#</text><text class=\"fillgridtext\"></text>"));
  EXPECT_EQ(output.at(8), QStringLiteral("<text class=\"rightfldtext\" name=\"10\">1 234</text>"
                                         "<text name=\"9\">A &amp; B &lt;c&gt; &quot;d&quot;</text>"));
  EXPECT_EQ(output.at(9), QStringLiteral("<text name=\"99\">#99#</text><text class=\"fillgridtext\">#4."));
  EXPECT_EQ(output.at(10), QStringLiteral("1#</text>"));
  ASSERT_EQ(script.Values().size(), 8u);
  EXPECT_EQ(script.Values().front().Placeholder(), QStringLiteral("#1.1#"));
}

// A script made twice prints the values of the second Make: the pairs of the
// first do not stay in front of the new ones.
TEST_F(DeclarationScriptTest, SecondMakeStartsAFreshListOfPairs)
{
  TScriptedDeclarationScript script(SmallBodyId, SmallClassSheetId, {{QStringLiteral("#9#"), QStringLiteral("B")}});
  QStringList output;
  script.Make(output);
  script.Make(output);
  EXPECT_EQ(script.Values().size(), 1u);
  EXPECT_EQ(script.BuildCalls, 2);
}

// Without its body or class sheet the document would print as a blank form:
// a missing template, or one of blank lines only, raises an error naming the
// resource.
TEST_F(DeclarationScriptTest, MissingOrBlankTemplateRaises)
{
  struct TCase {
    const char* Name;
    int Body;
    int Sheet;
    const char* Id;
  };
  for (const TCase& row : {TCase{"MissingBody", 19900, SmallClassSheetId, "19900"},
                           TCase{"BlankBody", BlankTemplateId, SmallClassSheetId, "19004"},
                           TCase{"MissingSheet", SmallBodyId, 19901, "19901"},
                           TCase{"BlankSheet", SmallBodyId, BlankTemplateId, "19004"},
                           TCase{"NoIds", 0, 0, "0"}}) {
    SCOPED_TRACE(row.Name);
    TScriptedDeclarationScript script(row.Body, row.Sheet, {{QStringLiteral("#9#"), QStringLiteral("B")}});
    QStringList output;
    try {
      script.Make(output);
      ADD_FAILURE() << "no error";
    } catch (const EDeclarationPrintout& error) {
      EXPECT_TRUE(error.Message().contains(QLatin1String(row.Id))) << error.what();
      EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Nie znaleziono szablonu"))) << error.what();
    }
    EXPECT_FALSE(output.contains(QStringLiteral("</body></document>")));
  }
}

// Tokens are "#", digits, "#" or "#", digits, ".", digits, "#"; anything else
// with "#" in it is markup.
TEST(PlaceholderTokens, FindsOnlyNumberedTokens)
{
  struct TCase {
    const char* Line;
    QStringList Expected;
  };
  const TCase cases[] = {
      {"<text>#20#</text>", {"#20#"}},
      {"#1.10##1.2#", {"#1.10#", "#1.2#"}},
      {"fontcolor=\"#000000\" #5.#  #.5# ## #a# #1.2.3#", {}},
      {"##4# #4.1", {"#4#"}},
      {"#1#2#", {"#1#"}},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Line);
    const QString line = QString::fromLatin1(row.Line);
    QStringList found;
    qsizetype length = 0;
    for (qsizetype at = FindPlaceholder(line, 0, length); at >= 0; at = FindPlaceholder(line, at + length, length))
      found.append(line.sliced(at, length));
    EXPECT_EQ(found, row.Expected);
  }
}

TEST(PlaceholderTokens, InventoryListsABodysPlaceholdersInOrder)
{
  Resources::InitResources();
  EXPECT_EQ(BodyPlaceholders(SmallBodyId),
            (QStringList{"#6#", "#1.1#", "#1.10#", "#20#", "#9#", "#99#"}));
  EXPECT_TRUE(BodyPlaceholders(19900).isEmpty());
}

}  // namespace
