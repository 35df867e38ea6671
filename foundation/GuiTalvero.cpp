/*
 * Binds the translation library's exports to global function pointers and wraps them as Qt string
 * calls. InitGUITalvero loads the file, resolves every name and installs the text lookup;
 * FreeGUITalvero undoes this, and the null pointers then make the wrappers return empty texts. The
 * VRT_LngStr families differ in 8-bit or UTF-16 text, key or id, active language or given shell,
 * and narrow down to four helpers that call the library on a fixed-size buffer. Arguments travel
 * through shared slots, so packing must come directly before its lookup, as in LngTextWithArgs.
 */
#include "foundation/GuiTalvero.h"

#include "platform/Exception.h"
#include "platform/SharedObjectFile.h"

#include <QFile>

#include <algorithm>
#include <array>

#include <dlfcn.h>

// Each name in the list becomes one global pointer, null until bound, which is the state the
// wrappers test before calling.
#define ZK_TALVERO_DEFINE(name, result, parameters) T##name name = nullptr;
ZK_TALVERO_ENTRY_POINTS(ZK_TALVERO_DEFINE)
#undef ZK_TALVERO_DEFINE

namespace {

constexpr int SlotCount = 9;

void* LibraryHandle = nullptr;

// The argument slots handed to every lookup with arguments, with the
// NUL-terminated views of them that cross the boundary.
struct TArgumentSlots {
  std::array<QByteArray, SlotCount> Ansi;
  std::array<QString, SlotCount> Wide;
  // Pointers into the strings above: an assignment to a string may change its buffer, so its view
  // must be taken again afterwards.
  std::array<const char*, SlotCount> AnsiView{};
  std::array<const char16_t*, SlotCount> WideView{};

