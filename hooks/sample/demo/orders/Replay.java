package demo.orders;

import java.lang.reflect.Method;

/**
 * Replays a recorded script of the order desk (the broker, DeskBroker, runs
 * apart): init, action and end of the class Actions, as a virtual user
 * would. The VM then ends by itself once the script's connections are
 * closed.
 */
public final class Replay {
    private Replay() {}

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
