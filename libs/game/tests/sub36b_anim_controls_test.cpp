// The map objects' per-joint animation controls on the port fixture: the
// joint lookup, the walk's arguments per control (descend flag, kind mask,
// callback, form code, variadic word or double with CR bit 6), the two
// request functions with the frame rounded to single, the repeat range and
// the unit's two callbacks.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ppc/fp_single.h"
#include "sub36b_fixture.h"

namespace korv::game::sub36b {
namespace {

using testing::PortFixture;

constexpr u32 fn_801C6EE4 = 0x801C6EE4;
constexpr u32 fn_801C6F2C = 0x801C6F2C;
constexpr u32 grAnime_801C775C = 0x801C775C;
constexpr u32 grAnime_801C77FC = 0x801C77FC;
constexpr u32 grAnime_801C787C = 0x801C787C;
constexpr u32 grAnime_801C78FC = 0x801C78FC;
constexpr u32 grAnime_801C7980 = 0x801C7980;
constexpr u32 grAnime_801C7A04 = 0x801C7A04;
constexpr u32 grAnime_801C7A94 = 0x801C7A94;
constexpr u32 grAnime_801C7B24 = 0x801C7B24;
constexpr u32 grAnime_801C7BA0 = 0x801C7BA0;
constexpr u32 TUL_AObjClearFlags = 0x80364038;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_AObjSetRewindFrame = 0x8036531C;
constexpr u32 TUL_AObjSetEndFrame = 0x8036532C;
constexpr u32 TUL_JObjReqAnimByFlags = 0x8036F718;
constexpr u32 TUL_JObjReqAnimAllByFlags = 0x8036F7B0;
// Two adjacent guest words that carry the repeat range as singles from grAnime_801C775C to its
// callback fn_801C6EE4, because the walk call itself passes no range.
constexpr u32 kRewind = 0x804D6958;
constexpr u32 kEnd = 0x804D695C;

constexpr u32 kGObj = 0x80700000;
constexpr u32 kJoint = 0x80701000;
constexpr u32 kNoJoint = 99;  // a joint number that names no joint

// bits is the caller's selection in r5, mask is what the walk must receive for it, and request is
// the flag word the two request functions must receive instead.
struct KindCase {
  u32 bits;
  u32 mask;
  u32 request;
};
// Bits 1, 2 and 4 each add their own part and the parts are ORed: 7 gives 0x220 | 0x7484 | 0x100 =
// 0x77A4. Higher bits are ignored, so 8 gives 0 and 0xFB counts as 3. A mask of 0 is still passed
// on.
const KindCase kKinds[] = {
    {1, 0x220, 0x81}, {2, 0x7484, 0x416}, {4, 0x100, 0x08}, {7, 0x77A4, 0x49F}, {5, 0x320, 0x89},
    {0, 0, 0},        {8, 0, 0},          {0xFB, 0x76A4, 0x497},
};

struct Bench {
  PortFixture f;
  std::function<void(rt::Cpu&)> on_walk;
  Bench() {
    f.register_unit("vantor/gr/granime");
    for (const u32 fn : {grAnime_801C775C, grAnime_801C77FC, grAnime_801C787C, grAnime_801C78FC, grAnime_801C7980,
                         grAnime_801C7A04, grAnime_801C7A94})
      plant_sites(f, fn, {Ground_801C3FA4, grAnime_801C752C});
    plant_sites(f, grAnime_801C7B24, {Ground_801C3FA4, TUL_JObjReqAnimAllByFlags});
    plant_sites(f, grAnime_801C7BA0, {Ground_801C3FA4, TUL_JObjReqAnimByFlags});
    plant_sites(f, fn_801C6F2C, {TUL_AObjSetFlags});
    plant_sites(f, fn_801C6EE4, {TUL_AObjSetFlags, TUL_AObjSetRewindFrame, TUL_AObjSetEndFrame});
    // Joint lookup: r4 is the joint number, and kNoJoint gives the null result that must end a
    // control early.
    f.stub(Ground_801C3FA4, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == kNoJoint ? 0 : kJoint; });
    f.stub(grAnime_801C752C, [this](rt::Cpu& c) {
      if (on_walk) on_walk(c);
    });
    for (const u32 t : {TUL_JObjReqAnimByFlags, TUL_JObjReqAnimAllByFlags, TUL_AObjSetFlags,
                        TUL_AObjSetRewindFrame, TUL_AObjSetEndFrame})
      f.stub(t);
    // Markers that show whether a control touched the stored range.
    f.set_u32(kRewind, 0xAAAAAAAA);
    f.set_u32(kEnd, 0xBBBBBBBB);
  }
  // Loads all the argument registers a control might take: object, joint number and kind bits in
  // r3 to r5, doubles in f1 and f2. Repeated runs on one bench add to the same call log.
  mem::WriteLog run(u32 fn, u32 joint, u32 bits, f64 f1 = 0.0, f64 f2 = 0.0) {
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = kGObj;
    c.regs.gpr[4] = joint;
    c.regs.gpr[5] = bits;
    c.regs.fpr[1].ps0 = f1;
    c.regs.fpr[2].ps0 = f2;
    c.regs.cr = 0x02000000;  // CR bit 6 set on entry: a port must set it as it means it
    return f.call(fn);
  }
};

// descend is the walk's second argument, form its fifth, and frame the control's stack frame in
// bytes. Form 0 adds no further argument, 3 adds a word and 1 adds a double.
struct WalkCase {
  u32 fn;
  u32 descend;
  u32 callback;
  u32 form;
  u32 frame;
};

TEST(JointAnimControls, EachControlWalksWithItsCallbackAndForm) {
  // The controls come in pairs that differ in the descend flag alone.
  const WalkCase cases[] = {
      {grAnime_801C77FC, 1, fn_801C6F2C, 0, 32},       {grAnime_801C787C, 0, fn_801C6F2C, 0, 32},
      {grAnime_801C78FC, 1, TUL_AObjClearFlags, 3, 32}, {grAnime_801C7980, 0, TUL_AObjClearFlags, 3, 32},
      {grAnime_801C7A04, 1, TUL_AObjSetRate, 1, 40},    {grAnime_801C7A94, 0, TUL_AObjSetRate, 1, 40},
  };
  const f64 rate = 0.1;  // not a single: it goes on as received
  for (const WalkCase& w : cases) {
    for (const KindCase& k : kKinds) {
      SCOPED_TRACE(hex(w.fn) + " kinds " + std::to_string(k.bits));
      Bench b;
      b.run(w.fn, 5, k.bits, rate);
      const auto& calls = b.f.calls();
      ASSERT_EQ(targets_of(calls), (std::vector<u32>{Ground_801C3FA4, grAnime_801C752C}));
      EXPECT_EQ(calls[0].arg(3), kGObj);
      EXPECT_EQ(calls[0].arg(4), 5u);
      EXPECT_EQ(calls[0].lr, site(w.fn, 0));
      EXPECT_EQ(calls[0].sp, testing::kStackTop - w.frame);
      const testing::StubCall& walk = calls[1];
      // The five fixed arguments fill r3 to r7, which is why the variadic word of form 3 is looked
      // for in r8.
      EXPECT_EQ(std::vector<u32>(walk.r.begin(), walk.r.begin() + 5),
                (std::vector<u32>{kJoint, w.descend, k.mask, w.callback, w.form}));
      if (w.form == 3) {
        EXPECT_EQ(walk.arg(8), 0x20000000u);
      }
      // In the PowerPC calling convention, CR bit 6 tells a variadic callee whether floating-point
      // registers carry arguments. It is set on entry, so forms 0 and 3 pass only if the control
      // clears it.
      EXPECT_EQ(walk.float_args(), w.form == 1);
      if (w.form == 1) {
        // Compared as bits: rounding to single would turn 0.1 into 0.10000000149011612.
        EXPECT_EQ(std::bit_cast<u64>(walk.farg(1)), std::bit_cast<u64>(rate));
      }
      EXPECT_EQ(walk.lr, site(w.fn, 1));
      EXPECT_EQ(b.f.cpu().regs.gpr[1], testing::kStackTop);
    }
  }
}

// Rounds to single and widens again, so 0.1 changes slightly, -3.0 stays and 1e300 becomes
// infinity.
f64 single(f64 v) { return f64(f32(v)); }

TEST(JointAnimControls, RestartsRequestWithTheFrameRoundedToSingle) {
  const f64 nan = std::bit_cast<f64>(0x7FF8000000000001ull);
  const f64 frames[] = {0.1, -3.0, 1e300, nan};
  for (const auto& [fn, request] : {std::pair{grAnime_801C7B24, TUL_JObjReqAnimAllByFlags},
                                    std::pair{grAnime_801C7BA0, TUL_JObjReqAnimByFlags}}) {
    for (const KindCase& k : kKinds) {
      for (const f64 frame : frames) {
        SCOPED_TRACE(hex(fn) + " kinds " + std::to_string(k.bits) + " frame " + std::to_string(frame));
        Bench b;
        b.run(fn, 2, k.bits, frame);
        const auto& calls = b.f.calls();
        ASSERT_EQ(targets_of(calls), (std::vector<u32>{Ground_801C3FA4, request}));
        EXPECT_EQ(calls[1].arg(3), kJoint);
        EXPECT_EQ(calls[1].arg(4), k.request);
        // True only for the NaN, which is expected with its bits unchanged. Its lowest bit would
        // be lost in a trip through single, so single() cannot supply the expected value.
        const f64 want = frame != frame ? frame : single(frame);
        EXPECT_EQ(std::bit_cast<u64>(calls[1].farg(1)), std::bit_cast<u64>(want));
        EXPECT_EQ(calls[1].lr, site(fn, 1));
        EXPECT_EQ(calls[1].sp, testing::kStackTop - 40);
      }
    }
  }
}

// The lookup must be the sole call in all nine controls. For the repeat range, the null check must
// also come before the two stores, or the markers would be gone.
TEST(JointAnimControls, AJointNumberWithoutAJointDoesNothingMore) {
  for (const u32 fn : {grAnime_801C775C, grAnime_801C77FC, grAnime_801C787C, grAnime_801C78FC, grAnime_801C7980,
                       grAnime_801C7A04, grAnime_801C7A94, grAnime_801C7B24, grAnime_801C7BA0}) {
    SCOPED_TRACE(hex(fn));
    Bench b;
    b.run(fn, kNoJoint, 7, 2.0, 3.0);
    EXPECT_EQ(targets_of(b.f.calls()), (std::vector<u32>{Ground_801C3FA4}));
    EXPECT_EQ(rt::read32(b.f.cpu(), kRewind), 0xAAAAAAAAu);
    EXPECT_EQ(rt::read32(b.f.cpu(), kEnd), 0xBBBBBBBBu);
  }
}

TEST(JointAnimRepeatRange, StoresTheRangeAsSinglesBeforeEachWalk) {
  Bench b;
  // Four words in the end: a rewind and end pair from each of the two walks.
  std::vector<u32> seen;  // the two singles as each walk finds them
  b.on_walk = [&seen](rt::Cpu& c) {
    seen.push_back(rt::read32(c, kRewind));
    seen.push_back(rt::read32(c, kEnd));
  };
  // 0.1 is no single, 1e-50 below the singles' range: both stored as the store instruction writes them.
  const mem::WriteLog first = b.run(grAnime_801C775C, 3, 2, 0.1, 1e-50);
  // Reuses the bench, so the second walk must find the new range and not the first one's.
  b.run(grAnime_801C775C, 3, 4, 40.0, 10.0);  // an end below the rewind frame goes on as it is
  std::vector<std::string> stores;
  for (const mem::WriteLogEntry& e : first)
    if (e.addr == kRewind || e.addr == kEnd) stores.push_back(testing::store_texts({e})[0]);
  // The expected bits come from the store conversion, not from a C++ cast, as the two need not
  // agree for a value like 1e-50.
  const u32 rewind = ppc::stfs_bits(0.1);
  const u32 end = ppc::stfs_bits(1e-50);
  EXPECT_EQ(stores, (std::vector<std::string>{"804D6958: " + hex(rewind), "804D695C: " + hex(end)}));
  // 0x42200000 is 40.0 and 0x41200000 is 10.0, so the second range is neither swapped nor clamped.
  EXPECT_EQ(seen, (std::vector<u32>{rewind, end, 0x42200000, 0x41200000}));
  const auto walks = b.f.calls_to(grAnime_801C752C);
  ASSERT_EQ(walks.size(), 2u);
  EXPECT_EQ(std::vector<u32>(walks[0].r.begin(), walks[0].r.begin() + 5),
            (std::vector<u32>{kJoint, 1, 0x7484, fn_801C6EE4, 0}));
  EXPECT_FALSE(walks[0].float_args());
  EXPECT_EQ(walks[1].arg(5), 0x100u);
  EXPECT_EQ(walks[0].sp, testing::kStackTop - 56);
  EXPECT_EQ(walks[0].lr, site(grAnime_801C775C, 1));
}

// The walk's callbacks get the AObj in r3. fn_801C6F2C sets the flag 0x20000000; fn_801C6EE4 does
// the same and then passes on the range read from kRewind and kEnd.
TEST(JointAnimCallbacks, SetTheRepeatFlagAndTheStoredRange) {
  Bench b;
  b.f.cpu().regs.gpr[3] = 0x80702000;
  b.f.call(fn_801C6F2C);
  ASSERT_EQ(targets_of(b.f.calls()), (std::vector<u32>{TUL_AObjSetFlags}));
  EXPECT_EQ(b.f.calls()[0].arg(3), 0x80702000u);
  EXPECT_EQ(b.f.calls()[0].arg(4), 0x20000000u);
  EXPECT_EQ(b.f.calls()[0].lr, site(fn_801C6F2C, 0));
  EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - 8);

