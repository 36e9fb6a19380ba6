// The fighter caught by the copying kind's copy of Umvari's neutral special:
// taken out of what it did, held facing its catcher in a state that does
// nothing of its own, and made ready before it is laid as an egg.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/capture_entry.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelcaptureumvari {
namespace {

namespace at {
constexpr u32 fn_8010A930 = 0x8010A930;
constexpr u32 ftCo_CapturePuvelUmvari_Anim = 0x8010AA1C;
constexpr u32 ftCo_CapturePuvelUmvari_IASA = 0x8010AA20;
constexpr u32 ftCo_CapturePuvelUmvari_Phys = 0x8010AA24;
constexpr u32 ftCo_CapturePuvelUmvari_Coll = 0x8010AA28;
constexpr u32 ftPv_SpecialNUv_8010AA2C = 0x8010AA2C;

constexpr u32 ftColl_8007B62C = 0x8007B62C;
}  // namespace at

namespace ce = capture_entry;
namespace sc = state_callbacks;
namespace rk = rt::return_kind;

constexpr u32 kHeld = 331;
constexpr u32 kHurtboxState = 2;

void fn_8010A930(Cpu& cpu) {
  constexpr u32 self = at::fn_8010A930;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 victim = cpu.regs.gpr[3];
  const u32 catcher = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, victim);
  const u32 catcher_fp = gobj_user_data(cpu, catcher);
  ce::take_captive<self>(cpu, victim, fp, catcher);
  ce::face_capturer(cpu, fp, catcher_fp);
  ce::bind_to_capturer<self>(cpu, catcher_fp, fp);
  sc::change_motion_state<self>(cpu, victim, kHeld, 0);
  rt::write32(cpu, fp + fighter::cb_accessory, ce::at::ftCo_800DB464);
  ce::finish_capture<self, true>(cpu, victim, fp);
}

void ftPv_SpecialNUv_8010AA2C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  set_flag(cpu, gobj_user_data(cpu, gobj), fighter::is_hidden, true);
  call_from<at::ftPv_SpecialNUv_8010AA2C, at::ftColl_8007B62C>(cpu, {gobj, kHurtboxState});
}

constexpr Port kPorts[] = {
    {at::fn_8010A930, fn_8010A930, rk::none},
    {at::ftCo_CapturePuvelUmvari_Anim, rt::empty_port, rk::none},
    {at::ftCo_CapturePuvelUmvari_IASA, rt::empty_port, rk::none},
    {at::ftCo_CapturePuvelUmvari_Phys, rt::empty_port, rk::none},
    {at::ftCo_CapturePuvelUmvari_Coll, rt::empty_port, rk::none},
    {at::ftPv_SpecialNUv_8010AA2C, ftPv_SpecialNUv_8010AA2C, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelcaptureumvari
