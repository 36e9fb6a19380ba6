// The engine's memory-card save manager: client requests in one ring, the
// card commands they break into in another, an executor that starts one
// asynchronous card call at a time and a completion callback that checks and
// records what the card did; save files of checksummed, scrambled blocks in
// segments kept mirrored, rotated through spare blocks or rewritten in place.
#include <initializer_list>
#include <optional>

#include "game/port.h"
#include "game/records/card_file_status.h"
#include "game/records/card_save_desc.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_remainder.h"
#include "game/shared/saved_registers.h"

namespace korv::game::tu::u_tulcore_baselib_card {
namespace {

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

i32 sword(Cpu& cpu, u32 addr) { return i32(rt::read32(cpu, addr)); }
void set(Cpu& cpu, u32 addr, i32 value) { rt::write32(cpu, addr, u32(value)); }

u32 command_at(u32 index) { return at::commands + command::kBytes * index; }
u32 request_at(u32 index) { return at::requests + request::kBytes * index; }
// (i + 1) mod n as the guest's signed remainder gives it.
u32 next_index(u32 i, u32 n) { return u32(i32(i + 1) % i32(n)); }

u32 map_entry(u32 d, u32 k) { return d + desc::block_map + 4 * k; }
u32 generation_entry(u32 d, u32 k) { return d + desc::block_generation + 4 * k; }
void mark_unusable(Cpu& cpu, u32 d, u32 k) {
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
Geometry geometry(Cpu& cpu, u32 d) { return {word(cpu, d + desc::block_size), word(cpu, d + desc::header_bytes)}; }

i32 segment_size(Cpu& cpu, u32 d, u32 i) { return sword(cpu, d + desc::segment_size + 4 * i); }

// The blocks segment i of size z occupies (fn_803AC634's value): segment 0
// counts the shared physical block 0 and what spills from it.
u32 blocks_of(const Geometry& g, u32 i, i32 z) {
  if (z <= 0) return 0;
  if (i != 0) return ppc::divwu(g.B + u32(z) - 33, g.payload());
  const i32 spill = i32(u32(z) - g.room());
  if (spill <= 0) return 1;
  return ppc::divwu(g.B + u32(spill) - 33, g.payload()) + 1;
}

// The order of two 8-bit generations with wrap-around: positive when b is
// the older one, negative when it is the newer one; a negative generation
// (none) is the oldest.
i32 generation_order(i32 a, i32 b) {
  if (a < 0) return -1;
  if (b < 0) return 1;
  const i32 d = a - b;
  if (d > 128) return -1;
  if (d < -128) return 1;
  return d;
}

// The banner bytes of a banner format code.
u32 banner_bytes(u32 format) { return format == 2 ? 6144 : format == 1 ? 3584 : 0; }

// ---- Calls.

// `site` numbers the call among the caller's calls to Target in its guest
// code, where it holds several.
template <u32 Target>
u32 call(Cpu& cpu, std::initializer_list<u32> args = {}, u32 site = rt::kSoleSite) {
  return call_at_site(cpu, Target, site, args);
}

// A card call made again while the channel is busy, 10 calls at most; the
// last result.
template <u32 Target>
i32 card_call(Cpu& cpu, std::initializer_list<u32> args, u32 site = rt::kSoleSite) {
  i32 result = 0;
  for (u32 calls = 0; calls < kCardCalls; ++calls) {
    result = i32(call<Target>(cpu, args, site));
    if (result != kCardBusy) break;
  }
  return result;
}

i32 close_file(Cpu& cpu, u32 d, u32 site = rt::kSoleSite) {
  return card_call<at::CARDClose>(cpu, {d + desc::file_record}, site);
}
i32 open_file(Cpu& cpu, u32 d) {
  return card_call<at::CARDFastOpen>(
      cpu, {word(cpu, d + desc::channel), word(cpu, d + desc::file_number), d + desc::file_record});
}

// The executor state as the direct operations read it, interrupts disabled.
i32 guarded_state(Cpu& cpu) {
  const u32 level = call<at::OSDisableInterrupts>(cpu);
  const i32 state = sword(cpu, at::tul_804D799C);
  call<at::OSRestoreInterrupts>(cpu, {level});
  return state;
}

i32 append(Cpu& cpu, u32 record, u32 site = rt::kSoleSite) { return i32(call<at::fn_803AC168>(cpu, {record}, site)); }
u32 blocks_call(Cpu& cpu, u32 d, u32 i, u32 site = rt::kSoleSite) { return call<at::fn_803AC634>(cpu, {d, i}, site); }
u32 data_blocks_call(Cpu& cpu, u32 d) { return call<at::fn_803AC7DC>(cpu, {d}); }
void guest_memcpy(Cpu& cpu, u32 dst, u32 src, u32 n, u32 site = rt::kSoleSite) {
  call<at::memcpy>(cpu, {dst, src, n}, site);
}
void guest_memset(Cpu& cpu, u32 dst, u32 value, u32 n, u32 site = rt::kSoleSite) {
  call<at::memset>(cpu, {dst, value, n}, site);
}
i32 guest_memcmp(Cpu& cpu, u32 a, u32 b, u32 n, u32 site = rt::kSoleSite) {
  return i32(call<at::memcmp>(cpu, {a, b, n}, site));
}
i32 decrypt(Cpu& cpu, u32 p, u32 n, u32 site = rt::kSoleSite) { return i32(call<at::TUL_Decrypt>(cpu, {p, n}, site)); }
void checksum(Cpu& cpu, u32 p, u32 n, u32 out, u32 site = rt::kSoleSite) {
  call<at::TUL_Checksum>(cpu, {p, n, out}, site);
}

// The first logical block of segment i as the operations find it, calling
// fn_803AC634 for each segment before it (segment 0 counts at least one).
// Its two calls are sites `site` (segment 0) and `site` + 1 of the caller.
u32 first_logical_block(Cpu& cpu, u32 d, u32 i, u32 site = 0) {
  if (i == 0 || i32(i) >= 9) return 0;
  u32 f = segment_size(cpu, d, 0) <= 0 ? 1 : blocks_call(cpu, d, 0, site);
  for (i32 m = 1; m < i32(i); ++m) f += blocks_call(cpu, d, u32(m), site + 1);
  return f;
}

// ---- The command ring's batch.

void set_mark(Cpu& cpu) { set_word(cpu, at::tul_804D7998, word(cpu, at::curr_tail)); }

// Every command from the mark up to the tail emptied, the tail back at the
// mark (which keeps its value); nothing without a mark.
void roll_back(Cpu& cpu) {
  const i32 mark = sword(cpu, at::tul_804D7998);
  if (mark < 0) return;
  for (u32 c = u32(mark); c != word(cpu, at::curr_tail); c = next_index(c, command::kRing))
    set_word(cpu, command_at(c) + command::kind, 0u);
  set_word(cpu, at::curr_tail, word(cpu, at::tul_804D7998));
}

i32 rolled_back(Cpu& cpu, i32 result) {
  roll_back(cpu);
  return result;
}

// An append inside a batch: the batch rolled back when the ring refuses it.
i32 append_in_batch(Cpu& cpu, u32 record, u32 site = rt::kSoleSite) {
  const i32 result = append(cpu, record, site);
  return result < 0 ? rolled_back(cpu, result) : result;
}

// The request made active once its batch is queued; the mark cleared.
void activate(Cpu& cpu, u32 kind, u32 d, u32 callback, u32 argument) {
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
void fill(Cpu& cpu, u32 record, std::initializer_list<Field> fields) {
  for (const Field& f : fields) set_word(cpu, record + f.offset, f.value);
}

// A table of signed words in the guest frame.
struct FrameTable {
  Cpu& cpu;
  u32 base;
  i32 operator[](u32 k) const { return sword(cpu, base + 4 * k); }
  void put(u32 k, i32 value) const { set_word(cpu, base + 4 * k, value); }
};

// ---- The completion callback of the asynchronous card calls.

// Its handler entries by the command kind they finish, and its finish step.
namespace completion {
constexpr u32 kRead = 0x803A9504;           // kind 2
constexpr u32 kMoveSource = 0x803A972C;     // kind 15
constexpr u32 kCompare = 0x803A97CC;        // kind 5
constexpr u32 kCompareHeader = 0x803A9AA8;  // kind 10
constexpr u32 kReadHeader = 0x803A9E54;     // kind 11
constexpr u32 kWrite = 0x803AA20C;          // kind 1
constexpr u32 kMoveTarget = 0x803AA350;     // kind 16, a copy of kind 1's code
constexpr u32 kCreate = 0x803AA494;         // kind 7
constexpr u32 kStatus = 0x803AA524;         // kind 8
constexpr u32 kWriteHeader = 0x803AA534;    // kind 9
constexpr u32 kOpenRead = 0x803AA594;       // kind 13
constexpr u32 kFinish = 0x803AA748;
constexpr u32 kLastKind = 16;
constexpr u32 kFrame = 96;
constexpr u32 kFirstSaved = 26;
constexpr u32 kSaveArea = 72;
}  // namespace completion

// The command at curr_head being finished, with the result R of its card
// call; each handler ends in the finish step. The handlers' calls are
// numbered by their sites in the callback's code, handler after handler.
struct Finishing {
  Cpu& cpu;
  u32 c;  // the command
  u32 d;  // its CardSaveDesc
  i32 R;
  u32 arg(u32 offset) const { return word(cpu, c + offset); }
  u32 buffer() const { return word(cpu, d + desc::work_buffer); }
  Geometry geometry() const { return u_tulcore_baselib_card::geometry(cpu, d); }
  void store(i32 value) const { set_word(cpu, at::curr_result, value); }
  // The card call failed: the file closed and its result stored.
  bool card_failed(u32 site) const {
    if (R == 0) return false;
    close_file(cpu, d, site);
    store(R);
    return true;
  }
  // The file closed (the busy retry of the close step); false, with the close
  // result stored, when closing failed.
  bool closed(u32 site) const {
    const i32 result = close_file(cpu, d, site);
    if (result >= 0) return true;
    store(result);
    return false;
  }
};

// Kinds 1 and 16 have a copy of this handler each: `close` is the first of
// its two closes.
void finish_write(const Finishing& f, u32 close) {
  Cpu& cpu = f.cpu;
  if (f.R != 0) {
    mark_unusable(cpu, f.d, f.arg(command::w12));
    close_file(cpu, f.d, close);
    f.store(f.R);
    return;
  }
  const u32 k = f.arg(command::w12);
  if (f.arg(command::w16) == kNoLogicalBlock) {
    mark_unusable(cpu, f.d, k);
  } else {
    set_word(cpu, map_entry(f.d, k), f.arg(command::w16));
    set_word(cpu, generation_entry(f.d, f.arg(command::w12)), f.arg(command::w20));
  }
  f.closed(close + 1);
}

void finish_create(const Finishing& f) {
  Cpu& cpu = f.cpu;
  if (f.card_failed(24)) return;
  set_word(cpu, f.d + desc::file_number, word(cpu, f.d + desc::record_file_number));
  if (const i32 number = sword(cpu, f.d + desc::file_number); number < 0) f.store(number);
  f.closed(25);
}

// Kind 9: a header block written; only its result and the close.
void finish_transfer(const Finishing& f) {
  if (f.card_failed(26)) return;
  f.closed(27);
}

// Kind 2: one physical block read; checked and its payload copied out.
void finish_read(const Finishing& f) {
  Cpu& cpu = f.cpu;
  if (f.card_failed(0)) return;
  const i32 j = i32(f.arg(command::w16));
  if (j < 0) {
    // A header block read whole into the work buffer: nothing to check.
    if (close_file(cpu, f.d, 1) < 0) f.store(f.R);
    return;
  }
  const Geometry g = f.geometry();
  const u32 skip = j == 0 ? g.first_header() : 0;
  if (j == 0 && i32(f.arg(command::w32)) < 1) {
    f.closed(2);
    return;
  }
  // Block 0 and the later blocks have their own code.
  const u32 later = j == 0 ? 0 : 1;
  if (decrypt(cpu, f.buffer() + skip, g.B - skip, later) < 0) {
    close_file(cpu, f.d, 3 + 2 * later);
    f.store(kDamaged);
    return;
  }
  const u32 destination = f.arg(command::w24);
  if (destination != 0 && (j == 0 || i32(f.arg(command::w32)) >= 1))
    guest_memcpy(cpu, destination, f.buffer() + skip + kBlockHeader, f.arg(command::w32), later);
  f.closed(4 + 2 * later);
}

// Kind 15: the source block of a move, left unscrambled in the work buffer.
void finish_move_source(const Finishing& f) {
  Cpu& cpu = f.cpu;
  if (f.card_failed(7)) return;
  if (decrypt(cpu, f.buffer(), f.geometry().B, 2) < 0) {
    close_file(cpu, f.d, 8);
    f.store(kDamaged);
    return;
  }
  f.closed(9);
}

// Kind 5: a block compared with the caller's data; a difference (or a
// damaged block) leaves 2 in curr_result.
void finish_compare(const Finishing& f) {
  Cpu& cpu = f.cpu;
  if (f.card_failed(10)) return;
  const Geometry g = f.geometry();
  u32 p = f.buffer();
  // The later blocks' code comes first, then block 0's.
  const bool first = f.arg(command::w16) == 0;
  if (first) {
    if (i32(f.arg(command::w32)) < 1) {
      f.closed(13);
      return;
    }
    p += g.first_header();
  }
  if (decrypt(cpu, p, g.B - (p - f.buffer()), first ? 4 : 3) < 0) {
    close_file(cpu, f.d, first ? 14 : 11);
    f.store(kDiffers);
    return;
  }
  if (!f.closed(first ? 15 : 12)) return;
  const u32 logical = (u32(rt::read8(cpu, p + 16)) << 8) | rt::read8(cpu, p + 17);
  if (logical != f.arg(command::w16) || rt::read8(cpu, p + 18) != f.arg(command::w20)) {
    f.store(kDiffers);
    return;
  }
  const i32 n = i32(f.arg(command::w32));
  if (n <= 0) return;
  if (guest_memcmp(cpu, f.arg(command::w24), p + kBlockHeader, u32(n), 0) != 0) f.store(kDiffers);
}

// Kind 13: a block header read while a file is opened, recorded in the
// block map (a block that fails its check, or names a logical block it
// cannot hold, is unusable).
void finish_open_read(const Finishing& f) {
  Cpu& cpu = f.cpu;
  const u32 s = f.arg(command::w16);
  close_file(cpu, f.d, 28);
  if (f.R != 0) {
    mark_unusable(cpu, f.d, s);
    return;
  }
  const Geometry g = f.geometry();
  const u32 p = f.buffer() + (s == 0 ? g.first_header() : 0);
  const u32 later = s == 0 ? 0 : 1;  // block 0 has its own code
  if (decrypt(cpu, p, g.B - (p - f.buffer()), 5 + later) < 0) {
    mark_unusable(cpu, f.d, s);
    return;
  }
  set_word(cpu, map_entry(f.d, s), (u32(rt::read8(cpu, p + 16)) << 8) | rt::read8(cpu, p + 17));
  const i32 logical = sword(cpu, map_entry(f.d, s));
  const bool unusable = s == 0 ? logical != 0 : sword(cpu, f.d + desc::data_blocks) < logical;
  if (unusable) {
    mark_unusable(cpu, f.d, s);
    return;
  }
  set_word(cpu, generation_entry(f.d, s), u32(rt::read8(cpu, p + 18)));
  call<at::tul_803AC558>(cpu, {f.d, p + 19}, later);
}

// Where header block k of the header region lies against the images: the
// header bytes from the block's start and the block's place in the icons.
struct HeaderBlock {
  Geometry g;
  u32 k;
  u32 banner;  // banner bytes
  u32 rest;    // H - B k
  u32 icons;   // B k - banner - 64: offset into the icon images
  u32 buf;     // the block as read
  u32 slot;    // its checksum's slot
};
HeaderBlock header_block(const Finishing& f) {
  HeaderBlock h;
  h.g = f.geometry();
  h.k = f.arg(command::w8);
  h.banner = banner_bytes(rt::read8(f.cpu, f.d + desc::icon_info));
  h.rest = h.g.H - h.g.B * h.k;
  h.icons = h.g.B * h.k - h.banner - desc::kCommentBytes;
  h.buf = f.buffer();
  h.slot = f.d + desc::checksums + kDigestBytes * h.k;
  return h;
}

// Kind 10: a header block on the card compared with the new comment and
// images, its checksum kept, the table compared at the header's end; the
// first difference leaves 2.
void finish_compare_header(const Finishing& f) {
  Cpu& cpu = f.cpu;
  if (f.card_failed(16) || !f.closed(17)) return;
  const HeaderBlock h = header_block(f);
  const Geometry& g = h.g;
  const u32 buf = h.buf;
  const u32 slot = h.slot;
  const auto differs = [&](u32 a, u32 b, u32 n, u32 site) {
    if (guest_memcmp(cpu, a, b, n, site) == 0) return false;
    f.store(kDiffers);
    return true;
  };
  // Block 0 and the later blocks have their own code: the header's last
  // block has its checksum and table compare in each.
  u32 end;  // the header bytes in this block
  u32 sum_site;
  u32 table_site;
  if (h.k == 0) {
    if (differs(buf, f.d + desc::comment, desc::kCommentBytes, 1)) return;
    if (i32(h.banner) > 0 && differs(buf + desc::kCommentBytes, f.arg(command::w12), h.banner, 2)) return;
    const u32 p = h.banner + desc::kCommentBytes;
    if (g.B < g.H) {
      if (differs(buf + p, f.arg(command::w16), g.B - p, 3)) return;
      checksum(cpu, buf, g.B, slot, 0);
      return;
    }
    if (differs(buf + p, f.arg(command::w16), g.H - p, 4)) return;
    end = g.H;
    sum_site = 1;
    table_site = 5;
  } else {
    if (g.B < h.rest) {
      if (differs(buf, f.arg(command::w16) + h.icons, g.B, 6)) return;
      checksum(cpu, buf, g.B, slot, 2);
      return;
    }
    if (differs(buf, f.arg(command::w16) + h.icons, h.rest, 7)) return;
    end = h.rest;
    sum_site = 3;
    table_site = 8;
  }
  checksum(cpu, buf, end, slot, sum_site);
  differs(buf + end, f.d + desc::checksums, kTableBytes, table_site);
}

// Kind 11: a header block's share of the comment, banner and icons copied
// to the requester, its checksum kept, the table checked at the header's end.
void finish_read_header(const Finishing& f) {
  Cpu& cpu = f.cpu;
  if (f.card_failed(18) || !f.closed(19)) return;
  const HeaderBlock h = header_block(f);
  const Geometry& g = h.g;
  const u32 buf = h.buf;
  const u32 slot = h.slot;
  const auto copy_icons = [&](u32 to, u32 from, u32 n, u32 site) {
    if (f.arg(command::w20) != 0) guest_memcpy(cpu, f.arg(command::w20) + to, from, n, site);
  };
  // Block 0 and the later blocks have their own code, as in kind 10.
  u32 end;
  u32 sum_site;
  u32 table_site;
  if (h.k == 0) {
    if (f.arg(command::w12) != 0) guest_memcpy(cpu, f.arg(command::w12), buf, desc::kCommentBytes, 2);
    if (i32(h.banner) > 0 && f.arg(command::w16) != 0)
      guest_memcpy(cpu, f.arg(command::w16), buf + desc::kCommentBytes, h.banner, 3);
    const u32 p = h.banner + desc::kCommentBytes;
    if (g.B < g.H) {
      copy_icons(0, buf + p, g.B - p, 4);
      checksum(cpu, buf, g.B, slot, 4);
      return;
    }
    copy_icons(0, buf + p, g.H - p, 5);
    end = g.H;
    sum_site = 5;
    table_site = 9;
  } else {
    if (g.B < h.rest) {
      copy_icons(h.icons, buf, g.B, 6);
      checksum(cpu, buf, g.B, slot, 6);
      return;
    }
    copy_icons(h.icons, buf, h.rest, 7);
    end = h.rest;
    sum_site = 7;
    table_site = 10;
  }
  checksum(cpu, buf, end, slot, sum_site);
  if (guest_memcmp(cpu, buf + end, f.d + desc::checksums, kTableBytes, table_site) != 0) f.store(kHeaderMismatch);
}

// The command slot freed, the state back to running, curr_head on.
void finish_command(Cpu& cpu) {
  const u32 h = word(cpu, at::curr_head);
  set_word(cpu, command_at(h) + command::kind, 0u);
  set_word(cpu, at::tul_804D799C, kRunning);
  set_word(cpu, at::curr_head, next_index(h, command::kRing));
}

// r3 channel (unused), r4 the card call's result. Acts only while a call of
// the executor is in flight: finishes the command at curr_head by its kind
// through the handler table of the guest's data.
void tul_803A949C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, completion::kFrame, completion::kFirstSaved, completion::kSaveArea);
  r.gpr[26] = r.gpr[4];
  r.gpr[31] = at::active_requests;
  if (sword(cpu, at::tul_804D799C) == kInFlight) {
    const u32 c = command_at(word(cpu, at::curr_head));
    const Finishing f{cpu, c, word(cpu, c + command::desc), i32(r.gpr[26])};
    r.gpr[28] = f.d;
    const u32 kind = word(cpu, c + command::kind);
    if (kind <= completion::kLastKind) {
      const u32 handler = word(cpu, at::completion_handlers + 4 * kind);
      r.ctr = handler;
      switch (handler) {
        case completion::kRead: finish_read(f); break;
        case completion::kMoveSource: finish_move_source(f); break;
        case completion::kCompare: finish_compare(f); break;
        case completion::kCompareHeader: finish_compare_header(f); break;
        case completion::kReadHeader: finish_read_header(f); break;
        case completion::kWrite: finish_write(f, 20); break;
        case completion::kMoveTarget: finish_write(f, 22); break;
        case completion::kCreate: finish_create(f); break;
        case completion::kStatus:
          if (f.R != 0) f.store(f.R);
          break;
        case completion::kWriteHeader: finish_transfer(f); break;
        case completion::kOpenRead: finish_open_read(f); break;
        case completion::kFinish: break;
        default:
          if (handler >= at::tul_803A949C && handler < at::fn_803AA790) no_block("tul_803A949C", handler);
          // A handler outside the function: the guest's computed branch goes
          // there with this frame still open.
          rt::tail_call_guest(cpu, handler);
          return;
      }
    }
    finish_command(cpu);
  }
  leave_saved_frame(cpu, frame);
}

// ---- Requests.

// Dispatches the request at the read index to its operation (queue mode);
// one that fails at once gets its callback with the failure. r3 = the
// operation's result, -257 for an unknown kind (its slot stays as it is).
void fn_803AA790(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const KeptGprs kept(cpu, 30, 8);
  const u32 i = word(cpu, at::tul_804D7990);
  const u32 q = request_at(i);
  const u32 d = word(cpu, q + request::desc);
  set_word(cpu, at::tul_804D7990, next_index(i, request::kRing));
  const u32 kind = word(cpu, q + request::kind);
  const u32 a1 = word(cpu, q + request::arg1);
  const u32 a2 = word(cpu, q + request::arg2);
  const u32 a3 = word(cpu, q + request::arg3);
  const u32 cb = word(cpu, q + request::callback);
  i32 result;
  switch (kind) {
    case 1: result = i32(call<at::fn_803ADF90>(cpu, {d, a1, a2, 1, cb})); break;
    case 2:
      switch (sword(cpu, d + desc::segment_kind + 4 * a1)) {
        case 0: result = i32(call<at::fn_803AE7F8>(cpu, {d, a1, a2, 1, cb})); break;
        case 1:
        case 2: result = i32(call<at::fn_803AF3F0>(cpu, {d, a1, a2, 1, cb})); break;
        case 3: result = i32(call<at::fn_803B0120>(cpu, {d, a1, a2, 1, cb})); break;
        default: result = kRefused; break;
      }
      break;
    case 3: result = i32(call<at::fn_803B1F78>(cpu, {d, a1, a2, a3, cb})); break;
    case 4: result = i32(call<at::fn_803B21E8>(cpu, {d, a2, a3, cb})); break;
    case 5: result = i32(call<at::fn_803ADE4C>(cpu, {d, a1, cb})); break;
    case 6: result = i32(call<at::fn_803B26CC>(cpu, {d, a1, a2, a3, cb})); break;
    default: r.gpr[3] = u32(kRefused); return;
  }
  if (result < 0) {
    if (const u32 callback = word(cpu, q + request::callback); callback != 0)
      call_callback(cpu, callback, kind <= 2 ? word(cpu, q + request::arg1) : 0, u32(result));
  }
  set_word(cpu, q + request::kind, 0u);
  r.gpr[3] = u32(result);
}

// ---- The command executor.

// Its blocks: the loop top, the body of each command kind (by the kind
// table of the guest's data) and the return path; its frame.
namespace executor {
constexpr u32 kLoopTop = 0x803AAA98;
constexpr u32 kTurnover = 0x803AAB44;       // an empty slot: the request ends, the next one starts
constexpr u32 kCompareRead = 0x803AAD30;    // kind 5
constexpr u32 kHeaderRead = 0x803AAE5C;     // kind 11
constexpr u32 kHeaderCompare = 0x803AAF78;  // kind 10
constexpr u32 kFlip = 0x803AB0C8;           // kind 6
constexpr u32 kBlockRead = 0x803AB130;      // kind 2
constexpr u32 kMoveRead = 0x803AB25C;       // kind 15
constexpr u32 kClear = 0x803AB388;          // kind 4
constexpr u32 kBlockWrite = 0x803AB3CC;     // kind 1
constexpr u32 kMoveWrite = 0x803AB614;      // kind 16
constexpr u32 kCreate = 0x803AB750;         // kind 7
constexpr u32 kStatusWrite = 0x803AB7CC;    // kind 8
constexpr u32 kHeaderWrite = 0x803ABA74;    // kind 9
constexpr u32 kStatusRead = 0x803ABD64;     // kind 12
constexpr u32 kOpenRead = 0x803ABF50;       // kind 13
constexpr u32 kReconcile = 0x803AC038;      // kind 14
constexpr u32 kExpand = 0x803AC080;         // kind 17
constexpr u32 kReturn = 0x803AC154;
constexpr u32 kLastKind = 17;
constexpr u32 kFrame = 600;
constexpr u32 kFirstSaved = 15;
constexpr u32 kSaveArea = 532;
constexpr u32 kStatus = 112;   // a card status record (status read)
constexpr u32 kScratch = 224;  // 64 words (turnover)
constexpr u32 kKindTable = 520;
constexpr u32 kCallback = 524;
// A body that starts a card call: the slot of its interrupt level and its
// site numbers among the executor's calls, in the order of the bodies in its
// code: its file calls (open, transfer baseline, close), its interrupt
// bracket, its card call and the checksum-table clear of a header read.
struct Body {
  u32 level_slot;
  u32 file;
  u32 guard;
  u32 start;
  u32 clear = rt::kSoleSite;
};
constexpr Body kCompareReadSites{480, 0, 1, 0};
constexpr Body kHeaderReadSites{484, 1, 2, 1, 0};
constexpr Body kHeaderCompareSites{488, 2, 3, 2, 1};
constexpr Body kBlockReadSites{492, 3, 4, 3};
constexpr Body kMoveReadSites{496, 4, 5, 4};
constexpr Body kBlockWriteSites{500, 5, 6, 0};
constexpr Body kMoveWriteSites{504, 6, 7, 1};
constexpr Body kCreateSites{508, rt::kSoleSite, 8, rt::kSoleSite};
constexpr Body kHeaderWriteSites{512, 7, 10, 2};
constexpr Body kOpenReadSites{516, 8, 11, 5};
// The other numbered sites: the loop top's bracket, the status write's.
constexpr u32 kTopGuard = 0;
constexpr u32 kStatusWriteGuard = 9;
}  // namespace executor

// Where a body goes on: the loop top, the return path, or nowhere (it left
// the function by a tail call).
enum class Next : u8 { loop, leave, gone };

// The command at curr_head as a body of the executor sees it.
struct Executing {
  Cpu& cpu;
  u32 c;  // the command (r31)
  u32 d;  // its CardSaveDesc
  u32 arg(u32 offset) const { return word(cpu, c + offset); }
  u32 block_size() const { return word(cpu, d + desc::block_size); }
  u32 buffer() const { return word(cpu, d + desc::work_buffer); }
  u32 slot(u32 offset) const { return cpu.regs.gpr[1] + offset; }
};

// The command freed and curr_head moved on.
Next retire(Cpu& cpu) {
  const u32 h = word(cpu, at::curr_head);
  set_word(cpu, command_at(h) + command::kind, 0u);
  set_word(cpu, at::curr_head, next_index(h, command::kRing));
  return Next::loop;
}

bool skipped(Cpu& cpu, i32 skip) { return sword(cpu, at::curr_result) == skip; }

// The file opened for the command (r27 channel, r30 file number, r28 the
// file record); false with the result stored when it failed.
bool opened(const Executing& e, const executor::Body& body) {
  rt::Regs& r = e.cpu.regs;
  r.gpr[27] = word(e.cpu, e.d + desc::channel);
  r.gpr[30] = word(e.cpu, e.d + desc::file_number);
  r.gpr[28] = e.d + desc::file_record;
  const i32 result = card_call<at::CARDFastOpen>(e.cpu, {r.gpr[27], r.gpr[30], r.gpr[28]}, body.file);
  if (result >= 0) return true;
  set(e.cpu, at::curr_result, result);
  return false;
}

void note_transferred(const Executing& e, const executor::Body& body) {
  set(e.cpu, at::tul_804D798C,
      call<at::CARDGetXferredBytes>(e.cpu, {word(e.cpu, e.d + desc::channel)}, body.file));
}

// The card call started with interrupts disabled and the state set to in
// flight before they come back; the completion callback then finishes the
// command. A start that fails stores its result and closes the file again
// (`opened`: the body opened it).
template <u32 Start>
Next start(const Executing& e, const executor::Body& body, std::initializer_list<u32> args, bool opened) {
  Cpu& cpu = e.cpu;
  const u32 level = call<at::OSDisableInterrupts>(cpu, {}, body.guard);
  set_word(cpu, e.slot(body.level_slot), level);
  const i32 result = card_call<Start>(cpu, args, body.start);
  cpu.regs.gpr[30] = u32(result);
  set_word(cpu, at::tul_804D799C, kInFlight);
  call<at::OSRestoreInterrupts>(cpu, {word(cpu, e.slot(body.level_slot))}, body.guard);
  if (result >= 0) return Next::leave;
  cpu.regs.gpr[29] = 0;
  set_word(cpu, at::curr_result, result);
  set_word(cpu, at::tul_804D799C, kRunning);
  if (opened) close_file(cpu, e.d, body.file);
  return Next::loop;
}

// One block of the file read into the work buffer at the command's offset
// (kinds 5, 2, 15 and 13), or header block k at B k (kinds 11 and 10).
Next read_block(const Executing& e, i32 skip, const executor::Body& body, u32 callback, bool baseline, bool header) {
  if (skip != 0 && skipped(e.cpu, skip)) return retire(e.cpu);
  if (!opened(e, body)) return Next::loop;
  if (baseline) note_transferred(e, body);
  u32 offset = e.arg(command::w28);
  if (header) {
    if (e.arg(command::w8) == 0) guest_memset(e.cpu, e.d + desc::checksums, 0, kTableBytes, body.clear);
    offset = e.block_size() * e.arg(command::w8);
  }
  return start<at::CARDReadAsync>(e, body,
                                  {e.d + desc::file_record, e.buffer(), e.block_size(), offset, callback}, true);
}

// Kind 1: a physical block built (payload, zero fill, block header),
// scrambled and written.
Next write_block(const Executing& e, u32 callback) {
  Cpu& cpu = e.cpu;
  if (skipped(cpu, kUnchanged)) return retire(cpu);
  if (!opened(e, executor::kBlockWriteSites)) return Next::loop;
  const Geometry g = geometry(cpu, e.d);
  const u32 o = i32(e.arg(command::w16)) > 0 ? 0 : g.first_header();
  const u32 p = e.buffer() + o;
  const u32 length = e.arg(command::w32);
  if (i32(length) >= 1 && e.arg(command::w24) != 0) guest_memcpy(cpu, p + kBlockHeader, e.arg(command::w24), length, 0);
  if (const u32 rest = g.B - o - length - kBlockHeader; rest != 0)
    guest_memset(cpu, p + kBlockHeader + length, 0, rest, 3);
  guest_memset(cpu, p, 0, kBlockHeader, 4);
  const u32 logical = e.arg(command::w16);
  rt::write8(cpu, p + 16, u8(i32(logical) >> 8));
  rt::write8(cpu, p + 17, u8(logical));
  rt::write8(cpu, p + 18, u8(e.arg(command::w20)));
  call<at::fn_803AC3F8>(cpu, {e.d, p + 19, e.arg(command::w8)});
  call<at::TUL_Encrypt>(cpu, {p, g.B - o}, 0);
  note_transferred(e, executor::kBlockWriteSites);
  return start<at::CARDWriteAsync>(e, executor::kBlockWriteSites,
                                   {e.d + desc::file_record, e.buffer(), g.B, e.arg(command::w28), callback}, true);
}

// Kind 16: the moved block, still in the work buffer, scrambled again and
// written to its new place.
Next write_moved_block(const Executing& e, u32 callback) {
  if (skipped(e.cpu, kUnchanged)) return retire(e.cpu);
  if (!opened(e, executor::kMoveWriteSites)) return Next::loop;
  call<at::TUL_Encrypt>(e.cpu, {e.buffer(), e.block_size()}, 1);
  note_transferred(e, executor::kMoveWriteSites);
  return start<at::CARDWriteAsync>(e, executor::kMoveWriteSites,
                                   {e.d + desc::file_record, e.buffer(), e.block_size(), e.arg(command::w28), callback},
                                   true);
}

// Kind 8: the file's status read, its comment, banner and icon fields set
// from the icon information, and written back.
Next write_status(const Executing& e, u32 callback) {
  Cpu& cpu = e.cpu;
  if (skipped(cpu, kUnchanged)) return retire(cpu);
  const u32 st = e.d + desc::status;
  const i32 read =
      card_call<at::CARDGetStatus>(cpu, {word(cpu, e.d + desc::channel), word(cpu, e.d + desc::file_number), st}, 0);
  if (read < 0) {
    set_word(cpu, at::curr_result, read);
    return Next::loop;
  }
  set_word(cpu, st + status::comment_offset, 0u);
  set_word(cpu, st + status::image_offset, u32(desc::kCommentBytes));
  rt::write8(cpu, st + status::banner_flags,
             u8((rt::read8(cpu, st + status::banner_flags) & 0xFC) | rt::read8(cpu, e.d + desc::icon_info)));
  u32 i = 0;
  for (; i < desc::kIcons && rt::read8(cpu, e.d + desc::icon_speeds + i) != 0; ++i) {
    const u32 m = 3u << (2 * i);
    rt::write16(cpu, st + status::icon_formats,
                u16((rt::read16(cpu, st + status::icon_formats) & ~m) |
                    (u32(rt::read8(cpu, e.d + desc::icon_formats + i)) << (2 * i))));
    rt::write16(cpu, st + status::icon_speeds,
                u16((rt::read16(cpu, st + status::icon_speeds) & ~m) |
                    (u32(rt::read8(cpu, e.d + desc::icon_speeds + i)) << (2 * i))));
  }
  for (; i < desc::kIcons; ++i) {
    const u32 m = 3u << (2 * i);
    rt::write16(cpu, st + status::icon_formats, u16(rt::read16(cpu, st + status::icon_formats) & ~m));
    rt::write16(cpu, st + status::icon_speeds, u16(rt::read16(cpu, st + status::icon_speeds) & ~m));
  }
  const u32 level = call<at::OSDisableInterrupts>(cpu, {}, executor::kStatusWriteGuard);
  cpu.regs.gpr[25] = level;
  const i32 result = card_call<at::CARDSetStatusAsync>(
      cpu, {word(cpu, e.d + desc::channel), word(cpu, e.d + desc::file_number), st, callback});
  set_word(cpu, at::tul_804D799C, kInFlight);
  call<at::OSRestoreInterrupts>(cpu, {level}, executor::kStatusWriteGuard);
  if (result >= 0) return Next::leave;
  set_word(cpu, at::curr_result, result);
  set_word(cpu, at::tul_804D799C, kRunning);
  return Next::loop;
}

// Kind 9: header block k built from the comment, the banner and the icons,
// its checksum kept, the table behind the header's last bytes; written plain.
Next write_header(const Executing& e, u32 callback) {
  Cpu& cpu = e.cpu;
  if (skipped(cpu, kUnchanged)) return retire(cpu);
  if (!opened(e, executor::kHeaderWriteSites)) return Next::loop;
  const Geometry g = geometry(cpu, e.d);
  const u32 buf = e.buffer();
  const u32 banner = banner_bytes(rt::read8(cpu, e.d + desc::icon_info));
  const u32 k = e.arg(command::w8);
  const u32 slot = e.d + desc::checksums + kDigestBytes * k;
  if (k == 0) {
    guest_memcpy(cpu, buf, e.d + desc::comment, desc::kCommentBytes, 1);
    if (i32(banner) >= 1) guest_memcpy(cpu, buf + desc::kCommentBytes, e.arg(command::w12), banner, 2);
    const u32 p = desc::kCommentBytes + banner;
    guest_memset(cpu, e.d + desc::checksums, 0, kTableBytes, 5);
    if (g.H > g.B) {
      guest_memcpy(cpu, buf + p, e.arg(command::w16), g.B - p, 3);
      checksum(cpu, buf, g.B, slot, 0);
    } else {
      guest_memcpy(cpu, buf + p, e.arg(command::w16), g.H - p, 4);
      checksum(cpu, buf, g.H, slot, 1);
      guest_memcpy(cpu, buf + g.H, e.d + desc::checksums, kTableBytes, 5);
    }
  } else {
    const u32 left = g.H - g.B * k;
    const u32 source = e.arg(command::w16) + g.B * k - banner - desc::kCommentBytes;
    if (left > g.B) {
      guest_memcpy(cpu, buf, source, g.B, 6);
      checksum(cpu, buf, g.B, slot, 2);
    } else {
      guest_memcpy(cpu, buf, source, left, 7);
      checksum(cpu, buf, left, slot, 3);
      guest_memcpy(cpu, buf + left, e.d + desc::checksums, kTableBytes, 8);
    }
  }
  const executor::Body& body = executor::kHeaderWriteSites;
  const u32 level = call<at::OSDisableInterrupts>(cpu, {}, body.guard);
  set_word(cpu, e.slot(body.level_slot), level);
  const i32 result =
      card_call<at::CARDWriteAsync>(cpu, {e.d + desc::file_record, buf, g.B, g.B * k, callback}, body.start);
  set_word(cpu, at::tul_804D799C, kInFlight);
  call<at::OSRestoreInterrupts>(cpu, {word(cpu, e.slot(body.level_slot))}, body.guard);
  if (result >= 0) return Next::leave;
  // This body closes the file before it stores the result.
  set_word(cpu, at::tul_804D799C, kRunning);
  close_file(cpu, e.d, body.file);
  set_word(cpu, at::curr_result, result);
  return Next::loop;
}

// Kind 12: the first step of opening a file: its status read, the icon
// information and geometry taken from it; a file whose icons do not follow
// the comment at 64 is not one of this manager's.
Next read_status(const Executing& e) {
  Cpu& cpu = e.cpu;
  set_word(cpu, e.d + desc::file_number, e.arg(command::w8));
  const u32 st = e.slot(executor::kStatus);
  const i32 read =
      card_call<at::CARDGetStatus>(cpu, {word(cpu, e.d + desc::channel), word(cpu, e.d + desc::file_number), st}, 1);
  if (read < 0) {
    set_word(cpu, at::curr_result, read);
    set_word(cpu, at::tul_804D799C, kRunning);
    return Next::loop;
  }
  rt::write8(cpu, e.d + desc::icon_info, u8(rt::read8(cpu, st + status::banner_flags) & 3));
  for (u32 i = 0; i < desc::kIcons; ++i) {
    rt::write8(cpu, e.d + desc::icon_formats + i, u8((rt::read16(cpu, st + status::icon_formats) >> (2 * i)) & 3));
    rt::write8(cpu, e.d + desc::icon_speeds + i, u8((rt::read16(cpu, st + status::icon_speeds) >> (2 * i)) & 3));
  }
  set_word(cpu, e.d + desc::header_bytes, call<at::tul_803AC340>(cpu, {e.d + desc::icon_info}));
  const Geometry g = geometry(cpu, e.d);
  set_word(cpu, e.d + desc::data_blocks, ppc::divwu(word(cpu, st + status::file_bytes), g.B) - g.header_blocks());
  if (word(cpu, st + status::image_offset) == desc::kCommentBytes) return retire(cpu);
  set_word(cpu, at::curr_result, kForeignFile);
  set_word(cpu, at::tul_804D799C, kRunning);
  return Next::loop;
}

// Kind 17: the reads of an opened file queued under their own mark: the
// header blocks, the block header of every physical block, the
// reconciliation; all of them withdrawn when one does not fit.
Next expand_open(const Executing& e) {
  Cpu& cpu = e.cpu;
  rt::Regs& r = cpu.regs;
  call<at::fn_803AC2D4>(cpu);
  i32 result = i32(call<at::fn_803ACF30>(cpu, {e.d, 0, 0, 0}));
  r.gpr[25] = u32(result);
  for (u32 i = 0; result >= 0 && i32(i) <= sword(cpu, e.d + desc::data_blocks); ++i) {
    result = i32(call<at::fn_803AC258>(cpu, {e.d, i}));
    r.gpr[29] = u32(result);
  }
  if (result >= 0) {
    result = i32(call<at::fn_803AC2A4>(cpu, {e.d}));
    r.gpr[25] = u32(result);
  }
  if (result >= 0) {
    call<at::fn_803AC334>(cpu);
    return retire(cpu);
  }
  call<at::fn_803AC2E0>(cpu);
  set_word(cpu, at::curr_result, result);
  set_word(cpu, at::tul_804D799C, kRunning);
  return Next::loop;
}

// The end of a spare-block segment write: of several physical blocks that
// hold one logical block of the segment, the newest generation keeps it and
// the others are dropped by a negated block-map entry.
void drop_older_copies(Cpu& cpu, u32 p, u32 segment) {
  const u32 base = call<at::fn_803AC6B8>(cpu, {p, segment});
  const i32 count = i32(call<at::fn_803AC634>(cpu, {p, segment}));
  const i32 n = i32(call<at::fn_803AC7DC>(cpu, {p}));
  const FrameTable scratch{cpu, cpu.regs.gpr[1] + executor::kScratch};
  for (i32 k = 0; k < count; ++k) scratch.put(u32(k), -1);
  for (i32 i = 1; i <= n; ++i) {
    const i32 v = sword(cpu, map_entry(p, u32(i)));
    if (v < 0) continue;
    const i32 dd = v - i32(base);
    if (dd < 0 || dd >= count) continue;
    const i32 j = scratch[u32(dd)];
    if (j < 0) {
      scratch.put(u32(dd), i);
      continue;
    }
    const i32 order = i32(
        call<at::fn_803ACB74>(cpu, {word(cpu, generation_entry(p, u32(j))), word(cpu, generation_entry(p, u32(i)))}));
    if (order < 0) {
      set_word(cpu, map_entry(p, u32(j)), -sword(cpu, map_entry(p, u32(j))));
      scratch.put(u32(dd), i);
    } else {
      set_word(cpu, map_entry(p, u32(i)), -sword(cpu, map_entry(p, u32(i))));
    }
  }
}

// An empty slot at curr_head: the active request (if any) ends with its
// callback, and the next waiting request is dispatched.
Next turnover(Cpu& cpu) {
  const u32 a = at::active_requests;
  if (word(cpu, a + active::kind) != 0) {
    if (word(cpu, a + active::kind) == kActiveSpare)
      drop_older_copies(cpu, word(cpu, a + active::desc), word(cpu, a + active::argument));
    if (const u32 callback = word(cpu, a + active::callback); callback != 0)
      call_callback(cpu, callback, word(cpu, a + active::argument), word(cpu, at::curr_result));
    set_word(cpu, a + active::kind, 0u);
  }
  set_word(cpu, at::curr_result, 0u);
  set_word(cpu, at::tul_804D799C, kDrained);
  const u32 rd = word(cpu, at::tul_804D7990);
  if (rd == word(cpu, at::tul_804D7994) && word(cpu, request_at(rd) + request::kind) == 0) return Next::leave;
  if (i32(call<at::fn_803AA790>(cpu)) < 0) return Next::leave;
  set_word(cpu, at::tul_804D799C, kRunning);
  return Next::loop;
}

// One pass of the executor's loop from its top.
Next execute_next(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 level = call<at::OSDisableInterrupts>(cpu, {}, executor::kTopGuard);
  const bool in_flight = sword(cpu, at::tul_804D799C) == kInFlight;
  call<at::OSRestoreInterrupts>(cpu, {level}, executor::kTopGuard);
  if (in_flight) return Next::leave;
  if (sword(cpu, at::curr_result) < 0) {
    // A failed request: the rest of its commands are dropped.
    for (u32 h = word(cpu, at::curr_head); word(cpu, command_at(h) + command::kind) != 0;
         h = word(cpu, at::curr_head)) {
      set_word(cpu, command_at(h) + command::kind, 0u);
      set_word(cpu, at::curr_head, next_index(h, command::kRing));
    }
  }
  r.gpr[31] = command_at(word(cpu, at::curr_head));
  const u32 kind = word(cpu, r.gpr[31] + command::kind);
  if (kind > executor::kLastKind) return Next::leave;
  const u32 body = word(cpu, at::command_bodies + 4 * kind);
  r.ctr = body;
  const Executing e{cpu, r.gpr[31], word(cpu, r.gpr[31] + command::desc)};
  const u32 callback = word(cpu, e.slot(executor::kCallback));
  switch (body) {
    case executor::kLoopTop: return Next::loop;
    case executor::kTurnover: return turnover(cpu);
    case executor::kCompareRead: return read_block(e, kDiffers, executor::kCompareReadSites, r.gpr[23], true, false);
    case executor::kHeaderRead: return read_block(e, 0, executor::kHeaderReadSites, r.gpr[23], true, true);
    case executor::kHeaderCompare: return read_block(e, kDiffers, executor::kHeaderCompareSites, r.gpr[23], true, true);
    case executor::kFlip:
      set_word(cpu, at::curr_result, sword(cpu, at::curr_result) == kDiffers ? 0 : kUnchanged);
      return retire(cpu);
    case executor::kBlockRead: return read_block(e, kUnchanged, executor::kBlockReadSites, r.gpr[21], true, false);
    case executor::kMoveRead: return read_block(e, kUnchanged, executor::kMoveReadSites, r.gpr[20], true, false);
    case executor::kClear:
      if (!skipped(cpu, kUnchanged)) guest_memset(cpu, e.arg(command::w24), 0, e.arg(command::w32), 2);
      return retire(cpu);
    case executor::kBlockWrite: return write_block(e, r.gpr[19]);
    case executor::kMoveWrite: return write_moved_block(e, r.gpr[18]);
    case executor::kCreate:
      return start<at::CARDCreateAsync>(
          e, executor::kCreateSites,
          {word(cpu, e.d + desc::channel), e.arg(command::w8), e.arg(command::w12), e.d + desc::file_record, r.gpr[17]},
          false);
    case executor::kStatusWrite: return write_status(e, r.gpr[16]);
    case executor::kHeaderWrite: return write_header(e, r.gpr[15]);
    case executor::kStatusRead: return read_status(e);
    case executor::kOpenRead: return read_block(e, 0, executor::kOpenReadSites, callback, false, false);
    case executor::kReconcile: {
      const i32 result = i32(call<at::fn_803AD16C>(cpu, {e.d}));
      if (result >= 0) return retire(cpu);
      set_word(cpu, at::curr_result, result);
      set_word(cpu, at::tul_804D799C, kRunning);
      return Next::loop;
    }
    case executor::kExpand: return expand_open(e);
    case executor::kReturn: return Next::leave;
    default:
      if (body >= at::tul_803AAA48 && body < at::fn_803AC168) no_block("tul_803AAA48", body);
      // A body outside the function: the guest's computed branch goes there
      // with this frame still open.
      rt::tail_call_guest(cpu, body);
      return Next::gone;
  }
}

// Carries out the queued card commands until one starts a card call, the
// rings are empty, or a request cannot start.
void tul_803AAA48(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, executor::kFrame, executor::kFirstSaved, executor::kSaveArea);
  for (const u32 n : {15u, 16u, 17u, 18u, 19u, 20u, 21u, 23u}) r.gpr[n] = at::tul_803A949C;
  r.gpr[22] = at::active_requests;
  r.gpr[24] = at::active_requests + 4;
  set_word(cpu, r.gpr[1] + executor::kKindTable, at::command_bodies);
  set_word(cpu, r.gpr[1] + executor::kCallback, at::tul_803A949C);
  Next next = Next::loop;
  while (next == Next::loop) next = execute_next(cpu);
  if (next == Next::gone) return;
  leave_saved_frame(cpu, frame);
}

// ---- The command ring.

// Appends the 36-byte command at r3 at curr_tail; r3 = 0, or -265 when the
// ring is full (the tail has met the head while its slot is in use or a
// card call is in flight). The first append after the drained state makes
// the executor running again.
void fn_803AC168(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 record = r.gpr[3];
  const u32 level = call<at::OSDisableInterrupts>(cpu);
  const u32 h = word(cpu, at::curr_head);
  const i32 state = sword(cpu, at::tul_804D799C);
  const u32 head_kind = word(cpu, command_at(h) + command::kind);
  call<at::OSRestoreInterrupts>(cpu, {level});
  if (state != kDrained && word(cpu, at::curr_tail) == h && (state != kRunning || head_kind != 0)) {
    r.gpr[3] = u32(kRingFull);
    return;
  }
  const u32 t = word(cpu, at::curr_tail);
  set_word(cpu, at::curr_tail, next_index(t, command::kRing));
  guest_memcpy(cpu, command_at(t), record, command::kBytes);
  if (state == kDrained) set_word(cpu, at::tul_804D799C, kRunning);
  r.gpr[3] = 0;
}

// r3 desc, r4 physical block n: queues the read of n's block header.
void fn_803AC258(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 d = r.gpr[3];
  const u32 n = r.gpr[4];
  const u32 record = r.gpr[1] + 16;
  fill(cpu, record,
       {{command::kind, kReadBlockHeader},
        {command::desc, d},
        {command::w16, n},
        {command::w20, 0},
        {command::w24, 0},
        {command::w32, 0}});
  set_word(cpu, record + command::w28, call<at::fn_803ACBE8>(cpu, {d, n}));
  r.gpr[3] = u32(append(cpu, record));
}

// r3 desc: queues the block-map reconciliation that ends an open.
void fn_803AC2A4(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 record = r.gpr[1] + 12;
  fill(cpu, record, {{command::kind, kReconcile}, {command::desc, r.gpr[3]}});
  r.gpr[3] = u32(append(cpu, record));
}

void fn_803AC2D4(Cpu& cpu) { set_mark(cpu); }
void fn_803AC2E0(Cpu& cpu) { roll_back(cpu); }
void fn_803AC334(Cpu& cpu) { set_word(cpu, at::tul_804D7998, -1); }

// ---- Descriptors and their geometry.

// r3 an 18-byte icon information block: r3 = the header bytes it describes
// (the 64-byte comment, the banner, the icons up to the first without a
// speed, and one shared palette for paletted icons).
void tul_803AC340(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 p = r.gpr[3];
  r.gpr[0] = rt::read8(cpu, p);
  r.gpr[5] = banner_bytes(r.gpr[0]);
  r.gpr[6] = 0;
  r.gpr[7] = 0;
  for (r.gpr[8] = 0, r.gpr[4] = p; r.gpr[8] < desc::kIcons; ++r.gpr[8], ++r.gpr[4]) {
    r.gpr[0] = rt::read8(cpu, r.gpr[4] + 10);
    if (r.gpr[0] == 0) break;
    r.gpr[0] = rt::read8(cpu, r.gpr[4] + 2);
    if (r.gpr[0] == 2) {
      r.gpr[6] += 2048;
    } else if (r.gpr[0] == 1) {
      r.gpr[6] += 1024;
      r.gpr[7] = 1;
    }
  }
  if (r.gpr[7] != 0) r.gpr[6] += 512;
  r.gpr[3] = r.gpr[5] + r.gpr[6] + desc::kCommentBytes;
}

// r3 desc, r4 segment i: r6 its kind, r5 its size, r7 its buffer.
void tul_803AC3E0(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 i = r.gpr[4];
  set_word(cpu, r.gpr[3] + desc::segment_kind + 4 * i, r.gpr[6]);
  set_word(cpu, r.gpr[3] + desc::segment_size + 4 * i, r.gpr[5]);
  set_word(cpu, r.gpr[3] + desc::segment_buffer + 4 * i, r.gpr[7]);
}

// r3 desc, r4 destination, r5 segment cur: the three 4-byte segment entries
// of a block header (segment index, 2-bit kind, 22-bit size) around cur.
void fn_803AC3F8(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 d = r.gpr[3];
  const i32 cur = i32(r.gpr[5]);
  i32 first = cur + 1 < 9 && segment_size(cpu, d, u32(cur + 1)) != 0 ? cur - 1 : cur - 2;
  if (first < 0) first = 0;
  for (u32 i = 0; i < 3; ++i) {
    const u32 index = u32(first) + i;
    const u32 entry = r.gpr[4] + 4 * i;
    const u32 size = word(cpu, d + desc::segment_size + 4 * index);
    rt::write8(cpu, entry, u8(index));
    rt::write8(cpu, entry + 1,
               u8(((word(cpu, d + desc::segment_kind + 4 * index) << 6) & 0xFF) | ((size >> 16) & 0x3F)));
    rt::write8(cpu, entry + 2, u8(size >> 8));
    rt::write8(cpu, entry + 3, u8(size));
  }
}

// r3 desc, r4 three segment entries: the kinds and sizes of the segments
// still without a size taken from them.
void tul_803AC558(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 d = r.gpr[3];
  for (u32 e = r.gpr[4]; e < r.gpr[4] + 12; e += 4) {
    const u32 b0 = rt::read8(cpu, e);
    const u32 b1 = rt::read8(cpu, e + 1);
    const u32 b2 = rt::read8(cpu, e + 2);
    const u32 b3 = rt::read8(cpu, e + 3);
    const u32 size = ((b1 & 0x3F) << 16) | (b2 << 8) | b3;
    if (size == 0 || word(cpu, d + desc::segment_size + 4 * b0) != 0) continue;
    set_word(cpu, d + desc::segment_kind + 4 * b0, b1 >> 6);
    set_word(cpu, d + desc::segment_size + 4 * b0, size);
  }
}

// r3 desc, r4 segment i: r3 = the blocks it occupies.
void fn_803AC634(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 d = r.gpr[3];
  r.gpr[3] = blocks_of(geometry(cpu, d), r.gpr[4], segment_size(cpu, d, r.gpr[4]));
}

// r3 desc, r4 n: r3 = the logical block at which segment n begins (0 for n
// = 0 or n above 8); an empty segment 0 still takes logical block 0.
void fn_803AC6B8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 d = r.gpr[3];
  const i32 n = i32(r.gpr[4]);
  if (n == 0 || n >= 9) {
    r.gpr[3] = 0;
    return;
  }
  const Geometry g = geometry(cpu, d);
  u32 total = segment_size(cpu, d, 0) <= 0 ? 1 : blocks_of(g, 0, segment_size(cpu, d, 0));
  for (i32 i = 1; i < n; ++i) total += blocks_of(g, u32(i), segment_size(cpu, d, u32(i)));
  r.gpr[3] = total;
}

