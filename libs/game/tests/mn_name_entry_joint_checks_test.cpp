// The name-entry keyboard's inline joint accessors on the port fixture: a
// missing joint stops each display function at its own assert (the header's
// line, strings and call site, in the order the joints are read), the
// pop-up's record allocation failure, and the pop-up's rule for marking a
// moved joint's matrix dirty.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "mn_name_entry_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::mn_name_entry_joint_checks {
namespace {

using namespace mn_name_entry_fixture;

constexpr u32 kJointFile = 0x804D4F84;
constexpr u32 kJointExpression = 0x804D4F8C;
constexpr u32 kJointPool = 0x80680000;  // joints the tests lay out, + 0x100 n

struct JointChecks : ::testing::Test, NameEntry {
  JointChecks() {
    f.set_u32(kScreenGObjWord, kGObjArea + 0x300);
    f.set_u32(kGObjArea + 0x300 + 0x2C, kRecord);
    f.stub(fn::Assert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  }
  u32 joint(u32 n) { return kJointPool + 0x100 * n; }
  void set_joint(u32 field, u32 j) { f.set_u32(kRecord + kJoints + 4 * field, j); }
  // n children of `parent`, child k being joint(base + k).
  void link_children(u32 parent, u32 base, u32 n) {
    f.set_u32(parent + 0x10, n ? joint(base) : 0);
    for (u32 k = 0; k < n; ++k) f.set_u32(joint(base + k) + 0x08, k + 1 < n ? joint(base + k + 1) : 0);
  }
  // Runs `function` expecting it to stop in an assert; gives the assert's
  // line and the planted site it returns to.
  std::pair<u32, u32> stopped_at(u32 function, std::vector<u32> args, u32 file = kJointFile,
                                 u32 expression = kJointExpression) {
    f.clear_calls();
    EXPECT_THROW(call_r3(function, args), std::runtime_error);
    const auto fail = f.calls_to(fn::Assert);
    if (fail.size() != 1) {
      ADD_FAILURE() << "asserts: " << fail.size();
      return {0, 0};
    }
    EXPECT_EQ(fail[0].arg(3), file);
    EXPECT_EQ(fail[0].arg(5), expression);
    return {fail[0].arg(4), testing::return_offsets(f, function, fn::Assert)[0]};
  }
};

TEST_F(JointChecks, KeyLabelsStopAtTheFirstMissingKeyJoint) {
  struct Case {
    const char* what;
    bool grid;
    u32 children;
    u32 line;
  };
  const Case cases[] = {
      {"no grid joint", false, 0, 993},
      {"no key 45", true, 45, 993},
      {"no key 46", true, 46, 1006},
  };
  std::vector<u32> sites;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_joint(16, c.grid ? joint(0) : 0);
    link_children(joint(0), 1, c.children);
    f.set_u32(kRecord + kKeyText, 0);
    const auto [line, site] = stopped_at(fn::KeySetup, {kRecord, 0});
    EXPECT_EQ(line, c.line);
    sites.push_back(site);
    // Key 45's world point is taken before its joint is checked.
    ASSERT_EQ(f.calls_to(fn::LocalPoint).size(), 1u);
    EXPECT_EQ(f.calls_to(fn::LocalPoint)[0].arg(3), c.children > 45 ? joint(1 + 45) : 0u);
    EXPECT_TRUE(f.calls_to(fn::AddSubText).empty());
  }
  EXPECT_EQ(sites[0], sites[1]);
  EXPECT_LT(sites[1], sites[2]);
}

TEST_F(JointChecks, KeyLabelsOfAnUnknownSetReadATableRegisterNoOneSet) {
  set_joint(16, joint(0));
  link_children(joint(0), 1, 50);
  f.set_u8(kRecord + kCharSet, 1);
  f.cpu().strict = 1;
  for (const u32 set : {3u, 0x1FFu}) {
    SCOPED_TRACE(set);
    f.clear_calls();
    const std::string text = korv::testing::fatal_text_of([&] { call_r3(fn::KeySetup, {kRecord, set}); });
    EXPECT_NE(text.find("read a register no one set"), std::string::npos) << text;
    EXPECT_EQ(u8_at(kRecord + kCharSet), 1u);  // no set stored
    EXPECT_TRUE(f.calls_to(fn::AddSubText).empty());
  }
}

TEST_F(JointChecks, TheNameDisplayChecksBothPitchJointsBeforeItsText) {
  std::vector<u32> sites;
  for (const u32 missing : {14u, 15u}) {
    SCOPED_TRACE(missing);
    set_joint(14, missing == 14 ? 0 : joint(14));
    set_joint(15, missing == 15 ? 0 : joint(15));
    f.set_u32(kRecord + kNameText, 0x80627700);
    const auto [line, site] = stopped_at(fn::NameDisplay, {});
    EXPECT_EQ(line, 993u);
    sites.push_back(site);
    EXPECT_TRUE(f.calls_to(fn::FreeText).empty());
    EXPECT_TRUE(f.calls_to(fn::CreateBareText).empty());
  }
  EXPECT_LT(sites[0], sites[1]);
}

TEST_F(JointChecks, ThePopUpTextChecksItsThreeJointsInReadingOrder) {
  struct Case {
    u32 missing;  // 4, 5 or 6
    u32 line;
  };
  const Case cases[] = {{4, 993}, {5, 993}, {6, 1006}};
  std::vector<u32> sites;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    for (const u32 j : {4u, 5u, 6u}) f.set_u32(kPopupData + 4 + 4 * j, j == c.missing ? 0 : joint(j));
    const auto [line, site] = stopped_at(fn::PopupText, {kPopupData, 4, 0, 10});
    EXPECT_EQ(line, c.line);
    sites.push_back(site);
    // The text is made and placed before the pitches are read.
    EXPECT_EQ(f.calls_to(fn::CreateBareText).size(), 1u);
    ASSERT_EQ(f.calls_to(fn::LocalPoint).size(), 1u);
    EXPECT_EQ(f.calls_to(fn::LocalPoint)[0].arg(3), c.missing == 4 ? 0u : joint(4));
    EXPECT_TRUE(f.calls_to(fn::AddSubText).empty());
  }
  EXPECT_LT(sites[0], sites[1]);
  EXPECT_LT(sites[1], sites[2]);
}

