/*
 * Supplies the data and the scripted user for tests that drive the JPK windows from parameters to
 * saved file. A test builds books in memory with AddBook and Entry, writes them with StoreBooks,
 * then queues actions in Runs and answers in Boxes and Files before it starts the driver. The
 * queue must follow the order in which the windows will open, because an action casts the form it
 * gets to the window it expects. Afterwards BoxTexts, WindowsRun and SavedBytes give back what was
 * asked, which windows ran and what reached the disk.
 */
#pragma once
// What the tests of the two JPK roads share: the built-in texts, Polish
// number settings, a store with the company's books behind the client, the
// program's taxpayer data in the settings, scripted message boxes, file
// dialogs and modal runs, the report and preview windows, and a folder for
// the saved files. The store fixture pins the clock to 1 October 2019.
#include "app/CompanySettings.h"
#include "foundation/MySettings.h"
#include "gui/declarations/JpkExecutionReportWnd.h"
#include "gui/declarations/JpkXmlConfirmWnd.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"
#include "tests/xsd/JpkTestSupport.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace JpkRoadTest {

// A file that can't be opened gives a marker instead of empty bytes, so a missing file is not
// mistaken for an empty one and the failed comparison shows why.
inline QByteArray SavedBytes(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// googletest makes a new instance for each test, so the members start fresh. Settings() is not a
// member, which is why the destructor has to clean it.
class TJpkRoadFixture : public testing::Test {
protected:
  TJpkRoadFixture()
  {
    Texts.Translate(&Report);
    Texts.Translate(&Preview);
    Zkdataspace::TCompany company;
    company.FullName = QStringLiteral("Usługi Remontowe Jan Kowalski");
    company.FirstName = QStringLiteral("Jan");
    company.LastName = QStringLiteral("Kowalski");
    company.VatId = QStringLiteral("5260250274");
    company.City = QStringLiteral("Łódź");
    ClientCalls::CompanyToSettings(company, *Settings());
  }
  // Blanks the taxpayer data and the two values a run may have left in the settings; without this,
  // the e-mail kept after a written file would be offered in the next test's parameters.
  ~TJpkRoadFixture() override
  {
    Zkdataspace::TCompany empty;
    ClientCalls::CompanyToSettings(empty, *Settings());
    Settings()->SetJpkPkpirTaxOffice(QString());
    Settings()->SetJpkVatEmail(QString());
  }

  // A book of `year` kept with VAT, of a taxpayer named `name`, stored.
  Zkdataspace::TBook& AddBook(int year, const QString& name = QStringLiteral("Usługi Remontowe Jan Kowalski"))
  {
    auto book = std::make_unique<Zkdataspace::TBook>();
    book->Year = year;
    book->VatTaxable = true;
    // Name, NIP and city match what the constructor puts in the settings; passing `name` makes the
    // book's taxpayer differ from them.
    book->Company->FullName = name;
    book->Company->VatId = QStringLiteral("5260250274");
    book->Company->City = QStringLiteral("Łódź");
    book->Company->Street = QStringLiteral("Piotrkowska");
    book->Company->House = QStringLiteral("12");
    book->Company->Zip = QStringLiteral("90-001");
    book->Company->Post = QStringLiteral("Łódź");
    book->Company->Voivodship = QStringLiteral("łódzkie");
    book->Company->County = QStringLiteral("Łódź");
    book->Company->Commune = QStringLiteral("Łódź");
    for (std::uint32_t month = 1; month <= 12; ++month)
      book->Months->FindMonth(month)->Status = Zkdataspace::MonthStatus::Open;
    // Books owns the book through a pointer, so the returned reference stays valid when later
    // calls make the vector grow.
    Books.push_back(std::move(book));
    return *Books.back();
  }

  // An entry of the book's month with a domestic VAT record settled that day.
  Zkdataspace::TBookItem& Entry(Zkdataspace::TBook& book, int month, int day, std::uint32_t account, double amount,
                                const QString& document, double rate = 23.0)
  {
    // The book owns the entry. A test may change it through the returned reference, for example to
    // clear InvoiceDate, but must do so before StoreBooks.
    Zkdataspace::TBookItem* entry = book.Months->FindMonth(std::uint32_t(month))->Items->AddNewItem();
    entry->Account = account;
    entry->Amount = Currency(amount);
    entry->EventDate = EncodeDate(int(book.Year), month, day);
    entry->DocumentSeqNo = document;
    entry->EventDescription = QStringLiteral("Usługa remontowa");
    entry->Customer->Name = QStringLiteral("Żółta Gęś Sp. z o.o.");
    entry->Customer->Address = QStringLiteral("ul. Długa 1, 90-001 Łódź");
    entry->Customer->VatId = QStringLiteral("9512293374");
    Zkdataspace::TVatRecord& record = *entry->VatRecord;
    record.Qualification = Zkdataspace::VatQualification::Domestic;
    const TDateTime day0 = EncodeDate(int(book.Year), month, day);
    record.VatDate = day0;
    record.InvoiceDate = day0;
    record.ReceptionDate = day0;
    record.SaleDate = day0;
    Zkdataspace::TVatItem* item = record.Items->AddNewItem();
    item->Net = Currency(amount);
    item->Rate.SetValue(rate);
    // The amount is the net value: 1250.50 at 8% gives VAT of 100.04. A negative rate stays in
    // Rate as given but counts as 0 here, so the VAT is never negative for a positive amount.
    item->Vat = Currency(amount * (rate > 0 ? rate : 0) / 100.0);
    return *entry;
  }

  // A realistic year: every month two sales and a purchase of goods.
  Zkdataspace::TBook& RealisticYear(int year)
  {
    Zkdataspace::TBook& book = AddBook(year);
    for (int month = 1; month <= 12; ++month) {
      // The month changes the amount, so months can be told apart: March gives 8304.11 on "FV
      // 1/3/2019".
      Entry(book, month, 5, Zkdataspace::BookAccount::Sales, 8000.00 + month * 101.37,
            QStringLiteral("FV %1/%2/%3").arg(1).arg(month).arg(year));
      Entry(book, month, 18, Zkdataspace::BookAccount::Sales, 1250.50, QStringLiteral("FV %1/%2/%3").arg(2).arg(month).arg(year), 8.0);
      Entry(book, month, 9, Zkdataspace::BookAccount::GoodsAcquisition, 3000.00 + month * 17.11,
            QStringLiteral("F/%1/%2").arg(month).arg(year));
    }
    // Done once the months are full, because the purchase of the 9th is added after the sale of
    // the 18th.
    for (int month = 1; month <= 12; ++month) book.Months->FindMonth(std::uint32_t(month))->Items->RenumberPositions();
    return book;
  }

  // Saves the books as they are at this moment; entries added later need another call.
  void StoreBooks()
  {
    for (const auto& book : Books) Store.Store().SaveObjectTree(book.get());
  }

  QString SavePath(const QString& name) const { return QDir(Folder.path()).filePath(name); }
  // The save dialog's answer: the file in the test's folder.
  void AnswerSave(const QString& name) { Files.Answers.push_back(TFileDialogAnswer{{SavePath(name)}, 1}); }

  // The lines of the report when the window is the report, for a failure.
  static std::string ReportText(TBaseForm& form)
  {
    // The cast gives null for any other window, so this can be called on whichever form turned up.
    auto* report = qobject_cast<TJpkExecutionReportWnd*>(&form);
    return report != nullptr && report->FMessages != nullptr ? report->FMessages->join(u'\n').toStdString()
                                                              : std::string();
  }
  // Actions for the report and the preview windows.
  static TestSupport::TScriptedModalRuns::TAction Click(QPushButton* TJpkExecutionReportWnd::*button)
  {
    // The button is looked up on the form that is run, not when the action is queued.
    return [button](TBaseForm& form) { (static_cast<TJpkExecutionReportWnd&>(form).*button)->click(); };
  }
  TestSupport::TScriptedModalRuns::TAction Confirm(QByteArray* shown = nullptr)
  {
    // The assertion leaves the action before the cast if another window opened, and prints the
    // report's lines when that window is the report. The preview's file is read before the click,
    // while the window is still open. `shown` must outlive the run.
    return [shown](TBaseForm& form) {
      ASSERT_EQ(form.objectName(), QStringLiteral("JpkXmlConfirmWnd")) << ReportText(form);
      auto& preview = static_cast<TJpkXmlConfirmWnd&>(form);
      if (shown != nullptr) *shown = SavedBytes(preview.TempFileName());
      preview.BConfirm->click();
    };
  }
  static TestSupport::TScriptedModalRuns::TAction CancelPreview()
  {
    return [](TBaseForm& form) {
      ASSERT_EQ(form.objectName(), QStringLiteral("JpkXmlConfirmWnd")) << ReportText(form);
      static_cast<TJpkXmlConfirmWnd&>(form).BCancel->click();
    };
  }

  // Covers the boxes since Boxes.Calls was last cleared, so a test with several runs clears it
  // between them.
  QStringList BoxTexts() const
  {
    QStringList texts;
    for (const auto& call : Boxes.Calls) texts << call.Text;
    return texts;
  }
  QStringList WindowsRun() const
  {
    QStringList names;
    for (const auto& call : Runs.Calls) names << call.Window;
    return names;
  }

  // Members are built from top to bottom and destroyed in reverse, so the texts, number settings,
  // store and scripts exist before the two windows and outlast them.
  WindowTest::TBuiltinTexts Texts;
  TScopedFormatSettings Polish{PolishSettings()};
  TestSupport::TCompanyFixture Store;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedFileDialogs Files;
  TestSupport::TScriptedModalRuns Runs;
  // Report and Preview serve all the runs of a test, so state left in them by one showing would be
  // met by the next.
  TJpkExecutionReportWnd Report;
  TJpkXmlConfirmWnd Preview;
  QTemporaryDir Folder;
  std::vector<std::unique_ptr<Zkdataspace::TBook>> Books;
};

}  // namespace JpkRoadTest
