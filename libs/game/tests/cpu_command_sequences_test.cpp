// The command scripts and small decisions that several CPU attack functions
// share, run from a caller's guest code: the bytes each pushes, which script
// function each decision calls, the random waits by level, and the caller's
// call sites each takes in turn.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/shared/cpu_command_sequences.h"
#include "game/tests/cpu_attack_decision_fixture.h"

namespace korv::game::cpu_command_sequences_routines {
namespace {

using namespace cpu_attack_test;  // NOLINT: the fixture's names
namespace f = fighter;
namespace c = fighter_cpu;
namespace seq = cpu_command_sequences;

// The caller whose guest code the tests plant: a function of the unit that
// uses these routines and is long enough for every site below.
constexpr u32 kCaller = 0x800B683C;
constexpr u32 kItem = 0x80640000;
constexpr u32 kOther = 0x8061C000;

// Each planted call takes one four-byte instruction, so its position in the list fixes its return
// address. The tests use this to prove which of several sites for the same callee a routine went
// through, not just that the callee was reached.
class CommandSequences : public CpuAttackFixture {
 public:
  // Sixteen sites of each pusher, alternating, then the other callees.
  CommandSequences() {
    std::vector<u32> sites;
    for (u32 i = 0; i < 16; ++i) {
      sites.push_back(fn::ftCo_800B463C);
      sites.push_back(fn::ftCo_800B46B8);
    }
    // The 32 pusher sites end at 0x80, so the two draws return to 0x84 and 0x88 and the remaining
    // sites follow in steps of 4, up to 0xAC. Inserting or reordering entries shifts the offsets
    // that later tests write out.
    for (const u32 callee : {fn::TUL_Randf, fn::TUL_Randf, fn::ftCo_800A0C8C, fn::ftCo_800A2998,
                             fn::ftCo_800B9F90, fn::ftCo_800BA080, fn::ftCo_800BA160, fn::ftCo_800BA224,
                             fn::ftCo_800BA160, fn::ftCo_800BA224, fn::ftCo_800A2998})
      sites.push_back(callee);
    plant(kCaller, sites);
    for (const u32 callee : {fn::ftCo_800A2998, fn::ftCo_800B9F90, fn::ftCo_800BA080, fn::ftCo_800BA160,
                             fn::ftCo_800BA224, fn::ftCo_800A0C8C})
      answer(callee, 0);
    // A draw of 0.75 gives n = 3 + 4 = 7 in the wait formula.
    answer_float(fn::TUL_Randf, 0.75);
  }
  // Return offsets of push site k of each pusher.
  static u32 byte_site(u32 k) { return 8 * k + 4; }
  // The pair pusher has the odd places in the list, four bytes behind the byte pusher. For k = 5
  // the return offset is 8 * 5 + 8 = 48.
  static u32 pair_site(u32 k) { return 8 * k + 8; }
  // The site offset of each push made, in order.
  std::vector<u32> push_sites() const {
    std::vector<u32> out;
    for (const auto& call : fx.calls())
      if (call.target == fn::ftCo_800B463C || call.target == fn::ftCo_800B46B8) out.push_back(call.lr - kCaller);
    return out;
  }
  // Leaves out the random draw and the island-end test, so what remains is the script that a
  // decision chose.
  std::vector<u32> script_calls() const {
    std::vector<u32> out;
    for (const u32 t : callees())
      if (t != fn::TUL_Randf && t != fn::ftCo_800A2998) out.push_back(t);
    return out;
  }
};

TEST_F(CommandSequences, FixedScripts) {
  struct Case {
    const char* name;
    void (*routine)(rt::Cpu&, seq::CallSites&, u32);
    std::vector<u32> bytes;
  };
  // Values with an operand go through the pair pusher and the others through the byte pusher, but
  // both end up in one flat list. The right and left scripts differ in a single operand, 0x7F
  // against 0x81, which are 127 and -127 as signed bytes.
  const Case cases[] = {
      {"R tap, stick right", seq::cpu_cmds_r_tap_stick_right<kCaller>,
       {0x80, 0, 0x81, 0, 0x0A, 0x8E, 1, 0x80, 0x7F, 0x09, 0x8E, 2, 0x0A, 0x8E, 5, 0x80, 0, 0x7F}},
      {"R tap, stick left", seq::cpu_cmds_r_tap_stick_left<kCaller>,
       {0x80, 0, 0x81, 0, 0x0A, 0x8E, 1, 0x80, 0x81, 0x09, 0x8E, 2, 0x0A, 0x8E, 5, 0x80, 0, 0x7F}},
      {"one-frame R tap", seq::cpu_cmds_0a_8e01_09_8e01_0a_7f<kCaller>, {0x0A, 0x8E, 1, 0x09, 0x8E, 1, 0x0A, 0x7F}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    // A fresh CallSites starts every counter at 0, so each case uses the caller's sites from the
    // first one on.
    seq::CallSites sites;
    k.routine(fx.cpu(), sites, kFp);
    EXPECT_EQ(pushed, k.bytes);
    EXPECT_TRUE(callees().empty());
    for (const auto& call : fx.calls()) {
      EXPECT_EQ(call.arg(3), kFp);
    }
  }
}

// The two counters advance separately. This script makes four byte pushes and two pair pushes, so
// starting at 2 and 5 it ends at 6 and 7. A caller has to pass the same CallSites on from routine
// to routine, or later pushes would reuse earlier sites.
TEST_F(CommandSequences, PushesTakeTheCallersSitesInTurn) {
  seq::CallSites sites;
  sites.push_byte = 2;
  sites.push_pair = 5;
  seq::cpu_cmds_0a_8e01_09_8e01_0a_7f<kCaller>(fx.cpu(), sites, kFp);
  EXPECT_EQ(push_sites(), (std::vector<u32>{byte_site(2), pair_site(5), byte_site(3), pair_site(6), byte_site(4),
                                            byte_site(5)}));
  EXPECT_EQ(sites.push_byte, 6u);
  EXPECT_EQ(sites.push_pair, 7u);
  // The next routine on the same sites goes on from there.
  reset_records();
  seq::cpu_cmds_stick_x_steps<kCaller>(fx.cpu(), sites, kFp, 1, 2);
  // The stick script opens with a pair and closes with a single byte, so its first and last pushes
  // show where each counter went on.
  EXPECT_EQ(push_sites().front(), pair_site(7));
  EXPECT_EQ(push_sites().back(), byte_site(6));
}

TEST_F(CommandSequences, StickSteps) {
  struct Case {
    u32 a, b;
    std::vector<u32> bytes;
  };
  // The second case passes values wider than a byte: 0x17F must become 0x7F, and 0xFFFFFF81 must
  // become 0x81.
  const Case cases[] = {
      {0x40, 0xC0, {0x80, 0, 0x81, 0, 0x8E, 1, 0x80, 0x40, 0x8E, 1, 0x80, 0xC0, 0x8E, 1, 0x80, 0, 0x7F}},
      {0x17F, 0xFFFFFF81u, {0x80, 0, 0x81, 0, 0x8E, 1, 0x80, 0x7F, 0x8E, 1, 0x80, 0x81, 0x8E, 1, 0x80, 0, 0x7F}},
  };
  for (const auto& k : cases) {
    reset_records();
    seq::CallSites sites;
    seq::cpu_cmds_stick_x_steps<kCaller>(fx.cpu(), sites, kFp, k.a, k.b);
    EXPECT_EQ(pushed, k.bytes);
    for (const auto& call : fx.calls_to(fn::ftCo_800B46B8)) {
      // Looks at the argument register itself, so the value has to be cut to a byte before the
      // call and not left to the pusher.
      EXPECT_LT(call.arg(5), 0x100u);
    }
  }
}

TEST_F(CommandSequences, APressWithTheStick) {
  // 0x1C0 has the same low byte as 0xC0 and has to give the same script.
  for (const u32 a : {0x40u, 0xC0u, 0x1C0u}) {
    SCOPED_TRACE(a);
    reset_records();
    seq::CallSites sites;
    seq::cpu_cmds_a_with_stick_x<kCaller>(fx.cpu(), sites, kFp, a);
    EXPECT_EQ(pushed, (std::vector<u32>{0x81, 0, 0x80, 0, 0x8E, 1, 0x81, 0, 0x80, a & 0xFF, 0x01, 0x8E, 1, 0x80, 0,
                                        0x81, 0, 0x02, 0x7F}));
  }
}

// wait is the byte as pushed, so a negative product appears in its two's complement form. state
// matters only to the R script; the B script's cases leave it at 0.
struct WaitCase {
  const char* name;
  u32 state;
  i32 level;
  f64 draw;
  bool waits;
  u32 wait;
};

TEST_F(CommandSequences, HoldRWaitsByLevelInState179) {
  const WaitCase cases[] = {
      {"other state", 178, 3, 0.75, false, 0},
      {"level 9", 179, 9, 0.75, false, 0},
      {"level 7", 179, 7, 0.75, true, 14},            // n = 3 + 4
      {"level 0, draw near 1", 179, 0, 0.999, true, 63},
      {"level 0, draw 0", 179, 0, 0.0, true, 36},
      {"level 12: negative factor", 179, 12, 0.75, true, 0xEB},  // 7 * -3
      {"level -30: past a byte", 179, -30, 0.0, true, 0x9C},     // 4 * 39
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    fx.set_u32(kFp + f::motion_state_id, k.state);
    fx.set_u32(kFp + c::level, u32(k.level));
    answer_float(fn::TUL_Randf, k.draw);
    seq::CallSites sites;
    seq::cpu_cmds_r_hold<kCaller>(fx.cpu(), sites, kFp);
    std::vector<u32> bytes{0x80, 0, 0x81, 0, 0x09};
    if (k.waits) {
      bytes.push_back(0x8E);
      bytes.push_back(k.wait);
    }
    bytes.push_back(0x7F);
    EXPECT_EQ(pushed, bytes);
    // When there is no wait, no number may be drawn either: an extra draw would use up a site and
    // move the random sequence on.
    EXPECT_EQ(count_of(fn::TUL_Randf), k.waits ? 1u : 0u);
    EXPECT_EQ(sites.randf, k.waits ? 1u : 0u);
  }
}

// Uses the same wait formula as the R script but has no condition on the motion state. Level 4
// with a draw of 0.5 gives (2 + 4) * 5 = 30.
TEST_F(CommandSequences, BDownHoldsBWithALevelWait) {
  const WaitCase cases[] = {
      {"level 9", 0, 9, 0.75, false, 0},
      {"level 7", 0, 7, 0.75, true, 14},
      {"level 4, draw 0.5", 0, 4, 0.5, true, 30},  // n = 2 + 4, factor 5
      {"level 10", 0, 10, 0.0, true, 0xFC},       // 4 * -1
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    fx.set_u32(kFp + c::level, u32(k.level));
    answer_float(fn::TUL_Randf, k.draw);
    seq::CallSites sites;
    sites.randf = 1;  // the caller's second draw site
    seq::cpu_cmds_b_down<kCaller>(fx.cpu(), sites, kFp);
    std::vector<u32> bytes{0x80, 0, 0x81, 0xB0, 0x03, 0x8E, 1, 0x81, 0};
    if (k.waits) {
      bytes.push_back(0x8E);
      bytes.push_back(k.wait);
    }
    bytes.push_back(0x7F);
    EXPECT_EQ(pushed, bytes);
    // With the counter at 1 the draw must return to 0x88, the second planted site, and not to
    // 0x84.
    EXPECT_EQ(offsets(kCaller, fn::TUL_Randf), k.waits ? std::vector<u32>{0x88} : std::vector<u32>{});
  }
}

TEST_F(CommandSequences, BDownReadsTheLevelBeforeItsPushes) {
  // A pusher that changes the level: the wait still uses the level read first.
  fx.set_u32(kFp + c::level, 7);
  stand_in(fn::ftCo_800B46B8, [this](rt::Cpu& cpu) {
    pushed.push_back(cpu.regs.gpr[4] & 0xFF);
    pushed.push_back(cpu.regs.gpr[5] & 0xFF);
    // Level 9 is the value that suppresses the wait, so a routine that read the level again after
    // a push would push three bytes fewer here.
    rt::write32(cpu, kFp + c::level, 9);
  });
  seq::CallSites sites;
  seq::cpu_cmds_b_down<kCaller>(fx.cpu(), sites, kFp);
  EXPECT_EQ(count_of(fn::TUL_Randf), 1u);
  EXPECT_EQ(pushed.size(), 12u);
  // Nine fixed bytes come first, then 0x8E at index 9 and the wait at index 10: 7 * (9 - 7) = 14.
  EXPECT_EQ(pushed[10], 14u);
}

struct SideCase {
  const char* name;
  f32 own_x, other_x;
  u32 script;
};

// The fighter moves away from the item. Only a strictly greater x counts as being to the right, so
// equal positions and NaN both fall to the left script.
TEST_F(CommandSequences, EvadeItem) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const SideCase cases[] = {
      {"right of the item", 10.0f, 4.0f, fn::ftCo_800BA160},
      {"left of it", 4.0f, 10.0f, fn::ftCo_800BA224},
      {"level with it", 4.0f, 4.0f, fn::ftCo_800BA224},
      {"NaN", nan, 4.0f, fn::ftCo_800BA224},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    fx.set_f32(kFp + f::cur_pos, k.own_x);
    fx.set_f32(kItem + 0x4C, k.other_x);
    seq::CallSites sites;
    seq::cpu_evade_item<kCaller>(fx.cpu(), sites, kFp, kItem);
    // The island-end test runs in every case and is filtered out here; its count and arguments are
    // checked on their own below.
    EXPECT_EQ(script_calls(), (std::vector<u32>{k.script}));
    const auto ends = fx.calls_to(fn::ftCo_800A2998);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].arg(3), kFp);
    EXPECT_EQ(ends[0].farg(1), 1.0);
    EXPECT_EQ(fx.calls_to(k.script)[0].arg(3), kFp);
  }
  // An island end near: hold R, whatever the side.
  reset_records();
  // A nonzero answer takes priority over the side comparison and leads to neither tap script.
  answer(fn::ftCo_800A2998, 1);
  seq::CallSites sites;
  seq::cpu_evade_item<kCaller>(fx.cpu(), sites, kFp, kItem);
  EXPECT_EQ(script_calls(), (std::vector<u32>{fn::ftCo_800B9F90}));
  EXPECT_EQ(fx.calls_to(fn::ftCo_800B9F90)[0].arg(3), kFp);
}

