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
    /** The frame of an application's JMS listener receiving a message: no call inside it is the client's own. */
    private static final Object IN_LISTENER = new Object();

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
    /** Recorded calls started so far (CapturedCall.started). */
    private static final java.util.concurrent.atomic.AtomicLong started = new java.util.concurrent.atomic.AtomicLong();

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
                     + " (a remote interface of the JDK; the calls of the application that make them are)");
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
     * An application's JMS MessageListener starts onMessage (on the
     * provider's delivery thread): the delivery is counted in call order,
     * and the calls inside are not recorded. Paired with deliveryEnd.
     */
    public static void deliveryStart(Object listener) {
        ArrayDeque<Object> stack = frames.get();
        boolean outermost = stack.isEmpty();
        stack.push(IN_LISTENER);
        Sender s = sender;
        if (!outermost || s == null) return;
        try {
            CapturedCall delivery = new CapturedCall(listener);
            delivery.started = started.get();
            s.submit(delivery);
        } catch (Throwable e) {
            HookLog.line("cannot count a delivery to " + listener.getClass().getName() + ": " + e);
        }
    }

    /** The listener's onMessage ends, normally or not. */
    public static void deliveryEnd() {
        frames.get().poll();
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
            if (stack.peek() == IN_LISTENER) {
                tellOnce("not recorded: " + method.getDeclaringClass().getName() + "." + method.getName()
                         + " called inside MessageListener.onMessage (the script's MessageListenerCallback stands "
                         + "for the listener)");
            }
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
                call.started = started.incrementAndGet();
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
            JmsCapture.atEnd(call);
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
