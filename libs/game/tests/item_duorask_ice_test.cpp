// The ice block on the port fixture: the creation's descriptor, record and
// effect by kind, the launch and sliding effects with the facing's address,
// the state entries, the owner's notice by kind on removal, EvtUnk, the
// state callbacks' collision hooks, the landing back into sliding, and the
// rest of the event callbacks.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "item_spawn_desc_capture.h"
#include "projectile_smoke_fixture.h"

namespace korv::game::item_duorask_ice_test {
namespace item_duorask_ice_test {
namespace {

using item_spawn_desc_capture::kBoxCentre;
using item_spawn_desc_capture::kCreate;
using item_spawn_desc_capture::SpawnCapture;
using item_spawn_desc_capture::stores_among;
using projectile_smoke::kAttrs;
using projectile_smoke::kCommonAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;
using testing::kStackTop;

constexpr u32 kSpawn = 0x802C1590, kLaunch = 0x802C16F8, kRemove = 0x802C17DC, kDestroyed = 0x802C17FC;
// kFall is the block's own state entry here; the smoke test uses that name for the outside falling
// step, which is kFallStep in this file.
constexpr u32 kRest = 0x802C1950, kPhys0 = 0x802C1A14, kColl0 = 0x802C1A18, kFall = 0x802C1A58;
constexpr u32 kAnim1 = 0x802C1A80, kPhys1 = 0x802C1A88, kColl1 = 0x802C1AB8, kSlide = 0x802C1AE4;
constexpr u32 kFallAfter = 0x802C1D44, kAnim3 = 0x802C1D80, kColl3 = 0x802C1E94, kReflected = 0x802C1FD0;
constexpr u32 kShieldBounced = 0x802C20EC, kEvtUnk = 0x802C210C;
constexpr u32 kOnes[] = {0x802C1FC8, 0x802C1FF0, 0x802C20E4};

constexpr u32 kEffect = 0x800676F0, kDestroyAll = 0x8005B880, kTarskGone = 0x8011F16C, kCopyGone = 0x80108CE8;
constexpr u32 kDb = 0x80225DD8, kEnterState = 0x80268E5C, kRemoveItem = 0x8026A8EC, kUngrabbable = 0x8026B3A8;
constexpr u32 kForget = 0x8026B894, kNoFloor = 0x8026D62C, kLanding = 0x8026DAA8, kLand = 0x8026E15C;
constexpr u32 kFallStep = 0x80272860, kBump = 0x80272980, kReverse = 0x80273030, kShieldBounce = 0x80273078;
// kAirStep is the function the smoke test names kTurn; that test's kAirStep is a different
// address.
constexpr u32 kCamera = 0x802750F8, kSetLife = 0x80275158, kWalls = 0x80276308, kAirStep = 0x80276CB8;
constexpr u32 kJoint = 0x806A0000;

// The creation and the box centre are missing from the stub list because SpawnCapture installs its
// own, which record the descriptor while it is still on the stack.
struct Ice : Projectile {
  Ice() : Projectile({"vantor/it/kinds/itduorasksice"}) {
    stub_all({kEffect,      kDestroyAll,   kTarskGone, kCopyGone, kDb,    kEnterState, kRemoveItem,
              kUngrabbable, kForget,       kNoFloor,   kLanding,  kLand,  kFallStep,   kBump,
              kReverse,     kShieldBounce, kCamera,    kSetLife,  kWalls, kAirStep});
    spawned.install(f);
    f.set_u32(kRoot + 0x10, kJoint);
  }
  // The called addresses in order, so one comparison covers which calls are made, how many, and
  // their sequence.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  void expect_effect(const testing::StubCall& c, u32 type, u32 id, u32 joint) {
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.arg(4), kItem + 0xBC0);
    EXPECT_EQ(c.arg(5), type);
    EXPECT_EQ(c.arg(6), id);
    EXPECT_EQ(c.arg(7), joint);
    // Type 3 effects carry one more argument, the address of the facing; type 0, used at creation,
    // has none to check.
    if (type == 3) {
      EXPECT_EQ(c.arg(8), kItem + 0x2C);
    }
    EXPECT_FALSE(c.float_args());
  }
  SpawnCapture spawned;
};

TEST_F(Ice, CreationByKind) {
  struct Case {
    const char* what;
    u32 kind, id, root;
  };
  const Case cases[] = {
      {"the fighter's block", 106, 1257, kRoot},
      {"the copy's block", 133, 1198, kRoot},
      {"another kind", 0x8000006A, 1198, kRoot},
      {"no root joint", 106, 1257, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    spawned.made = kGObj;
    f.set_u32(kGObj + 0x28, k.root);
    f.set_u32(kItem + 0x10, k.kind);
    // This differs from the kOwner passed in r3, so the checks can tell the two apart: the record
    // keeps the item's own owner, while the descriptor gets the argument.
    f.set_u32(kItem + 0x518, 0x80712340);
    // All bits start set, and 0x7F afterwards shows that the creation clears the launched flag and
    // leaves the other seven bits alone.
    f.set_u8(kItem + 0xDDC, 0xFF);
    f.set_f32(kCommonAttrs + 0x60, 1.25f);
    set_vec(kPos, 4.0f, 5.0f, 6.0f);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kOwner;
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = k.kind;
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
    const mem::WriteLog log = f.call(kSpawn);
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
    EXPECT_EQ(spawned.at, kStackTop - 0x98 + 0x34);
    EXPECT_EQ(spawned.word(0x08), k.kind);
    EXPECT_EQ(spawned.f32_at(0x20), 4.0f);
    // The z is zeroed in the descriptor's copy of the position. The caller's vector must keep its
    // 6.0, which the next check makes sure of.
    EXPECT_EQ(spawned.word(0x28), 0u);
    EXPECT_EQ(get(kPos + 8), 6.0f);
    EXPECT_EQ(spawned.f32_at(0x38), -1.0f);
    EXPECT_EQ(spawned.word(0x04), kOwner);
    // The write log must show these fields stored in exactly this order, so a reordering in the
    // port fails even when the final values agree.
    EXPECT_EQ(stores_among(log, spawned.at, {0x08, 0x38, 0x3C, 0x34, 0x30, 0x2C, 0x00, 0x04, 0x44, 0x40}),
              (std::vector<u32>{0x08, 0x38, 0x3C, 0x34, 0x30, 0x2C, 0x00, 0x04, 0x44, 0x40}));
    EXPECT_EQ(word(kItem + 0xDD4), 0x80712340u);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDDC), 0x7F);
    EXPECT_EQ(get(kItem + 0xDD8), 1.25f);
    EXPECT_EQ(targets(), (std::vector<u32>{kBoxCentre, kCreate, kEffect, kEnterState, kDb, kUngrabbable, kCamera}));
    // The joint is read from the root at + 0x10; with no root, 0 is passed and nothing is read
    // through it.
    expect_effect(f.calls_to(kEffect).at(0), 0, k.id, k.root == 0 ? 0 : kJoint);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
    EXPECT_EQ(f.calls_to(kDb).at(0).arg(4), kOwner);
  }
  // When the creation fails, the spawn returns 0 right after it, with no effect, state change or
  // camera call on the missing item.
  spawned.made = 0;
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.clear_calls();
  f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kBoxCentre, kCreate}));
}

