// The fighter's hit detection: attack, shield, reflect and absorb capsules
// against bodies, the judging and logging of contacts, hit application and
// its bookkeeping, and the upkeep of capsules, bubbles and hurt states. The
// ports live in the files of vantor__ft__ftcoll/ by topic.
#include "game/port.h"
#include "game/tu/vantor__ft__ftcoll/coll_steps.h"
#include "game/tu/vantor__ft__ftcoll/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcoll {
namespace {

// Ties each guest address of the hit-detection unit to the host function that stands in for it. A
// row holds the address, the port's function pointer and the register its result comes back in: r3
// for a word, f1 for a float, none when the port only changes guest memory or state.
// ftColl_8007AC68, for example, answers 1 or 0 in gpr[3] and so is listed as r3, while
// ftColl_8007ABD0 writes into a capsule and is listed as none. The table is built at compile time,
// its order is checked there, and register_tu then hands it over whole. A wrong return kind would
// misstate where the result lies.
constexpr game::Port kPorts[] = {
    {at::ftColl_800765E0, ftColl_800765E0, rt::return_kind::none},
    {at::ftColl_800765F0, ftColl_800765F0, rt::return_kind::f1},
    {at::ftColl_80076640, ftColl_80076640, rt::return_kind::r3},
    {at::ftColl_80076764, ftColl_80076764, rt::return_kind::none},
    {at::ftColl_80076808, ftColl_80076808, rt::return_kind::none},
    {at::ftColl_800768A0, ftColl_800768A0, rt::return_kind::none},
    {at::ftColl_8007699C, ftColl_8007699C, rt::return_kind::r3},
    {at::ftColl_80076CBC, ftColl_80076CBC, rt::return_kind::none},
    {at::ftColl_80076ED8, ftColl_80076ED8, rt::return_kind::r3},
    {at::ftColl_80077464, ftColl_80077464, rt::return_kind::none},
    {at::ftColl_80077688, ftColl_80077688, rt::return_kind::none},
    {at::ftColl_80077970, ftColl_80077970, rt::return_kind::none},
    {at::ftColl_80077C60, ftColl_80077C60, rt::return_kind::r3},
    {at::ftColl_80078384, ftColl_80078384, rt::return_kind::none},
    {at::ftColl_80078488, ftColl_80078488, rt::return_kind::none},
    {at::ftColl_800784B4, ftColl_800784B4, rt::return_kind::none},
    {at::ftColl_80078538, ftColl_80078538, rt::return_kind::none},
    {at::ftColl_8007861C, ftColl_8007861C, rt::return_kind::none},
    {at::ftColl_80078710, ftColl_80078710, rt::return_kind::none},
    {at::ftColl_80078754, ftColl_80078754, rt::return_kind::none},
    {at::ftColl_800787B4, ftColl_800787B4, rt::return_kind::none},
    {at::ftColl_800788D4, ftColl_800788D4, rt::return_kind::none},
    {at::ftColl_8007891C, ftColl_8007891C, rt::return_kind::none},
    {at::ftColl_80078998, ftColl_80078998, rt::return_kind::none},
    {at::ftColl_80078A2C, ftColl_80078A2C, rt::return_kind::none},
    {at::ftColl_80078C70, ftColl_80078C70, rt::return_kind::none},
    {at::ftColl_8007925C, ftColl_8007925C, rt::return_kind::none},
    {at::ftColl_80079AB0, ftColl_80079AB0, rt::return_kind::f1},
    {at::ftColl_80079C70, ftColl_80079C70, rt::return_kind::f1},
    {at::ftColl_80079EA8, ftColl_80079EA8, rt::return_kind::f1},
    {at::ftColl_8007A06C, ftColl_8007A06C, rt::return_kind::none},
    {at::ftColl_8007AB48, ftColl_8007AB48, rt::return_kind::none},
    {at::ftColl_8007AB80, ftColl_8007AB80, rt::return_kind::none},
    {at::ftColl_8007ABD0, ftColl_8007ABD0, rt::return_kind::none},
    {at::ftColl_8007AC68, ftColl_8007AC68, rt::return_kind::r3},
    {at::ftColl_8007AC9C, ftColl_8007AC9C, rt::return_kind::none},
    {at::ftColl_8007AD18, ftColl_8007AD18, rt::return_kind::none},
    {at::ftColl_8007AE80, ftColl_8007AE80, rt::return_kind::none},
    {at::ftColl_8007AEE0, ftColl_8007AEE0, rt::return_kind::none},
    {at::ftColl_8007AEF8, ftColl_8007AEF8, rt::return_kind::none},
    {at::ftColl_8007AF10, ftColl_8007AF10, rt::return_kind::none},
    {at::ftColl_8007AF28, ftColl_8007AF28, rt::return_kind::none},
    {at::ftColl_8007AF60, ftColl_8007AF60, rt::return_kind::none},
    {at::ftColl_8007AFC8, ftColl_8007AFC8, rt::return_kind::none},
    {at::ftColl_8007AFF8, ftColl_8007AFF8, rt::return_kind::none},
    {at::ftColl_8007B064, ftColl_8007B064, rt::return_kind::none},
    {at::ftColl_8007B0C0, ftColl_8007B0C0, rt::return_kind::none},
    {at::ftColl_8007B128, ftColl_8007B128, rt::return_kind::none},
    {at::ftColl_8007B1B8, ftColl_8007B1B8, rt::return_kind::none},
    {at::ftColl_CreateReflectHit, ftColl_CreateReflectHit, rt::return_kind::none},
    {at::ftColl_CreateAbsorbHit, ftColl_CreateAbsorbHit, rt::return_kind::none},
    {at::ftColl_8007B320, ftColl_8007B320, rt::return_kind::none},
    {at::ftColl_8007B4E0, ftColl_8007B4E0, rt::return_kind::none},
    {at::ftColl_HurtboxInit, ftColl_HurtboxInit, rt::return_kind::none},
    {at::ftColl_8007B62C, ftColl_8007B62C, rt::return_kind::none},
    {at::ftColl_8007B6A0, ftColl_8007B6A0, rt::return_kind::none},
    {at::ftColl_8007B6EC, ftColl_8007B6EC, rt::return_kind::none},
    {at::ftColl_8007B760, ftColl_8007B760, rt::return_kind::none},
    {at::ftColl_8007B7A4, ftColl_8007B7A4, rt::return_kind::none},
    {at::ftColl_8007B7FC, ftColl_8007B7FC, rt::return_kind::none},
    {at::ftColl_8007B868, ftColl_8007B868, rt::return_kind::r3},
    {at::ftColl_8007B8A8, ftColl_8007B8A8, rt::return_kind::none},
    {at::ftColl_8007B8CC, ftColl_8007B8CC, rt::return_kind::none},
    {at::ftColl_8007B8E8, ftColl_8007B8E8, rt::return_kind::none},
    {at::ftColl_GetWindOffsetVec, ftColl_GetWindOffsetVec, rt::return_kind::none},
    {at::ftColl_8007BA0C, ftColl_8007BA0C, rt::return_kind::none},
    {at::ftColl_8007BAC0, ftColl_8007BAC0, rt::return_kind::none},
    {at::ftColl_8007BBCC, ftColl_8007BBCC, rt::return_kind::f1},
    {at::ftColl_8007BC90, ftColl_8007BC90, rt::return_kind::none},
    {at::ftColl_8007BE3C, ftColl_8007BE3C, rt::return_kind::none},
};
// Checks the order of the guest addresses while compiling, so a row put in the wrong place stops
// the build. Rows with a worded name need care because the name hides the address:
// ftColl_CreateReflectHit is 0x8007B23C and ftColl_CreateAbsorbHit is 0x8007B2C4, so both belong
// between ftColl_8007B1B8 and ftColl_8007B320. Likewise ftColl_GetWindOffsetVec, at 0x8007B924,
// follows ftColl_8007B8E8.
static_assert(game::ascending(kPorts));

}  // namespace

// The way into this file from outside: kPorts sits in an unnamed namespace, so other code reaches
// the table only through this call. A new port needs its address in coll_steps.h, its declaration
// in ports.h and a row in kPorts; nothing changes here, since the whole array is passed on with
// its length.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftcoll
