// A 2019 book's opening stock against the stock the 2018 book closes with
// (25 000,00 "SN 2/2018"), each road taken as the bookkeeper takes it: the
// 2019 book made in the books list (Enter on every question but the one the
// row answers No), the 2018 closing changed or deleted in the book window
// through the entry editor afterwards, or dated 30.12.2018 before the 2019
// book is made, or the 2019 book kept from March. Every figure is then read
// from the data file as last written, as after a restart.
//
// The 2019 year (a sale of 20 000,00, a purchase of 10 000,00, a closing
// stock-taking of 27 000,00 on 31.12.2019) earns
//   opening 26 000,00: 20 000 - (26 000 + 10 000 - 27 000) = 11 000,00,
//   opening 25 000,00: 20 000 - (25 000 + 10 000 - 27 000) = 12 000,00,
//   opening 0,00:      20 000 - (0 + 10 000 - 27 000)      = 37 000,00.
#include "datacore/DataObjectRequests.h"
#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "foundation/DisplayTexts.h"
#include "foundation/FormatSettings.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "gui/framework/dialogs/YearBox.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/ObjectBaseWnd.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/framework/grid/SmartListView.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/ledger/BookFrame.h"
#include "gui/ledger/BookDataSave.h"
#include "gui/ledger/BookItemWnd.h"
#include "gui/ledger/BookItemsFrame.h"
#include "gui/ledger/BookItemsFrameHooks.h"
#include "gui/ledger/BookMonthsFrame.h"
#include "gui/ledger/BookPropertiesWnd.h"
#include "gui/ledger/BookSummaryWnd.h"
#include "gui/ledger/BookWindows.h"
#include "gui/ledger/BookWnd.h"
#include "gui/ledger/BooksListWnd.h"
#include "gui/ledger/LedgerHooks.h"
#include "gui/ledger/NewYearStock.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/StockTaking.h"
#include "ledger/VatRecord.h"
#include "ledger/YearClosingStock.h"
#include "ledger/ZkObjectTypes.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/gui/ledger/YearBookFixture.h"
#include "tests/gui/records/SavedCompany.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Zkdataspace::TBook;
using Zkdataspace::TBookItem;
namespace Kind = Zkdataspace::StockTakingType;

// Stands in for the book window the books list opens a new book in: shows
// nothing and keeps the window's id on the book.
class TNewBookWnd : public TObjectBaseWndEx {
  Q_OBJECT
public:
  TNewBookWnd()
  {
    FObjectType = Zkdataspace::ZkType::Book;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ButtonsPanel());
    InitForm();
  }
  void ObjectToControls() override
  {
    if (auto* book = dynamic_cast<TBook*>(FObject)) FObjectId = book->Id;
  }
  bool ControlsToObject(bool) override { return true; }
};

enum class TRoad { ClosingChanged, ClosingDeleted, Dated3012, FromMarch };

struct TOpeningCase {
  const char* Name;
  TRoad Road;
  bool Yes;  // the answer to the row's question about the 2019 opening stock
  double Opening;
  const char* Income;
  // The note under the summary's line a), in the annual report and the
  // JPK_PKPIR window (empty: none).
  const char* Note;
};

const char* const Law = "Spis z natury na koniec roku podatkowego jest spisem na początek następnego roku (art. 24 "
                        "ust. 2 ustawy o podatku dochodowym od osób fizycznych)";