// r3 desc: r3 = the physical blocks the file needs after physical block 0:
// segment 0's spill, two copies of a mirrored segment, one of the others,
// and the spare blocks (as many as the largest kind-1 segment, at least one
// for kind-2 segments).
void fn_803AC7DC(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 d = r.gpr[3];
  const Geometry g = geometry(cpu, d);
  u32 count = 0;
  i32 spare = 0;
  if (const i32 z = segment_size(cpu, d, 0); z > 0) {
    const i32 spill = i32(u32(z) - g.room());
    if (spill > 0) count = ppc::divwu(u32(spill) + g.B - 33, g.payload());
  }
  for (u32 i = 1; i < desc::kSegments; ++i) {
    const i32 z = segment_size(cpu, d, i);
    if (z <= 0) continue;
    const u32 n = blocks_of(g, i, z);
    switch (sword(cpu, d + desc::segment_kind + 4 * i)) {
      case 0: count += 2 * n; break;
      case 1:
        count += n;
        if (spare < i32(n)) spare = i32(n);
        break;
      case 2:
        count += n;
        if (spare < 1) spare = 1;
        break;
      case 3: count += n; break;
      default: break;
    }
  }
  r.gpr[3] = count + u32(spare);
}

// r3 = the order of generations r3 and r4 (positive: r4 is the older).
void fn_803ACB74(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = u32(generation_order(i32(r.gpr[3]), i32(r.gpr[4])));
}

// r3 desc, r4 physical block n: r3 = n's byte offset in the file.
void fn_803ACBE8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = geometry(cpu, r.gpr[3]).offset(r.gpr[4]);
}

// ---- Synchronous block input and output.

i32 read_whole_block(Cpu& cpu, u32 d, u32 offset, u32 site = rt::kSoleSite) {
  return card_call<at::CARDRead>(
      cpu, {d + desc::file_record, word(cpu, d + desc::work_buffer), word(cpu, d + desc::block_size), offset}, site);
}
i32 write_whole_block(Cpu& cpu, u32 d, u32 offset, u32 site = rt::kSoleSite) {
  return card_call<at::CARDWrite>(
      cpu, {d + desc::file_record, word(cpu, d + desc::work_buffer), word(cpu, d + desc::block_size), offset}, site);
}

// r3 desc, r4 physical block j, r5 logical block, r6 generation, r7 the
// payload, r8 its length: r3 = 0 when j already holds exactly these, 1 when
// it differs or is damaged, or CARDRead's failure.
void fn_803ACC0C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const KeptGprs kept(cpu, 22, 40);
  for (u32 n = 3; n <= 8; ++n) r.gpr[n + 23] = r.gpr[n];
  const u32 d = r.gpr[26];
  const u32 j = r.gpr[27];
  const u32 count = r.gpr[31];
  i32 result = 0;
  if (count != 0) {
    const Geometry g = geometry(cpu, d);
    result = read_whole_block(cpu, d, g.offset(j));
    if (result >= 0) {
      const u32 p = word(cpu, d + desc::work_buffer) + (j == 0 ? g.first_header() : 0);
      const bool same = decrypt(cpu, p, g.B - (j == 0 ? g.first_header() : 0)) >= 0 &&
                        ((u32(rt::read8(cpu, p + 16)) << 8) | rt::read8(cpu, p + 17)) == r.gpr[28] &&
                        rt::read8(cpu, p + 18) == r.gpr[29] &&
                        guest_memcmp(cpu, r.gpr[30], p + kBlockHeader, count) == 0;
      result = same ? 0 : 1;
    }
  }
  r.gpr[3] = u32(result);
}

