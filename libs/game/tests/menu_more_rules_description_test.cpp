// The additional-rules menu's description text, one row per phase and
// trigger: rebuilt on a cursor move or on a value change of rows 1 to 4 while
// idle (the text id by row and value, the row from the menu state or the
// record), filled in once while entering, freed while leaving, and nothing
// at all on rows 0 and 5 without a move, in an unknown phase or without a
// text to free.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/guest_branch.h"
#include "game/tests/menu_port_bench.h"
#include "rt/access.h"

namespace korv::game::menu_more_rules_description {
namespace {

constexpr u32 kFn = 0x80232D4C, kFree = 0x803A5CC4, kCreate = 0x803A5ACC, kSetText = 0x803A6368;
constexpr u32 kGObj = 0x80900000, kRecord = 0x80910000, kOld = 0x80930000, kNew = 0x80931000;
constexpr u32 kState = 0x804A04F0, kTextIds = 0x803ED2F4;

TEST(MenuMoreRulesDescription, PhasesAndTriggers) {
  const std::string created = fmt::format("create 0x0 0x1 -9.5 8 17 {} {}", std::bit_cast<f32>(0x43B65777u),
                                          std::bit_cast<f32>(0x42998D06u));
  const std::string freed = fmt::format("free {:#x}", kOld);
  struct Case {
    const char* name;
    u32 moved, changed;
    u8 phase, cursor_row, state_row, value;
    u32 text;  // desc_text before
    std::vector<std::string> calls;
    u32 text_after;
  };
  const auto set_id = [](u32 id) { return fmt::format("set {:#x} {:#x}", kNew, id); };
  const Case cases[] = {
      {"idle move", 1, 0, 0, 1, 2, 1, kOld, {freed, created, set_id(0x40 + 6 + 1)}, kNew},
      {"idle move without a text", 1, 0, 0, 1, 2, 1, 0, {created, set_id(0x40 + 6 + 1)}, kNew},
      {"idle move onto row 5", 1, 0, 0, 4, 5, 2, kOld, {freed, created, set_id(0x40 + 15)}, kNew},
      {"idle move onto row 0", 1, 1, 0, 1, 0, 2, kOld, {freed, created, set_id(0x40)}, kNew},
      // Without a move the record's row counts, not the menu state's.
      {"idle value change", 0, 1, 0, 3, 5, 2, kOld, {freed, created, set_id(0x40 + 9 + 2)}, kNew},
      {"idle value change on row 0", 0, 1, 0, 0, 2, 2, kOld, {}, kOld},
      {"idle value change on row 5", 0, 1, 0, 5, 2, 2, kOld, {}, kOld},
      {"idle, nothing", 0, 0, 0, 2, 3, 1, kOld, {}, kOld},
      {"leaving back", 0, 0, 2, 2, 2, 1, kOld, {freed}, 0},
      {"leaving toward menu 17 without a text", 1, 1, 4, 2, 2, 1, 0, {}, 0},
      {"entering with a text", 1, 1, 1, 2, 3, 1, kOld, {}, kOld},
      {"entering back without a text", 0, 0, 3, 4, 1, 1, 0, {created, set_id(0x40 + 12 + 1)}, kNew},
      {"entering without a text, moved", 1, 0, 1, 4, 1, 2, 0, {created, set_id(0x40 + 3 + 2)}, kNew},
      {"unknown phase", 1, 1, 5, 2, 3, 1, kOld, {}, kOld},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    menu_port_bench::MenuBench b("vantor/mn/mnruleplus");
    std::vector<std::string> log;
    b.f.stub(kFree, [&log](rt::Cpu& c) { log.push_back(fmt::format("free {:#x}", c.regs.gpr[3])); });
    b.f.stub(kCreate, [&log](rt::Cpu& c) {
      log.push_back(fmt::format("create {:#x} {:#x} {} {} {} {} {}", c.regs.gpr[3], c.regs.gpr[4],
                                f32(c.regs.fpr[1].ps0), f32(c.regs.fpr[2].ps0), f32(c.regs.fpr[3].ps0),
                                f32(c.regs.fpr[4].ps0), f32(c.regs.fpr[5].ps0)));
      c.regs.gpr[3] = kNew;
    });
    b.f.stub(kSetText, [&log](rt::Cpu& c) {
      log.push_back(fmt::format("set {:#x} {:#x}", c.regs.gpr[3], c.regs.gpr[4]));
    });
    plant_calls(b.f, kFn, {kFree, kCreate, kSetText});
    for (u32 i = 0; i < 18; ++i) b.f.set_u8(kTextIds + i, u8(0x40 + i));
    b.f.set_u32(kGObj + 44, kRecord);
    b.f.set_u8(kRecord + 1, k.cursor_row);
    b.f.set_u8(kRecord + 8, k.phase);
    b.f.set_u32(kRecord + 220, k.text);
    b.f.set_u16(kState + 2, u16(0x0700 | k.state_row));  // the display reads the low byte
    b.f.set_u8(kState + 4, k.value);
    b.run(kFn, {kGObj, k.moved, k.changed});
    EXPECT_EQ(log, k.calls);
    EXPECT_EQ(rt::read32(b.f.cpu(), kRecord + 220), k.text_after);
    // Nothing else of the record is written, and no write at all without a text change.
    EXPECT_EQ(b.stores_in(kRecord, kRecord + 220).size(), 0u);
    if (k.text_after == k.text) {
      EXPECT_TRUE(b.stores_in(kRecord, kRecord + 0x100).empty());
    }
    if (k.text_after == kNew) {
      EXPECT_EQ(rt::read32(b.f.cpu(), kNew + 36), 0x3D5566CFu);
      EXPECT_EQ(rt::read32(b.f.cpu(), kNew + 40), 0x3D5566CFu);
    }
  }
}

}  // namespace
}  // namespace korv::game::menu_more_rules_description
