/*
 * Sorts a length change into steps, testing failure first so -1 never means shrunk.
 */
#include "viewer/window/rules/follow_rule.h"

FollowStep DecideFollow(FileOffset known, FileOffset now, bool atEnd) {
    if (now < 0 || now == known) return FollowStep::kNothing;
    if (now < known) return FollowStep::kShrank;
    return atEnd ? FollowStep::kShowEnd : FollowStep::kGrew;
}
