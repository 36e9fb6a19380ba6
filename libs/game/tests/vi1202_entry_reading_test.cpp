// The vi1202 cut-scene's entry read against a hand-made set of three
// archives: every call with its arguments and call site in order, the
// second archive's model scaled and fastened, the third archive's child
// joint posed from trophy 31 (the scale rounded to single after each step),
// the dirty rules of both setter forms and their asserts.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "planted_call_sites.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::vi1202_entry_reading_test {
namespace vi1202_entry_reading {
namespace {

using planted_call_sites::Want;

// Of these, the entry itself calls only kLoader. The three procs are merely passed to kProc as
// arguments, so they need no stub.
constexpr u32 kEnter = 0x80321300, kLoader = 0x80321178, kCameraProc = 0x80321294, kArchive2Proc = 0x80321130,
              kArchive3Proc = 0x8032110C;
constexpr u32 kSfxStop = 0x80023694, kMusicStop = 0x800236DC, kEfInit = 0x8005B4B8, kEfLoad = 0x8006737C,
              kMusic = 0x80023F28, kPause = 0x80024E50, kLoadSymbols = 0x80016C64, kToyReady = 0x803124BC,
              kToyParam = 0x803060BC;
constexpr u32 kCreate = 0x803901F0, kLights = 0x80011AC4, kAttach = 0x80390A70, kLink = 0x8039069C,
              kLinkMax = 0x8039075C, kCameraLoad = 0x80013B14, kCObjAdd = 0x803678CC, kCObjReq = 0x80367B08,
              kCObjAnim = 0x80367AB8, kProc = 0x8038FD54, kJLoad = 0x80370E44, kDirtySub = 0x803732E8,
              kDirty = 0x800C6AFC, kAssert = 0x80388220, kConstraintA = 0x8000C1C0, kConstraintB = 0x8000C290;
constexpr u32 kLObjCallback = 0x80391044, kJObjCallback = 0x80391070, kCameraRender = 0x803910D8;

// The first three are filled by the kLoadSymbols stub, the last by the kLoader stub.
constexpr u32 kScene1Static = 0x804D7040, kScene3Static = 0x804D7044, kJoint2Static = 0x804D7048,
              kAttachStatic = 0x804D704C;
// Arguments the asserts are expected to pass. kQuatExpr is also the string base that the entry
// holds in r31; the archive names lie above it, the first at base + 0x28.
constexpr u32 kFile = 0x804D5B30, kExpr = 0x804D5B38, kQuatExpr = 0x804003A0;
constexpr u32 kS0 = 0x804DE138, kS1 = 0x804DE13C, kStart = 0x804DE140;
constexpr u32 kJointKind = 0x9C, kLightKind = 0xA7, kCameraKind = 0xB3;

constexpr u32 kScene1 = 0x80800000, kModelList1 = 0x80800100, kCameraSet = 0x80800200, kLightList = 0x80800300,
              kScene3 = 0x80900000, kModelList3 = 0x80900100, kModelSet3 = 0x80900200, kJointDesc3 = 0x80900300,
              kJointDesc2 = 0x80880000, kCameraDesc = 0x80820000, kCameraAnim = 0x80821000, kCamera = 0x80C00000,
              kLight = 0x80C08000, kAttachJoint = 0x80C0A000;

// Objects are numbered in the order they are created: 0 is the light, 1 the camera, 2 archive 2's
// model and 3 archive 3's. The want lists rely on that order.
u32 gobj(u32 n) { return 0x80A00000 + 0x100 * n; }
u32 joint(u32 n) { return 0x80B00000 + 0x400 * n; }
u32 proc(u32 n) { return 0x80D00000 + 0x20 * n; }
// kJ2 and kJ3 must equal joint(0) and joint(1), because the load stub recognises its joints by
// address. The 0x400 spacing leaves room for a child at +0x200.
constexpr u32 kJ2 = 0x80B00000, kJ3 = 0x80B00400, kPosed = kJ3 + 0x200;

// The entry's guest code, call site by call site; the joint setters' null
// asserts stand before each of them.
const std::vector<u32> kSites = {
    kSfxStop,    kMusicStop,   kEfInit,   kEfLoad,   kMusic,       kPause,        kLoadSymbols, kLoadSymbols,
    kLoadSymbols, kToyReady,   kCreate,   kLights,   kAttach,      kLink,         kCreate,      kCameraLoad,
    kAttach,     kLinkMax,     kCObjAdd,  kCObjReq,  kCObjAnim,    kProc,         kLoader,      kCreate,
    kJLoad,      kAttach,      kLink,     kAssert,   kDirtySub,    kAssert,       kDirtySub,    kAssert,
    kDirtySub,   kConstraintA, kConstraintB, kProc,  kCreate,      kJLoad,        kAttach,      kLink,
    kProc,       kToyParam,    kAssert,   kDirty,    kToyParam,    kAssert,       kDirty,       kToyParam,
    kAssert,     kDirty,       kToyParam, kAssert,   kAssert,      kDirty,        kToyParam,    kToyParam,
    kAssert,     kDirty,       kAssert,   kDirty,    kAssert,      kDirty,        kConstraintA, kConstraintB,
    kPause};

// Site index of the n-th (from 0) planted bl to `target`.
u32 site(u32 target, u32 n) {
  // The && makes n count down only on a matching entry. For site(kCreate, 1), index 10 matches and
  // lowers n from 1 to 0, then index 14 matches with n at 0 and is returned.
  for (u32 i = 0; i < kSites.size(); ++i)
    if (kSites[i] == target && n-- == 0) return i;
  // Asking for more sites than the list holds is a mistake in the test, so it throws instead of
  // returning an index that could pass for a real one.
  throw std::logic_error("no such site");
}

struct Vi1202EntryReading : ::testing::Test {
  testing::PortFixture f;
  // Counts of objects handed out so far. A test that calls run() more than once must zero them
  // first; otherwise joint() yields new addresses, and the stub no longer recognises kJ2 and kJ3.
  u32 gobjs = 0, joints = 0, procs = 0;
  // The stub copies these into the joints on each load, so set them before run(). A posed of 0
  // gives archive 3's joint no child.
  u32 j2_flags = 0, posed_flags = 0, posed = kPosed;
  bool third_tree = true;  // archive 3's joint tree loads
  // Indexed by the r4 of each look-up: 0 to 2 are the translation, 5 the rotation, and 3 and 4 go
  // into the scale.
  f32 trophy[6] = {1.5f, -2.25f, 1.0e-3f, 10.53f, 6.08f, 0.75f};
  std::vector<std::string> asserts;
  std::vector<u32> loader_saw;  // the attachment static as the loader found it
  std::vector<u32> r31_at_calls;  // r31 as the archive loads and trophy look-ups found it

