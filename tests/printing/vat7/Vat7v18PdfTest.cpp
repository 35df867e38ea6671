// The version-18 printouts drawn by the renderer into PDF files: a declaration
// computed from the VAT records of March 2019 (and of the first quarter) on
// two A4 pages with embedded fonts, its figures where the form's boxes are,
// and pictures of the four pages for a look.
#include "declarations/Vat7.h"
#include "foundation/Clock.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "printing/Printing.h"
#include "printing/vat7/Vat7v18Script.h"
#include "tests/ledger/LedgerTestSupport.h"
#include "tests/printing/OutputTestSupport.h"
#include "tests/printing/vat7/DeclarationScriptTestSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Zkdataspace;

namespace {

struct TV18Sale {
  int Month;
  std::uint32_t Qualification;
  double Net, Rate, Tax;
  std::uint32_t Marks;
};

constexpr std::uint32_t V18Plain = VatSpecialQualification::Initial;

class Vat7v18PdfTest : public testing::Test {
protected:
  Vat7v18PdfTest() : Clock(EncodeDate(2019, 4, 10)) { LedgerTest::UseLedgerFactory(); }

  void SetUp() override
  {
    ASSERT_TRUE(Dir.isValid());
    TBook* book = Books.AddNewItem();
    ASSERT_TRUE(book && book->Months);
    book->VatTaxable = true;
    // Sales at three rates (one with a fraction of a złoty), an export, a
    // fixed asset and other purchases, a correction of input tax; March and
    // February of 2019.
    const TV18Sale sales[] = {{3, 1, 12345.67, 23, 2839.50, V18Plain}, {3, 1, 2000, 8, 160, V18Plain},
                           {3, 1, 900, 5, 45, V18Plain},            {3, 8, 7777, 0, 0, V18Plain},
                           {3, 256, 5000, 23, 1150, V18Plain},      {3, 1024, 3100, 23, 713, V18Plain},
                           {3, 2048, 0, 23, -321, 512},           {2, 1, 4444, 23, 1022.12, V18Plain}};
    for (const TV18Sale& sale : sales) {
      TBookItem* entry = book->Months->FindMonth(sale.Month)->Items->AddNewItem();
      ASSERT_TRUE(entry && entry->VatRecord);
      const TDateTime settled = EncodeDate(2019, sale.Month, 12);
      entry->EventDate = settled;
      TVatRecord& record = *entry->VatRecord;
      record.Qualification = sale.Qualification;
      record.VatDate = settled;
      record.SpecialQualifications = sale.Marks;
      record.SalesType = VatSalesType::Taxed;
      TVatItem* item = record.Items->AddNewItem();
      item->Net = Currency(sale.Net);
      item->Rate.SetValue(sale.Rate);
      item->Vat = Currency(sale.Tax);
    }
  }

  // A declaration of the period computed from the books, with the taxpayer,
  // the office and the contact block filled in.
  std::unique_ptr<TVat7Declaration> Computed(TDateTime from, TDateTime to)
  {
    auto declaration = CreateVat7Declaration(Vat7VersionForPeriod(from));
    declaration->Compute(from, to, Books);
    TVat7DataBase& data = *declaration->Vat7Data;
    data.TaxOffice() = QStringLiteral("Urząd Skarbowy Łódź-Górna");
    TCompany& company = *declaration->GetCompany();
    company.VatId = QStringLiteral("PL 526-104-08-28");
    company.Partnership = true;
    company.FullName = QStringLiteral("Ogrody Żurawskich & Syn sp. z o.o.");
    company.Regon = QStringLiteral("012345678");
    *data.Text(TVat7Field::SignerFirstName) = QStringLiteral("Zofia");
    *data.Text(TVat7Field::SignerLastName) = QStringLiteral("Żurawska");
    *data.Text(TVat7Field::SignerEmail) = QStringLiteral("biuro&ksiegowosc@ogrody.pl");
    *data.Text(TVat7Field::SignerPhone) = QStringLiteral("+48 42 123 45 67");
    *data.Flag(TVat7Field::Art108d) = true;
    *data.Flag(TVat7Field::VatZdAttached) = true;
    data.FillingDate() = EncodeDate(2019, 3, 5);
    return declaration;
  }

  QString Path(const QString& name) const { return Dir.filePath(name); }

