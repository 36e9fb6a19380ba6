// The items' complete air steps and the ground step with both outcomes, on
// the port fixture: the touch mask from the driver and the wall and ceiling
// queries, which touches go to the surface responses, the three kinds of
// floor handling (the landing chains, each stopping at its first refusal,
// and the immediate landing), the callback and when it runs, the scale set
// on landing, and the ground step's landing guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/item_smoke.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::item_core34_tests {
namespace {

using item_smoke::kCallback;
using sub26_tests::bits;

// The steps under test call these in a fixed pattern. The driver and the wall and ceiling queries
// each return touch bits, the step joins them into one mask, a response receives that mask, and
// the landing helpers follow when the driver reported the floor.
constexpr u32 kPrepare = 0x80276214, kAir = 0x800471F8, kGround = 0x8004B108, kWalls = 0x80276308, kCeiling = 0x802763E0;
constexpr u32 kResponse = 0x80276FC4, kReflect = 0x80276D9C, kRoll = 0x8026DDFC, kRollKept = 0x8026DE98;
constexpr u32 kRest = 0x8026DC24, kRefresh = 0x802725D4, kFinish = 0x8026DD5C, kExtents = 0x80275DFC;
constexpr u32 kGrounded = 0x802762B0, kAirborne = 0x802762BC, kScale = 0x80272F7C, kPull = 0x80277040;
constexpr u32 kRecordContact = 0x80276CEC;
// run() passes kCb in r4 and kCb2 in r5. The ground step's outcome off the floor is the one case
// that expects kCb2.
constexpr u32 kCb = 0x80A9F000, kCb2 = 0x80A9F100;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kJoint = 0x80A40000, kAttrs = 0x80A81000;

// E15C, E248, E32C and E7E0 land through a chain whose steps can refuse. E414, E4D0, E5A0, E664
// and E71C land at once, and E8C4 is the ground step.
constexpr u32 E15C = 0x8026E15C, E248 = 0x8026E248, E32C = 0x8026E32C, E414 = 0x8026E414, E4D0 = 0x8026E4D0;
constexpr u32 E5A0 = 0x8026E5A0, E664 = 0x8026E664, E71C = 0x8026E71C, E7E0 = 0x8026E7E0, E8C4 = 0x8026E8C4;

// The callees of each step in the guest's order, planted as `bl` words;
// kCallback is the call through the callback register (`blrl`).
const std::map<u32, std::vector<u32>> kSites{
    {E15C, {kPrepare, kAir, kWalls, kCeiling, kResponse, kRoll, kRest, kRefresh, kFinish, kCallback}},
    {E248, {kPrepare, kAir, kWalls, kCeiling, kResponse, kRollKept, kRest, kFinish, kCallback}},
    {E32C, {kPrepare, kAir, kWalls, kCeiling, kResponse, kRest, kFinish, kCallback}},
    {E414, {kPrepare, kAir, kWalls, kCeiling, kResponse, kExtents, kGrounded, kCallback}},
    {E4D0, {kPrepare, kAir, kWalls, kCeiling, kResponse, kExtents, kGrounded, kCallback, kScale}},
    {E5A0, {kPrepare, kAir, kWalls, kCeiling, kResponse, kExtents, kGrounded, kCallback}},
    {E664, {kPrepare, kAir, kWalls, kResponse, kExtents, kGrounded, kCallback}},
    {E71C, {kPrepare, kAir, kWalls, kCeiling, kReflect, kExtents, kGrounded, kCallback}},
    {E7E0, {kPrepare, kAir, kWalls, kCeiling, kReflect, kRollKept, kRest, kFinish, kCallback}},
    {E8C4, {kPrepare, kGround, kPull, kWalls, kRecordContact, kCallback, kAirborne, kCallback}},
};

// The stubs capture this and read the members when they are called, so a test may set driver,
// walls, ceiling and answers after construction. For the same reason a Scene must stay where it
// was built.
struct Scene {
  testing::PortFixture f;
  u32 driver = 0, walls = 0, ceiling = 0;
  // 1 lets the landing chain go on; 0 ends it after that step.
  std::map<u32, u32> answers{{kRoll, 1}, {kRollKept, 1}, {kRest, 1}, {kFinish, 1}};

  Scene() {
    f.register_unit("vantor/it/itgroundcoll");
    for (const auto& [fn, callees] : kSites)
      for (u32 i = 0; i < callees.size(); ++i) {
        // Call i of a step sits at its start plus 4 * i. A bl is 0x48000001 with the signed
        // distance in the middle bits: from 0x8026E15C to 0x80276214 it is 0x80B8, which gives
        // 0x480080B9. The mask also makes backward distances fit.
        const u32 at = fn + 4 * i;
        f.set_u32(at, callees[i] == kCallback ? 0x4E800021u : 0x48000001u | ((callees[i] - at) & 0x03FFFFFCu));
      }
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kItem + 0xCC, kAttrs);
    f.set_f32(kAttrs + 0x60, 1.75f);
    // The floor-hit count starts at 6 rather than 0, so an increment can be told from a plain
    // store of 1.
    f.set_u32(kItem + 0xD50, 6);
    // A position of 20, 21, 22 inside the collision record, which begins at item offset 0x378. The
    // air steps must copy it to the item at 0x4C.
    for (u32 i = 0; i < 3; ++i) f.set_f32(kItem + 0x37C + 4 * i, 20.0f + f32(i));
    // The record's floor line, 0x31, against the item's old value 0x99 below: which of the two is
    // left at 0xC30 shows whether the step copied it.
    f.set_u32(kItem + 0x4C4, 0x31);
    f.set_u32(kItem + 0xC30, 0x99);
    f.stub(kPrepare);
    // One answer serves both drivers, since a step calls either the air or the ground one.
    for (const u32 d : {kAir, kGround}) f.stub(d, [this](rt::Cpu& c) { c.regs.gpr[3] = driver; });
    f.stub(kWalls, [this](rt::Cpu& c) { c.regs.gpr[3] = walls; });
    f.stub(kCeiling, [this](rt::Cpu& c) { c.regs.gpr[3] = ceiling; });
    for (const u32 t : {kResponse, kReflect, kRefresh, kExtents, kGrounded, kAirborne, kScale, kPull, kRecordContact, kCb, kCb2})
      f.stub(t);
    // Captures t by value, as the loop variable is gone by the time the stub runs.
    for (const u32 t : {kRoll, kRollKept, kRest, kFinish}) f.stub(t, [this, t](rt::Cpu& c) { c.regs.gpr[3] = answers[t]; });
  }
  void run(u32 fn) {
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = kGObj;
    c.regs.gpr[4] = kCb + 2;  // the low bits are not part of the address
    c.regs.gpr[5] = kCb2 + 1;
    f.call(fn);
  }
};

struct Case {
  const char* what;
  u32 fn, driver, walls, ceiling;
  std::map<u32, u32> refusals;  // landing-chain steps that answer 0
  std::vector<u32> after;       // the calls after the mask
};

// Each call returns after its own site.
void expect_sites(const Scene& s, u32 fn) {
  // The link register tells two calls of the same function apart: a call from site i must return
  // to fn + 4 * i + 4. A callee that is not listed gives an index past the end, and the comparison
  // fails.
  const std::vector<u32>& sites = kSites.at(fn);
  for (const testing::StubCall& c : s.f.calls()) {
    const u32 callee = c.target == kCb ? kCallback : c.target;
    u32 i = u32(std::find(sites.begin(), sites.end(), callee) - sites.begin());
    // The ground step has two callback sites, 5 and 7, and kCb2 belongs to the last. Searching
    // backwards stops at 7, base() points one past it at 8, and the final minus 1 brings the index
    // back to 7.
    if (c.target == kCb2) i = u32(std::find(sites.rbegin(), sites.rend(), kCallback).base() - sites.begin()) - 1;
    EXPECT_EQ(c.lr, fn + 4 * i + 4) << std::hex << c.target;
  }
}

std::vector<u32> prefix(u32 fn) {
  if (fn == E664) return {kPrepare, kAir, kWalls};
  return {kPrepare, kAir, kWalls, kCeiling};
}

