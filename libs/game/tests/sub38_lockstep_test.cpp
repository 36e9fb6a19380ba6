// Lockstep of effect-library ports against guest code written from their
// steps: the particle GObjs' block-dispatched render callback and procs, and
// behaviour callbacks' floating-point steps in both floating-point modes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/testing/lockstep_bench.h"
#include "msl_math_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "rt/stand_ins.h"
#include "sub38_fixture.h"

// The guest code the ports are checked against. Bench loads the first two sets for every test
// here; the create, alt and async sets are added by the tests that call into those functions.
const korv::testing::GuestCode& guest_code_sub38_lockstep();
const korv::testing::GuestCode& guest_code_sub38_destroy();
const korv::testing::GuestCode& guest_code_sub38_create();
const korv::testing::GuestCode& guest_code_sub38_alt();
const korv::testing::GuestCode& guest_code_sub38_async();

namespace korv::game::sub38_tests {
namespace {

using msl_tests::FpModeScope;
using msl_tests::kBothModes;

// Guest records in a free RAM area.
constexpr u32 kEffect = 0x80A00000;
// The 0x100 spacing is not a record size. Fields past it are used too: kFighter + 0x100, the
// facing word of the efAlt_Spawn test, is the same address as kAttach in the attach joint test, so
// records can't be combined freely in one test.
constexpr u32 kGObj = 0x80A00100;
constexpr u32 kJoint = 0x80A00200;
constexpr u32 kOwner = 0x80A00300;
constexpr u32 kFighter = 0x80A00400;

// Stand-ins both sides call: the C library's single sine and cosine, and
// the world position of a joint (a fixed vector with a NaN payload and a
// denormal in it).
void host_sinf(rt::Cpu& c) {
  // The host's double result is rounded to single and put in both halves of f1, so both sides go
  // on from the same register image.
  const f64 v = ppc::frsp(std::sin(c.regs.fpr[1].ps0));
  c.regs.fpr[1] = {v, v};
}
void host_cosf(rt::Cpu& c) {
  const f64 v = ppc::frsp(std::cos(c.regs.fpr[1].ps0));
  c.regs.fpr[1] = {v, v};
}
void host_joint_position(rt::Cpu& c) {
  // Writes 1.5, a quiet NaN and a small denormal through the pointer in r5. The joint passed in is
  // never read, so callers need not fill one in.
  rt::write32(c, c.regs.gpr[5], 0x3FC00000);
  rt::write32(c, c.regs.gpr[5] + 4, 0x7FC0ABCD);
  rt::write32(c, c.regs.gpr[5] + 8, 0x00000010);
}

struct Bench {
  testing::LockstepBench bench;
  Bench() {
    bench.register_port(at::sinf, host_sinf, rt::return_kind::f1);
    bench.register_port(at::cosf, host_cosf, rt::return_kind::f1);
    bench.register_port(at::lb_8000B1CC, host_joint_position, rt::return_kind::none);
    bench.load(guest_code_sub38_lockstep());
    bench.load(guest_code_sub38_destroy());
    bench.register_unit(kEflib);
    for (u32 callee : {at::TUL_StateSetColorUpdate, at::psDispParticles, at::tul_8039CEAC, at::tul_8039EE24,
                       at::TUL_JObjSetMtxDirtySub, at::TUL_JObjWalkTree, at::TUL_GObjFree})
      bench.register_port(callee, rt::empty_port, rt::return_kind::none);
    rt::Cpu& c = cpu();
    // These links let a callback reach everything from kEffect alone: +4 gives the GObj, whose
    // +0x28 gives the joint; +8 gives the owner, whose +0x2C gives the fighter. The GObj's +0x2C
    // leads back to the effect, for functions that are handed the GObj.
    rt::write32(c, kEffect + 0x04, kGObj);
    rt::write32(c, kEffect + 0x08, kOwner);
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kGObj + 0x2C, kEffect);
    rt::write32(c, kOwner + 0x2C, kFighter);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Runs one check and requires that it really took place, read no uninitialized data and found no
  // difference. Only r3 and r4 are set here; a test needing r5, float registers or CR bits must
  // set them before the call.
  void expect_clean(u32 addr, u32 r3, u32 r4 = 0) {
    cpu().regs.gpr[3] = r3;
    cpu().regs.gpr[4] = r4;
    const testing::CheckResult result = bench.check(addr);
    EXPECT_EQ(result.checks, ++checks[addr]);
    EXPECT_EQ(result.uninitialized, 0u);
    EXPECT_TRUE(result.mismatches.empty()) << fmt::format("{}", fmt::join(result.mismatches, "\n"));
  }
  // Checks made so far per function address. expect_clean expects the bench's count to be exactly
  // one higher after each call, so calling bench.check directly would put the two out of step.
  std::map<u32, u64> checks;
};

TEST(Sub38Lockstep, RenderCallbackOverPassesAndRenderLinks) {
  Bench b;
  for (const u8 link : {u8(7), u8(8), u8(0)}) {
    for (const i32 pass : {-1, 0, 1, 2, 3, 0x40000000}) {
      SCOPED_TRACE(fmt::format("link {}, pass {}", link, pass));
      rt::write8(b.cpu(), kGObj + 3, link);
      // r30 and r31 belong to the caller under the PowerPC calling convention. Recognizable values
      // make a wrong save or restore visible in the comparison.
      b.cpu().regs.gpr[30] = 0x30303030;
      b.cpu().regs.gpr[31] = 0x31313131;
      b.expect_clean(at::efLib_render_callback, kGObj, u32(pass));
    }
  }
}

TEST(Sub38Lockstep, ParticleProcs) {
  Bench b;
  b.expect_clean(at::efLib_particles_proc_main, kGObj);
  b.expect_clean(at::efLib_particles_proc_aux, kGObj);
}

TEST(Sub38Lockstep, SetRotYFromFighterDir) {
  // In order: -1, 1, both zeros, the negative denormal nearest zero, minus infinity and the
  // smallest normal single. The zeros and the denormal probe sign tests, where -0 is not less than
  // 0 but 0x80000001 is.
  const u32 facings[] = {0xBF800000, 0x3F800000, 0x00000000, 0x80000000, 0x80000001, 0xFF800000, 0x00800000};
  const u32 flags[] = {0, 0x40, 0x02000000, 0x00800040};
  for (const u8 mode : kBothModes) {
    // The scope is opened before the bench and so outlives it: setup, checks and teardown all run
    // in the one floating-point mode.
    FpModeScope scope(mode);
    Bench b;
    for (const u32 facing : facings) {
      for (const u32 flag : flags) {
        SCOPED_TRACE(fmt::format("mode {}, facing {:08X}, flags {:08X}", mode, facing, flag));
        // Facing and flags are written anew for each combination, so no check depends on what the
        // one before it left in the joint.
        rt::write32(b.cpu(), kFighter + 0x2C, facing);
        rt::write32(b.cpu(), kJoint + 0x14, flag);
        b.expect_clean(at::efLib_Cb_SetRotY_FromFighterDir, kEffect);
      }
    }
  }
}

TEST(Sub38Lockstep, SetOffsetFromParams) {
  // Raw single-precision words: t goes to the joint's three words from +0x38, p to the effect's
  // three parameters from +0x18. Bit patterns are used because NaN payloads and denormals must
  // arrive unchanged.
  struct Case {
    const char* name;
    u32 t[3];
    u32 p[3];
  };
  // Rows are picked for what pairing t with p brings out. In "rounding", 0x4CBEBC20 is
  // 100,000,000, where singles lie 8 apart, so a sum with 3 is inexact. In "denormals" the last
  // pair are exact opposites. "NaN payloads" mixes quiet and signaling NaNs, and "overflow" ends
  // with infinities of opposite sign.
  const Case cases[] = {
      {"plain", {0, 0, 0}, {0x3F800000, 0, 0}},
      {"rounding", {0x4CBEBC20, 0x3F800001, 0xC0E00000}, {0x40400000, 0x3E99999A, 0x322BCC77}},
      {"denormals", {0x00000001, 0x807FFFFF, 0x00400000}, {0x80000001, 0x00000003, 0x80400000}},
      {"NaN payloads", {0x7FC12345, 0xFFA00001, 0x3F800000}, {0x7F800001, 0x7FC00002, 0xFFC54321}},
      {"overflow", {0x7F7FFFFF, 0xFF7FFFFF, 0x7F800000}, {0x7F7FFFFF, 0xFF7FFFFF, 0xFF800000}},
  };
  for (const u8 mode : kBothModes) {
    FpModeScope scope(mode);
    Bench b;
    for (const Case& c : cases) {
      for (const u32 flag : {0u, 0x40u}) {
        SCOPED_TRACE(fmt::format("mode {}, {}, flags {:#x}", mode, c.name, flag));
        for (u32 k = 0; k < 3; ++k) {
          rt::write32(b.cpu(), kJoint + 0x38 + 4 * k, c.t[k]);
          rt::write32(b.cpu(), kEffect + 0x18 + 4 * k, c.p[k]);
        }
        rt::write32(b.cpu(), kJoint + 0x14, flag);
        b.expect_clean(at::efLib_Cb_SetOffset_FromParams, kEffect);
      }
    }
  }
}

// Two owners' effects in both process lists, a particle GObj without user
// data at the head of each, and parameter-table keys of both owners.
struct DestroyScene {
  static constexpr u32 kHeads = 0x80A01000;
  static constexpr u32 kMine = 0x80A02000;
  static constexpr u32 kTheirs = 0x80A03000;
  explicit DestroyScene(rt::Cpu& c) {
    rt::write32(c, at::TUL_GObjPLinkHead, kHeads);
    rt::write8(c, at::TUL_GObj_JObjKind, kJObjKind);
    // Only kMine gets an attached object of the joint kind; nothing is written to kTheirs itself,
    // so the two owners differ in more than their address.
    rt::write8(c, kMine + 6, kJObjKind);
    rt::write32(c, kMine + 0x28, 0x80A0F000);
    u32 next11 = 0, next12 = 0;
    // Builds both chains by putting each GObj in front of the last, so they run backwards: 2, 1, 0
    // for the first list and 5, 4, 3 for the second. Even ones belong to kMine and odd ones to
    // kTheirs; 0 and 3 have a kind other than joint, and only effect 4 has its byte at +0x29 set.
    for (u32 i = 0; i < 6; ++i) {
      const u32 g = 0x80A04000 + 0x100 * i;
      const u32 e = g + 0x80;
      rt::write8(c, g + 6, i % 3 ? kJObjKind : 0x03);
      rt::write32(c, g + 0x28, 0x80A0E000 + 0x10 * i);
      rt::write32(c, g + 0x2C, e);
      rt::write32(c, e + 4, g);
      rt::write32(c, e + 8, i % 2 ? kTheirs : kMine);
      rt::write8(c, e + 0x29, i == 4 ? 1 : 0);
      u32& next = i < 3 ? next11 : next12;
      rt::write32(c, g + 8, next);
      next = g;
    }
    // 44 and 48 are byte offsets into the array of list heads: words 11 and 12.
    for (u32 list : {44u, 48u}) {
      const u32 particles = 0x80A05000 + list;
      rt::write32(c, particles + 8, list == 44 ? next11 : next12);
      rt::write32(c, particles + 0x2C, 0);
      rt::write32(c, kHeads + list, particles);
    }
    // Eight entries of 8 bytes, of which just the key word is written. kMine sits in the first and
    // last entries as well as in the middle, so a loop that stops early or quits at its first
    // match shows. 0x80A04000 is the scene's first GObj, a key for efLib_Destroy's argument rather
    // than an owner.
    const u32 keys[8] = {kMine, 0, kTheirs, kMine, 0x80A04000, kMine, 0x11, kMine};
    for (u32 i = 0; i < 8; ++i) rt::write32(c, at::efLib_ParamTable + 8 * i, keys[i]);
  }
};

TEST(Sub38Lockstep, DestroyAndDestroyAll) {
  Bench b;
  DestroyScene scene(b.cpu());
  // The last owner appears nowhere in the scene, which covers a walk of both lists without a
  // match.
  for (const u32 owner : {DestroyScene::kMine, DestroyScene::kTheirs, 0x80A0D000u}) {
    SCOPED_TRACE(fmt::format("owner {:08X}", owner));
    b.expect_clean(at::efLib_DestroyAll, owner);
  }
  for (u32 i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    b.expect_clean(at::efLib_Destroy, 0x80A04000 + 0x100 * i);
  }
  b.expect_clean(at::efLib_Destroy, 0x80A05000 + 44);  // no user data
}

// efLib_Create's callees: the pool, the GObj and the joint loader give fixed
// records; the compiler runtime's conversion as the runtime does it.
constexpr u32 kNewEffect = 0x80A06000;
constexpr u32 kNewGObj = 0x80A06100;
constexpr u32 kNewJoint = 0x80A06200;
constexpr u32 kDescs = 0x80A07000;
// Gives the same record on each call, never null, and leaves its contents alone.
void host_obj_alloc(rt::Cpu& c) { c.regs.gpr[3] = kNewEffect; }
void host_gobj_create(rt::Cpu& c) { c.regs.gpr[3] = kNewGObj; }
void host_load_joint(rt::Cpu& c) { c.regs.gpr[3] = kNewJoint; }
void host_cvt_fp2unsigned(rt::Cpu& c) {
  const f64 x = c.regs.fpr[1].ps0;
  // NaN has to be caught first: it fails both comparisons and would reach the cast, which is
  // undefined for it in C++. Otherwise the value saturates at both ends and truncates between
  // them: 30.5 gives 30, -1 gives 0 and 10,000,000,000 gives 0xFFFFFFFF.
  c.regs.gpr[3] = std::isnan(x) || x >= 4294967296.0 ? 0xFFFFFFFF : x < 0 ? 0 : u32(x);
}

TEST(Sub38Lockstep, CreateOverLifetimesFactorsAndLimits) {
  struct Setting {
    u32 load_kind, count, anim_count;
    bool anims;
  };
  // Anim count 30 comes near the end of the queue, which has 0x80 bytes, or 32 words, before
  // efLib_ParamTable. Load kind 0x100 is nonzero as a word but zero in its low byte, so a port
  // testing only the byte would differ.
  const Setting settings[] = {{0, 5, 0, true}, {0, 64, 3, false}, {1, 64, 30, true}, {0x100, 0, 0, true}};
  // In order: 0, 30, 30.5, the smallest denormal, a quiet NaN, -1 and 10,000,000,000, which is
  // beyond the unsigned 32-bit range. The factors below are 10, a rounded third and the largest
  // finite single.
  const u32 lifetimes[] = {0x00000000, 0x41F00000, 0x41F40000, 0x00000001, 0x7FC00001, 0xBF800000, 0x501502F9};
  const u32 factors[] = {0x41200000, 0x3EAAAAAB, 0x7F7FFFFF};
  const i32 ids[] = {8002, 25, 26, 27, 24};
  for (const u8 mode : kBothModes) {
    FpModeScope scope(mode);
    Bench b;
    b.bench.load(guest_code_sub38_create());
    for (u32 callee : {at::efLib_RemoveLast, at::GObj_SetupGXLink, at::GObj_InitUserData, at::TUL_GObjObject_80390A70,
                       at::lb_80011C18, at::TUL_JObjAddAnimAll, at::TUL_JObjReqAnimAll, at::TUL_GObj_SetupProc,
                       at::TUL_ObjFree, at::OSReport})
      b.bench.register_port(callee, rt::empty_port, rt::return_kind::none);
    b.bench.register_port(at::TUL_ObjAlloc, host_obj_alloc, rt::return_kind::r3);
    b.bench.register_port(at::GObj_Create, host_gobj_create, rt::return_kind::r3);
    b.bench.register_port(at::TUL_JObjLoadJoint, host_load_joint, rt::return_kind::r3);
    b.bench.register_port(at::__cvt_fp2unsigned, host_cvt_fp2unsigned, rt::return_kind::r3);
    rt::Cpu& c = b.cpu();
    // Table entries are 12 bytes with the descriptor pointer in the third word. Ids 24 to 27 fall
    // under entry 0 and id 8002 under entry 8, so both entries point at the same descriptors.
    rt::write32(c, at::efAsync_DatEntries + 8, kDescs);
    rt::write32(c, at::efAsync_DatEntries + 12 * 8 + 8, kDescs);
    rt::write32(c, 0x804D816C, 0x3E000001);
    for (const Setting& s : settings) {
      for (const u32 lifetime : lifetimes) {
        for (const u32 factor : factors) {
          for (const i32 id : ids) {
            SCOPED_TRACE(fmt::format("mode {}, load kind {}, count {}, lifetime {:08X}, factor {:08X}, id {}", mode,
                                     s.load_kind, s.count, lifetime, factor, id));
            // The counters and the descriptor are restored before each check, so a creation that
            // changes them can't alter the conditions of the next combination.
            rt::write32(c, 0x804D8168, factor);
            rt::write32(c, at::efLib_LoadKind, s.load_kind);
            rt::write32(c, at::efLib_EffectCount, s.count);
            rt::write32(c, at::efLib_AnimCount, s.anim_count);
            // Descriptors are 20 bytes, indexed by the id's last three digits: 8002 uses kDescs +
            // 40 and 26 uses kDescs + 520.
            const u32 desc = kDescs + 20 * u32(id % 1000);
            rt::write32(c, desc, lifetime);
            rt::write32(c, desc + 4, 0x80A08000);
            rt::write32(c, desc + 8, 0);
            rt::write32(c, desc + 12, s.anims ? 0x80A08100 : 0);
            rt::write32(c, desc + 16, 0);
            b.expect_clean(at::efLib_Create, u32(id), kOwner);
          }
        }
      }
    }
  }
}

// efAlt_Spawn's callees: creators giving the scene's effect, the VaList
// fetch as the runtime does it.
void host_effect(rt::Cpu& c) { c.regs.gpr[3] = kEffect; }

TEST(Sub38Lockstep, AlternateTableEntryTailAndFacingRotation) {
  constexpr u32 kQueue = 0x80458EE0;
  constexpr u32 kList = 0x80A09000;
  const u32 facings[] = {0xBF800000, 0x00000000, 0x80000000, 0x7FC00001, 0x7F800001, 0x3F800000, 0x80000001};
  // Doubles written to the constant at 0x804D81D8: minus half pi, a signaling NaN, and 2 to the
  // power -149, which is the smallest single denormal.
  const u64 below[] = {0xBFF921FB54442D18, 0x7FF0000000000001, 0x36A0000000000000};
  for (const u8 mode : kBothModes) {
    FpModeScope scope(mode);
    Bench b;
    b.bench.load(guest_code_sub38_alt());
    b.bench.register_unit(kEfalt);
    b.bench.register_port(at::__va_arg, guest_va_arg, rt::return_kind::r3);
    for (u32 creator : {at::efLib_CreateGenerator, at::efLib_Create_Attach})
      b.bench.register_port(creator, host_effect, rt::return_kind::r3);
    for (u32 callee : {at::tul_8039EFAC, at::TUL_JObjAnimAll})
      b.bench.register_port(callee, rt::empty_port, rt::return_kind::none);
    rt::Cpu& c = b.cpu();
    // Words of the guest's jump table, one per id. The targets lie 0x54 and 0x74 bytes into
    // efAlt_Spawn and have to agree with where the loaded guest code places its cases. Ids 1144
    // and 1210 get no word here.
    rt::write32(c, 0x803BF9F8, 0x80061DC4);  // id 1145: case 1
    rt::write32(c, 0x803BF9FC, 0x80061DE4);  // id 1146: case 2
    rt::write32(c, 0x804D81D0, 0x00000000);
    rt::write64(c, 0x804D81E0, 0x3FE6666666666666);
    for (const u64 low : below) {
      rt::write64(c, 0x804D81D8, low);
      for (const u32 facing : facings) {
        for (const u32 flags : {0u, 0x40u, 0x02000000u}) {
          for (const i32 id : {1144, 1145, 1146, 1210}) {
            SCOPED_TRACE(fmt::format("mode {}, below {:016X}, facing {:08X}, flags {:#x}, id {}", mode, low, facing,
                                     flags, id));
            rt::write32(c, kFighter + 0x100, facing);
            rt::write32(c, kJoint + 0x14, flags);
            // Three joints queued: the tail plays them.
            for (u32 i = 0; i < 3; ++i) rt::write32(c, kQueue + 4 * i, kJoint);
            rt::write32(c, at::efLib_AnimCount, 3);
            // A VaList of two used words with the position and facing address after them.
            const u32 save = kList + 16;
            // The first byte is the count of argument registers already used, here 2. The next
            // fetch therefore reads save + 4 * 2, the position, and the one after it save + 12,
            // the facing's address. The word at +4 is the overflow area, +8 the save area.
            rt::write32(c, kList, 0x02000000);
            rt::write32(c, kList + 4, kList + 0x100);
            rt::write32(c, kList + 8, save);
            rt::write32(c, save + 8, 0x80A0A000);
            rt::write32(c, save + 12, kFighter + 0x100);
            // The third argument; expect_clean fills only the first two.
            b.cpu().regs.gpr[5] = kList;
            // f31 and r25 to r31 must survive the call, so they get values that a missed restore
            // would change.
            b.cpu().regs.fpr[31] = {1.25, 0.0};
            for (u32 r = 25; r <= 31; ++r) b.cpu().regs.gpr[r] = 0x25000000 + r;
            b.expect_clean(at::efAlt_Spawn, u32(id), kOwner);
          }
        }
      }
    }
  }
}

// The on-demand loader's archive call: the symbol record it finds is written
// to r5's word; r3 tells whether the file was in memory already.
constexpr u32 kSymbol = 0x80A0B000;
void host_archive_in_memory(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[5], kSymbol);
  c.regs.gpr[3] = 1;
}
void host_archive_loaded_now(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[5], kSymbol);
  c.regs.gpr[3] = 0;
}

