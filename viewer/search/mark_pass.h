// The visitor of a Mark All pass, shared by MarkAllHits and its watched form.
#pragma once

#include "search.h"

struct MarkAllPass {
    MarkTable* marks;
    FileOffset first;    // the first hit, -1 while there is none
    FileOffset dropped;  // the first hit the full table took no mark for; -1: none
};

// AddMark(hit, LF_FOUND); false at the first hit a full table takes no
// mark for, which ends the pass.
bool MarkHit(void* context, FileOffset hit);
