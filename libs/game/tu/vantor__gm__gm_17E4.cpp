// The adventure mode's run record and the small functions around it: its
// parameter accessors, the searches of its scene and stage tables, the
// end-of-stage state choice, the stock rule and the end-of-match bonus bits.
#include "game/port.h"
#include "game/records/match_controller.h"
#include "game/records/single_player_mode.h"
#include "game/shared/adventure_bonus_bits.h"
#include "game/shared/match_parameter_tables.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_gm_gm_17E4 {
namespace {

namespace at {
// Each address here is the target of a call_from, a base for guest memory reads, or the key of a
// kPorts row. Some are more than one: gm_8017E4C4 is a row that fn_8017E8A4 also calls.
constexpr u32 Player_LoseStock = 0x80033CE0;
constexpr u32 gmMainLib_8015CDD4 = 0x8015CDD4;
constexpr u32 gm_RumbleEnabledForPlayer = 0x801677F8;
constexpr u32 gmVs_GetSceneController = 0x8016AE38;
constexpr u32 gm_GetStartVantorRules = 0x8016AE50;
constexpr u32 gm_GetFrameCount = 0x8016AEDC;
constexpr u32 fn_8017E318 = 0x8017E318;
constexpr u32 gm_GetAdventureData = 0x8017E424;
constexpr u32 gm_8017E430 = 0x8017E430;
constexpr u32 gm_8017E440 = 0x8017E440;
constexpr u32 gm_8017E48C = 0x8017E48C;
constexpr u32 gm_8017E4C4 = 0x8017E4C4;
constexpr u32 gm_8017E500 = 0x8017E500;
constexpr u32 gm_8017E528 = 0x8017E528;
constexpr u32 gm_8017E578 = 0x8017E578;
constexpr u32 gm_8017E5C8 = 0x8017E5C8;
constexpr u32 gm_8017E5FC = 0x8017E5FC;
constexpr u32 gm_8017E630 = 0x8017E630;
constexpr u32 gm_8017E664 = 0x8017E664;
constexpr u32 gm_8017E6B4 = 0x8017E6B4;
constexpr u32 gm_8017E704 = 0x8017E704;
constexpr u32 gm_8017E738 = 0x8017E738;
constexpr u32 gm_8017E76C = 0x8017E76C;
constexpr u32 gm_8017E7A0 = 0x8017E7A0;
constexpr u32 gm_8017E7E0 = 0x8017E7E0;
constexpr u32 gm_8017E7FC = 0x8017E7FC;
constexpr u32 fn_8017E8A4 = 0x8017E8A4;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_GetCurrentSceneIndex = 0x801A42C4;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 ifStatus_802F6948 = 0x802F6948;
constexpr u32 ifStatus_802F6E3C = 0x802F6E3C;
constexpr u32 lbl_803D7AC0 = 0x803D7AC0;  // AdventureMatchParams
constexpr u32 gm_Mode_Adventure_States = 0x803DE1B8;
constexpr u32 gm_803DE650 = 0x803DE650;  // the adventure's stage entries
constexpr u32 lbl_80472C30 = 0x80472C30;  // AdventureData
}  // namespace at

namespace sp = single_player_mode;
namespace amp = match_parameter_tables;
namespace bonus = adventure_bonus_bits;

// The GameCube's controller ports run from 0 to 3, so 4 can't be mistaken for a real port.
constexpr u32 kNoRumblePort = 4;
constexpr u32 kStateSize = 24;       // GameModeState
constexpr u32 kStateClass = 12;      // u8 of a GameModeState
constexpr u32 kMatchClass = 2;
constexpr u32 kStageEntrySize = 16;  // AdventureStageEntry
constexpr u8 kTableEnd = 0xFF;
constexpr u32 kAdventureMode = 4;
constexpr u32 kTimedDifficulty = 2;
// At 60 frames a second, 18 * 60 * 60 = 64800. The test in gm_8017E7FC is <=, so a total of 64799
// still passes and 64800 does not.
constexpr u32 kTimeLimit = 64799;  // frames, 18 minutes less one
constexpr u32 kEndOfStageState = 90;
constexpr u32 kSpecialOpponent = 20;
constexpr u32 kTakeStock = 1;
// Bit 37 of MatchStartRules: the run's clear rule.
constexpr u32 kClearRuleByte = 4;
// Bits count from the top of the first byte, so bit 37 is byte 37 / 8 = 4, bit 5 from the top,
// which is 0x80 >> 5 = 0x04.
constexpr u8 kClearRuleMask = 0x04;
constexpr u32 kControllerCount = 0x0C;  // u8 of the MatchController
constexpr u32 kCountLimit = 4;
constexpr u32 kDuoKind = 7;
// At 60 frames a second these are 14 and 22 minutes.
constexpr u32 kFastFrames = 50400, kQuickFrames = 79200;

// Hands out the address of the run record itself, so a caller that writes through it changes what
// the functions below read.
void gm_GetAdventureData(Cpu& cpu) { cpu.regs.gpr[3] = at::lbl_80472C30; }

void gm_8017E430(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, at::lbl_80472C30 + sp::port); }

