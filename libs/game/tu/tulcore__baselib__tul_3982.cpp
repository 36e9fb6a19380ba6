// The debug-overlay object: an engine object with a camera of its own whose
// render callback makes that camera current, updates the performance
// counters and draws every overlay source.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_tulcore_baselib_tul_3982 {
namespace {

namespace at {
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 tul_80392528 = 0x80392528;
constexpr u32 fn_80392934 = 0x80392934;
constexpr u32 fn_80392A08 = 0x80392A08;
constexpr u32 fn_80392A3C = 0x80392A3C;
constexpr u32 tul_8039254C = 0x8039254C;
constexpr u32 fn_803982E4 = 0x803982E4;
constexpr u32 tul_80398310 = 0x80398310;
constexpr u32 overlay_camera_desc = 0x8040BF70;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

constexpr u32 kAttachedObject = 40;  // TUL_GObj: the camera attached to the object

// The performance display the overlay starts with: a scale of four frames,
// the text line on, the maximum line off.
constexpr u32 kScaleFrames = 4;

template <u32 Target, class... Args>
u32 call(Cpu& cpu, Args... args) {
  return call_args<kBody, Target>(cpu, args...);
}

// Render callback: r3 = the overlay object.
void fn_803982E4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call<at::TUL_CObjSetCurrent>(cpu, rt::read32(cpu, cpu.regs.gpr[3] + kAttachedObject));
  call<at::fn_80392934>(cpu);
  call<at::tul_8039254C>(cpu);
}

// r3-r5 = class, process link and priority of the object, r6 = its render
// priority; r3 = the object, or 0 when none could be made.
void tul_80398310(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const rt::Regs& r = cpu.regs;
  const u32 render_priority = r.gpr[6];
  const u32 object = call<at::GObj_Create>(cpu, r.gpr[3] & 0xFFFF, r.gpr[4] & 0xFF, r.gpr[5] & 0xFF);
  if (object == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 camera = call<at::TUL_CObjLoadDesc>(cpu, at::overlay_camera_desc);
  call<at::TUL_GObjObject_80390A70>(cpu, object, rt::read8(cpu, at::TUL_GObj_CameraKind), camera);
  call<at::GObj_SetupGXLinkMax>(cpu, object, at::fn_803982E4, render_priority);
  call<at::tul_80392528>(cpu, at::fn_80392A3C);
  call<at::fn_80392A08>(cpu, kScaleFrames, 1, 0);
  cpu.regs.gpr[3] = object;
}

constexpr Port kPorts[] = {
    {at::fn_803982E4, fn_803982E4, rt::return_kind::none},
    {at::tul_80398310, tul_80398310, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_tul_3982
