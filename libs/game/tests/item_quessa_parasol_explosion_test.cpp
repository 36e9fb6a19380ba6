// The parasol's and the explosion's paths as tables: the descriptors both
// spawns fill, the open test at its edges, the state-2 end with and without
// an owner and with a release that fails, the removal of a GObj without a
// record, the look-up, the explosion's selector and set-up order, and the
// routines both share with other kinds.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::item_quessa_parasol_explosion_test {
namespace item_quessa_parasol_explosion_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kOwner = 0x80650000, kPos = 0x80660000;

constexpr u32 kRelease = 0x8011D518, kNotActive = 0x8011D680, kDebugOwner = 0x80225DD8, kSpawn = 0x80268B18;
constexpr u32 kEnterState = 0x80268E5C, kAnimNow = 0x802694CC, kRemove = 0x8026A8EC, kHold = 0x8026AB54;
constexpr u32 kSound = 0x8026AE84, kHide = 0x8026BB44, kEffect = 0x80272C08, kOffFloor = 0x8026B3A8;
constexpr u32 kFlags = 0x8026BD24, kCommonLife = 0x8027518C, kOwnerScale = 0x80274574, kCountDown = 0x802751D8;
constexpr u32 kHitlagOn = 0x8026B724, kHitlagOff = 0x8026B73C, kForget = 0x8026B894;

constexpr u32 kExplodeSpawn = 0x802BD158, kExplodeDmg = 0x802BD240, kExplodeSetUp = 0x802BD248;
constexpr u32 kExplodeAnim = 0x802BD2EC, kExplodeEvt = 0x802BD30C, kLookUp = 0x802BDA40;
constexpr u32 kParasolSpawn = 0x802BDA64, kDestroyed = 0x802BDB4C, kRemoveNow = 0x802BDB94;
constexpr u32 kParasolHitlagOn = 0x802BDBF8, kParasolHitlagOff = 0x802BDC18, kIsOpen = 0x802BDC38;
constexpr u32 kPickedUp = 0x802BDC74, kAnim2 = 0x802BDCC0, kNothing = 0x802BDD3C, kOpening = 0x802BDD40;
constexpr u32 kOpen = 0x802BDDB4, kParasolEvt = 0x802BDDF8;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The stubs read made, released and over when called, so a table row only has to set members.
// kEnterState is first stubbed with the others and then given a body that changes the item, which
// the hook checks rely on.
struct ParasolExplosionPaths : ::testing::Test {
  ParasolExplosionPaths() {
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    for (const u32 callee : {kDebugOwner, kEnterState, kAnimNow, kRemove, kHold, kSound, kHide, kEffect, kOffFloor,
                             kFlags, kCommonLife, kOwnerScale, kHitlagOn, kHitlagOff, kForget})
      f.stub(callee);
    // The change clears the state hooks as the real one does: a hook stored
    // before it is lost.
    f.stub(kEnterState, state_change_stand_ins::change_item_state);
    f.stub(kSpawn, [this](rt::Cpu& c) { c.regs.gpr[3] = made; });
    f.stub(kRelease, [this](rt::Cpu& c) { c.regs.gpr[3] = released; });
    f.stub(kNotActive, [this](rt::Cpu& c) { c.regs.gpr[3] = over; });
    // 0x8765 is neither 0 nor 1, so a caller that reduces the result to a flag would be noticed.
    f.stub(kCountDown, [](rt::Cpu& c) { c.regs.gpr[3] = 0x8765; });
    f.register_unit("vantor/it/kinds/itquessaparasol");
    f.register_unit("vantor/it/kinds/itquessaexplode");
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Writes -4.5, -3.5 and -2.5 as the position and puts -1.0 in f1, all different, so that
  // mixed-up fields show in the descriptor. arg goes in r5, as hold argument for the parasol and
  // as selector for the explosion.
  u32 spawn(u32 function, u32 arg) {
    for (u32 i = 0; i < 3; ++i) f.set_f32(kPos + 4 * i, -4.5f + f32(i));
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = arg;
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
    return item_smoke::run(f, function, kOwner);
  }

  u32 made = kGObj, released = 1, over = 0;
  testing::PortFixture f;
};

TEST_F(ParasolExplosionPaths, SpawnsFillTheirDescriptors) {
  // Both spawns build the same descriptor and differ in the kind word. 0x8C serves as hold
  // argument for the first and as a nonzero selector for the second.
  for (const auto& [fn, kind] : {std::pair{kParasolSpawn, 103u}, {kExplodeSpawn, 98u}}) {
    SCOPED_TRACE(kind);
    f.clear_calls();
    EXPECT_EQ(spawn(fn, 0x8C), kGObj);
    const auto sp = f.calls_to(kSpawn).at(0);
    const u32 d = sp.arg(3);
    // The descriptor is a local of the spawn routine, 0x18 above its stack pointer at the moment
    // of the call.
    EXPECT_EQ(d, sp.sp + 0x18);
    EXPECT_EQ(w(d), kOwner);
    EXPECT_EQ(w(d + 4), kOwner);
    EXPECT_EQ(w(d + 8), kind);
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(w(d + 0x14 + 4 * i), bits(-4.5f + f32(i)));
      EXPECT_EQ(w(d + 0x20 + 4 * i), bits(-4.5f + f32(i)));
      EXPECT_EQ(w(d + 0x2C + 4 * i), 0u);
    }
    EXPECT_EQ(w(d + 0x38), bits(-1.0f));
    EXPECT_EQ(rt::read16(f.cpu(), d + 0x3C), 0u);
    EXPECT_EQ(w(d + 0x40), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), d + 0x44) & 0x80, 0x80);
    const auto dbg = f.calls_to(kDebugOwner).at(0);
    EXPECT_EQ(dbg.arg(3), kGObj);
    EXPECT_EQ(dbg.arg(4), kOwner);
    EXPECT_EQ(f.calls().back().target, kDebugOwner);
  }
  // clear_calls ran at the start of the last pass, so this list covers the explosion alone.
  const auto hold = f.calls_to(kHold);
  ASSERT_EQ(hold.size(), 0u);  // the explosion hands nothing over
}

