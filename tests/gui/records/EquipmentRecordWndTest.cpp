// The equipment record: its rows, the item editor (the position of an item
// made from an entry, refused numbers, the warnings, the working copy), the
// discard question, saving into the data file, the exports and the paper
// check made before anything is stored.
#include "gui/records/EquipmentRecordWnd.h"

#include "app/SaveBookWnds.h"
#include "foundation/DisplayTexts.h"
#include "foundation/FormatSettings.h"
#include "foundation/GuiTalvero.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/framework/frames/CharsetFrame.h"
#include "gui/framework/windows/FrameworkHooks.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/records/EquipmentRecordItemWnd.h"
#include "gui/records/EquipmentRecordItemsFrame.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/ZkDBServer.h"
#include "ledger/ZkDBStorage.h"
#include "platform/Exception.h"
#include "storage/DatabaseClient.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/gui/filters/CsvReportRuns.h"
#include "tests/gui/records/KeptPrinting.h"
#include "tests/gui/records/SavedCompany.h"
#include "tests/printing/FakePrinterScope.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/DiscardWalk.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Zkdataspace::TEquipmentRecord;
using Zkdataspace::TEquipmentRecordItem;

// Drives the equipment record window and the windows it opens through a queue of scripted actions,
// with message boxes answered from a script and printing caught by a test object. A test usually
// stores three known items, queues what the nested windows shall do, and calls Open, which puts
// the record's own action in front. The checks look at three places that can differ: the window's
// working copy, the list cells, and the stored record, which this helper loads afresh on each
// call. The fixture replaces global windows and the printing object, and puts them back at the
// end.
std::unique_ptr<TEquipmentRecord> StoredEquipment()
{
  auto record = std::make_unique<TEquipmentRecord>();
  record->Id = 1;
  record->Load(0);
  return record;
}

// Stores a ledger entry at position 12 and three items: one entered by hand
// costing 1234,5, one made from the entry, and one liquidated.
void StoreEquipment(Dbstorage::TZkDBStorage& store)
{
  Zkdataspace::TBook book;
  book.Year = 2021;
  Zkdataspace::TBookMonth* april = book.Months->FindMonth(4);
  april->Status = Zkdataspace::MonthStatus::Open;
  Zkdataspace::TBookItem* entry = april->Items->AddNewItem();
  entry->ItemPos = 12;
  entry->EventDate = EncodeDate(2021, 4, 2);
  entry->Account = 6u;
  // The book is saved before the printer item below copies the entry's Id, so the link names an
  // entry that is in the store.
  store.SaveObjectTree(&book);
  // Must come before StoredEquipment, which loads the record with Id 1 and adds the items to it.
  Zkdataspace::EnsureEquipmentRecordStored();
  auto record = StoredEquipment();
  TEquipmentRecordItem* desk = record->Items->AddNewItem();
  desk->AcquisitionDate = EncodeDate(2021, 3, 15);
  desk->DocumentNo = QStringLiteral("FV 12/2021");
  desk->Name = QStringLiteral("Biurko dębowe");
  // Raw amounts count ten-thousandths: 12345000 / 10000 = 1234,5.
  desk->Cost = Currency::FromRaw(12345000);
  // A position without a BookItemId: the item was entered by hand, so the editor lets the user
  // change the 7.
  desk->BookItemPos = 7u;
  TEquipmentRecordItem* printer = record->Items->AddNewItem();
  printer->AcquisitionDate = EncodeDate(2021, 4, 2);
  printer->DocumentNo = QStringLiteral("FV 3/04/2021");
  printer->Name = QStringLiteral("Drukarka laserowa");
  printer->Cost = Currency::FromRaw(8990000);
  printer->BookItemPos = 12u;
  // This link is what makes the editor lock the position of the printer, while the desk and the
  // chair have none.
  printer->BookItemId = static_cast<std::uint32_t>(entry->Id);
  TEquipmentRecordItem* chair = record->Items->AddNewItem();
  chair->AcquisitionDate = EncodeDate(2020, 1, 8);
  chair->DocumentNo = QStringLiteral("PAR 5");
  chair->Name = QStringLiteral("Krzesło obrotowe");
  chair->Cost = Currency::FromRaw(3500000);
  chair->BookItemPos = 3u;
  chair->Liquidated = true;
  // The date and the reason are filled in so that the tests can tell a value that is kept from one
  // that is merely hidden when the item stops being liquidated.
  chair->LiquidationDate = EncodeDate(2022, 1, 10);
  chair->LiquidationReason = QStringLiteral("zniszczone");
  for (int i = 0; i < record->Items->GetCount(); ++i) record->Items->GetItem(i)->Inserted = true;
  TSmartColsRange all;
  all.Include(0);
  record->SetStoreColumns(all);
  record->Update(false, nullptr);
}

