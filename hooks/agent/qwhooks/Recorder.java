package qwhooks;

import java.io.IOException;
import java.lang.invoke.MethodType;
import java.rmi.Remote;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.IdentityHashMap;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * Called by the instrumented methods of remote interfaces: turns each
 * outermost call into a line of the script and sends it to the log server,
 * with the imports, variables and callback classes that the line needs.
 *
 * Objects that a recorded call returned are named by variables of the
 * script; a later argument that is the same object, or the same number or
 * text that a call returned, is written as that variable. A listener that
 * the application passes becomes a callback class of the script.
 */
public final class Recorder {
    private static final class Call {
        final Class<?> owner;
        final Object self;
        final String name;
        final String descriptor;
        final Object[] args;

        Call(Class<?> owner, Object self, String name, String descriptor, Object[] args) {
            this.owner = owner;
            this.self = self;
            this.name = name;
            this.descriptor = descriptor;
            this.args = args;
        }
    }

    private static volatile LogChannel channel;
    private static final ThreadLocal<ArrayDeque<Call>> calls = ThreadLocal.withInitial(ArrayDeque::new);
    private static final Map<Object, String> objectNames = new IdentityHashMap<>();
    private static final Map<String, String> valueNames = new HashMap<>();
    private static final Map<String, Integer> localCounts = new HashMap<>();
    private static int recorded;

    private Recorder() {}

    static void start(LogChannel c) {
        channel = c;
    }

    static synchronized int recordedCalls() {
        return recorded;
    }

    public static void enter(Class<?> owner, Object self, String name, String descriptor, Object[] args) {
        calls.get().push(new Call(owner, self, name, descriptor, args));
    }

    public static void exit(Object result) {
        ArrayDeque<Call> stack = calls.get();
        Call call = stack.poll();
        if (call == null || !stack.isEmpty() || channel == null) return;
        try {
            record(call, result);
        } catch (RuntimeException | LinkageError e) {
            HookLog.line("cannot record " + call.owner.getName() + "." + call.name + ": " + e);
        }
    }

    /** The method ends with an exception: its call is not recorded. */
    public static void abandon() {
        calls.get().poll();
    }

    private static synchronized void record(Call call, Object result) {
        LogChannel out = channel;
        if (out == null) return;
        MethodType type = MethodType.fromMethodDescriptorString(call.descriptor, call.owner.getClassLoader());
        Set<Class<?>> types = new LinkedHashSet<>();
        List<String> vars = new ArrayList<>();
        List<String> callbacks = new ArrayList<>();

        String receiver;
        if (call.self == null) {
            types.add(call.owner);
            receiver = JavaText.typeName(call.owner);
        } else {
            receiver = objectNames.get(call.self);
            if (receiver == null) {
                Class<?> iface = remoteInterfaceOf(call.self.getClass());
                types.add(iface);
                receiver = newVariable(JavaText.variableBase(iface.getSimpleName()));
                vars.add(declaration(iface, receiver));
                objectNames.put(call.self, receiver);
                HookLog.line(receiver + " was obtained outside the recording; the script leaves it null");
            }
        }

        StringBuilder expr = new StringBuilder(receiver).append('.').append(call.name).append('(');
        for (int i = 0; i < type.parameterCount(); i++) {
            if (i > 0) expr.append(", ");
            expr.append(argument(type.parameterType(i), call.args[i], types, callbacks));
        }
        expr.append(')');

        String code;
        Class<?> returns = type.returnType();
        if (returns == void.class) {
            code = expr + ";\n";
        } else {
            boolean plain = JavaText.isPlain(returns);
            String var = newVariable(JavaText.variableBase(plain ? call.name : returns.getSimpleName()));
            types.add(returns);
            vars.add(declaration(returns, var));
            code = var + " = " + expr + ";\n";
            if (result != null) {
                if (plain) valueNames.put(valueKey(returns, result), var);
                else objectNames.put(result, var);
            }
        }

        try {
            for (Class<?> t : types) {
                String line = JavaText.importLine(t);
                if (line != null) out.request("IMPORTS", line);
            }
            for (String v : vars) out.request("VARS", v);
            for (String c : callbacks) out.request("CALLBACK", c);
            out.request("MULTI", "CODE:" + code);
            out.request("LOG", "qwhooks: recorded " + call.owner.getName() + "." + call.name + "\n");
            recorded++;
            HookLog.line("recorded " + code.trim());
        } catch (IOException e) {
            HookLog.line("the log server is gone (" + e.getMessage() + "); recording ends");
            channel = null;
            out.close();
        }
    }

    private static String declaration(Class<?> type, String var) {
        return "    private " + JavaText.typeName(type) + " " + var + ";\n";
    }

    private static String argument(Class<?> type, Object value, Set<Class<?>> types, List<String> callbacks) {
        if (value == null) return type.isPrimitive() ? "0" : "null";
        if (JavaText.isPlain(type)) {
            String var = valueNames.get(valueKey(type, value));
            return var != null ? var : JavaText.literal(type, value);
        }
        String var = objectNames.get(value);
        if (var != null) return var;
        if (type.isInterface() && !Remote.class.isAssignableFrom(type)) {
            CallbackSource source = new CallbackSource(type);
            types.addAll(source.types);
            callbacks.add("qwhooks.callback." + type.getName() + ":" + source.body);
            return "new " + source.className + "()";
        }
        return "null /* " + value.getClass().getName() + " */";
    }

    private static String valueKey(Class<?> type, Object value) {
        return type.getName() + ":" + value;
    }

    private static Class<?> remoteInterfaceOf(Class<?> c) {
        for (Class<?> k = c; k != null; k = k.getSuperclass()) {
            for (Class<?> i : k.getInterfaces()) {
                if (Remote.class.isAssignableFrom(i) && i != Remote.class) return i;
            }
        }
        return Remote.class;
    }

    /** base + the count that the log server keeps for it (UNIQUE), so names stay unique. */
    private static String newVariable(String base) {
        String count = null;
        try {
            LogChannel out = channel;
            if (out != null) count = out.request("UNIQUE", "qwhooks.variable." + base);
        } catch (IOException e) {
            count = null;
        }
        if (count == null || !count.matches("[1-9][0-9]*")) {
            count = Integer.toString(localCounts.merge(base, 1, Integer::sum));
        }
        return base + count;
    }
}
