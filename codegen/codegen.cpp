// Inspector_CodeGen: Actions.java from the recording, then the site's sed.
#include "codegen/codegen.h"
#include "plugin/exports.h"
#include "core/state.h"

extern "C" int Inspector_CodeGen(void) {
    if (pluginState().logServerAvailable) codegen::assembleScript();
    codegen::postProcessScript();
    return 0;
}
