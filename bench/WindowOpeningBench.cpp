// How long the windows of the main window and the book window take to open,
// offscreen, with the program's windows, printouts and language texts
// installed as at its start, over a small company:
//   - the ledger entry editor (the book window's "Dodaj" / Enter on a row),
//   - the customer editor (the customers list's "Popraw"),
//   - the entry template editor (the entry editor's "Zapisz jako szablon"),
//   - the book properties, the book summary,
//   - the book window itself (the main window's book list),
//   - the month print preview of 13 entries (the book window's "Podgląd").
// The hidden windows are first prepared as the program does while idle
// after its start (PrepareWindowsAhead).
// Each time runs from the command to the window shown with its content
// drawn, through the windows' own modal loops. Each window is opened 3 times: the first includes whatever is made
// on first use (fonts, frames); the others are the reused window. Targets:
// at most 150 ms first, 50 ms reused; the preview at most 0.5 s.
//
// Run by hand, with the large company the ledger store benchmark writes
// (without a data file: a company of the one book alone):
//   build/bench/bench_ledger_store 10 /tmp/big
//   QT_QPA_PLATFORM=offscreen build/bench/bench_window_opening /tmp/big/zk.dat
// (or on a display, without QT_QPA_PLATFORM, for the window system's share).
// Exits 0 when every window showed, whatever the times.
#include "bench/BenchWindows.h"
#include "app/Program.h"
#include "app/ProgramWiring.h"
#include "foundation/BaseForm.h"
#include "foundation/DateTime.h"
#include "foundation/FormatSettings.h"
#include "foundation/GuiTalvero.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/BookItemTemplateWnd.h"
#include "gui/ledger/BookItemWnd.h"
#include "gui/ledger/BookMonthsFrame.h"
#include "gui/ledger/BookPropertiesWnd.h"
#include "gui/ledger/BookWnd.h"
#include "gui/ledger/CustomerWnd.h"
#include "gui/ledger/LedgerHooks.h"
#include "gui/ledger/LedgerWindows.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookItemTemplate.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "resources/Resources.h"
#include "tests/support/CompanyFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace Zkdataspace;

// Watches the modal windows that the commands open through their own modal
// loop: notes the time of the first painting of a modal window after the
// command started and then closes it, as Escape would.
class TShownWindow : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Paint && Milliseconds < 0) {
      QWidget* modal = QApplication::activeModalWidget();
      auto* widget = qobject_cast<QWidget*>(watched);
      if (modal != nullptr && widget != nullptr && widget->window() == modal) {
        // The painting under way is part of the time: noted once it ends.
        QTimer::singleShot(0, modal, [this, modal] {
          Milliseconds = Timer.nsecsElapsed() / 1e6;
          if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        });
      }
    }
    return false;
  }
  QElapsedTimer Timer;
  double Milliseconds = -1;
};

}  // namespace

int main(int argc, char** argv)
{
  QApplication application(argc, argv);
  Bench::LoadProgramTexts(QStringLiteral(ZK_PROGRAM_FOLDER "/libtalvero.so"));
  TFormatSettings polish;
  polish.DecimalSeparator = u',';
  polish.ThousandSeparator = QChar(0xa0);
  TScopedFormatSettings format(polish);
  TestSupport::TCompanyFixture company;
  if (argc > 1) {
    QElapsedTimer loading;
    loading.start();
    company.Store().LoadFromFile(QString::fromLocal8Bit(argv[1]));
    std::printf("%-52s %8.1f ms\n", "the company's data file loaded", loading.nsecsElapsed() / 1e6);
  }

  QElapsedTimer installing;
  installing.start();
  InstallProgramWindows();
  std::printf("%-52s %8.1f ms\n", "the program's windows made at its start", installing.nsecsElapsed() / 1e6);
  // As the program does while idle after its start.
  QElapsedTimer preparing;
  preparing.start();
  PrepareWindowsAhead();
  while (WindowsLeftToPrepare() > 0) QCoreApplication::processEvents();
  std::printf("%-52s %8.1f ms\n", "the windows prepared ahead while idle", preparing.nsecsElapsed() / 1e6);

  TShownWindow watch;
  TShownWindow* shown = &watch;
  application.installEventFilter(&watch);

  TBook book;
  book.Year = 2019;
  book.VatTaxable = true;
  book.Company->FullName = QStringLiteral("Przedsiębiorstwo Handlowe");
  book.Company->VatId = QStringLiteral("5260250274");
  for (int month : {3, 4}) book.Months->FindMonth(month)->Status = MonthStatus::Open;
  Bench::AddMonthEntries(*book.Months->FindMonth(3), 40, 2019);
  Bench::AddMonthEntries(*book.Months->FindMonth(4), 13, 2019);
  book.Months->RenumberAllPositions();
  company.Store().SaveObjectTree(&book);
  const std::uint32_t customer = company.AddCustomer(QStringLiteral("Przedsiębiorstwo Handlowe"), QStringLiteral("5260250274"));

  bool ok = true;
  bool withinTargets = true;
  // Times one window's opening 3 times; `open` runs the command.
  const auto time = [&](const char* name, double firstTarget, double reusedTarget, const std::function<void()>& open) {
    for (int run = 1; run <= 3; ++run) {
      shown->Milliseconds = -1;
      shown->Timer.start();
      open();
      if (shown->Milliseconds < 0) shown->Milliseconds = shown->Timer.nsecsElapsed() / 1e6;
      const double target = run == 1 ? firstTarget : reusedTarget;
      std::printf("%-40s run %d (target <= %4.0f ms): %8.1f ms\n", name, run, target, shown->Milliseconds);
      withinTargets = withinTargets && shown->Milliseconds <= target;
    }
  };

  TBookItem* entry = book.Months->FindMonth(3)->Items->GetItem(0);
  time("entry editor", 150, 50, [&] { ok = BookItemWnd() != nullptr && entry != nullptr; if (ok) RunBookItem(*BookItemWnd(), *entry); });
  time("customer editor", 150, 50, [&] {
    TCustomerWnd& editor = *CustomerWnd();
    editor.FObjectId = customer;
    editor.SetMode(1);
    RunModal(editor);
  });
  time("entry template editor", 150, 50, [&] {
    TBookItemTemplate itemTemplate;
    RunNewBookItemTemplate(*BookItemTemplateWnd(), itemTemplate);
  });
  time("book properties", 150, 50, [&] { RunBookProperties(*BookPropertiesWnd(), book); });

  TBookWnd& window = *static_cast<TBookWnd*>(LedgerHooks().BookWnd.Get());
  time("book window", 150, 50, [&] {
    window.FObjectId = book.Id;
    window.SetMode(1);
    window.show();
    QCoreApplication::processEvents();
    window.grab();
    shown->Milliseconds = shown->Timer.nsecsElapsed() / 1e6;
  });
  window.BookMonthsFrame->CBMonths->setCurrentIndex(3);
  window.BookMonthsFrame->CBMonths->activated(3);
  time("month preview of 13 entries", 500, 500, [&] { window.BPreview->click(); });
  window.hide();
  std::printf("%s\n", withinTargets ? "within the targets" : "outside the targets");
  return ok ? 0 : 1;
}
