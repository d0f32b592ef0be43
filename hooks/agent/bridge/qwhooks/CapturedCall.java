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
    /** The order in which the recorded calls started (1, 2, ...), of all threads. */
    public long seq;
    /** The result (null for void), set when the call returns. */
    public Object result;
    /** The exception the call ended with, or null. */
    public Throwable thrown;
    private volatile Method method;

    public CapturedCall(int site, Method method, Object receiver, Object[] args) {
        this.site = site;
        this.method = method;
        this.receiver = receiver;
        Object[] snaps = new Object[args == null ? 0 : args.length];
        for (int i = 0; i < snaps.length; i++) snaps[i] = Snapshot.of(args[i]);
        this.args = snaps;
        this.thread = Thread.currentThread().getName();
        this.threadId = Thread.currentThread().getId();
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
        return m == null ? "call site " + site : m.getDeclaringClass().getName() + "." + m.getName();
    }
}
