// The tether's chain: its creation for a new tether item, the segments'
// destructor, render callback and collision reset, the item's scale from
// its owner, the teardown, and the spawn from the fighter.
#include <bit>

#include "game/shared/saved_registers.h"
#include "game/tu/vantor__it__kinds__ithestortethrin/tethrin_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_ithestortethrin {

namespace {

// The guest data the creation reads.
constexpr u32 kScaleThreshold = 0x804DCDC0;  // f64
// The scaled and unscaled lengths are mixed with weights that add up to this value: the unscaled
// part gets it less spacing_weight.
constexpr u32 kWeightTotal = 0x804DCDC8;     // f32
// Subtracted at the end of the integer conversion in int_to_single.
constexpr u32 kIntBias = 0x804DCDD0;         // f64
// One word, copied to three neighbouring fields of the spawn description.
constexpr u32 kSpawnVelocity = 0x804DCDB8;   // f32
constexpr u32 kAnchorZ = 0x804DCDD8;         // f32

// The frames, with the registers the guest keeps in them (r17-r31 and f31 in
// the creation, r27-r31 in the spawn).
constexpr u32 kMakeFrame = 144, kInitVector = 40, kConvert = 56, kConvert2 = 64;
// The slots fill the frame exactly: r17 to r31 are 15 words, so 76 + 60 = 136, where f31 starts,
// and its 8 bytes end at 144.
constexpr u32 kMakeSavedGprs = 76, kMakeSavedF31 = 136;
// r27 to r31 take 20 bytes from 156 and end at the frame size of 176.
constexpr u32 kSpawnFrame = 176, kSpawnDesc = 72, kSpawnSavedGprs = 156;

// The collision record's start at the segment's position: current and
// previous positions, the record's initialisation, its owner class and a
// fixed box of four equal extents.
void init_segment_coll(Cpu& cpu, u32 s, f64 extent) {
  // Current and previous positions start equal, so the record holds no movement yet.
  rt::guest_memmove(cpu, s + seg::coll_position, s + seg::position, 12);
  rt::guest_memmove(cpu, s + seg::coll_prev_position, s + seg::coll_position, 12);
  call_from<kBody, at::mpColl_80041EE4>(cpu, {s + seg::coll});
  rt::write_bits(cpu, s + seg::coll_state_bits, 0, coll_data::owner_class_bit, 4, seg::kCollOwnerClass);
  call_with_floats(cpu, at::mpColl_SetECBSource_Fixed, {s + seg::coll, 0}, {extent, extent, extent, extent});
}

// The signed integer through the guest's conversion idiom at slot (and a
// second copy at slot2), less the game's bias, rounded to single.
f64 int_to_single(Cpu& cpu, u32 slot, u32 value) {
  // Flipping the sign bit maps signed values onto unsigned ones, and the bias takes the shift out
  // again. For 5 the low word is 0x80000005 and the result is 5.0.
  const f64 d = magic_double(cpu, slot, value ^ 0x80000000u, WordOrder::high_first);
  return ppc::fsubs(d, f64_at(cpu, kIntBias));
}

// Frees the GObjs of the segments from s toward the base, each one's base
// neighbour read before its free.
void free_toward_base(Cpu& cpu, u32 s) {
  while (s != 0) {
    // Freeing the GObj also releases its segment record through it_802A2474, so s must not be read
    // after the call. A start of 0 frees nothing.
    const u32 gobj = word(cpu, s + seg::gobj), next = word(cpu, s + seg::to_base);
    call_from<kBody, at::TUL_GObjFree>(cpu, {gobj});
    s = next;
  }
}

}  // namespace

// Clears the item's step function and leaves the chain and the owner alone.
void it_802A2418(Cpu& cpu) { set_word(cpu, user_data(cpu, cpu.regs.gpr[3]) + var::step_fn, 0); }

void it_802A2428(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  scale_to_owner_steps(cpu, cpu.regs.gpr[3]);
}

// Receives the segment record itself, not its GObj, and returns it to the allocator that
// it_802A2568 took it from.
void it_802A2474(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::TUL_ObjFree>(cpu, {seg::item_link_alloc_data, cpu.regs.gpr[3]});
}

// Draws a segment only while it is deployed. The leading segment does not come through here, since
// it is given the plain joint callback and so is drawn whatever its flag says.
void it_802A24A0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], pass = cpu.regs.gpr[4];
  if (rt::read_bits(cpu, user_data(cpu, gobj), 0, seg::extended_bit, 1, false) != 0)
    call_from<kBody, at::TUL_GObj_JObjCallback>(cpu, {gobj, pass});
}

