#pragma once

// A temporary path of the running test's own: the test's suite and name and this process's id,
// so that tests running side by side, and two test runs sharing a machine, never write or read
// each other's files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace rr::test {

inline std::string UniqueTempPath(const std::string& tag, const std::string& extension = "") {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return ::testing::TempDir() + "rr_" + tag + "_" + test->test_suite_name() + "_" +
           test->name() + "_" + std::to_string(::getpid()) + extension;
}

}  // namespace rr::test
