// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/move_dir_contact.h"

namespace korv::game::tu::u_vantor_it_kinds_itsaxilshadowball {
namespace {

namespace at {
constexpr u32 it_80273130 = 0x80273130;
constexpr u32 it_802C4F50 = 0x802C4F50;
constexpr u32 itSaxilshadowball_UnkMotion9_Anim = 0x802C5DAC;
constexpr u32 itSaxilShadowball_Logic101_EvtUnk = 0x802C61D4;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802C4F50, it_coll_hit_in_move_dir, rk::r3},
    {at::itSaxilshadowball_UnkMotion9_Anim, item_kind::pass_on<at::it_80273130>, rk::r3},
    {at::itSaxilShadowball_Logic101_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itsaxilshadowball