struct AsyncBench : Bench {
  AsyncBench() {
    const korv::testing::GuestCode& code = guest_code_sub38_async();
    bench.load(code);
    bench.register_unit(kEfasync);
    for (u32 callee : {at::psInitDataBankLoad, at::psInitDataBank, at::efSync_Spawn, at::Camera_RequestQuake,
                       at::OSReport, at::__assert, at::TUL_ObjFree})
      bench.register_port(callee, rt::empty_port, rt::return_kind::none);
    // Jump table for deferred kinds 0 to 8. Kind 7 shares the label of kind 3, so there are nine
    // entries but eight labels. Addresses come from the code's symbols and follow it if its layout
    // moves.
    const char* actions[9] = {"efAsync_deferred_kind0", "efAsync_deferred_kind1", "efAsync_deferred_kind2",
                              "efAsync_deferred_kind3", "efAsync_deferred_kind4", "efAsync_deferred_kind5",
                              "efAsync_deferred_kind6", "efAsync_deferred_kind3", "efAsync_deferred_kind8"};
    for (u32 k = 0; k < 9; ++k) rt::write32(cpu(), 0x803C04E8 + 4 * k, code.symbol(actions[k]));
  }
};

TEST(Sub38Lockstep, LoadSyncOverIdsAndBanks) {
  struct Case {
    const char* name;
    u32 id;
    u32 file, loaded;
    u32 w0, w1;
    bool in_memory;
  };
  const Case cases[] = {
      {"fresh", 49, 0x803C0248, 0, 0x80D00000, 0x80D10000, false},
      {"in memory", 0, 0x803BFD68, 0, 0, 0x80D10000, true},
      {"no banks", 7, 0x803BFD68, 0, 0, 0, false},
      {"loaded", 7, 0x803BFD68, 1, 1, 1, false},
      {"no file", 7, 0, 0, 1, 1, false},
      {"id 50", 50, 0x803BFD68, 0, 1, 1, false},
      {"id -1", 0xFFFFFFFF, 0x803BFD68, 0, 1, 1, false},
  };
  // Each case has its own bench, so an entry marked as loaded by one case can't carry over into
  // the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AsyncBench b;
    b.bench.register_port(at::lbArchive_80017040, c.in_memory ? host_archive_in_memory : host_archive_loaded_now,
                          rt::return_kind::r3);
    rt::write32(b.cpu(), kSymbol, c.w0);
    rt::write32(b.cpu(), kSymbol + 4, c.w1);
    // Keeps id -1 from writing outside the table: 12 * 0xFFFFFFFF wraps to 12 bytes before its
    // start. Id 50 does get a filled entry with a file and no loaded mark, so only the id itself
    // sets it apart from a loadable one.
    if (c.id < 51) {
      const u32 entry = at::efAsync_DatEntries + 12 * c.id;
      rt::write32(b.cpu(), entry, c.file);
      rt::write32(b.cpu(), entry + 4, 0x803BFE10);
      rt::write32(b.cpu(), entry + 8, c.loaded);
    }
    b.expect_clean(at::efAsync_LoadSync, c.id);
  }
}

