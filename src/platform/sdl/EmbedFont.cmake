# cmake -DINPUT=font.ttf -DOUTPUT=EmbeddedFontData.cpp -P EmbedFont.cmake
# Writes the bytes of INPUT as a C++ array behind EmbeddedFont() (platform/sdl/EmbeddedFont.h).
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
if(size EQUAL 0)
  message(FATAL_ERROR "${INPUT} is empty")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Sixteen bytes a line keeps the file readable in an editor.
string(REPEAT "0x..," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n" bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
     "// Generated from ${name} by EmbedFont.cmake; do not edit.\n"
     "#include \"platform/sdl/EmbeddedFont.h\"\n\n"
     "namespace vintrel {\n\nnamespace {\nconst unsigned char kFont[${size}] = {\n${bytes}};\n}  // namespace\n\n"
     "std::span<const unsigned char> EmbeddedFont() { return {kFont, sizeof kFont}; }\n\n"
     "}  // namespace vintrel\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
