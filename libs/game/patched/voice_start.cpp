// The fighter voice starter under the playback codes: when a frame is
// simulated again and its earlier pass already started the same sound, the
// voice that plays is not stopped and the id is not remapped; the start
// goes ahead with the caller's id.
#include <array>
#include <iterator>

#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 lbAudioAx_80023870 = 0x80023870;
constexpr u32 ft_80087D0C = 0x80087D0C;
constexpr u32 ft_800881D8 = 0x800881D8;
constexpr u32 ft_80088770 = 0x80088770;
constexpr u32 ft_800887CC = 0x800887CC;
}  // namespace at

// In bytes, so the own code runs from 0x800881D8 up to, but not including, 0x80088328. A jump
// target inside that range stays in this function's loop instead of leaving for another guest
// function.
constexpr u32 kSize = 336;
constexpr u32 kSite0 = 0x80088224, kSite1 = 0x800882B0;
constexpr u32 kOwnWord = 0x387F0000;  // addi r3, r31, 0
// 56 words are 0xE0 bytes, one word more than the table below lists. The word at 0xDC has no entry
// there; block 0xD8 goes on at the word after the site in its place.
constexpr u32 kCodeWords = 56;

// NoDestroyVoice; NoDestroyVoice2 is the same code but for the start block
// it jumps to (the ori at +0xBC).
constexpr CodeWord kNoDestroyVoice[] = {
    {0x00, 0x3C608048}, {0x04, 0x80639D30}, {0x08, 0x5463443E}, {0x0C, 0x2C03010E}, {0x10, 0x408200C8},
    {0x14, 0x7C0802A6}, {0x18, 0x90010004}, {0x1C, 0x9421FF20}, {0x20, 0xBE8100B0}, {0x24, 0x83EDAFC0},
    {0x28, 0x3BBF001C}, {0x2C, 0x8B9D0000}, {0x30, 0x3C608048}, {0x34, 0x80639D60}, {0x38, 0x809F072B},
    {0x3C, 0x7C032000}, {0x40, 0x41810088}, {0x44, 0x3C608048}, {0x48, 0x80639D60}, {0x4C, 0x809F072B},
    {0x50, 0x7C632050}, {0x54, 0x38630001}, {0x58, 0x8B9D0000}, {0x5C, 0x7F83E051}, {0x60, 0x40800008},
    {0x64, 0x3B9C0007}, {0x68, 0x1C7C0102}, {0x6C, 0x38DD0082}, {0x70, 0x7CC61A14}, {0x74, 0x39000000},
    {0x78, 0x48000020}, {0x7C, 0x1C680008}, {0x80, 0x38A60001}, {0x84, 0x7CA51A14}, {0x88, 0x80650000},
    {0x8C, 0x7C1E1800}, {0x90, 0x41820018}, {0x94, 0x39080001}, {0x98, 0x88660000}, {0x9C, 0x7C081800},
    {0xA0, 0x4180FFDC}, {0xA4, 0x48000024}, {0xA8, 0xBA8100B0}, {0xAC, 0x800100E4}, {0xB0, 0x382100E0},
    {0xB4, 0x7C0803A6}, {0xB8, 0x3D808008}, {0xBC, 0x618C8244}, {0xC0, 0x7D8903A6}, {0xC4, 0x4E800420},
    {0xC8, 0xBA8100B0}, {0xCC, 0x800100E4}, {0xD0, 0x382100E0}, {0xD4, 0x7C0803A6}, {0xD8, 0x387F0000},
};
// Copying by index works because the table lists consecutive words from offset 0, so offset 0xBC
// sits at index 47. The changed word sends the found path to 0x800882D0 instead of 0x80088244.
constexpr std::array<CodeWord, std::size(kNoDestroyVoice)> no_destroy_voice2() {
  std::array<CodeWord, std::size(kNoDestroyVoice)> words{};
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = kNoDestroyVoice[i];
  words[0xBC / 4] = {0xBC, 0x618C82D0};
  return words;
}
constexpr std::array<CodeWord, std::size(kNoDestroyVoice)> kNoDestroyVoice2 = no_destroy_voice2();

// The order of the inserts gives k: 0 for kSite0 and 1 for kSite1. insert_block picks its start
// block and its way back by the same k, so the two must stay in step.
constexpr VariantForm kForm{"ft_800881D8", at::ft_800881D8, kSize, {{{kSite0, kCodeWords}, {kSite1, kCodeWords}}}, 2};

