// The controller's initialisation at each match start, the set-up of one
// player slot from its start entry, the rumble settings of a start record
// and a start record reset to defaults.
#include "game/tu/vantor__gm__gmvs/controller_setup.h"
#include "game/tu/vantor__gm__gmvs/fields.h"
#include "game/tu/vantor__gm__gmvs/ports.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gm_gmvs {

namespace {
namespace ps = ms::player;
constexpr u32 kDefaultEndBonusArg = 6;
constexpr u32 kA = 0x0100;
constexpr u32 kSwapKindA = 18;
constexpr u32 kSwapKindB = 19;
constexpr u32 kUnk4CStep = 5;
constexpr u32 kRumblePorts = 4;
constexpr u32 kNoLimit = 0xFFFFFFFF;
constexpr u32 kLastFrame = 59;
constexpr u32 kGoalRecord = 0x54;

// Bits count from the top of each byte, so n = 96 is mask 0x80 of byte 12, n = 103 is mask 0x01 of
// the same byte, and n = 104 starts byte 13.
u32 entry_bit(Cpu& cpu, u32 e, u32 n) { return (rt::read8(cpu, e + n / 8) >> (7 - n % 8)) & 1; }
// Sign-extends the byte, so 0xFF reaches the setter as 0xFFFFFFFF (-1) and not as 255.
u32 sbyte(Cpu& cpu, u32 addr) { return u32(i32(i8(rt::read8(cpu, addr)))); }
u32 entry(u32 s, u32 i) { return s + ms::players + ps::kSize * i; }
// One bit of the slot's cue flags, as the start entry gives it.
void set_cue_flag(Cpu& cpu, u32 q, u32 bit_offset, u32 value) {
  rt::write_bits(cpu, q, mc::cue::cue_flags, bit_offset, 1, value);
}
}  // namespace

