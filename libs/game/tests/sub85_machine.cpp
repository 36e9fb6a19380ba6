/*
 * Builds the guest environment in which the card unit runs and gives tests the means to prepare
 * and inspect its memory. The constructor loads code and ports, then puts stubs over the outside
 * callees; most card stubs take their results from per-function queues that answer fills and
 * next_answer drains. CARDRead and CARDWrite also move bytes between guest memory and the card
 * vector. A test scripts answers and lays out the descriptor and rings before run. set_desc clears
 * the whole descriptor, so segment and block must come after it.
 */
#include "sub85_machine.h"

#include <algorithm>

#include "rt/access.h"
#include "rt/cpu.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub85_card();
const korv::testing::GuestCode& guest_code_sub85_crypt();

namespace korv::game::save_testing {

namespace {

// Being nonzero, this default can be told apart from a word left at 0.
constexpr u32 kXferredDefault = 0x2468;

}  // namespace

SaveMachine::SaveMachine(bool lockstep, bool crypt) : DriverMachine(lockstep) {
  load(guest_code_sub85_card());
  register_unit("tulcore/baselib/card");
  if (crypt) {
    load(guest_code_sub85_crypt());
    register_unit("tulcore/baselib/crypt");
    for (u32 k = 0; k < kKeyCount; ++k) set_u32(kKeys + 4 * k, key_word(k));
  }
  stub(guest::OSDisableInterrupts, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  stub(guest::OSRestoreInterrupts);
  stub(guest::memcpy, driver_testing::memcpy_effect);
  stub(guest::memset, driver_testing::memset_effect);
  stub(guest::memcmp, driver_testing::memcmp_effect);
  // A stub reads its arguments from r3 upward and returns its result in r3. The async read and
  // write here only answer; they move no bytes. The lambda copies fn because it runs after the
  // loop variable is gone.
  for (const u32 fn : {guest::CARDFastOpen, guest::CARDOpen, guest::CARDClose, guest::CARDCreateAsync,
                       guest::CARDReadAsync, guest::CARDWriteAsync, guest::CARDGetStatus, guest::CARDSetStatusAsync})
    stub(fn, [this, fn](rt::Cpu& c) { c.regs.gpr[3] = u32(next_answer(fn)); });
  stub(guest::CARDGetXferredBytes, [this](rt::Cpu& c) {
    // Looked up before next_answer pops the queue: a scripted 0 and an empty queue both come back
    // as 0, and only the empty one may give the default.
    const bool scripted = !answers_[guest::CARDGetXferredBytes].empty();
    const i32 r = next_answer(guest::CARDGetXferredBytes);
    c.regs.gpr[3] = scripted ? u32(r) : kXferredDefault;
  });
  stub(guest::CARDRead, [this](rt::Cpu& c) {
    const i32 r = next_answer(guest::CARDRead);
    // A negative answer leaves the guest buffer untouched. Bytes beyond the end of card read as 0,
    // so a short or empty card is valid input.
    if (r >= 0) {
      const u32 buf = c.regs.gpr[4], len = c.regs.gpr[5], offset = c.regs.gpr[6];
      for (u32 i = 0; i < len; ++i) rt::write8(c, buf + i, offset + i < card.size() ? card[offset + i] : 0);
    }
    c.regs.gpr[3] = u32(r);
  });
  stub(guest::CARDWrite, [this](rt::Cpu& c) {
    const i32 r = next_answer(guest::CARDWrite);
    if (r >= 0) {
      const u32 buf = c.regs.gpr[4], len = c.regs.gpr[5], offset = c.regs.gpr[6];
      // The card grows to fit: 8192 bytes written at 16384 to an empty card make it 24576 long,
      // with zeros in the gap.
      if (card.size() < offset + len) card.resize(offset + len);
      for (u32 i = 0; i < len; ++i) card[offset + i] = rt::read8(c, buf + i);
    }
    c.regs.gpr[3] = u32(r);
  });
  // Leaving here keeps the stubs below from replacing the crypt unit loaded above.
  if (crypt) return;
  for (const u32 fn : {guest::TUL_Encrypt, guest::TUL_Decrypt})
    stub(fn, [this, fn](rt::Cpu& c) { c.regs.gpr[3] = u32(next_answer(fn)); });
  stub(guest::TUL_Checksum, [](rt::Cpu& c) {
    const i32 n = i32(c.regs.gpr[4]);
    std::vector<u8> bytes;
    for (i32 i = 0; i < n; ++i) bytes.push_back(rt::read8(c, c.regs.gpr[3] + u32(i)));
    const std::vector<u8> sum = digest_of(bytes);
    for (u32 i = 0; i < 16; ++i) rt::write8(c, c.regs.gpr[5] + i, sum[i]);
  });
}

void SaveMachine::answer(u32 fn, std::initializer_list<i32> results) {
  for (const i32 r : results) answers_[fn].push_back(r);
}

i32 SaveMachine::next_answer(u32 fn) {
  std::deque<i32>& queue = answers_[fn];
  if (queue.empty()) return 0;
  const i32 r = queue.front();
  queue.pop_front();
  return r;
}

u32 SaveMachine::run(u32 addr, std::initializer_list<u32> args) {
  fill(testing::kStackTop - 0x5000, 0x5000, kStackByte);
  return call(addr, args);
}

void SaveMachine::set_desc(u32 block, u32 header, i32 blocks) {
  fill(kDesc, 1124, 0);
  set_u32(kDesc + desc::buf, kBuf);
  set_u32(kDesc + desc::chan, 1);
  set_u32(kDesc + desc::block, block);
  set_u32(kDesc + desc::header, header);
  set_u32(kDesc + desc::file_no, 7);
  set_u32(kDesc + desc::blocks, u32(blocks));
  // The parameter block hides the method of that name, hence this->. Entries get -32767 because
  // the zero fill would leave them naming logical block 0.
  for (u32 k = 0; k < 64; ++k) this->block(k, -32767, 0);
}

void SaveMachine::segment(u32 i, i32 kind, i32 size, u32 buffer) {
  set_u32(kDesc + desc::kind(i), u32(kind));
  set_u32(kDesc + desc::size(i), u32(size));
  set_u32(kDesc + desc::segbuf(i), buffer);
}

void SaveMachine::block(u32 k, i32 logical, i32 generation) {
  set_u32(kDesc + desc::map(k), u32(logical));
  set_u32(kDesc + desc::gen(k), u32(generation));
}

void SaveMachine::reset_rings() {
  // Clears the eight words from kHead through kState; the state and mark must be set after it.
  for (u32 a = kHead; a <= kState; a += 4) set_u32(a, 0);
  set_u32(kState, 2);
  set_u32(kMark, 0xFFFFFFFF);
  fill(kCommands, 128 * 36, 0);
  fill(kRequests, 32 * 24, 0);
  fill(kActive, 16, 0);
}

std::vector<u32> SaveMachine::command_words(u32 i) {
  std::vector<u32> out;
  for (u32 w = 0; w < 36; w += 4) out.push_back(command(i, w));
  return out;
}

std::vector<u32> SaveMachine::queued_kinds() {
  std::vector<u32> out;
  // Indexes wrap at 128, so head 126 and tail 1 list slots 126, 127 and 0. Equal indexes give an
  // empty list, and a tail of 128 or more would never be reached.
  for (u32 i = u32_at(kHead); i != u32_at(kTail); i = (i + 1) % 128) out.push_back(command(i, 0));
  return out;
}

// Words not given keep their old values and the tail does not move. A record holds nine words; a
// tenth would land in the next one.
void SaveMachine::put_command(u32 i, std::initializer_list<u32> words) {
  u32 offset = 0;
  for (const u32 w : words) {
    set_u32(command_at(i) + offset, w);
    offset += 4;
  }
}

std::vector<u8> SaveMachine::digest_of(const std::vector<u8>& bytes) {
  std::vector<u8> sum(16);
  // The length enters each start value and the position picks the byte changed, so both affect the
  // digest. For the single byte 5, sum[0] is (7 + 1) * 3 + 5 = 29 and sum[1] stays 49 + 8 = 57.
  for (u32 k = 0; k < 16; ++k) sum[k] = u8(0x31 * k + 7 + bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) sum[i % 16] = u8(sum[i % 16] * 3 + bytes[i]);
  return sum;
}

}  // namespace korv::game::save_testing
