// Fighter lights: the shared light entity that builds and animates the stage
// light lists for fighters, each fighter's own light, aimed and coloured from
// its colour animation before its model is drawn, the per-material switch of
// the light set and the restore of the stage lights after the drawing.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/gobj.h"
#include "game/shared/colour_argument.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/stage_light_render.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_09F4 {
namespace {

namespace at {
constexpr u32 ftCo_8009F480 = 0x8009F480;
constexpr u32 ftCo_8009F4A4 = 0x8009F4A4;
constexpr u32 ftCo_8009F54C = 0x8009F54C;
constexpr u32 ftCo_8009F578 = 0x8009F578;
constexpr u32 ftCo_8009F5AC = 0x8009F5AC;
constexpr u32 ftCo_8009F75C = 0x8009F75C;
constexpr u32 ftCo_8009F7F8 = 0x8009F7F8;

// Guest routines called through call_from, whose first template argument names the calling routine
// and whose optional number tells repeated calls of one target apart.
constexpr u32 lb_8000CDC0 = 0x8000CDC0;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 ftCo_800C0658 = 0x800C0658;
constexpr u32 Ground_801C2374 = 0x801C2374;
constexpr u32 Ground_801C49B4 = 0x801C49B4;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 TUL_LObjSetFlags = 0x803653B4;
constexpr u32 TUL_LObjClearFlags = 0x803653CC;
constexpr u32 TUL_LObjAnimAll = 0x80365678;
constexpr u32 TUL_LObjReqAnimAll = 0x803656F8;
constexpr u32 TUL_LObjSetupInit = 0x80365F28;
constexpr u32 TUL_LObjAddCurrent = 0x803663B4;
constexpr u32 TUL_LObjSetCurrentAll = 0x803667A8;
constexpr u32 TUL_LObj_803668EC = 0x803668EC;
constexpr u32 TUL_LObjSetColor = 0x80366CA4;
constexpr u32 TUL_LObjSetPosition = 0x80366CE8;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;

// This is the address of a byte of data, not of a routine: ftCo_8009F4A4 reads it as the kind
// under which the light list is attached to its object.
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
}  // namespace at

namespace f = fighter;

// The unit's globals and guest data: the two stage light sets made for
// fighters, the descriptor of each fighter's own light, its fixed colour and
// the assertion texts of the root joint.
namespace data {
constexpr u32 kFixedColour = 0x803C57A0;
constexpr u32 kOwnLightDesc = 0x804D3B50;
constexpr u32 kSourceFile = 0x804D3B58;
constexpr u32 kNullJoint = 0x804D3B60;
// Both words hold list pointers, not the lists themselves. ftCo_8009F4A4 fills them, so it has to
// run before any fighter is lit.
constexpr u32 kStageLights = 0x804D6568;
constexpr u32 kColourLights = 0x804D656C;
}  // namespace data

// ColAnimState fields the lights read.
namespace slot {
constexpr u32 colour = 0x50;
// The last byte of the four-byte colour at 0x50, since 0x50 + 3 = 0x53. It is read alone when the
// fixed colour supplies the other three bytes.
constexpr u32 alpha = 0x53;
constexpr u32 yaw = 0x74;    // f32 degrees
constexpr u32 pitch = 0x78;  // f32 degrees
constexpr FlagBit kLightOn{0x7C, 0x40};
// Chooses more than the colour: it also decides which light set is made current and whether
// kOwnLightFlag is set on the fighter's light.
constexpr FlagBit kFixedColour{0x7C, 0x20};
}  // namespace slot

// A flag of the fighter, not of the slot. While it is clear, the light keeps its last direction
// and colour.
constexpr FlagBit kColourStepped = f::load_flag_f;
constexpr u32 kOwnLightFlag = 16;
// Bits of the single nearest to pi / 180. Widening this single, instead of writing a double
// constant, keeps the products rounded as single arithmetic gives them.
constexpr u32 kDegToRad = 0x3C8EFA35;
constexpr f64 kPi = 3.141592653589793;

u32 stage_lights(Cpu& cpu) { return rt::read32(cpu, sda_address(cpu, data::kStageLights)); }
u32 colour_lights(Cpu& cpu) { return rt::read32(cpu, sda_address(cpu, data::kColourLights)); }
u32 own_light(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::lobj_list); }

// Hands the current camera to the light setup. Callers run it last, after the current lights have
// been chosen, so that the setup sees the final list.
template <u32 Self>
void setup_for_current_camera(Cpu& cpu) {
  const u32 camera = call_from<Self, at::TUL_CObjGetCurrent>(cpu);
  call_from<Self, at::TUL_LObjSetupInit>(cpu, {camera});
}

// The guest's sinf or cosf of x, the K-th call of it in Self.
template <u32 Self, u32 Target, u32 K>
f64 guest_trig(Cpu& cpu, f64 x) {
  // The float argument goes in f1 and the result comes back in the same register, so it must be
  // read before another call.
  set_fpr(cpu.regs, 1, x);
  call_from<Self, Target, K>(cpu);
  return cpu.regs.fpr[1].ps0;
}