TEST(Sub38Lockstep, QueueProcessDeferredOverKinds) {
  constexpr u32 kEntry = 0x80A0C000;
  // Kinds 0 to 8 have jump table entries; 9 and 0xFF lie past the end and cover the out-of-range
  // path.
  for (const u32 kind : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 0xFFu}) {
    SCOPED_TRACE(kind);
    AsyncBench b;
    // Each word carries its own offset, as in 0xC0DE0014 at +0x14, so a field read from the wrong
    // place can be recognized. The kind then replaces just the top byte of the word at +4: kind 1
    // makes it 0x01DE0004.
    for (u32 i = 0; i < 36; i += 4) rt::write32(b.cpu(), kEntry + i, 0xC0DE0000 + i);
    rt::write8(b.cpu(), kEntry + 4, u8(kind));
    rt::write32(b.cpu(), kEntry + 8, 1234);
    rt::write32(b.cpu(), kEntry + 12, kJoint);
    for (u32 r = 29; r <= 31; ++r) b.cpu().regs.gpr[r] = 0x29000000 + r;
    // CR bit 6, which the PowerPC EABI uses to tell a variadic callee whether float arguments are
    // in registers. It starts set so that clearing it is a visible change.
    b.cpu().regs.cr |= 0x02000000;
    b.expect_clean(at::efAsync_QueueProcessDeferred, kOwner, kEntry);
  }
}

