// The race-track stage's main, spin and light work on the port fixture: the
// main object's on-init (its calls, sites, stores and assertions), the
// per-frame driver, the spin object's easing, joint scale and dirty marking,
// and the light colours' save, override and restore.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::stage_grellacross_objects {
namespace {

using testing::PortFixture;

// Only the two on-inits, the two frame routines and kLightColours are run here. The others are
// stubbed, and kJoint4 serves just as the address expected in the callback registration.
constexpr u32 kMainInit = 0x801EFDF8, kMainFrame = 0x801F0120, kSpinInit = 0x801F01B4, kSpinFrame = 0x801F0290;
constexpr u32 kLightColours = 0x801F290C, kCreate = 0x801EFD0C, kMover = 0x801F1A34, kTimeline = 0x801F04B8;
constexpr u32 kEmptyStep = 0x801F0948, kPlatform = 0x801F0D20, kTraffic = 0x801F1328, kJoint4 = 0x801F2B58;

constexpr u32 kAnime8138 = 0x801C8138, kAnime775C = 0x801C775C, kAnime7FF8 = 0x801C7FF8, kJointByIndex = 0x801C3FA4;
constexpr u32 kOSReport = 0x803456A8, kAssert = 0x80388220, kCamOffset = 0x80224BF8, kMaterial94D8 = 0x801C94D8;
constexpr u32 kB10 = 0x800580AC, kCb1 = 0x800580C8, kLightGObj = 0x801C498C, kLSetFlags = 0x803653B4;
constexpr u32 kDistAttn = 0x80366CD0, kUpdateMapColl = 0x801C2FE0, kFinish = 0x800115F4, kInitMapColl = 0x801C2ED0;
constexpr u32 kMtxDirty = 0x803732E8, kMaterialFlag = 0x801C96E8, kLGetFlags = 0x8036539C;
constexpr u32 kLSetColor = 0x80366CA4, kLGetColor = 0x80366CB0;
// The order matters: accessor k answers limits[k], and its bound is kept at kGround + 0x114 + 4 *
// k.
constexpr u32 kAccessors[] = {0x80224A80, 0x80224A98, 0x80224A54, 0x80224A68,
                              0x80224B68, 0x80224B80, 0x80224B50, 0x80224B38};

// Scratch addresses. Joints take 0x100 bytes each from kJoints, so index 16, the highest used,
// starts at 0x80711000, well below kLinks.
constexpr u32 kGObj = 0x80701000, kGround = 0x80702000, kRoot = 0x80703000, kJoints = 0x80710000;
constexpr u32 kSpin = 0x80704000, kCar = 0x80705000, kLinks = 0x80720000, kLights = 0x80722000;
constexpr u32 kPLinkHead = 0x804D782C;

// Gives each joint index an address of its own, so a stored or passed pointer tells which index
// was looked up: joint 12 is 0x80710C00.
u32 joint_at(u32 n) { return kJoints + 0x100 * n; }
f32 as_f32(u32 bits) { return std::bit_cast<f32>(bits); }

// Carries the assertion's r4 out of the guest run, which must not continue past a failed check.
struct AssertStop {
  u32 line;
};

// Sets up the object shared by the main tests, with its root joint at +0x28 and its ground record
// at +0x2C. As cpu refers into f, f has to be declared first.
struct EllacrossObjects : ::testing::Test {
  PortFixture f;
  rt::Cpu& cpu = f.cpu();
  EllacrossObjects() {
    f.register_unit("vantor/gr/grellacross");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
  }
  u32 word(u32 a) { return rt::read32(cpu, a); }
  u8 byte(u32 a) { return rt::read8(cpu, a); }
  // The call targets in the order they were made since the last clear_calls(), for comparing whole
  // sequences.
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

// The main object's on-init with its call sites in the order of the steps.
struct EllacrossMainInit : EllacrossObjects {
  // Serves twice: it is planted as the routine's call sites, and site() derives the expected
  // return offsets from it. A change in order therefore moves both.
  std::vector<u32> sites;
  EllacrossMainInit() {
    // Both joint lookups come before either check, and each check has its own report and assertion
    // pair.
    sites = {kAnime8138, kAnime775C, kJointByIndex, kJointByIndex, kOSReport, kAssert, kOSReport, kAssert};
    for (u32 k = 0; k < 5; ++k) sites.push_back(kJointByIndex);
    sites.push_back(kCamOffset);
    for (const u32 a : kAccessors) sites.push_back(a);
    sites.insert(sites.end(), {kCreate, kCreate, kMover});
    for (u32 k = 0; k < 6; ++k) sites.insert(sites.end(), {kJointByIndex, kMaterial94D8});
    sites.insert(sites.end(), {kB10, kCb1, kLightGObj, kLSetFlags});
    plant_calls(f, kMainInit, sites);
    // Every site gets a plain stub first. The stubs below then replace those whose answers matter,
    // so they have to come after this loop.
    for (const u32 c : sites) f.stub(c);
    f.stub(kJointByIndex, [](rt::Cpu& c) { c.regs.gpr[3] = joint_at(c.regs.gpr[4]); });
    // Argument 29 gives the spin object and any other the car, so swapped results would show at
    // +0xC8 and +0xCC.
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 29 ? kSpin : kCar; });
    f.stub(kAssert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[4]}; });
    // Writes x = 3.25, y = -1.5 and z = 0 through the pointer in r3. The two differ in sign and
    // size, so using the wrong axis changes the bounds.
    f.stub(kCamOffset, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3], ppc::stfs_bits(3.25));
      rt::write32(c, c.regs.gpr[3] + 4, ppc::stfs_bits(-1.5));
      rt::write32(c, c.regs.gpr[3] + 8, 0);
    });
    const f64 limits[] = {100.1, -50.3, -200.7, 190.2, 150.0, -90.0, -250.0, 240.0};
    for (u32 k = 0; k < 8; ++k) {
      const f64 v = limits[k];
      f.stub(kAccessors[k], [v](rt::Cpu& c) { c.regs.fpr[1] = {v, v}; });
    }
    // 30 with the top bit set. The word must be passed on whole, so the expected argument keeps
    // that bit.
    f.set_u32(kGround + 0x14, 0x8000001E);
    // The on-init asserts when either of these words is zero, so both need some nonzero pointer
    // for a normal run.
    f.set_u32(joint_at(5) + 0x18, 0x80730000);
    f.set_u32(joint_at(9) + 0x18, 0x80731000);
  }
  // The offset after the n-th (from 0) planted call of `callee`.
  u32 site(u32 callee, u32 n) const {
    // The count drops only on a matching callee, because && stops at the first false side. For
    // kCreate and n = 1 the match is entry 23, giving 4 * 23 + 4 = 96. A result of 0 means no such
    // call, as the smallest real offset is 4.
    for (u32 k = 0; k < sites.size(); ++k)
      if (sites[k] == callee && n-- == 0) return 4 * k + 4;
    return 0;
  }
  // Runs the on-init and gives the line of the assertion that stopped it, or 0 if it ran to the
  // end.
  u32 assert_line() {
    u32 line = 0;
    try {
      cpu.regs.gpr[3] = kGObj;
      f.call(kMainInit);
    } catch (const AssertStop& s) {
      line = s.line;
    }
    return line;
  }
};

TEST_F(EllacrossMainInit, CallsArgumentsAndSites) {
  f.stub(kLightGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // Starting from all ones shows which bits get cleared: 0x6F is 0xFF without 0x80 and 0x10. The
  // byte at +0x10 starts from zero to show the bit that gets set.
  f.set_u8(kGround + 0xD0, 0xFF);
  f.set_u8(kGround + 0x10, 0x00);
  cpu.regs.gpr[3] = kGObj;
  f.call(kMainInit);
  // Of the 41 planted calls, two reports, two assertions and the light flag call are skipped,
  // which leaves 36.
  EXPECT_EQ(targets().size(), sites.size() - 5);  // no reports, no assertions, no light
  const auto a8138 = f.calls_to(kAnime8138).at(0);
  EXPECT_EQ(a8138.arg(3), kGObj);
  EXPECT_EQ(a8138.arg(4), 0x8000001Eu);
  EXPECT_EQ(a8138.arg(5), 0u);
  const auto a775c = f.calls_to(kAnime775C).at(0);
  EXPECT_EQ(a775c.arg(4), 0u);
  EXPECT_EQ(a775c.arg(5), 7u);
  EXPECT_EQ(a775c.farg(1), 0.0);
  EXPECT_EQ(a775c.farg(2), 3600.0);
  const auto joints = f.calls_to(kJointByIndex);
  // The first two lookups are the checked joints, the next five are stored from +0xFC on, and the
  // last six each feed a material call. That is why the materials start at indexes[7], and why
  // joint 12 appears three times.
  const u32 indexes[] = {5, 9, 12, 13, 14, 15, 16, 12, 12, 13, 14, 15, 16};
  ASSERT_EQ(joints.size(), 13u);
  for (u32 k = 0; k < 13; ++k) {
    EXPECT_EQ(joints[k].arg(3), kGObj) << k;
    EXPECT_EQ(joints[k].arg(4), indexes[k]) << k;
    EXPECT_EQ(joints[k].lr - kMainInit, site(kJointByIndex, k)) << k;
  }
  const auto materials = f.calls_to(kMaterial94D8);
  ASSERT_EQ(materials.size(), 6u);
  for (u32 k = 0; k < 6; ++k) {
    EXPECT_EQ(materials[k].arg(3), joint_at(indexes[7 + k])) << k;
    EXPECT_EQ(materials[k].lr - kMainInit, site(kMaterial94D8, k)) << k;
  }
  const auto offset = f.calls_to(kCamOffset).at(0);
  // The camera offset is written to the routine's own stack frame, at sp + 0x1C.
  EXPECT_EQ(offset.arg(3), offset.sp + 0x1C);
  const auto created = f.calls_to(kCreate);
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(created[0].arg(3), 29u);
  EXPECT_EQ(created[1].arg(3), 2u);
  EXPECT_EQ(created[1].lr - kMainInit, site(kCreate, 1));
  const auto mover = f.calls_to(kMover).at(0);
  EXPECT_EQ(mover.arg(3), kCar);
  EXPECT_EQ(mover.arg(4), kGObj);
  EXPECT_EQ(f.calls_to(kB10).at(0).arg(3), 4u);
  const auto cb = f.calls_to(kCb1).at(0);
  EXPECT_EQ(cb.arg(3), 4u);
  EXPECT_EQ(cb.arg(4), kGround);
  EXPECT_EQ(cb.arg(5), kJoint4);
  EXPECT_EQ(word(kGround + 0xC8), kSpin);
  EXPECT_EQ(word(kGround + 0xCC), kCar);
  EXPECT_EQ(word(kGround + 0x110), 0u);
  EXPECT_EQ(byte(kGround + 0xD0), 0x6F);  // platform off, shape 2, the rest kept
  EXPECT_EQ(byte(kGround + 0x10), 0x04);
  for (u32 k = 0; k < 5; ++k) EXPECT_EQ(word(kGround + 0xFC + 4 * k), joint_at(12 + k)) << k;
  EXPECT_EQ(word(kGround + 0xD4), 0x3F6ECA58u);
  EXPECT_EQ(word(kGround + 0xD8), 0x3F6ECA58u);
  // The kept bounds: each limit minus the camera offset's y or x, in single.
  const f64 limits[] = {100.1, -50.3, -200.7, 190.2, 150.0, -90.0, -250.0, 240.0};
  // The bounds alternate in pairs, y, y, x, x, and then again. Slot 4 is 150.0 - (-1.5) = 151.5
  // and slot 7 is 240.0 - 3.25 = 236.75, each rounded to single once, after the subtraction.
  const f64 offs[] = {-1.5, -1.5, 3.25, 3.25, -1.5, -1.5, 3.25, 3.25};
  for (u32 k = 0; k < 8; ++k) EXPECT_EQ(as_f32(word(kGround + 0x114 + 4 * k)), f32(limits[k] - offs[k])) << k;
}

TEST_F(EllacrossMainInit, StoreOrderOfTheRecord) {
  f.stub(kLightGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  cpu.regs.gpr[3] = kGObj;
  const mem::WriteLog log = f.call(kMainInit);
  std::vector<u32> order;
  // Keeps only stores into the record from +0xC4 up to +0xFC, leaving out the fields at +0xD0,
  // +0xDC and +0xE0. Stack writes fall outside the range.
  for (const auto& w : log)
    if (w.addr >= kGround + 0xC4 && w.addr < kGround + 0xFC && w.addr != kGround + 0xD0 && w.addr != kGround + 0xDC &&
        w.addr != kGround + 0xE0)
      order.push_back(w.addr - kGround);
  // The order cannot be seen in the final memory, so it is read from the log. Both triples are
  // stored from the highest offset down, and the two created objects come last.
  EXPECT_EQ(order, (std::vector<u32>{0xC4, 0xC6, 0xD2, 0xD8, 0xD4, 0xEC, 0xE8, 0xE4, 0xF8, 0xF4, 0xF0, 0xC8, 0xCC}));
}

TEST_F(EllacrossMainInit, MissingSplinesReportAndAssert) {
  // With joint 9 missing the first report and assertion pair runs. The stub throws there, so the
  // second pair is never reached.
  f.set_u32(joint_at(9) + 0x18, 0);
  EXPECT_EQ(assert_line(), 351u);
  auto r = f.calls_to(kOSReport);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].arg(3), 0x803E3444u);
  EXPECT_FALSE(r[0].float_args());
  auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), 0x803E3434u);
  EXPECT_EQ(a.arg(5), 0x804D46C0u);
  EXPECT_EQ(r[0].lr - kMainInit, site(kOSReport, 0));

  f.clear_calls();
  // Joint 9 is valid again, so only the check on joint 5 can fail this time.
  f.set_u32(joint_at(9) + 0x18, 0x80731000);
  f.set_u32(joint_at(5) + 0x18, 0);
  EXPECT_EQ(assert_line(), 355u);
  r = f.calls_to(kOSReport);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].arg(3), 0x803E3460u);
  EXPECT_EQ(r[0].lr - kMainInit, site(kOSReport, 1));
  a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), 0x803E3434u);
  EXPECT_EQ(a.lr - kMainInit, site(kAssert, 1));
}

