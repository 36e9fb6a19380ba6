// The home-run stage in lockstep against guest code written from its steps at
// its guest addresses, in both floating-point modes: the main object's on-init
// over stage scales (the window's size check and its 64-slot bound) and the
// dirty rule's joint flags; the stage on-init (its
// flags and tripled right edges), the map-object creator over its entries
// (the on-init through a pointer with low bits set, a missing object), the
// start block's stretch and the start item; the main object's
// per-frame over camera positions and windows (each end's step, a full and a
// one-segment window, the backdrop's moves and its far-out stop), players,
// the padrow's landing and the start label; the label sets' on-init,
// per-frame and callback 3 at each of the four sets; the collision callback
// over owner kinds and contact codes, the landing flag and the label camera's
// render callback; the segment creator over
// indices and segments per marker (the looks, labels and values at the word
// and halfword limits, zero and -1 counts, the dirty rule's joint flags); the
// unit constants over
// languages and stage scales (the rounding to whole segments, the floor of
// one, zero and NaN scales), the distance over positions, segment counts and
// the US conversion (negative and NaN distances), the label creator's sizes
// and printed value, and the camera floor.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_homerun_lockstep();

namespace korv::game::stage_homerun_lockstep_test {
namespace stage_homerun_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

// Guest addresses of the routines under test. They are fixed by where the guest code is loaded, so
// they cannot be chosen freely like the data addresses below.
constexpr u32 kOnInit = 0x8021C754, kCreate = 0x8021C82C, kStartBlock = 0x8021C914, kStartItem = 0x8021ED74,
              kMainFrame = 0x8021D680, kSegment = 0x8021E500, kDistance = 0x8021EA30, kLabel = 0x8021EC58,
              kConstants = 0x8021EDD4, kCameraFloor = 0x8021EF10;
constexpr u32 kPerUnit = 0x804D6AD8, kPerMarker = 0x804D6ADC, kSpacing = 0x804D6AE0, kStretch = 0x804D6AE4;
constexpr u32 kScaleAt = 0x80B50000, kPosition = 0x80A00000, kText = 0x80A10000;
// These are slot numbers for set_answer, not guest values. Slots used together in one test must
// differ. Numbers from 11 up are defined inside the tests and partly reused between them, which
// works because googletest builds a new fixture for each test.
constexpr u32 kJapanese = 1, kUsEnglish = 2, kNewText = 3, kMade = 4;
constexpr u32 kP1 = 5, kP1Second = 6, kPadrow = 7, kSubject = 8, kStartText = 9, kNewSegment = 10;
constexpr u32 kMain = 0x80A30000, kMainGround = 0x80A31000, kWindow = 0x80A32000, kSegments = 0x80A40000,
              kPanels = 0x80A60000, kSubjectAt = 0x80A70000, kPadrowAt = 0x80B50010, kInterestAt = 0x80B50020,
              kWorldAt = 0x80B50030;
// Each segment object owns a block of 0x100 bytes, so segment(3) is at 0x80A40300.
constexpr u32 segment(u32 n) { return kSegments + 0x100 * n; }
constexpr u32 kMadeGObj = 0x80A20000, kMadeGround = 0x80A21000, kMadeJoint = 0x80A22000, kMadeChild = 0x80A23000;
constexpr u32 kConstantsAt = 0x804DF9E0 - 0x4000;  // the code's constants, through r2

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The stage scale: logged, then f1 from the test's word in both halves.
void stage_scale(rt::Cpu& c) {
  lk::stand_in<0x801C0498, 0>(c);
  const f64 s = f64(std::bit_cast<f32>(rt::read32(c, kScaleAt)));
  c.regs.fpr[1] = {s, s};
}

// f1 from the test's word at At, both halves, after the log.
template <u32 Target, u32 At>
void single_answer(rt::Cpu& c) {
  lk::stand_in<Target, 0>(c);
  const f64 x = f64(std::bit_cast<f32>(rt::read32(c, At)));
  c.regs.fpr[1] = {x, x};
}

// Three singles from the test's words at At into the vector r4 (or r5) points at.
template <u32 Target, u32 Ints, u32 Reg, u32 At>
void vector_answer(rt::Cpu& c) {
  const u32 out = c.regs.gpr[Reg];
  lk::stand_in<Target, Ints>(c);
  for (u32 i = 0; i < 3; ++i) rt::write32(c, out + 4 * i, rt::read32(c, At + 4 * i));
}

struct HomeRunLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  HomeRunLockstep() {
    bench.load(guest_code_stage_homerun_lockstep());
    bench.register_unit("vantor/gr/grhomerun");
    bench.register_port(0x801C0498, stage_scale, rk::f1);
    bench.register_port(0x8000AE58, lk::stand_in<0x8000AE58, 0, kJapanese>, rk::r3);
    bench.register_port(0x8000AE90, lk::stand_in<0x8000AE90, 0, kUsEnglish>, rk::r3);
    bench.register_port(0x803A6754, lk::stand_in<0x803A6754, 2, kNewText>, rk::r3);
    bench.register_port(0x803A6B98, lk::stand_in<0x803A6B98, 3, 0, 2>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    // The double 2^52 + 2^31, the usual PowerPC bias for converting a signed word. The 0.304788
    // follows at offset 8 and the singles from 0x10, in the order this guest code expects: 5.0,
    // the fourth, sits at 0x1C. A new constant belongs at the end, since inserting one moves all
    // that follow.
    rt::write64(cpu(), kConstantsAt, 0x4330000080000000ull);
    rt::write64(cpu(), kConstantsAt + 8, std::bit_cast<u64>(0.304788));
    const f32 singles[] = {0.0f,     1.0f,     0.5f,   5.0f, 8.0f,       13.0f, 0.2f,    -29.0f, 50.0f,
                           70.0f,    100.0f,   160.0f, 0.1f, 0.3280969f, 4.0f,  2400.0f, -1.0f,  0.85f,
                           2150.99f, 20000.0f, 1.5f,   3.0f, 30.0f,      1.4f,  2.0f,    64.0f};
    for (u32 i = 0; i < std::size(singles); ++i) put(kConstantsAt + 0x10 + 4 * i, singles[i]);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    // The log is emptied for each check, so it holds only the calls of the routine under test.
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(HomeRunLockstep, StageOnInitCreatorStartBlockAndItem) {
  constexpr u32 kParam = 11, kStageObject = 12, kPoint = 13;
  constexpr u32 kOffsetAt = 0x80B50040, kRightAt = 0x80B50050, kBlastAt = 0x80B50054, kTable = 0x803E8140;
  constexpr u32 kOnInitHook = 0x80700000;
  bench.register_port(0x801C49F8, lk::stand_in<0x801C49F8, 0, kParam>, rk::r3);
  for (const u32 t : {0x801C39C0u, 0x801C3BB4u}) bench.register_port(t, lk::stand_in<0, 0>, rk::none);
  bench.register_port(0x80224BF8, vector_answer<0x80224BF8, 1, 3, kOffsetAt>, rk::none);
  bench.register_port(0x80224A68, single_answer<0x80224A68, kRightAt>, rk::f1);
  bench.register_port(0x80224B38, single_answer<0x80224B38, kBlastAt>, rk::f1);
  bench.register_port(0x801C38AC, lk::stand_in<0x801C38AC, 0, 0, 1, true>, rk::none);
  bench.register_port(0x801C39B0, lk::stand_in<0x801C39B0, 0, 0, 1, true>, rk::none);
  bench.register_port(0x801C14D0, lk::stand_in<0x801C14D0, 1, kStageObject>, rk::r3);
  bench.register_port(0x803456A8, lk::stand_in<0x803456A8, 4>, rk::none);
  bench.register_port(0x8039069C, lk::stand_in<0x8039069C, 4>, rk::none);
  bench.register_port(0x8038FD54, lk::stand_in<0x8038FD54, 3>, rk::r3);
  // The creator reaches this hook through the pointer in the table entry, not by a fixed call, so
  // the hook needs an address of its own with a port on it.
  bench.register_port(kOnInitHook, lk::stand_in<kOnInitHook, 1>, rk::none);
  bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
  bench.register_port(0x801C2CF4, lk::stand_in<0x801C2CF4, 1, kPoint>, rk::r3);
  bench.register_port(0x8000B1CC, vector_answer<0x8000B1CC, 3, 5, kWorldAt>, rk::none);
  bench.register_port(0x8026BE84, lk::stand_in<0x8026BE84, 1, 0, 0, false, 3>, rk::none);
  struct Case {
    std::string what;
    u32 object, on_init, process, on_remove, flags;
    u8 stage_flags;
    f32 offset, right, blast, stretch;
  };
  // The stage flag bytes 0x0B and 0xF4 are bit complements, so each bit starts once set and once
  // clear. A right edge of 1.0e38 is still finite when tripled, at 3.0e38. The first on-init
  // pointer is the hook plus 3: a PowerPC branch through the count or link register drops the low
  // two bits, so 0x80700003 still lands on 0x80700000.
  const std::vector<Case> cases = {
      {"all entries", kMadeGObj, kOnInitHook + 3, 0x80710000, 0x80720000, 0, 0x0B, 10.0f, 100.0f, 250.0f, 0.5f},
      {"no entries", kMadeGObj, 0, 0, 0, 0x40, 0xF4, -3.5f, 1.0e38f, -2.0f, 0.9524625f},
      {"no object", 0, kOnInitHook, 0x80710000, 0, 0x800040, 0x00, 0.0f, 0.0f, 0.0f, 1.0416666f},
      {"kept matrix", kMadeGObj, kOnInitHook, 0, 0x80720000, 0x02000000, 0xFF, 1.0f, 2.0f, 3.0f, 2.0f}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Eleven entries of 20 bytes, all given the same pointers, so the result does not depend on
    // which entries the stage on-init asks for. Entry 4, used by the creator check, starts at
    // 0x803E8190.
    for (u32 i = 0; i < 11; ++i) {
      rt::write32(cpu(), kTable + 20 * i + 0x00, k.on_init);
      rt::write32(cpu(), kTable + 20 * i + 0x08, k.process);
      rt::write32(cpu(), kTable + 20 * i + 0x0C, k.on_remove);
    }
    rt::write32(cpu(), kMadeGObj + 0x28, kMadeJoint);
    rt::write32(cpu(), kMadeGObj + 0x2C, kMadeGround);
    // Nonzero starting values, so a field the code clears can be told from one it never touches.
    rt::write32(cpu(), kMadeGround + 0x08, 0x11);
    rt::write32(cpu(), kMadeGround + 0x0C, 0x22);
    rt::write32(cpu(), kMadeGround + 0x1C, 0x33);
    rt::write32(cpu(), kMadeGround + 0x14, 4);
    rt::write32(cpu(), kMadeJoint + 0x14, k.flags);
    // The three components start at 2, 3 and 4, all different, so a value read from or written to
    // the wrong axis shows.
    for (u32 a = 0; a < 3; ++a) put(kMadeJoint + 0x2C + 4 * a, 2.0f + a);
    rt::write8(cpu(), 0x8049E754, k.stage_flags);
    put(kOffsetAt, k.offset);
    put(kRightAt, k.right);
    put(kBlastAt, k.blast);
    put(kStretch, k.stretch);
    lk::set_answer(cpu(), kParam, 0x80AE0000);
    lk::set_answer(cpu(), kStageObject, k.object);
    lk::set_answer(cpu(), kPoint, 0x80AF0000);
    put(kWorldAt, 10.0f);
    put(kWorldAt + 4, 20.0f);
    put(kWorldAt + 8, 30.0f);
    // The creator, start block and start item are checked alone before the on-init that runs them,
    // so a mismatch in one of them is first reported under its own name.
    check(k.what + ", creator", kCreate, {4});
    check(k.what + ", start block", kStartBlock, {kMadeGObj});
    check(k.what + ", start item", kStartItem, {});
    // The on-init runs the unit's own constants, creator and start item.
    check(k.what + ", stage on-init", kOnInit, {});
  });
}

TEST_F(HomeRunLockstep, MainObjectOnInitOverScales) {
  constexpr u32 kAllocsAt = 0x80B50300, kMadeAt = 0x80B50400, kObjects = 0x80C00000, kArchiveAt = 0x80B50500;
  constexpr u32 kArchive = 15, kCamera = 16, kCObj = 17, kPublic = 18, kPart = 19;
  // Answers in turn from the word list at At (a count, then the answers).
  bench.register_port(
      0x8037F1E4,
      [](rt::Cpu& c) {
        // r3 carries both the first argument and the answer, so the call is logged before r3 is
        // replaced. The index does not wrap: each case lays down two answers, and a further call
        // would read whatever word comes after them.
        lk::stand_in<0x8037F1E4, 1>(c);
        const u32 n = rt::read32(c, kAllocsAt);
        c.regs.gpr[3] = rt::read32(c, kAllocsAt + 4 + 4 * n);
        rt::write32(c, kAllocsAt, n + 1);
      },
      rk::r3);
  bench.register_port(
      kCreate,
      [](rt::Cpu& c) {
        // Each call hands out the next object, 0x400 bytes further on, so the third is at
        // 0x80C00800. The objects must already be linked to their joints, which the loop over
        // twenty of them below sees to.
        lk::stand_in<0x8021C82C, 1>(c);
        const u32 n = rt::read32(c, kMadeAt);
        c.regs.gpr[3] = kObjects + 0x400 * n;
        rt::write32(c, kMadeAt, n + 1);
      },
      rk::r3);
  bench.register_port(0x801C2ED0, lk::stand_in<0x801C2ED0, 2>, rk::r3);
  bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
  bench.register_port(0x800580C8, lk::stand_in<0x800580C8, 3>, rk::none);
  bench.register_port(0x801C6324, lk::stand_in<0x801C6324, 0, kArchive>, rk::r3);
  bench.register_port(0x803901F0, lk::stand_in<0x803901F0, 3, kCamera>, rk::r3);
  bench.register_port(0x80013B14, lk::stand_in<0x80013B14, 1, kCObj>, rk::r3);
  bench.register_port(0x8036A154, lk::stand_in<0x8036A154, 1, 0, 2, true>, rk::none);
  bench.register_port(0x80390A70, lk::stand_in<0x80390A70, 3>, rk::none);
  bench.register_port(0x8039075C, lk::stand_in<0x8039075C, 3>, rk::none);
  bench.register_port(0x803A611C, lk::stand_in<0x803A611C, 6>, rk::none);
  bench.register_port(0x80380358, lk::stand_in<0x80380358, 2, kPublic>, rk::r3);
  bench.register_port(0x801C3FA4, lk::stand_in<0x801C3FA4, 2, kPart>, rk::r3);
  // The segment creator is replaced here, so its own arithmetic stays out of this check and its
  // calls only appear in the log with their index.
  bench.register_port(kSegment, lk::stand_in<kSegment, 1, kNewSegment>, rk::r3);
  struct Case {
    std::string what;
    f32 scale, stretch;
    u32 flags;
  };
  const std::vector<Case> cases = {{"scale 1", 1.0f, 0.9524625f, 0},
                                   {"scale 0.5", 0.5f, 1.0416666f, 0x40},
                                   {"scale 0.49", 0.49f, 1.0f, 0x800040},
                                   {"scale 0.4", 0.4f, 1.0f, 0},
                                   {"scale 2, kept matrices", 2.0f, 0.476f, 0x02000000}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kMain + 0x2C, kMainGround);
    rt::write32(cpu(), kMain + 0x28, kMadeJoint);
    rt::write32(cpu(), kMainGround + 0x14, 10);
    rt::write8(cpu(), kMainGround + 0x10, 0x21);
    // All bits of this byte start set, so a bit the on-init clears is visible.
    rt::write8(cpu(), kMainGround + 0xE8, 0xFF);
    rt::write32(cpu(), kMadeJoint + 0x14, k.flags);
    for (u32 a = 0; a < 3; ++a) put(kMadeJoint + 0x2C + 4 * a, 2.0f + a);
    // Both counters go back to zero for each case. Otherwise a later case would be answered from
    // beyond the two allocations and the twenty prepared objects.
    rt::write32(cpu(), kAllocsAt, 0);
    rt::write32(cpu(), kAllocsAt + 4, kWindow);
    rt::write32(cpu(), kAllocsAt + 8, kWindow + 0x200);
    // Each of the 64 slots gets its own junk value, so a slot the on-init leaves alone can be
    // recognised by number: slot 10 still reads 0xDEAD000A. The slots take 0x100 bytes and the
    // second allocation starts at 0x200, clear of them.
    for (u32 i = 0; i < 64; ++i) rt::write32(cpu(), kWindow + 4 * i, 0xDEAD0000 + i);
    rt::write32(cpu(), kMadeAt, 0);
    for (u32 n = 0; n < 20; ++n) {
      const u32 g = kObjects + 0x400 * n;
      rt::write32(cpu(), g + 0x28, g + 0x100);
      rt::write32(cpu(), g + 0x100 + 0x10, g + 0x200);
      // The object's joint is at 0x100 and that joint's child at 0x200. Both get the case's flags,
      // because the dirty rule is decided joint by joint from the word at 0x14.
      for (const u32 j : {g + 0x100, g + 0x200}) {
        rt::write32(cpu(), j + 0x14, k.flags);
        for (u32 a = 0; a < 3; ++a) put(j + 0x2C + 4 * a, 1.5f + a);
      }
    }
    // The answer is the address of a word that is itself a pointer, so the code has two levels to
    // follow.
    lk::set_answer(cpu(), kArchive, kArchiveAt);
    rt::write32(cpu(), kArchiveAt, 0x80B60000);
    lk::set_answer(cpu(), kCamera, 0x80B70000);
    lk::set_answer(cpu(), kCObj, 0x80B71000);
    lk::set_answer(cpu(), kPublic, 0x80B72000);
    lk::set_answer(cpu(), kPart, 0x80B73000);
    lk::set_answer(cpu(), kNewSegment, segment(3));
    put(kScaleAt, k.scale);
    put(kStretch, k.stretch);
    check(k.what, 0x8021CB20, {kMain});
  });
}

