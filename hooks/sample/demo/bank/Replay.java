package demo.bank;

import java.io.PrintStream;
import java.lang.reflect.Method;

/**
 * Replays a recorded script against a fresh bank server: starts the server
 * on the port the recording used (first argument; the second, when given,
 * names the server's call log), then runs init, action and end of the class
 * Actions as a virtual user would. The script's exported callbacks would
 * keep the VM alive: it ends when the script has run.
 */
public final class Replay {
    public static void main(String[] args) throws Throwable {
        PrintStream log = args.length > 1 ? new PrintStream(args[1], "UTF-8") : null;
        BankServer.start(Integer.parseInt(args[0]), log);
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
