// The version-18 printout: the placeholders of the VAT-7(18) and VAT-7K(12)
// bodies against the pairs the script builds, the places where the two
// bodies differ, and the values of the boxes from 10 on.
#include "declarations/Vat7.h"
#include "ledger/Company.h"
#include "printing/vat7/Vat7v18Script.h"
#include "tests/printing/vat7/DeclarationScriptTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace Zkdataspace;

namespace {

constexpr int V18MonthlyBody = 11017;
constexpr int V18QuarterlyBody = 11019;

// Every placeholder a body of the version must hold, in form order.
QStringList V18ExpectedPlaceholders(bool quarterly)
{
  QStringList list;
  for (int cell = 1; cell <= 10; ++cell)
    list << QStringLiteral("#1.%1#").arg(cell);
  if (quarterly)
    list << QStringLiteral("#4#");
  else
    list << QStringLiteral("#4.1#") << QStringLiteral("#4.2#");
  for (int cell = 1; cell <= 4; ++cell)
    list << QStringLiteral("#5.%1#").arg(cell);
  list << QStringLiteral("#6#") << QStringLiteral("#7.1#") << QStringLiteral("#7.2#") << QStringLiteral("#8.1#")
       << QStringLiteral("#8.2#") << QStringLiteral("#9#");
  for (int box = 10; box <= 68; ++box)
    list << QStringLiteral("#%1#").arg(box);
  for (int box = 69; box <= 71; ++box)
    list << QStringLiteral("#%1.1#").arg(box) << QStringLiteral("#%1.2#").arg(box);
  for (int box = 72; box <= 75; ++box)
    list << QStringLiteral("#%1#").arg(box);
  for (int cell = 1; cell <= 8; ++cell)
    list << QStringLiteral("#76.%1#").arg(cell);
  return list;
}

QStringList V18Sorted(QStringList list)
{
  std::sort(list.begin(), list.end());
  return list;
}

QStringList V18BodyLines(int resId)
{
  QStringList lines;
  LoadStringsFromRCDataId(lines, std::uint16_t(resId));
  for (QString& line : lines)
    line = QString::fromUtf8(Platform::UnicodeToAnsi(line));
  return lines;
}

class Vat7v18ScriptTest : public testing::Test {
protected:
  TVat7DataBase& Data() { return *Declaration.Vat7Data; }
  TCurrencyProperty& AmountOf(TVat7Field field) { return *Data().Amount(field); }

  // The pairs of one Make, by placeholder, and the markup it wrote.
  std::map<QString, QString> Make(QStringList* markup = nullptr)
  {
    TVat7_v18Script script;
    script.SetDeclaration(&Declaration);
    QStringList output;
    script.Make(output);
    LastBody = script.BodyResId();
    LastTitle = script.Title();
    LastPlaceholders.clear();
    std::map<QString, QString> values;
    for (const TDeclarationValue& pair : script.Values()) {
      LastPlaceholders << pair.Placeholder();
      values.emplace(pair.Placeholder(), pair.Value());
    }
    if (markup)
      *markup = output;
    return values;
  }

