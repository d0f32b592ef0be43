package qwhooks.core;

/** Java source text for recorded values and names. */
final class JavaText {
    private JavaText() {}

    /** A string literal, quotes included. */
    static String quote(String s) {
        StringBuilder b = new StringBuilder("\"");
        for (char c : s.toCharArray()) {
            switch (c) {
            case '"': b.append("\\\""); break;
            case '\\': b.append("\\\\"); break;
            case '\n': b.append("\\n"); break;
            case '\r': b.append("\\r"); break;
            case '\t': b.append("\\t"); break;
            default:
                if (c < 0x20 || c > 0x7e) b.append(String.format("\\u%04x", (int) c));
                else b.append(c);
            }
        }
        return b.append('"').toString();
    }

    /**
     * A text as the script writes it: one literal, or, when the text is too
     * long for one constant of a class file (65,535 bytes in modified UTF-8),
     * String.join("", ...) of literals of at most CHUNK characters each:
     * joined when the script runs, so no constant gets too long.
     */
    static String text(String s) {
        if (constantBytes(s) <= MAX_CONSTANT_BYTES) return quote(s);
        StringBuilder b = new StringBuilder("String.join(\"\"");
        for (int at = 0; at < s.length(); at += CHUNK) {
            b.append(", ").append(quote(s.substring(at, Math.min(s.length(), at + CHUNK))));
        }
        return b.append(')').toString();
    }

    static final int MAX_CONSTANT_BYTES = 65535;
    /** Characters of one literal of a long text: at most 3 bytes each, so 49,152 bytes at most. */
    static final int CHUNK = 16384;

    /** The length of the text as a constant of a class file (modified UTF-8). */
    static long constantBytes(String s) {
        long n = 0;
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            n += c != 0 && c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        }
        return n;
    }

    /**
     * The literal for a value of a primitive or String parameter type, or null
     * when the type has none.
     */
    static String literal(Class<?> type, Object value) {
        if (value == null) return type.isPrimitive() ? null : "null";
        if (type == String.class) return text((String) value);
        if (type == int.class) return value.toString();
        // No narrowing of an int literal in a call: the cast says the type.
        if (type == short.class) return "(short) " + value;
        if (type == byte.class) return "(byte) " + value;
        if (type == long.class) return value + "L";
        if (type == boolean.class) return value.toString();
        if (type == char.class) {
            String q = quote(value.toString());
            return "'" + (q.equals("\"'\"") ? "\\'" : q.substring(1, q.length() - 1).replace("\\\"", "\"")) + "'";
        }
        if (type == double.class) return doubleLiteral((Double) value, "");
        if (type == float.class) return doubleLiteral(((Float) value).doubleValue(), "f");
        return null;
    }

    private static String doubleLiteral(double d, String suffix) {
        if (Double.isNaN(d)) return suffix.isEmpty() ? "Double.NaN" : "Float.NaN";
        if (Double.isInfinite(d)) return (d > 0 ? "" : "-") + (suffix.isEmpty() ? "Double" : "Float") + ".POSITIVE_INFINITY";
        return (suffix.isEmpty() ? Double.toString(d) : Float.toString((float) d)) + suffix;
    }

    /** Whether values of the type are written as literals. */
    static boolean isPlain(Class<?> type) {
        return type.isPrimitive() || type == String.class;
    }

    /** "openAccount" for a method name, "bank" for the type Bank. */
    static String variableBase(String name) {
        if (name.startsWith("get") && name.length() > 3 && Character.isUpperCase(name.charAt(3))) {
            name = name.substring(3);
        }
        return Character.toLowerCase(name.charAt(0)) + name.substring(1);
    }

    /** The name under which the script refers to a type (imports make it simple). */
    static String typeName(Class<?> type) {
        if (type.isArray()) return typeName(type.getComponentType()) + "[]";
        return type.getSimpleName();
    }

    /** The import line a type needs, or null (primitives, java.lang, no package). */
    static String importLine(Class<?> type) {
        while (type.isArray()) type = type.getComponentType();
        if (type.isPrimitive()) return null;
        Class<?> top = type;
        while (top.getEnclosingClass() != null) top = top.getEnclosingClass();
        String name = top.getName();
        String pkg = name.lastIndexOf('.') < 0 ? "" : name.substring(0, name.lastIndexOf('.'));
        if (pkg.isEmpty() || pkg.equals("java.lang")) return null;
        return "import " + type.getCanonicalName() + ";\n";
    }
}
