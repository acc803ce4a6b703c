/*
 * Tests ResourceTable and the close command. add stores a shared pointer and returns a fresh id,
 * and get<T> succeeds only when that id holds an object of type T. close removes the entry.
 * close_resource reads "rid" from the request arguments and answers through the responder.
 */
#include "host/resources.hpp"

#include <gtest/gtest.h>

namespace brisalen::host {
namespace {

// Two distinct types, so a lookup by the wrong one can be checked.
struct Update {
  int version = 0;
};
struct Package {};

TEST(UpdaterResourceTable, HandsOutTypedObjectsByIdUntilReleased) {
  ResourceTable table;
  auto update = std::make_shared<Update>();
  update->version = 2;
  ResourceId first = table.add(update);
  ResourceId second = table.add(std::make_shared<Package>());
  EXPECT_NE(first, second);

  auto found = table.get<Update>(first);
  ASSERT_TRUE(found.ok());
  EXPECT_EQ((*found)->version, 2);
  // Asking for the wrong type gives the same error text as an unknown id.
  auto wrong_kind = table.get<Update>(second);
  ASSERT_FALSE(wrong_kind.ok());
  EXPECT_EQ(wrong_kind.error(), "resource id " + std::to_string(second) + " is invalid");

  EXPECT_TRUE(table.close(first).ok());
  EXPECT_FALSE(table.get<Update>(first).ok());
  EXPECT_FALSE(table.close(first).ok());
  // found still holds its own shared pointer after the table lets go.
  EXPECT_EQ((*found)->version, 2) << "a holder keeps a released object alive";

  // A released id never names a later object.
  ResourceId third = table.add(std::make_shared<Update>());
  EXPECT_NE(third, first);
  EXPECT_NE(third, second);
}

TEST(UpdaterResourceTable, CloseCommandReadsItsRid) {
  auto table = std::make_shared<ResourceTable>();
  ResourceId rid = table->add(std::make_shared<Package>());
  struct Case {
    Json args;
    Answer::Kind kind;
    std::string json;
  };
  // The cases run in order against one table. The first close succeeds with null, the second is
  // refused because that id is gone, and an empty object fails for the missing key.
  const Case cases[] = {
      {Json{{"rid", rid}}, Answer::Kind::Json, "null"},
      {Json{{"rid", rid}}, Answer::Kind::Reject, "\"resource id " + std::to_string(rid) + " is invalid\""},
      {Json::object(), Answer::Kind::Reject,
       "\"invalid args `rid` for command `plugin:resources|close`: command plugin:resources|close missing required key "
       "rid\""},
  };
  for (const auto& c : cases) {
    std::optional<Answer> answer;
    close_resource(*table, Request{"plugin:resources|close", c.args, Responder([&](Answer a) { answer = a; })});
    ASSERT_TRUE(answer) << c.args.dump();
    EXPECT_EQ(answer->kind, c.kind) << c.args.dump();
    EXPECT_EQ(answer->json, c.json) << c.args.dump();
  }
}

}  // namespace
}  // namespace brisalen::host
