// Leaving a ledger dialog without OK, the same in each: Escape (pressed in
// the field typed into), "Anuluj" and the close box close at once when
// nothing was changed, and ask "Na pewno odrzucić zmiany?" (No the default,
// so Enter keeps the work) after typing; No keeps the dialog with what was
// typed, Yes closes it and leaves the data as it was.
#include "app/CompanyFrame.h"
#include "foundation/MessageBoxes.h"
#include "gui/ledger/BookDepreciationWnd.h"
#include "gui/ledger/BookPayrollWnd.h"
#include "gui/ledger/BookPropertiesWnd.h"
#include "gui/ledger/SeqNoTemplatesWnd.h"
#include "ledger/Book.h"
#include "ledger/Company.h"
#include "tests/gui/ledger/ReceiptTestSupport.h"
#include "tests/support/WindowKit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using TestSupport::TScriptedMessageBoxes;

class LedgerDiscardTest : public testing::Test, protected ReceiptTest::TReceiptFixture {
protected:
  LedgerDiscardTest()
  {
    for (TBaseForm* window : std::initializer_list<TBaseForm*>{&Properties, &Depreciation, &Payroll, &Templates})
      Texts.Translate(window);
    Book.Year = 2019;
    Book.Company->FullName = QStringLiteral("Zakład Stolarski Piotr Lis");
    Book.Company->City = QStringLiteral("Gniezno");
    Templates.LoadTemplates(Settings()->SeqNoTemplates());
  }

  // One dialog: how it is loaded and shown as its caller does, the field
  // typed into, what is typed, and the value of that field where the dialog
  // keeps it (empty for a proposal that nothing keeps).
  struct TDialog {
    const char* Name;
    std::function<TBaseForm&(LedgerDiscardTest&)> Open;
    std::function<QLineEdit*(TBaseForm&)> Field;
    const char* Typed;
    std::function<QString(LedgerDiscardTest&)> Value;
  };
  static TBaseForm& OpenProperties(LedgerDiscardTest& t, std::uint32_t id)
  {
    t.Book.Id = id;
    t.Properties.LoadBook(&t.Book);
    WindowKit::ShowForTest(t.Properties);
    t.Properties.PGC->setCurrentWidget(t.Properties.TSCompany);
    return t.Properties;
  }
  static std::vector<TDialog> Dialogs()
  {
    const auto city = [](TBaseForm& w) { return static_cast<TBookPropertiesWnd&>(w).CompanyFrame->ECity; };
    const auto companyCity = [](LedgerDiscardTest& t) { return t.Book.Company->City.AsString(); };
    return {
        // "Księgi › Dodaj…": a new book, typed on the company page.
        {"BookPropertiesWndNewBook", [](LedgerDiscardTest& t) -> TBaseForm& { return OpenProperties(t, 0); }, city,
         "Kalisz", companyCity},
        // "Menu › Księga…" of the book window: the stored book.
        {"BookPropertiesWndStoredBook", [](LedgerDiscardTest& t) -> TBaseForm& { return OpenProperties(t, 7); },
         city, "Konin", companyCity},
        {"BookDepreciationWnd",
         [](LedgerDiscardTest& t) -> TBaseForm& {
           t.Depreciation.Month = 3;
           t.Depreciation.Year = 2019;
           t.Depreciation.Amount = Currency(1234.5);
           t.Depreciation.Prepare();
           WindowKit::ShowForTest(t.Depreciation);
           return t.Depreciation;
         },
         [](TBaseForm& w) { return static_cast<TBookDepreciationWnd&>(w).ETitle; }, "Amortyzacja marcowa",
         [](LedgerDiscardTest&) { return QString(); }},
        {"BookPayrollWnd",
         [](LedgerDiscardTest& t) -> TBaseForm& {
           t.Payroll.SetSrcYear(2019);
           t.Payroll.SetSrcMonth(3);
           t.Payroll.Month = 3;
           t.Payroll.Year = 2019;
           t.Payroll.Recalculate();
           WindowKit::ShowForTest(t.Payroll);
           return t.Payroll;
         },
         [](TBaseForm& w) { return static_cast<TBookPayrollWnd&>(w).EBookingDay; }, "7",
         [](LedgerDiscardTest&) { return QString(); }},
        {"SeqNoTemplatesWnd",
         [](LedgerDiscardTest& t) -> TBaseForm& {
           WindowKit::ShowForTest(t.Templates);
           return t.Templates;
         },
         [](TBaseForm& w) { return static_cast<TSeqNoTemplatesWnd&>(w).EPrefix; }, "ZAK/",
         [](LedgerDiscardTest& t) {
           TSeqNoTemplates stored;
           t.Templates.StoreTemplates(stored);
           const TSeqNoTemplate* purchase = stored.FindByType(1);
           return purchase != nullptr ? purchase->Prefix() : QStringLiteral("(none)");
         }},
    };
  }
  enum class TWay { Escape, Anuluj, CloseBox };
  static const char* WayName(TWay way)
  {
    return way == TWay::Escape ? " Escape" : way == TWay::Anuluj ? " Anuluj" : " close box";
  }
  static void Leave(TBaseForm& w, QLineEdit* field, TWay way)
  {
    switch (way) {
    case TWay::Escape: QTest::keyClick(field, Qt::Key_Escape); break;
    case TWay::Anuluj: w.findChild<QPushButton*>(QStringLiteral("BCancel"))->click(); break;
    case TWay::CloseBox: w.close(); break;
    }
  }

