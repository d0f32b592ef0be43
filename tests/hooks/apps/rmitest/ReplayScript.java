package rmitest;

import java.lang.reflect.Method;

/**
 * Runs a recorded Actions: init, action, end. Without an argument it ends
 * the VM afterwards (the script may have exported callbacks). With a number
 * N, action runs N times (a virtual user's iterations) and the VM is left
 * to end by itself: it does only when the script released what it
 * exported or opened.
 */
public final class ReplayScript {
    public static void main(String[] args) throws Throwable {
        System.setProperty("java.rmi.server.hostname", "127.0.0.1");
        int iterations = args.length > 0 ? Integer.parseInt(args[0]) : 1;
        Class<?> scriptClass = Class.forName("Actions");
        Object script = scriptClass.getDeclaredConstructor().newInstance();
        run(scriptClass, script, "init");
        for (int i = 0; i < iterations; i++) run(scriptClass, script, "action");
        run(scriptClass, script, "end");
        System.out.flush();
        if (args.length == 0) System.exit(0);
    }

    private static void run(Class<?> scriptClass, Object script, String name) throws Throwable {
        Method m = scriptClass.getMethod(name);
        System.out.println(name + " returned " + m.invoke(script));
    }
}