// The mirror image of the evasion: being right of the item leads to the left tap, while equal
// positions and NaN take the right one.
TEST_F(CommandSequences, RTapTowardItem) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const SideCase cases[] = {
      {"right of the item", 10.0f, 4.0f, fn::ftCo_800BA224},
      {"left of it", 4.0f, 10.0f, fn::ftCo_800BA160},
      {"level with it", 4.0f, 4.0f, fn::ftCo_800BA160},
      {"NaN", nan, 4.0f, fn::ftCo_800BA160},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    fx.set_f32(kFp + f::cur_pos, k.own_x);
    fx.set_f32(kItem + 0x4C, k.other_x);
    seq::CallSites sites;
    seq::cpu_r_tap_toward_item<kCaller>(fx.cpu(), sites, kFp, kItem);
    // Compares the full list of callees, which also proves that this routine makes no island-end
    // test.
    EXPECT_EQ(callees(), (std::vector<u32>{k.script}));
  }
}

// Beyond 30 units the tap leads away from the other fighter; at 30 or nearer it leads toward it.
// The bound is strict: 131 against 100 is far, 130 is not. Level positions and NaN fail both the
// far and the right-of test, so they are handled as near and left.
TEST_F(CommandSequences, RTapFromFighterBySideAndDistance) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const SideCase cases[] = {
      {"far, right of it", 131.0f, 100.0f, fn::ftCo_800BA160},
      {"far, left of it", 69.0f, 100.0f, fn::ftCo_800BA224},
      {"30 right", 130.0f, 100.0f, fn::ftCo_800BA224},
      {"30 left", 70.0f, 100.0f, fn::ftCo_800BA160},
      {"near, right", 105.0f, 100.0f, fn::ftCo_800BA224},
      {"near, left", 95.0f, 100.0f, fn::ftCo_800BA160},
      {"level", 100.0f, 100.0f, fn::ftCo_800BA160},
      {"NaN", nan, 100.0f, fn::ftCo_800BA160},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    fx.set_f32(kFp + f::cur_pos, k.own_x);
    fx.set_f32(kOther + f::cur_pos, k.other_x);
    seq::CallSites sites;
    seq::cpu_r_tap_from_fighter<kCaller>(fx.cpu(), sites, kFp, kOther);
    EXPECT_EQ(callees(), (std::vector<u32>{k.script}));
  }
}

