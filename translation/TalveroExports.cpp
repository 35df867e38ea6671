// The entry points of libtalvero.so for set-up, headers and language files,
// loads, shell management, texts, lists and window translation.
#include "translation/internal/TalveroExport.h"

#include "translation/AnsiText.h"
#include "translation/LanguageFiles.h"
#include "translation/LibrarySettings.h"
#include "translation/ResourceModule.h"
#include "translation/WindowTranslation.h"

#include <memory>

using namespace Guitalvero;
using namespace Guitalvero::Export;

namespace {

// The resource module named by the last VRT_SetResourceModule, kept alive
// while it is the library's module.
std::unique_ptr<TQtResourceModule>& NamedResourceModule()
{
  static std::unique_ptr<TQtResourceModule> module;
  // Holds null while the library uses the host's resources or before a module has been named.
  return module;
}

template <typename TRead>
bool ReadHeader(PLangHeader hdr, TRead read)
{
  // Without a record to fill, the source is not read at all.
  if (hdr == nullptr) return false;
  // The copy starts with the caller's own values, so a field that `read` leaves alone comes back
  // unchanged.
  LangHeader header = FromCaller(hdr);
  const bool result = read(header);
  // Done whatever the result is, so fields set before a failed read also reach the caller.
  ToCaller(header, hdr);
  return result;
}

QList<QByteArray> Paths(PPAnsiChar pathfiles, uint32_t count)
{
  QList<QByteArray> paths;
  // A null entry becomes an empty path instead of being dropped, so the other paths keep their
  // positions; the first position matters when parts are joined.
  for (uint32_t i = 0; pathfiles != nullptr && i < count; ++i) paths.append(Text(pathfiles[i]));
  return paths;
}

} // namespace

// Set-up.

void VRT_SetAppObject(QObject* app)
{
  // Only the pointer is stored, and ownership stays with the caller. Null means that no windows
  // are translated all at once.
  Guarded([&] { SetAppObject(app); });
}

void VRT_SetResourceModule(TResourceModuleHandle rm)
{
  Guarded([&] {
    std::unique_ptr<TQtResourceModule> module;
    // `rm` is taken as the UTF-8 text of a resource root and copied into the new module, so the
    // caller's string need not outlive the call.
    if (rm != nullptr) module = std::make_unique<TQtResourceModule>(QString::fromUtf8(rm));
    // The settings must point to the new module before the next line destroys the old one, or they
    // would be left with a dangling pointer. With a null `rm`, get() is null and the host's
    // resources come back.
    SetResourceModule(module.get());
    NamedResourceModule() = std::move(module);
  });
}

// The leading "::" picks the plain callback type of the library's interface; Guitalvero has a
// std::function type of the same name.
void VRT_SetStreamDecoder(::FnStreamDecoder sd)
{
  Guarded([&] {
    // Null must become an empty function. A lambda around a null pointer would count as a set
    // decoder, and the next load would call through it.
    if (sd == nullptr)
      SetStreamDecoder({});
    else
      SetStreamDecoder([sd](TMemoryStream& stream) { return sd(&stream); });
  });
}

// Headers and language files.

bool VRT_LoadShellHdr(const char* pathfile, PLangHeader hdr)
{
  return Guarded(false, [&] {
    // The text is read for its header only; no shell is involved, so the active one keeps its
    // texts.
    return ReadHeader(hdr, [&](LangHeader& header) { return ReadHeaderFromFile(Text(pathfile), header); });
  });
}

bool VRT_LoadShellHdrRes(int32_t resid, PLangHeader hdr)
{
  return Guarded(false, [&] {
    return ReadHeader(hdr, [&](LangHeader& header) { return ReadHeaderFromResource(resid, header); });
  });
}

bool VRT_LoadShellHdrMem(QByteArray* stream, PLangHeader hdr)
{
  return Guarded(false, [&] {
    // The null test comes first, so a missing stream leaves the caller's record untouched.
    return stream != nullptr &&
           ReadHeader(hdr, [&](LangHeader& header) { return ReadHeaderFromStream(*stream, header); });
  });
}

void VRT_GetLangHeader(PLangHeader hdr)
{
  // ToCaller ignores a null `hdr`, so no test is needed here.
  Guarded([&] { ToCaller(Shells().Active().Header(), hdr); });
}

