// The item switch menu's scene build, call by call and store by store: the
// scene GObj and menu model, the record filled field by field (each item's
// saved switch one call at a time, the saved frequency plus one, the phase),
// the panel joints in their record slots, the value under the cursor, the
// rows hung under their columns and shifted by a fused row pitch (with the
// matrix-dirty rule after each shift), the hidden columns, cursor frame and
// frequency display; and the texts and lines of the failed allocation and
// of the joint assertions.
#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/menu_call_log.h"
#include "game/tests/menu_port_bench.h"
#include "rt/access.h"

namespace korv::game::menu_item_switch_build {
namespace {

constexpr u32 kFn = 0x802351A0, kRowModel = 0x80235020;
constexpr u32 kCreate = 0x803901F0, kLoad = 0x80370E44, kObject = 0x80390A70, kGxLink = 0x8039069C,
              kSetupProc = 0x8038FD54, kAddAnim = 0x8036FB5C, kReqAll = 0x8036F8BC, kAnimAll = 0x80370928,
              kAlloc = 0x8037F1E4, kUserData = 0x80390B68, kSaved = 0x8016403C, kPrefs = 0x8015CC58, kFind = 0x80011E24,
              kAddChild = 0x803717A8, kSetFlags = 0x80371D9C, kClearFlags = 0x80371F9C, kDirty = 0x803732E8,
              kReport = 0x803456A8, kAssert = 0x80388220;
constexpr u32 kState = 0x804A04F0, kScene = 0x804D6BE8, kJObjKind = 0x804D7849, kMenuSet = 0x804A0608,
              kOpeningFrame = 0x804DBEA0, kRowItems = 0x803ED438, kFrequencyFrames = 0x803ED388,
              kUnsignedBias = 0x804DBE90, kSignedBias = 0x804DBE98;
constexpr u32 kGObj = 0x80900000, kRecord = 0x80910000, kGamePrefs = 0x80920000, kPanel = 0x80A00000,
              kModels = 0x80C00000;

u32 panel(u32 i) { return kPanel + 0x100 * i; }
u32 model(u32 r) { return kModels + 0x1000 * r; }
f32 f32_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
std::string name(u32 j) {
  if (j >= kPanel && j < kModels) return fmt::format("P{}", (j - kPanel) / 0x100);
  if (j >= kModels && j < kModels + 0x100000) return fmt::format("R{}", (j - kModels) / 0x1000);
  return fmt::format("{:#x}", j);
}

// Row pitch from panel joints 4 and 5, and the cursor rows' expected y.
const f32 kY4 = std::bit_cast<f32>(0x40145C18u), kY5 = std::bit_cast<f32>(0x40D52415u);
const f32 kPitch = kY5 - kY4;
f32 fused(f32 k, f32 base) { return f32(f64(kPitch) * f64(k) + f64(base)); }

struct Build {
  menu_port_bench::MenuBench b{"vantor/mn/mnitemsw"};
  std::vector<std::string> log;
  u32 record = kRecord;
  u32 null_slot = 0;  // record offset of a panel joint found null, or 0
  u32 null_row = 31;  // row whose model is null, or 31
  Build() {
    auto& f = b.f;
    f.stub(kCreate, [this](rt::Cpu& c) {
      log.push_back(fmt::format("create {} {} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
      c.regs.gpr[3] = kGObj;
    });
    f.stub(kLoad, [this](rt::Cpu& c) {
      log.push_back(fmt::format("load {:#x}", c.regs.gpr[3]));
      c.regs.gpr[3] = panel(0);
    });
    f.stub(kObject, [this](rt::Cpu& c) {
      log.push_back(fmt::format("object {:#x} {:#x} {}", c.regs.gpr[3], c.regs.gpr[4], name(c.regs.gpr[5])));
    });
    f.stub(kGxLink, [this](rt::Cpu& c) {
      log.push_back(fmt::format("gx {:#x} {:#x} {} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5], c.regs.gpr[6]));
    });
    f.stub(kSetupProc, [this](rt::Cpu& c) {
      log.push_back(fmt::format("proc {:#x} {:#x} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
    });
    f.stub(kAddAnim, [this](rt::Cpu& c) {
      log.push_back(fmt::format("add-anim {} {:#x} {:#x} {:#x}", name(c.regs.gpr[3]), c.regs.gpr[4], c.regs.gpr[5],
                                c.regs.gpr[6]));
    });
    f.stub(kReqAll, [this](rt::Cpu& c) {
      log.push_back(fmt::format("req-all {} {}", name(c.regs.gpr[3]), f32(c.regs.fpr[1].ps0)));
    });
    f.stub(kAnimAll, [this](rt::Cpu& c) { log.push_back("anim-all " + name(c.regs.gpr[3])); });
    f.stub(kAlloc, [this](rt::Cpu& c) {
      log.push_back(fmt::format("alloc {}", c.regs.gpr[3]));
      c.regs.gpr[3] = record;
    });
    f.stub(kUserData, [this](rt::Cpu& c) {
      log.push_back(
          fmt::format("user {:#x} {} {:#x} {:#x}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5], c.regs.gpr[6]));
    });
    // Item id n is saved as switched on when n is a multiple of 3; the
    // answer's upper bytes are not the switch. Each call tells how many
    // switches the record holds already.
    f.stub(kSaved, [this](rt::Cpu& c) {
      u32 copied = 0;
      for (u32 r = 0; r < 31; ++r) copied += rt::read8(c, kRecord + 2 + r) != 0xEE;
      log.push_back(fmt::format("saved {} after {}", c.regs.gpr[3], copied));
      c.regs.gpr[3] = 0xABCD00 | u32(c.regs.gpr[3] % 3 == 0);
    });
    f.stub(kPrefs, [this](rt::Cpu& c) {
      log.push_back("prefs");
      c.regs.gpr[3] = kGamePrefs;
    });
    f.stub(kFind, [this](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[6], 0xFFFFFFFFu);
      EXPECT_FALSE(float_args(c));
      const u32 joint = c.regs.gpr[3] + 0x100 * c.regs.gpr[5];
      rt::write32(c, c.regs.gpr[4], c.regs.gpr[4] - kRecord == null_slot ? 0 : joint);
      log.push_back(fmt::format("find {} into +{}", name(joint), c.regs.gpr[4] - kRecord));
    });
    f.stub(kRowModel, [this](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[4], kRecord);
      log.push_back(fmt::format("row {}", c.regs.gpr[3]));
      c.regs.gpr[3] = c.regs.gpr[3] == null_row ? 0 : model(c.regs.gpr[3]);
    });
    f.stub(kAddChild,
           [this](rt::Cpu& c) { log.push_back(fmt::format("child {} {}", name(c.regs.gpr[3]), name(c.regs.gpr[4]))); });
    for (const auto& [a, what] : {std::pair{kSetFlags, "hide"}, {kClearFlags, "show"}})
      f.stub(a, [this, what](rt::Cpu& c) {
        EXPECT_EQ(c.regs.gpr[4], 0x10u);
        log.push_back(fmt::format("{} {}", what, name(c.regs.gpr[3])));
      });
    f.stub(kDirty, [this](rt::Cpu& c) { log.push_back("dirty " + name(c.regs.gpr[3])); });
    f.stub(kReport, [this](rt::Cpu& c) {
      log.push_back(fmt::format("report {:#x} float args {}", c.regs.gpr[3], float_args(c)));
    });
    f.stub(kAssert, [this](rt::Cpu& c) {
      log.push_back(fmt::format("assert {:#x} {} {:#x}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
      throw std::runtime_error("assert");
    });
    menu_call_log::plant_sites(
        f, kFn, {kCreate, kLoad,  kObject, kGxLink,   kSetupProc, kAddAnim,  kReqAll,     kAnimAll, kAlloc,  kUserData,
                 kSaved,  kPrefs, kFind,   kRowModel, kAddChild,  kSetFlags, kClearFlags, kDirty,   kReport, kAssert},
        6);
    f.set_u8(kJObjKind, 0x5A);
    for (u32 w = 0; w < 4; ++w) f.set_u32(kMenuSet + 4 * w, 0x1000 + w);
    f.set_f32(kOpeningFrame, 0.375f);
    f.set_f64(kUnsignedBias, 4503599627370496.0);
    f.set_f64(kSignedBias, 4503601774854144.0);
    for (u32 r = 0; r < 32; ++r) f.set_u8(kRowItems + r, u8(31 - r));
    for (u32 v = 0; v < 6; ++v) {
      f.set_f32(kFrequencyFrames + 8 * v, 10.0f + f32(v));
      f.set_f32(kFrequencyFrames + 8 * v + 4, 20.0f + f32(v));
    }
    for (u32 i = 0; i < 72; ++i) f.set_u8(kRecord + i, 0xEE);
    f.set_f32(panel(4) + 0x38, 10.0f);
    f.set_f32(panel(4) + 0x3C, kY4);
    f.set_f32(panel(5) + 0x3C, kY5);
    f.set_f32(panel(6) + 0x38, 50.0f);
    f.set_f32(panel(6) + 0x3C, 99.0f);
    f.set_f32(panel(2) + 0x38, -1.0f);
    f.set_f32(panel(2) + 0x3C, -1.0f);
    // Each row model's own y; row 7 frozen and row 8 already dirty: no matrix update.
    for (u32 r = 0; r < 31; ++r) f.set_f32(model(r) + 0x3C, 1.0f + f32(r));
    f.set_u32(model(7) + 0x14, 0x02000000);
    f.set_u32(model(8) + 0x14, 0x00000040);
    f.set_u32(model(9) + 0x14, 0x00800040);
  }
  static bool float_args(const rt::Cpu& c) { return (c.regs.cr & 0x02000000) != 0; }

  std::vector<std::string> expected(u16 cursor, u8 frequency) {
    std::vector<std::string> out = {"create 6 7 128",
                                    "load 0x1000",
                                    fmt::format("object {:#x} 0x5a P0", kGObj),
                                    fmt::format("gx {:#x} 0x80391070 6 128", kGObj),
                                    fmt::format("proc {:#x} 0x80234c24 0", kGObj),
                                    "add-anim P0 0x1001 0x1002 0x1003",
                                    "req-all P0 0.375",
                                    "anim-all P0",
                                    "alloc 72",
                                    fmt::format("user {:#x} 0 0x8037f1b0 {:#x}", kGObj, kRecord)};
    for (u32 r = 0; r < 31; ++r) out.push_back(fmt::format("saved {} after {}", 31 - r, r));
    out.push_back("prefs");
    for (u32 i = 0; i < 7; ++i) out.push_back(fmt::format("find P{} into +{}", i, 36 + 4 * i));
    for (u32 r = 0; r < 31; ++r) {
      out.push_back(fmt::format("row {}", r));
      out.push_back(fmt::format("child {} R{}", r < 16 ? "P4" : "P6", r));
      if (r != 7 && r != 8) out.push_back(fmt::format("dirty R{}", r));
    }
    out.insert(out.end(), {"hide P4", "hide P6"});
    if (cursor == 31 || cursor == 32) {
      out.push_back("hide P2");
    } else {
      out.insert(out.end(), {"show P2", "dirty P2", "dirty P2"});
    }
    out.insert(out.end(),
               {"hide P2", fmt::format("req-all P3 {}", (cursor == 31 || cursor == 32 ? 20 : 10) + frequency),
                "anim-all P3", "hide P3"});
    return out;
  }
};

TEST(MenuItemSwitchBuild, CallsStoresAndLayout) {
  struct Case {
    const char* what;
    u16 cursor;
    u8 saved_frequency, frequency;
    bool odd_biases;  // conversion biases one (signed) and two (unsigned) above the usual
    f32 x, y;         // of the cursor frame
  };
  const Case cases[] = {
      {"cursor on the first row, frequency saved as 0xFF", 0, 0xFF, 0, false, 10.0f, kY4},
      {"first column's last row, frequency 4 saved", 15, 4, 5, false, 10.0f, fused(15, kY4)},
      {"second column, at the first column's height", 20, 2, 3, false, 50.0f, fused(4, kY4)},
      {"frequency row: the frame hidden and not moved", 32, 1, 2, false, -1.0f, -1.0f},
      {"first column, the biases read from the game's data", 15, 2, 3, true, 10.0f, fused(13, kY4)},
      {"second column, the biases read from the game's data", 20, 2, 3, true, 50.0f, fused(3, kY4)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Build t;
    auto& f = t.b.f;
    f.set_u8(kState, 16);
    f.set_u16(kState + 2, k.cursor);
    f.set_u8(kGamePrefs, k.saved_frequency);
    if (k.odd_biases) {
      f.set_f64(kUnsignedBias, 4503599627370498.0);
      f.set_f64(kSignedBias, 4503601774854145.0);
    }
    EXPECT_EQ(t.b.run(kFn, {0x301}), kGObj);
    EXPECT_EQ(t.log, t.expected(k.cursor, k.frequency));
    rt::Cpu& c = f.cpu();
    EXPECT_EQ(rt::read32(c, kScene), kGObj);
    // The value under the cursor: the item's switch, or the frequency.
    const u8 item_on = u8((31 - k.cursor) % 3 == 0);
    EXPECT_EQ(rt::read8(c, kState + 4), k.cursor > 30 ? k.frequency : item_on);
    std::vector<std::string> fields = {"80910000: 10", fmt::format("80910001: {:02X}", k.cursor)};
    for (u32 r = 0; r < 31; ++r) fields.push_back(fmt::format("{:08X}: {:02X}", kRecord + 2 + r, (31 - r) % 3 == 0));
    fields.push_back(fmt::format("80910021: {:02X}", k.frequency));
    fields.push_back("80910023: 01");
    for (u32 i = 0; i < 7; ++i) fields.push_back(fmt::format("{:08X}: {:08X}", kRecord + 36 + 4 * i, panel(i)));
    EXPECT_EQ(t.b.stores_in(kRecord, kRecord + 72), fields);
    EXPECT_EQ(rt::read8(c, kRecord + 34), 0xEEu);
    EXPECT_EQ(rt::read32(c, kRecord + 64), 0xEEEEEEEEu);
    EXPECT_EQ(rt::read32(c, kRecord + 68), 0xEEEEEEEEu);
    // Rows shifted by their index in the column.
    const f32 shift = k.odd_biases ? 1.0f : 0.0f;
    for (const u32 r : {0u, 7u, 15u, 16u, 30u})
      EXPECT_EQ(f32_at(c, model(r) + 0x3C), fused(f32(r < 16 ? r : r - 16) - shift, 1.0f + f32(r))) << r;
    EXPECT_EQ(f32_at(c, panel(2) + 0x38), k.x);
    EXPECT_EQ(f32_at(c, panel(2) + 0x3C), k.y);
  }
}

// Each stop returns after its own assertion site, numbered in the order of
// the steps: the allocation (0), the pitch's two reads (1, 2), the row's
// move (3), the cursor frame's second pitch (4, 5), its first-column move
// (6 to 9) and its second-column move (10 to 13). The second pitch reads the
// joints the first already read, and each move's y read and write the
// joints its x read and write passed, so sites 4, 5, 6, 8, 9, 12 and 13
// cannot fire first.
TEST(MenuItemSwitchBuild, FailedAllocationAndNullJoints) {
  struct Case {
    const char* what;
    bool no_record;
    u32 null_joint;  // record offset of a panel joint made null, or 0
    u32 null_row;    // row whose model is null, or 31
    u16 cursor;
    u32 site;
    std::vector<std::string> tail;
  };
  const Case cases[] = {
      {"no record",
       true,
       0,
       31,
       0,
       0,
       {"alloc 72", "report 0x803ed458 float args false", "assert 0x803ed470 983 0x803ed47c"}},
      {"no first column anchor: its y read first",
       false,
       52,
       31,
       0,
       1,
       {"find P6 into +60", "assert 0x804d4ba8 1006 0x804d4bb0"}},
      {"no pitch joint", false, 56, 31, 0, 2, {"find P6 into +60", "assert 0x804d4ba8 1006 0x804d4bb0"}},
      {"no row model", false, 0, 3, 0, 3, {"row 3", "child P4 0x0", "assert 0x804d4ba8 1114 0x804d4bb0"}},
      {"no cursor frame, first column", false, 44, 31, 0, 7, {"show 0x0", "assert 0x804d4ba8 932 0x804d4bb0"}},
      {"no second column anchor", false, 60, 31, 16, 10, {"show P2", "assert 0x804d4ba8 993 0x804d4bb0"}},
      {"no cursor frame, second column", false, 44, 31, 16, 11, {"show 0x0", "assert 0x804d4ba8 932 0x804d4bb0"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Build t;
    auto& f = t.b.f;
    // Enough copies of every callee for the fourteen assertion sites.
    menu_call_log::plant_sites(
        f, kFn, {kCreate, kLoad,  kObject, kGxLink,   kSetupProc, kAddAnim,  kReqAll,     kAnimAll, kAlloc,  kUserData,
                 kSaved,  kPrefs, kFind,   kRowModel, kAddChild,  kSetFlags, kClearFlags, kDirty,   kReport, kAssert},
        14);
    if (k.no_record) t.record = 0;
    t.null_slot = k.null_joint;
    t.null_row = k.null_row;
    f.set_u16(kState + 2, k.cursor);
    f.cpu().regs.gpr[3] = 1;
    EXPECT_THROW(f.call(kFn), std::runtime_error);
    ASSERT_GE(t.log.size(), k.tail.size());
    EXPECT_EQ(std::vector<std::string>(t.log.end() - std::ptrdiff_t(k.tail.size()), t.log.end()), k.tail);
    const std::vector<testing::StubCall> stops = f.calls_to(kAssert);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].lr, kFn + 80 * k.site + 80);  // the site-th copy's last word
    if (k.no_record) {
      EXPECT_EQ(f.calls_to(kReport).at(0).lr, kFn + 76);
    }
  }
}

}  // namespace
}  // namespace korv::game::menu_item_switch_build
