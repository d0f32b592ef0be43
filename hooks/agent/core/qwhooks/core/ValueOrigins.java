package qwhooks.core;

import java.lang.reflect.Array;
import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.rmi.Remote;
import java.util.HashMap;
import java.util.HashSet;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * Where the texts and numbers that the application passes came from. A
 * value that a recorded call returned, and that the application passes
 * later, is written as an expression that reads it from the script's own
 * result (the server may make another one in the replay): the whole result
 * (stamp1), a public field or a getter of a returned value object
 * (pass1.token, pass1.getAccount()), an element of a returned array or list
 * (shelves1[0], (Long) receipts1.get(1)), one step deeper at most
 * (entries1[0].name).
 *
 * A value equal only by chance stays a literal. A value is read from a
 * result only when:
 * - it is a text of at least MIN_TEXT characters, or a whole number (int,
 *   long, short) of at least MIN_NUMBER in magnitude: never a boolean, a
 *   character, a fraction, nor a small number such as 0, 1, a loop counter;
 * - it was returned on the thread that passes it, before the call;
 * - the application did not pass it before any result held it (then it is
 *   the application's own constant, such as the user name that a login
 *   returns again).
 * When several results held it, the latest one is read.
 */
final class ValueOrigins {
    static final int MIN_TEXT = 6;
    static final long MIN_NUMBER = 1000;
    /** Values looked at in one result, at most; and origins kept per thread. */
    private static final int MAX_PER_RESULT = 256;
    private static final int MAX_PER_THREAD = 50000;

    /** An expression that reads a value from a result of the script, and its type there. */
    static final class Origin {
        final String expression;
        final Class<?> type;

        Origin(String expression, Class<?> type) {
            this.expression = expression;
            this.type = type;
        }
    }

    private final Map<Long, Map<String, Origin>> byThread = new HashMap<>();
    private final Set<String> own = new HashSet<>();

    /** Whether a value may be read from a result at all (texts and whole numbers that are not small). */
    static boolean distinctive(Object value) {
        if (value instanceof String) return ((String) value).length() >= MIN_TEXT;
        if (value instanceof Integer || value instanceof Long || value instanceof Short) {
            long n = ((Number) value).longValue();
            return n >= MIN_NUMBER || n <= -MIN_NUMBER;
        }
        return false;
    }

    private static String key(Object value) {
        return value instanceof String ? "s:" + value : "n:" + ((Number) value).longValue();
    }

    /**
     * Notes the values of a result that the script holds in `variable`,
     * declared as `declared`, made on the thread `thread`.
     */
    void result(long thread, String variable, Class<?> declared, Object result) {
        if (result == null) return;
        Map<String, Origin> origins = byThread.get(thread);
        if (origins == null) {
            origins = new LinkedHashMap<String, Origin>(64, 0.75f, false) {
                private static final long serialVersionUID = 1L;

                @Override
                protected boolean removeEldestEntry(Map.Entry<String, Origin> eldest) {
                    return size() > MAX_PER_THREAD;
                }
            };
            byThread.put(thread, origins);
        }
        int[] budget = {MAX_PER_RESULT};
        collect(origins, variable, declared, result, 2, budget);
    }

    /** Notes an argument the application passed; a value no result held yet is its own from now on. */
    void argument(long thread, Object value) {
        if (!distinctive(value)) return;
        String k = key(value);
        for (Map<String, Origin> origins : byThread.values()) {
            if (origins.containsKey(k)) return;
        }
        own.add(k);
    }

    /** The expression for a value passed as a parameter of `type` on `thread`, or null: a literal then. */
    Origin find(long thread, Object value, Class<?> type) {
        if (!distinctive(value)) return null;
        String k = key(value);
        if (own.contains(k)) return null;
        Map<String, Origin> origins = byThread.get(thread);
        Origin o = origins == null ? null : origins.get(k);
        return o != null && fits(o.type, type) ? o : null;
    }

    /** Whether an expression of type `from` can be passed where `to` is expected, as the same value. */
    static boolean fits(Class<?> from, Class<?> to) {
        Class<?> prim = unboxed(from);
        if (to.isPrimitive()) {
            if (prim == null) return false;
            return prim == to || to == long.class && (prim == int.class || prim == short.class)
                || to == int.class && prim == short.class;
        }
        if (to == String.class) return from == String.class;
        Class<?> boxedTo = unboxed(to);
        if (boxedTo != null) return prim == boxedTo;
        // Object, Serializable, Comparable, Number...: the value boxed as it is.
        Class<?> boxed = from.isPrimitive() ? boxed(from) : from;
        return to.isAssignableFrom(boxed);
    }

    private static Class<?> unboxed(Class<?> c) {
        if (c.isPrimitive()) return c;
        if (c == Integer.class) return int.class;
        if (c == Long.class) return long.class;
        if (c == Short.class) return short.class;
        return null;
    }

    private static Class<?> boxed(Class<?> p) {
        return p == int.class ? Integer.class : p == long.class ? Long.class : p == short.class ? Short.class : p;
    }

    private void collect(Map<String, Origin> origins, String expr, Class<?> type, Object value, int depth, int[] budget) {
        if (value == null || budget[0] <= 0) return;
        if (value instanceof String || value instanceof Integer || value instanceof Long || value instanceof Short) {
            budget[0]--;
            if (!distinctive(value)) return;
            Class<?> t = type.isPrimitive() || type == String.class || unboxed(type) != null ? type : value.getClass();
            origins.remove(key(value));  // the latest result is read; it goes last
            origins.put(key(value), new Origin(expr, t));
            return;
        }
        if (depth == 0 || value instanceof Remote) return;
        Class<?> c = value.getClass();
        if (c.isArray()) {
            if (!type.isArray()) return;
            Class<?> component = type.getComponentType();
            int n = Math.min(Array.getLength(value), budget[0]);
            for (int i = 0; i < n; i++) collect(origins, expr + "[" + i + "]", component, Array.get(value, i), depth - 1, budget);
            return;
        }
        if (value instanceof List) {
            if (!List.class.isAssignableFrom(type)) return;
            List<?> list = (List<?>) value;
            int n = Math.min(list.size(), budget[0]);
            for (int i = 0; i < n; i++) {
                Object e = list.get(i);
                if (e == null || !Methods.nameable(e.getClass())) continue;
                String cast = "((" + JavaText.typeName(e.getClass()) + ") " + expr + ".get(" + i + "))";
                if (e instanceof String || e instanceof Number) cast = cast.substring(1, cast.length() - 1);
                collect(origins, cast, e.getClass(), e, depth - 1, budget);
            }
            return;
        }
        if (!(value instanceof java.io.Serializable) || c.getName().startsWith("java.") || !Methods.nameable(type)
            || !type.isInstance(value)) {
            return;
        }
        for (Field f : type.getFields()) {
            if (Modifier.isStatic(f.getModifiers()) || !Methods.nameable(f.getDeclaringClass())) continue;
            Object v;
            try {
                v = f.get(value);
            } catch (IllegalAccessException | RuntimeException e) {
                continue;
            }
            collect(origins, expr + "." + f.getName(), f.getType(), v, depth - 1, budget);
        }
        for (Method m : type.getMethods()) {
            if (!isGetter(m)) continue;
            Object v;
            try {
                v = m.invoke(value);
            } catch (Exception | LinkageError e) {
                continue;
            }
            collect(origins, expr + "." + m.getName() + "()", m.getReturnType(), v, depth - 1, budget);
        }
    }

    /** A public getter of a value class: getX() or isX() without parameters, of a text or a whole number. */
    private static boolean isGetter(Method m) {
        String n = m.getName();
        if (Modifier.isStatic(m.getModifiers()) || m.getParameterTypes().length != 0) return false;
        if (!(n.startsWith("get") && n.length() > 3 || n.startsWith("is") && n.length() > 2)) return false;
        if (m.getDeclaringClass() == Object.class || !Methods.nameable(m.getDeclaringClass())) return false;
        Class<?> r = m.getReturnType();
        return r == String.class || unboxed(r) != null;
    }
}
