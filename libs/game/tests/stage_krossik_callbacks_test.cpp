// The krossik stage's callbacks and services: the collapsing-floor and
// player-1 touch callbacks of its collision joints, the override and course
// velocity asked for from outside, the goal callback, and map-object creation.
#include <gtest/gtest.h>

#include <cmath>

#include "game/tests/stage_krossik_reader_fixture.h"
#include "ppc/fp.h"

namespace korv::game::stage_krossik_reader::callbacks_test {
namespace {


// The player check is stubbed here because the floor callbacks end by calling it; its recorded
// call shows what they pass on.
struct KrossikFloorTouch : KrossikReader {
  KrossikFloorTouch() { f.stub(kTouch); }
  // Puts the touch kind in the collision's flag byte and f1 in both halves of the register. 37,
  // 0x1234 and 0x5678 are markers for recognising the arguments further along.
  void touch(u32 fn, u32 arg, u8 coll_flags, f64 f1 = 2.5) {
    f.set_u8(kColl + 0x34, coll_flags);
    f.cpu().regs.fpr[1] = {f1, f1};
    call(fn, {arg, 37, kColl, 0x1234, 0x5678});
  }
};

// Covers the full path of a starting touch: the state and counter stores, three animation calls
// for each of two joints, then the player check with the original arguments.
TEST_F(KrossikFloorTouch, AKindOneTouchStartsAnIdleFloor) {
  struct Case {
    u32 fn, offset, object;
  };
  // Each callback owns a floor block at its own offset. The two in object 2's record lie 14 bytes
  // apart, which is also the span searched for stores below.
  for (const Case& c : {Case{kFloorA, 0x100, 2}, Case{kFloorB, 0x10E, 2}, Case{kFloor4, 0x108, 4}}) {
    f.clear_calls();
    const u32 gp = record(c.object), floor = gp + c.offset;
    f.set_u16(floor + 0, 0);
    // 99 makes the reset of the counter visible, since a zero left from before would hide a
    // missing store.
    f.set_u16(floor + 2, 99);
    // A joint id with its top bit set tells sign extension from zero extension: it must arrive as
    // 0xFFFF8003.
    f.set_u16(floor + 4, 0x8003);
    f.set_u16(floor + 6, 12);
    const mem::WriteLog log = [&] {
      f.set_u8(kColl + 0x34, 0x8F);  // kind 1 among set neighbour bits
      // 1 + 2^-40 has more fraction bits than a single can hold, so rounding on the way to the
      // player check gives exactly 1.0.
      f.cpu().regs.fpr[1] = {1.0 + std::ldexp(1.0, -40), 0.0};
      return call(c.fn, {gp, 37, kColl, 0x1234, 0x5678});
    }();
    // The log is compared in order: state first, then counter. The joint ids at +4 and +6 must not
    // be written.
    EXPECT_EQ(stores_in(log, floor, floor + 14),
              (std::vector<std::string>{store(floor, "0001"), store(floor + 2, "0000")}));
    EXPECT_EQ(args_of(kMapGObj, 3), std::vector<u32>{c.object});
    // The object is looked up once and used for both joints, so calls 1 to 3 belong to the first
    // joint, 4 to 6 to the second, and 7 is the player check.
    EXPECT_EQ(targets(), (std::vector<u32>{kMapGObj, kRate, kFromFrame, kResume, kRate, kFromFrame, kResume, kTouch}));
    const auto calls = f.calls();
    for (u32 i = 1; i <= 6; ++i) {
      EXPECT_EQ(calls[i].arg(3), object(c.object));
      EXPECT_EQ(calls[i].arg(4), i <= 3 ? 0xFFFF8003 : 12u) << i;
      EXPECT_EQ(calls[i].arg(5), 7u);
    }
    // The first joint's rate, frame and resume from the first sites, the second joint's from the second.
    const u32 first_sites[] = {8, 16, 24}, second_sites[] = {12, 20, 28};
    for (u32 i = 1; i <= 6; ++i) EXPECT_EQ(calls[i].lr - c.fn, i <= 3 ? first_sites[i - 1] : second_sites[i - 4]) << i;
    EXPECT_EQ(calls[1].farg(1), 1.0);
    EXPECT_EQ(calls[2].farg(1), 0.0);
    EXPECT_EQ(calls[4].farg(1), 1.0);
    EXPECT_EQ(calls[5].farg(1), 0.0);
    const auto t = calls[7];
    // The five integer arguments must survive the animation calls, which reuse the same argument
    // registers.
    EXPECT_EQ((std::vector<u32>{t.arg(3), t.arg(4), t.arg(5), t.arg(6), t.arg(7)}),
              (std::vector<u32>{gp, 37, kColl, 0x1234, 0x5678}));
    EXPECT_EQ(t.farg(1), 1.0);  // rounded to single
  }
}

// A touch of another kind, or one on a floor already started, leaves the block alone but is still
// passed on.
TEST_F(KrossikFloorTouch, OtherTouchesOnlyReachThePlayerCheck) {
  struct Case {
    u8 coll_flags;
    u16 state;
  };
  const u32 gp = record(2), floor = gp + 0x100;
  // The kind sits in bits 3 to 6 of the flag byte. The first four cases hold kinds 2, 0, 0 and 15
  // over an idle floor; 0x87 sets only bits around the field. The last two are of kind 1 with a
  // nonzero state, and 0x0100 would look idle if only the low byte were read.
  for (const Case& c : {Case{0x10, 0}, Case{0x00, 0}, Case{0x87, 0}, Case{0x78, 0}, Case{0x08, 1}, Case{0x08, 0x0100}}) {
    f.clear_calls();
    f.set_u16(floor + 0, c.state);
    f.set_u16(floor + 2, 99);
    // A NaN has to pass through the rounding to single and still be a NaN at the player check.
    const f64 nan = std::bit_cast<f64>(0x7FF8000000000123ull);
    touch(kFloorA, gp, c.coll_flags, nan);
    EXPECT_EQ(targets(), std::vector<u32>{kTouch}) << int(c.coll_flags);
    EXPECT_EQ(half(floor + 2), 99u);
    EXPECT_EQ(half(floor), c.state);
    EXPECT_TRUE(std::isnan(f.calls_to(kTouch)[0].farg(1)));
  }
}

// A second joint id of 0xFFFF means there is none, so only the first joint's three calls are made.
TEST_F(KrossikFloorTouch, AFloorWithoutASecondJointAnimatesOneJoint) {
  const u32 gp = record(4), floor = gp + 0x108;
  f.set_u16(floor + 4, 9);
  f.set_u16(floor + 6, 0xFFFF);
  result(kMapGObj, 0);  // used without a test
  touch(kFloor4, gp, 0x08);
  EXPECT_EQ(targets(), (std::vector<u32>{kMapGObj, kRate, kFromFrame, kResume, kTouch}));
  // The null object goes straight into the animation calls.
  EXPECT_EQ(args_of(kRate, 3), std::vector<u32>{0});
  EXPECT_EQ(args_of(kResume, 4), std::vector<u32>{9});
  EXPECT_EQ(sites(kFloor4, kRate), std::vector<u32>{8});
  EXPECT_EQ(sites(kFloor4, kFromFrame), std::vector<u32>{16});
  EXPECT_EQ(sites(kFloor4, kResume), std::vector<u32>{24});
}

// Works on object 10's record, where the touch request lives, with a player query that names
// kFighter.
struct KrossikPlayerTouch : KrossikReader {
  static constexpr u32 gp = record(10);
  KrossikPlayerTouch() {
    // The toucher's owner is written by the player query: the word is read after it.
    f.stub(kP1, [](rt::Cpu& c) {
      rt::write32(c, kColl, kFighter);
      c.regs.gpr[3] = kFighter;
    });
    // A different owner to begin with: a callback that read the word before the query would find
    // no match and set nothing.
    f.set_u32(kColl, 0x80123456);
  }
};

// The request is bit 0x08, added to what the byte holds: 0x81 becomes 0x89.
TEST_F(KrossikPlayerTouch, PlayerOneSetsTheTouchRequest) {
  f.set_u8(gp + 0xD8, 0x81);
  const mem::WriteLog log = call(kTouch, {0x11, 0x22, kColl, 0x33, 0x44});
  EXPECT_EQ(args_of(kMapGObj, 3), std::vector<u32>{10});
  EXPECT_EQ(stores_in(log, gp + 0xD8, gp + 0xD9), std::vector<std::string>{store(gp + 0xD8, "89")});
}

TEST_F(KrossikPlayerTouch, AnyOtherToucherOrNoObjectTenWritesNothing) {
  struct Case {
    u32 p1, object10, record10;
  };
  // One condition fails in each case: the toucher is not player 1, object 10 does not exist, or it
  // has no record.
  for (const Case& c : {Case{0x80999999, object(10), gp}, Case{kFighter, 0, gp}, Case{kFighter, object(10), 0}}) {
    f.clear_calls();
    f.set_u32(kColl, kFighter);
    // Replaces the fixture's stub with one that leaves the owner alone, which is why the word is
    // set to kFighter above.
    f.stub(kP1, [c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.p1; });
    result(kMapGObj, c.object10);
    f.set_u32(object(10) + 0x2C, c.record10);
    f.set_u8(gp + 0xD8, 0x81);
    const mem::WriteLog log = call(kTouch, {0x11, 0x22, kColl, 0x33, 0x44});
    EXPECT_EQ(byte(gp + 0xD8), 0x81u);
    EXPECT_LE(log.size(), 1u);
    // The object is looked up only after the toucher has matched.
    EXPECT_EQ(f.calls_to(kMapGObj).size(), c.p1 == kFighter ? 1u : 0u);
  }
}

// The speed is copied only on stage 76 and only when both the object and its record exist.
TEST_F(KrossikReader, TheEnemyItemOverridesObjectTensSpeedOnStageSeventySix) {
  struct Case {
    u32 stage, object10, record10;
    bool written;
  };
  for (const Case& c : {Case{76, object(10), record(10), true}, Case{75, object(10), record(10), false},
                        Case{76, 0, record(10), false}, Case{76, object(10), 0, false}}) {
    f.clear_calls();
    result(kStageId, c.stage);
    result(kMapGObj, c.object10);
    f.set_u32(object(10) + 0x2C, c.record10);
    // 0x8005 must arrive as the same sixteen bits, and 0x1111 marks a record that was not written.
    f.set_u16(kParams + 0x3A, 0x8005);
    f.set_u16(record(10) + 0xCE, 0x1111);
    call(kOverride);
    EXPECT_EQ(half(record(10) + 0xCE), c.written ? 0x8005u : 0x1111u) << c.stage;
    // On another stage the function gives up before looking up the object.
    EXPECT_EQ(args_of(kMapGObj, 3), c.stage == 76 ? std::vector<u32>{10} : std::vector<u32>{});
  }
}

// Stage 76 takes the speed from object 10 and the other stages tried take it from object 9. The
// speed is negated into y, with x and z zero.
TEST_F(KrossikReader, TheCourseVelocityIsTheScrollSpeedDownwards) {
  struct Case {
    u32 stage, object;
    u32 speed;
    u32 y;
  };
  // The expected words show a plain flip of the sign bit: 0.0 gives -0.0, where subtracting from
  // zero would give +0.0, and the NaN keeps its payload, 0x7FC00123 becoming 0xFFC00123.
  for (const Case& c : {Case{76, 10, bits(2.0f), bits(-2.0f)}, Case{12, 9, bits(0.0f), 0x80000000},
                        Case{77, 9, 0x7FC00123, 0xFFC00123}, Case{76, 10, 0x80000000, 0}}) {
    f.clear_calls();
    f.set_u32(record(c.object) + 0xD4, c.speed);
    // The object that should not be read gets 55, so choosing the wrong one shows in y.
    f.set_u32(record(c.object == 9 ? 10 : 9) + 0xD4, bits(55.0f));
    result(kStageId, c.stage);
    // Fills the vector with ones so that a component left unwritten cannot pass for zero.
    for (u32 k = 0; k < 3; ++k) f.set_u32(kOut + 4 * k, 0xFFFFFFFF);
    call(kVelocity, {kOut});
    EXPECT_EQ(args_of(kMapGObj, 3), std::vector<u32>{c.object});
    EXPECT_EQ((std::vector<u32>{word(kOut), word(kOut + 4), word(kOut + 8)}), (std::vector<u32>{0, c.y, 0})) << c.stage;
  }
}

// A missing object and a missing record end alike, with zeros stored from z down to x. Here y is
// +0.0, not a negated zero.
TEST_F(KrossikReader, WithoutTheScrollObjectTheVelocityIsZeroFromTheLast) {
  for (const bool no_record : {false, true}) {
    result(kStageId, 76);
    if (no_record) {
      result(kMapGObj, object(10));
      f.set_u32(object(10) + 0x2C, 0);
    } else {
      result(kMapGObj, 0);
    }
    for (u32 k = 0; k < 3; ++k) f.set_u32(kOut + 4 * k, 0xFFFFFFFF);
    const mem::WriteLog log = call(kVelocity, {kOut});
    EXPECT_EQ(stores_in(log, kOut, kOut + 12),
              (std::vector<std::string>{store(kOut + 8, "00000000"), store(kOut + 4, "00000000"),
                                        store(kOut, "00000000")}));
  }
}

TEST_F(KrossikReader, TheGoalCallbackAndConstantsAnswer) {
  // Only the whole word 1 counts as the goal. 0x101 would pass if just the low byte were compared,
  // and 2 if it were a test for nonzero.
  for (const auto& [in, out] : std::vector<std::pair<u32, u32>>{{1, 1}, {0, 0}, {2, 0}, {0xFFFFFFFF, 0}, {0x101, 0}}) {
    f.clear_calls();
    call(kGoalCallback, {in});
    EXPECT_EQ(r3(), out) << in;
    EXPECT_EQ(args_of(kSetGoalWord, 3), in == 1 ? std::vector<u32>{1} : std::vector<u32>{}) << in;
  }
  // A nonzero r3 beforehand proves that the zero is set by the call.
  f.cpu().regs.gpr[3] = 9;
  call(0x801FA8F8);
  EXPECT_EQ(r3(), 0u);
  call(0x801FA900);
  EXPECT_EQ(r3(), 1u);
}

// Each callback is given recognisable registers and must leave r4, f1 and the stack pointer as
// they were, store nothing and call nothing.
TEST_F(KrossikReader, TheTrivialCallbacksOnlySetTheirResult) {
  struct Case {
    u32 fn;
    bool returns_zero;
  };
  const std::vector<Case> cases = {
      {0x801F6868, false}, {0x801F71DC, false}, {0x801F71E0, true}, {0x801F75DC, true}, {0x801F75E4, false},
      {0x801F75E8, false}, {0x801F7720, true},  {0x801F77AC, false}, {0x801F7D90, false}, {0x801F7EE0, true},
      {0x801F8154, true},  {0x801F835C, true},  {0x801F85BC, true},  {0x801F87C0, true},  {0x801F89A4, true},
      {0x801F8B08, true},  {0x801F8C60, false}, {0x801FA8F8, true},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    rt::Regs& r = f.cpu().regs;
    r.gpr[3] = object(9);
    r.gpr[4] = 0x4444;
    r.fpr[1] = {3.5, 3.5};
    const u32 sp = r.gpr[1];
    const mem::WriteLog log = call(c.fn);
    // A callback with no result must leave its argument in r3, so object(9) is expected back.
    EXPECT_EQ(r.gpr[3], c.returns_zero ? 0u : object(9)) << std::hex << c.fn;
    EXPECT_EQ(r.gpr[4], 0x4444u);
    EXPECT_EQ(r.fpr[1].ps0, 3.5);
    EXPECT_EQ(r.gpr[1], sp);
    EXPECT_TRUE(log.empty()) << std::hex << c.fn;
    EXPECT_TRUE(f.calls().empty());
  }
}

// The stub creates an object for each id but 7, which stands for a failed creation.
struct KrossikCreation : KrossikReader {
  KrossikCreation() {
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 7 ? 0 : object(c.regs.gpr[3]); });
  }
};

