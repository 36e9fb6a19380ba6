// Rumble: the record pool and the per-port lists by priority, the scripts'
// commands and loops, record lifetimes, pausing and stopping, and the motor
// calls made only when a port's command changes.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub8_engine.h"

namespace korv::game::sub8 {
namespace {

using Calls = std::vector<std::vector<u32>>;
constexpr u32 On = 0x80378090, OffN = 0x803780DC, Free = 0x80378128, Remove = 0x80378170;
constexpr u32 RemoveAll = 0x80378208, RemoveId = 0x80378280, PauseAll = 0x80378330, UnpauseAll = 0x803783B0;
constexpr u32 Add = 0x80378430, SetStop = 0x80378524, Interpret1 = 0x80378560, Interpret = 0x803786F0;
constexpr u32 Init = 0x80378828, PADControlMotor = 0x8034DEBC;
constexpr u32 Lib = 0x804C1F78, Ports = 0x804C22E0, DefaultPort = 0x80406DE0;
constexpr u32 kPool = 0x8046B1F8, kScripts = 0x80790000;

// The operation takes the top three bits and n the low thirteen, so n must stay below 8192 or it
// spills into the operation: cmd(1, 5) is 0x2005. A zero word ends a script.
u16 cmd(u16 op, u16 n) { return u16(op << 13 | n); }

struct Rumble {
  Engine e{{"tulcore/baselib/rumble"}};
  u32 scripts = kScripts;
  explicit Rumble(u16 pool = 12) {
    e.stub(PADControlMotor);
    // These bytes must be in place before Init runs, because Init copies them into each port.
    e.fixture().set_bytes(DefaultPort, {0, 0, 0, 0x77, 0, 0, 0x66, 0x66, 0, 0, 0, 0});
    e.call(Init, {pool, kPool});
  }
  // Scripts are laid one after another and nothing is reclaimed, so earlier addresses stay valid
  // for the life of the fixture. The caller supplies the ending zero.
  u32 script(std::initializer_list<u16> words) {
    const u32 at = scripts;
    for (const u16 w : words) {
      e.w16(scripts, w);
      scripts += 2;
    }
    return at;
  }
  u32 add(u32 port, u32 id, i32 frames, u32 prio, u32 s) { return e.call(Add, {port, id, u32(frames), prio, s}); }
  // Every call also compares the port's stored count with the records found, so ids checks it as
  // well. The limit of 50 ends the walk if the links form a cycle.
  std::vector<u32> list(u32 port) {
    std::vector<u32> out;
    for (u32 x = e.r32(Ports + 12 * port + 8); x && out.size() < 50; x = e.r32(x)) out.push_back(x);
    EXPECT_EQ(e.r16(Ports + 12 * port + 4), out.size()) << "count of port " << port;
    return out;
  }
  // This byte uses other numbers than the scripts and the motor: script operation 1 (rumble) gives
  // command 2 and motor argument 1, operation 2 (stop) gives 1 and 0, and the idle command 0 gives
  // 2.
  u8 command(u32 port) { return e.r8(Ports + 12 * port + 1); }
  // The log is cumulative over the fixture's life, so tests look at its size or its last entry.
  Calls motor() { return e.calls_to(PADControlMotor, 2); }
  std::vector<u32> ids(u32 port) {
    std::vector<u32> out;
    for (const u32 r : list(port)) out.push_back(e.r32(r + 4));
    return out;
  }
};

TEST(TUL_PadRumbleInit, ChainsThePoolAndCopiesThePortDefaults) {
  Rumble w(3);
  EXPECT_EQ(w.e.r16(Lib + 0x2C), 3);
  EXPECT_EQ(w.e.r8(Lib + 0x2E), 0);
  EXPECT_EQ(w.e.r32(Lib + 0x30), kPool);
  EXPECT_EQ(w.e.r32(kPool), kPool + 32);
  EXPECT_EQ(w.e.r32(kPool + 32), kPool + 64);
  EXPECT_EQ(w.e.r32(kPool + 64), 0u);
  // The upper half is the record count, 0 at the start; the lower half is the 0x6666 from the
  // default bytes.
  for (u32 p = 0; p < 4; ++p) EXPECT_EQ(w.e.r32(Ports + 12 * p + 4), 0x00006666u);
}

TEST(TUL_PadRumbleAdd, SortsByPriorityAndRefusesBeyondThePool) {
  Rumble w(12);
  const u32 s = w.script({cmd(1, 5), 0});
  EXPECT_EQ(w.add(0, 1, -1, 5, s), 1u);
  EXPECT_EQ(w.add(0, 2, -1, 3, s), 1u);
  EXPECT_EQ(w.add(0, 3, -1, 5, s), 1u);
  // Lower priorities come first and equal ones keep their order of arrival, so 5, 3, 5 lists as
  // ids 2, 1, 3.
  EXPECT_EQ(w.ids(0), (std::vector<u32>{2, 1, 3}));
  const u32 r = w.list(0)[0];
  // A fresh record is unpaused, has priority 3 and no running loop or wait, and both of its script
  // words hold the script's start.
  EXPECT_EQ((std::vector<u32>{w.e.r8(r + 8), w.e.r8(r + 9), w.e.r8(r + 10), w.e.r16(r + 12), w.e.r16(r + 14),
                              w.e.r32(r + 16), w.e.r32(r + 20), w.e.r32(r + 24), w.e.r32(r + 28)}),
            (std::vector<u32>{0, 3, 0, 0, 0, 0xFFFFFFFF, 0, s, s}));
  // Nine more records spread over ports 1 to 3 use up the pool of twelve. Port 3 then holds only
  // three, so the refusal comes from the empty pool and not from a full list.
  for (u32 i = 0; i < 9; ++i) EXPECT_EQ(w.add(1 + i % 3, 10 + i, -1, 0, s), 1u);
  EXPECT_EQ(w.add(3, 99, -1, 0, s), 0u) << "the thirteenth";
  Rumble one(2);
  EXPECT_EQ(one.add(0, 1, -1, 0, s), 1u);
  EXPECT_EQ(one.add(0, 2, -1, 0, s), 1u);
  EXPECT_EQ(one.add(1, 3, -1, 0, s), 0u);
}

TEST(TUL_PadRumbleAdd, APortHoldsAtMostThePoolSize) {
  Rumble w(3);
  const u32 s = w.script({cmd(1, 5), 0});
  // Three records exist but the limit is now 2: port 0 refuses its third while one is still free,
  // and port 1 can take that one.
  w.e.w16(Lib + 0x2C, 2);  // the list limit below the records there are
  EXPECT_EQ(w.add(0, 1, -1, 0, s), 1u);
  EXPECT_EQ(w.add(0, 2, -1, 0, s), 1u);
  EXPECT_EQ(w.add(0, 3, -1, 0, s), 0u);
  EXPECT_EQ(w.add(1, 4, -1, 0, s), 1u);
}

TEST(TUL_PadRumbleInterpret, TheLastUnpausedRecordDecidesAndTheMotorHearsOnlyChanges) {
  Rumble w;
  const u32 rumble = w.script({cmd(1, 100), 0}), stop = w.script({cmd(2, 100), 0});
  w.add(0, 1, -1, 5, rumble);
  w.add(0, 2, -1, 3, stop);
  w.add(0, 3, -1, 5, stop);
  // The list runs 2, 1, 3, and each unpaused record overwrites the command of the one before, so
  // id 3 has the last word.
  w.e.call(Interpret);
  EXPECT_EQ(w.command(0), 1) << "the second priority-5 record: stop";
  EXPECT_EQ(w.motor(), (Calls{{0, 0}})) << "stop: PADControlMotor 0";
  w.e.call(Interpret);
  EXPECT_EQ(w.motor().size(), 1u) << "no change, no call";
  // Without id 3 the last record is id 1, so its rumble decides although the stop with priority 3
  // is still listed.
  w.e.call(RemoveId, {0, 3});
  w.e.call(Interpret);
  EXPECT_EQ(w.motor(), (Calls{{0, 0}, {0, 1}})) << "rumble: 1";
  w.e.call(PauseAll);
  w.e.call(Interpret);
  EXPECT_EQ(w.motor().back(), (std::vector<u32>{0, 2})) << "all paused: the idle command 0, halt: 2";
  w.e.call(UnpauseAll);
  // On sets the port's idle command to 1, which shows only once no record writes a command.
  w.e.call(On, {0});
  w.e.call(RemoveAll);
  w.e.call(Interpret);
  EXPECT_EQ(w.command(0), 1) << "no records: idle 1";
  EXPECT_EQ(w.motor().back(), (std::vector<u32>{0, 0}));
}

TEST(TUL_PadRumbleInterpret, RecordLifetimes) {
  {
    SCOPED_TRACE("frames 1: one interpretation, then freed");
    Rumble w;
    w.add(2, 1, 1, 0, w.script({cmd(1, 100), 0}));
    w.e.call(Interpret);
    EXPECT_EQ(w.command(2), 2) << "it still decides its last frame";
    EXPECT_TRUE(w.list(2).empty());
    EXPECT_EQ(w.e.r32(Lib + 0x30), kPool) << "back on the free list, newest first";
  }
  {
    SCOPED_TRACE("frames 0 never expires by time");
    Rumble w;
    w.add(0, 1, 0, 0, w.script({cmd(1, 100), 0}));
    // Five interpretations stay well inside the script's 100 frames, so the script's end plays no
    // part here.
    for (int i = 0; i < 5; ++i) w.e.call(Interpret);
    EXPECT_EQ(w.list(0).size(), 1u);
    EXPECT_EQ(i32(w.e.r32(w.list(0)[0] + 16)), -1) << "-1 after the first frame: unlimited from then on";
  }
  {
    SCOPED_TRACE("frames -2: until the script ends");
    Rumble w;
    w.add(1, 1, -2, 0, w.script({cmd(1, 10), 0}));
    for (int i = 0; i < 10; ++i) {
      w.e.call(Interpret);
      ASSERT_EQ(w.command(1), 2) << "interpretation " << i;
    }
    // The ten frames of the command are used up, so the eleventh interpretation reads the ending
    // zero.
    w.e.call(Interpret);
    EXPECT_TRUE(w.list(1).empty());
    EXPECT_EQ(w.command(1), 0) << "freed without writing: the idle command";
  }
}

TEST(TUL_PadRumbleInterpret1, RunsLoopsAndTheirCounts) {
  struct Case {
    u16 loops;
    u32 frames;  // interpretations with the body's commands before the end
  };
  // The count is the total number of runs, not of extra repeats: the body lasts 2 + 2 frames, so 3
  // loops take 12 interpretations and 1 takes 4. The loop commands themselves take no frame.
  for (const Case c : {Case{3, 12}, Case{1, 4}}) {
    SCOPED_TRACE(fmt::format("{} loops", c.loops));
    Rumble w;
    w.add(0, 1, -2, 0, w.script({cmd(4, c.loops), cmd(1, 2), cmd(2, 2), cmd(5, 0), 0}));
    std::vector<u8> seen;
    for (u32 i = 0; i < c.frames; ++i) {
      w.e.call(Interpret);
      seen.push_back(w.command(0));
    }
    for (u32 i = 0; i < c.frames; ++i) EXPECT_EQ(seen[i], (i / 2) % 2 == 0 ? 2 : 1) << "frame " << i;
    ASSERT_EQ(w.list(0).size(), 1u);
    w.e.call(Interpret);
    EXPECT_TRUE(w.list(0).empty());
  }
  Rumble w;
  w.add(0, 1, -1, 0, w.script({cmd(4, 0), cmd(1, 1), cmd(5, 0), 0}));
  // The first interpretation runs the body, the second meets the loop end and wraps 0 to 65535,
  // and the third meets it again and leaves 65534.
  for (int i = 0; i < 3; ++i) w.e.call(Interpret);
  EXPECT_EQ(w.e.r16(w.list(0)[0] + 12), 65534) << "a loop of 0 wraps to 65535 at its first end";
}

TEST(TUL_PadRumbleInterpret1, APausedRecordChangesNothing) {
  Rumble w;
  w.add(0, 1, 3, 0, w.script({cmd(1, 5), 0}));
  const u32 r = w.list(0)[0];
  w.e.w8(r + 8, 1);
  // A marker no command would write, so an untouched output byte can be told from a written one.
  w.e.w8(0x807A0000, 0x33);
  EXPECT_EQ(w.e.call(Interpret1, {r, 0x807A0000}), 0u);
  EXPECT_EQ(w.e.r8(0x807A0000), 0x33);
  EXPECT_EQ(w.e.r16(r + 14), 0);
  w.e.w8(r + 8, 2);  // only exactly 1 pauses
  EXPECT_EQ(w.e.call(Interpret1, {r, 0x807A0000}), 0u);
  EXPECT_EQ(w.e.r8(0x807A0000), 2);
}

TEST(TUL_Rumble_80378524, StopsEveryPortAndResumesTheScripts) {
  Rumble w;
  const u32 s = w.script({cmd(1, 3), cmd(2, 3), 0});
  for (u32 p = 0; p < 4; ++p) w.add(p, p, -1, 0, s);
  w.e.call(Interpret);
  EXPECT_EQ(w.motor().size(), 4u);
  w.e.call(SetStop, {1});
  w.e.call(Interpret);
  EXPECT_EQ(w.motor().size(), 8u);
  // The halt reaches every port once, whatever its records ask for; a further interpretation adds
  // no calls.
  for (u32 p = 0; p < 4; ++p) EXPECT_EQ(w.motor()[4 + p], (std::vector<u32>{p, 2}));
  w.e.call(Interpret);
  EXPECT_EQ(w.motor().size(), 8u);
  EXPECT_EQ(w.e.r16(w.list(0)[0] + 14), 2) << "the scripts did not advance";
  w.e.call(SetStop, {0});
  w.e.call(Interpret);
  EXPECT_EQ(w.command(0), 2);
  // One of three rumble frames ran before the stop and one just after it; this call uses the
  // third, and the next starts the stop command.
  w.e.call(Interpret);
  w.e.call(Interpret);
  EXPECT_EQ(w.command(0), 1) << "resumed where they stood";
}

TEST(TUL_PadRumbleRemove, FreesAllOrTheMatchingIdsOfOnePort) {
  Rumble w;
  const u32 s = w.script({cmd(1, 5), 0});
  // The matching ids stand at both ends of the list, so removal has to relink the head and the
  // tail around id 8.
  for (const u32 id : {7u, 8u, 7u}) w.add(1, id, -1, 0, s);
  w.add(2, 7, -1, 0, s);
  w.e.call(RemoveId, {1, 7});
  EXPECT_EQ(w.ids(1), std::vector<u32>{8});
  EXPECT_EQ(w.ids(2), std::vector<u32>{7});
  w.e.call(Remove, {1});
  EXPECT_TRUE(w.list(1).empty());
  w.e.call(OffN, {2});
  EXPECT_EQ(w.e.r8(Ports + 24 + 2), 0);
  w.e.call(On, {2});
  EXPECT_EQ(w.e.r8(Ports + 24 + 2), 1);
  const u32 r = w.list(2)[0];
  // Free takes the port's record, not its number, because it must unlink from that port's list;
  // the freed record becomes the head of the free list.
  w.e.call(Free, {Ports + 24, r});
  EXPECT_TRUE(w.list(2).empty());
  EXPECT_EQ(w.e.r32(Lib + 0x30), r);
}

}  // namespace
}  // namespace korv::game::sub8
