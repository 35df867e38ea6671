// The printouts of the base form version (VAT-7(14) / VAT-7K(8)) and of
// version 15 (VAT-7(15) / VAT-7K(9)), one typed suite over both versions:
// what each body holds, which box each value lands in, the boxes with
// alternatives, and the two pages as PDF through the printing subsystem.
#include "declarations/Vat7.h"
#include "ledger/Company.h"
#include "printing/Printing.h"
#include "printing/vat7/Vat7Script.h"
#include "printing/vat7/Vat7v15Script.h"
#include "tests/printing/vat7/DeclarationScriptTestSupport.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

using namespace Zkdataspace;

namespace {

using enum TVat7Field;

// The placeholders a version's pairs from box 10 on use, as its form numbers
// them: single boxes up to LastSingle, the yes/no boxes, the two cells of the
// VAT-ZD count, the signer's texts and the eight cells of the date.
struct TBoxNumbers {
  int First;       // box 10's placeholder
  int LastSingle;  // the last amount or single check box
  int FirstYesNo;  // four yes/no boxes from here
  int Count;
  int FirstName;
  int LastName;
  int Phone;
  int Date;
};

struct TBaseVersion {
  using Declaration = TVat7;
  using Script = TVat7Script;
  static constexpr int MonthlyBody = 11001;
  static constexpr int QuarterlyBody = 11003;
  static constexpr int MonthlyPlaceholders = 93;
  static constexpr int QuarterlyPlaceholders = 92;
  static constexpr int Offset = 10;  // placeholder = box + 10 from box 10 on
  static constexpr TBoxNumbers Numbers{20, 69, 70, 74, 75, 76, 78, 79};
  static constexpr const char* MonthlyMark = "(14)";
  static constexpr const char* QuarterlyMark = "(8)";
  static constexpr const char* Name = "vat7_14";
  // The stored amounts by the form's box, as the published form places them.
  static std::vector<std::pair<int, TVat7Field>> AmountBoxes()
  {
    return {{10, ExemptNet}, {11, AbroadNet}, {12, AbroadArt100Net}, {13, ZeroRateNet}, {14, ZeroRateArt129Net},
            {15, LowRateNet}, {16, LowRateTax}, {17, MiddleRateNet}, {18, MiddleRateTax}, {19, BasicRateNet},
            {20, BasicRateTax}, {21, IntraSupplyNet}, {22, ExportNet}, {23, IntraAcquisitionNet},
            {24, IntraAcquisitionTax}, {25, ImportGoodsNet}, {26, ImportGoodsTax}, {27, ImportServicesNet},
            {28, ImportServicesTax}, {29, Art28bServicesNet}, {30, Art28bServicesTax}, {31, BuyerTaxedNet},
            {32, BuyerTaxedTax}, {33, StockTakingArt14Tax}, {34, MeansOfTransportTax}, {37, PreviousSurplus},
            {38, StockTakingArt113Tax}, {39, FixedAssetsNet}, {40, FixedAssetsTax}, {41, OtherAcquisitionsNet},
            {42, OtherAcquisitionsTax}, {43, FixedAssetsCorrection}, {44, OtherAcquisitionsCorrection},
            {46, CashRegisterDeducted}, {47, WaiverTax}, {49, CashRegisterRefunded}, {52, Refund25Days},
            {53, Refund60Days}, {54, Refund180Days}};
  }
  // Boxes of the totals: net base, output tax, input tax, payable, surplus,
  // refund, carried forward.
  static constexpr int TotalBoxes[7] = {35, 36, 45, 48, 50, 51, 55};
};

struct TVersion15 {
  using Declaration = TVat7_v15;
  using Script = TVat7_v15Script;
  static constexpr int MonthlyBody = 11005;
  static constexpr int QuarterlyBody = 11007;
  static constexpr int MonthlyPlaceholders = 96;
  static constexpr int QuarterlyPlaceholders = 95;
  static constexpr int Offset = 0;
  static constexpr TBoxNumbers Numbers{10, 62, 63, 67, 68, 69, 71, 72};
  static constexpr const char* MonthlyMark = "(15)";
  static constexpr const char* QuarterlyMark = "(9)";
  static constexpr const char* Name = "vat7_15";
  static std::vector<std::pair<int, TVat7Field>> AmountBoxes()
  {
    return {{10, ExemptNet}, {11, AbroadNet}, {12, AbroadArt100Net}, {13, ZeroRateNet}, {14, ZeroRateArt129Net},
            {15, LowRateNet}, {16, LowRateTax}, {17, MiddleRateNet}, {18, MiddleRateTax}, {19, BasicRateNet},
            {20, BasicRateTax}, {21, IntraSupplyNet}, {22, ExportNet}, {23, IntraAcquisitionNet},
            {24, IntraAcquisitionTax}, {25, ImportGoodsNet}, {26, ImportGoodsTax}, {27, ImportServicesNet},
            {28, ImportServicesTax}, {29, Art28bServicesNet}, {30, Art28bServicesTax}, {31, SupplierBuyerTaxedNet},
            {32, Art17Point5Net}, {33, Art17Point5Tax}, {34, Art17Points7And8Net}, {35, Art17Points7And8Tax},
            {36, StockTakingArt14Tax}, {37, MeansOfTransportTax}, {40, PreviousSurplus}, {41, FixedAssetsNet},
            {42, FixedAssetsTax}, {43, OtherAcquisitionsNet}, {44, OtherAcquisitionsTax},
            {45, FixedAssetsCorrection}, {46, OtherAcquisitionsCorrection}, {47, Art89bSec1Correction},
            {49, CashRegisterDeducted}, {50, WaiverTax}, {52, CashRegisterRefunded}, {55, Refund25Days},
            {56, Refund60Days}, {57, Refund180Days}};
  }
  static constexpr int TotalBoxes[7] = {38, 39, 48, 51, 53, 54, 58};
};

// Lines of a body resource as UTF-8 texts.
QStringList BodyLines(int resId)
{
  QStringList lines;
  LoadStringsFromRCDataId(lines, std::uint16_t(resId));
  for (QString& line : lines)
    line = QString::fromUtf8(Platform::UnicodeToAnsi(line));
  return lines;
}

// An outside PDF tool's standard output; empty when the tool is missing.
QString PdfTool(const char* program, const QStringList& arguments)
{
  const QString path = QStandardPaths::findExecutable(QLatin1String(program));
  if (path.isEmpty())
    return QString();
  QProcess process;
  process.start(path, arguments);
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

bool HasPdfTools()
{
  for (const char* tool : {"pdfinfo", "pdffonts", "pdftotext", "pdftoppm"}) {
    if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
      return false;
  }
  return true;
}

QString Ph(int number) { return QStringLiteral("#%1#").arg(number); }
QString Ph(int group, int cell) { return QStringLiteral("#%1.%2#").arg(group).arg(cell); }

template <class TVersion>
class Vat7v14v15Printout : public testing::Test {
protected:
  Vat7v14v15Printout()
  {
    Data().Year() = 2015u;
    Data().Month() = 3u;
    Data().TaxOffice() = QStringLiteral("Urząd Skarbowy Łódź-Bałuty");
    Company().Partnership = true;
    Company().FullName = QStringLiteral("Ogrody & Syn Sp. j.");
    Company().Regon = QStringLiteral("123456785");
    Company().VatId = QStringLiteral("PL 525-000-12-34");
    Data().SignerFirstName() = QStringLiteral("Czesław");
    Data().SignerLastName() = QStringLiteral("Bąk");
    Data().SignerPhone() = QStringLiteral("+48 601 222 333");
    Data().FillingDate() = EncodeDate(2015, 3, 5);
  }

  TVat7DataBase& Data() { return *Declaration.Vat7Data; }
  TCompany& Company() { return *Declaration.GetCompany(); }

  // The filled document; the pairs of the run in `values` when asked.
  QStringList Make(std::map<QString, QString>* values = nullptr)
  {
    typename TVersion::Script script;
    script.SetDeclaration(&Declaration);
    QStringList output;
    script.Make(output);
    PairCount = script.Values().size();
    if (values) {
      values->clear();
      for (const TDeclarationValue& pair : script.Values())
        values->emplace(pair.Placeholder(), pair.Value());
    }
    return output;
  }
  std::map<QString, QString> Values()
  {
    std::map<QString, QString> values;
    Make(&values);
    return values;
  }
  // Every amount field a distinct value: field k of the table k thousand and
  // 0.49, which prints as k followed by " 000".
  void DistinctAmounts()
  {
    int k = 1;
    for (const auto& [box, field] : TVersion::AmountBoxes())
      *Data().Amount(field) = Currency(1000.0 * k++ + 0.49);
  }
  // The text of the box's element in the filled markup: the element named by
  // the box number and holding an amount.
  static QString AmountInBox(const QStringList& markup, int box)
  {
    const QRegularExpression element(
        QStringLiteral("<text class=\"rightfldtext\" name=\"%1\">([^<]*)</text>").arg(box));
    QString found = QStringLiteral("<none>");
    for (const QString& line : markup) {
      const QRegularExpressionMatch match = element.match(line);
      if (match.hasMatch())
        found = match.captured(1);
    }
    return found;
  }

  TDeclarationPrintoutScope Scope;
  typename TVersion::Declaration Declaration;
  std::size_t PairCount = 0;  // pairs of the last Make
};

using Versions = testing::Types<TBaseVersion, TVersion15>;
TYPED_TEST_SUITE(Vat7v14v15Printout, Versions);

// Each body holds its placeholders once each, exactly those the form lists;
// the pairs of a run meet every one of them and no other, and nothing of a
// placeholder is left in the document.
TYPED_TEST(Vat7v14v15Printout, BodiesHoldEachPlaceholderOnceAndEveryPairMeetsOne)
{
  const TBoxNumbers n = TypeParam::Numbers;
  QStringList common;
  for (int cell = 1; cell <= 10; ++cell)
    common << Ph(1, cell);
  for (int cell = 1; cell <= 4; ++cell)
    common << Ph(5, cell);
  common << Ph(6) << Ph(7, 1) << Ph(7, 2) << Ph(8, 1) << Ph(8, 2) << Ph(9);
  for (int number = n.First; number <= n.LastSingle; ++number)
    common << Ph(number);
  for (int group = n.FirstYesNo; group < n.FirstYesNo + 4; ++group)
    common << Ph(group, 1) << Ph(group, 2);
  common << Ph(n.Count, 1) << Ph(n.Count, 2) << Ph(n.FirstName) << Ph(n.LastName) << Ph(n.Phone);
  for (int cell = 1; cell <= 8; ++cell)
    common << Ph(n.Date, cell);

  for (const bool quarterly : {false, true}) {
    SCOPED_TRACE(quarterly);
    const int body = quarterly ? TypeParam::QuarterlyBody : TypeParam::MonthlyBody;
    QStringList expected = common;
    expected << (quarterly ? QStringList{QStringLiteral("#4#")} : QStringList{Ph(4, 1), Ph(4, 2)});
    const QStringList placeholders = BodyPlaceholders(body);
    EXPECT_EQ(placeholders.size(), quarterly ? TypeParam::QuarterlyPlaceholders : TypeParam::MonthlyPlaceholders);
    EXPECT_EQ(QSet<QString>(placeholders.begin(), placeholders.end()).size(), placeholders.size());
    EXPECT_EQ(QSet<QString>(placeholders.begin(), placeholders.end()), QSet<QString>(expected.begin(), expected.end()));

    this->Data().Quarterly() = quarterly;
    this->Data().Quarter() = 1u;
    std::map<QString, QString> values;
    const QStringList markup = this->Make(&values);
    QSet<QString> paired;
    for (const auto& [placeholder, value] : values)
      paired.insert(placeholder);
    EXPECT_EQ(paired, QSet<QString>(placeholders.begin(), placeholders.end()));
    EXPECT_EQ(this->PairCount, std::size_t(placeholders.size()));  // no placeholder paired twice
    for (const QString& line : markup) {
      qsizetype length = 0;
      EXPECT_LT(FindPlaceholder(line, 0, length), 0) << line.toStdString();
    }
    EXPECT_EQ(markup.count(QStringLiteral("<pagebreak/>")), 1);
  }
}

// The two bodies of a version differ only in the form's symbol and version
// marks, box 4 (and the shading of box 5 in version 15), the legal basis and
// the filer, and in the base version the captions of section C's rows 1 and 3
// to 6 and the first note.
TYPED_TEST(Vat7v14v15Printout, QuarterlyBodyDiffersOnlyInTheListedPlaces)
{
  const QStringList monthly = BodyLines(TypeParam::MonthlyBody);
  const QStringList quarterly = BodyLines(TypeParam::QuarterlyBody);
  QStringList listed{QStringLiteral(">VAT-7"), QStringLiteral("4. Miesiąc"), QStringLiteral("4. Kwartał"),
                     QStringLiteral("#4"), QStringLiteral("5. Rok"), QStringLiteral("Podstawa prawna"),
                     QStringLiteral("Składający")};
  if (TypeParam::Offset)
    listed << QStringLiteral(">1. Dostawa") << QStringLiteral(">3. Dostawa") << QStringLiteral(">4. Dostawa")
           << QStringLiteral(">5. Dostawa") << QStringLiteral(">6. Dostawa") << QStringLiteral(">1) ");
  const auto unlisted = [&listed](const QStringList& lines) {
    QStringList kept;
    for (const QString& line : lines) {
      if (std::none_of(listed.begin(), listed.end(), [&line](const QString& mark) { return line.contains(mark); }))
        kept << line;
    }
    return kept;
  };
  EXPECT_EQ(unlisted(monthly), unlisted(quarterly));
  EXPECT_GT(unlisted(monthly).size(), 200);
  EXPECT_NE(monthly, quarterly);

  const QString both = monthly.join(QString()) + quarterly.join(QString());
  for (const char* mark : {TypeParam::MonthlyMark, TypeParam::QuarterlyMark})
    EXPECT_TRUE(both.contains(QLatin1String(mark))) << mark;
  EXPECT_TRUE(monthly.join(QString()).contains(QStringLiteral(
      "Podatnicy, o których mowa w art.15 ustawy, obowiązani do składania deklaracji za okresy miesięczne, "
      "zgodnie z art. 99 ust.1 ustawy.")));
  EXPECT_TRUE(quarterly.join(QString()).contains(QStringLiteral(
      "Mali podatnicy, o których mowa w art. 2 pkt 25 ustawy, obowiązani do składania deklaracji za okresy "
      "kwartalne, zgodnie z art. 99 ust.2 lub 3 ustawy.")));
  for (const QStringList& body : {monthly, quarterly}) {
    EXPECT_GE(body.size(), 286);
    EXPECT_LE(body.size(), 298);
  }
  // Two pages of the frame's height.
  const QString frame = TypeParam::Offset ? QStringLiteral("277mm") : QStringLiteral("287mm");
  EXPECT_EQ(monthly.filter(QStringLiteral("width=\"174mm\" height=\"%1\"").arg(frame)).size(), 2);
}

TEST(Vat7v15Bodies, LegalBasisAsPublished)
{
  TDeclarationPrintoutScope scope;
  EXPECT_TRUE(BodyLines(11005).join(QString()).contains(QStringLiteral(
      "Art.99 ust.1 ustawy z dnia 11 marca 2004r. o podatku od towarów i usług (Dz. U. z 2011 r. Nr 177, poz. "
      "1054, z późn. zm.), zwanej dalej \"ustawą\".")));
  EXPECT_TRUE(BodyLines(11007).join(QString()).contains(QStringLiteral(
      "Art. 99 ust. 2 lub 3 ustawy z dnia 11 marca 2004r. o podatku od towarów i usług (Dz. U. z 2011 r. Nr 177, "
      "poz. 1054, z późn. zm.), zwanej dalej \"ustawą\".")));
  // The grey period boxes of the quarterly form.
  EXPECT_EQ(BodyLines(11007).filter(QStringLiteral("class=\"fixedfld\"")).filter(QRegularExpression(
                QStringLiteral("[45]\\. (Kwartał|Rok)"))).size(), 2);
  EXPECT_EQ(BodyLines(11005).filter(QStringLiteral("class=\"editablefld\"")).filter(QRegularExpression(
                QStringLiteral("[45]\\. (Miesiąc|Rok)"))).size(), 2);
}

// A distinct amount in every field prints in the box the form gives it; the
// totals are the declaration's own; amounts are whole złoty with the regional
// group separator.
TYPED_TEST(Vat7v14v15Printout, EveryAmountPrintsInItsBox)
{
  this->DistinctAmounts();
  const QStringList markup = this->Make();
  int k = 1;
  for (const auto& [box, field] : TypeParam::AmountBoxes()) {
    SCOPED_TRACE(box);
    EXPECT_EQ(this->AmountInBox(markup, box), QStringLiteral("%1 000").arg(k++));
  }
  const Currency totals[] = {this->Declaration.GetTotalNetBase(),       this->Declaration.GetTotalOutputTax(),
                             this->Declaration.GetTotalInputTax(),      this->Declaration.GetTaxPayable(),
                             this->Declaration.GetInputTaxSurplus(),    this->Declaration.GetRefundTotal(),
                             this->Declaration.GetSurplusToCarryForward()};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(TypeParam::TotalBoxes[i]);
    EXPECT_EQ(this->AmountInBox(markup, TypeParam::TotalBoxes[i]), WholeAmountText(totals[i]));
  }

  // Zero, halves, a fraction and the group separator.
  const TVat7Field first = TypeParam::AmountBoxes().front().second;
  const TVat7Field second = TypeParam::AmountBoxes()[1].second;
  for (const auto& [amount, text] : {std::pair{0.0, "0"}, std::pair{1234.49, "1 234"}, std::pair{2.5, "3"},
                                     std::pair{-2.5, "-3"}, std::pair{-0.4, "0"}, std::pair{1234567.5, "1 234 568"}}) {
    *this->Data().Amount(first) = Currency(amount);
    *this->Data().Amount(second) = Currency(0.0);
    const QStringList filled = this->Make();
    EXPECT_EQ(this->AmountInBox(filled, 10), QString::fromLatin1(text)) << amount;
    EXPECT_EQ(this->AmountInBox(filled, 11), QStringLiteral("0"));
  }
}

// The base version numbers its placeholders ten above the box: box 10 holds
// "#20#", box 69 the last date cell "#79.8#".
TEST(Vat7v14Body, PlaceholdersStandTenAboveTheirBox)
{
  TDeclarationPrintoutScope scope;
  const QString body = BodyLines(11001).join(QString());
  EXPECT_TRUE(body.contains(QStringLiteral("<text class=\"rightfldtext\" name=\"10\">#20#</text>")));
  EXPECT_TRUE(body.contains(QRegularExpression(QStringLiteral("69\\. Data wypełnienia.*"
                                                              "<text class=\"fillgridtext\"[^>]*>#79\\.8#</text>"))));
  EXPECT_TRUE(body.contains(QStringLiteral("name=\"60\">#70.1#</text>")));
  EXPECT_TRUE(body.contains(QStringLiteral("<text class=\"fldtext\" name=\"68\">#78#</text>")));
  EXPECT_FALSE(body.contains(QStringLiteral("#77#")));
}

// The yes/no boxes mark exactly one square; the single boxes only when set.
TYPED_TEST(Vat7v14v15Printout, YesNoBoxesMarkExactlyOneSquare)
{
  const TBoxNumbers n = TypeParam::Numbers;
  const TVat7Field yesNo[] = {Art89bSec4Increase, VatZzAttached, VatZtAttached, VatZdAttached};
  const TVat7Field single[] = {Art119, Art120, Art122, Art136};
  for (const bool set : {false, true}) {
    SCOPED_TRACE(set);
    for (int i = 0; i < 4; ++i) {
      *this->Data().Flag(yesNo[i]) = set;
      *this->Data().Flag(single[i]) = set && i % 2 == 0;
    }
    auto values = this->Values();
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(values[Ph(n.FirstYesNo + i, 1)], set ? QStringLiteral("X") : QString());
      EXPECT_EQ(values[Ph(n.FirstYesNo + i, 2)], set ? QString() : QStringLiteral("X"));
      EXPECT_EQ(values[Ph(n.LastSingle - 3 + i)], set && i % 2 == 0 ? QStringLiteral("X") : QString());
    }
  }
}

