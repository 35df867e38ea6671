#include "app/CompaniesWithoutInfo.h"

#include "app/CompanyFiles.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MyApplication.h"
#include "foundation/MySettings.h"
#include "ledger/Book.h"
#include "ledger/Company.h"
#include "ledger/ZkDBStorage.h"
#include "ledger/ZkObjectTypes.h"
#include "platform/Exception.h"
#include "storage/MultiStorage.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <new>
#include <vector>

using Multistorage::MultiStorage;
using Multistorage::TMultiStorage;
using Multistorage::TMultiStorageItem;

namespace {

constexpr char Section[] = "MULTICOMPANYGUI";

QString Text(const char* key, const QStringList& args = {})
{
  return args.isEmpty() ? VRT_LngStrW(Section, key) : LngTextWithArgs(Section, key, args);
}

// The taxpayer of the store's newest book and the books' years.
void ReadDataFile(const QString& path, TFolderCompany& company)
{
  if (!QFileInfo(path).isFile()) return;
  try {
    Dbstorage::TZkDBStorage store;
    store.LoadFromFile(path);
    const Dbstorage::TGlobalContainer* books = store.FindContainer(Zkdataspace::ZkType::Book);
    const Dbstorage::TGlobalContainer* companies = store.FindContainer(Zkdataspace::ZkType::Company);
    if (books == nullptr) return;
    const Zkdataspace::TBook* newest = nullptr;
    for (int i = 0; i < books->GetCount(); ++i) {
      const auto* book = dynamic_cast<const Zkdataspace::TBook*>(books->GetObject(i));
      if (book == nullptr) continue;
      if (!company.Years.contains(std::int32_t(book->Year))) company.Years << std::int32_t(book->Year);
      if (newest == nullptr || book->Year >= std::int32_t(newest->Year)) newest = book;
    }
    std::sort(company.Years.begin(), company.Years.end());
    if (newest == nullptr || companies == nullptr) return;
    if (const auto* taxpayer = dynamic_cast<const Zkdataspace::TCompany*>(companies->FindById(newest->CompanyId)))
      company.Name = taxpayer->GetTaxpayerName().trimmed();
  } catch (const std::bad_alloc&) {
    // Too large to be read here: the settings may still name it.
  } catch (const Exception&) {
    // Damaged, cut or of a later version: the settings may still name it.
  }
}

QString SettingsCompanyName(const QString& path)
{
  if (!QFileInfo(path).isFile()) return {};
  try {
    TMySettings settings;
    settings.LoadFromFile(path);
    return settings.CompanyDescriptiveName().trimmed();
  } catch (const Exception&) {
    return {};
  }
}

QString YearsText(const QList<int>& years)
{
  QStringList texts;
  for (const int year : years) texts << QString::number(year);
  return texts.join(QStringLiteral(", "));
}

QString FolderOf(const QString& name)
{
  return MultiStorage().GetRootFolder() + u'/' + name;
}

// Each listed company whose info is missing takes its name from its files.
void NameListedWithoutInfo()
{
  const TMultiStorage& storage = MultiStorage();
  for (int i = 0; i < storage.ItemCount(); ++i) {
    TMultiStorageItem* item = storage.ItemAt(i);
    if (!item->InfoMissing() || !item->GetDescription().trimmed().isEmpty()) continue;
    item->SetDescription(FolderCompanyName(FolderCompany(item->GetFolder()), item->GetName()));
  }
}

}  // namespace

TFolderCompany FolderCompany(const QString& folder)
{
  TFolderCompany company;
  const QDir dir(folder);
  ReadDataFile(dir.filePath(MyApp()->DataFile()), company);
  if (company.Name.isEmpty()) company.Name = SettingsCompanyName(dir.filePath(MyApp()->IniFile()));
  return company;
}

QString FolderCompanyName(const TFolderCompany& company, const QString& name)
{
  return company.Name.isEmpty() ? Text("CompanyOfFolder", {name}) : company.Name;
}