  TDeclarationPrintoutScope Scope;
  TPinnedClock Clock;
  TBooksList Books;
  QTemporaryDir Dir;
};

// The amounts the form shows in box order: every non-zero stored amount at
// its box and the declaration's totals at theirs, in whole złoty.
std::vector<std::pair<int, QString>> V18AmountsInBoxOrder(const TVat7Declaration& declaration)
{
  std::map<int, Currency> boxes;
  const TVat7DataBase& data = *declaration.Vat7Data;
  for (const TVat7FieldPlace& place : Vat7Layout(TVat7Version::V18)) {
    if (const TCurrencyProperty* amount = data.Amount(place.Field))
      boxes[place.Position] = *amount;
  }
  const std::pair<TVat7Derived, Currency> totals[] = {
      {TVat7Derived::TotalNetBase, declaration.GetTotalNetBase()},
      {TVat7Derived::TotalOutputTax, declaration.GetTotalOutputTax()},
      {TVat7Derived::TotalInputTax, declaration.GetTotalInputTax()},
      {TVat7Derived::TaxPayable, declaration.GetTaxPayable()},
      {TVat7Derived::InputTaxSurplus, declaration.GetInputTaxSurplus()},
      {TVat7Derived::RefundTotal, declaration.GetRefundTotal()},
      {TVat7Derived::SurplusToCarryForward, declaration.GetSurplusToCarryForward()}};
  for (const auto& [derived, value] : totals)
    boxes[Vat7DerivedPosition(TVat7Version::V18, derived)] = value;
  std::vector<std::pair<int, QString>> shown;
  for (const auto& [box, value] : boxes) {
    if (value != Currency())
      shown.emplace_back(box, WholeAmountText(value));
  }
  return shown;
}

TEST_F(Vat7v18PdfTest, ComputedDeclarationOnTwoA4PagesWithItsFigures)
{
  SKIP_WITHOUT_TOOL("pdfinfo");
  SKIP_WITHOUT_TOOL("pdffonts");
  SKIP_WITHOUT_TOOL("pdftotext");
  struct TPeriod {
    const char* Name;
    TDateTime From, To;
    const char* Symbol;
    const char* Period;  // the period cells as pdftotext shows them
  };
  for (const TPeriod& period : {TPeriod{"vat7_18", EncodeDate(2019, 3, 1), EncodeDate(2019, 3, 31), "VAT-7", "0 3"},
                                TPeriod{"vat7k_12", EncodeDate(2019, 1, 1), EncodeDate(2019, 3, 31), "VAT-7K", "1"}}) {
    SCOPED_TRACE(period.Name);
    const auto declaration = Computed(period.From, period.To);
    ASSERT_EQ(declaration->GetVersion(), TVat7Version::V18);
    TVat7_v18Script script;
    script.SetDeclaration(declaration.get());
    QStringList markup;
    script.Make(markup);
    const QString pdf = Path(QLatin1String(period.Name) + QStringLiteral(".pdf"));
    TPDFParams params;
    InitPDFParams(params);
    ASSERT_TRUE(SaveDocumentToPDF(markup, pdf, params, false));

    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts"))))
        << info.toStdString();
    // Every font row of the listing says "yes" under "emb".
    const QStringList fonts = RunTool(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts)
      EXPECT_TRUE(font.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"))))
          << font.toStdString();

    const QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const QStringList pages = text.split(u'\f');
    ASSERT_GE(pages.size(), 2);
    for (const QString& page : pages.mid(0, 2)) {
      EXPECT_TRUE(page.contains(QString::fromUtf8("DEKLARACJA JEST SKŁADANA WYŁĄCZNIE ZA POMOCĄ ŚRODKÓW")));
      EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("\\b%1\\s*\\((18|12)\\)").arg(QLatin1String(period.Symbol)))));
    }
    const QString& first = pages.at(0);
    const QString& second = pages.at(1);
    for (const char* shown : {"5 2 6 1 0 4 0 8 2 8", "2 0 1 9", "Urząd Skarbowy Łódź-Górna",
                              "Ogrody Żurawskich & Syn sp. z o.o. 012345678"})
      EXPECT_TRUE(first.contains(QString::fromUtf8(shown))) << shown << "\n" << first.toStdString();
    EXPECT_TRUE(first.contains(QLatin1String(period.Period)));
    for (const char* shown : {"Zofia", "Żurawska", "biuro&ksiegowosc@ogrody.pl", "+48 42 123 45 67"})
      EXPECT_TRUE(second.contains(QString::fromUtf8(shown))) << shown << "\n" << second.toStdString();
    // Day, month and year of the date of filling apart, each in its cells.
    EXPECT_TRUE(second.contains(QRegularExpression(QStringLiteral("0 5\\s+0 3\\s+2 0 1 9")))) << second.toStdString();

    // The figures stand in box order: page 1 up to box 42, page 2 from 43.
    qsizetype at[2] = {0, 0};
    const auto shown = V18AmountsInBoxOrder(*declaration);
    EXPECT_GE(shown.size(), 10u);
    for (const auto& [box, figure] : shown) {
      const int page = box <= 42 ? 0 : 1;
      const QRegularExpression alone(QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(figure)));
      const QRegularExpressionMatch match = alone.match(pages.at(page), at[page]);
      EXPECT_TRUE(match.hasMatch()) << "box " << box << " " << figure.toStdString();
      if (match.hasMatch())
        at[page] = match.capturedEnd(0) - 1;
    }

    // Pictures of both pages for a look.
    if (HasTool("pdftoppm")) {
      QDir().mkpath(QStringLiteral(ZK_SCREENSHOT_DIR));
      RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), pdf,
                                           QStringLiteral(ZK_SCREENSHOT_DIR "/") + QLatin1String(period.Name)});
    }
  }
}

// The all-zero declaration prints "0" in every amount box and marks "2. nie"
// of boxes 69 to 71.
TEST_F(Vat7v18PdfTest, EmptyDeclarationShowsZerosAndTheNoSquares)
{
  SKIP_WITHOUT_TOOL("pdftotext");
  TVat7_v18 declaration;
  // Period and date without a zero digit, so that every "0" on the pages is
  // an amount (the script checks no date).
  declaration.Vat7Data->Month() = 11u;
  declaration.Vat7Data->Year() = 1999u;
  declaration.Vat7Data->FillingDate() = EncodeDate(1999, 11, 11);
  TVat7_v18Script script;
  script.SetDeclaration(&declaration);
  QStringList markup;
  script.Make(markup);
  const QString pdf = Path(QStringLiteral("zero.pdf"));
  TPDFParams params;
  InitPDFParams(params);
  ASSERT_TRUE(SaveDocumentToPDF(markup, pdf, params, false));
  const QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  // 53 amount boxes; 7.1 and 8.2 are marked too, and the three "2. nie".
  EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("(^|\\s)0(?=\\s|$)"))), 53) << text.toStdString();
  EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("X\\s*2\\. nie"))), 3) << text.toStdString();
  EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("(^|\\s)X(?=\\s)"))), 5) << text.toStdString();
}

}  // namespace