const TOpeningCase OpeningCases[] = {
    {"ClosingChangedYes", TRoad::ClosingChanged, true, 26000, "11 000,00", ""},
    {"ClosingChangedNo", TRoad::ClosingChanged, false, 25000, "12 000,00",
     "Spis z natury na początek roku 2019 (25 000,00 zł) różni się od spisu, którym kończy się księga 2018: spisu z "
     "dnia 31.12.2018 na 26 000,00 zł. %LAW%: popraw spis na początek roku w tej księdze albo spis na koniec roku w "
     "księdze 2018."},
    {"ClosingDeletedYes", TRoad::ClosingDeleted, true, 0, "37 000,00", ""},
    {"ClosingDeletedNo", TRoad::ClosingDeleted, false, 25000, "12 000,00",
     "Spis z natury na początek roku 2019 (25 000,00 zł) różni się od spisu, którym kończy się księga 2018: ta "
     "księga nie kończy się żadnym spisem z natury. %LAW%: popraw spis na początek roku w tej księdze albo wprowadź "
     "spis na koniec roku do księgi 2018."},
    {"Dated3012Yes", TRoad::Dated3012, true, 25000, "12 000,00", ""},
    {"Dated3012No", TRoad::Dated3012, false, 0, "37 000,00",
     "Brak spisu z natury na początek roku 2019, a księga 2018 kończy się spisem z dnia 30.12.2018: 25 000,00 zł. "
     "%LAW%: wprowadź go do tej księgi z datą 01.01.2019."},
    {"FromMarchYes", TRoad::FromMarch, true, 25000, "12 000,00", ""},
    {"FromMarchNo", TRoad::FromMarch, false, 0, "37 000,00",
     "Brak spisu z natury na początek roku 2019, a księga 2018 kończy się spisem z dnia 31.12.2018: 25 000,00 zł. "
     "%LAW%: wprowadź go do tej księgi z datą 01.01.2019."},
};

QString Plain(QString text) { return text.replace(QChar(0xA0), u' '); }

class LaterBookOpeningTest : public testing::TestWithParam<TOpeningCase> {
protected:
  LaterBookOpeningTest()
  {
    LedgerHooks().BookWnd = &NewBookWindow;
    LedgerHooks().RunBookProperties = [this](TBook& book) { return RunBookProperties(Properties, book); };
    LedgerHooks().CompanyFromSettings = [](Zkdataspace::TCompany& company) {
      company.FullName = QStringLiteral("Sklep Ogrodniczy Anna Wiśniewska");
      company.VatId = QStringLiteral("526-025-02-74");
    };
    BookItemsFrameHooks().Clear();
    BookItemsFrameHooks().EditItem = [this](TBookItem& item, QWidget*) { return RunBookItem(Editor, item); };
    Settings()->SetCustomersAutoSave(false);
    for (QWidget* window : std::initializer_list<QWidget*>{&List, &Properties, &Summary, &Window, &Editor})
      Texts.Translate(window);
    Boxes.PressReturn = true;
  }
  ~LaterBookOpeningTest() override
  {
    LedgerHooks().BookWnd = nullptr;
    LedgerHooks().RunBookProperties = nullptr;
    LedgerHooks().CompanyFromSettings = nullptr;
    BookItemsFrameHooks().Clear();
    Settings()->SetCustomersAutoSave(true);
  }

  // The 2018 book of a shop: a sale in March and the closing stock-taking
  // of 31.12.2018, complete as the entry editor saves it.
  std::uint32_t Store2018()
  {
    TBook book;
    book.Year = 2018;
    book.Company->FullName = QStringLiteral("Sklep Ogrodniczy Anna Wiśniewska");
    book.Company->VatId = QStringLiteral("5260250274");
    YearBook::AddEntry(book, 3, 20, YearBook::Account::Sales, 40000);
    TBookItem* closing =
        YearBook::AddStockTaking(book, 12, 31, Kind::End, 25000, QStringLiteral("Spis z natury towarów"));
    closing->DocumentSeqNo = QStringLiteral("SN 2/2018");
    closing->UndefinedCustomer = true;
    if (closing->VatRecord != nullptr) closing->VatRecord->NoVatSettlement = true;
    book.Months->RenumberAllPositions();
    Company.Store().SaveObjectTree(&book);
    return book.Id;
  }

  // Makes the 2019 book with "Dodaj..." kept from the month, Enter in the
  // properties dialog; the offer of the opening stock is answered `yes`.
  // Then the year's trade is stored with it. Its id.
  std::uint32_t Make2019(int firstMonth, bool yes)
  {
    Runs.Actions.push_back([firstMonth](TBaseForm& form) {
      auto& properties = static_cast<TBookPropertiesWnd&>(form);
      properties.BookFrame->CBFirstMonth->setCurrentIndex(firstMonth - 1);
      QTest::keyClick(properties.BookFrame->UDYear, Qt::Key_Return);
    });
    Runs.Actions.push_back([](TBaseForm& form) { form.findChild<QPushButton*>(QStringLiteral("BSave"))->click(); });
    if (!yes) Boxes.Answers = {IDYES, IDNO};  // the book's creation, then the offer
    const std::size_t before = Boxes.Calls.size();
    List.ExecuteQuery();
    List.ShowQueryResult();
    List.ANewBook->trigger();
    Boxes.Answers.clear();
    EXPECT_TRUE(Runs.Actions.empty());
    for (std::size_t i = before; i < Boxes.Calls.size(); ++i)
      if (Boxes.Calls[i].Text.startsWith(QStringLiteral("Księga 2018 kończy się spisem"))) Offers.push_back(Boxes.Calls[i]);
    if (List.NewBook() == nullptr || List.NewBook()->Id == 0) return 0;
    TBook book;
    book.Id = List.NewBook()->Id;
    book.Load(0);
    for (TBookItem* entry : {YearBook::AddEntry(book, 4, 10, YearBook::Account::GoodsAcquisition, 10000),
                             YearBook::AddEntry(book, 5, 15, YearBook::Account::Sales, 20000),
                             YearBook::AddStockTaking(book, 12, 31, Kind::End, 27000, QStringLiteral("Spis z natury"))})
      entry->Inserted = true;
    book.Months->RenumberAllPositions();
    TSmartColsRange all;
    all.Include(0);
    book.SetStoreColumns(all);
    book.Update(false, nullptr);
    // As the book window does when it closes.
    EXPECT_TRUE(SaveBookDataFile());
    return book.Id;
  }

  // Opens the 2018 book in the book window on December.
  void Open2018(std::uint32_t id)
  {
    Window.FObjectId = id;
    Window.SetMode(1);
    WindowKit::ShowForTest(Window);
    Window.BookMonthsFrame->CBMonths->setCurrentIndex(11);
    Window.BookMonthsFrame->CBMonths->activated(11);
  }
  // Edits December's closing stock-taking in the entry editor and saves it
  // with Return on every question.
  void EditClosing(const std::function<void(TBookItemWnd&)>& type)
  {
    Runs.Actions.push_back([type](TBaseForm& form) {
      auto& w = static_cast<TBookItemWnd&>(form);
      type(w);
      w.BSave->click();
    });
    TBookItemsFrame& frame = *Window.BookItemsFrame;
    frame.ItemDblClicked(frame.ListView()->Items()->Items(0));
    EXPECT_TRUE(Runs.Actions.empty());
  }

  // The 2019 summary as the window shows it.
  struct TShown {
    QString Opening, Income, Note;
    bool NoteShown = false;
    QString Printed;  // the note the printout gets
  };
  TShown ShowSummary(const TBook& book)
  {
    TShown shown;
    Runs.Actions.push_back([&shown](TBaseForm& form) {
      auto& w = static_cast<TBookSummaryWnd&>(form);
      shown = {Plain(w.BeginStockTakingValue->text()).trimmed(), Plain(w.IncomeValue->text()).trimmed(),
               Plain(w.LMissingOpeningStock->text()), !w.LMissingOpeningStock->isHidden(), QString()};
      // Its printout and PDF get the note too.
      LedgerHooks().WriteBookSummaryScript = [&shown](Zkdataspace::TBookSummary&, const QString& note, QStringList&) {
        shown.Printed = Plain(note);
      };
      QStringList lines;
      w.MakePrintScript(lines);
      LedgerHooks().WriteBookSummaryScript = nullptr;
      QTest::keyClick(&w, Qt::Key_Escape);
    });
    ShowBookSummary(Summary, book);
    return shown;
  }

