package qwhooks;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.rmi.server.RemoteServer;
import java.rmi.server.ServerNotActiveException;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Collections;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicLong;

/**
 * Where the instrumented code reports its calls. Only the outermost call of
 * a thread is recorded; calls that arrive at an object the application
 * exported (RMI dispatch threads) are never recorded as the application's
 * own. Every enter is paired with an exit or a fail, whatever the call
 * ends with, so the nesting is right for the rest of the thread.
 *
 * The application's thread only captures a call (CapturedCall) and hands
 * it to the Sender; the lines of the script are made from the capture by
 * ScriptLines on the Sender's thread.
 */
public final class Recorder {
    /** A call inside a recorded one, or one that is not recorded. */
    private static final Object NOT_RECORDED = new Object();

    private static final ThreadLocal<ArrayDeque<Object>> frames = new ThreadLocal<ArrayDeque<Object>>() {
        @Override
        protected ArrayDeque<Object> initialValue() {
            return new ArrayDeque<>();
        }
    };
    /** Receiver and arguments of a rewritten call site, pushed last argument first. */
    private static final ThreadLocal<ArrayList<Object>> pending = new ThreadLocal<ArrayList<Object>>() {
        @Override
        protected ArrayList<Object> initialValue() {
            return new ArrayList<>();
        }
    };
    private static final Map<String, Method> bodyMethods = Collections.synchronizedMap(new HashMap<String, Method>());
    private static final Set<String> toldOnce = Collections.synchronizedSet(new HashSet<String>());
    private static volatile Sender sender;
    /** Recorded calls started so far, and those under way now (all threads). */
    private static final AtomicLong started = new AtomicLong();
    private static final AtomicInteger underWay = new AtomicInteger();

    private Recorder() {}

    static void start(Sender s) {
        sender = s;
    }

    // ---- entry points of the instrumented code ---------------------------

    /** A call of a remote stub (JDK proxy or rmic stub), from the remote reference's invoke. */
    public static void stubCall(Object stub, Method method, Object[] args) {
        Class<?> declaring = method.getDeclaringClass();
        if (declaring.getClassLoader() == null || isPlatformType(declaring)) {
            // The JDK's own remote interfaces (registry, JMX connection, DGC):
            // their callers are recorded instead.
            frames.get().push(NOT_RECORDED);
            tellOnce("not recorded: calls through stubs of " + declaring.getName()
                     + " (a remote interface of the JDK; the application's calls that the .hooks files name"
                     + " are recorded instead)");
            return;
        }
        enter(method, stub, args);
    }

    /** A call of an instrumented method body (the JMX connection of a connector). */
    public static void bodyCall(Class<?> owner, Object self, String name, String descriptor, Object[] args) {
        Method m;
        try {
            String key = owner.getName() + "." + name + descriptor;
            m = bodyMethods.get(key);
            if (m == null) {
                m = Methods.findInInterfaces(owner, name, descriptor);
                if (m == null) m = Methods.find(owner, name, descriptor);
                if (m != null) bodyMethods.put(key, m);
            }
        } catch (Throwable e) {
            HookLog.line("cannot tell the method " + owner.getName() + "." + name + ": " + e);
            m = null;
        }
        if (m == null) {
            frames.get().push(NOT_RECORDED);
            return;
        }
        enter(m, self, args);
    }

    /**
     * A call that arrives at a remote object of this VM (the RMI dispatch):
     * when the application passed it in a recorded call, the script counts
     * it and may wait for it (Awaited).
     */
    public static void arrived(Object target) {
        Sender s = sender;
        if (s == null || target == null || target.getClass().getClassLoader() == null) return;
        try {
            s.submitArrival(new Awaited.Arrival(target, underWay.get() == 0, started.get()));
        } catch (Throwable e) {
            HookLog.line("cannot note a call of " + target.getClass().getName() + ": " + e);
        }
    }

    /** A JMX notification that the connector's fetcher hands to a listener of the application. */
    public static void notifying(javax.management.NotificationListener listener, javax.management.Notification n,
                                 Object handback) {
        arrived(listener);
        listener.handleNotification(n, handback);
    }

    /** One argument (or, last, the receiver) of a rewritten call site. */
    public static void pushArg(Object value) {
        pending.get().add(value);
    }

    /** Makes the call of a rewritten call site, recording it. */
    public static Object callSite(int id) throws Throwable {
        CallSites.Site site = CallSites.get(id);
        ArrayList<Object> stack = pending.get();
        int base = stack.size() - site.argCount - (site.isStatic ? 0 : 1);
        Object[] args = new Object[site.argCount];
        for (int i = 0; i < site.argCount; i++) args[site.argCount - 1 - i] = stack.get(base + i);
        Object receiver = site.isStatic ? null : stack.get(base + site.argCount);
        while (stack.size() > base) stack.remove(stack.size() - 1);

        Method m = site.method();
        enter(m, receiver, args);
        Object result;
        try {
            result = m.invoke(receiver, args);
        } catch (InvocationTargetException e) {
            fail(e.getCause());
            throw e.getCause();
        } catch (Throwable t) {
            fail(t);
            throw t;
        }
        exit(result);
        return result;
    }

    /** The call ends normally with the result (null for void). */
    public static void exit(Object result) {
        end(result, null);
    }

    /** The call ends with an exception. */
    public static void fail(Throwable thrown) {
        end(null, thrown);
    }

    private static void end(Object result, Throwable thrown) {
        ArrayDeque<Object> stack = frames.get();
        Object top = stack.peek();
        try {
            if (top instanceof CapturedCall) {
                underWay.decrementAndGet();
                CapturedCall call = (CapturedCall) top;
                call.result = result;
                call.thrown = thrown;
                render(call);
            }
        } finally {
            stack.poll();
        }
    }

    // ---- capture ---------------------------------------------------------

    private static void enter(Method method, Object receiver, Object[] args) {
        ArrayDeque<Object> stack = frames.get();
        if (!stack.isEmpty() || sender == null) {
            stack.push(NOT_RECORDED);
            return;
        }
        // While the capture runs (serialization of arguments), calls on
        // this thread count as nested.
        stack.push(NOT_RECORDED);
        Object frame = NOT_RECORDED;
        try {
            if (onDispatchThread()) {
                tellOnce("not recorded: " + method.getDeclaringClass().getName() + "." + method.getName()
                         + " called while serving a call that arrived at an object of this VM");
            } else {
                CapturedCall call = new CapturedCall(method, receiver, args);
                call.seq = started.incrementAndGet();
                underWay.incrementAndGet();
                frame = call;
            }
        } catch (Throwable e) {
            // Nothing the recorder meets goes into the recorded call.
            HookLog.line("cannot capture " + method + ": " + e);
        } finally {
            stack.pop();
            stack.push(frame);
        }
    }

    private static void render(CapturedCall call) {
        Sender s = sender;
        if (s == null) return;
        try {
            s.submit(call);
        } catch (Throwable e) {
            // An exit never throws: the handler around the body would end the call twice.
            HookLog.line("cannot record " + call.describe() + ": " + e);
        }
    }

    /** Whether this thread serves a remote call that arrived at an object of this VM. */
    private static boolean onDispatchThread() {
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

    static void tellOnce(String text) {
        if (toldOnce.add(text)) HookLog.line(text);
    }
}
