package qwhooks.core;

import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;

/**
 * The methods the .hooks files name: class (internal name) to method names,
 * "*" for all. A call matches when its compiled owner is a named class, or
 * a subtype of one that names the method (an ActiveMQConnectionFactory for
 * javax.jms.ConnectionFactory, a TextMessage for javax.jms.Message).
 */
final class HookTable {
    private final Map<String, Set<String>> methods = new HashMap<>();
    /** Every method name of any class, "*" included. */
    private final Set<String> allNames = new HashSet<>();

    void add(String className, String method) {
        String owner = className.replace('.', '/');
        Set<String> names = methods.get(owner);
        if (names == null) methods.put(owner, names = new HashSet<>());
        names.add(method);
        allNames.add(method);
    }

    boolean matches(String owner, String name) {
        Set<String> names = methods.get(owner);
        return names != null && !name.startsWith("<") && (names.contains(name) || names.contains("*"));
    }

    /** Whether some named class has a method of this name (or all its methods hooked). */
    boolean mayMatch(String name) {
        return !name.startsWith("<") && (allNames.contains(name) || allNames.contains("*"));
    }

    /** Whether a call of `name` on a class with these supertypes (itself included) matches. */
    boolean matchesAny(Set<String> supertypes, String name) {
        for (String s : supertypes) {
            if (matches(s, name)) return true;
        }
        return false;
    }

    /** Whether any of these types is a named class. */
    boolean namesAny(Set<String> types) {
        for (String t : types) {
            if (methods.containsKey(t)) return true;
        }
        return false;
    }

    /** Whether a class of these supertypes is an implementation of a named interface that is not named itself. */
    boolean implementsNamed(String self, Set<String> supertypes) {
        if (methods.containsKey(self)) return false;
        for (String t : supertypes) {
            if (!t.equals(self) && methods.containsKey(t)) return true;
        }
        return false;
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
