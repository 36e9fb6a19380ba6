// The CPU player's behaviour step: the CPU type picks, through the selection
// table of the game's data, one behaviour routine or one of the behaviours
// written out here (stay, return home, approach the target), which preset
// the flag bytes, refresh the goal and end in the common reaction step.
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/behaviour_presets.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/planner_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace ft = fighter;
namespace cpu_ = fighter_cpu;
constexpr u32 kSelf = at::ftCo_800B2AFC;
// Length of the routine in guest bytes; it decides whether a table entry lies inside this routine
// or somewhere else.
constexpr u32 kGuestBytes = 2228;
constexpr u32 kFrame = 200;
// Holds the fighter for the whole step, across all the calls the behaviours make.
constexpr u32 rFighter = 31;
constexpr u32 kSelectionTable = 0x803C5CE8;  // one entry address per CPU type
// Highest type with a table entry, so the table is indexed from 0 to 29.
constexpr u32 kLastType = 29;

// The constants of the game's data (read-only small data).
constexpr u32 kProbeExtra = 0x804D87D8, kProbeDepth = 0x804D8838, kGoalParameter = 0x804D8848;
constexpr u32 kProbeHeight = 0x804D8858;

// The entries the table reaches, in address order.
constexpr u32 kStay = 0x800B2B3C, kReturnHome = 0x800B2C90, kEntryC = 0x800B2DFC, kStayAgain = 0x800B2E08;
constexpr u32 kEntryE = 0x800B2F5C, kEntryF = 0x800B2F68, kEntryG = 0x800B2F74, kEntryH = 0x800B2F80;
constexpr u32 kEntryI = 0x800B2F8C, kEntryJ = 0x800B2F98, kEntryK = 0x800B2FA4, kEntryL = 0x800B2FB0;
constexpr u32 kEntryM = 0x800B2FBC, kEntryN = 0x800B2FC8, kModeZero = 0x800B2FD4, kEntryP = 0x800B2FE0;
constexpr u32 kEntryQ = 0x800B2FEC, kVariant0 = 0x800B2FF8, kVariant1 = 0x800B3008, kVariant2 = 0x800B3018;
constexpr u32 kVariant3 = 0x800B3028, kApproach = 0x800B3038, kEntryW = 0x800B3118, kApproachAgain = 0x800B3124;
constexpr u32 kStayWithTarget = 0x800B3204, kEntryZ = 0x800B3368, kEntryAA = 0x800B3374, kEntryAB = 0x800B3380;
constexpr u32 kDefault = 0x800B338C;

// The probe's frame slots of each written-out entry that makes one.
constexpr ProbeSlots kStaySlots{140, 164, 168, 152};
constexpr ProbeSlots kHomeSlots{104, 128, 132, 116};
constexpr ProbeSlots kStayAgainSlots{72, 96, 100, 84};
constexpr ProbeSlots kTargetStaySlots{24, 48, 52, 36};

// Carries out one table entry on the guest registers. The K template numbers tell apart calls to
// the same routine from different places, so a new call needs a number not yet used for that
// target.
struct Selection {
  Cpu& cpu;
  rt::Regs& r;

  u32 fp() const { return r.gpr[rFighter]; }
  template <u32 Target, u32 K = rt::kSoleSite>
  u32 run(std::initializer_list<u32> more = {}) {
    // The fighter is supplied as the leading argument, followed by the extra ones.
    return call_for_fighter<kSelf, Target, K>(cpu, fp(), more);
  }
  template <u32 K>
  void set_goal(f64 x, f64 y) {
    // The three floats go in registers 1 to 3 before the call, the third being a constant read
    // from guest data.
    set_fpr(r, 1, x);
    set_fpr(r, 2, y);
    set_fpr(r, 3, sda2_f32(cpu, kGoalParameter));
    run<at::ftCo_800A1F3C, K>();
  }
  // The floor under (x, y) becomes the goal when its line is usable; false
  // when there is none.
  template <u32 K, u32 GoalK>
  bool floor_goal(const ProbeSlots& s, f64 x, f64 y) {
    // The probe runs vertically at x, from kProbeHeight above y down to kProbeDepth below it.
    // Without a usable floor the goal is not touched.
    if (!floor_outside_special_lines<kSelf, K>(cpu, s, x, ppc::fadds(sda2_f32(cpu, kProbeHeight), y),
                                               ppc::fsubs(y, sda2_f32(cpu, kProbeDepth)), sda2_f32(cpu, kProbeExtra)))
      return false;
    const u32 sp = r.gpr[1];
    // The hit point is read from the frame, so this must follow a successful probe that used the
    // same slots.
    set_goal<GoalK>(f32_at(cpu, sp + s.hit), f32_at(cpu, sp + s.hit + 4));
    return true;
  }
  f64 x() const { return f32_at(cpu, fp() + ft::cur_pos); }
  f64 y() const { return f32_at(cpu, fp() + ft::cur_pos + 4); }