// Copies one start entry (r4) into player slot r3 through the player setters, and mirrors part of
// it in the slot's cue record q for later use. Both arguments are taken out of the registers
// first, because each call loads its own arguments into them.
void fn_8016D8AC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  constexpr u32 self = at::fn_8016D8AC;
  const u32 i = cpu.regs.gpr[3];
  const u32 e = cpu.regs.gpr[4];
  const u32 q = cue(i);
  call_from<self, at::Player_SetSlottype>(cpu, {i, byte_at(cpu, e + ps::slot_type)});
  call_from<self, at::Player_SetPlayerCharacter, 0>(cpu, {i, sbyte(cpu, e + ps::character_kind)});
  set_byte(cpu, q + mc::cue::fighter_kind, byte_at(cpu, e + ps::character_kind));
  call_from<self, at::Player_SetStocks>(cpu, {i, sbyte(cpu, e + ps::stocks)});
  call_from<self, at::Player_SetCostumeId>(cpu, {i, byte_at(cpu, e + ps::costume)});
  call_from<self, at::Player_SetSubColor>(cpu, {i, sbyte(cpu, e + ps::sub_colour)});
  const u32 port = byte_at(cpu, e + ps::pad_port);
  // The entry counts pads from one and uses 0 for "the pad with the slot's own number": a stored 3
  // selects pad 2, while a stored 0 in slot 1 selects pad 1.
  call_from<self, at::Player_SetPadPort>(cpu, {i, port != 0 ? port - 1 : i});
  // Only slots of type 0 get the character swap. Holding the kA button on the slot's pad at this
  // moment turns kind 18 into 19 and 19 into 18, and other kinds stay as they are. The pad port
  // must already be set, since it is read back from the player here.
  if (byte_at(cpu, e + ps::slot_type) == 0) {
    const u32 p = call_from<self, at::Player_GetPadPort>(cpu, {i}) & 0xFF;
    if ((rt::read32(cpu, pad_copy(p) + tul_pad_status::held) & kA) != 0) {
      bool swaps = call_from<self, at::Player_GetPlayerCharacter, 0>(cpu, {i}) == kSwapKindA;
      // The character is asked for again only when the first comparison fails. The last template
      // argument tells apart several calls to the same function from one caller.
      if (!swaps) swaps = call_from<self, at::Player_GetPlayerCharacter, 1>(cpu, {i}) == kSwapKindB;
      if (swaps) {
        const u32 k = call_from<self, at::Player_GetPlayerCharacter, 2>(cpu, {i});
        call_from<self, at::Player_SetPlayerCharacter, 1>(cpu, {i, k == kSwapKindA ? kSwapKindB : kSwapKindA});
        // Cue flag 4 records that the swap took place. The cue's fighter_kind was written earlier
        // and keeps the kind from the entry, not the swapped one.
        set_cue_flag(cpu, q, 4, 1);
      }
    }
  }
  set_byte(cpu, q + mc::cue::spawn_point, byte_at(cpu, e + ps::controller_byte));
  call_from<self, at::Player_SetHandicap>(cpu, {i, sbyte(cpu, e + ps::handicap)});
  call_from<self, at::Player_SetTeam>(cpu, {i, sbyte(cpu, e + ps::team)});
  call_from<self, at::Player_SetFlagsBit0>(cpu, {i, entry_bit(cpu, e, 96)});
  call_from<self, at::Player_SetNametagSlotID>(cpu, {i, byte_at(cpu, e + ps::name_index)});
  // Each slot with this bit gets its own value: the shared counter is raised by 5 before it is
  // read. Starting from 0, the first such slot receives 5 and the second 10, so the order in which
  // slots are set up matters.
  if (entry_bit(cpu, e, 97) != 0) {
    set_byte(cpu, kC + mc::unk4c_counter, byte_at(cpu, kC + mc::unk4c_counter) + kUnk4CStep);
    call_from<self, at::Player_SetFlagsBit3>(cpu, {i, 1});
    call_from<self, at::Player_SetUnk4C>(cpu, {i, byte_at(cpu, kC + mc::unk4c_counter)});
  }
  call_from<self, at::Player_SetPlayerAndEntityCpuType>(cpu, {i, byte_at(cpu, e + ps::cpu_type)});
  call_from<self, at::Player_SetPlayerAndEntityCpuLevel>(cpu, {i, byte_at(cpu, e + ps::cpu_level)});
  const u32 damage = rt::read16(cpu, e + ps::hud_damage);
  // A HUD damage of 0 means "not given" and falls back to the start damage. The cue value below
  // takes the start damage in either case.
  call_from<self, at::Player_SetHUDDamage>(cpu, {i, damage != 0 ? damage : rt::read16(cpu, e + ps::start_damage)});
  rt::write16(cpu, q + mc::cue::cue_value, rt::read16(cpu, e + ps::start_damage));
  call_from<self, at::Player_SetMoreFlagsBit2>(cpu, {i, entry_bit(cpu, e, 103)});
  call_from<self, at::Player_SetOtherStamina>(cpu, {i, rt::read16(cpu, e + ps::stamina)});
  cpu.regs.gpr[3] = i;
  // Float arguments travel in f1, outside the integer argument list, so each must be loaded
  // directly before the call that uses it.
  set_fpr(cpu.regs, 1, single_at(cpu, e + ps::model_scale));
  call_from<self, at::Player_SetModelScale>(cpu, {i});
  set_fpr(cpu.regs, 1, single_at(cpu, e + ps::attack_ratio));
  call_from<self, at::Player_SetAttackRatio>(cpu, {i});
  set_fpr(cpu.regs, 1, single_at(cpu, e + ps::defense_ratio));
  call_from<self, at::Player_SetDefenseRatio>(cpu, {i});
  call_from<self, at::Player_SetMoreFlagsBit1>(cpu, {i, entry_bit(cpu, e, 102)});
  // Entry bits 98 and 100 go both to a cue flag and to a player flag, while bits 99, 104 and 105
  // go to the cue alone. A change to one of the shared bits has to keep both copies in step.
  set_cue_flag(cpu, q, 1, entry_bit(cpu, e, 99));
  set_cue_flag(cpu, q, 0, entry_bit(cpu, e, 98));
  call_from<self, at::Player_SetFlagsBit5>(cpu, {i, entry_bit(cpu, e, 98)});
  set_cue_flag(cpu, q, 2, entry_bit(cpu, e, 100));
  call_from<self, at::Player_SetFlagsBit6>(cpu, {i, entry_bit(cpu, e, 100)});
  call_from<self, at::Player_SetFlagsBit7>(cpu, {i, 0});
  call_from<self, at::Player_SetFlagsAEBit0>(cpu, {i, entry_bit(cpu, e, 101)});
  // This bit is passed inverted: the player flag is set when the entry's bit 106 is clear.
  call_from<self, at::Player_SetMoreFlagsBit3>(cpu, {i, entry_bit(cpu, e, 106) == 0 ? 1u : 0u});
  call_from<self, at::Player_SetMoreFlagsBit4>(cpu, {i, entry_bit(cpu, e, 107)});
  call_from<self, at::Player_SetMoreFlagsBit5>(cpu, {i, entry_bit(cpu, e, 108)});
  set_cue_flag(cpu, q, 3, entry_bit(cpu, e, 105));
  call_from<self, at::Player_SetMoreFlagsBit6>(cpu, {i, byte_at(cpu, e + ps::more_flags_bit6)});
  // The facing byte is signed, so 0xFF stands for -1 and not 255 when it is turned into a float.
  set_fpr(cpu.regs, 1, int_to_float<self>(cpu, 0, sbyte(cpu, e + ps::facing), true));
  call_from<self, at::Player_SetFacingDirection>(cpu, {i});
  set_cue_flag(cpu, q, 5, entry_bit(cpu, e, 104));
}

