package qwhooks;

import java.lang.reflect.Method;
import java.rmi.server.RemoteServer;
import java.rmi.server.ServerNotActiveException;
import java.util.ArrayDeque;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicLong;

/**
 * Where the instrumented code reports its calls: before the call (a call
 * site's capture, a stub's or a method body's start) and after it (exit
 * with the result, fail with the exception). Only the outermost call of a
 * thread is recorded; calls that arrive at an object the application
 * exported (RMI dispatch threads) are never recorded as the application's
 * own. Every start is paired with an exit or a fail, whatever the call
 * ends with, so the nesting is right for the rest of the thread.
 *
 * The application's thread only captures a call (CapturedCall) and hands
 * it to the installed CallReceiver when it ends. Nothing here throws into
 * the application.
 */
public final class Recorder {
    /** A call inside a recorded one, or one that is not recorded. */
    private static final Object NOT_RECORDED = new Object();
    /** The frame of an application's JMS listener receiving a message: no call inside it is the client's own. */
    private static final Object IN_LISTENER = new Object();
    private static final ThreadLocal<ArrayDeque<Object>> frames = new ThreadLocal<ArrayDeque<Object>>() {
        @Override
        protected ArrayDeque<Object> initialValue() {
            return new ArrayDeque<>();
        }
    };
    private static volatile CallReceiver receiver;
    /** Recorded calls started so far (CapturedCall.started), and those under way now (all threads). */
    private static final AtomicLong started = new AtomicLong();
    private static final AtomicInteger underWay = new AtomicInteger();
    /** How the RMI runtime names a thread while it serves a call. */
    private static final String DISPATCH_THREAD = "RMI TCP Connection(";

    private Recorder() {}

    /** Installs the receiver of the captured calls; false when one is installed already. */
    public static synchronized boolean install(CallReceiver r) {
        if (receiver != null) return false;
        receiver = r;
        return true;
    }

    // ---- entry points of the instrumented code ---------------------------

    /** A call of a remote stub (JDK proxy or rmic stub), from the remote reference's invoke. */
    public static void stubCall(Object stub, Method method, Object[] args) {
        ArrayDeque<Object> stack = frames.get();
        CallReceiver r = receiver;
        Class<?> declaring = method.getDeclaringClass();
        if (r != null && stack.isEmpty() && (declaring.getClassLoader() == null || isPlatformType(declaring))) {
            // The JDK's own remote interfaces (registry, JMX connection, DGC):
            // their callers are recorded instead.
            stack.push(NOT_RECORDED);
            tell(r, "not recorded: calls through stubs of " + declaring.getName()
                    + " (a remote interface of the JDK; the application's calls that the .hooks files name are"
                    + " recorded instead)");
            return;
        }
        enter(stack, r, -1, method, stub, args);
    }

    /**
     * The start of a call of call site `site` (an application's call of a
     * hooked method, or an instrumented method body of the JDK): the
     * receiver (null for a static method) and the arguments, boxed.
     */
    public static void call(int site, Object self, Object[] args) {
        enter(frames.get(), receiver, site, null, self, args);
    }

    /**
     * An application's JMS MessageListener starts onMessage (on the
     * provider's delivery thread): the delivery is handed over at once, to
     * be counted in call order, and the calls inside are not recorded.
     * Paired with deliveryEnd, however onMessage ends.
     */
    public static void deliveryStart(Object listener) {
        ArrayDeque<Object> stack = frames.get();
        boolean outermost = stack.isEmpty();
        stack.push(IN_LISTENER);
        CallReceiver r = receiver;
        if (!outermost || r == null) return;
        try {
            r.ended(new CapturedCall(listener, started.get()));
        } catch (Throwable e) {
            tell(r, "cannot count a delivery to a listener: " + e);
        }
    }

    /** The listener's onMessage ends. */
    public static void deliveryEnd() {
        frames.get().poll();
    }

    /**
     * A call that arrives at a remote object of this VM (the start of the
     * RMI dispatch): when the application passed the object in a recorded
     * call, the script counts the call and may wait for it.
     */
    public static void arrived(Object target) {
        CallReceiver r = receiver;
        if (r == null || target == null || target.getClass().getClassLoader() == null) return;
        try {
            r.arrived(target, underWay.get() == 0, started.get());
        } catch (Throwable e) {
            tell(r, "cannot note a call that reached " + target.getClass().getName() + ": " + e);
        }
    }

    /** A JMX notification that the RMI connector's fetcher hands to a listener (instead of its own call). */
    public static void notifying(javax.management.NotificationListener listener, javax.management.Notification n,
                                 Object handback) {
        arrived(listener);
        listener.handleNotification(n, handback);
    }

    /** The call ends normally with the result (null for void). */
    public static void exit(Object result) {
        end(result, null);
    }

    /** The call ends with an exception (which the caller throws on). */
    public static void fail(Throwable thrown) {
        end(null, thrown);
    }

    // ---- capture ---------------------------------------------------------

    private static void enter(ArrayDeque<Object> stack, CallReceiver r, int site, Method method, Object self,
                              Object[] args) {
        if (!stack.isEmpty() || r == null) {
            if (r != null && stack.peek() == IN_LISTENER) r.insideListener(site, method);
            stack.push(NOT_RECORDED);
            return;
        }
        // While the capture runs (serialization of arguments), calls on
        // this thread count as nested.
        stack.push(NOT_RECORDED);
        Object frame = NOT_RECORDED;
        try {
            if (onDispatchThread()) {
                r.whileServing(site, method);
            } else {
                CapturedCall call = new CapturedCall(site, method, self, args, started.incrementAndGet());
                underWay.incrementAndGet();
                frame = call;
            }
        } catch (Throwable e) {
            // Nothing the recorder meets goes into the recorded call.
            tell(r, "cannot capture a call: " + e);
        } finally {
            stack.pop();
            stack.push(frame);
        }
    }

    private static void end(Object result, Throwable thrown) {
        ArrayDeque<Object> stack = frames.get();
        Object top = stack.peek();
        try {
            CallReceiver r = receiver;
            if (top instanceof CapturedCall) underWay.decrementAndGet();
            if (top instanceof CapturedCall && r != null) {
                CapturedCall call = (CapturedCall) top;
                call.result = result;
                call.thrown = thrown;
                r.ended(call);
            }
        } catch (Throwable e) {
            // An end never throws: the handler around the call would end it twice.
            tell(receiver, "cannot record a call: " + e);
        } finally {
            stack.poll();
        }
    }

    private static void tell(CallReceiver r, String text) {
        if (r == null) return;
        try {
            r.tellOnce(text);
        } catch (Throwable e) {
            // nothing else to tell it to
        }
    }

    /**
     * Whether this thread serves a remote call that arrived at an object of
     * this VM. The RMI runtime names a thread "RMI TCP Connection(...)" while
     * it serves a call; only such a thread is asked (getClientHost), since
     * the answer "no" costs an exception with its stack trace, several
     * microseconds on every recorded call of any other thread.
     */
    private static boolean onDispatchThread() {
        if (!Thread.currentThread().getName().startsWith(DISPATCH_THREAD)) return false;
        try {
            RemoteServer.getClientHost();
            return true;
        } catch (ServerNotActiveException e) {
            return false;
        } catch (RuntimeException | LinkageError e) {
            return false;
        }
    }

    private static boolean isPlatformType(Class<?> c) {
        String n = c.getName();
        return n.startsWith("java.") || n.startsWith("javax.") || n.startsWith("sun.") || n.startsWith("com.sun.")
            || n.startsWith("jdk.");
    }
}
