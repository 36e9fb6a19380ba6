// The screen-fall knock-out's animation and physics callbacks under the
// replay's two inserts that run the slide down the screen on the state's
// own speed fields (step and progress) instead of the self velocity, which
// stays zero through the slide.
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/shared/guest_calls.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 lbVector_Add = 0x8000D46C;
constexpr u32 lbVector_Lerp = 0x8000DDAC;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 ftAnim_80070FD0 = 0x80070FD0;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_8007DB24 = 0x8007DB24;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ft_8008805C = 0x8008805C;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ft_80088C5C = 0x80088C5C;
constexpr u32 ftCo_80090AC0 = 0x80090AC0;
constexpr u32 ftCo_800BFD9C = 0x800BFD9C;
constexpr u32 ftCo_800D34E0 = 0x800D34E0;
constexpr u32 ftCo_800D481C = 0x800D481C;
constexpr u32 ftCo_DeadUpFall_Anim = 0x800D4A08;
constexpr u32 ftCo_DeadUpFall_Phys = 0x800D4CE8;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;
}  // namespace at

// The state's fields and the common data's screen-fall block (r30 holds
// its start, common data + 0x520).
namespace fs {
// step and progress serve twice: in phase 1 they are the increment and the weight of the approach,
// and under the insert in phase 3 they are the vertical and the depth speed. The phases do not
// overlap, so neither use disturbs the other.
constexpr u32 timer = 0x2340, phase = 0x2344, step = 0x2348, progress = 0x234C;
constexpr u32 position = 0x2350, displacement = 0x235C, frozen = 0x2368;
}  // namespace fs
namespace blk {
constexpr u32 approach_frames = 0x8, hit_frames = 0xC, slide_frames = 0x10, end_frames = 0x14;
constexpr u32 approach_start = 0x18, approach_end = 0x24, slide_speed = 0x30, gravity = 0x34, terminal = 0x38;
constexpr u32 depth_speed = 0x3C, spin = 0x40;
}  // namespace blk

// Leaves the block's address in r30. next_phase, end_phase and both callbacks read their tuning
// values through it, so it must run before them.
void screen_fall_block(Cpu& cpu) {
  auto& r = cpu.regs.gpr;
  r[30] = rt::read32(cpu, r[13] - 0x514C);
  r[30] += 0x520;
}

// Starts a phase: frames is the offset of its length in the block at r30, phase the number to
// store. r31 must hold the state's base, and r0 is left with the phase number.
void next_phase(Cpu& cpu, u32 frames, u32 phase) {
  auto& r = cpu.regs.gpr;
  r[0] = rt::read32(cpu, r[30] + frames);
  rt::write32(cpu, r[31] + fs::timer, r[0]);
  r[0] = phase;
  rt::write32(cpu, r[31] + fs::phase, r[0]);
}

// The animation callback.
constexpr u32 anim = at::ftCo_DeadUpFall_Anim;
constexpr u32 kPhaseSite = 0x800D4C1C;
constexpr u32 kPhaseStore = 0x901F2344;  // stw r0, 0x2344(r31)
constexpr u32 kSpeedInitWords = 10;
// The ten words run from 0x0 to 0x24, and the last one is not in the list. The first is the
// displaced store itself, so the phase still becomes 3.
constexpr CodeWord kSpeedInit[] = {
    {0x0, 0x901F2344},  {0x4, 0xC01E0030},  {0x8, 0xD01F2348},  {0xC, 0xC01E003C},  {0x10, 0xD01F234C},
    {0x14, 0x38600000}, {0x18, 0x907F0080}, {0x1C, 0x907F0084}, {0x20, 0x907F0088},
};
constexpr VariantForm kAnimForm{"ftCo_DeadUpFall_Anim", anim, 736, {{{kPhaseSite, kSpeedInitWords}}}, 1};

