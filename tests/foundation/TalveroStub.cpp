// A stand-in for the translation library that exports every entry point with
// an empty body, so the client's binding can be tried without the real one.
// Built a second time with ZK_STUB_OMIT_LAST_EXPORT, it lacks the last entry
// point of the list (its body is exported under another name).
#include "foundation/TalveroInterface.h"

#ifdef ZK_STUB_OMIT_LAST_EXPORT
#define VRT_SetValueFromRawW VRT_SetValueFromRawW_Absent
#endif

#define ZK_STUB_ENTRY_POINT(name, result, parameters) \
  extern "C" __attribute__((visibility("default"))) result name parameters { return result(); }
ZK_TALVERO_ENTRY_POINTS(ZK_STUB_ENTRY_POINT)