// r3 desc, r4 the banner image, r5 the icon images: r3 = 0 when the header
// blocks on the card hold the comment and these images, 1 when not, or
// CARDRead's failure.
void fn_803ACD58(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const KeptGprs kept(cpu, 22, 24);
  r.gpr[26] = r.gpr[3];
  r.gpr[27] = r.gpr[4];
  r.gpr[28] = r.gpr[5];
  const u32 d = r.gpr[26];
  const u32 banner = banner_bytes(rt::read8(cpu, d + desc::icon_info));
  const u32 images = banner + desc::kCommentBytes;
  i32 result = 0;
  for (u32 k = 0; k < geometry(cpu, d).header_blocks() && result == 0; ++k) {
    const Geometry g = geometry(cpu, d);
    const i32 read = read_whole_block(cpu, d, g.B * k);
    if (read < 0) {
      result = read;
      break;
    }
    const u32 buf = word(cpu, d + desc::work_buffer);
    if (k == 0) {
      const bool same = guest_memcmp(cpu, buf, d + desc::comment, desc::kCommentBytes, 0) == 0 &&
                        (i32(banner) < 1 || guest_memcmp(cpu, buf + desc::kCommentBytes, r.gpr[27], banner, 1) == 0) &&
                        guest_memcmp(cpu, buf + images, r.gpr[28], (g.H > g.B ? g.B : g.H) - images, 2) == 0;
      result = same ? 0 : 1;
    } else {
      const u32 rest = g.H - g.B * k;
      result = guest_memcmp(cpu, buf, r.gpr[28] + g.B * k - images, rest > g.B ? g.B : rest, 3) == 0 ? 0 : 1;
    }
  }
  r.gpr[3] = u32(result);
}