// --- mnNameNew_GlyphVariantSetup ----------------------------------------------------

struct PopupSetupChecks : JointChecks {
  PopupSetupChecks() {
    f.stub(fn::PopupText);
    allocations = 1;  // the pop-up's own record
    set_joint(16, joint(0));
    link_children(joint(0), 1, 50);
  }
  // Each run loads the same trees again: the cell parent starts bare.
  void reset() {
    loaded = 0;
    gobjs = 0;
    allocations = 1;
    f.set_u32(found_joint(kLoadedJoints, 4) + 0x10, 0);
  }
};

TEST_F(PopupSetupChecks, EachFailureStopsAtItsOwnAssert) {
  struct Case {
    const char* what;
    u32 null_load;  // which load (1 the pop-up, 2 the first cell) gives 0, or 0
    u32 null_joint;  // which pop-up joint the finder does not find, or 0
    bool no_memory;
    u32 file, line, expression;
  };
  const Case cases[] = {
      {"no memory for the record", 0, 0, true, 0x803EE374, 1460, 0x803EE380},
      {"no pop-up model", 1, 0, false, kJointFile, 916, kJointExpression},
      {"no cell-parent joint", 0, 4, false, kJointFile, 993, kJointExpression},
      {"no column-pitch joint", 0, 5, false, kJointFile, 993, kJointExpression},
      {"no row-pitch joint", 0, 6, false, kJointFile, 1006, kJointExpression},
      {"no cell model", 2, 0, false, kJointFile, 932, kJointExpression},
  };
  std::vector<u32> sites;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    f.stub(fn::LoadJoint, [this, &c](rt::Cpu& cpu) {
      ++loaded;
      cpu.regs.gpr[3] = loaded == c.null_load ? 0 : kLoadedJoints + 0x100 * loaded;
    });
    f.stub(fn::FindJoint, [&c](rt::Cpu& cpu) {
      const u32 n = cpu.regs.gpr[5];
      rt::write32(cpu, cpu.regs.gpr[4], n == c.null_joint && n != 0 ? 0 : kFoundJoints + 0x100 * n);
    });
    f.stub(fn::MemAlloc, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.no_memory ? 0 : kPopupData; });
    const auto [line, site] = stopped_at(fn::PopupSetup, {kRecord, 2, 10}, c.file, c.expression);
    EXPECT_EQ(line, c.line);
    sites.push_back(site);
    if (c.no_memory) {
      const auto report = f.calls_to(fn::OSReport);
      ASSERT_EQ(report.size(), 1u);
      EXPECT_EQ(report[0].arg(3), 0x803EE35Cu);
      EXPECT_FALSE(report[0].float_args());
    }
    EXPECT_TRUE(f.calls_to(fn::AddChild).empty());
  }
  for (u32 i = 1; i < sites.size(); ++i) EXPECT_LT(sites[i - 1], sites[i]) << cases[i].what;
}

TEST_F(PopupSetupChecks, AMovedJointIsMarkedDirtyByItsFlags) {
  struct Case {
    u32 flags;
    bool marks;
  };
  const Case cases[] = {
      {0x00000000, true},  {0x00000040, false}, {0x00800040, true},  {0x00800000, true},
      {0x02000000, false}, {0x02800000, false}, {0xFD7FFFBF, true},  {0xFFFFFFFF, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    reset();
    f.stub(fn::LoadJoint, [this, &c](rt::Cpu& cpu) {
      const u32 j = kLoadedJoints + 0x100 * loaded++;
      rt::write32(cpu, j + 0x14, c.flags);
      cpu.regs.gpr[3] = j;
    });
    f.clear_calls();
    call_r3(fn::PopupSetup, {kRecord, 4, 10});
    std::vector<u32> marked;
    for (const auto& m : f.calls_to(fn::MarkDirty)) marked.push_back(m.arg(3));
    const u32 root = kLoadedJoints, cell0 = kLoadedJoints + 0x100, cell1 = kLoadedJoints + 0x200,
              cell2 = kLoadedJoints + 0x300, cell3 = kLoadedJoints + 0x400;
    const std::vector<u32> all = {root, cell0, cell0, cell1, cell1, cell2, cell2, cell3, cell3};
    EXPECT_EQ(marked, c.marks ? all : std::vector<u32>());
    // The root's translation and each cell's x and y are written whatever the flags.
    EXPECT_EQ(f.calls_to(fn::AddChild).size(), 4u);
  }
}

}  // namespace
}  // namespace korv::game::mn_name_entry_joint_checks
