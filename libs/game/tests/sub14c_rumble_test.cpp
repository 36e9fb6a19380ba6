// Rumble requests: loading the rumble table, queueing a table entry on a
// port with its priority and duration, and removing and idling one port or
// all four; on the port fixture.
#include <gtest/gtest.h>

#include "sub14c_services.h"

namespace korv::game::sub14c {
namespace {

constexpr u32 kLoad = 0x80014534, kRequest = 0x80014574, kStopPort = 0x800145C0, kStopAll = 0x800145F4;
constexpr u32 kTableWord = 0x804D63C0, kTable = 0x80640000;

// Each routine is paired with its callees in the order it calls them, because the planted calls
// are laid down in turn.
struct Rumble : Services {
  Rumble()
      : Services({"vantor/lb/lb_013B"}, {{kLoad, {ext::lbArchive_80017040}},
                                         {kRequest, {ext::PadRumbleAdd}},
                                         {kStopPort, {ext::PadRumbleRemove, ext::PadRumbleOn}},
                                         {kStopAll, {ext::PadRumbleRemove, ext::PadRumbleOn}}}) {}
};

TEST(RumbleLoad, AsksTheArchiveForTheTableSymbolWithoutFloatArguments) {
  Rumble s;
  // PowerPC callers of variadic functions use a condition register bit to announce float
  // arguments. With all bits set beforehand, the false result below can only come from the port
  // clearing that bit.
  s.cpu().regs.cr = 0xFFFFFFFF;
  s.call(kLoad);
  const auto calls = s.fixture().calls_to(ext::lbArchive_80017040);
  ASSERT_EQ(calls.size(), 1u);
  // The table word is passed by its address, the same word from which a request later takes the
  // table pointer; the closing 0 ends the argument list.
  EXPECT_EQ((std::vector<u32>{calls[0].arg(3), calls[0].arg(4), calls[0].arg(5), calls[0].arg(6), calls[0].arg(7)}),
            (std::vector<u32>{0, 0x803BA2A0, kTableWord, 0x803BA2AC, 0}));
  EXPECT_FALSE(calls[0].float_args());
}

TEST(RumbleRequest, PassesTheLowPortByteTheEntryAndTheDuration) {
  struct Case {
    u32 port, id, index, duration;
    // The order is port, id, duration, priority, entry address. A duration of 0 turns into
    // 0xFFFFFFFE, while 5 and 0xFFFFFFFF pass unchanged; port 0x102 is cut to 2, and index 5
    // selects 0x80650000 + 0x50.
    std::vector<u32> expected;
  } const cases[] = {
      {0, 0x11, 2, 0, {0, 0x11, 0xFFFFFFFE, 0x9C, 0x80650020}},
      {3, 0x22, 0, 5, {3, 0x22, 5, 0x01, 0x80650000}},
      {0x102, 0x33, 5, 0xFFFFFFFF, {2, 0x33, 0xFFFFFFFF, 0xFF, 0x80650050}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.port);
    Rumble s;
    s.w32(kTableWord, kTable);
    for (u32 i = 0; i < 6; ++i) {
      s.w32(kTable + 8 * i, 0x80650000 + 0x10 * i);
      // 0x9C has its top bit set, so a sign-extended priority would show up as 0xFFFFFF9C. The
      // 0xEE in the next byte would reveal a read wider than one byte.
      s.w8(kTable + 8 * i + 4, i == 0 ? 0x01 : i == 2 ? 0x9C : 0xFF);
      s.w8(kTable + 8 * i + 5, 0xEE);
    }
    EXPECT_TRUE(sub8::off_stack(s.stores(kRequest, {c.port, c.id, c.index, c.duration})).empty());
    EXPECT_EQ(s.calls_to(ext::PadRumbleAdd, 5), (std::vector<std::vector<u32>>{c.expected}));
  }
}

TEST(RumbleStop, OnePortOrAllFourRemoveThenIdle) {
  {
    Rumble s;
    // Only the low byte counts here too, so 0x301 means port 1.
    s.call(kStopPort, {0x301});
    EXPECT_EQ(s.order({ext::PadRumbleRemove, ext::PadRumbleOn}),
              (std::vector<u32>{ext::PadRumbleRemove, ext::PadRumbleOn}));
    EXPECT_EQ(s.calls_to(ext::PadRumbleRemove, 1), (std::vector<std::vector<u32>>{{1}}));
    EXPECT_EQ(s.calls_to(ext::PadRumbleOn, 1), (std::vector<std::vector<u32>>{{1}}));
  }
  {
    Rumble s;
    s.call(kStopAll);
    std::vector<std::pair<u32, u32>> seen;
    // Taking all calls in one sequence checks the interleaving: port 0 is removed and idled before
    // port 1 is touched.
    for (const auto& c : s.fixture().calls()) seen.push_back({c.target, c.arg(3)});
    std::vector<std::pair<u32, u32>> expected;
    for (u32 p = 0; p < 4; ++p) {
      expected.push_back({ext::PadRumbleRemove, p});
      expected.push_back({ext::PadRumbleOn, p});
    }
    EXPECT_EQ(seen, expected);
  }
}

}  // namespace
}  // namespace korv::game::sub14c
