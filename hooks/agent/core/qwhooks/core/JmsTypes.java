package qwhooks.core;

import java.lang.reflect.Method;
import java.util.Collections;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;

/**
 * The JMS API as the recording sees it: by the names of its interfaces,
 * through reflection. The hooks cannot link against javax.jms (the
 * application's class path holds it, not theirs), so every test is by name
 * and every call goes through the interface's own Method.
 */
final class JmsTypes {
    static final String PACKAGE = "javax.jms.";

    private JmsTypes() {}

    private static final ClassValue<Set<String>> SUPERTYPES = new ClassValue<Set<String>>() {
        @Override
        protected Set<String> computeValue(Class<?> type) {
            Set<String> names = new HashSet<>();
            collect(type, names);
            return Collections.unmodifiableSet(names);
        }
    };

    private static void collect(Class<?> c, Set<String> into) {
        if (c == null || !into.add(c.getName())) return;
        collect(c.getSuperclass(), into);
        for (Class<?> i : c.getInterfaces()) collect(i, into);
    }

    /** The getters asked of each JMS interface, by name. */
    private static final ClassValue<Map<String, Method>> GETTERS = new ClassValue<Map<String, Method>>() {
        @Override
        protected Map<String, Method> computeValue(Class<?> type) {
            return new ConcurrentHashMap<>();
        }
    };

    /** Whether the class is, extends or implements the type of that name ("javax.jms.Message"). */
    static boolean is(Class<?> c, String typeName) {
        return c != null && SUPERTYPES.get(c).contains(typeName);
    }

    static boolean is(Object o, String typeName) {
        return o != null && is(o.getClass(), typeName);
    }

    /** Whether an object is one of the JMS API's (implements an interface of javax.jms). */
    static boolean isJms(Object o) {
        return o != null && isJms(o.getClass());
    }

    /** Whether a class is, or implements, an interface of javax.jms. */
    static boolean isJms(Class<?> c) {
        return IS_JMS.get(c);
    }

    private static final ClassValue<Boolean> IS_JMS = new ClassValue<Boolean>() {
        @Override
        protected Boolean computeValue(Class<?> c) {
            for (String name : SUPERTYPES.get(c)) {
                if (name.startsWith(PACKAGE)) return true;
            }
            return false;
        }
    };

    /** The types of each class by name (found once). */
    private static final ClassValue<Map<String, Class<?>>> TYPES = new ClassValue<Map<String, Class<?>>>() {
        @Override
        protected Map<String, Class<?>> computeValue(Class<?> c) {
            return new ConcurrentHashMap<>();
        }
    };
    private static final Class<?> NONE = Void.class;

    /** The interface of that name among the object's types, or null. */
    static Class<?> type(Object o, String typeName) {
        if (o == null) return null;
        Map<String, Class<?>> known = TYPES.get(o.getClass());
        Class<?> t = known.get(typeName);
        if (t == null) {
            t = find(o.getClass(), typeName);
            known.put(typeName, t == null ? NONE : t);
        }
        return t == NONE ? null : t;
    }

    private static Class<?> find(Class<?> c, String typeName) {
        if (c == null) return null;
        if (c.getName().equals(typeName)) return c;
        Class<?> found = find(c.getSuperclass(), typeName);
        for (Class<?> i : c.getInterfaces()) {
            if (found != null) break;
            found = find(i, typeName);
        }
        return found;
    }

    /** A type of the JMS API seen from the class loader of `near` (a JMS type of the application), or null. */
    static Class<?> load(Class<?> near, String typeName) {
        try {
            return Class.forName(typeName, false, near.getClassLoader());
        } catch (ClassNotFoundException | LinkageError e) {
            return null;
        }
    }

    /**
     * The result of a no-argument getter that the interface `typeName`
     * declares, called on o; null when o is not of that type or the call
     * fails.
     */
    static Object get(Object o, String typeName, String getter) {
        Class<?> type = type(o, typeName);
        if (type == null) return null;
        try {
            Method m = GETTERS.get(type).get(getter);
            if (m == null) {
                m = type.getMethod(getter);
                GETTERS.get(type).put(getter, m);
            }
            return m.invoke(o);
        } catch (ReflectiveOperationException | RuntimeException | LinkageError e) {
            return null;
        }
    }

    /**
     * The most specific JMS interfaces of o that `declared` accepts: one
     * when the others all extend it, else the one whose simple name ends the
     * class's name (ActiveMQConnectionFactory: ConnectionFactory), else null.
     */
    static Class<?> mostSpecific(Object o, Class<?> declared) {
        Set<Class<?>> candidates = new HashSet<>();
        for (String name : SUPERTYPES.get(o.getClass())) {
            if (!name.startsWith(PACKAGE)) continue;
            Class<?> c = find(o.getClass(), name);
            if (c != null && c.isInterface() && declared.isAssignableFrom(c) && Methods.nameable(c)) candidates.add(c);
        }
        Set<Class<?>> leaves = new HashSet<>();
        for (Class<?> c : candidates) {
            boolean leaf = true;
            for (Class<?> other : candidates) {
                if (other != c && c.isAssignableFrom(other)) leaf = false;
            }
            if (leaf) leaves.add(c);
        }
        if (leaves.size() == 1) return leaves.iterator().next();
        for (Class<?> c : candidates) {
            if (o.getClass().getSimpleName().endsWith(c.getSimpleName())) return c;
        }
        return null;
    }
}
