/*
 * Keeps two lists of language records, one for the program's interface and one for documents, and
 * ties each record to a shell by its DLL index. The VRT_ calls that read or change texts name no
 * shell and act on the active one, so the active shell is state shared by this code and its
 * callers. Registering builds a record, hands it to its list and sets its index: interface records
 * get index 0, document records a new shell into which their texts are loaded. Switching then
 * means finding a record by code and activating its index.
 */
#include "foundation/Languages.h"

#include "foundation/GuiTalvero.h"
#include "platform/Exception.h"

#include <array>
#include <memory>
#include <vector>

namespace {

// The code of the document language that BackToDocLang returns to; -1 when none is remembered.
int32_t RememberedDocLanguage = -1;

TLanguageRecord* AsLanguageRecord(TObject* object)
{
  // Null passes through; an object of another class throws instead of coming back as null.
  if (object == nullptr) return nullptr;
  auto* record = dynamic_cast<TLanguageRecord*>(object);
  if (record == nullptr) throw EInvalidCast(QStringLiteral("Invalid class typecast"));
  return record;
}

// Appends the record to the list, which owns it from then on.
TLanguageRecord* Register(TLanguageContainer& languages, std::unique_ptr<TLanguageRecord> record)
{
  TLanguageRecord* added = record.get();
  languages.Add(record.release());
  return added;
}

// Re-activates the shell that was active when it was made.
class TActiveShellKeeper {
public:
  TActiveShellKeeper() : FShell(VRT_GetActiveShell()) {}
  ~TActiveShellKeeper() { VRT_ActivateShell(FShell); }
  TActiveShellKeeper(const TActiveShellKeeper&) = delete;
  TActiveShellKeeper& operator=(const TActiveShellKeeper&) = delete;

private:
  uint32_t FShell;
};

bool ActivateIn(TLanguageContainer& languages, int32_t code)
{
  TLanguageRecord* record = languages.FindByCode(code);
  return record != nullptr && record->Activate();
}

std::unique_ptr<TLanguageRecord> ResourceRecord(int32_t code, const QList<int32_t>& resIDs)
{
  auto record = std::make_unique<TComplexLanguageRecord>();
  for (int32_t id : resIDs) record->AddResID(id);
  record->SetCode(code);
  return record;
}

std::unique_ptr<TLanguageRecord> ResourceRecord(int32_t code, int32_t resID)
{
  auto record = std::make_unique<TLanguageRecord>();
  record->SetResID(resID);
  record->SetCode(code);
  return record;
}

void RegisterGUILanguage(std::unique_ptr<TLanguageRecord> record)
{
  // Reads only the header, not the texts. The records registered here share index 0, so
  // FindByDLLIndex(0) on this list gives the first of them.
  record->LoadHeader();
  Register(GUILanguages(), std::move(record))->SetDLLIndex(0);
}

bool RegisterDocLanguage(std::unique_ptr<TLanguageRecord> record)
{
  TLanguageRecord* added = Register(DocLanguages(), std::move(record));
  // The order matters: loading names no shell, so the new one must be active before Load. The
  // record stays in the list even when Load gives false.
  added->SetDLLIndex(VRT_CreateNewShell());
  added->Activate();
  return added->Load();
}

// Adds the reference's sections and keys that the target lacks; true when any was added.
bool AddMissing(const TLanguageRecord& reference, const TLanguageRecord& target)
{
  // Sections and keys are matched by name, since their positions can differ between the two
  // shells. The shell a call is meant for has to be activated first, hence the constant switching.
  // Keys found in the target keep their text, even when it differs from the reference.
  bool changed = false;
  VRT_ActivateShell(reference.GetDLLIndex());
  // One count is enough for the loop, as only the target grows.
  const uint32_t sections = VRT_GetSectionCount();
  for (uint32_t s = 0; s < sections; ++s) {
    VRT_ActivateShell(reference.GetDLLIndex());
    const QByteArray name = VRT_GetSectionName2(s);
    VRT_ActivateShell(target.GetDLLIndex());
    int32_t targetSection = VRT_GetSectionIndex(name.constData());
    if (targetSection < 0) {
      const uint32_t added = VRT_AddSection(name.constData());
      if (added == TalveroNoIndex) continue;
      targetSection = static_cast<int32_t>(added);
      changed = true;
    }
    VRT_ActivateShell(reference.GetDLLIndex());
    const uint32_t keys = VRT_GetValueCount(s);
    for (uint32_t k = 0; k < keys; ++k) {
      VRT_ActivateShell(reference.GetDLLIndex());
      const QByteArray key = VRT_GetValueName2(s, k);
      const QString text = VRT_GetValueW2(s, k);
      VRT_ActivateShell(target.GetDLLIndex());
      if (VRT_GetValueIndex(targetSection, key.constData()) >= 0) continue;
      const int32_t added = VRT_AddValue(targetSection, key.constData(), u"");
      if (added < 0) continue;
      // The reference's text comes in the language-file notation; decoding it
      // stores the same value the reference holds (line breaks, tabs, "#").
      VRT_SetValueFromRawW(targetSection, added, reinterpret_cast<const char16_t*>(text.utf16()));
      changed = true;
    }
  }
  return changed;
}

// Deletes the target's sections and keys that the reference lacks; true when any was deleted.
bool DeleteSurplus(const TLanguageRecord& reference, const TLanguageRecord& target)
{
  bool changed = false;
  VRT_ActivateShell(target.GetDLLIndex());
  // The count is read anew each round, and s moves on only past a section that is kept. With A, B,
  // C and B surplus, deleting at index 1 brings C to index 1, where it is examined next. The
  // target must be active whenever the condition runs; the key loop follows the same scheme.
  for (uint32_t s = 0; s < VRT_GetSectionCount();) {
    const QByteArray name = VRT_GetSectionName2(s);
    VRT_ActivateShell(reference.GetDLLIndex());
    const int32_t referenceSection = VRT_GetSectionIndex(name.constData());
    VRT_ActivateShell(target.GetDLLIndex());
    if (referenceSection < 0) {
      VRT_DeleteSection(s);
      changed = true;
      continue;
    }
    for (uint32_t k = 0; k < VRT_GetValueCount(s);) {
      const QByteArray key = VRT_GetValueName2(s, k);
      VRT_ActivateShell(reference.GetDLLIndex());
      const bool known = VRT_GetValueIndex(referenceSection, key.constData()) >= 0;
      VRT_ActivateShell(target.GetDLLIndex());
      if (known) {
        ++k;
      } else {
        VRT_DeleteValue(s, k);
        changed = true;
      }
    }
    ++s;
  }
  return changed;
}

} // namespace

