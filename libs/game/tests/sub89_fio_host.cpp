/*
 * Plays the host at the other end of a channel by stubbing the MCC calls. A block written at
 * offset 0 lands in the area; the notification 0xF00000 turns it into a six-word result there and
 * runs FIO's channel callback, and MCCRead then hands that result back. The callback runs inside
 * MCCNotify, so an answer is there before the notification returns.
 */
#include "sub89_fio_host.h"

namespace korv::game::sub89 {

using namespace mcc;

u32 FioHost::fio_last_err() { return fio::gLastErr; }

u32 FioHost::word(const std::vector<u8>& b, u32 k) {
  return u32(b[k]) << 24 | u32(b[k + 1]) << 16 | u32(b[k + 2]) << 8 | b[k + 3];
}

u32 FioHost::result(u32 fn) const {
  const auto it = forced.find(fn);
  // A call succeeds with 1 unless a test has forced another result.
  return it == forced.end() ? 1 : it->second;
}

FioHost::FioHost() : l({"vessark/mcc/fio"}) {
  l.stub(MCCSetChannelEventMask, [this](rt::Cpu& c) {
    const u32 old = masks[c.regs.gpr[3]];
    masks[c.regs.gpr[3]] = c.regs.gpr[4];
    c.regs.gpr[3] = old;
  });
  l.stub(MCCWrite, [this](rt::Cpu& c) {
    const u32 r = result(MCCWrite);
    if (r != 0) {
      std::vector<u8> block(c.regs.gpr[6]);
      for (u32 i = 0; i < block.size(); ++i) block[i] = rt::read8(c, c.regs.gpr[5] + i);
      // Writes at other offsets are recorded in blocks but do not reach the area.
      if (c.regs.gpr[4] == 0)
        for (u32 i = 0; i < block.size() && i < area.size(); ++i) area[i] = block[i];
      blocks.push_back(std::move(block));
    }
    c.regs.gpr[3] = r;
  });
  l.stub(MCCRead, [this](rt::Cpu& c) {
    const u32 r = result(MCCRead);
    if (r != 0)
      for (u32 i = 0; i < c.regs.gpr[6]; ++i) rt::write8(c, c.regs.gpr[5] + i, area[(c.regs.gpr[4] + i) % area.size()]);
    c.regs.gpr[3] = r;
  });
  l.stub(MCCNotify, [this](rt::Cpu& c) {
    const u32 ch = c.regs.gpr[3], value = c.regs.gpr[4];
    const u32 r = result(MCCNotify);
    if (r != 0 && value == 0xF00000 && answers_requests) {
      // Both words must be taken from the request before the result overwrites them. The deltas
      // let a test send back a result that does not match.
      const u32 command = word(area, 8) + command_delta, sequence = word(area, 12) + sequence_delta;
      const u32 words[] = {24, 0x0120, command, sequence, result_code, result_value};
      for (u32 i = 0; i < 6; ++i)
        for (u32 k = 0; k < 4; ++k) area[4 * i + k] = u8(words[i] >> (24 - 8 * k));
      sub8::call_from_stub(c, fio::fioMccChannelEvent, {ch, 0x100, 0xF00000});
    }
    if (r != 0 && value == 0x100120 && answers_queries)
      sub8::call_from_stub(c, fio::fioMccChannelEvent, {ch, 0x100, 0x200120});
    c.regs.gpr[3] = r;
  });
  l.stub(MCCGetConnectionStatus, [this](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], statuses.empty() ? 0 : statuses.front());
    if (!statuses.empty()) statuses.pop_front();
    c.regs.gpr[3] = 1;
  });
  for (const u32 fn : {MCCInit, MCCOpen, MCCClose, MCCStreamOpen, MCCStreamWrite, MCCStreamClose})
    l.stub(fn, [this, fn](rt::Cpu& c) { c.regs.gpr[3] = result(fn); });
}

void FioHost::ready(u32 ch, u8 n) {
  l.w32(fio::gChID, ch);
  l.w32(fio::gmChID, ch);
  l.w8(fio::gSizeOfBlocks, n);
  l.w8(fio::gmSizeOfBlocks, n);
  l.w32(fio::gProcDone, 1);
  l.w32(fio::gProcBusy, 0);
  l.w32(fio::bAsyncBusy, 0);
  l.ticks_per_second(16);
}

}  // namespace korv::game::sub89
