// The fighter's camera proc under the recording code that appends the
// fighter's post-frame event (its state at the end of the frame) to the
// per-frame send buffer of a recorded scene.
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 stub_800055F8 = 0x800055F8;
constexpr u32 stub_80005604 = 0x80005604;
constexpr u32 Player_GetStocks = 0x80033BD8;
constexpr u32 Fighter_procCamera = 0x8006D9EC;
constexpr u32 ftCommon_8008021C = 0x8008021C;
}  // namespace at

constexpr u32 self = at::Fighter_procCamera;
constexpr u32 kSite = 0x8006DA34;
constexpr u32 kOwnWord = 0x8001001C;  // lwz r0, 0x1C(r1)
// The list below holds 111 words, +0x0 to +0x1B8, and the branch back makes the 112th.
constexpr u32 kCodeWords = 112;

// SendGamePostFrame: 111 words before the branch back.
constexpr CodeWord kPostFrame[] = {
    {0x0, 0x7C0802A6},   {0x4, 0x90010004},   {0x8, 0x9421FF20},   {0xC, 0xBE8100B0},   {0x10, 0x3D808000},
    {0x14, 0x618C5604},  {0x18, 0x7D8903A6},  {0x1C, 0x4E800421},  {0x20, 0x2C030000},  {0x24, 0x41820180},
    {0x28, 0x887F221F},  {0x2C, 0x546306F7},  {0x30, 0x40820174},  {0x34, 0x8B7F000C},  {0x38, 0x806DB64C},
    {0x3C, 0x80630000},  {0x40, 0x838DB650},  {0x44, 0x7FA3E214},  {0x48, 0x38600038},  {0x4C, 0x987D0000},
    {0x50, 0x806DB654},  {0x54, 0x907D0001},  {0x58, 0x9B7D0005},  {0x5C, 0x7FE3FB78},  {0x60, 0x3D808000},
    {0x64, 0x618C55F8},  {0x68, 0x7D8903A6},  {0x6C, 0x4E800421},  {0x70, 0x987D0006},  {0x74, 0x807F0004},
    {0x78, 0x987D0007},  {0x7C, 0x807F0010},  {0x80, 0xB07D0008},  {0x84, 0x807F00B0},  {0x88, 0x907D000A},
    {0x8C, 0x807F00B4},  {0x90, 0x907D000E},  {0x94, 0x807F002C},  {0x98, 0x907D0012},  {0x9C, 0x807F1830},
    {0xA0, 0x907D0016},  {0xA4, 0x807F1998},  {0xA8, 0x907D001A},  {0xAC, 0x807F208C},  {0xB0, 0x987D001E},
    {0xB4, 0xA07F2090},  {0xB8, 0x987D001F},  {0xBC, 0x807F18C4},  {0xC0, 0x987D0020},  {0xC4, 0x7F63DB78},
    {0xC8, 0x3D808003},  {0xCC, 0x618C3BD8},  {0xD0, 0x7D8903A6},  {0xD4, 0x4E800421},  {0xD8, 0x987D0021},
    {0xDC, 0x807F0894},  {0xE0, 0x907D0022},  {0xE4, 0x887F2218},  {0xE8, 0x987D0026},  {0xEC, 0x887F221A},
    {0xF0, 0x987D0027},  {0xF4, 0x887F221B},  {0xF8, 0x987D0028},  {0xFC, 0x887F221C},  {0x100, 0x987D0029},
    {0x104, 0x887F221F}, {0x108, 0x987D002A}, {0x10C, 0x807F2340}, {0x110, 0x907D002B}, {0x114, 0x807F00E0},
    {0x118, 0x987D002F}, {0x11C, 0x807F083C}, {0x120, 0xB07D0030}, {0x124, 0x807F0168}, {0x128, 0x8B5F1968},
    {0x12C, 0x7C7A1850}, {0x130, 0x987D0032}, {0x134, 0x887F25FF}, {0x138, 0x987D0033}, {0x13C, 0x807F1988},
    {0x140, 0x2C030000}, {0x144, 0x40820008}, {0x148, 0x807F198C}, {0x14C, 0x987D0034}, {0x150, 0x807F0080},
    {0x154, 0x907D0035}, {0x158, 0x807F0084}, {0x15C, 0x907D0039}, {0x160, 0x807F008C}, {0x164, 0x907D003D},
    {0x168, 0x807F0090}, {0x16C, 0x907D0041}, {0x170, 0x807F00EC}, {0x174, 0x907D0045}, {0x178, 0x807F195C},
    {0x17C, 0x907D0049}, {0x180, 0x807F0014}, {0x184, 0x907D004D}, {0x188, 0xA07F18EC}, {0x18C, 0xB07D0051},
    {0x190, 0xA07F2088}, {0x194, 0xB07D0053}, {0x198, 0x806DB650}, {0x19C, 0x38630055}, {0x1A0, 0x906DB650},
    {0x1A4, 0xBA8100B0}, {0x1A8, 0x800100E4}, {0x1AC, 0x382100E0}, {0x1B0, 0x7C0803A6}, {0x1B4, 0x8001001C},
    {0x1B8, 0x60000000},

};