  TScopedFormatSettings Polish{PolishSettings()};
  WindowTest::TBuiltinTexts Texts;
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  TNewBookWnd NewBookWindow;
  TBookPropertiesWnd Properties;
  TBookSummaryWnd Summary;
  TBookItemWnd Editor;
  TBookWnd Window;
  TBooksListWnd List;
  std::vector<TestSupport::TMessageBoxCall> Offers;
};

TEST_P(LaterBookOpeningTest, FollowsTheClosingStockOrNamesTheDifference)
{
  const TOpeningCase& row = GetParam();
  const std::uint32_t id2018 = Store2018();
  std::uint32_t id2019 = 0;
  std::vector<TestSupport::TMessageBoxCall> asked;  // about the 2019 opening once it exists
  const auto askedSince = [this](std::size_t from) {
    return std::vector<TestSupport::TMessageBoxCall>(Boxes.Calls.begin() + static_cast<std::ptrdiff_t>(from),
                                                     Boxes.Calls.end());
  };
  switch (row.Road) {
    case TRoad::ClosingChanged:
    case TRoad::ClosingDeleted: {
      id2019 = Make2019(1, true);
      Open2018(id2018);
      const std::size_t from = Boxes.Calls.size();
      if (!row.Yes) Boxes.Answers = {IDNO};  // the 2019 book
      if (row.Road == TRoad::ClosingChanged) {
        EditClosing([](TBookItemWnd& w) {
          w.EAmount->selectAll();
          QTest::keyClicks(w.EAmount, QStringLiteral("26000"));
        });
      } else {
        // Deleting the entry, then the 2019 book.
        Boxes.Answers = row.Yes ? std::deque<int>{IDYES} : std::deque<int>{IDYES, IDNO};
        Window.BookItemsFrame->ListView()->Items()->Items(0)->SetChecked(true);
        Window.BookItemsFrame->BDelete->click();
      }
      asked = askedSince(from);
      break;
    }
    case TRoad::Dated3012: {
      Open2018(id2018);
      const std::size_t from = Boxes.Calls.size();
      EditClosing([](TBookItemWnd& w) {
        w.EventDateFrame->EDate->selectAll();
        QTest::keyClicks(w.EventDateFrame->EDate, QStringLiteral("30-12-2018"));
      });
      // The day is asked about once, Enter keeping it the year's end.
      const std::vector<TestSupport::TMessageBoxCall> dated = askedSince(from);
      ASSERT_EQ(dated.size(), 1u);
      EXPECT_EQ(Plain(dated[0].Text),
                QStringLiteral("Spis z natury z dnia 30.12.2018 ma rodzaj „na koniec roku / działalności”, choć nie "
                               "jest sporządzony na ostatni dzień roku podatkowego (31.12.2018). Spis na koniec roku "
                               "albo na dzień zakończenia działalności zamyka rok 2018: podsumowanie księgi, zeznanie "
                               "i JPK_PKPIR odejmą go od kosztów tego roku, a księga 2019 zacznie się od niego jako od "
                               "spisu na początek roku (art. 24 ust. 2 ustawy o podatku dochodowym od osób "
                               "fizycznych). Jeśli to spis sporządzony w ciągu roku, zapisz go z rodzajem „w ciągu "
                               "roku”: taki spis zamyka rok tylko w księdze, która nie ma żadnego spisu na koniec "
                               "roku (wtedy podsumowanie, zeznanie i JPK_PKPIR odejmą od kosztów roku ostatni spis "
                               "sporządzony w ciągu roku, a następna księga zacznie się od niego)."));
      EXPECT_EQ(dated[0].Flags & MB_DEFMASK, MB_DEFBUTTON1);
      id2019 = Make2019(1, row.Yes);
      break;
    }
    case TRoad::FromMarch:
      id2019 = Make2019(3, row.Yes);
      break;
  }
  ASSERT_NE(id2019, 0u);

  // What the row's question said.
  const QString value2018 = row.Road == TRoad::Dated3012 ? QStringLiteral("z dnia 30.12.2018") : QStringLiteral("z dnia 31.12.2018");
  if (row.Road == TRoad::ClosingChanged || row.Road == TRoad::ClosingDeleted) {
    const QString follow = QStringLiteral("Księga 2019 (Sklep Ogrodniczy Anna Wiśniewska) zaczyna się spisem z natury "
                                          "na początek roku na 25 000,00 zł, równym spisowi, którym dotąd kończyła się "
                                          "księga 2018. ");
    const QString changed =
        row.Road == TRoad::ClosingChanged
            ? QStringLiteral("Księga 2018 kończy się teraz spisem z dnia 31.12.2018 na 26 000,00 zł.\n\n") +
                  QString::fromUtf8(Law) +
                  QStringLiteral(". Zmienić spis na początek roku w księdze 2019 z 25 000,00 zł na 26 000,00 zł?")
            : QStringLiteral("Księga 2018 nie kończy się teraz żadnym spisem z natury.\n\n") +
                  QString::fromUtf8(Law) +
                  QStringLiteral(". Usunąć spis na początek roku z księgi 2019, tak by wynosił 0,00 zł?");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(Plain(asked.back().Text), follow + changed);
    EXPECT_EQ(asked.back().Flags & MB_DEFMASK, MB_DEFBUTTON1);
  } else {
    ASSERT_EQ(Offers.size(), 1u);
    EXPECT_EQ(Offers[0].Flags & MB_DEFMASK, MB_DEFBUTTON1);
    const QString later = row.Road == TRoad::FromMarch
                              ? QStringLiteral(" Pierwszy miesiąc księgi 2019 to marzec 2019: spis zostanie wpisany w "
                                               "tym miesiącu z datą 01.01.2019.")
                              : QString();
    EXPECT_EQ(Plain(Offers[0].Text),
              QStringLiteral("Księga 2018 kończy się spisem z natury ") + value2018 +
                  QStringLiteral(" na 25 000,00 zł:\r\nSN 2/2018 – Spis z natury towarów, wartość 25 000,00 zł\r\n\r\n") +
                  QString::fromUtf8(Law) + u'.' + later +
                  QStringLiteral(" Wprowadzić go do nowej księgi 2019 jako spis z natury na początek roku z dnia "
                                 "01.01.2019?"));
  }

  // After a restart: the books as the data file holds them.
  const TSavedCompany saved(Company.LastSaved);
  TBook book2019;
  book2019.Id = id2019;
  book2019.Load(0);
  EXPECT_EQ(Zkdataspace::OpeningStockValue(book2019), Currency(row.Opening));
  const std::vector<const TBookItem*> openings = Zkdataspace::StockTakingsOfType(book2019, Kind::Beginning, nullptr);
  ASSERT_EQ(openings.size(), row.Opening != 0 ? 1u : 0u);
  if (!openings.empty()) {
    const TBookItem& opening = *openings[0];
    EXPECT_EQ(static_cast<TDateTime>(opening.EventDate), EncodeDate(2019, 1, 1));
    EXPECT_EQ(static_cast<std::int32_t>(opening.GetBookMonth()->MonthNo), row.Road == TRoad::FromMarch ? 3 : 1);
    EXPECT_EQ(opening.DocumentSeqNo.AsString(), QStringLiteral("SN 2/2018"));
    EXPECT_EQ(opening.EventDescription.AsString(),
              QStringLiteral("Spis z natury na początek roku 2019 (spis na koniec roku 2018 ") + value2018 +
                  QStringLiteral(": Spis z natury towarów)"));
  }
  const TShown shown = ShowSummary(book2019);
  EXPECT_EQ(shown.Opening, Plain(MoneyText(Currency(row.Opening))));
  EXPECT_EQ(shown.Income, QString::fromUtf8(row.Income));
  const QString note = QString::fromUtf8(row.Note).replace(QStringLiteral("%LAW%"), QString::fromUtf8(Law));
  EXPECT_EQ(shown.Note, note);
  EXPECT_EQ(shown.NoteShown, !note.isEmpty());
  EXPECT_EQ(shown.Printed, note);
  // The annual report and the JPK_PKPIR window show the same note.
  EXPECT_EQ(Plain(OpeningStockNotes({id2019})), note);
  // Written in March, the month a book from March begins with, the opening
  // stock-taking of 1 January is saved again without a question about its
  // date.
  if (row.Road == TRoad::FromMarch && row.Yes) {
    Window.FObjectId = id2019;
    Window.SetMode(1);
    WindowKit::ShowForTest(Window);
    Window.BookMonthsFrame->CBMonths->setCurrentIndex(2);
    Window.BookMonthsFrame->CBMonths->activated(2);
    const std::size_t from = Boxes.Calls.size();
    bool closed = false;
    Runs.Actions.push_back([&closed](TBaseForm& form) {
      auto& w = static_cast<TBookItemWnd&>(form);
      QTest::keyClick(w.EEventDescription, Qt::Key_Return);
      closed = !w.isVisible();
    });
    TBookItemsFrame& frame = *Window.BookItemsFrame;
    frame.ItemDblClicked(frame.ListView()->Items()->Items(0));
    EXPECT_TRUE(closed);
    EXPECT_EQ(Boxes.Calls.size(), from);
  }
  // The 2018 summary closes with what the 2019 book was offered.
  if (row.Road == TRoad::Dated3012) {
    TBook book2018;
    book2018.Id = id2018;
    book2018.Load(0);
    EXPECT_EQ(Zkdataspace::YearClosingStock(book2018).Value, Currency(25000));
    EXPECT_EQ(Zkdataspace::YearClosingStock(book2018).Date, EncodeDate(2018, 12, 30));
  }
}

