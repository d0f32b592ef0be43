package qwhooks.core;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.rmi.Remote;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.IdentityHashMap;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

import qwhooks.CapturedCall;
import qwhooks.Snapshot;

/**
 * Turns a captured call into the lines of the script (RenderedCall): the
 * imports, variables and callback classes that the line needs, and the
 * line itself. It runs on the Sender's thread, in call order; the Sender
 * sends the lines.
 *
 * Objects that a recorded call returned are named by variables of the
 * script (ResultTypes); a later argument that is the same object is written
 * as that variable, a text or number that a result held as an expression
 * that reads it from the script's result (ValueOrigins). A remote object
 * that the application exported becomes an exported callback class of the
 * script, a listener of a plain interface a callback class; both report the
 * calls that reach them through qw.message, and the script waits for those
 * the application waited for (Awaited). What the script exports or opens is
 * released (Releases). Other Serializable values are saved as
 * serialbyteN.dat in the script's folder and read back by the script.
 */
final class ScriptLines {
    /** A variable of the script and the type it is declared with. */
    private static final class Named {
        final String name;
        final Class<?> type;

        Named(String name, Class<?> type) {
            this.name = name;
            this.type = type;
        }
    }

    /** What one line needs besides its code. */
    static final class Line {
        final Set<Class<?>> types = new LinkedHashSet<>();
        final List<String> vars = new ArrayList<>();
        final List<String> callbacks = new ArrayList<>();
        final StringBuilder before = new StringBuilder();
        final StringBuilder after = new StringBuilder();
        final long thread;

        Line(long thread) {
            this.thread = thread;
        }
    }

    private static final String SERIAL_KEY = "qwhooks.serialbytes";
    private static final String SERIAL_CLASS = "static class SerialBytes {\n"
        + "static Object read(String name) throws Exception {\n"
        + "java.io.ObjectInputStream in = new java.io.ObjectInputStream(new java.io.FileInputStream(name));\n"
        + "try {\n"
        + "return in.readObject();\n"
        + "} finally {\n"
        + "in.close();\n"
        + "}\n"
        + "}\n"
        + "}\n";

    /** The log server's count for a key, asked at once; null when there is none. */
    interface Counts {
        String uniqueNow(String key);
    }

    private final File scriptFolder;
    private final HookLog log;
    private final VariableNames names;
    private final Map<Object, Named> objectNames = new IdentityHashMap<>();
    private final ValueOrigins origins = new ValueOrigins();
    private final Releases releases = new Releases();
    private final Awaited awaited = new Awaited();
    private final CallThreads threads;
    private final Map<String, Integer> localCounts = new HashMap<>();
    private final Map<Method, Boolean> overloads = new HashMap<>();
    private Counts counts;
    private final JmsLines jms;

    ScriptLines(File scriptFolder, HookLog log, VariableNames names) {
        this.scriptFolder = scriptFolder;
        this.log = log;
        this.names = names;
        this.jms = new JmsLines(log);
        this.threads = new CallThreads(log);
    }

    /** A delivery to an application's JMS listener (CapturedCall.deliveredTo), in call order. */
    synchronized void delivered(CapturedCall delivery) {
        jms.delivered(delivery.deliveredTo, delivery.started);
    }

