// A button pressed by its Alt letter acts at once, on its window as the user
// sees it: the Escape, the other letter or the click that follows within
// 30 ms comes after it, and acts on whatever is shown then. Nothing reaches
// a window once it has closed, not even a moment later (the toolkit's own
// letters clicked a tenth of a second late): no message, no output, no
// window opened, no save, and the object a window was lent is as its road
// left it. Run under the address sanitizer too, where a window acting on an
// object its road freed is a report.
#include "foundation/DisplayTexts.h"
#include "foundation/FormatSettings.h"
#include "foundation/Mnemonics.h"
#include "foundation/MySettings.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/BookPropertiesWnd.h"
#include "gui/ledger/BookSummaryWnd.h"
#include "gui/ledger/CustomerWnd.h"
#include "gui/ledger/CustomersListWnd.h"
#include "gui/ledger/LedgerHooks.h"
#include "gui/records/EmployeeFrame.h"
#include "gui/records/EmployeeWnd.h"
#include "gui/records/EmployeesFrame.h"
#include "gui/records/FixedAssetWnd.h"
#include "gui/records/FixedAssetsFrame.h"
#include "gui/records/FixedAssetsRecordWnd.h"
#include "gui/records/PartnerWnd.h"
#include "gui/records/PartnersFrame.h"
#include "gui/records/PayrollEditors.h"
#include "gui/records/PayrollWnd.h"
#include "gui/records/RecordsWindows.h"
#include "ledger/Book.h"
#include "ledger/BookSummary.h"
#include "ledger/Company.h"
#include "ledger/FixedAsset.h"
#include "ledger/Partner.h"
#include "ledger/ZkObjectTypes.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/gui/ledger/YearBookFixture.h"
#include "tests/gui/records/KeptPrinting.h"
#include "tests/ledger/LedgerTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Zkdataspace::TFixedAsset;

// Runs each window shown modally as the program does, modal over the other
// windows and active, and hands it to the next action; a window the action
// leaves open is closed as its close box would close it.
class TModalActs : public TModalRunService {
public:
  using TAction = std::function<void(TBaseForm&)>;
  std::deque<TAction> Actions;
  QStringList Shown;  // the windows run, in order

  int Run(TBaseForm& form) override
  {
    TAction action = [](TBaseForm&) {};
    if (!Actions.empty()) {
      action = std::move(Actions.front());
      Actions.pop_front();
    }
    Shown << form.objectName();
    form.setResult(mrNone);
    form.setWindowModality(Qt::ApplicationModal);
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form)) << form.objectName().toStdString();
    action(form);
    if (form.isVisible()) form.reject();
    if (form.isVisible()) form.hide();
    form.setWindowModality(Qt::NonModal);
    return form.result() == mrNone ? int(mrCancel) : form.result();
  }
};

// The key of a caption's Alt letter.
Qt::Key LetterKey(const QAbstractButton& button)
{
  const QChar letter = CaptionMnemonic(button.text());
  EXPECT_FALSE(letter.isNull()) << button.objectName().toStdString();
  if (letter.isDigit()) return Qt::Key(Qt::Key_0 + (letter.unicode() - u'0'));
  return Qt::Key(Qt::Key_A + (letter.unicode() - u'a'));
}

// A key as the user types it: to the control with the focus, else to the
// active window; nowhere when no window of the program is active.
void TypeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  QWidget* target = QApplication::focusWidget();
  if (target == nullptr) target = QApplication::activeWindow();
  if (target != nullptr) QTest::keyClick(target, key, modifiers);
}

// A click of the mouse at the control's point (its centre by default) as
// the system delivers it: to the window under the pointer, which a modal
// window over it does not let through.
void ClickThroughTheSystem(QWidget& control, std::optional<QPoint> at = {}, bool twice = false)
{
  QWidget* window = control.window();
  ASSERT_NE(window->windowHandle(), nullptr);
  const QPoint point = control.mapTo(window, at.value_or(control.rect().center()));
  if (twice)
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, point);
  else
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, point);
}

