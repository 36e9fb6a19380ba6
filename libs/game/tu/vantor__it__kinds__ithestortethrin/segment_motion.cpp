// One segment's motion and stage collision: the plain direction routine,
// the velocity step, the ride on a moving line, and the collision steps
// (plain, from a given height, and the chain's steps after the base-side
// neighbour with the island edge test, the wall lift and the contact sound).
#include "game/tu/vantor__it__kinds__ithestortethrin/tethrin_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_ithestortethrin {

namespace {

// Steps one chain segment and resolves it against the stage. A collision step loads the segment's
// collision record with a previous and a current position, lets the resolver correct the current
// one, then copies it back into the segment and returns the masked contact flags. The chain
// variants start from the base-side neighbour's record when that neighbour is extended, so their
// result depends on whether it has already been stepped. Entry points take guest arguments from r3
// to r5 and f1.
constexpr u32 kWallContacts = 0xFFF, kKeepXContacts = 0x18000;
constexpr u32 kSoundSelector = 20, kSoundFor20 = 70079, kSoundOther = 160079;

// The island record's edge points.
namespace island {
constexpr u32 left_x = 0x08, left_y = 0x0C, right_x = 0x14, right_y = 0x18;
}

u32 contact_flags(Cpu& cpu, u32 s) { return word(cpu, s + seg::coll_env_flags) & seg::kContactFlagsMask; }

// The plain steps: previous := current, (the hook between), current :=
// position, the resolver, the contact bit, position := the resolved point.
template <class BetweenCopies>
u32 plain_collision_step(Cpu& cpu, u32 s, BetweenCopies between) {
  rt::guest_memmove(cpu, s + seg::coll_prev_position, s + seg::coll_position, 12);
  // The hook has to run here: earlier, the copy above would overwrite what it stores in the
  // previous position, and after the resolver its change would come too late to count.
  between();
  rt::guest_memmove(cpu, s + seg::coll_position, s + seg::position, 12);
  const u32 r = call_from<kBody, at::mpColl_800471F8>(cpu, {s + seg::coll});
  rt::write_bits(cpu, s, 0, seg::stage_contact_bit, 1, r != 0 ? 1 : 0);
  rt::guest_memmove(cpu, s + seg::position, s + seg::coll_position, 12);
  return contact_flags(cpu, s);
}

// The chain's collision step; WithSound adds the contact sound of the first
// contact. r4 is the sound selector, f1 the lift step.
template <bool WithSound>
u32 chain_collision_step(Cpu& cpu, u32 s, u32 selector, f64 lift) {
  // Read before the resolver's result overwrites the bit, since the sound below depends on the
  // change from no contact to contact.
  const bool was_in_contact = WithSound && flag(cpu, s, kStageContact);
  const u32 prev = word(cpu, s + seg::to_base);
  const bool attached = prev != 0 && flag(cpu, prev, kExtended);
  // With an extended neighbour the sweep starts at that neighbour's collision position instead of
  // this segment's own last one, so it covers the link between the two.
  rt::guest_memmove(cpu, s + seg::coll_prev_position, (attached ? prev : s) + seg::coll_position, 12);
  rt::guest_memmove(cpu, s + seg::coll_position, s + seg::position, 12);
  // The neighbour touches the stage and this segment does not: if the segment lies outside an end
  // of the neighbour's island and below that end, it is put at an edge height without a resolver
  // run. For the right end, right_x 50 and right_y 0 match a segment at (53, -2) but not one at
  // (53, 1).
  if (attached && flag(cpu, prev, kStageContact) && !flag(cpu, s, kStageContact)) {
    const u32 isl = call_from<kBody, at::mpIsland_8005AB54>(cpu, {word(cpu, prev + seg::coll_floor_line)});
    if (isl != 0) {
      const u32 x = s + seg::position, y = x + 4;
      const bool right = fcmp_less(cpu.regs, f32_at(cpu, isl + island::right_x), f32_at(cpu, x)) &&
                         fcmp_less(cpu.regs, f32_at(cpu, y), f32_at(cpu, isl + island::right_y));
      const bool left = !right && fcmp_less(cpu.regs, f32_at(cpu, x), f32_at(cpu, isl + island::left_x)) &&
                        fcmp_less(cpu.regs, f32_at(cpu, y), f32_at(cpu, isl + island::left_y));
      if (right || left) {
        store_f32(cpu, x, f32_at(cpu, x));
        store_f32(cpu, y, f32_at(cpu, isl + island::right_y));
        // Leaves before the resolver, so the contact bit stays clear and the collision record
        // keeps the position from before the height change.
        return contact_flags(cpu, s);
      }
    }
  }
  // The contact bit of the previous step picks the resolver. Only the lowest bit of its result
  // becomes the new contact bit, while the plain step accepts any nonzero result.
  const u32 r = flag(cpu, s, kStageContact) ? call_from<kBody, at::mpColl_8004B108>(cpu, {s + seg::coll})
                                            : call_from<kBody, at::mpColl_800471F8>(cpu, {s + seg::coll});
  rt::write_bits(cpu, s, 0, seg::stage_contact_bit, 1, r & 1);
  const u32 flags = word(cpu, s + seg::coll_env_flags);
  // The segment still holds its unresolved position here. These contacts restore its x and keep
  // the resolved y: position (10, 1) resolved to (9, 2) ends as (10, 2).
  if ((flags & kKeepXContacts) != 0) {
    store_f32(cpu, s + seg::coll_position, f32_at(cpu, s + seg::position));
  } else if (attached && (flags & kWallContacts) != 0 && word(cpu, s + seg::to_tip) != 0 &&
             fcmp_less(cpu.regs, f32_at(cpu, word(cpu, s + seg::to_base) + seg::position + 4),
                       f32_at(cpu, s + seg::position + 4))) {
    // The lift needs a wall contact, a tip-side neighbour and a base-side neighbour lower than
    // this segment, so the free end is not lifted. It goes into the collision position because
    // that is what the final copy takes.
    store_f32(cpu, s + seg::coll_position + 4, ppc::fadds(f32_at(cpu, s + seg::coll_position + 4), lift));
  }
  if constexpr (WithSound) {
    // The played bit outlasts the contact: a segment that leaves the stage and touches it again
    // stays silent while the bit is set.
    if (!was_in_contact && flag(cpu, s, kStageContact) && !flag(cpu, s, kContactSoundPlayed)) {
      call_from<kBody, at::lbAudioAx_800237A8>(cpu, {selector == kSoundSelector ? kSoundFor20 : kSoundOther, 127, 64});
      rt::write_bits(cpu, s, 0, seg::contact_sound_played_bit, 1, 1);
    }
  }
  rt::guest_memmove(cpu, s + seg::position, s + seg::coll_position, 12);
  return contact_flags(cpu, s);
}

}  // namespace

