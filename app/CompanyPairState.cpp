#include "app/CompanyPairState.h"

#include "app/CompanyFiles.h"
#include "foundation/ErrorTexts.h"
#include "foundation/GuiTalvero.h"
#include "storage/CompanyFilePair.h"
#include "storage/MultiStorage.h"

#include <QDir>
#include <QFileInfo>

namespace {

enum class TBesideOwner {
  OwnersWrite,     // the owner's own pair write (under way, or not put back yet)
  OwnerMetRecord,  // a record older than the owner's hold on the files: it met it as it began
  FilesChanging,   // the settings file was replaced at every read
};

struct TApart {
  bool Standing = false;
  TPairApartAt At = TPairApartAt::Load;
  QString DataPath;
  QString SettingsPath;
  std::exception_ptr Why;
  // Beside the owner: why nothing was read.
  TBesideOwner Beside = TBesideOwner::OwnersWrite;
  // Of a later format: the data file's signature.
  QByteArray LaterSignature;
};
TApart FApart;

QString Text(const char* key, const QStringList& args = {})
{
  return LngTextWithArgs("GENERAL", key, args);
}

// The advice of a text that tells how to open the company again: only in
// several companies can it be chosen again in the companies window, with one
// company only a restart loads it.
QString ReloadText(const char* key, const QStringList& args = {})
{
  if (Multistorage::MultiStorage().GetMode() == Multistorage::TMultiStorage::ModeMultiple) return Text(key, args);
  return Text((QByteArray(key) + "OneCompany").constData(), args);
}

// What a copy not opened beside the owner can do. When the owner wrote the
// record itself, its next write of the company's files finishes or puts
// back that write. One it met as it began it could not put back then: the
// sure way is to end both copies and start again, the start putting the
// files back. Files that changed at every read are read again by a load.
QString BesideOwnerAdvice()
{
  switch (FApart.Beside) {
  case TBesideOwner::OwnersWrite: break;
  case TBesideOwner::OwnerMetRecord: return ReloadText("CompanyPairApartOwnerMetReload");
  case TBesideOwner::FilesChanging: return ReloadText("CompanyPairChangingReload");
  }
  return ReloadText("CompanyPairApartBesideOwnerReload");
}

void SetBesideOwner(const QString& dataPath, const QString& settingsPath, TBesideOwner why)
{
  SetCompanyPairApart(dataPath, settingsPath, TPairApartAt::BesideOwner, nullptr);
  FApart.Beside = why;
}

// A record standing in the folder of `dataPath` written before this
// session's owner took hold of the files.
bool PairRecordOlderThanOwner(const QString& dataPath)
{
  const QFileInfo record(QFileInfo(dataPath).absolutePath() + u'/' + QLatin1String(Multistorage::PairJournalName));
  const QFileInfo lock(InstanceLockPath());
  return record.exists() && lock.exists() && record.lastModified() < lock.lastModified();
}

}  // namespace

QString CompanyOfFolderText(const QString& folder)
{
  const Multistorage::TMultiStorage& storage = Multistorage::MultiStorage();
  const QString wanted = QDir::cleanPath(folder);
  if (storage.GetMode() == Multistorage::TMultiStorage::ModeMultiple) {
    for (int i = 0; i < storage.ItemCount(); ++i) {
      const Multistorage::TMultiStorageItem* item = storage.ItemAt(i);
      if (item == nullptr || QDir::cleanPath(item->GetFolder()) != wanted) continue;
      const QString name = item->GetDescription().trimmed();
      if (!name.isEmpty()) return Text("CompanyNamedInList", {name, item->GetName()});
    }
  }
  return Text("CompanyInFolder", {wanted});
}

QString PutBackFailureText(const std::exception_ptr& why)
{
  if (!why) return {};
  try {
    std::rethrow_exception(why);
  } catch (const Multistorage::EPairRecordRefused& refused) {
    return Text("PairRecordRefused", {refused.Path()});
  } catch (const std::exception& error) {
    return ReasonText(error);
  }
  return {};
}

void SetCompanyPairApart(const QString& dataPath, const QString& settingsPath, TPairApartAt at,
                         std::exception_ptr why)
{
  FApart = {true, at, dataPath, settingsPath, std::move(why), TBesideOwner::OwnersWrite, QByteArray()};
}

