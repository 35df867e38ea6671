// The problems report of both JPK roads by what the file would be: a file the
// tax office's schema would refuse (a JPK_PKPIR without a ledger row, a value
// the schema's types refuse) is told plainly, offers no way on and goes back
// on Enter and Escape, nothing written; lines that may or may not matter keep
// "Kontynuuj mimo wszystko >>"; a file without problems (a JPK_VAT of a month
// without entries: its schema allows empty registers) goes straight to the
// preview and is written as the published schema accepts it.
#include "gui/declarations/JpkPkpirGui.h"
#include "gui/declarations/JpkVatGui.h"
#include "gui/declarations/NewJpkPkpirWnd.h"
#include "gui/declarations/NewJpkVatWnd.h"
#include "gui/declarations/ListViewEx.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/records/TaxationPeriodFrame.h"
#include "app/CompanyFrame.h"
#include "ledger/StockTaking.h"
#include "tests/gui/declarations/JpkVatGuiTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using namespace JpkRoadTest;
using TestSupport::TScriptedModalRuns;

enum class TRoad { Pkpir, Vat };
enum class TOutcome { NoReport, Warning, Failure };

class JpkReportModeTest : public TJpkRoadFixture {
protected:
  JpkReportModeTest()
  {
    Texts.Translate(&PkpirWnd);
    Texts.Translate(&VatWnd);
    Settings()->SetJpkPkpirTaxOffice(QStringLiteral("1004"));
  }

  // A 2019 book with entries in March only, one of them at a rate no box of
  // JPK_VAT takes, and a stock-taking of 30 June.
  void HalfYearBook()
  {
    Zkdataspace::TBook& book = AddBook(2019);
    Entry(book, 3, 7, Zkdataspace::BookAccount::Sales, 1000.00, QStringLiteral("FV 1/2019"));
    Entry(book, 3, 9, Zkdataspace::BookAccount::Sales, 500.00, QStringLiteral("FV 2/2019"), 12.0);
    Zkdataspace::TBookItem* stock = book.Months->FindMonth(6)->Items->AddNewItem();
    stock->Account = Zkdataspace::BookAccount::GoodsAcquisition;
    stock->Amount = Currency(7000.00);
    stock->EventDate = EncodeDate(2019, 6, 30);
    stock->DocumentSeqNo = QStringLiteral("Spis 1");
    stock->StockTaking = true;
    stock->StockTakingType = Zkdataspace::StockTakingType::MidYear;
    for (std::uint32_t month = 1; month <= 12; ++month) book.Months->FindMonth(month)->Items->RenumberPositions();
    StoreBooks();
  }

  TNewJpkPkpirWnd PkpirWnd;
  TNewJpkVatWnd VatWnd;
};

void PkpirPeriod(TNewJpkPkpirWnd& wnd, TDateTime from, TDateTime to)
{
  wnd.BeginDateFrame->SetDate(from);
  wnd.EndDateFrame->SetDate(to);
}