TEST_F(HomeRunLockstep, MainObjectPerFrameOverCameraAndWindow) {
  bench.register_port(0x801C57A4, lk::stand_in<0x801C57A4, 0, kP1>, rk::r3);
  bench.register_port(0x801C57C8, lk::stand_in<0x801C57C8, 0, kP1Second>, rk::r3);
  bench.register_port(0x80180AF4, lk::stand_in<0x80180AF4, 0, kPadrow>, rk::r3);
  bench.register_port(0x80086644, vector_answer<0x80086644, 2, 4, kPadrowAt>, rk::none);
  bench.register_port(0x80086B74, lk::stand_in<0x80086B74, 1, kSubject>, rk::r3);
  bench.register_port(0x8021EA30, lk::stand_in<0x8021EA30, 1>, rk::none);
  bench.register_port(0x8021EAF8, lk::stand_in<0x8021EAF8, 0>, rk::none);
  bench.register_port(0x8021EC58, lk::stand_in<0x8021EC58, 1, kStartText>, rk::r3);
  bench.register_port(0x8000B1CC, vector_answer<0x8000B1CC, 3, 5, kWorldAt>, rk::none);
  bench.register_port(0x800307AC, vector_answer<0x800307AC, 1, 3, kInterestAt>, rk::none);
  bench.register_port(0x801C4A08, lk::stand_in<0x801C4A08, 1>, rk::none);
  bench.register_port(0x8021E500, lk::stand_in<0x8021E500, 1, kNewSegment>, rk::r3);
  bench.register_port(0x800115F4, lk::stand_in<0x800115F4, 0>, rk::none);
  bench.register_port(0x801C2FE0, lk::stand_in<0x801C2FE0, 1>, rk::none);
  bench.register_port(0x80056758, lk::stand_in<0x80056758, 1, 0, 4>, rk::none);
  bench.register_port(0x800565DC, lk::stand_in<0x800565DC, 1>, rk::none);
  // Every segment gets a record at 0x80 that holds its own number at 0xC4. That halfword falls at
  // 0x144 from the segment, which is 0x44 into the next block and clear of the pointer at 0x2C
  // there.
  for (u32 n = 0; n < 128; ++n) {
    rt::write32(cpu(), segment(n) + 0x2C, segment(n) + 0x80);
    rt::write16(cpu(), segment(n) + 0x80 + 0xC4, u16(n));
  }
  struct Case {
    std::string what;
    f32 x;
    u32 first, count;  // the window's segments
    u32 p1, p1_second, padrow, label_joint, label;
    f32 padrow_y;
    u8 touch;
    f32 scale;
  };
  std::vector<Case> cases;
  // Every camera position meets every window. A window holds segments first to first + count - 1,
  // so 46+33 ends with segment 78, and 20+64 fills all the slots and leaves no zero behind the
  // last one.
  for (const f32 x : {0.0f, 10000.0f, 9000.0f, -5000.0f, 30000.0f, std::numeric_limits<f32>::quiet_NaN(), 1.0e12f})
    for (const auto& [first, count] : {std::pair{0u, 16u}, std::pair{46u, 33u}, std::pair{47u, 31u},
                                       std::pair{20u, 64u}, std::pair{5u, 1u}, std::pair{90u, 2u}}) {
      // NaN > 0 is false, so the one-segment window still runs with the NaN camera as well as with
      // 0 and -5000.
      if (count == 1 && x > 0.0f) continue;  // the one segment goes and the window is left empty
      cases.push_back({"x " + std::to_string(x) + " window " + std::to_string(first) + "+" + std::to_string(count), x,
                       first, count, 0x80A80000, 0, 0, 0, 0, 0.0f, 0x00, 1.0f});
    }
  // 0x80 and 0x7F are complements: the top bit alone is set in one and alone is clear in the
  // other. A NaN height fails every ordered comparison, which pins down which way the landing test
  // is written.
  for (const f32 y : {3.0f, 4.0f, std::numeric_limits<f32>::quiet_NaN()})
    for (const u8 touch : {u8(0x80), u8(0x7F)})
      cases.push_back({"padrow y " + std::to_string(y) + " touch " + std::to_string(touch), 500.0f, 0, 16, 0x80A80000,
                       0x80A90000, 0x80AA0000, 0, 0, y, touch, 1.0f});
  // Only player 1 is missing here, while the second player object, the padrow and the label joint
  // are present, so whatever the step does with those has to come out the same without player 1.
  cases.push_back({"no player 1", 0.0f, 0, 16, 0, 0x80A90000, 0x80AA0000, 0x80AB0000, 0, 3.0f, 0x80, 1.0f});
  // The next two cases differ only in the label pointer, null in the first and already set in the
  // second, with the joint present in both.
  cases.push_back({"start label made", 0.0f, 0, 16, 0x80A80000, 0, 0, 0x80AB0000, 0, 0.0f, 0, 1.0f});
  cases.push_back({"start label kept", 0.0f, 0, 16, 0x80A80000, 0, 0, 0x80AB0000, 0x80AC0000, 0.0f, 0, 1.0f});
  cases.push_back({"scale 0.5", 2000.0f, 0, 30, 0x80A80000, 0, 0, 0, 0, 0.0f, 0, 0.5f});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kMain + 0x2C, kMainGround);
    rt::write32(cpu(), kMainGround + 0xC4, kWindow);
    // Slots past the count are zero. The whole window is rewritten for each case because the step
    // may move its ends.
    for (u32 i = 0; i < 64; ++i) rt::write32(cpu(), kWindow + 4 * i, i < k.count ? segment(k.first + i) : 0);
    for (u32 p = 0; p < 4; ++p) {
      const u32 g = kPanels + 0x200 * p;
      rt::write32(cpu(), kMainGround + 0xD8 + 4 * p, g);
      rt::write32(cpu(), g + 0x28, g + 0x100);
      // Only the third panel starts with flag 0x40, so the panels do not all take the same way
      // through the joint flags.
      rt::write32(cpu(), g + 0x100 + 0x14, p == 2 ? 0x40u : 0u);
    }
    rt::write32(cpu(), kMainGround + 0xCC, k.label);
    rt::write32(cpu(), kMainGround + 0xD0, k.label_joint);
    rt::write8(cpu(), kMainGround + 0xE8, k.touch);
    for (u32 o = 0; o < 16; o += 4) rt::write32(cpu(), kSubjectAt + o, 0);
    put(kInterestAt, k.x);
    put(kPadrowAt, 700.0f);
    put(kPadrowAt + 4, k.padrow_y);
    put(kWorldAt, 10.0f);
    put(kWorldAt + 4, 20.0f);
    put(kWorldAt + 8, 30.0f);
    put(kScaleAt, k.scale);
    put(kStretch, 0.9524625f);
    lk::set_answer(cpu(), kP1, k.p1);
    lk::set_answer(cpu(), kP1Second, k.p1_second);
    lk::set_answer(cpu(), kPadrow, k.padrow);
    lk::set_answer(cpu(), kSubject, kSubjectAt);
    lk::set_answer(cpu(), kStartText, 0x80AD0000);
    // The highest segment in any window is 91, from 90+2, so segment 120 in a slot can only be one
    // that was newly made.
    lk::set_answer(cpu(), kNewSegment, segment(120));
    check(k.what, kMainFrame, {kMain});
  });
}