  TBookPropertiesWnd Properties;
  TBookDepreciationWnd Depreciation;
  TBookPayrollWnd Payroll;
  TSeqNoTemplatesWnd Templates;
  Zkdataspace::TBook Book;
};

TEST_F(LedgerDiscardTest, EveryWayOutAsksOnlyAfterTypingWithNoAsTheDefault)
{
  const QString question = VRT_LngStrW("EDITORMESSAGES", "DiscardPrompt");
  EXPECT_EQ(question, QString::fromUtf8("Na pewno odrzucić zmiany?"));
  for (const TDialog& dialog : Dialogs()) {
    for (const TWay way : {TWay::Escape, TWay::Anuluj, TWay::CloseBox}) {
      SCOPED_TRACE(std::string(dialog.Name) + WayName(way));
      const QString before = dialog.Value(*this);

      // Nothing changed: it closes without a word.
      Boxes.Calls.clear();
      TBaseForm& unchanged = dialog.Open(*this);
      Leave(unchanged, dialog.Field(unchanged), way);
      EXPECT_TRUE(Boxes.Calls.empty());
      EXPECT_FALSE(unchanged.isVisible());
      EXPECT_EQ(unchanged.result(), mrCancel);

      // Typed into: the question; No keeps the dialog and the typing.
      TBaseForm& w = dialog.Open(*this);
      QLineEdit* field = dialog.Field(w);
      field->setFocus();
      field->selectAll();
      QTest::keyClicks(field, QString::fromUtf8(dialog.Typed));
      Boxes.Answers = {IDNO};
      Leave(w, field, way);
      ASSERT_EQ(Boxes.Calls.size(), 1u);
      EXPECT_EQ(Boxes.Calls[0].Text, question);
      EXPECT_EQ(Boxes.Calls[0].Flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
      EXPECT_EQ(TScriptedMessageBoxes::DefaultButton(Boxes.Calls[0].Flags), IDNO);
      EXPECT_TRUE(w.isVisible());
      EXPECT_EQ(field->text(), QString::fromUtf8(dialog.Typed));
      if (way == TWay::Escape) WindowKit::SaveScreenshot(w, QStringLiteral("%1-typed").arg(QLatin1String(dialog.Name)));

      // Yes drops the typing: the dialog closes, the data is as it was.
      Boxes.Answers = {IDYES};
      Leave(w, field, way);
      EXPECT_EQ(Boxes.Calls.size(), 2u);
      EXPECT_FALSE(w.isVisible());
      EXPECT_EQ(w.result(), mrCancel);
      EXPECT_EQ(dialog.Value(*this), before);
    }
  }
}

}  // namespace
