#pragma once
// TStockTakingTypeFrame: the chooser of a stock-taking entry's kind (1 at
// the beginning of the year or of the business, 2 during the year, 3 at the
// end), with the kinds' texts of the ledger's column titles. Owners read and
// set the kind through GetSelectedId and SetSelectedId; 0 clears the choice.
#include "gui/framework/frames/StaticDictionaryListFrame.h"

#include <QString>

#include <cstdint>

class TStockTakingTypeFrame : public TStaticDictionaryListFrame {
  Q_OBJECT
public:
  explicit TStockTakingTypeFrame(QWidget* parent = nullptr);

  void FillOptions() override;
};

// The text of a stock-taking kind, as the chooser offers it; empty for a
// kind other than 1, 2 or 3.
QString StockTakingTypeText(std::uint32_t type);