enum class TThen { Escape, OtherLetter, ClickOnTheCaller };

const char* ThenName(TThen then)
{
  switch (then) {
  case TThen::Escape: return "Escape";
  case TThen::OtherLetter: return "another Alt letter";
  case TThen::ClickOnTheCaller: return "a click on the caller";
  }
  return "";
}

// What has happened so far, to compare before and after a window closed.
struct TTrace {
  std::size_t Boxes = 0;
  int Windows = 0;
  int Saves = 0;
  int Pdfs = 0;
  bool operator==(const TTrace&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TTrace& t)
{
  return out << "boxes " << t.Boxes << ", windows " << t.Windows << ", saves " << t.Saves << ", PDFs " << t.Pdfs;
}

class AltLetterTest : public testing::Test {
protected:
  AltLetterTest()
  {
    LedgerTest::UseLedgerFactory();
    InstallRecordsWindows();
    InstallMnemonicAssigner();
    FPreviousRuns = SetModalRunService(std::unique_ptr<TModalRunService>(Runs));
    FPreviousSummary = LedgerHooks().WriteBookSummaryScript.Function();
    LedgerHooks().WriteBookSummaryScript = [](Zkdataspace::TBookSummary& summary, const QString&, QStringList& lines) {
      lines << QStringLiteral("rok %1, przychód %2").arg(static_cast<std::uint32_t>(summary.Year))
                   .arg(QString::fromUtf8(CurrToDisplayStr(summary.Revenue, 2, true, false)));
    };
    Settings()->SetCustomersAutoSave(false);
    const std::initializer_list<QWidget*> windows{FixedAssetsRecordWnd(), FixedAssetWnd(), PayrollWnd(),
                                                  EmployeeWnd(), PartnerWnd(), &Customer, &Summary};
    for (QWidget* window : windows) Texts.Translate(window);
    // Any question after the first answered ones (the discard question of
    // the window left) drops the work.
    Boxes.DefaultAnswer = IDYES;
  }
  ~AltLetterTest() override
  {
    for (QWidget* window : std::initializer_list<QWidget*>{FixedAssetsRecordWnd(), FixedAssetWnd(), PayrollWnd(),
                                                           EmployeeWnd(), PartnerWnd()})
      window->hide();
    Settings()->SetCustomersAutoSave(true);
    LedgerHooks().WriteBookSummaryScript = FPreviousSummary;
    SetModalRunService(std::move(FPreviousRuns));
    SetDocumentPrinting(std::move(FPreviousPrinting));
    RemoveMnemonicAssigner();
  }

  TTrace Trace() const
  {
    return {Boxes.Calls.size(), static_cast<int>(Runs->Shown.size()), Company.Saves,
            static_cast<int>(Printing->Opened.size())};
  }

  // The register holds a lathe of 12 000,00 (stored once).
  void StoreRegister()
  {
    Zkdataspace::EnsureFixedAssetsRecordStored();
    Zkdataspace::TFixedAssetsRecord record;
    record.Id = 1;
    record.Load(0);
    if (record.Assets->GetCount() > 0) return;
    TFixedAsset* lathe = record.Assets->AddNewItem();
    lathe->Inserted = true;
    lathe->Name = QStringLiteral("Tokarka uniwersalna");
    lathe->InitialValue = Currency(12000);
    TSmartColsRange all;
    all.Include(0);
    record.SetStoreColumns(all);
    record.Update(false, nullptr);
  }
  static std::vector<QString> StoredAssetNames()
  {
    Zkdataspace::TFixedAssetsRecord record;
    record.Id = 1;
    record.Load(0);
    std::vector<QString> names;
    for (int i = 0; i < record.Assets->GetCount(); ++i) names.push_back(record.Assets->GetItem(i)->Name.AsString());
    return names;
  }
  // One editor on its road: how the road starts (the caller shown), the
  // work that makes its Zapisz refuse and stay (with the answers to what
  // Zapisz asks or says), the caller to click, and what must hold after.
  struct TRoad {
    const char* Name;
    std::function<void(AltLetterTest&)> Prepare;
    std::function<void(AltLetterTest&)> Start;
    // The window's own buttons: the one pressed by its letter and the one
    // that closes it.
    std::function<QAbstractButton*(TBaseForm&)> Pressed;
    std::function<QAbstractButton*(TBaseForm&)> Closing;
    std::function<void(TBaseForm&)> Spoil;
    std::deque<int> Answers;
    std::function<void(AltLetterTest&)> ClickCaller;
    // Checked at once after the letter: its button acted.
    std::function<void(AltLetterTest&, const TTrace& before)> ActedAtOnce;
    std::function<void(AltLetterTest&)> Intact;
  };

