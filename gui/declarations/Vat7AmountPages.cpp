// The rows of the three amount pages of every form version: the captions as
// the forms print them (their spelling kept) and the field or derived amount
// each column shows. Positions come from the declaration's layout; a row whose
// field the version lacks is left out.
#include "gui/declarations/Vat7AmountFrames.h"

namespace {

using Zkdataspace::TVat7Derived;
using Zkdataspace::TVat7Field;
using Zkdataspace::TVat7Version;
using TRowKind = TVat7PageRow::TKind;

// Stands for a column that shows no amount. One-amount rows, headings and notes pass it where Fld
// or Drv would go, and it names no field for the version filter to look up.
constexpr TVat7Slot NoSlot{};
// HeldBy asks the layout for the position of the field given here, so using Fld in a row ties the
// whole row to the versions that have that field.
constexpr TVat7Slot Fld(TVat7Field field) { return TVat7Slot::Stored(field); }
// HeldBy looks up only slots of the Field kind, so a derived amount passes unchecked. The total
// rows name nothing but derived amounts and therefore stay in every version.
constexpr TVat7Slot Drv(TVat7Derived derived) { return TVat7Slot::Computed(derived); }

// On the output page the left slot is the taxable base and the right slot the tax; a row with one
// amount gives NoSlot for the other, which keeps the amount in its own column. The flag indents a
// row that details the one above it, such as 2a under 2.
TVat7PageRow PageRow(const char* caption, TVat7Slot left, TVat7Slot right, bool indented = false)
{
  // The values go in by position: kind, caption, left slot, right slot, indent, right head. A
  // member moved in TVat7PageRow must be followed here, in the other helpers and in the rows
  // PayableRows writes out by hand.
  return {TRowKind::Amounts, caption, left, right, indented, ""};
}

TVat7PageRow PageHeading(const char* caption) { return {TRowKind::Heading, caption, NoSlot, NoSlot, false, ""}; }

// One row carries two captions: the left head sits where other rows keep their caption, the right
// head in the last value, which is empty in every other kind of row built here.
TVat7PageRow PageHeads(const char* left, const char* right) { return {TRowKind::ColumnHeads, left, NoSlot, NoSlot, false, right}; }

// Differs from PageRow only in the kind. It is the kind, not the derived slot, that marks the row
// as a total.
TVat7PageRow PageTotal(const char* caption, TVat7Slot left, TVat7Slot right, bool indented = false)
{
  return {TRowKind::Total, caption, left, right, indented, ""};
}

// Takes no version because it serves Base alone. It has one row for goods and services taxed at
// the buyer, BuyerTaxedNet and BuyerTaxedTax, where LaterOutputRows has three rows with fields of
// their own.
std::vector<TVat7PageRow> BaseOutputRows()
{
  using enum TVat7Field;
  // This order is the order on the page, since the later filter only removes rows. Positions
  // quoted inside captions, such as poz.42 in row 12 and poz. 34 in row 14, are plain text, so a
  // change of the layout does not reach them.
  return {
      PageHeads("Podst. opodatkowania", "Podatek należny"),
      PageRow("1. Dostawa towarów oraz świadczenie usług, na terytorium kraju, zwolnione od podatku", Fld(ExemptNet), NoSlot),
      PageRow("2. Dostawa towarów oraz świadczenie usług poza terytorium kraju", Fld(AbroadNet), NoSlot),
      PageRow("2a. w tym świadczenie usług, o których mowa w art.100 ust.1 pkt 4 ustawy", Fld(AbroadArt100Net), NoSlot, true),
      PageRow("3. Dostawa towarów oraz świadczenie usług, na terytorium kraju, opodatkowane stawką 0%", Fld(ZeroRateNet), NoSlot),
      PageRow("3a. w tym dostawa towarów, o której mowa w art.129 ustawy", Fld(ZeroRateArt129Net), NoSlot, true),
      PageRow("4. Dostawa towarów oraz świadczenie usług, na terytorium kraju, opodatkowane stawką odpowiednio 3% albo 5%",
          Fld(LowRateNet), Fld(LowRateTax)),
      PageRow("5. Dostawa towarów oraz świadczenie usług, na terytorium kraju, opodatkowane stawką odpowiednio 7% albo 8%",
          Fld(MiddleRateNet), Fld(MiddleRateTax)),
      PageRow("6. Dostawa towarów oraz świadczenie usług, na terytorium kraju, opodatkowane stawką odpowiednio 22% albo 23%",
          Fld(BasicRateNet), Fld(BasicRateTax)),
      PageRow("7. Wewnątrzwspólnotowa dostawa towarów", Fld(IntraSupplyNet), NoSlot),
      PageRow("8. Eksport towarów", Fld(ExportNet), NoSlot),
      PageRow("9. Wewnątrzwspólnotowe nabycie towarów", Fld(IntraAcquisitionNet), Fld(IntraAcquisitionTax)),
      PageRow("10. Import towarów, podlegający rozliczeniu zgodnie z art.33a ustawy", Fld(ImportGoodsNet), Fld(ImportGoodsTax)),
      PageRow("11. Import usług", Fld(ImportServicesNet), Fld(ImportServicesTax)),
      PageRow("11a. w tym nabycie od podatników podatku od wartości dodanej usług, do których stosuje się art.28b ustawy",
          Fld(Art28bServicesNet), Fld(Art28bServicesTax), true),
      PageRow("12. Dostawa towarów oraz świadczenie usług, dla których podatnikiem jest nabywca (poz.42 wypełnia tylko "
          "nabywca)",
          Fld(BuyerTaxedNet), Fld(BuyerTaxedTax)),
      PageRow("13. Kwota podatku naleznego od towarów i usług objętych spisem z natury, o którym mowa w art.14 ust.6 ustawy",
          NoSlot, Fld(StockTakingArt14Tax)),
      PageRow("14. Kwota podatku naleznego od wewnątrzwspólnotowego nabycia środków transportu, wykazanego w poz. 34, "
          "podlegającego wpłacie w terminie, o którym mowa w art.103 ust.3, w związku z ust.4 ustawy",
          NoSlot, Fld(MeansOfTransportTax)),
      PageTotal("RAZEM", Drv(TVat7Derived::TotalNetBase), Drv(TVat7Derived::TotalOutputTax)),
  };
}

// Versions 15 to 18 share one form; version 18 reworded rows 1, 3 to 6, 10,
// 18 and 19, and version 15 had its own row 4, row 16 and row 17.
std::vector<TVat7PageRow> LaterOutputRows(TVat7Version version)
{
  using enum TVat7Field;
  // Base must not come in here: both flags would be false and it would get the wording of versions
  // 16 and 17. Vat7PageRows keeps to this by sending Base to BaseOutputRows.
  const bool v18 = version == TVat7Version::V18;
  const bool v15 = version == TVat7Version::V15;
  // The captions chosen from here on point to string literals, which live as long as the program,
  // so rows may outlive this function even if they keep only the pointer. A caption put together
  // at run time would need an owner.
  const char* row1 = v18 ? "1. Dostawa towarów oraz świadczenie usług na terytorium kraju, zwolnione od podatku"
                         : "1. Dostawa towarów oraz świadczenie usług, na terytorium kraju, zwolnione od podatku";
  const char* row3 = v18 ? "3. Dostawa towarów oraz świadczenie usług na terytorium kraju, opodatkowane stawką 0%"
                         : "3. Dostawa towarów oraz świadczenie usług, na terytorium kraju, opodatkowane stawką 0%";
  // With both flags false the last text is taken, so version 17 reads 5% with the comma after
  // "usług"; version 18 reads 5% without it, and version 15 reads 3% albo 5%. Adjacent literals
  // join with nothing between them, so a split text needs its space inside the quotes.
  const char* row4 = v18   ? "4. Dostawa towarów oraz świadczenie usług na terytorium kraju, opodatkowane stawką 5%"
                     : v15 ? "4. Dostawa towarów oraz świadczenie usług, na terytorium kraju, opodatkowane stawką 3% "
                             "albo 5%"
                           : "4. Dostawa towarów oraz świadczenie usług, na terytorium kraju, opodatkowane stawką 5%";
  const char* row5 = v18 ? "5. Dostawa towarów oraz świadczenie usług na terytorium kraju, opodatkowane stawką 7% "
                           "albo 8%"
                         : "5. Dostawa towarów oraz świadczenie usług, na terytorium kraju, opodatkowane stawką 7% "
                           "albo 8%";
  const char* row6 = v18 ? "6. Dostawa towarów oraz świadczenie usług na terytorium kraju, opodatkowane stawką 22% "
                           "albo 23%"
                         : "6. Dostawa towarów oraz świadczenie usług, na terytorium kraju, opodatkowane stawką 22% "
                           "albo 23%";
  const char* row10 = v18 ? "10. Import towarów podlegający rozliczeniu zgodnie z art.33a ustawy"
                          : "10. Import towarów, podlegający rozliczeniu zgodnie z art.33a ustawy";
  const char* row16 =
      "16. Kwota podatku należnego od towarów i usług objętych spisem z natury, o którym mowa w art.14 ust. 5 ustawy";
  // The row number is part of the caption and moves: 17 in version 15, 18 in the others. The list
  // below also builds the cash-register return row, numbered 17, for version 15; it shows there
  // only if the layout gives CashRegisterReturnTax a position.
  const char* transport =
      v15   ? "17. Kwota podatku należnego od wewnątrzwspólnotowego nabycia środków transportu, wykazanego w poz. 24, "
              "podlegającego wpłacie w terminie, o którym mowa w art.103 ust.3, w związku z ust.4 ustawy"
      : v18 ? "18. Kwota podatku należnego od wewnątrzwspólnotowego nabycia środków transportu, wykazanego w poz. 24, "
              "podlegająca wpłacie w terminie, o którym mowa w art.103 ust.3, w związku z ust. 4 ustawy"
            : "18. Kwota podatku należnego od wewnątrzwspólnotowego nabycia środków transportu, wykazanego w poz. 24, "
              "podlegającego wpłacie w terminie, o którym mowa w art.103 ust.3, w związku z ust. 4 ustawy";
  // Version 15 has no wording of its own here and takes that of versions 16 and 17; whether the
  // row shows at all rests on the position of MotorFuelsTax.
  const char* fuels = v18 ? "19. Kwota podatku od wewnątrzwspólnotowego nabycia paliw silnikowych, podlegająca wpłacie "
                            "w terminach, o których mowa w art.103 ust.5a i 5b ustawy"
                          : "19. Kwota podatku od wewnątrzwspólnotowego nabycia paliw silnikowych, podlegającego "
                            "wpłacie w terminach, o których mowa w art.103 ust.5a i 5b ustawy";
  // One list serves all these versions without conditions on its rows, because Vat7PageRows drops
  // what a version lacks. Row 12 uses the same two fields as row 11a of the Base list but is not
  // indented: row 11 here excludes those services instead of including them.
  return {
      PageHeads("Podst. opodatkowania", "Podatek należny"),
      PageRow(row1, Fld(ExemptNet), NoSlot),
      PageRow("2. Dostawa towarów oraz świadczenie usług poza terytorium kraju", Fld(AbroadNet), NoSlot),
      PageRow("2a. w tym świadczenie usług, o których mowa w art.100 ust.1 pkt 4 ustawy", Fld(AbroadArt100Net), NoSlot, true),
      PageRow(row3, Fld(ZeroRateNet), NoSlot),
      PageRow("3a. w tym dostawa towarów, o której mowa w art.129 ustawy", Fld(ZeroRateArt129Net), NoSlot, true),
      PageRow(row4, Fld(LowRateNet), Fld(LowRateTax)),
      PageRow(row5, Fld(MiddleRateNet), Fld(MiddleRateTax)),
      PageRow(row6, Fld(BasicRateNet), Fld(BasicRateTax)),
      PageRow("7. Wewnątrzwspólnotowa dostawa towarów", Fld(IntraSupplyNet), NoSlot),
      PageRow("8. Eksport towarów", Fld(ExportNet), NoSlot),
      PageRow("9. Wewnątrzwspólnotowe nabycie towarów", Fld(IntraAcquisitionNet), Fld(IntraAcquisitionTax)),
      PageRow(row10, Fld(ImportGoodsNet), Fld(ImportGoodsTax)),
      PageRow("11. Import usług z wyłączeniem usług nabywanych od podatników podatku od wartości dodanej, do których "
          "stosuje się art. 28b ustawy",
          Fld(ImportServicesNet), Fld(ImportServicesTax)),
      PageRow("12. Import usług nabywanych od podatników podatku od wartości dodanej, do których stosuje się art. 28b "
          "ustawy",
          Fld(Art28bServicesNet), Fld(Art28bServicesTax)),
      PageRow("13. Dostawa towarów oraz świadczenie usług, dla których podatnikiem jest nabywca  zgodnie z art. 17 ust. 1 "
          "pkt 7 lub 8 ustawy (wypełnia dostawca)",
          Fld(SupplierBuyerTaxedNet), NoSlot),
      PageRow("14. Dostawa towarów, dla których podatnikiem jest nabywca zgodnie z art. 17 ust. 1 pkt 5 ustawy (wypełnia "
          "nabywca)",
          Fld(Art17Point5Net), Fld(Art17Point5Tax)),
      PageRow("15. Dostawa towarów oraz świadczenie usług, dla których podatnikiem jest nabywca zgodnie z art. 17 ust. 1 "
          "pkt 7 lub 8 ustawy (wypełnia nabywca)",
          Fld(Art17Points7And8Net), Fld(Art17Points7And8Tax)),
      PageRow(row16, NoSlot, Fld(StockTakingArt14Tax)),
      PageRow("17. Zwrot odliczonej lub zwróconej kwoty wydatkowanej na zakup kas rejestrujących, o którym mowa w art. 111 "
          "ust. 6 ustawy",
          NoSlot, Fld(CashRegisterReturnTax)),
      PageRow(transport, NoSlot, Fld(MeansOfTransportTax)),
      PageRow(fuels, NoSlot, Fld(MotorFuelsTax)),
      PageTotal("RAZEM", Drv(TVat7Derived::TotalNetBase), Drv(TVat7Derived::TotalOutputTax)),
  };
}

// Serves Base and the later versions alike. Only one column head is chosen by version; the other
// differences come from the filter. A heading names no field, so it stays even if rows under it
// are left out.
std::vector<TVat7PageRow> InputRows(TVat7Version version)
{
  using enum TVat7Field;
  const bool base = version == TVat7Version::Base;
  // Amounts without a net value, the carried-over ones and the corrections, take the right slot,
  // so they stand in the same column as the input tax and its total.
  return {
      PageHeading("PRZENIESIENIA"),
      PageRow("Kwota nadwyżki z poprzedniej deklaracji (kwota z poz. \"Kwota do przeniesienia na następny okres "
          "rozliczeniowy\" z poprzedniej deklaracji lub wynikająca z decyzji)",
          NoSlot, Fld(PreviousSurplus)),
      PageRow("Kwota podatku naliczonego wynikającego ze spisu natury, o którym mowa w art.113 ust.5 ustawy", NoSlot,
          Fld(StockTakingArt113Tax)),
      PageHeading("NABYCIE TOWARÓW I USŁUG ORAZ PODATEK NALICZONY Z UWZGLĘDNIENIEM KOREKT"),
      PageHeads(base ? "Podst. opodatkowania" : "Wartość netto w zł", "Podatek naliczony"),
      PageRow("Nabycie towarów i usług zaliczanych u podatników do środków trwałych", Fld(FixedAssetsNet), Fld(FixedAssetsTax)),
      PageRow("Nabycie towarów i usług pozostałych", Fld(OtherAcquisitionsNet), Fld(OtherAcquisitionsTax)),
      PageHeading("PODATEK NALICZONY - DO ODLICZENIA"),
      PageRow("Korekta podatku naliczonego od nabycia środków trwałych", NoSlot, Fld(FixedAssetsCorrection)),
      PageRow("Korekta podatku naliczonego od pozostałych nabyć", NoSlot, Fld(OtherAcquisitionsCorrection)),
      PageRow("Korekta podatku naliczonego, o której mowa w art. 89b ust. 1 ustawy", NoSlot, Fld(Art89bSec1Correction)),
      PageRow("Korekta podatku naliczonego, o której mowa w art. 89b ust. 4 ustawy", NoSlot, Fld(Art89bSec4Correction)),
      PageTotal("Razem kwota podatku naliczonego do odliczenia", NoSlot, Drv(TVat7Derived::TotalInputTax)),
  };
}

// Needs no version: the captions are the same for all of them, and a field without a position
// takes its row out afterwards.
std::vector<TVat7PageRow> PayableRows()
{
  using enum TVat7Field;
  // A term keeps its amount in the left slot, unlike the other amounts of this page, and has its
  // own kind, so PageRow cannot build it.
  auto term = [](const char* caption, TVat7Field field) {
    return TVat7PageRow{TRowKind::Term, caption, Fld(field), NoSlot, true, ""};
  };
  // The two indented totals, refund and carry-forward, stand under the surplus they belong to. The
  // note between them introduces the terms and names no field, so it remains when a term such as
  // RefundToVatAccount is dropped.
  return {
      PageRow("Kwota wydatkowana na zakup kas rejestrujących, do odliczenia w danym okresie rozliczeniowym", NoSlot,
          Fld(CashRegisterDeducted)),
      PageRow("Kwota podatku objęta zaniechaniem poboru", NoSlot, Fld(WaiverTax)),
      PageTotal("Kwota podatku podlegającego wpłacie do urzędu skarbowego", NoSlot, Drv(TVat7Derived::TaxPayable)),
      PageRow("Kwota wydatkowana na zakup kas rejestrujących, przysługująca do zwrotu w danym okresie rozliczeniowym", NoSlot,
          Fld(CashRegisterRefunded)),
      PageTotal("Nadwyżka podatku naliczonego nad należnym", NoSlot, Drv(TVat7Derived::InputTaxSurplus)),
      PageTotal("Kwota do zwrotu na rachunek bankowy wskazany przez podatnika", NoSlot, Drv(TVat7Derived::RefundTotal), true),
      TVat7PageRow{TRowKind::Note, "w tym kwota do zwrotu", NoSlot, NoSlot, true, ""},
      term("na rachunek VAT:", RefundToVatAccount),
      term("w terminie 25 dni:", Refund25Days),
      term("w terminie 60 dni:", Refund60Days),
      term("w terminie 180 dni:", Refund180Days),
      PageTotal("Kwota do przeniesienia na następny okres rozliczeniowy", NoSlot, Drv(TVat7Derived::SurplusToCarryForward),
            true),
  };
}

// A row stays when the version holds every field it names.
bool HeldBy(TVat7Version version, const TVat7Slot& slot)
{
  // Position 0 means the version lacks the field: a field at 24 passes, one at 0 fails. The kind
  // is tested first, so slot.Field is looked up only when the slot really names a field.
  return slot.Kind != TVat7Slot::TKind::Field || Zkdataspace::Vat7Position(version, slot.Field) != 0;
}

}  // namespace

// Builds the full list of the page first and filters it second, so the builders can name fields
// that some versions lack. Each call makes a new list that belongs to the caller.
std::vector<TVat7PageRow> Vat7PageRows(TVat7AmountPage page, TVat7Version version)
{
  // The switch has no default: a page value outside the three leaves this empty, and an empty list
  // is returned.
  std::vector<TVat7PageRow> rows;
  switch (page) {
    case TVat7AmountPage::OutputTax:
      rows = version == TVat7Version::Base ? BaseOutputRows() : LaterOutputRows(version);
      break;
    case TVat7AmountPage::InputTax:
      rows = InputRows(version);
      break;
    case TVat7AmountPage::PayableTax:
      rows = PayableRows();
      break;
  }
  // Both columns must pass. If row 4 had a position for LowRateNet but 0 for LowRateTax, the whole
  // row would go, not just its tax column. The rows that stay keep their order.
  std::erase_if(rows, [version](const TVat7PageRow& row) {
    return !HeldBy(version, row.Left) || !HeldBy(version, row.Right);
  });
  return rows;
}
