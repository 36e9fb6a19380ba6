// Lockstep of the on-demand effect dispatcher against guest code written from
// its steps: the entry and id range, the jump through the guest table, the
// shared tail's animation loop and epilogue, and cases of each form, in both
// floating-point modes. The callees log their argument registers and return
// address to guest memory, so a wrong argument shows as a store mismatch.
#include <gtest/gtest.h>

#include <initializer_list>
#include <algorithm>
#include <map>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/testing/lockstep_bench.h"
#include "msl_math_fixture.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "sub38_fixture.h"

const korv::testing::GuestCode& guest_code_sub38_dispatch();

namespace korv::game::sub38_tests {
namespace {

using msl_tests::FpModeScope;
using msl_tests::kBothModes;

constexpr u32 kJumpTable = 0x803BFB28;
// Guest records in a free RAM area. The created object serves as an Effect
// (+0x04 GObj, +0x28 pause state) and as a generator (+0x54 AppSRT) at once.
constexpr u32 kCreated = 0x80A00000;
constexpr u32 kGObj = 0x80A00100;
constexpr u32 kJoint = 0x80A00200;
constexpr u32 kAppSrt = 0x80A00300;
constexpr u32 kOwner = 0x80A00400;
constexpr u32 kOwnerJoint = 0x80A00480;
constexpr u32 kPosition = 0x80A00500;
constexpr u32 kSingle = 0x80A00510;
constexpr u32 kList = 0x80A00600;
// What the stand-ins answer, and where they log.
constexpr u32 kAppSrtResult = 0x80A01004;
constexpr u32 kRandomValue = 0x80A01008;  // a double, moved on by each draw
constexpr u32 kRandomInt = 0x80A01010;
constexpr u32 kLogCursor = 0x80A01014;
constexpr u32 kCreatorCalls = 0x80A01018;
constexpr u32 kCreatorResults = 0x80A01020;  // the n-th creation's result (the 8th on for later ones)
constexpr u32 kLog = 0x80A01100;
constexpr u32 kOutside = 0x80A02000;  // a jump target outside the function

void log_words(rt::Cpu& c, std::initializer_list<u32> words) {
  u32 at = rt::read32(c, kLogCursor);
  for (const u32 w : words) {
    rt::write32(c, at, w);
    at += 4;
  }
  rt::write32(c, kLogCursor, at);
}
u32 lr(rt::Cpu& c) { return c.regs.lr; }
void log_f1(rt::Cpu& c) {
  const u64 f = std::bit_cast<u64>(c.regs.fpr[1].ps0);
  log_words(c, {u32(f >> 32), u32(f)});
}

u32 next_created(rt::Cpu& c) {
  const u32 n = rt::read32(c, kCreatorCalls);
  rt::write32(c, kCreatorCalls, n + 1);
  return rt::read32(c, kCreatorResults + 4 * std::min<u32>(n, 7));
}
void set_created(rt::Cpu& c, u32 object) {
  for (u32 i = 0; i < 8; ++i) rt::write32(c, kCreatorResults + 4 * i, object);
}
void host_creator(rt::Cpu& c) {
  log_words(c, {lr(c), c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]});
  c.regs.gpr[3] = next_created(c);
}
void host_facing_creator(rt::Cpu& c) {
  log_words(c, {lr(c), c.regs.gpr[3], c.regs.gpr[4]});
  log_f1(c);
  c.regs.gpr[3] = next_created(c);
}
void host_add_app_srt(rt::Cpu& c) {
  log_words(c, {lr(c), c.regs.gpr[3]});
  c.regs.gpr[3] = rt::read32(c, kAppSrtResult);
}
void host_randf(rt::Cpu& c) {
  log_words(c, {lr(c)});
  const u64 bits = rt::read64(c, kRandomValue);
  const f64 v = std::bit_cast<f64>(bits);
  c.regs.fpr[1] = {v, v};
  rt::write64(c, kRandomValue, bits + 0x0000A5A5A5A5A5A5);
}
void host_randi(rt::Cpu& c) {
  log_words(c, {lr(c), c.regs.gpr[3]});
  c.regs.gpr[3] = rt::read32(c, kRandomInt);
}
void host_list_creator(rt::Cpu& c) {
  log_words(c, {lr(c), c.regs.gpr[3], c.regs.gpr[4]});
  c.regs.gpr[3] = next_created(c);
}
// The world position of a joint: logged, then written to r5.
void host_joint_position(rt::Cpu& c) {
  log_words(c, {lr(c), c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]});
  rt::write32(c, c.regs.gpr[5], 0x41200000);
  rt::write32(c, c.regs.gpr[5] + 4, 0xFF800000);
  rt::write32(c, c.regs.gpr[5] + 8, 0x80000001);
}
void host_konst_color(rt::Cpu& c) {
  log_words(c, {lr(c), c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5], c.regs.gpr[6]});
}
void host_param_gfx(rt::Cpu& c) { log_words(c, {lr(c), c.regs.gpr[3], c.regs.gpr[4]}); }
void host_assert(rt::Cpu& c) { log_words(c, {lr(c), c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]}); }
void host_joint_call(rt::Cpu& c) { log_words(c, {lr(c), c.regs.gpr[3]}); }
void host_outside(rt::Cpu& c) {
  log_words(c, {lr(c), c.regs.gpr[1], c.regs.gpr[3]});
  c.regs.gpr[3] = 0x0DD0;
}