TEST_F(EllacrossMainInit, PointLightsOfKindTwo) {
  f.stub(kLightGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kLinks; });
  f.set_u32(kLinks + 0x28, kLights);
  // The kind is the low two bits: 0xFFFE and 0x8002 both give 2, while 0x0001, 0x0003 and 0x0000
  // give 1, 3 and 0. Only lights 1 and 3 match.
  const u16 flags[] = {0x0001, 0xFFFE, 0x0003, 0x8002, 0x0000};
  for (u32 k = 0; k < 5; ++k) {
    f.set_u16(kLights + 0x40 * k + 0x08, flags[k]);
    f.set_u32(kLights + 0x40 * k + 0x0C, k == 4 ? 0 : kLights + 0x40 * (k + 1));
  }
  cpu.regs.gpr[3] = kGObj;
  f.call(kMainInit);
  const auto set = f.calls_to(kLSetFlags);
  ASSERT_EQ(set.size(), 2u);
  EXPECT_EQ(set[0].arg(3), kLights + 0x40);
  EXPECT_EQ(set[0].arg(4), 0x20u);
  EXPECT_EQ(set[1].arg(3), kLights + 0xC0);
  // Both matching lights get flag 0x20, but the record keeps just the last one found.
  EXPECT_EQ(word(kGround + 0x110), kLights + 0xC0);

  // No light of kind 2: the record keeps 0 and the frame skips the attenuation.
  for (u32 k = 0; k < 5; ++k) f.set_u16(kLights + 0x40 * k + 0x08, 1);
  f.clear_calls();
  cpu.regs.gpr[3] = kGObj;
  f.call(kMainInit);
  EXPECT_TRUE(f.calls_to(kLSetFlags).empty());
  // The first run left a light here, so a 0 shows that the on-init resets the field itself.
  EXPECT_EQ(word(kGround + 0x110), 0u);
}

