// Item collision: the hit log and victim bookkeeping, clashes, detection
// of and hits by fighters, item-versus-item hits and their resolution, the
// capsules and boxes that follow the model, knockback and ownership, and
// the push-apart.
#include "game/tu/vantor__it__itcoll/itcoll_steps.h"

namespace korv::game::tu::u_vantor_it_itcoll {
namespace {

namespace rk = rt::return_kind;

// The third column tells where a function leaves its result. it_80270CD8 returns the knockback in
// f1, it_8027236C and it_802723FC return the new owner in r3, and the rest are entered as
// returning nothing. A function that starts to return a value needs its entry changed as well.
constexpr game::Port kPorts[] = {
    {at::it_8026F9A0, it_8026F9A0, rk::none}, {at::it_8026F9AC, it_8026F9AC, rk::none},
    {at::it_8026FA2C, it_8026FA2C, rk::none}, {at::it_8026FAC4, it_8026FAC4, rk::none},
    {at::it_8026FC00, it_8026FC00, rk::none}, {at::it_8026FCF8, it_8026FCF8, rk::none},
    {at::it_8026FE68, it_8026FE68, rk::none}, {at::it_802701BC, it_802701BC, rk::none},
    {at::it_802703E8, it_802703E8, rk::none}, {at::it_802706D0, it_802706D0, rk::none},
    {at::it_80270CD8, it_80270CD8, rk::f1},   {at::it_80270E30, it_80270E30, rk::none},
    {at::it_8027129C, it_8027129C, rk::none}, {at::it_8027137C, it_8027137C, rk::none},
    {at::it_8027146C, it_8027146C, rk::none}, {at::it_802714C0, it_802714C0, rk::none},
    {at::it_80271508, it_80271508, rk::none}, {at::it_80271534, it_80271534, rk::none},
    {at::it_80271590, it_80271590, rk::none}, {at::it_8027163C, it_8027163C, rk::none},
    {at::it_80271830, it_80271830, rk::none}, {at::it_80271A58, it_80271A58, rk::none},
    {at::it_80271B60, it_80271B60, rk::none}, {at::it_80271D2C, it_80271D2C, rk::none},
    {at::it_80271F78, it_80271F78, rk::none}, {at::it_802721B8, it_802721B8, rk::none},
    {at::it_80272280, it_80272280, rk::none}, {at::it_80272298, it_80272298, rk::none},
    {at::it_802722B0, it_802722B0, rk::none}, {at::it_80272304, it_80272304, rk::none},
    {at::it_8027236C, it_8027236C, rk::r3},   {at::it_802723FC, it_802723FC, rk::r3},
    {at::it_80272460, it_80272460, rk::none},
};
// Entries run in ascending guest address, left to right and then down, so a new pair must be
// fitted in by address.
static_assert(game::ascending(kPorts));
// Sixteen rows of two and a last single entry make 33. Adding or removing a port means changing
// this number too.
static_assert(sizeof(kPorts) / sizeof(kPorts[0]) == 33);

}  // namespace

// The guest addresses are tied to these functions only once this has run.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_itcoll
