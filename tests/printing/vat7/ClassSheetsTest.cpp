// The ten class sheets of the declaration printouts: one set of classes in
// three variants, stored as the templates are (UTF-8, CR LF, no line break
// after the last line).
#include "tests/printing/vat7/DeclarationScriptTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The order matters: entry i is the class expected on line i of every sheet, and the second test
// skips lines by these same positions.
const char* const ClassNames[] = {"h1",      "h2",         "h3",           "smalltext",    "toptext",
                                  "editablefld", "fixedfld", "fldheader",  "edittableheader", "fldtext",
                                  "rightfldtext", "hr",      "hr_top",       "checkbox",     "checkboxtext",
                                  "checkboxcaption", "fillgrid", "fillgridtext", "sep"};

// The font size a sheet gives a class.
QString FontSizeOf(const QStringList& sheet, const char* name)
{
  // The closing quote and blank are part of the prefix, so "hr" doesn't match the line of
  // "hr_top".
  const QString start = QStringLiteral("<class name=\"%1\" ").arg(QLatin1String(name));
  for (const QString& line : sheet) {
    if (!line.startsWith(start))
      continue;
    // A class without a size gives a null string and a missing class gives "none", so the two can
    // be told apart. The 10 is the length of fontsize=" and leads to the value: fontsize="4.5mm"
    // yields 4.5mm.
    const qsizetype at = line.indexOf(QStringLiteral("fontsize=\""));
    return at < 0 ? QString() : line.mid(at + 10, line.indexOf(u'"', at + 10) - at - 10);
  }
  return QStringLiteral("none");
}

TEST(ClassSheets, TenSheetsInThreeVariants)
{
  Resources::InitResources();
  for (int id = 11002; id <= 11020; id += 2) {
    SCOPED_TRACE(id);
    QFile file(QStringLiteral(":/rcdata/%1").arg(id));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(bytes.endsWith('\n'));
    EXPECT_EQ(bytes.count("\r\n"), 18);
    // Equal counts mean that no line feed stands without its CR; 18 breaks make 19 lines.
    EXPECT_EQ(bytes.count('\n'), 18);

    QStringList sheet;
    LoadStringsFromRCDataId(sheet, std::uint16_t(id));
    ASSERT_EQ(sheet.size(), 19);
    for (int i = 0; i < 19; ++i)
      EXPECT_TRUE(sheet.at(i).startsWith(QStringLiteral("<class name=\"%1\" ").arg(QLatin1String(ClassNames[i]))))
          << sheet.at(i).toStdString();
    // Two sheets are the base variant, 11018 and 11020 the last one, and the six between them
    // share the smaller headings with the last and the small toptext with the base.
    const bool base = id <= 11004;
    const bool v18 = id >= 11018;
    EXPECT_EQ(FontSizeOf(sheet, "h1"), QStringLiteral("4.5mm"));
    EXPECT_EQ(FontSizeOf(sheet, "h2"), base ? QStringLiteral("3.75mm") : QStringLiteral("3.5mm"));
    EXPECT_EQ(FontSizeOf(sheet, "h3"), base ? QStringLiteral("3.75mm") : QStringLiteral("3.5mm"));
    EXPECT_EQ(FontSizeOf(sheet, "toptext"), v18 ? QStringLiteral("2.5mm") : QStringLiteral("1.75mm"));
    EXPECT_EQ(FontSizeOf(sheet, "rightfldtext"), QString());
  }
}

// Apart from those sizes the sheets are one.
TEST(ClassSheets, DifferOnlyInTheHeadingAndSmallPrintSizes)
{
  Resources::InitResources();
  QStringList base;
  LoadStringsFromRCDataId(base, 11002);
  for (int id = 11004; id <= 11020; id += 2) {
    SCOPED_TRACE(id);
    QStringList sheet;
    LoadStringsFromRCDataId(sheet, std::uint16_t(id));
    ASSERT_EQ(sheet.size(), base.size());
    for (int i = 0; i < sheet.size(); ++i) {
      // Positions 1, 2 and 4 are h2, h3 and toptext, whose sizes the test above checks for each
      // variant.
      if (i == 1 || i == 2 || i == 4)
        continue;
      EXPECT_EQ(sheet.at(i), base.at(i));
    }
  }
}

}  // namespace
