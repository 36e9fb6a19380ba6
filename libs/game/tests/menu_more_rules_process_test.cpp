// The additional-rules menu's per-frame process, one frame per case: the
// panel's entering ranges ended or played on (a NaN or the -1 of a joint
// without animation ending nothing), a menu change starting the leaving
// range of its direction at once, the leaving range's end freeing the GObj
// before anything else is called, and the cursor and value copied into the
// record after the display saw the old ones, with the five rules saved one
// call and one store at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/menu_call_log.h"
#include "game/tests/menu_port_bench.h"
#include "rt/access.h"

namespace korv::game::menu_more_rules_process {
namespace {

constexpr u32 kFn = 0x80232F44, kDisplay = 0x802327A4, kDescription = 0x80232D4C, kGetRules = 0x8015CC34;
constexpr u32 kState = 0x804A04F0, kRanges = 0x803ED270;
constexpr u32 kGObj = 0x80900000, kUser = 0x80910000, kPanel2 = 0x80920000, kRules = 0x80930000;

struct Process {
  menu_port_bench::MenuBench b{"vantor/mn/mnruleplus"};
  std::vector<std::string> log;
  f64 frame = 0;
  Process() {
    auto& f = b.f;
    menu_call_log::stub_joint_frames(f, log, frame);
    menu_call_log::stub_sound_and_free(f, log);
    for (const auto& [a, what] : {std::pair{kDisplay, "display"}, {kDescription, "description"}})
      f.stub(a, [this, what](rt::Cpu& c) {
        EXPECT_EQ(c.regs.gpr[3], kGObj);
        // The record as the callee sees it: row and the value of row 2.
        log.push_back(fmt::format("{} {} {} row {} value {}", what, c.regs.gpr[4], c.regs.gpr[5],
                                  rt::read8(c, kUser + 1), rt::read8(c, kUser + 4)));
      });
    // Each call tells how many rule bytes were written before it.
    f.stub(kGetRules, [this](rt::Cpu& c) {
      u32 written = 0;
      for (u32 i = 0; i < 5; ++i) written += rt::read8(c, kRules + 8 + i) != 0xEE;
      log.push_back(fmt::format("rules {}", written));
      c.regs.gpr[3] = kRules;
    });
    menu_call_log::plant_sites(f, kFn,
                               {menu_call_log::mn_8022F298, menu_call_log::TUL_JObjReqAnim, menu_call_log::TUL_JObjAnim,
                                menu_call_log::TUL_GObjFree, kDisplay, kDescription, kGetRules},
                               6);
    f.set_u32(kGObj + 44, kUser);
    f.set_u8(kUser, 15);
    f.set_bytes(kUser + 2, {10, 11, 12, 13, 14, 15});
    f.set_u32(kUser + 20, kPanel2);
    for (u32 i = 0; i < 5; ++i) f.set_u8(kRules + 8 + i, 0xEE);
    // The panel ranges 6 to 9: start 50 + i, end 60 + i.
    for (u32 i = 0; i < 10; ++i) {
      f.set_f32(kRanges + 12 * i, 50.0f + f32(i));
      f.set_f32(kRanges + 12 * i + 4, 60.0f + f32(i));
      f.set_f32(kRanges + 12 * i + 8, -0.1f);
    }
  }
};

const std::string kFrameQuery = fmt::format("frame {:#x}", kPanel2), kStep = fmt::format("anim {:#x}", kPanel2),
                  kFreed = fmt::format("free {:#x}", kGObj);
std::string request(f64 start) { return fmt::format("req {:#x} {}", kPanel2, start); }

TEST(MenuMoreRulesProcess, PhasesOfThePanel) {
  constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();
  const std::string quiet = "display 0 0 row 2 value 12", quiet_desc = "description 0 0 row 2 value 12";
  struct Case {
    const char* what;
    u8 phase, menu, departure;
    f64 frame;
    std::vector<std::string> calls;
    u8 phase_after;
  };
  const Case cases[] = {
      {"idle: no panel call", 0, 15, 0, 0.0, {quiet, quiet_desc}, 0},
      {"entering, played on", 1, 15, 0, 65.5, {kFrameQuery, kStep, quiet, quiet_desc}, 1},
      {"entering ends at its end frame", 1, 15, 0, 66.0, {kFrameQuery, kStep, quiet, quiet_desc}, 0},
      {"entering back ends past its end", 3, 15, 0, 100.0, {kFrameQuery, kStep, quiet, quiet_desc}, 0},
      {"entering back, its own range", 3, 15, 0, 66.5, {kFrameQuery, kStep, quiet, quiet_desc}, 3},
      {"a NaN ends nothing", 1, 15, 0, kNaN, {kFrameQuery, kStep, quiet, quiet_desc}, 1},
      {"no animation (-1) ends nothing", 3, 15, 0, -1.0, {kFrameQuery, kStep, quiet, quiet_desc}, 3},
      {"leaving back, played on", 2, 15, 0, 67.5, {kFrameQuery, kStep, quiet, quiet_desc}, 2},
      {"leaving back ends: only the free", 2, 15, 0, 68.0, {kFrameQuery, kFreed}, 2},
      {"leaving onward ends: only the free", 4, 15, 1, 69.0, {kFrameQuery, kFreed}, 4},
      {"leaving onward is not ended by the back range's end",
       4,
       13,
       0,
       68.0,
       {kFrameQuery, kStep, quiet, quiet_desc},
       4},
      {"idle, menu left back", 0, 13, 0, 0.0, {request(58), kStep, kFrameQuery, kStep, quiet, quiet_desc}, 2},
      {"entering abandoned for the stage menu",
       1,
       17,
       1,
       10.0,
       {request(59), kStep, kFrameQuery, kStep, quiet, quiet_desc},
       4},
      {"entering back abandoned, any non-zero flag",
       3,
       13,
       0x80,
       10.0,
       {request(59), kStep, kFrameQuery, kStep, quiet, quiet_desc},
       4},
      {"left and ended in one frame", 0, 13, 1, 69.0, {request(59), kStep, kFrameQuery, kFreed}, 4},
      {"already leaving: the menu id is not looked at", 2, 17, 1, 10.0, {kFrameQuery, kStep, quiet, quiet_desc}, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Process p;
    p.frame = k.frame;
    p.b.f.set_u8(kUser + 8, k.phase);
    p.b.f.set_u8(kUser + 1, 2);
    p.b.f.set_u8(kState, k.menu);
    p.b.f.set_u8(kState + 0x11, k.departure);
    p.b.f.set_u16(kState + 2, 2);
    p.b.f.set_u8(kState + 4, 12);
    p.b.run(kFn, {kGObj});
    EXPECT_EQ(p.log, k.calls);
    // The step right after a leaving range's request returns to the first
    // call site of the step, the frame's own step to the second.
    std::vector<u32> want_sites, sites;
    for (std::size_t i = 0; i < k.calls.size(); ++i)
      if (k.calls[i] == kStep) want_sites.push_back(i > 0 && k.calls[i - 1] != kFrameQuery ? 0 : 1);
    for (const auto& c : p.b.f.calls_to(menu_call_log::TUL_JObjAnim)) sites.push_back(((c.lr - kFn) / 4 - 3) / 7);
    EXPECT_EQ(sites, want_sites);
    EXPECT_EQ(rt::read8(p.b.f.cpu(), kUser + 8), k.phase_after);
    const auto stores = p.b.stores_in(kUser, kUser + 224);
    if (k.phase_after == k.phase) {
      EXPECT_TRUE(stores.empty());
    } else {
      EXPECT_EQ(stores, std::vector<std::string>{fmt::format("{:08X}: {:02X}", kUser + 8, k.phase_after)});
    }
    EXPECT_TRUE(p.b.stores_in(kState, kState + 24).empty());
    // The end test compared the NaN: unordered in FPSCR's condition bits.
    if (std::isnan(k.frame)) {
      EXPECT_EQ(p.b.f.cpu().regs.fpscr & 0x0000F000u, 0x00001000u);
    }
  }
}

TEST(MenuMoreRulesProcess, ChangesReachTheRecordAfterTheDisplay) {
  struct Case {
    const char* what;
    u8 phase, row;
    u16 cursor;
    u8 value;
    std::vector<std::string> calls;
    std::vector<std::string> stores;
  };
  const auto saved = [](u32 row, u8 v) {
    std::vector<std::string> out;
    for (u32 i = 0; i < 5; ++i) out.push_back(fmt::format("{:08X}: {:02X}", kRules + 8 + i, i == row ? v : 10 + i));
    return out;
  };
  const auto cat = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<std::string> five = {"rules 0", "rules 1", "rules 2", "rules 3", "rules 4"};
  const Case cases[] = {
      {"a move only",
       0,
       1,
       3,
       13,
       {"display 1 0 row 1 value 12", "description 1 0 row 1 value 12"},
       {fmt::format("{:08X}: 03", kUser + 1)}},
      {"a value change only", 0, 2, 2, 9, cat({"display 0 1 row 2 value 12", "description 0 1 row 2 value 12"}, five),
       cat({fmt::format("{:08X}: 09", kUser + 4)}, saved(2, 9))},
      // The value compared is the new row's; it is stored under the new row.
      {"a move onto a row whose value differs", 0, 1, 4, 7,
       cat({"display 1 1 row 1 value 12", "description 1 1 row 1 value 12"}, five),
       cat({fmt::format("{:08X}: 04", kUser + 1), fmt::format("{:08X}: 07", kUser + 6)}, saved(4, 7))},
      {"a move onto a row whose value is the same",
       0,
       1,
       4,
       14,
       {"display 1 0 row 1 value 12", "description 1 0 row 1 value 12"},
       {fmt::format("{:08X}: 04", kUser + 1)}},
      {"entering sees changes too", 1, 0, 2, 3,
       cat({kFrameQuery, kStep, "display 1 1 row 0 value 12", "description 1 1 row 0 value 12"}, five),
       cat({fmt::format("{:08X}: 02", kUser + 1), fmt::format("{:08X}: 03", kUser + 4)}, saved(2, 3))},
      {"leaving sees none",
       2,
       0,
       2,
       3,
       {kFrameQuery, kStep, "display 0 0 row 0 value 12", "description 0 0 row 0 value 12"},
       {}},
      // Row 5 has no rule: its value still reaches the record and the five
      // rules are saved as they were.
      {"a value change on row 5", 0, 5, 5, 1,
       cat({"display 0 1 row 5 value 12", "description 0 1 row 5 value 12"}, five),
       cat({fmt::format("{:08X}: 01", kUser + 7)}, saved(9, 0))},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Process p;
    p.frame = 10.0;
    p.b.f.set_u8(kUser + 8, k.phase);
    p.b.f.set_u8(kUser + 1, k.row);
    p.b.f.set_u8(kState, 15);
    p.b.f.set_u16(kState + 2, k.cursor);
    p.b.f.set_u8(kState + 4, k.value);
    p.b.run(kFn, {kGObj});
    EXPECT_EQ(p.log, k.calls);
    std::vector<std::string> stores = p.b.stores_in(kUser, kUser + 224);
    const auto rules = p.b.stores_in(kRules, kRules + 0x100);
    stores.insert(stores.end(), rules.begin(), rules.end());
    EXPECT_EQ(stores, k.stores);
    EXPECT_EQ(rt::read8(p.b.f.cpu(), kUser), 15u);
  }
}

}  // namespace
}  // namespace korv::game::menu_more_rules_process
