// A fighter caught by the holding kind's grab, on the ground or in the air:
// tied to the capturer with its facing, bound to its hold joint, and passed
// through the capture state at once into the thrown state.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/capture_entry.h"
#include "game/shared/gobj_accessors.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CaptureSaxil {
namespace {

namespace at {
constexpr u32 ftCo_800BCF18 = 0x800BCF18;
constexpr u32 ftCo_800BD000 = 0x800BD000;

constexpr u32 ftCo_800BD0E8 = 0x800BD0E8;
}  // namespace at

namespace ce = capture_entry;

// Both entries are this code with their own pair of state ids.
template <u32 Self, u32 Capture, u32 Thrown>
void capture_saxil_enter(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], capturer = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj), capturer_fp = gobj_user_data(cpu, capturer);
  ce::take_captive<Self>(cpu, gobj, fp, capturer);
  ce::face_as_capturer(cpu, fp, capturer_fp);
  ce::bind_to_capturer<Self>(cpu, capturer_fp, fp);
  ce::change_state_with<Self>(cpu, gobj, Capture, 0, ce::capturer_of(cpu, fp));
  ce::finish_capture<Self, true>(cpu, gobj, fp);
  call_from<Self, at::ftCo_800BD0E8>(cpu, {gobj, Thrown});
}

constexpr game::Port kPorts[] = {
    {at::ftCo_800BCF18, capture_saxil_enter<at::ftCo_800BCF18, 301, 303>, rt::return_kind::none},
    {at::ftCo_800BD000, capture_saxil_enter<at::ftCo_800BD000, 302, 304>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CaptureSaxil
