// The home-run main object on the port fixture: its on-init (the window,
// the left ground, the backdrop, the label camera and its assertions), its
// per-frame (camera subjects, the padrow's distance and landing, the start
// label, each end of the segment window, the backdrop's wrap), the collision
// callback, the landing flag and the label camera's render callback.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_homerun_main_object_test {
namespace stage_homerun_main_object_test {
namespace {

// Runs the object's routines at fixed addresses on an emulated CPU and judges them from outside.
// Arguments go into registers from r3 on, the neighbouring routines are stubs that hand back
// made-up addresses, and the tests compare recorded calls, their order and the memory left behind.
// The fixture lays out one main object with record, joint and segment window. Its stubs read their
// settings at call time, so a test may change scale, camera position or padrow height after
// construction. An assertion merely returns unless its number is listed, in which case it throws
// to leave the run.
constexpr u32 kWorldPos = 0x8000B1CC, kWind = 0x800115F4, kCObjFromDesc = 0x80013B14, kInterest = 0x800307AC,
              kMatchCamera = 0x80030A50, kBounding = 0x800565DC, kCollLines = 0x80056758, kSetCb1 = 0x800580C8,
              kGetPos = 0x80086644, kSubject = 0x80086B74, kPadrow = 0x80180AF4, kScale = 0x801C0498,
              kMapGObj = 0x801C2BA4, kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0, kPart = 0x801C3FA4,
              kRemove = 0x801C4A08, kP1 = 0x801C57A4, kP1Second = 0x801C57C8, kArchive = 0x801C6324,
              kAnim = 0x801C8138, kSetPerspective = 0x8036A154, kDirty = 0x803732E8, kMemAlloc = 0x8037F1E4,
              kPublic = 0x80380358, kAssert = 0x80388220, kGObjCreate = 0x803901F0, kGxLinkMax = 0x8039075C,
              kAttach = 0x80390A70, kTextSet = 0x803A611C, kSetCurrent = 0x80368458, kEndCurrent = 0x80368608,
              kGetInterest = 0x803686AC, kSetInterest = 0x80368718, kGetEye = 0x80368784, kSetEye = 0x803687F0,
              kGetNear = 0x80369F88, kSetNear = 0x80369FA0, kGetFar = 0x80369FB0, kSetFar = 0x80369FC8,
              kGetScissor = 0x80369FD8, kSetScissor = 0x80369FF4, kGetViewport = 0x8036A02C,
              kSetViewport = 0x8036A0E4, kGetPerspective = 0x8036A1B8, kGetFlags = 0x8036A250,
              kSetFlags = 0x8036A258, kFog = 0x8037D970, kDrawLink = 0x80390ED0;

// Five of these are the code under test and are called directly: kMainInit, kMainFrame,
// kCollision, kLanding and kLabelCamera. The other four are stubbed in the fixture, so their own
// behaviour is not checked here, only how they are called.
constexpr u32 kCreate = 0x8021C82C, kMainInit = 0x8021CB20, kMainFrame = 0x8021D680, kSegment = 0x8021E500,
              kCollision = 0x8021E994, kDistance = 0x8021EA30, kLanding = 0x8021EAF8, kLabelCamera = 0x8021EB10,
              kLabel = 0x8021EC58;

// kStretch is a float in memory that the on-init and the label placement multiply by, kStageInfo +
// 0x84 is the word that receives the landing bit, and kFile is the first argument expected on each
// checked assertion.
constexpr u32 kStretch = 0x804D6AE4, kStageInfo = 0x8049E6C8, kFile = 0x803E8274;

// Every made-up address in these tests lies below 0x81000000. Tests that expect no writes rely on
// this: they only accept stores at or above that address.
constexpr u32 kMain = 0x80600000, kMainRecord = 0x80601000, kMainJoint = 0x80602000;
constexpr u32 kWindow = 0x80610000, kLeft = 0x80611000, kCamera = 0x80620000, kText = 0x80621000;
constexpr u32 kFighter = 0x80630000, kFighter2 = 0x80631000, kPadrowGObj = 0x80632000;
constexpr u32 kSubjectAt = 0x80633000, kSubject2At = 0x80634000;

// Segment GObjs by index, their records; made objects (left blocks, panels).
// (indices 512 apart share an address: no case holds both)
constexpr u32 segment(u32 i) { return 0x80700000 + 0x400 * (i % 512); }
// The record sits inside the segment's own 0x400 bytes, so neighbouring segments never overlap.
// Its index is kept as a halfword at record + 0xC4.
constexpr u32 segment_record(u32 i) { return segment(i) + 0x200; }
// Each made object gets 0x1000 bytes: the object itself, its record at 0x200, its joint at 0x400
// and the joint's child at 0x800.
constexpr u32 made(u32 n) { return 0x80800000 + 0x1000 * n; }
constexpr u32 made_joint(u32 n) { return made(n) + 0x400; }
constexpr u32 made_child(u32 n) { return made(n) + 0x800; }

f32 as_f32(u32 bits) { return std::bit_cast<f32>(bits); }
// Floats are mostly compared as bit patterns, so a different rounding in the last bit or a wrong
// sign of zero fails the test, which an ordinary float comparison could let pass for zeros.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Thrown by the kAssert stub to unwind out of the emulated call, so that nothing after the failed
// check runs on a null pointer.
struct Stop {};

// Fixture shared by all tests. The constructor sets up a main object that already has its start
// label and no followed joint set. Tests that need the label made must clear the label field and
// set the followed joint.
struct HomeRunMainObject : ::testing::Test {
  testing::PortFixture f;
  f32 scale = 1.0f, interest_x = 0.0f, padrow_y = 0.0f;
  // next numbers the objects made by the kCreate stub; a test that runs the on-init more than once
  // must reset it to 0, or the expected made(n) addresses shift. padrow and second may be set to 0
  // to play a missing object.
  u32 next = 0, padrow = kPadrowGObj, second = kFighter2;
  // Assertion numbers, passed in r4, that end the run. With the list empty a failed check is only
  // recorded and the code carries on past it.
  std::vector<u32> stopping_lines;

