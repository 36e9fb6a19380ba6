// What the mushroom size changes share: the scale and what follows it, the
// guards of a change, the fall to end one in the air, the grab release, the
// blend animation of the scale, the sounds, the velocity snapshot and its
// ground and air edits; and the screw item test of the jumps.
#include "game/port.h"
#include "game/flag_bit.h"
#include "game/records/fighter.h"
#include "game/records/size_change_state.h"
#include "game/records/tul_jobj.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/held_item_kind.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_ft_ft_0D27 {
namespace {

namespace at {
constexpr u32 ftCo_800D2770 = 0x800D2770;
constexpr u32 ftCo_800D27C4 = 0x800D27C4;
constexpr u32 fn_800D2818 = 0x800D2818;
constexpr u32 fn_800D2890 = 0x800D2890;
constexpr u32 fn_800D290C = 0x800D290C;
constexpr u32 fn_800D299C = 0x800D299C;
constexpr u32 fn_800D2A3C = 0x800D2A3C;
constexpr u32 fn_800D2AD8 = 0x800D2AD8;
constexpr u32 fn_800D2B04 = 0x800D2B04;
constexpr u32 fn_800D2B30 = 0x800D2B30;
constexpr u32 fn_800D2BF8 = 0x800D2BF8;
constexpr u32 fn_800D2CA0 = 0x800D2CA0;
constexpr u32 fn_800D2CD4 = 0x800D2CD4;
constexpr u32 ft_800D2D0C = 0x800D2D0C;

constexpr u32 ftAnim_80070734 = 0x80070734;
constexpr u32 ftCamera_80076064 = 0x80076064;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007DB58 = 0x8007DB58;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ft_80081C88 = 0x80081C88;
constexpr u32 ftLib_SetScale = 0x800866A4;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftCo_800968C8 = 0x800968C8;
constexpr u32 ftCo_8009750C = 0x8009750C;
constexpr u32 ftCo_800D105C = 0x800D105C;
constexpr u32 ftCo_800DA698 = 0x800DA698;
constexpr u32 ftCo_CaptureCut_Enter = 0x800DC750;
constexpr u32 it_80293660 = 0x80293660;
constexpr u32 TUL_AObjGetFlags = 0x80364004;
constexpr u32 TUL_JObjAddAnim = 0x8036FA10;
constexpr u32 TUL_JObjAnim = 0x80370780;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 __assert = 0x80388220;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;
namespace ss = size_change_state;

// Both guards below refuse a fighter in this state before they look at its status code.
constexpr u32 kBarredState = 325;
// The range is inclusive at both ends, so 314 and 321 themselves count as size-change states.
constexpr u32 kFirstSizeChangeState = 314;
constexpr u32 kLastSizeChangeState = 321;
constexpr u32 kScrewItemKind = 30;
constexpr u32 kGrowSound = 284;
constexpr u32 kShrinkSound = 285;
constexpr u32 kSoundVolume = 127;
constexpr u32 kSoundPan = 64;
constexpr u32 kAnimEnded = 0x40000000;
constexpr u32 kSizeChangeJointDesc = 0x803C6FF0;
constexpr u32 kAssertFile = 0x804D3CD8;
constexpr u32 kAssertExpression = 0x804D3CE0;
constexpr u32 kAssertLine = 875;

// The top four bits of the status byte.
u32 status_code(Cpu& cpu, u32 fp) { return u32(rt::read8(cpu, fp + f::status_nibble_byte)) >> 4; }
// This bit sits in the low half of the byte whose top four bits form the status code, so the two
// can be tested independently.
constexpr FlagBit kStatusEndAllowed{f::status_nibble_byte, 0x08};

// The id is made signed because the guards compare it with the ends of a range.
i32 state_of(Cpu& cpu, u32 fp) { return i32(rt::read32(cpu, fp + f::motion_state_id)); }

// Takes the new scale in f1. It is read before any call, since calls reuse that register, and
// rounded to single precision before ftLib_SetScale gets it. The last call is given the scale read
// back from the fighter, not the argument, so it works with whatever value the earlier steps left
// there.
void ftCo_800D2770(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D2770;
  rt::Regs& r = cpu.regs;
  const f64 scale = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  set_fpr(r, 1, ppc::frsp(scale));
  call_from<self, at::ftLib_SetScale>(cpu, {gobj});
  call_from<self, at::ftCo_800D105C>(cpu, {gobj});
  call_from<self, at::ftCamera_80076064>(cpu, {fp});
  set_fpr(r, 1, f32_at(cpu, fp + f::scale));
  call_from<self, at::ft_80081C88>(cpu, {gobj});
}

// Takes the fighter record itself in r3, not its GObj. The answer is 0 in state 325 or with status
// code 12 or 13, else 1. A status byte of 0xC8, for example, shifts down to code 12 and gives 0.
void ftCo_800D27C4(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  if (state_of(cpu, fp) == i32(kBarredState)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 code = status_code(cpu, fp);
  cpu.regs.gpr[3] = code == 12 || code == 13 ? 0 : 1;
}

// The stricter guard: besides state 325 it refuses a fighter already in states 314 to 321, so a
// change cannot start on top of another. Codes 0 and 5 pass outright, while other codes need the
// 0x08 bit: byte 0x38 is code 3 with the bit set and gives 1, byte 0x30 gives 0.
void fn_800D2818(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  const i32 state = state_of(cpu, fp);
  if (state == i32(kBarredState) || (state >= i32(kFirstSizeChangeState) && state <= i32(kLastSizeChangeState))) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 code = status_code(cpu, fp);
  if (code == 0 || code == 5) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  cpu.regs.gpr[3] = flag(cpu, fp, kStatusEndAllowed) ? 1 : 0;
}

// Picks the fall by the state in r4 and stores the entry's address in the fighter without calling
// it. State 32 gets the aerial fall; states 35 and 146 get ftCo_800968C8, as does state 370,
// though for kind 9 alone. Any other state keeps the plain fall.
void fn_800D2890(Cpu& cpu) {
  constexpr u32 kKindWithOwnFall = 9;
  const u32 gobj = cpu.regs.gpr[3], previous = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 kind = rt::read32(cpu, fp + f::kind);
  u32 entry = c::ftCo_Fall_Enter;
  if (previous == 32)
    entry = c::ftCo_FallAerial_Enter;
  else if (previous == 35 || previous == 146 || (previous == 370 && kind == kKindWithOwnFall))
    entry = at::ftCo_800968C8;
  rt::write32(cpu, fp + ss::fall_entry, entry);
}

// Frees the fighter first and then, if grab_holder is set, the other side. The flag decides who
// gets the capture cut: when set it is the other fighter, when clear it is this one, and the other
// goes through ftCo_800DA698 instead.
void fn_800D290C(Cpu& cpu) {
  constexpr u32 self = at::fn_800D290C;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007DB58, 0>(cpu, {gobj});
  call_from<self, at::ftCo_8009750C>(cpu, {gobj});
  const u32 other = rt::read32(cpu, fp + f::grab_holder);
  if (other == 0) return;
  if (flag(cpu, fp, f::life_flag_a)) {
    call_from<self, at::ftCo_CaptureCut_Enter, 0>(cpu, {other});
  } else {
    call_from<self, at::ftCo_CaptureCut_Enter, 1>(cpu, {gobj});
    call_from<self, at::ftCo_800DA698>(cpu, {other, 0});
  }
  call_from<self, at::ftCommon_8007DB58, 1>(cpu, {other});
}

// Prepares the blend that fn_800D2A3C steps through, so it has to run first. The two scales arrive
// in f1 and f2 and are saved at once, because the calls below overwrite those registers.
void fn_800D299C(Cpu& cpu) {
  constexpr u32 self = at::fn_800D299C;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], index = r.gpr[4];
  const f64 from = r.fpr[1].ps0, to = r.fpr[2].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The helper joint is loaded on first use and kept in the fighter, so later size changes reuse
  // it and just receive a new animation.
  if (rt::read32(cpu, fp + f::x2184_jobj) == 0)
    rt::write32(cpu, fp + f::x2184_jobj, call_from<self, at::TUL_JObjLoadJoint>(cpu, {kSizeChangeJointDesc}));
  store_f32(cpu, fp + ss::from_scale, from);
  store_f32(cpu, fp + ss::to_scale, to);
  const u32 anim = call_from<self, at::it_80293660>(cpu, {index});
  call_from<self, at::TUL_JObjAddAnim>(cpu, {rt::read32(cpu, fp + f::x2184_jobj), anim, 0, 0});
  // The 0.0 is the float argument of the next call and must be set directly before it. The
  // animation is then run once, so the joint already carries its first values.
  set_fpr(r, 1, 0.0);
  call_from<self, at::ftAnim_80070734>(cpu, {rt::read32(cpu, fp + f::x2184_jobj)});
  call_from<self, at::TUL_JObjAnim>(cpu, {rt::read32(cpu, fp + f::x2184_jobj)});
}

// Advances the helper joint by one step and uses its x scale as the blend weight. Returns 1 while
// the animation runs and 0 once its end flag is set; the scale has already been applied by then,
// so the last step is not lost.
void fn_800D2A3C(Cpu& cpu) {
  constexpr u32 self = at::fn_800D2A3C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::TUL_JObjAnim>(cpu, {rt::read32(cpu, fp + f::x2184_jobj)});
  const u32 joint = rt::read32(cpu, fp + f::x2184_jobj);
  if (joint == 0) call_from<self, at::__assert>(cpu, {kAssertFile, kAssertLine, kAssertExpression});
  const f64 t = f32_at(cpu, joint + tul_jobj::scale);
  const f64 from = f32_at(cpu, fp + ss::from_scale), to = f32_at(cpu, fp + ss::to_scale);
  // Computes t * (to - from) + from. Going from 1.0 to 2.0 with t at 0.25 gives 1.25. The weight
  // is not clamped, so an animated value of 1.2 would overshoot to 2.2.
  set_fpr(r, 1, ppc::fmadds(t, ppc::fsubs(to, from), from));
  call_from<self, at::ftLib_SetScale>(cpu, {gobj});
  const u32 aobj = rt::read32(cpu, rt::read32(cpu, fp + f::x2184_jobj) + tul_jobj::aobj);
  r.gpr[3] = (call_from<self, at::TUL_AObjGetFlags>(cpu, {aobj}) & kAnimEnded) == 0 ? 1 : 0;
}

// Self is the port's own address, which lets both sounds share this body. r3 is handed on
// unchanged and must be the fighter record, not the GObj.
template <u32 Self, u32 Sound>
void size_change_sound(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  call_from<Self, at::ft_PlaySFX>(cpu, {cpu.regs.gpr[3], Sound, kSoundVolume, kSoundPan});
}

// Live velocity fields and their places in the snapshot, in copy order.
struct SavedField {
  // Both places are offsets from the fighter record. A vector entry covers three floats, 12 bytes;
  // the others are one float.
  u32 live;
  u32 saved;
  bool vector;
};
// Saving and restoring both walk this table, so a field added here is handled in both directions
// and the two cannot drift apart.
constexpr SavedField kSnapshot[] = {
    {f::ground_vel_add_a, ss::saved_ground_vel_add_a, false},
    {f::ground_vel_add_b, ss::saved_ground_vel_add_b, false},
    {f::self_vel_delta, ss::saved_self_vel_delta, true},
    {f::ground_vel, ss::saved_ground_vel, false},
    {f::self_vel, ss::saved_self_vel, true},
    {f::ground_kb_vel, ss::saved_ground_kb_vel, false},
    {f::kb_vel, ss::saved_kb_vel, true},
    {f::ground_shield_kb_vel, ss::saved_ground_shield_kb_vel, false},
    {f::shield_kb_vel, ss::saved_shield_kb_vel, true},
    {f::pending_pos_delta, ss::saved_pending_pos_delta, true},
};

// Vectors are moved as raw words, single values through a float load and store.
void copy_field(Cpu& cpu, u32 to, u32 from, bool vector) {
  if (vector)
    copy_words(cpu, to, from, 12);
  else
    store_f32(cpu, to, f32_at(cpu, from));
}

// The copy comes before the call, so the snapshot holds the velocities as they stood on entry,
// whatever the call does to the live ones.
void fn_800D2B30(Cpu& cpu) {
  constexpr u32 self = at::fn_800D2B30;
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  for (const SavedField& s : kSnapshot) copy_field(cpu, fp + s.saved, fp + s.live, s.vector);
  call_from<self, at::ftCommon_8007E2FC>(cpu, {rt::read32(cpu, fp + f::gobj)});
}

// The inverse of fn_800D2B30, with source and target swapped. It brings back the saved values
// including the edits made by fn_800D2CA0 or fn_800D2CD4 in between, so a snapshot must have been
// taken before.
void fn_800D2BF8(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  for (const SavedField& s : kSnapshot) copy_field(cpu, fp + s.live, fp + s.saved, s.vector);
}

// Landed: the saved ground speed becomes the saved horizontal air speed.
void fn_800D2CA0(Cpu& cpu) {
  constexpr u32 self = at::fn_800D2CA0;
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 fp = cpu.regs.gpr[3];
  call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  // The offset without an addition is the vector's x component. The edit goes to the snapshot, so
  // it reaches the live ground speed when fn_800D2BF8 restores.
  store_f32(cpu, fp + ss::saved_ground_vel, f32_at(cpu, fp + ss::saved_self_vel));
}

// Left the ground: no saved ground speed, no saved vertical delta.
void fn_800D2CD4(Cpu& cpu) {
  constexpr u32 self = at::fn_800D2CD4;
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 fp = cpu.regs.gpr[3];
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  store_f32(cpu, fp + ss::saved_ground_vel, 0.0);
  // The +4 selects the y component; the saved x and z of the delta are kept.
  store_f32(cpu, fp + ss::saved_self_vel_delta + 4, 0.0);
}

// Ports marked r3 leave a result for the caller there; the others promise none.
constexpr game::Port kPorts[] = {
    {at::ftCo_800D2770, ftCo_800D2770, rt::return_kind::none},
    {at::ftCo_800D27C4, ftCo_800D27C4, rt::return_kind::r3},
    {at::fn_800D2818, fn_800D2818, rt::return_kind::r3},
    {at::fn_800D2890, fn_800D2890, rt::return_kind::none},
    {at::fn_800D290C, fn_800D290C, rt::return_kind::none},
    {at::fn_800D299C, fn_800D299C, rt::return_kind::none},
    {at::fn_800D2A3C, fn_800D2A3C, rt::return_kind::r3},
    {at::fn_800D2AD8, size_change_sound<at::fn_800D2AD8, kGrowSound>, rt::return_kind::none},
    {at::fn_800D2B04, size_change_sound<at::fn_800D2B04, kShrinkSound>, rt::return_kind::none},
    {at::fn_800D2B30, fn_800D2B30, rt::return_kind::none},
    {at::fn_800D2BF8, fn_800D2BF8, rt::return_kind::none},
    {at::fn_800D2CA0, fn_800D2CA0, rt::return_kind::none},
    {at::fn_800D2CD4, fn_800D2CD4, rt::return_kind::none},
    {at::ft_800D2D0C, holds_item_of_kind<at::ft_800D2D0C, kScrewItemKind>, rt::return_kind::r3},
};
// The table must stay sorted by address, so a new port goes in at its address and not at the end,
// or the build stops here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_0D27