void it_802A3C98(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 a = cpu.regs.gpr[3], b = cpu.regs.gpr[4], out = cpu.regs.gpr[5];
  const f64 len = segment_direction_length(cpu, a, b, out, false);
  // The length goes into both halves of the paired-single register f1.
  cpu.regs.fpr[1] = {len, len};
}

void it_802A3D90(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = plain_collision_step(cpu, cpu.regs.gpr[3], [] {});
}

void it_802A3E50(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  cpu.regs.gpr[3] = chain_collision_step<true>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.fpr[1].ps0);
}

void it_802A40D0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  cpu.regs.gpr[3] = chain_collision_step<false>(cpu, cpu.regs.gpr[3], 0, cpu.regs.fpr[1].ps0);
}

void it_802A42F4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 s = cpu.regs.gpr[3];
  const f64 height = cpu.regs.fpr[1].ps0;
  // Keeps the x and z of the last collision position and replaces only the height where the sweep
  // starts.
  cpu.regs.gpr[3] = plain_collision_step(cpu, s, [&] { store_f32(cpu, s + seg::coll_prev_position_y, height); });
}

void it_802A43B8(Cpu& cpu) { history_at_position(cpu, cpu.regs.gpr[3]); }

void it_802A43EC(Cpu& cpu) { advance_history_steps(cpu, cpu.regs.gpr[3]); }

void it_802A4420(Cpu& cpu) { move_by_velocity(cpu, cpu.regs.gpr[3]); }

void it_802A4454(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  ride_line_steps(cpu, cpu.regs.gpr[3], cpu.regs.gpr[1] + 0x10);
}

}  // namespace korv::game::tu::u_vantor_it_kinds_ithestortethrin