bool PutBackCompanyPair(const QString& dataPath, const QString& settingsPath, TPairApartAt at, QString* told)
{
  std::exception_ptr why;
  const QString folder = QFileInfo(dataPath).absolutePath();
  const QString company = CompanyOfFolderText(folder);
  QString message;
  bool putBack = true;
  switch (Multistorage::PutBackInterruptedPair(dataPath, settingsPath, &why)) {
  case Multistorage::TPairRecovery::Nothing: break;
  case Multistorage::TPairRecovery::PutBack:
    message = Text(at == TPairApartAt::TakeOver ? "InterruptedPairPutBackTakeOver" : "InterruptedPairPutBack", {company});
    break;
  case Multistorage::TPairRecovery::NotPutBack:
    SetCompanyPairApart(dataPath, settingsPath, at, why);
    message = at == TPairApartAt::Load
                  ? ReloadText("InterruptedPairNotPutBack", {company, PutBackFailureText(why), QDir::toNativeSeparators(folder)})
                  : CompanyPairApartText();
    putBack = false;
    break;
  }
  if (told != nullptr) *told = message;
  return putBack;
}

void ForgetCompanyPairApart()
{
  FApart = TApart();
}

bool CompanyPairApart()
{
  return FApart.Standing;
}

bool CompanyNotRead()
{
  return FApart.Standing && (FApart.At == TPairApartAt::Load || FApart.At == TPairApartAt::BesideOwner ||
                             FApart.At == TPairApartAt::LaterFormat);
}

void SetCompanyOfLaterFormat(const QString& dataPath, const QString& settingsPath, const QByteArray& signature,
                             QString* told)
{
  SetCompanyPairApart(dataPath, settingsPath, TPairApartAt::LaterFormat, nullptr);
  FApart.LaterSignature = signature;
  if (told != nullptr) *told = CompanyPairApartText();
}

bool CompanyOfLaterFormat()
{
  return FApart.Standing && FApart.At == TPairApartAt::LaterFormat;
}

bool RetryCompanyPairPutBack()
{
  if (!FApart.Standing) return true;
  if (CompanyNotRead()) return false;
  std::exception_ptr why;
  if (Multistorage::PutBackInterruptedPair(FApart.DataPath, FApart.SettingsPath, &why) ==
      Multistorage::TPairRecovery::NotPutBack) {
    FApart.Why = why;
    return false;
  }
  FApart = TApart();
  return true;
}

bool PairRecordStands(const QString& dataPath)
{
  return QFileInfo::exists(QFileInfo(dataPath).absolutePath() + u'/' + QLatin1String(Multistorage::PairJournalName));
}

bool CheckPairBesideOwner(const QString& dataPath, const QString& settingsPath, QString* told)
{
  if (!PairRecordStands(dataPath)) return true;
  const bool ownerMet = PairRecordOlderThanOwner(dataPath);
  SetBesideOwner(dataPath, settingsPath, ownerMet ? TBesideOwner::OwnerMetRecord : TBesideOwner::OwnersWrite);
  if (told != nullptr)
    *told = Text(ownerMet ? "PairRecordOwnerMetAtStart" : "PairRecordBesideOwner",
                 {CompanyOfFolderText(QFileInfo(dataPath).absolutePath())}) +
            u' ' + BesideOwnerAdvice();
  return false;
}

void SetFilesChangingBesideOwner(const QString& dataPath, const QString& settingsPath, QString* told)
{
  SetBesideOwner(dataPath, settingsPath, TBesideOwner::FilesChanging);
  if (told != nullptr)
    *told = Text("PairChangingBesideOwner", {CompanyOfFolderText(QFileInfo(dataPath).absolutePath())}) + u' ' +
            BesideOwnerAdvice();
}

QString CompanyPairPutBackFailureText()
{
  return FApart.Standing ? PutBackFailureText(FApart.Why) : QString();
}

QString CompanyPairApartText()
{
  if (!FApart.Standing) return {};
  const QString company = CompanyOfFolderText(QFileInfo(FApart.DataPath).absolutePath());
  const QString data = QDir::toNativeSeparators(FApart.DataPath);
  const QString settings = QDir::toNativeSeparators(FApart.SettingsPath);
  if (FApart.At == TPairApartAt::LaterFormat)
    return LngTextWithArgs("INIT", "ErrorLaterDataFile", {data, QString::fromLatin1(FApart.LaterSignature)}) + u' ' +
           ReloadText("LaterFormatAdvice");
  if (FApart.At == TPairApartAt::BesideOwner)
    return Text(FApart.Beside == TBesideOwner::FilesChanging ? "CompanyPairChangingBesideOwner"
                                                            : "CompanyPairApartBesideOwner",
                {data, settings, company}) +
           u' ' + BesideOwnerAdvice();
  // A cause found at the load is not looked at again until the next load:
  // the text says when it was found. Elsewhere each save tries again first.
  const QStringList args{data, settings, company, PutBackFailureText(FApart.Why)};
  if (FApart.At == TPairApartAt::Load)
    return Text("CompanyPairApartAtLoad", args) + u' ' + ReloadText("CompanyPairApartReload");
  return Text("CompanyPairApart", args) + u' ' + Text("CompanyPairApartRetry");
}
