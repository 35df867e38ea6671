#pragma once
// TBookDepreciationWnd: confirms the booking of a month's depreciation of
// the fixed-assets record as one ledger entry, with its title and,
// optionally, an internal receipt as its document. It computes nothing:
// the caller gives it the month and the amount.
//
// Calling order: set Month, Year, Amount, BookedAssets and LeftOutAssets
// (AskAboutUnchargedAssets gives it); Prepare; show
// modally; on OK read GetTitle and GetGenerateReceipt. "Zaksięguj" closes with OK only
// after the user confirmed the booking, and never with the receipt option
// while documents are not numbered automatically. Cancel, Escape and the
// close box ask before they drop a changed proposal (TAsksBeforeDropping).
#include "foundation/BaseForm.h"
#include "foundation/Currency.h"
#include "gui/framework/edit/DiscardAskingForm.h"

#include <QString>

#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Zkdataspace {
class TFixedAsset;
class TFixedAssetsRecord;
}  // namespace Zkdataspace

class TBookDepreciationWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TBookDepreciationWnd(QWidget* parent = nullptr);

  // --- in slot order
  // The title as typed, trimmed.
  virtual QString GetTitle() const;
  virtual bool GetGenerateReceipt() const;
  // Shows the amount, proposes the title "Amortyzacja MM.YYYY", checks the
  // receipt option exactly when documents are numbered automatically, names
  // the assets whose charges of the month are booked already and shows
  // LeftOutAssets.
  virtual void Prepare();

  void FormShow() override;
  void BBookClick();
  void BCancelClick();

  std::uint16_t Month = 0;
  std::uint16_t Year = 0;
  // What is left to book: the month's charges not booked yet.
  Currency Amount;
  // The assets whose charges of the month are booked already, named for the
  // user; empty when none is.
  QString BookedAssets;
  // The assets with value left whose plan charges nothing in the month, and
  // how to mend each plan; empty when none is left out.
  QString LeftOutAssets;

  QLabel* LAmount = nullptr;
  QLineEdit* EAmount = nullptr;
  QLabel* LTitle = nullptr;
  QLineEdit* ETitle = nullptr;
  QLabel* LBookedAssets = nullptr;  // shown only when some charges are booked
  QLabel* LLeftOutAssets = nullptr;  // shown only when some assets are left out
  QCheckBox* CBInternalReceipt = nullptr;
  QPushButton* BBook = nullptr;
  QPushButton* BCancel = nullptr;

private:
  void CreateComponents();
};

// The asset's name for the user; without one, its number in the record.
QString DepreciationAssetName(const Zkdataspace::TFixedAssetsRecord& record, const Zkdataspace::TFixedAsset& asset);

// Before the month's depreciation is proposed: the assets still being
// depreciated whose plan charges nothing in the month
// (ledger/UnchargedAssets.h). Those whose year "Dodaj kolejny rok..." could
// add are named in one question, Yes the default (the year made is the
// whole year that road makes, touches no booked month, and without it the
// month is booked short). Yes adds the year to each plan, stores the record
// and writes the data file, whatever the booking does next; No leaves the
// plans as they are. Returns the text that names the assets left out (No
// included) and says where each plan is mended; empty when none is.
QString AskAboutUnchargedAssets(Zkdataspace::TFixedAssetsRecord& record, int year, int month);