  TDeclarationPrintoutScope Scope;
  TVat7_v18 Declaration;
  int LastBody = 0;
  QString LastTitle;
  QStringList LastPlaceholders;
};

// Each body holds every placeholder of its period once and whole on one line,
// and the pairs of a declaration of that period are exactly those
// placeholders: nothing is left standing in the markup.
TEST_F(Vat7v18ScriptTest, PairsMeetEveryPlaceholderOfTheirBodyOnce)
{
  for (const bool quarterly : {false, true}) {
    SCOPED_TRACE(quarterly ? "VAT-7K(12)" : "VAT-7(18)");
    const int body = quarterly ? V18QuarterlyBody : V18MonthlyBody;
    const QStringList placeholders = BodyPlaceholders(body);
    EXPECT_EQ(placeholders.size(), quarterly ? 98 : 99);
    EXPECT_EQ(V18Sorted(placeholders), V18Sorted(V18ExpectedPlaceholders(quarterly)));
    // No placeholder broken over two lines: every "#" of the body opens or
    // closes a whole one.
    qsizetype hashes = 0;
    for (const QString& line : V18BodyLines(body))
      hashes += line.count(u'#');
    EXPECT_EQ(hashes, 2 * placeholders.size());

    Data().Quarterly() = quarterly;
    QStringList markup;
    Make(&markup);
    EXPECT_EQ(LastBody, body);
    EXPECT_EQ(LastTitle, quarterly ? QStringLiteral("Deklaracja VAT-7K") : QStringLiteral("Deklaracja VAT-7"));
    EXPECT_EQ(LastPlaceholders, V18ExpectedPlaceholders(quarterly));
    for (const QString& line : markup) {
      qsizetype length = 0;
      EXPECT_LT(FindPlaceholder(line, 0, length), 0) << line.toStdString();
    }
  }
}

// Both bodies are stored as every template: UTF-8 without a byte-order
// mark, CR LF line ends, no break after the last line, 286 to 298 lines.
TEST_F(Vat7v18ScriptTest, BodiesAreStoredAsTemplates)
{
  for (const int body : {V18MonthlyBody, V18QuarterlyBody}) {
    SCOPED_TRACE(body);
    QFile file(QStringLiteral(":/rcdata/%1").arg(body));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(bytes.endsWith('\n'));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));
    EXPECT_TRUE(QString::fromUtf8(bytes).toUtf8() == bytes);
    const qsizetype lines = bytes.count("\r\n") + 1;
    EXPECT_GE(lines, 286);
    EXPECT_LE(lines, 298);
  }
}

// The VAT-7K body is the VAT-7 body but for box 4, the style of boxes 4 and
// 5, the form symbol, the legal basis and filer lines and the version marks.
TEST_F(Vat7v18ScriptTest, BodiesDifferOnlyWhereThePeriodShows)
{
  const QStringList monthly = V18BodyLines(V18MonthlyBody);
  const QStringList quarterly = V18BodyLines(V18QuarterlyBody);
  ASSERT_EQ(monthly.size(), quarterly.size());
  struct TPlace {
    const char* Monthly;
    const char* Quarterly;
    int Seen = 0;
  };
  TPlace places[] = {{"4. Miesiąc", "4. Kwartał"},
                     {"name=\"4\">#4.1#", "name=\"4\">#4#"},
                     {"class=\"editablefld\" left=\"85mm\"", "class=\"fixedfld\" left=\"85mm\""},
                     {"class=\"h1\" left=\"0mm\" top=\"16mm\">VAT-7<", "class=\"h1\" left=\"0mm\" top=\"16mm\">VAT-7K<"},
                     {"Art. 99 ust. 1 ustawy", "Art. 99 ust. 2 ustawy"},
                     {"art. 99 ust. 1 ustawy.", "art. 99 ust. 2 i 3 ustawy."},
                     {">(18)</div>", ">(12)</div>"}};
  for (qsizetype i = 0; i < monthly.size(); ++i) {
    if (monthly.at(i) == quarterly.at(i))
      continue;
    TPlace* place = std::find_if(std::begin(places), std::end(places), [&](const TPlace& p) {
      return monthly.at(i).contains(QString::fromUtf8(p.Monthly)) &&
             quarterly.at(i).contains(QString::fromUtf8(p.Quarterly));
    });
    if (place == std::end(places)) {
      ADD_FAILURE() << "line " << i + 1 << " differs:\n" << monthly.at(i).toStdString() << "\n"
                    << quarterly.at(i).toStdString();
      continue;
    }
    ++place->Seen;
  }
  for (const TPlace& place : places)
    EXPECT_GE(place.Seen, 1) << place.Monthly;
  // Both pages carry the version mark, and each page the notice.
  EXPECT_EQ(monthly.filter(QStringLiteral(">(18)</div>")).size(), 2);
  EXPECT_EQ(quarterly.filter(QStringLiteral(">(12)</div>")).size(), 2);
  for (const QStringList* body : {&monthly, &quarterly})
    EXPECT_EQ(body->filter(QString::fromUtf8("DEKLARACJA JEST SKŁADANA WYŁĄCZNIE ZA POMOCĄ ŚRODKÓW KOMUNIKACJI "
                                             "ELEKTRONICZNEJ")).size(),
              2);
}

