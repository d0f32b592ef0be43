package qwhooks;

import java.lang.reflect.Method;

/**
 * What the application's thread takes of one outermost call, at the call:
 * the call site (or the method as the script calls it), the receiver and
 * result by identity, and the arguments as snapshots (mutable values are
 * serialized at once). The method of a call site is resolved later, off
 * the application's thread (resolve). Turning the call into lines of the
 * script needs nothing else.
 */
public final class CapturedCall {
    /** The call site's number, or -1 when the method was known at the call. */
    public final int site;
    /** The receiver (null for a static method). */
    public final Object receiver;
    /** Snapshot.of each argument. */
    public final Object[] args;
    public final String thread;
    public final long threadId;
    /** The result (null for void), set when the call returns. */
    public Object result;
    /** The exception the call ended with, or null. */
    public Throwable thrown;
    /** The id the provider gave the JMS message that the call sent or received, or null (set at its end). */
    public volatile String messageId;
    /** For a delivery to an application's JMS listener (no call): the listener; else null. */
    public final Object deliveredTo;
    /**
     * For a call, the number of recorded calls started before it, itself
     * included; for a delivery, the number started before the delivery.
     * Calls are handed over at their end, deliveries at their start: the
     * script awaits a delivery before the first call that started after it.
     */
    public final long started;
    private volatile Method method;

    public CapturedCall(int site, Method method, Object receiver, Object[] args, long started) {
        this.site = site;
        this.started = started;
        this.deliveredTo = null;
        this.method = method;
        this.receiver = receiver;
        Object[] snaps = new Object[args == null ? 0 : args.length];
        for (int i = 0; i < snaps.length; i++) snaps[i] = Snapshot.of(args[i]);
        this.args = snaps;
        this.thread = Thread.currentThread().getName();
        this.threadId = Thread.currentThread().getId();
    }

    /** A delivery of a message to an application's listener, after `started` recorded calls had started. */
    public CapturedCall(Object listener, long started) {
        this.site = -1;
        this.receiver = null;
        this.args = new Object[0];
        this.thread = Thread.currentThread().getName();
        this.threadId = Thread.currentThread().getId();
        this.deliveredTo = listener;
        this.started = started;
    }

    /** The called method as the script calls it; null while a call site's is not resolved. */
    public Method method() {
        return method;
    }

    /** Sets the method of a call site, once it is known. */
    public void resolve(Method m) {
        method = m;
    }

    /** "Owner.method" for the logs. */
    public String describe() {
        Method m = method;
        if (deliveredTo != null) return "a delivery to " + deliveredTo.getClass().getName();
        return m == null ? "call site " + site : m.getDeclaringClass().getName() + "." + m.getName();
    }
}
