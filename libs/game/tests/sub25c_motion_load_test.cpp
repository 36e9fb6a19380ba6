// Bringing a motion's archive into a fighter's animation buffers: the entry
// of a motion (with the partner kind's fallback table), the partner fighter,
// the copy from main or auxiliary memory or from the partner's buffer with
// the relocation, the parse and its reports, and the root-joint offset.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub25c_scene.h"

namespace korv::game::sub25c_tests {
namespace {

constexpr u32 ftData_80085CD8 = 0x80085CD8, ftData_80085E50 = 0x80085E50, ftData_80085FD4 = 0x80085FD4;
constexpr u32 ftData_80086060 = 0x80086060;
constexpr u32 kSlotType = 0x8003241C, kEntity = 0x8003418C, kMemcpy = 0x800031F4, kArq = 0x80014BD0;
constexpr u32 kRelocate = 0x80017340, kParse = 0x803801E4, kPublic = 0x80380358;
constexpr u32 kTable = 0x80482000, kPartnerKindTable = 0x80483000, kDataList = 0x804598B8;

// Runs both lookups in one fixture, so the recorded calls of ftData_80085FD4 are followed by those
// of ftData_80086060. A list of {kSlotType, kSlotType, kEntity} is therefore one call from the
// first function and two from the second.
TEST(Sub25cMotionLoad, MotionEntryAndPartner) {
  struct Case {
    const char* what;
    u32 kind, slot_type, own_source;
    u32 entity;  // GObj of entity 0, 0 = none
    u32 entry;   // expected entry of motion 3
    u32 partner;
    std::vector<u32> calls;  // FD4 then 86060: targets called in order
  };
  constexpr u32 kPartnerGObj = 0x80441000, kPartner = 0x80458000;
  // Entries are 24 bytes long, so motion 3 lies at table + 72. A missing archive alone does not
  // select the fallback table: slot type 1 with source 0 takes it, while slot type 2 with source 0
  // keeps its own entry and gets no partner, without asking for the entity.
  const std::vector<Case> cases = {
      {"other kind", 10, 0, 0, kPartnerGObj, kTable + 72, 0, {}},
      {"kind 11 with its own archive",
       11,
       0,
       0x80600000,
       kPartnerGObj,
       kTable + 72,
       kPartner,
       {kSlotType, kSlotType, kEntity}},
      {"kind 11 without: the partner kind's entry",
       11,
       1,
       0,
       kPartnerGObj,
       kPartnerKindTable + 72,
       kPartner,
       {kSlotType, kSlotType, kEntity}},
      {"kind 11 on slot type 2", 11, 2, 0, kPartnerGObj, kTable + 72, 0, {kSlotType, kSlotType}},
      {"kind 11 without entity 0", 11, 0, 0x80600000, 0, kTable + 72, 0, {kSlotType, kSlotType, kEntity}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftdata");
    // Targets sit 4 bytes apart from the function's start in calling order, so the return address
    // tells which call was made: kEntity, the second in ftData_80086060, returns to +8.
    engine_smoke::plant_bl_calls(f, ftData_80085FD4, {kSlotType});
    engine_smoke::plant_bl_calls(f, ftData_80086060, {kSlotType, kEntity});
    f.stub(kSlotType, [&](rt::Cpu& c) { c.regs.gpr[3] = k.slot_type; });
    f.stub(kEntity, [&](rt::Cpu& c) { c.regs.gpr[3] = k.entity; });
    f.set_u32(kFighter + 0x4, k.kind);
    // Both callees must receive this byte in r3, which the loop over the calls checks.
    f.set_u8(kFighter + 0xC, 3);
    f.set_u32(kFighter + 0x24, kTable);
    f.set_u32(kTable + 72 + 0x14, k.own_source);
    // The fallback table is reached through two pointers: word 10 of the list (10 * 4 = 40) gives
    // the kind data, and its word at +0x0C gives the table.
    f.set_u32(kDataList + 40, kKindData);
    f.set_u32(kKindData + 0x0C, kPartnerKindTable);
    f.set_u32(kPartnerGObj + 0x2C, kPartner);
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = 3;
    f.call(ftData_80085FD4);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.entry);
    // r3 holds the entry returned by the first function, so the fighter has to be put back before
    // the second call.
    f.cpu().regs.gpr[3] = kFighter;
    f.call(ftData_80086060);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.partner);
    std::vector<u32> targets;
    for (const auto& c : f.calls()) targets.push_back(c.target);
    EXPECT_EQ(targets, k.calls);
    for (const auto& c : f.calls()) {
      EXPECT_EQ(c.arg(3), 3u);
      if (c.target == kEntity) {
        EXPECT_EQ(c.arg(4), 0u);
        EXPECT_EQ(c.lr, ftData_80086060 + 8);
      }
    }
    if (f.calls().size() > 1) {
      EXPECT_EQ(f.calls()[0].lr, (k.kind == 11 ? ftData_80085FD4 : ftData_80086060) + 4);
      EXPECT_EQ(f.calls()[1].lr, ftData_80086060 + 4);
    }
  }
}

struct LoadCase {
  const char* what;
  u32 index, count;
  u32 source, recorded;  // entry +0x14; the source the buffer holds
  u32 partner_source;    // P +0x5A4, 0 = no partner
  u32 relocate, parse;   // results
  bool other_table;      // a second fighter's table (ftData_80085CD8 only)
  std::vector<std::string> calls;
  bool stops;
};

// Sites in order: the entry, the partner, the partner copy and relocation
// with their report, the copy from memory, the fetch from auxiliary memory,
// the parse with its report, the tree.
constexpr u32 kSites[] = {ftData_80085FD4, ftData_80086060, kMemcpy, kRelocate, kOSReport, kAssert, kMemcpy, kArq,
                          kParse,          kOSReport,       kAssert, kPublic};

// Runs one case through either function; primary selects the field offsets and the place of the
// archive record in the frame. Both functions are given the same twelve sites, so a site number
// means the same in either test's lists.
void run_load(u32 function, const LoadCase& k) {
  const bool primary = function == ftData_80085CD8;
  const u32 tree = primary ? 0x590 : 0x598, recorded = primary ? 0x5A4 : 0x5A8;
  const u32 local = primary ? 0x14 : 0x10;
  const u32 kOther = 0x80458000, kPartner = 0x80459000, table_owner = k.other_table ? kOther : kFighter;
  testing::PortFixture f;
  f.register_unit("vantor/ft/ftdata");
  std::vector<u32> sites(std::begin(kSites), std::end(kSites));
  // Planting one target per step keeps repeated targets apart: kMemcpy is site 2 for the partner's
  // buffer and site 6 for main memory.
  u32 at = function;
  for (const u32 t : sites) {
    engine_smoke::plant_bl_calls(f, at, {t});
    at += 4;
  }
  std::vector<std::string> seen;
  // Reverses the planting: the call at function + 4 * n leaves lr at function + 4 * n + 4, so lr =
  // function + 28 gives site 6.
  auto site_of = [&](const rt::Cpu& c) { return (c.regs.lr - function - 4) / 4; };
  // The local archive record in the caller's frame (a stand-in opens none).
  auto frame = [&](const rt::Cpu& c, u32 a) {
    return a == c.regs.gpr[1] + local ? std::string("local") : fmt::format("{:#x}", a);
  };
  // Returns the address where the entry is planted further down, whichever fighter is asked; the
  // logged r3 shows whose table the function wanted.
  f.stub(ftData_80085FD4, [&](rt::Cpu& c) {
    seen.push_back(fmt::format("@{} entry {:#x} {}", site_of(c), c.regs.gpr[3], c.regs.gpr[4]));
    c.regs.gpr[3] = kTable + 24 * c.regs.gpr[4];
  });
  // A nonzero partner_source yields a partner even if it differs from the wanted source, so the
  // comparison is left to the function under test.
  f.stub(ftData_80086060, [&](rt::Cpu& c) {
    seen.push_back(fmt::format("@{} partner {:#x}", site_of(c), c.regs.gpr[3]));
    c.regs.gpr[3] = k.partner_source ? kPartner : 0;
  });
  f.stub(kMemcpy, [&](rt::Cpu& c) {
    seen.push_back(
        fmt::format("@{} memcpy {:#x} {:#x} {:#x}", site_of(c), c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
  });
  f.stub(kArq, [&](rt::Cpu& c) {
    seen.push_back(fmt::format("@{} arq {:#x} {:#x} {:#x} {}", site_of(c), c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5],
                               c.regs.gpr[6]));
  });
  f.stub(kRelocate, [&](rt::Cpu& c) {
    seen.push_back(fmt::format("@{} relocate {} {:#x} {:#x} {:#x}", site_of(c), frame(c, c.regs.gpr[3]), c.regs.gpr[4],
                               c.regs.gpr[5], c.regs.gpr[6]));
    c.regs.gpr[3] = k.relocate;
  });
  f.stub(kParse, [&](rt::Cpu& c) {
    seen.push_back(
        fmt::format("@{} parse {} {:#x} {:#x}", site_of(c), frame(c, c.regs.gpr[3]), c.regs.gpr[4], c.regs.gpr[5]));
    c.regs.gpr[3] = k.parse;
  });
  // This result is the tree pointer expected in the fighter after a successful load.
  f.stub(kPublic, [&](rt::Cpu& c) {
    seen.push_back(fmt::format("@{} public {} {:#x}", site_of(c), frame(c, c.regs.gpr[3]), c.regs.gpr[4]));
    c.regs.gpr[3] = 0x80701234;
  });
  // In the PowerPC calling convention, condition bit 6 (mask 0x02000000) tells a variadic callee
  // that floating-point arguments are in registers. The report passes none, so the bit has to be
  // clear here.
  f.stub(kOSReport, [&](rt::Cpu& c) {
    seen.push_back(fmt::format("@{} report {:#x} {}{}", site_of(c), c.regs.gpr[3], c.regs.gpr[4],
                               (c.regs.cr & 0x02000000) ? " with floats" : ""));
  });
  // Throwing stops the function at the assertion; a plain return would let it run on to the later
  // sites.
  f.stub(kAssert, [&](rt::Cpu& c) {
    seen.push_back(fmt::format("@{} assert {:#x} {} {:#x}", site_of(c), c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
    throw std::runtime_error("assertion");
  });
  f.set_u32(table_owner + 0x58C, k.count);
  // With the loading fighter's own count at 0, an index check against the wrong fighter would skip
  // the load: 3 < 10 holds only for the table's owner.
  if (k.other_table) f.set_u32(kFighter + 0x58C, 0);
  // The fighter's two buffers, at +0x59C and +0x5A0. The partner's buffer lies 0x10000 above the
  // first, so the relocation distance is 0x80700000 - 0x80710000, which is 0xFFFF0000 in 32 bits.
  f.set_u32(kFighter + 0x59C, 0x80700000);
  f.set_u32(kFighter + 0x5A0, 0x80708000);
  // A recognisable old tree: finding it afterwards shows that the function left the field alone.
  f.set_u32(kFighter + tree, 0x80705555);
  f.set_u32(kFighter + recorded, k.recorded);
  f.set_u32(kPartner + 0x59C, 0x80710000);
  f.set_u32(kPartner + 0x5A4, k.partner_source);
  const u32 e = kTable + 24 * k.index;
  f.set_u32(e + 0x0, 0x80490200);
  f.set_u32(e + 0x8, 0x1234);
  f.set_u32(e + 0x14, k.source);
  f.cpu().regs.gpr[3] = kFighter;
  // The primary function takes the table's owner in r4 and the index in r5; the other takes the
  // index in r4 and uses the fighter's own table.
  f.cpu().regs.gpr[4] = primary ? table_owner : k.index;
  f.cpu().regs.gpr[5] = k.index;
  // All condition bits start set, so a report logged without " with floats" shows that the
  // function cleared bit 6 itself.
  f.cpu().regs.cr = 0xFFFFFFFF;
  // A stopped run is judged by its log alone, since the fields are only settled once the function
  // finishes.
  if (k.stops) {
    EXPECT_THROW(f.call(function), std::runtime_error);
    EXPECT_EQ(seen, k.calls);
    return;
  }
  f.call(function);
  EXPECT_EQ(seen, k.calls);
  rt::Cpu& cpu = f.cpu();
  // A source of 0 against a recorded 0x80600000 counts as acting: the recorded source and the tree
  // both become 0, though no buffer is touched.
  const bool acts = k.index < k.count && k.source != k.recorded;
  EXPECT_EQ(rt::read32(cpu, kFighter + recorded), acts ? k.source : k.recorded);
  const u32 expected_tree = !acts ? 0x80705555 : k.source ? 0x80701234 : 0;
  EXPECT_EQ(rt::read32(cpu, kFighter + tree), expected_tree);
  // The secondary function also returns the tree, even when nothing had to be loaded. An index at
  // or past the count returns 0 while the field keeps 0x80705555.
  if (!primary) {
    EXPECT_EQ(cpu.regs.gpr[3], k.index < k.count ? expected_tree : 0u);
  }
}

TEST(Sub25cMotionLoad, PrimaryBuffer) {
  const std::string entry = fmt::format("@0 entry {:#x} 3", kFighter),
                    partner = fmt::format("@1 partner {:#x}", kFighter);
  // 0x80000000 and 0x7FFFFFFF lie on either side of the boundary between copying and fetching. The
  // fetch length is rounded up to 32 bytes, (0x1234 + 31) & ~31 = 0x1240, while copy and parse
  // keep 0x1234. Data from the partner is relocated in place of being parsed, so site 3 stands
  // where site 8 would.
  const std::vector<LoadCase> cases = {
      {"index at the count", 10, 10, 0x80600000, 0, 0, 0, 0, false, {}, false},
      {"already there", 3, 10, 0x80600000, 0x80600000, 0, 0, 0, false, {entry}, false},
      {"no archive", 3, 10, 0, 0x80600000, 0, 0, 0, false, {entry}, false},
      {"main memory",
       3,
       10,
       0x80000000,
       0,
       0,
       0,
       0,
       false,
       {entry, partner, "@6 memcpy 0x80700000 0x80000000 0x1234", "@8 parse local 0x80700000 0x1234",
        "@11 public local 0x80490200"},
       false},
      {"auxiliary memory",
       3,
       10,
       0x7FFFFFFF,
       0,
       0,
       0,
       0,
       false,
       {entry, partner, "@7 arq 0x7fffffff 0x80700000 0x1240 0", "@8 parse local 0x80700000 0x1234",
        "@11 public local 0x80490200"},
       false},
      {"from the partner's buffer",
       3,
       10,
       0x80600000,
       0,
       0x80600000,
       0,
       0,
       false,
       {entry, partner, "@2 memcpy 0x80700000 0x80710000 0x1234", "@3 relocate local 0x80700000 0x1234 0xffff0000",
        "@11 public local 0x80490200"},
       false},
      {"partner holds another archive",
       3,
       10,
       0x80600000,
       0,
       0x80600040,
       0,
       0,
       false,
       {entry, partner, "@6 memcpy 0x80700000 0x80600000 0x1234", "@8 parse local 0x80700000 0x1234",
        "@11 public local 0x80490200"},
       false},
      {"relocation fails",
       3,
       10,
       0x80600000,
       0,
       0x80600000,
       0xFFFFFFFF,
       0,
       false,
       {entry, partner, "@2 memcpy 0x80700000 0x80710000 0x1234", "@3 relocate local 0x80700000 0x1234 0xffff0000",
        "@4 report 0x803c27c0 3", "@5 assert 0x803c2744 2554 0x804d3ab8"},
       true},
      {"parse fails",
       3,
       10,
       0x80600000,
       0,
       0,
       0,
       0xFFFFFFFF,
       false,
       {entry, partner, "@6 memcpy 0x80700000 0x80600000 0x1234", "@8 parse local 0x80700000 0x1234",
        "@9 report 0x803c27e0 3", "@10 assert 0x803c2744 2575 0x804d3ab8"},
       true},
      {"another fighter's table",
       3,
       10,
       0x80600000,
       0,
       0,
       0,
       0,
       true,
       {"@0 entry 0x80458000 3", partner, "@6 memcpy 0x80700000 0x80600000 0x1234", "@8 parse local 0x80700000 0x1234",
        "@11 public local 0x80490200"},
       false},
  };
  for (const LoadCase& k : cases) {
    SCOPED_TRACE(k.what);
    run_load(ftData_80085CD8, k);
  }
}

TEST(Sub25cMotionLoad, SecondaryBuffer) {
  const std::string entry = fmt::format("@0 entry {:#x} 3", kFighter),
                    partner = fmt::format("@1 partner {:#x}", kFighter);
  // Loads from memory land in 0x80708000, the buffer at +0x5A0, while the copy from the partner is
  // expected at 0x80700000. The assert line numbers differ from the primary function's, so the two
  // lists can't be shared.
  const std::vector<LoadCase> cases = {
      {"index at the count", 10, 10, 0x80600000, 0, 0, 0, 0, false, {}, false},
      {"already there: the recorded tree", 3, 10, 0x80600000, 0x80600000, 0, 0, 0, false, {entry}, false},
      {"no archive", 3, 10, 0, 0x80600000, 0, 0, 0, false, {entry}, false},
      {"main memory",
       3,
       10,
       0x80000000,
       0,
       0,
       0,
       0,
       false,
       {entry, partner, "@6 memcpy 0x80708000 0x80000000 0x1234", "@8 parse local 0x80708000 0x1234",
        "@11 public local 0x80490200"},
       false},
      {"auxiliary memory",
       3,
       10,
       0x00001000,
       0,
       0,
       0,
       0,
       false,
       {entry, partner, "@7 arq 0x1000 0x80708000 0x1240 0", "@8 parse local 0x80708000 0x1234",
        "@11 public local 0x80490200"},
       false},
      {"from the partner's buffer, into the primary one",
       3,
       10,
       0x80600000,
       0,
       0x80600000,
       0,
       0,
       false,
       {entry, partner, "@2 memcpy 0x80700000 0x80710000 0x1234", "@3 relocate local 0x80700000 0x1234 0xffff0000",
        "@11 public local 0x80490200"},
       false},
      {"relocation fails",
       3,
       10,
       0x80600000,
       0,
       0x80600000,
       0xFFFFFFFF,
       0,
       false,
       {entry, partner, "@2 memcpy 0x80700000 0x80710000 0x1234", "@3 relocate local 0x80700000 0x1234 0xffff0000",
        "@4 report 0x803c27c0 3", "@5 assert 0x803c2744 2608 0x804d3ab8"},
       true},
      {"parse fails",
       3,
       10,
       0x80600000,
       0,
       0,
       0,
       0xFFFFFFFF,
       false,
       {entry, partner, "@6 memcpy 0x80708000 0x80600000 0x1234", "@8 parse local 0x80708000 0x1234",
        "@9 report 0x803c27e0 3", "@10 assert 0x803c2744 2629 0x804d3ab8"},
       true},
  };
  for (const LoadCase& k : cases) {
    SCOPED_TRACE(k.what);
    run_load(ftData_80085E50, k);
  }
}

// The offset is the joint's vector at +0x38 minus the fighter's at +0xB0, stored at the fighter's
// +0x80. A GObj without a joint must stop at the assertion before that.
TEST(Sub25cMotionLoad, RootJointOffset) {
  for (const bool joint : {true, false}) {
    SCOPED_TRACE(joint ? "joint" : "no joint");
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftdata");
    // Two assert sites are planted; the return address of +4 checked below shows that a missing
    // joint is caught by the first.
    engine_smoke::plant_bl_calls(f, 0x8008521C, {kAssert, kAssert});
    f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assertion"); });
    constexpr u32 kJoint = 0x80484000;
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kGObj + 0x28, joint ? kJoint : 0);
    f.set_f32(kJoint + 0x38, 10.5f);
    f.set_f32(kJoint + 0x3C, -3.25f);
    f.set_f32(kJoint + 0x40, 1.0e-3f);
    f.set_f32(kFighter + 0xB0, 0.1f);
    f.set_f32(kFighter + 0xB4, -3.25f);
    f.set_f32(kFighter + 0xB8, 7.0f);
    f.cpu().regs.gpr[3] = kGObj;
    if (!joint) {
      EXPECT_THROW(f.call(0x8008521C), std::runtime_error);
      ASSERT_EQ(f.calls().size(), 1u);
      EXPECT_EQ(fmt::format("{:#x} {} {:#x}", f.calls()[0].arg(3), f.calls()[0].arg(4), f.calls()[0].arg(5)),
                "0x804d3aa8 979 0x804d3ab0");
      EXPECT_EQ(f.calls()[0].lr, 0x8008521Cu + 4);
      continue;
    }
    const auto log = f.call(0x8008521C);
    EXPECT_TRUE(f.calls().empty());
    rt::Cpu& cpu = f.cpu();
    // Results are compared as bits, so the subtraction has to be exact single precision. The equal
    // y values must give positive zero, as -0.0 has other bits.
    EXPECT_EQ(rt::read32(cpu, kFighter + 0x80), f32_bits(10.5f - 0.1f));
    EXPECT_EQ(rt::read32(cpu, kFighter + 0x84), f32_bits(0.0f));
    EXPECT_EQ(rt::read32(cpu, kFighter + 0x88), f32_bits(1.0e-3f - 7.0f));
    // Watching the first 0x100 bytes also shows that no other field in them is written, and that
    // x, y and z are stored in that order.
    EXPECT_EQ(named_stores(log, {{"F", kFighter, 0x100}}), (std::vector<std::string>{"F+0x80", "F+0x84", "F+0x88"}));
    // The joint's vector passes through a local at +0x14 of a 40-byte frame. Its y still reads
    // -3.25 afterwards, so the local holds the position and not the difference.
    const u32 local = testing::kStackTop - 40 + 0x14;
    EXPECT_FALSE(named_stores(log, {{"v", local, 12}}).empty());
    EXPECT_EQ(rt::read32(cpu, local + 4), f32_bits(-3.25f));
  }
}

}  // namespace
}  // namespace korv::game::sub25c_tests
