// The castle's weighing platforms: on-init start heights and counters, the
// start callback's contact callbacks, the per-frame state machine, and the
// contact callback that adds to a platform's load.
#include <limits>

#include "stage_grcastle_test_kit.h"

namespace korv::game::castle_test {
namespace {

// Runs the platforms' routines one at a time through the Castle fixture and checks their stores,
// their calls and the order of both. A platform keeps a 0x10-byte record in the block at kR,
// platform 0 at 0xC4 and platform 1 at 0xD4, holding joint, height, state, counter and load at
// offsets 0, 4, 8, 0xA and 0xC. On-init fills the records, the contact callback adds to the load,
// and the per-frame routine uses the load to pick a state and speed and then clears it. A test
// plants a routine's list of calls before it runs the routine.
constexpr u32 kJoint1 = 0x80730100, kJoint4 = 0x80730400;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The list follows the order of the call sites, and a call's place in it fixes the site that
// sites() reports. The asserts need their entries even though the test expects them not to be
// reached.
void plant_weigh_init(Castle& c) {
  c.plant(kWeighInit, {kInitColl, kJointOf, kAssert, kMtxDirtySub, kCollBind, kJointOf, kAssert, kMtxDirtySub,
                       kCollBind, kQueueStart, kUpdateColl});
}

TEST(CastleWeighing, OnInitStartHeightsAndCounters) {
  struct Case {
    const char* what;
    f32 selector, frames;
    f32 start;
    u16 counter;
  };
  // A selector equal to 0.0, which includes -0.0, picks the 80.0 at offset 0x10; anything else,
  // NaN too, picks the -20.0 at 0x14. For the counter, -1.5 truncates to -1 and is stored as
  // 0xFFFF, and 70000 is 0x11170, of which 0x1170 is kept.
  const Case cases[] = {
      {"selector 0.0, 10.9 frames", 0.0f, 10.9f, 80.0f, 10},
      {"selector -0.0", -0.0f, 2.0f, 80.0f, 2},
      {"selector 1.0, -1.5 frames", 1.0f, -1.5f, -20.0f, 0xFFFF},
      {"selector NaN", kNaN, 70000.0f, -20.0f, 0x1170},
      {"frames NaN", 0.5f, kNaN, -20.0f, 0},
      {"frames above the word", 0.0f, 3e9f, 80.0f, 0xFFFF},
      {"frames below the word", 0.0f, -3e9f, 80.0f, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Castle c;
    plant_weigh_init(c);
    c.f.set_f32(kParams + 0x10, 80.0f);
    c.f.set_f32(kParams + 0x14, -20.0f);
    c.f.set_f32(kParams + 0x18, k.selector);
    c.f.set_f32(kParams + 0x38, k.frames);
    // The top bit is set so that the check on the second argument shows the whole word is passed
    // on, not a narrowed value.
    c.f.set_u32(kR + 0x14, 0x80000009);
    c.f.set_u8(kR + 0x10, 0x81);
    c.f.stub(kJointOf, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[4] == 1 ? kJoint1 : kJoint4; });
    c.f.set_u32(kJoint1 + 0x14, 0);
    c.f.set_u32(kJoint4 + 0x14, 0x02000000);  // set by the user: no dirty marking
    // Non-zero loads are planted here because on-init must clear them; over zeroed memory a
    // missing store would go unnoticed.
    for (const u32 o : {0xD0u, 0xE0u}) c.f.set_f32(kR + o, 5.0f);
    const auto log = c.run(kWeighInit, {kG});
    ASSERT_EQ(c.calls(kInitColl).size(), 1u);
    EXPECT_EQ(c.calls(kInitColl)[0].arg(3), kJ);
    EXPECT_EQ(c.calls(kInitColl)[0].arg(4), 0x80000009u);
    // 0x81 becomes 0x85: bit 0x04 is added and the bits already set stay.
    EXPECT_EQ(rt::read8(c.cpu, kR + 0x10), 0x85);
    EXPECT_EQ(c.args(kJointOf, 4), (std::vector<u32>{1, 4}));
    EXPECT_EQ(rt::read32(c.cpu, kR + 0xC4), kJoint1);
    EXPECT_EQ(rt::read32(c.cpu, kR + 0xD4), kJoint4);
    for (const u32 rec : {0xC4u, 0xD4u}) {
      EXPECT_EQ(f32_at(c.cpu, kR + rec + 4), k.start);
      EXPECT_EQ(rt::read16(c.cpu, kR + rec + 8), 0u);
      EXPECT_EQ(rt::read16(c.cpu, kR + rec + 0xA), k.counter);
      EXPECT_EQ(rt::read32(c.cpu, kR + rec + 0xC), 0u);
    }
    EXPECT_EQ(f32_at(c.cpu, kJoint1 + 0x3C), k.start);
    EXPECT_EQ(f32_at(c.cpu, kJoint4 + 0x3C), k.start);
    // Joint 4 carries 0x02000000, so joint 1 alone is marked dirty although both translations are
    // written.
    EXPECT_EQ(c.args(kMtxDirtySub, 3), std::vector<u32>{kJoint1});
    EXPECT_TRUE(c.calls(kAssert).empty());
    EXPECT_EQ(c.args(kCollBind, 3), (std::vector<u32>{4, 5}));
    ASSERT_EQ(c.calls(kQueueStart).size(), 1u);
    EXPECT_EQ(c.calls(kQueueStart)[0].arg(3), kG);
    EXPECT_EQ(c.calls(kQueueStart)[0].arg(4), kWeighStart);
    EXPECT_EQ(c.args(kUpdateColl, 3), std::vector<u32>{kG});
    // The second platform's group is one call shorter than the first, since its joint skips the
    // dirty marking.
    EXPECT_EQ(c.targets(), (std::vector<u32>{kInitColl, kJointOf, kMtxDirtySub, kCollBind, kJointOf, kCollBind,
                                             kQueueStart, kUpdateColl}));
    // Platform 0's record is written before its joint, platform 1 after.
    const auto recs = Castle::stores_in(log, kR + 0xC4, kR + 0xE4);
    // Two records of five fields give ten stores. A log entry starts with the eight digits of its
    // address, so the entries below fix the field order of platform 0, and 807200D4 in sixth place
    // shows that its record is complete before platform 1's is begun.
    ASSERT_EQ(recs.size(), 10u);
    EXPECT_EQ(recs[0].substr(0, 8), "807200C4");
    EXPECT_EQ(recs[1].substr(0, 8), "807200C8");
    EXPECT_EQ(recs[2].substr(0, 8), "807200CC");
    EXPECT_EQ(recs[3].substr(0, 8), "807200CE");
    EXPECT_EQ(recs[4].substr(0, 8), "807200D0");
    EXPECT_EQ(recs[5].substr(0, 8), "807200D4");
  }
}

TEST(CastleWeighing, TranslationDirtyRule) {
  struct Case {
    u32 flags;
    bool dirty;
  };
  // In these rows 0x02000000 stops the marking whatever else is set. Without it, 0x40 stops the
  // marking unless 0x00800000 is set as well, which is why 0x40 gives false and 0x00800040 gives
  // true.
  const Case cases[] = {{0, true},          {0x40, false},       {0x00800040, true},
                        {0x00800000, true}, {0x02000000, false}, {0x02800000, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.flags);
    Castle c;
    plant_weigh_init(c);
    c.f.stub(kJointOf, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[4] == 1 ? kJoint1 : kJoint4; });
    c.f.set_u32(kJoint1 + 0x14, k.flags);
    // Both joints get the same flags, so the expected list holds both addresses or none.
    c.f.set_u32(kJoint4 + 0x14, k.flags);
    c.run(kWeighInit, {kG});
    EXPECT_EQ(c.args(kMtxDirtySub, 3), k.dirty ? (std::vector<u32>{kJoint1, kJoint4}) : std::vector<u32>{});
  }
}

TEST(CastleWeighing, StartCallbackInstallsContactCallbacks) {
  Castle c;
  c.plant(kWeighStart, {kSetCb1, kSetCb1});
  c.run(kWeighStart, {kG});
  const auto cb = c.calls(kSetCb1);
  ASSERT_EQ(cb.size(), 2u);
  for (size_t n = 0; n < 2; ++n) {
    // 4 and 5 are the same numbers that on-init binds for platforms 0 and 1, so the callbacks land
    // on the pieces that were bound.
    EXPECT_EQ(cb[n].arg(3), n ? 5u : 4u);
    EXPECT_EQ(cb[n].arg(4), kR);
    EXPECT_EQ(cb[n].arg(5), kContact);
  }
  // The two callbacks come from two separate call sites, the first and second entries of the
  // planted list, at 4 and 8.
  EXPECT_EQ(c.sites(kWeighStart, kSetCb1), (std::vector<u32>{4, 8}));
}

// One row is a single frame: the record before it, the record after it, and whether the joint
// follows. State and counter are raw halfwords, so 0xFFFF stands for -1 and 0x8000 for the most
// negative value.
struct Frame {
  const char* what;
  u16 state;
  u16 counter;
  f32 load, height;
  u16 state_after, counter_after;
  f32 height_after;
  bool moves;
};

void plant_weigh_proc(Castle& c) {
  c.plant(kWeighProc,
          {kAssert, kMtxDirtySub, kAssert, kMtxDirtySub, kAssert, kMtxDirtySub, kAssert, kMtxDirtySub, kUpdateColl});
}

// Rising speed is load * 0.5 + 1.0, at most 3.0; sinking speed is load * 0.25 + 2.0, at most 4.0.
// Heights run from 10.0 to 100.0, and the waits are 10.0 frames in state 0 and 5.5 frames in state
// 1. The values differ from one another so that a read from the wrong offset changes a result.
void weigh_params(Castle& c) {
  c.f.set_f32(kParams + 0x10, 100.0f);
  c.f.set_f32(kParams + 0x14, 10.0f);
  c.f.set_f32(kParams + 0x20, 0.5f);
  c.f.set_f32(kParams + 0x24, 1.0f);
  c.f.set_f32(kParams + 0x28, 3.0f);
  c.f.set_f32(kParams + 0x2C, 0.25f);
  c.f.set_f32(kParams + 0x30, 2.0f);
  c.f.set_f32(kParams + 0x34, 4.0f);
  c.f.set_f32(kParams + 0x38, 10.0f);
  c.f.set_f32(kParams + 0x3C, 5.5f);
}

TEST(CastleWeighing, ProcessStateMachine) {
  // The counter is compared with the limit before it is incremented: at 10 of 10.0 state 0 stays
  // and stores 11, at 11 it moves to state 2 and stores 12. A load that is not greater than zero,
  // NaN included, counts as none. A load of 10.0 asks for a rise of 6.0 and gets 3.0, so 50
  // becomes 53. A load of -20.0 gives a sinking speed of -3.0, which lifts the platform to 53.
  const Frame frames[] = {
      {"loaded, no load", 0, 7, 0.0f, 50, 1, 0, 50, false},
      {"loaded, negative load", 0, 7, -1.0f, 50, 1, 0, 50, false},
      {"loaded, NaN load", 0, 7, kNaN, 50, 1, 0, 50, false},
      {"loaded, counter at the limit", 0, 10, 1.0f, 50, 0, 11, 50, false},
      {"loaded, counter past the limit", 0, 11, 1.0f, 50, 2, 12, 50, false},
      {"loaded, counter -1", 0, 0xFFFF, 1.0f, 50, 0, 0, 50, false},
      {"loaded, counter most negative", 0, 0x8000, 1.0f, 50, 0, 0x8001, 50, false},
      {"empty, load", 1, 4, 0.5f, 50, 0, 0, 50, false},
      {"empty, counter 5 of 5.5", 1, 5, 0.0f, 50, 1, 6, 50, false},
      {"empty, counter 6 of 5.5", 1, 6, 0.0f, 50, 3, 7, 50, false},
      {"rising, no load", 2, 9, 0.0f, 50, 1, 0, 50, false},
      {"rising", 2, 9, 2.0f, 50, 2, 9, 52, true},
      {"rising at the highest speed", 2, 9, 10.0f, 50, 2, 9, 53, true},
      {"rising to the top", 2, 9, 2.0f, 99, 2, 9, 100, true},
      {"rising at the top", 2, 9, 2.0f, 100, 2, 9, 100, true},
      {"sinking, load", 3, 9, 1.0f, 50, 0, 0, 50, false},
      {"sinking", 3, 9, 0.0f, 50, 3, 9, 48, true},
      {"sinking, negative load", 3, 9, -20.0f, 50, 3, 9, 53, true},
      {"sinking by a negative speed", 3, 9, -1e9f, 50, 3, 9, 50.0f + 2.5e8f, true},
      {"sinking to the bottom", 3, 9, 0.0f, 11, 3, 9, 10, true},
      {"state outside 0..3", 4, 9, 3.0f, 50, 4, 9, 50, false},
      {"state most negative", 0x8000, 9, 3.0f, 50, 0x8000, 9, 50, false},
  };
  for (const Frame& k : frames) {
    for (const u32 platform : {0u, 1u}) {
      SCOPED_TRACE(k.what);
      SCOPED_TRACE(platform);
      Castle c;
      plant_weigh_proc(c);
      weigh_params(c);
      // The two records swap roles, so a row must give the same result on either platform while
      // the other one is left alone.
      const u32 mine = kR + (platform ? 0xD4 : 0xC4), other = kR + (platform ? 0xC4 : 0xD4);
      const u32 joint = 0x80730100, other_joint = 0x80730200;
      c.f.set_u32(mine, joint);
      c.f.set_f32(mine + 4, k.height);
      c.f.set_u16(mine + 8, k.state);
      c.f.set_u16(mine + 0xA, k.counter);
      c.f.set_f32(mine + 0xC, k.load);
      // No row ends at -7.0, so finding it afterwards proves that the joint's height was not
      // written.
      c.f.set_f32(joint + 0x3C, -7.0f);
      // The other platform idles in a state outside the machine.
      c.f.set_u32(other, other_joint);
      c.f.set_f32(other + 4, 33.0f);
      c.f.set_u16(other + 8, 9);
      c.f.set_u16(other + 0xA, 0x4444);
      c.f.set_f32(other + 0xC, 8.0f);
      const auto log = c.run(kWeighProc, {kG});
      EXPECT_EQ(rt::read16(c.cpu, mine + 8), k.state_after);
      EXPECT_EQ(rt::read16(c.cpu, mine + 0xA), k.counter_after);
      EXPECT_EQ(f32_at(c.cpu, mine + 4), k.height_after);
      EXPECT_EQ(f32_at(c.cpu, joint + 0x3C), k.moves ? k.height_after : -7.0f);
      EXPECT_EQ(rt::read32(c.cpu, mine + 0xC), 0u);
      // The load is cleared even for a platform whose state the machine does not handle, while its
      // counter stays as it was.
      EXPECT_EQ(rt::read32(c.cpu, other + 0xC), 0u);
      EXPECT_EQ(rt::read16(c.cpu, other + 0xA), 0x4444u);
      EXPECT_EQ(c.calls(kMtxDirtySub).size(), k.moves ? 1u : 0u);
      if (k.moves) {
        // Each platform's rising and sinking steps carry their own setter.
        const u32 word = 1 + 2 * (2 * platform + (k.state - 2));
        EXPECT_EQ(c.sites(kWeighProc, kMtxDirtySub), std::vector<u32>{4 * (word + 1)});
      }
      EXPECT_EQ(c.args(kUpdateColl, 3), std::vector<u32>{kG});
      // The collision update comes last, so it sees the heights of both platforms after this
      // frame's moves.
      EXPECT_EQ(c.targets().back(), kUpdateColl);
      // Changes caused by a counter running out keep the counter, 12 in state 2 for example, so
      // they store no reset and are left out here.
      if (k.state_after != k.state && k.counter_after == 0) {
        // The counter is reset before the state changes.
        EXPECT_EQ(Castle::stores_in(log, mine + 8, mine + 0xC),
                  (std::vector<std::string>{fmt::format("{:08X}: 0000", mine + 0xA),
                                            fmt::format("{:08X}: {:04X}", mine + 8, k.state_after)}));
      }
    }
  }
}

TEST(CastleWeighing, RisingSpeedIsOneFusedMultiplyAdd) {
  // load * 1.000244 - 1 is 2^-11 + 2^-24 fused; a separate product would
  // round the 2^-24 away.
  Castle c;
  plant_weigh_proc(c);
  weigh_params(c);
  // The square of 1 + 2^-12 is 1 + 2^-11 + 2^-24, which needs more bits than a single holds. With
  // a base speed of -1 the leading 1 cancels and the small term stays visible.
  const f32 near_one = 1.0f + 0x1p-12f;
  c.f.set_f32(kParams + 0x20, near_one);
  c.f.set_f32(kParams + 0x24, -1.0f);
  c.f.set_u32(kR + 0xC4, 0x80730100);
  // Starting from height 0 makes the stored height equal to the speed, so no further rounding
  // hides the last bit.
  c.f.set_f32(kR + 0xC8, 0.0f);
  c.f.set_u16(kR + 0xCC, 2);
  c.f.set_f32(kR + 0xD0, near_one);
  // State 9 keeps platform 1 out of the machine, so it takes no step of its own.
  c.f.set_u16(kR + 0xDC, 9);
  c.run(kWeighProc, {kG});
  EXPECT_EQ(f32_at(c.cpu, kR + 0xC8), 0x1p-11f + 0x1p-24f);
}

TEST(CastleWeighing, SinkingSpeedIsCappedAtItsHighest) {
  Castle c;
  plant_weigh_proc(c);
  weigh_params(c);
  c.f.set_f32(kParams + 0x30, 6.0f);  // above the highest sinking speed, 4.0
  c.f.set_u32(kR + 0xC4, 0x80730100);
  c.f.set_f32(kR + 0xC8, 50.0f);
  c.f.set_u16(kR + 0xCC, 3);
  c.f.set_f32(kR + 0xD0, 0.0f);
  c.f.set_u16(kR + 0xDC, 9);
  c.run(kWeighProc, {kG});
  // With no load the speed would be the base 6.0; the cap makes it 4.0, and 50 - 4 is 46.
  EXPECT_EQ(f32_at(c.cpu, kR + 0xC8), 46.0f);
}

TEST(CastleWeighing, ContactAddsToTheJointsPlatform) {
  struct Case {
    const char* what;
    u8 record_byte;
    u32 joint;
    i32 amount;
    f32 d0_after, e0_after;
  };
  // The field is the four bits above the lowest three: 0x8F shifted right by 3 is 0x11, whose low
  // four bits are 1, while 0x87 gives 0. Field 1 alone adds a load. Joint 4 goes to platform 0 and
  // any other value to platform 1; 0x80000004 shows that the whole word is compared.
  const Case cases[] = {
      {"field 1, joint 4", 0x08, 4, 3, 1.5f + 3, 2.5f},
      {"field 1 with other bits, joint 5", 0x8F, 5, -4, 1.5f, 2.5f - 4},
      {"field 1, any other joint", 0x0B, 0x80000004, 1, 1.5f, 3.5f},
      {"field 2", 0x10, 4, 3, 1.5f, 2.5f},
      {"field 0", 0x87, 4, 3, 1.5f, 2.5f},
      {"field 15", 0x78, 4, 3, 1.5f, 2.5f},
      {"large amount rounds to single", 0x08, 4, 16777217, 1.5f + 16777216.0f, 2.5f},
      {"most negative amount", 0x08, 5, std::numeric_limits<i32>::min(), 1.5f, 2.5f - 2147483648.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Castle c;
    constexpr u32 kRecord = 0x807D0000;
    c.f.set_f32(kR + 0xD0, 1.5f);
    c.f.set_f32(kR + 0xE0, 2.5f);
    c.f.set_u8(kRecord + 0x34, k.record_byte);
    // The amount travels as a register word, so -4 arrives as 0xFFFFFFFC and has to be read back
    // as signed.
    c.run(kContact, {kR, k.joint, kRecord, u32(k.amount)});
    EXPECT_EQ(f32_at(c.cpu, kR + 0xD0), k.d0_after);
    // Both loads are checked in every row, so an amount added to the wrong platform, or to both,
    // fails.
    EXPECT_EQ(f32_at(c.cpu, kR + 0xE0), k.e0_after);
  }
}

}  // namespace
}  // namespace korv::game::castle_test