  HomeRunMainObject() {
    f.register_unit("vantor/gr/grhomerun");
    for (const u32 s : {kWorldPos, kWind, kBounding, kCollLines, kSetCb1, kInitColl, kUpdateColl, kRemove, kAnim,
                        kSetPerspective, kDirty, kGxLinkMax, kAttach, kTextSet, kDistance})
      f.stub(s);
    // Both halves of the register pair are filled, so the value is the same whichever half the
    // code reads.
    f.stub(kScale, [this](rt::Cpu& c) { c.regs.fpr[1] = {scale, scale}; });
    f.stub(kAssert, [this](rt::Cpu& c) {
      for (const u32 line : stopping_lines)
        if (c.regs.gpr[4] == line) throw Stop{};
    });
    f.stub(kP1, [](rt::Cpu& c) { c.regs.gpr[3] = kFighter; });
    f.stub(kP1Second, [this](rt::Cpu& c) { c.regs.gpr[3] = second; });
    f.stub(kPadrow, [this](rt::Cpu& c) { c.regs.gpr[3] = padrow; });
    // Tells the two fighters apart by the incoming r3, which is read before it is overwritten with
    // the result. Any object other than kFighter gets the second subject.
    f.stub(kSubject, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == kFighter ? kSubjectAt : kSubject2At; });
    // Only the padrow gets a meaningful position. Everything else is placed at (-1, -1, 0), so
    // mixing up the fighter's buffer and the padrow's would show as a landing, because -1 is below
    // the limit of 4.
    f.stub(kGetPos, [this](rt::Cpu& c) {
      const u32 out = c.regs.gpr[4];
      rt::write32(c, out, bits(c.regs.gpr[3] == kPadrowGObj ? 700.0f : -1.0f));
      rt::write32(c, out + 4, bits(c.regs.gpr[3] == kPadrowGObj ? padrow_y : -1.0f));
      rt::write32(c, out + 8, 0);
    });
    // Only x varies between tests, because the segment window and the backdrop are checked against
    // x alone.
    f.stub(kInterest, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3], bits(interest_x));
      rt::write32(c, c.regs.gpr[3] + 4, bits(50.0f));
      rt::write32(c, c.regs.gpr[3] + 8, bits(-20.0f));
    });
    f.stub(kSegment, [this](rt::Cpu& c) { c.regs.gpr[3] = make_segment(c.regs.gpr[3]); });
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = make_object(); });
    f.stub(kLabel, [](rt::Cpu& c) { c.regs.gpr[3] = kText; });
    // The part number is added into the returned address, so the stored joint reveals which part
    // was asked for: part 1 gives 0x80650001.
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80650000 + c.regs.gpr[4]; });
    f.stub(kGObjCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kCamera; });
    f.stub(kCObjFromDesc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80622000; });
    f.stub(kArchive, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80623000; });
    f.stub(kPublic, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80624000; });
    f.set_u32(kMain + 0x2C, kMainRecord);
    f.set_u32(kMain + 0x28, kMainJoint);
    // The value 10 comes back as the second argument of the collision set-up and of the animation
    // call, and the collision callback looks up map object 10.
    f.set_u32(kMainRecord + 0x14, 10);
    f.set_u32(kMainRecord + 0xC4, kWindow);
    f.set_u32(kMainRecord + 0xC8, kLeft);
    f.set_u32(kMainRecord + 0xCC, kText);  // the start label exists
    f.set_f32(kStretch, 0.9524625f);
  }

  // Also used directly by set_window, so segments placed by a test and those made by the code look
  // the same. The index is cut to 16 bits, as the record field is a halfword.
  u32 make_segment(u32 i) {
    f.set_u32(segment(i) + 0x2C, segment_record(i));
    f.set_u16(segment_record(i) + 0xC4, u16(i));
    return segment(i);
  }
  u32 make_object() {
    // The number is taken before anything is written, so objects are numbered in the order of
    // creation: 0 to 15 are the left blocks and 16 to 19 the panels during an on-init.
    const u32 n = next++;
    f.set_u32(made(n) + 0x2C, made(n) + 0x200);
    f.set_u32(made(n) + 0x28, made_joint(n));
    f.set_u32(made_joint(n) + 0x10, made_child(n));
    // A starting scale of 2 on each axis shows whether a joint was stretched (k * 2) or left alone
    // (2).
    for (u32 a = 0; a < 3; ++a) f.set_f32(made_joint(n) + 0x2C + 4 * a, 2.0f);
    return made(n);
  }
  // Slots 0.. hold segments first .. last; the rest is 0; then the panels.
  void set_window(u32 first, u32 last) {
    // Clears all 64 slots first, since tests call this again for each case and a longer earlier
    // window would otherwise leave segments behind. The range must hold at most 64 segments.
    for (u32 s = 0; s < 64; ++s) f.set_u32(kWindow + 4 * s, 0);
    for (u32 i = first; i <= last; ++i) f.set_u32(kWindow + 4 * (i - first), make_segment(i));
    // A guard word: it must still read 0xFEEDFACE after a run, which proves that shifting or
    // adding did not write a 65th slot.
    f.set_u32(kWindow + 256, 0xFEEDFACE);  // just past the window
    // Panels use numbers 40 to 43, well away from the low numbers that the on-init hands out
    // through next.
    for (u32 p = 0; p < 4; ++p) f.set_u32(kMainRecord + 0xD8 + 4 * p, made(40 + p));
    for (u32 p = 0; p < 4; ++p) f.set_u32(made(40 + p) + 0x28, made_joint(40 + p));
  }
  std::vector<u32> window() {
    std::vector<u32> out;
    for (u32 s = 0; s < 64; ++s) out.push_back(word(kWindow + 4 * s));
    return out;
  }
  // The slots expected for a packed window: the segment with index i sits in slot i - first and
  // the rest are 0. For 1 to 16 that puts segment 1 in slot 0 and segment 16 in slot 15.
  std::vector<u32> window_of(u32 first, u32 last) {
    std::vector<u32> out(64, 0);
    for (u32 i = first; i <= last; ++i) out[i - first] = segment(i);
    return out;
  }
  // Loads only the registers that are given. A fifth argument can therefore be placed in r7
  // beforehand and survives until the call, which the collision tests depend on.
  mem::WriteLog call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    return f.call(addr);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return as_f32(word(a)); }
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
  // The scale getter is left out so that the order checks do not depend on how often or where the
  // code asks for the scale.
  std::vector<u32> targets_but_scale() {
    std::vector<u32> out;
    for (const auto& c : f.calls())
      if (c.target != kScale) out.push_back(c.target);
    return out;
  }
};

// ---- on-init ----