TEST_F(ParasolExplosionPaths, ParasolSpawnHandsOverThenTellsTheOwner) {
  spawn(kParasolSpawn, 109);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kSpawn, kHold, kDebugOwner}));
  const auto hold = f.calls_to(kHold).at(0);
  EXPECT_EQ(hold.arg(3), kGObj);
  EXPECT_EQ(hold.arg(4), kOwner);
  EXPECT_EQ(hold.arg(5), 109u);
  // With made at 0 the run stops after kSpawn and returns 0, so neither kHold nor kDebugOwner is
  // given a null GObj.
  made = 0;
  f.clear_calls();
  EXPECT_EQ(spawn(kParasolSpawn, 109), 0u);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kSpawn}));
}

TEST_F(ParasolExplosionPaths, OpenOnlyInStateTwoFromFrameSixteen) {
  // The state has to equal 2 as a full word, so 0x80000002 fails although its low bits match. The
  // frame limit is at or above 16.0, still met at 1e30, and NaN fails the comparison and counts as
  // closed.
  const struct {
    u32 state;
    f32 frame;
    u32 open;
  } cases[] = {{2, 15.9f, 0}, {2, 16.0f, 1},          {2, 1e30f, 1}, {2, std::numeric_limits<f32>::quiet_NaN(), 0},
               {1, 20.0f, 0}, {0x80000002, 20.0f, 0}, {3, 20.0f, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.state << " " << k.frame);
    f.set_u32(kItem + 0x24, k.state);
    f.set_f32(kItem + 0x5CC, k.frame);
    EXPECT_EQ(item_smoke::run(f, kIsOpen, kGObj), k.open);
  }
}