// Text of one list cell with no-break spaces turned into plain ones, so an amount grouped as 1
// 234,50 compares equal whichever of the two spaces the format uses.
QString Cell(const TEquipmentRecordItemsFrame& frame, int row, int column)
{
  return frame.ListView()->Items()->Items(row)->Values(column).AsString().replace(QChar(0xA0), u' ');
}

// A file that cannot be opened gives an empty array, the same as an empty file. A test that must
// know the file is absent asks QFile::exists instead.
QByteArray FileContent(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs an outside tool; its exit code, with its output in `output`.
int RunTool(const QString& program, const QStringList& arguments, QString* output = nullptr)
{
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(60000);
  // The error output follows the whole standard output, so the two are not in the order in which
  // the tool wrote them.
  if (output != nullptr) *output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
  // A crashed tool gives -1, which cannot be mistaken for the 0 that the callers expect.
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// The order of the members matters. The FProgram pointers take the global windows in their
// initialisers, before the constructor body points the globals at Csv, Html and Xls. The
// destructor body restores the globals while those three windows still exist, so no global is left
// pointing at a destroyed member.
class EquipmentRecordWndTest : public testing::Test {
protected:
  EquipmentRecordWndTest()
  {
    Texts.Translate(EquipmentRecordWnd());
    Texts.Translate(EquipmentRecordItemWnd());
    // From here the exports started by the record window open the fixture's own windows, so
    // choices made in one test do not reach the next.
    CsvReportWnd = &Csv;
    SaveHtmlBookWnd = &Html;
    SaveXlsBookWnd = &Xls;
    for (QWidget* window : std::initializer_list<QWidget*>{&Csv, &Html, &Xls}) Texts.Translate(window);
  }
  ~EquipmentRecordWndTest() override
  {
    // The program's windows, when an earlier test made them, come back.
    CsvReportWnd = FProgramCsv;
    SaveHtmlBookWnd = FProgramHtml;
    SaveXlsBookWnd = FProgramXls;
    SetDocumentPrinting(std::move(FPrevious));
  }

  // Opens the record with the action queued first; the result of its run
  // (the last to end: the windows it opened end before it).
  int Open(std::function<void(TEquipmentRecordWnd&)> action)
  {
    // Goes to the front because the record window opens before the windows it starts. With one
    // ThenItem queued earlier the order becomes record, item. Actions for nested windows may
    // therefore be queued before Open or from inside its action.
    Runs.Actions.push_front([action](TBaseForm& form) { action(dynamic_cast<TEquipmentRecordWnd&>(form)); });
    OpenEquipmentRecord();
    // mrNone stands for no recorded run at all. Calls keeps earlier runs until a test clears it,
    // so the last one is taken.
    return Runs.Calls.empty() ? mrNone : Runs.Calls.back().Result;
  }
  // The next modal window is the item editor; the action drives it.
  void ThenItem(std::function<void(TEquipmentRecordItemWnd&)> action)
  {
    // The cast to a reference throws when the next window is not the item editor, so an action
    // cannot drive the wrong window unnoticed.
    Runs.Actions.push_back([action](TBaseForm& form) { action(dynamic_cast<TEquipmentRecordItemWnd&>(form)); });
  }
  // The next save-as window is given the path and confirmed.
  void SaveTo(const QString& path, std::function<void(TBaseForm&)> options = {})
  {
    Runs.Actions.push_back([path, options](TBaseForm& form) {
      // This cast is not checked at run time: the caller must make sure that the next window is a
      // TSaveFileWnd.
      auto& dialog = static_cast<TSaveFileWnd&>(form);
      dialog.EPath->setText(path);
      // The options run after the path is set and before the save click, so they can still change
      // any field of the window, the path included.
      if (options) options(form);
      dialog.BSave->click();
    });
  }
  // The next CSV window is given the path and confirmed.
  void SaveCsvTo(const QString& path, std::function<void(TCsvReportWnd&)> options = {})
  {
    Runs.Actions.push_back(CsvReportRuns::SaveAs(path, std::move(options)));
  }
  // Looks the text up by its key, so the checks follow the program's texts instead of repeating
  // them.
  QString Message(const char* key) const { return Texts.GetText("EQUIPMENTRECORDMESSAGES", key); }

  WindowTest::TBuiltinTexts Texts;
  TScopedFormatSettings Polish{PolishSettings()};
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  // A plain pointer kept for reading what was printed. Ownership passes to the printing slot in
  // the next initialiser, so this member has to be declared before FPrevious and is not deleted by
  // the fixture.
  TKeptPrinting* Printing = new TKeptPrinting;
  std::unique_ptr<TDocumentPrinting> FPrevious = SetDocumentPrinting(std::unique_ptr<TDocumentPrinting>(Printing));
  TCsvReportWnd* const FProgramCsv = CsvReportWnd;
  TSaveHtmlBookWnd* const FProgramHtml = SaveHtmlBookWnd;
  TSaveXlsBookWnd* const FProgramXls = SaveXlsBookWnd;
  TCsvReportWnd Csv;
  TSaveHtmlBookWnd Html;
  TSaveXlsBookWnd Xls;
  QTemporaryDir Folder;
};

// Compares the list cells with the stored items, then calls the search directly with a field
// number and a text.
TEST_F(EquipmentRecordWndTest, RowsShowTheItemsAndTheSearchFindsNameAndDocument)
{
  StoreEquipment(Company.Store());
  Boxes.DefaultAnswer = IDYES;
  Open([&](TEquipmentRecordWnd& w) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Ewidencja wyposażenia"));
    WindowKit::SaveScreenshot(w);
    WindowKit::ExpectNoCutText(w);
    WindowKit::ExpectFitsSmallScreen(w);
    WindowTest::ExpectKeysNameComponents(w, "EQUIPMENTRECORDWND");
    EXPECT_FALSE(w.BExport->isVisible());
    const TEquipmentRecordItemsFrame& grid = *w.EquipmentRecordItemsFrame;
    ASSERT_EQ(grid.ListView()->Items()->Count(), 3);
    const QString notApplicable = QStringLiteral("n/d");
    // Rows 0 and 2 are the two contrasting cases: the desk, not liquidated, shows n/d in columns 7
    // and 8, and the chair shows its date and reason there. The printer in row 1 is checked below
    // for its document and name only.
    struct TRow {
      int Row;
      QString Number, Date, Cost, Position, LiquidationDate, Reason;
    } rows[] = {
        {0, "1", DateToScreenStr(EncodeDate(2021, 3, 15)), "1 234,50", "7", notApplicable, notApplicable},
        {2, "3", DateToScreenStr(EncodeDate(2020, 1, 8)), "350,00", "3",
         DateToScreenStr(EncodeDate(2022, 1, 10)), "zniszczone"},
    };
    for (const TRow& r : rows) {
      SCOPED_TRACE(r.Row);
      // Column 1 counts from one, so row 0 shows 1 and row 2 shows 3.
      EXPECT_EQ(Cell(grid, r.Row, 1), r.Number);
      EXPECT_EQ(Cell(grid, r.Row, 2), r.Date);
      EXPECT_EQ(Cell(grid, r.Row, 5), r.Cost);
      EXPECT_EQ(Cell(grid, r.Row, 6), r.Position);
      EXPECT_EQ(Cell(grid, r.Row, 7), r.LiquidationDate);
      EXPECT_EQ(Cell(grid, r.Row, 8), r.Reason);
    }
    EXPECT_EQ(Cell(grid, 1, 3), QStringLiteral("FV 3/04/2021"));
    EXPECT_EQ(Cell(grid, 1, 4), QStringLiteral("Drukarka laserowa"));

    bool match = false;
    w.MatchesSearch(nullptr, w.Record()->Items->GetItem(1), 443, QStringLiteral("3/04"), match);
    EXPECT_TRUE(match);
    // The name is stored as "Biurko dębowe", so a match needs case to be ignored for Polish
    // letters as well: Ę has to find ę.
    w.MatchesSearch(nullptr, w.Record()->Items->GetItem(0), 444, QStringLiteral("BIURKO DĘB"), match);
    EXPECT_TRUE(match);
    // The word is in the desk's name but not in its document number, so field 443 must not find
    // it. The variable is still true from the call before, so the search has to write false and
    // not just leave it alone.
    w.MatchesSearch(nullptr, w.Record()->Items->GetItem(0), 443, QStringLiteral("biurko"), match);
    EXPECT_FALSE(match);
    w.reject();
  });
}

// The three item actions are queued in the order printer, desk, chair and must match the row order
// 1, 0, 2 in which Open's action opens them. Message boxes add up across all three editors: none
// for the printer, three refusals for the desk, none for the chair, then the discard question.
TEST_F(EquipmentRecordWndTest, ItemEditorRefusesBadNumbersAndLinkedPositionsStayAsTheyAre)
{
  StoreEquipment(Company.Store());
  Boxes.DefaultAnswer = IDYES;
  // The item made from an entry: its position cannot be edited.
  ThenItem([](TEquipmentRecordItemWnd& item) {
    EXPECT_EQ(item.windowTitle(), QStringLiteral("Składnik wyposażenia"));
    WindowKit::SaveScreenshot(item);
    WindowKit::ExpectNoCutText(item);
    WindowTest::ExpectKeysNameComponents(item, "EQUIPMENTRECORDITEMWND");
    EXPECT_EQ(item.focusWidget(), item.EDocumentSeqNo);
    EXPECT_FALSE(item.EBookItemPos->isEnabled());
    EXPECT_EQ(item.EBookItemPos->text(), QStringLiteral("12"));
    EXPECT_FALSE(item.ELiquidationReason->isEnabled());
    item.BOK->click();
  });
  // A position below 0 and a cost that is no amount are refused; the window
  // stays open until both are numbers.
  ThenItem([this](TEquipmentRecordItemWnd& item) {
    EXPECT_TRUE(item.EBookItemPos->isEnabled());
    item.EBookItemPos->setText(QStringLiteral("-5"));
    item.BOK->click();
    EXPECT_TRUE(item.isVisible());
    item.EBookItemPos->setText(QStringLiteral("8"));
    // A general number parser would read 1e3 as 1000; as an amount it has to be refused.
    item.EPrice->setText(QStringLiteral("1e3"));
    item.BOK->click();
    EXPECT_TRUE(item.isVisible());
    EXPECT_EQ(Boxes.Calls.size(), 2u);
    // The dot groups thousands and the comma starts the fraction, so this is 2500,5, or 25005000
    // raw in the check further down.
    item.EPrice->setText(QStringLiteral("2.500,5"));
    // So is a purchase date that is no date, naming the field.
    const QString date = item.AcquisitionDateFrame->EDate->text();
    // Has the shape of a date, but February has no 31st day. The other two fields are valid by
    // now, so this refusal can only come from the date.
    item.AcquisitionDateFrame->EDate->setText(QStringLiteral("31.02.2022"));
    item.BOK->click();
    EXPECT_TRUE(item.isVisible());
    ASSERT_EQ(Boxes.Calls.size(), 3u);
    EXPECT_TRUE(Boxes.Calls[2].Text.contains(QStringLiteral("31.02.2022"))) << Boxes.Calls[2].Text.toStdString();
    // The valid date goes back in so that the next OK can close the editor.
    item.AcquisitionDateFrame->EDate->setText(date);
    item.BOK->click();
  });
  // Unticking "zlikwidowane" keeps the date and the reason in the item.
  ThenItem([](TEquipmentRecordItemWnd& item) {
    EXPECT_TRUE(item.ELiquidationReason->isEnabled());
    item.CBLiquidated->click();
    EXPECT_FALSE(item.ELiquidationReason->isEnabled());
    item.BOK->click();
  });
  Open([&](TEquipmentRecordWnd& w) {
    TEquipmentRecordItemsFrame& grid = *w.EquipmentRecordItemsFrame;
    // Each OpenItem returns only after its editor has closed, so the list and the record already
    // hold the result of one item when the next is opened.
    for (int row : {1, 0, 2}) grid.OpenItem(grid.ListView()->Items()->Items(row));
    TEquipmentRecordItem* printer = w.Record()->Items->GetItem(1);
    EXPECT_EQ(static_cast<std::uint32_t>(printer->BookItemPos), 12u);
    TEquipmentRecordItem* desk = w.Record()->Items->GetItem(0);
    EXPECT_EQ(static_cast<std::uint32_t>(desk->BookItemPos), 8u);
    EXPECT_EQ(static_cast<Currency>(desk->Cost), Currency::FromRaw(25005000));
    // The cell shows the new position at once, before the record itself is saved.
    EXPECT_EQ(Cell(grid, 0, 6), QStringLiteral("8"));
    TEquipmentRecordItem* chair = w.Record()->Items->GetItem(2);
    EXPECT_FALSE(static_cast<bool>(chair->Liquidated));
    // The date and the reason are still in the item although columns 7 and 8 show n/d: the list
    // hides them by the Liquidated flag, and ticking it again would find them there.
    EXPECT_EQ(static_cast<TDateTime>(chair->LiquidationDate), EncodeDate(2022, 1, 10));
    EXPECT_EQ(chair->LiquidationReason.AsString(), QStringLiteral("zniszczone"));
    EXPECT_EQ(Cell(grid, 2, 7), QStringLiteral("n/d"));
    EXPECT_EQ(Cell(grid, 2, 8), QStringLiteral("n/d"));
    w.reject();
  });
  ASSERT_EQ(Boxes.Calls.size(), 4u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("Poz. w KPiR"))) << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(Boxes.Calls[3].Text, Message("DiscardPrompt"));
}

