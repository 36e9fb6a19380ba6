// The magnifier's side markers: four marker objects that show, at the left or
// the right edge, the players the magnifier registers, stacked per side and
// tinted with the player's colour, with a repeating interface sound.
#include "game/port.h"
#include "game/records/tul_jobj.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_if_if_2FD9 {
namespace {

namespace at {
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 gm_8016B124 = 0x8016B124;
constexpr u32 ifAll_GetArchive = 0x802F3690;
constexpr u32 un_802FD910 = 0x802FD910;
constexpr u32 un_802FD91C = 0x802FD91C;
constexpr u32 un_802FD928 = 0x802FD928;
constexpr u32 un_802FD9D8 = 0x802FD9D8;
constexpr u32 fn_802FDA4C = 0x802FDA4C;
constexpr u32 fn_802FDA78 = 0x802FDA78;
constexpr u32 un_802FE260 = 0x802FE260;
constexpr u32 un_802FE390 = 0x802FE390;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 un_803F99C8 = 0x803F99C8;  // the quaternion assert's expression
constexpr u32 un_803F99F0 = 0x803F99F0;  // the marker section's name
constexpr u32 un_804A1F10 = 0x804A1F10;  // the side markers
constexpr u32 un_804D5820 = 0x804D5820;  // the joint header's file name
constexpr u32 un_804D5828 = 0x804D5828;  // its null-joint expression
constexpr u32 un_804D6D90 = 0x804D6D90;  // 1 = markers not drawn
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
// The object's user data points at one of these constant bytes, so fn_802FDA78 learns its entry
// index by reading the byte behind that pointer.
constexpr u32 un_804DDBA8 = 0x804DDBA8;  // the entry index bytes 0..3
}  // namespace at

// SideMarkers
namespace markers {
// lbArchive_LoadSections gets the start of the whole block as its destination in un_802FE260, so
// this word has to stay at offset 0.
constexpr u32 section = 0x00;
constexpr u32 gobjs = 0x04;      // u32 x 4
constexpr u32 colors = 0x14;     // 4 colour bytes x 4
// Four bytes for slots 0 to 3. Slot 4 would land on the first byte of `sides`, so larger slots
// must be turned away before indexing, as un_802FD928 does.
constexpr u32 slot_used = 0x24;  // u8 by player slot
constexpr u32 sides = 0x28;      // u8 x 4: 0 free, 1 left, 2 right
constexpr u32 slots = 0x2C;      // u8 x 4
constexpr u32 muted = 0x30;
constexpr u32 sound_owner = 0x31;  // entry index, 255 none
constexpr u32 sound_timer = 0x32;
}  // namespace markers

constexpr u32 kEntries = 4;
constexpr u32 kNoOwner = 255;
// The timer runs from 0 to 50 and wraps, so the sound comes once in 51 timer steps, which is not
// the same as 51 frames when several markers share the leader's side.
constexpr u32 kSoundPeriod = 51;
constexpr u32 kSound = 4;
constexpr u32 kGObjJoint = 0x28, kGObjUserData = 0x2C;
constexpr u32 kJointDObj = 0x18, kDObjNext = 0x04, kDObjMObj = 0x08, kMObjColour = 0x0C, kColourBytes = 4;
// Offset from the guest stack pointer at which fn_802FDA78 lays out the four stack bases; the 16
// bytes end at 0x2C, inside its 88-byte frame.
constexpr u32 kStackBases = 0x1C;
// Indexed by the number of markers on a side minus one. Each base is half the stack's height below
// zero, so the stack is centred: two markers stand at -1.3 and 1.3, three at -2.6, 0 and 2.6.
constexpr f64 kStackBase[kEntries] = {0.0, -1.3, -2.6, -3.9};
// Single constants of the guest's data.
constexpr f64 kSpacing = 2.6, kSideX = 25.0, kFacingLeft = 3.1415927, kParkedZ = 10000.0;
constexpr JointHeaderTexts kTexts{at::un_804D5820, at::un_804D5828, at::un_803F99C8};

u32 field(u32 offset) { return at::un_804A1F10 + offset; }
u32 side_of(Cpu& cpu, u32 i) { return rt::read8(cpu, field(markers::sides + i)); }

// Only the draw callback looks at this word, so hidden markers still move, animate and step the
// sound timer in fn_802FDA78.
void un_802FD910(Cpu& cpu) { rt::write32(cpu, at::un_804D6D90, 1); }
void un_802FD91C(Cpu& cpu) { rt::write32(cpu, at::un_804D6D90, 0); }

// Takes the slot in r3, the side in r4 and the address of four colour bytes in r5, and claims the
// first free entry. A slot above 3, or one that already has a marker, changes nothing. The
// arguments are copied out first because the guest calls below reuse the registers.
void un_802FD928(Cpu& cpu) {
  const u32 s = cpu.regs.gpr[3] & 0xFF, side = cpu.regs.gpr[4], colour = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  if (s > 3) return;
  for (u32 i = 0; i < kEntries; ++i) {
    // The type is asked for again on each pass, so a slot that keeps reporting 1 goes through four
    // calls and gets no marker.
    if (call_args<at::un_802FD928, at::Player_GetPlayerSlotType>(cpu, s) == 1) continue;
    // `sides` says whether the entry is free and `slot_used` whether the player already has one;
    // testing both keeps a player to a single marker.
    if (side_of(cpu, i) != 0 || rt::read8(cpu, field(markers::slot_used + s)) != 0) continue;
    rt::write8(cpu, field(markers::slot_used + s), 1);
    rt::write8(cpu, field(markers::slots + i), u8(s));
    rt::write8(cpu, field(markers::sides + i), u8(side));
    for (u32 k = 0; k < kColourBytes; ++k)
      rt::write8(cpu, field(markers::colors + 4 * i + k), rt::read8(cpu, colour + k));
    return;
  }
}

// Frees the entry that holds the slot in r3. The `slots` byte keeps its old value, since an entry
// counts as free through `sides` alone; a match on such a leftover byte just clears what is
// already clear.
void un_802FD9D8(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3];
  for (u32 i = 0; i < kEntries; ++i) {
    if (rt::read8(cpu, field(markers::slots + i)) != (slot & 0xFF)) continue;
    rt::write8(cpu, field(markers::slot_used + (slot & 0xFF)), 0);
    rt::write8(cpu, field(markers::sides + i), 0);
  }
}

