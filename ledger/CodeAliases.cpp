/*
 * Turns numeric ledger codes into display names in two steps: a fixed table gives the text key for
 * a code, and the text lookup gives the wording for that key. Both public functions share one
 * search and differ in the table they pass.
 */
#include "ledger/CodeAliases.h"

#include "foundation/TextLookup.h"

#include <iterator>

namespace Zkdataspace {

namespace {

struct TCodeKey {
  std::uint32_t Code;
  const char* Key;
};

// The codes have a gap after 6, so the table is searched by Code and not indexed by position.
constexpr TCodeKey BookAccountKeys[] = {
    {1, "BOOKACCOUNT_SALES"},
    {2, "BOOKACCOUNT_OTHER_REVENUES"},
    {3, "BOOKACCOUNT_GOODS_ACQUISITION"},
    {4, "BOOKACCOUNT_ACQUISITION_SIDE_COSTS"},
    {5, "BOOKACCOUNT_WAGES"},
    {6, "BOOKACCOUNT_OTHER_EXPENSES"},
    {9, "BOOKACCOUNT_RESEARCH_AND_DEVELOPMENT"},
};

constexpr TCodeKey VatQualificationKeys[] = {
    {1, "VATQUALIFICATION_KRAJ"},
    {2, "VATQUALIFICATION_ZAGRANICA"},
    {4, "VATQUALIFICATION_WDT"},
    {8, "VATQUALIFICATION_EKSPORT"},
    {16, "VATQUALIFICATION_WNT"},
    {32, "VATQUALIFICATION_IMPORT_TOWAROW"},
    {64, "VATQUALIFICATION_IMPORT_USLUG"},
    {128, "VATQUALIFICATION_SPRZEDAZ_PODATNIK_NABYWCA"},
    {256, "VATQUALIFICATION_NABYCIE_ST"},
    {512, "VATQUALIFICATION_NABYCIE_PODATNIK_NABYWCA"},
    {1024, "VATQUALIFICATION_NABYCIE_POZOSTALE"},
    {2048, "VATQUALIFICATION_INNE"},
};

// The array size is deduced from the argument, so a table can gain rows without a change here. The
// match must be exact: qualification 3 finds nothing, although 1 and 2 both have rows.
template <std::size_t N>
QString AliasOf(const TCodeKey (&keys)[N], std::uint32_t code) {
  for (const TCodeKey& entry : keys) {
    if (entry.Code == code) {
      return TextLookup().GetText("DBALIASES", entry.Key);
    }
  }
  return {};
}

}  // namespace

QString BookAccountAlias(std::uint32_t account) { return AliasOf(BookAccountKeys, account); }

QString VatQualificationAlias(std::uint32_t qualification) { return AliasOf(VatQualificationKeys, qualification); }

}  // namespace Zkdataspace
