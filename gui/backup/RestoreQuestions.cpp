#include "gui/backup/RestoreQuestions.h"

#include "app/AppSaving.h"
#include "app/CompanyPairState.h"
#include "app/CompanySettings.h"
#include "app/Program.h"
#include "backup/BackupHooks.h"
#include "datacore/StorageExceptions.h"
#include "foundation/ErrorTexts.h"
#include "foundation/DateTimeText.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "foundation/PluralTexts.h"
#include "gui/framework/xdi/XDI.h"
#include "ledger/Company.h"
#include "ledger/ZkDBStorage.h"
#include "storage/MultiStorage.h"
#include "storage/SecondCopyFiles.h"
#include "storage/StorageErrors.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace BackupGui {

namespace {

constexpr char Section[] = "BACKUPWND";

// The texts' line breaks as the messages' own: "\n".
QString Lines(QString text)
{
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString Text(const char* key)
{
  return Lines(VRT_LngStrW(Section, key));
}

QString Text(const char* key, const QString& a1, const QString& a2 = {}, const QString& a3 = {})
{
  return Lines(VRT_LngStrW(Section, key, VRT_StrArgsW(a1, a2, a3), 3));
}

QString CreatedText(TDateTime created)
{
  return created == 0.0 ? QStringLiteral("???") : FormatDateTime(QStringLiteral("dd-mm-yyyy hh:nn"), created);
}

QString YearsText(const QList<int>& years)
{
  QStringList texts;
  for (const int year : years) texts << QString::number(year);
  return texts.join(QStringLiteral(", "));
}

// The time the live data file was saved; 0 when it cannot be read.
TDateTime LiveDataSaveTime()
{
  const QString live = LiveDataFile();
  if (live.isEmpty() || !QFileInfo::exists(live)) return 0.0;
  try {
    Dbstorage::TZkDBStorage reader;
    return Backup::ReadArchiveHead(reader, live).SaveTime;
  } catch (const std::exception&) {
    return 0.0;
  }
}

// What a restore takes away, in paragraphs: the open company's books a
// database archive lacks; for a file a second copy kept aside, whether the
// current data (settings) were saved after it, and what it replaces: that
// copy read the data at its start, so the file lacks also what was saved
// before its moment. Records are counted by their content.
QStringList LossTexts(const Backup::TArchiveSummary& summary, const Dbstorage::TDBStorageCore& store,
                      const QString& source)
{
  QStringList texts;
  const bool keptAside = !source.isEmpty() && Multistorage::IsSecondCopyName(QFileInfo(source).fileName());
  if (summary.Kind == 2) {
    if (!keptAside) return texts;
    QStringList aside{Text("SecondCopySettingsAside")};
    const QString live = LiveSettingsFile();
    const TDateTime current =
        live.isEmpty() || !QFileInfo::exists(live) ? 0.0 : QDateTimeToDateTime(QFileInfo(live).lastModified());
    if (current > summary.Created && summary.Created != 0.0)
      aside << Text("SecondCopySettingsOlder", CreatedText(current), CreatedText(summary.Created));
    aside << Text("SecondCopySettingsReplaces");
    texts << aside.join(u' ');
    return texts;
  }
  if (summary.Kind != 1) return texts;
  const Backup::TRestoreLoss loss = Backup::RestoreLoss(summary, store);
  if (!loss.Years.isEmpty()) texts << Text("RestoreRemovesBooks", YearsText(loss.Years));
  if (!keptAside) return texts;
  QStringList aside{Text("SecondCopyAside")};
  const TDateTime current = LiveDataSaveTime();
  if (current > summary.Created && summary.Created != 0.0)
    aside << Text("SecondCopyAsideOlder", CreatedText(current), CreatedText(summary.Created));
  aside << (loss.Objects > 0 ? Text("SecondCopyAsideChanges", CountedText("Records", loss.Objects))
                             : Text("SecondCopyAsideNoChanges"));
  texts << aside.join(u' ');
  return texts;
}

// The text with the paragraphs put before its last one (the question).
QString BeforeQuestion(const QString& text, const QStringList& paragraphs)
{
  if (paragraphs.isEmpty()) return text;
  const QString joined = paragraphs.join(QStringLiteral("\n\n"));
  const qsizetype last = text.lastIndexOf(QStringLiteral("\n\n"));
  if (last < 0) return joined + QStringLiteral("\n\n") + text;
  return text.left(last) + QStringLiteral("\n\n") + joined + text.mid(last);
}

// The newest copy of the settings file a restore kept ("zk.ini_bck",
// "zk.ini_bck2" ...) that names the company of NIP `nip` and holds its
// declaration data: where they are after another company's books came in
// and the company's own went back. Empty when there is none.
QString KeptDeclarationSettings(const QString& nip)
{
  const QString live = LiveSettingsFile();
  if (nip.isEmpty() || live.isEmpty()) return {};
  const QFileInfo liveInfo(live);
  const QString stem = liveInfo.fileName() + QStringLiteral("_bck");
  QFileInfoList copies = liveInfo.dir().entryInfoList({stem + u'*'}, QDir::Files, QDir::Time);
  for (const QFileInfo& copy : copies) {
    const QString number = copy.fileName().mid(stem.size());
    bool numbered = false;
    number.toInt(&numbered);
    if (!number.isEmpty() && !numbered) continue;
    try {
      TMySettings kept;
      kept.LoadFromFile(copy.absoluteFilePath());
      if (kept.CompanyVatid().trimmed() == nip && ClientCalls::HasDeclarationSettings(kept))
        return copy.absoluteFilePath();
    } catch (const std::exception&) {
    }
  }
  return {};
}

const char* RefusalKey(TLiveFileAccess access)
{
  return access == TLiveFileAccess::InUse ? "RestoreRefusedInUse" : "RestoreRefusedChanged";
}

}  // namespace

QString RestoreRefusal(int kind)
{
  QStringList files{LiveSettingsFile()};
  // A database restore may write the settings too (their company data).
  if (kind == 1) files.prepend(LiveDataFile());
  QString refusal;
  for (const QString& file : files) {
    const TLiveFileAccess access = LiveFileAccess(file);
    if (access != TLiveFileAccess::Write && refusal.isEmpty()) refusal = Text(RefusalKey(access), file);
  }
  // Files that may be two companies' (found by taking them over, too), or
  // restored books not written yet.
  const QString here = RestoreRefusalHere();
  return here.isEmpty() ? refusal : here;
}

QString BackupRefusal()
{
  return CompanyNotRead() ? VRT_LngStrW("GENERAL", "PairApartBackupRefused", CompanyPairApartText()) : QString();
}

QString CompanyText(const Backup::TCompanyIdentity& company)
{
  if (company.IsEmpty()) return Text("CompanyUnknown");
  const QString name = company.Name.isEmpty() ? Text("CompanyUnnamed") : company.Name;
  return company.Nip.isEmpty() ? name : Text("CompanyWithNip", name, company.Nip);
}

QString ContentsText(const Backup::TArchiveSummary& summary)
{
  QStringList lines{Text("ArchiveCompany", CompanyText(summary.Company))};
  if (summary.Kind == 1)
    lines << (summary.Years.isEmpty() ? Text("ArchiveNoBooks") : Text("ArchiveYears", YearsText(summary.Years)));
  return lines.join(QLatin1Char('\n'));
}

bool AskRestore(const char* section, const Backup::TArchiveSummary& summary, const Dbstorage::TDBStorageCore& store,
                bool& otherCompany, const QString& source)
{
  const Backup::TCompanyIdentity open = Backup::OpenCompany(store, *Settings());
  otherCompany = Backup::AreOtherCompanies(summary.Company, open);
  const bool database = summary.Kind == 1;
  QString question;
  if (otherCompany) {
    question = Text(database ? "OtherCompanyDataRestoreWarning" : "OtherCompanySettingsRestoreWarning",
                    CompanyText(summary.Company), CompanyText(open));
  } else {
    question = Text("RestoreQuestionContents", Text(database ? "KindData" : "KindSettings"),
                    CreatedText(summary.Created), ContentsText(summary)) +
               QStringLiteral("\n\n") + VRT_LngStrW(section, database ? "DataRestoreWarning" : "SettingsRestoreWarning");
  }
  question = BeforeQuestion(question, LossTexts(summary, store, source));
  return MsgBox(question, MB_YESNO | (otherCompany ? MB_ICONWARNING : MB_ICONQUESTION) | MB_DEFBUTTON2) == IDYES;
}

TSettingsFollow SettingsFollow(int kind, bool otherCompany)
{
  if (kind == 2) return otherCompany ? TSettingsFollow::KeepBooksCompany : TSettingsFollow::Nothing;
  if (otherCompany) return TSettingsFollow::TakeCompany;
  const TMySettings& settings = *Settings();
  const bool named = !settings.CompanyDescriptiveName().trimmed().isEmpty() || !settings.CompanyVatid().trimmed().isEmpty();
  return named ? TSettingsFollow::Nothing : TSettingsFollow::FillCompany;
}

bool FollowsBooks(const Dbstorage::TDBStorageCore& store, TSettingsFollow follow)
{
  const Zkdataspace::TCompany* company = Backup::NewestBookCompany(store);
  return follow != TSettingsFollow::Nothing && company != nullptr &&
         !(company->GetTaxpayerName().trimmed().isEmpty() && company->VatId.AsString().trimmed().isEmpty());
}

TFollowed FollowBooks(const Dbstorage::TDBStorageCore& store, TSettingsFollow follow,
                      const Backup::TRestoreSteps& steps)
{
  if (!FollowsBooks(store, follow)) return {};
  if (steps.Before) steps.Before();
  const Zkdataspace::TCompany* company = Backup::NewestBookCompany(store);
  const QString name = company->GetTaxpayerName().trimmed();
  const Backup::TCompanyIdentity identity{name, company->VatId.AsString().trimmed()};
  ClientCalls::CompanyToSettings(*company, *Settings());
  TFollowed followed;
  followed.Company = CompanyText(identity);
  // The archive carries no declaration data: the previous company's go.
  if (follow == TSettingsFollow::TakeCompany) {
    followed.DeclarationsCleared = ClientCalls::ClearDeclarationSettings(*Settings());
    // The company's own books back (a wrong restore undone): its
    // declaration data are in the settings copy that restore kept.
    followed.DeclarationsKept = KeptDeclarationSettings(identity.Nip);
  }
  Multistorage::TMultiStorage& storage = Multistorage::MultiStorage();
  Multistorage::TMultiStorageItem* item = storage.GetSelectedItem();
  if (follow == TSettingsFollow::TakeCompany && storage.GetMode() == Multistorage::TMultiStorage::ModeMultiple &&
      item != nullptr && !name.isEmpty()) {
    const QString previous = item->GetDescription();
    item->SetDescription(name);
    followed.Renamed = true;
    // Books held unwritten take the name in the list with them to disk.
    if (RestoredBooksHeld()) {
      HoldCompanyEntry(item, previous);
    } else if (!item->WriteInfo()) {
      WarnMsg(Text("ErrorCompanyNameNotSaved", name, item->GetName()));
    }
  }
  try {
    if (steps.After) steps.After();
  } catch (const std::exception& error) {
    followed.NotWritten = ReasonText(error);
  }
  followed.Held = RestoredBooksHeld();
  return followed;
}

void WriteRestoredBooks(const Dbstorage::TDBStorageCore& store, TSettingsFollow follow,
                        const std::function<void()>& writeData, TFollowed& followed)
{
  followed = {};
  if (!FollowsBooks(store, follow)) {
    if (writeData) writeData();
    return;
  }
  HoldRestoredBooks();
  followed = FollowBooks(store, follow, {});
  try {
    if (writeData) writeData();
  } catch (...) {
    followed.Held = RestoredBooksHeld();
    throw;
  }
  followed.Held = RestoredBooksHeld();
}

namespace {

// The text with what of the settings followed the books, and where the
// previous settings were kept.
QString WithFollowed(QString text, const TFollowed& followed, const QString& keptSettings)
{
  if (!followed.Company.isEmpty())
    text += QStringLiteral("\n\n") +
            Text(followed.Renamed ? "CompanyFollowsBooks" : "CompanySettingsFollowBooks", followed.Company);
  if (followed.DeclarationsCleared) text += QLatin1Char(' ') + Text("DeclarationSettingsCleared");
  if (!followed.DeclarationsKept.isEmpty())
    text += QStringLiteral("\n\n") + Text("DeclarationSettingsKept", followed.Company, followed.DeclarationsKept);
  if (followed.Held) {
    text += QLatin1Char(' ') + Text("CompanySettingsHeld");
  } else if (!followed.NotWritten.isEmpty()) {
    text += QLatin1Char(' ') + Text("CompanySettingsNotWritten", followed.NotWritten);
  }
  if (!keptSettings.isEmpty()) text += QLatin1Char(' ') + Text("SettingsKept", keptSettings);
  return text;
}

}  // namespace

QString RestoredText(const char* section, int kind, const QString& keptCopy, const TFollowed& followed,
                     const QString& keptSettings)
{
  const bool database = kind == 1;
  const QString text = keptCopy.isEmpty()
                           ? VRT_LngStrW(section, database ? "DataRestoredSuccessfully" : "SettingsRestoredSuccessfully")
                           : Text(database ? "DataRestoredKept" : "SettingsRestoredKept", keptCopy);
  return WithFollowed(text, followed, keptSettings);
}

QString NotWrittenText(int kind, const Backup::ENotWrittenAfterRestore& error, const TFollowed& followed,
                       const QString& keptSettings)
{
  QString reason;
  try {
    if (error.Cause()) std::rethrow_exception(error.Cause());
    reason = ReasonText(error);
  } catch (const std::exception& cause) {
    reason = SaveFailureReason(cause);
  }
  const bool database = kind == 1;
  const bool held = database && RestoredBooksHeld();
  // Held books whose pair write could not be put back: the data file on
  // disk may hold them already, so it is not said to hold the previous data.
  const bool apart = held && CompanyPairApart();
  QString text = Text(apart ? "DataRestoredNotWrittenApart"
                            : (database ? "DataRestoredNotWritten" : "SettingsRestoredNotWritten"),
                      reason);
  // Why the files could not be put back is said once, in its own paragraph.
  if (held)
    text += QStringLiteral("\n\n") +
            (apart ? Text("RestoredPairHeldApart", CompanyPairPutBackFailureText()) : Text("RestoredPairHeld"));
  // While the books are held no restore runs: the kept file is the way back
  // only once they are written.
  if (!error.KeptCopy().isEmpty())
    text += QStringLiteral("\n\n") +
            Text(held ? "DataKeptWhileHeld" : (database ? "DataKeptHowBack" : "SettingsKeptHowBack"), error.KeptCopy());
  return WithFollowed(text, followed, keptSettings);
}

QString SetAsideFailureText(const Backup::ESetAsideFailed& error)
{
  QString reason = Text("SetAsideCopyDiffers");
  if (error.Cause()) {
    try {
      std::rethrow_exception(error.Cause());
    } catch (const std::exception& cause) {
      reason = ReasonText(cause);
    }
  }
  const bool settings = !error.LiveFile().isEmpty() && error.LiveFile() == LiveSettingsFile();
  return Text(settings ? "ErrorSetAsideSettings" : "ErrorSetAside", error.LiveFile(), reason);
}

void TellRestoreFailure(const char* section, int kind, const std::exception& error)
{
  if (const auto* later = dynamic_cast<const Dbstorage::ELaterFormat*>(&error)) {
    ErrorMsg(VRT_LngStrW(section, "ErrorLaterArchive", QString::fromLatin1(later->Signature())));
  } else if (dynamic_cast<const Dbstorage::ECorruptedStorage*>(&error) != nullptr) {
    ErrorMsg(VRT_LngStrW(section, "ErrorInvalidArchive"));
  } else if (const auto* setAside = dynamic_cast<const Backup::ESetAsideFailed*>(&error)) {
    ErrorMsg(SetAsideFailureText(*setAside));
  } else if (const auto* notWritten = dynamic_cast<const Backup::ENotWrittenAfterRestore*>(&error)) {
    ErrorMsg(NotWrittenText(kind, *notWritten));
    GetXDI().RefreshWindows();
  } else {
    ShowException(error);
  }
}

}  // namespace BackupGui
