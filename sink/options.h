// The options that the host sets before a recording (Inspector_SetOption).
#pragma once
#include "core/hostapi.h"

// `id` is an OptionId; `value` a text, a number or a StartRecInfo as the id
// says. 0, or -1 when refused (before initialisation, an unknown id, a
// failure to start the log server).
int setOption(int id, void *value);