  // Points every view at an empty, NUL-terminated text, so a lookup made before anything was
  // packed still hands over valid pointers.
  TArgumentSlots()
  {
    for (int i = 0; i < SlotCount; ++i) {
      AnsiView[i] = Ansi[i].constData();
      WideView[i] = reinterpret_cast<const char16_t*>(Wide[i].utf16());
    }
  }
};

TArgumentSlots& Slots()
{
  static TArgumentSlots argumentSlots;
  return argumentSlots;
}

// The library reads `count` entries of the array it is given; the argumentSlots hold
// nine, and any count above eight already means "no substitution".
uint32_t SlotArgumentCount(uint32_t count)
{
  return std::min<uint32_t>(count, SlotCount);
}

void ClearEntryPoints()
{
#define ZK_TALVERO_CLEAR(name, result, parameters) name = nullptr;
  ZK_TALVERO_ENTRY_POINTS(ZK_TALVERO_CLEAR)
#undef ZK_TALVERO_CLEAR
}

[[noreturn]] void CannotInitialize()
{
  throw Exception(QStringLiteral("Cannot initialize %1.").arg(QLatin1String(TalveroLibraryFileName)));
}

// Runs `call` on a result buffer of TalveroResultSize characters and returns
// the text before the first NUL.
template <typename TCall>
QByteArray ReadAnsi(TCall call)
{
  // Zero-filled beforehand, so a call that writes nothing yields an empty text. qstrnlen stops at
  // the capacity, so a result without a NUL keeps all 8192 bytes and the search does not run past
  // them.
  QByteArray buffer(TalveroResultSize, '\0');
  call(buffer.data(), TalveroResultSize);
  buffer.truncate(qstrnlen(buffer.constData(), TalveroResultSize));
  return buffer;
}

template <typename TCall>
QString ReadWide(TCall call)
{
  QString buffer(TalveroResultSize, QChar(0));
  call(reinterpret_cast<char16_t*>(buffer.data()), TalveroResultSize);
  const qsizetype end = buffer.indexOf(QChar(0));
  if (end >= 0) buffer.truncate(end);
  return buffer;
}

// Leading and trailing blanks and control characters removed.
QByteArray TrimName(const QByteArray& name)
{
  // For " ab" followed by a line feed, begin stops at 1 and end at 3, leaving "ab"; a name of
  // blanks alone becomes empty. The bytes are compared as unsigned because UTF-8 bytes from 128 up
  // are negative in a signed char and would pass for blanks.
  qsizetype begin = 0;
  qsizetype end = name.size();
  while (begin < end && static_cast<unsigned char>(name[begin]) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(name[end - 1]) <= 32) --end;
  return name.mid(begin, end - begin);
}

// Common end of the 8-bit section-and-key lookups. The shell number counts only when inShell is
// set, so 0 can be passed as a shell and is not a mark for the active language.
QByteArray StringA(uint32_t shell, bool inShell, const QByteArray& section, const QByteArray& key, PPAnsiChar args,
                   uint32_t argc)
{
  // Tests just the entry point about to be called; while the library is unbound it is null and the
  // answer is the empty text.
  if (inShell ? !VRT_GetString_2 : !VRT_GetString) return {};
  return ReadAnsi([&](char* result, uint32_t size) {
    if (inShell)
      VRT_GetString_2(shell, section.constData(), key.constData(), args, argc, result, size);
    else
      VRT_GetString(section.constData(), key.constData(), args, argc, result, size);
  });
}

QByteArray StringResA(uint32_t shell, bool inShell, int32_t id, PPAnsiChar args, uint32_t argc)
{
  if (inShell ? !VRT_GetStringRes_2 : !VRT_GetStringRes) return {};
  return ReadAnsi([&](char* result, uint32_t size) {
    if (inShell)
      VRT_GetStringRes_2(shell, id, args, argc, result, size);
    else
      VRT_GetStringRes(id, args, argc, result, size);
  });
}

QString StringW(uint32_t shell, bool inShell, const QByteArray& section, const QByteArray& key, PPWChar args,
                uint32_t argc)
{
  if (inShell ? !VRT_GetStringW_2 : !VRT_GetStringW) return {};
  return ReadWide([&](char16_t* result, uint32_t size) {
    if (inShell)
      VRT_GetStringW_2(shell, section.constData(), key.constData(), args, argc, result, size);
    else
      VRT_GetStringW(section.constData(), key.constData(), args, argc, result, size);
  });
}

QString StringResW(uint32_t shell, bool inShell, int32_t id, PPWChar args, uint32_t argc)
{
  if (inShell ? !VRT_GetStringResW_2 : !VRT_GetStringResW) return {};
  return ReadWide([&](char16_t* result, uint32_t size) {
    if (inShell)
      VRT_GetStringResW_2(shell, id, args, argc, result, size);
    else
      VRT_GetStringResW(id, args, argc, result, size);
  });
}

// Fills the first slot and, through the default arguments, empties the others, so texts packed
// earlier are gone after a one-argument lookup.
PPAnsiChar PackA(const QByteArray& argument)
{
  return VRT_StrArgsA(argument);
}

PPWChar PackW(const QString& argument)
{
  return VRT_StrArgsW(argument);
}

PPAnsiChar SlotsA()
{
  return Slots().AnsiView.data();
}

PPWChar SlotsW()
{
  return Slots().WideView.data();
}

} // namespace

// Every name is resolved before the pointers take new values. A failure drops an earlier binding
// as well: both failure paths call FreeGUITalvero before throwing, so a caller that catches the
// exception is left without any library texts.
void InitGUITalvero(const QString& path)
{
  // An empty path would make the loader hand back the program itself; a
  // library cut short would make it end the process with a bus error.
  void* handle = path.isEmpty() || !Platform::IsWholeSharedObject(path)
                     ? nullptr
                     : ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    FreeGUITalvero();
    CannotInitialize();
  }
  std::array<void*, TalveroEntryPointCount> addresses{};
  bool complete = true;
  for (int i = 0; i < TalveroEntryPointCount; ++i) {
    addresses[i] = ::dlsym(handle, TalveroEntryPointNames[i]);
    if (addresses[i] == nullptr) complete = false;
  }
  if (!complete) {
    ::dlclose(handle);
    FreeGUITalvero();
    CannotInitialize();
  }
  // Counts through the addresses in the order the macro expands the list, so
  // TalveroEntryPointNames must keep that same order: a swapped pair would bind a variable to
  // another function's address, and the cast would hide it.
  int next = 0;
