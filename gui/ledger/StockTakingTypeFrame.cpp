#include "gui/ledger/StockTakingTypeFrame.h"

#include "foundation/GuiTalvero.h"

TStockTakingTypeFrame::TStockTakingTypeFrame(QWidget* parent)
  : TStaticDictionaryListFrame(parent)
{
  setObjectName(QStringLiteral("StockTakingTypeFrame"));
  Reload(false);
}

void TStockTakingTypeFrame::FillOptions()
{
  AddOption(1, VRT_LngStrW("DBALIASES", "STOCKTAKINGTYPE_BEGIN"));
  AddOption(2, VRT_LngStrW("DBALIASES", "STOCKTAKINGTYPE_MID"));
  AddOption(3, VRT_LngStrW("DBALIASES", "STOCKTAKINGTYPE_END"));
}
