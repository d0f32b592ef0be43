// The script generation as the host asks for it: Actions.java from the
// recording, then the site's sed.
#include "codegen/codegen.h"
#include "core/state.h"

namespace codegen {

int generateScript() {
    if (pluginState().logServerAvailable) codegen::assembleScript();
    codegen::postProcessScript();
    return 0;
}

}  // namespace codegen
