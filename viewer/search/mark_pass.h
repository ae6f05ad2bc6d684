// The visitor of a Mark All pass, shared by MarkAllHits and its watched form.
#pragma once

#include "search.h"

struct MarkAllPass {
    MarkTable* marks;
    FileOffset first;  // the first hit, -1 while there is none
};

// AddMark(hit, LF_FOUND); false once the table is full, which ends the pass.
bool MarkHit(void* context, FileOffset hit);