TEST_F(HomeRunMainObject, OnInitBuildsTheStageAroundTheStart) {
  u32 allocs = 0;
  // Both blocks come from the same allocator, so the stub tells them apart by order: the first
  // request is the window (256 bytes, 64 slots), the second the left ground (64 bytes, 16 slots).
  f.stub(kMemAlloc, [&](rt::Cpu& c) { c.regs.gpr[3] = allocs++ == 0 ? kWindow : kLeft; });
  f.set_u32(0x80623000, 0x80625000);
  f.set_u8(0x804D784B, 0x85);
  // Filled with ones so that the test can see both words of the mask being replaced, the upper
  // with 0 and the lower with 2, instead of bits being added to what was there.
  f.set_u32(kCamera + 0x20, 0xFFFFFFFF);
  f.set_u32(kCamera + 0x24, 0xFFFFFFFF);
  // Start values with neighbouring bits set show that single bits are changed in place: 0x41
  // becomes 0x45 (bit 0x04 added) and 0xFF at 0xE8 becomes 0x7F (only the top bit cleared).
  f.set_u8(kMainRecord + 0x10, 0x41);
  f.set_u8(kMainRecord + 0xE8, 0xFF);
  f.set_u32(kMainRecord + 0xCC, 0x1234);
  // Junk in every slot makes the later check meaningful: slots 16 to 63 must be cleared by the
  // on-init itself, not happen to be zero. The per-frame code takes a nonzero slot for a segment.
  for (u32 s = 0; s < 64; ++s) f.set_u32(kWindow + 4 * s, 0xBADBAD00 + s);
  for (u32 a = 0; a < 3; ++a) f.set_f32(kMainJoint + 0x2C + 4 * a, 4.0f);
  call(kMainInit, {kMain});

  EXPECT_EQ(targets_but_scale().front(), kInitColl);
  const auto coll = f.calls_to(kInitColl).at(0);
  EXPECT_EQ((std::vector<u32>{coll.arg(3), coll.arg(4)}), (std::vector<u32>{kMainJoint, 10}));
  EXPECT_EQ(args_of(kMemAlloc, 3), (std::vector<u32>{256, 64}));
  // The stretch multiplies the existing scale and does not replace it: 4 becomes 0.9524625 * 4 =
  // 3.80985.
  for (u32 a = 0; a < 3; ++a) EXPECT_EQ(word(kMainJoint + 0x2C + 4 * a), bits(0.9524625f * 4.0f));
  EXPECT_EQ(byte(kMainRecord + 0x10), 0x45);
  const auto anim = f.calls_to(kAnim).at(0);
  EXPECT_EQ((std::vector<u32>{anim.arg(3), anim.arg(4), anim.arg(5)}), (std::vector<u32>{kMain, 10, 0}));
  const auto cb = f.calls_to(kSetCb1).at(0);
  EXPECT_EQ((std::vector<u32>{cb.arg(3), cb.arg(4), cb.arg(5)}), (std::vector<u32>{0, kMainRecord, kCollision}));
  // The label camera.
  const auto create = f.calls_to(kGObjCreate).at(0);
  EXPECT_EQ((std::vector<u32>{create.arg(3), create.arg(4), create.arg(5)}), (std::vector<u32>{17, 19, 0}));
  EXPECT_EQ(word(kMainRecord + 0xD4), kCamera);
  EXPECT_EQ(args_of(kCObjFromDesc, 3), (std::vector<u32>{0x803E82A8}));
  const auto persp = f.calls_to(kSetPerspective).at(0);
  EXPECT_EQ(persp.arg(3), 0x80622000u);
  EXPECT_EQ(persp.farg(1), 30.0);
  EXPECT_EQ(persp.farg(2), f64(1.4f));
  const auto attach = f.calls_to(kAttach).at(0);
  EXPECT_EQ((std::vector<u32>{attach.arg(3), attach.arg(4), attach.arg(5)}),
            (std::vector<u32>{kCamera, 0x85, 0x80622000}));
  const auto link = f.calls_to(kGxLinkMax).at(0);
  EXPECT_EQ((std::vector<u32>{link.arg(3), link.arg(4), link.arg(5)}), (std::vector<u32>{kCamera, kLabelCamera, 7}));
  EXPECT_EQ(word(kCamera + 0x20), 0u);
  EXPECT_EQ(word(kCamera + 0x24), 2u);
  const auto set = f.calls_to(kTextSet).at(0);
  // The recorded registers from r3 on, so all eight integer arguments are compared at once,
  // including the label camera in the second place.
  EXPECT_EQ((std::vector<u32>(set.r.begin(), set.r.end())), (std::vector<u32>{1, kCamera, 9, 13, 0, 1, 0, 7}));
  const auto pub = f.calls_to(kPublic).at(0);
  EXPECT_EQ((std::vector<u32>{pub.arg(3), pub.arg(4)}), (std::vector<u32>{0x80625000, 0x803E8300}));
  EXPECT_EQ(word(0x804D1128), 0x80624000u);
  // At s = 1: segments 0 to 15, the rest cleared.
  EXPECT_EQ(args_of(kSegment, 3), (std::vector<u32>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(window(), window_of(0, 15));
  // The end: no start label yet, the followed joint, the touch bit cleared.
  EXPECT_EQ(word(kMainRecord + 0xCC), 0u);
  EXPECT_EQ(word(kMainRecord + 0xD0), 0x80650001u);
  const auto part = f.calls_to(kPart).at(0);
  EXPECT_EQ((std::vector<u32>{part.arg(3), part.arg(4)}), (std::vector<u32>{kMain, 1}));
  EXPECT_EQ(byte(kMainRecord + 0xE8), 0x7F);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  // The order of the steps.
  std::vector<u32> order;
  for (const u32 t : targets_but_scale())
    if (t == kInitColl || t == kMemAlloc || t == kAnim || t == kSetCb1 || t == kArchive || t == kGObjCreate ||
        t == kTextSet || t == kPublic || t == kPart)
      order.push_back(t);
  EXPECT_EQ(order, (std::vector<u32>{kInitColl, kMemAlloc, kMemAlloc, kAnim, kSetCb1, kArchive, kGObjCreate,
                                     kTextSet, kPublic, kPart}));
}

TEST_F(HomeRunMainObject, OnInitPlacesTheLeftGroundAndThePanels) {
  struct Case {
    f32 scale, k;
    u32 segments;
  };
  // The segment count is 1 + 2400 / (160 * s), rounded up. Scale 1 gives 16, scale 2 gives 8.5 and
  // so 9 segments, and scale 0.8 gives 19.75 and so 20.
  for (const Case& c : {Case{1.0f, 0.9524625f, 16}, Case{2.0f, 1.0416666f, 9}, Case{0.8f, 0.476f, 20}}) {
    f.clear_calls();
    next = 0;
    scale = c.scale;
    f.set_f32(kStretch, c.k);
    u32 allocs = 0;
    // Registered anew on each pass because the lambda holds a reference to this pass's allocs,
    // which is gone once the pass ends.
    f.stub(kMemAlloc, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = allocs++ == 0 ? kWindow : kLeft; });
    call(kMainInit, {kMain});
    EXPECT_EQ(f.calls_to(kSegment).size(), c.segments) << c.scale;
    // Sixteen left blocks of kind 4 come first, then four panels of kind 3. This order is why the
    // panels below are made(16) to made(19).
    EXPECT_EQ(args_of(kCreate, 3), (std::vector<u32>{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 3, 3, 3}));
    for (u32 i = 0; i < 16; ++i) {
      EXPECT_EQ(word(kLeft + 4 * i), made(i));
      // Left blocks start four segment lengths left of the origin and go outward, stretched by k.
      // At scale 1 block 0 is at 0.9524625 * -640 = -609.576 and block 15 at 0.9524625 * -3040 =
      // -2895.486. The grouping of the products matters because the bits are compared.
      EXPECT_EQ(word(made_joint(i) + 0x38), bits(c.k * ((4.0f + f32(i)) * -(160.0f * c.scale)))) << i;
      EXPECT_EQ(word(made_child(i) + 0x38), 0u);
      for (u32 a = 0; a < 3; ++a) EXPECT_EQ(word(made_joint(i) + 0x2C + 4 * a), bits(c.k * 2.0f));
    }
    const f32 factors[] = {-1.5f, -0.5f, 0.5f, 1.5f};
    for (u32 p = 0; p < 4; ++p) {
      EXPECT_EQ(word(kMainRecord + 0xD8 + 4 * p), made(16 + p));
      const f32 w = 2150.99f * c.scale;
      // The four panels sit side by side around 0, one width apart. At scale 1 their positions are
      // -3226.485, -1075.495, 1075.495 and 3226.485. Unlike the left blocks they are not
      // multiplied by k.
      EXPECT_EQ(word(made_joint(16 + p) + 0x38), bits(std::fabs(factors[p]) * (factors[p] < 0 ? -w : w))) << p;
      EXPECT_EQ(word(made_joint(16 + p) + 0x2C), bits(2.0f));  // panels keep their scale
    }
  }
}

TEST_F(HomeRunMainObject, OnInitAssertsWhenTheWindowWouldBeTooLarge) {
  // 2 x (1 + 2400 / 48) is 102: the check fails; the window still stays in its 64 slots.
  scale = 0.3f;
  u32 allocs = 0;
  f.stub(kMemAlloc, [&](rt::Cpu& c) { c.regs.gpr[3] = allocs++ == 0 ? kWindow : kLeft; });
  // The assert stub returns here, so the on-init goes on after the failed check; the guard word
  // shows that filling the window still stops in time.
  f.set_u32(kWindow + 256, 0xFEEDFACE);
  call(kMainInit, {kMain});
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ((std::vector<u32>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
            (std::vector<u32>{kFile, 418, 0x803E8314}));
  EXPECT_EQ(word(kWindow + 256), 0xFEEDFACEu);
  EXPECT_LE(f.calls_to(kSegment).size(), 64u);
  // Below the bound nothing is asserted: 2 x (1 + 2400 / 80) = 62.
  f.clear_calls();
  // The allocator stub is still the one from above and counts through this variable, so it must be
  // reset for the second run to get the window first again.
  allocs = 0;
  scale = 0.5f;
  call(kMainInit, {kMain});
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  // Here 1 + 2400 / 80 is exactly 31, so 31 segments are made, half of the 62 that the check
  // compares with its limit.
  EXPECT_EQ(f.calls_to(kSegment).size(), 31u);
}

TEST_F(HomeRunMainObject, OnInitAssertsOnWhatItCannotMake) {
  struct Case {
    u32 line, condition;
    u32 alloc_fails;    // 1 = the window, 2 = the left slots
    u32 missing;        // the made object (by order) that is 0, or has no joint
    bool no_joint;
  };
  // Object numbers 0 to 15 are left blocks and 16 to 19 panels; 99 means that every object is
  // made. The entries for a missing joint all share one condition text, so only the assertion
  // number tells which object failed.
  const Case cases[] = {
      {378, 0x803E82E0, 1, 99, false}, {379, 0x803E82F0, 2, 99, false}, {427, 0x803E8340, 0, 0, false},
      {428, 0x804D49B0, 0, 5, true},   {442, 0x803E8354, 0, 16, false}, {443, 0x804D49B0, 0, 16, true},
      {445, 0x803E836C, 0, 17, false}, {446, 0x804D49B0, 0, 17, true},  {448, 0x803E8384, 0, 18, false},
      {449, 0x804D49B0, 0, 18, true},  {451, 0x803E839C, 0, 19, false}, {452, 0x804D49B0, 0, 19, true},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    next = 0;
    u32 allocs = 0;
    f.stub(kMemAlloc, [&](rt::Cpu& cpu) {
      ++allocs;
      cpu.regs.gpr[3] = allocs == c.alloc_fails ? 0 : allocs == 1 ? kWindow : kLeft;
    });
    f.stub(kCreate, [&](rt::Cpu& cpu) {
      // The number is taken before make_object raises next. The object is made even when the stub
      // is to report failure, so the numbering of later objects stays the same.
      const u32 n = next;
      u32 g = make_object();
      if (n == c.missing) {
        if (c.no_joint)
          f.set_u32(g + 0x28, 0);
        else
          g = 0;
      }
      cpu.regs.gpr[3] = g;
    });
    // Stops the run at the expected assertion. Without the throw the stub would return and the
    // code would go on with the null pointer it had just rejected.
    stopping_lines = {c.line};
    f.cpu().regs.gpr[3] = kMain;
    EXPECT_THROW(f.call(kMainInit), Stop) << c.line;
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u) << c.line;
    EXPECT_EQ((std::vector<u32>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
              (std::vector<u32>{kFile, c.line, c.condition}));
  }
}

// ---- per-frame ----

struct Bounds {
  i32 lo, hi;
};
// Range of segment indices wanted around camera position x, 2400 units to each side plus one
// segment, cut towards zero, with the low end held at 0. At x = 10000 and scale 1, lo = 7600 / 160
// - 1 = 46.5 gives 46 and hi = 1 + 12400 / 160 = 78.5 gives 78. It is only used in a failure
// message; the expected results stand in the case table.
Bounds bounds(f32 x, f32 s) {
  const f32 lo = (x - 2400.0f) / (160.0f * s) - 1.0f;
  const f32 hi = 1.0f + (2400.0f + x) / (160.0f * s);
  return {lo > 0.0f ? i32(lo) : 0, i32(hi)};
}

TEST_F(HomeRunMainObject, PerFrameStepsInOrder) {
  set_window(0, 15);
  // Clearing the label and setting a followed joint makes the frame create the label, so that step
  // shows up in the order below.
  f.set_u32(kMainRecord + 0xCC, 0);
  f.set_u32(kMainRecord + 0xD0, 0x80660000);
  padrow_y = 2.0f;
  f.set_u8(kMainRecord + 0xE8, 0x80);
  f.set_u32(kStageInfo + 0x84, 0);
  call(kMainFrame, {kMain});
  EXPECT_EQ(word(kStageInfo + 0x84), 0x80u);
  // With the window at 0 to 15 and the camera at 0, one segment is added, hence the single
  // kSegment. The four kDirty calls match the four panels. The landing has no call of its own in
  // this list; it shows only as bit 0x80 in the stage info.
  EXPECT_EQ(targets_but_scale(),
            (std::vector<u32>{kP1, kGetPos, kSubject, kP1Second, kSubject, kPadrow, kGetPos, kDistance,
                              kLabel, kWorldPos, kInterest, kSegment, kDirty, kDirty, kDirty, kDirty, kWind,
                              kUpdateColl, kCollLines, kBounding}));
  const auto pos = f.calls_to(kGetPos);
  EXPECT_EQ(pos.at(0).arg(3), kFighter);
  // The fighter and the padrow are read into separate stack buffers, and the distance routine must
  // get the padrow's.
  EXPECT_EQ(pos.at(0).arg(4), pos.at(0).sp + 0x58);
  EXPECT_EQ(pos.at(1).arg(3), kPadrowGObj);
  EXPECT_EQ(pos.at(1).arg(4), pos.at(1).sp + 0x4C);
  EXPECT_EQ(args_of(kDistance, 3), (std::vector<u32>{pos.at(1).sp + 0x4C}));
  EXPECT_EQ(args_of(kSubject, 3), (std::vector<u32>{kFighter, kFighter2}));
  EXPECT_EQ(f.calls_to(kInterest).at(0).arg(3), f.calls_to(kInterest).at(0).sp + 0x34);
  EXPECT_EQ(args_of(kUpdateColl, 3), (std::vector<u32>{kMain}));
  const auto lines = f.calls_to(kCollLines).at(0);
  EXPECT_EQ(lines.arg(3), 3u);
  EXPECT_EQ((std::vector<f64>{lines.farg(1), lines.farg(2), lines.farg(3), lines.farg(4)}),
            (std::vector<f64>{0.0, 0.0, 20000.0, 0.0}));
  EXPECT_EQ(args_of(kBounding, 3), (std::vector<u32>{0}));
}

TEST_F(HomeRunMainObject, PerFrameMarksBothCameraSubjects) {
  struct Case {
    u32 second;
    bool second_subject;
  };
  for (const Case& c : {Case{kFighter2, true}, Case{0, false}}) {
    f.clear_calls();
    set_window(0, 15);
    second = c.second;
    for (const u32 s : {kSubjectAt, kSubject2At}) {
      // The word at 0x08 is overwritten as a whole with 1, while the byte at 0x0C only gains bit
      // 0x40, from 0x81 to 0xC1. The 0x77 beside it shows that no wider store touches the next
      // byte.
      f.set_u32(s + 0x08, 0xFFFF0000);
      f.set_u8(s + 0x0C, 0x81);
      f.set_u8(s + 0x0D, 0x77);
    }
    call(kMainFrame, {kMain});
    EXPECT_EQ(word(kSubjectAt + 0x08), 1u);
    EXPECT_EQ(byte(kSubjectAt + 0x0C), 0xC1);
    EXPECT_EQ(byte(kSubjectAt + 0x0D), 0x77);
    EXPECT_EQ(word(kSubject2At + 0x08), c.second_subject ? 1u : 0xFFFF0000u);
    EXPECT_EQ(byte(kSubject2At + 0x0C), c.second_subject ? 0xC1 : 0x81);
    EXPECT_EQ(args_of(kSubject, 3).size(), c.second_subject ? 2u : 1u);
  }
  // A fighter without a camera subject is passed over.
  f.clear_calls();
  second = kFighter2;
  f.stub(kSubject, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  call(kMainFrame, {kMain});
  EXPECT_EQ(f.calls_to(kUpdateColl).size(), 1u);
}

TEST_F(HomeRunMainObject, PerFrameLandsOnlyATouchedLowPadrow) {
  constexpr f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    u32 padrow;
    f32 y;
    u8 touch, after;
    bool landed, measured;
  };
  // Landing needs both the touch bit 0x80 and a height strictly below 4, so 4.0 itself and NaN do
  // not land. The touch bit is cleared in every case, even without a padrow, and the lower bits
  // stay: 0x81 becomes 0x01. The distance is measured whenever a padrow exists, touched or not.
  const Case cases[] = {
      {kPadrowGObj, 3.99f, 0x80, 0x00, true, true}, {kPadrowGObj, 4.0f, 0x80, 0x00, false, true},
      {kPadrowGObj, -50.0f, 0x81, 0x01, true, true}, {kPadrowGObj, 3.0f, 0x7F, 0x7F, false, true},
      {kPadrowGObj, nan, 0x80, 0x00, false, true},   {0, 0.0f, 0xC0, 0x40, false, false},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    set_window(0, 15);
    padrow = c.padrow;
    padrow_y = c.y;
    f.set_u8(kMainRecord + 0xE8, c.touch);
    f.set_u32(kStageInfo + 0x84, 0x100);
    call(kMainFrame, {kMain});
    // Starting from 0x100, a landing must give 0x180, so the bit is added to the flags already
    // present.
    EXPECT_EQ(word(kStageInfo + 0x84), c.landed ? 0x180u : 0x100u) << c.y << " " << int(c.touch);
    EXPECT_EQ(f.calls_to(kDistance).size(), c.measured ? 1u : 0u);
    EXPECT_EQ(byte(kMainRecord + 0xE8), c.after);
  }
}

TEST_F(HomeRunMainObject, WithoutPlayerOneNothingHappens) {
  // The window, the camera position and the touch bit are chosen so that a normal frame would
  // change all of them. Unchanged memory therefore means the frame ended early.
  set_window(3, 5);
  f.stub(kP1, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u8(kMainRecord + 0xE8, 0x80);
  interest_x = 10000.0f;
  const mem::WriteLog log = call(kMainFrame, {kMain});
  EXPECT_EQ(targets_but_scale(), (std::vector<u32>{kP1}));
  for (const auto& e : log) EXPECT_GE(e.addr, 0x81000000u) << std::hex << e.addr;
  EXPECT_EQ(byte(kMainRecord + 0xE8), 0x80);
}

TEST_F(HomeRunMainObject, StartLabelIsMadeOnceAtTheFollowedJoint) {
  constexpr u32 kFollowed = 0x80660000;
  f.stub(kWorldPos, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], bits(-310.5f));
    rt::write32(c, c.regs.gpr[5] + 4, bits(12.0f));
    rt::write32(c, c.regs.gpr[5] + 8, bits(-0.0f));
  });
  struct Case {
    u32 label, followed;
    bool made;
  };
  // The label is made only if there is none yet and a followed joint is known. The second case has
  // a label already, the third has no joint.
  for (const Case& c : {Case{0, kFollowed, true}, Case{kText, kFollowed, false}, Case{0, 0, false}}) {
    f.clear_calls();
    set_window(0, 15);
    scale = 1.5f;
    f.set_u32(kMainRecord + 0xCC, c.label);
    f.set_u32(kMainRecord + 0xD0, c.followed);
    for (u32 o = 0; o < 12; o += 4) f.set_u32(kText + o, 0xDEADBEEF);
    call(kMainFrame, {kMain});
    ASSERT_EQ(f.calls_to(kLabel).size(), c.made ? 1u : 0u) << c.label << " " << c.followed;
    if (!c.made) {
      EXPECT_EQ(word(kMainRecord + 0xCC), c.label);
      EXPECT_EQ(word(kText), 0xDEADBEEFu);
      continue;
    }
    EXPECT_EQ(args_of(kLabel, 3), (std::vector<u32>{0}));
    EXPECT_EQ(word(kMainRecord + 0xCC), kText);
    const auto pos = f.calls_to(kWorldPos).at(0);
    EXPECT_EQ((std::vector<u32>{pos.arg(3), pos.arg(4), pos.arg(5)}),
              (std::vector<u32>{kFollowed, 0, pos.sp + 0x40}));
    // The x position is moved left by stretch times scale: -310.5 - 0.9524625 * 1.5 is about
    // -311.929. The fused form rounds once, as the bit comparison requires.
    EXPECT_EQ(word(kText + 0x00), bits(std::fma(-1.0f, 0.9524625f * 1.5f, -310.5f)));
    // y and z are stored negated. The input z of -0.0 must come out as +0.0, which only the bit
    // comparison can tell apart.
    EXPECT_EQ(word(kText + 0x04), bits(-12.0f));
    EXPECT_EQ(word(kText + 0x08), bits(0.0f));
  }
}

