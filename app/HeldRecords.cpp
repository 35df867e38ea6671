/*
 * Flattens a store into a map from type and id to serialized values, so that comparing and
 * fingerprinting need the map alone. Telling the user what one side holds more goes back to the
 * stored objects for their names, through FSource. That pointer does not own its store: OfFile
 * keeps the store alive in FStore, while a store passed to the constructor must outlive the
 * object. Fingerprints set aside travel apart from the map, read from and written to a remark
 * inside the same store.
 */
#include "app/HeldRecords.h"

#include "datacore/MemoDictItem.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/Customer.h"
#include "ledger/Employee.h"
#include "ledger/FixedAsset.h"
#include "ledger/ZkDBStorage.h"
#include "ledger/ZkObjectTypes.h"
#include "platform/Exception.h"

#include <QBuffer>
#include <QCryptographicHash>

#include <algorithm>
#include <new>
#include <set>

namespace {

constexpr char HeldSection[] = "INIT";

// The remarks' category of the program's own record of the books set
// aside: no window lists remarks of it.
constexpr std::uint32_t SetAsideCategory = 0x5A4B4153;

using namespace Zkdataspace::ZkType;

// Records that sum or group their items: they count by being there.
bool CountsByBeingThere(std::uint32_t type)
{
  // Moving a type in or out of this list changes what Read keeps for it, and so the fingerprint of
  // files holding such records; fingerprints recorded earlier would stop matching them.
  switch (type) {
  case CustomersDirItem:
  case BookMonth:
  case Book:
  case EquipmentRecord:
  case Contributions:
  case FixedAssetsRecord:
  case DepreciationYear:
  case EmployeeContributionYear: return true;
  default: return false;
  }
}

bool IsSetAsideRecord(const TBasicDataObject& object)
{
  const auto* remark = dynamic_cast<const TMemoDictItem*>(&object);
  return remark != nullptr && remark->Category == SetAsideCategory;
}

// Type in the high 32 bits, id in the low: type 2 with id 5 gives 0x0000000200000005. The map is
// thus ordered by type, then id, and HeldBeyond takes the key apart again.
std::uint64_t KeyOf(std::uint32_t type, std::uint32_t id)
{
  return (std::uint64_t{type} << 32) | id;
}

QString HeldText(const char* key, const QString& arg)
{
  return VRT_LngStrW(HeldSection, key, VRT_StrArgsW(arg), 1);
}

// Ten names and how many more, each name once.
QString NamesText(const QStringList& all)
{
  constexpr qsizetype Named = 10;
  QStringList names;
  for (const QString& name : all)
    if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive)) names << name;
  // Eleven names are listed in full; twelve become ten names and "2" more, so the count told is at
  // least 2.
  if (names.size() > Named + 1) {
    const qsizetype more = names.size() - Named;
    names.resize(Named);
    names << HeldText("HeldMore", QString::number(more));
  }
  return names.join(QStringLiteral(", "));
}

}  // namespace

THeldRecords::THeldRecords(const Dbstorage::TDBStorageCore& store)
{
  Read(store);
}

THeldRecords THeldRecords::OfFile(const QString& path)
{
  THeldRecords held;
  try {
    auto store = std::make_shared<Dbstorage::TZkDBStorage>();
    store->LoadFromFile(path);
    held.Read(*store);
    // FSource already points at this store; moving the shared pointer leaves the object at its
    // address, so the pointer stays good as long as FStore lives.
    held.FStore = std::move(store);
  } catch (const Exception&) {
    // A fresh object, so that nothing read before the failure is left in it and Loaded() is false.
    return THeldRecords();
  } catch (const std::bad_alloc&) {
    return THeldRecords();
  }
  return held;
}

void THeldRecords::Read(const Dbstorage::TDBStorageCore& store)
{
  FSource = &store;
  FLoaded = true;
  for (int c = 0; c < store.GetContainerCount(); ++c) {
    const Dbstorage::TGlobalContainer* container = store.GetContainerAt(c);
    const std::uint32_t type = container->GetTypeId();
    for (int i = 0; i < container->GetCount(); ++i) {
      const TBasicDataObject* object = container->GetObject(i);
      if (object == nullptr) continue;
      if (IsSetAsideRecord(*object)) {
        // One fingerprint a line; blank lines and repeated ones are dropped.
        for (const QString& line : static_cast<const TMemoDictItem*>(object)->Text.AsString().split(u'\n'))
          if (!line.trimmed().isEmpty() && !FSetAside.contains(line.trimmed().toLatin1()))
            FSetAside << line.trimmed().toLatin1();
        continue;
      }
      QByteArray values;
      if (!CountsByBeingThere(type)) {
        QBuffer buffer(&values);
        buffer.open(QIODevice::WriteOnly);
        object->WriteToStream(&buffer);
      } else if (const auto* book = dynamic_cast<const Zkdataspace::TBook*>(object)) {
        // A book is its year.
        values = QByteArray::number(std::int32_t(book->Year));
      }
      // For a type that counts by being there, except a book, the values are empty, so two files
      // that both have the key agree on it.
      FRecords[KeyOf(type, object->Id)] = values;
    }
  }
}

// The years come back from the decimal text Read stored as a book's values; a year shared by
// several books is listed once.
QList<int> THeldRecords::BookYears() const
{
  QList<int> years;
  for (const auto& [key, values] : FRecords)
    if (key >> 32 == Book && !years.contains(values.toInt())) years << values.toInt();
  std::sort(years.begin(), years.end());
  return years;
}

