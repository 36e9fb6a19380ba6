// The stage hazard warning of the HUD: one model a stage creates from its
// own model set, shown for a given number of frames and hidden by the HUD.
#include "game/port.h"
#include "game/records/tul_jobj.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_if_ifhazard {
namespace {

namespace at {
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 un_802FD604 = 0x802FD604;
constexpr u32 un_802FD65C = 0x802FD65C;
constexpr u32 un_802FD668 = 0x802FD668;
constexpr u32 un_802FD674 = 0x802FD674;
constexpr u32 fn_802FD680 = 0x802FD680;
constexpr u32 fn_802FD6CC = 0x802FD6CC;
constexpr u32 un_802FD704 = 0x802FD704;
constexpr u32 un_802FD708 = 0x802FD708;
constexpr u32 un_802FD8A0 = 0x802FD8A0;
constexpr u32 un_802FD8C4 = 0x802FD8C4;
constexpr u32 un_802FD8E8 = 0x802FD8E8;
constexpr u32 un_802FD90C = 0x802FD90C;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 un_804D5810 = 0x804D5810;  // the joint header's file name
constexpr u32 un_804D5818 = 0x804D5818;  // its null-joint expression
constexpr u32 un_804D581C = 0x804D581C;  // its null-vector expression
constexpr u32 un_804D6D80 = 0x804D6D80;  // the warning's object
constexpr u32 un_804D6D84 = 0x804D6D84;  // frames it still shows
// Active and hidden are separate words, and the model is drawn only when this one is nonzero and
// the next is zero.
constexpr u32 un_804D6D88 = 0x804D6D88;  // 1 while active
constexpr u32 un_804D6D8C = 0x804D6D8C;  // 1 while the HUD hides it
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

constexpr u32 kGObjJoint = 0x28;
// The vector takes bytes 16 to 27 of the 48-byte frame that un_802FD708 enters.
constexpr u32 kLocalVector = 16;
constexpr f64 kModeZeroShift = 18.0;
constexpr JointHeaderTexts kTexts{at::un_804D5810, at::un_804D5818, 0};

// Shows the warning for the number of frames in r3, with its animation restarted from frame 0. The
// model must exist already, since its joint is read through the stored object. With 0 frames the
// countdown never runs, so the warning stays until un_802FD65C ends it.
void un_802FD604(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 frames = cpu.regs.gpr[3];
  const u32 joint = rt::read32(cpu, rt::read32(cpu, at::un_804D6D80) + kGObjJoint);
  set_fpr(cpu.regs, 1, 0.0);
  call_args<at::un_802FD604, at::TUL_JObjReqAnimAll>(cpu, joint);
  call_args<at::un_802FD604, at::TUL_JObjAnimAll>(cpu, joint);
  rt::write32(cpu, at::un_804D6D84, frames);
  rt::write32(cpu, at::un_804D6D88, 1);
}

// Ends the warning at once, whatever is left of its frame count.
void un_802FD65C(Cpu& cpu) { rt::write32(cpu, at::un_804D6D88, 0); }
// Hiding leaves the active flag and the countdown alone: a warning hidden for 20 of its 60 frames
// has used up those 20 when it is shown again.
void un_802FD668(Cpu& cpu) { rt::write32(cpu, at::un_804D6D8C, 1); }
void un_802FD674(Cpu& cpu) { rt::write32(cpu, at::un_804D6D8C, 0); }

// Per-frame proc. It counts down and clears the active flag on reaching 0: after a start with 2
// frames, the first run leaves 1 and the second leaves 0 and ends the warning.
void fn_802FD680(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 joint = rt::read32(cpu, cpu.regs.gpr[3] + kGObjJoint);
  // Testing for 0 first keeps the unsigned count from wrapping round.
  if (rt::read32(cpu, at::un_804D6D84) != 0) {
    rt::write32(cpu, at::un_804D6D84, rt::read32(cpu, at::un_804D6D84) - 1);
    if (rt::read32(cpu, at::un_804D6D84) == 0) rt::write32(cpu, at::un_804D6D88, 0);
  }
  // The animation advances on every run, even while the warning is hidden or inactive, because
  // only drawing is suppressed.
  call_args<at::fn_802FD680, at::TUL_JObjAnimAll>(cpu, joint);
}

// Draw callback that stands in front of the usual joint callback and hands on its two arguments
// only when the warning is active and not hidden.
void fn_802FD6CC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (rt::read32(cpu, at::un_804D6D8C) != 0 || rt::read32(cpu, at::un_804D6D88) == 0) return;
  call_from<at::fn_802FD6CC, at::TUL_GObj_JObjCallback>(cpu, {cpu.regs.gpr[3], cpu.regs.gpr[4]});
}

// Creates the warning from the model set in r3. It starts inactive, so nothing is drawn until
// un_802FD604 is called.
void un_802FD708(Cpu& cpu) {
  const u32 set = cpu.regs.gpr[3];
  const i32 mode = i32(cpu.regs.gpr[4]);
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = call_args<at::un_802FD708, at::GObj_Create>(cpu, 14, 15, 0);
  // The first word of the model set is the joint description.
  const u32 joint = call_args<at::un_802FD708, at::TUL_JObjLoadJoint>(cpu, rt::read32(cpu, set));
  call_args<at::un_802FD708, at::TUL_GObjObject_80390A70>(cpu, gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), joint);
  // Link 11 is bit 0x800, which the HUD camera's mask 0xD00 includes, so the warning is drawn by
  // that camera.
  call_args<at::un_802FD708, at::GObj_SetupGXLink>(cpu, gobj, at::fn_802FD6CC, 11, 0);
  call_args<at::un_802FD708, at::gm_8016895C>(cpu, joint, set, 0);
  call_args<at::un_802FD708, at::TUL_GObj_SetupProc>(cpu, gobj, at::fn_802FD680, 17);
  rt::write32(cpu, at::un_804D6D88, 0);
  rt::write32(cpu, at::un_804D6D8C, 0);
  // un_802FD604 reaches the model through this word, and a later creation replaces it.
  rt::write32(cpu, at::un_804D6D80, gobj);
  if (mode != 0) return;
  // The stage of mode 0 has its warning further right than the model puts it.
  const u32 vector = cpu.regs.gpr[1] + kLocalVector;
  get_joint_vector3<at::un_802FD708, 0>(cpu, kTexts, joint, tul_jobj::translate, vector, 979, 980, at::un_804D581C);
  // Only x changes: a joint at x = 5 moves to 23. The vector is read out and written back whole,
  // which keeps y and z.
  store_f32(cpu, vector, ppc::fadds(f32_at(cpu, vector), kModeZeroShift));
  set_joint_vector3<at::un_802FD708, 0, 2>(cpu, kTexts, joint, tul_jobj::translate, vector, 916, 917,
                                           at::un_804D581C);
}

