#pragma once

// Resource ids shared by the resource script and the code that loads them.
#define MIRELO_PROGRAM_ICON 101