  // The goal becomes the floor under the fighter's present position. In the still mode, or with no
  // usable floor, the old goal stays, but the reaction step runs regardless.
  template <u32 K, u32 GoalK, u32 ReactK>
  void stay(const ProbeSlots& s) {
    write_flag_preset(cpu, fp(), kClearPreset);
    if (behaviour_moves(cpu, fp())) floor_goal<K, GoalK>(s, x(), y());
    run<at::ftCo_800ADE48, ReactK>();
  }
  void return_home() {
    write_flag_preset(cpu, fp(), kClearPreset);
    // The conditions are joined so that the fallback to the fighter's own position needs both a
    // mode that moves and no usable floor at the spawn position. In the still mode neither goal is
    // set.
    if (behaviour_moves(cpu, fp()) &&
        !floor_goal<1, 1>(kHomeSlots, f32_at(cpu, fp() + cpu_::spawn_position),
                          f32_at(cpu, fp() + cpu_::spawn_position + 4)))
      set_goal<2>(x(), y());
    run<at::ftCo_800ADE48, 1>();
  }
  template <u32 K, u32 ReactK>
  void approach() {
    write_flag_preset(cpu, fp(), kMovePreset);
    // The target is chosen and stored before the mode check, so it is refreshed even when the
    // fighter does not move.
    rt::write32(cpu, fp() + cpu_::target_fighter, run<at::ftCo_800A4BEC, K>());
    if (behaviour_moves(cpu, fp())) run<at::ftCo_800A75DC, K>({rt::read32(cpu, fp() + cpu_::target_fighter)});
    run<at::ftCo_800ADE48, ReactK>();
  }
  // Chooses a target as approach does, yet keeps the goal on the floor under the fighter itself.
  void stay_with_target() {
    write_flag_preset(cpu, fp(), kMovePreset);
    rt::write32(cpu, fp() + cpu_::target_fighter, run<at::ftCo_800A4BEC, 2>());
    if (behaviour_moves(cpu, fp())) floor_goal<3, 4>(kTargetStaySlots, x(), y());
    run<at::ftCo_800ADE48, 5>();
  }

  // An entry of the table; false for an address that is none of them.
  bool run_entry(u32 pc) {
    switch (pc) {
      case kStay: stay<0, 0, 0>(kStaySlots); return true;
      case kReturnHome: return_home(); return true;
      case kEntryC: run<at::ftCo_800B04DC>(); return true;
      // Same behaviour as kStay, with its own frame slots and call sites.
      case kStayAgain: stay<2, 3, 2>(kStayAgainSlots); return true;
      case kEntryE: run<at::ftCo_800B101C>(); return true;
      case kEntryF: run<at::ftCo_800B24B8, 0>(); return true;
      case kEntryG: run<at::ftCo_800AF290>(); return true;
      case kEntryH: run<at::ftCo_800AECF0>(); return true;
      case kEntryI: run<at::ftCo_800B00F8>(); return true;
      case kEntryJ: run<at::ftCo_800AFC40>(); return true;
      case kEntryK: run<at::ftCo_800B24B8, 1>(); return true;
      case kEntryL: run<at::ftCo_800B24B8, 2>(); return true;
      case kEntryM: run<at::ftCo_800B126C>(); return true;
      case kEntryN: run<at::ftCo_800B1478>(); return true;
      // Writes the mode and nothing else: no flag preset, no goal and no reaction step.
      case kModeZero: rt::write32(cpu, fp() + cpu_::mode, 0); return true;
      case kEntryP: run<at::ftCo_800B17D0>(); return true;
      case kEntryQ: run<at::ftCo_800AF78C>(); return true;
      case kVariant0: run<at::ftCo_800AFE3C, 0>({0}); return true;
      case kVariant1: run<at::ftCo_800AFE3C, 1>({1}); return true;
      case kVariant2: run<at::ftCo_800AFE3C, 2>({2}); return true;
      case kVariant3: run<at::ftCo_800AFE3C, 3>({3}); return true;
      case kApproach: approach<0, 3>(); return true;
      case kEntryW: run<at::ftCo_800B1DA0>(); return true;
      case kApproachAgain: approach<1, 4>(); return true;
      case kStayWithTarget: stay_with_target(); return true;
      case kEntryZ: run<at::ftCo_800B1EF0>(); return true;
      case kEntryAA: run<at::ftCo_800B21C8>(); return true;
      case kEntryAB: run<at::ftCo_800B1AB8>(); return true;
      // Serves types above the last table entry as well as a table entry that holds this address.
      case kDefault: run<at::ftCo_800B24B8, 3>(); return true;
      default: return false;
    }
  }
};

}  // namespace

// Runs as a loop on pc: the first pass opens the frame and picks an entry, the second carries it
// out and closes the frame.
void ftCo_800B2AFC(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  Selection s{cpu, r};
  SavedFrame frame{};
  u32 pc = kSelf;
  for (;;) {
    if (pc == kSelf) {
      frame = enter_frame_saving_each(cpu, kFrame, 29);
      r.gpr[rFighter] = r.gpr[3];
      const u32 type = rt::read32(cpu, r.gpr[3] + cpu_::cpu_type);
      // The comparison is unsigned, so a negative type also counts as too large and takes the
      // default entry instead of reading outside the table.
      if (type > kLastType) {
        pc = kDefault;
        continue;
      }
      r.gpr[3] = kSelectionTable;
      // Entries are four bytes wide: type 3 reads its address at 0x803C5CF4.
      r.gpr[0] = rt::read32(cpu, kSelectionTable + 4 * type);
      r.ctr = r.gpr[0];
      // A branch through the count register ignores the two lowest bits, so they are cleared here
      // too.
      pc = r.ctr & ~3u;
      // One unsigned comparison covers both ends, since an address below kSelf wraps to a huge
      // difference; kStay, for example, gives 0x40. An entry outside the range is jumped to with
      // this frame still open.
      if (pc - kSelf >= kGuestBytes) {
        rt::tail_call_guest(cpu, pc);
        return;
      }
      continue;
    }
    if (!s.run_entry(pc)) no_block("ftCo_800B2AFC", pc);
    // All the entries carried out here share this exit, so a behaviour must not leave the frame
    // itself.
    leave_saved_frame(cpu, frame);
    return;
  }
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