// Runs the shared set-up with an empty epilogue site; the start record's address is still in r3
// for it.
void fn_8016DCC0(Cpu& cpu) {
  set_up_match_controller(cpu, [](Cpu&) {});
}

// Shared with the playback variant, whose code checks the players' costumes
// in the epilogue.
void set_up_match_controller(Cpu& cpu, EpilogueSite epilogue) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 self = at::fn_8016DCC0;
  const u32 s = cpu.regs.gpr[3];
  // The clear has to come before every other write to the controller, or it would wipe them. The
  // record's address is saved first because this call puts kC in r3.
  call_from<self, at::memzero>(cpu, {kC, mc::kClearedSize});
  set_byte(cpu, kC + mc::end_bonus_arg, kDefaultEndBonusArg);
  rt::write32(cpu, kC + mc::countdown_sfx_table, at::lbl_803D5630);
  rt::write32(cpu, kC + mc::player_sfx_table, at::lbl_803D5620);
  set_byte(cpu, kC + mc::state, 0);
  // Later steps, such as the callbacks at match start and match end, read the rules from this
  // copy, so changes made to the caller's record after this point do not reach them.
  rt::guest_memmove(cpu, kRules, s, ms::rules::kSize);
  set_byte(cpu, kResult + mr::match_mode, u32(rt::read_bits(cpu, s, 0, 0, 3, false)));
  set_byte(cpu, kResult + mr::team_match, byte_at(cpu, s + ms::rules::team_match));
  // A zero byte leaves variant_b as it stands after the clear.
  if (byte_at(cpu, s + 7) != 0) set_byte(cpu, kC + mc::variant_b, byte_at(cpu, s + 7));
  set_byte(cpu, kResult + mr::self_destruct_factor, byte_at(cpu, s + ms::rules::self_destruct_score));
  set_fpr(cpu.regs, 1, single_at(cpu, s + ms::rules::ratio_2c));
  call_from<self, at::Camera_SetQuakeScale>(cpu);
  const u32 w = rt::read32(cpu, s + 0x10);
  const u32 b = byte_at(cpu, s + 0x14);
  const u32 b6 = rules_bit(cpu, 6);
  const u32 b7 = rules_bit(cpu, 7);
  // With bits 6 and 7 both set, the clock starts at w seconds and the time limit is removed. The
  // frame byte counts from one, so 60 is stored as 59, and 0 stays 0 instead of wrapping round.
  if (b6 != 0 && b7 != 0) {
    rt::write16(cpu, kC + mc::clock_frames, u16(b != 0 ? b - 1 : 0));
    rt::write32(cpu, kTimeLimit, kNoLimit);
    rt::write32(cpu, kC + mc::clock_seconds, w);
  } else if (b6 != 0) {
    // With bit 6 alone, zeros mean the top of the range: w = 0 gives 0xFFFFFFFF seconds and b = 0
    // gives frame 59.
    rt::write32(cpu, kC + mc::clock_seconds, w != 0 ? w : kNoLimit);
    rt::write16(cpu, kC + mc::clock_frames, u16(b != 0 ? b - 1 : kLastFrame));
  } else if (rules_bit(cpu, 8) != 0) {
    // With bit 6 clear and bit 8 set, both values are stored unchanged, without the one-based
    // shift of the frame byte. With neither bit set, the clock is not written here.
    rt::write32(cpu, kC + mc::clock_seconds, w);
    rt::write16(cpu, kC + mc::clock_frames, u16(b));
  }
  set_byte(cpu, kC + mc::goal_mode, rt::read32(cpu, s + kGoalRecord) != 0 ? 1 : 0);
  call_from<self, at::Player_InitAllPlayers>(cpu);
  switch (byte_at(cpu, kC + mc::goal_mode)) {
    case 1: {
      // In goal mode 1 only slot 0 is set up from its entry. The others are marked empty whatever
      // their entries say.
      call_from<self, at::fn_8016D8AC, 0>(cpu, {0, entry(s, 0)});
      for (u32 i = 1; i < kSlots; ++i) call_from<self, at::Player_SetSlottype>(cpu, {i, kEmptySlot});
      const u32 d = rt::read32(cpu, s + kGoalRecord);
      if ((byte_at(cpu, d + 16) & 0x40) != 0) call_from<self, at::fn_8016A09C>(cpu);
      break;
    }
    case 0:
    case 2:
    case 3:
      for (u32 i = 0; i < kSlots; ++i) call_from<self, at::fn_8016D8AC, 1>(cpu, {i, entry(s, i)});
      break;
    default: break;
  }
  // The site runs once the slots are done, while this function's frame is still open.
  epilogue(cpu);
}

