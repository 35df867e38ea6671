#pragma once
// The card of one fixed asset: its identification and liquidation, the
// depreciation settings and values, and on request the depreciation
// schedule of one year month by month, opened by the amounts carried over
// from the years before, with the running accumulated depreciation and the
// value still to be depreciated. The rate printed is the asset's now; where
// a year of its plan was charged at another, or at one the program does not
// know, the plan's rates by years follow, each change with its article. The
// schedule names the rate and gross value its year's charges used, and
// counts the value left from that value (today's, said so, where the
// program does not know it). The card keeps the default page layout.
// Texts come from the language section "FIXEDASSETSCRIPT".
#include "printing/DocPreprocessorBase.h"

namespace Zkdataspace {
class TFixedAsset;
}

class TFixedAssetScript : public TDesignedDocumentScript {
public:
  void Make(QStringList& output) override;
  // The card keeps the defaults of its page layout.
  void LoadPageLayout(const TMySettings& settings) override;
  virtual void GenerateBody();
  // The style list: headings, the data tables and the schedule table.
  void GenerateStyles();

  Zkdataspace::TFixedAsset* Asset = nullptr;  // not owned; set before Make
  // The year of the monthly schedule; 0 prints no schedule.
  quint32 ScheduleYear = 0;

private:
  void GenerateSchedule();
};