// Shared body of the three creators: r3 passes through as the model set, and the mode replaces
// whatever was in r4.
template <u32 Self, u32 Mode>
void create_in_mode(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<Self, at::un_802FD708>(cpu, {cpu.regs.gpr[3], Mode});
}

void un_802FD8A0(Cpu& cpu) { create_in_mode<at::un_802FD8A0, 0>(cpu); }
// Modes 1 and 2 give the same result, as un_802FD708 tests only for 0.
void un_802FD8C4(Cpu& cpu) { create_in_mode<at::un_802FD8C4, 1>(cpu); }
void un_802FD8E8(Cpu& cpu) { create_in_mode<at::un_802FD8E8, 2>(cpu); }

constexpr Port kPorts[] = {
    {at::un_802FD604, un_802FD604, rt::return_kind::none},   {at::un_802FD65C, un_802FD65C, rt::return_kind::none},
    {at::un_802FD668, un_802FD668, rt::return_kind::none},   {at::un_802FD674, un_802FD674, rt::return_kind::none},
    {at::fn_802FD680, fn_802FD680, rt::return_kind::none},   {at::fn_802FD6CC, fn_802FD6CC, rt::return_kind::none},
    {at::un_802FD704, rt::empty_port, rt::return_kind::none}, {at::un_802FD708, un_802FD708, rt::return_kind::none},
    {at::un_802FD8A0, un_802FD8A0, rt::return_kind::none},   {at::un_802FD8C4, un_802FD8C4, rt::return_kind::none},
    {at::un_802FD8E8, un_802FD8E8, rt::return_kind::none},   {at::un_802FD90C, rt::empty_port, rt::return_kind::none},
};
// Sorted order covers the two empty ports as well, which keep their addresses callable for the
// HUD's set-up and freeing.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_if_ifhazard