TEST_F(Ice, LaunchAndSlidingEffects) {
  // Kind 0 expects the same numbers as 133: only 106 is told apart, and anything else counts as
  // the copy's.
  for (const auto& [kind, launch_id, slide_id] :
       std::vector<std::tuple<u32, u32, u32>>{{106, 1258, 1259}, {133, 1199, 1200}, {0, 1199, 1200}}) {
    SCOPED_TRACE(kind);
    f.set_u32(kItem + 0x10, kind);
    f.set_u8(kItem + 0xDDC, 0x01);
    f.set_f32(kItem + 0x2C, -1.0f);
    f.set_f32(kAttrs + 0x00, 300.0f);
    f.set_f32(kAttrs + 0x10, 2.5f);
    set_vec(kItem + 0x40, 7.0f, 7.0f, 7.0f);
    // A direct call in place of run, because the write log it returns is needed for the order of
    // the stores.
    const mem::WriteLog log = [&] {
      f.clear_calls();
      f.cpu().regs.gpr[3] = kGObj;
      return f.call(kLaunch);
    }();
    // The speed is the facing times the attribute at + 0x10: -1.0 * 2.5. The y and z are cleared,
    // z first, so the 7.0 set above must be gone.
    EXPECT_EQ(get(kItem + 0x40), -2.5f);
    EXPECT_EQ(stores_among(log, kItem, {0x48, 0x44}), (std::vector<u32>{0x48, 0x44}));
    EXPECT_EQ(word(kItem + 0x44), 0u);
    // 0x01 becomes 0x81: the launch sets the top bit and keeps the rest.
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDDC), 0x81);
    // Two effects follow each other because the launch goes straight into the sliding state, which
    // starts its own.
    EXPECT_EQ(targets(), (std::vector<u32>{kSetLife, kBump, kEffect, kEffect, kEnterState}));
    EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 300.0);
    expect_effect(f.calls_to(kEffect).at(0), 3, launch_id, kJoint);
    expect_effect(f.calls_to(kEffect).at(1), 3, slide_id, kJoint);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 2u);
  }
}

TEST_F(Ice, StateEntries) {
  set_vec(kItem + 0x40, 1.0f, 2.0f, 3.0f);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  const mem::WriteLog log = f.call(kRest);
  // The rest entry stores z, then y, then x, and the log is compared in that order.
  EXPECT_EQ(stores_among(log, kItem, {0x40, 0x44, 0x48}), (std::vector<u32>{0x48, 0x44, 0x40}));
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  run(kFall);
  EXPECT_EQ(targets(), (std::vector<u32>{kEnterState}));
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  run(kFallAfter);
  EXPECT_EQ(targets(), (std::vector<u32>{kEnterState, kDestroyAll}));
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 3u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
}

