// The item's capsules: hurtboxes and joint spheres built from the kind
// data and moved with their joints, the hitboxes' per-frame positions and
// states, their victim timers, the knockback an item receives, a hitbox's
// damage through its owner, and the hand-over to the last attacker.
#include "game/tu/vantor__it__itcoll/itcoll_steps.h"

namespace korv::game::tu::u_vantor_it_itcoll {

namespace hb = item_hurt_capsule;
namespace js = item_joint_sphere;

namespace {

constexpr f64 kHundredth = 0.009999999776482582;  // the single 0.01
constexpr f64 kRoundUp = 0.9990000128746033;      // the single 0.999
// The limit for hurtboxes and for joint spheres alike. It is enforced by an assertion, not by
// clamping the count.
constexpr u32 kMaxShapes = 2;

// Rounds to single as the guest does, so integers above 2^24 may lose their low bits.
f64 from_unsigned(u32 v) { return ppc::to_single(f64(v)); }
f64 from_signed(u32 v) { return ppc::to_single(f64(i32(v))); }

template <u32 Self, u32 K>
void place_capsule(Cpu& cpu, u32 c) {
  // K says which of Self's calls to this target is meant, counted from 0, since each call site has
  // its own return address.
  call_from<Self, at::lb_8000B1CC, K>(cpu, {word(cpu, c + hc::jobj), c + hc::offset, c + hc::pos});
}

template <u32 Self, u32 Line, u32 Format>
void check_count(Cpu& cpu, u32 count) {
  // Counts of 0, 1 and 2 pass without a report; 3 is the first to be reported.
  if (i32(count) <= i32(kMaxShapes)) return;
  clear_float_args_flag(cpu);
  call_from<Self, at::OSReport, Line == 1012 ? 0 : 2>(cpu, {Format});
  call_from<Self, at::__assert, Line == 1012 ? 0 : 2>(cpu, {data::kSourceFile, Line, data::kExpression});
}

}  // namespace

void it_80270CD8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  rt::Regs& r = cpu.regs;
  const u32 item = r.gpr[3];
  const u32 hit = r.gpr[4];
  const u32 attrs = word(cpu, item + it::attrs);
  const u32 set = word(cpu, hit + hc::fixed_strength);
  // Growth is a percentage: 50 becomes about 0.5, which later multiplies the damage-dependent part
  // before the base is added. With that part at 100 and a base of 20, the result is about 70.
  const f64 g = ppc::fmuls(kHundredth, from_unsigned(word(cpu, hit + hc::growth_percent)));
  const u32 c = common_data(cpu);
  f64 result;
  // A fixed strength of zero selects the ordinary formula, in which knockback grows with the
  // damage the item has taken, including the hits summed so far, and with the damage of this hit.
  if (set == 0) {
    const f64 m = f32_at(cpu, c + 0xAC);
    const f64 w = f32_at(cpu, attrs + 0x1C);
    const f64 a0 = f32_at(cpu, c + 0xA0);
    const auto total = [&] {
      return ppc::fadds(from_signed(word(cpu, item + it::damage_total)), from_signed(word(cpu, item + it::hit_damage_sum)));
    };
    const f64 s1 = total();
    const f64 a4 = f32_at(cpu, c + 0xA4);
    const f64 d = f32_at(cpu, hit + hc::damage);
    const f64 s2 = total();
    // With p the damage total, this is w * (a0 * p + a4 * d * p). The fused steps round once and
    // the plain ones separately, so the grouping must stay as it is to give the same bits.
    const f64 t = ppc::fmuls(w, ppc::fmadds(a0, s1, ppc::fmuls(a4, ppc::fmuls(d, s2))));
    const f64 k = ppc::fmadds(m, t, f32_at(cpu, common_data(cpu) + 0xB0));
    result = ppc::fmadds(g, k, from_unsigned(word(cpu, hit + hc::base_strength)));
  } else {
    const f64 m = f32_at(cpu, c + 0xAC);
    const f64 w = f32_at(cpu, attrs + 0x1C);
    const f64 s = f32_at(cpu, c + 0xA8);
    const f64 a0 = f32_at(cpu, c + 0xA0);
    const f64 a4 = f32_at(cpu, c + 0xA4);
    const f64 s_again = f32_at(cpu, c + 0xA8);
    const f64 v = from_unsigned(word(cpu, hit + hc::fixed_strength));
    // The same formula with the constant at 0xA8 in place of the damage total and the fixed
    // strength in place of the hit's damage. Neither the item's damage nor the hit's own affects
    // the result here.
    const f64 t = ppc::fmuls(w, ppc::fmadds(s, a0, ppc::fmuls(a4, ppc::fmuls(s_again, v))));
    const f64 k = ppc::fmadds(m, t, f32_at(cpu, c + 0xB0));
    result = ppc::fmadds(g, k, from_unsigned(word(cpu, hit + hc::base_strength)));
  }
  const f64 cap = f32_at(cpu, common_data(cpu) + 0x9C);
  // The result is limited from above only, after base and growth have been combined.
  if (fcmp_greater_or_equal(r, result, cap)) result = f32_at(cpu, common_data(cpu) + 0x9C);
  // Both halves of the paired register receive the value, as after a single-precision operation on
  // this processor.
  r.fpr[1].ps0 = result;
  r.fpr[1].ps1 = result;
}

// it_8027129C's blocks: r31 the item, r30 the hitbox; the state in r0 is
// tested against 2, then above it against 4, below it against 0.
namespace hitbox_step_blocks {
// Each constant is the guest address of a basic block and serves as a label for the switch in
// it_8027129C.
constexpr u32 kEntry = 0x8027129C;  // prologue, the hitbox, state 2
constexpr u32 kAboveTwo = 0x802712CC;
constexpr u32 kZeroTest = 0x802712D0;
constexpr u32 kNegativeTest = 0x802712D8;
constexpr u32 kToOne = 0x802712DC;
constexpr u32 kFourTest = 0x802712E0;
constexpr u32 kAboveFour = 0x802712E8;
constexpr u32 kToThree = 0x802712EC;
constexpr u32 kTwo = 0x802712F0;
constexpr u32 kThree = 0x802712F8;
constexpr u32 kThreeDone = 0x80271320;
constexpr u32 kOne = 0x80271324;
constexpr u32 kOnePlaced = 0x80271334;
constexpr u32 kExit = 0x80271364;
constexpr u32 kFrame = 32;
}  // namespace hitbox_step_blocks

// Steps one hitbox, with the object in r3 and the index in r4. State 1 is placed, copied to the
// previous position and becomes 2; state 2 becomes 3 and goes on as 3; state 3 keeps the old
// position and is placed anew; other values change nothing. it_8027137C applies the same rules to
// all of an item's hitboxes, so a change to one belongs in the other. The registers are kept step
// by step as the guest leaves them.
void it_8027129C(Cpu& cpu) {
  namespace b = hitbox_step_blocks;
  constexpr u32 self = at::it_8027129C;
  rt::Regs& r = cpu.regs;
  // The position refresh: r3 the joint, r4 the offset, r5 the position.
  const auto place_args = [&] {
    r.gpr[3] = word(cpu, r.gpr[30] + hc::jobj);
    r.gpr[4] = r.gpr[30] + hc::offset;
    r.gpr[5] = r.gpr[30] + hc::pos;
  };
  // Current position into previous: x and y through r3 and r0, then z.
  const auto keep = [&] {
    r.gpr[3] = word(cpu, r.gpr[30] + hc::pos);
    r.gpr[0] = word(cpu, r.gpr[30] + hc::pos + 4);
    set_word(cpu, r.gpr[30] + hc::prev_pos, r.gpr[3]);
    set_word(cpu, r.gpr[30] + hc::prev_pos + 4, r.gpr[0]);
    r.gpr[0] = word(cpu, r.gpr[30] + hc::pos + 8);
    set_word(cpu, r.gpr[30] + hc::prev_pos + 8, r.gpr[0]);
  };
  SavedFrame frame{};
  u32 pc = b::kEntry;
  for (;;) {
    switch (pc) {
      case b::kEntry:
        frame = enter_saved_frame(cpu, b::kFrame, 30, 24);
        // The index is turned into a byte offset in r4 first, then r30 gathers array offset and
        // item address. Both r30 and r31 are saved registers, so they survive the placement call.
        r.gpr[4] *= it::kHitboxSize;
        r.gpr[30] = r.gpr[4] + it::hitboxes;
        r.gpr[31] = item_of(cpu, r.gpr[3]);
        r.gpr[30] += r.gpr[31];
        r.gpr[0] = word(cpu, r.gpr[30] + hc::state);
        ppc::cmpw(r, 0, r.gpr[0], 2);
        pc = r.gpr[0] == 2 ? b::kTwo : b::kAboveTwo;
        break;
      case b::kAboveTwo:
        pc = i32(r.gpr[0]) > 2 ? b::kFourTest : b::kZeroTest;
        break;
      case b::kZeroTest:
        ppc::cmpw(r, 0, r.gpr[0], 0);
        pc = r.gpr[0] == 0 ? b::kExit : b::kNegativeTest;
        break;
      case b::kNegativeTest:
        pc = i32(r.gpr[0]) < 0 ? b::kExit : b::kToOne;
        break;
      case b::kToOne:
        pc = b::kOne;
        break;
      case b::kFourTest:
        ppc::cmpw(r, 0, r.gpr[0], 4);
        pc = r.gpr[0] == 4 ? b::kExit : b::kAboveFour;
        break;
      case b::kAboveFour:
        pc = i32(r.gpr[0]) >= 4 ? b::kExit : b::kToThree;
        break;
      case b::kToThree:
        pc = b::kThree;
        break;
      case b::kTwo:
        // Only the state changes here; the move itself is shared with state 3, so a hitbox in its
        // second step already has a true previous position.
        r.gpr[0] = 3;
        set_word(cpu, r.gpr[30] + hc::state, r.gpr[0]);
        pc = b::kThree;
        break;
      case b::kThree:
        // The old position must be saved before the placement overwrites it, or previous and
        // current would come out equal and the movement would be lost.
        keep();
        place_args();
        call_guest_at_bl<self, at::lb_8000B1CC, 0>(cpu);
        pc = b::kThreeDone;
        break;
      case b::kThreeDone:
        pc = b::kExit;
        break;
      case b::kOne:
        // The reverse order from state 3: a new hitbox has no earlier position, so it is placed
        // first and the result is copied. Previous and current then start out equal.
        place_args();
        call_guest_at_bl<self, at::lb_8000B1CC, 1>(cpu);
        pc = b::kOnePlaced;
        break;
      case b::kOnePlaced:
        keep();
        r.gpr[0] = 2;
        set_word(cpu, r.gpr[30] + hc::state, r.gpr[0]);
        r.gpr[0] = rt::read8(cpu, r.gpr[31] + it::hitbox_started.offset);
        // Leaves 1 in r3 on this path; it is not used for the flag written below.
        r.gpr[3] = 1;
        r.gpr[0] |= it::hitbox_started.mask;
        rt::write8(cpu, r.gpr[31] + it::hitbox_started.offset, u8(r.gpr[0]));
        pc = b::kExit;
        break;
      case b::kExit:
        leave_saved_frame(cpu, frame);
        return;
      default:
        no_block("it_8027129C", pc);
    }
  }
}

