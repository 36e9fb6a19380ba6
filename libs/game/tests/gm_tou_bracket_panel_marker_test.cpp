// The match-up screen's panel and bouncing marker, the taking of a result
// and the scene's entry and exit, on the port fixture: the panel table's
// copy in the frame, the column's x and the dirty test of the inline
// setter, the segment and port-state steps with their store order, the
// bounce counter's limit and the height stored bit for bit, the result's
// callees with the record passed in r3, and the entry's loads, stores and
// music draw.
#include <bit>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "game/tests/gm_tou_bracket_fixture.h"

namespace korv::game::gm_tou_bracket_fixture {
namespace {

// Runs the panel and marker procedures, the result step and the scene's entry and exit on guest
// memory, and checks their stores, callees and stack frames. A panel or marker case sets the state
// word, a player's port and the six-byte panel record, clears the call log, calls the function
// with the object in r3 and compares what it left. Both procedures work in states 27 to 30 and
// hide the joint outside them. They share the port state in the panel record: the panel procedure
// steps it, and the marker bounces when it is 4.
constexpr u32 kJointFile = 0x804D4198, kJointText = 0x804D41A0;

// The stores of a call outside the stack.
std::vector<std::string> stores_off_stack(const mem::WriteLog& log) {
  mem::WriteLog kept;
  // The window is the 64 KiB below the stack top, so saved registers and locals drop out. The
  // remaining stores keep their order, which the exact lists compared further down depend on.
  for (const mem::WriteLogEntry& e : log)
    if (e.addr < testing::kStackTop - 0x10000 || e.addr >= testing::kStackTop) kept.push_back(e);
  return testing::store_texts(kept);
}

mem::WriteLog call_with_r3(testing::PortFixture& f, u32 addr, u32 r3) {
  f.cpu().regs.gpr[3] = r3;
  return f.call(addr);
}

// The column of player p among n, every step rounded to single precision.
f64 column_x(u32 n, u32 p) {
  const f64 i = f64(p);
  // Columns lie 13 apart around 0: four give -19.5, -6.5, 6.5 and 19.5, and three are shifted by
  // 6.5 to -13, 0 and 13.
  if (n == 4) return ppc::fsubs(ppc::fmuls(13.0, i), 19.5);
  if (n == 3) return ppc::fadds(ppc::fsubs(ppc::fmuls(13.0, i), 19.5), 6.5);
  // The doubled index puts two columns 26 apart, at -13 and 13. A count other than 3 or 4 ends up
  // here as well, 0 and 0xFF included.
  return ppc::fadds(ppc::fsubs(ppc::fmuls(13.0, ppc::fmuls(2.0, i)), 19.5), 6.5);
}

// The six panel bytes, as the cases use them, are first frame, current frame, last frame, port
// state, end flag and loop flag. Row s of the table supplies bytes 0, 2 and 5 while the port state
// is s.
struct TouBracketPanelProc : BracketScene {
  u32 gobj = 0;
  void SetUp() override {
    BracketScene::SetUp();
    gobj = new_object();
    // Rows of three u16 whose high bytes must not reach the panel record.
    for (u32 s = 0; s < 6; ++s) {
      // The low bytes are 10s + 3 and 10s + 6, so row 5 runs from 53 to 56 and a frame number
      // tells which row it came from.
      f.set_u16(kPanelTable + 6 * s, u16(0xA100 + 10 * s + 3));
      f.set_u16(kPanelTable + 6 * s + 2, u16(0xB200 + 10 * s + 6));
      f.set_u16(kPanelTable + 6 * s + 4, u16(s == 5 ? 0x7F01 : 0xC000));
    }
    f.set_u8(kTd + 0x30, 4);
    for (u32 p = 0; p < 4; ++p) f.set_u8(kPads + 68 * p + 0x41, 0);
    // 0xFF marks the label byte as untouched; the panel procedure clears it once a column gets
    // past the controller check.
    f.set_u8(word(kTd + 0x52C) + 0x4D, 0xFF);
  }
  u32 j() { return joint(gobj); }
  // The object finds its player through the word at +0x2C. A nonzero pad byte at +0x41 stands for
  // a missing controller.
  void player(u32 p, u8 kind, u8 missing = 0) {
    f.set_u32(gobj + 0x2C, p);
    set_port(p, kind);
    f.set_u8(kPads + 68 * p + 0x41, missing);
  }
  void set_panel(u32 p, std::vector<u8> bytes) {
    for (u32 i = 0; i < 6; ++i) f.set_u8(panel(p) + i, bytes[i]);
  }
  std::vector<u8> panel_bytes(u32 p) {
    std::vector<u8> out;
    for (u32 i = 0; i < 6; ++i) out.push_back(byte(panel(p) + i));
    return out;
  }
};

TEST_F(TouBracketPanelProc, TheTableIsCopiedIntoTheFrameEveryFrameAndOutsideThePhaseTheJointHides) {
  // 0x8000001B has 27 in its low byte but must count as outside, which tells a range test on the
  // whole word from one on a byte.
  for (const u32 s : {26u, 31u, 0x8000001Bu, 0xFFFFFFFFu, 27u, 30u}) {
    SCOPED_TRACE(s);
    f.clear_calls();
    set_state(s);
    player(2, 0);
    set_panel(2, {0, 0, 0, 0, 0, 0});
    // Wipes the copy left by the previous state; without this filler a call that skipped the copy
    // could still pass.
    for (u32 a = testing::kStackTop - 0x100; a < testing::kStackTop; a += 4) f.set_u32(a, 0xEEEEEEEE);
    run(at::fn_80196FFC, gobj);
    const auto data = f.calls_to(at::gm_GetTournamentData);
    ASSERT_EQ(data.size(), 1u);
    const u32 sp = data[0].sp;
    // The frame is 96 bytes, with the table's copy at offset 20: six rows of three halfwords make
    // 36 bytes.
    EXPECT_EQ(sp, testing::kStackTop - 96);
    for (u32 i = 0; i < 36; ++i) EXPECT_EQ(byte(sp + 20 + i), byte(kPanelTable + i)) << i;
    const auto tag = f.calls_to(at::fn_8018F62C);
    ASSERT_EQ(tag.size(), 1u);
    EXPECT_EQ(tag[0].arg(3), gobj);
    const bool inside = s == 27 || s == 30;
    if (inside) {
      EXPECT_TRUE(hidden().empty());
      EXPECT_EQ(shown(), std::vector<u32>{j()});
      EXPECT_EQ(f.calls_to(at::TUL_JObjClearFlagsAll)[0].arg(4), 0x10u);
      EXPECT_EQ(plays().size(), 1u);
    } else {
      EXPECT_EQ(hidden(), std::vector<u32>{j()});
      EXPECT_EQ(f.calls_to(at::TUL_JObjSetFlagsAll)[0].arg(4), 0x10u);
      EXPECT_TRUE(shown().empty());
      EXPECT_TRUE(plays().empty());
      EXPECT_TRUE(f.calls_to(at::TUL_SisLib_803A7548).empty());
      EXPECT_EQ(panel_bytes(2), std::vector<u8>(6, 0));
      EXPECT_EQ(word(j() + 0x38), 0u);
    }
  }
}

TEST_F(TouBracketPanelProc, AMissingControllerStopsTheColumnUnlessItIsAComputers) {
  // A column stops when the pad byte is nonzero and the kind is not exactly 1. The 0x81 row checks
  // that the kind is compared whole, and the 0x80 rows that the pad byte's high bit is treated
  // like the others.
  struct Case {
    const char* what;
    u8 kind, missing;
    bool stops;
  } cases[] = {
      {"human without a controller", 0, 1, true},
      {"no player without a controller", 3, 0x80, true},
      {"kind 0x81 without a controller", 0x81, 2, true},
      {"computer without a controller", 1, 0x80, false},
      {"human with a controller", 0, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    set_state(28);
    player(1, k.kind, k.missing);
    set_panel(1, {0, 0, 0, 0, 0, 0});
    f.set_u8(kBs + 0x44 + 1, 7);
    f.set_u32(j() + 0x38, 0x12345678);
    run(at::fn_80196FFC, gobj);
    const auto scales = f.calls_to(at::TUL_SisLib_803A7548);
    ASSERT_EQ(scales.size(), 1u);
    EXPECT_EQ(scales[0].arg(3), word(kTd + 0x52C));
    EXPECT_EQ(scales[0].arg(4), 1u);
    EXPECT_EQ(scales[0].farg(1), k.stops ? 0.0 : 1.0);
    EXPECT_EQ(scales[0].farg(2), k.stops ? 0.0 : 1.0);
    EXPECT_EQ(shown(), std::vector<u32>{j()});
    if (k.stops) {
      EXPECT_EQ(hidden(), std::vector<u32>{j()});
      EXPECT_TRUE(plays().empty());
      EXPECT_EQ(word(j() + 0x38), 0x12345678u);
      EXPECT_EQ(panel_bytes(1), std::vector<u8>(6, 0));
      EXPECT_EQ(byte(word(kTd + 0x52C) + 0x4D), 0xFF);
    } else {
      EXPECT_TRUE(hidden().empty());
      EXPECT_EQ(plays().size(), 1u);
      EXPECT_EQ(byte(word(kTd + 0x52C) + 0x4D), 0);
    }
  }
}

TEST_F(TouBracketPanelProc, TheColumnXGoesThroughTheInlineSetterWithItsDirtyTest) {
  // Bit 0x02000000 suppresses the matrix call. Without it the call is skipped just when 0x40 is
  // set and 0x00800000 is clear: 0x40 alone gives none, 0x00800040 gives one. 0xFDBFFFBF has both
  // 0x02000000 and 0x40 clear, so the call is made.
  struct Case {
    u8 players;
    u32 p, flags;
    bool dirty;
  } cases[] = {
      {4, 0, 0, true},          {4, 3, 0x00800000, true},   {3, 1, 0x02000000, false},
      {3, 2, 0x40, false},      {2, 1, 0x00800040, true},   {0xFF, 1, 0x02800040, false},
      {5, 0, 0xFDBFFFBF, true}, {0, 1, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{} players, p {}, flags {:#x}", k.players, k.p, k.flags));
    f.clear_calls();
    set_state(29);
    f.set_u8(kTd + 0x30, k.players);
    player(k.p, 0);
    f.set_u32(j() + 0x14, k.flags);
    run(at::fn_80196FFC, gobj);
    EXPECT_EQ(word(j() + 0x38), ppc::stfs_bits(column_x(k.players, k.p)));
    const auto dirty = f.calls_to(at::TUL_JObjSetMtxDirtySub);
    ASSERT_EQ(dirty.size(), k.dirty ? 1u : 0u);
    if (k.dirty) {
      EXPECT_EQ(dirty[0].arg(3), j());
    }
  }
}

TEST_F(TouBracketPanelProc, SegmentsAndPortStatesStepOnceAFrame) {
  // A call loads the row of the current port state, raises a frame below the row's first, then
  // steps by one: from zeros in state 0 the frame goes to 3 and on to 4. A state change at the end
  // reaches the row at the next call, so {3, 6, 6, 1, 0, 0} still holds row 0's frames.
  struct Case {
    const char* what;
    // At the last frame of state 0, input 6 lets a port that is not human go to state 1 with the
    // end flag cleared, while 7 keeps it waiting with the flag at 1. State 1 passes to 2 at its
    // end for a human too.
    u8 kind, input;
    // The frame 0xF0 must be taken as 240 and cut to the row's last, 36; as a signed byte it would
    // be negative and be raised to 33 instead.
    std::vector<u8> before, after;
  } cases[] = {
      // Row s: first 10s+3, last 10s+6, loop flag only in row 5.
      {"raised to the row's first frame and advanced", 0, 6, {0, 0, 0, 0, 0, 0}, {3, 4, 6, 0, 0, 0}},
      {"advanced inside the segment", 0, 6, {3, 5, 6, 0, 0, 0}, {3, 6, 6, 0, 0, 0}},
      {"a human holds at the end", 0, 6, {3, 6, 6, 0, 0, 0}, {3, 6, 6, 0, 1, 0}},
      {"a computer turns ready at the end", 1, 6, {3, 6, 6, 0, 0, 0}, {3, 6, 6, 1, 0, 0}},
      {"no player also turns ready", 3, 6, {3, 6, 6, 0, 0, 0}, {3, 6, 6, 1, 0, 0}},
      {"not while its menu is open", 1, 7, {3, 6, 6, 0, 0, 0}, {3, 6, 6, 0, 1, 0}},
      {"turning ready takes the row of state 1", 1, 6, {3, 6, 6, 1, 0, 0}, {13, 14, 16, 1, 0, 0}},
      {"turning ready ends", 0, 8, {13, 16, 16, 1, 0, 0}, {13, 16, 16, 2, 0, 0}},
      {"ready holds", 1, 6, {23, 26, 26, 2, 1, 0}, {23, 26, 26, 2, 1, 0}},
      {"a frame past the last is held", 0, 6, {33, 0xF0, 36, 3, 0, 0}, {33, 36, 36, 3, 1, 0}},
      {"the looping row wraps to its first frame", 0, 6, {53, 56, 56, 5, 0, 0}, {53, 53, 56, 5, 1, 1}},
      {"the end flag stays while held", 0, 6, {43, 46, 46, 4, 1, 0}, {43, 46, 46, 4, 1, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    set_state(28);
    player(3, k.kind);
    f.set_u8(kBs + 0x44 + 3, k.input);
    set_panel(3, k.before);
    set_panel(2, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
    run(at::fn_80196FFC, gobj);
    EXPECT_EQ(panel_bytes(3), k.after);
    EXPECT_EQ(panel_bytes(2), std::vector<u8>(6, 0xEE));
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].first, j());
    EXPECT_EQ(plays()[0].second, f64(k.after[1]));
  }
}

TEST_F(TouBracketPanelProc, StoresGoXLabelFlagRowFrameEndAndState) {
  set_state(28);
  player(0, 1);
  f.set_u8(kBs + 0x44, 6);
  set_panel(0, {0, 6, 6, 0, 0, 0});
  const mem::WriteLog log = call_with_r3(f, at::fn_80196FFC, gobj);
  const std::vector<std::string> got = stores_off_stack(log);
  const u32 label = word(kTd + 0x52C);
  // The end flag is written twice: 1 when frame 6 proves to be the last, then 0 once the computer
  // moves to state 1. The final bytes alone would not show the first of these stores.
  const std::vector<std::string> want = {
      fmt::format("{:08X}: {:08X}", j() + 0x38, ppc::stfs_bits(-19.5)),
      fmt::format("{:08X}: 00", label + 0x4D),
      fmt::format("{:08X}: 03", panel(0) + 0),
      fmt::format("{:08X}: 06", panel(0) + 2),
      fmt::format("{:08X}: 00", panel(0) + 5),
      fmt::format("{:08X}: 01", panel(0) + 4),
      fmt::format("{:08X}: 06", panel(0) + 1),
      fmt::format("{:08X}: 01", panel(0) + 3),
      fmt::format("{:08X}: 00", panel(0) + 4),
  };
  EXPECT_EQ(got, want);
}

TEST_F(TouBracketPanelProc, ANullJointAssertsWithTheTranslationXLine) {
  set_state(28);
  player(0, 0);
  f.set_u32(gobj + 0x28, 0);
  // The stub throws because one that returned would let the function go on to store through the
  // null joint.
  f.stub(at::__assert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  EXPECT_THROW(run(at::fn_80196FFC, gobj), std::runtime_error);
  const auto a = f.calls_to(at::__assert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), kJointFile);
  EXPECT_EQ(a[0].arg(4), 932u);
  EXPECT_EQ(a[0].arg(5), kJointText);
}

struct TouBracketBounceMarker : TouBracketPanelProc {};

TEST_F(TouBracketBounceMarker, PlacedAtItsColumnAndBouncingOnlyWithoutAPlayer) {
  // Heights with bits a widening would change: a signalling NaN, a
  // denormal, a negative zero.
  for (u32 i = 0; i <= 40; ++i) f.set_u32(kUnitTable + 0xE0 + 4 * i, 0x3F800000 + 0x10000 * i);
  f.set_u32(kUnitTable + 0xE0 + 4 * 40, 0x7F800001);
  f.set_u32(kUnitTable + 0xE0 + 4 * 8, 0x00000003);
  f.set_u32(kUnitTable + 0xE0 + 4 * 1, 0x80000000);
  // The bounce hangs on port state 4, not on the port's kind: the row from 39 to 40 has kind 1.
  // The height is read with the counter after its step, so 7 takes word 8. In states 0 and 2 the
  // counter returns to 0, and neither a height store nor a matrix call follows.
  struct Case {
    const char* what;
    u8 players;
    u32 p;
    u8 kind, missing, port_state, count, count_after;
    u32 height;  // the word stored at +0x3C, 0 when none
    u32 flags;
    bool dirty;
  } cases[] = {
      {"waiting: the counter restarts", 4, 1, 0, 0, 0, 17, 0, 0, 0, false},
      {"ready: the counter restarts", 3, 2, 1, 0, 2, 40, 0, 0, 0, false},
      {"no player: from 0 to 1", 2, 1, 3, 0, 4, 0, 1, 0x80000000, 0, true},
      {"no player: 7 to 8", 4, 0, 3, 0, 4, 7, 8, 0x00000003, 0x02000000, false},
      {"no player: 39 to 40", 4, 3, 1, 0, 4, 39, 40, 0x7F800001, 0x40, false},
      {"no player: 40 holds", 3, 0, 0, 0, 4, 40, 40, 0x7F800001, 0x00800040, true},
      {"no player, a human without a controller", 4, 2, 0, 1, 4, 20, 21, 0x3F950000, 0, true},
      {"waiting, a computer without a controller", 2, 0, 1, 0x80, 0, 5, 0, 0, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    set_state(30);
    f.set_u8(kTd + 0x30, k.players);
    player(k.p, k.kind, k.missing);
    set_panel(k.p, {0, 0, 0, k.port_state, 0, 0});
    f.set_u8(kBs + 0x1D + k.p, k.count);
    // The index p ^ 1 is the other player of the pair, 0 with 1 and 2 with 3; its counter must
    // keep 0x33.
    f.set_u8(kBs + 0x1D + (k.p ^ 1), 0x33);
    f.set_u32(j() + 0x14, k.flags);
    f.set_u32(j() + 0x3C, 0);
    run(at::fn_801977AC, gobj);
    EXPECT_EQ(byte(kBs + 0x1D + k.p), k.count_after);
    EXPECT_EQ(byte(kBs + 0x1D + (k.p ^ 1)), 0x33);
    EXPECT_EQ(word(j() + 0x3C), k.height);
    EXPECT_EQ(f.calls_to(at::TUL_JObjSetMtxDirtySub).size(), k.dirty ? 1u : 0u);
    // A port that lacks a controller and is not a computer's gets the placing and the show twice,
    // at the same spot. The bounce goes on regardless, as the row from 20 to 21 shows.
    const bool again = k.missing != 0 && k.kind != 1;
    const auto places = f.calls_to(at::fn_8018FDC4);
    ASSERT_EQ(places.size(), again ? 2u : 1u);
    for (const auto& pl : places) {
      EXPECT_EQ(pl.arg(3), j());
      EXPECT_EQ(pl.farg(1), ppc::fadds(column_x(k.players, k.p), f64(0.3f)));
      EXPECT_EQ(pl.farg(2), f64(12.6f));
      EXPECT_EQ(pl.farg(3), 666.0);
      EXPECT_EQ(pl.sp, testing::kStackTop - 48);
    }
    EXPECT_EQ(shown(), again ? (std::vector<u32>{j(), j()}) : std::vector<u32>{j()});
    EXPECT_TRUE(hidden().empty());
    EXPECT_TRUE(plays().empty());
  }
}

TEST_F(TouBracketBounceMarker, OutsideThePhaseItHidesAndKeepsItsCounter) {
  for (const u32 s : {26u, 31u, 0x8000001Cu}) {
    SCOPED_TRACE(s);
    f.clear_calls();
    set_state(s);
    player(1, 0, 1);
    // Player 1 is otherwise ready to bounce, with port state 4 and a missing controller, so it is
    // the scene's state that keeps the counter at 9.
    set_panel(1, {0, 0, 0, 4, 0, 0});
    f.set_u8(kBs + 0x1E, 9);
    run(at::fn_801977AC, gobj);
    EXPECT_EQ(hidden(), std::vector<u32>{j()});
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(f.calls_to(at::fn_8018FDC4).empty());
    EXPECT_EQ(byte(kBs + 0x1E), 9);
  }
}

TEST_F(TouBracketBounceMarker, ANullJointAssertsWithTheTranslationYLine) {
  set_state(28);
  player(0, 3);
  // Port state 4 is needed to reach the height store, where the null joint is caught.
  set_panel(0, {0, 0, 0, 4, 0, 0});
  f.set_u32(gobj + 0x28, 0);
  f.stub(at::__assert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  EXPECT_THROW(run(at::fn_801977AC, gobj), std::runtime_error);
  const auto a = f.calls_to(at::__assert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), kJointFile);
  EXPECT_EQ(a[0].arg(4), 947u);
  EXPECT_EQ(a[0].arg(5), kJointText);
}

// The result taken from the record in r3: a copy of TournamentData away
// from the guest's, so that a look-up of the guest's record shows.
struct TouBracketResultTaking : BracketScene {
  static constexpr u32 kCopy = 0x80500000;
  void SetUp() override {
    BracketScene::SetUp();
    // As stubs these callees leave no stores of their own, so the write log shows what the
    // function itself does.
    for (const u32 a : {at::fn_8019A158, at::fn_80199AF0, at::fn_80198BA0}) f.stub(a);
    set_state(31);
  }
};

TEST_F(TouBracketResultTaking, CallsInOrderWithTheRecordsLayoutAndRebuildFlag) {
  struct Case {
    u32 layout;
    u8 rebuild;
  } cases[] = {{0x1F, 0}, {0x8000001E, 1}, {7, 0x81}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.layout);
    f.clear_calls();
    f.set_u32(kCopy, 31);
    f.set_u32(kCopy + 0x0C, k.layout);
    f.set_u8(kCopy + 0x2C, k.rebuild);
    // Decoys in the guest's own record: 0x55 or 0x66 among the arguments would mean that r3 was
    // ignored.
    f.set_u32(kTd + 0x0C, 0x55);
    f.set_u8(kTd + 0x2C, 0x66);
    const mem::WriteLog log = call_with_r3(f, at::fn_8019B860, kCopy);
    std::vector<u32> order;
    for (const auto& c : f.calls()) order.push_back(c.target);
    EXPECT_EQ(order, (std::vector<u32>{at::fn_8019A158, at::fn_80199AF0, at::fn_80198BA0, at::fn_8018F888,
                                       at::fn_8018E618, at::fn_8018E85C}));
    const auto redraw = f.calls_to(at::fn_8018E618);
    ASSERT_EQ(redraw.size(), 1u);
    EXPECT_EQ(redraw[0].arg(3), k.layout);
    EXPECT_EQ(redraw[0].arg(4), u32(k.rebuild));
    EXPECT_EQ(redraw[0].farg(1), 4.5);
    const auto joints = f.calls_to(at::fn_8018E85C);
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_EQ(joints[0].arg(3), word(word(word(0x804D6670)) + 0x10));
    EXPECT_EQ(joints[0].arg(4), u32(k.rebuild));
    // The step of the copy's state word from 31 to 32 is the sole store outside the stack; the
    // guest's own record stays at 31.
    EXPECT_EQ(stores_off_stack(log), std::vector<std::string>{fmt::format("{:08X}: 00000020", kCopy)});
    EXPECT_EQ(word(kCopy), 32u);
    EXPECT_EQ(state(), 31u);
  }
}

struct TouBracketEntryExit : BracketScene {};

TEST_F(TouBracketEntryExit, EntryCallsInOrderWithEveryArgument) {
  // A nonzero draw picks track 93 and 0 picks 94. The values 0x80000000 and 7 tell a test of the
  // whole word from one on the low bit or on equality with 1.
  for (const u32 draw : {1u, 0u, 0x80000000u, 7u}) {
    SCOPED_TRACE(draw);
    f.clear_calls();
    f.stub(at::TUL_Randi, [draw](rt::Cpu& c) { c.regs.gpr[3] = draw; });
    f.stub(at::fn_8018F5F0, [](rt::Cpu& c) { c.regs.gpr[3] = 0x803D9F74; });
    u32 archive = 0x80A80000;
    // The archive words as each load begins: each load's result is stored
    // before the next load.
    std::vector<std::vector<u32>> seen;
    f.stub(at::lbArchive_80016DBC, [&](rt::Cpu& c) {
      seen.push_back({rt::read32(c, 0x804D6660), rt::read32(c, 0x804D6638), rt::read32(c, 0x804D6664),
                      rt::read32(c, 0x804D6668)});
      c.regs.gpr[3] = archive;
      archive += 0x100;
    });
    // The entry's clears come before its first call.
    f.stub(at::gm_GetTournamentData, [&](rt::Cpu& c) {
      EXPECT_EQ(rt::read32(c, 0x804D6668), 0u);
      EXPECT_EQ(rt::read32(c, 0x804D6664), 0u);
      // 0xCCCCCCCC has become 0x00CC00CC: bytes 0 and 2 are cleared singly while 1 and 3 survive,
      // so a halfword or word store would fail here.
      EXPECT_EQ(rt::read32(c, kMusic), 0x00CC00CCu);
      c.regs.gpr[3] = kTd;
    });
    f.set_u32(0x804D6660, 0x66666666);
    f.set_u32(0x804D6638, 0x38383838);
    f.set_u32(0x804D6668, 0xAAAAAAAA);
    f.set_u32(0x804D6664, 0xBBBBBBBB);
    f.set_u32(kMusic, 0xCCCCCCCC);
    const mem::WriteLog log = call_with_r3(f, at::OnEnter, 0x99);
    std::vector<std::string> calls;
    for (const auto& c : f.calls()) {
      std::string s = fmt::format("{:08X}", c.target);
      // The load's argument list ends with a 0. With one pair after the first argument that 0 sits
      // in r6, making four words; with three pairs it is the eighth word.
      const u32 n = c.target == at::lbArchive_80016DBC ? (c.arg(6) == 0 ? 4 : 8)
                    : c.target == at::TUL_SisLib_803A62A0 ? 3
                    : c.target == at::TUL_Randi || c.target == at::lbAudioAx_80023F28 ? 1
                                                                                       : 0;
      for (u32 i = 0; i < n; ++i) s += fmt::format(" {:08X}", c.arg(3 + i));
      calls.push_back(s);
    }
    const u32 track = draw != 0 ? 93 : 94;
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "8018F634",
                         "80016DBC 804D41B8 804D666C 803DA260 00000000",
                         "80016DBC 803DA278 804771B8 803DA284 804771BC 803DA29C 804771C0 803DA2B4 00000000",
                         "80016DBC 804D41C0 804D6670 803DA260 00000000",
                         "80016DBC 804D41C8 804D6674 803DA260 00000000",
                         "8018F5F0",
                         "803A62A0 00000000 803D9F74 803DA2CC",
                         "80380580 00000002",
                         fmt::format("80023F28 {:08X}", track),
                     }));
    for (const auto& l : f.calls_to(at::lbArchive_80016DBC)) EXPECT_FALSE(l.float_args());
    EXPECT_EQ(stores_off_stack(log), (std::vector<std::string>{
                                             "804D6668: 00000000",
                                             "804D6664: 00000000",
                                             "804D6680: 00",
                                             "804D6682: 00",
                                             "804D6660: 80A80000",
                                             "804D6638: 80A80100",
                                             "804D6664: 80A80200",
                                             "804D6668: 80A80300",
                                         }));
    EXPECT_EQ(word(kMusic), 0x00CC00CCu);
    EXPECT_EQ(seen, (std::vector<std::vector<u32>>{{0x66666666, 0x38383838, 0, 0},
                                                    {0x80A80000, 0x38383838, 0, 0},
                                                    {0x80A80000, 0x80A80100, 0, 0},
                                                    {0x80A80000, 0x80A80100, 0x80A80200, 0}}));
  }
}

TEST_F(TouBracketEntryExit, ExitReleasesTheFourArchivesAndStoresNothing) {
  f.set_u32(0x804D6660, 0x80A10000);
  // Both 0 here and 0xFFFFFFFF below are passed on like real pointers: the exit makes its four
  // calls without testing the values, and the globals keep them afterwards.
  f.set_u32(0x804D6638, 0);
  f.set_u32(0x804D6664, 0x80A30000);
  f.set_u32(0x804D6668, 0xFFFFFFFF);
  const mem::WriteLog log = call_with_r3(f, at::OnExit, 0x77);
  std::vector<u32> order;
  for (const auto& c : f.calls()) order.push_back(c.target);
  EXPECT_EQ(order, std::vector<u32>(4, at::lbArchive_80016EFC));
  EXPECT_EQ(first_args(at::lbArchive_80016EFC), (std::vector<u32>{0x80A10000, 0, 0x80A30000, 0xFFFFFFFF}));
  for (const auto& c : f.calls()) EXPECT_EQ(c.sp, f.calls()[0].sp);
  EXPECT_TRUE(stores_off_stack(log).empty());
}

}  // namespace
}  // namespace korv::game::gm_tou_bracket_fixture

namespace korv::game::gm_tou_bracket_fixture {
namespace {

// Whatever path a function takes, the caller's saved registers and r1
// come back as they were.
TEST_F(TouBracketPanelProc, TheCallersSavedRegistersComeBackWhole) {
  // The two states take the panel and marker procedures down both paths, 28 inside the phase and
  // 31 outside it; port state 4 adds the marker's bounce.
  for (const u32 fn : {at::fn_80196FFC, at::fn_801977AC, at::fn_8019B860, at::OnEnter, at::OnExit}) {
    for (const u32 s : {28u, 31u}) {
      SCOPED_TRACE(fmt::format("{:#x} state {}", fn, s));
      rt::Regs& r = cpu().regs;
      set_state(s);
      player(1, 3);
      set_panel(1, {3, 6, 6, 4, 0, 0});
      for (u32 n = 14; n < 32; ++n) {
        r.gpr[n] = 0x01010101 * n;
        // The two halves of a paired register get different values, exact in binary, so plain
        // equality works and a save of ps0 alone shows.
        r.fpr[n] = {n + 0.5, -(n + 0.25)};
      }
      r.gpr[3] = fn == at::fn_8019B860 ? kTd : gobj;
      f.call(fn);
      for (u32 n = 14; n < 32; ++n) {
        EXPECT_EQ(r.gpr[n], 0x01010101 * n) << n;
        EXPECT_EQ(r.fpr[n].ps0, n + 0.5) << n;
        EXPECT_EQ(r.fpr[n].ps1, -(n + 0.25)) << n;
      }
      EXPECT_EQ(r.gpr[1], testing::kStackTop);
    }
  }
}

}  // namespace
}  // namespace korv::game::gm_tou_bracket_fixture