// Resets one segment's collision record in place; f1, rounded to single, is the extent of its box
// on all four sides.
void it_802A24D0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  init_segment_coll(cpu, cpu.regs.gpr[3], ppc::frsp(cpu.regs.fpr[1].ps0));
}

// Builds the chain from the hand end to the tip for the item data in r3, with the anchor joint in
// r4, the length selector in r5 and the owner's scale in f1. It first derives the scaled
// attributes and the segment count, then makes and links the segments. Returns the tip's joint, or
// 0 if a GObj could not be made.
void it_802A2568(Cpu& cpu) {
  // The guest saves LR in the caller's frame word before it opens its frame.
  rt::write32(cpu, cpu.regs.gpr[1] + 4, cpu.regs.lr);
  const rt::Frame frame = rt::frame_enter(cpu, kMakeFrame);
  const KeptGprs kept(cpu, 17, kMakeSavedGprs);
  const u32 ip = cpu.regs.gpr[3], anchor = cpu.regs.gpr[4], selector = cpu.regs.gpr[5];
  const f64 s = cpu.regs.fpr[1].ps0;
  const u32 sp = cpu.regs.gpr[1];
  rt::write64(cpu, sp + kMakeSavedF31, ppc::bits_of(cpu.regs.fpr[31].ps0));
  const u32 a = attrs_of(cpu, ip);
  // Read once into the frame, then used as both the starting velocity and the starting position of
  // each segment.
  for (u32 i = 0; i < 12; i += 4) set_word(cpu, sp + kInitVector + i, word(cpu, at::it_803B8650 + i));
  // The factor stretches x38, reel_in, capture and the segment count, but not the spacing.
  const f64 k = f32_at(cpu, a + (selector != 0 ? attr::length_factor_360 : attr::length_factor));
  // Scaled values are computed from the separate base fields, so repeated spawns do not compound.
  // A base of 2 gives 3 at scale 1.5 and is 2 again at scale 1.
  store_f32(cpu, a + attr::spacing, ppc::fmuls(f32_at(cpu, a + attr::base_spacing), s));
  store_f32(cpu, a + attr::x34, ppc::fmuls(f32_at(cpu, a + attr::base_34), s));
  store_f32(cpu, a + attr::x38, ppc::fmuls(k, ppc::fmuls(f32_at(cpu, a + attr::base_38), s)));
  store_f32(cpu, a + attr::gravity, ppc::fmuls(f32_at(cpu, a + attr::base_gravity), s));
  store_f32(cpu, a + attr::reel_in, ppc::fmuls(k, ppc::fmuls(f32_at(cpu, a + attr::base_reel_in), s)));
  store_f32(cpu, a + attr::capture, ppc::fmuls(k, ppc::fmuls(f32_at(cpu, a + attr::base_capture), s)));
  store_f32(cpu, a + attr::decel, ppc::fmuls(f32_at(cpu, a + attr::base_decel), s));

  // The base length: above the threshold scale it mixes the scaled and the
  // unscaled spacing.
  const u32 n_word = word(cpu, a + attr::base_count);
  f64 length;
  // Example with 10 segments, base spacing 2, scale 2, weight 0.25 and a weight total of 1: the
  // scaled length is 40, the unscaled one 20, and the mix is 10 + 15 = 25.
  if (fcmp_greater(cpu.regs, s, f64_at(cpu, kScaleThreshold))) {
    const f64 n = int_to_single(cpu, sp + kConvert, n_word);
    const f64 n2 = int_to_single(cpu, sp + kConvert2, n_word);
    const f64 w = f32_at(cpu, a + attr::spacing_weight);
    const f64 unscaled =
        ppc::fmuls(ppc::fsubs(f32_at(cpu, kWeightTotal), w), ppc::fmuls(n2, f32_at(cpu, a + attr::base_spacing)));
    length = ppc::fmadds(w, ppc::fmuls(n, f32_at(cpu, a + attr::spacing)), unscaled);
  } else {
    // Here the spacing cancels out in the division below, so the count is base_count times k,
    // apart from rounding and whatever the scale.
    length = ppc::fmuls(int_to_single(cpu, sp + kConvert, n_word), f32_at(cpu, a + attr::spacing));
  }
  const f64 q = ppc::fdivs(ppc::fmuls(length, k), f32_at(cpu, a + attr::spacing));
  // Rounds toward zero: a length of 25 with k = 1 and spacing 4 gives 6.25, hence 6 segments. The
  // integer is in the low word of the image, which is why offset 4 is read.
  const u64 image = ppc::bits_of(ppc::fctiwz(q));
  rt::write64(cpu, sp + kConvert, image);
  set_word(cpu, a + attr::count, word(cpu, sp + kConvert + 4));

  u32 prev = 0, first = 0, last = 0, tip_joint = 0;
  bool have_first = false, have_last = false;
  for (i32 i = 0; i < i32(word(cpu, a + attr::count)); ++i) {
    // The last index is taken only after the first: a chain of one segment
    // gets a hand-end segment and no leading one.
    const bool is_last = i != 0 && i == i32(word(cpu, a + attr::count)) - 1;
    // Creation can fail partway. The segments made so far are then freed from prev back to the
    // base (none if this was the first), and tip and base in the item data are not written.
    const u32 gobj = call_from<kBody, at::GObj_Create>(cpu, {seg::kGObjClass, seg::kGObjLink, seg::kGObjPriority});
    if (gobj == 0) {
      free_toward_base(cpu, prev);
      cpu.regs.gpr[3] = 0;
      return;
    }
    const u32 s_rec = call_from<kBody, at::TUL_ObjAlloc>(cpu, {seg::item_link_alloc_data});
    // Ties the record's life to its GObj by naming it_802A2474 as the destructor.
    call_from<kBody, at::GObj_InitUserData>(cpu, {gobj, seg::kUserDataKind, at::it_802A2474, s_rec});
    if (i == 0) {
      set_word(cpu, s_rec + seg::to_base, 0);
    } else {
      // A segment's tip link is filled in only when the next one is made; the last gets 0, which
      // ends walks toward the tip.
      set_word(cpu, prev + seg::to_tip, s_rec);
      if (is_last) set_word(cpu, s_rec + seg::to_tip, 0);
      set_word(cpu, s_rec + seg::to_base, prev);
    }
    set_word(cpu, s_rec + seg::anchor_joint, anchor);
    set_word(cpu, s_rec + seg::gobj, gobj);
    for (u32 j = 0; j < 12; j += 4) set_word(cpu, s_rec + seg::velocity + j, word(cpu, sp + kInitVector + j));
    for (u32 j = 0; j < 12; j += 4) set_word(cpu, s_rec + seg::position + j, word(cpu, sp + kInitVector + j));
    // Segments start undeployed; the pay-out steps place them and set this flag later.
    set_flag(cpu, s_rec, kExtended, false);
    set_flag(cpu, s_rec, kStageContact, false);
    set_flag(cpu, s_rec, kContactSoundPlayed, false);
    for (u32 j = 0; j < 12; j += 4) set_word(cpu, s_rec + seg::coll_position + j, word(cpu, s_rec + seg::position + j));
    for (u32 j = 0; j < 12; j += 4)
      set_word(cpu, s_rec + seg::coll_prev_position + j, word(cpu, s_rec + seg::coll_position + j));
    call_from<kBody, at::mpColl_80041EE4>(cpu, {s_rec + seg::coll});
    // The mask 0x87 clears the four owner class bits, 0x78, and keeps the others.
    const u8 bits = rt::read8(cpu, s_rec + seg::coll_state_bits);
    rt::write8(cpu, s_rec + seg::coll_state_bits, u8((bits & 0x87) | (seg::kCollOwnerClass << 3)));
    call_with_floats(cpu, at::mpColl_SetECBSource_Fixed, {s_rec + seg::coll, 0}, {s, s, s, s});
    // Models alternate by index, and the tip model wins at the end: five segments get even, odd,
    // even, odd, tip.
    const u32 model = is_last ? attr::tip_model : (i - 2 * (i / 2)) == 0 ? attr::even_model : attr::odd_model;
    const u32 joint = call_from<kBody, at::TUL_JObjLoadJoint>(cpu, {word(cpu, a + model)});
    call_from<kBody, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), joint});
    call_from<kBody, at::GObj_SetupGXLink>(
        cpu, {gobj, is_last ? at::TUL_GObj_JObjCallback : at::it_802A24A0, seg::kGxLink, 0});
    if (is_last) {
      tip_joint = gobj_object(cpu, gobj);
      last = s_rec;
      have_last = true;
    }
    if (i == 0) {
      first = s_rec;
      have_first = true;
    }
    // No stage line is held until it_802A4BFC records one on contact.
    set_word(cpu, s_rec + seg::anchor_line, u32(seg::kNoLine));
    prev = s_rec;
  }
  // A count below 2 made no leading segment (0: none at all); the guest then
  // reads registers that no path set.
  if (!have_last) rt::check_unset_register(cpu);
  set_word(cpu, ip + var::tip, last);
  if (!have_first) rt::check_unset_register(cpu);
  set_word(cpu, ip + var::base, first);
  if (!have_last) rt::check_unset_register(cpu);
  cpu.regs.gpr[3] = tip_joint;
}

