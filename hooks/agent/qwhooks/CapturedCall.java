package qwhooks;

import java.lang.reflect.Method;

/**
 * What the application's thread takes of one outermost call, at the call:
 * the method as the script calls it, the receiver and result by identity,
 * and the arguments as snapshots (mutable values are serialized at once).
 * Turning it into lines of the script (ScriptLines) needs nothing else.
 */
final class CapturedCall {
    final Method method;
    /** The receiver (null for a static method). */
    final Object receiver;
    /** Snapshot.of each argument. */
    final Object[] args;
    final String thread;
    final long threadId;
    /** The order in which the recorded calls started (1, 2, ...), of all threads. */
    long seq;
    Object result;
    Throwable thrown;

    CapturedCall(Method method, Object receiver, Object[] args) {
        this.method = method;
        this.receiver = receiver;
        Object[] snaps = new Object[args == null ? 0 : args.length];
        for (int i = 0; i < snaps.length; i++) snaps[i] = Snapshot.of(args[i]);
        this.args = snaps;
        this.thread = Thread.currentThread().getName();
        this.threadId = Thread.currentThread().getId();
    }

    String describe() {
        return method.getDeclaringClass().getName() + "." + method.getName();
    }
}
