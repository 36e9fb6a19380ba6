// A fighter caught by the up-special grab of the rising kind: tied to the
// capturer and facing it; bound to its hold joint and followed there when
// caught in the air, left to its own stage collision when caught on the
// ground.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/capture_entry.h"
#include "game/shared/gobj_accessors.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CaptureRovard {
namespace {

namespace at {
constexpr u32 ftCo_8009CA0C = 0x8009CA0C;
constexpr u32 ftCo_CaptureRovard_Anim = 0x8009CB04;
constexpr u32 ftCo_CaptureRovard_IASA = 0x8009CB08;
constexpr u32 ftCo_CaptureRovard_Phys = 0x8009CB0C;
constexpr u32 ftCo_CaptureRovard_Coll = 0x8009CB10;

constexpr u32 ft_80083B68 = 0x80083B68;
}  // namespace at

namespace f = fighter;
namespace ce = capture_entry;

constexpr u32 kCaptureRovard = 275;

void ftCo_8009CA0C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009CA0C;
  const u32 gobj = cpu.regs.gpr[3], capturer = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj), capturer_fp = gobj_user_data(cpu, capturer);
  ce::take_captive<self, true>(cpu, gobj, fp, capturer);
  ce::face_capturer(cpu, fp, capturer_fp);
  if (rt::read32(cpu, fp + f::ground_or_air) == 1) {
    ce::bind_to_capturer<self>(cpu, capturer_fp, fp);
    set_flag(cpu, fp, ce::hold_variant, false);
  } else {
    set_flag(cpu, fp, ce::hold_variant, true);
  }
  ce::change_state_with<self>(cpu, gobj, kCaptureRovard, 0, ce::capturer_of(cpu, fp));
  if (!flag(cpu, fp, ce::hold_variant)) rt::write32(cpu, fp + f::cb_accessory, ce::at::ftCo_800DB464);
  ce::finish_capture<self, false>(cpu, gobj, fp);
}

void ftCo_CaptureRovard_Coll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (!flag(cpu, gobj_user_data(cpu, gobj), ce::joint_bound))
    call_from<at::ftCo_CaptureRovard_Coll, at::ft_80083B68>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftCo_8009CA0C, ftCo_8009CA0C, rt::return_kind::none},
    {at::ftCo_CaptureRovard_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureRovard_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureRovard_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureRovard_Coll, ftCo_CaptureRovard_Coll, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CaptureRovard