TEST_F(JpkReportModeTest, AFileTheSchemaWouldRefuseIsToldPlainlyAndNeverWritten)
{
  HalfYearBook();
  struct TCase {
    const char* Name;
    TRoad Road;
    std::function<void(TBaseForm&)> Params;
    TOutcome Outcome;
    QString Line;      // a line the report shows (contained in it)
    Qt::Key Key;       // how the report is answered: Escape, or Enter on the focus
    bool EnterOnList;  // Enter pressed on the list of lines instead
  };
  const QString noRows = Texts.GetText("JPKMESSAGES", "NoLedgerRows");
  const TCase cases[] = {
      {"PkpirSecondHalfWithoutEntries", TRoad::Pkpir,
       [](TBaseForm& form) {
         PkpirPeriod(static_cast<TNewJpkPkpirWnd&>(form), EncodeDate(2019, 7, 1), EncodeDate(2019, 12, 31));
       },
       TOutcome::Failure, noRows, Qt::Key_Return, false},
      {"PkpirAMonthWithoutEntriesEnterOnTheList", TRoad::Pkpir,
       [](TBaseForm& form) {
         PkpirPeriod(static_cast<TNewJpkPkpirWnd&>(form), EncodeDate(2019, 5, 1), EncodeDate(2019, 5, 31));
       },
       TOutcome::Failure, noRows, Qt::Key_Return, true},
      {"PkpirRefusedNip", TRoad::Pkpir,
       [](TBaseForm& form) {
         auto& wnd = static_cast<TNewJpkPkpirWnd&>(form);
         PkpirPeriod(wnd, EncodeDate(2019, 1, 1), EncodeDate(2019, 12, 31));
         wnd.CompanyFrame->EVatid->setText(QStringLiteral("12"));
       },
       TOutcome::Failure, QStringLiteral("pola \"NIP\" na stronie \"Podatnik\""), Qt::Key_Escape, false},
      {"PkpirJanuaryToMay", TRoad::Pkpir,
       [](TBaseForm& form) {
         PkpirPeriod(static_cast<TNewJpkPkpirWnd&>(form), EncodeDate(2019, 1, 1), EncodeDate(2019, 5, 31));
       },
       TOutcome::NoReport, {}, Qt::Key_unknown, false},
      {"VatMayWithoutEntries", TRoad::Vat,
       [](TBaseForm& form) { static_cast<TNewJpkVatWnd&>(form).TaxationPeriodFrame->CBMonth->setCurrentIndex(4); },
       TOutcome::NoReport, {}, Qt::Key_unknown, false},
      {"VatRateWithoutABox", TRoad::Vat,
       [](TBaseForm& form) { static_cast<TNewJpkVatWnd&>(form).TaxationPeriodFrame->CBMonth->setCurrentIndex(2); },
       TOutcome::Warning,
       QStringLiteral("FV 2/2019 z 09.03.2019, netto 500,00 zł, VAT 60,00 zł – nie trafia do żadnego pola: stawka 12%"),
       Qt::Key_Return, false},
      {"VatRefusedEmail", TRoad::Vat,
       [](TBaseForm& form) {
         auto& wnd = static_cast<TNewJpkVatWnd&>(form);
         wnd.TaxationPeriodFrame->CBMonth->setCurrentIndex(2);
         wnd.EEmail->setText(QStringLiteral("abc"));
       },
       TOutcome::Failure, QStringLiteral("pola \"Email\""), Qt::Key_Escape, false},
  };
  const QString failureHeader = Texts.GetText("JPKMESSAGES", "SchemaFailureHeader");
  int fileNo = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Runs.Actions.clear();
    Runs.Calls.clear();
    Files.Calls.clear();
    Boxes.Calls.clear();
    // What a case typed on the page "Podatnik" went to the settings with OK.
    Settings()->SetCompanyVatid(QStringLiteral("5260250274"));
    Runs.Actions.push_back([&c](TBaseForm& form) {
      c.Params(form);
      if (c.Road == TRoad::Pkpir)
        static_cast<TNewJpkPkpirWnd&>(form).BNext->click();
      else
        static_cast<TNewJpkVatWnd&>(form).BCreate->click();
    });
    QString header;
    bool continueShown = false;
    if (c.Outcome != TOutcome::NoReport) {
      Runs.Actions.push_back([&](TBaseForm& form) {
        ASSERT_EQ(form.objectName(), QStringLiteral("JpkExecutionReportWnd"));
        auto& report = static_cast<TJpkExecutionReportWnd&>(form);
        header = report.LHeader->text();
        continueShown = report.BOK->isVisibleTo(&report) && report.BOK->isEnabled();
        EXPECT_TRUE(ReportText(form).find(c.Line.toStdString()) != std::string::npos) << ReportText(form);
        const bool fails = c.Outcome == TOutcome::Failure;
        EXPECT_EQ(report.BCancel->isDefault(), fails);
        EXPECT_EQ(report.focusWidget(), fails ? report.BCancel : report.BOK);
        WindowKit::ExpectNoCutText(report);
        WindowKit::SaveScreenshot(report, QStringLiteral("JpkExecutionReportWnd-") + QLatin1String(c.Name));
        if (c.Outcome == TOutcome::Warning) Boxes.Answers.push_back(IDYES);  // the question of the left-out sale
        QWidget* target = c.EnterOnList ? static_cast<QWidget*>(report.FListView) : report.focusWidget();
        if (c.Key == Qt::Key_Escape) target = &report;
        QTest::keyClick(target, c.Key);
        EXPECT_FALSE(report.isVisible()) << "the key answered the report";
      });
    }
    if (c.Outcome == TOutcome::Failure) {
      Runs.Actions.push_back([](TBaseForm& form) { form.reject(); });  // back in the parameters: cancel
    } else {
      Runs.Actions.push_back(Confirm());
    }
    const QString name = QStringLiteral("plik%1.xml").arg(++fileNo);
    AnswerSave(name);

    bool written = false;
    if (c.Road == TRoad::Pkpir) {
      TJpkPkpirGui driver(PkpirWnd, Report, Preview);
      written = driver.Run(nullptr);
    } else {
      TJpkVatGui driver(VatWnd, Report, Preview);
      written = driver.Run(nullptr);
    }
    Files.Answers.clear();

    EXPECT_EQ(written, c.Outcome != TOutcome::Failure);
    EXPECT_EQ(QFile::exists(SavePath(name)), c.Outcome != TOutcome::Failure);
    if (c.Outcome == TOutcome::Failure) {
      EXPECT_EQ(header, failureHeader);
      EXPECT_FALSE(continueShown);
      EXPECT_TRUE(Files.Calls.empty()) << "no save dialog";
      ASSERT_GE(Runs.Calls.size(), 3u);
      EXPECT_EQ(Runs.Calls[1].Window, QStringLiteral("JpkExecutionReportWnd"));
      EXPECT_EQ(Runs.Calls[1].Result, mrCancel);
      EXPECT_EQ(Runs.Calls[2].Window, c.Road == TRoad::Pkpir ? QStringLiteral("NewJpkPkpirWnd")
                                                            : QStringLiteral("NewJpkVatWnd"));
    } else if (c.Outcome == TOutcome::Warning) {
      EXPECT_TRUE(header.contains(QStringLiteral("Może (ale nie musi)"))) << header.toStdString();
      EXPECT_TRUE(continueShown);
    } else {
      EXPECT_EQ(WindowsRun().size(), 2) << WindowsRun().join(u' ').toStdString();
    }
    // The next showing starts from the form's own state.
    EXPECT_FALSE(Report.FailsSchema());
    EXPECT_TRUE(Report.BOK->isEnabled());
    EXPECT_FALSE(Report.BCancel->isDefault());

    if (c.Outcome == TOutcome::Failure || XmllintProgram().isEmpty()) continue;
    const QByteArray saved = SavedBytes(SavePath(name));
    // The stock-taking of 30 June is in no file that ends before it.
    EXPECT_FALSE(saved.contains("PKPIRSpis")) << saved.constData();
    const TXmllintResult lint = RunXmllint(c.Road == TRoad::Pkpir ? JpkPkpirSchema : JpkVatSchema, SavePath(name));
    EXPECT_TRUE(lint.Valid()) << lint.Output.toStdString();
  }
  ZK_SKIP_WITHOUT_XMLLINT();
}

}  // namespace
