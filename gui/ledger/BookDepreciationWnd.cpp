/*
 * Asks about fixed assets that a month's depreciation would pass over, then confirms the booking
 * of that month. AskAboutUnchargedAssets looks for the gaps, may add the missing plan years to the
 * record and store them, and returns a text on what is still left out. The caller puts that text
 * in LeftOutAssets with the other input fields, and Prepare copies those fields into the controls
 * before the window is shown. The window reads the fields but writes nothing to the record; its
 * answer is the modal result together with the title and the receipt option.
 */
#include "gui/ledger/BookDepreciationWnd.h"

#include "datacore/SmartColsRange.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/ledger/BookDataSave.h"
#include "gui/ledger/BookingTexts.h"
#include "gui/ledger/BookingWndParts.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/UnchargedAssets.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Zkdataspace::TUnchargedAsset;

constexpr const char* DepreciationMessages = "BOOKDEPRECIATIONMESSAGES";

QString DepreciationMessage(const char* key)
{
  return VRT_LngStrW(DepreciationMessages, key);
}

// The arguments fill the message by position, so their order here must agree with the stored text;
// a value the text uses twice is passed twice, as MakeYearPrompt does with the year.
QString DepreciationText(const char* key, const QStringList& args)
{
  return LngTextWithArgs(DepreciationMessages, key, args);
}

// One asset left out, and where its plan is mended.
QString LeftOutLine(const Zkdataspace::TFixedAssetsRecord& record, const TUnchargedAsset& gap, int year)
{
  const QString name = DepreciationAssetName(record, *gap.Asset);
  const QString yearText = QString::number(year);
  const QString left = MoneyText(gap.ValueLeft);
  // The block says why no year can simply be added, and so picks the text naming the remedy. The
  // two values that break out of the switch share the general text about a missing year.
  switch (gap.Block) {
  case TUnchargedAsset::TBlock::YearPresent:
    return DepreciationText("LeftOutNoMonthCharge", {name, yearText, left});
  case TUnchargedAsset::TBlock::UnbookedCharges:
    return DepreciationText("LeftOutUnbookedYears", {name, yearText, left});
  case TUnchargedAsset::TBlock::NoFirstCharge:
    return DepreciationText("LeftOutNoFirstCharge", {name, yearText, left});
  case TUnchargedAsset::TBlock::NotNextYear:
    return DepreciationText("LeftOutYearOutOfTurn", {name, yearText, left});
  case TUnchargedAsset::TBlock::None:
  case TUnchargedAsset::TBlock::OneOff:
    break;
  }
  return DepreciationText("LeftOutNoYear", {name, yearText, left});
}

// The lines, one under another, at most a few of them: a new year may find
// many plans without it, and the window must still fit the screen.
QString FewLines(const QStringList& lines)
{
  // With 11 lines the first 8 are shown and the closing line counts the other 3; with exactly 8
  // there is no closing line.
  constexpr qsizetype Shown = 8;
  QStringList shown = lines.mid(0, Shown);
  if (lines.size() > Shown) shown << DepreciationText("MoreAssets", {QString::number(lines.size() - Shown)});
  return shown.join(QLatin1Char('\n'));
}

// Stores the whole record, as the booking stores its marks.
void StoreRecord(Zkdataspace::TFixedAssetsRecord& record)
{
  // Column 0 stands for the whole object here, as in StoreWhole; it has to be set before Update,
  // which writes what is marked.
  TSmartColsRange all;
  all.Include(0);
  record.SetStoreColumns(all);
  record.Update(false, nullptr);
}

}  // namespace

// The stored name is trimmed, so a name of blanks counts as none. The number that replaces it is
// the asset's place among the active items, from 1: the third active asset gives 3. A record
// without an asset list gives the empty name back.
QString DepreciationAssetName(const Zkdataspace::TFixedAssetsRecord& record, const Zkdataspace::TFixedAsset& asset)
{
  const QString name = static_cast<QString>(asset.Name).trimmed();
  if (!name.isEmpty() || record.Assets == nullptr) return name;
  const std::vector<Zkdataspace::TFixedAsset*> assets =
      Zkdataspace::ActiveItems<Zkdataspace::TFixedAsset>(*record.Assets);
  // The search compares addresses, so the asset must be the record's own object and not a copy of
  // it.
  const auto place = std::find(assets.begin(), assets.end(), &asset);
  return DepreciationText("UnnamedAsset", {QString::number(place - assets.begin() + 1)});
}

