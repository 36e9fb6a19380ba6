// The cache unit's entry points that are whole functions: the three waits
// that poll with a busy-wait step between tries, an entry's release, and the
// two small accessors.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub14a_dvd_fixture.h"

namespace korv::game::sub14a {
namespace {

struct WaitCase {
  // The wait gets `argument` in r3 and must pass `polled_argument` on to the function it polls.
  // They differ only for the group wait, where 0x1FF arrives as its low byte 0xFF.
  u32 wait, polled, argument, polled_argument;
  // Returned by the polled function in order; the last one must end the wait, so a row with n
  // answers expects n polls and n - 1 steps.
  std::vector<u32> answers;
  u32 polls, steps;
};

TEST(CacheWaits, PollUntilTheAnswerEndsTheWait) {
  const WaitCase cases[] = {
      {dvd::ReleaseUnwantedWait, dvd::ReleaseUnwanted, 4, 4, {0}, 1, 0},
      {dvd::ReleaseUnwantedWait, dvd::ReleaseUnwanted, 4, 4, {1, 1, 0}, 3, 2},
      {dvd::ReleaseUnwantedWait, dvd::ReleaseUnwanted, 3, 3, {2, 0}, 2, 1},  // any non-zero answer waits
      {dvd::ReadyWait, dvd::Ready, 0x70, 0x70, {0}, 1, 0},
      {dvd::ReadyWait, dvd::Ready, 0x70, 0x70, {1, 1, 2}, 3, 2},
      {dvd::ReadyWait, dvd::Ready, 0x70, 0x70, {1, 7}, 2, 1},  // only 1 waits
      {dvd::ReadyWait, dvd::Ready, 0xFFFFFFFF, 0xFFFFFFFF, {1, 0xFFFFFFFF}, 2, 1},
      {0x80018C2C, dvd::GroupReady, 0x1FF, 0xFF, {1, 0}, 2, 1},
      {0x80018C2C, dvd::GroupReady, 0x40, 0x40, {3}, 1, 0},
  };
  for (const WaitCase& k : cases) {
    SCOPED_TRACE(fmt::format("{:#x} with {:#x}, answers {}", k.wait, k.argument, k.answers.size()));
    Cache c;
    c.answers(k.polled, k.answers);
    c.call(k.wait, {k.argument});
    const auto polls = c.calls_to(k.polled);
    ASSERT_EQ(polls.size(), k.polls);
    for (const auto& p : polls) EXPECT_EQ(p.arg(3), k.polled_argument);
    EXPECT_EQ(c.calls_to(fn::lb_800195D0).size(), k.steps);
    // Polls and steps alternate.
    std::vector<u32> order;
    for (const u32 t : c.targets())
      if (t == k.polled || t == fn::lb_800195D0) order.push_back(t);
    // Three polls and two steps must run poll, step, poll, step, poll: the wait asks before its
    // first step and leaves without another step once the answer ends it.
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i % 2 ? fn::lb_800195D0 : k.polled) << i;
  }
}

TEST(CacheEntryRelease, FreesTheRecordBlockFirstThenClearsTheEntry) {
  struct Case {
    u32 data, record;
    std::vector<u32> freed;
  };
  const Case cases[] = {{0, 0, {}},
                        {0x80620000, 0x80630000, {0x80630100, 0x80620100}},
                        {0x80620000, 0, {0x80620100}},
                        {0, 0x80630000, {0x80630100}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("data {:#x} record {:#x}", k.data, k.record));
    Cache c;
    // The blocks to free are found through the word at offset 4 of what the entry points to, so
    // the expected frees are 0x80620100 and 0x80630100, not the entry's own two pointers.
    c.fixture.set_u32(0x80620004, 0x80620100);
    c.fixture.set_u32(0x80630004, 0x80630100);
    c.set(12, {3, 2, -2, 2, 0x40, 0x21, 5, 0x100, k.data, k.record, 0});
    const auto log = c.call(dvd::Release, {12});
    std::vector<u32> freed;
    for (const auto& f : c.calls_to(heapfn::Free)) {
      EXPECT_EQ(f.arg(3), 0xFFFFFFFEu);  // the heap byte, sign-extended
      freed.push_back(f.arg(4));
    }
    EXPECT_EQ(freed, k.freed);
    EXPECT_EQ(c.get(12), c.free_entry());
    // The template's bytes arrive in ascending order.
    const auto stores = stores_in(log, entry(12), entry(13));
    ASSERT_FALSE(stores.empty());
    u32 last = 0;
    for (const auto& st : stores) {
      const u32 addr = u32(std::stoul(st.substr(0, 8), nullptr, 16));
      // Equal addresses pass, so this checks the order alone; whether the bytes are right rests on
      // the comparison with the free entry above.
      EXPECT_GE(addr, last);
      last = addr;
    }
  }
}

TEST(CacheAccessors, SceneRecordAndStrictSwitch) {
  Cache c;
  // The returned log lists memory stores, so an empty one shows that this accessor only hands back
  // an address.
  const auto none = c.call(0x8001822C);
  EXPECT_EQ(c.r3(), 0x8043207Cu);
  EXPECT_TRUE(none.empty());
  const auto log = c.call(0x80018F58, {0xA5A5});
  EXPECT_EQ(testing::store_texts(log), (std::vector<std::string>{"804329E8: 0000A5A5"}));
}

}  // namespace
}  // namespace korv::game::sub14a