// kSite lies 0x48 bytes past self and the six instructions from there to the return take 24 more,
// which gives the 96.
constexpr VariantForm kForm{"Fighter_procCamera", self, 96, {{{kSite, kCodeWords}}}, 1};

// The recording globals (through r13) and the event's size.
constexpr u32 kSendRecord = 0x49B4, kSendUsed = 0x49B0, kFrame = 0x49AC;
// The last copy stores a halfword at 0x53, so the event ends at 0x55, its leading command byte
// included. A field added at the end has to raise this too, or the next event would overwrite it.
constexpr u32 kPostFrameSize = 0x55;

// The fields the event copies as they are: (record offset, event offset,
// width), in the code's order, around its two calls and its hurtbox pick.
struct Field {
  // width is a selector and not a byte count: 0 still moves one byte and 5 moves two.
  u32 from, to, width;
};
// Fills event bytes 0x07 to 0x1E without a gap. The next byte, 0x1F, is narrowed from a halfword,
// which none of the widths covers, so the proc writes it by hand.
constexpr Field kBeforeStocks[] = {
    {0x04, 0x07, 1}, {0x10, 0x08, 2},   {0xB0, 0x0A, 4},   {0xB4, 0x0E, 4},
    {0x2C, 0x12, 4}, {0x1830, 0x16, 4}, {0x1998, 0x1A, 4}, {0x208C, 0x1E, 1},
};
// Picks up at 0x22, behind the stock byte, and stops before 0x32, which takes a computed
// difference.
constexpr Field kFlags[] = {{0x894, 0x22, 4},  {0x2218, 0x26, 0}, {0x221A, 0x27, 0},
                            {0x221B, 0x28, 0}, {0x221C, 0x29, 0}, {0x221F, 0x2A, 0},
                            {0x2340, 0x2B, 4}, {0xE0, 0x2F, 1},   {0x83C, 0x30, 2}};
constexpr Field kSpeeds[] = {{0x80, 0x35, 4},   {0x84, 0x39, 4}, {0x8C, 0x3D, 4},   {0x90, 0x41, 4},  {0xEC, 0x45, 4},
                             {0x195C, 0x49, 4}, {0x14, 0x4D, 4}, {0x18EC, 0x51, 5}, {0x2088, 0x53, 5}};

// A copy through r3: a word loaded and stored whole or as its low byte or
// halfword (widths 4, 1, 2), a byte (0) or a halfword (5) loaded and stored.
void copy(Cpu& cpu, const Field& f) {
  // The caller must have r31 on the fighter's record and r29 on the first byte of the event. Each
  // copy leaves its value in r3, so nothing still needed may sit there.
  auto& r = cpu.regs.gpr;
  const u32 from = r[31] + f.from, to = r[29] + f.to;
  switch (f.width) {
    case 0:
      r[3] = rt::read8(cpu, from);
      rt::write8(cpu, to, u8(r[3]));
      break;
    case 5:
      r[3] = rt::read16(cpu, from);
      rt::write16(cpu, to, u16(r[3]));
      break;
    // The whole word is loaded even when part of it is stored. With width 2, a word of 0x0000015D
    // goes out as 0x015D.
    default:
      r[3] = rt::read32(cpu, from);
      if (f.width == 4)
        rt::write32(cpu, to, r[3]);
      else if (f.width == 2)
        rt::write16(cpu, to, u16(r[3]));
      else
        rt::write8(cpu, to, u8(r[3]));
  }
}
template <std::size_t N>
void copy_all(Cpu& cpu, const Field (&fields)[N]) {
  for (const Field& f : fields) copy(cpu, f);
}

