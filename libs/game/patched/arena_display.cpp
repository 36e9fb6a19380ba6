// The arena stage's display-object step under the playback code that
// answers the watched player's visibility (state 8) from a fixed box on the
// player's world position; the screen-space check still runs.
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 grArdvale_801D2344 = 0x801D2344;
constexpr u32 grArdvale_801D2A60 = 0x801D2A60;
constexpr u32 grArdvale_801D32D0 = 0x801D32D0;
constexpr u32 grArdvale_801D39A0 = 0x801D39A0;
constexpr u32 grArdvale_801D3A0C = 0x801D3A0C;
constexpr u32 grArdvale_801D3BBC = 0x801D3BBC;
constexpr u32 grArdvale_801D3F40 = 0x801D3F40;
constexpr u32 grArdvale_801D4194 = 0x801D4194;
constexpr u32 Player_8003219C = 0x8003219C;
constexpr u32 Player_GetEntity = 0x80034110;
}  // namespace at

constexpr u32 self = at::grArdvale_801D2344;
constexpr u32 kSite = 0x801D24FC;
// The displacement is 0xDD4: 0x801D24FC + 0xDD4 = 0x801D32D0.
constexpr u32 kOwnWord = 0x48000DD5;  // bl grArdvale_801D32D0
// The block is 48 * 4 = 0xC0 bytes long, so its branch back is the word at 0xBC, right after the
// last listed one.
constexpr u32 kCodeWords = 48;
// The box check: every word but the four bounds at 0x08 to 0x14 and the
// branch back.
constexpr CodeWord kWatchedBox[] = {
    {0x00, 0x48000018}, {0x04, 0x4E800021}, {0x18, 0x7C0802A6}, {0x1C, 0x90010004}, {0x20, 0x9421FF20},
    {0x24, 0xBE8100B0}, {0x28, 0x7C7E1B78}, {0x2C, 0x4BFFFFD9}, {0x30, 0x7FA802A6}, {0x34, 0x807E002C},
    {0x38, 0xA86300EE}, {0x3C, 0x3D808003}, {0x40, 0x618C4110}, {0x44, 0x7D8903A6}, {0x48, 0x4E800421},
    {0x4C, 0x83E3002C}, {0x50, 0x7FC3F378}, {0x54, 0x3D80801D}, {0x58, 0x618C32D0}, {0x5C, 0x7D8903A6},
    {0x60, 0x4E800421}, {0x64, 0xC05F00B0}, {0x68, 0xC03D0000}, {0x6C, 0xFC020840}, {0x70, 0x41800034},
    {0x74, 0xC03D0004}, {0x78, 0xFC020840}, {0x7C, 0x41810028}, {0x80, 0xC05F00B4}, {0x84, 0xC03D0008},
    {0x88, 0xFC020840}, {0x8C, 0x41810018}, {0x90, 0xC03D000C}, {0x94, 0xFC020840}, {0x98, 0x4180000C},
    {0x9C, 0x38600001}, {0xA0, 0x48000008}, {0xA4, 0x38600000}, {0xA8, 0xBA8100B0}, {0xAC, 0x800100E4},
    {0xB0, 0x382100E0}, {0xB4, 0x7C0803A6}, {0xB8, 0x60000000},
};
constexpr VariantForm kForm{"grArdvale_801D2344", self, 484, {{{kSite, kCodeWords}}}, 1};

constexpr u32 kFrame = 64;
constexpr u32 kStates = 0x803E1448;  // the jump table, a block per state
constexpr u32 kExit = 0x801D2510;
// Ground record
constexpr u32 kShown = 0xD8, kWatched = 0xDC, kCountdown = 0xE0, kState = 0xE4, kSlot = 0xEE;

// States and slots are signed halfwords: 0x0008 stays 8, while 0xFFFF becomes 0xFFFFFFFF.
u32 sign_extend16(u32 v) { return u32(i32(i16(u16(v)))); }

// The countdown stepped: true when it had run out (was below 0).
bool countdown(Cpu& cpu) {
  auto& r = cpu.regs.gpr;
  // The old value is tested and the lowered one stored: a counter at 2 gives false for 2, 1 and 0,
  // then true on the fourth step, which reads -1.
  r[3] = rt::read32(cpu, r[31] + kCountdown);
  r[0] = r[3] - 1;
  cmpw0(cpu.regs, r[3], 0);
  rt::write32(cpu, r[31] + kCountdown, r[0]);
  return i32(r[3]) < 0;
}

// The top bit of the flag byte of the object at `field` cleared.
void clear_flag(Cpu& cpu, u32 field) {
  auto& r = cpu.regs.gpr;
  // Follows two pointers, the object's in the ground record and then the one at 0x2C in that
  // object. Only bit 0x80 changes: 0xC1 becomes 0x41.
  r[3] = rt::read32(cpu, r[31] + field);
  r[4] = 0;
  r[3] = rt::read32(cpu, r[3] + 0x2C);
  r[0] = rt::read8(cpu, r[3] + 0x18) & ~0x80u;
  rt::write8(cpu, r[3] + 0x18, u8(r[0]));
}

