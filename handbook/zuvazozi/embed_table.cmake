# Writes the bytes of INPUT into OUTPUT as the C++ array kTubeTableCsv (with a closing zero).
file(READ ${INPUT} bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
file(WRITE ${OUTPUT}.tmp
  "// Generated from tubes.csv at build time; do not edit.\n"
  "#include \"handbook/zuvazozi/tube_table.h\"\n"
  "namespace zuvazozi {\n"
  "namespace {\nconstexpr char kBytes[] = {${bytes} '\\0'};\n}\n"
  "std::string_view tubeTableCsv() { return {kBytes, sizeof kBytes - 1}; }\n"
  "} // namespace zuvazozi\n")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
