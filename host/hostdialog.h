// The host's start-recording dialog with the plug-in's page embedded.
#pragma once
#include "host/plugin.h"

namespace host {

enum class PageOutcome { Accepted, Cancelled, Refused, Failed };

struct PageResult {
    PageOutcome outcome = PageOutcome::Failed;
    StartRecInfo *record = nullptr;  // owned by the caller: GlobalFree
};

// Shows the dialog (modal) until the page accepts OK or the user cancels.
// With `confirmAtOnce` the dialog presses OK itself as soon as it is shown,
// and a refusal ends it with PageOutcome::Refused.
PageResult runStartRecordingDialog(const Plugin &plugin, bool confirmAtOnce);

}  // namespace host