TEST_F(HomeRunMainObject, WindowFollowsTheCameraOneSegmentAtEachEnd) {
  struct Case {
    f32 x, s;
    u32 first, last;
    std::vector<u32> added, removed;
    u32 new_first, new_last;
  };
  // Each end moves at most one segment per frame towards lo and hi, independently of the other.
  // With 0 to 15 and a range of 46 to 78, segment 0 goes and 16 is added, although far more are
  // needed. An end already on its bound stays, as 46 to 78 shows.
  const Case cases[] = {
      {0.0f, 1.0f, 0, 15, {16}, {}, 0, 16},                                 // lo 0, hi 16
      {0.0f, 1.0f, 0, 16, {}, {}, 0, 16},                                   // caught up
      {10000.0f, 1.0f, 0, 15, {16}, {segment(0)}, 1, 16},                   // lo 46, hi 78
      {10000.0f, 1.0f, 50, 60, {49, 61}, {}, 49, 61},
      {10000.0f, 1.0f, 80, 90, {79}, {segment(90)}, 79, 89},
      {10000.0f, 1.0f, 46, 78, {}, {}, 46, 78},
      {10000.0f, 1.0f, 40, 90, {}, {segment(40), segment(90)}, 41, 89},
      {-5000.0f, 1.0f, 3, 10, {2}, {segment(10)}, 2, 9},                    // lo 0, hi -15
      {2000.0f, 2.0f, 0, 4, {5}, {}, 0, 5},                                 // lo 0, hi 14
  };
  for (const Case& c : cases) {
    f.clear_calls();
    set_window(c.first, c.last);
    interest_x = c.x;
    scale = c.s;
    // The left end removes slot 0 before shifting; the right end clears its slot first.
    std::vector<std::vector<u32>> slots_at_removal;
    f.stub(kRemove, [&](rt::Cpu& cpu) {
      std::vector<u32> slots;
      for (u32 s = 0; s < 64; ++s)
        if (rt::read32(cpu, kWindow + 4 * s) == cpu.regs.gpr[3]) slots.push_back(s);
      slots_at_removal.push_back(slots);
    });
    call(kMainFrame, {kMain});
    const Bounds b = bounds(c.x, c.s);
    EXPECT_EQ(args_of(kSegment, 3), c.added) << c.x << " " << c.first << ".." << c.last << " lo " << b.lo << " hi "
                                             << b.hi;
    EXPECT_EQ(args_of(kRemove, 3), c.removed);
    for (u32 r = 0; r < c.removed.size(); ++r)
      EXPECT_EQ(slots_at_removal.at(r), c.removed[r] == segment(c.first) ? std::vector<u32>{0} : std::vector<u32>{})
          << r;
    EXPECT_EQ(window(), window_of(c.new_first, c.new_last));
    EXPECT_EQ(word(kWindow + 256), 0xFEEDFACEu);
  }
}