  static std::vector<TRoad> Roads();

  // Runs the road: in the window it opens, the letter, then within 30 ms
  // the other event; then well past the toolkit's delayed click.
  void Drive(const TRoad& road, TThen then)
  {
    if (road.Prepare) road.Prepare(*this);
    Boxes.Calls.clear();
    Boxes.Answers.clear();
    Runs->Actions.clear();
    Runs->Shown.clear();
    // Every click of the window's buttons, also one that came after it
    // closed: a click releases its button just before it acts.
    QObject watch;
    QString clickedWhileClosed;
    Runs->Actions.push_back([&](TBaseForm& form) {
      for (QAbstractButton* button : form.findChildren<QAbstractButton*>())
        QObject::connect(button, &QAbstractButton::released, &watch, [&form, button, &clickedWhileClosed] {
          if (!form.isVisible()) clickedWhileClosed += button->objectName() + u' ';
        });
      if (road.Spoil) road.Spoil(form);
      Boxes.Answers = road.Answers;
      QAbstractButton* pressed = road.Pressed(form);
      QAbstractButton* closing = road.Closing(form);
      const TTrace before = Trace();
      QTest::keyClick(&form, LetterKey(*pressed), Qt::AltModifier);
      road.ActedAtOnce(*this, before);
      QTest::qWait(20);
      switch (then) {
      case TThen::Escape: TypeKey(Qt::Key_Escape); break;
      case TThen::OtherLetter: QTest::keyClick(&form, LetterKey(*closing), Qt::AltModifier); break;
      case TThen::ClickOnTheCaller: {
        // The caller is under the window (or the window is gone): the click
        // opens nothing.
        const qsizetype shown = Runs->Shown.size();
        road.ClickCaller(*this);
        EXPECT_EQ(Runs->Shown.size(), shown);
        break;
      }
      }
      // The window closes here, by the event or as the road ends.
    });
    road.Start(*this);
    const TTrace closed = Trace();
    // Well past the tenth of a second after which the toolkit clicks a button
    // pressed by its letter.
    QTest::qWait(150);
    EXPECT_EQ(Trace(), closed) << "nothing acted after the window closed";
    EXPECT_EQ(clickedWhileClosed.toStdString(), "");
    road.Intact(*this);
  }