void VRT_GetDefaultFileName(char* result, uint32_t resultsize)
{
  Guarded([&] { CopyResult(DefaultFileName(), result, resultsize); });
}

uint32_t VRT_LoadAvailableShellsHdrs(const char* pathmask)
{
  // The scan fills the list that the three entries below read, so call it before asking for a
  // count or a header.
  return Guarded(0u, [&] { return AvailableHeaders().ScanLanguageFiles(Text(pathmask)); });
}

uint32_t VRT_GetAvailableShellsCount()
{
  return Guarded(0u, [&] { return AvailableHeaders().Count(); });
}

void VRT_GetAvailableShellHdr_Indx(uint32_t index, PLangHeader hdr)
{
  // An index past the list leaves the record as it was.
  Guarded([&] {
    if (const LangHeader* header = AvailableHeaders().FindAvailableHeader(index)) ToCaller(*header, hdr);
  });
}

void VRT_GetAvailableShellHdr_File(const char* filename, PLangHeader hdr)
{
  Guarded([&] {
    // A file name that is not in the list leaves the record as it was, so a caller that has to
    // know should clear the record first.
    if (const LangHeader* header = AvailableHeaders().FindAvailableHeaderByFile(Text(filename)))
      ToCaller(*header, hdr);
  });
}

bool VRT_RestoreDefaultLngFile(const char* dir)
{
  return Guarded(false, [&] { return RestoreDefaultLanguageFile(Text(dir)); });
}

bool VRT_RestoreLngFile(const char* pathfile, int32_t resid)
{
  // Writes no shell; the resource number says which stored language file `pathfile` is restored
  // from.
  return Guarded(false, [&] { return RestoreLanguageFile(Text(pathfile), resid); });
}

// Loads into the active shell.

bool VRT_LoadShell(const char* pathfile)
{
  return InActiveShell(false, [&](LanguageShell& shell) { return shell.LoadFile(Text(pathfile)); });
}

bool VRT_LoadShellRes(int32_t resid)
{
  return InActiveShell(false, [&](LanguageShell& shell) { return shell.LoadResource(resid); });
}

bool VRT_LoadShellMem(QByteArray* stream)
{
  // The null test has to stay on the left, since the stream is dereferenced right after it.
  return InActiveShell(false, [&](LanguageShell& shell) { return stream != nullptr && shell.LoadStream(*stream); });
}

bool VRT_LoadMultiPartShell(PPAnsiChar pathfiles, uint32_t count)
{
  return InActiveShell(false, [&](LanguageShell& shell) {
    // A null array or a count of 0 is refused before any load starts, so the shell is not loaded
    // with an empty joined text.
    return pathfiles != nullptr && count != 0 && shell.LoadFiles(Paths(pathfiles, count));
  });
}

bool VRT_LoadMultiPartShellRes(const int32_t* resids, uint32_t count)
{
  return InActiveShell(false, [&](LanguageShell& shell) {
    if (resids == nullptr || count == 0) return false;
    // The pointer range is copied into a list, so the caller's array is needed only during the
    // call.
    return shell.LoadResources(QList<int>(resids, resids + count));
  });
}

bool VRT_LoadMultiPartShellMem(QByteArray* const* streams, uint32_t count)
{
  return InActiveShell(false, [&](LanguageShell& shell) {
    if (streams == nullptr || count == 0) return false;
    // Copies the pointers, not the streams, so each stream must stay alive until the load is done.
    return shell.LoadStreams(QList<TMemoryStream*>(streams, streams + count));
  });
}

// Shell management.

uint32_t VRT_CreateNewShell()
{
  // Failure needs its own marker because 0 is a valid shell index. The new shell is not made
  // active; that takes VRT_ActivateShell.
  return Guarded(TalveroNoIndex, [] { return Shells().CreateNewShell(); });
}

uint32_t VRT_GetShellCount()
{
  // This is no upper bound for indexes: after freeing shell 0 of two, the count is 1 but the
  // remaining shell has index 1.
  return Guarded(0u, [] { return Shells().GetShellCount(); });
}

bool VRT_ActivateShell(uint32_t index)
{
  // An index whose shell was freed is refused like one past the end, and the active shell stays.
  return Guarded(false, [&] { return Shells().ActivateShell(index); });
}

