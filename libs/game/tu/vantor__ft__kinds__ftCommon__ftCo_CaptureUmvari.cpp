// A fighter caught by the swallowing kind's special: tied to the capturer,
// facing it, bound to its hold joint and followed there each frame.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/capture_entry.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CaptureUmvari {
namespace {

namespace at {
// The entry and the four callbacks of its state, in the address order the port table needs.
constexpr u32 ftCo_800BBB8C = 0x800BBB8C;
constexpr u32 ftCo_CaptureUmvari_Anim = 0x800BBC78;
constexpr u32 ftCo_CaptureUmvari_IASA = 0x800BBC7C;
constexpr u32 ftCo_CaptureUmvari_Phys = 0x800BBC80;
constexpr u32 ftCo_CaptureUmvari_Coll = 0x800BBC84;
}  // namespace at

namespace ce = capture_entry;

// Motion state id the victim is put into.
constexpr u32 kCaptureUmvari = 276;

// Takes the victim in r3 and the capturer in r4. Both are read before the first call, since calls
// reuse the argument registers. The tie, the facing and the joint binding are in place before the
// state changes.
void ftCo_800BBB8C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800BBB8C;
  const u32 gobj = cpu.regs.gpr[3], capturer = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj), capturer_fp = gobj_user_data(cpu, capturer);
  ce::take_captive<self>(cpu, gobj, fp, capturer);
  ce::face_capturer(cpu, fp, capturer_fp);
  ce::bind_to_capturer<self>(cpu, capturer_fp, fp);
  state_callbacks::change_motion_state<self>(cpu, gobj, kCaptureUmvari, 0);
  // The follow callback is a shared routine named by its guest address; this unit registers no
  // port for it.
  rt::write32(cpu, fp + fighter::cb_accessory, ce::at::ftCo_800DB464);
  ce::finish_capture<self, true>(cpu, gobj, fp);
}

// Following the joint is left to the accessory callback, so the state's own four callbacks do
// nothing.
constexpr game::Port kPorts[] = {
    {at::ftCo_800BBB8C, ftCo_800BBB8C, rt::return_kind::none},
    {at::ftCo_CaptureUmvari_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureUmvari_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureUmvari_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CaptureUmvari_Coll, rt::empty_port, rt::return_kind::none},
};
// Fails the build if an entry is added out of address order.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CaptureUmvari
