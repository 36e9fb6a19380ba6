// The CPU player's attack decision: its gates, the allow and exclusion
// lists of this decision, then the attack choosers in a fixed order of
// situations, each with its candidate list from the CPU attack data by
// fighter kind; the first attack code found is kept for the attack phase.
#include "game/block.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/records/gobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ft__ftcpuattack/addresses.h"
#include "game/tu/vantor__ft__ftcpuattack/attack_lists.h"
#include "game/tu/vantor__ft__ftcpuattack/constants.h"
#include "game/tu/vantor__ft__ftcpuattack/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack {

namespace {

namespace f = fighter;
namespace c = fighter_cpu;

constexpr u32 kSelf = at::ftCo_800B8A9C;
constexpr u32 kEnd = kSelf + 1412;
// The frame has to hold the probe's stack slots, up to sp+56, below the register save area: r27 to
// r31 take 20 bytes from offset 124, which ends exactly at 144.
constexpr u32 kFrame = 144;

// CpuAttackData: the fields holding per-kind tables of candidate lists.
constexpr u32 kGeneralLists = 0x04;
constexpr u32 kAirborneLists = 0x08;
constexpr u32 kDownedTargetLists = 0x10;
constexpr u32 kTargetItemLists = 0x14;
constexpr u32 kHeldItemLists = 0x18;
constexpr u32 kEmptySpaceLists = 0x1C;
constexpr u32 kHeldItemValues = 0x24;  // six singles

// The item-kind jump table of the held-item value and the blocks it leads to.
constexpr u32 kItemKindTable = 0x803C61BC;
constexpr u32 kFirstTableKind = 11;
constexpr u32 kTableEntries = 14;
// The order matters: a block's index here is also the index of its single in kHeldItemValues.
// Block 0x800B8DF0 has index 2, so its value is read at 0x24 + 8 = 0x2C of the attack data.
constexpr u32 kValueBlocks[] = {0x800B8DD0, 0x800B8DE0, 0x800B8DF0, 0x800B8E00, 0x800B8E10, 0x800B8E20};
constexpr u32 kDefaultValueBlock = 0x800B8E30;

constexpr u8 kAttackEnabled = 0x20;  // flags_f9
constexpr u8 kOffstagePick = 0x01;   // flags_f8
constexpr i32 kOwnRefusedState = 244;

// Return addresses of the calls, in guest order.
constexpr u32 kAfterTargetLeftAlone = 0x800B8AF4;
constexpr u32 kAfterHoldBack = 0x800B8B04;
constexpr u32 kAfterOwnWord = 0x800B8B14;
constexpr u32 kAfterReachExclusions = 0x800B8C64;
constexpr u32 kAfterAirGate = 0x800B8C78;
constexpr u32 kAfterAirChoice = 0x800B8CA0;
constexpr u32 kAfterTargetStates = 0x800B8CBC;
constexpr u32 kAfterLedgeTest = 0x800B8CCC;
constexpr u32 kAfterAllowedChoice = 0x800B8D58;
constexpr u32 kAfterHeldItemTest = 0x800B8D80;
constexpr u32 kAfterHeldItemKind = 0x800B8D98;
constexpr u32 kAfterHeldItemChoice = 0x800B8E54;
constexpr u32 kAfterDownedTest = 0x800B8E7C;
constexpr u32 kAfterDownedChoice = 0x800B8EA4;
constexpr u32 kAfterLedgeTestAgain = 0x800B8ED8;
constexpr u32 kAfterFloorProbe = 0x800B8F30;
constexpr u32 kAfterEmptySpaceChoice = 0x800B8F6C;
constexpr u32 kAfterGeneralChoice = 0x800B8FB0;
constexpr u32 kAfterItemChoice = 0x800B8FEC;

// The result is the guest's r3 after the call, so a caller has to use it before the next call
// overwrites it.
u32 call_at(Cpu& cpu, u32 target, u32 return_address, std::initializer_list<u32> args) {
  set_args(cpu, args);
  rt::call_guest(cpu, target, return_address);
  return cpu.regs.gpr[3];
}

// The fighter kind's candidate list from one table of the attack data.
u32 candidates(Cpu& cpu, u32 fp, u32 field) {
  // Two lookups: the field gives a table of list addresses, and the kind indexes it in steps of
  // four bytes, so kind 4 reads the word at table + 16. Only memory is read here, so
  // floating-point arguments set beforehand stay intact.
  const u32 data = word(cpu, at::Fighter_804D64FC);
  const u32 kind = word(cpu, fp + f::kind);
  return word(cpu, word(cpu, data + field) + 4 * kind);
}

// The held item's value for its chooser, through the guest's jump table;
// false when the table leads out of the function (then jumped there).
bool held_item_value(Cpu& cpu, u32 item, f64& value) {
  // The subtraction is unsigned, so one comparison covers both ends: kinds 11 to 24 give 0 to 13
  // and use the table, while kind 10 wraps to 0xFFFFFFFF and takes the default block.
  const u32 v = word(cpu, item + 0x10) - kFirstTableKind;
  const u32 block = v > kTableEntries - 1 ? kDefaultValueBlock : word(cpu, kItemKindTable + 4 * v);
  for (u32 n = 0; n < 6; ++n) {
    if (block == kValueBlocks[n]) {
      value = f32_at(cpu, word(cpu, at::Fighter_804D64FC) + kHeldItemValues + 4 * n);
      return true;
    }
  }
  if (block == kDefaultValueBlock) {
    value = sda2_f32(cpu, k::zero);
    return true;
  }
  // An address inside this function that matches no known block is reported through no_block; one
  // outside it is jumped to, and the false result tells the caller that control has already gone
  // on elsewhere.
  if (block >= kSelf && block < kEnd) no_block("ftCo_800B8A9C", block);
  rt::jump_guest(cpu, block);
  return false;
}

}  // namespace

