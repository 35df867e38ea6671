/*
 * Looks up a language text and, when there are arguments, packs nine slots for it, unused ones as
 * empty strings, and passes the real count capped at nine.
 */
#include "foundation/internal/LangText.h"

#include "foundation/GuiTalvero.h"

#include <algorithm>

QString LangText(const char* section, const char* key, const QStringList& args)
{
  if (args.isEmpty()) return VRT_LngStrW(section, key);
  const PPWChar packed = VRT_StrArgsW(args.value(0), args.value(1), args.value(2), args.value(3), args.value(4),
                                     args.value(5), args.value(6), args.value(7), args.value(8));
  return VRT_LngStrW(section, key, packed, static_cast<uint32_t>(std::min<qsizetype>(args.size(), 9)));
}