// Per-object procedure installed by ftCo_8009F4A4. The object's attached data is the stage light
// list, so one call advances the whole list.
void ftCo_8009F480(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::ftCo_8009F480, at::TUL_LObjAnimAll>(cpu, {gobj_object(cpu, cpu.regs.gpr[3])});
}

// Loads the stage's light descriptors into a list, derives the second list from it, and hangs the
// first on a new object that has both a draw callback and an animation procedure.
void ftCo_8009F4A4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009F4A4;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 g = call_from<self, at::GObj_Create>(cpu, {12, 3, 0});
  const u32 descs = call_from<self, at::Ground_801C49B4>(cpu);
  const u32 lights = call_from<self, at::lb_80011AC4>(cpu, {descs});
  // Stored before the later calls because they fetch the list again through stage_lights, which
  // reads this word.
  rt::write32(cpu, sda_address(cpu, data::kStageLights), lights);
  const u32 colour_lights = call_from<self, at::lb_8000CDC0>(cpu, {lights});
  rt::write32(cpu, sda_address(cpu, data::kColourLights), colour_lights);
  call_from<self, at::Ground_801C2374>(cpu, {stage_lights(cpu)});
  call_from<self, at::TUL_GObjObject_80390A70>(
      cpu, {g, rt::read8(cpu, sda_address(cpu, at::TUL_GObj_LightKind)), stage_lights(cpu)});
  call_from<self, at::GObj_SetupGXLink>(cpu, {g, at::ftCo_8009F54C, 4, 0});
  // Requests the animation from 0.0, passed in f1, before the procedure that advances it is
  // installed.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, at::TUL_LObjReqAnimAll>(cpu, {stage_lights(cpu)});
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {g, at::ftCo_8009F480, 1});
}

void ftCo_8009F54C(Cpu& cpu) { render_stage_lights(cpu); }

// Loads the fighter's own light and keeps its pointer in lobj_list. The routines that aim, colour
// or add that light read it from there, so this must come first for each fighter.
void ftCo_8009F578(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::write32(cpu, fp + f::lobj_list,
              call_from<at::ftCo_8009F578, at::lb_80011AC4>(cpu, {sda_address(cpu, data::kOwnLightDesc)}));
}

// The fighter's light pointed along the slot's angles (the horizontal one
// scaled by the root joint's turn) and given the slot's or the fixed colour.
void aim_and_colour(Cpu& cpu, u32 fp, u32 s) {
  // The helper runs as part of ftCo_8009F5AC: its guest calls count as made from there, and its
  // slots from sp + 0x8 to sp + 0x33 lie in that routine's 88-byte frame.
  constexpr u32 self = at::ftCo_8009F5AC;
  rt::Regs& r = cpu.regs;
  const u32 sp = r.gpr[1];
  const f64 deg = ppc::single_to_double(kDegToRad);
  const f64 a = ppc::fmuls(deg, f32_at(cpu, s + slot::pitch));
  const u32 joint = gobj_object(cpu, rt::read32(cpu, fp + f::gobj));
  // The joint is read at + 0x20 just below, so a null one is reported through the guest's
  // assertion first.
  if (joint == 0) call_from<self, at::__assert>(cpu, {data::kSourceFile, 730, data::kNullJoint});
  const f64 turn = f32_at(cpu, joint + 0x20);
  const f64 h = ppc::fmuls(ppc::fmuls(deg, f32_at(cpu, s + slot::yaw)), turn);
  // Dividing by pi / 2 makes a quarter turn of the joint count as 1. With yaw 90 degrees, a turn
  // of pi / 2 gives b = pi / 2, and a turn of -pi / 2 gives -pi / 2, which mirrors the light.
  const f64 b = ppc::frsp(ppc::fdiv(h, ppc::fdiv(kPi, 2.0)));
  // The vector at sp + 0x28 becomes (cos a * sin b, sin a, cos a * cos b), of length 1. For pitch
  // 30 degrees and yaw 0 it is about (0, 0.5, 0.866).
  store_f32(cpu, sp + 0x2C, -guest_trig<self, at::sinf, 0>(cpu, -a));
  store_f32(cpu, sp + 0x30, guest_trig<self, at::cosf, 0>(cpu, -a));
  const f64 sin_b = guest_trig<self, at::sinf, 1>(cpu, b);
  // The slot at sp + 0x30 still holds cos a here. It must be used for x before the line for z
  // multiplies it by cos b in place.
  store_f32(cpu, sp + 0x28, ppc::fmuls(f32_at(cpu, sp + 0x30), sin_b));
  const f64 cos_b = guest_trig<self, at::cosf, 1>(cpu, b);
  store_f32(cpu, sp + 0x30, ppc::fmuls(f32_at(cpu, sp + 0x30), cos_b));
  call_from<self, at::TUL_LObjSetPosition>(cpu, {own_light(cpu, fp), sp + 0x28});
  u32 local = sp + 0xC;
  if (flag(cpu, s, slot::kFixedColour)) {
    copy_colour(cpu, sp + 0x24, data::kFixedColour);
    // Byte 3 of the copy is replaced, so the fixed colour still fades with the slot's own alpha.
    rt::write8(cpu, sp + 0x27, rt::read8(cpu, s + slot::alpha));
    copy_colour(cpu, sp + 0x8, sp + 0x24);
    local = sp + 0x8;
  } else {
    copy_colour(cpu, sp + 0xC, s + slot::colour);
  }
  {
    // The colour is passed by address, as a separate four-byte copy in a block that belongs to
    // these braces.
    rt::Frame block = rt::frame_alloca(cpu, 4);
    copy_colour(cpu, block.locals(), local);
    call_from<self, at::TUL_LObjSetColor>(cpu, {own_light(cpu, fp), block.locals()});
  }
  if (flag(cpu, s, slot::kFixedColour))
    call_from<self, at::TUL_LObjSetFlags>(cpu, {own_light(cpu, fp), kOwnLightFlag});
  else
    call_from<self, at::TUL_LObjClearFlags>(cpu, {own_light(cpu, fp), kOwnLightFlag});
  // Marks the change as used up, so later draws skip this work until the flag is set again.
  set_flag(cpu, fp, kColourStepped, false);
}

// Prepares the lights for one fighter. With the slot's light off it returns before touching the
// current lights; otherwise it refreshes the own light if needed, picks the base set, adds the own
// light and runs the setup.
void ftCo_8009F5AC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009F5AC;
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 s = call_from<self, at::ftCo_800C0658>(cpu, {fp});
  if (!flag(cpu, s, slot::kLightOn)) return;
  if (flag(cpu, fp, kColourStepped)) aim_and_colour(cpu, fp, s);
  // The fixed colour goes with the stage lights, the slot's own colour with the derived list. The
  // own light is added after this choice, on top of the chosen set.
  if (flag(cpu, s, slot::kFixedColour))
    call_from<self, at::TUL_LObj_803668EC>(cpu, {stage_lights(cpu)});
  else
    call_from<self, at::TUL_LObjSetCurrentAll>(cpu, {colour_lights(cpu)});
  call_from<self, at::TUL_LObjAddCurrent>(cpu, {own_light(cpu, fp)});
  setup_for_current_camera<self>(cpu);
}

// Switches sets in the middle of a fighter, for the fixed colour alone. A nonzero r4 brings back
// the state ftCo_8009F5AC left, stage lights with the flag set; zero takes the derived list with
// the flag cleared.
void ftCo_8009F75C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009F75C;
  const u32 fp = cpu.regs.gpr[3];
  const u32 stage = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 s = call_from<self, at::ftCo_800C0658>(cpu, {fp});
  if (!flag(cpu, s, slot::kLightOn) || !flag(cpu, s, slot::kFixedColour)) return;
  if (stage != 0) {
    call_from<self, at::TUL_LObjSetFlags>(cpu, {own_light(cpu, fp), kOwnLightFlag});
    call_from<self, at::TUL_LObj_803668EC>(cpu, {stage_lights(cpu)});
  } else {
    call_from<self, at::TUL_LObjClearFlags>(cpu, {own_light(cpu, fp), kOwnLightFlag});
    call_from<self, at::TUL_LObjSetCurrentAll>(cpu, {colour_lights(cpu)});
  }
  call_from<self, at::TUL_LObjAddCurrent>(cpu, {own_light(cpu, fp)});
  setup_for_current_camera<self>(cpu);
}

// Makes the stage lights current again without the fighter's own. It tests the same light-on flag
// as ftCo_8009F5AC, so a fighter that changed nothing has nothing undone.
void ftCo_8009F7F8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009F7F8;
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 s = call_from<self, at::ftCo_800C0658>(cpu, {fp});
  if (!flag(cpu, s, slot::kLightOn)) return;
  call_from<self, at::TUL_LObj_803668EC>(cpu, {stage_lights(cpu)});
  setup_for_current_camera<self>(cpu);
}

constexpr game::Port kPorts[] = {
    {at::ftCo_8009F480, ftCo_8009F480, rt::return_kind::none},
    {at::ftCo_8009F4A4, ftCo_8009F4A4, rt::return_kind::none},
    {at::ftCo_8009F54C, ftCo_8009F54C, rt::return_kind::none},
    {at::ftCo_8009F578, ftCo_8009F578, rt::return_kind::none},
    {at::ftCo_8009F5AC, ftCo_8009F5AC, rt::return_kind::none},
    {at::ftCo_8009F75C, ftCo_8009F75C, rt::return_kind::none},
    {at::ftCo_8009F7F8, ftCo_8009F7F8, rt::return_kind::none},
};
// A new port has to be inserted by address, or this check stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_09F4
