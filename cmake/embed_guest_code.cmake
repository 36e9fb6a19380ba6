# Writes OUT: the bytes of BIN and the global symbols listed in SYMS (nm
# output) as a korv::testing::GuestCode named guest_code_NAME, those that
# COMPILED (nm output of the objects compiled from C) lists marked compiled.
file(READ ${BIN} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
set(symbol_pattern "^([0-9a-fA-F]+) [A-Za-z] ([A-Za-z_.$][A-Za-z0-9_.$]*)$")
file(STRINGS ${COMPILED} compiled_lines)
foreach(line IN LISTS compiled_lines)
  if(line MATCHES "${symbol_pattern}")
    set("compiled_${CMAKE_MATCH_2}" ON)
  endif()
endforeach()
file(STRINGS ${SYMS} lines)
set(symbols "")
foreach(line IN LISTS lines)
  if(line MATCHES "${symbol_pattern}")
    set(compiled false)
    if(DEFINED "compiled_${CMAKE_MATCH_2}")
      set(compiled true)
    endif()
    string(APPEND symbols "    {\"${CMAKE_MATCH_2}\", 0x${CMAKE_MATCH_1}u, ${compiled}},\n")
  endif()
endforeach()
file(WRITE ${OUT}.new "// Generated from ${BIN}; do not edit.
#include \"testing/guest_code.h\"
namespace {
const unsigned char bytes_${NAME}[] = {${bytes} 0};
const korv::testing::GuestSymbol symbols_${NAME}[] = {
${symbols}    {nullptr, 0, false},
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
