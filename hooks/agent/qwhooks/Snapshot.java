package qwhooks;

/**
 * The arguments of a call as they are when it is made: the script line is
 * written later, on the sender's thread, when the application may have
 * changed an array it passed. Arrays are copied (nested ones too); other
 * values are kept as they are: texts, numbers and remote objects cannot
 * change, and objects are named by their identity.
 */
final class Snapshot {
    private Snapshot() {}

    static Object[] of(Object[] args) {
        if (args == null) return null;
        Object[] copy = args.clone();
        for (int i = 0; i < copy.length; i++) copy[i] = value(copy[i]);
        return copy;
    }

    private static Object value(Object v) {
        if (v == null || !v.getClass().isArray()) return v;
        if (v instanceof Object[]) return of((Object[]) v);
        if (v instanceof int[]) return ((int[]) v).clone();
        if (v instanceof long[]) return ((long[]) v).clone();
        if (v instanceof byte[]) return ((byte[]) v).clone();
        if (v instanceof char[]) return ((char[]) v).clone();
        if (v instanceof short[]) return ((short[]) v).clone();
        if (v instanceof double[]) return ((double[]) v).clone();
        if (v instanceof float[]) return ((float[]) v).clone();
        return ((boolean[]) v).clone();
    }
}
