// The frames of the easy intro's block-dispatched ports on the port
// fixture: the caller's link register, the back chain and the guest's
// register saves at their offsets (general registers in ascending order),
// and the registers read back from those saves on the way out. Lockstep
// leaves the stack below the caller out of its comparison, so these are
// checked here.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::gm_intro_easy_frames {
namespace {

namespace at {
constexpr u32 gm_GetNumCostumesForCKind = 0x80169238;
constexpr u32 fn_801851C0 = 0x801851C0;
constexpr u32 fn_801855BC = 0x801855BC;
constexpr u32 fn_801857C4 = 0x801857C4;
constexpr u32 fn_80185A0C = 0x80185A0C;
constexpr u32 lb_800121FC = 0x800121FC;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjGXLink_8039084C = 0x8039084C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_SObjLib_803A477C = 0x803A477C;
constexpr u32 TUL_SObjLib_803A55DC = 0x803A55DC;
}  // namespace at

constexpr u32 kTop = testing::kStackTop;

struct Saves {
  u32 frame;
  u32 first_gpr, gpr_offset;
  u32 first_fpr, fpr_offset;  // first_fpr 32: none
};

struct GmIntroEasyFrames : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/gm/gm_1832");
    for (u32 n = 14; n < 32; ++n) {
      f.cpu().regs.gpr[n] = 0x70000000 + 0x01010101 * n;
      f.cpu().regs.fpr[n] = {f64(n) * 1.5 + 0.25, -f64(n)};
    }
  }
  // The stack stores of one call, as bytes by address, and the order of the
  // general-register saves.
  void expect_frame(const mem::WriteLog& log, const Saves& s) {
    const u32 sp = kTop - s.frame;
    std::map<u32, u8> stack;
    std::vector<u32> gpr_stores;
    bool lr_first = false;
    for (const auto& e : log) {
      if (e.addr < sp || e.addr >= kTop + 8) continue;
      if (stack.empty()) lr_first = e.addr == kTop + 4;
      for (u32 k = 0; k < e.data.size(); ++k) stack[e.addr + k] = e.data[k];
      if (e.addr >= sp + s.gpr_offset && e.addr < sp + s.gpr_offset + 4 * (32 - s.first_gpr)) gpr_stores.push_back(e.addr);
    }
    const auto word_at = [&](u32 a) {
      u32 w = 0;
      for (u32 k = 0; k < 4; ++k) {
        EXPECT_TRUE(stack.count(a + k)) << fmt::format("{:08X} not written", a + k);
        w = w << 8 | stack[a + k];
      }
      return w;
    };
    EXPECT_TRUE(lr_first) << "the link register is saved first";
    EXPECT_EQ(word_at(kTop + 4), testing::kReturnAddress);
    EXPECT_EQ(word_at(sp), kTop) << "the back chain";
    for (u32 n = s.first_gpr; n < 32; ++n)
      EXPECT_EQ(word_at(sp + s.gpr_offset + 4 * (n - s.first_gpr)), 0x70000000 + 0x01010101 * n) << "r" << n;
    EXPECT_TRUE(std::is_sorted(gpr_stores.begin(), gpr_stores.end())) << "general registers ascending";
    for (u32 n = s.first_fpr; n < 32; ++n) {
      const u32 a = sp + s.fpr_offset + 8 * (n - s.first_fpr);
      const u64 bits = u64(word_at(a)) << 32 | word_at(a + 4);
      EXPECT_EQ(bits, std::bit_cast<u64>(f64(n) * 1.5 + 0.25)) << "f" << n;
    }
    // Back out with every callee-saved register as it came in.
    EXPECT_EQ(f.cpu().regs.gpr[1], kTop);
    for (u32 n = 14; n < 32; ++n) {
      EXPECT_EQ(f.cpu().regs.gpr[n], 0x70000000 + 0x01010101 * n) << "r" << n;
      EXPECT_EQ(f.cpu().regs.fpr[n].ps0, f64(n) * 1.5 + 0.25) << "f" << n;
    }
  }
};

