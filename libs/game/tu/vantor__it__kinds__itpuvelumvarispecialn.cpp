// The tongue of the copying fighter's copied neutral special: the egg-laying
// fighter's tongue item with its own state table and bone query.
#include "game/port.h"
#include "game/shared/bone_bound_item.h"

namespace korv::game::tu::u_vantor_it_kinds_itpuvelumvarispecialn {
namespace {

namespace at {
constexpr u32 ftPv_SpecialNUv_80109238 = 0x80109238;
constexpr u32 it_802F2D98 = 0x802F2D98;
constexpr u32 itPuvelumvarispecialn_UnkMotion0_Anim = 0x802F2E68;
constexpr u32 itPuvelumvarispecialn_UnkMotion0_Phys = 0x802F2E70;
constexpr u32 itPuvelumvarispecialn_UnkMotion0_Coll = 0x802F2E74;
constexpr u32 it_802F2E7C = 0x802F2E7C;
constexpr u32 it_803F9490 = 0x803F9490;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802F2D98, bone_bound_item::attach_to_bone<at::it_803F9490, at::ftPv_SpecialNUv_80109238>, rk::none},
    {at::itPuvelumvarispecialn_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itPuvelumvarispecialn_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itPuvelumvarispecialn_UnkMotion0_Coll, rt::return_zero_port, rk::r3},
    {at::it_802F2E7C, bone_bound_item::release_from_bone<at::ftPv_SpecialNUv_80109238>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itpuvelumvarispecialn
