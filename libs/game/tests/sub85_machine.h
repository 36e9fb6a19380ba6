#pragma once
// A machine for the save manager's tests: the card unit's guest code loaded
// at its addresses and its ports registered, run by the ports alone or in
// lockstep with that guest code. The OS, the C library, the card library and
// the crypt unit are stand-ins: the card answers from scripts and keeps the
// file's bytes, the crypt functions leave the bytes as they are.
#include <deque>
#include <initializer_list>
#include <map>
#include <vector>

#include "sub7_machine.h"

namespace korv::game::save_testing {

using driver_testing::StubCall;
using driver_testing::Way;

namespace guest {
// The unit's functions.
inline constexpr u32 tul_803A949C = 0x803A949C;
inline constexpr u32 fn_803AA790 = 0x803AA790;
inline constexpr u32 tul_803AAA48 = 0x803AAA48;
inline constexpr u32 fn_803AC168 = 0x803AC168;
inline constexpr u32 fn_803AC258 = 0x803AC258;
inline constexpr u32 fn_803AC2A4 = 0x803AC2A4;
inline constexpr u32 fn_803AC2D4 = 0x803AC2D4;
inline constexpr u32 fn_803AC2E0 = 0x803AC2E0;
inline constexpr u32 fn_803AC334 = 0x803AC334;
inline constexpr u32 tul_803AC340 = 0x803AC340;
inline constexpr u32 tul_803AC3E0 = 0x803AC3E0;
inline constexpr u32 fn_803AC3F8 = 0x803AC3F8;
inline constexpr u32 tul_803AC558 = 0x803AC558;
inline constexpr u32 fn_803AC634 = 0x803AC634;
inline constexpr u32 fn_803AC6B8 = 0x803AC6B8;
inline constexpr u32 fn_803AC7DC = 0x803AC7DC;
inline constexpr u32 fn_803ACB74 = 0x803ACB74;
inline constexpr u32 fn_803ACBE8 = 0x803ACBE8;
inline constexpr u32 fn_803ACC0C = 0x803ACC0C;
inline constexpr u32 fn_803ACD58 = 0x803ACD58;
inline constexpr u32 fn_803ACF30 = 0x803ACF30;
inline constexpr u32 fn_803ACFC0 = 0x803ACFC0;
inline constexpr u32 fn_803AD16C = 0x803AD16C;
inline constexpr u32 fn_803ADE4C = 0x803ADE4C;
inline constexpr u32 fn_803ADF90 = 0x803ADF90;
inline constexpr u32 fn_803AE7F8 = 0x803AE7F8;
inline constexpr u32 fn_803AF3F0 = 0x803AF3F0;
inline constexpr u32 fn_803B0120 = 0x803B0120;
inline constexpr u32 fn_803B0E9C = 0x803B0E9C;
inline constexpr u32 fn_803B1338 = 0x803B1338;
inline constexpr u32 fn_803B1F78 = 0x803B1F78;
inline constexpr u32 fn_803B21E8 = 0x803B21E8;
inline constexpr u32 tul_803B2374 = 0x803B2374;
inline constexpr u32 tul_803B24E4 = 0x803B24E4;
inline constexpr u32 tul_803B2550 = 0x803B2550;
inline constexpr u32 tul_803B2674 = 0x803B2674;
inline constexpr u32 fn_803B26CC = 0x803B26CC;
inline constexpr u32 tul_803B27F4 = 0x803B27F4;
inline constexpr u32 tul_803B286C = 0x803B286C;
inline constexpr u32 tul_803B2928 = 0x803B2928;
inline constexpr u32 tul_803B29D8 = 0x803B29D8;
inline constexpr u32 tul_803B2A4C = 0x803B2A4C;
inline constexpr u32 tul_SetCardIconInfo = 0x803B2ADC;
// The crypt unit.
inline constexpr u32 TUL_Checksum = 0x803B2B20;
inline constexpr u32 encryptByte = 0x803B2E04;
inline constexpr u32 TUL_Encrypt = 0x803B2FA0;
inline constexpr u32 decryptByte = 0x803B302C;
inline constexpr u32 TUL_Decrypt = 0x803B31CC;
// Callees outside the units.
inline constexpr u32 memset = 0x80003100;
inline constexpr u32 memcpy = 0x800031F4;
inline constexpr u32 memcmp = 0x803238C8;
inline constexpr u32 OSDisableInterrupts = 0x80347364;
inline constexpr u32 OSRestoreInterrupts = 0x8034738C;
inline constexpr u32 CARDGetXferredBytes = 0x803549A0;
inline constexpr u32 CARDFastOpen = 0x803573D4;
inline constexpr u32 CARDOpen = 0x80357534;
inline constexpr u32 CARDClose = 0x803576AC;
inline constexpr u32 CARDCreateAsync = 0x80357838;
inline constexpr u32 CARDReadAsync = 0x80357D40;
inline constexpr u32 CARDRead = 0x80357E88;
inline constexpr u32 CARDWriteAsync = 0x803580F0;
inline constexpr u32 CARDWrite = 0x80358204;
inline constexpr u32 CARDGetStatus = 0x803585F8;
inline constexpr u32 CARDSetStatusAsync = 0x80358724;
}  // namespace guest

// The unit's data.
inline constexpr u32 kActive = 0x804D1138;
inline constexpr u32 kCommands = 0x804D1148;
inline constexpr u32 kRequests = 0x804D2348;
inline constexpr u32 kHead = 0x804D7980;
inline constexpr u32 kTail = 0x804D7984;
inline constexpr u32 kResult = 0x804D7988;
inline constexpr u32 kXferred = 0x804D798C;
inline constexpr u32 kReadIndex = 0x804D7990;
inline constexpr u32 kWriteIndex = 0x804D7994;
inline constexpr u32 kMark = 0x804D7998;
inline constexpr u32 kState = 0x804D799C;
inline constexpr u32 kExecTable = 0x80430B84;
inline constexpr u32 kDoneTable = 0x80430B40;
inline constexpr u32 command_at(u32 i) { return kCommands + 36 * i; }
inline constexpr u32 request_at(u32 i) { return kRequests + 24 * i; }

// A descriptor's fields.
namespace desc {
inline constexpr u32 buf = 0, chan = 4, block = 8, file = 12, file_no_in_file = 16, file_no = 32, header = 36;
inline constexpr u32 kind(u32 i) { return 40 + 4 * i; }
inline constexpr u32 size(u32 i) { return 76 + 4 * i; }
inline constexpr u32 segbuf(u32 i) { return 112 + 4 * i; }
inline constexpr u32 map(u32 k) { return 368 + 4 * k; }
inline constexpr u32 gen(u32 k) { return 624 + 4 * k; }
inline constexpr u32 comment = 880, icon = 944, status = 964, sums = 1072, blocks = 1120;
}  // namespace desc

// Test places in guest memory.
inline constexpr u32 kDesc = 0x80432B10;  // the game's own descriptor
inline constexpr u32 kBuf = 0x80600000;   // the work buffer
inline constexpr u32 kData = 0x80640000;  // caller data
inline constexpr u32 kCallback = 0x80001A00;
// The scrambling's key table in guest data, and the tests' key words.
inline constexpr u32 kKeys = 0x80430BD0;
inline constexpr u32 kKeyCount = 11;
inline u32 key_word(u32 k) { return 0x13579BDF * (k + 1) ^ (k << 24); }

// What the guest's stack holds before each call, so that the words a builder
// leaves alone show.
inline constexpr u8 kStackByte = 0xA5;
inline constexpr u32 kStackWord = 0xA5A5A5A5;

class SaveMachine : public driver_testing::DriverMachine {
 public:
  // Loads the card unit's guest code and registers its ports, with every
  // callee outside the unit a stand-in; with `crypt` the crypt unit's guest
  // code and ports take the place of the crypt stand-ins.
  explicit SaveMachine(bool lockstep, bool crypt = false);