  Bench r;
  r.f.set_f32(kRewind, 7.75f);
  r.f.set_u32(kEnd, 0x7F800001);  // a signalling NaN widens as a single load widens it
  r.f.cpu().regs.gpr[3] = 0x80703000;
  r.f.call(fn_801C6EE4);
  const auto& calls = r.f.calls();
  ASSERT_EQ(targets_of(calls), (std::vector<u32>{TUL_AObjSetFlags, TUL_AObjSetRewindFrame, TUL_AObjSetEndFrame}));
  // r3 does not survive a call in this calling convention, so the callback has to keep the AObj
  // and load it again for each of the three calls.
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(calls[k].arg(3), 0x80703000u);
    EXPECT_EQ(calls[k].lr, site(fn_801C6EE4, k));
    EXPECT_EQ(calls[k].sp, testing::kStackTop - 24);
  }
  EXPECT_EQ(calls[0].arg(4), 0x20000000u);
  EXPECT_EQ(calls[1].farg(1), 7.75);
  // Widening moves the fraction up 29 places, so its lowest bit becomes 0x20000000 and the quiet
  // bit stays clear. A NaN is unequal to itself, hence the comparison of bits.
  EXPECT_EQ(std::bit_cast<u64>(calls[2].farg(1)), 0x7FF0000020000000ull);
}

}  // namespace
}  // namespace korv::game::sub36b
