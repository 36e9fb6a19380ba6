// The jungle stage's set-up on the port fixture: the initialisation (its
// order of objects, the two one-byte flag writes, the sound skipped by the
// stage id and by the match flag), the map-object creation with every table
// word present or missing and its failure report, the start callback, the
// removal entry and the shared scenery on-init under both addresses.
#include <gtest/gtest.h>

#include "stage_grmobrath_fixture.h"

namespace korv::game::stage_grmobrath_setup_test {
namespace grmobrath_setup_test {
namespace {

namespace jf = grmobrath_fixture;

// The sound plays when the stage id is not 61 and the match flag is zero. The flag is not even
// read for stage 61, so the call list differs by one or two entries between rows. Id 0x13D ends in
// the byte 0x3D, which is 61, yet plays the sound, so the id is compared as a full word.
TEST(JungleSetUp, InitialisationCreatesTheObjectsInOrderAndGatesTheSound) {
  struct Case {
    const char* what;
    u32 stage_id, match_flag;
    bool flag_read, sound;
  };
  const Case cases[] = {
      {"stage 61 skips the flag and the sound", 61, 0, false, false},
      {"another stage with the flag set", 62, 1, true, false},
      {"another stage with a high flag", 4, 0x80, true, false},
      {"a wide id that only ends in 61", 0x13D, 0, true, true},
      {"the sound", 4, 0, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    jf::Jungle j;
    j.f.stub(jf::kCreate);
    j.f.stub(jf::kStageId, [&](rt::Cpu& c) { c.regs.gpr[3] = k.stage_id; });
    j.f.stub(jf::kMatchFlag, [&](rt::Cpu& c) { c.regs.gpr[3] = k.match_flag; });
    j.f.set_u32(jf::kYakumonoParam, 0);
    // A start value in which both changes show: 0xF9 without bit 0x08 is 0xF1, and with bit 0x04
    // added it is 0xF5. The intermediate value must appear in the log, so merging the two writes
    // would fail.
    j.f.set_u8(jf::kStageFlags, 0xF9);
    const auto log = j.call(jf::kInit, {0x11, 0x22});
    EXPECT_EQ(j.w(jf::kYakumonoParam), jf::kParams);
    // Bit 0x08 cleared, then bit 0x04 set, by two byte stores.
    const std::vector<std::string> stores = {"804D6980: 80610000", "8049E754: F1", "8049E754: F5"};
    EXPECT_EQ(jf::record_stores(log), stores);

    std::vector<u32> expected = {jf::kParam,      jf::kCreate,   jf::kCreate,   jf::kCreate,
                                 jf::kCreate,     jf::kCreate,   jf::kCreate,   jf::kCameraBounds,
                                 jf::kBlastZones, jf::kJointOff, jf::kJointOff, jf::kStageId};
    if (k.flag_read) expected.push_back(jf::kMatchFlag);
    if (k.sound) expected.push_back(jf::kStageSound);
    std::vector<u32> targets;
    for (const auto& c : j.f.calls()) targets.push_back(c.target);
    EXPECT_EQ(targets, expected);

    const auto made = j.calls(jf::kCreate);
    ASSERT_EQ(made.size(), 6u);
    const u32 ids[] = {0, 10, 5, 3, 6, 4};
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(made[i].arg(3), ids[i]);
    // Six different return sites mean that each object has its own call rather than a shared one
    // in a loop.
    EXPECT_EQ(testing::return_offsets(j.f, jf::kInit, jf::kCreate), (std::vector<u32>{8, 12, 16, 20, 24, 28}));
    const auto off = j.calls(jf::kJointOff);
    ASSERT_EQ(off.size(), 2u);
    // Joints 0 and 1 start switched off. They are the indices that the platform process later
    // registers when a platform appears.
    EXPECT_EQ(off[0].arg(3), 0u);
    EXPECT_EQ(off[1].arg(3), 1u);
    EXPECT_EQ(testing::return_offsets(j.f, jf::kInit, jf::kJointOff), (std::vector<u32>{40, 44}));
    if (k.sound) {
      EXPECT_EQ(j.calls(jf::kStageSound)[0].arg(3), 370001u);
    }
  }
}

// Creation clears two record words, installs the display callback, then uses the table entry:
// on-init, process and callback 3 are each skipped when their word is zero. The on-init rows add 3
// or 1 to the address yet reach the same stub, because a PowerPC indirect branch ignores the low
// two bits of its target.
TEST(JungleSetUp, CreationFillsTheObjectFromItsTableEntry) {
  constexpr u32 kInitCallback = 0x80700000, kProcess = 0x80700100, kThird = 0x80700200;
  struct Case {
    const char* what;
    u32 on_init, process, third;
  };
  const Case cases[] = {
      {"every word", kInitCallback + 3, kProcess, kThird},
      {"no words", 0, 0, 0},
      {"only the process", 0, kProcess, 0},
      {"only the on-init", kInitCallback + 1, 0, 0},
      {"only callback 3", 0, 0, kThird},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    jf::Jungle j;
    j.f.stub(jf::kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = jf::kGObj; });
    bool ground_ready = false;
    // Samples the record from inside the on-init, which is the way to see that +0x08 was already
    // cleared when the callback ran and not afterwards.
    j.f.stub(kInitCallback, [&](rt::Cpu& c) { ground_ready = rt::read32(c, jf::kRecord + 0x08) == 0; });
    const u32 id = 7;
    // Entries are five words long, so entry 7 begins 140 bytes into the table.
    const u32 entry = jf::kCallbacks + 20 * id;
    j.f.set_u32(entry + 0x00, k.on_init);
    j.f.set_u32(entry + 0x04, 0x80700300);
    j.f.set_u32(entry + 0x08, k.process);
    j.f.set_u32(entry + 0x0C, k.third);
    j.f.set_u32(entry + 0x10, 0xFFFFFFFF);
    j.f.set_u32(jf::kRecord + 0x08, 0x1111);
    j.f.set_u32(jf::kRecord + 0x0C, 0x2222);
    // Non-zero filler makes the clearing of +0x08 and +0x0C visible, and 0x3333 must survive at
    // +0x1C when the entry has no callback 3, since a zero word is not copied.
    j.f.set_u32(jf::kRecord + 0x1C, 0x3333);
    const auto log = j.call(jf::kCreate, {id});
    EXPECT_EQ(j.r3(), jf::kGObj);
    EXPECT_EQ(j.calls(jf::kStageGObj)[0].arg(3), id);
    std::vector<std::string> stores = {"80600108: 00000000", "8060010C: 00000000"};
    if (k.third) stores.push_back("8060011C: 80700200");
    EXPECT_EQ(jf::record_stores(log), stores);
    EXPECT_EQ(j.w(jf::kRecord + 0x1C), k.third ? kThird : 0x3333u);
    const auto gx = j.calls(jf::kSetupGX);
    ASSERT_EQ(gx.size(), 1u);
    EXPECT_EQ(gx[0].arg(3), jf::kGObj);
    EXPECT_EQ(gx[0].arg(4), jf::kDisplay);
    EXPECT_EQ(gx[0].arg(5), 3u);
    EXPECT_EQ(gx[0].arg(6), 0u);
    const auto init = j.calls(kInitCallback);
    ASSERT_EQ(init.size(), k.on_init ? 1u : 0u);
    if (k.on_init) {
      EXPECT_EQ(init[0].arg(3), jf::kGObj);
      EXPECT_TRUE(ground_ready);
    }
    const auto proc = j.calls(jf::kSetupProc);
    ASSERT_EQ(proc.size(), k.process ? 1u : 0u);
    if (k.process) {
      EXPECT_EQ(proc[0].arg(3), jf::kGObj);
      EXPECT_EQ(proc[0].arg(4), kProcess);
      EXPECT_EQ(proc[0].arg(5), 4u);
    }
    // The on-init runs before the process is installed.
    if (k.on_init && k.process) {
      EXPECT_EQ(j.order({kInitCallback, jf::kSetupProc}), (std::vector<u32>{kInitCallback, jf::kSetupProc}));
    }
    EXPECT_EQ(j.count(jf::kReport), 0u);
  }
}

// A null object from kStageGObj leads to a report that carries the map id, and to a zero result.
// Neither the display nor the process set-up may run, as there is no object to attach them to.
TEST(JungleSetUp, CreationReportsAnObjectTheCoreCannotMake) {
  jf::Jungle j;
  j.f.stub(jf::kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  j.f.set_u32(jf::kCallbacks + 20 * 9, 0x80700000);
  // In the PowerPC calling convention a variadic caller uses condition register bit 6 to say
  // whether floating-point arguments are passed. With every bit set beforehand, float_args() is
  // false below just when creation clears that bit itself.
  j.cpu().regs.cr = 0xFFFFFFFF;
  const auto log = j.call(jf::kCreate, {9});
  EXPECT_EQ(j.r3(), 0u);
  const auto report = j.calls(jf::kReport);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].arg(3), jf::kReportFormat);
  EXPECT_EQ(report[0].arg(4), jf::kFileName);
  EXPECT_EQ(report[0].arg(5), 270u);
  EXPECT_EQ(report[0].arg(6), 9u);
  EXPECT_FALSE(report[0].float_args());
  EXPECT_TRUE(jf::record_stores(log).empty());
  EXPECT_EQ(j.count(jf::kSetupGX), 0u);
  EXPECT_EQ(j.count(jf::kSetupProc), 0u);
}

TEST(JungleSetUp, StartRegistersTheCaptureDeviceThenTheGenerator) {
  jf::Jungle j;
  // Answers with an object for map id 5 and null for other ids, so the device can receive this
  // address only if the right id was looked up. Initialisation creates id 5, so it has to run
  // before the start callback.
  j.f.stub(jf::kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 5 ? 0x80655550 : 0; });
  const auto log = j.call(jf::kStart, {0x77});
  EXPECT_TRUE(jf::record_stores(log).empty());
  ASSERT_EQ(j.f.calls().size(), 3u);
  EXPECT_EQ(j.f.calls()[0].target, jf::kMapGObj);
  EXPECT_EQ(j.f.calls()[0].arg(3), 5u);
  EXPECT_EQ(j.f.calls()[1].target, jf::kDeviceAdd);
  EXPECT_EQ(j.f.calls()[1].arg(3), 0x80655550u);
  EXPECT_EQ(j.f.calls()[1].arg(4), 2u);
  EXPECT_EQ(j.f.calls()[1].arg(5), jf::kCaptureCallback);
  EXPECT_EQ(j.f.calls()[2].target, jf::kEnemyGenerator);
  EXPECT_EQ(j.f.calls()[2].arg(3), 0u);
}

// The second argument is not interpreted, but it reaches kRemove unchanged. The stack pointer seen
// there is 8 lower, so the entry makes a real call from its own frame and restores the pointer on
// return.
TEST(JungleSetUp, RemovalEntryForwardsItsObject) {
  jf::Jungle j;
  const u32 sp = j.cpu().regs.gpr[1];
  j.call(jf::kRemoveOwned, {0x80612340, 0x4444});
  ASSERT_EQ(j.count(jf::kRemove), 1u);
  EXPECT_EQ(j.calls(jf::kRemove)[0].arg(3), 0x80612340u);
  EXPECT_EQ(j.calls(jf::kRemove)[0].arg(4), 0x4444u);
  EXPECT_EQ(j.calls(jf::kRemove)[0].sp, sp - 8);
  EXPECT_EQ(j.cpu().regs.gpr[1], sp);
}

// Filler in the second and third arguments shows that both are replaced, by the map id from the
// record and by zero. The id's high bit must survive, so it is passed as a full word.
TEST(JungleSetUp, SceneryOnInitIsOneBodyUnderBothAddresses) {
  for (const u32 fn : {jf::kSceneryInit, jf::kSceneryInitE}) {
    SCOPED_TRACE(fn);
    jf::Jungle j;
    j.f.set_u32(jf::kRecord + 0x14, 0x80000009);
    const auto log = j.call(fn, {jf::kGObj, 0x5555, 0x6666});
    EXPECT_TRUE(jf::record_stores(log).empty());
    ASSERT_EQ(j.f.calls().size(), 1u);
    const auto& a = j.f.calls()[0];
    EXPECT_EQ(a.target, jf::kAnim);
    EXPECT_EQ(a.arg(3), jf::kGObj);
    EXPECT_EQ(a.arg(4), 0x80000009u);
    EXPECT_EQ(a.arg(5), 0u);
  }
}

// The top three bits become 001 and the low five are kept: 0xFF gives 0x3F, 0xC5 gives 0x25, and
// 0x3A stays 0x3A. One store is expected even then, so the bits are merged before writing and the
// write is unconditional.
TEST(JungleSetUp, FlaggedSceneryOnInitWritesTheTopThreeBits) {
  for (const u8 before : {u8(0xFF), u8(0x00), u8(0xC5), u8(0x3A)}) {
    SCOPED_TRACE(int(before));
    jf::Jungle j;
    j.f.set_u32(jf::kRecord + 0x14, 3);
    j.f.set_u8(jf::kRecord + 0x11, before);
    const auto log = j.call(jf::kFlaggedSceneryInit, {jf::kGObj});
    EXPECT_EQ(j.calls(jf::kAnim)[0].arg(4), 3u);
    EXPECT_EQ(j.calls(jf::kAnim)[0].arg(5), 0u);
    const u8 after = u8((before & 0x1F) | 0x20);
    EXPECT_EQ(rt::read8(j.cpu(), jf::kRecord + 0x11), after);
    EXPECT_EQ(jf::record_stores(log).size(), 1u);
  }
}

TEST(JungleSetUp, TrivialEntriesTouchOnlyWhatTheyReturn) {
  const u32 empty[] = {0x801D5238, 0x801D52F8, 0x801D55D4, 0x801D5FA4, 0x801D5FDC, 0x801D5FE0, 0x801D6030,
                       0x801D6034, 0x801D606C, 0x801D6070, 0x801D6378, 0x801D6518, 0x801D69AC};
  const u32 zero[] = {0x801D5338, 0x801D5574, 0x801D5774, 0x801D5FD4, 0x801D6028,
                      0x801D6064, 0x801D6190, 0x801D64B4, 0x801D6660, 0x801D8444};
  for (const bool returns_zero : {false, true}) {
    // The two arrays differ in length and have no common type for the conditional, so both sides
    // are copied into vectors. The chosen one lives until the loop ends.
    for (const u32 fn : returns_zero ? std::vector<u32>(std::begin(zero), std::end(zero))
                                     : std::vector<u32>(std::begin(empty), std::end(empty))) {
      SCOPED_TRACE(fn);
      jf::Jungle j;
      // Each register gets a value of its own, so a copy from one to another is noticed as well as
      // a clear. An entry that returns nothing must leave 0x11110003 in r3.
      for (u32 r = 3; r < 13; ++r) j.cpu().regs.gpr[r] = 0x11110000 + r;
      j.cpu().regs.fpr[1] = {2.5, 2.5};
      const auto before = j.cpu().regs.gpr;
      const auto log = j.f.call(fn);
      EXPECT_TRUE(log.empty());
      EXPECT_TRUE(j.f.calls().empty());
      for (u32 r = 0; r < 32; ++r) {
        if (r == 3 && returns_zero) continue;
        EXPECT_EQ(j.cpu().regs.gpr[r], before[r]) << "r" << r;
      }
      EXPECT_EQ(j.r3(), returns_zero ? 0u : 0x11110003u);
      EXPECT_EQ(j.f1(), 2.5);
    }
  }
}

}  // namespace
}  // namespace grmobrath_setup_test
}  // namespace korv::game::stage_grmobrath_setup_test
