#include "printing/vat7/Vat7v18Script.h"

#include "declarations/Vat7.h"

using namespace Zkdataspace;

namespace {
// Named apart: the sources of this folder are compiled together.
namespace V18 {

using enum TVat7Field;

// The field's property in the version-18 data; a data object without it is
// not one this printout can fill.
template <class TKind>
const TKind& Required(TKind* property)
{
  if (!property)
    throw EDeclarationPrintout(DeclarationPrintoutMessage("NoDeclarationData"));
  return *property;
}

QString Box(int number) { return QStringLiteral("#%1#").arg(number); }
QString Square(int number, int square) { return QStringLiteral("#%1.%2#").arg(number).arg(square); }

// Boxes 10 to 39 and 42 to 61 in form order: the stored amount of each box,
// or the declaration's total that the form computes there.
struct TAmountBox {
  int Number;
  TVat7Field Field;  // Count: a total of the declaration
  Currency (TVat7Declaration::*Total)() const;
};

constexpr TAmountBox AmountBoxes[] = {
    {10, ExemptNet, nullptr},
    {11, AbroadNet, nullptr},
    {12, AbroadArt100Net, nullptr},
    {13, ZeroRateNet, nullptr},
    {14, ZeroRateArt129Net, nullptr},
    {15, LowRateNet, nullptr},
    {16, LowRateTax, nullptr},
    {17, MiddleRateNet, nullptr},
    {18, MiddleRateTax, nullptr},
    {19, BasicRateNet, nullptr},
    {20, BasicRateTax, nullptr},
    {21, IntraSupplyNet, nullptr},
    {22, ExportNet, nullptr},
    {23, IntraAcquisitionNet, nullptr},
    {24, IntraAcquisitionTax, nullptr},
    {25, ImportGoodsNet, nullptr},
    {26, ImportGoodsTax, nullptr},
    {27, ImportServicesNet, nullptr},
    {28, ImportServicesTax, nullptr},
    {29, Art28bServicesNet, nullptr},
    {30, Art28bServicesTax, nullptr},
    {31, SupplierBuyerTaxedNet, nullptr},
    {32, Art17Point5Net, nullptr},
    {33, Art17Point5Tax, nullptr},
    {34, Art17Points7And8Net, nullptr},
    {35, Art17Points7And8Tax, nullptr},
    {36, StockTakingArt14Tax, nullptr},
    {37, CashRegisterReturnTax, nullptr},
    {38, MeansOfTransportTax, nullptr},
    {39, MotorFuelsTax, nullptr},
    {40, TVat7Field::Count, &TVat7Declaration::GetTotalNetBase},
    {41, TVat7Field::Count, &TVat7Declaration::GetTotalOutputTax},
    {42, PreviousSurplus, nullptr},
    {43, FixedAssetsNet, nullptr},
    {44, FixedAssetsTax, nullptr},
    {45, OtherAcquisitionsNet, nullptr},
    {46, OtherAcquisitionsTax, nullptr},
    {47, FixedAssetsCorrection, nullptr},
    {48, OtherAcquisitionsCorrection, nullptr},
    {49, Art89bSec1Correction, nullptr},
    {50, Art89bSec4Correction, nullptr},
    {51, TVat7Field::Count, &TVat7Declaration::GetTotalInputTax},
    {52, CashRegisterDeducted, nullptr},
    {53, WaiverTax, nullptr},
    {54, TVat7Field::Count, &TVat7Declaration::GetTaxPayable},
    {55, CashRegisterRefunded, nullptr},
    {56, TVat7Field::Count, &TVat7Declaration::GetInputTaxSurplus},
    {57, TVat7Field::Count, &TVat7Declaration::GetRefundTotal},
    {58, RefundToVatAccount, nullptr},
    {59, Refund25Days, nullptr},
    {60, Refund60Days, nullptr},
    {61, Refund180Days, nullptr},
    {62, TVat7Field::Count, &TVat7Declaration::GetSurplusToCarryForward},
};

// The single squares 63 to 68 and the yes/no boxes 69 to 71.
constexpr TVat7Field SingleSquares[] = {Art119, Art120, Art122, Art136, Art108d, RefundToVatAccountRequest};
constexpr TVat7Field YesNoBoxes[] = {VatZzAttached, VatZtAttached, VatZdAttached};
// The contact texts 72 to 75.
constexpr TVat7Field ContactTexts[] = {SignerFirstName, SignerLastName, SignerEmail, SignerPhone};

constexpr int FirstSingleSquare = 63;
constexpr int FirstYesNoBox = 69;
constexpr int FirstContactText = 72;
constexpr int FillingDateBox = 76;
constexpr int DateCells = 8;

}  // namespace V18
}  // namespace

void TVat7_v18Script::CheckSources() const
{
  TVat7DeclarationScript::CheckSources();
  if (FDeclaration->Vat7Data->GetVersion() != TVat7Version::V18)
    throw EDeclarationPrintout(DeclarationPrintoutMessage("NoDeclarationData"));
}

void TVat7_v18Script::BuildValues()
{
  AddIdentificationValues();
  const TVat7Declaration& declaration = *FDeclaration;
  const TVat7DataBase& data = *declaration.Vat7Data;

  for (const V18::TAmountBox& box : V18::AmountBoxes) {
    const Currency value = box.Total ? (declaration.*box.Total)() : Currency(V18::Required(data.Amount(box.Field)));
    AddValue(V18::Box(box.Number), WholeAmountText(value));
  }
  int number = V18::FirstSingleSquare;
  for (const TVat7Field field : V18::SingleSquares)
    AddValue(V18::Box(number++), CheckMarkText(V18::Required(data.Flag(field))));
  number = V18::FirstYesNoBox;
  for (const TVat7Field field : V18::YesNoBoxes) {
    const bool yes = V18::Required(data.Flag(field));
    AddValue(V18::Square(number, 1), CheckMarkText(yes));
    AddValue(V18::Square(number, 2), CheckMarkText(!yes));
    ++number;
  }
  number = V18::FirstContactText;
  for (const TVat7Field field : V18::ContactTexts)
    AddValue(V18::Box(number++), V18::Required(data.Text(field)).AsString());
  AddCells(V18::FillingDateBox, DateDigitsText(data.FillingDate()), V18::DateCells);
}
