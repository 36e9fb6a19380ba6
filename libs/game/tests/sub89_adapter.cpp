/*
 * Replaces the host I/O functions that the linked guest code calls with stubs working on the
 * fields of Adapter. Each stub asks result() for its return value, and in the synchronous
 * transfers, the status read and the mailbox calls a zero there means that nothing is moved,
 * stored or taken from a queue. The remaining methods put the guest's channel records and the
 * adapter's own table into a chosen state, which a test does before it calls the guest.
 */
#include "sub89_adapter.h"

namespace korv::game::sub89 {

using namespace hio;

Adapter::Adapter(const std::vector<std::string_view>& units) : l(units) {
  const auto transfer = [this](u32 fn, bool to_adapter) {
    l.stub(fn, [this, fn, to_adapter](rt::Cpu& c) {
      const u32 addr = c.regs.gpr[3], buf = c.regs.gpr[4], len = c.regs.gpr[5];
      const u32 r = result(fn);
      if (r != 0)
        for (u32 i = 0; i < len; ++i) {
          // Addresses wrap at 128 KiB: the byte after 0x1FFFF is byte 0.
          const u32 a = (addr + i) & 0x1FFFF;
          if (to_adapter)
            memory[a] = rt::read8(c, buf + i);
          else
            rt::write8(c, buf + i, memory[a]);
        }
      c.regs.gpr[3] = r;
    });
  };
  transfer(HIORead, false);
  transfer(HIOWrite, true);
  l.stub(HIOReadStatus, [this](rt::Cpu& c) {
    const u32 r = result(HIOReadStatus);
    if (r != 0) rt::write32(c, c.regs.gpr[3], status);
    c.regs.gpr[3] = r;
  });
  l.stub(HIOReadMailbox, [this](rt::Cpu& c) {
    const u32 r = result(HIOReadMailbox);
    if (r != 0) {
      // An empty inbox still counts as a successful read and delivers 0.
      rt::write32(c, c.regs.gpr[3], inbox.empty() ? 0 : inbox.front());
      if (!inbox.empty()) inbox.pop_front();
    }
    c.regs.gpr[3] = r;
  });
  l.stub(HIOWriteMailbox, [this](rt::Cpu& c) {
    const u32 r = result(HIOWriteMailbox);
    if (r != 0) mails.push_back(c.regs.gpr[3]);
    c.regs.gpr[3] = r;
  });
  for (const u32 fn : {HIOReadAsync, HIOWriteAsync})
    l.stub(fn, [this, fn](rt::Cpu& c) {
      // The request is only recorded, even when its result is forced to 0. No bytes move and the
      // callback does not run.
      async.push_back({fn, c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5], c.regs.gpr[6]});
      c.regs.gpr[3] = result(fn);
    });
  l.stub(HIOInit, [this](rt::Cpu& c) { c.regs.gpr[3] = result(HIOInit); });
  // A zero first argument gives 0 whatever result is forced.
  l.stub(HIOEnumDevices, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] ? result(HIOEnumDevices) : 0; });
  l.stub(kChannelCallback);
  l.stub(kSysEventCallback);
}

u32 Adapter::result(u32 fn) const {
  const auto it = forced.find(fn);
  // A function without a forced result succeeds with 1.
  return it == forced.end() ? 1 : it->second;
}

std::vector<u8> Adapter::table(u32 ch) const {
  return {memory[0x700 + 4 * ch], memory[0x701 + 4 * ch], memory[0x702 + 4 * ch], memory[0x703 + 4 * ch]};
}

void Adapter::set_table(u32 ch, u8 first, u8 blocks, u8 connection, u8 locked) {
  memory[0x700 + 4 * ch] = first;
  memory[0x701 + 4 * ch] = blocks;
  memory[0x702 + 4 * ch] = connection;
  memory[0x703 + 4 * ch] = locked;
}

void Adapter::set_record(u32 ch, u8 first, u8 blocks, u8 connection, u8 locked, u32 callback, u32 mask) {
  const u32 r = mcc::record(ch);
  l.w8(r + mcc::firstBlock, first);
  l.w8(r + mcc::blockCount, blocks);
  l.w8(r + mcc::connection, connection);
  l.w8(r + mcc::locked, locked);
  l.w32(r + mcc::callback, callback);
  l.w32(r + mcc::eventMask, mask);
  // The adapter's table gets the same four bytes, so the guest's record and the table agree.
  set_table(ch, first, blocks, connection, locked);
}

std::vector<u8> Adapter::state(u32 ch) { return l.bytes(mcc::record(ch), 4); }

void Adapter::session() {
  l.w32(mcc::gMccInitialized, 1);
  l.w32(mcc::gMccSession, 1);
  l.w32(mcc::gIsChannelinfoDirty, 0);
}

void Adapter::preconditions(u32 initialised, u32 status, u32 table_readable) {
  l.w32(mcc::gMccInitialized, initialised);
  l.w16(mcc::gAsyncResourceStatus, u16(status));
  l.w32(mcc::gIsChannelinfoDirty, table_readable ? 0 : 1);
  // The value is used as HIORead's result itself, and it stays in force until a test changes the
  // entry. With 0 the table is marked out of date and the read that would renew it fails.
  forced[hio::HIORead] = table_readable;
}

}  // namespace korv::game::sub89