// The player's port when rumble is on for the player, else 4.
void gm_8017E440(Cpu& cpu) {
  constexpr u32 self = at::gm_8017E440;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 port = rt::read8(cpu, at::lbl_80472C30 + sp::port);
  const u32 name = rt::read8(cpu, at::lbl_80472C30 + sp::name_index);
  if (call_from<self, at::gm_RumbleEnabledForPlayer>(cpu, {port, name}) == 0) {
    cpu.regs.gpr[3] = kNoRumblePort;
    return;
  }
  // The port is read again after the call, so the result is what the record holds now, not the
  // copy passed as an argument.
  cpu.regs.gpr[3] = rt::read8(cpu, at::lbl_80472C30 + sp::port);
}

// The match scenes before the scene whose id r3 points at; the table has no
// end mark, so the id must be one of its scenes.
void gm_8017E48C(Cpu& cpu) {
  // r3 is a pointer, not the id. The loop reads the id through it on each step.
  const u32 id = cpu.regs.gpr[3];
  u32 count = 0;
  for (u32 e = at::gm_Mode_Adventure_States;; e += kStateSize) {
    // The id test comes before the class test, so the scene itself is not counted. If the scenes
    // before it have classes 2, 5 and 2, the result is 2; for the first scene it is 0.
    if (rt::read8(cpu, id) == rt::read8(cpu, e)) break;
    if (rt::read8(cpu, e + kStateClass) == kMatchClass) ++count;
  }
  cpu.regs.gpr[3] = count & 0xFF;
}

// The stage entry of a scene index, or 0.
void gm_8017E4C4(Cpu& cpu) {
  const u32 key = cpu.regs.gpr[3] & 0xFF;
  for (u32 e = at::gm_803DE650;; e += kStageEntrySize) {
    // The end mark is tested before the key, so a key of 0xFF gives 0 and not the address of the
    // mark.
    if (rt::read8(cpu, e) == kTableEnd) {
      cpu.regs.gpr[3] = 0;
      return;
    }
    if (rt::read8(cpu, e) == key) {
      cpu.regs.gpr[3] = e;
      return;
    }
  }
}

// Acts when the low byte of r3 is 1 and leaves everything alone for other values. The stock is
// taken first, then the two status calls run, all for player 0.
void gm_8017E7A0(Cpu& cpu) {
  constexpr u32 self = at::gm_8017E7A0;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if ((cpu.regs.gpr[3] & 0xFF) != kTakeStock) return;
  call_from<self, at::Player_LoseStock>(cpu, {0});
  call_from<self, at::ifStatus_802F6948>(cpu, {0});
  call_from<self, at::ifStatus_802F6E3C>(cpu, {0});
}

void gm_8017E7E0(Cpu& cpu) {
  cpu.regs.gpr[3] = rt::read8(cpu, at::lbl_80472C30 + sp::adventure::chosen_opponent) == kSpecialOpponent ? 1 : 0;
}

// In time on a level of at least 2, the stage counts as cleared in time;
// otherwise the clear rule goes on. Either way the next state is 90.
void gm_8017E7FC(Cpu& cpu) {
  constexpr u32 self = at::gm_8017E7FC;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 d = at::lbl_80472C30;
  // The mode is tested first, so the difficulty is read only in mode 4, and the frame count is
  // fetched only when both tests hold. A failure of any test falls through to the clear rule
  // below.
  if ((call_from<self, at::gm_GetCurrentGameMode>(cpu) & 0xFF) == kAdventureMode &&
      rt::read8(cpu, d + sp::difficulty) >= kTimedDifficulty) {
    const u32 f = call_from<self, at::gm_GetFrameCount>(cpu);
    // The stored total is joined with the current frame count before the test. With 60000 stored,
    // a count of 4799 is in time and 4800 is not.
    if (rt::read32(cpu, d + sp::frame_total) + f <= kTimeLimit) {
      rt::write8(cpu, d + sp::adventure::time_flag, 1);
      // The last template argument numbers the calls of one target within a function: 0 here, 1
      // for the other path. A further call of the same target follows the pattern with the next
      // number.
      call_from<self, at::gm_SetNextGameModeStateId, 0>(cpu, {kEndOfStageState});
      return;
    }
  }
  const u32 rules = call_from<self, at::gm_GetStartVantorRules>(cpu);
  // Sets the bit at the same offset and mask that fn_8017E8A4 tests in the match controller's
  // rules before it gives the clear bits.
  set_byte_bits(cpu, rules + kClearRuleByte, kClearRuleMask);
  // Both paths write the flag, so a value from an earlier stage can't survive.
  rt::write8(cpu, d + sp::adventure::time_flag, 0);
  call_from<self, at::gm_SetNextGameModeStateId, 1>(cpu, {kEndOfStageState});
}

