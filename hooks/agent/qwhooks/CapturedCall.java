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
    Object result;
    Throwable thrown;
    /** The id the provider gave the JMS message that the call sent or received (JmsCapture), or null. */
    String messageId;
    /** For a delivery to an application's JMS listener (no call): the listener; else null. */
    final Object deliveredTo;
    /**
     * For a call, the number of recorded calls started before it, itself
     * included; for a delivery, the number started before the delivery:
     * the script awaits a delivery before the first call that started after
     * it (calls are handed over at their end, deliveries at their start).
     */
    long started;

    CapturedCall(Method method, Object receiver, Object[] args) {
        this.method = method;
        this.receiver = receiver;
        Object[] snaps = new Object[args == null ? 0 : args.length];
        for (int i = 0; i < snaps.length; i++) snaps[i] = Snapshot.of(args[i]);
        this.args = snaps;
        this.thread = Thread.currentThread().getName();
        this.deliveredTo = null;
    }

    /** A delivery of a message to an application's listener, which the script awaits before its next line. */
    CapturedCall(Object listener) {
        this.method = null;
        this.receiver = null;
        this.args = new Object[0];
        this.thread = Thread.currentThread().getName();
        this.deliveredTo = listener;
    }

    String describe() {
        if (method == null) return "a delivery to " + deliveredTo.getClass().getName();
        return method.getDeclaringClass().getName() + "." + method.getName();
    }
}
