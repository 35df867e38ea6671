/*
 * Shows the assets of the record as grid rows and opens them for editing. A fill runs through
 * FillRows, which keeps one set of looked-up texts alive while the base class fills the grid, and
 * ObjectToRow writes a row from its asset and those texts. New and existing assets both reach the
 * asset window through EditAsset, which keeps Editing() true while the window runs. After a saved
 * edit OpenItem rewrites just that row and then reports the change.
 */
#include "gui/records/FixedAssetsFrame.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "gui/records/FixedAssetWnd.h"
#include "gui/records/FixedAssetsRecordWnd.h"
#include "ledger/AssetRegisterFigures.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "printing/AssetRateTexts.h"
#include "printing/FixedAssetsRecordScript.h"

#include <QHash>

#include <numeric>

namespace {

namespace DepreciationMethod = Zkdataspace::DepreciationMethod;

// The order is the grid's column order: SetupColumns lists its titles and width shares in the same
// sequence, so a column added here has to be added in both lists there.
enum FixedAssetsColumn {
  AssetCheckColumn,
  AssetNumberColumn,
  AssetNameColumn,
  AssetSymbolColumn,
  AssetUseDateColumn,
  AssetGrossColumn,
  AssetMethodColumn,
  AssetRateColumn,
  AssetDepreciatedColumn,
  AssetRemainingColumn,
  AssetLiquidationColumn
};


Zkdataspace::TFixedAsset* RegisterRowAsset(const TSmartListItem* item)
{
  // The dynamic_cast gives null for an object of another class, so callers need just one null
  // check for an empty row and a foreign object.
  return item != nullptr ? dynamic_cast<Zkdataspace::TFixedAsset*>(static_cast<TBasicDataObject*>(item->Data))
                         : nullptr;
}

QString RegisterText(const char* key)
{
  return VRT_LngStrW("FIXEDASSETSRECORDMESSAGES", key);
}

}  // namespace

// A grid of thousands of assets would otherwise look each text up again for
// every row; the dates repeat too, so each is formatted once.
struct TFixedAssetsFrame::TRowTexts {
  TRowTexts()
  {
    // The keys stand in the order of the codes 1 to 3, which MethodText shifts by one: code 2
    // reads "Declining" at index 1.
    static const char* const methodKeys[] = {"StraightLine", "Declining", "OneOff"};
    static const char* const frequencyKeys[] = {"Monthly", "Quarterly", "Yearly"};
    for (int i = 0; i < 3; ++i) {
      Methods[i] = RegisterText(methodKeys[i]);
      Frequencies[i] = RegisterText(frequencyKeys[i]);
    }
    NotApplicable = RegisterText("NotApplicable");
  }

  QString MethodText(const Zkdataspace::TFixedAsset& asset) const
  {
    const std::uint32_t method = asset.Method;
    // Checked before indexing, since an unsigned 0 minus 1 would wrap far outside the array; an
    // unknown code leaves the cell empty.
    if (method < 1 || method > 3) return {};
    QString text = Methods[method - 1];
    const std::uint32_t frequency = asset.Frequency;
    // Method 1 with frequency 2 gives the "StraightLine" text, " / " and the "Quarterly" text. An
    // unknown frequency leaves the method alone in the cell.
    if (method != DepreciationMethod::OneOff && frequency >= 1 && frequency <= 3)
      text += QStringLiteral(" / ") + Frequencies[frequency - 1];
    return text;
  }

  QString Date(TDateTime date)
  {
    auto found = Dates.constFind(date);
    if (found == Dates.constEnd()) found = Dates.insert(date, DateToScreenStr(date));
    return *found;
  }

  QString Methods[3], Frequencies[3], NotApplicable;
  QHash<double, QString> Dates;
};

// Defined here because the unique_ptr can destroy TRowTexts only where that type is complete, and
// the header just declares it.
TFixedAssetsFrame::~TFixedAssetsFrame() = default;

TFixedAssetsFrame::TFixedAssetsFrame(QWidget* parent)
  : TRecordItemsFrame(parent, "FixedAssetsFrame", AssetNumberColumn)
{
  // A row is named by its name, not by its number in the register.
  FNameColumn = AssetNameColumn;
  SetupColumns();
}

void TFixedAssetsFrame::FillRows()
{
  FRowTexts = std::make_unique<TRowTexts>();
  // Drops the texts on every way out of the fill, an exception included, so a row refreshed later
  // looks its texts up afresh.
  struct TDrop {
    std::unique_ptr<TRowTexts>& Texts;
    ~TDrop() { Texts.reset(); }
  } drop{FRowTexts};
  TRecordItemsFrame::FillRows();
}