// A correction changes only box 7 of the document.
TYPED_TEST(Vat7v14v15Printout, CorrectionChangesOnlyBox7)
{
  this->DistinctAmounts();
  const QStringList submitted = this->Make();
  this->Data().Correction() = true;
  const QStringList corrected = this->Make();
  ASSERT_EQ(submitted.size(), corrected.size());
  QStringList changed;
  for (qsizetype i = 0; i < submitted.size(); ++i) {
    if (submitted[i] != corrected[i])
      changed << corrected[i];
  }
  ASSERT_EQ(changed.size(), 2);
  EXPECT_EQ(changed.filter(QStringLiteral("class=\"checkboxtext\"")).filter(QStringLiteral("name=\"7\"")).size(), 2);
}

// Both pages of each form as PDF through the printing subsystem: A4, fonts
// embedded, the values readable; the pages are kept as pictures.
TYPED_TEST(Vat7v14v15Printout, RendersTwoA4PagesWithEmbeddedFontsAndValues)
{
  if (!HasPdfTools())
    GTEST_SKIP() << "the PDF tools (pdfinfo, pdffonts, pdftotext, pdftoppm) are not installed";
  CreatePrintingWindows();
  const QString folder = QStringLiteral(ZK_SCREENSHOT_DIR);
  QDir().mkpath(folder);
  this->DistinctAmounts();
  *this->Data().Amount(TypeParam::AmountBoxes().front().second) = Currency(1234.49);
  this->Data().Flag(VatZdAttached)->operator=(true);
  *this->Data().Number(VatZdCount) = 12u;
  for (const bool quarterly : {false, true}) {
    SCOPED_TRACE(quarterly);
    this->Data().Quarterly() = quarterly;
    this->Data().Quarter() = 1u;
    const QString pdf = folder + QStringLiteral("/%1%2.pdf").arg(QLatin1String(TypeParam::Name),
                                                                 quarterly ? QStringLiteral("k") : QString());
    QFile::remove(pdf);
    TPDFParams params;
    InitPDFParams(params);
    ASSERT_TRUE(SaveDocumentToPDF(this->Make(), pdf, params, false));

    const QString info = PdfTool("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts"))))
        << info.toStdString();
    // Every font row of pdffonts says "yes" under "emb".
    const QStringList fonts = PdfTool("pdffonts", {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts)
      EXPECT_TRUE(font.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$"))))
          << font.toStdString();

    const QString text = PdfTool("pdftotext", {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const QStringList pages = text.split(u'\f');
    ASSERT_GE(pages.size(), 2);
    for (const char* sample : {"Urząd Skarbowy Łódź-Bałuty", "Ogrody & Syn Sp. j. 123456785", "1 234", "2 000",
                               "C. ROZLICZENIE PODATKU NALEŻNEGO", quarterly ? "4. Kwartał" : "4. Miesiąc"})
      EXPECT_TRUE(pages[0].contains(QString::fromUtf8(sample))) << sample << "\n" << pages[0].toStdString();
    for (const char* sample : {"Czesław", "Bąk", "+48 601 222 333", "G. INFORMACJE O ZAŁĄCZNIKACH"})
      EXPECT_TRUE(pages[1].contains(QString::fromUtf8(sample))) << sample << "\n" << pages[1].toStdString();
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("5\\s+2\\s+5\\s+0\\s+0\\s+0\\s+1\\s+2\\s+3\\s+4"))))
        << pages[0].toStdString();
    const QString symbol = quarterly ? QStringLiteral("VAT-7K") : QStringLiteral("VAT-7");
    const QString mark = QLatin1String(quarterly ? TypeParam::QuarterlyMark : TypeParam::MonthlyMark);
    for (const QString& page : pages.mid(0, 2))
      EXPECT_TRUE(page.contains(QRegularExpression(QRegularExpression::escape(symbol) + QStringLiteral("\\s+") +
                                                   QRegularExpression::escape(mark))))
          << page.toStdString();

    PdfTool("pdftoppm", {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), pdf, pdf.chopped(4)});
  }
}

}  // namespace
