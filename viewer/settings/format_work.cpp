/*
 * Lets one visit to the dialog edit the flag words of several formats. Opening copies the stored
 * words into a working set, each change of the list files the boxes under the format being left,
 * and taking the fields copies the set back. Until that last step the edits live in the working
 * record alone.
 */
#include "viewer/settings/format_work.h"

#include "viewer/settings/value_rules.h"

namespace {

bool IsFormat(std::int32_t index) { return index >= 0 && index < kFormatCount; }

}  // namespace

std::uint32_t OpenFormatWork(DisplayOptions* options, FormatWork* work) {
    DisplayOptions& d = *options;
    for (int k = 0; k < kFormatCount; ++k) work->words[k] = d.formatFlags[k];
    work->shown = IsFormat(d.format) ? d.format : -1;
    if (work->shown >= 0) d.flags = d.formatFlags[d.format];
    return d.flags;
}

std::uint32_t SwitchFormatWork(FormatWork* work, std::uint32_t boxes, std::int32_t selection) {
    if (work->shown >= 0) work->words[work->shown] = boxes & kFlagBoxBits;
    if (!IsFormat(selection)) {
        // With no format shown, the next switch has nowhere to file the boxes and skips that step.
        work->shown = -1;
        return boxes;
    }
    work->shown = selection;
    return work->words[selection];
}

void TakeFormatFields(DisplayOptions* options, const FormatWork* work, const FormatFields* f) {
    DisplayOptions& d = *options;
    for (int k = 0; k < kFormatCount; ++k) d.formatFlags[k] = work->words[k];
    d.lineLength = f->lineLength;
    d.tabLength = f->tabLength;
    d.vertScroll = static_cast<std::int8_t>(ClampInt(f->vertScroll, 0, 2));
    d.horzScroll = static_cast<std::int8_t>(ClampInt(f->horzScroll, 0, 2));
    d.escExit = f->escExit;
    d.savePos = f->savePos;
    d.format = ChoiceIndex(f->format);
    // The code a byte-order mark chose is the user's only once changed here.
    const std::int32_t code = CodeIndex(f->charCode);
    if (code != d.charCode) ChooseCharCode(&d, code);
    d.flags = f->boxes & kFlagBoxBits;
    // The boxes on screen may not have been filed by a switch, so they overwrite the word copied
    // from the working set.
    d.formatFlags[d.format] = d.flags;
    // The box mask removed the code bits, so they are restored even when the code did not change.
    ApplyCharCode(&d);
}