TEST_F(KrossikCreation, AnEmptyEntryOnlyLinksTheRender) {
  const u32 gp = record(10);
  // Old nonzero pointers, so that clearing them leaves a trace.
  for (const u32 off : {0x08u, 0x0Cu}) f.set_u32(gp + off, 0x80111111);
  f.set_u32(gp + 0x1C, 0x8022CAFE);
  std::vector<u32> seen;
  // Reads the two words while the link call is running, which proves they were cleared before it
  // and not merely by the end.
  f.stub(kGxLink, [&](rt::Cpu& c) {
    seen = {rt::read32(c, gp + 0x08), rt::read32(c, gp + 0x0C)};
  });
  const mem::WriteLog log = call(kCreate, {10});
  EXPECT_EQ(r3(), object(10));
  EXPECT_EQ(targets(), (std::vector<u32>{kStageGObj, kGxLink}));
  EXPECT_EQ(seen, (std::vector<u32>{0, 0}));
  const auto link = f.calls_to(kGxLink)[0];
  EXPECT_EQ((std::vector<u32>{link.arg(3), link.arg(4), link.arg(5), link.arg(6)}),
            (std::vector<u32>{object(10), 0x801C5DB0, 3, 0}));
  // With no remove callback in the entry, the word already in the record stays.
  EXPECT_EQ(word(gp + 0x1C), 0x8022CAFEu);
  EXPECT_EQ(stores_in(log, gp, gp + 0x20),
            (std::vector<std::string>{store(gp + 0x08, "00000000"), store(gp + 0x0C, "00000000")}));
}

