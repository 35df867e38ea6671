// TBasicDataObject: the object's record in a data-file block.
//
// The record is the 4-byte id followed by every property's own encoding in
// list order, with nothing around or between them; neither the type (the block
// says it) nor the flags nor the sub-objects (each has a record of its own in
// its type's block) are part of it. The property kinds check every read, so a
// record cut short or a length past the block's end is ECorruptedStorage.
#include "datacore/BasicDataObject.h"

#include "datacore/StreamIO.h"

#include <cstddef>

void TBasicDataObject::WritePropertiesToStream(QIODevice* stream) const {
  for (int i = 0, count = Properties.Count(); i < count; ++i) {
    Properties.At(i)->WriteToStream(stream);
  }
}

void TBasicDataObject::ReadPropertiesFromStream(QIODevice* stream, const QByteArray& dataSignature) {
  for (int i = 0, count = Properties.Count(); i < count; ++i) {
    Properties.At(i)->ReadFromStream(stream, dataSignature);
  }
}

void TBasicDataObject::WriteToStream(QIODevice* stream) const {
  StreamIO::WriteLittleEndian<std::uint32_t>(stream, Id);
  WritePropertiesToStream(stream);
}

char* TBasicDataObject::PutRecordTo(char* out, char* end) const {
  if (end - out < static_cast<std::ptrdiff_t>(sizeof(std::uint32_t))) {
    return nullptr;
  }
  out = StreamIO::PutLittleEndian<std::uint32_t>(out, Id);
  for (int i = 0, count = Properties.Count(); i < count && out != nullptr; ++i) {
    out = Properties.At(i)->PutTo(out, end);
  }
  return out;
}

void TBasicDataObject::ReadFromStream(QIODevice* stream, const QByteArray& dataSignature) {
  Id = StreamIO::ReadLittleEndian<std::uint32_t>(stream);
  ReadPropertiesFromStream(stream, dataSignature);
}