TEST_F(HomeRunMainObject, WindowReadsSegmentIndicesAsUnsignedHalfwords) {
  // Far out (lo 39984, hi 40016) the indices pass 0x8000: both ends grow.
  set_window(40000, 40010);
  interest_x = 6400000.0f;
  call(kMainFrame, {kMain});
  EXPECT_EQ(args_of(kSegment, 3), (std::vector<u32>{39999, 40011}));
  EXPECT_TRUE(f.calls_to(kRemove).empty());
  EXPECT_EQ(window(), window_of(39999, 40011));
}

TEST_F(HomeRunMainObject, RightEndReadsTheLastFilledSlot) {
  // A gap in the slots: the scan from the top finds the highest filled one.
  set_window(0, 15);
  f.set_u32(kWindow + 4 * 10, 0);
  interest_x = 0.0f;
  call(kMainFrame, {kMain});
  EXPECT_EQ(args_of(kSegment, 3), (std::vector<u32>{16}));
  // The new segment goes right after the highest filled slot, 15, and not into the gap at slot 10.
  EXPECT_EQ(word(kWindow + 4 * 16), segment(16));
}

TEST_F(HomeRunMainObject, WindowOfOneSegmentAsserts) {
  // At x = 0 the low bound is 0, so the left end has nothing to add or remove and the window still
  // holds a single segment when the check comes.
  set_window(0, 0);
  stopping_lines = {569};
  interest_x = 0.0f;
  f.cpu().regs.gpr[3] = kMain;
  EXPECT_THROW(f.call(kMainFrame), Stop);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ((std::vector<u32>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
            (std::vector<u32>{kFile, 569, 0x804D49B8}));
}

TEST_F(HomeRunMainObject, FullWindowStaysWithinItsSlots) {
  // At s = 0.3 and x = 7000: lo 94, hi 196; a full window of 100 .. 163
  // would grow at both ends.
  set_window(100, 163);
  scale = 0.3f;
  interest_x = 7000.0f;
  // Which end gives way in a full window is left open. The test only demands that no segment is
  // lost without being removed, and that the slots stay packed and in sequence.
  std::set<u32> removed;
  f.stub(kRemove, [&](rt::Cpu& c) { removed.insert(c.regs.gpr[3]); });
  call(kMainFrame, {kMain});
  EXPECT_EQ(word(kWindow + 256), 0xFEEDFACEu);
  // Every segment that left the window was removed, and the window holds
  // consecutive indices from slot 0 on.
  const std::vector<u32> now = window();
  std::set<u32> kept(now.begin(), now.end());
  for (u32 i = 100; i <= 163; ++i)
    EXPECT_TRUE(kept.count(segment(i)) != 0 || removed.count(segment(i)) != 0) << i;
  u32 filled = 0;
  while (filled < 64 && now[filled] != 0) ++filled;
  for (u32 s = filled; s < 64; ++s) EXPECT_EQ(now[s], 0u) << s;
  // Follows each slot to its segment's record and compares the stored indices, since addresses
  // alone repeat every 512 segments.
  for (u32 s = 1; s < filled; ++s)
    EXPECT_EQ(rt::read16(f.cpu(), word(now[s] + 0x2C) + 0xC4), rt::read16(f.cpu(), word(now[s - 1] + 0x2C) + 0xC4) + 1)
        << s;
}

// The backdrop centre as the steps move it.
f32 backdrop_centre(f32 x, f32 s) {
  f32 aw = 0.85f * x;
  for (;;) {
    const f32 dd = aw - x;
    if (dd < 0.5f * -(2150.99f * s)) {
      aw = std::fma(2150.99f, s, aw);
    } else if (dd > 0.5f * (2150.99f * s)) {
      aw = std::fma(-2150.99f, s, aw);
    } else {
      return aw;
    }
  }
}

TEST_F(HomeRunMainObject, BackdropWrapsAroundTheCamera) {
  struct Case {
    f32 x, s;
  };
  for (const Case& c : {Case{0.0f, 1.0f}, Case{10000.0f, 1.0f}, Case{-10000.0f, 1.0f}, Case{100000.0f, 1.0f},
                        Case{3333.3f, 0.7f}, Case{-77777.0f, 1.3f}}) {
    f.clear_calls();
    set_window(0, 15);
    // The camera positions used here would also move the segment window; returning no segment
    // keeps new ones out, as only the panels are of interest.
    f.stub(kSegment, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    f.stub(kRemove);
    interest_x = c.x;
    scale = c.s;
    call(kMainFrame, {kMain});
    const f32 aw = backdrop_centre(c.x, c.s);
    const f32 w = 2150.99f * c.s;
    // The four panels are one width apart around the centre, at -1.5, -0.5, 0.5 and 1.5 widths,
    // each computed with a single rounding.
    const f32 want[] = {std::fma(-1.5f, w, aw), std::fma(-0.5f, w, aw), std::fma(0.5f, w, aw), std::fma(1.5f, w, aw)};
    for (u32 p = 0; p < 4; ++p) EXPECT_EQ(word(made_joint(40 + p) + 0x38), bits(want[p])) << c.x << " panel " << p;
  }
  // The documented centres at s = 1.
  EXPECT_EQ(backdrop_centre(0.0f, 1.0f), 0.0f);
  EXPECT_NEAR(backdrop_centre(10000.0f, 1.0f), 10650.99, 1e-2);
}

TEST_F(HomeRunMainObject, BackdropFarOutStillEndsTheFrame) {
  // So far out that a panel width no longer moves the centre.
  set_window(0, 15);
  f.stub(kSegment, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kRemove);
  // Neighbouring floats near 1e30 are far more than a panel width apart, so adding one changes
  // nothing. The expected centre is not computed because backdrop_centre would not return;
  // reaching kBounding shows that the frame came to its end.
  interest_x = 1.0e30f;
  call(kMainFrame, {kMain});
  EXPECT_EQ(f.calls_to(kBounding).size(), 1u);
}

TEST_F(HomeRunMainObject, PanelWithoutJointAsserts) {
  // One assertion number for each panel, in panel order. As exactly one assertion is expected, the
  // panels before the broken one must have passed.
  const u32 lines[] = {599, 601, 603, 605};
  for (u32 p = 0; p < 4; ++p) {
    f.clear_calls();
    // With the camera at 0 a window of 0 to 16 is already complete, so no segments are made or
    // removed before the panels are reached.
    set_window(0, 16);
    f.set_u32(made(40 + p) + 0x28, 0);
    stopping_lines = {lines[p]};
    f.cpu().regs.gpr[3] = kMain;
    EXPECT_THROW(f.call(kMainFrame), Stop) << p;
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u) << p;
    EXPECT_EQ((std::vector<u32>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
              (std::vector<u32>{kFile, lines[p], 0x804D49B0}));
  }
}

// ---- collision callback, landing flag ----

TEST_F(HomeRunMainObject, CollisionKeepsThePadrowsTouchWithContactOne) {
  constexpr u32 kColl = 0x80670000;
  f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kMain; });
  struct Case {
    u8 kind_byte;
    u32 contact, owner;
    bool touched;
  };
  // The kind is the four bits (byte >> 3) & 0xF and must be 1. 0x08, 0x88 and 0x0F all give 1,
  // while 0x87 gives 0, 0x78 gives 15 and 0x48 gives 9. The contact is compared as a full word, so
  // 0x101 fails although its low byte is 1. The owner must be the padrow.
  const Case cases[] = {
      {0x08, 1, kPadrowGObj, true},  {0x88, 1, kPadrowGObj, true},  {0x0F, 1, kPadrowGObj, true},
      {0x87, 1, kPadrowGObj, false}, {0x78, 1, kPadrowGObj, false}, {0x48, 1, kPadrowGObj, false},
      {0x08, 0, kPadrowGObj, false}, {0x08, 0x101, kPadrowGObj, false}, {0x08, 1, kFighter, false},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u8(kMainRecord + 0xE8, 0x01);
    f.set_u8(kColl + 0x34, c.kind_byte);
    f.set_u32(kColl, c.owner);
    // The contact is the fifth argument, in r7; call fills only r3 to r6 here and leaves it in
    // place.
    f.cpu().regs.gpr[7] = c.contact;
    call(kCollision, {0x11, 0x22, kColl, 0x44});
    EXPECT_EQ(byte(kMainRecord + 0xE8), c.touched ? 0x81 : 0x01) << std::hex << int(c.kind_byte) << " " << c.contact;
    EXPECT_EQ(args_of(kMapGObj, 3), (std::vector<u32>{10}));
    const bool kind_one = ((c.kind_byte >> 3) & 0xF) == 1;
    // The padrow is looked up only after the kind matches, but before the contact can rule it out:
    // the cases with contact 0 and 0x101 still make the call.
    EXPECT_EQ(f.calls_to(kPadrow).size(), kind_one ? 1u : 0u);
  }
}