QString FolderCompanyText(const TFolderCompany& company, const QString& name)
{
  const QString named = company.Name.isEmpty()
                            ? Text("UnnamedCompanyInFolder", {name})
                            : VRT_LngStrW("GENERAL", "CompanyNamedInList", VRT_StrArgsW(company.Name, name), 2);
  return company.Years.isEmpty() ? Text("CompanyWithoutBooks", {named})
                                 : Text("CompanyWithBooks", {named, YearsText(company.Years)});
}

void TellCompaniesWithoutInfo()
{
  TMultiStorage& storage = MultiStorage();
  if (storage.GetMode() != TMultiStorage::ModeMultiple) return;
  NameListedWithoutInfo();
  if (!CompanyFiles().OwnsCompanyFiles()) return;
  if (const TMultiStorageItem* open = storage.GetSelectedItem(); open != nullptr && open->InfoMissing())
    NotifyMsg(Text("OpenCompanyWithoutInfo", {open->GetName(), open->GetDescription()}));
  // The company open last could not be opened: which one is, and why.
  if (const QString& lost = storage.GetSelectedNotFound(); !lost.isEmpty()) {
    if (const TMultiStorageItem* open = storage.GetSelectedItem())
    {
      NotifyMsg(Text(storage.IsMarkedDeleted(lost) ? "SelectedCompanyDeleted" : "SelectedCompanyGone",
                     {lost, open->GetDescription(), open->GetName()}));
      // The company opened in its place is the one open last from now on.
      storage.SaveIndex(false);
    }
  }

  const QStringList apart = storage.GetFoldersWithoutInfo();
  if (apart.isEmpty()) return;
  QStringList lines;
  for (const QString& name : apart) lines << FolderCompanyText(FolderCompany(FolderOf(name)), name);
  const bool one = apart.size() == 1;
  const QString question = Text(one ? "CompanyWithoutInfoPrompt" : "CompaniesWithoutInfoPrompt",
                                {apart.join(QStringLiteral(", ")), lines.join(QStringLiteral("\r\n"))});
  const std::vector<TMsgButton> buttons = {
      {IDYES, Text("BringBackButton")},
      {IDNO, Text(one ? "LeaveDeletedButton" : "LeaveAllDeletedButton")},
      {IDCANCEL, Text("DecideLaterButton")},
  };
  // Bringing them back changes nothing of their data: Enter takes it.
  const int answer = ButtonsMsg(question, buttons, IDCANCEL, MB_ICONQUESTION | MB_DEFBUTTON1);
  for (const QString& name : apart) {
    if (answer == IDYES) BringCompanyBack(name);
    if (answer == IDNO) LeaveCompanyDeleted(name);
  }
}

void WriteMissingCompanyInfo()
{
  const TMultiStorage& storage = MultiStorage();
  TMultiStorageItem* open = storage.GetSelectedItem();
  if (storage.GetMode() != TMultiStorage::ModeMultiple || open == nullptr || !open->InfoMissing()) return;
  open->WriteInfo();
}

TMultiStorageItem* BringCompanyBack(const QString& name)
{
  TMultiStorage& storage = MultiStorage();
  if (!storage.GetFoldersWithoutInfo().contains(name)) return nullptr;
  const QString description = FolderCompanyName(FolderCompany(FolderOf(name)), name);
  TMultiStorageItem* item = storage.ListFolderWithoutInfo(name);
  item->SetDescription(description);
  if (!item->WriteInfo()) ErrorMsg(Text("ErrorWritingInfo", {QDir::toNativeSeparators(item->GetFolder())}));
  return item;
}

bool LeaveCompanyDeleted(const QString& name)
{
  if (MultiStorage().MarkFolderDeleted(name)) return true;
  ErrorMsg(Text("ErrorWritingDeletedMark", {QDir::toNativeSeparators(FolderOf(name))}));
  return false;
}