// All three decisions share one CallSites and the records are not reset, so each list of offsets
// spans the calls. The left tap is used by the first and third decisions and takes 0xA0, then
// 0xA8; the two evasions take the island-end sites 0x90 and 0xAC.
TEST_F(CommandSequences, DecisionsTakeTheCallersNextSiteOfTheirScript) {
  fx.set_f32(kFp + f::cur_pos, 10.0f);
  fx.set_f32(kItem + 0x4C, 4.0f);
  seq::CallSites sites;
  seq::cpu_r_tap_toward_item<kCaller>(fx.cpu(), sites, kFp, kItem);  // left
  seq::cpu_evade_item<kCaller>(fx.cpu(), sites, kFp, kItem);         // right
  fx.set_f32(kFp + f::cur_pos, 1.0f);
  seq::cpu_evade_item<kCaller>(fx.cpu(), sites, kFp, kItem);         // left
  EXPECT_EQ(offsets(kCaller, fn::ftCo_800BA224), (std::vector<u32>{0xA0, 0xA8}));
  EXPECT_EQ(offsets(kCaller, fn::ftCo_800BA160), (std::vector<u32>{0x9C}));
  EXPECT_EQ(offsets(kCaller, fn::ftCo_800A2998), (std::vector<u32>{0x90, 0xAC}));
  EXPECT_EQ(sites.r_tap_left, 2u);
  EXPECT_EQ(sites.r_tap_right, 1u);
  EXPECT_EQ(sites.island_end, 2u);
}

