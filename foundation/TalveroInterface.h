#pragma once
// The boundary between the program and the translation library
// libtalvero.so: the types that cross it and the 76 entry points the library
// exports by name, with their parameter lists, in the order the client binds
// them. The library declares its exports from this list and the client its
// entry-point variables, so the two sides cannot drift apart.
//
// Both sides are built against the same Qt Core, which is one shared library
// in the process, so Qt values cross the boundary as they are: a header's
// texts are QByteArray/QString that either side may fill or release, a memory
// stream is a QByteArray, and the application object and windows are
// QObjects. Every other text crosses as a NUL-terminated buffer: 8-bit texts
// are UTF-8 (the system's 8-bit code page), UTF-16 texts are char16_t.
// Results go into buffers the caller allocates (`result`, `resultsize` in
// characters: bytes or UTF-16 units). The library raises nothing across the
// boundary: every failure is a result (false, -1, 0 or an empty text).
#include <QByteArray>
#include <QString>

#include <cstdint>

class QObject;

// The caller-owned header record of a language: the [HEAD] values "Symbol"
// and "Name" and the file the language was read from (empty for a resource or
// a stream). The library replaces whole fields, never writes into a text.
struct TLangHeader {
  QByteArray Symbol;
  QString Name;
  QByteArray FileName;
};
using PLangHeader = TLangHeader*;

// The hook applied to every language stream before it is parsed; it may
// rewrite the bytes, and false refuses the text.
using FnStreamDecoder = bool (*)(QByteArray* stream);

// Arrays of argument texts and of file paths (a null element is an empty text).
using PPAnsiChar = const char* const*;
using PPWChar = const char16_t* const*;

// The resource module named to VRT_SetResourceModule: the Qt resource root
// under which its language texts ("<root>/rcdata/<id>") and string-table
// texts ("<root>/stringtable/<id>") lie. Null names the program's own
// resources (root ":").
using TResourceModuleHandle = const char*;