struct DispatchBench {
  testing::LockstepBench bench;
  std::map<u32, u64> checks;

  DispatchBench() {
    bench.load(guest_code_sub38_dispatch());
    bench.register_unit(kEfasync);
    bench.register_port(at::__va_arg, guest_va_arg, rt::return_kind::r3);
    bench.register_port(at::efLib_Create_Attach_Pos, host_creator, rt::return_kind::r3);
    bench.register_port(at::efLib_CreateGenerator, host_creator, rt::return_kind::r3);
    bench.register_port(at::efLib_Create_Attach, host_creator, rt::return_kind::r3);
    bench.register_port(at::efLib_CreateGenerator_AppSRT_SetScale, host_list_creator, rt::return_kind::r3);
    bench.register_port(at::TUL_Randi, host_randi, rt::return_kind::r3);
    bench.register_port(at::lb_8000B1CC, host_joint_position, rt::return_kind::none);
    bench.register_port(at::efLib_SetTevKonstColor, host_konst_color, rt::return_kind::none);
    bench.register_port(at::efLib_SetParamGfxId, host_param_gfx, rt::return_kind::none);
    bench.register_port(at::efLib_CreateGenerator_Translate_FacingDir, host_facing_creator, rt::return_kind::r3);
    bench.register_port(at::efLib_CreateGenerator_AddAppSRT, host_add_app_srt, rt::return_kind::r3);
    bench.register_port(at::TUL_Randf, host_randf, rt::return_kind::f1);
    bench.register_port(at::__assert, host_assert, rt::return_kind::none);
    bench.register_port(at::TUL_JObjSetMtxDirtySub, host_joint_call, rt::return_kind::none);
    bench.register_port(at::TUL_JObjAnimAll, host_joint_call, rt::return_kind::none);
    bench.register_port(kOutside, host_outside, rt::return_kind::r3);
    rt::Cpu& c = cpu();
    const std::map<i32, u32> cases = {{1001, 0x80063ACC}, {1003, 0x80063B0C}, {1004, 0x80063B40},
                                      {1008, 0x80063D88}, {1009, 0x80063D88}, {1010, 0x80063DFC},
                                      {1012, 0x80063DFC}, {1011, 0x80063EB0}, {1013, 0x80063C18},
                                      {1020, kOutside},   {1000, 0x8006398C}, {1005, 0x80065D44},
                                      {1006, 0x80065DF8}, {1007, 0x80065E00}, {1014, 0x80065E08},
                                      {1015, 0x80065E74}, {1016, 0x80065F74}, {1017, 0x80066698},
                                      {1018, 0x800666A0}, {1019, 0x800666A8}, {1021, 0x80066768},
                                      {1022, 0x800657CC}, {1023, 0x80066540}, {1095, 0x80066540},
                                      {1096, 0x80066E78}, {1024, 0x80065690}, {1025, 0x80065808}, {1026, 0x80064F98},
                                      {1027, 0x80065040}, {1028, 0x800650E8}, {1029, 0x8006528C},
                                      {1030, 0x80065334}, {1031, 0x80064D0C}};
    for (const auto& [id, target] : cases) rt::write32(c, kJumpTable + 4 * u32(id - 1000), target);
    rt::write32(c, kCreated + 0x04, kGObj);
    rt::write8(c, kCreated + 0x28, 0x15);
    rt::write32(c, kCreated + 0x54, kAppSrt);
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kJoint + 0x10, 0x80A00280);  // first child
    rt::write32(c, kOwner + 0x28, kOwnerJoint);
    rt::write32(c, kOwnerJoint + 0x20, 0xC0490FDB);
    // The clamped scale's addend and lower bound, factor and upper bound,
    // and the later ranges' singles.
    rt::write32(c, 0x804D81F8, 0x3E800000);
    rt::write32(c, 0x804D81FC, 0x3FA00001);
    rt::write32(c, 0x804D8200, 0x40000000);
    rt::write32(c, 0x804D8238, 0x3F19999A);
    rt::write32(c, 0x804D823C, 0xBF7FFFFF);
    rt::write32(c, 0x804D8240, 0x3DCCCCCD);
    rt::write32(c, 0x804D8244, 0x3F99999A);
    rt::write32(c, 0x804D8248, 0x00000003);
    rt::write32(c, 0x804D824C, 0xC2F60000);
    // Unusual constants, so a folded one shows: the random factor, the
    // direction threshold and the four rotation doubles (one needs rounding,
    // one is a denormal of single range, one overflows single).
    rt::write64(c, 0x804D8208, 0x401921FB54442D18);
    rt::write32(c, 0x804D8210, 0x3F000000);
    rt::write64(c, 0x804D8218, 0xBFF921FB54442D18);
    rt::write64(c, 0x804D8220, 0x3810000000000001);
    rt::write64(c, 0x804D8228, 0x47F0000000000000);
    rt::write64(c, 0x804D8230, 0xC00921FB54442D18);
    // The caller's position: a NaN payload and a denormal among them.
    rt::write32(c, kPosition, 0x3FC00000);
    rt::write32(c, kPosition + 4, 0x7FC0ABCD);
    rt::write32(c, kPosition + 8, 0x00000010);
    rt::write32(c, kSingle + 4, 0x3FB33333);
  }
  rt::Cpu& cpu() { return bench.cpu(); }

  // Sets up one call: a VaList with two used words and the position, two
  // single addresses and two colour words after them, `queued` joints pending animation, and
  // non-zero callee-saved registers so the save and restore show.
  void prepare(u32 queued) {
    rt::Cpu& c = cpu();
    rt::write32(c, kLogCursor, kLog);
    rt::write32(c, kCreatorCalls, 0);
    for (u32 i = 0; i < 128; ++i) rt::write32(c, kLog + 4 * i, 0);
    // Fresh words where the cases store, so that every store shows even when
    // an earlier call left the same value there.
    for (u32 off = 0x20; off <= 0x34; off += 4) rt::write32(c, kJoint + off, 0xA5A50000 + off);
    for (u32 off = 0x08; off <= 0x2C; off += 4) rt::write32(c, kAppSrt + off, 0x5A5A0000 + off);
    for (u32 off : {0x00u, 0x10u, 0x18u, 0x1Cu}) rt::write32(c, kCreated + off, 0xC3C30000 + off);
    rt::write8(c, kCreated + 0x27, 0x42);
    rt::write16(c, kCreated + 0x24, 0x7777);
    rt::write8(c, kCreated + 0x28, 0x15);
    rt::write32(c, at::efLib_LoadKind, 0);
    const u32 save = kList + 16;
    rt::write32(c, kList, 0x02000000);
    rt::write32(c, kList + 4, kList + 0x100);
    rt::write32(c, kList + 8, save);
    rt::write32(c, save + 8, kPosition);
    rt::write32(c, save + 12, kSingle);
    rt::write32(c, save + 16, kSingle + 4);
    rt::write32(c, save + 20, 0x12345678);
    rt::write32(c, save + 24, 0x9ABCDEF0);
    for (u32 i = 0; i < queued; ++i) rt::write32(c, at::efLib_AnimQueue + 4 * i, kJoint + 0x10 * (i + 1));
    rt::write32(c, at::efLib_AnimCount, queued);
    for (u32 r = 24; r <= 31; ++r) c.regs.gpr[r] = 0x24000000 + r;
    for (u32 f = 28; f <= 31; ++f) c.regs.fpr[f] = {f * 1.5, -1.0};
  }
  void expect_clean(i32 id) {
    rt::Cpu& c = cpu();
    c.regs.gpr[3] = u32(id);
    c.regs.gpr[4] = kOwner;
    c.regs.gpr[5] = kList;
    const testing::CheckResult result = bench.check(at::efAsync_Dispatch);
    EXPECT_EQ(result.checks, ++checks[at::efAsync_Dispatch]);
    EXPECT_EQ(result.uninitialized, 0u);
    EXPECT_TRUE(result.mismatches.empty()) << fmt::format("{}", fmt::join(result.mismatches, "\n"));
  }
};

