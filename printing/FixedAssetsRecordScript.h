#pragma once
// The printout of the record of fixed assets and intangible assets,
// landscape: a bold title line and one table of fourteen columns with a row
// per asset not marked deleted, or only per asset the caller selected. An
// asset keeps its number among all the record's assets either way. The
// depreciation columns show what was charged, as the register window does:
// the booked charges of the chosen year and the depreciation total at its
// end (the depreciation before the record included), both 0 for an asset
// whose plan begins after that year. Texts come from the language section
// "FIXEDASSETSRECORDSCRIPT".
#include "printing/DocPreprocessorBase.h"

#include <vector>

namespace Zkdataspace {
class TFixedAsset;
class TFixedAssetsRecord;
}  // namespace Zkdataspace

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
};