// X(name, result, parameters) for every entry point, in binding order.
#define ZK_TALVERO_ENTRY_POINTS(X) \
  X(VRT_SetAppObject, void, (QObject * app)) \
  X(VRT_SetResourceModule, void, (TResourceModuleHandle rm)) \
  X(VRT_SetStreamDecoder, void, (::FnStreamDecoder sd)) \
  X(VRT_LoadShellHdr, bool, (const char* pathfile, PLangHeader hdr)) \
  X(VRT_LoadShellHdrRes, bool, (int32_t resid, PLangHeader hdr)) \
  X(VRT_LoadShellHdrMem, bool, (QByteArray * stream, PLangHeader hdr)) \
  X(VRT_LoadShell, bool, (const char* pathfile)) \
  X(VRT_LoadShellRes, bool, (int32_t resid)) \
  X(VRT_LoadShellMem, bool, (QByteArray * stream)) \
  X(VRT_LoadMultiPartShell, bool, (PPAnsiChar pathfiles, uint32_t count)) \
  X(VRT_LoadMultiPartShellRes, bool, (const int32_t* resids, uint32_t count)) \
  X(VRT_LoadMultiPartShellMem, bool, (QByteArray* const* streams, uint32_t count)) \
  X(VRT_SaveShell, bool, (const char* pathfile)) \
  X(VRT_SaveShellMem, bool, (QByteArray * stream)) \
  X(VRT_SaveShell_2, bool, (uint32_t shell, const char* pathfile)) \
  X(VRT_SaveShellMem_2, bool, (uint32_t shell, QByteArray* stream)) \
  X(VRT_BackupShell, void, ()) \
  X(VRT_RestoreShell, bool, ()) \
  X(VRT_BackupShell_2, void, (uint32_t shell)) \
  X(VRT_RestoreShell_2, bool, (uint32_t shell)) \
  X(VRT_UpdateMe, bool, (QObject * form)) \
  X(VRT_UpdateMeRes, void, (QObject * form)) \
  X(VRT_UpdateAll, void, ()) \
  X(VRT_GetStringW, bool, (const char* secname, const char* fldname, PPWChar args, uint32_t argc, \
                           char16_t* result, uint32_t resultsize)) \
  X(VRT_GetString, bool, (const char* secname, const char* fldname, PPAnsiChar args, uint32_t argc, \
                          char* result, uint32_t resultsize)) \
  X(VRT_GetStringResW, bool, (int32_t resid, PPWChar args, uint32_t argc, char16_t* result, uint32_t resultsize)) \
  X(VRT_GetStringRes, bool, (int32_t resid, PPAnsiChar args, uint32_t argc, char* result, uint32_t resultsize)) \
  X(VRT_GetListItemCount, int32_t, (uint32_t section, const char* fldname)) \
  X(VRT_GetListItemW, bool, (const char* secname, const char* fldname, uint32_t index, char16_t* result, \
                             uint32_t resultsize)) \
  X(VRT_GetListItem, bool, (const char* secname, const char* fldname, uint32_t index, char* result, \
                            uint32_t resultsize)) \
  X(VRT_GetListItemIndexW, int32_t, (const char* secname, const char* fldname, const char16_t* item)) \
  X(VRT_GetListItemIndex, int32_t, (const char* secname, const char* fldname, const char* item)) \
  X(VRT_GetStringW_2, bool, (uint32_t shell, const char* secname, const char* fldname, PPWChar args, \
                             uint32_t argc, char16_t* result, uint32_t resultsize)) \
  X(VRT_GetString_2, bool, (uint32_t shell, const char* secname, const char* fldname, PPAnsiChar args, \
                            uint32_t argc, char* result, uint32_t resultsize)) \
  X(VRT_GetStringResW_2, bool, (uint32_t shell, int32_t resid, PPWChar args, uint32_t argc, char16_t* result, \
                                uint32_t resultsize)) \
  X(VRT_GetStringRes_2, bool, (uint32_t shell, int32_t resid, PPAnsiChar args, uint32_t argc, char* result, \
                               uint32_t resultsize)) \
  X(VRT_GetListItemCount_2, int32_t, (uint32_t shell, uint32_t section, const char* fldname)) \
  X(VRT_GetListItemW_2, bool, (uint32_t shell, const char* secname, const char* fldname, uint32_t index, \
                               char16_t* result, uint32_t resultsize)) \
  X(VRT_GetListItem_2, bool, (uint32_t shell, const char* secname, const char* fldname, uint32_t index, \
                              char* result, uint32_t resultsize)) \
  X(VRT_GetListItemIndexW_2, int32_t, (uint32_t shell, const char* secname, const char* fldname, \
                                       const char16_t* item)) \
  X(VRT_GetListItemIndex_2, int32_t, (uint32_t shell, const char* secname, const char* fldname, const char* item)) \
  X(VRT_GetLangHeader, void, (PLangHeader hdr)) \
  X(VRT_GetDefaultFileName, void, (char* result, uint32_t resultsize)) \
  X(VRT_GetAvailableShellsCount, uint32_t, ()) \
  X(VRT_GetAvailableShellHdr_Indx, void, (uint32_t index, PLangHeader hdr)) \
  X(VRT_GetAvailableShellHdr_File, void, (const char* filename, PLangHeader hdr)) \
  X(VRT_LoadAvailableShellsHdrs, uint32_t, (const char* pathmask)) \
  X(VRT_RestoreDefaultLngFile, bool, (const char* dir)) \
  X(VRT_RestoreLngFile, bool, (const char* pathfile, int32_t resid)) \
  X(VRT_CreateNewShell, uint32_t, ()) \
  X(VRT_GetShellCount, uint32_t, ()) \
  X(VRT_ActivateShell, bool, (uint32_t index)) \
  X(VRT_GetActiveShell, uint32_t, ()) \
  X(VRT_GetShellHdr, bool, (uint32_t index, PLangHeader hdr)) \
  X(VRT_FreeShell, bool, (uint32_t index)) \
  X(VRT_FreeAllShells, bool, ()) \
  X(VRT_AddSection, uint32_t, (const char* name)) \
  X(VRT_DeleteSection, bool, (uint32_t index)) \
  X(VRT_GetSectionCount, uint32_t, ()) \
  X(VRT_GetSectionName, void, (uint32_t index, char* result, uint32_t resultsize)) \
  X(VRT_SetSectionName, bool, (uint32_t index, const char* name)) \
  X(VRT_GetSectionIndex, int32_t, (const char* name)) \
  X(VRT_SetSectionIndex, int32_t, (uint32_t section, uint32_t newindex)) \
  X(VRT_AddValue, int32_t, (uint32_t section, const char* name, const char16_t* text)) \
  X(VRT_DeleteValue, bool, (uint32_t section, uint32_t index)) \
  X(VRT_GetValueCount, uint32_t, (uint32_t section)) \
  X(VRT_GetValueName, void, (uint32_t section, uint32_t value, char* result, uint32_t resultsize)) \
  X(VRT_SetValueName, bool, (uint32_t section, uint32_t index, const char* name)) \
  X(VRT_GetValueIndex, int32_t, (uint32_t section, const char* value)) \
  X(VRT_SetValueIndex, int32_t, (uint32_t section, uint32_t value, uint32_t newindex)) \
  X(VRT_GetValue, void, (uint32_t section, uint32_t value, char* result, uint32_t resultsize)) \
  X(VRT_GetValueW, void, (uint32_t section, uint32_t value, char16_t* result, uint32_t resultsize)) \
  X(VRT_SetValue, bool, (uint32_t section, uint32_t value, const char* text)) \
  X(VRT_SetValueW, bool, (uint32_t section, uint32_t value, const char16_t* text)) \
  X(VRT_SetValueFromRaw, bool, (uint32_t section, uint32_t value, const char* text)) \
  X(VRT_SetValueFromRawW, bool, (uint32_t section, uint32_t value, const char16_t* text))

// The unsigned index that names nothing: the result of VRT_AddSection for a
// name that cannot be a section name (empty, blank, or with a line break).
inline constexpr uint32_t TalveroNoIndex = 0xFFFFFFFFu;

#define ZK_TALVERO_NAME(name, result, parameters) #name,
// The exported names, in binding order.
inline constexpr const char* TalveroEntryPointNames[] = {ZK_TALVERO_ENTRY_POINTS(ZK_TALVERO_NAME)};
#undef ZK_TALVERO_NAME
inline constexpr int TalveroEntryPointCount = int(sizeof(TalveroEntryPointNames) / sizeof(TalveroEntryPointNames[0]));
static_assert(TalveroEntryPointCount == 76, "the translation library exports exactly 76 entry points");