  Vi1202EntryReading() {
    f.register_unit("vantor/vi/vi1202");
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = gobj(gobjs++); });
    f.stub(kJLoad, [this](rt::Cpu& c) {
      const u32 j = joint(joints++);
      // The failed load has already used up its joint number, and it returns null before writing
      // anything.
      if (j == kJ3 && !third_tree) {
        c.regs.gpr[3] = 0;
        return;
      }
      rt::write32(c, j + 0x10, j == kJ3 ? posed : j + 0x200);
      rt::write32(c, j + 0x14, j == kJ2 ? j2_flags : 0);
      rt::write32(c, kPosed + 0x14, posed_flags);
      c.regs.gpr[3] = j;
    });
    f.stub(kProc, [this](rt::Cpu& c) { c.regs.gpr[3] = proc(procs++); });
    f.stub(kCameraLoad, [](rt::Cpu& c) { c.regs.gpr[3] = kCamera; });
    f.stub(kLights, [](rt::Cpu& c) { c.regs.gpr[3] = kLight; });
    f.stub(kLoadSymbols, [this](rt::Cpu& c) {
      // Three archive loads and six trophy look-ups record r31, which makes the nine values that
      // the register test expects.
      r31_at_calls.push_back(c.regs.gpr[31]);
      const u32 to = c.regs.gpr[4];
      rt::write32(c, to, to == kScene1Static ? kScene1 : to == kScene3Static ? kScene3 : kJointDesc2);
    });
    f.stub(kLoader, [this](rt::Cpu& c) {
      loader_saw.push_back(rt::read32(c, kAttachStatic));
      rt::write32(c, kAttachStatic, kAttachJoint);
    });
    f.stub(kToyParam, [this](rt::Cpu& c) {
      r31_at_calls.push_back(c.regs.gpr[31]);
      const f64 v = trophy[c.regs.gpr[4]];
      c.regs.fpr[1] = {v, v};
    });
    // Throwing ends the entry at the assert. If the stub returned, the entry would carry on with
    // the null or quaternion joint that the assert had just rejected.
    f.stub(kAssert, [this](rt::Cpu& c) {
      asserts.push_back(fmt::format("{:08X} {} {:08X}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
      throw std::runtime_error("assert");
    });
    for (const u32 s : {kSfxStop, kMusicStop, kEfInit, kEfLoad, kMusic, kPause, kToyReady, kAttach, kLink, kLinkMax,
                        kCObjAdd, kCObjReq, kCObjAnim, kDirtySub, kDirty, kConstraintA, kConstraintB})
      f.stub(s);
    f.set_u8(0x804D7849, kJointKind);
    f.set_u8(0x804D784A, kLightKind);
    f.set_u8(0x804D784B, kCameraKind);
    f.set_f32(kS0, 1.907f);
    f.set_f32(kS1, 1.744f);
    f.set_f32(kStart, 12.5f);
    f.set_u32(kScene1 + 0, kModelList1);
    f.set_u32(kScene1 + 4, kCameraSet);
    f.set_u32(kScene1 + 8, kLightList);
    f.set_u32(kCameraSet + 0, kCameraDesc);
    // The animation is one pointer further away than the description: the set's second word points
    // to a slot, and the slot holds the animation's address.
    f.set_u32(kCameraSet + 4, kCameraSet + 0x10);
    f.set_u32(kCameraSet + 0x10, kCameraAnim);
    f.set_u32(kScene3 + 0, kModelList3);
    f.set_u32(kModelList3, kModelSet3);
    f.set_u32(kModelSet3, kJointDesc3);
    // A marker that differs from kAttachJoint. The constraint calls can only receive kAttachJoint
    // if the entry reads the static after the loader has run.
    f.set_u32(kAttachStatic, 0x5EED0000);
    // Entry i of kSites becomes the i-th call word from kEnter, so a call made from it carries the
    // return address kEnter + 4 * (i + 1).
    plant_calls(f, kEnter, kSites);
  }

  mem::WriteLog run() { return f.call(kEnter); }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
};

// Divides first, then multiplies by t4, then by s0. Each step works in double and is cut to single
// before the next. With the default values: 1.744 / 10.53 is about 0.165622, times 6.08 about
// 1.006982, times 1.907 about 1.920314.
f32 trophy_scale(f32 s0, f32 s1, f32 t3, f32 t4) {
  const f32 q = f32(f64(s1) / f64(t3));
  const f32 p = f32(f64(t4) * f64(q));
  return f32(f64(s0) * f64(p));
}

// The assert sites are in kSites but not in the want list, because no check fails here. They still
// take up indices: the first kDirtySub call is site 28, just after the assert at 27.
TEST_F(Vi1202EntryReading, MakesEveryCallInOrderWithItsArgumentsFromItsOwnSite) {
  run();
  std::vector<Want> want = {
      {kSfxStop, {}, {}, site(kSfxStop, 0)},
      {kMusicStop, {}, {}, site(kMusicStop, 0)},
      {kEfInit, {}, {}, site(kEfInit, 0)},
      {kEfLoad, {0}, {}, site(kEfLoad, 0)},
      {kMusic, {90}, {}, site(kMusic, 0)},
      {kPause, {1}, {}, site(kPause, 0)},
      {kLoadSymbols, {0x804003C8, kScene1Static, 0x804003D4, 0}, {}, site(kLoadSymbols, 0), true},
      {kLoadSymbols, {0x804003E4, kJoint2Static, 0x804003F4, 0}, {}, site(kLoadSymbols, 1), true},
      {kLoadSymbols, {0x80400410, kScene3Static, 0x80400420, 0}, {}, site(kLoadSymbols, 2), true},
      {kToyReady, {}, {}, site(kToyReady, 0)},
      // The light object.
      {kCreate, {11, 3, 0}, {}, site(kCreate, 0)},
      {kLights, {kLightList}, {}, site(kLights, 0)},
      {kAttach, {gobj(0), kLightKind, kLight}, {}, site(kAttach, 0)},
      {kLink, {gobj(0), kLObjCallback, 0, 0}, {}, site(kLink, 0)},
      // The camera object.
      {kCreate, {19, 20, 0}, {}, site(kCreate, 1)},
      {kCameraLoad, {kCameraDesc}, {}, site(kCameraLoad, 0)},
      {kAttach, {gobj(1), kCameraKind, kCamera}, {}, site(kAttach, 1)},
      {kLinkMax, {gobj(1), kCameraRender, 8}, {}, site(kLinkMax, 0)},
      {kCObjAdd, {kCamera, kCameraAnim}, {}, site(kCObjAdd, 0)},
      {kCObjReq, {kCamera}, {12.5}, site(kCObjReq, 0)},
      {kCObjAnim, {kCamera}, {}, site(kCObjAnim, 0)},
      {kProc, {gobj(1), kCameraProc, 0}, {}, site(kProc, 0)},
      {kLoader, {}, {}, site(kLoader, 0)},
      // Archive 2's model, scaled by s0 with the inline setters.
      {kCreate, {14, 15, 0}, {}, site(kCreate, 2)},
      {kJLoad, {kJointDesc2}, {}, site(kJLoad, 0)},
      {kAttach, {gobj(2), kJointKind, kJ2}, {}, site(kAttach, 2)},
      {kLink, {gobj(2), kJObjCallback, 11, 0}, {}, site(kLink, 1)},
      {kDirtySub, {kJ2}, {}, site(kDirtySub, 0)},
      {kDirtySub, {kJ2}, {}, site(kDirtySub, 1)},
      {kDirtySub, {kJ2}, {}, site(kDirtySub, 2)},
      {kConstraintA, {kJ2, kAttachJoint}, {}, site(kConstraintA, 0)},
      {kConstraintB, {kJ2, kAttachJoint}, {}, site(kConstraintB, 0)},
      {kProc, {gobj(2), kArchive2Proc, 23}, {}, site(kProc, 1)},
      // Archive 3's model, its child posed from trophy 31.
      {kCreate, {14, 15, 0}, {}, site(kCreate, 3)},
      {kJLoad, {kJointDesc3}, {}, site(kJLoad, 1)},
      {kAttach, {gobj(3), kJointKind, kJ3}, {}, site(kAttach, 3)},
      {kLink, {gobj(3), kJObjCallback, 11, 0}, {}, site(kLink, 2)},
      {kProc, {gobj(3), kArchive3Proc, 23}, {}, site(kProc, 2)},
      {kToyParam, {31, 0}, {}, site(kToyParam, 0)},
      {kDirty, {kPosed}, {}, site(kDirty, 0)},
      {kToyParam, {31, 1}, {}, site(kToyParam, 1)},
      {kDirty, {kPosed}, {}, site(kDirty, 1)},
      {kToyParam, {31, 2}, {}, site(kToyParam, 2)},
      {kDirty, {kPosed}, {}, site(kDirty, 2)},
      {kToyParam, {31, 5}, {}, site(kToyParam, 3)},
      {kDirty, {kPosed}, {}, site(kDirty, 3)},
      {kToyParam, {31, 3}, {}, site(kToyParam, 4)},
      {kToyParam, {31, 4}, {}, site(kToyParam, 5)},
      {kDirty, {kPosed}, {}, site(kDirty, 4)},
      {kDirty, {kPosed}, {}, site(kDirty, 5)},
      {kDirty, {kPosed}, {}, site(kDirty, 6)},
      {kConstraintA, {kJ3, kAttachJoint}, {}, site(kConstraintA, 1)},
      {kConstraintB, {kJ3, kAttachJoint}, {}, site(kConstraintB, 1)},
      {kPause, {0}, {}, site(kPause, 1)},
  };
  planted_call_sites::expect_calls(f, kEnter, want);
  planted_call_sites::expect_frame(f, 64);
  // One entry means the loader ran once, and the marker means the entry had not written the static
  // before calling it.
  EXPECT_EQ(loader_saw, (std::vector<u32>{0x5EED0000}));
}

// The strings' base stays in r31 across the calls; r29 to r31 and f31 are
// saved in the frame and come back.
TEST_F(Vi1202EntryReading, KeepsTheStringBaseInR31AndRestoresItsSavedRegisters) {
  rt::Cpu& c = f.cpu();
  c.regs.gpr[29] = 0x29292929;
  c.regs.gpr[30] = 0x30303030;
  c.regs.gpr[31] = 0x31313131;
  c.regs.fpr[31] = {-1.0e300, 2.5};
  const mem::WriteLog log = run();
  // Checked inside the callees, since the value is gone once the entry has restored r31.
  EXPECT_EQ(r31_at_calls, std::vector<u32>(9, 0x804003A0));
  EXPECT_EQ(c.regs.gpr[29], 0x29292929u);
  EXPECT_EQ(c.regs.gpr[30], 0x30303030u);
  EXPECT_EQ(c.regs.gpr[31], 0x31313131u);
  EXPECT_EQ(c.regs.fpr[31].ps0, -1.0e300);
  // The stack grows down, so the entry's frame starts 64 bytes below the top. The three registers
  // take the words at 44, 48 and 52, and the double at 56 fills the frame to its end.
  const u32 sp = testing::kStackTop - 64;
  std::vector<std::string> saves;
  for (const std::string& t : testing::store_texts(log))
    for (const u32 at : {sp + 44, sp + 48, sp + 52, sp + 56})
      if (t.rfind(fmt::format("{:08X}:", at), 0) == 0) saves.push_back(t);
  // Sorted because only the slots and their values are fixed here, not the order in which the
  // entry stores them.
  std::sort(saves.begin(), saves.end());
  EXPECT_EQ(saves, (std::vector<std::string>{
                       fmt::format("{:08X}: 29292929", sp + 44), fmt::format("{:08X}: 30303030", sp + 48),
                       fmt::format("{:08X}: 31313131", sp + 52),
                       fmt::format("{:08X}: {:016X}", sp + 56, std::bit_cast<u64>(-1.0e300))}));
}

TEST_F(Vi1202EntryReading, ScalesTheSecondModelAndPosesTheThirdsChildInSetterOrder) {
  const mem::WriteLog log = run();
  std::vector<std::string> stores;
  // Keeps only stores to the fields under test, in the order they were made: rotation at 0x20,
  // scale from 0x2C, translation from 0x38. The load stub writes at 0x10 and 0x14, so its own
  // stores can't slip in.
  for (const std::string& s : testing::store_texts(log))
    for (const u32 base : {kJ2, kPosed})
      for (const u32 field : {0x20u, 0x2Cu, 0x30u, 0x34u, 0x38u, 0x3Cu, 0x40u})
        if (s.rfind(fmt::format("{:08X}:", base + field), 0) == 0) stores.push_back(s);
  const auto text = [](u32 a, f32 v) { return fmt::format("{:08X}: {:08X}", a, std::bit_cast<u32>(v)); };
  const f32 scale = trophy_scale(1.907f, 1.744f, 10.53f, 6.08f);
  // Pins the helper itself to a fixed bit pattern; otherwise an error shared by the helper and the
  // entry would go unnoticed.
  EXPECT_EQ(std::bit_cast<u32>(scale), 0x3FF5CCDCu);  // other orders or roundings: 0x3FF5CCDD or DE
  EXPECT_EQ(stores, (std::vector<std::string>{
                        text(kJ2 + 0x2C, 1.907f), text(kJ2 + 0x30, 1.907f), text(kJ2 + 0x34, 1.907f),
                        text(kPosed + 0x38, -1.5f), text(kPosed + 0x3C, 2.25f), text(kPosed + 0x40, -1.0e-3f),
                        text(kPosed + 0x20, -0.75f), text(kPosed + 0x2C, scale), text(kPosed + 0x30, scale),
                        text(kPosed + 0x34, scale)}));
}

// s0 is read where each setter and the trophy scale use it: a dirty call
// that changes it shows on the next store.
TEST_F(Vi1202EntryReading, ReadsTheScaleConstantAnewForEachUse) {
  const std::vector<f32> s0 = {1.907f, 0.5f, 3.25f, 1.125f};
  u32 dirty = 0;
  // The n-th dirty call plants s0[n], so the three inline setters store 1.907, 0.5 and 3.25, and
  // the trophy scale uses 1.125. A fourth call would make at() throw.
  f.stub(kDirtySub, [&](rt::Cpu& c) { rt::write32(c, kS0, std::bit_cast<u32>(s0.at(++dirty))); });
  run();
  EXPECT_EQ(single(kJ2 + 0x2C), s0[0]);
  EXPECT_EQ(single(kJ2 + 0x30), s0[1]);
  EXPECT_EQ(single(kJ2 + 0x34), s0[2]);
  EXPECT_EQ(std::bit_cast<u32>(single(kPosed + 0x2C)), std::bit_cast<u32>(trophy_scale(s0[3], 1.744f, 10.53f, 6.08f)));
}

TEST_F(Vi1202EntryReading, TheTwoSetterFormsFollowTheirOwnDirtyRules) {
  struct Case {
    u32 j2_flags, posed_flags;
    u32 dirty_subs, dirty_calls;
  };
  // The inline setters skip their call when 0x02000000 is set, or when 0x40 is set without
  // 0x00800000. The called form looks only at 0x02000000, so 0x40 alone gives 0 calls from archive
  // 2's three setters but 7 from the posed child's.
  for (const Case& c : {Case{0x40, 0x40, 0, 7}, Case{0x00800040, 0, 3, 7}, Case{0x02000000, 0x02000000, 0, 0},
                        Case{0x00800000, 0x00800040, 3, 7}}) {
    SCOPED_TRACE(fmt::format("{:08X} {:08X}", c.j2_flags, c.posed_flags));
    f.clear_calls();
    gobjs = joints = procs = 0;
    j2_flags = c.j2_flags;
    posed_flags = c.posed_flags;
    run();
    EXPECT_EQ(f.calls_to(kDirtySub).size(), c.dirty_subs);
    EXPECT_EQ(f.calls_to(kDirty).size(), c.dirty_calls);
  }
}

TEST_F(Vi1202EntryReading, TheTrophyScaleIsStoredAsComputedEvenWhenInfiniteOrNaN) {
  struct Case {
    f32 t3, t4;
    u32 bits;  // 0: NaN of any payload
  };
  const f32 inf = std::numeric_limits<f32>::infinity();
  // 1.744 / 0 is infinity, and a negative zero turns its sign; both survive the products with 6.08
  // and 1.907. With t4 also zero, 0 times infinity gives NaN, which has no single bit pattern to
  // compare with.
  for (const Case& c : {Case{0.0f, 6.08f, std::bit_cast<u32>(inf)}, Case{-0.0f, 6.08f, std::bit_cast<u32>(-inf)},
                        Case{0.0f, 0.0f, 0}}) {
    f.clear_calls();
    gobjs = joints = procs = 0;
    trophy[3] = c.t3;
    trophy[4] = c.t4;
    run();
    for (const u32 field : {0x2Cu, 0x30u, 0x34u}) {
      if (c.bits)
        EXPECT_EQ(word(kPosed + field), c.bits);
      else
        EXPECT_TRUE(std::isnan(single(kPosed + field)));
    }
  }
}

TEST_F(Vi1202EntryReading, AMissingTreeOrChildOrAQuaternionChildStopsAtItsAssert) {
  struct Case {
    bool tree;
    u32 posed, flags;
    std::string assert_text;
    u32 site;
  };
  // A missing tree and a missing child both stop at assert 3, before the first translation setter.
  // The quaternion child gets through all three translations and the rotation's null check, and
  // stops at assert 7, the rotation's second one.
  for (const Case& c : {Case{false, kPosed, 0, "804D5B30 932 804D5B38", site(kAssert, 3)},
                        Case{true, 0, 0, "804D5B30 932 804D5B38", site(kAssert, 3)},
                        Case{true, kPosed, 0x00020000, "804D5B30 661 804003A0", site(kAssert, 7)}}) {
    SCOPED_TRACE(c.assert_text);
    f.clear_calls();
    asserts.clear();
    gobjs = joints = procs = 0;
    third_tree = c.tree;
    posed = c.posed;
    posed_flags = c.flags;
    EXPECT_THROW(run(), std::runtime_error);
    EXPECT_EQ(asserts, (std::vector<std::string>{c.assert_text}));
    // The assert is the last call recorded because its stub throws. Assert 3 is site 42, so its
    // return address lies 4 * 43 = 172 bytes past the entry.
    EXPECT_EQ(f.calls().back().lr - kEnter, 4 * (c.site + 1));
  }
}

}  // namespace
}  // namespace vi1202_entry_reading
}  // namespace korv::game::vi1202_entry_reading_test
