package qwhooks.core;

import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;

/** The methods the .hooks files name: class (internal name) to method names, "*" for all. */
final class HookTable {
    private final Map<String, Set<String>> methods = new HashMap<>();

    void add(String className, String method) {
        String owner = className.replace('.', '/');
        Set<String> names = methods.get(owner);
        if (names == null) methods.put(owner, names = new HashSet<>());
        names.add(method);
    }

    boolean matches(String owner, String name) {
        Set<String> names = methods.get(owner);
        return names != null && !name.startsWith("<") && (names.contains(name) || names.contains("*"));
    }

    /**
     * Whether a class file may call a hooked method: some hooked class's
     * internal name is among its bytes (its constant pool names every class
     * it calls). Saves parsing the many classes that call none.
     */
    boolean mayBeCalledBy(byte[] classFile) {
        String text = new String(classFile, java.nio.charset.StandardCharsets.ISO_8859_1);
        for (String owner : methods.keySet()) {
            if (text.contains(owner)) return true;
        }
        return false;
    }
}
