// asset:// serves local files to the application's own page only, and only regular files
// of at most 1 GiB: a FIFO without a writer once held a blocking thread forever.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <future>

#include "commands/files/scratch_folder.hpp"
#include "host/schemes.hpp"

namespace brisalen::host {
namespace {

int fetch_status(const AppContext& context, const std::string& file, const std::string& origin,
                 const std::string& page_origin) {
  platform::SchemeRequest request;
  std::string encoded;
  for (unsigned char c : file) encoded += fmt::format("%{:02X}", c);
  request.path = "/" + encoded;
  request.uri = "asset://localhost" + request.path;
  request.method = "GET";
  request.origin = origin;
  request.page_origin = page_origin;
  auto answered = std::make_shared<std::promise<int>>();
  auto future = answered->get_future();
  serve_asset_request(context, request, [answered](platform::SchemeResponse r) { answered->set_value(r.status); });
  if (future.wait_for(std::chrono::seconds(10)) != std::future_status::ready) return -1;
  return future.get();
}

TEST(AssetScheme, OnlyTheApplicationsPageGetsOnlyRegularFiles) {
  const AppContext context = build_app_context();
  testing::ScratchFolder folder;
  const std::string photo = folder.write("a b#?%.jpg", "jpeg");
  const std::string fifo = folder / "pipe.jpg";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string file, origin, page;
    int status;
  };
  const Case cases[] = {
      {photo, "", "app://localhost", 200},                 // an <img> of the page
      {photo, "app://localhost", "app://localhost", 200},  // a fetch of the page
      {photo, "", "app://evil", 403},
      {photo, "", "", 403},
      {photo, "http://127.0.0.1:8787", "app://localhost", 403},
      {photo, "null", "app://localhost", 403},
      {fifo, "", "app://localhost", 404},
      {"/dev/zero", "", "app://localhost", 404},
      {photo + std::string("\0.png", 5), "", "app://localhost", 404},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fetch_status(context, c.file, c.origin, c.page), c.status) << c.file << " " << c.origin << " " << c.page;
  }
}

}  // namespace
}  // namespace brisalen::host
