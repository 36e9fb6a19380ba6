// The challenger-approach scene: an animated model whose picture names the
// challenger, ended by the challenging player's A or START after three
// seconds.
#include "game/port.h"
#include "game/records/pad_status.h"
#include "game/records/tul_jobj.h"
#include "game/shared/code_address.h"
#include "game/shared/scene_objects.h"

namespace korv::game::tu::u_vantor_gm_gmapproach {
namespace {

namespace at {
// Guest addresses of routines and data. Calls between the routines ported here also go through
// these addresses and the guest registers, as when gm_Scene_Approach_OnEnter calls gm_801ADB04.
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 fn_801AD920 = 0x801AD920;
constexpr u32 gm_801ADB04 = 0x801ADB04;
constexpr u32 gm_Scene_Approach_OnFrame = 0x801ADC88;
constexpr u32 gm_Scene_Approach_OnEnter = 0x801ADCE4;
constexpr u32 gm_Scene_Approach_OnExit = 0x801ADDA8;
constexpr u32 TUL_TObjReqAnimAll = 0x8035E800;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 gm_803DD4B4 = 0x803DD4B4;  // the archive's public symbol
constexpr u32 gm_80480D98 = 0x80480D98;
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
constexpr u32 gm_804D42F8 = 0x804D42F8;  // the archive's file name
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
}  // namespace at

// The scene record.
namespace scene {
// Byte offsets into the record. Each read and write must use the width of its field: archive and
// picture_kind take 32 bits.
constexpr u32 archive = 0x00;
constexpr u32 picture_kind = 0x04;
constexpr u32 loop_frame = 0x08;  // u16
constexpr u32 rest_frame = 0x0A;  // u16
constexpr u32 frames = 0x0C;      // u16
constexpr u32 port = 0x0E;        // u8
}  // namespace scene

// Turns a field offset into a guest address: state(scene::port) is 0x80480D98 + 0x0E = 0x80480DA6.
constexpr u32 state(u32 field) { return at::gm_80480D98 + field; }

constexpr u32 kLastLoopFrame = 300;   // the frame counter wraps after 301
constexpr u32 kLastRestFrame = 299;   // counts up to 300, then rests
constexpr u32 kWaitFrames = 179;      // input counts from the 181st frame
constexpr u32 kEndButtons = 0x1100;   // A or START
constexpr u32 kChallengerSound = 72;
constexpr u32 kProcPriority = 1;

// The challenger kinds that have a picture, with its texture frame; any
// other kind shows the last one.
struct Picture {
  i32 kind;
  f32 frame;
};
// has_picture and picture_frame both search this table, so a new kind needs only a new entry here.
constexpr Picture kPictures[] = {{3, 1.0f},  {7, 2.0f},  {9, 3.0f},  {10, 4.0f},  {15, 5.0f}, {20, 6.0f},
                                 {21, 7.0f}, {22, 8.0f}, {23, 9.0f}, {24, 10.0f}, {25, 11.0f}};
// Must itself be a kind in kPictures, or picture_frame would find no match and return 0.
constexpr i32 kFallbackPicture = 25;

// The 0.0 result is not reached for a kind stored by gm_Scene_Approach_OnEnter, which replaces
// unlisted kinds before storing them.
f32 picture_frame(u32 kind) {
  for (const Picture& p : kPictures)
    if (u32(p.kind) == kind) return p.frame;
  return 0.0f;
}

bool has_picture(i32 kind) {
  for (const Picture& p : kPictures)
    if (p.kind == kind) return true;
  return false;
}

// Per-frame proc of the model object, installed by gm_801ADB04. It steps both counters, requests a
// frame for each of the root's first three children, sets the picture on the third, then animates
// the whole tree. The model needs at least three children under its root.
void fn_801AD920(Cpu& cpu) {
  constexpr u32 self = at::fn_801AD920;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 root = rt::read32(cpu, cpu.regs.gpr[3] + 0x28);
  const u32 first = rt::read32(cpu, root + tul_jobj::child);
  const u32 second = rt::read32(cpu, first + tul_jobj::next);
  const u32 third = rt::read32(cpu, second + tul_jobj::next);
  const u32 loop = rt::read16(cpu, state(scene::loop_frame));
  // The stored value runs from 0 to 301: 300 becomes 301, and 301 becomes 0. Since entry stores 0
  // and the step comes before the request, the first frame requested is 1.
  rt::write16(cpu, state(scene::loop_frame), loop > kLastLoopFrame ? 0 : u16(loop + 1));
  const u32 rest = rt::read16(cpu, state(scene::rest_frame));
  // 299 becomes 300, which fails the test from then on, so the second and third children stay at
  // frame 300.
  if (rest <= kLastRestFrame) rt::write16(cpu, state(scene::rest_frame), u16(rest + 1));
  set_fpr(cpu.regs, 1, f64(rt::read16(cpu, state(scene::loop_frame))));
  // The frame travels in floating-point register 1, which a call may overwrite, so it is loaded
  // again before each request. The last template number tells apart the calls to the same target
  // within this function.
  call_from<self, at::TUL_JObjReqAnimAll, 0>(cpu, {first});
  set_fpr(cpu.regs, 1, f64(rt::read16(cpu, state(scene::rest_frame))));
  call_from<self, at::TUL_JObjReqAnimAll, 1>(cpu, {second});
  set_fpr(cpu.regs, 1, f64(rt::read16(cpu, state(scene::rest_frame))));
  call_from<self, at::TUL_JObjReqAnimAll, 2>(cpu, {third});
  const u32 display = rt::read32(cpu, third + tul_jobj::payload);
  const u32 texture = rt::read32(cpu, rt::read32(cpu, display + 0x08) + 0x08);
  set_fpr(cpu.regs, 1, picture_frame(rt::read32(cpu, state(scene::picture_kind))));
  call_from<self, at::TUL_TObjReqAnimAll>(cpu, {texture});
  // The picture holds still at its frame.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, at::TUL_AObjSetRate>(cpu, {rt::read32(cpu, texture + 100)});
  // Runs last, so that the frames requested above and the zero rate are in place when the tree is
  // animated.
  call_from<self, at::TUL_JObjAnimAll>(cpu, {root});
}

// Loads the archive and builds the camera, lights and model from the descriptor its public symbol
// points to. Of the descriptor's words, +0 leads to the model set, +4 to the camera and +8 to the
// lights.
void gm_801ADB04(Cpu& cpu) {
  constexpr u32 self = at::gm_801ADB04;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The stack slot that receives the symbol is the one the guest code names.
  const u32 ret = return_after_bl_or_last<self, at::lbArchive_80016DBC>(cpu);
  const u32 symbol_out = gpr_before_call(cpu, self, ret, 4);
  // The final 0 ends the variable-length list of output slot and symbol name pairs.
  set_args(cpu, {at::gm_804D42F8, symbol_out, at::gm_803DD4B4, 0});
  // Under the PowerPC calling convention, a variadic callee reads this flag to learn whether
  // floating-point arguments were passed; here there are none.
  clear_float_args_flag(cpu);
  // same guest site: the call whose return address names the slot above
  rt::call_guest(cpu, at::lbArchive_80016DBC, ret);
  // The result must be taken from register 3 before another call overwrites it.
  // gm_Scene_Approach_OnExit needs the stored value.
  rt::write32(cpu, state(scene::archive), cpu.regs.gpr[3]);
  // Readable only after the archive call, which fills the slot.
  const u32 desc = rt::read32(cpu, symbol_out);
  scene_objects::make_camera<self, 0, 0>(cpu, 19, 20, rt::read32(cpu, rt::read32(cpu, desc + 4)), 0x4801);
  const u32 lights = call_from<self, at::GObj_Create, 1>(cpu, {11, 15, 0});
  const u32 light = call_from<self, at::lb_80011AC4>(cpu, {rt::read32(cpu, desc + 8)});
  call_from<self, at::TUL_GObjObject_80390A70, 1>(cpu, {lights, rt::read8(cpu, at::TUL_GObj_LightKind), light});
  call_from<self, at::GObj_SetupGXLink, 0>(cpu, {lights, at::TUL_GObj_LObjCallback, 0, 0});
  const u32 model_set = rt::read32(cpu, rt::read32(cpu, desc + 0));
  const scene_objects::Model model = scene_objects::make_model<self, 2, 2, 1>(cpu, 14, 15, 11, model_set);
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {model.gobj, at::fn_801AD920, kProcPriority});
}

void gm_Scene_Approach_OnFrame(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_Approach_OnFrame;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 n = rt::read16(cpu, state(scene::frames));
  rt::write16(cpu, state(scene::frames), u16(n + 1));
  // Tests the count from before the increment: the first call sees 0, the 180th sees 179 and
  // returns, and the 181st sees 180 and goes on to the pad.
  if (n <= kWaitFrames) return;
  // Pad records lie kSize bytes apart, indexed by the port saved on entry, so the other players'
  // buttons have no effect.
  const u32 pad = at::TUL_PadCopyStatus + tul_pad_status::kSize * rt::read8(cpu, state(scene::port));
  if ((rt::read32(cpu, pad + tul_pad_status::pressed) & kEndButtons) != 0) call_from<self, at::gm_801A4B60>(cpu);
}

// Builds the scene, then fills the record that the per-frame code reads. Byte 0 of the enter
// record is the challenger kind and byte 1 the port.
void gm_Scene_Approach_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_Approach_OnEnter;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Saved first because register 3 also carries call results, and gm_801ADB04 makes calls that
  // replace it.
  const u32 enter = cpu.regs.gpr[3];
  call_from<self, at::gm_801ADB04>(cpu);
  // Read as a signed byte, so 0xFF becomes -1, matches no entry and falls back to kind 25, shown
  // at texture frame 11.
  const i32 kind = i8(rt::read8(cpu, enter + 0));
  rt::write32(cpu, state(scene::picture_kind), u32(has_picture(kind) ? kind : kFallbackPicture));
  rt::write8(cpu, state(scene::port), rt::read8(cpu, enter + 1));
  rt::write16(cpu, state(scene::loop_frame), 0);
  rt::write16(cpu, state(scene::rest_frame), 0);
  rt::write16(cpu, state(scene::frames), 0);
  call_from<self, at::lbAudioAx_80023F28>(cpu, {kChallengerSound});
}

void gm_Scene_Approach_OnExit(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_Approach_OnExit;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Hands back the archive value stored by gm_801ADB04, so the scene must have been entered first.
  call_from<self, at::lbArchive_80016EFC>(cpu, {rt::read32(cpu, state(scene::archive))});
  call_from<self, at::lbAudioAx_800236DC>(cpu);
}

// Pairs each guest address with its C++ body for register_tu. Entries must stay in ascending
// address order, or the assertion below stops the build.
constexpr Port kPorts[] = {
    {at::fn_801AD920, fn_801AD920, rt::return_kind::none},
    {at::gm_801ADB04, gm_801ADB04, rt::return_kind::none},
    {at::gm_Scene_Approach_OnFrame, gm_Scene_Approach_OnFrame, rt::return_kind::none},
    {at::gm_Scene_Approach_OnEnter, gm_Scene_Approach_OnEnter, rt::return_kind::none},
    {at::gm_Scene_Approach_OnExit, gm_Scene_Approach_OnExit, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmapproach
