// The mode unit's scene preload, minor-scene runner and major-mode runner in
// lockstep against guest code written from their steps: the choice of the
// entry by value and of the next one in table order, Decide's requests, the
// callbacks' words with their low bits, the reset sequence with its polls,
// the override hook with the saved state, and the preload's heap sizes and
// cache words.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <random>

#include "game/testing/lockstep_bench.h"
#include "gm_shell_script.h"
#include "lockstep_expect.h"
#include "rt/access.h"

const korv::testing::GuestCode& guest_code_gm_shell_modes();

namespace korv::game::gm_shell_modes_lockstep {
namespace {

// In the SM block, +1 holds the pending mode, +3 to +5 the scene indices, +12 the request to end
// the mode and +16 the override hook.
constexpr u32 SM = 0x80479D30, kResetRequest = 0x8046B0F4, kModes = 0x803DACA4;
constexpr u32 kPreload = 0x801A3F48, kRunner = 0x801A4014, kRunMode = 0x801A43A0;
constexpr u32 kMode = 0x80700000, kStates = 0x80700100, kClass = 0x80720000, kCache = 0x80730000;
constexpr u32 kOnLoad = 0x80710000, kOnUnload = 0x80710010, kPrep = 0x80710020, kDecide = 0x80710030,
              kOnEnter = 0x80710050, kOnExit = 0x80710060, kHook = 0x80710070;
// The stand-ins' script: words and lists of answers.
enum : u32 {
  // Lists start 0x40 bytes apart, which leaves room for an index word and at most 15 answers
  // before the next one begins.
  kHeapAt = 0x000,
  kNextTaskAt = 0x040,
  kBusyAt = 0x080,
  kHookAt = 0x0C0,
  kDecideAt = 0x100,  // the byte Decide stores at +5, or 0
  kDisk = 0x140,
  kResetOnScene = 0x144,  // the scene after which the reset switch is seen (1-based), 0 none
  kScenes = 0x148,
  kExitOnScene = 0x14C,  // the minor-scene runner stand-in ends the mode on this call
};

using gm_shell::next_of;
using gm_shell::script;
void heap(rt::Cpu& c) { c.regs.gpr[3] = next_of(c, kHeapAt); }
void next_task(rt::Cpu& c) { c.regs.gpr[3] = next_of(c, kNextTaskAt); }
void busy(rt::Cpu& c) { c.regs.gpr[3] = next_of(c, kBusyAt); }
void hook(rt::Cpu& c) { c.regs.gpr[3] = next_of(c, kHookAt); }
void disk(rt::Cpu& c) { c.regs.gpr[3] = script(c, kDisk); }
void cache(rt::Cpu& c) { c.regs.gpr[3] = kCache; }
void scene_class(rt::Cpu& c) { c.regs.gpr[3] = kClass; }
// A zero answer stores nothing, so the byte at +5 keeps its value. Only the low byte is stored:
// 0x106 requests scene 6.
void decide(rt::Cpu& c) {
  if (const u32 v = next_of(c, kDecideAt)) rt::write8(c, SM + 5, u8(v));
}
// The count is raised before the comparison, so the first scene is 1 and a kResetOnScene of 0
// never matches.
void frame_loop(rt::Cpu& c) {
  const u32 n = script(c, kScenes) + 1;
  gm_shell::set_script(c, kScenes, n);
  if (n == script(c, kResetOnScene)) rt::write32(c, kResetRequest, 1);
}
void memzero(rt::Cpu& c) {
  for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
}
// The minor-scene runner as the major-mode runner sees it: it moves the
// indices on, may see the reset switch, and ends the mode on a given call.
void one_scene(rt::Cpu& c) {
  const u32 n = script(c, kScenes) + 1;
  gm_shell::set_script(c, kScenes, n);
  // The bytes depend on the call number, so a skipped or repeated scene shows in SM: call 1 writes
  // 0x24, 0x25, 0x26 and call 2 writes 0x25, 0x26, 0x27.
  for (u32 i = 3; i < 6; ++i) rt::write8(c, SM + i, u8(0x20 + n + i));
  if (n == script(c, kResetOnScene)) rt::write32(c, kResetRequest, 1);
  if (n == script(c, kExitOnScene)) {
    rt::write8(c, SM + 12, 1);
    // The pending mode tells on which call the mode ended: an exit on call 3 leaves 33.
    rt::write8(c, SM + 1, u8(30 + n));
  }
}

struct ModesLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
  // With runner_stand_in set, kRunner gets one_scene as its port, after the units are registered;
  // otherwise the unit's own runner is the one called.
  explicit ModesLockstep(bool runner_stand_in = false) {
    bench.load(guest_code_gm_shell_modes());
    bench.register_unit("vantor/gm/gm_1A3F");
    bench.register_unit("vantor/gm/gmscdata");
    for (const u32 a : {0x80018CF4u, 0x803A6048u, 0x80018254u, 0x8001C5A4u, 0x8001D1F4u, 0x8001E27Cu, 0x803127D4u,
                        0x8031C8B8u, 0x801A4BD4u, 0x801A4B88u, 0x8001CDB4u, 0x8001B760u, 0x8001F800u, 0x80027DBCu,
                        0x80377D18u, 0x8034844Cu, 0x8015FBA4u, 0x801A3EF4u, 0x803767A0u, 0x80018F58u, kOnLoad,
                        kOnUnload, kPrep, kOnEnter, kOnExit})
      bench.register_port(a, gm_shell::does_nothing, rt::return_kind::none);
    bench.register_port(0x80015BB8, heap, rt::return_kind::r3);
    bench.register_port(0x8001822C, cache, rt::return_kind::r3);
    bench.register_port(0x801A4CE0, scene_class, rt::return_kind::r3);
    bench.register_port(0x801A4D34, frame_loop, rt::return_kind::none);
    bench.register_port(0x8001B6F8, next_task, rt::return_kind::r3);
    bench.register_port(0x80339F50, disk, rt::return_kind::r3);
    bench.register_port(0x8038EA50, busy, rt::return_kind::r3);
    bench.register_port(0x8000C160, memzero, rt::return_kind::none);
    bench.register_port(kDecide, decide, rt::return_kind::none);
    bench.register_port(kHook, hook, rt::return_kind::r3);
    if (runner_stand_in) bench.register_port(kRunner, one_scene, rt::return_kind::none);
    rt::Cpu& c = cpu();
    rt::write8(c, kMode + 0, 0x37);
    rt::write8(c, kMode + 1, 12);
    // The low two bits are set on purpose. A PowerPC branch through a register ignores them, so
    // these words must still reach the ports registered at the aligned addresses.
    rt::write32(c, kMode + 4, kOnLoad | 1);
    rt::write32(c, kMode + 8, kOnUnload | 2);
    rt::write32(c, kMode + 16, kStates);
    rt::write8(c, kClass, 21);
    rt::write32(c, kClass + 4, 0x80710043);
    rt::write32(c, kClass + 8, kOnEnter | 1);
    rt::write32(c, kClass + 12, kOnExit | 2);
    // Distinct filler makes a missing or stray write visible. The hook word at +16 is cleared
    // afterwards, because the filler would otherwise be taken for a hook address.
    for (u32 i = 0; i < 20; ++i) rt::write8(c, SM + i, u8(0x60 + i));
    rt::write32(c, SM + 16, 0);
    rt::write32(c, kResetRequest, 0);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 off, u32 v) { gm_shell::set_script(cpu(), off, v); }
  void list(u32 at, const std::vector<u32>& values) { gm_shell::script_list(cpu(), at, values); }
  // Builds a scene table of 24-byte entries: index at +0, callbacks at +4 and +8, scene class at
  // +12 and two data pointers at +16 and +20. The classes come out as 5, 8, 45 for three entries.
  void states(const std::vector<u8>& indices, bool callbacks = true) {
    for (u32 i = 0; i < indices.size(); ++i) {
      const u32 e = kStates + 24 * i;
      rt::write8(cpu(), e, indices[i]);
      rt::write8(cpu(), e + 1, u8(0x90 + i));
      rt::write32(cpu(), e + 4, callbacks ? kPrep | 1 : 0);
      rt::write32(cpu(), e + 8, callbacks ? kDecide | 3 : 0);
      rt::write8(cpu(), e + 12, u8(i == 0 ? 5 : i == 1 ? 8 : 43 + i));
      rt::write32(cpu(), e + 16, 0x80740000 + 0x100 * i);
      rt::write32(cpu(), e + 20, 0x80750000 + 0x100 * i);
    }
    // The 255 index ends the table. It also cuts off entries left by a longer earlier case, as
    // when {0, 2} follows {4, 1, 9}.
    rt::write8(cpu(), kStates + 24 * u32(indices.size()), 255);
  }
  void check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    testing::expect_clean_check(bench, counts, what, fn, args);
  }
};

