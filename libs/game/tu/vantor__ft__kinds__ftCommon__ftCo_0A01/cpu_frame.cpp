// The CPU player's frame: the per-frame entry that runs the surroundings
// checks, the behaviour by CPU type, the mode dispatcher, the command
// interpreter and the post step, and the mode dispatcher, which plans a new
// command list through the mode table whenever the last one has run out.
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/records/gobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/planner_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace ft = fighter;
namespace cpu_ = fighter_cpu;

// --- The per-frame entry.

namespace entry {
constexpr u32 kSelf = at::ftCo_800B3900;
constexpr u32 kFrame = 0x20;
}  // namespace entry

// --- The mode dispatcher.

namespace dispatch {
constexpr u32 kSelf = at::ftCo_800B2790;
constexpr u32 kGuestBytes = 876;
constexpr u32 kFrame = 0x38;
constexpr u32 kLastMode = 19;
constexpr u32 kCommandEnd = 0x7F;
constexpr u32 kHoldStateA = 0x131, kHoldStateB = 0x132;
// Registers the dispatcher keeps: the fighter, the CPU block, the floor
// line under test and a flag.
constexpr u32 rFighter = 30, rBlock = 31, rLine = 29, rFlag = 28;

// The mode blocks the table reaches, in address order.
constexpr u32 kModeA = 0x800B281C, kModeB = 0x800B2828, kModeC = 0x800B2834, kStageLine = 0x800B2840;
constexpr u32 kModeE = 0x800B2904, kModeF = 0x800B2910, kModeG = 0x800B291C, kModeH = 0x800B2928;
constexpr u32 kModeI = 0x800B2934, kModeJ = 0x800B2940, kModeK = 0x800B294C, kModeL = 0x800B2958;
constexpr u32 kItemPickup = 0x800B2964, kModeN = 0x800B2A04, kModeO = 0x800B2A10, kModeP = 0x800B2A1C;
constexpr u32 kModeQ = 0x800B2A28, kStateHold = 0x800B2A34, kModeS = 0x800B2AA4, kReset = 0x800B2AB0;
constexpr u32 kDefault = 0x800B2AC8;

struct Dispatcher {
  Cpu& cpu;
  rt::Regs& r;

  u32 fp() const { return r.gpr[rFighter]; }
  template <u32 Target, u32 K = rt::kSoleSite>
  u32 call(std::initializer_list<u32> more = {}) {
    return call_for_fighter<kSelf, Target, K>(cpu, fp(), more);
  }
  template <u32 K>
  void push(u32 byte) {
    call<at::ftCo_800B463C, K>({byte});
  }
  template <u32 K>
  void push2(u32 command, u32 argument) {
    call<at::ftCo_800B46B8, K>({command, argument});
  }
  void back_to_resume_mode() {
    rt::write32(cpu, r.gpr[rBlock] + (cpu_::mode - cpu_::block),
                rt::read32(cpu, r.gpr[rBlock] + (cpu_::resume_mode - cpu_::block)));
  }

  // Standing on one of the stages' special lines: its own movement; on
  // other ground back to the resume mode; in the air the return to the stage.
  void stage_line_block() {
    call<at::ftCo_800A8DE4>();
    if (rt::read32(cpu, fp() + ft::ground_or_air) == 0) {
      r.gpr[rLine] = rt::read32(cpu, fp() + ft::coll_floor_line);
      if (stage_claims_line<kSelf, 0>(cpu, r.gpr[rLine])) r.gpr[rFlag] = 1;
      if (r.gpr[rFlag] != 0) {
        call<at::ftCo_800A0148>();
        return;
      }
    }
    if (rt::read32(cpu, fp() + ft::ground_or_air) == 0) {
      back_to_resume_mode();
      push<0>(kCommandEnd);
      r.gpr[3] = 0;
      clear_byte_bits(cpu, r.gpr[rBlock] + (cpu_::flags_fa - cpu_::block), cpu_::edge_search_done.mask);
      return;
    }
    call<at::ftCo_800A9904>();
  }

  // One tap of button A with the stick centred, unless an item is held.
  void item_pickup_block() {
    if (rt::read32(cpu, fp() + ft::held_item) != 0) {
      back_to_resume_mode();
      push<1>(kCommandEnd);
      return;
    }
    push2<0>(0x80, 0x00);
    push2<1>(0x81, 0x00);
    push<2>(0x02);
    push2<2>(0x8E, 0x01);
    push<3>(0x01);
    push2<3>(0x8E, 0x01);
    push<4>(0x02);
    push<5>(kCommandEnd);
    back_to_resume_mode();
  }

  // The stick held centred while the fighter is in one of two action states.
  void state_hold_block() {
    const i32 state = i32(rt::read32(cpu, fp() + ft::motion_state_id));
    if (state == i32(kHoldStateA))
      r.gpr[rFlag] = 1;
    else if (state == i32(kHoldStateB))
      r.gpr[rFlag] = 2;
    if (r.gpr[rFlag] != 0) {
      push2<4>(0x80, 0x00);
      push2<5>(0x81, 0x00);
      push<6>(kCommandEnd);
      return;
    }
    back_to_resume_mode();
    push<7>(kCommandEnd);
  }

