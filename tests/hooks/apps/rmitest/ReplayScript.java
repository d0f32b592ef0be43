package rmitest;

import java.lang.reflect.Method;

/** Runs a recorded Actions (init, action, end) and ends the VM (the script may have exported callbacks). */
public final class ReplayScript {
    public static void main(String[] args) throws Throwable {
        System.setProperty("java.rmi.server.hostname", "127.0.0.1");
        Class<?> scriptClass = Class.forName("Actions");
        Object script = scriptClass.getDeclaredConstructor().newInstance();
        for (String name : new String[] {"init", "action", "end"}) {
            Method m = scriptClass.getMethod(name);
            System.out.println(name + " returned " + m.invoke(script));
        }
        System.out.flush();
        System.exit(0);
    }
}