// Runs as a state machine over guest addresses: each case is a block that ends by choosing the
// next pc, until the epilogue returns. Guest registers carry all state between blocks, so r27, r29
// and r31 have to survive the calls made while the event is being built.
void Fighter_procCamera(Cpu& cpu) {
  Variant v(cpu, kForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  constexpr u32 w = window(0);
  // Both early exits jump here rather than to the site, because the window's frame is already open
  // and has to be closed.
  constexpr u32 kEnd = w + 0x1A4;
  // Follows the load of r12, the move to CTR and the branch through it. next is the window offset
  // of the word after that branch, where the run resumes.
  const auto call = [&](u32 target, u32 next) {
    r[12] = target;
    regs.ctr = r[12];
    v.call(regs.ctr, 0, next);
  };
  for (;;) {
    switch (v.pc) {
      case self:
        enter_frame(cpu, 24);
        save_gpr(cpu, 31, 20);
        save_gpr(cpu, 30, 16);
        r[30] = r[3];
        r[31] = rt::read32(cpu, r[3] + 0x2C);
        r[0] = rt::read8(cpu, r[31] + 0x221F);
        // Rotating left by 28 and keeping the last bit isolates 0x10 of the byte: 0x10 gives 1,
        // 0x08 gives 0. When it is set, both calls below are skipped.
        r[0] = ppc::record(regs, ppc::rlwinm(r[0], 28, 31, 31));
        v.pc = r[0] != 0 ? kSite : 0x8006DA14;
        break;
      case 0x8006DA14:
        r[3] = r[30];
        rt::call_guest(cpu, at::ftCommon_8008021C, 0x8006DA1C);
        r[12] = rt::read32(cpu, r[31] + 0x21AC);
        cmplw0(regs, r[12], 0);
        // The pointer at 0x21AC is optional, and a zero goes straight on to the site. The branch
        // through LR ignores the two low bits, hence the mask.
        if (r[12] != 0) {
          regs.lr = r[12];
          r[3] = r[30];
          rt::call_guest(cpu, regs.lr & ~3u, kSite);
        }
        v.pc = kSite;
        break;
      case kSite:
        // When the inserted code runs, the window does this site's own load itself at its end, so
        // the load happens once on either route.
        if (v.inserted(0, kOwnWord)) break;
        r[0] = rt::read32(cpu, r[1] + 0x1C);
        v.pc = kSite + 4;
        break;
      case kSite + 4:
        restore_gpr(cpu, 31, 20);
        restore_gpr(cpu, 30, 16);
        // The frame may go only after the restores, which address their slots through r1. r0
        // already holds the return address, read from 0x1C, which is 24 + 4.
        r[1] += 24;
        regs.lr = r[0];
        return v.own_return();
      case w + 0x00:
        r[0] = regs.lr;
        rt::write32(cpu, r[1] + 4, r[0]);
        open_frame(cpu, 0xE0);
        // The twelve registers r20 to r31 take 0x30 bytes from 0xB0 and so end exactly at the
        // frame size, 0xE0.
        save_gprs(cpu, 20, 0xB0);
        call(at::stub_80005604, 0x20);
        break;
      case w + 0x20:
        // A zero answer means no event: the buffer and its used count stay untouched.
        cmpw0(regs, r[3], 0);
        v.pc = r[3] == 0 ? kEnd : w + 0x28;
        break;
      case w + 0x28:
        r[3] = rt::read8(cpu, r[31] + 0x221F);
        // The same 0x10 bit that skipped the proc's calls also keeps the fighter out of the event
        // stream.
        r[3] = ppc::record(regs, r[3] & 0x10);
        v.pc = r[3] != 0 ? kEnd : w + 0x34;
        break;
      case w + 0x34:
        r[27] = rt::read8(cpu, r[31] + 0xC);
        r[3] = rt::read32(cpu, r[13] - kSendRecord);
        r[3] = rt::read32(cpu, r[3]);
        r[28] = rt::read32(cpu, r[13] - kSendUsed);
        // The event starts at the buffer's address plus the bytes used so far. With 0x100 used it
        // begins at buffer + 0x100, and the count ends at 0x155.
        r[29] = r[3] + r[28];
        r[3] = 0x38;
        rt::write8(cpu, r[29], u8(r[3]));
        r[3] = rt::read32(cpu, r[13] - kFrame);
        rt::write32(cpu, r[29] + 1, r[3]);
        rt::write8(cpu, r[29] + 5, u8(r[27]));
        r[3] = r[31];
        call(at::stub_800055F8, 0x70);
        break;
      case w + 0x70:
        rt::write8(cpu, r[29] + 6, u8(r[3]));
        copy_all(cpu, kBeforeStocks);
        r[3] = rt::read16(cpu, r[31] + 0x2090);
        rt::write8(cpu, r[29] + 0x1F, u8(r[3]));
        r[3] = rt::read32(cpu, r[31] + 0x18C4);
        rt::write8(cpu, r[29] + 0x20, u8(r[3]));
        r[3] = r[27];
        call(at::Player_GetStocks, 0xD8);
        break;
      case w + 0xD8:
        rt::write8(cpu, r[29] + 0x21, u8(r[3]));
        copy_all(cpu, kFlags);
        r[3] = rt::read32(cpu, r[31] + 0x168);
        r[26] = rt::read8(cpu, r[31] + 0x1968);
        // Only the low byte of the difference is kept: 2 - 1 stores 1, while 1 - 2 wraps and
        // stores 0xFF.
        r[3] -= r[26];
        rt::write8(cpu, r[29] + 0x32, u8(r[3]));
        copy(cpu, {0x25FF, 0x33, 0});
        r[3] = rt::read32(cpu, r[31] + 0x1988);
        cmpw0(regs, r[3], 0);
        // The word at 0x1988 wins when it is nonzero, otherwise the one at 0x198C is used. The
        // test looks at the full word, but only its low byte reaches the event.
        v.pc = r[3] != 0 ? w + 0x14C : w + 0x148;
        break;
      case w + 0x148:
        r[3] = rt::read32(cpu, r[31] + 0x198C);
        v.pc = w + 0x14C;
        break;
      case w + 0x14C:
        rt::write8(cpu, r[29] + 0x34, u8(r[3]));
        copy_all(cpu, kSpeeds);
        // The used count moves last, once the fields are in place, so it never covers a
        // half-written event.
        r[3] = rt::read32(cpu, r[13] - kSendUsed);
        r[3] += kPostFrameSize;
        rt::write32(cpu, r[13] - kSendUsed, r[3]);
        v.pc = kEnd;
        break;
      case kEnd:
        restore_gprs(cpu, 20, 0xB0);
        r[0] = rt::read32(cpu, r[1] + 0xE4);
        r[1] += 0xE0;
        regs.lr = r[0];
        // This is the site's own load, and it needs r1 back on the proc's frame. Resuming at kSite
        // instead of kSite + 4 would enter the window again.
        r[0] = rt::read32(cpu, r[1] + 0x1C);
        v.pc = kSite + 4;
        break;
      default: v.no_block();
    }
  }
}

constexpr PatchSite kSites[] = {insert_site(kSite, kCodeWords, kPostFrame)};

}  // namespace

namespace rows {
const PatchedFunction Fighter_procCamera{"Fighter_procCamera", kSites, patched::Fighter_procCamera, self};
}  // namespace rows

}  // namespace korv::game::patched