TEST_F(HomeRunLockstep, LabelSetsAtEachOfTheirAddresses) {
  bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
  bench.register_port(0x801C3FA4, lk::stand_in<0x801C3FA4, 2, kMade>, rk::r3);
  bench.register_port(0x8021EC58, lk::stand_in<0x8021EC58, 1, kStartText>, rk::r3);
  bench.register_port(0x8000B1CC, vector_answer<0x8000B1CC, 3, 5, kWorldAt>, rk::none);
  bench.register_port(0x803A5CC4, lk::stand_in<0x803A5CC4, 1>, rk::none);
  struct Case {
    std::string what;
    u32 joint, label;
    u16 value;
    f32 stretch, scale;
  };
  // The value is a halfword. 0x8000 and 0xFFFF would read as -32768 and -1 if it were
  // sign-extended, and as 32768 and 65535 if not.
  const std::vector<Case> cases = {{"first frame", 0x80AB0000, 0, 300, 0.9524625f, 1.0f},
                                   {"label made", 0x80AB0000, 0x80AC0000, 300, 0.9524625f, 1.0f},
                                   {"no joint", 0, 0, 0x8000, 1.0f, 1.0f},
                                   {"high value", 0x80AB0000, 0, 0xFFFF, 1.0416666f, 1.3f}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The four sets of callbacks lie 0x184 bytes apart with the same layout inside. For the first,
    // the on-init is at 0x8021DEF0, the per-frame at 0x8021DF50 and callback 3 at 0x8021E008.
    for (const u32 base : {0x8021DEB4u, 0x8021E038u, 0x8021E1BCu, 0x8021E340u}) {
      const std::string at = fmt::format(" at {:08X}", base);
      rt::write32(cpu(), kMadeGObj + 0x2C, kMadeGround);
      rt::write32(cpu(), kMadeGround + 0x14, 7);
      // Junk in the label pointer makes it visible whether the on-init writes that field.
      rt::write32(cpu(), kMadeGround + 0xC8, 0x99999999);
      lk::set_answer(cpu(), kMade, k.joint);
      check(k.what + at + ", on-init", base + 0x3C, {kMadeGObj});
      // The label pointer and value go in after the on-init check and before the per-frame one, so
      // the per-frame step starts from the case's state and not from what the on-init left.
      rt::write32(cpu(), kMadeGround + 0xC8, k.label);
      rt::write16(cpu(), kMadeGround + 0xC6, k.value);
      put(kWorldAt, 10.0f);
      put(kWorldAt + 4, 20.0f);
      put(kWorldAt + 8, 30.0f);
      put(kStretch, k.stretch);
      put(kScaleAt, k.scale);
      lk::set_answer(cpu(), kStartText, 0x80AD0000);
      check(k.what + at + ", per-frame", base + 0x9C, {kMadeGObj});
      check(k.what + at + ", callback 3", base + 0x154, {kMadeGObj});
    }
  });
}

