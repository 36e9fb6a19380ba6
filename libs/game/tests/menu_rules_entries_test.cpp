// The rules menu's openers on the port fixture: the cursor row and panel
// kind chosen by the menu left (the item switch and more-rules returns), the
// control GObj with its stamped process, the panel built and stamped, the
// row-2 flag written after the build, and the tournament's pass-through.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::menu_rules_entries {
namespace {

namespace at {
constexpr u32 mn_8023164C = 0x8023164C, mn_80231714 = 0x80231714, mn_802317E4 = 0x802317E4,
              mn_80231804 = 0x80231804, mn_80230E38 = 0x80230E38, fn_8022F538 = 0x8022F538;
constexpr u32 GObj_Create = 0x803901F0, TUL_GObj_SetupProc = 0x8038FD54, TUL_GObj_80390CD4 = 0x80390CD4;
constexpr u32 kState = 0x804A04F0, kRow2One = 0x804D6BD4, kPhase = 0x804D783C;
}  // namespace at

constexpr u32 kCtl = 0x80B80000, kProc = 0x80B81000, kScene = 0x80B82000;

struct Entries {
  testing::PortFixture f;
  std::vector<std::string> log;
  Entries() {
    f.register_unit("vantor/mn/mnmainrule");
    f.stub(at::GObj_Create, [this](rt::Cpu& c) {
      log.push_back(fmt::format("create {} {} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
      c.regs.gpr[3] = kCtl;
    });
    f.stub(at::TUL_GObj_SetupProc, [this](rt::Cpu& c) {
      log.push_back(fmt::format("proc {:#x} {:#x} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
      c.regs.gpr[3] = kProc;
    });
    f.stub(at::mn_80230E38, [this](rt::Cpu& c) {
      log.push_back(fmt::format("build {} flag {:#x} page {} cursor {}", c.regs.gpr[3], rt::read32(c, at::kRow2One),
                                rt::read8(c, at::kState), rt::read16(c, at::kState + 2)));
      c.regs.gpr[3] = kScene;
    });
    f.stub(at::TUL_GObj_80390CD4, [this](rt::Cpu& c) { log.push_back(fmt::format("stamp {:#x}", c.regs.gpr[3])); });
    for (const u32 fn : {at::mn_8023164C, at::mn_80231714})
      plant_calls(f, fn, {at::GObj_Create, at::TUL_GObj_SetupProc, at::mn_80230E38, at::TUL_GObj_80390CD4});
    f.set_u32(at::kPhase, 0xABCDEF01);  // phase 1
    f.set_u8(kProc + 0x0D, 0xEF);
    f.set_u32(at::kRow2One, 0x77);
    f.set_u16(at::kState + 2, 0x4444);
  }
};

TEST(MenuRulesEntries, TheRowAndKindFollowTheMenuLeft) {
  struct Case {
    u8 prev;
    u16 cursor;
    u32 kind;
  };
  for (const u32 fn : {at::mn_8023164C, at::mn_80231714}) {
    for (const Case k : {Case{16, 5, 3}, Case{15, 6, 3}, Case{2, 0, 1}, Case{13, 0, 1}, Case{17, 0, 1}}) {
      SCOPED_TRACE(fmt::format("{:#x} from {}", fn, k.prev));
      Entries t;
      t.f.set_u8(at::kState, k.prev);
      t.f.set_u8(at::kState + 1, 0x99);
      t.f.call(fn);
      EXPECT_EQ(t.log, (std::vector<std::string>{
                           "create 0 1 128", fmt::format("proc {:#x} {:#x} 0", kCtl, at::fn_8022F538),
                           fmt::format("build {} flag 0x77 page 13 cursor {}", k.kind, k.cursor),
                           fmt::format("stamp {:#x}", kScene)}));
      EXPECT_EQ(rt::read8(t.f.cpu(), at::kState), 13u);
      EXPECT_EQ(rt::read8(t.f.cpu(), at::kState + 1), k.prev);
      EXPECT_EQ(rt::read16(t.f.cpu(), at::kState + 2), k.cursor);
      EXPECT_EQ(rt::read8(t.f.cpu(), kProc + 0x0D), 0xDFu);  // phase 1 into bits 0x30, the rest kept
      // Only the main menu's opener sets the flag, after the build.
      EXPECT_EQ(rt::read32(t.f.cpu(), at::kRow2One), fn == at::mn_80231714 ? 1u : 0x77u);
      for (u32 i = 0; i < t.f.calls().size(); ++i) EXPECT_EQ(t.f.calls()[i].lr, fn + 4 * i + 4);
    }
  }
}

TEST(MenuRulesEntries, TheTournamentsEntryPassesItsArgumentsOn) {
  Entries t;
  t.f.stub(at::mn_80231804);
  plant_calls(t.f, at::mn_802317E4, {at::mn_80231804});
  t.f.cpu().regs.gpr[3] = 0x80B90000;
  t.f.cpu().regs.gpr[4] = 0;
  const u32 sp = t.f.cpu().regs.gpr[1];
  t.f.call(at::mn_802317E4);
  const auto calls = t.f.calls_to(at::mn_80231804);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arg(3), 0x80B90000u);
  EXPECT_EQ(calls[0].arg(4), 0u);
  EXPECT_EQ(calls[0].lr, at::mn_802317E4 + 4);
  EXPECT_EQ(calls[0].sp, sp - 8);  // its own 8-byte frame
}

}  // namespace
}  // namespace korv::game::menu_rules_entries
