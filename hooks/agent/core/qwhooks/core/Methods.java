package qwhooks.core;

import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.rmi.Remote;

/** Reflection helpers: methods by descriptor, public types the script can name. */
final class Methods {
    private Methods() {}

    static String descriptor(Method m) {
        StringBuilder b = new StringBuilder("(");
        for (Class<?> p : m.getParameterTypes()) b.append(descriptor(p));
        return b.append(')').append(descriptor(m.getReturnType())).toString();
    }

    static String descriptor(Class<?> c) {
        if (c.isArray()) return "[" + descriptor(c.getComponentType());
        if (c == void.class) return "V";
        if (c == int.class) return "I";
        if (c == long.class) return "J";
        if (c == boolean.class) return "Z";
        if (c == byte.class) return "B";
        if (c == char.class) return "C";
        if (c == short.class) return "S";
        if (c == double.class) return "D";
        if (c == float.class) return "F";
        return "L" + c.getName().replace('.', '/') + ";";
    }

    /** name + descriptor in c, its superclasses or its interfaces; null when none. */
    static Method find(Class<?> c, String name, String descriptor) {
        for (Class<?> k = c; k != null; k = k.getSuperclass()) {
            for (Method m : k.getDeclaredMethods()) {
                if (m.getName().equals(name) && descriptor(m).equals(descriptor)) return m;
            }
        }
        return findInInterfaces(c, name, descriptor);
    }

    /** The method as a public interface of c declares it (the type a script calls it on). */
    static Method findInInterfaces(Class<?> c, String name, String descriptor) {
        for (Class<?> k = c; k != null; k = k.getSuperclass()) {
            for (Class<?> i : k.getInterfaces()) {
                for (Method m : i.getMethods()) {
                    if (m.getName().equals(name) && descriptor(m).equals(descriptor)) return m;
                }
            }
        }
        return null;
    }

    /** Whether a script in the default package can name the type. */
    static boolean nameable(Class<?> c) {
        while (c.isArray()) c = c.getComponentType();
        if (c.isPrimitive()) return true;
        if (c.isAnonymousClass() || c.isLocalClass() || c.isSynthetic()) return false;
        for (Class<?> k = c; k != null; k = k.getEnclosingClass()) {
            if (!Modifier.isPublic(k.getModifiers())) return false;
        }
        return !c.getName().contains("$$") && !c.getName().startsWith("jdk.proxy")
            && !c.getName().startsWith("com.sun.proxy");
    }

    /** The most specific public remote interface of c (one that extends Remote), or null. */
    static Class<?> publicRemoteInterface(Class<?> c) {
        Class<?> best = null;
        for (Class<?> k = c; k != null; k = k.getSuperclass()) {
            for (Class<?> i : k.getInterfaces()) {
                Class<?> found = remoteIn(i);
                if (found != null && (best == null || best.isAssignableFrom(found))) best = found;
            }
        }
        return best;
    }

    private static Class<?> remoteIn(Class<?> i) {
        if (i == Remote.class || !Remote.class.isAssignableFrom(i)) return null;
        if (nameable(i)) return i;
        for (Class<?> s : i.getInterfaces()) {
            Class<?> found = remoteIn(s);
            if (found != null) return found;
        }
        return null;
    }

    /** Whether a remote object is a stub of an object elsewhere (not one this VM exported). */
    static boolean isStub(Object o) {
        if (java.lang.reflect.Proxy.isProxyClass(o.getClass())) {
            return java.lang.reflect.Proxy.getInvocationHandler(o) instanceof java.rmi.server.RemoteObjectInvocationHandler;
        }
        return o instanceof java.rmi.server.RemoteObject && !(o instanceof java.rmi.server.RemoteServer);
    }
}
