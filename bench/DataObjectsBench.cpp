// How much a business object costs: builds 200,000 objects of a class with 18
// properties (the size of a ledger entry, with values as a ledger holds them),
// then reports the time taken and the heap and object memory per object.
// The time includes the system's cost of mapping the fresh memory the objects
// take, which on some machines outweighs the work of building them.
//
// Run by hand: build/bench/bench_datacore_objects [count]
#include "datacore/BasicDataObject.h"
#include "datacore/TypedProperties.h"
#include "foundation/DateTime.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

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

const char* const Descriptions[] = {
    "Sprzedaż towarów", "Zakup materiałów biurowych", "Usługa transportowa - przewóz towaru do klienta",
    "Czynsz za lokal", "Paliwo",
};

void Fill(TBenchEntry& entry, unsigned i) {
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

std::size_t HeapInUse() { return mallinfo2().uordblks; }

double Seconds(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned count = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 200000;
  std::vector<std::unique_ptr<TBenchEntry>> entries;
  entries.reserve(count);
  {
    // The first object registers the class's metadata; that is paid once.
    TBenchEntry warmUp;
    Fill(warmUp, 0);
  }

  const std::size_t heapBefore = HeapInUse();
  const auto start = std::chrono::steady_clock::now();
  for (unsigned i = 0; i < count; ++i) {
    entries.push_back(std::make_unique<TBenchEntry>());
    Fill(*entries.back(), i);
  }
  const auto built = std::chrono::steady_clock::now();
  const std::size_t heapAfter = HeapInUse();
  entries.clear();
  const auto freed = std::chrono::steady_clock::now();

  const double perObject = count == 0 ? 0.0 : static_cast<double>(heapAfter - heapBefore) / count;
  std::printf("objects:              %u of %d properties\n", count, TBenchEntry().GetPropertyCount());
  std::printf("build and fill:       %.3f s (%.0f ns per object)\n", Seconds(built - start),
              count == 0 ? 0.0 : Seconds(built - start) * 1e9 / count);
  std::printf("destroy:              %.3f s\n", Seconds(freed - built));
  std::printf("memory per object:    %.1f bytes (object %zu bytes, base %zu bytes)\n", perObject,
              sizeof(TBenchEntry), sizeof(TBasicDataObject));
  return 0;
}