TEST_F(CommandSequences, CallOfTheReleaseBScript) {
  seq::CallSites sites;
  seq::call_ftCo_800BA080<kCaller>(fx.cpu(), sites, kFp);
  EXPECT_EQ(callees(), (std::vector<u32>{fn::ftCo_800BA080}));
  EXPECT_EQ(fx.calls()[0].arg(3), kFp);
  EXPECT_TRUE(pushed.empty());
  EXPECT_EQ(sites.release_b, 1u);
}

TEST_F(CommandSequences, DropTargetEndsTheAttackPhase) {
  for (const u32 target : {kOther, 0u}) {
    SCOPED_TRACE(target);
    reset_records();
    fx.set_u32(kFp + c::target_fighter, target);
    // The top bit is set to show that the whole word is copied into the mode, not just a small
    // number.
    fx.set_u32(kFp + c::resume_mode, 0x8000000Bu);
    fx.set_u32(kFp + c::mode, 3);
    std::vector<u32> stores;
    stand_in(fn::ftCo_800A0C8C, [&stores, this](rt::Cpu&) {
      // By the end call both words are already stored.
      stores.push_back(word(kFp + c::target_fighter));
      stores.push_back(word(kFp + c::mode));
    });
    // The log opens after the test's own writes, so store_addresses sees only what the routine
    // stores.
    mem::begin_write_log(fx.cpu().memory);
    seq::CallSites sites;
    seq::cpu_drop_target<kCaller>(fx.cpu(), sites, kFp);
    last_log = mem::end_write_log(fx.cpu().memory);
    EXPECT_EQ(stores, (std::vector<u32>{0u, 0x8000000Bu}));
    // The target word is stored also when it already holds 0, before the mode.
    EXPECT_EQ(store_addresses(), (std::vector<u32>{kFp + c::target_fighter, kFp + c::mode}));
    EXPECT_EQ(fx.calls_to(fn::ftCo_800A0C8C)[0].arg(3), kFp);
    EXPECT_EQ(sites.end_script, 1u);
  }
}

}  // namespace
}  // namespace korv::game::cpu_command_sequences_routines