  // Results of a card function (or the crypt stand-ins), one per call, then 0.
  void answer(u32 fn, std::initializer_list<i32> results);
  // The file's bytes on the card, read and written by CARDRead and CARDWrite.
  std::vector<u8> card;
  // Calls the function with the stack filled with kStackByte first.
  u32 run(u32 addr, std::initializer_list<u32> args = {});

  // A descriptor: block size, header bytes, N, channel and file number; the
  // work buffer at kBuf.
  void set_desc(u32 block, u32 header, i32 blocks = 0);
  void segment(u32 i, i32 kind, i32 size, u32 buffer = 0);
  // Block map entry k: logical block and generation.
  void block(u32 k, i32 logical, i32 generation);
  i32 map(u32 k) { return i32(u32_at(kDesc + desc::map(k))); }
  i32 gen(u32 k) { return i32(u32_at(kDesc + desc::gen(k))); }

  void reset_rings();  // as the unit's reset leaves them, memory only
  u32 command(u32 i, u32 word) { return u32_at(command_at(i) + word); }
  std::vector<u32> command_words(u32 i);
  // The kinds from curr_head up to curr_tail.
  std::vector<u32> queued_kinds();
  void put_command(u32 i, std::initializer_list<u32> words);
  std::vector<u32> active() {
    return {u32_at(kActive), u32_at(kActive + 4), u32_at(kActive + 8), u32_at(kActive + 12)};
  }
  i32 word(u32 addr) { return i32(u32_at(addr)); }

  // Where the commands copied into the ring came from, relative to the
  // guest's frame.
  std::vector<u32> record_sources(u32 frame) {
    std::vector<u32> out;
    for (const StubCall& c : calls_to(guest::memcpy)) out.push_back(c.arg(4) - frame);
    return out;
  }

  // The digest the TUL_Checksum stand-in writes for these bytes.
  static std::vector<u8> digest_of(const std::vector<u8>& bytes);

 private:
  i32 next_answer(u32 fn);
  std::map<u32, std::deque<i32>> answers_;
};

}  // namespace korv::game::save_testing