// Parameter and joint words of unusual kinds: rounding, denormals, NaNs
// with payloads (the operand order picks the NaN), infinities.
const u32 kUnusual[][3] = {
    {0x3F800000, 0x00000000, 0xBF800000}, {0x4CBEBC20, 0x3F800001, 0x322BCC77},
    {0x00000001, 0x807FFFFF, 0x00400000}, {0x7FC12345, 0xFFA00001, 0x3E99999A},
    {0x7F7FFFFF, 0xFF7FFFFF, 0x7F800000},
};

TEST(Sub38Lockstep, ScaleByParamX) {
  for (const u8 mode : kBothModes) {
    FpModeScope scope(mode);
    Bench b;
    for (const auto& scale : kUnusual) {
      for (const auto& param : kUnusual) {
        SCOPED_TRACE(fmt::format("mode {}, scale {:08X}, param {:08X}", mode, scale[1], param[0]));
        for (u32 k = 0; k < 3; ++k) rt::write32(b.cpu(), kJoint + 0x2C + 4 * k, scale[k]);
        rt::write32(b.cpu(), kEffect + 0x18, param[0]);
        // Borrows a bit of the parameter row to vary the joint flag without another loop: it is
        // set for the denormal and overflow rows and clear for the other three.
        rt::write32(b.cpu(), kJoint + 0x14, param[1] & 0x40);
        b.expect_clean(at::efLib_Cb_SetScale_FromParamX, kEffect);
      }
    }
  }
}