// The adventure's end-of-match bonus bits in the caller's result block p.
void fn_8017E8A4(Cpu& cpu) {
  constexpr u32 self = at::fn_8017E8A4;
  // The block's address is saved first, because the calls below leave their results in r3.
  const u32 p = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 c = call_from<self, at::gmVs_GetSceneController>(cpu);
  const u32 scene = call_from<self, at::gm_GetCurrentSceneIndex>(cpu) & 0xFF;
  // The lookup goes by the entry's first byte, so the numbers compared with that byte below are
  // scene indices.
  const u32 e = call_from<self, at::gm_8017E4C4>(cpu, {scene});
  // The compare is signed, so a negative result gives no bit, just as zero does.
  if (i32(call_from<self, at::fn_8017E318>(cpu)) > 0) bonus::set_bit(cpu, p + bonus::kBits44A, 4);
  if (rt::read8(cpu, c + match_controller::rules + kClearRuleByte) & kClearRuleMask)
    bonus::set_clear_bits<self, at::gmMainLib_8015CDD4>(
        cpu, p, {at::lbl_80472C30, 1, 4, kFastFrames, kQuickFrames});
  // The five scene tests exclude each other, so at most one bit of kBits449 is set here. When a
  // scene matches but its extra condition fails, control runs on through the other tests and sets
  // nothing.
  if (rt::read8(cpu, e) == 3) {
    if (bonus::computer_of_kind<self, 0>(cpu, kDuoKind)) {
      bonus::set_bit(cpu, p + bonus::kBits449, 0);
      return;
    }
  }
  if (rt::read8(cpu, e) == 17) {
    // The count must be above the limit, so 4 gives no bit and 5 does.
    if (rt::read8(cpu, c + kControllerCount) > kCountLimit) {
      bonus::set_bit(cpu, p + bonus::kBits449, 1);
      return;
    }
  }
  // This scene and scene 92 need no further condition; being in the scene is enough.
  if (rt::read8(cpu, e) == 37) {
    bonus::set_bit(cpu, p + bonus::kBits449, 2);
    return;
  }
  if (rt::read8(cpu, e) == 83) {
    if (bonus::computer_of_kind<self, 1>(cpu, kDuoKind)) {
      bonus::set_bit(cpu, p + bonus::kBits449, 3);
      return;
    }
  }
  if (rt::read8(cpu, e) == 92) bonus::set_bit(cpu, p + bonus::kBits449, 4);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;
constexpr rt::ReturnKind kWord = rt::return_kind::r3;
constexpr rt::ReturnKind kByte = rt::return_kind::r3_byte;
constexpr rt::ReturnKind kF1 = rt::return_kind::f1;
// The accessor templates take the table's address as a compile-time argument, so one template
// serves each mode that has a table of this layout.
constexpr u32 kTable = at::lbl_803D7AC0;

// Each row ties a guest address to its function and to the register that carries the result. Two
// pairs of rows share a field: 8017E528 and 8017E664 both read offset 2, 8017E578 and 8017E6B4
// both read offset 4, so a change to either field shows through two accessors.
constexpr Port kPorts[] = {
    {at::gm_GetAdventureData, gm_GetAdventureData, kWord},
    {at::gm_8017E430, gm_8017E430, kByte},
    {at::gm_8017E440, gm_8017E440, kByte},
    {at::gm_8017E48C, gm_8017E48C, kByte},
    {at::gm_8017E4C4, gm_8017E4C4, kWord},
    {at::gm_8017E500, amp::byte_at<kTable, 0>, kByte},
    {at::gm_8017E528, amp::hundredths_at<kTable, 2>, kF1},
    {at::gm_8017E578, amp::hundredths_at<kTable, 4>, kF1},
    {at::gm_8017E5C8, amp::group_byte_at<kTable, 6>, kByte},
    {at::gm_8017E5FC, amp::group_byte_at<kTable, 7>, kByte},
    {at::gm_8017E630, amp::group_byte_at<kTable, 8>, kByte},
    {at::gm_8017E664, amp::hundredths_at<kTable, 2>, kF1},
    {at::gm_8017E6B4, amp::hundredths_at<kTable, 4>, kF1},
    {at::gm_8017E704, amp::group_byte_at<kTable, 20>, kByte},
    {at::gm_8017E738, amp::group_byte_at<kTable, 21>, kByte},
    {at::gm_8017E76C, amp::group_byte_at<kTable, 22>, kByte},
    {at::gm_8017E7A0, gm_8017E7A0, kNone},
    {at::gm_8017E7E0, gm_8017E7E0, kWord},
    {at::gm_8017E7FC, gm_8017E7FC, kNone},
    {at::fn_8017E8A4, fn_8017E8A4, kNone},
};
// A row added out of address order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_17E4