TEST_F(HomeRunLockstep, CollisionLandingAndLabelCamera) {
  constexpr u32 kMainAnswer = 11, kMatch = 12, kFlags = 13, kCurrent = 14;
  constexpr u32 kColl = 0x80B60000, kNearAt = 0x80B50060, kFarAt = 0x80B50064, kLensAt = 0x80B50068;
  bench.register_port(0x801C2BA4, lk::stand_in<0x801C2BA4, 1, kMainAnswer>, rk::r3);
  bench.register_port(0x80180AF4, lk::stand_in<0x80180AF4, 0, kPadrow>, rk::r3);
  bench.register_port(0x80030A50, lk::stand_in<0x80030A50, 0, kMatch>, rk::r3);
  bench.register_port(0x8036A250, lk::stand_in<0x8036A250, 1, kFlags>, rk::r3);
  for (const u32 t : {0x8036A258u, 0x8036A02Cu, 0x8036A0E4u, 0x80369FD8u, 0x80369FF4u, 0x803687F0u, 0x80368718u,
                      0x80368784u, 0x803686ACu})
    bench.register_port(t, lk::stand_in<0, 2>, rk::none);
  bench.register_port(0x80369F88, single_answer<0x80369F88, kNearAt>, rk::f1);
  bench.register_port(0x80369FB0, single_answer<0x80369FB0, kFarAt>, rk::f1);
  bench.register_port(0x80369FA0, lk::stand_in<0x80369FA0, 1, 0, 1, true>, rk::none);
  bench.register_port(0x80369FC8, lk::stand_in<0x80369FC8, 1, 0, 1, true>, rk::none);
  bench.register_port(
      0x8036A1B8,
      [](rt::Cpu& c) {
        const u32 fov = c.regs.gpr[4], aspect = c.regs.gpr[5];
        lk::stand_in<0x8036A1B8, 3>(c);
        rt::write32(c, fov, rt::read32(c, kLensAt));
        rt::write32(c, aspect, rt::read32(c, kLensAt + 4));
      },
      rk::none);
  bench.register_port(0x8036A154, lk::stand_in<0x8036A154, 1, 0, 2, true>, rk::none);
  bench.register_port(0x80368458, lk::stand_in<0x80368458, 1, kCurrent>, rk::r3);
  bench.register_port(0x8037D970, lk::stand_in<0x8037D970, 1>, rk::none);
  bench.register_port(0x80390ED0, lk::stand_in<0x80390ED0, 2>, rk::none);
  bench.register_port(0x80368608, lk::stand_in<0x80368608, 0>, rk::none);
  struct Case {
    std::string what;
    u32 main, record, contact, owner, match, match_cobj, current;
    u8 kind_byte, touch;
  };
  std::vector<Case> cases;
  // 0x08 and 0xF7 are complements, 0x88 adds the top bit to 0x08, 0x0F adds the three bits below,
  // and 0x10 is the next bit up, so together they show which bits of the kind byte count. Contact
  // 0x101 has the same low byte as 1, which tells a word comparison from a byte one.
  for (const u8 kind_byte : {u8(0x08), u8(0x88), u8(0x0F), u8(0x10), u8(0xF7), u8(0x00)})
    for (const u32 contact : {1u, 0u, 2u, 0x101u})
      for (const u32 owner : {0x80AA0000u, 0x80AA0004u})
        cases.push_back({"kind byte " + std::to_string(kind_byte) + " contact " + std::to_string(contact) + " owner " +
                             std::to_string(owner),
                         kMain, kMainGround, contact, owner, 0x80B70000, 0x80B71000, 1, kind_byte, 0x41});
  // These two cases also cover the label camera's missing pieces: the first has no match at all,
  // the second a match whose pointer at 0x28 is null.
  cases.push_back({"no main object", 0, kMainGround, 1, 0x80AA0000, 0, 0x80B71000, 0, 0x08, 0x00});
  cases.push_back({"main object without record", kMain, 0, 1, 0x80AA0000, 0x80B70000, 0, 1, 0x3C, 0x80});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kMain + 0x2C, k.record);
    rt::write8(cpu(), kMainGround + 0xE8, k.touch);
    rt::write8(cpu(), kColl + 0x34, k.kind_byte);
    rt::write32(cpu(), kColl, k.owner);
    lk::set_answer(cpu(), kMainAnswer, k.main);
    // The padrow is always 0x80AA0000, so of the two owners in the table one is the padrow itself
    // and the other differs by 4.
    lk::set_answer(cpu(), kPadrow, 0x80AA0000);
    // The four listed arguments fill r3 to r6 under the PowerPC calling convention. The contact
    // code is the fifth, so it is placed in r7 by hand.
    cpu().regs.gpr[7] = k.contact;
    check(k.what + ", collision", 0x8021E994, {0x11, 0x22, kColl, 0x44});
    // The collision check may have run with a null record, so the record pointer is put back
    // before the landing check.
    rt::write32(cpu(), kMain + 0x2C, kMainGround);
    // The low byte varies with the case under a fixed upper part, 0x123456, so a change to bits
    // outside that byte shows as well.
    rt::write32(cpu(), 0x8049E74C, 0x12345600u | k.kind_byte);
    check(k.what + ", landing", 0x8021EAF8, {});
    rt::write32(cpu(), 0x80B80000 + 0x28, 0x80B81000);
    // The guards keep the set-up from writing near address zero in the cases that have no match or
    // no camera behind it.
    if (k.match != 0) rt::write32(cpu(), k.match + 0x28, k.match_cobj);
    if (k.match_cobj != 0)
      for (u32 o = 0x2C; o < 0x38; o += 4) rt::write32(cpu(), k.match_cobj + o, 0x10101010 * (o >> 2));
    lk::set_answer(cpu(), kMatch, k.match);
    lk::set_answer(cpu(), kFlags, 0x55AA);
    lk::set_answer(cpu(), kCurrent, k.current);
    put(kNearAt, 0.5f);
    put(kFarAt, 9000.0f);
    put(kLensAt, 45.0f);
    put(kLensAt + 4, 1.3333334f);
    check(k.what + ", label camera", 0x8021EB10, {0x80B80000});
  });
}