// Resets the rules part of the record in r3 and then every slot's entry. The address is held in a
// local because the calls overwrite r3.
void fn_8016F030(Cpu& cpu) {
  rt::Frame frame = own_frame<at::fn_8016F030>(cpu);
  constexpr u32 self = at::fn_8016F030;
  const u32 s = cpu.regs.gpr[3];
  call_from<self, at::gm_SetupRulesDefaults>(cpu, {s});
  for (u32 i = 0; i < kSlots; ++i) call_from<self, at::gm_SetupPlayerDefaults>(cpu, {entry(s, i)});
}

// Stores the rumble setting in the top bit of byte 12 of each entry. That is bit 96, which
// fn_8016D8AC passes to Player_SetFlagsBit0, so this has to run before the slots are set up to
// have an effect. Slots that are not of type 0, or lie beyond the first four, get 0.
void gm_LoadRumbleEnabled(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_LoadRumbleEnabled>(cpu);
  constexpr u32 self = at::gm_LoadRumbleEnabled;
  const u32 s = cpu.regs.gpr[3];
  for (u32 i = 0; i < kSlots; ++i) {
    const u32 e = entry(s, i);
    u32 v = 0;
    if (byte_at(cpu, e + ps::slot_type) == 0 && i < kRumblePorts) {
      const u32 c = byte_at(cpu, e + ps::pad_port);
      const u32 t = byte_at(cpu, e + ps::name_index);
      // Follows the same one-based pad rule as fn_8016D8AC, with 0 meaning the slot's own number.
      v = call_from<self, at::gm_RumbleEnabledForPlayer>(cpu, {c != 0 ? c - 1 : i, t}) & 0xFF;
    }
    rt::write_bits(cpu, e, 12, 0, 1, v);
  }
}

}  // namespace korv::game::tu::u_vantor_gm_gmvs
