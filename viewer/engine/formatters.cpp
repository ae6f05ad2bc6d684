/*
 * Parallel tables, indexed alike, pair each format's formatter with its name.
 */
#include "engine.h"

const Formatter kFormatters[kFormatCount] = {FormatText, FormatHex, FormatRaw};
const char* const kFormatNames[kFormatCount] = {"Text", "Hex Dump", "Raw Text"};
