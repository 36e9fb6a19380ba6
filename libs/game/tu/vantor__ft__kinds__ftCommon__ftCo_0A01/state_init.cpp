// The CPU player's starting state, given to every fighter at spawn (also to
// one a person controls): its type, level and modes, a target point on the
// floor below it, cleared attack lists and flags, an empty command buffer, a
// history ring of neutral inputs, its jump height and its body measures.
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_compare.h"
#include "game/shared/stack_conversions.h"
#include "game/shared/straight_port_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/cpu_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace f = fighter;
namespace cpu_f = fighter_cpu;

constexpr u32 kFrame = 0x78;
// Offsets from r1 once the frame is open. The floor probe fills the line, the hit point and two
// further outputs; only the line and the hit's x and y are read back.
constexpr u32 kLineOut = 0x34, kHitOut = 0x50, kOutC = 0x30, kOutD = 0x44;
constexpr u32 kTruncateSlot = 0x38;
constexpr u32 kPartnerKind = 11;  // the fighter kind that plays beside its slot partner

void copy_word(Cpu& cpu, u32 to, u32 from) { rt::write32(cpu, to, rt::read32(cpu, from)); }

// Moves raw words, so the three floats arrive bit for bit with no rounding.
void copy_vec3(Cpu& cpu, u32 to, u32 from) {
  for (u32 i = 0; i < 12; i += 4) copy_word(cpu, to + i, from + i);
}

struct Modes {
  u32 mode, alt_mode;
};

// Type 3 gives mode 1 with alternative 11, while an unlisted type such as 6 falls to the default
// of 1 and 10.
Modes modes_of(u32 cpu_type) {
  switch (cpu_type) {
    case 1:
    case 25: return {12, 0};
    case 3: return {1, 11};
    case 15: return {0, 0};
    default: return {1, 10};
  }
}

// The floor within 1000 below the fighter (from 10 above it), unless the
// line found is one of the stages' moving parts; else the fighter's position.
void seed_target_point(Cpu& cpu, u32 fp) {
  constexpr u32 self = at::ftCo_800A101C;
  const u32 sp = cpu.regs.gpr[1];
  // The slot starts at the "no line" id, so it holds no leftover stack word before the probe runs.
  rt::write32(cpu, sp + kLineOut, 0xFFFFFFFF);
  const f64 x = f32_at(cpu, fp + f::cur_pos), y = f32_at(cpu, fp + f::cur_pos + 4);
  // An address, not a value: the fighter's own position or the hit on the stack. Both keep y four
  // bytes after x, so the same four copies serve either.
  u32 point = fp + f::cur_pos;
  // At y = 50 the probe runs straight down from 60 to -950. The line test is asked only after a
  // hit, and a nonzero answer from it rejects that hit and keeps the fighter's position.
  if (call_mpCheckFloor(cpu, x, ppc::fadds(y, 10.0), x, ppc::fsubs(y, 1000.0), sp + kHitOut, sp + kLineOut, sp + kOutC,
                        sp + kOutD) != 0 &&
      call_from<self, at::ftCo_800A1B38>(cpu, {rt::read32(cpu, sp + kLineOut)}) == 0)
    point = sp + kHitOut;
  // The target and the saved target start equal, so switching to the saved point changes nothing
  // until one of them is rewritten.
  copy_word(cpu, fp + cpu_f::target_x, point);
  copy_word(cpu, fp + cpu_f::saved_target_x, point);
  copy_word(cpu, fp + cpu_f::target_y, point + 4);
  copy_word(cpu, fp + cpu_f::saved_target_y, point + 4);
}

// Kind 11 remembers its partner's place and facing; a partner that is not
// there leaves the neutral entries.
void fill_history(Cpu& cpu, u32 fp) {
  constexpr u32 self = at::ftCo_800A101C;
  u32 partner = 0;
  if (rt::read32(cpu, fp + f::kind) == kPartnerKind) partner = call_from<self, at::ftCo_800A589C>(cpu, {fp});
  // Settled once before the loop, so all entries take their place and facing from the same source.
  // A partner of 0 must not reach the copies, which would read from offsets of address 0.
  const bool follows = rt::read32(cpu, fp + f::kind) == kPartnerKind && partner != 0;
  for (u32 i = 0; i < cpu_f::history_entries; ++i) {
    const u32 e = fp + cpu_f::history + cpu_f::history_entry_size * i;
    // The inputs are neutral in both cases; only position and facing depend on the partner.
    rt::write32(cpu, e + cpu_f::history_buttons, 0);
    rt::write8(cpu, e + cpu_f::history_cstick_x, 0);
    rt::write8(cpu, e + cpu_f::history_cstick_y, 0);
    rt::write8(cpu, e + cpu_f::history_stick_x, 0);
    rt::write8(cpu, e + cpu_f::history_stick_y, 0);
    if (follows) {
      copy_vec3(cpu, e + cpu_f::history_position, partner + f::cur_pos);
      copy_word(cpu, e + cpu_f::history_facing, partner + f::facing_dir);
    } else {
      for (u32 k = 0; k < 12; k += 4) store_f32(cpu, e + cpu_f::history_position + k, 0.0);
      store_f32(cpu, e + cpu_f::history_facing, 1.0);
    }
  }
}