TEST_F(EllacrossObjects, MainFrameOrderAndSkips) {
  const std::vector<u32> sites = {kDistAttn, kTimeline, kEmptyStep,     kPlatform,
                                  kTraffic,  kMover,    kUpdateMapColl, kFinish};
  plant_calls(f, kMainFrame, sites);
  for (const u32 c : sites) f.stub(c);
  // Planted values that the attenuation call must pick up from these three addresses. Both floats
  // are exact in single, so they compare equal as doubles.
  f.set_u32(0x804D46C4, ppc::stfs_bits(0.625));
  f.set_u32(0x804D46C8, ppc::stfs_bits(1234.5));
  f.set_u32(0x804D46CC, 0x80000003);
  f.set_u32(kGround + 0xCC, kCar);
  // A null light at +0x110 skips the attenuation, and bit 0x80 of the byte at +0xD0 decides the
  // platform step. 0x7F and 0x40 show that no other bit turns it on.
  const struct {
    u32 light;
    u8 d0;
    std::vector<u32> calls;
  } cases[] = {
      {kLights, 0x80, {kDistAttn, kTimeline, kEmptyStep, kPlatform, kTraffic, kMover, kUpdateMapColl, kFinish}},
      {0, 0x7F, {kTimeline, kEmptyStep, kTraffic, kMover, kUpdateMapColl, kFinish}},
      {kLights, 0x40, {kDistAttn, kTimeline, kEmptyStep, kTraffic, kMover, kUpdateMapColl, kFinish}},
  };
  for (const auto& k : cases) {
    f.clear_calls();
    f.set_u32(kGround + 0x110, k.light);
    f.set_u8(kGround + 0xD0, k.d0);
    cpu.regs.gpr[3] = kGObj;
    f.call(kMainFrame);
    EXPECT_EQ(targets(), k.calls) << int(k.d0);
    for (const u32 t : {kTimeline, kEmptyStep, kUpdateMapColl}) EXPECT_EQ(f.calls_to(t).at(0).arg(3), kGObj);
    const auto m = f.calls_to(kMover).at(0);
    EXPECT_EQ(m.arg(3), kCar);
    EXPECT_EQ(m.arg(4), kGObj);
  }
  // Reads the calls left by the last row, so that row has to keep a light that is not null.
  const auto d = f.calls_to(kDistAttn).at(0);
  EXPECT_EQ(d.arg(3), kLights);
  EXPECT_EQ(d.arg(4), 0x80000003u);
  EXPECT_EQ(d.farg(1), 0.625);
  EXPECT_EQ(d.farg(2), 1234.5);
}

