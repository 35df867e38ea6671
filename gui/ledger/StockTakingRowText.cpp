/*
 * Words a stock-taking entry as one text: the entry's kind picks a text key, and the kind's name
 * and the formatted value are then set into a common sentence.
 */
#include "gui/ledger/StockTakingRowText.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/TextLookup.h"
#include "ledger/BookItem.h"
#include "ledger/StockTaking.h"

QString StockTakingRowText(const Zkdataspace::TBookItem& entry)
{
  // The texts of the month's printout, which showed the stock-taking so first.
  static const QByteArray section = "BOOKMONTHSCRIPT";
  namespace Kind = Zkdataspace::StockTakingType;
  const std::uint32_t kind = entry.StockTakingType;
  // A kind that matches none of the three constants takes the last key, so the sentence still has
  // a word in the kind's place.
  const char* const key = kind == Kind::Beginning ? "StockTakingStart"
                          : kind == Kind::MidYear ? "StockTakingDuring"
                          : kind == Kind::End     ? "StockTakingEnd"
                                                  : "StockTakingOther";
  return LngTextWithArgs(section, "StockTakingValue",
                         {TextLookup().GetText(section, key),
                          QString::fromUtf8(CurrToDisplayStr(entry.GetStockTakingValue(), 2, true, false))});
}