#define ZK_TALVERO_BIND(name, result, parameters) name = reinterpret_cast<T##name>(addresses[next++]);
  ZK_TALVERO_ENTRY_POINTS(ZK_TALVERO_BIND)
#undef ZK_TALVERO_BIND
  // Loading the same file again only counted it once more; drop the earlier reference.
  if (LibraryHandle != nullptr) ::dlclose(LibraryHandle);
  LibraryHandle = handle;
  // Installed last, when every entry point it calls is bound.
  SetTextLookup(&TalveroTextLookup());
}

void FreeGUITalvero()
{
  // Removes the lookup only if it is this client's; one installed by other code stays. With
  // nothing loaded the remaining steps change nothing, so the call may be repeated.
  if (&TextLookup() == &TalveroTextLookup()) SetTextLookup(nullptr);
  ClearEntryPoints();
  if (LibraryHandle != nullptr) ::dlclose(LibraryHandle);
  LibraryHandle = nullptr;
}

bool IsGUITalveroLoaded()
{
  return LibraryHandle != nullptr;
}

PPAnsiChar VRT_StrArgsA(const QByteArray& a1, const QByteArray& a2, const QByteArray& a3, const QByteArray& a4,
                        const QByteArray& a5, const QByteArray& a6, const QByteArray& a7, const QByteArray& a8,
                        const QByteArray& a9)
{
  TArgumentSlots& argumentSlots = Slots();
  const std::array<const QByteArray*, SlotCount> values{&a1, &a2, &a3, &a4, &a5, &a6, &a7, &a8, &a9};
  for (int i = 0; i < SlotCount; ++i) {
    // VRT_StrArgsA("a", "b") leaves a and b in the first two slots and empty texts in the other
    // seven. The slots hold strings of their own, so the returned views outlive temporaries passed
    // in, until the next packing rewrites them.
    argumentSlots.Ansi[i] = *values[i];
    argumentSlots.AnsiView[i] = argumentSlots.Ansi[i].constData();
  }
  return argumentSlots.AnsiView.data();
}

PPWChar VRT_StrArgsW(const QString& a1, const QString& a2, const QString& a3, const QString& a4, const QString& a5,
                     const QString& a6, const QString& a7, const QString& a8, const QString& a9)
{
  TArgumentSlots& argumentSlots = Slots();
  const std::array<const QString*, SlotCount> values{&a1, &a2, &a3, &a4, &a5, &a6, &a7, &a8, &a9};
  for (int i = 0; i < SlotCount; ++i) {
    argumentSlots.Wide[i] = *values[i];
    argumentSlots.WideView[i] = reinterpret_cast<const char16_t*>(argumentSlots.Wide[i].utf16());
  }
  return argumentSlots.WideView.data();
}

QByteArray VRT_LngStr(const QByteArray& section, const QByteArray& key)
{
  // No arguments: a null array and a count of 0, with the slots left untouched.
  return StringA(0, false, section, key, nullptr, 0);
}

QByteArray VRT_LngStr(const QByteArray& section, const QByteArray& key, const QByteArray& argument)
{
  return StringA(0, false, section, key, PackA(argument), 1);
}

// The array parameter is unnamed because the shared slots are read directly: whatever was packed
// last gets filled in, whichever pointer is passed.
QByteArray VRT_LngStr(const QByteArray& section, const QByteArray& key, PPAnsiChar, uint32_t count)
{
  return StringA(0, false, section, key, SlotsA(), SlotArgumentCount(count));
}

QByteArray VRT_LngStr(int32_t id)
{
  return StringResA(0, false, id, nullptr, 0);
}

QByteArray VRT_LngStr(int32_t id, const QByteArray& argument)
{
  return StringResA(0, false, id, PackA(argument), 1);
}

QByteArray VRT_LngStr(int32_t id, PPAnsiChar, uint32_t count)
{
  return StringResA(0, false, id, SlotsA(), SlotArgumentCount(count));
}

QByteArray VRT_LngStr_2(uint32_t shell, const QByteArray& section, const QByteArray& key)
{
  return StringA(shell, true, section, key, nullptr, 0);
}