// One kind-11 command per header block, built at `record` with the three
// destination words; the first refused append's result, else 0.
i32 queue_header_reads(Cpu& cpu, u32 d, u32 record, u32 comment, u32 banner, u32 icons) {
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

// r3 desc, r4 r5 r6 three destination words: one header-block read per
// header block; r3 = 0 or the refusal of the ring.
void fn_803ACF30(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  r.gpr[3] = u32(queue_header_reads(cpu, r.gpr[3], r.gpr[1] + 28, r.gpr[4], r.gpr[5], r.gpr[6]));
}

// r3 desc, r4 physical block j, r5 logical block, r6 generation, r7 the
// payload, r8 its length, r9 the segment for the entries: the block built,
// scrambled and written; physical block 0 keeps the header bytes before its
// block header as read. r3 = CARDWrite's result, a CARDRead failure, or -257
// for physical block 0 under another logical block than 0.
void fn_803ACFC0(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const KeptGprs kept(cpu, 21, 52);
  r.gpr[24] = r.gpr[3];
  r.gpr[25] = r.gpr[5];
  r.gpr[26] = r.gpr[6];
  r.gpr[21] = r.gpr[7];
  r.gpr[27] = r.gpr[8];
  r.gpr[28] = r.gpr[9];
  const u32 d = r.gpr[24];
  const u32 j = r.gpr[4];
  const Geometry g = geometry(cpu, d);
  const u32 offset = g.offset(j);
  u32 skip = 0;
  if (j == 0) {
    if (r.gpr[25] != 0) {
      r.gpr[3] = u32(kRefused);
      return;
    }
    skip = g.first_header();
    if (const i32 read = read_whole_block(cpu, d, offset); read < 0) {
      r.gpr[3] = u32(read);
      return;
    }
  }
  const u32 p = word(cpu, d + desc::work_buffer) + skip;
  const i32 length = i32(r.gpr[27]);
  if (length > 0) guest_memcpy(cpu, p + kBlockHeader, r.gpr[21], u32(length));
  if (const u32 tail = g.B - skip - u32(length) - kBlockHeader; tail != 0)
    guest_memset(cpu, p + kBlockHeader + u32(length), 0, tail, 0);
  guest_memset(cpu, p, 0, kBlockHeader, 1);
  rt::write8(cpu, p + 16, u8(i32(r.gpr[25]) >> 8));
  rt::write8(cpu, p + 17, u8(r.gpr[25]));
  rt::write8(cpu, p + 18, u8(r.gpr[26]));
  call<at::fn_803AC3F8>(cpu, {d, p + 19, r.gpr[28]});
  call<at::TUL_Encrypt>(cpu, {p, g.B - skip});
  r.gpr[3] = u32(write_whole_block(cpu, d, offset));
}

// ---- Block-map reconciliation.

namespace reconcile {
constexpr u32 kFrame = 1680;
constexpr u32 kFirstSaved = 18;
constexpr u32 kSaveArea = 1624;
constexpr u32 kTargetOutdated = 68;   // kind 16, a second copy of another generation
constexpr u32 kSourceOutdated = 108;  // kind 15
constexpr u32 kTargetMissing = 148;   // kind 16, no second copy
constexpr u32 kSourceMissing = 188;   // kind 15
constexpr u32 kSurplus = 228;         // kind 1
constexpr u32 kComplete = 340;        // physical block per logical block of the newest complete generation
constexpr u32 kSweep = 596;           // the same for the latest sweep's generation
constexpr u32 kChoice = 856;          // the physical block chosen for each logical block
constexpr u32 kGenerations = 1112;    // working copy of the generations
constexpr u32 kMap = 1368;            // working copy of the block map
// The guest's calls to fn_803AC634 and fn_803AC168 in their order: the first
// logical block found in each of the three phases, then the appends.
constexpr u32 kChoiceBlocks = 0;
constexpr u32 kStaleBlocks = 2;
constexpr u32 kMirrorBlocks = 4;
constexpr u32 kSurplusSite = 0;
constexpr u32 kSourceMissingSite = 1;
constexpr u32 kTargetMissingSite = 2;
constexpr u32 kSourceOutdatedSite = 3;
constexpr u32 kTargetOutdatedSite = 4;
}  // namespace reconcile

// A status that keeps the most serious problem: -259 over -260 over -258
// over -267 over 0.
void worsen_copy_status(i32& status) {
  if (status == 0 || status == kCloseFailed) status = kCopyMissing;
}

// The reads of physical blocks 1 to N, stored in the map and the
// generations: for each segment the newest generation whose blocks are all
// present is chosen; older copies of spare-block segments are marked stale;
// the copies of mirrored segments are repaired by queued commands (surplus
// copies freed, missing or outdated second copies copied from the chosen
// one). r3 = 0 or the worst problem found; -257 when N is not the count
// the segments need, or more than the block map holds.
void fn_803AD16C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, reconcile::kFrame);
  const KeptGprs kept(cpu, reconcile::kFirstSaved, reconcile::kSaveArea);
  const u32 d = r.gpr[3];
  const u32 sp = r.gpr[1];
  const FrameTable complete{cpu, sp + reconcile::kComplete};
  const FrameTable sweep{cpu, sp + reconcile::kSweep};
  const FrameTable choice{cpu, sp + reconcile::kChoice};
  const FrameTable generations{cpu, sp + reconcile::kGenerations};
  const FrameTable map{cpu, sp + reconcile::kMap};
  const i32 N = sword(cpu, d + desc::data_blocks);
  // A file whose length promises more physical blocks than the block map
  // holds (a damaged card) is refused before the tables of this frame
  // would overrun into the saved registers.
  if (N >= i32(desc::kMapEntries)) {
    r.gpr[3] = u32(kRefused);
    return;
  }
  for (i32 k = 0; k <= N; ++k) {
    choice.put(u32(k), -1);
    map.put(u32(k), sword(cpu, map_entry(d, u32(k))));
    generations.put(u32(k), sword(cpu, generation_entry(d, u32(k))));
  }
  i32 status = 0;
  if (i32(data_blocks_call(cpu, d)) != N) {
    r.gpr[3] = u32(kRefused);
    return;
  }
  const auto kind_of = [&](u32 i) { return sword(cpu, d + desc::segment_kind + 4 * i); };
  // The choice, segment by segment, from the oldest generation to the newest.
  for (u32 i = 0; i < desc::kSegments; ++i) {
    const u32 n = blocks_of(geometry(cpu, d), i, segment_size(cpu, d, i));
    if (i32(n) < 1) continue;
    const i32 f = i32(first_logical_block(cpu, d, i, reconcile::kChoiceBlocks));
    for (u32 j = 0; j < n; ++j) {
      sweep.put(j, -1);
      complete.put(j, -1);
    }
    const auto candidate = [&](i32 k) { return map[u32(k)] >= f && map[u32(k)] < f + i32(n); };
    for (i32 pass = 0; pass <= N; ++pass) {
      i32 pick = -1;
      for (i32 k = 0; k <= N; ++k) {
        if (!candidate(k)) continue;
        const i32 g = generations[u32(k)];
        if (pick == -1 || generation_order(pick, g) > 0) pick = g;
      }
      if (pick < 0) break;
      for (i32 k = 0; k <= N; ++k)
        if (candidate(k) && generations[u32(k)] == pick) sweep.put(u32(map[u32(k)] - f), k);
      bool whole = true;
      for (u32 j = 0; j < n && whole; ++j) whole = sweep[j] >= 0 && generations[u32(sweep[j])] == pick;
      if (whole)
        for (u32 j = 0; j < n; ++j) complete.put(j, sweep[j]);
      for (u32 j = 0; j < n; ++j)
        if (sweep[j] >= 0) map.put(u32(sweep[j]), kUnusable);
    }
    if (complete[0] >= 0) {
      for (u32 j = 0; j < n; ++j) choice.put(u32(f) + j, complete[j]);
      continue;
    }
    for (u32 j = 0; j < n; ++j) {
      if (sweep[j] < 0) {
        status = kBlockMissing;
      } else {
        choice.put(u32(f) + j, sweep[j]);
        if (status != kBlockMissing) status = kMixedGenerations;
      }
    }
  }
  // Older copies of the blocks of spare-block segments become stale.
  for (u32 i = 0; i < desc::kSegments; ++i) {
    if (segment_size(cpu, d, i) <= 0 || (kind_of(i) != 1 && kind_of(i) != 2)) continue;
    const i32 f = i32(first_logical_block(cpu, d, i, reconcile::kStaleBlocks));
    const i32 n = i32(blocks_of(geometry(cpu, d), i, segment_size(cpu, d, i)));
    for (i32 b = f; b < f + n; ++b) {
      const i32 chosen = choice[u32(b)];
      if (chosen < 0) continue;
      for (i32 s = 1; s <= N; ++s)
        if (s != chosen && sword(cpu, map_entry(d, u32(s))) == b) set_word(cpu, map_entry(d, u32(s)), -b);
    }
  }
  // The copies of mirrored segments repaired.
  const auto copy = [&](u32 source_record, u32 source_site, u32 target_record, u32 target_site, i32 c, i32 s, i32 b,
                        i32 g) {
    if (c != 0) {
      const Geometry geo = geometry(cpu, d);
      fill(cpu, sp + source_record,
           {{command::kind, kMoveSource},
            {command::desc, d},
            {command::w12, u32(c)},
            {command::w28, geo.offset(u32(c))}});
      if (append(cpu, sp + source_record, source_site) >= 0) {
        const Geometry now = geometry(cpu, d);
        fill(cpu, sp + target_record,
             {{command::kind, kMoveTarget},
              {command::desc, d},
              {command::w12, u32(s)},
              {command::w16, u32(b)},
              {command::w20, u32(g)},
              {command::w28, now.offset(u32(s))}});
        if (append(cpu, sp + target_record, target_site) >= 0) return;
      }
    }
    worsen_copy_status(status);
  };
  for (u32 i = 0; i < desc::kSegments; ++i) {
    if (segment_size(cpu, d, i) <= 0 || kind_of(i) != 0) continue;
    const i32 f = i32(first_logical_block(cpu, d, i, reconcile::kMirrorBlocks));
    const i32 n = i32(blocks_of(geometry(cpu, d), i, segment_size(cpu, d, i)));
    for (i32 b = f; b < f + n; ++b) {
      const i32 c = choice[u32(b)];
      if (c < 0) continue;
      const i32 g = sword(cpu, generation_entry(d, u32(c)));
      i32 second = -1;
      for (i32 s = 1; s <= N; ++s) {
        if (s == c || sword(cpu, map_entry(d, u32(s))) != b) continue;
        if (second == -1) {
          second = s;
          continue;
        }
        const u32 record = sp + reconcile::kSurplus;
        fill(cpu, record,
             {{command::kind, kWriteBlock},
              {command::desc, d},
              {command::w8, i},
              {command::w12, u32(s)},
              {command::w16, kNoLogicalBlock},
              {command::w20, 0},
              {command::w24, 0},
              {command::w28, geometry(cpu, d).offset(u32(s))},
              {command::w32, 0}});
        if (append(cpu, record, reconcile::kSurplusSite) < 0 && status == 0) status = kCloseFailed;
        mark_unusable(cpu, d, u32(s));
      }
      if (second == -1) {
        i32 target = N;
        while (target >= 1 && sword(cpu, map_entry(d, u32(target))) >= 0) --target;
        if (target >= 1)
          copy(reconcile::kSourceMissing, reconcile::kSourceMissingSite, reconcile::kTargetMissing,
               reconcile::kTargetMissingSite, c, target, b, g);
      } else if (sword(cpu, generation_entry(d, u32(second))) != g) {
        copy(reconcile::kSourceOutdated, reconcile::kSourceOutdatedSite, reconcile::kTargetOutdated,
             reconcile::kTargetOutdatedSite, c, second, b, g);
      }
    }
  }
  r.gpr[3] = u32(status);
}

// ---- Request operations.

// r3 desc, r4 the file number, r5 callback: opening a file queued (its
// status and geometry, then the reads of its header and block headers).
void fn_803ADE4C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 d = r.gpr[3];
  const u32 number = r.gpr[4];
  const u32 cb = r.gpr[5];
  set_mark(cpu);
  const u32 status_record = r.gpr[1] + 72;
  fill(cpu, status_record, {{command::kind, kOpenStatus}, {command::desc, d}, {command::w8, number}});
  if (const i32 result = append_in_batch(cpu, status_record, 0); result < 0) {
    r.gpr[3] = u32(result);
    return;
  }
  const u32 reads_record = r.gpr[1] + 36;
  fill(cpu, reads_record, {{command::kind, kOpenReads}, {command::desc, d}});
  if (const i32 result = append_in_batch(cpu, reads_record, 1); result < 0) {
    r.gpr[3] = u32(result);
    return;
  }
  activate(cpu, kActiveOpen, d, cb, 0);
  r.gpr[3] = 0;
}

// How a segment operation stands: desc, segment, queue or direct mode.
struct SegmentCall {
  Cpu& cpu;
  u32 d;
  u32 i;
  u32 buffer;  // destination or source
  bool queued;
  u32 cb;
};

// Segment i's first logical block, size and block count, and N, as every
// segment operation finds them before it looks at the block map.
struct SegmentPlan {
  u32 f;
  i32 z;
  u32 n;
  i32 N;
};
SegmentPlan plan_segment(const SegmentCall& s) {
  Cpu& cpu = s.cpu;
  SegmentPlan p;
  p.f = first_logical_block(cpu, s.d, s.i);
  p.z = segment_size(cpu, s.d, s.i);
  p.n = blocks_of(geometry(cpu, s.d), s.i, p.z);
  p.N = i32(data_blocks_call(cpu, s.d));
  return p;
}

SegmentCall segment_call(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  return {cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6] != 0, r.gpr[7]};
}

// Direct mode only: false (the operation refuses with -264) while a card
// call of the executor is in flight.
bool may_run(const SegmentCall& s) { return s.queued || guarded_state(s.cpu) != kInFlight; }

// Queue mode: the mark set; direct mode: the file opened (false with the
// open's failure in `result`).
bool begin_transfer(const SegmentCall& s, i32& result) {
  if (s.queued) {
    set_mark(s.cpu);
    return true;
  }
  result = open_file(s.cpu, s.d);
  return result >= 0;
}

// A block's share of the segment's bytes: full blocks carry `length`, the
// last one what is left.
struct Chunk {
  bool full;
  u32 count;
};

// How the segment operations tell a full block (the block's payload length)
// from the last one (the bytes left): unsigned for the mirrored and
// spare-block writes, signed for the plain write and the read.
enum class FullTest : u8 { unsigned_compare, signed_compare };

// Walks the blocks of a segment of z bytes from src: for k while k < n and
// bytes are left, visit(k, bytes, chunk) with the chunk of block k (full:
// length_of(k) bytes, else what is left); false from visit stops the walk
// (and is returned).
template <class LengthOf, class Visit>
bool each_chunk(u32 n, i32 z, u32 src, FullTest test, LengthOf length_of, Visit visit) {
  u32 rem = u32(z);
  u32 p = src;
  for (u32 k = 0; k < n && i32(rem) > 0; ++k) {
    const u32 length = length_of(k);
    const bool full = test == FullTest::unsigned_compare ? rem > length : i32(rem) > i32(length);
    if (!visit(k, p, Chunk{full, full ? length : rem})) return false;
    if (full) {
      rem -= length;
      p += length;
    } else {
      rem = 0;
    }
  }
  return true;
}

// r3 desc, r4 segment, r5 destination, r6 queue mode, r7 callback: one
// segment read; every block of it must be present and of one generation.
// Queue mode queues a block read per block and makes the request active;
// direct mode reads, checks and copies them itself.
void fn_803ADF90(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 592);
  const KeptGprs kept(cpu, 15, 524);
  const SegmentCall s = segment_call(cpu);
  const auto finish = [&](i32 result) { r.gpr[3] = u32(result); };
  if (!may_run(s)) return finish(kExecutorBusy);
  const SegmentPlan plan = plan_segment(s);
  const FrameTable table{cpu, r.gpr[1] + 260};
  for (u32 k = 0; k < plan.n; ++k) table.put(k, -1);
  i32 reference = -1;
  i32 error = 0;
  for (i32 j = 1; j <= plan.N; ++j) {
    const i32 at_block = sword(cpu, map_entry(s.d, u32(j))) - i32(plan.f);
    if (at_block < 0 || at_block >= i32(plan.n)) continue;
    const i32 x = sword(cpu, generation_entry(s.d, u32(j)));
    if (reference < 0) {
      reference = x;
    } else {
      if (x != reference) error = kMixedGenerations;
      if (generation_order(reference, x) > 0) reference = x;
    }
    table.put(u32(at_block), j);
  }
  if (s.i == 0 && sword(cpu, map_entry(s.d, 0)) == 0) {
    table.put(0, 0);
    if (reference >= 0 && sword(cpu, generation_entry(s.d, 0)) != reference) error = kMixedGenerations;
  }
  for (u32 k = 0; k < plan.n; ++k) {
    if (table[k] < 0) {
      error = kBlockMissing;
      break;
    }
  }
  if (error != 0) return finish(error);
  i32 result = 0;
  if (!begin_transfer(s, result)) return finish(result);
  const auto length_of = [&](u32 k) {
    const Geometry g = geometry(cpu, s.d);
    return s.i == 0 && k == 0 ? g.room() : g.payload();
  };
  const bool walked = each_chunk(
      plan.n, plan.z, s.buffer, FullTest::signed_compare, length_of, [&](u32 k, u32 destination, const Chunk& chunk) {
        const Geometry g = geometry(cpu, s.d);
        const u32 j = u32(table[k]);
        if (s.queued) {
          const u32 record = r.gpr[1] + (chunk.full ? 148 : 68);
          fill(cpu, record,
               {{command::kind, kReadBlock},
                {command::desc, s.d},
                {command::w16, j},
                {command::w20, 0},
                {command::w24, destination},
                {command::w28, g.offset(j)},
                {command::w32, chunk.count}});
          result = append_in_batch(cpu, record);
          return result >= 0;
        }
        // A block that fails does not stop the reads.
        const u32 skip = j == 0 ? g.first_header() : 0;
        const u32 buf = word(cpu, s.d + desc::work_buffer);
        if (read_whole_block(cpu, s.d, g.offset(j)) < 0 || decrypt(cpu, buf + skip, g.B - skip) < 0) {
          error = kBlockMissing;
        } else if (chunk.count != 0 && destination != 0) {
          guest_memcpy(cpu, destination, buf + skip + kBlockHeader, chunk.count);
        }
        return true;
      });
  if (!walked) return finish(result);
  if (s.queued) {
    activate(cpu, kActiveRead, s.d, s.cb, s.i);
    return finish(0);
  }
  if (close_file(cpu, s.d) < 0) return finish(kCloseFailed);
  finish(error);
}

// The frame records a segment write builds its commands in: kind 5 for a
// full and a last block, kind 6, kind 1 for a full and a last block.
struct WriteRecords {
  u32 compare_full, compare_last, end_of_compares, write_full, write_last;
};

