package rmitest;

import java.rmi.server.UnicastRemoteObject;
import java.rmi.registry.LocateRegistry;

/**
 * Exports a listener, subscribes it and fires events: the server calls the
 * listener back while the client waits for fire to answer.
 */
public final class CallbackClient {
    static final class Printing implements Listener {
        public void heard(String event, int count) {
            System.out.println("heard " + event + " " + count);
        }
    }

    public static void main(String[] args) throws Exception {
        System.setProperty("java.rmi.server.hostname", "127.0.0.1");
        Notifier notifier = (Notifier) LocateRegistry.getRegistry("127.0.0.1", Integer.parseInt(args[0])).lookup("notifier");
        Printing listener = new Printing();
        UnicastRemoteObject.exportObject(listener, 0);
        notifier.subscribe(listener);
        notifier.fire("one");
        notifier.fire("two");
        notifier.unsubscribe(listener);
        UnicastRemoteObject.unexportObject(listener, true);
        System.exit(0);
    }
}
