#pragma once
// What a company's data file holds, record by record, and which of two such
// files holds more: the judge of every copy of the books the program may
// offer beside the data file (app/DamagedFiles.h).
//
// A record is a stored object as this version writes it (its type, its id
// and its values), so files of other formats, zipped or not, saved at other
// moments, compare by what they hold. Books, book months and the other
// records that sum or group their items (a year's totals, an asset's plan
// year, an employee's contributions of a year) count by being there: their
// sums follow the entries, which count by their values. A record of one
// file that the other holds with other values is held by each.
//
// The data file also keeps the program's own record of the books the user
// set aside by her word (a Tak that took a copy, a restore): each set of
// books by the fingerprint of what it holds, written into the data file by
// the same save as the books that replaced them, so that neither a restored
// nor a lost settings file brings them back as a copy worth offering. The
// record is a remark of a category no window shows; it is no record of the
// books (it never counts in a comparison or a fingerprint), and a file
// without it (an earlier version's) is judged by what it holds alone.
//
// Throws: nothing but std::bad_alloc.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>

namespace Dbstorage {
class TDBStorageCore;
class TZkDBStorage;
}  // namespace Dbstorage

// How two files' records stand to each other.
enum class THolding {
  Equal,        // the same records
  FirstMore,    // the first holds every record of the second, and more
  SecondMore,   // the second holds every record of the first, and more
  EachHolds,    // each holds a record the other does not
};

class THeldRecords {
public:
  // The records of a store (the program's own, or one read from a file).
  explicit THeldRecords(const Dbstorage::TDBStorageCore& store);
  // The records of a data file or backup; Loaded() false when it does not
  // load whole (a cut, damaged, unreadable or later version's file).
  static THeldRecords OfFile(const QString& path);

  bool Loaded() const { return FLoaded; }
  bool Empty() const { return FRecords.empty(); }
  // The books' years, ascending.
  QList<int> BookYears() const;
  // The fingerprint of what the file holds (SHA-256 of its records, hex);
  // equal for every file holding the same records, whatever its format.
  QByteArray Fingerprint() const;
  // The fingerprints of the books the user set aside, as the file's own
  // record keeps them.
  const QList<QByteArray>& SetAside() const { return FSetAside; }

  // What this holds that `other` does not, for the user: the books' years,
  // the entries, customers, employees and fixed assets by name (ten of each
  // and how many more), the company data, other records by count; empty
  // when nothing.
  QString HeldBeyond(const THeldRecords& other) const;

private:
  THeldRecords() = default;
  void Read(const Dbstorage::TDBStorageCore& store);

  friend THolding CompareHoldings(const THeldRecords& first, const THeldRecords& second);

  bool FLoaded = false;
  // Each record by its type and id: its values (empty for a record that
  // counts by being there).
  std::map<std::uint64_t, QByteArray> FRecords;
  QList<QByteArray> FSetAside;
  // The store read, for the names of what it holds.
  std::shared_ptr<const Dbstorage::TZkDBStorage> FStore;
  const Dbstorage::TDBStorageCore* FSource = nullptr;
};

THolding CompareHoldings(const THeldRecords& first, const THeldRecords& second);

// Writes into the store the record that the books of `fingerprint` were set
// aside by the user's word (kept with the fingerprints it held before);
// nothing when it holds that one already. The caller saves the store.
void RecordBooksSetAside(Dbstorage::TDBStorageCore& store, const QByteArray& fingerprint);
