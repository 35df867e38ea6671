#pragma once
// The exported entry points of libtalvero.so and the helpers they share.
// Only the shared library's own sources include this header: the program
// reaches the entry points through the client's variables of the same names.
//
// Every entry point runs under the library's lock and catches everything:
// the library raises nothing across its interface and shows no message, so a
// failure is only ever its result (false, -1, 0, an empty text, or no effect).
#include "foundation/TalveroInterface.h"
#include "translation/LangHeader.h"
#include "translation/ShellTable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <mutex>

#define ZK_TALVERO_DECLARE(name, result, parameters) \
  extern "C" __attribute__((visibility("default"))) result name parameters;
ZK_TALVERO_ENTRY_POINTS(ZK_TALVERO_DECLARE)
#undef ZK_TALVERO_DECLARE

namespace Guitalvero::Export {

// A NUL-terminated text of the caller; null is the empty text.
QByteArray Text(const char* text);
QString WideText(const char16_t* text);

// The library's own copy of a call's argument texts. A null array or a count
// of 0 is no arguments; a null element is an empty text.
QStringList AnsiArgs(PPAnsiChar args, uint32_t argc);
QStringList WideArgs(PPWChar args, uint32_t argc);

// Copies a result into the caller's buffer of `size` characters: nothing for
// size 0 or a null buffer, otherwise at most size - 1 characters and a NUL. A
// text that does not fit is cut at a character boundary, so the caller never
// gets half of a UTF-8 sequence or of a UTF-16 surrogate pair.
void CopyResult(const QString& text, char* result, uint32_t size);
void CopyResult(const QString& text, char16_t* result, uint32_t size);
void CopyResult(const QByteArray& text, char* result, uint32_t size);

// The caller's header record and the library's header, field for field.
LangHeader FromCaller(const TLangHeader* header);
void ToCaller(const LangHeader& header, TLangHeader* target);

template <typename TResult, typename TCall>
TResult Guarded(TResult failure, TCall call) noexcept
{
  try {
    const std::lock_guard lock(Shells().Lock());
    return call();
  } catch (...) {
    return failure;
  }
}

template <typename TCall>
void Guarded(TCall call) noexcept
{
  try {
    const std::lock_guard lock(Shells().Lock());
    call();
  } catch (...) {
  }
}

// Runs `call` on the shell of a valid index; `failure` when it names none.
template <typename TResult, typename TCall>
TResult InShell(uint32_t shell, TResult failure, TCall call) noexcept
{
  return Guarded(failure, [&]() -> TResult {
    LanguageShell* found = Shells().Find(shell);
    return found != nullptr ? call(*found) : failure;
  });
}

// Runs `call` on the active shell.
template <typename TResult, typename TCall>
TResult InActiveShell(TResult failure, TCall call) noexcept
{
  return Guarded(failure, [&]() -> TResult { return call(Shells().Active()); });
}

} // namespace Guitalvero::Export
