#include "printing/DocPreprocessorBase.h"

#include "foundation/MySettingsLayouts.h"
#include "tests/printing/FakePrinterScope.h"

#include <gtest/gtest.h>

namespace {

// A script with an empty body, enough to drive the base.
class TEmptyScript : public TStandardDocumentScript {
public:
  void GenerateBody() override {}
};

class TLayoutScript : public TDesignedDocumentScript {
public:
  void Make(QStringList& output) override
  {
    output.clear();
    FOutput = &output;
    SetMetrics();
    ApplyPageLayout();
    GenerateHeader();
    GenerateFooter();
  }
  void LoadPageLayout(const TMySettings&) override {}
};

TEST(FolivarScriptBase, MetricsFollowBaseSizeAndInterline)
{
  TFakePrinterScope printer;
  struct TCase { quint32 Base, Big, Small; };
  for (const TCase& c : {TCase{12, 16, 10}, TCase{10, 13, 8}, TCase{7, 9, 6}}) {
    TEmptyScript script;
    script.SetBaseFontSize(c.Base);
    script.SetMetrics();
    EXPECT_EQ(script.BigFontSize(), c.Big) << c.Base;
    EXPECT_EQ(script.SmallFontSize(), c.Small) << c.Base;
  }
  struct TLineCase { quint32 Interline, Result; double Overflow, Padding, Height; };
  for (const TLineCase& c : {TLineCase{80, 100, 0.0, 0.1, 1.0}, TLineCase{120, 120, 0.2, 0.2, 1.2},
                             TLineCase{150, 150, 0.5, 0.25, 1.5}}) {
    TEmptyScript script;
    script.SetInterline(c.Interline);
    script.SetMetrics();
    EXPECT_EQ(script.Interline(), c.Result);
    EXPECT_DOUBLE_EQ(script.LineOverflow(), c.Overflow);
    EXPECT_DOUBLE_EQ(script.CellPadding(), c.Padding);
    EXPECT_DOUBLE_EQ(script.FullLineHeight(), c.Height);
  }
}

TEST(FolivarScriptBase, DefaultDocumentOnTheFakePrinter)
{
  TFakePrinterScope printer(215.9, 279.4, 300);  // a letter sheet
  TEmptyScript script;
  QStringList out;
  script.Make(out);
  EXPECT_EQ(out, QStringList({QStringLiteral("<document><head><title></title>"),
                              QStringLiteral("</head><page autodimensions=\"off\" adjustpadding=\"off\" width=\"215mm\" "
                                             "height=\"279mm\" padding-left=\"25mm\" padding-top=\"25mm\" "
                                             "padding-right=\"25mm\" padding-bottom=\"25mm\" interln=\"100%\" "
                                             "fontface=\"Times New Roman\" fontsize=\"12\" fontcolor=\"#000000\" "
                                             "fontbold=\"off\" fontitalic=\"off\" fontunderline=\"off\"/><body>"),
                              QStringLiteral("</body></document>")}));
  // Make starts again from an empty output.
  script.Make(out);
  EXPECT_EQ(out.size(), 3);
}

TEST(FolivarScriptBase, TitleStylesAndFont)
{
  TFakePrinterScope printer;
  TEmptyScript script;
  script.SetTitle(QString::fromUtf8("A<&\"B żółć\x01"));
  script.Styles() << QStringLiteral("<class name=\"a\" />") << QStringLiteral("<class name=\"b\" />")
                  << QStringLiteral("<class name=\"c\" />");
  script.SetFontColor(0x0000FF);
  script.SetFontStyles(fsBold | fsUnderline | fsStrikeOut);
  QStringList out;
  script.Make(out);
  ASSERT_EQ(out.size(), 8);
  EXPECT_EQ(out[0].toUtf8(), QByteArray("<document><head><title>A&lt;&amp;&quot;B \xc5\xbc\xc3\xb3\xc5\x82\xc4\x87</title>"));
  EXPECT_EQ(out[1], QStringLiteral("<style>"));
  EXPECT_EQ(out[4], QStringLiteral("<class name=\"c\" />"));
  EXPECT_EQ(out[5], QStringLiteral("</style>"));
  EXPECT_TRUE(out[6].endsWith(QStringLiteral(
      "fontcolor=\"#ff0000\" fontbold=\"on\" fontitalic=\"off\" fontunderline=\"on\"/><body>")));
}

TEST(FolivarScriptBase, ColoursAsHtmlText)
{
  struct TCase { TColor Color; const char* Text; };
  for (const TCase& c : {TCase{0, "#000000"}, TCase{0xFF, "#ff0000"}, TCase{0xABCDEF, "#efcdab"}}) {
    QString text;
    VCLColorToHTMLColorStr(c.Color, text);
    EXPECT_EQ(text, QLatin1String(c.Text));
  }
}

TEST(FolivarScriptBase, PaperSizes)
{
  struct TCase { double W, H; bool A4, A5; };
  const TCase cases[] = {{209, 296, true, true},  {296, 209, true, true},  {207, 296, false, true},
                         {295, 295, true, true},  {294, 294, false, true}, {148, 210, false, true},
                         {145, 210, false, false}, {210, 297, true, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.W << " x " << c.H);
    TFakePrinterScope printer(c.W, c.H);
    EXPECT_EQ(IsPaperA4(), c.A4);
    EXPECT_EQ(IsPaperA5(), c.A5);
  }
}

TEST(FolivarScriptBase, PageSizeFollowsOrientation)
{
  TFakePrinterScope printer(210, 297, 300);
  Printer().SetOrientation(TPrinterOrientation::poLandscape);
  double w = 0, h = 0;
  GetPrintablePageDimensionsMm(w, h);
  EXPECT_EQ(w, 297);
  EXPECT_EQ(h, 210);
  GetPrintablePageDimensionsIn(w, h);
  EXPECT_EQ(w, 11);
  EXPECT_EQ(h, 8);
}

TEST(FolivarScriptBase, DesignedScriptKeepsSheetAndTakesLayout)
{
  TFakePrinterScope printer(297, 420);
  TLayoutScript script;
  script.PageLayout().SetFontName(QStringLiteral("Arial"));
  script.PageLayout().SetFontSize(9);
  script.PageLayout().SetMarginLeft(11);
  script.PageLayout().SetMarginTop(12);
  script.PageLayout().SetMarginRight(13);
  script.PageLayout().SetMarginBottom(14);
  QStringList out;
  script.Make(out);
  EXPECT_EQ(script.PageWidth(), 297u);
  EXPECT_EQ(script.PageHeight(), 420u);
  EXPECT_TRUE(out[1].contains(QStringLiteral("width=\"297mm\" height=\"420mm\" padding-left=\"11mm\" padding-top=\"12mm\" "
                                             "padding-right=\"13mm\" padding-bottom=\"14mm\" interln=\"100%\" "
                                             "fontface=\"Arial\" fontsize=\"9\"")));
}

TEST(FolivarScriptBase, PictureScript)
{
  TFakePrinterScope printer;
  TPrintImageScript script;
  script.SetPath("/tmp/a&b.png");
  QStringList out;
  script.Make(out);
  ASSERT_EQ(out.size(), 4);
  EXPECT_TRUE(out[1].contains(QStringLiteral("padding-left=\"10mm\" padding-top=\"10mm\" padding-right=\"10mm\" "
                                             "padding-bottom=\"10mm\" interln=\"100%\" fontface=\"Arial\"")));
  EXPECT_EQ(out[2], QStringLiteral("<img scaling=\"quality\" proportions=\"fittoparent\" align=\"center\" valign=\"top\" "
                                   "src=\"/tmp/a&amp;b.png\" />"));
  script.SetVertAlign(8);
  script.SetHorzAlign(7);
  script.Make(out);
  EXPECT_EQ(out[2], QStringLiteral("<img scaling=\"quality\" proportions=\"fittoparent\" align=\"\" valign=\"bottom\" "
                                   "src=\"/tmp/a&amp;b.png\" />"));
}

TEST(FolivarScriptBase, FilterInsertsReplacesEveryOccurrence)
{
  struct TCase { const char* Text; const char* Pattern; const char* Replacement; const char* Result; };
  const TCase cases[] = {
      {"#1# and #1#", "#1#", "x", "x and x"},
      {"aab", "ab", "b", "b"},          // searched again from the start: "aab" -> "ab" -> "b"
      {"a#a", "#", "##", "a##a"},        // a replacement holding the pattern ends
      {"abc", "", "x", "abc"},
  };
  for (const TCase& c : cases) {
    QString result;
    FilterInserts(QLatin1String(c.Text), QLatin1String(c.Pattern), QLatin1String(c.Replacement), result);
    EXPECT_EQ(result, QLatin1String(c.Result)) << c.Text;
  }
}

}  // namespace
