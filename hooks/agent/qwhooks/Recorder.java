package qwhooks;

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
 * Called by the instrumented methods of remote interfaces: captures each
 * outermost call (its arguments as they are at the call) and hands it to
 * the Sender, which has it turned into a line of the script, with the
 * imports, variables and callback classes that the line needs, on its own
 * thread and in call order.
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
        /** The arguments' contents as they were at the call (arrays copied). */
        final Object[] values;

        Call(Class<?> owner, Object self, String name, String descriptor, Object[] args) {
            this.owner = owner;
            this.self = self;
            this.name = name;
            this.descriptor = descriptor;
            this.args = args;
            this.values = Snapshot.of(args);
        }
    }

    private static volatile Sender sender;
    private static final ThreadLocal<ArrayDeque<Call>> calls = ThreadLocal.withInitial(ArrayDeque::new);
    private static final Map<Object, String> objectNames = new IdentityHashMap<>();
    private static final Map<String, String> valueNames = new HashMap<>();

    private Recorder() {}

    static void start(Sender s) {
        sender = s;
    }

    public static void enter(Class<?> owner, Object self, String name, String descriptor, Object[] args) {
        calls.get().push(new Call(owner, self, name, descriptor, args));
    }

    public static void exit(Object result) {
        ArrayDeque<Call> stack = calls.get();
        Call call = stack.poll();
        Sender out = sender;
        if (call == null || !stack.isEmpty() || out == null) return;
        out.submit(new Sender.Captured() {
            @Override
            public ScriptLines render() {
                return record(call, result);
            }

            @Override
            public String describe() {
                return call.owner.getName() + "." + call.name;
            }
        });
    }

    /** The method ends with an exception: its call is not recorded. */
    public static void abandon() {
        calls.get().poll();
    }

    /** The script lines of a call; on the sender's thread, in call order. */
    private static synchronized ScriptLines record(Call call, Object result) {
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
            expr.append(argument(type.parameterType(i), call.args[i], call.values[i], types, callbacks));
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

        ScriptLines lines = new ScriptLines(call.owner.getName() + "." + call.name);
        for (Class<?> t : types) {
            String line = JavaText.importLine(t);
            if (line != null) lines.imports.add(line);
        }
        lines.vars.addAll(vars);
        lines.callbacks.addAll(callbacks);
        lines.code = code;
        return lines;
    }

    private static String declaration(Class<?> type, String var) {
        return "    private " + JavaText.typeName(type) + " " + var + ";\n";
    }

    private static String argument(Class<?> type, Object value, Object snapshot, Set<Class<?>> types,
                                   List<String> callbacks) {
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
        String array = JavaText.arrayLiteral(snapshot);
        if (array != null) return array;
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
        return VariableNames.reserve(base);
    }
}
