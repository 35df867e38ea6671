#pragma once
// One fuzz target: a function that feeds one input to a reader and must
// return without crashing, hanging or tripping a sanitizer, whatever the
// bytes. Built two ways from the same source:
//
//   - with ZK_FUZZ_LIBFUZZER (clang, -fsanitize=fuzzer): the target is the
//     executable's LLVMFuzzerTestOneInput;
//   - otherwise it registers under its name, and zk_fuzz_replay runs the
//     target's seed and crash corpus through it in every build, so a crash
//     once found stays fixed.
#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace ZkFuzz {

using TTarget = void (*)(const QByteArray& input);

// Registers a target for the replay; the result only forces the call.
bool Register(const char* name, TTarget target);
// The registered target of that name, or null.
TTarget Find(const char* name);

} // namespace ZkFuzz

#ifdef ZK_FUZZ_LIBFUZZER
#define ZK_FUZZ_TARGET(name)                                                               \
  static void name##Run(const QByteArray& input);                                          \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)        \
  {                                                                                        \
    name##Run(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))); \
    return 0;                                                                              \
  }                                                                                        \
  static void name##Run(const QByteArray& input)
#else
#define ZK_FUZZ_TARGET(name)                                                               \
  static void name##Run(const QByteArray& input);                                          \
  [[maybe_unused]] static const bool name##Registered = ZkFuzz::Register(#name, &name##Run); \
  static void name##Run(const QByteArray& input)
#endif
