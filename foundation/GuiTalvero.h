#pragma once
// The program's client of the translation library libtalvero.so: it loads
// the library from a path, binds its 76 exports by name into process-wide
// entry-point variables (named like the exports, of the types T<name>), and
// offers the wrappers through which the program asks for texts by section and
// key or by string-table id, in the active language or in a given shell, as
// 8-bit (UTF-8) or UTF-16 strings, with or without "%s" arguments. Window
// translation and shell management are called through the entry-point
// variables directly.
//
// Binding is all or nothing: a library that cannot be loaded, or lacks any of
// the 76 names, raises Exception("Cannot initialize libtalvero.so.") and
// leaves nothing bound. Once bound, the client is also the process-wide
// TTextLookup (foundation/TextLookup.h), so the foundation's helpers read the
// active language. The wrappers never fail: a missing section, key, id or
// shell, and a library that is not bound, give the empty text.
//
// GUI thread only: the nine argument slots of each kind are process-wide and
// unguarded, so a caller packs its arguments right before the one lookup that
// uses them.
#include "foundation/TalveroInterface.h"
#include "foundation/TextLookup.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

#define ZK_TALVERO_TYPE(name, result, parameters) using T##name = result(*) parameters;
ZK_TALVERO_ENTRY_POINTS(ZK_TALVERO_TYPE)
#undef ZK_TALVERO_TYPE

// The entry-point variables; null while the library is not bound.
#define ZK_TALVERO_VARIABLE(name, result, parameters) extern T##name name;
ZK_TALVERO_ENTRY_POINTS(ZK_TALVERO_VARIABLE)
#undef ZK_TALVERO_VARIABLE

// The file name of the library in the program folder.
inline constexpr char TalveroLibraryFileName[] = "libtalvero.so";
// The capacity, in characters, of every result the wrappers ask for.
inline constexpr uint32_t TalveroResultSize = 8192;

// Loads the library at `path` and binds all 76 entry points. A file the
// loader cannot take whole (missing, no library of this machine's class, cut
// short) fails without reaching the loader. On failure the client is left
// unbound (an earlier binding is dropped too) and Exception is raised. A
// second successful call replaces the earlier binding.
void InitGUITalvero(const QString& path);
// Unloads the library and clears every entry-point variable.
void FreeGUITalvero();
bool IsGUITalveroLoaded();

// Store the nine texts, in order, in the argument slots and return the slots
// for the lookups; unused slots are passed as empty texts.
PPAnsiChar VRT_StrArgsA(const QByteArray& a1 = {}, const QByteArray& a2 = {}, const QByteArray& a3 = {},
                        const QByteArray& a4 = {}, const QByteArray& a5 = {}, const QByteArray& a6 = {},
                        const QByteArray& a7 = {}, const QByteArray& a8 = {}, const QByteArray& a9 = {});
PPWChar VRT_StrArgsW(const QString& a1 = {}, const QString& a2 = {}, const QString& a3 = {}, const QString& a4 = {},
                     const QString& a5 = {}, const QString& a6 = {}, const QString& a7 = {}, const QString& a8 = {},
                     const QString& a9 = {});

// Texts by section and key or by string-table id. The forms with one argument
// pack it into the first slot (the other eight emptied); the forms with an
// argument array take the value VRT_StrArgsA/W returned and the count of
// arguments packed. The _2 forms read the shell of that index.
QByteArray VRT_LngStr(const QByteArray& section, const QByteArray& key);
QByteArray VRT_LngStr(const QByteArray& section, const QByteArray& key, const QByteArray& argument);
QByteArray VRT_LngStr(const QByteArray& section, const QByteArray& key, PPAnsiChar args, uint32_t count);
QByteArray VRT_LngStr(int32_t id);
QByteArray VRT_LngStr(int32_t id, const QByteArray& argument);
QByteArray VRT_LngStr(int32_t id, PPAnsiChar args, uint32_t count);
QByteArray VRT_LngStr_2(uint32_t shell, const QByteArray& section, const QByteArray& key);
QByteArray VRT_LngStr_2(uint32_t shell, const QByteArray& section, const QByteArray& key, const QByteArray& argument);
QByteArray VRT_LngStr_2(uint32_t shell, const QByteArray& section, const QByteArray& key, PPAnsiChar args,
                        uint32_t count);
QByteArray VRT_LngStr_2(uint32_t shell, int32_t id);
QByteArray VRT_LngStr_2(uint32_t shell, int32_t id, const QByteArray& argument);
QByteArray VRT_LngStr_2(uint32_t shell, int32_t id, PPAnsiChar args, uint32_t count);

QString VRT_LngStrW(const QByteArray& section, const QByteArray& key);
QString VRT_LngStrW(const QByteArray& section, const QByteArray& key, const QString& argument);
QString VRT_LngStrW(const QByteArray& section, const QByteArray& key, PPWChar args, uint32_t count);
QString VRT_LngStrW(int32_t id);
QString VRT_LngStrW(int32_t id, const QString& argument);
QString VRT_LngStrW(int32_t id, PPWChar args, uint32_t count);
QString VRT_LngStrW_2(uint32_t shell, const QByteArray& section, const QByteArray& key);
QString VRT_LngStrW_2(uint32_t shell, const QByteArray& section, const QByteArray& key, const QString& argument);
QString VRT_LngStrW_2(uint32_t shell, const QByteArray& section, const QByteArray& key, PPWChar args,
                      uint32_t count);
QString VRT_LngStrW_2(uint32_t shell, int32_t id);
QString VRT_LngStrW_2(uint32_t shell, int32_t id, const QString& argument);
QString VRT_LngStrW_2(uint32_t shell, int32_t id, PPWChar args, uint32_t count);

// Sections and keys of the active shell by position: names come back trimmed
// of blanks and control characters, values in the language-file notation.
QByteArray VRT_GetSectionName2(uint32_t section);
QByteArray VRT_GetValueName2(uint32_t section, uint32_t key);
QByteArray VRT_GetValue2(uint32_t section, uint32_t key);
QString VRT_GetValueW2(uint32_t section, uint32_t key);
// Item `index` of the ";"-terminated list of a key, in the active shell or in `shell`.
QByteArray VRT_GetListItem2(const QByteArray& section, const QByteArray& key, uint32_t index);
QString VRT_GetListItemW2(const QByteArray& section, const QByteArray& key, uint32_t index);
QByteArray VRT_GetListItem2(uint32_t shell, const QByteArray& section, const QByteArray& key, uint32_t index);
QString VRT_GetListItemW2(uint32_t shell, const QByteArray& section, const QByteArray& key, uint32_t index);

// The text of the key with "%s" filled by the arguments in order and "%%"
// standing for "%" (a missing argument fills nothing). The library answers a
// text with "%s" only together with its arguments, so with the library bound
// it fills them itself; otherwise the active text lookup's pattern is filled
// here. At most nine arguments are taken.
QString LngTextWithArgs(const QByteArray& section, const QByteArray& key, const QStringList& args);

// The active language of the library as the program's text lookup. Keys, like
// sections, match without regard to letter case here.
class TTalveroTextLookup : public TTextLookup {
public:
  QString GetText(const QByteArray& section, const QByteArray& key) const override;
  QString GetListItem(const QByteArray& section, const QByteArray& key, int index) const override;
  int GetListItemIndex(const QByteArray& section, const QByteArray& key, const QString& item) const override;
};

// The client's one lookup, installed by InitGUITalvero.
TTalveroTextLookup& TalveroTextLookup();
