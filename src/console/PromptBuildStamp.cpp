// The build stamp that F12 shows at a prompt.

#include "console/Prompt.h"

const char* buildStamp() {
    // "Mmm dd yyyy" (the day right-aligned in two characters), two blanks,
    // then "hh:mm:ss".
    return __DATE__ "  " __TIME__;
}
