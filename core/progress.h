#pragma once

// Sends a progress text to the host's callback: 0 when one is registered,
// else -1.
int notifyProgress(const char *text);