uint32_t VRT_GetActiveShell()
{
  return Guarded(0u, [] { return Shells().GetActiveShell(); });
}

bool VRT_GetShellHdr(uint32_t index, PLangHeader hdr)
{
  return InShell(index, false, [&](LanguageShell& shell) {
    // A null `hdr` is ignored and the answer is still true, so the call can also be used just to
    // test an index.
    ToCaller(shell.Header(), hdr);
    return true;
  });
}

bool VRT_FreeShell(uint32_t index)
{
  // Read the active index again after this call, since the first occupied slot becomes active even
  // when another shell was freed.
  return Guarded(false, [&] { return Shells().FreeShell(index); });
}

bool VRT_FreeAllShells()
{
  // Indexes the caller has kept lose their meaning here: 0 now names a new, empty shell.
  return Guarded(false, [] { return Shells().FreeAllShells(); });
}

// Texts by section and key, and string-table texts. A valid shell answers
// true also for a missing section or key (the text is then empty).

bool VRT_GetStringW_2(uint32_t shell, const char* secname, const char* fldname, PPWChar args, uint32_t argc,
                      char16_t* result, uint32_t resultsize)
{
  return InShell(shell, false, [&](LanguageShell& found) {
    // The arguments are converted before the lookup and fill the places that FormatArgs finds in
    // the text.
    CopyResult(found.GetString(Text(secname), Text(fldname), WideArgs(args, argc)), result, resultsize);
    return true;
  });
}

bool VRT_GetString_2(uint32_t shell, const char* secname, const char* fldname, PPAnsiChar args, uint32_t argc,
                     char* result, uint32_t resultsize)
{
  return InShell(shell, false, [&](LanguageShell& found) {
    // Differs from the wide form only in converting the arguments from ANSI and the result back to
    // it; the lookup is the same.
    CopyResult(found.GetString(Text(secname), Text(fldname), AnsiArgs(args, argc)), result, resultsize);
    return true;
  });
}

bool VRT_GetStringW(const char* secname, const char* fldname, PPWChar args, uint32_t argc, char16_t* result,
                    uint32_t resultsize)
{
  // Forms without "_2" look up the active index and go through the indexed form, so both follow
  // the same path.
  return VRT_GetStringW_2(VRT_GetActiveShell(), secname, fldname, args, argc, result, resultsize);
}

bool VRT_GetString(const char* secname, const char* fldname, PPAnsiChar args, uint32_t argc, char* result,
                   uint32_t resultsize)
{
  return VRT_GetString_2(VRT_GetActiveShell(), secname, fldname, args, argc, result, resultsize);
}

bool VRT_GetStringResW_2(uint32_t shell, int32_t resid, PPWChar args, uint32_t argc, char16_t* result,
                         uint32_t resultsize)
{
  return InShell(shell, false, [&](LanguageShell& found) {
    // The text comes from the library's resource module and not from the shell's sections, yet the
    // index must still name a shell for the call to succeed.
    CopyResult(found.GetStringRes(resid, WideArgs(args, argc)), result, resultsize);
    return true;
  });
}

bool VRT_GetStringRes_2(uint32_t shell, int32_t resid, PPAnsiChar args, uint32_t argc, char* result,
                        uint32_t resultsize)
{
  return InShell(shell, false, [&](LanguageShell& found) {
    CopyResult(found.GetStringRes(resid, AnsiArgs(args, argc)), result, resultsize);
    return true;
  });
}

bool VRT_GetStringResW(int32_t resid, PPWChar args, uint32_t argc, char16_t* result, uint32_t resultsize)
{
  return VRT_GetStringResW_2(VRT_GetActiveShell(), resid, args, argc, result, resultsize);
}

bool VRT_GetStringRes(int32_t resid, PPAnsiChar args, uint32_t argc, char* result, uint32_t resultsize)
{
  return VRT_GetStringRes_2(VRT_GetActiveShell(), resid, args, argc, result, resultsize);
}

// Lists: items each ended by ";".