TLanguageRecord::~TLanguageRecord() = default;

QByteArray TLanguageRecord::GetFileName() const
{
  return FFileName;
}

int32_t TLanguageRecord::GetResID() const
{
  return FResID;
}

bool TLanguageRecord::Activate()
{
  return VRT_ActivateShell(FDLLIndex);
}

bool TLanguageRecord::Load()
{
  bool loaded = false;
  // A file name takes precedence over a resource; a record with neither loads nothing and gives
  // false.
  if (!FFileName.isEmpty())
    loaded = VRT_LoadShell(FFileName.constData());
  else if (FResID != 0)
    loaded = VRT_LoadShellRes(FResID);
  return TakeLoadedHeader(loaded);
}

bool TLanguageRecord::TakeLoadedHeader(bool loaded)
{
  TLangHeader header;
  VRT_GetLangHeader(&header);
  if (!loaded) return false;
  FName = header.Name;
  FISOCode = header.Symbol;
  // A record without a file name stays without one here, so Load, which tests the file name first,
  // still uses its resource.
  if (!FFileName.isEmpty()) FFileName = header.FileName;
  return true;
}

bool TLanguageRecord::LoadHeader()
{
  TLangHeader header;
  bool read = false;
  // Goes through the virtual getters, so a record of several parts gives the header of its first
  // part.
  const QByteArray fileName = GetFileName();
  if (!fileName.isEmpty())
    read = VRT_LoadShellHdr(fileName.constData(), &header);
  else if (GetResID() != 0)
    read = VRT_LoadShellHdrRes(GetResID(), &header);
  if (!read) return false;
  FName = header.Name;
  FISOCode = header.Symbol;
  FFileName = header.FileName;
  return true;
}

QByteArray TComplexLanguageRecord::GetFileName() const
{
  return FFileNames.isEmpty() ? QByteArray() : FFileNames.first();
}

int32_t TComplexLanguageRecord::GetResID() const
{
  return FResIDs.isEmpty() ? 0 : FResIDs.first();
}

