package qwhooks.core;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;

/**
 * The hooks' unit tests on the host VM: runs every public method named
 * test* of the named classes (a new instance for each), prints "ok" or
 * "FAIL" with the reason for each, then "N passed, N failed".
 *
 *   java qwhooks.core.UnitRunner CLASS...
 */
public final class UnitRunner {
    private UnitRunner() {}

    public static void main(String[] args) throws Exception {
        int passed = 0;
        int failed = 0;
        for (String name : args) {
            Class<?> c = Class.forName(name);
            List<Method> tests = new ArrayList<>();
            for (Method m : c.getMethods()) {
                if (m.getName().startsWith("test") && m.getParameterTypes().length == 0
                    && !Modifier.isStatic(m.getModifiers())) {
                    tests.add(m);
                }
            }
            tests.sort(Comparator.comparing(Method::getName));
            for (Method m : tests) {
                String test = c.getSimpleName() + "." + m.getName();
                long start = System.nanoTime();
                try {
                    m.invoke(c.getDeclaredConstructor().newInstance());
                    passed++;
                    System.out.printf("ok %s (%d ms)%n", test, (System.nanoTime() - start) / 1000000);
                } catch (InvocationTargetException e) {
                    failed++;
                    System.out.println("FAIL " + test + ": " + e.getCause());
                    StackTraceElement[] trace = e.getCause().getStackTrace();
                    for (StackTraceElement t : Arrays.copyOf(trace, Math.min(trace.length, 6))) {
                        System.out.println("    at " + t);
                    }
                }
            }
        }
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 && passed > 0 ? 0 : 1);
    }
}
