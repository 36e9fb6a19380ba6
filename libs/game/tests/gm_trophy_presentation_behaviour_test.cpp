// The trophy presentation stage's set-up and procs on the port fixture: the
// chains it reads, the arguments of every call, the guest's register saves
// and the two-word camera mask, model B's child posed from the featured
// trophy's parameters with its own setters, and the anchor walk in model A.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_trophy_presentation_behaviour_test {
namespace gm_trophy_presentation_behaviour {
namespace {

// Runs the set-up and the three procs with the functions they call replaced by stubs, then checks
// the recorded calls and the words left in guest memory. The fixture's constructor plants the call
// sites, the stubs and the pointer chains. Tests steer the stubs through fields that are read when
// a stub runs, so a field has to be set before the call it should affect. Tests that run the
// set-up repeatedly also rewind next_gobj and clear the call log, which keeps object addresses and
// call counts the same from case to case.
constexpr u32 kModelProcA = 0x801A7A44, kModelProcB = 0x801A7A68, kCameraProc = 0x801A7A8C;
constexpr u32 kSetUp = 0x801A7B00;
constexpr u32 kC1C0 = 0x8000C1C0, kC290 = 0x8000C290, kLights = 0x80011AC4, kCameraLoad = 0x80013B14;
constexpr u32 kSetDirty = 0x800C6AFC, kAnimSet = 0x8016895C, kEnterData = 0x801A4B90, kTrophyId = 0x801A659C;
constexpr u32 kEndingDisplay = 0x801A9630, kFeatured = 0x801BEFB0, kFreeList = 0x8022F0F0, kParam = 0x803060BC;
constexpr u32 kCObjAdd = 0x803678CC, kCObjAnim = 0x80367AB8, kCObjReq = 0x80367B08, kJReq = 0x8036F8BC;
constexpr u32 kJAnim = 0x80370928, kJLoad = 0x80370E44, kAssert = 0x80388220, kProc = 0x8038FD54;
constexpr u32 kCreate = 0x803901F0, kFree = 0x80390228, kLink = 0x8039069C, kLinkMax = 0x8039075C;
constexpr u32 kAttach = 0x80390A70;
constexpr u32 kModelA = 0x804D67B0, kModelB = 0x804D67B4;
constexpr u32 kFile = 0x804D4290, kMessage = 0x804D4298, kFlagMessage = 0x803DB430;

// The set-up's call sites in order, conditional asserts included. They sit one word apart from the
// function's start, so entry n returns to offset 4n + 4: the second kCreate is entry 4 and returns
// to 20. Leaving out an entry would shift the offsets of those after it.
const std::vector<u32> kSetUpCalls = {
    kCreate, kLights, kAttach, kLink, kCreate, kCameraLoad, kAttach, kLinkMax, kCObjAdd, kCObjReq, kCObjAnim, kProc,
    kCreate, kJLoad, kAttach, kLink, kAnimSet, kJReq, kJAnim, kProc, kEnterData, kCreate, kJLoad, kAttach, kLink,
    kFeatured, kTrophyId, kParam, kAssert, kSetDirty, kParam, kAssert, kSetDirty, kParam, kAssert, kSetDirty,
    kParam, kAssert, kAssert, kSetDirty, kParam, kParam, kAssert, kSetDirty, kAssert, kSetDirty, kAssert,
    kSetDirty, kProc, kC1C0, kC290};

constexpr u32 kScene = 0x80620000;     // D
constexpr u32 kDescA = 0x80630000;     // word at gm_804D6798
constexpr u32 kRootB = 0x80650000;     // R
constexpr u32 kDescB = 0x80650030;     // word at (word at (word at R))
constexpr u32 kJointA = 0x80780000, kJointB = 0x80790000;
// The results of the four kCreate calls, in the order the set-up makes them.
constexpr u32 kGObjLight = 0x80700000, kGObjCamera = 0x80700100, kGObjA = 0x80700200, kGObjB = 0x80700300;

// Thrown by the kAssert stub when assert_stops is set, to leave the set-up at the assert instead
// of returning into it.
struct AssertStop {};

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct PresentationBehaviour : ::testing::Test {
  testing::PortFixture f;
  // Goes up by 0x100 on each kCreate, so a second run in one test needs it put back to kGObjLight
  // for the kGObj constants to hold.
  u32 next_gobj = kGObjLight;
  // An index cut to its low byte and zero-extended would reach kTrophyId as 0x85, so this value
  // shows whether the full word was passed.
  u32 featured = 0xFFFFFF85;
  // Indexed by the number in r4: 0 to 2 become the child's position, 5 its turn, and 3 and 4 go
  // into the scale.
  f64 params[6] = {1.25, -2.5, 3.75, 0.375, 9.0, 45.0};
  // Written to the child's word at +0x14 whenever model B's joint is loaded, so it can change
  // between runs.
  u32 child_flags = 0;
  bool b_has_child = true;
  // Number of first-child links in model A's chain. The anchor walk takes five, so 6 leaves one to
  // spare.
  u32 depth_a = 6;
  bool assert_stops = false;

  PresentationBehaviour() {
    f.register_unit("vantor/gm/gm_1A7A");
    plant_calls(f, kSetUp, kSetUpCalls);
    plant_calls(f, kCameraProc, {kCObjAnim, kFree, kFree, kFreeList, kEndingDisplay, kFree});
    plant_calls(f, kModelProcA, {kJAnim});
    plant_calls(f, kModelProcB, {kJAnim});
    f.stub(kCreate, [this](rt::Cpu& c) {
      c.regs.gpr[3] = next_gobj;
      next_gobj += 0x100;
    });
    // Picks the tree by the description in r3 and writes its links afresh on each load. An unknown
    // description gives 0x80BAD000, which would then show in the attach arguments.
    f.stub(kJLoad, [this](rt::Cpu& c) {
      const u32 desc = c.regs.gpr[3];
      if (desc == kDescA) {
        for (u32 level = 0; level < 7; ++level) {
          const u32 j = kJointA + 0x100 * level;
          // With depth_a at 4, levels 0 to 3 link on and level 4, at kJointA + 0x400, holds 0, so
          // a fifth step down finds nothing.
          rt::write32(c, j + 0x10, level < depth_a ? j + 0x100 : 0);
          rt::write32(c, j + 0x08, j + 0x80);
        }
        c.regs.gpr[3] = kJointA;
      } else if (desc == kDescB) {
        rt::write32(c, kJointB + 0x10, b_has_child ? kJointB + 0x100 : 0);
        rt::write32(c, kJointB + 0x100 + 0x14, child_flags);
        c.regs.gpr[3] = kJointB;
      } else {
        c.regs.gpr[3] = 0x80BAD000;
      }
    });
    // Puts the object in the word at +0x28, the place the model and camera procs read theirs from.
    f.stub(kAttach, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]); });
    f.stub(kFeatured, [this](rt::Cpu& c) { c.regs.gpr[3] = featured; });
    f.stub(kTrophyId, [](rt::Cpu& c) { c.regs.gpr[3] = 0x4321; });
    f.stub(kParam, [this](rt::Cpu& c) {
      const f64 v = f64(f32(params[c.regs.gpr[4]]));  // a single, as the accessor gives
      c.regs.fpr[1] = {v, v};
    });
    f.stub(kLights, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80810000; });
    f.stub(kCameraLoad, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80820000; });
    // Returns unless assert_stops is set, so a run can pass the turn's flag assert and still
    // finish the remaining setters.
    f.stub(kAssert, [this](rt::Cpu&) {
      if (assert_stops) throw AssertStop{};
    });
    for (u32 a : {kC1C0, kC290, kSetDirty, kAnimSet, kEnterData, kEndingDisplay, kFreeList, kCObjAdd, kCObjAnim,
                  kCObjReq, kJReq, kJAnim, kProc, kFree, kLink, kLinkMax})
      f.stub(a);
    // D: +0 model-set list, +4 camera set, +8 light set; each word leads on to a distinct word.
    f.set_u32(0x804D67A8, kScene);
    // For the camera set, kScene + 4 holds 0x80660400, the word at 0x80660404 is 0x80671010, and
    // the word there is 0x80681010. A step taken at a wrong offset ends on a different value.
    for (u32 i = 0; i < 0x10; i += 4) f.set_u32(kScene + i, 0x80660000 + 0x100 * i);
    for (u32 i = 0; i < 0x1000; i += 4) f.set_u32(0x80660000 + i, 0x80670000 + 4 * i);
    for (u32 i = 0; i < 0x4000; i += 4) f.set_u32(0x80670000 + i, 0x80680000 + i);
    f.set_u32(0x804D6798, kDescA);
    f.set_u32(0x804D67AC, kRootB);
    // Three reads lead from R to kDescB. Stopping one short would hand kJLoad an address its stub
    // doesn't know.
    f.set_u32(kRootB, kRootB + 0x10);
    f.set_u32(kRootB + 0x10, kRootB + 0x20);
    f.set_u32(kRootB + 0x20, kDescB);
    // The kinds have their top bit set to expose a sign-extending load: 0x83 must reach kAttach as
    // 0x83, not 0xFFFFFF83.
    f.set_u8(0x804D7849, 0x83);  // joint kind
    f.set_u8(0x804D784A, 0x84);  // light kind
    f.set_u8(0x804D784B, 0x85);  // camera kind
    // The start frame passed in f1 to both the camera's and model A's animation requests. The turn
    // factor and the scale numerator follow.
    f.set_f32(0x804DAA18, 7.25f);
    f.set_f32(0x804DAA1C, 0.017453292f);
    f.set_f32(0x804DAA20, 1.3f);
  }
  rt::Cpu& cpu() { return f.cpu(); }
  u32 w(u32 a) { return rt::read32(cpu(), a); }
  std::vector<u32> args(const testing::StubCall& c, u32 n) const {
    std::vector<u32> out;
    for (u32 i = 0; i < n; ++i) out.push_back(c.arg(3 + i));
    return out;
  }
};

