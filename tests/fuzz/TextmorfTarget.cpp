// The string-conversion codecs on outside bytes: UTF-8, the 8-bit character
// sets, entities, Base64 and the form encoding.
#include "tests/fuzz/FuzzTarget.h"

#include "platform/Textmorf.h"

ZK_FUZZ_TARGET(Textmorf)
{
  const QString text = UTF8ToUnicode_2(input);
  UnicodeToUTF8_2(text);
  FilterEntitiesOut_2(text);
  FilterEntitiesIn_2(text, 0);
  Textmorf_Base64Decode_2(input);
  Textmorf_Base64Encode_2(input);
  EncodeHttpPost_2(input);
  FindCharset(input.left(64));
  for (const std::uint8_t code : {std::uint8_t(2), std::uint8_t(11), std::uint8_t(12), std::uint8_t(13)}) {
    const QString wide = ConvertToUnicode_2(input, code);
    ConvertFromUnicode_2(wide, code);
  }
}
