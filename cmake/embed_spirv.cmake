# Writes OUT: the SPIR-V words of SPV (little-endian file) as the function
# korv::shaders::NAME().
file(READ ${SPV} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])([0-9a-f][0-9a-f])([0-9a-f][0-9a-f])([0-9a-f][0-9a-f])"
       "0x\\4\\3\\2\\1u," words "${hex}")
file(WRITE ${OUT} "// Generated from ${SPV}; do not edit.
#include <cstdint>
#include <span>
namespace korv::shaders {
namespace {
const std::uint32_t words[] = {${words}};
}  // namespace
std::span<const std::uint32_t> ${NAME}() { return words; }
}  // namespace korv::shaders
")
