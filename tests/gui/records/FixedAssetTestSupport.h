#pragma once
// What the fixed asset window tests share: the built-in Polish texts, Polish
// separators, a pinned date, scripted message boxes and modal runs, and an
// asset held in a fixed-assets record in memory, opened in the window the
// way the record opens it.
#include "datacore/DataObjectFactory.h"
#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/records/DepreciationMonthsFrame.h"
#include "gui/records/FixedAssetWnd.h"
#include "gui/records/RecalculateDepreciationWnd.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "ledger/ZkDataObjectFactory.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace FixedAssetTest {

using Zkdataspace::TDepreciationYear;
using Zkdataspace::TFixedAsset;

inline Currency Zl(qint64 grosze)
{
  return Currency::FromRaw(grosze * 100);
}

// A year of the asset's plan with the amount in every month, booked up to
// and including `bookedTo` (0: none); `stored` makes it a year loaded from
// the store rather than one added since. The year keeps the asset's rate as
// it stands (a plan the program made), unless `rateKept` is false (a year
// of a file written before years kept their rate).
inline TDepreciationYear* AddYear(TFixedAsset& asset, quint32 number, qint64 monthGrosze, int bookedTo = 0,
                                  bool stored = true, bool rateKept = true)
{
  TDepreciationYear* year = asset.Years->AddNewItem();
  year->Inserted = !stored;
  year->Year = number;
  if (rateKept) {
    year->Rate.SetValue(asset.Rate);
    year->RateMultiplier.SetValue(asset.RateMultiplier);
  }
  for (quint32 m = 1; m <= 12; ++m) {
    year->Months->FindMonth(m)->Amount = Zl(monthGrosze);
    year->Months->FindMonth(m)->Booked = int(m) <= bookedTo;
  }
  return year;
}

// Describes an asset of 80 000,00 at the straight line, 20 % x
// `multiplier`, entered and taken into use on 15 December of the year
// before `firstYear` and charged monthly from its January; no year made.
inline void StraightLineAsset(TFixedAsset& asset, const char* name, const char* symbol, int firstYear,
                              double multiplier)
{
  asset.Name = QString::fromUtf8(name);
  asset.KstSymbol = QString::fromUtf8(symbol);
  asset.AcquisitionDocument = QStringLiteral("FV 12/%1").arg(firstYear - 1);
  asset.UseDate = EncodeDate(firstYear - 1, 12, 15);
  asset.EntryDate = EncodeDate(firstYear - 1, 12, 15);
  asset.InitialValue = Zl(8000000);
  asset.Method = Zkdataspace::DepreciationMethod::StraightLine;
  asset.Rate.SetValue(0.2);
  asset.RateMultiplier.SetValue(multiplier);
  asset.Frequency = 1u;
  asset.DepreciationStartDate = EncodeDate(firstYear, 1, 31);
}

// A van entered in December 2018 at `grosze`, `rate` x `multiplier`,
// straight line, charged monthly from January 2019, without a plan yet.
inline void DescribeVan(TFixedAsset& asset, qint64 grosze, double rate, double multiplier)
{
  asset.Name = QString::fromUtf8("Samochód dostawczy");
  asset.KstSymbol = QStringLiteral("742");
  asset.AcquisitionDocument = QStringLiteral("FV 12/2018");
  asset.UseDate = EncodeDate(2018, 12, 10);
  asset.EntryDate = EncodeDate(2018, 12, 10);
  asset.InitialValue = Zl(grosze);
  asset.Method = Zkdataspace::DepreciationMethod::StraightLine;
  asset.Rate.SetValue(rate);
  asset.RateMultiplier.SetValue(multiplier);
  asset.Frequency = 1u;
  asset.DepreciationStartDate = EncodeDate(2019, 1, 31);
}

inline std::vector<Currency> Amounts(const TDepreciationYear& year)
{
  std::vector<Currency> amounts;
  for (quint32 m = 1; m <= 12; ++m) amounts.push_back(year.Months->FindMonth(m)->Amount);
  return amounts;
}

// The question or notice as the user reads it, saved as a picture; with
// `buttons`, the buttons a question names itself (ButtonsMsg).
// Twelve months of a year in grosze: the first `first` of `a`, then `b` up
// to November, December `december`.
inline std::vector<Currency> TwoRuns(int first, qint64 a, qint64 b, qint64 december)
{
  std::vector<Currency> amounts;
  for (int m = 1; m <= 12; ++m) amounts.push_back(Zl(m == 12 ? december : m <= first ? a : b));
  return amounts;
}

