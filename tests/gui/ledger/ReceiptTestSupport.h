#pragma once
// What the receipt window tests share: a company whose receipts are stored
// through the program's own server, the built-in texts, scripted boxes and
// modal runs, fresh settings, and small writers of stored receipts.
#include "foundation/DateTime.h"
#include "foundation/MySettings.h"
#include "ledger/BasicDocument.h"
#include "ledger/CostUpdateReceipt.h"
#include "ledger/InternalReceipt.h"
#include "ledger/ZkObjectTypes.h"
#include "storage/GlobalContainer.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace ReceiptTest {

constexpr std::uint32_t BookedMark = 4294967295u;

class TReceiptFixture {
public:
  TReceiptFixture() { RecreateSettings(); }
  ~TReceiptFixture() { RecreateSettings(); }

  std::uint32_t AddInternal(std::uint32_t kind, const QString& seqNo, TDateTime issued, const QString& title,
                            std::uint32_t bookItem = 0)
  {
    Zkdataspace::TInternalReceipt receipt;
    receipt.DocumentData->DocumentType = kind;
    receipt.DocumentData->SeqNo = seqNo;
    receipt.DocumentData->IssueDate = issued;
    receipt.DocumentData->BookItem = bookItem;
    receipt.ReceiptData->Title = title;
    receipt.ReceiptData->TransactionDate = issued;
    return receipt.Insert(nullptr, nullptr);
  }
  std::uint32_t AddCostUpdate(std::uint32_t kind, const QString& seqNo, TDateTime issued, const QString& invoice,
                              std::uint32_t bookItem = 0)
  {
    Zkdataspace::TCostUpdateReceipt receipt;
    receipt.DocumentData->DocumentType = kind;
    receipt.DocumentData->SeqNo = seqNo;
    receipt.DocumentData->IssueDate = issued;
    receipt.DocumentData->BookItem = bookItem;
    receipt.ReceiptData->Invoice = invoice;
    receipt.ReceiptData->UpdateMonth = 3u;
    receipt.ReceiptData->UpdateYear = 2019u;
    return receipt.Insert(nullptr, nullptr);
  }
  int Count(std::uint16_t type)
  {
    const auto* container = Company.Store().FindContainer(type);
    return container != nullptr ? container->GetCount() : 0;
  }
  // The stored receipt of the type with the id, read back.
  template <class TReceipt>
  std::unique_ptr<TReceipt> Read(std::uint32_t id)
  {
    auto receipt = std::make_unique<TReceipt>();
    receipt->Id = id;
    receipt->Load(0);
    return receipt;
  }

  WindowTest::TBuiltinTexts Texts;
  // The program's regional settings, as every window test pins them.
  TScopedFormatSettings Polish{PolishSettings()};
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
};

}  // namespace ReceiptTest
