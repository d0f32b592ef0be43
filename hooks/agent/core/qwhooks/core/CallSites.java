package qwhooks.core;

import java.lang.reflect.Method;
import java.util.Arrays;

/**
 * The instrumented call sites of a recording. The class transformer
 * registers each one and puts its number into the instrumented code as a
 * constant; the captured call carries the number, and the method is
 * resolved from it on the sender's thread. Reading takes no lock: the
 * table is replaced, never changed in place, when it grows.
 */
final class CallSites {
    /** One call site: a call of owner.name (or, for an instrumented body, the body itself). */
    static final class Site {
        /** Dotted name of the called class. */
        final String owner;
        final String name;
        final String descriptor;
        /** An instrumented method body: the method as a public interface of the owner declares it. */
        final boolean body;
        final ClassLoader loader;
        private volatile Method method;
        private volatile boolean unresolvable;

        Site(String owner, String name, String descriptor, boolean body, ClassLoader loader) {
            this.owner = owner;
            this.name = name;
            this.descriptor = descriptor;
            this.body = body;
            this.loader = loader;
        }

        String describe() {
            return owner + "." + name;
        }

        /** The called method, found as the VM finds it; null when it cannot be found. */
        Method method() {
            Method m = method;
            if (m != null || unresolvable) return m;
            try {
                Class<?> c = Class.forName(owner, false, loader);
                m = body ? Methods.findInInterfaces(c, name, descriptor) : null;
                if (m == null) m = Methods.find(c, name, descriptor);
            } catch (ClassNotFoundException | LinkageError | RuntimeException e) {
                m = null;
            }
            if (m == null) unresolvable = true;
            method = m;
            return m;
        }
    }

    private volatile Site[] sites = new Site[0];

    /** Registers a site (dotted owner name); gives its number. */
    synchronized int register(String owner, String name, String descriptor, boolean body, ClassLoader loader) {
        Site[] now = sites;
        Site[] grown = Arrays.copyOf(now, now.length + 1);
        grown[now.length] = new Site(owner, name, descriptor, body, loader);
        sites = grown;
        return now.length;
    }

    /** The site of a number, or null. */
    Site get(int id) {
        Site[] now = sites;
        return id >= 0 && id < now.length ? now[id] : null;
    }
}
