# cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DSYMBOL=<name> -P embed.cmake
# Writes a C++ file defining `lotto::resources::embedded::SYMBOL`, the bytes of INPUT.
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Break the one long line every 16 bytes so the file stays readable in an editor.
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
get_filename_component(source_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${source_name} at build time; do not edit.
#include \"resources/embedded.h\"

namespace lotto::resources::embedded {
namespace {
const unsigned char kBytes[] = {
    ${bytes}
};
}  // namespace
extern const std::span<const unsigned char> ${SYMBOL}{kBytes, sizeof kBytes};
}  // namespace lotto::resources::embedded
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