TEST(Sub38DispatchLockstep, IdRangeTailLoopAndOutsideJump) {
  DispatchBench b;
  for (const u32 queued : {0u, 1u, 3u}) {
    for (const i32 id : {999, 1144, 0, -1, i32(0x80000000), 1143 + 0x10000, 1020}) {
      SCOPED_TRACE(fmt::format("queued {}, id {}", queued, id));
      b.prepare(queued);
      b.expect_clean(id);
    }
  }
}

TEST(Sub38DispatchLockstep, CasesOverResultsJointFlagsAndDirections) {
  // Directions around the threshold 0.5: below, equal, above, NaN, -0, a
  // denormal and infinity.
  const u32 directions[] = {0x3EFFFFFF, 0x3F000000, 0x3F000001, 0x7FC00001, 0x80000000, 0x00000001, 0xFF800000,
                            0x40400000};
  const u64 randoms[] = {0x3FE5555555555555, 0x0000000000000001};
  const u32 flags[] = {0, 0x40, 0x00800040, 0x02000000, 0x00020000, 0x00020040};
  for (const u8 mode : kBothModes) {
    FpModeScope scope(mode);
    for (const i32 id : {1000, 1001, 1003, 1004, 1008, 1009, 1010, 1012, 1011, 1013, 1005, 1006, 1007, 1014, 1015,
                         1016, 1017, 1018, 1019, 1021, 1022, 1023, 1095, 1096, 1025}) {
      DispatchBench b;
      for (const u32 created : {kCreated, 0u}) {
        for (const u32 app_srt : {kCreated, 0u}) {
          for (const u32 flag : flags) {
            for (const u32 direction : directions) {
              for (const u64 random : randoms) {
                SCOPED_TRACE(fmt::format("mode {}, id {}, created {:#x}, AppSRT {:#x}, flags {:#x}, d {:08X}, rand {:016X}",
                                         mode, id, created, app_srt, flag, direction, random));
                rt::Cpu& c = b.cpu();
                set_created(c, created);
                rt::write32(c, kAppSrtResult, app_srt);
                rt::write32(c, kJoint + 0x14, flag);
                rt::write32(c, kSingle, direction);
                rt::write64(c, kRandomValue, random);
                rt::write32(c, kRandomInt, u32(random >> 32));
                b.prepare(2);
                b.expect_clean(id);
              }
            }
          }
        }
      }
    }
  }
}