// The height a full jump gains: v^2 / (2 g) with v the jump speed scaled by
// the attributes, 10.0 without gravity.
f64 jump_height(Cpu& cpu, u32 fp) {
  const f64 gravity = f32_at(cpu, fp + f::attr_gravity);
  // The bit pattern is the single nearest 0.00001. Testing the magnitude also catches tiny
  // negative gravity and keeps the division below from dividing by zero.
  if (fcmp_less(cpu.regs, ppc::fabs(gravity), ppc::single_to_double(0x3727C5AC))) return 10.0;
  // With a jump speed of 3.0, a multiplier of 0.5 and gravity 0.1, v is 1.5 and the height is 2.25
  // / 0.2 = 11.25. The square is rounded to single before the double division, so regrouping the
  // products can change the last bit.
  const f64 v = ppc::fmuls(f32_at(cpu, fp + f::attr_jump_v_full), f32_at(cpu, fp + f::attr_aerial_jump_v_mul));
  return ppc::frsp(ppc::fdiv(ppc::fmuls(v, v), ppc::fmul(2.0, gravity)));
}

// ftCo_800A75DC adds this to the other fighter's half width to get the radius of a target point:
// kind 3 against a half width of 1.0 gives 9.5.
f64 kind_reach_of(u32 kind) {
  switch (kind) {
    case 3:
    case 5: return 8.5;
    case 11: return 1.0;
    case 31: return 17.0;
    default: return 3.5;
  }
}

}  // namespace