TEST(ItemCore34AirSteps, TouchesResponsesLandingsAndCallbacks) {
  // Each row gives the driver, wall and ceiling answers, the refusals and the calls expected after
  // the queries. A bare floor touch gets a response in the chains E15C, E248 and E32C, but not in
  // the immediate landings, where only walls or the ceiling cause one.
  const Case cases[] = {
      {"full chain: a floor bounce first", E15C, 1, 0, 0, {}, {kResponse, kRoll, kRest, kRefresh, kFinish, kCb}},
      {"full chain: no touch", E15C, 0, 0, 0, {}, {}},
      {"full chain: a wall only", E15C, 0, 4, 0, {}, {kResponse}},
      {"full chain: the roll destroyed it", E15C, 1, 0, 0, {{kRoll, 0}}, {kResponse, kRoll}},
      {"full chain: not at rest", E15C, 1, 8, 0, {{kRest, 0}}, {kResponse, kRoll, kRest}},
      {"full chain: the finish refuses", E15C, 1, 0, 2, {{kFinish, 0}}, {kResponse, kRoll, kRest, kRefresh, kFinish}},
      {"no refresh", E248, 1, 8, 0, {}, {kResponse, kRollKept, kRest, kFinish, kCb}},
      {"no refresh: the ceiling only", E248, 0, 0, 2, {}, {kResponse}},
      {"no refresh: refused", E248, 1, 0, 0, {{kRollKept, 0}}, {kResponse, kRollKept}},
      {"no break roll", E32C, 1, 0, 0, {}, {kResponse, kRest, kFinish, kCb}},
      {"no break roll: still bouncing", E32C, 1, 4, 0, {{kRest, 0}}, {kResponse, kRest}},
      {"immediate: floor only, no response", E414, 1, 0, 0, {}, {kExtents, kGrounded, kCb}},
      {"immediate: wall and floor", E414, 1, 4, 0, {}, {kResponse, kExtents, kGrounded, kCb}},
      {"immediate: ceiling", E414, 0, 0, 2, {}, {kResponse}},
      {"scaled: floor", E4D0, 1, 0, 0, {}, {kExtents, kGrounded, kCb, kScale}},
      {"scaled: wall", E4D0, 0, 8, 0, {}, {kResponse}},
      {"any touch: a wall", E5A0, 0, 4, 0, {}, {kResponse, kCb}},
      {"any touch: the ceiling", E5A0, 0, 0, 2, {}, {kResponse, kCb}},
      {"any touch: the floor", E5A0, 1, 0, 0, {}, {kExtents, kGrounded, kCb}},
      {"any touch: none", E5A0, 0, 0, 0, {}, {}},
      {"no ceiling query: a wall", E664, 0, 8, 2, {}, {kResponse, kCb}},
      {"no ceiling query: floor and wall", E664, 1, 4, 2, {}, {kResponse, kExtents, kGrounded, kCb}},
      {"no ceiling query: nothing seen", E664, 0, 0, 2, {}, {}},
      {"reflection: the ceiling calls back only", E71C, 0, 0, 2, {}, {kCb}},
      {"reflection: a wall", E71C, 0, 4, 0, {}, {kReflect, kCb}},
      {"reflection: wall and floor", E71C, 1, 8, 0, {}, {kReflect, kExtents, kGrounded, kCb}},
      {"reflected chain: the ceiling gets nothing", E7E0, 0, 0, 2, {}, {}},
      {"reflected chain: a wall", E7E0, 0, 8, 0, {}, {kReflect}},
      {"reflected chain: the floor", E7E0, 1, 0, 0, {}, {kRollKept, kRest, kFinish, kCb}},
      {"reflected chain: refused", E7E0, 1, 4, 0, {{kRollKept, 0}}, {kReflect, kRollKept}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new Scene per row keeps the call log and the item's fields from leaking into the next.
    Scene s;
    s.driver = k.driver;
    s.walls = k.walls;
    s.ceiling = k.ceiling;
    for (const auto& [t, v] : k.refusals) s.answers[t] = v;
    s.run(k.fn);
    std::vector<u32> want = prefix(k.fn);
    want.insert(want.end(), k.after.begin(), k.after.end());
    EXPECT_EQ(sub27_tests::call_targets(s.f), want);
    // E664 never asks about the ceiling, so its bit stays out of the expected mask: driver 1,
    // walls 4 and ceiling 2 give 5 there and would give 7 elsewhere.
    const u32 m = k.driver | k.walls | (k.fn == E664 ? 0 : k.ceiling);
    // The first argument depends on the callee: the item for kGrounded, the joint for kScale and
    // the GObj for the others, callbacks included. kAir takes the collision record and is checked
    // below.
    for (const testing::StubCall& c : s.f.calls()) {
      if (c.target == kGrounded) {
        EXPECT_EQ(c.arg(3), kItem);
      } else if (c.target == kScale) {
        EXPECT_EQ(c.arg(3), kJoint);
        EXPECT_EQ(c.farg(1), 1.75);
      } else if (c.target != kAir) {
        EXPECT_EQ(c.arg(3), kGObj) << std::hex << c.target;
      }
      if (c.target == kResponse || c.target == kReflect) {
        EXPECT_EQ(c.arg(4), m);
      }
    }
    // The run's bookkeeping: the position back into the item, the floor line
    // when the driver touched one.
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read32(s.f.cpu(), kItem + 0x4C + 4 * i), bits(20.0f + f32(i)));
    EXPECT_EQ(rt::read32(s.f.cpu(), kItem + 0xC30), k.driver ? 0x31u : 0x99u);
    EXPECT_EQ(s.f.calls_to(kAir).at(0).arg(3), kItem + 0x378);
    expect_sites(s, k.fn);
  }
}

