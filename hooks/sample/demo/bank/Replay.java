package demo.bank;

import java.lang.reflect.Method;

/**
 * Replays a recorded script against a fresh bank server: starts the server
 * on the port the recording used (the only argument), then runs init,
 * action and end of the class Actions as a virtual user would.
 */
public final class Replay {
    public static void main(String[] args) throws Throwable {
        BankServer.start(Integer.parseInt(args[0]));
        Class<?> scriptClass = Class.forName("Actions");
        Object script = scriptClass.getDeclaredConstructor().newInstance();
        for (String name : new String[] {"init", "action", "end"}) {
            Method m = scriptClass.getMethod(name);
            System.out.println(name + " returned " + m.invoke(script));
        }
    }
}
