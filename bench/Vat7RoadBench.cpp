// The VAT-7 road on a large company: two VAT payers' books of 2019 with
// 20,000 entries each (every entry with a VAT record) in the ledger store,
// reached through the database client as the program reaches it.
//
// Timed:
//  - from "Utwórz deklarację >>>" in the creation dialog (March 2019, both
//    books ticked) to the declaration window shown: the books loaded in full,
//    the declaration computed and filled, the window's five pages shown
//    (best of 3; limit 1 s);
//  - one keystroke in an amount edit of the input tax page, with the
//    refresh of every other page and the window's repaint (best of 50;
//    limit 16 ms).
//
// The figures are reported, not judged: the program exits 1 only when a
// check fails (the window not shown, the typed amount not read back, no tax
// payable shown).
//
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_vat7_road
#include "declarations/Vat7.h"
#include "gui/declarations/Vat7AmountFrames.h"
#include "gui/declarations/Vat7CreateWnd.h"
#include "gui/declarations/Vat7Road.h"
#include "gui/declarations/Vat7Wnd.h"
#include "gui/records/TaxationPeriodFrame.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cstdio>

using namespace Zkdataspace;

namespace {

constexpr int Books = 2;
constexpr int EntriesPerBook = 20000;

void AddBooks(Dbstorage::TZkDBStorage& store)
{
  for (int b = 0; b < Books; ++b) {
    TBook book;
    book.Year = 2019;
    book.VatTaxable = true;
    for (int month = 1; month <= 12; ++month) {
      TBookMonth* bookMonth = book.Months->FindMonth(month);
      bookMonth->Status = MonthStatus::Open;
      const int count = EntriesPerBook / 12 + (month <= EntriesPerBook % 12 ? 1 : 0);
      for (int i = 0; i < count; ++i) {
        TBookItem* entry = bookMonth->Items->AddNewItem();
        const bool sale = i % 2 == 0;
        entry->EventDate = EncodeDate(2019, month, i % 28 + 1);
        entry->DocumentSeqNo = QStringLiteral("FV %1/%2/2019").arg(i + 1).arg(month);
        entry->EventDescription = sale ? QStringLiteral("Sprzedaż usług") : QStringLiteral("Zakup materiałów");
        entry->Account = sale ? BookAccount::Sales : BookAccount::OtherExpenses;
        entry->Amount = Currency::FromRaw(1234500 + 100 * i);
        TVatRecord& record = *entry->VatRecord;
        record.Qualification = sale ? VatQualification::Domestic : 1024u;
        record.VatDate = EncodeDate(2019, month, i % 28 + 1);
        TVatItem* item = record.Items->AddNewItem();
        item->Net = Currency::FromRaw(1234500 + 100 * i);
        item->Rate.SetValue(i % 3 == 0 ? 8.0 : 23.0);
        item->Vat = Currency::FromRaw((1234500 + 100 * i) / 100 * (i % 3 == 0 ? 8 : 23));
      }
    }
    store.SaveObjectTree(&book);
  }
}

}  // namespace

int main(int argc, char** argv)
{
  QApplication application(argc, argv);
  TestSupport::TCompanyFixture company;
  QElapsedTimer build;
  build.start();
  AddBooks(company.Store());
  std::printf("company of %d books of %d entries built in %.3f s\n", Books, EntriesPerBook, build.nsecsElapsed() / 1e9);

  TestSupport::TScriptedModalRuns runs;
  double bestRoad = 1e9;
  double bestKey = 1e9;
  int shown = 0;
  QString payable;
  bool typed = false;
  for (int run = 0; run < 3; ++run) {
    QElapsedTimer timer;
    runs.Actions.push_back([&](TBaseForm& form) {
      auto& create = static_cast<TVat7CreateWnd&>(form);
      TTaxationPeriodFrame& period = *create.GetPeriodFrame();
      period.RBMonth->setChecked(true);
      period.CBMonth->setCurrentIndex(2);
      timer.start();
      create.BCreate->click();
    });
    runs.Actions.push_back([&](TBaseForm& form) {
      bestRoad = std::min(bestRoad, timer.nsecsElapsed() / 1e9);
      auto& window = static_cast<TVat7WndBase&>(form);
      window.PGC->setCurrentWidget(window.TSInputTax);
      QLineEdit* edit =
          window.InputTaxFrame->Edit(Vat7Position(window.Version(), TVat7Field::OtherAcquisitionsTax));
      edit->setFocus();
      edit->selectAll();
      QTest::keyClick(edit, Qt::Key_1);
      for (int key = 0; key < 50; ++key) {
        QElapsedTimer keystroke;
        keystroke.start();
        QTest::keyClick(edit, key % 2 ? Qt::Key_Backspace : Qt::Key_5);
        // Painted whether or not the window system has exposed it yet.
        window.grab();
        bestKey = std::min(bestKey, keystroke.nsecsElapsed() / 1e9);
      }
      typed = edit->text() == QStringLiteral("1") &&
              window.Declaration()->Vat7Data->AmountOf(TVat7Field::OtherAcquisitionsTax) == Currency(1.0);
      payable = window.PayableTaxFrame->Edit(Vat7DerivedPosition(window.Version(), TVat7Derived::TaxPayable))->text();
      window.reject();
    });
    Vat7Command();
    shown = static_cast<int>(runs.Calls.size());
  }
  std::printf("\"Utwórz deklarację >>>\" to the window shown (best of 3; limit 1 s)  %8.4f s\n", bestRoad);
  std::printf("one keystroke in an amount with every page refreshed (best of 50; limit 16 ms) %8.4f ms\n",
              bestKey * 1e3);
  std::printf("tax payable shown: %s; typed amount read back: %s\n", qPrintable(payable), typed ? "yes" : "no");
  const bool held = typed && shown == 6 && payable != QStringLiteral("0");
  return held ? 0 : 1;
}
