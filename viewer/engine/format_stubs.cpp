// Hex Dump and Raw Text are not built yet: they report failure.
#include "engine.h"

StatusWord FormatHex(const FileBlock*, LineCursor*, TextBuffer*, FileOffset, std::int32_t,
                     std::uint32_t, std::int32_t) {
    return ST_ERROR;
}
StatusWord FormatRaw(const FileBlock*, LineCursor*, TextBuffer*, FileOffset, std::int32_t,
                     std::uint32_t, std::int32_t) {
    return ST_ERROR;
}