// Covers the warnings that can be passed with Yes, and the restoring of the item when its editor
// is cancelled after the fields were changed.
TEST_F(EquipmentRecordWndTest, WarningsLetTheUserStopAndCancelPutsTheItemBack)
{
  StoreEquipment(Company.Store());
  ThenItem([this](TEquipmentRecordItemWnd& item) {
    // Together with the blank document number set below, this leaves three things to warn about:
    // no document, no name, and a liquidation without its details.
    item.EName->clear();
    item.CBLiquidated->click();
    // No at the first warning keeps the window; Yes, Yes, then No at the
    // liquidation warning keeps it too.
    Boxes.Answers = {IDNO, IDYES, IDYES, IDNO};
    // Spaces alone count as no document number.
    item.EDocumentSeqNo->setText(QStringLiteral("  "));
    item.BOK->click();
    EXPECT_TRUE(item.isVisible());
    item.BOK->click();
    EXPECT_TRUE(item.isVisible());
    // The scripted answers are used up by now, so the discard question gets the default Yes and
    // the editor closes.
    QTest::keyClick(&item, Qt::Key_Escape);
  });
  Boxes.DefaultAnswer = IDYES;
  Open([&](TEquipmentRecordWnd& w) {
    w.EquipmentRecordItemsFrame->OpenItem(w.EquipmentRecordItemsFrame->ListView()->Items()->Items(0));
    TEquipmentRecordItem* desk = w.Record()->Items->GetItem(0);
    EXPECT_EQ(desk->Name.AsString(), QStringLiteral("Biurko dębowe"));
    EXPECT_EQ(desk->DocumentNo.AsString(), QStringLiteral("FV 12/2021"));
    EXPECT_FALSE(static_cast<bool>(desk->Liquidated));
    w.reject();
  });
  // The expected five texts in order: the first OK stops at the document warning (No); the second
  // passes document and name (Yes, Yes) and stops at the liquidation (No); Escape adds the
  // editor's own discard question. A sixth text would mean that the record still counted as
  // changed.
  QStringList texts;
  for (const auto& call : Boxes.Calls) texts << call.Text;
  // Escape asks before it drops the typing; the item put back leaves the
  // record as it was: leaving the record asks nothing.
  EXPECT_EQ(texts, (QStringList{Message("NoDocumentPrompt"), Message("NoDocumentPrompt"), Message("NoNamePrompt"),
                                Message("IncompleteLiquidationPrompt"),
                                VRT_LngStrW("EDITORMESSAGES", "DiscardPrompt")}));
}

