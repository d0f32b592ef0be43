package qwhooks.core;

import java.util.ArrayList;
import java.util.List;

/** What one recorded call adds to the script, as ScriptLines makes it and the Sender sends it. */
final class RenderedCall {
    /** "Owner.method", for the logs. */
    final String call;
    /** Import lines of the types that the line names. */
    final List<String> imports = new ArrayList<>();
    /** Declarations of the variables that the line introduces. */
    final List<String> vars = new ArrayList<>();
    /** Callback classes, each "key:body". */
    final List<String> callbacks = new ArrayList<>();
    /** The line of code, with its line end (several lines for a call that ends with an exception). */
    String code;
    /** Lines for hook.log, before "recorded", that name the call's new variables. */
    final List<String> notes = new ArrayList<>();
    /** What hook.log says after "recorded " and the code. */
    String note = "";
    /** Whether it is a call of the application (counted in "recorded calls"). */
    boolean counted = true;

    RenderedCall(String call) {
        this.call = call;
    }
}
