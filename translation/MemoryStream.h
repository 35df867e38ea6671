#pragma once
// A caller's memory stream of language text: the bytes it holds, from the
// start of its memory up to its size. Parsers always read it from its start;
// the stream decoder may rewrite it in place.
#include <QByteArray>

namespace Guitalvero {

using TMemoryStream = QByteArray;

} // namespace Guitalvero
