#pragma once
// The processor clocks the benchmarks read: on a busy machine the wall time
// mostly shows how long a process waited for a processor, so every step is
// also timed by the processor time it used.
#include <time.h>

namespace Bench {

// Processor seconds the whole process has used (every thread).
inline double CpuSeconds()
{
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The same in milliseconds.
inline double CpuMilliseconds() { return CpuSeconds() * 1e3; }

// Processor milliseconds of the calling thread alone: work that other
// threads of the process do meanwhile does not count.
inline double ThreadCpuMilliseconds()
{
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace Bench
