package qwhooks;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.ObjectOutputStream;
import java.io.Serializable;
import java.lang.reflect.Array;
import java.rmi.Remote;

/**
 * Argument values as they were at the call. Immutable values (texts, boxed
 * numbers, enums, JMX names), remote objects and listeners are kept as
 * they are; arrays, and a JMX Attribute, are copied with snapshots of their
 * values; any other Serializable value is serialized at once, so later
 * changes by the application do not reach the script.
 */
public final class Snapshot {
    private Snapshot() {}

    /**
     * A serialized value: its class and bytes, and the object itself (the
     * script writes a result it holds, passed back whole, as its variable).
     */
    public static final class Serial {
        public final Class<?> type;
        public final byte[] bytes;
        public final Object original;

        Serial(Class<?> type, byte[] bytes, Object original) {
            this.type = type;
            this.bytes = bytes;
            this.original = original;
        }
    }

    /** An array: its component type and the snapshots of its elements. */
    public static final class Elements {
        public final Class<?> component;
        public final Object[] values;

        Elements(Class<?> component, Object[] values) {
            this.component = component;
            this.values = values;
        }
    }

    /** A value that could not be kept, with the reason. */
    public static final class Lost {
        public final Class<?> type;
        public final String why;

        Lost(Class<?> type, String why) {
            this.type = type;
            this.why = why;
        }
    }

    public static Object of(Object v) {
        // JMS objects (destinations, messages) are the script's variables, kept by identity.
        if (v == null || isImmutable(v) || v instanceof Remote || isJms(v.getClass())) return v;
        if (v.getClass() == javax.management.Attribute.class) {
            javax.management.Attribute a = (javax.management.Attribute) v;
            return new javax.management.Attribute(a.getName(), of(a.getValue()));
        }
        Class<?> c = v.getClass();
        if (c.isArray()) {
            int n = Array.getLength(v);
            Object[] values = new Object[n];
            for (int i = 0; i < n; i++) values[i] = of(Array.get(v, i));
            return new Elements(c.getComponentType(), values);
        }
        if (v instanceof Serializable) {
            try {
                ByteArrayOutputStream bytes = new ByteArrayOutputStream();
                ObjectOutputStream out = new ObjectOutputStream(bytes);
                out.writeObject(v);
                out.close();
                return new Serial(c, bytes.toByteArray(), v);
            } catch (IOException | RuntimeException e) {
                return new Lost(c, "cannot be serialized: " + e);
            }
        }
        return v;  // a listener or another object kept by identity
    }

    public static boolean isImmutable(Object v) {
        return v instanceof String || v instanceof Number && v.getClass().getName().startsWith("java.lang.")
            || v instanceof Boolean || v instanceof Character || v instanceof Enum
            || v instanceof javax.management.ObjectName || v instanceof javax.management.remote.JMXServiceURL;
    }

    /** Whether a class implements an interface of the JMS API (javax.jms, known by name: the hooks do not link it). */
    static boolean isJms(Class<?> c) {
        return JMS.get(c);
    }

    private static final ClassValue<Boolean> JMS = new ClassValue<Boolean>() {
        @Override
        protected Boolean computeValue(Class<?> c) {
            for (Class<?> k = c; k != null; k = k.getSuperclass()) {
                for (Class<?> i : k.getInterfaces()) {
                    if (i.getName().startsWith("javax.jms.") || get(i)) return true;
                }
            }
            return false;
        }
    };
}
