// The item core: module start-up and pools, item creation and record
// initialisation, the model, state changes, the per-frame processes, hit
// results and hit-pause, pickup and release, sounds and destruction.
#include "game/tu/vantor__it__item/item_steps.h"

namespace korv::game::tu::u_vantor_it_item {
namespace {

namespace rk = rt::return_kind;

// Each row ties a guest address to the function that stands in for it and to how its result comes
// back: rk::r3 where the function answers in r3, rk::none where nothing is returned. The functions
// live in other sources and are reached through item_steps.h. A new row belongs at the place its
// address gives it, not beside related functions, so creation, per-frame and destruction steps may
// be mixed. Item_OnUserDataRemove and Item_IsGrabbable carry no address in their names; their
// places follow from the values in the at namespace.
constexpr game::Port kPorts[] = {
    {at::Item_80266F3C, Item_80266F3C, rk::r3},
    {at::Item_80266F70, Item_80266F70, rk::none},
    {at::Item_80266FA8, Item_80266FA8, rk::none},
    {at::Item_80266FCC, Item_80266FCC, rk::none},
    {at::Item_80267130, Item_80267130, rk::none},
    {at::Item_80267454, Item_80267454, rk::none},
    {at::Item_802674AC, Item_802674AC, rk::none},
    {at::Item_802675A8, Item_802675A8, rk::none},
    {at::Item_802676F4, Item_802676F4, rk::none},
    {at::Item_8026784C, Item_8026784C, rk::r3},
    {at::Item_80267978, Item_80267978, rk::none},
    {at::Item_80267AA8, Item_80267AA8, rk::none},
    {at::Item_802680CC, Item_802680CC, rk::none},
    {at::Item_8026814C, Item_8026814C, rk::none},
    {at::Item_802682F0, Item_802682F0, rk::r3},
    {at::Item_8026849C, Item_8026849C, rk::none},
    {at::Item_80268560, Item_80268560, rk::none},
    {at::Item_8026862C, Item_8026862C, rk::r3},
    {at::Item_80268B18, Item_80268B18, rk::r3},
    {at::Item_80268B5C, Item_80268B5C, rk::r3},
    {at::Item_80268B9C, Item_80268B9C, rk::none},
    {at::Item_80268BE0, Item_80268BE0, rk::none},
    {at::Item_80268D34, Item_80268D34, rk::none},
    {at::Item_80268DD4, Item_80268DD4, rk::none},
    {at::Item_80268E40, Item_80268E40, rk::none},
    {at::Item_80268E5C, Item_80268E5C, rk::none},
    {at::Item_802693E4, Item_802693E4, rk::none},
    {at::Item_802694CC, Item_802694CC, rk::none},
    {at::Item_80269528, Item_80269528, rk::none},
    {at::Item_802696CC, Item_802696CC, rk::r3},
    {at::Item_802697D4, Item_802697D4, rk::none},
    {at::Item_80269978, Item_80269978, rk::none},
    {at::Item_80269A9C, Item_80269A9C, rk::none},
    {at::Item_80269B60, Item_80269B60, rk::none},
    {at::Item_80269BE4, Item_80269BE4, rk::none},
    {at::Item_80269C5C, Item_80269C5C, rk::none},
    {at::Item_80269CA0, Item_80269CA0, rk::none},
    {at::Item_80269CC4, Item_80269CC4, rk::none},
    {at::Item_80269DC8, Item_80269DC8, rk::r3},
    {at::Item_80269F14, Item_80269F14, rk::r3},
    {at::Item_8026A0A0, Item_8026A0A0, rk::none},
    {at::Item_8026A0FC, Item_8026A0FC, rk::none},
    {at::Item_8026A158, Item_8026A158, rk::none},
    {at::Item_8026A1E8, Item_8026A1E8, rk::none},
    {at::Item_8026A294, Item_8026A294, rk::none},
    {at::Item_8026A788, Item_8026A788, rk::none},
    {at::Item_8026A810, Item_8026A810, rk::none},
    {at::Item_8026A848, Item_8026A848, rk::none},
    {at::Item_8026A8EC, Item_8026A8EC, rk::none},
    {at::Item_8026AB54, Item_8026AB54, rk::none},
    {at::Item_8026ABD8, Item_8026ABD8, rk::none},
    {at::Item_8026AC74, Item_8026AC74, rk::none},
    {at::Item_8026AD20, Item_8026AD20, rk::none},
    {at::Item_8026ADC0, Item_8026ADC0, rk::none},
    {at::Item_OnUserDataRemove, Item_OnUserDataRemove, rk::none},
    {at::Item_8026AE60, Item_8026AE60, rk::r3},
    {at::Item_8026AE84, Item_8026AE84, rk::none},
    {at::Item_8026AF0C, Item_8026AF0C, rk::none},
    {at::Item_8026AFA0, Item_8026AFA0, rk::none},
    {at::Item_8026B034, Item_8026B034, rk::none},
    {at::Item_8026B074, Item_8026B074, rk::none},
    {at::Item_8026B0B4, Item_8026B0B4, rk::none},
    {at::Item_IsGrabbable, Item_IsGrabbable, rk::r3},
};
// Compares the at constants, not the names, and does so at compile time, so a misplaced row cannot
// reach register_ports.
static_assert(game::ascending(kPorts));
// Catches a row that was dropped or added by accident, which the order check alone would let
// through, since a list with a gap still ascends. Change the number together with the table.
static_assert(sizeof(kPorts) / sizeof(kPorts[0]) == 63);

}  // namespace

// Hands the whole table over in one call. The table itself is private to this source, so this
// function is the way in for the rest of the program.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_item
