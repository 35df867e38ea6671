#pragma once
// The printout of the record of fixed assets and intangible assets,
// landscape: a bold title line and one table of fourteen columns with a row
// per asset not marked deleted, or only per asset the caller selected, and
// of those only the assets entered in the record by the end of the chosen
// year (one with no entry date, or one its plan charges in that year or
// before, is listed). An asset keeps its number among
// all the record's assets either way. The
// depreciation columns show what was charged, as the register window does
// (AssetRegisterFiguresOf): the charges of the chosen year and the
// depreciation at its end (the depreciation before the record included),
// both 0 for an asset whose plan begins after that year. Where those figures
// count a charge the plan does not mark booked, or leave out one marked
// booked after the month of the sale, the depreciation at the year's end
// (and the year's charges, when the month is of that year) carry a "*" and
// a line under the table names the months (AssetRegisterNotes). An asset in
// use whose plan charges more up to the year's end than is booked shows the
// charges booked so far: its figures carry the "*" too (the year's charges
// when the missing ones are of that year) and the line names the month they
// reach and what the plan still charges. The sale's
// date and cause are printed from the year of the sale on: at the end of an
// earlier year the asset was in use. The rate and the improvements are the
// year's, as its charges used them (the plan's last year before it for a
// year after the plan): a rate changed before or after the year, and a
// rate or value the program does not know (today's then shown), carry the
// "*" and a line under the table says from when the rate counts, by which
// article, or that the figure is today's (AssetRateNotes). Texts come from
// the language section "FIXEDASSETSRECORDSCRIPT".
#include "printing/DocPreprocessorBase.h"

#include <vector>

namespace Zkdataspace {
class TFixedAsset;
class TFixedAssetsRecord;
struct TAssetRegisterFigures;
}  // namespace Zkdataspace

// What the register says of the asset (numbered `number` in it) whose
// figures count charges of its plan not marked booked, or leave out charges
// marked booked after the month of its sale: a line for each kind naming
// the months and their amounts; none when there are none. The register window
// and its printout both show it.
QStringList AssetRegisterNotes(const Zkdataspace::TFixedAsset& asset, int number,
                               const Zkdataspace::TAssetRegisterFigures& figures);
// The mark of the amounts such a line explains.
QString AssetRegisterNoteMark();

class TFixedAssetsRecordScript : public TDesignedDocumentScript {
public:
  void Make(QStringList& output) override;
  // The settings' fixed-assets layout.
  void LoadPageLayout(const TMySettings& settings) override;
  virtual void GenerateBody();
  // The asset's row; `number` is its position among the record's assets.
  virtual void GenerateAssetRow(Zkdataspace::TFixedAsset& asset, int number);
  // Appends the asset to SelectedAssets; an asset added twice is there twice.
  virtual void AddSelectedAsset(Zkdataspace::TFixedAsset* asset);
  // The style list: borders and padding of every table and cell.
  void GenerateStyles();

  Zkdataspace::TFixedAssetsRecord* Record = nullptr;  // not owned; set before Make
  bool SelectedOnly = false;
  quint32 Year = 0;
  std::vector<Zkdataspace::TFixedAsset*> SelectedAssets;  // the assets are not owned

private:
  QStringList FNotes;  // the lines under the table, gathered by the rows
};
