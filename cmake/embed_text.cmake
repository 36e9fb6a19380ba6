# Writes OUT: the bytes of the file TEXT as the function
# std::string_view NAMESPACE::NAME().
file(READ ${TEXT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE ${OUT} "// Generated from ${TEXT}; do not edit.
#include <string_view>
namespace ${NAMESPACE} {
namespace {
const char bytes[] = {${bytes}'\\0'};
}  // namespace
std::string_view ${NAME}() { return std::string_view(bytes, sizeof bytes - 1); }
}  // namespace ${NAMESPACE}
")
