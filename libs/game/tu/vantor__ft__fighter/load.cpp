// A fresh fighter record loaded from its spawn descriptor and player slot:
// kind, slot, costume, colours, kind tables and the load-time defaults that
// a spawn does not reset.
#include "game/records/fighter_spawn_desc.h"
#include "game/tu/vantor__ft__fighter/life_cycle.h"

namespace korv::game::tu::u_vantor_ft_fighter {
namespace {

namespace at {
// The first address is this loader's own, given to call_from as the caller. The functions below it
// are call targets, and the last four are guest tables indexed by fighter kind, apart from the
// motion state list, whose address is stored as it stands.
constexpr u32 Fighter_UnkInitLoad_80068914 = 0x80068914;
constexpr u32 Player_GetModelScale = 0x80033ACC;
constexpr u32 Player_GetPadPort = 0x8003345C;
constexpr u32 Player_GetSubColor = 0x80033284;
constexpr u32 Player_GetFlagsBit5 = 0x80035934;
constexpr u32 Player_GetFlagsBit6 = 0x80035A2C;
constexpr u32 Player_GetFlagsBit7 = 0x80035B24;
constexpr u32 Player_GetMoreFlagsBit1 = 0x80035C90;
constexpr u32 Player_GetMoreFlagsBit2 = 0x80034634;
constexpr u32 Player_GetMoreFlagsBit6 = 0x80034A14;
constexpr u32 Player_GetFlagsAEBit0 = 0x80034B0C;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 Player_GetCostumeId = 0x80033198;
constexpr u32 Player_GetTeam = 0x80033370;
constexpr u32 ftCo_800D0FA0 = 0x800D0FA0;
constexpr u32 CostumeListsForeachCharacter = 0x803C0EC0;
constexpr u32 gFtDataList = 0x804598B8;
constexpr u32 ftData_CharacterStateTables = 0x803C12E0;
constexpr u32 ftData_MotionStateList = 0x803C2800;
}  // namespace at

namespace f = fighter;
namespace desc = fighter_spawn_desc;

constexpr u32 kColourReport = 0x803C055C;
// Fighter_ChangeMotionState splits ids at this count: 340 is the last row of the common table, and
// 341 becomes row 0 of the kind's own table. It has to match the length of the common table, or
// kind states would resolve to the wrong rows.
constexpr u32 kCommonStateCount = 341;

constexpr RecordStore kSavedInput[] = {
    word_store(f::lstick_saved_y, kZero), word_store(f::lstick_saved_x, kZero),
    word_store(f::cstick_saved_y, kZero), word_store(f::cstick_saved_x, kZero),
    word_store(f::trigger_saved, kZero), word_store(f::buttons_saved, 0),
};

// These are applied last, so they overwrite whatever the calls above left in the same fields. The
// zero in cb_leave_state matters to the first state change, which calls any non-zero word it finds
// there.
constexpr RecordStore kLoadDefaults[] = {
    word_store(f::anim_flags, 0),
    byte_store(f::x21FC, 1),
    flag_store(f::is_hidden, false), flag_store(f::hide_shadow, false), flag_store(f::no_magnifier, false),
    flag_store(f::state_flag_a, false), flag_store(f::state_flag_b, false),
    half_store(f::state_countdown, 0),
    flag_store(f::hide_items, false), flag_store(f::offscreen, false),
    word_store(f::cb_leave_state, 0),
    flag_store(f::input_live, false), flag_store(f::input_disabled, false), flag_store(f::is_sleeping, false),
    flag_store(f::load_flag_a, false), flag_store(f::load_flag_b, false), flag_store(f::load_flag_c, false),
    flag_store(f::load_flag_d, false), flag_store(f::boss_kind, false), flag_store(f::spawn_airborne_forced, false),
    flag_store(f::boss_reaction, false), flag_store(f::load_flag_e, false),
    flag_store(f::offstage_checks_off_a, false), flag_store(f::offstage_checks_off_b, false),
    flag_store(f::ground_state_flag_f, false), flag_store(f::load_flag_f, false), flag_store(f::load_flag_g, false),
    flag_store(f::load_flag_h, false), flag_store(f::load_flag_i, false), flag_store(f::load_flag_j, false),
    flag_store(f::pending_delta_active, false), flag_store(f::load_flag_k, false),
    word_store(f::x0040, kZero),
    flag_store(f::load_flag_l, false),
    word_store(f::effect_queue, 0),
    flag_store(f::motion_state_flag_80, false), flag_store(f::padrow_kb_decel, false),
    flag_store(f::load_flag_m, false), flag_store(f::load_flag_n, false), flag_store(f::load_flag_o, false),
    flag_store(f::load_flag_p, false),
    byte_store(f::x2135, 255),
    word_store(f::x2184_jobj, 0),
    flag_store(f::no_screen_track_kind, false),
};

}  // namespace

// Takes the GObj in r3 and the spawn descriptor in r4, and fills the fighter record that the
// GObj's user data points to. The kind and slot go in first because the lookups below read them
// back from the record.
void Fighter_UnkInitLoad_80068914(Cpu& cpu) {
  constexpr u32 self = at::Fighter_UnkInitLoad_80068914;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 spawn = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Reads the slot from the record at each use, so it gives a valid answer only once the
  // descriptor's slot byte has been stored.
  const auto slot = [&] { return u32(rt::read8(cpu, fp + f::player_slot)); };
  rt::write32(cpu, fp + f::kind, rt::read32(cpu, spawn + desc::kind));
  rt::write8(cpu, fp + f::player_slot, rt::read8(cpu, spawn + desc::slot));
  set_flag(cpu, fp, f::is_sub_fighter, flag(cpu, spawn, desc::is_sub_fighter));
  call_from<self, at::Player_GetModelScale>(cpu, {slot()});
  // The scale comes back in f1, as a float result does in the PowerPC calling convention, so it
  // has to be stored before another call reuses that register.
  store_f32(cpu, fp + f::player_model_scale, cpu.regs.fpr[1].ps0);
  rt::write8(cpu, fp + f::spawn_x5, rt::read8(cpu, spawn + desc::spawn_x5));
  rt::write8(cpu, fp + f::pad_port, u8(call_from<self, at::Player_GetPadPort>(cpu, {slot()})));
  rt::write8(cpu, fp + f::color_variant, u8(call_from<self, at::Player_GetSubColor>(cpu, {slot()})));
  // Only bit 0 of the returned word counts: a result of 2 would clear the flag and 3 would set it.
  set_flag(cpu, fp, f::slot_flag_bit5, call_from<self, at::Player_GetFlagsBit5>(cpu, {slot()}) & 1);
  set_flag(cpu, fp, f::damage_gate_open, call_from<self, at::Player_GetFlagsBit6>(cpu, {slot()}) & 1);
  set_flag(cpu, fp, f::slot_flag_bit7, call_from<self, at::Player_GetFlagsBit7>(cpu, {slot()}) & 1);
  set_flag(cpu, fp, f::slot_more_flag_bit1, call_from<self, at::Player_GetMoreFlagsBit1>(cpu, {slot()}) & 1);
  set_flag(cpu, fp, f::slot_more_flag_bit2, call_from<self, at::Player_GetMoreFlagsBit2>(cpu, {slot()}) & 1);
  // The result is two bits wide, so it can't go through set_flag like its neighbours.
  const u32 two_bits = call_from<self, at::Player_GetMoreFlagsBit6>(cpu, {slot()});
  {
    // One store of the two-bit field.
    const u8 mask = f::slot_more_flags_bit6_hi.mask | f::slot_more_flags_bit6_lo.mask;
    // One offset serves both bits, so the two flags must lie in the same byte. A result of 2
    // becomes 0x10 and 3 becomes 0x18; bits outside the mask keep their value.
    const u32 at_byte = fp + f::slot_more_flags_bit6_hi.offset;
    const u8 field = u8((two_bits & 3) << 3);
    rt::write8(cpu, at_byte, u8((rt::read8(cpu, at_byte) & ~mask) | field));
  }
  set_flag(cpu, fp, f::slot_flag_ae_bit0, call_from<self, at::Player_GetFlagsAEBit0>(cpu, {slot()}) & 1);
  const u32 variant = rt::read8(cpu, fp + f::color_variant);
  // Variants 0 to 4 pass. The value was narrowed to an unsigned byte, so a negative result such as
  // -1 arrives here as 255 and is reported too.
  if (variant > 4) {
    clear_float_args_flag(cpu);
    call_from<self, at::OSReport>(cpu, {kColourReport});
    call___assert(cpu, texts::kSourceFile, 828, texts::kZero);
  }
  if (rt::read8(cpu, fp + f::color_variant) != 0) {
    // Each variant has a four-byte row: three colour components, then alpha. Variant 3 reads 12
    // bytes past the start of the rows. Variant 0 skips the block and leaves the record's colour
    // bytes as they were.
    const u32 c = ft_common_data_address(cpu) + 4 * rt::read8(cpu, fp + f::color_variant) + ft_common_data::sub_colours;
    for (u32 i = 0; i < 3; ++i) {
      const u32 component = rt::read8(cpu, c + i);
      const u32 alpha = rt::read8(cpu, c + 3);
      // Scales the component by alpha with the fraction dropped: 200 at alpha 128 gives 25600 /
      // 255 = 100. The largest product, 255 * 255, gives 255, so the result fits the byte.
      rt::write8(cpu, fp + f::color_variant_rgba + i, u8(component * alpha / 255));
    }
    // Alpha is stored unscaled, although the three components already include it.
    rt::write8(cpu, fp + f::color_variant_rgba + 3, rt::read8(cpu, c + 3));
  }
  const u32 costume = call_from<self, at::Player_GetCostumeId>(cpu, {slot()});
  const u32 kind = rt::read32(cpu, fp + f::kind);
  // The costume table has eight bytes per kind with the count in byte 4, so kind 3 reads byte 28.
  // The kind must be a valid row here and in the two pointer tables below.
  const u32 count = rt::read8(cpu, at::CostumeListsForeachCharacter + 8 * kind + 4);
  // A negative number, kept as a byte, would index past the kind's costume
  // list: costume 0, as for one at or above the count.
  rt::write8(cpu, fp + f::costume_id, i32(costume) >= 0 && i32(costume) < i32(count) ? u8(costume) : 0);
  rt::write8(cpu, fp + f::team, u8(call_from<self, at::Player_GetTeam>(cpu, {slot()})));
  rt::write32(cpu, fp + f::gobj, gobj);
  // Must come before the kind_data_0c and kind_data_10 loads, which follow this pointer again
  // through the record after the call in between.
  rt::write32(cpu, fp + f::kind_data, rt::read32(cpu, at::gFtDataList + 4 * rt::read32(cpu, fp + f::kind)));
  call_from<self, at::ftCo_800D0FA0>(cpu, {gobj});
  rt::write32(cpu, fp + 0x2CC, 0);
  rt::write32(cpu, fp + 0x2D0, 0);
  rt::write32(cpu, fp + f::common_state_count, kCommonStateCount);
  rt::write32(cpu, fp + f::common_state_table, at::ftData_MotionStateList);
  rt::write32(cpu, fp + f::kind_state_table,
              rt::read32(cpu, at::ftData_CharacterStateTables + 4 * rt::read32(cpu, fp + f::kind)));
  // These two words are the bases of the animation entries and blend entries that a state change
  // indexes by animation id. It may read them from another fighter's record, so they must be
  // filled even if this fighter borrows its animations.
  rt::write32(cpu, fp + f::kind_data_0c, rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + 0x0C));
  rt::write32(cpu, fp + f::kind_data_10, rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + 0x10));
  // The saved input is cleared before reset_input_block runs, and the general defaults follow it,
  // so a field set by both ends with the value from kLoadDefaults.
  run_stores(cpu, fp, kSavedInput);
  reset_input_block(cpu, fp);
  run_stores(cpu, fp, kLoadDefaults);
}

}  // namespace korv::game::tu::u_vantor_ft_fighter