void call_on_map(Cpu& cpu, u32 callee, u32 return_address) {
  // r30 keeps the function's argument across calls; r3 does not survive them, so it is set again
  // here.
  cpu.regs.gpr[3] = cpu.regs.gpr[30];
  rt::call_guest(cpu, callee, return_address);
}
u32 call_on_slot(Cpu& cpu, u32 callee, u32 return_address) {
  auto& r = cpu.regs.gpr;
  // The slot is read anew for each call, because the callee's result replaces it in r3.
  r[3] = sign_extend16(rt::read16(cpu, r[31] + kSlot));
  rt::call_guest(cpu, callee, return_address);
  return r[3];
}

void grArdvale_801D2344(Cpu& cpu) {
  Variant v(cpu, kForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  constexpr u32 w = window(0);
  // A state's countdown stepped; when it has run out, the next state picked
  // (the call returning to `expired_return`): true then.
  const auto counted = [&](u32 expired_return) {
    // The exit holds for both results: picking the next state does not change where this run goes.
    v.pc = kExit;
    if (!countdown(cpu)) return false;
    call_on_map(cpu, at::grArdvale_801D2A60, expired_return);
    return true;
  };
  // A box edge test: true when f2 lies beyond bound `k` on `side` (kLt or
  // kGt).
  const auto beyond = [&](u32 k, u32 side) {
    // The bounds are consecutive singles from r29. They go to f1 so that f2 keeps the coordinate
    // for the next test.
    lfs(cpu, 1, r[29] + 4 * k);
    fcmp(cpu, 0, 2, 1);
    return cr(regs, 0, side);
  };
  // Control moves by guest address: each block sets v.pc and breaks, which lets the function's own
  // code and the inserted block branch into each other.
  for (;;) {
    switch (v.pc) {
      case self:
        enter_frame(cpu, kFrame);
        save_gpr(cpu, 31, 0x3C);
        save_gpr(cpu, 30, 0x38);
        r[30] = r[3];
        r[31] = rt::read32(cpu, r[3] + 0x2C);
        r[0] = sign_extend16(rt::read16(cpu, r[31] + kState));
        // Compared unsigned, so a negative state exits too: 0xFFFFFFFF is above 16. This keeps the
        // table read within entries 0 to 16.
        cmplw0(regs, r[0], 16);
        v.pc = r[0] > 16 ? kExit : 0x801D236C;
        break;
      case 0x801D236C:
        // The entry in guest memory decides which block serves a state: state 8 reads 0x803E1448 +
        // 0x20.
        r[3] = kStates;
        r[0] <<= 2;
        r[0] = rt::read32(cpu, r[3] + r[0]);
        regs.ctr = r[0];
        if (v.exit_to(regs.ctr)) return;
        break;
      case 0x801D2384:
        call_on_map(cpu, at::grArdvale_801D4194, 0x801D238C);
        v.pc = kExit;
        break;
      case 0x801D2390:
        call_on_map(cpu, at::grArdvale_801D39A0, 0x801D2398);
        counted(0x801D23B4);
        break;
      case 0x801D23B8:
        call_on_map(cpu, at::grArdvale_801D3A0C, 0x801D23C0);
        counted(0x801D23DC);
        break;
      case 0x801D23E0:
        call_on_map(cpu, at::grArdvale_801D3BBC, 0x801D23E8);
        counted(0x801D2404);
        break;
      case 0x801D2408:
        r[3] = r[30];
        r[4] = sign_extend16(rt::read16(cpu, r[31] + kState));
        rt::call_guest(cpu, at::grArdvale_801D3F40, 0x801D2414);
        v.pc = kExit;
        break;
      case 0x801D2418: counted(0x801D2434); break;
      case 0x801D2438:
        // The flag is cleared on each step before the countdown has run out, but not on the step
        // that picks the next state.
        if (!counted(0x801D2454)) clear_flag(cpu, kShown);
        break;
      case 0x801D2474: v.pc = countdown(cpu) ? 0x801D24A8 : 0x801D2488; break;
      case 0x801D2488:
        // Picking the next state is the default; only a nonzero entity followed by a zero from
        // Player_8003219C leads on to 0x801D24B4.
        v.pc = 0x801D24A8;
        cmplw0(regs, call_on_slot(cpu, at::Player_GetEntity, 0x801D2490), 0);
        if (r[3] == 0) break;
        cmpw0(regs, call_on_slot(cpu, at::Player_8003219C, 0x801D24A0), 0);
        if (r[3] == 0) v.pc = 0x801D24B4;
        break;
      case 0x801D24A8:
        call_on_map(cpu, at::grArdvale_801D2A60, 0x801D24B0);
        v.pc = kExit;
        break;
      case 0x801D24B4:
        clear_flag(cpu, kWatched);
        // Set first as the way out for each failed test below. The inserted block relies on the
        // entity test here, since it reads through the entity at once.
        v.pc = 0x801D2508;
        r[0] = rt::read32(cpu, r[31] + kWatched);
        cmplw0(regs, r[0], 0);
        if (r[0] == 0) break;
        cmplw0(regs, call_on_slot(cpu, at::Player_GetEntity, 0x801D24E0), 0);
        if (r[3] == 0) break;
        cmpw0(regs, call_on_slot(cpu, at::Player_8003219C, 0x801D24F0), 0);
        if (r[3] != 0) break;
        r[3] = r[30];
        v.pc = kSite;
        break;
      case kSite:
        // When the insert is taken, v.pc already points into it and the own call is skipped; the
        // block makes that call itself. Both ways meet at kSite + 4 with the answer in r3.
        if (v.inserted(0, kOwnWord)) break;
        rt::call_guest(cpu, at::grArdvale_801D32D0, kSite + 4);
        v.pc = kSite + 4;
        break;
      case kSite + 4:
        cmpw0(regs, r[3], 0);
        // A visible player keeps the state as it is; an answer of 0 picks the next one.
        v.pc = r[3] != 0 ? kExit : 0x801D2508;
        break;
      case 0x801D2508:
        call_on_map(cpu, at::grArdvale_801D2A60, kExit);
        v.pc = kExit;
        break;
      case kExit:
        // Read back before r1 moves, since the offsets count from the lowered stack pointer. The
        // return address is at 68, 4 bytes into the caller's frame.
        restore_gpr(cpu, 0, kFrame + 4);
        restore_gpr(cpu, 31, 0x3C);
        restore_gpr(cpu, 30, 0x38);
        r[1] += kFrame;
        regs.lr = r[0];
        return v.own_return();
      // Jumps over the blrl and the four bounds, which are data inside the code.
      case w + 0x00: v.pc = w + 0x18; break;
      case w + 0x04:
        // blrl returns to its caller and leaves the address after itself, w + 0x08, in lr. That is
        // where the bounds begin.
        if (!v.blrl(0, 0x08)) v.ran_off_block(w + 0x04);
        break;
      case w + 0x18:
        enter_frame(cpu, 0xE0);
        // r20 to r31 take 12 * 4 = 0x30 bytes, from 0xB0 up to the frame's top. The block reuses
        // r30 and r31, which the function still needs afterwards.
        save_gprs(cpu, 20, 0xB0);
        r[30] = r[3];
        v.local_call(0, 0x30, 0x04);
        break;
      case w + 0x30:
        // The bounds' address has to leave lr before the next call overwrites it.
        r[29] = regs.lr;
        r[3] = rt::read32(cpu, r[30] + 0x2C);
        r[3] = sign_extend16(rt::read16(cpu, r[3] + kSlot));
        r[12] = at::Player_GetEntity;
        regs.ctr = r[12];
        v.call(regs.ctr, 0, 0x4C);
        break;
      case w + 0x4C:
        r[31] = rt::read32(cpu, r[3] + 0x2C);
        // The screen-space check gets the same argument as at the site, but its result is not
        // read: r3 is set anew to 1 or 0 below.
        r[3] = r[30];
        r[12] = at::grArdvale_801D32D0;
        regs.ctr = r[12];
        v.call(regs.ctr, 0, 0x64);
        break;
      case w + 0x64:
        // The first coordinate is tested low then high, the second high then low. With bounds 10,
        // 20, 40 and 5, a player at (15, 40) passes, as an edge counts as inside.
        lfs(cpu, 2, r[31] + 0xB0);
        v.pc = beyond(0, kLt) ? w + 0xA4 : w + 0x74;
        break;
      case w + 0x74: v.pc = beyond(1, kGt) ? w + 0xA4 : w + 0x80; break;
      case w + 0x80:
        lfs(cpu, 2, r[31] + 0xB4);
        v.pc = beyond(2, kGt) ? w + 0xA4 : w + 0x90;
        break;
      case w + 0x90: v.pc = beyond(3, kLt) ? w + 0xA4 : w + 0x9C; break;
      case w + 0x9C:
        r[3] = 1;
        v.pc = w + 0xA8;
        break;
      case w + 0xA4:
        r[3] = 0;
        v.pc = w + 0xA8;
        break;
      case w + 0xA8:
        // r3 is not among the restored registers, so the answer survives, and the function goes on
        // as if its own call had returned.
        restore_gprs(cpu, 20, 0xB0);
        restore_gpr(cpu, 0, 0xE4);
        r[1] += 0xE0;
        regs.lr = r[0];
        v.pc = kSite + 4;
        break;
      default: v.no_block();
    }
  }
}

constexpr PatchSite kSites[] = {insert_site(kSite, kCodeWords, kWatchedBox)};

}  // namespace

namespace rows {
const PatchedFunction grArdvale_801D2344{"grArdvale_801D2344", kSites, patched::grArdvale_801D2344, self};
}  // namespace rows

}  // namespace korv::game::patched