// Expected pointers are read back through w, so they follow the planted chains. No flag is set and
// the child exists, so no assert fires, and the recorded calls match kSetUpCalls entry for entry
// up to 27, just before its first kAssert.
TEST_F(PresentationBehaviour, SetUpReadsItsChainsAndHandsEachCallItsArguments) {
  f.call(kSetUp);
  using V = std::vector<u32>;
  std::vector<u32> targets;
  for (const auto& c : f.calls()) targets.push_back(c.target);
  std::vector<u32> want_targets;
  for (const u32 t : kSetUpCalls)
    if (t != kAssert) want_targets.push_back(t);
  EXPECT_EQ(targets, want_targets);
  const auto& c = f.calls();
  // Light object.
  EXPECT_EQ(args(c[0], 3), (V{11, 3, 0}));
  EXPECT_EQ(c[1].arg(3), w(kScene + 8));
  EXPECT_EQ(args(c[2], 3), (V{kGObjLight, 0x84, 0x80810000}));
  EXPECT_EQ(args(c[3], 4), (V{kGObjLight, 0x80391044, 0, 0}));
  // Camera object.
  EXPECT_EQ(args(c[4], 3), (V{19, 20, 0}));
  EXPECT_EQ(c[5].arg(3), w(w(kScene + 4)));
  EXPECT_EQ(args(c[6], 3), (V{kGObjCamera, 0x85, 0x80820000}));
  EXPECT_EQ(args(c[7], 3), (V{kGObjCamera, 0x803910D8, 8}));
  EXPECT_EQ(args(c[8], 2), (V{0x80820000, w(w(w(kScene + 4) + 4))}));
  EXPECT_EQ(c[9].arg(3), 0x80820000u);
  EXPECT_EQ(c[9].farg(1), 7.25);
  EXPECT_EQ(c[10].arg(3), 0x80820000u);
  EXPECT_EQ(args(c[11], 3), (V{kGObjCamera, 0x801A7A8C, 0}));
  // Model A.
  EXPECT_EQ(args(c[12], 3), (V{14, 15, 0}));
  EXPECT_EQ(c[13].arg(3), kDescA);
  EXPECT_EQ(args(c[14], 3), (V{kGObjA, 0x83, kJointA}));
  EXPECT_EQ(args(c[15], 4), (V{kGObjA, 0x80391070, 11, 0}));
  EXPECT_EQ(args(c[16], 3), (V{kJointA, w(w(kScene)), 0}));
  EXPECT_EQ(c[17].arg(3), kJointA);
  EXPECT_EQ(c[17].farg(1), 7.25);
  EXPECT_EQ(c[18].arg(3), kJointA);
  EXPECT_EQ(args(c[19], 3), (V{kGObjA, 0x801A7A44, 23}));
  // Model B: the joint description three words on from the root.
  EXPECT_EQ(args(c[21], 3), (V{14, 15, 0}));
  EXPECT_EQ(c[22].arg(3), kDescB);
  EXPECT_EQ(args(c[23], 3), (V{kGObjB, 0x83, kJointB}));
  EXPECT_EQ(args(c[24], 4), (V{kGObjB, 0x80391070, 11, 0}));
  // The featured index goes on whole in r3.
  EXPECT_EQ(c[26].arg(3), 0xFFFFFF85u);
  // Calls are looked up by target from here on, because the asserts that didn't fire make recorded
  // positions differ from those in kSetUpCalls.
  const auto p = f.calls_to(kParam);
  ASSERT_EQ(p.size(), 6u);
  V order;
  for (const auto& q : p) {
    EXPECT_EQ(q.arg(3), 0x4321u);
    order.push_back(q.arg(4));
  }
  // Parameter 5 comes before 3 and 4 because the turn is set before the scale.
  EXPECT_EQ(order, (V{0, 1, 2, 5, 3, 4}));
  for (const auto& d : f.calls_to(kSetDirty)) EXPECT_EQ(d.arg(3), kJointB + 0x100);
  // Three position setters, one for the turn and three for the scale, with one marking apiece.
  EXPECT_EQ(f.calls_to(kSetDirty).size(), 7u);
  EXPECT_EQ(args(f.calls_to(kProc)[2], 3), (V{kGObjB, 0x801A7A68, 23}));
  EXPECT_EQ(w(kModelA), kGObjA);
  EXPECT_EQ(w(kModelB), kGObjB);
  // Anchor: five first children down model A, then that joint's sibling.
  const u32 anchor = kJointA + 0x500 + 0x80;
  EXPECT_EQ(args(f.calls_to(kC1C0).at(0), 2), (V{kJointB, anchor}));
  EXPECT_EQ(args(f.calls_to(kC290).at(0), 2), (V{kJointB, anchor}));
  // Each GObj_Create and GObj_SetupGXLink from its own site.
  EXPECT_EQ(testing::return_offsets(f, kSetUp, kCreate), (V{4, 20, 52, 88}));
  EXPECT_EQ(testing::return_offsets(f, kSetUp, kProc), (V{48, 80, 196}));
}