bool VRT_GetListItemW_2(uint32_t shell, const char* secname, const char* fldname, uint32_t index, char16_t* result,
                        uint32_t resultsize)
{
  return InShell(shell, false, [&](LanguageShell& found) {
    // An index past the last item gives an empty text and still true, just as an empty item does;
    // VRT_GetListItemCount_2 gives the valid range.
    CopyResult(found.GetListItem(Text(secname), Text(fldname), index), result, resultsize);
    return true;
  });
}

bool VRT_GetListItem_2(uint32_t shell, const char* secname, const char* fldname, uint32_t index, char* result,
                       uint32_t resultsize)
{
  return InShell(shell, false, [&](LanguageShell& found) {
    CopyResult(found.GetListItem(Text(secname), Text(fldname), index), result, resultsize);
    return true;
  });
}

bool VRT_GetListItemW(const char* secname, const char* fldname, uint32_t index, char16_t* result, uint32_t resultsize)
{
  return VRT_GetListItemW_2(VRT_GetActiveShell(), secname, fldname, index, result, resultsize);
}

bool VRT_GetListItem(const char* secname, const char* fldname, uint32_t index, char* result, uint32_t resultsize)
{
  return VRT_GetListItem_2(VRT_GetActiveShell(), secname, fldname, index, result, resultsize);
}

int32_t VRT_GetListItemIndexW_2(uint32_t shell, const char* secname, const char* fldname, const char16_t* item)
{
  return InShell(shell, -1, [&](LanguageShell& found) {
    // The result is the position of the first item equal to `item` regardless of case. An absent
    // item and an invalid shell both give -1.
    return found.GetListItemIndex(Text(secname), Text(fldname), WideText(item));
  });
}

int32_t VRT_GetListItemIndex_2(uint32_t shell, const char* secname, const char* fldname, const char* item)
{
  return InShell(shell, -1, [&](LanguageShell& found) {
    return found.GetListItemIndex(Text(secname), Text(fldname), FromAnsi(Text(item)));
  });
}

int32_t VRT_GetListItemIndexW(const char* secname, const char* fldname, const char16_t* item)
{
  return VRT_GetListItemIndexW_2(VRT_GetActiveShell(), secname, fldname, item);
}

int32_t VRT_GetListItemIndex(const char* secname, const char* fldname, const char* item)
{
  return VRT_GetListItemIndex_2(VRT_GetActiveShell(), secname, fldname, item);
}

int32_t VRT_GetListItemCount_2(uint32_t shell, uint32_t section, const char* fldname)
{
  return InShell(shell, -1, [&](LanguageShell& found) {
    // Checked while still unsigned, so a number too large for int is turned away before the cast
    // in the next line.
    if (section >= static_cast<uint32_t>(found.Sections().Count())) return -1;
    return found.GetListItemCount(static_cast<int>(section), Text(fldname));
  });
}

int32_t VRT_GetListItemCount(uint32_t section, const char* fldname)
{
  return VRT_GetListItemCount_2(VRT_GetActiveShell(), section, fldname);
}

// Window translation, on the active shell. These entries take no lock: the
// hooks of a window run the program's own code, which asks the library for
// texts again.

namespace {

// The type of `failure` sets the result type. Exceptions end here, as none may cross the library's
// C-style boundary; noexcept makes that a fixed promise.
template <typename TResult, typename TCall>
TResult Unlocked(TResult failure, TCall call) noexcept
{
  try {
    return call();
  } catch (...) {
    return failure;
  }
}

// The library's start: every successful load applies the new texts to every
// window the application object owns.
const bool WindowsFollowLoads = (SetShellLoadedHandler([](LanguageShell& shell) { UpdateAllWindows(shell); }), true);

} // namespace

bool VRT_UpdateMe(QObject* form)
{
  return Unlocked(false, [&] { return UpdateWindow(Shells().Active(), form); });
}

void VRT_UpdateMeRes(QObject* form)
{
  Unlocked(false, [&] {
    // ApplyTagTexts gives no result to pass on; the true below only satisfies Unlocked, which
    // needs a value, and is then dropped.
    ApplyTagTexts(Shells().Active(), form);
    return true;
  });
}

void VRT_UpdateAll()
{
  Unlocked(false, [&] {
    // Runs the same update as the handler that follows a successful load, so this entry is for
    // windows that were created or changed since then.
    UpdateAllWindows(Shells().Active());
    return true;
  });
}