TEST_F(KrossikCreation, TheOnInitRunsWithTheRemoveCallbackSetBeforeTheProcess) {
  // Table entries are 20 bytes long, so object 3's begins at byte 60.
  const u32 e = kTable + 20 * 3;
  // The low two bits of the pointer are ignored by the indirect branch, so kOnInit3 is still the
  // function reached.
  f.set_u32(e + 0, kOnInit3 + 2);
  f.set_u32(e + 8, kProc3);
  f.set_u32(e + 12, kRemove3);
  u32 remove_seen = 0;
  // Captures the remove callback as the on-init sees it, since that function may rely on it
  // already being set.
  f.stub(kOnInit3, [&](rt::Cpu& c) { remove_seen = rt::read32(c, record(3) + 0x1C); });
  call(kCreate, {3});
  EXPECT_EQ(targets(), (std::vector<u32>{kStageGObj, kGxLink, kOnInit3, kSetupProc}));
  EXPECT_EQ(remove_seen, kRemove3);
  EXPECT_EQ(args_of(kOnInit3, 3), std::vector<u32>{object(3)});
  const auto proc = f.calls_to(kSetupProc)[0];
  EXPECT_EQ((std::vector<u32>{proc.arg(3), proc.arg(4), proc.arg(5)}), (std::vector<u32>{object(3), kProc3, 4}));
}

TEST_F(KrossikCreation, AFailedCreationIsReportedAndReturnsZero) {
  f.set_u32(kTable + 20 * 7, kOnInit1);
  // All condition bits start set. Under the PowerPC calling convention a variadic caller uses CR
  // bit 6 to say whether floating-point arguments are passed, so the report call has to clear it.
  f.cpu().regs.cr = 0xFFFFFFFF;
  const mem::WriteLog log = call(kCreate, {7});
  EXPECT_EQ(r3(), 0u);
  // Neither the render link nor the on-init given in entry 7 may run on an object that does not
  // exist.
  EXPECT_EQ(targets(), (std::vector<u32>{kStageGObj, kOsReport}));
  const auto report = f.calls_to(kOsReport)[0];
  EXPECT_EQ((std::vector<u32>{report.arg(3), report.arg(4), report.arg(5), report.arg(6)}),
            (std::vector<u32>{0x803E4834, kFile, 860, 7}));
  EXPECT_FALSE(report.float_args());
  EXPECT_LE(log.size(), 1u);
}

}  // namespace
}  // namespace korv::game::stage_krossik_reader::callbacks_test