TEST_F(Ice, RemovalTellsTheOwnerByKind) {
  struct Case {
    const char* what;
    u32 kind, owner, told;
  };
  const Case cases[] = {
      {"the fighter's block", 106, kOwner, kTarskGone},
      {"the copy's block", 133, kOwner, kCopyGone},
      {"another kind", 0x8000006A, kOwner, kCopyGone},
      {"no owner", 106, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0x10, k.kind);
    f.set_u32(kItem + 0xDD4, k.owner);
    run(kDestroyed);
    if (k.told == 0) {
      EXPECT_TRUE(f.calls().empty());
    } else {
      ASSERT_EQ(targets(), (std::vector<u32>{k.told}));
      EXPECT_EQ(f.calls()[0].arg(3), kOwner);
      EXPECT_EQ(f.calls()[0].arg(4), kGObj);
    }
    // The field ends as 0 in all cases, with or without an owner to tell.
    EXPECT_EQ(word(kItem + 0xDD4), 0u);
  }
  run(kRemove);
  EXPECT_EQ(targets(), (std::vector<u32>{kRemoveItem}));
}

TEST_F(Ice, ForgettingTheOwnerOrAnother) {
  f.set_u32(kItem + 0xDD4, kOwner);
  // Another GObj's address must leave the recorded owner alone, though the call to kForget is made
  // either way.
  run(kEvtUnk, kOwner + 4);
  EXPECT_EQ(word(kItem + 0xDD4), kOwner);
  ASSERT_EQ(targets(), (std::vector<u32>{kForget}));
  EXPECT_EQ(f.calls()[0].arg(4), kOwner + 4);
  run(kEvtUnk, kOwner);
  EXPECT_EQ(word(kItem + 0xDD4), 0u);
  ASSERT_EQ(targets(), (std::vector<u32>{kForget}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].arg(4), kOwner);
}

TEST_F(Ice, CollisionHooksOfTheStates) {
  EXPECT_EQ(run(kColl0), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kNoFloor, kAirStep}));
  // The state to enter on losing the floor, and below on landing, is passed as a function address
  // and does not run here.
  EXPECT_EQ(f.calls_to(kNoFloor).at(0).arg(4), kFall);
  EXPECT_EQ(run(kColl1), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kLand}));
  EXPECT_EQ(f.calls_to(kLand).at(0).arg(4), kRest);
  f.set_f32(kCommonAttrs + 0x10, 0.125f);
  f.set_f32(kCommonAttrs + 0x14, 3.5f);
  run(kPhys1);
  EXPECT_EQ(f.calls_to(kFallStep).at(0).farg(1), 0.125);
  EXPECT_EQ(f.calls_to(kFallStep).at(0).farg(2), 3.5);
  EXPECT_EQ(run(kAnim1), 0u);
  run(kPhys0);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(Ice, LandingBackIntoSliding) {
  f.set_u32(kItem + 0x10, 106);
  // Just the lowest bit of the landing result counts: 0xFFFFFFFE is nonzero but no landing, while
  // 0x80000001 is one. The wall test runs afterwards in both cases.
  for (const u32 landed : {0u, 1u, 0xFFFFFFFEu, 0x80000001u}) {
    SCOPED_TRACE(landed);
    words[kLanding] = {landed};
    words[kWalls] = {0};
    EXPECT_EQ(run(kColl3), 0u);
    std::vector<u32> expected{kLanding};
    if (landed & 1) {
      expected.push_back(kEffect);
      expected.push_back(kEnterState);
    }
    expected.push_back(kWalls);
    EXPECT_EQ(targets(), expected);
    if (landed & 1) {
      expect_effect(f.calls_to(kEffect).at(0), 3, 1259, kJoint);
      EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 2u);
    }
  }
}

TEST_F(Ice, CountdownOfTheFallAndEvents) {
  // The call that brings the life from 1.0 to 0.0 still returns 0; the next one, which finds 0.0,
  // ends the block.
  f.set_f32(kItem + 0xD44, 1.0f);
  EXPECT_EQ(run(kAnim3), 0u);
  EXPECT_EQ(get(kItem + 0xD44), 0.0f);
  EXPECT_EQ(run(kAnim3), 1u);
  for (const u32 event : kOnes) EXPECT_EQ(run(event), 1u);
  // 0x80 and 0x81 must come back unchanged, so the callbacks pass on the whole value and do not
  // reduce it to 0 or 1.
  words[kReverse] = {0x80};
  EXPECT_EQ(run(kReflected), 0x80u);
  words[kShieldBounce] = {0x81};
  EXPECT_EQ(run(kShieldBounced), 0x81u);
}

}  // namespace
}  // namespace item_duorask_ice_test
}  // namespace korv::game::item_duorask_ice_test