    /** The lines of a call (its method resolved), or null when the script cannot make it. */
    synchronized RenderedCall render(CapturedCall call, Counts by) {
        counts = by;
        Method m = call.method();
        Line line = new Line(call.threadId);
        String why = unrecordable(m);
        boolean release = why == null && Releases.isRelease(m);
        if (release) {
            Object released = Releases.released(m, call.receiver, call.args);
            if (!releases.release(released) && !objectNames.containsKey(released)) {
                why = "it releases an object that the script does not hold";
            }
        }
        if (why != null) {
            log.line("not recorded: " + call.describe() + " (" + why + ")");
            return null;
        }
        jms.awaits(call, line);
        threads.note(call);

        String receiver;
        if (Modifier.isStatic(m.getModifiers())) {
            line.types.add(m.getDeclaringClass());
            receiver = JavaText.typeName(m.getDeclaringClass());
        } else {
            receiver = receiverText(call.receiver, m.getDeclaringClass(), line);
        }

        Class<?>[] params = m.getParameterTypes();
        boolean overloaded = params.length > 0 && overloaded(m);
        StringBuilder expr = new StringBuilder(receiver).append('.').append(m.getName()).append('(');
        for (int i = 0; i < params.length; i++) {
            if (i > 0) expr.append(", ");
            String jmsText = jms.plain(m, i, call.args[i], line);
            expr.append(jmsText != null ? jmsText : argument(params[i], call.args[i], overloaded, line));
        }
        expr.append(')');

        String code;
        Class<?> returns = m.getReturnType();
        if (returns == void.class || release || call.thrown != null && !JavaText.isPlain(returns)) {
            code = expr + ";\n";
        } else {
            Class<?> jmsType = jms.resultType(returns, call.result);
            Class<?> declared = jmsType != null ? jmsType : ResultTypes.declaredType(returns, call.result, log);
            boolean plain = JavaText.isPlain(returns);
            String var = newVariable(ResultTypes.variableBase(m, declared));
            line.vars.add("    private " + ResultTypes.typeText(m, declared, line.types) + " " + var + ";\n");
            String cast = declared.isAssignableFrom(returns) ? "" : "(" + JavaText.typeName(declared) + ") ";
            code = var + " = " + cast + expr + ";\n";
            if (call.result != null && call.thrown == null) {
                origins.result(call.threadId, var, declared, call.result);
                if (!plain) objectNames.put(call.result, new Named(var, declared));
                if (Releases.opens(m, call.result)) releases.opened(call.result, var);
                jms.named(call, call.result, var, line);
            }
        }
        if (call.messageId != null) {
            for (Object a : call.args) {
                Named sent = a == null ? null : objectNames.get(a);
                if (sent != null) jms.sent(call, sent.name);
            }
        }
        if (call.thrown != null) {
            code = "try {\n" + code + "} catch (Exception e) {\n"
                + "qw.message(" + JavaText.quote(m.getDeclaringClass().getSimpleName() + "." + m.getName()
                                                 + " ended with ") + " + e);\n}\n";
        }
        code = awaited.before(call.started) + line.before + code + line.after;

        RenderedCall lines = new RenderedCall(call.describe());
        for (Class<?> t : line.types) {
            String imp = JavaText.importLine(t);
            if (imp != null) lines.imports.add(imp);
        }
        lines.vars.addAll(line.vars);
        lines.callbacks.addAll(line.callbacks);
        lines.code = code;
        if (call.thrown != null) {
            lines.note = "  (the call ended with " + String.valueOf(call.thrown).replace("\n", " ") + ")";
        }
        return lines;
    }

    /** A call reached a listener of the application: counted, and waited for when the application waited. */
    synchronized void arrived(Awaited.Arrival a) {
        Named named = objectNames.get(a.target);
        awaited.arrived(a, named == null ? null : named.name);
    }

    /**
     * The lines after the last call (at the end of the VM), or null: the
     * waits for callbacks that came after it, and the release of what the
     * application never released.
     */
    synchronized RenderedCall closing() {
        threads.summary();
        String waits = awaited.before(-1);
        String release = releases.closing(log);
        if (waits.isEmpty() && release == null) return null;
        RenderedCall lines = new RenderedCall("the end of the recording");
        lines.counted = false;
        if (release != null) lines.callbacks.add(Releases.HELPER_KEY + ":" + Releases.HELPER);
        lines.code = waits + (release == null ? "" : release);
        return lines;
    }

    /** Why the script cannot make this call, or null. */
    private static String unrecordable(Method m) {
        Class<?> owner = m.getDeclaringClass();
        if (!Methods.nameable(owner)) return owner.getName() + " is not public: the script cannot name it";
        for (Class<?> p : m.getParameterTypes()) {
            if (!Methods.nameable(p)) return "its parameter type " + p.getName() + " is not public";
        }
        return null;
    }

    private String receiverText(Object self, Class<?> owner, Line line) {
        Named named = objectNames.get(self);
        JmsLines.Made made = named == null ? jms.make(self, line) : null;
        if (made != null) {
            String var = newVariable(JavaText.variableBase(made.type.getSimpleName()));
            line.vars.add(declaration(made.type, var));
            line.before.append(var).append(" = ").append(made.expression).append(";\n");
            named = new Named(var, made.type);
            objectNames.put(self, named);
            log.line(var + " reached the application outside the recording; the script makes it");
        }
        if (named == null) {
            Class<?> type = owner;
            line.types.add(type);
            String var = newVariable(JavaText.variableBase(type.getSimpleName()));
            line.vars.add(declaration(type, var));
            named = new Named(var, type);
            objectNames.put(self, named);
            log.line(var + " was obtained outside the recording; the script leaves it null");
        }
        if (owner.isAssignableFrom(named.type)) return named.name;
        line.types.add(owner);
        return "((" + JavaText.typeName(owner) + ") " + named.name + ")";
    }

