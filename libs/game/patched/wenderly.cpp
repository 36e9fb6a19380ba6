// The wenderly stage hazard's per-frame process under the recording code
// that, in a recorded scene, sends a stage-info event each time the
// hazard's published push direction changes.
#include <utility>

#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/shared/guest_calls.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 lb_80011A50 = 0x80011A50;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 ftLib_GetOpponentsDir = 0x800864A8;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grAnime_801C83D0 = 0x801C83D0;
constexpr u32 grOldWenderly_802113E0 = 0x802113E0;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 grWn_StageCallbacks = 0x803E6688;
}  // namespace at

constexpr u32 self = at::grOldWenderly_802113E0;
constexpr u32 kSite = 0x80211BF8;
// The instruction at kSite reloads r26 to r31, so whichever path the patch takes must do that
// reload once before the stack pointer moves.
constexpr u32 kOwnWord = 0xBB4100E8;  // lmw r26, 0xE8(r1)
// 36 words are 0x90 bytes: the 34 listed below, the data word at 0x08 and the branch back at 0x8C.
constexpr u32 kCodeWords = 36;
// SendWenderlyInfo: its words but the data word at 0x08 and the branch back.
constexpr CodeWord kSendWenderlyInfo[] = {
    {0x0, 0x4800000C},  {0x4, 0x4E800021},  {0xC, 0x3D808000},  {0x10, 0x618C5604}, {0x14, 0x7D8903A6},
    {0x18, 0x4E800421}, {0x1C, 0x2C030000}, {0x20, 0x41820064}, {0x24, 0x4BFFFFE1}, {0x28, 0x7C6802A6},
    {0x2C, 0x808DB654}, {0x30, 0x2C04FF85}, {0x34, 0x4082000C}, {0x38, 0x38800000}, {0x3C, 0x90830000},
    {0x40, 0x80830000}, {0x44, 0x80BF00DC}, {0x48, 0x7C042800}, {0x4C, 0x41820038}, {0x50, 0x90A30000},
    {0x54, 0x806DB64C}, {0x58, 0x81630000}, {0x5C, 0x818DB650}, {0x60, 0x7D6B6214}, {0x64, 0x38600040},
    {0x68, 0x986B0000}, {0x6C, 0x806DB654}, {0x70, 0x906B0001}, {0x74, 0x98AB0005}, {0x78, 0x818DB650},
    {0x7C, 0x398C0006}, {0x80, 0x918DB650}, {0x84, 0xBB4100E8}, {0x88, 0x60000000},
};
constexpr VariantForm kForm{"grOldWenderly_802113E0", self, 2092, {{{kSite, kCodeWords}}}, 1};

// The hazard's state fields and the stage's data (r13 and r2 relative).
namespace hz {
// pause doubles as an index in start_animation, and entry stays nonzero until the handler of a
// newly entered state clears it.
constexpr u32 index = 0x14, cycle = 0xC4, state = 0xC8, pause = 0xCC, timer = 0xD0, entry = 0xD4;
// direction is stored by facing as 0 or 1. push is 0 for no push and otherwise direction + 1, so
// that direction 0 stays distinct from no push.
constexpr u32 direction = 0xD8, push = 0xDC, frames = 0xE0;
}  // namespace hz
constexpr u32 kHalt = 0x4C04, kParams = 0x4C08;
// Subtracted from r13, these give tables 8 bytes apart, each with room for one word per direction.
constexpr u32 kIdleAnim = 0x6DD8, kPushAnim = 0x6DD0, kTurnAnim = 0x6DC8;
constexpr u32 kOne = 0x804DBA3C, kZero = 0x804DBA50, kHalf = 0x804DBA54;
// The cycle table's three words fill 0x150 to 0x15B, which is why advance wraps at 3: a fourth
// read would land in the sources.
constexpr u32 kCycle = 0x150, kSources = 0x15C;

u32 params(Cpu& cpu) { return rt::read32(cpu, cpu.regs.gpr[13] - kParams); }

