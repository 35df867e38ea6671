/*
 * Gives each kind of stock-taking its display text and offers the kinds in a chooser that takes
 * its words from the same function.
 */
#include "gui/ledger/StockTakingTypeFrame.h"

#include "foundation/GuiTalvero.h"
#include "ledger/StockTaking.h"

QString StockTakingTypeText(std::uint32_t type)
{
  namespace Kind = Zkdataspace::StockTakingType;
  switch (type) {
  case Kind::Beginning: return VRT_LngStrW("DBALIASES", "STOCKTAKINGTYPE_BEGIN");
  case Kind::MidYear: return VRT_LngStrW("DBALIASES", "STOCKTAKINGTYPE_MID");
  case Kind::End: return VRT_LngStrW("DBALIASES", "STOCKTAKINGTYPE_END");
  default: return {};
  }
}

TStockTakingTypeFrame::TStockTakingTypeFrame(QWidget* parent)
  : TStaticDictionaryListFrame(parent)
{
  setObjectName(QStringLiteral("StockTakingTypeFrame"));
  Reload(false);
}

void TStockTakingTypeFrame::FillOptions()
{
  namespace Kind = Zkdataspace::StockTakingType;
  // The kind's own number serves as the option's id, so a selected id is the kind itself and needs
  // no translation.
  for (std::uint32_t kind : {Kind::Beginning, Kind::MidYear, Kind::End})
    AddOption(static_cast<std::int32_t>(kind), StockTakingTypeText(kind));
}