// Draw callback installed by un_802FE260. It passes the two incoming arguments on unchanged, or
// draws nothing while the hide word is nonzero.
void fn_802FDA4C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (rt::read32(cpu, at::un_804D6D90) == 0)
    call_from<at::fn_802FDA4C, at::TUL_GObj_JObjCallback>(cpu, {cpu.regs.gpr[3], cpu.regs.gpr[4]});
}

// The material colour record's bytes, its address read again for each.
void material_set_color(Cpu& cpu, u32 mobj, u32 colour) {
  // Bytes 4 to 7 of the colour record are replaced; its first four bytes stay as they are.
  for (u32 k = 0; k < kColourBytes; ++k)
    rt::write8(cpu, rt::read32(cpu, mobj + kMObjColour) + 4 + k, rt::read8(cpu, colour + k));
}

// The `nth` display object of the joint's first child, walked from the joint.
u32 child_dobj(Cpu& cpu, u32 joint, u32 nth) {
  u32 dobj = rt::read32(cpu, rt::read32(cpu, joint + tul_jobj::child) + kJointDObj);
  for (u32 k = 0; k < nth; ++k) dobj = rt::read32(cpu, dobj + kDObjNext);
  return dobj;
}

// The leader's side advances the sound timer; the sound plays at 0.
void step_sound(Cpu& cpu, u32 n, u32 side) {
  // The byte is read as signed, so the stored 255 becomes -1, the value tested for "no leader".
  const i32 owner = i32(i8(rt::read8(cpu, field(markers::sound_owner))));
  // The first shown marker to run becomes the leader and leaves without touching the timer. The
  // timer is still 0, so the sound starts with the next step, which can be another marker on that
  // side in the same frame.
  if (owner == -1) {
    rt::write8(cpu, field(markers::sound_owner), u8(n));
    return;
  }
  // Each marker on the leader's side passes this test, so two markers there advance the timer
  // twice a frame. If the leader's entry is freed its side reads 0, which matches neither 1 nor 2,
  // and the timer stands still until that entry is taken again or no marker is left.
  if (rt::read8(cpu, field(markers::sides) + u32(owner)) != side) return;
  // Muting skips only the call; the timer goes on counting.
  if (rt::read8(cpu, field(markers::sound_timer)) == 0 && rt::read8(cpu, field(markers::muted)) == 0)
    call_args<at::fn_802FDA78, at::lbAudioAx_80024030>(cpu, kSound);
  rt::write8(cpu, field(markers::sound_timer), u8((rt::read8(cpu, field(markers::sound_timer)) + 1) % kSoundPeriod));
}