inline void SaveBoxPicture(const QString& text, const QString& name, const QStringList& buttons = {})
{
  QMessageBox box(QMessageBox::Question, QStringLiteral("zk"), text,
                  buttons.isEmpty() ? QMessageBox::Yes | QMessageBox::No : QMessageBox::NoButton);
  for (const QString& caption : buttons) box.addButton(caption, QMessageBox::AcceptRole);
  WindowKit::ShowForTest(box);
  WindowKit::SaveScreenshot(box, name);
}

// Chooses the combo's item as the user does.
inline void Choose(QComboBox* combo, int index)
{
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

class TFixedAssetFixture : public testing::Test {
protected:
  using TAction = std::function<void(TFixedAssetWnd&)>;

  TFixedAssetFixture()
  {
    RegisterDataObjectFactory(&Zkdataspace::ZkDataObjectFactory());
    Asset = Record.Assets->AddNewItem();
    Texts.Translate(&Window);
    Boxes.DefaultAnswer = IDYES;
  }

  // Opens the window on the asset as the record does, the action working
  // on it; true when it closed with "Zapisz". The dialogs' actions queued
  // before (Then) follow it.
  bool Run(TAction action)
  {
    Runs.Actions.push_front([action](TBaseForm& form) { action(static_cast<TFixedAssetWnd&>(form)); });
    return RunFixedAsset(Window, *Asset);
  }
  // The next modal run (a dialog of the window) is handed to the action.
  template <class TDialog>
  void Then(std::function<void(TDialog&)> action)
  {
    Runs.Actions.push_back([action](TBaseForm& form) { action(static_cast<TDialog&>(form)); });
  }
  // The month dialog that comes next (a recalculation's or a coefficient's):
  // chooses `month` ("maj 2019") and goes on.
  void PickMonth(const char* month)
  {
    Then<TRecalculateDepreciationWnd>([month](TRecalculateDepreciationWnd& d) {
      const int index = d.CBMonth->findText(QString::fromUtf8(month));
      ASSERT_GE(index, 0) << month;
      Choose(d.CBMonth, index);
      d.BNext->click();
    });
  }
  bool LeftOpen() const { return !Runs.Calls.empty() && Runs.Calls.back().LeftOpen; }
  QStringList BoxTexts() const
  {
    QStringList texts;
    for (const auto& call : Boxes.Calls) texts << call.Text;
    return texts;
  }
  QString Text(const char* key) const { return Texts.GetText("FIXEDASSETWNDMESSAGES", key); }
  QString Msg(const char* key, const QStringList& args = {}) const
  {
    return LngTextWithArgs("FIXEDASSETWNDMESSAGES", key, args);
  }
  // "Przelicz niezaksięgowane..." from the month it proposes.
  void Przelicz(TFixedAssetWnd& w, const QString& proposed)
  {
    Then<TRecalculateDepreciationWnd>([proposed](TRecalculateDepreciationWnd& d) {
      EXPECT_EQ(d.CBMonth->currentText(), proposed);
      d.BNext->click();
    });
    w.PageControl->setCurrentWidget(w.TSPlan);
    w.DepreciationMonthsFrame->BRecalculate->click();
  }
  // Makes the window the active one, so that its edits can take the focus.
  static void Activate(QWidget& window)
  {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  WindowTest::TBuiltinTexts Texts;
  TScopedFormatSettings Polish{PolishSettings()};
  TPinnedClock Clock{EncodeDate(2021, 3, 15)};
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  // The asset read back as a restart reads it: a copy of what it stores, in
  // a record of its own with the assets `others` adds; Asset becomes the
  // copy, the one the window opens next.
  void Restart(const std::function<void(Zkdataspace::TFixedAssetsRecord&)>& others = {})
  {
    Restarted.push_back(std::make_unique<Zkdataspace::TFixedAssetsRecord>());
    TFixedAsset* copy = Restarted.back()->Assets->AddNewItem();
    copy->Assign(Asset, false);
    if (others) others(*Restarted.back());
    Asset = copy;
  }

  Zkdataspace::TFixedAssetsRecord Record;
  TFixedAsset* Asset = nullptr;
  TFixedAssetWnd Window;
  std::vector<std::unique_ptr<Zkdataspace::TFixedAssetsRecord>> Restarted;
};

}  // namespace FixedAssetTest
