package qwhooks;

import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.List;

/**
 * The calls of the application's code to the methods that the .hooks
 * files name. The class transformer registers each call site; the
 * rewritten site hands its receiver and arguments to Recorder.callSite,
 * which makes the call through reflection.
 */
public final class CallSites {
    static final class Site {
        final String owner;
        final String name;
        final String descriptor;
        final boolean isStatic;
        final int argCount;
        final ClassLoader loader;
        private volatile Method method;

        Site(String owner, String name, String descriptor, boolean isStatic, int argCount, ClassLoader loader) {
            this.owner = owner;
            this.name = name;
            this.descriptor = descriptor;
            this.isStatic = isStatic;
            this.argCount = argCount;
            this.loader = loader;
        }

        /** The called method, found as the VM finds it (up the class and its interfaces). */
        Method method() {
            Method m = method;
            if (m != null) return m;
            Class<?> c;
            try {
                c = Class.forName(owner, false, loader);
            } catch (ClassNotFoundException e) {
                throw new NoClassDefFoundError(owner);
            }
            m = Methods.find(c, name, descriptor);
            if (m == null) throw new NoSuchMethodError(owner + "." + name + descriptor);
            if (!Modifier.isPublic(m.getModifiers()) || !Modifier.isPublic(m.getDeclaringClass().getModifiers())) {
                m.setAccessible(true);
            }
            method = m;
            return m;
        }
    }

    private static final List<Site> sites = new ArrayList<>();

    private CallSites() {}

    /** Registers a call of owner.name (dotted owner name); gives the site's number. */
    public static synchronized int register(String owner, String name, String descriptor, boolean isStatic,
                                            int argCount, ClassLoader loader) {
        sites.add(new Site(owner, name, descriptor, isStatic, argCount, loader));
        return sites.size() - 1;
    }

    static synchronized Site get(int id) {
        return sites.get(id);
    }
}
