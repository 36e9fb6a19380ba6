// What every in-engine cut-scene calls: the fighter kind's animation
// archive name, the rumble cue on the controlling player's pad, the fighter
// layers drawn through a cut-scene camera, and the Start skip.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_vi_vi {
namespace {

namespace at {
constexpr u32 lb_800145F4 = 0x800145F4;
constexpr u32 lbAudioAx_80023694 = 0x80023694;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 Camera_800310A0 = 0x800310A0;
constexpr u32 Camera_800313E0 = 0x800313E0;
constexpr u32 gm_801678F8 = 0x801678F8;
constexpr u32 gm_8017E430 = 0x8017E430;
constexpr u32 gm_8017E440 = 0x8017E440;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 viGetCharAnimByIndex = 0x8031C99C;
constexpr u32 vi_8031C9B4 = 0x8031C9B4;
constexpr u32 vi_8031CA04 = 0x8031CA04;
constexpr u32 vi_8031CAAC = 0x8031CAAC;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 vi_animation_table = 0x803FFFA8;
}  // namespace at

constexpr u32 kNoRumblePort = 4;
constexpr u32 kButtonStart = 0x1000;
// Render links 0 and 3 on the first pass, 3 on the other two.
constexpr u64 kFirstPassLinks = 9, kLaterPassLinks = 8;

// The table holds kinds 0 to 25; the index is the caller's to keep in range.
void viGetCharAnimByIndex(Cpu& cpu) {
  cpu.regs.gpr[3] = rt::read32(cpu, at::vi_animation_table + 4 * cpu.regs.gpr[3]);
}

// r3 = rumble pattern, r4 = its second argument.
void vi_8031C9B4(Cpu& cpu) {
  constexpr u32 self = at::vi_8031C9B4;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 pattern = cpu.regs.gpr[3];
  const u32 argument = cpu.regs.gpr[4];
  const u32 port = u8(call_from<self, at::gm_8017E440>(cpu));
  if (port == kNoRumblePort) return;
  call_from<self, at::gm_801678F8>(cpu, {port, pattern, argument});
}

// r3 = the camera object, current: links 0 and 3 in the match camera's
// three passes, then its own layers (the fighters among them).
void vi_8031CA04(Cpu& cpu) {
  constexpr u32 self = at::vi_8031CA04;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<self, at::Camera_800310A0, 0>(cpu, {2});
  rt::write64(cpu, gobj + tul_gobj::gx_link_mask, kFirstPassLinks);
  call_from<self, at::TUL_GObj_80390ED0, 0>(cpu, {gobj, 7});
  call_from<self, at::Camera_800310A0, 1>(cpu, {1});
  rt::write64(cpu, gobj + tul_gobj::gx_link_mask, kLaterPassLinks);
  call_from<self, at::TUL_GObj_80390ED0, 1>(cpu, {gobj, 7});
  call_from<self, at::Camera_800310A0, 2>(cpu, {0});
  rt::write64(cpu, gobj + tul_gobj::gx_link_mask, kLaterPassLinks);
  call_from<self, at::TUL_GObj_80390ED0, 2>(cpu, {gobj, 7});
  // r4 keeps what the last draw left: the mask 1 goes in r5:r6.
  cpu.regs.gpr[3] = gobj;
  cpu.regs.gpr[5] = 0;
  cpu.regs.gpr[6] = 1;
  call_guest_at_bl_or_last<self, at::Camera_800313E0>(cpu);
}

// Start newly pressed on the controlling port ends the scene, with the
// music, the sound effects and the rumble stopped.
void vi_8031CAAC(Cpu& cpu) {
  constexpr u32 self = at::vi_8031CAAC;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 port = u8(call_from<self, at::gm_8017E430>(cpu));
  call_from<self, at::gm_GetButtonsTriggered>(cpu, {port});
  if (!(cpu.regs.gpr[4] & kButtonStart)) return;
  call_from<self, at::lbAudioAx_800236DC>(cpu);
  call_from<self, at::lbAudioAx_80023694>(cpu);
  call_from<self, at::lb_800145F4>(cpu);
  call_from<self, at::gm_801A4B60>(cpu);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

constexpr Port kPorts[] = {
    {at::viGetCharAnimByIndex, viGetCharAnimByIndex, rt::return_kind::r3},
    {at::vi_8031C9B4, vi_8031C9B4, kNone},
    {at::vi_8031CA04, vi_8031CA04, kNone},
    {at::vi_8031CAAC, vi_8031CAAC, kNone},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_vi_vi