TEST_F(GmIntroEasyFrames, TheCopiesSaveR27ToR31) {
  f.set_u8(0x80473688, 0);
  const mem::WriteLog log = f.call(at::fn_801851C0);
  expect_frame(log, {56, 27, 36, 32, 0});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x803E0000u);
}

TEST_F(GmIntroEasyFrames, TheSpriteBuilderSavesF25ToF31AndR23ToR31) {
  f.set_u8(0x80473689, 0);
  f.cpu().regs.gpr[3] = 0x80D00000;
  const mem::WriteLog log = f.call(at::fn_801857C4);
  expect_frame(log, {216, 23, 0x7C, 25, 0xA0});
}

TEST_F(GmIntroEasyFrames, TheVariant4BuilderSavesR26ToR31) {
  const std::vector<u32> calls = {at::GObj_Create, at::TUL_SObjLib_803A55DC, at::TUL_GObjGXLink_8039084C,
                                  at::GObj_SetupGXLinkMax, at::GObj_Create, at::TUL_GObjObject_80390A70,
                                  at::GObj_SetupGXLink, at::TUL_GObj_SetupProc, at::gm_GetNumCostumesForCKind,
                                  at::lb_800121FC, at::lb_800121FC, at::GObj_Create, at::TUL_GObj_SetupProc,
                                  at::GObj_Create, at::TUL_CObjLoadDesc, at::TUL_GObjObject_80390A70,
                                  at::GObj_SetupGXLinkMax, at::fn_801851C0};
  plant_calls(f, at::fn_80185A0C, calls);
  for (const u32 c : calls)
    if (c != at::fn_801851C0) f.stub(c);
  f.stub(at::GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80D10000; });
  f.stub(at::TUL_GObj_SetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80D20000; });
  f.set_u32(0x804D6600, 0x80D30000);
  f.set_u32(0x80D30004, 0x80D30010);
  const mem::WriteLog log = f.call(at::fn_80185A0C);
  expect_frame(log, {56, 26, 32, 32, 0});
}

// The saves are read back: a save slot changed while the builder runs is
// what the register holds afterwards, and the fixture's call names just
// those two as changed at the return.
TEST_F(GmIntroEasyFrames, TheSpriteBuilderRestoresFromItsOwnSaves) {
  plant_calls(f, at::fn_801857C4,
              {at::TUL_GObjFree, at::TUL_SObjLib_803A477C, at::fn_801855BC, at::TUL_Randf, at::TUL_Randf,
               at::TUL_GObjFree});
  const u32 sp = kTop - 216;
  bool changed = false;
  f.stub(at::TUL_GObjFree, [&](rt::Cpu& c) {
    if (changed) return;
    changed = true;
    rt::write32(c, sp + 0x7C, 0x13579BDF);                            // r23
    rt::write64(c, sp + 0xA0, std::bit_cast<u64>(-1234.0625));        // f25
  });
  u32 next = 0x80D40000;
  f.stub(at::TUL_SObjLib_803A477C, [&next](rt::Cpu& c) { c.regs.gpr[3] = next += 0x100; });
  f.stub(at::TUL_Randf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
  f.set_f64(0x804DA598, 4503599627370496.0);
  f.set_f64(0x804DA560, 4503601774854144.0);
  f.set_u8(0x80473689, 1);
  f.cpu().regs.gpr[3] = 0x80D00000;
  EXPECT_EQ(
      korv::testing::fatal_text_of([&] { f.call(at::fn_801857C4); }),
      fmt::format("fn_801857C4 returned with callee-saved registers changed: r23 at return: port leaves "
                  "0x13579bdf, entry {:#010x}; f25 at return: port leaves {:#018x}, entry {:#018x}",
                  0x70000000 + 0x01010101u * 23, std::bit_cast<u64>(-1234.0625), std::bit_cast<u64>(25 * 1.5 + 0.25)));
  EXPECT_EQ(f.cpu().regs.gpr[23], 0x13579BDFu);
  EXPECT_EQ(f.cpu().regs.fpr[25].ps0, -1234.0625);
  EXPECT_EQ(f.cpu().regs.gpr[24], 0x70000000 + 0x01010101u * 24);
}

}  // namespace
}  // namespace korv::game::gm_intro_easy_frames