void it_8027137C(Cpu& cpu) {
  constexpr u32 self = at::it_8027137C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  // Walks all hitboxes. One first placed at A has both positions at A and state 2; if its joint
  // then moves to B, the next step leaves previous A, current B and state 3.
  for (u32 i = 0; i < it::kHitboxCount; ++i) {
    const u32 item = item_of(cpu, gobj);
    const u32 c = hitbox(item, i);
    switch (word(cpu, c + hc::state)) {
      case 1:
        place_capsule<self, 0>(cpu, c);
        copy_words(cpu, c + hc::prev_pos, c + hc::pos, 12);
        set_word(cpu, c + hc::state, 2);
        // Tells that at least one hitbox has been placed; the capsule command clears it again when
        // it starts one.
        set_flag(cpu, item, it::hitbox_started, true);
        break;
      case 2:
        set_word(cpu, c + hc::state, 3);
        [[fallthrough]];
      case 3:
        copy_words(cpu, c + hc::prev_pos, c + hc::pos, 12);
        place_capsule<self, 1>(cpu, c);
        break;
      default: break;
    }
  }
}

void it_8027146C(Cpu& cpu) {
  constexpr u32 self = at::it_8027146C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 item = item_of(cpu, cpu.regs.gpr[3]);
  for (u32 i = 0; i < it::kHitboxCount; ++i) {
    cpu.regs.gpr[3] = hitbox(item, i);
    // The guest makes this call once per hitbox from separate call sites, so pass i has to return
    // to the address after the i-th of them.
    rt::call_guest(cpu, at::lbColl_80008A5C, return_after_bl_number<self, at::lbColl_80008A5C, it::kHitboxCount>(cpu, i));
  }
}

