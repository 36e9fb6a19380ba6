// The battering-item swing entry: the held item's kind to a swing kind, the
// requested strength to a state and a rate, and the swing kind's entry; and
// the aerial fall's collision callback.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_printer.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_ftswing {
namespace {

namespace at {
constexpr u32 ftCo_FallAerial_Coll = 0x800CCE94;
constexpr u32 fn_800CCEC4 = 0x800CCEC4;
constexpr u32 ftCo_Attack_800CCF58 = 0x800CCF58;

constexpr u32 ftpickupitem_80094790 = 0x80094790;
constexpr u32 ftCo_800CD350 = 0x800CD350;
constexpr u32 ftCo_800CD418 = 0x800CD418;
constexpr u32 ftCo_800CD4E0 = 0x800CD4E0;
constexpr u32 ftCo_800CD5A8 = 0x800CD5A8;
constexpr u32 ftCo_800CD82C = 0x800CD82C;
constexpr u32 ftCo_800CDAB4 = 0x800CDAB4;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
}  // namespace at

namespace data {
constexpr u32 lbl_803C6D70 = 0x803C6D70;      // u32 state ids, 6 swing kinds x 5 strengths
constexpr u32 Fighter_804D654C = 0x804D654C;  // ptr to the f32 rates, laid out alike
constexpr u32 kUnknownItem = 0x803C6DE8;
constexpr u32 kSourceFile = 0x803C6E00;
constexpr u32 kWrongKind = 0x803C6E44;
constexpr u32 kNoItem = 0x803C6E64;
constexpr u32 kCondition = 0x804D3CB8;
constexpr u32 kNoItemLine = 124;
constexpr u32 kUnknownItemLine = 82;
constexpr u32 kWrongKindLine = 97;
}  // namespace data

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 kFollowUp = 3;
constexpr u32 kFollowUpKind = 2;
constexpr u32 kFollowUpStates = 341;  // + the swing kind

// Item kinds 11 to 24 whose bit is set are the swing items.
constexpr u32 kFirstSwingItem = 11;
constexpr u32 kSwingItemBits = 0x3807;

u32 row(u32 swing_kind, u32 swing_strength) { return swing_kind * 20 + swing_strength * 4; }

// The swing kind of an item kind; an unknown item is reported and asserted
// against, and swings as the sword should the assertion return.
template <u32 Self, u32 ReportSite, u32 AssertSite>
u32 swing_kind_of(Cpu& cpu, u32 item_kind) {
  const u32 n = item_kind - kFirstSwingItem;
  if (n < 14 && ((kSwingItemBits >> n) & 1) != 0) {
    switch (item_kind) {
      case 11: return 1;
      case 12: return 0;
      case 13: return 2;
      case 22: return 4;
      case 23: return 5;
      default: return 3;
    }
  }
  print_from<Self, at::OSReport, ReportSite>(cpu, {data::kUnknownItem});
  call_from<Self, at::__assert, AssertSite>(cpu, {data::kSourceFile, data::kUnknownItemLine, data::kCondition});
  return 0;
}

void fn_800CCEC4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = swing_kind_of<at::fn_800CCEC4, 0, 0>(cpu, cpu.regs.gpr[3]);
}

template <u32 Self, u32 Entry>
void enter_swing(Cpu& cpu, u32 gobj, u32 state, u32 swing_strength) {
  call_from<Self, Entry>(cpu, {gobj, state, swing_strength});
}

void ftCo_Attack_800CCF58(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Attack_800CCF58;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], swing_strength = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  // A light press picks up an item in reach rather than swinging.
  if (swing_strength <= 1 && call_from<self, at::ftpickupitem_80094790>(cpu, {gobj}) != 0) return;
  if (rt::read32(cpu, fp + f::held_item) == 0)
    call_from<self, at::__assert, 0>(cpu, {data::kSourceFile, data::kNoItemLine, data::kNoItem});
  const u32 item_kind = call_from<self, at::itGetKind>(cpu, {rt::read32(cpu, fp + f::held_item)});
  const u32 v = swing_kind_of<self, 0, 1>(cpu, item_kind);

  u32 state = 0;
  if (swing_strength == kFollowUp) {
    if (rt::read32(cpu, fp + f::kind) == kFollowUpKind) {
      state = kFollowUpStates + v;
    } else {
      print_from<self, at::OSReport, 1>(cpu, {data::kWrongKind});
      call_from<self, at::__assert, 2>(cpu, {data::kSourceFile, data::kWrongKindLine, data::kCondition});
    }
  } else {
    state = rt::read32(cpu, data::lbl_803C6D70 + row(v, swing_strength));
  }
  const u32 rates = rt::read32(cpu, sda_address(cpu, data::Fighter_804D654C));
  set_fpr(cpu.regs, 1, f32_at(cpu, rates + row(v, swing_strength)));

  switch (v) {
    case 0: enter_swing<self, at::ftCo_800CD350>(cpu, gobj, state, swing_strength); break;
    case 1: enter_swing<self, at::ftCo_800CD418>(cpu, gobj, state, swing_strength); break;
    case 2: enter_swing<self, at::ftCo_800CD4E0>(cpu, gobj, state, swing_strength); break;
    case 3: enter_swing<self, at::ftCo_800CD5A8>(cpu, gobj, state, swing_strength); break;
    case 4: enter_swing<self, at::ftCo_800CD82C>(cpu, gobj, state, swing_strength); break;
    default: enter_swing<self, at::ftCo_800CDAB4>(cpu, gobj, state, swing_strength); break;
  }
}

constexpr game::Port kPorts[] = {
    {at::ftCo_FallAerial_Coll,
     sc::forward_with<at::ftCo_FallAerial_Coll, c::ft_800831CC, c::ftCo_80096CC8, c::ft_80082B1C>,
     rt::return_kind::none},
    {at::fn_800CCEC4, fn_800CCEC4, rt::return_kind::r3},
    {at::ftCo_Attack_800CCF58, ftCo_Attack_800CCF58, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftswing
