// What the Display Formatting dialog does with DisplayOptions, apart from
// its controls: the three formats' flag words edited in one visit by
// switching the format list, and the values taken over on OK or Save.
// Portable; the dialog (window/options) moves values between its controls
// and these records.
#pragma once

#include <cstdint>

#include "viewer/engine/engine.h"
#include "viewer/settings/options.h"

// The flags the four boxes show; the words read back from the boxes hold
// these bits only.
constexpr std::uint32_t kFlagBoxBits = DF_WRAP | DF_BACKGROUND | DF_FIXED_LENGTH | DF_EXPAND_TABS;

// The dialog's working state, held while it is open (by whoever runs it).
struct FormatWork {
    std::uint32_t words[kFormatCount];  // working flags word of each format
    std::int32_t shown;                 // the format the boxes show; -1: none
};

// Opening: the working words are the stored ones and the live word becomes
// the stored word of the current format. A current format outside 0..2
// selects nothing: the live word stays and no working word is shown.
// Returns the word the boxes show.
std::uint32_t OpenFormatWork(DisplayOptions* options, FormatWork* work);

// The list now selects `selection`: the boxes' bits go into the working
// word of the format shown so far. Returns the word the boxes show now.
std::uint32_t SwitchFormatWork(FormatWork* work, std::uint32_t boxes, std::int32_t selection);

// The dialog's fields after every check passed.
struct FormatFields {
    std::int32_t format;       // list 101 selection, 0..2
    std::int32_t charCode;     // list 104 selection, 0..5
    std::int32_t lineLength;
    std::int32_t tabLength;
    std::int32_t vertScroll;   // box states: 0 clear, 1 marked, 2 indeterminate
    std::int32_t horzScroll;
    std::int32_t escExit;
    std::int32_t savePos;
    std::uint32_t boxes;       // the four flag boxes as DF_ bits
};

// OK and Save: the working words become the stored words; the boxes become
// the live word and the stored word of the new format; the code bits follow
// the new character code in every word.
void TakeFormatFields(DisplayOptions* options, const FormatWork* work, const FormatFields* fields);