void TFixedAssetsFrame::ObjectToRow(TSmartListItem* AItem)
{
  const Zkdataspace::TFixedAsset* asset = RegisterRowAsset(AItem);
  if (asset == nullptr) return;
  std::unique_ptr<TRowTexts> single;
  // A single row refreshed outside a fill, as OpenItem does, gets its own texts for this one call.
  if (FRowTexts == nullptr) single = std::make_unique<TRowTexts>();
  TRowTexts& texts = FRowTexts != nullptr ? *FRowTexts : *single;
  // The number is the row's place in the grid, not a value stored in the asset.
  AItem->SetValues(AssetNumberColumn, QString::number(AItem->Index() + 1));
  AItem->SetValues(AssetNameColumn, asset->Name.AsString());
  AItem->SetValues(AssetSymbolColumn, asset->KstSymbol.AsString());
  AItem->SetValues(AssetUseDateColumn, texts.Date(asset->UseDate));
  AItem->SetValues(AssetGrossColumn, MoneyText(asset->GetGrossValue()));
  AItem->SetValues(AssetMethodColumn, texts.MethodText(*asset));
  // The stored rate is a fraction: 0.2 with a multiplier of 2 shows as 40%.
  const double rate = static_cast<double>(asset->RateMultiplier) * static_cast<double>(asset->Rate) * 100.0;
  // The rate now; a year of the plan charged at another is named under the
  // grid, with the year the change counts from.
  const bool rateChanged = AssetRateChanged(Zkdataspace::RateRunsOf(*asset));
  AItem->SetValues(AssetRateColumn, static_cast<std::uint32_t>(asset->Method) == DepreciationMethod::OneOff
                                   ? texts.NotApplicable
                                   : QString::fromUtf8(FloatToDisplayStr(rate, 4, true, false)) + u'%' +
                                         (rateChanged ? u' ' + AssetRegisterNoteMark() : QString()));
  // The two add up to the gross value; a month of the book the depreciation
  // counts otherwise than the plan marks it is named under the grid.
  const Zkdataspace::TAssetRegisterFigures figures = Zkdataspace::AssetRegisterFiguresOf(*asset);
  const QString mark = figures.HasNotedMonths() ? u' ' + AssetRegisterNoteMark() : QString();
  AItem->SetValues(AssetDepreciatedColumn, MoneyText(figures.Depreciated) + mark);
  AItem->SetValues(AssetRemainingColumn, MoneyText(figures.Left));
  AItem->SetValues(AssetLiquidationColumn, asset->Liquidated ? texts.Date(asset->LiquidationDate)
                                                        : texts.NotApplicable);
}

bool TFixedAssetsFrame::RowToObject(TSmartListItem*, bool)
{
  // Rows are read-only, so there is nothing to write back or validate.
  return true;
}

void TFixedAssetsFrame::SetupColumns()
{
  FListView->BeginUpdate();
  constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  constexpr Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  SetShownColumns("FIXEDASSETSRECORDMESSAGES",
                  {{"ColNumber", Qt::AlignCenter}, {"ColName", left}, {"ColSymbol", Qt::AlignCenter},
                   {"ColUseDate", Qt::AlignCenter}, {"ColGross", right}, {"ColMethod", Qt::AlignCenter},
                   {"ColRate", Qt::AlignCenter}, {"ColDepreciated", right}, {"ColRemaining", right},
                   {"ColLiquidation", Qt::AlignCenter}});
  FListView->EndUpdate();
  // Eleven shares, the first for the check column, which has no title above. They add up to 0.965,
  // so each is divided by the total to make them sum to 1.
  std::vector<double> shares{0.04, 0.04, 0.18, 0.085, 0.075, 0.075, 0.17, 0.075, 0.075, 0.075, 0.075};
  const double total = std::accumulate(shares.begin(), shares.end(), 0.0);
  for (double& share : shares) share /= total;
  SetColumnProportions(shares);
}

void TFixedAssetsFrame::SetObjectList(TBasicObjectList* AList)
{
  TObjectsCheckFrame::SetObjectList(dynamic_cast<Zkdataspace::TFixedAssetsList*>(AList));
}

bool TFixedAssetsFrame::DoNewObject(TBasicDataObject* AObject)
{
  auto* asset = dynamic_cast<Zkdataspace::TFixedAsset*>(AObject);
  if (asset == nullptr) return false;
  // The asset window reads the record's other assets through the parent.
  asset->Parent = FObjectList;
  const bool saved = EditAsset(*asset);
  // Cleared whether or not the asset was saved: the link is lent just for the window's run.
  asset->Parent = nullptr;
  if (!saved) return false;
  UncheckAll();
  return true;
}

bool TFixedAssetsFrame::EditAsset(Zkdataspace::TFixedAsset& asset)
{
  TFixedAssetWnd& window = AssetWindow != nullptr ? *AssetWindow : *FixedAssetWnd();
  ++FEditing;
  // Lowers the count after RunFixedAsset has returned or thrown. A count, unlike a flag, keeps
  // Editing() true if one run starts inside another.
  const struct TEditingEnd {
    int& Count;
    ~TEditingEnd() { --Count; }
  } end{FEditing};
  return RunFixedAsset(window, asset);
}

void TFixedAssetsFrame::OpenItem(TSmartListItem* AItem)
{
  Zkdataspace::TFixedAsset* asset = RegisterRowAsset(AItem);
  if (asset == nullptr) return;
  if (!EditAsset(*asset)) return;
  {
    // The block ends the update before DoObjectsChanged tells listeners. AItem is still used after
    // the window closes, so the rows must not be rebuilt while Editing() is true.
    const TUpdating updating(*this);
    ObjectToRow(AItem);
  }
  DoObjectsChanged();
}