constexpr u32 kStateMachine = 0x80479D30;
constexpr u32 kSceneFrame = 0x80479D60;
constexpr u32 kPlaybackScene = 0x010E;

// The start blocks of the two paths, where a found sound goes on.
constexpr u32 kStart0 = 0x80088244, kStart1 = 0x800882D0;

// One block of insert k (its offset `off`): false when the host function is
// to return.
bool insert_block(Variant& v, u32 k, u32 off) {
  Cpu& cpu = v.cpu();
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  const u32 w = window(k);
  switch (off) {
    case 0x00:
      r[3] = rt::read32(cpu, kStateMachine);
      // The rotation leaves the word's last byte above its first one: 0x0E000001 becomes
      // 0x0000010E. The test therefore needs 14 in the first byte and 1 in the last, whatever the
      // two middle bytes hold.
      r[3] = ppc::rlwinm(r[3], 8, 16, 31);
      cmpw0(regs, r[3], kPlaybackScene);
      // No frame is open yet, so the way out is 0xD8. Going to 0xC8 would restore registers from a
      // frame that was not made.
      v.pc = r[3] != kPlaybackScene ? w + 0xD8 : w + 0x14;
      return true;
    case 0x14:
      r[0] = regs.lr;
      // LR is stored before the frame opens, so both ways out read it back at 0xE0 + 4. The
      // register save covers r28 to r31, which the search reuses while the starter still needs its
      // own values.
      rt::write32(cpu, r[1] + 4, r[0]);
      open_frame(cpu, 0xE0);
      save_gprs(cpu, 20, 0xB0);
      r[31] = rt::read32(cpu, r[13] - 0x5040);
      r[29] = r[31] + 0x1C;
      r[28] = rt::read8(cpu, r[29]);
      r[3] = rt::read32(cpu, kSceneFrame);
      r[4] = rt::read32(cpu, r[31] + 0x72B);
      cmpw0(regs, r[3], r[4]);
      // A scene frame past the recorded one (signed) has no earlier pass to look up, so the
      // ordinary start follows.
      v.pc = i32(r[3]) > i32(r[4]) ? w + 0xC8 : w + 0x44;
      return true;
    case 0x44:
      r[3] = rt::read32(cpu, kSceneFrame);
      r[4] = rt::read32(cpu, r[31] + 0x72B);
      r[3] = r[4] - r[3];
      r[3] += 1;
      r[28] = rt::read8(cpu, r[29]);
      // Steps back through a ring of seven entries. With the index byte at 2, the recorded frame
      // 103 and the scene frame 100, the distance is 4 and the result -2; block 0x64 adds 7 and
      // gives entry 5. One addition covers a distance of up to 7.
      r[28] = ppc::record(regs, r[28] - r[3]);
      v.pc = i32(r[28]) >= 0 ? w + 0x68 : w + 0x64;
      return true;
    case 0x64:
      r[28] += 7;
      v.pc = w + 0x68;
      return true;
    case 0x68:
      // Entries are 0x102 bytes apart and begin 0x82 past the index byte. Entry 5 lies 0x50A
      // further on, at r31 + 0x5A8.
      r[3] = r[28] * 0x102;
      r[6] = r[29] + 0x82;
      r[6] += r[3];
      r[8] = 0;
      v.pc = w + 0x98;
      return true;
    case 0x7C:
      r[3] = r[8] * 8;
      // Past the entry's count byte come records of 8 bytes whose first word is a sound id. Record
      // 2 is at r6 + 0x11. r30 still holds the caller's id, as the search leaves it alone.
      r[5] = r[6] + 1;
      r[5] += r[3];
      r[3] = rt::read32(cpu, r[5]);
      cmpw0(regs, r[30], r[3]);
      v.pc = r[30] == r[3] ? w + 0xA8 : w + 0x94;
      return true;
    case 0x94:
      r[8] += 1;
      v.pc = w + 0x98;
      return true;
    case 0x98:
      // The count is tested before the first record is read, so an entry with count 0 goes
      // straight to the ordinary start.
      r[3] = rt::read8(cpu, r[6]);
      cmpw0(regs, r[8], r[3]);
      v.pc = i32(r[8]) < i32(r[3]) ? w + 0x7C : w + 0xA4;
      return true;
    case 0xA4: v.pc = w + 0xC8; return true;
    case 0xA8:
      restore_gprs(cpu, 20, 0xB0);
      r[0] = rt::read32(cpu, r[1] + 0xE4);
      r[1] += 0xE0;
      regs.lr = r[0];
      r[12] = 0x80080000;
      // Gives the start block's address in the own code, for instance 0x80088244 for insert 0.
      // exit_to then moves pc there and returns false, hence the negation. The id lookup and the
      // two calls after it are thereby skipped.
      r[12] |= (k == 0 ? kStart0 : kStart1) & 0xFFFF;
      regs.ctr = r[12];
      return !v.exit_to(regs.ctr);
    case 0xC8:
      restore_gprs(cpu, 20, 0xB0);
      r[0] = rt::read32(cpu, r[1] + 0xE4);
      r[1] += 0xE0;
      regs.lr = r[0];
      v.pc = w + 0xD8;
      return true;
    case 0xD8:
      // Does the work of the word that the branch displaced. r31 must be the fighter again here,
      // which is why the searched path passes through the restore at 0xC8 first.
      r[3] = r[31];
      v.pc = (k == 0 ? kSite0 : kSite1) + 4;
      return true;
    default: v.no_block();
  }
}

// The sound ids 540000 (nothing started) and 540001 (the first voice
// channel silenced) less 0x80000.
constexpr u32 kNoSound = 0x3D60, kSilence = 0x3D61;

// Runs the own code and both inserts in one loop, each block setting pc for the next. The function
// has two near-identical paths, chosen by a fighter flag, and each has its own site, insert and
// start block.
void ft_800881D8(Cpu& cpu) {
  Variant v(cpu, kForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  // The start of a voice: the channel pair of the slot, the odd one for
  // the second fighter.
  const auto start = [&](u32 ret) {
    r[5] = rt::read8(cpu, r[31] + 0x221F);
    r[3] = r[30];
    r[0] = rt::read8(cpu, r[31] + 0xC);
    r[0] <<= 1;
    // Takes bit 0x08 of the byte as 0 or 1. For slot 1 with the bit set, r6 becomes 1 + 2 + 30 =
    // 33. r5 must be added into r6 before it is reloaded from r29 below.
    r[5] = ppc::rlwinm(r[5], 29, 31, 31);
    r[6] = r[5] + r[0];
    r[6] += 30;
    r[4] = r[28] & 0xFF;
    r[5] = r[29] & 0xFF;
    rt::call_guest(cpu, at::lbAudioAx_80023870, ret);
    v.pc = ret;
  };
  for (;;) {
    // Guest code addresses here lie below 0xE0000000, so one comparison tells injected blocks from
    // own ones.
    if (v.pc >= window(0)) {
      const u32 k = (v.pc - window(0)) / kWindowSize;
      if (k > 1) v.no_block();
      if (!insert_block(v, k, v.pc & (kWindowSize - 1))) return;
      continue;
    }
    switch (v.pc) {
      case 0x800881D8:
        r[0] = regs.lr;
        save_gpr(cpu, 0, 4);
        open_frame(cpu, 0x28);
        save_gpr(cpu, 31, 0x24);
        save_gpr(cpu, 30, 0x20);
        save_gpr(cpu, 29, 0x1C);
        save_gpr(cpu, 28, 0x18);
        r[31] = r[3];
        r[30] = r[4];
        r[29] = r[6];
        r[28] = r[5];
        r[0] = rt::read8(cpu, r[31] + 0x2225);
        // Isolates bit 0x02 of the byte: set takes the path with the extra state check at
        // 0x80088280, clear the plain one.
        r[0] = ppc::record(regs, ppc::rlwinm(r[0], 31, 31, 31));
        v.pc = r[0] != 0 ? 0x80088280 : 0x80088210;
        break;
      case 0x80088210:
        r[0] = r[30] - 0x80000;
        // r0 stays loaded for the next block, which compares the same difference with kSilence.
        cmplw0(regs, r[0], kNoSound);
        v.pc = r[0] == kNoSound ? 0x80088308 : 0x8008821C;
        break;
      case 0x8008821C:
        cmplw0(regs, r[0], kSilence);
        v.pc = r[0] == kSilence ? 0x80088274 : kSite0;
        break;
      case kSite0:
        if (v.inserted(0, kOwnWord)) break;
        r[3] = r[31];
        v.pc = 0x80088228;
        break;
      case 0x80088228:
        r[4] = r[30];
        rt::call_guest(cpu, at::ft_80087D0C, 0x80088230);
        v.pc = 0x80088230;
        break;
      case 0x80088230:
        // From here on r30 is the id returned by the lookup. A jump from the insert to kStart0
        // bypasses this, so the start then uses the id the caller passed.
        r[30] = r[3];
        r[3] = r[31];
        rt::call_guest(cpu, at::ft_80088770, 0x8008823C);
        v.pc = 0x8008823C;
        break;
      case 0x8008823C:
        r[3] = r[31];
        rt::call_guest(cpu, at::ft_800887CC, kStart0);
        v.pc = kStart0;
        break;
      case kStart0: start(0x8008826C); break;
      case 0x8008826C:
        rt::write32(cpu, r[31] + 0x2144, r[3]);
        v.pc = 0x80088308;
        break;
      case 0x80088274:
        r[3] = r[31];
        rt::call_guest(cpu, at::ft_80088770, 0x8008827C);
        v.pc = 0x8008827C;
        break;
      case 0x8008827C: v.pc = 0x80088308; break;
      case 0x80088280:
        r[0] = rt::read32(cpu, r[31] + 4);
        cmpw0(regs, r[0], 24);
        v.pc = r[0] == 24 ? 0x8008829C : 0x8008828C;
        break;
      // Still relies on the comparison with 24 made in the block before. A value above 24 leaves,
      // a lower one is tested against 13, so just 24 and 13 reach the start: 30 ends here, 13 goes
      // on.
      case 0x8008828C: v.pc = cr(regs, 0, kLt) ? 0x80088290 : 0x80088308; break;
      case 0x80088290:
        cmpw0(regs, r[0], 13);
        v.pc = r[0] == 13 ? 0x8008829C : 0x80088298;
        break;
      case 0x80088298: v.pc = 0x80088308; break;
      case 0x8008829C:
        r[0] = r[30] - 0x80000;
        cmplw0(regs, r[0], kNoSound);
        v.pc = r[0] == kNoSound ? 0x80088308 : 0x800882A8;
        break;
      case 0x800882A8:
        cmplw0(regs, r[0], kSilence);
        v.pc = r[0] == kSilence ? 0x80088300 : kSite1;
        break;
      case kSite1:
        if (v.inserted(1, kOwnWord)) break;
        r[3] = r[31];
        v.pc = 0x800882B4;
        break;
      case 0x800882B4:
        r[4] = r[30];
        rt::call_guest(cpu, at::ft_80087D0C, 0x800882BC);
        v.pc = 0x800882BC;
        break;
      case 0x800882BC:
        r[30] = r[3];
        r[3] = r[31];
        rt::call_guest(cpu, at::ft_80088770, 0x800882C8);
        v.pc = 0x800882C8;
        break;
      case 0x800882C8:
        r[3] = r[31];
        rt::call_guest(cpu, at::ft_800887CC, kStart1);
        v.pc = kStart1;
        break;
      case kStart1: start(0x800882F8); break;
      case 0x800882F8:
        rt::write32(cpu, r[31] + 0x2144, r[3]);
        v.pc = 0x80088308;
        break;
      case 0x80088300:
        r[3] = r[31];
        rt::call_guest(cpu, at::ft_80088770, 0x80088308);
        v.pc = 0x80088308;
        break;
      case 0x80088308:
        // LR was stored at 4(r1) before the frame of 0x28 opened, so it is found at 0x2C now. The
        // loads must come before r1 is raised.
        restore_gpr(cpu, 0, 0x2C);
        restore_gpr(cpu, 31, 0x24);
        restore_gpr(cpu, 30, 0x20);
        restore_gpr(cpu, 29, 0x1C);
        restore_gpr(cpu, 28, 0x18);
        r[1] += 0x28;
        regs.lr = r[0];
        return v.own_return();
      default: v.no_block();
    }
  }
}

constexpr PatchSite kSites[] = {insert_site(kSite0, kCodeWords, kNoDestroyVoice),
                                insert_site(kSite1, kCodeWords, kNoDestroyVoice2)};

}  // namespace

namespace rows {
const PatchedFunction ft_800881D8{"ft_800881D8", kSites, patched::ft_800881D8, at::ft_800881D8};
}  // namespace rows

}  // namespace korv::game::patched
