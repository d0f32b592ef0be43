package qwhooks.core;

import java.lang.reflect.Method;
import java.lang.reflect.ParameterizedType;
import java.lang.reflect.Type;
import java.rmi.Remote;
import java.util.Collection;
import java.util.List;
import java.util.Map;

/**
 * The variable that holds a result: the type it is declared with, the
 * declaration's text, and the base of its name. Every result type gives a
 * valid name and declaration: arrays (of primitives, of objects, of several
 * dimensions) and collections are named after the method (reserve1,
 * stock1), a class that the script cannot name is declared as its nearest
 * public superclass or interface, a generic collection keeps its type
 * arguments when the script can name them (List<Entry>).
 */
final class ResultTypes {
    private ResultTypes() {}

    /**
     * The type of a result's variable: the declared one, the public remote
     * interface a remote result has, or the nearest public supertype of a
     * type the script cannot name.
     */
    static Class<?> declaredType(Class<?> returns, Object result, HookLog log) {
        Class<?> type = returns;
        if (result instanceof Remote && !JavaText.isPlain(returns)) {
            Class<?> remote = Methods.publicRemoteInterface(result.getClass());
            if (remote != null && returns.isAssignableFrom(remote)) {
                type = remote;
            } else if (remote == null && (returns == Remote.class || returns == Object.class)) {
                log.line("a " + result.getClass().getName() + " has no public remote interface; the script "
                             + "keeps it as " + returns.getSimpleName() + " and cannot call it");
            }
        }
        return nameableSupertype(type);
    }

    /** The type itself when the script can name it, else its nearest public superclass or interface (arrays alike). */
    static Class<?> nameableSupertype(Class<?> type) {
        if (Methods.nameable(type)) return type;
        if (type.isArray()) {
            Class<?> component = nameableSupertype(type.getComponentType());
            return java.lang.reflect.Array.newInstance(component, 0).getClass();
        }
        for (Class<?> k = type.getSuperclass(); k != null && k != Object.class; k = k.getSuperclass()) {
            if (Methods.nameable(k)) return k;
        }
        Class<?> found = nameableInterface(type);
        return found != null ? found : Object.class;
    }

    /** A public interface of the class or its superclasses, other than the markers Serializable and Cloneable. */
    private static Class<?> nameableInterface(Class<?> type) {
        for (Class<?> k = type; k != null; k = k.getSuperclass()) {
            for (Class<?> i : k.getInterfaces()) {
                if (i == java.io.Serializable.class || i == Cloneable.class) continue;
                if (Methods.nameable(i)) return i;
                Class<?> deeper = nameableInterface(i);
                if (deeper != null) return deeper;
            }
        }
        return null;
    }

    /** The base of the variable's name: the method's for values, arrays, collections and plain objects; else the type's. */
    static String variableBase(Method m, Class<?> declared) {
        boolean byMethod = JavaText.isPlain(declared) || declared.isArray() || declared == Object.class
            || Collection.class.isAssignableFrom(declared) || Map.class.isAssignableFrom(declared)
            || JavaText.isPlain(m.getReturnType());
        String base = JavaText.variableBase(byMethod ? m.getName() : declared.getSimpleName());
        return base.isEmpty() || !Character.isJavaIdentifierStart(base.charAt(0)) ? "result" : base;
    }

    /**
     * The text of the declared type: generic with its type arguments when the
     * method declares the same type with arguments the script can name
     * (List<Entry>, Map<String, Integer>), else the raw type. The types to
     * import go into `types`.
     */
    static String typeText(Method m, Class<?> declared, Collection<Class<?>> types) {
        types.add(declared);
        Type generic = m.getGenericReturnType();
        if (declared != m.getReturnType() || !(generic instanceof ParameterizedType)) return JavaText.typeName(declared);
        Type[] args = ((ParameterizedType) generic).getActualTypeArguments();
        StringBuilder b = new StringBuilder(JavaText.typeName(declared)).append('<');
        List<Class<?>> named = new java.util.ArrayList<>();
        for (int i = 0; i < args.length; i++) {
            if (!(args[i] instanceof Class) || !Methods.nameable((Class<?>) args[i]) || ((Class<?>) args[i]).isPrimitive()) {
                return JavaText.typeName(declared);
            }
            named.add((Class<?>) args[i]);
            if (i > 0) b.append(", ");
            b.append(JavaText.typeName((Class<?>) args[i]));
        }
        types.addAll(named);
        return b.append('>').toString();
    }
}
