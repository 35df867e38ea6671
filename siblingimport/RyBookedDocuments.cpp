/*
 * Finds the entries of an imported list whose documents are in the book already, in two passes.
 * The first gathers the keys of the entries in the book's months into a set; the second builds a
 * key for each imported entry in the same way and looks it up. Both passes go through DocumentKey,
 * so a change to what makes two documents equal belongs there.
 */
#include "siblingimport/RyBookedDocuments.h"

#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Classifiers.h"
#include "ledger/Customer.h"
#include "ledger/VatRecord.h"

#include <QSet>
#include <QString>

#include <cstdint>

namespace {

using Zkdataspace::TBookItem;

QString CustomerName(const TBookItem& entry)
{
  if (entry.UndefinedCustomer || entry.Customer == nullptr) return {};
  return entry.Customer->Name.AsString().trimmed().toCaseFolded();
}

// Whether the entry is a sale rather than a purchase: its ledger column
// says so, or for an entry in none its VAT qualification.
bool IsSale(const TBookItem& entry)
{
  if (Zkdataspace::IsRevenueAccount(entry.Account)) return true;
  if (Zkdataspace::IsCostAccount(entry.Account) || entry.VatRecord == nullptr) return false;
  const std::uint32_t qualification = entry.VatRecord->Qualification;
  return Zkdataspace::IsSalesQualification(qualification) && !Zkdataspace::IsPurchaseQualification(qualification);
}

// Side, number and customer of the entry; empty for an entry without a
// number.
QString DocumentKey(const TBookItem& entry)
{
  const QString number = entry.DocumentSeqNo.AsString().trimmed().toCaseFolded();
  if (number.isEmpty()) return {};
  // A sale numbered " FV/1 " for "Firm" gives "Sfv/1", a line break and "firm". The break keeps
  // number and name apart: without it "1" with "2x" and "12" with "x" would give the same key.
  return QChar(IsSale(entry) ? u'S' : u'P') + number + u'\n' + CustomerName(entry);
}

}  // namespace

std::vector<TBookItem*> FindBookedDocuments(const Zkdataspace::TBook& book, const Zkdataspace::TBookItemsList& imported)
{
  QSet<QString> booked;
  if (book.Months != nullptr) {
    for (int m = 0; m < book.Months->GetCount(); ++m) {
      const Zkdataspace::TBookMonth* month = book.Months->GetItem(m);
      // The imported list may itself be the item list of one of the months; read here, its entries
      // would match themselves.
      if (month == nullptr || month->Deleted || month->Items == nullptr || month->Items == &imported) continue;
      for (int i = 0; i < month->Items->GetCount(); ++i) {
        const TBookItem* entry = month->Items->GetItem(i);
        if (entry == nullptr || entry->Deleted) continue;
        if (QString key = DocumentKey(*entry); !key.isEmpty()) booked.insert(std::move(key));
      }
    }
  }
  std::vector<TBookItem*> found;
  for (int i = 0; i < imported.GetCount(); ++i) {
    TBookItem* entry = imported.GetItem(i);
    if (entry == nullptr || entry->Deleted) continue;
    const QString key = DocumentKey(*entry);
    if (!key.isEmpty() && booked.contains(key)) found.push_back(entry);
  }
  return found;
}