TEST_F(HomeRunMainObject, CollisionReadsTheKindBeforeItsCalls) {
  constexpr u32 kColl = 0x80670000;
  struct Case {
    u8 before, during;
    bool touched;
  };
  // The map object stub changes the byte in the middle of the callback. The outcome has to follow
  // the value from before the call: 0x08 is kind 1 and counts, 0x10 is kind 2 and does not,
  // whatever the byte says later.
  for (const Case& c : {Case{0x08, 0x10, true}, Case{0x10, 0x08, false}}) {
    f.set_u8(kMainRecord + 0xE8, 0);
    f.set_u8(kColl + 0x34, c.before);
    f.set_u32(kColl, kPadrowGObj);
    f.stub(kMapGObj, [&](rt::Cpu& cpu) {
      rt::write8(cpu, kColl + 0x34, c.during);
      cpu.regs.gpr[3] = kMain;
    });
    f.cpu().regs.gpr[7] = 1;
    call(kCollision, {0, 0, kColl});
    EXPECT_EQ(byte(kMainRecord + 0xE8), c.touched ? 0x80 : 0x00) << int(c.before);
  }
}

TEST_F(HomeRunMainObject, CollisionWithoutTheMainObjectDoesNothing) {
  constexpr u32 kColl = 0x80670000, kBare = 0x80671000;
  f.set_u8(kColl + 0x34, 0x08);
  f.set_u32(kColl, kPadrowGObj);
  f.cpu().regs.gpr[7] = 1;
  // No map object 10.
  f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  mem::WriteLog log = call(kCollision, {0, 0, kColl});
  for (const auto& e : log) EXPECT_GE(e.addr, 0x81000000u);
  EXPECT_TRUE(f.calls_to(kPadrow).empty());
  // A map object without its record: the kind byte is written back as it is.
  f.set_u32(kBare + 0x2C, 0);
  f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kBare; });
  f.set_u8(kColl + 0x34, 0xCB);
  log = call(kCollision, {0, 0, kColl});
  std::vector<std::string> outside;
  // Each text starts with the eight-digit address, so comparing strings orders the stores by
  // address.
  for (const auto& t : testing::store_texts(log))
    if (t < "81000000") outside.push_back(t);
  EXPECT_EQ(outside, (std::vector<std::string>{"80670034: CB"}));
  EXPECT_TRUE(f.calls_to(kPadrow).empty());
}

