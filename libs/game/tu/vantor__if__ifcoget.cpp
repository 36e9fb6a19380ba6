// The count-up display: a small animated counter model with its own archive,
// camera and light that counts up to a target, one step every few frames,
// with a sound on each step and another on every tenth.
#include <algorithm>

#include "game/port.h"
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"

namespace korv::game::tu::u_vantor_if_ifcoget {
namespace {

namespace at {
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 fn_802FED14 = 0x802FED14;
constexpr u32 un_802FEFAC = 0x802FEFAC;
constexpr u32 un_802FF128 = 0x802FF128;
constexpr u32 un_802FF190 = 0x802FF190;
constexpr u32 un_802FF1B4 = 0x802FF1B4;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
constexpr u32 un_803F9E08 = 0x803F9E08;  // the counter
constexpr u32 un_803F9E18 = 0x803F9E18;  // the archive's file name
constexpr u32 un_803F9E24 = 0x803F9E24;  // the scene description's symbol
constexpr u32 un_804D5838 = 0x804D5838;  // the joint header's file name
constexpr u32 un_804D5840 = 0x804D5840;  // its null-joint expression
constexpr u32 un_804D6DA0 = 0x804D6DA0;  // the counter's archive
constexpr u32 un_804D6DA4 = 0x804D6DA4;  // its scene description
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

// CountUp
namespace count_up {
constexpr u32 flags = 0x00;  // the bit fields below
// One byte holds four fields: two single bits, then two three-bit numbers from 0 to 7. For example
// 0xDB is binary 1 1 011 011: created, counting, period 3 and countdown 3.
constexpr u8 created = 0x80, counting = 0x40, period = 0x38, countdown = 0x07;
constexpr u32 count = 0x01;
constexpr u32 target = 0x02;
constexpr u32 pos_x = 0x04;  // s32
// Negated because the caller's y grows downwards while the model's y grows upwards.
constexpr u32 pos_y = 0x08;  // s32, negated
constexpr u32 model_gobj = 0x0C;
}  // namespace count_up

// The scene description's lists
constexpr u32 kModels = 0x0, kCameras = 0x4, kLights = 0x8;
constexpr u32 kGObjJoint = 0x28, kGObjRenderPasses = 0x20;
constexpr u32 kHidden = tul_jobj::JObjFlagHidden;
constexpr i32 kMaxTarget = 100;
constexpr u32 kStepSound = 179, kTenthSound = 180;
constexpr JointHeaderTexts kTexts{at::un_804D5838, at::un_804D5840, 0};

u32 flags_at() { return at::un_803F9E08 + count_up::flags; }
// Field values are in plain units, already shifted down from the mask, which lets the period be
// copied straight into the countdown.
u32 counter_bits(Cpu& cpu, u8 mask) { return read_byte_bits(cpu, flags_at(), mask); }
void set_counter_bits(Cpu& cpu, u8 mask, u32 value) { write_byte_bits(cpu, flags_at(), mask, value); }
u32 counter_byte(Cpu& cpu, u32 field) { return rt::read8(cpu, at::un_803F9E08 + field); }
f64 to_single_of(i32 v) { return ppc::frsp(f64(v)); }

// Per-frame proc of the counter model. While the counting bit is clear it only hides the model;
// otherwise it shows the model, advances the count when a step is due, and then places and
// animates the joint from the stored values.
void fn_802FED14(Cpu& cpu) {
  const u32 g = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 j = rt::read32(cpu, g + kGObjJoint);
  if (counter_bits(cpu, count_up::counting) == 0) {
    call_args<at::fn_802FED14, at::TUL_JObjSetFlagsAll>(cpu, j, kHidden);
    return;
  }
  // Equality passes this test, so the model stays visible on its final number after the count
  // reaches the target.
  if (counter_byte(cpu, count_up::target) < counter_byte(cpu, count_up::count)) return;
  call_args<at::fn_802FED14, at::TUL_JObjClearFlagsAll>(cpu, j, kHidden);
  if (counter_byte(cpu, count_up::count) < counter_byte(cpu, count_up::target)) {
    // With period 3 the countdown runs 3, 2, 1, 0 over three calls, then reloads and the count
    // goes up by one, so a step falls on every third call.
    if (const u32 left = counter_bits(cpu, count_up::countdown); left != 0)
      set_counter_bits(cpu, count_up::countdown, left - 1);
    if (counter_bits(cpu, count_up::countdown) == 0) {
      set_counter_bits(cpu, count_up::countdown, counter_bits(cpu, count_up::period));
      // The count is stored in one byte, so it is kept to eight bits.
      const u32 count = (counter_byte(cpu, count_up::count) + 1) & 0xFF;
      rt::write8(cpu, at::un_803F9E08 + count_up::count, u8(count));
      // Counts 10, 20 and so on get the tenth sound in place of the step sound. The zero test is
      // needed because 0 % 10 is also 0.
      if (count != 0 && count % 10 == 0)
        call_args<at::fn_802FED14, at::lbAudioAx_800237A8, 0>(cpu, kTenthSound, 127, 64);
      else
        call_args<at::fn_802FED14, at::lbAudioAx_800237A8, 1>(cpu, kStepSound, 127, 64);
    }
  }
  // Maps a horizontal position to model units around the centre: 0 gives -29.2, 320 gives about 0
  // and 640 gives about 29.2.
  const f64 x = ppc::fsubs(
      ppc::fdivs(to_single_of(i32(rt::read32(cpu, at::un_803F9E08 + count_up::pos_x))), ppc::frsp(10.9589)),
      ppc::frsp(29.2));
  set_joint_single<at::fn_802FED14, 0, 0>(cpu, kTexts, j, tul_jobj::translate, x, 932);
  // pos_y is already negated, so a caller's y of 240 is stored as -240 and gives 24 - 24 = 0,
  // while 0 gives 24.
  const f64 y =
      ppc::fadds(24.0, ppc::fdivs(to_single_of(i32(rt::read32(cpu, at::un_803F9E08 + count_up::pos_y))), 10.0));
  set_joint_single<at::fn_802FED14, 1, 1>(cpu, kTexts, j, tul_jobj::translate + 4, y, 947);
  // The count doubles as the animation frame: at 37 the model is posed at frame 37. The frame
  // travels in the first float register, so it must be set right before the request.
  set_fpr(cpu.regs, 1, f64(counter_byte(cpu, count_up::count)));
  call_args<at::fn_802FED14, at::TUL_JObjReqAnimAll>(cpu, j);
  // The request only sets the frame; this call evaluates the animation and applies it to the
  // joints.
  call_args<at::fn_802FED14, at::TUL_JObjAnimAll>(cpu, j);
}

// The variable holds a pointer to the scene description, so it is read once for the scene and once
// for the list. It must have been filled by un_802FF1B4 first.
u32 scene_list(Cpu& cpu, u32 list) { return rt::read32(cpu, rt::read32(cpu, at::un_804D6DA4) + list); }

// Builds three objects from the loaded scene: a camera, a light and the counter model. The model
// starts hidden at frame 0 and waits for un_802FF128 to start a count.
void un_802FEFAC(Cpu& cpu) {
  constexpr u32 self = at::un_802FEFAC;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 c = call_args<self, at::GObj_Create, 0>(cpu, 19, 21, 0);
  const u32 camera = call_args<self, at::TUL_CObjLoadDesc>(cpu, rt::read32(cpu, scene_list(cpu, kCameras)));
  call_args<self, at::TUL_GObjObject_80390A70, 0>(cpu, c, rt::read8(cpu, at::TUL_GObj_CameraKind), camera);
  call_args<self, at::GObj_SetupGXLinkMax>(cpu, c, at::TUL_GObj_803910D8, 9);
  // A 64-bit write covers both mask words at once. 0x8400 has bits 10 and 15 set, matching the
  // links given below to the light and the model.
  rt::write64(cpu, c + kGObjRenderPasses, 0x8400);
  const u32 l = call_args<self, at::GObj_Create, 1>(cpu, 11, 3, 0);
  // This loader takes the whole light list, whereas the camera loader above takes the first
  // entry's description.
  const u32 light = call_args<self, at::lb_80011AC4>(cpu, scene_list(cpu, kLights));
  call_args<self, at::TUL_GObjObject_80390A70, 1>(cpu, l, rt::read8(cpu, at::TUL_GObj_LightKind), light);
  call_args<self, at::GObj_SetupGXLink, 0>(cpu, l, at::TUL_GObj_LObjCallback, 10, 0);
  const u32 m = call_args<self, at::GObj_Create, 2>(cpu, 14, 14, 0);
  const u32 j =
      call_args<self, at::TUL_JObjLoadJoint>(cpu, rt::read32(cpu, rt::read32(cpu, scene_list(cpu, kModels))));
  call_args<self, at::TUL_GObjObject_80390A70, 2>(cpu, m, rt::read8(cpu, at::TUL_GObj_JObjKind), j);
  call_args<self, at::GObj_SetupGXLink, 1>(cpu, m, at::TUL_GObj_JObjCallback, 15, 0);
  // From here on fn_802FED14 drives the model; it finds the joint through the object attached
  // above.
  call_args<self, at::TUL_GObj_SetupProc>(cpu, m, at::fn_802FED14, 17);
  call_args<self, at::gm_8016895C>(cpu, j, rt::read32(cpu, scene_list(cpu, kModels)), 0);
  // Keeps the model out of sight until the proc clears the flag during a count.
  call_args<self, at::TUL_JObjSetFlagsAll>(cpu, j, kHidden);
  set_fpr(cpu.regs, 1, 0.0);
  call_args<self, at::TUL_JObjReqAnimAll>(cpu, j);
  call_args<self, at::TUL_JObjAnimAll>(cpu, j);
  rt::write32(cpu, at::un_803F9E08 + count_up::model_gobj, m);
}

// Starts a count from r3 to r6: x, y, target and frames per step. It only writes state, which the
// proc picks up on its next run; calling it during a count starts again from 0.
void un_802FF128(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 x = r.gpr[3], y = r.gpr[4], target = r.gpr[5], period = r.gpr[6];
  set_counter_bits(cpu, count_up::counting, 1);
  // The signed comparison turns 0, 1 and negative periods into 1, a step on every frame.
  const u32 p = i32(period) < 2 ? 1 : period & 0xFF;
  set_counter_bits(cpu, count_up::period, p);
  // The countdown starts full, so the first step comes one whole period after the start.
  set_counter_bits(cpu, count_up::countdown, p);
  rt::write8(cpu, at::un_803F9E08 + count_up::count, 0);
  // Targets above 100 are cut to 100: 250 is stored as 100, and 42 stays 42.
  rt::write8(cpu, at::un_803F9E08 + count_up::target, u8(std::min(i32(target), kMaxTarget)));
  rt::write32(cpu, at::un_803F9E08 + count_up::pos_x, x);
  rt::write32(cpu, at::un_803F9E08 + count_up::pos_y, 0u - y);
}

// Clearing the counting bit makes the proc hide the model when it next runs. The period and
// countdown bits keep their values.
void un_802FF190(Cpu& cpu) {
  set_counter_bits(cpu, count_up::created, 0);
  set_counter_bits(cpu, count_up::counting, 0);
}

// Sets the display up in an idle state. The archive load must come before un_802FEFAC, which reads
// the scene pointer that the load stores in un_804D6DA4.
void un_802FF1B4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  set_counter_bits(cpu, count_up::created, 1);
  set_counter_bits(cpu, count_up::counting, 0);
  clear_float_args_flag(cpu);
  // The returned archive pointer is kept, while the scene pointer is written through the address
  // in the list. The final 0 ends that list.
  rt::write32(cpu, at::un_804D6DA0,
              call_args<at::un_802FF1B4, at::lbArchive_80016DBC>(cpu, at::un_803F9E18, at::un_804D6DA4,
                                                                 at::un_803F9E24, 0));
  call_from<at::un_802FF1B4, at::un_802FEFAC>(cpu);
}

constexpr Port kPorts[] = {
    {at::fn_802FED14, fn_802FED14, rt::return_kind::none}, {at::un_802FEFAC, un_802FEFAC, rt::return_kind::none},
    {at::un_802FF128, un_802FF128, rt::return_kind::none}, {at::un_802FF190, un_802FF190, rt::return_kind::none},
    {at::un_802FF1B4, un_802FF1B4, rt::return_kind::none},
};
// Fails the build if the entries are not in rising address order.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_if_ifcoget
