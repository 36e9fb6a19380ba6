// Client requests: the reset, descriptor set-up and the posting of requests
// into their ring, and the dispatch of the request at the read index.
#include "game/tu/tulcore__baselib__card/requests.h"

#include "game/tu/tulcore__baselib__card/card_steps.h"

namespace korv::game::tu::u_tulcore_baselib_card {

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

namespace {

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

}  // namespace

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

namespace {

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

}  // namespace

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

}  // namespace korv::game::tu::u_tulcore_baselib_card