// Leaves r3 = 1, r0 = the flag byte written, r4..r6 as the guest loop ends.
void it_802714C0(Cpu& cpu) {
  // Clears the top flag bit of each hurtbox in use, then marks the item's hurtboxes as refreshed.
  // The count is read again on each pass, and a count of zero still sets the mark.
  rt::Regs& r = cpu.regs;
  r.gpr[5] = item_of(cpu, r.gpr[3]);
  r.gpr[6] = 0;
  r.gpr[3] = 0;
  r.gpr[4] = r.gpr[5];
  while (r.gpr[6] < rt::read8(cpu, r.gpr[5] + it::hurtbox_count)) {
    const u32 at_flags = r.gpr[4] + it::hurtboxes + hb::flags;
    rt::write8(cpu, at_flags, u8(rt::read8(cpu, at_flags) & 0x7F));
    r.gpr[6] += 1;
    r.gpr[4] += it::kHurtboxSize;
  }
  r.gpr[3] = 1;
  set_flag(cpu, r.gpr[5], it::hurtboxes_refreshed, true);
  r.gpr[0] = rt::read8(cpu, r.gpr[5] + 0xDAA);
}

void it_80271508(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // Gives the state in r4 to all hurtboxes in use. r3 is reused as the moving pointer, so the
  // object it held is gone on return.
  r.gpr[5] = item_of(cpu, r.gpr[3]);
  r.gpr[6] = 0;
  r.gpr[3] = r.gpr[5];
  while (r.gpr[6] < rt::read8(cpu, r.gpr[5] + it::hurtbox_count)) {
    set_word(cpu, r.gpr[3] + it::hurtboxes + hb::state, r.gpr[4]);
    r.gpr[3] += it::kHurtboxSize;
    r.gpr[6] += 1;
  }
}

void it_80271534(Cpu& cpu) {
  const u32 item = item_of(cpu, cpu.regs.gpr[3]);
  // The same word that decides in it_8027163C whether the kind has hurtboxes. Without them the
  // call changes nothing.
  if (word(cpu, word(cpu, item + it::item_data) + 0x08) == 0) return;
  const u32 e = hurtbox(item, cpu.regs.gpr[4]);
  const u32 d = cpu.regs.gpr[5];
  // The source has the layout of a hurtbox entry in the kind data: ends at 0x04 and 0x10, radius
  // at 0x1C. Its first word, the joint number there, is not read, so the hurtbox keeps its joint
  // and state.
  copy_words(cpu, e + hb::end_a, d + 0x04, 12);
  copy_words(cpu, e + hb::end_b, d + 0x10, 12);
  set_word(cpu, e + hb::radius, word(cpu, d + 0x1C));
}

void it_80271590(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 sp = cpu.regs.gpr[1];
  const u32 item = item_of(cpu, cpu.regs.gpr[3]);
  const u32 out = cpu.regs.gpr[5];
  u32 radius;
  // The counterpart of it_80271534: fills the same layout from a hurtbox, or with zeros when the
  // kind has none, so a caller gets defined shape values either way. The word at offset 0 of the
  // output is not written.
  if (word(cpu, word(cpu, item + it::item_data) + 0x08) != 0) {
    const u32 e = hurtbox(item, cpu.regs.gpr[4]);
    copy_words(cpu, out + 0x04, e + hb::end_a, 12);
    copy_words(cpu, out + 0x10, e + hb::end_b, 12);
    radius = word(cpu, e + hb::radius);
  } else {
    // One zero vector is built in the frame and copied to both ends.
    for (const u32 off : {0x20u, 0x1Cu, 0x18u}) store_f32(cpu, sp + off, 0.0);
    copy_words(cpu, out + 0x04, sp + 0x18, 12);
    copy_words(cpu, out + 0x10, sp + 0x18, 12);
    radius = ppc::stfs_bits(0.0);
  }
  set_word(cpu, out + 0x1C, radius);
}