// The map's key order makes the result independent of the order in the store. Each size goes in
// before its values, so that bytes cannot slide from one record into the next unnoticed. Key and
// size are hashed as they lie in memory: changing the width of either type changes the
// fingerprints.
QByteArray THeldRecords::Fingerprint() const
{
  QCryptographicHash hash(QCryptographicHash::Sha256);
  for (const auto& [key, values] : FRecords) {
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(&key), sizeof key));
    const qint64 size = values.size();
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
    hash.addData(values);
  }
  return hash.result().toHex();
}

// The first pass finds keys the second lacks and values that differ, the other pass keys only the
// second has. With {A=1, B=2} against {A=1, B=3}, B raises both flags and the answer is EachHolds.
// Loaded() plays no part here: a file that did not load compares as an empty one.
THolding CompareHoldings(const THeldRecords& first, const THeldRecords& second)
{
  bool firstMore = false;
  bool secondMore = false;
  for (const auto& [key, values] : first.FRecords) {
    const auto found = second.FRecords.find(key);
    if (found == second.FRecords.end()) {
      firstMore = true;
    } else if (found->second != values) {
      firstMore = true;
      secondMore = true;
    }
  }
  for (const auto& [key, values] : second.FRecords)
    if (first.FRecords.find(key) == first.FRecords.end()) secondMore = true;
  if (firstMore && secondMore) return THolding::EachHolds;
  if (firstMore) return THolding::FirstMore;
  if (secondMore) return THolding::SecondMore;
  return THolding::Equal;
}

QString THeldRecords::HeldBeyond(const THeldRecords& other) const
{
  // Nothing was read, as after a failed OfFile.
  if (FSource == nullptr) return {};
  QList<int> years;
  QStringList entries;
  QStringList customers;
  QStringList employees;
  QStringList assets;
  bool company = false;
  int others = 0;
  for (const auto& [key, values] : FRecords) {
    const auto found = other.FRecords.find(key);
    // A record both hold with different values is passed on, so it is named whichever side is
    // asked.
    if (found != other.FRecords.end() && found->second == values) continue;
    const auto type = std::uint32_t(key >> 32);
    const auto id = std::uint32_t(key);
    const Dbstorage::TGlobalContainer* container = FSource->FindContainer(type);
    const TBasicDataObject* object = container == nullptr ? nullptr : container->FindById(id);
    if (object == nullptr) continue;
    if (type == Book) {
      years << values.toInt();
    } else if (const auto* entry = dynamic_cast<const Zkdataspace::TBookItem*>(object)) {
      // A blank description leaves the amount alone as the entry's name.
      const QString described = entry->EventDescription.AsString().trimmed();
      const QString amount = MoneyText(entry->Amount) + QStringLiteral(" zł");
      entries << (described.isEmpty() ? amount : QStringLiteral("„%1” %2").arg(described, amount));
    } else if (const auto* customer = dynamic_cast<const Zkdataspace::TCustomer*>(object)) {
      // An entry's own customer without a name goes with its entry.
      if (!customer->Name.AsString().trimmed().isEmpty()) customers << customer->Name.AsString().trimmed();
    } else if (const auto* employee = dynamic_cast<const Zkdataspace::TEmployee*>(object)) {
      employees << employee->GetFullName().trimmed();
    } else if (const auto* asset = dynamic_cast<const Zkdataspace::TFixedAsset*>(object)) {
      assets << asset->Name.AsString().trimmed();
    } else if (type == Company) {
      // From here on the type decides, since no name is told for these records.
      company = true;
    } else if (!CountsByBeingThere(type) && type != VatItem && type != VatRecord) {
      // An entry's VAT lines go with the entry.
      ++others;
    }
  }
  QStringList parts;
  if (!years.isEmpty()) {
    std::sort(years.begin(), years.end());
    QStringList texts;
    for (const int year : years) texts << QString::number(year);
    parts << HeldText("HeldBooks", texts.join(QStringLiteral(", ")));
  }
  if (!entries.isEmpty()) parts << HeldText("HeldEntries", NamesText(entries));
  if (!customers.isEmpty()) parts << HeldText("HeldCustomers", NamesText(customers));
  if (!employees.isEmpty()) parts << HeldText("HeldEmployees", NamesText(employees));
  if (!assets.isEmpty()) parts << HeldText("HeldAssets", NamesText(assets));
  if (company) parts << VRT_LngStrW(HeldSection, "HeldCompanyData");
  if (others > 0) parts << HeldText("HeldOtherRecords", QString::number(others));
  return parts.join(QStringLiteral("; "));
}

void RecordBooksSetAside(Dbstorage::TDBStorageCore& store, const QByteArray& fingerprint)
{
  // An empty fingerprint leaves the store untouched.
  if (fingerprint.isEmpty()) return;
  Dbstorage::TGlobalContainer* container = store.FindContainer(TMemoDictItem::TypeNumber);
  // The first remark of the category takes the new line, whereas Read gathers the lines of every
  // such remark.
  if (container != nullptr)
    for (int i = 0; i < container->GetCount(); ++i) {
      TBasicDataObject* object = container->GetObject(i);
      if (object == nullptr || !IsSetAsideRecord(*object)) continue;
      auto& record = *static_cast<TMemoDictItem*>(object);
      QStringList lines = record.Text.AsString().split(u'\n', Qt::SkipEmptyParts);
      if (lines.contains(QString::fromLatin1(fingerprint))) return;
      lines << QString::fromLatin1(fingerprint);
      // The container's own object, reached for writing: its block is
      // written anew at the next save.
      record.Text = lines.join(u'\n');
      return;
    }
  // Reached when the store has no such remark yet; from then on later fingerprints join this one.
  TMemoDictItem record;
  record.Category = SetAsideCategory;
  record.Text = QString::fromLatin1(fingerprint);
  store.AddObject(&record);
}