QString AskAboutUnchargedAssets(Zkdataspace::TFixedAssetsRecord& record, int year, int month)
{
  std::vector<TUnchargedAsset> gaps = Zkdataspace::FindUnchargedAssets(record, year, month);
  // These lines serve the question alone; gaps that no added year can close wait for the closing
  // text.
  QStringList makeable;
  for (const TUnchargedAsset& gap : gaps)
    if (gap.CanMakeYear())
      makeable << DepreciationText("AssetValueLeft", {DepreciationAssetName(record, *gap.Asset), MoneyText(gap.ValueLeft)});
  if (!makeable.isEmpty()) {
    const QString yearText = QString::number(year);
    if (ConfirmMsg(DepreciationText("MakeYearPrompt", {BookingTexts::PeriodText(month, year), yearText,
                                                       FewLines(makeable), yearText}))) {
      // The same test as for the question picks the plans, so an asset that FewLines cut from the
      // list gets its year too.
      for (const TUnchargedAsset& gap : gaps)
        if (gap.CanMakeYear()) Zkdataspace::AppendPlanYear(*gap.Asset, static_cast<std::uint32_t>(year));
      // The store comes first, because the data file is written from what the store holds. The
      // result of the file write is not needed here: a failure is told by the save itself and the
      // new years stay in the record.
      StoreRecord(record);
      SaveBookDataFile();
      // What the years made still leave out (a quarter's first month, say,
      // charges nothing by right and is not named).
      gaps = Zkdataspace::FindUnchargedAssets(record, year, month);
    }
  }
  // After Yes this is the list found anew, after No the first one, so the assets the user declined
  // are named as well.
  if (gaps.empty()) return QString();
  QStringList lines;
  for (const TUnchargedAsset& gap : gaps) lines << LeftOutLine(record, gap, year);
  return DepreciationText("LeftOut", {BookingTexts::PeriodText(month, year), FewLines(lines)});
}

TBookDepreciationWnd::TBookDepreciationWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  CreateComponents();
  InitForm();
}

void TBookDepreciationWnd::CreateComponents()
{
  const BookingWndParts::TAmountAndTitle parts = BookingWndParts::MakeAmountAndTitle(this);
  LAmount = parts.LAmount;
  EAmount = parts.EAmount;
  LTitle = parts.LTitle;
  ETitle = parts.ETitle;
  LBookedAssets = MakeComponent<QLabel>(this, "LBookedAssets");
  LBookedAssets->setWordWrap(true);
  LBookedAssets->hide();
  LLeftOutAssets = MakeComponent<QLabel>(this, "LLeftOutAssets");
  LLeftOutAssets->setWordWrap(true);
  LLeftOutAssets->hide();
  CBInternalReceipt = MakeComponent<QCheckBox>(this, "CBInternalReceipt");
  CBInternalReceipt->setChecked(true);

  auto* fields = new QFormLayout();
  fields->addRow(LAmount, EAmount);
  fields->addRow(LTitle, ETitle);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(LBookedAssets);
  layout->addWidget(LLeftOutAssets);
  layout->addWidget(CBInternalReceipt);
  // The buttons are null until this call makes them, so the tab order and the connections have to
  // follow it.
  BookingWndParts::AddBookButtons(this, layout, BBook, BCancel);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setTabOrder(ETitle, CBInternalReceipt);
  setTabOrder(CBInternalReceipt, BBook);
  setTabOrder(BBook, BCancel);

  connect(BBook, &QPushButton::clicked, this, &TBookDepreciationWnd::BBookClick);
  connect(BCancel, &QPushButton::clicked, this, &TBookDepreciationWnd::BCancelClick);
}

QString TBookDepreciationWnd::GetTitle() const
{
  return ETitle->text().trimmed();
}

bool TBookDepreciationWnd::GetGenerateReceipt() const
{
  return CBInternalReceipt->isChecked();
}

// Copies the input fields into the controls once, so a field changed afterwards does not show
// until Prepare runs again. It also replaces a title the user has typed.
void TBookDepreciationWnd::Prepare()
{
  EAmount->setText(QString::fromUtf8(CurrToDisplayStr(Amount, 2, true, false)));
  ETitle->setText(BookingTexts::DepreciationTitle(Month, Year));
  CBInternalReceipt->setChecked(BookingWndParts::IsAutoNumbering());
  LBookedAssets->setText(BookedAssets.isEmpty()
                             ? QString()
                             : VRT_LngStrW("BOOKDEPRECIATIONMESSAGES", "PartlyBooked", BookedAssets));
  // An empty text hides its label, so an ordinary month shows no blank gap in the window.
  LBookedAssets->setVisible(!BookedAssets.isEmpty());
  LLeftOutAssets->setText(LeftOutAssets);
  LLeftOutAssets->setVisible(!LeftOutAssets.isEmpty());
  // The size is taken last, when the wrapped labels have their text and their visibility; the
  // frame is fixed, so the user could not widen it.
  adjustSize();
}

void TBookDepreciationWnd::FormShow()
{
  CenterOnDesktop();
  ETitle->setFocus();
}

void TBookDepreciationWnd::BBookClick()
{
  // Prepare leaves the box unticked without automatic numbering, but the user can still tick it.
  // The booking is then refused with the place of the setting, and the window stays open so the
  // box can be cleared.
  if (CBInternalReceipt->isChecked() && !BookingWndParts::IsAutoNumbering()) {
    ErrorMsg(VRT_LngStrW("BOOKDEPRECIATIONMESSAGES", "ReceiptNeedsAutoNumbering",
                         BookingWndParts::AutoNumberingPlace()));
    return;
  }
  // Answering no sets no modal result, so the window stays open with the title as typed.
  if (CautiousConfirmMsg(DepreciationMessage("BookPrompt"))) SetModalResult(mrOk);
}

void TBookDepreciationWnd::BCancelClick()
{
  SetModalResult(mrCancel);
}
