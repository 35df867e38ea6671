// The CSV export of a ledger month: the entries it writes, the bytes of the
// chosen character set, its numbers, and a path it cannot write.
#include "gui/ledger/BookCsvExport.h"

#include "foundation/DateTime.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "platform/Exception.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Zkdataspace::TBookItem;

// Must name the same character set as the WINDOWS-1250 given to iconv below, which reads the file
// back.
constexpr std::uint8_t Windows1250 = 11;

// The month holds one full sale and one investment purchase. The tests export it through
// SaveBookMonthCsv, or an empty month through BookMonthCsv, with the options kept here.
class BookCsvExportTest : public testing::Test {
protected:
  BookCsvExportTest()
  {
    // Lists make their items through the ledger's factory.
    LedgerTest::UseLedgerFactory();
    TBookItem* sale = Month.Items->AddNewItem();
    sale->ItemPos = 1;
    sale->EventDate = EncodeDate(2019, 3, 5);
    sale->DocumentSeqNo = QStringLiteral("FV 1/03/2019");
    sale->EventDescription = QStringLiteral("Sprzedaż usług");
    sale->Account = Zkdataspace::BookAccount::Sales;
    // Raw currency counts ten-thousandths, so 12345000 is 1234.5 and appears in the file as
    // "1234,5".
    sale->Amount = Currency::FromRaw(12345000);
    sale->Customer->Name = QStringLiteral("Żółta Łódź sp. z o.o.");
    sale->Remarks = QStringLiteral("zapłacono");
    TBookItem* investment = Month.Items->AddNewItem();
    investment->EventDescription = QStringLiteral("Zakup koparki");
    // This mark is what keeps the entry out of the export. It has a description so that its
    // absence can be checked.
    investment->Investment = true;
    Options.Charset = Windows1250;
  }

  WindowTest::TBuiltinTexts Texts;
  Zkdataspace::TBookMonth Month;
  TBookCsvOptions Options;
};

// Neither group separators nor padding zeros may appear: 1234567.89 stays unbroken and 1234.5 gets
// no second decimal.
TEST(FormatExportNumberTest, PlainDigitsWithTheChosenDecimalCharacter)
{
  const struct {
    double Value;
    QChar Decimal;
    const char* Text;
  } cases[] = {
      {1234.5, QLatin1Char(','), "1234,5"},
      {-12.25, QLatin1Char(','), "-12,25"},
      {1234567.89, QLatin1Char('.'), "1234567.89"},
      {0.0, QLatin1Char(','), "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatExportNumber(c.Value, c.Decimal), QString::fromLatin1(c.Text)) << c.Text;
}

TEST_F(BookCsvExportTest, WritesTheLedgerEntriesInTheChosenCharacterSet)
{
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("marzec.csv"));
  SaveBookMonthCsv(path, Month, Options);

  // A separate program decodes the bytes, so a mistake in the exporter's encoding cannot be hidden
  // by the same mistake in reading. The test needs iconv on the path.
  QProcess iconv;
  iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("WINDOWS-1250"), QStringLiteral("-t"),
                                        QStringLiteral("UTF-8"), path});
  ASSERT_TRUE(iconv.waitForFinished(10000));
  ASSERT_EQ(iconv.exitCode(), 0);
  // The line end after the last entry would leave an empty part, which is dropped before the lines
  // are counted.
  const QStringList lines = QString::fromUtf8(iconv.readAllStandardOutput()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // The heading and the sale; the investment purchase is left out.
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("1. L.p.;2. Data zdarzenia;"))) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains(QStringLiteral("7. Sprzedane towary i usługi"))) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].contains(QStringLiteral("Żółta Łódź sp. z o.o."))) << lines[1].toStdString();
  // The sale, no other revenue, and their total, each without a group separator.
  EXPECT_TRUE(lines[1].contains(QStringLiteral(";1234,5;0;1234,5;"))) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].contains(QStringLiteral("05-03-2019"))) << lines[1].toStdString();
  // Every amount alike, the free column 15 and the research cost among them.
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral(";0;0;;0;zapłacono"))) << lines[1].toStdString();
  EXPECT_FALSE(lines[1].contains(QStringLiteral("koparki")));
}

// The heading alone makes one line end, which shows that an empty month adds no line of its own.
TEST_F(BookCsvExportTest, WithoutTheHeadingAnEmptyMonthGivesAnEmptyFile)
{
  Options.HeadingRow = false;
  Zkdataspace::TBookMonth empty;
  EXPECT_TRUE(BookMonthCsv(empty, Options).isEmpty());
  Options.HeadingRow = true;
  EXPECT_EQ(BookMonthCsv(empty, Options).count("\r\n"), 1);
}

TEST_F(BookCsvExportTest, AnUnwritablePathIsReportedAndLeavesNoFile)
{
  QTemporaryDir folder;
  // The folder "brak" is not created, so the file cannot be opened for writing.
  const QString path = folder.filePath(QStringLiteral("brak/marzec.csv"));
  EXPECT_THROW(SaveBookMonthCsv(path, Month, Options), EFileError);
  EXPECT_FALSE(QFile::exists(path));
  // Looks at the whole folder, hidden names included, so a temporary file or a folder made on the
  // way would be noticed as well.
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

}  // namespace
