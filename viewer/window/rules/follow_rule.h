// Follow mode's decision after each look at the file's length. Portable.
#pragma once

#include "viewer/engine/engine.h"

enum class FollowStep {
    kNothing,   // same length: nothing to do
    kGrew,      // longer, the page was not at the end: only the length changes
    kShowEnd,   // longer and the page showed the end: move to the new end
    kShrank,    // shorter: show the new end and say so
};

// `known`: the length the view holds; `now`: the length just measured (-1
// when it could not be had, which changes nothing); `atEnd`: the page
// shows the end of the file.
FollowStep DecideFollow(FileOffset known, FileOffset now, bool atEnd);