TEST_F(HomeRunMainObject, LandingFlagSetsOnlyItsBit) {
  // The values include one with the bit already set and one with every other bit set, so setting
  // must be an OR: 0xFFFFFF7F becomes 0xFFFFFFFF and 0x80 stays 0x80.
  for (const u32 before : {0x00000000u, 0x00000100u, 0x00000080u, 0xFFFFFF7Fu, 0x80000000u}) {
    f.set_u32(kStageInfo + 0x84, before);
    const mem::WriteLog log = f.call(kLanding);
    EXPECT_EQ(word(kStageInfo + 0x84), before | 0x80u) << std::hex << before;
    // Exactly one four-byte store is allowed, so the routine may not write anything else, not even
    // to the stack.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].addr, kStageInfo + 0x84);
    EXPECT_EQ(log[0].data.size(), 4u);
  }
}

// ---- label camera ----

TEST_F(HomeRunMainObject, LabelCameraCopiesTheMatchCameraInOrder) {
  constexpr u32 kMatchGObj = 0x80680000, kMatchCObj = 0x80681000, kLabelCObj = 0x80682000;
  f.set_u32(kMatchGObj + 0x28, kMatchCObj);
  f.set_u32(kCamera + 0x28, kLabelCObj);
  // These three words are copied as they are, so arbitrary distinct patterns are enough to show
  // that each one lands in its own place.
  for (u32 i = 0; i < 3; ++i) f.set_u32(kMatchCObj + 0x2C + 4 * i, 0xA0B0C0D0 + i);
  for (const u32 s : {kSetFlags, kSetInterest, kSetEye, kSetNear, kSetFar, kSetScissor, kSetViewport, kGetInterest,
                      kGetEye, kGetScissor, kGetViewport, kEndCurrent, kFog, kDrawLink})
    f.stub(s);
  f.stub(kMatchCamera, [](rt::Cpu& c) { c.regs.gpr[3] = kMatchGObj; });
  f.stub(kGetFlags, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80000001; });
  f.stub(kGetNear, [](rt::Cpu& c) { c.regs.fpr[1] = {0.25, 0.25}; });
  f.stub(kGetFar, [](rt::Cpu& c) { c.regs.fpr[1] = {12345.0, 12345.0}; });
  f.stub(kGetPerspective, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], bits(37.5f));
    rt::write32(c, c.regs.gpr[5], bits(1.75f));
  });
  f.stub(kSetCurrent, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  call(kLabelCamera, {kCamera});
  // Each value is read and set before the next one is read. The eye and the interest share the
  // stack buffer at sp + 0x0C, so reading both before setting either would give the label camera
  // the same point twice.
  EXPECT_EQ(targets_but_scale(),
            (std::vector<u32>{kMatchCamera, kGetFlags, kSetFlags, kGetViewport, kSetViewport, kGetScissor,
                              kSetScissor, kGetNear, kSetNear, kGetFar, kSetFar, kGetPerspective, kSetPerspective,
                              kGetEye, kSetEye, kGetInterest, kSetInterest, kSetCurrent, kFog, kDrawLink,
                              kEndCurrent}));
  const u32 sp = f.calls_to(kGetFlags).at(0).sp;
  const auto arg2 = [&](u32 target) {
    const auto c = f.calls_to(target).at(0);
    return std::vector<u32>{c.arg(3), c.arg(4)};
  };
  EXPECT_EQ(arg2(kSetFlags), (std::vector<u32>{kLabelCObj, 0x80000001}));
  EXPECT_EQ(arg2(kGetViewport), (std::vector<u32>{kMatchCObj, sp + 0x20}));
  EXPECT_EQ(arg2(kSetViewport), (std::vector<u32>{kLabelCObj, sp + 0x20}));
  EXPECT_EQ(arg2(kGetScissor), (std::vector<u32>{kMatchCObj, sp + 0x18}));
  EXPECT_EQ(arg2(kSetScissor), (std::vector<u32>{kLabelCObj, sp + 0x18}));
  EXPECT_EQ(arg2(kGetEye), (std::vector<u32>{kMatchCObj, sp + 0x0C}));
  EXPECT_EQ(arg2(kSetEye), (std::vector<u32>{kLabelCObj, sp + 0x0C}));
  EXPECT_EQ(arg2(kGetInterest), (std::vector<u32>{kMatchCObj, sp + 0x0C}));
  EXPECT_EQ(arg2(kSetInterest), (std::vector<u32>{kLabelCObj, sp + 0x0C}));
  const auto persp = f.calls_to(kGetPerspective).at(0);
  // The first value lands at sp + 0x34 and the second at sp + 0x30. They must reach the setter as
  // 37.5 and then 1.75, so swapped buffers would be noticed.
  EXPECT_EQ((std::vector<u32>{persp.arg(3), persp.arg(4), persp.arg(5)}),
            (std::vector<u32>{kMatchCObj, sp + 0x34, sp + 0x30}));
  const auto set_persp = f.calls_to(kSetPerspective).at(0);
  EXPECT_EQ(set_persp.arg(3), kLabelCObj);
  EXPECT_EQ((std::vector<f64>{set_persp.farg(1), set_persp.farg(2)}), (std::vector<f64>{37.5, 1.75}));
  EXPECT_EQ(f.calls_to(kSetNear).at(0).arg(3), kLabelCObj);
  EXPECT_EQ(f.calls_to(kSetNear).at(0).farg(1), 0.25);
  EXPECT_EQ(f.calls_to(kSetFar).at(0).farg(1), 12345.0);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(word(kLabelCObj + 0x2C + 4 * i), 0xA0B0C0D0 + i);
  EXPECT_EQ(args_of(kSetCurrent, 3), (std::vector<u32>{kLabelCObj}));
  EXPECT_EQ(args_of(kFog, 3), (std::vector<u32>{0}));
  const auto draw = f.calls_to(kDrawLink).at(0);
  EXPECT_EQ((std::vector<u32>{draw.arg(3), draw.arg(4)}), (std::vector<u32>{kCamera, 7}));
}