// Per-frame step of one marker. It undoes any parking, tints the model, then either places the
// marker within its side's stack or parks it. Positions are worked out anew each time from
// `sides`, so a marker added or removed makes the others close up without further bookkeeping.
void fn_802FDA78(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 88);
  // The stack pointer is read after the frame is entered, so the table lies in this function's own
  // frame.
  const u32 bases = cpu.regs.gpr[1] + kStackBases;
  for (u32 k = 0; k < kEntries; ++k) store_f32(cpu, bases + 4 * k, ppc::frsp(kStackBase[k]));
  const u32 j = rt::read32(cpu, gobj + kGObjJoint);
  const u32 n = rt::read8(cpu, rt::read32(cpu, gobj + kGObjUserData));
  // Depth goes back to 0 first, because a marker that was free until now still has the parked
  // depth.
  set_joint_single<at::fn_802FDA78, 0, 0>(cpu, kTexts, j, tul_jobj::translate + 8, 0.0, 962);
  const u32 colour = field(markers::colors + 4 * n);
  // The loaded model needs a first child with at least three display objects, each with a
  // material, since the walk does not test for null.
  for (u32 d = 0; d < 3; ++d) material_set_color(cpu, rt::read32(cpu, child_dobj(cpu, j, d) + kDObjMObj), colour);
  bool any = false;
  for (u32 i = 0; i < kEntries; ++i) any = any || side_of(cpu, i) != 0;
  // With no entry taken, the leader and timer are reset, so the next marker to appear starts the
  // sound from the beginning.
  if (!any) {
    rt::write8(cpu, field(markers::sound_owner), kNoOwner);
    rt::write8(cpu, field(markers::sound_timer), 0);
  }
  const u32 v = side_of(cpu, n);
  if (v == 1 || v == 2) {
    step_sound(cpu, n, v);
    u32 before = 0, total = 0;
    // The marker counts itself, so `total` is at least 1. With entries 0, 2 and 3 on one side,
    // entry 2 gets total 3 and before 1, hence y = 2.6 * 1 - 2.6 = 0, the middle of the stack.
    for (u32 i = 0; i < kEntries; ++i) {
      if (side_of(cpu, i) != v) continue;
      total += 1;
      if (i < n) before += 1;
    }
    set_joint_euler<at::fn_802FDA78, 1, 1>(cpu, kTexts, j, 2, v == 2 ? ppc::frsp(kFacingLeft) : 0.0, 681);
    const f64 base = f32_at(cpu, bases + 4 * (total == 0 ? 0 : total - 1));
    // A fused multiply-add rounds once, to single precision; a separate multiply and add could
    // differ in the last bit.
    const f64 y = ppc::fmadds(ppc::frsp(kSpacing), f64(before), base);
    set_joint_single<at::fn_802FDA78, 2, 3>(cpu, kTexts, j, tul_jobj::translate + 4, y, 947);
    set_joint_single<at::fn_802FDA78, 3, 4>(cpu, kTexts, j, tul_jobj::translate, v == 2 ? kSideX : -kSideX, 932);
  } else if (v == 0) {
    // A free marker is moved far away in depth instead of being destroyed, so its object can be
    // reused by the next registration.
    set_joint_single<at::fn_802FDA78, 4, 5>(cpu, kTexts, j, tul_jobj::translate + 8, kParkedZ, 962);
  }
  call_args<at::fn_802FDA78, at::TUL_JObjAnimAll>(cpu, j);
}

