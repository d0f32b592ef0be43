package qwhooks.core;

import java.util.IdentityHashMap;
import java.util.LinkedHashMap;
import java.util.Map;

/**
 * The callbacks that reached the application's listeners, and where the
 * replay waits for them. Every call that reaches a listener the script
 * stands in for is counted (Arrival). One that came while no recorded call
 * was under way (the application waited for it: a notification, a call
 * back from a server thread) makes the script wait, before the first line
 * of a call that started after it, until its callback object has had as
 * many calls as the application's had then: Callbacks.await(var, N). The
 * wait is bounded (Callbacks.WAIT_MS, -Dqwhooks.callbackWait=MS of the
 * replaying VM, 10 s by default); when the calls do not come in time,
 * qw.message says so and the script goes on.
 */
final class Awaited {
    static final String HELPER_KEY = "qwhooks.callbacks";
    static final String HELPER = "static class Callbacks {\n"
        + "/** How long a line waits for the callbacks the recording saw before it: -Dqwhooks.callbackWait=MS. */\n"
        + "static final long WAIT_MS = Long.getLong(\"qwhooks.callbackWait\", 10000L);\n"
        + "private static final java.util.Map<Object, Integer> calls = new java.util.WeakHashMap<Object, Integer>();\n"
        + "static synchronized void arrived(Object callback) {\n"
        + "Integer n = calls.get(callback);\n"
        + "calls.put(callback, n == null ? 1 : n + 1);\n"
        + "Callbacks.class.notifyAll();\n"
        + "}\n"
        + "static synchronized void await(Object callback, int count) throws InterruptedException {\n"
        + "long end = System.nanoTime() + WAIT_MS * 1000000L;\n"
        + "for (;;) {\n"
        + "Integer n = calls.get(callback);\n"
        + "int had = n == null ? 0 : n;\n"
        + "if (had >= count) return;\n"
        + "long left = end - System.nanoTime();\n"
        + "if (left <= 0) {\n"
        + "qw.message(callback.getClass().getSimpleName() + \": \" + count + \" calls awaited, \" + had\n"
        + "+ \" came within \" + WAIT_MS + \" ms; going on\");\n"
        + "return;\n"
        + "}\n"
        + "Callbacks.class.wait(left / 1000000L + 1);\n"
        + "}\n"
        + "}\n"
        + "}\n";

    /** A call that reached an object of the application that a recorded call passed. */
    static final class Arrival {
        final Object target;
        /** Whether no recorded call was under way then. */
        final boolean awaited;
        /** How many recorded calls had started before it. */
        final long startedBefore;

        Arrival(Object target, boolean awaited, long startedBefore) {
            this.target = target;
            this.awaited = awaited;
            this.startedBefore = startedBefore;
        }
    }

    private final Map<Object, Integer> counts = new IdentityHashMap<>();
    /** Variable → the count to wait for, and the calls started before the latest such arrival. */
    private final Map<String, Integer> pendingCounts = new LinkedHashMap<>();
    private long pendingStartedBefore = -1;

    /**
     * Counts an arrival at a listener that the script holds as `variable`
     * (null while the call that passes it is still being made: a call back
     * during that call counts too).
     */
    void arrived(Arrival a, String variable) {
        int n = counts.merge(a.target, 1, Integer::sum);
        if (!a.awaited || variable == null) return;
        pendingCounts.put(variable, n);
        pendingStartedBefore = Math.max(pendingStartedBefore, a.startedBefore);
    }

    /**
     * The waits to write before the line of a call that started as the
     * `started`-th (from 1), or before the end (started < 0): those of the
     * arrivals before its start.
     */
    String before(long started) {
        if (pendingCounts.isEmpty() || started >= 0 && started <= pendingStartedBefore) return "";
        StringBuilder b = new StringBuilder();
        for (Map.Entry<String, Integer> e : pendingCounts.entrySet()) {
            b.append("Callbacks.await(").append(e.getKey()).append(", ").append(e.getValue()).append(");\n");
        }
        pendingCounts.clear();
        pendingStartedBefore = -1;
        return b.toString();
    }
}