QByteArray VRT_LngStr_2(uint32_t shell, const QByteArray& section, const QByteArray& key, const QByteArray& argument)
{
  return StringA(shell, true, section, key, PackA(argument), 1);
}

QByteArray VRT_LngStr_2(uint32_t shell, const QByteArray& section, const QByteArray& key, PPAnsiChar, uint32_t count)
{
  return StringA(shell, true, section, key, SlotsA(), SlotArgumentCount(count));
}

QByteArray VRT_LngStr_2(uint32_t shell, int32_t id)
{
  return StringResA(shell, true, id, nullptr, 0);
}

QByteArray VRT_LngStr_2(uint32_t shell, int32_t id, const QByteArray& argument)
{
  return StringResA(shell, true, id, PackA(argument), 1);
}

QByteArray VRT_LngStr_2(uint32_t shell, int32_t id, PPAnsiChar, uint32_t count)
{
  return StringResA(shell, true, id, SlotsA(), SlotArgumentCount(count));
}

QString VRT_LngStrW(const QByteArray& section, const QByteArray& key)
{
  return StringW(0, false, section, key, nullptr, 0);
}

QString VRT_LngStrW(const QByteArray& section, const QByteArray& key, const QString& argument)
{
  return StringW(0, false, section, key, PackW(argument), 1);
}

QString VRT_LngStrW(const QByteArray& section, const QByteArray& key, PPWChar, uint32_t count)
{
  // Reads the UTF-16 slots, which are separate from the 8-bit ones: arguments packed with
  // VRT_StrArgsA do not show up here.
  return StringW(0, false, section, key, SlotsW(), SlotArgumentCount(count));
}

QString VRT_LngStrW(int32_t id)
{
  return StringResW(0, false, id, nullptr, 0);
}

QString VRT_LngStrW(int32_t id, const QString& argument)
{
  return StringResW(0, false, id, PackW(argument), 1);
}

QString VRT_LngStrW(int32_t id, PPWChar, uint32_t count)
{
  return StringResW(0, false, id, SlotsW(), SlotArgumentCount(count));
}

QString VRT_LngStrW_2(uint32_t shell, const QByteArray& section, const QByteArray& key)
{
  // A shell of 0 is handed on to the _2 entry point, unlike the 0 that VRT_LngStrW passes, which
  // is ignored.
  return StringW(shell, true, section, key, nullptr, 0);
}

QString VRT_LngStrW_2(uint32_t shell, const QByteArray& section, const QByteArray& key, const QString& argument)
{
  return StringW(shell, true, section, key, PackW(argument), 1);
}

QString VRT_LngStrW_2(uint32_t shell, const QByteArray& section, const QByteArray& key, PPWChar, uint32_t count)
{
  return StringW(shell, true, section, key, SlotsW(), SlotArgumentCount(count));
}

QString VRT_LngStrW_2(uint32_t shell, int32_t id)
{
  return StringResW(shell, true, id, nullptr, 0);
}

QString VRT_LngStrW_2(uint32_t shell, int32_t id, const QString& argument)
{
  return StringResW(shell, true, id, PackW(argument), 1);
}

QString VRT_LngStrW_2(uint32_t shell, int32_t id, PPWChar, uint32_t count)
{
  return StringResW(shell, true, id, SlotsW(), SlotArgumentCount(count));
}

QByteArray VRT_GetSectionName2(uint32_t section)
{
  if (!VRT_GetSectionName) return {};
  // Trimmed after the cut at the first NUL, so padding before the terminator goes as well.
  return TrimName(ReadAnsi([&](char* result, uint32_t size) { VRT_GetSectionName(section, result, size); }));
}

QByteArray VRT_GetValueName2(uint32_t section, uint32_t key)
{
  if (!VRT_GetValueName) return {};
  return TrimName(ReadAnsi([&](char* result, uint32_t size) { VRT_GetValueName(section, key, result, size); }));
}

QByteArray VRT_GetValue2(uint32_t section, uint32_t key)
{
  if (!VRT_GetValue) return {};
  // Not trimmed, unlike the names: blanks at either end of a value are kept.
  return ReadAnsi([&](char* result, uint32_t size) { VRT_GetValue(section, key, result, size); });
}