// Works on a record with no items stored beforehand, so the single item typed in is the only
// change that the window can ask about.
TEST_F(EquipmentRecordWndTest, CloseAsksOnlyWhenChangedAndZapiszWritesTheDataFile)
{
  // Nothing changed: the close box closes without a question.
  EXPECT_NE(Open([&](TEquipmentRecordWnd& w) { w.close(); }), mrOk);
  EXPECT_TRUE(Boxes.Calls.empty());
  // Drops the first run, so the result checked below cannot be taken from it.
  Runs.Calls.clear();

  // The one No is kept for the w.close() below; the item editor must not ask anything, or it would
  // use up that answer.
  Boxes.Answers = {IDNO};
  Boxes.DefaultAnswer = IDYES;
  // "Dodaj..." by keyboard: the fields in tab order, Enter saves.
  ThenItem([](TEquipmentRecordItemWnd& item) {
    // A widget has the keyboard focus only in the active window, so the hasFocus checks below
    // depend on this.
    QApplication::setActiveWindow(&item);
    item.EDocumentSeqNo->setFocus();
    // Checks the focus before typing and leaves with Tab, so each call also proves that the Tab of
    // the call before landed on the right field.
    const auto type = [&item](QWidget* expected, const QString& text) {
      EXPECT_TRUE(expected->hasFocus()) << expected->objectName().toStdString();
      QTest::keyClicks(expected, text);
      QTest::keyClick(expected, Qt::Key_Tab);
    };
    type(item.EDocumentSeqNo, QStringLiteral("FV 7/2021"));
    type(item.EName, QStringLiteral("Szafa aktowa"));
    type(item.EPrice, QStringLiteral("1234,5"));
    // Selects what the field already holds, so that the typed 15 replaces it and is not added to
    // it.
    item.EBookItemPos->selectAll();
    type(item.EBookItemPos, QStringLiteral("15"));
    EXPECT_TRUE(item.CBLiquidated->hasFocus());
    // Enter on the check box must save the item and close the editor, not tick the box.
    QTest::keyClick(item.CBLiquidated, Qt::Key_Return);
  });
  EXPECT_EQ(Open([&](TEquipmentRecordWnd& w) {
              w.EquipmentRecordItemsFrame->BAdd->click();
              EXPECT_EQ(w.EquipmentRecordItemsFrame->ListView()->Items()->Count(), 1);
              w.close();
              ASSERT_EQ(Boxes.Calls.size(), 1u);
              EXPECT_EQ(Boxes.Calls.front().Text, QStringLiteral("Na pewno odrzucić zmiany?"));
              // No is the default button. The loop below relies on it: Enter pressed in the
              // question has to mean that the window stays.
              EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls.front().Flags), IDNO);
              EXPECT_TRUE(w.isVisible());
              // Escape asks the same from every control the Tab key
              // reaches, the rows of the list too; Enter keeps the window.
              Boxes.PressReturn = true;
              for (QWidget* control : DiscardWalk::TabControls(w)) {
                control->setFocus(Qt::TabFocusReason);
                QWidget* focused = QApplication::focusWidget();
                // Some controls pass the focus on or refuse it. Without a focused widget in this
                // window there is nothing to send Escape to, so the control is skipped.
                if (focused == nullptr || focused->window() != &w) continue;
                SCOPED_TRACE(focused->objectName().toStdString());
                // Cleared for every control, so the count of 1 shows that this one Escape asked
                // exactly once.
                Boxes.Calls.clear();
                QTest::keyClick(focused, Qt::Key_Escape);
                ASSERT_EQ(Boxes.Calls.size(), 1u);
                EXPECT_EQ(Boxes.Calls.front().Text, QStringLiteral("Na pewno odrzucić zmiany?"));
                EXPECT_TRUE(w.isVisible());
              }
              // From here the scripted answers count again instead of the Enter key.
              Boxes.PressReturn = false;
              w.BSave->click();
            }),
            mrOk);
  EXPECT_EQ(Company.Saves, 1);

  // Built from the last data file written and kept in scope while the record is read back, so the
  // checks concern what Zapisz wrote.
  const TSavedCompany saved(Company.LastSaved);
  auto record = StoredEquipment();
  ASSERT_EQ(record->Items->GetCount(), 1);
  const TEquipmentRecordItem* added = record->Items->GetItem(0);
  EXPECT_EQ(added->DocumentNo.AsString(), QStringLiteral("FV 7/2021"));
  EXPECT_EQ(added->Name.AsString(), QStringLiteral("Szafa aktowa"));
  EXPECT_EQ(static_cast<Currency>(added->Cost), Currency::FromRaw(12345000));
  EXPECT_EQ(static_cast<std::uint32_t>(added->BookItemPos), 15u);
}

