// The main menu's item panel motion stopping at its joint accessors' asserts:
// the accessor's line and message as the guest code sets them up before its
// call, the steps done before the stop and none of the accessor's own write.
#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/tests/menu_page_bench.h"

namespace korv::game::menu_item_panel_assert {
namespace {

using namespace menu_page_bench;
using Log = std::vector<std::string>;

constexpr u32 kSelected = 0x80229F60, kPanels = 0x8022A5D0;
constexpr u32 kGObj = 0x80900000, kRoot = 0x80B00000, kRecord = 0x80920000, kPanel = 0x80C00000;
constexpr u32 kScaleY = 0x30, kRotZ = 0x24, kTrans = 0x38, kFlags = 0x14;
// The accessors' texts: the header's name, "joint is 0" and "flag 0x20000 is clear".
constexpr u32 kFile = 0x803F1000, kNullJoint = 0x803F1010, kFlagSet = 0x803F1020;

u32 part(u32 k) { return joint_of(kPanel, 2 * k + 3); }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The calls each function makes before its asserts, in the guest's order.
const std::vector<std::string> kSelectedCalls = {
    "lb_8001204C",        "TUL_JObjReqAnimAll", "TUL_JObjAnimAll",    "TUL_JObjReqAnim",       "mn_8022F3D8",
    "TUL_JObjAnim",       "mn_8022F298",        "TUL_JObjReqAnimAll", "TUL_JObjAnimAll",       "mn_8022F298",
    "TUL_JObjReqAnimAll", "TUL_JObjAnimAll",    "TUL_JObjReqAnimAll", "TUL_JObjAnimAll",       "TUL_JObjClearFlagsAll",
    "TUL_JObjClearFlagsAll", "lb_8000B1CC",     "lb_8000B1CC",        "atan2f",                "TUL_JObjSetMtxDirtySub"};
const std::vector<std::string> kPanelCalls = {"mn_80229938",         "lb_8001204C",         "mn_8022ED6C",
                                              "mn_8022ED6C",         "mn_8022ED6C",         "TUL_JObjSetFlagsAll",
                                              "TUL_JObjSetFlagsAll", "lb_8000B1CC",         "lb_8000B1CC",
                                              "TUL_JObjSetMtxDirtySub"};

// The accessors' assert sites in the order the steps use them.
const std::vector<u32> kSelectedLines = {791, 791, 979, 916, 681, 682, 681, 682};
const std::vector<u32> kPanelLines = {888, 1077, 1077, 791, 791, 1102, 1114, 1126, 993, 916, 1077, 1077};

struct Stop {
  u32 line = 0, file = 0, message = 0, lr = 0;
};

struct Motion {
  Bench b{{"mn_80229F60", "mn_8022A440", "mn_8022A5D0"}};
  f32 a[3] = {1.5f, 2.5f, 0.25f};    // part 5's measured point
  f32 t41[3] = {11.5f, -7.5f, 3.0f};  // joint 41's
  u32 null_part = 99;                 // the part lb_8001204C answers 0 for
  std::vector<u32> site_lines;        // line of each planted assert site
  u32 first_site = 0;
  Stop stop;

  Motion() {
    b.f.set_u8(kState, 4);
    b.f.set_f32(kPages + 20 * 4 + 4, 0.5f);
    b.f.set_u8(kPages + 20 * 4 + 12, 5);
    b.f.set_u8(kPages + 20 * 3 + 12, 1);
    b.f.set_u32(kGObj + 0x2C, kRecord);
    b.f.set_u8(kRecord, 3);
    for (u32 i = 0; i < 42; ++i) b.f.set_u32(kRecord + 4 + 4 * i, joint_of(kRoot, i));
    b.f.set_u32(joint_of(kRoot, 20) + 0x10, kPanel);
    b.set_range(kPart0, 1, 2, 1.5f);
    b.set_range(kPart0 + 12, 3, 4, 3.5f);
    b.set_range(kPart2, 5, 6, 5.5f);
    b.set_range(kPart2 + 12, 7, 8, 7.5f);
    b.set_range(kPart3, 9, 10, -0.1f);
    b.effects["lb_8000B1CC"] = [this](rt::Cpu& c) {
      const f32* v = c.regs.gpr[3] == joint_of(kRoot, 41) ? t41 : a;
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, bits(v[i]));
    };
    b.effects["lb_8001204C"] = [this](rt::Cpu& c) {
      if (null_part < 7) rt::write32(c, c.regs.gpr[4] + 4 * null_part, 0);
    };
    b.effects["mn_80229938"] = [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 0; };
    b.fanswers["atan2f"] = {0.75};
    b.fanswers["mn_8022ED6C"] = {0, 0, 0};
    b.fanswers["mn_8022F298"] = {1.25, 5.5};
    b.f.stub(callee("__assert").addr, [this](rt::Cpu& c) {
      stop = {c.regs.gpr[4], c.regs.gpr[3], c.regs.gpr[5], c.regs.lr};
      b.log.push_back(fmt::format("__assert({})", c.regs.gpr[4]));
      throw std::runtime_error("assert");
    });
  }
  void set_joint(u32 j, u32 flags, f32 scale, f32 x) {
    b.f.set_u32(j + kFlags, flags);
    b.f.set_f32(j + kScaleY, scale);
    b.f.set_f32(j + kTrans, x);
    b.f.set_f32(j + kTrans + 4, -1.0f);
    b.f.set_f32(j + kTrans + 8, -2.0f);
    b.f.set_f32(j + kRotZ, -9.0f);
  }
  f32 get(u32 addr) { return std::bit_cast<f32>(rt::read32(b.f.cpu(), addr)); }