// The record holds the joint at +0xC8, the target at +0xCC and the current value at +0xD0. The
// frame moves the current value towards the target and multiplies the joint's scale at +0x24 by
// it.
struct EllacrossSpin : EllacrossObjects {
  static constexpr u32 kSpinGround = 0x80706000;
  static constexpr u32 kJoint = 0x80707000;
  EllacrossSpin() {
    plant_calls(f, kSpinFrame, {kAssert, kAssert, kAssert, kMtxDirty, kLightColours, kUpdateMapColl});
    for (const u32 c : {kMtxDirty, kLightColours, kUpdateMapColl}) f.stub(c);
    f.stub(kAssert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[4]}; });
    f.set_u32(kSpin + 0x2C, kSpinGround);
    f.set_u32(kSpinGround + 0xC8, kJoint);
  }
  // Runs a single frame from a chosen state and returns the new current value. The scale is set
  // back to 1.0 because each frame multiplies it.
  f32 step(f32 target, f32 current) {
    f.set_f32(kSpinGround + 0xCC, target);
    f.set_f32(kSpinGround + 0xD0, current);
    f.set_f32(kJoint + 0x24, 1.0f);
    cpu.regs.gpr[3] = kSpin;
    f.call(kSpinFrame);
    return as_f32(word(kSpinGround + 0xD0));
  }
};

TEST_F(EllacrossSpin, EasingTable) {
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  const f32 k001 = 0.001f;
  // The value moves by 0.001 and takes the target itself once it is closer than that: 0.9995 goes
  // straight to 1.0, and 0.5 falls to 0.499. Ordered comparisons with NaN are false, and both NaN
  // rows end on the target.
  const struct {
    f32 target, current, next;
  } cases[] = {
      {1.0f, 0.0f, k001},
      {1.0f, 0.9995f, 1.0f},
      {1.0f, 1.0f - k001, f32(f64(1.0f - k001) + f64(k001))},
      {0.0f, 0.5f, f32(f64(0.5f) - f64(k001))},
      {0.5f, 0.5004f, 0.5f},
      {0.25f, 0.25f, 0.25f},
      {kNaN, 0.3f, kNaN},
      {0.2f, kNaN, 0.2f},
  };
  for (const auto& c : cases) {
    const f32 next = step(c.target, c.current);
    // Compares bits because NaN is not equal to itself.
    EXPECT_EQ(std::bit_cast<u32>(next), std::bit_cast<u32>(c.next)) << c.target << " from " << c.current;
  }
}

