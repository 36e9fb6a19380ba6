#pragma once
// File I/O's view of a development host: the MCC calls that FIO makes stood
// in by one channel whose area the host reads requests from and writes
// results to, answering each announced request and the "are you there"
// notification through FIO's own channel callback, with results and
// connection states a test can choose.
#include <deque>
#include <map>
#include <vector>

#include "sub89_link.h"

namespace korv::game::sub89 {

struct FioHost {
  FioHost();

  Link l;
  std::vector<u8> area = std::vector<u8>(0x2000);  // the channel's area as the host sees it
  std::vector<std::vector<u8>> blocks;             // every 8 KiB block written, in order
  std::map<u32, u32> masks;                        // the event mask of each channel
  std::map<u32, u32> forced;                       // MCC function -> its result
  std::deque<u32> statuses;                        // MCCGetConnectionStatus answers in turn (then 0)
  bool answers_requests = true;
  bool answers_queries = true;
  u32 result_code = 0;
  u32 result_value = 0;
  u32 command_delta = 1;  // the result's command: the request's plus this
  u32 sequence_delta = 0;

  u32 result(u32 fn) const;
  // A channel ready for requests, as FIOInit leaves it.
  void ready(u32 ch = 1, u8 blocks = 10);
  u8 error() { return l.r8(fio_last_err()); }
  static u32 fio_last_err();
  // The words of a request block: big-endian word at byte offset k.
  static u32 word(const std::vector<u8>& block, u32 k);
};

}  // namespace korv::game::sub89