// First checks the conversion of amounts alone, then exports twice to the same path and reads the
// second file back.
TEST_F(EquipmentRecordWndTest, CsvWritesPlainAmountsWithTheChosenSeparatorAndOptionalHeadings)
{
  // Raw is in ten-thousandths. Zeros at the end of the fraction are dropped and thousands are not
  // grouped: 12345000 gives 1234,5 and 10000000000 gives 1000000. The smallest value is written as
  // a subtraction because its digits without the sign do not fit in qint64; for the same reason
  // the conversion cannot simply negate it.
  struct TCase {
    const char* Name;
    qint64 Raw;
    QChar Decimal;
    const char* Expected;
  } cases[] = {{"Fraction", 12345000, u',', "1234,5"}, {"Point", 12345000, u'.', "1234.5"},
               {"Million", 10000000000, u',', "1000000"}, {"Negative", -12345, u',', "-1,2345"},
               {"Zero", 0, u',', "0"},                    {"Largest", 9223372036854775807, u',', "922337203685477,5807"},
               {"Smallest", -9223372036854775807 - 1, u',', "-922337203685477,5808"}};
  for (const TCase& c : cases)
    EXPECT_EQ(EquipmentRecordWnd()->FloatToCsvText(Currency::FromRaw(c.Raw), c.Decimal), QLatin1String(c.Expected))
        << c.Name;

  StoreEquipment(Company.Store());
  const QString path = Folder.filePath(QStringLiteral("wyposazenie.csv"));
  Boxes.DefaultAnswer = IDYES;
  Open([&](TEquipmentRecordWnd& w) {
    SaveCsvTo(path, [](TCsvReportWnd& dialog) {
      dialog.RBComma->setChecked(true);
      dialog.CBDecimalSeparator->setCurrentIndex(1);
      dialog.CBIncludeHeadingRow->setChecked(true);
    });
    w.popCSV->trigger();
    const QByteArray withHeadings = FileContent(path);
    // One heading row and three items, each ended by CR LF, make 4.
    EXPECT_EQ(withHeadings.count("\r\n"), 4) << withHeadings.constData();
    // Only the heading is switched off here. The comma and the decimal point chosen in the first
    // export have to last in the window, as the checks on the second file show.
    SaveCsvTo(path, [](TCsvReportWnd& dialog) { dialog.CBIncludeHeadingRow->setChecked(false); });
    w.popCSV->trigger();
    w.reject();
  });
  const QByteArray csv = FileContent(path);
  EXPECT_EQ(csv.count("\r\n"), 3) << csv.constData();
  EXPECT_TRUE(csv.startsWith("1,")) << csv.constData();
  // Read back as a spreadsheet program would.
  const QString script = QStringLiteral(
      "import csv,sys\n"
      "rows=list(csv.reader(open(sys.argv[1],newline='',encoding='latin-1')))\n"
      "print('|'.join(rows[0][4:]+rows[2][6:]))\n");
  // The script joins fields 4 to 7 of the first row (cost, position and two n/d) with fields 6 and
  // 7 of the third (liquidation date and reason). Latin-1 gives a character for every byte, so
  // reading cannot fail on the Polish letters, and the compared fields do not contain any.
  QString out;
  ASSERT_EQ(RunTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, path}, &out), 0) << out.toStdString();
  EXPECT_EQ(out.trimmed(), QStringLiteral("1234.5|7|n/d|n/d|10-01-2022|zniszczone"));
}