// A random value between a and b, either order (r26, r27 scratch).
template <u32 K>
u32 random_between(Cpu& cpu, u32 a, u32 b) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  r[3] = a;
  r[4] = b;
  // The bounds are kept in r26 and r27 because the calling convention preserves those across the
  // random call, while r3 and r4 may be lost.
  r[26] = a;
  r[27] = b;
  cmpw0(regs, r[26], r[27]);
  // Equal bounds skip the random call and return that value.
  if (r[26] != r[27]) {
    const u32 d = r[27] - r[26];
    // The sign mask gives the absolute distance without a branch. For a = 8 and b = 3, d is -5,
    // the mask is -1 and r3 becomes 4 + 1 = 5.
    r[0] = u32(i32(d) >> 31);
    r[3] = (d ^ r[0]) - r[0];
    call_guest_at_bl<self, at::TUL_Randi, K>(cpu);
    cmpw0(regs, r[26], r[27]);
    // The random result is added to the lower bound, so with 8 and 3 it is added to 3.
    if (!cr(regs, 0, kLt)) r[26] = r[27];
    r[26] += r[3];
  }
  r[3] = r[26];
  return r[3];
}

// Looks up the animation at pause * 8 + direction * 4 in the table and starts it on the hazard's
// object. Callers clear pause first, since a pause of 1 would step 8 bytes on into the
// neighbouring table.
template <u32 K>
void start_animation(Cpu& cpu, u32 table) {
  auto& r = cpu.regs.gpr;
  r[0] = rt::read32(cpu, r[31] + hz::pause) << 3;
  r[3] = rt::read32(cpu, r[31] + hz::direction) << 2;
  r[0] += r[3];
  r[3] = r[13] - table;
  r[5] = rt::read32(cpu, r[3] + r[0]);
  r[3] = r[30];
  r[4] = rt::read32(cpu, r[31] + hz::index);
  call_guest_at_bl<self, at::grAnime_801C8138, K>(cpu);
}

// The hazard's state copied into map object 1's record.
template <u32 K>
void mirror(Cpu& cpu) {
  auto& r = cpu.regs.gpr;
  r[3] = 1;
  call_guest_at_bl<self, at::Ground_GetMapGObj, K>(cpu);
  r[3] = rt::read32(cpu, r[3] + 0x2C);
  // Cycle and state keep their offsets in the other record, but the writes after them do not:
  // there the entry offset receives the direction, the pause offset 0 and the timer offset 1.
  for (const auto& [from, to] : {std::pair{hz::cycle, hz::cycle}, std::pair{hz::state, hz::state}}) {
    r[0] = rt::read32(cpu, r[31] + from);
    rt::write32(cpu, r[3] + to, r[0]);
  }
  r[0] = 0;
  rt::write32(cpu, r[3] + hz::pause, r[0]);
  r[0] = rt::read32(cpu, r[31] + hz::direction);
  rt::write32(cpu, r[3] + hz::entry, r[0]);
  r[0] = 1;
  rt::write32(cpu, r[3] + hz::timer, r[0]);
}

// The next state of the cycle, entered on the next call.
template <u32 K>
void advance(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  // Cycle 2 becomes 3 and wraps to 0, so the state is then read from the table's first word.
  r[3] = rt::read32(cpu, r[31] + hz::cycle) + 1;
  cmpw0(regs, r[3], 3);
  if (i32(r[3]) >= 3) r[3] = 0;
  rt::write32(cpu, r[31] + hz::cycle, r[3]);
  r[0] = r[3] << 2;
  r[3] = r[29] + kCycle;
  r[0] = rt::read32(cpu, r[3] + r[0]);
  rt::write32(cpu, r[31] + hz::state, r[0]);
  // Callers must clear entry before they advance, never after, or the next state would skip its
  // setup.
  r[0] = 1;
  rt::write32(cpu, r[31] + hz::entry, r[0]);
  mirror<K>(cpu);
}

template <u32 K>
bool animation_done(Cpu& cpu) {
  auto& r = cpu.regs.gpr;
  set_args(cpu, {r[30], 0, 7});
  call_guest_at_bl<self, at::grAnime_801C83D0, K>(cpu);
  cmpw0(cpu.regs, r[3], 0);
  return r[3] != 0;
}

template <u32 K>
void new_pause(Cpu& cpu) {
  auto& r = cpu.regs.gpr;
  r[28] = params(cpu);
  lfs(cpu, 0, r[28] + 0x2C);
  cpu.regs.fpr[0].ps0 = ppc::fctiwz(cpu.regs.fpr[0].ps0);
  stfd(cpu, 0, r[1] + 0xC0);
  lfs(cpu, 1, r[28] + 0x30);
  cpu.regs.fpr[1].ps0 = ppc::fctiwz(cpu.regs.fpr[1].ps0);
  stfd(cpu, 1, r[1] + 0xC8);
  const u32 a = rt::read32(cpu, r[1] + 0xC4), b = rt::read32(cpu, r[1] + 0xCC);
  rt::write32(cpu, r[31] + hz::pause, random_between<K>(cpu, a, b));
}