// The part-2 joint of a frozen knock-out spun, then marked for its matrix.
void spin_part(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  call_from<anim, at::ftParts_GetBoneIndex>(cpu, {r[31], 2});
  r[4] = rt::read32(cpu, r[31] + 0x5E8);
  // Entries of the table are 16 bytes and start with the joint pointer, so an index of 3 reads at
  // offset 48.
  r[0] = r[3] << 4;
  r[28] = rt::read32(cpu, r[4] + r[0]);
  cmplw0(regs, r[28], 0);
  if (r[28] == 0) call_from<anim, at::__assert>(cpu, {0x804D3CE8, 1029, 0x804D3CF0});
  lfs(cpu, 1, r[28] + 0x1C);
  lfs(cpu, 0, r[30] + blk::spin);
  set_fpr(regs, 0, ppc::fadds(regs.fpr[1].ps0, regs.fpr[0].ps0));
  stfs(cpu, 0, r[28] + 0x1C);
  cmplw0(regs, r[28], 0);
  if (r[28] == 0) return;
  r[0] = rt::read32(cpu, r[28] + 0x14);
  // The joint is marked only when 0x02000000 is clear and either 0x00800000 is set or 0x40 is
  // clear. Flags of 0x40 alone end the method, while 0x00800040 goes on to the call.
  if (ppc::record(regs, r[3] = r[0] & 0x02000000) != 0) return;
  if (ppc::record(regs, r[3] = r[0] & 0x00800000) == 0 && ppc::record(regs, r[3] = r[0] & 0x40) != 0) return;
  r[3] = r[28];
  call_guest_at_bl<anim, at::TUL_JObjSetMtxDirtySub>(cpu);
}

// The ending of the phase that ran out; true when phase 2 ended, whose last
// store is the patch site.
bool end_phase(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  r[0] = rt::read32(cpu, r[31] + fs::phase);
  const u32 phase = r[0];
  // Only sets cr0, compare by compare, as it stands when the chain of tests stops; the switch
  // below does the choosing. Phase 2 stops after the compare with 2, a phase above 4 after the
  // compare with 4.
  for (u32 p = 0; p <= 4; ++p) {
    cmpw0(regs, r[0], p);
    if (phase == p) break;
  }
  switch (phase) {
    case 4: call_from<anim, at::ftCo_800BFD9C>(cpu, {r[29]}); break;
    case 0: {
      // The weight starts at one step, not at 0. With 4 frames, step is 0.25 and progress 0.25 at
      // once, then 0.5, 0.75 and 1.0 on the next three calls. The fourth makes it 1.25, but the
      // timer runs out in that same call and the phase moves on, so the lerp does not use it.
      const u32 n = rt::read32(cpu, r[30] + blk::approach_frames);
      set_fpr(regs, 1, 1.0);
      set_fpr(regs, 0, ppc::fdivs(regs.fpr[1].ps0, ppc::frsp(f64(i32(n)))));
      stfs(cpu, 0, r[31] + fs::step);
      lfs(cpu, 0, r[31] + fs::step);
      stfs(cpu, 0, r[31] + fs::progress);
      next_phase(cpu, blk::approach_frames, 1);
      break;
    }
    case 1:
      r[0] = rt::read32(cpu, r[31] + fs::frozen);
      cmpw0(regs, r[0], 0);
      if (r[0] != 0) {
        call_from<anim, at::ftCo_800D481C, 0>(cpu, {r[29], 10});
        call_from<anim, at::ftCo_80090AC0>(cpu, {r[31]});
      } else {
        // 7 is passed when the f32 at 0x3C is exactly 1.0, and 8 for anything else, NaN included.
        lfs(cpu, 1, r[31] + 0x3C);
        set_fpr(regs, 0, 1.0);
        fcmp(cpu, 0, 1, 0);
        call_from<anim, at::ftCo_800D481C, 1>(cpu, {r[29], cr(regs, 0, kEq) ? 7u : 8u});
      }
      next_phase(cpu, blk::hit_frames, 2);
      break;
    case 2:
      // These two velocity writes matter only without the insert; the inserted block zeroes 0x80
      // to 0x88 right after.
      lfs(cpu, 0, r[30] + blk::slide_speed);
      stfs(cpu, 0, r[31] + 0x84);
      lfs(cpu, 0, r[30] + blk::depth_speed);
      stfs(cpu, 0, r[31] + 0x88);
      r[0] = rt::read32(cpu, r[30] + blk::slide_frames);
      rt::write32(cpu, r[31] + fs::timer, r[0]);
      // The 3 stays in r0 for the store at kPhaseSite, so nothing may change r0 on the way there.
      r[0] = 3;
      return true;
    case 3:
      call_from<anim, at::ftCommon_8007E2FC>(cpu, {r[29]});
      r[0] = rt::read32(cpu, r[31] + fs::frozen);
      cmpw0(regs, r[0], 0);
      if (r[0] != 0) call_from<anim, at::ftCommon_8007DB24>(cpu, {r[29]});
      r[0] = rt::read8(cpu, r[31] + 0x221F) | 0x40;
      rt::write8(cpu, r[31] + 0x221F, u8(r[0]));
      r[0] = rt::read8(cpu, r[31] + 0x221E) | 0x80;
      rt::write8(cpu, r[31] + 0x221E, u8(r[0]));
      call_from<anim, at::ftCo_800D34E0>(cpu, {r[29]});
      call_from<anim, at::ft_80088C5C>(cpu, {r[29]});
      call_from<anim, at::ft_PlaySFX>(cpu, {r[31], 0x61, 0x7F, 0x40});
      call_from<anim, at::ft_8008805C>(cpu, {r[31], 0x61});
      call_from<anim, at::ftCommon_8007EBAC>(cpu, {r[31], 13, 0});
      call_from<anim, at::Camera_RequestQuake>(cpu, {4, r[31] + 0xB0});
      next_phase(cpu, blk::end_frames, 4);
      break;
    default: break;
  }
  return false;
}

