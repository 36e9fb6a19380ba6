// The get-up attack out of the lying wait: its input test, its entry and its
// callbacks; and the gathering of every fighter's position into a record.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/gobj.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_DownAttack/tech_input.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DownAttack {
namespace {

namespace at {
constexpr u32 ftCo_800984D4 = 0x800984D4;
constexpr u32 ftCo_8009856C = 0x8009856C;
constexpr u32 ftCo_DownAttack_Anim = 0x800985B4;
constexpr u32 ftCo_DownAttack_IASA = 0x800985F0;
constexpr u32 ftCo_DownAttack_Phys = 0x800985F4;
constexpr u32 ftCo_DownAttack_Coll = 0x80098614;
constexpr u32 ftCo_80098634 = 0x80098634;
constexpr u32 ftCo_800986B0 = 0x800986B0;
constexpr u32 ftCo_8009872C = 0x8009872C;

// Called by address for its answer in r3, and not registered by this unit.
constexpr u32 ftCo_800DF644 = 0x800DF644;

constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
constexpr u32 ecb_offset = 0x803C5710;  // four f32
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 kAttackPresses = 0x300;  // A or B
constexpr u32 kLying = 184, kAttack = 187, kAttackOther = 195;

// The fighter-positions record: twelve copies of the ECB offsets, twelve
// positions, the count.
constexpr u32 fighter_list = 0x20;  // list 8 of the scheduler's array
// The offsets follow from the record's layout: twelve entries of 16 bytes end at 192 (0xC0), and
// twelve positions of 12 bytes more end at 336 (0x150), where the count sits. Changing the
// capacity moves both.
constexpr u32 positions = 0xC0;
constexpr u32 position_count = 0x150;

// The lying wait's attack test. It looks at the buttons pressed in the current input and not at
// press ages, as the test after the bounce does. r3 is 1 once the attack has been entered and 0
// when nothing was done.
void ftCo_800984D4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800984D4;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The call is a second way to ask for the attack, and is made only when neither button bit is
  // set.
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kAttackPresses) == 0 &&
      call_from<self, at::ftCo_800DF644>(cpu, {fp}) == 0) {
    r.gpr[3] = 0;
    return;
  }
  // State 184 leads to 187. Any other state leads to 195, the same attack for the other posture.
  const u32 state = rt::read32(cpu, fp + f::motion_state_id) == kLying ? kAttack : kAttackOther;
  call_from<self, at::ftCo_8009856C>(cpu, {gobj, state});
  r.gpr[3] = 1;
}

// Shared entry for both get-up attack tests, the one here and the one after the bounce. The caller
// chooses the state and passes it in r4; nothing here checks that it suits the current posture.
void ftCo_8009856C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009856C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  sc::change_motion_state<self>(cpu, gobj, cpu.regs.gpr[4], 0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

// No bound of its own: the caller's record holds twelve entries.
void ftCo_80098634(Cpu& cpu) {
  const u32 record = cpu.regs.gpr[3];
  u32 i = 0;
  // Two reads lead to the list: the first gets the array's address from the small-data variable,
  // the second the head at index 8, since 8 * 4 = 0x20. The walk follows the next links until
  // zero, so an empty list writes no entries and a count of 0.
  for (u32 g = rt::read32(cpu, rt::read32(cpu, sda_address(cpu, at::TUL_GObjPLinkHead)) + fighter_list); g != 0;
       g = rt::read32(cpu, g + tul_gobj::p_next)) {
    const u32 fp = gobj_user_data(cpu, g);
    // The same four constants are copied for each fighter, so every counted position has a
    // matching set of offsets at the same index.
    for (u32 k = 0; k < 4; ++k) store_f32(cpu, record + 16 * i + 4 * k, f32_at(cpu, at::ecb_offset + 4 * k));
    // The position is moved as raw bytes, which keeps its three words bit for bit. The third
    // fighter, i = 2, lands at 0xC0 + 24 = 0xD8.
    for (u32 b = 0; b < 12; ++b) rt::write8(cpu, record + positions + 12 * i + b, rt::read8(cpu, fp + f::cur_pos + b));
    ++i;
  }
  // Written after the walk, when i equals the number of entries filled.
  rt::write32(cpu, record + position_count, i);
}

// Rows stand in address order, which the assertion below enforces. The last two handlers are
// defined in tech_input.cpp, and the tests among these rows are marked as returning their answer
// in r3.
constexpr game::Port kPorts[] = {
    {at::ftCo_800984D4, ftCo_800984D4, rt::return_kind::r3},
    {at::ftCo_8009856C, ftCo_8009856C, rt::return_kind::none},
    {at::ftCo_DownAttack_Anim, sc::on_animation_end<at::ftCo_DownAttack_Anim, c::ft_8008A2BC>, rt::return_kind::none},
    {at::ftCo_DownAttack_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_DownAttack_Phys, sc::forward<at::ftCo_DownAttack_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_DownAttack_Coll, sc::forward<at::ftCo_DownAttack_Coll, c::ft_80084104>, rt::return_kind::none},
    {at::ftCo_80098634, ftCo_80098634, rt::return_kind::none},
    {at::ftCo_800986B0, ftCo_800986B0, rt::return_kind::r3},
    {at::ftCo_8009872C, ftCo_8009872C, rt::return_kind::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DownAttack
