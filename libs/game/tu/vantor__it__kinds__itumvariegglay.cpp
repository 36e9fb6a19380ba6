// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itumvariegglay {
namespace {

namespace at {
constexpr u32 it_27CF_UnkMotion2_Anim = 0x802F32F8;
constexpr u32 it_27CF_Logic114_EvtUnk = 0x802F3374;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_27CF_UnkMotion2_Anim, item_kind::lifetime_step, rk::r3},
    {at::it_27CF_Logic114_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itumvariegglay
