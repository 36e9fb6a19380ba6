// The create-map-object functions of the shrine route, Umvari's past-game
// stage, the test stage, the quarnth escape route and the figure scenes:
// the report for a missing object, and each entry word read right before
// its own step, in the order callback 3, on-init, process.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_group6_constructors_test {
namespace stage_group6_constructors_test {
namespace {

// Runs the same three tests over seven create functions that differ only in their addresses,
// tables and report arguments. Each one asks for a stage object by id, reports and returns 0 if
// there is none, and otherwise links the draw callback and works through the 20-byte table entry
// for that id. The fixture stubs the callees and plants the call sites, and the on-init stub
// rewrites the entry in mid-call, which reveals whether each word is read before or after it.
constexpr u32 kGObj = 0x80600000, kGp = 0x80610000, kOnInit = 0x80700000;
constexpr u32 kStageGObj = 0x801C14D0, kOsReport = 0x803456A8, kGxLink = 0x8039069C, kSetupProc = 0x8038FD54;

struct Constructor {
  const char* unit;
  u32 addr, table, format, file, line;
};

// Makes gtest name the unit in a failure message instead of dumping the bytes of the struct.
void PrintTo(const Constructor& c, std::ostream* os) { *os << c.unit; }

const Constructor kConstructors[] = {
    {"vantor/gr/grshrineroute", 0x802088C0, 0x803E58F0, 0x803E59BC, 0x803E59E0, 271},
    {"vantor/gr/groldumvari", 0x8020E854, 0x803E6488, 0x803E6540, 0x803E6564, 206},
    {"vantor/gr/grtest", 0x80207044, 0x803E5708, 0x803E5798, 0x803E57BC, 209},
    {"vantor/gr/grquarnthroute", 0x8020B260, 0x803E5DB0, 0x803E5E40, 0x803E5E64, 197},
    {"vantor/gr/grfigure1", 0x8020E080, 0x803E6278, 0x803E62F4, 0x803E6318, 194},
    {"vantor/gr/grfigure2", 0x8020E314, 0x803E6328, 0x803E63A4, 0x803E63C8, 196},
    {"vantor/gr/grfigure3", 0x8020E5A8, 0x803E63D8, 0x803E6454, 0x803E6478, 195},
};

// gtest builds a new fixture for each test and unit, so changed memory and call logs do not carry
// over.
struct Constructors : ::testing::TestWithParam<Constructor> {
  testing::PortFixture f;
  u32 made = kGObj;
  Constructors() {
    f.register_unit(GetParam().unit);
    for (const u32 s : {kOsReport, kGxLink, kSetupProc}) f.stub(s);
    // The answer is read when the stub runs, so a test can still set made to 0 after construction.
    f.stub(kStageGObj, [this](rt::Cpu& c) { c.regs.gpr[3] = made; });
    // The sites follow call order, one instruction each. The 0 marks the call through a pointer,
    // which has no fixed target.
    plant_calls(f, GetParam().addr, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
    f.set_u32(kGObj + 0x2C, kGp);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  void create(u32 id) {
    f.cpu().regs.gpr[3] = id;
    f.call(GetParam().addr);
  }
};

TEST_P(Constructors, AMissingObjectIsReportedWithItsId) {
  made = 0;
  for (const u32 id : {0u, 2u, 0x80000005u}) {
    // The log is emptied for each id, so the count of two covers one lookup and one report.
    f.clear_calls();
    create(id);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    ASSERT_EQ(f.calls().size(), 2u);
    const auto r = f.calls_to(kOsReport).at(0);
    EXPECT_EQ(r.arg(3), GetParam().format);
    EXPECT_EQ(r.arg(4), GetParam().file);
    EXPECT_EQ(r.arg(5), GetParam().line);
    EXPECT_EQ(r.arg(6), id);
    EXPECT_FALSE(r.float_args());
    EXPECT_EQ(f.calls_to(kStageGObj).at(0).arg(3), id);
  }
}

TEST_P(Constructors, EntryWordsAreReadRightBeforeTheirSteps) {
  // Entries are 20 bytes long, so id 2 starts 40 bytes into the table.
  const u32 e = GetParam().table + 20 * 2;
  // A branch through the link register ignores the two low bits, so the call must still arrive at
  // kOnInit.
  f.set_u32(e + 0x00, kOnInit | 3);
  f.set_u32(e + 0x08, 0x80710001);
  f.set_u32(e + 0x0C, 0x80720000);
  // Nonzero values make it visible that both words are cleared before the on-init runs.
  f.set_u32(kGp + 0x08, 0x11);
  f.set_u32(kGp + 0x0C, 0x22);
  // Both start at 1, so the zeros expected later can come only from the stub having run and read
  // them.
  u32 update_seen = 1, late_seen = 1;
  // The on-init clears the entry's process and moves its callback 3: the
  // process word is read after it, the callback 3 before.
  f.stub(kOnInit, [&](rt::Cpu& c) {
    update_seen = rt::read32(c, kGp + 0x08);
    late_seen = rt::read32(c, kGp + 0x0C);
    rt::write32(c, e + 0x08, 0x80730000);
    rt::write32(c, e + 0x0C, 0x80740000);
  });
  create(2);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(update_seen, 0u);
  EXPECT_EQ(late_seen, 0u);
  // This is the word from before the on-init rewrote the entry; a later read would have given
  // 0x80740000.
  EXPECT_EQ(word(kGp + 0x1C), 0x80720000u);
  ASSERT_EQ(f.calls_to(kOnInit).size(), 1u);
  EXPECT_EQ(f.calls_to(kOnInit)[0].arg(3), kGObj);
  ASSERT_EQ(f.calls_to(kSetupProc).size(), 1u);
  EXPECT_EQ(f.calls_to(kSetupProc)[0].arg(3), kGObj);
  // This is the word the on-init wrote; reading it too early would have given 0x80710001.
  EXPECT_EQ(f.calls_to(kSetupProc)[0].arg(4), 0x80730000u);
  EXPECT_EQ(f.calls_to(kSetupProc)[0].arg(5), 4u);
  const auto link = f.calls_to(kGxLink).at(0);
  EXPECT_EQ(link.arg(3), kGObj);
  EXPECT_EQ(link.arg(4), 0x801C5DB0u);
  EXPECT_EQ(link.arg(5), 3u);
  EXPECT_EQ(link.arg(6), 0u);
  // The pointer call returns after the planted blrl.
  EXPECT_EQ(f.calls_to(kOnInit)[0].lr, GetParam().addr + 16);
}

TEST_P(Constructors, AZeroEntryLeavesOnlyTheDrawCallback) {
  const u32 e = GetParam().table + 20 * 1;
  // With all five words zero, each optional step must be skipped: no on-init, no process and no
  // callback 3 store.
  for (u32 k = 0; k < 5; ++k) f.set_u32(e + 4 * k, 0);
  f.set_u32(kGp + 0x08, 0x11);
  f.set_u32(kGp + 0x0C, 0x22);
  f.set_u32(kGp + 0x1C, 0x33);
  create(1);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(word(kGp + 0x08), 0u);
  EXPECT_EQ(word(kGp + 0x0C), 0u);
  // A zero callback 3 is not written at all, so the earlier 0x33 survives, while the two words
  // above are cleared regardless.
  EXPECT_EQ(word(kGp + 0x1C), 0x33u);
  // Only the object lookup and the draw link remain.
  ASSERT_EQ(f.calls().size(), 2u);
  EXPECT_EQ(f.calls()[1].target, kGxLink);
}

INSTANTIATE_TEST_SUITE_P(Units, Constructors, ::testing::ValuesIn(kConstructors),
                         [](const ::testing::TestParamInfo<Constructor>& info) {
                           std::string name = info.param.unit;
                           // Test names may not contain a slash, so only the last part of the unit
                           // is kept: vantor/gr/grtest becomes grtest.
                           return name.substr(name.rfind('/') + 1);
                         });

}  // namespace
}  // namespace stage_group6_constructors_test
}  // namespace korv::game::stage_group6_constructors_test
