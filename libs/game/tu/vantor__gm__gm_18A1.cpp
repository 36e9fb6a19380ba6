// The all-star mode's per-stage, per-difficulty table and its accessors, and
// the post-match flags of a finished all-star match.
#include "game/port.h"
#include "game/records/single_player_mode.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/guest_calls.h"
#include "game/shared/match_parameter_tables.h"

namespace korv::game::tu::u_vantor_gm_gm_18A1 {
namespace {

namespace at {
// Guest addresses: functions first, then the stage table and the record of the single-player mode.
constexpr u32 Player_GetDamage = 0x800342B4;
constexpr u32 gmMainLib_8015CDE0 = 0x8015CDE0;
constexpr u32 gm_GetStartVantorRules = 0x8016AE50;
constexpr u32 gm_GetFrameCount = 0x8016AEDC;
constexpr u32 fn_8017E318 = 0x8017E318;
constexpr u32 gm_8018A160 = 0x8018A160;
constexpr u32 gm_8018A188 = 0x8018A188;
constexpr u32 gm_8018A1D8 = 0x8018A1D8;
constexpr u32 gm_8018A228 = 0x8018A228;
constexpr u32 gm_8018A25C = 0x8018A25C;
constexpr u32 gm_8018A290 = 0x8018A290;
constexpr u32 gm_8018A2C4 = 0x8018A2C4;
constexpr u32 gm_8018A314 = 0x8018A314;
constexpr u32 fn_8018A364 = 0x8018A364;
constexpr u32 gmTraining_ClassicStages = 0x803D9910;
constexpr u32 gm_80473A18 = 0x80473A18;
}  // namespace at

namespace sp = single_player_mode;
namespace mpt = match_parameter_tables;

// Entries of the stage table: 16 bytes, five difficulties per stage.
constexpr u32 kEntrySize = 16;

// Result record bytes of the post-match flags.
constexpr u32 kResultStocks = 96;
constexpr u32 kResultDamage = 156;
// Three neighbouring flag bytes of the result record. Bits are added one test at a time, so the
// outcome of an earlier test stays in place.
constexpr u32 kFlagsA = 1096, kFlagsB = 1097, kFlagsC = 1098;
constexpr u32 kRulesFlags = 4;
constexpr u8 kAllStarRules = 0x04;
constexpr u32 kHardest = 4;
// Totals in frames over the whole run. At sixty frames a second they come to 7 and 11 minutes.
constexpr u32 kFastFrames = 25200, kQuickFrames = 39600;

constexpr u32 mode(u32 field) { return at::gm_80473A18 + field; }

void fn_8018A364(Cpu& cpu) {
  constexpr u32 self = at::fn_8018A364;
  // The result record comes in r3 and is saved before the first call overwrites it.
  const u32 r = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 s = call_from<self, at::gm_GetStartVantorRules>(cpu);
  // Tested before the rules check below, so this bit can be set for matches of other kinds as
  // well.
  if (i32(call_from<self, at::fn_8017E318>(cpu)) > 0) set_byte_bits(cpu, r + kFlagsC, 0x08);
  // The remaining flags need the all-star bit in the start rules.
  if ((rt::read8(cpu, s + kRulesFlags) & kAllStarRules) == 0) return;
  const u32 p = call_from<self, at::gmMainLib_8015CDE0>(cpu);
  const u32 t = call_from<self, at::gm_GetFrameCount>(cpu);
  const u32 u = rt::read32(cpu, mode(sp::frame_total));
  set_byte_bits(cpu, r + kFlagsA, 0x20);
  // Difficulties run from 0 to 4, so this is the last of the five.
  if (rt::read8(cpu, mode(sp::difficulty)) == kHardest) set_byte_bits(cpu, r + kFlagsA, 0x04);
  // Adds this match to the frames of earlier ones. A total of 25199 sets 0x40, 25200 sets 0x80 and
  // 39600 sets neither; the two bits exclude each other.
  const u32 g = t + u;
  if (g < kFastFrames) {
    set_byte_bits(cpu, r + kFlagsC, 0x40);
  } else if (g < kQuickFrames) {
    set_byte_bits(cpu, r + kFlagsC, 0x80);
  }
  // Both the total of earlier matches and the damage of this one have to be zero, since the total
  // read here does not include this match.
  if (rt::read32(cpu, mode(sp::damage_total)) == 0 && rt::read32(cpu, r + kResultDamage) == 0)
    set_byte_bits(cpu, r + kFlagsB, 0x02);
  if (rt::read8(cpu, mode(sp::match_flag_0e)) != 0) set_byte_bits(cpu, r + kFlagsC, 0x20);
  if (rt::read8(cpu, mode(sp::match_flag_0f)) != 0) set_byte_bits(cpu, r + kFlagsC, 0x10);
  const u32 d = call_from<self, at::Player_GetDamage>(cpu, {0});
  const u32 taken = rt::read32(cpu, mode(sp::damage_total));
  // Compares the player's present damage with what was recorded: 30 from before and 12 now need a
  // reading of 42.
  if (d == taken + rt::read32(cpu, r + kResultDamage)) set_byte_bits(cpu, r + kFlagsA, 0x02);
  // A run with a continue gets 0x01 and cannot get 0x04. Without one, the signed stock count must
  // equal the configured byte.
  if (rt::read8(cpu, mode(sp::continues)) != 0) {
    set_byte_bits(cpu, r + kFlagsB, 0x01);
  } else if (i32(i8(rt::read8(cpu, r + kResultStocks))) == i32(rt::read8(cpu, p + 1))) {
    set_byte_bits(cpu, r + kFlagsB, 0x04);
  }
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;
constexpr rt::ReturnKind kByte = rt::return_kind::r3_byte;
constexpr rt::ReturnKind kSingle = rt::return_kind::f1;

// The table accessors are instances of shared templates that differ in the byte offset within an
// entry. Offsets 2 and 4 appear twice because two pairs of guest functions read the same fields.
constexpr Port kPorts[] = {
    {at::gm_8018A160, mpt::byte_at<at::gmTraining_ClassicStages, 0, kEntrySize>, kByte},
    {at::gm_8018A188, mpt::hundredths_at<at::gmTraining_ClassicStages, 2, kEntrySize>, kSingle},
    {at::gm_8018A1D8, mpt::hundredths_at<at::gmTraining_ClassicStages, 4, kEntrySize>, kSingle},
    {at::gm_8018A228, mpt::group_byte_at<at::gmTraining_ClassicStages, 6, kEntrySize>, kByte},
    {at::gm_8018A25C, mpt::group_byte_at<at::gmTraining_ClassicStages, 7, kEntrySize>, kByte},
    {at::gm_8018A290, mpt::group_byte_at<at::gmTraining_ClassicStages, 8, kEntrySize>, kByte},
    {at::gm_8018A2C4, mpt::hundredths_at<at::gmTraining_ClassicStages, 2, kEntrySize>, kSingle},
    {at::gm_8018A314, mpt::hundredths_at<at::gmTraining_ClassicStages, 4, kEntrySize>, kSingle},
    {at::fn_8018A364, fn_8018A364, kNone},
};
// Holds the table to ascending guest addresses at build time.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_18A1
