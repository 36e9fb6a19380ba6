// The stock-steal check under Playback/Core/RestoreStockSteal, whose code
// replaces the controller test of a player who asks for a teammate's stock
// by a question to the replay device: did this player take a stock on this
// replay frame?
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/shared/saved_registers.h"
#include "game/tu/vantor__gm__gmvs/fields.h"

namespace korv::game::patched {

namespace {

namespace vs = tu::u_vantor_gm_gmvs;

namespace at {
constexpr u32 stub_800055F0 = 0x800055F0;
constexpr u32 fn_8016B918 = 0x8016B918;
constexpr u32 lbl_804D6660 = 0x804D6660;
}  // namespace at

constexpr u32 kSite = 0x8016B9C0;
constexpr u32 kOwnWord = 0x800D9368;  // lwz r0, DbLevel
constexpr u32 kWords = 36;
// The guest function's blocks that its code and its injected code reach.
constexpr u32 kTakeStock = 0x8016BA1C;
constexpr u32 kNextSlot = 0x8016BAC8;
constexpr u32 kEpilogue = 0x8016BAD4;
constexpr u32 kFrameIndex = 0x804D6CF4;
constexpr u32 kStockStealQuery = 0x89;

constexpr CodeWord kStealWords[] = {
    {0x00, 0x808DAFC0}, {0x04, 0x80840004}, {0x08, 0x38A00089}, {0x0C, 0x98A40000}, {0x10, 0x80ADB654},
    {0x14, 0x90A40001}, {0x18, 0x98640005}, {0x1C, 0x7C832378}, {0x20, 0x38800006}, {0x24, 0x38A00001},
    {0x28, 0x3D808000}, {0x2C, 0x618C55F0}, {0x30, 0x7D8903A6}, {0x34, 0x4E800421}, {0x38, 0x806DAFC0},
    {0x3C, 0x80630004}, {0x40, 0x38800001}, {0x44, 0x38A00000}, {0x48, 0x3D808000}, {0x4C, 0x618C55F0},
    {0x50, 0x7D8903A6}, {0x54, 0x4E800421}, {0x58, 0x806DAFC0}, {0x5C, 0x80630004}, {0x60, 0x88630000},
    {0x64, 0x2C030000}, {0x68, 0x41820014}, {0x6C, 0x3D808016}, {0x70, 0x618CBA1C}, {0x74, 0x7D8903A6},
    {0x78, 0x4E800420}, {0x7C, 0x3D808016}, {0x80, 0x618CBAC8}, {0x84, 0x7D8903A6}, {0x88, 0x4E800420}};
constexpr PatchSite kSites[] = {insert_site(kSite, kWords, kStealWords)};
constexpr VariantForm kForm{"fn_8016B918", at::fn_8016B918, 476, {{{kSite, kWords}}}, 1};

constexpr u32 at_code(u32 offset) { return window(0) + offset; }

// From slot r31 on, the first slot that may take a stock: its pad port in
// r3 and pc at the site; the epilogue after the last slot.
void next_taker(Variant& v) {
  constexpr u32 self = at::fn_8016B918;
  Cpu& cpu = v.cpu();
  auto& r = cpu.regs.gpr;
  for (; r[31] < vs::kSlots; ++r[31]) {
    const u32 i = r[31];
    if (call_from<self, vs::at::Player_GetPlayerSlotType, 0>(cpu, {i}) == vs::kEmptySlot) continue;
    if (call_from<self, vs::at::Player_GetEntity>(cpu, {i}) == 0) continue;
    if (call_from<self, vs::at::Player_8003219C>(cpu, {i}) == 0) continue;
    if (call_from<self, vs::at::Player_GetStocks, 0>(cpu, {i}) != 0) continue;
    call_from<self, vs::at::Player_GetPadPort>(cpu, {i});
    v.pc = kSite;
    return;
  }
  v.pc = kEpilogue;
}

void fn_8016B918(Cpu& cpu) {
  constexpr u32 self = at::fn_8016B918;
  Variant v(cpu, kForm);
  auto& r = cpu.regs.gpr;
  SavedFrame frame{};
  for (;;) {
    switch (v.pc) {
      case at::fn_8016B918:
        frame = enter_saved_frame(cpu, 48, 28, 32);
        if (vs::rules_bit(cpu, 33) == 0 || vs::byte_at(cpu, vs::kTeamMode) != 1) {
          v.pc = kEpilogue;
          break;
        }
        r[31] = 0;
        next_taker(v);
        break;
      case kSite:  // the port in r3
        if (!v.inserted(0, kOwnWord)) {
          r[0] = rt::read32(cpu, vs::at::DbLevel);
          v.pc = kSite + 4;
        }
        break;
      case kSite + 4:  // the player's request on the controller
        v.pc = vs::pause_press(cpu, r[3] & 0xFF) ? kTakeStock : kNextSlot;
        break;
      case kTakeStock: {
        const u32 i = r[31];
        r[30] = call_from<self, vs::at::Player_GetTeam, 0>(cpu, {i});
        for (r[28] = 0; r[28] < vs::kSlots; ++r[28]) {
          const u32 j = r[28];
          if (call_from<self, vs::at::Player_GetPlayerSlotType, 1>(cpu, {j}) == vs::kEmptySlot || j == i) continue;
          if (call_from<self, vs::at::Player_GetTeam, 1>(cpu, {j}) != r[30]) continue;
          if (i32(call_from<self, vs::at::Player_GetStocks, 1>(cpu, {j})) >= 2) break;
        }
        v.pc = kNextSlot;
        if (r[28] == vs::kSlots) break;
        if (call_from<self, vs::at::ifStock_802F7EFC>(cpu, {i, r[28]}) != 0) break;
        call_from<self, vs::at::Player_LoseStock>(cpu, {r[28]});
        const u32 stocks = call_from<self, vs::at::Player_GetStocks, 2>(cpu, {i});
        call_from<self, vs::at::Player_SetStocks>(cpu, {i, stocks + 1});
        call_from<self, vs::at::gm_GetMatchEndPlayerScore>(cpu, {i});
        call_from<self, vs::at::fn_8016719C>(cpu, {i, 0});
        break;
      }
      case kNextSlot:
        ++r[31];
        next_taker(v);
        break;
      case kEpilogue: return leave_saved_frame(cpu, frame);
      case at_code(0x00):  // the question to the device
        r[4] = rt::read32(cpu, rt::read32(cpu, at::lbl_804D6660) + 4);
        r[5] = kStockStealQuery;
        rt::write8(cpu, r[4], u8(r[5]));
        r[5] = rt::read32(cpu, kFrameIndex);
        rt::write32(cpu, r[4] + 1, r[5]);
        rt::write8(cpu, r[4] + 5, u8(r[3]));
        r[3] = r[4];
        r[4] = 6;
        r[5] = 1;
        v.call_absolute(at::stub_800055F0, 0, 0x38);
        break;
      case at_code(0x38):  // its answer
        r[3] = rt::read32(cpu, rt::read32(cpu, at::lbl_804D6660) + 4);
        r[4] = 1;
        r[5] = 0;
        v.call_absolute(at::stub_800055F0, 0, 0x58);
        break;
      case at_code(0x58):
        r[3] = rt::read8(cpu, rt::read32(cpu, rt::read32(cpu, at::lbl_804D6660) + 4));
        ppc::cmpw(cpu.regs, 0, r[3], 0);
        v.pc = r[3] == 0 ? at_code(0x7C) : at_code(0x6C);
        break;
      case at_code(0x6C):  // the player took a stock on this frame
        r[12] = cpu.regs.ctr = kTakeStock;
        if (v.exit_to(cpu.regs.ctr)) return;
        break;
      case at_code(0x7C):
        r[12] = cpu.regs.ctr = kNextSlot;
        if (v.exit_to(cpu.regs.ctr)) return;
        break;
      default: v.no_block();
    }
  }
}

}  // namespace

namespace rows {
const PatchedFunction fn_8016B918{"fn_8016B918", kSites, patched::fn_8016B918, at::fn_8016B918};
}  // namespace rows

}  // namespace korv::game::patched
