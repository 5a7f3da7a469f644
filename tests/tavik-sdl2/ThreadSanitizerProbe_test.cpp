// The thread sanitizer's suppressions must leave the station's own races in
// sight. A child process hands a fresh block from malloc to another thread
// with nothing that orders the two; under the sanitizer, with the project's
// suppression file, the child must end with the sanitizer's failure code
// (a suppression that matched the allocation call once hid every race on a
// fresh block). In the other builds the child ends normally.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

#if defined(__SANITIZE_THREAD__)
constexpr int kRaceExitCode = 66;
#else
constexpr int kRaceExitCode = 0;
#endif

std::atomic<int*> gHanded{nullptr};

[[noreturn]] void HandAFreshBlockOverUnordered()
{
    std::thread taker([] {
        int* block;
        // Relaxed: the pointer arrives, but nothing orders the malloc before
        // the write below.
        while ((block = gHanded.load(std::memory_order_relaxed)) == nullptr)
            std::this_thread::yield();
        block[0] = 1;
    });
    gHanded.store(static_cast<int*>(std::malloc(4 * sizeof(int))), std::memory_order_relaxed);
    taker.join();
    std::free(gHanded.load());
    std::exit(0);
}

TEST(ThreadSanitizerProbe, AFreshBlockHandedOverUnorderedIsReported)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* source = std::getenv("STATION_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    // The child reads these options at its start; its report goes to the
    // parent through stderr, not into the run's report folder.
    const char* saved = std::getenv("TSAN_OPTIONS");
    const std::string savedOptions = saved != nullptr ? saved : "";
    const std::string options =
        "suppressions=" + std::string(source) + "/scripts/sanitizers/tsan.supp:log_path=stderr:exitcode=66";
    setenv("TSAN_OPTIONS", options.c_str(), 1);
    EXPECT_EXIT(HandAFreshBlockOverUnordered(), testing::ExitedWithCode(kRaceExitCode),
                kRaceExitCode != 0 ? "ThreadSanitizer: data race" : "");
    if (saved != nullptr)
        setenv("TSAN_OPTIONS", savedOptions.c_str(), 1);
    else
        unsetenv("TSAN_OPTIONS");
}

} // namespace