bool entering(Cpu& cpu) {
  auto& r = cpu.regs.gpr;
  r[0] = rt::read32(cpu, r[31] + hz::entry);
  cmpw0(cpu.regs, r[0], 0);
  return r[0] != 0;
}
void clear(Cpu& cpu, std::initializer_list<u32> fields) {
  auto& r = cpu.regs.gpr;
  r[0] = 0;
  for (const u32 f : fields) rt::write32(cpu, r[31] + f, r[0]);
}

// Repeats the idle animation with random waits between plays until the timer runs out, then
// advances. The timer falls on each call but is tested just when the animation is done, so it may
// go below zero, and the test is signed.
void idle(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  if (entering(cpu)) {
    clear(cpu, {hz::entry, hz::pause});
    r[28] = params(cpu);
    rt::write32(cpu, r[31] + hz::timer,
                random_between<0>(cpu, rt::read32(cpu, r[28] + 0x0C), rt::read32(cpu, r[28] + 0x08)));
    start_animation<0>(cpu, kIdleAnim);
    mirror<0>(cpu);
    new_pause<1>(cpu);
  }
  r[3] = rt::read32(cpu, r[31] + hz::timer) - 1;
  rt::write32(cpu, r[31] + hz::timer, r[3]);
  if (!animation_done<0>(cpu)) return;
  r[0] = rt::read32(cpu, r[31] + hz::timer);
  cmpw0(regs, r[0], 0);
  if (i32(r[0]) <= 0) return advance<3>(cpu);
  // The wait counts down on calls that find the animation finished. A pause of 3 gives two calls
  // that just mirror, and the third reaches 0 and replays.
  r[3] = rt::read32(cpu, r[31] + hz::pause) - 1;
  rt::write32(cpu, r[31] + hz::pause, r[3]);
  cmpw0(regs, r[3], 0);
  if (i32(r[3]) > 0) return mirror<1>(cpu);
  // The new wait is drawn after the animation starts, because pause must be 0 for the table
  // lookup.
  clear(cpu, {hz::pause});
  start_animation<1>(cpu, kIdleAnim);
  new_pause<2>(cpu);
  mirror<2>(cpu);
}

// On entry, picks the direction from the opponents' side. If it is unchanged, the state advances
// at once; otherwise the turn animation plays and the state advances when that ends.
void facing(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  if (entering(cpu)) {
    clear(cpu, {hz::pause});
    r[28] = rt::read32(cpu, r[30] + 0x28);
    cmplw0(regs, r[28], 0);
    if (r[28] == 0) call_from<self, at::__assert>(cpu, {0x804D48C0, 979, 0x804D48B8});
    r[3] = rt::read32(cpu, r[28] + 0x38);
    r[0] = rt::read32(cpu, r[28] + 0x3C);
    // The three words at 0x38 are copied to the stack so that the direction query receives their
    // address there.
    rt::write32(cpu, r[1] + 0xAC, r[3]);
    rt::write32(cpu, r[1] + 0xB0, r[0]);
    r[0] = rt::read32(cpu, r[28] + 0x40);
    rt::write32(cpu, r[1] + 0xB4, r[0]);
    call_from<self, at::ftLib_GetOpponentsDir>(cpu, {r[1] + 0xAC, 0});
    lfs(cpu, 0, sda2_address(cpu, kOne));
    r[28] = 0;
    fcmp(cpu, 0, 1, 0);
    // Direction 1 needs an exact match with the constant; any other result, an unordered one
    // included, gives 0.
    if (cr(regs, 0, kEq)) r[28] = 1;
    r[0] = rt::read32(cpu, r[31] + hz::direction);
    cmpw0(regs, r[0], r[28]);
    if (r[0] == r[28]) {
      clear(cpu, {hz::entry, hz::pause, hz::timer});
      start_animation<2>(cpu, kPushAnim);
      advance<4>(cpu);
      mirror<5>(cpu);
    } else {
      // Stored before the animation starts, so the turn is looked up by the new direction.
      rt::write32(cpu, r[31] + hz::direction, r[28]);
      clear(cpu, {hz::entry, hz::pause, hz::timer});
      start_animation<3>(cpu, kTurnAnim);
      mirror<6>(cpu);
    }
  }
  // Read again because the unchanged case above may already have advanced. Going on with a stale
  // state could advance a second time in the same call.
  r[0] = rt::read32(cpu, r[31] + hz::state);
  cmpw0(regs, r[0], 1);
  if (r[0] != 1) return;
  if (animation_done<1>(cpu)) advance<7>(cpu);
}

// Times the push by calls since entry: the sound plays at 45, and the push and camera quake run
// from 46 to 319. The animation's end is checked first and can cut this short.
void push(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  if (entering(cpu)) {
    clear(cpu, {hz::entry, hz::pause, hz::timer});
    start_animation<4>(cpu, kPushAnim);
    mirror<8>(cpu);
  }
  if (animation_done<2>(cpu)) return advance<9>(cpu);
  r[3] = rt::read32(cpu, r[31] + hz::timer);
  r[28] = r[3] + 1;
  rt::write32(cpu, r[31] + hz::timer, r[28]);
  cmpw0(regs, r[28], 45);
  if (r[28] == 45) {
    r[0] = rt::read32(cpu, r[31] + hz::direction);
    r[3] = 470000;
    cmpw0(regs, r[0], 0);
    // Direction 0 plays sound 470000 and direction 1 plays 470001.
    if (r[0] != 0) r[3] += 1;
    r[4] = 127;
    r[5] = 64;
    call_guest_at_bl<self, at::lbAudioAx_800237A8>(cpu);
  }
  cmpw0(regs, r[28], 45);
  if (i32(r[28]) <= 45) return;
  cmpw0(regs, r[28], 320);
  if (i32(r[28]) >= 320) return;
  call_from<self, at::Camera_RequestQuake>(cpu, {1, 0});
  r[3] = rt::read32(cpu, r[31] + hz::direction);
  // This is the value the inserted code compares and sends: 1 for direction 0, 2 for direction 1.
  r[0] = r[3] + 1;
  rt::write32(cpu, r[31] + hz::push, r[0]);
  r[0] = 10;
  // Continues on multiples of 10, so from 50 to 310 within the window. At 53 the product is 50,
  // which differs, and the call ends here.
  r[3] = ppc::divw(r[28], r[0]) * r[0];
  cmpw0(regs, r[3], r[28]);
  if (r[3] != r[28]) return;
  r[27] = rt::read32(cpu, r[31] + hz::direction);
  r[28] = params(cpu);
  // Source entries are 12 bytes, so direction 1 starts at 0x15C + 12 = 0x168 from r29.
  r[0] = r[27] * 12;
  r[3] = r[29] + kSources + r[0];
  r[4] = 15;
  lfs(cpu, 1, sda2_address(cpu, kHalf));
  lfs(cpu, 2, sda2_address(cpu, kZero));
  regs.fpr[3].ps0 = regs.fpr[2].ps0;
  cmpw0(regs, r[27], 0);
  lfs(cpu, 4, r[28] + (r[27] == 0 ? 0x20 : 0x14));
  lfs(cpu, 6, r[28] + (r[27] == 0 ? 0x1C : 0x18));
  lfs(cpu, 5, r[28] + 0x24);
  lfs(cpu, 7, r[28] + 0x28);
  call_guest_at_bl<self, at::lb_80011A50>(cpu);
}

// Runs one frame of the state machine and leaves the guest stack frame open on every path, since
// the code at kSite restores the registers. r29 to r31 set here are what the helpers rely on: the
// stage data, the hazard's object and its state record.
void hazard_frame(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  enter_frame(cpu, 0x100);
  save_gprs(cpu, 26, 0xE8);
  r[30] = r[3];
  r[31] = rt::read32(cpu, r[3] + 0x2C);
  r[29] = at::grWn_StageCallbacks;
  r[0] = rt::read32(cpu, r[13] - kHalt);
  cmpw0(regs, r[0], 0);
  // A halted frame returns before push is cleared, so the last direction stands and the halt
  // itself causes no event.
  if (r[0] != 0) return;
  r[3] = rt::read32(cpu, r[31] + hz::frames) + 1;
  rt::write32(cpu, r[31] + hz::frames, r[3]);
  // Cleared ahead of the handlers, so push stays nonzero just on frames where the push handler
  // sets it again.
  clear(cpu, {hz::push});
  r[0] = rt::read32(cpu, r[31] + hz::state);
  const u32 state = r[0];
  // The compares run in sequence as a guest chain would, leaving cr0 from the last one made. A
  // state above 2 goes through all three and runs no handler.
  for (u32 s = 0; s < 3; ++s) {
    cmpw0(regs, r[0], s);
    if (state == s) break;
  }
  switch (state) {
    case 0: idle(cpu); break;
    case 1: facing(cpu); break;
    case 2: push(cpu); break;
    default: break;
  }
}

// Dispatches on guest addresses: the hazard's frame, then the site, then either the inserted block
// or the site's own instruction. Both routes meet at kSite + 4, which closes the stack frame.
void grOldWenderly_802113E0(Cpu& cpu) {
  Variant v(cpu, kForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  constexpr u32 w = window(0);
  for (;;) {
    switch (v.pc) {
      case self:
        hazard_frame(cpu);
        v.pc = kSite;
        break;
      case kSite:
        // When the site holds its own word, the register reload runs here and the inserted block
        // is bypassed.
        if (v.inserted(0, kOwnWord)) break;
        restore_gprs(cpu, 26, 0xE8);
        v.pc = kSite + 4;
        break;
      case kSite + 4:
        r[0] = rt::read32(cpu, r[1] + 0x104);
        r[1] += 0x100;
        regs.lr = r[0];
        return v.own_return();
      // Jumps over the blrl and the data word, which are reached through the local call at 0x24.
      case w + 0x00: v.pc = w + 0x0C; break;
      case w + 0x04:
        // The blrl returns to its caller with the link register pointing at 0x08, which is how the
        // block finds the address of its data word.
        if (!v.blrl(0, 0x08)) v.ran_off_block(w + 0x04);
        break;
      case w + 0x0C:
        r[12] = 0x80005604;
        regs.ctr = r[12];
        v.call(regs.ctr, 0, 0x1C);
        break;
      case w + 0x1C:
        cmpw0(regs, r[3], 0);
        // A zero result sends nothing and goes straight to the register reload.
        v.pc = r[3] == 0 ? w + 0x84 : w + 0x24;
        break;
      case w + 0x24: v.local_call(0, 0x28, 0x04); break;
      case w + 0x28:
        // r3 now addresses the data word, which holds the last direction sent.
        r[3] = regs.lr;
        r[4] = rt::read32(cpu, r[13] - 0x49AC);
        cmpw0(regs, r[4], u32(-123));
        // At this value the remembered direction is reset to 0, so a leftover from earlier cannot
        // hide a change.
        if (r[4] == u32(-123)) {
          r[4] = 0;
          rt::write32(cpu, r[3], r[4]);
        }
        r[4] = rt::read32(cpu, r[3]);
        r[5] = rt::read32(cpu, r[31] + hz::push);
        cmpw0(regs, r[4], r[5]);
        v.pc = r[4] == r[5] ? w + 0x84 : w + 0x50;
        break;
      case w + 0x50:
        // Remembered before sending, so an unchanged direction is not sent again. Going from 0 to
        // 2 sends one event, and the return to 0 sends another.
        rt::write32(cpu, r[3], r[5]);
        r[3] = rt::read32(cpu, r[13] - 0x49B4);
        r[11] = rt::read32(cpu, r[3]);
        r[12] = rt::read32(cpu, r[13] - 0x49B0);
        r[11] += r[12];
        r[3] = 0x40;
        // The event takes 6 bytes at buffer base plus write offset: the code 0x40, a word at 1
        // that need not be aligned, and the direction at 5. The offset must then grow by the same
        // 6, or the next event would overlap this one.
        rt::write8(cpu, r[11], u8(r[3]));
        r[3] = rt::read32(cpu, r[13] - 0x49AC);
        rt::write32(cpu, r[11] + 1, r[3]);
        rt::write8(cpu, r[11] + 5, u8(r[5]));
        r[12] = rt::read32(cpu, r[13] - 0x49B0) + 6;
        rt::write32(cpu, r[13] - 0x49B0, r[12]);
        v.pc = w + 0x84;
        break;
      case w + 0x84:
        // Performs the reload that the branch at kSite displaced; without it the caller would get
        // back the hazard's r26 to r31.
        restore_gprs(cpu, 26, 0xE8);
        v.pc = kSite + 4;
        break;
      default: v.no_block();
    }
  }
}

constexpr PatchSite kSites[] = {insert_site(kSite, kCodeWords, kSendWenderlyInfo)};

}  // namespace

namespace rows {
const PatchedFunction grOldWenderly_802113E0{"grOldWenderly_802113E0", kSites, patched::grOldWenderly_802113E0, self};
}  // namespace rows

}  // namespace korv::game::patched