// Distinct patterns in the saved registers make a swapped slot visible, and the store log fixes
// the order too: the return address goes in above the frame before r1 drops by 88.
TEST_F(PresentationBehaviour, SetUpSavesTheGuestsRegistersAndWritesTheMaskLowWordFirst) {
  cpu().regs.gpr[28] = 0x28282828;
  cpu().regs.gpr[29] = 0x29292929;
  cpu().regs.gpr[30] = 0x30303030;
  cpu().regs.gpr[31] = 0x31313131;
  // The halves differ because the save is a 64-bit store of the first one; the second isn't
  // expected in the log, and only ps0 is compared at the end.
  cpu().regs.fpr[31] = {-8.5, 3.0};
  // Both mask words start as all ones, so neither expected value is already there.
  f.set_u32(kGObjCamera + 0x20, 0xFFFFFFFF);
  f.set_u32(kGObjCamera + 0x24, 0xFFFFFFFF);
  const auto log = f.call(kSetUp);
  const u32 sp = testing::kStackTop - 88;
  std::vector<std::string> stack, mask;
  for (const auto& e : log) {
    const std::string t = testing::store_texts({e})[0];
    // The window reaches from the new r1 to the return-address word, 4 above the old r1; stores
    // elsewhere are left out.
    if (e.addr >= sp && e.addr <= testing::kStackTop + 4) stack.push_back(t);
    if (e.addr == kGObjCamera + 0x20 || e.addr == kGObjCamera + 0x24) mask.push_back(t);
  }
  EXPECT_EQ(stack, (std::vector<std::string>{
                       fmt::format("{:08X}: {:08X}", testing::kStackTop + 4, testing::kReturnAddress),
                       fmt::format("{:08X}: {:08X}", sp, testing::kStackTop),
                       fmt::format("{:08X}: {:016X}", sp + 80, std::bit_cast<u64>(-8.5)),
                       fmt::format("{:08X}: 31313131", sp + 76),
                       fmt::format("{:08X}: 30303030", sp + 72),
                       fmt::format("{:08X}: 29292929", sp + 68),
                       fmt::format("{:08X}: 28282828", sp + 64),
                   }));
  EXPECT_EQ(mask, (std::vector<std::string>{"80700124: 00000801", "80700120: 00000000"}));
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
  EXPECT_EQ(cpu().regs.gpr[28], 0x28282828u);
  EXPECT_EQ(cpu().regs.gpr[31], 0x31313131u);
  EXPECT_EQ(cpu().regs.fpr[31].ps0, -8.5);
}

// Results are compared as bits because a float comparison would hide the sign of zero and reject
// equal NaNs. In the second case 0.0 must be stored as 80000000 and -0.0 as 00000000.
TEST_F(PresentationBehaviour, ModelBsChildTakesNegatedPositionTurnAndScale) {
  constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    f64 p[6];
    f32 k2;
  } cases[] = {
      {{1.25, -2.5, 3.75, 0.375, 9.0, 45.0}, 1.3f},
      {{0.0, -0.0, 1.5, 0.0, 5.0, -3.0}, 1.3f},   // q infinite
      {{3e38, -1e-40, 2.0, 0.0, 0.0, 1e38}, 0.0f},  // 0 / 0, then a NaN product
      {{kNaN, 1.0, 2.0, -0.0, 7.0, 33.0}, 2.5f},
  };
  for (const Case& k : cases) {
    std::copy(std::begin(k.p), std::end(k.p), params);
    f.set_f32(0x804DAA20, k.k2);
    next_gobj = kGObjLight;
    f.clear_calls();
    f.call(kSetUp);
    const u32 n = kJointB + 0x100;
    for (u32 i = 0; i < 3; ++i)
      EXPECT_EQ(w(n + 0x38 + 4 * i), bits(-f32(k.p[i]))) << i;
    EXPECT_EQ(w(n + 0x20), bits(-(0.017453292f * f32(k.p[5]))));
    // The quotient is rounded to a single before the product, so the order of the two steps
    // matters. In the first case 1.3 / 0.375 is about 3.467, and 9 times that is about 31.2. The
    // fourth case divides by -0.0 and ends at minus infinity.
    const f32 q = k.k2 / f32(k.p[3]);
    const f32 s = f32(k.p[4]) * q;
    // The host's own NaN may carry another sign or payload, so a NaN result is expected as one set
    // pattern.
    const u32 want = std::isnan(s) ? 0x7FC00000u : bits(s);  // the guest's default NaN
    for (u32 off : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(w(n + off), want) << off << " " << k.p[3];
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

// 0x02000000 suppresses the seven markings, 0x00020000 trips an assert in the turn setter, and
// 0x02020000 shows that the two act independently. 0x40, alone or with 0x00800000, changes
// neither. The stubbed kSetDirty leaves the flags as planted, so the setters see the same word
// throughout.
TEST_F(PresentationBehaviour, ChildFlagsDecideTheMarkingAndTheRotationAssert) {
  struct Case {
    u32 flags, dirty;
    bool flag_assert;
  } cases[] = {{0, 7, false},          {0x40, 7, false},          {0x00800040, 7, false},
               {0x02000000, 0, false}, {0x00020000, 7, true},     {0x02020000, 0, true}};
  for (const Case& k : cases) {
    child_flags = k.flags;
    next_gobj = kGObjLight;
    f.clear_calls();
    f.call(kSetUp);
    EXPECT_EQ(f.calls_to(kSetDirty).size(), k.dirty) << std::hex << k.flags;
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), k.flag_assert ? 1u : 0u) << std::hex << k.flags;
    if (k.flag_assert) {
      EXPECT_EQ(args(asserts[0], 3), (std::vector<u32>{kFile, 661, kFlagMessage}));
      // Entry 38 is the second of the two asserts between the fetch of parameter 5 and its
      // marking, so the return offset is 156.
      EXPECT_EQ(testing::return_offsets(f, kSetUp, kAssert), (std::vector<u32>{4 * 38 + 4}));
      // The assert stub returned, so the turn was still stored.
      EXPECT_EQ(w(kJointB + 0x100 + 0x20), bits(-(0.017453292f * 45.0f)));
    }
  }
}

// The stub has to throw here: if it returned, the setters would carry on with a child address of
// 0.
TEST_F(PresentationBehaviour, ModelBWithoutAChildAssertsAtTheFirstSetter) {
  assert_stops = true;
  b_has_child = false;
  EXPECT_THROW(f.call(kSetUp), AssertStop);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(args(asserts[0], 3), (std::vector<u32>{kFile, 932, kMessage}));
  // Entry 28, the first kAssert in the list, returns to 116.
  EXPECT_EQ(testing::return_offsets(f, kSetUp, kAssert), (std::vector<u32>{4 * 28 + 4}));
  // Parameter 0 is fetched before the setter checks the child; the throw stops the other five
  // fetches.
  EXPECT_EQ(f.calls_to(kParam).size(), 1u);
}

// Depth 5 is the least that works, since the anchor is the sibling of the level-five joint. At
// depth 4 the fifth step gives 0, and at depth 0 the first one does. Both tie calls are still
// made, with 0 as the anchor.
TEST_F(PresentationBehaviour, AnchorWalkStopsAtZero) {
  struct Case {
    u32 depth, anchor;
  } cases[] = {{6, kJointA + 0x580}, {5, kJointA + 0x580}, {4, 0}, {0, 0}};
  for (const Case& k : cases) {
    depth_a = k.depth;
    next_gobj = kGObjLight;
    f.clear_calls();
    f.call(kSetUp);
    EXPECT_EQ(f.calls_to(kC1C0).at(0).arg(4), k.anchor) << k.depth;
    EXPECT_EQ(f.calls_to(kC290).at(0).arg(4), k.anchor) << k.depth;
  }
  // A level-five joint without a sibling gives 0 too.
  depth_a = 6;
  next_gobj = kGObjLight;
  // The joint stub rewrites the siblings on each load, so the link has to be cleared by a call
  // that comes after model A's load and before the walk; kJAnim does.
  f.stub(kJAnim, [](rt::Cpu& c) { rt::write32(c, kJointA + 0x500 + 0x08, 0); });
  f.clear_calls();
  f.call(kSetUp);
  EXPECT_EQ(f.calls_to(kC1C0).at(0).arg(4), 0u);
}

TEST_F(PresentationBehaviour, ModelProcsAnimateTheAttachedJoint) {
  const u32 gobj = 0x80690000;
  for (const u32 proc : {kModelProcA, kModelProcB}) {
    // The proc's low byte goes into the joint address, giving 0x80698044 and 0x80698068, so one
    // proc's joint can't pass for the other's.
    f.set_u32(gobj + 0x28, 0x80698000 + (proc & 0xFF));
    f.clear_calls();
    cpu().regs.gpr[3] = gobj;
    f.call(proc);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].target, kJAnim);
    EXPECT_EQ(f.calls()[0].arg(3), 0x80698000 + (proc & 0xFF));
    // The stack pointer at the call shows that the proc has opened a frame of 8 bytes.
    EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 8);
  }
}

// The match is a floating-point one without tolerance: 0.0 equals -0.0 though their bits differ, a
// NaN doesn't equal an identical NaN, and 30.000002 is the next single above 30. Frames are
// planted as bits so that the NaN patterns arrive unchanged.
TEST_F(PresentationBehaviour, CameraProcComparesTheFramesAsSingles) {
  const u32 gobj = 0x806A0000, camera = 0x806A0100, aobj = 0x806A0200;
  // The proc goes from the object's +0x28 to the camera, then through the camera's +0x84 to the
  // block with the frame at +4 and the end at +0xC.
  f.set_u32(gobj + 0x28, camera);
  f.set_u32(camera + 0x84, aobj);
  f.set_u32(kModelA, 0x806B00A0);
  f.set_u32(kModelB, 0x806B00B0);
  constexpr f32 kInf = std::numeric_limits<f32>::infinity();
  struct Case {
    u32 frame, end;
    bool ends;
  } cases[] = {{bits(0.0f), bits(-0.0f), true},  {bits(kInf), bits(kInf), true},
               {0x7FC00000, 0x7FC00000, false},   {bits(1.0f), 0x7F800001, false},
               {bits(30.0f), bits(30.000002f), false}};
  for (const Case& k : cases) {
    f.set_u32(aobj + 4, k.frame);
    f.set_u32(aobj + 0xC, k.end);
    f.clear_calls();
    cpu().regs.gpr[3] = gobj;
    f.call(kCameraProc);
    ASSERT_EQ(f.calls_to(kCObjAnim).size(), 1u);
    EXPECT_EQ(f.calls_to(kCObjAnim)[0].arg(3), camera);
    EXPECT_EQ(f.calls_to(kEndingDisplay).size(), k.ends ? 1u : 0u) << std::hex << k.frame << " " << k.end;
    EXPECT_EQ(f.calls_to(kFree).size(), k.ends ? 3u : 0u);
  }
}

}  // namespace
}  // namespace gm_trophy_presentation_behaviour
}  // namespace korv::game::gm_trophy_presentation_behaviour_test
