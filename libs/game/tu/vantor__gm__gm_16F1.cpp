// The bonus decisions a player earns in a match, the standings they are
// judged by, the unlock events and their conditions, the challenger choices
// and prize wins; the ports by topic in the folder beside this file.
#include "game/shared/empty_ports.h"
#include "game/tu/vantor__gm__gm_16F1/guest_addresses.h"
#include "game/tu/vantor__gm__gm_16F1/ports.h"

namespace korv::game::tu::u_vantor_gm_gm_16F1 {
namespace {

namespace rk = rt::return_kind;
// Each row ties a guest address to the host function that stands in for it and to the way its
// result goes back: rk::none where there is no result, otherwise r3, the PowerPC return register,
// in full or as its byte or half form. The kind has to match what the function returns, so
// changing a return type means changing the row too. Address and function share a name in each row
// but one: fn_801724C8 is bound to return_zero, so it has no function of its own here. Nothing in
// this table checks that the two names in a row belong together.
constexpr Port kPorts[] = {
    {at::fn_8016F180, fn_8016F180, rk::r3},
    {at::gmDecisionGetType, gmDecisionGetType, rk::r3},
    {at::fn_8016F1F0, fn_8016F1F0, rk::r3},
    {at::gm_8016F208, gm_8016F208, rk::r3},
    {at::fn_8016F280, fn_8016F280, rk::r3},
    {at::gm_8016F2F8, gm_8016F2F8, rk::r3},
    {at::fn_8016F344, fn_8016F344, rk::none},
    {at::fn_8016F39C, fn_8016F39C, rk::r3},
    {at::fn_8016F548, fn_8016F548, rk::r3},
    {at::fn_8016F740, fn_8016F740, rk::r3},
    {at::fn_8016F870, fn_8016F870, rk::r3},
    {at::fn_8016F9A8, fn_8016F9A8, rk::r3},
    {at::fn_8016FAD4, fn_8016FAD4, rk::r3},
    {at::fn_8016FFD4, fn_8016FFD4, rk::r3},
    {at::fn_80170110, fn_80170110, rk::r3},
    {at::gm_801701A0, gm_801701A0, rk::none},
    {at::fn_801701AC, fn_801701AC, rk::none},
    {at::fn_801701B8, fn_801701B8, rk::r3},
    {at::fn_801701C0, fn_801701C0, rk::r3},
    {at::fn_80171A88, fn_80171A88, rk::r3},
    {at::fn_80171AD4, fn_80171AD4, rk::none},
    {at::fn_80171B00, fn_80171B00, rk::r3},
    {at::fn_80171B2C, fn_80171B2C, rk::r3},
    {at::fn_80171B64, fn_80171B64, rk::none},
    {at::fn_80171BA4, fn_80171BA4, rk::r3},
    {at::fn_80171DC4, fn_80171DC4, rk::none},
    {at::gm_801720B4, gm_801720B4, rk::r3},
    {at::gm_801720F8, gm_801720F8, rk::r3},
    {at::gm_80172140, gm_80172140, rk::r3},
    {at::gm_80172174, gm_80172174, rk::none},
    {at::gm_8017219C, gm_8017219C, rk::r3},
    {at::gm_801721EC, gm_801721EC, rk::r3},
    {at::fn_801722BC, fn_801722BC, rk::r3},
    {at::fn_801722F4, fn_801722F4, rk::r3},
    {at::fn_8017232C, fn_8017232C, rk::r3},
    {at::fn_80172380, fn_80172380, rk::r3},
    {at::fn_801723D4, fn_801723D4, rk::r3},
    {at::fn_80172428, fn_80172428, rk::r3},
    {at::fn_80172478, fn_80172478, rk::r3},
    {at::fn_801724C8, return_zero, rk::r3},
    {at::fn_801724D0, fn_801724D0, rk::r3},
    {at::fn_80172504, fn_80172504, rk::r3},
    {at::fn_80172538, fn_80172538, rk::r3},
    {at::fn_8017256C, fn_8017256C, rk::r3},
    {at::fn_801725A8, fn_801725A8, rk::r3},
    {at::fn_801725E4, fn_801725E4, rk::r3},
    {at::fn_80172624, fn_80172624, rk::r3},
    {at::fn_80172664, fn_80172664, rk::r3},
    {at::fn_80172698, fn_80172698, rk::r3},
    {at::fn_801726CC, fn_801726CC, rk::r3},
    {at::fn_80172700, fn_80172700, rk::r3},
    {at::fn_80172734, fn_80172734, rk::r3},
    {at::fn_80172768, fn_80172768, rk::r3},
    {at::fn_8017279C, fn_8017279C, rk::r3},
    {at::fn_8017280C, fn_8017280C, rk::none},
    {at::gm_80172898, gm_80172898, rk::r3},
    {at::gm_8017297C, gm_8017297C, rk::none},
    {at::gm_801729EC, gm_801729EC, rk::none},
    {at::gm_80172BC4, gm_80172BC4, rk::r3},
    {at::gm_80172C04, gm_80172C04, rk::r3},
    {at::gm_80172C44, gm_80172C44, rk::none},
    {at::fn_80172C78, fn_80172C78, rk::r3},
    {at::gm_DecideChallengerCpuLevel, gm_DecideChallengerCpuLevel, rk::r3_byte},
    {at::gm_80172D78, gm_80172D78, rk::r3_byte},
    {at::gm_80172DD4, gm_80172DD4, rk::r3_byte},
    {at::gm_80172E74, gm_80172E74, rk::r3_byte},
    {at::gm_80172F00, gm_80172F00, rk::r3_half},
    {at::fn_80172FAC, fn_80172FAC, rk::r3},
    {at::fn_80173098, fn_80173098, rk::r3_byte},
    {at::gm_80173224, gm_80173224, rk::r3_byte},
    {at::gm_801732D8, gm_801732D8, rk::r3_byte},
    {at::gm_8017335C, gm_8017335C, rk::r3_half},
    {at::gm_801733D8, gm_801733D8, rk::r3_byte},
    {at::gm_8017341C, gm_8017341C, rk::r3_half},
    {at::gm_80173460, gm_80173460, rk::r3_byte},
    {at::gm_80173498, gm_80173498, rk::r3_half},
    {at::gm_801734D0, gm_801734D0, rk::r3_half},
    {at::fn_80173510, fn_80173510, rk::r3},
    {at::fn_801735F0, fn_801735F0, rk::r3},
    {at::fn_80173644, fn_80173644, rk::r3},
    {at::fn_8017367C, fn_8017367C, rk::r3},
};
// Rows must stay in address order, and a misplaced one stops the build rather than showing up at
// run time. Most names carry their address, so the place of a new row can be read off: gm_8017297C
// goes after gm_80172898 and before gm_801729EC. For a name without one, the neighbours give the
// bounds: gm_DecideChallengerCpuLevel has to lie between fn_80172C78 and gm_80172D78.
static_assert(ascending(kPorts));

}  // namespace

// The table sits in the unnamed namespace, so other source files can't name it and reach these
// ports through this call. The whole array is passed, with no separate count to keep in step: a
// new row in kPorts is enough to have it registered. The table has static storage, so its rows
// stay valid after this returns.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_16F1