    /** Whether another method of the same name takes as many parameters (kept per method: getMethods copies them all). */
    private boolean overloaded(Method m) {
        Boolean known = overloads.get(m);
        if (known == null) overloads.put(m, known = countOverloads(m));
        return known;
    }

    private static boolean countOverloads(Method m) {
        int n = 0;
        for (Method other : m.getDeclaringClass().getMethods()) {
            if (other.getName().equals(m.getName()) && other.getParameterTypes().length == m.getParameterTypes().length) n++;
        }
        return n > 1;
    }

    private static String declaration(Class<?> type, String var) {
        return "    private " + JavaText.typeName(type) + " " + var + ";\n";
    }

    /** A text or whole number: read from a result of the script when one of the same thread held it. */
    private String fromResult(Class<?> type, Object value, Line line) {
        if (!(value instanceof String || value instanceof Integer || value instanceof Long || value instanceof Short)) {
            return null;
        }
        ValueOrigins.Origin o = origins.find(line.thread, value, type);
        if (o != null) return o.expression;
        origins.argument(line.thread, value);
        return null;
    }

    private String argument(Class<?> type, Object value, boolean overloaded, Line line) {
        if (value == null) {
            if (type.isPrimitive()) return type == boolean.class ? "false" : "0";
            if (!overloaded || !Methods.nameable(type)) return "null";
            line.types.add(type);
            return "(" + JavaText.typeName(type) + ") null";
        }
        String read = fromResult(type, value, line);
        if (read != null) return read;
        if (JavaText.isPlain(type)) return JavaText.literal(type, value);
        Named named = objectNames.get(value instanceof Snapshot.Serial ? ((Snapshot.Serial) value).original : value);
        if (named != null) {
            if (type.isAssignableFrom(named.type)) return named.name;
            line.types.add(type);
            return "(" + JavaText.typeName(type) + ") " + named.name;
        }
        return value(type, value, line);
    }

    /** A value the script builds itself. */
    private String value(Class<?> type, Object value, Line line) {
        Class<?> primitive = primitiveOf(value);
        if (primitive != null) return JavaText.literal(primitive, value);
        if (value instanceof String) return JavaText.text((String) value);
        String jmsText = jms.unnamed(type, value, line, this);
        if (jmsText != null) return jmsText;
        if (value instanceof Enum && Methods.nameable(((Enum<?>) value).getDeclaringClass())) {
            Class<?> e = ((Enum<?>) value).getDeclaringClass();
            line.types.add(e);
            return JavaText.typeName(e) + "." + ((Enum<?>) value).name();
        }
        if (value instanceof javax.management.ObjectName) {
            line.types.add(javax.management.ObjectName.class);
            return "new ObjectName(" + JavaText.quote(value.toString()) + ")";
        }
        if (value instanceof javax.management.remote.JMXServiceURL) {
            line.types.add(javax.management.remote.JMXServiceURL.class);
            return "new JMXServiceURL(" + JavaText.quote(value.toString()) + ")";
        }
        if (value instanceof javax.management.Attribute) {
            javax.management.Attribute a = (javax.management.Attribute) value;
            line.types.add(javax.management.Attribute.class);
            return "new Attribute(" + JavaText.quote(a.getName()) + ", "
                + argument(Object.class, a.getValue(), false, line) + ")";
        }
        if (value instanceof Snapshot.Elements) return array((Snapshot.Elements) value, line);
        if (value instanceof Snapshot.Serial) return serial(type, (Snapshot.Serial) value, line);
        if (value instanceof Snapshot.Lost) {
            Snapshot.Lost lost = (Snapshot.Lost) value;
            log.line("a " + lost.type.getName() + " argument is written as null: it " + lost.why);
            return "null /* " + lost.type.getName() + " */";
        }
        if (value instanceof Remote) {
            if (!Methods.isStub(value)) return callback(type, value, true, line);
            log.line("a remote " + value.getClass().getName() + " reached the application outside the "
                         + "recording; the script passes null");
            return "null /* " + value.getClass().getName() + " */";
        }
        if (type.isInterface()) return callback(type, value, false, line);
        log.line("a " + value.getClass().getName() + " argument is neither serializable nor a listener; "
                     + "the script passes null");
        return "null /* " + value.getClass().getName() + " */";
    }

    private static Class<?> primitiveOf(Object v) {
        if (v instanceof Integer) return int.class;
        if (v instanceof Long) return long.class;
        if (v instanceof Boolean) return boolean.class;
        if (v instanceof Double) return double.class;
        if (v instanceof Float) return float.class;
        if (v instanceof Short) return short.class;
        if (v instanceof Byte) return byte.class;
        if (v instanceof Character) return char.class;
        return null;
    }

    private String array(Snapshot.Elements a, Line line) {
        Class<?> component = Methods.nameable(a.component) ? a.component : Object.class;
        line.types.add(component);
        StringBuilder b = new StringBuilder("new ").append(JavaText.typeName(component)).append("[] {");
        for (int i = 0; i < a.values.length; i++) {
            if (i > 0) b.append(", ");
            Object v = a.values[i];
            if (component.isPrimitive()) b.append(JavaText.literal(component, v));
            else b.append(argument(component, v, false, line));
        }
        return b.append('}').toString();
    }

    /** The value saved as serialbyteN.dat; the script reads it back. */
    private String serial(Class<?> type, Snapshot.Serial value, Line line) {
        String count = unique("qwhooks.serialbyte");
        int index = count == null ? localCount("qwhooks.serialbyte") - 1 : Integer.parseInt(count) - 1;
        String name = "serialbyte" + index + ".dat";
        if (scriptFolder == null) {
            log.line("no script folder: a " + value.type.getName() + " argument is written as null");
            return "null /* " + value.type.getName() + " */";
        }
        try (OutputStream out = new FileOutputStream(new File(scriptFolder, name))) {
            out.write(value.bytes);
        } catch (IOException e) {
            log.line("cannot write " + name + ": " + e + "; the argument is written as null");
            return "null /* " + value.type.getName() + " */";
        }
        log.line("saved a " + value.type.getName() + " argument as " + name);
        line.callbacks.add(SERIAL_KEY + ":" + SERIAL_CLASS);
        Class<?> cast = Methods.nameable(value.type) ? value.type : type;
        line.types.add(cast);
        return "(" + JavaText.typeName(cast) + ") SerialBytes.read(" + JavaText.quote(name) + ")";
    }

    /** A callback object of the script in place of the application's own; kept as a variable. */
    private String callback(Class<?> type, Object value, boolean remote, Line line) {
        Class<?> iface = type.isInterface() && type != Remote.class ? type
            : remote ? Methods.publicRemoteInterface(value.getClass()) : null;
        if (iface == null || !Methods.nameable(iface)) {
            log.line("a " + value.getClass().getName() + " argument has no public interface to implement; "
                         + "the script passes null");
            return "null /* " + value.getClass().getName() + " */";
        }
        CallbackSource source = new CallbackSource(iface, remote);
        line.types.addAll(source.types);
        line.callbacks.add(Awaited.HELPER_KEY + ":" + Awaited.HELPER);
        line.callbacks.add("qwhooks.callback." + iface.getName() + (remote ? ".remote" : "") + ":" + source.body);
        String var = newVariable(JavaText.variableBase(source.className));
        line.vars.add("    private " + source.className + " " + var + ";\n");
        line.before.append(var).append(" = new ").append(source.className).append("();\n");
        objectNames.put(value, new Named(var, iface));
        if (remote) releases.opened(value, var);
        log.line(var + ": the script's " + source.className + " stands for the application's "
                     + value.getClass().getName());
        return var;
    }

    /**
     * base + the count that the log server keeps for it (UNIQUE), so names
     * stay unique: a placeholder that the Sender settles in order.
     */
    String newVariable(String base) {
        return names.reserve(base);
    }

    /** Names an object of the application by a variable of the script. */
    void name(Object value, String var, Class<?> type) {
        objectNames.put(value, new Named(var, type));
    }

    /** The log server's count for a key, asked at once; null without one. */
    private String unique(String key) {
        String count = counts == null ? null : counts.uniqueNow(key);
        return count != null && count.matches("[1-9][0-9]*") ? count : null;
    }

    private int localCount(String key) {
        return localCounts.merge(key, 1, Integer::sum);
    }
}
