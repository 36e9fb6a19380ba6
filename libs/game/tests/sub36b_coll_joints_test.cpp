// The map objects' collision joints on the port fixture: the walk of both
// assignment tables with the callback's low bits cleared, the switch-off
// bytes that guard taking joints out and putting them back, the two index
// translations (last match wins, the file's table over the stage's), and the
// map header's word table with its assertion.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "sub36b_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub36b {
namespace {

using testing::PortFixture;

constexpr u32 Ground_801C247C = 0x801C247C;
constexpr u32 Ground_801C3128 = 0x801C3128;
constexpr u32 Ground_801C3214 = 0x801C3214;
constexpr u32 Ground_801C3260 = 0x801C3260;
constexpr u32 Ground_801C32D4 = 0x801C32D4;
constexpr u32 Ground_801C33C0 = 0x801C33C0;
constexpr u32 mpGetGroundCollJoint = 0x8004D17C;
constexpr u32 mpJointListAdd = 0x80057638;
constexpr u32 mpLib_80057BC0 = 0x80057BC0;

constexpr u32 kStageId = 7;
constexpr u32 kStageData = 0x80610000;
constexpr u32 kStageEntries = 0x80611000;
constexpr u32 kFileEntries = 0x80615000;
constexpr u32 kWords = 0x80616000;
constexpr u32 kBytes = 0x80617000;
constexpr u32 kCallback = 0x80620000;

struct Entry {
  i16 joint;
  i16 object;
  i16 number;
};

// Guest memory and stubs for a call of one tested function. The stubs capture this, so a Bench
// must stay where it was built and not be copied or moved.
struct Bench {
  PortFixture f;
  bool file = true;
  std::vector<u8> seen;  // switch-off byte 9 as each joint callee finds it
  Bench() {
    f.register_unit("vantor/gr/ground");
    // The order fixes the site indices the tests check: 0 is the joint lookup, 1 the callback from
    // the stage's table, 2 the file lookup, 3 the callback from the file's table.
    plant_sites(f, Ground_801C3128, {mpGetGroundCollJoint, kIndirect, grDatFiles_801C6330, kIndirect});
    plant_sites(f, Ground_801C3214, {Ground_801C3128});
    plant_sites(f, Ground_801C3260, {Ground_801C3128});
    plant_sites(f, Ground_801C32D4, {mpGetGroundCollJoint, grDatFiles_801C6330});
    plant_sites(f, Ground_801C33C0, {mpGetGroundCollJoint, grDatFiles_801C6330});
    plant_sites(f, Ground_801C247C, {grDatFiles_801C6330, assert_});
    f.stub(mpGetGroundCollJoint, [](rt::Cpu& c) { c.regs.gpr[3] = 0x8DEAD000; });
    f.stub(grDatFiles_801C6330, [this](rt::Cpu& c) { c.regs.gpr[3] = file ? kRecord : 0; });
    f.stub(assert_);
    for (const u32 target : {kCallback, mpJointListAdd, mpLib_80057BC0})
      f.stub(target, [this](rt::Cpu& c) {
        seen.push_back(rt::read8(c, kBytes + 9));
        // The callee leaves 0x55 in r3, so a result of 1 must be set by the walk itself and cannot
        // be a leftover.
        c.regs.gpr[3] = 0x55;
      });
    // The chain to the stage's table: stage number at +0x88, data address from kStageDatas, then
    // the entries' address at +0x2C and their count at +0x30. The count starts at 0, so a test
    // that plants no stage table has an empty one.
    f.set_u32(kStageInfo + 0x88, kStageId);
    f.set_u32(kStageDatas + 4 * kStageId, kStageData);
    f.set_u32(kStageData + 0x2C, kStageEntries);
    f.set_u32(kStageData + 0x30, 0);
    f.set_u32(kRecord + 4, kHeader);
    f.set_u32(kHeader + 0x08, kDescs);
    f.set_u32(kSwitchOff, kBytes);
    for (u32 i = 0; i < 64; ++i) f.set_u8(kBytes + i, 0);
  }
  void stage_table(const std::vector<Entry>& es) {
    for (std::size_t i = 0; i < es.size(); ++i) put(kStageEntries + 6 * u32(i), es[i]);
    f.set_u32(kStageData + 0x30, u32(es.size()));
  }
  // Descriptors are 52 bytes apart, with the table's address at +0x20 and its count at +0x24. For
  // m = 5 the entries start at 0x80615500 and the two words lie at 0x80614124 and 0x80614128.
  void file_table(u32 m, const std::vector<Entry>& es) {
    const u32 at = kFileEntries + 0x100 * m;
    for (std::size_t i = 0; i < es.size(); ++i) put(at + 6 * u32(i), es[i]);
    f.set_u32(kDescs + 52 * m + 0x20, at);
    f.set_u32(kDescs + 52 * m + 0x24, u32(es.size()));
  }
  // The casts keep the bit pattern: joint -3 is stored as 0xFFFD and comes back as -3 only if the
  // guest sign-extends the halfword.
  void put(u32 at, Entry e) {
    f.set_u16(at, u16(e.joint));
    f.set_u16(at + 2, u16(e.object));
    f.set_u16(at + 4, u16(e.number));
  }
  u32 run(u32 fn, u32 r3, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.call(fn);
    return f.cpu().regs.gpr[3];
  }
  std::vector<i32> joints_passed_to(u32 target) const {
    std::vector<i32> out;
    for (const testing::StubCall& c : f.calls_to(target)) out.push_back(i32(c.arg(3)));
    return out;
  }
};

TEST(StageCollJointWalk, CallsTheClearedCallbackForTheStageEntriesOfTheObjectThenEveryFileEntry) {
  Bench b;
  b.stage_table({{-3, 5, 0}, {11, 4, 1}, {12, 5, 2}, {13, 6, 0}});
  // The file's entries carry no object test: the +2 halfword is whatever it is.
  b.file_table(5, {{21, 9, 0}, {-22, 0, 1}});
  // The callback goes in as 0x80620003 while only 0x80620000 has a stub, so the calls arrive there
  // only if the low two bits are cleared. Stage entries 0 and 2 belong to object 5, giving -3 and
  // 12; both file entries follow.
  EXPECT_EQ(b.run(Ground_801C3128, 5, kCallback | 3), 1u);
  EXPECT_EQ(b.joints_passed_to(kCallback), (std::vector<i32>{-3, 12, 21, -22}));
  EXPECT_EQ(targets_of(b.f.calls()), (std::vector<u32>{mpGetGroundCollJoint, kCallback, kCallback,
                                                       grDatFiles_801C6330, kCallback, kCallback}));
  EXPECT_EQ(b.f.calls()[0].lr, site(Ground_801C3128, 0));
  EXPECT_EQ(b.f.calls()[1].lr, site(Ground_801C3128, 1));
  EXPECT_EQ(b.f.calls()[3].arg(3), 5u);
  EXPECT_EQ(b.f.calls()[3].lr, site(Ground_801C3128, 2));
  EXPECT_EQ(b.f.calls()[4].lr, site(Ground_801C3128, 3));
  EXPECT_EQ(b.f.calls()[1].sp, testing::kStackTop - 48);
  EXPECT_EQ(b.f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST(StageCollJointWalk, ResultIsOneOnlyWhenTheCallbackRan) {
  struct Case {
    const char* name;
    std::vector<Entry> stage;
    bool file;
    std::vector<Entry> file_entries;
    u32 want;
    std::vector<i32> joints;
  };
  // In the second case the file's table is planted but the lookup returns 0, so joint 9 must stay
  // unseen while the stage's joint 2 still makes the result 1.
  const std::vector<Case> cases = {
      {"nothing anywhere", {{1, 4, 0}}, true, {}, 0, {}},
      {"no file record", {{1, 4, 0}, {2, 3, 0}}, false, {{9, 3, 0}}, 1, {2}},
      {"no file record, no stage match", {{1, 4, 0}}, false, {{9, 3, 0}}, 0, {}},
      {"file entries only", {}, true, {{8, 0, 0}}, 1, {8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.file = c.file;
    b.stage_table(c.stage);
    b.file_table(3, c.file_entries);
    EXPECT_EQ(b.run(Ground_801C3128, 3, kCallback), c.want);
    EXPECT_EQ(b.joints_passed_to(kCallback), c.joints);
  }
}

TEST(StageCollJointWalk, ANegativeStageCountReadsNoEntry) {
  Bench b;
  b.stage_table({{1, 2, 0}});
  // As a signed count this is -1, so no entry is read; taken as unsigned it would reach the
  // planted entry, which does match object 2.
  b.f.set_u32(kStageData + 0x30, 0xFFFFFFFF);
  b.file_table(2, {});
  EXPECT_EQ(b.run(Ground_801C3128, 2, kCallback), 0u);
  EXPECT_TRUE(b.f.calls_to(kCallback).empty());
}

TEST(StageCollJointSwitch, FlipsTheByteBeforeWalkingAndOnlyFromTheExpectedValue) {
  struct Case {
    const char* name;
    u32 fn;
    u8 before;
    u8 after;
    u32 target;  // 0: no walk
  };
  // Byte 0 means present and 1 taken out. Each function acts on one of the two values, 801C3260 on
  // 0 and 801C3214 on 1; with the other value the byte and the joints are left alone.
  const Case cases[] = {
      {"take out a present object", Ground_801C3260, 0, 1, mpLib_80057BC0},
      {"take out an object already out", Ground_801C3260, 1, 1, 0},
      {"put back an object that is out", Ground_801C3214, 1, 0, mpJointListAdd},
      {"put back an object never out", Ground_801C3214, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.stage_table({{31, 9, 0}, {32, 8, 0}});
    b.file_table(9, {{33, 9, 1}});
    b.f.set_u8(kBytes + 9, c.before);
    const u32 r3 = b.run(c.fn, 9);
    EXPECT_EQ(rt::read8(b.f.cpu(), kBytes + 9), c.after);
    EXPECT_EQ(rt::read8(b.f.cpu(), kBytes + 8), 0u);
    if (c.target == 0) {
      EXPECT_EQ(r3, 0u);
      EXPECT_TRUE(b.f.calls().empty());
      continue;
    }
    EXPECT_EQ(r3, 1u);
    EXPECT_EQ(b.joints_passed_to(c.target), (std::vector<i32>{31, 33}));
    EXPECT_EQ(b.seen, (std::vector<u8>{c.after, c.after}));  // stored before the walk
  }
}

TEST(StageCollJointSwitch, TwoTakeOutsWalkTheJointsOnceAndAnEmptyObjectStillFlips) {
  Bench b;
  b.file_table(4, {{40, 4, 0}});
  EXPECT_EQ(b.run(Ground_801C3260, 4), 1u);
  EXPECT_EQ(b.run(Ground_801C3260, 4), 0u);
  EXPECT_EQ(b.joints_passed_to(mpLib_80057BC0), (std::vector<i32>{40}));

  // With no stage entries and no file, no joint callee runs and both calls return 0, yet the byte
  // goes to 1 and back. A result of 0 therefore does not mean the byte was left alone.
  Bench e;
  e.file = false;
  EXPECT_EQ(e.run(Ground_801C3260, 6), 0u);
  EXPECT_EQ(rt::read8(e.f.cpu(), kBytes + 6), 1u);
  EXPECT_EQ(e.run(Ground_801C3214, 6), 0u);
  EXPECT_EQ(rt::read8(e.f.cpu(), kBytes + 6), 0u);
}

TEST(StageCollJointNumbers, TranslateBothWaysWithTheLastMatchWinning) {
  struct Case {
    const char* name;
    u32 fn;
    u32 m;
    u32 key;
    bool file;
    i32 want;
  };
  // Stage table for object 2: joint 10 is number 1, joint 11 number 1 too,
  // joint 12 number 3, joint 10 again as number 2; object 5 has joint 10 as number 4.
  // The file's table of object 2: joint 14 is number 3, joint -7 number 6.
  const Case cases[] = {
      {"number to joint, later stage match", Ground_801C32D4, 2, 1, true, 11},
      {"number to joint, file wins", Ground_801C32D4, 2, 3, true, 14},
      {"number to joint, stage only without file", Ground_801C32D4, 2, 3, false, 12},
      {"number to joint, negative joint sign-extended", Ground_801C32D4, 2, 6, true, -7},
      {"number to joint, none", Ground_801C32D4, 2, 9, true, -1},
      {"number to joint, other object", Ground_801C32D4, 5, 4, false, 10},
      {"joint to number", Ground_801C33C0, 2, 12, true, 3},
      {"joint to number, later match", Ground_801C33C0, 2, 10, true, 2},
      {"joint to number, file", Ground_801C33C0, 2, u32(-7), true, 6},
      {"joint to number, none", Ground_801C33C0, 2, 99, false, -1},
      {"joint to number, other object", Ground_801C33C0, 5, 10, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.file = c.file;
    b.stage_table({{10, 2, 1}, {11, 2, 1}, {12, 2, 3}, {10, 5, 4}, {10, 2, 2}});
    b.file_table(2, {{14, 77, 3}, {-7, 77, 6}});
    b.file_table(5, {});
    EXPECT_EQ(i32(b.run(c.fn, c.m, c.key)), c.want);
    // Both calls happen in each case: a match in the stage's table does not end the search, since
    // the file's table may replace it.
    EXPECT_EQ(targets_of(b.f.calls()), (std::vector<u32>{mpGetGroundCollJoint, grDatFiles_801C6330}));
    EXPECT_EQ(b.f.calls()[0].lr, site(c.fn, 0));
    EXPECT_EQ(b.f.calls()[1].lr, site(c.fn, 1));
    EXPECT_EQ(b.f.calls()[1].arg(3), c.m);
  }
}

TEST(StageFileWords, ReadsAWordBelowTheSignedCountElseZero) {
  struct Case {
    const char* name;
    u32 header;
    u32 count;
    u32 k;
    u32 want;
  };
  const Case cases[] = {
      {"first word", kHeader, 3, 0, 0xA0000000},
      {"last word", kHeader, 3, 2, 0xA0000002},
      {"k equal to the count", kHeader, 3, 3, 0},
      {"count zero", kHeader, 0, 0, 0},
      {"negative k against a positive count", kHeader, 3, u32(-1), 0xAFFFFFFF},
      {"no map header", 0, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.f.set_u32(kRecord + 4, c.header);
    // The table starts one word into its region, so index -1, which passes the signed comparison
    // with 3, lands on kWords and finds a value of its own there.
    b.f.set_u32(kHeader + 0x10, kWords + 4);
    b.f.set_u32(kHeader + 0x14, c.count);
    // Four words are planted for a count of 3, so the 0 expected for k = 3 comes from the bound,
    // not from empty memory.
    for (u32 i = 0; i < 4; ++i) b.f.set_u32(kWords + 4 + 4 * i, 0xA0000000 + i);
    b.f.set_u32(kWords, 0xAFFFFFFF);
    EXPECT_EQ(b.run(Ground_801C247C, 12, c.k), c.want);
    EXPECT_TRUE(b.f.calls_to(assert_).empty());
    ASSERT_EQ(b.f.calls_to(grDatFiles_801C6330).size(), 1u);
    EXPECT_EQ(b.f.calls_to(grDatFiles_801C6330)[0].arg(3), 12u);
    EXPECT_EQ(b.f.calls_to(grDatFiles_801C6330)[0].lr, site(Ground_801C247C, 0));
  }
}

TEST(StageFileWords, AnObjectWithoutFileAssertsThenFaultsOnTheHeaderRead) {
  Bench b;
  b.file = false;
  // The assertion stub returns, so the function goes on with a null record and the header read
  // faults. The calls recorded up to then can still be checked afterwards.
  const std::string t = korv::testing::fatal_text_of([&] { b.run(Ground_801C247C, 12, 0); });
  EXPECT_FALSE(t.empty());
  const auto a = b.f.calls_to(assert_);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), 0x803E00C0u);
  EXPECT_EQ(a[0].arg(4), 2017u);
  EXPECT_EQ(a[0].arg(5), 0x804D44F8u);
  EXPECT_EQ(a[0].lr, site(Ground_801C247C, 1));
}

}  // namespace
}  // namespace korv::game::sub36b