// Six effects in a loop, each with its callback, lifetime, two draws and a
// turn, chained through their partner words; a failed creation at any pass
// ends the loop with the first effect as the result.
TEST(Sub38DispatchLockstep, SixChainedEffects) {
  constexpr u32 kEffects = 0x80A03000;
  for (const u8 mode : kBothModes) {
    FpModeScope scope(mode);
    DispatchBench b;
    for (u32 fail_at = 0; fail_at <= 6; ++fail_at) {
      for (const u32 flag : {0u, 0x40u, 0x00020000u}) {
        SCOPED_TRACE(fmt::format("mode {}, failing creation {}, flags {:#x}", mode, fail_at, flag));
        rt::Cpu& c = b.cpu();
        for (u32 i = 0; i < 8; ++i) {
          const u32 effect = kEffects + 0x40 * i;
          for (u32 off = 0; off < 0x40; off += 4) rt::write32(c, effect + off, 0xE0000000 + off);
          rt::write32(c, effect, 0);
          rt::write32(c, effect + 0x04, kGObj);
          rt::write32(c, kCreatorResults + 4 * i, i == fail_at ? 0 : effect);
        }
        rt::write32(c, kJoint + 0x14, flag);
        rt::write64(c, kRandomValue, 0x3FD5555555555555);
        b.prepare(1);
        b.expect_clean(1024);
      }
    }
  }
}