INSTANTIATE_TEST_SUITE_P(Roads, LaterBookOpeningTest, testing::ValuesIn(OpeningCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The 2018 book deleted whole from the books list after the 2019 book took
// its closing stock (25 000,00) as its opening: the delete question names
// the 2019 book; then its opening stock-taking is asked about, Enter
// keeping it (the stock-taking made at the end of 2018 stays what it was),
// and its notes say where it came from; Tak removes it (37 000,00 of
// income). Also after the 2018 closing was deleted first with the 2019
// opening kept, as the user may have done. A 2019 book without an opening
// stock-taking is neither named nor asked about.
using DeletedBookTest = LaterBookOpeningTest;

TEST_F(DeletedBookTest, TheLaterBookIsNamedAskedAboutAndItsNoteSaysItsSourceIsGone)
{
  const struct {
    const char* Name;
    bool Taken;            // the 2019 book took the opening when made
    bool ClosingDeleted;   // the 2018 closing deleted first, 2019 keeping its opening
    std::deque<int> Answers;  // after the delete question's Tak; Enter for the rest
    double Opening;
    const char* Income;
    bool Note;
  } rows[] = {
      {"KeptByEnter", true, false, {}, 25000, "12 000,00", true},
      {"Removed", true, false, {IDYES}, 0, "37 000,00", false},
      {"ClosingDeletedFirstKept", true, true, {}, 25000, "12 000,00", true},
      {"NoOpening", false, false, {}, 0, "37 000,00", false},
  };
  const QString deleteQuestion = QStringLiteral("Na pewno chcesz usunąć zaznaczone obiekty?");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const std::uint32_t id2018 = Store2018();
    const std::uint32_t id2019 = Make2019(1, row.Taken);
    ASSERT_NE(id2019, 0u);
    if (row.ClosingDeleted) {
      Open2018(id2018);
      Boxes.Answers = {IDYES, IDNO};  // the entry, then the 2019 book keeps its opening
      Window.BookItemsFrame->ListView()->Items()->Items(0)->SetChecked(true);
      Window.BookItemsFrame->BDelete->click();
    }
    List.ExecuteQuery();
    List.ShowQueryResult();
    List.SelectResultFrame->SelectRowById(static_cast<std::int32_t>(id2018));
    const std::size_t from = Boxes.Calls.size();
    Boxes.Answers = row.Answers;
    Boxes.Answers.push_front(IDYES);  // the delete question
    List.DeleteSelected();
    EXPECT_TRUE(Boxes.Answers.empty());
    const std::vector<TestSupport::TMessageBoxCall> asked(Boxes.Calls.begin() + static_cast<std::ptrdiff_t>(from),
                                                          Boxes.Calls.end());
    ASSERT_EQ(asked.size(), row.Taken ? 2u : 1u);
    const QString question = Plain(asked[0].Text);
    EXPECT_TRUE(question.startsWith(deleteQuestion)) << question.toStdString();
    EXPECT_EQ(asked[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);
    const QString named = QStringLiteral("Księga 2019 (Sklep Ogrodniczy Anna Wiśniewska) zaczyna się spisem z natury "
                                         "na początek roku na 25 000,00 zł, który powinien być równy spisowi na koniec "
                                         "roku 2018: po usunięciu program zapyta, czy zachować ten spis w księdze 2019.");
    EXPECT_EQ(question.endsWith(named), row.Taken) << question.toStdString();
    if (row.Taken) {
      EXPECT_EQ(Plain(asked[1].Text),
                QStringLiteral("Usunięto księgę 2018. Księga 2019 (Sklep Ogrodniczy Anna Wiśniewska) zaczyna się "
                               "spisem z natury na początek roku na 25 000,00 zł.\n\n") +
                    QString::fromUtf8(Law) +
                    QStringLiteral(". Usunięcie księgi 2018 z programu nie zmienia spisu sporządzonego na koniec tego "
                                   "roku. Usunąć spis na początek roku z księgi 2019, tak by wynosił 0,00 zł? Nie – "
                                   "księga 2019 zachowa spis na 25 000,00 zł."));
      EXPECT_EQ(asked[1].Flags & MB_DEFMASK, MB_DEFBUTTON2);
    }

    // After a restart: the books as the data file holds them.
    {
      const TSavedCompany saved(Company.LastSaved);
      EXPECT_FALSE(DataObjectExists(Zkdataspace::ZkType::Book, id2018));
      TBook book2019;
      book2019.Id = id2019;
      book2019.Load(0);
      EXPECT_EQ(Zkdataspace::OpeningStockValue(book2019), Currency(row.Opening));
      const QString note =
          row.Note ? QStringLiteral("Spis z natury na początek roku 2019 (25 000,00 zł) wzięto ze spisu, którym kończyła "
                                    "się księga 2018, a tej księgi nie ma już w programie: nie można sprawdzić, czy jest "
                                    "równy spisowi na koniec roku 2018. ") +
                         QString::fromUtf8(Law) +
                         QStringLiteral(": sprawdź spis na początek roku z dokumentem spisu na koniec roku 2018.")
                   : QString();
      const TShown shown = ShowSummary(book2019);
      EXPECT_EQ(shown.Income, QString::fromUtf8(row.Income));
      EXPECT_EQ(shown.Note, note);
      EXPECT_EQ(shown.NoteShown, !note.isEmpty());
      EXPECT_EQ(Plain(OpeningStockNotes({id2019})), note);
    }
    // The next row starts from an empty store.
    std::vector<std::uint32_t> left{id2019};
    DeleteDataObjects(Zkdataspace::ZkType::Book, left.data(), 1);
  }
}

}  // namespace

#include "LaterBookOpeningTest.moc"