TEST_F(ParasolExplosionPaths, PickUpOpensAtSixteenThenPlaysAtOne) {
  // The hook has to be stored after the state change, because the change clears it; stored before
  // kEnterState, it would be gone by the check below. The marker makes sure that the kNothing
  // found there was written by this run.
  f.set_u32(kItem + 0xD20, 0x11111111);
  item_smoke::run(f, kPickedUp, kGObj);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kEnterState, kAnimNow}));
  const auto st = f.calls_to(kEnterState).at(0);
  EXPECT_EQ(st.arg(3), kGObj);
  EXPECT_EQ(st.arg(4), 2u);
  EXPECT_EQ(st.arg(5), 2u);
  EXPECT_EQ(w(kItem + 0xD20), kNothing);
  EXPECT_EQ(w(kItem + 0x5D0), bits(1.0f));
  // The open and opening requests keep their rate.
  const struct {
    // Both requests take the rate from f1. kOpen goes to state 2 silently, kOpening to state 1
    // with a sound.
    u32 fn, state;
    bool sound;
  } requests[] = {{kOpen, 2, false}, {kOpening, 1, true}};
  for (const auto& r : requests) {
    f.clear_calls();
    f.cpu().regs.fpr[1] = {0.375, 0.375};
    item_smoke::run(f, r.fn, kGObj);
    EXPECT_EQ(w(kItem + 0x5D0), bits(0.375f));
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), r.state);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
    EXPECT_EQ(w(kItem + 0xD20), kNothing);
    ASSERT_EQ(f.calls_to(kSound).size(), r.sound ? 1u : 0u);
    if (r.sound) {
      const auto s = f.calls_to(kSound)[0];
      // The sound call gets the item record, not the GObj that kEnterState gets.
      EXPECT_EQ(s.arg(3), kItem);
      EXPECT_EQ(s.arg(4), 247u);
      EXPECT_EQ(s.arg(5), 127u);
      EXPECT_EQ(s.arg(6), 64u);
    }
  }
}

