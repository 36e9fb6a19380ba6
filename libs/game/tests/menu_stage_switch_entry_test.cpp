// The stage switch menu's entry on the port fixture: the page and previous
// page written before the nearest icon of column 1 is asked for, the cursor
// as the low half of that answer (the no-icon answer included), the busy
// flag set before the display is built in its opening state, the display's
// processes stamped, and the input process's state bits taken from the
// engine's word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/menu_call_log.h"
#include "game/tests/menu_port_bench.h"
#include "rt/access.h"

namespace korv::game::menu_stage_switch_entry {
namespace {

constexpr u32 kEntry = 0x80237410, kNearest = 0x80235C58, kBuild = 0x80236CBC, kInput = 0x80235F80;
constexpr u32 kCreate = 0x803901F0, kSetupProc = 0x8038FD54, kStampProcs = 0x80390CD4;
constexpr u32 kState = 0x804A04F0, kBusy = 0x804D6BF4, kProcState = 0x804D783C;
constexpr u32 kDisplay = 0x80900000, kInputGObj = 0x80920000, kProc = 0x80930000;

struct Entry {
  menu_port_bench::MenuBench b{"vantor/mn/mnstagesw"};
  std::vector<std::string> log;
  u32 nearest = 0;
  Entry() {
    b.f.stub(kNearest, [this](rt::Cpu& c) {
      log.push_back(fmt::format("nearest {} page {} from {} busy {}", c.regs.gpr[3], rt::read8(c, kState),
                                rt::read8(c, kState + 1), rt::read8(c, kBusy)));
      c.regs.gpr[3] = nearest;
    });
    b.f.stub(kBuild, [this](rt::Cpu& c) {
      log.push_back(fmt::format("build {} cursor {:#x} busy {}", c.regs.gpr[3] & 0xFF, rt::read16(c, kState + 2),
                                rt::read8(c, kBusy)));
      c.regs.gpr[3] = kDisplay;
    });
    b.f.stub(kStampProcs, [this](rt::Cpu& c) { log.push_back(fmt::format("stamp {:#x}", c.regs.gpr[3])); });
    b.f.stub(kCreate, [this](rt::Cpu& c) {
      log.push_back(fmt::format("create {} {} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
      c.regs.gpr[3] = kInputGObj;
    });
    b.f.stub(kSetupProc, [this](rt::Cpu& c) {
      log.push_back(fmt::format("proc {:#x} {:#x} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
      c.regs.gpr[3] = kProc;
    });
    menu_call_log::plant_sites(b.f, kEntry, {kNearest, kBuild, kStampProcs, kCreate, kSetupProc}, 1);
    b.f.set_u8(kState, 15);
    b.f.set_u8(kState + 1, 9);
    b.f.set_u16(kState + 2, 0x0506);
    b.f.set_u8(kState + 4, 0x77);
    b.f.set_u8(kBusy, 0);
  }
  // The stores of the last call to the menu state and the busy flag, in order.
  std::vector<std::string> shared_stores() const {
    std::vector<std::string> out;
    for (const mem::WriteLogEntry& e : b.last)
      if ((e.addr >= kState && e.addr < kState + 0x18) || e.addr == kBusy) out.push_back(testing::store_texts({e})[0]);
    return out;
  }
};

TEST(MenuStageSwitchEntry, PageThenNearestIconThenBusyThenBuildAndInput) {
  struct Case {
    u32 nearest;
    u16 cursor;
  };
  const Case cases[] = {{3, 0x0003}, {0xFFFFFFFF, 0xFFFF}, {0x12340005, 0x0005}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.nearest);
    Entry t;
    t.nearest = k.nearest;
    t.b.run(kEntry, {0x55});
    EXPECT_EQ(t.log, (std::vector<std::string>{"nearest 0 page 17 from 15 busy 0",
                                               fmt::format("build 1 cursor {:#x} busy 1", k.cursor),
                                               fmt::format("stamp {:#x}", kDisplay), "create 0 1 128",
                                               fmt::format("proc {:#x} {:#x} 0", kInputGObj, kInput)}));
    EXPECT_EQ(t.shared_stores(),
              (std::vector<std::string>{fmt::format("{:08X}: 0F", kState + 1), fmt::format("{:08X}: 11", kState),
                                        fmt::format("{:08X}: {:04X}", kState + 2, k.cursor),
                                        fmt::format("{:08X}: 01", kBusy)}));
    EXPECT_EQ(rt::read8(t.b.f.cpu(), kState + 4), 0x77u);  // the toggled value is the display's to set
  }
}

TEST(MenuStageSwitchEntry, TheInputProcessTakesTheEnginesTwoStateBits) {
  struct Case {
    u8 proc_byte;
    u32 engine_word;
    u8 proc_byte_after;
  };
  const Case cases[] = {{0xFF, 0x00000002, 0xEF}, {0x00, 0xFFFFFFF7, 0x30}, {0x8A, 0x00000001, 0x9A}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.proc_byte);
    Entry t;
    t.b.f.set_u8(kProc + 13, k.proc_byte);
    t.b.f.set_u32(kProcState, k.engine_word);
    t.b.run(kEntry, {});
    EXPECT_EQ(t.b.stores_in(kProc, kProc + 0x100),
              std::vector<std::string>{fmt::format("{:08X}: {:02X}", kProc + 13, k.proc_byte_after)});
  }
}

}  // namespace
}  // namespace korv::game::menu_stage_switch_entry
