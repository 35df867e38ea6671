#pragma once
// What the window benchmarks share: the program's language texts loaded as
// at its start (through the translation library of the program's folder),
// and a month filled with entries as a small business books them.
#include "foundation/DateTime.h"
#include "foundation/GuiTalvero.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "resources/Resources.h"

#include <QString>

#include <cstdint>
#include <iterator>
#include <vector>

namespace Bench {

// The built-in Polish texts through the translation library at `library`.
inline void LoadProgramTexts(const QString& library)
{
  Resources::InitResources();
  InitGUITalvero(library);
  VRT_SetResourceModule(nullptr);
  VRT_FreeAllShells();
  const std::vector<int32_t> language(std::begin(Resources::BuiltinLanguage), std::end(Resources::BuiltinLanguage));
  VRT_LoadMultiPartShellRes(language.data(), quint32(language.size()));
}

// `count` sales and purchases of the month, each with its customer.
inline void AddMonthEntries(Zkdataspace::TBookMonth& month, int count, int year)
{
  using namespace Zkdataspace;
  for (int i = 0; i < count; ++i) {
    TBookItem* entry = month.Items->AddNewItem();
    entry->EventDate = EncodeDate(year, month.MonthNo, i % 28 + 1);
    entry->DocumentSeqNo = QStringLiteral("FV %1/%2/%3").arg(i + 1).arg(qint32(month.MonthNo)).arg(year);
    entry->EventDescription = i % 2 ? QStringLiteral("Zakup materiałów biurowych") : QStringLiteral("Sprzedaż usług");
    entry->Account = i % 2 ? BookAccount::OtherExpenses : BookAccount::Sales;
    entry->Amount = Currency::FromRaw(1234500 + 1000 * qint64(i));
    entry->Customer->Name = QStringLiteral("Przedsiębiorstwo Handlowe nr %1").arg(i % 40 + 1);
    entry->Customer->Address = QStringLiteral("ul. Długa %1, 00-950 Warszawa").arg(i % 90 + 1);
  }
}

}  // namespace Bench