// Advances the approach in phase 1, counts the timer down and, when it runs out, lets end_phase
// set up what follows. Only the end of phase 2 goes through kPhaseSite, the one place where the
// insert can step in.
void ftCo_DeadUpFall_Anim(Cpu& cpu) {
  Variant v(cpu, kAnimForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  constexpr u32 kEnd = kPhaseSite + 8;
  for (;;) {
    switch (v.pc) {
      case anim:
        enter_frame(cpu, 64);
        save_fpr(cpu, 31, 56);
        save_gprs(cpu, 28, 40);
        r[29] = r[3];
        r[31] = rt::read32(cpu, r[3] + 0x2C);
        screen_fall_block(cpu);
        r[0] = rt::read32(cpu, r[31] + fs::phase);
        cmpw0(regs, r[0], 1);
        if (r[0] == 1) {
          lfs(cpu, 1, r[31] + fs::progress);
          lfs(cpu, 0, r[31] + fs::step);
          set_fpr(regs, 0, ppc::fadds(regs.fpr[1].ps0, regs.fpr[0].ps0));
          stfs(cpu, 0, r[31] + fs::progress);
          r[0] = rt::read32(cpu, r[31] + fs::frozen);
          cmpw0(regs, r[0], 0);
          if (r[0] != 0) spin_part(cpu);
        }
        // Preset so that both the early break and the other phase endings leave through the
        // epilogue.
        v.pc = kEnd;
        r[3] = rt::read32(cpu, r[31] + fs::timer);
        cmpw0(regs, r[3], 0);
        // A timer of 3 ends its phase on the third call. A timer already at 0 is not decremented,
        // which would wrap it, and ends the phase at once.
        if (r[3] != 0) {
          r[0] = r[3] - 1;
          rt::write32(cpu, r[31] + fs::timer, r[0]);
          cmpw0(regs, r[0], 0);
          if (r[0] != 0) break;
        }
        if (end_phase(cpu)) v.pc = kPhaseSite;
        break;
      case kPhaseSite:
        if (v.inserted(0, kPhaseStore)) break;
        rt::write32(cpu, r[31] + fs::phase, r[0]);
        v.pc = kPhaseSite + 4;
        break;
      case window(0):
        rt::write32(cpu, r[31] + fs::phase, r[0]);
        lfs(cpu, 0, r[30] + blk::slide_speed);
        stfs(cpu, 0, r[31] + fs::step);
        lfs(cpu, 0, r[30] + blk::depth_speed);
        stfs(cpu, 0, r[31] + fs::progress);
        r[3] = 0;
        for (const u32 off : {0x80u, 0x84u, 0x88u}) rt::write32(cpu, r[31] + off, r[3]);
        v.pc = kPhaseSite + 4;
        break;
      case kPhaseSite + 4:
      case kEnd:
        restore_gprs(cpu, 28, 40);
        restore_fpr(cpu, 31, 56);
        // LR was saved in the caller's frame, 4 bytes above the end of this 64-byte one.
        r[0] = rt::read32(cpu, r[1] + 68);
        r[1] += 64;
        regs.lr = r[0];
        return v.own_return();
      default: v.no_block();
    }
  }
}

// The physics callback.
constexpr u32 phys = at::ftCo_DeadUpFall_Phys;
constexpr u32 kSlideSite = 0x800D4D68;
constexpr u32 kGravityLoad = 0xC03E0034;  // lfs f1, 0x34(r30)
constexpr u32 kSpeedStepWords = 22;
constexpr CodeWord kSpeedStep[] = {
    {0x0, 0xC03E0034},  {0x4, 0xC05E0038},  {0x8, 0xC07F2348},  {0xC, 0xFC630828},  {0x10, 0xFC401050},
    {0x14, 0xFC031040}, {0x18, 0x41810008}, {0x1C, 0xFC601090}, {0x20, 0xD07F2348}, {0x24, 0xC03F2360},
    {0x28, 0xC05F2348}, {0x2C, 0xEC21102A}, {0x30, 0xD03F2360}, {0x34, 0xC03F234C}, {0x38, 0xC05F2364},
    {0x3C, 0xEC21102A}, {0x40, 0xD03F2364}, {0x44, 0x3D80800D}, {0x48, 0x618C4D84}, {0x4C, 0x7D8903A6},
    {0x50, 0x4E800420},
};
constexpr VariantForm kPhysForm{"ftCo_DeadUpFall_Phys", phys, 236, {{{kSlideSite, kSpeedStepWords}}}, 1};
constexpr u32 kGather = 0x800D4D84, kPhysEnd = 0x800D4DBC;

// The move condition: the animation gate's bit clear, or the watched part
// turned (asked only when the bit is set).
template <u32 K>
bool moves(Cpu& cpu) {
  auto& r = cpu.regs.gpr;
  r[0] = ppc::record(cpu.regs, rt::read8(cpu, r[31] + 0x2222) & 0x02);
  if (r[0] == 0) return true;
  r[3] = r[31];
  // K tells apart the two calls to this target: 0 from the approach, 1 from kGather.
  call_guest_at_bl<phys, at::ftAnim_80070FD0, K>(cpu);
  cmpw0(cpu.regs, r[3], 0);
  return r[3] != 0;
}

// Moves the position kept in the state, and only in phases 1 and 3. Phase 1 places it by lerp.
// Phase 3 first adds the current speed to displacement, through the function's own code or the
// inserted block, and kGather then passes the sum on to position.
void ftCo_DeadUpFall_Phys(Cpu& cpu) {
  Variant v(cpu, kPhysForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  constexpr u32 w = window(0);
  for (;;) {
    switch (v.pc) {
      case phys:
        enter_frame(cpu, 24);
        save_gpr(cpu, 31, 20);
        save_gpr(cpu, 30, 16);
        r[31] = rt::read32(cpu, r[3] + 0x2C);
        screen_fall_block(cpu);
        r[0] = rt::read32(cpu, r[31] + fs::phase);
        cmpw0(regs, r[0], 1);
        v.pc = kPhysEnd;
        if (r[0] == 1) {
          if (moves<0>(cpu)) {
            lfs(cpu, 1, r[31] + fs::progress);
            call_from<phys, at::lbVector_Lerp>(
                cpu, {r[30] + blk::approach_start, r[30] + blk::approach_end, r[31] + fs::position});
          }
          break;
        }
        cmpw0(regs, r[0], 3);
        if (r[0] == 3) v.pc = kSlideSite;
        break;
      case kSlideSite:
        if (v.inserted(0, kGravityLoad)) break;
        lfs(cpu, 1, r[30] + blk::gravity);
        r[3] = r[31];
        lfs(cpu, 2, r[30] + blk::terminal);
        call_guest_at_bl<phys, at::ftCommon_Fall>(cpu);
        call_from<phys, at::lbVector_Add, 0>(cpu, {r[31] + fs::displacement, r[31] + 0x80});
        v.pc = kGather;
        break;
      case kGather:
        // Displacement is cleared only once it has been added. While the gate holds the move back
        // it keeps growing: two held calls and one open call at -2 each move position by -6 at
        // once.
        if (moves<1>(cpu)) {
          call_from<phys, at::lbVector_Add, 1>(cpu, {r[31] + fs::position, r[31] + fs::displacement});
          set_fpr(regs, 0, 0.0);
          for (const u32 off : {8u, 4u, 0u}) stfs(cpu, 0, r[31] + fs::displacement + off);
        }
        v.pc = kPhysEnd;
        break;
      case kPhysEnd:
        restore_gpr(cpu, 0, 28);
        restore_gpr(cpu, 31, 20);
        restore_gpr(cpu, 30, 16);
        r[1] += 24;
        regs.lr = r[0];
        return v.own_return();
      case w + 0x00:
        lfs(cpu, 1, r[30] + blk::gravity);
        lfs(cpu, 2, r[30] + blk::terminal);
        lfs(cpu, 3, r[31] + fs::step);
        // The speed after gravity, with -terminal as its lowest value. With gravity 0.5 and
        // terminal 2, a step of -1.0 becomes -1.5, while -1.8 gives -2.3 and is raised to -2.
        f[3].ps0 = ppc::fsub(f[3].ps0, f[1].ps0);
        f[2].ps0 = -f[2].ps0;
        fcmp(cpu, 0, 3, 2);
        if (!cr(regs, 0, kGt)) f[3].ps0 = f[2].ps0;
        stfs(cpu, 3, r[31] + fs::step);
        lfs(cpu, 1, r[31] + fs::displacement + 4);
        lfs(cpu, 2, r[31] + fs::step);
        set_fpr(regs, 1, ppc::fadds(f[1].ps0, f[2].ps0));
        stfs(cpu, 1, r[31] + fs::displacement + 4);
        // Depth moves at a constant speed, without gravity, and x gets no addition in this block.
        lfs(cpu, 1, r[31] + fs::progress);
        lfs(cpu, 2, r[31] + fs::displacement + 8);
        set_fpr(regs, 1, ppc::fadds(f[1].ps0, f[2].ps0));
        stfs(cpu, 1, r[31] + fs::displacement + 8);
        // The block ends with a jump to kGather instead of going back behind the site, which
        // passes over the function's own ftCommon_Fall and lbVector_Add calls. Running those too
        // would apply gravity and the self velocity on top of the speeds used here.
        r[12] = kGather;
        regs.ctr = r[12];
        if (v.exit_to(regs.ctr)) return;
        break;
      default: v.no_block();
    }
  }
}

constexpr PatchSite kAnimSites[] = {insert_site(kPhaseSite, kSpeedInitWords, kSpeedInit)};
constexpr PatchSite kPhysSites[] = {insert_site(kSlideSite, kSpeedStepWords, kSpeedStep)};

}  // namespace

namespace rows {
const PatchedFunction ftCo_DeadUpFall_Anim{"ftCo_DeadUpFall_Anim", kAnimSites, patched::ftCo_DeadUpFall_Anim, anim};
const PatchedFunction ftCo_DeadUpFall_Phys{"ftCo_DeadUpFall_Phys", kPhysSites, patched::ftCo_DeadUpFall_Phys, phys};
}  // namespace rows

}  // namespace korv::game::patched