  // A mode block of the table; false for an address that is none of them.
  bool run_mode_block(u32 pc) {
    switch (pc) {
      case kModeA: call<at::ftCo_800ABA34>(); return true;
      case kModeB: call<at::ftCo_800B658C>(); return true;
      case kModeC: call<at::ftCo_800B9020>(); return true;
      case kStageLine: stage_line_block(); return true;
      case kModeE: call<at::ftCo_800AC7D4>(); return true;
      case kModeF: call<at::ftCo_800ACB44>(); return true;
      case kModeG: call<at::ftCo_800BA9A0>(); return true;
      case kModeH: call<at::ftCo_800B7180>(); return true;
      case kModeI: call<at::ftCo_800B683C>(); return true;
      case kModeJ: call<at::ftCo_800ACD5C>(); return true;
      case kModeK: call<at::ftCo_800AD42C>(); return true;
      case kModeL: call<at::ftCo_800AD54C>(); return true;
      case kItemPickup: item_pickup_block(); return true;
      case kModeN: call<at::ftCo_800AD7FC>(); return true;
      case kModeO: call<at::ftCo_800ABBA8>(); return true;
      case kModeP: call<at::ftCo_800AC30C>(); return true;
      case kModeQ: call<at::ftCo_800AC434>(); return true;
      case kStateHold: state_hold_block(); return true;
      case kModeS: call<at::ftCo_800AC5A0>(); return true;
      case kReset:
        call<at::ftCo_800B4A78>();
        push<8>(kCommandEnd);
        return true;
      case kDefault: push<9>(kCommandEnd); return true;
      default: return false;
    }
  }
};
}  // namespace dispatch

}  // namespace

void ftCo_800B3900(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  u32 pc = entry::kSelf;
  for (;;) {
    switch (pc) {
      case entry::kSelf: {
        const SavedFrame frame = enter_frame_saving_each(cpu, entry::kFrame, 31);
        r.gpr[31] = rt::read32(cpu, r.gpr[3] + tul_gobj::user_data);
        call_from<entry::kSelf, at::ftCo_800B33B0>(cpu, {r.gpr[31]});
        call_from<entry::kSelf, at::ftCo_800B2AFC>(cpu, {r.gpr[31]});
        call_from<entry::kSelf, at::ftCo_800B2790>(cpu, {r.gpr[31]});
        call_from<entry::kSelf, at::ftCo_800B3E04>(cpu, {r.gpr[31]});
        call_from<entry::kSelf, at::ftCo_800B0AF4>(cpu, {r.gpr[31]});
        const u32 count = r.gpr[31] + cpu_::frame_count;
        rt::write32(cpu, count, rt::read32(cpu, count) + 1);
        leave_saved_frame(cpu, frame);
        return;
      }
      default: no_block("ftCo_800B3900", pc);
    }
  }
}

void ftCo_800B2790(Cpu& cpu) {
  using namespace dispatch;
  rt::Regs& r = cpu.regs;
  Dispatcher d{cpu, r};
  SavedFrame frame{};
  u32 pc = kSelf;
  for (;;) {
    if (pc == kSelf) {
      frame = enter_frame_saving_each(cpu, kFrame, 28);
      r.gpr[rFighter] = r.gpr[3];
      r.gpr[rBlock] = r.gpr[3] + cpu_::block;
      const u32 block = r.gpr[rBlock];
      // A list still running or waiting: nothing new this frame.
      if (rt::read32(cpu, block + (cpu_::cmd_cursor - cpu_::block)) != 0 ||
          rt::read32(cpu, block + (cpu_::cmd_wait - cpu_::block)) != 0) {
        leave_saved_frame(cpu, frame);
        return;
      }
      const u32 count = rt::read32(cpu, block + (cpu_::period_counter - cpu_::block));
      r.gpr[rFlag] = 0;
      rt::write32(cpu, block + (cpu_::period_counter - cpu_::block), count + 1);
      clear_byte_bits(cpu, block + (cpu_::flags_f8 - cpu_::block), cpu_::offstage_pick.mask);
      d.call<at::ftCo_800B462C>({count});
      d.call<at::ftCo_800ADC28>();
      const u32 mode = rt::read32(cpu, block + (cpu_::mode - cpu_::block));
      if (mode > kLastMode) {
        pc = kDefault;
        continue;
      }
      r.gpr[3] = at::CpuModeTable;
      r.gpr[0] = rt::read32(cpu, at::CpuModeTable + 4 * mode);
      r.ctr = r.gpr[0];
      pc = r.ctr & ~3u;
      if (pc - kSelf >= kGuestBytes) {
        close_saved_frame(cpu, frame);
        rt::tail_call_guest(cpu, pc);
        return;
      }
      continue;
    }
    if (!d.run_mode_block(pc)) no_block("ftCo_800B2790", pc);
    // The list closed and started, so that the interpreter runs it this frame.
    d.call<at::ftCo_800B49F4>();
    leave_saved_frame(cpu, frame);
    return;
  }
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
