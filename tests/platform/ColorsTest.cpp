#include "platform/Colors.h"

#include <gtest/gtest.h>

namespace {

RGBQUAD Quad(quint8 red, quint8 green, quint8 blue, quint8 reserved = 0)
{
  RGBQUAD quad;
  quad.Red = red;
  quad.Green = green;
  quad.Blue = blue;
  quad.Reserved = reserved;
  return quad;
}

void ExpectQuad(RGBQUAD actual, RGBQUAD expected)
{
  EXPECT_EQ(actual.Red, expected.Red);
  EXPECT_EQ(actual.Green, expected.Green);
  EXPECT_EQ(actual.Blue, expected.Blue);
  EXPECT_EQ(actual.Reserved, expected.Reserved);
}

// One plain colour in its three forms.
struct TColorCase {
  const char* Name;
  TColor Color;
  RGBQUAD Rgb;
  const char* Html;
};

const TColorCase ColorCases[] = {
  {"HoverRow", TColor(0x0066B4FF), Quad(255, 180, 102), "#FFB466"},
  {"ReportBlue", TColor(0x00AE5B00), Quad(0x00, 0x5B, 0xAE), "#005BAE"},
  {"ReportDark", TColor(0x00261400), Quad(0x00, 0x14, 0x26), "#001426"},
  {"White", TColor(0x00FFFFFF), Quad(255, 255, 255), "#FFFFFF"},
  {"Black", TColor(0), Quad(0, 0, 0), "#000000"},
};

void PrintTo(const TColorCase& row, std::ostream* os)
{
  *os << row.Name;
}

class ColorRoundTripTest : public testing::TestWithParam<TColorCase> {};

TEST_P(ColorRoundTripTest, AllFormsAgree)
{
  const TColorCase& row = GetParam();
  EXPECT_EQ(RGBQUADToColor(row.Rgb), row.Color);
  ExpectQuad(ColorToRGBQUAD(row.Color), row.Rgb);
  EXPECT_EQ(RGBQUADToHTMLColor(row.Rgb), QString::fromLatin1(row.Html));
  EXPECT_EQ(ColorToHTMLColor(row.Color), QString::fromLatin1(row.Html));
  ExpectQuad(HTMLColorToRGBQUAD(QString::fromLatin1(row.Html)), row.Rgb);
  // Colour texts are read in either letter case.
  EXPECT_EQ(HTMLColorToColor(QString::fromLatin1(row.Html).toLower()), row.Color);
}

INSTANTIATE_TEST_SUITE_P(Colors, ColorRoundTripTest, testing::ValuesIn(ColorCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Colour texts that are not quite right: never an error, black or a zero part.
struct TColorTextCase {
  const char* Name;
  const char* Text;
  TColor Expected;
};

const TColorTextCase ColorTextCases[] = {
  {"NoHash", "ffffff", 0},
  {"TooLong", "#ffffff0", 0},
  {"Empty", "", 0},
  {"UnreadableRed", "#zz5bae", TColor(0x00AE5B00)},
  {"HalfReadableGreen", "#ff5gae", TColor(0x00AE00FF)},
  {"FirstCharacterNotChecked", "xffb466", TColor(0x0066B4FF)},
  {"SignIsNoDigit", "#-15bae", TColor(0x00AE5B00)},
};

TEST(Colors, LenientColorTexts)
{
  for (const auto& row : ColorTextCases) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(HTMLColorToColor(QString::fromLatin1(row.Text)), row.Expected);
  }
}

TEST(Colors, ReservedByteIsDroppedAndNeverSet)
{
  EXPECT_EQ(RGBQUADToColor(Quad(1, 2, 3, 0xFF)), RGBQUADToColor(Quad(1, 2, 3, 0)));
  EXPECT_EQ(ColorToRGBQUAD(TColor(0x00030201)).Reserved, 0);
  // Bits above the three colour bytes of a non-negative colour are no colour.
  ExpectQuad(ColorToRGBQUAD(TColor(0x1FFFFFFF)), Quad(255, 255, 255));
}

} // namespace