void ftCo_800B8A9C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const SavedFrame saved = enter_saved_frame(cpu, kFrame, 27, 124);
  const auto finish = [&](u32 result) {
    r.gpr[3] = result;
    leave_saved_frame(cpu, saved);
  };
  // Callers pass a nonzero code only, because zero in this field means that no attack is pending
  // when the attack phase reads it.
  const auto accept = [&](u32 code) {
    set_word(cpu, fp + c::chosen_attack_script, code);
    finish(1);
  };
  // Clearing the field matters as much as returning 0: an older code left there would be queued by
  // the attack phase as if it had just been chosen.
  const auto refuse = [&] {
    set_word(cpu, fp + c::chosen_attack_script, 0);
    finish(0);
  };
  // Unlike the refusals below, this exit leaves the stored script and both list counts as they
  // were.
  if ((rt::read8(cpu, fp + c::flags_f9) & kAttackEnabled) == 0) return finish(0);
  const u32 target = word(cpu, fp + c::target_fighter);
  // Resetting the counts is enough to empty both lists, since push_attack writes at the index
  // given by the count and so starts again at slot 0.
  rt::write8(cpu, fp + c::excluded_attack_count, 0);
  rt::write8(cpu, fp + c::allowed_attack_count, 0);
  if (target == 0) return refuse();
  if (i32(word(cpu, fp + f::motion_state_id)) == kOwnRefusedState) return refuse();
  if (call_at(cpu, at::ftCo_800A1C44, kAfterTargetLeftAlone, {target}) != 0) return refuse();
  if (call_at(cpu, at::ftCo_800B885C, kAfterHoldBack, {fp}) != 0) return refuse();
  if (call_at(cpu, at::ftCo_800A1CA8, kAfterOwnWord, {fp}) != 0) return refuse();

  // The target is read again from the record after the three calls, but the choosers below still
  // receive the value read at the start.
  const u32 current = word(cpu, fp + c::target_fighter);
  const i32 current_state = i32(word(cpu, current + f::motion_state_id));
  // A target in states 212 to 236, or else one of larger scale, rules out codes 40 and 41. Code 17
  // is dropped for kind 4 only in the scale case: scale 1.2 against 1.0 leaves two exclusions, or
  // three for kind 4. Equal scales exclude nothing.
  if (current_state >= 212 && current_state <= 236) {
    exclude_attack(cpu, fp, 40);
    exclude_attack(cpu, fp, 41);
  } else if (fcmp_greater(r, f32_at(cpu, current + f::scale), f32_at(cpu, fp + f::scale))) {
    exclude_attack(cpu, fp, 40);
    exclude_attack(cpu, fp, 41);
    if (i32(word(cpu, fp + f::kind)) == 4) exclude_attack(cpu, fp, 17);
  }
  call_at(cpu, at::ftCo_800B77E8, kAfterReachExclusions, {fp});

  // This branch is final for an airborne fighter: if its own list yields nothing the decision is
  // refused, and no later list is tried.
  if (i32(word(cpu, fp + f::ground_or_air)) == 1) {
    if (call_at(cpu, at::ftCo_800B89CC, kAfterAirGate, {fp}) == 0) return refuse();
    const u32 code = call_at(cpu, at::ftCo_800B4AB0, kAfterAirChoice, {fp, target, candidates(cpu, fp, kAirborneLists)});
    return code != 0 ? accept(code) : refuse();
  }

  if (call_at(cpu, at::ftCo_800A3134, kAfterTargetStates, {target}) != 0 ||
      call_at(cpu, at::ftCo_800A3200, kAfterLedgeTest, {target}) != 0) {
    // The allowed codes must be in place before the chooser runs. These are this function's only
    // pushes onto the allow list, and the branch ends the decision, so the later general choice is
    // not reached with them.
    allow_attack(cpu, fp, 10);
    allow_attack(cpu, fp, 14);
    const u32 code =
        call_at(cpu, at::ftCo_800B4AB0, kAfterAllowedChoice, {fp, target, candidates(cpu, fp, kGeneralLists)});
    return code != 0 ? accept(code) : refuse();
  }

  // The zero check comes first so that user_data is not read through an empty hand.
  if (const u32 held = word(cpu, fp + f::held_item);
      held != 0 && call_at(cpu, at::ftCo_800A59E4, kAfterHeldItemTest, {word(cpu, held + tul_gobj::user_data)}) != 0) {
    const u32 item = word(cpu, word(cpu, fp + f::held_item) + tul_gobj::user_data);
    f64 value;
    if (call_at(cpu, at::ftCo_800A59E4, kAfterHeldItemKind, {item}) != 0) {
      // Control has already left through the jump, so neither the frame nor the result may be
      // touched here.
      if (!held_item_value(cpu, item, value)) return;
    } else {
      value = sda2_f32(cpu, k::zero);
    }
    // This chooser takes the item's value in f1 beside its integer arguments.
    set_fpr(r, 1, value);
    const u32 code =
        call_at(cpu, at::ftCo_800B52AC, kAfterHeldItemChoice, {fp, target, candidates(cpu, fp, kHeldItemLists)});
    // No code found here is not a refusal: this situation and the ones after it fall through to
    // the next list.
    if (code != 0) return accept(code);
  }

  // Levels 6 and up only; at lower levels the test call is not even made.
  if (i32(word(cpu, fp + c::level)) > 5 && call_at(cpu, at::ftCo_800B9F6C, kAfterDownedTest, {target}) != 0) {
    const u32 code =
        call_at(cpu, at::ftCo_800B4AB0, kAfterDownedChoice, {fp, target, candidates(cpu, fp, kDownedTargetLists)});
    if (code != 0) return accept(code);
  }

  const u32 held = word(cpu, fp + f::held_item);
  const u32 latest = word(cpu, fp + c::target_fighter);
  if (held == 0 && call_at(cpu, at::ftCo_800A3200, kAfterLedgeTestAgain, {latest}) == 0) {
    const u32 sp = r.gpr[1];
    // The probe runs straight down at the target's x, from y plus one constant to y minus another.
    // Both sums are formed in double precision and then rounded to single, and that order has to
    // stay for the results to match bit for bit.
    const f64 x = f32_at(cpu, latest + f::cur_pos);
    const f64 y = f32_at(cpu, latest + f::cur_pos + 4);
    set_fpr(r, 1, x);
    set_fpr(r, 2, ppc::frsp(ppc::fadd(sda2_f64(cpu, k::probe_above), y)));
    set_fpr(r, 3, x);
    set_fpr(r, 4, ppc::frsp(ppc::fsub(y, sda2_f64(cpu, k::probe_below))));
    set_fpr(r, 5, sda2_f32(cpu, k::zero));
    // The four addresses are slots in this function's own frame. A result of 0 selects the
    // empty-space list; otherwise the general list is next.
    if (call_at(cpu, at::ftCo_800A0FB0, kAfterFloorProbe, {sp + 28, sp + 52, sp + 56, sp + 40, ~0u, ~0u, ~0u}) == 0) {
      const u32 code =
          call_at(cpu, at::ftCo_800B4AB0, kAfterEmptySpaceChoice, {fp, target, candidates(cpu, fp, kEmptySpaceLists)});
      if (code != 0) {
        // This path does by hand what accept does, because it must also set the flag bit. The OR
        // keeps the other bits of the byte, so 0x02 becomes 0x03.
        set_word(cpu, fp + c::chosen_attack_script, code);
        r.gpr[4] = 1;
        rt::write8(cpu, fp + c::flags_f8, u8(rt::read8(cpu, fp + c::flags_f8) | kOffstagePick));
        return finish(1);
      }
    }
  }

  if (const u32 code =
          call_at(cpu, at::ftCo_800B4AB0, kAfterGeneralChoice, {fp, target, candidates(cpu, fp, kGeneralLists)});
      code != 0)
    return accept(code);
  // The last resort aims at an item, with a chooser of its own. It still needs a target fighter,
  // since the gates above refuse without one.
  const u32 item = word(cpu, fp + c::target_item);
  if (item == 0) return refuse();
  const u32 code = call_at(cpu, at::ftCo_800B5AB0, kAfterItemChoice, {fp, item, candidates(cpu, fp, kTargetItemLists)});
  code != 0 ? accept(code) : refuse();
}

}  // namespace korv::game::tu::u_vantor_ft_ftcpuattack
