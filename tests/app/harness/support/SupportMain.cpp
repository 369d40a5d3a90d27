// The entry point of a generated test program: runs the generated main and
// answers the number of failed checks (at most 125) as the exit status.

#include "SupportFunctions.h"

#include <cstdio>
#include <exception>

#undef main

int main(int argc, char** argv)
{
    try {
        corvane_generated_main(argc, argv);
    } catch (const std::exception& error) {
        std::printf("Stopped by an exception: %s\n", error.what());
        return 125;
    }
    const int failures = cvtest::FailureCount();
    std::printf("%d failed check(s)\n", failures);
    return failures > 125 ? 125 : failures;
}