TEST_F(HomeRunMainObject, LabelCameraWithoutAMatchCameraOrCurrentCamera) {
  constexpr u32 kMatchGObj = 0x80680000, kLabelCObj = 0x80682000;
  f.set_u32(kCamera + 0x28, kLabelCObj);
  for (const u32 s : {kSetFlags, kGetFlags, kEndCurrent, kFog, kDrawLink}) f.stub(s);
  struct Case {
    u32 match, match_cobj, current;
    bool copied, drawn;
  };
  // Copying needs both a match camera and a camera object inside it; drawing does not depend on
  // either. Only when the label camera cannot be made current are the fog, the drawing and the
  // closing call skipped.
  for (const Case& c : {Case{0, 0, 1, false, true}, Case{kMatchGObj, 0, 1, false, true},
                        Case{0, 0, 0, false, false}}) {
    f.clear_calls();
    f.set_u32(kMatchGObj + 0x28, c.match_cobj);
    f.stub(kMatchCamera, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.match; });
    f.stub(kSetCurrent, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.current; });
    call(kLabelCamera, {kCamera});
    // Reading the flags is the first step of the copy, so its count tells whether copying began at
    // all.
    EXPECT_EQ(f.calls_to(kGetFlags).size(), c.copied ? 1u : 0u);
    EXPECT_EQ(args_of(kSetCurrent, 3), (std::vector<u32>{kLabelCObj}));
    EXPECT_EQ(f.calls_to(kFog).size(), c.drawn ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kDrawLink).size(), c.drawn ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kEndCurrent).size(), c.drawn ? 1u : 0u);
  }
}

}  // namespace
}  // namespace stage_homerun_main_object_test
}  // namespace korv::game::stage_homerun_main_object_test