// A thousand exact steps would reach 1.0, but rounding in the running single sum leaves it just
// short, so one more frame is needed. The same happens at 0.5, with 501 frames.
TEST_F(EllacrossSpin, FramesToTheTarget) {
  const struct {
    f32 target;
    u32 frames;
  } cases[] = {{1.0f, 1001}, {0.5f, 501}};
  for (const auto& c : cases) {
    f.set_f32(kSpinGround + 0xD0, 0.0f);
    f.set_f32(kSpinGround + 0xCC, c.target);
    u32 n = 0;
    // The bound of 2000 ends the loop if the value never meets the target exactly.
    while (as_f32(word(kSpinGround + 0xD0)) != c.target && n < 2000) {
      cpu.regs.gpr[3] = kSpin;
      f.call(kSpinFrame);
      ++n;
    }
    EXPECT_EQ(n, c.frames) << c.target;
  }
}

TEST_F(EllacrossSpin, ScalesTheJointAndMarksIt) {
  // The joint is marked dirty unless 0x02000000 is set, or 0x40 is set without 0x00800000. So 0x40
  // alone skips the call, 0x00800040 makes it, and 0x02800000 skips it again.
  const struct {
    u32 flags;
    bool dirty;
  } cases[] = {{0, true}, {0x40, false}, {0x00800040, true}, {0x02800000, false}, {0x02000000, false}, {0x80, true}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u32(kJoint + 0x14, c.flags);
    f.set_f32(kSpinGround + 0xCC, 0.5f);
    f.set_f32(kSpinGround + 0xD0, 0.25f);
    f.set_f32(kJoint + 0x24, 3.0f);
    cpu.regs.gpr[3] = kSpin;
    f.call(kSpinFrame);
    // The scale uses the value after this frame's step: 0.25 becomes 0.251, and 3.0 * 0.251 is
    // about 0.753. The sum is rounded to single before the product is.
    EXPECT_EQ(as_f32(word(kJoint + 0x24)), f32(3.0 * f64(f32(f64(0.25f) + f64(0.001f))))) << c.flags;
    EXPECT_EQ(f.calls_to(kMtxDirty).size(), c.dirty ? 1u : 0u) << c.flags;
    if (c.dirty) {
      EXPECT_EQ(f.calls_to(kMtxDirty).at(0).arg(3), kJoint);
    }
    EXPECT_EQ(targets().back(), kUpdateMapColl);
    EXPECT_EQ(f.calls_to(kLightColours).at(0).arg(3), kSpin);
    EXPECT_EQ(f.calls_to(kUpdateMapColl).at(0).arg(3), kSpin);
  }
}

TEST_F(EllacrossSpin, JointAssertions) {
  const struct {
    u32 joint, flags, line, text;
  } cases[] = {{0, 0, 745, 0x804D46D8}, {kJoint, 0x00020000, 682, 0x803E347C}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u32(kSpinGround + 0xC8, c.joint);
    f.set_u32(kJoint + 0x14, c.flags);
    u32 line = 0;
    try {
      cpu.regs.gpr[3] = kSpin;
      f.call(kSpinFrame);
    } catch (const AssertStop& s) {
      line = s.line;
    }
    EXPECT_EQ(line, c.line);
    const auto a = f.calls_to(kAssert).at(0);
    EXPECT_EQ(a.arg(3), 0x804D46D0u);
    EXPECT_EQ(a.arg(5), c.text);
  }
}