// Takes the fighter in r3 and its type, level and parameter in r4 to r6, all read before the first
// call can overwrite those registers. The fighter's kind, position and jump attributes must
// already be set, since the steps below derive values from them.
void ftCo_800A101C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A101C;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3], type = r.gpr[4], level = r.gpr[5], param = r.gpr[6];
  // Must come before seed_target_point and the truncation, which address their slots from the new
  // r1.
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 f8 = fp + cpu_f::flags_f8, f9 = fp + cpu_f::flags_f9, fa = fp + cpu_f::flags_fa;
  // Kind 11 gets type 6 and the shorter 15.0 whatever type was passed; level and parameter are
  // still taken from the caller.
  if (rt::read32(cpu, fp + f::kind) == kPartnerKind) {
    set_byte_bits(cpu, f9, cpu_f::attack_enabled.mask);
    rt::write32(cpu, fp + cpu_f::cpu_type, 6);
    store_f32(cpu, fp + cpu_f::range_3c, 15.0);
  } else {
    rt::write32(cpu, fp + cpu_f::cpu_type, type);
    store_f32(cpu, fp + cpu_f::range_3c, 40.0);
  }
  rt::write32(cpu, fp + cpu_f::level, level);
  rt::write32(cpu, fp + cpu_f::cpu_param, param);
  // Reads the stored type, not the argument, so that the type forced on kind 11 decides its modes.
  const Modes modes = modes_of(rt::read32(cpu, fp + cpu_f::cpu_type));
  rt::write32(cpu, fp + cpu_f::mode, modes.mode);
  rt::write32(cpu, fp + cpu_f::resume_mode, modes.mode);
  rt::write32(cpu, fp + cpu_f::alt_mode, modes.alt_mode);

  rt::write32(cpu, fp + cpu_f::word_24, 300);
  rt::write32(cpu, fp + cpu_f::word_28, 0);
  rt::write32(cpu, fp + cpu_f::word_2c, 5);
  rt::write32(cpu, fp + cpu_f::word_30, 0);
  clear_byte_bits(cpu, f9, cpu_f::target_held.mask);
  store_f32(cpu, fp + cpu_f::target_radius, 5.0);
  store_f32(cpu, fp + cpu_f::float_40, 50.0);
  rt::write32(cpu, fp + cpu_f::target_fighter, 0);
  rt::write32(cpu, fp + cpu_f::word_48, 0);
  rt::write32(cpu, fp + cpu_f::target_item, 0);
  copy_vec3(cpu, fp + cpu_f::spawn_position, fp + f::cur_pos);

  seed_target_point(cpu, fp);
  rt::write32(cpu, fp + cpu_f::waypoint_frames, 0);
  // Clears the entries at 12, 8 and 4; the one at 0 follows, which makes four floats.
  for (u32 k = 12; k != 0; k -= 4) store_f32(cpu, fp + cpu_f::floats_6c + k, 0.0);
  store_f32(cpu, fp + cpu_f::floats_6c, 0.0);
  clear_byte_bits(cpu, f8, cpu_f::behaviour_bit.mask);
  write_byte_bits(cpu, f8, cpu_f::threat_code_mask, 0);

  const f64 random = call_for_float<self, at::TUL_Randf>(cpu);
  // A draw of 0.37 gives 3. Both counters start from the same random value, so fighters spawned
  // together need not reach their periodic steps, such as the level roll, in the same frame.
  const i32 count = truncate_through(cpu, r.gpr[1] + kTruncateSlot, ppc::fmul(10.0, random));
  rt::write32(cpu, fp + cpu_f::frame_count, u32(count));
  rt::write32(cpu, fp + cpu_f::period_counter, u32(count));

  // The first of these words is the count of frames without movement that still_count keeps.
  rt::write32(cpu, fp + cpu_f::words_84, 0);
  rt::write32(cpu, fp + cpu_f::attack_count, 0);
  rt::write32(cpu, fp + cpu_f::words_84 + 4, 0);
  rt::write32(cpu, fp + cpu_f::words_84 + 8, 0);
  rt::write32(cpu, fp + cpu_f::cmd_cursor, 0);
  rt::write32(cpu, fp + cpu_f::cmd_wait, 0);
  // An absolute address inside this fighter's own record, here the start of the buffer.
  rt::write32(cpu, fp + cpu_f::cmd_write, fp + cpu_f::cmd_buffer);
  rt::write32(cpu, fp + cpu_f::chosen_attack_script, 0);
  rt::write8(cpu, fp + cpu_f::allowed_attack_count, 0);
  rt::write8(cpu, fp + cpu_f::excluded_attack_count, 0);
  for (const FlagBit bit : {cpu_f::canned_script_due, cpu_f::target_in_reach, cpu_f::offstage_pick, cpu_f::may_chase})
    set_flag(cpu, fp, bit, false);

  rt::write32(cpu, fp + cpu_f::buttons, 0);
  for (const u32 stick : {cpu_f::stick_x, cpu_f::stick_y, cpu_f::cstick_x, cpu_f::cstick_y}) rt::write8(cpu, fp + stick, 0);
  rt::write8(cpu, fp + cpu_f::trigger_r, 0);
  rt::write8(cpu, fp + cpu_f::trigger_l, 0);
  for (const FlagBit bit : {cpu_f::attack_enabled, cpu_f::upward_attack_enabled, cpu_f::air_attack_enabled,
                            cpu_f::paced_actions, cpu_f::target_choice_enabled, cpu_f::item_pickup_enabled, cpu_f::in_step,
                            cpu_f::separated})
    set_flag(cpu, fp, bit, false);
  rt::write32(cpu, fp + cpu_f::word_94, 0);
  set_flag(cpu, fp, cpu_f::level_chance, false);
  set_flag(cpu, fp, cpu_f::edge_search_done, false);
  // This field starts at 1, unlike the single flags around it, which start clear.
  write_byte_bits(cpu, fa, cpu_f::fa_field_mask, 1);
  // ftCo_800B33B0 maintains these two bits: it rewrites the first on every run from its floor test
  // and uses the second as its ceiling latch.
  set_flag(cpu, fp, cpu_f::no_climb_check, false);
  set_flag(cpu, fp, cpu_f::rise_check_only, false);

  store_f32(cpu, fp + cpu_f::body_front_extent, 1.0);
  store_f32(cpu, fp + cpu_f::body_back_extent, 1.0);
  const f64 width = ppc::fadds(f32_at(cpu, fp + cpu_f::body_front_extent), f32_at(cpu, fp + cpu_f::body_back_extent));
  // With both extents at 1.0 the half width comes to 0.5 * 2.0 = 1.0. It is stored separately, so
  // code that changes an extent must store it again.
  store_f32(cpu, fp + cpu_f::body_half_width, ppc::fmuls(0.5, width));
  store_f32(cpu, fp + cpu_f::body_height, 2.0);
  // The reader starts at entry 5 and the writer at entry 0. The fill below makes the entries
  // valid, so the reader's first one holds a neutral input and not leftover memory.
  rt::write32(cpu, fp + cpu_f::history_read, fp + cpu_f::history + 5 * cpu_f::history_entry_size);
  rt::write32(cpu, fp + cpu_f::history_write, fp + cpu_f::history);
  fill_history(cpu, fp);

  store_f32(cpu, fp + cpu_f::jump_height, jump_height(cpu, fp));
  store_f32(cpu, fp + cpu_f::blast_margin_x, 10.0);
  store_f32(cpu, fp + cpu_f::blast_margin_y, 10.0);
  store_f32(cpu, fp + cpu_f::float_570, 1.0);
  // Runs once the default measures are stored, so whatever it writes over them stands; only
  // kind_reach is set after it.
  call_from<self, at::ftCo_800B9704>(cpu, {fp});
  store_f32(cpu, fp + cpu_f::kind_reach, kind_reach_of(rt::read32(cpu, fp + f::kind)));
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
