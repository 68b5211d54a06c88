#pragma once
// A scratch path of one test's own. ctest runs every test case in its own
// process and many at once, so two cases must never share a folder that
// either of them clears.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

inline std::filesystem::path TestFolder(std::string_view stem) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name(stem);
  if (test != nullptr) name += std::string("-") + test->test_suite_name() + "-" + test->name();
  name += "-" + std::to_string(::getpid());
  return std::filesystem::path(::testing::TempDir()) / name;
}