TEST_F(HomeRunLockstep, SegmentCreatorOverIndicesAndCounts) {
  // The object creator is replaced, so each case starts from the object, joint and child laid out
  // below and no table entry is needed.
  bench.register_port(kCreate, lk::stand_in<kCreate, 1, kMade>, rk::r3);
  struct Case {
    std::string what;
    u32 index, per_marker, flags;
    f32 spacing, stretch;
  };
  std::vector<Case> cases;
  // A signed word division has no defined result for a zero divisor or for -2147483648 by -1, and
  // the grid holds both: a count of 0 with each index, and index 0x80000000 with count 0xFFFFFFFF.
  // Index 0x10001 becomes 1 when cut to a halfword, which separates word from halfword uses of the
  // index.
  for (const u32 n : {2u, 1u, 3u, 0u, 0xFFFFFFFFu, 0x80000000u})
    for (const u32 i :
         {0u, 1u, 2u, 5u, 9u, 0x7FFFu, 0xFFFFu, 0x10001u, 0xFFFFFFFFu, 0xFFFFFFFBu, 0x80000000u, 0x7FFFFFFFu})
      cases.push_back({"n " + std::to_string(i32(n)) + " i " + std::to_string(i32(i)), i, n, 0, 100.0f, 0.9524625f});
  for (const u32 flags : {0x40u, 0x800040u, 0x02000000u})
    cases.push_back({"flags " + std::to_string(flags), 3, 3, flags, 50.0f, 1.0416666f});
  // 3.0e9 is beyond the largest signed word, 2147483647, even before the index of 7 comes in. -7.5
  // is negative with a fraction, and 65536 has an all-zero low halfword.
  for (const f32 spacing : {3.0e9f, -7.5f, 65536.0f})
    cases.push_back({"spacing " + std::to_string(spacing), 7, 2, 0, spacing, 0.5f});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kPerMarker, k.per_marker);
    put(kSpacing, k.spacing);
    put(kStretch, k.stretch);
    put(kScaleAt, 1.25f);
    lk::set_answer(cpu(), kMade, kMadeGObj);
    rt::write32(cpu(), kMadeGObj + 0x28, kMadeJoint);
    rt::write32(cpu(), kMadeGObj + 0x2C, kMadeGround);
    // The made joint has a child, and both carry the case's flags and the same three components,
    // so a step meant for one of them shows if it is applied to the other.
    rt::write32(cpu(), kMadeJoint + 0x10, kMadeChild);
    for (const u32 j : {kMadeJoint, kMadeChild}) {
      rt::write32(cpu(), j + 0x14, k.flags);
      for (u32 a = 0; a < 3; ++a) put(j + 0x2C + 4 * a, 2.0f + a);
    }
    check(k.what, kSegment, {k.index});
  });
}

