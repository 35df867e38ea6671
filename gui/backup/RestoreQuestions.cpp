#include "gui/backup/RestoreQuestions.h"

#include "app/CompanySettings.h"
#include "foundation/DateTimeText.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "ledger/Company.h"
#include "storage/MultiStorage.h"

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

}  // namespace

QString CompanyText(const Backup::TCompanyIdentity& company)
{
  if (company.IsEmpty()) return Text("CompanyUnknown");
  const QString name = company.Name.isEmpty() ? Text("CompanyUnnamed") : company.Name;
  return company.Nip.isEmpty() ? name : Text("CompanyWithNip", name, company.Nip);
}

QString ContentsText(const Backup::TArchiveSummary& summary)
{
  QStringList lines{Text("ArchiveCompany", CompanyText(summary.Company))};
  if (summary.Kind == 1) {
    QStringList years;
    for (const int year : summary.Years) years << QString::number(year);
    lines << (years.isEmpty() ? Text("ArchiveNoBooks") : Text("ArchiveYears", years.join(QStringLiteral(", "))));
  }
  return lines.join(QLatin1Char('\n'));
}

bool AskRestore(const char* section, const Backup::TArchiveSummary& summary, const Dbstorage::TDBStorageCore& store,
                bool& otherCompany)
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

TFollowed FollowBooks(const Dbstorage::TDBStorageCore& store, TSettingsFollow follow)
{
  if (!FollowsBooks(store, follow)) return {};
  const Zkdataspace::TCompany* company = Backup::NewestBookCompany(store);
  const QString name = company->GetTaxpayerName().trimmed();
  const Backup::TCompanyIdentity identity{name, company->VatId.AsString().trimmed()};
  ClientCalls::CompanyToSettings(*company, *Settings());
  TFollowed followed;
  followed.Company = CompanyText(identity);
  Multistorage::TMultiStorage& storage = Multistorage::MultiStorage();
  Multistorage::TMultiStorageItem* item = storage.GetSelectedItem();
  if (follow == TSettingsFollow::TakeCompany && storage.GetMode() == Multistorage::TMultiStorage::ModeMultiple &&
      item != nullptr && !name.isEmpty()) {
    item->SetDescription(name);
    followed.Renamed = true;
    if (!item->WriteInfo()) WarnMsg(Text("ErrorCompanyNameNotSaved", item->GetFolder()));
  }
  return followed;
}

QString RestoredText(const char* section, int kind, const QString& keptCopy, const TFollowed& followed,
                     const QString& keptSettings)
{
  const bool database = kind == 1;
  QString text = keptCopy.isEmpty()
                     ? VRT_LngStrW(section, database ? "DataRestoredSuccessfully" : "SettingsRestoredSuccessfully")
                     : Text(database ? "DataRestoredKept" : "SettingsRestoredKept", keptCopy);
  if (!followed.Company.isEmpty())
    text += QStringLiteral("\n\n") +
            Text(followed.Renamed ? "CompanyFollowsBooks" : "CompanySettingsFollowBooks", followed.Company);
  if (!keptSettings.isEmpty()) text += QLatin1Char(' ') + Text("SettingsKept", keptSettings);
  return text;
}

}  // namespace BackupGui