// Where a segment write's calls sit among its guest calls to each callee:
// the appends, the closes and the direct block writes of each step.
struct WriteSites {
  u32 compare_append, marker_append, free_append, read_append, write_append;
  u32 compare_close, end_close, free_close, write_close;
  u32 free_block, write_block;
};

// Queues the compare of block `logical` (in physical block j) with the
// caller's bytes; false with the ring rolled back when it did not fit.
bool queue_compare(const SegmentCall& s, const WriteRecords& at, u32 site, u32 j, u32 logical, i32 newest, u32 bytes,
                   const Chunk& chunk, i32& result) {
  if (chunk.count == 0) return true;
  Cpu& cpu = s.cpu;
  const u32 record = cpu.regs.gpr[1] + (chunk.full ? at.compare_full : at.compare_last);
  fill(cpu, record,
       {{command::kind, kCompareBlock},
        {command::desc, s.d},
        {command::w16, logical},
        {command::w20, u32(newest)},
        {command::w24, bytes},
        {command::w32, chunk.count},
        {command::w28, geometry(cpu, s.d).offset(j)}});
  result = append_in_batch(cpu, record, site);
  return result >= 0;
}

bool queue_end_of_compares(const SegmentCall& s, const WriteRecords& at, u32 site, i32& result) {
  const u32 record = s.cpu.regs.gpr[1] + at.end_of_compares;
  fill(s.cpu, record, {{command::kind, kEndOfCompares}, {command::desc, s.d}});
  result = append_in_batch(s.cpu, record, site);
  return result >= 0;
}

// Queues the write of block `logical` with generation `generation` into
// physical block j (record at r1 + record_offset).
bool queue_write(const SegmentCall& s, u32 record_offset, u32 site, u32 j, u32 logical, u32 generation, u32 bytes,
                 u32 count, i32& result) {
  Cpu& cpu = s.cpu;
  const u32 record = cpu.regs.gpr[1] + record_offset;
  fill(cpu, record,
       {{command::kind, kWriteBlock},
        {command::desc, s.d},
        {command::w12, j},
        {command::w16, logical},
        {command::w20, generation},
        {command::w24, bytes},
        {command::w32, count},
        {command::w28, geometry(cpu, s.d).offset(j)},
        {command::w8, s.i}});
  result = append_in_batch(cpu, record, site);
  return result >= 0;
}

// Direct mode: fn_803ACC0C for one block (0 same, 1 differs, negative failed).
i32 compare_block_now(const SegmentCall& s, u32 j, u32 logical, i32 newest, u32 bytes, u32 count) {
  return i32(call<at::fn_803ACC0C>(s.cpu, {s.d, j, logical, u32(newest), bytes, count}));
}

// Direct mode: fn_803ACFC0 for one block, recorded in the block map (a
// failed block is unusable).
i32 write_block_now(const SegmentCall& s, u32 site, u32 j, u32 logical, u32 generation, u32 bytes, u32 count) {
  Cpu& cpu = s.cpu;
  const i32 result = i32(call<at::fn_803ACFC0>(cpu, {s.d, j, logical, generation, bytes, count, s.i}, site));
  if (result < 0) {
    mark_unusable(cpu, s.d, j);
  } else {
    set_word(cpu, map_entry(s.d, j), logical);
    set_word(cpu, generation_entry(s.d, j), generation);
  }
  return result;
}

// Frees a surplus stale copy: queued as a kind-1 command, or written empty
// at once (its block-map entries freed whatever the write gave).
bool free_copy(const SegmentCall& s, u32 record_offset, const WriteSites& sites, u32 j, i32& result) {
  Cpu& cpu = s.cpu;
  if (s.queued) {
    const u32 record = cpu.regs.gpr[1] + record_offset;
    fill(cpu, record,
         {{command::kind, kWriteBlock},
          {command::desc, s.d},
          {command::w12, j},
          {command::w16, kNoLogicalBlock},
          {command::w20, 0},
          {command::w24, 0},
          {command::w32, 0},
          {command::w28, geometry(cpu, s.d).offset(j)},
          {command::w8, s.i}});
    result = append_in_batch(cpu, record, sites.free_append);
    return result >= 0;
  }
  const i32 written = i32(call<at::fn_803ACFC0>(cpu, {s.d, j, kNoLogicalBlock, 0, 0, 0, s.i}, sites.free_block));
  mark_unusable(cpu, s.d, j);
  if (written >= 0) return true;
  close_file(cpu, s.d, sites.free_close);
  result = written;
  return false;
}

u32 next_generation(i32 newest) { return u32(newest + 1) & 0xFF; }

// The frame of an operation: r1 lowered and the registers it keeps saved,
// both back on every return.
struct OperationFrame {
  rt::Frame frame;
  KeptGprs kept;
  OperationFrame(Cpu& cpu, u32 size, u32 first, u32 offset)
      : frame(rt::frame_enter(cpu, size)), kept(cpu, first, offset) {}
};

void clear_lists(u32 n, const FrameTable& a, const FrameTable& b) {
  for (u32 k = 0; k < n; ++k) {
    a.put(k, -1);
    b.put(k, -1);
  }
}

// The compare phase over the copies of a segment that is whole: queue mode
// queues the compares and the end marker; direct mode compares at once and
// stops at the first difference. Gives what the write does next: go on
// writing (nullopt), or return the given result (1 when every block matched
// in direct mode; the file is then closed).
template <class LengthOf>
std::optional<i32> compare_copies(const SegmentCall& s, const SegmentPlan& plan,
                                  std::initializer_list<const FrameTable*> copies, i32 newest, FullTest test,
                                  LengthOf length_of, const WriteRecords& records, const WriteSites& sites) {
  Cpu& cpu = s.cpu;
  i32 result = 0;
  bool differs = false;
  for (const FrameTable* copy : copies) {
    const bool walked =
        each_chunk(plan.n, plan.z, s.buffer, test, length_of, [&](u32 k, u32 bytes, const Chunk& chunk) {
          const u32 j = u32((*copy)[k]);
          if (s.queued)
            return queue_compare(s, records, sites.compare_append, j, plan.f + k, newest, bytes, chunk, result);
          result = compare_block_now(s, j, plan.f + k, newest, bytes, chunk.count);
          differs = result > 0;
          return result == 0;
        });
    if (!walked) break;
  }
  if (result < 0) {
    if (!s.queued) close_file(cpu, s.d, sites.compare_close);
    return result;
  }
  if (s.queued) {
    if (!queue_end_of_compares(s, records, sites.marker_append, result)) return result;
    return std::nullopt;
  }
  if (differs) return std::nullopt;
  return close_file(cpu, s.d, sites.end_close) < 0 ? kCloseFailed : kUnchanged;
}

// How a segment write writes one copy: its full-block test, its records,
// and (plain writes) the records of the read of physical block 0 queued
// before that block's write (0: none).
struct CopyWrite {
  FullTest test;
  u32 write_full, write_last;
  u32 read_full, read_last;
};

// The caller's bytes written with `generation` into the physical blocks of
// `blocks` (a -1 is passed over): queued, or at once with the block map
// kept. False with `result` set: the rolled-back append, or (the file
// closed) the failed write's result or `direct_failure` in its place.
template <class LengthOf>
bool write_copy(const SegmentCall& s, const SegmentPlan& plan, const FrameTable& blocks, u32 generation,
                const CopyWrite& how, const WriteSites& sites, LengthOf length_of, std::optional<i32> direct_failure,
                i32& result) {
  Cpu& cpu = s.cpu;
  return each_chunk(plan.n, plan.z, s.buffer, how.test, length_of, [&](u32 k, u32 bytes, const Chunk& chunk) {
    const i32 j = blocks[k];
    if (j < 0) return true;
    if (s.queued) {
      if (j == 0 && how.read_full != 0) {
        const u32 record = cpu.regs.gpr[1] + (chunk.full ? how.read_full : how.read_last);
        fill(cpu, record,
             {{command::kind, kReadBlock},
              {command::desc, s.d},
              {command::w16, 0},
              {command::w20, 0},
              {command::w24, 0},
              {command::w32, 0},
              {command::w28, geometry(cpu, s.d).offset(0)}});
        append(cpu, record, sites.read_append);
      }
      return queue_write(s, chunk.full ? how.write_full : how.write_last, sites.write_append, u32(j), plan.f + k,
                         generation, bytes, chunk.count, result);
    }
    const i32 written = write_block_now(s, sites.write_block, u32(j), plan.f + k, generation, bytes, chunk.count);
    if (written >= 0) return true;
    close_file(cpu, s.d, sites.write_close);
    result = direct_failure.value_or(written);
    return false;
  });
}

// The blocks of a segment of the spare-block and plain writes, as physical
// blocks 1 to N show them: the current copy (current[logical] = the highest
// block holding it) and the newest generation among it, the segment's own
// stale copies and the other free blocks, in ascending order. For a plain
// segment 0 a block other than physical block 0 that claims logical block 0
// is a stale copy too.
struct Blocks {
  i32 newest;
  u32 stale = 0;   // entries of the stale list
  u32 spares = 0;  // entries of the spare list
};
Blocks find_blocks(const SegmentCall& s, const SegmentPlan& plan, i32 newest, bool zero_is_stale,
                   const FrameTable& current, const FrameTable& stale, const FrameTable& spares) {
  Cpu& cpu = s.cpu;
  Blocks found{newest};
  for (i32 j = 1; j <= plan.N; ++j) {
    const i32 v = sword(cpu, map_entry(s.d, u32(j)));
    if (v >= 0) {
      const i32 p = v - i32(plan.f);
      if (zero_is_stale && p == 0) {
        stale.put(found.stale++, j);
      } else if (p >= 0 && p < i32(plan.n)) {
        const i32 x = sword(cpu, generation_entry(s.d, u32(j)));
        if (generation_order(found.newest, x) < 0) found.newest = x;
        current.put(u32(p), j);
      }
    } else if (const i32 p = -(v + i32(plan.f)); p >= 0 && p < i32(plan.n)) {
      stale.put(found.stale++, j);
    } else {
      spares.put(found.spares++, j);
    }
  }
  return found;
}

// Whether every block of `blocks` is present with generation `newest`.
bool of_generation(Cpu& cpu, u32 d, u32 n, const FrameTable& blocks, i32 newest) {
  for (u32 k = 0; k < n; ++k)
    if (blocks[k] < 0 || sword(cpu, generation_entry(d, u32(blocks[k]))) != newest) return false;
  return true;
}

// r3 desc, r4 segment, r5 source, r6 queue mode, r7 callback: a mirrored
// segment saved: both copies of every block compared when both are whole
// and of the newest generation, then rewritten in place with the next one
// (first copies, then second copies); a missing copy takes a free block.
void fn_803AE7F8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const OperationFrame frame(cpu, 1272, 14, 1200);
  const SegmentCall s = segment_call(cpu);
  const u32 sp = r.gpr[1];
  const u32 result_word = sp + 1196;
  set_word(cpu, sp + 1192, s.cb);
  set_word(cpu, result_word, 0u);
  const auto finish = [&](i32 result) { r.gpr[3] = u32(result); };
  if (!may_run(s)) return finish(kExecutorBusy);
  const SegmentPlan plan = plan_segment(s);
  const FrameTable first{cpu, sp + 424};
  const FrameTable second{cpu, sp + 680};
  const FrameTable free_blocks{cpu, sp + 936};
  clear_lists(plan.n, first, second);
  i32 newest = -1;
  u32 free_count = 0;
  for (i32 j = 1; j <= plan.N; ++j) {
    const i32 v = sword(cpu, map_entry(s.d, u32(j)));
    if (v < 0) {
      free_blocks.put(free_count++, j);
      continue;
    }
    const i32 p = v - i32(plan.f);
    if (p < 0 || p >= i32(plan.n)) continue;
    const i32 x = sword(cpu, generation_entry(s.d, u32(j)));
    if (generation_order(newest, x) < 0) newest = x;
    (first[u32(p)] < 0 ? first : second).put(u32(p), j);
  }
  // Whole: both copies of every block, in turn, of the newest generation.
  bool whole = true;
  for (u32 k = 0; k < plan.n && whole; ++k)
    whole = first[k] >= 0 && sword(cpu, generation_entry(s.d, u32(first[k]))) == newest && second[k] >= 0 &&
            sword(cpu, generation_entry(s.d, u32(second[k]))) == newest;
  for (u32 k = 0; k < plan.n; ++k) {
    if (first[k] < 0) {
      if (free_count == 0) return finish(kRefused);
      first.put(k, free_blocks[--free_count]);
    }
    if (second[k] < 0) {
      if (free_count == 0) {
        set_word(cpu, result_word, kCopyMissing);
      } else {
        second.put(k, free_blocks[--free_count]);
      }
    }
  }
  i32 result = 0;
  if (!begin_transfer(s, result)) return finish(result);
  constexpr WriteRecords records{292, 252, 356, 172, 92};
  constexpr CopyWrite how{FullTest::unsigned_compare, records.write_full, records.write_last, 0, 0};
  constexpr WriteSites sites{.compare_append = 0,
                             .marker_append = 1,
                             .free_append = 0,
                             .read_append = 0,
                             .write_append = 2,
                             .compare_close = 0,
                             .end_close = 1,
                             .free_close = 0,
                             .write_close = 3,
                             .free_block = 0,
                             .write_block = 0};
  constexpr u32 kFinalClose = 2;
  const auto length_of = [&](u32) { return geometry(cpu, s.d).payload(); };
  if (whole) {
    if (const std::optional<i32> done =
            compare_copies(s, plan, {&first, &second}, newest, how.test, length_of, records, sites))
      return finish(*done);
  }
  const u32 generation = next_generation(newest);
  if (!write_copy(s, plan, first, generation, how, sites, length_of, kMixedGenerations, result) ||
      !write_copy(s, plan, second, generation, how, sites, length_of, kCopyMissing, result))
    return finish(result);
  const i32 outcome = sword(cpu, result_word);
  if (s.queued) {
    activate(cpu, kActiveMirrored, s.d, s.cb, s.i);
    return finish(outcome);
  }
  if (close_file(cpu, s.d, kFinalClose) < 0) return finish(outcome != 0 ? outcome : kCloseFailed);
  finish(outcome);
}

// The frame lists of the spare-block and plain writes: the current copy,
// the stale copies (the spare-block write's targets), the spare blocks.
struct CopyLists {
  FrameTable current, stale, spares;
  CopyLists(Cpu& cpu, u32 sp) : current{cpu, sp + 512}, stale{cpu, sp + 768}, spares{cpu, sp + 1024} {}
};

// The first steps of the spare-block and plain writes: the executor state
// checked (direct mode), the segment planned, the mark set or the file
// opened, the lists cleared; false with the refusal in `result`.
bool start_copy_write(const SegmentCall& s, const CopyLists& lists, SegmentPlan& plan, i32& result) {
  if (!may_run(s)) {
    result = kExecutorBusy;
    return false;
  }
  plan = plan_segment(s);
  if (!begin_transfer(s, result)) return false;
  clear_lists(plan.n, lists.current, lists.stale);
  return true;
}

// A spare-block or plain write from its first steps: its result.
template <class Body>
i32 copy_write(Cpu& cpu, Body body) {
  const SegmentCall s = segment_call(cpu);
  const CopyLists lists{cpu, cpu.regs.gpr[1]};
  SegmentPlan plan;
  if (i32 result = 0; !start_copy_write(s, lists, plan, result)) return result;
  return body(s, lists, plan);
}

// r3 desc, r4 segment, r5 source, r6 queue mode, r7 callback: a segment of
// spare blocks saved as a new copy with the next generation, into the
// segment's stale copies first, then spare blocks (from the end of their
// list), and only then over the current copy; stale copies beyond the need
// are freed. Direct mode marks the old copy stale at the end.
i32 save_spare_copy(const SegmentCall& s, const CopyLists& lists, const SegmentPlan& plan) {
  Cpu& cpu = s.cpu;
  const FrameTable& current = lists.current;
  const FrameTable& targets = lists.stale;
  const FrameTable& spares = lists.spares;
  i32 result = 0;
  const Blocks found = find_blocks(s, plan, -1, false, current, targets, spares);
  constexpr WriteRecords records{392, 352, 452, 192, 112};
  constexpr CopyWrite how{FullTest::unsigned_compare, records.write_full, records.write_last, 0, 0};
  constexpr u32 kFreeRecord = 272;
  constexpr WriteSites sites{.compare_append = 1,
                             .marker_append = 2,
                             .free_append = 0,
                             .read_append = 0,
                             .write_append = 3,
                             .compare_close = 0,
                             .end_close = 1,
                             .free_close = 2,
                             .write_close = 5,
                             .free_block = 0,
                             .write_block = 1};
  constexpr u32 kFinalClose = 3;
  constexpr u32 kRefusedClose = 4;
  const auto length_of = [&](u32) { return geometry(cpu, s.d).payload(); };
  if (of_generation(cpu, s.d, plan.n, current, found.newest)) {
    if (const std::optional<i32> done =
            compare_copies(s, plan, {&current}, found.newest, how.test, length_of, records, sites))
      return *done;
  }
  // The targets: the stale copies (those beyond the need freed), then the
  // spare blocks, then the current copy's own blocks.
  u32 t = found.stale;
  if (t > plan.n) {
    for (u32 k = plan.n; k < t; ++k)
      if (!free_copy(s, kFreeRecord, sites, u32(targets[k]), result)) return result;
  } else if (t < plan.n) {
    for (u32 spare = found.spares; t < plan.n && spare > 0;) targets.put(t++, spares[--spare]);
    for (u32 k = 0; k < plan.n && t < plan.n; ++k) {
      if (current[k] < 0) continue;
      targets.put(t++, current[k]);
      current.put(k, -1);
    }
    if (t < plan.n) {
      if (!s.queued) close_file(cpu, s.d, kRefusedClose);
      return kRefused;
    }
  }
  if (!write_copy(s, plan, targets, next_generation(found.newest), how, sites, length_of, std::nullopt, result))
    return result;
  if (s.queued) {
    activate(cpu, kActiveSpare, s.d, s.cb, s.i);
    return 0;
  }
  for (u32 k = 0; k < plan.n; ++k)
    if (const i32 j = current[k]; j >= 0) set_word(cpu, map_entry(s.d, u32(j)), -sword(cpu, map_entry(s.d, u32(j))));
  return close_file(cpu, s.d, kFinalClose) < 0 ? kCloseFailed : 0;
}

void fn_803AF3F0(Cpu& cpu) {
  const OperationFrame frame(cpu, 1352, 14, 1280);
  cpu.regs.gpr[3] = u32(copy_write(cpu, save_spare_copy));
}

// r3 desc, r4 segment, r5 source, r6 queue mode, r7 callback: a plain
// segment saved in place: a missing block takes one of the segment's stale
// copies or a spare block; the blocks compared when the copy is whole and of
// one generation; leftover stale copies freed; every block rewritten with
// the next generation. Logical block 0 always lives in physical block 0,
// which is read before it is written (queue mode: a kind-2 command).
i32 save_plain_copy(const SegmentCall& s, const CopyLists& lists, const SegmentPlan& plan) {
  Cpu& cpu = s.cpu;
  constexpr u32 kRefusedClose = 0;
  constexpr u32 kFinalClose = 5;
  const FrameTable& current = lists.current;
  const FrameTable& stale = lists.stale;
  const FrameTable& spares = lists.spares;
  i32 result = 0;
  i32 newest = -1;
  bool whole = true;
  if (s.i == 0) {
    // Logical block 0 is physical block 0's, whatever the map says.
    if (sword(cpu, map_entry(s.d, 0)) == 0) {
      newest = sword(cpu, generation_entry(s.d, 0));
    } else {
      whole = false;
    }
    current.put(0, 0);
  }
  Blocks found = find_blocks(s, plan, newest, s.i == 0, current, stale, spares);
  for (u32 k = 0; k < plan.n; ++k) {
    if (current[k] >= 0) continue;
    whole = false;
    if (found.stale > 0) {
      current.put(k, stale[--found.stale]);
      stale.put(found.stale, -1);
    } else if (found.spares > 0) {
      current.put(k, spares[--found.spares]);
      spares.put(found.spares, -1);
    } else {
      if (!s.queued) close_file(cpu, s.d, kRefusedClose);
      return kRefused;
    }
  }
  constexpr WriteRecords records{392, 352, 452, 192, 112};
  constexpr CopyWrite how{FullTest::signed_compare, records.write_full, records.write_last, 232, 152};
  constexpr u32 kFreeRecord = 272;
  constexpr WriteSites sites{.compare_append = 0,
                             .marker_append = 1,
                             .free_append = 2,
                             .read_append = 3,
                             .write_append = 4,
                             .compare_close = 1,
                             .end_close = 2,
                             .free_close = 3,
                             .write_close = 4,
                             .free_block = 0,
                             .write_block = 1};
  const auto length_of = [&](u32 k) {
    const Geometry g = geometry(cpu, s.d);
    return plan.f + k == 0 ? g.room() : g.payload();
  };
  if (whole && of_generation(cpu, s.d, plan.n, current, found.newest)) {
    if (const std::optional<i32> done =
            compare_copies(s, plan, {&current}, found.newest, how.test, length_of, records, sites))
      return *done;
  }
  while (found.stale > 0)
    if (!free_copy(s, kFreeRecord, sites, u32(stale[--found.stale]), result)) return result;
  if (!write_copy(s, plan, current, next_generation(found.newest), how, sites, length_of, std::nullopt, result))
    return result;
  if (s.queued) {
    activate(cpu, kActivePlain, s.d, s.cb, s.i);
    return 0;
  }
  return close_file(cpu, s.d, kFinalClose) < 0 ? kCloseFailed : 0;
}

void fn_803B0120(Cpu& cpu) {
  const OperationFrame frame(cpu, 1352, 14, 1280);
  cpu.regs.gpr[3] = u32(copy_write(cpu, save_plain_copy));
}

// ---- Header, whole-file and descriptor operations.

// r3 desc, r4 banner image, r5 icon images, r6 new file, r7 queue mode: the
// header blocks (comment, banner, icons and the checksum table of the
// header blocks behind them) written. An existing file's header is compared
// first (queue mode: a compare per header block and the end marker); r3 = 0,
// 1 in direct mode when the card already holds this header, or a failure.
void fn_803B0E9C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 360);
  const KeptGprs kept(cpu, 21, 316);
  const u32 d = r.gpr[3];
  const u32 banner_image = r.gpr[4];
  const u32 icon_images = r.gpr[5];
  const bool new_file = r.gpr[6] != 0;
  const bool queued = r.gpr[7] != 0;
  const u32 sp = r.gpr[1];
  const auto finish = [&](i32 result) { r.gpr[3] = u32(result); };
  set_word(cpu, d + desc::header_bytes, call<at::tul_803AC340>(cpu, {d + desc::icon_info}));
  if (!new_file) {
    if (queued) {
      for (u32 k = 0; k < geometry(cpu, d).header_blocks(); ++k) {
        fill(cpu, sp + 52,
             {{command::kind, kCompareHeader},
              {command::desc, d},
              {command::w8, k},
              {command::w12, banner_image},
              {command::w16, icon_images}});
        if (const i32 appended = append(cpu, sp + 52, 0); appended < 0) return finish(appended);
      }
      fill(cpu, sp + 224, {{command::kind, kEndOfCompares}, {command::desc, d}});
      if (const i32 appended = append(cpu, sp + 224, 1); appended < 0) return finish(appended);
    } else {
      const i32 compared = i32(call<at::fn_803ACD58>(cpu, {d, banner_image, icon_images}));
      if (compared < 0) return finish(compared);
      if (compared == 0) return finish(kUnchanged);
    }
  }
  if (queued) {
    for (u32 k = 0; k < geometry(cpu, d).header_blocks(); ++k) {
      const Geometry g = geometry(cpu, d);
      if (k + 1 == g.header_blocks()) {
        // The last header block also carries physical block 0: a new file's
        // is cleared, an existing file's read before it is built.
        i32 appended;
        if (new_file) {
          fill(cpu, sp + 188,
               {{command::kind, kClearBytes},
                {command::desc, d},
                {command::w8, 0},
                {command::w16, 0},
                {command::w20, 0},
                {command::w24, word(cpu, d + desc::work_buffer)},
                {command::w28, 0},
                {command::w32, g.B}});
          appended = append(cpu, sp + 188, 2);
        } else {
          fill(cpu, sp + 148,
               {{command::kind, kReadBlock},
                {command::desc, d},
                {command::w16, u32(-1)},
                {command::w20, 0},
                {command::w24, 0},
                {command::w28, g.B * k},
                {command::w32, segment_size(cpu, d, 0) >= 1 ? 1u : 0u}});
          appended = append(cpu, sp + 148, 4);
        }
        if (appended < 0) return finish(appended);
      }
      fill(cpu, sp + 104,
           {{command::kind, kWriteHeader},
            {command::desc, d},
            {command::w8, k},
            {command::w12, banner_image},
            {command::w16, icon_images}});
      if (const i32 appended = append(cpu, sp + 104, 3); appended < 0) return finish(appended);
    }
    return finish(0);
  }
  const Geometry g = geometry(cpu, d);
  const u32 buf = word(cpu, d + desc::work_buffer);
  // Each step has its own guest call sites in the block that holds physical
  // block 0 and in the others; the banner's copy has one per format.
  const auto prepare = [&](u32 k, bool first) {
    if (new_file) {
      guest_memset(cpu, buf, 0, g.B, first ? 1 : 2);
      return 0;
    }
    return read_whole_block(cpu, d, g.B * k, first ? 0 : 1);
  };
  if (g.H + 48 < g.B) {
    if (const i32 read = prepare(0, true); read < 0) return finish(read);
  }
  guest_memcpy(cpu, buf, d + desc::comment, desc::kCommentBytes, 0);
  u32 p = desc::kCommentBytes;
  if (const u8 format = rt::read8(cpu, d + desc::icon_info); banner_bytes(format) != 0) {
    guest_memcpy(cpu, buf + desc::kCommentBytes, banner_image, banner_bytes(format), format == 2 ? 1 : 4);
    p += banner_bytes(format);
  }
  const u32 table = sp + 260;
  guest_memset(cpu, table, 0, kTableBytes, 0);
  u32 t = 0;
  u32 k = 0;
  i32 rem = i32(g.H - p);
  u32 source = icon_images;
  while (rem >= 0) {
    if (p + u32(rem) <= g.B) {
      guest_memcpy(cpu, buf + p, source, u32(rem), 2);
      p += u32(rem);
      checksum(cpu, buf, p, table + t, 0);
      guest_memcpy(cpu, buf + p, table, kTableBytes, 3);
      rem = -1;
      if (const i32 written = write_whole_block(cpu, d, g.B * k, 0); written < 0) return finish(written);
      t += kDigestBytes;
      ++k;
    } else {
      const u32 n = g.B - p;
      guest_memcpy(cpu, buf + p, source, n, 5);
      checksum(cpu, buf, g.B, table + t, 1);
      source += n;
      rem -= i32(n);
      if (const i32 written = write_whole_block(cpu, d, g.B * k, 1); written < 0) return finish(written);
      p = 0;
      t += kDigestBytes;
      ++k;
      if (rem + 48 < i32(g.H)) {
        if (const i32 read = prepare(k, false); read < 0) return finish(read);
      }
    }
  }
  finish(0);
}

// The frame records of fn_803B1338, one pair (kind 2, kind 1) per place
// that writes a block (the kind-2 record is used for physical block 0 only).
namespace all_blocks {
struct Place {
  u32 read, write;
};
constexpr Place kFirstEmpty{864, 824};  // physical block 0, segment 0 without a buffer
constexpr Place kFirst{784, 744};
constexpr Place kSegmentZeroEmpty{704, 664};  // further blocks of segment 0
constexpr Place kSegmentZero{624, 584};
constexpr Place kSegmentEmpty{544, 504};  // segments 1 to 8
constexpr Place kSegment{464, 424};
constexpr u32 kSpare = 344;
constexpr Place kSecondCopyEmpty{304, 264};
constexpr Place kSecondCopy{224, 184};
// Where each place's calls sit among the guest's calls to fn_803AC168 (the
// read and the write appended) and to fn_803ACFC0; the further blocks of
// segment 0 never reach physical block 0, so their read has no site.
struct Sites {
  u32 read, write, block;
};
constexpr Sites kSegmentSites{0, 1, 2};
constexpr Sites kFirstSites{2, 3, 0};
constexpr Sites kSegmentZeroSites{rt::kSoleSite, 4, 1};
constexpr Sites kSecondCopySites{5, 6, 4};
constexpr u32 kSpareAppendSite = 7;
constexpr u32 kSpareBlockSite = 3;
}  // namespace all_blocks

// The writer of every data block of a new file, in one of its modes.
struct AllBlocks {
  Cpu& cpu;
  u32 d;
  bool queued;
  u32 sp;

  // One block written (direct) or queued: physical block j under logical
  // block L, from segment i's buffer at `used` (none: an empty payload).
  i32 write(u32 j, u32 logical, u32 i, u32& used, all_blocks::Place buffered, all_blocks::Place empty,
            all_blocks::Sites sites) {
    const Geometry g = geometry(cpu, d);
    const u32 buffer = word(cpu, d + desc::segment_buffer + 4 * i);
    const all_blocks::Place at = buffer != 0 ? buffered : empty;
    u32 source = 0;
    u32 length = 0;
    if (buffer != 0) {
      source = buffer + used;
      length = j == 0 ? g.room() : g.payload();
      used += length;
    }
    if (!queued) return i32(call<at::fn_803ACFC0>(cpu, {d, j, logical, 0, source, length, i}, sites.block));
    if (j == 0) {
      if (logical != 0) return kRefused;
      fill(cpu, sp + at.read,
           {{command::kind, kReadBlock},
            {command::desc, d},
            {command::w16, 0},
            {command::w20, 0},
            {command::w24, 0},
            {command::w28, g.offset(0)},
            {command::w32, 0}});
      append(cpu, sp + at.read, sites.read);
    }
    fill(cpu, sp + at.write,
         {{command::kind, kWriteBlock},
          {command::desc, d},
          {command::w8, i},
          {command::w12, j},
          {command::w16, logical},
          {command::w20, 0},
          {command::w24, source},
          {command::w28, g.offset(j)},
          {command::w32, length}});
    return append(cpu, sp + at.write, sites.write);
  }

  // write() with the block map kept in direct mode; false with the failure.
  bool written(u32 j, u32 logical, u32 i, u32& used, all_blocks::Place buffered, all_blocks::Place empty,
               all_blocks::Sites sites, i32& result) {
    result = write(j, logical, i, used, buffered, empty, sites);
    if (queued) return result >= 0;
    if (result >= 0) {
      set_word(cpu, map_entry(d, j), logical);
      set_word(cpu, generation_entry(d, j), 0u);
      return true;
    }
    mark_unusable(cpu, d, j);
    return false;
  }
};

