package qwhooks.core;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.Collections;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;
import java.util.WeakHashMap;

import org.objectweb.asm.ClassReader;

/**
 * The supertypes of a class (internal names: the class, its superclasses
 * and every interface they implement), read from the class files that its
 * class loader finds, without loading any class: the transformer asks
 * while classes are being loaded. Kept per class loader.
 */
final class TypeHierarchy {
    private static final Object BOOT = new Object();
    private final Map<Object, Map<String, Set<String>>> byLoader = new WeakHashMap<>();

    /** The supertypes of `name` as `loader` sees it (the name itself included); only the name when unreadable. */
    synchronized Set<String> supertypes(ClassLoader loader, String name) {
        Object key = loader == null ? BOOT : loader;
        Map<String, Set<String>> known = byLoader.get(key);
        if (known == null) byLoader.put(key, known = new HashMap<>());
        return supertypes(loader, name, known);
    }

    /** The same, for a class whose file is at hand (the class being loaded). */
    synchronized Set<String> supertypes(ClassLoader loader, byte[] classFile) {
        Object key = loader == null ? BOOT : loader;
        Map<String, Set<String>> known = byLoader.get(key);
        if (known == null) byLoader.put(key, known = new HashMap<>());
        ClassReader r = new ClassReader(classFile);
        Set<String> all = new HashSet<>();
        all.add(r.getClassName());
        if (r.getSuperName() != null) all.addAll(supertypes(loader, r.getSuperName(), known));
        for (String i : r.getInterfaces()) all.addAll(supertypes(loader, i, known));
        return all;
    }

    private Set<String> supertypes(ClassLoader loader, String name, Map<String, Set<String>> known) {
        Set<String> found = known.get(name);
        if (found != null) return found;
        known.put(name, Collections.singleton(name));  // against a cycle of broken class files
        Set<String> all = new HashSet<>();
        all.add(name);
        if (!name.equals("java/lang/Object")) {
            byte[] bytes = read(loader, name);
            if (bytes != null) {
                try {
                    ClassReader r = new ClassReader(bytes);
                    if (r.getSuperName() != null) all.addAll(supertypes(loader, r.getSuperName(), known));
                    for (String i : r.getInterfaces()) all.addAll(supertypes(loader, i, known));
                } catch (RuntimeException e) {
                    // an unreadable class file: only the name
                }
            }
        }
        found = Collections.unmodifiableSet(all);
        known.put(name, found);
        return found;
    }

    private static byte[] read(ClassLoader loader, String name) {
        String resource = name + ".class";
        try (InputStream in = loader == null ? ClassLoader.getSystemResourceAsStream(resource)
                                             : loader.getResourceAsStream(resource)) {
            if (in == null) return null;
            ByteArrayOutputStream out = new ByteArrayOutputStream();
            byte[] buffer = new byte[8192];
            for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
            return out.toByteArray();
        } catch (IOException | RuntimeException e) {
            return null;
        }
    }

    /** The classes that a class file names in its constant pool (internal names, arrays left out). */
    static Set<String> referencedClasses(byte[] classFile) {
        ClassReader r = new ClassReader(classFile);
        Set<String> names = new HashSet<>();
        char[] buffer = new char[r.getMaxStringLength()];
        for (int i = 1; i < r.getItemCount(); i++) {
            int offset = r.getItem(i);
            if (offset == 0 || classFile[offset - 1] != 7) continue;  // CONSTANT_Class
            String n = r.readUTF8(offset, buffer);
            if (n != null && !n.startsWith("[")) names.add(n);
        }
        return names;
    }
}
