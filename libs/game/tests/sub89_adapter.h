#pragma once
// The multi-channel layer's view of a development adapter: host I/O stood in
// by a host copy of the adapter's 128 KiB memory, its status word and the
// mail words each way, with results a test can force; and a channel callback
// that records its calls.
#include <deque>
#include <map>
#include <vector>

#include "sub89_link.h"

namespace korv::game::sub89 {

inline constexpr u32 kChannelCallback = 0x80710000;
inline constexpr u32 kSysEventCallback = 0x80710100;

struct Adapter {
  explicit Adapter(const std::vector<std::string_view>& units = {"vessark/mcc/mcc"});

  Link l;
  std::vector<u8> memory = std::vector<u8>(0x20000);
  u32 status = 0;                       // what HIOReadStatus reads
  std::vector<u32> mails;               // the values given to HIOWriteMailbox
  std::deque<u32> inbox;                // what HIOReadMailbox reads, in turn (0 when empty)
  std::map<u32, u32> forced;            // host I/O function -> its result
  std::vector<std::vector<u32>> async;  // HIOReadAsync / HIOWriteAsync calls: fn, address, buffer, size, callback

  u32 result(u32 fn) const;
  // The four bytes of channel ch in the adapter's channel table.
  std::vector<u8> table(u32 ch) const;
  void set_table(u32 ch, u8 first, u8 blocks, u8 connection, u8 locked = 0);
  // The guest record of channel ch.
  void set_record(u32 ch, u8 first, u8 blocks, u8 connection, u8 locked = 0, u32 callback = kChannelCallback,
                  u32 mask = 0);
  std::vector<u8> state(u32 ch);  // its first four bytes
  // MCC as a session leaves it: initialised, the host's session on, the
  // table current.
  void session();
  // The preconditions the channel calls check: initialised or not, the
  // transfer status, and a table that is current or must be (and can or
  // cannot be) read.
  void preconditions(u32 initialised, u32 status, u32 table_readable);
  std::vector<std::vector<u32>> channel_events() const { return l.calls_to(kChannelCallback, 3); }
  u8 error() { return l.r8(mcc::gLastError); }
};

}  // namespace korv::game::sub89
