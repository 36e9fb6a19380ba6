// efAsync_Dispatch as the guest runs it: the entry block with its frame and
// id range check, the jump table's branch to a case, the case bodies of the
// four address ranges, and the shared tail that plays the queued animations
// and returns the case's result.
#include "game/tu/vantor__ef__efasync/dispatch.h"

#include "game/tu/vantor__ef__efasync/dispatch_steps.h"

namespace korv::game::tu::u_vantor_ef_efasync {
namespace {

constexpr u32 kFunction = dispatch::at::efAsync_Dispatch;
constexpr u32 kGuestBytes = 14700;
constexpr u32 kFirstId = 1000;
constexpr u32 kLastCase = 143;
constexpr u32 kJumpTable = 0x803BFB28;

constexpr u32 kFrameSize = 536;
constexpr u32 kSavedGprs = 472;  // r24-r31
constexpr u32 kSavedFprs[] = {31, 30, 29, 28};
constexpr u32 kFprSlot = 528;  // f31, then 8 bytes lower for each next one

// Blocks outside the case bodies.
constexpr u32 kJumpBlock = 0x80063974;
constexpr u32 kTail = 0x80067240;
constexpr u32 kTailTest = 0x80067268;
constexpr u32 kEpilogue = 0x80067274;

// Where each range of case bodies begins.
constexpr u32 kSecondRange = 0x80064748;
constexpr u32 kThirdRange = 0x800655D8;
constexpr u32 kFourthRange = 0x8006646C;

u32 entry_block(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  enter_frame(cpu, kFrameSize);
  for (u32 i = 0; i < 4; ++i) save_fpr(cpu, kSavedFprs[i], kFprSlot - 8 * i);
  save_gprs(cpu, 24, kSavedGprs);
  r.gpr[27] = r.gpr[3];
  r.gpr[0] = r.gpr[3] - kFirstId;
  r.gpr[3] = (kJumpTable + 0x8000) & 0xFFFF0000;  // lis of the table's address
  ppc::cmplw(r, 0, r.gpr[0], kLastCase);
  r.gpr[28] = dispatch::kFlagAssertExpression;
  r.gpr[29] = r.gpr[4];
  r.gpr[30] = r.gpr[5];
  r.gpr[31] = 0;
  return r.gpr[0] > kLastCase ? kTail : kJumpBlock;
}

// The epilogue's restores: r24-r31, LR and f31-f28 back, the frame closed.
void leave_dispatch_frame(Cpu& cpu) {
  restore_gprs(cpu, 24, kSavedGprs);
  for (u32 i = 0; i < 4; ++i) restore_fpr(cpu, kSavedFprs[i], kFprSlot - 8 * i);
  leave_frame(cpu, kFrameSize);
}

// bctr through the table: the case's block, or 0 once the branch left the
// function as a tail call (after the epilogue's restores).
u32 jump_block(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = kJumpTable;
  r.gpr[0] <<= 2;
  r.gpr[0] = rt::read32(cpu, r.gpr[3] + r.gpr[0]);
  r.ctr = r.gpr[0];
  const u32 target = r.ctr & ~3u;
  if (target - kFunction < kGuestBytes) return target;
  leave_dispatch_frame(cpu);
  rt::tail_call_guest(cpu, target);
  return 0;
}

void epilogue(Cpu& cpu, u32 entry_lr) {
  cpu.regs.gpr[3] = cpu.regs.gpr[31];
  leave_dispatch_frame(cpu);
  leave_block_port(cpu, entry_lr);
}

bool run_case(const dispatch::Dispatch& d, u32 pc) {
  if (pc < kSecondRange) return dispatch::run_first_range_case(d, pc);
  if (pc < kThirdRange) return dispatch::run_second_range_case(d, pc);
  if (pc < kFourthRange) return dispatch::run_third_range_case(d, pc);
  return dispatch::run_fourth_range_case(d, pc);
}

}  // namespace

void efAsync_Dispatch(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  const dispatch::Dispatch d{{cpu, r, dispatch::kTexts}};
  for (u32 pc = kFunction;;) {
    switch (pc) {
      case kFunction: pc = entry_block(cpu); break;
      case kJumpBlock:
        pc = jump_block(cpu);
        if (pc == 0) return;
        break;
      case kTail:
        r.gpr[3] = (dispatch::at::efLib_AnimQueue + 0x8000) & 0xFFFF0000;  // lis of the queue's address
        r.gpr[26] = dispatch::at::efLib_AnimQueue;
        pc = kTailTest;
        break;
      case kTailTest:
        // The loop's body returns here from the animation call.
        if (queued_joints_left(cpu))
          animate_newest_queued_joint(cpu, 26, kTailTest);
        else
          pc = kEpilogue;
        break;
      case kEpilogue: epilogue(cpu, entry_lr); return;
      default:
        if (!run_case(d, pc)) no_block("efAsync_Dispatch", pc);
        pc = kTail;
        break;
    }
  }
}

}  // namespace korv::game::tu::u_vantor_ef_efasync