// r3 desc, r4 queue mode: every data block of a newly created file: segment
// 0 from physical block 0 on, segments 1 to 8, the spare blocks, then the
// second copies of the mirrored segments, each in the next physical block,
// generation 0. r3 = 0 or the first failure.
void fn_803B1338(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 1040);
  const KeptGprs kept(cpu, 17, 980);
  r.gpr[31] = r.gpr[3];
  r.gpr[21] = r.gpr[4];
  AllBlocks all{cpu, r.gpr[31], r.gpr[21] != 0, r.gpr[1]};
  const u32 d = all.d;
  const auto finish = [&](i32 result) { r.gpr[3] = u32(result); };
  const auto blocks = [&](u32 i) { return blocks_of(geometry(cpu, d), i, segment_size(cpu, d, i)); };
  u32& spare = r.gpr[20];
  u32& logical = r.gpr[29];
  u32& physical = r.gpr[30];
  spare = 0;
  logical = 1;
  physical = 1;
  i32 result = 0;
  if (const u32 n0 = blocks(0); n0 != 0) {
    u32 used = 0;
    result = all.write(0, 0, 0, used, all_blocks::kFirst, all_blocks::kFirstEmpty, all_blocks::kFirstSites);
    if (all.queued ? result < 0 : result < 0 && result != kDamaged) {
      if (!all.queued) mark_unusable(cpu, d, 0);
      return finish(result);
    }
    for (u32 b = 1; b < n0; ++b, ++logical, ++physical)
      if (!all.written(physical, logical, 0, used, all_blocks::kSegmentZero, all_blocks::kSegmentZeroEmpty,
                       all_blocks::kSegmentZeroSites, result))
        return finish(result);
  }
  for (u32 i = 1; i < desc::kSegments; ++i) {
    const u32 n = blocks(i);
    if (i32(n) < 1) continue;
    u32 used = 0;
    for (u32 b = 0; b < n; ++b, ++logical, ++physical)
      if (!all.written(physical, logical, i, used, all_blocks::kSegment, all_blocks::kSegmentEmpty,
                       all_blocks::kSegmentSites, result))
        return finish(result);
    const i32 kind = sword(cpu, d + desc::segment_kind + 4 * i);
    if (kind == 2 && i32(spare) < 1) spare = 1;
    if (kind == 1 && i32(spare) < i32(n)) spare = n;
  }
  for (u32 b = 0; b < spare; ++b, ++physical) {
    const Geometry g = geometry(cpu, d);
    if (all.queued) {
      const u32 record = r.gpr[1] + all_blocks::kSpare;
      fill(cpu, record,
           {{command::kind, kWriteBlock},
            {command::desc, d},
            {command::w8, kSpareSegment},
            {command::w12, physical},
            {command::w16, kNoLogicalBlock},
            {command::w20, 0},
            {command::w24, 0},
            {command::w28, g.offset(physical)},
            {command::w32, 0}});
      if (const i32 appended = append(cpu, record, all_blocks::kSpareAppendSite); appended < 0) return finish(appended);
    } else {
      const i32 written = i32(call<at::fn_803ACFC0>(cpu, {d, physical, kNoLogicalBlock, 0, 0, 0, kSpareSegment},
                                                    all_blocks::kSpareBlockSite));
      mark_unusable(cpu, d, physical);
      if (written < 0) return finish(written);
    }
  }
  u32 counter = segment_size(cpu, d, 0) >= 1 ? blocks(0) : 1;
  for (u32 i = 1; i < desc::kSegments; ++i) {
    const u32 n = blocks(i);
    if (i32(n) < 1) continue;
    switch (sword(cpu, d + desc::segment_kind + 4 * i)) {
      case 0: {
        u32 used = 0;
        for (u32 b = 0; b < n; ++b, ++counter, ++physical)
          if (!all.written(physical, counter, i, used, all_blocks::kSecondCopy, all_blocks::kSecondCopyEmpty,
                           all_blocks::kSecondCopySites, result))
            return finish(result);
        break;
      }
      case 1:
      case 2:
      case 3: counter += n; break;
      default: break;
    }
  }
  finish(0);
}

// The last command of a create or status batch, the status write, and the
// request made active; `site` numbers its append among the caller's.
i32 end_with_status(Cpu& cpu, u32 d, u32 record, u32 kind, u32 cb, u32 site = rt::kSoleSite) {
  fill(cpu, record, {{command::kind, kWriteStatus}, {command::desc, d}});
  if (const i32 appended = append_in_batch(cpu, record, site); appended < 0) return appended;
  activate(cpu, kind, d, cb, 0);
  return 0;
}

// The header queued (fn_803B0E9C in queue mode), the batch rolled back when
// it fails.
i32 queue_header(Cpu& cpu, u32 d, u32 banner_image, u32 icon_images, u32 new_file) {
  const i32 result = i32(call<at::fn_803B0E9C>(cpu, {d, banner_image, icon_images, new_file, 1}));
  return result < 0 ? rolled_back(cpu, result) : result;
}

i32 queue_create(Cpu& cpu, u32 sp, u32 d, u32 name, u32 banner_image, u32 icon_images, u32 cb) {
  set_mark(cpu);
  const u32 blocks = call<at::tul_803B2674>(cpu, {d});
  fill(cpu, sp + 76,
       {{command::kind, kCreateFile},
        {command::desc, d},
        {command::w8, name},
        {command::w12, blocks * word(cpu, d + desc::block_size)}});
  if (const i32 appended = append_in_batch(cpu, sp + 76, 0); appended < 0) return appended;
  if (const i32 x = queue_header(cpu, d, banner_image, icon_images, 1); x < 0) return x;
  if (const i32 x = i32(call<at::fn_803B1338>(cpu, {d, 1})); x < 0) return rolled_back(cpu, x);
  return end_with_status(cpu, d, sp + 40, kActiveCreate, cb, 1);
}

// r3 desc, r4 file name, r5 banner image, r6 icon images, r7 callback: a
// new file's creation queued: created at its size, its header, every data
// block, its status.
void fn_803B1F78(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 136);
  r.gpr[3] = u32(queue_create(cpu, r.gpr[1], r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], r.gpr[7]));
}

i32 queue_status_update(Cpu& cpu, u32 sp, u32 d, u32 banner_image, u32 icon_images, u32 cb) {
  set_mark(cpu);
  if (const i32 x = queue_header(cpu, d, banner_image, icon_images, 0); x < 0) return x;
  return end_with_status(cpu, d, sp + 32, kActiveStatus, cb);
}

// r3 desc, r4 banner image, r5 icon images, r6 callback: an existing file's
// header (when it changed) and status rewritten, queued.
void fn_803B21E8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  r.gpr[3] = u32(queue_status_update(cpu, r.gpr[1], r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6]));
}

// The unit reset: both rings empty, the executor drained.
void tul_803B2374(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  set_word(cpu, at::tul_804D7990, 0u);
  set_word(cpu, at::tul_804D7994, 0u);
  guest_memset(cpu, at::requests, 0, request::kBytes * request::kRing);
  set_word(cpu, at::curr_head, 0u);
  set_word(cpu, at::curr_tail, 0u);
  set_word(cpu, at::tul_804D799C, kDrained);
  for (u32 i = 0; i < command::kRing; ++i) set_word(cpu, command_at(i) + command::kind, 0u);
  set_word(cpu, at::curr_result, 0u);
}

// r3 desc, r4 channel, r5 block size, r6 work buffer: a descriptor cleared
// and seeded (no file number yet).
void tul_803B24E4(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 d = r.gpr[3];
  const u32 channel = r.gpr[4];
  const u32 block_size = r.gpr[5];
  const u32 buffer = r.gpr[6];
  guest_memset(cpu, d, 0, desc::kBytes);
  set_word(cpu, d + desc::file_number, -1);
  set_word(cpu, d + desc::channel, channel);
  set_word(cpu, d + desc::block_size, block_size);
  set_word(cpu, d + desc::work_buffer, buffer);
}

// A request posted at the write index: false when the ring is full (the
// indices equal and that slot in use). The kind goes first, the callback
// last; words not given keep their values.
bool post_request(Cpu& cpu, u32 kind, u32 d, std::initializer_list<Field> arguments, u32 callback) {
  const u32 rd = word(cpu, at::tul_804D7990);
  const u32 wr = word(cpu, at::tul_804D7994);
  if (rd == wr && word(cpu, request_at(rd) + request::kind) != 0) return false;
  const u32 q = request_at(wr);
  set_word(cpu, q + request::kind, kind);
  set_word(cpu, q + request::desc, d);
  fill(cpu, q, arguments);
  set_word(cpu, q + request::callback, callback);
  set_word(cpu, at::tul_804D7994, next_index(wr, request::kRing));
  return true;
}

// r3 desc, r4 file name, r5 callback: the named file opened and closed to
// learn its number, then its opening requested. r3 = 0, -265, or the
// negative result of the open or the file number.
void tul_803B2550(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 56, 26, 32);
  r.gpr[30] = r.gpr[3];
  r.gpr[26] = r.gpr[4];
  r.gpr[31] = r.gpr[5];
  r.gpr[29] = at::active_requests;
  r.gpr[28] = 0;
  r.gpr[27] = word(cpu, r.gpr[30] + desc::channel);
  const u32 d = r.gpr[30];
  i32 result = card_call<at::CARDOpen>(cpu, {r.gpr[27], r.gpr[26], d + desc::file_record});
  if (result >= 0) {
    r.gpr[28] = word(cpu, d + desc::record_file_number);
    result = i32(r.gpr[28]);
    if (result >= 0) {
      close_file(cpu, d);
      result = post_request(cpu, 5, d, {{request::arg1, r.gpr[28]}}, r.gpr[31]) ? 0 : kRingFull;
    }
  }
  r.gpr[3] = u32(result);
  leave_saved_frame(cpu, frame);
}

// r3 desc: r3 = the file's size in blocks (header blocks and every physical
// block), with the header bytes refreshed from the icon information.
void tul_803B2674(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 d = r.gpr[3];
  set_word(cpu, d + desc::header_bytes, call<at::tul_803AC340>(cpu, {d + desc::icon_info}));
  const u32 header_blocks = geometry(cpu, d).header_blocks();
  r.gpr[3] = header_blocks + data_blocks_call(cpu, d);
}

// r3 desc, r4 r5 r6 the comment, banner and icon destinations, r7 callback:
// the header's reads queued, one per header block.
void fn_803B26CC(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 d = r.gpr[3];
  const u32 comment = r.gpr[4];
  const u32 banner = r.gpr[5];
  const u32 icons = r.gpr[6];
  const u32 cb = r.gpr[7];
  const u32 sp = r.gpr[1];
  set_word(cpu, d + desc::header_bytes, call<at::tul_803AC340>(cpu, {d + desc::icon_info}));
  set_mark(cpu);
  if (const i32 result = queue_header_reads(cpu, d, sp + 40, comment, banner, icons); result < 0) {
    r.gpr[3] = u32(rolled_back(cpu, result));
    return;
  }
  activate(cpu, kActiveOpen, d, cb, 0);
  r.gpr[3] = 0;
}

// r3 desc, r4 r5 r6 three destinations, r7 callback: a header read posted.
void tul_803B27F4(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const bool posted = post_request(
      cpu, 6, r.gpr[3], {{request::arg1, r.gpr[4]}, {request::arg2, r.gpr[5]}, {request::arg3, r.gpr[6]}}, r.gpr[7]);
  r.gpr[3] = posted ? 0 : u32(kRingFull);
}

// The create and status requests: the 64-byte comment copied into the
// descriptor (even when the post then fails), then the request posted; r3 =
// 0 or -265.
void post_with_comment(Cpu& cpu, u32 kind, u32 comment, std::initializer_list<Field> arguments, u32 callback) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 d = r.gpr[3];
  guest_memcpy(cpu, d + desc::comment, comment, desc::kCommentBytes);
  r.gpr[3] = post_request(cpu, kind, d, arguments, callback) ? 0 : u32(kRingFull);
}

// r3 desc, r4 file name, r5 comment, r6 banner image, r7 icon images, r8
// callback: a creation.
void tul_803B286C(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  post_with_comment(cpu, 3, r.gpr[5], {{request::arg1, r.gpr[4]}, {request::arg2, r.gpr[6]}, {request::arg3, r.gpr[7]}},
                    r.gpr[8]);
}

// r3 desc, r4 comment, r5 banner image, r6 icon images, r7 callback: a
// status update.
void tul_803B2928(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  post_with_comment(cpu, 4, r.gpr[4], {{request::arg2, r.gpr[5]}, {request::arg3, r.gpr[6]}}, r.gpr[7]);
}

// r3 desc, r4 segment, r5 destination, r6 callback: a segment read posted.
void tul_803B29D8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const bool posted = post_request(cpu, 1, r.gpr[3], {{request::arg1, r.gpr[4]}, {request::arg2, r.gpr[5]}}, r.gpr[6]);
  r.gpr[3] = posted ? 0 : u32(kRingFull);
}

// r3 desc, r4 segment, r5 source, r6 callback: a segment write posted;
// -257 for a segment without bytes.
void tul_803B2A4C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  if (segment_size(cpu, r.gpr[3], r.gpr[4]) <= 0) {
    r.gpr[3] = u32(kRefused);
    return;
  }
  const bool posted = post_request(cpu, 2, r.gpr[3], {{request::arg1, r.gpr[4]}, {request::arg2, r.gpr[5]}}, r.gpr[6]);
  r.gpr[3] = posted ? 0 : u32(kRingFull);
}

// r3 desc, r4 18 bytes of icon information: copied in, the header bytes set
// from them; r3 = 0.
void tul_SetCardIconInfo(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 d = r.gpr[3];
  guest_memcpy(cpu, d + desc::icon_info, r.gpr[4], desc::kIconInfoBytes);
  set_word(cpu, d + desc::header_bytes, call<at::tul_803AC340>(cpu, {d + desc::icon_info}));
  r.gpr[3] = 0;
}

constexpr Port kPorts[] = {
    {at::tul_803A949C, tul_803A949C, rt::return_kind::none},
    {at::fn_803AA790, fn_803AA790, rt::return_kind::r3},
    {at::tul_803AAA48, tul_803AAA48, rt::return_kind::none},
    {at::fn_803AC168, fn_803AC168, rt::return_kind::r3},
    {at::fn_803AC258, fn_803AC258, rt::return_kind::r3},
    {at::fn_803AC2A4, fn_803AC2A4, rt::return_kind::r3},
    {at::fn_803AC2D4, fn_803AC2D4, rt::return_kind::none},
    {at::fn_803AC2E0, fn_803AC2E0, rt::return_kind::none},
    {at::fn_803AC334, fn_803AC334, rt::return_kind::none},
    {at::tul_803AC340, tul_803AC340, rt::return_kind::r3},
    {at::tul_803AC3E0, tul_803AC3E0, rt::return_kind::none},
    {at::fn_803AC3F8, fn_803AC3F8, rt::return_kind::none},
    {at::tul_803AC558, tul_803AC558, rt::return_kind::none},
    {at::fn_803AC634, fn_803AC634, rt::return_kind::r3},
    {at::fn_803AC6B8, fn_803AC6B8, rt::return_kind::r3},
    {at::fn_803AC7DC, fn_803AC7DC, rt::return_kind::r3},
    {at::fn_803ACB74, fn_803ACB74, rt::return_kind::r3},
    {at::fn_803ACBE8, fn_803ACBE8, rt::return_kind::r3},
    {at::fn_803ACC0C, fn_803ACC0C, rt::return_kind::r3},
    {at::fn_803ACD58, fn_803ACD58, rt::return_kind::r3},
    {at::fn_803ACF30, fn_803ACF30, rt::return_kind::r3},
    {at::fn_803ACFC0, fn_803ACFC0, rt::return_kind::r3},
    {at::fn_803AD16C, fn_803AD16C, rt::return_kind::r3},
    {at::fn_803ADE4C, fn_803ADE4C, rt::return_kind::r3},
    {at::fn_803ADF90, fn_803ADF90, rt::return_kind::r3},
    {at::fn_803AE7F8, fn_803AE7F8, rt::return_kind::r3},
    {at::fn_803AF3F0, fn_803AF3F0, rt::return_kind::r3},
    {at::fn_803B0120, fn_803B0120, rt::return_kind::r3},
    {at::fn_803B0E9C, fn_803B0E9C, rt::return_kind::r3},
    {at::fn_803B1338, fn_803B1338, rt::return_kind::r3},
    {at::fn_803B1F78, fn_803B1F78, rt::return_kind::r3},
    {at::fn_803B21E8, fn_803B21E8, rt::return_kind::r3},
    {at::tul_803B2374, tul_803B2374, rt::return_kind::none},
    {at::tul_803B24E4, tul_803B24E4, rt::return_kind::none},
    {at::tul_803B2550, tul_803B2550, rt::return_kind::r3},
    {at::tul_803B2674, tul_803B2674, rt::return_kind::r3},
    {at::fn_803B26CC, fn_803B26CC, rt::return_kind::r3},
    {at::tul_803B27F4, tul_803B27F4, rt::return_kind::r3},
    {at::tul_803B286C, tul_803B286C, rt::return_kind::r3},
    {at::tul_803B2928, tul_803B2928, rt::return_kind::r3},
    {at::tul_803B29D8, tul_803B29D8, rt::return_kind::r3},
    {at::tul_803B2A4C, tul_803B2A4C, rt::return_kind::r3},
    {at::tul_SetCardIconInfo, tul_SetCardIconInfo, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_card