// A fresh declaration: "0" in every amount box, no single square marked and
// "2. nie" marked in each yes/no box.
TEST_F(Vat7v18ScriptTest, AllZeroAndAllFalse)
{
  const auto values = Make();
  for (int box = 10; box <= 62; ++box)
    EXPECT_EQ(values.at(QStringLiteral("#%1#").arg(box)), QStringLiteral("0")) << box;
  for (int box = 63; box <= 68; ++box)
    EXPECT_EQ(values.at(QStringLiteral("#%1#").arg(box)), QString()) << box;
  for (int box = 69; box <= 71; ++box) {
    EXPECT_EQ(values.at(QStringLiteral("#%1.1#").arg(box)), QString()) << box;
    EXPECT_EQ(values.at(QStringLiteral("#%1.2#").arg(box)), QStringLiteral("X")) << box;
  }
  for (int box = 72; box <= 75; ++box)
    EXPECT_EQ(values.at(QStringLiteral("#%1#").arg(box)), QString()) << box;
}

// Each stored amount lands in its own box in whole złoty; the totals are the
// declaration's own, each rounded once.
TEST_F(Vat7v18ScriptTest, AmountsInTheirBoxesInWholeZloty)
{
  const std::pair<TVat7Field, int> boxes[] = {
      {TVat7Field::ExemptNet, 10},           {TVat7Field::AbroadNet, 11},
      {TVat7Field::AbroadArt100Net, 12},     {TVat7Field::ZeroRateNet, 13},
      {TVat7Field::ZeroRateArt129Net, 14},   {TVat7Field::LowRateNet, 15},
      {TVat7Field::LowRateTax, 16},          {TVat7Field::MiddleRateNet, 17},
      {TVat7Field::MiddleRateTax, 18},       {TVat7Field::BasicRateNet, 19},
      {TVat7Field::BasicRateTax, 20},        {TVat7Field::IntraSupplyNet, 21},
      {TVat7Field::ExportNet, 22},           {TVat7Field::IntraAcquisitionNet, 23},
      {TVat7Field::IntraAcquisitionTax, 24}, {TVat7Field::ImportGoodsNet, 25},
      {TVat7Field::ImportGoodsTax, 26},      {TVat7Field::ImportServicesNet, 27},
      {TVat7Field::ImportServicesTax, 28},   {TVat7Field::Art28bServicesNet, 29},
      {TVat7Field::Art28bServicesTax, 30},   {TVat7Field::SupplierBuyerTaxedNet, 31},
      {TVat7Field::Art17Point5Net, 32},      {TVat7Field::Art17Point5Tax, 33},
      {TVat7Field::Art17Points7And8Net, 34}, {TVat7Field::Art17Points7And8Tax, 35},
      {TVat7Field::StockTakingArt14Tax, 36}, {TVat7Field::CashRegisterReturnTax, 37},
      {TVat7Field::MeansOfTransportTax, 38}, {TVat7Field::MotorFuelsTax, 39},
      {TVat7Field::PreviousSurplus, 42},     {TVat7Field::FixedAssetsNet, 43},
      {TVat7Field::FixedAssetsTax, 44},      {TVat7Field::OtherAcquisitionsNet, 45},
      {TVat7Field::OtherAcquisitionsTax, 46}, {TVat7Field::FixedAssetsCorrection, 47},
      {TVat7Field::OtherAcquisitionsCorrection, 48}, {TVat7Field::Art89bSec1Correction, 49},
      {TVat7Field::Art89bSec4Correction, 50}, {TVat7Field::CashRegisterDeducted, 52},
      {TVat7Field::WaiverTax, 53},           {TVat7Field::CashRegisterRefunded, 55},
      {TVat7Field::RefundToVatAccount, 58},  {TVat7Field::Refund25Days, 59},
      {TVat7Field::Refund60Days, 60},        {TVat7Field::Refund180Days, 61}};
  // Each field its own amount (1000 times its box number): a field printed in
  // another box shows at once.
  for (const auto& [field, box] : boxes)
    AmountOf(field) = Currency(1000 * box);
  auto values = Make();
  for (const auto& [field, box] : boxes)
    EXPECT_EQ(values.at(QStringLiteral("#%1#").arg(box)), WholeAmountText(Currency(1000 * box))) << box;

  // Rounding: halves away from zero, a negative correction with its sign,
  // less than half a złoty is 0 without sign.
  AmountOf(TVat7Field::FixedAssetsCorrection) = Currency::FromRaw(-12345678);  // -1 234,5678
  AmountOf(TVat7Field::OtherAcquisitionsCorrection) = Currency::FromRaw(-4000);  // -0,40
  AmountOf(TVat7Field::ExemptNet) = Currency::FromRaw(5000);  // 0,50
  values = Make();
  EXPECT_EQ(values.at(QStringLiteral("#47#")), QStringLiteral("-1 235"));
  EXPECT_EQ(values.at(QStringLiteral("#48#")), QStringLiteral("0"));
  EXPECT_EQ(values.at(QStringLiteral("#10#")), QStringLiteral("1"));

  const std::pair<int, Currency (TVat7Declaration::*)() const> totals[] = {
      {40, &TVat7Declaration::GetTotalNetBase},   {41, &TVat7Declaration::GetTotalOutputTax},
      {51, &TVat7Declaration::GetTotalInputTax},  {54, &TVat7Declaration::GetTaxPayable},
      {56, &TVat7Declaration::GetInputTaxSurplus}, {57, &TVat7Declaration::GetRefundTotal},
      {62, &TVat7Declaration::GetSurplusToCarryForward}};
  for (const auto& [box, total] : totals)
    EXPECT_EQ(values.at(QStringLiteral("#%1#").arg(box)), WholeAmountText((Declaration.*total)())) << box;
}

