// The attack codes a CPU player must not choose in this decision because of
// its own state or because its kind's attack would reach into stage
// collision or past the end of the floor ahead: a block per kind group,
// picked through the guest's kind table.
#include "game/block.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/straight_port_calls.h"
#include "game/tu/vantor__ft__ftcpuattack/addresses.h"
#include "game/tu/vantor__ft__ftcpuattack/attack_lists.h"
#include "game/tu/vantor__ft__ftcpuattack/constants.h"
#include "game/tu/vantor__ft__ftcpuattack/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack {

namespace {

namespace f = fighter;
namespace c = fighter_cpu;

constexpr u32 kSelf = at::ftCo_800B77E8;
constexpr u32 kEnd = kSelf + 4212;
constexpr u32 kFrame = 432;
constexpr u32 kKindTable = 0x803C613C;  // 32 block addresses, by kind
constexpr u32 kExit = 0x800B8840;
constexpr u32 kPathChecks = 10;
constexpr u32 kFirstDistance = 0x804D8AA8;  // the singles of the ten checks, in order

constexpr u8 kNoClimbCheck = 0x04;  // flags_fa

// The blocks the kind table leads to.
constexpr u32 kBlockForward = 0x800B787C;
constexpr u32 kBlockSecond = 0x800B79D4;
constexpr u32 kBlockTwoChecks = 0x800B7B2C;
constexpr u32 kBlockFifth = 0x800B7E40;
constexpr u32 kBlockGroundA = 0x800B7F98;
constexpr u32 kBlockGroundB = 0x800B813C;
constexpr u32 kBlockGroundC = 0x800B82E0;
constexpr u32 kBlockNinth = 0x800B8484;
constexpr u32 kBlockTenth = 0x800B85DC;
constexpr u32 kBlockScale = 0x800B8734;

// The scratch group the n-th check (from 0) hands its callees, in the frame.
constexpr u32 kScratch[kPathChecks] = {0x154, 0x130, 0x10C, 0xE8, 0xC4, 0xA0, 0x7C, 0x58, 0x34, 0x10};

// The n-th path check: 1 when the line to the target meets the stage or no
// floor lies the check's distance ahead, else 0 (left in r0 as the guest
// leaves it for its block).
u32 path_check(Cpu& cpu, u32 fp, u32 n) {
  rt::Regs& r = cpu.regs;
  const u32 b = r.gpr[1] + kScratch[n];
  const u32 target = word(cpu, fp + c::target_fighter);
  if (target != 0) {
    set_fpr(r, 1, f32_at(cpu, fp + f::cur_pos));
    set_fpr(r, 2, f32_at(cpu, fp + f::cur_pos + 4));
    set_fpr(r, 3, f32_at(cpu, target + f::cur_pos));
    set_fpr(r, 4, f32_at(cpu, target + f::cur_pos + 4));
    if (call_numbered<kSelf, at::mpCheckAll, kPathChecks>(cpu, n, {b, b + 0x18, b + 0x1C, b + 0x0C, ~0u, ~0u}) != 0) {
      r.gpr[0] = 1;
      return 1;
    }
  }
  const f64 x = f32_at(cpu, fp + f::cur_pos);
  const f64 d = f32_at(cpu, kFirstDistance + 4 * n);
  const f64 px = fcmp_greater(r, f32_at(cpu, fp + f::facing_dir), sda2_f64(cpu, k::facing_threshold))
                     ? ppc::fadds(x, d)
                     : ppc::fsubs(x, d);
  const f64 y = f32_at(cpu, fp + f::cur_pos + 4);
  const f64 top = ppc::frsp(ppc::fadd(sda2_f64(cpu, k::probe_above), y));
  const f64 bottom = ppc::frsp(ppc::fsub(y, sda2_f64(cpu, k::probe_below)));
  set_fpr(r, 1, px);
  set_fpr(r, 2, top);
  set_fpr(r, 3, px);
  set_fpr(r, 4, bottom);
  set_fpr(r, 5, sda2_f32(cpu, k::zero));
  const u32 floor = call_numbered<kSelf, at::ftCo_800A0FB0, kPathChecks>(
      cpu, n, {b, b + 0x18, b + 0x1C, b + 0x0C, ~0u, ~0u, ~0u});
  r.gpr[0] = floor != 0 ? 0 : 1;
  return r.gpr[0];
}

void exclude_on(Cpu& cpu, u32 fp, u32 n, u32 code) {
  if (path_check(cpu, fp, n) != 0) exclude_attack(cpu, fp, code);
}

bool climb_check_off(Cpu& cpu, u32 fp) { return (rt::read8(cpu, fp + c::flags_fa) & kNoClimbCheck) != 0; }

// The blocks whose check runs on the ground only; in the air they exclude 38
// unless the climb check is off.
void ground_check(Cpu& cpu, u32 fp, u32 n) {
  if (word(cpu, fp + f::ground_or_air) != 0) {
    if (!climb_check_off(cpu, fp)) exclude_attack(cpu, fp, 38);
    return;
  }
  exclude_on(cpu, fp, n, 38);
}

void scale_block(Cpu& cpu, u32 fp, u32 target) {
  if (i32(word(cpu, fp + f::ground_or_air)) == 1 && !climb_check_off(cpu, fp)) exclude_attack(cpu, fp, 38);
  const i32 variant = i32(word(cpu, fp + f::kind_state_variant));
  if (variant == 3 || variant == 13 || variant == 16) {
    exclude_attack(cpu, fp, 17);
    return;
  }
  exclude_attack(cpu, fp, 18);
  if (fcmp_less(cpu.regs, f32_at(cpu, fp + f::scale), f32_at(cpu, target + f::scale))) exclude_attack(cpu, fp, 17);
}

}  // namespace

