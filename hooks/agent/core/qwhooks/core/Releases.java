package qwhooks.core;

import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.IdentityHashMap;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * What the script exports or opens, and whether the application released
 * it: the exported callback objects (UnicastRemoteObject) and the JMX
 * connectors (JMXConnectorFactory.connect). The application's own release
 * (UnicastRemoteObject.unexportObject, JMXConnector.close) is recorded
 * where it made it; what it never released is released by one line at the
 * end of the recorded code (closing()), Resources.release(...), a helper
 * class of the script that unexports and closes each and reports a failure
 * with qw.message. So the replayed VM ends by itself, and the iterations of
 * a virtual user hold no more than one of them.
 */
final class Releases {
    static final String HELPER_KEY = "qwhooks.resources";
    static final String HELPER = "static class Resources {\n"
        + "static void release(Object... resources) {\n"
        + "for (Object r : resources) {\n"
        + "try {\n"
        + "if (r instanceof java.rmi.Remote) java.rmi.server.UnicastRemoteObject.unexportObject((java.rmi.Remote) r, true);\n"
        + "else if (r instanceof AutoCloseable) ((AutoCloseable) r).close();\n"
        + "} catch (java.rmi.NoSuchObjectException e) {\n"
        + "// released already\n"
        + "} catch (Exception e) {\n"
        + "qw.message(\"cannot release \" + r + \": \" + e);\n"
        + "}\n"
        + "}\n"
        + "}\n"
        + "}\n";

    /** The application's objects that the script holds as resources, with their variables, in the order opened. */
    private final Map<Object, String> open = new IdentityHashMap<>();
    private final Map<String, Object> order = new LinkedHashMap<>();

    /** The script holds the application's object `app` as `variable`, exported or opened. */
    void opened(Object app, String variable) {
        if (app == null || open.containsKey(app)) return;
        open.put(app, variable);
        order.put(variable, app);
    }

    /** Whether the call releases a resource: UnicastRemoteObject.unexportObject, JMXConnector.close. */
    static boolean isRelease(Method m) {
        String owner = m.getDeclaringClass().getName();
        return m.getName().equals("unexportObject") && owner.equals("java.rmi.server.UnicastRemoteObject")
            || m.getName().equals("close") && m.getParameterTypes().length == 0
               && javax.management.remote.JMXConnector.class.isAssignableFrom(m.getDeclaringClass());
    }

    /** Whether a result of this call is a resource the script opens (a JMX connector). */
    static boolean opens(Method m, Object result) {
        return result instanceof javax.management.remote.JMXConnector;
    }

    /** The object that a release call releases: its receiver, or its first argument. */
    static Object released(Method m, Object receiver, Object[] args) {
        return receiver != null ? receiver : args.length > 0 ? args[0] : null;
    }

    /** The application released it; true when the script held it. */
    boolean release(Object app) {
        String variable = app == null ? null : open.remove(app);
        if (variable == null) return false;
        order.remove(variable);
        return true;
    }

    /** The line that releases what the application never released, or null; afterwards nothing is held. */
    String closing(HookLog log) {
        if (order.isEmpty()) return null;
        List<String> variables = new ArrayList<>(order.keySet());
        order.clear();
        open.clear();
        log.line("the application never released " + String.join(", ", variables)
                     + "; the script releases them at the end of its recorded code");
        return "Resources.release(" + String.join(", ", variables) + ");\n";
    }
}
