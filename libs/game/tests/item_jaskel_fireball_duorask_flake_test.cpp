// The fireball and the blizzard's flake on the port fixture: their spawns'
// descriptors and steps, the fireball's events, and the flake's events and
// collision by contact.
#include <gtest/gtest.h>

#include <vector>

#include "item_spawn_desc_capture.h"
#include "projectile_smoke_fixture.h"

namespace korv::game::item_jaskel_fireball_duorask_flake_test {
namespace item_jaskel_fireball_duorask_flake_test {
namespace {

using item_spawn_desc_capture::kBoxCentre;
using item_spawn_desc_capture::kCreate;
using item_spawn_desc_capture::SpawnCapture;
using item_spawn_desc_capture::stores_among;
using projectile_smoke::kCommonAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::Projectile;
using testing::kStackTop;

// Checks the fireball's and the flake's guest functions by what they store and which callees they
// reach, in order. The fixture stubs the callees, and the spawn capture answers the item creation
// and keeps the descriptor it was given. Each test sets guest inputs and stub answers, runs a
// function, then compares return value, memory and the sequence of call targets. The launch that
// follows a spawn is not stubbed, so its calls appear in the spawn's sequence.
constexpr u32 kSpawn = 0x802C01AC, kPhys = 0x802C031C, kReflected = 0x802C0498, kShieldBounced = 0x802C04D0;
constexpr u32 kEvtUnk = 0x802C04F0;
constexpr u32 kOnes[] = {0x802C0490, 0x802C04B8, 0x802C04C0, 0x802C04C8};
constexpr u32 kFlakeSpawn = 0x802C2144, kFlakeColl = 0x802C23D4, kFlakeReflected = 0x802C242C;
constexpr u32 kFlakeEvtUnk = 0x802C246C;
constexpr u32 kFlakeOnes[] = {0x802C2424, 0x802C244C, 0x802C2454, 0x802C245C, 0x802C2464};

constexpr u32 kDb = 0x80225DD8, kEnterState = 0x80268E5C, kUngrabbable = 0x8026B3A8, kForget = 0x8026B894;
constexpr u32 kAirStep = 0x8026D9A0, kFall = 0x80272860, kReverse = 0x80273030, kShieldBounce = 0x80273078;
constexpr u32 kSpin = 0x80274658, kCamera = 0x802750F8, kSetLife = 0x80275158, kWalls = 0x80276308;
constexpr u32 kCeiling = 0x802763E0, kCos = 0x80326240, kSin = 0x803263D4, kRandf = 0x80380528;

struct Thrown : Projectile {
  Thrown() : Projectile({"vantor/it/kinds/itjaskelfireball", "vantor/it/kinds/itduorasksblizzard"}) {
    stub_all({kDb, kEnterState, kUngrabbable, kForget, kAirStep, kFall, kReverse, kShieldBounce, kSpin, kCamera,
              kSetLife, kWalls, kCeiling, kCos, kSin, kRandf});
    spawned.install(f);
  }
  // Gives the recorded call targets in call order, so a comparison catches a missing, extra or
  // reordered call at once.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Clears earlier calls, so targets() afterwards describes this spawn alone. The facing of -1.0
  // goes in f1, and the returned write log lets a test check the order of stores.
  mem::WriteLog spawn(u32 function, u32 kind) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kOwner;
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = kind;
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
    return f.call(function);
  }
  SpawnCapture spawned;
};

TEST_F(Thrown, FireballSpawn) {
  spawned.made = kGObj;
  set_vec(kPos, 1.0f, 2.0f, 3.0f);
  const mem::WriteLog log = spawn(kSpawn, 0x84);
  // The spawn opens a 0x80-byte frame and builds the descriptor 0x20 above its bottom. The flake's
  // frame is 0x88 bytes, with the same offset inside it.
  EXPECT_EQ(spawned.at, kStackTop - 0x80 + 0x20);
  EXPECT_EQ(spawned.word(0x08), 0x84u);
  // The position passed in has z = 3.0, but the descriptor must hold 0: the spawn flattens z
  // instead of copying it.
  EXPECT_EQ(spawned.word(0x28), 0u);
  EXPECT_EQ(spawned.f32_at(0x38), -1.0f);
  EXPECT_EQ(spawned.word(0x04), kOwner);
  // The offsets are in the order the guest writes them, not ascending. Reordering stores in the
  // port fails here even if the finished descriptor is identical.
  EXPECT_EQ(stores_among(log, spawned.at, {0x08, 0x38, 0x3C, 0x34, 0x30, 0x2C, 0x00, 0x04, 0x44, 0x40}),
            (std::vector<u32>{0x08, 0x38, 0x3C, 0x34, 0x30, 0x2C, 0x00, 0x04, 0x44, 0x40}));
  EXPECT_EQ(targets(), (std::vector<u32>{kBoxCentre, kCreate, kSetLife, kEnterState, kDb, kCamera}));
  EXPECT_EQ(f.calls_to(kDb).at(0).arg(4), kOwner);
  // A creation that answers 0 must end the spawn at once: no lifetime, state or camera call may
  // follow, since there is no item to act on.
  spawned.made = 0;
  spawn(kSpawn, 105);
  EXPECT_EQ(targets(), (std::vector<u32>{kBoxCentre, kCreate}));
}

TEST_F(Thrown, FireballEventsAndPhysics) {
  // These handlers do nothing but answer 1, which the empty call list and empty write log confirm.
  for (const u32 event : kOnes) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = f.call(event);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(log.empty());
  }
  words[kReverse] = {0};
  EXPECT_EQ(run(kReflected), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kReverse}));
  words[kShieldBounce] = {0};
  EXPECT_EQ(run(kShieldBounced), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kShieldBounce}));
  // The second argument must reach the callee unchanged, so a recognisable address is used.
  run(kEvtUnk, 0x80766660);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), 0x80766660u);
  // The values differ and are exact in binary, so swapped arguments are caught and the recorded
  // doubles compare equal without rounding.
  f.set_f32(kCommonAttrs + 0x10, 0.25f);
  f.set_f32(kCommonAttrs + 0x14, 4.5f);
  f.set_f32(0x80650000 + 0x68, 0.125f);
  run(kPhys);
  EXPECT_EQ(targets(), (std::vector<u32>{kFall, kSpin}));
  EXPECT_EQ(f.calls_to(kFall).at(0).farg(1), 0.25);
  EXPECT_EQ(f.calls_to(kFall).at(0).farg(2), 4.5);
  EXPECT_EQ(f.calls_to(kSpin).at(0).farg(1), 0.125);
}