// The totals print what the declaration works out, rounded once: two taxes
// of 100,50 print as 101 each and their total as 201.
TEST_F(Vat7v18ScriptTest, TotalIsRoundedOnceNotSummedFromPrintedFigures)
{
  AmountOf(TVat7Field::LowRateTax) = Currency::FromRaw(1005000);
  AmountOf(TVat7Field::BasicRateTax) = Currency::FromRaw(1005000);
  const auto values = Make();
  EXPECT_EQ(values.at(QStringLiteral("#16#")), QStringLiteral("101"));
  EXPECT_EQ(values.at(QStringLiteral("#41#")), QStringLiteral("201"));
  EXPECT_EQ(values.at(QStringLiteral("#54#")), QStringLiteral("201"));
}

// Each flag marks its own square and no other.
TEST_F(Vat7v18ScriptTest, EachFlagMarksItsSquare)
{
  struct TCase {
    TVat7Field Field;
    const char* Marked;
    const char* Cleared;  // the square the flag clears; none for a single one
  };
  const TCase cases[] = {{TVat7Field::Art119, "#63#", nullptr},
                         {TVat7Field::Art120, "#64#", nullptr},
                         {TVat7Field::Art122, "#65#", nullptr},
                         {TVat7Field::Art136, "#66#", nullptr},
                         {TVat7Field::Art108d, "#67#", nullptr},
                         {TVat7Field::RefundToVatAccountRequest, "#68#", nullptr},
                         {TVat7Field::VatZzAttached, "#69.1#", "#69.2#"},
                         {TVat7Field::VatZtAttached, "#70.1#", "#70.2#"},
                         {TVat7Field::VatZdAttached, "#71.1#", "#71.2#"}};
  const auto before = Make();
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Marked);
    *Data().Flag(row.Field) = true;
    auto expected = before;
    expected[QString::fromLatin1(row.Marked)] = QStringLiteral("X");
    if (row.Cleared)
      expected[QString::fromLatin1(row.Cleared)] = QString();
    EXPECT_EQ(Make(), expected);
    *Data().Flag(row.Field) = false;
  }
}

// The e-mail address of version 18 prints as typed in its box 74; the
// markup the renderer reads holds it with its markup characters escaped.
TEST_F(Vat7v18ScriptTest, EmailAddressInItsBox)
{
  *Data().Text(TVat7Field::SignerEmail) = QStringLiteral("biuro&<ksiegowa>@firma.pl");
  QStringList markup;
  const auto values = Make(&markup);
  EXPECT_EQ(values.at(QStringLiteral("#74#")), QStringLiteral("biuro&<ksiegowa>@firma.pl"));
  const QString document = markup.join(QLatin1Char('\n'));
  EXPECT_TRUE(document.contains(QStringLiteral(">biuro&amp;&lt;ksiegowa&gt;@firma.pl</text>")));
}

}  // namespace