// The answer 0x100 is nonzero as a word but zero in its low byte, so it tells a full-word test of
// the heap result from a byte test.
TEST_F(ModesLockstep, PreloadHeapSizesAndCacheWords) {
  for (const u8 scene_class : {5, 43, 8, 0, 9, 44, 255})
    for (const std::vector<u32>& answers : {std::vector<u32>{0, 0}, {1, 0}, {0, 0x100}, {7, 7}}) {
      rt::write8(cpu(), kStates + 12, scene_class);
      rt::write8(cpu(), kStates + 1, u8(scene_class ^ 0xA5));
      // Both cache words are refilled before each call, so a word that was not written reads 0xEE
      // rather than an old result.
      rt::write32(cpu(), kCache, 0xEE);
      rt::write32(cpu(), kCache + 4, 0xEE);
      list(kHeapAt, answers);
      check(fmt::format("class {} heap {} {}", scene_class, answers[0], answers[1]), kPreload, {kStates});
    }
}

TEST_F(ModesLockstep, MinorScenesInTurn) {
  // A start or a request need not name an entry: with indices {4, 1, 9}, a start of 5 matches
  // none, and with {0, 2, 5} neither does a request for 4. The expected choice comes from the
  // guest code, not from the case.
  struct Case {
    const char* what;
    std::vector<u8> indices;
    u8 start;
    std::vector<u32> decides;
    bool callbacks;
  };
  const Case cases[] = {
      {"gaps and the wrap-around", {0, 2, 5}, 0, {}, true},
      {"a request from Decide", {0, 2, 5}, 0, {4, 0, 1, 0, 0x100 | 6}, true},
      {"out of index order", {4, 1, 9}, 0, {}, true},
      {"a start between indices", {4, 1, 9}, 5, {0, 0, 2}, true},
      {"no callbacks", {0, 2}, 1, {}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    states(k.indices, k.callbacks);
    rt::write8(cpu(), SM + 3, k.start);
    rt::write8(cpu(), SM + 5, 0);
    list(kDecideAt, k.decides);
    set(kResetOnScene, 0);
    set(kScenes, 0);
    // SM+3 to SM+5 are left alone between the six calls, so each scene starts where the previous
    // one ended.
    for (u32 n = 0; n < 6; ++n) {
      list(kHeapAt, {n % 2, 0});
      check(fmt::format("scene {}", n), kRunner, {kMode});
    }
  }
}

TEST_F(ModesLockstep, ResetSequence) {
  for (const u32 d : {0u, 1u, 0x100u}) {
    states({0, 2, 5});
    rt::write8(cpu(), SM + 3, 2);
    rt::write32(cpu(), kResetRequest, 0);
    set(kScenes, 0);
    set(kResetOnScene, 1);
    set(kDisk, d);
    // 0x10B has the low byte 11, so it matches the two answers before it only if compared as a
    // byte. In the next list 0x80000000 is nonzero but negative, which a signed test for greater
    // than zero would take as finished.
    list(kNextTaskAt, {11, 11, 0x10B, 4});
    list(kBusyAt, {1, 0x80000000, 0});
    check(fmt::format("disk {}", d), kRunner, {kMode});
    // Fixed values as well as the lockstep comparison: a reset must leave mode 40 pending and the
    // mode's end requested.
    EXPECT_EQ(rt::read8(cpu(), SM + 1), 40u);
    EXPECT_EQ(rt::read8(cpu(), SM + 12), 1u);
  }
}

struct MajorModeLockstep : ModesLockstep {
  MajorModeLockstep() : ModesLockstep(true) {
    // Id 12 stands in the table twice. The entries at positions 1 and 3 have different load and
    // unload words, so taking the second would show.
    const u8 ids[] = {3, 12, 30, 12, 45};
    for (u32 i = 0; i < 5; ++i) {
      const u32 m = kModes + 20 * i;
      rt::write8(cpu(), m, u8(0xF0 + i));
      rt::write8(cpu(), m + 1, ids[i]);
      rt::write32(cpu(), m + 4, i == 1 ? kOnLoad | 1 : i == 2 ? 0 : 0x80790000);
      rt::write32(cpu(), m + 8, i == 1 ? kOnUnload | 2 : 0);
    }
  }
};

TEST_F(MajorModeLockstep, ScenesOverridesAndResets) {
  struct Case {
    const char* what;
    // Ids and hook answers carry extra high bits in some cases: 0xABCD0C selects mode 12, 0x12D is
    // 45 in its low byte, and 0x1E is simply 30.
    u32 id;
    std::vector<u32> hook;
    u32 exit_on, reset_on;
  };
  const Case cases[] = {
      {"three scenes", 0xABCD0C, {}, 3, 0},
      {"a hook answering 45", 12, {45, 0x12D, 45}, 3, 0},
      {"an override scene first", 12, {30, 45, 0x1E, 45, 45}, 4, 0},
      {"a reset in the override", 12, {30, 45, 45}, 3, 1},
      {"a reset ends the mode without its unload", 12, {}, 2, 2},
      {"a mode without callbacks", 30, {}, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    rt::write32(cpu(), SM + 16, k.hook.empty() ? 0 : kHook | 2);
    list(kHookAt, k.hook);
    set(kScenes, 0);
    set(kExitOnScene, k.exit_on);
    set(kResetOnScene, k.reset_on);
    rt::write32(cpu(), kResetRequest, 0);
    // Restores SM+0 to SM+11 only. The hook at +16 was set above and must not be overwritten by
    // filler.
    for (u32 i = 0; i < 12; ++i) rt::write8(cpu(), SM + i, u8(0x60 + i));
    check(k.what, kRunMode, {k.id});
  }
}

}  // namespace
}  // namespace korv::game::gm_shell_modes_lockstep
