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
     * The literal for a value of a primitive or String parameter type, or null
     * when the type has none.
     */
    static String literal(Class<?> type, Object value) {
        if (value == null) return type.isPrimitive() ? null : "null";
        if (type == String.class) return quote((String) value);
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