QString VRT_GetValueW2(uint32_t section, uint32_t key)
{
  if (!VRT_GetValueW) return {};
  return ReadWide([&](char16_t* result, uint32_t size) { VRT_GetValueW(section, key, result, size); });
}

QByteArray VRT_GetListItem2(const QByteArray& section, const QByteArray& key, uint32_t index)
{
  if (!VRT_GetListItem) return {};
  return ReadAnsi([&](char* result, uint32_t size) {
    VRT_GetListItem(section.constData(), key.constData(), index, result, size);
  });
}

QString VRT_GetListItemW2(const QByteArray& section, const QByteArray& key, uint32_t index)
{
  if (!VRT_GetListItemW) return {};
  return ReadWide([&](char16_t* result, uint32_t size) {
    VRT_GetListItemW(section.constData(), key.constData(), index, result, size);
  });
}

QByteArray VRT_GetListItem2(uint32_t shell, const QByteArray& section, const QByteArray& key, uint32_t index)
{
  if (!VRT_GetListItem_2) return {};
  return ReadAnsi([&](char* result, uint32_t size) {
    VRT_GetListItem_2(shell, section.constData(), key.constData(), index, result, size);
  });
}

QString VRT_GetListItemW2(uint32_t shell, const QByteArray& section, const QByteArray& key, uint32_t index)
{
  if (!VRT_GetListItemW_2) return {};
  return ReadWide([&](char16_t* result, uint32_t size) {
    VRT_GetListItemW_2(shell, section.constData(), key.constData(), index, result, size);
  });
}

QString TTalveroTextLookup::GetText(const QByteArray& section, const QByteArray& key) const
{
  return VRT_LngStrW(section, key);
}

QString TTalveroTextLookup::GetListItem(const QByteArray& section, const QByteArray& key, int index) const
{
  // A negative index is answered here, since the cast would turn -1 into 4294967295.
  return index < 0 ? QString() : VRT_GetListItemW2(section, key, static_cast<uint32_t>(index));
}

int TTalveroTextLookup::GetListItemIndex(const QByteArray& section, const QByteArray& key, const QString& item) const
{
  // Without the library the answer is -1, not 0, which could be read as an item's index.
  if (!VRT_GetListItemIndexW) return -1;
  return VRT_GetListItemIndexW(section.constData(), key.constData(), reinterpret_cast<const char16_t*>(item.utf16()));
}

// One object for the whole process: FreeGUITalvero compares its address with the installed
// lookup's to tell whether it is in use.
TTalveroTextLookup& TalveroTextLookup()
{
  static TTalveroTextLookup lookup;
  return lookup;
}

QString LngTextWithArgs(const QByteArray& section, const QByteArray& key, const QStringList& args)
{
  // An empty argument list takes the path below even with the library bound. In a shorter list
  // than nine, value() gives an empty text for the positions past its end.
  if (IsGUITalveroLoaded() && !args.isEmpty()) {
    const PPWChar packed = VRT_StrArgsW(args.value(0), args.value(1), args.value(2), args.value(3), args.value(4),
                                        args.value(5), args.value(6), args.value(7), args.value(8));
    return VRT_LngStrW(section, key, packed, static_cast<uint32_t>(std::min<qsizetype>(args.size(), 9)));
  }
  const QString pattern = TextLookup().GetText(section, key);
  QString result;
  // Moves on with each "%s": "%s of 100%%" with the one argument "7" gives "7 of 100%", and
  // "%s/%s" with "a" gives "a/". Inserted texts are not scanned again, so a "%s" inside an
  // argument stays as it is.
  qsizetype next = 0;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern.at(i);
    // At the last character this is a null QChar, so a lone "%" at the end is copied as it stands.
    const QChar following = i + 1 < pattern.size() ? pattern.at(i + 1) : QChar();
    if (c == u'%' && following == u's') {
      result += args.value(next++);
      ++i;
    } else if (c == u'%' && following == u'%') {
      result += u'%';
      ++i;
    } else {
      result += c;
    }
  }
  return result;
}