void ftCo_800B77E8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const SavedFrame frame = enter_saved_frame(cpu, kFrame, 29, 420);
  r.gpr[29] = fp;
  r.gpr[31] = fp + c::block;
  const u32 cpu_type = word(cpu, fp + c::cpu_type);
  const u32 target = word(cpu, fp + c::target_fighter);
  r.gpr[30] = target;
  if (i32(cpu_type) == 7) {
    exclude_attack(cpu, fp, 52);
  } else if (call_from<kSelf, at::ftCo_800A1C44>(cpu, {fp}) != 0) {
    exclude_attack(cpu, fp, 52);
  }
  const u32 kind = word(cpu, fp + f::kind);
  const u32 pc = kind > 31 ? kExit : word(cpu, kKindTable + 4 * kind);
  switch (pc) {
    case kBlockForward: exclude_on(cpu, fp, 0, 31); break;
    case kBlockSecond: exclude_on(cpu, fp, 1, 27); break;
    case kBlockTwoChecks:
      exclude_on(cpu, fp, 2, 38);
      if (path_check(cpu, fp, 3) != 0) {
        for (const u32 code : {27u, 55u, 56u}) exclude_attack(cpu, fp, code);
      }
      break;
    case kBlockFifth: exclude_on(cpu, fp, 4, 27); break;
    case kBlockGroundA: ground_check(cpu, fp, 5); break;
    case kBlockGroundB: ground_check(cpu, fp, 6); break;
    case kBlockGroundC: ground_check(cpu, fp, 7); break;
    case kBlockNinth: exclude_on(cpu, fp, 8, 38); break;
    case kBlockTenth: exclude_on(cpu, fp, 9, 38); break;
    case kBlockScale: scale_block(cpu, fp, target); break;
    case kExit: break;
    default:
      if (pc >= kSelf && pc < kEnd) no_block("ftCo_800B77E8", pc);
      close_saved_frame(cpu, frame);
      rt::jump_guest(cpu, pc);
      return;
  }
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_ft_ftcpuattack