TEST_F(EllacrossObjects, SpinOnInit) {
  constexpr u32 kSpinGround = 0x80706000;
  const std::vector<u32> sites = {kInitMapColl, kMaterial94D8, kAnime8138, kAnime775C, kAnime7FF8, kJointByIndex};
  plant_calls(f, kSpinInit, sites);
  for (const u32 c : sites) f.stub(c);
  f.stub(kJointByIndex, [](rt::Cpu& c) { c.regs.gpr[3] = joint_at(c.regs.gpr[4]); });
  f.set_u32(kSpin + 0x28, kRoot);
  f.set_u32(kSpin + 0x2C, kSpinGround);
  f.set_u32(kSpinGround + 0x14, 0x8000001D);
  // The fields start with values the on-init has to change, so untouched memory cannot pass for a
  // result. Bit 0x80 at +0x10 must survive while 0x04 is added.
  f.set_u8(kSpinGround + 0x10, 0x80);
  f.set_u8(kSpinGround + 0xC4, 0xFF);
  f.set_f32(kSpinGround + 0xCC, 9.0f);
  f.set_f32(kSpinGround + 0xD0, 9.0f);
  cpu.regs.gpr[3] = kSpin;
  f.call(kSpinInit);
  EXPECT_EQ(targets(), sites);
  const auto& c = f.calls();
  EXPECT_EQ(c[0].arg(3), kRoot);
  EXPECT_EQ(c[0].arg(4), 0x8000001Du);
  EXPECT_EQ(c[1].arg(3), kRoot);
  EXPECT_EQ(c[2].arg(3), kSpin);
  EXPECT_EQ(c[2].arg(4), 0x8000001Du);
  EXPECT_EQ(c[2].arg(5), 0u);
  EXPECT_EQ(c[3].arg(4), 0u);
  EXPECT_EQ(c[3].arg(5), 7u);
  EXPECT_EQ(c[3].farg(1), 0.0);
  EXPECT_EQ(c[3].farg(2), 3600.0);
  EXPECT_EQ(c[4].arg(3), kSpin);
  EXPECT_EQ(c[4].arg(4), 6u);
  EXPECT_EQ(c[4].arg(5), 7u);
  EXPECT_EQ(c[4].arg(6), 1u);
  EXPECT_EQ(c[4].farg(1), 0.0);
  EXPECT_EQ(c[4].farg(2), 1.0);
  EXPECT_EQ(c[5].arg(3), kSpin);
  EXPECT_EQ(c[5].arg(4), 6u);
  // These are the fields the spin frame reads. Joint 6 is the one it scales, and zero for both
  // target and current value means it starts at rest.
  EXPECT_EQ(word(kSpinGround + 0xC8), joint_at(6));
  EXPECT_EQ(word(kSpinGround + 0xCC), 0u);
  EXPECT_EQ(word(kSpinGround + 0xD0), 0u);
  EXPECT_EQ(byte(kSpinGround + 0xC4), 0x7F);
  EXPECT_EQ(byte(kSpinGround + 0x10), 0x84);
}

struct EllacrossLights : EllacrossObjects {
  static constexpr u32 kSpinGround = 0x80706000;
  // Read by the stub at call time, so a test can change it between runs without stubbing again.
  u32 material_flag = 0;
  std::vector<u32> set_colours;  // the colour word each set call was handed
  EllacrossLights() {
    // The first flag read and colour set belong to the restore walk, the later three calls to the
    // override walk. Their return offsets, 8 and 12 against 16, 20 and 24, tell which walk ran.
    plant_calls(f, kLightColours, {kMaterialFlag, kLGetFlags, kLSetColor, kLGetFlags, kLGetColor, kLSetColor});
    f.stub(kMaterialFlag, [this](rt::Cpu& c) { c.regs.gpr[3] = material_flag; });
    f.stub(kLGetFlags, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x30); });
    // Copies the colour at once, because the pointer may lead into a stack area that is gone when
    // the test looks. The light's own word is left alone, so it keeps its original colour.
    f.stub(kLSetColor, [this](rt::Cpu& c) { set_colours.push_back(rt::read32(c, c.regs.gpr[4])); });
    f.stub(kLGetColor, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], rt::read32(c, c.regs.gpr[3] + 0x34)); });
    f.set_u32(kSpin + 0x2C, kSpinGround);
    // Process-link list 3: an object of classifier 11, then one of 12.
    f.set_u32(kPLinkHead, kLinks);
    f.set_u32(kLinks + 12, kLinks + 0x100);
    f.set_u16(kLinks + 0x100, 11);
    f.set_u32(kLinks + 0x108, kLinks + 0x200);
    f.set_u16(kLinks + 0x200, 12);
    f.set_u32(kLinks + 0x228, kLights);
    // Seven lights; flag 0x04 on all but the second.
    for (u32 k = 0; k < 7; ++k) {
      // Lights are chained through +0x0C. The second has every low flag bit but 0x04, so any other
      // mask would let it in. The colour's low digit is the light's number, which identifies it
      // after saving.
      const u32 l = kLights + 0x40 * k;
      f.set_u32(l + 0x0C, k == 6 ? 0 : l + 0x40);
      f.set_u32(l + 0x30, k == 1 ? 0xFB : 0x04);
      f.set_u32(l + 0x34, 0xC0000000 | k);
    }
    // The colour word that the override gives to each light it picks.
    f.set_u32(kSpinGround + 0x6C, 0x8899AABB);
  }
  void run() {
    set_colours.clear();
    f.clear_calls();
    cpu.regs.gpr[3] = kSpin;
    f.call(kLightColours);
  }
};

