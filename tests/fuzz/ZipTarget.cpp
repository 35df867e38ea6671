// The first entry of a zip archive, within a small limit so that the fuzzer
// explores the reader rather than memory.
#include "tests/fuzz/FuzzTarget.h"

#include "platform/ZipArchive.h"

ZK_FUZZ_TARGET(Zip)
{
  try {
    Platform::UnzipFirstEntry(input, qint64(1) << 20);
  } catch (const Platform::EZipError&) {
  }
}
