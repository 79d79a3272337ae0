#pragma once

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>

namespace corvane::testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// Runs the body in a child process; an exception escaping it, or a failure in it, fails the test.
inline void RunInChildProcess(const std::function<void()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // The child never returns into the test: it would run the rest of it, and its teardown, a second time.
        try {
            body();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "exception in the child process: %s\n", error.what());
            _exit(3);
        }
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
}

// The address space this process holds now, in bytes.
inline rlim_t AddressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// From now on this process can get no more than `bytes` of address space, as a game on a machine short of
// memory. AddressSanitizer reserves far more address space than any such limit: under it nothing is limited.
inline void LimitAddressSpace(rlim_t bytes) {
    const rlimit limit{bytes, bytes};
    if (!kAddressSanitizer && setrlimit(RLIMIT_AS, &limit) != 0) {
        ADD_FAILURE() << "could not limit the address space";
    }
}

// Runs the body in a child process whose address space is limited to `bytes`.
inline void RunWithAddressSpaceLimit(rlim_t bytes, const std::function<void()>& body) {
    RunInChildProcess([&] {
        LimitAddressSpace(bytes);
        body();
    });
}

}  // namespace corvane::testing
