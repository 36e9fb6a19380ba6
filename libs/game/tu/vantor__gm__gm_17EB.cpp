// The one-player mode's run record and the classic mode's per-match
// parameter accessors, the second boss's time-and-level test and the
// classic mode's end-of-match bonus bits.
#include "game/port.h"
#include "game/records/single_player_mode.h"
#include "game/shared/adventure_bonus_bits.h"
#include "game/shared/match_parameter_tables.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_gm_gm_17EB {
namespace {

namespace at {
constexpr u32 gmMainLib_8015CDC8 = 0x8015CDC8;
constexpr u32 gm_GetStartVantorRules = 0x8016AE50;
constexpr u32 fn_8017E318 = 0x8017E318;
constexpr u32 gm_GetAllStarData = 0x8017EB30;
constexpr u32 gm_8017EB3C = 0x8017EB3C;
constexpr u32 gm_8017EB64 = 0x8017EB64;
constexpr u32 gm_8017EB98 = 0x8017EB98;
constexpr u32 gm_8017EBCC = 0x8017EBCC;
constexpr u32 gm_8017EC00 = 0x8017EC00;
constexpr u32 gm_8017EC50 = 0x8017EC50;
constexpr u32 gm_8017ECA0 = 0x8017ECA0;
constexpr u32 gm_8017ECD4 = 0x8017ECD4;
constexpr u32 gm_8017ED08 = 0x8017ED08;
constexpr u32 gm_8017ED3C = 0x8017ED3C;
constexpr u32 gm_8017ED8C = 0x8017ED8C;
constexpr u32 fn_8017EDDC = 0x8017EDDC;
constexpr u32 fn_8017EE40 = 0x8017EE40;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 lbl_803D85F0 = 0x803D85F0;  // ClassicMatchParams
// This record serves the classic mode's functions here, whatever its name suggests: both the boss
// test and the bonus bits take their run data from it.
constexpr u32 lbl_80472CB0 = 0x80472CB0;  // AllStarData
}  // namespace at

namespace sp = single_player_mode;
namespace amp = match_parameter_tables;
namespace bonus = adventure_bonus_bits;

constexpr u32 kClassicMode = 3;
constexpr u32 kBossDifficulty = 2;
// 21000 frames are 350 seconds at 60 frames a second. The compare is a strict less-than, so 20999
// passes and 21000 fails.
constexpr u32 kBossFrames = 21000;
constexpr u32 kClearRuleByte = 4;  // bit 37 of MatchStartRules
// Byte 4 starts at bit 32, and mask 0x04 is the sixth bit from the top, hence 32 + 5 = 37.
constexpr u8 kClearRuleMask = 0x04;
// At 60 frames a second these are 4 and 6 minutes.
constexpr u32 kFastFrames = 14400, kQuickFrames = 21600;
constexpr u32 kBonusKind = 30;

void gm_GetAllStarData(Cpu& cpu) { cpu.regs.gpr[3] = at::lbl_80472CB0; }

// Whether the run is fast enough on a high enough level, with no continue.
void fn_8017EDDC(Cpu& cpu) {
  constexpr u32 self = at::fn_8017EDDC;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 d = at::lbl_80472CB0;
  // The tests stop at the first failure, so the record is read only in mode 3. A single continue
  // rules the run out, however fast it was.
  const bool ok = (call_from<self, at::gm_GetCurrentGameMode>(cpu) & 0xFF) == kClassicMode &&
                  rt::read8(cpu, d + sp::continues) == 0 && rt::read8(cpu, d + sp::difficulty) >= kBossDifficulty &&
                  rt::read32(cpu, d + sp::frame_total) < kBossFrames;
  cpu.regs.gpr[3] = ok ? 1 : 0;
}

// The classic mode's end-of-match bonus bits in the result block x.
void fn_8017EE40(Cpu& cpu) {
  constexpr u32 self = at::fn_8017EE40;
  // Saved before the first call, since each call's result replaces r3.
  const u32 x = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 rules = call_from<self, at::gm_GetStartVantorRules>(cpu);
  // The result is compared as a signed number, so zero and negative values leave the bit alone.
  if (i32(call_from<self, at::fn_8017E318>(cpu)) > 0) bonus::set_bit(cpu, x + bonus::kBits44A, 4);
  // The clear bits depend on the rule bit set in the start rules. Without it the frame limits are
  // not looked at.
  if (rt::read8(cpu, rules + kClearRuleByte) & kClearRuleMask)
    bonus::set_clear_bits<self, at::gmMainLib_8015CDC8>(cpu, x,
                                                         {at::lbl_80472CB0, 0, 3, kFastFrames, kQuickFrames});
  // This bit is independent of the two tests above. There are no early returns here, so one match
  // can earn bits from all three.
  if (bonus::computer_of_kind<self>(cpu, kBonusKind)) bonus::set_bit(cpu, x + bonus::kBits448, 7);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;
constexpr rt::ReturnKind kWord = rt::return_kind::r3;
constexpr rt::ReturnKind kByte = rt::return_kind::r3_byte;
constexpr rt::ReturnKind kF1 = rt::return_kind::f1;
constexpr u32 kTable = at::lbl_803D85F0;

// The rows follow guest addresses, not table offsets, which is why offsets 2 and 4 come after 22.
// Keep that order when adding a row; the check below rejects another one at build time.
constexpr Port kPorts[] = {
    {at::gm_GetAllStarData, gm_GetAllStarData, kWord},
    {at::gm_8017EB3C, amp::byte_at<kTable, 0>, kByte},
    {at::gm_8017EB64, amp::group_byte_at<kTable, 6>, kByte},
    {at::gm_8017EB98, amp::group_byte_at<kTable, 7>, kByte},
    {at::gm_8017EBCC, amp::group_byte_at<kTable, 8>, kByte},
    {at::gm_8017EC00, amp::hundredths_at<kTable, 16>, kF1},
    {at::gm_8017EC50, amp::hundredths_at<kTable, 18>, kF1},
    {at::gm_8017ECA0, amp::group_byte_at<kTable, 20>, kByte},
    {at::gm_8017ECD4, amp::group_byte_at<kTable, 21>, kByte},
    {at::gm_8017ED08, amp::group_byte_at<kTable, 22>, kByte},
    {at::gm_8017ED3C, amp::hundredths_at<kTable, 2>, kF1},
    {at::gm_8017ED8C, amp::hundredths_at<kTable, 4>, kF1},
    {at::fn_8017EDDC, fn_8017EDDC, kWord},
    {at::fn_8017EE40, fn_8017EE40, kNone},
};
static_assert(ascending(kPorts));

}  // namespace

// The one name outside the unnamed namespace. It hands the rows above to the port registry.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_17EB