TEST(Sub38Lockstep, RotYzFromFighter) {
  const u32 angles[] = {0x3F800000, 0x00000001, 0x7FC00ABC, 0xFF800000, 0x3FC90FDB, 0xC0490FDB};
  for (const u8 mode : kBothModes) {
    FpModeScope scope(mode);
    Bench b;
    for (const u32 facing : {0xBF800000u, 0x3F800000u, 0x80000000u}) {
      for (const u32 angle : angles) {
        SCOPED_TRACE(fmt::format("mode {}, facing {:08X}, angle {:08X}", mode, facing, angle));
        rt::write32(b.cpu(), kFighter + 0x2C, facing);
        rt::write32(b.cpu(), kFighter + 0x2344, angle);
        rt::write32(b.cpu(), kJoint + 0x14, 0);
        b.expect_clean(at::efLib_Cb_SetRotYZ_FromFighter, kEffect);
      }
    }
  }
}

TEST(Sub38Lockstep, FallFromParamY) {
  for (const u8 mode : kBothModes) {
    FpModeScope scope(mode);
    Bench b;
    for (const auto& t : kUnusual) {
      for (const auto& r : kUnusual) {
        SCOPED_TRACE(fmt::format("mode {}, t {:08X}, r {:08X}", mode, t[0], r[0]));
        for (u32 k = 0; k < 3; ++k) rt::write32(b.cpu(), kJoint + 0x38 + 4 * k, t[k]);
        // One row feeds three places: its first and third words go to the joint at +0x1C and
        // +0x20, its second to the effect's Y parameter at +0x1C.
        rt::write32(b.cpu(), kJoint + 0x1C, r[0]);
        rt::write32(b.cpu(), kJoint + 0x20, r[2]);
        rt::write32(b.cpu(), kEffect + 0x1C, r[1]);
        rt::write32(b.cpu(), kJoint + 0x14, t[1] & 0x40);
        b.expect_clean(at::efLib_Cb_Fall_FromParamY, kEffect);
      }
    }
  }
}

TEST(Sub38Lockstep, OffsetsFromTheAttachJoint) {
  constexpr u32 kAttach = 0x80A00500;
  for (const u8 mode : kBothModes) {
    FpModeScope scope(mode);
    Bench b;
    rt::write32(b.cpu(), kEffect + 0x0C, kAttach);
    for (const auto& p : kUnusual) {
      // Both functions share one bench; expect_clean counts checks by address, so alternating
      // between them keeps the counts right.
      for (const u32 function : {at::efLib_Cb_SetOffsetY_FromParamY, at::efLib_Cb_AccumOffset_FromParams}) {
        SCOPED_TRACE(fmt::format("mode {}, {:#x}, param {:08X}", mode, function, p[0]));
        for (u32 k = 0; k < 3; ++k) rt::write32(b.cpu(), kEffect + 0x18 + 4 * k, p[k]);
        rt::write32(b.cpu(), kJoint + 0x14, 0);
        b.expect_clean(function, kEffect);
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::sub38_tests