bool TComplexLanguageRecord::Load()
{
  bool loaded = false;
  if (!FFileNames.isEmpty()) {
    // Holds pointers into the byte arrays of FFileNames, so that list must not change before the
    // load call returns.
    std::vector<const char*> paths;
    for (const QByteArray& path : FFileNames) paths.push_back(path.constData());
    loaded = VRT_LoadMultiPartShell(paths.data(), static_cast<uint32_t>(paths.size()));
  } else if (!FResIDs.isEmpty()) {
    loaded = VRT_LoadMultiPartShellRes(FResIDs.constData(), static_cast<uint32_t>(FResIDs.size()));
  }
  return TakeLoadedHeader(loaded);
}

TLanguageRecord* TLanguageContainer::getPointer(int index) const
{
  return AsLanguageRecord(TCommonContainer::getPointer(index));
}

TLanguageRecord* TLanguageContainer::getFirst() const
{
  return AsLanguageRecord(TCommonContainer::getFirst());
}

TLanguageRecord* TLanguageContainer::getLast() const
{
  return AsLanguageRecord(TCommonContainer::getLast());
}

TLanguageRecord* TLanguageContainer::GetActive() const
{
  return FindByDLLIndex(static_cast<int32_t>(VRT_GetActiveShell()));
}

TLanguageRecord* TLanguageContainer::FindByCode(int32_t code) const
{
  for (int i = 0; i < getCount(); ++i) {
    TLanguageRecord* record = getPointer(i);
    if (record->GetCode() == code) return record;
  }
  return nullptr;
}

TLanguageRecord* TLanguageContainer::FindByDLLIndex(int32_t index) const
{
  // GetActive casts an unsigned shell number, so 0xFFFFFFFF would arrive here as -1 and match no
  // record.
  if (index < 0) return nullptr;
  for (int i = 0; i < getCount(); ++i) {
    TLanguageRecord* record = getPointer(i);
    if (record->GetDLLIndex() == static_cast<uint32_t>(index)) return record;
  }
  return nullptr;
}

TLanguageContainer& GUILanguages()
{
  static TLanguageContainer languages;
  return languages;
}

TLanguageContainer& DocLanguages()
{
  static TLanguageContainer languages;
  return languages;
}

bool ActivateGUILang(int32_t code)
{
  return ActivateIn(GUILanguages(), code);
}

bool ActivateDocLang(int32_t code)
{
  return ActivateIn(DocLanguages(), code);
}

void LoadEmbeddedGUILang(int32_t code, int32_t resID)
{
  RegisterGUILanguage(ResourceRecord(code, resID));
}

void LoadEmbeddedGUILang(int32_t code, const QList<int32_t>& resIDs)
{
  RegisterGUILanguage(ResourceRecord(code, resIDs));
}

bool LoadEmbeddedDocLang(int32_t code, int32_t resID)
{
  return RegisterDocLanguage(ResourceRecord(code, resID));
}

bool LoadEmbeddedDocLang(int32_t code, const QList<int32_t>& resIDs)
{
  return RegisterDocLanguage(ResourceRecord(code, resIDs));
}

bool SwitchToGUILang(int32_t code)
{
  const TLanguageRecord* document = DocLanguages().GetActive();
  if (document == nullptr) return false;
  RememberedDocLanguage = document->GetCode();
  return ActivateGUILang(code);
}

void BackToDocLang()
{
  if (RememberedDocLanguage < 0) return;
  ActivateDocLang(RememberedDocLanguage);
  // Cleared so that a second call does nothing until SwitchToGUILang remembers a language again.
  RememberedDocLanguage = -1;
}

bool VerifyResource(const TLanguageRecord& reference, const TLanguageRecord& target)
{
  // Both helpers change the active shell; the keeper's destructor restores the caller's one on
  // return, also when a helper throws.
  const TActiveShellKeeper keeper;
  // Each result goes into its own variable, because || on the calls themselves would skip the
  // deletion once something was added.
  const bool added = AddMissing(reference, target);
  const bool deleted = DeleteSurplus(reference, target);
  return added || deleted;
}

QByteArray LanguageCodeToString(uint32_t code)
{
  static const std::array<const char*, 7> Symbols = {"PL", "EN", "DE", "IT", "SE", "NL", "ES"};
  // Codes index the table, so 2 gives DE; from 7 on the result is empty.
  return code < Symbols.size() ? QByteArray(Symbols[code]) : QByteArray();
}