// "Biurko dębowe" in Windows1252 loses its "ę": the user is asked before
// anything is written; Nie writes nothing, Tak writes "d?bowe".
TEST_F(EquipmentRecordWndTest, ACsvInACharacterSetWithoutTheLettersAsksFirst)
{
  StoreEquipment(Company.Store());
  const QString path = Folder.filePath(QStringLiteral("wyposazenie.csv"));
  // Only the character set is chosen; the separator stays at the window's own, which is why the
  // last check looks for semicolons.
  const auto windows1252 = [](TCsvReportWnd& dialog) { dialog.CharsetFrame->SetCharset(9); };
  Boxes.DefaultAnswer = IDYES;
  Open([&](TEquipmentRecordWnd& w) {
    SaveCsvTo(path, windows1252);
    Boxes.Answers = {IDNO};  // then Tak to dropping the window's choices
    w.popCSV->trigger();
    ASSERT_GE(Boxes.Calls.size(), 1u);
    // The question names the character set and quotes the text that would lose a letter, so the
    // user can see what is at stake.
    EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("Kodowanie Windows1252")) &&
                Boxes.Calls[0].Text.contains(QStringLiteral("„Biurko dębowe”")))
        << Boxes.Calls[0].Text.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    SaveCsvTo(path, windows1252);
    // No answer is queued this time, so the default Yes accepts the loss and the file is written.
    w.popCSV->trigger();
    w.reject();
  });
  EXPECT_TRUE(FileContent(path).contains(";Biurko d?bowe;")) << FileContent(path).constData();
}

