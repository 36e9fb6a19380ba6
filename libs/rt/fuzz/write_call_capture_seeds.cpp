// Seeds of the call-capture fuzz targets, "compressed" (files as they are
// written) or "bytes" (what they decompress to): a capture of a whole fresh
// guest machine (compressed only) and a small one with short images and a
// few special registers.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "rt/call_capture.h"
#include "rt/call_capture_file.h"
#include "rt/cpu_host.h"

namespace {

void write(const std::string& path, const std::vector<korv::u8>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = argc == 3 ? argv[1] : "";
  if (kind != "compressed" && kind != "bytes") {
    std::fprintf(stderr, "usage: write_call_capture_seeds compressed|bytes <folder>\n");
    return 2;
  }
  const std::string folder = argv[2];
  auto cpu = korv::rt::new_cpu();
  korv::rt::CallCapture small = korv::rt::capture_call(*cpu, 0x80003100, cpu->regs);
  small.ram.assign(64, 0x5A);
  small.locked_cache.assign(16, 0xA5);
  small.stub = korv::rt::OneShotStub{0x80004000, 7, 1.5};
  small.strict = true;
  small.regs.other_sprs[912] = 0x12345678;
  if (kind == "compressed") {
    write(folder + "/whole.call", korv::rt::compress_call_capture(korv::rt::capture_call(*cpu, 0x80003100, cpu->regs)));
    write(folder + "/small.call", korv::rt::compress_call_capture(small));
  } else {
    write(folder + "/small.bytes", korv::rt::write_call_capture(small));
  }
  return 0;
}
