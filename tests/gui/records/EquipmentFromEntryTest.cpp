// "Dodaj do wyposażenia..." of the entry editor, with the item editor the
// records' installer puts in: the item comes filled from the entry, "Zapisz"
// stores it in the record, "Anuluj" drops it.
#include "gui/ledger/BookItemWnd.h"
#include "foundation/FormatSettings.h"
#include "foundation/MySettings.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/records/EquipmentRecordItemWnd.h"
#include "gui/records/RecordsWindows.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/VatRecord.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Runs the entry editor and, opened from inside it, the equipment item editor, both driven by
// queued actions, and then reads the equipment record back from the store. The constructor saves a
// 2021 book holding one March entry, and AddToEquipment queues an action per window in opening
// order before it starts the entry editor. The checks load a new record object, so they see what
// was stored and not what a window still holds.
class EquipmentFromEntryTest : public testing::Test {
protected:
  EquipmentFromEntryTest()
  {
    InstallRecordsWindows();
    Book.Year = 2021;
    Zkdataspace::TBookMonth* march = Book.Months->FindMonth(3);
    march->Status = Zkdataspace::MonthStatus::Open;
    Entry = march->Items->AddNewItem();
    Entry->ItemPos = 4;
    Entry->EventDate = EncodeDate(2021, 3, 10);
    Entry->DocumentSeqNo = QStringLiteral("FV 12/2021");
    Entry->EventDescription = QStringLiteral("Regał biurowy");
    Entry->Account = 6u;
    // Raw amounts count ten-thousandths, so 4990000 is 499,00.
    Entry->Amount = Currency::FromRaw(4990000);
    Entry->VatRecord->VatDate = EncodeDate(2021, 3, 10);
    Company.Store().SaveObjectTree(&Book);
    Texts.Translate(&Window);
    Texts.Translate(EquipmentRecordItemWnd());
    // A global setting: the destructor sets it back to true, so later tests do not inherit the
    // change.
    Settings()->SetCustomersAutoSave(false);
  }
  ~EquipmentFromEntryTest() override { Settings()->SetCustomersAutoSave(true); }

  // The entry editor adds an item to the equipment; the item editor's
  // action decides it.
  void AddToEquipment(std::function<void(TEquipmentRecordItemWnd&)> item)
  {
    // Queued first because the entry editor opens first. The click on BAddToEquipment runs the
    // item editor to its end before BCancel is clicked, so whatever is stored was stored by the
    // item editor and survives the cancelled entry.
    Runs.Actions.push_back([](TBaseForm& form) {
      auto& w = static_cast<TBookItemWnd&>(form);
      ASSERT_TRUE(w.BAddToEquipment->isEnabled());
      w.BAddToEquipment->click();
      w.BCancel->click();
    });
    // The cast to a reference throws if another window opens here, so a wrong window cannot pass
    // for the item editor.
    Runs.Actions.push_back([item](TBaseForm& form) { item(dynamic_cast<TEquipmentRecordItemWnd&>(form)); });
    RunBookItem(Window, *Entry);
  }
  static int StoredCount()
  {
    Zkdataspace::TEquipmentRecord record;
    record.Id = 1;
    record.Load(0);
    return record.Items->GetCount();
  }

  WindowTest::TBuiltinTexts Texts;
  TScopedFormatSettings Polish{PolishSettings()};
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  Zkdataspace::TBook Book;
  // Points into the March items of Book and is not deleted here.
  Zkdataspace::TBookItem* Entry = nullptr;
  TBookItemWnd Window;
};

TEST_F(EquipmentFromEntryTest, ZapiszStoresTheItemFilledFromTheEntryAndAnulujDropsIt)
{
  AddToEquipment([](TEquipmentRecordItemWnd& item) {
    EXPECT_EQ(item.EDocumentSeqNo->text(), QStringLiteral("FV 12/2021"));
    EXPECT_EQ(item.EName->text(), QStringLiteral("Regał biurowy"));
    EXPECT_EQ(item.EPrice->Value(), Currency::FromRaw(4990000));
    EXPECT_EQ(item.EBookItemPos->text(), QStringLiteral("4"));
    EXPECT_FALSE(item.EBookItemPos->isEnabled()) << "the position follows the entry";
    item.EName->setText(QStringLiteral("Regał biurowy dębowy"));
    item.BOK->click();
  });
  Zkdataspace::TEquipmentRecord record;
  record.Id = 1;
  record.Load(0);
  ASSERT_EQ(record.Items->GetCount(), 1);
  const Zkdataspace::TEquipmentRecordItem* stored = record.Items->GetItem(0);
  EXPECT_EQ(stored->Name.AsString(), QStringLiteral("Regał biurowy dębowy"));
  // The link is by the entry's Id; the position 4 shown in the editor is a separate value.
  EXPECT_EQ(static_cast<std::uint32_t>(stored->BookItemId), static_cast<std::uint32_t>(Entry->Id));
  EXPECT_EQ(static_cast<TDateTime>(stored->AcquisitionDate), EncodeDate(2021, 3, 10));
  EXPECT_EQ(Company.Saves, 1);  // the data file is written with the item

  // The same entry is offered a second time. The count and the number of saves both stay at 1,
  // which shows that cancelling neither stores an item nor writes the data file.
  AddToEquipment([](TEquipmentRecordItemWnd& item) { item.BCancel->click(); });
  EXPECT_EQ(StoredCount(), 1);
  EXPECT_EQ(Company.Saves, 1);
  EXPECT_TRUE(Boxes.Calls.empty());
}

}  // namespace