TEST_F(EllacrossLights, OverrideSavesOnceAndRestoreBringsThemBack) {
  // Bit 0x80 of this byte records that the colours are saved. Bit 0 is set beforehand to show that
  // the neighbouring bits are kept.
  f.set_u8(kSpinGround + 0xC4, 0x01);
  material_flag = 0;
  run();
  EXPECT_EQ(byte(kSpinGround + 0xC4), 0x81);
  const auto got = f.calls_to(kLGetColor);
  ASSERT_EQ(got.size(), 4u);
  const u32 lit[] = {0, 2, 3, 4};  // the first four lights with flag 0x04
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(got[i].arg(3), kLights + 0x40 * lit[i]) << i;
    // The slot counts matching lights, not places in the list, so light 2 is saved in slot 1 at
    // +0xD8.
    EXPECT_EQ(got[i].arg(4), kSpinGround + 0xD4 + 4 * i) << i;
    EXPECT_EQ(word(kSpinGround + 0xD4 + 4 * i), 0xC0000000 | lit[i]) << i;
  }
  EXPECT_EQ(set_colours, (std::vector<u32>(4, 0x8899AABB)));
  const auto set = f.calls_to(kLSetColor);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(set[i].arg(3), kLights + 0x40 * lit[i]);
    EXPECT_EQ(set[i].arg(4), set[i].sp + 8);
  }
  EXPECT_LT(set[0].sp, cpu.regs.gpr[1] - 80);  // the claimed area lies below the frame
  // The override walk has its own flag read and colour set.
  const auto override_flags = testing::return_offsets(f, kLightColours, kLGetFlags);
  EXPECT_EQ(override_flags, std::vector<u32>(override_flags.size(), 16));
  EXPECT_EQ(testing::return_offsets(f, kLightColours, kLSetColor), std::vector<u32>(4, 24));
  // A second frame with the animation still running only sets the colour.
  run();
  // Saving again here would overwrite the originals with the override colour, so bit 0x80 must
  // prevent it.
  EXPECT_TRUE(f.calls_to(kLGetColor).empty());
  EXPECT_EQ(set_colours, (std::vector<u32>(4, 0x8899AABB)));
  // The animation gone: the saved colours return, the bit is cleared.
  material_flag = 1;
  run();
  EXPECT_EQ(byte(kSpinGround + 0xC4), 0x01);
  EXPECT_EQ(set_colours, (std::vector<u32>{0xC0000000, 0xC0000002, 0xC0000003, 0xC0000004}));
  const auto restore_flags = testing::return_offsets(f, kLightColours, kLGetFlags);
  ASSERT_FALSE(restore_flags.empty());
  EXPECT_EQ(restore_flags, std::vector<u32>(restore_flags.size(), 8));
  EXPECT_EQ(testing::return_offsets(f, kLightColours, kLSetColor), std::vector<u32>(4, 12));
  // And again: nothing to restore.
  run();
  EXPECT_TRUE(set_colours.empty());
  // The only call left is the material flag query; with bit 0x80 clear the lights are not walked.
  EXPECT_EQ(f.calls().size(), 1u);
}

TEST_F(EllacrossLights, WithoutALightObjectTheBitStillToggles) {
  // No object of classifier 12 remains and the list ends here, so the search runs out without a
  // light.
  f.set_u16(kLinks + 0x200, 13);
  f.set_u32(kLinks + 0x208, 0);
  f.set_u8(kSpinGround + 0xC4, 0x7F);
  material_flag = 0;
  run();
  EXPECT_EQ(byte(kSpinGround + 0xC4), 0xFF);
  // Only the flag query is made, yet the bit changes in both directions.
  EXPECT_EQ(f.calls().size(), 1u);
  material_flag = 1;
  run();
  EXPECT_EQ(byte(kSpinGround + 0xC4), 0x7F);
  EXPECT_EQ(f.calls().size(), 1u);
  // Any nonzero flag is the restore.
  for (const u32 flag : {2u, 0x80000000u}) {
    f.set_u8(kSpinGround + 0xC4, 0xFF);
    material_flag = flag;
    run();
    EXPECT_EQ(byte(kSpinGround + 0xC4), 0x7F) << flag;
  }
}

}  // namespace
}  // namespace korv::game::stage_grellacross_objects