// Builds the four marker objects with their entries free. The section must be loaded before the
// loop, which takes the joint description from it.
void un_802FE260(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::write32(cpu, at::un_804D6D90, 0);
  // ifAll_GetArchive returns the address of the archive pointer, so one more read is needed.
  const u32 archive = rt::read32(cpu, call_from<at::un_802FE260, at::ifAll_GetArchive>(cpu));
  clear_float_args_flag(cpu);
  call_args<at::un_802FE260, at::lbArchive_LoadSections>(cpu, archive, at::un_804A1F10, at::un_803F99F0, 0);
  for (u32 i = 0; i < kEntries; ++i) {
    const u32 g = call_args<at::un_802FE260, at::GObj_Create>(cpu, 14, 15, 0);
    // Two reads lead from the section word to the set, and the set's first word is the joint
    // description.
    const u32 set = rt::read32(cpu, rt::read32(cpu, field(markers::section)));
    const u32 j = call_args<at::un_802FE260, at::TUL_JObjLoadJoint>(cpu, rt::read32(cpu, set));
    rt::write32(cpu, g + kGObjUserData, at::un_804DDBA8 + i);
    call_args<at::un_802FE260, at::TUL_GObjObject_80390A70>(cpu, g, rt::read8(cpu, at::TUL_GObj_JObjKind), j);
    call_args<at::un_802FE260, at::GObj_SetupGXLink>(cpu, g, at::fn_802FDA4C, 11, 0);
    call_args<at::un_802FE260, at::gm_8016895C>(cpu, j, rt::read32(cpu, rt::read32(cpu, field(markers::section))),
                                                0);
    call_args<at::un_802FE260, at::TUL_GObj_SetupProc>(cpu, g, at::fn_802FDA78, 17);
    // The animation request takes its start frame in the first float register; the TUL_JObjAnimAll
    // call after it applies frame 0 before the first step runs.
    set_fpr(cpu.regs, 1, 0.0);
    call_args<at::un_802FE260, at::TUL_JObjReqAnimAll>(cpu, j);
    call_args<at::un_802FE260, at::TUL_JObjAnimAll>(cpu, j);
    rt::write8(cpu, field(markers::slot_used + i), 0);
    rt::write8(cpu, field(markers::sides + i), 0);
    rt::write32(cpu, field(markers::gobjs + 4 * i), g);
  }
  rt::write8(cpu, field(markers::sound_owner), kNoOwner);
  rt::write8(cpu, field(markers::sound_timer), 0);
  // Asked for once, here; a later change of the answer has no effect until the markers are built
  // again.
  rt::write8(cpu, field(markers::muted), u8(call_from<at::un_802FE260, at::gm_8016B124>(cpu)));
}

// Frees the objects and zeroes their words, so a second call finds nothing to free. Sides, slots
// and sound state are left for un_802FE260 to reset.
void un_802FE390(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  for (u32 i = 0; i < kEntries; ++i) {
    const u32 slot = field(markers::gobjs + 4 * i);
    if (rt::read32(cpu, slot) == 0) continue;
    call_args<at::un_802FE390, at::TUL_GObjFree>(cpu, rt::read32(cpu, slot));
    rt::write32(cpu, slot, 0);
  }
}

constexpr Port kPorts[] = {
    {at::un_802FD910, un_802FD910, rt::return_kind::none}, {at::un_802FD91C, un_802FD91C, rt::return_kind::none},
    {at::un_802FD928, un_802FD928, rt::return_kind::none}, {at::un_802FD9D8, un_802FD9D8, rt::return_kind::none},
    {at::fn_802FDA4C, fn_802FDA4C, rt::return_kind::none}, {at::fn_802FDA78, fn_802FDA78, rt::return_kind::none},
    {at::un_802FE260, un_802FE260, rt::return_kind::none}, {at::un_802FE390, un_802FE390, rt::return_kind::none},
};
// A new port has to be inserted at its place in address order, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_if_if_2FD9
