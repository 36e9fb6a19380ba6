// The copying kind's copy of Brisko's psychic projectile: the held
// projectile move's states with the copying kind's layout (its states, its
// attributes, body part 5 and its own clean-up hooks).
#include "game/port.h"
#include "game/shared/delay_then_ground_physics.h"
#include "game/shared/held_projectile_states.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_hook_words.h"
#include "game/shared/switch_keep_frame_coll.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialbrisko {
namespace {

namespace at {
// Guest addresses of the functions this unit replaces. Each serves as the key of its row in
// kPorts, and most are also passed to a template as the calling function's own address. They run
// in address order: the two entries first, then the Anim, IASA, Phys and Coll groups.
constexpr u32 ftPv_SpecialNBk_800FED38 = 0x800FED38;
constexpr u32 ftPv_SpecialNBk_800FEDD0 = 0x800FEDD0;
constexpr u32 ftPv_BkSpecialNStart_Anim = 0x800FEE70;
constexpr u32 ftPv_BkSpecialNHold_Anim = 0x800FEF58;
constexpr u32 ftPv_BkSpecialNEnd_Anim = 0x800FF08C;
constexpr u32 ftPv_BkSpecialAirNStart_Anim = 0x800FF10C;
constexpr u32 ftPv_BkSpecialAirNHold_Anim = 0x800FF1F4;
constexpr u32 ftPv_BkSpecialAirNEnd_Anim = 0x800FF328;
constexpr u32 ftPv_BkSpecialNStart_IASA = 0x800FF3DC;
constexpr u32 ftPv_BkSpecialNHold_IASA = 0x800FF3E0;
constexpr u32 ftPv_BkSpecialNEnd_IASA = 0x800FF450;
constexpr u32 ftPv_BkSpecialAirNStart_IASA = 0x800FF454;
constexpr u32 ftPv_BkSpecialAirNHold_IASA = 0x800FF458;
constexpr u32 ftPv_BkSpecialAirNEnd_IASA = 0x800FF4C8;
constexpr u32 ftPv_BkSpecialNStart_Phys = 0x800FF4CC;
constexpr u32 ftPv_BkSpecialNHold_Phys = 0x800FF504;
constexpr u32 ftPv_BkSpecialNEnd_Phys = 0x800FF524;
constexpr u32 ftPv_BkSpecialAirNStart_Phys = 0x800FF544;
constexpr u32 ftPv_BkSpecialAirNHold_Phys = 0x800FF5A4;
constexpr u32 ftPv_BkSpecialAirNEnd_Phys = 0x800FF604;
constexpr u32 ftPv_BkSpecialNStart_Coll = 0x800FF664;
constexpr u32 ftPv_BkSpecialNHold_Coll = 0x800FF6D0;
constexpr u32 ftPv_BkSpecialNEnd_Coll = 0x800FF73C;
constexpr u32 ftPv_BkSpecialAirNStart_Coll = 0x800FF7A8;
constexpr u32 ftPv_BkSpecialAirNHold_Coll = 0x800FF814;
constexpr u32 ftPv_BkSpecialAirNEnd_Coll = 0x800FF880;

// A callee that has no row in kPorts; kGroundPhys forwards to it.
constexpr u32 ft_80084F3C = 0x80084F3C;
}  // namespace at

namespace hp = held_projectile;
namespace sc = state_callbacks;
namespace sw = switch_keep_frame_coll;
namespace rk = rt::return_kind;

// The ground and air ids run in the same order, four apart, so a ground state plus 4 is its air
// twin: hold 436 and air hold 440. The Coll rows of kPorts name the twins one by one, so
// renumbering a state means keeping both sides matched.
constexpr u32 kStart = 435, kHold = 436, kRelease = 437, kEnd = 438;
constexpr u32 kAirStart = 439, kAirHold = 440, kAirRelease = 441, kAirEnd = 442;

// Handed to the hp templates as a template argument, so it has to stay a compile-time constant.
// Ground and air callbacks take this same object, which keeps them on the same projectile word and
// attribute offset across a switch. The part entry is a byte offset, 16 bytes an entry: 16 * 5 =
// 80.
constexpr hp::Layout kCopy{
    .projectile = 0x22A8,
    .attrs = 0x1A0,
    .start = kStart,
    .hold = kHold,
    .release = kRelease,
    .end = kEnd,
    .air_start = kAirStart,
    .air_hold = kAirHold,
    .air_release = kAirRelease,
    .air_end = kAirEnd,
    .part_entry = 16 * 5,
    .item_word = 145,
    .ko_hook = state_hooks::at::ftPv_Init_800EE74C,
    .interrupt_hook = state_hooks::at::ftPv_Init_800EE7B8,
    .forgetting_clears_hooks = false,
};

// Fills the IASA rows of the start and end states; of the three phases only hold has a handler
// there.
constexpr rt::HostFn kNoOp = rt::empty_port;
// Given kBody rather than a port address because one instance is registered under two addresses,
// ground hold and ground end. Ground start has its own row, which counts down hp::fall_delay
// first.
constexpr rt::HostFn kGroundPhys = sc::forward<kBody, at::ft_80084F3C>;

// The false or true after kCopy picks the ground or air form of a shared callback. Each Coll row
// targets the same phase on the other side, so start 435 goes to 439 on leaving the ground and 439
// returns to 435 on landing. The release ids appear in no row here; they reach the templates only
// through kCopy.
constexpr Port kPorts[] = {
    {at::ftPv_SpecialNBk_800FED38, hp::enter<at::ftPv_SpecialNBk_800FED38, kCopy, false>, rk::none},
    {at::ftPv_SpecialNBk_800FEDD0, hp::enter<at::ftPv_SpecialNBk_800FEDD0, kCopy, true>, rk::none},
    {at::ftPv_BkSpecialNStart_Anim, hp::start_anim<at::ftPv_BkSpecialNStart_Anim, kCopy, false>, rk::none},
    {at::ftPv_BkSpecialNHold_Anim, hp::hold_anim<at::ftPv_BkSpecialNHold_Anim, kCopy, false>, rk::none},
    {at::ftPv_BkSpecialNEnd_Anim, hp::end_anim<at::ftPv_BkSpecialNEnd_Anim, kCopy, false>, rk::none},
    {at::ftPv_BkSpecialAirNStart_Anim, hp::start_anim<at::ftPv_BkSpecialAirNStart_Anim, kCopy, true>, rk::none},
    {at::ftPv_BkSpecialAirNHold_Anim, hp::hold_anim<at::ftPv_BkSpecialAirNHold_Anim, kCopy, true>, rk::none},
    {at::ftPv_BkSpecialAirNEnd_Anim, hp::end_anim<at::ftPv_BkSpecialAirNEnd_Anim, kCopy, true>, rk::none},
    {at::ftPv_BkSpecialNStart_IASA, kNoOp, rk::none},
    {at::ftPv_BkSpecialNHold_IASA, hp::hold_iasa<kCopy>, rk::none},
    {at::ftPv_BkSpecialNEnd_IASA, kNoOp, rk::none},
    {at::ftPv_BkSpecialAirNStart_IASA, kNoOp, rk::none},
    {at::ftPv_BkSpecialAirNHold_IASA, hp::hold_iasa<kCopy>, rk::none},
    {at::ftPv_BkSpecialAirNEnd_IASA, kNoOp, rk::none},
    {at::ftPv_BkSpecialNStart_Phys, delayed_gravity::count_down_then_ground_physics<kBody, hp::fall_delay>, rk::none},
    {at::ftPv_BkSpecialNHold_Phys, kGroundPhys, rk::none},
    {at::ftPv_BkSpecialNEnd_Phys, kGroundPhys, rk::none},
    {at::ftPv_BkSpecialAirNStart_Phys, hp::air_phys<at::ftPv_BkSpecialAirNStart_Phys, kCopy>, rk::none},
    {at::ftPv_BkSpecialAirNHold_Phys, hp::air_phys<kBody, kCopy>, rk::none},
    {at::ftPv_BkSpecialAirNEnd_Phys, hp::air_phys<kBody, kCopy>, rk::none},
    {at::ftPv_BkSpecialNStart_Coll, sw::leaves_ground<at::ftPv_BkSpecialNStart_Coll, 24, kAirStart>, rk::none},
    {at::ftPv_BkSpecialNHold_Coll, sw::leaves_ground<at::ftPv_BkSpecialNHold_Coll, 24, kAirHold>, rk::none},
    {at::ftPv_BkSpecialNEnd_Coll, sw::leaves_ground<at::ftPv_BkSpecialNEnd_Coll, 24, kAirEnd>, rk::none},
    {at::ftPv_BkSpecialAirNStart_Coll, sw::lands<at::ftPv_BkSpecialAirNStart_Coll, 24, kStart, sw::Landing::nonzero>,
     rk::none},
    {at::ftPv_BkSpecialAirNHold_Coll, sw::lands<at::ftPv_BkSpecialAirNHold_Coll, 24, kHold, sw::Landing::nonzero>,
     rk::none},
    {at::ftPv_BkSpecialAirNEnd_Coll, sw::lands<at::ftPv_BkSpecialAirNEnd_Coll, 24, kEnd, sw::Landing::nonzero>,
     rk::none},
};
// Checked at compile time: a new row must go in at its address position, not beside related rows,
// or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

// The one function with a name outside this file; the rest sits in the unnamed namespace and is
// reached through the table's addresses.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialbrisko
