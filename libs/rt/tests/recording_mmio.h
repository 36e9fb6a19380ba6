#pragma once
// An MMIO handler for tests: answers reads from a script and records every access.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/cpu_host.h"

namespace korv::rt {

struct RecordingMmio : Mmio {
  std::vector<std::string>* log;
  u32 next_read = 0;
  explicit RecordingMmio(std::vector<std::string>* l) : log(l) {}
  u32 read(Cpu&, u32 addr, u32 size) override {
    log->push_back(fmt::format("read {:08X} {}", addr, size));
    return next_read++;
  }
  void write(Cpu&, u32 addr, u32 size, u32 value) override {
    log->push_back(fmt::format("write {:08X} {} {:X}", addr, size, value));
  }
};

}  // namespace korv::rt