// The colour rule over words at and next to the one special colour, with
// and without an effect joint to take the first child of.
TEST(Sub38DispatchLockstep, ColourRuleAndFirstChild) {
  DispatchBench b;
  rt::Cpu& c = b.cpu();
  for (const u32 joint : {kJoint, 0u}) {
    for (const u32 created : {kCreated, 0u}) {
      for (const u32 colour : {0x00606060u, 0x00606061u, 0x80606060u, 0x00600000u, 0x00006060u, 0u}) {
        SCOPED_TRACE(fmt::format("joint {:#x}, created {:#x}, colour {:08X}", joint, created, colour));
        rt::write32(c, kGObj + 0x28, joint);
        set_created(c, created);
        b.prepare(0);
        rt::write32(c, kList + 16 + 12, colour);
        b.expect_clean(1026);
      }
    }
  }
}

// The second range's other tinted effects (one child, or seven along the
// sibling chain) over colour words, chain lengths and failed creations, and
// its two records placed and scaled from a joint.
TEST(Sub38DispatchLockstep, SecondRangeTintsAndJointScaledRecords) {
  DispatchBench b;
  rt::Cpu& c = b.cpu();
  constexpr u32 kChild = 0x80A04000;  // a chain of up to eight joints
  for (const u32 chained : {0u, 1u, 2u, 8u}) {
    rt::write32(c, kJoint + 0x10, chained ? kChild : 0);
    for (u32 i = 0; i < 8; ++i) rt::write32(c, kChild + 0x20 * i + 8, i + 1 < chained ? kChild + 0x20 * (i + 1) : 0);
    for (const u32 joint : {kJoint, 0u}) {
      for (const u32 created : {kCreated, 0u}) {
        for (const u32 colour : {0x00606060u, 0x00606061u, 0x80606060u, 0x00606160u}) {
          for (const i32 id : {1027, 1028, 1029}) {
            SCOPED_TRACE(fmt::format("id {}, {} chained, joint {:#x}, created {:#x}, colour {:08X}", id, chained,
                                     joint, created, colour));
            rt::write32(c, kGObj + 0x28, joint);
            set_created(c, created);
            b.prepare(1);
            rt::write32(c, kList + 16 + 12, colour);
            b.expect_clean(id);
          }
        }
      }
    }
  }
  rt::write32(c, kGObj + 0x28, kJoint);
  for (const u32 app_srt : {kCreated, 0u}) {
    for (const u32 scale : {0x3FC00000u, 0x7FC0ABCDu, 0x00000001u}) {
      for (const i32 id : {1030, 1031}) {
        SCOPED_TRACE(fmt::format("id {}, AppSRT {:#x}, scale {:08X}", id, app_srt, scale));
        rt::write32(c, kAppSrtResult, app_srt);
        rt::write32(c, kOwnerJoint + 0x30, scale);
        rt::write32(c, kPosition + 0x30, scale ^ 0x80000000);
        b.prepare(2);
        b.expect_clean(id);
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::sub38_tests
