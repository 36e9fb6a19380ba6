// The tongue of the egg-laying fighter's neutral special: bound to a bone
// of the fighter while the move uses it, let go and removed when it is done.
#include "game/port.h"
#include "game/shared/bone_bound_item.h"

namespace korv::game::tu::u_vantor_it_kinds_itumvaritongue {
namespace {

namespace at {
constexpr u32 ftUv_SpecialN_GetBoneIndex = 0x8012CC6C;
constexpr u32 it_802F2BFC = 0x802F2BFC;
constexpr u32 it_2F2B_UnkMotion0_Anim = 0x802F2CCC;
constexpr u32 it_2F2B_UnkMotion0_Phys = 0x802F2CD4;
constexpr u32 it_2F2B_UnkMotion0_Coll = 0x802F2CD8;
constexpr u32 it_802F2CE0 = 0x802F2CE0;
constexpr u32 it_803F9480 = 0x803F9480;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802F2BFC, bone_bound_item::attach_to_bone<at::it_803F9480, at::ftUv_SpecialN_GetBoneIndex>, rk::none},
    {at::it_2F2B_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::it_2F2B_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::it_2F2B_UnkMotion0_Coll, rt::return_zero_port, rk::r3},
    {at::it_802F2CE0, bone_bound_item::release_from_bone<at::ftUv_SpecialN_GetBoneIndex>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itumvaritongue
