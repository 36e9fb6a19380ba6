#pragma once
// What the save manager's functions share: the guest addresses, the ring and
// request records, the command kinds and results, the save-file geometry,
// the guest calls as the unit makes them and the command ring's batch.
#include <initializer_list>
#include <optional>

#include "game/port.h"
#include "game/records/card_file_status.h"
#include "game/records/card_save_desc.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_remainder.h"
#include "game/shared/saved_registers.h"

namespace korv::game::tu::u_tulcore_baselib_card {

namespace at {
constexpr u32 tul_803A949C = 0x803A949C;
constexpr u32 fn_803AA790 = 0x803AA790;
constexpr u32 tul_803AAA48 = 0x803AAA48;
constexpr u32 fn_803AC168 = 0x803AC168;
constexpr u32 fn_803AC258 = 0x803AC258;
constexpr u32 fn_803AC2A4 = 0x803AC2A4;
constexpr u32 fn_803AC2D4 = 0x803AC2D4;
constexpr u32 fn_803AC2E0 = 0x803AC2E0;
constexpr u32 fn_803AC334 = 0x803AC334;
constexpr u32 tul_803AC340 = 0x803AC340;
constexpr u32 tul_803AC3E0 = 0x803AC3E0;
constexpr u32 fn_803AC3F8 = 0x803AC3F8;
constexpr u32 tul_803AC558 = 0x803AC558;
constexpr u32 fn_803AC634 = 0x803AC634;
constexpr u32 fn_803AC6B8 = 0x803AC6B8;
constexpr u32 fn_803AC7DC = 0x803AC7DC;
constexpr u32 fn_803ACB74 = 0x803ACB74;
constexpr u32 fn_803ACBE8 = 0x803ACBE8;
constexpr u32 fn_803ACC0C = 0x803ACC0C;
constexpr u32 fn_803ACD58 = 0x803ACD58;
constexpr u32 fn_803ACF30 = 0x803ACF30;
constexpr u32 fn_803ACFC0 = 0x803ACFC0;
constexpr u32 fn_803AD16C = 0x803AD16C;
constexpr u32 fn_803ADE4C = 0x803ADE4C;
constexpr u32 fn_803ADF90 = 0x803ADF90;
constexpr u32 fn_803AE7F8 = 0x803AE7F8;
constexpr u32 fn_803AF3F0 = 0x803AF3F0;
constexpr u32 fn_803B0120 = 0x803B0120;
constexpr u32 fn_803B0E9C = 0x803B0E9C;
constexpr u32 fn_803B1338 = 0x803B1338;
constexpr u32 fn_803B1F78 = 0x803B1F78;
constexpr u32 fn_803B21E8 = 0x803B21E8;
constexpr u32 tul_803B2374 = 0x803B2374;
constexpr u32 tul_803B24E4 = 0x803B24E4;
constexpr u32 tul_803B2550 = 0x803B2550;
constexpr u32 tul_803B2674 = 0x803B2674;
constexpr u32 fn_803B26CC = 0x803B26CC;
constexpr u32 tul_803B27F4 = 0x803B27F4;
constexpr u32 tul_803B286C = 0x803B286C;
constexpr u32 tul_803B2928 = 0x803B2928;
constexpr u32 tul_803B29D8 = 0x803B29D8;
constexpr u32 tul_803B2A4C = 0x803B2A4C;
constexpr u32 tul_SetCardIconInfo = 0x803B2ADC;
// Callees.
constexpr u32 memset = 0x80003100;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 memcmp = 0x803238C8;
constexpr u32 OSDisableInterrupts = 0x80347364;
constexpr u32 OSRestoreInterrupts = 0x8034738C;
constexpr u32 CARDGetXferredBytes = 0x803549A0;
constexpr u32 CARDFastOpen = 0x803573D4;
constexpr u32 CARDOpen = 0x80357534;
constexpr u32 CARDClose = 0x803576AC;
constexpr u32 CARDCreateAsync = 0x80357838;
constexpr u32 CARDReadAsync = 0x80357D40;
constexpr u32 CARDRead = 0x80357E88;
constexpr u32 CARDWriteAsync = 0x803580F0;
constexpr u32 CARDWrite = 0x80358204;
constexpr u32 CARDGetStatus = 0x803585F8;
constexpr u32 CARDSetStatusAsync = 0x80358724;
constexpr u32 TUL_Checksum = 0x803B2B20;
constexpr u32 TUL_Encrypt = 0x803B2FA0;
constexpr u32 TUL_Decrypt = 0x803B31CC;
// The unit's data.
constexpr u32 completion_handlers = 0x80430B40;  // 17 code addresses, by command kind
constexpr u32 command_bodies = 0x80430B84;       // 18 code addresses, by command kind
constexpr u32 active_requests = 0x804D1138;
constexpr u32 commands = 0x804D1148;
constexpr u32 requests = 0x804D2348;
constexpr u32 curr_head = 0x804D7980;
constexpr u32 curr_tail = 0x804D7984;
constexpr u32 curr_result = 0x804D7988;
constexpr u32 tul_804D798C = 0x804D798C;
constexpr u32 tul_804D7990 = 0x804D7990;
constexpr u32 tul_804D7994 = 0x804D7994;
constexpr u32 tul_804D7998 = 0x804D7998;
constexpr u32 tul_804D799C = 0x804D799C;
}  // namespace at

namespace desc = card_save_desc;
namespace status = card_file_status;

// CardCommand, 128 of them in `commands`.
namespace command {
constexpr u32 kind = 0;
constexpr u32 desc = 4;
constexpr u32 w8 = 8;  // the parameter words; their use depends on the kind
constexpr u32 w12 = 12;
constexpr u32 w16 = 16;
constexpr u32 w20 = 20;
constexpr u32 w24 = 24;
constexpr u32 w28 = 28;
constexpr u32 w32 = 32;
constexpr u32 kBytes = 36;
constexpr u32 kRing = 128;
}  // namespace command

// CardRequest, 32 of them in `requests`.
namespace request {
constexpr u32 kind = 0;
constexpr u32 desc = 4;
constexpr u32 arg1 = 8;
constexpr u32 arg2 = 12;
constexpr u32 arg3 = 16;
constexpr u32 callback = 20;
constexpr u32 kBytes = 24;
constexpr u32 kRing = 32;
}  // namespace request

// active_requests: the request whose commands are in the ring.
namespace active {
constexpr u32 kind = 0;
constexpr u32 desc = 4;
constexpr u32 callback = 8;
constexpr u32 argument = 12;
}  // namespace active

// Command kinds the builders write.
enum CommandKind : u32 {
  kWriteBlock = 1,
  kReadBlock = 2,
  kClearBytes = 4,
  kCompareBlock = 5,
  kEndOfCompares = 6,
  kCreateFile = 7,
  kWriteStatus = 8,
  kWriteHeader = 9,
  kCompareHeader = 10,
  kReadHeader = 11,
  kOpenStatus = 12,
  kReadBlockHeader = 13,
  kReconcile = 14,
  kMoveSource = 15,
  kMoveTarget = 16,
  kOpenReads = 17,
};

// active_requests kinds.
enum ActiveKind : u32 {
  kActiveRead = 1,
  kActiveMirrored = 2,
  kActiveSpare = 3,
  kActivePlain = 4,
  kActiveOpen = 5,
  kActiveCreate = 6,
  kActiveStatus = 7,
};

// Executor states (tul_804D799C).
constexpr i32 kRunning = 0;
constexpr i32 kInFlight = 1;
constexpr i32 kDrained = 2;

// Results of the unit; card results pass through beside them.
constexpr i32 kUnchanged = 1;  // nothing to write
constexpr i32 kDiffers = 2;    // a compared block differs (inside a batch)
constexpr i32 kRefused = -257;
constexpr i32 kCopyMissing = -258;
constexpr i32 kBlockMissing = -259;
constexpr i32 kMixedGenerations = -260;
constexpr i32 kDamaged = -261;
constexpr i32 kForeignFile = -262;
constexpr i32 kHeaderMismatch = -263;
constexpr i32 kExecutorBusy = -264;
constexpr i32 kRingFull = -265;
constexpr i32 kCloseFailed = -267;

constexpr i32 kCardBusy = -1;  // the card channel is busy: the call is made again
constexpr u32 kCardCalls = 10;
constexpr i32 kUnusable = -32767;  // block map: a block that holds nothing
constexpr u32 kNoLogicalBlock = 0xFFFF;
constexpr u32 kBlockHeader = 32;  // digest, logical block, generation, segment entries
constexpr u32 kTableBytes = 48;   // the header's checksum table
constexpr u32 kDigestBytes = 16;
constexpr u32 kSpareSegment = 9;  // the segment index of spare blocks

inline i32 sword(Cpu& cpu, u32 addr) { return i32(rt::read32(cpu, addr)); }
inline void set(Cpu& cpu, u32 addr, i32 value) { rt::write32(cpu, addr, u32(value)); }

inline u32 command_at(u32 index) { return at::commands + command::kBytes * index; }
inline u32 request_at(u32 index) { return at::requests + request::kBytes * index; }
// (i + 1) mod n as the guest's signed remainder gives it.
inline u32 next_index(u32 i, u32 n) { return u32(i32(i + 1) % i32(n)); }

inline u32 map_entry(u32 d, u32 k) { return d + desc::block_map + 4 * k; }
inline u32 generation_entry(u32 d, u32 k) { return d + desc::block_generation + 4 * k; }
inline void mark_unusable(Cpu& cpu, u32 d, u32 k) {
  set_word(cpu, map_entry(d, k), kUnusable);
  set_word(cpu, generation_entry(d, k), 0u);
}

// Save-file geometry of a descriptor: block size B and header bytes H.
struct Geometry {
  u32 B;
  u32 H;
  u32 header_blocks() const { return ppc::divwu(H + B + 47, B); }     // HB
  u32 first_header() const { return remainder_unsigned(H + 48, B); }  // K: physical block 0's block header
  u32 room() const { return B - kBlockHeader - first_header(); }      // segment 0's payload in physical block 0
  u32 offset(u32 j) const { return B * (header_blocks() + j - 1); }   // physical block j in the file
  u32 payload() const { return B - kBlockHeader; }
};
inline Geometry geometry(Cpu& cpu, u32 d) { return {word(cpu, d + desc::block_size), word(cpu, d + desc::header_bytes)}; }

inline i32 segment_size(Cpu& cpu, u32 d, u32 i) { return sword(cpu, d + desc::segment_size + 4 * i); }

// The blocks segment i of size z occupies (fn_803AC634's value): segment 0
// counts the shared physical block 0 and what spills from it.
inline u32 blocks_of(const Geometry& g, u32 i, i32 z) {
  if (z <= 0) return 0;
  if (i != 0) return ppc::divwu(g.B + u32(z) - 33, g.payload());
  const i32 spill = i32(u32(z) - g.room());
  if (spill <= 0) return 1;
  return ppc::divwu(g.B + u32(spill) - 33, g.payload()) + 1;
}

// The order of two 8-bit generations with wrap-around: positive when b is
// the older one, negative when it is the newer one; a negative generation
// (none) is the oldest.
inline i32 generation_order(i32 a, i32 b) {
  if (a < 0) return -1;
  if (b < 0) return 1;
  const i32 d = a - b;
  if (d > 128) return -1;
  if (d < -128) return 1;
  return d;
}

// The banner bytes of a banner format code.
inline u32 banner_bytes(u32 format) { return format == 2 ? 6144 : format == 1 ? 3584 : 0; }

// ---- Calls.

// `site` numbers the call among the caller's calls to Target in its guest
// code, where it holds several.
template <u32 Target>
inline u32 call(Cpu& cpu, std::initializer_list<u32> args = {}, u32 site = rt::kSoleSite) {
  return call_at_site(cpu, Target, site, args);
}

// A card call made again while the channel is busy, 10 calls at most; the
// last result.
template <u32 Target>
inline i32 card_call(Cpu& cpu, std::initializer_list<u32> args, u32 site = rt::kSoleSite) {
  i32 result = 0;
  for (u32 calls = 0; calls < kCardCalls; ++calls) {
    result = i32(call<Target>(cpu, args, site));
    if (result != kCardBusy) break;
  }
  return result;
}

inline i32 close_file(Cpu& cpu, u32 d, u32 site = rt::kSoleSite) {
  return card_call<at::CARDClose>(cpu, {d + desc::file_record}, site);
}
inline i32 open_file(Cpu& cpu, u32 d) {
  return card_call<at::CARDFastOpen>(
      cpu, {word(cpu, d + desc::channel), word(cpu, d + desc::file_number), d + desc::file_record});
}

// The executor state as the direct operations read it, interrupts disabled.
inline i32 guarded_state(Cpu& cpu) {
  const u32 level = call<at::OSDisableInterrupts>(cpu);
  const i32 state = sword(cpu, at::tul_804D799C);
  call<at::OSRestoreInterrupts>(cpu, {level});
  return state;
}

inline i32 append(Cpu& cpu, u32 record, u32 site = rt::kSoleSite) { return i32(call<at::fn_803AC168>(cpu, {record}, site)); }
inline u32 blocks_call(Cpu& cpu, u32 d, u32 i, u32 site = rt::kSoleSite) { return call<at::fn_803AC634>(cpu, {d, i}, site); }
inline u32 data_blocks_call(Cpu& cpu, u32 d) { return call<at::fn_803AC7DC>(cpu, {d}); }
inline void guest_memcpy(Cpu& cpu, u32 dst, u32 src, u32 n, u32 site = rt::kSoleSite) {
  call<at::memcpy>(cpu, {dst, src, n}, site);
}
inline void guest_memset(Cpu& cpu, u32 dst, u32 value, u32 n, u32 site = rt::kSoleSite) {
  call<at::memset>(cpu, {dst, value, n}, site);
}
inline i32 guest_memcmp(Cpu& cpu, u32 a, u32 b, u32 n, u32 site = rt::kSoleSite) {
  return i32(call<at::memcmp>(cpu, {a, b, n}, site));
}
inline i32 decrypt(Cpu& cpu, u32 p, u32 n, u32 site = rt::kSoleSite) { return i32(call<at::TUL_Decrypt>(cpu, {p, n}, site)); }
inline void checksum(Cpu& cpu, u32 p, u32 n, u32 out, u32 site = rt::kSoleSite) {
  call<at::TUL_Checksum>(cpu, {p, n, out}, site);
}

// The first logical block of segment i as the operations find it, calling
// fn_803AC634 for each segment before it (segment 0 counts at least one).
// Its two calls are sites `site` (segment 0) and `site` + 1 of the caller.
inline u32 first_logical_block(Cpu& cpu, u32 d, u32 i, u32 site = 0) {
  if (i == 0 || i32(i) >= 9) return 0;
  u32 f = segment_size(cpu, d, 0) <= 0 ? 1 : blocks_call(cpu, d, 0, site);
  for (i32 m = 1; m < i32(i); ++m) f += blocks_call(cpu, d, u32(m), site + 1);
  return f;
}

// ---- The command ring's batch.

inline void set_mark(Cpu& cpu) { set_word(cpu, at::tul_804D7998, word(cpu, at::curr_tail)); }

// Every command from the mark up to the tail emptied, the tail back at the
// mark (which keeps its value); nothing without a mark.
inline void roll_back(Cpu& cpu) {
  const i32 mark = sword(cpu, at::tul_804D7998);
  if (mark < 0) return;
  for (u32 c = u32(mark); c != word(cpu, at::curr_tail); c = next_index(c, command::kRing))
    set_word(cpu, command_at(c) + command::kind, 0u);
  set_word(cpu, at::curr_tail, word(cpu, at::tul_804D7998));
}

inline i32 rolled_back(Cpu& cpu, i32 result) {
  roll_back(cpu);
  return result;
}

// An append inside a batch: the batch rolled back when the ring refuses it.
inline i32 append_in_batch(Cpu& cpu, u32 record, u32 site = rt::kSoleSite) {
  const i32 result = append(cpu, record, site);
  return result < 0 ? rolled_back(cpu, result) : result;
}

// The request made active once its batch is queued; the mark cleared.
inline void activate(Cpu& cpu, u32 kind, u32 d, u32 callback, u32 argument) {
  set_word(cpu, at::active_requests + active::kind, kind);
  set_word(cpu, at::active_requests + active::desc, d);
  set_word(cpu, at::active_requests + active::callback, callback);
  set_word(cpu, at::active_requests + active::argument, argument);
  set_word(cpu, at::tul_804D7998, -1);
}

// Words of a command record built in a frame, stored in the order given;
// the words not named keep what the frame held.
struct Field {
  u32 offset;
  u32 value;
};
inline void fill(Cpu& cpu, u32 record, std::initializer_list<Field> fields) {
  for (const Field& f : fields) set_word(cpu, record + f.offset, f.value);
}

// A table of signed words in the guest frame.
struct FrameTable {
  Cpu& cpu;
  u32 base;
  i32 operator[](u32 k) const { return sword(cpu, base + 4 * k); }
  void put(u32 k, i32 value) const { set_word(cpu, base + 4 * k, value); }
};
// Whole blocks of the file through the synchronous card calls.
inline i32 read_whole_block(Cpu& cpu, u32 d, u32 offset, u32 site = rt::kSoleSite) {
  return card_call<at::CARDRead>(
      cpu, {d + desc::file_record, word(cpu, d + desc::work_buffer), word(cpu, d + desc::block_size), offset}, site);
}
inline i32 write_whole_block(Cpu& cpu, u32 d, u32 offset, u32 site = rt::kSoleSite) {
  return card_call<at::CARDWrite>(
      cpu, {d + desc::file_record, word(cpu, d + desc::work_buffer), word(cpu, d + desc::block_size), offset}, site);
}

// One kind-11 command per header block, built at `record` with the three
// destination words; the first refused append's result, else 0.
inline i32 queue_header_reads(Cpu& cpu, u32 d, u32 record, u32 comment, u32 banner, u32 icons) {
  for (u32 k = 0;; ++k) {
    const Geometry g = geometry(cpu, d);
    if (g.B == 0 || k >= g.header_blocks()) return 0;
    fill(cpu, record,
         {{command::kind, kReadHeader},
          {command::desc, d},
          {command::w8, k},
          {command::w12, comment},
          {command::w16, banner},
          {command::w20, icons}});
    if (const i32 result = append(cpu, record); result < 0) return result;
  }
}

}  // namespace korv::game::tu::u_tulcore_baselib_card
