#pragma once
// TFixedAssetsFrame: the assets of the fixed-assets record, one read-only
// row an asset: number, name, symbol, date taken into use, gross value,
// depreciation method with its frequency, rate, depreciation so far, value
// remaining and liquidation date. A click on a row (or its row button)
// opens the asset in the fixed asset window; "Dodaj..." opens a new asset
// there and adds it only after "Zapisz". Ticked rows are moved and deleted
// (after a question) by the base frame's buttons. The depreciation and the
// value left add up to the gross value (AssetRegisterFiguresOf); the
// depreciation carries the register's mark where months of the book are
// named under the grid; so does the rate now where a year of the plan was
// charged at another. An asset saved in its window or deleted tells
// OnObjectsChanged.
#include "gui/records/RecordItemsFrame.h"

#include <memory>

class TFixedAssetWnd;

namespace Zkdataspace {
class TFixedAsset;
}

class TFixedAssetsFrame : public TRecordItemsFrame {
  Q_OBJECT
public:
  explicit TFixedAssetsFrame(QWidget* parent = nullptr);
  ~TFixedAssetsFrame() override;

  void ObjectToRow(TSmartListItem* AItem) override;
  bool RowToObject(TSmartListItem* AItem, bool Validate) override;
  void SetupColumns() override;
  // Only the record's asset list is taken.
  void SetObjectList(TBasicObjectList* AList) override;
  bool DoNewObject(TBasicDataObject* AObject) override;

  void OpenItem(TSmartListItem* AItem) override;

  // The window the assets are edited in; the record's own unless set.
  TFixedAssetWnd* AssetWindow = nullptr;
  // True while an asset of the frame (or a new one) is open in its window:
  // the rows must stay as they are until the window is done with its asset.
  bool Editing() const { return FEditing > 0; }

protected:
  void FillRows() override;

private:
  // The texts of the rows, looked up once for a whole fill.
  struct TRowTexts;
  std::unique_ptr<TRowTexts> FRowTexts;  // set only while the rows are filled
  // Runs the asset window over the asset, Editing() meanwhile; true when saved.
  bool EditAsset(Zkdataspace::TFixedAsset& asset);
  int FEditing = 0;
};
