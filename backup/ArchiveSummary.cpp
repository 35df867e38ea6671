/*
 * Reduces a backup to facts that can be set against the open data: its company, its book years and
 * one content hash per stored object. From these it works out what a restore would take away from
 * the open store, and whether the backup belongs to another company. An archive is loaded into a
 * store or settings object of its own, so the open data is only read. Archive and open store go
 * through the same helpers for identity, key and hash; changing one side alone would make equal
 * data look different.
 */
#include "backup/ArchiveSummary.h"

#include "backup/ArchiveRestore.h"
#include "datacore/BasicDataObject.h"
#include "datacore/StorageExceptions.h"
#include "foundation/IniFile.h"
#include "foundation/MySettings.h"
#include "foundation/StorageTexts.h"
#include "ledger/Book.h"
#include "ledger/Company.h"
#include "ledger/ZkDBStorage.h"
#include "ledger/ZkObjectTypes.h"

#include <QBuffer>

#include <algorithm>

namespace Backup {

namespace {

// Both parts are trimmed, so a name of blanks counts as empty in the checks further down.
TCompanyIdentity IdentityOf(const Zkdataspace::TCompany& company)
{
  return {company.GetTaxpayerName().trimmed(), company.VatId.AsString().trimmed()};
}

// A hash of the object's stored content: its properties as the store's file
// holds them.
std::size_t ContentHash(const TBasicDataObject& object)
{
  // The properties are written to memory and only their hash is returned, so a summary does not
  // carry the objects' bytes.
  QByteArray bytes;
  QBuffer stream(&bytes);
  stream.open(QIODevice::WriteOnly);
  object.WritePropertiesToStream(&stream);
  return qHash(bytes);
}

// Drops separators and letters, so that "123-456-78-90" and "PL 1234567890" both become
// "1234567890". Without a digit the result is empty, which AreOtherCompanies takes as no number
// given.
QString NipDigits(const QString& nip)
{
  QString digits;
  for (const QChar c : nip)
    if (c.isDigit()) digits += c;
  return digits;
}

}  // namespace

// The pointer refers to an object held by the store, so it must not be used after the store is
// gone or reloaded. Null means there is no book, or that its company cannot be found.
const Zkdataspace::TCompany* NewestBookCompany(const Dbstorage::TDBStorageCore& store)
{
  const Dbstorage::TGlobalContainer* books = store.FindContainer(Zkdataspace::ZkType::Book);
  const Dbstorage::TGlobalContainer* companies = store.FindContainer(Zkdataspace::ZkType::Company);
  if (books == nullptr || companies == nullptr) return nullptr;
  const Zkdataspace::TBook* newest = nullptr;
  for (int i = 0; i < books->GetCount(); ++i) {
    const auto* book = dynamic_cast<const Zkdataspace::TBook*>(books->GetObject(i));
    // With >= the later of two books of the same year wins: for 2022, 2023, 2023 the third is
    // taken.
    if (book != nullptr && (newest == nullptr || book->Year >= std::int32_t(newest->Year))) newest = book;
  }
  if (newest == nullptr) return nullptr;
  return dynamic_cast<const Zkdataspace::TCompany*>(companies->FindById(newest->CompanyId));
}

TArchiveSummary SummarizeDatabase(const QByteArray& archive)
{
  // This store ends with the function, so the summary takes copies of what it needs and no
  // pointers.
  Dbstorage::TZkDBStorage store;
  Dbstorage::TArchiveInformation information;
  QByteArray image = CheckedDatabaseImage(store, archive, &information);
  QBuffer stream(&image);
  stream.open(QIODevice::ReadOnly);
  store.LoadFromStream(&stream);

  TArchiveSummary summary;
  // Kind 1 is a database archive; SummarizeSettings sets 2.
  summary.Kind = 1;
  summary.Created = information.SaveTime;
  if (const Zkdataspace::TCompany* company = NewestBookCompany(store)) summary.Company = IdentityOf(*company);
  if (const Dbstorage::TGlobalContainer* books = store.FindContainer(Zkdataspace::ZkType::Book)) {
    // Several books may share a year, which is listed once: 2023, 2022, 2023 ends up as 2022, 2023
    // after the sort.
    for (int i = 0; i < books->GetCount(); ++i)
      if (const auto* book = dynamic_cast<const Zkdataspace::TBook*>(books->GetObject(i)))
        if (!summary.Years.contains(book->Year)) summary.Years << book->Year;
  }
  std::sort(summary.Years.begin(), summary.Years.end());
  for (int i = 0; i < store.GetContainerCount(); ++i) {
    const Dbstorage::TGlobalContainer* container = store.GetContainerAt(i);
    for (int j = 0; j < container->GetCount(); ++j) {
      const TBasicDataObject* object = container->GetObject(j);
      // The key takes the type as well as the id, and RestoreLoss must build it the same way to
      // find the object again.
      summary.Objects.insert(ObjectKey(container->GetTypeId(), object->Id), ContentHash(*object));
    }
  }
  return summary;
}

// Looks from the open store towards the archive, so objects found only in the archive do not
// count. If the open store holds A, B and C, and the archive holds the same A and a different B,
// Objects is 2. The summary must be one of a database; a settings summary lists no years or
// objects, so everything open would seem lost.
TRestoreLoss RestoreLoss(const TArchiveSummary& archive, const Dbstorage::TDBStorageCore& open)
{
  TRestoreLoss loss;
  if (const Dbstorage::TGlobalContainer* books = open.FindContainer(Zkdataspace::ZkType::Book)) {
    for (int i = 0; i < books->GetCount(); ++i)
      if (const auto* book = dynamic_cast<const Zkdataspace::TBook*>(books->GetObject(i)))
        if (!archive.Years.contains(book->Year) && !loss.Years.contains(book->Year)) loss.Years << book->Year;
  }
  std::sort(loss.Years.begin(), loss.Years.end());
  for (int i = 0; i < open.GetContainerCount(); ++i) {
    const Dbstorage::TGlobalContainer* container = open.GetContainerAt(i);
    for (int j = 0; j < container->GetCount(); ++j) {
      const TBasicDataObject* object = container->GetObject(j);
      const auto archived = archive.Objects.constFind(ObjectKey(container->GetTypeId(), object->Id));
      // The end check must come first, as an end iterator has no value to read.
      if (archived == archive.Objects.constEnd() || archived.value() != ContentHash(*object)) ++loss.Objects;
    }
  }
  return loss;
}

TArchiveSummary SummarizeSettings(const QByteArray& text)
{
  if (!IsSettingsArchive(text)) throw Dbstorage::ECorruptedStorage();
  TMySettings settings;
  settings.LoadFromStream(text);
  TArchiveSummary summary;
  summary.Kind = 2;
  summary.Company = {settings.CompanyDescriptiveName().trimmed(), settings.CompanyVatid().trimmed()};
  TMemIniFile ini;
  ini.SetText(text);
  try {
    summary.Created = DbStrToDateTime(ini.ReadString(QStringLiteral("HEAD"), QStringLiteral("CreationDateTime"), QString()));
  } catch (const std::exception&) {
    // An unreadable creation time does not refuse the archive. It becomes 0.0, and the company is
    // still reported.
    summary.Created = 0.0;
  }
  return summary;
}

TCompanyIdentity OpenCompany(const Dbstorage::TDBStorageCore& store, const TMySettings& settings)
{
  TCompanyIdentity open;
  if (const Zkdataspace::TCompany* company = NewestBookCompany(store)) open = IdentityOf(*company);
  // Each part is filled in separately, so a name from the store can stand beside a number from the
  // settings.
  if (open.Name.isEmpty()) open.Name = settings.CompanyDescriptiveName().trimmed();
  if (open.Nip.isEmpty()) open.Nip = settings.CompanyVatid().trimmed();
  return open;
}

// True only when a difference is shown; missing details give false.
bool AreOtherCompanies(const TCompanyIdentity& first, const TCompanyIdentity& second)
{
  const QString firstNip = NipDigits(first.Nip);
  const QString secondNip = NipDigits(second.Nip);
  // When both numbers are present they decide alone, so a company that changed its name still
  // counts as the same.
  if (!firstNip.isEmpty() && !secondNip.isEmpty()) return firstNip != secondNip;
  if (first.Name.isEmpty() || second.Name.isEmpty()) return false;
  // Runs of spaces and letter case do not matter: "Firma  ABC" equals "firma abc".
  return first.Name.simplified().compare(second.Name.simplified(), Qt::CaseInsensitive) != 0;
}

}  // namespace Backup
