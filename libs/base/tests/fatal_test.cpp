// The fatal path: payload kinds and texts, the hook, the borrow flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/fatal_hook.h"
#include "base/guarded.h"
#include "base/payloads.h"
#include "testing/fatal_text.h"

namespace korv {
namespace {

using testing::fatal_text_of;

// A refused borrow must leave the flag as it found it, so that the holders can still release it
// and the last two uses go through.
TEST(Guarded, NestedMutableUseIsFatal) {
  Guarded<int> g(1);
  {
    auto a = g.borrow_mut();
    // The raise comes from inside the constructor of Mut, so no destructor runs for `b` and the
    // flag still belongs to `a`.
    EXPECT_FALSE(fatal_text_of([&] { auto b = g.borrow_mut(); }).empty());
    EXPECT_FALSE(fatal_text_of([&] { auto b = g.borrow(); }).empty());
  }
  {
    auto a = g.borrow();
    auto b = g.borrow();  // shared uses nest
    // With two shared uses open the count is 2; enter_mut refuses any count but 0 and changes
    // nothing.
    EXPECT_FALSE(fatal_text_of([&] { auto c = g.borrow_mut(); }).empty());
  }
  *g.borrow_mut() = 2;  // released after every use, also after a fatal stop
  EXPECT_EQ(*g.borrow(), 2);
}

TEST(Fatal, PayloadKindsAndTexts) {
  // Runs one raise and keeps its payload alive beyond the handler; a null pointer means that
  // nothing was raised.
  auto payload_of = [](auto&& raise_it) {
    try {
      raise_it();
    } catch (...) {
      return std::current_exception();
    }
    return std::exception_ptr{};
  };
  const auto quiet = payload_of([] { stop_quietly(); });
  const auto text = payload_of([] { vozaz("a deadlock"); });
  const auto unmapped = payload_of([] { unmapped_access(0x81800000, 4, true); });
  const auto check = payload_of([] { check_stop("made too many calls"); });
  const auto other = payload_of([] { resume_unwind(NestedDrop{}); });
  EXPECT_EQ(classify_payload(quiet), PayloadKind::quiet_stop);
  EXPECT_EQ(classify_payload(text), PayloadKind::text);
  EXPECT_EQ(classify_payload(unmapped), PayloadKind::unmapped);
  EXPECT_EQ(classify_payload(check), PayloadKind::text);
  EXPECT_EQ(classify_payload(other), PayloadKind::other);
  EXPECT_EQ(payload_text(text), "a deadlock");
  EXPECT_EQ(payload_text(unmapped), "unmapped write of 4 bytes at 0x81800000");
  EXPECT_EQ(payload_text(check), "made too many calls");
  EXPECT_EQ(payload_text(other), "vozaz");
}

TEST(Fatal, HookRunsBeforeTheUnwindAndChains) {
  std::vector<std::string> seen;
  // The lambda holds `seen` by reference, so the earlier hook has to be back in place before this
  // test returns.
  FatalHook previous =
      set_fatal_hook([&](const VozazInfo& info) { seen.push_back(info.quiet ? "quiet" : std::string(info.message)); });
  try {
    vozaz("first");
  } catch (const FatalText&) {
  }
  try {
    stop_quietly();
  } catch (const QuietStop&) {
  }
  try {
    resume_unwind(GuestLongjmp{0x80001000, 1});  // control payloads skip the hook
  } catch (const GuestLongjmp&) {
  }
  FatalHook mine = set_fatal_hook(previous);
  // Asserted, not just expected, because the lines below index both entries.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "first");
  EXPECT_EQ(seen[1], "quiet");
  EXPECT_TRUE(static_cast<bool>(mine));
}

}  // namespace
}  // namespace korv
