/*
 * Checks Responder's once-only rule. Copies share one answer, the first answer reaches the sink,
 * and later ones are dropped. When the last copy is destroyed unanswered, the sink receives a
 * single Reject carrying kUnansweredRejection. Answers records every call the sink receives.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "host/request.hpp"

namespace brisalen::host {
namespace {

// Every answer a responder's sink received.
struct Answers {
  // Shared, so the sink lambda keeps the list alive and the test can read it after every responder
  // is gone.
  std::shared_ptr<std::vector<Answer>> got = std::make_shared<std::vector<Answer>>();
  Responder responder() {
    auto list = got;
    return Responder([list](Answer answer) { list->push_back(std::move(answer)); });
  }
};

// The rejection text serialised as a JSON string, which is the form the sink receives.
const std::string kDropped = dump_compact(Json(std::string(Responder::kUnansweredRejection)));

TEST(Responder, TheLastCopyDroppedUnansweredRejectsOnce) {
  Answers answers;
  {
    Responder first = answers.responder();
    {
      Responder copy = first;
      // The copy is moved into a thread and destroyed there. first still holds the shared state,
      // so no answer is sent yet.
      std::thread([moved = std::move(copy)] {}).join();
    }
    EXPECT_TRUE(answers.got->empty()) << "a copy is still held";
  }
  // Leaving the scope destroyed first, the last holder, and that sent the rejection exactly once.
  ASSERT_EQ(answers.got->size(), 1u);
  EXPECT_EQ(answers.got->front().kind, Answer::Kind::Reject);
  EXPECT_EQ(answers.got->front().json, kDropped);
}

TEST(Responder, AnAnsweredCallIsNeverAnsweredAgain) {
  struct Case {
    const char* name;
    void (*answer)(Responder&);
    Answer::Kind kind;
    std::string json;
  };
  const Case cases[] = {
      {"resolved",
       [](Responder& r) {
         r.resolve(Json{{"a", 1}});
       },
       Answer::Kind::Json, "{\"a\":1}"},
      {"rejected", [](Responder& r) { r.reject_text("no"); }, Answer::Kind::Reject, "\"no\""},
      {"bytes",
       [](Responder& r) {
         r.resolve_bytes({1, 2});
       },
       Answer::Kind::Bytes, ""},
  };
  for (const auto& c : cases) {
    Answers answers;
    {
      Responder responder = answers.responder();
      Responder copy = responder;
      // The copy answers first. The original's later reject is dropped, and answered() on it is
      // true, which shows the state is shared.
      c.answer(copy);
      responder.reject_text("too late");
      EXPECT_TRUE(responder.answered()) << c.name;
    }
    ASSERT_EQ(answers.got->size(), 1u) << c.name;
    EXPECT_EQ(answers.got->front().kind, c.kind) << c.name;
    EXPECT_EQ(answers.got->front().json, c.json) << c.name;
  }
}

TEST(Responder, AnswersAnOutcomeAsThePageGetsIt) {
  struct Case {
    const char* name;
    void (*answer)(Responder&);
    Answer::Kind kind;
    std::string json;
    Bytes bytes;
  };
  const Case cases[] = {
      {"json",
       [](Responder& r) {
         r.answer(Result<Json>(Json{{"a", 1}}));
       },
       Answer::Kind::Json,
       "{\"a\":1}",
       {}},
      {"text", [](Responder& r) { r.answer(Result<std::string>("x")); }, Answer::Kind::Json, "\"x\"", {}},
      {"list",
       [](Responder& r) {
         r.answer(Result<std::vector<std::string>>(std::vector<std::string>{"a", "b"}));
       },
       Answer::Kind::Json,
       "[\"a\",\"b\"]",
       {}},
      {"status", [](Responder& r) { r.answer(ok_status()); }, Answer::Kind::Json, "null", {}},
      {"bytes",
       [](Responder& r) {
         // A bytes answer carries its data in bytes and leaves json empty.
         r.answer(Result<Bytes>(Bytes{1, 2}));
       },
       Answer::Kind::Bytes,
       "",
       {1, 2}},
      {"error", [](Responder& r) { r.answer(Result<Json>(Error{"no"})); }, Answer::Kind::Reject, "\"no\"", {}},
      {"failed status", [](Responder& r) { r.answer(Status(Error{"gone"})); }, Answer::Kind::Reject, "\"gone\"", {}},
      {"failed bytes",
       [](Responder& r) { r.answer(Result<Bytes>(Error{"big"})); },
       Answer::Kind::Reject,
       "\"big\"",
       {}},
  };
  for (const auto& c : cases) {
    Answers answers;
    Responder responder = answers.responder();
    c.answer(responder);
    ASSERT_EQ(answers.got->size(), 1u) << c.name;
    EXPECT_EQ(answers.got->front().kind, c.kind) << c.name;
    EXPECT_EQ(answers.got->front().json, c.json) << c.name;
    EXPECT_EQ(answers.got->front().bytes, c.bytes) << c.name;
  }
}

TEST(Responder, ARequestDroppedByItsHandlerStillEnds) {
  Answers answers;
  // The handler takes the request by value and never answers. The request is destroyed when the
  // handler returns, and the sink still receives the dropped-call rejection.
  auto forgetful_handler = [](Request request) { (void)request.name; };
  forgetful_handler(Request{"plugin:dialog|open", Json::object(), answers.responder()});
  ASSERT_EQ(answers.got->size(), 1u);
  EXPECT_EQ(answers.got->front().json, kDropped);
}

}  // namespace
}  // namespace brisalen::host