// The two exports treat values differently: the spreadsheet gets 1234.5 and an ISO date whatever
// the Polish settings say, while the page shows them as a person reads them.
TEST_F(EquipmentRecordWndTest, SpreadsheetAndPageExportsAreWellFormedWithPlainNumbersAndIsoDates)
{
  StoreEquipment(Company.Store());
  const QString xls = Folder.filePath(QStringLiteral("wyposazenie.xls"));
  const QString html = Folder.filePath(QStringLiteral("wyposazenie.html"));
  Boxes.DefaultAnswer = IDYES;
  Open([&](TEquipmentRecordWnd& w) {
    SaveTo(xls);
    w.popXLS->trigger();
    // Only the page is exported with the opening box ticked, so the list of opened files must hold
    // its path alone, without the spreadsheet.
    SaveTo(html, [](TBaseForm& form) { static_cast<TSaveFileWnd&>(form).CBOpen->setChecked(true); });
    w.popHTML->trigger();
    w.reject();
  });
  const QString sheet = QString::fromUtf8(FileContent(xls));
  EXPECT_TRUE(sheet.contains(QStringLiteral("<Data ss:Type=\"Number\">1234.5</Data>"))) << sheet.toStdString();
  EXPECT_TRUE(sheet.contains(QStringLiteral(">2021-03-15T00:00:00.000<"))) << sheet.toStdString();
  EXPECT_TRUE(sheet.contains(QStringLiteral(">Nr dowodu nabycia<")));
  EXPECT_FALSE(sheet.contains(QStringLiteral("DateTime\">n/d"))) << "a date cell holds a date or nothing";
  const QString page = QString::fromUtf8(FileContent(html));
  EXPECT_TRUE(page.contains(QStringLiteral("1 234,50")) || page.contains(QStringLiteral("1\u00a0234,50")));
  EXPECT_TRUE(page.contains(DateToDisplayStr(EncodeDate(2021, 3, 15), false)));
  EXPECT_EQ(Printing->Opened, QStringList{html});
  // With --noout the tool only parses and gives 0 for well-formed XML. The page goes through the
  // same parser, so it must close every tag as XML demands, which is stricter than HTML.
  for (const QString& path : {xls, html}) {
    QString out;
    EXPECT_EQ(RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}, &out), 0) << out.toStdString();
  }
}

// The folder "brak" is never created, so the path is refused in the options window, before any
// file is written or opened.
TEST_F(EquipmentRecordWndTest, AnExportThatCannotBeWrittenIsReported)
{
  StoreEquipment(Company.Store());
  const QString path = Folder.filePath(QStringLiteral("brak/wyposazenie.csv"));
  Boxes.DefaultAnswer = IDYES;
  Open([&](TEquipmentRecordWnd& w) {
    SaveCsvTo(path);
    w.popCSV->trigger();
    // Refused at the options' OK, which stays open; cancelled, it asks
    // about the path typed.
    ASSERT_EQ(Boxes.Calls.size(), 2u);
    EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("Katalog, w którym ma leżeć plik %1, nie istnieje.").arg(path));
    EXPECT_EQ(Boxes.Calls[1].Text, Texts.GetText("EDITORMESSAGES", "DiscardPrompt"));
    w.reject();
  });
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_TRUE(Printing->Opened.isEmpty());
}

