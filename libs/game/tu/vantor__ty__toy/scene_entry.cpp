// The trophy scene's entry, block by block as the guest runs it: the
// developer flags from the buttons held at developer level, the seven scene
// records, the working copy and the remembered list position, the text
// archives, and the developer list or the scene set-up.
#include "game/records/toy.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/four_port_poll.h"
#include "game/tu/vantor__ty__toy/ports.h"
#include "game/tu/vantor__ty__toy/state_blocks.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

namespace b {
constexpr u32 self = at::Toy_Scene_OnEnter;
constexpr u32 kFrame = 88;
// Each value is both a block's address and, where a guest call comes before the block, the return
// address handed to that call. They serve as case labels below, so they must stay distinct from
// each other and from the scan addresses.
constexpr u32 records = 0x80311DAC, position = 0x80311E58, after_one_player = 0x80311E6C, working_count = 0x80311E84,
              saved_count = 0x80311E8C, after_saved_count = 0x80311E90, position_test = 0x80311E94,
              clear_position = 0x80311EA0, sort = 0x80311EA8, after_language = 0x80311EB8, japanese = 0x80311EC0,
              after_japanese_0 = 0x80311ED0, after_japanese_3 = 0x80311EE0, other = 0x80311EE4,
              after_other_0 = 0x80311EF4, info_window = 0x80311F04, list_switch = 0x80311F14, after_list = 0x80311F24,
              music = 0x80311F28, after_music = 0x80311F2C, music_again = 0x80311F34, play = 0x80311F38,
              set_up = 0x80311F3C, epilogue = 0x80311F40;
}  // namespace b

constexpr u32 kDeveloperLevel = 3;
constexpr u32 kButtonL = 0x40, kButtonZ = 0x10, kButtonStart = 0x1000, kButtonR = 0x20;
// The owned count of the remembered position, from the chosen store.
constexpr StoreChoice kCountChoice{b::after_one_player, b::working_count, b::saved_count, b::after_saved_count,
                                   at::gmMainLib_GetTrophyCount};
constexpr u32 kNoMusic = 0xFFFFFFFF;

// The four scans of the held words, each by the first port holding
// anything: where each port's call returns, and the test that follows.
constexpr u32 kScanStarts[] = {0x80311AF4, 0x80311B98, 0x80311C48, 0x80311D08};
// In each row the fourth return address equals the test address, because the test follows the last
// port's call directly.
constexpr FourPortBlocks kScans[] = {
    {{0x80311B18, 0x80311B3C, 0x80311B60, 0x80311B84}, 0x80311B84},
    {{0x80311BC8, 0x80311BEC, 0x80311C10, 0x80311C34}, 0x80311C34},
    {{0x80311C78, 0x80311C9C, 0x80311CC0, 0x80311CE4}, 0x80311CE4},
    {{0x80311D30, 0x80311D54, 0x80311D78, 0x80311D9C}, 0x80311D9C},
};

// The seven records: their words and sizes, and the return addresses of
// their allocations and clears.
struct Record {
  // Guest address of the pointer to the allocation, not the allocation itself; the clears read the
  // pointer back through it.
  u32 word;
  u32 size;
  u32 after_alloc;
  u32 after_clear;
};

// Row order is execution order for both passes: record_block finds the next size and return
// address in the following row, so rows cannot be swapped without breaking the chain.
constexpr Record kRecords[] = {
    {toy::sbss::_Toy_sbss_804D6E68, toy::viewer_record_size, 0x80311DB4, 0x80311E0C},
    {toy::sbss::Toy_sbss_804D6ED8, toy::scene_record_size, 0x80311DC0, 0x80311E18},
    {toy::sbss::Toy_sbss_804D6ED4, toy::light_record_size, 0x80311DCC, 0x80311E24},
    {toy::sbss::Toy_sbss_804D6EDC, toy::id_list_size, 0x80311DD8, 0x80311E30},
    {toy::sbss::_Toy_sbss_804D6E64, toy::trophy_table_size, 0x80311DE4, 0x80311E3C},
    {toy::sbss::Toy_sbss_804D6EE0, toy::trophy_ring_size, 0x80311DF0, 0x80311E48},
    {toy::sbss::_Toy_sbss_804D6E6C, toy::marker_record_size, 0x80311DFC, 0x80311E54},
};
constexpr u32 kRecordCount = sizeof(kRecords) / sizeof(kRecords[0]);

