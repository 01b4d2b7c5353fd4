#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

/// The interface of a fuzz target, as libFuzzer calls it: LLVMFuzzerTestOneInput runs the target on
/// one input and returns 0; LLVMFuzzerInitialize, when a target defines it, runs once first.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

/// What the fuzz targets share: failing a run, a time budget and inputs as text.
namespace kvr::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

/// Ends the run as a failure with a message. libFuzzer reports the abort as a crash and keeps
/// the input; the replay of a corpus stops with the input's name.
[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "Property does not hold: %s\n", what);
    std::abort();
}

inline void Check(bool holds, const char* what)
{
    if (!holds)
        Fail(what);
}

/// text repeated until it is size bytes long (the last copy cut); empty for an empty text.
inline std::string Repeated(std::string_view text, std::size_t size)
{
    std::string repeated;
    if (text.empty())
        return repeated;
    repeated.reserve(size);
    while (repeated.size() < size)
        repeated.append(text.substr(0, size - repeated.size()));
    return repeated;
}

/// The processor time this thread has used, in milliseconds: unlike the wall clock it does not
/// grow while other processes have the processor, so a budget holds on a busy machine.
inline double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// Runs work and fails when it used more than budgetMilliseconds of processor time. Targets run
/// their work on an input repeated to a fixed, large size: work in linear time stays far below
/// the budget there, anything that grows faster (a rescan per match) goes far above it.
template <typename Work>
void CheckWithinBudget(double budgetMilliseconds, const char* what, Work&& work)
{
    const double start = ThreadMilliseconds();
    work();
    const double used = ThreadMilliseconds() - start;
    if (used > budgetMilliseconds) {
        std::fprintf(stderr, "%s took %.1f ms of processor time (budget %.1f ms)\n", what, used,
                     budgetMilliseconds);
        Fail("work in linear time");
    }
}

} // namespace kvr::fuzz
