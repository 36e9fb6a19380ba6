# Writes OUT: the bytes of BIN and the global symbols listed in SYMS (nm
# output) as a korv::testing::GuestCode named guest_code_NAME.
file(READ ${BIN} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(STRINGS ${SYMS} lines)
set(symbols "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([0-9a-fA-F]+) [A-Za-z] ([A-Za-z_.$][A-Za-z0-9_.$]*)$")
    string(APPEND symbols "    {\"${CMAKE_MATCH_2}\", 0x${CMAKE_MATCH_1}u},\n")
  endif()
endforeach()
file(WRITE ${OUT}.new "// Generated from ${BIN}; do not edit.
#include \"testing/guest_code.h\"
namespace {
const unsigned char bytes_${NAME}[] = {${bytes} 0};
const korv::testing::GuestSymbol symbols_${NAME}[] = {
${symbols}    {nullptr, 0},
};
}  // namespace
const korv::testing::GuestCode& guest_code_${NAME}() {
  static const korv::testing::GuestCode code{${BASE}u, {bytes_${NAME}, sizeof bytes_${NAME} - 1}, symbols_${NAME}};
  return code;
}
")
# Unchanged bytes leave the source as it was, so that it is not compiled again.
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