TEST_F(HomeRunLockstep, UnitConstantsOverLanguagesAndScales) {
  struct Case {
    std::string what;
    u32 japanese;
    f32 scale;
  };
  std::vector<Case> cases;
  // Zero, negative, tiny and NaN scales stand beside ordinary ones so that the rounding to whole
  // segments and its floor of one are reached from both sides.
  for (const u32 japanese : {0u, 1u})
    for (const f32 scale : {1.0f, 4.0f, 0.37f, 1.3f, 0.0f, -2.0f, 1.0e-30f, kNaN})
      cases.push_back({"language " + std::to_string(japanese) + " scale " + std::to_string(scale), japanese, scale});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), kJapanese, k.japanese);
    put(kScaleAt, k.scale);
    // The four results are overwritten before each run, so one the routine skips keeps 0xDEADBEEF
    // and not a plausible value from the previous case.
    for (const u32 a : {kPerUnit, kPerMarker, kSpacing, kStretch}) rt::write32(cpu(), a, 0xDEADBEEF);
    check(k.what, kConstants, {});
  });
}

TEST_F(HomeRunLockstep, DistanceOverPositionsCountsAndUnits) {
  struct Case {
    std::string what;
    u32 us, per_marker;
    f32 x, stretch, scale;
  };
  std::vector<Case> cases;
  // The US answer picks between the two units, and every position is run with both. The last
  // count, 0xFFFFFFFD, is -3 as a signed word and is named that way.
  for (const u32 us : {0u, 1u})
    for (const f32 x : {1000.0f, 66.0f, 10.0f, -5.0f, 3.0e38f, kNaN})
      for (const u32 n : {2u, 3u, 0u, 0xFFFFFFFDu})
        cases.push_back({"us " + std::to_string(us) + " x " + std::to_string(x) + " n " + std::to_string(i32(n)), us, n,
                         x, 0.9524625f, 1.0f});
  cases.push_back({"large scale", 1, 1, 1.0e6f, 0.476f, 4.0f});
  // A stretch of zero is outside the grid above, where it stays at 0.9524625. Dividing by it gives
  // an infinity or NaN in IEEE arithmetic, not a trap by default.
  cases.push_back({"zero stretch", 0, 2, 100.0f, 0.0f, 1.0f});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), kUsEnglish, k.us);
    rt::write32(cpu(), kPerMarker, k.per_marker);
    put(kStretch, k.stretch);
    put(kSpacing, 100.0f);
    put(kScaleAt, k.scale);
    put(kPosition, k.x);
    check(k.what, kDistance, {kPosition});
  });
}