// Runs print, PDF and preview in turn, each with an unsaved change, to show that the paper is
// checked before the record is stored.
TEST_F(EquipmentRecordWndTest, PaperSmallerThanA4StopsEveryOutputBeforeAnythingIsStored)
{
  StoreEquipment(Company.Store());
  // A5 measures 148 by 210 mm, below the 210 by 297 of A4 in both directions.
  TFakePrinterScope a5(148, 210, 300);
  Boxes.DefaultAnswer = IDYES;
  for (int output = 0; output < 3; ++output) {
    SCOPED_TRACE(output);
    Runs.Calls.clear();
    Boxes.Calls.clear();
    Open([&](TEquipmentRecordWnd& w) {
      // The change exists in the working copy only. If an output stored the record before checking
      // the paper, the reload after the run would show this name instead of "Biurko dębowe".
      w.Record()->Items->GetItem(0)->Name = QStringLiteral("zmieniona");
      (output == 0 ? w.BPrint : output == 1 ? w.BPdf : w.BPreview)->click();
      w.reject();
    });
    ASSERT_GE(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls.front().Text, Message("PaperA4"));
    EXPECT_EQ(StoredEquipment()->Items->GetItem(0)->Name.AsString(), QStringLiteral("Biurko dębowe"));
  }
  EXPECT_TRUE(Printing->Printed.isEmpty());
  EXPECT_TRUE(Printing->Saved.isEmpty());
  EXPECT_TRUE(Printing->Previewed.isEmpty());
  EXPECT_EQ(Company.Saves, 0);
}

// Prints, saves a PDF and then saves the record, after a single change, and counts both the
// messages and the writes of the data file.
TEST_F(EquipmentRecordWndTest, PrintStoresWritesTheDataFileAndSaysSo)
{
  StoreEquipment(Company.Store());
  TFakePrinterScope a4(210, 297, 300);
  Boxes.DefaultAnswer = IDYES;
  Open([&](TEquipmentRecordWnd& w) {
    // Gives the print something to store; without a change there would be nothing to announce.
    w.Record()->Items->GetItem(0)->Name = QStringLiteral("Biurko po renowacji");
    w.BPrint->click();
    w.BPdf->click();
    w.BSave->click();
  });
  EXPECT_TRUE(Printing->Printed.join(u'\n').contains(QStringLiteral("Biurko po renowacji")));
  EXPECT_FALSE(Printing->AsGraphics) << "the record goes to PDF as vector pages";
  ASSERT_GE(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls.front().Text, Message("SavedBeforeOutput"));
  // The PDF after the print has nothing new to store: it says nothing.
  int told = 0;
  // Each comparison adds 0 or 1, so told is the number of times the message was shown.
  for (const TestSupport::TMessageBoxCall& call : Boxes.Calls) told += call.Text == Message("SavedBeforeOutput");
  EXPECT_EQ(told, 1);
  // The PDF between the two adds no write because the print had already stored the change, while
  // Zapisz writes the file even with nothing new.
  EXPECT_EQ(Company.Saves, 2) << "once for the print's store, once for Zapisz";
}

// The record is stored before an output, but a data file that cannot be
// written is told with its reason, never announced as written; the output
// still goes on from the store.
TEST_F(EquipmentRecordWndTest, AFailedWriteBeforeAnOutputIsToldNotAnnounced)
{
  StoreEquipment(Company.Store());
  TFakePrinterScope a4(210, 297, 300);
  const QString reason = QStringLiteral("Brak miejsca na dysku: /dane/zk.dat");
  // Replaces the hook that writes the data file, so the store itself still works and only the step
  // after it fails.
  FrameworkHooks().SaveDataFile = [&] { throw EFileError(reason); };
  Boxes.DefaultAnswer = IDYES;
  Open([&](TEquipmentRecordWnd& w) {
    w.Record()->Items->GetItem(0)->Name = QStringLiteral("Biurko po renowacji");
    w.BPrint->click();
  });
  QStringList texts;
  for (const TestSupport::TMessageBoxCall& call : Boxes.Calls) texts << call.Text;
  // The user has to see the reason carried by the exception, placed into the program's general
  // text about a data file that was not written.
  EXPECT_TRUE(texts.contains(VRT_LngStrW("GENERAL", "DataFileNotWritten", reason))) << texts.join(u'\n').toStdString();
  EXPECT_FALSE(texts.contains(Message("SavedBeforeOutput"))) << "a file not written is never announced";
  // The changed name on paper shows that the output went on after the failure, with the new
  // content.
  EXPECT_TRUE(Printing->Printed.join(u'\n').contains(QStringLiteral("Biurko po renowacji")));
}

}  // namespace