TEST_F(Thrown, FlakeSpawn) {
  spawned.made = kGObj;
  // Bit 0x80 starts clear and the other seven set, so the final 0xFF shows both that the launch
  // sets its bit and that the rest are left alone.
  f.set_u8(kItem + 0xDD8, 0x7F);
  f.set_f32(kCommonAttrs + 0x60, 0.375f);
  const mem::WriteLog log = spawn(kFlakeSpawn, 0);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(spawned.at, kStackTop - 0x88 + 0x20);
  // The flake's kind is fixed: the 0 passed in r5 is ignored and the descriptor holds 107.
  EXPECT_EQ(spawned.word(0x08), 107u);
  EXPECT_EQ(spawned.word(0x28), 0u);
  EXPECT_EQ(stores_among(log, spawned.at, {0x08, 0x38, 0x3C, 0x34, 0x30, 0x2C, 0x00, 0x04, 0x44, 0x40}),
            (std::vector<u32>{0x08, 0x38, 0x3C, 0x34, 0x30, 0x2C, 0x00, 0x04, 0x44, 0x40}));
  EXPECT_EQ(get(kItem + 0xDD4), 0.375f);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDD8), 0xFF);  // cleared, then set by the launch
  EXPECT_EQ(targets(), (std::vector<u32>{kBoxCentre, kCreate, kRandf, kCos, kSin, kSetLife, kEnterState, kDb,
                                         kUngrabbable, kCamera}));
  EXPECT_EQ(f.calls_to(kDb).at(0).arg(4), kOwner);
  // On a failed creation the flake's spawn also returns 0 to its caller, and the random, cosine
  // and sine calls of the launch are not reached.
  spawned.made = 0;
  spawn(kFlakeSpawn, 0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kBoxCentre, kCreate}));
}

TEST_F(Thrown, FlakeEventsAndContacts) {
  for (const u32 event : kFlakeOnes) EXPECT_EQ(run(event), 1u);
  words[kReverse] = {0};
  EXPECT_EQ(run(kFlakeReflected), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kReverse}));
  run(kFlakeEvtUnk, 0x80766660);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), 0x80766660u);
  // The answer is the two contact results ORed together, so walls 4 with ceiling 2 gives 6. The
  // ceiling is tested even when a wall was already hit; a short-circuiting || would lose that call
  // and the combined value.
  for (const auto& [walls, ceiling] : std::vector<std::pair<u32, u32>>{{0, 0}, {8, 0}, {0, 2}, {4, 2}}) {
    words[kWalls] = {walls};
    words[kCeiling] = {ceiling};
    EXPECT_EQ(run(kFlakeColl), walls | ceiling);
    EXPECT_EQ(targets(), (std::vector<u32>{kAirStep, kWalls, kCeiling}));
  }
}

}  // namespace
}  // namespace item_jaskel_fireball_duorask_flake_test
}  // namespace korv::game::item_jaskel_fireball_duorask_flake_test