void it_8027163C(Cpu& cpu) {
  constexpr u32 self = at::it_8027163C;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = item_of(cpu, gobj);
  const u32 kind_data = word(cpu, item + it::item_data);
  // Either table pointer may be null, and the two are handled independently: an item can have
  // hurtboxes without joint spheres or the reverse.
  const u32 h = word(cpu, kind_data + 0x08);
  const u32 s = word(cpu, kind_data + 0x14);
  if (h == 0) {
    rt::write8(cpu, item + it::hurtbox_count, 0);
  } else {
    check_count<self, 1012, data::kHurtboxCountFormat>(cpu, word(cpu, h));
    rt::write8(cpu, item + it::hurtbox_count, u8(word(cpu, h)));
    for (u32 i = 0; i < word(cpu, h); ++i) {
      const u32 e = hurtbox(item, i);
      const u32 entries = word(cpu, h + 4);
      set_word(cpu, e + hb::state, 0);
      // An entry takes 32 bytes: joint number (4), two end points (12 each) and radius (4).
      const u32 d = entries + 32 * i;
      u32 joint;
      // As in the capsule command, joint number 0 means the object's root and needs no joint
      // table.
      if (word(cpu, d) == 0) {
        joint = gobj_object(cpu, gobj);
      } else {
        if (word(cpu, item + it::joint_table) == 0) {
          clear_float_args_flag(cpu);
          call_from<self, at::OSReport, 1>(cpu, {data::kNoJointTableFormat});
          call_from<self, at::__assert, 1>(cpu, {data::kSourceFile, 1026, data::kExpression});
        }
        joint = word(cpu, word(cpu, item + it::joint_table) + 4 * word(cpu, d));
      }
      set_word(cpu, e + hb::joint, joint);
      copy_words(cpu, e + hb::end_a, d + 0x04, 12);
      copy_words(cpu, e + hb::end_b, d + 0x10, 12);
      set_word(cpu, e + hb::radius, word(cpu, d + 0x1C));
    }
  }
  // A kind without spheres leaves here with the sphere count untouched, whereas missing hurtboxes
  // set theirs to 0.
  if (s == 0) return;
  check_count<self, 1045, data::kSphereCountFormat>(cpu, word(cpu, s + 8));
  rt::write8(cpu, item + it::joint_sphere_count, u8(word(cpu, s + 8)));
  for (u32 i = 0; i < word(cpu, s + 8); ++i) {
    // A sphere entry takes 20 bytes: bone number (4), offset (12) and size (4).
    const u32 d = word(cpu, s + 0x0C) + 20 * i;
    const u32 rec = item + it::joint_spheres + it::kJointSphereSize * i;
    set_word(cpu, rec + js::bone, word(cpu, d));
    // The bone number is looked up directly, so 0 means the table's first entry here and not the
    // object's root.
    set_word(cpu, rec + js::joint, word(cpu, word(cpu, item + it::joint_table) + 4 * word(cpu, d)));
    copy_words(cpu, rec + js::offset, d + 0x04, 12);
    set_word(cpu, rec + js::size, word(cpu, d + 0x10));
  }
}

void it_80272304(Cpu& cpu) {
  constexpr u32 self = at::it_80272304;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 item = item_of(cpu, cpu.regs.gpr[3]);
  for (u32 i = 0; i < rt::read8(cpu, item + it::joint_sphere_count); ++i) {
    const u32 rec = item + it::joint_spheres + it::kJointSphereSize * i;
    // The record's own address serves as the offset vector, so the offset has to remain the
    // record's first field. The result goes to the record's world position.
    call_from<self, at::lb_8000B1CC>(cpu, {word(cpu, rec + js::joint), rec, rec + js::world});
  }
}

