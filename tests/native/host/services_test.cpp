/*
 * Tests the opener, shell and dialog host services by sending each one named commands and checking
 * what comes back. The fixture builds an app context and a recording platform and joins them into
 * the service environment. Every test runs setup on a service before it handles any command. The
 * platform's opened list shows which addresses actually reached the system, so refused addresses
 * can be checked as never opened.
 */
#include "host/services/services.hpp"

#include <gtest/gtest.h>

#include "support/answers.hpp"
#include "support/recording_platform.hpp"

namespace brisalen::host {
namespace {

struct Services : ::testing::Test {
  AppContext context = build_app_context();
  testing::RecordingPlatform platform;
  // The environment refers to context and platform, so it must stay declared after them: members
  // are built in declaration order.
  ServiceEnv env{context, platform};

  // The answer as compact JSON, prefixed "!" for a refusal.
  std::string call(Service& service, std::string_view command, Json args) {
    testing::AnswerProbe probe;
    // The request name takes the form "plugin:opener|open_url", which is the same text the
    // argument errors quote back.
    service.handle(command, Request{"plugin:" + std::string(service.name()) + "|" + std::string(command),
                                    std::move(args), probe.responder()});
    auto answer = probe.wait();
    return (answer.kind == Answer::Kind::Reject ? "!" : "") + answer.json;
  }
};

TEST_F(Services, OpenerOpensOnlyAddressesOfItsScope) {
  auto opener = make_opener_service();
  ASSERT_TRUE(opener->setup(env).ok());
  // An answer of "null" means the command was accepted and has no value to return.
  EXPECT_EQ(call(*opener, "open_url", {{"url", "https://brisalen.com/precios"}}), "null");
  EXPECT_EQ(call(*opener, "open_url", {{"url", "mailto:hola@brisalen.com"}}), "null");
  EXPECT_EQ(call(*opener, "open_url", {{"url", "ftp://example.com/x"}}),
            "!\"Not allowed to open url ftp://example.com/x\"");
  EXPECT_EQ(call(*opener, "open_url", {{"url", "file:///etc/passwd"}}),
            "!\"Not allowed to open url file:///etc/passwd\"");
  EXPECT_EQ(call(*opener, "open_url", Json::object()),
            "!\"invalid args `url` for command `plugin:opener|open_url`: command plugin:opener|open_url missing "
            "required key url\"");
  // Only the two accepted addresses reached the platform, in the order they were called; refused
  // ones never did.
  EXPECT_EQ(platform.opened, (std::vector<std::string>{"https://brisalen.com/precios", "mailto:hola@brisalen.com"}));
}

// The system would see only the text before a NUL: "http://x" of "http://x\0file:///etc/passwd".
TEST_F(Services, AddressesHoldingANulAreRefusedLikeAddressesOutsideTheScope) {
  auto opener = make_opener_service();
  auto shell = make_shell_service();
  ASSERT_TRUE(opener->setup(env).ok());
  ASSERT_TRUE(shell->setup(env).ok());
  // The explicit length of 27 (8 + 1 + 18) keeps the NUL and everything after it, because the
  // plain char* constructor would stop at the NUL.
  const std::string hidden = std::string("http://x\0file:///etc/passwd", 27);
  EXPECT_EQ(call(*opener, "open_url", {{"url", hidden}}),
            "!" + dump_compact(Json("Not allowed to open url " + hidden)));
  EXPECT_EQ(call(*shell, "open", {{"path", hidden}}),
            "!" + dump_compact(Json("Not allowed to open " + hidden + ": only http, https, mailto and tel addresses")));
  EXPECT_TRUE(platform.opened.empty());
}

TEST_F(Services, ShellOpensWebAndMailAddressesAndRunsNothing) {
  auto shell = make_shell_service();
  ASSERT_TRUE(shell->setup(env).ok());
  EXPECT_EQ(call(*shell, "open", {{"path", "https://brisalen.com"}}), "null");
  EXPECT_EQ(call(*shell, "open", {{"path", "/usr/bin/xterm"}}),
            "!\"Not allowed to open /usr/bin/xterm: only http, https, mailto and tel addresses\"");
  // Running a program is refused by the shell scope, while opening a web address is allowed.
  EXPECT_EQ(call(*shell, "execute", {{"program", "sh"}}), "!\"program sh is not allowed by the shell scope\"");
  EXPECT_EQ(platform.opened, std::vector<std::string>{"https://brisalen.com"});
}

TEST_F(Services, DialogAnswersThePressedLabelAndNullWhenCancelled) {
  auto dialog = make_dialog_service();
  ASSERT_TRUE(dialog->setup(env).ok());
  EXPECT_EQ(call(*dialog, "message", {{"message", "m"}, {"buttons", {{"OkCancelCustom", {"Reiniciar", "Más tarde"}}}}}),
            "\"Reiniciar\"");
  // A wrongly typed flag is read as false, never a failure.
  EXPECT_EQ(call(*dialog, "open", {{"options", {{"directory", "yes"}}}}), "null");
  // A command the dialog service does not offer is refused as unavailable, not treated as unknown
  // input.
  EXPECT_EQ(call(*dialog, "ask", Json::object()),
            "!\"Command plugin:dialog|ask is not available in this application\"");
}

}  // namespace
}  // namespace brisalen::host
