package jmstest;

import java.lang.reflect.Method;

/**
 * Runs a recorded Actions (init, action, end) and returns: the VM must end
 * by itself, so the script must have closed every connection it opened.
 */
public final class ReplayScript {
    private ReplayScript() {}

    public static void main(String[] args) throws Throwable {
        Class<?> scriptClass = Class.forName("Actions");
        Object script = scriptClass.getDeclaredConstructor().newInstance();
        for (String name : new String[] {"init", "action", "end"}) {
            Method m = scriptClass.getMethod(name);
            System.out.println(name + " returned " + m.invoke(script));
        }
        System.out.flush();
    }
}