  // Plants the calls, then each assert site as the guest sets it up
  // (lis/addi r3, li r4, lis/addi r5, bl __assert), and runs the function.
  void run(u32 fn, const std::vector<std::string>& calls, const std::vector<u32>& lines,
           const std::vector<u32>& args) {
    b.fn = fn;
    b.planted = calls;
    site_lines = lines;
    for (u32 i = 0; i < calls.size(); ++i) b.f.set_u32(fn + 4 * i, bl_word(fn + 4 * i, callee(calls[i]).addr));
    first_site = fn + 4 * u32(calls.size());
    for (u32 s = 0; s < lines.size(); ++s) {
      const u32 at = first_site + 24 * s;
      const u32 message = lines[s] == 682 ? kFlagSet : kNullJoint;
      b.f.set_u32(at + 0, 0x3C600000u | (kFile >> 16));
      b.f.set_u32(at + 4, 0x38630000u | (kFile & 0xFFFF));
      b.f.set_u32(at + 8, 0x38800000u | lines[s]);
      b.f.set_u32(at + 12, 0x3CA00000u | (message >> 16));
      b.f.set_u32(at + 16, 0x38A50000u | (message & 0xFFFF));
      b.f.set_u32(at + 20, bl_word(at + 20, callee("__assert").addr));
    }
    b.f.set_u32(first_site + 24 * u32(lines.size()), 0x4E800020);
    for (u32 i = 0; i < args.size(); ++i) b.f.cpu().regs.gpr[3 + i] = args[i];
    EXPECT_THROW(b.f.call(fn), std::runtime_error);
  }
  // The planted site the assert returned to, or -1.
  int stop_site() const {
    for (u32 s = 0; s < site_lines.size(); ++s)
      if (stop.lr == first_site + 24 * s + 24) return int(s);
    return -1;
  }
  std::vector<u32> dirty() {
    std::vector<u32> out;
    for (const auto& c : b.f.calls_to(0x803732E8)) out.push_back(c.arg(3));
    return out;
  }
};

std::string j(u32 k) { return fmt::format("{:#x}", part(k)); }

// The selected item's calls up to and including its measuring.
Log selected_log() {
  Log want = {"lb_8001204C(0x80c00000, 0x803eae7c, 7)", "TUL_JObjReqAnimAll#0(" + j(1) + "; 1)",
              "TUL_JObjAnimAll#0(" + j(1) + ")", fmt::format("TUL_JObjReqAnim({}; {})", j(1), 0.5f + 6.0f)};
  for (u32 k = 12; k <= 19; ++k) want.push_back(fmt::format("mn_8022F3D8({}, {:#x}, 0x400)", j(1), k));
  for (const std::string& s :
       Log{"TUL_JObjAnim(" + j(1) + ")", "mn_8022F298#0(" + j(0) + ")",
           fmt::format("TUL_JObjReqAnimAll#1({}; {})", j(0), 3.0f + (1.25f - 1.0f)), "TUL_JObjAnimAll#1(" + j(0) + ")",
           "mn_8022F298#1(" + j(2) + ")", fmt::format("TUL_JObjReqAnimAll#2({}; {})", j(2), 7.0f + (5.5f - 5.0f)),
           "TUL_JObjAnimAll#2(" + j(2) + ")", "TUL_JObjReqAnimAll#3(" + j(3) + "; 9)", "TUL_JObjAnimAll#3(" + j(3) + ")",
           "TUL_JObjClearFlagsAll#0(" + j(3) + ", 0x10)", "TUL_JObjClearFlagsAll#1(" + j(4) + ", 0x10)"})
    want.push_back(s);
  return want;
}

TEST(MenuItemPanelAssert, TheSelectedItemStopsAtTheAccessorOfItsFirstBadJoint) {
  struct Case {
    const char* name;
    u32 null_part, flags5, flags6;
    u32 line, message;
    int site;          // the planted assert site it stops at
    bool measured;     // the pointer's two measurements and its angle were taken
    u32 dirty_before;  // the matrix markings done before the stop
    f32 scale5, scale6, trans6, rot5;
  };
  const f32 none = -9.0f;
  const Case cases[] = {
      // A missing part stops at its first accessor: the later ones of the
      // same part (the translation's read and write, the turns) cannot fire.
      {"part 5 missing at its scale", 5, 0, 0, 791, kNullJoint, 0, false, 0, 0.5f, 0.25f, 7.0f, none},
      {"part 6 missing at its scale", 6, 0, 0, 791, kNullJoint, 1, false, 1, 2.0f, 0.25f, 7.0f, none},
      {"part 5 turned while 0x20000 is set", 99, 0x20000, 0, 682, kFlagSet, 5, true, 3, 2.0f, 2.0f, 4.5f, none},
      {"part 6 turned while 0x20000 is set", 99, 0, 0x20000, 682, kFlagSet, 7, true, 4, 2.0f, 2.0f, 4.5f, 0.75f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Motion t;
    t.null_part = k.null_part;
    t.set_joint(part(5), k.flags5, 0.5f, 4.5f);
    t.set_joint(part(6), k.flags6, 0.25f, 7.0f);
    t.run(kSelected, kSelectedCalls, kSelectedLines, {kGObj, kPanel, 3});
    EXPECT_EQ(t.stop.line, k.line);
    EXPECT_EQ(t.stop.file, kFile);
    EXPECT_EQ(t.stop.message, k.message);
    EXPECT_EQ(t.stop_site(), k.site);
    ASSERT_GE(t.stop_site(), 0);
    EXPECT_EQ(t.site_lines[u32(t.stop_site())], k.line);
    Log want = selected_log();
    if (k.measured)
      for (const std::string& s : Log{"lb_8000B1CC#0(" + j(5) + ", 0x803b84e8, stack)",
                                      "lb_8000B1CC#1(0x80b02a00, 0x803b84e8, stack)", "atan2f(-10; 10)"})
        want.push_back(s);
    want.push_back(fmt::format("__assert({})", k.line));
    EXPECT_EQ(t.b.log_without({"TUL_JObjSetMtxDirtySub"}), want);
    EXPECT_EQ(t.dirty().size(), k.dirty_before);
    if (k.null_part != 5) {
      EXPECT_EQ(t.get(part(5) + kScaleY), k.scale5);
      EXPECT_EQ(t.get(part(5) + kRotZ), k.rot5);
    }
    if (k.null_part != 6) {
      EXPECT_EQ(t.get(part(6) + kScaleY), k.scale6);
      EXPECT_EQ(t.get(part(6) + kTrans), k.trans6);
      EXPECT_EQ(t.get(part(6) + kRotZ), none);  // never turned before a stop
    }
  }
}

TEST(MenuItemPanelAssert, TheEveryFramePassStopsAtThePointersAccessors) {
  struct Case {
    const char* name;
    u32 null_part;
    f32 scale6, t6x, bx;  // joint 41's measured x; part 5's is 1.5
    u32 line;
    int site;  // the planted assert site it stops at
    bool measured;
    f32 scale6_after, t6x_after;
  };
  const Case cases[] = {
      // Part 6's scale is read first of all (so no later accessor of part 6
      // can fire).
      {"part 6 missing", 6, 2.0f, 0.0f, 6.5f, 888, 0, false, 0, 0},
      // Part 6 shrinks first, then part 5's add stops (the clamp's write of
      // part 5 comes after it and cannot fire).
      {"part 5 missing while shrinking", 5, 1.0f, 3.0f, 6.5f, 1077, 2, false, 1.0f + -0.2f, 3.0f},
      // Travelling needs only part 5's position: the stop comes at arrival.
      {"part 5 missing on arrival", 5, 2.0f, 4.8f, 6.5f, 1077, 11, true, 2.0f + -0.2f, 5.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Motion t;
    t.null_part = k.null_part;
    t.t41[0] = k.bx;
    t.set_joint(part(5), 0, 1.0f, 0.0f);
    t.set_joint(part(6), 0, k.scale6, k.t6x);
    t.run(kPanels, kPanelCalls, kPanelLines, {kGObj, 0});
    EXPECT_EQ(t.stop.line, k.line);
    EXPECT_EQ(t.stop.file, kFile);
    EXPECT_EQ(t.stop.message, kNullJoint);
    EXPECT_EQ(t.stop_site(), k.site);
    ASSERT_GE(t.stop_site(), 0);
    EXPECT_EQ(t.site_lines[u32(t.stop_site())], k.line);
    Log want = {"mn_80229938(0x4, 0x0)", "lb_8001204C(0x80c00000, 0x803eae7c, 7)",
                "mn_8022ED6C#0(" + j(0) + ", 0x803eb36c)", "mn_8022ED6C#1(" + j(2) + ", 0x803eb384)",
                "mn_8022ED6C#2(" + j(3) + ", 0x803eb390)"};
    if (k.measured) {
      want.push_back("lb_8000B1CC#0(0x0, 0x803b84f4, stack)");
      want.push_back("lb_8000B1CC#1(0x80b02a00, 0x803b84f4, stack)");
    }
    want.push_back(fmt::format("__assert({})", k.line));
    EXPECT_EQ(t.b.log_without({"TUL_JObjSetMtxDirtySub"}), want);
    // Part 4 is never hidden before a stop.
    EXPECT_TRUE(t.b.f.calls_to(0x80371D9C).empty());
    if (k.null_part != 6) {
      EXPECT_EQ(bits(t.get(part(6) + kScaleY)), bits(k.scale6_after));
      EXPECT_EQ(bits(t.get(part(6) + kTrans)), bits(k.t6x_after));
    }
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(t.b.f, 0x8022A5D0u, 0x8022ED6Cu), (std::vector<u32>{12, 16, 20}));
  }
}

}  // namespace
}  // namespace korv::game::menu_item_panel_assert