  WindowTest::TBuiltinTexts Texts;
  TScopedFormatSettings Polish{PolishSettings()};
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TModalActs* Runs = new TModalActs;
  TKeptPrinting* Printing = new TKeptPrinting;
  TCustomerWnd Customer;
  TBookSummaryWnd Summary;
  std::unique_ptr<TCustomersListWnd> Customers;
  std::unique_ptr<TBookPropertiesWnd> Properties;
  Zkdataspace::TBook PartnersBook;
  Zkdataspace::TBook SummaryBook;
  TBaseForm BookWindow;  // the book window the summary is opened from

private:
  std::unique_ptr<TModalRunService> FPreviousRuns;
  std::unique_ptr<TDocumentPrinting> FPreviousPrinting =
      SetDocumentPrinting(std::unique_ptr<TDocumentPrinting>(Printing));
  std::function<void(Zkdataspace::TBookSummary&, const QString&, QStringList&)> FPreviousSummary;
};

std::vector<AltLetterTest::TRoad> AltLetterTest::Roads()
{
  const auto asset = [](TBaseForm& w) -> TFixedAssetWnd& { return dynamic_cast<TFixedAssetWnd&>(w); };
  const auto askedAtOnce = [](AltLetterTest& t, const TTrace& before) {
    EXPECT_EQ(t.Boxes.Calls.size(), before.Boxes + 1) << "Zapisz spoke at once";
    EXPECT_EQ(t.Company.Saves, before.Saves);
  };
  // The register, opened, runs `inside` and is left without saving.
  const auto inRegister = [](std::function<void(TFixedAssetsRecordWnd&)> inside) {
    return [inside](AltLetterTest& t) {
      t.Runs->Actions.push_front([inside](TBaseForm& form) {
        auto& w = dynamic_cast<TFixedAssetsRecordWnd&>(form);
        inside(w);
        w.reject();
      });
      OpenFixedAssetsRecord();
    };
  };
  const auto lathe = std::vector<QString>{QStringLiteral("Tokarka uniwersalna")};
  return {
      {"asset, new from the register's Dodaj...", [](AltLetterTest& t) { t.StoreRegister(); },
       inRegister([](TFixedAssetsRecordWnd& w) {
         w.FixedAssetsFrame->BAdd->click();
         EXPECT_EQ(w.FixedAssetsFrame->GetItemCount(), 1) << "nothing added";
       }),
       [asset](TBaseForm& w) { return asset(w).BOK; }, [asset](TBaseForm& w) { return asset(w).BCancel; },
       nullptr, {IDNO},  // "no name: keep it so?" Nie
       [](AltLetterTest&) { ClickThroughTheSystem(*FixedAssetsRecordWnd()->FixedAssetsFrame->BAdd); }, askedAtOnce,
       [lathe](AltLetterTest& t) {
         EXPECT_EQ(StoredAssetNames(), lathe);
         EXPECT_EQ(FixedAssetWnd()->SourceObject(), nullptr);
       }},
      {"asset, opened from a row of the register", [](AltLetterTest& t) { t.StoreRegister(); },
       inRegister([](TFixedAssetsRecordWnd& w) {
         w.FixedAssetsFrame->OpenItem(w.FixedAssetsFrame->ListView()->Items()->Items(0));
       }),
       [asset](TBaseForm& w) { return asset(w).BOK; }, [asset](TBaseForm& w) { return asset(w).BCancel; },
       [asset](TBaseForm& w) { asset(w).EName->clear(); }, {IDNO},
       [](AltLetterTest&) { ClickThroughTheSystem(*FixedAssetsRecordWnd()->FixedAssetsFrame->BAdd); }, askedAtOnce,
       [lathe](AltLetterTest& t) {
         EXPECT_EQ(StoredAssetNames(), lathe);
         EXPECT_EQ(FixedAssetWnd()->SourceObject(), nullptr);
       }},
      {"employee, new from the payroll's Dodaj...", nullptr,
       [](AltLetterTest&) {
         TPayrollWnd& payroll = *PayrollWnd();
         payroll.SetMode(1);
         WindowKit::ShowForTest(payroll);
         payroll.EmployeesFrame->BAdd->click();
         EXPECT_EQ(payroll.EmployeesFrame->GetItemCount(), 0) << "nothing added";
         payroll.hide();
       },
       [](TBaseForm& w) { return dynamic_cast<TEmployeeWnd&>(w).BOK; },
       [](TBaseForm& w) { return dynamic_cast<TEmployeeWnd&>(w).BCancel; },
       // A PESEL that cannot be one is kept only after Tak.
       [](TBaseForm& w) { dynamic_cast<TEmployeeWnd&>(w).EmployeeFrame->EPesel->setText(QStringLiteral("123")); },
       {IDNO}, [](AltLetterTest&) { ClickThroughTheSystem(*PayrollWnd()->EmployeesFrame->BAdd); }, askedAtOnce,
       [](AltLetterTest&) { EXPECT_EQ(EmployeeWnd()->SourceObject(), nullptr); }},
      {"partner, new from the book's Dodaj...",
       [](AltLetterTest& t) {
         if (static_cast<std::uint32_t>(t.PartnersBook.Year) == 2024u) return;
         t.PartnersBook.Year = 2024;
         t.PartnersBook.Company->Partnership = true;
         for (const char* last : {"Kos", "Lis"}) {
           Zkdataspace::TPartner* partner = t.PartnersBook.Company->Partners->AddNewItem();
           partner->LastName = QString::fromUtf8(last);
           partner->Share.SetValue(0.5);
         }
         t.Company.Store().SaveObjectTree(&t.PartnersBook);
       },
       [](AltLetterTest& t) {
         t.Properties = std::make_unique<TBookPropertiesWnd>();
         t.Texts.Translate(t.Properties.get());
         t.Properties->LoadBook(&t.PartnersBook);
         WindowKit::ShowForTest(*t.Properties);
         t.Properties->PartnersFrame->BAdd->click();
         EXPECT_EQ(t.PartnersBook.Company->Partners->GetCount(), 2) << "nothing added";
         t.Properties->hide();
       },
       [](TBaseForm& w) { return dynamic_cast<TPartnerWnd&>(w).BSave; },
       [](TBaseForm& w) { return dynamic_cast<TPartnerWnd&>(w).BCancel; },
       [](TBaseForm& w) { dynamic_cast<TPartnerWnd&>(w).EShare->setText(QStringLiteral("pół")); }, {IDOK},
       [](AltLetterTest& t) { ClickThroughTheSystem(*t.Properties->PartnersFrame->BAdd); }, askedAtOnce,
       [](AltLetterTest&) { EXPECT_EQ(PartnerWnd()->Partner(), nullptr); }},
      {"customer, new from the list's Nowy...", nullptr,
       [](AltLetterTest& t) {
         t.Customers = std::make_unique<TCustomersListWnd>();
         t.Customers->FEditWnd = &t.Customer;
         t.Texts.Translate(t.Customers.get());
         t.Customers->ExecuteQuery();
         t.Customers->ShowQueryResult();
         WindowKit::ShowForTest(*t.Customers);
         t.Customers->AddObject();
         t.Customers->hide();
       },
       [](TBaseForm& w) { return dynamic_cast<TCustomerWnd&>(w).BSave; },
       [](TBaseForm& w) { return dynamic_cast<TCustomerWnd&>(w).BCancel; },
       nullptr, {IDOK},  // neither a NIP nor a name and an address
       [](AltLetterTest& t) { ClickThroughTheSystem(*t.Customers->SelectResultFrame); }, askedAtOnce,
       [](AltLetterTest& t) {
         const auto* customers = t.Company.Store().FindContainer(Zkdataspace::ZkType::Customer);
         EXPECT_TRUE(customers == nullptr || customers->GetCount() == 0) << "no customer stored";
       }},
      {"the book summary's PDF...",
       [](AltLetterTest& t) {
         if (static_cast<std::uint32_t>(t.SummaryBook.Year) == 2017u) return;
         t.SummaryBook.Year = 2017;
         YearBook::AddTrade(t.SummaryBook);
       },
       [](AltLetterTest& t) {
         WindowKit::ShowForTest(t.BookWindow);
         ShowBookSummary(t.Summary, t.SummaryBook);
         t.BookWindow.hide();
       },
       [](TBaseForm& w) { return dynamic_cast<TBookSummaryWnd&>(w).BPdf; },
       [](TBaseForm& w) { return dynamic_cast<TBookSummaryWnd&>(w).BClose; }, nullptr, {},
       [](AltLetterTest& t) { ClickThroughTheSystem(t.BookWindow); },
       [](AltLetterTest& t, const TTrace& before) {
         EXPECT_EQ(t.Printing->Opened.size(), before.Pdfs + 1) << "the PDF was made at once";
         ASSERT_FALSE(t.Printing->Saved.isEmpty());
         EXPECT_TRUE(t.Printing->Saved.front().startsWith(QStringLiteral("rok 2017, przychód ")))
             << t.Printing->Saved.front().toStdString();
       },
       [](AltLetterTest& t) {
         EXPECT_EQ(t.Summary.FObject, nullptr);
         // The window holds no summary any more: its outputs do nothing.
         const int made = t.Printing->Opened.size();
         t.Summary.BPdfClick();
         EXPECT_EQ(t.Printing->Opened.size(), made);
       }},
      // The register's Zapisz saves and closes it at once; the row clicked
      // next opens nothing, and no asset window is left over rows that went.
      {"the register's Zapisz, an asset then opened from it", [](AltLetterTest& t) { t.StoreRegister(); },
       [](AltLetterTest& t) {
         // An asset window the click opened: it waits past the delayed
         // click, then saves.
         t.Runs->Actions.push_back([](TBaseForm& form) {
           QTest::qWait(150);
           dynamic_cast<TFixedAssetWnd&>(form).BOK->click();
         });
         OpenFixedAssetsRecord();
       },
       [](TBaseForm& w) { return dynamic_cast<TFixedAssetsRecordWnd&>(w).BSave; },
       [](TBaseForm& w) { return dynamic_cast<TFixedAssetsRecordWnd&>(w).BCancel; }, nullptr, {},
       [](AltLetterTest&) {
         // A double click on the lathe's name, which opens it in the register.
         TSmartListView* list = FixedAssetsRecordWnd()->FixedAssetsFrame->ListView();
         ClickThroughTheSystem(*list->viewport(), list->visualRect(list->model()->index(0, 2)).center(), true);
       },
       [](AltLetterTest& t, const TTrace& before) {
         EXPECT_EQ(t.Company.Saves, before.Saves + 1) << "saved at once";
         EXPECT_FALSE(FixedAssetsRecordWnd()->isVisible());
       },
       [lathe](AltLetterTest& t) {
         EXPECT_EQ(StoredAssetNames(), lathe);
         EXPECT_FALSE(t.Runs->Shown.contains(QStringLiteral("FixedAssetWnd")));
       }},
  };
}

TEST_F(AltLetterTest, AButtonPressedByItsLetterActsAtOnceAndNothingActsOnAClosedWindow)
{
  for (const TRoad& road : Roads())
    for (const TThen then : {TThen::Escape, TThen::OtherLetter, TThen::ClickOnTheCaller}) {
      SCOPED_TRACE(std::string(road.Name) + ", then " + ThenName(then));
      Drive(road, then);
    }
}

// The register stays open over the rows while an asset opened from one of
// them is edited: its Zapisz reaching it then (no user's can, the asset
// window is modal over it) leaves it and its rows as they are, and what was
// typed in the asset window reaches the row and is saved with the register.
TEST_F(AltLetterTest, TheRegisterStaysOverItsRowsWhileAnAssetOfThemIsEdited)
{
  StoreRegister();
  Runs->Actions.push_back([](TBaseForm& form) {
    auto& w = dynamic_cast<TFixedAssetsRecordWnd&>(form);
    w.FixedAssetsFrame->OpenItem(w.FixedAssetsFrame->ListView()->Items()->Items(0));
    EXPECT_EQ(w.FixedAssetsFrame->ListView()->Items()->Items(0)->Values(2).AsString(), QStringLiteral("Tokarka CNC"));
    w.BSave->click();
  });
  Runs->Actions.push_back([this](TBaseForm& form) {
    auto& asset = dynamic_cast<TFixedAssetWnd&>(form);
    asset.EName->setText(QStringLiteral("Tokarka CNC"));
    FixedAssetsRecordWnd()->BSave->click();
    EXPECT_TRUE(FixedAssetsRecordWnd()->isVisible());
    EXPECT_EQ(Company.Saves, 0);
    asset.BOK->click();
  });
  OpenFixedAssetsRecord();
  EXPECT_EQ(Company.Saves, 1);
  EXPECT_EQ(StoredAssetNames(), std::vector<QString>{QStringLiteral("Tokarka CNC")});
}

}  // namespace
