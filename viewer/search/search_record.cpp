/*
 * Defines the process-wide search record, initially with no search defined.
 */
#include "search.h"

SearchSpec g_searchSpec = {{0}, -1, 0, -1, {0}, 0};