// Tears the tether down. It does nothing unless the item, its data, the owner and the owner's data
// are all present, so an item without an owner is not freed here.
void it_802A2B10(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) return;
  const u32 ip = user_data(cpu, gobj);
  if (ip == 0) return;
  const u32 owner = word(cpu, ip + var::owner);
  if (owner == 0) return;
  const u32 fp = user_data(cpu, owner);
  if (fp == 0) return;
  set_word(cpu, ip + var::step_fn, 0);
  // The fighter's references and callbacks are cleared before the frees, so none of them is left
  // pointing at a tether that is gone.
  set_word(cpu, fp + ftw::tether_gobj, 0);
  set_word(cpu, fp + ftw::accessory, 0);
  set_word(cpu, fp + ftw::interrupt, 0);
  set_word(cpu, fp + ftw::accessory_2, 0);
  // Starting at the tip covers the whole chain. The item goes last, because its data supplies this
  // pointer.
  free_toward_base(cpu, word(cpu, ip + var::tip));
  call_from<kBody, at::Item_8026A8EC>(cpu, {gobj});
}

// Spawns the tether for the fighter in r3 at the position in r4, with the item kind in r5 and the
// facing in f1. Returns the item's GObj, or 0 if the fighter is not in a tether state or the item
// or its chain could not be made.
void it_802A2BA4(Cpu& cpu) {
  rt::write32(cpu, cpu.regs.gpr[1] + 4, cpu.regs.lr);
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const KeptGprs kept(cpu, 27, kSpawnSavedGprs);
  const u32 fgobj = cpu.regs.gpr[3], pos = cpu.regs.gpr[4], kind = cpu.regs.gpr[5];
  const f64 facing = cpu.regs.fpr[1].ps0;
  const u32 fp = user_data(cpu, fgobj);
  if (!is_tether_action_state(cpu, fp)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 d = cpu.regs.gpr[1] + kSpawnDesc;
  set_word(cpu, d + 0x8, kind);
  for (u32 i = 0; i < 12; i += 4) set_word(cpu, d + 0x20 + i, word(cpu, pos + i));
  for (u32 i = 0; i < 12; i += 4) set_word(cpu, d + 0x14 + i, word(cpu, d + 0x20 + i));
  store_f32(cpu, d + 0x38, facing);
  rt::write16(cpu, d + 0x3C, 0);
  for (const u32 off : {0x34u, 0x30u, 0x2Cu}) set_word(cpu, d + off, word(cpu, kSpawnVelocity));
  set_word(cpu, d + 0x0, fgobj);
  set_word(cpu, d + 0x4, word(cpu, d + 0x0));
  rt::write8(cpu, d + 0x44, u8(rt::read8(cpu, d + 0x44) | 0x80));
  set_word(cpu, d + 0x40, 0);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {d});
  if (gobj != 0) {
    const u32 ip = user_data(cpu, gobj);
    rt::write8(cpu, ip + var::reel_in_finished, 0);
    // Motion state 360 selects its own length factor in it_802A2568.
    const u32 selector = i32(word(cpu, fp + fighter::motion_state_id)) == 360 ? 1 : 0;
    const u32 bone = call_from<kBody, at::ftParts_GetBoneIndex, 0>(cpu, {fp, kAnchorBone});
    // Entries in the parts table are 16 bytes with the joint in the first word, so bone 3 is read
    // at offset 48.
    const u32 joint = word(cpu, word(cpu, fp + fighter::parts) + bone * 16);
    call_with_floats(cpu, at::it_802A2568, {ip, joint, selector}, {f32_at(cpu, fp + fighter::scale)});
    // it_802A2568 has already freed its partial chain, so only the item is left to remove.
    if (cpu.regs.gpr[3] == 0) {
      call_from<kBody, at::Item_8026A8EC>(cpu, {gobj});
      cpu.regs.gpr[3] = 0;
      return;
    }
    set_word(cpu, ip + var::owner, fgobj);
    set_word(cpu, ip + var::tip_joint, gobj_object(cpu, word(cpu, word(cpu, ip + var::tip) + seg::gobj)));
    // The fighter's parts table gets the tip joint too, so the chain must exist by now.
    set_word(cpu, word(cpu, fp + fighter::parts) + ftw::hold_joint, word(cpu, ip + var::tip_joint));
    const u32 bone2 = call_from<kBody, at::ftParts_GetBoneIndex, 1>(cpu, {fp, kAnchorBone});
    call_from<kBody, at::Item_8026AB54>(cpu, {gobj, fgobj, bone2});
    // Needs the owner stored above, since the scale is taken from it.
    scale_to_owner_steps(cpu, gobj);
  }
  // Also reached when no item was made; only the early returns skip it.
  store_f32(cpu, at::it_804D6D48, f32_at(cpu, kAnchorZ));
  cpu.regs.gpr[3] = gobj;
}

}  // namespace korv::game::tu::u_vantor_it_kinds_ithestortethrin
