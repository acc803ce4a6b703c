#include "base/fatal_report.hpp"

#include <gtest/gtest.h>

namespace brisalen {
namespace {

TEST(FatalReport, NamesTheThreadTheSourceFromSrcAndTheMessage) {
  struct Case {
    const char* file;
    const char* report;
  };
  const Case cases[] = {
      {"/work/tree/src/platform/gtk/gtk_platform.cpp",
       "thread 'main' failed at src/platform/gtk/gtk_platform.cpp:7:\nboom\n"},
      // The last "src/" counts: a checkout folder of that name stays out.
      {"/home/src/tree/src/app/run.cpp", "thread 'main' failed at src/app/run.cpp:7:\nboom\n"},
      {"elsewhere.cpp", "thread 'main' failed at elsewhere.cpp:7:\nboom\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(fatal_report("main", c.file, 7, "boom"), c.report) << c.file;
}

}  // namespace
}  // namespace brisalen
