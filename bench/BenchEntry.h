#pragma once
// The benchmarks' business object: a class with 18 properties the size of a
// ledger entry, filled with values as a ledger holds them.
#include "datacore/BasicDataObject.h"
#include "datacore/TypedProperties.h"
#include "foundation/DateTime.h"

namespace Bench {

// Eighteen properties in the mix of a ledger entry: links, dates, a document
// number and a description, amounts, marks and an empty note.
class TBenchEntry : public TBasicDataObject {
public:
  TBenchEntry()
      : TBasicDataObject(18, nullptr, 0, false),
        MonthId(this, 0, 232),
        SeqNo(this, 0, 233),
        CustomerId(this, 0, 242),
        EntryDate(this, ZeroDate, 234),
        DocumentDate(this, ZeroDate, 235),
        DocumentNo(this, QString(), 236),
        Description(this, QString(), 237),
        Sales(this, Currency(), 238),
        OtherIncome(this, Currency(), 239),
        Purchases(this, Currency(), 240),
        SideCosts(this, Currency(), 241),
        Wages(this, Currency(), 243),
        OtherCosts(this, Currency(), 244),
        Research(this, Currency(), 245),
        Corrected(this, false, 246),
        Imported(this, false, 247),
        Kind(this, 0, 248),
        Notes(this, QString(), 249) {}

  TUnsignedIntegerProperty MonthId;
  TUnsignedIntegerProperty SeqNo;
  TUnsignedIntegerProperty CustomerId;
  TDateProperty EntryDate;
  TDateProperty DocumentDate;
  TVarcharProperty DocumentNo;
  TVarcharProperty Description;
  TCurrencyProperty Sales;
  TCurrencyProperty OtherIncome;
  TCurrencyProperty Purchases;
  TCurrencyProperty SideCosts;
  TCurrencyProperty Wages;
  TCurrencyProperty OtherCosts;
  TCurrencyProperty Research;
  TBooleanProperty Corrected;
  TBooleanProperty Imported;
  TIntegerProperty Kind;
  TTextProperty Notes;
};

inline const char* const Descriptions[] = {
    "Sprzedaż towarów", "Zakup materiałów biurowych", "Usługa transportowa - przewóz towaru do klienta",
    "Czynsz za lokal", "Paliwo",
};

inline void Fill(TBenchEntry& entry, unsigned i) {
  entry.Id = i + 1;
  entry.MonthId = i / 400 + 1;
  entry.SeqNo = i % 400 + 1;
  entry.CustomerId = i % 1500 + 1;
  entry.EntryDate = EncodeDate(2019, i % 12 + 1, i % 28 + 1);
  entry.DocumentDate = EncodeDate(2019, i % 12 + 1, i % 28 + 1);
  entry.DocumentNo.SetAsString(QStringLiteral("FV %1/2019").arg(i % 400 + 1));
  entry.Description.SetAsString(QString::fromUtf8(Descriptions[i % 5]));
  if (i % 2 == 0) {
    entry.Sales = Currency::FromRaw(1234500 + i);
  } else {
    entry.Purchases = Currency::FromRaw(987600 + i);
  }
  entry.Corrected = i % 50 == 0;
}

}  // namespace Bench