TEST_F(HomeRunLockstep, LabelSizesAndPrintedValue) {
  struct Case {
    std::string what;
    u32 value;
    f32 stretch, scale;
  };
  std::vector<Case> cases;
  // Stretch and scale vary as pairs, so each value is printed with ordinary sizes, with both
  // factors changed, and with a NaN stretch.
  for (const u32 value : {0u, 300u, 0x8000u, 0xFFFFu})
    for (const auto& [k, s] : {std::pair{0.9524625f, 1.0f}, std::pair{1.0416666f, 1.3f}, std::pair{kNaN, 1.0f}})
      cases.push_back({"value " + std::to_string(value) + " k " + std::to_string(k), value, k, s});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), kNewText, kText);
    // The pattern covers the first 0x50 bytes of the text object, so the sizes the creator stores
    // stand out from bytes it does not write.
    for (u32 o = 0; o < 0x50; o += 4) rt::write32(cpu(), kText + o, 0x77777777);
    put(kStretch, k.stretch);
    put(kScaleAt, k.scale);
    check(k.what, kLabel, {k.value});
  });
}

TEST_F(HomeRunLockstep, CameraFloorIsFiveScales) {
  struct Case {
    std::string what;
    f32 scale;
  };
  // 3.0e38 is a valid single, but five times it is 1.5e39, past the limit of about 3.4e38, so this
  // case covers the overflow.
  const std::vector<Case> cases = {{"one", 1.0f}, {"odd", 1.37f}, {"huge", 3.0e38f}, {"nan", kNaN}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(kScaleAt, k.scale);
    check(k.what, kCameraFloor, {});
  });
}

}  // namespace
}  // namespace stage_homerun_lockstep_test
}  // namespace korv::game::stage_homerun_lockstep_test