TEST_F(ParasolExplosionPaths, StateTwoEndsWithTheMoveOrWithoutAnOwner) {
  // The result is 1 once the owner's move is over, even if the release is refused; the refusal
  // only keeps the owner word. over is 0x80 in that row, so an answer other than 1 counts as well.
  // Without an owner the state ends before kNotActive is asked.
  const struct {
    const char* what;
    u32 owner, over, released;
    u32 result, owner_after;
    std::vector<u32> calls;
  } cases[] = {
      {"no owner", 0, 1, 1, 1, 0, {}},
      {"move goes on", kOwner, 0, 1, 0, kOwner, {kNotActive}},
      {"move over, released", kOwner, 1, 1, 1, 0, {kNotActive, kRelease}},
      {"move over, release refused", kOwner, 0x80, 0, 1, kOwner, {kNotActive, kRelease}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u32(kItem + 0x518, k.owner);
    over = k.over;
    released = k.released;
    EXPECT_EQ(item_smoke::run(f, kAnim2, kGObj), k.result);
    EXPECT_EQ(item_smoke::call_targets(f), k.calls);
    for (const auto& c : f.calls()) EXPECT_EQ(c.arg(3), kOwner);
    EXPECT_EQ(w(kItem + 0x518), k.owner_after);
  }
}

TEST_F(ParasolExplosionPaths, RemovalAndDestructionReleaseTheOwner) {
  // The owner word is cleared only if kRelease answers nonzero, and 0x100 counts, so more than the
  // low byte is tested. With user_data at 0, kRemoveNow returns without a call and leaves the
  // owner word alone.
  const struct {
    const char* what;
    u32 fn, user_data, owner, released;
    std::vector<u32> calls;
    u32 owner_after;
  } cases[] = {
      {"remove, owner released", kRemoveNow, kItem, kOwner, 1, {kRelease, kRemove}, 0},
      {"remove, no owner", kRemoveNow, kItem, 0, 1, {kRemove}, 0},
      {"remove, no record", kRemoveNow, 0, kOwner, 1, {}, kOwner},
      {"destroyed, released", kDestroyed, kItem, kOwner, 0x100, {kRelease}, 0},
      {"destroyed, refused", kDestroyed, kItem, kOwner, 0, {kRelease}, kOwner},
      {"destroyed, no owner", kDestroyed, kItem, 0, 1, {}, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u32(kGObj + 0x2C, k.user_data);
    f.set_u32(kItem + 0x518, k.owner);
    released = k.released;
    item_smoke::run(f, k.fn, kGObj);
    EXPECT_EQ(item_smoke::call_targets(f), k.calls);
    if (!k.calls.empty() && k.calls.back() == kRemove) {
      EXPECT_EQ(f.calls().back().arg(3), kGObj);
    }
    EXPECT_EQ(w(kItem + 0x518), k.owner_after);
  }
}

TEST_F(ParasolExplosionPaths, LookUpIgnoresR3) {
  // Entry 0 holds 7, so the result is word 7 of the second table, 0xF0F00007. Entries 1 and 2 pick
  // words 0 and 1. No entry selects its own index, so skipping the first table would give a wrong
  // word in each case.
  const u32 index[] = {0, 1, 2}, selected[] = {0x7, 0x0, 0x1};
  for (u32 i = 0; i < 3; ++i) f.set_u32(0x803F74F8 + 16 * i, selected[i]);
  for (u32 k = 0; k < 8; ++k) f.set_u32(0x804D5518 + 4 * k, 0xF0F00000 + k);
  for (const u32 i : index) {
    f.cpu().regs.gpr[4] = i;
    EXPECT_EQ(item_smoke::run(f, kLookUp, 0xDEADBEEF), 0xF0F00000 + selected[i]);
  }
}

TEST_F(ParasolExplosionPaths, ExplosionSetUpInOrderWithItsSelector) {
  // A nonzero selector gives state 1. 0x80000000 would fail a test of the low byte alone, and 0xFF
  // a comparison with 1.
  for (const u32 selector : {0u, 1u, 0x80000000u, 0xFFu}) {
    SCOPED_TRACE(selector);
    f.clear_calls();
    // This word and the owner word are preset to values the set-up has to replace, with 0 here and
    // kOwner at 0x518.
    f.set_u32(kItem + 0xDAC, 0xFFFFFFFF);
    f.set_u32(kItem + 0x518, 0);
    f.cpu().regs.gpr[4] = kOwner;
    f.cpu().regs.gpr[5] = selector;
    item_smoke::run(f, kExplodeSetUp, kGObj);
    EXPECT_EQ(item_smoke::call_targets(f),
              (std::vector<u32>{kHide, kEffect, kOffFloor, kFlags, kCommonLife, kEnterState, kOwnerScale}));
    for (const auto& c : f.calls()) EXPECT_EQ(c.arg(3), kGObj);
    const auto st = f.calls_to(kEnterState).at(0);
    EXPECT_EQ(st.arg(4), selector ? 1u : 0u);
    EXPECT_EQ(st.arg(5), 2u);
    EXPECT_EQ(w(kItem + 0x518), kOwner);
    EXPECT_EQ(w(kItem + 0xDAC), 0u);
  }
  // The spawn hands its selector on.
  f.clear_calls();
  // A selector of 0 has to reach the set-up through the spawn's r5, which shows as state 0.
  spawn(kExplodeSpawn, 0);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
}

TEST_F(ParasolExplosionPaths, SharedRoutines) {
  EXPECT_EQ(item_smoke::run(f, kExplodeAnim, kGObj), 0x8765u);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kCountDown}));
  f.clear_calls();
  // r3 starts nonzero and f.call is used directly, so the 0 afterwards is the routine's own
  // result. kNothing, the hook stored with the parasol's states, must make no call.
  f.cpu().regs.gpr[3] = 0x1234;
  f.call(kExplodeDmg);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  f.call(kNothing);
  EXPECT_TRUE(f.calls().empty());
  for (const auto& [fn, callee] : {std::pair{kParasolHitlagOn, kHitlagOn}, {kParasolHitlagOff, kHitlagOff}}) {
    f.clear_calls();
    item_smoke::run(f, fn, kGObj);
    EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{callee}));
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  }
  // r4 has to come through to kForget unchanged, next to the GObj in r3.
  for (const u32 fn : {kParasolEvt, kExplodeEvt}) {
    f.clear_calls();
    f.cpu().regs.gpr[4] = 0x80990000;
    item_smoke::run(f, fn, kGObj);
    EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kForget}));
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].arg(4), 0x80990000u);
  }
}

}  // namespace
}  // namespace item_quessa_parasol_explosion_test
}  // namespace korv::game::item_quessa_parasol_explosion_test
