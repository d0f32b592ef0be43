package qwhooks.core;

import java.util.LinkedHashMap;
import java.util.Map;

import qwhooks.CapturedCall;

/**
 * The application's threads that made recorded calls. The script makes
 * the calls one after another in the order they ended in the application:
 * each thread's calls keep their order, and a value is read only from a
 * result of the same thread (ValueOrigins). hook.log says when a second
 * thread records, and at the end how many did.
 */
final class CallThreads {
    private final Map<Long, String> names = new LinkedHashMap<>();
    private final HookLog log;

    CallThreads(HookLog log) {
        this.log = log;
    }

    void note(CapturedCall call) {
        if (names.containsKey(call.threadId)) return;
        names.put(call.threadId, call.thread);
        if (names.size() == 2) {
            log.line("calls of several threads were recorded (" + String.join(", ", names.values())
                         + "): the script makes them one after another in the order they ended; each thread's "
                         + "calls keep their order, and a value is read only from a result of its own thread");
        } else if (names.size() > 2) {
            log.line("calls of the thread " + call.thread + " were recorded too");
        }
    }

    void summary() {
        if (names.size() > 1) log.line("recorded calls of " + names.size() + " threads, in the order they ended");
    }
}