void it_8027236C(Cpu& cpu) {
  constexpr u32 self = at::it_8027236C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = item_of(cpu, gobj);
  // 0xFF is the team stored when no owner is found.
  u8 team = 0xFF;
  // The first candidate wins, the second is used only when the first is null, and with neither the
  // item ends up without an owner.
  if (word(cpu, item + it::owner_candidate) != 0) {
    set_word(cpu, item + it::owner, word(cpu, item + it::owner_candidate));
    team = u8(call_from<self, at::ftLib_GetTeam, 0>(cpu, {word(cpu, item + it::owner_candidate)}));
  } else if (word(cpu, item + it::second_owner_candidate) != 0) {
    set_word(cpu, item + it::owner, word(cpu, item + it::second_owner_candidate));
    team = u8(call_from<self, at::ftLib_GetTeam, 1>(cpu, {word(cpu, item + it::second_owner_candidate)}));
  } else {
    set_word(cpu, item + it::owner, 0);
  }
  rt::write8(cpu, item + it::team, team);
  // Called once owner and team are both stored. The owner is then read from the item again, so the
  // returned value reflects any change made during the call.
  call_from<self, at::it_8027B1F4>(cpu, {gobj});
  cpu.regs.gpr[3] = word(cpu, item + it::owner);
}

void it_802723FC(Cpu& cpu) {
  constexpr u32 self = at::it_802723FC;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 item = item_of(cpu, cpu.regs.gpr[3]);
  u8 team = 0xFF;
  // Only a fighter can take over the item here. When the pending hit came from anything else, the
  // item loses its owner and gets team 0xFF.
  if (call_from<self, at::ftLib_IsFighter>(cpu, {word(cpu, item + it::hit_pending)}) != 0) {
    set_word(cpu, item + it::owner, word(cpu, item + it::hit_pending));
    team = u8(call_from<self, at::ftLib_GetTeam>(cpu, {word(cpu, item + it::owner)}));
  } else {
    set_word(cpu, item + it::owner, 0);
  }
  rt::write8(cpu, item + it::team, team);
  cpu.regs.gpr[3] = word(cpu, item + it::owner);
}

void it_80272460(Cpu& cpu) {
  constexpr u32 self = at::it_80272460;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  rt::Regs& r = cpu.regs;
  const u32 hit = r.gpr[3];
  const u32 damage = r.gpr[4];
  const u32 item = item_of(cpu, r.gpr[5]);
  // Without a fighter as owner the damage is stored unchanged, as an integer and as a float, and
  // none of the scaling below applies.
  if (call_from<self, at::ftLib_IsFighter>(cpu, {word(cpu, item + it::owner)}) == 0) {
    set_word(cpu, hit + hc::damage_int, damage);
    store_f32(cpu, hit + hc::damage, from_unsigned(damage));
    return;
  }
  const u32 f = gobj_user_data(cpu, word(cpu, item + it::owner));
  u32 v = damage;
  // Scaling is skipped at exactly 1.0, so a fighter of normal size keeps the integer damage
  // without a round trip through floats.
  if (!fcmp_equal(r, f32_at(cpu, f + ft::scale), 1.0)) {
    set_fpr(r, 1, from_unsigned(damage));
    set_fpr(r, 2, f32_at(cpu, f + ft::scale));
    set_fpr(r, 3, f32_at(cpu, word(cpu, at::Fighter_804D6524) + 4));
    call_from<self, at::ftCo_CalcYScaledKnockback>(cpu);
    // Adding 0.999 before the truncating conversion rounds most fractions up: 10.25 becomes 11.249
    // and then 11, while a whole 10 becomes 10.999 and stays 10.
    set_fpr(r, 1, ppc::fadds(kRoundUp, r.fpr[1].ps0));
    v = call_from<self, at::__cvt_fp2unsigned>(cpu);
  }
  set_word(cpu, hit + hc::damage_int, v);
  set_args(cpu, {f, word(cpu, item + it::attack_id), rt::read16(cpu, item + it::attack_instance)});
  // Starts from the integer just stored, so the rounding carries into the float. The float damage
  // is what ft_80089228 returns for this attack and instance, so it can differ from damage_int.
  set_fpr(r, 1, from_unsigned(word(cpu, hit + hc::damage_int)));
  call_from<self, at::ft_80089228>(cpu);
  store_f32(cpu, hit + hc::damage, r.fpr[1].ps0);
}

}  // namespace korv::game::tu::u_vantor_it_itcoll