// The text archives: slot, file name and symbol name as offsets from r30.
constexpr u32 kJapaneseArchives[2][3] = {{0, 0xAF0, 0xAFC}, {3, 0xB08, 0xB18}};
constexpr u32 kOtherArchives[2][3] = {{0, 0xB28, 0xB34}, {3, 0xB44, 0xB54}};

constexpr u32 kRememberedPosition = toy::Toy_804A284C + toy::state::list_position;

// Needs r30 to hold the string base set up in the entry block. The caller must move pc on to the
// same address it passes as `after`.
void load_text_archive(Cpu& cpu, const u32 (&archive)[3], u32 after) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = archive[0];
  r.gpr[4] = r.gpr[30] + archive[1];
  r.gpr[5] = r.gpr[30] + archive[2];
  rt::call_guest(cpu, at::TUL_SisLib_803A62A0, after);
}

// The record blocks: allocations in order, each result stored before the
// next; then the clears; then the working copy's refresh.
bool record_block(Cpu& cpu, u32& pc) {
  rt::Regs& r = cpu.regs;
  if (pc == b::records) {
    r.gpr[3] = kRecords[0].size;
    rt::call_guest(cpu, at::TUL_MemAlloc, kRecords[0].after_alloc);
    pc = kRecords[0].after_alloc;
    return true;
  }
  // The row is found by matching pc against its return addresses. For example, pc 0x80311DB4
  // matches row 0: r3 is stored in that row's word, then row 1's size is requested with return
  // address 0x80311DC0.
  for (u32 i = 0; i < kRecordCount; ++i) {
    const Record& rec = kRecords[i];
    if (pc == rec.after_alloc) {
      rt::write32(cpu, rec.word, r.gpr[3]);
      // After the last allocation this wraps to row 0, which turns the allocation pass into the
      // clearing pass: pc 0x80311DFC leads to the clear of row 0, returning at 0x80311E0C.
      const Record& next = i + 1 < kRecordCount ? kRecords[i + 1] : kRecords[0];
      if (i + 1 < kRecordCount) {
        r.gpr[3] = next.size;
        rt::call_guest(cpu, at::TUL_MemAlloc, next.after_alloc);
        pc = next.after_alloc;
      } else {
        // The pointer has to be reloaded from its word, since r3 still holds the seventh
        // allocation and not the first.
        r.gpr[3] = rt::read32(cpu, next.word);
        r.gpr[4] = next.size;
        rt::call_guest(cpu, at::memzero, next.after_clear);
        pc = next.after_clear;
      }
      return true;
    }
    if (pc == rec.after_clear) {
      if (i + 1 < kRecordCount) {
        const Record& next = kRecords[i + 1];
        r.gpr[3] = rt::read32(cpu, next.word);
        r.gpr[4] = next.size;
        rt::call_guest(cpu, at::memzero, next.after_clear);
        pc = next.after_clear;
      } else {
        // With the seventh record cleared, at 0x80311E54, the working copy is refreshed. This must
        // precede the position check, which may read the owned count from that copy.
        rt::call_guest(cpu, at::Toy_8031263C, b::position);
        pc = b::position;
      }
      return true;
    }
  }
  // pc is left untouched here, so the caller can offer the same address to the next handler.
  return false;
}

}  // namespace

// Runs as a state machine: pc names the current block, and each pass of the loop runs one block
// and picks its successor. Guest registers carry values between blocks just as in the guest, so
// r29, r30 and r31 keep their meaning across calls until a block reassigns them.
void Toy_Scene_OnEnter(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  u32 pc = b::self;
  for (;;) {
    switch (pc) {
      case b::self:
        enter_frame(cpu, b::kFrame);
        save_gpr(cpu, 31, 84);
        r.gpr[4] = 0x804A0000;
        r.gpr[5] = 0x80400000;
        save_gpr(cpu, 30, 80);
        r.gpr[31] = r.gpr[4] + (toy::globals_base - 0x804A0000);
        // The two constants cancel, leaving r30 at _Toy_str_TyLight_dat, the base for the archive
        // name offsets.
        r.gpr[30] = r.gpr[5] - (0x80400000 - at::_Toy_str_TyLight_dat);
        save_gpr(cpu, 29, 76);
        // These three flags are cleared before the level test, so they are zero when the scans are
        // skipped. _Toy_sbss_804D6EA0 is not among them and keeps its value from before the entry.
        r.gpr[3] = 0;
        rt::write8(cpu, toy::sbss::_Toy_sbss_804D6EA2, u8(r.gpr[3]));
        rt::write8(cpu, toy::sbss::_Toy_sbss_804D6E50, u8(r.gpr[3]));
        rt::write8(cpu, toy::sbss::_Toy_sbss_804D6EA1, u8(r.gpr[3]));
        r.gpr[0] = rt::read32(cpu, at::DbLevel);
        ppc::cmpw(r, 0, r.gpr[0], kDeveloperLevel);
        // The comparison is signed: levels below 3, negative ones included, go straight to the
        // records without polling any port.
        pc = i32(r.gpr[0]) < i32(kDeveloperLevel) ? b::records : kScanStarts[0];
        break;
      case kScans[0].test:
        r.gpr[0] = (r.gpr[29] & kButtonL) != 0 ? 1 : 0;
        rt::write8(cpu, toy::sbss::_Toy_sbss_804D6E50, u8(r.gpr[0]));
        pc = kScanStarts[1];
        break;
      case kScans[1].test:
        r.gpr[0] = (r.gpr[29] & kButtonZ) != 0 ? 1 : 0;
        rt::write8(cpu, toy::sbss::_Toy_sbss_804D6EA2, u8(r.gpr[0]));
        pc = kScanStarts[2];
        break;
      case kScans[2].test:
        // Order matters across this block and the next: Start zeroes the byte, a nonzero byte then
        // counts up, and R finally forces it to 1. So R wins when both are held, and a 1 left from
        // before becomes 2 if neither is held.
        if ((r.gpr[29] & kButtonStart) != 0) rt::write8(cpu, toy::sbss::_Toy_sbss_804D6EA0, 0);
        r.gpr[3] = rt::read8(cpu, toy::sbss::_Toy_sbss_804D6EA0);
        ppc::cmplw(r, 0, r.gpr[3], 0);
        // Zero is never counted up, so the byte stays 0 until R sets it; at 255 the u8 cast wraps
        // it back to 0.
        if (r.gpr[3] != 0) rt::write8(cpu, toy::sbss::_Toy_sbss_804D6EA0, u8(r.gpr[3] + 1));
        pc = kScanStarts[3];
        break;
      case kScans[3].test:
        if ((r.gpr[29] & kButtonR) != 0) rt::write8(cpu, toy::sbss::_Toy_sbss_804D6EA0, 1);
        pc = b::records;
        break;
      case b::position:
        // r29 changes role here: the held buttons are finished with, and from now on it is the
        // address of the remembered position, which position_test and clear_position use after the
        // count has been fetched.
        r.gpr[29] = kRememberedPosition;
        // The halfword is sign-extended, so a stored 0xFFFF reads as -1 and is reset without
        // asking for a count.
        r.gpr[0] = u32(i32(i16(rt::read16(cpu, r.gpr[29]))));
        ppc::cmpw(r, 0, r.gpr[0], 0);
        if (i32(r.gpr[0]) < 0) {
          pc = b::clear_position;
          break;
        }
        pc = ask_one_player_mode(cpu, kCountChoice);
        break;
      case b::working_count:
        r.gpr[3] = u32(i32(i16(rt::read16(cpu, toy::Toy_804A284C + toy::state::owned_count))));
        pc = b::position_test;
        break;
      case b::after_saved_count:
        // On this path r3 arrives as the address of the saved count, so it is dereferenced; the
        // working copy's count is read from a fixed address instead.
        r.gpr[3] = u32(i32(i16(rt::read16(cpu, r.gpr[3]))));
        pc = b::position_test;
        break;
      case b::position_test:
        r.gpr[0] = u32(i32(i16(rt::read16(cpu, r.gpr[29]))));
        ppc::cmpw(r, 0, r.gpr[0], r.gpr[3]);
        // Only a position above the count is reset: with a count of 5, position 5 stays and 6 goes
        // back to 0.
        pc = i32(r.gpr[0]) > i32(r.gpr[3]) ? b::clear_position : b::sort;
        break;
      case b::clear_position:
        r.gpr[0] = 0;
        rt::write16(cpu, r.gpr[29], u16(r.gpr[0]));
        pc = b::sort;
        break;
      case b::sort:
        r.gpr[0] = 0;
        // Both the kept and the cleared position arrive here, so sort column and direction start
        // at 0 on every entry.
        rt::write8(cpu, toy::Toy_804A284C + toy::state::sort_column, u8(r.gpr[0]));
        rt::write8(cpu, toy::Toy_804A284C + toy::state::reverse_order, u8(r.gpr[0]));
        rt::call_guest(cpu, at::lbLang_IsSavedLanguageJP, b::after_language);
        pc = b::after_language;
        break;
      case b::after_language:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] != 0 ? b::japanese : b::other;
        break;
      case b::japanese:
        load_text_archive(cpu, kJapaneseArchives[0], b::after_japanese_0);
        pc = b::after_japanese_0;
        break;
      case b::after_japanese_0:
        load_text_archive(cpu, kJapaneseArchives[1], b::after_japanese_3);
        pc = b::after_japanese_3;
        break;
      case b::after_japanese_3: pc = b::info_window; break;
      case b::other:
        load_text_archive(cpu, kOtherArchives[0], b::after_other_0);
        pc = b::after_other_0;
        break;
      case b::after_other_0:
        // This call returns directly at info_window, while the Japanese path passes through one
        // more block that only jumps there.
        load_text_archive(cpu, kOtherArchives[1], b::info_window);
        pc = b::info_window;
        break;
      case b::info_window:
        r.gpr[0] = rt::read8(cpu, toy::sbss::_Toy_sbss_804D6EA2);
        ppc::cmplw(r, 0, r.gpr[0], 0);
        if (r.gpr[0] == 0) {
          pc = b::list_switch;
          break;
        }
        rt::call_guest(cpu, at::_Toy_80311788, b::list_switch);
        pc = b::list_switch;
        break;
      case b::list_switch:
        r.gpr[0] = rt::read8(cpu, toy::sbss::_Toy_sbss_804D6EA0);
        ppc::cmplw(r, 0, r.gpr[0], 1);
        // Exactly 1 is required, not just nonzero, so a byte that has counted up to 2 or more
        // leads to the normal set-up.
        if (r.gpr[0] != 1) {
          pc = b::music;
          break;
        }
        rt::call_guest(cpu, at::_Toy_803114E8, b::after_list);
        pc = b::after_list;
        break;
      // The developer list replaces the rest of the entry: both the music and Toy_80310324 are
      // skipped.
      case b::after_list: pc = b::epilogue; break;
      case b::music:
        rt::call_guest(cpu, at::gmMainLib_8015ED5C, b::after_music);
        pc = b::after_music;
        break;
      case b::after_music:
        ppc::cmpw(r, 0, r.gpr[3], kNoMusic);
        pc = r.gpr[3] == kNoMusic ? b::set_up : b::music_again;
        break;
      case b::music_again:
        // The value is fetched a second time, and that result stays in r3 as the argument for
        // lbAudioAx_80023F28 in the next block.
        rt::call_guest(cpu, at::gmMainLib_8015ED5C, b::play);
        pc = b::play;
        break;
      case b::play:
        rt::call_guest(cpu, at::lbAudioAx_80023F28, b::set_up);
        pc = b::set_up;
        break;
      case b::set_up:
        rt::call_guest(cpu, at::Toy_80310324, b::epilogue);
        pc = b::epilogue;
        break;
      case b::epilogue:
        // The saved link register sits at offset 92, just above the 88-byte frame. All four loads
        // are relative to r1, so they must come before r1 is raised.
        restore_gpr(cpu, 0, b::kFrame + 4);
        restore_gpr(cpu, 31, 84);
        restore_gpr(cpu, 30, 80);
        restore_gpr(cpu, 29, 76);
        r.gpr[1] += b::kFrame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      case kScanStarts[0]:
      case kScanStarts[1]:
      case kScanStarts[2]:
      case kScanStarts[3]: {
        // The search needs no bound, because the case labels admit only the four scan starts.
        u32 k = 0;
        while (kScanStarts[k] != pc) ++k;
        // The scan's row must match its start index, and 29 names the register in which the test
        // blocks expect the held words.
        pc = button_poll(cpu, kScans[k], kPadHeld, 29);
        break;
      }
      default:
        // Short-circuiting lets at most one handler act on a given pc; an address neither accepts
        // is reported through no_block.
        if (record_block(cpu, pc) || store_choice_block(cpu, kCountChoice, pc)) break;
        no_block("Toy_Scene_OnEnter", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_ty_toy
