// The tournament screens' engine objects with the library's fixed scheduler
// settings (cameras, the light, the text canvas, models), the frame shown
// by a joint tree, and the bracket camera's field of view and aim.
#include "game/records/tournament.h"
#include "game/records/gobj.h"
#include "game/shared/fpr_value.h"
#include "game/shared/inline_joint_steps.h"
#include "game/tu/vantor__gm__gmtoulib/addresses.h"
#include "game/tu/vantor__gm__gmtoulib/ports.h"
#include "ppc/fp_convert.h"

namespace korv::game::tu::u_vantor_gm_gmtoulib {

namespace td = tournament::data;

namespace {

// Builds the screens' objects and aims the bracket camera for guest callers, taking arguments from
// r3 upward and f1 upward and returning a new object in r3. Each builder creates an object, loads
// what it shows, attaches that and links it for drawing. The view functions work on the camera
// whose address is kept at lbl_803D9DD0, so that word must be set before they are called.
// Arguments needed later are copied out of the registers first, because guest calls reuse them.
constexpr u32 kHidden = 0x10;
constexpr u32 kVector = 20;  // r1 offset of the aim's vector
// The eye's distance behind the point the bracket camera looks at.
constexpr f64 kEyeDistance = 415.69219970703125;

// Priority serves twice, for creating the object and for its drawing link. The mask is a set of
// bits: 7 has bits 0 to 2, 10 has bits 1 and 3.
struct CameraObject {
  u32 classifier, plink, priority;
  u64 mask;
};

template <u32 Self>
void make_camera_object(Cpu& cpu, const CameraObject& c) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  // Creating the object returns its address in r3, where the descriptor came in, so the descriptor
  // is saved first.
  const u32 desc = cpu.regs.gpr[3];
  const u32 g = call_from<Self, at::GObj_Create>(cpu, {c.classifier, c.plink, c.priority});
  const u32 camera = call_from<Self, at::TUL_CObjLoadDesc>(cpu, {desc});
  call_from<Self, at::TUL_GObjObject_80390A70>(cpu, {g, rt::read8(cpu, at::TUL_GObj_CameraKind), camera});
  call_from<Self, at::GObj_SetupGXLinkMax>(cpu, {g, at::TUL_GObj_803910D8, c.priority});
  rt::write64(cpu, g + tul_gobj::gx_link_mask, c.mask);
  cpu.regs.gpr[3] = g;
}

u32 bracket_camera(Cpu& cpu) { return rt::read32(cpu, at::lbl_803D9DD0); }

// K is the call site number: fn_80190520 uses site 0 for this default view and site 1 for its own
// aim.
template <u32 Self, u32 K>
void default_view(Cpu& cpu) {
  call_from<Self, at::TUL_CObjSetInterest, K>(cpu, {bracket_camera(cpu), at::default_interest_803D9E0C});
  call_from<Self, at::TUL_CObjSetEyePosition, K>(cpu, {bracket_camera(cpu), at::default_eye_803D9DF8});
}

// Tests the value cut toward zero, so 0.9 and -0.5 count as zero while 1.0 and -1.0 do not.
bool whole_part_zero(f64 v) { return ppc::truncate_to_i32(v) == 0; }

}  // namespace

void fn_80190174(Cpu& cpu) { make_camera_object<at::fn_80190174>(cpu, {19, 18, 0, 7}); }

void fn_801901F8(Cpu& cpu) { make_camera_object<at::fn_801901F8>(cpu, {19, 21, 2, 10}); }

void fn_8019027C(Cpu& cpu) {
  constexpr u32 self = at::fn_8019027C;
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 list = cpu.regs.gpr[3];
  const u32 g = call_from<self, at::GObj_Create>(cpu, {11, 26, 0});
  const u32 lights = call_from<self, at::lb_80011AC4>(cpu, {list});
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {g, rt::read8(cpu, at::TUL_GObj_LightKind), lights});
  call_from<self, at::GObj_SetupGXLink>(cpu, {g, at::TUL_GObj_LObjCallback, 1, 0});
}

void fn_801902F0(Cpu& cpu) {
  constexpr u32 self = at::fn_801902F0;
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 camera = cpu.regs.gpr[3];
  call_from<self, at::TUL_SisLib_803A5E70>(cpu);
  // The camera is handed to the canvas only when the record's w1c is nonzero; otherwise 0 goes in
  // its place.
  const u32 own = rt::read32(cpu, td::address + td::w1c) != 0 ? camera : 0;
  const u32 canvas = call_from<self, at::TUL_SisLib_803A611C>(cpu, {0, own, 9, 18, 0, 3, 0, 19});
  rt::write32(cpu, at::lbl_804D663C, canvas);
}

void fn_8019035C(Cpu& cpu) {
  constexpr u32 self = at::fn_8019035C;
  rt::Regs& r = cpu.regs;
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 hide = r.gpr[3], models = r.gpr[4], set = r.gpr[5], plink = r.gpr[6], gxlink = r.gpr[7];
  const u32 animate = r.gpr[8], proc = r.gpr[9];
  // Kept because the calls before the animation request may overwrite f1; it is put back just
  // before that request.
  const rt::Fpr start = r.fpr[1];
  // Both link numbers are cut to their low byte, so 0x112 would act as 0x12.
  const u32 g = call_from<self, at::GObj_Create>(cpu, {14, plink & 0xFF, 0});
  // The first word at models is the joint description; the whole set is passed on again below for
  // the animations.
  const u32 joint = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, models)});
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {g, rt::read8(cpu, at::TUL_GObj_JObjKind), joint});
  call_from<self, at::GObj_SetupGXLink>(cpu, {g, at::TUL_GObj_JObjCallback, gxlink & 0xFF, 0});
  if (proc != 0) call_from<self, at::TUL_GObj_SetupProc>(cpu, {g, proc, 0});
  // hide counts only together with animate: a model without animation is never hidden here. The
  // animation is added first, then the start frame requested and applied.
  if (animate != 0) {
    call_from<self, at::gm_8016895C>(cpu, {joint, models, set});
    r.fpr[1] = start;
    call_from<self, at::TUL_JObjReqAnimAll>(cpu, {joint});
    call_from<self, at::TUL_JObjAnimAll>(cpu, {joint});
    if (hide != 0) call_from<self, at::TUL_JObjSetFlagsAll>(cpu, {joint, kHidden});
  }
  r.gpr[3] = g;
}

void fn_8019044C(Cpu& cpu) {
  constexpr u32 self = at::fn_8019044C;
  rt::Regs& r = cpu.regs;
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 joint = r.gpr[3];
  // The requested frame travels in f1, so it must be in place before the first call; the second
  // call then applies it to the tree.
  set_fpr(r, 1, joint_component(r.fpr[1].ps0));
  call_from<self, at::TUL_JObjReqAnimAll>(cpu, {joint});
  call_from<self, at::TUL_JObjAnimAll>(cpu, {joint});
}

void fn_80190480(Cpu& cpu) {
  constexpr u32 self = at::fn_80190480;
  rt::Regs& r = cpu.regs;
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const f64 fov = r.fpr[1].ps0;
  // A field of view below 1 in size selects the default: 0.5 does, 30 is used as given.
  set_fpr(r, 1, whole_part_zero(fov) ? f32_at(cpu, at::default_fov_803D9DF0) : ppc::frsp(fov));
  call_from<self, at::TUL_CObjSetFov>(cpu, {bracket_camera(cpu)});
}

void fn_801904D0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  default_view<at::fn_801904D0, 0>(cpu);
}

void fn_80190520(Cpu& cpu) {
  constexpr u32 self = at::fn_80190520;
  const rt::Regs& r = cpu.regs;
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const f64 x = r.fpr[1].ps0, y = r.fpr[2].ps0, z = r.fpr[3].ps0;
  // All three must be zero in their whole part: (0.9, 0, -0.5) gives the default view, (0, 0,
  // -150) is a real aim.
  if (whole_part_zero(x) && whole_part_zero(y) && whole_part_zero(z)) {
    default_view<self, 0>(cpu);
    return;
  }
  // r1 is read after the frame is entered, so the vector lies in this function's own stack frame.
  const u32 v = r.gpr[1] + kVector;
  store_f32(cpu, v, x);
  store_f32(cpu, v + 4, y);
  store_f32(cpu, v + 8, z);
  call_from<self, at::TUL_CObjSetInterest, 1>(cpu, {bracket_camera(cpu), v});
  // The vector is used again with only z changed, so the eye sits straight behind the point: z
  // -150 puts it at about 265.69.
  store_f32(cpu, v + 8, ppc::fadds(kEyeDistance, z));
  call_from<self, at::TUL_CObjSetEyePosition, 1>(cpu, {bracket_camera(cpu), v});
}

}  // namespace korv::game::tu::u_vantor_gm_gmtoulib