TEST(ItemCore34AirSteps, TheMaskStepReturnsItsMaskAndCountsTheFloorHit) {
  struct Probe {
    u32 driver, walls, ceiling, floor_hits;
  };
  // The driver's answer may have several bits. They go into the returned mask unchanged, 0x41 with
  // ceiling 2 giving 0x43, but the count rises by one at most, and not at all when the driver
  // answers 0.
  for (const Probe& k : {Probe{1, 0, 0, 7}, Probe{3, 4, 0, 7}, Probe{0, 8, 2, 6}, Probe{0x41, 0, 2, 7}}) {
    SCOPED_TRACE(::testing::Message() << k.driver << " " << k.walls << " " << k.ceiling);
    Scene s;
    s.driver = k.driver;
    s.walls = k.walls;
    s.ceiling = k.ceiling;
    // Stops the chain at the rest check, so the mask must be returned even when the landing does
    // not finish.
    s.answers[kRest] = 0;
    s.run(E32C);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], k.driver | k.walls | k.ceiling);
    EXPECT_EQ(rt::read32(s.f.cpu(), kItem + 0xD50), k.floor_hits);
  }
}

TEST(ItemCore34GroundStep, BothOutcomesAndTheLandingGuard) {
  struct Case {
    const char* what;
    u32 driver, walls;
    u8 dcb;
    u32 guard;
    std::vector<u32> after;
    u32 guard_after;
  };
  // A landing is held back only when bit 0x01 of the byte is set, the guard is nonzero and no wall
  // was touched. A wall lets it through and zeroes the guard. Off the floor the walls are not even
  // queried, so the 4 in the last row has no effect and the guard stays at 5.
  const Case cases[] = {
      {"on the floor", 1, 0, 0x00, 5, {kPull, kWalls, kRecordContact, kCb}, 5},
      {"held back by the guard", 1, 0, 0x01, 5, {kPull, kWalls}, 5},
      {"a wall clears the guard", 1, 4, 0x01, 5, {kPull, kWalls, kRecordContact, kCb}, 0},
      {"the bit without a guard", 1, 0, 0xFF, 0, {kPull, kWalls, kRecordContact, kCb}, 0},
      {"off the floor", 0, 4, 0x01, 5, {kAirborne, kCb2}, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene s;
    s.driver = k.driver;
    s.walls = k.walls;
    s.f.set_u8(kItem + 0xDCB, k.dcb);
    s.f.set_u32(kItem + 0xD5C, k.guard);
    s.run(E8C4);
    // Both outcomes share these two calls; the ground driver's answer then picks the branch.
    std::vector<u32> want{kPrepare, kGround};
    want.insert(want.end(), k.after.begin(), k.after.end());
    EXPECT_EQ(sub27_tests::call_targets(s.f), want);
    EXPECT_EQ(rt::read32(s.f.cpu(), kItem + 0xD5C), k.guard_after);
    if (!k.driver) {
      EXPECT_EQ(s.f.calls_to(kAirborne).at(0).arg(3), kItem);
      EXPECT_EQ(s.f.calls_to(kCb2).at(0).arg(3), kGObj);
    }
    EXPECT_EQ(s.f.calls_to(kGround).at(0).arg(3), kItem + 0x378);
    expect_sites(s, E8C4);
  }
}

}  // namespace
}  // namespace korv::game::item_core34_tests
